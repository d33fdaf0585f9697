// The roll-call panel (TForm7) and display (TForm10) driven offscreen: a seeded or scripted
// random source makes each draw known, and the record, count and roster files are read back
// as bytes.
#include "rollcall/ui/rollcall_panel.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <thread>

#include "../test_support.h"
#include "common/ini_file.h"
#include "rollcall/panel_rules.h"
#include "rollcall/ui/class_settings_window.h"
#include "rollcall/ui/ranking_window.h"
#include "rollcall/ui/rollcall_display.h"
#include "rollcall/ui/rollcall_windows.h"
#include "ui_test_support.h"

namespace {

using namespace rollcall_ui_test;
using rollcall::TForm7;
using rollcall_test::ScriptedRandom;

// The panel's controls, found by their object names.
struct PanelControls {
  // Looks up the controls by object name. The pointers belong to the panel, so a set of controls
  // must not be used after the panel it was made from is gone.
  explicit PanelControls(TForm7& p)
      : dot(child<QWidget>(p, "dot")),
        tabButton(child<QPushButton>(p, "tabButton")),
        startButton(child<QPushButton>(p, "startButton")),
        optionsToggle(child<QPushButton>(p, "optionsToggle")),
        recordToggle(child<QPushButton>(p, "recordToggle")),
        optionsArea(child<QWidget>(p, "optionsArea")),
        nameMode(child<QRadioButton>(p, "nameMode")),
        numberMode(child<QRadioButton>(p, "numberMode")),
        seatMode(child<QRadioButton>(p, "seatMode")),
        nameArea(child<QWidget>(p, "nameArea")),
        numberArea(child<QWidget>(p, "numberArea")),
        classSettingsButton(child<QPushButton>(p, "classSettingsButton")),
        classBox(child<QComboBox>(p, "classBox")),
        highestBox(child<QComboBox>(p, "highestBox")),
        rowsBox(child<QComboBox>(p, "rowsBox")),
        columnsBox(child<QComboBox>(p, "columnsBox")),
        countBox(child<QComboBox>(p, "countBox")),
        fairRoundCheck(child<QCheckBox>(p, "fairRoundCheck")),
        roundLabel(child<QLabel>(p, "roundLabel")),
        newRoundButton(child<QPushButton>(p, "newRoundButton")),
        recordArea(child<QWidget>(p, "recordArea")),
        recordGrid(child<QTableWidget>(p, "recordGrid")),
        editor(child<QWidget>(p, "editor")),
        editorName(child<QLabel>(p, "editorName")),
        saveButton(child<QPushButton>(p, "saveButton")),
        slideTimer(child<QTimer>(p, "slideTimer")),
        slideDelayTimer(child<QTimer>(p, "slideDelayTimer")),
        collapseTimer(child<QTimer>(p, "collapseTimer")),
        recordTimer(child<QTimer>(p, "recordTimer")) {
    // The index is the rating minus one: 0 is 好, 1 is 中, 2 is 差.
    for (std::size_t i = 0; i < 3; ++i) {
      levelButtons[i] = child<QPushButton>(p, "levelButton" + std::to_string(i));
      levelChecks[i] = child<QCheckBox>(p, "levelCheck" + std::to_string(i));
      editorButtons[i] = child<QRadioButton>(p, "editorButton" + std::to_string(i));
    }
  }
  QWidget* dot;
  QPushButton *tabButton, *startButton, *optionsToggle, *recordToggle;
  QWidget* optionsArea;
  QRadioButton *nameMode, *numberMode, *seatMode;
  QWidget *nameArea, *numberArea;
  QPushButton* classSettingsButton;
  QComboBox *classBox, *highestBox, *rowsBox, *columnsBox, *countBox;
  QCheckBox* fairRoundCheck;
  QLabel* roundLabel;
  QPushButton* newRoundButton;
  QWidget* recordArea;
  QTableWidget* recordGrid;
  QWidget* editor;
  QLabel* editorName;
  QPushButton* saveButton;
  QTimer *slideTimer, *slideDelayTimer, *collapseTimer, *recordTimer;
  std::array<QPushButton*, 3> levelButtons{};
  std::array<QCheckBox*, 3> levelChecks{};
  std::array<QRadioButton*, 3> editorButtons{};
};
// Builds a new set on each call, so a test that calls create() again does not keep pointers into
// the old panel.
PanelControls ui(TForm7& p) { return PanelControls(p); }

// The display's controls and timers.
struct DisplayControls {
  // Timer1 rolls the names, Timer2 flashes the result after a stop, and Timer3 stops a draw by
  // itself. The tests call the timer slots directly and need not wait for them.
  explicit DisplayControls(rollcall::TForm10& d)
      : Timer1(child<QTimer>(d, "Timer1")),
        Timer2(child<QTimer>(d, "Timer2")),
        Timer3(child<QTimer>(d, "Timer3")),
        frame(child<QFrame>(d, "frame")),
        Label1(child<QLabel>(d, "Label1")),
        Label2(child<QLabel>(d, "Label2")),
        ratingPanel(child<QWidget>(d, "ratingPanel")),
        goodButton(child<QRadioButton>(d, "goodButton")),
        mediumButton(child<QRadioButton>(d, "mediumButton")),
        closeButton(child<QPushButton>(d, "closeButton")) {}
  QTimer *Timer1, *Timer2, *Timer3;
  QFrame* frame;
  QLabel *Label1, *Label2;
  QWidget* ratingPanel;
  QRadioButton *goodButton, *mediumButton;
  QPushButton* closeButton;
};

// Row 0 of this grid holds the headings as ordinary cells, so the first ranked name is in row 1.
QTableWidget* rankingGrid(QWidget& ranking) { return child<QTableWidget>(ranking, "grid"); }


// Fixture for panel and display. A test writes its files, calls create(), scripts the random
// indexes and then calls the slots that a click or timer would reach. Roster and options are read
// back directly, while the record and the counts go through the session's background writer and
// are read with onDisk().
class RollCallPanelTest : public ::testing::Test {
 protected:
  // The data folder owns the random source; the raw pointer is kept so that tests can script it
  // later.
  RollCallPanelTest()
      : random(new ScriptedRandom()), data(std::unique_ptr<common::RandomSource>(random)) {
    setBarClass("1703");
    data.state().setClassnow("数学");
  }
  void setBarClass(const std::string& name) {
    // Settings are read as a copy, so the changed copy has to be handed back to take effect.
    common::MainSettings s = data.state().settings();
    s.classname = name;
    data.state().setSettings(s);
  }
  // Assigns into the existing object and does not replace it, because the data folder and the
  // panel go on using that same source.
  void script(std::deque<int> values) { *random = ScriptedRandom(std::move(values)); }
  // A fresh roll call over the data folder, as the program makes it at the panel's first opening.
  TForm7& create() {
    // The panel goes first because it was built over the session and must not outlive it.
    panel.reset();
    session.reset();  // its writes reach the disk before the next one reads the files
    session = rollcall::makeRollCallSession(data.ctx(), data.state());
    panel = std::make_unique<TForm7>(data.ctx(), data.state(), prompts, *session);
    return *panel;
  }
  // A press and a release on a control, `dx` pixels apart.
  void pressRelease(QWidget* w, int dx) {
    // The distance between press and release is what the panel judges a click or a drag by, so dx
    // = 0 is a plain click.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(4 + dx, 4));
  }
  rollcall::TForm10& display() { return panel->display(); }
  DisplayControls shown() { return DisplayControls(panel->display()); }
  std::string today() const {
    // A fixed day, not the real clock. The format is that of the machine's locale, so the expected
    // text follows the machine the test runs on.
    return QLocale::system().toString(QDate(2026, 12, 15), QLocale::ShortFormat).toStdString();
  }
  int screenWidth() const { return QGuiApplication::primaryScreen()->geometry().width(); }
  // A file as stored once the panel's writes handed over so far are done.
  std::string onDisk(const std::string& name) {
    // Without the flush a test could read the file before a pending write has reached it. With no
    // session there is nothing of the panel's to wait for, and the file is read as it stands.
    if (session) session->writer().flush();
    return data.bytes(name);
  }

