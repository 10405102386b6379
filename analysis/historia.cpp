// History of the hand (codes 1-299) and its replay at every analysed turn:
// RepasaAntecedentes empties the analysis text, sends the codes of every
// earlier play through the router and appends the tables of what the player
// in turn knows of the others; EscribeAntecedentes turns each code into the
// heading of a play or one sentence about it, from the play's record.
//
// Everything read from a play record (seats, pips, tiles, play numbers) may
// come from a game file, so it is range-checked before it names anything: a
// wording whose parts cannot be built is left out whole, leaving only the
// blank that separates the sentences of a play.
#include "analysis/servicio_analisis.h"

#include "analysis/analisis.h"
#include "analysis/certezas.h"
#include "analysis/historia.h"
#include "analysis/redaccion.h"
#include "analysis/texto_analisis.h"
#include "engine/mesa.h"
#include "engine/texto1252.h"

#include <array>
#include <optional>
#include <string>

namespace tarvelo {

namespace {

using i16 = std::int16_t;

bool Tendida(const RegJugada& r) { return r.Accion == JugadaExtremo1 || r.Accion == JugadaExtremo2; }
bool Pase(const RegJugada& r) { return r.Accion == JugadaPase; }
bool Robo(const RegJugada& r) { return r.Accion == JugadaRobo; }
bool Activo(i16 campo) { return campo != 0; }

// Parts of a wording that exist only for a pip 0..6.
std::optional<std::string> Palo(int p) { return Nombrada(NombreDePalo(p)); }
std::optional<std::string> Pinta(int p) { return Nombrada(NombreDePinta(p)); }
std::optional<std::string> Digito(int p) { return EsPinta(p) ? std::optional<std::string>(std::to_string(p)) : std::nullopt; }
std::optional<std::string> Ficha(int a, int b) {
    return EsPinta(a) && EsPinta(b) ? std::optional<std::string>(TextoPintas(a, b)) : std::nullopt;
}
std::optional<std::string> Genero(int p, std::string_view femenino, std::string_view masculino) {
    return EsPinta(p) ? std::optional<std::string>(SegunGenero(p, femenino, masculino)) : std::nullopt;
}

// The pip that showed at the other chain end before a laid tile.
i16 OtroExtremoPrevio(const RegJugada& r) {
    if (r.Accion == JugadaExtremo1) return r.ExtremosPrevios[2];
    if (r.Accion == JugadaExtremo2) return r.ExtremosPrevios[1];
    return PintaNinguna;
}

const RegJugada* JugadaContada(const Contexto& c) { return JugadaDeMano(c, c.conocimiento.JugadaActual); }

std::optional<std::string> Nombre(const Contexto& c, int jugador) {
    if (!EsPuesto(jugador)) return std::nullopt;
    return NombreDePuesto(c, jugador);
}

bool SonCompaneros(int a, int b) { return EsPuesto(a) && EsPuesto(b) && Companero[static_cast<std::size_t>(a)] == b; }

// {quien}: "su compañero" for the partner of the play's player, else the name.
std::optional<std::string> Quien(const Contexto& c, const RegJugada& r, int jugador) {
    if (SonCompaneros(r.Jugador, jugador)) return std::string("su compañero");
    return Nombre(c, jugador);
}

// The pip that chooses a wording of a list, or nothing when it is not a pip.
std::optional<int> ValorSelector(const Contexto& c, const RegJugada& r, SelectorRedaccion s) {
    int pinta = 0;
    switch (s) {
    case SelectorRedaccion::Unica: return 0;
    case SelectorRedaccion::AzarMano: return c.mesa.AzarMano;
    case SelectorRedaccion::PintaTapada: pinta = c.eleccion.PintaTapada; break;
    case SelectorRedaccion::PintaAbierta: pinta = c.eleccion.PintaAbierta; break;
    case SelectorRedaccion::PintaOpuesta: pinta = c.eleccion.PintaOpuesta; break;
    case SelectorRedaccion::Extremo1Previo: pinta = r.ExtremosPrevios[1]; break;
    }
    if (!EsPinta(pinta)) return std::nullopt;
    return pinta;
}

// The wording of a list with its parts filled in, or nothing when it fails.
std::optional<std::string> Redacta(const Contexto& c, const RegJugada& r, int codigo, int variante,
                                   const Variables& v) {
    const ListaAntecedentes* l = BuscaListaAntecedentes(codigo, variante);
    if (l == nullptr) return std::nullopt;
    const std::optional<int> valor = ValorSelector(c, r, l->selector);
    if (!valor) return std::nullopt;
    const Redaccion* elegida = EligeRedaccion(l->lista, *valor);
    if (elegida == nullptr) return std::nullopt;
    return Rellena(elegida->texto, v);
}

// Appends a wording; whether it was written.
bool Escribe(Contexto& c, const RegJugada& r, int codigo, int variante, const Variables& v) {
    std::optional<std::string> texto = Redacta(c, r, codigo, variante, v);
    if (!texto) return false;
    AgregaTextoAna(c, std::move(*texto));
    return true;
}

// Continues the sentence just written with a clause: its full stop (and, for
// `quitar` 2, the blank before a new sentence) is taken back only when the
// clause can be written.
bool Continua(Contexto& c, const RegJugada& r, int codigo, int variante, const Variables& v, int quitar = 1) {
    std::optional<std::string> texto = Redacta(c, r, codigo, variante, v);
    if (!texto) return false;
    for (int i = 1; i < quitar; ++i) QuitaUltimoCaracterAnalisis(c);
    ContinuaFrase(c, *texto);
    return true;
}

// The parts every wording may use: the player, the play's pips with their
// names and agreements, and the leader of the hand.
Variables VariablesComunes(const Contexto& c, const RegJugada& r) {
    const EstadoEleccion& e = c.eleccion;
    Variables v;
    const std::optional<std::string> nombre = Nombre(c, r.Jugador);
    v.Pon("nombre", nombre);
    if (e.NumFrasesJugada % 2 == 1) {
        v.Pon("alias", nombre).Pon("Alias", nombre);
    } else {
        v.Pon("alias", "este jugador").Pon("Alias", "Este jugador");
    }
    struct Pip {
        const char* sufijo;
        const char* palo;
        i16 pinta;
        bool siempre;  // the opposite pip is built for passes too
    };
    const Pip pips[] = {{"abierta", "palo abierto", e.PintaAbierta, false},
                        {"tapada", "palo tapado", e.PintaTapada, false},
                        {"opuesta", "palo opuesto", e.PintaOpuesta, true}};
    for (const Pip& p : pips) {
        if (Pase(r) && !p.siempre) continue;
        const std::string s = p.sufijo;
        v.Pon(p.palo, Palo(p.pinta));
        v.Pon("pinta " + s, Pinta(p.pinta));
        v.Pon("n " + s, Digito(p.pinta));
        v.Pon("el " + s, Genero(p.pinta, "la ", "el "));
        v.Pon("los " + s, Genero(p.pinta, "las ", "los "));
        v.Pon("un " + s, Genero(p.pinta, "una ", "un "));
        v.Pon("ningún " + s, Genero(p.pinta, "ninguna ", "ningún "));
        v.Pon("el único " + s, Genero(p.pinta, "la única ", "el único "));
        v.Pon("los dos últimos " + s, Genero(p.pinta, "las dos últimas ", "los dos últimos "));
    }
    if (const RegJugada* salida = JugadaDeMano(c, 1)) v.Pon("salidor", Nombre(c, salida->Jugador));
    return v;
}

// ---- Code 1: the heading of a play ------------------------------------------

void CabeceraJugada(Contexto& c) {
    const RegJugada* r = JugadaContada(c);
    if (r == nullptr) return;
    EstadoEleccion& e = c.eleccion;
    if (!Pase(*r)) {
        e.PintaTapada = r->CaraCubre;
        e.PintaAbierta = r->CaraAbre;
        if (Tendida(*r)) e.PintaOpuesta = OtroExtremoPrevio(*r);
    }
    const int jugada = c.conocimiento.JugadaActual;
    if (jugada == 1) {
        AgregaTextoAna(c, std::string(SaltoLinea) + "      ======================");
        AgregaTextoAna(c, std::string(SaltoLinea) + "      ANTECEDENTES DEL JUEGO");
        AgregaTextoAna(c, std::string(SaltoLinea) + "      ======================");
    }
    // Two columns; a play number of three digits is written whole.
    std::string numero = std::to_string(jugada);
    if (numero.size() < 2) numero = " " + numero;
    std::string linea = std::string(SaltoLinea) + std::string(SaltoLinea) + "Jugada " + numero + " - " +
                        NombreDePuesto(c, r->Jugador);
    if (!Pase(*r)) linea += " - [" + std::to_string(r->CaraCubre) + "/" + std::to_string(r->CaraAbre) + "]";
    AgregaTextoAna(c, linea + std::string(SaltoLinea));
}

// ---- Codes 298 and 299: passes, draws and forced plays ------------------------

void PaseORobo(Contexto& c, const RegJugada& r, Variables& v) {
    const i16 x = r.ExtremosPrevios[1];
    const i16 y = r.ExtremosPrevios[2];
    const auto px = Palo(x);
    const auto py = Palo(y);
    if (px && py) {
        v.Pon("ni", x == y ? *px : *px + " ni " + *py);
        v.Pon("y a", x == y ? *px : *px + " y a " + *py);
    }
    bool otraVez = false;
    for (int k = 1; k < c.conocimiento.JugadaActual && !otraVez; ++k) {
        const RegJugada* antes = JugadaDeMano(c, k);
        if (antes == nullptr || !Pase(*antes) || antes->Jugador != r.Jugador) continue;
        const i16 a = antes->ExtremosPrevios[1];
        const i16 b = antes->ExtremosPrevios[2];
        otraVez = (a == x && b == y) || (a == y && b == x);
    }
    Escribe(c, r, 298, otraVez ? 1 : 2, v);
}

// Tiles of suit s laid on the chain from play 1 up to and including the play
// being told; `doble` tells whether the double is among them. Draws carry the
// drawn tile's pips but put nothing on the chain.
int TendidasDePalo(const Contexto& c, int s, bool& doble) {
    int n = 0;
    doble = false;
    for (int k = 1; k <= c.conocimiento.JugadaActual; ++k) {
        const RegJugada* r = JugadaDeMano(c, k);
        if (r == nullptr || !Tendida(*r)) continue;
        if (r->CaraCubre != s && r->CaraAbre != s) continue;
        ++n;
        if (r->CaraCubre == s && r->CaraAbre == s) doble = true;
    }
    return n;
}

void SinEleccion(Contexto& c, const RegJugada& r, Variables& v) {
    const EstadoEleccion& e = c.eleccion;
    constexpr int Ninguno = -1;
    int s1 = e.PintaTapada;
    int s2 = r.ExtremosPrevios[1] != r.ExtremosPrevios[2] ? e.PintaOpuesta : Ninguno;
    std::string prefijo = "más ";
    bool doble = false;
    const int n = TendidasDePalo(c, s1, doble);
    if (n == 7 || (n == 6 && !doble)) {
        // The covered suit is out (or all but its double): only the other end's suit is told.
        s1 = s2;
        s2 = Ninguno;
        prefijo.clear();
    }
    // Both ends showed one suit and it is out: no suit is left to name.
    if (s1 == Ninguno) return;
    const auto palo1 = Palo(s1);
    if (!palo1) return;
    std::string largo = prefijo + *palo1;
    std::string corto = *palo1;
    if (s2 == Ninguno) {
        if (TendidasDePalo(c, s1, doble) == 6) {
            largo = corto = *Genero(s1, "la ", "el ") + *Pinta(s1) + " que queda";
        }
    } else {
        const auto palo2 = Palo(s2);
        if (!palo2) return;
        largo += " ni tampoco " + *palo2;
        corto += " ni " + *palo2;
    }
    v.Pon("largo", largo).Pon("corto", corto);
    Escribe(c, r, 299, 1, v);
}

// ---- Plays 1 to 4 -------------------------------------------------------------

// The parts of the opening codes: the lead's suits and the players and suits
// of plays 2 to 4.
void VariablesApertura(const Contexto& c, const RegJugada& r, Variables& v) {
    const RegJugada* j1 = JugadaDeMano(c, 1);
    const RegJugada* j2 = JugadaDeMano(c, 2);
    const RegJugada* j3 = JugadaDeMano(c, 3);
    if (j1 != nullptr) {
        v.Pon("palo salida", Palo(j1->CaraCubre));
        v.Pon("palo salida 1", Palo(j1->CaraCubre));
        v.Pon("palo salida 2", Palo(j1->CaraAbre));
        const auto da = Ficha(j1->CaraCubre, j1->CaraCubre);
        const auto db = Ficha(j1->CaraAbre, j1->CaraAbre);
        if (da && db) v.Pon("dobles salida", "(" + *da + ") y (" + *db + ")");
        v.Pon("palo o palos", Activo(j1->Doble) ? "el palo" : "uno de los palos");
    }
    if (j2 != nullptr) {
        v.Pon("jugador 2", Nombre(c, j2->Jugador));
        v.Pon("palo jugador 2", Palo(j2->CaraAbre));
        v.Pon("ficha jugada 2", Ficha(j2->CaraCubre, j2->CaraAbre));
    }
    if (j3 != nullptr) {
        v.Pon("jugador 3", Nombre(c, j3->Jugador));
        v.Pon("palo jugador 3", Palo(j3->CaraAbre));
        v.Pon("mixta o doble", Activo(j3->Mixta) ? "mixta" : "doble");
        if (j2 != nullptr) v.Pon("ficha 3-2", Ficha(j3->CaraAbre, j2->CaraAbre));
        // Play 4 laid on P3's end doubles on the opponent's tile.
        v.Pon("ficha de quien", r.Accion == j3->Accion ? "del contrario" : "de su compañero");
    }
    if (const RegJugada* j4 = JugadaDeMano(c, 4)) v.Pon("jugador 4", Nombre(c, j4->Jugador));
}

void Apertura(Contexto& c, const RegJugada& r, int codigo, Variables& v) {
    VariablesApertura(c, r, v);
    const int lista = CodigoDeLista(codigo);
    if (!Escribe(c, r, lista, 1, v)) return;
    // Closing sentences of play 4: the partner (P2) passed, then P3 passed.
    const RegJugada* j2 = JugadaDeMano(c, 2);
    const RegJugada* j3 = JugadaDeMano(c, 3);
    if (j2 != nullptr && Pase(*j2)) Escribe(c, r, lista, 2, v);
    if (j3 != nullptr && Pase(*j3)) Escribe(c, r, lista, 3, v);
}

// ---- Plays 5 and later ----------------------------------------------------------

// Tiles seat p holds after play k: dealt, plus his draws, less his laid tiles,
// up to and including play k. Slots in use are the dealt tiles and every draw
// recorded so far.
int FichasTrasJugada(const Contexto& c, int p, int k) {
    if (!EsPuesto(p)) return 0;
    int robos = 0;
    int robosHasta = 0;
    int tendidas = 0;
    for (int j = 1; j < c.mesa.NumJugada; ++j) {
        const RegJugada* r = JugadaDeMano(c, j);
        if (r == nullptr || r->Jugador != p) continue;
        if (Robo(*r)) {
            ++robos;
            if (j <= k) ++robosHasta;
        } else if (Tendida(*r) && j <= k) {
            ++tendidas;
        }
    }
    const int repartidas = c.mesa.FichasRecibidas[static_cast<std::size_t>(p)] - robos;
    return repartidas + robosHasta - tendidas;
}

// The seat named by a fact when it holds that tile for certain, and held it
// at the play told, else 0.
int DuenoSeguro(const Contexto& c, int jugador, int ficha) {
    return TieneCierta(c, jugador, ficha) && TuvoTrasJugada(c, jugador, ficha, c.conocimiento.JugadaActual) ? jugador : 0;
}

// Who holds, may hold or held a tile, as the play told stood: the seats
// named held it then.
Poseedor PoseedorDeJugada(const Contexto& c, int ficha, const RegJugada& r) {
    return PoseedorEnJugada(c, ficha, r.Jugador, c.conocimiento.JugadaActual);
}

bool EsDobleDeSalida(const Contexto& c) {
    const RegJugada* j1 = JugadaDeMano(c, 1);
    return j1 != nullptr && Activo(j1->Doble);
}

void Cierre290(Contexto& c, const RegJugada& r, Variables& v) {
    if (!Escribe(c, r, 290, Activo(r.CierraAmbosPalos) ? 1 : 2, v)) return;
    const i16 pinta = c.eleccion.PintaAbierta;
    if (!EsPinta(pinta)) return;
    const i16 doble = NumeroDeFicha(pinta);
    const i16 h = BuscaPoseedorFicha(c, pinta);
    const int jugada = c.conocimiento.JugadaActual;
    if (DuenoSeguro(c, h, doble) == 0) return;
    v.Pon("dueño doble", h == r.Jugador ? std::optional<std::string>("él mismo") : Nombre(c, h));
    if (!Continua(c, r, 290, 3, v)) return;
    // His last tile when this play was made, not now.
    if (FichasTrasJugada(c, h, jugada) <= 1) Continua(c, r, 290, 4, v);
}

void EntradaLlave210(Contexto& c, const RegJugada& r, Variables& v) {
    const EstadoEleccion& e = c.eleccion;
    const i16 ficha = NumeroDeFicha(e.PintaAbierta, r.OtroExtremo);
    if (!EsFicha(ficha)) return;
    const Poseedor quien = PoseedorDeJugada(c, ficha, r);
    // Nobody holds, held or may hold the key: no sentence names an empty holder.
    v.Pon("texto poseedor", Nombrada(quien.TextoPoseedor));
    if (!Escribe(c, r, 210, 1, v)) return;
    if (quien.NumPosiblesPoseedores != 3) {
        v.Pon("ficha llave", Ficha(e.PintaAbierta, r.OtroExtremo));
        Continua(c, r, 210, 2, v);
    }
    const i16 poseedor = quien.PoseedorFicha;
    if (quien.NumPosiblesPoseedores != 0 || !EsPuesto(poseedor)) return;
    i16 siguiente = r.Jugador;
    if (EsPuesto(siguiente)) AvanzaJugador(c, siguiente);
    const auto& jugada = c.conocimiento.FichaJugada;
    const bool doblesJugadas = EsPinta(r.OtroExtremo) &&
                               jugada[static_cast<std::size_t>(NumeroDeFicha(r.OtroExtremo))] &&
                               jugada[static_cast<std::size_t>(NumeroDeFicha(e.PintaAbierta))];
    if (FichasTrasJugada(c, poseedor, c.conocimiento.JugadaActual) <= 1 && (doblesJugadas || poseedor == siguiente))
        Continua(c, r, 210, 3, v);
}

void SegundaApertura261(Contexto& c, const RegJugada& r, Variables& v) {
    std::string final = ".";
    if (EsPaloDeSalida(c, r.Jugador, c.eleccion.PintaAbierta))
        final = std::string(", ") + (EsDobleDeSalida(c) ? "su palo" : "uno de sus palos") + " de salida.";
    v.Pon("final", final);
    Escribe(c, r, 261, 1, v);
}

void ManoGeneral297(Contexto& c, const RegJugada& r, Variables& v) {
    if (Activo(r.PasaAManoPareja)) {
        // Goes on with the sentence of 296, past its full stop and the blank
        // after it; with no such sentence it would eat the play's heading.
        if (c.eleccion.Tex_Ana.ends_with(". ")) Continua(c, r, 297, 1, v, 2);
        return;
    }
    v.Pon("anterior", Nombre(c, r.JugadorAntesDeMano));
    Escribe(c, r, 297, 2, v);
}

void Doble259(Contexto& c, const RegJugada& r, Variables& v) {
    const i16 abierta = c.eleccion.PintaAbierta;
    // The last that applies wins; suits are compared only as pips 0..6.
    const std::pair<i16, const char*> finales[] = {
        {r.PaloFuerteRival2, "uno de los palos preferidos de los contrarios."},
        {r.PaloFuerte2, "uno de los palos fuertes de su pareja."},
        {r.PaloFuerteRival1, "el palo fuerte de la pareja contraria."},
        {r.PaloFuerte1, "el palo fuerte de la pareja."},
    };
    const char* final = nullptr;
    for (const auto& [palo, texto] : finales)
        if (EsPinta(palo) && palo == abierta) final = texto;
    if (final != nullptr) {
        v.Pon("final", final);
        Escribe(c, r, 259, 1, v);
    } else {
        Escribe(c, r, 259, 2, v);
    }
}

// 280 and 281: who may close the hand on this side or on the other.
void PuedeCerrar(Contexto& c, const RegJugada& r, Variables& v, int codigo) {
    const EstadoEleccion& e = c.eleccion;
    const bool esteLado = codigo == 280;
    const i16 ficha = NumeroDeFicha(e.PintaAbierta, r.OtroExtremo);
    if (!EsFicha(ficha)) return;
    const Poseedor quien = PoseedorDeJugada(c, ficha, r);
    const bool dos = quien.NumPosiblesPoseedores == 2;
    v.Pon("texto poseedor", Nombrada(quien.TextoPoseedor));
    v.Pon("verbo", esteLado ? (dos ? " podrían" : " podría") : (dos ? " pueden" : " puede"));
    v.Pon("palo otro", Palo(r.OtroExtremo));
    const bool escrita = esteLado ? Escribe(c, r, 280, Activo(r.Doble) ? 1 : 2, v) : Escribe(c, r, 281, 1, v);
    if (!escrita || quien.NumPosiblesPoseedores == 3) return;
    v.Pon("ficha cierre", esteLado ? Ficha(e.PintaAbierta, r.OtroExtremo) : Ficha(r.OtroExtremo, e.PintaAbierta));
    Continua(c, r, codigo, esteLado ? 3 : 2, v);
}

void Ahorcada246(Contexto& c, const RegJugada& r, Variables& v) {
    const EstadoEleccion& e = c.eleccion;
    if (!EsPinta(e.PintaTapada)) return;
    const Poseedor quien = PoseedorDeJugada(c, NumeroDeFicha(e.PintaTapada), r);
    if (!Escribe(c, r, 246, 1, v)) return;
    // Nobody holds, held or may hold it: no holder to name.
    if (quien.NumPosiblesPoseedores < 3 && !quien.TextoPoseedor.empty()) {
        v.Pon("texto poseedor", quien.TextoPoseedor);
        Continua(c, r, 246, 2, v);
    }
}

void UltimaFicha213(Contexto& c, const RegJugada& r, Variables& v) {
    const int x = DuenoSeguro(c, r.JugadorUltimaFicha, r.UltimaFichaJugador);
    if (x == 0) return;
    v.Pon("quien", Quien(c, r, x));
    v.Pon("abriendo", Activo(r.Mixta) ? "Abriendo" : "Dejando abierto");
    v.Pon("abre", Activo(r.Mixta) ? "abre" : "deja abierto");
    if (!Escribe(c, r, 213, 1, v)) return;
    const bool mixta = ValorMayorFicha(r.UltimaFichaJugador) != ValorMenorFicha(r.UltimaFichaJugador);
    if (r.MotivoUltimaFicha == 1) {
        v.Pon("partes", mixta ? "uno de los dos palos" : "el palo");
        Continua(c, r, 213, 2, v);
    } else if (r.MotivoUltimaFicha == 2) {
        v.Pon("partes", mixta ? "los dos palos" : "el palo");
        Continua(c, r, 213, 3, v);
    }
}

void UltimaTapada218(Contexto& c, const RegJugada& r, Variables& v) {
    const int x = DuenoSeguro(c, r.JugadorUltimaTapada, r.UltimaFichaTapada);
    if (x == 0) return;
    v.Pon("quien", Quien(c, r, x));
    Escribe(c, r, 218, Activo(r.Doble) ? 2 : 1, v);
}

void Firme223(Contexto& c, const RegJugada& r, Variables& v) {
    if (!EsFicha(r.FichaFirme)) return;
    const Poseedor quien = PoseedorDeJugada(c, r.FichaFirme, r);
    if (quien.PoseedorFicha == r.Jugador) {
        Escribe(c, r, 223, 1, v);
        return;
    }
    if (!Escribe(c, r, 223, 2, v)) return;
    // Nobody holds, held or may hold it: the sentence stands without a holder.
    if (quien.TextoPoseedor.empty()) return;
    v.Pon("texto poseedor", quien.TextoPoseedor);
    Continua(c, r, 223, 3, v);
}

void CortaRival203(Contexto& c, const RegJugada& r, Variables& v) {
    const EstadoEleccion& e = c.eleccion;
    if (!EsPuesto(r.Jugador)) return;
    i16 siguiente = r.Jugador;
    i16 anterior = r.Jugador;
    AvanzaJugador(c, siguiente);
    RetrocedeJugador(c, anterior);
    const bool deSalida =
        EsPaloDeSalida(c, siguiente, e.PintaTapada) || EsPaloDeSalida(c, anterior, e.PintaTapada);
    v.Pon("clase", deSalida ? "de la salida" : "fuerte");
    if (!Escribe(c, r, 203, 1, v)) return;
    const i16 otro = r.OtroExtremo;
    const bool propio = EsPinta(otro) && ((EsPinta(r.PaloFuerte1) && otro == r.PaloFuerte1) ||
                                          (EsPinta(r.PaloFuerte2) && otro == r.PaloFuerte2));
    if (propio) {
        const bool salidaPropia = EsPaloDeSalida(c, r.Jugador, otro) ||
                                  EsPaloDeSalida(c, Companero[static_cast<std::size_t>(r.Jugador)], otro);
        v.Pon("clase propia", salidaPropia ? "de salida" : "fuerte");
        v.Pon("palo otro", Palo(otro));
        Continua(c, r, 203, 2, v);
    } else if (otro == e.PintaAbierta) {
        Continua(c, r, 203, 3, v);
    }
}

void FuertePropio202(Contexto& c, const RegJugada& r, Variables& v) {
    std::string palo = "su palo fuerte";
    if (EsPaloDeSalida(c, r.Jugador, c.eleccion.PintaAbierta))
        palo = EsDobleDeSalida(c) ? "su palo de salida" : "uno de sus palos de salida";
    v.Pon("palo propio", palo);
    Escribe(c, r, 202, Activo(r.IgualaExtremos) ? 1 : 2, v);
}

void Iguala204(Contexto& c, const RegJugada& r, Variables& v) {
    std::optional<std::string> dueno;
    if (EsPuesto(r.DuenoOtroExtremo) && r.DuenoOtroExtremo == r.Jugador) {
        dueno = "él mismo";
    } else {
        dueno = Quien(c, r, r.DuenoOtroExtremo);
    }
    v.Pon("dueño", dueno);
    Escribe(c, r, 204, 1, v);
}

void AbiertoAntes262(Contexto& c, const RegJugada& r, Variables& v) {
    v.Pon("quien", Quien(c, r, r.JugadorAbrioPalo));
    v.Pon("veces", r.VecesAbrioPalo == 2 ? " por dos veces" : "");
    Escribe(c, r, 262, 1, v);
}

// ---- Deduction notes ------------------------------------------------------------

void Nota154(Contexto& c, const RegJugada& r, Variables& v, int a, int b) {
    v.Pon("ficha nota", Ficha(a, b));
    if (r.ExtremosPrevios[1] == r.ExtremosPrevios[2]) {
        const i16 tapada = c.eleccion.PintaTapada;
        const auto articulo = Genero(tapada, "las dos últimas ", "los dos últimos ");
        const auto palo = Palo(tapada);
        if (articulo && palo) v.Pon("fichas que entran", *articulo + *palo);
    } else {
        v.Pon("fichas que entran", "las respectivas llaves de esos palos");
    }
    Escribe(c, r, 154, 1, v);
}

void Nota156(Contexto& c, const RegJugada& r, Variables& v) {
    v.Pon("clase", EsPaloDeSalida(c, r.Jugador, c.eleccion.PintaTapada) ? "palo de salida" : "palo fuerte");
    const bool esMano = r.Jugador == r.ManoGeneral;
    if (Escribe(c, r, 156, esMano ? 1 : 3, v)) Escribe(c, r, 156, esMano ? 2 : 4, v);
}

void Nota158(Contexto& c, const RegJugada& r, Variables& v) {
    v.Pon("mano", Nombre(c, r.ManoGeneral));
    v.Pon("clase", EsPaloDeSalida(c, r.ManoGeneral, c.eleccion.PintaOpuesta) ? "palo de salida" : "palo fuerte");
    if (Escribe(c, r, 158, 1, v)) Escribe(c, r, 158, 2, v);
}

// The suit the deduction was made on comes with the note: either chain end may
// be the one, and a play can leave a note for each.
void Nota162(Contexto& c, const RegJugada& r, Variables& v, int palo) {
    v.Pon("palo doble", Palo(palo));
    v.Pon("n doble", Digito(palo));
    Escribe(c, r, 162, 1, v);
}

void Nota160(Contexto& c, const RegJugada& r, Variables& v, int a, int b) {
    EstadoEleccion& e = c.eleccion;
    v.Pon("ficha nota", Ficha(a, b));
    const int mano = r.ManoGeneral;
    if (EsPuesto(mano)) {
        const bool fuerte = c.conocimiento.PalosPorFuerza[static_cast<std::size_t>(mano)][1] == b;
        std::string palo;
        if (r.Jugador == mano) {
            palo = EsPaloDeSalida(c, r.Jugador, static_cast<i16>(b)) ? "su palo de salida"
                   : fuerte                                          ? "su palo fuerte"
                                                                     : "uno de sus palos fuertes";
        } else {
            palo = std::string(fuerte ? "el palo fuerte" : "uno de los palos fuertes") + " de su compañero";
        }
        v.Pon("palo nota", palo);
    }
    if (!e.DeduccionEscrita) {
        e.DeduccionEscrita = true;
        Escribe(c, r, 160, 1, v);
    } else {
        Escribe(c, r, 160, 2, v);
    }
}

// ---- The replay -------------------------------------------------------------------

void Envia(Contexto& c, int codigo, int dato1 = 0, int dato2 = 0) {
    EscribeAnalisis(c, static_cast<i16>(codigo), static_cast<i16>(dato1), static_cast<i16>(dato2));
}

int CodigoJugada1(const Contexto& c, const RegJugada& r) {
    const EstadoPartida& p = c.partida;
    if (p.NumMano == 1 && p.PrimeraMano == 1 && p.TurnoSalida != 2) return 11;
    return Activo(r.Doble) ? 12 : 13;
}

int CodigoJugada2(const RegJugada& j1, const RegJugada& r) {
    if (Activo(j1.Doble)) return 21;
    return Activo(r.Doble) ? 25 : 26;
}

int CodigoJugada3(const RegJugada& j1, const RegJugada& j2, const RegJugada& r) {
    const bool otroLado = r.Accion != j2.Accion;
    const bool doble3 = Activo(r.Doble);
    if (Activo(j1.Doble)) {
        if (Pase(j2)) return 30;
        if (otroLado) return 31;
        return doble3 ? 32 : 33;
    }
    if (Pase(j2)) return doble3 ? 34 : 35;
    if (Activo(j2.Doble)) return doble3 ? 36 : 37;
    if (doble3) return otroLado ? 38 : 39;
    const bool iguala = r.CaraAbre == OtroExtremoPrevio(r);
    if (otroLado) return iguala ? 41 : 40;
    return iguala ? 43 : 42;
}

// Cuts (C), cuts and squares (E), opens a lead suit (O): see the cases below.
int CodigoJugada4(const RegJugada& j1, const RegJugada& j2, const RegJugada& j3, const RegJugada& r) {
    const bool pase2 = Pase(j2);
    const bool pase3 = Pase(j3);
    const bool doble4 = Activo(r.Doble);
    const bool D = j3.Accion != j2.Accion;  // play 3 on another end than play 2
    const bool S = r.Accion == j3.Accion;   // play 4 on play 3's end
    const bool A = r.CaraAbre == j2.CaraAbre;
    const bool B = r.CaraAbre == j3.CaraAbre;
    if (Activo(j1.Doble)) {
        const bool C = r.CaraCubre == j1.CaraCubre;
        const bool O = r.CaraAbre == j1.CaraCubre;
        if (pase2 && pase3) return 51;
        if (pase2) return doble4 ? 52 : (C ? 53 : 54);
        if (pase3) return doble4 ? 55 : (C ? 56 : 57);
        if (D) return doble4 ? 58 : (S && A ? 59 : S ? 60 : B ? 61 : 62);
        if (Activo(j3.Doble)) return C ? 65 : 66;
        return doble4 ? 67 : (C && B ? 68 : C ? 69 : O ? 70 : 71);
    }
    const auto deSalida = [&](i16 p) { return p == j1.CaraCubre || p == j1.CaraAbre; };
    const bool C = r.ExtremosPrevios[1] != r.ExtremosPrevios[2] && deSalida(r.CaraCubre) && !doble4;
    const bool O = deSalida(r.CaraAbre);
    const bool E = C && r.CaraAbre == OtroExtremoPrevio(r);
    const auto corte = [&](int ce, int c, int o, int ninguno) { return C && E ? ce : C ? c : O ? o : ninguno; };
    if (pase2 && pase3) return doble4 ? 80 : 81;
    if (pase2 && Activo(j3.Doble)) return doble4 ? 82 : (S ? 83 : 84);
    if (pase2) return doble4 ? (S ? 85 : 86) : (!S && B ? 87 : !S ? 88 : O ? 89 : 90);
    if (Activo(j2.Doble)) {
        if (pase3) return doble4 ? 92 : 93;
        if (Activo(j3.Doble)) return 95;
        return doble4 ? (S ? 97 : 96) : corte(98, 99, 100, 101);
    }
    if (pase3) return doble4 ? (r.Accion != j2.Accion ? 102 : 103) : corte(104, 105, 106, 107);
    if (Activo(j3.Doble)) return doble4 ? 108 : corte(110, 111, 112, 113);
    if (D) return doble4 ? 116 : (S && A ? 117 : S ? 118 : B ? 119 : 120);
    if (doble4) return r.ExtremosPrevios[1] == r.ExtremosPrevios[2] ? 122 : (S ? 125 : 124);
    return corte(126, 127, 128, 129);
}

// The code of plays 1 to 4, 0 when an earlier record is missing.
int CodigoApertura(const Contexto& c, const RegJugada& r, int k) {
    const RegJugada* j1 = JugadaDeMano(c, 1);
    const RegJugada* j2 = JugadaDeMano(c, 2);
    const RegJugada* j3 = JugadaDeMano(c, 3);
    switch (k) {
    case 1: return CodigoJugada1(c, r);
    case 2: return j1 != nullptr ? CodigoJugada2(*j1, r) : 0;
    case 3: return j1 != nullptr && j2 != nullptr ? CodigoJugada3(*j1, *j2, r) : 0;
    case 4: return j1 != nullptr && j2 != nullptr && j3 != nullptr ? CodigoJugada4(*j1, *j2, *j3, r) : 0;
    default: return 0;
    }
}

// The notes the inference queued for play k, in queue order, up to the first
// free slot or the end of the queue however long it grew.
void EnviaNotas(Contexto& c, int k) {
    c.eleccion.DeduccionEscrita = false;
    for (std::size_t i = 1; i < c.conocimiento.NotasDeduccion.size(); ++i) {
        const NotaDeduccion nota = c.conocimiento.NotasDeduccion[i];
        if (nota.JugadaNota == 0) break;
        if (nota.JugadaNota == k) Envia(c, nota.CodigoNota, nota.DatoNota1, nota.DatoNota2);
    }
}

void RepasaPosterior(Contexto& c, const RegJugada& r, int k) {
    if (Activo(r.CierraAmbosPalos) || Activo(r.JugadaDecisiva)) {
        Envia(c, 290);
        return;
    }
    if (Activo(r.CierreConEnlace)) {
        Envia(c, 210);
        return;
    }
    const bool pensada = Activo(r.FuePensada);
    const bool virgen = Activo(r.AbrePaloVirgen);
    const bool repite = Activo(r.RepiteApertura);
    if (pensada && virgen) Envia(c, 260);
    else if (pensada && repite) Envia(c, 261);
    if (Activo(r.PasaAManoPareja)) Envia(c, 296);
    if (Activo(r.PasaAManoGeneral)) Envia(c, 297);
    if (pensada && Activo(r.Doble)) Envia(c, 259);
    if (Activo(r.IgualaAgotandoTapado)) Envia(c, 292);
    if (Activo(r.CierrePorPaloOpuesto)) Envia(c, 280);
    if (Activo(r.CierrePorPaloAbierto)) Envia(c, 281);
    if (Activo(r.DobleTapadaAhorcada)) Envia(c, 246);
    const int ultima = Activo(r.JugadorUltimaFicha)    ? 213
                       : Activo(r.JugadorUltimaTapada) ? 218
                       : Activo(r.FirmeEnJuego)        ? 223
                       : Activo(r.FirmeAjena)          ? 224
                                                       : 0;
    if (ultima != 0) {
        Envia(c, ultima);
    } else if (pensada) {
        const bool cortaRival = Activo(r.CortaPaloFuerteRival);
        const bool propio = Activo(r.AbrePaloFuertePropio);
        if (cortaRival) Envia(c, 203);
        if (!virgen && !repite) {
            if (propio) Envia(c, 202);
            if (!propio && !cortaRival) {
                if (Activo(r.IgualaExtremos)) Envia(c, 204);
                else if (Activo(r.JugadorAbrioPalo)) Envia(c, 262);
            }
        }
        EnviaNotas(c, k);
    }
    if (!pensada) Envia(c, 299);
}

void RepasaJugada(Contexto& c, const RegJugada& r, int k) {
    Envia(c, 1);
    c.eleccion.NumFrasesJugada = 0;
    if (Pase(r) || Robo(r)) {
        Envia(c, 298);
    } else if (k >= 2 && k <= 4 && !Activo(r.FuePensada)) {
        Envia(c, 299);
    } else if (k <= 4) {
        const int codigo = CodigoApertura(c, r, k);
        if (codigo != 0) Envia(c, codigo);
    } else {
        RepasaPosterior(c, r, k);
    }
}

// A name padded with "." to 9 characters.
std::string NombreRelleno(const Contexto& c, int jugador) {
    std::string nombre = NombreDePuesto(c, jugador);
    for (long n = CaracteresTexto(nombre); n < 9; ++n) nombre += '.';
    return nombre;
}

// "Fichas atribuídas" (tiles held for certain) and "Palos que fallan" (suits
// lacking: X seen at a pass or a draw, x settled by the other facts) of the
// other players, in play order. Both tell what the player in turn knows, so
// both read what the facts settle: a tile or a lack that rests on a judgement
// of how a seat played is no knowledge, and the history tells it as what it is.
void TablasDeConocimiento(Contexto& c) {
    const EstadoConocimiento& k = c.conocimiento;
    std::array<std::string, 7> lineas{};
    const i16 turno = c.mesa.JugadorTurno;
    i16 p = k.JugadorSiguiente;
    for (int i = 1; i <= 3 && EsPuesto(p) && p != turno; ++i) {
        const auto fila = static_cast<std::size_t>(p);
        for (i16 t = 1; t <= 28; ++t) {
            if (!TieneCierta(c, p, t)) continue;
            std::string& l = lineas[static_cast<std::size_t>(i)];
            if (l.empty()) l = NombreRelleno(c, p) + ": ";
            l += TextoFichaNumero(t) + "  ";
        }
        std::string marcas(21, ' ');
        bool alguno = false;
        for (std::size_t s = 0; s <= 6; ++s) {
            if (!FaltaCierta(c, p, static_cast<int>(s))) continue;
            alguno = true;
            // Character 12 + 3 x suit of the line: right under the suit's digit.
            marcas[1 + 3 * s] = k.PaloFallaSeguro[fila][s] ? 'X' : 'x';
        }
        if (alguno) lineas[static_cast<std::size_t>(i) + 3] = NombreRelleno(c, p) + ":" + marcas;
        AvanzaJugador(c, p);
    }
    if (c.flujo.Chk_AnaActivar[0] == 0) return;
    const std::string salto(SaltoLinea);
    for (std::size_t i = 1; i <= 6; ++i) {
        if (i == 1 && !(lineas[1].empty() && lineas[2].empty() && lineas[3].empty()))
            AgregaTextoAna(c, salto + salto + salto + "  .......Fichas atribuídas......");
        if (i == 4 && !(lineas[4].empty() && lineas[5].empty() && lineas[6].empty())) {
            AgregaTextoAna(c, salto + salto + salto + "  .......Palos que fallan......." + salto);
            AgregaTextoAna(c, "             0  1  2  3  4  5  6" + salto);
            AgregaTextoAna(c, "             -  -  -  -  -  -  -");
        }
        if (!lineas[i].empty()) AgregaTextoAna(c, salto + "  " + lineas[i]);
    }
}

// The sentence of one history code, without its separator.
void EscribeFrase(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2);

}  // namespace

void AnalisisDelPrograma::RepasaAntecedentes(Contexto& c) {
    // A turn that is not analysed keeps the text of the last one that was.
    if (!ProcedeAnalisisJugada(c)) return;
    c.eleccion.Tex_Ana.clear();
    const int ultima = c.mesa.NumJugada - 1;
    bool completa = true;
    for (int k = 1; k <= ultima; ++k) {
        c.conocimiento.JugadaActual = static_cast<i16>(k);
        const RegJugada* r = JugadaDeMano(c, k);
        if (r == nullptr) {
            // A record that is not there ends the replay; the text so far stays.
            completa = false;
            break;
        }
        RepasaJugada(c, *r, k);
    }
    c.conocimiento.JugadaActual = c.mesa.NumJugada;
    if (completa && c.mesa.NumJugada > 1) TablasDeConocimiento(c);
}

void AnalisisDelPrograma::EscribeAntecedentes(Contexto& c, std::int16_t codigo, std::int16_t& dato1,
                                              std::int16_t& dato2) {
    if (codigo == 1) {
        CabeceraJugada(c);
        return;
    }
    EstadoEleccion& e = c.eleccion;
    ++e.NumFrasesJugada;
    // The blank separates this sentence from one of the same play written
    // before it, and is taken back when this code writes nothing.
    const std::size_t antes = e.Tex_Ana.size();
    const bool separador = e.NumFrasesJugada > 1 && !e.Tex_Ana.ends_with(SaltoLinea);
    if (separador) AgregaTextoAna(c, " ");
    EscribeFrase(c, codigo, dato1, dato2);
    if (separador) QuitaSeparadorSinFrase(c, antes);
}

namespace {

void EscribeFrase(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2) {
    const RegJugada* jugada = JugadaContada(c);
    if (jugada == nullptr) return;
    const RegJugada& r = *jugada;
    Variables v = VariablesComunes(c, r);
    switch (codigo) {
    case 298: PaseORobo(c, r, v); return;
    case 299: SinEleccion(c, r, v); return;
    case 290: Cierre290(c, r, v); return;
    case 210: EntradaLlave210(c, r, v); return;
    case 261: SegundaApertura261(c, r, v); return;
    case 297: ManoGeneral297(c, r, v); return;
    case 259: Doble259(c, r, v); return;
    case 280:
    case 281: PuedeCerrar(c, r, v, codigo); return;
    case 246: Ahorcada246(c, r, v); return;
    case 213: UltimaFicha213(c, r, v); return;
    case 218: UltimaTapada218(c, r, v); return;
    case 223: Firme223(c, r, v); return;
    case 203: CortaRival203(c, r, v); return;
    case 202: FuertePropio202(c, r, v); return;
    case 204: Iguala204(c, r, v); return;
    case 262: AbiertoAntes262(c, r, v); return;
    case 154: Nota154(c, r, v, dato1, dato2); return;
    case 156: Nota156(c, r, v); return;
    case 158: Nota158(c, r, v); return;
    case 160: Nota160(c, r, v, dato1, dato2); return;
    case 162: Nota162(c, r, v, dato1); return;
    case 152:
    case 224:
    case 260:
    case 292:
    case 296: Escribe(c, r, codigo, 1, v); return;
    default: break;
    }
    // The opening codes of plays 1 to 4; any other code has no wording.
    if (codigo >= 11 && codigo <= 129 && BuscaListaAntecedentes(CodigoDeLista(codigo), 1) != nullptr)
        Apertura(c, r, codigo, v);
}

}  // namespace

}  // namespace tarvelo
