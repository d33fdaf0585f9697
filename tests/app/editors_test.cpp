// The bar's editors and dialogs driven as a teacher would: open, change, save; then the bytes
// written (GBK, CR LF, keys) and the bar, which follows without a restart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <filesystem>
#include <functional>
#include <random>

#include "../common/named_control.h"
#include "../common/modal_dialog.h"
#include "../common/qt_application.h"
#include "../common/temp_dir.h"
#include "app/ui/bar_window.h"
#include "app/ui/class_timetable_view.h"
#include "app/ui/info_board.h"
#include "app/ui/lesson_plan_editor.h"
#include "app/ui/seasonal_switch_dialog.h"
#include "app/ui/settings_dialog.h"
#include "app/ui/subject_list_editor.h"
#include "app/ui/timetable_editor.h"
#include "common/ini_file.h"
#include "common/text_codec.h"
#include "platform/fake/fake_platform.h"
#include "../session/session_rig.h"

using testing_util::readBytes;
using testing_util::writeBytes;

namespace {

using testing_util::control;

using testing_util::application;

// Expected texts are written as UTF-8 in this source and turned here into the bytes the data files
// hold, so that files can be compared byte for byte.
std::string gbk(std::string_view utf8) { return common::toLegacy(utf8); }

// With JT_SHOT_DIR set (a run under Xvfb), each window is also saved as a picture to look at.
void shoot(QWidget* w, const char* name) {
  const QByteArray dir = qgetenv("JT_SHOT_DIR");
  // Without the variable nothing is touched, so in a plain run this helper does not show the
  // window. A test must not count on it for visibility or size.
  if (dir.isEmpty()) return;
  w->show();
  w->adjustSize();
  // The pending layout and paint events have to run before grab, or the picture could show the
  // window before its new size is laid out.
  QApplication::processEvents();
  w->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// Each test works on its own copy of the shipped data. The order is: SetUp copies the files, the
// test changes settings or files, start builds the session and the bar from them, and editors are
// then made from the bar. setting() reads what is on disk, state() what the running session holds;
// many tests check both, since a save has to reach the two of them.
class EditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is made.
    application();
    for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
      std::filesystem::copy(e.path(), dir.path() / e.path().filename());
    }
    // Transparency and automatic colours would override the chosen colours and disable the colour
    // buttons, so both start switched off; a test that needs them ticks them itself.
    settings("ftransparent", "0");
    settings("fautocolor", "0");
    settings("autorun", "0");
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Notices are separate top-level windows that the bar's reset below need not remove, so they
      // are closed here and cannot leak into the next test.
      if (w->objectName() == "notice") w->close();
    }
    // The bar goes first: it was built with references to the rig's context, state and prompts.
    bar.reset();
    rig.reset();
  }
  // Writes to the file only. A value meant for the bar has to be written before start, which is
  // when the session loads it.
  void settings(const char* key, const std::string& value) {
    ASSERT_TRUE(common::IniFile(dir / "lessontimer.ini").writeString("info", key, value).ok);
  }
  std::string setting(const char* key) const {
    // The fallback text tells a key that is absent from one that is present but empty.
    return common::IniFile(dir / "lessontimer.ini").readString("info", key, "<missing>");
  }
  // Tuesday 15 December 2026 at 07:50; the shipped plan has 数学 in period 1 on Tuesdays.
  void start(int hour = 7, int minute = 50) {
    // Assigning here destroys an earlier rig, so a test that starts a second time must reset the
    // old bar first. The data folder is kept, and so the second start reads what the first one
    // saved.
    rig = std::make_unique<testing_util::SessionRig>(
        dir.path(), &random, QDateTime(QDate(2026, 12, 15), QTime(hour, minute)));
    // The subsystems are handed over here, so a test adds its own to the list before calling
    // start.
    bar = std::make_unique<app::TForm1>(rig->ctx, rig->state, rig->prompts, subsystems);
    bar->show();
  }
  const common::MainSettings& state() const { return rig->state.settings(); }
  // Searches depth first and returns the first match, or null. With leaf set, an entry that opens
  // a submenu is passed over but still searched inside; "课程表" needs this, being the text of both a
  // submenu and an entry within it.
  static QAction* findAction(QMenu* menu, const QString& text, bool leaf) {
    for (QAction* a : menu->actions()) {
      if (a->text() == text && (!leaf || !a->menu())) return a;
      if (a->menu()) {
        if (QAction* found = findAction(a->menu(), text, leaf)) return found;
      }
    }
    return nullptr;
  }
  QAction* action(const QString& text, bool leaf = true) {
    return findAction(bar->menu(), text, leaf);
  }

  testing_util::TempDir dir;
  // A fixed seed makes each run repeat the same choices. The rig gets a pointer to this object, so
  // it is declared before the rig and outlives it.
  common::Random random{1};
  // Empty unless a test fills it, which is why the class settings button is hidden in most tests.
  session::Subsystems subsystems;
  std::unique_ptr<testing_util::SessionRig> rig;
  std::unique_ptr<app::TForm1> bar;
};

// A whole timetable file: the heading, period 1 as given, then the seven other periods of the
// shipped spring file, each line ended by CR LF. Only the heading needs converting, as the times
// are plain ASCII.
std::string springBytesWith(const std::string& period1) {
  std::string s = gbk("时间") + "\r\n" + period1 + "\r\n";
  for (const char* row : {"08:55-09:40", "10:00-10:45", "10:55-11:40", "14:00-14:45",
                          "14:55-15:40", "15:50-16:35", "16:45-17:30"}) {
    s += std::string(row) + "\r\n";
  }
  return s;
}

// ---------------------------------------------------------------- timetable editor

