#pragma once
// The desktop wallpaper on Linux: the running desktop is recognised from XDG_CURRENT_DESKTOP
// (and DESKTOP_SESSION) and its own setting is read or changed: GNOME and the desktops built
// on it (Ubuntu, Unity, Budgie, Pantheon, Cinnamon, MATE, UKUI of Kylin) through gsettings,
// Xfce through xfconf-query on every monitor and workspace. Other desktops get a clear
// refusal, so the caller can say once that the wallpaper cannot be set.
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

enum class DesktopFamily {
  Gnome,     // org.gnome.desktop.background (picture-uri, picture-uri-dark)
  Cinnamon,  // org.cinnamon.desktop.background (picture-uri)
  Mate,      // org.mate.background (picture-filename): MATE and UKUI
  Xfce,      // xfconf channel xfce4-desktop
  Unsupported,
};

DesktopFamily desktopFamily(const std::string& xdgCurrentDesktop,
                            const std::string& desktopSession);

// Runs a program with its arguments and gives its exit code and standard output; −1 when it
// could not be started or did not finish in time.
struct CommandResult {
  int exitCode = -1;
  std::string output;
};
using CommandRunner =
    std::function<CommandResult(const std::string& program, const std::vector<std::string>& args)>;
CommandResult runCommand(const std::string& program, const std::vector<std::string>& args);

// Windows' style and tiling values and the desktops' own picture options.
std::string gnomeOptionFor(const Wallpaper& w);  // "stretched", "zoom", "wallpaper", …
void styleFromGnomeOption(const std::string& option, Wallpaper& w);
int xfceStyleFor(const Wallpaper& w);  // 1 centred, 2 tiled, 3 stretched, …
void styleFromXfceStyle(int style, Wallpaper& w);

Wallpaper readDesktopWallpaper(DesktopFamily family, const CommandRunner& run);
IoResult setDesktopWallpaper(DesktopFamily family, const Wallpaper& w, const CommandRunner& run);

// The running desktop, through the real commands.
Wallpaper currentDesktopWallpaper();
IoResult setCurrentDesktopWallpaper(const Wallpaper& w);

}  // namespace platform
