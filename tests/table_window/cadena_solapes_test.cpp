// Overlaps of the chain over many seeded hands, on screens from the smallest the program
// accepts up and at every deal size: hands of random legal play simulated here, and
// whole games through the engine's turn loop. A hand is laid out once per style of the
// bottom hand (which moves the middle line), up to its last play in that style: the
// layouts of a hand are clear until one is not, and from then on its tiles stay put,
// so the last one tells (checked below). Measured: hands where two tiles overlap
// (beyond the two pixels where an arm crosses the centre line), where a tile leaves the
// middle of the table or lies on a panel, and, to compare, the same hands by the
// turning rules alone. Each row of the two surveys is a case of its own, so that the
// program's shares deal them out; its figures go to a file of its own in the folders
// solapes_cadena and solapes_cadena_partidas of the test output folder.
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "engine/flujo_apoyo.h"
#include "table_window/cadena.h"
#include "table_window/cadena_prueba.h"
#include "table_window/disposicion_prueba.h"
#include "table_window/mesa_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// A report goes to the output folder (`archivo` may name a folder in it) and to the
// console (`consola`, when it is not the whole report).
void GuardaInforme(const QString& archivo, const QString& informe, const QString& consola = {}) {
  const QString ruta = prueba::CarpetaSalida() + QStringLiteral("/") + archivo;
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QFile f(ruta);
  if (f.open(QIODevice::WriteOnly | QIODevice::Text)) f.write(informe.toUtf8());
  std::printf("%s", qPrintable(consola.isEmpty() ? informe : consola));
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
  // The same, as a case's and a file's name will take it.
  QString NombreCaso() const {
    return QStringLiteral("%1x%2%3").arg(ancho).arg(alto).arg(panelOculto ? "_panelhidden" : "");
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

  // The empty middle of the table d, its panels and its centre.
  static Busqueda SobreMesa(const DisposicionMesa& d) {
    Busqueda b;
    b.area = {69, 69, d.AnchoMesa - 138, d.Limites.YManoInf - 69};
    for (const Rectangulo& r : {d.BotoneraContinuar, d.BotoneraTutor, d.BotoneraMensaRed,
                                d.BotoneraColorear, d.DatosPartida})
      b.paneles.push_back({r.Izq, r.Sup, r.Ancho, r.Alto});
    b.centroX = d.CentroX;
    return b;
  }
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
  Busqueda b = Busqueda::SobreMesa(d);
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

// A hand the layout could not lay clear: the search's verdict on it, and how close the
// layout came (tiles laid clear before the first overlap, and its depth).
struct Imposible {
  Salida veredicto = Salida::SinSaber;
  QString descripcion;
};

// The ends and doubles of a hand's laid tiles, as "1 2 1d ...", after its leader.
QString Tiradas(const EstadoMesa& m, int n) {
  QString t = QStringLiteral("led by seat %1:").arg(m.JugadorSalida);
  for (int j = 1; j <= n; ++j) {
    const RegJugada& r = m.Jugadas[std::size_t(j)];
    if (prueba::EsTirada(r)) t += QStringLiteral(" %1%2").arg(r.Accion).arg(r.Doble ? "d" : "");
  }
  return t;
}

// A hand measured: with the checks, and by the turning rules alone.
struct Medida {
  prueba::Faltas faltas;
  bool reglasFallan = false;  // the rules alone overlap or leave the table
  bool cambiada = false;      // laid out otherwise though the rules alone do fine
  std::vector<Imposible> imposibles;
};

Medida MideMano(const EstadoMesa& mano, int n, const std::function<int(int)>& casillas,
                const Pantalla& pantalla) {
  Medida r;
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
    if (f.solape > 0) {
      // Only the opening tile is where every layout must put it.
      Imposible i;
      i.veredicto = CabeConservando(mano, ultima, d, 1);
      int claras = 0, total = 0;
      for (int j = 1; j <= ultima; ++j) {
        if (!prueba::EsTirada(mano.Jugadas[std::size_t(j)])) continue;
        ++total;
        if (claras == total - 1 && prueba::Revisa(m, d, j).solape == 0) claras = total;
      }
      i.descripcion = QStringLiteral("%1 of %2 tiles clear, then %3 px deep; %4")
                          .arg(claras).arg(total).arg(f.solape).arg(Tiradas(mano, ultima));
      r.imposibles.push_back(i);
    }
  }
  r.cambiada = r.cambiada && !r.reglasFallan;
  return r;
}

// The figures of one row of a survey.
struct Cifras {
  int manos = 0, conSolape = 0, probadas = 0, fuera = 0, panel = 0, peor = 0, reglasFallan = 0,
      cambiadas = 0;
  QStringList imposibles;
  void Suma(const Medida& m) {
    ++manos;
    conSolape += m.faltas.solape > 0;
    const bool probada =
        !m.imposibles.empty() &&
        std::all_of(m.imposibles.begin(), m.imposibles.end(),
                    [](const Imposible& i) { return i.veredicto == Salida::NoCabe; });
    probadas += probada;
    for (const Imposible& i : m.imposibles)
      imposibles << (i.veredicto == Salida::NoCabe ? QStringLiteral("  cannot fit: ")
                                                : QStringLiteral("  NOT PROVED: ")) +
                        i.descripcion;
    fuera += m.faltas.fuera;
    panel += m.faltas.panel;
    peor = std::max(peor, m.faltas.solape);
    reglasFallan += m.reglasFallan;
    cambiadas += m.cambiada;
  }
  QString Por(int k) const { return QStringLiteral("%1%").arg(100.0 * k / manos, 0, 'f', 2); }
  void Escribe(QTextStream& out, const QString& fila) const {
    out << fila << QString::number(manos).leftJustified(7) << Por(conSolape).leftJustified(9)
        << Por(probadas).leftJustified(9) << QString::number(peor).leftJustified(6)
        << Por(fuera).leftJustified(8) << Por(panel).leftJustified(8)
        << Por(reglasFallan).leftJustified(11) << Por(cambiadas) << "\n";
    for (const QString& i : imposibles) out << i << "\n";
  }
};

const char* const kCabecera =
    "hands  overlap  proved   worst outside panel   rules-fail changed\n";
const char* const kLeyenda =
    "(overlap: hands where two tiles overlap beyond the 2 px of the centre crossing;\n"
    " proved: those of them that no layout can lay clear, by an exhaustive search over every\n"
    " place each end allows keeping only the opening tile (each listed below its row);\n"
    " worst: deepest overlap in px; outside: a tile beyond the middle of the table; panel: a\n"
    " tile on a panel or button group; rules-fail: the same hands laid by the turning rules\n"
    " alone overlap or leave the table; changed: laid out otherwise although the rules alone\n"
    " fit; * panel hidden)\n";

// Every deal the rules allow: two seats 7 to 14 tiles, three seats 7 to 9, four 7.
std::vector<std::pair<int, int>> TodosLosRepartos() {
  std::vector<std::pair<int, int>> v{{4, 7}};
  for (int f = 7; f <= 9; ++f) v.push_back({3, f});
  for (int f = 7; f <= 14; ++f) v.push_back({2, f});
  return v;
}

// On every screen no hand overlaps but those that no layout at all can lay clear; no
// tile leaves the table or lies on a panel; a hand the turning rules lay well is laid
// exactly as they lay it.
void CompruebaFila(const Cifras& c, const QString& fila) {
  EXPECT_EQ(c.fuera, 0) << qPrintable(fila);
  EXPECT_EQ(c.panel, 0) << qPrintable(fila);
  EXPECT_EQ(c.cambiadas, 0) << qPrintable(fila);
  EXPECT_EQ(c.conSolape, c.probadas) << qPrintable(fila + "\n" + c.imposibles.join("\n"));
}

// A row's figures, checked, and written under the survey's title, header and legend to
// the row's own file in the survey's folder; the console gets the row alone.
void InformaFila(const Cifras& c, const QString& carpeta, const QString& nombre, const QString& titulo,
                 const QString& columnas, const QString& fila, const QString& comprobada) {
  QString informe, linea;
  QTextStream out(&informe), sola(&linea);
  c.Escribe(sola, fila);
  sola.flush();
  out << titulo << "\n" << columnas << kCabecera << kLeyenda << linea;
  out.flush();
  GuardaInforme(carpeta + QStringLiteral("/") + nombre + QStringLiteral(".txt"), informe, linea);
  CompruebaFila(c, comprobada);
}

// A row of the survey of simulated hands: a screen, a deal, how many hands, and the
// seed they come from.
struct FilaManos {
  Pantalla pantalla;
  int jugadores, fichas, manos;
  unsigned semilla;
  std::string Nombre() const {
    return QStringLiteral("%1_%2x%3").arg(pantalla.NombreCaso()).arg(jugadores).arg(fichas).toStdString();
  }
};
void PrintTo(const FilaManos& f, std::ostream* os) { *os << f.Nombre() << " seed " << f.semilla; }

// The rows, each screen with its deals in order; the seed counts on from 1000 across
// them, so that a row plays the same hands whichever rows run before it or beside it.
std::vector<FilaManos> FilasManos() {
  struct Grupo {
    Pantalla pantalla;
    std::vector<std::pair<int, int>> repartos;
    int manos;
  };
  const std::vector<std::pair<int, int>> todos = TodosLosRepartos();
  const std::vector<std::pair<int, int>> algunos{{4, 7}, {3, 9}, {2, 7}, {2, 14}};
  const Grupo grupos[] = {{{800, 600}, todos, 1000},        {{800, 600, true}, algunos, 500},
                          {{1024, 600}, algunos, 1000},     {{1024, 768}, todos, 2500},
                          {{1280, 720}, algunos, 1000},     {{1366, 768}, algunos, 1000},
                          {{1280, 1024}, algunos, 1000}};
  std::vector<FilaManos> filas;
  unsigned semilla = 1000;
  for (const Grupo& g : grupos)
    for (auto [jugadores, fichas] : g.repartos)
      filas.push_back({g.pantalla, jugadores, fichas, g.manos, ++semilla});
  return filas;
}

class SolapesCadenaManos : public ::testing::TestWithParam<FilaManos> {};

TEST_P(SolapesCadenaManos, SimulatedHandsAtEveryScreenAndDealSize) {
  const FilaManos& f = GetParam();
  std::mt19937 azar(f.semilla);
  Cifras c;
  for (int h = 0; h < f.manos; ++h) {
    const ManoSimulada s = SimulaMano(azar, f.jugadores, f.fichas);
    c.Suma(MideMano(s.m, s.jugadas, [&](int j) { return s.casillasAbajo[std::size_t(j)]; }, f.pantalla));
  }
  InformaFila(c, QStringLiteral("solapes_cadena"), QString::fromStdString(f.Nombre()),
              QStringLiteral("Chain layout over seeded hands of random legal play"),
              QStringLiteral("screen     seats x tiles  "),
              f.pantalla.Nombre().leftJustified(11) +
                  QStringLiteral("%1 x %2").arg(f.jugadores).arg(f.fichas).leftJustified(15),
              f.pantalla.Nombre() + QStringLiteral(" %1x%2").arg(f.jugadores).arg(f.fichas));
}

INSTANTIATE_TEST_SUITE_P(Filas, SolapesCadenaManos, ::testing::ValuesIn(FilasManos()),
                         [](const auto& info) { return info.param.Nombre(); });

// A row of the survey of whole games: a screen, and a game mode with its deal; each
// row plays the games of seeds 1 to 12.
struct FilaPartidas {
  Pantalla pantalla;
  int modo, jugadores, fichas;
  std::string Nombre() const {
    return QStringLiteral("%1_mode%2_%3x%4")
        .arg(pantalla.NombreCaso())
        .arg(modo)
        .arg(jugadores)
        .arg(fichas)
        .toStdString();
  }
};
void PrintTo(const FilaPartidas& f, std::ostream* os) { *os << f.Nombre(); }

std::vector<FilaPartidas> FilasPartidas() {
  struct Config { int modo, jugadores, fichas; };
  const Config configs[] = {{1, 4, 7}, {2, 3, 7}, {2, 3, 8}, {2, 3, 9},
                            {2, 2, 7}, {2, 2, 10}, {2, 2, 14}};
  const Pantalla pantallas[] = {{800, 600}, {1024, 768}};
  std::vector<FilaPartidas> filas;
  for (const Pantalla& pantalla : pantallas)
    for (const Config& k : configs) filas.push_back({pantalla, k.modo, k.jugadores, k.fichas});
  return filas;
}

class SolapesCadenaPartidas : public ::testing::TestWithParam<FilaPartidas> {};

// Whole games of computer seats through the engine's turn loop; each choice takes a
// random legal play. Each hand is measured from its play records when it ends.
TEST_P(SolapesCadenaPartidas, InWholeGamesThroughTheEngine) {
  const FilaPartidas& k = GetParam();
  const Pantalla& pantalla = k.pantalla;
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
      c.Suma(MideMano(mano, jugadas, casillas, pantalla));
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
    ctx.headless->AlMostrarMensaje = [&](Contexto& cc, const std::string& titulo, const std::string&) {
      if (titulo == "Final de este juego") guarda(cc, cc.mesa.NumJugada);
    };
    ComienzaPartida(ctx);
    mide();
  }
  ASSERT_GT(c.manos, 12);
  const QString reparto = QStringLiteral("%1 x %2").arg(k.jugadores).arg(k.fichas);
  InformaFila(c, QStringLiteral("solapes_cadena_partidas"), QString::fromStdString(k.Nombre()),
              QStringLiteral("Chain layout in whole games through the engine's turn loop (computer seats, "
                             "random legal plays)"),
              QStringLiteral("screen     mode seats x tiles  "),
              pantalla.Nombre().leftJustified(11) + QString::number(k.modo).leftJustified(5) +
                  reparto.leftJustified(15),
              pantalla.Nombre() + " " + reparto);
}

