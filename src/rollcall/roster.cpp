/*
 * Keeps lists of the classes and of the current class's students in step with class.ini. A change
 * is written to the file first and reaches the lists only when the write succeeded, so a failed
 * write leaves the lists as they were. open() fills the state, selectClass() loads one class, and
 * the student operations then work on current_; adding or deleting a single student takes the name
 * from nameField_. Names are compared through sameName() or nameKey(), and storable() screens new
 * ones before they are written. rowColour() stands apart from this state and only picks a row's
 * background.
 */
#include "rollcall/roster.h"

#include <algorithm>
#include <unordered_set>

#include "common/path_utf8.h"
#include "common/text_codec.h"
#include "common/text_list.h"
#include "rollcall/names.h"

namespace rollcall {
namespace {

// open() gives a sample class both students, createClass() only the first.
constexpr std::string_view kSampleStudents[] = {"张三", "李四"};

// The class list is sorted as the Chinese system sorts list boxes: Latin case ignored and
// Chinese in the legacy code page's order, which for common characters is pinyin order.
std::string sortKey(std::string_view name) { return common::toLegacy(nameKey(name)); }

// Names the batch dialog hands over that stand for "nothing": the empty name and the runs of
// one or two spaces that some exports leave between columns.
bool isBlankBatchName(std::string_view name) { return name.empty() || name == " " || name == "  "; }

}  // namespace

std::string ClassSettings::open(std::string_view barClassname) {
  std::string message;
  auto note = [&message](const common::IoResult& r) {
    // An error text already in the message is not added again, so two writes that fail for the
    // same reason are reported once.
    if (!r && message.find(r.error) == std::string::npos) {
      message += message.empty() ? r.error : "\r" + r.error;
    }
  };
  auto writeSampleClass = [&](std::string_view name) {
    std::vector<common::IniFile::Entry> entries;
    for (std::string_view student : kSampleStudents) {
      entries.push_back({std::string(name), std::string(student), "1"});
    }
    note(ini_.writeMany(entries));
  };

  if (ini_.sections().empty()) {
    message = std::string(kAutoCreatedMessage);
    writeSampleClass(kFirstClassName);
  }
  // A bar class name that the file cannot hold is left alone rather than written mangled.
  if (storable(barClassname) && !ini_.sectionExists(barClassname)) {
    // When the file was empty and the bar's class is C001, the write above has created the section
    // already and this one is skipped.
    writeSampleClass(barClassname);
  }
  // Read only after the sample writes, so that the classes just created are in the list.
  readClasses();

  current_.clear();
  for (const std::string& c : classes_) {
    if (sameName(c, barClassname)) current_ = c;
  }
  if (current_.empty() && !classes_.empty()) current_ = classes_.front();
  nameField_.clear();
  if (!current_.empty()) {
    const std::vector<std::string> keys = ini_.keys(current_);
    if (!keys.empty()) nameField_ = keys.front();
  }
  selectClass(current_);
  return message;
}

void ClassSettings::readClasses() {
  classes_ = ini_.sections();
  // The stable sort keeps classes with equal keys in file order.
  std::stable_sort(classes_.begin(), classes_.end(), [](const std::string& a, const std::string& b) {
    return sortKey(a) < sortKey(b);
  });
}

std::string ClassSettings::currentClassLabel() const {
  return current_.empty() ? std::string() : current_ + "班";
}

void ClassSettings::setHeading(std::string_view word) {
  // For class C001 with 32 students and the word "班学生名单" this gives "C001班学生名单(32)". The count is
  // taken now, so the heading has to be set again after each change of students_.
  heading_ = current_ + std::string(word) + "(" + std::to_string(students_.size()) + ")";
}

bool ClassSettings::hasStudent(std::string_view name) const {
  return std::any_of(students_.begin(), students_.end(),
                     [&](const std::string& s) { return sameName(s, name); });
}

int ClassSettings::shownRating(std::string_view student) const {
  const int value = ini_.readInteger(current_, student, 1);
  return ratingFromValue(value) ? value : 0;
}

void ClassSettings::selectClass(std::string_view name) {
  // The name may be a view of current_ itself, as when open() calls this, so the match is copied
  // out before current_ is overwritten and the name is not read after that. A name without a match
  // leaves no class selected, with no students and an empty heading.
  std::string chosen;
  for (const std::string& c : classes_) {
    if (sameName(c, name)) chosen = c;
  }
  current_ = std::move(chosen);
  students_.clear();
  if (current_.empty()) {
    heading_.clear();
    return;
  }
  students_ = ini_.keys(current_);
  setHeading("班学生名单");
}

Outcome ClassSettings::createClass(std::string_view answer) {
  if (answer.empty()) return {};
  const bool exists = std::any_of(classes_.begin(), classes_.end(),
                                  [&](const std::string& c) { return sameName(c, answer); });
  // A name the file would trim, split or merge with another is refused like a repeated one.
  if (!exists && isStorableName(answer) && !ini_.canHold(answer)) {
    return {false, std::string(kNameNotHeldMessage)};
  }
  if (exists || !storable(answer)) return {false, std::string(kClassExistsMessage)};
  // Writing one student is what creates the section; there is no separate step for the class.
  if (const auto r = ini_.writeInteger(answer, kSampleStudents[0], 1); !r) return {false, r.error};
  // Reading the classes again puts the new one in its sorted place, and selectClass() can only
  // find it once it is in the list.
  readClasses();
  selectClass(answer);
  nameField_.clear();
  return {true, "班级" + std::string(answer) +
                    " 添加成功！已自动为你添加了一名学生。每班至少有一名学生，否则下次启动时，班级会自动删除！"};
}

Outcome ClassSettings::deleteCurrentClass(bool confirmed) {
  Outcome out;
  const auto inList = [this] {
    return !current_.empty() && std::find(classes_.begin(), classes_.end(), current_) != classes_.end();
  };
  if (confirmed && inList()) {
    if (const auto r = ini_.eraseSection(current_); !r) return {false, r.error};
    // The class leaves the list before selectClass() runs, so that the first remaining one is
    // chosen and current_ no longer names the deleted class.
    classes_.erase(std::find(classes_.begin(), classes_.end(), current_));
    selectClass(classes_.empty() ? std::string_view() : std::string_view(classes_.front()));
    out.done = true;
  }
  // Checked again after the deletion: deleting the only class returns done together with this
  // message, since none is left to select. Answering No while a class is selected gives neither.
  if (!inList()) out.message = std::string(kChooseClassToDeleteMessage);
  return out;
}

// The checks run from the name to the size of the class to the write, and only the last branch
// changes the list. A name already in the class is reported as existing before its characters are
// judged.
Outcome ClassSettings::addStudent() {
  Outcome out;
  if (!hasCurrentClass()) return {false, std::string(kNoCurrentClassMessage)};
  const std::string name = nameField_;
  if (name.empty()) {
    out.message = std::string(kEnterNameMessage);
  } else if (!hasStudent(name) && isStorableName(name) && !ini_.canHold(name)) {
    out.message = std::string(kNameNotHeldMessage);
  } else if (hasStudent(name) || !storable(name)) {
    out.message = std::string(kStudentExistsMessage);
  } else if (students_.size() >= kMaxStudentsPerClass) {
    out.message = std::string(kClassFullMessage);
  } else if (const auto r = ini_.writeInteger(current_, name, 1); !r) {
    out.message = r.error;
  } else {
    students_.push_back(name);
    nameField_.clear();
    out.done = true;
  }
  setHeading("班学生名单");
  return out;
}

Outcome ClassSettings::deleteStudent() {
  if (!hasCurrentClass()) return {false, std::string(kNoCurrentClassMessage)};
  const auto it = std::find_if(students_.begin(), students_.end(),
                               [&](const std::string& s) { return sameName(s, nameField_); });
  if (it == students_.end()) return {false, std::string(kNoSuchStudentMessage)};
  // Deletes under the spelling stored in the list, which may differ from the typed one where
  // sameName() treats both as equal. The iterator is still needed here, so the list entry is
  // erased afterwards.
  if (const auto r = ini_.deleteKey(current_, *it); !r) return {false, r.error};
  students_.erase(it);
  setHeading("班级学生名单");
  return {true, {}};
}

Outcome ClassSettings::setRating(std::string_view student, Rating rating) {
  if (!hasCurrentClass()) return {false, std::string(kNoCurrentClassMessage)};
  // Set before the student is looked up, so the name field follows the rated row even when the
  // rating is refused.
  nameField_ = std::string(student);
  if (!hasStudent(student)) return {false, std::string(kNoSuchStudentMessage)};
  if (const auto r = ini_.writeInteger(current_, student, ratingValue(rating)); !r) {
    return {false, r.error};
  }
  return {true, {}};
}

BatchOutcome ClassSettings::batchAdd(const std::vector<std::string>& names) {
  BatchOutcome out;
  if (names.empty()) return out;
  if (!hasCurrentClass()) {
    out.message = std::string(kNoCurrentClassMessage);
    return out;
  }
  // Holds the keys of the students and of the names accepted so far, so repeats within the batch
  // are caught as well.
  std::unordered_set<std::string> known;
  for (const std::string& s : students_) known.insert(nameKey(s));
  std::vector<std::string> added;
  std::vector<common::IniFile::Entry> entries;
  for (const std::string& name : names) {
    // Repeats are tested before the limit. With 498 students and the new names A, B, A, C, an
    // empty one and D, A and B are added, the second A and the empty name count as repeated, and C
    // and D as over the limit: 2, 2 and 2 of 6.
    if (isBlankBatchName(name) || !storable(name) || known.count(nameKey(name)) != 0) {
      ++out.repeated;
    } else if (students_.size() + added.size() >= kMaxStudentsPerClass) {
      ++out.overLimit;
    } else {
      known.insert(nameKey(name));
      added.push_back(name);
      entries.push_back({current_, name, "1"});
    }
  }
  // One replacement of the file for the whole batch: a failure leaves the class as it was.
  if (!entries.empty()) {
    if (const auto r = ini_.writeMany(entries); !r) {
      // The counts are cleared because nothing was added; the caller gets the error alone, and
      // students_ has not been touched yet.
      out.repeated = 0;
      out.overLimit = 0;
      out.message = r.error;
      return out;
    }
  }
  out.added = static_cast<int>(added.size());
  students_.insert(students_.end(), added.begin(), added.end());
  out.message = "列表中共有" + std::to_string(out.added + out.repeated + out.overLimit) +
                "个学生姓名，其中有" + std::to_string(out.repeated) + "个是重复姓名，本次实际添加" +
                std::to_string(out.added) + "个学生姓名。";
  if (out.overLimit > 0) {
    out.message += "\r每班最多500名学生，另有" + std::to_string(out.overLimit) +
                   "个学生姓名因班级已满未添加。";
  }
  setHeading("班学生名单");
  return out;
}

std::string ClassSettings::proposedExportFileName() const { return current_ + ".txt"; }

Outcome ClassSettings::exportStudents(const std::filesystem::path& path) const {
  if (!hasCurrentClass()) return {false, std::string(kNoCurrentClassMessage)};
  if (const auto r = common::saveTextList(path, students_); !r) return {false, r.error};
  return {true, "文件：" + common::pathToUtf8(path) + " 保存成功！\r学生人数：" +
                    std::to_string(students_.size())};
}

RowColour rowColour(RowEvent event, int rowNumber, Rating rating, common::RandomSource& random) {
  // A rating of Medium or Poor has a fixed colour whatever the event or row number; the cases
  // below apply to the remaining rating.
  if (rating == Rating::Medium) return {false, common::makeColor(255, 255, 0)};
  if (rating == Rating::Poor) return {false, common::makeColor(255, 128, 128)};
  const bool odd = rowNumber % 2 != 0;
  // Both ends are included: in(230, 254) adds below(25) to 230, and the + 1 is what lets 254 come
  // up.
  auto in = [&random](int low, int high) { return low + random.below(high - low + 1); };
  switch (event) {
    case RowEvent::BuiltForClass:
      if (!odd) return {};
      return {false, [&] {
                // Red and green are drawn in statements of their own because C++ leaves the order
                // in which arguments are evaluated open. This way the channels take their random
                // values in the order red, green, blue.
                const int r = in(230, 254);
                const int g = in(230, 254);
                return common::makeColor(r, g, in(210, 245));
              }()};
    case RowEvent::Added:
      if (!odd) return {};
      return {false, [&] {
                const int r = in(200, 224);
                const int g = in(200, 224);
                return common::makeColor(r, g, in(200, 235));
              }()};
    case RowEvent::RatingChosen: {
      // Unlike the other two events, this one colours even rows too, from a slightly lighter range
      // than odd ones.
      const int low = odd ? 225 : 230;
      const int r = in(low, 254);
      const int g = in(low, 254);
      return {false, common::makeColor(r, g, in(low, 254))};
    }
  }
  return {};
}

}  // namespace rollcall
