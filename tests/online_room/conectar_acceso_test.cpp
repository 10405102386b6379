// The access panel: its two faces, the character check, the sign-up with its
// checks and its two files, the log-in with the wait after each refusal, and
// guest access.
#include "conectar_apoyo.h"

#include "window_kit/ayuda_contextual.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace tarvelo::prueba {
namespace {

using Acceso = SalaVentana;

QRect Lugar(const QWidget* w) { return w->geometry(); }

void Escribe(Conectar& w, const std::string& usuario, const std::string& palabra, const std::string& palabra2 = "") {
  w.Txt_Usuario->setText(QString::fromStdString(usuario));
  w.Txt_Palabra->setText(QString::fromStdString(palabra));
  w.Txt_Palabra2->setText(QString::fromStdString(palabra2));
}

void Pulsa(QWidget* w) { Envia(*w, QEvent::MouseButtonPress, 5, 5); }

void F1(QWidget* w) {
  w->setFocus();
  QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &tecla);
}

TEST_F(Acceso, TheTwoFacesWithTheirHelpAndExit) {
  c.ajustes.RecordarDatosAcceso = true;  // and no earlier log-in: nine blanks, shown as empty boxes
  Conectar& w = Abierta();
  EXPECT_EQ(w.Txt_Usuario->text(), QString());
  EXPECT_EQ(w.Txt_Palabra->text(), QString());
  EXPECT_EQ(w.Txt_Palabra->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Lugar(w.Txt_Usuario).topLeft(), QPoint(261, 47));
  EXPECT_EQ(Lugar(w.Txt_Palabra).topLeft(), QPoint(261, 72));
  EXPECT_EQ(Lugar(w.Pic_Pulsador[83]), QRect(256, 101, 100, 23));
  EXPECT_EQ(Lugar(w.Pic_Buleano[70]).topLeft(), QPoint(171, 137));
  EXPECT_TRUE(w.Pic_Buleano[70]->Valor());
  EXPECT_EQ(Lugar(w.Pic_Pulsador[84]), QRect(183, 182, 133, 23));
  EXPECT_EQ(Lugar(w.Lab_Avisos), QRect(53, 250, 400, 150));
  EXPECT_TRUE(w.Lab_Avisos->text().startsWith(QStringLiteral("Introduzca su nombre de usuario  y")));
  EXPECT_EQ(Lugar(w.Pic_Pulsador[82]), QRect(144, 400, 213, 23));
  EXPECT_EQ(k.TituloControl[82], QStringLiteral("Darme de alta como jugador en red"));
  EXPECT_EQ(Lugar(w.Pic_BotAyudaUsuPal), QRect(15, 442, 48, 48));
  EXPECT_EQ(Lugar(w.Pic_BotSalirUsuPal), QRect(438, 442, 48, 48));
  EXPECT_EQ(w.Pic_BotSalirUsuPal->toolTip(), QStringLiteral("Salir del control de acceso"));
  EXPECT_FALSE(w.Txt_Palabra2->isVisibleTo(&w));
  Guarda(w, QStringLiteral("sala_acceso_identificacion.png"));
  F1(w.Txt_Usuario);
  Pulsa(w.Pic_BotAyudaUsuPal);
  EXPECT_EQ(registro.back(), "ayuda 2191");
  EXPECT_EQ(std::count(registro.begin(), registro.end(), "ayuda 2191"), 2);

  // Button 82: the sign-up face.
  Pulsa(w.Pic_Pulsador[82]);
  EXPECT_TRUE(w.ModoAlta());
  for (int n : {83, 84}) EXPECT_FALSE(w.Pic_Pulsador[n]->isVisibleTo(&w));
  EXPECT_FALSE(w.Pic_Buleano[70]->isVisibleTo(&w));
  EXPECT_FALSE(w.Pic_WTapar->isVisibleTo(&w));
  EXPECT_EQ(Lugar(w.Txt_Usuario).topLeft(), QPoint(262, 52));
  EXPECT_EQ(Lugar(w.Txt_Palabra).topLeft(), QPoint(262, 82));
  EXPECT_EQ(Lugar(w.Txt_Palabra2), QRect(262, 112, 95, w.Txt_Palabra2->height()));
  EXPECT_TRUE(w.Txt_Palabra2->isVisibleTo(&w));
  EXPECT_TRUE(w.Txt_Usuario->text().isEmpty());
  EXPECT_EQ(w.Txt_Usuario->toolTip(),
            QStringLiteral("Indique en esta casilla el nombre de usuario que desee dar de alta"));
  EXPECT_EQ(Lugar(w.Pic_Pulsador[82]), QRect(142, 180, 215, 23));
  EXPECT_EQ(k.TituloControl[82], QStringLiteral("Registrar usuario y palabra de paso"));
  EXPECT_TRUE(w.Lab_Avisos->text().startsWith(QStringLiteral("Su nombre y su palabra de paso deben constar")));
  EXPECT_EQ(w.Pic_BotAyudaUsuPal->toolTip(), QStringLiteral("Ayuda sobre el alta de nuevo usuario"));
  Guarda(w, QStringLiteral("sala_acceso_alta.png"));
  EXPECT_TRUE(servidores->Peticiones().empty());  // showing the form reads nothing
  F1(w.Txt_Palabra);
  EXPECT_EQ(registro.back(), "ayuda 2192");
  Pulsa(w.Pic_BotAyudaUsuPal);
  EXPECT_EQ(registro.back(), "ayuda 2192");

  // Exit in sign-up mode: back to the log-in form; exit there: the window closes.
  Pulsa(w.Pic_BotSalirUsuPal);
  EXPECT_FALSE(w.ModoAlta());
  EXPECT_FALSE(w.Cerrada());
  EXPECT_TRUE(w.Pic_Pulsador[83]->isVisibleTo(&w));
  EXPECT_FALSE(w.Txt_Palabra2->isVisibleTo(&w));
  Pulsa(w.Pic_BotSalirUsuPal);
  EXPECT_TRUE(w.Cerrada());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(std::count(registro.begin(), registro.end(), "toca 9"), 4);
  EXPECT_TRUE(Cajas(c).empty());

  // Remembered data fills the boxes only while switch 70 is on.
  c.ajustes.UsuarioSala = "Ana123456";
  c.ajustes.ClaveSala = "clave1234";
  EXPECT_EQ(Abierta().Txt_Usuario->text(), QStringLiteral("Ana123456"));
  c.ajustes.RecordarDatosAcceso = false;
  Conectar& sin = Abierta();
  EXPECT_TRUE(sin.Txt_Usuario->text().isEmpty());
  EXPECT_TRUE(sin.Txt_Palabra->text().isEmpty());
  Pulsa(sin.Pic_Buleano[70]);
  EXPECT_TRUE(c.ajustes.RecordarDatosAcceso);
}

