// Slow work off the caller's thread: the result in time, nothing after the time limit, one
// worker at a time while a dead server holds it, and nothing for an owner that is gone.
#include "common/time_limited_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "blocking_folder_access.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Files = std::vector<std::filesystem::path>;
using testing_util::BlockingFolderAccess;
using testing_util::Mailbox;

struct SlowWork : ::testing::Test {
  testing_util::TempDir dir;
  std::shared_ptr<BlockingFolderAccess> access = std::make_shared<BlockingFolderAccess>();
  Mailbox mailbox;
  std::vector<std::optional<size_t>> heard;

  SlowWork() { std::ofstream(dir / "a.jpg") << "x"; }
  std::function<std::optional<Files>()> listing() {
    return [access = access, folder = dir.path()] { return access->files(folder); };
  }
  std::function<void(std::optional<std::optional<Files>>)> record() {
    return [this](std::optional<std::optional<Files>> r) {
      heard.push_back(r && *r ? std::optional<size_t>((*r)->size()) : std::nullopt);
    };
  }
  // Waits until the worker has returned (after a release).
  static void waitIdle(const common::TimeLimitedWork& work) {
    for (int i = 0; i < 500 && work.busy(); ++i) std::this_thread::sleep_for(10ms);
  }
};

TEST_F(SlowWork, ResultInTimeComesThroughThePostOnly) {
  common::TimeLimitedWork work(mailbox.post());
  work.start(listing(), 5s, record());
  EXPECT_TRUE(heard.empty());  // nothing runs on the caller's thread by itself
  ASSERT_EQ(mailbox.deliver(), 1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::optional<size_t>(1));
}

TEST_F(SlowWork, BlockedWorkerGivesNothingAtTheLimitAndItsLateResultIsDropped) {
  common::TimeLimitedWork work(mailbox.post());
  access->hold();
  const auto before = Clock::now();
  work.start(listing(), 150ms, record());
  EXPECT_LT(Clock::now() - before, 50ms);  // the caller never waits for the folder
  ASSERT_TRUE(access->waitForBlockedCall());
  ASSERT_EQ(mailbox.deliver(), 1);
  EXPECT_GE(Clock::now() - before, 150ms);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::nullopt);

  access->release();
  waitIdle(work);
  EXPECT_FALSE(work.busy());
  EXPECT_EQ(mailbox.deliver(200ms), 0);  // the worker's result came too late
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SlowWork, WorkStartedMeanwhileWaitsItsTurn) {
  common::TimeLimitedWork work(mailbox.post());
  access->hold();
  work.start(listing(), 5s, record());
  ASSERT_TRUE(access->waitForBlockedCall());
  work.start(listing(), 5s, record());
  EXPECT_EQ(access->calls(), 1);  // one at a time
  access->release();
  while (heard.size() < 2) ASSERT_GT(mailbox.deliver(), 0);
  EXPECT_EQ(heard[0], std::optional<size_t>(1));
  EXPECT_EQ(heard[1], std::optional<size_t>(1));
  EXPECT_EQ(access->calls(), 2);
}

TEST_F(SlowWork, NoSecondWorkerWhileOneGivenUpIsBlockedThenWorksAgain) {
  common::TimeLimitedWork work(mailbox.post());
  access->hold();
  work.start(listing(), 100ms, record());
  ASSERT_TRUE(access->waitForBlockedCall());
  work.start(listing(), 5s, record());  // waits behind the blocked one: nothing at its limit
  while (heard.size() < 2) ASSERT_GT(mailbox.deliver(), 0);
  EXPECT_EQ(heard[0], std::nullopt);
  EXPECT_EQ(heard[1], std::nullopt);
  const auto before = Clock::now();
  work.start(listing(), 5s, record());  // the server still holds a worker: nothing at once
  ASSERT_EQ(mailbox.deliver(), 1);
  EXPECT_LT(Clock::now() - before, 1s);
  EXPECT_EQ(heard[2], std::nullopt);
  EXPECT_TRUE(work.busy());
  EXPECT_EQ(access->calls(), 1);

  access->release();
  waitIdle(work);
  work.start(listing(), 5s, record());
  while (heard.size() < 4) ASSERT_GT(mailbox.deliver(), 0);
  EXPECT_EQ(heard[3], std::optional<size_t>(1));
}

TEST_F(SlowWork, ThrowingWorkGivesNothing) {
  common::TimeLimitedWork work(mailbox.post());
  bool called = false;
  std::optional<int> got = 7;
  work.start<int>([]() -> int { throw std::runtime_error("disk gone"); }, 5s,
                  [&](std::optional<int> r) {
                    called = true;
                    got = r;
                  });
  ASSERT_EQ(mailbox.deliver(), 1);
  EXPECT_TRUE(called);
  EXPECT_EQ(got, std::nullopt);
}

TEST_F(SlowWork, OwnerGoneHearsNothing) {
  access->hold();
  {
    common::TimeLimitedWork work(mailbox.post());
    work.start(listing(), 50ms, record());
    ASSERT_TRUE(access->waitForBlockedCall());
    std::this_thread::sleep_for(100ms);  // the time limit has passed and its report is posted
  }
  access->release();
  mailbox.deliver(200ms);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
