// The access panel of the room window: its two faces (log-in and sign-up),
// the one handler of the room's push buttons, the log-in against the accounts
// file, the sign-up into the users and accounts files, guest access, and the
// wait after a failed log-in that grows by 2 s every time during the run.
//
// Names and passwords are compared and stored only scrambled. The accounts
// table is held only while the log-in or sign-up that read it runs.
#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "online_room/conectar.h"
#include "online_room/sala_interno.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/codifica_texto.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"
#include "window_kit/traga_entrada.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace tarvelo {

namespace {

const std::string kSalto = "\r\n";

std::string Texto(const QLineEdit* caja) { return caja->text().toStdString(); }
// Characters of the text without blanks at either end.
int LargoRecortado(const QLineEdit* caja) { return int(caja->text().trimmed().size()); }

// Scrambled as the accounts file keeps it.
std::string Cifrado(const std::string& utf8) { return CodificaTexto(Utf8ACp1252(utf8), 1); }

bool EsNombreReservado(const std::string& nombre) {
  if (nombre == "Cualquier" || nombre == "Administr") return true;
  for (const char* prefijo : {"Robot", "Invitado", "Sistema"})
    if (nombre.rfind(prefijo, 0) == 0) return true;
  return false;
}

// The accounts read for one log-in or sign-up are dropped when it ends.
struct VaciaCuentas {
  Sala& s;
  ~VaciaCuentas() { s.TabCnt.assign(1, {}); }
};

}  // namespace

void Conectar::MensajeAcceso(const char* titulo, const char* texto, int lineas, int tema) {
  c_.kit->MuestraMensaje(titulo, texto, std::int16_t(lineas), 1, std::int16_t(tema));
}

void Conectar::SacaMensajeInvitado() {
  MensajeAcceso("Usuario no identificado",
                "Ha entrado en la Sala de mesas como invitado, por tanto, puede consultar los datos pero no puede "
                "realizar ninguna acción o modificación dentro de ella. Tiene que salir de la sala y volver a entrar "
                "identificándose como usuario registrado  para  poder actualizar cualquier parámetro.",
                7, 2191);
}

// ---------------------------------------------------------------------------
// The two faces.

void Conectar::IdentificarUsuario() {
  PonTamano(500, 500);
  Superficie& p = *Pic_UsuPal;
  p.setGeometry(0, 0, 500, 500);
  p.ColorFondo = ColorBGR(kGrisPanel);
  p.Borra();
  DibujaBordeSaliente(p);
  p.show();
  DibujaMarcoSeccion(p, 131, 30, 235, 185, QStringLiteral(" Acceso a la Sala de mesas  "));
  p.Linea(131, 170, 131 + 235, 170, ColorBGR(kBlanco));
  p.Linea(132, 171, 132 + 235, 171, ColorBGR(kGris));
  Txt_Palabra2->hide();

  EscribeRelieve(p, 141, 52, QStringLiteral("Nombre de usuario........:"), true);
  EscribeRelieve(p, 141, 77, QStringLiteral("Palabra de paso............:"), true);
  Txt_Usuario->setGeometry(261, 47, 95, Txt_Usuario->height());
  Txt_Palabra->setGeometry(261, 72, 95, Txt_Palabra->height());
  // The remembered values without their padding: a first user's are nine
  // blanks, which would fill the boxes and leave no room to type.
  const bool recordar = c_.ajustes.RecordarDatosAcceso;
  Txt_Usuario->setText(recordar ? QString::fromStdString(sala::Recorta(c_.ajustes.UsuarioSala)) : QString());
  Txt_Palabra->setText(recordar ? QString::fromStdString(sala::Recorta(c_.ajustes.ClaveSala)) : QString());
  Txt_Usuario->setToolTip(QString());
  Txt_Palabra->setToolTip(QString());
  Txt_Usuario->show();
  Txt_Palabra->show();

  Pulsador& b83 = *Pic_Pulsador[83];
  b83.setGeometry(256, 101, 100, 23);
  b83.Dibuja();
  b83.show();
  Buleano& s70 = *Pic_Buleano[70];
  s70.setGeometry(171, 137, 157, 23);
  s70.FijaValor(recordar);
  s70.setToolTip(
      QStringLiteral("Si está marcado, el sistema recordará su Usuario y su Contraseña la próxima vez que "
                     "acceda a la Sala de mesas"));
  PonCursor(k_, &s70, 21);
  s70.show();
  Pulsador& b84 = *Pic_Pulsador[84];
  b84.setGeometry(183, 182, 133, 23);
  b84.Dibuja();
  b84.show();

  Lab_Avisos->setGeometry(53, 250, 400, 150);
  Lab_Avisos->setText(QString::fromStdString(
      "Introduzca su nombre de usuario  y  su palabra de paso.  Para poder entrar  en la sala se tiene que dar de "
      "alta como jugador en red.\n\nSi desea entrar como invitado  podrá consultar la información de la sala pero  "
      "no  se  le permitirá modificar ningún dato."));
  Lab_Avisos->show();

  Pulsador& b82 = *Pic_Pulsador[82];
  b82.setGeometry(144, 400, 213, 23);
  k_.TituloControl[82] = QStringLiteral("Darme de alta como jugador en red");
  b82.Dibuja();
  b82.show();

  Pic_BotAyudaUsuPal->move(15, p.height() - 58);
  Pic_BotSalirUsuPal->move(p.width() - 62, p.height() - 58);
  Pic_BotAyudaUsuPal->setToolTip(QStringLiteral("Ayuda sobre el control de acceso"));
  Pic_BotSalirUsuPal->setToolTip(QStringLiteral("Salir del control de acceso"));
  for (QWidget* w : std::initializer_list<QWidget*>{Txt_Usuario, Txt_Palabra, Pic_BotAyudaUsuPal, Pic_BotSalirUsuPal})
    PonTemaAyuda(w, 2191);
  PonTemaAyuda(Pic_UsuPal, 2191);
  Pic_BotAyudaUsuPal->show();
  Pic_BotSalirUsuPal->show();
  p.Refresca();
  Txt_Usuario->setFocus();
}

