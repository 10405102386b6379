// The running program at the deal of a hand the person leads, as a person meets it:
// Continue at a hand's end and, while the new hand is dealt and his hand blinks as his
// lead comes, Space twice and a click where his first tile stands. None of it plays a
// tile or answers the wait for his lead: the game waits until he clicks once that wait
// is open, and that click plays the tile under it. A game of two, the person and one
// computer, whose leaders take turns, played fast until a hand ends before one he
// leads; the program is then closed and started again at the slowest speed, so that
// the deal and the blink last seconds and the screen shows that the test's input came
// in them. Skipped where there is no Xvfb or the program has not been built.
#include "engine/mesa.h"
#include "window_kit/foto_prueba.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/types.h>
#include <unistd.h>

// Last: it brings in Xlib's macros.
#include "mesa_programa_apoyo.h"

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

// The person's tiles on show: the faces crossed by a row near the top of the bottom
// hand's tiles.
int CarasAbajo(const QImage& foto) {
  const int y = ProgramaEnX::Alto - 110;
  return Tramos(QPoint(250, y), QPoint(690, y), [&](QPoint q) { return Claro(foto.pixel(q)); });
}

// The program held still with SIGSTOP while the test looks and types: the blink's dark
// spell lasts under two seconds of the program's own clock even at the slowest speed,
// less than a look and a click took on a busy machine, so the test's input is made
// while the program cannot move on, and reaches it as input queued during that spell.
class Quieto {
 public:
  explicit Quieto(qint64 pid) : pid_(pid_t(pid)) {}
  ~Quieto() { Suelta(); }
  // True once every thread of the program has stopped.
  bool Para() {
    if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0) return false;
    parado_ = true;
    QElapsedTimer t;
    t.start();
    while (!HilosParados()) {
      if (t.elapsed() > Plazo(kLimiteX)) return false;
      ::usleep(1000);
    }
    return true;
  }
  void Suelta() {
    if (parado_) ::kill(pid_, SIGCONT);
    parado_ = false;
  }

 private:
  bool HilosParados() const {
    const fs::path tareas = fs::path("/proc") / std::to_string(pid_) / "task";
    std::error_code e;
    for (const fs::directory_entry& t : fs::directory_iterator(tareas, e)) {
      std::ifstream f(t.path() / "stat");
      std::string linea;
      std::getline(f, linea);
      const std::size_t fin = linea.rfind(')');
      if (fin == std::string::npos || fin + 2 >= linea.size()) continue;  // the thread ended
      const char estado = linea[fin + 2];
      if (estado != 'T' && estado != 't' && estado != 'Z' && estado != 'X') return false;
    }
    return !e;
  }
  pid_t pid_;
  bool parado_ = false;
};

// A table with no game: the person at the bottom and one computer at the top, each on
// his own, the leader passing from one to the other at every hand; the fastest speed.
void PreparaPartidaDeDos(const fs::path& datos) {
  Contexto c;
  c.ajustes.RutaDatos = datos.string() + "/";
  EstableceValoresPartidaNueva(c, false);
  EstadoPartida& p = c.partida;
  p.CodigoPartida = std::string(CodigoSinPartida);
  p.ModoJuego = 2;
  p.EstadoJugador = {0, 2, 1, 2, 1};
  p.ControlJugador = {0, 2, 2, 2, 1};
  p.TurnoSalida = 1;
  p.SistemaReparto = 2;
  p.TantosPartida = p.LimitePartida = 990;
  ASSERT_TRUE(GrabaPartida(c, std::string(CodigoSinPartida), true));
  EscribeAjustesPrograma(datos, 100, true);
}

class EntradaRepartoPrograma : public MesaPrograma {
 protected:
  // The game as its file holds it.
  struct Guardada {
    int mano = 0;
    bool terminada = false;
    RegResultadoMano resultado;  // of hand `mano`
  };
  Guardada Lee() {
    Guardada g;
    const std::string codigo = PartidaNueva();
    if (codigo.empty()) return g;
    Contexto c;
    c.ajustes.RutaDatos = p.Datos.string() + "/";
    CargaPartida(c, codigo);
    g.mano = c.partida.NumMano;
    g.terminada = c.partida.PartidaEnJuego && !c.mesa.ManoEnJuego && !ManoPorRepartir(c.mesa);
    if (g.mano >= 1 && g.mano <= MaxManosPartida) g.resultado = c.partida.ResultadosMano[std::size_t(g.mano)];
    return g;
  }
  // Plays on until hand n waits for Continue at its end: every box answered, and at
  // each turn of his Continue pressed, which plays for him. False when it never did.
  bool JuegaHastaFinDeMano(int n) {
    PersonaX& persona = *p.persona;
    return Sondea(
        [&] {
          if (persona.Ventanas() >= 2) {
            persona.CierraMensajes(p.centro);
            return false;
          }
          if (!ContinuarALaVista()) return false;
          const Guardada g = Lee();
          if (g.mano == n && g.terminada) return true;
          Continua();
          return false;
        },
        12 * kLimiteX);
  }
  // Continue, followed until the screen changes: at the fastest speed the next wait
  // for it can come before a look could find the button gone.
  void Continua() {
    const QImage antes = p.persona->Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto);
    p.persona->Clic(p.Continuar(), 0);
    p.EsperaCambio(antes, 4000);
  }
  // Where slot s of the bottom hand stands.
  QPoint Ficha(int s) {
    p.Continuar();  // the hands laid out as dealt
    HallaPosicionFichaMano(p.disp, p.datos, 4, s);
    return QPoint(p.disp.PosX + 12, p.disp.PosY + 20);
  }
  // The middle of the table, where the chain starts.
  QImage Centro(const QImage& foto) { return foto.copy(p.disp.CentroX - 30, p.disp.CentroY - 30, 60, 60); }
};