  // The member order matters. The pointer is initialised before the data folder takes ownership of
  // it, and on destruction the panel goes before the session, and both before the prompts and the
  // data they use.
  ScriptedRandom* random;
  DataFolder data;
  ScriptedPrompts prompts;
  std::unique_ptr<rollcall::RollCallSession> session;
  std::unique_ptr<TForm7> panel;
};

// One draw from start to end: roll, stop, flash, rate, look at the ranking, hide. Each stage
// checks which files have changed and which timers run.
TEST_F(RollCallPanelTest, TeacherDrawsRatesAndSeesTheRecordAndTheRanking) {
  data.write("class.ini", {"[1703]", "张三=1", "李四=1", "王五=2"});
  TForm7& p = create();
  p.show();
  EXPECT_EQ(session->pool().names, (std::vector<std::string>{"张三", "李四", "王五"}));
  ASSERT_EQ(ui(p).countBox->count(), 2);       // 1 … pool size − 1
  EXPECT_EQ(ui(p).recordGrid->rowCount(), 1);  // a record never written shows one empty row

  pressRelease(ui(p).startButton, 0);
  EXPECT_EQ(ui(p).startButton->text(), "隐藏");
  EXPECT_TRUE(display().isVisible());
  EXPECT_TRUE(shown().Timer1->isActive());
  EXPECT_TRUE(shown().Timer3->isActive());
  EXPECT_FALSE(ui(p).collapseTimer->isActive());

  // Index 1 in the pool 张三, 李四, 王五 takes 李四.
  script({1});
  display().Timer1Timer();
  EXPECT_EQ(shown().Label1->text(), "李四");
  display().clickResult();  // stops the draw and records it
  EXPECT_FALSE(shown().Timer1->isActive());
  EXPECT_TRUE(shown().Timer2->isActive());
  EXPECT_EQ(display().nflash(), 8);
  // The record had never been written, so each of the four files begins with one blank line and
  // the draw becomes row 1. The same row number must mean the same draw in each of them.
  EXPECT_EQ(onDisk("dianming1.txt"), gbkLines({"", "李四"}));
  EXPECT_EQ(onDisk("dianming2.txt"), gbkLines({"", "数学"}));
  EXPECT_EQ(onDisk("dianming3.txt"), gbkLines({"", "好"}));
  EXPECT_EQ(onDisk("dianming4.txt"), gbkLines({"", today()}));
  EXPECT_EQ(onDisk("dianmingtongji.ini"), gbkLines({"[dianming]", "李四=1"}));
  EXPECT_EQ(ui(p).recordGrid->rowCount(), 2);
  EXPECT_EQ(ui(p).recordGrid->currentRow(), 1);
  EXPECT_EQ(ui(p).recordGrid->item(1, 1)->text(), "李四");
  EXPECT_FALSE(shown().Label2->isVisible());  // first call: no call-count line

  // Eight flash steps, then the rating panel with 好 preselected.
  for (int i = 0; i < 7; ++i) {
    // Seven of the eight steps must not yet open the rating panel; the eighth, below, does.
    display().Timer2Timer();
    EXPECT_FALSE(shown().ratingPanel->isVisible());
  }
  display().Timer2Timer();
  EXPECT_FALSE(shown().Timer2->isActive());
  EXPECT_TRUE(shown().Label1->isVisible());
  EXPECT_TRUE(shown().ratingPanel->isVisible());
  EXPECT_TRUE(shown().goodButton->isChecked());
  EXPECT_EQ(ui(p).editorName->text(), "李四");

  // 中: the roster, the record and the record area.
  QTest::mouseClick(shown().mediumButton, Qt::LeftButton);
  // Read without a flush: the roster has to be on disk when the click returns, unlike the record
  // checked next.
  EXPECT_EQ(data.bytes("class.ini"), gbkLines({"[1703]", "张三=1", "李四=2", "王五=2"}));
  EXPECT_EQ(onDisk("dianming3.txt"), gbkLines({"", "中"}));
  EXPECT_TRUE(ui(p).recordArea->isVisible());
  EXPECT_EQ(ui(p).recordToggle->text(), "《");
  EXPECT_TRUE(ui(p).recordTimer->isActive());
  EXPECT_EQ(ui(p).recordGrid->item(1, 3)->text(), "中");
  EXPECT_TRUE(ui(p).editor->styleSheet().contains("yellow"));
  // Stands in for the timer running out, which folds the record area away again.
  p.recordTimerTick();
  EXPECT_FALSE(ui(p).recordArea->isVisible());

  // The ranking lists the call.
  QString ranked;
  // Must be set before openRanking(), which runs the dialog and returns after it. The cells are
  // copied out here because the dialog may be gone afterwards.
  prompts.onExec = [&](QDialog& d) {
    auto& r = static_cast<rollcall::TForm701&>(d);
    ranked = rankingGrid(r)->item(1, 0)->text() + rankingGrid(r)->item(1, 1)->text() + rankingGrid(r)->item(1, 2)->text();
  };
  p.openRanking();
  // Rank 1, the name and a count of 1, joined into one string.
  EXPECT_EQ(ranked, "1李四1");

  // Hiding the display arms the collapse (90 s plus a random part) and the slide delay.
  pressRelease(ui(p).startButton, 0);
  EXPECT_EQ(ui(p).startButton->text(), "点名");
  EXPECT_FALSE(display().isVisible());
  // The script is used up by now and the random part comes out as 0, which leaves exactly the 90
  // seconds.
  EXPECT_EQ(ui(p).collapseTimer->interval(), 90'000);
  EXPECT_TRUE(ui(p).collapseTimer->isActive());
  EXPECT_TRUE(ui(p).slideDelayTimer->isActive());
}

// The file already counts two calls, so this draw is the third and the first to get the line:
// stored 2 gives "3次". One student in the pool makes the result certain without a script.
TEST_F(RollCallPanelTest, ThirdCallShowsTheCallCountLine) {
  data.write("class.ini", {"[1703]", "张三=1"});
  data.write("dianmingtongji.ini", {"[dianming]", "张三=2"});
  TForm7& p = create();
  p.show();
  p.startClick();
  display().Timer1Timer();
  display().clickResult();
  EXPECT_TRUE(display().flabel2visible());
  EXPECT_EQ(shown().Label2->text(), "点名次数：3次");
  EXPECT_EQ(onDisk("dianmingtongji.ini"), gbkLines({"[dianming]", "张三=3"}));
}

TEST_F(RollCallPanelTest, SeveralNamesPerDrawNeverRepeatAndEachIsRecorded) {
  data.write("class.ini", {"[1703]", "张三=1", "李四=1", "王五=1"});
  TForm7& p = create();
  p.show();
  EXPECT_EQ(shown().Label1->font().pixelSize(), 117);  // until a count is set
  p.countText("5", true);
  EXPECT_EQ(session->count(), 5);
  EXPECT_EQ(shown().Label1->font().pointSize(), 15 + 55);  // 80 − 2 × 5
  p.startClick();
  // Drawn without putting back: index 2 of 张三, 李四, 王五 is 王五, then index 0 of the remaining two is
  // 张三, and index 0 of the last one is 李四. Five names were asked for, but the pool ends the draw
  // after three.
  script({2, 0, 0});
  display().Timer1Timer();
  EXPECT_EQ(shown().Label1->text(), "王五\n张三\n李四");
  display().clickResult();
  // One record row and one count for each name, in the order they were drawn.
  EXPECT_EQ(onDisk("dianming1.txt"), gbkLines({"", "王五", "张三", "李四"}));
  EXPECT_EQ(onDisk("dianmingtongji.ini"),
            gbkLines({"[dianming]", "王五=1", "张三=1", "李四=1"}));
  for (int i = 0; i < 8; ++i) display().Timer2Timer();
  EXPECT_FALSE(shown().ratingPanel->isVisible());  // rating only after a single name

  // Font size for large counts; a count that is not a whole number is refused.
  p.countText("33", true);
  // 80 − 2 × 33 would be 14; the size does not go below 15.
  EXPECT_EQ(shown().Label1->font().pointSize(), 15);
  p.countText("0", true);
  EXPECT_EQ(prompts.lastMessage(), "请输入 1 到 999 之间的整数！");
  // The refused 0 leaves the earlier count in force.
  EXPECT_EQ(session->count(), 33);
}

// Three ways to an empty pool: a rating level switched off, a section without entries, and ratings
// outside 1 to 3. In each the students stay out of the draw but their lines stay in class.ini.
TEST_F(RollCallPanelTest, EmptyPoolDisablesTheStartWithItsMessageAndLeavesTheRoster) {
  struct Case {
    const char* what;
    std::vector<std::string> classIni;
    int levelOff;  // -1: none
  } cases[] = {
      {"every student 差, 差 switched off", {"[1703]", "张三=3", "李四=3"}, 2},
      {"a class without students", {"[1703]", "[1704]", "张三=1"}, -1},
      {"ratings 0, 4, -1, text and empty", {"[1703]", "a=0", "b=4", "c=-1", "d=好", "e="}, -1},
  };
  for (const Case& c : cases) {
    data.write("class.ini", c.classIni);
    const std::string before = data.bytes("class.ini");
    prompts.messages.clear();
    // A new panel for each case, since the switched-off level and the disabled button would
    // otherwise carry over.
    TForm7& p = create();
    if (c.levelOff >= 0) p.levelButtonClick(c.levelOff);
    // The messages were cleared before create(), so this one belongs to the present case.
    EXPECT_EQ(prompts.lastMessage(),
              "当前班级里没有可点名的学生，请重新选择或点击班级设置添加学生信息！")
        << c.what;
    EXPECT_FALSE(ui(p).startButton->isEnabled()) << c.what;
    EXPECT_EQ(ui(p).levelChecks[2]->isChecked(), c.levelOff != 2) << c.what;
    EXPECT_EQ(data.bytes("class.ini"), before) << c.what;
  }
  // Another mode can still draw.
  ui(*panel).numberMode->setChecked(true);
  // Numbers do not depend on the roster, so the empty pool must not keep the button disabled.
  panel->modeChanged();
  EXPECT_TRUE(ui(*panel).startButton->isEnabled());
}

TEST_F(RollCallPanelTest, NumberAndSeatModesStayInRangeAndRecordNothing) {
  data.write("class.ini", {"[1703]", "张三=1"});
  TForm7& p = create();
  p.show();
  ui(p).numberMode->setChecked(true);
  p.modeChanged();
  // The options area itself is folded away, so isVisible() would be false for its children in any
  // case. isVisibleTo() asks whether they would show once it is open.
  EXPECT_TRUE(ui(p).numberArea->isVisibleTo(ui(p).optionsArea));
  EXPECT_FALSE(ui(p).nameArea->isVisibleTo(ui(p).optionsArea));
  EXPECT_FALSE(ui(p).levelButtons[0]->isVisibleTo(ui(p).optionsArea));
  p.startClick();
  // The drawn index counts from 0, so 69 gives 70, the highest number by default.
  script({69});
  display().Timer1Timer();
  EXPECT_EQ(shown().Label1->text(), "学号：70");
  ui(p).seatMode->setChecked(true);
  p.modeChanged();
  p.countText("2", true);
  // Two seats of two values each, row before column and both counted from 0: 7 and 0 give row 8,
  // seat 1; 3 and 7 give row 4, seat 8. With 8 rows and 8 columns, 7 is the largest index.
  script({7, 0, 3, 7});
  display().Timer1Timer();
  EXPECT_EQ(shown().Label1->text(), "第8行 第1座 \n第4行 第8座 ");
  display().clickResult();
  // A write still waiting would let the two checks below pass too early.
  session->writer().flush();
  EXPECT_FALSE(std::filesystem::exists(data.file("dianming1.txt")));
  EXPECT_FALSE(std::filesystem::exists(data.file("dianmingtongji.ini")));
}

// A refused value must show the allowed range and must not even create the settings file; an
// accepted one reaches both the file and the options used for the next draw.
TEST_F(RollCallPanelTest, LimitsAreCheckedBeforeTheyAreWritten) {
  data.write("class.ini", {"[1703]", "张三=1"});
  TForm7& p = create();
  EXPECT_EQ(ui(p).highestBox->currentText(), "70");
  EXPECT_EQ(ui(p).rowsBox->currentText(), "8");
  EXPECT_EQ(ui(p).columnsBox->currentText(), "8");
  for (const char* bad : {"0", "-3", "abc", ""}) {
    prompts.messages.clear();
    p.limitText(rollcall::DrawLimit::Rows, bad, true);
    EXPECT_EQ(prompts.lastMessage(), "请输入 1 到 99 之间的整数！") << bad;
    EXPECT_FALSE(std::filesystem::exists(data.file("lessontimer.ini"))) << bad;
  }
  // This time the value goes in through the box itself, so its connection to the check and the
  // write is covered too.
  ui(p).highestBox->setCurrentText("45");
  EXPECT_EQ(common::IniFile(data.file("lessontimer.ini")).readString("info", "nstudent", ""), "45");
  EXPECT_EQ(session->drawOptions().highestNumber, 45);
}

// The file <class>pro.txt on a removable disk holds a heading and then names. A draw stopped by
// Timer3 takes the first name that is in the pool in place of the random one, and removes that
// line from the file.
TEST_F(RollCallPanelTest, DesignatedNamesOnTheRemovableDiskChooseTheAutoStoppedDraw) {
  data.write("class.ini", {"[1703]", "张三=1", "李四=3", "王五=1"});
  const std::filesystem::path disk = data.dir / "disk";
  std::filesystem::create_directories(disk);
  // The fake drive list presents a folder inside the test's own data folder as removable drive E.
  data.fake().driveList = {{'C', common::DriveType::Fixed, true, "/"},
                         {'E', common::DriveType::Removable, true, disk.string() + "/"}};
  const std::string header(rollcall::kDesignatedHeader);
  data.write("disk/1703pro.txt", {header, "李四", "张三"});
  TForm7& p = create();
  p.show();
  // One whole draw stopped by the timer. The second startClick() hides the display again, so that
  // the next call starts from the same state.
  auto autoStoppedDraw = [&](int randomIndex) {
    p.startClick();
    script({randomIndex});
    display().Timer1Timer();
    display().Timer3Timer();
    const QString result = shown().Label1->text();
    p.startClick();
    return result;
  };
  // Index 2 is 王五 in the pool of three, so 李四 can only have come from the file.
  EXPECT_EQ(autoStoppedDraw(2), "李四");
  EXPECT_EQ(data.bytes("disk/1703pro.txt"), gbkLines({header, "张三"}));
  // The record holds the name finally shown, not the one that was rolled.
  EXPECT_EQ(onDisk("dianming1.txt"), gbkLines({"", "李四"}));

  // 李四 again, but 差 is switched off: the line is skipped, 张三 is chosen.
  data.write("disk/1703pro.txt", {header, "李四", "张三"});
  p.levelButtonClick(2);
  // The pool is now 张三, 王五 and index 1 would be 王五. The file's choice still wins, and the line
  // that was passed over stays for later.
  EXPECT_EQ(autoStoppedDraw(1), "张三");
  EXPECT_EQ(data.bytes("disk/1703pro.txt"), gbkLines({header, "李四"}));

  // Without the file the draw stays random and the file is created with today's date.
  std::filesystem::remove(disk / "1703pro.txt");
  EXPECT_EQ(autoStoppedDraw(1), "王五");  // pool 张三, 王五
  // The created file has the heading with the date attached and no names, so it designates nobody.
  EXPECT_EQ(data.bytes("disk/1703pro.txt"), gbkLines({header + today()}));
}

TEST_F(RollCallPanelTest, ClickOrDragOnTheStartButtonAndTheTab) {
  data.write("class.ini", {"[1703]", "张三=1"});
  TForm7& p = create();
  p.openFromMenu(60, true);
  // The start button allows up to 10 pixels between press and release, so 11 is the smallest drag.
  // The tab further down allows one pixel less.
  pressRelease(ui(p).startButton, 11);
  EXPECT_EQ(ui(p).startButton->text(), "点名");  // a drag
  pressRelease(ui(p).startButton, 10);
  EXPECT_EQ(ui(p).startButton->text(), "隐藏");  // a click
  shown().closeButton->click();            // the display's "×" hides like a second click
  EXPECT_EQ(ui(p).startButton->text(), "点名");
  EXPECT_FALSE(display().isVisible());

  // The tab: 10 pixels is a drag; 9 a click, which collapses the docked panel to the dot.
  pressRelease(ui(p).tabButton, 10);
  EXPECT_FALSE(ui(p).dot->isVisible());
  pressRelease(ui(p).tabButton, 9);
  EXPECT_TRUE(ui(p).dot->isVisible());
  // Collapsed, the panel leaves 18 pixels at the right edge of the screen.
  EXPECT_EQ(p.x(), screenWidth() - 18);
  EXPECT_EQ(p.opacity(), rollcall::kOpacityCollapsed);
  // Any release on the dot docks the panel open.
  pressRelease(ui(p).dot, 30);
  EXPECT_FALSE(ui(p).dot->isVisible());
  EXPECT_EQ(p.x(), screenWidth() - p.width());
  EXPECT_EQ(ui(p).tabButton->text(), ">");
  EXPECT_EQ(p.opacity(), rollcall::kOpacityDocked);
}

TEST_F(RollCallPanelTest, LeftAloneThePanelSlidesToTheEdgeThenCollapses) {
  data.write("class.ini", {"[1703]", "张三=1"});
  TForm7& p = create();
  p.openFromMenu(60, true);
  p.optionsToggleClick();
  EXPECT_TRUE(ui(p).optionsArea->isVisible());
  EXPECT_EQ(ui(p).optionsToggle->text(), "↑");
  EXPECT_EQ(p.x(), screenWidth() - p.width());
  p.slideDelayTick();
  EXPECT_TRUE(ui(p).slideTimer->isActive());
  // The loop is bounded so that a slide which does not stop fails the check below and does not
  // hang the test.
  for (int i = 0; i < 200 && ui(p).slideTimer->isActive(); ++i) p.slideTimerTick();
  EXPECT_FALSE(ui(p).slideTimer->isActive());
  // The panel moves right in whole steps, so it may pass the target by less than one step; hence a
  // range and not one exact position.
  EXPECT_GE(p.x(), screenWidth() - rollcall::kTabWidth);
  EXPECT_LT(p.x(), screenWidth() - rollcall::kTabWidth + rollcall::kSlideStep);
  EXPECT_EQ(ui(p).tabButton->text(), "<");
  // Sliding out also closes the options, so they are not left open beyond the edge.
  EXPECT_FALSE(ui(p).optionsArea->isVisible());
  p.collapseTick();
  EXPECT_TRUE(ui(p).dot->isVisible());
  EXPECT_FALSE(ui(p).tabButton->isVisible());
  EXPECT_EQ(p.x(), screenWidth() - 18);
}

// The editor in the record area works on the record alone. The rating panel of the display, by
// contrast, also changes the student's rating in class.ini.
TEST_F(RollCallPanelTest, RecordEditorChangesOnlyTheRecordAndSavesOnRequest) {
  data.write("class.ini", {"[1703]", "张三=1"});
  data.write("dianming1.txt", {"张三", "李四"});
  data.write("dianming2.txt", {"数学", "语文"});
  data.write("dianming3.txt", {"好", "中"});
  data.write("dianming4.txt", {"2026/12/1", "2026/12/2"});
  TForm7& p = create();
  p.openFromMenu(60, true);
  p.recordToggleClick();
  EXPECT_EQ(p.opacity(), rollcall::kOpacityRecordArea);
  // Existing files are taken as they are: two lines give two rows, without the blank row of a new
  // record.
  EXPECT_EQ(ui(p).recordGrid->rowCount(), 2);
  ui(p).recordGrid->setCurrentCell(1, 1);
  p.gridClick(1);
  EXPECT_EQ(ui(p).editorName->text(), "李四");
  EXPECT_TRUE(ui(p).editorButtons[1]->isChecked());
  QTest::mouseClick(ui(p).editorButtons[2], Qt::LeftButton);
  EXPECT_EQ(ui(p).recordGrid->item(1, 3)->text(), "差");
  // onDisk() flushes first, so an unchanged file proves that no write was handed over, not that
  // one is late.
  EXPECT_EQ(onDisk("dianming3.txt"), gbkLines({"好", "中"}));  // not yet saved
  QTest::mouseClick(ui(p).saveButton, Qt::LeftButton);
  EXPECT_EQ(onDisk("dianming3.txt"), gbkLines({"好", "差"}));
  EXPECT_EQ(data.bytes("class.ini"), gbkLines({"[1703]", "张三=1"}));
}

TEST_F(RollCallPanelTest, RankingOrdersByCountAndClearingWipesOnlyTheCounts) {
  data.write("class.ini", {"[1703]", "张三=1"});
  data.write("dianmingtongji.ini", {"[dianming]", "李四=5", "张三=7", "王五=5", "赵六=abc"});
  data.write("dianming1.txt", {"张三"});
  // The window is tested without a panel, so the test brings its own writer. Writer, counts and
  // window are declared in the order in which each uses the one before.
  rollcall::BackgroundWriter writer;
  rollcall::CallCounts counts(data.file("dianmingtongji.ini"), writer);
  rollcall::TForm701 w(counts, prompts);
  ASSERT_EQ(rankingGrid(w)->rowCount(), 5);
  // 王五 and 李四 both have 5; the later entry in the file comes first. A count that is not a number
  // is listed as 0 and not left out.
  const char* expected[5][3] = {{"排名", "姓名", "点名次数"},
                                {"1", "张三", "7"},
                                {"2", "王五", "5"},
                                {"3", "李四", "5"},
                                {"4", "赵六", "0"}};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(rankingGrid(w)->item(r, c)->text(), expected[r][c]);
  }
  // Answering no must leave the grid as it was.
  prompts.answerYes = false;
  w.clearClick();
  EXPECT_EQ(rankingGrid(w)->item(1, 1)->text(), "张三");
  prompts.answerYes = true;
  w.clearClick();
  EXPECT_EQ(prompts.questions.back(), "警告！|删除后不能恢复，真的要删除点名数据吗？");
  // Clearing takes the heading cells away too; they come back when the window is opened again.
  EXPECT_EQ(rankingGrid(w)->item(0, 0), nullptr);
  // This flush is needed here because onDisk() has no session whose writer it could wait for.
  writer.flush();
  EXPECT_FALSE(common::IniFile(data.file("dianmingtongji.ini")).sectionExists("dianming"));
  EXPECT_EQ(onDisk("dianming1.txt"), gbkLines({"张三"}));
  // Reopened: only the headings.
  rollcall::TForm701 again(counts, prompts);
  EXPECT_EQ(rankingGrid(again)->item(0, 1)->text(), "姓名");
  EXPECT_EQ(rankingGrid(again)->item(1, 1), nullptr);
}

TEST_F(RollCallPanelTest, ClassSettingsFromThePanelFeedTheNextDraw) {
  data.write("class.ini", {"[1703]", "张三=1"});
  TForm7& p = create();
  // With one student the range 1 … pool size − 1 is empty, so there is nothing to choose.
  EXPECT_EQ(ui(p).countBox->count(), 0);
  // "班级设置": batch add three students, rate one of them 差, close.
  prompts.onExec = [](QDialog& d) {
    // The same function runs for both dialogs. The settings window comes first, and its batch-add
    // call opens the second dialog, which enters this function again and leaves through the
    // return.
    if (auto* batch = dynamic_cast<rollcall::TForm19*>(&d)) {
      child<QPlainTextEdit>(*batch, "Memo1")->setPlainText("李四 王五 赵六");
      batch->okClick();
      return;
    }
    auto& w = dynamic_cast<rollcall::TForm8&>(d);
    w.batchAddClick();
    // The argument packs row and rating into one number: tens for the row counted from 1, units
    // for the rating, so 43 is row 4 with rating 3.
    w.ratingClick(10 * 4 + 3);  // row 4 (赵六): 差
  };
  QTest::mouseClick(ui(p).classSettingsButton, Qt::LeftButton);
  EXPECT_EQ(data.bytes("class.ini"), gbkLines({"[1703]", "张三=1", "李四=1", "王五=1", "赵六=3"}));
  EXPECT_EQ(session->pool().names, (std::vector<std::string>{"张三", "李四", "王五", "赵六"}));
  EXPECT_EQ(ui(p).countBox->count(), 2);  // 1 … class size − 2
  // 赵六 has just been rated 差, so switching that level off removes exactly this one student.
  p.levelButtonClick(2);
  EXPECT_EQ(session->pool().names, (std::vector<std::string>{"张三", "李四", "王五"}));
}

TEST_F(RollCallPanelTest, DisplayClickStopsADragMovesAndEscHides) {
  data.write("class.ini", {"[1703]", "张三=1", "李四=1"});
  TForm7& p = create();
  p.show();
  p.startClick();
  display().Timer1Timer();
  QWidget* label = shown().Label1;
  // The position before the drag; the window must follow by the same 10 pixels as the pointer.
  const QPoint start = display().pos();
  // A drag of 10 pixels only moves the window.
  QTest::mousePress(label, Qt::LeftButton, {}, QPoint(20, 20));
  // Built by hand so that the event reports the left button as held, which is what makes the move
  // a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(30, 20), label->mapToGlobal(QPointF(30, 20)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(label, &move);
  QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(30, 20));
  EXPECT_EQ(display().pos(), start + QPoint(10, 0));
  // A drag must not count as a click as well, or moving the window would stop the draw.
  EXPECT_TRUE(display().rolling());
  // A click (9 pixels) stops the draw; another restarts it.
  QTest::mousePress(label, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(29, 20));
  EXPECT_FALSE(display().rolling());
  EXPECT_TRUE(shown().Timer2->isActive());
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_TRUE(display().rolling());
  EXPECT_FALSE(shown().Timer2->isActive());
  // Esc stops everything and hides; the panel's button keeps "隐藏".
  QTest::keyClick(&display(), Qt::Key_Escape);
  EXPECT_FALSE(display().isVisible());
  EXPECT_FALSE(display().rolling() || shown().Timer2->isActive() || shown().Timer3->isActive());
  EXPECT_EQ(ui(p).startButton->text(), "隐藏");
}

