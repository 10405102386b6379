// The waiting displays on the real table window: the elapsed time line, the
// redraw at most once a second, the panel's size and place, both roles'
// connection texts, the turn text for a remote and for the local seat, the
// panel buttons the waiting panel takes away, and screenshots of both.
#include <gtest/gtest.h>

#include "engine/cola_red.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "network_game/juego_red.h"
#include "network_game/textos_red.h"
#include "table_window/botonera.h"
#include "table_window/mesa_fixture.h"
#include "window_kit/colores.h"
#include "window_kit/superficie.h"

#include <QLabel>

namespace tarvelo {
namespace {

// The time line goes after the base text, behind a blank line and twelve spaces. Minutes appear
// from 60 seconds on, singular only for 1, and are not turned into hours: 3605 gives "60 minutos y
// 5 segundos.".
TEST(TextosRed, TheTimeLineShowsMinutesOnlyWhenThereAreAny) {
  const std::string base = "Texto.\r\n";
  const std::string linea = base + "\r\n" + std::string(12, ' ') + "Tiempo de espera: ";
  const std::vector<std::pair<int, std::string>> casos = {
      {0, "0 segundos."},
      {45, "45 segundos."},
      {60, "1 minuto y 0 segundos."},
      {65, "1 minuto y 5 segundos."},
      {125, "2 minutos y 5 segundos."},
      {3605, "60 minutos y 5 segundos."},
  };
  for (const auto& [s, fin] : casos) EXPECT_EQ(TextoConEspera(base, s), linea + fin) << s;
  // The turn clock pads its seconds to two digits, and a negative time shows as zero.
  EXPECT_EQ(TiempoTurno(0), "0:00");
  EXPECT_EQ(TiempoTurno(65), "1:05");
  EXPECT_EQ(TiempoTurno(-3), "0:00");
}

// Puts the network game's displays on a real table window and drives them with a clock the tests
// advance by hand, so elapsed seconds and blink phases are exact. The context's window and network
// services are pointed at the window and at the game object for the length of a test, then back at
// the headless ones. A test sets the role and seats in the context, starts the wait, asks for a
// display and reads the window's controls.
class PanelesRed : public prueba::MesaFixture {
 protected:
  void SetUp() override {
    Prepara(1024, 768);
    red = std::make_unique<JuegoRed>(c, [this] { return mesa.get(); });
    c.ventana = mesa.get();
    c.red = red.get();
    reloj = dynamic_cast<RelojFijo*>(c.reloj.get());
    ASSERT_NE(reloj, nullptr);
    mesa->show();
  }
  // The game object belongs to this class and is destroyed before the base fixture's members, so
  // the context must stop pointing at it here.
  void TearDown() override {
    c.red = c.headless.get();
    c.ventana = c.headless.get();
  }

  QLabel& Titulo() { return *mesa->Espera.Tex_Titulo; }
  QLabel& Mensaje() { return *mesa->Espera.Tex_Mensaje; }
  Superficie& Info() { return *mesa->Espera.Pic_Info; }
  Superficie& Turno() { return *mesa->Espera.Pic_TexTurno; }
  // Sets up seat 4 as administrator, entry 0 of each array being unused. Seats 1 (connected) and 3
  // (pending) are the remote ones; with one remote seat, seat 3 becomes kind 4 and drops out of
  // the panel's list.
  void Administrador(int remotos) {
    auto& f = c.flujo;
    f.RolRed = 1;
    f.PuestoRed = 4;
    f.PuestosRemotos = static_cast<std::int16_t>(remotos);
    f.DatosMesaRed.NombreEnMesa = {"", "Lucía", "", "Pedro", "Admin"};
    f.DatosMesaRed.TipoJug = {0, 1, 3, 2, 0};
    if (remotos == 1) f.DatosMesaRed.TipoJug[3] = 4;
    f.ConectadoRed = {false, true, false, false, false};
  }
  // Compares exact colours, so a pixel blended at a letter's edge does not count.
  bool HayColor(const QImage& img, QRgb color) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == color) return true;
    return false;
  }

  std::unique_ptr<JuegoRed> red;
  // Not owned: it points at the context's own clock.
  RelojFijo* reloj = nullptr;
};

