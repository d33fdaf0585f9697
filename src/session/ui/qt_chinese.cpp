/*
 * Tries two folders in turn for the catalogue and installs the first one that loads.
 */
#include "session/ui/qt_chinese.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace session {

QString installQtChinese(QCoreApplication& application, const QString& programFolder) {
  const QString name = QStringLiteral("qtbase_zh_CN.qm");
  const QStringList folders = {QDir(programFolder).filePath(QStringLiteral("translations")),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
  for (const QString& folder : folders) {
    // Installing does not pass ownership to Qt, so the application as parent keeps the translator
    // alive.
    auto* translator = new QTranslator(&application);
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator)) {
      return QDir(folder).filePath(name);
    }
    // Otherwise the failed one would linger as the application's child.
    delete translator;
  }
  return {};
}

}  // namespace session
