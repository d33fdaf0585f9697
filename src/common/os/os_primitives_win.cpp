#include "common/os/os_primitives.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace common::os {
namespace {

// The files teachers already have were written in the system's ANSI code page. On a Simplified
// Chinese system that is 936 (GBK); we convert with 54936 (GB18030) instead, which gives the
// same bytes for every GBK character and also holds the characters GBK lacks, so that a name
// like "𠀀" survives a save instead of turning into '?'. Wine (8.0) has no 54936: there we use
// 936 and add GB18030's four-byte form of the characters beyond U+FFFF ourselves, which is a
// plain linear mapping; the few BMP characters outside GBK still become '?' under Wine only.
struct LegacyCodec {
  UINT codePage = CP_ACP;
  bool ownFourByte = false;
};

LegacyCodec legacyCodec() {
  static const LegacyCodec codec = [] {
    if (GetACP() != 936) return LegacyCodec{CP_ACP, false};
    if (IsValidCodePage(54936)) return LegacyCodec{54936, false};
    return LegacyCodec{936, true};
  }();
  return codec;
}

std::wstring widen(UINT codePage, std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return {};
  const int inLen = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(codePage, 0, bytes.data(), inLen, nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), inLen, out.data(), n);
  return out;
}

std::string narrow(UINT codePage, std::wstring_view wide) {
  if (wide.empty()) return {};
  const int inLen = static_cast<int>(wide.size());
  // The default-character arguments are refused for UTF-8 and GB18030, which hold everything.
  const bool canLose = codePage != CP_UTF8 && codePage != 54936;
  const char defaultChar = '?';
  const int n = WideCharToMultiByte(codePage, 0, wide.data(), inLen, nullptr, 0,
                                    canLose ? &defaultChar : nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), inLen, out.data(), n,
                      canLose ? &defaultChar : nullptr, nullptr);
  return out;
}

// Length of the longest prefix of `bytes` (at most 4 bytes long) that converts strictly, or 0.
int validPrefix(UINT codePage, std::string_view bytes) {
  for (int len = 1; len <= 4 && static_cast<size_t>(len) <= bytes.size(); ++len) {
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), len, nullptr, 0) > 0) {
      return len;
    }
  }
  return 0;
}

// Appends the text of `bytes` (no four-byte sequences of our own inside) to `wide`.
void decodeRun(UINT codePage, std::string_view bytes, std::wstring& wide) {
  if (bytes.empty()) return;
  // Fast path: the whole run is valid.
  if (bytes.size() <= static_cast<size_t>(INT_MAX) &&
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                          static_cast<int>(bytes.size()), nullptr, 0) > 0) {
    wide += widen(codePage, bytes);
    return;
  }
  // A damaged file: convert character by character so that one bad byte becomes U+FFFD and
  // never takes the text after it along (the system's own replacement differs between
  // Windows versions, and the Linux build must give the same result).
  size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      wide.push_back(static_cast<wchar_t>(bytes[i]));
      ++i;
      continue;
    }
    const int len = validPrefix(codePage, bytes.substr(i, 4));
    if (len == 0) {
      wide.push_back(L'\xFFFD');
      ++i;
      continue;
    }
    wide += widen(codePage, bytes.substr(i, static_cast<size_t>(len)));
    i += static_cast<size_t>(len);
  }
}

// GB18030 four-byte sequences: b1 81–FE, b2 30–39, b3 81–FE, b4 30–39, counted linearly;
// U+10000 is sequence number 189000 (90 30 81 30).
constexpr std::uint32_t kFirstSupplementary = 189000;

bool isDigitByte(unsigned char b) { return b >= 0x30 && b <= 0x39; }
bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

std::wstring decodeWithOwnFourByte(std::string_view bytes) {
  std::wstring wide;
  wide.reserve(bytes.size());
  const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  size_t runStart = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char b = at(i);
    if (!isLeadByte(b)) {
      ++i;
      continue;
    }
    if (i + 1 < bytes.size() && isDigitByte(at(i + 1))) {
      decodeRun(936, bytes.substr(runStart, i - runStart), wide);
      if (i + 3 < bytes.size() && isLeadByte(at(i + 2)) && isDigitByte(at(i + 3))) {
        const std::uint32_t n =
            (((static_cast<std::uint32_t>(b) - 0x81) * 10 + (at(i + 1) - 0x30)) * 126 +
             (at(i + 2) - 0x81)) * 10 + (at(i + 3) - 0x30);
        if (n >= kFirstSupplementary && n - kFirstSupplementary <= 0xFFFFF) {
          const std::uint32_t v = n - kFirstSupplementary;  // code point - 0x10000
          wide.push_back(static_cast<wchar_t>(0xD800 + (v >> 10)));
          wide.push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
        } else {
          wide.push_back(L'\xFFFD');  // a BMP character outside GBK: no table for it here
        }
        i += 4;
      } else {
        wide.push_back(L'\xFFFD');  // cut short: skip the lead byte only, like iconv
        i += 1;
      }
      runStart = i;
      continue;
    }
    i += 2;  // a two-byte character (or a damaged one, which decodeRun reports)
  }
  decodeRun(936, bytes.substr(runStart), wide);
  return wide;
}

std::string encodeWithOwnFourByte(std::wstring_view wide) {
  std::string out;
  size_t runStart = 0;
  for (size_t i = 0; i < wide.size(); ++i) {
    const wchar_t hi = wide[i];
    if (hi < 0xD800 || hi > 0xDBFF || i + 1 >= wide.size() || wide[i + 1] < 0xDC00 ||
        wide[i + 1] > 0xDFFF) {
      continue;
    }
    out += narrow(936, wide.substr(runStart, i - runStart));
    std::uint32_t n = kFirstSupplementary + ((static_cast<std::uint32_t>(hi) - 0xD800) << 10) +
                      (static_cast<std::uint32_t>(wide[i + 1]) - 0xDC00);
    char seq[4];
    seq[3] = static_cast<char>(0x30 + n % 10);
    n /= 10;
    seq[2] = static_cast<char>(0x81 + n % 126);
    n /= 126;
    seq[1] = static_cast<char>(0x30 + n % 10);
    seq[0] = static_cast<char>(0x81 + n / 10);
    out.append(seq, 4);
    ++i;
    runStart = i + 1;
  }
  out += narrow(936, wide.substr(runStart));
  return out;
}

std::error_code lastError() {
  return {static_cast<int>(GetLastError()), std::system_category()};
}

}  // namespace

std::string legacyToUtf8(std::string_view bytes) {
  const LegacyCodec codec = legacyCodec();
  if (codec.ownFourByte) return narrow(CP_UTF8, decodeWithOwnFourByte(bytes));
  std::wstring wide;
  decodeRun(codec.codePage, bytes, wide);
  return narrow(CP_UTF8, wide);
}

std::string utf8ToLegacy(std::string_view utf8) {
  // Invalid UTF-8 becomes U+FFFD here, which GB18030 holds and other code pages turn into '?'.
  const LegacyCodec codec = legacyCodec();
  const std::wstring wide = widen(CP_UTF8, utf8);
  if (codec.ownFourByte) return encodeWithOwnFourByte(wide);
  return narrow(codec.codePage, wide);
}

std::error_code writeAndSync(const std::filesystem::path& path, std::string_view bytes) {
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return lastError();
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(h, p, chunk, &written, nullptr) || written == 0) {
      const std::error_code e = lastError();
      CloseHandle(h);
      return e;
    }
    p += written;
    left -= written;
  }
  if (!FlushFileBuffers(h)) {
    const std::error_code e = lastError();
    CloseHandle(h);
    return e;
  }
  if (!CloseHandle(h)) return lastError();
  return {};
}

std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // WRITE_THROUGH returns only once the rename is on the disk, the counterpart of the
  // directory fsync on Linux.
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return lastError();
  }
  return {};
}

FileStamp fileStamp(const std::filesystem::path& path) {
  FileStamp stamp;
  // Zero sharing would fail while another program has the file open; read attributes only.
  const HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return stamp;
  BY_HANDLE_FILE_INFORMATION info{};
  const BOOL ok = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  if (!ok) return stamp;
  stamp.exists = true;
  stamp.size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
      info.ftLastWriteTime.dwLowDateTime;
  // FILETIME counts 100 ns from 1601; the stamp only needs to change, but keep it in Unix ns
  // like the Linux build.
  constexpr std::uint64_t kEpochDiff = 116444736000000000ull;
  stamp.modifiedNs = static_cast<std::int64_t>(ticks - kEpochDiff) * 100;
  // The file index names the file on its volume; a rename over it gives a new index.
  stamp.identity = (static_cast<std::uint64_t>(info.dwVolumeSerialNumber) << 40) ^
                   (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) ^ info.nFileIndexLow;
  return stamp;
}

std::uint64_t processId() { return static_cast<std::uint64_t>(GetCurrentProcessId()); }

std::string errorText(const std::error_code& ec) { return legacyToUtf8(ec.message()); }

void endProcessNow(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
  std::_Exit(code);  // not reached
}

}  // namespace common::os