TEST(CaracteresSala, NineLettersDigitsOrEnye) {
  const std::pair<const char*, bool> casos[] = {
      {"Ana123456", true},  {"ñÑabcdeZ9", true},   {"Ana12345", false},  {"Ana 12345", false},
      {"Ana12345!", false}, {"Anaé12345", false},  {"Ana1234567", true},  // the tenth is not looked at
      {"", false},          {"Ana12345\t", false}, {"ANA123ÇÇÇ", false},
  };
  for (const auto& [texto, valido] : casos) EXPECT_EQ(CompruebaCaracteres(texto), valido) << texto;
}

struct CasoAlta {
  const char* usuario;
  const char* palabra;
  const char* palabra2;
  const char* titulo;
  const char* texto;
  int lineas;
};

TEST_F(Acceso, TheSignUpChecksInTheirOrder) {
  const char* incompleto = "El nombre de usuario debe estar compuesto por 9 caracteres (0-9, a-z, A-Z).";
  const char* caracteres = "El  nombre  de  usuario  solo  puede contener caracteres permitidos: (0-9, a-z, A-Z).";
  const char* reservado = "El nombre de usuario que ha elegido no está permitido. Inténtelo con otro nombre.";
  const CasoAlta casos[] = {
      {"Pedro12", "palabra12", "palabra12", "Nombre de usuario incompleto", incompleto, 2},
      {"Pedro 123", "palabra12", "palabra12", "Nombre de usuario incorrecto", caracteres, 2},
      {"Cualquier", "palabra12", "palabra12", "Nombre de usuario incorrecto", reservado, 2},
      {"Administr", "palabra12", "palabra12", "Nombre de usuario incorrecto", reservado, 2},
      {"Robotazo1", "palabra12", "palabra12", "Nombre de usuario incorrecto", reservado, 2},
      {"Invitado7", "palabra12", "palabra12", "Nombre de usuario incorrecto", reservado, 2},
      {"Sistema01", "palabra12", "palabra12", "Nombre de usuario incorrecto", reservado, 2},
      {"Pedro1234", "palabra", "palabra", "Palabra de paso incompleta",
       "La palabra de paso debe estar compuesta por 9 caracteres (0-9, a-z, A-Z).", 2},
      {"Pedro1234", "palabra-1", "palabra-1", "Palabra de paso incorrecta",
       "La  palabra  de  paso  solo  puede  contener caracteres permitidos: (0-9, a-z, A-Z).", 2},
      {"Pedro1234", "palabra12", "palabra13", "Palabra de paso incorrecta",
       "La palabra  de  paso de verificación que ha introducido no coincide con la primera y no permite "
       "validarla.",
       3},
  };
  Conectar& w = Abierta();
  w.PulsaPulsador(82);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.usuario);
    c.headless->OlvidaLlamadas();
    Escribe(w, caso.usuario, caso.palabra, caso.palabra2);
    w.PulsaPulsador(82);
    ASSERT_EQ(Cajas(c).size(), 1u);
    EXPECT_EQ(Cajas(c)[0].argumentos,
              (std::vector<std::string>{caso.titulo, caso.texto, std::to_string(caso.lineas), "1", "2192"}));
    EXPECT_TRUE(w.ModoAlta());
  }
  EXPECT_TRUE(servidores->Peticiones().empty());
  EXPECT_EQ(s.EsperaTrasFallo, 0);
}

