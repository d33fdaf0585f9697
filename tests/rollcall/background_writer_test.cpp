// The background writer: newest state last per file, failures handed back, nothing lost when
// it is flushed or destroyed.
#include "rollcall/background_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "test_support.h"

namespace {

using common::IoResult;
using rollcall::BackgroundWriter;
using rollcall_test::WriterHold;

// Jobs that note "file:value" when they run, and fail for the values they are told to.
class Log {
 public:
  BackgroundWriter::Job job(const std::string& file, int value, bool fails = false) {
    return [this, file, value, fails] {
      const std::lock_guard lock(mutex_);
      entries_.push_back(file + ":" + std::to_string(value));
      return fails ? IoResult::failure("无法写入 " + file) : IoResult::success();
    };
  }
  std::vector<std::string> entries() {
    const std::lock_guard lock(mutex_);
    return entries_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> entries_;
};

using Entries = std::vector<std::string>;

// Quick changes while a write is under way: a file gets only its newest state, at the place
// of its first waiting write, and never an older state after a newer one.
TEST(BackgroundWriter, WaitingWritesOfAFileAreReplacedByTheNewestInPlace) {
  Log log;
  BackgroundWriter writer;
  {
    WriterHold hold(writer, "hold");
    writer.submit("a", log.job("a", 1));
    writer.submit("b", log.job("b", 1));
    for (int v = 2; v <= 50; ++v) writer.submit("a", log.job("a", v));
    writer.submit("c", log.job("c", 1));
    writer.submit("b", log.job("b", 2));
    EXPECT_TRUE(log.entries().empty());
  }
  writer.flush();
  EXPECT_EQ(log.entries(), (Entries{"a:50", "b:2", "c:1"}));

  // A file handed over again while its write runs is written once more afterwards.
  {
    WriterHold hold(writer, "a");
    writer.submit("a", log.job("a", 51));
  }
  writer.flush();
  EXPECT_EQ(log.entries().back(), "a:51");
}

TEST(BackgroundWriter, FailuresAreReportedAndCanBeTriedAgain) {
  Log log;
  std::atomic<int> notices = 0;
  BackgroundWriter writer([&] { ++notices; });
  writer.submit("a", log.job("a", 1, true));
  writer.submit("b", log.job("b", 1, true));
  writer.submit("c", log.job("c", 1));
  writer.flush();
  // The notice has come by the time flush() returns.
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(writer.takeFailures(), (Entries{"无法写入 a", "无法写入 b"}));
  EXPECT_TRUE(writer.takeFailures().empty());

  // "b" got a newer state since; trying again writes the failed "a" only.
  writer.submit("b", log.job("b", 2));
  writer.flush();
  writer.retryFailed();
  writer.flush();
  EXPECT_EQ(log.entries(), (Entries{"a:1", "b:1", "c:1", "b:2", "a:1"}));
  EXPECT_EQ(writer.takeFailures(), (Entries{"无法写入 a"}));
  // Nothing is retried after a success.
  writer.submit("a", log.job("a", 2));
  writer.flush();
  writer.retryFailed();
  writer.flush();
  EXPECT_EQ(log.entries().back(), "a:2");
  EXPECT_EQ(log.entries().size(), 6u);
}

TEST(BackgroundWriter, AThrowingJobIsAFailureAndTheWriterGoesOn) {
  Log log;
  BackgroundWriter writer;
  writer.submit("a", []() -> IoResult { throw std::runtime_error("磁盘已满"); });
  writer.submit("b", log.job("b", 1));
  writer.flush();
  const Entries failures = writer.takeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("磁盘已满"), std::string::npos);
  EXPECT_EQ(log.entries(), (Entries{"b:1"}));
}

// What was handed over before the owner went away reaches the disk: the destructor waits.
TEST(BackgroundWriter, DestructionWritesEverythingStillWaiting) {
  Log log;
  std::thread releaser;
  {
    BackgroundWriter writer;
    auto hold = std::make_shared<WriterHold>(writer, "hold");
    writer.submit("a", log.job("a", 1));
    writer.submit("b", log.job("b", 1));
    // The writer is still held when its destructor starts waiting.
    releaser = std::thread([hold] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      hold->release();
    });
    hold.reset();
  }
  releaser.join();
  EXPECT_EQ(log.entries(), (Entries{"a:1", "b:1"}));
}

}  // namespace
