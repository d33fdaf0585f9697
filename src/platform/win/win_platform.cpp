#include "platform/win/win_platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: these need its types.
#include <dbt.h>
#include <dwmapi.h>
#include <mmsystem.h>
#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>

#include <atomic>
#include <cstring>
#include <map>
#include <string_view>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/screen_holder.h"
#include "platform/win/command_line.h"
#include "platform/win/wide_text.h"

namespace platform {
namespace {

using win::buildCommandLine;
using win::fromWide;
using win::ProgramCall;
using win::shutdownCall;
using win::toWide;

constexpr wchar_t kWindowClass[] = L"JiangtaitongPlatformWindow";
constexpr UINT kSoundEnded = WM_APP + 1;
constexpr UINT kShutdownDone = WM_APP + 2;

// Windows' own text for an error code, in the system's language (Chinese in a classroom).
std::string systemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out;
  if (n > 0 && text) {
    std::wstring w(text, n);
    while (!w.empty() && (w.back() == L'\n' || w.back() == L'\r' || w.back() == L' ')) w.pop_back();
    out = fromWide(w);
  }
  if (text) LocalFree(text);
  if (out.empty()) out = "错误代码 " + std::to_string(code);
  return out;
}

IoResult failure(const std::string& what, DWORD code) {
  return IoResult::failure(what + "：" + systemMessage(code));
}

// --- registry ------------------------------------------------------------------------------

std::optional<std::wstring> readRegString(HKEY root, const std::wstring& key,
                                          const std::wstring& name) {
  const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  DWORD bytes = 0;
  if (RegGetValueW(root, key.c_str(), name.c_str(), flags, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(root, key.c_str(), name.c_str(), flags, nullptr, value.data(), &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(wcsnlen(value.c_str(), value.size()));
  return value;
}

// Creates the key when it is missing.
LONG writeRegString(HKEY root, const std::wstring& key, const std::wstring& name,
                    const std::wstring& value) {
  HKEY k = nullptr;
  LONG rc = RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegSetValueExW(k, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(k);
  return rc;
}

// Removes value `name`; a missing key or value counts as removed.
LONG deleteRegValue(HKEY root, const std::wstring& key, const std::wstring& name) {
  HKEY k = nullptr;
  LONG rc = RegOpenKeyExW(root, key.c_str(), 0, KEY_SET_VALUE, &k);
  if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegDeleteValueW(k, name.c_str());
  RegCloseKey(k);
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

// --- programs ------------------------------------------------------------------------------

// Starts a command line; with `process`, hands its handle over (the caller closes it).
DWORD startProcess(std::wstring line, bool hidden, HANDLE* process = nullptr) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (hidden) {
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
  }
  PROCESS_INFORMATION pi{};
  // No application name: the quoted program at the start of the line is looked up the usual
  // way, so "Explorer.exe" without a folder works as it does from the Run box.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                      hidden ? CREATE_NO_WINDOW : 0, nullptr, nullptr, &si, &pi)) {
    return GetLastError();
  }
  CloseHandle(pi.hThread);
  if (process) {
    *process = pi.hProcess;
  } else {
    CloseHandle(pi.hProcess);
  }
  return ERROR_SUCCESS;
}

// Starts the program with its arguments, each one argument.
DWORD startProcess(const std::string& program, const std::vector<std::string>& arguments,
                   bool hidden, HANDLE* process = nullptr) {
  return startProcess(toWide(buildCommandLine(program, arguments)), hidden, process);
}

// Runs the shutdown program to its end. Nothing when `stop` is set first (the backend is going).
std::optional<IoResult> runShutdown(const ProgramCall& call, HANDLE stop) {
  HANDLE process = nullptr;
  const DWORD rc = startProcess(call.program, call.arguments, true, &process);
  if (rc != ERROR_SUCCESS) {
    return IoResult::failure("无法启动关机程序 " + call.program + "，电脑没有关机：" +
                             systemMessage(rc));
  }
  const HANDLE waits[] = {process, stop};
  const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  DWORD code = 0;
  const bool ended = woken == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code);
  CloseHandle(process);
  if (!ended) return std::nullopt;
  if (code == 0) return IoResult::success();
  // shutdown.exe ends with the system's error code (no privilege, a shutdown already under way).
  return IoResult::failure("系统没有接受关机（" + call.program + " 退出代码 " +
                           std::to_string(code) + "），电脑没有关机：" + systemMessage(code));
}

// --- input ---------------------------------------------------------------------------------

UINT virtualKey(Key key) {
  switch (key) {
    case Key::F5: return VK_F5;
    case Key::F8: return VK_F8;
    case Key::Escape: return VK_ESCAPE;
    case Key::Space: return VK_SPACE;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::PageUp: return VK_PRIOR;
    case Key::PageDown: return VK_NEXT;
  }
  return 0;
}

UINT hotKeyModifiers(unsigned modifiers) {
  // Without NOREPEAT a held Alt+F8 would start and stop the pointer over and over.
  UINT m = MOD_NOREPEAT;
  if (modifiers & ModAlt) m |= MOD_ALT;
  if (modifiers & ModCtrl) m |= MOD_CONTROL;
  if (modifiers & ModShift) m |= MOD_SHIFT;
  return m;
}

DriveType driveType(UINT t) {
  switch (t) {
    case DRIVE_NO_ROOT_DIR: return DriveType::NoRootDir;
    case DRIVE_REMOVABLE: return DriveType::Removable;
    case DRIVE_FIXED: return DriveType::Fixed;
    case DRIVE_REMOTE: return DriveType::Remote;
    case DRIVE_CDROM: return DriveType::CdRom;
    case DRIVE_RAMDISK: return DriveType::RamDisk;
    default: return DriveType::Unknown;
  }
}

std::int64_t unixSeconds(const FILETIME& ft) {
  const std::int64_t ticks = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
  constexpr std::int64_t kEpochDiff = 116444736000000000LL;  // 1601 -> 1970 in 100 ns
  return (ticks - kEpochDiff) / 10000000;
}

struct ComRelease {
  void operator()(IUnknown* p) const { p->Release(); }
};

}  // namespace

struct WinPlatform::Impl {
  WinPlaces places;
  HWND window = nullptr;
  std::map<int, std::function<void()>> hotKeys;
  std::function<void(DiskEvent)> diskWatcher;
  HWINEVENTHOOK foregroundHook = nullptr;
  std::function<void()> foregroundWatcher;
  std::function<void()> sessionEndWatcher;
  bool sessionEnded = false;

  // Sounds: each plays synchronously on a thread of its own (PlaySound has no end notice when
  // asynchronous) and posts kSoundEnded with its number. Only the newest number's callback
  // runs; a newer PlaySound stops the older one inside winmm.
  struct Job {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Job> soundJobs;
  std::function<void()> soundFinished;
  WPARAM soundNumber = 0;

  // Shutdowns: the program runs on a thread of its own, which stores the outcome under the
  // mutex and posts kShutdownDone with its number; the callback runs on the UI thread.
  std::vector<Job> shutdownJobs;
  HANDLE stopWaiting = nullptr;  // set when the backend goes: workers stop waiting at once
  std::mutex shutdownMutex;
  std::map<WPARAM, IoResult> shutdownOutcomes;  // under shutdownMutex
  std::map<WPARAM, std::function<void(IoResult)>> shutdownDone;
  WPARAM lastShutdown = 0;

  static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self) {
      switch (msg) {
        case WM_HOTKEY: {
          const auto it = self->hotKeys.find(static_cast<int>(wp));
          if (it != self->hotKeys.end()) {
            const auto callback = it->second;  // it may unregister itself
            if (callback) callback();
          }
          return 0;
        }
        case WM_DEVICECHANGE: {
          const auto* hdr = reinterpret_cast<const DEV_BROADCAST_HDR*>(lp);
          if ((wp == DBT_DEVICEARRIVAL || wp == DBT_DEVICEREMOVECOMPLETE) && hdr &&
              hdr->dbch_devicetype == DBT_DEVTYP_VOLUME && self->diskWatcher) {
            const auto callback = self->diskWatcher;
            callback(wp == DBT_DEVICEARRIVAL ? DiskEvent::Arrived : DiskEvent::Removed);
          }
          return TRUE;
        }
        case WM_QUERYENDSESSION:
          return TRUE;  // the program never holds the session up
        case WM_ENDSESSION:
          // The session really ends (log-off, shutdown, restart): Windows may end the process as
          // soon as this returns, so the closing steps run now.
          if (wp && !self->sessionEnded && self->sessionEndWatcher) {
            self->sessionEnded = true;
            const auto callback = self->sessionEndWatcher;
            callback();
          }
          return 0;
        case kSoundEnded:
          if (wp == self->soundNumber) {
            if (auto done = std::exchange(self->soundFinished, nullptr)) done();
          }
          return 0;
        case kShutdownDone: {
          IoResult outcome;
          {
            const std::lock_guard<std::mutex> lock(self->shutdownMutex);
            const auto it = self->shutdownOutcomes.find(wp);
            if (it == self->shutdownOutcomes.end()) return 0;
            outcome = std::move(it->second);
            self->shutdownOutcomes.erase(it);
          }
          const auto it = self->shutdownDone.find(wp);
          if (it == self->shutdownDone.end()) return 0;
          const auto done = std::move(it->second);
          self->shutdownDone.erase(it);
          if (done) done(outcome);
          return 0;
        }
        default:
          break;
      }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  // Out-of-context hooks are called on the thread that set them, from its message loop; the
  // hook handle tells which backend set it.
  static std::map<HWINEVENTHOOK, Impl*>& foregroundHooks() {
    static std::map<HWINEVENTHOOK, Impl*> hooks;
    return hooks;
  }
  static void CALLBACK foregroundEvent(HWINEVENTHOOK hook, DWORD, HWND window, LONG object, LONG,
                                       DWORD, DWORD) {
    if (object != OBJID_WINDOW || !window) return;
    const auto it = foregroundHooks().find(hook);
    if (it == foregroundHooks().end() || !it->second->foregroundWatcher) return;
    const auto callback = it->second->foregroundWatcher;
    callback();
  }

  bool machineKeyWritable() const {
    return !places.machineKeyWritable || places.machineKeyWritable();
  }

  static void reap(std::vector<Job>& jobs, bool all) {
    for (auto it = jobs.begin(); it != jobs.end();) {
      if (all || it->done->load()) {
        if (it->thread.joinable()) it->thread.join();
        it = jobs.erase(it);
      } else {
        ++it;
      }
    }
  }
};

WinPlatform::WinPlatform(WinPlaces places) : impl_(std::make_unique<Impl>()) {
  impl_->places = std::move(places);
  impl_->stopWaiting = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Impl::windowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);  // fails harmlessly when a second instance registered it already
  // A hidden top-level window, not a message-only one: only top-level windows receive the
  // WM_DEVICECHANGE broadcasts for removable disks.
  impl_->window = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, instance, impl_.get());
}

WinPlatform::~WinPlatform() {
  for (const auto& [id, callback] : impl_->hotKeys) {
    (void)callback;
    UnregisterHotKey(impl_->window, id);
  }
  if (!impl_->soundJobs.empty()) PlaySoundW(nullptr, nullptr, 0);
  Impl::reap(impl_->soundJobs, true);
  if (impl_->stopWaiting) SetEvent(impl_->stopWaiting);
  Impl::reap(impl_->shutdownJobs, true);
  if (impl_->stopWaiting) CloseHandle(impl_->stopWaiting);
  if (impl_->foregroundHook) {
    UnhookWinEvent(impl_->foregroundHook);
    Impl::foregroundHooks().erase(impl_->foregroundHook);
  }
  if (impl_->window) DestroyWindow(impl_->window);
}

// --- staying above other programs' top-most windows ----------------------------------------

void WinPlatform::watchForeground(std::function<void()> onForeground) {
  impl_->foregroundWatcher = std::move(onForeground);
  if (impl_->foregroundHook || !impl_->foregroundWatcher) return;
  // Only other processes' windows: raising our own windows must not call us back.
  impl_->foregroundHook =
      SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                      &Impl::foregroundEvent, 0, 0,
                      WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  if (impl_->foregroundHook) Impl::foregroundHooks()[impl_->foregroundHook] = impl_.get();
}

void WinPlatform::raiseAboveTopmost(std::uintptr_t window) {
  const HWND hwnd = reinterpret_cast<HWND>(window);
  if (!hwnd || !IsWindow(hwnd)) return;
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// --- whether another program holds the screen ----------------------------------------------

namespace {

ScreenRect rectOf(const RECT& r) {
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
          static_cast<int>(r.bottom)};
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    reinterpret_cast<std::vector<ScreenRect>*>(data)->push_back(rectOf(info.rcMonitor));
  }
  return TRUE;
}

// The desktop itself (the shell's window and the layers behind the icons) covers the monitor
// too, but nobody watches it.
bool isDesktop(HWND w) {
  if (w == GetShellWindow() || w == GetDesktopWindow()) return true;
  wchar_t name[32] = {};
  GetClassNameW(w, name, 32);
  return std::wstring_view(name) == L"Progman" || std::wstring_view(name) == L"WorkerW";
}

std::optional<WindowOnScreen> windowOnScreen(HWND w) {
  if (!w || !IsWindowVisible(w) || IsIconic(w) || isDesktop(w)) return std::nullopt;
  // Store apps that are suspended keep visible windows that DWM does not draw.
  DWORD cloaked = 0;
  if (SUCCEEDED(DwmGetWindowAttribute(w, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked) {
    return std::nullopt;
  }
  RECT r{};
  if (!GetWindowRect(w, &r)) return std::nullopt;
  DWORD process = 0;
  GetWindowThreadProcessId(w, &process);
  WindowOnScreen out;
  out.ownProcess = process == GetCurrentProcessId();
  out.frame = rectOf(r);
  return out;
}

}  // namespace

bool WinPlatform::screenHeldByOtherProgram() {
  ScreenFacts facts;
  QUERY_USER_NOTIFICATION_STATE state{};
  if (SUCCEEDED(SHQueryUserNotificationState(&state))) {
    facts.system = static_cast<NotificationState>(static_cast<int>(state));
  }
  EnumDisplayMonitors(nullptr, nullptr, &addMonitor, reinterpret_cast<LPARAM>(&facts.monitors));
  facts.active = windowOnScreen(GetForegroundWindow());
  // Top to bottom: the first ordinary window of another program.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) continue;
    const auto window = windowOnScreen(w);
    if (!window || window->ownProcess) continue;
    facts.topOther = window;
    break;
  }
  return screenHeld(facts);
}

void WinPlatform::watchSessionEnd(std::function<void()> onEnding) {
  impl_->sessionEndWatcher = std::move(onEnding);
}

// --- one running copy per data folder ---------------------------------------------------------

namespace {
// A named mutex of the session: the system releases it when the process ends in any way. (A
// lock file naming a process id would keep the program out after a power cut whenever another
// process happens to get that id.)
class MutexClaim final : public InstanceClaim {
 public:
  explicit MutexClaim(HANDLE mutex) : mutex_(mutex) {}
  ~MutexClaim() override { CloseHandle(mutex_); }

