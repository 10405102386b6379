// Writes the installation's example files into resources/startup/: the 28
// example games (computer players play whole games, each from a clock fixed at
// its code, so the same games come out every run), the example settings file,
// the example import file (a pairs game played the same way) and the program's
// icon. Run by hand: tarvelo_gen_startup <resources/startup>.
#include "computer_player/eleccion.h"
#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/texto1252.h"
#include "engine/totales.h"
#include "engine/turno.h"
#include "startup/carpetas.h"
#include "startup/configuracion.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace tarvelo;
namespace fs = std::filesystem;

// Starts at the minute of a code and moves a little at every reading, so that
// every deal of a game is shuffled differently and the game still gets its code.
class RelojEjemplo final : public Reloj {
 public:
  explicit RelojEjemplo(FechaHora inicio) : inicio_(inicio) {}
  FechaHora Ahora() const override {
    FechaHora f = SumaMinutos(inicio_, lecturas_ / 60);
    f.Segundo = int(lecturas_ % 60);
    ++lecturas_;
    return f;
  }
  std::uint64_t Milisegundos() const override { return 1000 + 37 * ++ms_; }

 private:
  FechaHora inicio_;
  mutable long lecturas_ = 0;
  mutable std::uint64_t ms_ = 0;
};

struct Ejemplo {
  int modo;        // 1 pairs, 2 individual
  int jugadores;   // seats in play, from seat 4 backwards
  int tantos;      // points to win
  int anotacion;   // 1 in tens, 2 in units
  const char* titulo;
};

const char* const Nombres[][5] = {
    {"", "Pepe", "Lola", "Andrés", "Ana"},     {"", "Tomás", "Rosa", "Manolo", "Ana"},
    {"", "Chelo", "Paco", "Vicente", "Ana"},   {"", "Juanjo", "Maite", "Ramón", "Ana"},
};

Ejemplo EjemploDe(std::size_t i) {
  static const Ejemplo tabla[] = {
      {1, 4, 100, 2, "Partida de prueba"},  {1, 4, 30, 1, ""},         {1, 4, 150, 2, "Con los vecinos"},
      {2, 3, 50, 2, ""},                    {1, 4, 40, 1, "Torneo de verano"}, {2, 2, 30, 2, "Mano a mano"},
      {1, 4, 100, 2, ""},
  };
  return tabla[i % (sizeof tabla / sizeof tabla[0])];
}

FechaHora FechaDeCodigo(std::string_view codigo) {
  auto n = [&](std::size_t desde, std::size_t largo) { return std::stoi(std::string(codigo.substr(desde, largo))); };
  return FechaHora{n(0, 4), n(4, 2), n(6, 2), n(8, 2), n(10, 2), 0, 0};
}

bool JuegaEjemplo(const fs::path& datos, std::string_view codigo, std::size_t i) {
  Contexto c;
  c.reloj = std::make_unique<RelojEjemplo>(FechaDeCodigo(codigo));
  c.azar = std::make_unique<AzarGenerador>(i + 1);
  JugadorComputadora jugador;
  c.jugador = &jugador;
  c.ajustes.RutaDatos = datos.string() + "/";
  // A person at seat 4 who presses Continue at every stop and saves the game at its end.
  c.headless->CadaEvento = [](Contexto& cc) {
    if (cc.flujo.EsperandoContinuar) OcultaBotonContinuar(cc);
    cc.flujo.EsperandoLado = false;
  };
  c.headless->LimiteEsperaVacia = 1000000;
  const Ejemplo e = EjemploDe(i);
  auto& p = c.partida;
  p.ModoJuego = std::int16_t(e.modo);
  for (int s = 1; s <= 4; ++s) {
    p.NombreJugador[std::size_t(s)] = Nombres[i % 4][s];
    p.EstadoJugador[std::size_t(s)] = s > 4 - e.jugadores ? 1 : 2;
    p.NivelJugador[std::size_t(s)] = std::int16_t(s == 4 ? 100 : 40 + 10 * ((i + std::size_t(s)) % 7));
  }
  p.TantosPartida = std::int16_t(e.tantos);
  p.SistemaAnotacion = std::int16_t(e.anotacion);
  CalculaValoresDerivados(c);
  // As the rules window leaves it when it closes.
  p.LimitePartida = LimiteDePartida(c);
  ComienzaPartida(c);
  // The finished game has left the table; its file gets the title.
  const std::string archivo(codigo);
  if (!fs::exists(datos / (archivo + ".ddt"))) return false;
  CargaPartida(c, archivo, true);
  if (e.titulo[0] != '\0') {
    p.TituloPartida = e.titulo;
    p.TituloPartida.resize(30, ' ');
    GrabaPartida(c, archivo, true);
  }
  return p.CodigoPartida == codigo && fs::exists(datos / (std::string(codigo) + ".ddt"));
}

