/*
 * Answers the quick-open prompts with the modal Qt standard dialogs and turns their results into
 * plain values: a bool, an optional text or a path.
 */
#include "quickopen/ui/prompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace quickopen {

namespace {
const QString kTitle = QStringLiteral("晴川讲台通");
}

void Prompts::message(QWidget* parent, const QString& text) {
  QString shown = text;
  // A text may separate its lines with '\r'; each one becomes a line break here. "a\r\nb" would
  // therefore show an empty line between a and b.
  shown.replace('\r', '\n');
  QMessageBox::information(parent, kTitle, shown);
}

bool Prompts::question(QWidget* parent, const QString& title, const QString& text, bool warning) {
  const auto buttons = QMessageBox::Yes | QMessageBox::No;
  const QString t = title.isEmpty() ? kTitle : title;
  // No is the default button, so a stray Enter declines, and an answer other than Yes counts as
  // no.
  const auto answer = warning ? QMessageBox::warning(parent, t, text, buttons, QMessageBox::No)
                              : QMessageBox::question(parent, t, text, buttons, QMessageBox::No);
  return answer == QMessageBox::Yes;
}

std::optional<QString> Prompts::inputText(QWidget* parent, const QString& title,
                                          const QString& prompt) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, {}, &ok);
  // `ok` separates a cancel from an empty text that was confirmed: the first gives nullopt, the
  // second an empty string.
  if (!ok) return std::nullopt;
  return text;
}

QString Prompts::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                              const QString& proposed) {
  return QFileDialog::getSaveFileName(parent, title, proposed, filter);
}

QString Prompts::openFileName(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, {}, {}, filter);
}

QString Prompts::folderName(QWidget* parent, const QString& prompt) {
  return QFileDialog::getExistingDirectory(parent, prompt);
}

int Prompts::exec(QDialog& dialog) { return dialog.exec(); }

}  // namespace quickopen
