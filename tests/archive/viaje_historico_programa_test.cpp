// The running program, driven as a person would, through trips to the history that must
// leave the table's game as it was: a manual deal and a picking deal under way, and the
// recorder five plays back in a hand of the example game of 22 Dic 2011 11:23. Skipped
// where there is no Xvfb or the program has not been built.
#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// After gtest: Xlib's macros would break its headers.
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

// Where the history window stands on the screen, and its exit button.
const QPoint kVentana((ProgramaEnX::Ancho - 614) / 2, (ProgramaEnX::Alto - 570) / 2);
const QPoint kDatos = kVentana + QPoint(8, 8);
const QPoint kSalir = kVentana + QPoint(552 + 24, 512 + 24);

// Button 6, then the history left at once through its exit button.
void ViajeAlHistorico(ProgramaEnX& p) {
  PersonaX& persona = *p.persona;
  persona.Clic(p.Boton(6));
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "no history window";
  persona.Clic(kSalir);
  ASSERT_TRUE(persona.EsperaVentanas(1)) << "the history window did not close";
}

// The exit button, every question answered, until the program ends; the button is not
// offered between hands, so it is pressed again while no question comes.
bool Sal(ProgramaEnX& p) {
  PersonaX& persona = *p.persona;
  for (int i = 0; i < 10; ++i) {
    persona.Clic(p.Boton(9));
    if (!persona.EsperaVentanas(2, 5000)) continue;
    persona.CierraMensajes(p.centro);
    if (p.programa.waitForFinished(Plazo(kLimiteX))) return true;
  }
  return false;
}

// The game files the program wrote: those of its data folder that are not the
// installation's example games nor the reserved ones.
std::vector<std::string> CodigosNuevos(const fs::path& datos) {
  std::set<std::string> ejemplos;
  for (const auto& e : fs::directory_iterator(fs::path(__FILE__).parent_path() / "../../resources/startup/Datos"))
    ejemplos.insert(e.path().filename().string());
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(datos)) {
    const std::string nombre = e.path().filename().string();
    if (e.path().extension() == ".ddt" && !ejemplos.count(nombre) && nombre != "000000000000.ddt" &&
        nombre != "888888888888.ddt")
      r.push_back(e.path().stem().string());
  }
  return r;
}

// A data folder whose table, with no game in progress, deals by `sistema`, in the
// direction "Directo".
void PreparaReparto(ProgramaEnX& p, int sistema) {
  p.Prepara = [sistema](const fs::path& datos) {
    Contexto c;
    c.ajustes.RutaDatos = datos.string() + "/";
    EstableceValoresPartidaNueva(c, false);
    c.partida.CodigoPartida = std::string(CodigoSinPartida);
    c.partida.SistemaReparto = std::int16_t(sistema);
    c.partida.SentidoJuego = 1;
    c.partida.PasoSentido = 1;
    ASSERT_TRUE(GrabaPartida(c, std::string(CodigoSinPartida), true));
  };
}

// The deal's layout: seven slots a seat, the bottom hand not spread in the manual deal.
void DisposicionDelReparto(ProgramaEnX& p, bool manual) {
  p.datos.PartidaEnJuego = true;
  p.datos.RepartoManual = manual;
  p.datos.FichasRecibidas = {0, 7, 7, 7, 7};
  p.datos.FichasVisibles = {0, 1, 1, 1, 2};
  CalculaDisposicionManos(p.disp, p.datos);
}

// Where the manual deal's pool stands, its 6-6, and the bottom hand's first slot.
struct LugaresManual {
  QRect pozo;
  QPoint seisDoble, casilla;
};
LugaresManual LugaresDelRepartoManual(ProgramaEnX& p) {
  DisposicionDelReparto(p, true);
  LugaresManual l;
  l.pozo = QRect(p.disp.OrigenTableroX, p.disp.OrigenTableroY, 39 * 7, 57 * 7);
  l.seisDoble = QPoint(p.disp.OrigenTableroX + 39 * 6 + 12, p.disp.OrigenTableroY + 57 * 6 + 24);
  HallaPosicionFichaMano(p.disp, p.datos, 4, 1);
  l.casilla = QPoint(p.disp.PosX + 12, p.disp.PosY + 20);
  return l;
}

