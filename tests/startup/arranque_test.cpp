// The start-up routine: an empty data folder, a second start, a hand left half
// played, a game left between hands, the screen check, the relocated folders
// and the splash.
#include "programa/programa.h"

#include "archive/historico.h"

#include "arranque_apoyo.h"
#include "engine/flujo_apoyo.h"
#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/partida_nueva.h"
#include "engine/totales.h"
#include "network_game/juego_red.h"
#include "startup/careta.h"
#include "online_room/sala.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

// Moves one millisecond at every reading, so that a busy pause ends at once.
class RelojRapido : public RelojKit {
 public:
  std::uint32_t Milisegundos() override { return ahora++; }
  void Duerme(int ms) override { ahora += std::uint32_t(ms); }
  std::uint32_t ahora = 1000;
};

class Mudo : public AltavozKit {
 public:
  bool Disponible() override { return false; }
  void Para() override {}
  void Toca(const QByteArray&) override {}
};

struct Inicio : ::testing::Test {
  QTemporaryDir tmp;
  fs::path instalacion, usuario;
  LlaveroMemoria llavero;

  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    instalacion = fs::path(tmp.path().toStdString()) / "programa";
    usuario = fs::path(tmp.path().toStdString()) / "usuario";
    fs::create_directories(instalacion / "Datos");
  }

  // One run of the program's start-up on a fresh context.
  struct Ejecucion {
    Contexto c;
    ContextoKit k;
    std::unique_ptr<Programa> arranque;
    bool resultado = false;
    std::vector<std::string> Titulos() const {
      std::vector<std::string> r;
      for (const auto& m : c.headless->De("MuestraMensaje")) r.push_back(m.argumentos[0]);
      return r;
    }
  };

  void Prepara(Ejecucion& e, QSize pantalla = QSize(1024, 768)) {
    e.k.Reloj = std::make_unique<RelojRapido>();
    e.k.Altavoz = std::make_unique<Mudo>();
    // Nobody answers at this address: the version check fails at once.
    e.c.ajustes.ServidorWeb = "http://127.0.0.1:1";
    e.c.headless->AlElegirJugada = JugadorSencillo;
    e.arranque = std::make_unique<Programa>(
        e.c, e.k, EntornoArranque{instalacion.string(), usuario.string(), pantalla, &llavero});
  }
  void Ejecuta(Ejecucion& e, QSize pantalla = QSize(1024, 768)) {
    Prepara(e, pantalla);
    e.resultado = e.arranque->Main();
  }
  fs::path Datos() const { return instalacion / "Datos"; }
};

const std::string Pista = "TARVELO 3.6";

TEST_F(Inicio, AnEmptyDataFolderThenASilentSecondStart) {
  {
    Ejecucion e;
    Ejecuta(e);
    ASSERT_TRUE(e.resultado);
    EXPECT_EQ(e.Titulos(), (std::vector<std::string>{TituloIncidenciaIni, Pista}));
    const auto m = e.c.headless->De("MuestraMensaje");
    EXPECT_EQ(m[0].argumentos[1],
              "IDC 53: No se encuentra el fichero  de inicialización Tarv36.ini. Se ha creado automáticamente con "
              "los valores establecidos por defecto.");
    EXPECT_EQ(m[1].argumentos, (std::vector<std::string>{
                                   Pista,
                                   "Si desea consultar una descripción general de este  programa  para  conocer  "
                                   "rápidamente su funcionamiento, pulse el botón de Ayuda.",
                                   "3", "1", "1020"}));
    const std::string ini = LeeArchivo(Datos() / "Tarv36.ini");
    ASSERT_EQ(ini.size(), 254u);
    EXPECT_EQ(ini.substr(0, 13), "\"000000000000");
    EXPECT_TRUE(fs::exists(Datos() / "000000000000.ddt"));
    EXPECT_FALSE(e.c.partida.PartidaEnJuego);
    EXPECT_FALSE(e.c.mesa.ManoEnJuego);
    EXPECT_EQ(e.c.partida.EstadoJugador, (std::array<std::int16_t, 5>{0, 1, 1, 1, 1}));
    EXPECT_EQ(e.c.partida.TantosPartida, 30);
    // The program folder could be written: the probe is gone and the room folder made.
    EXPECT_FALSE(fs::exists(instalacion / "DUZU.WRK"));
    EXPECT_TRUE(fs::is_directory(instalacion / "DatosER"));
    EXPECT_FALSE(fs::exists(usuario));
    ASSERT_NE(e.arranque->VentanaMesa(), nullptr);
    EXPECT_TRUE(e.arranque->VentanaMesa()->isVisible());
    EXPECT_FALSE(e.arranque->VentanaCareta()->isVisible());
    EXPECT_EQ(e.k.TituloControl[74], QStringLiteral("Resto de fichas al azar"));
    // Every window the panel and the option popup open is plugged in (the chat's, 10,
    // comes with a network game).
    const BotoneraMesa& botonera = *e.arranque->VentanaMesa()->Botonera;
    for (int b : {2, 3, 4, 5, 6, 7}) EXPECT_TRUE(botonera.Ventanas[std::size_t(b)]) << "button " << b;
    EXPECT_TRUE(botonera.Impresor);
    EXPECT_EQ(e.c.ajustes.EstadoActualizacion, 2);
  }
  Ejecucion otra;
  Ejecuta(otra);
  ASSERT_TRUE(otra.resultado);
  EXPECT_EQ(otra.Titulos(), std::vector<std::string>{Pista});
  EXPECT_EQ(otra.c.partida.CodigoPartida, "000000000000");
  EXPECT_FALSE(otra.c.partida.PartidaEnJuego);
}

