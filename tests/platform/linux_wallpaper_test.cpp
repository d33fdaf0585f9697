/*
 * Checks the Linux wallpaper code without touching a real desktop: commands meant for gsettings or
 * xfconf-query go to a Script, which logs each as one line of text and plays back a stored result.
 * A test fills in the answers first, passes runner() to the set or read function, then compares
 * the logged lines or the parsed Wallpaper. Style and tile travel as digit strings, and the tests
 * pin how they turn into each desktop's own words or numbers and back. The desktop recognition and
 * style mapping tests need no Script.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/linux/desktop_wallpaper.h"

namespace {

using platform::DesktopFamily;

TEST(LinuxWallpaper, DesktopIsRecognisedFromTheSessionNames) {
  struct Case {
    const char* current;
    const char* session;
    DesktopFamily family;
  };
  // The first text may hold several names joined by colons. When it is empty the session name
  // decides, so "" with "xubuntu" gives Xfce.
  const Case cases[] = {
      {"ubuntu:GNOME", "ubuntu", DesktopFamily::Gnome},
      {"GNOME", "", DesktopFamily::Gnome},
      {"Unity", "", DesktopFamily::Gnome},
      {"Budgie:GNOME", "", DesktopFamily::Gnome},
      {"X-Cinnamon", "cinnamon", DesktopFamily::Cinnamon},
      {"MATE", "", DesktopFamily::Mate},
      {"UKUI", "ukui", DesktopFamily::Mate},
      {"XFCE", "xfce", DesktopFamily::Xfce},
      {"", "xubuntu", DesktopFamily::Xfce},
      {"KDE", "plasma", DesktopFamily::Unsupported},
      {"", "", DesktopFamily::Unsupported},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::desktopFamily(c.current, c.session), c.family) << c.current << c.session;
  }
}

// Records every command and answers from a table of "program arg arg …" → result.
struct Script {
  std::vector<std::string> calls;
  std::map<std::string, platform::CommandResult> answers;
  // The returned lambda keeps a pointer to this Script, so the Script must stay alive and in place
  // for as long as the runner is used.
  platform::CommandRunner runner() {
    return [this](const std::string& program, const std::vector<std::string>& args) {
      std::string line = program;
      // Arguments are joined with blanks and no quoting, so a key in answers must be spelled
      // exactly this way, and an argument containing a blank looks like two in the log.
      for (const std::string& a : args) line += " " + a;
      calls.push_back(line);
      const auto it = answers.find(line);
      if (it != answers.end()) return it->second;
      // A command without a stored answer succeeds with no output, so a test lists just the
      // commands whose output or failure matters to it.
      return platform::CommandResult{0, ""};
    };
  }
};

TEST(LinuxWallpaper, GnomeGetsAUriBothVariantsAndTheStretchOption) {
  Script script;
  const auto r = platform::setDesktopWallpaper(
      DesktopFamily::Gnome, {"/home/t/晴川/wallpaper1.bmp", "2", "0"}, script.runner());
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(script.calls.size(), 3u);
  // The path is percent-encoded by its UTF-8 bytes while the slashes stay: 晴 is E6 99 B4 and 川 is
  // E5 B7 9D.
  EXPECT_EQ(script.calls[0],
            "gsettings set org.gnome.desktop.background picture-uri "
            "file:///home/t/%E6%99%B4%E5%B7%9D/wallpaper1.bmp");
  // The first 62 characters end right after the "fi" of the address, so this checks the key and
  // the start of the value, not the whole address.
  EXPECT_EQ(script.calls[1].substr(0, 62),
            "gsettings set org.gnome.desktop.background picture-uri-dark fi");
  EXPECT_EQ(script.calls[2],
            "gsettings set org.gnome.desktop.background picture-options stretched");
}

TEST(LinuxWallpaper, GnomeWallpaperIsReadBackWithItsStyle) {
  Script script;
  // The answers imitate gsettings output, a value in single quotes and a line break. Both must
  // come off before the address is decoded, where %E6%B5%B7 becomes 海.
  script.answers["gsettings get org.gnome.desktop.background picture-uri"] = {
      0, "'file:///usr/share/backgrounds/%E6%B5%B7.jpg'\n"};
  script.answers["gsettings get org.gnome.desktop.background picture-options"] = {0, "'zoom'\n"};
  const platform::Wallpaper w =
      platform::readDesktopWallpaper(DesktopFamily::Gnome, script.runner());
  EXPECT_EQ(w.path, "/usr/share/backgrounds/海.jpg");
  EXPECT_EQ(w.style, "10");
  EXPECT_EQ(w.tile, "0");
}

TEST(LinuxWallpaper, MateAndUkuiTakeAPlainPath) {
  Script script;
  ASSERT_TRUE(platform::setDesktopWallpaper(DesktopFamily::Mate, {"/home/t/a b.jpg", "0", "1"},
                                            script.runner())
                  .ok);
  EXPECT_EQ(script.calls[0], "gsettings set org.mate.background picture-filename /home/t/a b.jpg");
  // Tile "1" decides the option here; style "0" alone would not ask for a repeated picture.
  EXPECT_EQ(script.calls[1], "gsettings set org.mate.background picture-options wallpaper");
}

TEST(LinuxWallpaper, XfceSetsEveryMonitorAndWorkspace) {
  Script script;
  // Targets are found from the last-image lines of this listing. The color-style line must lead to
  // no command of its own.
  script.answers["xfconf-query -c xfce4-desktop -l"] = {
      0,
      "/backdrop/screen0/monitorHDMI-1/workspace0/color-style\n"
      "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
      "/backdrop/screen0/monitorVGA-1/workspace0/last-image\n"};
  ASSERT_TRUE(platform::setDesktopWallpaper(DesktopFamily::Xfce, {"/d/wallpaper1.bmp", "2", "0"},
                                            script.runner())
                  .ok);
  // The listing has to come first because it supplies the paths. Each backdrop then gets its
  // picture followed by its style, where style "2" is written as 3.
  const std::vector<std::string> expected = {
      "xfconf-query -c xfce4-desktop -l",
      "xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorHDMI-1/workspace0/last-image -s "
      "/d/wallpaper1.bmp",
      "xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorHDMI-1/workspace0/image-style -s "
      "3",
      "xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorVGA-1/workspace0/last-image -s "
      "/d/wallpaper1.bmp",
      "xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorVGA-1/workspace0/image-style -s 3",
  };
  EXPECT_EQ(script.calls, expected);

  // A fresh Script starts with an empty log but the same listing. Only the HDMI-1 backdrop gets
  // stored values, so the expected path and style have to come from that one.
  Script read;
  read.answers = script.answers;
  read.answers
      ["xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorHDMI-1/workspace0/last-image"] = {
      0, "/home/t/own.png\n"};
  read.answers
      ["xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorHDMI-1/workspace0/image-style"] =
      {0, "5\n"};
  const platform::Wallpaper w = platform::readDesktopWallpaper(DesktopFamily::Xfce, read.runner());
  EXPECT_EQ(w.path, "/home/t/own.png");
  EXPECT_EQ(w.style, "10");
}

TEST(LinuxWallpaper, UnsupportedOrFailingDesktopsSaySo) {
  Script script;
  const auto none = platform::setDesktopWallpaper(DesktopFamily::Unsupported, {"/x.bmp", "2", "0"},
                                                  script.runner());
  EXPECT_FALSE(none.ok);
  EXPECT_FALSE(none.error.empty());
  // The refusal must come before any command is run.
  EXPECT_TRUE(script.calls.empty());
  // Only this one command fails and the others would still answer 0, so a single failing step is
  // enough to fail the whole call.
  script.answers["gsettings set org.gnome.desktop.background picture-uri file:///x.bmp"] = {1, ""};
  EXPECT_FALSE(
      platform::setDesktopWallpaper(DesktopFamily::Gnome, {"/x.bmp", "2", "0"}, script.runner())
          .ok);
  // Xfce without its desktop running lists no backdrop.
  Script xfce;
  xfce.answers["xfconf-query -c xfce4-desktop -l"] = {1, ""};
  EXPECT_FALSE(
      platform::setDesktopWallpaper(DesktopFamily::Xfce, {"/x.bmp", "2", "0"}, xfce.runner()).ok);
  EXPECT_TRUE(
      platform::readDesktopWallpaper(DesktopFamily::Unsupported, script.runner()).path.empty());
}

TEST(LinuxWallpaper, StylesMapBothWays) {
  for (const char* style : {"0", "2", "6", "10"}) {
    platform::Wallpaper w{"", style, "0"}, back;
    // The quotes imitate what gsettings prints. The tiled case below passes the bare word, so the
    // parser has to accept both forms.
    platform::styleFromGnomeOption("'" + platform::gnomeOptionFor(w) + "'", back);
    EXPECT_EQ(back.style, style);
    platform::styleFromXfceStyle(platform::xfceStyleFor(w), back);
    EXPECT_EQ(back.style, style);
  }
  platform::Wallpaper tiled{"", "0", "1"}, back;
  platform::styleFromGnomeOption(platform::gnomeOptionFor(tiled), back);
  EXPECT_EQ(back.tile, "1");
}

}  // namespace
