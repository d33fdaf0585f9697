#pragma once
// The designated-names file: a text list on the teacher's removable disk, named class name +
// "pro.txt" in the disk's root, whose lines name the students that single-name draws choose,
// one line used up per draw.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rollcall {

inline constexpr std::string_view kDesignatedSuffix = "pro.txt";
// The header written into a new file; it never matches a student.
inline constexpr std::string_view kDesignatedHeader =
    "本文件由晴川讲台通创立，用于指定点名学生姓名，请在此文件中添加要点名的学生姓名，每个姓名一行。 ";
// Larger files are not read: the draw must not stall on a stray big file.
inline constexpr std::uintmax_t kMaxDesignatedBytes = 4u * 1024u * 1024u;

struct Designation {
  enum class Kind {
    NoDisk,   // no removable disk: nothing happens, no message
    Chosen,   // `name` replaces the random result
    NoMatch,  // the file names nobody of the pool: the random result stands, file untouched
    Created,  // there was no file; a new one holds the header and today's date
    Failed,   // the file could not be read or written: the random result stands
  };
  Kind kind = Kind::NoDisk;
  std::string name;   // Chosen: the pool's spelling of the name
  std::string error;  // Failed (and Chosen when the used line could not be removed)
};

// diskRoot: the removable disk's root ("E:\", or a mount point), empty when there is none.
// today: the date in the system's short date format. Lines are compared with the pool's names
// without regard to Latin case and to blanks at the line's ends; the first matching line from
// the top is used and removed, the file keeping its encoding.
Designation applyDesignatedNames(std::string_view diskRoot, std::string_view className,
                                 std::span<const std::string> pool, std::string_view today);

}  // namespace rollcall
