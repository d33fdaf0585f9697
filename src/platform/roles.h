#pragma once
// The operating-system services, one small interface per role, so that a window is handed only
// the roles it uses (the bar its sound and power, the pointer its hot keys and input, …). Every
// backend implements all of them at once through platform::Platform (platform.h). No Qt and no
// OS types here.
//
// Callbacks (end of a sound, outcome of a shutdown, hot key, disk events) are always invoked on
// the thread that runs the event loop, never from inside the call that registered them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/io_result.h"
#include "common/removable_disk.h"
#include "platform/key_target.h"

namespace platform {

using common::DriveInfo;
using common::DriveType;
using common::IoResult;

struct Wallpaper {
  std::string path;   // UTF-8; empty for none
  std::string style;  // "0" centre, "2" stretch, "6" fit, "10" fill (Windows' WallpaperStyle)
  std::string tile;   // "0" or "1" (Windows' TileWallpaper)
};

struct FileTimes {
  std::int64_t created = 0;   // seconds since 1970-01-01 UTC
  std::int64_t modified = 0;
  std::int64_t accessed = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

enum class DiskEvent { Arrived, Removed };

// A program or file started, and the process it was started as: 0 when the system does not
// say (a file handed to a program that was running already, or a system that gives no process).
struct Started {
  IoResult result;
  std::uint64_t process = 0;
};

// Keys the program sends or registers; the backends map them to their own codes.
enum class Key { F5, F8, Escape, Space, Left, Right, PageUp, PageDown };
enum Modifier : unsigned { ModNone = 0, ModAlt = 1, ModCtrl = 2, ModShift = 4 };

// The roles are never owned or deleted through these interfaces (a Platform owns them all).

class Sound {
 public:
  // Plays a wave file in the background; `onFinished` (may be empty) runs once when it has
  // ended or failed. A missing file plays the system's default sound. Starting a sound stops the
  // one that was playing: the stopped sound's onFinished never runs.
  virtual void playSound(const std::string& path, std::function<void()> onFinished) = 0;

 protected:
  ~Sound() = default;
};

class HotKeys {
 public:
  // Registers a system-wide hot key; `onPressed` runs whenever it is pressed.
  virtual bool registerHotKey(int id, unsigned modifiers, Key key,
                              std::function<void()> onPressed) = 0;
  virtual void unregisterHotKey(int id) = 0;

 protected:
  ~HotKeys() = default;
};

// Starting with the system.
class Autorun {
 public:
  // The autorun entry `name` whose data is `command` (the quoted executable path).
  virtual std::optional<std::string> autorunValue(const std::string& name) = 0;
  virtual IoResult setAutorunValue(const std::string& name, const std::string& command) = 0;
  virtual IoResult removeAutorunValue(const std::string& name) = 0;

 protected:
  ~Autorun() = default;
};

class Power {
 public:
  // Forced shutdown of the computer, now. Returns at once; `done` (may be empty) runs once,
  // later, with the outcome: success when the system took the shutdown on, otherwise a Chinese
  // message that says the computer was not shut down and why.
  virtual void shutdownNow(std::function<void(IoResult)> done) = 0;

 protected:
  ~Power() = default;
};

class Drives {
 public:
  virtual std::vector<DriveInfo> drives() = 0;
  // Called on every arrival or removal of a removable disk.
  virtual void watchRemovableDisks(std::function<void(DiskEvent)> onEvent) = 0;
  virtual std::optional<FileTimes> fileTimes(const std::string& path) = 0;

 protected:
  ~Drives() = default;
};

class Desktop {
 public:
  virtual Wallpaper currentWallpaper() = 0;
  virtual IoResult setWallpaper(const Wallpaper& wallpaper) = 0;
  virtual void toggleDesktop() = 0;
  virtual void monitorOff() = 0;

