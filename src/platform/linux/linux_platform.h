#pragma once
// Linux desktops (freedesktop): autostart file, the desktop's wallpaper setting, systemd for
// shutdown, mounted removable media as drives, X11 for hot keys and input. Needs a running
// QGuiApplication for sound, shutdown, hot keys and disk watching.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// The programs the backend starts for its services; the tests point them at their own.
struct LinuxPrograms {
  // The shutdown: systemd's power-off by full path (never a program found through PATH).
  std::string shutdown = "/usr/bin/systemctl";
  std::vector<std::string> shutdownArguments = {"poweroff"};
};

class LinuxPlatform final : public Platform {
 public:
  explicit LinuxPlatform(LinuxPrograms programs = {});
  ~LinuxPlatform() override;

  std::optional<std::string> autorunValue(const std::string& name) override;
  IoResult setAutorunValue(const std::string& name, const std::string& command) override;
  IoResult removeAutorunValue(const std::string& name) override;
  Wallpaper currentWallpaper() override;
  IoResult setWallpaper(const Wallpaper& w) override;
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
  // The desktop keeps a window with the stay-on-top hint above others by itself (a full-screen
  // program is not put above it): nothing to watch, and raising is Qt's.
  void watchForeground(std::function<void()>) override {}
  void raiseAboveTopmost(std::uintptr_t) override {}
  // X11's active window and stacking order, and the session bus's screen-saver inhibits.
  bool screenHeldByOtherProgram() override;
  // SIGTERM and SIGHUP (session_watch.h).
  void watchSessionEnd(std::function<void()> onEnding) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The removable media among the mounts listed in /proc/self/mountinfo format, given the
// sysfs root for the "removable" flag of block devices. Letters from 'D' on, in mount order;
// "C" is the root file system. Exposed for tests.
std::vector<DriveInfo> drivesFromMountInfo(const std::string& mountinfo, const std::string& sysRoot);

// The freedesktop autostart entry for the program.
std::string autostartDesktopEntry(const std::string& name, const std::string& command);

}  // namespace platform
