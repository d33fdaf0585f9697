/*
 * Reads and sets the wallpaper by running the desktop's own command-line tools and translating
 * between Windows' style values and the desktop's options. desktopFamily picks the family;
 * schemaOf then names the gsettings keys, while Xfce first lists its properties and works on
 * those. The commands go through the CommandRunner passed in, and the functions at the end supply
 * runCommand and the running desktop. When setting, the picture command decides success and the
 * results of the style commands are dropped.
 */
#include "platform/linux/desktop_wallpaper.h"

#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace platform {
namespace {

std::string lower(std::string s) {
  // tolower is undefined for negative values, which bytes of UTF-8 text can be where char is
  // signed, hence the cast to unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// gsettings prints strings quoted: 'file:///home/t/a.jpg'.
std::string unquoted(const std::string& s) {
  std::string t = trimmed(s);
  // The length check keeps a lone quote from being taken as both the opening and the closing one.
  if (t.size() >= 2 && (t.front() == '\'' || t.front() == '"') && t.back() == t.front()) {
    t = t.substr(1, t.size() - 2);
  }
  return t;
}

std::string fileUri(const std::string& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path))
      .toString(QUrl::FullyEncoded)
      .toStdString();
}

std::string pathOfUri(const std::string& uri) {
  if (uri.rfind("file://", 0) != 0) return uri;
  return QUrl(QString::fromStdString(uri)).toLocalFile().toStdString();
}

struct Schema {
  const char* name;
  const char* pictureKey;
  bool uri;          // the key holds a file:// URI (else a plain path)
  bool darkVariant;  // GNOME 42 and later also show picture-uri-dark in dark mode
};

Schema schemaOf(DesktopFamily family) {
  switch (family) {
    case DesktopFamily::Cinnamon:
      return {"org.cinnamon.desktop.background", "picture-uri", true, false};
    case DesktopFamily::Mate:
      return {"org.mate.background", "picture-filename", false, false};
    // Stands for Gnome alone, since both callers deal with Unsupported and Xfce before they ask
    // for a schema.
    default:
      return {"org.gnome.desktop.background", "picture-uri", true, true};
  }
}

// The backdrop properties of the xfce4-desktop channel that name a picture, one for every
// monitor and workspace: /backdrop/screen0/monitorHDMI-1/workspace0/last-image.
std::vector<std::string> xfceImageProperties(const CommandRunner& run) {
  const CommandResult list = run("xfconf-query", {"-c", "xfce4-desktop", "-l"});
  std::vector<std::string> out;
  // A failed listing looks like a desktop without pictures: reading then gives a default
  // Wallpaper, and setting gives the refusal.
  if (list.exitCode != 0) return out;
  std::istringstream lines(list.output);
  std::string line;
  while (std::getline(lines, line)) {
    line = trimmed(line);
    const std::string suffix = "/last-image";
    // The length is checked before the subtraction: "/backdrop/" has 10 characters and the suffix
    // 11, so the position would wrap around and compare would throw.
    if (line.rfind("/backdrop/", 0) == 0 && line.size() > suffix.size() &&
        line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
      out.push_back(line);
    }
  }
  return out;
}

std::string styleProperty(const std::string& imageProperty) {
  // Only "last-image" is cut and the slash stays, so ".../workspace0/last-image" gives
  // ".../workspace0/image-style".
  return imageProperty.substr(0, imageProperty.size() - std::string("last-image").size()) +
         "image-style";
}

IoResult unsupported() {
  return IoResult::failure(
      "这个桌面环境不支持由本软件设置壁纸（支持 GNOME、Cinnamon、MATE、UKUI 和 Xfce）。");
}

}  // namespace

DesktopFamily desktopFamily(const std::string& xdgCurrentDesktop,
                            const std::string& desktopSession) {
  // XDG_CURRENT_DESKTOP is a colon-separated list, most specific first ("ubuntu:GNOME").
  std::vector<std::string> names;
  std::istringstream parts(lower(xdgCurrentDesktop));
  std::string part;
  while (std::getline(parts, part, ':')) names.push_back(trimmed(part));
  // Added last, so the session name counts only when nothing in the list was recognised.
  names.push_back(lower(trimmed(desktopSession)));
  for (const std::string& n : names) {
    if (n.empty()) continue;
    if (n == "x-cinnamon" || n == "cinnamon") return DesktopFamily::Cinnamon;
    if (n == "mate" || n == "ukui") return DesktopFamily::Mate;
    if (n == "xfce" || n == "xfce4" || n == "xubuntu") return DesktopFamily::Xfce;
    if (n == "gnome" || n == "ubuntu" || n == "unity" || n == "budgie" || n == "budgie-desktop" ||
        n == "pantheon" || n == "gnome-classic" || n == "gnome-flashback" || n == "zorin" ||
        n == "pop") {
      return DesktopFamily::Gnome;
    }
  }
  return DesktopFamily::Unsupported;
}

CommandResult runCommand(const std::string& program, const std::vector<std::string>& args) {
  QProcess p;
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  p.start(QString::fromStdString(program), list);
  CommandResult r;
  // Blocks the caller for up to 2 seconds for the start and 3 more for the end. On failure the
  // process is killed and given half a second to go, and `r` still holds exit code -1 and no
  // output.
  if (!p.waitForStarted(2000) || !p.waitForFinished(3000)) {
    p.kill();
    p.waitForFinished(500);
    return r;
  }
  // A crashed program has no meaningful exit code, so it counts as -1, like one that never
  // started.
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.output = p.readAllStandardOutput().toStdString();
  return r;
}

