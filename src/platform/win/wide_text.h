#pragma once
// UTF-8 (the program's text) to and from UTF-16 (the wide Win32 API).
#include <string>
#include <string_view>

namespace platform::win {

std::wstring toWide(std::string_view utf8);
std::string fromWide(std::wstring_view wide);

}  // namespace platform::win
