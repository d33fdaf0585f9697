#pragma once
// The one QApplication of a window test program, made on first use and kept to the end (Qt
// allows one per process, and windows outlive single tests).
#include <QApplication>

namespace testing_util {

inline QApplication& application() {
  // Wine hands no QT_ variable to a Windows program: under Wine the platform comes as
  // JT_QPA_PLATFORM.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("JT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", qgetenv("JT_QPA_PLATFORM"));
  }
  static int argc = 1;
  static char name[] = "jt_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace testing_util
