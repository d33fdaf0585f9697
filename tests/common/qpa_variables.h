#pragma once
// Wine hands no QT_ variable to a Windows program: under Wine the platform comes as
// JT_QPA_PLATFORM, and the folder of fonts for the offscreen platform (which on Windows reads
// font files from a folder, not the system's fonts) as JT_QPA_FONTDIR.
#include <QByteArray>
#include <QtGlobal>

namespace testing_util {

inline void takeQpaVariables() {
  for (const char* name : {"QPA_PLATFORM", "QPA_FONTDIR"}) {
    const QByteArray qt = QByteArray("QT_") + name, ours = QByteArray("JT_") + name;
    if (!qEnvironmentVariableIsSet(qt.constData()) && qEnvironmentVariableIsSet(ours.constData())) {
      qputenv(qt.constData(), qgetenv(ours.constData()));
    }
  }
}

}  // namespace testing_util