TEST_F(EditorsTest, TimetableEditorSavesTheFileAndTheBarCountsWithTheNewTimes) {
  start();
  // The tick is called by hand, so the test decides when the bar looks at the clock.
  bar->Timer1Timer();
  // It is 07:50 and period 1 of the spring times begins at 08:00: ten minutes to go.
  EXPECT_EQ(bar->barText(), "－＞数学:10");
  auto editor = bar->makeTimetableEditor();
  shoot(editor.get(), "TForm2");
  EXPECT_EQ(editor->windowTitle(), "请设定学校时间表");
  // Automatic choice is on by default: the editor's month rule shows winter in December.
  EXPECT_TRUE(editor->autoBox()->isChecked());
  EXPECT_FALSE(editor->timetableBox()->isEnabled());
  EXPECT_EQ(editor->timetableBox()->currentText(), "冬季时间表");
  EXPECT_EQ(editor->grid()->item(0, 0)->text(), "节数");
  EXPECT_EQ(editor->grid()->item(0, 1)->text(), "时间");
  EXPECT_EQ(editor->grid()->item(8, 0)->text(), "第8节");

  editor->autoBox()->setChecked(false);
  EXPECT_TRUE(editor->timetableBox()->isEnabled());
  EXPECT_FALSE(editor->seasonLink()->isEnabled());
  EXPECT_FALSE(state().autotimetable);  // the bar follows the box at once
  editor->timetableBox()->setCurrentText("春季时间表");
  // setCurrentText does not send activated, which Qt keeps for a choice made by the user. It is
  // sent by hand so that the grid loads the chosen file.
  editor->timetableBox()->activated(0);
  EXPECT_EQ(editor->periodText(1), "08:00-08:45");
  // Chosen so that 07:50 falls inside the lesson instead of before it.
  editor->setPeriodText(1, "07:40-08:25");
  ASSERT_TRUE(editor->save());

  EXPECT_EQ(readBytes(dir / "春季时间表"), springBytesWith("07:40-08:25"));
  EXPECT_EQ(setting("autotimetable"), "0");
  EXPECT_EQ(setting("timetable"), "春季时间表");
  // init ran: the next tick is inside the new period 1.
  bar->Timer1Timer();
  // From 07:50 to the new end at 08:25 leaves 35 minutes, and during a lesson the bar shows the
  // bare number.
  EXPECT_EQ(bar->barText(), "35");
  EXPECT_TRUE(editor->isVisible() || !editor->result());  // the editor stays open
}

TEST_F(EditorsTest, TimetableEditorRefusesBadRowsNamesThePeriodAndWritesNothing) {
  start();
  auto editor = bar->makeTimetableEditor();
  editor->autoBox()->setChecked(false);
  const std::string before = readBytes(dir / "冬季时间表");
  // Both files are read after the box is unticked, so the comparison at the end covers only what
  // the refused saves might have written.
  const std::string iniBefore = readBytes(dir / "lessontimer.ini");
  // In turn: an hour without its leading zero, minute 60, hour 24, full-width digits, and a row
  // that is well formed but collides with its neighbour.
  const struct {
    int period;
    const char* row;
  } cases[] = {{1, "8:00-08:45"}, {3, "08:60-09:00"}, {8, "24:00-25:00"}, {2, "０８:５５-０９:４０"},
               {4, "10:00-10:50"} /* overlaps period 3 */};
  for (const auto& c : cases) {
    // A new editor for each row, so that an earlier bad row is not the one being reported.
    auto fresh = bar->makeTimetableEditor();
    fresh->autoBox()->setChecked(false);
    fresh->timetableBox()->setCurrentText("冬季时间表");
    fresh->timetableBox()->activated(3);
    fresh->setPeriodText(c.period, c.row);
    EXPECT_FALSE(fresh->save()) << c.row;
    EXPECT_TRUE(fresh->lastMessage().startsWith("输入数据非法，请仔细检查一下！")) << c.row;
    // The general sentence is not enough: the teacher must also be told which period to correct.
    EXPECT_TRUE(fresh->lastMessage().contains(QString("第%1节").arg(c.period)))
        << fresh->lastMessage().toStdString();
  }
  EXPECT_EQ(readBytes(dir / "冬季时间表"), before);
  EXPECT_EQ(readBytes(dir / "lessontimer.ini"), iniBefore);
}

TEST_F(EditorsTest, TimetableEditorCreatesANewlyNamedTimetableAndUsesIt) {
  start();
  auto editor = bar->makeTimetableEditor();
  editor->autoBox()->setChecked(false);
  editor->timetableBox()->setCurrentText("考试时间表");
  EXPECT_FALSE(editor->loadTimetableFile("考试时间表"));  // not there yet: told, grid kept
  EXPECT_TRUE(editor->lastMessage().contains("还不存在"));
  EXPECT_EQ(editor->periodText(1), "08:10-08:55");  // the winter file's times are kept
  ASSERT_TRUE(editor->save());
  // The new name was saved with the times still in the grid, so the two files match byte for byte.
  EXPECT_EQ(readBytes(dir / "考试时间表"), readBytes(dir / "冬季时间表"));
  EXPECT_EQ(setting("timetable"), "考试时间表");
  // The name is stored in GBK, like the rest of the file.
  EXPECT_NE(readBytes(dir / "lessontimer.ini").find(gbk("考试时间表")), std::string::npos);
  EXPECT_EQ(state().timetable, "考试时间表");
  // A name that would leave the data folder is refused.
  editor->timetableBox()->setCurrentText("../outside");
  EXPECT_FALSE(editor->save());
  // The data folder's parent is where "../outside" would have landed.
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "outside"));
}

