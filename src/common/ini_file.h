#pragma once
// Settings file: an INI file read and written key by key.
//  - sections and keys are looked up without regard to the case of Latin letters; the first
//    section of a name and the first key of a name within it count;
//  - blanks around section names, keys and values are trimmed; lines starting with ';' are
//    comments;
//  - every read sees the file as stored: a parsed copy is reused only while the file's size,
//    modification time and identity are unchanged;
//  - every write changes one entry and keeps every other line, comment and the order of the
//    file; the file is replaced atomically and keeps its encoding (new files: legacy code page);
//  - a file that exists but cannot be read (locked, damaged disk, too large) reads as empty, so
//    every read gives its default, and every write to it is refused: the file stays as it is.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/io_result.h"

namespace common {

class IniFile {
 public:
  explicit IniFile(std::filesystem::path path);
  ~IniFile();
  IniFile(const IniFile&);
  IniFile& operator=(const IniFile&);
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;

  const std::filesystem::path& path() const { return path_; }
  // Failure when the file exists but could not be read (a missing file reads as success).
  IoResult readResult() const;

  std::optional<std::string> read(std::string_view section, std::string_view key) const;
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // Decimal, or hexadecimal after "$" or "0x"; a value that does not parse gives def.
  int readInteger(std::string_view section, std::string_view key, int def) const;
  // True for any non-zero integer.
  bool readBool(std::string_view section, std::string_view key, bool def) const;
  double readFloat(std::string_view section, std::string_view key, double def) const;

  bool sectionExists(std::string_view section) const;
  bool valueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> sections() const;                   // file order
  std::vector<std::string> keys(std::string_view section) const;  // file order
  std::vector<std::pair<std::string, std::string>> values(std::string_view section) const;

  IoResult writeString(std::string_view section, std::string_view key, std::string_view value);
  IoResult writeInteger(std::string_view section, std::string_view key, int value);
  IoResult writeBool(std::string_view section, std::string_view key, bool value);
  IoResult writeFloat(std::string_view section, std::string_view key, double value);
  // Every section of that name goes; deleting a key removes every line of it in every section
  // of that name (a hand-edited file may hold one twice).
  IoResult eraseSection(std::string_view section);
  IoResult deleteKey(std::string_view section, std::string_view key);

  // Whether the file's encoding holds `text` as it is (a legacy file cannot hold every
  // character). A write of text it cannot hold turns the whole file into UTF-8 with a mark,
  // which older programs read as other characters: callers that must keep a file legacy
  // (class.ini) refuse such names themselves.
  bool canHold(std::string_view text) const;

  // Several entries written in one replacement of the file (for dialogs that save many keys).
  struct Entry {
    std::string section, key, value;
  };
  IoResult writeMany(const std::vector<Entry>& entries);

 private:
  struct Parsed;
  std::shared_ptr<const Parsed> load() const;
  IoResult store(const Parsed& parsed);
  IoResult refusedWrite(const Parsed& parsed) const;

  std::filesystem::path path_;
  mutable std::shared_ptr<const Parsed> cache_;
  mutable std::uintmax_t cacheSize_ = 0;
  mutable std::int64_t cacheTime_ = 0;
  mutable std::uint64_t cacheId_ = 0;
};

// Blanks (spaces and tabs) removed from both ends, as the settings file trims keys and values.
std::string_view trimBlanks(std::string_view s);

// Integer parsing with the settings file's rules (trimmed; decimal, "$"/"0x" hexadecimal).
std::optional<int> parseIniInteger(std::string_view text);
std::optional<double> parseIniFloat(std::string_view text);
// A real as the settings file stores it (shortest text that reads back the same value).
std::string formatIniReal(double value);
// A section or key name that the file format cannot hold as typed ('=', '[', ']', a leading
// ';', line breaks, leading or trailing blanks, empty).
bool isStorableIniName(std::string_view name);
bool equalsIgnoringLatinCase(std::string_view a, std::string_view b);

}  // namespace common
