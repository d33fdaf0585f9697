#pragma once
// Every operating-system service the program uses, behind one interface. No Qt and no OS
// types here: the Windows backend is plain Win32, the Linux backend uses the desktop's
// services, and the fake records what was asked of it for tests.
//
// Callbacks (hot key, disk events, end of a sound) are always invoked on the thread that runs
// the event loop, never from inside the call that registered them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/io_result.h"
#include "common/removable_disk.h"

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

// Keys the program sends or registers; the backends map them to their own codes.
enum class Key { F5, F8, Escape, Space, Left, Right, PageUp, PageDown };
enum Modifier : unsigned { ModNone = 0, ModAlt = 1, ModCtrl = 2, ModShift = 4 };

class Platform {
 public:
  virtual ~Platform() = default;

  // --- start with the system -------------------------------------------------------------
  // The autorun entry `name` whose data is `command` (the quoted executable path).
  virtual std::optional<std::string> autorunValue(const std::string& name) = 0;
  virtual IoResult setAutorunValue(const std::string& name, const std::string& command) = 0;
  virtual IoResult removeAutorunValue(const std::string& name) = 0;

  // --- desktop ---------------------------------------------------------------------------
  virtual Wallpaper currentWallpaper() = 0;
  virtual IoResult setWallpaper(const Wallpaper& wallpaper) = 0;
  virtual void toggleDesktop() = 0;
  virtual void monitorOff() = 0;

  // --- power -----------------------------------------------------------------------------
  // Forced shutdown of the computer, now.
  virtual IoResult shutdownNow() = 0;

  // --- drives and files ------------------------------------------------------------------
  virtual std::vector<DriveInfo> drives() = 0;
  // Called on every arrival or removal of a removable disk.
  virtual void watchRemovableDisks(std::function<void(DiskEvent)> onEvent) = 0;
  virtual std::optional<FileTimes> fileTimes(const std::string& path) = 0;

  // --- programs --------------------------------------------------------------------------
  // Opens a file or folder with the program the system associates with it.
  virtual IoResult openPath(const std::string& path) = 0;
  // Starts `program` with `arguments`, each passed as exactly one argument.
  virtual IoResult startProgram(const std::string& program,
                                const std::vector<std::string>& arguments) = 0;
  // Starts a stored command line in a normal window, as the system's Run box would: Windows
  // gets the line as it is (CreateProcess's rules); elsewhere it is split into words by the
  // shell's quoting rules without running a shell (see shell_words.h).
  virtual IoResult startCommandLine(const std::string& commandLine) = 0;

  // --- sound -----------------------------------------------------------------------------
  // Plays a wave file in the background; `onFinished` (may be empty) runs when it has ended
  // or failed. A missing file plays the system's default sound. Starting a sound stops the
  // one that was playing (its onFinished does not run).
  virtual void playSound(const std::string& path, std::function<void()> onFinished) = 0;

  // --- input -----------------------------------------------------------------------------
  // Registers a system-wide hot key; `onPressed` runs whenever it is pressed.
  virtual bool registerHotKey(int id, unsigned modifiers, Key key,
                              std::function<void()> onPressed) = 0;
  virtual void unregisterHotKey(int id) = 0;
  // Milliseconds since the last keyboard or mouse input anywhere in the session.
  virtual std::int64_t millisecondsSinceLastInput() = 0;
  virtual Point cursorPosition() = 0;
  virtual void setCursorPosition(Point p) = 0;
  virtual void leftClick() = 0;
  // A synthetic key press and release, received by the window in front.
  virtual void sendKeyToForeground(Key key) = 0;
};

// The backend for this system (Windows or Linux). JT_PLATFORM=fake selects the recording fake.
std::unique_ptr<Platform> createPlatform();

}  // namespace platform
