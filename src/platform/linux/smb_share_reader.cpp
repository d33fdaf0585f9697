/*
 * Reads the named files of one SMB folder through the functions of a libsmbclient context. A visit
 * sets up the context, asks with a stat whether the folder is there, then opens, reads and closes
 * the files one after another. Trouble with the context or the folder ends the visit with a failed
 * reach and no files, while trouble with one file stays in that file's entry and the loop goes on.
 */
#include "platform/linux/smb_share_reader.h"

#include <fcntl.h>
#include <libsmbclient.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// A guest login when the session has no Kerberos ticket for the server.
void guestLogin(SMBCCTX*, const char*, const char*, char*, int, char* user, int userLength,
                char* password, int passwordLength) {
  // snprintf cuts the name to the library's buffer and always ends it with a zero byte; a length
  // of 0 leaves no room even for that.
  if (userLength > 0) std::snprintf(user, static_cast<size_t>(userLength), "%s", "guest");
  if (passwordLength > 0) password[0] = '\0';
}

std::string describeError(int error) {
  switch (error) {
    case ECONNREFUSED: return "服务器拒绝连接（地址或端口不对，或服务器上的文件共享没有运行）";
    case ETIMEDOUT: return "服务器没有应答（超时）";
    case EHOSTUNREACH:
    case ENETUNREACH: return "网络不通，无法到达服务器";
    case ENOENT: return "服务器上没有这个共享或文件夹";
    case ENODEV: return "服务器上没有这个共享";
    case EACCES:
    case EPERM: return "没有访问权限（本机以当前登录用户或来宾身份读取）";
    case ECONNRESET:
    case EPIPE: return "连接被服务器中断";
    case EINVAL: return "地址的格式不对";
    default: return std::string("无法访问（") + std::strerror(error) + "）";
  }
}

// One client context for one visit, freed with its connections at the end.
class Context {
 public:
  explicit Context(const ShareLimits& limits) {
    ctx_ = smbc_new_context();
    if (!ctx_) return;
    smbc_setDebug(ctx_, 0);
    smbc_setTimeout(ctx_, static_cast<int>(limits.operationTimeout.count()));
    smbc_setOptionUseKerberos(ctx_, 1);
    // When the Kerberos login fails, the library may go on to a login with the name that
    // guestLogin supplies.
    smbc_setOptionFallbackAfterKerberos(ctx_, 1);
    smbc_setOptionUseCCache(ctx_, 1);
    smbc_setFunctionAuthDataWithContext(ctx_, guestLogin);
    if (!smbc_init_context(ctx_)) {
      // The 1 also closes connections still open. Setting ctx_ to null keeps the destructor from
      // freeing the context twice and tells visit that there is none.
      smbc_free_context(ctx_, 1);
      ctx_ = nullptr;
    }
  }
  ~Context() {
    if (ctx_) smbc_free_context(ctx_, 1);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  SMBCCTX* get() const { return ctx_; }

 private:
  SMBCCTX* ctx_ = nullptr;
};

}  // namespace

ShareVisit SmbShareReader::visit(const std::string& folder, const std::vector<std::string>& names,
                                 const ShareLimits& limits) {
  ShareVisit v;
  Context context(limits);
  SMBCCTX* ctx = context.get();
  if (!ctx) {
    v.reach = common::IoResult::failure("无法启动 SMB 客户端（libsmbclient）");
    return v;
  }
  std::string dir = folder;
  while (dir.size() > 6 && dir.back() == '/') dir.pop_back();

  struct stat st {};
  errno = 0;
  if (smbc_getFunctionStat(ctx)(ctx, dir.c_str(), &st) < 0) {
    v.reach = common::IoResult::failure(describeError(errno));
    return v;
  }
  if (!S_ISDIR(st.st_mode)) {
    v.reach = common::IoResult::failure("“" + folder + "”不是文件夹");
    return v;
  }

  for (const std::string& name : names) {
    ShareFile f;
    f.name = name;
    const std::string url = dir + "/" + name;
    errno = 0;
    SMBCFILE* file = smbc_getFunctionOpen(ctx)(ctx, url.c_str(), O_RDONLY, 0);
    if (!file) {
      // Kept at once, since later calls may change errno.
      const int error = errno;
      if (error == ENOENT) {
        f.state = ShareFileState::Missing;
      } else {
        f.state = ShareFileState::Failed;
        f.error = describeError(error);
      }
      v.files.push_back(std::move(f));
      continue;
    }
    char buffer[16384];
    f.state = ShareFileState::Read;
    for (;;) {
      errno = 0;
      const ssize_t n = smbc_getFunctionRead(ctx)(ctx, file, buffer, sizeof buffer);
      if (n < 0) {
        f.state = ShareFileState::Failed;
        f.error = "读取时出错：" + describeError(errno);
        break;
      }
      if (n == 0) break;
      f.bytes.append(buffer, static_cast<size_t>(n));
      // Checked after each piece: with a limit of 65536 a file of exactly that size passes, and
      // bytes never grows past 65536 + 16384.
      if (f.bytes.size() > limits.maxBytes) {
        f.state = ShareFileState::Failed;
        f.error = "文件太大（超过" + std::to_string(limits.maxBytes / 1024) + " KB），不是时间表文件";
        break;
      }
    }
    smbc_getFunctionClose(ctx)(ctx, file);
    // Drops the part read before an error, so only a file in state Read carries contents.
    if (f.state != ShareFileState::Read) f.bytes.clear();
    v.files.push_back(std::move(f));
  }
  return v;
}

}  // namespace platform
