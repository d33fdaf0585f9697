#pragma once
// Every message box, question, input box, file dialog, colour chooser and modal run of the
// program's windows goes through this one object, so that tests answer them without a person
// at the screen. Each stays above the program's topmost windows (the bar, a frozen screen).
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>
#include <set>

namespace session {

class Prompts {
 public:
  enum class Icon { Information, Warning, Critical };
  virtual ~Prompts() = default;
  // A message box that waits for "OK" (a carriage return in the text is a line break). An
  // empty title is the program's title.
  virtual void message(QWidget* parent, const QString& text, const QString& title = {},
                       Icon icon = Icon::Information);
  // A message that does not wait: it opens over its parent, stays above other windows and
  // closes itself when dismissed, so that the bar keeps ticking and a modal dialog behind it
  // keeps working. It blocks no window of the program, and while one of the program's windows
  // fills its screen (a full-screen show) it waits until that has gone.
  virtual void notice(QWidget* parent, const QString& text, const QString& title = {});
  // What the program says by itself (not in answer to a click): a notice, once per `cause`
  // while the program runs. True when it was shown now.
  bool noticeOnce(QWidget* parent, const QString& cause, const QString& text,
                  const QString& title = {});
  // Yes or No; `warning` shows the warning icon.
  virtual bool question(QWidget* parent, const QString& title, const QString& text,
                        bool warning = false);
  // Nothing on cancel.
  virtual std::optional<QString> inputText(QWidget* parent, const QString& title,
                                           const QString& prompt);
  // Empty on cancel. `filter` is a Qt filter such as "文本文件 (*.txt)". Without
  // `confirmOverwrite` the caller asks its own question about an existing file.
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& proposed, const QString& defaultSuffix = {},
                               bool confirmOverwrite = true);
  virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& folder = {});
  // An existing folder (a new one may be made there), starting in `start`; empty on cancel.
  virtual QString folderName(QWidget* parent, const QString& title, const QString& start = {});
  virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial,
                                            const QString& title = {});
  virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial);
  // Runs a dialog modally, above the program's always-on-top windows, and returns its result
  // code.
  virtual int exec(QDialog& dialog);

 private:
  std::set<QString> noticed_;
};

}  // namespace session
