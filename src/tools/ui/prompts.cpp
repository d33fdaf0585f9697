#include "tools/ui/prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tools {

namespace {
const QString kTitle = QStringLiteral("晴川讲台通");
}

void Prompts::message(QWidget* parent, const QString& text) {
  QString shown = text;
  shown.replace('\r', '\n');
  QMessageBox::information(parent, kTitle, shown);
}

bool Prompts::question(QWidget* parent, const QString& title, const QString& text, bool warning) {
  const auto buttons = QMessageBox::Yes | QMessageBox::No;
  const QString t = title.isEmpty() ? kTitle : title;
  const auto answer = warning ? QMessageBox::warning(parent, t, text, buttons, QMessageBox::No)
                              : QMessageBox::question(parent, t, text, buttons, QMessageBox::No);
  return answer == QMessageBox::Yes;
}

QString Prompts::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                              const QString& proposed) {
  QFileDialog dialog(parent, title, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The caller asks its own overwrite question, and adds the extension the name lacks. Qt's
  // own dialog, so that it looks the same on every desktop, above the topmost windows.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace tools
