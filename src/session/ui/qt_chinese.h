#pragma once
// Qt's own texts (the buttons of message boxes, the file dialog's labels) in Chinese whatever
// the system's language, since the whole program speaks Chinese.
#include <QCoreApplication>
#include <QString>

namespace session {

// Installs Qt's Chinese catalogue qtbase_zh_CN.qm into `application`: from the folder
// "translations" in `programFolder` first (the Windows packages carry it there), else from Qt's
// own translations folder (the system's Qt on Linux). Returns the file loaded; empty when none
// could be loaded (Qt's texts stay English).
QString installQtChinese(QCoreApplication& application, const QString& programFolder);

}  // namespace session
