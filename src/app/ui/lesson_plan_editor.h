#pragma once
// TForm4: the lesson plan editor ("我的课程"): one check box and one subject box per weekday
// and period; "确定" writes the flags (我的课程.txt) and the subjects (mylesson.ini) and lets
// the bar re-read them.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>

#include "session/context.h"
#include "session/ui/prompts.h"
#include "timetable/lesson_plan_edit.h"

namespace app {

class TForm4 : public QDialog {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<void(QWidget*)> classSettings;  // "管理班级"; the button is hidden when empty
    std::function<void()> saved;                  // the bar's init
  };
  TForm4(session::Context& ctx, session::Prompts& prompts, Hooks hooks, QWidget* parent = nullptr);

  QCheckBox* lessonBox(int weekday, int period) const;
  QComboBox* subjectBox(int weekday, int period) const;
  QCheckBox* selectAllBox() const { return selectAll_; }
  QPushButton* classButton() const { return classButton_; }
  // "确定": true when both files were written (the editor then closes).
  bool confirm();
  // After the subject list editor: every subject box reloads its choices.
  void reloadChoices();
  void openSubjectListEditor();
  QString lastMessage() const { return lastMessage_; }

 private:
  void tell(const QString& text);

  session::Context& ctx_;
  session::Prompts& prompts_;
  Hooks hooks_;
  std::array<std::array<QCheckBox*, 8>, 7> checks_{};
  std::array<std::array<QComboBox*, 8>, 7> combos_{};
  std::vector<std::string> choices_;
  QCheckBox* selectAll_ = nullptr;
  QPushButton* classButton_ = nullptr;
  QString lastMessage_;
};

}  // namespace app