TEST_F(Inicio, ButtonSevenOpensTheRoomWindow) {
  Ejecucion e;
  Ejecuta(e);
  ASSERT_TRUE(e.resultado);
  e.c.headless->OlvidaLlamadas();
  // Nothing answers at the product's address: the room's opening closes its
  // window unshown after one box (no Internet connection, or no parameter file)
  // and the press goes on.
  BotoneraMesa& botonera = *e.arranque->VentanaMesa()->Botonera;
  ASSERT_TRUE(botonera.Ventanas[7]);
  botonera.ActualizaBoton(7);
  botonera.PulsaBoton(7);
  const auto titulos = e.Titulos();
  ASSERT_EQ(titulos.size(), 1u);
  EXPECT_TRUE(titulos[0] == "Error de conexión en LEFG" || titulos[0] == "Estado de la conexión") << titulos[0];
  EXPECT_EQ(e.arranque->SalaMesas().Ventana, nullptr);
}

// The program's network game outlives its wiring: once the wiring is gone,
// the hook that takes the table off the room no longer calls into it.
TEST_F(Inicio, TheNetworkGamesRoomHookGoesWithTheWiring) {
  Ejecucion e;
  auto red = std::make_unique<JuegoRed>(e.c, []() -> Mesa* { return nullptr; });
  e.c.red = red.get();
  Ejecuta(e);
  const bool enlazada = e.resultado && bool(red->RetiraMesaDeSala);
  e.arranque.reset();
  EXPECT_TRUE(enlazada);
  EXPECT_FALSE(red->RetiraMesaDeSala);
  e.c.red = e.c.headless.get();
}

// Plays a game at the table until `parada` holds at a wait for Continue, then
// leaves through the exit's save, as the exit button does.
void JuegaYSale(Contexto& c, Llavero& llavero, const std::string& datos, std::function<bool(Contexto&)> parada) {
  ServicioConfiguracion config(c, &llavero);
  c.config = &config;
  Guion g;
  g.antes = [&](Contexto& cc) {
    if (!cc.flujo.EsperandoContinuar || !parada(cc)) return false;
    GuardaConfiguracion(cc, &llavero);
    cc.partida.PartidaEnJuego = false;
    cc.flujo.EsperandoContinuar = false;
    return true;
  };
  c.headless->AlElegirJugada = JugadorSencillo;
  c.headless->CadaEvento = [&g](Contexto& cc) { Responde(cc, g); };
  c.ajustes.RutaDatos = datos;
  ComienzaPartida(c);
  c.config = c.headless.get();
}

