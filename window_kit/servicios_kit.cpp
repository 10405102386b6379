// The real services of the kit: the steady millisecond clock, an audio output on
// a thread of its own, and the help window.
#include "window_kit/servicios_kit.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QMediaDevices>
#include <QTextBrowser>
#include <QThread>
#include <QVBoxLayout>
#include <QtEndian>

#include <chrono>
#include <thread>

namespace tarvelo {

// Gives the kit its real clock, sound output and help window. A sound goes from AltavozQt::Toca on
// the caller's thread to an ObreroSonido on a second thread, through queued calls that run in the
// order they were posted, so a Para posted after a Toca stops that sound. The thread and its
// worker are made when a sound is first played and taken down in the destructor. AyudaQt reuses
// one window while it is open and replaces its page on each request.
std::uint32_t RelojSistema::Milisegundos() {
  using namespace std::chrono;
  // The cast keeps the low 32 bits, so the count wraps to 0 about every 49.7 days; differences
  // taken as unsigned 32-bit numbers stay right across the wrap.
  return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RelojSistema::Duerme(int milisegundos) {
  if (milisegundos > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milisegundos));
}

void RelojSistema::Reposa(int microsegundos) {
  if (microsegundos > 0) std::this_thread::sleep_for(std::chrono::microseconds(microsegundos));
}

namespace {

// The sink and its buffer, created and used on the sound thread only.
class ObreroSonido : public QObject {
 public:
  void Para() {
    if (sink_) {
      // The sink reads from the buffer while it plays, so it is stopped and deleted before the
      // buffer goes.
      sink_->stop();
      delete sink_;
      sink_ = nullptr;
    }
    delete buffer_;
    buffer_ = nullptr;
  }

  void Toca(const QByteArray& wav, const QAudioDevice& dispositivo) {
    // A new sound cuts off the one playing, even when the new data then proves unreadable.
    Para();
    QAudioFormat formato;
    QByteArray pcm;
    if (!Lee(wav, formato, pcm)) return;
    buffer_ = new QBuffer(this);
    buffer_->setData(pcm);
    if (!buffer_->open(QIODevice::ReadOnly)) return;
    sink_ = new QAudioSink(dispositivo, formato, this);
    sink_->start(buffer_);
  }

  ~ObreroSonido() override { Para(); }

 private:
  // Walks the chunks after the 12-byte RIFF header until it has a format and then the samples. A
  // data chunk met before a usable format is passed over, and false leaves the worker silent.
  static bool Lee(const QByteArray& wav, QAudioFormat& formato, QByteArray& pcm) {
    if (wav.size() < 12 || !wav.startsWith("RIFF")) return false;
    const auto* d = reinterpret_cast<const uchar*>(wav.constData());
    qsizetype pos = 12;
    bool hayFormato = false;
    while (pos + 8 <= wav.size()) {
      const QByteArray id = wav.mid(pos, 4);
      const quint32 tam = qFromLittleEndian<quint32>(d + pos + 4);
      const qsizetype cuerpo = pos + 8;
      if (id == "fmt " && tam >= 16 && cuerpo + 16 <= wav.size()) {
        formato.setChannelCount(qFromLittleEndian<quint16>(d + cuerpo + 2));
        formato.setSampleRate(int(qFromLittleEndian<quint32>(d + cuerpo + 4)));
        const int bits = qFromLittleEndian<quint16>(d + cuerpo + 14);
        if (bits == 8) formato.setSampleFormat(QAudioFormat::UInt8);
        else if (bits == 16) formato.setSampleFormat(QAudioFormat::Int16);
        else return false;
        hayFormato = true;
      } else if (id == "data" && hayFormato) {
        // mid stops at the end of the array, so a size larger than what is left yields the samples
        // that are there.
        pcm = wav.mid(cuerpo, qsizetype(tam));
        return formato.isValid();
      }
      // Chunks are padded to an even length: one of 5 bytes whose body starts at 20 puts the next
      // at 20 + 5 + 1 = 26.
      pos = cuerpo + qsizetype(tam) + (tam & 1);
    }
    return false;
  }

