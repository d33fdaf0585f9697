#pragma once
// The one QApplication of a window test program, made on first use and kept to the end (Qt
// allows one per process, and windows outlive single tests).
#include <QApplication>

namespace testing_util {

inline QApplication& application() {
  // Wine hands no QT_ variable to a Windows program: under Wine the platform comes as
  // JT_QPA_PLATFORM, and the folder of fonts for the offscreen platform (which on Windows reads
  // font files from a folder, not the system's fonts) as JT_QPA_FONTDIR.
  for (const char* name : {"QPA_PLATFORM", "QPA_FONTDIR"}) {
    const QByteArray qt = QByteArray("QT_") + name, ours = QByteArray("JT_") + name;
    if (!qEnvironmentVariableIsSet(qt.constData()) && qEnvironmentVariableIsSet(ours.constData())) {
      qputenv(qt.constData(), qgetenv(ours.constData()));
    }
  }
  static int argc = 1;
  static char name[] = "jt_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace testing_util
