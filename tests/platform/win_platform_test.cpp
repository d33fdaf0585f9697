// The Win32 backend against a real registry, file system and window system (Wine's, in a
// throwaway prefix, in CI). Every value the backend writes is read back through the Win32 API
// here, never through the backend itself.
#include "platform/win/win_platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first.
#include <dbt.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "../common/temp_dir.h"
#include "common/ini_file.h"
#include "common/path_utf8.h"
#include "common/picture_file.h"
#include "common/removable_disk.h"
#include "common/text_codec.h"
#include "platform/autorun.h"
#include "common/os/os_primitives.h"
#include "platform/win/command_line.h"
#include "platform/win/wide_text.h"

namespace {

using platform::win::fromWide;
using platform::win::toWide;
using platform::WinPlatform;
using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

std::optional<std::wstring> regString(HKEY root, const wchar_t* key, const wchar_t* name) {
  wchar_t buffer[2048] = {};
  DWORD bytes = sizeof buffer;
  DWORD type = 0;
  if (RegGetValueW(root, key, name, RRF_RT_ANY, &type, buffer, &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  if (type != REG_SZ) return L"<not REG_SZ>";
  return std::wstring(buffer);
}

void regDelete(HKEY root, const wchar_t* key, const wchar_t* name) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(root, key, 0, KEY_SET_VALUE, &k) == ERROR_SUCCESS) {
    RegDeleteValueW(k, name);
    RegCloseKey(k);
  }
}

void regSet(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& value) {
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(k);
}

// Runs the thread's messages until `done` holds; a generous limit only stops a broken build
// from hanging CI, it is not a timing check.
template <class Done>
bool pumpUntil(Done done) {
  const ULONGLONG giveUp = GetTickCount64() + 30000;
  while (!done()) {
    if (GetTickCount64() > giveUp) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return true;
}

std::wstring windowsPath(const std::filesystem::path& p) { return p.wstring(); }

TEST(WinCodePage, ChineseSystemGivesGbkBytes) {
  // The CI job runs Wine with a Chinese locale; a classroom PC has code page 936 too.
  ASSERT_EQ(GetACP(), 936u) << "run with LC_ALL=zh_CN.UTF-8";
  EXPECT_EQ(common::os::utf8ToLegacy("春季时间表"),
            "\xB4\xBA\xBC\xBE\xCA\xB1\xBC\xE4\xB1\xED");
}

void removeEverywhere(const wchar_t* name) {
  regDelete(HKEY_LOCAL_MACHINE, kRunKey, name);
  regDelete(HKEY_CURRENT_USER, kRunKey, name);
}

// A backend that acts as a standard account: HKLM may not be written. (The tests below each use
// a value name of their own: ctest runs them in parallel on one registry.)
platform::WinPlaces standardAccount() {
  platform::WinPlaces places;
  places.machineKeyWritable = [] { return false; };
  return places;
}

TEST(WinAutorun, WrittenOnceQuotedAndLeftAloneOnTheSecondStart) {
  removeEverywhere(L"classbell");
  TempDir dir;
  const std::string exe = common::pathToUtf8(dir / "讲台 通" / "classbell.exe");
  const std::string command = platform::autorunCommand(exe);
  {
    WinPlatform first;
    EXPECT_FALSE(first.autorunValue("classbell").has_value());
    const auto outcome = platform::ensureAutorun(first, "classbell", command);
    EXPECT_TRUE(outcome.written);
    ASSERT_TRUE(outcome.result.ok) << outcome.result.error;
  }
  EXPECT_EQ(regString(HKEY_LOCAL_MACHINE, kRunKey, L"classbell"), L"\"" + toWide(exe) + L"\"");
  EXPECT_FALSE(regString(HKEY_CURRENT_USER, kRunKey, L"classbell").has_value());

  // Someone changes the entry (an administrator moving the program); the next start keeps it.
  regSet(HKEY_LOCAL_MACHINE, kRunKey, L"classbell", L"\"C:\\别处\\classbell.exe\"");
  {
    WinPlatform second;
    EXPECT_EQ(second.autorunValue("classbell"), "\"C:\\别处\\classbell.exe\"");
    const auto outcome = platform::ensureAutorun(second, "classbell", command);
    EXPECT_FALSE(outcome.written);
  }
  EXPECT_EQ(regString(HKEY_LOCAL_MACHINE, kRunKey, L"classbell"), L"\"C:\\别处\\classbell.exe\"");

  WinPlatform third;
  ASSERT_TRUE(third.removeAutorunValue("classbell").ok);
  EXPECT_FALSE(regString(HKEY_LOCAL_MACHINE, kRunKey, L"classbell").has_value());
  EXPECT_TRUE(third.removeAutorunValue("classbell").ok) << "removing a missing entry";
}

// A standard account cannot write HKLM: the entry goes to the user's own Run key, silently, and
// is found and removed there.
TEST(WinAutorun, AStandardAccountUsesItsOwnRunKeyWithoutAWord) {
  removeEverywhere(L"classbell_standard");
  const std::string command = "\"C:\\讲台 通\\classbell.exe\"";
  {
    WinPlatform first(standardAccount());
    const auto outcome = platform::ensureAutorun(first, "classbell_standard", command);
    EXPECT_TRUE(outcome.written);
    ASSERT_TRUE(outcome.result.ok) << outcome.result.error;
  }
  EXPECT_EQ(regString(HKEY_CURRENT_USER, kRunKey, L"classbell_standard"), toWide(command));
  EXPECT_FALSE(regString(HKEY_LOCAL_MACHINE, kRunKey, L"classbell_standard").has_value());

  WinPlatform second(standardAccount());
  EXPECT_EQ(second.autorunValue("classbell_standard"), command);
  EXPECT_FALSE(platform::ensureAutorun(second, "classbell_standard", command).written);
  ASSERT_TRUE(second.removeAutorunValue("classbell_standard").ok);
  EXPECT_FALSE(regString(HKEY_CURRENT_USER, kRunKey, L"classbell_standard").has_value());
}

// Wherever the entry is, it counts as present, and removing it leaves it nowhere.
TEST(WinAutorun, AnEntryInEitherKeyCountsAndRemovingTakesItFromBoth) {
  const struct {
    const char* what;
    bool machine;
    bool user;
  } cases[] = {{"HKLM only", true, false}, {"HKCU only", false, true}, {"both", true, true}};
  const wchar_t* name = L"classbell_either";
  for (const auto& c : cases) {
    removeEverywhere(name);
    if (c.machine) regSet(HKEY_LOCAL_MACHINE, kRunKey, name, L"\"C:\\a\\classbell.exe\"");
    if (c.user) regSet(HKEY_CURRENT_USER, kRunKey, name, L"\"C:\\b\\classbell.exe\"");
    WinPlatform p;
    EXPECT_TRUE(p.autorunValue("classbell_either").has_value()) << c.what;
    EXPECT_FALSE(platform::ensureAutorun(p, "classbell_either", "\"C:\\c\\classbell.exe\"").written)
        << c.what;
    const auto removed = p.removeAutorunValue("classbell_either");
    EXPECT_TRUE(removed.ok) << c.what << ": " << removed.error;
    EXPECT_FALSE(regString(HKEY_LOCAL_MACHINE, kRunKey, name).has_value()) << c.what;
    EXPECT_FALSE(regString(HKEY_CURRENT_USER, kRunKey, name).has_value()) << c.what;
    EXPECT_FALSE(p.autorunValue("classbell_either").has_value()) << c.what;
  }
}

// An administrator's entry stays when a standard account asks to remove it, and that is said;
// the user's own copy goes.
TEST(WinAutorun, AMachineEntryAStandardAccountCannotRemoveIsReported) {
  removeEverywhere(L"classbell_machine");
  regSet(HKEY_LOCAL_MACHINE, kRunKey, L"classbell_machine", L"\"C:\\a\\classbell.exe\"");
  regSet(HKEY_CURRENT_USER, kRunKey, L"classbell_machine", L"\"C:\\b\\classbell.exe\"");
  WinPlatform p(standardAccount());
  const auto removed = p.removeAutorunValue("classbell_machine");
  EXPECT_FALSE(removed.ok);
  EXPECT_NE(removed.error.find("无法删除注册表启动项"), std::string::npos) << removed.error;
  EXPECT_TRUE(regString(HKEY_LOCAL_MACHINE, kRunKey, L"classbell_machine").has_value());
  EXPECT_FALSE(regString(HKEY_CURRENT_USER, kRunKey, L"classbell_machine").has_value());
  removeEverywhere(L"classbell_machine");
}

TEST(WinWallpaper, ValuesWrittenAndTheUsersOwnRestored) {
  TempDir dir;
  std::vector<std::uint8_t> black(4 * 25 * 21, 0);
  const auto bmp = common::encodeBmp({black.data(), 25, 21, 25 * 4});
  const auto ours = dir / "壁纸 1.bmp";
  const auto theirs = dir / "我的 照片.bmp";
  writeBytes(ours, bmp);
  writeBytes(theirs, bmp);

  WinPlatform p;
  const platform::Wallpaper own{common::pathToUtf8(theirs), "10", "1"};
  ASSERT_TRUE(p.setWallpaper(own).ok);
  const platform::Wallpaper before = p.currentWallpaper();
  EXPECT_EQ(before.path, own.path);
  EXPECT_EQ(before.style, "10");
  EXPECT_EQ(before.tile, "1");

  const auto r = p.setWallpaper({common::pathToUtf8(ours), "2", "0"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(regString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"), windowsPath(ours));
  EXPECT_EQ(regString(HKEY_CURRENT_USER, kDesktopKey, L"WallPaperStyle"), L"2");
  EXPECT_EQ(regString(HKEY_CURRENT_USER, kDesktopKey, L"TileWallPaper"), L"0");

  ASSERT_TRUE(p.setWallpaper(before).ok);
  EXPECT_EQ(regString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"), windowsPath(theirs));
  EXPECT_EQ(regString(HKEY_CURRENT_USER, kDesktopKey, L"WallPaperStyle"), L"10");
  EXPECT_EQ(regString(HKEY_CURRENT_USER, kDesktopKey, L"TileWallPaper"), L"1");
}

TEST(WinDrives, EveryLetterOfTheSystemWithItsTypeAndRoot) {
  WinPlatform p;
  const auto drives = p.drives();
  const DWORD mask = GetLogicalDrives();
  ASSERT_EQ(drives.size(), static_cast<size_t>(__builtin_popcount(mask)));
  for (const auto& d : drives) {
    ASSERT_TRUE(d.letter >= 'A' && d.letter <= 'Z');
    EXPECT_TRUE(mask & (1u << (d.letter - 'A'))) << d.letter;
    EXPECT_EQ(d.root, std::string(1, d.letter) + ":\\");
    const wchar_t root[] = {static_cast<wchar_t>(d.letter), L':', L'\\', 0};
    const UINT t = GetDriveTypeW(root);
    const auto expected = t == DRIVE_FIXED       ? common::DriveType::Fixed
                          : t == DRIVE_REMOVABLE ? common::DriveType::Removable
                          : t == DRIVE_CDROM     ? common::DriveType::CdRom
                          : t == DRIVE_REMOTE    ? common::DriveType::Remote
                          : t == DRIVE_RAMDISK   ? common::DriveType::RamDisk
                          : t == DRIVE_NO_ROOT_DIR ? common::DriveType::NoRootDir
                                                   : common::DriveType::Unknown;
    EXPECT_EQ(d.type, expected) << d.letter;
  }
  // The system drive is a fixed disk that holds a medium.
  const auto c = std::find_if(drives.begin(), drives.end(), [](auto& d) { return d.letter == 'C'; });
  ASSERT_NE(c, drives.end());
  EXPECT_EQ(c->type, common::DriveType::Fixed);
  EXPECT_TRUE(c->ready);
}

// The job maps two floppy-type letters into the prefix: Q: points nowhere (an empty card-reader
// slot) and R: at a folder (a stick with a medium). The lookup must skip Q: and take R:.
TEST(WinDrives, EmptyRemovableSlotIsSkippedWithoutAsking) {
  if (!std::getenv("JT_WINE_REMOVABLE_DRIVES")) {
    GTEST_SKIP() << "needs the removable letters that scripts/test-windows.sh maps";
  }
  WinPlatform p;
  const auto drives = p.drives();
  const auto find = [&](char letter) {
    return std::find_if(drives.begin(), drives.end(), [&](auto& d) { return d.letter == letter; });
  };
  ASSERT_NE(find('Q'), drives.end());
  ASSERT_NE(find('R'), drives.end());
  EXPECT_EQ(find('Q')->type, common::DriveType::Removable);
  EXPECT_FALSE(find('Q')->ready);
  EXPECT_EQ(find('R')->type, common::DriveType::Removable);
  EXPECT_TRUE(find('R')->ready);
  EXPECT_EQ(common::findRemovableDiskRoot(drives), "R:\\");
}

TEST(WinFiles, TimesOfAFileWithAChineseName) {
  TempDir dir;
  const auto file = dir / "课件 时间.ppt";
  writeBytes(file, "x");
  const HANDLE h = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // 2021-03-04 05:06:07 UTC.
  const std::uint64_t ticks = (1614834367ull * 10000000ull) + 116444736000000000ull;
  FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
  CloseHandle(h);

  WinPlatform p;
  const auto t = p.fileTimes(common::pathToUtf8(file));
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->modified, 1614834367);
  EXPECT_GT(t->created, 1600000000);
  EXPECT_FALSE(p.fileTimes(common::pathToUtf8(dir / "没有.ppt")).has_value());
}

// A settings file another program holds open: one that lets nobody else read it is never
// written over (the read fails, so the write is refused), and one that lets others read but not
// replace it (as an editor or a spreadsheet holds a file) fails the save with the system's
// words; either way the file keeps its bytes and no temporary file is left beside it.
TEST(WinFiles, AFileLockedByAnotherProgramKeepsItsContent) {
  TempDir dir;
  const auto file = dir / "class.ini";
  const std::string before = "[1703]\r\n" + common::toLegacy("张三") + "=1\r\n";
  writeBytes(file, before);
  for (const DWORD share : {DWORD(0), DWORD(FILE_SHARE_READ)}) {
    SCOPED_TRACE(share);
    const HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    common::IniFile ini(file);
    EXPECT_EQ(ini.readResult().ok, share != 0);
    const common::IoResult r = ini.writeInteger("1703", "李四", 1);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("class.ini"), std::string::npos) << r.error;
    CloseHandle(h);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(testing_util::entriesIn(dir.path()), 1u);
  }
}

std::filesystem::path ownFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return std::filesystem::path(buffer).parent_path();
}

std::string encodeArgs(const std::vector<std::string>& args) {
  std::string out;
  for (const auto& a : args) out += std::to_string(a.size()) + ":" + a;
  return out;
}

// The echo child sits in a folder with a blank and Chinese characters and gets arguments that
// would split or merge if they were not quoted; it writes back what its C runtime received.
TEST(WinPrograms, EveryArgumentArrivesAsExactlyOne) {
  TempDir dir;
  const auto folder = dir / "课件 目录";
  std::filesystem::create_directories(folder);
  const auto child = folder / "回声 程序.exe";
  std::filesystem::copy_file(ownFolder() / "argv_echo.exe", child);
  const auto out = dir / "收到 的参数.txt";
  const std::vector<std::string> args = {
      common::pathToUtf8(dir / "第 1 课.pptx"),
      "a.ppt\" /evil \"b",
      "C:\\trailing folder\\",
      "-s -f",
      "",
      "/p",
  };
  std::vector<std::string> call = {common::pathToUtf8(out)};
  call.insert(call.end(), args.begin(), args.end());

  WinPlatform p;
  const auto r = p.startProgram(common::pathToUtf8(child), call);
  ASSERT_TRUE(r.ok) << r.error;
  // Under a busy Wine the renamed file can be seen a moment before it can be opened: wait for
  // its bytes, not for its name.
  ASSERT_TRUE(pumpUntil([&] { return !readBytes(out).empty(); })) << "child wrote nothing";
  EXPECT_EQ(readBytes(out), encodeArgs(args));

  const auto missing = p.startProgram(common::pathToUtf8(folder / "不存在.exe"), {});
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.empty());
}

// The system's error descriptions reach our messages as UTF-8, not in the legacy code page.
TEST(WinErrors, SystemErrorTextIsTheSystemsOwnWordsInUtf8) {
  // Without the closing full stop and line break, which the two may word differently.
  auto trimmed = [](std::string t) {
    for (bool cut = true; cut;) {
      cut = false;
      for (const std::string end : {"\r", "\n", " ", ".", "\xE3\x80\x82"}) {  // ... "。"
        if (t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0) {
          t.resize(t.size() - end.size());
          cut = true;
        }
      }
    }
    return t;
  };
  for (const DWORD code : {DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_DISK_FULL},
                           DWORD{ERROR_WRITE_PROTECT}}) {
    wchar_t* buffer = nullptr;
    ASSERT_NE(FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr),
              0u);
    const std::string expected = fromWide(buffer);
    LocalFree(buffer);
    const std::string text = common::os::errorText(std::error_code(static_cast<int>(code),
                                                                   std::system_category()));
    EXPECT_EQ(trimmed(text), trimmed(expected)) << code;
  }
}