TEST_F(Inicio, AHandLeftHalfPlayedIsAnnouncedAndResumesWithTheSamePlayer) {
  std::int16_t turno = 0, jugada = 0;
  {
    Contexto c;
    JuegaYSale(c, llavero, Datos().string() + "/", [&](Contexto& cc) {
      if (!cc.mesa.ManoEnJuego || cc.mesa.JugadorTurno != 4 || cc.mesa.NumJugada < 4) return false;
      turno = cc.mesa.JugadorTurno;
      jugada = cc.mesa.NumJugada;
      return true;
    });
  }
  ASSERT_EQ(turno, 4);
  Ejecucion e;
  std::int16_t turnoReanudado = 0, jugadaReanudada = 0;
  Prepara(e);
  e.c.headless->CadaEvento = [&](Contexto& cc) {
    if (turnoReanudado == 0) {
      turnoReanudado = cc.mesa.JugadorTurno;
      jugadaReanudada = cc.mesa.NumJugada;
    }
    cc.partida.PartidaEnJuego = false;
    cc.flujo.EsperandoContinuar = false;
  };
  e.resultado = e.arranque->Main();
  ASSERT_TRUE(e.resultado);
  EXPECT_EQ(e.Titulos(), (std::vector<std::string>{Pista, "Continuar la partida anterior"}));
  EXPECT_EQ(e.c.headless->De("MuestraMensaje")[1].argumentos,
            (std::vector<std::string>{"Continuar la partida anterior",
                                      "Continua el desarrollo de la partida que no finalizó en la sesión anterior.",
                                      "2", "1", "0"}));
  EXPECT_EQ(turnoReanudado, turno);
  EXPECT_EQ(jugadaReanudada, jugada);
}

// The settings name a game whose file says it is no longer in progress, though its hand
// was saved in play: the start neither announces it nor plays on.
TEST_F(Inicio, AHandInPlayOfAGameNoLongerInProgressIsNotTakenUp) {
  std::string codigo;
  std::int16_t jugada = 0;
  {
    Contexto c;
    JuegaYSale(c, llavero, Datos().string() + "/", [&](Contexto& cc) {
      if (!cc.mesa.ManoEnJuego || cc.mesa.JugadorTurno != 4 || cc.mesa.NumJugada < 4) return false;
      codigo = cc.partida.CodigoPartida;
      jugada = cc.mesa.NumJugada;
      return true;
    });
  }
  ASSERT_NE(jugada, 0);
  {
    Contexto c;
    c.ajustes.RutaDatos = Datos().string() + "/";
    CargaPartida(c, codigo);
    ASSERT_TRUE(c.partida.PartidaEnJuego);
    ASSERT_TRUE(c.mesa.ManoEnJuego);
    c.partida.PartidaEnJuego = false;
    ASSERT_TRUE(GrabaPartida(c, codigo, true));
  }
  Ejecucion e;
  Prepara(e);
  bool espero = false;  // the start waited in a turn or a deal
  e.c.headless->CadaEvento = [&](Contexto& cc) {
    espero = true;
    cc.partida.PartidaEnJuego = false;
    cc.flujo.EsperandoContinuar = false;
  };
  e.resultado = e.arranque->Main();
  ASSERT_TRUE(e.resultado);
  EXPECT_EQ(e.Titulos(), std::vector<std::string>{Pista});
  EXPECT_FALSE(espero);
  Contexto despues;
  despues.ajustes.RutaDatos = Datos().string() + "/";
  CargaPartida(despues, codigo);
  EXPECT_FALSE(despues.partida.PartidaEnJuego);
  EXPECT_EQ(despues.mesa.NumJugada, jugada);
}

