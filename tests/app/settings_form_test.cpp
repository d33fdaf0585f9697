// The settings dialog's rules: what is refused before anything is written, what "确定" stores,
// and the autorun entry.
#include "app/settings_form.h"

#include <gtest/gtest.h>

#include <functional>

#include "../common/temp_dir.h"
#include "common/text_codec.h"
#include "platform/fake/fake_platform.h"
#include "session/session_state.h"

namespace {

// The entries "确定" writes for a draft, in their order.
std::vector<common::IniFile::Entry> dialogEntries(const app::SettingsDraft& d) {
  // Takes the same route as the confirm test's state.change: the draft goes through
  // settingsToSave, then the dialog's key list picks which entries come out. The tests that use it
  // can therefore check stored text without a file.
  return common::kMainSettingsTable.entries(app::settingsToSave(d), common::kSettingsDialogKeys);
}

// Returns the first entry with that key. The "<missing>" marker keeps an absent key distinct from
// one stored with an empty value.
std::string valueOf(const std::vector<common::IniFile::Entry>& entries, const std::string& key) {
  for (const auto& e : entries) {
    if (e.key == key) return e.value;
  }
  return "<missing>";
}

// The draft keeps the minute as text in minuteText, beside the numeric settings, so this follows
// 30 from number to "30" in the draft and back to "30" in the entries. The boolean fsound comes
// out as "0".
TEST(SettingsForm, OpeningShowsTheStoredShutdownTimeAndWritesItBack) {
  common::MainSettings s;
  s.poweroffhour = 22;
  s.poweroffminute = 30;
  s.fsound = false;
  const app::SettingsDraft d = app::draftFromSettings(s);
  EXPECT_EQ(d.settings.poweroffhour, 22);
  EXPECT_EQ(d.minuteText, "30");
  EXPECT_FALSE(d.settings.fsound);
  EXPECT_EQ(app::checkSettingsDraft(d), "");
  const auto entries = dialogEntries(d);
  EXPECT_EQ(valueOf(entries, "poweroffhour"), "22");
  EXPECT_EQ(valueOf(entries, "poweroffminute"), "30");
  EXPECT_EQ(valueOf(entries, "fsound"), "0");
}

// "确定" stores what the dialog shows, through the settings state, and leaves every key the
// dialog does not show (the bar's place, the docked windows, the roll call's options, the
// month map) as the file held it.
TEST(SettingsForm, ConfirmStoresTheDialogsValuesAndKeepsTheRest) {
  testing_util::TempDir dir;
  const auto file = dir / "lessontimer.ini";
  testing_util::writeBytes(file, common::toLegacy(
      "[info]\r\ntop=77\r\nfhide=1\r\nform7top=300\r\nfairround=1\r\nfontsize=30\r\n"
      "username=王老师\r\n[autotime]\r\n7=2\r\n"));
  // The state starts from the file's values and is then given the same path, so the later change
  // writes to the file whose untouched keys are checked below.
  session::SessionState state(common::loadMainSettings(common::IniFile(file)));
  state.setSettingsFile(file);
  app::SettingsDraft d = app::draftFromSettings(state.settings());
  d.settings.username = "林晓岚";
  d.settings.fontsize = 44;
  d.settings.dianmin = 2;
  d.settings.fsound = false;
  d.settings.top = 500;  // not the dialog's: the bar writes its place when it closes
  d.minuteText = "05";
  ASSERT_EQ(app::checkSettingsDraft(d), "");
  // The key list decides what is taken over. The draft's top of 500 is outside it, so 77 must
  // survive both in the file and in the state's own settings.
  ASSERT_TRUE(state.change(app::settingsToSave(d), common::kSettingsDialogKeys));
  // Opened again after the change, so the table below is compared with what reached the disk, not
  // with values held in memory. The minute typed as "05" is expected there as "5".
  const common::IniFile ini(file);
  const struct {
    const char* section;
    const char* key;
    const char* stored;
  } cases[] = {
      {"info", "username", "林晓岚"}, {"info", "fontsize", "44"},  {"info", "dianmin", "2"},
      {"info", "fsound", "0"},        {"info", "poweroffminute", "5"},
      {"info", "top", "77"},          {"info", "fhide", "1"},       {"info", "form7top", "300"},
      {"info", "fairround", "1"},     {"autotime", "7", "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.readString(c.section, c.key, "<missing>"), c.stored) << c.key;
  }
  EXPECT_EQ(state.settings().top, 77);
  EXPECT_EQ(state.settings().fontsize, 44);
}

TEST(SettingsForm, ValuesThatAreRefused) {
  struct Case {
    const char* what;
    // Applied to a draft made from default settings, so a row names just the value it tests.
    std::function<void(app::SettingsDraft&)> change;
    const char* messagePart;  // empty: accepted
  };
  const Case cases[] = {
      {"defaults", [](app::SettingsDraft&) {}, ""},
      {"minute 05", [](app::SettingsDraft& f) { f.minuteText = "05"; }, ""},
      {"minute typed 7", [](app::SettingsDraft& f) { f.minuteText = "7"; }, ""},
      {"minute text", [](app::SettingsDraft& f) { f.minuteText = "半"; }, "分钟"},
      {"minute empty", [](app::SettingsDraft& f) { f.minuteText = ""; }, "分钟"},
      {"minute 60", [](app::SettingsDraft& f) { f.minuteText = "60"; }, "0到59"},
      {"minute -5", [](app::SettingsDraft& f) { f.minuteText = "-5"; }, "0到59"},
      {"user 500", [](app::SettingsDraft& f) {
         f.settings.username.clear();
         for (int i = 0; i < 500; ++i) f.settings.username += "林";
       }, "教师姓名太长"},
      {"school 41", [](app::SettingsDraft& f) { f.settings.schoolname = std::string(41, 'x'); }, "学校名称太长"},
      {"school 40", [](app::SettingsDraft& f) { f.settings.schoolname = std::string(40, 'x'); }, ""},
      {"school line break", [](app::SettingsDraft& f) { f.settings.schoolname = "星河\n中学"; }, "换行"},
      {"class empty", [](app::SettingsDraft& f) { f.settings.classname = ""; }, "班级名不能为空"},
      {"user blank edge", [](app::SettingsDraft& f) { f.settings.username = " 王"; }, "空格"},
      {"font size 4", [](app::SettingsDraft& f) { f.settings.fontsize = 4; }, "文字大小"},
      {"transparency 95", [](app::SettingsDraft& f) { f.settings.trandparentvalue = 95; }, "透明度"},
      {"bell -300", [](app::SettingsDraft& f) { f.settings.belloffset = -300; }, ""},
      {"bell 300", [](app::SettingsDraft& f) { f.settings.belloffset = 300; }, ""},
      {"bell 301", [](app::SettingsDraft& f) { f.settings.belloffset = 301; }, "铃声校准"},
      {"bell -301", [](app::SettingsDraft& f) { f.settings.belloffset = -301; }, "铃声校准"},
  };
  for (const Case& c : cases) {
    // A fresh draft for each row keeps one row's bad value from causing the refusal expected in
    // the next. The "defaults" row shows that the starting draft is itself accepted.
    app::SettingsDraft f = app::draftFromSettings(common::MainSettings());
    c.change(f);
    const std::string message = app::checkSettingsDraft(f);
    // Accepted rows need an exact comparison with "", because find with an empty part matches any
    // message and would let a refusal pass.
    if (std::string(c.messagePart).empty()) {
      EXPECT_EQ(message, "") << c.what;
    } else {
      EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.what << ": " << message;
    }
  }
}

TEST(SettingsForm, MinuteTypedWithLeadingZeroIsStoredAsAnInteger) {
  app::SettingsDraft f = app::draftFromSettings(common::MainSettings());
  f.minuteText = "05";
  EXPECT_EQ(valueOf(dialogEntries(f), "poweroffminute"), "5");
}

TEST(SettingsForm, ShutdownChoicesInTheirOrder) {
  const auto hours = app::powerOffHourChoices();
  // The list starts at 20 and wraps past midnight: the checked positions fit (20 + i) % 24, so
  // index 4 gives 0 and index 23 gives 19. The size is asserted first because the lines after it
  // index into the list.
  ASSERT_EQ(hours.size(), 24u);
  EXPECT_EQ(hours[0], "20");
  EXPECT_EQ(hours[3], "23");
  EXPECT_EQ(hours[4], "0");
  EXPECT_EQ(hours[23], "19");
  // Steps of five minutes, so index 11 is 55. The first choice is "0" while the second is padded
  // to "05"; the comparison is on text, so the padding counts.
  const auto minutes = app::powerOffMinuteChoices();
  ASSERT_EQ(minutes.size(), 12u);
  EXPECT_EQ(minutes[0], "0");
  EXPECT_EQ(minutes[1], "05");
  EXPECT_EQ(minutes[11], "55");
}

TEST(SettingsAutorun, WriteOnlyWhenMissingDeleteOnlyWhenPresent) {
  platform::FakePlatform fake;
  std::vector<std::string> told;
  // Collects messages across calls, so told has to be cleared before a step that expects silence.
  auto tell = [&](const std::string& m) { told.push_back(m); };
  // Ticked, missing: the firewall warning, then the entry.
  auto c = app::applyAutorun(fake, true, "\"/opt/classbell\"", tell);
  EXPECT_TRUE(c.result.ok);
  EXPECT_EQ(told, std::vector<std::string>{app::kAutorunFirewallMessage});
  EXPECT_EQ(fake.autorun["classbell"], "\"/opt/classbell\"");
  // Ticked, present: nothing said, nothing written.
  told.clear();
  // A value different from the one passed in makes an overwrite visible: had the call written,
  // "/opt/classbell" would replace it.
  fake.autorun["classbell"] = "\"/elsewhere\"";
  c = app::applyAutorun(fake, true, "\"/opt/classbell\"", tell);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(fake.autorun["classbell"], "\"/elsewhere\"");
  // Unticked, present: deleted, with the success message.
  c = app::applyAutorun(fake, false, "", tell);
  // The removal message is read from the returned result, unlike the firewall warning, which
  // arrives through tell.
  EXPECT_EQ(c.message, app::kAutorunRemovedMessage);
  // Uses count because operator[] on a map would insert an empty entry, and the next step needs
  // the entry to be absent.
  EXPECT_FALSE(fake.autorun.count("classbell"));
  // Unticked, absent: nothing shown.
  c = app::applyAutorun(fake, false, "", tell);
  EXPECT_TRUE(c.result.ok);
  EXPECT_EQ(c.message, "");
}

}  // namespace
