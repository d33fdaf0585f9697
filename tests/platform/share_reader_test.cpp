// Reading the school's shared folder through the file system, and the two spellings of a
// server folder.
#include <gtest/gtest.h>

#include "../common/temp_dir.h"
#include "common/path_utf8.h"
#include "platform/share/address_forms.h"
#include "platform/share/share_reader.h"

namespace {

using platform::ShareFileState;
using testing_util::TempDir;
using testing_util::writeBytes;

TEST(AddressForms, UncAndSmbSpellingsOfOneFolder) {
  EXPECT_EQ(platform::smbUrlFromUnc("\\\\server\\教务\\时间表"), "smb://server/教务/时间表");
  // A slash at the end of the address is dropped and leaves no trailing backslash.
  EXPECT_EQ(platform::uncFromSmbUrl("smb://server/教务/时间表/"), "\\\\server\\教务\\时间表");
  // The scheme is matched without regard to case.
  EXPECT_EQ(platform::uncFromSmbUrl("SMB://server/share"), "\\\\server\\share");
  EXPECT_FALSE(platform::uncFromSmbUrl("smb://127.0.0.1:4450/share"));  // no port in UNC
  // An address without a server name has no UNC form.
  EXPECT_FALSE(platform::uncFromSmbUrl("smb:///share"));
  EXPECT_TRUE(platform::isSmbUrl("Smb://x/y"));
  EXPECT_FALSE(platform::isSmbUrl("/smb://x"));
  EXPECT_TRUE(platform::isUncPath("\\\\x\\y"));
  EXPECT_FALSE(platform::isUncPath("\\x\\y"));
}

TEST(PathShareReader, FilesReadMissingAndRefused) {
  TempDir dir;
  std::filesystem::create_directories(dir / "时间表");
  writeBytes(dir / "时间表/春季时间表", "spring");
  // Twice the limit of 1000 bytes set below, so the file must be refused for its size.
  writeBytes(dir / "时间表/big", std::string(2000, 'x'));
  std::filesystem::create_directories(dir / "时间表/冬季时间表");
  platform::ShareLimits limits;
  limits.maxBytes = 1000;
  platform::PathShareReader reader;
  const std::string folder = common::pathToUtf8(dir / "时间表");
  const auto v = reader.visit(folder, {"春季时间表", "夏季时间表", "冬季时间表", "big"}, limits);
  // This tells whether the folder itself could be opened; it holds even though three of the four
  // files cannot be delivered.
  ASSERT_TRUE(v.reach) << v.reach.error;
  // There is one result per requested name, in the order asked, which is why the indexes below
  // match the list.
  ASSERT_EQ(v.files.size(), 4u);
  EXPECT_EQ(v.files[0].state, ShareFileState::Read);
  EXPECT_EQ(v.files[0].bytes, "spring");
  EXPECT_EQ(v.files[1].state, ShareFileState::Missing);
  EXPECT_EQ(v.files[2].state, ShareFileState::Failed);  // a folder of that name
  EXPECT_NE(v.files[2].error.find("文件夹"), std::string::npos) << v.files[2].error;
  EXPECT_EQ(v.files[3].state, ShareFileState::Failed);
  EXPECT_NE(v.files[3].error.find("太大"), std::string::npos) << v.files[3].error;
  // A file over the limit yields no bytes at all, not its first 1000.
  EXPECT_TRUE(v.files[3].bytes.empty());
}

TEST(PathShareReader, AFolderThatIsNotThere) {
  TempDir dir;
  writeBytes(dir / "file", "x");
  platform::PathShareReader reader;
  const std::string missing = common::pathToUtf8(dir / "gone");
  const std::string file = common::pathToUtf8(dir / "file");
  auto v = reader.visit(missing, {"春季时间表"}, {});
  EXPECT_FALSE(v.reach);
  EXPECT_NE(v.reach.error.find("找不到共享文件夹"), std::string::npos) << v.reach.error;
  // With the folder out of reach there are no per-file results, so callers must look at reach
  // before indexing files.
  EXPECT_TRUE(v.files.empty());
  // A path that exists but is a plain file gets a message different from that of a missing one.
  v = reader.visit(file, {"春季时间表"}, {});
  EXPECT_NE(v.reach.error.find("不是文件夹"), std::string::npos) << v.reach.error;
}

}  // namespace
