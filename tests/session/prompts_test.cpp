// The program's message boxes: Qt's own button texts in Chinese from its catalogue (beside the
// program first, else Qt's own), and a notice that does not wait for its click.
#include "session/ui/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../common/qt_application.h"
#include "../common/temp_dir.h"
#include "session/ui/qt_chinese.h"

namespace {

namespace fs = std::filesystem;

// Built during static initialisation, before a test has asked for the application. The file may be
// absent, so the tests that need it look for it first and skip.
const QString kSystemCatalogue =
    QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm";

// Prompts::notice returns nothing, so its boxes are found among the top-level widgets by object
// name. Hidden widgets are left out: a closed notice, or one still held back, does not count as
// open.
std::vector<QMessageBox*> openNotices() {
  std::vector<QMessageBox*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "notice" && w->isVisible()) out.push_back(qobject_cast<QMessageBox*>(w));
  }
  return out;
}

// Null when no notice is open. Qt promises no order for its top-level widgets, so the result is
// definite only while a single notice is open.
QMessageBox* openNotice() {
  const auto all = openNotices();
  return all.empty() ? nullptr : all.front();
}

void closeNotices() {
  for (QMessageBox* box : openNotices()) box->close();
  QApplication::processEvents();
}

TEST(QtChinese, TheCatalogueBesideTheProgramComesFirstThenQtsOwn) {
  QApplication& app = testing_util::application();
  if (!fs::exists(kSystemCatalogue.toStdString())) {
    GTEST_SKIP() << "Qt's Chinese catalogue is not installed (qt6-translations-l10n)";
  }
  testing_util::TempDir beside, broken, none;
  fs::create_directories(beside.path() / "translations");
  fs::copy_file(kSystemCatalogue.toStdString(), beside.path() / "translations/qtbase_zh_CN.qm");
  fs::create_directories(broken.path() / "translations");
  // The file exists but is no Qt catalogue, so a check for existence alone would not pass this
  // case. The temporary stream closes at the end of the statement, which puts the bytes on disk
  // before the load.
  std::ofstream(broken.path() / "translations/qtbase_zh_CN.qm") << "not a catalogue";
  const struct {
    const char* what;
    QString folder;
    QString loaded;
  } cases[] = {
      {"carried beside the program",
       QString::fromStdString(beside.path().string()),
       QString::fromStdString((beside.path() / "translations/qtbase_zh_CN.qm").string())},
      {"a damaged copy beside it", QString::fromStdString(broken.path().string()),
       kSystemCatalogue},
      {"none beside it", QString::fromStdString(none.path().string()), kSystemCatalogue},
  };
  // All cases share one application, so the later ones must report Qt's own catalogue although the
  // first has already installed the carried copy.
  for (const auto& c : cases) {
    EXPECT_EQ(QDir::cleanPath(session::installQtChinese(app, c.folder)), QDir::cleanPath(c.loaded))
        << c.what;
  }
}

TEST(QtChinese, AMessageBoxOfTheProgramSaysQueDingNotOk) {
  QApplication& app = testing_util::application();
  if (!fs::exists(kSystemCatalogue.toStdString())) {
    GTEST_SKIP() << "Qt's Chinese catalogue is not installed (qt6-translations-l10n)";
  }
  // The catalogue goes in before the box is made, so that the OK button takes its text from it.
  session::installQtChinese(app, QApplication::applicationDirPath());
  session::Prompts prompts;
  prompts.notice(nullptr, "壁纸设置失败");
  // No events are processed in between: with no full-screen show in the way, the notice must be
  // visible as soon as notice() returns.
  QMessageBox* box = openNotice();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
  EXPECT_EQ(box->button(QMessageBox::Ok)->text(), "确定");
  box->close();
}

TEST(Notice, BlocksNoWindowOfTheProgram) {
  testing_util::application();
  QWidget bar;
  bar.show();
  session::Prompts prompts;
  prompts.notice(&bar, "无法设置桌面壁纸");
  QMessageBox* box = openNotice();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowModality(), Qt::NonModal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the bar and every other window go on
  closeNotices();
}

TEST(Notice, WaitsUntilTheProgramsFullScreenShowHasGone) {
  testing_util::application();
  QWidget show;
  show.setGeometry(QApplication::primaryScreen()->geometry());
  show.showFullScreen();
  session::Prompts prompts;
  prompts.notice(nullptr, "文件实在是太多了");
  // Gives the event loop time to bring up a notice that was not held back; without the wait the
  // next check would prove little.
  QTest::qWait(50);
  EXPECT_EQ(openNotice(), nullptr);  // not over the show
  show.hide();
  // Polls for up to five seconds and goes on as soon as the notice appears.
  ASSERT_TRUE(QTest::qWaitFor([] { return openNotice() != nullptr; }, 5000));
  EXPECT_EQ(openNotice()->text(), "文件实在是太多了");
  closeNotices();
}

TEST(Notice, OncePerCauseWhileTheProgramRuns) {
  testing_util::application();
  session::Prompts prompts;
  EXPECT_TRUE(prompts.noticeOnce(nullptr, "wallpaper", "无法设置桌面壁纸"));
  // The second argument is the cause. The repeat returns false and opens no second box, while
  // another cause still gets its own.
  EXPECT_FALSE(prompts.noticeOnce(nullptr, "wallpaper", "无法设置桌面壁纸"));
  EXPECT_TRUE(prompts.noticeOnce(nullptr, "too many files", "文件实在是太多了"));
  std::vector<QString> shown;
  for (QMessageBox* box : openNotices()) shown.push_back(box->text());
  // Sorted because the widgets come in no fixed order. QString compares by code unit, so 文
  // (U+6587) stands before 无 (U+65E0).
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<QString>{"文件实在是太多了", "无法设置桌面壁纸"}));
  closeNotices();
}

}  // namespace