// The program left during the deal of hand 2 (the game and the settings saved then):
// the next start announces the game and deals hand 2 again at once, with hand 1's
// result as it was, instead of leaving a game with no hand and no way to go on.
TEST_F(Inicio, AGameLeftDuringADealIsDealtAgainAtTheStart) {
  RegResultadoMano mano1{};
  {
    Contexto c;
    ServicioConfiguracion config(c, &llavero);
    c.config = &config;
    Guion g;
    g.antes = [&](Contexto& cc) {
      if (cc.partida.NumMano != 2 || !cc.flujo.RepartoManual) return false;
      mano1 = cc.partida.ResultadosMano[1];
      GuardaConfiguracion(cc, &llavero);
      cc.partida.PartidaEnJuego = false;
      return true;
    };
    c.headless->AlElegirJugada = JugadorSencillo;
    c.headless->CadaEvento = [&g](Contexto& cc) { Responde(cc, g); };
    c.ajustes.RutaDatos = Datos().string() + "/";
    c.partida.SistemaReparto = 1;
    ComienzaPartida(c);
    c.config = c.headless.get();
  }
  ASSERT_NE(mano1, RegResultadoMano{});
  Ejecucion e;
  Prepara(e);
  bool enReparto = false;
  std::int16_t mano = 0;
  RegResultadoMano resultado1{};
  e.c.headless->CadaEvento = [&](Contexto& cc) {
    if (mano == 0) {
      enReparto = cc.flujo.RepartoManual;
      mano = cc.partida.NumMano;
      resultado1 = cc.partida.ResultadosMano[1];
    }
    cc.partida.PartidaEnJuego = false;
  };
  e.resultado = e.arranque->Main();
  ASSERT_TRUE(e.resultado);
  EXPECT_EQ(e.Titulos(), (std::vector<std::string>{Pista, "Continuar la partida anterior"}));
  EXPECT_TRUE(enReparto);
  EXPECT_EQ(mano, 2);
  EXPECT_EQ(resultado1, mano1);
}

// The moments at the end of hand 1 a person can leave the program at, and how.
struct Momento {
  const char* nombre;
  std::int16_t sistemaReparto = 2;
  std::int16_t turnoSalida = 1;
  // Inside hand 1's first end box ("C i e r r e", or "Final de este juego" after a domino).
  bool enCaja = false;
  // At a wait: whether it is the moment.
  std::function<bool(const Contexto&)> es;
};

const std::vector<Momento>& MomentosFinDeMano() {
  static const std::vector<Momento> momentos{
      {"the end box", 2, 1, true, {}},
      {"Continue awaited", 2, 1, false,
       [](const Contexto& c) {
         return c.flujo.EsperandoContinuar && c.mesa.ManoTerminada && !c.mesa.ManoEnJuego && c.partida.NumMano == 1;
       }},
      {"the picking deal of hand 2", 3, 1, false,
       [](const Contexto& c) { return c.partida.NumMano == 2 && !c.mesa.ManoEnJuego && c.mesa.NumJugada == 0; }},
      {"the manual deal of hand 2", 1, 1, false,
       [](const Contexto& c) { return c.partida.NumMano == 2 && c.flujo.RepartoManual; }},
      {"the leader of hand 2 being chosen", 2, 2, false,
       [](const Contexto& c) { return c.partida.NumMano == 2 && c.flujo.EligiendoSalida; }},
  };
  return momentos;
}

// Plays a game from its first deal (the settings saved there, as an earlier session's
// exit leaves them) until the moment, and leaves it there: closed, through the exit's
// save; or killed, with the data folder as the last save before that moment left it.
// Returns hand 1's result as the table had it then.
RegResultadoMano DejaEnMomento(Llavero& llavero, const fs::path& datos, const Momento& momento, bool cierre) {
  Contexto c;
  ServicioConfiguracion config(c, &llavero);
  c.config = &config;
  const fs::path foto = datos.parent_path() / "Datos al morir";
  fs::remove_all(foto);
  Guion g;
  RegResultadoMano mano1{};
  bool primera = true, dejada = false;
  auto deja = [&](Contexto& cc) {
    mano1 = cc.partida.ResultadosMano[1];
    if (cierre)
      GuardaConfiguracion(cc, &llavero);
    else
      fs::copy(datos, foto, fs::copy_options::recursive);
    dejada = true;
    cc.flujo.SalirPrograma = true;
    cc.partida.PartidaEnJuego = false;
    cc.flujo.EsperandoContinuar = cc.flujo.EligiendoFicha = cc.flujo.EligiendoSalida = false;
    cc.flujo.RepartoManual = false;
  };
  g.antes = [&](Contexto& cc) {
    if (dejada) return true;
    if (primera) {
      primera = false;
      GuardaConfiguracion(cc, &llavero);
    }
    if (!momento.es || !momento.es(cc)) return false;
    deja(cc);
    return true;
  };
  c.headless->AlMostrarMensaje = [&](Contexto& cc, const std::string& titulo, const std::string&) {
    if (momento.enCaja && !dejada && cc.partida.NumMano == 1 &&
        (titulo == "C i e r r e" || titulo == "Final de este juego"))
      deja(cc);
  };
  c.headless->AlElegirJugada = JugadorSencillo;
  c.headless->CadaEvento = [&g](Contexto& cc) { Responde(cc, g); };
  c.ajustes.RutaDatos = datos.string() + "/";
  // Every seat the computer's: the picks of a deal taken up under the table window need
  // no clicks on its grid.
  c.partida.ControlJugador = {0, 2, 2, 2, 2};
  c.partida.SistemaReparto = momento.sistemaReparto;
  c.partida.TurnoSalida = momento.turnoSalida;
  ComienzaPartida(c);
  c.config = c.headless.get();
  EXPECT_TRUE(dejada) << momento.nombre;
  if (!cierre && dejada) {
    fs::remove_all(datos);
    fs::rename(foto, datos);
  }
  return mano1;
}

