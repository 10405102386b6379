// A picture for a person to look at: one panel holding a selector, a slider, a spin
// field and a page button, written into the build folder's test output.
#include "entorno_prueba.h"
#include "foto_prueba.h"
#include "kit_fixture.h"

#include <QDir>
#include <QLineEdit>

namespace tarvelo::prueba {
namespace {

using CapturaControles = KitTest;

TEST_F(CapturaControles, PanelWithOneOfEachControl) {
  k.TituloControl[9] = QStringLiteral("Control del jugador");
  k.TituloControl[97] = QStringLiteral("Velocidad de juego");
  k.TituloControl[111] = QStringLiteral("Tantos de la partida");
  TablaTextoSelector textos(107, std::vector<std::string>(7, std::string(38, ' ')));
  textos[9][1] = "Manual";
  textos[9][2] = "Automático";
  textos[9][3] = "Remoto";
  TablaDefSpin defs{};
  defs[111] = {5, 995, 5, "&&@", false};
  EnlaceSpin enlace;
  enlace.DefSpin = &defs;

  Superficie panel;
  panel.resize(360, 150);
  DibujaFondoControl(panel, QString());
  Selector selector(k, textos, 9, 2, &panel);
  selector.setGeometry(10, 10, 180, 40);
  selector.FijaOpcion(2);
  Potenciometro deslizador(k, 97, 50, &panel);
  deslizador.setGeometry(200, 10, 132, 40);
  deslizador.FijaValor(50);
  Spin spin(k, enlace, 111, 30, &panel);
  spin.setGeometry(10, 70, 200, 29);
  spin.FijaValor(30);
  BotonPaginas paginas(k, &panel);
  paginas.move(220, 72);

  const QImage img = panel.grab().toImage();
  EXPECT_EQ(img.size(), QSize(360, 150));
  QString carpeta = qEnvironmentVariable("TARVELO_TEST_OUT");
  if (carpeta.isEmpty()) carpeta = CarpetaSalidaPruebas();
  QDir().mkpath(carpeta);
  EXPECT_TRUE(img.save(QDir(carpeta).filePath(QStringLiteral("controles_selector_deslizador_spin_paginas.png"))));
  EXPECT_EQ(spin.Tex_Spin()->text(), QStringLiteral("30"));

  // Read off the picture: each control's caption in dark blue (0,0,160), centred over
  // the selector and the slider, at the spin's left; the option in black on the
  // selector's field; the page button's four green arrows.
  const QRgb azul = qRgb(0, 0, 160);
  const auto control = Palabras(img, QRect(10, 0, 180, 14), azul, 4);
  EXPECT_EQ(control.size(), 3u);  // "Control del jugador"
  EXPECT_NEAR(Centro(control), 10 + 90, 3);
  const auto velocidad = Palabras(img, QRect(200, 0, 132, 14), azul, 4);
  EXPECT_EQ(velocidad.size(), 3u);  // "Velocidad de juego"
  EXPECT_NEAR(Centro(velocidad), 200 + 66, 3);
  const auto tantos = Palabras(img, QRect(10, 72, 140, 20), azul);
  ASSERT_EQ(tantos.size(), 4u);  // "Tantos de la partida"
  EXPECT_NEAR(tantos.front().first, 14, 3);
  const auto opcion = Palabras(img, QRect(44, 28, 140, 16), qRgb(0, 0, 0));
  EXPECT_EQ(opcion.size(), 1u);  // "Automático"
  EXPECT_NEAR(Centro(opcion), 115, 4);
  EXPECT_EQ(Tramos(QPoint(220, 84), QPoint(350, 84),
                   [&](QPoint p) { return qGreen(img.pixel(p)) > qRed(img.pixel(p)) + 40; }),
            4);
}

}  // namespace
}  // namespace tarvelo::prueba