 private:
  HANDLE mutex_;
};
}  // namespace

std::unique_ptr<InstanceClaim> claimInstance(const std::string& key) {
  const std::wstring name = L"Local\\jiangtaitong-" + toWide(key);
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (!mutex) return nullptr;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return nullptr;
  }
  return std::make_unique<MutexClaim>(mutex);
}

// --- console output ----------------------------------------------------------------------------

void attachToParentConsole() {
  // Output already going to a file or a pipe (a script, the tests) stays there.
  auto redirected = [](DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
  };
  const bool outRedirected = redirected(STD_OUTPUT_HANDLE);
  const bool errRedirected = redirected(STD_ERROR_HANDLE);
  if (outRedirected && errRedirected) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from Explorer: no console
  SetConsoleOutputCP(CP_UTF8);  // the program writes UTF-8
  if (!outRedirected) {
    FILE* f = nullptr;
    (void)freopen_s(&f, "CONOUT$", "w", stdout);
  }
  if (!errRedirected) {
    FILE* f = nullptr;
    (void)freopen_s(&f, "CONOUT$", "w", stderr);
  }
}

// --- start with the system -----------------------------------------------------------------

std::optional<std::string> WinPlatform::autorunValue(const std::string& name) {
  const auto& key = impl_->places.autorunKey;
  const std::wstring value = toWide(name);
  for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    if (const auto v = readRegString(root, key, value)) return fromWide(*v);
  }
  return std::nullopt;
}

