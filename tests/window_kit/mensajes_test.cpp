#include "kit_fixture.h"

#include "engine/contexto.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace tarvelo::prueba {
namespace {

VentanaMensaje* Abierta() { return qobject_cast<VentanaMensaje*>(QApplication::activeModalWidget()); }

class MensajesTest : public KitTest {
 protected:
  MensajesTest() {
    k.AnchoMesa = 710;
    k.AnchoPantalla = 800;
    k.AltoPantalla = 600;
  }

  // Opens a box, lets `paso` act on it, and returns the answer the call left.
  bool Pregunta(int clase, std::function<void(VentanaMensaje*)> paso, int tema = 0) {
    Luego([paso] { paso(Abierta()); });
    MuestraMensaje(k, QStringLiteral("Título"), QStringLiteral("Texto"), 2, clase, tema);
    return k.RespuestaMensaje;
  }
};

TEST_F(MensajesTest, LayoutOfEachKind) {
  const struct {
    int clase, lineas, tema;
    int alto, yBotones;
  } casos[] = {{1, 2, 0, 160, 100}, {2, 13, 0, 336, 276}, {3, 5, 2180, 208, 148}, {1, 1, 3500, 144, 84}};
  for (const auto& c : casos) {
    VentanaMensaje v(k, QStringLiteral("T"), QStringLiteral("M"), c.lineas, c.clase, c.tema);
    EXPECT_EQ(v.size(), QSize(400, c.alto));
    EXPECT_EQ(v.Tex_Titulo->geometry(), QRect(20, 16, 365, 19));
    EXPECT_EQ(v.Tex_Mensaje->geometry(), QRect(20, 49, 365, 16 * c.lineas + 3));
    EXPECT_EQ(v.Tex_Titulo->font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(v.Tex_Titulo->font().bold());
    const struct {
      Superficie* boton;
      bool visible;
      int x;
    } botones[] = {{v.Pic_BotSalir, c.clase == 1, 336},  {v.Pic_BotAceptar, c.clase == 2, 171},
                   {v.Pic_BotCancelar, c.clase == 2, 332}, {v.Pic_BotGuardar, c.clase == 3, 171},
                   {v.Pic_BotBorrar, c.clase == 3, 332},  {v.Pic_BotAyuda, c.tema != 0, 15}};
    for (const auto& b : botones) {
      EXPECT_EQ(!b.boton->isHidden(), b.visible) << c.clase << " " << b.boton->toolTip().toStdString();
      if (b.visible) {
        EXPECT_EQ(b.boton->pos(), QPoint(b.x, c.yBotones)) << b.boton->toolTip().toStdString();
        EXPECT_EQ(b.boton->cursor().shape(), Qt::BitmapCursor);
      }
    }
    EXPECT_EQ(k.RespuestaMensaje, c.clase == 1);
  }
}

TEST_F(MensajesTest, ButtonsShowTheirCellsOfTheButtonSheet) {
  VentanaMensaje v(k, QStringLiteral("T"), QStringLiteral("M"), 2, 2, 1);
  const struct {
    Superficie* boton;
    int x;
    const char* consejo;
  } celdas[] = {{v.Pic_BotAceptar, 0, "Aceptar"},          {v.Pic_BotCancelar, 49, "Cancelar"},
                {v.Pic_BotGuardar, 147, "Guardar la partida"}, {v.Pic_BotBorrar, 196, "Borrar la partida"},
                {v.Pic_BotAyuda, 294, "Ayuda"},             {v.Pic_BotSalir, 343, "Salir"}};
  for (const auto& c : celdas) {
    EXPECT_EQ(c.boton->Imagen(), k.BmpBoton.copy(c.x, 49, 48, 48)) << c.consejo;
    EXPECT_EQ(c.boton->toolTip(), QString::fromUtf8(c.consejo));
  }
}

TEST_F(MensajesTest, LabelsSinkIntoARaisedPanel) {
  VentanaMensaje v(k, QStringLiteral("T"), QStringLiteral("M"), 2, 1, 0);
  const QImage& f = v.Fondo->Imagen();
  EXPECT_EQ(QColor(f.pixel(0, 0)), ColorBGR(kBlanco));
  EXPECT_EQ(QColor(f.pixel(399, 159)), ColorBGR(kGris));
  // Title frame: grey top and left lines from (14, 15), light box to (385, 35).
  EXPECT_EQ(QColor(f.pixel(14, 15)), ColorBGR(kGris));
  EXPECT_EQ(QColor(f.pixel(200, 15)), ColorBGR(kGris));
  EXPECT_EQ(QColor(f.pixel(14, 30)), ColorBGR(kGris));
  EXPECT_EQ(QColor(f.pixel(385, 35)), ColorBGR(0xEAEAEA));
  EXPECT_EQ(QColor(f.pixel(200, 35)), ColorBGR(0xEAEAEA));
  // Text frame of 2 lines: from (14, 48) to (385, 84).
  EXPECT_EQ(QColor(f.pixel(14, 60)), ColorBGR(kGris));
  EXPECT_EQ(QColor(f.pixel(385, 84)), ColorBGR(0xEAEAEA));
}

TEST_F(MensajesTest, CentredOnTheTableOrTheWholeScreen) {
  {
    VentanaMensaje v(k, {}, {}, 2, 1, 0);
    EXPECT_EQ(v.pos(), QPoint(155, 220));
  }
  k.VentanaAuxiliarAbierta = true;
  k.AnchoPantalla = 1024;
  k.AltoPantalla = 768;
  {
    VentanaMensaje v(k, {}, {}, 2, 1, 0);
    EXPECT_EQ(v.pos(), QPoint(312, 304));
  }
  // Before the table is laid out: an 800 x 600 area.
  k.VentanaAuxiliarAbierta = false;
  k.AnchoMesa = 0;
  k.AltoPantalla = 0;
  {
    VentanaMensaje v(k, {}, {}, 13, 1, 0);
    EXPECT_EQ(v.pos(), QPoint(200, 132));
    EXPECT_EQ(k.AltoPantalla, 600);
  }
}

TEST_F(MensajesTest, QuestionAnswersByItsButtons) {
  EXPECT_TRUE(Pregunta(2, [](VentanaMensaje* v) { QTest::mouseClick(v->Pic_BotAceptar, Qt::LeftButton); }));
  EXPECT_FALSE(Pregunta(2, [](VentanaMensaje* v) { QTest::mouseClick(v->Pic_BotCancelar, Qt::RightButton); }));
  EXPECT_TRUE(Pregunta(3, [](VentanaMensaje* v) { QTest::mouseClick(v->Pic_BotGuardar, Qt::LeftButton); }));
  EXPECT_FALSE(Pregunta(3, [](VentanaMensaje* v) { QTest::mouseClick(v->Pic_BotBorrar, Qt::LeftButton); }));
  EXPECT_EQ(Sonidos(), (Registro{"toca 9", "toca 9", "toca 9", "toca 9"}));
}

TEST_F(MensajesTest, EnterGivesTheDefaultButton) {
  for (int clase : {2, 3}) {
    registro.clear();
    EXPECT_TRUE(Pregunta(clase, [](VentanaMensaje* v) { QTest::keyClick(v, Qt::Key_Return); })) << clase;
    EXPECT_EQ(Sonidos(), (Registro{"toca 9"}));
  }
}

// Esc, other keys and a close request must not answer a question: only a click or Enter.
TEST_F(MensajesTest, EscOtherKeysAndCloseLeaveAQuestionOpen) {
  for (int clase : {2, 3}) {
    bool seguiaAbierta = false;
    const bool respuesta = Pregunta(clase, [&seguiaAbierta, clase](VentanaMensaje* v) {
      QTest::keyClick(v, Qt::Key_Escape);
      QTest::keyClick(v, Qt::Key_A);
      QTest::keyClick(v, Qt::Key_Space);
      v->close();
      seguiaAbierta = v->isVisible() && Abierta() == v;
      QTest::mouseClick(clase == 2 ? v->Pic_BotCancelar : v->Pic_BotBorrar, Qt::LeftButton);
    });
    EXPECT_TRUE(seguiaAbierta) << clase;
    EXPECT_FALSE(respuesta) << clase;
  }
}

TEST_F(MensajesTest, InformationClosesByItsButtonOrAnyCharacterKey) {
  EXPECT_TRUE(Pregunta(1, [](VentanaMensaje* v) { QTest::mouseClick(v->Pic_BotSalir, Qt::LeftButton); }));
  EXPECT_EQ(Sonidos(), (Registro{"toca 9"}));
  registro.clear();
  EXPECT_TRUE(Pregunta(1, [](VentanaMensaje* v) { QTest::keyClick(v, Qt::Key_Escape); }));
  EXPECT_TRUE(Pregunta(1, [](VentanaMensaje* v) { QTest::keyClick(v, Qt::Key_X); }));
  EXPECT_TRUE(Pregunta(1, [](VentanaMensaje* v) { v->close(); }));
  EXPECT_TRUE(Sonidos().empty());  // keys close without a sound
}

TEST_F(MensajesTest, HelpButtonOpensTheTopicAndTheBoxStays) {
  bool seguiaAbierta = false;
  Pregunta(
      2,
      [&seguiaAbierta](VentanaMensaje* v) {
        QTest::mouseClick(v->Pic_BotAyuda, Qt::LeftButton);
        seguiaAbierta = v->isVisible();
        QTest::mouseClick(v->Pic_BotAceptar, Qt::LeftButton);
      },
      2158);
  EXPECT_TRUE(seguiaAbierta);
  EXPECT_EQ(k.AyudaMensaje, 2158);
  const Registro esperado{"para", "toca 9", "duerme 50", "ayuda 2158", "para", "toca 9", "duerme 50"};
  EXPECT_EQ(registro, esperado);
}

// A box opened while another shows lies over it; each call returns its own answer.
TEST_F(MensajesTest, BoxesStackAndEachCallGetsItsOwnAnswer) {
  bool respuestaInterior = false, primeraSeguiaAbierta = false;
  const bool exterior = Pregunta(2, [&](VentanaMensaje* primera) {
    Luego([&, primera] {
      QTest::mouseClick(Abierta()->Pic_BotAceptar, Qt::LeftButton);
      primeraSeguiaAbierta = primera->isVisible();
    });
    MuestraMensaje(k, QStringLiteral("Red"), QStringLiteral("Mensaje del administrador"), 2, 2, 0);
    respuestaInterior = k.RespuestaMensaje;
    EXPECT_EQ(Abierta(), primera);
    QTest::mouseClick(primera->Pic_BotCancelar, Qt::LeftButton);
  });
  EXPECT_TRUE(primeraSeguiaAbierta);
  EXPECT_TRUE(respuestaInterior);
  EXPECT_FALSE(exterior);
}

// The caller's side closes the boxes it opened over others, from inside their
// loops (the room does as it hands a table over): each returns its "Cancelar"
// (an information box its exit), the box under them stays and answers as
// usual; a "Guardar" / "Borrar" box is never answered so.
TEST_F(MensajesTest, BoxesOverAGivenCountAreClosedAsTheirCancel) {
  struct Caso {
    int clase;
    bool cerrada;
    bool respuesta;
  };
  for (const Caso& caso : {Caso{1, true, true}, Caso{2, true, false}, Caso{3, false, true}}) {
    SCOPED_TRACE(caso.clase);
    int abiertasDentro = 0;
    bool interior = !caso.respuesta;
    bool interiorCerrada = false;
    const bool exterior = Pregunta(2, [&](VentanaMensaje* primera) {
      EXPECT_EQ(CajasAbiertas(k), 1);
      Luego([&] {
        abiertasDentro = CajasAbiertas(k);
        // From a timer inside the inner box's loop, as a room tick runs.
        QTimer::singleShot(0, [&] {
          CierraCajas(k, 1);
          if (caso.cerrada) return;
          // A "Guardar" box waits for the person.
          QTest::mouseClick(Abierta()->Pic_BotGuardar, Qt::LeftButton);
        });
      });
      MuestraMensaje(k, QStringLiteral("Sala"), QStringLiteral("Pregunta"), 2, caso.clase, 0);
      interior = k.RespuestaMensaje;
      interiorCerrada = true;
      EXPECT_EQ(Abierta(), primera);
      EXPECT_EQ(CajasAbiertas(k), 1);
      QTest::mouseClick(primera->Pic_BotAceptar, Qt::LeftButton);
    });
    EXPECT_TRUE(interiorCerrada);
    EXPECT_EQ(abiertasDentro, 2);
    EXPECT_EQ(interior, caso.respuesta);
    EXPECT_TRUE(exterior);
    EXPECT_EQ(CajasAbiertas(k), 0);
  }
  // Nothing over the count: nothing closes.
  EXPECT_TRUE(Pregunta(2, [this](VentanaMensaje* v) {
    CierraCajas(k, 1);
    QTest::mouseClick(v->Pic_BotAceptar, Qt::LeftButton);
  }));
}

TEST_F(MensajesTest, TextIsShownPlainWithItsLineBreaks) {
  VentanaMensaje v(k, QStringLiteral("Final de Partida"), QStringLiteral("<b>uno</b>\r\ndos"), 2, 1, 0);
  EXPECT_EQ(v.Tex_Titulo->text(), QStringLiteral("Final de Partida"));
  EXPECT_EQ(v.Tex_Mensaje->text(), QStringLiteral("<b>uno</b>\ndos"));
  EXPECT_EQ(v.Tex_Mensaje->textFormat(), Qt::PlainText);
  EXPECT_TRUE(v.Tex_Mensaje->wordWrap());
}

// A text that wraps into more lines than its caller counted makes the box taller; one
// taller than the screen scrolls inside a box that stays on the screen, its title and
// buttons on show.
TEST_F(MensajesTest, EveryTextIsWholeAndEveryBoxWithinTheScreen) {
  QString notaLarga;
  for (int i = 1; i <= 99; ++i) notaLarga += QStringLiteral("Aviso de la sala, línea %1\r\n").arg(i);
  const QString idc53 = QString::fromUtf8(
      "IDC 53: No se encuentra el fichero  de inicialización Tarv36.ini. Se ha creado automáticamente con los "
      "valores establecidos por defecto.");
  const struct {
    const char* nombre;
    QString texto;
    int lineas, clase, altoPantalla;
    bool desplaza;
  } casos[] = {
      {"start-up notice", idc53, 3, 1, 600, false},
      {"room notice, 600", notaLarga, 99, 1, 600, true},
      {"room notice, 768, question", notaLarga, 99, 2, 768, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    k.AltoPantalla = c.altoPantalla;
    VentanaMensaje v(k, QStringLiteral("T"), c.texto, c.lineas, c.clase, 2000);
    EXPECT_GE(v.y(), 0);
    EXPECT_LE(v.y() + v.height(), c.altoPantalla);
    // The text whole: in its frame, or in the scrolled area with every line reachable.
    QLabel* t = v.Tex_Mensaje;
    EXPECT_GE(t->height(), t->heightForWidth(t->width()));
    const auto* area = v.findChild<QScrollArea*>();
    EXPECT_EQ(area != nullptr, c.desplaza);
    const int fondoTexto = area ? area->geometry().bottom() : t->geometry().bottom();
    if (area) {
      v.show();  // the bars take their range from the laid-out area
      EXPECT_EQ(area->widget(), t);
      EXPECT_EQ(area->geometry().top(), 49);
      EXPECT_GE(area->verticalScrollBar()->maximum(), t->height() - area->height());
    }
    // The buttons under the text and inside the box.
    for (Superficie* b : {v.Pic_BotSalir, v.Pic_BotAceptar, v.Pic_BotCancelar, v.Pic_BotAyuda}) {
      if (b->isHidden()) continue;
      EXPECT_GT(b->y(), fondoTexto);
      EXPECT_LE(b->y() + b->height(), v.height());
    }
  }
}

// Pixels in the title's colour within r of the picture.
int TintaTitulo(const QImage& img, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += QColor(img.pixel(x, y)) == ColorBGR(0x800000);
  return n;
}

// The title set in the box's type on a strip wide enough for anything: what a whole title
// puts on show.
int TintaTituloEntero(const QFont& fuente, const QString& titulo) {
  QImage img(2000, 40, QImage::Format_RGB32);
  img.fill(ColorBGR(kGrisPanel));
  QPainter p(&img);
  p.setFont(fuente);
  p.setPen(ColorBGR(0x800000));
  p.drawText(0, QFontMetrics(fuente).ascent(), titulo);
  p.end();
  return TintaTitulo(img, img.rect());
}

// A title wider than its strip is drawn whole: the box widens within the screen, and past
// that the type steps down. One that fits keeps the usual box to the pixel.
TEST_F(MensajesTest, EveryTitleIsDrawnWholeInItsStrip) {
  const struct {
    const char* titulo;
    int anchoMesa, anchoPantalla, clase;
    int ancho;  // of the box; 0: wider than the usual one
    bool menor;  // a smaller type
  } casos[] = {
      {"Error FC en el borrado de la partida", 710, 800, 2, 400, false},  // just fits
      {"Incidencia en la grabación de datos iniciales", 710, 800, 1, 0, false},  // the longest in use
      {"Incidencia en la carga de datos iniciales", 0, 0, 1, 0, false},  // start-up: no table yet
      {"Error FC en la grabación de la partida", 934, 1024, 3, 0, false},
      {"Error de conexión en un servidor cuyo nombre es mucho más largo que la pantalla entera", 710, 800, 2, 800,
       true},
  };
  for (const auto& c : casos) {
    const QString titulo = QString::fromUtf8(c.titulo);
    SCOPED_TRACE(c.titulo);
    k.AnchoMesa = c.anchoMesa;
    k.AnchoPantalla = c.anchoPantalla;
    k.AltoPantalla = c.anchoPantalla == 0 ? 0 : 600;
    VentanaMensaje v(k, titulo, QStringLiteral("Texto"), 2, c.clase, 2000);
    const QRect tira = v.Tex_Titulo->geometry();
    const QImage foto = v.grab().toImage();
    EXPECT_EQ(TintaTitulo(foto, tira), TintaTituloEntero(v.Tex_Titulo->font(), titulo));
    EXPECT_GT(TintaTitulo(foto, tira), 0);
    EXPECT_EQ(v.Tex_Titulo->font().pixelSize() < 16, c.menor);
    // Within the screen (800 wide before the table is laid out), the frames and the
    // buttons following the box's width.
    const int pantalla = c.anchoPantalla == 0 ? 800 : c.anchoPantalla;
    EXPECT_GE(v.x(), 0);
    EXPECT_LE(v.x() + v.width(), pantalla);
    if (c.ancho) EXPECT_EQ(v.width(), c.ancho);
    else EXPECT_GT(v.width(), 400);
    const int extra = v.width() - 400;
    EXPECT_EQ(tira, QRect(20, 16, 365 + extra, 19));
    EXPECT_EQ(v.Tex_Mensaje->geometry(), QRect(20, 49, 365 + extra, 35));
    EXPECT_EQ(QColor(v.Fondo->Imagen().pixel(385 + extra, 35)), ColorBGR(0xEAEAEA));
    EXPECT_EQ(QColor(v.Fondo->Imagen().pixel(v.width() - 1, 100)), ColorBGR(kGris));
    EXPECT_EQ(v.Pic_BotAyuda->pos(), QPoint(15, 100));
    Superficie* derecho = c.clase == 1 ? v.Pic_BotSalir : c.clase == 2 ? v.Pic_BotCancelar : v.Pic_BotBorrar;
    EXPECT_EQ(derecho->pos(), QPoint((c.clase == 1 ? 336 : 332) + extra, 100));
    if (extra == 0) {
      EXPECT_EQ(v.size(), QSize(400, 160));
      EXPECT_EQ(v.pos(), QPoint(155, 220));
      EXPECT_EQ(v.Tex_Titulo->font().pixelSize(), 16);
    }
  }
}

TEST_F(MensajesTest, AdapterCarriesSettingsAnswerAndPointerToTheEngine) {
  Contexto c;
  QWidget mesa;
  AdaptadorKit adaptador(c, k, [&mesa](Control control) { return control == Control::Mesa ? &mesa : nullptr; });
  c.ajustes.Sonido = false;
  c.flujo.RespuestaMensaje = true;
  Luego([] { QTest::mouseClick(Abierta()->Pic_BotCancelar, Qt::LeftButton); });
  adaptador.MuestraMensaje("Guardar los datos de la partida", "¿Guardar?", 3, 2, 0);
  EXPECT_FALSE(c.flujo.RespuestaMensaje);
  EXPECT_TRUE(Sonidos().empty());  // the engine's sound setting reached the kit
  adaptador.PonCursor(Control::Mesa, 12);
  EXPECT_EQ(mesa.cursor().shape(), Qt::ForbiddenCursor);
  EXPECT_EQ(c.flujo.CursorActual, 12);
  c.ajustes.VelocidadJuego = 0;
  const std::uint32_t antes = reloj_->ahora;
  adaptador.Pausa(10);
  EXPECT_EQ(reloj_->ahora - 1 - antes, 80u);  // 10 x 7.9998 ms
}

}  // namespace
}  // namespace tarvelo::prueba