// One hand of a pairs game as the import file carries it, taken at the end of the hand.
struct ManoImportacion {
  std::string linea;
};

std::string Digitos(long valor, int ancho) {
  std::string t = std::to_string(valor < 0 ? 0 : valor);
  if (int(t.size()) < ancho) t.insert(0, std::size_t(ancho - int(t.size())), '0');
  return t.substr(t.size() - std::size_t(ancho));
}

std::string Texto(const std::string& t, std::size_t ancho) {
  std::string r = Utf8ACp1252(t);
  r.resize(ancho, ' ');
  return r;
}

// The line of the hand just ended; empty when a play is not where the file puts it.
std::string LineaMano(const Contexto& c) {
  const auto& m = c.mesa;
  const int k = c.partida.NumMano;
  const auto& r = c.partida.ResultadosMano[std::size_t(k)];
  std::string jugadas;
  int n = 0;
  std::int16_t esperado = m.JugadorSalida;
  for (std::size_t j = 1; j < m.Jugadas.size() && int(j) <= m.NumJugada; ++j) {
    const RegJugada& p = m.Jugadas[j];
    if (p.Accion != JugadaExtremo1 && p.Accion != JugadaExtremo2 && p.Accion != JugadaPase) continue;
    if (p.Jugador != esperado) return {};
    const bool pase = p.Accion == JugadaPase;
    jugadas += Digitos(pase ? 9 : p.CaraCubre, 1) + Digitos(pase ? 9 : p.CaraAbre, 1) +
               (p.FuePensada != 0 ? "1" : "0") + Digitos(std::min<int>(p.Tiempo, 99), 2);
    ++n;
    esperado = std::int16_t(esperado == 1 ? 4 : esperado - 1);
  }
  if (n < 1 || n > 56) return {};
  std::string linea = Digitos(n, 3) + Digitos(r.ParejaVencedora, 1) + Digitos(r.Tantos, 3);
  for (std::size_t i = 1; i <= 4; ++i)
    for (std::size_t s = 1; s <= 7; ++s) {
      const auto& f = m.Manos[i][s];
      linea += Digitos(f.PintaA, 1) + Digitos(f.PintaB, 1) + (f.Estado == FichaJugadaEnMesa ? "1" : "0");
    }
  return linea + Digitos(m.JugadorSalida, 1) + jugadas;
}

