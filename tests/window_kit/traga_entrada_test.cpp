// The wait that holds the person's input: nothing he types or clicks reaches a
// window while it lives; once no wait is open and the program is back in its
// event loop, each key goes to the focus its window has then and each press,
// with its release, where the window system sends it (the control under it, or
// the one a button still down holds), taking the focus as a click does. A press
// made before the wait ends with its release at once.
#include "kit_fixture.h"

#include "window_kit/mensajes.h"
#include "window_kit/traga_entrada.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QShortcut>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace tarvelo::prueba {
namespace {

// A plain control that notes what reaches it; a press may run an action.
struct Anota : QWidget {
  std::vector<QEvent::Type> vistos;
  QString teclas;
  std::function<void()> alPulsar;
  // Shared by the controls of a window: the order of presses and releases.
  std::vector<std::pair<const QWidget*, QEvent::Type>>* orden = nullptr;
  explicit Anota(QWidget* padre) : QWidget(padre) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
  }
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        if (orden) orden->emplace_back(this, e->type());
        [[fallthrough]];
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: vistos.push_back(e->type()); break;
      case QEvent::KeyPress:
        vistos.push_back(e->type());
        teclas += static_cast<QKeyEvent*>(e)->text();
        break;
      default: break;
    }
    return QWidget::event(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (alPulsar) alPulsar();
    QWidget::mousePressEvent(e);
  }
  int Cuenta(QEvent::Type t) const { return int(std::count(vistos.begin(), vistos.end(), t)); }
};

// Two controls side by side; the pointer's and the keyboard's events go
// through the window, as the windowing system's do, so that the press's grab
// holds and the keys go to the focus as they do there.
template <typename Control = Anota>
struct Ventana {
  QWidget marco;
  Control a{&marco}, b{&marco};
  QWindow* w = nullptr;
  Ventana() {
    marco.resize(200, 100);
    a.setGeometry(0, 0, 100, 100);
    b.setGeometry(100, 0, 100, 100);
    marco.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&marco));
    w = marco.windowHandle();
  }
};

const QPoint EnA(50, 50), EnB(150, 50);

void Teclea(QWindow* w, const char* texto) {
  for (const char* p = texto; *p; ++p) {
    if (*p == '\n')
      QTest::keyClick(w, Qt::Key_Return);
    else
      QTest::keyClick(w, *p);
  }
}

// An action of the control's that waits, as a press on a room button does.
void AccionQueEspera(EntradaRetenida& r, const std::function<void()>& durante) {
  r.EmpiezaAccion();
  {
    TragaEntrada traga(r);
    durante();
  }
  r.AcabaAccion();
}

TEST_F(KitTest, APressBeforeTheWaitReleasedDuringItLeavesThePointerFree) {
  Ventana<> v;
  EntradaRetenida retenida;
  // The press that starts an operation; its release comes while the operation waits.
  QTest::mousePress(v.w, Qt::LeftButton, {}, EnA);
  {
    TragaEntrada traga(retenida);
    QTest::mouseRelease(v.w, Qt::LeftButton, {}, EnA);
    QTest::mouseMove(v.w, QPoint(140, 50));
  }
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonRelease), 1);
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseMove), 0) << "a move got through the wait";

  // Over: the next moves go to the control under the pointer, not to the one
  // that took the press.
  const int antes = v.a.Cuenta(QEvent::MouseMove);
  QTest::mouseMove(v.w, EnB);
  QTest::mouseMove(v.w, QPoint(160, 50));
  EXPECT_GE(v.b.Cuenta(QEvent::MouseMove), 1);
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseMove), antes);
  QTest::mouseClick(v.w, Qt::LeftButton, {}, QPoint(160, 50));
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonPress), 1);
}

