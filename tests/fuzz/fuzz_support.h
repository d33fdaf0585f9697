#pragma once
// Shared by the fuzz targets: a scratch folder for the files one input becomes, the split of
// one input into several files, and checks that stop the run with the input saved.
//
// Each target is one LLVMFuzzerTestOneInput. Built with JT_FUZZ (clang, libFuzzer, ASan,
// UBSan) it runs under libFuzzer; in the test builds the same function is linked with
// replay_main.cpp and runs every file of its seed corpus once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_file.h"
#include "common/key_table.h"

namespace fuzz {

// A folder of this process, on a memory file system when there is one (every write of the
// program is flushed to the disk; on tmpfs that costs nothing). Emptied before each input.
class Scratch {
 public:
  static Scratch& instance();
  const std::filesystem::path& dir() const { return dir_; }
  // Removes everything inside and returns the folder.
  const std::filesystem::path& reset();
  // Writes `bytes` as the file `name` (UTF-8) of the folder and returns its path.
  std::filesystem::path write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;
  std::filesystem::path path(std::string_view name) const;

 private:
  Scratch();
  ~Scratch();
  std::filesystem::path dir_;
};

// Where one input holds several files, they are separated by this line.
inline constexpr std::string_view kPartSeparator = "\n#####\n";
// The first `count` parts of the input (missing ones empty).
std::vector<std::string_view> splitParts(std::string_view data, std::size_t count);

[[noreturn]] void failCheck(const char* file, int line, const char* condition);

// Whether two settings hold the same value for every key of `table`, as the file spells them.
template <class S>
bool sameEntries(const common::KeyTable<S>& table, const S& a, const S& b) {
  const auto ea = table.entries(a), eb = table.entries(b);
  if (ea.size() != eb.size()) return false;
  for (std::size_t i = 0; i < ea.size(); ++i) {
    // A settings file keeps no blanks at a value's ends (a default may have one).
    if (ea[i].key != eb[i].key ||
        common::trimBlanks(ea[i].value) != common::trimBlanks(eb[i].value)) {
      std::fprintf(stderr, "%s: [%s] against [%s]\n", std::string(ea[i].key).c_str(),
                   ea[i].value.c_str(), eb[i].value.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace fuzz

// A property every input must keep: a breach aborts, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                  \
  do {                                                                        \
    if (!(condition)) ::fuzz::failCheck(__FILE__, __LINE__, #condition);       \
  } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
