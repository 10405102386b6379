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
    if (prueba::EsTirada(mano.Jugadas[std::size_t(j)]))
      ++brazo[std::size_t(mano.Jugadas[std::size_t(j)].Accion)];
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

// On a table of 1024 x 768 or more the surveys find no overlap while both arms hold
// this many tiles or fewer; a longer arm can fill its side of the table.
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
        << Por(conSolapeCabiendo).leftJustified(11) << QString::number(peor).leftJustified(6)
        << Por(fuera).leftJustified(8)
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
      const QString reparto = QStringLiteral("%1 x %2").arg(k.jugadores).arg(k.fichas);
      c.Escribe(out, fila.pantalla.Nombre().leftJustified(11) +
                         QString::number(k.modo).leftJustified(5) + reparto.leftJustified(15));
      CompruebaFila(c, fila.amplia, fila.solapeMaximo, fila.pantalla.Nombre() + " " + reparto);
    }
  }
  out.flush();
  GuardaInforme(QStringLiteral("solapes_cadena_partidas.txt"), informe);
}

// Whether the tiles still to come can all be laid clear of every tile, inside the table
// and off the panels, each at any place its end allows, knowing every play to come: a
// depth-first search through all the places. It tells the hands no layout keeping the
// tiles already down could lay.
struct Busqueda {
  struct Caja {
    int x, y, w, h;
    bool operator==(const Caja&) const = default;
  };
  struct Punta {
    int x, y, dir;
    bool cruzada;
    Caja ultima;
  };
  Caja area{};
  std::vector<Caja> paneles, fichas;
  std::vector<int> extremos;  // the end of each tile to come
  std::vector<bool> dobles;
  int centroX = 0;
  long nodos = 0;
  bool agotada = false;

  static int Hondo(const Caja& p, const Caja& q) {
    const int ox = std::min(p.x + p.w, q.x + q.w) - std::max(p.x, q.x);
    const int oy = std::min(p.y + p.h, q.y + q.h) - std::max(p.y, q.y);
    return (ox > 0 && oy > 0) ? std::min(ox, oy) : 0;
  }
  bool Libre(const Caja& c, const Caja& previa) const {
    if (c.x < area.x || c.y < area.y || c.x + c.w > area.x + area.w || c.y + c.h > area.y + area.h)
      return false;
    for (const Caja& p : paneles)
      if (Hondo(c, p) > 0) return false;
    for (const Caja& f : fichas)
      if (Hondo(c, f) > (f == previa ? 2 : 0)) return false;
    return true;
  }
  bool Busca(std::size_t i, std::array<Punta, 3>& p) {
    if (i == extremos.size()) return true;
    if (++nodos > 2'000'000) {
      agotada = true;
      return false;
    }
    const int a = extremos[i];
    const Punta antes = p[std::size_t(a)];
    for (const SitioFicha& s : SitiosEnExtremo(antes.x, antes.y, antes.dir, dobles[i],
                                               antes.cruzada, antes.ultima.x, centroX)) {
      const Caja c{s.X, s.Y, s.Ancho, s.Alto};
      if (!Libre(c, antes.ultima)) continue;
      fichas.push_back(c);
      p[std::size_t(a)] = {s.XExtremo, s.YExtremo, s.Direccion, s.Cruzada, c};
      const bool cabe = Busca(i + 1, p);
      fichas.pop_back();
      p[std::size_t(a)] = antes;
      if (cabe || agotada) return cabe;
    }
    return false;
  }
};

enum class Salida { ReglasCaben, Cabe, NoCabe, SinSaber };