void Conectar::MuestraFormularioAlta() {
  PunteroPantalla(11);
  // The rebuilding is not seen: the cover lies over the whole window meanwhile.
  Pic_WTapar->setGeometry(0, 0, width(), height());
  Pic_WTapar->Borra();
  DibujaBordeSaliente(*Pic_WTapar);
  Pic_WTapar->show();
  Pic_WTapar->raise();
  Pic_WTapar->Refresca();

  Superficie& p = *Pic_UsuPal;
  p.Borra();
  DibujaBordeSaliente(p);
  DibujaMarcoSeccion(p, 131, 30, 235, 185, QStringLiteral(" Alta de nuevo usuario  "));
  Pic_Pulsador[83]->hide();
  Pic_Pulsador[84]->hide();
  Pic_Buleano[70]->hide();

  EscribeRelieve(p, 141, 57, QStringLiteral("Nombre de usuario.........:"), true);
  EscribeRelieve(p, 141, 87, QStringLiteral("Palabra de paso.............:"), true);
  EscribeRelieve(p, 141, 117, QStringLiteral("Repetir palabra de paso.:"), true);
  Txt_Usuario->setGeometry(262, 52, 95, Txt_Usuario->height());
  Txt_Palabra->setGeometry(262, 82, 95, Txt_Palabra->height());
  Txt_Palabra2->setGeometry(262, 112, 95, Txt_Palabra2->height());
  for (QLineEdit* t : {Txt_Usuario, Txt_Palabra, Txt_Palabra2}) t->clear();
  Txt_Usuario->setToolTip(QStringLiteral("Indique en esta casilla el nombre de usuario que desee dar de alta"));
  Txt_Palabra->setToolTip(
      QStringLiteral("Indique en esta casilla la palabra de paso que le va a corresponder al nuevo usuario"));
  Txt_Palabra2->setToolTip(
      QStringLiteral("Repita en esta casilla la palabra de paso que ha introducido en la casilla anterior"));
  Txt_Palabra2->show();

  k_.TituloControl[82] = QStringLiteral("Registrar usuario y palabra de paso");
  Pulsador& b82 = *Pic_Pulsador[82];
  b82.setGeometry(142, 180, 215, 23);
  b82.Dibuja();

  Lab_Avisos->setText(QString::fromStdString(
      "Su nombre y su palabra de paso deben constar de 9 caracteres sin espacios, con valores comprendidos en los "
      "siguientes rangos:  números del  0 al 9  y letras de la A a la Z o de la a a la z.  Recuerde que el sistema "
      "distingue mayúsculas y minúsculas."));
  modoAlta_ = true;

  Pic_BotAyudaUsuPal->setToolTip(QStringLiteral("Ayuda sobre el alta de nuevo usuario"));
  Pic_BotSalirUsuPal->setToolTip(QStringLiteral("Salir del alta de nuevo usuario"));
  for (QWidget* w : std::initializer_list<QWidget*>{Txt_Usuario, Txt_Palabra, Pic_BotAyudaUsuPal, Pic_BotSalirUsuPal})
    PonTemaAyuda(w, 2192);
  PonTemaAyuda(Pic_UsuPal, 2192);
  PonTemaAyuda(Txt_Palabra2, 2192);
  p.Refresca();
  Txt_Usuario->setFocus();
  Pic_WTapar->hide();
}