// Button 1 starts the manual deal and the 6-6 is dragged into the bottom hand: the
// screen with the pool full, then with the 6-6 dealt.
void ComienzaRepartoManual(ProgramaEnX& p, const LugaresManual& l, QImage& pozoLleno, QImage& conSeisDoble) {
  const QImage inicio = p.persona->Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto);
  p.persona->Clic(p.Boton(1));
  ASSERT_TRUE(p.EsperaCambio(inicio)) << "button 1 started no deal";
  pozoLleno = p.FotoQuieta();
  p.persona->Arrastra(l.seisDoble, l.casilla);
  conSeisDoble = p.FotoQuieta();
  ASSERT_NE(conSeisDoble.copy(l.pozo), pozoLleno.copy(l.pozo)) << "the 6-6 did not leave the pool";
}

// The face-down tiles on the picking deal's grid, row by row: a full cell is black in
// its middle (and so is an empty one while a picked tile flies over it).
std::vector<QPoint> CeldasLlenas(ProgramaEnX& p, QImage foto = {}) {
  if (foto.isNull()) foto = p.persona->Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto);
  const int ox = p.disp.OrigenBarajadoX, oy = p.disp.OrigenBarajadoY;
  std::vector<QPoint> r;
  for (int fila = 0; fila < 7; ++fila)
    for (int columna = 0; columna < 7; ++columna) {
      const QPoint centro(ox + 57 * columna + 24, oy + 57 * fila + 24);
      if (foto.pixel(centro) == qRgb(0, 0, 0)) r.push_back(centro);
    }
  return r;
}

// One pick of the person's: a click on a full cell, and the tile gone from the grid.
void EligeUna(ProgramaEnX& p) {
  const std::vector<QPoint> antes = CeldasLlenas(p, p.FotoQuieta());
  ASSERT_FALSE(antes.empty());
  p.persona->Clic(antes.front());
  ASSERT_TRUE(Sondea([&] { return CeldasLlenas(p).size() == antes.size() - 1; })) << "no tile picked";
}

// The game the program saved at its exit: the first hand on the table, the one dealt
// (seven tiles a seat, the 28 different), without a result.
void CompruebaManoGuardada(const fs::path& datos, Contexto& c) {
  const std::vector<std::string> codigos = CodigosNuevos(datos);
  ASSERT_EQ(codigos.size(), 1u);
  c.ajustes.RutaDatos = datos.string() + "/";
  CargaPartida(c, codigos[0]);
  EXPECT_TRUE(c.partida.PartidaEnJuego);
  EXPECT_EQ(c.partida.NumMano, 1);
  EXPECT_TRUE(c.mesa.ManoEnJuego);
  // A computer seat that leads has laid its tile already.
  std::set<int> fichas;
  for (int s = 1; s <= 4; ++s) {
    EXPECT_EQ(c.mesa.FichasRecibidas[std::size_t(s)], 7) << s;
    int enMano = 0;
    for (int i = 1; i <= 7; ++i) {
      const CasillaMano& f = c.mesa.Manos[std::size_t(s)][std::size_t(i)];
      enMano += f.Estado == FichaEnMano;
      if (f.Estado != CasillaVacia) fichas.insert(NumeroDeFicha(f.PintaA, f.PintaB));
    }
    EXPECT_EQ(c.mesa.FichasEnMano[std::size_t(s)], enMano) << s;
  }
  EXPECT_EQ(fichas.size(), 28u);
  EXPECT_EQ(c.partida.ResultadosMano[1], RegResultadoMano{});
}