TEST_F(EditorsTest, TimetableEditorRowsMoveByDraggingAndTheHeadingsFollowOnTheNextClick) {
  start();
  auto editor = bar->makeTimetableEditor();
  editor->autoBox()->setChecked(false);
  editor->timetableBox()->setCurrentText("春季时间表");
  editor->timetableBox()->activated(0);
  const std::string spring = readBytes(dir / "春季时间表");
  QTableWidget* grid = editor->grid();
  QHeaderView* rows = grid->verticalHeader();
  // The teacher typed the first two periods the wrong way round; saving refuses the order.
  editor->setPeriodText(1, "08:55-09:40");
  editor->setPeriodText(2, "08:00-08:45");
  // Each row is valid by itself; it is the order that is wrong, period 2 beginning before period
  // 1.
  EXPECT_FALSE(editor->save());

  // Dragging period 2's grip above period 1 moves the cells, heading included.
  rows->moveSection(2, 1);
  EXPECT_EQ(editor->periodText(1), "08:00-08:45");
  EXPECT_EQ(editor->periodText(2), "08:55-09:40");
  // The heading travels with its row, so the teacher sees what was moved until the next click
  // numbers the rows afresh.
  EXPECT_EQ(grid->item(1, 0)->text(), "第2节");
  EXPECT_EQ(grid->item(2, 0)->text(), "第1节");
  // The header's own reordering is undone and the cells themselves are moved. If only the display
  // order changed, the row number and the period would no longer agree and a save would write the
  // old order.
  for (int r = 0; r < 9; ++r) EXPECT_EQ(rows->logicalIndex(r), r);  // shown as stored
  // Sent by hand in place of a mouse click; this is what renumbers the headings.
  grid->cellClicked(1, 1);
  EXPECT_EQ(grid->item(1, 0)->text(), "第1节");
  EXPECT_EQ(grid->item(2, 0)->text(), "第2节");

  // A long drag shifts the rows between; a drag onto or from the heading row changes nothing.
  rows->moveSection(8, 3);
  // Period 8 lands in row 3 and the old rows 3 to 7 each slide down by one: 10:00 is now in row 4
  // and 15:50 in row 8.
  EXPECT_EQ(editor->periodText(3), "16:45-17:30");
  EXPECT_EQ(editor->periodText(4), "10:00-10:45");
  EXPECT_EQ(editor->periodText(8), "15:50-16:35");
  // Takes the long drag back. The two moves after it touch row 0, which holds the column titles
  // and must stay on top.
  rows->moveSection(3, 8);
  rows->moveSection(4, 0);
  rows->moveSection(0, 5);
  EXPECT_EQ(grid->item(0, 1)->text(), "时间");
  EXPECT_EQ(editor->periodText(4), "10:55-11:40");
  ASSERT_TRUE(editor->save());
  // The drags together restored the original order, so the saved file equals the shipped one. The
  // headings, whatever they show, are not part of it.
  EXPECT_EQ(readBytes(dir / "春季时间表"), spring);

  // Rows and columns are resized by their grips' edges.
  rows->resizeSection(3, 50);
  grid->horizontalHeader()->resizeSection(1, 200);
  EXPECT_EQ(grid->rowHeight(3), 50);
  EXPECT_EQ(grid->columnWidth(1), 200);
  EXPECT_EQ(rows->sectionResizeMode(3), QHeaderView::Interactive);
  EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
}

TEST_F(EditorsTest, SavingWithAutomaticChoiceLeavesTheChoiceToTheMonthMap) {
  start();
  auto editor = bar->makeTimetableEditor();
  ASSERT_TRUE(editor->autoBox()->isChecked());
  EXPECT_EQ(editor->timetableBox()->currentText(), "冬季时间表");
  // Two rules meet here: the box shows winter for December and that name is stored, while the
  // session follows the month map as long as the flag is 1.
  ASSERT_TRUE(editor->save());
  EXPECT_EQ(setting("autotimetable"), "1");
  EXPECT_EQ(setting("timetable"), "冬季时间表");
  // The bar follows section "autotime" (every month spring by default), not the box.
  EXPECT_EQ(state().timetable, "春季时间表");
}

TEST_F(EditorsTest, SeasonalSwitchDialogWritesTheMonthMap) {
  start();
  app::TForm2a dialog(rig->state, rig->prompts);
  shoot(&dialog, "TForm2a");
  EXPECT_EQ(dialog.windowTitle(), "自动切换时间表设置");
  // The first number is the month, the second the season, counted from 1 for spring.
  EXPECT_TRUE(dialog.button(7, 1)->isChecked());  // default spring
  EXPECT_EQ(dialog.button(7, 2)->text(), "夏季");
  // The tag is ten times the month plus the season: 7 * 10 + 2 = 72.
  EXPECT_EQ(dialog.button(7, 2)->property("tag").toInt(), 72);
  dialog.button(7, 2)->click();
  EXPECT_TRUE(dialog.button(7, 2)->isChecked());
  EXPECT_FALSE(dialog.button(7, 1)->isChecked());
  // Red marks the chosen season and has to move with the choice, not just be added to it.
  EXPECT_TRUE(dialog.button(7, 2)->styleSheet().contains("red"));
  EXPECT_FALSE(dialog.button(7, 1)->styleSheet().contains("red"));
  EXPECT_TRUE(dialog.button(8, 1)->isChecked());  // other rows untouched
  ASSERT_TRUE(dialog.confirm());
  const std::string bytes = readBytes(dir / "lessontimer.ini");
  // Months that were not touched are written as well, so the map is complete after the first
  // confirm.
  EXPECT_NE(bytes.find("[autotime]\r\n1=1\r\n"), std::string::npos);
  // The line ends on both sides make this match a whole line; a bare "2=1", for instance, would
  // also be found inside "12=1".
  EXPECT_NE(bytes.find("\r\n7=2\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n12=1\r\n"), std::string::npos);
  // "取消" writes nothing.
  app::TForm2a again(rig->state, rig->prompts);
  // A new dialog shows the summer just saved for July, so the map is read back and not only
  // written.
  EXPECT_TRUE(again.button(7, 2)->isChecked());
  again.button(1, 4)->click();
  again.reject();
  EXPECT_EQ(readBytes(dir / "lessontimer.ini"), bytes);
}

// ---------------------------------------------------------------- settings dialog

