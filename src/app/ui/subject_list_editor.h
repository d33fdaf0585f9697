#pragma once
// TForm17: the subject list editor ("编辑科目列表"): subject.txt in a text box, one subject
// a line; "保存退出" writes it and closes.
#include <QDialog>
#include <QPlainTextEdit>

#include "session/context.h"
#include "session/ui/prompts.h"

namespace app {

class TForm17 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm17(session::Context& ctx, session::Prompts& prompts, QWidget* parent = nullptr);
  QPlainTextEdit* textBox() const { return Memo1; }
  // "保存退出": true when subject.txt was written (the window then closes).
  bool saveAndClose();
  QString lastMessage() const { return lastMessage_; }

 private:
  session::Context& ctx_;
  session::Prompts& prompts_;
  QPlainTextEdit* Memo1;
  QString lastMessage_;
};

}  // namespace app