TEST_F(KitTest, AClickIntoABoxDuringTheWaitTakesTheFocusAndTheKeysTypedAfterIt) {
  Ventana<QLineEdit> v;
  EntradaRetenida retenida;
  v.a.setFocus();
  QString durante;
  {
    TragaEntrada traga(retenida);
    Teclea(v.w, "ab");
    QTest::mouseClick(v.w, Qt::LeftButton, {}, EnB);
    Teclea(v.w, "xy");
    durante = v.a.text() + QLatin1Char('|') + v.b.text();
  }
  EXPECT_EQ(durante, QStringLiteral("|"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.b.text() == QStringLiteral("xy"); }, 5000)) << v.b.text().toStdString();
  EXPECT_EQ(v.a.text(), QStringLiteral("ab"));
  EXPECT_TRUE(v.b.hasFocus());
  // Over: keys go straight to the focus again.
  Teclea(v.w, "z");
  EXPECT_EQ(v.b.text(), QStringLiteral("xyz"));
}

// A click held while another button is still down on A goes where the window system
// sends it, to A, which holds the pointer's grab: the focus stays on A and the keys
// typed after the click go there, not to the control under the pointer.
TEST_F(KitTest, AClickHeldWhileAButtonIsDownGoesWithItsGrabAndLeavesTheFocus) {
  Ventana<> v;
  EntradaRetenida retenida;
  v.a.setFocus();
  QTest::mousePress(v.w, Qt::LeftButton, {}, EnA);
  {
    TragaEntrada traga(retenida);
    QTest::mouseClick(v.w, Qt::RightButton, {}, EnB);
    Teclea(v.w, "xy");
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.a.teclas.size() + v.b.teclas.size() == 2; }, 5000));
  EXPECT_EQ(v.a.teclas, QStringLiteral("xy"));
  EXPECT_TRUE(v.a.hasFocus());
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonPress), 2);
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonPress), 0);
  QTest::mouseRelease(v.w, Qt::LeftButton, {}, EnA);
}

TEST_F(KitTest, APressHandedOverBeforeItsReleaseGetsTheReleaseWhenItComes) {
  Ventana<> v;
  EntradaRetenida retenida;
  {
    TragaEntrada traga(retenida);
    QTest::mousePress(v.w, Qt::LeftButton, {}, EnB);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonPress), 1);
  // The button let go after the hand-over: the release follows its press,
  // and what comes next is not held behind it.
  QTest::mouseRelease(v.w, Qt::LeftButton, {}, EnB);
  QCoreApplication::processEvents();
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonRelease), 1);
  QTest::mouseClick(v.w, Qt::LeftButton, {}, EnA);
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonPress), 1);
}

TEST_F(KitTest, ClicksHeldOnTwoControlsAreHandedOverInTheOrderMade) {
  Ventana<> v;
  EntradaRetenida retenida;
  std::vector<std::pair<const QWidget*, QEvent::Type>> orden;
  v.a.orden = v.b.orden = &orden;
  {
    TragaEntrada traga(retenida);
    QTest::mouseClick(v.w, Qt::LeftButton, {}, EnB);
    // Still held down as the wait ends.
    QTest::mousePress(v.w, Qt::LeftButton, {}, EnA);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return orden.size() >= 3; }, 5000));
  QTest::mouseRelease(v.w, Qt::LeftButton, {}, EnA);
  QCoreApplication::processEvents();
  const std::vector<std::pair<const QWidget*, QEvent::Type>> esperado = {
      {&v.b, QEvent::MouseButtonPress},
      {&v.b, QEvent::MouseButtonRelease},
      {&v.a, QEvent::MouseButtonPress},
      {&v.a, QEvent::MouseButtonRelease}};
  EXPECT_EQ(orden, esperado);
}

TEST_F(KitTest, KeysGoToTheFocusTheirWindowHasAtTheHandOverInOrder) {
  // Two waits of one action, the focus moved by the action between and after
  // them, as a send gives it back to the chat box.
  Ventana<QLineEdit> v;
  EntradaRetenida retenida;
  v.b.setFocus();
  QString durante;
  {
    TragaEntrada traga(retenida);
    Teclea(v.w, "ab");
  }
  v.a.setFocus();
  {
    TragaEntrada traga(retenida);
    Teclea(v.w, "c");
  }
  durante = v.a.text() + QLatin1Char('|') + v.b.text();
  // The action's last word on the focus.
  v.b.setFocus();
  // Typed after the action, before the program is back in its loop: behind them.
  Teclea(v.w, "d");
  QCoreApplication::processEvents();
  EXPECT_EQ(durante, QStringLiteral("|"));
  EXPECT_EQ(v.b.text(), QStringLiteral("abcd"));
  EXPECT_EQ(v.a.text(), QString());
}