std::string gnomeOptionFor(const Wallpaper& w) {
  // Tiling is tested first and wins over the style: tile "1" with style "10" gives "wallpaper",
  // not "zoom". A style not listed here ends up centred.
  if (w.tile == "1") return "wallpaper";
  if (w.style == "2") return "stretched";
  if (w.style == "6") return "scaled";
  if (w.style == "10") return "zoom";
  if (w.style == "22") return "spanned";
  return "centered";
}

void styleFromGnomeOption(const std::string& option, Wallpaper& w) {
  const std::string o = unquoted(option);
  // The reverse of gnomeOptionFor. An option it does not know becomes style "0" without tiling,
  // which would be written back as "centered".
  w.tile = o == "wallpaper" ? "1" : "0";
  w.style = o == "stretched" ? "2"
            : o == "scaled"  ? "6"
            : o == "zoom"    ? "10"
            : o == "spanned" ? "22"
                             : "0";
}

int xfceStyleFor(const Wallpaper& w) {
  if (w.tile == "1") return 2;
  if (w.style == "2") return 3;
  if (w.style == "6") return 4;
  if (w.style == "10") return 5;
  // Style "22" has no number of its own here, so it is set as 1 and reads back as "0".
  return 1;
}

void styleFromXfceStyle(int style, Wallpaper& w) {
  w.tile = style == 2 ? "1" : "0";
  w.style = style == 3 ? "2" : style == 4 ? "6" : style == 5 ? "10" : "0";
}

Wallpaper readDesktopWallpaper(DesktopFamily family, const CommandRunner& run) {
  Wallpaper w;
  if (family == DesktopFamily::Unsupported) return w;
  if (family == DesktopFamily::Xfce) {
    const std::vector<std::string> images = xfceImageProperties(run);
    if (images.empty()) return w;
    // Only the first property is read, so with several monitors or workspaces its picture and
    // style stand for all of them.
    const CommandResult image = run("xfconf-query", {"-c", "xfce4-desktop", "-p", images.front()});
    if (image.exitCode == 0) w.path = trimmed(image.output);
    const CommandResult style =
        run("xfconf-query", {"-c", "xfce4-desktop", "-p", styleProperty(images.front())});
    // When the style cannot be read, 3 is assumed, which becomes style "2". Output that is not a
    // number gives 0 from atoi and so style "0".
    styleFromXfceStyle(style.exitCode == 0 ? std::atoi(trimmed(style.output).c_str()) : 3, w);
    return w;
  }
  const Schema schema = schemaOf(family);
  const CommandResult picture = run("gsettings", {"get", schema.name, schema.pictureKey});
  if (picture.exitCode == 0) {
    const std::string value = unquoted(picture.output);
    w.path = schema.uri ? pathOfUri(value) : value;
  }
  const CommandResult options = run("gsettings", {"get", schema.name, "picture-options"});
  // The fallback is quoted like real gsettings output and becomes style "10". The path read above
  // is kept even when this command fails.
  styleFromGnomeOption(options.exitCode == 0 ? options.output : "'zoom'", w);
  return w;
}

IoResult setDesktopWallpaper(DesktopFamily family, const Wallpaper& w, const CommandRunner& run) {
  if (family == DesktopFamily::Unsupported) return unsupported();
  if (family == DesktopFamily::Xfce) {
    const std::vector<std::string> images = xfceImageProperties(run);
    if (images.empty()) return unsupported();
    for (const std::string& property : images) {
      // The first picture that cannot be set ends the loop with a failure; properties handled
      // before it keep the new picture. A style that cannot be set is ignored.
      if (run("xfconf-query", {"-c", "xfce4-desktop", "-p", property, "-s", w.path}).exitCode !=
          0) {
        return IoResult::failure("无法设置 Xfce 桌面壁纸（xfconf-query 失败）。");
      }
      (void)run("xfconf-query", {"-c", "xfce4-desktop", "-p", styleProperty(property), "-s",
                                 std::to_string(xfceStyleFor(w))});
    }
    return IoResult::success();
  }
  const Schema schema = schemaOf(family);
  // The same value serves the light and the dark key: a URI for GNOME and Cinnamon, the plain path
  // for MATE.
  const std::string value = schema.uri ? fileUri(w.path) : w.path;
  if (run("gsettings", {"set", schema.name, schema.pictureKey, value}).exitCode != 0) {
    return IoResult::failure("无法设置桌面壁纸（gsettings 失败）。");
  }
  // Older GNOME has no dark variant; its failure changes nothing.
  if (schema.darkVariant) (void)run("gsettings", {"set", schema.name, "picture-uri-dark", value});
  (void)run("gsettings", {"set", schema.name, "picture-options", gnomeOptionFor(w)});
  return IoResult::success();
}

namespace {
DesktopFamily runningDesktop() {
  const char* current = std::getenv("XDG_CURRENT_DESKTOP");
  const char* session = std::getenv("DESKTOP_SESSION");
  // getenv gives null for an unset variable, and a std::string must not be built from null. With
  // both unset the result is Unsupported.
  return desktopFamily(current ? current : "", session ? session : "");
}
}  // namespace

Wallpaper currentDesktopWallpaper() { return readDesktopWallpaper(runningDesktop(), runCommand); }

IoResult setCurrentDesktopWallpaper(const Wallpaper& w) {
  return setDesktopWallpaper(runningDesktop(), w, runCommand);
}

}  // namespace platform
