// The settings-file layer (IniFile) on any bytes: reading never fails or crashes, what the
// listings show reads back, and one write changes only its own entry.
#include <map>
#include <utility>

#include "common/ini_file.h"
#include "fuzz_support.h"

namespace {

using Snapshot = std::map<std::pair<std::string, std::string>, std::string>;

std::string fold(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Every entry the listings show, by folded section and key.
Snapshot snapshot(const common::IniFile& ini) {
  Snapshot out;
  for (const std::string& section : ini.sections()) {
    FUZZ_CHECK(ini.sectionExists(section));
    for (const auto& [key, value] : ini.values(section)) {
      // What the listing shows is what a read of that key gives.
      FUZZ_CHECK(ini.read(section, key) == value);
      FUZZ_CHECK(ini.valueExists(section, key));
      out.emplace(std::make_pair(fold(section), fold(key)), value);
    }
  }
  return out;
}

// After a change of (section, key), every other entry is as it was.
void checkOthersKept(const Snapshot& before, const Snapshot& after, const std::string& section,
                     const std::string& key) {
  const auto changed = std::make_pair(fold(section), fold(key));
  for (const auto& [where, value] : before) {
    if (key.empty() ? where.first == changed.first : where == changed) continue;
    const auto it = after.find(where);
    FUZZ_CHECK(it != after.end());
    FUZZ_CHECK(it->second == value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  scratch.reset();
  const auto path =
      scratch.write("settings.ini", {reinterpret_cast<const char*>(data), size});
  common::IniFile ini(path);
  FUZZ_CHECK(ini.readResult().ok);
  const Snapshot before = snapshot(ini);
  (void)ini.readInteger("info", "fontsize", 22);
  (void)ini.readFloat("info", "x", 1.5);

  const std::vector<std::string> sections = ini.sections();
  std::string section = sections.empty() ? std::string("info") : sections.front();
  if (!common::isStorableIniName(section)) return 0;

  // A new key, then a change of an existing one; each keeps every other entry.
  FUZZ_CHECK(ini.writeString(section, "fuzzkey", " new value ").ok);
  FUZZ_CHECK(ini.readString(section, "fuzzkey", "") == "new value");
  Snapshot after = snapshot(ini);
  checkOthersKept(before, after, section, "fuzzkey");

  const std::vector<std::string> keys = ini.keys(section);
  for (const std::string& key : keys) {
    if (!common::isStorableIniName(key) || fold(key) == "fuzzkey") continue;
    const Snapshot was = snapshot(ini);
    FUZZ_CHECK(ini.writeInteger(section, key, -17).ok);
    FUZZ_CHECK(ini.readInteger(section, key, 0) == -17);
    checkOthersKept(was, snapshot(ini), section, key);
    FUZZ_CHECK(ini.deleteKey(section, key).ok);
    checkOthersKept(was, snapshot(ini), section, key);
    break;
  }

  // Erasing the section keeps every other section's entries.
  const Snapshot was = snapshot(ini);
  FUZZ_CHECK(ini.eraseSection(section).ok);
  FUZZ_CHECK(!ini.sectionExists(section));
  checkOthersKept(was, snapshot(ini), section, "");
  return 0;
}