TEST_F(KitTest, KeysHeldDuringAnActionWaitPastTheBoxItRaisesUntilItEnds) {
  // Typed during an action's wait; the action then raises a box, which he
  // answers with a key, and gives the focus back to the other box at its end.
  Ventana<QLineEdit> v;
  EntradaRetenida retenida;
  v.a.setFocus();
  retenida.EmpiezaAccion();
  {
    TragaEntrada traga(retenida);
    Teclea(v.w, "xy");
  }
  QMessageBox caja(QMessageBox::Information, QStringLiteral("Caja"), QStringLiteral("Texto"), QMessageBox::Ok);
  QTimer::singleShot(0, &caja, [&] { QTest::keyClick(caja.windowHandle(), Qt::Key_Escape); });
  caja.exec();
  // Handed over now, in the box's loop, they would go to the focus of the
  // middle of the action.
  const QString trasLaCaja = v.a.text() + QLatin1Char('|') + v.b.text();
  v.b.setFocus();
  retenida.AcabaAccion();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !retenida.HayRetenida(); }, 5000));
  EXPECT_EQ(trasLaCaja, QStringLiteral("|"));
  EXPECT_EQ(v.b.text(), QStringLiteral("xy"));
  EXPECT_EQ(v.a.text(), QString());
}

TEST_F(KitTest, KeysHandedToAKitBoxOnceClosedGoToTheWindowUnderItInOrder) {
  // He closes the box with a key and goes on typing; the window system still
  // hands what follows to the box. Outside an action it reaches the text box
  // under it at once; for a box the action raised, once the action ends.
  for (const bool enAccion : {false, true}) {
    SCOPED_TRACE(enAccion ? "a box an action raised" : "a box outside any action");
    Ventana<QLineEdit> v;
    k.Mesa = &v.marco;
    struct Sueltas : QObject {
      int n = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        n += e->type() == QEvent::KeyRelease;
        return false;
      }
    } sueltas;
    v.a.installEventFilter(&sueltas);
    EntradaRetenida retenida;
    v.a.setFocus();
    if (enAccion) retenida.EmpiezaAccion();
    Luego([&] {
      auto* caja = qobject_cast<VentanaMensaje*>(QApplication::activeModalWidget());
      ASSERT_NE(caja, nullptr);
      Teclea(caja->windowHandle(), "qab\nc");
    });
    MuestraMensaje(k, QStringLiteral("Error"), QStringLiteral("Texto"), 2, 1);
    QCoreApplication::processEvents();
    const QString antesDelFin = v.a.text();
    if (enAccion) retenida.AcabaAccion();
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.a.text() == QStringLiteral("abc"); }, 5000))
        << v.a.text().toStdString();
    EXPECT_EQ(antesDelFin, enAccion ? QString() : QStringLiteral("abc"));
    EXPECT_EQ(v.b.text(), QString());
    // Where each of those keys went, its release went; that of "q", the key
    // that closed the box, stayed with the box.
    EXPECT_EQ(sueltas.n, 4);
    k.Mesa = nullptr;
  }
}

TEST_F(KitTest, APressOnTheControlWhoseActionRunsIsDroppedOthersFollowIt) {
  Ventana<> v;
  QLineEdit caja(&v.marco);
  caja.setGeometry(0, 80, 200, 20);
  caja.show();
  EntradaRetenida retenida;
  int acciones = 0;
  // A's press runs an action that waits; during it the person clicks A again
  // and then B, whose press runs one of its own with input made during it.
  v.a.alPulsar = [&] {
    // A second action (the press not dropped) clicks no more: the test ends,
    // failing, rather than nest one action in another for ever.
    if (++acciones > 1) return;
    AccionQueEspera(retenida, [&] {
      QTest::mouseRelease(v.w, Qt::LeftButton, {}, QPoint(50, 40));
      QTest::mouseClick(v.w, Qt::LeftButton, {}, EnA);
      QTest::mouseClick(v.w, Qt::LeftButton, {}, QPoint(150, 40));
      caja.setFocus();
      Teclea(v.w, "1");
    });
  };
  v.b.alPulsar = [&] { AccionQueEspera(retenida, [&] { Teclea(v.w, "2"); }); };
  QTest::mousePress(v.w, Qt::LeftButton, {}, QPoint(50, 40));
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.b.teclas.size() == 2; }, 5000)) << v.b.teclas.toStdString();
  EXPECT_EQ(acciones, 1);
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonPress), 1);
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonRelease), 1);
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonPress), 1);
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonRelease), 1);
  // B's click took the focus from the box the action had given it: the key
  // typed after the click goes to B, and the one typed during B's own action
  // comes behind it.
  EXPECT_EQ(v.b.teclas, QStringLiteral("12"));
  EXPECT_EQ(caja.text(), QString());
}