// The manual deal, the 6-6 dragged into the bottom hand, then the history: the deal is
// still under way as it was (its pool and its button), the button deals the rest, and
// the hand saved at the exit is the one dealt.
TEST(ViajeHistoricoPrograma, AManualDealGoesOnAfterTheHistory) {
  ProgramaEnX p;
  PreparaReparto(p, 1);
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  const LugaresManual lugares = LugaresDelRepartoManual(p);
  const auto& [pozo, seisDoble, casilla] = lugares;
  const Rectangulo& b74 = p.disp.Pulsador74;
  const QRect boton74(b74.Izq, b74.Sup, b74.Ancho, b74.Alto);

  QImage pozoLleno, antes;
  ComienzaRepartoManual(p, lugares, pozoLleno, antes);
  if (HasFatalFailure()) return;
  p.Guarda(antes, QStringLiteral("programa_reparto_manual_antes_historico.png"));

  ViajeAlHistorico(p);
  if (HasFatalFailure()) return;
  const QImage tras = p.FotoQuieta();
  p.Guarda(tras, QStringLiteral("programa_reparto_manual_tras_historico.png"));
  EXPECT_EQ(persona.Ventanas(), 1);
  EXPECT_TRUE(tras.copy(pozo) == antes.copy(pozo)) << "the pool changed";
  EXPECT_TRUE(tras.copy(boton74) == antes.copy(boton74)) << "the pool's button changed";

  // The rest at random, then the opening announced (the person holds the 6-6): the
  // deal's tiles fly one by one, which takes a while.
  persona.Clic(QPoint(boton74.center()));
  ASSERT_TRUE(persona.EsperaVentanas(2, 6 * kLimiteX)) << "no opening announced";
  p.Guarda(p.FotoQuieta(), QStringLiteral("programa_reparto_manual_salida.png"));
  persona.CierraMensajes(p.centro);
  ASSERT_TRUE(Sal(p)) << "the program did not end";

  // The hand kept, the 6-6 the person's.
  Contexto c;
  CompruebaManoGuardada(p.Datos, c);
  EXPECT_EQ(c.mesa.Manos[4][1], (CasillaMano{6, 6, FichaEnMano}));
}

