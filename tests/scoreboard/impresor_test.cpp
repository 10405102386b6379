// The printing window: its switches and their refusals, the width field within its
// limits, the print button by click and by Enter, the faults reported with the window
// left open, and the keys that do not close it.
#include "scoreboard/impresor.h"

#include "window_kit/controles.h"
#include "window_kit/mensajes.h"
#include "window_kit/spin.h"
#include "window_kit/superficie.h"
#include "ventanas_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace tarvelo::prueba {
namespace {

// The fixture builds real printing windows over the test's own c and k and swaps the surroundings
// for countable ones: a width goes through AsignaValorSpin into c, and each printer asked for is a
// PDF file in a temporary directory, so nothing reaches paper. A test sets c and entorno first,
// then calls Ventana(), then sends events and checks both the settings in c and what the window
// shows. The counters and hayImpresora are shared with the hooks through this, so they can be read
// or changed between events.
class ImpresorTest : public VentanasTest {
 protected:
  ImpresorTest() {
    entorno.AsignaValorSpin = [this](int n, double v) { AsignaValorSpin(c, n, v); };
    // hayImpresora is read at each request, not when the hook is set. A null printer stands for
    // none being available. The count goes up before that check, so refused requests count too,
    // and it numbers the files (pagina_1.pdf, pagina_2.pdf) so that a later print does not
    // overwrite an earlier one.
    entorno.Fabrica = [this]() -> std::unique_ptr<QPrinter> {
      ++impresoras;
      if (!hayImpresora) return nullptr;
      auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
      p->setOutputFormat(QPrinter::PdfFormat);
      p->setOutputFileName(dir.filePath(QStringLiteral("pagina_%1.pdf").arg(impresoras)));
      return p;
    };
  }
  // Each call makes a separate window over the same c, so a test can hold two at once and see what
  // opening the second does to the settings.
  std::unique_ptr<Impresor> Ventana() {
    auto v = std::make_unique<Impresor>(c, k, entorno);
    v->AlSacarPagina = [this](const PaginaImpresion&) { ++paginas; };
    return v;
  }
  static void Clic(QWidget& w) {
    Envia(w, QEvent::MouseButtonPress, 10, 10);
    Envia(w, QEvent::MouseButtonRelease, 10, 10);
  }

  QTemporaryDir dir;
  EntornoImpresor entorno;
  bool hayImpresora = true;
  int impresoras = 0;
  // Pages put out, not printers requested: a print that fails before its first page leaves it
  // unchanged.
  int paginas = 0;
};

TEST_F(ImpresorTest, LaidOutAsDesignedOverTheTable) {
  entorno.TamanoMesa = QSize(1024, 768);
  c.ajustes.ImprimirDesarrollo = true;
  c.ajustes.AnchoImpresion = 150;
  auto v = Ventana();
  EXPECT_EQ(v->size(), QSize(298, 363));
  // Integer halves: (1024 - 298) / 2 = 363 and (768 - 363) / 2 = 202, the odd pixel being dropped.
  EXPECT_EQ(v->pos(), QPoint((1024 - 298) / 2, (768 - 363) / 2));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(v->Pic_Buleano[std::size_t(i)]->geometry(), QRect(60, 50 + 50 * i, 184, 23));
    // The first two are on, the table's by default and the second by the setting above; the
    // analysis stays off.
    EXPECT_EQ(v->Pic_Buleano[std::size_t(i)]->Valor(), i != 2);
  }
  EXPECT_EQ(v->Pic_Spin->geometry(), QRect(60, 220, 184, 29));
  EXPECT_EQ(v->Pic_Spin->Tex_Spin()->text(), QStringLiteral("150"));
  EXPECT_EQ(v->Pic_Spin->Tex_Spin()->maxLength(), 3);
  EXPECT_EQ(v->Pic_BotImprimir->pos(), QPoint((298 - 48) / 2, 363 - 60));
  EXPECT_EQ(v->Pic_BotImprimir->toolTip(), QStringLiteral(" Imprimir los datos"));
  EXPECT_EQ(v->Pic_BotAyuda->pos(), QPoint(14, 303));
  EXPECT_EQ(v->Pic_BotSalir->pos(), QPoint(298 - 62, 303));
  EXPECT_EQ(v->Pic_BotImprimir->Imagen(), k.BmpBoton.copy(98, 49, 48, 48));
  Guarda(*v, QStringLiteral("impresor.png"));
}

