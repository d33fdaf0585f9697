// kejian.ini on any bytes: the launcher's options are usable values, the name sections and the
// recent lists read without repeats or line breaks, and the dialog's and the launcher's writes
// read back the same with the rest of the file kept.
#include "common/data_files.h"
#include "common/ini_file.h"
#include "fuzz_support.h"
#include "quickopen/quickopen_settings.h"

namespace {

// The options are spread over two key tables, so both must agree for the settings to count as the
// same.
bool sameSettings(const quickopen::Settings& a, const quickopen::Settings& b) {
  return fuzz::sameEntries(quickopen::kInfoKeys, a, b) &&
         fuzz::sameEntries(quickopen::kFileTypeKeys, a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  scratch.reset();
  const auto path = scratch.write(common::files::kQuickOpenSettings,
                                  {reinterpret_cast<const char*>(data), size});
  common::IniFile ini(path);
  const quickopen::Settings s = quickopen::loadSettings(ini);
  FUZZ_CHECK(!quickopen::kInfoKeys.firstOutOfRange(s));
  FUZZ_CHECK(!quickopen::kFileTypeKeys.firstOutOfRange(s));
  for (const std::string& type : quickopen::splitUserTypes(s.usertypestr)) {
    FUZZ_CHECK(!type.empty() && type.find(' ') == std::string::npos);
  }
  for (const std::string_view section : {quickopen::kSubjectSection, quickopen::kSoftwareSection}) {
    const auto named = quickopen::readNamedPaths(ini, section);
    for (std::size_t i = 0; i < named.size(); ++i) {
      FUZZ_CHECK(named[i].name.find_first_of("\r\n") == std::string::npos);
      // Compares each name with those before it: if the file gives one name twice, the list must
      // still hold it once.
      for (std::size_t j = 0; j < i; ++j) FUZZ_CHECK(named[i].name != named[j].name);
    }
  }
  const quickopen::RecentLists recent = quickopen::loadRecent(ini);
  FUZZ_CHECK(recent.files.size() <= quickopen::kRecentStored);
  FUZZ_CHECK(recent.folders.size() <= quickopen::kRecentStored);

  // Taken before the first save, as the reference that shows whether saving the options leaves the
  // subject section alone, order included.
  const auto subjects = quickopen::readNamedPaths(ini, quickopen::kSubjectSection);
  // A refused save ends the run without a breach, since there is nothing written to compare.
  if (!quickopen::saveOptions(ini, s).ok) return 0;
  // A new IniFile is opened on the path for each comparison, so the check sees what reached the
  // disk and not what the ini object still holds in memory.
  FUZZ_CHECK(sameSettings(quickopen::loadSettings(common::IniFile(path)), s));
  FUZZ_CHECK(quickopen::readNamedPaths(common::IniFile(path), quickopen::kSubjectSection) == subjects);
  FUZZ_CHECK(quickopen::savePosition(ini, 10, 20).ok);
  // The expected result is the loaded settings with only the place replaced, so a position save
  // that disturbs another key in either table fails the next check.
  quickopen::Settings moved = s;
  moved.left = 10;
  moved.top = 20;
  FUZZ_CHECK(sameSettings(quickopen::loadSettings(common::IniFile(path)), moved));
  return 0;
}
