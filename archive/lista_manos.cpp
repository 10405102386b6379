// The development of one archived game: its header (players with level, character
// and control; dates; title box; the limit or the winners; the score) and its hands,
// eight to a page: every seat's tiles with the played ones shaded, the stock, the
// points and the icon that loads the hand. Also the row hit test and the popup naming
// the room players of an imported game.
#include "archive/historico.h"

#include "archive/dibujo_historico.h"
#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "engine/totales.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

using namespace historico;

// A tile of a hand row, standing: pip A, a dash and pip B in the text colour set,
// then the silver line on its right.
void DibujaFichaDePie(Superficie& d, int x, int y, int pintaA, int pintaB) {
  // A tile takes 16 columns, so this line at x + 11 is also column x - 5 of the next tile. Whoever
  // draws a row relies on that when it closes a hand with a grey line at x - 5.
  d.Linea(x + 11, y + 39, x + 11, y + 15, kPlata);
  d.Escribe(x, y + 13, Numero(pintaA, "0"));
  d.Escribe(x, y + 19, QStringLiteral("-"));
  d.Escribe(x, y + 26, Numero(pintaB, "0"));
}

// Entry 0 is the text for a value not set, and the stored values 1 to 3 index the tables directly.
const char* const kCaracter[] = {"", "Conservador", "Medio", "Agresivo"};
const char* const kControl[] = {"", "Manual", "Automático", "Remoto"};

// The range check keeps a value from the file inside both tables. A table with a fourth text needs
// this limit raised as well.
QString Opcion(const char* const* textos, int valor) { return valor >= 1 && valor <= 3 ? textos[valor] : ""; }

}  // namespace

