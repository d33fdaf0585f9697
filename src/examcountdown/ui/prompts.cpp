/*
 * Asks for a folder or a font through Qt's modal dialogs; the ok flag tells a cancelled font
 * choice from an accepted one.
 */
#include "examcountdown/ui/prompts.h"

#include <QFileDialog>
#include <QFontDialog>

namespace examcountdown {

QString Prompts::folderName(QWidget* parent, const QString& start) {
  return QFileDialog::getExistingDirectory(parent, {}, start);
}

std::optional<QFont> Prompts::chooseFont(QWidget* parent, const QFont& initial) {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, initial, parent);
  if (!ok) return std::nullopt;
  return f;
}

}  // namespace examcountdown
