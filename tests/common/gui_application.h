#pragma once
// The one QGuiApplication of a rules test program that measures and draws text (or the
// program's QApplication, when a window test made one first).
#include <QGuiApplication>

#include "qpa_variables.h"

namespace testing_util {

inline QGuiApplication& guiApplication() {
  if (auto* existing = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return *existing;
  takeQpaVariables();
  static int argc = 1;
  static char name[] = "jt_rules_tests";
  static char* argv[] = {name, nullptr};
  return *new QGuiApplication(argc, argv);
}

}  // namespace testing_util