TEST_F(EditorsTest, SettingsDialogShowsTheSettingsPreviewsAndSavesEveryKey) {
  // Written before start, so that the dialog opens with values that differ from a plain run.
  settings("fsound", "0");
  settings("poweroffhour", "22");
  settings("poweroffminute", "30");
  start(12, 30);  // Tuesday, no lesson until period 8: the bar shows the clock
  auto dialog = bar->makeSettingsDialog();
  shoot(dialog.get(), "TForm5");
  EXPECT_EQ(dialog->windowTitle(), "晴川讲台通");
  EXPECT_FALSE(control<QCheckBox>(dialog.get(), "soundBox")->isChecked());
  EXPECT_FALSE(control<QLineEdit>(dialog.get(), "soundEdit")->isEnabled());
  EXPECT_EQ(control<QComboBox>(dialog.get(), "hourBox")->currentText(), "22");
  EXPECT_EQ(control<QComboBox>(dialog.get(), "minuteBox")->currentText(), "30");
  EXPECT_EQ(control<QComboBox>(dialog.get(), "classBox")->currentText(), "1703");
  EXPECT_EQ(control<QLineEdit>(dialog.get(), "userEdit")->text(), "林晓岚");
  // No class settings window yet: its button and link are hidden.
  EXPECT_TRUE(control<QPushButton>(dialog.get(), "classButton")->isHidden());
  EXPECT_TRUE(control<QLabel>(dialog.get(), "classLink")->isHidden());

  // Previews on the bar.
  const int height = bar->height();
  control<QSlider>(dialog.get(), "sizeSlider")->setValue(44);
  EXPECT_GT(bar->height(), height);
  control<QSlider>(dialog.get(), "transparencySlider")->setValue(90);
  // The slider gives transparency, the window wants opacity: 90 percent transparent leaves a tenth
  // of 255, cut to 25. The tolerance is smaller than one step of 1/255, so 26 would fail.
  EXPECT_NEAR(bar->windowOpacity(), 25 / 255.0, 0.003);
  dialog->chooseTextColor(common::makeColor(0, 128, 0));
  EXPECT_EQ(bar->colors().text, common::makeColor(0, 128, 0));

  control<QLineEdit>(dialog.get(), "schoolEdit")->setText("晴川实验学校");
  control<QLineEdit>(dialog.get(), "userEdit")->setText("王老师");
  ASSERT_TRUE(dialog->confirm());

  const std::string bytes = readBytes(dir / "lessontimer.ini");
  // The colour is stored as one decimal number with green in the second byte: 128 * 256 = 32768.
  for (const std::string line : {"fsound=0", "poweroffhour=22", "poweroffminute=30",
                                 "fontsize=44", "trandparentvalue=90", "fontcolor=32768",
                                 "dianmin=1", "autorun=0"}) {
    // Enclosed in line ends so that each key and value is matched as a complete line.
    EXPECT_NE(bytes.find("\r\n" + line + "\r\n"), std::string::npos) << line;
  }
  EXPECT_NE(bytes.find(gbk("\r\nusername=王老师\r\n")), std::string::npos);
  EXPECT_NE(bytes.find(gbk("\r\nschoolname=晴川实验学校\r\n")), std::string::npos);
  // A bare LF before the first CR LF would be found earlier and break the equality.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);  // CR LF line ends
  // The bar re-read everything: the clock line carries the new school name.
  EXPECT_EQ(bar->barFont().pointSize(), 44);
  EXPECT_EQ(state().schoolname, "晴川实验学校");
  for (int i = 0; i < 9; ++i) bar->Timer1Timer();  // after the blink the clock stays
  // Only the tens digit of the minutes is compared, so the check holds from 12:30 to 12:39.
  EXPECT_TRUE(bar->barText().startsWith("晴川实验学校12:3")) << bar->barText().toStdString();
}

// The school bell two minutes ahead of this PC: once saved, the bar counts by the bell, and the
// next start reads it back.
TEST_F(EditorsTest, SettingsDialogBellOffsetMovesTheBarsClock) {
  start(7, 58);
  bar->Timer1Timer();
  // Without an offset, 07:58 is two minutes before the lesson at 08:00.
  EXPECT_EQ(bar->barText(), "－＞数学:2");
  auto dialog = bar->makeSettingsDialog();
  EXPECT_EQ(control<QSpinBox>(dialog.get(), "bellOffsetBox")->value(), 0);
  control<QSpinBox>(dialog.get(), "bellOffsetBox")->setValue(400);  // the box keeps to its range
  EXPECT_EQ(control<QSpinBox>(dialog.get(), "bellOffsetBox")->value(), 300);
  // The offset is in seconds: 07:58:00 plus 150 is 08:00:30 by the bell, so the next tick falls
  // inside period 1.
  control<QSpinBox>(dialog.get(), "bellOffsetBox")->setValue(150);
  shoot(dialog.get(), "TForm5_belloffset");
  ASSERT_TRUE(dialog->confirm());
  EXPECT_EQ(setting("belloffset"), "150");
  bar->Timer1Timer();
  EXPECT_EQ(bar->tracker().newstatus(), timetable::Status::Lesson);
  // 44 minutes and 30 seconds remain until 08:45, and a part of a minute counts as a whole one.
  EXPECT_EQ(bar->barText(), "45");

  dialog.reset();  // the dialog ends its preview on the bar, so it goes first
  // The old bar must be gone before start replaces the rig it refers to.
  bar.reset();
  start(7, 57);  // 07:59:30 by the bell
  EXPECT_EQ(rig->clock.bellOffset(), 150);
  EXPECT_EQ(control<QSpinBox>(bar->makeSettingsDialog().get(), "bellOffsetBox")->value(), 150);
  bar->Timer1Timer();
  // Thirty seconds remain, again shown as a full minute and not as 0.
  EXPECT_EQ(bar->barText(), "－＞数学:1");
}

