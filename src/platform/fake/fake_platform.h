#pragma once
// A platform that does nothing to the machine and records every call, for tests and for
// end-to-end runs where the program must not shut the computer down or change the wallpaper.
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

class FakePlatform final : public Platform {
 public:
  // Everything asked of the platform, one line per call, e.g. "shutdownNow", "playSound hint.wav".
  std::vector<std::string> calls;

  std::map<std::string, std::string> autorun;
  Wallpaper wallpaper;
  std::vector<DriveInfo> driveList;
  std::map<std::string, FileTimes> times;
  std::int64_t idleMs = 0;
  Point cursor;
  bool failShutdown = false;
  bool failHotKey = false;
  bool failCommandLine = false;
  // Sounds finish at once unless held; held ones finish when finishSounds() runs.
  bool holdSounds = false;

  std::optional<std::string> autorunValue(const std::string& name) override;
  IoResult setAutorunValue(const std::string& name, const std::string& command) override;
  IoResult removeAutorunValue(const std::string& name) override;
  Wallpaper currentWallpaper() override;
  IoResult setWallpaper(const Wallpaper& w) override;
  void toggleDesktop() override;
  void monitorOff() override;
  IoResult shutdownNow() override;
  std::vector<DriveInfo> drives() override;
  void watchRemovableDisks(std::function<void(DiskEvent)> onEvent) override;
  std::optional<FileTimes> fileTimes(const std::string& path) override;
  IoResult openPath(const std::string& path) override;
  IoResult startProgram(const std::string& program,
                        const std::vector<std::string>& arguments) override;
  IoResult startCommandLine(const std::string& commandLine) override;
  void playSound(const std::string& path, std::function<void()> onFinished) override;
  bool registerHotKey(int id, unsigned modifiers, Key key,
                      std::function<void()> onPressed) override;
  void unregisterHotKey(int id) override;
  std::int64_t millisecondsSinceLastInput() override;
  Point cursorPosition() override;
  void setCursorPosition(Point p) override;
  void leftClick() override;
  void sendKeyToForeground(Key key) override;

  // Test drivers.
  void pressHotKey(int id);
  void diskEvent(DiskEvent e);
  void finishSounds();  // completes the sound that is playing, if any

 private:
  std::map<int, std::function<void()>> hotKeys_;
  std::function<void(DiskEvent)> diskWatcher_;
  std::function<void()> pendingSound_;
};

}  // namespace platform
