/*
 * Tells the two spellings apart by their first characters and turns one into the other by swapping
 * slashes.
 */
#include "platform/share/address_forms.h"

#include "common/ini_file.h"

namespace platform {

bool isSmbUrl(std::string_view text) {
  return text.size() >= 6 && common::equalsIgnoringLatinCase(text.substr(0, 6), "smb://");
}

bool isUncPath(std::string_view text) { return text.size() >= 2 && text.substr(0, 2) == "\\\\"; }

// Needs at least two characters, as substr(2) throws on less; isUncPath makes sure of that.
std::string smbUrlFromUnc(std::string_view unc) {
  std::string out = "smb://";
  for (char c : unc.substr(2)) out += c == '\\' ? '/' : c;
  return out;
}

std::optional<std::string> uncFromSmbUrl(std::string_view url) {
  if (!isSmbUrl(url)) return std::nullopt;
  const std::string_view rest = url.substr(6);
  const size_t slash = rest.find('/');
  const std::string_view host = rest.substr(0, slash);
  if (host.empty() || host.find(':') != std::string_view::npos) return std::nullopt;
  std::string out = "\\\\";
  for (char c : rest) out += c == '/' ? '\\' : c;
  while (out.size() > 2 && out.back() == '\\') out.pop_back();
  return out;
}

}  // namespace platform