// Index of `window` among the desktop's top-level windows, counted from the top.
int zIndex(HWND window) {
  int i = 0;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT), ++i) {
    if (w == window) return i;
  }
  return -1;
}

// Another program's full-screen top-most window (a slide show) comes over our top-most window;
// the raise puts ours above it again, without taking the focus from it.
TEST(WinStacking, OurWindowGoesBackAboveAnotherProgramsTopmostWindow) {
  WinPlatform p;
  const auto r = p.startProgram(common::pathToUtf8(ownFolder() / "topmost_cover.exe"), {"30"});
  ASSERT_TRUE(r.ok) << r.error;
  HWND cover = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (cover = FindWindowW(L"JtTopmostCover", nullptr)) != nullptr; }));

  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"JtStackingTestBar";
  RegisterClassW(&wc);
  HWND bar = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, L"bar", WS_POPUP,
                             500, 0, 60, 40, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(bar, nullptr);
  ShowWindow(bar, SW_SHOWNOACTIVATE);
  // The slide show comes to the front, above every top-most window.
  SetWindowPos(cover, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(cover);
  ASSERT_TRUE(pumpUntil([&] { return zIndex(cover) < zIndex(bar); }));

  p.raiseAboveTopmost(reinterpret_cast<std::uintptr_t>(bar));
  EXPECT_LT(zIndex(bar), zIndex(cover));
  EXPECT_NE(GetWindowLongW(bar, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_NE(GetForegroundWindow(), bar);
  // A window that is gone is no error.
  DestroyWindow(bar);
  p.raiseAboveTopmost(reinterpret_cast<std::uintptr_t>(bar));
  PostMessageW(cover, WM_CLOSE, 0, 0);
}

TEST(WinPrograms, ShutdownProgramExistsWhereItIsStarted) {
  wchar_t folder[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  ASSERT_GT(n, 0u);
  const auto call = platform::win::shutdownCall(fromWide(folder));
  EXPECT_TRUE(std::filesystem::exists(common::pathFromUtf8(call.program))) << call.program;
}

// The shutdown program runs on a worker; its outcome arrives later, on the UI thread. The echo
// child stands in for shutdown.exe, so that nothing is shut down: it exits 0 after writing the
// arguments it got, and 2 when it got none.
TEST(WinPower, TheShutdownProgramsOutcomeIsReportedLaterOnTheUiThread) {
  TempDir dir;
  const auto child = dir / "关机 程序.exe";
  std::filesystem::copy_file(ownFolder() / "argv_echo.exe", child);
  const std::string program = common::pathToUtf8(child);
  const std::string missing = common::pathToUtf8(dir / "不存在.exe");
  const auto out = dir / "收到 的参数.txt";
  const std::vector<std::string> switches = {"-f", "-s", "-t", "0"};
  std::vector<std::string> accepted = {common::pathToUtf8(out)};
  accepted.insert(accepted.end(), switches.begin(), switches.end());
  const struct {
    const char* what;
    platform::win::ProgramCall call;
    bool ok;
    std::vector<std::string> inMessage;
  } cases[] = {
      {"accepted", {program, accepted}, true, {}},
      {"refused", {program, {}}, false, {program, "退出代码 2", "电脑没有关机"}},
      {"not started", {missing, switches}, false, {"无法启动关机程序", missing, "电脑没有关机"}},
  };
  const DWORD ui = GetCurrentThreadId();
  for (const auto& c : cases) {
    platform::WinPlaces places;
    places.shutdown = c.call;
    WinPlatform p(places);
    std::optional<platform::IoResult> outcome;
    DWORD thread = 0;
    p.shutdownNow([&](platform::IoResult r) {
      outcome = r;
      thread = GetCurrentThreadId();
    });
    EXPECT_FALSE(outcome.has_value()) << c.what << ": never from inside the call";
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); })) << c.what;
    EXPECT_EQ(thread, ui) << c.what;
    EXPECT_EQ(outcome->ok, c.ok) << c.what << ": " << outcome->error;
    for (const auto& part : c.inMessage) {
      EXPECT_NE(outcome->error.find(part), std::string::npos) << c.what << ": " << outcome->error;
    }
  }
  EXPECT_EQ(readBytes(out), encodeArgs(switches));
}