TEST_F(RollCallPanelTest, AutoColoursRepaintTheDisplayAtStartAndRestart) {
  data.write("class.ini", {"[1703]", "张三=1"});
  common::MainSettings s = data.state().settings();
  s.fautocolor = true;
  data.state().setSettings(s);
  TForm7& p = create();
  p.show();
  script({10, 20, 250});
  p.startClick();
  // Starting with automatic colours seeds the random source once before it takes the three values.
  EXPECT_EQ(random->reseeds, 1);
  EXPECT_TRUE(shown().Label1->styleSheet().contains("color: rgb(10,20,250)"));
  // Each part of the background is the text colour plus 127, modulo 256: 10 gives 137, 20 gives
  // 147, and 250 gives 377 − 256 = 121.
  EXPECT_TRUE(shown().Label1->styleSheet().contains("background-color: rgb(137,147,121)"));
  // Green and blue of the frame are the text colour plus 64, modulo 256: 20 gives 84 and 250 gives
  // 58. Red differs between a start and a restart, 224 here and 164 below.
  EXPECT_TRUE(shown().frame->styleSheet().contains("rgb(224,84,58)"));
  display().Timer1Timer();
  display().clickResult();
  // The same three values again, so that a difference in the frame comes from the restart and not
  // from the colour.
  script({10, 20, 250});
  display().clickResult();  // restart
  EXPECT_TRUE(shown().frame->styleSheet().contains("rgb(164,84,58)"));
}

