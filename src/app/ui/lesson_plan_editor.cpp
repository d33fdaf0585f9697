/*
 * Edits which of the 7 × 8 lessons of a week are taught and with what subject. The constructor
 * loads the subject list and the plan into pairs of check box and combo box; confirm gathers the
 * pairs into a PlanGrid, checks it against choices_, saves it and closes the dialog. choices_
 * feeds both the drop-downs and that check, so reloadChoices refreshes the two together. Days and
 * periods count from 1, and at() turns them into array indexes.
 */
#include "app/ui/lesson_plan_editor.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "app/ui/subject_list_editor.h"
#include "schoolshare/plan_source.h"

namespace app {
namespace {
const char* const kDays[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
const char* const kPeriods[] = {"第一节", "第二节", "第三节", "第四节",
                                "第五节", "第六节", "第七节", "第八节"};
// Expects n from 1 up: 0 would wrap to the largest size_t, far outside the arrays.
size_t at(int n) { return static_cast<size_t>(n - 1); }
}  // namespace

TForm4::TForm4(session::Context& ctx, session::Prompts& prompts, Hooks hooks, QWidget* parent)
    : QDialog(parent), ctx_(ctx), prompts_(prompts), hooks_(std::move(hooks)) {
  setObjectName("TForm4");
  setWindowTitle("我的课程");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("课程表", this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  heading->setFont(big);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);

  // The grid panel: row labels on the left, day labels on top, pairs placed as the plan
  // always was (check box at d × 110 − 70, subject box at d × 110 − 30, top p × 48 − 38).
  auto* panel = new QWidget(this);
  panel->setObjectName("gridPanel");
  // The label sizes shift the whole formula: day 3, period 2 puts its check box at x = 56 + 330 -
  // 70 = 316, y = 24 + 96 - 38 = 82.
  const int labelW = 56, labelH = 24;
  panel->setFixedSize(labelW + 7 * 110 + 10, labelH + 8 * 48 + 4);
  for (int d = 1; d <= 7; ++d) {
    auto* day = new QLabel(kDays[d - 1], panel);
    day->setGeometry(labelW + d * 110 - 70, 2, 100, labelH - 4);
  }
  for (int p = 1; p <= 8; ++p) {
    auto* period = new QLabel(kPeriods[p - 1], panel);
    period->setGeometry(4, labelH + p * 48 - 38, labelW - 6, 24);
  }

  // Load errors stay in the results and are told at the end, when the dialog is built; the boxes
  // are filled from whatever came back.
  const timetable::SubjectListLoad subjects = timetable::loadOrCreateSubjectList(ctx_.dataDir);
  choices_ = schoolshare::withSchoolSubjects(ctx_.dataDir, subjects.subjects);
  const timetable::PlanGridLoad plan = timetable::loadPlanGrid(ctx_.dataDir);
  for (int d = 1; d <= 7; ++d) {
    for (int p = 1; p <= 8; ++p) {
      const timetable::PlanCell& cell = plan.grid[at(d)][at(p)];
      auto* check = new QCheckBox(QString("%1 %2").arg(d).arg(p), panel);
      check->setObjectName(QString("check%1%2").arg(d).arg(p));
      check->setGeometry(labelW + d * 110 - 70, labelH + p * 48 - 38, 40, 24);
      auto* combo = new QComboBox(panel);
      combo->setObjectName(QString("subject%1%2").arg(d).arg(p));
      combo->setEditable(true);
      // Typed text does not join the drop-down, which keeps it equal to choices_.
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setGeometry(labelW + d * 110 - 30, labelH + p * 48 - 38, 60, 24);
      for (const auto& s : choices_) combo->addItem(QString::fromStdString(s));
      combo->setCurrentText(QString::fromStdString(cell.subject));
      check->setChecked(cell.lesson);
      // Set by hand because the connection comes later, and a box left unticked emits no toggled
      // signal anyway. A hidden combo box keeps its text, and confirm reads it as well.
      combo->setVisible(cell.lesson);
      connect(check, &QCheckBox::toggled, combo, &QComboBox::setVisible);
      checks_[at(d)][at(p)] = check;
      combos_[at(d)][at(p)] = combo;
    }
  }
  layout->addWidget(panel);

  auto* note = new QLabel(
      "提示：将本班上的课打勾，且必须为每节课指定科目，科目前的数字表示星期几第几节课                     ",
      this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* row = new QHBoxLayout;
  auto* link = new QLabel("<a href=\"#\">下拉列表中没有你要的科目，点这里添加</a>", this);
  link->setObjectName("subjectLink");
  connect(link, &QLabel::linkActivated, this, [this](const QString&) { openSubjectListEditor(); });
  row->addWidget(link);
  selectAll_ = new QCheckBox("全选", this);
  selectAll_->setObjectName("selectAll");
  // Each box that changes emits toggled itself, so its subject box appears or disappears with it.
  connect(selectAll_, &QCheckBox::toggled, this, [this](bool on) {
    for (auto& day : checks_) {
      for (QCheckBox* c : day) c->setChecked(on);
    }
  });
  row->addWidget(selectAll_);
  row->addStretch();
  classButton_ = new QPushButton("管理班级", this);
  classButton_->setObjectName("classButton");
  classButton_->setVisible(static_cast<bool>(hooks_.classSettings));
  connect(classButton_, &QPushButton::clicked, this, [this] {
    if (hooks_.classSettings) hooks_.classSettings(this);
  });
  auto* cancel = new QPushButton("取消", this);
  cancel->setObjectName("cancelButton");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* ok = new QPushButton("确定", this);
  ok->setObjectName("okButton");
  ok->setDefault(true);
  // A focused auto-default button takes over Enter in a QDialog; with the flag off, focus here
  // leaves Enter to the default button.
  classButton_->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
  row->addWidget(classButton_);
  row->addWidget(cancel);
  row->addWidget(ok);
  layout->addLayout(row);

  if (!subjects.result) tell(QString::fromStdString(subjects.result.error));
  if (!plan.result) {
    // Without the flags file the editor opens with no lesson ticked; "确定" creates it.
    tell(QString::fromStdString(plan.result.error) + "\r已按一周没有课打开，点“确定”会新建这个文件。");
  }
}

QCheckBox* TForm4::lessonBox(int weekday, int period) const {
  if (weekday < 1 || weekday > 7 || period < 1 || period > 8) return nullptr;
  return checks_[at(weekday)][at(period)];
}

QComboBox* TForm4::subjectBox(int weekday, int period) const {
  if (weekday < 1 || weekday > 7 || period < 1 || period > 8) return nullptr;
  return combos_[at(weekday)][at(period)];
}

void TForm4::tell(const QString& text) {
  lastMessage_ = text;
  prompts_.notice(this, text, "我的课程");
}

// The choices are read again whichever way the editor was closed, so a subject added there is
// offered without reopening this dialog.
void TForm4::openSubjectListEditor() {
  TForm17 editor(ctx_, prompts_, this);
  prompts_.exec(editor);
  reloadChoices();
}

void TForm4::reloadChoices() {
  choices_ = schoolshare::withSchoolSubjects(ctx_.dataDir,
                                             timetable::loadOrCreateSubjectList(ctx_.dataDir).subjects);
  for (auto& day : combos_) {
    for (QComboBox* combo : day) {
      // clear() also empties the edit field, so the chosen text is kept aside and put back, even
      // when the new list lacks it.
      const QString text = combo->currentText();
      combo->clear();
      for (const auto& s : choices_) combo->addItem(QString::fromStdString(s));
      combo->setCurrentText(text);
    }
  }
}

// Each refusal returns false and leaves the dialog open with its entries, so the user can correct
// them and confirm again.
bool TForm4::confirm() {
  timetable::PlanGrid grid;
  for (int d = 1; d <= 7; ++d) {
    for (int p = 1; p <= 8; ++p) {
      grid[at(d)][at(p)].lesson = checks_[at(d)][at(p)]->isChecked();
      grid[at(d)][at(p)].subject = combos_[at(d)][at(p)]->currentText().toStdString();
    }
  }
  const timetable::PlanCheck check = timetable::checkPlanGrid(grid, choices_);
  if (check.problem == timetable::PlanProblem::EmptySubject) {
    tell(timetable::kEmptySubjectMessage);
    return false;
  }
  if (check.problem == timetable::PlanProblem::NotInList) {
    QComboBox* combo = combos_[at(check.weekday)][at(check.period)];
    // The question does not pass through tell, so the message is recorded here.
    lastMessage_ = timetable::kNotInListQuestion;
    if (prompts_.question(this, "我的课程", timetable::kNotInListQuestion)) {
      if (hooks_.classSettings) hooks_.classSettings(this);
    } else {
      combo->setFocus();
    }
    return false;
  }
  if (auto r = timetable::savePlanGrid(ctx_.dataDir, grid, choices_); !r) {
    tell("无法保存课程表：" + QString::fromStdString(r.error));
    return false;
  }
  // Called after the save succeeded, so a listener that reads the files finds the new plan.
  if (hooks_.saved) hooks_.saved();
  accept();
  return true;
}

}  // namespace app