// Left at any moment at the end of a hand, closed or killed, the game goes on at the next
// start as the history's continue takes it up: announced, with hand 1 neither dealt
// again (lost) nor scored anew with another result, and hand 2 played next.
TEST_F(Inicio, AGameLeftAtTheEndOfAHandGoesOnAtTheNextStart) {
  for (const Momento& momento : MomentosFinDeMano()) {
    for (const bool cierre : {true, false}) {
      const std::string caso = std::string(momento.nombre) + (cierre ? ", closed" : ", killed");
      fs::remove_all(Datos());
      fs::create_directories(Datos());
      const RegResultadoMano mano1 = DejaEnMomento(llavero, Datos(), momento, cierre);
      if (mano1 == RegResultadoMano{}) {
        ADD_FAILURE() << caso << ": hand 1 had no result when the program was left";
        continue;
      }

      Ejecucion e;
      Prepara(e);
      Guion g;
      bool mano1Repartida = false, mano2 = false;
      RegResultadoMano resultado1{}, resultado2{};
      e.c.headless->CadaEvento = [&](Contexto& cc) {
        // Taken up at its end, hand 1 is neither dealt nor played again.
        if (cc.partida.NumMano == 1 && (cc.mesa.ManoEnJuego || !cc.mesa.ManoTerminada)) mano1Repartida = true;
        if (cc.partida.NumMano == 2 && cc.mesa.ManoEnJuego) {
          mano2 = true;
          resultado1 = cc.partida.ResultadosMano[1];
          resultado2 = cc.partida.ResultadosMano[2];
          cc.partida.PartidaEnJuego = false;
          cc.flujo.EsperandoContinuar = false;
          return;
        }
        Responde(cc, g);
      };
      e.resultado = e.arranque->Main();
      ASSERT_TRUE(e.resultado) << caso;
      const auto titulos = e.Titulos();
      EXPECT_EQ(std::count(titulos.begin(), titulos.end(), "Continuar la partida anterior"), 1) << caso;
      EXPECT_FALSE(mano1Repartida) << caso;
      EXPECT_TRUE(mano2) << caso;
      EXPECT_EQ(resultado1, mano1) << caso;
      EXPECT_EQ(resultado2, RegResultadoMano{}) << caso;
    }
  }
}