TEST_F(RollCallPanelTest, RecordFilesOfDifferentLengthsLoadTheRowsAllFourHold) {
  data.write("class.ini", {"[1703]", "张三=1"});
  data.write("dianming1.txt", {"张三", "李四", "王五"});
  data.write("dianming2.txt", {"数学", "语文"});
  data.write("dianming3.txt", {"好", "中"});
  data.write("dianming4.txt", {"2026/12/1", "2026/12/2"});
  TForm7& p = create();
  // The shortest file decides: three names but two subjects, ratings and dates make two whole
  // rows.
  EXPECT_EQ(ui(p).recordGrid->rowCount(), 2);
  EXPECT_EQ(ui(p).recordGrid->item(1, 1)->text(), "李四");
  EXPECT_EQ(ui(p).recordGrid->currentRow(), 1);
  // The line only one file held is kept for the teacher, not dropped at the next save.
  EXPECT_NE(common::fromLegacy(onDisk("dianming_recovered.txt")).find("王五"),
            std::string::npos);
  // The save shortens the name file to the two rows. That loses nothing, because 王五 went to the
  // recovery file at loading.
  p.saveClick();
  EXPECT_EQ(onDisk("dianming1.txt"), gbkLines({"张三", "李四"}));
}

TEST_F(RollCallPanelTest, TheBarsClassIsFoundWithoutRegardToLatinCase) {
  data.write("class.ini", {"[1703]", "张三=1", "[C001]", "Tom=1", "Ann=1"});
  setBarClass("c001");
  TForm7& p = create();
  // The panel takes over the spelling of the file, C001, and not the one in the settings.
  EXPECT_EQ(ui(p).classBox->currentText(), "C001");
  EXPECT_EQ(session->className(), "C001");
  EXPECT_EQ(session->pool().names, (std::vector<std::string>{"Tom", "Ann"}));
  // Another class is chosen by hand; opening the panel again goes back to the class of the bar.
  p.classChosen("1703");
  p.openDocked(false, 60);
  EXPECT_EQ(ui(p).classBox->currentText(), "C001");
  EXPECT_EQ(session->pool().names, (std::vector<std::string>{"Tom", "Ann"}));
}

