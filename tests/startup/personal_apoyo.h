// Test support for the personalisation window: a table window laid out over a fresh
// context with the start-up's tables, a kit whose clock, loudspeaker and help are
// fakes, and the window opened over them. The context's seams stay headless, so the
// messages, sounds and the table's redraws are recorded; a test that wants the table
// window's own controls to change points the table seam at the window.
#pragma once

#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "startup/personal.h"
#include "startup/tablas_textos.h"
#include "table_window/mesa.h"
#include "table_window/mesa_fixture.h"
#include "window_kit/kit_fixture.h"

#include <QImage>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvelo::prueba {

class PersonalTest : public ::testing::Test {
 protected:
  PersonalTest() {
    k.Reloj = std::make_unique<RelojFalso>(registro);
    k.Altavoz = std::make_unique<AltavozFalso>(registro);
    k.Ayuda = std::make_unique<AyudaFalsa>(registro);
    mesa = std::make_unique<Mesa>(c, k);
    mesa->FijaPantalla(1024, 768);
    c.ajustes.TipoTapiz = 1;
    c.ajustes.ColorTapiz = 0x206020;
    mesa->DisponeVentanaMesa();
    mesa->PreparaTapizMesa();
    IniciaTablasYTextos(c, k);
    k.VelocidadJuego = 100;  // the kit's pauses go by at once
    c.ajustes.VelocidadJuego = 100;
  }

  VentanaPersonal& Abre() {
    ventana = std::make_unique<VentanaPersonal>(c, k, *mesa);
    return *ventana;
  }

  // A press (and its release) on a widget of the window at (x, y) of it.
  static void Pulsa(QWidget& w, int x = 10, int y = 20) {
    Envia(w, QEvent::MouseButtonPress, x, y);
    Envia(w, QEvent::MouseButtonRelease, x, y);
  }
  void PulsaSelector(int n) { Pulsa(*ventana->Pic_Selector[std::size_t(n)], 10, 20); }
  void PulsaBuleano(int n) { Pulsa(*ventana->Pic_Buleano[std::size_t(n)], 5, 5); }
  void PulsaBoton(QWidget& w) { Pulsa(w, 24, 24); }

  // The messages shown, as (title, text, lines, kind, help topic).
  std::vector<LlamadaServicio> Mensajes() const { return c.headless->De("MuestraMensaje"); }
  std::vector<std::string> Titulos() const {
    std::vector<std::string> t;
    for (const auto& m : Mensajes()) t.push_back(m.argumentos.at(0));
    return t;
  }
  int Cuenta(const std::string& llamada) const { return c.headless->Cuenta(llamada); }
  void Olvida() {
    c.headless->OlvidaLlamadas();
    registro.clear();
  }

  // Whether `texto`, embossed as the window writes it, stands at (x, y) of the surface.
  static bool MuestraRelieve(Superficie& fondo, int x, int y, const QString& texto) {
    Superficie muestra;
    muestra.Fuente = fondo.Fuente;
    muestra.resize(muestra.AnchoTexto(texto) + 2, muestra.AltoTexto() + 2);
    muestra.ColorFondo = fondo.Imagen().pixelColor(x - 1, y - 1);
    muestra.Borra();
    EscribeRelieve(muestra, 0, 0, texto, true);
    const QImage& a = muestra.Imagen();
    const QImage& b = fondo.Imagen();
    for (int j = 0; j < a.height(); ++j)
      for (int i = 0; i < a.width(); ++i)
        if (a.pixel(i, j) != b.pixel(x + i, y + j)) return false;
    return true;
  }

  // The window's picture, saved in the output folder.
  void Guarda(QWidget& w, const QString& nombre) {
    EXPECT_TRUE(w.grab().toImage().save(CarpetaSalida() + QStringLiteral("/") + nombre));
  }

  Registro registro;
  Contexto c;
  ContextoKit k;
  std::unique_ptr<Mesa> mesa;
  std::unique_ptr<VentanaPersonal> ventana;
};

}  // namespace tarvelo::prueba