INSTANTIATE_TEST_SUITE_P(Filas, SolapesCadenaPartidas, ::testing::ValuesIn(FilasPartidas()),
                         [](const auto& info) { return info.param.Nombre(); });

// Why the layout moves tiles already down: the hands that no layout at all can finish
// clear once it keeps every tile the rules lay well, or only the first few tiles of the
// hand. Keeping every tile the rules lay well leaves hands that cannot be finished even
// on the common 1024 x 768 table; on the smallest table even the first four tiles of a
// four-seat hand, kept where the rules put them, leave some hands that cannot be laid.
// A layout that never moved a tile could not both lay as the rules do every hand they
// lay well and lay every hand clear.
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

// Whether a tile could go anywhere clear at its end, the tiles of layout m staying put.
bool TieneSitioLibre(const EstadoMesa& m, const EstadoCadena& e, const DisposicionMesa& d, int j) {
  const RegJugada& r = m.Jugadas[std::size_t(j)];
  const int a = r.Accion;
  int previa = 0;
  Busqueda b = Busqueda::SobreMesa(d);
  for (int i = 1; i < j; ++i) {
    if (!prueba::EsTirada(m.Jugadas[std::size_t(i)])) continue;
    const RegGeometriaJugada& g = m.GeometriaJugadas[std::size_t(i)];
    b.fichas.push_back({g.X, g.Y, g.Ancho, g.Alto});
    if (m.Jugadas[std::size_t(i)].Accion == a) previa = i;
  }
  const RegGeometriaJugada& ant = m.GeometriaJugadas[std::size_t(previa)];
  const Busqueda::Caja antCaja{ant.X, ant.Y, ant.Ancho, ant.Alto};
  for (const SitioFicha& s :
       SitiosEnExtremo(e.XExtremo[std::size_t(a)], e.YExtremo[std::size_t(a)],
                       e.DireccionExtremo[std::size_t(a)], r.Doble != 0, ant.Cruzada != 0, ant.X,
                       d.CentroX))
    if (b.Libre({s.X, s.Y, s.Ancho, s.Alto}, antCaja)) return true;
  return false;
}

