/*
 * Runs the settings window of the bar, with changes of look previewed on the bar before they are
 * saved. The constructor copies the stored settings into initial_, starts a preview, builds the
 * controls and connects them last. Most simple settings go through one table: control() makes a
 * widget from its row and remembers it in bound_, and draft() reads these widgets back over a copy
 * of initial_. confirm() checks that draft, saves it, applies the autorun entry and has the bar
 * reload. However the window closes, done() ends the preview, either keeping or undoing what the
 * bar shows.
 */
#include "app/ui/settings_dialog.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "app/ui/bar_window.h"
#include "common/data_files.h"
#include "platform/autorun.h"
#include "qtcommon/colour.h"
#include "schoolshare/plan_source.h"
#include "schoolshare/share_address.h"
#include "schoolshare/ui/share_sync.h"
#include "qtcommon/utf8_text.h"

namespace app {
namespace {

using qtcommon::qs;

using qtcommon::fromQColor;
using qtcommon::toQColor;

// The class box reads class.ini again each time its list drops down.
class ClassComboBox : public QComboBox {
 public:
  ClassComboBox(std::function<void()> beforePopup, QWidget* parent)
      : QComboBox(parent), beforePopup_(std::move(beforePopup)) {}
  // The callback must run first: the base class shows the items present at that moment, so a later
  // refill would miss this popup.
  void showPopup() override {
    beforePopup_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> beforePopup_;
};

// The controls that stand for one setting each. The key is a row of common::kMainSettingsTable,
// which gives the control its range and its value; "确定" reads each back into that key.
enum class Control {
  Flag,      // a check box ticked while the flag is on
  FlagOff,   // a check box ticked while the flag is off
  Slider,    // a horizontal slider over the key's range
  Seconds,   // a number box over the key's range, in seconds
  Text,      // a line of text
  ThreeWay,  // radio buttons "手动", "上课时显示", "软件启动时显示" for the values 0, 1, 2
};

struct KeyControl {
  // The kind must suit the type of the key's field: the flags use boolField, Slider, Seconds and
  // ThreeWay use intField, and Text uses textField.
  std::string_view key;
  Control kind;
  const char* name;     // objectName (radio buttons: the prefix of name0, name1, name2)
  const char* caption;  // the box's text, the label before the control or the group's title
};

// Rows are found by key, so their order has no effect on the layout. A new simple setting needs a
// row here and a control() call in one of the build functions; draft() then picks it up by itself.
constexpr KeyControl kKeyControls[] = {
    {"fontsize", Control::Slider, "sizeSlider", "文字大小"},
    {"trandparentvalue", Control::Slider, "transparencySlider", "文字透明度："},
    {"fautocolor", Control::Flag, "autoColorBox", "自动更换颜色"},
    {"ftransparent", Control::Flag, "transparentBox", "背景透明"},
    {"fborder", Control::Flag, "borderBox", "边框"},
    {"username", Control::Text, "userEdit", "教师姓名"},
    {"schoolname", Control::Text, "schoolEdit", "学校名称"},
    {"fhintwindow", Control::FlagOff, "noHintBox", "不弹出提示窗"},
    {"fschool", Control::Flag, "schoolBox", "显示学校名称"},
    {"fsound", Control::Flag, "soundBox", "声音提示"},
    {"autorun", Control::Flag, "autorunBox", "随电脑启动运行（自动运行）"},
    {"freporttime", Control::Flag, "reportBox", "整点语音报时"},
    {"fautopoweroff", Control::Flag, "powerOffBox", "定时关机"},
    {"belloffset", Control::Seconds, "bellOffsetBox", "铃声校准"},
    {"dianmin", Control::ThreeWay, "rollCall", "课堂点名窗口显示"},
    {"jiaobian", Control::ThreeWay, "pointer", "电子教鞭窗口显示"},
    {"lessonhint", Control::Flag, "lessonHintBox", "鼠标移动到主窗口时滑出课程提示"},
    {"fcountdown", Control::Flag, "countdownBox", "中考高考倒计时"},
    {"fkejian", Control::Flag, "kejianBox", "文件秒开"},
};

// The index is the stored value, so reordering these captions would change what saved settings
// mean.
constexpr const char* kThreeWayCaptions[] = {"手动", "上课时显示", "软件启动时显示"};

// A key missing from the table is a programming mistake, not bad user data, hence the logic_error
// instead of a null result.
const KeyControl& keyControl(std::string_view key) {
  for (const KeyControl& c : kKeyControls) {
    if (c.key == key) return c;
  }
  throw std::logic_error("no control for key " + std::string(key));
}

// The control of `c`, showing the value of `s`. A three-way group returns its QButtonGroup
// (the group box is its parent).
QObject* makeControl(const KeyControl& c, const common::MainSettings& s, QWidget* parent) {
  // The row holds pointers to members of MainSettings, so s.*row.intField below reaches the field
  // of this key without a case for each setting.
  const common::MainKey& row = common::kMainSettingsTable.row(c.key);
  const QString caption = QString::fromUtf8(c.caption);
  switch (c.kind) {
    case Control::Flag:
    case Control::FlagOff: {
      auto* box = new QCheckBox(caption, parent);
      box->setObjectName(c.name);
      // The comparison inverts the flag for FlagOff only. With fhintwindow on, true != true gives
      // false and "不弹出提示窗" is unticked; with it off, false != true ticks the box.
      box->setChecked((s.*row.boolField) != (c.kind == Control::FlagOff));
      return box;
    }
    case Control::Slider: {
      auto* slider = new QSlider(Qt::Horizontal, parent);
      slider->setObjectName(c.name);
      slider->setRange(row.min, row.max);
      // A stored value outside the range shows as the nearest end, and draft() later reads that
      // end back.
      slider->setValue(std::clamp(s.*row.intField, row.min, row.max));
      return slider;
    }
    case Control::Seconds: {
      auto* box = new QSpinBox(parent);
      box->setObjectName(c.name);
      box->setRange(row.min, row.max);
      box->setSuffix(" 秒");
      box->setValue(s.*row.intField);
      return box;
    }
    case Control::Text: {
      auto* edit = new QLineEdit(qs(s.*row.textField), parent);
      edit->setObjectName(c.name);
      return edit;
    }
    case Control::ThreeWay: {
      auto* box = new QGroupBox(caption, parent);
      auto* group = new QButtonGroup(box);
      auto* layout = new QVBoxLayout(box);
      // The second limit keeps the index inside the caption array even if the key's range in the
      // settings table grows beyond 0 to 2.
      for (int i = row.min; i <= row.max && i < static_cast<int>(std::size(kThreeWayCaptions)); ++i) {
        auto* b = new QRadioButton(kThreeWayCaptions[i], box);
        b->setObjectName(QString::fromUtf8(c.name) + QString::number(i));
        b->setChecked(i == s.*row.intField);
        // The button's id is the setting's value, which lets readControl() take checkedId() as the
        // result.
        group->addButton(b, i);
        layout->addWidget(b);
      }
      return group;
    }
  }
  return nullptr;
}

// The value the control of `c` shows, into `s`.
void readControl(const KeyControl& c, const QObject* control, common::MainSettings& s) {
  // The inverse of makeControl(). The casts below are unchecked, so the control must have been
  // made from the same table row.
  const common::MainKey& row = common::kMainSettingsTable.row(c.key);
  switch (c.kind) {
    case Control::Flag:
    case Control::FlagOff:
      // Applies the same inversion as makeControl(): an unticked FlagOff box gives false != true,
      // so the flag is stored as on.
      s.*row.boolField = static_cast<const QCheckBox*>(control)->isChecked() != (c.kind == Control::FlagOff);
      return;
    case Control::Slider: s.*row.intField = static_cast<const QSlider*>(control)->value(); return;
    case Control::Seconds: s.*row.intField = static_cast<const QSpinBox*>(control)->value(); return;
    case Control::Text:
      s.*row.textField = static_cast<const QLineEdit*>(control)->text().toStdString();
      return;
    case Control::ThreeWay:
      // checkedId() is -1 when no button is ticked, as happens when the stored value matched none
      // of them; the lowest allowed value is then used.
      s.*row.intField = std::max(row.min, static_cast<const QButtonGroup*>(control)->checkedId());
      return;
  }
}

QPushButton* namedButton(const char* caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

QLabel* captionOf(std::string_view key, QWidget* parent) {
  return new QLabel(QString::fromUtf8(keyControl(key).caption), parent);
}

// Compares whole family names without regard to case, so "arial" matches "Arial" but "Ari" does
// not. It is needed because the font box accepts typed text.
bool fontInstalled(const QString& family) {
  for (const QString& f : QFontDatabase::families()) {
    if (f.compare(family, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// The keys whose controls have a subsystem's button beside them; a button for any other key
// goes to the row left of "确定".
constexpr std::string_view kClassKey = "classname", kCountdownKey = "fcountdown",
                           kKejianKey = "fkejian";

// The button for `key` takes the offering subsystem's caption; without one it is hidden.
void offerButton(QPushButton* button, const session::Subsystems& subsystems,
                 std::string_view key) {
  // The result is null when no subsystem offers a button for the key. An offered button without an
  // object name leaves the one given by namedButton() in place.
  const session::SettingsButton* b = session::settingsButtonFor(subsystems, key);
  button->setVisible(b != nullptr);
  if (!b) return;
  button->setText(b->caption);
  if (!b->objectName.isEmpty()) button->setObjectName(b->objectName);
}

}  // namespace

TForm5::TForm5(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
               TForm1& bar, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::Tool),
      ctx_(ctx),
      state_(state),
      prompts_(prompts),
      bar_(bar) {
  setObjectName("TForm5");
  setWindowTitle("晴川讲台通");
  // initial_ is the base of the later draft: it supplies the starting values of the controls and
  // also carries the settings that have no control in this window.
  initial_ = draftFromSettings(state_.settings());
  // The font family and size come from what the bar shows, not from the stored settings, so the
  // controls agree with the visible bar when the window opens.
  initial_.settings.fontname = bar_.barFont().family().toStdString();
  initial_.settings.fontsize = bar_.barFont().pointSize();
  // Must come before anything can preview, so that the bar can return to its look from before the
  // dialog. done() and the destructor hold the matching endPreview().
  bar_.beginPreview();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buildButtonRow());
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  columns->addWidget(buildLookGroup());
  columns->addWidget(buildOtherGroup());
  columns->addLayout(buildWindowColumn());
  layout->addWidget(buildShareGroup());
  layout->addLayout(buildOkCancel());
  // Push buttons in a QDialog are auto-default, so Enter could press one of these when it has the
  // focus. Switching that off leaves Enter to the default button, "确定".
  for (QPushButton* b : {lessonPlanButton_, timetableButton_, classButton_, textColorButton_,
                         backColorButton_, borderColorButton_}) {
    b->setAutoDefault(false);
  }

  // Windows of other parts are offered only when they exist.
  const session::Subsystems& subsystems = bar_.subsystems();
  // The build functions must have run by now, because the buttons and the class link are created
  // there.
  offerButton(classButton_, subsystems, kClassKey);
  classLink_->setVisible(session::settingsButtonFor(subsystems, kClassKey) != nullptr);
  offerButton(countdownButton_, subsystems, kCountdownKey);
  offerButton(kejianButton_, subsystems, kKejianKey);
  // Looks up bound controls by key, so it can only run once the groups have made them; bound()
  // throws for a key not yet made.
  updateEnabled();
  updateShareStatus();
  // Connected last, so that filling in the starting values above does not trigger previews or
  // class checks.
  connectControls();
}

// Makes the control, records it in bound_ under its key and returns the widget to lay out. Call it
// once per key: bound() finds only the first entry, while draft() reads them all, so a later
// duplicate would overwrite the earlier one's value.
QWidget* TForm5::control(std::string_view key, QWidget* parent) {
  QObject* made = makeControl(keyControl(key), initial_.settings, parent);
  bound_.emplace_back(key, made);
  // A QButtonGroup is not a widget, so the layout gets the group box around it, while bound_ keeps
  // the group itself for its checkedId().
  if (auto* group = qobject_cast<QButtonGroup*>(made)) return static_cast<QWidget*>(group->parent());
  return static_cast<QWidget*>(made);
}

template <class W>
W* TForm5::bound(std::string_view key) const {
  // The cast is unchecked: W must be the class makeControl() builds for this key, for example
  // QSlider for "fontsize" and QCheckBox for "fborder".
  for (const auto& [k, control] : bound_) {
    if (k == key) return static_cast<W*>(control);
  }
  throw std::logic_error("no control for key " + std::string(key));
}

QLayout* TForm5::buildButtonRow() {
  auto* heading = new QLabel("设置", this);
  QFont hf = heading->font();
  hf.setPointSize(hf.pointSize() + 6);
  hf.setBold(true);
  heading->setFont(hf);
  auto* top = new QHBoxLayout;
  top->addWidget(heading);
  top->addStretch();
  lessonPlanButton_ = namedButton("设置课程表", "lessonPlanButton", this);
  timetableButton_ = namedButton("设置时间表", "timetableButton", this);
  classButton_ = namedButton("设置班级与学生", "classButton", this);
  top->addWidget(lessonPlanButton_);
  top->addWidget(timetableButton_);
  top->addWidget(classButton_);
  return top;
}

QWidget* TForm5::buildLookGroup() {
  auto* look = new QGroupBox("主窗口显示效果", this);
  look->setObjectName("lookGroup");
  look->installEventFilter(this);
  auto* grid = new QGridLayout(look);
  fontBox_ = new QFontComboBox(look);
  fontBox_->setObjectName("fontBox");
  // Typing is allowed, so the text may name a font this computer lacks; confirm() refuses such a
  // name before anything is saved.
  fontBox_->setEditable(true);
  fontBox_->setCurrentFont(bar_.barFont());
  grid->addWidget(new QLabel("字体", look), 0, 0);
  grid->addWidget(fontBox_, 0, 1, 1, 2);
  textColorButton_ = namedButton("文字颜色", "textColorButton", look);
  backColorButton_ = namedButton("背景颜色", "backColorButton", look);
  borderColorButton_ = namedButton("边框颜色", "borderColorButton", look);
  grid->addWidget(textColorButton_, 1, 0);
  grid->addWidget(backColorButton_, 1, 1);
  grid->addWidget(borderColorButton_, 1, 2);
  grid->addWidget(captionOf("fontsize", look), 2, 0);
  grid->addWidget(control("fontsize", look), 2, 1, 1, 2);
  // The transparency moves in steps of 5.
  auto* transparency = static_cast<QSlider*>(control("trandparentvalue", look));
  // These steps cover the keyboard and clicks on the groove. Dragging can still stop between them,
  // which the valueChanged handler in connectControls() rounds.
  transparency->setSingleStep(5);
  transparency->setPageStep(5);
  transparency->setTickInterval(5);
  transparency->setTickPosition(QSlider::TicksBelow);
  grid->addWidget(captionOf("trandparentvalue", look), 3, 0);
  grid->addWidget(transparency, 3, 1, 1, 2);
  grid->addWidget(control("fautocolor", look), 4, 0);
  grid->addWidget(control("ftransparent", look), 4, 1);
  grid->addWidget(control("fborder", look), 4, 2);
  return look;
}

QWidget* TForm5::buildOtherGroup() {
  auto* other = new QGroupBox("其它", this);
  other->setObjectName("otherGroup");
  other->installEventFilter(this);
  auto* grid = new QGridLayout(other);
  // The next free grid row. The last widget placed in a row uses row++, so inserting a line moves
  // the ones below it without renumbering.
  int row = 0;
  QWidget* user = control("username", other);
  QWidget* school = control("schoolname", other);
  for (const auto& [key, edit] : {std::pair{"username", user}, std::pair{"schoolname", school}}) {
    grid->addWidget(captionOf(key, other), row, 0);
    grid->addWidget(edit, row++, 1, 1, 2);
  }
  classBox_ = new ClassComboBox([this] { fillClassBox(); }, other);
  classBox_->setObjectName("classBox");
  classBox_->setEditable(true);
  // Without NoInsert, pressing Enter would add any typed text to the list, even a class that
  // checkClassBox() then rejects.
  classBox_->setInsertPolicy(QComboBox::NoInsert);
  fillClassBox();
  // Set after the fill, because fillClassBox() restores the text it found, and that was still
  // empty.
  classBox_->setCurrentText(qs(initial_.settings.classname));
  grid->addWidget(new QLabel("班级名：", other), row, 0);
  grid->addWidget(classBox_, row++, 1);
  // The target is a dummy; it only makes the text clickable, so that the label emits
  // linkActivated, which opens the class settings.
  classLink_ = new QLabel("<a href=\"#\">列表中没有你的班级点这里</a>", other);
  classLink_->setObjectName("classLink");
  grid->addWidget(classLink_, row++, 1, 1, 2);
  grid->addWidget(control("fhintwindow", other), row, 0);
  grid->addWidget(control("fschool", other), row++, 1);
  grid->addWidget(control("fsound", other), row++, 0);
  // The sound file shown is "hint.wav" when the stored one does not exist.
  soundLabel_ = new QLabel("自定义声音", other);
  soundLabel_->setObjectName("soundLabel");
  const std::string& sound = initial_.settings.soundfile;
  // The stored name is tried first as a file resolved by ctx_, then as a path as it stands; either
  // one is enough. draft() reads the edit below, so when "hint.wav" replaces a missing file,
  // confirming stores that name.
  const bool soundExists =
      QFileInfo::exists(qs(ctx_.fileUtf8(sound))) || QFileInfo::exists(qs(sound));
  soundEdit_ = new QLineEdit(soundExists ? qs(sound) : QString("hint.wav"), other);
  soundEdit_->setObjectName("soundEdit");
  soundButton_ = namedButton("...", "soundButton", other);
  soundButton_->setFixedWidth(32);
  grid->addWidget(soundLabel_, row, 0);
  grid->addWidget(soundEdit_, row, 1);
  grid->addWidget(soundButton_, row++, 2);
  grid->addWidget(control("autorun", other), row++, 0, 1, 3);
  grid->addWidget(control("freporttime", other), row++, 0, 1, 3);
  QWidget* powerOff = control("fautopoweroff", other);
  hourBox_ = new QComboBox(other);
  hourBox_->setObjectName("hourBox");
  for (const auto& h : powerOffHourChoices()) hourBox_->addItem(qs(h));
  // This box is not editable, so setCurrentText() only selects an entry with exactly this text; an
  // hour that is not among the choices leaves the selection as it was.
  hourBox_->setCurrentText(QString::number(initial_.settings.poweroffhour));
  minuteBox_ = new QComboBox(other);
  minuteBox_->setObjectName("minuteBox");
  // Unlike the hour, the minute can be typed freely, so it travels as minuteText in the draft
  // instead of being converted to a number here.
  minuteBox_->setEditable(true);
  minuteBox_->setInsertPolicy(QComboBox::NoInsert);
  for (const auto& m : powerOffMinuteChoices()) minuteBox_->addItem(qs(m));
  minuteBox_->setCurrentText(qs(initial_.minuteText));
  auto* power = new QHBoxLayout;
  power->addWidget(powerOff);
  power->addWidget(hourBox_);
  power->addWidget(new QLabel("时", other));
  power->addWidget(minuteBox_);
  power->addWidget(new QLabel("分", other));
  grid->addLayout(power, row++, 0, 1, 3);
  QWidget* bellOffset = control("belloffset", other);
  bellOffset->setToolTip(
      "学校铃声比电脑时钟快几秒（慢则填负数）。主窗口、提示窗和铃声都按学校铃声走。");
  auto* bellLabel = captionOf("belloffset", other);
  bellLabel->setToolTip(bellOffset->toolTip());
  grid->addWidget(bellLabel, row, 0);
  grid->addWidget(bellOffset, row++, 1);
  return other;
}

QLayout* TForm5::buildWindowColumn() {
  auto* column = new QVBoxLayout;
  column->addWidget(control("dianmin", this));
  column->addWidget(control("jiaobian", this));
  column->addWidget(control("lessonhint", this));
  QWidget* countdown = control("fcountdown", this);
  countdownButton_ = namedButton("倒计时设置", "countdownButton", this);
  QWidget* kejian = control("fkejian", this);
  kejianButton_ = namedButton("课件集合设置", "kejianButton", this);
  // Puts each check box on one line with the button for its details; updateEnabled() greys the
  // button while its box is unticked.
  for (const auto& [box, button] : {std::pair{countdown, countdownButton_}, std::pair{kejian, kejianButton_}}) {
    auto* line = new QHBoxLayout;
    line->addWidget(box);
    line->addWidget(button);
    column->addLayout(line);
  }
  column->addStretch();
  return column;
}

QWidget* TForm5::buildShareGroup() {
  auto* share = new QGroupBox("学校共享时间表", this);
  share->setObjectName("shareGroup");
  share->installEventFilter(this);
  auto* grid = new QGridLayout(share);
  shareEdit_ = new QLineEdit(qs(initial_.settings.schoolshare), share);
  shareEdit_->setObjectName("shareEdit");
  shareEdit_->setPlaceholderText("smb://服务器/共享名/文件夹 或 \\\\服务器\\共享名\\文件夹（不用时留空）");
  shareTestButton_ = namedButton("测试", "shareTestButton", share);
  shareTestButton_->setAutoDefault(false);
  grid->addWidget(new QLabel("学校共享文件夹", share), 0, 0);
  grid->addWidget(shareEdit_, 0, 1);
  grid->addWidget(shareTestButton_, 0, 2);
  // Makes a line across all three columns for the test result or the share state. The texts can be
  // long, so they wrap, and they can be selected for copying.
  auto addLine = [share, grid](const char* name, int row) {
    auto* label = new QLabel(share);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(label, row, 0, 1, 3);
    return label;
  };
  shareTestLabel_ = addLine("shareTestLabel", 1);
  shareTestLabel_->hide();  // until the first test
  shareStatusLabel_ = addLine("shareStatusLabel", 2);
  grid->setColumnStretch(1, 1);
  return share;
}

QLayout* TForm5::buildOkCancel() {
  auto* buttons = new QHBoxLayout;
  // The subsystems' buttons for keys without a control of their own, left of "确定".
  for (const session::Subsystem& sub : bar_.subsystems()) {
    for (const session::SettingsButton& b : sub.settingsButtons) {
      // These three keys already have buttons in the top row or beside their check boxes, so
      // adding them here would show them twice.
      if (b.key == kClassKey || b.key == kCountdownKey || b.key == kKejianKey) continue;
      auto* button = new QPushButton(b.caption, this);
      button->setObjectName(b.objectName);
      button->setAutoDefault(false);
      // The lambda keeps its own copy of the open function, because the loop variable b is gone by
      // the time of a click.
      connect(button, &QPushButton::clicked, this, [this, open = b.open] { open(this); });
      buttons->addWidget(button);
    }
  }
  buttons->addStretch();
  okButton_ = namedButton("确定", "okButton", this);
  okButton_->setDefault(true);
  cancelButton_ = namedButton("取消", "cancelButton", this);
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  return buttons;
}

void TForm5::connectControls() {
  // The bar may have no share sync. When it has one, the status line is refreshed after each
  // fetch, with this as the receiver, so the connection ends with the dialog.
  if (schoolshare::ShareSync* sync = bar_.schoolShare()) {
    connect(sync, &schoolshare::ShareSync::fetched, this, [this] { updateShareStatus(); });
  }
  connect(shareTestButton_, &QPushButton::clicked, this, [this] { testShare(); });
  // Previews.
  connect(fontBox_, &QFontComboBox::currentFontChanged, this,
          [this](const QFont& f) { bar_.previewFontFace(f.family()); });
  connect(bound<QSlider>("fontsize"), &QSlider::valueChanged, this,
          [this](int v) { bar_.previewFontSize(v); });
  connect(bound<QSlider>("trandparentvalue"), &QSlider::valueChanged, this, [this](int v) {
    // Rounds to the nearest multiple of 5: 7 gives 9 / 5 * 5 = 5, and 8 gives 10. Setting the
    // rounded value emits valueChanged again, and that inner call does the preview; the return
    // keeps the unrounded value from reaching the bar.
    const int stepped = (v + 2) / 5 * 5;  // steps of 5
    if (stepped != v) {
      bound<QSlider>("trandparentvalue")->setValue(stepped);
      return;
    }
    bar_.previewOpacity(v);
  });
  connect(textColorButton_, &QPushButton::clicked, this, [this] {
    // Starts from the text colour the bar is showing, whereas the background and border choosers
    // start from the colours in initial_. A cancelled chooser returns nothing and changes nothing.
    if (auto c = prompts_.chooseColor(this, toQColor(bar_.colors().text), "文字颜色")) {
      chooseTextColor(fromQColor(*c));
    }
  });
  connect(backColorButton_, &QPushButton::clicked, this, [this] {
    if (auto c = prompts_.chooseColor(this, toQColor(initial_.settings.backcolor), "背景颜色")) {
      chooseBackColor(fromQColor(*c));
    }
  });
  connect(borderColorButton_, &QPushButton::clicked, this, [this] {
    if (auto c = prompts_.chooseColor(this, toQColor(initial_.settings.bordercolor), "边框颜色")) {
      chooseBorderColor(fromQColor(*c));
    }
  });
  connect(bound<QCheckBox>("fautocolor"), &QCheckBox::toggled, this, [this](bool on) {
    updateEnabled();
    bar_.previewAutoColor(on);
  });
  connect(bound<QCheckBox>("ftransparent"), &QCheckBox::toggled, this, [this](bool on) {
    // The colours come from initial_, so ones picked in this window but not yet saved are used
    // when the switch changes.
    bar_.previewTransparent(on, initial_.settings.backcolor, initial_.settings.bordercolor);
    updateEnabled();
  });
  connect(bound<QCheckBox>("fborder"), &QCheckBox::toggled, this,
          [this](bool on) { bar_.previewBorder(on); });
  connect(bound<QCheckBox>("fsound"), &QCheckBox::toggled, this, [this] { updateEnabled(); });
  connect(soundButton_, &QPushButton::clicked, this, [this] {
    const QString file = prompts_.openFileName(this, "自定义声音", "波形文件 (*.wav);;MID (*.mid)",
                                               qs(ctx_.fileUtf8("")));
    // An empty name means that no file was chosen, so the previous entry stays.
    if (!file.isEmpty()) soundEdit_->setText(file);
  });
  // Typed text is checked when the edit is finished by Enter or loses the focus; the activated
  // signal below covers a pick from the list.
  connect(classBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] { checkClassBox(); });
  connect(classBox_, &QComboBox::activated, this, [this](int) { checkClassBox(); });
  connect(bound<QCheckBox>("fcountdown"), &QCheckBox::toggled, this, [this] { updateEnabled(); });
  connect(countdownButton_, &QPushButton::clicked, this, [this] {
    if (auto* b = session::settingsButtonFor(bar_.subsystems(), kCountdownKey)) b->open(this);
  });
  connect(bound<QCheckBox>("fkejian"), &QCheckBox::toggled, this, [this](bool on) {
    updateEnabled();
    const session::SettingsButton* b = session::settingsButtonFor(bar_.subsystems(), kKejianKey);
    // The subsystem hears of the switch at once, not on "确定". The callback is optional, so it is
    // tested before the call.
    if (b && b->switchToggled) b->switchToggled(on);
  });
  connect(kejianButton_, &QPushButton::clicked, this, [this] {
    if (auto* b = session::settingsButtonFor(bar_.subsystems(), kKejianKey)) b->open(this);
  });
  connect(classButton_, &QPushButton::clicked, this, [this] { openClassSettings(); });
  connect(classLink_, &QLabel::linkActivated, this, [this](const QString&) { openClassSettings(); });
  connect(lessonPlanButton_, &QPushButton::clicked, this, [this] {
    bar_.openLessonPlanEditor(this);
    // The bar's class may have changed while the editor was open, so the box takes the stored name
    // again. This also replaces a class chosen here but not yet saved.
    classBox_->setCurrentText(qs(state_.settings().classname));
  });
  connect(timetableButton_, &QPushButton::clicked, this, [this] { bar_.openTimetableEditor(this); });
  connect(okButton_, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Covers a dialog destroyed without passing through done(). After a normal close this is a second
// call, so endPreview() has to leave the bar alone once the preview is over.
TForm5::~TForm5() { bar_.endPreview(false); }

// accept(), reject() and closing the window all come through here, which makes it the one place to
// settle the preview.
void TForm5::done(int result) {
  // "确定" keeps what the bar shows (it has just read the saved settings); anything else
  // brings back what it showed before the dialog opened.
  bar_.endPreview(result == QDialog::Accepted);
  QDialog::done(result);
}

// lastMessage_ holds only the newest text, so when confirm() reports more than one thing the last
// one remains.
void TForm5::tell(const QString& text) {
  lastMessage_ = text;
  prompts_.notice(this, text);
}

QStringList TForm5::classChoices() const {
  QStringList out;
  // Each section name in the class file is a class name. The file is read on each call, so classes
  // added while this window is open are found.
  for (const auto& name : common::IniFile(ctx_.file(common::files::kClasses)).sections()) out << qs(name);
  out.sort();
  // A class the bar already uses stays acceptable even before class.ini lists it.
  const QString barClass = qs(state_.settings().classname);
  // Added after the sort, so the bar's class comes first. The test ignores case to avoid listing
  // one class under two spellings.
  if (!barClass.isEmpty() && !out.contains(barClass, Qt::CaseInsensitive)) out.prepend(barClass);
  return out;
}

void TForm5::updateShareStatus() {
  const schoolshare::ShareSync* sync = bar_.schoolShare();
  const auto& last = sync ? sync->lastOutcome() : std::nullopt;
  // Describes the saved share address and its last fetch, not the text being typed in shareEdit_,
  // which only testShare() uses.
  shareStatusLabel_->setText(qs(schoolshare::describeShareState(
      bar_.planSource(), !state_.settings().schoolshare.empty(), sync && sync->fetching(),
      last ? &*last : nullptr)));
}

void TForm5::testShare() {
  // Tests the address as typed, before it is saved. The checks go from cheap to costly: an empty
  // address, one with a problem and an absent sync are each answered in the label without starting
  // a fetch.
  const schoolshare::ShareAddress address =
      schoolshare::parseShareAddress(shareEdit_->text().toStdString());
  shareTestLabel_->show();
  if (address.form == schoolshare::AddressForm::None) {
    shareTestLabel_->setText("请先填写学校共享文件夹的地址。");
    return;
  }
  if (!address.problem.empty()) {
    shareTestLabel_->setText(qs(address.problem));
    return;
  }
  schoolshare::ShareSync* sync = bar_.schoolShare();
  if (!sync) {
    shareTestLabel_->setText("无法测试：程序没有启用学校共享时间表。");
    return;
  }
  // Stays disabled until the callback below enables it, so a second click cannot start another
  // test while one is running.
  shareTestButton_->setEnabled(false);
  shareTestLabel_->setText("正在测试，请稍候……");
  sync->test(address.text, this, [this](const schoolshare::FetchOutcome& outcome) {
    shareTestButton_->setEnabled(true);
    const bool good = outcome.statusWord() == "ok";
    shareTestLabel_->setText((good ? QString("测试成功：") : QString("测试未通过：")) +
                            qs(outcome.describe()));
  });
}

void TForm5::fillClassBox() {
  // clear() also empties the edit line of an editable box, so the text is kept and put back. A
  // half-typed name thus survives opening the list.
  const QString text = classBox_->currentText();
  classBox_->clear();
  classBox_->addItems(classChoices());
  classBox_->setCurrentText(text);
}

// Accepts a listed class in any letter case and otherwise falls back to the bar's stored class
// with a message. The box is changed by setCurrentText(), which emits neither editingFinished nor
// activated, so the check does not call itself.
void TForm5::checkClassBox() {
  const QString text = classBox_->currentText();
  for (const QString& c : classChoices()) {
    if (c.compare(text, Qt::CaseInsensitive) == 0) {
      // Takes over the spelling of the list: if it has "3A" and the user typed "3a", the box
      // changes to "3A" without a message.
      if (c != text) classBox_->setCurrentText(c);
      return;
    }
  }
  classBox_->setCurrentText(qs(state_.settings().classname));
  tell("请从下拉列表中选择班级，要创建新班级，请点设置班级与学生");
}

void TForm5::openClassSettings() {
  const session::SettingsButton* b = session::settingsButtonFor(bar_.subsystems(), kClassKey);
  if (!b) return;
  b->open(this);
  // Classes may have been added or removed in that window, so the list is read again; the text in
  // the box stays as it was.
  fillClassBox();
}

// Derives the enabled states from the check boxes alone, so it can be called after any toggle and
// in any order.
void TForm5::updateEnabled() {
  const bool autoColor = bound<QCheckBox>("fautocolor")->isChecked();
  textColorButton_->setEnabled(!autoColor);
  borderColorButton_->setEnabled(!autoColor);
  // The background colour has two conditions: it is also unavailable while the background is
  // transparent, when chooseBackColor() ignores it as well.
  backColorButton_->setEnabled(!autoColor && !bound<QCheckBox>("ftransparent")->isChecked());
  countdownButton_->setEnabled(bound<QCheckBox>("fcountdown")->isChecked());
  kejianButton_->setEnabled(bound<QCheckBox>("fkejian")->isChecked());
  const bool sound = bound<QCheckBox>("fsound")->isChecked();
  soundLabel_->setEnabled(sound);
  soundEdit_->setEnabled(sound);
  soundButton_->setEnabled(sound);
}

void TForm5::chooseTextColor(common::Color c) {
  // No control holds a colour, so the choice is kept in initial_, from where draft() copies it.
  // Cancelling discards it with the dialog.
  initial_.settings.fontcolor = c;
  bar_.previewTextColor(c);
}

void TForm5::chooseBackColor(common::Color c) {
  // The button is already disabled in this state; the test covers a direct call of this method.
  if (bound<QCheckBox>("ftransparent")->isChecked()) return;
  initial_.settings.backcolor = c;
  bar_.previewBackColor(c);
}

void TForm5::chooseBorderColor(common::Color c) {
  initial_.settings.bordercolor = c;
  bar_.previewBorderColor(c);
}

SettingsDraft TForm5::draft() const {
  // Starting from a copy keeps the settings without a control, and the chosen colours, at their
  // values in initial_; the lines below replace only what the window shows.
  SettingsDraft d = initial_;
  common::MainSettings& f = d.settings;
  for (const auto& [key, control] : bound_) readControl(keyControl(key), control, f);
  f.fontname = fontBox_->currentText().toStdString();
  f.classname = classBox_->currentText().toStdString();
  f.soundfile = soundEdit_->text().toStdString();
  // toInt() gives 0 for text that is not a number, such as an empty box.
  f.poweroffhour = hourBox_->currentText().toInt();
  d.minuteText = minuteBox_->currentText().trimmed().toStdString();
  // Stores the parser's form of the address instead of the typed characters; testShare() passes
  // the same form to the sync.
  f.schoolshare = schoolshare::parseShareAddress(shareEdit_->text().toStdString()).text;
  return d;
}

bool TForm5::confirm() {
  // A class that is not in the list goes back to the bar's class (with the message) and
  // stops here; a difference in letter case only is corrected silently.
  const QString typedClass = classBox_->currentText();
  // Checked again here because the text may have changed without an editingFinished or activated
  // signal, for example when confirm() is called directly.
  checkClassBox();
  if (classBox_->currentText().compare(typedClass, Qt::CaseInsensitive) != 0) return false;
  const SettingsDraft d = draft();
  // The checks come before the first write, so a refused draft leaves the settings untouched and
  // the window open for correction.
  if (const std::string problem = checkSettingsDraft(d); !problem.empty()) {
    tell(qs(problem));
    return false;
  }
  const common::MainSettings& f = d.settings;
  // An empty font name skips this check; any other name must match an installed family.
  if (!f.fontname.empty() && !fontInstalled(qs(f.fontname))) {
    tell("这台电脑上没有安装字体“" + qs(f.fontname) + "”，请从列表中选择字体。");
    return false;
  }
  // Copied before the save, because change() replaces the stored value that the comparison further
  // down needs.
  const std::string oldShare = state_.settings().schoolshare;
  if (auto r = state_.change(settingsToSave(d), common::kSettingsDialogKeys); !r) {
    tell("无法保存设置：" + qs(r.error));
    return false;
  }
  const std::string command = platform::autorunCommand(
      QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdString());
  // Comes after the save, so the system's autorun entry is touched only once the settings have
  // been stored. The callback lets applyAutorun() show messages while it works.
  const AutorunChange change = applyAutorun(ctx_.platform, f.autorun, command,
                                            [this](const std::string& m) { tell(qs(m)); });
  if (!change.result) {
    tell(qs(change.result.error));
    return false;
  }
  // A message can also come with a successful change; it is shown and the confirmation goes on.
  if (!change.message.empty()) tell(qs(change.message));
  // Must precede accept(): that leads to done(), which tells the bar to keep what it shows, and by
  // then it has to be showing the saved settings.
  bar_.reloadSettings();
  // Another school share (or none): the timetable may come from elsewhere now.
  if (state_.settings().schoolshare != oldShare) bar_.reloadTimetable();
  accept();
  return true;
}

// Sees the events of the group boxes that installed this dialog as their filter. handle() gets
// events of any type here, so it has to pick out the mouse ones itself. Returning the base result
// lets the boxes go on with their normal handling.
bool TForm5::eventFilter(QObject* watched, QEvent* event) {
  // The two group boxes drag the dialog like its background.
  drag_.handle(event);
  return QDialog::eventFilter(watched, event);
}

// The three mouse handlers and the event filter feed the same drag_, so a drag works alike on the
// bare background and on a group box.
void TForm5::mousePressEvent(QMouseEvent* e) { drag_.handle(e); }

void TForm5::mouseMoveEvent(QMouseEvent* e) { drag_.handle(e); }

void TForm5::mouseReleaseEvent(QMouseEvent* e) { drag_.handle(e); }

}  // namespace app
