// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the widget tests: one QApplication for the whole run. Without
// a display named, the tests run on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
#ifndef KARVEL16_TEST_PLATFORM
#define KARVEL16_TEST_PLATFORM "offscreen"
#endif
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", KARVEL16_TEST_PLATFORM);
  QApplication app(argc, argv);
  // The layout's own font, so that every window is at its design size; the
  // tests of larger fonts set theirs.
  QFont design = QApplication::font();
  design.setPointSize(8);
  QApplication::setFont(design);
  return RUN_ALL_TESTS();
}