// Expects Listada to be set and the general record of that game to be in c_.partida already, as
// the click on its row leaves them. Hand records are read here one by one into c_.mesa, so the
// shared hand is replaced several times during the drawing.
void VentanaHistorico::ListaManos() {
  Superficie& d = *Pic_Dat;
  EstadoPartida& p = c_.partida;
  const int W = d.width(), H = d.height();
  VistaManos = true;
  // The finished hands; every hand up to NumMano has its row, but for one to deal again.
  const auto terminadas = std::int16_t(CuentaManosTerminadas(Listada.Nombre));
  // ManoPorRepartir judges the hand in c_.mesa, which is the current one only because
  // CuentaManosTerminadas has just read it. With NumMano 12 and that hand still to deal, 11 rows
  // are listed.
  ManosListadas = std::max(0, p.NumMano - (ManoPorRepartir(c_.mesa) ? 1 : 0));
  // The number of the first hand on the last page, not a page count. At eight to a page, 16 hands
  // give 15 / 8 * 8 + 1 = 9 and 17 give 17; with none the division yields 0 and the result is 1.
  UltimaPaginaManos = (ManosListadas - 1) / ManosPaginaManos * ManosPaginaManos + 1;
  PonVista(QStringLiteral("Salir de la Lista de manos"), QStringLiteral("Ayuda sobre la Lista de manos"), 2182, true,
           QStringLiteral("Acumulados de la partida actual"));
  CajaLlena(d, 15, 2, W - 4, H + 2, Qt::white);
  d.GrosorLapiz = 1;
  d.TextoTransparente = true;

  // Players.
  d.Caja(16, 11, 290, 85, kGris);
  d.Linea(16, 26, 290, 26, kGris);
  for (int x : {85, 127, 211}) d.Linea(x, 12, x, 85, kGris);
  d.ColorTexto = kNegro;
  d.Escribe(19, 11, QStringLiteral("Jugadores Nivel Carácter    Control"));
  const bool parejas = p.ModoJuego == 1;
  std::array<std::int16_t, 4> orden{};
  // Only the first `jugadores` places of orden are used. The score columns of an individual game
  // reuse this order, so names in both places follow the same sequence.
  const int jugadores = RecorreJugadores(c_, p.JugadorSalidaPartida, orden);
  for (int n = 0; n < jugadores; ++n) {
    const int j = orden[std::size_t(n)];
    const int y = 27 + 14 * n;
    // In a pairs game the colour tells the partners: seats 1 and 3 green, seats 2 and 4 purple.
    d.ColorTexto = !parejas ? kAzul : (j == 1 || j == 3 ? kVerde : kPurpura);
    d.Escribe(19, y, Nombre(p, j));
    const QString nivel = Numero(p.NivelJugador[std::size_t(j)], "##0");
    d.Escribe(117 - d.AnchoTexto(nivel), y, nivel);
    d.Escribe(131, y, Opcion(kCaracter, p.CaracterJugador[std::size_t(j)]));
    d.Escribe(215, y, Opcion(kControl, p.ControlJugador[std::size_t(j)]));
  }

  // Dates and title.
  int x = 303;
  Sigue(d, x, 7, kNegro, QStringLiteral("De "));
  Sigue(d, x, 7, kAzul, Q(FechaDeCodigoPartida(p.CodigoPartida)));
  Sigue(d, x, 7, kNegro, QStringLiteral(" a "));
  if (p.PartidaEnJuego)
    Sigue(d, x, 7, kGris, QStringLiteral("(sin finalizar)"));
  else
    Sigue(d, x, 7, kAzul, Q(FechaDeCodigoPartida(p.FechaFinPartida)));
  d.ColorTexto = kNegro;
  d.Escribe(303, 24, QStringLiteral("Título.: "));
  // The title is an edit box laid over the drawing, not painted text, so it has to be placed and
  // shown here and hidden again by the games list.
  Txt_Titulo->setGeometry(366, 24, 212, 16);
  Txt_Titulo->setText(Q(p.TituloPartida).trimmed());
  Txt_Titulo->show();

  // Must run before the winners are written, since they are taken from p.Clasificacion.
  CalculaClasificacion(c_, terminadas);
  x = 303;
  if (p.PartidaEnJuego) {
    Sigue(d, x, 41, kNegro, QStringLiteral("Límite.: "));
    Sigue(d, x, 41, kAzul,
          Numero(p.LimitePartida, "##0") +
              (p.SistemaAnotacion == 1 ? QStringLiteral(" decenas") : QStringLiteral(" unidades")));
  } else {
    Sigue(d, x, 41, kNegro, parejas ? QStringLiteral("Ganadores: ") : QStringLiteral("Ganador..: "));
    // First place holds a seat even in a pairs game, and the partner is looked up from it. The
    // range check below protects that lookup when no seat is classified.
    const int primero = p.Clasificacion[1];
    QString ganadores = Nombre(p, primero);
    if (parejas && primero >= 1 && primero <= 4)
      ganadores += QStringLiteral(" y ") + Nombre(p, Companero[std::size_t(primero)]);
    Sigue(d, x, 41, kAzul, ganadores);
  }
  // Fills TantosAcumulados, which is indexed by pair (1 and 2) in a pairs game and by seat
  // otherwise.
  SumaTantosManos(c_, terminadas);
  const auto& t = p.TantosAcumulados;
  if (parejas) {
    d.ColorTexto = kNegro;
    d.Escribe(363, 58, QStringLiteral("Nosotros   Ellos"));
    d.Linea(363, 73, 418, 73, kGris);
    d.Linea(430, 73, 485, 73, kGris);
    d.ColorTexto = kAzul;
    Centra(d, 392, 75, Numero(t[1], "##0"));
    Centra(d, 458, 75, Numero(t[2], "##0"));
  } else {
    for (int n = 0; n < jugadores; ++n) {
      const int j = orden[std::size_t(n)];
      const int columna = 303 + 72 * n;
      const QString nombre = Nombre(p, j);
      d.ColorTexto = kNegro;
      // Name and underline start from the same left edge, so both stay centred on columna + 32,
      // the column where the figure below is centred too.
      const int izq = columna + 32 - d.AnchoTexto(nombre) / 2;
      d.Escribe(izq, 58, nombre);
      d.Linea(izq, 73, izq + d.AnchoTexto(nombre), 73, kNegro);
      d.ColorTexto = kAzul;
      Centra(d, columna + 32, 75, Numero(t[std::size_t(j)], "##0"));
    }
  }

  // Hand rows.
  for (int fila = 0; fila < ManosPaginaManos; ++fila) {
    // Hands count from 1 and rows from 0: on a page starting at hand 9, row 0 is hand 9 at y 95
    // and row 7 is hand 16 at y 410.
    const int i = PrimeraManoPagina + fila;
    if (i > ManosListadas) break;
    if (i < 1) continue;
    DibujaFilaMano(i, 95 + 45 * fila);
  }
  PonCursor(k_, this, 0);
  d.Refresca();
}