TEST_F(ImpresorTest, TheSwitchesStoreTheirSettingsAndTheAnalysisOneRefusesWhereItCannotApply) {
  auto v = Ventana();
  Clic(*v->Pic_Buleano[0]);
  EXPECT_FALSE(c.ajustes.ImprimirMesa);
  // Were both presses taken, the setting would go on and off again and end false.
  DobleClic(*v->Pic_Buleano[1], 10, 10);
  EXPECT_TRUE(c.ajustes.ImprimirDesarrollo) << "a double click is one press";
  Clic(*v->Pic_Buleano[2]);
  EXPECT_TRUE(c.ajustes.ImprimirAnalisis);
  Clic(*v->Pic_Buleano[2]);
  EXPECT_FALSE(c.ajustes.ImprimirAnalisis);
  EXPECT_TRUE(Mensajes().empty());

  const std::string individual =
      "La opción elegida en este selector no afecta al proceso de impresión. Sólo puede imprimir el Análisis de "
      "jugadas  en las  partidas que se juegan a parejas.";
  const std::string red =
      "La opción elegida en este selector no afecta al proceso de impresión.Los jugadores de una partida en red  no  "
      "pueden conocer los datos del Análisis de jugadas.";
  // From here the game is individual, and it stays so when the network flag is set below. The
  // second click therefore meets both reasons for refusal, and the network text must win.
  c.partida.ModoJuego = 2;
  Clic(*v->Pic_Buleano[2]);
  c.flujo.JuegoEnRed = true;
  Clic(*v->Pic_Buleano[2]);
  EXPECT_EQ(Mensajes(), (std::vector<std::pair<std::string, std::string>>{{"Selección intrascendente", individual},
                                                                          {"Selección intrascendente", red}}));
  EXPECT_EQ(c.headless->De("MuestraMensaje").back().argumentos[4], "2620");
  EXPECT_FALSE(c.ajustes.ImprimirAnalisis);
  // The switch is checked as well as the setting: a refused click must not leave it drawn as on.
  EXPECT_FALSE(v->Pic_Buleano[2]->Valor());
}

TEST_F(ImpresorTest, OpeningDuringANetworkGameTurnsTheAnalysisOffButAnIndividualGameDoesNot) {
  c.ajustes.ImprimirAnalisis = true;
  c.partida.ModoJuego = 2;
  auto v = Ventana();
  EXPECT_TRUE(c.ajustes.ImprimirAnalisis);
  // The first window is still open; it is the building of the second that clears the setting in c.
  c.flujo.JuegoEnRed = true;
  auto w = Ventana();
  EXPECT_FALSE(c.ajustes.ImprimirAnalisis);
  EXPECT_FALSE(w->Pic_Buleano[2]->Valor());
}

TEST_F(ImpresorTest, TheWidthStaysWithinOneHundredAndOneHundredNinety) {
  c.ajustes.AnchoImpresion = 185;
  auto v = Ventana();
  Spin& s = *v->Pic_Spin;
  // 14 px in from the right edge and in the upper part of the 29 px height: the arrow that raises
  // the value.
  const int x = s.width() - 14;
  Envia(s, QEvent::MouseMove, x, 8);
  Envia(s, QEvent::MouseButtonPress, x, 8);  // held: up to the limit
  EXPECT_EQ(c.ajustes.AnchoImpresion, 190);
  Envia(s, QEvent::MouseButtonPress, x, 8);
  EXPECT_EQ(c.ajustes.AnchoImpresion, 190);
  EXPECT_EQ(s.Tex_Spin()->text(), QStringLiteral("190"));
  QLineEdit& texto = *s.Tex_Spin();
  // 250 comes down to 190, 50 goes up to 100 and 135 is kept. In the first case 190 is already
  // stored, so only the text shows that the box was corrected.
  for (auto [tecleado, guardado] : {std::pair{"250", 190}, std::pair{"50", 100}, std::pair{"135", 135}}) {
    texto.setText(QString::fromLatin1(tecleado));
    // setText does not emit editingFinished, so the check has to be set off by hand.
    emit texto.editingFinished();  // the box loses the focus
    EXPECT_EQ(c.ajustes.AnchoImpresion, guardado) << tecleado;
    EXPECT_EQ(texto.text(), QString::number(guardado));
  }
}

