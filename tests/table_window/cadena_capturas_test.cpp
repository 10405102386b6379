// Screenshots for a person to look at, written to the test output folder: a long chain
// in the middle of a hand (plain and in the players' colours, with the end arrows), the
// shuffle grid and the manual-deal board, at 800 x 600 and 1024 x 768.
#include "engine/mesa.h"
#include "table_window/movimiento_fixture.h"
#include "window_kit/foto_prueba.h"


#include <algorithm>
#include <random>

namespace tarvelo::prueba {
namespace {

class CapturasCadena : public MovimientoFixture {
 protected:
  void Abre(int ancho, int alto) {
    c.ajustes.TipoTapiz = 2;
    c.ajustes.TexturaTapiz = 0;
    MovimientoFixture::Abre(ancho, alto);
    c.ajustes.TipoTapiz = 2;
    mesa->PreparaTapizMesa();
  }

  // Four seats in pairs, a seeded deal and random legal play until `tiradas` tiles lie
  // on the chain: hands, play records and chain as the engine leaves them.
  void JuegaMano(unsigned semilla, int tiradas) {
    c.partida.NumJugadores = 4;
    c.partida.FichasPorJugador = 7;
    c.partida.EstadoJugador = {0, 1, 1, 1, 1};
    c.partida.FichasVisibles = {0, 1, 1, 1, 2};
    std::vector<std::pair<int, int>> baraja;
    for (int a = 0; a <= 6; ++a)
      for (int b = 0; b <= a; ++b) baraja.push_back({a, b});
    std::mt19937 azar(semilla);
    std::shuffle(baraja.begin(), baraja.end(), azar);
    for (int p = 1; p <= 4; ++p) {
      for (int i = 1; i <= 7; ++i) {
        auto [a, b] = baraja[std::size_t((p - 1) * 7 + i - 1)];
        c.mesa.Manos[p][i] = {std::int16_t(a), std::int16_t(b), FichaEnMano};
      }
      c.mesa.FichasRecibidas[p] = c.mesa.FichasEnMano[p] = 7;
    }
    c.mesa.ManoEnJuego = true;
    c.mesa.JugadorSalida = 1;
    c.mesa.Jugadas.assign(60, {});
    c.mesa.GeometriaJugadas.assign(60, {});
    int n = 0, puestas = 0, jugador = 1, pases = 0;
    int ext[3] = {0, 9, 9};
    while (puestas < tiradas) {
      std::vector<std::pair<int, int>> opciones;  // slot, end
      for (int i = 1; i <= 7; ++i) {
        const CasillaMano& f = c.mesa.Manos[jugador][i];
        if (f.Estado != FichaEnMano) continue;
        if (n == 0) opciones.push_back({i, 1});
        for (int lado = 1; lado <= 2 && n > 0; ++lado)
          if (f.PintaA == ext[lado] || f.PintaB == ext[lado]) opciones.push_back({i, lado});
      }
      RegJugada& r = c.mesa.Jugadas[std::size_t(++n)];
      r.Jugador = std::int16_t(jugador);
      if (opciones.empty()) {
        r.Accion = JugadaPase;
        if (++pases == 4) break;  // blocked
      } else {
        pases = 0;
        auto [i, lado] = opciones[azar() % opciones.size()];
        CasillaMano& f = c.mesa.Manos[jugador][i];
        const int cubre = n == 1 ? f.PintaA : ext[lado];
        const int abre = f.PintaA == cubre ? f.PintaB : f.PintaA;
        if (n == 1) ext[2] = cubre;
        ext[lado] = abre;
        r.Accion = std::int16_t(lado);
        r.CaraCubre = std::int16_t(cubre);
        r.CaraAbre = std::int16_t(abre);
        r.Doble = cubre == abre ? -1 : 0;
        f.Estado = FichaJugadaEnMesa;
        --c.mesa.FichasEnMano[jugador];
        ++puestas;
        if (c.mesa.FichasEnMano[jugador] == 0) break;
      }
      jugador = jugador % 4 + 1;
    }
    c.mesa.NumJugada = std::int16_t(n);
    c.mesa.JugadorTurno = std::int16_t(jugador % 4 + 1);
    mesa->CalculaDisposicionManos();
    for (int p = 1; p <= 4; ++p) mesa->DibujaManoJugador(std::int16_t(p));
    mesa->CalculaPosicionesCarro(std::int16_t(n));
    mesa->DibujaCarro(std::int16_t(n));
    mesa->ColocaFlechasExtremos();
    mesa->Moviles.Ima_FlechaDer->show();
    mesa->Moviles.Ima_FlechaIzq->show();
  }
};

QString Tam(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

TEST_F(CapturasCadena, LongChainInTheMiddleOfAHand) {
  for (QSize pantalla : {QSize(800, 600), QSize(1024, 768)}) {
    Abre(pantalla.width(), pantalla.height());
    JuegaMano(7, 17);
    // The arrows sit beside the ends, in the direction each end grows.
    for (int e = 1; e <= 2; ++e) {
      const PosicionFlecha f = PosicionFlechaExtremo(mesa->Cadena, e);
      QLabel* flecha = e == 1 ? mesa->Moviles.Ima_FlechaDer : mesa->Moviles.Ima_FlechaIzq;
      EXPECT_EQ(flecha->pos(), QPoint(f.X, f.Y));
      EXPECT_EQ(flecha->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                mesa->Moviles.Ima_Flechas[std::size_t(f.Direccion)]);
    }
    Guarda(QStringLiteral("cadena_%1.png").arg(Tam(pantalla)));
    c.ajustes.ColorearFichas = true;
    mesa->DibujaCarro(c.mesa.NumJugada);
    Guarda(QStringLiteral("cadena_colores_%1.png").arg(Tam(pantalla)));
    c.ajustes.ColorearFichas = false;
    mesa.reset();
  }
}

// The arrow's head is wider than its shaft: a line across the picture on the side of the
// direction it points holds more of the arrow than the line as far from the other side.
TEST_F(CapturasCadena, EachEndArrowPointsItsOwnWay) {
  Abre(1024, 768);
  for (int d = 1; d <= 4; ++d) {
    const QImage& a = mesa->Moviles.Ima_Flechas[std::size_t(d)];
    ASSERT_EQ(a.size(), QSize(32, 32)) << d;
    const bool vertical = d == 2 || d == 4;
    auto cuenta = [&](int k) {
      int n = 0;
      for (int i = 0; i < 32; ++i) n += qAlpha(vertical ? a.pixel(i, k) : a.pixel(k, i)) != 0;
      return n;
    };
    const int bajo = cuenta(11), alto = cuenta(20);  // towards 0 and towards 31
    ASSERT_GT(bajo + alto, 0) << d;
    if (d == 1 || d == 2) EXPECT_GT(bajo, alto) << d;
    else EXPECT_GT(alto, bajo) << d;
    EXPECT_EQ(qAlpha(a.pixel(0, 0)), 0) << d;  // the corners are see-through
    EXPECT_EQ(qAlpha(a.pixel(31, 31)), 0) << d;
  }
}

// Where the grid and the board stand: each is centred on the table (710 or 934 wide; on
// the short screen the grid is centred as if it were 419 high), rounded half to even.
struct Origenes {
  QSize pantalla;
  QPoint rejilla, tablero;
};

TEST_F(CapturasCadena, ShuffleGridAndManualBoard) {
  for (const Origenes& o : {Origenes{{800, 600}, {160, 90}, {226, 104}},
                            Origenes{{1024, 768}, {272, 188}, {338, 188}}}) {
    const QSize pantalla = o.pantalla;
    Abre(pantalla.width(), pantalla.height());
    mesa->AnimaBarajado();
    Guarda(QStringLiteral("barajado_%1.png").arg(Tam(pantalla)));
    // 28 backs in the 7 x 7 cells 57 apart, each lying or standing in its cell; the
    // cell's middle is covered either way, its left edge only by a lying back, its top
    // only by a standing one.
    QImage foto = mesa->grab().toImage();
    int llenas = 0;
    for (int fila = 0; fila < 7; ++fila)
      for (int col = 0; col < 7; ++col) {
        const QPoint celda = o.rejilla + QPoint(57 * col, 57 * fila);
        const bool llena = Oscuro(foto.pixel(celda + QPoint(24, 24)));
        const bool tumbada = Oscuro(foto.pixel(celda + QPoint(2, 24)));
        const bool dePie = Oscuro(foto.pixel(celda + QPoint(24, 2)));
        llenas += llena;
        if (llena) EXPECT_NE(tumbada, dePie) << fila << "," << col;
        else EXPECT_FALSE(tumbada || dePie) << fila << "," << col;
      }
    EXPECT_EQ(llenas, 28) << Tam(pantalla).toStdString();

    mesa->LimpiaMesa();
    c.flujo.RepartoManual = true;
    c.mesa.MontonManual.fill(true);
    c.mesa.MontonManual[NumeroDeFicha(5, 3)] = false;
    c.flujo.FichaSeleccionada[NumeroDeFicha(6, 1)] = true;
    mesa->DibujaTableroManual(false);
    Guarda(QStringLiteral("tablero_manual_%1.png").arg(Tam(pantalla)));
    // The triangle of small tiles (25 x 49): row = the higher number, column = the lower,
    // 39 and 57 apart, the higher number on top. A half shows its middle pip when its
    // number is odd; the picked 6-1 is drawn inverted; the 5-3 taken is gone.
    foto = mesa->grab().toImage();
    for (int a = 0; a <= 6; ++a)
      for (int b = 0; b <= a; ++b) {
        const QPoint f = o.tablero + QPoint(39 * b, 57 * a);
        if (a == 5 && b == 3) {
          for (const QPoint p : {QPoint(12, 2), QPoint(12, 11), QPoint(12, 35), QPoint(2, 24), QPoint(22, 46)})
            EXPECT_EQ(foto.pixel(f + p), mesa->Pic_Marmol.pixel(f + p)) << "5-3 at " << p.x() << "," << p.y();
          continue;
        }
        const bool invertida = a == 6 && b == 1;
        auto cara = [&](int x, int y, bool pip) {
          const QRgb p = foto.pixel(f + QPoint(x, y));
          return pip != invertida ? Oscuro(p) : Claro(p);
        };
        EXPECT_TRUE(cara(12, 2, false)) << a << "-" << b;  // the face above the pips
        EXPECT_TRUE(cara(12, 11, a % 2 == 1)) << a << "-" << b;
        EXPECT_TRUE(cara(12, 35, b % 2 == 1)) << a << "-" << b;
      }
    c.flujo.RepartoManual = false;
    mesa.reset();
  }
}

}  // namespace
}  // namespace tarvelo::prueba