// ---------------------------------------------------------------------------
// The push buttons.

void Conectar::PulsaPulsador(int Index) {
  auto it = Pic_Pulsador.find(Index);
  if (it != Pic_Pulsador.end()) DibujaPulsador(k_, *it->second, Index, true, true);
  AccionPulsador(Index);
  if (it != Pic_Pulsador.end()) DibujaPulsador(k_, *it->second, Index, false, true);
}

// Between the pressed and the released look of button Index.
void Conectar::AccionPulsador(int Index) {
  // No press starts during the wait of a sign-up or an exit.
  if (confirmando_) return;
  // "Anular la mesa" asks, and "Crear la mesa" refuses a set-up, before
  // their operation: the ticks go on while the box waits (one may hand my
  // table over and close the window, and the box with it).
  if (Index == 81 && s_.ModoAcceso == 1 && !PreguntaAnularMesa()) return PunteroPantalla(0);
  if (Index == 80 && s_.ModoAcceso == 1 && !PreparacionValida()) return PunteroPantalla(0);
  {
    OperacionSala op(s_);
    if (s_.ModoAcceso == 2) {
      SacaMensajeInvitado();
    } else {
      switch (Index) {
        case 82:
          if (modoAlta_)
            RegistraUsuario();
          else
            MuestraFormularioAlta();
          break;
        case 83: Identificarme(); break;
        case 84: EntrarComoInvitado(); break;
        case 76:
        case 77:
        case 78:
        case 79:
        case 80:
        case 81:
        case 85: AccionMesa(Index); break;
        default: break;
      }
    }
  }
  // Entering's offer to resume an unfinished game asks once the log-in's
  // operation is over, for the same reason.
  if (std::exchange(ofreceReanudar_, false) && !Terminando() && !cerrada_) OfreceReanudar();
  PunteroPantalla(0);
}

// ---------------------------------------------------------------------------
// Log-in, guest, sign-up.

// The two checks of a name (or password) box: nine characters, and only those
// allowed; false after the message, shown with help topic `tema`.
bool Conectar::CompruebaCasilla(const QLineEdit* caja, bool nombre, int tema) {
  if (LargoRecortado(caja) < 9) {
    if (nombre)
      MensajeAcceso("Nombre de usuario incompleto",
                    "El nombre de usuario debe estar compuesto por 9 caracteres (0-9, a-z, A-Z).", 2, tema);
    else
      MensajeAcceso("Palabra de paso incompleta",
                    "La palabra de paso debe estar compuesta por 9 caracteres (0-9, a-z, A-Z).", 2, tema);
    return false;
  }
  if (!CompruebaCaracteres(Texto(caja))) {
    if (nombre)
      MensajeAcceso("Nombre de usuario incorrecto",
                    "El  nombre  de  usuario  solo  puede contener caracteres permitidos: (0-9, a-z, A-Z).", 2, tema);
    else
      MensajeAcceso("Palabra de paso incorrecta",
                    "La  palabra  de  paso  solo  puede  contener caracteres permitidos: (0-9, a-z, A-Z).", 2, tema);
    return false;
  }
  return true;
}

