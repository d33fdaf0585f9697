// The reader chosen for this system and for the form of the address.
#include "platform/share/address_forms.h"
#include "platform/share/share_reader.h"
#if JT_WITH_SMBCLIENT
#include "platform/linux/smb_share_reader.h"
#endif

namespace platform {
namespace {

// Picks a reader by the form of the address alone and hands the visit on to it; the branches
// available are fixed at compile time.
class SystemShareReader final : public ShareReader {
 public:
  ShareVisit visit(const std::string& folder, const std::vector<std::string>& names,
                   const ShareLimits& limits) override {
#ifdef _WIN32
    if (isSmbUrl(folder)) {
      const auto unc = uncFromSmbUrl(folder);
      if (!unc) return refused("Windows 上请填写 \\\\服务器\\共享\\文件夹 形式的地址（不能指定端口）");
      return paths_.visit(*unc, names, limits);
    }
    return paths_.visit(folder, names, limits);
#elif JT_WITH_SMBCLIENT
    if (isSmbUrl(folder)) return smb_.visit(folder, names, limits);
    if (isUncPath(folder)) return smb_.visit(smbUrlFromUnc(folder), names, limits);
    return paths_.visit(folder, names, limits);
#else
    if (isSmbUrl(folder) || isUncPath(folder)) {
      return refused("这个版本的程序不能直接读取服务器地址，请填写系统已挂载的共享文件夹的路径");
    }
    return paths_.visit(folder, names, limits);
#endif
  }

 private:
  // A refusal looks like an unreachable server to the caller: a failed reach with its message, and
  // no files.
  static ShareVisit refused(std::string why) {
    ShareVisit v;
    v.reach = common::IoResult::failure(std::move(why));
    return v;
  }

  PathShareReader paths_;
#if JT_WITH_SMBCLIENT
  SmbShareReader smb_;
#endif
};

}  // namespace

std::unique_ptr<ShareReader> createShareReader() { return std::make_unique<SystemShareReader>(); }

}  // namespace platform