HWND backendWindow() {
  return FindWindowExW(nullptr, nullptr, L"JiangtaitongPlatformWindow", nullptr);
}

TEST(WinCallbacks, HotKeyIsHeldByTheSystemUntilUnregistered) {
  WinPlatform p;
  int pressed = 0;
  ASSERT_TRUE(p.registerHotKey(7, platform::ModAlt, platform::Key::F8, [&] { ++pressed; }));
  // Another owner cannot take Alt+F8 while we hold it.
  EXPECT_FALSE(RegisterHotKey(nullptr, 99, MOD_ALT, VK_F8));

  const HWND w = backendWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GetParent(w), nullptr) << "must be a top-level window to get device broadcasts";
  PostMessageW(w, WM_HOTKEY, 7, MAKELPARAM(MOD_ALT, VK_F8));
  PostMessageW(w, WM_HOTKEY, 8, MAKELPARAM(MOD_ALT, VK_F5));  // not ours: ignored
  EXPECT_EQ(pressed, 0) << "runs from the message loop, not at once";
  ASSERT_TRUE(pumpUntil([&] { return pressed == 1; }));

  p.unregisterHotKey(7);
  EXPECT_TRUE(RegisterHotKey(nullptr, 99, MOD_ALT, VK_F8));
  UnregisterHotKey(nullptr, 99);
}

