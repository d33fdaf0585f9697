#include "examcountdown/ui/prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace examcountdown {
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
  QFileDialog dialog(parent, title, proposed, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("txt");
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString Prompts::openFileName(QWidget* parent, const QString& title, const QString& filter,
                              const QString& folder) {
  return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString Prompts::folderName(QWidget* parent, const QString& start) {
  return QFileDialog::getExistingDirectory(parent, {}, start);
}

std::optional<QColor> Prompts::colour(QWidget* parent, const QColor& initial) {
  const QColor c = QColorDialog::getColor(initial, parent);
  if (!c.isValid()) return std::nullopt;
  return c;
}

std::optional<QFont> Prompts::font(QWidget* parent, const QFont& initial) {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, initial, parent);
  if (!ok) return std::nullopt;
  return f;
}

int Prompts::exec(QDialog& dialog) { return dialog.exec(); }

}  // namespace examcountdown
