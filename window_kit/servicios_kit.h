// The program's own clock, loudspeaker and help window behind the kit's services.
#pragma once

#include "window_kit/contexto_kit.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class QThread;

namespace tarvelo {

class RelojSistema final : public RelojKit {
 public:
  std::uint32_t Milisegundos() override;
  void Duerme(int milisegundos) override;
  void Reposa(int microsegundos) override;
};

// Plays on its own thread, so that a sound goes on while the program's thread
// sleeps or busy-waits without running its event loop. Silent and never failing
// where there is no audio device.
class AltavozQt final : public AltavozKit {
 public:
  AltavozQt();
  ~AltavozQt() override;
  bool Disponible() override;
  void Para() override;
  void Toca(const QByteArray& wav) override;

 private:
  void Arranca();
  QThread* hilo_ = nullptr;
  QObject* obrero_ = nullptr;  // lives on hilo_
  int disponible_ = -1;        // -1 not asked yet
};

// The help window: one window, owned by the table window, showing one topic page.
class AyudaQt final : public AyudaKit {
 public:
  explicit AyudaQt(ContextoKit& k) : k_(k) {}
  ~AyudaQt() override;
  void AbreTema(int tema) override;
  // The page of a topic: our own page, or the plain page that names the topic.
  static QString PaginaTema(int tema);
  QDialog* Ventana() const { return ventana_; }

 private:
  ContextoKit& k_;
  QPointer<QDialog> ventana_;
};

}  // namespace tarvelo
