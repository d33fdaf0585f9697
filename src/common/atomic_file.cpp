/*
 * Replaces files by staging their new contents beside them, and reads files whole up to a size
 * limit. A write puts each content into its own uniquely named temporary file, then renames these
 * over their targets in list order; a failure deletes the temporaries not yet renamed. The same
 * naming serves the folder write probe and lets the leftover cleanup tell this process's files
 * from another's. Reads consult a process-wide fault hook before they touch the disk.
 */
#include "common/atomic_file.h"

#include <atomic>
#include <fstream>
#include <regex>
#include <system_error>

#include "common/os/os_primitives.h"
#include "common/path_utf8.h"

namespace common {
namespace {

// "<file>.<process>.<n>.tmp": removeLeftoverTemporaries below recognises this form.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path tmp = path;
  // Appending with += extends the file name and keeps the folder: in process 4120 the first call
  // turns class.ini into class.ini.4120.0.tmp. The counter keeps two writes of the same file
  // within one process apart.
  tmp += pathFromUtf8("." + std::to_string(os::processId()) + "." +
                      std::to_string(counter.fetch_add(1)) + ".tmp");
  return tmp;
}

ReadFault& readFault() {
  static ReadFault fault;
  return fault;
}

std::string describe(const std::filesystem::path& path, const std::error_code& ec) {
  return "无法写入文件 " + pathToUtf8(path) + "：" + os::errorText(ec);
}

}  // namespace

IoResult writeFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  return writeFilesAtomic({{path, bytes}});
}

IoResult writeFilesAtomic(const std::vector<FileContent>& files) {
  std::vector<std::filesystem::path> staged;
  staged.reserve(files.size());
  auto removeStaged = [&staged](std::size_t from) {
    for (std::size_t i = from; i < staged.size(); ++i) {
      std::error_code ignored;
      std::filesystem::remove(staged[i], ignored);
    }
  };
  for (const FileContent& f : files) {
    // Recorded before the write, so that a file left half written is removed as well.
    staged.push_back(temporaryBeside(f.path));
    if (const std::error_code ec = os::writeAndSync(staged.back(), f.bytes)) {
      removeStaged(0);
      return IoResult::failure(describe(f.path, ec));
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const std::error_code ec = os::replaceFile(staged[i], files[i].path)) {
      // Temporaries before i already carry their final names: if the second of three renames
      // fails, i is 1 and only the second and third are deleted.
      removeStaged(i);
      return IoResult::failure(describe(files[i].path, ec));
    }
  }
  return IoResult::success();
}

IoResult checkFolderWritable(const std::filesystem::path& folder) {
  const std::filesystem::path probe = temporaryBeside(folder / pathFromUtf8(".jt-write-check"));
  if (const std::error_code ec = os::writeAndSync(probe, "x")) {
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return IoResult::failure("无法在文件夹 " + pathToUtf8(folder) + " 中写入文件：" + os::errorText(ec));
  }
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  return IoResult::success();
}

int removeLeftoverTemporaries(const std::filesystem::path& folder) {
  static const std::regex temporary(R"(.+\.([0-9]{1,10})\.[0-9]{1,10}\.tmp)");
  const std::string own = std::to_string(os::processId());
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = pathToUtf8(it->path().filename());
    std::smatch m;
    // For class.ini.4120.0.tmp the first group holds 4120. Names with this process's own number
    // stay, since a write may still be about to rename them.
    if (!std::regex_match(name, m, temporary) || m[1] == own) continue;
    std::error_code ignored;
    removed += std::filesystem::remove(it->path(), ignored) ? 1 : 0;
  }
  return removed;
}

IoResult readWholeFile(const std::filesystem::path& path, std::string& out,
                       std::uintmax_t maxBytes) {
  out.clear();
  if (const ReadFault& fault = readFault()) {
    if (auto message = fault(path)) return IoResult::failure(*message);
  }
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    return IoResult::failure("找不到文件 " + pathToUtf8(path));
  }
  if (std::filesystem::is_directory(status)) {
    return IoResult::failure("无法打开文件 " + pathToUtf8(path) + "：这是一个文件夹");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return IoResult::failure("无法打开文件 " + pathToUtf8(path));
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > maxBytes) {
    return IoResult::failure("文件太大，无法读取：" + pathToUtf8(path));
  }
  if (!ec) out.reserve(static_cast<size_t>(size));
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last short read puts the stream in a failed state yet still delivers its bytes: 70000
    // bytes arrive as 65536 and then 4464.
    out.append(buffer, static_cast<size_t>(in.gcount()));
    // Checked again here because the size may be unknown or the file may have grown since.
    if (out.size() > maxBytes) {
      out.clear();
      return IoResult::failure("文件太大，无法读取：" + pathToUtf8(path));
    }
  }
  // Reaching the end sets eof and fail but not bad, so bad alone marks a real read error.
  if (in.bad()) {
    out.clear();
    return IoResult::failure("读取文件出错：" + pathToUtf8(path));
  }
  return IoResult::success();
}

void setReadFaultForTests(ReadFault fault) { readFault() = std::move(fault); }

}  // namespace common
