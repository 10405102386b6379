// The play recorder's panel at the bottom edge of the table: its size state, the
// lines of the hand's plays it lists and where it stands. The geometry is plain
// arithmetic over the game state so that the panel's drawing and its mouse handler
// work from one and the same result.
#pragma once

#include <QString>

namespace tarvelo {

struct Contexto;

// Flags of the panel's mouse handler while it scrolls the list or runs an action
// (the action's button is drawn down), and the play on the list's first line.
struct EstadoPanelGrabadora {
  int PrimeraJugadaLista = 1;
  bool SubiendoLista = false;
  bool BajandoLista = false;
  bool RetrocesoContinuo = false;
  bool RetrocesoSimple = false;
  bool AvanceSimple = false;
  bool AvanceContinuo = false;
  bool RestaurandoJugadas = false;
};

inline constexpr int AnchoGrabadora = 166;
inline constexpr int AltoGrabadoraPlegada = 37;
inline constexpr int AltoLineaGrabadora = 11;
// Left edges of the six buttons of the row: on/off, rewind, one back, one forward,
// forward, restore; each is 21 x 21, with its top at Alto - 29.
inline constexpr int IzqBotonGrabadora[6] = {8, 39, 62, 85, 108, 137};

// What the panel shows and where it stands.
struct GeometriaGrabadora {
  int Estado = 1;        // 1 collapsed, 2 five lines, 3 all plays
  int Lineas = 0;        // lines shown
  int Primera = 1;       // play on the first line
  int Alto = AltoGrabadoraPlegada;
  int Izq = 0;
  int Sup = 0;
  bool FlechaArribaActiva = false;  // earlier lines exist above the first
  bool FlechaAbajoActiva = false;   // later lines exist below the last
  bool Recortada = false;           // fewer lines than the state asks for fit the screen
  // Where the parts stand in the panel (states 2 and 3 for the arrows and the size button).
  int YBotones = 0;       // top of the button row
  int YFlechaArriba = 0;  // the 15 x 13 scroll arrows at x XFlechasGrabadora
  int YFlechaAbajo = 0;
};

inline constexpr int XFlechasGrabadora = 140;
// The expand or collapse button, 17 x 15, at the panel's top right.
inline constexpr int XBotonTamanoGrabadora = 139;
inline constexpr int YBotonTamanoGrabadora = 2;

// Applies the panel's state rules to c.flujo.EstadoGrabadora and, unless the list is
// being scrolled, to e.PrimeraJugadaLista, and returns the panel's geometry for a
// screen `altoPantalla` high. The list never grows past the top of the screen: its
// lines are capped at what fits, so the collapse button stays on the screen.
GeometriaGrabadora CalculaGeometriaGrabadora(Contexto& c, EstadoPanelGrabadora& e,
                                             int iniManoInf, int xManoIzq, int altoPantalla);

// The list's text for play k: number, player, play and "?" for a considered play;
// "Final de la mano" after the last play of an ended hand; empty otherwise.
QString TextoLineaGrabadora(const Contexto& c, int k);

}  // namespace tarvelo