TEST_F(RollCallPanelTest, AnUnreadableDesignatedFileCostsTheOverrideNotTheRecord) {
  data.write("class.ini", {"[1703]", "张三=1", "李四=1"});
  const std::filesystem::path disk = data.dir / "disk";
  // A folder with the file's name makes a path that exists but cannot be read as a file.
  std::filesystem::create_directories(disk / "1703pro.txt");  // not a file
  data.fake().driveList = {{'E', common::DriveType::Removable, true, disk.string() + "/"}};
  TForm7& p = create();
  p.show();
  p.startClick();
  script({1});
  display().Timer1Timer();
  display().Timer3Timer();
  // With no designated name to be had, the rolled one stands: index 1 of 张三, 李四. The draw is then
  // recorded and counted as usual.
  EXPECT_EQ(shown().Label1->text(), "李四");
  EXPECT_FALSE(prompts.messages.empty());  // the error is shown
  EXPECT_EQ(onDisk("dianming1.txt"), gbkLines({"", "李四"}));
  EXPECT_EQ(onDisk("dianmingtongji.ini"), gbkLines({"[dianming]", "李四=1"}));
}

// A draw of 李四 from a stopped or hidden display, as a click would make it.
void drawOnce(TForm7& p, ScriptedRandom& random) {
  // startClick() switches between showing and hiding, so it may be called just when the display is
  // hidden.
  if (!p.display().isVisible()) p.startClick();
  if (!p.display().rolling()) p.display().clickResult();  // restart
  // Scripted after the start, so that this value goes to the roll and not to something the start
  // might draw. It expects 李四 at index 1 of the pool.
  random = ScriptedRandom({1});
  p.display().Timer1Timer();
  p.display().clickResult();  // stop and record
}