TEST_F(Acceso, ASignUpWritesTheUserThenTheAccountAndComesBackToTheLogIn) {
  const std::string usuarios = *servidores->Toma("ERUsr");
  const std::string cuentas = *servidores->Toma("ERCnt");
  Conectar& w = Abierta();
  w.PulsaPulsador(82);
  Escribe(w, "Pedro1234", "palabra12", "palabra12");
  w.PulsaPulsador(82);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Alta de nuevo usuario"}));
  EXPECT_EQ(Cajas(c)[0].argumentos[1],
            "Su  alta  como  nuevo  usuario  ha concluido satisfactoriamente.  Ya  puede entrar  en la Sala de mesas "
            "como usuario registrado con el nombre Pedro1234.");
  EXPECT_EQ(Cajas(c)[0].argumentos[4], "2192");
  // Accounts, users (written, and its stamp), accounts again (written), then
  // after the wait both read again: the account seen on the server.
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"ERCnt", "ERUsr", "ERLog", "ERCnt", "ERUsr", "ERCnt"}));
  const std::string sinFin = usuarios.substr(0, usuarios.size() - 2);
  EXPECT_EQ(*servidores->Toma("ERUsr"), sinFin + Usuario("Pedro1234", 1, 0) + "\r\n");
  EXPECT_EQ(*servidores->Toma("ERCnt"),
            cuentas.substr(0, cuentas.size() - 2) + Cuenta("Pedro1234", "palabra12") + "\r\n");
  EXPECT_EQ(s.TabCnt.size(), 1u);  // the accounts are not kept
  EXPECT_FALSE(w.ModoAlta());
  EXPECT_TRUE(w.Pic_Pulsador[83]->isVisibleTo(&w));
  EXPECT_EQ(s.ModoAcceso, 0);  // not logged in by it
  EXPECT_EQ(c.ajustes.UsuarioSala, "         ");

  // The same name again: it exists, nothing is written.
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  w.PulsaPulsador(82);
  Escribe(w, "Pedro1234", "otraclave", "otraclave");
  w.PulsaPulsador(82);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Nombre de usuario ya existe"}));
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"ERCnt"}));
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_TRUE(w.ModoAlta());

  // "cualquier" in lower case is a name like any other.
  c.headless->OlvidaLlamadas();
  Escribe(w, "cualquier", "palabra12", "palabra12");
  w.PulsaPulsador(82);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Alta de nuevo usuario"}));
}