// Each play is laid out again from the first, and a new tile may move those already
// down: only when it has nowhere clear to go with them where they were. Once a hand
// cannot be laid clear, its tiles stay put. Every play of seeded hands is laid out in
// turn; how often tiles move, and how long a layout takes, go to solapes_cadena_movidas.txt.
TEST(SolapesCadena, TilesMoveOnlyWhenTheNewOneHasNowhereClear) {
  const std::pair<int, int> repartos[] = {{4, 7}, {3, 9}, {2, 7}, {2, 14}};
  QString informe;
  QTextStream out(&informe);
  out << "Tiles moved when a play is laid out, 150 seeded hands of random legal play per row\n"
         "moved: hands where some play moved tiles already down; plays: such plays per hand\n"
         "(mean over those hands); tiles: most tiles one play moved; ms: slowest layout\n"
         "screen     seats x tiles  moved    plays  tiles  ms\n";
  unsigned semilla = 900;
  for (const Pantalla& pantalla : {Pantalla{800, 600}, Pantalla{1024, 600}, Pantalla{1024, 768}}) {
    const DisposicionMesa d = Disposicion(pantalla, 8);
    for (auto [jugadores, fichas] : repartos) {
      std::mt19937 azar(++semilla);
      int movidas = 0, jugadasQueMueven = 0, masFichas = 0;
      double lenta = 0;
      const int manos = 150;
      for (int h = 0; h < manos; ++h) {
        const ManoSimulada s = SimulaMano(azar, jugadores, fichas);
        EstadoMesa antes = s.m;
        EstadoCadena eAntes;
        bool solapada = false;
        int mueven = 0;
        for (int j = 1; j <= s.jugadas; ++j) {
          EstadoMesa ahora = s.m;
          EstadoCadena e;
          QElapsedTimer reloj;
          reloj.start();
          CalculaPosicionesCarro(ahora, e, d, j);
          lenta = std::max(lenta, reloj.nsecsElapsed() / 1e6);
          if (!prueba::EsTirada(s.m.Jugadas[std::size_t(j)])) continue;
          int cambian = 0;
          for (int i = 1; i < j; ++i)
            cambian += prueba::EsTirada(s.m.Jugadas[std::size_t(i)]) &&
                       ahora.GeometriaJugadas[std::size_t(i)] !=
                           antes.GeometriaJugadas[std::size_t(i)];
          if (cambian > 0) {
            ++mueven;
            masFichas = std::max(masFichas, cambian);
            const QString donde =
                QStringLiteral("%1 hand %2 play %3").arg(pantalla.Nombre()).arg(h).arg(j);
            EXPECT_FALSE(solapada) << qPrintable(donde);
            EXPECT_FALSE(j > 1 && TieneSitioLibre(antes, eAntes, d, j)) << qPrintable(donde);
          }
          solapada = solapada || prueba::Revisa(ahora, d, j).solape > 0;
          antes = ahora;
          eAntes = e;
        }
        movidas += mueven > 0;
        jugadasQueMueven += mueven;
      }
      out << pantalla.Nombre().leftJustified(11)
          << QStringLiteral("%1 x %2").arg(jugadores).arg(fichas).leftJustified(15)
          << QStringLiteral("%1%").arg(100.0 * movidas / manos, 0, 'f', 2).leftJustified(9)
          << QString::number(movidas ? double(jugadasQueMueven) / movidas : 0.0, 'f', 2)
                 .leftJustified(7)
          << QString::number(masFichas).leftJustified(7) << QString::number(lenta, 'f', 1) << "\n";
    }
  }
  out.flush();
  GuardaInforme(QStringLiteral("solapes_cadena_movidas.txt"), informe);
}

}  // namespace
}  // namespace tarvelo