TEST_F(EntradaRepartoPrograma, InputMadeDuringTheDealOfHisLeadPlaysNoTile) {
  p.Prepara = PreparaPartidaDeDos;
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  alArrancar = Partidas(p.Datos);
  persona.Clic(p.Boton(1));  // a new game; its first box names the first leader

  // Hands played until the next one is his to lead.
  int mano = 1;
  for (;; ++mano) {
    ASSERT_TRUE(JuegaHastaFinDeMano(mano)) << "hand " << mano << " did not end";
    const RegResultadoMano r = Lee().resultado;
    ASSERT_TRUE(r.Salidor == 2 || r.Salidor == 4) << r.Salidor;
    // A hand nobody won is led again by its leader.
    const int siguiente = r.EmpateNulo() ? r.Salidor : 6 - r.Salidor;
    if (siguiente == 4) break;
    ASSERT_LT(mano, 3) << "the leader did not pass to the person";
    Continua();
  }

  // Closed at the end of that hand and started again at the slowest speed.
  ASSERT_TRUE(persona.CierraPorSistema());
  ASSERT_TRUE(p.programa.waitForFinished(Plazo(3 * kLimiteX))) << "the window's close did not end the program";
  EscribeAjustesPrograma(p.Datos, 0, true);
  std::string motivo;
  ASSERT_TRUE(p.Rearranca(motivo)) << motivo;
  ASSERT_TRUE(Sondea([&] {
    if (persona.Ventanas() >= 2) persona.CierraMensajes(p.centro);
    return persona.Ventanas() == 1 && ContinuarALaVista();
  })) << "the start did not take the game up at the end of hand " << mano;

  // Continue; Space once the table is cleared for the deal; Space and a click on his
  // first tile's place once his dealt hand has gone in the blink that marks his turn.
  const QImage finMano = persona.Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto);
  persona.Clic(p.Continuar(), 0);
  ASSERT_TRUE(Sondea([&] {
    const QImage foto = persona.Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto);
    return Centro(foto) != Centro(finMano) && !ContinuarALaVista();
  })) << "the deal did not begin";
  const QPoint primera = Ficha(1);
  persona.Mueve(primera);
  persona.Pulsa(0x20);  // space
  ASSERT_TRUE(Sondea([&] { return CarasAbajo(persona.Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto)) == 7; }))
      << "his hand was not dealt";
  // The program let run a few milliseconds at a time and looked at stopped, until a look
  // finds his hand dark: the dark spell lasts far longer than one such step, so it is
  // caught in whichever step drew it, however busy the machine.
  Quieto quieto(p.programa.processId());
  bool oscura = false;
  QElapsedTimer plazo;
  plazo.start();
  while (!oscura && plazo.elapsed() < Plazo(3 * kLimiteX)) {
    ASSERT_TRUE(quieto.Para()) << "the program could not be held still";
    if (CarasAbajo(persona.Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto)) == 0) {
      oscura = true;
      break;
    }
    ASSERT_FALSE(ContinuarALaVista()) << "the wait for his lead opened before his hand was seen to blink";
    quieto.Suelta();
    ::usleep(10000);
  }
  ASSERT_TRUE(oscura) << "his hand did not blink";
  persona.Pulsa(0x20);
  persona.Clic(primera, 0);
  const QImage trasEntrada = persona.Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto);
  p.Guarda(trasEntrada, QStringLiteral("entrada_reparto_durante.png"));
  ASSERT_EQ(CarasAbajo(trasEntrada), 0) << "the program moved on while it was held";
  ASSERT_FALSE(ContinuarALaVista()) << "the wait for his lead began while the program was held";
  quieto.Suelta();

  // His lead waits for him, his seven tiles in hand.
  ASSERT_TRUE(Sondea([&] { return ContinuarALaVista(); })) << "the game did not wait for his lead";
  const QImage espera = p.FotoQuieta();
  p.Guarda(espera, QStringLiteral("entrada_reparto_espera.png"));
  EXPECT_EQ(CarasAbajo(espera), 7) << "a tile of his left the hand before he clicked in the wait";
  EXPECT_TRUE(ContinuarALaVista()) << "the wait for his lead was answered before he clicked in it";

  // A click in the wait plays the tile under it.
  persona.Clic(Ficha(4), 0);
  ASSERT_TRUE(Sondea([&] { return !ContinuarALaVista(); })) << "the click in the wait played nothing";
  int codigo = -1;
  ASSERT_TRUE(p.Sal(codigo, QStringLiteral("entrada_reparto_sin_salir.png")));

  Contexto c;
  c.ajustes.RutaDatos = p.Datos.string() + "/";
  CargaPartida(c, PartidaNueva());
  ASSERT_EQ(c.partida.ErrorCarga, 0);
  const EstadoMesa& m = c.mesa;
  ASSERT_EQ(c.partida.NumMano, mano + 1);
  ASSERT_GE(m.NumJugada, 1);
  const RegJugada& salida = m.Jugadas[1];
  const CasillaMano& cuarta = m.Manos[4][4];
  EXPECT_EQ(salida.Jugador, 4);
  EXPECT_EQ(NumeroDeFicha(salida.CaraCubre, salida.CaraAbre), NumeroDeFicha(cuarta.PintaA, cuarta.PintaB))
      << "his lead is not the tile he clicked in the wait";
  EXPECT_EQ(cuarta.Estado, FichaJugadaEnMesa);
  EXPECT_EQ(m.Manos[4][1].Estado, FichaEnMano) << "the tile clicked during the deal was played";
}

}  // namespace
}  // namespace tarvelo::prueba