TEST_F(KitTest, AHeldDoubleClickActsOnceWhereItsFirstPressStartedAnAction) {
  Ventana<> v;
  EntradaRetenida retenida;
  // A's press is an action (a seat, the exit); B's is not (the rules panel).
  v.a.alPulsar = [&] { AccionQueEspera(retenida, [] {}); };
  {
    TragaEntrada traga(retenida);
    QTest::mouseDClick(v.w, Qt::LeftButton, {}, EnA);
    QTest::mouseDClick(v.w, Qt::LeftButton, {}, EnB);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.b.Cuenta(QEvent::MouseButtonDblClick) > 0; }, 5000));
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonPress), 1);
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonDblClick), 0);
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonRelease), 1);
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonDblClick), 1);
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonRelease), 2);
}

TEST_F(KitTest, AHeldPressOnAWatchedRowActsOnlyWhileTheRowShowsWhatItShowed) {
  for (const bool cambia : {false, true}) {
    SCOPED_TRACE(cambia ? "the row changed" : "the row the same");
    Ventana<> v;
    EntradaRetenida retenida;
    // Rows 10 pixels high, each showing a name.
    QStringList filas = {QStringLiteral("Ana"), QStringLiteral("Luis"), QStringLiteral("Rosa")};
    retenida.VigilaFilas(&v.b, [&](QPoint p) { return filas.value(p.y() / 10); });
    {
      TragaEntrada traga(retenida);
      QTest::mouseClick(v.w, Qt::LeftButton, {}, QPoint(150, 15));
      // A read of the list during the wait puts another name on that row.
      if (cambia) filas.removeFirst();
    }
    QTest::mouseClick(v.w, Qt::LeftButton, {}, EnA);
    EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonPress), 1);
    EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonPress), cambia ? 0 : 1);
    EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonRelease), cambia ? 0 : 1);
  }
}

TEST_F(KitTest, NoShortcutActsOnAHeldKey) {
  Ventana<QLineEdit> v;
  EntradaRetenida retenida;
  int disparos = 0;
  QShortcut atajo(QKeySequence(Qt::Key_F5), &v.marco);
  QObject::connect(&atajo, &QShortcut::activated, [&] { ++disparos; });
  v.a.setFocus();
  {
    TragaEntrada traga(retenida);
    QTest::keyClick(v.w, Qt::Key_F5);
    Teclea(v.w, "x");
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.a.text() == QStringLiteral("x"); }, 5000));
  EXPECT_EQ(disparos, 0);
  // Outside a wait it acts.
  QTest::keyClick(v.w, Qt::Key_F5);
  EXPECT_EQ(disparos, 1);
}

