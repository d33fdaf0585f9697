#pragma once
// All text inside the program is UTF-8; paths are built from it here so that Chinese file
// names work the same on Windows (wide API) and Linux.
#include <filesystem>
#include <string>
#include <string_view>

namespace common {

std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string pathToUtf8(const std::filesystem::path& path);

}  // namespace common
