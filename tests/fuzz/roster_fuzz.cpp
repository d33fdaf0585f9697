// class.ini as teachers' machines hold it, through the class settings window's operations and
// the panel's pool: nothing crashes, the window's lists always show what the file holds, and
// a refused or failed change leaves the file as it was.
#include <algorithm>

#include "common/data_files.h"
#include "common/text_codec.h"
#include "fuzz_support.h"
#include "rollcall/batch_text.h"
#include "rollcall/names.h"
#include "rollcall/pool.h"
#include "rollcall/roster.h"

namespace {

void checkMirrorsFile(const rollcall::ClassSettings& window, const common::IniFile& ini) {
  std::vector<std::string> classes = window.classes();
  std::vector<std::string> stored = ini.sections();
  std::sort(classes.begin(), classes.end());
  std::sort(stored.begin(), stored.end());
  if (classes != stored) {
    for (const auto& c : classes) std::fprintf(stderr, "window class: [%s]\n", c.c_str());
    for (const auto& c : stored) std::fprintf(stderr, "file class: [%s]\n", c.c_str());
  }
  FUZZ_CHECK(classes == stored);
  if (window.hasCurrentClass()) {
    if (window.students() != ini.keys(window.currentClass())) {
      for (const auto& n : window.students()) std::fprintf(stderr, "window: %s\n", n.c_str());
      for (const auto& n : ini.keys(window.currentClass())) std::fprintf(stderr, "file: %s\n", n.c_str());
    }
    FUZZ_CHECK(window.students() == ini.keys(window.currentClass()));
    const int shown = window.shownRating(window.students().empty() ? "x" : window.students()[0]);
    FUZZ_CHECK(shown >= 0 && shown <= 3);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  scratch.reset();
  // The file, then the text pasted into the batch dialog.
  const auto parts = fuzz::splitParts({reinterpret_cast<const char*>(data), size}, 2);
  const auto path = scratch.write(common::files::kClasses, parts[0]);
  common::IniFile ini(path);
  rollcall::ClassSettings window(ini);

  const std::vector<std::string> before = ini.sections();
  const std::string barClass = before.empty() ? std::string("1703") : before.back();
  (void)window.open(barClass);
  checkMirrorsFile(window, ini);

  // The panel's pool of every class, as the panel builds it.
  for (const std::string& c : window.classes()) {
    const rollcall::Pool pool = rollcall::buildPool(ini, c, c, {});
    FUZZ_CHECK(pool.names.size() <= pool.students.size());
    for (const std::string& n : pool.names) FUZZ_CHECK(!n.empty());
  }

  // Each student of the current class: rate, then delete and add back.
  const std::vector<std::string> students = window.students();
  for (std::size_t i = 0; i < students.size() && i < 3; ++i) {
    const std::string& s = students[i];
    const rollcall::Outcome rated = window.setRating(s, rollcall::Rating::Poor);
    if (rated.done) FUZZ_CHECK(ini.readInteger(window.currentClass(), s, 0) == 3);
    checkMirrorsFile(window, ini);
    window.setNameField(s);
    const std::string fileBefore = scratch.read(common::files::kClasses);
    const rollcall::Outcome deleted = window.deleteStudent();
    if (!deleted.done) FUZZ_CHECK(scratch.read(common::files::kClasses) == fileBefore);
    checkMirrorsFile(window, ini);
    window.setNameField(s);
    (void)window.addStudent();
    checkMirrorsFile(window, ini);
  }

  // The batch dialog's text (a text area holds characters, never broken UTF-8).
  const std::vector<std::string> names =
      rollcall::splitNameLines(rollcall::textAreaLines(common::decodeText(parts[1]).utf8));
  for (const std::string& n : names) FUZZ_CHECK(!n.empty());
  const rollcall::BatchOutcome batch = window.batchAdd(names);
  const std::size_t counted = std::size_t(batch.added + batch.repeated + batch.overLimit);
  FUZZ_CHECK(counted == 0 || counted == names.size());
  checkMirrorsFile(window, ini);
  if (batch.added > 0 && batch.overLimit == 0) {
    for (const std::string& n : names) {
      // A name with a character the file's encoding cannot hold is refused, not stored.
      if (window.storable(n)) FUZZ_CHECK(ini.valueExists(window.currentClass(), n));
    }
  }

  // Creating a class named by the pasted text, then deleting the current class.
  if (!names.empty()) {
    const std::string fileBefore = scratch.read(common::files::kClasses);
    const rollcall::Outcome created = window.createClass(names.front());
    if (!created.done) FUZZ_CHECK(scratch.read(common::files::kClasses) == fileBefore);
    checkMirrorsFile(window, ini);
  }
  (void)window.deleteCurrentClass(true);
  checkMirrorsFile(window, ini);
  window.setNameField("新同学");
  (void)window.addStudent();
  checkMirrorsFile(window, ini);
  return 0;
}