// A send button and its line box, as the room's chat has them: a press on
// the button, or Enter in the box, made during a send (or held behind one
// that starts a send) acts only on what was typed into the box after the
// press before it: a line typed then goes out after the one under way, once;
// with nothing typed it does nothing, whichever send runs when it is handed
// over, and never sends again what a failed send left in the box. A send that
// Enter in the box starts (PulsaConTecla) is the button's, as one its click
// starts. The sends below act as the room's: an empty box sends nothing; a
// failed send leaves its line in the box, or, with keys typed during it still
// held, keeps it aside for after the next send; a line kept aside comes into
// the emptied box only while no key or press for it is held.
TEST_F(KitTest, APressOnTheSendButtonDuringASendActsOnlyOnALineTypedSinceThePressBefore) {
  struct Caso {
    const char* nombre;
    bool conIntro;  // the first send started by Enter in the box; else by a click
    // During each send, in order: letters typed, '\n' Enter, 'C' a click on
    // the button, 'B' one into the box, 'O' one into another box.
    std::vector<const char*> durante;
    // The sends that fail (from 1).
    std::vector<int> fallan;
    std::vector<std::string> enviadas;  // every send tried, in order
    const char* queda = "";             // what the box holds at the end
    const char* guardada = nullptr;     // a line kept aside from the start
  };
  const Caso casos[] = {
      {"a click alone", false, {"C"}, {}, {"ab"}},
      {"typed, then a click", false, {"xyC"}, {}, {"ab", "xy"}},
      {"typed, then two clicks", false, {"xyCC"}, {}, {"ab", "xy"}},
      {"typed and Enter, then a click", false, {"xy\nC"}, {}, {"ab", "xy"}},
      {"typed into another box, then a click", false, {"OxyC"}, {}, {"ab"}},
      {"sent by Enter: a click alone", true, {"C"}, {}, {"ab"}},
      {"sent by Enter: typed, then a click", true, {"xyC"}, {}, {"ab", "xy"}},
      // Keys typed during the first send, the click during the second, which
      // a held Enter started.
      {"typed and Enter, typed; a click during the Enter's send", false, {"xy\nBcd", "C"}, {}, {"ab", "xy", "cd"}},
      {"typed and Enter; a click during the Enter's send", false, {"xy\n", "C"}, {}, {"ab", "xy"}},
      {"typed and Enter; typed and a click during its send", true, {"xy\n", "BcdC"}, {}, {"ab", "xy", "cd"}},
      {"Enter twice", true, {"\n"}, {}, {"ab"}},
      {"Enter twice, the send failing", true, {"\n"}, {1}, {"ab"}, "ab"},
      {"a click held during a send that fails", false, {"C"}, {1}, {"ab"}, "ab"},
      {"a click and Enter held during a send that fails", true, {"C\n"}, {1}, {"ab"}, "ab"},
      {"typed during a send that fails", false, {"xy"}, {1}, {"ab"}, "xy"},
      {"typed and a click during a send that fails", false, {"xyC"}, {1}, {"ab", "xy"}, "ab"},
      {"typed and Enter during a send that fails", true, {"xy\n"}, {1}, {"ab", "xy"}, "ab"},
      {"a kept line waiting while a click is held", false, {"C"}, {}, {"ab"}, "", "k"},
      {"a kept line waiting while a line is typed and sent", false, {"xyC"}, {}, {"ab", "xy"}, "k", "k"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    QWidget marco;
    marco.resize(200, 100);
    Anota boton(&marco);
    boton.setGeometry(0, 0, 100, 100);
    QLineEdit caja(&marco), otra(&marco);
    caja.setGeometry(100, 0, 100, 50);
    otra.setGeometry(100, 50, 100, 50);
    marco.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&marco));
    QWindow* w = marco.windowHandle();
    EntradaRetenida retenida;
    retenida.NuevaTrasTeclear(&boton, &caja);
    std::vector<std::string> enviadas;
    std::vector<QString> guardadas;
    if (caso.guardada) guardadas.push_back(QString::fromUtf8(caso.guardada));
    auto libre = [&] {
      return caja.text().isEmpty() && !retenida.HayTeclasRetenidas() && !retenida.HayPulsacionRetenida(&boton);
    };
    // Sends what the box holds, waiting as the room's send does.
    std::function<void()> envia = [&] {
      const QString linea = caja.text();
      if (linea.isEmpty() || enviadas.size() > 6) return;
      enviadas.push_back(linea.toStdString());
      const int n = int(enviadas.size());
      AccionQueEspera(retenida, [&] {
        if (n == 1 && !caso.conIntro) QTest::mouseRelease(w, Qt::LeftButton, {}, EnA);
        if (n > int(caso.durante.size())) return;
        for (const char* p = caso.durante[std::size_t(n - 1)]; *p; ++p) {
          if (*p == 'C')
            QTest::mouseClick(w, Qt::LeftButton, {}, EnA);
          else if (*p == 'B')
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(150, 25));
          else if (*p == 'O')
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(150, 75));
          else
            Teclea(w, std::string(1, *p).c_str());
        }
      });
      if (std::find(caso.fallan.begin(), caso.fallan.end(), n) != caso.fallan.end()) {
        if (retenida.HayTecleoRetenido()) {
          guardadas.insert(guardadas.begin(), linea);
          caja.clear();
        }
      } else {
        caja.clear();
        if (!guardadas.empty() && libre()) {
          caja.setText(guardadas.front());
          guardadas.erase(guardadas.begin());
        }
      }
      caja.setFocus();
    };
    boton.alPulsar = envia;
    QObject::connect(&caja, &QLineEdit::returnPressed, [&] { retenida.PulsaConTecla(&boton, envia); });
    caja.setFocus();
    Teclea(w, "ab");
    if (caso.conIntro)
      QTest::keyClick(w, Qt::Key_Return);
    else
      QTest::mousePress(w, Qt::LeftButton, {}, EnA);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !retenida.HayRetenida(); }, 5000));
    EXPECT_EQ(enviadas, caso.enviadas);
    EXPECT_EQ(caja.text().toStdString(), caso.queda);
  }
}

