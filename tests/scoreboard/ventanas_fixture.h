// A game context and a kit with fake clock, loudspeaker and help window, with the
// captions and spin limits of start-up's tables, for the scoreboard's windows. The
// engine's seams stay the recording ones, so a test reads the messages and sounds.
#pragma once

#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"
#include "entorno_prueba.h"
#include "startup/tablas_textos.h"
#include "window_kit/kit_fixture.h"

#include <QDir>
#include <QColor>
#include <QKeyEvent>
#include <QString>
#include <QProcessEnvironment>

#include <ostream>
#include <string>
#include <vector>

namespace tarvelo::prueba {

inline QString CarpetaSalida() { return CarpetaSalidaPruebas(); }

class VentanasTest : public KitTest {
 protected:
  VentanasTest() {
    IniciaTablasYTextos(c, k);
    k.AnchoPantalla = 1024;
    k.AltoPantalla = 768;
    k.AnchoMesa = 934;
    CalculaValoresDerivados(c);
  }

  // Messages shown: title and text of each.
  std::vector<std::pair<std::string, std::string>> Mensajes() const {
    std::vector<std::pair<std::string, std::string>> m;
    for (const auto& l : c.headless->De("MuestraMensaje")) m.emplace_back(l.argumentos[0], l.argumentos[1]);
    return m;
  }

  static void Tecla(QWidget& w, int tecla, const QString& texto = {}) {
    QKeyEvent pulsa(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(&w, &pulsa);
  }

  static void Guarda(QWidget& w, const QString& nombre) {
    EXPECT_TRUE(w.grab().toImage().save(CarpetaSalida() + QStringLiteral("/") + nombre));
  }

  Contexto c;
};

}  // namespace tarvelo::prueba

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }
