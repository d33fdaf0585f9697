#include "common/ini_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "common/atomic_file.h"
#include "common/os/os_primitives.h"
#include "common/path_utf8.h"
#include "common/text_codec.h"
#include "common/text_list.h"

namespace common {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string foldLatin(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A value cannot span lines in the file; a line break inside it would start a new entry.
std::string flattenValue(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// Text read back in the encoding it was written in, without guessing. (Legacy text that would
// read as UTF-8 was written as UTF-8 with a mark: see encodeText.)
std::string decodeAs(const std::string& bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Legacy:
      if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
      return fromLegacy(bytes);
    case TextEncoding::Utf8:  // a mark in front only when the text itself begins with U+FEFF
    case TextEncoding::Utf8Bom:
      return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      break;
  }
  return decodeText(bytes).utf8;  // the byte order mark says which
}

bool holds(TextEncoding encoding, std::string_view text) {
  return encoding != TextEncoding::Legacy || fromLegacy(toLegacy(text)) == text;
}

}  // namespace

std::string_view trimBlanks(std::string_view s) {
  const size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

struct IniFile::Parsed {
  struct Entry {
    std::string key;  // as written
    std::string value;
    size_t line = 0;
  };
  struct Section {
    std::string name;  // as written
    size_t headerLine = 0;
    size_t endLine = 0;  // one past the section's last line
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> byKey;  // folded key -> first entry
  };

  std::vector<std::string> lines;
  std::vector<Section> sections;
  std::unordered_map<std::string, size_t> bySection;  // folded name -> first section
  TextEncoding encoding = TextEncoding::Legacy;
  // Why an existing file could not be read (empty when it was read or does not exist). Reads
  // then see no entries; writes are refused, so the file is never replaced by defaults.
  std::string readError;

  void index() {
    sections.clear();
    bySection.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string_view t = trimBlanks(lines[i]);
      if (t.empty()) continue;
      if (t.front() == '[') {
        if (!sections.empty()) sections.back().endLine = i;
        std::string_view name = t.substr(1);
        const size_t close = name.find(']');
        if (close != std::string_view::npos) name = name.substr(0, close);
        Section s;
        s.name = std::string(trimBlanks(name));
        s.headerLine = i;
        bySection.emplace(foldLatin(s.name), sections.size());
        sections.push_back(std::move(s));
        continue;
      }
      if (t.front() == ';' || sections.empty()) continue;
      const size_t eq = t.find('=');
      if (eq == std::string_view::npos) continue;
      Section& s = sections.back();
      Entry e{std::string(trimBlanks(t.substr(0, eq))), std::string(trimBlanks(t.substr(eq + 1))), i};
      s.byKey.emplace(foldLatin(e.key), s.entries.size());
      s.entries.push_back(std::move(e));
    }
    if (!sections.empty()) sections.back().endLine = lines.size();
  }

  const Section* section(std::string_view name) const {
    const auto it = bySection.find(foldLatin(trimBlanks(name)));
    return it == bySection.end() ? nullptr : &sections[it->second];
  }
  const Entry* entry(std::string_view sectionName, std::string_view key) const {
    const Section* s = section(sectionName);
    if (!s) return nullptr;
    const auto it = s->byKey.find(foldLatin(trimBlanks(key)));
    return it == s->byKey.end() ? nullptr : &s->entries[it->second];
  }

  // Changes the text; returns true when lines moved (an entry or a section was added), after
  // which the index must be rebuilt before the next lookup.
  bool set(std::string_view sectionName, std::string_view key, std::string_view value) {
    if (const Entry* e = entry(sectionName, key)) {
      lines[e->line] = e->key + "=" + flattenValue(trimBlanks(value));
      return false;
    }
    const std::string line = std::string(trimBlanks(key)) + "=" + flattenValue(trimBlanks(value));
    if (const Section* s = section(sectionName)) {
      const size_t at = s->entries.empty() ? s->headerLine + 1 : s->entries.back().line + 1;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
      return true;
    }
    lines.push_back("[" + std::string(trimBlanks(sectionName)) + "]");
    lines.push_back(line);
    return true;
  }
};

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}
IniFile::~IniFile() = default;
IniFile::IniFile(const IniFile&) = default;
IniFile& IniFile::operator=(const IniFile&) = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

std::shared_ptr<const IniFile::Parsed> IniFile::load() const {
  const os::FileStamp stamp = os::fileStamp(path_);
  if (cache_ && stamp.exists && stamp.size == cacheSize_ && stamp.modifiedNs == cacheTime_ &&
      stamp.identity == cacheId_) {
    return cache_;
  }
  auto parsed = std::make_shared<Parsed>();
  std::string bytes;
  if (stamp.exists) {
    if (IoResult r = readWholeFile(path_, bytes)) {
      DecodedText text = decodeText(bytes);
      parsed->encoding = text.encoding;
      parsed->lines = splitLines(text.utf8);
    } else {
      parsed->readError = std::move(r.error);
    }
  }
  parsed->index();
  cache_ = parsed;
  cacheSize_ = stamp.size;
  cacheTime_ = stamp.modifiedNs;
  cacheId_ = stamp.identity;
  // A missing file, or one that could not be read this time, is looked at again next time.
  if (!stamp.exists || !parsed->readError.empty()) cache_.reset();
  return parsed;
}

IoResult IniFile::refusedWrite(const Parsed& parsed) const {
  return IoResult::failure("无法读取 " + pathToUtf8(path_) + "，为了不丢失其中的内容，没有写入。\r" +
                           parsed.readError);
}

IoResult IniFile::readResult() const {
  const auto parsed = load();
  if (!parsed->readError.empty()) return IoResult::failure(parsed->readError);
  return IoResult::success();
}

IoResult IniFile::store(const Parsed& parsed) {
  if (!parsed.readError.empty()) return refusedWrite(parsed);
  std::string text;
  for (const std::string& line : parsed.lines) {
    text += line;
    text += "\r\n";
  }
  cache_.reset();
  const std::string bytes = encodeText(text, parsed.encoding);
  IoResult written = writeFileAtomic(path_, bytes);
  if (!written) return written;
  // Keep what was written, read in the encoding it was written in. Reading the file afresh
  // would guess the encoding again, and legacy text whose bytes happen to be valid UTF-8 would
  // change its meaning once the write had dropped the byte that ruled UTF-8 out.
  auto kept = std::make_shared<Parsed>();
  kept->encoding = parsed.encoding == TextEncoding::Legacy && bytes.rfind("\xEF\xBB\xBF", 0) == 0
                       ? TextEncoding::Utf8Bom
                       : parsed.encoding;
  kept->lines = splitLines(decodeAs(bytes, parsed.encoding));
  kept->index();
  const os::FileStamp stamp = os::fileStamp(path_);
  if (stamp.exists && stamp.size == bytes.size()) {
    cache_ = std::move(kept);
    cacheSize_ = stamp.size;
    cacheTime_ = stamp.modifiedNs;
    cacheId_ = stamp.identity;
  }
  return written;
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
  const auto parsed = load();
  const Parsed::Entry* e = parsed->entry(section, key);
  if (!e) return std::nullopt;
  return e->value;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  auto v = read(section, key);
  return v ? std::move(*v) : std::string(def);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int def) const {
  const auto v = read(section, key);
  if (!v) return def;
  return parseIniInteger(*v).value_or(def);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
  return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(std::string_view section, std::string_view key, double def) const {
  const auto v = read(section, key);
  if (!v) return def;
  return parseIniFloat(*v).value_or(def);
}

bool IniFile::sectionExists(std::string_view section) const {
  return load()->section(section) != nullptr;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
  return load()->entry(section, key) != nullptr;
}

std::vector<std::string> IniFile::sections() const {
  const auto parsed = load();
  std::vector<std::string> names;
  for (size_t i = 0; i < parsed->sections.size(); ++i) {
    // A repeated section name is listed once, where it first appears.
    if (parsed->bySection.at(foldLatin(parsed->sections[i].name)) == i) {
      names.push_back(parsed->sections[i].name);
    }
  }
  return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
  std::vector<std::string> out;
  for (auto& kv : values(section)) out.push_back(std::move(kv.first));
  return out;
}

std::vector<std::pair<std::string, std::string>> IniFile::values(std::string_view section) const {
  const auto parsed = load();
  std::vector<std::pair<std::string, std::string>> out;
  const Parsed::Section* s = parsed->section(section);
  if (!s) return out;
  for (size_t i = 0; i < s->entries.size(); ++i) {
    const Parsed::Entry& e = s->entries[i];
    if (s->byKey.at(foldLatin(e.key)) == i) out.emplace_back(e.key, e.value);
  }
  return out;
}

IoResult IniFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
  return writeMany({{std::string(section), std::string(key), std::string(value)}});
}

IoResult IniFile::writeMany(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    if (!isStorableIniName(e.section) || !isStorableIniName(e.key)) {
      return IoResult::failure("名称不能为空，也不能含有 = [ ] 、开头的 ; 或换行：" +
                               (isStorableIniName(e.section) ? e.key : e.section));
    }
  }
  // A name or value the legacy code page cannot hold is kept all the same: the file is then
  // written as UTF-8 with a mark (see store).
  Parsed copy = *load();
  for (const Entry& e : entries) {
    if (copy.set(e.section, e.key, e.value)) copy.index();
  }
  return store(copy);
}

bool IniFile::canHold(std::string_view text) const { return holds(load()->encoding, text); }

IoResult IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
  return writeString(section, key, std::to_string(value));
}

IoResult IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  return writeString(section, key, value ? "1" : "0");
}

IoResult IniFile::writeFloat(std::string_view section, std::string_view key, double value) {
  return writeString(section, key, formatIniReal(value));
}

std::string formatIniReal(double value) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, static_cast<size_t>(r.ptr - buffer));
}

IoResult IniFile::eraseSection(std::string_view section) {
  Parsed copy = *load();
  if (!copy.readError.empty()) return refusedWrite(copy);
  bool changed = false;
  // Every section of that name goes, as a teacher deleting a class expects.
  for (auto it = copy.sections.rbegin(); it != copy.sections.rend(); ++it) {
    if (foldLatin(it->name) != foldLatin(trimBlanks(section))) continue;
    copy.lines.erase(copy.lines.begin() + static_cast<std::ptrdiff_t>(it->headerLine),
                     copy.lines.begin() + static_cast<std::ptrdiff_t>(it->endLine));
    changed = true;
  }
  if (!changed) return IoResult::success();
  copy.index();
  return store(copy);
}

IoResult IniFile::deleteKey(std::string_view section, std::string_view key) {
  Parsed copy = *load();
  if (!copy.readError.empty()) return refusedWrite(copy);
  if (!copy.entry(section, key)) return IoResult::success();
  // Every line of that key in every section of that name: only the first counts, and deleting
  // that one alone would bring the next to life (a student deleted twice over, say).
  std::vector<size_t> doomed;
  for (const Parsed::Section& s : copy.sections) {
    if (foldLatin(s.name) != foldLatin(trimBlanks(section))) continue;
    for (const Parsed::Entry& e : s.entries) {
      if (foldLatin(e.key) == foldLatin(trimBlanks(key))) doomed.push_back(e.line);
    }
  }
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    copy.lines.erase(copy.lines.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  copy.index();
  return store(copy);
}

std::optional<int> parseIniInteger(std::string_view text) {
  std::string_view t = trimBlanks(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (!t.empty() && t.front() == '$') {
    base = 16;
    t.remove_prefix(1);
  } else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  }
  if (t.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), magnitude, base);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  std::int64_t value;
  if (base == 16) {
    // Hexadecimal spells the 32 bits of the value, as colour values are often written.
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
  } else {
    if (magnitude > 2147483648ull) return std::nullopt;
    value = static_cast<std::int64_t>(magnitude);
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> parseIniFloat(std::string_view text) {
  std::string_view t = trimBlanks(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  double value = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool isStorableIniName(std::string_view name) {
  if (name.empty() || trimBlanks(name).size() != name.size()) return false;
  if (name.front() == ';') return false;
  return name.find_first_of("=[]\r\n") == std::string_view::npos;
}

bool equalsIgnoringLatinCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && foldLatin(a) == foldLatin(b);
}

}  // namespace common
