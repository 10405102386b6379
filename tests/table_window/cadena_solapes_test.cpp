// Overlaps of the chain over many seeded hands, on screens from the smallest the program
// accepts up and at every deal size: hands of random legal play simulated here, and
// whole games through the engine's turn loop. A hand is laid out once per style of the
// bottom hand (which moves the middle line), up to its last play in that style: each
// tile depends only on the plays before it, so that one layout holds every earlier
// one (checked below). Measured: hands where two tiles overlap (beyond the two pixels
// where an arm crosses the centre line), where a tile leaves the middle of the table
// or lies on a panel, and, to compare, the same hands by the turning rules alone. The
// figures go to solapes_cadena.txt and solapes_cadena_partidas.txt in the test output
// folder.
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "engine/flujo_apoyo.h"
#include "table_window/cadena.h"
#include "table_window/cadena_prueba.h"
#include "table_window/disposicion_prueba.h"
#include "table_window/mesa_fixture.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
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

struct Pantalla {
  int ancho, alto;
  bool panelOculto = false;
  QString Nombre() const {
    return QStringLiteral("%1x%2%3").arg(ancho).arg(alto).arg(panelOculto ? "*" : "");
  }
};

// The table laid out for a screen with the bottom seat holding that many slots.
DisposicionMesa Disposicion(const Pantalla& p, int casillasAbajo) {
  DatosDisposicion e = prueba::DatosPantalla(p.ancho, p.alto, casillasAbajo);
  e.PanelBotonesOculto = p.panelOculto;
  DisposicionMesa d;
  DisponeVentanaMesa(d, e);
  return d;
}

// A hand measured: with the checks, and by the turning rules alone.
struct Medida {
  prueba::Faltas faltas;
  int brazoMayor = 0;         // tiles on the longer arm
  bool reglasFallan = false;  // the rules alone overlap or leave the table
  bool cambiada = false;      // laid out otherwise though the rules alone do fine
};

Medida MideMano(const EstadoMesa& mano, int n, const std::function<int(int)>& casillas,
                const Pantalla& pantalla) {
  Medida r;
  std::array<int, 3> brazo{};
  for (int j = 1; j <= n; ++j)
    if (prueba::EsTirada(mano.Jugadas[std::size_t(j)])) ++brazo[std::size_t(mano.Jugadas[std::size_t(j)].Accion)];
  r.brazoMayor = std::max(brazo[1], brazo[2]);
  for (bool extendida : {true, false}) {
    int ultima = 0;
    for (int j = 1; j <= n; ++j)
      if ((casillas(j) == 7) == extendida) ultima = j;
    if (ultima == 0) continue;
    const DisposicionMesa d = Disposicion(pantalla, extendida ? 7 : 8);
    EstadoMesa m = mano, reglas = mano;
    EstadoCadena e, er;
    CalculaPosicionesCarro(m, e, d, ultima);
    CalculaPosicionesCarroSinComprobar(reglas, er, d, ultima);
    const prueba::Faltas f = prueba::Revisa(m, d, ultima), fr = prueba::Revisa(reglas, d, ultima);
    r.faltas.solape = std::max(r.faltas.solape, f.solape);
    r.faltas.fuera = r.faltas.fuera || f.fuera;
    r.faltas.panel = r.faltas.panel || f.panel;
    const bool fallan = fr.solape > 0 || fr.fuera || fr.panel;
    r.reglasFallan = r.reglasFallan || fallan;
    r.cambiada = r.cambiada || (!fallan && m.GeometriaJugadas != reglas.GeometriaJugadas);
  }
  r.cambiada = r.cambiada && !r.reglasFallan;
  return r;
}

// A table of 1024 x 768 or more holds an arm of this many tiles whatever the other arm
// does; only an arm longer still can fill its side and run into a tile.
constexpr int kBrazoQueCabe = 20;

// The figures of one row of a survey.
struct Cifras {
  int manos = 0, conSolape = 0, conSolapeCabiendo = 0, fuera = 0, panel = 0, peor = 0,
      reglasFallan = 0, cambiadas = 0;
  void Suma(const Medida& m) {
    ++manos;
    conSolape += m.faltas.solape > 0;
    conSolapeCabiendo += m.faltas.solape > 0 && m.brazoMayor <= kBrazoQueCabe;
    fuera += m.faltas.fuera;
    panel += m.faltas.panel;
    peor = std::max(peor, m.faltas.solape);
    reglasFallan += m.reglasFallan;
    cambiadas += m.cambiada;
  }
  QString Por(int k) const { return QStringLiteral("%1%").arg(100.0 * k / manos, 0, 'f', 2); }
  void Escribe(QTextStream& out, const QString& fila) const {
    out << fila << QString::number(manos).leftJustified(7) << Por(conSolape).leftJustified(9)
        << Por(conSolapeCabiendo).leftJustified(11) << QString::number(peor).leftJustified(6) << Por(fuera).leftJustified(8)
        << Por(panel).leftJustified(8) << Por(reglasFallan).leftJustified(11) << Por(cambiadas)
        << "\n";
  }
};

