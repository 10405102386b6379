// Overlaps of laid tiles over many seeded hands of legal random play, at 800 x 600 and
// 1024 x 768, for every number of seats, with and without a stock. The chain has no
// collision handling, so arms that wind far enough run into tiles already laid. On a
// 1024 x 768 table no two tiles overlap by more than the two pixels of the centre
// crossing while no arm holds more than 12 tiles; on 800 x 600 the spiral is so tight
// that the top row turns back onto itself from an arm of 6 tiles on. The hands come
// from a simulation of random legal play and from whole games through the engine's own
// turn loop. The figures of every row are written to solapes_cadena.txt in the test
// output folder (solapes_cadena.txt, solapes_cadena_partidas.txt).
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "engine/flujo_apoyo.h"
#include "table_window/cadena.h"
#include "table_window/disposicion_prueba.h"
#include "table_window/mesa_fixture.h"

#include <QFile>
#include <QSize>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

namespace tarvelo {
namespace {

// A report goes to the output folder and to the console.
void GuardaInforme(const QString& archivo, const QString& informe) {
  QFile f(prueba::CarpetaSalida() + QStringLiteral("/") + archivo);
  if (f.open(QIODevice::WriteOnly | QIODevice::Text)) f.write(informe.toUtf8());
  std::printf("%s", qPrintable(informe));
}

struct Ficha {
  int a, b;
};

// One hand of random legal play: the play records as the engine keeps them, and the
// bottom seat's slot count at each play (it decides the bottom hand's style, which
// moves the chain's middle line).
struct ManoSimulada {
  EstadoMesa m;
  std::vector<int> casillasAbajo;  // by play number
  int jugadas = 0;
};

ManoSimulada SimulaMano(std::mt19937& azar, int jugadores, int fichasPorJugador) {
  std::vector<Ficha> baraja;
  for (int a = 0; a <= 6; ++a)
    for (int b = 0; b <= a; ++b) baraja.push_back({a, b});
  std::shuffle(baraja.begin(), baraja.end(), azar);

  // Seats in play: the bottom seat always, the others at random.
  std::vector<int> asientos{1, 2, 3};
  std::shuffle(asientos.begin(), asientos.end(), azar);
  asientos.resize(std::size_t(jugadores - 1));
  asientos.push_back(4);
  std::sort(asientos.begin(), asientos.end());

  std::array<std::vector<Ficha>, 5> manos;
  std::size_t siguiente = 0;
  for (int s : asientos)
    for (int i = 0; i < fichasPorJugador; ++i) manos[std::size_t(s)].push_back(baraja[siguiente++]);
  std::vector<Ficha> monton(baraja.begin() + long(siguiente), baraja.end());
  int casillas4 = fichasPorJugador;

  ManoSimulada r;
  EstadoMesa& m = r.m;
  m.Jugadas.assign(200, {});
  m.GeometriaJugadas.assign(200, {});
  r.casillasAbajo.assign(200, 0);
  std::uniform_int_distribution<std::size_t> cualquiera(0, asientos.size() - 1);
  std::size_t turno = cualquiera(azar);
  m.JugadorSalida = std::int16_t(asientos[turno]);
  int ext1 = -1, ext2 = -1;
  auto anota = [&](int jugador, int accion, Ficha f, bool doble) {
    RegJugada& j = m.Jugadas[std::size_t(++r.jugadas)];
    j.Jugador = std::int16_t(jugador);
    j.Accion = std::int16_t(accion);
    j.CaraCubre = std::int16_t(f.a);
    j.CaraAbre = std::int16_t(f.b);
    j.Doble = doble ? -1 : 0;
    r.casillasAbajo[std::size_t(r.jugadas)] = casillas4;
  };

  // Opening: any tile of the leader.
  {
    auto& mano = manos[std::size_t(m.JugadorSalida)];
    std::uniform_int_distribution<std::size_t> elige(0, mano.size() - 1);
    const std::size_t i = elige(azar);
    const Ficha f = mano[i];
    mano.erase(mano.begin() + long(i));
    ext1 = f.a;
    ext2 = f.b;
    anota(m.JugadorSalida, JugadaExtremo1, f, f.a == f.b);
  }
  int pasesSeguidos = 0;
  while (true) {
    turno = (turno + 1) % asientos.size();
    const int s = asientos[turno];
    auto& mano = manos[std::size_t(s)];
    struct Opcion { std::size_t i; int lado; };
    std::vector<Opcion> opciones;
    while (true) {
      opciones.clear();
      for (std::size_t i = 0; i < mano.size(); ++i) {
        const Ficha f = mano[i];
        if (f.a == ext1 || f.b == ext1) opciones.push_back({i, 1});
        if (ext1 != ext2 && (f.a == ext2 || f.b == ext2)) opciones.push_back({i, 2});
      }
      if (!opciones.empty() || monton.empty()) break;
      mano.push_back(monton.back());
      monton.pop_back();
      if (s == 4) ++casillas4;
      anota(s, JugadaRobo, mano.back(), false);
    }
    if (opciones.empty()) {
      anota(s, JugadaPase, {9, 9}, false);
      if (++pasesSeguidos >= int(asientos.size())) break;
      continue;
    }
    pasesSeguidos = 0;
    std::uniform_int_distribution<std::size_t> elige(0, opciones.size() - 1);
    const Opcion o = opciones[elige(azar)];
    const Ficha f = mano[o.i];
    mano.erase(mano.begin() + long(o.i));
    int& ext = o.lado == 1 ? ext1 : ext2;
    const int cubre = ext;
    const int abre = f.a == cubre ? f.b : f.a;
    ext = abre;
    anota(s, o.lado, {cubre, abre}, f.a == f.b);
    if (mano.empty()) break;
  }
  return r;
}

using prueba::MesaDispuesta;

// Depth of the overlap of two tiles: the smaller side of their common rectangle.
int Solape(const RegGeometriaJugada& p, const RegGeometriaJugada& q) {
  const int ox = std::min(p.X + p.Ancho, q.X + q.Ancho) - std::max<int>(p.X, q.X);
  const int oy = std::min(p.Y + p.Alto, q.Y + q.Alto) - std::max<int>(p.Y, q.Y);
  return (ox > 0 && oy > 0) ? std::min(ox, oy) : 0;
}

struct Cifras {
  int manos = 0;
  int manosConSolape = 0;         // beyond 2 pixels, at any length
  int manosConSolapeCorto = 0;    // beyond 2 pixels while every arm was short
  int manosFueraDelCentro = 0;    // a tile beyond the area between the hand bands
  int peor = 0;
  std::string peorCaso;
  int brazoMinimoConSolape = 99;  // the shortest longest-arm at which one appeared
};

Cifras Mide(int ancho, int alto, int jugadores, int fichasPorJugador, int manos, unsigned semilla,
           int brazoSeguro) {
  Cifras c;
  std::mt19937 azar(semilla);
  const DisposicionMesa extendida = MesaDispuesta(ancho, alto, 7);
  const DisposicionMesa pequena = MesaDispuesta(ancho, alto, 8);
  for (int h = 0; h < manos; ++h) {
    ManoSimulada s = SimulaMano(azar, jugadores, fichasPorJugador);
    EstadoMesa& m = s.m;
    EstadoCadena e;
    bool solape = false, solapeCorto = false, fuera = false;
    std::array<int, 3> brazo{};
    std::vector<int> puestas;
    for (int j = 1; j <= s.jugadas; ++j) {
      const RegJugada& r = m.Jugadas[std::size_t(j)];
      if (r.Accion != JugadaExtremo1 && r.Accion != JugadaExtremo2) continue;
      ++brazo[std::size_t(r.Accion)];
      puestas.push_back(j);
      const DisposicionMesa& d = s.casillasAbajo[std::size_t(j)] == 7 ? extendida : pequena;
      CalculaPosicionesCarro(m, e, d, j);
      const int largo = std::max(brazo[1], brazo[2]);
      for (std::size_t u = 0; u < puestas.size(); ++u) {
        const RegGeometriaJugada& g = m.GeometriaJugadas[std::size_t(puestas[u])];
        if (g.X < 69 || g.Y < 69 || g.X + g.Ancho > d.AnchoMesa - 69 ||
            g.Y + g.Alto > d.Limites.YManoInf)
          fuera = true;
        for (std::size_t v = u + 1; v < puestas.size(); ++v) {
          const int p = Solape(g, m.GeometriaJugadas[std::size_t(puestas[v])]);
          if (p <= 2) continue;
          solape = true;
          if (largo <= brazoSeguro) solapeCorto = true;
          c.brazoMinimoConSolape = std::min(c.brazoMinimoConSolape, largo);
          if (p > c.peor) {
            c.peor = p;
            std::ostringstream os;
            os << "hand " << h << " (seed " << semilla << "), plays " << puestas[u] << " and "
               << puestas[v] << " overlap " << p << " px after play " << j << ", arms "
               << brazo[1] << " and " << brazo[2] << ", led by seat " << m.JugadorSalida;
            c.peorCaso = os.str();
          }
        }
      }
    }
    ++c.manos;
    c.manosConSolape += solape;
    c.manosConSolapeCorto += solapeCorto;
    c.manosFueraDelCentro += fuera;
  }
  return c;
}

TEST(SolapesCadena, NoneBeyondTwoPixelsWhileTheArmsAreShort) {
  struct Config { int jugadores, fichas; };
  const Config configs[] = {{4, 7}, {3, 7}, {2, 7}, {2, 10}, {3, 9}};
  const int kManos = 2500;
  QString informe;
  QTextStream out(&informe);
  out << "Chain overlaps beyond 2 px, " << kManos << " seeded hands of random legal play per row\n";
  out << "screen     seats x tiles  hands  overlap  overlap(short)    worst px  shortest arm  "
         "beyond centre\n"
      << "(short: while no arm holds more than 5 tiles at 800x600, 12 at 1024x768; shortest arm:\n"
      << " the longest arm when an overlap first appeared; beyond centre: a tile reaches into\n"
      << " a hand band)\n";
  // The longest arm below which no overlap may appear, by screen.
  struct Pantalla { QSize tam; int brazoSeguro; };
  unsigned semilla = 1000;
  for (const Pantalla& pant : {Pantalla{QSize(800, 600), 5}, Pantalla{QSize(1024, 768), 12}}) {
    const QSize pantalla = pant.tam;
    for (const Config& k : configs) {
      const Cifras c = Mide(pantalla.width(), pantalla.height(), k.jugadores, k.fichas, kManos,
                            ++semilla, pant.brazoSeguro);
      out << QStringLiteral("%1x%2").arg(pantalla.width()).arg(pantalla.height()).leftJustified(11)
          << QStringLiteral("%1 x %2").arg(k.jugadores).arg(k.fichas).leftJustified(15)
          << QString::number(c.manos).leftJustified(7)
          << QStringLiteral("%1%").arg(100.0 * c.manosConSolape / c.manos, 0, 'f', 2).leftJustified(9)
          << QString::number(c.manosConSolapeCorto).leftJustified(18)
          << QString::number(c.peor).leftJustified(10)
          << (c.brazoMinimoConSolape == 99 ? QStringLiteral("-")
                                           : QString::number(c.brazoMinimoConSolape))
                 .leftJustified(14)
          << QStringLiteral("%1%").arg(100.0 * c.manosFueraDelCentro / c.manos, 0, 'f', 2) << "\n";
      if (!c.peorCaso.empty()) out << "    worst: " << QString::fromStdString(c.peorCaso) << "\n";
      EXPECT_EQ(c.manosConSolapeCorto, 0)
          << pantalla.width() << "x" << pantalla.height() << " " << k.jugadores << " x "
          << k.fichas << ": " << c.peorCaso;
    }
  }
  out.flush();
  GuardaInforme(QStringLiteral("solapes_cadena.txt"), informe);
}



// Overlaps of the chain as the engine leaves the play records after plays 1..n.
struct MedidaMano {
  bool solape = false;
  bool solapeCorto = false;
  int peor = 0;
  int brazoMinimo = 99;
};

void MideCadena(const EstadoMesa& mesa, const DisposicionMesa& d, int n, int brazoSeguro,
                MedidaMano& r) {
  EstadoMesa m = mesa;
  EstadoCadena e;
  CalculaPosicionesCarro(m, e, d, n);
  std::array<int, 3> brazo{};
  std::vector<int> puestas;
  for (int j = 1; j <= n && j < int(m.Jugadas.size()); ++j) {
    const int a = m.Jugadas[std::size_t(j)].Accion;
    if (a != JugadaExtremo1 && a != JugadaExtremo2) continue;
    ++brazo[std::size_t(a)];
    puestas.push_back(j);
  }
  const int largo = std::max(brazo[1], brazo[2]);
  for (std::size_t u = 0; u < puestas.size(); ++u)
    for (std::size_t v = u + 1; v < puestas.size(); ++v) {
      const int p = Solape(m.GeometriaJugadas[std::size_t(puestas[u])],
                           m.GeometriaJugadas[std::size_t(puestas[v])]);
      if (p <= 2) continue;
      r.solape = true;
      r.solapeCorto = r.solapeCorto || largo <= brazoSeguro;
      r.peor = std::max(r.peor, p);
      r.brazoMinimo = std::min(r.brazoMinimo, largo);
    }
}

// Whole games of computer seats through the engine's turn loop; each choice takes a
// random legal play after the engine's records so far are measured.
TEST(SolapesCadena, InWholeGamesThroughTheEngine) {
  struct Config { int modo, jugadores, fichas; };
  const Config configs[] = {{1, 4, 7}, {2, 3, 7}, {2, 2, 7}, {2, 2, 10}, {2, 3, 9}};
  QString informe;
  QTextStream out(&informe);
  out << "Chain overlaps beyond 2 px in whole games through the engine's turn loop (computer seats, random legal plays)\n";
  out << "screen     mode seats x tiles  hands  overlap  overlap(short)  worst px  shortest arm\n";
  for (QSize pantalla : {QSize(800, 600), QSize(1024, 768)}) {
    const int brazoSeguro = pantalla.height() == 600 ? 5 : 12;
    for (const Config& k : configs) {
      int manos = 0, conSolape = 0, conSolapeCorto = 0, peor = 0, brazoMinimo = 99;
      for (std::uint64_t semilla = 1; semilla <= 12; ++semilla) {
        Contexto c;
        prueba::Guion g;
        prueba::CarpetaDatos carpeta;
        prueba::PreparaMesa(c, g, carpeta);
        prueba::PonJugadores(c, k.modo, k.jugadores);
        c.partida.FichasPorJugador = std::int16_t(k.fichas);
        c.partida.TantosPartida = 150;
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(semilla * 7919);
        std::mt19937 azar(unsigned(semilla * 31 + k.fichas));
        MedidaMano mano;
        int manoActual = -1;
        auto sumaMano = [&] {
          ++manos;
          conSolape += mano.solape;
          conSolapeCorto += mano.solapeCorto;
          peor = std::max(peor, mano.peor);
          brazoMinimo = std::min(brazoMinimo, mano.brazoMinimo);
        };
        auto mide = [&](Contexto& cc, int n) {
          if (cc.partida.NumMano != manoActual) {
            if (manoActual >= 0) sumaMano();
            mano = {};
            manoActual = cc.partida.NumMano;
          }
          const int casillas4 = std::max<int>(7, cc.mesa.FichasRecibidas[4]);
          MideCadena(cc.mesa, MesaDispuesta(pantalla.width(), pantalla.height(), casillas4), n,
                     brazoSeguro, mano);
        };
        c.headless->AlElegirJugada = [&](Contexto& cc) {
          mide(cc, cc.mesa.NumJugada - 1);
          prueba::JugadorSencillo(cc);
          auto& e = cc.eleccion;
          auto& m = cc.mesa;
          if (m.NumJugada == 1 || e.NumOpciones < 2) return;
          const int i = 1 + int(azar() % unsigned(e.NumOpciones));
          m.PintaJugada1 = e.TablaOpciones[std::size_t(i)][1];
          m.PintaJugada2 = e.TablaOpciones[std::size_t(i)][2];
          m.LadoElegido = m.PintaJugada1 == m.Extremos[1] ? JugadaExtremo1 : JugadaExtremo2;
          e.OpcionElegida = std::int16_t(i);
        };
        c.headless->AlMostrarMensaje = [&](Contexto& cc, const std::string& titulo,
                                           const std::string&) {
          if (titulo == "Final de este juego") mide(cc, cc.mesa.NumJugada);
        };
        ComienzaPartida(c);
        if (manoActual >= 0) sumaMano();
      }
      ASSERT_GT(manos, 12);
      out << QStringLiteral("%1x%2").arg(pantalla.width()).arg(pantalla.height()).leftJustified(11)
          << QString::number(k.modo).leftJustified(5)
          << QStringLiteral("%1 x %2").arg(k.jugadores).arg(k.fichas).leftJustified(15)
          << QString::number(manos).leftJustified(7)
          << QStringLiteral("%1%").arg(100.0 * conSolape / manos, 0, 'f', 2).leftJustified(9)
          << QString::number(conSolapeCorto).leftJustified(16) << QString::number(peor).leftJustified(10)
          << (brazoMinimo == 99 ? QStringLiteral("-") : QString::number(brazoMinimo)) << "\n";
      EXPECT_EQ(conSolapeCorto, 0) << pantalla.width() << "x" << pantalla.height() << " "
                                   << k.jugadores << " x " << k.fichas;
    }
  }
  out.flush();
  GuardaInforme(QStringLiteral("solapes_cadena_partidas.txt"), informe);
}

}  // namespace
}  // namespace tarvelo
