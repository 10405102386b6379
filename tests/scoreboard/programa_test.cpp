// The running program on a virtual X display, with the statistics sheet (panel button 4)
// and the scoreboard (panel button 5) opened during a game: the person plays through the
// first hand at the fastest speed, the sheet is opened on one of his turns and closed
// with a character key, the scoreboard is opened, refuses Esc and closes with its exit
// button. Each window is photographed into test-output/.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

// After gtest: Xlib's macros would break its headers.
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

constexpr unsigned long kTeclaA = 0x61;
constexpr unsigned long kTeclaEsc = 0xff1b;

// The fastest game speed and no sounds (which would last as long as when heard) in the
// copy's settings file: columns 63 to 65 and 20 to 21 of its quoted line.
void PartidaRapida(const fs::path& datos) {
  const fs::path ini = datos / "Tarv36.ini";
  std::ifstream entrada(ini, std::ios::binary);
  std::string linea((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  entrada.close();
  if (linea.size() > 66) {
    linea.replace(63, 3, "100");
    linea.replace(20, 2, "0 ");
  }
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << linea;
}

TEST(ProgramaMarcador, TheSheetAndTheScoreboardOpenDuringAGame) {
  ProgramaEnX p;
  p.Prepara = PartidaRapida;
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  auto guarda = [&](const QString& nombre) {
    EXPECT_TRUE(p.FotoQuieta().save(p.salida + QStringLiteral("/") + nombre));
  };
  // A window over the table of the given size.
  auto ventana = [&](const std::function<bool(QSize)>& es) -> QRect {
    for (const QRect& r : persona.VentanasVistas())
      if (r.size() != QSize(ProgramaEnX::Ancho, ProgramaEnX::Alto) && es(r.size())) return r;
    return {};
  };

  persona.Clic(p.Boton(1), 1500);
  persona.CierraMensajes(p.centro);

  auto ronda = [&] { p.RondaPersona(120); };
  // Enough rounds for the first hand to end and the next to be dealt.
  for (int vuelta = 0; vuelta < 6; ++vuelta) ronda();
  ASSERT_EQ(p.programa.state(), QProcess::Running) << p.programa.readAllStandardError().toStdString();

  // The statistics sheet: available on the person's turn only.
  auto esHoja = [](QSize s) { return s.width() >= 614 && s.height() > 400; };
  QRect hoja;
  for (int intento = 0; intento < 12 && hoja.isNull(); ++intento) {
    persona.Clic(p.Boton(4), 500);
    for (int i = 0; i < 12 && hoja.isNull(); ++i, Espera(250)) hoja = ventana(esHoja);
    if (hoja.isNull()) {
      persona.CierraMensajes(p.centro);
      ronda();
    }
  }
  ASSERT_FALSE(hoja.isNull()) << "the statistics sheet never opened";
  guarda(QStringLiteral("programa_estadisticas.png"));
  persona.Tecla(kTeclaA, hoja.center());
  EXPECT_TRUE(Sondea([&] { return ventana(esHoja).isNull(); })) << "a character key closes the sheet";

  // The scoreboard, always available; Esc leaves it open, its exit button closes it.
  auto esMarcador = [](QSize s) { return s == QSize(332, 513) || s == QSize(483, 513); };
  QRect marcador;
  for (int intento = 0; intento < 3 && marcador.isNull(); ++intento) {
    persona.CierraMensajes(p.centro);
    persona.Clic(p.Boton(5), 500);
    for (int i = 0; i < 20 && marcador.isNull(); ++i, Espera(250)) marcador = ventana(esMarcador);
  }
  if (marcador.isNull())
    persona.Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto).save(p.salida + QStringLiteral("/programa_sin_marcador.png"));
  ASSERT_FALSE(marcador.isNull()) << "the scoreboard did not open";
  guarda(QStringLiteral("programa_marcador.png"));
  persona.Tecla(kTeclaEsc, marcador.center());
  EXPECT_FALSE(ventana(esMarcador).isNull()) << "Esc closed the scoreboard";
  persona.Clic(marcador.topLeft() + QPoint(marcador.width() - 62 + 24, marcador.height() - 60 + 24));
  EXPECT_TRUE(Sondea([&] { return ventana(esMarcador).isNull(); })) << "the exit button did not close the scoreboard";

  // Out through the table's exit button, which waits while a finished hand waits for
  // Continue.
  bool termino = false;
  for (int intento = 0; intento < 4 && !termino; ++intento) {
    persona.CierraMensajes(p.centro);
    persona.Clic(p.Boton(9), 800);
    for (int i = 0; i < 12 && persona.Ventanas() < 2; ++i) Espera(250);
    persona.Intro(p.centro);
    termino = p.programa.waitForFinished(8000);
    if (!termino) persona.Clic(p.Continuar(), 500);
  }
  EXPECT_TRUE(termino) << p.programa.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace tarvelo::prueba