IoResult WinPlatform::setAutorunValue(const std::string& name, const std::string& command) {
  const auto& key = impl_->places.autorunKey;
  const std::wstring value = toWide(name);
  const std::wstring data = toWide(command);
  if (impl_->machineKeyWritable() &&
      writeRegString(HKEY_LOCAL_MACHINE, key, value, data) == ERROR_SUCCESS) {
    deleteRegValue(HKEY_CURRENT_USER, key, value);  // one entry, or the program starts twice
    return IoResult::success();
  }
  // A standard account may not write the machine's key; the user's own starts the program at
  // that user's logon just as well, and nobody needs to be told.
  const LONG rc = writeRegString(HKEY_CURRENT_USER, key, value, data);
  if (rc != ERROR_SUCCESS) return failure("无法写入注册表启动项", static_cast<DWORD>(rc));
  return IoResult::success();
}

IoResult WinPlatform::removeAutorunValue(const std::string& name) {
  const auto& key = impl_->places.autorunKey;
  const std::wstring value = toWide(name);
  LONG machine = ERROR_SUCCESS;
  if (readRegString(HKEY_LOCAL_MACHINE, key, value)) {
    machine = impl_->machineKeyWritable() ? deleteRegValue(HKEY_LOCAL_MACHINE, key, value)
                                          : ERROR_ACCESS_DENIED;
  }
  const LONG user = deleteRegValue(HKEY_CURRENT_USER, key, value);
  if (machine != ERROR_SUCCESS) return failure("无法删除注册表启动项", static_cast<DWORD>(machine));
  if (user != ERROR_SUCCESS) return failure("无法删除注册表启动项", static_cast<DWORD>(user));
  return IoResult::success();
}