// A pairs game under the rules an imported game keeps, written as the import file.
bool EscribeEjemploImportacion(const fs::path& destino) {
  const fs::path trabajo = destino.parent_path() / "trabajo-importacion";
  fs::remove_all(trabajo);
  fs::create_directories(trabajo);
  Contexto c;
  const std::string codigo = "201112241830";
  c.reloj = std::make_unique<RelojEjemplo>(FechaDeCodigo(codigo));
  JugadorComputadora jugador;
  c.jugador = &jugador;
  c.ajustes.RutaDatos = trabajo.string() + "/";
  std::vector<std::string> manos;
  bool bien = true;
  c.headless->CadaEvento = [&](Contexto& cc) {
    if (cc.flujo.EsperandoContinuar && !cc.mesa.ManoEnJuego && cc.mesa.ManoTerminada &&
        int(manos.size()) < cc.partida.NumMano) {
      manos.push_back(LineaMano(cc));
      bien = bien && !manos.back().empty();
    }
    if (cc.flujo.EsperandoContinuar) OcultaBotonContinuar(cc);
  };
  c.headless->LimiteEsperaVacia = 1000000;
  auto& p = c.partida;
  const char* const nombres[] = {"", "Rafa", "Nieves", "Quique", "Elena"};
  for (std::size_t s = 1; s <= 4; ++s) {
    p.NombreJugador[s] = nombres[s];
    p.NivelJugador[s] = 100;
    p.CaracterJugador[s] = 3;
  }
  p.SentidoJuego = 2;
  p.SistemaAnotacion = 2;
  p.SalidaSiEmpate = 2;
  p.TantosPartida = 100;
  CalculaValoresDerivados(c);
  p.LimitePartida = LimiteDePartida(c);
  ComienzaPartida(c);
  fs::remove_all(trabajo);
  if (!bien || manos.empty() || p.GanadorPartida < 1 || p.GanadorPartida > 2) return false;

  std::string general = codigo;
  for (std::size_t s = 1; s <= 4; ++s) general += Texto(nombres[s], 9);
  general += Digitos(100, 3) + Digitos(p.GanadorPartida, 1) + Digitos(long(manos.size()), 3);
  general += Texto("Ejemplo de importación", 30) + Digitos(7, 2) + Digitos(12, 3);
  general += Texto("Los del sur", 30) + Texto("Los del norte", 30);
  for (std::size_t s = 1; s <= 4; ++s) general += Texto(std::string(nombres[s]) + " (sala)", 40);
  general += Digitos(5, 2) + Digitos(7, 2) + Digitos(3, 2) + Digitos(9, 2);
  std::ofstream f(destino, std::ios::binary | std::ios::trunc);
  f << '"' << general << "\"\r\n";
  for (const auto& m : manos) f << '"' << m << "\"\r\n";
  return bool(f);
}

// A domino tile standing slightly turned: the program's icon.
QImage Icono() {
  QImage imagen(256, 256, QImage::Format_ARGB32);
  imagen.fill(Qt::transparent);
  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(128, 128);
  p.rotate(-18);
  const QRectF ficha(-58, -112, 116, 224);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawRoundedRect(ficha.translated(6, 6), 18, 18);
  p.setPen(QPen(QColor(70, 70, 60), 4));
  p.setBrush(QColor(250, 248, 238));
  p.drawRoundedRect(ficha, 18, 18);
  p.setPen(QPen(QColor(150, 40, 40), 5));
  p.drawLine(QPointF(-44, 0), QPointF(44, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(25, 25, 25));
  for (double x : {-28.0, 28.0})
    for (double y : {-84.0, -56.0, -28.0}) p.drawEllipse(QPointF(x, y), 11, 11);
  for (double x : {-28.0, 28.0})
    for (double y : {28.0, 84.0}) p.drawEllipse(QPointF(x, y), 11, 11);
  p.drawEllipse(QPointF(0, 56), 11, 11);
  return imagen;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <carpeta de salida>\n", argv[0]);
    return 2;
  }
  const fs::path salida = argv[1];
  const fs::path datos = salida / "Datos";
  fs::remove_all(datos);
  fs::create_directories(datos);
  int fallos = 0;
  for (std::size_t i = 0; i < CodigosEjemplo.size(); ++i) {
    const bool bien = JuegaEjemplo(datos, CodigosEjemplo[i], i);
    std::printf("%s %s\n", std::string(CodigosEjemplo[i]).c_str(), bien ? "ok" : "FALLO");
    fallos += !bien;
  }
  // The example settings name no game on the table.
  Contexto c;
  c.ajustes.RutaDatos = datos.string() + "/";
  EstableceConfiguracionPorDefecto(c);
  c.partida.CodigoPartida = "000000000000";
  {
    std::ofstream f(datos / "Tarv36.ini", std::ios::binary | std::ios::trunc);
    f << '"' << ComponeLineaIni(c) << "\"\r\n";
  }
  if (!EscribeEjemploImportacion(salida / std::string(ArchivoEjemploImportacion))) {
    std::fprintf(stderr, "el ejemplo de importación no se pudo escribir\n");
    ++fallos;
  }
  Icono().save(QString::fromStdString((salida / "tarvelo.png").string()));
  return fallos == 0 ? 0 : 1;
}
