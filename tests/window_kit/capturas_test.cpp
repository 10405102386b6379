// Pictures for a person to look at: a message box of each kind and a panel of
// controls, written as PNG files into the build folder's test output.
#include "entorno_prueba.h"
#include "foto_prueba.h"
#include "kit_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QTextBrowser>

namespace tarvelo::prueba {
namespace {

QString Salida(const QString& nombre) {
  QString carpeta = qEnvironmentVariable("TARVELO_TEST_OUT");
  if (carpeta.isEmpty()) carpeta = CarpetaSalidaPruebas();
  QDir().mkpath(carpeta);
  return QDir(carpeta).filePath(nombre);
}

using CapturasTest = KitTest;

TEST_F(CapturasTest, MessageBoxOfEachKind) {
  k.AnchoMesa = 710;
  k.AltoPantalla = 600;
  const struct {
    int clase, lineas, tema;
    const char *titulo, *texto, *archivo;
  } cajas[] = {
      {1, 3, 2158, "Opción de devolver fichas",
       "El jugador Norte tiene 5 dobles entre sus fichas iniciales y ha optado por rechazarlas y repetir el juego.",
       "mensaje_clase1.png"},
      {2, 4, 0, "Salir del programa",
       "Tiene que apagar la Grabadora de jugadas antes de poder abandonar el programa.\n¿Desea apagarla ahora?",
       "mensaje_clase2.png"},
      {3, 9, 2180, "Guardar los datos de la partida",
       "La partida no ha terminado. Si pulsa Guardar la partida podrá continuarla más adelante desde el "
       "Histórico de partidas. Si pulsa Borrar la partida se eliminarán todos sus datos.",
       "mensaje_clase3.png"},
  };
  for (const auto& c : cajas) {
    VentanaMensaje v(k, QString::fromUtf8(c.titulo), QString::fromUtf8(c.texto), c.lineas, c.clase, c.tema);
    const QImage imagen = v.grab().toImage();
    EXPECT_EQ(imagen.size(), QSize(400, 16 * c.lineas + 128));
    EXPECT_TRUE(imagen.save(Salida(QString::fromUtf8(c.archivo)))) << c.archivo;
  }
}

TEST_F(CapturasTest, PanelOfControls) {
  // Start-up fills the captions; these are the ones shown here.
  k.TituloControl[51] = QString::fromUtf8("Sonidos de la aplicación");
  k.TituloControl[52] = QStringLiteral("Pausa entre jugadas");
  k.TituloControl[75] = QStringLiteral("Cambiar el fondo de la mesa de juego");
  k.TituloControl[90] = QStringLiteral("Opciones");
  QWidget ventana;
  ventana.resize(460, 230);
  Superficie fondo(&ventana);
  fondo.resize(460, 230);
  fondo.Borra();
  DibujaBordeSaliente(fondo);
  DibujaMarcoSeccion(fondo, 14, 20, 430, 110, QStringLiteral("Personalización"));
  Buleano sonidos(k, 51, true, &ventana);
  sonidos.setGeometry(28, 34, 200, 23);
  sonidos.FijaValor(true);
  Buleano pausa(k, 52, false, &ventana);
  pausa.setGeometry(28, 62, 200, 23);
  pausa.FijaValor(false);
  Superficie panel(&ventana);
  panel.setGeometry(240, 34, 190, 44);
  DibujaFondoControl(panel, QStringLiteral("Sonidos"));
  Pulsador corto(k, 90, &ventana);
  corto.setGeometry(28, 96, 66, 23);
  corto.Dibuja();
  Pulsador largo(k, 75, &ventana);
  largo.setGeometry(110, 96, 200, 23);
  DibujaPulsador(k, largo, 75, true, false);
  k.VelocidadJuego = 100;
  QLineEdit titulo(&ventana);
  titulo.setText(QStringLiteral("Partida del sábado"));
  titulo.resize(220, 20);
  DibujaMarcoTexto(fondo, titulo, 14, 160, QStringLiteral("Título de la partida"), 260);
  Superficie hundido(&ventana);
  hundido.setGeometry(300, 150, 140, 60);
  hundido.Borra();
  DibujaBordeHundido(hundido);
  EscribeRelieve(hundido, 12, 20, QStringLiteral("Relieve"), true);
  const QImage imagen = ventana.grab().toImage();
  EXPECT_TRUE(imagen.save(Salida(QStringLiteral("panel_controles.png"))));

  // Read off the picture: each caption's words in its colour where the layout puts it
  // (dark red 168,0,0 for a section, dark blue 0,0,160 for the rest, blue on buttons).
  const QRgb rojo = qRgb(168, 0, 0), azul = qRgb(0, 0, 160), azulBoton = qRgb(0, 0, 255);
  const auto seccion = Palabras(imagen, QRect(14, 8, 430, 14), rojo);
  EXPECT_EQ(seccion.size(), 1u);              // "Personalización"
  EXPECT_NEAR(Centro(seccion), 14 + 215, 3);  // centred over its frame
  const auto sonido = Palabras(imagen, QRect(48, 36, 180, 18), azul);
  ASSERT_EQ(sonido.size(), 4u);  // "Sonidos de la aplicación", past the lamp
  EXPECT_NEAR(sonido.front().first, 53, 3);
  EXPECT_EQ(Palabras(imagen, QRect(48, 64, 180, 18), azul).size(), 3u);  // "Pausa entre jugadas"
  // The lamps: lit bright green, unlit dark green.
  auto verdeMax = [&](int y) {
    int v = 0;
    for (int j = y; j < y + 23; ++j)
      for (int i = 28; i < 50; ++i) v = std::max(v, qGreen(imagen.pixel(i, j)) - qRed(imagen.pixel(i, j)));
    return v;
  };
  EXPECT_GT(verdeMax(34), 120);
  EXPECT_LT(verdeMax(62), 100);
  EXPECT_GT(verdeMax(62), 30);
  EXPECT_NEAR(Centro(Palabras(imagen, QRect(240, 34, 190, 14), azul, 4)), 240 + 95, 3);  // "Sonidos"
  const auto opciones = Palabras(imagen, QRect(28, 96, 66, 23), azulBoton);
  EXPECT_EQ(opciones.size(), 1u);
  EXPECT_NEAR(Centro(opciones), 28 + 33, 3);
  EXPECT_EQ(Palabras(imagen, QRect(110, 96, 200, 23), azulBoton).size(), 8u);  // "Cambiar el fondo de la mesa de juego"
  EXPECT_EQ(Palabras(imagen, QRect(14, 150, 260, 14), azul).size(), 4u);      // "Título de la partida"
  EXPECT_EQ(Palabras(imagen, QRect(302, 152, 136, 56), azul, 4).size(), 1u);  // "Relieve"
  EXPECT_FALSE(titulo.isHidden());
  EXPECT_TRUE(QRect(14, 160, 260, 40).contains(titulo.geometry()));
}

TEST(AyudaQtTest, OpensOurPageOrThePlainPageOfTheTopic) {
  EXPECT_TRUE(AyudaQt::PaginaTema(2158).contains(QStringLiteral("devolver")));
  EXPECT_TRUE(AyudaQt::PaginaTema(4321).contains(QStringLiteral("4321")));
  ContextoKit k;
  AyudaQt ayuda(k);
  ayuda.AbreTema(3500);
  ASSERT_NE(ayuda.Ventana(), nullptr);
  EXPECT_TRUE(ayuda.Ventana()->isVisible());
  EXPECT_EQ(ayuda.Ventana()->property("tema").toInt(), 3500);
  EXPECT_TRUE(ayuda.Ventana()->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("Administrador")));
  ayuda.Ventana()->close();
}

// Every topic a box or a help button passes gets a page of its own, not the plain one.
TEST(AyudaQtTest, EveryTopicTheProgramPassesHasItsOwnPage) {
  const QString plana = AyudaQt::PaginaTema(4321).replace(QStringLiteral("4321"), QString());
  for (int tema : {1020, 1040, 2000, 2153, 2158, 2159, 2180, 2181, 3500, 5240}) {
    QString pagina = AyudaQt::PaginaTema(tema);
    EXPECT_NE(pagina.replace(QString::number(tema), QString()), plana) << tema;
  }
}

}  // namespace
}  // namespace tarvelo::prueba
