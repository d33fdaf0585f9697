#pragma once
// The one QApplication of a window test program, made on first use and kept to the end (Qt
// allows one per process, and windows outlive single tests).
#include <QApplication>

#include "qpa_variables.h"

namespace testing_util {

inline QApplication& application() {
  takeQpaVariables();
  static int argc = 1;
  static char name[] = "jt_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace testing_util