TEST_F(PanelesRed, TheWaitingPanelIsRedrawnAtMostOnceASecond) {
  // Starting at .700 shows that seconds count from the start of the wait: 999 ms later the clock
  // has passed a whole second, yet no redraw is due.
  reloj->AvanzaMilisegundos(5'000'700);
  EmpiezaEsperaRed(c);
  std::string texto = "Primero.\r\n";
  red->MuestraPanelEspera("Juego en red", texto, 5);
  // The text is passed by reference and comes back with the time line added.
  EXPECT_EQ(texto, "Primero.\r\n\r\n" + std::string(12, ' ') + "Tiempo de espera: 0 segundos.");
  EXPECT_EQ(Titulo().text(), QStringLiteral("Juego en red"));
  EXPECT_EQ(Mensaje().text(), QString::fromStdString(texto));
  EXPECT_EQ(c.flujo.SegundosMostrados, 0);
  // A new text within the same second waits for the next one.
  reloj->AvanzaMilisegundos(999);
  std::string otro = "Segundo.\r\n";
  red->MuestraPanelEspera("Otro", otro, 5);
  // A skipped redraw leaves the caller's text untouched, so the next call can pass it again
  // without a second time line.
  EXPECT_EQ(otro, "Segundo.\r\n");
  EXPECT_EQ(Titulo().text(), QStringLiteral("Juego en red"));
  reloj->AvanzaMilisegundos(1);
  red->MuestraPanelEspera("Otro", otro, 5);
  EXPECT_EQ(Titulo().text(), QStringLiteral("Otro"));
  EXPECT_TRUE(Mensaje().text().endsWith(QStringLiteral("Tiempo de espera: 1 segundos.")));
  reloj->AvanzaMilisegundos(64'000);
  // A fresh text, since the previous one already carries its time line. The wait now stands at 1 +
  // 64 = 65 seconds.
  std::string tercero = "Tercero.\r\n";
  red->MuestraPanelEspera("Otro", tercero, 5);
  EXPECT_TRUE(Mensaje().text().endsWith(QStringLiteral("1 minuto y 5 segundos.")));
}

TEST_F(PanelesRed, AdministratorsConnectionPanelForTwoRemoteSeats) {
  Administrador(2);
  EmpiezaEsperaRed(c);
  red->MuestraEstadoConexion();
  EXPECT_EQ(Titulo().text(), QStringLiteral("Conectando con jugadores en red"));
  // Names are padded to nine columns so that the colons line up; the robot at seat 2 is not
  // listed.
  const std::string esperado =
      "Jugador Lucía    : CONECTADO\r\n"
      "Jugador Pedro    : Pendiente de conexión\r\n"
      "\r\nTenga en cuenta que para conectarse con  los  otros  participantes en la partida deberá tener abiertos "
      "en su router los puertos 49921 a 49924 para el protocolo TCP.\r\n"
      "\r\n            Tiempo de espera: 0 segundos.";
  EXPECT_EQ(Mensaje().text().toStdString(), esperado);
  // 9 lines: 213 pixels high, 440 wide, in the middle of the table's drawing area.
  EXPECT_EQ(Info().size(), QSize(440, 213));
  EXPECT_EQ(Info().pos(), QPoint((k.AnchoMesa - 440) / 2, (k.AltoPantalla - 213) / 2));
  // The message keeps 20 pixels free on each side (440 - 2 * 20 = 400) and takes 16 pixels a line
  // plus 3, here 147.
  EXPECT_EQ(Mensaje().geometry(), QRect(20, 50, 400, 9 * 16 + 3));
  EXPECT_EQ(Titulo().geometry(), QRect(20, 15, 400, 22));
  Guarda(QStringLiteral("red_panel_conexion_administrador.png"));

  // One remote seat: the title in the singular, and a smaller panel laid out again.
  Administrador(1);
  // Without a new second the redraw would be skipped and the old title would stay.
  reloj->AvanzaMilisegundos(1000);
  red->MuestraEstadoConexion();
  EXPECT_EQ(Titulo().text(), QStringLiteral("Conectando con jugador en red"));
  EXPECT_EQ(Info().height(), AltoPanelEspera(8));
}

TEST_F(PanelesRed, ClientsConnectionPanelExplainsAnAddressStillInUse) {
  c.flujo.RolRed = 2;
  c.flujo.PuestoRed = 2;
  red->PuertoBase = 50100;
  // The composed text alone, before any time line; the ports named are the base plus 1 to 4.
  const auto t = TextoEstadoConexion(c, red->PuertoBase, {});
  EXPECT_EQ(t.Titulo, "Conectando con Administrador");
  EXPECT_EQ(t.Lineas, 9);
  EXPECT_EQ(t.Texto,
            "Se está realizando la conexión con el Administrador de la partida. Permanezca a la espera.\r\n"
            "\r\nTenga en cuenta que para conectarse con  los  otros  participantes en la partida deberá tener "
            "abiertos en su router los puertos 50101 a 50104 para el protocolo TCP.\r\n");
  // The address still in use adds a paragraph between the two others, taking the panel from 9
  // lines to 13.
  c.flujo.DireccionEnUso = true;
  EmpiezaEsperaRed(c);
  red->MuestraEstadoConexion();
  EXPECT_EQ(Info().height(), AltoPanelEspera(13));
  EXPECT_TRUE(Mensaje().text().contains(QStringLiteral(
      "\r\n\r\nAntes de efectuar la reconexión el programa debe esperar que el sistema operativo libere "
      "completamente el puerto utilizado en la anterior conexión.\r\n\r\nTenga en cuenta")));
  Guarda(QStringLiteral("red_panel_conexion_cliente.png"));
}

TEST_F(PanelesRed, PanelButtonsTwoAndSevenWaitWhileThePanelShows) {
  BotoneraMesa& b = *mesa->Botonera;
  EXPECT_FALSE(b.BotonInhabilitado(2));
  EXPECT_FALSE(b.BotonInhabilitado(7));
  EmpiezaEsperaRed(c);
  std::string texto = "Espera.\r\n";
  red->MuestraPanelEspera("Juego en red", texto, 5);
  EXPECT_TRUE(b.BotonInhabilitado(2));
  EXPECT_TRUE(b.BotonInhabilitado(7));
  EXPECT_FALSE(b.BotonInhabilitado(5));
  // Hiding the panel is enough to give both buttons back; button 5 was not affected.
  mesa->MuestraControl(Control::Pic_Info, false);
  EXPECT_FALSE(b.BotonInhabilitado(2));
  EXPECT_FALSE(b.BotonInhabilitado(7));
}

TEST_F(PanelesRed, TheTurnTextIsSteadyForARemoteSeatAndBlinksForTheLocalOne) {
  auto& p = c.partida;
  p.PartidaEnJuego = true;
  p.NombreJugador[2] = "Norte    ";
  p.NombreJugador[4] = "Sur";
  const QRgb amarillo = ColorBGR(0x00FFFF).rgb();
  c.mesa.JugadorTurno = 2;
  // As the turn loop does before it shows the turn text.
  OcultaBotonContinuar(c);
  reloj->AvanzaMilisegundos(10'000);
  EmpiezaEsperaRed(c);
  reloj->AvanzaMilisegundos(65'100);  // 1:05, in the first fifth of a second
  red->MuestraEsperandoJugada();
  EXPECT_TRUE(Turno().isVisibleTo(mesa.get()));
  EXPECT_TRUE(mesa->Pic_BotoneraContinuar->isVisibleTo(mesa.get()));
  EXPECT_EQ(Turno().geometry(), QRect(6, 3, 78, 64));
  // Colours are written blue first: a remote seat has a dark blue ground and a cyan right edge,
  // the local seat dark green and bright green.
  EXPECT_EQ(Turno().Imagen().pixel(3, 60), ColorBGR(0x800000).rgb());
  EXPECT_EQ(Turno().Imagen().pixel(77, 30), ColorBGR(0xFFFF00).rgb());
  EXPECT_EQ(Turno().Imagen().pixel(0, 30), QColor(Qt::black).rgb());
  EXPECT_TRUE(HayColor(Turno().Imagen(), amarillo));
  mesa->grab().save(prueba::CarpetaSalida() + QStringLiteral("/red_texto_turno_remoto.png"));

  c.mesa.JugadorTurno = 4;
  red->MuestraEsperandoJugada();
  EXPECT_EQ(Turno().Imagen().pixel(77, 30), ColorBGR(0x00FF00).rgb());
  EXPECT_EQ(Turno().Imagen().pixel(3, 60), ColorBGR(0x008000).rgb());
  // At .100 of the second the local seat's text is in the dark part of its blink; at .300 it
  // shows.
  EXPECT_FALSE(HayColor(Turno().Imagen(), amarillo));
  reloj->AvanzaMilisegundos(200);  // .300 of the second
  red->MuestraEsperandoJugada();
  EXPECT_TRUE(HayColor(Turno().Imagen(), amarillo));
  mesa->grab().save(prueba::CarpetaSalida() + QStringLiteral("/red_texto_turno_local.png"));

  // Nothing is drawn while no game is in play.
  p.PartidaEnJuego = false;
  // Hidden by hand first, as the earlier calls left it showing: the call below must not bring it
  // back.
  mesa->MuestraControl(Control::Pic_TexTurno, false);
  red->MuestraEsperandoJugada();
  EXPECT_FALSE(Turno().isVisibleTo(mesa.get()));
}

}  // namespace
}  // namespace tarvelo