void Conectar::Identificarme() {
  PunteroPantalla(11);
  if (!CompruebaCasilla(Txt_Usuario, true, 2191) || !CompruebaCasilla(Txt_Palabra, false, 2191)) return;
  const std::string usuario = Texto(Txt_Usuario);
  const std::string palabra = Texto(Txt_Palabra);
  VaciaCuentas vacia{s_};
  // Checked only against the accounts as the server holds them now: a failed
  // read (its box already shown) refuses the log-in, with no wait.
  if (!s_.FTPLeeFic(FicCnt) || Terminando()) return;
  const int cuenta = s_.BuscaUsuEnCnt(Cifrado(usuario));
  if (cuenta == 0) {
    MensajeAcceso("Nombre de usuario incorrecto",
                  "El nombre  de  usuario  que ha  indicado no existe en la lista de usuarios registrados.", 2, 2191);
    return EsperaFallo();
  }
  const RegCredencial& credencial = s_.TabCnt[std::size_t(cuenta)];
  if (credencial.ClaveCifrada != Cifrado(palabra)) {
    MensajeAcceso("Palabra de paso incorrecta",
                  "La palabra de paso que ha indicado no es la que le corresponde a ese usuario.", 2, 2191);
    return EsperaFallo();
  }
  if (credencial.EstadoCuenta == 9) {
    MensajeAcceso("Usuario suspendido", "Este usuario tiene suspendido su acceso a la Sala de mesas.", 2, 2191);
    return EsperaFallo();
  }
  s_.ModoAcceso = 1;
  c_.ajustes.UsuarioSala = usuario;
  c_.ajustes.ClaveSala = palabra;
  s_.TabCnt.assign(1, {});
  EntrarEnSala();
}

void Conectar::EntrarComoInvitado() {
  s_.ModoAcceso = 2;
  s_.NivelUsuarioSala = 3;
  EntrarEnSala();
}

