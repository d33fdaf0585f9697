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
  void showPopup() override {
    beforePopup_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> beforePopup_;
};

QButtonGroup* threeWayGroup(QGroupBox* box, const QString& prefix, int value) {
  auto* group = new QButtonGroup(box);
  auto* layout = new QVBoxLayout(box);
  const char* captions[] = {"手动", "上课时显示", "软件启动时显示"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(captions[i], box);
    b->setObjectName(prefix + QString::number(i));
    b->setChecked(i == value);
    group->addButton(b, i);
    layout->addWidget(b);
  }
  return group;
}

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
  initial_ = draftFromSettings(state_.settings());
  initial_.settings.fontname = bar_.barFont().family().toStdString();
  initial_.settings.fontsize = bar_.barFont().pointSize();
  bar_.beginPreview();

  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("设置", this);
  QFont hf = heading->font();
  hf.setPointSize(hf.pointSize() + 6);
  hf.setBold(true);
  heading->setFont(hf);
  auto* top = new QHBoxLayout;
  top->addWidget(heading);
  top->addStretch();
  lessonPlanButton = new QPushButton("设置课程表", this);
  timetableButton = new QPushButton("设置时间表", this);
  classButton = new QPushButton("设置班级与学生", this);
  lessonPlanButton->setObjectName("lessonPlanButton");
  timetableButton->setObjectName("timetableButton");
  classButton->setObjectName("classButton");
  top->addWidget(lessonPlanButton);
  top->addWidget(timetableButton);
  top->addWidget(classButton);
  layout->addLayout(top);

  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);

  // --- 主窗口显示效果 ---
  auto* look = new QGroupBox("主窗口显示效果", this);
  look->setObjectName("lookGroup");
  look->installEventFilter(this);
  auto* lookLayout = new QGridLayout(look);
  fontBox = new QFontComboBox(look);
  fontBox->setObjectName("fontBox");
  fontBox->setEditable(true);
  fontBox->setCurrentFont(bar_.barFont());
  lookLayout->addWidget(new QLabel("字体", look), 0, 0);
  lookLayout->addWidget(fontBox, 0, 1, 1, 2);
  textColorButton = new QPushButton("文字颜色", look);
  backColorButton = new QPushButton("背景颜色", look);
  borderColorButton = new QPushButton("边框颜色", look);
  lookLayout->addWidget(textColorButton, 1, 0);
  lookLayout->addWidget(backColorButton, 1, 1);
  lookLayout->addWidget(borderColorButton, 1, 2);
  sizeSlider = new QSlider(Qt::Horizontal, look);
  sizeSlider->setObjectName("sizeSlider");
  sizeSlider->setRange(5, 60);
  sizeSlider->setValue(std::clamp(initial_.settings.fontsize, 5, 60));
  lookLayout->addWidget(new QLabel("文字大小", look), 2, 0);
  lookLayout->addWidget(sizeSlider, 2, 1, 1, 2);
  transparencySlider = new QSlider(Qt::Horizontal, look);
  transparencySlider->setObjectName("transparencySlider");
  transparencySlider->setRange(0, 90);
  transparencySlider->setSingleStep(5);
  transparencySlider->setPageStep(5);
  transparencySlider->setTickInterval(5);
  transparencySlider->setTickPosition(QSlider::TicksBelow);
  transparencySlider->setValue(initial_.settings.trandparentvalue);
  lookLayout->addWidget(new QLabel("文字透明度：", look), 3, 0);
  lookLayout->addWidget(transparencySlider, 3, 1, 1, 2);
  autoColorBox = new QCheckBox("自动更换颜色", look);
  transparentBox = new QCheckBox("背景透明", look);
  borderBox = new QCheckBox("边框", look);
  autoColorBox->setChecked(initial_.settings.fautocolor);
  transparentBox->setChecked(initial_.settings.ftransparent);
  borderBox->setChecked(initial_.settings.fborder);
  lookLayout->addWidget(autoColorBox, 4, 0);
  lookLayout->addWidget(transparentBox, 4, 1);
  lookLayout->addWidget(borderBox, 4, 2);
  columns->addWidget(look);

  // --- 其它 ---
  auto* other = new QGroupBox("其它", this);
  other->setObjectName("otherGroup");
  other->installEventFilter(this);
  auto* otherLayout = new QGridLayout(other);
  int row = 0;
  userEdit = new QLineEdit(qs(initial_.settings.username), other);
  userEdit->setObjectName("userEdit");
  schoolEdit = new QLineEdit(qs(initial_.settings.schoolname), other);
  schoolEdit->setObjectName("schoolEdit");
  otherLayout->addWidget(new QLabel("教师姓名", other), row, 0);
  otherLayout->addWidget(userEdit, row++, 1, 1, 2);
  otherLayout->addWidget(new QLabel("学校名称", other), row, 0);
  otherLayout->addWidget(schoolEdit, row++, 1, 1, 2);
  classBox = new ClassComboBox([this] { fillClassBox(); }, other);
  classBox->setObjectName("classBox");
  classBox->setEditable(true);
  classBox->setInsertPolicy(QComboBox::NoInsert);
  fillClassBox();
  classBox->setCurrentText(qs(initial_.settings.classname));
  otherLayout->addWidget(new QLabel("班级名：", other), row, 0);
  otherLayout->addWidget(classBox, row++, 1);
  classLink = new QLabel("<a href=\"#\">列表中没有你的班级点这里</a>", other);
  classLink->setObjectName("classLink");
  otherLayout->addWidget(classLink, row++, 1, 1, 2);
  noHintBox = new QCheckBox("不弹出提示窗", other);
  schoolBox = new QCheckBox("显示学校名称", other);
  noHintBox->setChecked(!initial_.settings.fhintwindow);
  schoolBox->setChecked(initial_.settings.fschool);
  otherLayout->addWidget(noHintBox, row, 0);
  otherLayout->addWidget(schoolBox, row++, 1);
  soundBox = new QCheckBox("声音提示", other);
  soundBox->setObjectName("soundBox");
  soundBox->setChecked(initial_.settings.fsound);
  otherLayout->addWidget(soundBox, row++, 0);
  soundLabel = new QLabel("自定义声音", other);
  const bool soundExists = QFileInfo::exists(qs(ctx_.fileUtf8(initial_.settings.soundfile))) ||
                           QFileInfo::exists(qs(initial_.settings.soundfile));
  soundEdit = new QLineEdit(soundExists ? qs(initial_.settings.soundfile) : QString("hint.wav"), other);
  soundEdit->setObjectName("soundEdit");
  soundButton = new QPushButton("...", other);
  soundButton->setFixedWidth(32);
  otherLayout->addWidget(soundLabel, row, 0);
  otherLayout->addWidget(soundEdit, row, 1);
  otherLayout->addWidget(soundButton, row++, 2);
  autorunBox = new QCheckBox("随电脑启动运行（自动运行）", other);
  autorunBox->setObjectName("autorunBox");
  autorunBox->setChecked(initial_.settings.autorun);
  reportBox = new QCheckBox("整点语音报时", other);
  reportBox->setChecked(initial_.settings.freporttime);
  otherLayout->addWidget(autorunBox, row++, 0, 1, 3);
  otherLayout->addWidget(reportBox, row++, 0, 1, 3);
  powerOffBox = new QCheckBox("定时关机", other);
  powerOffBox->setChecked(initial_.settings.fautopoweroff);
  hourBox = new QComboBox(other);
  hourBox->setObjectName("hourBox");
  for (const auto& h : powerOffHourChoices()) hourBox->addItem(qs(h));
  hourBox->setCurrentText(QString::number(initial_.settings.poweroffhour));
  minuteBox = new QComboBox(other);
  minuteBox->setObjectName("minuteBox");
  minuteBox->setEditable(true);
  minuteBox->setInsertPolicy(QComboBox::NoInsert);
  for (const auto& m : powerOffMinuteChoices()) minuteBox->addItem(qs(m));
  minuteBox->setCurrentText(qs(initial_.minuteText));
  auto* power = new QHBoxLayout;
  power->addWidget(powerOffBox);
  power->addWidget(hourBox);
  power->addWidget(new QLabel("时", other));
  power->addWidget(minuteBox);
  power->addWidget(new QLabel("分", other));
  otherLayout->addLayout(power, row++, 0, 1, 3);
  bellOffsetBox = new QSpinBox(other);
  bellOffsetBox->setObjectName("bellOffsetBox");
  bellOffsetBox->setRange(-common::kMaxBellOffset, common::kMaxBellOffset);
  bellOffsetBox->setSuffix(" 秒");
  bellOffsetBox->setValue(initial_.settings.belloffset);
  bellOffsetBox->setToolTip(
      "学校铃声比电脑时钟快几秒（慢则填负数）。主窗口、提示窗和铃声都按学校铃声走。");
  auto* bellLabel = new QLabel("铃声校准", other);
  bellLabel->setToolTip(bellOffsetBox->toolTip());
  otherLayout->addWidget(bellLabel, row, 0);
  otherLayout->addWidget(bellOffsetBox, row++, 1);
  columns->addWidget(other);

  auto* third = new QVBoxLayout;
  auto* rollCall = new QGroupBox("课堂点名窗口显示", this);
  rollCallGroup = threeWayGroup(rollCall, "rollCall", initial_.settings.dianmin);
  auto* pointer = new QGroupBox("电子教鞭窗口显示", this);
  pointerGroup = threeWayGroup(pointer, "pointer", initial_.settings.jiaobian);
  third->addWidget(rollCall);
  third->addWidget(pointer);
  lessonHintBox = new QCheckBox("鼠标移动到主窗口时滑出课程提示", this);
  lessonHintBox->setChecked(initial_.settings.lessonhint);
  third->addWidget(lessonHintBox);
  countdownBox = new QCheckBox("中考高考倒计时", this);
  countdownBox->setChecked(initial_.settings.fcountdown);
  countdownButton = new QPushButton("倒计时设置", this);
  kejianBox = new QCheckBox("文件秒开", this);
  kejianBox->setChecked(initial_.settings.fkejian);
  kejianButton = new QPushButton("课件集合设置", this);
  auto* cd = new QHBoxLayout;
  cd->addWidget(countdownBox);
  cd->addWidget(countdownButton);
  third->addLayout(cd);
  auto* kj = new QHBoxLayout;
  kj->addWidget(kejianBox);
  kj->addWidget(kejianButton);
  third->addLayout(kj);
  third->addStretch();
  columns->addLayout(third);

  // --- 学校共享时间表 ---
  auto* share = new QGroupBox("学校共享时间表", this);
  share->setObjectName("shareGroup");
  share->installEventFilter(this);
  auto* shareLayout = new QGridLayout(share);
  shareEdit = new QLineEdit(qs(initial_.settings.schoolshare), share);
  shareEdit->setObjectName("shareEdit");
  shareEdit->setPlaceholderText("smb://服务器/共享名/文件夹 或 \\\\服务器\\共享名\\文件夹（不用时留空）");
  shareTestButton = new QPushButton("测试", share);
  shareTestButton->setObjectName("shareTestButton");
  shareTestButton->setAutoDefault(false);
  shareLayout->addWidget(new QLabel("学校共享文件夹", share), 0, 0);
  shareLayout->addWidget(shareEdit, 0, 1);
  shareLayout->addWidget(shareTestButton, 0, 2);
  shareTestLabel = new QLabel(share);
  shareTestLabel->setObjectName("shareTestLabel");
  shareTestLabel->setWordWrap(true);
  shareTestLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  shareTestLabel->hide();  // until the first test
  shareLayout->addWidget(shareTestLabel, 1, 0, 1, 3);
  shareStatusLabel = new QLabel(share);
  shareStatusLabel->setObjectName("shareStatusLabel");
  shareStatusLabel->setWordWrap(true);
  shareStatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  shareLayout->addWidget(shareStatusLabel, 2, 0, 1, 3);
  shareLayout->setColumnStretch(1, 1);
  layout->addWidget(share);
  updateShareStatus();
  if (schoolshare::ShareSync* sync = bar_.schoolShare()) {
    connect(sync, &schoolshare::ShareSync::fetched, this, [this] { updateShareStatus(); });
  }
  connect(shareTestButton, &QPushButton::clicked, this, [this] { testShare(); });

  auto* buttons = new QHBoxLayout;
  for (const session::Subsystem& sub : bar_.subsystems()) {
    for (const session::SettingsButton& b : sub.settingsButtons) {
      if (b.key == kClassKey || b.key == kCountdownKey || b.key == kKejianKey) continue;
      auto* button = new QPushButton(b.caption, this);
      button->setObjectName(b.objectName);
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, [this, open = b.open] { open(this); });
      buttons->addWidget(button);
    }
  }
  buttons->addStretch();
  auto* ok = new QPushButton("确定", this);
  ok->setObjectName("okButton");
  ok->setDefault(true);
  for (QPushButton* b : {lessonPlanButton, timetableButton, classButton, textColorButton,
                         backColorButton, borderColorButton}) {
    b->setAutoDefault(false);
  }
  auto* cancel = new QPushButton("取消", this);
  cancel->setObjectName("cancelButton");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // Windows of other parts are offered only when they exist.
  const session::Subsystems& subsystems = bar_.subsystems();
  offerButton(classButton, subsystems, kClassKey);
  classLink->setVisible(session::settingsButtonFor(subsystems, kClassKey) != nullptr);
  offerButton(countdownButton, subsystems, kCountdownKey);
  offerButton(kejianButton, subsystems, kKejianKey);
  updateEnabled();

  // Previews.
  connect(fontBox, &QFontComboBox::currentFontChanged, this,
          [this](const QFont& f) { bar_.previewFontFace(f.family()); });
  connect(sizeSlider, &QSlider::valueChanged, this, [this](int v) { bar_.previewFontSize(v); });
  connect(transparencySlider, &QSlider::valueChanged, this, [this](int v) {
    const int stepped = (v + 2) / 5 * 5;  // steps of 5
    if (stepped != v) {
      transparencySlider->setValue(stepped);
      return;
    }
    bar_.previewOpacity(v);
  });
  connect(textColorButton, &QPushButton::clicked, this, [this] {
    if (auto c = prompts_.chooseColor(this, toQColor(bar_.colors().text), "文字颜色")) {
      chooseTextColor(fromQColor(*c));
    }
  });
  connect(backColorButton, &QPushButton::clicked, this, [this] {
    if (auto c = prompts_.chooseColor(this, toQColor(initial_.settings.backcolor), "背景颜色")) {
      chooseBackColor(fromQColor(*c));
    }
  });
  connect(borderColorButton, &QPushButton::clicked, this, [this] {
    if (auto c = prompts_.chooseColor(this, toQColor(initial_.settings.bordercolor), "边框颜色")) {
      chooseBorderColor(fromQColor(*c));
    }
  });
  connect(autoColorBox, &QCheckBox::toggled, this, [this](bool on) {
    updateEnabled();
    bar_.previewAutoColor(on);
  });
  connect(transparentBox, &QCheckBox::toggled, this, [this](bool on) {
    bar_.previewTransparent(on, initial_.settings.backcolor, initial_.settings.bordercolor);
    updateEnabled();
  });
  connect(borderBox, &QCheckBox::toggled, this, [this](bool on) { bar_.previewBorder(on); });
  connect(soundBox, &QCheckBox::toggled, this, [this] { updateEnabled(); });
  connect(soundButton, &QPushButton::clicked, this, [this] {
    const QString file = prompts_.openFileName(this, "自定义声音", "波形文件 (*.wav);;MID (*.mid)",
                                               qs(ctx_.fileUtf8("")));
    if (!file.isEmpty()) soundEdit->setText(file);
  });
  connect(classBox->lineEdit(), &QLineEdit::editingFinished, this, [this] { checkClassBox(); });
  connect(classBox, &QComboBox::activated, this, [this](int) { checkClassBox(); });
  connect(countdownBox, &QCheckBox::toggled, this, [this] { updateEnabled(); });
  connect(countdownButton, &QPushButton::clicked, this, [this] {
    if (auto* b = session::settingsButtonFor(bar_.subsystems(), kCountdownKey)) b->open(this);
  });
  connect(kejianBox, &QCheckBox::toggled, this, [this](bool on) {
    updateEnabled();
    const session::SettingsButton* b = session::settingsButtonFor(bar_.subsystems(), kKejianKey);
    if (b && b->switchToggled) b->switchToggled(on);
  });
  connect(kejianButton, &QPushButton::clicked, this, [this] {
    if (auto* b = session::settingsButtonFor(bar_.subsystems(), kKejianKey)) b->open(this);
  });
  connect(classButton, &QPushButton::clicked, this, [this] { openClassSettings(); });
  connect(classLink, &QLabel::linkActivated, this, [this](const QString&) { openClassSettings(); });
  connect(lessonPlanButton, &QPushButton::clicked, this, [this] {
    bar_.openLessonPlanEditor(this);
    classBox->setCurrentText(qs(state_.settings().classname));
  });
  connect(timetableButton, &QPushButton::clicked, this, [this] { bar_.openTimetableEditor(this); });
  connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TForm5::~TForm5() { bar_.endPreview(false); }