// --- desktop -------------------------------------------------------------------------------

Wallpaper WinPlatform::currentWallpaper() {
  const auto& key = impl_->places.desktopKey;
  Wallpaper w;
  w.path = fromWide(readRegString(HKEY_CURRENT_USER, key, L"Wallpaper").value_or(L""));
  w.style = fromWide(readRegString(HKEY_CURRENT_USER, key, L"WallPaperStyle").value_or(L""));
  w.tile = fromWide(readRegString(HKEY_CURRENT_USER, key, L"TileWallPaper").value_or(L""));
  return w;
}

IoResult WinPlatform::setWallpaper(const Wallpaper& wallpaper) {
  const auto& key = impl_->places.desktopKey;
  const std::pair<const wchar_t*, const std::string*> values[] = {
      {L"TileWallPaper", &wallpaper.tile},
      {L"WallPaperStyle", &wallpaper.style},
      {L"Wallpaper", &wallpaper.path},
  };
  for (const auto& [name, text] : values) {
    if (name != std::wstring_view(L"Wallpaper") && text->empty()) continue;  // leave as it is
    const LONG rc = writeRegString(HKEY_CURRENT_USER, key, name, toWide(*text));
    if (rc != ERROR_SUCCESS) return failure("无法写入桌面壁纸设置", static_cast<DWORD>(rc));
  }
  // The path is passed again here: since Windows 7 a null file name no longer means "apply the
  // stored values" but "go back to the default wallpaper". The style values are read from the
  // registry by this call, and the change is broadcast to Explorer.
  std::wstring path = toWide(wallpaper.path);
  if (!SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, path.data(),
                             SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)) {
    return failure("无法更换桌面壁纸", GetLastError());
  }
  return IoResult::success();
}

