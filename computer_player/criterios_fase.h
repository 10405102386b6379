// The criteria of each stage of the hand after the common ten: the reply to
// the lead, the third and fourth plays, and from the fifth play on the last
// tiles, the firme, the manos and strong suits, hanged doubles and closings.
// Each writes its own columns of row i of ValoracionOpciones and sends its
// commentary codes right after writing them.
#pragma once

#include "computer_player/cierre.h"
#include "computer_player/criterios.h"
#include "engine/contexto.h"
#include "engine/mesa.h"

#include <cstdint>

namespace tarvelo {

// Second play: columns 15..27, codes 315..324.
void ValoraSegundaJugada(Contexto& c, std::int16_t i);
// Third play: column 10 (replaced), 36..56, facts 226, 227, 230.
void ValoraTerceraJugada(Contexto& c, std::int16_t i);
// Fourth play: columns 60..97.
void ValoraCuartaJugada(Contexto& c, std::int16_t i);
// The third or the fourth, by NumJugada: columns 10 (replaced), 36..97, facts 226, 227, 230.
void ValoraTerceraCuartaJugada(Contexto& c, std::int16_t i);
// Later plays: firme of the open suit, a double for the partner's last tile,
// the linking tile (101..106, 110, facts 207..211; codes 401, 406, 410).
void ValoraUltimasFichasEnlace(Contexto& c, std::int16_t i);
// Last tiles and the firme (113..123, facts 216..222; codes 413, 418, 420, 421, 423).
void ValoraUltimasFichasFirme(Contexto& c, std::int16_t i);
// The manos and the strong suits (125..142, facts 212, 223..229; codes 425..442).
void ValoraManosPalosFuertes(Contexto& c, std::int16_t i);
// Hanged doubles and suits given away (145..172, facts 213, 214; codes 445..471).
void ValoraDoblesAhorcados(Contexto& c, std::int16_t i);
// Closings the candidate prepares: the covered-suit penalty (column 175), codes 480 and 483.
void ValoraCierres(Contexto& c, std::int16_t i);
// A candidate that exhausts its open suit: codes 487 and 490.
void ValoraCierresDecisivos(Contexto& c, std::int16_t i);

// The candidate under evaluation as the criteria read it: its pips, the seats
// around the player in turn and short forms of the knowledge tables. Every
// read is bounds-checked, so a damaged table value reads as 0 / false.
class OpcionEnCurso {
 public:
  OpcionEnCurso(Contexto& c, std::int16_t i)
      : c(c),
        e(c.eleccion),
        k(c.conocimiento),
        i(i),
        T(c.eleccion.PintaTapada),
        A(c.eleccion.PintaAbierta),
        O(c.eleccion.PintaOpuesta),
        turno(c.mesa.JugadorTurno),
        companero(EsPuesto(turno) ? Companero[turno] : 0),
        siguiente(c.conocimiento.JugadorSiguiente),
        otro(c.conocimiento.OtroContrario),
        parejas(c.partida.ModoJuego == 1) {
    nivel = EsPuesto(turno) ? c.partida.NivelJugador[turno] : 0;
    caracter = EsPuesto(turno) ? c.partida.CaracterJugador[turno] : 2;
  }

  // Whether the candidate can be scored at all (seat and pips in range).
  bool Valida() const { return EsPuesto(turno) && EsPinta(T) && EsPinta(A) && EsPinta(O) && i >= 1 && i <= MaxOpciones; }

  static bool EsPuesto(int j) { return j >= 1 && j <= 4; }
  static bool EsPinta(int p) { return p >= 0 && p <= 6; }

  int V(int columna) const {
    return (columna >= 0 && columna <= ColumnasValoracion) ? e.ValoracionOpciones[i][columna] : 0;
  }
  void Pon(int columna, long valor) { PonValoracion(c, i, columna, valor); }
  void Suma(int columna, long valor) { Pon(columna, static_cast<long>(V(columna)) + valor); }

  int Mio(int palo) const { return EsPinta(palo) && EsPuesto(turno) ? k.FichasDePalo[turno][palo] : 0; }
  int Fuera(int palo) const { return EsPinta(palo) ? k.PalosJugados[palo] : 0; }
  bool Falla(int jugador, int palo) const { return EsPuesto(jugador) && EsPinta(palo) && k.PaloFalla[jugador][palo]; }
  int Grado(int jugador, int ficha) const {
    return EsPuesto(jugador) && ficha >= 1 && ficha <= 28 ? k.Atribucion[jugador][ficha] : 0;
  }
  int Seguras(int jugador, int palo) const {
    return EsPuesto(jugador) && EsPinta(palo) ? k.FichasSegurasDePalo[jugador][palo] : 0;
  }
  int EnMano(int jugador) const { return EsPuesto(jugador) ? c.mesa.FichasEnMano[jugador] : 0; }
  int Ultima(int jugador) const { return EsPuesto(jugador) ? k.UltimaFichaConocida[jugador] : 0; }
  bool Jugada(int ficha) const { return ficha >= 1 && ficha <= 28 && k.FichaJugada[ficha]; }
  int Dobles(int jugador) const { return EsPuesto(jugador) ? k.DoblesEnMano[jugador] : 0; }
  int Rival(int r) const { return r >= 1 && r <= 3 ? k.OrdenRivales[r] : 0; }

  static std::int16_t Ficha(int a, int b) {
    return NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
  }
  static std::int16_t Doble(int a) { return NumeroDeFicha(static_cast<std::int16_t>(a)); }
  // The tile (a number 1..28) has that pip on one of its halves.
  static bool Lleva(int ficha, int pinta) {
    if (ficha < 1 || ficha > 28) return false;
    const auto f = static_cast<std::int16_t>(ficha);
    return ValorMayorFicha(f) == pinta || ValorMenorFicha(f) == pinta;
  }
  static bool EsFichaDoble(int ficha) {
    const auto f = static_cast<std::int16_t>(ficha);
    return ficha >= 1 && ficha <= 28 && ValorMayorFicha(f) == ValorMenorFicha(f);
  }
  // The player in turn holds that unplayed tile (his own hand decides).
  bool TieneDoble(int pinta) const {
    return EsPinta(pinta) && BuscaPoseedorFicha(c, static_cast<std::int16_t>(pinta)) == turno;
  }
  bool TieneFicha(int a, int b) const {
    return EsPinta(a) && EsPinta(b) &&
           BuscaPoseedorFicha(c, static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)) == turno;
  }
  bool EsManoPareja() const { return turno == k.ManoPareja; }
  // Whether that seat could answer the open pip with the tile joining it to `palo`.
  bool PodraJugar(int jugador, int palo) const {
    return PodraJugarPaloAbierto(c, static_cast<std::int16_t>(jugador), static_cast<std::int16_t>(palo));
  }

  Contexto& c;
  EstadoEleccion& e;
  const EstadoConocimiento& k;
  const std::int16_t i;
  const int T;
  const int A;
  const int O;
  const std::int16_t turno;
  const std::int16_t companero;
  const std::int16_t siguiente;
  const std::int16_t otro;
  const bool parejas;
  int nivel = 0;
  int caracter = 2;
};

}  // namespace tarvelo
