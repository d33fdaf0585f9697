#pragma once
// The few operating-system primitives that the plain file layer needs: conversion from and to
// the legacy code page, durable writes, atomic replacement, a cheap file stamp, the process
// id and the process's end. No Qt here; one implementation per OS (os_primitives_posix.cpp, os_primitives_win.cpp),
// chosen by the build.
//
// These two files are the bottom layer of the program and the only place outside src/platform
// that may include OS headers or call OS APIs. Everything else in common reaches the system
// through the standard library or through the functions declared here.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace common::os {

// Legacy code page -> UTF-8. Bytes that do not convert become U+FFFD and conversion goes on.
std::string legacyToUtf8(std::string_view bytes);
// UTF-8 -> legacy code page. Characters the code page cannot hold become '?'.
std::string utf8ToLegacy(std::string_view utf8);

// Creates or truncates `path`, writes `bytes`, flushes them to the disk and closes the file.
std::error_code writeAndSync(const std::filesystem::path& path, std::string_view bytes);
// Renames `from` over `to` in one step (the old `to` stays until the new one is in place).
std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t identity = 0;  // inode (or file index); changes when a file is replaced
};
FileStamp fileStamp(const std::filesystem::path& path);

// The system's description of an error, as UTF-8 (Windows gives it in the legacy code page).
std::string errorText(const std::error_code& ec);

// A number unique to this process, for temporary file names.
std::uint64_t processId();

// Ends this process at once with `code`, after flushing the C and C++ standard streams: for a
// program that has closed its windows, files and workers itself. On Windows this skips the
// libraries' unload handlers, where a mingw-built process was seen to hang for good after its
// work was done (a hung classbell.exe keeps the next start out as "already running").
[[noreturn]] void endProcessNow(int code);

}  // namespace common::os
