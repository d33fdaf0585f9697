/*
 * Lets the user edit the countdown's settings while the widget previews many of them. The
 * constructor builds the controls, fill() loads them from the session's settings, and
 * connectLive() then writes changes straight into those settings and refreshes the widget. The
 * remaining choices are read from the controls in confirm(), which saves a copy before it replaces
 * the session's settings and updates timer, wallpaper and widget. cancel() puts back the values
 * fill() kept, and reject() leads there too. updateEnabled() derives from the controls which
 * others can be used.
 */
#include "examcountdown/ui/countdown_settings_dialog.h"

#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

#include "common/path_utf8.h"
#include "examcountdown/board.h"
#include "examcountdown/countdown_settings.h"
#include "examcountdown/exam_calendar.h"
#include "examcountdown/slogans.h"
#include "examcountdown/ui/countdown_widget.h"
#include "examcountdown/wallpaper.h"
#include "qtcommon/utf8_text.h"
#include "session/ui/screen_geometry.h"

namespace examcountdown {
namespace {

using qtcommon::qs;

// Carries over red, green and blue; the alpha of the chosen colour is dropped.
common::Color fromQColor(const QColor& c) {
  return common::makeColor(c.red(), c.green(), c.blue());
}

QComboBox* listOf(QWidget* parent, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->addItems(items);
  return box;
}

QComboBox* fontList(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems(QFontDatabase::families());
  return box;
}

// Selects `text` in a list, adding it first when the list does not hold it.
void selectText(QComboBox* box, const QString& text) {
  // findText() compares exactly and with case by default, so a stored value that differs in form
  // from its entry, such as "1.0" against "1", would be added as an entry of its own.
  int i = box->findText(text);
  if (i < 0) {
    box->insertItem(0, text);
    i = 0;
  }
  box->setCurrentIndex(i);
}

QString minutesText(double minutes) {
  return QString::fromStdString(common::formatIniReal(minutes));
}

}  // namespace

// The order matters: the controls must exist before they are named and filled, and they are filled
// before connectLive() so that loading the check boxes changes no setting. placeBesideWidget()
// comes after updateEnabled() because hiding controls alters the size it works with.
TForm102::TForm102(session::Context& ctx, CountdownSession& session, session::Prompts& prompts,
                   Hub& hub, Tform101& widget, QWidget* parent)
    : QDialog(parent), ctx_(ctx), session_(session), prompts_(prompts), hub_(hub), widget_(widget) {
  setWindowTitle("中考高考倒计时");
  setModal(true);
  buildControls();
  // The pairs hold QObject pointers because sizeStep, examType and sloganType are button groups,
  // which are not widgets.
  const std::pair<QObject*, const char*> named[] = {{examDate, "examDate"},
                                                    {sizeStep, "sizeStep"},
                                                    {dayFont, "dayFont"},
                                                    {examType, "examType"},
                                                    {examName, "examName"},
                                                    {sloganType, "sloganType"},
                                                    {editSlogans, "editSlogans"},
                                                    {autoColour, "autoColour"},
                                                    {backColour, "backColour"},
                                                    {textColour, "textColour"},
                                                    {sloganFontName, "sloganFontName"},
                                                    {sloganFontDialog, "sloganFontDialog"},
                                                    {idleSwitch, "idleSwitch"},
                                                    {idleMinutes, "idleMinutes"},
                                                    {changeMinutes, "changeMinutes"},
                                                    {showSlogan, "showSlogan"},
                                                    {transparent, "transparent"},
                                                    {sloganSize, "sloganSize"},
                                                    {sloganLength, "sloganLength"},
                                                    {scrollSpeed, "scrollSpeed"},
                                                    {opacity, "opacity"},
                                                    {noPicture, "noPicture"},
                                                    {randomBack, "randomBack"},
                                                    {keepOwnWallpaper, "keepOwnWallpaper"},
                                                    {showCountdown, "showCountdown"},
                                                    {showLessons, "showLessons"},
                                                    {showClock, "showClock"},
                                                    {showWeek, "showWeek"},
                                                    {showSloganOnBoard, "showSloganOnBoard"},
                                                    {teachingWeek, "teachingWeek"},
                                                    {marginLeft, "marginLeft"},
                                                    {marginRight, "marginRight"},
                                                    {marginBottom, "marginBottom"},
                                                    {pictureFolder, "pictureFolder"},
                                                    {embedInWallpaper, "embedInWallpaper"},
                                                    {floatingWidget, "floatingWidget"},
                                                    {okButton, "okButton"},
                                                    {cancelButton, "cancelButton"}};
  for (const auto& [part, name] : named) part->setObjectName(name);
  // The widget is visible for the preview; it reads its settings when it is shown.
  if (!widget_.isVisible()) widget_.show();
  fill();
  connectLive();
  updateEnabled();
  placeBesideWidget();
  embedInWallpaper->setFocus();
}

// Creates the controls in two columns without giving them values; fill() does that. Everything is
// parented to the dialog or to a box within it, so Qt deletes it along with the dialog.
void TForm102::buildControls() {
  auto* root = new QVBoxLayout(this);
  auto* title = new QLabel("中考高考倒计时设置  ", this);
  QFont tf = title->font();
  tf.setPointSize(tf.pointSize() + 6);
  tf.setBold(true);
  title->setFont(tf);
  root->addWidget(title);
  auto* columns = new QHBoxLayout;
  root->addLayout(columns);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto group = [this](const QString& caption, QVBoxLayout* column) {
    auto* g = new QGroupBox(caption, this);
    // Each box reports its mouse events to eventFilter(), so the dialog can also be dragged by the
    // empty area of a group.
    g->installEventFilter(this);
    column->addWidget(g);
    return g;
  };
  // Lays the buttons out three to a row. `captions` and `ids` run in parallel and must have the
  // same length; the id is the value stored in the settings, not the position in the list.
  auto radios = [this](QGroupBox* g, QGridLayout* grid, int row, const QStringList& captions,
                       const QList<int>& ids) {
    auto* buttons = new QButtonGroup(this);
    for (int i = 0; i < captions.size(); ++i) {
      auto* r = new QRadioButton(captions[i], g);
      buttons->addButton(r, ids[i]);
      grid->addWidget(r, row + i / 3, i % 3);
    }
    return buttons;
  };

  QGroupBox* mode = group("倒计时显示方式", left);
  auto* modeLayout = new QHBoxLayout(mode);
  embedInWallpaper = new QCheckBox("嵌入到桌面壁纸", mode);
  floatingWidget = new QCheckBox("浮动小窗口", mode);
  modeLayout->addWidget(embedInWallpaper);
  modeLayout->addWidget(floatingWidget);

  QGroupBox* date = group("倒计时日期", left);
  auto* dateLayout = new QHBoxLayout(date);
  examDate = new QDateEdit(date);
  examDate->setCalendarPopup(true);
  examDate->setDisplayFormat("yyyy-MM-dd");
  dateLayout->addWidget(examDate);

  QGroupBox* size = group("倒计时天数字体大小", left);
  auto* sizeGrid = new QGridLayout(size);
  // The ids skip from 3 to 6, so "超大" stores 6. Five buttons fill rows 0 and 1 ("超大" is number 4,
  // hence row 1, column 1), which is why the font list goes into row 2.
  sizeStep = radios(size, sizeGrid, 0, {"超小", "小", "中", "大", "超大"}, {0, 1, 2, 3, 6});
  dayFont = fontList(size);
  sizeGrid->addWidget(dayFont, 2, 0, 1, 3);

  QGroupBox* type = group("倒计时类型", left);
  auto* typeGrid = new QGridLayout(type);
  examType = radios(type, typeGrid, 0, {"中考", "高考", "其它"}, {1, 2, 3});
  examName = listOf(type, {"期末考试", "期中考试", "学业水平考试", "生地会考", "月考", "联考",
                           "放假", "放飞自我", "金榜题名", "春节", "段考", "班主任生日"});
  // A name outside the list can be typed in, so fill() sets the text directly instead of adding an
  // entry.
  examName->setEditable(true);
  typeGrid->addWidget(examName, 1, 0, 1, 3);

  QGroupBox* category = group("励志口号名言类型", left);
  auto* categoryGrid = new QGridLayout(category);
  sloganType = radios(category, categoryGrid, 0,
                      {"中考高考", "励志名言", "心灵鸡汤", "其它", "诗词精选", "英语名言"},
                      {1, 2, 3, 4, 5, 6});
  editSlogans = new QPushButton("编辑标语口号", category);
  categoryGrid->addWidget(editSlogans, 2, 0, 1, 3);

  QGroupBox* look = group("励志口号 名言", left);
  auto* lookGrid = new QGridLayout(look);
  autoColour = new QCheckBox("自动更换颜色", look);
  backColour = new QPushButton("背景颜色", look);
  textColour = new QPushButton("字体颜色", look);
  sloganFontName = fontList(look);
  sloganFontDialog = new QPushButton("...", look);
  lookGrid->addWidget(autoColour, 0, 0);
  lookGrid->addWidget(backColour, 0, 1);
  lookGrid->addWidget(textColour, 0, 2);
  lookGrid->addWidget(new QLabel("字体", look), 1, 0);
  lookGrid->addWidget(sloganFontName, 1, 1);
  lookGrid->addWidget(sloganFontDialog, 1, 2);

  auto* timing = new QWidget(this);
  timing->installEventFilter(this);
  left->addWidget(timing);
  auto* timingGrid = new QGridLayout(timing);
  idleSwitch = new QCheckBox("无操作", timing);
  idleMinutes =
      listOf(timing, {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "10",  "12",  "15",
                      "18", "20", "25", "30", "35", "40", "60", "90", "120", "150", "180"});
  changeMinutes = listOf(timing, {"0.1", "0.2", "0.5", "1", "5", "10", "20", "30", "40", "60", "90",
                                  "120", "240", "360", "480", "720", "1440"});
  timingGrid->addWidget(idleSwitch, 0, 0);
  timingGrid->addWidget(idleMinutes, 0, 1);
  timingGrid->addWidget(new QLabel("分钟后全屏", timing), 0, 2);
  timingGrid->addWidget(new QLabel("标语壁纸更换频率", timing), 1, 0);
  timingGrid->addWidget(changeMinutes, 1, 1);
  timingGrid->addWidget(new QLabel("分钟", timing), 1, 2);

  QGroupBox* floating = group("浮动小窗口显示设置", right);
  auto* floatingGrid = new QGridLayout(floating);
  showSlogan = new QCheckBox("显示励志口号标语", floating);
  transparent = new QCheckBox("背景透明 ", floating);
  // Without a primary screen a width of 1920 is assumed, so that the length slider still gets a
  // range.
  const int screenWidth = QGuiApplication::primaryScreen()
                              ? QGuiApplication::primaryScreen()->geometry().width()
                              : 1920;
  auto slider = [floating, floatingGrid](const QString& caption, int row, int min, int max) {
    auto* s = new QSlider(Qt::Horizontal, floating);
    s->setRange(min, max);
    floatingGrid->addWidget(new QLabel(caption, floating), row, 0);
    floatingGrid->addWidget(s, row, 1);
    return s;
  };
  floatingGrid->addWidget(showSlogan, 0, 0);
  floatingGrid->addWidget(transparent, 0, 1);
  sloganSize = slider("字体大小  ", 1, 8, 100);
  // On a screen 1920 wide the slider runs from 50 to 1893. The floor of 51 keeps the maximum above
  // the minimum on a very narrow screen.
  sloganLength = slider("标语长度  ", 2, 50, std::max(51, screenWidth - 27));
  scrollSpeed = slider("滚动速度", 3, 1, 10);
  opacity = slider("不透明度", 4, 0, 255);

  QGroupBox* board = group("全屏及壁纸显示设置", right);
  auto* boardGrid = new QGridLayout(board);
  noPicture = new QCheckBox("不显示图像", board);
  randomBack = new QCheckBox("背景颜色随机", board);
  keepOwnWallpaper = new QCheckBox("不更改原来壁纸图像", board);
  showCountdown = new QCheckBox("倒计时", board);
  showLessons = new QCheckBox("今日课程", board);
  showClock = new QCheckBox("时间（不会在壁纸中显示）", board);
  showWeek = new QCheckBox("周次", board);
  showSloganOnBoard = new QCheckBox("标语口号", board);
  QStringList weeks;
  for (int w = 1; w <= 25; ++w) weeks << QString::number(w);
  // The empty entry stands for no teaching week in the range 1 to 25; confirm() then leaves the
  // stored start week alone.
  weeks << "";
  teachingWeek = listOf(board, weeks);
  QStringList sides, bottoms;
  for (int m = 0; m <= 50; m += 5) sides << QString::number(m);
  bottoms << "2"
          << "5"
          << "8"
          << "10";
  for (int m = 15; m <= 50; m += 5) bottoms << QString::number(m);
  bottoms << "60"
          << "70"
          << "80";
  marginLeft = listOf(board, sides);
  marginRight = listOf(board, sides);
  marginBottom = listOf(board, bottoms);
  pictureFolder = new QPushButton("更换壁纸文件夹", board);
  boardGrid->addWidget(noPicture, 0, 0);
  boardGrid->addWidget(randomBack, 0, 1);
  boardGrid->addWidget(keepOwnWallpaper, 1, 0, 1, 2);
  boardGrid->addWidget(showCountdown, 2, 0);
  boardGrid->addWidget(showLessons, 2, 1);
  boardGrid->addWidget(showClock, 3, 0, 1, 2);
  boardGrid->addWidget(showWeek, 4, 0);
  boardGrid->addWidget(showSloganOnBoard, 4, 1);
  auto* weekRow = new QHBoxLayout;
  weekRow->addWidget(new QLabel("现在是本学期第                   周", board));
  weekRow->addWidget(teachingWeek);
  boardGrid->addLayout(weekRow, 5, 0, 1, 2);
  auto* marginRow = new QHBoxLayout;
  marginRow->addWidget(new QLabel("距边界（%）：", board));
  marginRow->addWidget(new QLabel("左", board));
  marginRow->addWidget(marginLeft);
  marginRow->addWidget(new QLabel("右 ", board));
  marginRow->addWidget(marginRight);
  marginRow->addWidget(new QLabel("下  ", board));
  marginRow->addWidget(marginBottom);
  boardGrid->addLayout(marginRow, 6, 0, 1, 2);
  boardGrid->addWidget(new QLabel("（标语口号的字体大小随标语口号的显示范围改变）", board), 7, 0, 1,
                       2);
  boardGrid->addWidget(pictureFolder, 8, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  okButton = new QPushButton("确定", this);
  okButton->setDefault(true);
  cancelButton = new QPushButton("取消", this);
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  right->addStretch();
  right->addLayout(buttons);
  // The dialog filters its own events as well, which makes its bare background draggable like the
  // group boxes.
  installEventFilter(this);
}

// Loads the controls from the session's settings and keeps what cancel() and confirm() need later.
// The check boxes are not among the blocked controls, so calling this after connectLive() would
// run their handlers while the form is only half filled.
void TForm102::fill() {
  const CountdownSettings& s = session_.settings();
  // The blockers last until the end of the function. They silence lists, sliders and the date
  // field, whose change signals also fire when code sets them.
  const QSignalBlocker blockers[] = {
      QSignalBlocker(examDate),       QSignalBlocker(dayFont),      QSignalBlocker(examName),
      QSignalBlocker(sloganFontName), QSignalBlocker(idleMinutes),  QSignalBlocker(changeMinutes),
      QSignalBlocker(sloganSize),     QSignalBlocker(sloganLength), QSignalBlocker(scrollSpeed),
      QSignalBlocker(opacity),        QSignalBlocker(marginLeft),   QSignalBlocker(marginRight),
      QSignalBlocker(teachingWeek),   QSignalBlocker(marginBottom)};
  (void)blockers;
  const Day day = examDayOf(s.examyear, s.exammon, s.examday);
  examDate->setDate(QDate(day.year, day.month, day.day));
  // button() gives null for an id without a radio button. A stored size of 4 therefore checks
  // nothing and stays in the settings until the user clicks a size.
  if (QAbstractButton* b = sizeStep->button(s.fontsize)) b->setChecked(true);
  selectText(dayFont, qs(s.dayfont));
  if (QAbstractButton* b = examType->button(s.examtype)) b->setChecked(true);
  examName->setCurrentText(qs(s.examname));
  if (QAbstractButton* b = sloganType->button(s.slogantype)) b->setChecked(true);
  autoColour->setChecked(s.fautocolor);
  selectText(sloganFontName, qs(s.sloganfont));
  idleSwitch->setChecked(s.fsaveenergy);
  selectText(idleMinutes, QString::number(s.waittime));
  selectText(changeMinutes, minutesText(s.changeinterval));
  showSlogan->setChecked(s.fslogan);
  transparent->setChecked(s.ftransparent);
  // A slider clamps what it is given: a stored size of 5 shows as 8. As its signal is blocked, the
  // stored value itself stays 5 until the slider is moved.
  sloganSize->setValue(s.sloganfontsize);
  sloganLength->setValue(s.sloganlen);
  scrollSpeed->setValue(s.speed);
  opacity->setValue(s.transparentvalue);
  noPicture->setChecked(s.fblackscreen);
  randomBack->setChecked(s.frandombackcolor);
  keepOwnWallpaper->setChecked(s.nochangeoldwallpaper);
  showCountdown->setChecked(s.fdaojishi);
  showLessons->setChecked(s.fkecheng);
  showClock->setChecked(s.fshijian);
  showWeek->setChecked(s.fzhouci);
  showSloganOnBoard->setChecked(s.fbiaoyu);
  const QDate today = ctx_.clock.nowQt().date();
  // The namespace is spelled out because the member teachingWeek, a list box, hides the function
  // of the same name.
  const int week =
      examcountdown::teachingWeek(isoWeek(today.year(), today.month(), today.day()), s.startweek);
  // Before week 1 or after week 25 the empty entry is chosen, so pressing OK in the holidays does
  // not move the start of term.
  selectText(teachingWeek, week >= 1 && week <= 25 ? QString::number(week) : QString());
  selectText(marginLeft, QString::number(s.sloganleft));
  selectText(marginRight, QString::number(s.sloganright));
  selectText(marginBottom, QString::number(s.sloganbottom));
  embedInWallpaper->setChecked(s.fautowallpaper);
  floatingWidget->setChecked(s.fcountdownwindow);

  // The live handlers overwrite the slogan length and switch during the preview, so cancel() needs
  // these copies to put them back.
  keptSloganlen_ = s.sloganlen;
  keptSingleLine_ = s.fsingleline;
  keptSlogan_ = s.fslogan;
  // confirm() compares this with the final choice to tell whether a wallpaper with the countdown
  // has to be taken back.
  embeddedAtOpening_ = s.fautowallpaper;
  session_.settings().fautochange = s.fautowallpaper;
}

// Connects the controls, once, after fill(). Handlers made with live() write to the settings and
// then refresh the widget; the others call what they need themselves.
void TForm102::connectLive() {
  // Wraps a change to the settings so that widget_.refresh() follows it. The refresh has to come
  // second, or the widget would be drawn from the old value.
  auto live = [this](auto change) {
    return [this, change](auto&&... args) {
      change(args...);
      widget_.refresh();
    };
  };
  // The handlers keep this reference for as long as the dialog lives. confirm() assigns into the
  // same object, so the reference stays valid.
  CountdownSettings& s = session_.settings();
  connect(examDate, &QDateEdit::dateChanged, this, live([&s](const QDate& d) {
            s.examyear = d.year();
            s.exammon = d.month();
            s.examday = d.day();
          }));
  // idClicked comes from a user's click and not from setChecked(), so filling the form does not
  // set it off.
  connect(sizeStep, &QButtonGroup::idClicked, this, live([&s](int id) { s.fontsize = id; }));
  connect(dayFont, &QComboBox::currentTextChanged, this,
          live([&s](const QString& t) { s.dayfont = t.toStdString(); }));
  connect(examType, &QButtonGroup::idClicked, this, live([this, &s](int id) {
            s.examtype = id;
            updateEnabled();
          }));
  // simplified() trims the ends and reduces inner runs of blanks to one. confirm() does not read
  // this field again, so what is written here is what gets saved.
  connect(examName, &QComboBox::currentTextChanged, this,
          live([&s](const QString& t) { s.examname = t.simplified().toStdString(); }));
  // The category is switched before the random pick, so that the slogan is drawn after the change;
  // live() then refreshes the widget with the result.
  connect(sloganType, &QButtonGroup::idClicked, this, live([this](int id) {
            widget_.chooseCategory(id);
            ctx_.random.reseedFromClock();
            widget_.randomSlogan();
          }));
  connect(editSlogans, &QPushButton::clicked, this, [this] { hub_.openSloganEditor(this, true); });
  connect(autoColour, &QCheckBox::toggled, this, live([this, &s](bool on) {
            s.fautocolor = on;
            updateEnabled();
          }));
  connect(backColour, &QPushButton::clicked, this, [this, &s] {
    // An empty result means no colour was chosen; the setting and the widget then stay as they
    // are.
    if (auto c = prompts_.chooseColor(this, toQColor(s.backcolor))) {
      s.backcolor = fromQColor(*c);
      widget_.refresh();
    }
  });
  connect(textColour, &QPushButton::clicked, this, [this, &s] {
    if (auto c = prompts_.chooseColor(this, toQColor(s.fontcolor))) {
      s.fontcolor = fromQColor(*c);
      widget_.refresh();
    }
  });
  connect(sloganFontName, &QComboBox::currentTextChanged, this, [this](const QString& family) {
    // Starts from the widget's present font so that size and style are kept and just the family
    // changes.
    QFont f = widget_.sloganFont();
    f.setFamily(family);
    widget_.setSloganFontStyle(f);
  });
  connect(sloganFontDialog, &QPushButton::clicked, this, [this] {
    if (auto f = prompts_.chooseFont(this, widget_.sloganFont())) {
      widget_.setSloganFontStyle(*f);
      // Without the blocker, selecting the family would run the handler above and set the font a
      // second time. selectText() adds the family if the list lacks it.
      const QSignalBlocker block(sloganFontName);
      selectText(sloganFontName, f->family());
    }
  });
  // Does not go through live(), because the idle switch changes nothing the widget draws; the idle
  // check is started instead. The number of minutes is taken over in confirm().
  connect(idleSwitch, &QCheckBox::toggled, this, [this, &s](bool on) {
    s.fsaveenergy = on;
    widget_.startIdleCheckIfWanted();
    updateEnabled();
  });
  connect(showSlogan, &QCheckBox::toggled, this, live([this, &s](bool on) {
            s.fslogan = on;
            updateEnabled();
          }));
  connect(transparent, &QCheckBox::toggled, this, live([&s](bool on) { s.ftransparent = on; }));
  connect(sloganSize, &QSlider::valueChanged, this, live([&s](int v) { s.sloganfontsize = v; }));
  connect(sloganLength, &QSlider::valueChanged, this, live([&s](int v) { s.sloganlen = v; }));
  connect(scrollSpeed, &QSlider::valueChanged, this, live([&s](int v) { s.speed = v; }));
  connect(opacity, &QSlider::valueChanged, this, [this, &s](int v) {
    s.transparentvalue = v;
    // The stored value runs from 0 to 255 while Qt wants 0.0 to 1.0, so 128 becomes about 0.5. The
    // divisor is a double because integer division would give 0 for everything below 255.
    widget_.setWindowOpacity(v / 255.0);
  });
  // These four choices concern the board and are stored in confirm(). Toggling them here just
  // shows, hides, enables or disables the controls that depend on them.
  for (QCheckBox* box : {noPicture, keepOwnWallpaper, showWeek, showSloganOnBoard}) {
    connect(box, &QCheckBox::toggled, this, [this] { updateEnabled(); });
  }
  // Keeps the left and right margins compatible: after one changes, otherMarginAfterChange() says
  // what the other has to be.
  auto margins = [this](QComboBox* changed, QComboBox* other) {
    connect(changed, &QComboBox::currentTextChanged, this, [changed, other] {
      const int value =
          otherMarginAfterChange(changed->currentText().toInt(), other->currentText().toInt());
      if (value != other->currentText().toInt()) {
        // Blocks the other list while it is corrected, as its own handler would otherwise run and
        // could adjust the margin the user has just picked.
        const QSignalBlocker block(other);
        selectText(other, QString::number(value));
      }
    });
  };
  margins(marginLeft, marginRight);
  margins(marginRight, marginLeft);
  // One of the two display choices always stays on.
  connect(embedInWallpaper, &QCheckBox::toggled, this, [this](bool on) {
    // Checking the other box raises its toggled signal with `on` true, which its handler ignores,
    // so the two handlers cannot call each other endlessly.
    if (!on && !floatingWidget->isChecked()) floatingWidget->setChecked(true);
  });
  connect(floatingWidget, &QCheckBox::toggled, this, [this](bool on) {
    if (!on && !embedInWallpaper->isChecked()) embedInWallpaper->setChecked(true);
  });
  connect(pictureFolder, &QPushButton::clicked, this, &TForm102::changePictureFolder);
  connect(okButton, &QPushButton::clicked, this, &TForm102::confirm);
  connect(cancelButton, &QPushButton::clicked, this, &TForm102::cancel);
}

// Works from the present state of the controls alone and changes no setting, so it can be called
// after any change and as often as needed.
void TForm102::updateEnabled() {
  // Id 3 is "其它", the one type with a name of its own. With no type checked checkedId() is -1 and
  // the field is disabled too.
  examName->setEnabled(examType->checkedId() == 3);
  backColour->setEnabled(!autoColour->isChecked());
  textColour->setEnabled(!autoColour->isChecked());
  idleMinutes->setEnabled(idleSwitch->isChecked());
  for (QSlider* s : {sloganSize, sloganLength, scrollSpeed}) s->setEnabled(showSlogan->isChecked());
  // A random background colour is offered just when the picture is off. The box is hidden, not
  // unchecked, so confirm() still reads its last state.
  randomBack->setVisible(noPicture->isChecked());
  teachingWeek->setEnabled(showWeek->isChecked());
  for (QComboBox* m : {marginLeft, marginRight, marginBottom}) {
    m->setVisible(showSloganOnBoard->isChecked());
  }
  // Another folder is of use only if the board shows a picture and the wallpaper's image may be
  // replaced; either box alone disables the button.
  pictureFolder->setEnabled(!keepOwnWallpaper->isChecked() && !noPicture->isChecked());
}

// Puts the left edge at the middle of the widget, level with its top. An axis on which the dialog
// would leave the widget's screen is centred instead, independently of the other axis.
void TForm102::placeBesideWidget() {
  // The size must be settled first, since width() and height() decide below whether the dialog
  // fits.
  adjustSize();
  const QRect screen = session::screenRectOf(&widget_);
  int left = widget_.x() + widget_.width() / 2;
  int top = widget_.y();
  // QRect::right() is the last pixel inside, hence the + 1. Example on a screen from 0 to 1919: a
  // widget at 1200, 400 wide, gives 1400; a dialog 600 wide would end at 2000, past 1920, so it
  // goes to (1920 - 600) / 2 = 660.
  if (left < screen.left() || left + width() > screen.right() + 1) {
    left = screen.left() + (screen.width() - width()) / 2;
  }
  if (top < screen.top() || top + height() > screen.bottom() + 1) {
    top = screen.top() + (screen.height() - height()) / 2;
  }
  move(left, top);
}

// Takes effect at once instead of waiting for OK: the folder is written to the settings file here,
// and cancel() does not undo it.
void TForm102::changePictureFolder() {
  const std::string start =
      session_.settings().picdir.empty() ? defaultPicdir(ctx_.dataDir) : session_.settings().picdir;
  const QString folder = prompts_.folderName(this, {}, qs(start));
  // An empty name means no folder was picked; nothing is changed.
  if (folder.isEmpty()) return;
  const QString native = QDir::toNativeSeparators(folder);
  setWindowTitle(native);
  const std::string picdir = withTrailingSeparator(native.toStdString());
  // The session's folder is replaced further down, after the save has succeeded, so a failed write
  // leaves the old one in use.
  if (const common::IoResult r = savePicdir(ctx_.dataDir, picdir); !r.ok) {
    prompts_.message(this, qs(r.error));
    return;
  }
  prompts_.message(this, "更改成功，将使用" + qs(picdir) + " 文件夹里的照片作为壁纸！");
  session_.settings().picdir = picdir;
}

// Collects everything in a copy, so that an unreadable number or a failed save can return early
// with the session's settings untouched and the dialog still open. The live values are already in
// the copy; the statements below add what is read from the controls only now.
void TForm102::confirm() {
  CountdownSettings next = session_.settings();
  const QDate d = examDate->date();
  next.examyear = d.year();
  next.exammon = d.month();
  next.examday = d.day();
  bool ok = true;
  next.waittime = idleMinutes->currentText().toInt(&ok);
  bool okInterval = true;
  next.changeinterval = changeMinutes->currentText().toDouble(&okInterval);
  if (!ok || !okInterval) {
    prompts_.message(this, "请从列表中选择分钟数。");
    return;
  }
  next.sloganleft = marginLeft->currentText().toInt();
  next.sloganright = marginRight->currentText().toInt();
  next.sloganbottom = marginBottom->currentText().toInt();
  next.fdaojishi = showCountdown->isChecked();
  next.fbiaoyu = showSloganOnBoard->isChecked();
  next.fkecheng = showLessons->isChecked();
  next.fshijian = showClock->isChecked();
  next.fzhouci = showWeek->isChecked();
  next.fblackscreen = noPicture->isChecked();
  next.frandombackcolor = randomBack->isChecked();
  next.nochangeoldwallpaper = keepOwnWallpaper->isChecked();
  // The chosen number means "this week is week n". It is turned into a start week by way of
  // today's ISO week, so the count moves on by itself in later weeks.
  if (!teachingWeek->currentText().isEmpty()) {
    const QDate today = ctx_.clock.nowQt().date();
    next.startweek = startWeekFor(isoWeek(today.year(), today.month(), today.day()),
                                  teachingWeek->currentText().toInt());
  }
  next.fcountdownwindow = floatingWidget->isChecked();
  next.fautowallpaper = embedInWallpaper->isChecked();
  // Every value is checked before anything is written; a refusal leaves the file and the
  // dialog as they are.
  if (const common::IoResult r = saveDialogSettings(ctx_.dataDir, next); !r.ok) {
    prompts_.message(this, qs(r.error));
    return;
  }
  next.fautochange = embeddedAtOpening_;
  // From here on the new values are in force. The hub and the widget are called after this line
  // because they work from the session's settings.
  session_.settings() = next;
  // The wallpaper timer follows the embedding as it is now, so that switching it off here
  // leaves no timer that would put the countdown back over the restored wallpaper.
  hub_.armWallpaperTimer();
  widget_.refresh();
  // A new picture is made whenever embedding is on, even if it was on before, because the board's
  // contents may have changed.
  if (next.fautowallpaper) hub_.makeWallpaper();
  // The constructor showed the widget for the preview; this brings it back to what the user chose.
  widget_.setVisible(next.fcountdownwindow);
  // The old wallpaper returns only when embedding went from on to off. If it was off at opening
  // and still is, the desktop picture is not touched.
  if (embeddedAtOpening_ && !next.fautowallpaper) hub_.restoreWallpaper();
  closing_ = true;
  accept();
}

// Gives up the preview. Example: with a length of 300 at opening and the slider moved to 800, 300
// is put back and the refresh shows it again.
void TForm102::cancel() {
  CountdownSettings& s = session_.settings();
  s.sloganlen = keptSloganlen_;
  s.fsingleline = keptSingleLine_;
  s.fslogan = keptSlogan_;
  widget_.refresh();
  // This dialog writes the floating-window switch nowhere but in confirm(), so a widget shown just
  // for the preview is hidden again here.
  widget_.setVisible(s.fcountdownwindow);
  closing_ = true;
  // Calls the base class directly; the overridden reject() is meant for closing from outside.
  QDialog::reject();
}

// QDialog calls this for Escape and for the window's close button, so those ways out also undo the
// preview. `closing_` lets a call through that arrives once confirm() or cancel() has finished its
// work.
void TForm102::reject() {
  if (closing_) {
    QDialog::reject();
    return;
  }
  cancel();
}

// Moves the dialog with the left button held down on its background, a group box or the timing
// area. Buttons, lists and sliders have no filter installed and keep their own use of the mouse.
bool TForm102::eventFilter(QObject* watched, QEvent* event) {
  (void)watched;
  if (event->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton) {
      dragging_ = true;
      // The distance from the dialog's corner to the pointer stays fixed during the drag. Pressed
      // at (500, 300) with the dialog at (400, 200), it is (100, 100); a pointer at (520, 310)
      // then puts the dialog at (420, 210).
      dragOffset_ = me->globalPosition().toPoint() - pos();
    }
  } else if (event->type() == QEvent::MouseMove && dragging_) {
    // The position is computed from the global pointer and not added up, so seeing the same event
    // twice, on a box and then on the dialog, does no harm.
    move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    dragging_ = false;
  }
  // Nothing is swallowed: the watched widgets still handle their events as usual.
  return false;
}

}  // namespace examcountdown
