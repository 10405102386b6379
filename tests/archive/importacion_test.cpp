// The import of ".dim" files at start-up: the question and its answers, the example
// turned into an archived game (its records against records composed here from the
// file's columns), every fault with its message, the edge cases of the lines, and
// what an imported file may replace in the archive.
#include "archive/importacion.h"

#include "carpeta_prueba.h"

#include "engine/archivo_partida.h"
#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"
#include "engine/servicios_headless.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

const std::string kTituloFallo = "Error en los datos de importación";

// Text placed at a 1-based column of a line, blanks filling any gap.
void Pon(std::string& linea, int columna, const std::string& texto) {
  const std::size_t desde = std::size_t(columna - 1);
  if (linea.size() < desde + texto.size()) linea.resize(desde + texto.size(), ' ');
  linea.replace(desde, texto.size(), texto);
}

std::string Tres(int n) {
  char t[8];
  std::snprintf(t, sizeof t, "%03d", n);
  return t;
}

// A general line of four named players with room data.
std::string General(const std::string& manos = "001", const std::string& ganador = "1",
                    const std::string& tantos = "100", const std::string& codigo = "201305061530") {
  std::string l;
  Pon(l, 1, codigo);
  Pon(l, 13, "Ana");
  Pon(l, 22, "Blas");
  Pon(l, 31, "Carla");
  Pon(l, 40, "Dario");
  Pon(l, 49, tantos);
  Pon(l, 52, ganador);
  Pon(l, 53, manos);
  Pon(l, 56, "Final de la liga");
  Pon(l, 86, "07");
  Pon(l, 88, "012");
  Pon(l, 91, "Los de arriba");
  Pon(l, 121, "Los de abajo");
  for (int i = 0; i < 4; ++i) Pon(l, 151 + 40 * i, "usuario" + std::to_string(i + 1));
  Pon(l, 311, "01020304");
  return l;
}

// The 28 tiles in order (0-0, 1-0, 1-1, 2-0, ...), seven a seat, all in hand.
std::string Reparto() {
  std::string r;
  for (int a = 0; a <= 6; ++a)
    for (int b = 0; b <= a; ++b) r += std::to_string(a) + std::to_string(b) + "0";
  return r;
}

// The same deal with each tile named ("ab", either order) moved into its seat's hand.
std::string Reparto(const std::vector<std::pair<int, std::string>>& fichas) {
  std::vector<std::string> t;
  for (int a = 0; a <= 6; ++a)
    for (int b = 0; b <= a; ++b) t.push_back(std::to_string(a) + std::to_string(b));
  std::vector<bool> puesta(28, false);
  for (const auto& par : fichas) {
    const int jugador = par.first;
    const std::string& ficha = par.second;
    const std::string girada{ficha[1], ficha[0]};
    const std::size_t donde = std::size_t(std::find_if(t.begin(), t.end(), [&](const std::string& f) {
                                            return f == ficha || f == girada;
                                          }) - t.begin());
    std::size_t hueco = donde;
    if (donde / 7 != std::size_t(jugador - 1))
      for (hueco = std::size_t(7 * (jugador - 1)); puesta[hueco]; ++hueco) {
      }
    std::swap(t[donde], t[hueco]);
    puesta[hueco] = true;
  }
  std::string r;
  for (const std::string& f : t) r += f + "0";
  return r;
}

std::string Mano(const std::vector<std::string>& jugadas, const std::string& pareja = "1",
                 const std::string& tantos = "025", const std::string& salidor = "1",
                 const std::string& reparto = Reparto()) {
  std::string l;
  Pon(l, 1, Tres(int(jugadas.size())));
  Pon(l, 4, pareja);
  Pon(l, 5, tantos);
  Pon(l, 8, reparto);
  Pon(l, 92, salidor);
  for (std::size_t j = 0; j < jugadas.size(); ++j) Pon(l, 93 + 5 * int(j), jugadas[j]);
  return l;
}

// 0-0 led, 6-0 and 5-0 laid on it, a pass.
const std::vector<std::string> kJugadas = {"00005", "06105", "05003", "99000"};

// Every line in double quotes, one a line.
std::string Archivo(const std::vector<std::string>& lineas) {
  std::string a;
  for (const std::string& l : lineas) a += "\"" + l + "\"\r\n";
  return a;
}

