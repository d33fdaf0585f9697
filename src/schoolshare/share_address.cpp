#include "schoolshare/share_address.h"

#include <cctype>
#include <vector>

#include "common/ini_file.h"

namespace schoolshare {
namespace {

// Only `s` is lowered, so `prefix` must be given in lower case. The cast matters because
// std::tolower is undefined for negative char values.
bool startsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end to emit the last part. Even an empty text yields one part, so
  // parts[0] exists for callers; "a//b" yields "a", "" and "b".
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

constexpr const char* kSmbHint = "请填写 smb://服务器/共享名/文件夹（例如 smb://192.168.1.10/教务/时间表）";
constexpr const char* kUncHint = "请填写 \\\\服务器\\共享名\\文件夹（例如 \\\\192.168.1.10\\教务\\时间表）";

// "server[:port]/share[/folder…]"; empty when good.
std::string smbProblem(std::string_view rest) {
  const std::vector<std::string_view> parts = split(rest, '/');
  std::string_view host = parts[0];
  // Must come before the port test: in "user:word@host" the text after the colon would be taken
  // for a port and repeated in the message. An '@' in a later folder name is allowed.
  if (host.find('@') != std::string_view::npos) {
    return "地址中不能写用户名或密码：程序以本机登录用户或来宾身份读取共享文件夹。";
  }
  if (const size_t colon = host.rfind(':'); colon != std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    host = host.substr(0, colon);
    // At most five digits keep std::stoi within int, and the range test below is reached only for
    // digits: 70000 passes here and is refused there, while an empty port fails here.
    bool digits = !port.empty() && port.size() <= 5;
    for (char c : port) digits = digits && c >= '0' && c <= '9';
    if (!digits || std::stoi(std::string(port)) < 1 || std::stoi(std::string(port)) > 65535) {
      return "端口“" + std::string(port) + "”不对：应为1到65535之间的数字。";
    }
  }
  if (host.empty()) return std::string("地址中缺少服务器。") + kSmbHint;
  if (parts.size() < 2 || parts[1].empty()) return std::string("地址中缺少共享名。") + kSmbHint;
  return {};
}

}  // namespace

ShareAddress parseShareAddress(std::string_view text) {
  ShareAddress a;
  const std::string_view t = common::trimBlanks(text);
  a.text = std::string(t);
  // Form None with no problem text: not usable, yet not an error to show either.
  if (t.empty()) return a;
  // Read as unsigned, so the bytes of Chinese characters (0x80 and up) pass and are not taken for
  // values below 0x20.
  for (unsigned char c : t) {
    if (c < 0x20 || c == 0x7F) {
      a.form = AddressForm::Path;
      a.problem = "地址中不能有换行或控制字符。";
      return a;
    }
  }
  if (startsWithIgnoringCase(t, "smb://")) {
    a.form = AddressForm::Smb;
    a.problem = smbProblem(t.substr(6));
  } else if (t.substr(0, 2) == "\\\\") {
    a.form = AddressForm::Unc;
    const std::vector<std::string_view> parts = split(t.substr(2), '\\');
    if (parts[0].empty()) {
      a.problem = std::string("地址中缺少服务器。") + kUncHint;
    } else if (parts.size() < 2 || parts[1].empty()) {
      a.problem = std::string("地址中缺少共享名。") + kUncHint;
    } else if (parts[0].find('@') != std::string_view::npos) {
      a.problem = "地址中不能写用户名或密码：程序以本机登录用户或来宾身份读取共享文件夹。";
    }
  } else {
    a.form = AddressForm::Path;
    // The separator after the colon is required: "C:\x" is absolute, "C:x" depends on the drive's
    // current folder and is refused.
    const bool windowsDrive = t.size() >= 3 && std::isalpha(static_cast<unsigned char>(t[0])) &&
                              t[1] == ':' && (t[2] == '\\' || t[2] == '/');
    if (t.front() != '/' && !windowsDrive) {
      a.problem = std::string("“") + a.text + "”不是完整的地址。" + kSmbHint +
                  "，或 \\\\服务器\\共享名\\文件夹，或已挂载的文件夹的完整路径。";
    }
  }
  // Counts bytes of the trimmed text, so 400 pass and 401 do not; a problem found earlier keeps
  // its own message.
  if (a.problem.empty() && a.text.size() > 400) a.problem = "地址太长了（最多400个字节）。";
  return a;
}

}  // namespace schoolshare
