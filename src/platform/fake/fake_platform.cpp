/*
 * Keeps the platform's state in plain members: requests that would act on the machine append a
 * line to `calls`, and queries answer from the members. Sounds and shutdowns are asked for first
 * and reported later. Each gets a number, and its report goes through endSound or reportShutdown,
 * whether a posted task or a finishPending call triggers it. The number lets a late task find that
 * its sound or shutdown has already been dealt with. Watchers and hot-key callbacks are stored
 * until a test driver runs them.
 */
#include "platform/fake/fake_platform.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "common/atomic_file.h"

namespace platform {

FakePlatform::FakePlatform(Post post) : post_(std::move(post)) {}

std::optional<std::string> FakePlatform::autorunValue(const std::string& name) {
  const auto it = autorun.find(name);
  if (it == autorun.end()) return std::nullopt;
  return it->second;
}

IoResult FakePlatform::setAutorunValue(const std::string& name, const std::string& command) {
  calls.push_back("setAutorunValue " + name + " " + command);
  autorun[name] = command;
  return IoResult::success();
}

IoResult FakePlatform::removeAutorunValue(const std::string& name) {
  calls.push_back("removeAutorunValue " + name);
  autorun.erase(name);
  return IoResult::success();
}

// JT_FAKE_WALLPAPER names a file that stands for the desktop's wallpaper setting, so that an
// end-to-end run can give the program a wallpaper of the teacher's own and see what it set:
// three lines, the path, the style and the tiling.
Wallpaper FakePlatform::currentWallpaper() {
  // The variable is looked up on each call and wins over the member. If the file cannot be opened,
  // `w` comes back as constructed and no error is reported.
  if (const char* file = std::getenv("JT_FAKE_WALLPAPER")) {
    std::ifstream in(file);
    Wallpaper w;
    std::getline(in, w.path);
    std::getline(in, w.style);
    std::getline(in, w.tile);
    return w;
  }
  return wallpaper;
}

IoResult FakePlatform::setWallpaper(const Wallpaper& w) {
  calls.push_back("setWallpaper " + w.path);
  // The member is set before the file is written, so it holds the new wallpaper even when the
  // write fails and that failure is returned.
  wallpaper = w;
  if (const char* file = std::getenv("JT_FAKE_WALLPAPER")) {
    return common::writeFileAtomic(file, w.path + "\n" + w.style + "\n" + w.tile + "\n");
  }
  return IoResult::success();
}

void FakePlatform::toggleDesktop() { calls.push_back("toggleDesktop"); }
void FakePlatform::monitorOff() { calls.push_back("monitorOff"); }

void FakePlatform::shutdownNow(std::function<void(IoResult)> done) {
  calls.push_back("shutdownNow");
  const std::uint64_t number = ++lastShutdown_;
  // shutdownResult is copied at the time of the request, so changing it afterwards affects only
  // later shutdowns.
  shutdowns_.push_back({number, shutdownResult, std::move(done)});
  if (post_) {
    // The weak reference expires with the fake, so the task checks it before it touches `this`.
    post_([alive = std::weak_ptr<int>(alive_), this, number] {
      if (alive.lock()) reportShutdown(number);
    });
  }
}

bool FakePlatform::finishPendingShutdowns() {
  // The numbers are collected first because reportShutdown erases from shutdowns_ and a callback
  // may add to it. A shutdown asked for from a callback is not in this list and waits for the next
  // call.
  std::vector<std::uint64_t> numbers;
  for (const auto& s : shutdowns_) numbers.push_back(s.number);
  for (const auto n : numbers) reportShutdown(n);
  return !numbers.empty();
}

bool FakePlatform::reportShutdown(std::uint64_t number) {
  const auto it = std::find_if(shutdowns_.begin(), shutdowns_.end(),
                               [number](const PendingShutdown& s) { return s.number == number; });
  // Already reported by the other route, so `done` runs at most once for a request.
  if (it == shutdowns_.end()) return false;
  // The entry is taken out before `done` runs: a callback that calls shutdownNow changes the
  // vector, and `it` would no longer be valid.
  PendingShutdown s = std::move(*it);
  shutdowns_.erase(it);
  if (s.done) s.done(s.result);
  return true;
}

std::vector<DriveInfo> FakePlatform::drives() { return driveList; }

void FakePlatform::watchRemovableDisks(std::function<void(DiskEvent)> onEvent) {
  diskWatcher_ = std::move(onEvent);
}

std::optional<FileTimes> FakePlatform::fileTimes(const std::string& path) {
  const auto it = times.find(path);
  if (it == times.end()) return std::nullopt;
  return it->second;
}

IoResult FakePlatform::openPath(const std::string& path) {
  calls.push_back("openPath " + path);
  return IoResult::success();
}

IoResult FakePlatform::startProgram(const std::string& program,
                                    const std::vector<std::string>& arguments) {
  std::string line = "startProgram " + program;
  for (const auto& a : arguments) line += " [" + a + "]";
  calls.push_back(line);
  return IoResult::success();
}

Started FakePlatform::openPathProcess(const std::string& path) {
  // Going through openPath records the same "openPath" line, so the calls list does not show which
  // of the two was used.
  return {openPath(path), startedProcess};
}

Started FakePlatform::startProgramProcess(const std::string& program,
                                          const std::vector<std::string>& arguments) {
  return {startProgram(program, arguments), startedProcess};
}

IoResult FakePlatform::startCommandLine(const std::string& commandLine) {
  calls.push_back("startCommandLine " + commandLine);
  if (failCommandLine) return IoResult::failure("无法启动 " + commandLine);
  return IoResult::success();
}

void FakePlatform::playSound(const std::string& path, std::function<void()> onFinished) {
  calls.push_back("playSound " + path);
  // A sound that was playing stops here and never reports its end.
  const std::uint64_t number = ++lastSound_;
  // From here the task posted for an earlier sound no longer matches. If sound 2 starts while 1
  // plays, the task for 1 calls endSound(1), finds 2 and leaves the callback of 2 alone.
  playingSound_ = number;
  soundDone_ = std::move(onFinished);
  if (post_) {
    post_([alive = std::weak_ptr<int>(alive_), this, number] {
      if (alive.lock()) endSound(number);
    });
  }
}

bool FakePlatform::finishPendingSounds() { return endSound(playingSound_); }

bool FakePlatform::endSound(std::uint64_t number) {
  // finishPendingSounds passes playingSound_ itself, which equals itself even when nothing plays,
  // so 0 has to be refused separately.
  if (number == 0 || number != playingSound_) return false;
  // The number and the callback are cleared before the callback runs. It may call playSound, and
  // clearing afterwards would wipe out the sound it started.
  playingSound_ = 0;
  if (auto done = std::exchange(soundDone_, nullptr)) done();
  return true;
}

bool FakePlatform::registerHotKey(int id, unsigned modifiers, Key key,
                                  std::function<void()> onPressed) {
  calls.push_back("registerHotKey " + std::to_string(id) + " " + std::to_string(modifiers) + " " +
                  std::to_string(static_cast<int>(key)));
  // The refused attempt is still recorded, and a callback registered earlier under this id stays
  // in place.
  if (failHotKey) return false;
  hotKeys_[id] = std::move(onPressed);
  return true;
}

void FakePlatform::unregisterHotKey(int id) {
  calls.push_back("unregisterHotKey " + std::to_string(id));
  hotKeys_.erase(id);
}

// JT_FAKE_IDLE_MS sets the time since the last input that the running program sees, so that an
// end-to-end run reaches the idle time without waiting for it.
std::int64_t FakePlatform::millisecondsSinceLastInput() {
  if (const char* text = std::getenv("JT_FAKE_IDLE_MS")) {
    char* end = nullptr;
    const long long ms = std::strtoll(text, &end, 10);
    // The whole text must be a number of zero or more: "5000" gives 5000, while "5s" and "-1" fall
    // back to idleMs.
    if (end != text && *end == '\0' && ms >= 0) return ms;
  }
  return idleMs;
}
Point FakePlatform::cursorPosition() { return cursor; }

void FakePlatform::setCursorPosition(Point p) {
  calls.push_back("setCursorPosition " + std::to_string(p.x) + "," + std::to_string(p.y));
  cursor = p;
}

void FakePlatform::leftClick() { calls.push_back("leftClick"); }

void FakePlatform::sendKeyToForeground(Key key) {
  calls.push_back("sendKeyToForeground " + std::to_string(static_cast<int>(key)));
}

bool FakePlatform::sendKeyToWindowOf(Key key, const KeyTarget& target) {
  // A refused key leaves a "keyNotSent" line, so a test can tell a refusal from a key that was
  // never asked for.
  if (!isKeyTarget(target, frontProcess, frontTitle)) {
    calls.push_back("keyNotSent " + std::to_string(static_cast<int>(key)) + " " + target.titlePart);
    return false;
  }
  calls.push_back("sendKeyToWindowOf " + std::to_string(static_cast<int>(key)) + " " +
                  target.titlePart);
  return true;
}

void FakePlatform::watchForeground(std::function<void()> onForeground) {
  calls.push_back("watchForeground");
  foregroundWatcher_ = std::move(onForeground);
}

void FakePlatform::raiseAboveTopmost(std::uintptr_t window) {
  calls.push_back("raiseAboveTopmost " + std::to_string(window));
}

bool FakePlatform::screenHeldByOtherProgram() {
  if (system.screenHeld) return system.screenHeld();
  return screenHeld;
}

void FakePlatform::watchSessionEnd(std::function<void()> onEnding) {
  calls.push_back("watchSessionEnd");
  // Copied here and moved only in the next line; the other order would store a moved-from
  // function. With the system part filled in, both endSession and the system can run the watcher.
  sessionEndWatcher_ = onEnding;
  if (system.watchSessionEnd) system.watchSessionEnd(std::move(onEnding));
}

bool FakePlatform::endSession() {
  if (!sessionEndWatcher_) return false;
  // A copy is run, so the watcher may call watchSessionEnd and replace the member while it is
  // still running.
  const auto watcher = sessionEndWatcher_;
  watcher();
  return true;
}

void FakePlatform::foregroundChanged() {
  if (foregroundWatcher_) foregroundWatcher_();
}

void FakePlatform::pressHotKey(int id) {
  const auto it = hotKeys_.find(id);
  if (it != hotKeys_.end()) it->second();
}

void FakePlatform::diskEvent(DiskEvent e) {
  if (diskWatcher_) diskWatcher_(e);
}

}  // namespace platform