 protected:
  ~Desktop() = default;
};

class Programs {
 public:
  // Opens a file or folder with the program the system associates with it.
  virtual IoResult openPath(const std::string& path) = 0;
  // Starts `program` with `arguments`, each passed as exactly one argument.
  virtual IoResult startProgram(const std::string& program,
                                const std::vector<std::string>& arguments) = 0;
  // Starts a stored command line in a normal window, as the system's Run box would: Windows
  // gets the line as it is (CreateProcess's rules); elsewhere it is split into words by the
  // shell's quoting rules without running a shell (see shell_words.h).
  virtual IoResult startCommandLine(const std::string& commandLine) = 0;
  // openPath and startProgram, also telling the process started.
  virtual Started openPathProcess(const std::string& path) = 0;
  virtual Started startProgramProcess(const std::string& program,
                                      const std::vector<std::string>& arguments) = 0;

 protected:
  ~Programs() = default;
};

class Input {
 public:
  // Milliseconds since the last keyboard or mouse input anywhere in the session.
  virtual std::int64_t millisecondsSinceLastInput() = 0;
  virtual Point cursorPosition() = 0;
  virtual void setCursorPosition(Point p) = 0;
  virtual void leftClick() = 0;
  // A synthetic key press and release, received by the window in front.
  virtual void sendKeyToForeground(Key key) = 0;
  // The same key, meant for a document just opened: sent only when the window in front is a
  // target (isKeyTarget, key_target.h). False, and nothing sent, otherwise.
  virtual bool sendKeyToWindowOf(Key key, const KeyTarget& target) = 0;

 protected:
  ~Input() = default;
};

// Keeping the program's always-on-top windows (the bar, the docked panels) above another
// program's always-on-top window, such as a full-screen slide show or whiteboard program, which
// otherwise covers them as soon as it comes to the front.
class Stacking {
 public:
  // Calls `onForeground` whenever a window of another program comes to the front (an event of
  // the system, not a polling loop). Where the system tells nothing, it is never called.
  virtual void watchForeground(std::function<void()> onForeground) = 0;
  // Puts the top-level window with the native handle `window` on top of every always-on-top
  // window, without activating it.
  virtual void raiseAboveTopmost(std::uintptr_t window) = 0;

 protected:
  ~Stacking() = default;
};

// Whether another program holds the screen: a full-screen video or slide show, the system's
// presentation or busy state, an inhibit of the screen saver. What the program puts over the
// whole screen by itself (the full-screen show after idle minutes) waits while it is held.
class ScreenUse {
 public:
  // Asks the system now; answers at once (a question that needs longer is answered from the
  // last reply and asked again in the background). The rule is screenHeld (screen_holder.h).
  virtual bool screenHeldByOtherProgram() = 0;

 protected:
  ~ScreenUse() = default;
};

// The end of the session from outside the program: the user logs off, the computer shuts down
// or restarts (Windows), the session or the system asks the program to end (SIGTERM, SIGHUP).
class SessionEnd {
 public:
  // `onEnding` runs once, on the event loop's thread, when the session ends. The process may be
  // ended soon after it returns, so it runs the program's closing steps before returning.
  virtual void watchSessionEnd(std::function<void()> onEnding) = 0;

 protected:
  ~SessionEnd() = default;
};

// The claim to be the only running copy of the program for one data folder, held until it is
// destroyed. It ends with the process however that ends (a crash, a power cut): a claim left by
// a copy that is gone never keeps the next start out.
class InstanceClaim {
 public:
  virtual ~InstanceClaim() = default;
};
// The claim for `key` (letters and digits), or nullptr while another running copy holds it.
std::unique_ptr<InstanceClaim> claimInstance(const std::string& key);

// Console output of a program built as a window program (Windows): attaches it to the console of
// the program that started it, when that is a console, so that `classbell --print-status` shows
// its answer in cmd. Output already redirected into a file or a pipe is kept as it is. Does
// nothing where programs always have their standard output.
void attachToParentConsole();

}  // namespace platform