void TForm5::done(int result) {
  // "确定" keeps what the bar shows (it has just read the saved settings); anything else
  // brings back what it showed before the dialog opened.
  bar_.endPreview(result == QDialog::Accepted);
  QDialog::done(result);
}

void TForm5::tell(const QString& text) {
  lastMessage_ = text;
  prompts_.notice(this, text);
}

QStringList TForm5::classChoices() const {
  QStringList out;
  for (const auto& name : common::IniFile(ctx_.file(common::files::kClasses)).sections()) out << qs(name);
  out.sort();
  // A class the bar already uses stays acceptable even before class.ini lists it.
  const QString barClass = qs(state_.settings().classname);
  if (!barClass.isEmpty() && !out.contains(barClass, Qt::CaseInsensitive)) out.prepend(barClass);
  return out;
}

void TForm5::updateShareStatus() {
  const schoolshare::ShareSync* sync = bar_.schoolShare();
  const auto& last = sync ? sync->lastOutcome() : std::nullopt;
  shareStatusLabel->setText(qs(schoolshare::describeShareState(
      bar_.planSource(), !state_.settings().schoolshare.empty(), sync && sync->fetching(),
      last ? &*last : nullptr)));
}

void TForm5::testShare() {
  const schoolshare::ShareAddress address =
      schoolshare::parseShareAddress(shareEdit->text().toStdString());
  shareTestLabel->show();
  if (address.form == schoolshare::AddressForm::None) {
    shareTestLabel->setText("请先填写学校共享文件夹的地址。");
    return;
  }
  if (!address.problem.empty()) {
    shareTestLabel->setText(qs(address.problem));
    return;
  }
  schoolshare::ShareSync* sync = bar_.schoolShare();
  if (!sync) {
    shareTestLabel->setText("无法测试：程序没有启用学校共享时间表。");
    return;
  }
  shareTestButton->setEnabled(false);
  shareTestLabel->setText("正在测试，请稍候……");
  sync->test(address.text, this, [this](const schoolshare::FetchOutcome& outcome) {
    shareTestButton->setEnabled(true);
    const bool good = outcome.statusWord() == "ok";
    shareTestLabel->setText((good ? QString("测试成功：") : QString("测试未通过：")) +
                            qs(outcome.describe()));
  });
}

