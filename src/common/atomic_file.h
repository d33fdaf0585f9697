#pragma once
// Every file the program writes goes through here: the new content is written to a temporary
// file in the same folder, flushed to the disk and renamed over the old file, so that a power
// cut or a pulled USB stick leaves either the old or the new file, never a mix.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/io_result.h"

namespace common {

IoResult writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Files that belong together (the columns of one record): every temporary file is written and
// flushed before the first is renamed, and the renames follow one another at once. A write
// that fails (a full disk) replaces none of them; a power cut, or a rename that fails, can
// still leave the first ones replaced and the rest old, but no longer because of a slow flush
// in between. The failure names the file. (writeFileAtomic is this for one file.)
struct FileContent {
  std::filesystem::path path;
  std::string_view bytes;  // held by the caller until the call returns
};
IoResult writeFilesAtomic(const std::vector<FileContent>& files);

// Whether files can be written into `folder` (a read-only stick or CD, a folder without the
// right to write): writes a small temporary file there and removes it. The failure says why.
IoResult checkFolderWritable(const std::filesystem::path& folder);

// Removes the temporary files that writes of an earlier run left directly in `folder` (the
// program was killed or the power failed between writing one and renaming it); the folder's
// files are whole either way. Only names of the form "<file>.<process>.<n>.tmp" of another
// process go; the count removed is returned. Call it once the folder is this run's alone.
int removeLeftoverTemporaries(const std::filesystem::path& folder);

// Reads a whole file. A missing or unreadable file gives a failure with a Chinese message.
// Files larger than maxBytes are refused rather than read (a hostile or broken file).
IoResult readWholeFile(const std::filesystem::path& path, std::string& out,
                       std::uintmax_t maxBytes = 256u * 1024u * 1024u);

// Tests make reads fail as a file locked by another program or a failing disk would: while a
// fault is set, a read of a path for which it returns a message fails with that message.
using ReadFault = std::function<std::optional<std::string>(const std::filesystem::path&)>;
void setReadFaultForTests(ReadFault fault);

}  // namespace common