TEST_F(Acceso, ASignUpStopsWhereAReadFailsAndSigningUpAgainFinishesIt) {
  Conectar& w = Abierta();
  w.PulsaPulsador(82);
  const std::string cuentas = *servidores->Toma("ERCnt");

  // The users file cannot be read: its box, nothing written, still the sign-up form.
  servidores->Interruptor("web_ERUsr", "500");
  Escribe(w, "Luis12345", "palabra12", "palabra12");
  w.PulsaPulsador(82);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Error de datos FLF2"}));
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_TRUE(w.ModoAlta());
  servidores->QuitaInterruptores();

  // The accounts file cannot be read: nothing goes further.
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  servidores->Interruptor("web_ERCnt", "404");
  w.PulsaPulsador(82);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Error de datos FLF4"}));
  EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERUsr"), 0);
  servidores->QuitaInterruptores();

  // A sign-up left half done (the name in the users file, no account): done
  // again, the name is not added twice and the account is written.
  servidores->Pon("ERUsr", Usuario("Ana123456", 2) + Usuario("Luis12345") + "\r\n");
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  Escribe(w, "Luis12345", "palabra12", "palabra12");
  w.PulsaPulsador(82);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Alta de nuevo usuario"}));
  EXPECT_EQ(*servidores->Toma("ERUsr"), Usuario("Ana123456", 2) + Usuario("Luis12345") + "\r\n");
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 1);  // the accounts only
  EXPECT_EQ(*servidores->Toma("ERCnt"),
            cuentas.substr(0, cuentas.size() - 2) + Cuenta("Luis12345", "palabra12") + "\r\n");
}

// The engine's kit with a hook after every pause. The room pauses after each
// transfer that worked (the connection icon), so the hook runs between two
// transfers. Put back when it goes.
class KitConPausa final : public KitInterpuesto {
 public:
  KitConPausa(Contexto& c, std::function<void()> trasPausa) : KitInterpuesto(c), trasPausa_(std::move(trasPausa)) {}
  void Pausa(std::int16_t unidades) override {
    base_.Pausa(unidades);
    trasPausa_();
  }
  // A pause that lets events run is a pause too.
  void PausaDejandoEventos(std::int16_t unidades) override { Pausa(unidades); }

 private:
  std::function<void()> trasPausa_;
};

// Someone signs up under the same name while the users file is written: the
// second read of the accounts finds him and his account is left as it is.
TEST_F(Acceso, ANameTakenDuringTheSignUpIsFoundOnTheSecondReadOfTheAccounts) {
  const std::string cuentas = *servidores->Toma("ERCnt");
  const std::string suyas = cuentas.substr(0, cuentas.size() - 2) + Cuenta("Pedro1234", "suyaclave") + "\r\n";
  Conectar& w = Abierta();
  w.PulsaPulsador(82);
  Escribe(w, "Pedro1234", "palabra12", "palabra12");
  KitConPausa kit(c, [&] {
    if (servidores->Toma("ERUsr")->find("Pedro1234") != std::string::npos && *servidores->Toma("ERCnt") == cuentas)
      servidores->Pon("ERCnt", suyas);
  });
  w.PulsaPulsador(82);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Nombre de usuario ya existe"}));
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"ERCnt", "ERUsr", "ERLog", "ERCnt"}));
  EXPECT_EQ(*servidores->Toma("ERCnt"), suyas);
  EXPECT_EQ(s.TabCnt.size(), 1u);
  EXPECT_TRUE(w.ModoAlta());
}