void TForm5::fillClassBox() {
  const QString text = classBox->currentText();
  classBox->clear();
  classBox->addItems(classChoices());
  classBox->setCurrentText(text);
}

void TForm5::checkClassBox() {
  const QString text = classBox->currentText();
  for (const QString& c : classChoices()) {
    if (c.compare(text, Qt::CaseInsensitive) == 0) {
      if (c != text) classBox->setCurrentText(c);
      return;
    }
  }
  classBox->setCurrentText(qs(state_.settings().classname));
  tell("请从下拉列表中选择班级，要创建新班级，请点设置班级与学生");
}

void TForm5::openClassSettings() {
  const session::SettingsButton* b = session::settingsButtonFor(bar_.subsystems(), kClassKey);
  if (!b) return;
  b->open(this);
  fillClassBox();
}

void TForm5::updateEnabled() {
  const bool autoColor = autoColorBox->isChecked();
  textColorButton->setEnabled(!autoColor);
  borderColorButton->setEnabled(!autoColor);
  backColorButton->setEnabled(!autoColor && !transparentBox->isChecked());
  countdownButton->setEnabled(countdownBox->isChecked());
  kejianButton->setEnabled(kejianBox->isChecked());
  soundLabel->setEnabled(soundBox->isChecked());
  soundEdit->setEnabled(soundBox->isChecked());
  soundButton->setEnabled(soundBox->isChecked());
}

