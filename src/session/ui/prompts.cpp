/*
 * Builds Qt dialogs, runs them and turns their outcome into plain values; the input, file, colour
 * and font prompts return an empty value on cancel. These, the message box and the question hold
 * their caller in a nested event loop until they are answered. Notices take another path:
 * noticeOnce filters by cause, notice records whether a parent was given, and showNotice either
 * opens a non-modal box or puts itself off while a full-screen window is up.
 */
#include "session/ui/prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace session {

namespace {

const QString kTitle = QStringLiteral("晴川讲台通");

QString titleOr(const QString& title) { return title.isEmpty() ? kTitle : title; }
QString lines(QString text) { return text.replace('\r', '\n'); }

QMessageBox::Icon boxIcon(Prompts::Icon icon) {
  switch (icon) {
    case Prompts::Icon::Warning: return QMessageBox::Warning;
    case Prompts::Icon::Critical: return QMessageBox::Critical;
    case Prompts::Icon::Information: break;
  }
  return QMessageBox::Information;
}

constexpr int kFullScreenRetryMs = 1000;

// One of the program's windows fills its whole screen: the full-screen show, a full-screen timer.
bool fullScreenShown() {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    // An open notice must not count, or it could hold back the notices after it.
    if (!w->isVisible() || w->objectName() == QLatin1String("notice")) continue;
    if (w->windowState() & Qt::WindowFullScreen) return true;
    // Catches a borderless window that covers its screen without the full-screen state. The frame
    // must contain the whole screen: 1920 × 1040 on a 1920 × 1080 screen does not count.
    if (const QScreen* s = w->screen(); s && w->frameGeometry().contains(s->geometry())) return true;
  }
  return false;
}

// `parent` turns null when its widget is destroyed, so `hadParent` is needed to tell a notice that
// never had a parent, which still opens, from one whose parent has gone, which is dropped.
void showNotice(QPointer<QWidget> parent, bool hadParent, const QString& text,
                const QString& title) {
  if (hadParent && !parent) return;  // the window it belonged to has gone meanwhile
  if (fullScreenShown()) {
    // The retry runs the whole function again, so the parent and the screens are checked afresh
    // each second. If the full-screen window goes 2.4 seconds after the first try, the notice
    // opens at about 3 seconds. The lambda holds copies of the texts, as the caller has long
    // returned by then.
    QTimer::singleShot(kFullScreenRetryMs, qApp,
                       [parent, hadParent, text, title] { showNotice(parent, hadParent, text, title); });
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Information, titleOr(title), lines(text),
                              QMessageBox::Ok, parent.data());
  // fullScreenShown skips windows by this very name; change both together.
  box->setObjectName("notice");
  // Nothing waits for this box or keeps a pointer to it, so it must delete itself when closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Flags are set before show(), because changing them on a visible window hides it.
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  // A message box is application-modal by default: this one blocks nothing.
  box->setWindowModality(Qt::NonModal);
  box->show();
}

}  // namespace

void Prompts::message(QWidget* parent, const QString& text, const QString& title, Icon icon) {
  QMessageBox box(boxIcon(icon), titleOr(title), lines(text), QMessageBox::Ok, parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

void Prompts::notice(QWidget* parent, const QString& text, const QString& title) {
  // Whether there is a parent is noted now, while the pointer is still the caller's own; later a
  // null could also mean that it was destroyed.
  showNotice(parent, parent != nullptr, text, title);
}

bool Prompts::noticeOnce(QWidget* parent, const QString& cause, const QString& text,
                         const QString& title) {
  // The cause is recorded before the notice opens. One that still waits behind a full-screen
  // window, or is dropped with its parent, therefore counts as given, and later calls with that
  // cause return false.
  if (!noticed_.insert(cause).second) return false;
  notice(parent, text, title);
  return true;
}

bool Prompts::question(QWidget* parent, const QString& title, const QString& text, bool warning) {
  QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Question, titleOr(title),
                  lines(text), QMessageBox::Yes | QMessageBox::No, parent);
  // Enter pressed without thinking answers No.
  box.setDefaultButton(QMessageBox::No);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Escape or closing the box also gives No, so only a deliberate Yes returns true.
  return box.exec() == QMessageBox::Yes;
}

std::optional<QString> Prompts::inputText(QWidget* parent, const QString& title,
                                          const QString& prompt) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent, titleOr(title), prompt, QLineEdit::Normal, {}, &ok);
  // `ok` separates cancel from an empty line confirmed with OK, which is returned as an empty
  // string and not as nullopt.
  if (!ok) return std::nullopt;
  return text;
}

QString Prompts::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                              const QString& proposed, const QString& defaultSuffix,
                              bool confirmOverwrite) {
  // Qt's own dialog, so that it looks the same on every desktop.
  QFileDialog dialog(parent, title, proposed, filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Qt's option is the negative one, hence the inversion.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Applies to a name typed without an extension: with "txt", "lesson" comes back as "lesson.txt".
  if (!defaultSuffix.isEmpty()) dialog.setDefaultSuffix(defaultSuffix);
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString Prompts::openFileName(QWidget* parent, const QString& title, const QString& filter,
                              const QString& folder) {
  QFileDialog dialog(parent, title, folder, filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString Prompts::folderName(QWidget* parent, const QString& title, const QString& start) {
  QFileDialog dialog(parent, title, start);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  // Has an effect only in Directory mode, so it belongs with the line above.
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

std::optional<QColor> Prompts::chooseColor(QWidget* parent, const QColor& initial,
                                           const QString& title) {
  const QColor c = QColorDialog::getColor(initial, parent, title);
  // getColor has no `ok` flag; it reports cancel as an invalid colour.
  if (!c.isValid()) return std::nullopt;
  return c;
}

std::optional<QFont> Prompts::chooseFont(QWidget* parent, const QFont& initial) {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, initial, parent);
  // On cancel getFont hands back `initial`, so the font alone cannot show that nothing was chosen.
  if (!ok) return std::nullopt;
  return f;
}

// The dialog stays the caller's, and the flag set here remains on it after the return.
int Prompts::exec(QDialog& dialog) {
  // Among the program's always-on-top windows (the bar, the launcher), not under them.
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  return dialog.exec();
}

}  // namespace session
