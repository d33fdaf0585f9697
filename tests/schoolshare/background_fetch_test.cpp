// The worker that keeps the network off the caller's thread, and its time limit.
#include "schoolshare/background_fetch.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "../common/temp_dir.h"
#include "platform/fake/fake_share_reader.h"
#include "share_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_util::readBytes;
using testing_util::TempDir;

constexpr const char* kFolder = "smb://server/share/时间表";

struct Rig {
  TempDir dir;
  std::shared_ptr<platform::FakeShareReader> server = std::make_shared<platform::FakeShareReader>();
  share_test::CallerThread caller;
  std::optional<schoolshare::FetchOutcome> outcome;
  int reports = 0;

  Rig() { server->setFile(kFolder, "春季时间表", share_test::timetableBytes()); }
  ~Rig() { server->release(); }
  schoolshare::FetchRequest request() const {
    schoolshare::FetchRequest r;
    r.address = kFolder;
    r.copyFolder = dir.path() / "schoolshare";
    return r;
  }
  schoolshare::BackgroundFetch::Done record() {
    return [this](schoolshare::FetchOutcome o) {
      outcome = std::move(o);
      ++reports;
    };
  }
  void waitForVisit() {
    for (int i = 0; i < 500 && server->waiting() == 0; ++i) std::this_thread::sleep_for(2ms);
    ASSERT_EQ(server->waiting(), 1);
  }
};

TEST(BackgroundFetch, AnAnsweringServerIsFetchedAndKeptOffTheCallersThread) {
  Rig rig;
  schoolshare::BackgroundFetch fetch(rig.server, rig.caller.post());
  fetch.start(rig.request(), 5s, rig.record());
  ASSERT_TRUE(rig.caller.runPosted(5s));
  ASSERT_TRUE(rig.outcome);
  EXPECT_EQ(rig.outcome->statusWord(), "ok");
  EXPECT_EQ(readBytes(rig.dir / "schoolshare/春季时间表"), share_test::timetableBytes());
  // The watchdog stays silent once the network part ended.
  EXPECT_FALSE(rig.caller.runPosted(200ms));
  EXPECT_EQ(rig.reports, 1);
}

TEST(BackgroundFetch, AServerThatDoesNotAnswerIsGivenUpAtTheTimeLimit) {
  Rig rig;
  rig.server->hold();
  schoolshare::BackgroundFetch fetch(rig.server, rig.caller.post());
  const auto before = Clock::now();
  fetch.start(rig.request(), 300ms, rig.record());
  EXPECT_LT(Clock::now() - before, 50ms) << "start() waited for the server";
  rig.waitForVisit();
  ASSERT_TRUE(rig.caller.runPosted(3s));
  const auto waited = Clock::now() - before;
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 2s);
  ASSERT_TRUE(rig.outcome);
  EXPECT_EQ(rig.outcome->statusWord(), "unreachable");
  EXPECT_NE(rig.outcome->unreachableReason.find("0.3秒内没有应答"), std::string::npos)
      << rig.outcome->unreachableReason;
  EXPECT_EQ(schoolshare::abandonedWorkers(), 1);

  // While the first worker is still blocked, no second one: the answer comes at once.
  fetch.start(rig.request(), 300ms, rig.record());
  ASSERT_TRUE(rig.caller.runPosted(100ms));
  EXPECT_NE(rig.outcome->unreachableReason.find("仍未应答"), std::string::npos);
  EXPECT_EQ(rig.server->visits(), 1);

  // The server answers late: what it brought is dropped, nothing is kept.
  rig.server->release();
  for (int i = 0; i < 500 && fetch.busy(); ++i) std::this_thread::sleep_for(2ms);
  EXPECT_FALSE(fetch.busy());
  EXPECT_EQ(schoolshare::abandonedWorkers(), 0);
  EXPECT_FALSE(rig.caller.runPosted(200ms));
  EXPECT_EQ(rig.reports, 2);
  EXPECT_FALSE(std::filesystem::exists(rig.dir / "schoolshare"));

  // And the next fetch works again.
  fetch.start(rig.request(), 2s, rig.record());
  ASSERT_TRUE(rig.caller.runPosted(3s));
  EXPECT_EQ(rig.outcome->statusWord(), "ok");
}

TEST(BackgroundFetch, NoReportAfterTheOwnerIsGone) {
  Rig rig;
  rig.server->hold();
  {
    schoolshare::BackgroundFetch fetch(rig.server, rig.caller.post());
    fetch.start(rig.request(), 200ms, rig.record());
    rig.waitForVisit();
  }
  // The watchdog still posts, but the report is not delivered.
  rig.caller.runPosted(1s);
  rig.server->release();
  rig.caller.runPosted(300ms);
  EXPECT_EQ(rig.reports, 0);
}

TEST(BackgroundFetch, FetchWithinWaitsNoLongerThanTheLimit) {
  Rig rig;
  const auto good = schoolshare::fetchWithin(rig.server, rig.request(), 2s);
  EXPECT_EQ(good.statusWord(), "ok");

  rig.server->hold();
  const auto before = Clock::now();
  const auto late = schoolshare::fetchWithin(rig.server, rig.request(), 250ms);
  EXPECT_LT(Clock::now() - before, 1500ms);
  EXPECT_EQ(late.statusWord(), "unreachable");
  rig.server->release();
}

}  // namespace
