// One fetch: what is taken, what is refused, and the last good copy that stays.
#include "schoolshare/share_fetch.h"

#include <gtest/gtest.h>

#include "../common/temp_dir.h"
#include "common/os/os_primitives.h"
#include "common/path_utf8.h"
#include "platform/fake/fake_share_reader.h"
#include "share_support.h"

namespace {

using schoolshare::FileFate;
using testing_util::readBytes;
using testing_util::TempDir;

constexpr const char* kTimetableShare = "smb://server/share/时间表";

struct FetchRig {
  TempDir dir;
  platform::FakeShareReader server;
  schoolshare::FetchRequest request;

  FetchRig() {
    request.address = kTimetableShare;
    request.copyFolder = dir.path() / "schoolshare";
    for (const char* season : {"春季时间表", "夏季时间表", "秋季时间表", "冬季时间表"}) {
      server.setFile(kTimetableShare, season, share_test::timetableBytes());
    }
    server.setFile(kTimetableShare, "autotime.ini", share_test::seasonMapBytes(1));
  }
  schoolshare::FetchOutcome fetch() { return schoolshare::fetchAndKeep(server, request); }
  std::filesystem::path copy(const std::string& name) const {
    return request.copyFolder / common::pathFromUtf8(name);
  }
  static FileFate fateOf(const schoolshare::FetchOutcome& o, const std::string& name) {
    for (const auto& f : o.files) {
      if (f.name == name) return f.fate;
    }
    ADD_FAILURE() << "no report for " << name;
    return FileFate::Missing;
  }
};

TEST(ShareFetch, GoodFilesAreKeptByteForByteAndAMissingOneIsOnlyNoted) {
  FetchRig rig;
  const auto o = rig.fetch();
  EXPECT_TRUE(o.reached);
  EXPECT_TRUE(o.copiesChanged);
  EXPECT_EQ(o.statusWord(), "ok");
  EXPECT_EQ(FetchRig::fateOf(o, "春季时间表"), FileFate::Taken);
  EXPECT_EQ(FetchRig::fateOf(o, "subject.txt"), FileFate::Missing);
  EXPECT_EQ(readBytes(rig.copy("春季时间表")), share_test::timetableBytes());
  EXPECT_EQ(readBytes(rig.copy("autotime.ini")), share_test::seasonMapBytes(1));
  EXPECT_FALSE(std::filesystem::exists(rig.copy("subject.txt")));
  EXPECT_NE(o.describe().find("共享文件夹中没有：subject.txt"), std::string::npos) << o.describe();
}

TEST(ShareFetch, AnUnchangedFileIsNotWrittenAgain) {
  FetchRig rig;
  rig.fetch();
  const auto before = common::os::fileStamp(rig.copy("春季时间表"));
  rig.server.setFile(kTimetableShare, "夏季时间表", share_test::timetableBytes("07:00-07:45"));
  const auto o = rig.fetch();
  EXPECT_TRUE(o.copiesChanged);
  EXPECT_EQ(FetchRig::fateOf(o, "春季时间表"), FileFate::Unchanged);
  EXPECT_EQ(FetchRig::fateOf(o, "夏季时间表"), FileFate::Taken);
  EXPECT_EQ(common::os::fileStamp(rig.copy("春季时间表")).identity, before.identity);
  EXPECT_FALSE(rig.fetch().copiesChanged);
}

TEST(ShareFetch, ARefusedOrUnreadableFileLeavesTheLastGoodCopy) {
  FetchRig rig;
  rig.fetch();
  rig.server.setFile(kTimetableShare, "春季时间表", common::toLegacy("时间\r\n07:10-07:55\r\n8:05-08:50\r\n"));
  rig.server.setUnreadable(kTimetableShare, "冬季时间表", "文件被另一个程序锁定");
  const auto o = rig.fetch();
  EXPECT_FALSE(o.copiesChanged);
  EXPECT_EQ(FetchRig::fateOf(o, "春季时间表"), FileFate::Refused);
  EXPECT_EQ(FetchRig::fateOf(o, "冬季时间表"), FileFate::Unreadable);
  EXPECT_EQ(o.statusWord().rfind("春季时间表：", 0), 0u) << o.statusWord();
  EXPECT_NE(o.statusWord().find("只有3行"), std::string::npos) << o.statusWord();
  EXPECT_NE(o.describe().find("“春季时间表”未采用"), std::string::npos) << o.describe();
  EXPECT_NE(o.describe().find("锁定"), std::string::npos) << o.describe();
  EXPECT_EQ(readBytes(rig.copy("春季时间表")), share_test::timetableBytes());
}

TEST(ShareFetch, AServerThatIsDownOrAnUnusableAddressChangesNothing) {
  FetchRig rig;
  rig.fetch();
  rig.server.setFile(kTimetableShare, "春季时间表", share_test::timetableBytes("06:00-06:45"));
  rig.server.setDown("服务器拒绝连接");
  auto o = rig.fetch();
  EXPECT_FALSE(o.reached);
  EXPECT_EQ(o.statusWord(), "unreachable");
  EXPECT_NE(o.describe().find("服务器拒绝连接"), std::string::npos);
  EXPECT_EQ(readBytes(rig.copy("春季时间表")), share_test::timetableBytes());

  rig.server.setDown("");
  rig.request.address = "share/时间表";
  const int visits = rig.server.visits();
  o = rig.fetch();
  EXPECT_EQ(o.statusWord(), "unreachable");
  EXPECT_NE(o.unreachableReason.find("不是完整的地址"), std::string::npos);
  EXPECT_EQ(rig.server.visits(), visits);
}

TEST(ShareFetch, ATestKeepsNothing) {
  FetchRig rig;
  rig.request.keep = false;
  const auto o = rig.fetch();
  EXPECT_EQ(o.statusWord(), "ok");
  EXPECT_EQ(FetchRig::fateOf(o, "春季时间表"), FileFate::Good);
  EXPECT_FALSE(o.copiesChanged);
  EXPECT_FALSE(std::filesystem::exists(rig.request.copyFolder));
}

TEST(ShareFetch, ACopyThatCannotBeWrittenIsReported) {
  FetchRig rig;
  // A file where the copy folder should be.
  testing_util::writeBytes(rig.request.copyFolder, "x");
  const auto o = rig.fetch();
  EXPECT_EQ(FetchRig::fateOf(o, "春季时间表"), FileFate::NotKept);
  EXPECT_FALSE(o.copiesChanged);
  EXPECT_NE(o.statusWord().find("无法保存到本机"), std::string::npos) << o.statusWord();
}

}  // namespace