const char* const kCabecera =
    "hands  overlap  (arms<=20) worst outside panel   rules-fail changed\n";
const char* const kLeyenda =
    "(overlap: hands where two tiles overlap beyond the 2 px of the centre crossing, then\n"
    " those of them whose arms hold 20 tiles or fewer; worst: deepest overlap in px;\n"
    " outside: a tile beyond the middle of the table; panel: a tile on a panel or button\n"
    " group; rules-fail: the same hands laid by the turning rules alone overlap or leave the\n"
    " table; changed: laid out otherwise although the rules alone fit; * panel hidden)\n";

// Every deal the rules allow: two seats 7 to 14 tiles, three seats 7 to 9, four 7.
std::vector<std::pair<int, int>> TodosLosRepartos() {
  std::vector<std::pair<int, int>> v{{4, 7}};
  for (int f = 7; f <= 9; ++f) v.push_back({3, f});
  for (int f = 7; f <= 14; ++f) v.push_back({2, f});
  return v;
}

// A row of a survey: a screen, the deals, and what is held of it. On a table of 1024 x
// 768 or more no hand overlaps while its arms hold kBrazoQueCabe tiles or fewer (and
// longer arms are rare); smaller tables are held to the figures they have now, the
// layout's own first legs leaving too little room there for some hands.
struct FilaEncuesta {
  Pantalla pantalla;
  std::vector<std::pair<int, int>> repartos;
  int manos;
  bool amplia;          // 1024 x 768 or more
  double solapeMaximo;  // percent of hands
};

void CompruebaFila(const Cifras& c, bool amplia, double solapeMaximo, const QString& fila) {
  EXPECT_EQ(c.fuera, 0) << qPrintable(fila);
  EXPECT_EQ(c.panel, 0) << qPrintable(fila);
  if (amplia) {
    EXPECT_EQ(c.conSolapeCabiendo, 0) << qPrintable(fila);
  }
  EXPECT_LE(100.0 * c.conSolape / c.manos, solapeMaximo) << qPrintable(fila);
}

TEST(SolapesCadena, SimulatedHandsAtEveryScreenAndDealSize) {
  const std::vector<std::pair<int, int>> todos = TodosLosRepartos();
  const std::vector<std::pair<int, int>> algunos{{4, 7}, {3, 9}, {2, 7}, {2, 14}};
  const FilaEncuesta filas[] = {{{800, 600}, todos, 1000, false, 25.0},
                                {{800, 600, true}, algunos, 500, false, 10.0},
                                {{1024, 600}, algunos, 1000, false, 5.0},
                                {{1024, 768}, todos, 2500, true, 0.1},
                                {{1280, 720}, algunos, 1000, true, 0.1},
                                {{1366, 768}, algunos, 1000, true, 0.1},
                                {{1280, 1024}, algunos, 1000, true, 0.1}};
  QString informe;
  QTextStream out(&informe);
  out << "Chain layout over seeded hands of random legal play\n"
      << "screen     seats x tiles  " << kCabecera << kLeyenda;
  unsigned semilla = 1000;
  for (const FilaEncuesta& f : filas) {
    for (auto [jugadores, fichas] : f.repartos) {
      std::mt19937 azar(++semilla);
      Cifras c;
      for (int h = 0; h < f.manos; ++h) {
        const ManoSimulada s = SimulaMano(azar, jugadores, fichas);
        c.Suma(MideMano(s.m, s.jugadas, [&](int j) { return s.casillasAbajo[std::size_t(j)]; },
                        f.pantalla));
      }
      c.Escribe(out, f.pantalla.Nombre().leftJustified(11) +
                         QStringLiteral("%1 x %2").arg(jugadores).arg(fichas).leftJustified(15));
      CompruebaFila(c, f.amplia, f.solapeMaximo,
                    f.pantalla.Nombre() + QStringLiteral(" %1x%2").arg(jugadores).arg(fichas));
    }
  }
  out.flush();
  GuardaInforme(QStringLiteral("solapes_cadena.txt"), informe);
}