// Taken up at the start waiting for Continue after hand 1, the game is the table's game
// in the history: its row says it is being played and offers neither continue nor
// delete, while another game in progress offers its continue icon; left at once, the
// history gives the game back and Continue deals hand 2.
TEST_F(Inicio, TheHistoryOverAGameTakenUpAtTheEndOfAHand) {
  const RegResultadoMano mano1 = DejaEnMomento(llavero, Datos(), MomentosFinDeMano()[1], true);
  ASSERT_NE(mano1, RegResultadoMano{});
  std::string codigo;
  for (const auto& f : fs::directory_iterator(Datos())) {
    const std::string nombre = f.path().stem().string();
    if (f.path().extension() == ".ddt" && nombre != CodigoSinPartida) codigo = nombre;
  }
  const std::string otra = "201001011200";
  fs::copy_file(Datos() / (codigo + ".ddt"), Datos() / (otra + ".ddt"));
  {
    Contexto t;
    t.ajustes.RutaDatos = Datos().string() + "/";
    CargaPartida(t, otra, true);
    t.partida.CodigoPartida = otra;
    ASSERT_TRUE(GrabaPartida(t, otra, true));
  }

  Ejecucion e;
  Prepara(e);
  Guion g;
  bool visto = false, mano2 = false;
  std::map<std::string, FilaPartida> filas;
  e.c.headless->CadaEvento = [&](Contexto& cc) {
    if (!visto && cc.flujo.EsperandoContinuar && cc.mesa.ManoTerminada && cc.partida.NumMano == 1) {
      visto = true;
      VentanaHistorico v(cc, e.k, QImage(400, 100, QImage::Format_RGB32));
      if (v.Abre()) {
        for (const FilaPartida& f : v.Filas)
          if (!f.Nombre.empty()) filas[f.Codigo] = f;
        v.PulsaSalir();
      }
      return;
    }
    if (cc.partida.NumMano == 2 && cc.mesa.ManoEnJuego) {
      mano2 = cc.partida.ResultadosMano[1] == mano1;
      cc.partida.PartidaEnJuego = false;
      cc.flujo.EsperandoContinuar = false;
      return;
    }
    Responde(cc, g);
  };
  e.resultado = e.arranque->Main();
  ASSERT_TRUE(e.resultado);
  ASSERT_TRUE(visto);
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_TRUE(filas[codigo].EsPartidaMesa);
  EXPECT_FALSE(filas[codigo].PuedeContinuar);
  EXPECT_FALSE(filas[codigo].PuedeBorrar);
  EXPECT_FALSE(filas[otra].EsPartidaMesa);
  EXPECT_TRUE(filas[otra].PuedeContinuar);
  EXPECT_TRUE(mano2);
}

TEST_F(Inicio, AScreenTooSmallIsRefusedWithoutWritingAnything) {
  struct Caso {
    QSize pantalla;
    bool arranca;
  };
  for (const Caso& caso : {Caso{{799, 600}, false}, Caso{{800, 599}, false}, Caso{{640, 480}, false},
                           Caso{{800, 600}, true}}) {
    fs::remove_all(Datos());
    fs::create_directories(Datos());
    Ejecucion e;
    Ejecuta(e, caso.pantalla);
    EXPECT_EQ(e.resultado, caso.arranca) << caso.pantalla.width() << "x" << caso.pantalla.height();
    if (caso.arranca) continue;
    const auto m = e.c.headless->De("MuestraMensaje");
    ASSERT_EQ(m.size(), 1u);
    const std::string w = std::to_string(caso.pantalla.width()), h = std::to_string(caso.pantalla.height());
    EXPECT_EQ(m[0].argumentos,
              (std::vector<std::string>{
                  "Resolución de pantalla",
                  "Este programa se ha diseñado  para  funcionar con  una  resolución  mínima  de  pantalla de 800x600 "
                  "con profundidad de color de 16 bits o superior. La resolución actual de su pantalla es  de  (" +
                      w + "x" + h +
                      ").   Debería  modificar  la resolución de la pantalla a  800x600 antes de ejecutar nuevamente "
                      "el programa.",
                  "7", "1", "1040"}));
    EXPECT_EQ(e.k.AnchoMesa, 640);
    EXPECT_EQ(e.k.AltoPantalla, 480);
    EXPECT_TRUE(fs::is_empty(Datos()));
    EXPECT_EQ(e.arranque->VentanaMesa(), nullptr);
  }
}

