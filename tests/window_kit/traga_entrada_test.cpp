// The wait that keeps the person's input out: no press or move reaches a
// window while it lives, and a press made before it ends with its release, so
// that the window under the pointer takes the moves once the wait is over.
// The keys typed meanwhile reach, in order and once the program is back in
// its event loop, the control that had the focus as each was typed.
#include "kit_fixture.h"

#include "window_kit/traga_entrada.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace tarvelo::prueba {
namespace {

// A plain control that notes what reaches it.
struct Anota : QWidget {
  std::vector<QEvent::Type> vistos;
  explicit Anota(QWidget* padre) : QWidget(padre) { setMouseTracking(true); }
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
      case QEvent::KeyPress: vistos.push_back(e->type()); break;
      default: break;
    }
    return QWidget::event(e);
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

TEST_F(KitTest, APressBeforeTheWaitReleasedDuringItLeavesThePointerFree) {
  Ventana<> v;
  EntradaRetenida retenida;
  // The press that starts an operation; its release comes while the operation waits.
  QTest::mousePress(v.w, Qt::LeftButton, {}, QPoint(50, 50));
  {
    TragaEntrada traga(retenida);
    QTest::mouseRelease(v.w, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(v.w, QPoint(140, 50));
  }
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonRelease), 1);
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseMove), 0) << "a move got through the wait";

  // Over: the next moves go to the control under the pointer, not to the one
  // that took the press.
  const int antes = v.a.Cuenta(QEvent::MouseMove);
  QTest::mouseMove(v.w, QPoint(150, 50));
  QTest::mouseMove(v.w, QPoint(160, 50));
  EXPECT_GE(v.b.Cuenta(QEvent::MouseMove), 1);
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseMove), antes);
  QTest::mouseClick(v.w, Qt::LeftButton, {}, QPoint(160, 50));
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseButtonPress), 1);
}

TEST_F(KitTest, APressDuringTheWaitActsOnNothing) {
  Ventana<> v;
  EntradaRetenida retenida;
  QTest::mouseMove(v.w, QPoint(50, 50));
  {
    TragaEntrada traga(retenida);
    QTest::mouseClick(v.w, Qt::LeftButton, {}, QPoint(50, 50));
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonPress), 0);
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonRelease), 0);
  QTest::mouseMove(v.w, QPoint(150, 50));
  QTest::mouseMove(v.w, QPoint(160, 50));
  EXPECT_GE(v.b.Cuenta(QEvent::MouseMove), 1);
}

void Teclea(QWindow* w, const char* texto) {
  for (const char* p = texto; *p; ++p) QTest::keyClick(w, *p);
}

TEST_F(KitTest, KeysTypedDuringTheWaitsReachTheirBoxesInOrderAfterTheAction) {
  // Two boxes typed into during two waits of one action, the focus moved
  // between them.
  Ventana<QLineEdit> v;
  EntradaRetenida retenida;
  v.a.setFocus();
  v.a.setText(QStringLiteral("linea1"));
  QString durante;
  {
    TragaEntrada traga(retenida);
    Teclea(v.w, "ab");
    v.b.setFocus();
    Teclea(v.w, "xy");
  }
  // The action goes on between its waits: nothing handed over yet.
  durante = v.a.text() + QLatin1Char('|') + v.b.text();
  v.a.clear();
  {
    TragaEntrada traga(retenida);
    Teclea(v.w, "z");
    v.a.setFocus();
    Teclea(v.w, "c");
  }
  v.b.clear();
  EXPECT_EQ(durante, QStringLiteral("linea1|"));
  // Typed after the action, before the program is back in its loop: behind them.
  Teclea(v.w, "d");
  QCoreApplication::processEvents();
  EXPECT_EQ(v.a.text(), QStringLiteral("abcd"));
  EXPECT_EQ(v.b.text(), QStringLiteral("xyz"));

  // Over: keys go straight to the focus again.
  Teclea(v.w, "e");
  EXPECT_EQ(v.a.text(), QStringLiteral("abcde"));
}

TEST_F(KitTest, KeysHeldForAGoneWindowReachNothingAndWaitForAModalBox) {
  EntradaRetenida retenida;
  auto ida = std::make_unique<Ventana<QLineEdit>>();
  Ventana<QLineEdit> queda;
  ida->a.setFocus();
  queda.a.setFocus();
  {
    TragaEntrada traga(retenida);
    Teclea(ida->w, "a");
    Teclea(queda.w, "b");
  }
  ida.reset();
  // A modal box of another window over it while the keys are due.
  QMessageBox caja(QMessageBox::Information, QStringLiteral("Caja"), QStringLiteral("Texto"));
  QString bajoLaCaja;
  QTimer::singleShot(200, &caja, [&] {
    bajoLaCaja = queda.a.text();
    caja.accept();
  });
  caja.exec();
  QCoreApplication::processEvents();
  EXPECT_EQ(bajoLaCaja, QString());
  EXPECT_TRUE(QTest::qWaitFor([&] { return queda.a.text() == QStringLiteral("b"); }, 5000)) << queda.a.text().toStdString();
}

}  // namespace
}  // namespace tarvelo::prueba