TEST_F(Acceso, LogInRefusalsWaitLongerEachTimeAcrossReopenings) {
  struct Caso {
    const char* usuario;
    const char* palabra;
    const char* titulo;
    const char* texto;
    std::uint32_t espera;
  };
  const Caso casos[] = {
      {"Nadie1234", "clave1234", "Nombre de usuario incorrecto",
       "El nombre  de  usuario  que ha  indicado no existe en la lista de usuarios registrados.", 0},
      {"Ana123456", "Clave1234", "Palabra de paso incorrecta",
       "La palabra de paso que ha indicado no es la que le corresponde a ese usuario.", 2},
      {"Malo12345", "secreto12", "Usuario suspendido", "Este usuario tiene suspendido su acceso a la Sala de mesas.",
       4},
  };
  auto* reloj = static_cast<RelojFalso*>(k.Reloj.get());
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.usuario);
    Conectar& w = Abierta();  // a new window every time: the wait goes on growing
    Escribe(w, caso.usuario, caso.palabra);
    if (caso.espera == 2) {
      // The password typed again during the wait, into its box clicked first
      // (the keyboard was in the name's box): there once the wait is over.
      w.Txt_Usuario->setFocus();
      QTimer::singleShot(0, &w, [&w] {
        QWindow* ventana = w.windowHandle();
        QTest::mouseClick(ventana, Qt::LeftButton, {}, w.Txt_Palabra->mapTo(&w, QPoint(5, 5)));
        QTest::keyClick(ventana, Qt::Key_A, Qt::ControlModifier);
        for (const char letra : std::string("clave1234")) QTest::keyClick(ventana, letra);
      });
    }
    const std::uint32_t antes = reloj->ahora;
    w.PulsaPulsador(83);
    QCoreApplication::processEvents();
    const std::uint32_t transcurrido = reloj->ahora - antes;
    EXPECT_GE(transcurrido, caso.espera * 1000);
    EXPECT_LT(transcurrido, caso.espera * 1000 + 1000);
    ASSERT_EQ(Cajas(c).size(), 1u);
    EXPECT_EQ(Cajas(c)[0].argumentos, (std::vector<std::string>{caso.titulo, caso.texto, "2", "1", "2191"}));
    EXPECT_EQ(s.ModoAcceso, 0);
    EXPECT_EQ(s.TabCnt.size(), 1u);
    EXPECT_EQ(Pedidos(), (std::vector<std::string>{"ERCnt"}));
    if (caso.espera == 2) {
      EXPECT_EQ(w.Txt_Palabra->text(), QStringLiteral("clave1234"));
      EXPECT_EQ(w.Txt_Usuario->text(), QString::fromUtf8(caso.usuario));
    }
  }
  EXPECT_EQ(s.EsperaTrasFallo, 6);
}

TEST_F(Acceso, AFailedAccountsReadOrABadFormRefusesWithoutTheWait) {
  s.EsperaTrasFallo = 4;
  Conectar& w = Abierta();
  // Accounts read before, then unreadable: never checked against the old ones.
  s.TabCnt.resize(3);
  s.TabCnt[1] = {CodificaTexto("Ana123456", 1), CodificaTexto("clave1234", 1), 0};
  servidores->Interruptor("web_ERCnt", "404");
  Escribe(w, "Ana123456", "clave1234");
  w.PulsaPulsador(83);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Error de datos FLF4"}));
  EXPECT_EQ(s.ModoAcceso, 0);
  EXPECT_EQ(s.TabCnt.size(), 1u);
  EXPECT_EQ(s.EsperaTrasFallo, 4);

  const std::pair<const char*, const char*> formularios[] = {
      {"Ana12", "clave1234"}, {"Ana 12345", "clave1234"}, {"Ana123456", "clave"}, {"Ana123456", "clave 123"}};
  const char* titulos[] = {"Nombre de usuario incompleto", "Nombre de usuario incorrecto", "Palabra de paso incompleta",
                           "Palabra de paso incorrecta"};
  for (int i = 0; i < 4; ++i) {
    c.headless->OlvidaLlamadas();
    servidores->Olvida();
    Escribe(w, formularios[i].first, formularios[i].second);
    w.PulsaPulsador(83);
    EXPECT_EQ(Titulos(), (std::vector<std::string>{titulos[i]}));
    EXPECT_EQ(Cajas(c)[0].argumentos[4], "2191");
    EXPECT_TRUE(servidores->Peticiones().empty());
  }
  EXPECT_EQ(s.EsperaTrasFallo, 4);
}

