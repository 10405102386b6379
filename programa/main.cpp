// The program `tarvelo`: builds the context with the real clock, random source,
// computer player, window kit and network game, and hands over to the start-up
// routine and the program's wiring.
#include "analysis/servicio_analisis.h"
#include "computer_player/eleccion.h"
#include "engine/contexto.h"
#include "network_game/juego_red.h"
#include "programa/programa.h"
#include "table_window/mesa.h"
#include "transferencia/transferencia.h"
#include "window_kit/adaptador_kit.h"
#include "window_kit/contexto_kit.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>

int main(int argc, char** argv) {
  using namespace tarvelo;
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Tarvelo"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/programa/tarvelo.png")));
  QTranslator traduccionQt;
  if (traduccionQt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&traduccionQt);
  // The transfer library starts before any other thread can (and stops at exit).
  IniciaTransferencias();

  Contexto c;
  c.reloj = std::make_unique<RelojReal>();
  auto azar = std::make_unique<AzarGenerador>();
  azar->Resiembra(*c.reloj);
  c.azar = std::move(azar);
  JugadorComputadora jugador;
  c.jugador = &jugador;
  AnalisisDelPrograma analisis;
  c.analisis = &analisis;

  ContextoKit k;
  std::unique_ptr<Programa> programa;
  AdaptadorKit kit(c, k, [&programa](Control control) -> QWidget* {
    Mesa* mesa = programa ? programa->VentanaMesa() : nullptr;
    return mesa ? mesa->ControlDe(control) : nullptr;
  });
  c.kit = &kit;
  JuegoRed red(c, [&programa]() -> Mesa* { return programa ? programa->VentanaMesa() : nullptr; });
  c.red = &red;
  LlaveroEscritorio llavero;

  const QScreen* pantalla = QGuiApplication::primaryScreen();
  EntornoArranque entorno{QCoreApplication::applicationDirPath().toStdString(),
                          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(),
                          pantalla ? pantalla->size() : QSize(), &llavero};
  programa = std::make_unique<Programa>(c, k, entorno);
  int resultado = 0;
  // The exit button may have been pressed before the event loop ever ran (in a resumed hand).
  if (programa->Main() && !c.flujo.SalirPrograma) resultado = QApplication::exec();
  programa.reset();
  return resultado;
}
