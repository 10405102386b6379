// Pictures for a person to look at: a table in the middle of a hand with every panel
// showing (Continue button, game data, score, info boxes, recorder panel in its three
// sizes), and the game-data panel with no game, written into the test output.
#include "engine/jugadas.h"
#include "table_window/mesa_fixture.h"
#include "window_kit/superficie.h"


namespace tarvelo::prueba {
namespace {

class CapturasPaneles : public MesaFixture {
 protected:
  void Juega(int jugador, int a, int b) {
    EstadoMesa& m = c.mesa;
    ++m.NumJugada;
    m.JugadorTurno = std::int16_t(jugador);
    EligeExtremo(a, b);
    EjecutaJugada(c);
    m.Jugadas[std::size_t(m.NumJugada)].FuePensada = std::int16_t(m.NumJugada % 3 == 0 ? -1 : 0);
    m.UltimaJugadaGrabada = m.NumJugada;
  }

  void Guarda(const QString& nombre) {
    EXPECT_TRUE(mesa->grab().toImage().save(CarpetaSalida() + QStringLiteral("/") + nombre));
  }
};

TEST_F(CapturasPaneles, TableWithEveryPanel) {
  for (QSize pantalla : {QSize(800, 600), QSize(1024, 768)}) {
    const QString tam = QStringLiteral("%1x%2").arg(pantalla.width()).arg(pantalla.height());
    c.mesa = EstadoMesa{};
    c.flujo.GrabadoraEncendida = false;
    k.VelocidadJuego = 100;
    k.Sonido = false;
    c.ajustes.Sonido = false;
    c.ajustes.ListaJugadas = 1;
    c.ajustes.TipoTapiz = 2;
    c.ajustes.TexturaTapiz = 3;
    c.partida.NombreJugador = {"", "Oeste", "Norte", "Este", "Sur"};
    c.partida.PartidaEnJuego = true;
    c.partida.CodigoPartida = "202612121530";
    c.partida.TituloPartida = "Liga de los jueves" + std::string(12, ' ');
    c.partida.SistemaAnotacion = 2;
    c.partida.ResultadosMano[1] = {4, 2, 1, 27};
    c.partida.ResultadosMano[2] = {3, 1, 2, 41};
    c.partida.NumMano = 3;
    mesa = std::make_unique<Mesa>(c, k);
    mesa->FijaPantalla(pantalla.width(), pantalla.height());
    mesa->DisponeVentanaMesa();
    mesa->PreparaTapizMesa();
    c.ventana = mesa.get();
    DaMano(4, {{6, 6}, {6, 5}, {5, 5}, {2, 2}, {1, 1}, {0, 0}, {3, 3}});
    DaMano(3, {{6, 4}, {4, 4}, {3, 1}, {2, 1}, {1, 0}, {5, 0}, {4, 0}});
    DaMano(2, {{6, 3}, {5, 4}, {4, 3}, {3, 2}, {2, 0}, {6, 0}, {5, 1}});
    DaMano(1, {{6, 2}, {5, 3}, {5, 2}, {4, 2}, {4, 1}, {3, 0}, {6, 1}});
    c.mesa.ManoEnJuego = true;
    c.mesa.JugadorSalida = 4;
    c.mesa.JugadorTurno = 4;
    mesa->CalculaDisposicionManos();
    for (std::int16_t j = 1; j <= 4; ++j) mesa->DibujaManoJugador(j);
    Juega(4, 6, 6);
    Juega(3, 6, 4);
    Juega(2, 6, 3);
    Juega(1, 4, 2);
    Juega(4, 2, 2);
    Juega(3, 3, 1);
    Juega(2, 3, 2);
    Juega(1, 4, 1);
    ++c.mesa.NumJugada;
    c.mesa.JugadorTurno = 4;
    mesa->RedibujaMesa();
    mesa->DibujaBotonContinuar(1);
    std::string consejo = "Buena jugada.  Orden de preferencia: 1. 1-1  2. 5-5";
    mesa->MuestraTextoInfo(consejo, 4);
    Guarda(QStringLiteral("paneles_mesa_%1.png").arg(tam));

    // Reviewing with the recorder, the list at full size, the Tutor's advice by Continue.
    c.flujo.GrabadoraEncendida = true;
    c.mesa.NumJugada = 5;
    c.flujo.EstadoGrabadora = 3;
    mesa->DibujaGrabadora();
    mesa->DibujaBotonContinuar(2);
    std::string tutor = "CONCLUSIONES DEL ANÁLISIS\r\nLa mejor jugada es el 1-1, que cierra el paso a los "
                        "cincos de la pareja contraria.";
    mesa->MuestraTextoInfo(tutor, 5);
    Guarda(QStringLiteral("paneles_grabadora_%1.png").arg(tam));
  }
}

TEST_F(CapturasPaneles, NoGameOnTheTableAndAnArchivedCopy) {
  Prepara(800, 600);
  mesa->DibujaDatosPartida();
  mesa->DibujaMarcadorEnBoton();
  mesa->DibujaGrabadora();
  mesa->Paneles.Pic_Grabadora->show();
  Guarda(QStringLiteral("paneles_sin_partida.png"));
  c.partida.PartidaEnJuego = true;
  c.partida.CodigoPartida = "202612121530";
  c.partida.PartidaArchivadaAbierta = true;
  c.partida.CodigoPartidaOriginal = "202511031845";
  c.partida.ModoJuego = 2;
  mesa->DibujaDatosPartida();
  mesa->DibujaMarcadorEnBoton();
  Guarda(QStringLiteral("paneles_partida_archivada.png"));
}

}  // namespace
}  // namespace tarvelo::prueba
