// The option popup by real mouse events: the options each place offers, the popup's
// size, rows, highlight, marks and place, how it closes, its help topic, and what each
// choice does, saving a copy of the game included (and its failures).
#include "arreglo_fixture.h"
#include "mesa_fixture.h"

#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/campos.h"
#include "table_window/grabadora_panel.h"
#include "table_window/paneles.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/superficie.h"

#include <filesystem>
#include <fstream>

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

using Opciones = MesaArreglo;

TEST_F(Opciones, EachPlaceOffersItsOptions) {
  ManoEnEspera();
  struct Caso {
    const char* nombre;
    std::function<void()> prepara;
    QPoint punto;
    std::vector<int> ofrecidas;
  };
  const Caso casos[] = {
      {"middle", [] {}, CentroMesa(), {1, 2}},
      {"face-up hand", [] {}, PuntoFicha(2, 3), {4, 5, 6, 7, 8}},
      {"own hand", [] {}, PuntoFicha(4, 1), {4, 5, 6, 7, 8}},
      {"face-down hand", [] {}, PuntoFicha(1, 3), {}},
      {"play 4 of 4 players", [this] { c.mesa.NumJugada = 4; }, PuntoFicha(2, 3), {4, 5, 6}},
      {"play 3 of 4 players", [this] { c.mesa.NumJugada = 3; }, PuntoFicha(2, 3), {4, 5, 6, 7, 8}},
      {"network game", [this] { c.flujo.JuegoEnRed = true; }, PuntoFicha(2, 3), {4, 5, 6}},
      {"no hand on the table", [this] { c.mesa.ManoEnJuego = false; }, PuntoFicha(2, 3), {}},
      {"no game: middle", [this] { c.partida.PartidaEnJuego = false; c.flujo.EsperandoContinuar = false; },
       CentroMesa(), {}},
      {"no game: hand", [this] { c.partida.PartidaEnJuego = false; c.flujo.EsperandoContinuar = false; },
       PuntoFicha(4, 1), {4, 5, 6, 7, 8}},
      {"seat switched off", [this] { c.partida.EstadoJugador[2] = 2; }, PuntoFicha(2, 3), {1, 2}},
  };
  for (const Caso& caso : casos) {
    ManoEnEspera();
    c.flujo.JuegoEnRed = false;
    c.partida.EstadoJugador = {0, 1, 1, 1, 1};
    caso.prepara();
    ClicDerecho(caso.punto);
    EXPECT_EQ(Ofrecidas(), caso.ofrecidas) << caso.nombre;
    EXPECT_EQ(Popup()->isVisible(), !caso.ofrecidas.empty()) << caso.nombre;
    if (!caso.ofrecidas.empty()) {
      EXPECT_EQ(Popup()->height(), 18 * int(caso.ofrecidas.size()) + 4) << caso.nombre;
      EXPECT_EQ(Popup()->width(), caso.ofrecidas[0] == 1 ? 150 : 168) << caso.nombre;
      EXPECT_EQ(TemaAyuda(Popup()), caso.ofrecidas[0] == 1 ? 2600 : 2700) << caso.nombre;
    }
    // A mouse-down on the table closes it.
    QTest::mousePress(mesa.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Popup()->isVisible()) << caso.nombre;
  }
}

TEST_F(Opciones, NoPopupWhileTheGameRunsWithoutWaitingForThePerson) {
  ManoEnEspera();
  c.flujo.EsperandoContinuar = false;
  ClicDerecho(CentroMesa());
  EXPECT_FALSE(Popup()->isVisible());
  // A left click opens nothing.
  c.flujo.EsperandoContinuar = true;
  Mueve(CentroMesa());
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, CentroMesa());
  EXPECT_FALSE(Popup()->isVisible());
}

TEST_F(Opciones, PlacedAtTheClickAndKeptInsideTheTable) {
  ManoEnEspera();
  const DisposicionMesa& d = mesa->Disposicion;
  ClicDerecho(CentroMesa());
  EXPECT_EQ(Popup()->pos(), CentroMesa());
  // Near the bottom-right corner it ends at the table's edges.
  const QPoint esquina(d.AnchoMesa - 20, d.AltoPantalla - 25);
  ClicDerecho(esquina);  // the press closes it, the click opens it again there
  ASSERT_TRUE(Popup()->isVisible());
  EXPECT_EQ(Popup()->geometry().right(), d.AnchoMesa - 1);
  EXPECT_EQ(Popup()->geometry().bottom(), d.AltoPantalla - 1);
}