// A press that goes last: one set apart for a decision and let go as the
// wait that held it ends, or one on a control that always goes after the
// rest held with it (an exit). A line typed after it into another box
// reaches that box first, before the press can raise a box over the window
// or close it.
TEST_F(KitTest, APressToGoLastActsAfterTheLineTypedBehindIt) {
  for (const bool apartada : {true, false}) {
    SCOPED_TRACE(apartada ? "set apart" : "always last");
    QWidget marco;
    marco.resize(200, 100);
    Anota ultima(&marco);
    ultima.setGeometry(0, 0, 100, 100);
    QLineEdit caja(&marco);
    caja.setGeometry(100, 0, 100, 100);
    marco.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&marco));
    QWindow* w = marco.windowHandle();
    EntradaRetenida retenida;
    int intros = 0;
    QObject::connect(&caja, &QLineEdit::returnPressed, [&] { ++intros; });
    QString alPulsar = QStringLiteral("-");
    int introsAlPulsar = -1;
    ultima.alPulsar = [&] {
      alPulsar = caja.text();
      introsAlPulsar = intros;
    };
    if (apartada)
      retenida.Aparta([&](const QWidget* x) { return x == &ultima; });
    else
      retenida.EntregaAlFinal(&ultima);
    {
      TragaEntrada traga(retenida);
      QTest::mouseClick(w, Qt::LeftButton, {}, EnA);
      QTest::mouseClick(w, Qt::LeftButton, {}, EnB);
      Teclea(w, "xy\n");
    }
    // Let go before the hand-over the wait asked for has run.
    if (apartada) retenida.SueltaApartadas(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ultima.Cuenta(QEvent::MouseButtonPress) == 1; }, 5000));
    EXPECT_EQ(ultima.Cuenta(QEvent::MouseButtonRelease), 1);
    EXPECT_EQ(alPulsar, QStringLiteral("xy"));
    EXPECT_EQ(introsAlPulsar, 1);
    EXPECT_FALSE(retenida.HayRetenida());
  }
}