std::string Bytes(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class Importacion : public CarpetaTest {
 protected:
  void Escribe(const std::string& nombre, const std::string& bytes) {
    std::ofstream f(carpeta / nombre, std::ios::binary | std::ios::trunc);
    f << bytes;
  }
  std::vector<std::string> Nombres() const {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(carpeta)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  void Vacia() {
    for (const auto& e : fs::directory_iterator(carpeta)) fs::remove_all(e.path());
    c.headless->OlvidaLlamadas();
  }

  // Imports with "Aceptar"; the texts of the fault messages, each checked for its box.
  std::vector<std::string> Importa() {
    ImportaPartidasDim(c);
    std::vector<std::string> fallos;
    for (const LlamadaServicio& m : c.headless->De("MuestraMensaje")) {
      if (m.argumentos[0] != kTituloFallo) continue;
      EXPECT_EQ(m.argumentos[2], "4");
      EXPECT_EQ(m.argumentos[3], "1");
      EXPECT_EQ(m.argumentos[4], "0");
      fallos.push_back(m.argumentos[1]);
    }
    return fallos;
  }

  // The archived game of `codigo`: its general record and, from 1, hand `mano` read into `g`.
  bool Lee(Contexto& g, const std::string& codigo, int mano = 0) {
    g.ajustes.RutaDatos = c.ajustes.RutaDatos;
    std::string r;
    if (!LeeRegistroArchivo(g, codigo, 1, r)) return false;
    g.partida.RegistroGeneral = r;
    if (!CargaRegistroGeneral(g)) return false;
    if (mano == 0) return true;
    if (!LeeRegistroArchivo(g, codigo, mano + 1, r)) return false;
    g.partida.RegistroMano = r;
    return CargaRegistroMano(g);
  }
};

TEST_F(Importacion, NothingToImportAsksNothingAndTheSplashStays) {
  Escribe("201301011000.ddt", "x");
  Escribe("notas.dimx", "x");
  fs::create_directories(carpeta / "carpeta.dim");
  QWidget careta;
  careta.show();
  ImportaPartidasDim(c, &careta);
  EXPECT_TRUE(c.headless->Llamadas.empty());
  EXPECT_TRUE(careta.isVisible());
}

TEST_F(Importacion, CancelLeavesEveryFileAndTheQuestionComesAgain) {
  const std::string a = Archivo({General(), Mano(kJugadas)});
  const std::string b = Archivo({General("001", "2", "100", "201305061531"), Mano(kJugadas)});
  Escribe("a.dim", a);
  Escribe("B.DIM", b);
  QWidget careta;
  careta.show();
  c.headless->Respuestas = {false};
  ImportaPartidasDim(c, &careta);
  EXPECT_FALSE(careta.isVisible());
  const auto preguntas = c.headless->De("MuestraMensaje");
  ASSERT_EQ(preguntas.size(), 1u);
  EXPECT_EQ(preguntas[0].argumentos,
            (std::vector<std::string>{
                "Importar archivos de partidas",
                "Se ha/n encontrado  2  archivo/s .dim para importación de partidas.  Si  pulsa el botón Aceptar se "
                "importarán todas las partidas, se archivarán en el  Histórico  y se eliminarán todos los archivos de "
                "importación.  Si pulsa el  botón  Cancelar  no se importará ninguna partida y podrá hacerlo "
                "posteriormente.",
                "7", "2", "3600"}));
  EXPECT_EQ(Nombres(), (std::vector<std::string>{"B.DIM", "a.dim"}));
  EXPECT_EQ(Bytes(carpeta / "a.dim"), a);
  EXPECT_EQ(Bytes(carpeta / "B.DIM"), b);

  // The next start-up asks again; "Aceptar" imports both.
  c.headless->OlvidaLlamadas();
  EXPECT_TRUE(Importa().empty());
  EXPECT_EQ(Nombres(), (std::vector<std::string>{"201305061530.ddt", "201305061531.ddt"}));
}

// The records the import must write for a file, composed straight from its columns
// without any check; the random draw of each hand is taken from `escrito`.
std::string ComponeDesdeColumnas(const std::string& archivo, const std::string& escrito) {
  std::vector<std::string> campos;
  for (std::size_t i = 0; (i = archivo.find('"', i)) != std::string::npos;) {
    const std::size_t fin = archivo.find('"', i + 1);
    campos.push_back(archivo.substr(i + 1, fin - i - 1));
    i = fin + 1;
  }
  Contexto e;
  EstadoPartida& p = e.partida;
  const RegistroFijo g = RegistroFijo::DesdeBytes(campos[0], 500);
  p.CodigoPartida = g.LeeTexto(1, 12);
  for (int i = 1; i <= 4; ++i) {
    const auto j = std::size_t(i);
    p.NombreJugador[j] = g.LeeTextoRecortado(13 + 9 * (i - 1), 9);
    p.NivelJugador[j] = 100;
    p.EstadoJugador[j] = 1;
    p.FichasVisibles[j] = i == 4 ? 2 : 1;
    p.ControlJugador[j] = i == 4 ? 1 : 2;
    p.CaracterJugador[j] = 3;
    p.UsuarioPartida[j] = g.LeeTexto(151 + 40 * (i - 1), 40);
    p.NivelUsuarioPartida[j] = std::int16_t(g.LeeNumeroOCero(311 + 2 * (i - 1), 2));
  }
  p.SentidoJuego = 2;
  p.PasoSentido = -1;
  p.ModoJuego = 1;
  p.NumJugadores = 4;
  p.SistemaReparto = 2;
  p.JugadorConNDobles = 1;
  p.TurnoSalida = 1;
  p.PrimeraMano = 1;
  p.SistemaAnotacion = 2;
  p.PuntosQueSeSuman = 1;
  p.ParejaQueSeAnota = 1;
  p.GanadorSiEmpate = 1;
  p.SalidaSiEmpate = 2;
  p.FichasPorJugador = 7;
  p.RemanentesMonton = 0;
  p.PartidaEnJuego = false;
  p.FechaFinPartida = std::string(12, ' ');
  p.PartidaImportada = true;
  p.AnaIzq = 50;
  p.AnaSup = 50;
  p.AnaAncho = 250;
  p.AnaAlto = 200;
  e.flujo.PuestoRed = 1;
  p.TantosPartida = std::int16_t(g.LeeNumeroOCero(49, 3) / 5 * 5);
  // The game's own target, so that a hand reopened from the history plays to it.
  p.LimitePartida = p.TantosPartida;
  p.GanadorPartida = std::int16_t(g.LeeNumeroOCero(52, 1));
  p.NumMano = std::int16_t(g.LeeNumeroOCero(53, 3));
  p.TituloPartida = g.LeeTexto(56, 30);
  p.NumeroPartidaSala = std::int16_t(g.LeeNumeroOCero(86, 2));
  p.NumeroMesaSala = std::int16_t(g.LeeNumeroOCero(88, 3));
  p.NombrePareja[1] = g.LeeTexto(91, 30);
  p.NombrePareja[2] = g.LeeTexto(121, 30);

  std::string contenido;
  for (int k = 1; k <= p.NumMano; ++k) {
    const RegistroFijo l = RegistroFijo::DesdeBytes(campos[std::size_t(k)], 500);
    EstadoMesa& m = e.mesa;
    m.NumJugada = std::int16_t(l.LeeNumeroOCero(1, 3));
    m.ParejaGanadoraMano = std::int16_t(l.LeeNumeroOCero(4, 1));
    m.JugadorSalida = std::int16_t(l.LeeNumeroOCero(92, 1));
    if (k == 1) p.JugadorSalidaPartida = m.JugadorSalida;
    m.FichasRecibidas = {0, 7, 7, 7, 7};
    m.PintaSalida1 = m.PintaSalida2 = 6;
    m.Monton.fill(CasillaMonton{0, 0});
    const std::string anterior = escrito.substr(std::size_t(k) * LongitudRegistro, LongitudRegistro);
    m.AzarMano = std::int16_t(RegistroFijo::DesdeBytes(anterior).LeeNumeroOCero(ColumnaAzarMano, 2));
    for (int i = 1; i <= 4; ++i)
      for (int s = 1; s <= 7; ++s) {
        const int col = 8 + 21 * (i - 1) + 3 * (s - 1);
        m.Manos[std::size_t(i)][std::size_t(s)] = {std::int16_t(l.LeeNumeroOCero(col, 1)),
                                                   std::int16_t(l.LeeNumeroOCero(col + 1, 1)),
                                                   std::int16_t(l.LeeNumeroOCero(col + 2, 1))};
      }
    m.Jugadas.assign(std::size_t(m.NumJugada) + 11, RegJugada{});
    m.GeometriaJugadas.assign(std::size_t(m.NumJugada) + 11, RegGeometriaJugada{});
    int extremos[3] = {0, 0, 0}, cuenta[7] = {};
    int jugador = m.JugadorSalida;
    for (int j = 1, n = m.NumJugada; j <= n; ++j) {
      const int col = 93 + 5 * (j - 1);
      RegJugada& J = m.Jugadas[std::size_t(j)];
      J.Jugador = std::int16_t(jugador);
      J.CaraCubre = std::int16_t(l.LeeNumeroOCero(col, 1));
      J.CaraAbre = std::int16_t(l.LeeNumeroOCero(col + 1, 1));
      J.Tiempo = std::int16_t(l.LeeNumeroOCero(col + 3, 2));
      int pensada = l.LeeNumeroOCero(col + 2, 1);
      J.Accion = j == 1 ? 1 : (J.CaraCubre == 9 || J.CaraAbre == 9) ? 9 : J.CaraCubre == extremos[1] ? 1 : 2;
      if (J.Accion != 9 && pensada == 9) pensada = J.Tiempo >= 6;
      J.FuePensada = pensada ? -1 : 0;
      m.JugadorTurno = J.Jugador;
      jugador = jugador == 1 ? 4 : jugador - 1;  // seat number minus one, every seat playing
      if (J.Accion == 9) continue;
      extremos[J.Accion] = J.CaraAbre;
      if (j == 1) extremos[2] = J.CaraCubre;
      ++cuenta[J.CaraCubre];
      if (J.CaraAbre != J.CaraCubre) ++cuenta[J.CaraAbre];
      if (cuenta[J.CaraAbre] == 7) m.NumJugada = std::int16_t(j);
      if (cuenta[J.CaraAbre] == 7) break;
    }
    EXPECT_TRUE(ReconstruyeEstadoMano(e)) << k;
    RegResultadoMano& r = p.ResultadosMano[std::size_t(k)];
    r.Salidor = m.JugadorSalida;
    r.ParejaVencedora = m.ParejaGanadoraMano;
    r.Tantos = std::int16_t(l.LeeNumeroOCero(5, 3));
    ComponeRegistroMano(e);
    PonRegistroArchivo(contenido, k + 1, p.RegistroMano);
  }
  ComponeRegistroGeneral(e);
  PonRegistroArchivo(contenido, 1, p.RegistroGeneral);
  return contenido;
}

TEST_F(Importacion, TheExampleBecomesAnArchivedGameMarkedImported) {
  const fs::path ejemplo = fs::path(__FILE__).parent_path() / "../../resources/startup/EjemploImportacion01.dim";
  fs::copy_file(ejemplo, carpeta / "EjemploImportacion01.dim");
  EXPECT_TRUE(Importa().empty());
  ASSERT_EQ(Nombres(), std::vector<std::string>{"201112241830.ddt"});

  const std::string escrito = Bytes(carpeta / "201112241830.ddt");
  const std::string esperado = ComponeDesdeColumnas(Bytes(ejemplo), escrito);
  ASSERT_EQ(escrito.size(), esperado.size());
  for (std::size_t r = 0; r * LongitudRegistro < esperado.size(); ++r)
    EXPECT_EQ(escrito.substr(r * LongitudRegistro, LongitudRegistro),
              esperado.substr(r * LongitudRegistro, LongitudRegistro))
        << "record " << r + 1;

  Contexto g;
  ASSERT_TRUE(Lee(g, "201112241830", 5));
  EXPECT_TRUE(g.partida.PartidaImportada);
  EXPECT_FALSE(g.partida.PartidaEnJuego);
  EXPECT_EQ(g.partida.NumMano, 5);
  EXPECT_EQ(g.partida.TituloPartida.rfind("Ejemplo de importación", 0), 0u);
}

TEST_F(Importacion, OfThreeFilesTheFaultySecondIsReportedAndKept) {
  Escribe("1.dim", Archivo({General("001", "1", "100", "201305061530"), Mano(kJugadas)}));
  Escribe("2.dim", Archivo({General("000", "1", "100", "201305061531"), Mano(kJugadas)}));
  Escribe("3.dim", Archivo({General("001", "2", "100", "201305061532"), Mano(kJugadas)}));
  EXPECT_EQ(Importa(), std::vector<std::string>{"En el archivo 2.dim, el indicador de total de manos jugadas no es "
                                                "válido (0). Debe tener un rango entre 1 y 999."});
  EXPECT_EQ(Nombres(), (std::vector<std::string>{"2.dim", "201305061530.ddt", "201305061532.ddt"}));
}

TEST_F(Importacion, AFileGoneBeforeItIsOpenedIsReported) {
  Escribe("a.dim", Archivo({General(), Mano(kJugadas)}));
  c.headless->AlMostrarMensaje = [this](Contexto&, const std::string& titulo, const std::string&) {
    if (titulo == "Importar archivos de partidas") fs::remove(carpeta / "a.dim");
  };
  EXPECT_EQ(Importa(), std::vector<std::string>{"No se ha podido abrir el archivo a.dim. Error 53."});
  EXPECT_TRUE(Nombres().empty());
}

TEST_F(Importacion, EveryFaultIsReportedWithItsFirstMessageAndTheFileStays) {
  auto conMano = [](const std::function<void(std::string&)>& cambia, const std::vector<std::string>& jugadas = kJugadas) {
    std::string m = Mano(jugadas);
    cambia(m);
    return Archivo({General(), m});
  };
  auto conGeneral = [](const std::function<void(std::string&)>& cambia) {
    std::string g = General();
    cambia(g);
    return Archivo({g, Mano(kJugadas)});
  };
  // A seat laying eight tiles: seat 1 leads and lays every fourth play, the others pass.
  std::vector<std::string> ocho;
  for (const char* f : {"00005", "01005", "02005", "13005", "24005", "35005", "46005", "55005"}) {
    if (!ocho.empty()) ocho.insert(ocho.end(), 3, "99000");
    ocho.push_back(f);
  }
  const std::string en = "En el archivo m.dim, ";
  const struct {
    std::string archivo;
    std::string mensaje;
  } casos[] = {
      {"", "No se ha encontrado el registro de datos generales de la partida en el archivo m.dim."},
      {conGeneral([](std::string& g) { Pon(g, 1, "201302291530"); }),
       en + "el código de la partida no tiene el formato de fecha adecuado (201302291530). Debe tener el formato "
            "AAAAMMDDHHMM."},
      {conGeneral([](std::string& g) { Pon(g, 53, "-01"); }),
       en + "el indicador de total de manos jugadas no es válido (-1). Debe tener un rango entre 1 y 999."},
      {conGeneral([](std::string& g) { Pon(g, 53, "   "); }),
       en + "el indicador de total de manos jugadas no es válido (0). Debe tener un rango entre 1 y 999."},
      {conGeneral([](std::string& g) { Pon(g, 53, "523"); }),
       en + "el total de manos jugadas (523) supera el de las manos que se pueden archivar. Debe tener un rango "
            "entre 1 y 522."},
      {conGeneral([](std::string& g) { Pon(g, 52, "3"); }),
       en + "la pareja ganadora de la partida no es válida (3). Debe tener un valor entre 1 y 2."},
      {conGeneral([](std::string& g) { Pon(g, 52, " "); }),
       en + "la pareja ganadora de la partida no es válida (0). Debe tener un valor entre 1 y 2."},
      {Archivo({General("002"), Mano(kJugadas)}), "No se ha encontrado el registro de datos de la mano 2 en el archivo m.dim."},
      {conMano([](std::string& m) { Pon(m, 1, "000"); }),
       en + "el dato Total jugadas incluido en la mano 1 no es un valor válido (0). Debe tener un rango entre 1 y 56."},
      {conMano([](std::string& m) { Pon(m, 1, "057"); }),
       en + "el dato Total jugadas incluido en la mano 1 no es un valor válido (57). Debe tener un rango entre 1 y 56."},
      // Its own pair and a pip both wrong: only the first fault is told.
      {conMano([](std::string& m) { Pon(m, 4, "3"); Pon(m, 36, "7"); }),
       en + "la pareja ganadora de la mano 1 no es válida (3). Debe tener un valor entre 1 y 2."},
      {conMano([](std::string& m) { Pon(m, 36, "7"); }),
       en + "en la mano 1, jugador 2, ficha 3, la cara 2 no es válida (7). Debe tener un valor entre 0 y 6."},
      // A slot without a tile: no hand of the import leaves a tile out.
      {conMano([](std::string& m) { Pon(m, 35, "99"); }),
       en + "en la mano 1, jugador 2, ficha 3, la cara 1 no es válida (9). Debe tener un valor entre 0 y 6."},
      {conMano([](std::string& m) { Pon(m, 91, "2"); }),
       en + "en la mano 1, jugador 4, ficha 7, el dato Ficha jugada no es válido (2). Debe tener un valor de 0 ó 1."},
      {conMano([](std::string& m) { Pon(m, 71, "01"); }),
       en + "en la mano 1, jugador 4, ficha 1, la ficha (0-1) ya se ha repartido antes. Cada ficha debe repartirse "
            "una sola vez."},
      {conMano([](std::string& m) { Pon(m, 92, "5"); }),
       en + "el jugador que sale de la mano 1 no es válido (5). Debe tener un valor entre 1 y 4."},
      {conMano([](std::string&) {}, {"00005", "36000"}),
       en + "el palo que corta (3) la ficha de la jugada 2 de la mano 1 no coincide con ninguno de los dos extremos "
            "del carro. Debería ser un 0 o un 0."},
      {conMano([](std::string&) {}, {"00005", "06105", "45000"}),
       en + "el palo que corta (4) la ficha de la jugada 3 de la mano 1 no coincide con ninguno de los dos extremos "
            "del carro. Debería ser un 6 o un 0."},
      {conMano([](std::string&) {}, {"00005", "07000"}),
       en + "el palo que abre la ficha de la jugada 2 de la mano 1 no es un valor válido (7). Debería tener un rango "
            "entre 0 y 6."},
      {conMano([](std::string&) {}, {"09005"}),
       en + "el palo que abre la ficha de la jugada 1 de la mano 1 no es un valor válido (9). Debería tener un rango "
            "entre 0 y 6."},
      {conMano([](std::string&) {}, {"90005"}),
       en + "el palo que corta la ficha de la jugada 1 de la mano 1 no es un valor válido (9). Debería tener un "
            "rango entre 0 y 6."},
      {conMano([](std::string&) {}, {"00205"}),
       en + "el indicador de la pensada en la jugada 1 de la mano 1 (2) no es válido. Debería ser un 0 o un 1."},
      // Its fourth tile is already not its own.
      {conMano([](std::string&) {}, ocho),
       en + "la ficha (1-3) de la jugada 13 de la mano 1 no está entre las fichas repartidas al jugador 1. Cada "
            "jugador debe colocar sus propias fichas."},
      // A pass by its 9 with a 7 beside it: no play record can hold that pip.
      {conMano([](std::string&) {}, {"00005", "97000"}),
       en + "los datos de la mano 1 no forman una mano que se pueda archivar en el Histórico."},
      {conMano([](std::string& m) { Pon(m, 5, "002"); }),
       en + "la puntuación de la mano 1 no es válida (2). Debe tener un valor de 0 o entre 3 y 129."},
      {conMano([](std::string& m) { Pon(m, 5, "130"); }),
       en + "la puntuación de la mano 1 no es válida (130). Debe tener un valor de 0 o entre 3 y 129."},
      // A fault in a later hand: nothing of the file reaches the archive.
      {Archivo({General("002"), Mano(kJugadas), Mano(kJugadas, "1", "001")}),
       en + "la puntuación de la mano 2 no es válida (1). Debe tener un valor de 0 o entre 3 y 129."},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    Vacia();
    Escribe("m.dim", caso.archivo);
    EXPECT_EQ(Importa(), std::vector<std::string>{caso.mensaje});
    EXPECT_EQ(Nombres(), std::vector<std::string>{"m.dim"});
    EXPECT_EQ(Bytes(carpeta / "m.dim"), caso.archivo);
  }
}

// Plays that cannot have been made: a group that is not five digits (a line cut short
// reads as blanks, which would lay 0/0 again and again), a tile its player was not dealt,
// a tile laid twice. The message names the file, the hand and the play; nothing is
// written and the file stays. The same files whole are imported.
TEST_F(Importacion, PlaysThatCannotHaveBeenMadeAreRefusedByHandAndPlay) {
  const fs::path ejemplo = fs::path(__FILE__).parent_path() / "../../resources/startup/EjemploImportacion01.dim";
  std::string ejemploCortado = Bytes(ejemplo);
  // Under a code of its own, hand 3's line (28 plays) cut at column 150, inside play 12.
  ejemploCortado.replace(1, 12, "201305061530");
  std::size_t inicio = 0;
  for (int linea = 0; linea < 3; ++linea) inicio = ejemploCortado.find("\r\n", inicio) + 2;
  const std::size_t fin = ejemploCortado.find("\r\n", inicio);
  ejemploCortado.replace(inicio + 1 + 150, fin - 1 - (inicio + 1 + 150), "");
  const std::string en = "En el archivo m.dim, ";
  const struct {
    std::string archivo;
    std::string mensaje;
  } casos[] = {
      {ejemploCortado, en + "los datos de la jugada 12 de la mano 3 no son válidos (301  ). Deben ser cinco dígitos."},
      {Archivo({General(), Mano({"00005", "     ", "05003"})}),
       en + "los datos de la jugada 2 de la mano 1 no son válidos (     ). Deben ser cinco dígitos."},
      {Archivo({General(), Mano({"00005", "06105", "05 03"})}),
       en + "los datos de la jugada 3 de la mano 1 no son válidos (05 03). Deben ser cinco dígitos."},
      {Archivo({General(), Mano({"00005", "01005"})}),
       en + "la ficha (0-1) de la jugada 2 de la mano 1 no está entre las fichas repartidas al jugador 4. Cada "
            "jugador debe colocar sus propias fichas."},
      {Archivo({General(), Mano({"00005", "99000", "99000", "99000", "00005"})}),
       en + "la ficha (0-0) de la jugada 5 de la mano 1 ya se ha colocado antes. Cada ficha debe colocarse una "
            "sola vez."},
      {Bytes(ejemplo), ""},
      {Archivo({General(), Mano(kJugadas)}), ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    Vacia();
    Escribe("m.dim", caso.archivo);
    const std::vector<std::string> fallos = Importa();
    if (caso.mensaje.empty()) {
      EXPECT_TRUE(fallos.empty());
      ASSERT_EQ(Nombres().size(), 1u);
      EXPECT_NE(Nombres()[0], "m.dim");
      continue;
    }
    EXPECT_EQ(fallos, std::vector<std::string>{caso.mensaje});
    EXPECT_EQ(Nombres(), std::vector<std::string>{"m.dim"});
    EXPECT_EQ(Bytes(carpeta / "m.dim"), caso.archivo);
  }
}

TEST_F(Importacion, TheEdgesOfTheLines) {
  std::string g = General("004", "2", "123");
  for (int col : {13, 22, 31, 40}) Pon(g, col, std::string(9, ' '));
  Pon(g, 56, "Final, copa");
  // Hand 1: leader 2; the covering pip both ends show goes on end 1; passes by a 9 in
  // either pip or both; thought flag 9 by the time; a pass keeps its flag 2.
  const std::string mano1 = Mano({"00905", "06906", "93200", "39000", "99000", "05003"}, "0", "000", "2",
                                 Reparto({{2, "00"}, {1, "06"}, {1, "05"}}));
  // Hand 2: the seventh tile of the 0s laid with a 0 open closes the chain; the groups
  // after it (one of them not even a play) are left out.
  const std::string mano2 = Mano({"00005", "01005", "02005", "13005", "30005", "24005", "40005", "05005", "56005",
                                  "60005", "99000", "77777"},
                                 "1", "003", "1",
                                 Reparto({{1, "00"}, {4, "01"}, {3, "02"}, {2, "13"}, {1, "30"}, {4, "24"}, {3, "40"},
                                          {2, "05"}, {1, "56"}, {4, "60"}}));
  // Hands 3 and 4 in one unquoted line cut at its comma: hand 3's last play has the flag
  // 9 and time 00, which give 0; hand 4 runs past 500 columns.
  std::string mano3 = Mano({"00005", "06900"}, "2", "129");
  const std::string mano4 = Mano(kJugadas, "1", "003") + std::string(450, 'x');
  Escribe("bordes.dim", "\"" + g + "\"\r\n\"" + mano1 + "\"\r\n\"" + mano2 + "\"\r\n" + mano3 + "," + mano4 + "\r\n");
  EXPECT_TRUE(Importa().empty());
  ASSERT_EQ(Nombres(), std::vector<std::string>{"201305061530.ddt"});

  Contexto h;
  ASSERT_TRUE(Lee(h, "201305061530", 1));
  const EstadoPartida& p = h.partida;
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.NombreJugador[std::size_t(i)], "Jugador " + std::to_string(i));
  EXPECT_EQ(p.TantosPartida, 120);
  EXPECT_EQ(p.TituloPartida.substr(0, 11), "Final, copa");
  EXPECT_EQ(p.NumMano, 4);
  EXPECT_EQ(p.JugadorSalidaPartida, 2);
  const int tantos[] = {0, 0, 3, 129, 3}, parejas[] = {0, 0, 1, 2, 1};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(p.ResultadosMano[std::size_t(k)].Tantos, tantos[k]) << k;
    EXPECT_EQ(p.ResultadosMano[std::size_t(k)].ParejaVencedora, parejas[k]) << k;
  }
  const EstadoMesa& m = h.mesa;
  ASSERT_EQ(m.NumJugada, 6);
  const int jugador[] = {0, 2, 1, 4, 3, 2, 1}, accion[] = {0, 1, 1, 9, 9, 9, 2}, pensada[] = {0, 0, -1, -1, 0, 0, 0};
  for (int j = 1; j <= 6; ++j) {
    EXPECT_EQ(m.Jugadas[std::size_t(j)].Jugador, jugador[j]) << j;
    EXPECT_EQ(m.Jugadas[std::size_t(j)].Accion, accion[j]) << j;
    EXPECT_EQ(m.Jugadas[std::size_t(j)].FuePensada, pensada[j]) << j;
  }
  EXPECT_EQ(m.JugadorTurno, 1);

  ASSERT_TRUE(Lee(h, "201305061530", 2));
  EXPECT_EQ(h.mesa.NumJugada, 10);
  EXPECT_EQ(h.mesa.JugadorTurno, 4);  // the seat of play 10, counted down from seat 1
  ASSERT_TRUE(Lee(h, "201305061530", 3));
  ASSERT_EQ(h.mesa.NumJugada, 2);
  EXPECT_EQ(h.mesa.Jugadas[2].Tiempo, 0);
  EXPECT_EQ(h.mesa.Jugadas[2].FuePensada, 0);
  ASSERT_TRUE(Lee(h, "201305061530", 4));
  EXPECT_EQ(h.mesa.NumJugada, 4);
}

// The played flags of a hand line that disagree with its plays: the archived hand holds
// each tile as its plays left it, so reopened it cannot lay a tile twice, nor score a
// tile laid as one still held. The flags are still checked to be 0 or 1.
TEST_F(Importacion, ATilesStateIsWhatTheHandsPlaysMadeOfItWhateverItsFlagSays) {
  // kJugadas: seat 1 leads its 0-0, seat 4 lays its 6-0, seat 3 its 5-0, seat 2 passes.
  std::string mano = Mano(kJugadas);
  Pon(mano, 8 + 21 * 1 + 3 * 2 + 2, "1");  // seat 2's 3-3, never laid, flagged played
  Pon(mano, 8 + 21 * 3 + 2, "0");           // seat 4's 6-0, laid, flagged in hand (as all the others)
  Escribe("m.dim", Archivo({General(), mano}));
  EXPECT_TRUE(Importa().empty());
  Contexto h;
  ASSERT_TRUE(Lee(h, "201305061530", 1));
  const EstadoMesa& m = h.mesa;
  for (int j = 1; j <= 4; ++j) {
    int enMano = 0;
    for (int s = 1; s <= 7; ++s) {
      const CasillaMano& k = m.Manos[std::size_t(j)][std::size_t(s)];
      const bool colocada = (j == 1 && s == 1) || (j == 3 && s == 2) || (j == 4 && s == 1);
      EXPECT_EQ(k.Estado, colocada ? FichaJugadaEnMesa : FichaEnMano) << j << " " << s;
      enMano += k.Estado == FichaEnMano;
    }
    EXPECT_EQ(enMano, m.FichasEnMano[std::size_t(j)]) << j;
  }
  EXPECT_EQ(m.FichasEnMano, (std::array<std::int16_t, 5>{0, 6, 7, 6, 6}));
}

// Control bytes in the file's texts go the way the boxes where a person types them
// send them: out. A name left with nothing takes the default name.
TEST_F(Importacion, ControlBytesInNamesAndTitlesAreLeftOut) {
  std::string g = General();
  Pon(g, 13, std::string("An\0a", 4));
  Pon(g, 22, "Bl\aas");
  Pon(g, 31, "\x1b" "Carla\x7f");
  Pon(g, 40, std::string("\0\a\x1b      ", 9));
  Pon(g, 56, "Final\x1b de la liga");
  Pon(g, 91, "Los de\a arriba");
  Pon(g, 151, std::string("usu\0ario1", 9));
  Escribe("c.dim", "\"" + g + "\"\r\n\"" + Mano(kJugadas) + "\"\r\n");
  EXPECT_TRUE(Importa().empty());
  ASSERT_EQ(Nombres(), std::vector<std::string>{"201305061530.ddt"});
  Contexto h;
  ASSERT_TRUE(Lee(h, "201305061530", 1));
  const EstadoPartida& p = h.partida;
  EXPECT_EQ(p.NombreJugador, (std::array<std::string, 5>{"", "Ana", "Blas", "Carla", "Jugador 4"}));
  EXPECT_EQ(p.TituloPartida.rfind("Final de la liga ", 0), 0u) << p.TituloPartida;
  EXPECT_EQ(p.NombrePareja[1].rfind("Los de arriba ", 0), 0u) << p.NombrePareja[1];
  EXPECT_EQ(p.UsuarioPartida[1].rfind("usuario1 ", 0), 0u) << p.UsuarioPartida[1];
}

TEST_F(Importacion, PointsToWinAndFieldsThatDoNotConvertInEveryFile) {
  // Files are taken in the order of their names; a blank field reads 0 whatever the
  // file before it held.
  const struct {
    std::string tantos;
    int esperado;
  } casos[] = {{"200", 200}, {"   ", 150}, {"123", 120}, {"004", 150}, {"996", 150}, {"000", 150}, {"005", 5}};
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    std::string g = General("001", "1", casos[i].tantos, "2013050615" + std::to_string(30 + i));
    if (i == 1) Pon(g, 88, "   ");
    Escribe("t" + std::to_string(i) + ".dim", Archivo({g, Mano(kJugadas)}));
  }
  std::string sinGanador = General("001", " ", "100", "201305061600");
  Escribe("z.dim", Archivo({sinGanador, Mano(kJugadas)}));
  EXPECT_EQ(Importa(), std::vector<std::string>{"En el archivo z.dim, la pareja ganadora de la partida no es válida "
                                                "(0). Debe tener un valor entre 1 y 2."});
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    Contexto h;
    ASSERT_TRUE(Lee(h, "2013050615" + std::to_string(30 + i))) << i;
    EXPECT_EQ(h.partida.TantosPartida, casos[i].esperado) << casos[i].tantos;
    EXPECT_EQ(h.partida.NumeroMesaSala, i == 1 ? 0 : 12) << i;
  }
}

