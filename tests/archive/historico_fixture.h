// A data folder of generated games for the history window, and the window over it.
//
// The games are the installation's example games (played whole by computer seats)
// copied under new codes and changed through the engine: finished pairs and
// individual games, games in progress (pairs ones with a hand on the table, cut back
// to its fifth play; individual ones between hands), imported games with and without
// an end date and room players, an archived game and its working copy, a file named
// by no code, a damaged file, a file whose record names another game, and the two
// reserved files. The folder is built once and copied for every test; it goes when
// the test program ends.
#pragma once

#include "archive/historico.h"
#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"
#include "engine/servicios_headless.h"
#include "engine/totales.h"
#include "entorno_prueba.h"
#include "window_kit/kit_fixture.h"
#include "window_kit/superficie.h"

#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvelo::prueba {

namespace fs = std::filesystem;

// The colours the views are drawn in.
inline const QColor kNegro(0, 0, 0);
inline const QColor kAzul(0, 0, 255);
inline const QColor kGris(128, 128, 128);
inline const QColor kRojo(255, 0, 0);
inline const QColor kVerde(0, 128, 0);
inline const QColor kPurpura(208, 0, 208);
inline const QColor kOliva(128, 128, 0);

inline QString CarpetaSalidaHistorico() { return CarpetaSalidaPruebas(); }