void Conectar::RegistraUsuario() {
  PunteroPantalla(11);
  if (!CompruebaCasilla(Txt_Usuario, true, 2192)) return;
  const std::string usuario = Texto(Txt_Usuario);
  if (EsNombreReservado(usuario))
    return MensajeAcceso("Nombre de usuario incorrecto",
                         "El nombre de usuario que ha elegido no está permitido. Inténtelo con otro nombre.", 2, 2192);
  if (!CompruebaCasilla(Txt_Palabra, false, 2192)) return;
  const std::string palabra = Texto(Txt_Palabra);
  if (Txt_Palabra2->text().trimmed() != Txt_Palabra->text().trimmed())
    return MensajeAcceso("Palabra de paso incorrecta",
                         "La palabra  de  paso de verificación que ha introducido no coincide con la primera y no "
                         "permite validarla.",
                         3, 2192);
  const std::string nombreCifrado = Cifrado(usuario);
  auto yaExiste = [&] {
    MensajeAcceso("Nombre de usuario ya existe",
                  "El  nombre  de  usuario  que  ha  elegido  ya existe. Inténtelo nuevamente con otro nombre.", 2,
                  2192);
  };
  VaciaCuentas vacia{s_};
  // Confirmed within this press or not at all.
  struct OlvidaAlta {
    Sala& s;
    ~OlvidaAlta() { s.OlvidaCambios("alta"); }
  } olvida{s_};
  // Each step goes on only while its reads and writes worked (their boxes are
  // shown by the transfers), so a sign-up stops where it failed and signing
  // up again finishes it.
  if (!s_.FTPLeeFic(FicCnt) || Terminando()) return;
  if (s_.BuscaUsuEnCnt(nombreCifrado) != 0) return yaExiste();
  // A damaged or missing users file is written again from the copy held
  // (none before any good read) with the new user.
  if (!s_.LeeParaCambiar(FicUsr) || Terminando()) return;
  // A name left in the users file by a sign-up that stopped is not added again.
  auto anadeUsuario = [this, usuario] {
    const std::size_t usuarios = s_.TabUsr.size();
    s_.RegistroDeUsuario(usuario, 1);
    return s_.TabUsr.size() != usuarios;
  };
  if (anadeUsuario() || s_.Lectura[FicUsr] != EstadoLectura::Correcta) {
    if (!s_.FTPEscFic(FicUsr) || Terminando()) return;
  }
  CambioPropio enUsuarios;
  enUsuarios.NroFic = FicUsr;
  enUsuarios.Clase = "alta";
  enUsuarios.Presente = [this, usuario] { return s_.BuscaUsuEnUsr(usuario) != 0; };
  enUsuarios.Reaplica = anadeUsuario;
  s_.AnotaCambio(std::move(enUsuarios));

  if (!s_.FTPLeeFic(FicCnt) || Terminando()) return;
  // Someone may have taken the name since the first read.
  if (s_.BuscaUsuEnCnt(nombreCifrado) != 0) return yaExiste();
  RegCredencial credencial;
  credencial.UsuarioCifrado = nombreCifrado;
  credencial.ClaveCifrada = Cifrado(palabra);
  credencial.EstadoCuenta = 0;
  s_.TabCnt.push_back(credencial);
  if (!s_.FTPEscFic(FicCnt) || Terminando()) return;
  CambioPropio cuenta;
  cuenta.NroFic = FicCnt;
  cuenta.Clase = "alta";
  cuenta.Presente = [this, credencial] {
    const int k = s_.BuscaUsuEnCnt(credencial.UsuarioCifrado);
    return k > 0 && s_.TabCnt[std::size_t(k)].ClaveCifrada == credencial.ClaveCifrada;
  };
  // Checked as the press checks it: a name someone has taken since is his.
  bool rehusada = false;
  cuenta.Reaplica = [this, credencial, yaExiste, &rehusada] {
    if (s_.BuscaUsuEnCnt(credencial.UsuarioCifrado) != 0) {
      rehusada = true;
      yaExiste();
      return false;
    }
    s_.TabCnt.push_back(credencial);
    return true;
  };
  bool informada = false;
  const auto noRegistrada = [this, &informada] {
    informada = true;
    MensajeAcceso("Alta no registrada",
                  "Su  alta  como  nuevo  usuario  no ha quedado registrada en el servidor de datos, porque otros "
                  "usuarios han modificado la lista de usuarios en el mismo momento. Inténtelo de nuevo.",
                  3, 2192);
  };
  cuenta.Informa = noRegistrada;
  s_.AnotaCambio(std::move(cuenta));
  // Done only once the account is seen on the server, in a read taken after
  // any write that could have replaced it.
  const bool confirmada = ConfirmaTrasEspera({FicUsr, FicCnt});
  if (Terminando()) return;
  if (!confirmada) {
    // Not seen at all (its reads failed): not done either.
    if (!informada && !rehusada) noRegistrada();
    return;
  }
  c_.kit->MuestraMensaje("Alta de nuevo usuario",
                         "Su  alta  como  nuevo  usuario  ha concluido satisfactoriamente.  Ya  puede entrar  en la "
                         "Sala de mesas como usuario registrado con el nombre " +
                             usuario + ".",
                         4, 1, 2192);
  if (Terminando()) return;
  modoAlta_ = false;
  IdentificarUsuario();
}

// After a log-in refused by the accounts: EsperaTrasFallo seconds on the
// monotonic clock (so it also ends across midnight), the windows painted,
// keys and presses held until it ends; the next one waits 2 s more.
void Conectar::EsperaFallo() {
  PunteroPantalla(11);
  {
    TragaEntrada traga(s_.TeclasRetenidas());
    const std::uint32_t inicio = k_.Reloj->Milisegundos();
    const std::uint32_t espera = std::uint32_t(std::max<int>(0, s_.EsperaTrasFallo));
    while ((k_.Reloj->Milisegundos() - inicio) / 1000 < espera && !Terminando()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      k_.Reloj->Reposa(10000);
    }
  }
  s_.EsperaTrasFallo = std::int16_t(std::min<int>(32767, s_.EsperaTrasFallo + 2));
  PunteroPantalla(0);
}

// ---------------------------------------------------------------------------
// The panel's help and exit pictures.

void Conectar::PulsaAyudaUsuPal() {
  TocaSonido(k_, 0, 9);
  if (k_.Ayuda) k_.Ayuda->AbreTema(modoAlta_ ? 2192 : 2191);
}

void Conectar::PulsaSalirUsuPal() {
  if (confirmando_) return;
  TocaSonido(k_, 0, 9);
  if (modoAlta_) {
    modoAlta_ = false;
    IdentificarUsuario();
  } else {
    Cierra();
  }
}

}  // namespace tarvelo
