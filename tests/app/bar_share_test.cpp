// The school's shared timetables in the running program: the settings dialog with a fake
// server, and the bar with the tests' own Samba server on the loopback address (skipped where
// smbd is not installed).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <random>

#include "../common/qt_application.h"
#include "../common/named_control.h"
#include "../common/temp_dir.h"
#include "../schoolshare/share_support.h"
#include "../session/session_rig.h"
#include "../support/samba_server.h"
#include "app/ui/bar_window.h"
#include "app/ui/settings_dialog.h"
#include "common/ini_file.h"
#include "common/path_utf8.h"
#include "platform/fake/fake_share_reader.h"
#include "schoolshare/ui/share_sync.h"

namespace {

using testing_util::control;

using namespace std::chrono_literals;
using testing_util::readBytes;

constexpr const char* kFakeFolder = "smb://server/教务/时间表";
const char* const kSeasons[] = {"春季时间表", "夏季时间表", "秋季时间表", "冬季时间表"};

// A loopback port that was free a moment ago (the system handed it out and it was closed).
int freeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0) {
    port = ntohs(a.sin_port);
  }
  ::close(s);
  return port;
}

// The window thread's longest pause while `until` is awaited: a 5 ms heartbeat timer counts
// the gaps between its beats.
struct StallWatch {
  QTimer beat;
  QElapsedTimer clock;
  qint64 last = 0, longest = 0;
  StallWatch() {
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [this] {
      const qint64 now = clock.elapsed();
      longest = std::max(longest, now - last);
      last = now;
    });
    clock.start();
    beat.start();
  }
};

class BarShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_util::application();
    for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
      std::filesystem::copy(e.path(), dir.path() / e.path().filename());
    }
    settings("autorun", "0");
    settings("ftransparent", "0");
    settings("fautocolor", "0");
  }
  void TearDown() override {
    bar.reset();
    sync.reset();
    rig.reset();
  }
  void settings(const char* key, const std::string& value) {
    ASSERT_TRUE(common::IniFile(dir.path() / "lessontimer.ini").writeString("info", key, value).ok);
  }
  // Tuesday 15 December 2026 at hh:mm: the shipped plan has 数学 in period 1 on Tuesdays, and
  // the shipped timetables start it at 08:00.
  void start(std::shared_ptr<platform::ShareReader> reader, schoolshare::ShareTiming timing,
             int hour = 7, int minute = 20) {
    rig = std::make_unique<testing_util::SessionRig>(dir.path(), nullptr,
                                                     QDateTime(QDate(2026, 12, 15), QTime(hour, minute)));
    sync = std::make_unique<schoolshare::ShareSync>(dir.path(), rig->state, std::move(reader), timing);
    bar = std::make_unique<app::TForm1>(rig->ctx, rig->state, rig->prompts);
    bar->setSchoolShare(sync.get());
    sync->start();
  }
  // Waits for the end of the fetch running now (or the next one).
  // The count lives in this frame, and so does the connection (through `scope`): the sync's
  // later fetches must not write into the frame once it is gone.
  bool waitForFetch(int timeoutMs = 10000) {
    int fetches = 0;
    QObject scope;
    QObject::connect(sync.get(), &schoolshare::ShareSync::fetched, &scope, [&] { ++fetches; });
    return QTest::qWaitFor([&] { return fetches > 0; }, timeoutMs);
  }
  std::string tick() {
    bar->Timer1Timer();
    return bar->barText().toStdString();
  }
  std::filesystem::path copy(const std::string& name) const {
    return dir.path() / "schoolshare" / common::pathFromUtf8(name);
  }

  testing_util::TempDir dir;
  std::unique_ptr<testing_util::SessionRig> rig;
  std::unique_ptr<schoolshare::ShareSync> sync;
  std::unique_ptr<app::TForm1> bar;
};

// ---------------------------------------------------------------- settings dialog (fake server)

TEST_F(BarShareTest, SettingsDialogSaysWhichTimetableIsInUseAndWhyAFileWasRefused) {
  auto server = std::make_shared<platform::FakeShareReader>();
  for (const char* s : kSeasons) server->setFile(kFakeFolder, s, share_test::timetableBytes());
  server->setFile(kFakeFolder, "夏季时间表", common::toLegacy("时间\r\n07:10-07:55\r\n08:05-08:50\r\n9:00-09:45\r\n"
                                                               "10:00-10:45\r\n10:55-11:40\r\n14:00-14:45\r\n"
                                                               "14:55-15:40\r\n15:50-16:35\r\n"));
  settings("schoolshare", kFakeFolder);
  start(server, {});
  ASSERT_TRUE(waitForFetch());
  EXPECT_EQ(tick(), "35");

  auto dialog = bar->makeSettingsDialog();
  EXPECT_EQ(control<QLineEdit>(dialog.get(), "shareEdit")->text().toStdString(), kFakeFolder);
  const std::string status = control<QLabel>(dialog.get(), "shareStatusLabel")->text().toStdString();
  EXPECT_NE(status.find("正在使用学校共享时间表“春季时间表”"), std::string::npos) << status;
  EXPECT_NE(status.find("“夏季时间表”未采用：第3节"), std::string::npos) << status;
}

