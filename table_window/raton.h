// Playing with the mouse on the table window: the hand and pool hit tests, the pointer
// that every mouse move works out for the situation of the game, the lifted image of the
// tile under the pointer, and the clicks that answer the engine's waits (the tile played,
// the chain end chosen with the arrows, the leader named, the face-down tile picked,
// Continue). The same handlers carry the manual deal (raton_reparto.cpp), the arranging
// of hands (raton_arreglo.cpp) and the option popup that a right click opens
// (opciones.cpp). The handlers never play a tile themselves: they write the answer into
// the shared state and clear the flag the engine's wait polls.
#pragma once

#include "table_window/disposicion.h"

#include <QObject>

#include <array>
#include <cstdint>

class QLabel;

namespace tarvelo {

struct Contexto;
struct EstadoMesa;
class Mesa;
class MenuOpciones;

// The table's pointer codes.
namespace PunteroMesa {
inline constexpr int Flecha = 0;
inline constexpr int Mano = 21;           // pointing hand
inline constexpr int Jugable = 22;        // green hand: a tile to play, or to deal back
inline constexpr int NoJugable = 23;      // red hand
inline constexpr int Girar = 25;
inline constexpr int Arrastrando = 26;    // closed hand
inline constexpr int Agarrar = 27;        // open hand: something to take
inline constexpr int SinDestino = 30;     // exchange drags: no target,
inline constexpr int DestinoRechazado = 31;  // a target refused,
inline constexpr int DestinoAceptado = 32;   // a target accepted
inline constexpr int SaltoJugada = 33;
}  // namespace PunteroMesa

// The hand and slot under a point of the table.
struct ManoYFicha {
  bool EnMano = false;  // the point lies in one of the four hand areas
  int Mano = 0;         // 1 left, 2 top, 3 right, 4 bottom; 0 none (or a seat switched off)
  int Ficha = 0;        // slot in that hand; 0 in the gap after a tile (strict test)
  bool TrasUltimaFicha = false;
};

// The hand hit test. `estadoJugador` is per seat 0..4 (2 "Desactivado"); `estricta`
// asks for a point on a tile rather than in the gap after it.
ManoYFicha HallaManoYFicha(const DisposicionMesa& d, const std::array<std::int16_t, 5>& estadoJugador, int x,
                           int y, bool estricta);

// The cell of the manual-deal pool under a point: row (higher pip) and column (lower
// pip), 9 in the gaps between the tiles.
struct FilaColumna {
  int Fila = 9;
  int Columna = 9;
};
FilaColumna HallaFilyColMan(const DisposicionMesa& d, int x, int y);
// The tile lying in that cell of the pool, 0 for a gap or a place where no tile lies.
int FichaDeCeldaTablero(const FilaColumna& celda);

// Manual ordering's drop: the tile of slot `desde` moves to slot `hasta` of the seat's
// hand, the slots between closing up; `trasUltima` keeps a drop past the last tile in
// the last slot. The slot it lands in gets `estado`. Returns the slot it landed in.
int MueveFichaEnMano(EstadoMesa& m, int jugador, int desde, int hasta, bool trasUltima, int estado);
// The automatic sort of a hand: played tiles behind the held ones, then the held tiles
// in groups by suit, the suits held most first (ties to the higher suit), the group's
// suit on pip A and pip B by turns. `fichasDePalo` are the seat's tiles held per suit.
void OrdenaManoPorPalos(Contexto& c, int jugador, const std::array<std::int16_t, 7>& fichasDePalo);

class RatonMesa : public QObject {
  Q_OBJECT

 public:
  explicit RatonMesa(Mesa& mesa);

  // Form-level state of the table's mouse handling.
  int BotonRaton = 0;      // 1 left, 2 right: the last mouse-down on the table
  int FichaAmpliada = 0;   // slot whose lifted image is on show, 0 none
  bool TrasUltimaFicha = false;
  int CursorNuevo = 0;     // the pointer the last move asked for
  int FilaRejilla = 9;     // the last pool hit test
  int ColumnaRejilla = 9;
  // The picture of Pic_Mover on the table: the lifted tile, and the tile, group or hand
  // being dragged.
  QLabel* Pic_MoverVista = nullptr;
  // The option popup.
  MenuOpciones* Opciones = nullptr;

  // The hit test at the point: writes ManoBajoCursor, FichaBajoCursor (kept when the
  // point is in no hand area) and TrasUltimaFicha.
  void HallaManoYFicha(int x, int y, bool estricta);
  // The pool hit test: writes FilaRejilla, ColumnaRejilla.
  void HallaFilyColMan(int x, int y);
  // The pointer row of the situation at the point (no pointer is set).
  int DecideCursor(int x, int y);

  // The table's events; `mayus` is the keyboard state as 1 Shift, 2 Ctrl, 4 Alt.
  void MueveRaton(int x, int y);
  void PulsaRaton(int boton, int mayus, int x, int y);
  void SueltaRaton(int x, int y);
  void ClicMesa();
  // Mouse-up on the lifted tile, at a point of the picture.
  void SueltaFichaAmpliada(int boton, int x, int y);
  // Click on the arrow of chain end 1 or 2.
  void PulsaFlecha(int extremo);

  void OcultaFichaAmpliada();
  void OcultaOpciones();

  // Deals every tile left in the pool at random (push button 74).
  void ReparteRestantesAlAzar();
  // Sorts the seat's hand by suits and redraws it.
  void OrdenaPorPreferencia(int jugador);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void PonCursorMesa(int codigo);
  void MuestraFichaAmpliada(int mano, int ficha);
  void SaltaAJugada();
  // Whether slot s of seat h is one of the slots in use.
  bool CasillaEnUso(int h, int s) const;
  // Shows Pic_Mover's image on the table with its top-left at (x, y).
  void MuestraMover(int x, int y);
  // A press is taken: its click may answer only the wait open as it was made.
  void AnotaPulsacion();
  // The click being handled was pressed in the wait now open (a tile, an end, the leader).
  bool PulsadaEnEstaEspera() const;

  // Manual deal (raton_reparto.cpp).
  int CursorReparto(int x, int y);
  void TomaDelMonton(int mayus, int x, int y);
  void ArrastraDelMonton(int x, int y);
  void ColocaGrupoEnMano(int mano);
  void DevuelveAlMonton();
  void RetiraFichaDeMano(int x, int y);
  int NumeroSeleccionadas() const;

  // Arranging hands (raton_arreglo.cpp).
  int CursorArreglo(int x, int y);
  bool HaJugadoEnEstaMano(int jugador) const;
  void TomaFichaDeMano(int x, int y);
  void ArrastraEnMano(int x, int y);
  void SueltaEnMano();
  void GiraFicha(int x, int y);
  void TomaManoEntera(int x, int y);
  void ArrastraIntercambio(int x, int y);
  void SueltaIntercambio(int x, int y);

  Mesa& mesa_;
  bool pulsadaEnMesa_ = false;
  bool dobleClic_ = false;  // the next release over a picture ends a double click
  // The wait for the person open as the last press was made, and whether it was
  // made before that wait opened.
  std::uint32_t esperaPulsada_ = 0;
  bool pulsadaPrevia_ = false;
};

}  // namespace tarvelo