TEST_F(Acceso, AFirstUserTypesHisNameAndPasswordAndLogsIn) {
  // The switch on and nothing remembered but the nine blanks of the settings.
  ASSERT_TRUE(c.ajustes.RecordarDatosAcceso);
  ASSERT_EQ(c.ajustes.UsuarioSala, std::string(9, ' '));
  ASSERT_EQ(c.ajustes.ClaveSala, std::string(9, ' '));
  Conectar& w = Abierta();
  QTest::keyClicks(w.Txt_Usuario, QStringLiteral("Ana123456"));
  QTest::keyClicks(w.Txt_Palabra, QStringLiteral("clave1234"));
  w.PulsaPulsador(83);
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_EQ(s.ModoAcceso, 1);
  EXPECT_EQ(c.ajustes.UsuarioSala, "Ana123456");
  EXPECT_EQ(c.ajustes.ClaveSala, "clave1234");

  // Remembered values come back into the boxes without their padding.
  c.ajustes.UsuarioSala = "Ana123456";
  c.ajustes.ClaveSala = "clave1234";
  Conectar& otra = Abierta();
  EXPECT_EQ(otra.Txt_Usuario->text(), QStringLiteral("Ana123456"));
  EXPECT_EQ(otra.Txt_Palabra->text(), QStringLiteral("clave1234"));
}

TEST_F(Acceso, ALogInEntersTheRoomAndKeepsThePasswordOutOfTheSettingsFile) {
  c.ajustes.RecordarDatosAcceso = false;
  Conectar& w = Dentro();
  EXPECT_EQ(c.ajustes.UsuarioSala, "Ana123456");
  EXPECT_EQ(c.ajustes.ClaveSala, "clave1234");
  EXPECT_EQ(s.TabCnt.size(), 1u);
  EXPECT_EQ(w.size(), QSize(798, 598));
  EXPECT_EQ(s.NivelUsuarioSala, 2);
  EXPECT_FALSE(std::filesystem::exists(servidores->Datos() / "Tarv36.ini"));
}

TEST_F(Acceso, AGuestReadsNoMarksAndEveryPushButtonTurnsHimAway) {
  c.ajustes.UsuarioSala = "Ana123456";  // remembered, but not his
  Conectar& w = Abierta();
  Pulsa(w.Pic_Pulsador[84]);
  EXPECT_EQ(s.ModoAcceso, 2);
  EXPECT_EQ(s.NivelUsuarioSala, 3);
  // The address, then the first tick: the users file only through it.
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"CualIP.php", "ERLog", "ERMss", "ERUsr", "ERCha"}));
  EXPECT_TRUE(Cajas(c).empty());

  for (int n : {76, 85}) {
    SCOPED_TRACE(n);
    registro.clear();
    servidores->Olvida();
    c.headless->OlvidaLlamadas();
    Pulsa(w.Pic_Pulsador[n]);
    ASSERT_EQ(Cajas(c).size(), 1u);
    EXPECT_EQ(Cajas(c)[0].argumentos,
              (std::vector<std::string>{
                  "Usuario no identificado",
                  "Ha entrado en la Sala de mesas como invitado, por tanto, puede consultar los datos pero no puede "
                  "realizar ninguna acción o modificación dentro de ella. Tiene que salir de la sala y volver a entrar "
                  "identificándose como usuario registrado  para  poder actualizar cualquier parámetro.",
                  "7", "1", "2191"}));
    // Drawn pressed and released, with both clicks.
    Registro sonidos;
    for (const auto& e : registro)
      if (e.rfind("toca", 0) == 0) sonidos.push_back(e);
    EXPECT_EQ(sonidos, (Registro{"toca 6", "toca 7"}));
    EXPECT_TRUE(servidores->Peticiones().empty());
  }
}

}  // namespace
}  // namespace tarvelo::prueba
