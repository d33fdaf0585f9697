#pragma once
// Student and class names as teachers type or paste them. A name becomes a key or a section
// of class.ini, so it must survive the trip through the file unchanged, and two names that
// differ only in the case of Latin letters are the same name (the file compares them so).
#include <string>
#include <string_view>
#include <vector>

namespace rollcall {

bool sameName(std::string_view a, std::string_view b);
// Latin letters folded to lower case: a lookup key for sets of names.
std::string nameKey(std::string_view name);

// False for names that class.ini cannot hold as typed: empty, blanks at either end, '=',
// '[', ']', a leading ';', line breaks or other control characters (a tab inside is kept).
bool isStorableName(std::string_view name);

// Pasted or imported text: spaces, ",", "，", ";" and "；" separate names; every maximal run
// of other characters is one name. Nothing else is trimmed, so a tab or a full-width space
// stays part of the name it touches.
std::vector<std::string> splitNameLine(std::string_view line);
std::vector<std::string> splitNameLines(const std::vector<std::string>& lines);

}  // namespace rollcall
