// The status panel (where I stand, my level published when its selector loses
// the focus, a guest turned away), the chat box, the sending of a chat line
// against the test servers, Enter in the chat box, and the help picture.
#include "conectar_apoyo.h"

#include "window_kit/selector.h"
#include "window_kit/superficie.h"
#include "window_kit/traga_entrada.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>

namespace tarvelo::prueba {
namespace {

using Estado = SalaVentana;

// Whether the users file on the server holds this record (name, level, connected).
bool Guardado(const ServidoresSala& sv, const std::string& registro) {
  return sv.Toma("ERUsr")->find(registro) != std::string::npos;
}

TEST_F(Estado, TheSituationSaysWhereIStand) {
  Conectar& w = Dentro();
  RegMesa mia = Mesa("Ana123456");
  RegMesa rosa = Mesa("Rosa     ");
  rosa.UsuarioPuesto[2] = "Ana123456";
  RegMesa juan = Mesa("Juan12345");
  juan.ClasePuesto[1] = 2;
  juan.ReservadoPuesto[1] = "Ana123456";
  RegMesa pepe = juan;
  pepe.UsuarioPuesto[4] = "Pepe12345";
  RegMesa aplazada = pepe;
  aplazada.Reanudar = 1;
  RegMesa miaAplazada = mia;
  miaAplazada.Reanudar = 1;
  const std::pair<std::vector<RegMesa>, std::string> casos[] = {
      {{mia}, "Administrador de una mesa"},
      {{miaAplazada}, "Administrador de una mesa para reanudar partida"},
      {{juan, rosa}, "Sentado en silla Norte de la mesa de Rosa     "},
      {{juan}, "Le esperan como Amigo en la mesa de Juan12345"},
      {{juan, pepe}, "Le esperan como Amigo en varias mesas"},
      {{juan, aplazada}, "Puede reanudar partida en la mesa de Pepe12345"},
      {{}, "A la espera de sentarse o abrir una nueva mesa"},
  };
  for (const auto& [mesas, texto] : casos) {
    s.TabMss.assign(1, {});
    for (const RegMesa& m : mesas) s.TabMss.push_back(m);
    s.NumMesas = std::int16_t(mesas.size());
    EXPECT_EQ(w.SituacionActual(), texto);
  }
  w.ListaEstado();
  Guarda(*w.Pic_Estado, QStringLiteral("sala_estado.png"));

  // A guest's remembered name is not his: he stands nowhere.
  s.TabMss.assign(1, {});
  s.TabMss.push_back(mia);
  s.NumMesas = 1;
  s.ModoAcceso = 2;
  EXPECT_EQ(w.SituacionActual(), "A la espera de sentarse o abrir una nueva mesa");
}

TEST_F(Estado, TheLevelIsWrittenWhenItsSelectorLosesTheFocus) {
  Conectar& w = Dentro();
  Selector& nivel = *w.Pic_Selector[46];
  ASSERT_EQ(s.NivelUsuarioSala, 2);
  // Any click on the selector steps it, not only one on its key.
  Envia(nivel, QEvent::MouseButtonPress, 80, 5);
  EXPECT_EQ(s.NivelUsuarioSala, 3);
  EXPECT_EQ(nivel.Opcion(), 3);
  EXPECT_TRUE(Guardado(*servidores, "Ana12345621"));
  // Another window coming up is no loss of focus.
  QFocusEvent ventana(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(&nivel, &ventana);
  EXPECT_TRUE(Guardado(*servidores, "Ana12345621"));
  QFocusEvent sale(QEvent::FocusOut, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(&nivel, &sale);
  EXPECT_TRUE(Guardado(*servidores, "Ana12345631"));
  EXPECT_EQ(s.TabUsr[std::size_t(s.BuscaUsuEnUsr("Ana123456"))].NivelUsuario, 3);
  EXPECT_TRUE(Cajas(c).empty());

  // A write that fails leaves the stored level on the selector.
  Envia(nivel, QEvent::MouseButtonPress, 80, 5);
  ASSERT_EQ(s.NivelUsuarioSala, 1);
  servidores->Interruptor("ftp_STOR", "rechaza");
  QCoreApplication::sendEvent(&nivel, &sale);
  servidores->QuitaInterruptores();
  EXPECT_FALSE(Cajas(c).empty());
  EXPECT_TRUE(Guardado(*servidores, "Ana12345631"));
  EXPECT_EQ(s.NivelUsuarioSala, 3);
  EXPECT_EQ(nivel.Opcion(), 3);
}

// A click on another control of the room made during a wait takes the focus
// from the level selector once the wait is over, as a click then would: the
// level chosen is written.
TEST_F(Estado, AClickHeldDuringAWaitTakesTheFocusFromTheLevelAndWritesIt) {
  Conectar& w = Dentro();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  Selector& nivel = *w.Pic_Selector[46];
  Envia(nivel, QEvent::MouseButtonPress, 80, 5);
  nivel.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(nivel.hasFocus());
  {
    TragaEntrada traga(s.TeclasRetenidas());
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.Pic_BuscarU->mapTo(&w, QPoint(5, 5)));
  }
  EXPECT_TRUE(Guardado(*servidores, "Ana12345621"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.Pic_BuscarU->hasFocus());
  EXPECT_TRUE(Guardado(*servidores, "Ana12345631"));
}

TEST_F(Estado, AGuestKeepsHisLevel) {
  Conectar& w = Abierta();
  w.PulsaPulsador(84);
  c.headless->OlvidaLlamadas();
  Envia(*w.Pic_Selector[46], QEvent::MouseButtonPress, 10, 20);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Usuario no identificado"}));
  EXPECT_EQ(s.NivelUsuarioSala, 3);
  EXPECT_EQ(w.Pic_Selector[46]->Opcion(), 3);
}

TEST_F(Estado, TheChatBoxShowsEveryLineAsPlainText) {
  Conectar& w = Dentro();
  s.TabCha.assign(1, {});
  s.TabCha.push_back({"0503261704", "Ana      ", "Hola" + std::string(86, ' ')});
  s.TabCha.push_back({"0603260900", "Juan12345", "  <b>Buenos</b> días  "});
  w.ActualizaChat();
  EXPECT_EQ(w.Txt_ChatRec->toPlainText(),
            QStringLiteral("Ana       - 05/03/26 17:04\nHola\n\nJuan12345 - 06/03/26 09:00\n<b>Buenos</b> días"));
  EXPECT_EQ(w.Txt_ChatRec->textCursor().position(), w.Txt_ChatRec->toPlainText().size() - 1);

  // Line breaks inside a line's text take fewer places in the box than in the
  // text: the caret still goes to the last line.
  std::string roto;
  for (int i = 0; i < 40; ++i) roto += "x\r\n";
  s.TabCha.push_back({"0603260901", "Pepe12345", roto + "fin"});
  w.ActualizaChat();
  const QTextDocument& documento = *w.Txt_ChatRec->document();
  EXPECT_EQ(w.Txt_ChatRec->textCursor().position(), documento.characterCount() - 2);
  EXPECT_EQ(w.Txt_ChatRec->textCursor().block(), documento.lastBlock());

  // Each control byte of a line, in its author too, shows as one blank: the
  // line stays one line.
  std::string blancos;
  for (int i = 0; i < 40; ++i) blancos += "x  ";
  s.TabCha.back() = {"0603260901", "Pe\npe1234", "\t" + roto + "\x7F" + Cp1252AUtf8("\x81") + "fin"};
  w.ActualizaChat();
  EXPECT_EQ(documento.blockCount(), 8);
  EXPECT_EQ(documento.findBlockByNumber(6).text(), QStringLiteral("Pe pe1234 - 06/03/26 09:01"));
  EXPECT_EQ(documento.lastBlock().text(), QString::fromStdString(" " + blancos + "  fin").trimmed());
  EXPECT_EQ(w.Txt_ChatRec->textCursor().block(), documento.lastBlock());
}

TEST_F(Estado, ALineIsSentOnTopOfTheOthersOrNotAtAll) {
  servidores->Interruptor("fh", "311226120000");
  servidores->Pon("ERCha", "0101261000Juan12345Hola a todos" + std::string(78, ' ') + " \r\n");
  Dentro();
  // Another user's line arrives after my last read.
  servidores->Pon("ERCha", "0101261000Juan12345Hola a todos" + std::string(78, ' ') + " " + "0101261001Pepe12345Hola" +
                               std::string(86, ' ') + " \r\n");
  const std::string largo(95, 'x');
  EXPECT_TRUE(s.EnviarMensajeChat("Ana123456789", {largo}));
  const std::string chat = *servidores->Toma("ERCha");
  EXPECT_EQ(chat.substr(0, 220), "0101261000Juan12345Hola a todos" + std::string(78, ' ') + " " +
                                     "0101261001Pepe12345Hola" + std::string(86, ' ') + " ");
  EXPECT_EQ(chat.substr(220), "3112261200Ana123456" + std::string(90, 'x') + " \r\n");

  // The chat file cannot be read: nothing is written over it.
  servidores->Interruptor("web_ERCha", "500");
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  EXPECT_FALSE(s.EnviarMensajeChat("Ana123456", {"Otra"}));
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(*servidores->Toma("ERCha"), chat);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Error de datos FLF3"}));
}

TEST_F(Estado, EnterInTheChatBoxPressesButtonEightyFiveAndTheHelpPictureOpensItsTopic) {
  Conectar& w = Abierta();
  w.PulsaPulsador(84);  // a guest: button 85 turns him away
  c.headless->OlvidaLlamadas();
  QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(w.Txt_ChatEnv, &intro);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Usuario no identificado"}));
  registro.clear();
  Envia(*w.Pic_BotAyuda, QEvent::MouseButtonPress, 5, 5);
  const auto sonido = std::find(registro.begin(), registro.end(), "toca 9");
  EXPECT_NE(sonido, registro.end());
  EXPECT_NE(std::find(sonido, registro.end(), "ayuda 2193"), registro.end());
}

}  // namespace
}  // namespace tarvelo::prueba
