#pragma once
// The one QGuiApplication of a rules test program that measures and draws text.
#include <QGuiApplication>

namespace testing_util {

inline QGuiApplication& guiApplication() {
  static int argc = 1;
  static char name[] = "jt_examcountdown_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

}  // namespace testing_util
