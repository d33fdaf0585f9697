// The picture folder on a server that stops answering: the widget and the show never wait for
// it, go on with what they had, and take the folder's answer when it comes.
#include <filesystem>
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "../common/blocking_folder_access.h"
#include "common/text_codec.h"
#include "examcountdown/ui/countdown_widget.h"
#include "examcountdown/ui/picture_show.h"
#include "examcountdown/ui/photo_loader.h"
#include "window_fixture.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace std::chrono_literals;
using namespace examcountdown;
using Clock = std::chrono::steady_clock;
using testing_util::BlockingFolderAccess;
using testing_util::ExamWindowsTest;
using testing_util::jpegBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

class SlowFolderTest : public ExamWindowsTest {
 protected:
  ~SlowFolderTest() override {
    {
      std::lock_guard lock(mutex);
      finished = true;
    }
    ended.notify_all();
    if (releaser.joinable()) releaser.join();
    access->release();
  }
  // Should a call wait for the folder after all, the folder answers after three seconds: the
  // test then fails on the time taken instead of hanging.
  void holdFolder(PhotoFolders& folders, std::chrono::milliseconds timeLimit) {
    access->hold();
    folders.setAccess(access, timeLimit);
    releaser = std::thread([this] {
      std::unique_lock lock(mutex);
      ended.wait_for(lock, 3s, [this] { return finished; });
      access->release();
    });
  }
  void pump(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
  }
  void waitUntilAnswered(PhotoFolders& folders) {
    access->release();
    for (int i = 0; i < 500 && folders.busy(); ++i) QThread::msleep(10);
    QCoreApplication::processEvents();
  }
  static std::string name(const TForm106& show) {
    return std::filesystem::path(show.photoPath().toStdString()).filename().string();
  }

  std::shared_ptr<BlockingFolderAccess> access = std::make_shared<BlockingFolderAccess>();
  std::thread releaser;
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
};

TEST_F(SlowFolderTest, ShowKeepsItsPhotosAndTakesTheListWhenTheServerAnswersAgain) {
  writeBytes(photoDir() / "a.jpg", jpegBytes(64, 48, Qt::red));
  writeBytes(photoDir() / "b.jpg", jpegBytes(64, 48, Qt::green));
  settings("fautowallpaper=0\r\nnochangeoldwallpaper=0\r\n");
  auto& w = start();
  w.startUp();
  w.showFullScreen();
  TForm106& show = *w.show();
  show.waitForPhotos();
  ASSERT_EQ(show.photos().size(), 2);
  show.closeShow();

  holdFolder(w.widget()->session().photoFolders(), 200ms);
  writeBytes(photoDir() / "c.jpg", jpegBytes(64, 48, Qt::blue));
  const auto before = Clock::now();
  w.showFullScreen();
  EXPECT_LT(Clock::now() - before, 1s);  // not the three seconds of the held folder
  ASSERT_TRUE(access->waitForBlockedCall());
  show.loader().waitForIdle();
  EXPECT_EQ(show.photos().size(), 2);  // the last good list
  EXPECT_TRUE(name(show) == "a.jpg" || name(show) == "b.jpg") << name(show);
  pump(400ms);  // past the time limit: still the same photos, nothing said
  EXPECT_EQ(show.photos().size(), 2);
  EXPECT_FALSE(show.photo().isNull());
  EXPECT_TRUE(prompts.messages.empty());

  waitUntilAnswered(w.widget()->session().photoFolders());
  show.activation();  // the next photo change lists the folder again
  show.waitForPhotos();
  EXPECT_EQ(show.photos().size(), 3);
}

TEST_F(SlowFolderTest, ShowStartedWhileTheServerIsSilentShowsPhotosOnceTheyCome) {
  writeBytes(photoDir() / "a.jpg", jpegBytes(64, 48, Qt::red));
  settings("fautowallpaper=0\r\nnochangeoldwallpaper=0\r\n");
  auto& w = start();
  w.startUp();
  holdFolder(w.widget()->session().photoFolders(), 5000ms);
  const auto before = Clock::now();
  w.showFullScreen();
  EXPECT_LT(Clock::now() - before, 1s);
  TForm106& show = *w.show();
  EXPECT_TRUE(show.photo().isNull());  // nothing known yet: the board on black
  EXPECT_EQ(show.scene().days, " 101 ");
  waitUntilAnswered(w.widget()->session().photoFolders());
  show.waitForPhotos();
  EXPECT_EQ(name(show), "a.jpg");
}

TEST_F(SlowFolderTest, WidgetUsesTheDefaultFolderWhileTheStoredOneDoesNotAnswer) {
  TempDir server;
  writeBytes(server / "x.jpg", jpegBytes(64, 48, Qt::red));
  // As the widget keeps it: the system's own separator at the end.
  const std::string stored =
      utf8(server.path()) + static_cast<char>(std::filesystem::path::preferred_separator);
  settings("fautowallpaper=0\r\npicdir=" + stored + "\r\n");
  auto& w = start();
  w.startUp();
  Tform101& widget = *w.widget();
  pump(50ms);
  waitUntilAnswered(widget.session().photoFolders());
  ASSERT_EQ(widget.session().settings().picdir, stored);  // answered: it is there

  holdFolder(widget.session().photoFolders(), 150ms);
  const auto before = Clock::now();
  widget.runShowSteps();
  EXPECT_LT(Clock::now() - before, 1s);
  EXPECT_EQ(widget.session().settings().picdir,
            stored);  // its last answer holds until the time limit
  pump(400ms);
  EXPECT_EQ(widget.session().settings().picdir, examcountdown::defaultPicdir(dir.path()));

  waitUntilAnswered(widget.session().photoFolders());
  widget.runShowSteps();  // the last answer first, then the folder's own
  EXPECT_EQ(widget.session().settings().picdir, examcountdown::defaultPicdir(dir.path()));
  pump(50ms);
  waitUntilAnswered(widget.session().photoFolders());
  EXPECT_EQ(widget.session().settings().picdir, stored);
}

#ifndef _WIN32
// A photo whose reading never ends (a FIFO nobody writes stands for a file on a dead server):
// closing the show or quitting must not wait for it.
TEST(PhotoLoaderGone, DoesNotWaitForAReadThatHangs) {
  testing_util::application();
  TempDir dir;
  const auto fifo = dir.path() / "stuck.jpg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto letTheReadEnd = [&fifo] {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  };
  // Should the loader wait after all, the read ends after three seconds: the test then fails on
  // the time taken instead of hanging.
  std::atomic<bool> done{false};
  std::thread releaser([&] {
    for (int i = 0; i < 60 && !done; ++i) QThread::msleep(50);
    letTheReadEnd();
  });
  bool delivered = false;
  const auto before = Clock::now();
  {
    PhotoLoader loader;
    loader.request(fifo, [](QSize s) { return s; }, [&delivered](DecodedPhoto) { delivered = true; });
    QThread::msleep(100);  // the worker is waiting in the read
  }
  EXPECT_LT(Clock::now() - before, 2s);
  done = true;
  releaser.join();
  QThread::msleep(200);  // what the read brings back reaches nobody
  QCoreApplication::processEvents();
  EXPECT_FALSE(delivered);
}
#endif

}  // namespace
