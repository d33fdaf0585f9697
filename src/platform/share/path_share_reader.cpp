// The file-system reader: UNC paths on Windows, mounted shares, local folders.
#include <filesystem>
#include <system_error>

#include "common/atomic_file.h"
#include "common/os/os_primitives.h"
#include "common/path_utf8.h"
#include "platform/share/share_reader.h"

namespace platform {

ShareVisit PathShareReader::visit(const std::string& folder, const std::vector<std::string>& names,
                                  const ShareLimits& limits) {
  namespace fs = std::filesystem;
  ShareVisit v;
  // The text is UTF-8, which a path built straight from a std::string would read in the system's
  // code page on Windows.
  const fs::path dir = common::pathFromUtf8(folder);
  std::error_code ec;
  const fs::file_status st = fs::status(dir, ec);
  // With ec passed in, status does not throw. A folder that is missing and one whose status could
  // not be read both end here; the second also gets the system's error text in its message.
  if (!fs::exists(st)) {
    v.reach = common::IoResult::failure(
        "找不到共享文件夹“" + folder + "”" +
        (ec && ec != std::errc::no_such_file_or_directory ? "：" + common::os::errorText(ec) : std::string()));
    return v;
  }
  if (!fs::is_directory(st)) {
    v.reach = common::IoResult::failure("“" + folder + "”不是文件夹");
    return v;
  }
  for (const std::string& name : names) {
    ShareFile f;
    f.name = name;
    const fs::path file = dir / common::pathFromUtf8(name);
    const fs::file_status fst = fs::status(file, ec);
    if (!fs::exists(fst)) {
      f.state = ShareFileState::Missing;
    } else if (const common::IoResult r = common::readWholeFile(file, f.bytes, limits.maxBytes); r) {
      f.state = ShareFileState::Read;
    } else {
      f.state = ShareFileState::Failed;
      f.error = r.error;
      // Whatever a failed read left behind goes, so an entry in state Failed has an error text and
      // no contents.
      f.bytes.clear();
    }
    v.files.push_back(std::move(f));
  }
  return v;
}

}  // namespace platform