// Whole games of computer seats through the engine's turn loop; each choice takes a
// random legal play. Each hand is measured from its play records when it ends.
TEST(SolapesCadena, InWholeGamesThroughTheEngine) {
  struct Config { int modo, jugadores, fichas; };
  const Config configs[] = {{1, 4, 7}, {2, 3, 7}, {2, 3, 8}, {2, 3, 9},
                            {2, 2, 7}, {2, 2, 10}, {2, 2, 14}};
  struct Fila { Pantalla pantalla; bool amplia; double solapeMaximo; };
  const Fila filas[] = {{{800, 600}, false, 25.0}, {{1024, 768}, true, 0.1}};
  QString informe;
  QTextStream out(&informe);
  out << "Chain layout in whole games through the engine's turn loop (computer seats, random "
         "legal plays)\n"
      << "screen     mode seats x tiles  " << kCabecera << kLeyenda;
  for (const Fila& fila : filas) {
    for (const Config& k : configs) {
      Cifras c;
      for (std::uint64_t semilla = 1; semilla <= 12; ++semilla) {
        Contexto ctx;
        prueba::Guion g;
        prueba::CarpetaDatos carpeta;
        prueba::PreparaMesa(ctx, g, carpeta);
        prueba::PonJugadores(ctx, k.modo, k.jugadores);
        ctx.partida.FichasPorJugador = std::int16_t(k.fichas);
        ctx.partida.TantosPartida = 150;
        static_cast<RelojFijo&>(*ctx.reloj).AvanzaMilisegundos(semilla * 7919);
        std::mt19937 azar(unsigned(semilla * 31 + unsigned(k.fichas)));
        // The hand as it last stood, measured once the next one starts or the game ends.
        EstadoMesa mano;
        int manoActual = -1, jugadas = 0;
        auto mide = [&] {
          if (manoActual < 0 || jugadas == 0) return;
          // The bottom seat's slots at play j: those dealt and those it drew by then.
          auto casillas = [&](int j) {
            int n = k.fichas;
            for (int i = 1; i <= j; ++i)
              n += mano.Jugadas[std::size_t(i)].Accion == JugadaRobo &&
                   mano.Jugadas[std::size_t(i)].Jugador == 4;
            return n;
          };
          c.Suma(MideMano(mano, jugadas, casillas, fila.pantalla));
        };
        auto guarda = [&](Contexto& cc, int n) {
          if (cc.partida.NumMano != manoActual) {
            mide();
            manoActual = cc.partida.NumMano;
          }
          mano = cc.mesa;
          jugadas = n;
        };
        ctx.headless->AlElegirJugada = [&](Contexto& cc) {
          guarda(cc, cc.mesa.NumJugada - 1);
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
        ctx.headless->AlMostrarMensaje = [&](Contexto& cc, const std::string& titulo,
                                             const std::string&) {
          if (titulo == "Final de este juego") guarda(cc, cc.mesa.NumJugada);
        };
        ComienzaPartida(ctx);
        mide();
      }
      ASSERT_GT(c.manos, 12);
      c.Escribe(out, fila.pantalla.Nombre().leftJustified(11) +
                         QString::number(k.modo).leftJustified(5) +
                         QStringLiteral("%1 x %2").arg(k.jugadores).arg(k.fichas).leftJustified(15));
      CompruebaFila(c, fila.amplia, fila.solapeMaximo,
                    fila.pantalla.Nombre() + QStringLiteral(" %1x%2").arg(k.jugadores).arg(k.fichas));
    }
  }
  out.flush();
  GuardaInforme(QStringLiteral("solapes_cadena_partidas.txt"), informe);
}

// A tile depends only on the plays before it: laying out fewer plays puts every one of
// them where the longer layout did, on a crowded table as on a roomy one.
TEST(SolapesCadena, AnEarlierPlayLiesWhereALaterLayoutPutsIt) {
  for (const Pantalla& p : {Pantalla{800, 600}, Pantalla{1024, 768}}) {
    std::mt19937 azar(77);
    for (int h = 0; h < 60; ++h) {
      const ManoSimulada s = SimulaMano(azar, 2 + h % 3, 7);
      const DisposicionMesa d = Disposicion(p, 8);
      EstadoMesa entera = s.m;
      EstadoCadena e;
      CalculaPosicionesCarro(entera, e, d, s.jugadas);
      for (int j = 1; j < s.jugadas; ++j) {
        EstadoMesa parte = s.m;
        CalculaPosicionesCarro(parte, e, d, j);
        for (int i = 1; i <= j; ++i)
          ASSERT_EQ(parte.GeometriaJugadas[std::size_t(i)], entera.GeometriaJugadas[std::size_t(i)])
              << qPrintable(p.Nombre()) << " hand " << h << " play " << i << " of " << j;
      }
    }
  }
}

}  // namespace
}  // namespace tarvelo
