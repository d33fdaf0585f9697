#pragma once
// A platform that does nothing to the machine and records every call, for tests and for
// end-to-end runs where the program must not shut the computer down or change the wallpaper.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

class FakePlatform final : public Platform {
 public:
  // Hands `task` to the event loop, which runs it later on its own thread.
  using Post = std::function<void(std::function<void()>)>;

  // Like every backend, the fake never reports the end of a sound or the outcome of a shutdown
  // from inside the call. Made without `post` (unit tests), nothing is reported by itself: the
  // test ends the playing sound with finishPendingSounds() and reports shutdowns with
  // finishPendingShutdowns() when it chooses. Made with `post` (the running program with
  // JT_PLATFORM=fake), both are reported on their own through the event loop.
  FakePlatform() = default;
  explicit FakePlatform(Post post);

  // Everything asked of the platform, one line per call, e.g. "shutdownNow", "playSound hint.wav".
  std::vector<std::string> calls;

  std::map<std::string, std::string> autorun;
  Wallpaper wallpaper;
  std::vector<DriveInfo> driveList;
  std::map<std::string, FileTimes> times;
  std::int64_t idleMs = 0;
  Point cursor;
  // The outcome that shutdowns asked for from now on report.
  IoResult shutdownResult = IoResult::success();
  bool failHotKey = false;
  bool failCommandLine = false;
  // openPathProcess and startProgramProcess answer with this process (0: the system did not say).
  std::uint64_t startedProcess = 0;
  // The window in front, as sendKeyToWindowOf sees it.
  std::uint64_t frontProcess = 0;
  std::string frontTitle;
  // Another program holds the screen (a full-screen video or slide show).
  bool screenHeld = false;

  // The running program on the fake (JT_PLATFORM=fake) still reads the screen and hears the
  // end of its session from the system where that changes nothing on the machine: the factory
  // fills these with the system's own answers. Empty in unit tests.
  struct SystemParts {
    std::function<bool()> screenHeld;
    std::function<void(std::function<void()>)> watchSessionEnd;
  };
  SystemParts system;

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
  void watchForeground(std::function<void()> onForeground) override;
  void raiseAboveTopmost(std::uintptr_t window) override;
  bool screenHeldByOtherProgram() override;
  void watchSessionEnd(std::function<void()> onEnding) override;

  // Test drivers.
  // The session ends (log-off, shutdown, SIGTERM): runs the watcher. False when none watches.
  bool endSession();
  // Another program's window came to the front.
  void foregroundChanged();
  void pressHotKey(int id);
  void diskEvent(DiskEvent e);
  // Ends the sound that is playing now, as if it had played to its end, and runs its
  // onFinished. A sound started from there is the next one pending. False when none played.
  bool finishPendingSounds();
  // Reports the outcome of every shutdown asked for so far. False when there was none.
  bool finishPendingShutdowns();

 private:
  bool endSound(std::uint64_t number);
  bool reportShutdown(std::uint64_t number);

  Post post_;
  std::function<void()> foregroundWatcher_;
  std::function<void()> sessionEndWatcher_;
  // Work posted to the event loop does nothing once the fake is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::map<int, std::function<void()>> hotKeys_;
  std::function<void(DiskEvent)> diskWatcher_;
  std::uint64_t lastSound_ = 0;
  std::uint64_t playingSound_ = 0;  // 0: none
  std::function<void()> soundDone_;
  struct PendingShutdown {
    std::uint64_t number;
    IoResult result;
    std::function<void(IoResult)> done;
  };
  std::uint64_t lastShutdown_ = 0;
  std::vector<PendingShutdown> shutdowns_;
};

}  // namespace platform
