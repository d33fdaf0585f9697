// The Linux backend's sound against Qt Multimedia's real player (GStreamer plays to its end
// without a sound device), on the offscreen platform.
#include "platform/linux/linux_platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../common/qt_application.h"
#include "../common/temp_dir.h"
#include "common/path_utf8.h"

namespace {

using testing_util::application;
using testing_util::TempDir;
using testing_util::writeBytes;

// Runs the event loop until `done` holds; the generous limit only stops a broken build from
// hanging, it is not a timing check.
template <class Done>
bool pumpUntil(Done done) {
  QDeadlineTimer giveUp(30000);
  while (!done()) {
    if (giveUp.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// Lets whatever is still queued arrive (a late, stray completion would show up here).
void settle(int ms) {
  QDeadlineTimer until(ms);
  while (!until.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

void put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(s, static_cast<std::uint16_t>(v >> 16));
}

// A silent 8 kHz, 16-bit mono PCM wave of `ms` milliseconds.
std::string silentWave(int ms) {
  const std::uint32_t samples = 8000u * static_cast<std::uint32_t>(ms) / 1000u;
  const std::uint32_t data = samples * 2;
  std::string w = "RIFF";
  put32(w, 36 + data);
  w += "WAVEfmt ";
  put32(w, 16);
  put16(w, 1);          // PCM
  put16(w, 1);          // mono
  put32(w, 8000);       // sample rate
  put32(w, 16000);      // bytes per second
  put16(w, 2);          // block align
  put16(w, 16);         // bits per sample
  w += "data";
  put32(w, data);
  w.append(data, '\0');
  return w;
}

// The hourly time report plays its files one after another, each started from the end of the
// one before. A damaged file among them must report its end once: a second end notice of the
// damaged file would end the next sound as soon as it started, so that it is never heard.
// "Heard" shows as time: a good file cannot have played to its end sooner than half its length
// after it was started (a slow machine only makes that later).
TEST(LinuxSound, ASequenceWithADamagedFilePlaysEveryFileOnceInOrderAndToItsEnd) {
  application();
  TempDir dir;
  constexpr int kLengthMs = 600;
  writeBytes(dir / "broken.wav", "RIFF\x24\x00\x00\x00WAVEfmt garbage that is no wave at all");
  for (const char* name : {"1.wav", "2.wav", "3.wav"}) {
    writeBytes(dir / name, silentWave(kLengthMs));
  }
  const std::vector<std::string> files = {"broken.wav", "1.wav", "broken.wav", "2.wav", "3.wav"};

  platform::LinuxPlatform p;
  struct Ended {
    std::string file;
    qint64 afterMs;  // since its own start
  };
  std::vector<Ended> ended;
  QElapsedTimer clock;
  clock.start();
  std::function<void(size_t)> playFrom = [&](size_t i) {
    if (i == files.size()) return;
    const qint64 started = clock.elapsed();
    p.playSound(common::pathToUtf8(dir / files[i]), [&, i, started] {
      ended.push_back({files[i], clock.elapsed() - started});
      playFrom(i + 1);
    });
  };
  playFrom(0);
  EXPECT_TRUE(ended.empty()) << "an end is reported later, never inside the call";
  ASSERT_TRUE(pumpUntil([&] { return ended.size() >= files.size(); }))
      << "the sequence stopped after " << ended.size() << " files";
  settle(500);
  std::vector<std::string> order;
  for (const auto& e : ended) order.push_back(e.file);
  EXPECT_EQ(order, files);
  for (const auto& e : ended) {
    if (e.file != "broken.wav") {
      EXPECT_GE(e.afterMs, kLengthMs / 2) << e.file << " was cut short";
    }
  }
}

TEST(LinuxSound, AReplacedSoundNeverReportsItsEnd) {
  application();
  TempDir dir;
  writeBytes(dir / "long.wav", silentWave(2000));
  writeBytes(dir / "short.wav", silentWave(100));
  platform::LinuxPlatform p;
  std::vector<std::string> ended;
  p.playSound(common::pathToUtf8(dir / "long.wav"), [&] { ended.push_back("long"); });
  p.playSound(common::pathToUtf8(dir / "broken-missing.wav"), [&] { ended.push_back("missing"); });
  p.playSound(common::pathToUtf8(dir / "short.wav"), [&] { ended.push_back("short"); });
  ASSERT_TRUE(pumpUntil([&] { return !ended.empty(); }));
  settle(500);
  EXPECT_EQ(ended, std::vector<std::string>{"short"});
}

// The shutdown program is started without waiting for it; its outcome arrives later, on the
// window thread. Stand-ins take systemctl's place, so that nothing is shut down.
TEST(LinuxShutdown, TheOutcomeIsReportedLaterOnTheWindowThread) {
  application();
  TempDir dir;
  const std::string missing = common::pathToUtf8(dir / "没有这个程序");
  const struct {
    const char* what;
    platform::LinuxPrograms programs;
    bool ok;
    std::vector<std::string> inMessage;
  } cases[] = {
      {"accepted", {"/bin/sh", {"-c", "exit 0"}}, true, {}},
      {"refused", {"/bin/sh", {"-c", "echo 'Access denied' >&2; exit 1"}}, false,
       {"/bin/sh", "退出代码 1", "Access denied", "电脑没有关机"}},
      {"not started", {missing, {"poweroff"}}, false, {"无法启动关机程序", missing, "电脑没有关机"}},
      {"killed", {"/bin/sh", {"-c", "kill -9 $$"}}, false, {"意外终止", "电脑没有关机"}},
  };
  for (const auto& c : cases) {
    platform::LinuxPlatform p(c.programs);
    std::optional<platform::IoResult> outcome;
    QThread* thread = nullptr;
    p.shutdownNow([&](platform::IoResult r) {
      outcome = r;
      thread = QThread::currentThread();
    });
    EXPECT_FALSE(outcome.has_value()) << c.what << ": never from inside the call";
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); })) << c.what;
    EXPECT_EQ(thread, QCoreApplication::instance()->thread()) << c.what;
    EXPECT_EQ(outcome->ok, c.ok) << c.what << ": " << outcome->error;
    for (const auto& part : c.inMessage) {
      EXPECT_NE(outcome->error.find(part), std::string::npos) << c.what << ": " << outcome->error;
    }
  }
}

// The call returns before the program has ended: this stand-in waits for a file that the test
// makes only after the call returned, and gives up with a failure after a few seconds.
TEST(LinuxShutdown, TheWindowThreadDoesNotWaitForTheProgram) {
  application();
  TempDir dir;
  const std::string flag = common::pathToUtf8(dir / "go");
  platform::LinuxPlatform p({"/bin/sh",
                             {"-c",
                              "i=0; while [ $i -lt 100 ]; do [ -e \"$0\" ] && exit 0; sleep 0.05; "
                              "i=$((i+1)); done; exit 7",
                              flag}});
  std::optional<platform::IoResult> outcome;
  p.shutdownNow([&](platform::IoResult r) { outcome = r; });
  writeBytes(dir / "go", "");
  ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
  EXPECT_TRUE(outcome->ok) << outcome->error;
}

}  // namespace