TEST_F(ImpresorTest, ClickAndEnterPrintAndTheWindowStaysOpen) {
  c.ajustes.ImprimirMesa = false;
  auto v = Ventana();
  Clic(*v->Pic_BotImprimir);
  // Each print in this test puts out one page, so paginas counts the prints.
  EXPECT_EQ(paginas, 1);
  DobleClic(*v->Pic_BotImprimir, 10, 10);
  EXPECT_EQ(paginas, 2) << "a double click prints once";
  Tecla(*v->Pic_BotImprimir, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(paginas, 3);
  // A press that leaves the button before its release is no click.
  Envia(*v->Pic_BotImprimir, QEvent::MouseButtonPress, 10, 10);
  Envia(*v->Pic_BotImprimir, QEvent::MouseButtonRelease, 80, 10);
  EXPECT_EQ(paginas, 3);
  EXPECT_EQ(c.headless->Cuenta("TocaSonido"), 3);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(ImpresorTest, EnterInTheWidthBoxGoesOnToThePrintButtonAndTheExitButtonHasTheFocusFirst) {
  auto v = Ventana();
  v->show();
  v->activateWindow();
  // Without an active window focusWidget() is null and the focus checks below would mean nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
  EXPECT_EQ(QApplication::focusWidget(), v->Pic_BotSalir);
  QTest::keyClick(v->Pic_BotSalir, Qt::Key_Return);
  EXPECT_EQ(paginas, 0) << "the exit button takes no keys";
  QLineEdit* texto = v->Pic_Spin->Tex_Spin();
  texto->setFocus();
  // The box holds three characters at most: unless the old width is selected, the typed digits
  // would find no room.
  texto->selectAll();
  QTest::keyClicks(texto, QStringLiteral("120"));
  QTest::keyClick(texto, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), v->Pic_BotImprimir);
  EXPECT_EQ(c.ajustes.AnchoImpresion, 120);
  // The same Enter that stores the width and moves the focus must not also print; that takes a
  // second one.
  EXPECT_EQ(paginas, 0);
  QTest::keyClick(v->Pic_BotImprimir, Qt::Key_Return);
  EXPECT_EQ(paginas, 1);
}

// Closed with a width typed and not yet left: the box's check stores it as the window
// goes, while the window is still whole (not from ~QWidget, through its destroyed link).
TEST_F(ImpresorTest, ClosedWhileAWidthIsBeingTypedTheWidthIsStoredWhileTheWindowIsWhole) {
  c.ajustes.AnchoImpresion = 150;
  QObject* ventana = nullptr;
  bool entera = false;
  entorno.AsignaValorSpin = [&](int n, double valor) {
    // Once destruction has reached the base classes, metaObject() is no longer Impresor's and the
    // cast gives null. The last store decides the flag.
    entera = qobject_cast<Impresor*>(ventana) != nullptr;
    AsignaValorSpin(c, n, valor);
  };
  auto v = Ventana();
  ventana = v.get();
  v->show();
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
  QLineEdit* texto = v->Pic_Spin->Tex_Spin();
  texto->setFocus();
  // The case depends on the box having the focus when the window is destroyed.
  ASSERT_TRUE(texto->hasFocus());
  texto->selectAll();
  QTest::keyClicks(texto, QStringLiteral("120"));
  EXPECT_EQ(c.ajustes.AnchoImpresion, 150);
  v.reset();
  EXPECT_EQ(c.ajustes.AnchoImpresion, 120);
  EXPECT_TRUE(entera) << "stored from a half-destroyed window";
}

TEST_F(ImpresorTest, AFaultIsReportedAndTheWindowAndTheSettingsStay) {
  hayImpresora = false;
  c.ajustes.ImprimirDesarrollo = true;
  c.ajustes.AnchoImpresion = 145;
  auto v = Ventana();
  bool abierta = false;
  // These steps run while exec() below holds the window open. Esc and close() must both leave it
  // visible; the press on the exit button then ends exec() with Accepted.
  Luego([&] {
    Clic(*v->Pic_BotImprimir);
    abierta = v->isVisible();
    Tecla(*v, Qt::Key_Escape);
    v->close();
    abierta = abierta && v->isVisible();
    Envia(*v->Pic_BotSalir, QEvent::MouseButtonPress, 10, 10);
  });
  // If the exit button failed, this would end exec() with Rejected after three seconds, so the
  // test fails instead of hanging. With the window as context, the timer dies with it.
  QTimer::singleShot(3000, v.get(), [&] { v->done(QDialog::Rejected); });
  EXPECT_EQ(v->exec(), QDialog::Accepted);
  EXPECT_TRUE(abierta);
  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_EQ(Mensajes()[0].first, "Imprimir");
  EXPECT_NE(Mensajes()[0].second.find("no hay ninguna impresora"), std::string::npos);
  EXPECT_TRUE(c.ajustes.ImprimirDesarrollo);
  EXPECT_EQ(c.ajustes.AnchoImpresion, 145);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
  // The box as the person sees it: the whole text within its lines.
  const LlamadaServicio llamada = c.headless->De("MuestraMensaje").at(0);
  // Rebuilt from the arguments recorded for the message, so the text measured is the one the
  // window sent.
  VentanaMensaje caja(k, QString::fromStdString(llamada.argumentos[0]), QString::fromStdString(llamada.argumentos[1]),
                      std::stoi(llamada.argumentos[2]), 1, std::stoi(llamada.argumentos[4]));
  EXPECT_LE(caja.Tex_Mensaje->heightForWidth(caja.Tex_Mensaje->width()), caja.Tex_Mensaje->height());
  Guarda(caja, QStringLiteral("impresor_sin_impresora.png"));
}

TEST_F(ImpresorTest, WithoutADefaultPrinterTheProgramsPrinterGivesTheFaultMessage) {
  // The program's own printer is used here, so on a machine with a default one the click would
  // print a real page.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer: nothing is printed";
  entorno.Fabrica = ImpresoraPredeterminada;
  auto v = Ventana();
  Clic(*v->Pic_BotImprimir);
  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_NE(Mensajes()[0].second.find("no hay ninguna impresora predeterminada"), std::string::npos);
}

}  // namespace
}  // namespace tarvelo::prueba