// The disk is slow: the grid, the ranking and the call-count line already show every draw,
// and the files get them, byte for byte, once the disk catches up.
TEST_F(RollCallPanelTest, ADrawIsShownEverywhereBeforeItsFilesAreWritten) {
  data.write("class.ini", {"[1703]", "张三=1", "李四=1"});
  TForm7& p = create();
  p.show();
  {
    // Keeps the writer inside one job until the end of this block. Nothing in the block may flush,
    // and so not call onDisk() either, because the flush would wait for a job that is released
    // only when the block ends.
    rollcall_test::WriterHold slowDisk(session->writer(), data.file("dianming1.txt"));
    for (int i = 0; i < 3; ++i) drawOnce(p, *random);
    EXPECT_EQ(shown().Label2->text(), "点名次数：3次");
    EXPECT_TRUE(display().flabel2visible());
    // The blank first row of a new record and the three draws.
    ASSERT_EQ(ui(p).recordGrid->rowCount(), 4);
    EXPECT_EQ(ui(p).recordGrid->item(3, 1)->text(), "李四");
    QString ranked;
    prompts.onExec = [&](QDialog& d) {
      auto& r = static_cast<rollcall::TForm701&>(d);
      ranked = rankingGrid(r)->item(1, 1)->text() + rankingGrid(r)->item(1, 2)->text();
    };
    p.openRanking();
    EXPECT_EQ(ranked, "李四3");
    EXPECT_FALSE(std::filesystem::exists(data.file("dianming1.txt")));
    // The counts wait as well, although the held job was submitted under another file's key.
    EXPECT_FALSE(std::filesystem::exists(data.file("dianmingtongji.ini")));
  }
  EXPECT_EQ(onDisk("dianming1.txt"), gbkLines({"", "李四", "李四", "李四"}));
  EXPECT_EQ(onDisk("dianming2.txt"), gbkLines({"", "数学", "数学", "数学"}));
  EXPECT_EQ(onDisk("dianming3.txt"), gbkLines({"", "好", "好", "好"}));
  EXPECT_EQ(onDisk("dianming4.txt"), gbkLines({"", today(), today(), today()}));
  EXPECT_EQ(onDisk("dianmingtongji.ini"), gbkLines({"[dianming]", "李四=3"}));
  EXPECT_TRUE(prompts.messages.empty());
}