inline std::string Bytes(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The code of generated game i: one a minute from 1 Jan 2013 10:00, one day apart.
inline std::string CodigoGenerado(int i) {
  char t[32];
  std::snprintf(t, sizeof t, "201301%02d%02d%02d", 1 + i % 28, 10 + i / 28, i % 60);
  return t;
}

// What the generated folder holds, by role.
struct ArchivoGenerado {
  std::vector<std::string> finalizadas;   // finished copies of the examples
  std::vector<std::string> enJuego;       // the same games in progress
  std::string parejasEnMesa;              // a pairs game in progress with a hand on the table
  std::string individualTres;             // a finished individual game of three players
  std::string individualDos;              // a finished individual game of two players
  std::string importadaSinFin = "201402011000";
  std::string importadaConFin = "201402011001";
  std::string original = "201402011002";  // an archived game ...
  std::string copia = "201402011003";     // ... and a working copy of it
  std::string danada = "201402011004";    // not a game file
  std::string ajena = "201402011005";     // its record names another game
  std::string sinCodigo = "copia partida.ddt";
  std::shared_ptr<QTemporaryDir> duena;  // removes the folder with the last copy of this
  fs::path carpeta;
};

class Generador {
 public:
  explicit Generador(const fs::path& carpeta) : carpeta_(carpeta) {
    c_.ajustes.RutaDatos = carpeta.string() + "/";
  }

  static std::vector<fs::path> Ejemplos() {
    std::vector<fs::path> r;
    const fs::path datos = fs::path(__FILE__).parent_path() / "../../resources/startup/Datos";
    for (const auto& e : fs::directory_iterator(datos))
      if (e.path().extension() == ".ddt") r.push_back(e.path());
    std::sort(r.begin(), r.end());
    return r;
  }

  // The example copied under `codigo`, its general record then changed by `cambia`.
  void Copia(const fs::path& ejemplo, const std::string& codigo,
             const std::function<void(EstadoPartida&)>& cambia = {}) {
    fs::copy_file(ejemplo, carpeta_ / (codigo + ".ddt"), fs::copy_options::overwrite_existing);
    CargaPartida(c_, codigo, true);
    c_.partida.CodigoPartida = codigo;
    if (cambia) cambia(c_.partida);
    GrabaPartida(c_, codigo, true);
  }

  // The game of `codigo` in progress at its hand `mano`: later results cleared, and
  // that hand back on the table before its play `jugada` (a game without a stock).
  void PonEnJuego(const std::string& codigo, int mano, int jugada) {
    CargaPartida(c_, codigo, true);
    EstadoPartida& p = c_.partida;
    for (int k = mano; k <= p.NumMano; ++k) p.ResultadosMano[std::size_t(k)] = {};
    p.NumMano = std::int16_t(mano);
    p.PartidaEnJuego = true;
    p.GanadorPartida = 0;
    p.FechaFinPartida = std::string(12, ' ');
    std::string registro;
    ASSERT_TRUE(LeeRegistroArchivo(c_, codigo, mano + 1, registro));
    p.RegistroMano = registro;
    ASSERT_TRUE(CargaRegistroMano(c_));
    EstadoMesa& m = c_.mesa;
    for (int j = 1; j <= 4; ++j)
      for (int s = 1; s <= m.FichasRecibidas[std::size_t(j)]; ++s) m.Manos[std::size_t(j)][std::size_t(s)].Estado = FichaEnMano;
    for (int v = 1; v < jugada; ++v) {
      const RegJugada& r = m.Jugadas[std::size_t(v)];
      if (r.Accion != JugadaExtremo1 && r.Accion != JugadaExtremo2) continue;
      const int s = BuscaFichaEnMano(c_, r.CaraCubre, r.CaraAbre, r.Jugador);
      m.Manos[std::size_t(r.Jugador)][std::size_t(s)].Estado = FichaJugadaEnMesa;
    }
    m.JugadorTurno = m.Jugadas[std::size_t(jugada)].Jugador;
    m.NumJugada = std::int16_t(jugada);
    m.ManoEnJuego = true;
    m.ManoTerminada = false;
    m.ParejaGanadoraMano = 0;
    m.JugadorGanadorMano = 0;
    m.ResultadoCierre = 0;
    ASSERT_TRUE(ReconstruyeEstadoMano(c_));
    ASSERT_TRUE(GrabaPartida(c_, codigo));
  }

  Contexto& Ctx() { return c_; }

 private:
  fs::path carpeta_;
  Contexto c_;
};

inline void Escribe(const fs::path& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << bytes;
}

// Builds the folder once.
inline const ArchivoGenerado& ArchivoDePrueba() {
  static ArchivoGenerado a = [] {
    ArchivoGenerado r;
    r.duena = std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarvelo_historico_XXXXXX"));
    r.carpeta = r.duena->path().toStdString();
    Generador g(r.carpeta);
    const auto ejemplos = Generador::Ejemplos();
    for (std::size_t i = 0; i < ejemplos.size(); ++i) {
      const std::string fin = CodigoGenerado(int(2 * i)), juego = CodigoGenerado(int(2 * i + 1));
      g.Copia(ejemplos[i], fin);
      const EstadoPartida& p = g.Ctx().partida;
      r.finalizadas.push_back(fin);
      if (p.ModoJuego == 2 && p.NumJugadores == 3 && r.individualTres.empty()) r.individualTres = fin;
      if (p.ModoJuego == 2 && p.NumJugadores == 2) r.individualDos = fin;
      const bool parejas = p.ModoJuego == 1;
      const int manos = p.NumMano;
      g.Copia(ejemplos[i], juego);
      if (parejas) {
        g.PonEnJuego(juego, manos, 5);
        if (r.parejasEnMesa.empty() && manos >= 9) r.parejasEnMesa = juego;
      } else {
        // Between two hands: the last one ended, the next not dealt.
        g.Copia(ejemplos[i], juego, [](EstadoPartida& q) {
          q.PartidaEnJuego = true;
          q.GanadorPartida = 0;
          q.FechaFinPartida = std::string(12, ' ');
        });
      }
      r.enJuego.push_back(juego);
    }
    const fs::path pareja = ejemplos[1];  // a finished pairs game of 17 hands
    auto sala = [](EstadoPartida& q) {
      q.PartidaImportada = true;
      q.NumeroPartidaSala = 12;
      q.NumeroMesaSala = 3;
      q.TituloPartida = std::string("Torneo de la sala") + std::string(13, ' ');
      q.NombrePareja[1] = std::string("Los del sur") + std::string(19, ' ');
      q.NombrePareja[2] = std::string("Los del norte") + std::string(17, ' ');
      const char* usuarios[] = {"", "pepe_o", "lola_n", "andres_e", "ana_s"};
      for (int j = 1; j <= 4; ++j) {
        q.UsuarioPartida[std::size_t(j)] = std::string(usuarios[j]) + std::string(40 - std::strlen(usuarios[j]), ' ');
        q.NivelUsuarioPartida[std::size_t(j)] = std::int16_t(j == 2 ? 0 : 10 + j);
      }
    };
    g.Copia(pareja, r.importadaSinFin, [&](EstadoPartida& q) {
      sala(q);
      q.FechaFinPartida = std::string(12, ' ');
    });
    g.Copia(pareja, r.importadaConFin, sala);
    g.Copia(ejemplos[4], r.original);
    g.Copia(ejemplos[4], r.copia);
    g.PonEnJuego(r.copia, 3, 5);
    Escribe(r.carpeta / (r.danada + ".ddt"), "no es una partida");
    g.Copia(ejemplos[2], r.ajena, [&](EstadoPartida& q) { q.CodigoPartida = r.finalizadas[0]; });
    fs::copy_file(ejemplos[6], r.carpeta / r.sinCodigo);
    fs::copy_file(ejemplos[0], r.carpeta / "000000000000.ddt");
    fs::copy_file(ejemplos[0], r.carpeta / "888888888888.ddt");
    Escribe(r.carpeta / "Notas.txt", "no es una partida");
    return r;
  }();
  return a;
}

// The history window over a copy of the generated folder.
class HistoricoTest : public KitTest {
 protected:
  void SetUp() override {
    a = &ArchivoDePrueba();
    carpeta = fs::temp_directory_path() /
              ("tarvelo_historico_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::copy(a->carpeta, carpeta, fs::copy_options::recursive);
    c.ajustes.RutaDatos = carpeta.string() + "/";
    static_cast<RelojFijo&>(*c.reloj).Fija(FechaHora{2015, 6, 1, 12, 0, 0, 0});
    vario = QImage(QStringLiteral(":/table/bmpvario.png")).convertToFormat(QImage::Format_RGB32);
  }
  void TearDown() override {
    v.reset();
    std::error_code ec;
    fs::remove_all(carpeta, ec);
  }

  fs::path Ruta(const std::string& codigo) const { return carpeta / (codigo + ".ddt"); }

  // The table's game: the game of `codigo` loaded as the table has it.
  void PonMesa(const std::string& codigo) {
    CargaPartida(c, codigo);
    ASSERT_EQ(c.partida.ErrorCarga, 0);
  }

  // The table holds the working copy `copia` of the archived game `original`.
  void PonCopiaEnMesa(bool modificada) {
    PonMesa(a->copia);
    c.partida.PartidaArchivadaAbierta = true;
    c.partida.PartidaArchivadaModificada = modificada;
    c.partida.CodigoPartidaOriginal = a->original;
    c.partida.CodigoPartidaNueva = a->copia;
  }

  // Opens the window (shown, not modal: the test drives it).
  void Abre() {
    v = std::make_unique<VentanaHistorico>(c, k, vario);
    ASSERT_TRUE(v->Abre());
    v->show();
  }

  // The games page holding `nombre` is drawn; returns its row.
  int MuestraFila(const std::string& nombre) {
    const auto& l = v->Lis_Partidas;
    const auto it = std::find(l.begin(), l.end(), nombre);
    EXPECT_NE(it, l.end()) << nombre;
    const int i = int(it - l.begin());
    v->PrimeraPartidaPagina = i / FilasPaginaPartidas * FilasPaginaPartidas;
    v->ListaPartidas();
    return i % FilasPaginaPartidas;
  }
  static int YFila(int r) { return 36 + 32 * r; }

  // A move then a press on the data picture, as the mouse does them.
  void Mueve(int x, int y) { Envia(*v->Pic_Dat, QEvent::MouseMove, x, y); }
  void Clic(int x, int y) {
    Mueve(x, y);
    Envia(*v->Pic_Dat, QEvent::MouseButtonPress, x, y);
  }
  void PulsaSalir() { Envia(*v->Pic_BotSalir, QEvent::MouseButtonPress, 10, 10); }
  // A key of the page button: moved over, then pressed.
  void Pagina(int segmento) {
    const int x = 29 * segmento - 28 + 10;
    Envia(*v->Pic_BotAdeAtr, QEvent::MouseMove, x, 10);
    Envia(*v->Pic_BotAdeAtr, QEvent::MouseButtonPress, x, 10);
  }

  // Whether the text is drawn at (x, y) of the data picture in that colour: every
  // pixel the text alone would paint there has it.
  bool Muestra(int x, int y, const QString& texto, const QColor& color) const {
    const QImage& real = v->Pic_Dat->Imagen();
    QImage solo(real.size(), QImage::Format_RGB32);
    solo.fill(Qt::white);
    {
      QPainter p(&solo);
      p.setFont(v->Pic_Dat->Fuente);
      p.setPen(color);
      p.drawText(x, y + QFontMetrics(v->Pic_Dat->Fuente).ascent(), texto);
    }
    int pintados = 0;
    for (int j = 0; j < solo.height(); ++j)
      for (int i = 0; i < solo.width(); ++i)
        if (solo.pixel(i, j) != QColor(Qt::white).rgb()) {
          ++pintados;
          if (real.pixel(i, j) != solo.pixel(i, j)) return false;
        }
    return pintados > 0;
  }
  // The same, centred on x.
  bool MuestraCentrado(int x, int y, const QString& texto, const QColor& color) const {
    return Muestra(x - QFontMetrics(v->Pic_Dat->Fuente).horizontalAdvance(texto) / 2, y, texto, color);
  }
  // Whether the 29 x 29 icon of the sheet at (sx, sy) is drawn at (x, y).
  bool Icono(int sx, int sy, int x, int y) const {
    return v->Pic_Dat->Imagen().copy(x, y, 29, 29) == vario.copy(sx, sy, 29, 29);
  }
  QRgb Pixel(int x, int y) const { return v->Pic_Dat->Imagen().pixel(x, y); }

  std::vector<LlamadaServicio> Mensajes() const { return c.headless->De("MuestraMensaje"); }

  const ArchivoGenerado* a = nullptr;
  fs::path carpeta;
  Contexto c;
  QImage vario;
  std::unique_ptr<VentanaHistorico> v;
};

}  // namespace tarvelo::prueba