TEST_F(Inicio, AProgramFolderThatCannotBeWrittenMovesToTheUsersFolderOnce) {
  // The probe cannot be created where a folder of its name stands (this works for root too).
  fs::create_directories(instalacion / "DUZU.WRK");
  EscribeArchivo(instalacion / "EjemploImportacion01.dim", "ejemplo");
  EscribeArchivo(Datos() / "Tarv36.ini", "ejemplo de ajustes");
  for (auto codigo : CodigosEjemplo) EscribeArchivo(Datos() / (std::string(codigo) + ".ddt"), std::string(codigo));
  Contexto c;
  FijaCarpetas(c, instalacion.string());
  PreparaCarpetaDatos(c, usuario.string());
  EXPECT_EQ(c.ajustes.RutaPrograma, usuario.string() + "/");
  EXPECT_EQ(c.ajustes.RutaDatos, usuario.string() + "/Datos/");
  EXPECT_EQ(c.ajustes.RutaDatosRed, usuario.string() + "/DatosER/");
  EXPECT_EQ(c.ajustes.RutaInstalacion, instalacion.string() + "/");
  EXPECT_TRUE(fs::is_directory(usuario / "DatosER"));
  EXPECT_EQ(fs::status(usuario).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(LeeArchivo(usuario / "EjemploImportacion01.dim"), "ejemplo");
  EXPECT_EQ(LeeArchivo(usuario / "Datos" / "Tarv36.ini"), "ejemplo de ajustes");
  int juegos = 0;
  for (auto codigo : CodigosEjemplo)
    juegos += LeeArchivo(usuario / "Datos" / (std::string(codigo) + ".ddt")) == std::string(codigo);
  EXPECT_EQ(juegos, 28);

  // The user's own settings and games stay at the next start.
  EscribeArchivo(usuario / "Datos" / "Tarv36.ini", "mis ajustes");
  fs::remove(usuario / "Datos" / "201107301122.ddt");
  Contexto d;
  FijaCarpetas(d, instalacion.string());
  PreparaCarpetaDatos(d, usuario.string());
  EXPECT_EQ(LeeArchivo(usuario / "Datos" / "Tarv36.ini"), "mis ajustes");
  EXPECT_FALSE(fs::exists(usuario / "Datos" / "201107301122.ddt"));
  // The installation folder stays where help and examples are.
  EXPECT_EQ(d.ajustes.RutaInstalacion, instalacion.string() + "/");
}

TEST_F(Inicio, ARelocatedStartReadsTheCopiedExamplesSilently) {
  const fs::path ejemplos = fs::path(__FILE__).parent_path() / "../../resources/startup";
  fs::copy(ejemplos / "Datos", Datos(), fs::copy_options::recursive);
  fs::copy_file(ejemplos / "EjemploImportacion01.dim", instalacion / "EjemploImportacion01.dim");
  fs::create_directories(instalacion / "DUZU.WRK");
  Ejecucion e;
  Ejecuta(e);
  ASSERT_TRUE(e.resultado);
  EXPECT_EQ(e.c.ajustes.RutaDatos, usuario.string() + "/Datos/");
  EXPECT_EQ(e.Titulos(), std::vector<std::string>{Pista});
  EXPECT_EQ(e.c.partida.CodigoPartida, "000000000000");
  EXPECT_TRUE(fs::exists(usuario / "Datos" / "201112221123.ddt"));
  EXPECT_TRUE(fs::exists(usuario / "EjemploImportacion01.dim"));
  // The import example stays out of the data folder, where the start-up import would take it.
  EXPECT_FALSE(fs::exists(usuario / "Datos" / "EjemploImportacion01.dim"));
}

TEST_F(Inicio, TheSplashShowsCentredForOneAndAHalfSecondsWhateverTheSpeed) {
  Contexto c;
  ContextoKit k;
  auto reloj = std::make_unique<RelojRapido>();
  RelojRapido* r = reloj.get();
  k.Reloj = std::move(reloj);
  k.VelocidadJuego = 0;  // the slowest speed would make it 4 times as long
  c.ajustes.VelocidadJuego = 100;
  Careta careta;
  const std::uint32_t antes = r->ahora;
  careta.Muestra(c, k, QSize(1024, 768));
  const std::uint32_t transcurrido = r->ahora - antes;
  EXPECT_GE(transcurrido, 1500u);
  EXPECT_LE(transcurrido, 1503u);
  EXPECT_EQ(careta.size(), QSize(403, 187));
  EXPECT_EQ(careta.pos(), QPoint((1024 - 403) / 2, (768 - 187) / 2));
  EXPECT_FALSE(careta.isVisible());
  EXPECT_EQ(c.ajustes.VelocidadJuego, 50);
  const QString salida = qEnvironmentVariable("TARVELO_TEST_OUT");
  if (!salida.isEmpty()) careta.grab().save(salida + QStringLiteral("/careta.png"));
}

}  // namespace
}  // namespace tarvelo::prueba

