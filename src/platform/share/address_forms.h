#pragma once
// The two spellings of one folder on a file server: "smb://server/share/folder" (Linux desktops)
// and "\\server\share\folder" (Windows). Teachers type the one their last school used, so each
// backend turns the other into its own.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool isSmbUrl(std::string_view text);  // starts with "smb://", any letter case
bool isUncPath(std::string_view text);  // starts with two backslashes

// "\\server\share\folder" → "smb://server/share/folder".
std::string smbUrlFromUnc(std::string_view unc);
// "smb://server/share/folder" → "\\server\share\folder"; nullopt when the address names a port
// (a UNC path cannot) or has no server.
std::optional<std::string> uncFromSmbUrl(std::string_view url);

}  // namespace platform
