// The test program's person in the room window (see sala_jugador.h).
#include "sala_jugador.h"

#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "online_room/conectar.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/selector.h"
#include "window_kit/superficie.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

namespace tarvelo {

namespace {

// The system clock in ms since 1970, as the test's servers write theirs.
std::string Ahora() {
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
}

void EnviaRaton(QWidget* w, QEvent::Type tipo, QPointF p) {
  const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons botones = tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(tipo, p, w->mapToGlobal(p), boton, botones, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace

ConductorSala::ConductorSala(Contexto& c, ContextoKit& k, Sala& s, OpcionesSala o, std::string datos,
                             std::function<void(const std::string&)> anota, std::function<void()> escribe)
    : c_(c), k_(k), s_(s), o_(std::move(o)), datos_(std::move(datos)), anota_(std::move(anota)),
      escribe_(std::move(escribe)) {
  reloj_.setInterval(100);
  connect(&reloj_, &QTimer::timeout, this, [this] { Paso(); });
  // After the room's hold of the person's input (made with the room), so seen first.
  QCoreApplication::instance()->installEventFilter(this);
}

bool ConductorSala::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if (objeto->isWindowType() && evento->spontaneous() &&
      (tipo == QEvent::KeyPress || tipo == QEvent::MouseButtonPress))
    ++pulsaciones_;
  return false;
}

void ConductorSala::AbreSala(const QImage& bmpVario, QWidget* padre) {
  if (!AbreVentana(bmpVario, padre)) return;
  const auto& f = c_.flujo;
  if (!f.JuegoRedPendiente && o_.vuelveASala && !vuelto_ && !c_.flujo.SalirPrograma) {
    // Back in the same run, once the test has set the room for it.
    vuelto_ = true;
    anota_("# sala: cerrada, de vuelta con el archivo vuelve");
    escribe_();
    const std::filesystem::path vuelve = std::filesystem::path(datos_) / "vuelve";
    QEventLoop espera;
    QTimer mira;
    QObject::connect(&mira, &QTimer::timeout, &espera, [&] {
      if (std::filesystem::exists(vuelve) || c_.flujo.SalirPrograma) espera.quit();
    });
    mira.start(100);
    espera.exec();
    if (c_.flujo.SalirPrograma || !AbreVentana(bmpVario, padre)) return;
  }
  if (!f.JuegoRedPendiente) {
    // Room mode is for a table handed over: without one the program ends.
    anota_("# sala: cerrada sin entregar la mesa");
    QCoreApplication::exit(2);
    return;
  }
  if (o_.esperaRed > 0) {
    // The test's shorter wait for the others, on the program's own clock.
    auto& plazo = c_.flujo.PlazoConexionRed;
    const std::uint64_t corto = c_.reloj->Milisegundos() + std::uint64_t(o_.esperaRed) * 1000;
    plazo = plazo == 0 ? corto : std::min(plazo, corto);
  }
  const auto& d = f.DatosMesaRed;
  std::string tipos;
  for (std::size_t i = 1; i <= 4; ++i) tipos += std::to_string(d.TipoJug[i]);
  anota_("# sala: mesa entregada, puesto " + std::to_string(f.PuestoRed) + ", rol " + std::to_string(f.RolRed) +
         ", tipos " + tipos + ", servidor '" + RecortaBlancos(d.IPServidor) + "', continuar " +
         (f.ContinuarAplazada ? "sí" : "no"));
  anota_("# sala: entregada a los " + Ahora() + " ms");
  escribe_();
}

bool ConductorSala::AbreVentana(const QImage& bmpVario, QWidget* padre) {
  anota_("# sala de mesas");
  Conectar w(c_, k_, s_, bmpVario, padre);
  // Everything runs on 127.0.0.1: no interface need be up, and the others
  // reach this computer there.
  w.HayConexionInternet = [] { return true; };
  w.DireccionLocalIP = [] { return std::string("127.0.0.1"); };
  if (!w.Abre() || w.Cerrada()) {
    anota_("# sala: no se abre");
    QCoreApplication::exit(2);
    return false;
  }
  ventana_ = &w;
  accesoIntentado_ = false;
  // What this window shows is written down afresh.
  aviso_.clear();
  textoAviso_.clear();
  chatAbierto_ = true;
  cajaChat_.clear();
  reloj_.start();
  w.exec();
  reloj_.stop();
  retencion_.reset();
  ventana_ = nullptr;
  return true;
}

void ConductorSala::Paso() {
  // A press runs the room's own code, which may let events run: one step at a time.
  if (enPaso_ || !ventana_ || ventana_->Cerrada()) return;
  enPaso_ = true;
  if (s_.ModoAcceso == 1) AnotaAvisoYChat();
  if (!o_.chatEnEspera.empty() && !chatEnviado_ && (creada_ || sentado_)) EnviaChat(o_.chatEnEspera);
  if (retencion_) {
    // Only the held room waits: my own mark is the operation under way.
    RetieneParaFoto();
  } else if (s_.ModoAcceso == 0) {
    Accede();
  } else if (s_.ModoAcceso == 1 && !s_.OperacionEnCurso()) {
    AnotaMesas();
    AnotaSituacion();
    if (o_.sustituyeMesa && creada_ && !sustituida_) SustituyeMesa();
    if (!o_.creaMesa.empty() && !creada_) CreaMesa();
    if (o_.sienta != 0 && ventana_ && !ventana_->Cerrada()) Sienta();
    if (!o_.chat.empty() && !chatEnviado_ && (creada_ || sentado_) && ventana_ && !ventana_->Cerrada())
      EnviaChat(o_.chat);
    if (o_.saleAlArchivo && !salido_ && ventana_ && !ventana_->Cerrada() &&
        std::filesystem::exists(std::filesystem::path(datos_) / "sale")) {
      salido_ = true;
      Sale();
    }
    if (o_.foto && ventana_ && !ventana_->Cerrada()) RetieneParaFoto();
  }
  enPaso_ = false;
}

void ConductorSala::Accede() {
  if (accesoIntentado_) return;
  accesoIntentado_ = true;
  Conectar& w = *ventana_;
  w.Txt_Usuario->setText(QString::fromStdString(o_.usuario));
  w.Txt_Palabra->setText(QString::fromStdString(o_.clave));
  w.PulsaPulsador(83);
  anota_(s_.ModoAcceso == 1 ? "# sala: dentro" : "# sala: acceso rechazado");
  escribe_();
  // Refused: the access panel's own exit, and the program has nothing left to do.
  if (s_.ModoAcceso == 0 && !w.Cerrada()) w.PulsaSalirUsuPal();
}

void ConductorSala::CreaMesa() {
  creada_ = true;
  Conectar& w = *ventana_;
  w.PulsaPulsador(76);
  if (w.Cerrada()) return;
  // Each seat's kind chosen on its selector, a click at a time.
  for (std::size_t i = 1; i <= 3; ++i) {
    const int tipo = o_.creaMesa[i - 1] - '0';
    Selector* selector = w.Pic_Selector[100 + int(i)];
    for (int clic = 0; clic < 4 && w.TipoPuesto[i] != tipo; ++clic) {
      EnviaRaton(selector, QEvent::MouseButtonPress, QPointF(15, 20));
      EnviaRaton(selector, QEvent::MouseButtonRelease, QPointF(15, 20));
    }
    if (tipo == 3) c_.ajustes.NivelRobot[i] = std::int16_t(o_.niveles[i] / 10);
  }
  w.ListaGraf();
  if (o_.creaEnMs > 0)
    std::this_thread::sleep_until(std::chrono::system_clock::time_point(std::chrono::milliseconds(o_.creaEnMs)));
  w.PulsaPulsador(80);
  if (w.Cerrada()) return;
  const std::int16_t t = MesaDe(o_.usuario);
  anota_(t != 0 ? "# sala: mesa creada" : "# sala: mesa no creada");
  escribe_();
  // Without its table the administrator leaves, and the program ends.
  if (t == 0 && !w.Cerrada()) w.PulsaSalir();
  if (t != 0 && o_.saleTrasCrear && !w.Cerrada()) Sale();
  if (t != 0 && o_.anulaTrasCrear && !w.Cerrada()) {
    anota_("# sala: anula");
    escribe_();
    w.PulsaPulsador(81);
  }
}

void ConductorSala::Sale() {
  anota_("# sala: sale");
  escribe_();
  ventana_->PulsaSalir();
}

void ConductorSala::EnviaChat(const std::string& texto) {
  if (!std::filesystem::exists(std::filesystem::path(datos_) / "chat")) return;
  chatEnviado_ = true;
  Conectar& w = *ventana_;
  // Into the box as a person types there: its keys go to it.
  w.Txt_ChatEnv->setFocus();
  w.Txt_ChatEnv->setPlainText(QString::fromStdString(texto));
  anota_("# sala: chat enviado");
  escribe_();
  // Enter in the chat box, as the keyboard gives it.
  QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(w.Txt_ChatEnv, &intro);
}

void ConductorSala::AnotaAvisoYChat() {
  const std::string aviso = ventana_->AvisoEstado();
  if (aviso != aviso_) {
    aviso_ = aviso;
    if (!aviso.empty()) anota_("# sala: aviso " + aviso);
    escribe_();
  }
  std::string texto;
  for (const std::string& pagina : ventana_->PaginasAviso()) texto += (texto.empty() ? "" : " ") + pagina;
  if (texto != textoAviso_) {
    textoAviso_ = texto;
    if (!texto.empty()) anota_("# sala: texto del aviso " + texto);
    escribe_();
  }
  const bool abierto = ventana_->Txt_ChatEnv->isEnabled();
  if (abierto != chatAbierto_) {
    chatAbierto_ = abierto;
    anota_(abierto ? "# sala: chat abierto" : "# sala: chat cerrado");
    escribe_();
  }
  const std::string caja = ventana_->Txt_ChatEnv->toPlainText().toStdString();
  if (caja != cajaChat_) {
    cajaChat_ = caja;
    anota_("# sala: caja del chat «" + caja + "»");
    escribe_();
  }
  if (pulsaciones_ != pulsacionesAnotadas_) {
    pulsacionesAnotadas_ = pulsaciones_;
    anota_("# sala: pulsaciones " + std::to_string(pulsaciones_));
    escribe_();
  }
}

void ConductorSala::Sienta() {
  const std::size_t n = std::size_t(o_.sienta);
  const std::int16_t t = MesaDe(o_.mesaDe);
  if (t == 0) return;
  const RegMesa& m = s_.TabMss[std::size_t(t)];
  if (RecortaBlancos(m.UsuarioPuesto[n]) == o_.usuario) {
    if (!sentado_) anota_("# sala: sentado en el puesto " + std::to_string(n));
    sentado_ = true;
    return;
  }
  // Another writer who read the table before my write wrote it after (the
  // room files have no lock; the last writer wins): the seat is taken again.
  if (sentado_) anota_("# sala: puesto " + std::to_string(n) + " perdido, otra vez");
  sentado_ = false;
  if (m.EstadoMesa != 0) return;
  // In seat order: a lower seat a person takes is taken first, so that two
  // presses never cross.
  for (std::size_t j = 1; j < n; ++j)
    if ((m.ClasePuesto[j] == 1 || m.ClasePuesto[j] == 2) && RecortaBlancos(m.UsuarioPuesto[j]).empty()) return;
  Conectar& w = *ventana_;
  if (s_.MesaSeleccionada != t || c_.flujo.MesaEnPreparacion) return ClicEnMesa(t);
  const int boton = 76 + int(n);
  if (w.Pic_Pulsador[boton]->isHidden() || k_.TituloControl[std::size_t(boton)] != QStringLiteral("Sentarse")) return;
  anota_("# sala: se sienta a los " + Ahora() + " ms");
  w.PulsaPulsador(boton);
  // The next step tells from the table as written, or read again, whether I sit.
  if (w.Cerrada()) return;
  const std::int16_t escrita = MesaDe(o_.mesaDe);
  if (escrita != 0 && RecortaBlancos(s_.TabMss[std::size_t(escrita)].UsuarioPuesto[n]) == o_.usuario) {
    sentado_ = true;
    lecturaPendiente_ = true;
    anota_("# sala: sentado en el puesto " + std::to_string(n));
    if (o_.saleAlSentarse) Sale();
  }
}

void ConductorSala::SustituyeMesa() {
  if (!std::filesystem::exists(std::filesystem::path(datos_) / "sustituye-mesa")) return;
  sustituida_ = true;
  // "Anular la mesa" is answered "Aceptar"; the same set-up is created again.
  ventana_->PulsaPulsador(81);
  if (ventana_->Cerrada()) return;
  anota_("# sala: mesa anulada para sustituirla");
  creada_ = false;
  CreaMesa();
}

void ConductorSala::AnotaSituacion() {
  const std::string situacion = ventana_->SituacionActual();
  const bool cambia = situacion != situacion_;
  if (cambia) {
    situacion_ = situacion;
    anota_("# sala: situación " + situacion);
  }
  // My write emptied the stamp last read of the tables; a read puts it back.
  const std::int16_t t = MesaDe(o_.mesaDe);
  if (lecturaPendiente_ && !s_.SelloLeido[FicMss].empty()) {
    lecturaPendiente_ = false;
    if (t != 0 && RecortaBlancos(s_.TabMss[std::size_t(t)].UsuarioPuesto[std::size_t(o_.sienta)]) == o_.usuario) {
      anota_("# sala: sentado según una lectura");
      return escribe_();
    }
  }
  if (cambia) escribe_();
}

void ConductorSala::RetieneParaFoto() {
  if (completa_) {
    if (retencion_ && std::filesystem::exists(std::filesystem::path(datos_) / "fotografiada")) {
      anota_("# sala: fotografiada");
      retencion_.reset();
    }
    return;
  }
  const std::int16_t t = MesaPropia();
  if (t == 0 || s_.TabMss[std::size_t(t)].EstadoMesa != 1) return;
  completa_ = true;
  retencion_.emplace(s_);
  anota_("# sala: mesa completa");
  escribe_();
}

void ConductorSala::AnotaMesas() {
  std::string mesas;
  for (std::size_t t = 1; t < s_.TabMss.size() && t <= std::size_t(s_.NumMesas); ++t)
    mesas += (mesas.empty() ? "" : ",") + RecortaBlancos(s_.TabMss[t].UsuarioPuesto[4]);
  if (mesas == mesasAnotadas_) return;
  mesasAnotadas_ = mesas;
  anota_("# sala: mesas " + (mesas.empty() ? std::string("ninguna") : mesas));
  escribe_();
}

std::int16_t ConductorSala::MesaDe(const std::string& admin) const {
  for (std::size_t t = 1; t < s_.TabMss.size() && t <= std::size_t(s_.NumMesas); ++t)
    if (RecortaBlancos(s_.TabMss[t].UsuarioPuesto[4]) == admin) return std::int16_t(t);
  return 0;
}

std::int16_t ConductorSala::MesaPropia() const {
  for (std::size_t t = 1; t < s_.TabMss.size() && t <= std::size_t(s_.NumMesas); ++t)
    for (std::size_t j = 1; j <= 4; ++j)
      if (RecortaBlancos(s_.TabMss[t].UsuarioPuesto[j]) == o_.usuario) return std::int16_t(t);
  return 0;
}

void ConductorSala::ClicEnMesa(std::int16_t t) {
  Conectar& w = *ventana_;
  const int fila = t - s_.PrimeraMesaPagina;
  if (fila < 0 || fila > 3) return;
  // The middle of the table's icon in its row of the list.
  const QPointF p(w.XIconoMesa + 15, 34 + 32 * fila + 16);
  EnviaRaton(w.Pic_M, QEvent::MouseMove, p);
  EnviaRaton(w.Pic_M, QEvent::MouseButtonPress, p);
  EnviaRaton(w.Pic_M, QEvent::MouseButtonRelease, p);
}

}  // namespace tarvelo
