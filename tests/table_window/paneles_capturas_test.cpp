// Pictures for a person to look at: a table in the middle of a hand with every panel
// showing (Continue button, game data, score, info boxes, recorder panel in its three
// sizes), and the game-data panel with no game, written into the test output.
#include "engine/jugadas.h"
#include "table_window/mesa_fixture.h"
#include "window_kit/foto_prueba.h"
#include "window_kit/superficie.h"

#include <QLineEdit>
#include <QPlainTextEdit>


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

  // The window's picture, saved in the output folder.
  QImage Guarda(const QString& nombre) {
    const QImage foto = mesa->grab().toImage();
    EXPECT_TRUE(foto.save(CarpetaSalida() + QStringLiteral("/") + nombre));
    return foto;
  }

  // The words of one colour on a text row of the game-data panel, which stands unfolded
  // at the table's top right corner, 230 left of the button panel at x = `mesa`. Its
  // texts are in the fixed font: the blank between two words is wider than 5 pixels.
  static std::size_t PalabrasDatos(const QImage& foto, int mesa, int y, QRgb color) {
    return Palabras(foto, QRect(mesa - 230 + 5, y, 225, 13), color, 6).size();
  }
};

const QRgb kVerdePuro = qRgb(0, 255, 0), kAmarilloPuro = qRgb(255, 255, 0), kBlancoPuro = qRgb(255, 255, 255);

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
    QImage foto = Guarda(QStringLiteral("paneles_mesa_%1.png").arg(tam));
    // Read off the picture (the table 710 or 934 wide): the panel's colour, the start
    // "12 Dic 2026 15:30" in green and the title in yellow; "Sur" over "automático" in
    // yellow centred on the Continue button (74 from the bottom, 45 in); the score
    // 27 and 41 in blue on button 5; the advice in a light yellow box ending two rows
    // above South's tiles (119 from the bottom), its long phrase shortened.
    const int ancho = pantalla.width() - 90, alto = pantalla.height();
    EXPECT_EQ(foto.pixel(ancho - 200, 40), qRgb(192, 96, 64));
    EXPECT_EQ(PalabrasDatos(foto, ancho, 4, kVerdePuro), 4u);
    EXPECT_EQ(PalabrasDatos(foto, ancho, 22, kAmarilloPuro), 4u);
    EXPECT_EQ(mesa->Paneles.Txt_DPTitulo->text(), QStringLiteral("Liga de los jueves"));
    for (int linea : {0, 1}) {
      const auto p = Palabras(foto, QRect(ancho + 2, alto - 74 + 17 + 16 * linea, 86, 16), kAmarilloPuro);
      EXPECT_EQ(p.size(), 1u) << linea;
      EXPECT_NEAR(Centro(p), ancho + 45, 3) << linea;
    }
    EXPECT_EQ(Palabras(foto, QRect(ancho + 20, 13 + 4 * 59, 48, 48), qRgb(0, 0, 255)).size(), 2u);
    EXPECT_EQ(mesa->Paneles.Tex_TextoInfo->toPlainText(), QStringLiteral("Buena jugada.Orden: 1. 1-1  2. 5-5"));
    EXPECT_EQ(foto.pixel(ancho / 2, alto - 121), qRgb(255, 255, 231));
    EXPECT_NE(foto.pixel(ancho / 2, alto - 120), qRgb(255, 255, 231));

    // Reviewing with the recorder, the list at full size, the Tutor's advice by Continue.
    c.flujo.GrabadoraEncendida = true;
    c.mesa.NumJugada = 5;
    c.flujo.EstadoGrabadora = 3;
    mesa->DibujaGrabadora();
    mesa->DibujaBotonContinuar(2);
    std::string tutor = "CONCLUSIONES DEL ANÁLISIS\r\nLa mejor jugada es el 1-1, que cierra el paso a los "
                        "cincos de la pareja contraria.";
    mesa->MuestraTextoInfo(tutor, 5);
    foto = Guarda(QStringLiteral("paneles_grabadora_%1.png").arg(tam));
    // The Tutor's text whole in its box, which ends two rows above the Tutor's panel;
    // the recorder panel at the bottom left corner.
    EXPECT_EQ(mesa->Paneles.Tex_TextoInfo->toPlainText(),
              QString::fromUtf8("CONCLUSIONES DEL ANÁLISIS\nLa mejor jugada es el 1-1, que cierra el paso a los "
                                "cincos de la pareja contraria."));
    const QRect caja = mesa->Paneles.Tex_TextoInfo->geometry();
    EXPECT_EQ(caja.bottom(), mesa->Pic_BotoneraTutor->y() - 3);
    EXPECT_EQ(foto.pixel(caja.center().x(), caja.bottom()), qRgb(255, 255, 231));
    EXPECT_FALSE(mesa->Paneles.Pic_Grabadora->isHidden());
    EXPECT_EQ(mesa->Paneles.Pic_Grabadora->geometry().bottom(), alto - 1);
    EXPECT_EQ(mesa->Paneles.Pic_Grabadora->x(), 56 * (pantalla.width() == 1024));
  }
}

TEST_F(CapturasPaneles, NoGameOnTheTableAndAnArchivedCopy) {
  Prepara(800, 600);
  mesa->DibujaDatosPartida();
  mesa->DibujaMarcadorEnBoton();
  mesa->DibujaGrabadora();
  mesa->Paneles.Pic_Grabadora->show();
  QImage foto = Guarda(QStringLiteral("paneles_sin_partida.png"));
  // "No hay ninguna partida activa." / "Pulse el botón  Comenzar para" / "iniciar una
  // nueva partida." in white, no title.
  EXPECT_EQ(PalabrasDatos(foto, 710, 2, kBlancoPuro), 5u);
  EXPECT_EQ(PalabrasDatos(foto, 710, 15, kBlancoPuro), 5u);
  EXPECT_EQ(PalabrasDatos(foto, 710, 28, kBlancoPuro), 4u);
  EXPECT_TRUE(mesa->Paneles.Txt_DPTitulo->isHidden());

  c.partida.PartidaEnJuego = true;
  c.partida.CodigoPartida = "202612121530";
  c.partida.PartidaArchivadaAbierta = true;
  c.partida.CodigoPartidaOriginal = "202511031845";
  c.partida.ModoJuego = 2;
  mesa->DibujaDatosPartida();
  mesa->DibujaMarcadorEnBoton();
  foto = Guarda(QStringLiteral("paneles_partida_archivada.png"));
  // The start in green on the top row; "Modificando" in white and the original's start
  // "3 Nov 2025 18:45" in green on the bottom one.
  EXPECT_EQ(PalabrasDatos(foto, 710, 2, kVerdePuro), 4u);
  EXPECT_EQ(PalabrasDatos(foto, 710, 28, kBlancoPuro), 1u);
  EXPECT_EQ(PalabrasDatos(foto, 710, 28, kVerdePuro), 4u);
  EXPECT_EQ(PalabrasDatos(foto, 710, 2, kBlancoPuro), 0u);
}

}  // namespace
}  // namespace tarvelo::prueba