TEST_F(Opciones, RowsHighlightAndModeMark) {
  ManoEnEspera();
  ClicDerecho(PuntoFicha(2, 3));
  Superficie& s = *Menu().Pic_SelOpciones;
  auto Azul = [&](int fila) { return s.Imagen().pixel(3, 18 * (fila - 1) + 4) == qRgb(0, 0, 255); };
  const QImage sinMarca = s.Imagen().copy();
  // Row r covers y 18 r - 16 .. 18 r + 1.
  const struct {
    int y, fila;
  } puntos[] = {{0, 0}, {1, 0}, {2, 1}, {19, 1}, {20, 2}, {37, 2}, {38, 3}, {91, 5}, {93, 6}};
  for (const auto& p : puntos) {
    QTest::mouseMove(Popup(), QPoint(40, p.y));
    QTest::mouseMove(Popup(), QPoint(40, p.y));
    EXPECT_EQ(Menu().OpcionResaltada, p.fila) << p.y;
    for (int fila = 1; fila <= 5; ++fila) EXPECT_EQ(Azul(fila), fila == p.fila) << p.y << " row " << fila;
  }
  EXPECT_EQ(Cursor(), 0);
  QTest::mouseMove(Popup(), QPoint(40, 30));
  EXPECT_TRUE(mesa->grab().save(CarpetaSalida() + QStringLiteral("/popup_opciones.png")));
  // The table's own move clears the highlight; the popup stays.
  Mueve(CentroMesa());
  EXPECT_EQ(Menu().OpcionResaltada, 0);
  EXPECT_TRUE(Popup()->isVisible());
  // "X" marks the mode that is on, in front of its text only.
  Elige(3);  // "Girar fichas"
  ASSERT_TRUE(c.flujo.GirarFichas);
  ClicDerecho(PuntoFicha(2, 3));
  const QImage conMarca = s.Imagen().copy();
  auto Diferente = [&](int fila) {
    for (int y = 18 * (fila - 1) + 4; y < 18 * fila + 4; ++y)
      for (int x = 4; x < 13; ++x)
        if (conMarca.pixel(x, y) != sinMarca.pixel(x, y)) return true;
    return false;
  };
  for (int fila = 1; fila <= 5; ++fila) EXPECT_EQ(Diferente(fila), fila == 3) << fila;
}

TEST_F(Opciones, RowZeroKeepsItOpenARowPastTheLastClosesIt) {
  ManoEnEspera();
  ClicDerecho(CentroMesa());
  QTest::mouseMove(Popup(), QPoint(40, 1));
  QTest::mouseMove(Popup(), QPoint(40, 1));
  QTest::mouseClick(Popup(), Qt::LeftButton, {}, QPoint(40, 1));
  EXPECT_TRUE(Popup()->isVisible());
  EXPECT_TRUE(kit->Mensajes.empty());
  // Two rows: 40 pixels high, its last two pixels belong to a third row.
  QTest::mouseMove(Popup(), QPoint(40, 39));
  QTest::mouseMove(Popup(), QPoint(40, 39));
  EXPECT_EQ(Menu().OpcionResaltada, 3);
  QTest::mouseClick(Popup(), Qt::LeftButton, {}, QPoint(40, 39));
  EXPECT_FALSE(Popup()->isVisible());
  EXPECT_TRUE(kit->Mensajes.empty());
  EXPECT_FALSE(fs::exists(RutaArchivoPartida(c, c.partida.CodigoPartida)));
}

TEST_F(Opciones, ClosedByThePanelContinueAndTheRecorder) {
  ManoEnEspera();
  mesa->DibujaBotonContinuar(1);
  const std::function<void()> cierres[] = {
      [this] { PulsaBoton(5); },
      [this] {
        QWidget* b = mesa->Pic_BotContinuar;
        QTest::mouseMove(b, Centro(b));
        QTest::mousePress(b, Qt::LeftButton, {}, Centro(b));
      },
      [this] {
        // The power button, which does nothing before the second play.
        QWidget* g = mesa->Paneles.Pic_Grabadora;
        g->show();
        g->raise();
        const QPoint p(IzqBotonGrabadora[0] + 10, g->height() - 19);
        QTest::mouseMove(g, p + QPoint(1, 0));
        QTest::mouseMove(g, p);
        QTest::mousePress(g, Qt::LeftButton, {}, p);
        QTest::mouseRelease(g, Qt::LeftButton, {}, p);
        EXPECT_FALSE(c.flujo.GrabadoraEncendida);
      },
  };
  int n = 0;
  for (const auto& cierra : cierres) {
    c.flujo.EsperandoContinuar = true;
    ClicDerecho(CentroMesa());
    ASSERT_TRUE(Popup()->isVisible()) << n;
    cierra();
    EXPECT_FALSE(Popup()->isVisible()) << n++;
  }
}