  QAudioSink* sink_ = nullptr;
  QBuffer* buffer_ = nullptr;
};

}  // namespace

AltavozQt::AltavozQt() = default;

AltavozQt::~AltavozQt() {
  if (hilo_) {
    // The worker, its sink and its buffer belong to hilo_, so they are deleted there. The blocking
    // call waits for that, which needs the thread's event loop still running; quit therefore comes
    // after it.
    QMetaObject::invokeMethod(obrero_, [o = obrero_] { delete o; }, Qt::BlockingQueuedConnection);
    hilo_->quit();
    hilo_->wait();
    delete hilo_;
  }
}

bool AltavozQt::Disponible() {
  // The device list is asked once and the answer kept for the life of the object.
  if (disponible_ < 0) disponible_ = QMediaDevices::defaultAudioOutput().isNull() ? 0 : 1;
  return disponible_ == 1;
}

void AltavozQt::Arranca() {
  if (hilo_) return;
  hilo_ = new QThread;
  obrero_ = new ObreroSonido;
  obrero_->moveToThread(hilo_);
  hilo_->start();
}

void AltavozQt::Para() {
  if (!hilo_) return;
  auto* o = static_cast<ObreroSonido*>(obrero_);
  QMetaObject::invokeMethod(obrero_, [o] { o->Para(); }, Qt::QueuedConnection);
}

void AltavozQt::Toca(const QByteArray& wav) {
  if (!Disponible()) return;
  Arranca();
  auto* o = static_cast<ObreroSonido*>(obrero_);
  const QAudioDevice dispositivo = QMediaDevices::defaultAudioOutput();
  // The lambda holds its own copies of the data and device, so the caller may drop wav at once.
  // With obrero_ as context it runs on hilo_.
  QMetaObject::invokeMethod(obrero_, [o, wav, dispositivo] { o->Toca(wav, dispositivo); }, Qt::QueuedConnection);
}

AyudaQt::~AyudaQt() { delete ventana_.data(); }

QString AyudaQt::PaginaTema(int tema) {
  QFile propia(QStringLiteral(":/help/%1.html").arg(tema));
  if (propia.open(QIODevice::ReadOnly)) return QString::fromUtf8(propia.readAll());
  QFile general(QStringLiteral(":/help/tema.html"));
  if (!general.open(QIODevice::ReadOnly)) return QStringLiteral("Ayuda de Tarvelo (tema %1)").arg(tema);
  // Only the general page has its %1 replaced by the topic number; a topic's own page is returned
  // as stored.
  return QString::fromUtf8(general.readAll()).arg(tema);
}

void AyudaQt::AbreTema(int tema) {
  // Closing the dialog deletes it, which nulls the QPointer, so the next request builds a new one.
  if (!ventana_) {
    auto* v = new QDialog(k_.Mesa);
    v->setWindowTitle(QStringLiteral("Ayuda de Tarvelo"));
    // Usable over the modal window that opened it.
    v->setWindowModality(Qt::ApplicationModal);
    v->setAttribute(Qt::WA_DeleteOnClose);
    auto* texto = new QTextBrowser(v);
    texto->setObjectName(QStringLiteral("TextoAyuda"));
    // A clicked link must not make the browser leave the topic's page.
    texto->setOpenLinks(false);
    auto* capa = new QVBoxLayout(v);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(texto);
    v->resize(520, 420);
    ventana_ = v;
  }
  auto* texto = ventana_->findChild<QTextBrowser*>(QStringLiteral("TextoAyuda"));
  texto->setHtml(PaginaTema(tema));
  ventana_->setProperty("tema", tema);
  ventana_->show();
  ventana_->raise();
  ventana_->activateWindow();
}

}  // namespace tarvelo
