/*
 * Checks that the start-up entry gets a quoted command, and that it is stored when no entry of
 * that name exists and otherwise left as it is. The tests run ensureAutorun against the recording
 * FakePlatform, then compare the returned outcome with the stored entries and the recorded calls.
 * A small store of its own covers a write that fails.
 */
#include "platform/autorun.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace {

using platform::autorunCommand;
using platform::ensureAutorun;
using platform::FakePlatform;

TEST(Autorun, CommandIsTheFullPathInDoubleQuotes) {
  EXPECT_EQ(autorunCommand("C:\\Program Files\\讲台通\\classbell.exe"),
            "\"C:\\Program Files\\讲台通\\classbell.exe\"");
}

TEST(Autorun, WrittenWhenMissingAndLeftAloneOnTheNextStart) {
  FakePlatform fake;
  const std::string cmd = autorunCommand("D:\\jt\\classbell.exe");
  const auto first = ensureAutorun(fake, "classbell", cmd);
  EXPECT_TRUE(first.written);
  EXPECT_TRUE(first.result.ok);
  EXPECT_EQ(fake.autorun.at("classbell"), cmd);

  const auto second = ensureAutorun(fake, "classbell", cmd);
  EXPECT_FALSE(second.written);
  EXPECT_TRUE(second.result.ok);
  // The list covers both starts, so its single entry shows that the second start made no write.
  EXPECT_EQ(fake.calls, std::vector<std::string>{"setAutorunValue classbell " + cmd});
}

TEST(Autorun, AnEntryThatIsThereIsNeverRewrittenEvenWithOtherData) {
  FakePlatform fake;
  fake.autorun["classbell"] = "\"E:\\old place\\classbell.exe\"";
  const auto outcome = ensureAutorun(fake, "classbell", autorunCommand("D:\\classbell.exe"));
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(fake.autorun.at("classbell"), "\"E:\\old place\\classbell.exe\"");
  EXPECT_TRUE(fake.calls.empty());
}

// The start-up rule needs only the autorun role: a store that cannot be written (a locked-down
// account) leaves the entry unwritten and hands its message on.
class UnwritableAutorun final : public platform::Autorun {
 public:
  // Counts attempts, so that a refused write can be told from one that was not tried.
  int writes = 0;
  // An empty optional reads as a missing entry, which sends ensureAutorun on to the write.
  std::optional<std::string> autorunValue(const std::string&) override { return std::nullopt; }
  platform::IoResult setAutorunValue(const std::string&, const std::string&) override {
    ++writes;
    return platform::IoResult::failure("无法写入注册表启动项：拒绝访问。");
  }
  platform::IoResult removeAutorunValue(const std::string&) override {
    return platform::IoResult::success();
  }
};

TEST(Autorun, AFailedWriteIsReportedAndNotCountedAsWritten) {
  UnwritableAutorun store;
  const auto outcome = ensureAutorun(store, "classbell", "\"C:\\y.exe\"");
  EXPECT_EQ(store.writes, 1);
  EXPECT_FALSE(outcome.written);
  EXPECT_FALSE(outcome.result.ok);
  EXPECT_EQ(outcome.result.error, "无法写入注册表启动项：拒绝访问。");
}

TEST(Autorun, OtherEntriesDoNotCount) {
  FakePlatform fake;
  fake.autorun["other"] = "\"C:\\x.exe\"";
  EXPECT_TRUE(ensureAutorun(fake, "classbell", "\"C:\\y.exe\"").written);
  // The new entry stands beside the one already there: 1 + 1 = 2.
  EXPECT_EQ(fake.autorun.size(), 2u);
}

}  // namespace