namespace tarvelo::prueba {
namespace {

// The installation's examples, as the generator in resources/ wrote them.
TEST(Ejemplos, EveryExampleGameIsAFinishedGameThatLoadsCleanly) {
  const fs::path datos = fs::path(__FILE__).parent_path() / "../../resources/startup/Datos";
  for (auto codigo : CodigosEjemplo) {
    Contexto c;
    c.ajustes.RutaDatos = datos.string() + "/";
    CargaPartida(c, std::string(codigo));
    EXPECT_EQ(c.partida.ErrorCarga, 0) << codigo;
    EXPECT_TRUE(c.headless->De("MuestraMensaje").empty()) << codigo;
    EXPECT_EQ(c.partida.CodigoPartida, codigo);
    EXPECT_FALSE(c.partida.PartidaEnJuego) << codigo;
    EXPECT_NE(c.partida.GanadorPartida, 0) << codigo;
    SumaTantosManos(c, c.partida.NumMano);
    std::int16_t mejor = 0;
    for (auto t : c.partida.TantosAcumulados) mejor = std::max(mejor, t);
    EXPECT_GE(mejor, LimiteDePartida(c)) << codigo;
  }
  const std::string ini = LeeArchivo(datos / "Tarv36.ini");
  ASSERT_EQ(ini.size(), 254u);
  Contexto c;
  LeeLineaIni(c, ini.substr(1, 250), nullptr);
  EXPECT_TRUE(c.headless->De("MuestraMensaje").empty());
  EXPECT_EQ(c.partida.CodigoPartida, "000000000000");
}

}  // namespace
}  // namespace tarvelo::prueba

namespace tarvelo::prueba {
namespace {

// The example import file keeps the import's columns: a general line and one
// line per hand, each hand a real deal of the 28 tiles with its plays in turn.
TEST(Ejemplos, TheImportExampleHoldsAFinishedPairsGame) {
  const std::string bytes =
      LeeArchivo(fs::path(__FILE__).parent_path() / "../../resources/startup/EjemploImportacion01.dim");
  std::vector<std::string> campos;
  for (std::size_t i = 0; (i = bytes.find('"', i)) != std::string::npos;) {
    const std::size_t fin = bytes.find('"', i + 1);
    ASSERT_NE(fin, std::string::npos);
    campos.push_back(bytes.substr(i + 1, fin - i - 1));
    i = fin + 1;
  }
  ASSERT_GE(campos.size(), 2u);
  const std::string& g = campos[0];
  ASSERT_GE(g.size(), 318u);
  EXPECT_TRUE(EsCodigoFecha(g.substr(0, 12)));
  const int manos = std::stoi(g.substr(52, 3));
  EXPECT_EQ(manos + 1, int(campos.size()));
  const int ganadora = g[51] - '0';
  EXPECT_TRUE(ganadora == 1 || ganadora == 2);
  std::array<int, 3> tantos{};
  for (int k = 1; k <= manos; ++k) {
    const std::string& h = campos[std::size_t(k)];
    const int n = std::stoi(h.substr(0, 3));
    ASSERT_TRUE(n >= 1 && n <= 56) << k;
    ASSERT_EQ(int(h.size()), 92 + 5 * n) << k;
    const int pareja = h[3] - '0';
    const int puntos = std::stoi(h.substr(4, 3));
    EXPECT_TRUE(pareja >= 0 && pareja <= 2) << k;
    EXPECT_TRUE(puntos == 0 || (puntos >= 3 && puntos <= 129)) << k;
    tantos[std::size_t(pareja)] += puntos;
    std::set<int> fichas;
    for (int t = 0; t < 28; ++t) {
      const int a = h[std::size_t(7 + 3 * t)] - '0', b = h[std::size_t(8 + 3 * t)] - '0', jugada = h[std::size_t(9 + 3 * t)] - '0';
      EXPECT_TRUE(a >= 0 && a <= 6 && b >= 0 && b <= 6 && (jugada == 0 || jugada == 1)) << k;
      fichas.insert(std::max(a, b) * 10 + std::min(a, b));
    }
    EXPECT_EQ(fichas.size(), 28u) << k;
    const int salidor = h[91] - '0';
    EXPECT_TRUE(salidor >= 1 && salidor <= 4) << k;
    for (int j = 0; j < n; ++j) {
      const std::string grupo = h.substr(std::size_t(92 + 5 * j), 5);
      const bool pase = grupo.substr(0, 2) == "99";
      EXPECT_TRUE(pase || (grupo[0] <= '6' && grupo[1] <= '6')) << k << " " << j;
    }
  }
  EXPECT_GE(tantos[std::size_t(ganadora)], std::stoi(g.substr(48, 3)));
}

}  // namespace
}  // namespace tarvelo::prueba
