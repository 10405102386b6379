// Plugs the window kit into the engine's kit seam: the engine's settings go into
// the kit before each call, and the message box's answer and the pointer code
// come back into the engine's state.
#pragma once

#include "engine/servicios.h"

#include <functional>
#include <memory>

class QTimer;

class QWidget;

namespace tarvelo {

struct Contexto;
struct ContextoKit;

class AdaptadorKit final : public ServicioKit {
 public:
  // `controles` finds the table window's control that the engine names (null: none).
  AdaptadorKit(Contexto& c, ContextoKit& k, std::function<QWidget*(Control)> controles);
  ~AdaptadorKit() override;

  void Pausa(std::int16_t unidades) override;
  void PausaDejandoEventos(std::int16_t unidades) override;
  void TocaSonido(std::int16_t modo, std::int16_t sonido) override;
  void PonCursor(Control control, std::int16_t codigo) override;
  void MuestraMensaje(const std::string& titulo, const std::string& texto, std::int16_t lineas, std::int16_t clase,
                      std::int16_t ayuda = 0) override;
  int CajasAbiertas() const override;
  void CierraCajas(int quedan) override;
  void DejaCorrerEventos() override;
  void DejaCorrerEventosPendientes() override;

 private:
  void Sincroniza();

  Contexto& c_;
  ContextoKit& k_;
  std::function<QWidget*(Control)> controles_;
  // Wakes a wait now and then, so that a single "let events run" never sleeps for
  // an event that is not coming and the waiting panels can show the time.
  std::unique_ptr<QTimer> despertador_;
};

}  // namespace tarvelo