void WinPlatform::toggleDesktop() {
  // The shell's automation object, late bound, exactly as a script would call it.
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    CLSID clsid{};
    IDispatch* raw = nullptr;
    if (SUCCEEDED(CLSIDFromProgID(L"Shell.Application", &clsid)) &&
        SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                   IID_IDispatch, reinterpret_cast<void**>(&raw)))) {
      const std::unique_ptr<IDispatch, ComRelease> shell(raw);
      wchar_t method[] = L"ToggleDesktop";
      LPOLESTR names[] = {method};
      DISPID id = 0;
      if (SUCCEEDED(shell->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
        DISPPARAMS none{};
        shell->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr,
                      nullptr);
      }
    }
  }
  if (SUCCEEDED(init)) CoUninitialize();
}

void WinPlatform::monitorOff() {
  // Sent to our own top-level window; its default handling asks the system to power the
  // monitor down (2 = off). Broadcasting instead could hang on a frozen window.
  SendMessageW(impl_->window, WM_SYSCOMMAND, SC_MONITORPOWER, 2);
}

// --- power ---------------------------------------------------------------------------------

void WinPlatform::shutdownNow(std::function<void(IoResult)> done) {
  Impl::reap(impl_->shutdownJobs, false);
  const WPARAM number = ++impl_->lastShutdown;
  impl_->shutdownDone[number] = std::move(done);
  std::optional<IoResult> outcome;
  ProgramCall call = impl_->places.shutdown;
  if (call.program.empty()) {
    wchar_t folder[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
      outcome = IoResult::failure("无法找到关机程序 shutdown.exe，电脑没有关机：" +
                                  systemMessage(GetLastError()));
    } else {
      call = shutdownCall(fromWide(std::wstring_view(folder, n)));
    }
  }
  // Even an outcome known now goes through the worker and the message queue: the caller hears
  // of it later, never inside this call.
  Impl* self = impl_.get();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::thread worker([self, number, call = std::move(call), outcome, finished]() mutable {
    if (!outcome) outcome = runShutdown(call, self->stopWaiting);
    if (outcome) {
      {
        const std::lock_guard<std::mutex> lock(self->shutdownMutex);
        self->shutdownOutcomes[number] = std::move(*outcome);
      }
      PostMessageW(self->window, kShutdownDone, number, 0);
    }
    finished->store(true);
  });
  impl_->shutdownJobs.push_back({std::move(worker), std::move(finished)});
}