// The picking deal: seat 3 picks first by itself, the person picks two tiles, then the
// history: the grid and the hands are as they were, the person picks his other five,
// seats 1 and 2 theirs, and the hand saved at the exit is the one dealt.
TEST(ViajeHistoricoPrograma, APickingDealGoesOnAfterTheHistory) {
  ProgramaEnX p;
  PreparaReparto(p, 3);
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  DisposicionDelReparto(p, false);
  const QRect rejilla(p.disp.OrigenBarajadoX, p.disp.OrigenBarajadoY, 57 * 6 + 49, 57 * 6 + 49);
  auto llenas = [&](QImage foto = {}) { return CeldasLlenas(p, foto); };
  auto elige = [&] { EligeUna(p); };

  persona.Clic(p.Boton(1));
  ASSERT_TRUE(Sondea([&] { return llenas().size() == 21; }, 3 * kLimiteX)) << "seat 3 did not pick first";
  for (int i = 0; i < 2; ++i) {
    elige();
    if (HasFatalFailure()) return;
  }
  const QImage antes = p.FotoQuieta();
  p.Guarda(antes, QStringLiteral("programa_reparto_eligiendo_antes_historico.png"));

  ViajeAlHistorico(p);
  if (HasFatalFailure()) return;
  const QImage tras = p.FotoQuieta();
  p.Guarda(tras, QStringLiteral("programa_reparto_eligiendo_tras_historico.png"));
  EXPECT_EQ(persona.Ventanas(), 1);
  EXPECT_TRUE(tras.copy(rejilla) == antes.copy(rejilla)) << "the grid changed";
  ASSERT_EQ(llenas(tras).size(), 19u);

  for (int i = 0; i < 5; ++i) {
    elige();
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(persona.EsperaVentanas(2, 6 * kLimiteX)) << "no opening announced";
  p.Guarda(p.FotoQuieta(), QStringLiteral("programa_reparto_eligiendo_salida.png"));
  persona.CierraMensajes(p.centro);
  ASSERT_TRUE(Sal(p)) << "the program did not end";

  Contexto c;
  CompruebaManoGuardada(p.Datos, c);
}

// The program ended by the window's close, as a window manager or a system shutdown asks
// it; true when it ended.
bool CierraPorSistema(ProgramaEnX& p) {
  if (!p.persona->CierraPorSistema()) return false;
  return p.programa.waitForFinished(Plazo(3 * kLimiteX));
}

// Started again on its data folder as the last run left it.
#define TARVELO_REARRANCA_EN_X(p)          \
  do {                                     \
    std::string motivo_;                   \
    if (!(p).Rearranca(motivo_)) {         \
      FAIL() << motivo_;                   \
    }                                      \
  } while (false)

// The one game the program wrote, as its file holds it.
void CargaPartidaNueva(const fs::path& datos, Contexto& c) {
  const std::vector<std::string> codigos = CodigosNuevos(datos);
  ASSERT_EQ(codigos.size(), 1u);
  c.ajustes.RutaDatos = datos.string() + "/";
  CargaPartida(c, codigos[0]);
}

// Where a game's line stands in the history's list (newest file first), for a click on
// one of its icons.
int LineaEnHistorico(const fs::path& datos, const std::string& codigo) {
  std::vector<std::string> nombres;
  for (const auto& e : fs::directory_iterator(datos)) {
    const std::string nombre = e.path().stem().string();
    if (e.path().extension() == ".ddt" && nombre != CodigoSinPartida && nombre != CodigoRecuperacion)
      nombres.push_back(nombre);
  }
  std::sort(nombres.rbegin(), nombres.rend());
  const auto i = std::find(nombres.begin(), nombres.end(), codigo);
  EXPECT_NE(i, nombres.end()) << codigo;
  return 36 + 32 * int(i - nombres.begin()) + 14;
}

// The history opened and the game `codigo` continued through its icon.
void ContinuaDesdeHistorico(ProgramaEnX& p, const std::string& codigo) {
  p.persona->Clic(p.Boton(6));
  ASSERT_TRUE(p.persona->EsperaVentanas(2)) << "no history window";
  p.FotoQuieta();
  p.persona->Clic(kDatos + QPoint(383, LineaEnHistorico(p.Datos, codigo)));
}

// The manual deal's pool on the table as `lleno` shows it, within a generous limit.
bool PozoLlenoEnMesa(ProgramaEnX& p, const QRect& pozo, const QImage& lleno) {
  return Sondea(
      [&] { return p.persona->Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto).copy(pozo) == lleno.copy(pozo); },
      3 * kLimiteX);
}

// The game `codigo` as its file holds it: still at hand 1, nothing scored.
void CompruebaSinPuntos(const fs::path& datos, const std::string& codigo) {
  Contexto c;
  c.ajustes.RutaDatos = datos.string() + "/";
  CargaPartida(c, codigo);
  EXPECT_EQ(c.partida.NumMano, 1);
  EXPECT_EQ(c.partida.ResultadosMano[1], RegResultadoMano{});
  EXPECT_EQ(c.partida.TantosAcumulados, (std::array<std::int16_t, 5>{}));
}

