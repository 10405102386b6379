// The wait that keeps the person's input out: no press, move or key reaches a
// window while it lives, and a press made before it ends with its release, so
// that the window under the pointer takes the moves once the wait is over.
#include "kit_fixture.h"

#include "window_kit/traga_entrada.h"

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

// Two controls side by side; the pointer's events go through the window, as
// the windowing system's do, so that the press's grab holds as it does there.
struct Ventana {
  QWidget marco;
  Anota a{&marco}, b{&marco};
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
  Ventana v;
  // The press that starts an operation; its release comes while the operation waits.
  QTest::mousePress(v.w, Qt::LeftButton, {}, QPoint(50, 50));
  {
    TragaEntrada traga;
    QTest::mouseRelease(v.w, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(v.w, QPoint(140, 50));
    QTest::keyClick(v.w, Qt::Key_A);
  }
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonRelease), 1);
  EXPECT_EQ(v.b.Cuenta(QEvent::MouseMove), 0) << "a move got through the wait";
  EXPECT_EQ(v.b.Cuenta(QEvent::KeyPress), 0) << "a key got through the wait";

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
  Ventana v;
  QTest::mouseMove(v.w, QPoint(50, 50));
  {
    TragaEntrada traga;
    QTest::mouseClick(v.w, Qt::LeftButton, {}, QPoint(50, 50));
  }
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonPress), 0);
  EXPECT_EQ(v.a.Cuenta(QEvent::MouseButtonRelease), 0);
  QTest::mouseMove(v.w, QPoint(150, 50));
  QTest::mouseMove(v.w, QPoint(160, 50));
  EXPECT_GE(v.b.Cuenta(QEvent::MouseMove), 1);
}

}  // namespace
}  // namespace tarvelo::prueba