// A record file that cannot be written (a folder stands where it belongs): the teacher is told
// in Chinese, the draws stay in the panel, and they are written when the program quits.
TEST_F(RollCallPanelTest, AFailedWriteIsShownAndTriedAgainWhenTheProgramQuits) {
  data.write("class.ini", {"[1703]", "张三=1", "李四=1"});
  TForm7& p = create();
  p.show();
  // The folder blocks the path, so writing the file fails while the rest of the data folder stays
  // writable.
  std::filesystem::create_directories(data.file("dianming1.txt"));
  drawOnce(p, *random);
  session->writer().flush();
  // The writer's failure reaches the panel as a posted event. The flush alone finishes the write
  // but does not show the message.
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(prompts.messages.size(), 1u);
  const QString shown = prompts.lastMessage();
  EXPECT_TRUE(shown.contains("点名记录没能保存：无法写入文件")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("下次点名或退出程序时会再次写入")) << shown.toStdString();
  EXPECT_EQ(ui(p).recordGrid->rowCount(), 2);

  // No column was written while one could not be: the files still agree line for line.
  EXPECT_FALSE(std::filesystem::exists(data.file("dianming2.txt")));
  // The disk is fixed; the program quits while the writer is still busy.
  std::filesystem::remove(data.file("dianming1.txt"));
  // The constructor returns once the writer is inside the job, so the writer is sure to be busy
  // when the program quits. The thread shares ownership, which keeps the hold alive until it is
  // released.
  auto slowDisk = std::make_shared<rollcall_test::WriterHold>(session->writer(), data.file("x"));
  // The main thread will be waiting for the writer while quitting and could not release the hold
  // itself.
  std::thread releaser([slowDisk] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    slowDisk->release();
  });
  slowDisk.reset();
  // quit() has an effect only while an event loop runs, so it is queued to be called from within
  // exec().
  QTimer::singleShot(0, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();  // quitting flushes the panel's files
  releaser.join();
  // Read without a flush, as quitting alone must have brought the rows to disk.
  EXPECT_EQ(data.bytes("dianming1.txt"), gbkLines({"", "李四"}));
  EXPECT_EQ(data.bytes("dianming2.txt"), gbkLines({"", "数学"}));
  EXPECT_EQ(data.bytes("dianming3.txt"), gbkLines({"", "好"}));
  EXPECT_EQ(data.bytes("dianmingtongji.ini"), gbkLines({"[dianming]", "李四=1"}));
  // Still the one message from the first failure: the second try succeeded and reported nothing.
  EXPECT_EQ(prompts.messages.size(), 1u);
}