void TForm5::chooseTextColor(common::Color c) {
  initial_.settings.fontcolor = c;
  bar_.previewTextColor(c);
}

void TForm5::chooseBackColor(common::Color c) {
  if (transparentBox->isChecked()) return;
  initial_.settings.backcolor = c;
  bar_.previewBackColor(c);
}

void TForm5::chooseBorderColor(common::Color c) {
  initial_.settings.bordercolor = c;
  bar_.previewBorderColor(c);
}

SettingsDraft TForm5::draft() const {
  SettingsDraft d = initial_;
  common::MainSettings& f = d.settings;
  f.username = userEdit->text().toStdString();
  f.schoolname = schoolEdit->text().toStdString();
  f.fontname = fontBox->currentText().toStdString();
  f.classname = classBox->currentText().toStdString();
  f.fontsize = sizeSlider->value();
  f.fhintwindow = !noHintBox->isChecked();
  f.fborder = borderBox->isChecked();
  f.fsound = soundBox->isChecked();
  f.fschool = schoolBox->isChecked();
  f.fcountdown = countdownBox->isChecked();
  f.soundfile = soundEdit->text().toStdString();
  f.autorun = autorunBox->isChecked();
  f.freporttime = reportBox->isChecked();
  f.dianmin = std::max(0, rollCallGroup->checkedId());
  f.jiaobian = std::max(0, pointerGroup->checkedId());
  f.lessonhint = lessonHintBox->isChecked();
  f.fautocolor = autoColorBox->isChecked();
  f.ftransparent = transparentBox->isChecked();
  f.fkejian = kejianBox->isChecked();
  f.fautopoweroff = powerOffBox->isChecked();
  f.poweroffhour = hourBox->currentText().toInt();
  d.minuteText = minuteBox->currentText().trimmed().toStdString();
  f.trandparentvalue = transparencySlider->value();
  f.belloffset = bellOffsetBox->value();
  f.schoolshare = schoolshare::parseShareAddress(shareEdit->text().toStdString()).text;
  return d;
}