// The manual deal under way, the history opened (which saves the game) and the program
// killed there; started again, the game continued from the history deals hand 1 afresh
// (its pool full, no box) instead of closing and scoring a hand never dealt. Then a trip
// through the history during that deal, and the window closed by the system: the game is
// kept, and the next start deals the hand again.
TEST(ViajeHistoricoPrograma, AManualDealCutShortIsDealtAgain) {
  ProgramaEnX p;
  PreparaReparto(p, 1);
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  const LugaresManual lugares = LugaresDelRepartoManual(p);
  const auto& [pozo, seisDoble, casilla] = lugares;
  auto pozoLlenoEnMesa = [&p, &pozo = lugares.pozo](const QImage& lleno) {
    return PozoLlenoEnMesa(p, pozo, lleno);
  };

  QImage pozoLleno, conSeisDoble;
  ComienzaRepartoManual(p, lugares, pozoLleno, conSeisDoble);
  if (HasFatalFailure()) return;
  persona.Clic(p.Boton(6));
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "no history window";
  p.programa.kill();
  ASSERT_TRUE(p.programa.waitForFinished(Plazo(kLimiteX)));

  TARVELO_REARRANCA_EN_X(p);
  const std::vector<std::string> codigos = CodigosNuevos(p.Datos);
  ASSERT_EQ(codigos.size(), 1u);
  ContinuaDesdeHistorico(p, codigos[0]);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(pozoLlenoEnMesa(pozoLleno)) << "hand 1 was not dealt again";
  const QImage repartiendo = p.FotoQuieta();
  p.Guarda(repartiendo, QStringLiteral("programa_reparto_manual_repetido.png"));
  EXPECT_EQ(persona.Ventanas(), 1) << "a box over the deal";
  CompruebaSinPuntos(p.Datos, codigos[0]);

  persona.Arrastra(seisDoble, casilla);
  ViajeAlHistorico(p);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(CierraPorSistema(p)) << "the window's close did not end the program";
  Contexto c;
  CargaPartidaNueva(p.Datos, c);
  EXPECT_TRUE(c.partida.PartidaEnJuego);
  EXPECT_TRUE(c.mesa.ManoSinRepartir);
  CompruebaSinPuntos(p.Datos, codigos[0]);

  // The start deals it again at once.
  TARVELO_REARRANCA_EN_X(p);
  ASSERT_TRUE(pozoLlenoEnMesa(pozoLleno)) << "the start did not deal hand 1 again";
  p.FotoQuieta();
  EXPECT_EQ(persona.Ventanas(), 1) << "a box over the deal";
  EXPECT_TRUE(CierraPorSistema(p)) << "the program did not end";
}

// The manual deal with the 6-6 in the bottom hand and the 5-5 in the left one, then hand
// 2 of the example game of 22 Dic 2011 11:23 loaded from the history: the first game,
// continued from the history, deals its hand 1 again (its pool full, no box), and no
// hand that was never dealt is closed or scored.
TEST(ViajeHistoricoPrograma, AManualDealLeftForAnotherGameIsDealtAgain) {
  ProgramaEnX p;
  PreparaReparto(p, 1);
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  const LugaresManual lugares = LugaresDelRepartoManual(p);
  const auto& [pozo, seisDoble, casilla] = lugares;
  const QPoint cincoDoble = seisDoble - QPoint(39, 57);
  HallaPosicionFichaMano(p.disp, p.datos, 1, 1);
  const QPoint casillaIzquierda(p.disp.PosX + 12, p.disp.PosY + 20);

  QImage pozoLleno, conUna;
  ComienzaRepartoManual(p, lugares, pozoLleno, conUna);
  if (HasFatalFailure()) return;
  persona.Arrastra(cincoDoble, casillaIzquierda);
  ASSERT_NE(p.FotoQuieta().copy(pozo), conUna.copy(pozo)) << "the 5-5 did not leave the pool";

  // Opening the history saves the deal's game; then the example's hand list and hand 2's
  // load icon.
  persona.Clic(p.Boton(6));
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "no history window";
  const std::vector<std::string> codigos = CodigosNuevos(p.Datos);
  ASSERT_EQ(codigos.size(), 1u);
  const QImage lista = p.FotoQuieta();
  persona.Clic(kDatos + QPoint(530, LineaEnHistorico(p.Datos, "201112221123")));
  ASSERT_TRUE(p.EsperaCambio(lista)) << "no hand list";
  p.FotoQuieta();
  persona.Clic(kDatos + QPoint(570, 95 + 45 + 20));
  ASSERT_TRUE(persona.EsperaVentanas(1)) << "hand 2 was not loaded";
  p.FotoQuieta();

  ContinuaDesdeHistorico(p, codigos[0]);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PozoLlenoEnMesa(p, pozo, pozoLleno)) << "hand 1 was not dealt again";
  p.Guarda(p.FotoQuieta(), QStringLiteral("programa_reparto_manual_tras_otra_partida.png"));
  EXPECT_EQ(persona.Ventanas(), 1) << "a box over the deal";
  CompruebaSinPuntos(p.Datos, codigos[0]);
  EXPECT_TRUE(CierraPorSistema(p)) << "the program did not end";
}

