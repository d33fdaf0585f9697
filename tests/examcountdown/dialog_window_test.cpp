// The countdown settings dialog (TForm102) and the slogan editor (TForm103), driven offscreen.
#include <QRadioButton>

#include "common/text_codec.h"
#include "examcountdown/ui/countdown_settings_dialog.h"
#include "examcountdown/ui/countdown_widget.h"
#include "examcountdown/ui/slogan_editor.h"
#include "window_fixture.h"

namespace {

using namespace examcountdown;
using testing_util::child;
using testing_util::ExamWindowsTest;
using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

// Holds what the dialog tests share: the dialog is worked from inside its own exec call, and the
// ini file is read back as UTF-8 text.
class DialogTest : public ExamWindowsTest {
 protected:
  // Opens the dialog from the widget's menu and lets `drive` work it.
  void openDialog(const std::function<void(TForm102&)>& drive) {
    // Must be set before the menu action is triggered, because the dialog runs and closes within
    // that call. The returned d.result() is what the clicked button left behind, so OK and Cancel
    // reach the caller as in a real run. Another kind of dialog is passed over without being
    // driven.
    prompts.onExec = [drive](QDialog& d) {
      auto* dialog = dynamic_cast<TForm102*>(&d);
      if (dialog) drive(*dialog);
      return d.result();
    };
    windows->widget()->action("设置...")->trigger();
  }
  // The file is kept in the legacy encoding; it is converted here so that it can be compared with
  // the UTF-8 literals of the tests.
  std::string ini() { return common::fromLegacy(readBytes(dir / "countdown.ini")); }
};

TEST_F(DialogTest, CancelWithoutChangesLeavesTheStripAsItWas) {
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\nsloganlen=400\r\n");
  start().startUp();
  Tform101& widget = *windows->widget();
  // A copy of the rectangle from before the dialog, not a view of the live one.
  const QRect strip = widget.strip()->geometry();
  openDialog([](TForm102& d) { child<QPushButton>(d, "cancelButton")->click(); });
  EXPECT_EQ(widget.strip()->geometry(), strip);
  EXPECT_TRUE(widget.strip()->isVisible());
  EXPECT_TRUE(widget.isVisible());
}

TEST_F(DialogTest, LiveChangesPreviewAndCancelPutsTheStripBack) {
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\nsloganlen=400\r\n");
  start().startUp();
  Tform101& widget = *windows->widget();
  const QRect strip = widget.strip()->geometry();
  openDialog([&widget](TForm102& d) {
    // The slider acts on the widget at once, with no OK, which is why Cancel has something to
    // undo.
    child<QSlider>(d, "sloganLength")->setValue(700);
    EXPECT_EQ(widget.strip()->width(), 700);
    child<QCheckBox>(d, "showSlogan")->setChecked(false);
    // isVisibleTo() asks whether the strip would show if the widget did, so the answer does not
    // hang on the widget itself being on screen.
    EXPECT_FALSE(widget.strip()->isVisibleTo(&widget));
    child<QButtonGroup>(d, "sizeStep")->button(0)->click();
    EXPECT_EQ(widget.dayCount()->font().pointSize(), 20);
    child<QPushButton>(d, "cancelButton")->click();
  });
  // Cancel restores the strip's length, visibility and place, but not the font step: fontsize
  // stays at the 0 chosen above.
  EXPECT_EQ(widget.session().settings().sloganlen, 400);
  EXPECT_TRUE(widget.strip()->isVisibleTo(&widget));
  EXPECT_EQ(widget.strip()->x(), strip.x());
  EXPECT_EQ(widget.session().settings().fontsize,
            0);  // other live changes stay for the run, unwritten
  // The settings given at the start had no fontsize key, so finding one here would mean that
  // Cancel had written the file.
  EXPECT_EQ(ini().find("fontsize"), std::string::npos);
}

TEST_F(DialogTest, ConfirmWritesTheDialogsKeys) {
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\n");
  start().startUp();
  openDialog([](TForm102& d) {
    child<QButtonGroup>(d, "sizeStep")->button(6)->click();  // "超大"
    child<QButtonGroup>(d, "examType")->button(3)->click();
    child<QComboBox>(d, "examName")->setCurrentText("月考");
    // The file keeps the ISO week in which teaching week 1 falls, not the week chosen: 10 - 3 + 1
    // = 8, the startweek expected below.
    child<QComboBox>(d, "teachingWeek")->setCurrentText("3");  // today is ISO week 10
    child<QComboBox>(d, "marginRight")->setCurrentText("30");
    // The two margins limit each other: choosing 50 on the left takes the right one from 30 down
    // to 20, and that reduced value is what gets saved.
    child<QComboBox>(d, "marginLeft")->setCurrentText("50");
    EXPECT_EQ(child<QComboBox>(d, "marginRight")->currentText(), "20");
    child<QDateEdit>(d, "examDate")->setDate(QDate(2027, 1, 10));
    child<QPushButton>(d, "okButton")->click();
  });
  const std::string text = ini();
  EXPECT_NE(text.find("fontsize=6\r\n"), std::string::npos);
  EXPECT_NE(text.find("examtype=3\r\n"), std::string::npos);
  EXPECT_NE(text.find("examname=月考\r\n"), std::string::npos);
  EXPECT_NE(text.find("startweek=8\r\n"), std::string::npos);
  EXPECT_NE(text.find("sloganleft=50\r\n"), std::string::npos);
  EXPECT_NE(text.find("sloganright=20\r\n"), std::string::npos);
  // The date is stored as three keys in a row, with no leading zeros.
  EXPECT_NE(text.find("examyear=2027\r\nexammon=1\r\nexamday=10\r\n"), std::string::npos);
  // The heading takes up the new exam name straight away, without a restart.
  EXPECT_EQ(windows->widget()->heading()->text(), "距月考仅有");
}

// Starts with the widget on and embedding off. Clearing the one that is on ticks the other, in
// both directions, so the countdown cannot lose both of its places.
TEST_F(DialogTest, OneDisplayChoiceAlwaysStaysOn) {
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\n");
  start().startUp();
  openDialog([](TForm102& d) {
    child<QCheckBox>(d, "floatingWidget")->setChecked(false);
    EXPECT_TRUE(child<QCheckBox>(d, "embedInWallpaper")->isChecked());
    child<QCheckBox>(d, "embedInWallpaper")->setChecked(false);
    EXPECT_TRUE(child<QCheckBox>(d, "floatingWidget")->isChecked());
    child<QPushButton>(d, "cancelButton")->click();
  });
}

TEST_F(DialogTest, SwitchingEmbeddingOffGivesTheWallpaperBackAndStopsItsTimer) {
  TempDir home;
  writeBytes(home / "own.jpg", "x");
  // The teacher's own wallpaper before the program starts; its path and style are what must come
  // back at the end.
  desk.wallpaper = platform::Wallpaper{utf8(home / "own.jpg"), "6", "0"};
  // No fautowallpaper key is given, so embedding is on by default, as the active timer below
  // confirms.
  settings("fcountdownwindow=1\r\n");
  start().startUp();
  // Composing has to be over before the dialog opens, so that the program's picture has had its
  // turn and there is something to give back.
  windows->waitForWallpaper();
  ASSERT_TRUE(windows->wallpaperTimer().isActive());
  openDialog([](TForm102& d) {
    child<QCheckBox>(d, "embedInWallpaper")->setChecked(false);
    child<QPushButton>(d, "okButton")->click();
  });
  // Waits once more, so that a picture still under way could not replace the restored wallpaper
  // after the checks.
  windows->waitForWallpaper();
  EXPECT_FALSE(windows->wallpaperTimer().isActive());
  EXPECT_EQ(desk.wallpaper.path, utf8(home / "own.jpg"));
  EXPECT_EQ(desk.wallpaper.style, "6");
  EXPECT_NE(ini().find("fautowallpaper=0\r\n"), std::string::npos);
}

TEST_F(DialogTest, SwitchingEmbeddingOnRunsTheTimerAtTheNewInterval) {
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\n");
  start().startUp();
  // The timer is idle at first, so its running later is the dialog's doing.
  ASSERT_FALSE(windows->wallpaperTimer().isActive());
  openDialog([](TForm102& d) {
    child<QCheckBox>(d, "embedInWallpaper")->setChecked(true);
    child<QComboBox>(d, "changeMinutes")->setCurrentText("5");
    child<QPushButton>(d, "okButton")->click();
  });
  windows->waitForWallpaper();
  EXPECT_TRUE(windows->wallpaperTimer().isActive());
  // The choice is in minutes and the timer in milliseconds: 5 × 60 × 1000 = 300,000.
  EXPECT_EQ(windows->wallpaperTimer().interval(), 300'000);
  EXPECT_EQ(desk.wallpaper.path, utf8(dir / "wallpaper1.bmp"));
}

TEST_F(DialogTest, ChoosingACategoryLoadsItsSlogans) {
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\n");
  // Two lines in the category's file make two slogans.
  slogans(6, "Practice makes perfect.\r\nNo pains, no gains.\r\n");
  start().startUp();
  openDialog([this](TForm102& d) {
    child<QButtonGroup>(d, "sloganType")->button(6)->click();
    // Checked while the dialog is still open: the click alone loads the category. Either of the
    // two may be showing, so both texts are accepted.
    EXPECT_EQ(windows->widget()->session().slogans().size(), 2);
    EXPECT_TRUE(windows->widget()->sloganText() == "Practice makes perfect." ||
                windows->widget()->sloganText() == "No pains, no gains.");
    child<QPushButton>(d, "cancelButton")->click();
  });
}

TEST_F(DialogTest, PictureFolderIsStoredWithItsSeparator) {
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\nnochangeoldwallpaper=0\r\n");
  start().startUp();
  TempDir photos;
  // Queues the answer that the folder prompt will give when the button is clicked.
  prompts.folders.push_back(QString::fromStdString(utf8(photos.path())));
  openDialog([](TForm102& d) {
    // An ASSERT inside the lambda leaves only the lambda; the test body goes on with its own
    // checks after it.
    ASSERT_TRUE(child<QPushButton>(d, "pictureFolder")->isEnabled());
    child<QPushButton>(d, "pictureFolder")->click();
    // The folder is written as soon as it is picked, so it is in the file and in the settings even
    // though the dialog ends with Cancel.
    child<QPushButton>(d, "cancelButton")->click();
  });
  const std::string stored = withTrailingSeparator(utf8(photos.path()));
  EXPECT_NE(ini().find("picdir=" + stored), std::string::npos);
  EXPECT_EQ(windows->widget()->session().settings().picdir, stored);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0],
            "更改成功，将使用" + QString::fromStdString(stored) + " 文件夹里的照片作为壁纸！");
}