bool TForm5::confirm() {
  // A class that is not in the list goes back to the bar's class (with the message) and
  // stops here; a difference in letter case only is corrected silently.
  const QString typedClass = classBox->currentText();
  checkClassBox();
  if (classBox->currentText().compare(typedClass, Qt::CaseInsensitive) != 0) return false;
  const SettingsDraft d = draft();
  if (const std::string problem = checkSettingsDraft(d); !problem.empty()) {
    tell(qs(problem));
    return false;
  }
  const common::MainSettings& f = d.settings;
  if (!f.fontname.empty() && !fontInstalled(qs(f.fontname))) {
    tell("这台电脑上没有安装字体“" + qs(f.fontname) + "”，请从列表中选择字体。");
    return false;
  }
  common::IniFile ini(ctx_.file(common::files::kMainSettings));
  if (auto r = saveSettingsDraft(ini, d); !r) {
    tell("无法保存设置：" + qs(r.error));
    return false;
  }
  const std::string command = platform::autorunCommand(
      QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdString());
  const AutorunChange change = applyAutorun(ctx_.platform, f.autorun, command,
                                            [this](const std::string& m) { tell(qs(m)); });
  if (!change.result) {
    tell(qs(change.result.error));
    return false;
  }
  if (!change.message.empty()) tell(qs(change.message));
  bar_.reloadSettings();
  accept();
  return true;
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
  // The two group boxes drag the dialog like its background.
  drag_.handle(event);
  return QDialog::eventFilter(watched, event);
}

void TForm5::mousePressEvent(QMouseEvent* e) { drag_.handle(e); }

void TForm5::mouseMoveEvent(QMouseEvent* e) { drag_.handle(e); }

void TForm5::mouseReleaseEvent(QMouseEvent* e) { drag_.handle(e); }

}  // namespace app
