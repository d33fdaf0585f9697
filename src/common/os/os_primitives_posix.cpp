/*
 * Implements the system layer on POSIX calls and iconv. Both text conversions share one loop that
 * replaces bad bytes and carries on. The file functions return errno values as error codes. A
 * durable replacement takes two calls in order: writeAndSync on a temporary file, then replaceFile
 * over the target.
 */
#include "common/os/os_primitives.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <cstring>

namespace common::os {
namespace {

constexpr const char* kLegacyCharset = "GB18030";

// Runs iconv over the whole input; on a byte that does not convert it emits `replacement`
// and skips one byte, so a damaged file never loses the text that follows.
std::string convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  // With no converter available, the input comes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  out.reserve(in.size() * 3 / 2 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[4096];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc != static_cast<size_t>(-1)) break;
    // The buffer is full, but iconv has already advanced src and srcLeft, so the next pass resumes
    // where it stopped.
    if (errno == E2BIG) continue;
    // EILSEQ (invalid byte) or EINVAL (truncated sequence at the end).
    out.append(replacement);
    ++src;
    --srcLeft;
    // Returns the converter to its initial state before the next byte. The bytes 'A', FF, 'B' thus
    // decode to A, U+FFFD, B.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, static_cast<size_t>(dst - buffer));
  iconv_close(cd);
  return out;
}

}  // namespace

std::string legacyToUtf8(std::string_view bytes) {
  return convert("UTF-8", kLegacyCharset, bytes, "\xEF\xBF\xBD");
}

std::string utf8ToLegacy(std::string_view utf8) {
  return convert(kLegacyCharset, "UTF-8", utf8, "?");
}

std::error_code writeAndSync(const std::filesystem::path& path, std::string_view bytes) {
  // O_TRUNC drops the old contents at once, so a later failure leaves an empty or partial file
  // under this name.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {errno, std::generic_category()};
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      const int e = errno;
      ::close(fd);
      return {e, std::generic_category()};
    }
    // A write may take fewer bytes than asked; the loop goes on with the rest.
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must be on the disk before a rename makes it visible, or a crash could leave the new
  // name on incomplete contents.
  if (::fsync(fd) != 0) {
    const int e = errno;
    ::close(fd);
    return {e, std::generic_category()};
  }
  if (::close(fd) != 0) return {errno, std::generic_category()};
  return {};
}

std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // rename works only within one file system, so the temporary file belongs beside its target.
  if (::rename(from.c_str(), to.c_str()) != 0) return {errno, std::generic_category()};
  // Make the rename itself durable.
  std::filesystem::path dir = to.parent_path();
  // A bare file name has an empty parent path, which open would reject.
  if (dir.empty()) dir = ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place here, so a failed directory sync is not reported.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

FileStamp fileStamp(const std::filesystem::path& path) {
  struct stat st {};
  FileStamp stamp;
  // Any stat failure, not just a missing file, reads as exists = false.
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uintmax_t>(st.st_size);
  stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  // Mixing in the change time alters the value for an edit in place too, even if size and
  // modification time match. It is a hash for comparison, not a unique id.
  stamp.identity = (static_cast<std::uint64_t>(st.st_dev) << 40) ^ static_cast<std::uint64_t>(st.st_ino) ^
                   (static_cast<std::uint64_t>(st.st_ctim.tv_nsec) << 20) ^
                   static_cast<std::uint64_t>(st.st_ctim.tv_sec);
  return stamp;
}

std::uint64_t processId() { return static_cast<std::uint64_t>(::getpid()); }

std::string errorText(const std::error_code& ec) { return ec.message(); }

// _Exit runs no destructors or atexit handlers, hence the flushes first. Text still buffered in an
// open std::ofstream is lost.
void endProcessNow(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace common::os