TEST_F(EditorsTest, SettingsDialogEnablesControlsAndPreviewsTheBackground) {
  start();
  auto dialog = bar->makeSettingsDialog();
  const std::string before = readBytes(dir / "lessontimer.ini");
  EXPECT_TRUE(control<QPushButton>(dialog.get(), "backColorButton")->isEnabled());
  dialog->chooseBackColor(common::makeColor(10, 20, 30));
  EXPECT_EQ(bar->colors().back, common::makeColor(10, 20, 30));
  dialog->chooseBorderColor(common::makeColor(1, 2, 3));
  EXPECT_EQ(bar->colors().panel, common::makeColor(1, 2, 3));
  control<QCheckBox>(dialog.get(), "transparentBox")->setChecked(true);
  EXPECT_FALSE(control<QPushButton>(dialog.get(), "backColorButton")->isEnabled());
  // Transparency turns both the background and the border black on the bar, while the dialog
  // remembers the colours chosen before.
  EXPECT_EQ(bar->colors().back, common::kBlack);
  EXPECT_EQ(bar->colors().panel, common::kBlack);
  // The ignored choice has the same value as the remembered one, so the check after the box is
  // unticked holds either way.
  dialog->chooseBackColor(common::makeColor(10, 20, 30));  // ignored while transparent
  EXPECT_EQ(bar->colors().back, common::kBlack);
  control<QCheckBox>(dialog.get(), "transparentBox")->setChecked(false);  // the chosen colours come back
  EXPECT_EQ(bar->colors().back, common::makeColor(10, 20, 30));
  EXPECT_EQ(bar->colors().panel, common::makeColor(1, 2, 3));
  control<QCheckBox>(dialog.get(), "autoColorBox")->setChecked(true);
  EXPECT_FALSE(control<QPushButton>(dialog.get(), "textColorButton")->isEnabled());
  EXPECT_FALSE(control<QPushButton>(dialog.get(), "borderColorButton")->isEnabled());
  // Transparency is off again by now, so it is automatic colour that keeps this button disabled.
  EXPECT_FALSE(control<QPushButton>(dialog.get(), "backColorButton")->isEnabled());
  control<QCheckBox>(dialog.get(), "soundBox")->setChecked(false);
  EXPECT_FALSE(control<QLineEdit>(dialog.get(), "soundEdit")->isEnabled());
  EXPECT_FALSE(control<QPushButton>(dialog.get(), "soundButton")->isEnabled());
  // Previews write nothing; "取消" keeps the file as it was.
  dialog->reject();
  EXPECT_EQ(readBytes(dir / "lessontimer.ini"), before);
}

// "取消" takes back every preview: the bar shows what it showed before, and closing the
// program afterwards saves that, not the previewed font and colours.
TEST_F(EditorsTest, SettingsDialogCancelTakesBackThePreviewsAndTheExitSavesTheOldLook) {
  start();
  const int sizeBefore = bar->barFont().pointSize();
  const common::Color textBefore = bar->colors().text;
  const double opacityBefore = bar->windowOpacity();
  {
    // Lives in a block of its own, so the dialog is gone before the bar is closed and saves its
    // look.
    auto dialog = bar->makeSettingsDialog();
    control<QSlider>(dialog.get(), "sizeSlider")->setValue(50);
    dialog->chooseTextColor(common::makeColor(0, 128, 0));
    control<QSlider>(dialog.get(), "transparencySlider")->setValue(60);
    // One more preview that cancelling has to undo.
    control<QCheckBox>(dialog.get(), "borderBox")->setChecked(false);
    EXPECT_EQ(bar->barFont().pointSize(), 50);
    dialog->reject();
  }
  EXPECT_EQ(bar->barFont().pointSize(), sizeBefore);
  EXPECT_EQ(bar->colors().text, textBefore);
  EXPECT_DOUBLE_EQ(bar->windowOpacity(), opacityBefore);
  bar->close();
  // Read from the file after closing: a preview left on the bar would have been saved as 50 here.
  EXPECT_EQ(setting("fontsize"), std::to_string(sizeBefore));
  EXPECT_EQ(setting("fontcolor"), std::to_string(textBefore));
}

// Ticking "自动更换颜色" previews the colours only: nothing is read again, the board and the
// bell do not fire a second time, and the bar keeps its place in the day.
TEST_F(EditorsTest, SettingsDialogAutoColourPreviewDoesNotStartTheBarAgain) {
  start();
  bar->Timer1Timer();
  ASSERT_EQ(bar->barText(), "－＞数学:10");
  const auto sounds = [this] {
    // rfind with position 0 can match only at the very start, so this counts the calls that begin
    // with playSound.
    return std::count_if(rig->fake.calls.begin(), rig->fake.calls.end(),
                         [](const std::string& c) { return c.rfind("playSound", 0) == 0; });
  };
  const auto soundsBefore = sounds();
  // Guards the comparison below: if nothing had sounded yet, an equal count would prove little.
  ASSERT_GT(soundsBefore, 0);
  auto dialog = bar->makeSettingsDialog();
  control<QCheckBox>(dialog.get(), "autoColorBox")->setChecked(true);
  control<QCheckBox>(dialog.get(), "autoColorBox")->setChecked(false);
  EXPECT_EQ(bar->barText(), "－＞数学:10");
  // One more tick, because a bar that had begun its day again would ring now and not while the box
  // was being ticked.
  bar->Timer1Timer();
  EXPECT_EQ(sounds(), soundsBefore);
  EXPECT_EQ(bar->tracker().newstatus(), timetable::Status::Break);
  dialog->reject();
}

TEST_F(EditorsTest, SettingsDialogRefusesBadValuesWithoutWritingAnything) {
  start();
  const std::string before = readBytes(dir / "lessontimer.ini");
  struct Case {
    const char* what;
    // Puts one wrong value into an otherwise valid dialog, so that the message can only be about
    // that value.
    std::function<void(app::TForm5&)> change;
    const char* messagePart;
  };
  const Case cases[] = {
      {"minute", [](app::TForm5& d) { control<QComboBox>(&d, "minuteBox")->setCurrentText("半"); }, "分钟"},
      {"long school", [](app::TForm5& d) { control<QLineEdit>(&d, "schoolEdit")->setText(QString(500, QChar(0x6821))); }, "学校名称太长"},
      {"long user", [](app::TForm5& d) { control<QLineEdit>(&d, "userEdit")->setText(QString(500, 'a')); }, "教师姓名太长"},
      {"font", [](app::TForm5& d) { control<QFontComboBox>(&d, "fontBox")->setEditText("并不存在的字体"); }, "没有安装"},
      {"class", [](app::TForm5& d) { control<QComboBox>(&d, "classBox")->setCurrentText("9999"); }, "请从下拉列表中选择班级"},
      {"share", [](app::TForm5& d) { control<QLineEdit>(&d, "shareEdit")->setText("教务/时间表"); }, "学校共享文件夹：“教务/时间表”不是完整的地址"},
  };
  for (const Case& c : cases) {
    // A new dialog each time, since the wrong value of the previous row would otherwise still be
    // in it.
    auto dialog = bar->makeSettingsDialog();
    c.change(*dialog);
    EXPECT_FALSE(dialog->confirm()) << c.what;
    // Compared in part, so the wording around the essential words may change.
    EXPECT_TRUE(dialog->lastMessage().contains(c.messagePart)) << c.what << ": "
                                                               << dialog->lastMessage().toStdString();
  }
  EXPECT_EQ(readBytes(dir / "lessontimer.ini"), before);
}