// --- drives and files ----------------------------------------------------------------------

std::vector<DriveInfo> WinPlatform::drives() {
  std::vector<DriveInfo> out;
  const DWORD mask = GetLogicalDrives();
  // An empty card-reader slot or CD drive would otherwise make Windows pop up "There is no
  // disk in the drive" while we only look. The mode is per thread and put back afterwards.
  DWORD oldMode = 0;
  const BOOL modeSet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
  for (int i = 0; i < 26; ++i) {
    if (!(mask & (1u << i))) continue;
    DriveInfo d;
    d.letter = static_cast<char>('A' + i);
    const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', L'\0'};
    d.root = fromWide(root);
    d.type = driveType(GetDriveTypeW(root));
    // Network drives are not probed: a lost server makes the probe hang for many seconds, and
    // only removable drives are ever chosen. The root folder is asked for as well because Wine
    // answers the volume query for a removable letter even when nothing is behind it.
    if (d.type != DriveType::Remote && d.type != DriveType::NoRootDir) {
      const DWORD attributes = GetFileAttributesW(root);
      d.ready = GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    out.push_back(std::move(d));
  }
  if (modeSet) SetThreadErrorMode(oldMode, nullptr);
  return out;
}

void WinPlatform::watchRemovableDisks(std::function<void(DiskEvent)> onEvent) {
  impl_->diskWatcher = std::move(onEvent);
}

std::optional<FileTimes> WinPlatform::fileTimes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(toWide(path).c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  return FileTimes{unixSeconds(data.ftCreationTime), unixSeconds(data.ftLastWriteTime),
                   unixSeconds(data.ftLastAccessTime)};
}

// --- programs ------------------------------------------------------------------------------

IoResult WinPlatform::openPath(const std::string& path) {
  const HINSTANCE rc =
      ShellExecuteW(nullptr, L"open", toWide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (reinterpret_cast<INT_PTR>(rc) <= 32) return failure("无法打开 " + path, GetLastError());
  return IoResult::success();
}

IoResult WinPlatform::startProgram(const std::string& program,
                                   const std::vector<std::string>& arguments) {
  const DWORD rc = startProcess(program, arguments, false);
  if (rc != ERROR_SUCCESS) return failure("无法启动 " + program, rc);
  return IoResult::success();
}

Started WinPlatform::openPathProcess(const std::string& path) {
  const std::wstring file = toWide(path);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) return {failure("无法打开 " + path, GetLastError()), 0};
  // No process when a running program (or a DDE conversation) took the file over.
  std::uint64_t id = 0;
  if (info.hProcess) {
    id = GetProcessId(info.hProcess);
    CloseHandle(info.hProcess);
  }
  return {IoResult::success(), id};
}

Started WinPlatform::startProgramProcess(const std::string& program,
                                         const std::vector<std::string>& arguments) {
  HANDLE process = nullptr;
  const DWORD rc = startProcess(program, arguments, false, &process);
  if (rc != ERROR_SUCCESS) return {failure("无法启动 " + program, rc), 0};
  const std::uint64_t id = GetProcessId(process);
  CloseHandle(process);
  return {IoResult::success(), id};
}

IoResult WinPlatform::startCommandLine(const std::string& commandLine) {
  // As given: CreateProcess finds the program itself, also an unquoted path with blanks.
  const DWORD rc = startProcess(toWide(commandLine), false);
  if (rc != ERROR_SUCCESS) return failure("无法启动 " + commandLine, rc);
  return IoResult::success();
}

// --- sound ---------------------------------------------------------------------------------

void WinPlatform::playSound(const std::string& path, std::function<void()> onFinished) {
  Impl::reap(impl_->soundJobs, false);
  const WPARAM number = ++impl_->soundNumber;
  impl_->soundFinished = std::move(onFinished);
  auto done = std::make_shared<std::atomic<bool>>(false);
  const HWND window = impl_->window;
  std::wstring file = toWide(path);
  // Without SND_NODEFAULT a missing file plays the system's default sound, as it should.
  std::thread worker([window, number, done, file = std::move(file)] {
    PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_SYNC);
    PostMessageW(window, kSoundEnded, number, 0);
    done->store(true);
  });
  impl_->soundJobs.push_back({std::move(worker), std::move(done)});
}

