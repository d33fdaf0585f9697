/*
 * Asks the shell for the known folders and probes write access by creating a file. Both folder
 * queries go through knownFolder, whose empty path means the lookup failed; localAppData passes
 * that on, while programsFolders drops it.
 */
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "platform/user_folders.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path knownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  fs::path result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path) {
    result = fs::path(path);
  }
  // The shell requires this release even after a failed call; null is accepted.
  CoTaskMemFree(path);
  return result;
}

class WinUserFolders final : public UserFolders {
 public:
  fs::path localAppData() override { return knownFolder(FOLDERID_LocalAppData); }

  std::vector<fs::path> programsFolders() override {
    std::vector<fs::path> folders;
    for (const KNOWNFOLDERID* id : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86}) {
      fs::path p = knownFolder(*id);
      // On 32-bit Windows both ids name the same folder, which is then listed once.
      if (!p.empty() && (folders.empty() || folders.front() != p)) folders.push_back(std::move(p));
    }
    return folders;
  }

  bool canCreateFilesIn(const fs::path& folder) override {
    // A hidden temporary file that the system deletes when its handle closes, so a crash here
    // leaves nothing behind in the teacher's (or the program's) folder.
    const std::wstring name = L".jt-write-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount64());
    // CREATE_NEW refuses an existing file, so none is overwritten or deleted. An empty folder
    // leaves a relative path, which tests the current folder.
    const HANDLE h = CreateFileW((folder / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_FLAG_DELETE_ON_CLOSE,
                                 nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
  }
};

}  // namespace

std::unique_ptr<UserFolders> createUserFolders() { return std::make_unique<WinUserFolders>(); }

}  // namespace platform
