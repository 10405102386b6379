// Flights on the table window. The sprite is a child image over the table: moving it
// repaints only the area it leaves and enters, at once, and no event runs during a
// flight (pauses and synchronous sounds block).
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvelo {

namespace {

// Returns arrow picture `d` (1 to 4). If the resource cannot be loaded, a fully transparent 32 x
// 32 image takes its place, so the caller gets a valid ARGB32 image either way.
QImage CargaFlecha(int d) {
  QImage img(QStringLiteral(":/table/flecha%1.png").arg(d));
  if (img.isNull()) {
    img = QImage(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
  }
  return img.convertToFormat(QImage::Format_ARGB32);
}

// The play being shown and its place on the table; nulls when either record is missing.
std::pair<const RegJugada*, const RegGeometriaJugada*> JugadaEnCurso(const EstadoMesa& m) {
  // Plays count from 1, so 0 means there is none to show. Both lists are checked because the play
  // and its geometry sit in separate vectors whose lengths may differ.
  const int n = m.NumJugada;
  if (n < 1 || n >= int(m.Jugadas.size()) || n >= int(m.GeometriaJugadas.size())) return {nullptr, nullptr};
  return {&m.Jugadas[std::size_t(n)], &m.GeometriaJugadas[std::size_t(n)]};
}

}  // namespace

void Mesa::CreaControlesMoviles() {
  // The three labels are children of the window, so Qt deletes them with it; they stay hidden
  // until needed.
  Moviles.Ima_Mover = new QLabel(this);
  Moviles.Ima_Mover->hide();
  // Slot 0 of the array stays a null image, since directions run from 1 to 4.
  for (int d = 1; d <= 4; ++d) Moviles.Ima_Flechas[std::size_t(d)] = CargaFlecha(d);
  Moviles.Ima_FlechaDer = new QLabel(this);
  Moviles.Ima_FlechaIzq = new QLabel(this);
  for (QLabel* f : {Moviles.Ima_FlechaDer, Moviles.Ima_FlechaIzq}) {
    f->resize(32, 32);
    f->setAttribute(Qt::WA_TranslucentBackground);
    f->hide();
    PonCursor(k, f, 21);
  }
}

// The engine's form of the call. The argument types choose the overload: two bools arrive here and
// two ints go to the version below, so turning both values into ints is what keeps this from
// calling itself.
void Mesa::MueveFicha(bool conSonido, bool redibuja) {
  MueveFicha(conSonido ? 1 : 0, redibuja ? RedibujaManoTurno : RedibujaNada);
}

// Flies whatever is in Pic_Mover from Origen to Destino in `c.flujo`; the caller must set both
// beforehand. The sprite is shown at the origin before the redraw, so it already covers the spot
// when the tile disappears from the hand, chain or stock beneath. It is left visible at the
// destination, and callers here hide it.
void Mesa::MueveFicha(int conSonido, int redibujo) {
  QLabel* ima = Moviles.Ima_Mover;
  EstadoFlujo& f = c.flujo;
  const EstadoMesa& m = c.mesa;
  ima->setPixmap(QPixmap::fromImage(Pic_Mover));
  ima->resize(Pic_Mover.size());
  Pausa(k, 30);
  ima->move(f.OrigenX, f.OrigenY);
  ima->raise();  // over the table's panels and name boxes
  ima->show();
  if (conSonido == 1) TocaSonido(k, 1, 2);
  const bool hayJugada = m.NumJugada >= 1 && m.NumJugada < int(m.Jugadas.size());
  switch (redibujo) {
    case RedibujaManoTurno: DibujaManoJugador(m.JugadorTurno); break;
    case RedibujaCarroAnterior: DibujaCarro(std::int16_t(m.NumJugada - 1)); break;
    case RedibujaMontonBocaAbajo: DibujaMonton(false); break;
    case RedibujaManoJugada:
      if (hayJugada) DibujaManoJugador(m.Jugadas[std::size_t(m.NumJugada)].Jugador);
      break;
    default: break;
  }
  Pausa(k, 90);
  TocaSonido(k, 1, 3);
  if (f.EligiendoFicha) RefrescaMesa();
  if (f.OrigenX == f.DestinoX && f.OrigenY == f.DestinoY) return;

  // Pixels per step on the longer axis. A level flight of 120 pixels takes 10 steps at 12, or 6 at
  // 20 with the recorder on.
  const int velocidad = f.GrabadoraEncendida ? 20 : 12;
  for (const PuntoVuelo& p : PasosVuelo(f.OrigenX, f.OrigenY, f.DestinoX, f.DestinoY, velocidad)) {
    // The clock is read before the sprite moves, so the time spent repainting counts as part of
    // the step's pause.
    k.InicioPausa = k.Reloj->Milisegundos();
    if (k.InicioPausa == 0) k.InicioPausa = 1;  // 0 would mean "from the pause's own start"
    // The old rectangle must be taken before the move. Joined with the new one, it lets a single
    // immediate repaint both restore the table behind the sprite and show it in its new place.
    const QRect antes = ima->geometry();
    ima->move(int(std::lround(p.X)), int(std::lround(p.Y)));
    repaint(antes.united(ima->geometry()));
    Pausa(k, 12);
  }
}

// Composes the current play's tile and flies it. Mode 1 goes to the table, with the first sound
// and the turn's hand redrawn; any other value leaves the chain and redraws it up to the previous
// play. Without a valid play it returns with Pic_Mover untouched.
void Mesa::PreparaFichaEnMovimiento(int modo) {
  const EstadoMesa& m = c.mesa;
  const int n = m.NumJugada;
  if (n < 1 || n >= int(m.Jugadas.size()) || n >= int(m.GeometriaJugadas.size())) return;
  const RegJugada& r = m.Jugadas[std::size_t(n)];
  const RegGeometriaJugada& g = m.GeometriaJugadas[std::size_t(n)];
  // The tile as it lies on the chain, without the players' colours.
  Pic_Mover = Lamina(g.Ancho, g.Alto);
  CopiaEnmascarada(Pic_Mover, 0, 0, Pic_Fichas, g.XTira, 100, g.XTira, 0, g.Ancho, g.Alto);
  // Face positions are stored in table coordinates, so the tile's corner is subtracted: a face at
  // x 310 on a tile at x 300 is drawn at 10 in the sprite.
  DibujaPuntosCara(Pic_Mover, r.CaraCubre, g.XCara1 - g.X, g.YCara1 - g.Y, g.FilaPuntos);
  DibujaPuntosCara(Pic_Mover, r.CaraAbre, g.XCara2 - g.X, g.YCara2 - g.Y, g.FilaPuntos);
  MueveFicha(modo == 1 ? 1 : 0, modo == 1 ? RedibujaManoTurno : RedibujaCarroAnterior);
}

// Flies a face-down tile between points already set in `c.flujo`. Mode 1 plays the first sound and
// redraws the stock, mode 2 redraws the hand of the current play, and other modes redraw nothing.
// A nonzero `mantener` keeps the picture already in Pic_Mover.
void Mesa::PreparaDorsoEnMovimiento(std::int16_t modo, std::int16_t mantener) {
  const bool dePie = LadoMonton == 1 || LadoMonton == 3 || Estado.RepartiendoAlAzar;
  const int w = dePie ? 25 : 49, h = dePie ? 49 : 25;
  if (mantener == 0) {
    Pic_Mover = Lamina(w, h);
    DibujaDorsoFicha(Pic_Mover, LadoMonton, 0, 0, dePie);
  } else if (Pic_Mover.size() != QSize(w, h)) {
    // The picture the caller left, cut or widened to the tile's size.
    QImage nueva = Lamina(w, h);
    CopiaOpaca(nueva, 0, 0, Pic_Mover, 0, 0, w, h);
    Pic_Mover = nueva;
  }
  const int codigo = modo == 1 ? RedibujaMontonBocaAbajo
                     : modo == 2 ? RedibujaManoJugada
                                 : RedibujaNada;
  MueveFicha(modo == 1 ? 1 : 0, codigo);
}

// The play must already be recorded with its geometry, which gives the destination; the origin is
// the tile's slot in the player's hand.
void Mesa::AnimaJugadaAMesa() {
  EstadoMesa& m = c.mesa;
  const auto [jugada, geometria] = JugadaEnCurso(m);
  if (!jugada) return;
  const RegJugada& r = *jugada;
  const RegGeometriaJugada& g = *geometria;
  EstadoFlujo& f = c.flujo;
  f.DestinoX = g.X;
  f.DestinoY = g.Y;
  const std::int16_t casilla = BuscaFichaEnMano(c, r.CaraCubre, r.CaraAbre, r.Jugador);
  HallaPosicionFichaMano(r.Jugador, casilla);
  // Copied at once because Disposicion.PosX and PosY are shared scratch results: BorraZonaMonton,
  // for one, overwrites them.
  f.OrigenX = std::int16_t(Disposicion.PosX);
  f.OrigenY = std::int16_t(Disposicion.PosY);
  // Tiles the new one made move go to their places before it flies to its own.
  if (CadenaMovida) DibujaCarro(std::int16_t(m.NumJugada - 1));
  CadenaMovida = false;
  PreparaFichaEnMovimiento(1);
  Moviles.Ima_Mover->hide();
  DibujaCarro(m.NumJugada);
  // The opening tile lands silently.
  if (m.NumJugada > 1) TocaSonido(k, 0, 1);
}

// The reverse flight: the geometry gives the origin and the hand slot the destination.
void Mesa::AnimaJugadaAMano() {
  const auto [jugada, geometria] = JugadaEnCurso(c.mesa);
  if (!jugada) return;
  const RegJugada& r = *jugada;
  const RegGeometriaJugada& g = *geometria;
  EstadoFlujo& f = c.flujo;
  const std::int16_t casilla = BuscaFichaEnMano(c, r.CaraCubre, r.CaraAbre, r.Jugador);
  HallaPosicionFichaMano(r.Jugador, casilla);
  f.DestinoX = std::int16_t(Disposicion.PosX);
  f.DestinoY = std::int16_t(Disposicion.PosY);
  f.OrigenX = g.X;
  f.OrigenY = g.Y;
  PreparaFichaEnMovimiento(2);
  Moviles.Ima_Mover->hide();
  // Mode 2 redraws only the chain, so the hand is drawn here to show the returned tile once the
  // sprite is gone.
  DibujaManoJugador(r.Jugador);
  TocaSonido(k, 1, 2);
}

void Mesa::AnimaRobo() {
  EstadoMesa& m = c.mesa;
  EstadoFlujo& f = c.flujo;
  const int n = m.NumJugada;
  if (n < 1 || n >= int(m.Jugadas.size())) return;
  const RegJugada& r = m.Jugadas[std::size_t(n)];
  const int jugador = r.Jugador;
  if (jugador < 1 || jugador > 4) return;
  // The clamp keeps the index within the stock's places. DibujaMonton records those positions,
  // even for places it leaves empty, so it must have run before.
  const int lugar = std::clamp<int>(r.MontonPrevio, 0, MaxFichasMonton);
  f.OrigenX = f.PosicionesMonton[std::size_t(lugar)][0];
  f.OrigenY = f.PosicionesMonton[std::size_t(lugar)][1];

  const LimitesManos& l = Disposicion.Limites;
  const bool visibles = c.partida.FichasVisibles[std::size_t(jugador)] == 2;
  switch (jugador) {
    case 1: f.DestinoX = std::int16_t(visibles ? 0 : 23); f.DestinoY = std::int16_t(l.FinManoIzq); break;
    case 2: f.DestinoX = std::int16_t(l.FinManoSup); f.DestinoY = std::int16_t(visibles ? 0 : 23); break;
    case 3: f.DestinoX = std::int16_t(l.XManoDer); f.DestinoY = std::int16_t(l.FinManoDer); break;
    default: f.DestinoX = std::int16_t(l.FinManoInf); f.DestinoY = std::int16_t(l.YManoInf); break;
  }

  const bool dePie = LadoMonton == 1 || LadoMonton == 3;
  // With the recorder on, the blink and its pauses are skipped.
  if (!f.GrabadoraEncendida) {
    // The stock tile blinks twice before it leaves.
    DibujaDorsoFicha(lienzo_, LadoMonton, f.OrigenX, f.OrigenY, dePie);
    // Each turn erases the tile and then draws it again, so the blink ends with the tile in view
    // where the sprite will appear.
    for (int vez = 0; vez < 2; ++vez) {
      CopiaOpaca(lienzo_, f.OrigenX, f.OrigenY, Pic_Marmol, f.OrigenX, f.OrigenY,
                 Disposicion.AnchoRect, Disposicion.AltoRect);
      RefrescaMesa();
      Pausa(k, 140);
      DibujaDorsoFicha(lienzo_, LadoMonton, f.OrigenX, f.OrigenY, dePie);
      RefrescaMesa();
      Pausa(k, 220);
    }
  }
  PreparaDorsoEnMovimiento(1, 0);
  Moviles.Ima_Mover->hide();
  DibujaManoJugador(std::int16_t(jugador));
  TocaSonido(k, 0, 2);
}

}  // namespace tarvelo
