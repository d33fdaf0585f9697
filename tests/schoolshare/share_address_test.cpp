// The school share's address as typed in the settings dialog.
#include "schoolshare/share_address.h"

#include <gtest/gtest.h>

namespace {

using schoolshare::AddressForm;

TEST(ShareAddress, FormsAcceptedAndRefused) {
  struct Case {
    const char* text;
    AddressForm form;
    const char* problemPart;  // empty: usable
  };
  const Case cases[] = {
      {"", AddressForm::None, ""},
      {"   ", AddressForm::None, ""},
      {"smb://192.168.1.10/教务/时间表", AddressForm::Smb, ""},
      {"SMB://server/share", AddressForm::Smb, ""},
      {"smb://127.0.0.1:4450/share/folder", AddressForm::Smb, ""},
      {"  smb://server/share/  ", AddressForm::Smb, ""},
      {"smb://127.0.0.1:0/share", AddressForm::Smb, "端口"},
      {"smb://127.0.0.1:65536/share", AddressForm::Smb, "端口"},
      {"smb://127.0.0.1:44a/share", AddressForm::Smb, "端口"},
      {"smb://127.0.0.1:/share", AddressForm::Smb, "端口"},
      {"smb://teacher:secret@server/share", AddressForm::Smb, "密码"},
      {"smb:///share/folder", AddressForm::Smb, "缺少服务器"},
      {"smb://server", AddressForm::Smb, "缺少共享名"},
      {"smb://server/", AddressForm::Smb, "缺少共享名"},
      {"\\\\server\\教务\\时间表", AddressForm::Unc, ""},
      {"\\\\server", AddressForm::Unc, "缺少共享名"},
      {"\\\\\\share", AddressForm::Unc, "缺少服务器"},
      {"/media/teacher/school/时间表", AddressForm::Path, ""},
      {"Z:\\时间表", AddressForm::Path, ""},
      {"server/share", AddressForm::Path, "不是完整的地址"},
      {"时间表", AddressForm::Path, "不是完整的地址"},
      {"smb://server/share\r\nfontsize=99", AddressForm::Path, "换行"},
  };
  for (const Case& c : cases) {
    const schoolshare::ShareAddress a = schoolshare::parseShareAddress(c.text);
    EXPECT_EQ(a.form, c.form) << c.text;
    if (*c.problemPart) {
      EXPECT_NE(a.problem.find(c.problemPart), std::string::npos) << c.text << " → " << a.problem;
      EXPECT_FALSE(a.usable()) << c.text;
    } else {
      EXPECT_EQ(a.problem, "") << c.text;
      EXPECT_EQ(a.usable(), c.form != AddressForm::None) << c.text;
    }
  }
}

TEST(ShareAddress, BlanksAroundAreDroppedAndOverlongIsRefused) {
  EXPECT_EQ(schoolshare::parseShareAddress("  smb://s/share/x\t").text, "smb://s/share/x");
  const std::string longAddress = "smb://server/share/" + std::string(400, 'a');
  EXPECT_NE(schoolshare::parseShareAddress(longAddress).problem.find("太长"), std::string::npos);
}

}  // namespace
