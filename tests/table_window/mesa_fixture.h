// A table window over a fresh game context, laid out for a given screen, with helpers
// to put hands and a stock on the table.
#pragma once

#include "engine/contexto.h"
#include "entorno_prueba.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"

#include <QDir>
#include <QImage>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::prueba {

// Where test pictures and reports go: $TARVELO_TEST_OUT, else a folder of the run's own.
inline QString CarpetaSalida() { return CarpetaSalidaPruebas(); }

class MesaFixture : public ::testing::Test {
 protected:
  void Prepara(int ancho, int alto) {
    mesa = std::make_unique<Mesa>(c, k);
    mesa->FijaPantalla(ancho, alto);
    c.ajustes.TipoTapiz = 1;
    c.ajustes.ColorTapiz = 0x206020;  // a dark green (BGR)
    mesa->DisponeVentanaMesa();
    mesa->PreparaTapizMesa();
  }

  // Seat p receives the tiles given as pairs of pips, in slots 1, 2, ...
  void DaMano(int p, std::initializer_list<std::pair<int, int>> fichas) {
    int i = 0;
    for (auto [a, b] : fichas) {
      ++i;
      c.mesa.Manos[p][i] = {std::int16_t(a), std::int16_t(b), FichaEnMano};
    }
    c.mesa.FichasRecibidas[p] = std::int16_t(i);
    c.mesa.FichasEnMano[p] = std::int16_t(i);
  }

  // The tile (a, b) chosen for the first end showing one of its pips, else for end 1.
  void EligeExtremo(int a, int b) {
    EstadoMesa& m = c.mesa;
    m.LadoElegido = JugadaExtremo1;
    m.PintaJugada1 = std::int16_t(a);
    m.PintaJugada2 = std::int16_t(b);
    for (int lado : {1, 2}) {
      if (m.Extremos[lado] == a || m.Extremos[lado] == b) {
        m.LadoElegido = std::int16_t(lado);
        m.PintaJugada1 = m.Extremos[lado];
        m.PintaJugada2 = std::int16_t(m.Extremos[lado] == a ? b : a);
        break;
      }
    }
  }

  QRgb Pixel(int x, int y) const { return mesa->Lienzo().pixel(x, y); }
  QRgb Fondo(int x, int y) const { return mesa->Pic_Marmol.pixel(x, y); }
  // True when the rectangle shows nothing but the clean table.
  bool Limpio(int x, int y, int w, int h) const {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (Pixel(i, j) != Fondo(i, j)) return false;
    return true;
  }

  // The window as shown, saved in the output folder; it must be the table's size.
  void Guarda(const QString& nombre) {
    const QString carpeta = CarpetaSalida();
    const QImage img = mesa->grab().toImage();
    ASSERT_EQ(img.size(), mesa->Lienzo().size());
    EXPECT_TRUE(img.save(carpeta + QStringLiteral("/") + nombre));
  }

  Contexto c;
  ContextoKit k;
  std::unique_ptr<Mesa> mesa;
};

}  // namespace tarvelo::prueba
