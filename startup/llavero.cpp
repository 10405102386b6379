// The room's password in the desktop's keyring through QtKeychain. The jobs are
// asynchronous; the settings are read and written at start-up and exit, which
// wait for them with a short limit so that a keyring that never answers costs a
// few seconds and nothing else.
#include "startup/llavero.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace tarvelo {
namespace {

constexpr int EsperaLlaveroMs = 5000;
const QString Servicio = QStringLiteral("Tarvelo");

QString Clave(const std::string& usuario) { return QStringLiteral("sala/") + QString::fromStdString(usuario).trimmed(); }

struct Resultado {
  bool terminado = false;
  bool correcto = false;
  QString texto;
};

// Runs the job (which deletes itself when done) and waits for it.
std::shared_ptr<Resultado> Ejecuta(QKeychain::Job* job) {
  auto r = std::make_shared<Resultado>();
  QEventLoop bucle;
  QPointer<QEventLoop> guarda(&bucle);
  QObject::connect(job, &QKeychain::Job::finished, [r, guarda](QKeychain::Job* j) {
    r->terminado = true;
    r->correcto = j->error() == QKeychain::NoError;
    if (auto* lectura = qobject_cast<QKeychain::ReadPasswordJob*>(j)) r->texto = lectura->textData();
    if (guarda) guarda->quit();
  });
  QTimer::singleShot(EsperaLlaveroMs, &bucle, &QEventLoop::quit);
  job->setAutoDelete(true);
  job->start();
  if (!r->terminado) bucle.exec();
  return r;
}

}  // namespace

bool LlaveroEscritorio::GuardaClave(const std::string& usuario, const std::string& clave) {
  auto* job = new QKeychain::WritePasswordJob(Servicio);
  job->setKey(Clave(usuario));
  job->setTextData(QString::fromStdString(clave));
  const auto r = Ejecuta(job);
  return r->terminado && r->correcto;
}

std::optional<std::string> LlaveroEscritorio::LeeClave(const std::string& usuario) {
  auto* job = new QKeychain::ReadPasswordJob(Servicio);
  job->setKey(Clave(usuario));
  const auto r = Ejecuta(job);
  if (!r->terminado || !r->correcto) return std::nullopt;
  return r->texto.toStdString();
}

void LlaveroEscritorio::BorraClave(const std::string& usuario) {
  auto* job = new QKeychain::DeletePasswordJob(Servicio);
  job->setKey(Clave(usuario));
  Ejecuta(job);
}

}  // namespace tarvelo