// The picking deal: the window closed by the system while seat 3, a computer, picks is
// acted on at its next pick; started again, the deal begins afresh. Then closed during
// the person's picks: started again, the deal begins afresh once more, and goes on.
TEST(ViajeHistoricoPrograma, APickingDealCutShortIsDealtAgain) {
  ProgramaEnX p;
  PreparaReparto(p, 3);
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  DisposicionDelReparto(p, false);
  auto llenas = [&](QImage foto = {}) { return int(CeldasLlenas(p, foto).size()); };

  // Two of seat 3's picks seen (the shuffle before them flickers between 28 and 27).
  persona.Clic(p.Boton(1));
  int vista = 28;
  ASSERT_TRUE(Sondea(
      [&] {
        vista = llenas();
        return vista >= 1 && vista <= 26;
      },
      3 * kLimiteX))
      << "seat 3 did not pick";
  ASSERT_TRUE(persona.CierraPorSistema());
  // The grid as last seen before the program ended: seat 3 stopped at its next pick
  // (the one it may have begun as the close was sent), far short of its seven. A screen
  // with no grid on it (the table cleared, or gone and the black root showing) says
  // nothing of the picks.
  int menor = vista;
  bool termino = false;
  for (int i = 0; i < 600 && !termino; ++i) {
    const int n = llenas();
    if (n >= 1 && n <= 28) menor = std::min(menor, n);
    termino = p.programa.waitForFinished(100);
  }
  ASSERT_TRUE(termino) << "the window's close did not end the program";
  EXPECT_GE(menor, vista - 1) << "seat 3 went on picking after the close";

  TARVELO_REARRANCA_EN_X(p);
  ASSERT_TRUE(Sondea([&] { return llenas() == 21; }, 3 * kLimiteX)) << "the start did not deal the hand again";
  for (int i = 0; i < 2; ++i) {
    EligeUna(p);
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(llenas(p.FotoQuieta()), 19);
  ASSERT_TRUE(CierraPorSistema(p)) << "the window's close did not end the program";
  {
    Contexto c;
    CargaPartidaNueva(p.Datos, c);
    EXPECT_TRUE(c.partida.PartidaEnJuego);
    EXPECT_TRUE(c.mesa.ManoSinRepartir);
    EXPECT_EQ(c.partida.NumMano, 1);
  }

  TARVELO_REARRANCA_EN_X(p);
  ASSERT_TRUE(Sondea([&] { return llenas() == 21; }, 3 * kLimiteX)) << "the start did not deal the hand again";
  EXPECT_EQ(persona.Ventanas(), 1);
  EXPECT_TRUE(CierraPorSistema(p)) << "the program did not end";
}

// Hand 2 of the example game loaded from the history, the recorder five plays back, the
// history opened and left: the recorder's panel shows what it showed, "Avanzar" takes it
// back to the hand's end, and switched off it closes the hand with its stored result.
TEST(ViajeHistoricoPrograma, TheRecorderKeepsItsPlaysThroughTheHistory) {
  const std::string codigo = "201112221123";
  ProgramaEnX p;
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  Contexto ejemplo;
  ejemplo.ajustes.RutaDatos = p.Datos.string() + "/";
  CargaPartida(ejemplo, codigo, true);
  const RegResultadoMano resultado2 = ejemplo.partida.ResultadosMano[2];
  ASSERT_EQ(resultado2.Tantos, 16);

  // The newest game of the list is the example; its hand list, then hand 2's load icon.
  persona.Clic(p.Boton(6));
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "no history window";
  const QImage lista = p.FotoQuieta();
  persona.Clic(kDatos + QPoint(530, 36 + 14));
  ASSERT_TRUE(p.EsperaCambio(lista)) << "no hand list";
  p.FotoQuieta();
  persona.Clic(kDatos + QPoint(570, 95 + 45 + 20));
  ASSERT_TRUE(persona.EsperaVentanas(1)) << "hand 2 was not loaded";

  // The recorder's panel, five lines long, at the bottom left of the hands.
  p.datos.PartidaEnJuego = true;
  p.datos.FichasRecibidas = {0, 7, 7, 7, 7};
  for (int s = 1; s <= 4; ++s) p.datos.FichasVisibles[std::size_t(s)] = ejemplo.partida.FichasVisibles[std::size_t(s)];
  CalculaDisposicionManos(p.disp, p.datos);
  const int izq = std::min(RedondeaMitad(p.disp.Limites.IniManoInf - 166), p.disp.Limites.XManoIzq);
  const int alto = 11 * 5 + 42;
  const QRect panel(izq, p.disp.AltoPantalla - alto, 166, alto);
  auto disco = [&](int x0) { persona.Clic(QPoint(izq + x0 + 10, p.disp.AltoPantalla - 19), 400); };

  const QImage alFinal = p.FotoQuieta();
  p.Guarda(alFinal, QStringLiteral("programa_grabadora_al_final.png"));
  for (int i = 0; i < 5; ++i) disco(62);
  const QImage atras = p.FotoQuieta();
  p.Guarda(atras, QStringLiteral("programa_grabadora_atras.png"));
  ASSERT_NE(atras.copy(panel), alFinal.copy(panel)) << "the recorder did not step back";

  ViajeAlHistorico(p);
  if (HasFatalFailure()) return;
  const QImage tras = p.FotoQuieta();
  p.Guarda(tras, QStringLiteral("programa_grabadora_tras_historico.png"));
  EXPECT_TRUE(tras.copy(panel) == atras.copy(panel)) << "the recorder's panel changed";
  for (int i = 0; i < 5; ++i) disco(85);
  const QImage adelante = p.FotoQuieta();
  p.Guarda(adelante, QStringLiteral("programa_grabadora_adelante.png"));
  EXPECT_TRUE(adelante.copy(panel) == alFinal.copy(panel)) << "\"Avanzar\" did not reach the hand's end";

  // Recorder off: the hand closes ("Final de este juego"); its result is saved with the
  // working copy once the box is answered.
  disco(8);
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "the hand was not closed";
  p.Guarda(p.FotoQuieta(), QStringLiteral("programa_grabadora_final_juego.png"));
  persona.CierraMensajes(p.centro);
  RegResultadoMano guardado{};
  auto guardada = [&] {
    for (const std::string& copia : CodigosNuevos(p.Datos)) {
      Contexto c;
      c.ajustes.RutaDatos = p.Datos.string() + "/";
      CargaPartida(c, copia, true);
      if (c.partida.ResultadosMano[2].Tantos > 0) {
        guardado = c.partida.ResultadosMano[2];
        return true;
      }
    }
    return false;
  };
  // Continue, once the hand's end waits for it.
  bool hay = false;
  for (int i = 0; i < 5 && !hay; ++i) {
    persona.Clic(p.Continuar());
    hay = Sondea(guardada, 5000);
  }
  EXPECT_TRUE(hay) << "no result saved for hand 2";
  EXPECT_EQ(guardado, resultado2);

  persona.CierraMensajes(p.centro);
  EXPECT_TRUE(Sal(p)) << "the program did not end";
}

}  // namespace
}  // namespace tarvelo::prueba
