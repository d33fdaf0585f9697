/*
 * Lets the teacher edit the subject list as plain text. The constructor fills the box from the
 * data folder, and saving turns the text back into a cleaned list, writes it and closes the
 * window; on a refusal the window stays open with the text intact.
 */
#include "app/ui/subject_list_editor.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text_list.h"
#include "timetable/lesson_plan_edit.h"

namespace app {

// CustomizeWindowHint with only the title hint drops the close button; Escape still rejects the
// dialog, which writes nothing.
TForm17::TForm17(session::Context& ctx, session::Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(ctx), prompts_(prompts) {
  setObjectName("TForm17");
  setWindowTitle("编辑科目列表");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("编辑科目列表", this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  heading->setFont(f);
  layout->addWidget(heading);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  const timetable::SubjectListLoad list = timetable::loadOrCreateSubjectList(ctx_.dataDir);
  QStringList lines;
  for (const auto& s : list.subjects) lines << QString::fromStdString(s);
  Memo1->setPlainText(lines.join('\n'));
  Memo1->setMinimumSize(220, 320);
  layout->addWidget(Memo1);
  layout->addWidget(new QLabel("说明：每个科目占一行", this));
  auto* save = new QPushButton("保存退出", this);
  save->setObjectName("saveButton");
  connect(save, &QPushButton::clicked, this, [this] { saveAndClose(); });
  layout->addWidget(save);
  // A failed load is reported last, after the box has been filled with whatever list came back.
  if (!list.result) {
    lastMessage_ = QString::fromStdString(list.result.error);
    prompts_.notice(this, lastMessage_);
  }
}

bool TForm17::saveAndClose() {
  const std::vector<std::string> subjects = timetable::cleanSubjectList(Memo1->toPlainText().toStdString());
  // Tested after cleaning, so what counts is the cleaned list, not whether the box holds
  // characters.
  if (subjects.empty()) {
    lastMessage_ = "科目列表不能是空的，请至少输入一个科目，每个科目占一行。";
    prompts_.notice(this, lastMessage_);
    return false;
  }
  if (auto r = common::saveTextList(ctx_.file(timetable::kSubjectListFile), subjects); !r) {
    lastMessage_ = "无法保存科目列表：" + QString::fromStdString(r.error);
    prompts_.notice(this, lastMessage_);
    return false;
  }
  accept();
  return true;
}

}  // namespace app
