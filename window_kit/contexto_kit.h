// State of the window kit and the services it calls: the clock it pauses on,
// the loudspeaker, the help window. One ContextoKit serves the whole program (the
// table window owns it); a test builds a fresh one with fakes in its services.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace tarvelo {

// The millisecond clock that pauses count on, and the sleep of a synchronous sound.
class RelojKit {
 public:
  virtual ~RelojKit() = default;
  // Wraps at 2^32 like the system's millisecond counter.
  virtual std::uint32_t Milisegundos() = 0;
  virtual void Duerme(int milisegundos) = 0;
  // A pause rests this long between two readings of the clock. A clock that
  // cannot rest (a test's clock that moves at every reading) leaves the pause
  // reading it.
  virtual void Reposa(int microsegundos) { (void)microsegundos; }
};

// One sound channel.
class AltavozKit {
 public:
  virtual ~AltavozKit() = default;
  // False when there is no audio device: nothing can be played.
  virtual bool Disponible() = 0;
  virtual void Para() = 0;
  // A whole WAV file image; returns at once.
  virtual void Toca(const QByteArray& wav) = 0;
};

// Opens help topic N in the help window.
class AyudaKit {
 public:
  virtual ~AyudaKit() = default;
  virtual void AbreTema(int tema) = 0;
};

inline constexpr int NumerosControl = 121;  // widget numbers 0..120

struct ContextoKit {
  // Settings that the kit reads (kept by the settings file).
  int VelocidadJuego = 50;  // 0..100, 100 fastest
  bool Sonido = true;

  // Screen figures that the table layout fills (0 before it has run).
  int AnchoPantalla = 0;
  int AltoPantalla = 0;
  int AnchoMesa = 0;
  bool VentanaAuxiliarAbierta = false;

  // The kit's own state.
  int CursorActual = 0;
  std::uint32_t InicioPausa = 0;  // 0: the next pause counts from its own start
  bool RespuestaMensaje = true;
  int LineasMensaje = 0;
  int TipoMensaje = 0;
  int AyudaMensaje = 0;
  // The message boxes open now, the topmost last.
  std::vector<QPointer<QDialog>> CajasAbiertas;
  // The last box closed, hidden: its window stays until the next box closes.
  QPointer<QDialog> CajaCerrada;

  // Caption of every owner-drawn control, by widget number (filled by start-up's tables).
  std::array<QString, NumerosControl> TituloControl;

  // The hidden sprite sheets.
  QImage BmpContr;  // widgets, 138 x 200
  QImage BmpBoton;  // window and panel buttons, 636 x 98

  // The table window: owner of the help window, its pointer reset by the message box.
  QWidget* Mesa = nullptr;
  // Called as the last message box closes, no window of the table being open, while an
  // answer to a lost connection waits for it (the table's panel carries that answer
  // out); unset, nothing is done.
  std::function<void()> TrasUltimaVentana;

  std::unique_ptr<RelojKit> Reloj;
  std::unique_ptr<AltavozKit> Altavoz;
  std::unique_ptr<AyudaKit> Ayuda;

  // Loaded pointer pictures, by code.
  std::map<int, QCursor> Punteros;

  // Real clock, loudspeaker and help window; the sheets and captions loaded.
  ContextoKit();
  ~ContextoKit();
  ContextoKit(const ContextoKit&) = delete;
  ContextoKit& operator=(const ContextoKit&) = delete;
};

}  // namespace tarvelo