// --- input ---------------------------------------------------------------------------------

bool WinPlatform::registerHotKey(int id, unsigned modifiers, Key key,
                                 std::function<void()> onPressed) {
  if (impl_->hotKeys.count(id)) unregisterHotKey(id);
  if (!RegisterHotKey(impl_->window, id, hotKeyModifiers(modifiers), virtualKey(key))) {
    return false;
  }
  impl_->hotKeys[id] = std::move(onPressed);
  return true;
}

void WinPlatform::unregisterHotKey(int id) {
  if (impl_->hotKeys.erase(id)) UnregisterHotKey(impl_->window, id);
}

std::int64_t WinPlatform::millisecondsSinceLastInput() {
  LASTINPUTINFO info{};
  info.cbSize = sizeof info;
  if (!GetLastInputInfo(&info)) return 0;
  // Both are 32-bit tick counts; the unsigned difference stays right across their wrap-around.
  return static_cast<std::int64_t>(static_cast<DWORD>(GetTickCount() - info.dwTime));
}

Point WinPlatform::cursorPosition() {
  POINT p{};
  GetCursorPos(&p);
  return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

void WinPlatform::setCursorPosition(Point p) { SetCursorPos(p.x, p.y); }

void WinPlatform::leftClick() {
  INPUT in[2] = {};
  in[0].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].type = INPUT_MOUSE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
}

namespace {

// Key-down messages straight to `front`, sent and posted twice each: some presentation programs
// only react to one of the two ways. Sending waits at most half a second for a window that does
// not answer. Then a press and release at the system level, which reaches whatever has the focus.
void sendKey(HWND front, UINT vk) {
  if (front) {
    const LPARAM lp = 1 | static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16);
    for (int i = 0; i < 2; ++i) {
      SendMessageTimeoutW(front, WM_KEYDOWN, vk, lp, SMTO_ABORTIFHUNG, 500, nullptr);
      PostMessageW(front, WM_KEYDOWN, vk, lp);
    }
  }
  INPUT in[2] = {};
  in[0].type = INPUT_KEYBOARD;
  in[0].ki.wVk = static_cast<WORD>(vk);
  in[1] = in[0];
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

}  // namespace

void WinPlatform::sendKeyToForeground(Key key) { sendKey(GetForegroundWindow(), virtualKey(key)); }

bool WinPlatform::sendKeyToWindowOf(Key key, const KeyTarget& target) {
  const HWND front = GetForegroundWindow();
  if (!front) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(front, &process);
  // GetWindowTextW reads another process's caption without waiting for that process.
  wchar_t title[512] = {};
  const int length = GetWindowTextW(front, title, 512);
  if (!isKeyTarget(target, process, fromWide(std::wstring_view(title, length > 0 ? static_cast<size_t>(length) : 0u)))) {
    return false;
  }
  sendKey(front, virtualKey(key));
  return true;
}

}  // namespace platform