TEST_F(Importacion, AFinishedGameIsReplacedAGameInProgressOrAnUnreadableFileIsNot) {
  const std::string codigo = "201305061530";
  Escribe("a.dim", Archivo({General("002"), Mano(kJugadas), Mano(kJugadas)}));
  ASSERT_TRUE(Importa().empty());
  Escribe("b.dim", Archivo({General("001", "2"), Mano(kJugadas)}));
  c.headless->OlvidaLlamadas();
  ASSERT_TRUE(Importa().empty());
  Contexto h;
  ASSERT_TRUE(Lee(h, codigo));
  EXPECT_EQ(h.partida.NumMano, 1);
  EXPECT_EQ(h.partida.GanadorPartida, 2);
  // Written whole: the old second hand is gone with it.
  EXPECT_EQ(fs::file_size(carpeta / (codigo + ".ddt")), 2u * LongitudRegistro);

  h.partida.PartidaEnJuego = true;
  ASSERT_TRUE(GrabaPartida(h, codigo, true));
  const std::string enJuego = Bytes(carpeta / (codigo + ".ddt"));
  Escribe("c.dim", Archivo({General(), Mano(kJugadas)}));
  c.headless->OlvidaLlamadas();
  EXPECT_EQ(Importa(), std::vector<std::string>{"En el archivo c.dim, el código de la partida (201305061530) "
                                                "corresponde a una partida del Histórico que no ha finalizado. No se "
                                                "sustituirá por la partida importada."});
  EXPECT_EQ(Bytes(carpeta / (codigo + ".ddt")), enJuego);

  Escribe(codigo + ".ddt", "no es una partida");
  c.headless->OlvidaLlamadas();
  EXPECT_EQ(Importa(), std::vector<std::string>{"En el archivo c.dim, el código de la partida (201305061530) "
                                                "corresponde a un archivo del Histórico que no se puede leer. No se "
                                                "sustituirá por la partida importada."});
  EXPECT_EQ(Bytes(carpeta / (codigo + ".ddt")), "no es una partida");
  EXPECT_EQ(Nombres(), (std::vector<std::string>{codigo + ".ddt", "c.dim"}));
}

}  // namespace
}  // namespace tarvelo::prueba
