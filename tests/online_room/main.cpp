// The room's message boxes and pauses go through the headless services; the
// room window's tests need a widget application (offscreen), which also
// serves the server processes.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
