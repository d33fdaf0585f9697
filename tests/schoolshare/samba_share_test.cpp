// The smb:// reader against the tests' own Samba server on the loopback address.
#include <gtest/gtest.h>

#include <chrono>

#include "../support/samba_server.h"
#include "platform/share/share_reader.h"
#include "schoolshare/background_fetch.h"
#include "share_support.h"

namespace {

using namespace std::chrono_literals;
using platform::ShareFileState;

TEST(SambaShare, ReadsTheFilesAndTellsAMissingFileFromAnUnreachableFolder) {
  testing_util::SambaServer samba;
  if (samba.notInstalled()) GTEST_SKIP() << samba.notInstalled();
  ASSERT_TRUE(samba.running());
  samba.put("教务/时间表", "春季时间表", share_test::timetableBytes());
  samba.put("教务/时间表", "big", std::string(70 * 1024, 'x'));
  auto reader = platform::createShareReader();

  auto v = reader->visit(samba.url("教务/时间表/"), {"春季时间表", "夏季时间表", "big"}, {});
  ASSERT_TRUE(v.reach) << v.reach.error;
  ASSERT_EQ(v.files.size(), 3u);
  EXPECT_EQ(v.files[0].state, ShareFileState::Read);
  EXPECT_EQ(v.files[0].bytes, share_test::timetableBytes());
  EXPECT_EQ(v.files[1].state, ShareFileState::Missing);
  EXPECT_EQ(v.files[2].state, ShareFileState::Failed);
  EXPECT_NE(v.files[2].error.find("太大"), std::string::npos) << v.files[2].error;

  v = reader->visit(samba.url("没有的文件夹"), {"春季时间表"}, {});
  EXPECT_FALSE(v.reach);
  EXPECT_NE(v.reach.error.find("没有这个共享或文件夹"), std::string::npos) << v.reach.error;
  v = reader->visit("smb://127.0.0.1:" + std::to_string(samba.port()) + "/noshare/x",
                    {"春季时间表"}, {});
  EXPECT_FALSE(v.reach);
  EXPECT_NE(v.reach.error.find("没有这个共享"), std::string::npos) << v.reach.error;
}

TEST(SambaShare, AFetchOfAServerThatStopsAnsweringEndsAtTheTimeLimit) {
  testing_util::SambaServer samba;
  if (samba.notInstalled()) GTEST_SKIP() << samba.notInstalled();
  ASSERT_TRUE(samba.running());
  samba.put("时间表", "春季时间表", share_test::timetableBytes());
  testing_util::TempDir dir;
  schoolshare::FetchRequest request;
  request.address = samba.url("时间表");
  request.copyFolder = dir.path() / "schoolshare";
  ASSERT_EQ(schoolshare::fetchWithin(platform::createShareReader(), request, 5s).statusWord(), "ok");

  samba.pause();
  const auto before = std::chrono::steady_clock::now();
  const auto late = schoolshare::fetchWithin(platform::createShareReader(), request, 800ms);
  const auto waited = std::chrono::steady_clock::now() - before;
  samba.resume();
  EXPECT_EQ(late.statusWord(), "unreachable");
  EXPECT_GE(waited, 800ms);
  EXPECT_LT(waited, 3s);
}

}  // namespace