TEST_F(BarShareTest, SettingsDialogTestsTheTypedFolderOffTheWindowThreadAndSavesIt) {
  auto server = std::make_shared<platform::FakeShareReader>();
  const std::string other = "smb://other/时间表";
  for (const char* s : kSeasons) server->setFile(other, s, share_test::timetableBytes());
  start(server, {});
  auto dialog = bar->makeSettingsDialog();
  EXPECT_EQ(control<QLineEdit>(dialog.get(), "shareEdit")->text(), "");
  EXPECT_NE(control<QLabel>(dialog.get(), "shareStatusLabel")->text().toStdString().find("正在使用本机时间表“春季时间表”"),
            std::string::npos);

  control<QLineEdit>(dialog.get(), "shareEdit")->setText(QString::fromStdString("  " + other + " "));
  server->hold();
  dialog->testShare();
  // The server has not answered, yet the window is back at once.
  EXPECT_EQ(control<QLabel>(dialog.get(), "shareTestLabel")->text(), "正在测试，请稍候……");
  EXPECT_FALSE(control<QPushButton>(dialog.get(), "shareTestButton")->isEnabled());
  server->release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return control<QPushButton>(dialog.get(), "shareTestButton")->isEnabled(); }, 5000));
  const std::string answer = control<QLabel>(dialog.get(), "shareTestLabel")->text().toStdString();
  EXPECT_EQ(answer.rfind("测试成功：已连接学校共享文件夹。", 0), 0u) << answer;
  EXPECT_NE(answer.find("共享文件夹中没有：autotime.ini、subject.txt"), std::string::npos) << answer;
  // A test keeps nothing.
  EXPECT_FALSE(std::filesystem::exists(copy("春季时间表")));

  control<QLineEdit>(dialog.get(), "shareEdit")->setText("smb://teacher:secret@other/时间表");
  dialog->testShare();
  EXPECT_NE(control<QLabel>(dialog.get(), "shareTestLabel")->text().toStdString().find("密码"), std::string::npos);
  EXPECT_FALSE(dialog->confirm());
  EXPECT_NE(dialog->lastMessage().toStdString().find("学校共享文件夹：地址中不能写用户名或密码"),
            std::string::npos);

  control<QLineEdit>(dialog.get(), "shareEdit")->setText(QString::fromStdString(other));
  ASSERT_TRUE(dialog->confirm());
  EXPECT_EQ(common::IniFile(dir.path() / "lessontimer.ini").readString("info", "schoolshare", ""), other);
  // The new address is fetched at once and the bar takes the school's timetable.
  ASSERT_TRUE(waitForFetch());
  EXPECT_EQ(bar->planSource().kind, schoolshare::PlanSourceKind::School);
  EXPECT_EQ(tick(), "35");
}

TEST_F(BarShareTest, ClearingTheShareGoesBackToTheClassroomsOwnTimetable) {
  auto server = std::make_shared<platform::FakeShareReader>();
  for (const char* s : kSeasons) server->setFile(kFakeFolder, s, share_test::timetableBytes());
  settings("schoolshare", kFakeFolder);
  start(server, {});
  ASSERT_TRUE(waitForFetch());
  EXPECT_EQ(tick(), "35");
  auto dialog = bar->makeSettingsDialog();
  control<QLineEdit>(dialog.get(), "shareEdit")->clear();
  ASSERT_TRUE(dialog->confirm());
  EXPECT_EQ(bar->planSource().kind, schoolshare::PlanSourceKind::Own);
  EXPECT_EQ(tick(), "－＞数学:40");
}

// ---------------------------------------------------------------- the bar on a real Samba server

// The cases that read smb:// addresses through the program's own SMB client.
class BarOnSmbTest : public BarShareTest {
 protected:
  void SetUp() override {
    if (!JT_SMB_READER) GTEST_SKIP() << "built without libsmbclient (JT_WITH_SMBCLIENT=OFF)";
    BarShareTest::SetUp();
  }
};

TEST_F(BarOnSmbTest, CountsWithTheSharesTimetableAndTakesAChangeAtTheNextFetch) {
  testing_util::SambaServer samba;
  if (samba.notInstalled()) GTEST_SKIP() << samba.notInstalled();
  ASSERT_TRUE(samba.running());
  for (const char* s : kSeasons) samba.put("教务/时间表", s, share_test::timetableBytes());
  samba.put("教务/时间表", "autotime.ini", share_test::seasonMapBytes(1));
  settings("schoolshare", samba.url("教务/时间表"));
  start(platform::createShareReader(), {std::chrono::milliseconds(400), std::chrono::seconds(5)});
  ASSERT_TRUE(waitForFetch());
  ASSERT_EQ(sync->lastOutcome()->statusWord(), "ok") << sync->lastOutcome()->describe();
  EXPECT_EQ(readBytes(copy("春季时间表")), share_test::timetableBytes());
  // 07:20: period 1 runs from 07:10 to 07:55 on the school's timetable (08:00 on the
  // classroom's own).
  EXPECT_EQ(tick(), "35");
  const timetable::Status before = bar->tracker().newstatus();

  samba.put("教务/时间表", "春季时间表", share_test::timetableBytes("07:00-07:50"));
  int changes = 0;
  // Counted on this thread, and only while `changes` lives: a later fetch of the running sync
  // must not write into this stack frame.
  QObject scope;
  QObject::connect(sync.get(), &schoolshare::ShareSync::copiesChanged, &scope, [&] { ++changes; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 10000));
  EXPECT_EQ(tick(), "30");
  // The day went on: the same lesson, no new start of it.
  EXPECT_EQ(bar->tracker().newstatus(), before);
  EXPECT_EQ(bar->tracker().oldstatus(), timetable::Status::Lesson);
}

