/*
 * Runs each question as a modal dialog and turns the answer into a plain value; an empty name,
 * false or no colour means the teacher backed out. The calls block until the dialog closes. The
 * file and message boxes are given the stay-on-top flag, so ordinary windows do not cover them.
 */
#include "pointer/ui/pointer_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace pointer {

QString QtPointerDialogs::saveFileName(QWidget* parent, const QString& proposed) {
  QFileDialog dialog(parent, "保存为文件", proposed,
                     "JPEG Image File (*.jpg);;Bitmaps (*.bmp)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("");  // a name without extension gets ".jpg" from the save rules
  // The overwrite question is asked by the save command itself, for every format.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  // The constructor's path sets the starting folder; this puts the proposed name into the name
  // field.
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString QtPointerDialogs::openFileName(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, "打开图像文件", folder,
                     "图片 (*.bmp *.jpg *.jpeg *.BMP *.JPG *.JPEG);;Bitmaps (*.bmp);;"
                     "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)");
  // A name typed by hand is accepted just when such a file exists.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOptions(QFileDialog::DontUseNativeDialog);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool QtPointerDialogs::askYesNo(QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, "电子教鞭", question, QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Closing the box without a choice counts as no.
  return box.exec() == QMessageBox::Yes;
}

void QtPointerDialogs::message(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Information, "电子教鞭", text, QMessageBox::Ok, parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

std::optional<QColor> QtPointerDialogs::chooseColor(QWidget* parent, QColor initial) {
  const QColor c = QColorDialog::getColor(initial, parent, "选择颜色");
  // Qt reports a cancelled colour dialog as an invalid colour.
  if (!c.isValid()) return std::nullopt;
  return c;
}

}  // namespace pointer