class EditorTest : public ExamWindowsTest {};

// Choosing a category that has no file creates the file with the placeholder line, and the counter
// takes that line for one slogan.
TEST_F(EditorTest, EnglishCategoryWithoutAFileGetsItsPlaceholder) {
  TForm103 editor(context, prompts);
  EXPECT_EQ(editor.category(), 1);
  child<QButtonGroup>(editor, "categories")->button(6)->click();
  EXPECT_EQ(child<QLabel>(editor, "title")->text(), "英语名言");
  EXPECT_EQ(common::fromLegacy(readBytes(dir / "slogan6.txt")),
            "没有标语，请添加你喜欢的标语！\r\n");
  EXPECT_EQ(child<QLabel>(editor, "counter")->text(), "共1条标语");
}

TEST_F(EditorTest, ImportAppendsAndNothingIsWrittenBeforeSave) {
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += "标语" + std::to_string(i) + "\r\n";
  // The category's file is in the legacy encoding, while the imported one below is UTF-8 with a
  // byte order mark. The import must read both kinds and leave the mark out of the text.
  slogans(2, common::toLegacy(ten));
  TempDir other;
  writeBytes(other / "three.txt", "\xEF\xBB\xBF甲\r\n乙\r\n丙\r\n");
  prompts.files.push_back(QString::fromStdString(utf8(other / "three.txt")));
  TForm103 editor(context, prompts);
  child<QButtonGroup>(editor, "categories")->button(2)->click();
  child<QPushButton>(editor, "importButton")->click();
  EXPECT_EQ(child<QLabel>(editor, "counter")->text(), "共13条标语");
  // After the import the editor holds 10 + 3 = 13 slogans, but the file still has its ten: only
  // the save button writes.
  EXPECT_EQ(common::fromLegacy(readBytes(dir / "slogan2.txt")), ten);
  child<QPushButton>(editor, "saveButton")->click();
  EXPECT_EQ(common::fromLegacy(readBytes(dir / "slogan2.txt")), ten + "甲\r\n乙\r\n丙\r\n");
  EXPECT_EQ(prompts.messages.back(), "保存成功，下次启动本软件时生效！");
}

TEST_F(EditorTest, ExportProposesTheCategorysNameAndCancelSavesNothing) {
  slogans(4, common::toLegacy("一分耕耘一分收获\r\n"));
  TForm103 editor(context, prompts);
  child<QButtonGroup>(editor, "categories")->button(4)->click();
  TempDir out;
  // The chosen name has no extension; the export adds .txt, as the path read back below shows.
  prompts.files.push_back(QString::fromStdString(utf8(out / "其它名言警句")));
  child<QPushButton>(editor, "exportButton")->click();
  ASSERT_EQ(prompts.proposed.size(), 1u);
  EXPECT_EQ(prompts.proposed[0], "其它名言警句");
  EXPECT_EQ(common::fromLegacy(readBytes(out / "其它名言警句.txt")), "一分耕耘一分收获\r\n");
  // The edit is made after the export and then cancelled, so the category's file must still hold
  // its first text.
  child<QPlainTextEdit>(editor, "text")->setPlainText("二\n三");
  child<QPushButton>(editor, "cancelButton")->click();
  EXPECT_EQ(common::fromLegacy(readBytes(dir / "slogan4.txt")), "一分耕耘一分收获\r\n");
}

}  // namespace
