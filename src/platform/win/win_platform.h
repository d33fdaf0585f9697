#pragma once
// The Win32 backend of the OS layer, plain C++ with no Qt.
//
// It owns one hidden top-level window that receives the hot-key messages, the device-change
// broadcasts (a message-only window would not get WM_DEVICECHANGE) and the end-of-sound notices.
// Qt's event loop dispatches every message of the thread, so the callbacks run on the UI thread
// that created this object, never inside the call that registered them. Whatever waits (a sound
// playing, the shutdown program running) waits on a worker thread, which posts its end back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/win/command_line.h"

namespace platform {

// Where the backend writes and what it starts; the tests point them at their own.
struct WinPlaces {
  // The autorun entry lives under HKLM where this process may write it (an administrator's
  // install); otherwise under the same key of HKCU, which a standard account may write. An entry
  // in either counts, and removing takes it from both.
  std::wstring autorunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  std::wstring desktopKey = L"Control Panel\\Desktop";  // under HKCU
  // Whether HKLM may be written. Empty: writing is tried, and a refusal falls back to HKCU. The
  // tests answer false to act as a standard account.
  std::function<bool()> machineKeyWritable;
  // The shutdown program and its arguments. An empty program: the system's own shutdown.exe
  // by full path (win::shutdownCall).
  win::ProgramCall shutdown;
};

class WinPlatform final : public Platform {
 public:
  explicit WinPlatform(WinPlaces places = {});
  ~WinPlatform() override;
  WinPlatform(const WinPlatform&) = delete;
  WinPlatform& operator=(const WinPlatform&) = delete;

  std::optional<std::string> autorunValue(const std::string& name) override;
  IoResult setAutorunValue(const std::string& name, const std::string& command) override;
  IoResult removeAutorunValue(const std::string& name) override;
  Wallpaper currentWallpaper() override;
  IoResult setWallpaper(const Wallpaper& wallpaper) override;
  void toggleDesktop() override;
  void monitorOff() override;
  void shutdownNow(std::function<void(IoResult)> done) override;
  std::vector<DriveInfo> drives() override;
  void watchRemovableDisks(std::function<void(DiskEvent)> onEvent) override;
  std::optional<FileTimes> fileTimes(const std::string& path) override;
  IoResult openPath(const std::string& path) override;
  IoResult startProgram(const std::string& program,
                        const std::vector<std::string>& arguments) override;
  IoResult startCommandLine(const std::string& commandLine) override;
  Started openPathProcess(const std::string& path) override;
  Started startProgramProcess(const std::string& program,
                              const std::vector<std::string>& arguments) override;
  void playSound(const std::string& path, std::function<void()> onFinished) override;
  bool registerHotKey(int id, unsigned modifiers, Key key,
                      std::function<void()> onPressed) override;
  void unregisterHotKey(int id) override;
  std::int64_t millisecondsSinceLastInput() override;
  Point cursorPosition() override;
  void setCursorPosition(Point p) override;
  void leftClick() override;
  void sendKeyToForeground(Key key) override;
  bool sendKeyToWindowOf(Key key, const KeyTarget& target) override;
  void watchForeground(std::function<void()> onForeground) override;
  void raiseAboveTopmost(std::uintptr_t window) override;
  // The shell's notification state, the foreground window and the topmost window of another
  // program (screen_holder.h).
  bool screenHeldByOtherProgram() override;
  // WM_ENDSESSION to the hidden window: the closing steps run inside that message, before
  // Windows ends the process.
  void watchSessionEnd(std::function<void()> onEnding) override;

  // Called by the window procedure; public only so that it can reach them.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