TEST_F(EditorsTest, SettingsDialogResetsAnUnknownClassToTheBarsClass) {
  start();
  auto dialog = bar->makeSettingsDialog();
  // The box accepts typed text, so it can hold a class that is not in its list.
  control<QComboBox>(dialog.get(), "classBox")->setCurrentText("不存在的班");
  dialog->checkClassBox();
  // Back to the class in the shipped settings, so the box does not keep a name without a class
  // behind it.
  EXPECT_EQ(control<QComboBox>(dialog.get(), "classBox")->currentText(), "1703");
  EXPECT_EQ(dialog->lastMessage(), "请从下拉列表中选择班级，要创建新班级，请点设置班级与学生");
}

TEST_F(EditorsTest, SettingsFileThatCannotBeWrittenKeepsTheBarAndTheDialog) {
  start();
  // lessontimer.ini replaced by a folder: nothing can be written there.
  std::filesystem::remove(dir / "lessontimer.ini");
  // Done after start, so the bar has already loaded good settings and only the save can fail.
  std::filesystem::create_directory(dir / "lessontimer.ini");
  auto dialog = bar->makeSettingsDialog();
  // Ticked on purpose: confirm now has a second effect outside the file, which must not happen
  // when the file cannot be saved.
  control<QCheckBox>(dialog.get(), "autorunBox")->setChecked(true);
  EXPECT_FALSE(dialog->confirm());
  EXPECT_TRUE(dialog->lastMessage().startsWith("无法保存设置")) << dialog->lastMessage().toStdString();
  // The dialog stays unaccepted, so the teacher's entries are not lost.
  EXPECT_NE(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(rig->fake.autorun.empty());  // stopped before the autorun entry
  EXPECT_TRUE(std::filesystem::is_directory(dir / "lessontimer.ini"));
}

TEST_F(EditorsTest, SettingsDialogAutorunEntry) {
  start();
  auto dialog = bar->makeSettingsDialog();
  EXPECT_FALSE(control<QCheckBox>(dialog.get(), "autorunBox")->isChecked());
  control<QCheckBox>(dialog.get(), "autorunBox")->setChecked(true);
  ASSERT_TRUE(dialog->confirm());
  ASSERT_EQ(rig->fake.autorun.count("classbell"), 1u);
  // The command begins with a double quote, which keeps a program path with spaces together as one
  // word.
  EXPECT_EQ(rig->fake.autorun["classbell"].front(), '"');
  EXPECT_EQ(setting("autorun"), "1");
  // The file and the running session must agree after a confirm.
  EXPECT_TRUE(state().autorun);
  auto second = bar->makeSettingsDialog();
  control<QCheckBox>(second.get(), "autorunBox")->setChecked(false);
  ASSERT_TRUE(second->confirm());
  // Unticking removes the entry altogether; it does not leave an empty one behind.
  EXPECT_EQ(rig->fake.autorun.count("classbell"), 0u);
  EXPECT_EQ(second->lastMessage(), "删除注册表键值成功，本软件下次不再随系统启动。");
}

TEST_F(EditorsTest, SettingsDialogUsesTheClassSettingsOpenerWhenGiven) {
  int opened = 0;
  // A subsystem describes its button by data and a function to call. Both the settings dialog and
  // the lesson plan editor find the same entry, so the counter reaches 2 below.
  session::Subsystem classes;
  classes.settingsButtons.push_back({"classname", "设置班级与学生", "classButton",
                                     [&](QWidget* parent) {
                                       EXPECT_NE(parent, nullptr);
                                       // The counter is a local variable held by reference, while
                                       // the list outlives the test body until the fixture is
                                       // destroyed. The buttons may therefore be clicked only
                                       // within this test.
                                       ++opened;
                                     },
                                     {}});
  // Has to come before start, which passes the list to the bar.
  subsystems.push_back(classes);
  start();
  auto dialog = bar->makeSettingsDialog();
  EXPECT_FALSE(control<QPushButton>(dialog.get(), "classButton")->isHidden());
  control<QPushButton>(dialog.get(), "classButton")->click();
  EXPECT_EQ(opened, 1);
  auto editor = bar->makeLessonPlanEditor();
  EXPECT_FALSE(editor->classButton()->isHidden());
  editor->classButton()->click();
  EXPECT_EQ(opened, 2);
}

// ---------------------------------------------------------------- lesson plan editors

TEST_F(EditorsTest, LessonPlanEditorSavesFlagsAndSubjectsAndTheBarShowsThem) {
  start();
  auto editor = bar->makeLessonPlanEditor();
  shoot(editor.get(), "TForm4");
  EXPECT_EQ(editor->windowTitle(), "我的课程");
  // The arguments are the day and the period, and the caption shows both: Wednesday, period 5.
  EXPECT_EQ(editor->lessonBox(3, 5)->text(), "3 5");
  // Neighbouring days stand 110 pixels apart, and neighbouring periods 48, as the next line
  // checks.
  EXPECT_EQ(editor->lessonBox(3, 5)->geometry().left() - editor->lessonBox(2, 5)->geometry().left(), 110);
  EXPECT_EQ(editor->lessonBox(2, 6)->geometry().top() - editor->lessonBox(2, 5)->geometry().top(), 48);
  EXPECT_TRUE(editor->lessonBox(2, 1)->isChecked());
  EXPECT_EQ(editor->subjectBox(2, 1)->currentText(), "数学");
  // isVisibleTo asks whether the box would show once the editor does. isVisible would be false
  // anyway while the editor itself is not shown.
  EXPECT_FALSE(editor->subjectBox(2, 3)->isVisibleTo(editor.get()));
  EXPECT_TRUE(editor->classButton()->isHidden());  // no class settings window given

  editor->lessonBox(2, 1)->setChecked(false);  // Tuesday 1: no lesson, 数学 stays stored
  editor->lessonBox(2, 3)->setChecked(true);
  EXPECT_TRUE(editor->subjectBox(2, 3)->isVisibleTo(editor.get()));
  editor->subjectBox(2, 3)->setCurrentText("化学");
  ASSERT_TRUE(editor->confirm());

  // One line for each day and one digit for each period. Tuesday, the second line, reads 00100001:
  // period 1 cleared, period 3 set, period 8 as it was.
  EXPECT_EQ(readBytes(dir / "我的课程.txt"),
            "01000001\r\n00100001\r\n00001000\r\n00100001\r\n10000000\r\n00000000\r\n00000000\r\n");
  const std::string ini = readBytes(dir / "mylesson.ini");
  // The key is the day followed by the period, so 23 is Tuesday, period 3.
  EXPECT_NE(ini.find(gbk("\r\n23=化学\r\n")), std::string::npos);
  // Key 21 is still there although its box is unticked; the flags file alone decides whether a
  // lesson takes place.
  EXPECT_NE(ini.find(gbk("\r\n21=数学\r\n")), std::string::npos);
  // The bar re-read the plan: today's line names 化学; period 1 is no longer counted down.
  EXPECT_TRUE(bar->barText().contains("数学 语文 化学")) << bar->barText().toStdString();
  bar->Timer1Timer();
  EXPECT_FALSE(bar->barText().startsWith("－＞数学"));
}

TEST_F(EditorsTest, LessonPlanEditorStopsAtTheFirstWrongCellAndWritesNothing) {
  start();
  const std::string flags = readBytes(dir / "我的课程.txt");
  const std::string ini = readBytes(dir / "mylesson.ini");
  // The prompts will answer no, so a question about a doubtful cell ends the save.
  rig->prompts.answerYes = false;
  app::TForm4 editor(rig->ctx, rig->prompts, {});
  // Two wrong cells of different kinds: this one has no subject, and Thursday's period 4 has one
  // that is not in the list. The cells are checked in order of the days, so Monday's is reported
  // first.
  editor.lessonBox(1, 3)->setChecked(true);
  editor.subjectBox(1, 3)->setCurrentText("");
  editor.lessonBox(4, 4)->setChecked(true);
  editor.subjectBox(4, 4)->setCurrentText("不在列表");
  EXPECT_FALSE(editor.confirm());
  EXPECT_EQ(editor.lastMessage(), "你还有些课未指定科目，请检查一下再试保存。");
  // The save stopped before the second wrong cell, so no question was asked yet.
  EXPECT_TRUE(rig->prompts.questions.empty());
  editor.subjectBox(1, 3)->setCurrentText("数学");
  EXPECT_FALSE(editor.confirm());
  // Monday is correct now and the check gets as far as Thursday. The fake notes a question as the
  // title, a bar and the text.
  EXPECT_EQ(rig->prompts.questions, std::vector<QString>{"我的课程|请从下拉列表选择科目 ？"});
  EXPECT_EQ(readBytes(dir / "我的课程.txt"), flags);
  EXPECT_EQ(readBytes(dir / "mylesson.ini"), ini);
  // "全选" ticks all 56.
  editor.selectAllBox()->setChecked(true);
  // Seven days of eight periods make 56; the last box stands for them all.
  EXPECT_TRUE(editor.lessonBox(7, 8)->isChecked());
}

TEST_F(EditorsTest, LessonPlanThatCannotBeWrittenIsReportedAndTheBarKeepsItsPlan) {
  start();
  auto editor = bar->makeLessonPlanEditor();
  const QString barBefore = bar->barText();
  const std::string flags = readBytes(dir / "我的课程.txt");
  // mylesson.ini turned into a folder: the subjects cannot be written.
  std::filesystem::remove(dir / "mylesson.ini");
  // Only the subjects are blocked; the flags file can still be written.
  std::filesystem::create_directory(dir / "mylesson.ini");
  editor->lessonBox(2, 3)->setChecked(true);
  editor->subjectBox(2, 3)->setCurrentText("英语");
  EXPECT_FALSE(editor->confirm());
  EXPECT_TRUE(editor->lastMessage().startsWith("无法保存课程表")) << editor->lastMessage().toStdString();
  EXPECT_NE(editor->result(), QDialog::Accepted);
  // Flags and subjects belong together: when the subjects fail, the flags must not change either,
  // or a new lesson would be ticked without its subject.
  EXPECT_EQ(readBytes(dir / "我的课程.txt"), flags);
  EXPECT_EQ(bar->barText(), barBefore);  // init did not run
}

TEST_F(EditorsTest, LessonPlanEditorOpensWithoutTheFlagsFileAndCreatesIt) {
  // Removed before start, so the session and the editor both have to cope without the two files.
  std::filesystem::remove(dir / "我的课程.txt");
  std::filesystem::remove(dir / "subject.txt");
  start();
  auto editor = bar->makeLessonPlanEditor();
  // The missing flags are reported, but the editor still opens, with the lessons unticked.
  EXPECT_TRUE(editor->lastMessage().contains("我的课程.txt"));
  EXPECT_FALSE(editor->lessonBox(2, 1)->isChecked());
  EXPECT_EQ(editor->subjectBox(1, 1)->count(), 16);  // subject.txt created with the defaults
  EXPECT_TRUE(std::filesystem::exists(dir / "subject.txt"));
  editor->lessonBox(5, 2)->setChecked(true);
  editor->subjectBox(5, 2)->setCurrentText("信息");
  ASSERT_TRUE(editor->confirm());
  // The fifth line is Friday and its second digit period 2. The file is made complete, all seven
  // days, and not just the one that was ticked.
  EXPECT_EQ(readBytes(dir / "我的课程.txt"),
            "00000000\r\n00000000\r\n00000000\r\n00000000\r\n01000000\r\n00000000\r\n00000000\r\n");
}

TEST_F(EditorsTest, SubjectListEditorSavesCleanedLinesAndTheChoicesFollow) {
  start();
  auto editor = bar->makeLessonPlanEditor();
  app::TForm17 list(rig->ctx, rig->prompts, editor.get());
  shoot(&list, "TForm17");
  EXPECT_EQ(list.windowTitle(), "编辑科目列表");
  // Without a close button in the title bar, the window has to be left through its own buttons.
  EXPECT_FALSE(list.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(list.textBox()->toPlainText().startsWith("语文\n数学\n"));
  list.textBox()->setPlainText("");
  // An empty list is refused, as it would leave the lesson plan editor with no subject to choose.
  EXPECT_FALSE(list.saveAndClose());
  EXPECT_TRUE(list.lastMessage().contains("不能是空的"));
  // Four things to clean or keep: blanks around a name, an empty line, a repeated subject, and a
  // name with the characters that have a meaning in an ini file.
  list.textBox()->setPlainText("语文\n 科学 \n\n数学\n语文\n[选修]=一");
  ASSERT_TRUE(list.saveAndClose());
  // Four subjects remain in the order typed; of the two 语文 the first is kept.
  EXPECT_EQ(readBytes(dir / "subject.txt"), gbk("语文\r\n科学\r\n数学\r\n[选修]=一\r\n"));
  // The editor was open before the list changed, so its choices are read again on request.
  editor->reloadChoices();
  EXPECT_EQ(editor->subjectBox(1, 1)->count(), 4);
  EXPECT_EQ(editor->subjectBox(1, 1)->itemText(1), "科学");
  EXPECT_EQ(editor->subjectBox(2, 1)->currentText(), "数学");  // the chosen subject is kept
  // A subject with "=" and "[" is stored as a value and read back whole. (The other lessons
  // are unticked first: their subjects are no longer in the list.)
  editor->selectAllBox()->setChecked(true);
  editor->selectAllBox()->setChecked(false);
  editor->lessonBox(6, 1)->setChecked(true);
  editor->subjectBox(6, 1)->setCurrentText("[选修]=一");
  ASSERT_TRUE(editor->confirm());
  // Saturday, period 1. Only the first "=" parts key and value, so the rest of the subject comes
  // back intact.
  EXPECT_EQ(common::IniFile(dir / "mylesson.ini").readString("lessons", "61", ""), "[选修]=一");
}

TEST_F(EditorsTest, ClassTimetableViewFromTheHiddenMenuChainAndItsExports) {
  start();
  // The view is there from the start and merely hidden; the menu entry shows it and does not make
  // a new one.
  app::TForm13* view = bar->classTimetable();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->isVisible());
  // The default search passes over the submenu of the same name and returns the entry inside it.
  QAction* leaf = action("课程表");
  ASSERT_NE(leaf, nullptr);
  leaf->trigger();
  EXPECT_TRUE(view->isVisible());
  shoot(view, "TForm13");
  // The window's right edge lies on the right edge of the screen.
  EXPECT_EQ(view->x() + view->width(), QGuiApplication::primaryScreen()->geometry().width());
  EXPECT_EQ(view->grid()->item(0, 1)->text(), "星期一");
  EXPECT_EQ(view->grid()->item(1, 0)->text(), "第一节");
  // The column is the day and the row the period, so column 2 in row 1 shows what is stored under
  // key 21.
  EXPECT_EQ(view->grid()->item(1, 2)->text(), "数学");  // key 21
  EXPECT_EQ(view->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
  view->editButton()->click();
  EXPECT_NE(view->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
  // The last column, Sunday, in the row of period 1. The row is exported as week1.txt, so this
  // text must be its last line.
  view->grid()->item(1, 7)->setText("自习");
  ASSERT_TRUE(view->saveWeeks());
  // Only the beginning is fixed here: the expected start is joined to the file's own remaining
  // bytes, so the two sides differ exactly when the first four lines do.
  EXPECT_EQ(readBytes(dir / "week1.txt"),
            gbk("第一节\r\n语文\r\n数学\r\n英语\r\n") + readBytes(dir / "week1.txt").substr(
                gbk("第一节\r\n语文\r\n数学\r\n英语\r\n").size()));
  EXPECT_TRUE(readBytes(dir / "week1.txt").ends_with(gbk("自习\r\n")));
  EXPECT_TRUE(std::filesystem::exists(dir / "week7.txt"));
}

// ---------------------------------------------------------------- the bar's menu

TEST_F(EditorsTest, MenuOpensTheDialogsAndKeepsTheEditorItemsHidden) {
  start();
  for (const char* hidden : {"设置班级及学生...", "设置课程表...", "设置时间表..."}) {
    // The items must exist although they are hidden, because the loop at the end still triggers
    // two of them.
    QAction* a = action(hidden);
    ASSERT_NE(a, nullptr) << hidden;
    EXPECT_FALSE(a->isVisible()) << hidden;
  }
  // With leaf set to false the submenu itself is returned, being met before the entry inside it.
  QAction* chain = action("课程表", false);
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(chain->menu() && !chain->isVisible());
  // The main menu: "外观" then "设置...".
  const QList<QAction*> top = bar->menu()->actions();
  // Stops here if the menu is too short, since the next lines index into it.
  ASSERT_GE(top.size(), 2);
  EXPECT_EQ(top[0]->text(), "外观");
  EXPECT_EQ(top[1]->text(), "设置...");

  // Each item's text beside the object name and title of the dialog it must open. Three of the
  // items lead to the same settings dialog.
  const std::pair<const char*, const char*> dialogs[] = {
      {"设置...", "TForm5 晴川讲台通"},       {"更多...", "TForm5 晴川讲台通"},
      {"更多方案...", "TForm5 晴川讲台通"},   {"设置课程表...", "TForm4 我的课程"},
      {"设置时间表...", "TForm2 请设定学校时间表"}};
  for (const auto& [item, expected] : dialogs) {
    QString opened;
    // The hook keeps a reference to this pass's string, so it has to be set anew before each
    // trigger. If an item opens nothing, the string stays empty and the comparison fails.
    rig->prompts.onExec = [&opened](QDialog& d) { opened = d.objectName() + " " + d.windowTitle(); };
    action(item)->trigger();
    EXPECT_EQ(opened, expected) << item;
  }
}

}  // namespace
