// Builds the kit's context with the real services and the sprite sheets.
#include "window_kit/contexto_kit.h"

#include "window_kit/servicios_kit.h"

// The artwork is compiled into a static library; this pulls it into the program.
static void CargaRecursosTarvelo() { Q_INIT_RESOURCE(tarvelo); }

namespace tarvelo {

ContextoKit::ContextoKit()
    : Reloj(std::make_unique<RelojSistema>()),
      Altavoz(std::make_unique<AltavozQt>()),
      Ayuda(std::make_unique<AyudaQt>(*this)) {
  CargaRecursosTarvelo();
  BmpContr = QImage(QStringLiteral(":/pictures/BmpContr.png")).convertToFormat(QImage::Format_RGB32);
  BmpBoton = QImage(QStringLiteral(":/pictures/BmpBoton.png")).convertToFormat(QImage::Format_RGB32);
}

ContextoKit::~ContextoKit() { delete CajaCerrada.data(); }

}  // namespace tarvelo