// Draws one row from two sources: the winner and points come from the general record, the tiles
// and stock from the hand record. When the hand cannot be read, the frame, the number and the icon
// are still drawn.
void VentanaHistorico::DibujaFilaMano(int i, int y) {
  Superficie& d = *Pic_Dat;
  const EstadoPartida& p = c_.partida;
  const EstadoMesa& m = c_.mesa;
  const int W = d.width();
  // Overwrites c_.mesa, which m refers to, so everything read through m below belongs to hand i.
  const bool leida = LeeManoListada(Listada.Nombre, i);

  d.Caja(16, y, W - 5, y + 40, kGris);
  d.Linea(16, y + 14, W - 43, y + 14, kGris);
  d.ColorTexto = kNegro;
  d.Escribe(20, y - 1, QStringLiteral("Nro"));
  d.ColorTexto = kAzul;
  Centra(d, 30, y + 19, Numero(i, "##0"));
  d.Linea(45, y, 45, y + 40, kGris);

  if (leida) {
    const RegResultadoMano& res = p.ResultadosMano[std::size_t(i)];
    const bool parejas = p.ModoJuego == 1;
    // Pair 1 is seats 2 and 4, pair 2 is seats 1 and 3. Any other pair value leaves every name
    // black.
    auto gano = [&](int j) {
      if (!parejas) return res.Ganador == j;
      return (res.ParejaVencedora == 1 && (j == 2 || j == 4)) || (res.ParejaVencedora == 2 && (j == 1 || j == 3));
    };
    int x = 50;
    std::array<std::int16_t, 4> orden{};
    const int jugadores = RecorreJugadores(c_, m.JugadorSalida, orden);
    int finNombre = 0;  // where the last hand's name ends
    for (int n = 0; n < jugadores; ++n) {
      const int j = orden[std::size_t(n)];
      // The count is limited to the slots of a hand, because it indexes Manos in the loop below.
      const int casillas = std::clamp<int>(m.FichasRecibidas[std::size_t(j)], 0, MaxCasillasMano);
      const QString nombre = Nombre(p, j);
      d.ColorTexto = gano(j) ? kRojo : kNegro;
      // Centres the name over its tiles, which span 16 * casillas - 1 columns from x - 5. With 7
      // tiles at x 50 the middle is 45 + 55.5 = 100.5, so a name 41 wide starts at 80.
      const double izq = (x - 5) + (16.0 * casillas - 1) / 2 - d.AnchoTexto(nombre) / 2.0;
      d.Escribe(RedondeaEntero(izq), y - 1, nombre);
      finNombre = RedondeaEntero(izq) + d.AnchoTexto(nombre);
      for (int s = 1; s <= casillas; ++s) {
        const CasillaMano& k = m.Manos[std::size_t(j)][std::size_t(s)];
        // The shade is filled before the tile is drawn, or it would cover the pips.
        if (k.Estado == FichaJugadaEnMesa) {
          CajaLlena(d, x - 4, y + 15, x + 10, y + 39, kPalido);
          d.ColorTexto = kOliva;
        } else {
          d.ColorTexto = kAzul;
        }
        DibujaFichaDePie(d, x, y, k.PintaA, k.PintaB);
        x += 16;
      }
      // x is already one tile further, so this falls on the silver line of the last tile and
      // replaces it with the frame colour over the full height of the row.
      d.Linea(x - 5, y, x - 5, y + 40, kGris);
    }

    const int monton = std::clamp<int>(m.FichasMonton, 0, MaxFichasMonton);
    if (monton > 0) {
      const int w = 16 * monton - 1;
      const QString etiqueta = QStringLiteral("Montón");
      const int ancho = d.AnchoTexto(etiqueta);
      d.ColorTexto = kNegro;
      if (ancho <= w) {
        Centra(d, x + 8 * monton - 4, y - 1, etiqueta);
      } else {
        // Whole, over the few stock tiles left: it ends at their right edge, so that the
        // score's header stays clear, and reaches over the end of the last hand's header
        // no further than that hand's name.
        d.Escribe(std::max(finNombre + 3, x + w - 5 - ancho), y - 1, etiqueta);
      }
      d.ColorTexto = kAzul;
      for (int s = 1; s <= monton; ++s) {
        DibujaFichaDePie(d, x, y, m.Monton[std::size_t(s)].PintaA, m.Monton[std::size_t(s)].PintaB);
        x += 16;
      }
      d.Linea(x - 5, y, x - 5, y + 40, kGris);
    }

    // The file keeps no result past hand 522, and a hand on the table has none yet.
    const bool valores = !m.ManoEnJuego && i <= ManosEnRegistroGeneral;
    if (p.SistemaAnotacion == 1) {
      d.ColorTexto = kNegro;
      d.Escribe(x, y - 1, QStringLiteral("Tan"));
      d.ColorTexto = kAzul;
      if (valores) Centra(d, x + 10, y + 19, Numero(res.Tantos, "##0"));
      d.Linea(x + 25, y, x + 25, y + 40, kGris);
      const int x2 = x + 29;
      d.ColorTexto = kNegro;
      d.Escribe(x2 + 1, y - 1, QStringLiteral("Dec"));
      d.ColorTexto = kAzul;
      if (valores) Centra(d, x2 + 11, y + 19, Numero(DecenasDeTantos(res.Tantos), "#0"));
      d.Linea(x2 + 26, y, x2 + 26, y + 40, kGris);
    } else {
      d.ColorTexto = kNegro;
      d.Escribe(x + 4, y - 1, QStringLiteral("Tantos"));
      d.ColorTexto = kAzul;
      if (valores) Centra(d, x + 24, y + 19, Numero(res.Tantos, "##0"));
      d.Linea(x + 54, y, x + 54, y + 40, kGris);
    }
  }

  // The click handler refuses the same hand with the same condition; change both together, or an
  // icon would do nothing or a click would act without one.
  if (!(Listada.EsPartidaMesa && i == ManoAlAbrir)) d.Copia(vario_, 257, 0, 29, 29, 558, y + 6);
}

// LineaRaton counts from 1 here, while the games list counts its rows from 0. For y 150, desde is
// 55, the row is 1 + 1 = 2 and r is 10, inside the band of 7 to 35 that roughly matches the icon's
// height.
void VentanaHistorico::HallaLineaMano(double y) {
  const double desde = y - 95;
  LineaRaton = int(std::floor(desde / 45)) + 1;
  const int r = RedondeaEntero(desde) % 45;
  // Above the first row the remainder is negative or small and fails the r < 7 test. The limit of
  // 460 stops a ninth row, whose band would begin at about 462.
  if (r < 7 || r > 35 || y > 460 || PrimeraManoPagina + LineaRaton - 1 > ManosListadas)
    LineaRaton = LineaNinguna;
}

void VentanaHistorico::DibujaInformaHis() {
  Superficie& v = *Pic_InformaHis;
  const EstadoPartida& p = c_.partida;
  // Covers exactly the inside of the players box drawn by ListaManos, from column 17 to 290.
  v.setGeometry(17, 12, 273, 73);
  v.Borra();
  auto usuario = [&](int j) {
    if (j < 1 || j > 4) return QString();
    QString texto = Q(p.UsuarioPartida[std::size_t(j)]).left(34).trimmed();
    const int nivel = p.NivelUsuarioPartida[std::size_t(j)];
    if (nivel != 0) texto += QStringLiteral(" (") + Numero(nivel, "#0") + QStringLiteral(")");
    return texto;
  };
  // The user of seat 1 decides for the whole popup: when it is blank no names are written.
  if (!Q(p.UsuarioPartida[1]).trimmed().isEmpty()) {
    std::int16_t j = p.JugadorSalidaPartida;
    for (int bloque = 1; bloque <= 2; ++bloque) {
      const int y0 = bloque == 1 ? 0 : 36;
      const int pareja = j >= 1 && j <= 4 ? ParejaJugador[std::size_t(j)] : 0;
      v.ColorTexto = kNegro;
      v.Escribe(2, y0, (pareja ? Q(p.NombrePareja[std::size_t(pareja)]).trimmed() : QString()) + QStringLiteral(":"));
      v.ColorTexto = bloque == 1 ? kMorado : kVerde;
      v.Escribe(2, y0 + 11, usuario(j));
      j = j >= 1 && j <= 4 ? Companero[std::size_t(j)] : std::int16_t(0);
      v.Escribe(2, y0 + 22, usuario(j));
      // Partners sit opposite each other, so one step from the second partner reaches the other
      // pair for the second block.
      RetrocedeJugador(c_, j);
    }
  }
  v.show();
  v.raise();
  v.Refresca();
}

}  // namespace tarvelo
