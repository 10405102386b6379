// A pause sleeps until just before its end and then reads the millisecond clock
// in short rests, so animations keep their timing without spinning a core; no
// event runs meanwhile. A synchronous sound sleeps for its own length because
// the audio output reports its end only through the event loop, which must not
// run here.
#include "window_kit/pausa_sonido_puntero.h"

#include "window_kit/contexto_kit.h"
#include "window_kit/cursores.h"
#include "window_kit/puntero_control.h"

#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

// Four-decimal fixed point, halves to the even neighbour.
std::int64_t RedondeaDiezmilesimas(std::int64_t valor, std::int64_t divisor) {
  std::int64_t q = valor / divisor, r = valor % divisor;
  if (2 * r > divisor || (2 * r == divisor && (q % 2) != 0)) ++q;
  return q;
}

}  // namespace

std::int64_t FactorPausa(int velocidadJuego) {
  const int v = std::clamp(velocidadJuego, 0, 100);
  const double f = std::pow((100 - v) / 50.0, 1.5);
  std::int64_t q = std::llrint(std::nearbyint(f * 10000.0));
  if (q > 10000) q = RedondeaDiezmilesimas(q * q, 10000);
  return q;
}

void Pausa(ContextoKit& k, int unidades) {
  const std::int64_t objetivo = std::int64_t(unidades) * FactorPausa(k.VelocidadJuego);
  if (k.InicioPausa == 0) k.InicioPausa = k.Reloj->Milisegundos();
  for (;;) {
    // Unsigned difference: a pause across the wrap of the clock lasts as long as any other.
    const std::int64_t transcurrido = std::int64_t(std::uint32_t(k.Reloj->Milisegundos() - k.InicioPausa)) * 10000;
    if (transcurrido > objetivo) break;
    // Whole milliseconds still to wait: sleep all but the last one, which the
    // clock is watched through in rests of a fifth of a millisecond.
    const std::int64_t resta = (objetivo - transcurrido) / 10000;
    k.Reloj->Reposa(resta >= 2 ? int(resta - 1) * 1000 : 200);
  }
  k.InicioPausa = 0;
}

QByteArray BytesSonido(int id) {
  QFile f(QStringLiteral(":/sounds/%1.wav").arg(id));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

int DuracionWav(const QByteArray& wav) {
  if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return -1;
  const auto* d = reinterpret_cast<const uchar*>(wav.constData());
  quint32 bytesPorSegundo = 0;
  qsizetype pos = 12;
  while (pos + 8 <= wav.size()) {
    const QByteArray id = wav.mid(pos, 4);
    const quint32 tam = qFromLittleEndian<quint32>(d + pos + 4);
    const qsizetype cuerpo = pos + 8;
    if (id == "fmt " && tam >= 16 && cuerpo + 16 <= wav.size()) {
      if (qFromLittleEndian<quint16>(d + cuerpo) != 1) return -1;  // PCM only
      bytesPorSegundo = qFromLittleEndian<quint32>(d + cuerpo + 8);
    } else if (id == "data") {
      if (bytesPorSegundo == 0) return -1;
      const qint64 datos = std::min<qint64>(tam, wav.size() - cuerpo);
      return int(datos * 1000 / bytesPorSegundo);
    }
    pos = cuerpo + qsizetype(tam) + (tam & 1);
  }
  return -1;
}

void TocaSonido(ContextoKit& k, int modo, int id) {
  if (!k.Sonido) return;
  // Without an audio device the sound is silent but keeps its length: blinks
  // and waits timed by a synchronous sound last as they do where it plays.
  const bool altavoz = k.Altavoz && k.Altavoz->Disponible();
  if (altavoz) k.Altavoz->Para();
  const QByteArray wav = BytesSonido(id);
  const int ms = DuracionWav(wav);
  if (ms < 0) return;
  if (altavoz) k.Altavoz->Toca(wav);
  if (modo != 1) k.Reloj->Duerme(ms);
}

namespace {

Qt::CursorShape PunteroEstandar(int codigo) {
  switch (codigo) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

void PonCursor(ContextoKit& k, QWidget* control, int codigo) {
  if (control) {
    if (codigo == 0) {
      control->unsetCursor();
    } else if (codigo < 20) {
      control->setCursor(PunteroEstandar(codigo));
    } else if (const PunteroPrograma* p = BuscaPunteroPrograma(codigo)) {
      auto it = k.Punteros.find(codigo);
      if (it == k.Punteros.end()) {
        const QString ruta = QStringLiteral(":/cursors/%1.png").arg(QString::fromLatin1(p->Nombre.data(), int(p->Nombre.size())));
        it = k.Punteros.emplace(codigo, QCursor(QPixmap(ruta), p->X, p->Y)).first;
      }
      control->setCursor(it->second);
    } else {
      // No caller passes such a code; the default pointer is the harmless answer.
      control->unsetCursor();
    }
  }
  k.CursorActual = codigo;
}

bool MuestraPuntero(const ContextoKit& k, const QWidget& control, int codigo) {
  if (!TienePunteroPropio(control)) return codigo == 0;
  if (codigo < 20) return codigo != 0 && control.cursor().shape() == PunteroEstandar(codigo);
  const auto it = k.Punteros.find(codigo);
  return it != k.Punteros.end() && control.cursor() == it->second;
}

}  // namespace tarvelo
