// The full-screen show (TForm106), driven offscreen.
#include <QKeyEvent>

#include "common/text_codec.h"
#include "examcountdown/ui/countdown_widget.h"
#include "examcountdown/ui/picture_show.h"
#include "window_fixture.h"

namespace {

using namespace examcountdown;
using testing_util::ExamWindowsTest;
using testing_util::jpegBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

// Opens the show the way the program does, from a started widget, and lets tests drive it through
// menu actions, keys and buttons. What the show would draw is read back from scene(), photo() and
// photoPlace(). Photos are loaded in the background, so a test has to call waitForPhotos() before
// it looks at the current one.
class ShowTest : public ExamWindowsTest {
 protected:
  // Three photos a.jpg (red), b.jpg (green), c.jpg (blue); three slogans.
  TForm106& openShow(const std::string& extra = "") {
    writeBytes(photoDir() / "a.jpg", jpegBytes(320, 240, Qt::red));
    writeBytes(photoDir() / "b.jpg", jpegBytes(320, 240, Qt::green));
    writeBytes(photoDir() / "c.jpg", jpegBytes(320, 240, Qt::blue));
    slogans(1, common::toLegacy("一\r\n二\r\n三\r\n"));
    // Both wallpaper switches are off, which leaves the show as the part under test. The extra
    // lines are appended as they are and must bring their own line ends.
    settings("fautowallpaper=0\r\nnochangeoldwallpaper=0\r\n" + extra);
    auto& w = start();
    w.startUp();
    w.showFullScreen();
    TForm106& show = *w.show();
    show.waitForPhotos();
    return show;
  }
  Tform101& widget() { return *windows->widget(); }
  // Waits for the loader first, then gives the bare file name, so that tests need not know the
  // temporary folder.
  std::string shown(TForm106& show) {
    show.waitForPhotos();
    return std::filesystem::path(show.photoPath().toStdString()).filename().string();
  }
  void key(TForm106& show, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // sendEvent delivers the key straight to the show and returns after it was handled, so no
    // keyboard focus or event loop is needed. It does not take ownership, which is why the event
    // can live on the stack.
    QKeyEvent e(QEvent::KeyPress, k, m);
    QApplication::sendEvent(&show, &e);
  }
};

TEST_F(ShowTest, ShowsAPhotoFittedToTheScreenWithTheBoard) {
  TForm106& show = openShow();
  ASSERT_TRUE(show.isVisible());
  ASSERT_FALSE(show.photo().isNull());
  // The picture is already scaled to the size at which it is placed.
  EXPECT_EQ(show.photo().size(), show.photoPlace().size());
  // Fitted: the whole photo on the screen, touching two opposite edges, centred.
  const QRect place = show.photoPlace();
  // For example, on a 1920 x 1080 screen the factor is the smaller of 1920 / 320 = 6 and 1080 /
  // 240 = 4.5, which gives 1440 x 1080.
  EXPECT_EQ(place, photoRect(ScaleMode::Fit, QSize(320, 240), show.size()));
  EXPECT_TRUE(place.width() == show.width() || place.height() == show.height());
  EXPECT_EQ(show.scene().days, " 101 ");
  EXPECT_EQ(show.scene().schoolLine, "星河中学1703班");
  EXPECT_EQ(show.scene().weekLine, "第10周 ");
  EXPECT_TRUE(show.scene().clockShown);
  EXPECT_TRUE(show.scene().barCopyShown);
  EXPECT_EQ(show.scene().barText, "－＞数学:10");
  // Either the timer is stopped or it runs at 3'600'000 ms, which is one hour; both pass.
  EXPECT_FALSE(show.pictureTimer().isActive() && show.pictureTimer().interval() != 3'600'000);
}

TEST_F(ShowTest, StepsGoRoundInFileOrderWithTheSlogans) {
  TForm106& show = openShow();
  // File order makes the next photo predictable. The photo shown first is not assumed, so the loop
  // below steps on until it reaches the last one.
  show.action("按文件顺序")->trigger();
  ASSERT_TRUE(show.fileOrder());
  while (shown(show) != "c.jpg") show.action("下一张")->trigger();
  show.action("下一张")->trigger();
  EXPECT_EQ(shown(show), "a.jpg");  // after the last, the first
  show.action("下一张")->trigger();
  EXPECT_EQ(shown(show), "b.jpg");  // exactly one photo a press
  show.action("上一张")->trigger();
  ASSERT_EQ(shown(show), "a.jpg");
  // PageUp on the first photo: the last one, and the slogan before the first: the last.
  widget().session().slogans().select(0);
  // One key press moves photo and slogan together: the photo from a.jpg back to c.jpg, and the
  // slogan from index 0 to index 2.
  key(show, Qt::Key_PageUp);
  EXPECT_EQ(shown(show), "c.jpg");
  EXPECT_EQ(widget().sloganText(), "三");
  // The show uses the padded form of the slogan, with three spaces in front and two behind, while
  // sloganText() gives it bare.
  EXPECT_EQ(show.scene().slogan, "   三  ");
}

TEST_F(ShowTest, PictureIntervalsFromTheMenu) {
  // With fautochange=0 the timer must stay stopped even though an interval is stored.
  TForm106& show = openShow("changeinterval=60\r\nfautochange=0\r\n");
  EXPECT_FALSE(show.pictureTimer().isActive());
  // Picking an interval also starts the timer.
  show.action("10秒")->trigger();
  EXPECT_TRUE(show.pictureTimer().isActive());
  EXPECT_EQ(show.pictureTimer().interval(), 10'000);
  show.action("系统")->trigger();
  // This is the stored interval again: changeinterval counts minutes, and 60 x 60'000 ms =
  // 3'600'000 ms.
  EXPECT_EQ(show.pictureTimer().interval(), 3'600'000);
  show.action("1小时")->trigger();
  EXPECT_TRUE(show.action("系统")->isChecked());  // checked beside the others
  EXPECT_TRUE(show.action("1小时")->isChecked());
}

// Hiding by key is temporary and lasts until the show arranges its parts again. The second half
// checks how keys move and scale the photo.
TEST_F(ShowTest, KeysHideAPartUntilTheNextArrangement) {
  TForm106& show = openShow();
  ASSERT_TRUE(show.scene().sloganShown);
  key(show, Qt::Key_1);
  EXPECT_FALSE(show.scene().sloganShown);
  key(show, Qt::Key_5);
  EXPECT_FALSE(show.scene().clockShown);
  show.activation();  // the next photo change
  EXPECT_TRUE(show.scene().sloganShown);
  EXPECT_TRUE(show.scene().clockShown);
  // Arrows move the photo, "=" zooms in by 1.2.
  const QRect before = show.photoPlace();
  key(show, Qt::Key_Right);
  EXPECT_EQ(show.photoPlace().left(), before.left() + 10);
  key(show, Qt::Key_Equal);
  // The expected width is rounded from the old one, since a factor of 1.2 need not give whole
  // pixels.
  EXPECT_EQ(show.photoPlace().width(), qRound(before.width() * 1.2));
  key(show, Qt::Key_Slash);  // actual size
  // The picture for the new size may still be loading, so wait before comparing it.
  show.waitForPhotos();
  EXPECT_EQ(show.photoPlace().size(), QSize(320, 240));
  EXPECT_EQ(show.photo().size(), QSize(320, 240));
}

TEST_F(ShowTest, OnOffPutsBackTheStoredSwitchesNotTheOnesInMemory) {
  TForm106& show = openShow("fkecheng=0\r\n");
  widget().session().settings().fkecheng = true;  // changed in memory only
  // The first click turns the information off and stops the picture timer with it.
  show.onOffButton()->click();
  EXPECT_FALSE(show.infoOn());
  EXPECT_FALSE(show.scene().sloganShown);
  EXPECT_FALSE(show.pictureTimer().isActive());
  // The second click reads the switches from the file again. There fkecheng is 0, so the value
  // changed in memory is lost and the lesson part stays hidden.
  show.onOffButton()->click();
  EXPECT_TRUE(show.infoOn());
  EXPECT_FALSE(widget().session().settings().fkecheng);
  EXPECT_FALSE(show.scene().lessonShown);
  EXPECT_TRUE(show.scene().sloganShown);
}

TEST_F(ShowTest, BlackScreenHidesThePhoto) {
  TForm106& show = openShow();
  show.blackButton()->click();
  EXPECT_FALSE(show.photoVisible());
  EXPECT_TRUE(show.blackButton()->isChecked());
  // The button's state is mirrored in the session's settings, and the photo timer rests while the
  // screen is black.
  EXPECT_TRUE(widget().session().settings().fblackscreen);
  EXPECT_FALSE(show.pictureTimer().isActive());
  show.blackButton()->click();
  EXPECT_TRUE(show.photoVisible());
}

TEST_F(ShowTest, EscAndAClickCloseItAndStartTheIdleCheck) {
  TForm106& show = openShow();
  // The idle check is stopped first, so that finding it running afterwards proves that closing the
  // show started it.
  widget().stopIdleCheck();
  key(show, Qt::Key_Escape);
  EXPECT_FALSE(show.isVisible());
  EXPECT_TRUE(widget().idleCheckRunning());
  // The same reference is used after the show was closed, so closing must hide the window and not
  // delete it.
  windows->showFullScreen();
  widget().stopIdleCheck();
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&show, &click);
  EXPECT_FALSE(show.isVisible());
  EXPECT_TRUE(widget().idleCheckRunning());
}

TEST_F(ShowTest, PhotosThatCannotBeShownAreSkippedWithoutAMessage) {
  const auto photos = photoDir();
  std::string good = jpegBytes(64, 48, Qt::yellow);
  std::string huge = good;
  // FF C0 starts the JPEG frame header. Two length bytes and one precision byte follow, then the
  // height at offsets 5 and 6 and the width at 7 and 8. Setting these four to FF claims a picture
  // of 65535 x 65535 pixels. The search starts at 2 to pass the start-of-image marker.
  const size_t sof = huge.find("\xFF\xC0", 2);
  huge[sof + 5] = huge[sof + 6] = huge[sof + 7] = huge[sof + 8] = '\xFF';
  writeBytes(photos / "1-empty.jpg", "");
  writeBytes(photos / "2-truncated.jpg", good.substr(0, good.size() / 2));
  writeBytes(photos / "3-text.jpg", "不是照片");
  writeBytes(photos / "4-huge.jpg", huge);
  writeBytes(photos / "5-good.jpg", good);
  settings("fautowallpaper=0\r\nnochangeoldwallpaper=0\r\n");
  auto& w = start();
  w.startUp();
  w.showFullScreen();
  TForm106& show = *w.show();
  show.action("按文件顺序")->trigger();
  // Only one of the five files can be decoded, so each photo change has to pass over the other
  // four and come back to 5-good.jpg.
  for (int i = 0; i < 12; ++i) {
    show.activation();
    show.waitForPhotos();
    EXPECT_EQ(std::filesystem::path(show.photoPath().toStdString()).filename(), "5-good.jpg");
  }
  // The failures are counted, which proves that the bad files were really tried, but the user is
  // not told.
  EXPECT_GT(show.decodeFailures(), 0);
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ShowTest, EmptyOrMissingFolderShowsTheTextsOnBlack) {
  for (const char* picdir : {"picdir=\r\n", "picdir=/no/such/disk/\r\n"}) {
    settings(std::string("fautowallpaper=0\r\n") + picdir);
    auto& w = start();
    w.startUp();
    w.showFullScreen();
    TForm106& show = *w.show();
    show.waitForPhotos();
    EXPECT_TRUE(show.photo().isNull()) << picdir;
    EXPECT_EQ(show.photos().size(), 0) << picdir;
    show.action("下一张")->trigger();  // does nothing
    EXPECT_TRUE(show.photo().isNull()) << picdir;
    EXPECT_EQ(show.scene().days, " 101 ") << picdir;
    // Destroys the windows, so that the next round starts afresh and reads its own settings file.
    windows.reset();
  }
}

TEST_F(ShowTest, ChosenFolderIsStoredAndAnUndecodablePhotoSaysSo) {
  TForm106& show = openShow();
  TempDir other;
  writeBytes(other / "x.jpg", "not a photo");
  writeBytes(other / "y.jpg", jpegBytes(100, 80, Qt::white));
  // Queues the answer to the file dialog. The user picks a photo, and the folder it lies in
  // becomes the picture folder.
  prompts.files.push_back(QString::fromStdString(utf8(other / "x.jpg")));
  show.chooseFolder();
  show.waitForPhotos();
  // A photo picked by hand is reported when it cannot be decoded, unlike the ones skipped while
  // the show runs.
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0], "图像文件解码出错！ lxl");
  // The list goes by the files in the folder, so the undecodable one is counted too.
  EXPECT_EQ(show.photos().size(), 2);
  const std::string ini = testing_util::readBytes(dir / "countdown.ini");
  EXPECT_NE(ini.find("picdir=" + utf8(other.path())), std::string::npos);
}

}  // namespace
