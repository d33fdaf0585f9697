/*
 * Lets the user assign a season to each month and saves the result through the session state. The
 * constructor reads the current map and ticks one button per row; after that the ticked buttons
 * themselves hold the choice, and confirm() collects them into a new map. Nothing is saved until
 * then, so cancelling needs no undo.
 */
#include "app/ui/seasonal_switch_dialog.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>


namespace app {
namespace {
const char* const kMonths[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                               "七月", "八月", "九月", "十月", "十一月", "十二月"};
const char* const kSeasons[] = {"春季", "夏季", "秋季", "冬季"};
const char* const kPlain = "QRadioButton { background: #c0c0c0; color: black; }";
const char* const kChosen = "QRadioButton { background: #a6caf0; color: red; }";
}  // namespace

TForm2a::TForm2a(session::SessionState& state, session::Prompts& prompts, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts) {
  setObjectName("TForm2a");
  setWindowTitle("自动切换时间表设置");
  setFixedSize(600, 12 * 36 + 15 + 35 + 60);
  auto* monthHeading = new QLabel("月份", this);
  monthHeading->move(24, 16);
  auto* typeHeading = new QLabel("时间表类型", this);
  typeHeading->move(92 + 200, 16);

  const common::SeasonMap map = state_.seasonMap();
  for (int m = 1; m <= 12; ++m) {
    // Rows are 36 pixels apart: January starts at 51 and December at 447, ending at 482, which
    // leaves the OK and cancel buttons at 498 clear below.
    const int top = m * 36 + 15;
    auto* label = new QLabel(kMonths[m - 1], this);
    label->setGeometry(20, top, 68, 35);
    auto* panel = new QFrame(this);
    panel->setGeometry(92, top, 480, 35);
    panel->setStyleSheet("QFrame { background: #c0c0c0; }");
    auto* group = new QButtonGroup(panel);  // each month is a group of its own
    for (int c = 1; c <= 4; ++c) {
      auto* b = new QRadioButton(kSeasons[c - 1], panel);
      // The tag packs month and column, so December's fourth button has 124; highlight() divides
      // by 10 to get the month back.
      b->setProperty("tag", m * 10 + c);
      b->setObjectName(QString("month%1_%2").arg(m).arg(c));
      b->setGeometry(c * 128 - 120, 12, 100, 20);
      b->setStyleSheet(kPlain);
      group->addButton(b);
      buttons_[static_cast<size_t>(m - 1)][static_cast<size_t>(c - 1)] = b;
      connect(b, &QRadioButton::clicked, this, [this, b] { highlight(b); });
    }
    // The map counts seasons from 1, so its values must be 1 to 4 for this index to stay inside
    // the row.
    highlight(buttons_[static_cast<size_t>(m - 1)][static_cast<size_t>(map[static_cast<size_t>(m - 1)] - 1)]);
  }
  auto* ok = new QPushButton("确定", this);
  ok->setObjectName("okButton");
  ok->setDefault(true);
  ok->setGeometry(380, 13 * 36 + 30, 90, 30);
  auto* cancel = new QPushButton("取消", this);
  cancel->setObjectName("cancelButton");
  cancel->setGeometry(482, 13 * 36 + 30, 90, 30);
  connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton* TForm2a::button(int month, int column) const {
  if (month < 1 || month > 12 || column < 1 || column > 4) return nullptr;
  return buttons_[static_cast<size_t>(month - 1)][static_cast<size_t>(column - 1)];
}

// Serves both the constructor and clicks, so it ticks the button as well as colouring it.
// setChecked() does not emit clicked, so the handler is not entered again.
void TForm2a::highlight(QRadioButton* clicked) {
  const int row = clicked->property("tag").toInt() / 10;
  for (QRadioButton* b : buttons_[static_cast<size_t>(row - 1)]) b->setStyleSheet(kPlain);
  clicked->setChecked(true);
  clicked->setStyleSheet(kChosen);
}

bool TForm2a::confirm() {
  common::SeasonMap map{};
  for (int m = 1; m <= 12; ++m) {
    // Column 1 stands if no button of the row is ticked, so the saved map has a valid season for
    // each month.
    map[static_cast<size_t>(m - 1)] = 1;
    for (int c = 1; c <= 4; ++c) {
      if (button(m, c)->isChecked()) map[static_cast<size_t>(m - 1)] = c;
    }
  }
  if (auto r = state_.changeSeasonMap(map); !r) {
    lastMessage_ = QString::fromStdString(r.error);
    prompts_.notice(this, lastMessage_);
    return false;
  }
  accept();
  return true;
}

}  // namespace app
