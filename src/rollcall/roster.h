#pragma once
// The rules of the class settings window (TForm8, "点名设置") over class.ini: one section per
// class, one key per student, the rating 1/2/3 as the value. Every change goes to the file at
// once (one atomic replacement each); the window only shows what this object holds and shows
// the message of each outcome in a message box.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "common/ini_file.h"
#include "common/random.h"
#include "rollcall/names.h"
#include "rollcall/rating.h"

namespace rollcall {

// One row of the window per student; the row store is bounded so that a pasted book does not
// build thousands of controls. Additions beyond it are refused with kClassFullMessage.
inline constexpr std::size_t kMaxStudentsPerClass = 500;

inline constexpr std::string_view kFirstClassName = "C001";
inline constexpr std::string_view kAutoCreatedMessage =
    "你还没有创建任何班级，已为你自动创建班级 C001。";
inline constexpr std::string_view kClassExistsMessage = "班级已存在，请输入新的班级名！";
inline constexpr std::string_view kDeleteClassQuestion =
    "删除班级后，班级学生也会被删除，且不可恢复，确定要删除吗？";
inline constexpr std::string_view kChooseClassToDeleteMessage =
    "请在班级列表中选择你要删除的班级，然后再点 删除班级 按钮。";
inline constexpr std::string_view kEnterNameMessage = "请先输入学生姓名！";
inline constexpr std::string_view kStudentExistsMessage = "学生姓名已存在，请输入新的学生姓名！";
// A name with a character the legacy code page of class.ini cannot hold (it would be stored as
// question marks).
inline constexpr std::string_view kNameNotHeldMessage =
    "名字中有 class.ini 的编码存不下的字符，请换一种写法！";
inline constexpr std::string_view kNoSuchStudentMessage = "没有你要删除的学生，请先点击学生姓名！";
// The window is left without a class when the teacher deletes the only one; adding, batch
// adding and exporting then have nowhere to go and are refused with this.
inline constexpr std::string_view kNoCurrentClassMessage =
    "当前没有班级，请先创建新班级或在班级列表中选择一个班级。";
inline constexpr std::string_view kClassFullMessage = "每班最多500名学生，不能再添加。";

struct Outcome {
  bool done = false;    // the file and the lists were changed (or, for export, written)
  std::string message;  // shown in a message box when not empty
};

struct BatchOutcome {
  int added = 0;
  int repeated = 0;     // already in the class, in the batch before, blank or not storable
  int overLimit = 0;    // refused because the class was full
  std::string message;  // empty when the batch was empty (the window says nothing)
};

class ClassSettings {
 public:
  explicit ClassSettings(common::IniFile& classIni) : ini_(classIni) {}

  // Prepares the window's state, each time the window opens: an empty class.ini gets the
  // sample class C001, the bar's class (barClassname, the bar's `classname`) is added with the
  // sample students when it is missing, the classes are read and sorted, and the bar's class
  // (else the first) becomes the current class with its first student in the name field.
  // Returns the message to show first (empty, or the one about C001, and any write error).
  std::string open(std::string_view barClassname);

  const std::vector<std::string>& classes() const { return classes_; }  // sorted
  const std::string& currentClass() const { return current_; }         // empty: none
  bool hasCurrentClass() const { return !current_.empty(); }
  const std::vector<std::string>& students() const { return students_; }  // file order
  const std::string& nameField() const { return nameField_; }
  void setNameField(std::string text) { nameField_ = std::move(text); }
  const std::string& heading() const { return heading_; }
  // "班" after the class name, as the label beside "当前班级" shows it.
  std::string currentClassLabel() const;

  // The rating the window checks on a row: read with this window's default 1 (so an empty or
  // non-numeric value shows 好), and 0 for other numbers such as 0 or 4 (no button checked).
  int shownRating(std::string_view student) const;

  void selectClass(std::string_view name);
  Outcome createClass(std::string_view answer);
  // Call after the question kDeleteClassQuestion; `confirmed` is the teacher's Yes.
  Outcome deleteCurrentClass(bool confirmed);
  Outcome addStudent();  // the name field's text, unchanged
  Outcome deleteStudent();
  Outcome setRating(std::string_view student, Rating rating);
  BatchOutcome batchAdd(const std::vector<std::string>& names);

  std::string proposedExportFileName() const;  // class name + ".txt"
  Outcome exportStudents(const std::filesystem::path& path) const;

  // A name class.ini can hold as typed: none of the format's own characters, and only
  // characters the file's encoding holds (else it would come back as question marks).
  bool storable(std::string_view name) const { return isStorableName(name) && ini_.canHold(name); }

 private:
  void readClasses();
  void setHeading(std::string_view word);
  bool hasStudent(std::string_view name) const;
  common::IniFile& ini_;
  std::vector<std::string> classes_;
  std::string current_;
  std::vector<std::string> students_;
  std::string nameField_;
  std::string heading_;
};

// Row background colours of the window. A range in the table is a fresh uniform value per
// channel; an empty result means the window's default colour.
enum class RowEvent { BuiltForClass, Added, RatingChosen };
struct RowColour {
  bool useDefault = true;
  common::Color colour = 0;
};
RowColour rowColour(RowEvent event, int rowNumber, Rating rating, common::RandomSource& random);

}  // namespace rollcall
