// Layout arithmetic of the table window. Values obtained by halving are rounded to the
// nearest whole number with halves going to the even neighbour, the way the window's
// coordinates have always been computed; RedondeaMitad does that once for everyone.
#include "table_window/disposicion.h"

#include "engine/formato.h"

#include <algorithm>

namespace tarvelo {

namespace {

// Computes where everything on the table window goes, from the screen size, the hands and a few
// flags. DisponeVentanaMesa fixes the table area and the Continue group, has
// CalculaDisposicionManos lay out the hands, and then places what depends on them. The position
// helpers afterwards read those bounds and leave their answers in the scratch fields of the same
// structure, where a later call may overwrite them. Seats run 1 left, 2 top, 3 right, 4 bottom.
bool EsJugador(int jugador) { return jugador >= 1 && jugador <= 4; }

bool Visibles(const DatosDisposicion& e, int jugador) { return e.FichasVisibles[jugador] == 2; }

// Whole-number division rounding toward minus infinity (the pitch can go below 25
// when a hand holds far more slots than its side has room for).
int DivideHaciaAbajo(int a, int b) {
  // C++ division truncates toward zero, which would make a crowded hand too long. With 17 slots in
  // 412 pixels, -13 / 17 must give -1, for a pitch of 24 and a length of 408; 0 would give 25 and
  // 425.
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The Tutor and network-message groups sit half-way between the bottom hand and the
// Continue group.
void ColocaGruposJuntoManoInferior(DisposicionMesa& d) {
  // The halved sum is the midpoint of the gap; 27 is half the groups' width.
  int q = RedondeaMitad(d.BotoneraContinuar.Izq + d.Limites.FinManoInf);
  d.BotoneraMensaRed = {q - 27, d.AltoPantalla - 62, 54, 42};
  d.BotoneraTutor = {q - 27, d.AltoPantalla - 68, 54, 54};
}

}  // namespace

int RedondeaMitad(int mitades) { return RedondeaEntero(mitades / 2.0); }

void CalculaDisposicionManos(DisposicionMesa& d, const DatosDisposicion& e) {
  for (int i = 1; i <= 4; ++i) {
    int n = std::max(7, e.FichasRecibidas[i]);
    d.HuecosMano[i] = n;
    // Room along each side: the side hands lose 69 above and 119 below (the bottom hand at its
    // tallest), the top hand 69 at each end.
    int a = (i == 1 || i == 3) ? d.AltoPantalla - 188
            : (i == 2)         ? d.AnchoMesa - 138
                               : d.AnchoMesa - 332;
    // A hidden hand is extended only if its full-pitch slots leave room to spare: on a 600-pixel
    // screen 7 slots need 378 of 412 and fit, 8 need 432 and do not.
    bool extendida = (e.FichasVisibles[i] == 1) && (n * 54 < a);
    // The bottom seat ignores both tests and depends on the slot count alone. Manual dealing comes
    // last because it overrides every seat.
    if (i == 4) extendida = (n == 7);
    if (e.RepartoManual) extendida = false;
    d.ManoExtendida[i] = extendida;
    int paso = 54;
    // The pitch shrinks until the hand fits: 8 slots in 412 pixels give 212 / 8 = 26, plus 25
    // makes 51, for a length of 408.
    if (!extendida && n * 54 > a) paso = DivideHaciaAbajo(a - 25 * n, n) + 25;
    d.PasoFichasMano[i] = paso;
    d.LongitudMano[i] = n * paso;
  }

  LimitesManos& l = d.Limites;
  // Centres the hand in its room: at height 600 with 7 slots, 69 + 17 = 86, and the last pixel is
  // 463.
  l.IniManoIzq = 69 + RedondeaMitad(d.AltoPantalla - 188 - d.LongitudMano[1]);
  l.FinManoIzq = l.IniManoIzq + d.LongitudMano[1] - 1;
  l.XManoIzq = 68;
  l.IniManoSup = RedondeaMitad(d.AnchoMesa - d.LongitudMano[2]);
  l.FinManoSup = l.IniManoSup + d.LongitudMano[2] - 1;
  l.YManoSup = 68;
  l.IniManoDer = 69 + RedondeaMitad(d.AltoPantalla - 188 - d.LongitudMano[3]);
  l.FinManoDer = l.IniManoDer + d.LongitudMano[3] - 1;
  l.XManoDer = d.AnchoMesa - 69;
  l.IniManoInf = RedondeaMitad(d.AnchoMesa - d.LongitudMano[4]);
  l.FinManoInf = l.IniManoInf + d.LongitudMano[4] - 1;
  // The big face-up tiles are 97 high and the others get 49, both 22 above the screen's edge: 481
  // or 529 at height 600.
  l.YManoInf = (d.ManoExtendida[4] && Visibles(e, 4)) ? d.AltoPantalla - 97 - 22
                                                      : d.AltoPantalla - 49 - 22;

  // These groups hang on the end of the bottom hand, so they are placed again whenever it is.
  // BotoneraContinuar must already be set.
  ColocaGruposJuntoManoInferior(d);
}

void DisponeVentanaMesa(DisposicionMesa& d, const DatosDisposicion& e) {
  d.AnchoPantalla = std::max(800, e.AnchoPantallaFisica);
  d.AltoPantalla = std::max(600, e.AltoPantallaFisica);
  d.AnchoMesa = e.PanelBotonesOculto ? d.AnchoPantalla : d.AnchoPantalla - 90;
  d.CentroX = RedondeaMitad(d.AnchoMesa);
  d.CentroY = RedondeaMitad(d.AltoPantalla);
  // Placed before the hands, whose groups are centred against it.
  d.BotoneraContinuar = {d.AnchoPantalla - 90, d.AltoPantalla - 74, 90, 70};

  CalculaDisposicionManos(d, e);

  // The button panel reaches down to the end of the right hand, but never gets shorter than 522.
  int h = std::max(522, d.Limites.FinManoDer);
  d.Botonera = {d.AnchoMesa, 0, 90, h};
  d.DatosPartida = {d.Botonera.Izq - (e.DatosPartidaDesplegados ? 230 : 10), 0, 240, 45};
  d.BotoneraColorear = {5, 5, 44, 44};

  // Nine 48-pixel buttons take 432; the rest is split into ten gaps. For h = 522 the gap and the
  // top margin are both 9, and the buttons start at 9, 66, 123 and so on.
  int g = (h - 432) / 10;
  int t = (h - 8 * g - 432) / 2;
  for (int i = 1; i <= 9; ++i) d.Boton[i] = {20, t + (i - 1) * (g + 48), 48, 48};
  d.BotContinuar = {2, 17, 86, 36};
  d.Boton[10] = {3, 3, 48, 36};
  d.Boton[11] = {3, 3, 48, 48};
  d.Boton[12] = {3, 3, 40, 40};

  // During a redraw these four keep the values they already have.
  if (!e.RedibujandoMesa) {
    d.AnaAnchoMin = 105;
    d.AnaAltoMin = 30;
    d.AnaIzqMin = d.Botonera.Izq - 105;
    d.AnaSupMin = d.AltoPantalla - 111;
  }

  d.Marmol = {0, 0, d.AnchoPantalla + 9, d.AltoPantalla + 2};

  // The centre is doubled so that the half pixel survives until the single rounding: for CentroX
  // 355, 451 halves give 226.
  d.OrigenTableroX = RedondeaMitad(2 * d.CentroX - 259);
  d.OrigenTableroY = RedondeaMitad(2 * d.CentroY - 391);
  d.OrigenBarajadoX = RedondeaMitad(2 * d.CentroX - 391);
  d.OrigenBarajadoY = RedondeaMitad(2 * d.CentroY - (d.AltoPantalla < 750 ? 419 : 391));

  const int fin = d.Limites.FinManoInf;
  int bajoTablero = d.OrigenTableroY + 342;
  // Centres the button between the hand's end and the table's edge. The end is added before
  // halving so that the sum is what gets rounded: 710 wide with the end at 543 gives 1123 halves,
  // so 562.
  d.Pulsador74 = {RedondeaMitad(d.AnchoMesa - fin - 130 + 2 * fin),
                  RedondeaMitad(bajoTablero + d.AltoPantalla - 24), 130, 23};
}

void HallaZonaManoJugador(DisposicionMesa& d, const DatosDisposicion& e, int jugador) {
  if (!EsJugador(jugador)) return;
  const LimitesManos& l = d.Limites;
  const bool ext = d.ManoExtendida[jugador];
  switch (jugador) {
    case 1:
      d.PosX = 20;
      d.PosY = l.IniManoIzq;
      d.AnchoRect = ext ? 17 : 49;
      d.AltoRect = d.LongitudMano[1];
      break;
    case 2:
      d.PosX = l.IniManoSup;
      d.PosY = 20;
      d.AnchoRect = d.LongitudMano[2];
      d.AltoRect = ext ? 17 : 49;
      break;
    case 3:
      // The 17-pixel strip keeps the 20-pixel margin of the left seat, hence 37; a full 49-pixel
      // tile starts at 69 from the edge.
      d.PosX = ext ? d.AnchoMesa - 37 : l.XManoDer;
      d.PosY = l.IniManoDer;
      d.AnchoRect = ext ? 17 : 49;
      d.AltoRect = d.LongitudMano[3];
      break;
    default:
      d.PosX = l.IniManoInf;
      d.PosY = l.YManoInf;
      d.AnchoRect = d.LongitudMano[4] + 2;
      d.AltoRect = !ext ? 49 : (Visibles(e, 4) ? 97 : 17);
      break;
  }
}

void HallaPosicionFichaMano(DisposicionMesa& d, const DatosDisposicion& e, int jugador,
                            int ficha) {
  if (!EsJugador(jugador)) return;
  const LimitesManos& l = d.Limites;
  // Tiles count from 1, so the first one sits at the start of the hand.
  const int avance = (ficha - 1) * d.PasoFichasMano[jugador];
  switch (jugador) {
    case 1:
      d.PosX = Visibles(e, 1) ? 20 : 23;
      d.PosY = l.IniManoIzq + avance;
      break;
    case 2:
      d.PosX = l.IniManoSup + avance;
      d.PosY = Visibles(e, 2) ? 20 : 23;
      break;
    case 3:
      d.PosX = l.XManoDer;
      d.PosY = l.IniManoDer + avance;
      break;
    default:
      d.PosX = d.ManoExtendida[4] ? l.IniManoInf + (ficha - 1) * 54 : l.IniManoInf + avance;
      d.PosY = l.YManoInf;
      break;
  }
}

// Works for the seat in JugadorTurno and writes its own pair of fields, so PosX and PosY from an
// earlier helper survive.
void HallaPosicionIndicadorTurno(DisposicionMesa& d, const DatosDisposicion& e, int ficha) {
  const int p = e.JugadorTurno;
  if (!EsJugador(p)) return;
  const LimitesManos& l = d.Limites;
  const int avance = (ficha - 1) * d.PasoFichasMano[p];
  const bool v = Visibles(e, p);
  switch (p) {
    case 1:
      d.PosIndicadorX = 1;
      d.PosIndicadorY = l.IniManoIzq + avance + (v ? -1 : 6);
      break;
    case 2:
      d.PosIndicadorX = l.IniManoSup + avance + (v ? 0 : 7);
      d.PosIndicadorY = 0;
      break;
    case 3:
      d.PosIndicadorX = d.AnchoMesa - 32;
      d.PosIndicadorY = l.IniManoDer + avance + (v ? -1 : 6);
      break;
    default:
      d.PosIndicadorX = d.ManoExtendida[4] ? l.IniManoInf + (ficha - 1) * 54 + 7
                                           : l.IniManoInf + avance - 7;
      d.PosIndicadorY = d.AltoPantalla - 32;
      break;
  }
}

// Placed from the table's centre rather than the hand's bounds, so the icon stays put when the
// slot count changes; only the bottom seat's height follows the hand's style.
void HallaPosicionIconoJugador(DisposicionMesa& d, const DatosDisposicion&, int jugador) {
  if (!EsJugador(jugador)) return;
  switch (jugador) {
    case 1:
      d.PosX = 20;
      d.PosY = d.CentroY - 25;
      break;
    case 2:
      d.PosX = d.CentroX - 16;
      d.PosY = 20;
      break;
    case 3:
      d.PosX = d.AnchoMesa - 53;
      d.PosY = d.CentroY - 25;
      break;
    default:
      d.PosX = d.CentroX - 16;
      d.PosY = d.ManoExtendida[4] ? d.AltoPantalla - 69 : d.AltoPantalla - 53;
      break;
  }
}

}  // namespace tarvelo