TEST(WinCallbacks, VolumeArrivalAndRemovalReachTheWatcher) {
  WinPlatform p;
  std::vector<platform::DiskEvent> seen;
  p.watchRemovableDisks([&](platform::DiskEvent e) { seen.push_back(e); });
  const HWND w = backendWindow();
  ASSERT_NE(w, nullptr);
  DEV_BROADCAST_VOLUME volume{};
  volume.dbcv_size = sizeof volume;
  volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  volume.dbcv_unitmask = 1u << ('R' - 'A');
  DEV_BROADCAST_HDR port{};
  port.dbch_size = sizeof port;
  port.dbch_devicetype = DBT_DEVTYP_PORT;
  SendMessageW(w, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume));
  SendMessageW(w, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&port));
  SendMessageW(w, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(&volume));
  EXPECT_EQ(seen, (std::vector<platform::DiskEvent>{platform::DiskEvent::Arrived,
                                                    platform::DiskEvent::Removed}));
}

// Log-off, shutdown or restart: the closing steps run inside WM_ENDSESSION, before Windows may
// end the process, once; a session end that was called off runs nothing.
TEST(WinCallbacks, SessionEndRunsTheClosingStepsOnceInsideTheMessage) {
  WinPlatform p;
  int ran = 0;
  p.watchSessionEnd([&] { ++ran; });
  const HWND w = backendWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(SendMessageW(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_EQ(ran, 0);
  SendMessageW(w, WM_ENDSESSION, FALSE, 0);  // another program refused: the session goes on
  EXPECT_EQ(ran, 0);
  SendMessageW(w, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(ran, 1);
  SendMessageW(w, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(ran, 1);
}

// Another program's window covering the screen (a slide show) holds it; once it is gone the
// screen is as before.
TEST(WinScreen, AnotherProgramsFullScreenWindowHoldsTheScreen) {
  WinPlatform p;
  const bool before = p.screenHeldByOtherProgram();
  const auto r = p.startProgram(common::pathToUtf8(ownFolder() / "topmost_cover.exe"), {"30"});
  ASSERT_TRUE(r.ok) << r.error;
  HWND cover = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (cover = FindWindowW(L"JtTopmostCover", nullptr)) != nullptr; }));
  ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(cover) != FALSE; }));
  EXPECT_TRUE(p.screenHeldByOtherProgram());
  PostMessageW(cover, WM_CLOSE, 0, 0);
  ASSERT_TRUE(pumpUntil([&] { return FindWindowW(L"JtTopmostCover", nullptr) == nullptr; }));
  EXPECT_EQ(p.screenHeldByOtherProgram(), before);
}

