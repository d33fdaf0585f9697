/*
 * Gives the fuzz targets one scratch folder per process, file access inside it, and the splitting
 * of an input into parts. A target calls reset() before it writes, so files of the previous input
 * cannot leak into the next.
 */
#include "fuzz_support.h"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "common/path_utf8.h"

namespace fuzz {

Scratch& Scratch::instance() {
  static Scratch scratch;
  return scratch;
}

Scratch::Scratch() {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  // The error-code overload turns a missing /dev/shm into false instead of an exception, and the
  // system's temporary folder is used.
  if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
  std::random_device rd;
  dir_ = base / ("jt_fuzz_" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir_);
}

Scratch::~Scratch() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

const std::filesystem::path& Scratch::reset() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
    std::error_code ignored;
    // Owner rights come back first, because a folder without them could not be emptied.
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(entry.path(), ignored);
  }
  return dir_;
}

std::filesystem::path Scratch::path(std::string_view name) const {
  return dir_ / common::pathFromUtf8(name);
}

std::filesystem::path Scratch::write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path p = path(name);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

// A missing file reads as an empty string, the same as an empty file.
std::string Scratch::read(std::string_view name) const {
  std::ifstream in(path(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string_view> splitParts(std::string_view data, std::size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const std::size_t at = data.find(kPartSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(data.substr(0, at));
    data.remove_prefix(at + kPartSeparator.size());
  }
  // The last part keeps any further separators: with count 2, a, b and c joined by separators give
  // "a" and "b\n#####\nc". The views point into the caller's data.
  parts.push_back(data);
  parts.resize(count);
  return parts;
}

void failCheck(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
  std::abort();
}

}  // namespace fuzz