TEST_F(BarOnSmbTest, AServerThatStopsAnsweringLeavesTheLastCopyAndTheBarTicking) {
  testing_util::SambaServer samba;
  if (samba.notInstalled()) GTEST_SKIP() << samba.notInstalled();
  ASSERT_TRUE(samba.running());
  for (const char* s : kSeasons) samba.put("时间表", s, share_test::timetableBytes());
  settings("schoolshare", samba.url("时间表"));
  start(platform::createShareReader(), {std::chrono::hours(1), std::chrono::milliseconds(1500)});
  ASSERT_TRUE(waitForFetch());
  ASSERT_EQ(sync->lastOutcome()->statusWord(), "ok");
  EXPECT_EQ(tick(), "35");

  samba.put("时间表", "春季时间表", share_test::timetableBytes("07:00-07:50"));
  samba.pause();
  StallWatch watch;
  sync->fetchNow();
  ASSERT_TRUE(waitForFetch());
  samba.resume();
  EXPECT_EQ(sync->lastOutcome()->statusWord(), "unreachable");
  EXPECT_NE(sync->lastOutcome()->describe().find("秒内没有应答"), std::string::npos);
  // The window thread went on beating while the server kept the worker waiting.
  EXPECT_LT(watch.longest, 500) << "the window thread stood still for " << watch.longest << " ms";
  EXPECT_EQ(readBytes(copy("春季时间表")), share_test::timetableBytes());
  EXPECT_TRUE(bar->tickTimerActive());
  EXPECT_EQ(tick(), "35");
  auto dialog = bar->makeSettingsDialog();
  EXPECT_NE(control<QLabel>(dialog.get(), "shareStatusLabel")->text().toStdString().find("继续使用上次取得的学校时间表"),
            std::string::npos)
      << control<QLabel>(dialog.get(), "shareStatusLabel")->text().toStdString();
}

TEST_F(BarOnSmbTest, AMalformedTimetableIsRefusedWithItsReason) {
  testing_util::SambaServer samba;
  if (samba.notInstalled()) GTEST_SKIP() << samba.notInstalled();
  ASSERT_TRUE(samba.running());
  for (const char* s : kSeasons) samba.put("时间表", s, share_test::timetableBytes());
  samba.put("时间表", "春季时间表",
            common::toLegacy("时间\r\n07:10-07:55\r\n08:05-08:50\r\n09:00-09:45\r\n10:40-11:40\r\n"
                             "10:55-11:40\r\n14:00-14:45\r\n14:55-15:40\r\n15:50-16:35\r\n"));
  settings("schoolshare", samba.url("时间表"));
  start(platform::createShareReader(), {std::chrono::hours(1), std::chrono::seconds(5)});
  ASSERT_TRUE(waitForFetch());
  const std::string status = sync->lastOutcome()->statusWord();
  EXPECT_EQ(status.rfind("春季时间表：第5节：", 0), 0u) << status;
  EXPECT_NE(status.find("不能重叠"), std::string::npos) << status;
  EXPECT_FALSE(std::filesystem::exists(copy("春季时间表")));
  EXPECT_TRUE(std::filesystem::exists(copy("夏季时间表")));
  // No good copy of spring: the classroom's own spring timetable.
  EXPECT_EQ(bar->planSource().kind, schoolshare::PlanSourceKind::SchoolMissing);
  EXPECT_EQ(tick(), "－＞数学:40");
}

TEST_F(BarOnSmbTest, APortWhereNobodyListensCostsNoVisibleDelay) {
  const int port = freeLoopbackPort();
  ASSERT_GT(port, 0);
  settings("schoolshare", "smb://127.0.0.1:" + std::to_string(port) + "/share/时间表");
  StallWatch watch;
  start(platform::createShareReader(), {std::chrono::hours(1), std::chrono::seconds(5)});
  ASSERT_TRUE(waitForFetch());
  EXPECT_EQ(sync->lastOutcome()->statusWord(), "unreachable");
  EXPECT_NE(sync->lastOutcome()->describe().find("拒绝连接"), std::string::npos)
      << sync->lastOutcome()->describe();
  EXPECT_LT(watch.longest, 500) << "the window thread stood still for " << watch.longest << " ms";
  EXPECT_EQ(tick(), "－＞数学:40");
}

}  // namespace