// Wine here has no sound device, so playing fails at once; the end notice must come anyway,
// later, on this thread, and only for the sound that was started last.
TEST(WinCallbacks, SoundEndRunsLaterOnTheUiThreadForTheLastSoundOnly) {
  WinPlatform p;
  TempDir dir;
  const DWORD ui = GetCurrentThreadId();
  int firstEnded = 0;
  int secondEnded = 0;
  DWORD thread = 0;
  p.playSound(common::pathToUtf8(dir / "没有的声音.wav"), [&] { ++firstEnded; });
  p.playSound(common::pathToUtf8(dir / "hint.wav"), [&] {
    ++secondEnded;
    thread = GetCurrentThreadId();
  });
  EXPECT_EQ(secondEnded, 0);
  ASSERT_TRUE(pumpUntil([&] { return secondEnded == 1; }));
  EXPECT_EQ(thread, ui);
  // Let any stale notice of the first sound arrive: it must not run its callback.
  p.playSound(common::pathToUtf8(dir / "third.wav"), nullptr);
  MSG msg;
  const ULONGLONG until = GetTickCount64() + 300;
  while (GetTickCount64() < until) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
  EXPECT_EQ(firstEnded, 0);
  EXPECT_EQ(secondEnded, 1);
}

TEST(WinInput, CursorMovesWhereAsked) {
  WinPlatform p;
  p.setCursorPosition({123, 45});
  POINT pt{};
  ASSERT_TRUE(GetCursorPos(&pt));
  EXPECT_EQ(pt.x, 123);
  EXPECT_EQ(pt.y, 45);
  EXPECT_EQ(p.cursorPosition().x, 123);
  EXPECT_GE(p.millisecondsSinceLastInput(), 0);
}

}  // namespace