TEST_F(Opciones, APressOnTheTableOnlyClosesThenTheClickActs) {
  ManoEnEspera();
  c.mesa.Extremos = {0, 6, 6};
  c.mesa.NumJugada = 2;
  ClicDerecho(CentroMesa());
  ASSERT_TRUE(Popup()->isVisible());
  // A right click elsewhere: the press closes, the click opens it there.
  const QPoint otro = CentroMesa() + QPoint(-100, -50);
  ClicDerecho(otro);
  EXPECT_TRUE(Popup()->isVisible());
  EXPECT_EQ(Popup()->pos(), otro);
  // A left click on a playable tile closes it and still plays the tile.
  Mueve(PuntoFicha(4, 1));
  ASSERT_EQ(Cursor(), 22);
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 1));
  EXPECT_FALSE(Popup()->isVisible());
  EXPECT_TRUE(c.flujo.JugadaPedida);
}

TEST_F(Opciones, F1OpensThePopupsTopic) {
  struct AyudaAnotada : AyudaKit {
    std::vector<int>& temas;
    explicit AyudaAnotada(std::vector<int>& t) : temas(t) {}
    void AbreTema(int tema) override { temas.push_back(tema); }
  };
  std::vector<int> temas;
  k.Ayuda = std::make_unique<AyudaAnotada>(temas);
  mesa->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(mesa.get()));
  ManoEnEspera();
  for (const auto& [punto, tema] : {std::pair{CentroMesa(), 2600}, std::pair{PuntoFicha(2, 3), 2700}}) {
    ClicDerecho(punto);
    ASSERT_TRUE(Popup()->isVisible());
    QTest::keyClick(mesa->focusWidget(), Qt::Key_F1);
    ASSERT_FALSE(temas.empty());
    EXPECT_EQ(temas.back(), tema);
  }
  // Closed, it gives the focus back to the table.
  QTest::mousePress(mesa.get(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(mesa->focusWidget() == nullptr || mesa->focusWidget() == mesa.get());
}

TEST_F(Opciones, ModesSwitchOnOffAndReplaceEachOther) {
  ManoEnEspera();
  auto Modos = [this] {
    const EstadoFlujo& f = c.flujo;
    return std::array<bool, 4>{f.OrdenarManual, f.GirarFichas, f.IntercambiarUna, f.IntercambiarTodas};
  };
  EligeSobreMano(2, 4);
  EXPECT_EQ(Modos(), (std::array<bool, 4>{true, false, false, false}));
  EligeSobreMano(2, 6);
  EXPECT_EQ(Modos(), (std::array<bool, 4>{false, true, false, false}));
  EligeSobreMano(4, 7);
  EXPECT_EQ(Modos(), (std::array<bool, 4>{false, false, true, false}));
  EligeSobreMano(4, 8);
  EXPECT_EQ(Modos(), (std::array<bool, 4>{false, false, false, true}));
  EligeSobreMano(2, 8);
  EXPECT_EQ(Modos(), (std::array<bool, 4>{false, false, false, false}));
  EligeSobreMano(2, 4);
  EligeSobreMano(2, 5);  // the sort switches every mode off
  EXPECT_EQ(Modos(), (std::array<bool, 4>{false, false, false, false}));
  EXPECT_TRUE(kit->Mensajes.empty());
}

TEST_F(Opciones, ChoosingHidesTheLiftedTile) {
  ManoEnEspera(2);
  c.mesa.Extremos = {0, 6, 6};
  c.ajustes.ZoomFichas = true;
  c.partida.FichasVisibles[4] = 2;
  c.partida.ControlJugador[2] = 1;
  c.mesa.JugadorTurno = 2;
  Mueve(PuntoFicha(2, 1));
  QLabel* vista = mesa->Raton->Pic_MoverVista;
  ASSERT_TRUE(vista->isVisible());
  // A right click on the lifted picture is a right click on the table there.
  QTest::mouseClick(vista, Qt::RightButton, {}, QPoint(20, 20));
  ASSERT_TRUE(Popup()->isVisible());
  EXPECT_EQ(Menu().ManoMenuOpciones, 2);
  Elige(3);
  EXPECT_TRUE(c.flujo.GirarFichas);
  EXPECT_EQ(mesa->Raton->FichaAmpliada, 0);
  EXPECT_FALSE(vista->isVisible());
}

TEST_F(Opciones, SortTheRememberedHand) {
  ManoEnEspera();
  // Seat 2 holds 3-1 3-2 3-3 4-0 4-1 4-2 4-3: four fours, four threes (on pip B), two
  // twos, whose joining tile 3-2 then closes the threes.
  EligeSobreMano(2, 5);
  EXPECT_EQ(Mano(2), (std::vector<std::string>{"4-0", "4-1", "4-2", "4-3", "1-3", "3-3", "2-3"}));
  // The hand was drawn and sound 2 played.
  EXPECT_EQ(sonidos.back(), 2);
}

TEST_F(Opciones, RecorderOnRefusesTheCopyTheSortAndTheExchanges) {
  ManoEnEspera(2);
  c.flujo.GrabadoraEncendida = true;
  const auto antes = Mano(2);
  const struct {
    int opcion;
    bool refusada;
  } casos[] = {{5, true}, {7, true}, {8, true}, {4, false}, {6, false}};
  for (const auto& caso : casos) {
    kit->Mensajes.clear();
    kit->Textos.clear();
    kit->Formas.clear();
    EligeSobreMano(2, caso.opcion);
    if (caso.refusada) {
      ASSERT_EQ(kit->Mensajes, std::vector<std::string>{"Grabadora encendida"}) << caso.opcion;
      EXPECT_EQ(kit->Textos[0],
                "Tiene que apagar la Grabadora de jugadas antes de poder intercambiar fichas entre jugadores.");
      EXPECT_EQ(kit->Formas[0], (std::array<int, 3>{3, 1, 0}));
      EXPECT_FALSE(c.flujo.IntercambiarUna || c.flujo.IntercambiarTodas);
    } else {
      EXPECT_TRUE(kit->Mensajes.empty()) << caso.opcion;
    }
  }
  EXPECT_TRUE(c.flujo.GirarFichas);
  EXPECT_EQ(Mano(2), antes);
  // The copy.
  kit->Mensajes.clear();
  kit->Textos.clear();
  kit->Formas.clear();
  ClicDerecho(CentroMesa());
  Elige(1);
  ASSERT_EQ(kit->Mensajes, std::vector<std::string>{"Grabadora encendida"});
  EXPECT_EQ(kit->Textos[0], "Tiene que apagar la Grabadora de jugadas antes de poder guardar una partida.");
  EXPECT_EQ(kit->Formas[0], (std::array<int, 3>{2, 1, 0}));
  EXPECT_FALSE(fs::exists(RutaArchivoPartida(c, c.partida.CodigoPartida)));
}

TEST_F(Opciones, PrintingOpensItsWindow) {
  ManoEnEspera();
  int abierta = 0;
  mesa->Botonera->Impresor = [&] { ++abierta; };
  ClicDerecho(CentroMesa());
  Elige(2);
  EXPECT_EQ(abierta, 1);
  EXPECT_TRUE(kit->Mensajes.empty());
}

// Saving a copy: the question, then the game in its own file and the copy under the
// new code, whose general record names it; the table keeps its code.
class CopiaPartida : public MesaArreglo {
 protected:
  void SetUp() override {
    MesaArreglo::SetUp();
    c.reloj = std::make_unique<RelojFijo>(FechaHora{2000, 1, 1, 0, 0});
    ManoEnEspera();
    c.partida.TituloPartida = "Con copia";
    // An earlier hand already in the game's file, which the copy must carry.
    c.partida.NumMano = 2;
    ASSERT_TRUE(GrabaPartida(c, viejo));
  }
  void Guarda(bool acepta) {
    kit->Respuestas = {acepta};
    ClicDerecho(CentroMesa());
    Elige(1);
  }
  std::string Archivo(const std::string& codigo) {
    std::ifstream f(RutaArchivoPartida(c, codigo), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::vector<std::string> DatosPartida() {
    return {c.partida.CodigoPartida, c.partida.TituloPartida, std::to_string(c.partida.NumMano),
            Mano(4)[0], std::to_string(c.mesa.NumJugada)};
  }
  std::vector<std::string> Ddt() {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(c.ajustes.RutaDatos)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }
  const std::string viejo = "200001010000";
  const std::string nuevo = "200001010001";  // the clock stands at the old code's minute
};

TEST_F(CopiaPartida, TheQuestionThenTheCopyUnderItsOwnCode) {
  c.mesa.Manos[4][1] = {6, 5, FichaEnMano};  // changed since the last save
  c.mesa.Manos[4][6] = {6, 0, FichaEnMano};
  const auto antes = DatosPartida();
  Guarda(true);
  ASSERT_EQ(kit->Mensajes, std::vector<std::string>{"Guardar la partida actual"});
  EXPECT_EQ(kit->Textos[0],
            "Se va a guardar la partida en  juego  con  el código de fecha y hora:\r\n\r\n             " +
                FechaDeCodigoPartida(nuevo) +
                "\r\n\r\nPulse el botón Aceptar para guardar todos los datos de la partida.  Pulse el botón "
                "Cancelar para continuar esta partida sin guardar nada.");
  EXPECT_EQ(kit->Formas[0], (std::array<int, 3>{8, 2, 2181}));
  EXPECT_EQ(DatosPartida(), antes);
  // The game's file and the copy: the same records, but the code in the general record.
  const std::string original = Archivo(viejo), copia = Archivo(nuevo);
  ASSERT_EQ(copia.size(), original.size());
  EXPECT_EQ(copia.size(), 3u * LongitudRegistro);
  EXPECT_EQ(copia.substr(0, 12), nuevo);
  EXPECT_EQ(original.substr(0, 12), viejo);
  EXPECT_EQ(copia.substr(12), original.substr(12));
  // The table's game was saved first: its hand record holds the change.
  Contexto otro;
  otro.ajustes.RutaDatos = c.ajustes.RutaDatos;
  CargaPartida(otro, nuevo);
  EXPECT_EQ(otro.partida.CodigoPartida, nuevo);
  EXPECT_EQ(otro.partida.TituloPartida.rfind("Con copia", 0), 0u);
  EXPECT_EQ(otro.mesa.Manos[4][1], (CasillaMano{6, 5, FichaEnMano}));
  EXPECT_EQ(Ddt(), (std::vector<std::string>{viejo + ".ddt", nuevo + ".ddt"}));
}

TEST_F(CopiaPartida, CancelSavesNothing) {
  const std::string antes = Archivo(viejo);
  Guarda(false);
  EXPECT_EQ(kit->Mensajes, std::vector<std::string>{"Guardar la partida actual"});
  EXPECT_EQ(Archivo(viejo), antes);
  EXPECT_EQ(Ddt(), std::vector<std::string>{viejo + ".ddt"});
}

TEST_F(CopiaPartida, AFailedStepStopsWithOneMessageAndLeavesNoCopy) {
  // Each step made to fail by a folder where its file must go.
  const struct {
    const char* nombre;
    std::string obstaculo;
  } casos[] = {
      {"the game's own save", viejo + ".ddt.tmp"},
      {"the file copy", nuevo + ".ddt.copia"},
      {"the copy's general record", nuevo + ".ddt.tmp"},
  };
  for (const auto& caso : casos) {
    const fs::path obstaculo = fs::path(c.ajustes.RutaDatos) / caso.obstaculo;
    fs::create_directories(obstaculo / "dentro");
    kit->Mensajes.clear();
    c.ajustes.UltimoCodigoEntregado.clear();
    const auto antes = DatosPartida();
    Guarda(true);
    ASSERT_EQ(kit->Mensajes.size(), 2u) << caso.nombre;
    EXPECT_EQ(kit->Mensajes[1], "Error FC en la grabación de la partida") << caso.nombre;
    EXPECT_FALSE(fs::exists(RutaArchivoPartida(c, nuevo))) << caso.nombre;
    EXPECT_EQ(DatosPartida(), antes) << caso.nombre;
    fs::remove_all(obstaculo);
  }
  EXPECT_EQ(Ddt(), std::vector<std::string>{viejo + ".ddt"});
}

}  // namespace
}  // namespace tarvelo::prueba
