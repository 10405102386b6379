// Layout of the table window for the screen at hand: the table area, the panels and
// button groups around it, and the geometry of the four hands with the position helpers
// every drawing and animation routine uses. Plain arithmetic, no Qt, so that it can be
// checked case by case for any screen size.
#pragma once

#include <array>

namespace tarvelo {

// A control placed at left, top, width, height inside its container.
struct Rectangulo {
  int Izq = 0;
  int Sup = 0;
  int Ancho = 0;
  int Alto = 0;
  bool operator==(const Rectangulo&) const = default;
};

// The bounds of the four hands.
struct LimitesManos {
  int IniManoIzq = 0;
  int FinManoIzq = 0;
  int XManoIzq = 0;
  int IniManoSup = 0;
  int FinManoSup = 0;
  int YManoSup = 0;
  int IniManoDer = 0;
  int FinManoDer = 0;
  int XManoDer = 0;
  int IniManoInf = 0;
  int FinManoInf = 0;
  int YManoInf = 0;
};

// What the layout reads of the game and of the window's flags; the window fills it
// from the shared state before each computation.
struct DatosDisposicion {
  int AnchoPantallaFisica = 0;  // the screen as the system reports it
  int AltoPantallaFisica = 0;
  std::array<int, 5> FichasRecibidas{};  // slots in use per seat, as the engine keeps them
  std::array<int, 5> FichasVisibles{};   // 1 "Ocultas", 2 "Visibles"
  int JugadorTurno = 0;
  bool PanelBotonesOculto = false;
  bool RedibujandoMesa = false;
  bool RepartoManual = false;
  bool PartidaEnJuego = false;
  bool DatosPartidaDesplegados = false;  // the game-data panel is slid out
};

struct DisposicionMesa {
  int AnchoPantalla = 0;
  int AltoPantalla = 0;
  int AnchoMesa = 0;
  int CentroX = 0;
  int CentroY = 0;
  int OrigenTableroX = 0;
  int OrigenTableroY = 0;
  int OrigenBarajadoX = 0;
  int OrigenBarajadoY = 0;
  int AnaIzqMin = 0;
  int AnaSupMin = 0;
  int AnaAnchoMin = 0;
  int AnaAltoMin = 0;

  // Per seat 0..4, element 0 unused.
  std::array<bool, 5> ManoExtendida{};
  std::array<int, 5> PasoFichasMano{};
  std::array<int, 5> LongitudMano{};
  // The slots a hand is laid out over: the engine's slot count, at least 7. Kept here
  // so that the engine's own count is never touched by the drawing.
  std::array<int, 5> HuecosMano{};
  LimitesManos Limites;

  // Scratch results of the position helpers.
  int PosX = 0;
  int PosY = 0;
  int AnchoRect = 0;
  int AltoRect = 0;
  int PosIndicadorX = 0;
  int PosIndicadorY = 0;

  // Places of the window's panels and buttons.
  Rectangulo Botonera;
  Rectangulo DatosPartida;
  Rectangulo BotoneraContinuar;
  Rectangulo BotoneraMensaRed;
  Rectangulo BotoneraTutor;
  Rectangulo BotoneraColorear;
  std::array<Rectangulo, 13> Boton{};  // 1..12; 10, 11, 12 inside their own groups
  Rectangulo BotContinuar;             // inside the Continue group (size kept by the window)
  Rectangulo Pulsador74;               // the random-deal push button
  Rectangulo Marmol;                   // the clean background picture
};

// Nearest whole number of a value given in halves (n / 2), a half going to the even
// neighbour: 933 gives 466, 543 gives 272.
int RedondeaMitad(int mitades);

// Whole-window layout; sets every field of the layout but the scratch results.
// Steps that touch controls or shared flags are left to the window.
void DisponeVentanaMesa(DisposicionMesa& d, const DatosDisposicion& e);

// Hand geometry of the four seats and the groups that follow the bottom hand.
void CalculaDisposicionManos(DisposicionMesa& d, const DatosDisposicion& e);

// Position helpers; a seat outside 1..4 leaves the results unchanged.
void HallaZonaManoJugador(DisposicionMesa& d, const DatosDisposicion& e, int jugador);
void HallaPosicionFichaMano(DisposicionMesa& d, const DatosDisposicion& e, int jugador,
                            int ficha);
void HallaPosicionIndicadorTurno(DisposicionMesa& d, const DatosDisposicion& e, int ficha);
void HallaPosicionIconoJugador(DisposicionMesa& d, const DatosDisposicion& e, int jugador);

}  // namespace tarvelo
