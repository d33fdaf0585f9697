#pragma once
// TForm2a: the seasonal switch dialog ("自动切换时间表设置"): twelve rows of four radio buttons
// mapping each month to a season; "确定" writes section "autotime" of lessontimer.ini.
#include <QDialog>
#include <QRadioButton>
#include <array>

#include "session/session_state.h"
#include "session/ui/prompts.h"

namespace app {

class TForm2a : public QDialog {
  Q_OBJECT
 public:
  TForm2a(session::SessionState& state, session::Prompts& prompts, QWidget* parent = nullptr);

  // The radio button of month 1..12, column 1..4 (春季 … 冬季).
  QRadioButton* button(int month, int column) const;
  // "确定": writes the twelve keys and closes; a file that cannot be written is reported and
  // the dialog stays open.
  bool confirm();
  QString lastMessage() const { return lastMessage_; }

 private:
  void highlight(QRadioButton* clicked);

  session::SessionState& state_;
  session::Prompts& prompts_;
  std::array<std::array<QRadioButton*, 4>, 12> buttons_{};
  QString lastMessage_;
};

}  // namespace app