// What became of a held press is told for one set apart (handed over once
// its action has run, or dropped) and for any other dropped; a plain press
// handed over is not told.
TEST_F(KitTest, WhatBecameOfAPressSetApartOrDroppedIsTold) {
  using Fin = EntradaRetenida::FinPulsacion;
  enum class Caso { LetGo, Dropped, RowChanged, RowTheSame };
  for (const Caso caso : {Caso::LetGo, Caso::Dropped, Caso::RowChanged, Caso::RowTheSame}) {
    SCOPED_TRACE(int(caso));
    Ventana<> v;
    EntradaRetenida retenida;
    std::vector<EntradaRetenida::InformePulsacion> informes;
    int pulsacionesAlInformar = -1;
    retenida.InformaPulsaciones([&](const EntradaRetenida::InformePulsacion& p) {
      informes.push_back(p);
      pulsacionesAlInformar = v.a.Cuenta(QEvent::MouseButtonPress);
    });
    const bool aparta = caso == Caso::LetGo || caso == Caso::Dropped;
    QStringList filas = {QStringLiteral("Ana"), QStringLiteral("Luis")};
    // A's press set apart (a seat during a tick), or B's rows watched.
    if (aparta)
      retenida.Aparta([&](const QWidget* x) { return x == &v.a; });
    else
      retenida.VigilaFilas(&v.b, [&](QPoint p) { return filas.value(p.y() / 10); });
    {
      TragaEntrada traga(retenida);
      QTest::mouseClick(v.w, Qt::LeftButton, {}, aparta ? EnA : QPoint(150, 5));
      QTest::mouseClick(v.w, Qt::LeftButton, {}, aparta ? EnB : EnA);
      if (caso == Caso::RowChanged) filas.removeFirst();
    }
    if (aparta) retenida.SueltaApartadas(caso == Caso::Dropped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !retenida.HayRetenida(); }, 5000));
    if (caso == Caso::RowTheSame) {
      EXPECT_TRUE(informes.empty());
      continue;
    }
    ASSERT_EQ(informes.size(), 1u);
    const auto& p = informes.front();
    EXPECT_EQ(p.control, caso == Caso::RowChanged ? static_cast<QWidget*>(&v.b) : &v.a);
    EXPECT_EQ(p.apartada, aparta);
    EXPECT_EQ(p.muestra, caso == Caso::RowChanged ? QStringLiteral("Ana") : QString());
    EXPECT_EQ(p.fin, caso == Caso::LetGo     ? Fin::Entregada
                     : caso == Caso::Dropped ? Fin::Descartada
                                             : Fin::FilaCambiada);
    // Told once its action has run.
    if (caso == Caso::LetGo) {
      EXPECT_EQ(pulsacionesAlInformar, 1);
    }
    EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonPress), caso == Caso::Dropped ? 0 : 1);
  }
}

TEST_F(KitTest, InputHeldForAGoneOrHiddenWindowReachesNothingAndNoBoxTakesIt) {
  EntradaRetenida retenida;
  auto ida = std::make_unique<Ventana<QLineEdit>>();
  Ventana<QLineEdit> oculta, queda;
  for (QLineEdit* e : {&ida->a, &oculta.a, &queda.a}) e->setFocus();
  int intros = 0;
  QObject::connect(&queda.b, &QLineEdit::returnPressed, [&] { ++intros; });
  {
    TragaEntrada traga(retenida);
    Teclea(ida->w, "a");
    Teclea(oculta.w, "h");
    // Typed into the box that stays, the second part after a click into its
    // other box, Enter last.
    Teclea(queda.w, "b");
    QTest::mouseClick(queda.w, Qt::LeftButton, {}, EnB);
    Teclea(queda.w, "c\n");
  }
  ida.reset();
  oculta.marco.hide();
  // A box comes up after that input: it takes none of it (Enter would
  // answer it), and the input waits for it to close.
  QMessageBox caja(QMessageBox::Question, QStringLiteral("Caja"), QStringLiteral("Texto"),
                   QMessageBox::Ok | QMessageBox::Cancel);
  caja.setDefaultButton(QMessageBox::Ok);
  QString bajoLaCaja;
  bool abierta = false;
  // Posted after the hand-over the wait asked for: it runs first.
  QTimer::singleShot(0, &caja, [&] {
    abierta = caja.isVisible();
    bajoLaCaja = queda.a.text() + QLatin1Char('|') + queda.b.text();
    caja.done(QMessageBox::Cancel);
  });
  EXPECT_EQ(caja.exec(), int(QMessageBox::Cancel));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(bajoLaCaja, QStringLiteral("|"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return intros == 1; }, 5000));
  EXPECT_EQ(queda.a.text(), QStringLiteral("b"));
  EXPECT_EQ(queda.b.text(), QStringLiteral("c"));
  oculta.marco.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(oculta.a.text(), QString());
}

}  // namespace
}  // namespace tarvelo::prueba
