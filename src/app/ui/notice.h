#pragma once
// Messages of the bar's dialogs. A notice does not block: it opens over its parent (a modal
// dialog's own child is not blocked by it) and deletes itself when closed, so a dialog keeps
// working and tests can read what was said.
#include <QMessageBox>
#include <QString>

namespace app {

inline QMessageBox* showNotice(QWidget* parent, const QString& text,
                               const QString& title = QStringLiteral("晴川讲台通")) {
  auto* box = new QMessageBox(QMessageBox::Information, title, QString(text).replace('\r', '\n'),
                              QMessageBox::Ok, parent);
  box->setObjectName("notice");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
  return box;
}

}  // namespace app