// A hand whose first `conservadas` tiles stay where the turning rules put them (fewer
// when the rules lay one of those badly): can the rest go anywhere clear?
Salida CabeConservando(const EstadoMesa& mano, int n, const DisposicionMesa& d, int conservadas) {
  EstadoMesa reglas = mano;
  EstadoCadena e;
  CalculaPosicionesCarroSinComprobar(reglas, e, d, n);
  int corte = 0, puestas = 0;  // the first play not kept
  bool fallan = false;
  for (int j = 1; j <= n && corte == 0; ++j) {
    if (!prueba::EsTirada(mano.Jugadas[std::size_t(j)])) continue;
    const prueba::Faltas f = prueba::Revisa(reglas, d, j);
    fallan = f.solape > 0 || f.fuera || f.panel;
    if (fallan || puestas == conservadas) corte = j;
    ++puestas;
  }
  if (corte == 0) return Salida::ReglasCaben;
  // The rules lay the rest well too: a layout is known.
  const prueba::Faltas todas = prueba::Revisa(reglas, d, n);
  if (!fallan && todas.solape == 0 && !todas.fuera && !todas.panel) return Salida::Cabe;

  EstadoMesa hasta = mano;
  CalculaPosicionesCarroSinComprobar(hasta, e, d, corte - 1);
  Busqueda b;
  b.area = {69, 69, d.AnchoMesa - 138, d.Limites.YManoInf - 69};
  for (const Rectangulo& r : {d.BotoneraContinuar, d.BotoneraTutor, d.BotoneraMensaRed,
                              d.BotoneraColorear, d.DatosPartida})
    b.paneles.push_back({r.Izq, r.Sup, r.Ancho, r.Alto});
  b.centroX = d.CentroX;
  std::array<Busqueda::Punta, 3> p{};
  for (int a = 1; a <= 2; ++a)
    p[std::size_t(a)] = {e.XExtremo[std::size_t(a)], e.YExtremo[std::size_t(a)],
                         e.DireccionExtremo[std::size_t(a)], false, {0, 0, 0, 0}};
  for (int j = 1; j < corte; ++j) {
    const RegJugada& r = mano.Jugadas[std::size_t(j)];
    if (!prueba::EsTirada(r)) continue;
    const RegGeometriaJugada& g = hasta.GeometriaJugadas[std::size_t(j)];
    b.fichas.push_back({g.X, g.Y, g.Ancho, g.Alto});
    p[std::size_t(r.Accion)].ultima = b.fichas.back();
    p[std::size_t(r.Accion)].cruzada = g.Cruzada != 0;
  }
  for (int j = corte; j <= n; ++j) {
    const RegJugada& r = mano.Jugadas[std::size_t(j)];
    if (!prueba::EsTirada(r)) continue;
    b.extremos.push_back(r.Accion);
    b.dobles.push_back(r.Doble != 0);
  }
  if (b.Busca(0, p)) return Salida::Cabe;
  return b.agotada ? Salida::SinSaber : Salida::NoCabe;
}

// How close the rules' own places let a chain come to fitting: the hands that no layout
// at all can finish clear once it keeps every tile the rules lay well, or only the
// first few tiles of the hand. Keeping every tile the rules lay well (which is what
// "every hand that fits stays as before" would need) leaves hands that cannot be
// finished on the common 1024 x 768 table; on the smallest table even the first four
// tiles of a four-seat hand, kept where the rules put them, leave some hands that
// cannot be laid.
TEST(SolapesCadena, HandsNoLayoutCanFinishOnceItKeepsTheRulesOwnPlaces) {
  const std::pair<int, int> repartos[] = {{4, 7}, {3, 9}, {2, 7}, {2, 14}};
  const int conservar[] = {99, 4, 5, 7};
  QString informe;
  QTextStream out(&informe);
  out << "Hands that no layout can finish without an overlap once it keeps the turning rules'\n"
         "own places (exhaustive search over every place each end allows, knowing the whole\n"
         "hand), 400 seeded hands of random legal play per row\n"
         "rules-fit: the rules alone lay the hand well; then the hands that cannot be finished\n"
         "keeping every tile the rules lay well, and keeping only the first 4, 5, 7 tiles\n"
         "screen     seats x tiles  rules-fit  every    4        5        7\n";
  int noCabe1024 = 0, noCabe800Con4 = 0, sinSaber = 0;
  unsigned semilla = 500;
  for (const Pantalla& pantalla : {Pantalla{800, 600}, Pantalla{1024, 768}}) {
    for (auto [jugadores, fichas] : repartos) {
      std::mt19937 azar(++semilla);
      std::array<int, 4> noCabe{};
      int caben = 0;
      const int manos = 400;
      for (int h = 0; h < manos; ++h) {
        const ManoSimulada s = SimulaMano(azar, jugadores, fichas);
        const DisposicionMesa d = Disposicion(pantalla, s.casillasAbajo[std::size_t(s.jugadas)]);
        for (std::size_t i = 0; i < std::size(conservar); ++i) {
          const Salida r = CabeConservando(s.m, s.jugadas, d, conservar[i]);
          caben += i == 0 && r == Salida::ReglasCaben;
          noCabe[i] += r == Salida::NoCabe;
          sinSaber += r == Salida::SinSaber;
        }
      }
      auto por = [&](int k) { return QStringLiteral("%1%").arg(100.0 * k / manos, 0, 'f', 2); };
      out << pantalla.Nombre().leftJustified(11)
          << QStringLiteral("%1 x %2").arg(jugadores).arg(fichas).leftJustified(15)
          << por(caben).leftJustified(11) << por(noCabe[0]).leftJustified(9)
          << por(noCabe[1]).leftJustified(9) << por(noCabe[2]).leftJustified(9) << por(noCabe[3])
          << "\n";
      if (pantalla.alto == 768) noCabe1024 += noCabe[0];
      if (pantalla.alto == 600 && jugadores == 4) noCabe800Con4 = noCabe[1];
    }
  }
  out.flush();
  GuardaInforme(QStringLiteral("solapes_cadena_imposibles.txt"), informe);
  EXPECT_EQ(sinSaber, 0);
  EXPECT_GT(noCabe1024, 0);
  EXPECT_GT(noCabe800Con4, 0);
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