// The roll call goes away with draws still on their way: they reach the disk first.
TEST_F(RollCallPanelTest, ClosingThePanelWritesTheDrawsStillWaiting) {
  data.write("class.ini", {"[1703]", "张三=1", "李四=1"});
  TForm7& p = create();
  p.show();
  auto slowDisk = std::make_shared<rollcall_test::WriterHold>(session->writer(), data.file("x"));
  drawOnce(p, *random);
  drawOnce(p, *random);
  // Destroying the session waits for the writer, so the release has to come from another thread.
  std::thread releaser([slowDisk] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    slowDisk->release();
  });
  slowDisk.reset();
  // From here on p refers to a destroyed panel and must not be used. The order, panel before
  // session, is the one create() keeps too.
  panel.reset();
  session.reset();
  releaser.join();
  // The session is gone and there is nothing left to flush; the files must already be complete.
  EXPECT_EQ(data.bytes("dianming1.txt"), gbkLines({"", "李四", "李四"}));
  EXPECT_EQ(data.bytes("dianmingtongji.ini"), gbkLines({"[dianming]", "李四=2"}));
}

}  // namespace

namespace {

// "本轮不重复": each student is drawn once before anyone comes again; the round's line counts
// within the chosen rating levels, "新一轮" starts over, and the option and the round survive
// a restart of the panel.
TEST_F(RollCallPanelTest, FairRoundsLeaveOutWhoWasDrawnUntilTheClassIsThrough) {
  data.write("class.ini", {"[1703]", "张三=1", "李四=1", "王五=2"});
  TForm7& p = create();
  p.show();
  p.optionsToggleClick();
  EXPECT_FALSE(ui(p).fairRoundCheck->isChecked());
  EXPECT_FALSE(ui(p).roundLabel->isVisibleTo(&p));
  ui(p).fairRoundCheck->click();
  EXPECT_EQ(common::IniFile(data.file("lessontimer.ini")).readString("info", "fairround", ""),
            "1");
  EXPECT_TRUE(ui(p).roundLabel->isVisibleTo(&p));
  EXPECT_EQ(ui(p).roundLabel->text(), "本轮已点 0 / 3");
  // Nobody has been drawn, so there is no round to start over.
  EXPECT_FALSE(ui(p).newRoundButton->isEnabled());

  // The random source always takes the first candidate: only the round keeps 张三 from
  // coming back at once.
  p.startClick();
  // After three draws the round is full at 3 / 3. The fourth opens a new round, so 张三 comes again
  // and the line falls back to 1 / 3.
  const char* const expected[] = {"张三", "李四", "王五", "张三"};
  const char* const lines[] = {"本轮已点 1 / 3", "本轮已点 2 / 3", "本轮已点 3 / 3",
                               "本轮已点 1 / 3"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    display().Timer1Timer();
    EXPECT_EQ(shown().Label1->text(), expected[i]);
    display().clickResult();  // stop and record
    EXPECT_EQ(ui(p).roundLabel->text(), lines[i]);
    display().clickResult();  // roll again
  }
  // Saves a picture of the panel when the environment names a folder for it; no check depends on
  // it.
  if (const QByteArray shots = qgetenv("JT_SHOT_DIR"); !shots.isEmpty()) {
    p.adjustSize();
    p.grab().save(QString::fromUtf8(shots) + "/TForm7_round.png");
  }
  // Just the round in progress is stored, so the three names of the finished one are gone. The
  // record, by contrast, keeps all four draws.
  EXPECT_EQ(onDisk("dianminglun.ini"), gbkLines({"[1703]", "1=张三"}));
  EXPECT_EQ(onDisk("dianming1.txt"), gbkLines({"", "张三", "李四", "王五", "张三"}));

  // Only the good students: the round counts within them.
  p.levelButtonClick(1);
  EXPECT_EQ(ui(p).roundLabel->text(), "本轮已点 1 / 2");
  p.levelButtonClick(1);

  ASSERT_TRUE(ui(p).newRoundButton->isEnabled());
  ui(p).newRoundButton->click();
  EXPECT_EQ(ui(p).roundLabel->text(), "本轮已点 0 / 3");
  EXPECT_FALSE(ui(p).newRoundButton->isEnabled());
  // A new round removes the stored names and the section with them, which leaves the file empty.
  EXPECT_EQ(onDisk("dianminglun.ini"), "");
  display().Timer1Timer();
  EXPECT_EQ(shown().Label1->text(), "张三");
  // Recording 张三 here gives the restart below a round in progress to find.
  display().clickResult();

  panel.reset();
  // The session is made anew as well, so the option and the round can only come from the files.
  TForm7& again = create();
  EXPECT_TRUE(ui(again).fairRoundCheck->isChecked());
  EXPECT_EQ(ui(again).roundLabel->text(), "本轮已点 1 / 3");
  again.startClick();
  display().Timer1Timer();
  // 张三 was drawn before the restart, so the first candidate left is 李四.
  EXPECT_EQ(shown().Label1->text(), "李四");

  // Switched off: the whole class again, and the round's line goes away.
  ui(again).fairRoundCheck->click();
  EXPECT_FALSE(ui(again).roundLabel->isVisibleTo(&again));
  // The draw is still rolling; the change applies from the next step, without a restart.
  display().Timer1Timer();
  EXPECT_EQ(shown().Label1->text(), "张三");
  EXPECT_EQ(common::IniFile(data.file("lessontimer.ini")).readString("info", "fairround", ""),
            "0");
}

}  // namespace

namespace {

// A finger on the panel works as the mouse: a tap on "点名" starts the draw without moving the
// panel.
TEST_F(RollCallPanelTest, ATapOnTheStartButtonIsAClick) {
  data.write("class.ini", {"[1703]", "张三=1"});
  TForm7& p = create();
  p.show();
  // Touch input is sent once the window is on screen, so the test stops here if it does not
  // appear.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
  QPointingDevice* finger = QTest::createTouchDevice();
  const QPoint before = p.pos();
  // The touch goes to the panel and not to the button, so the point has to be in the panel's
  // coordinates.
  const QPoint at = ui(p).startButton->mapTo(&p, QPoint(10, 10));
  // Each statement sends its own event when the temporary sequence ends; press and release in one
  // statement would not arrive as two steps.
  QTest::touchEvent(&p, finger).press(0, at);
  QTest::touchEvent(&p, finger).release(0, at);
  EXPECT_EQ(ui(p).startButton->text(), "隐藏");
  EXPECT_TRUE(display().isVisible());
  // The panel can be dragged by this button, so the test checks that a tap does not shift it.
  EXPECT_EQ(p.pos(), before);
}

}  // namespace
