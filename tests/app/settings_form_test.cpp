// The settings dialog's rules: what is refused before anything is written, the keys and
// their order, and the autorun entry.
#include "app/settings_form.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/fake/fake_platform.h"

namespace {

TEST(SettingsForm, OpeningShowsTheStoredShutdownTimeAndWritesItBack) {
  app::MainSettings s;
  s.poweroffhour = 22;
  s.poweroffminute = 30;
  s.fsound = false;
  const app::SettingsForm f = app::formFromSettings(s);
  EXPECT_EQ(f.poweroffhour, 22);
  EXPECT_EQ(f.poweroffminute, "30");
  EXPECT_FALSE(f.fsound);
  EXPECT_EQ(app::checkSettingsForm(f), "");
  const auto entries = app::settingsEntries(f);
  auto value = [&](const std::string& key) {
    for (const auto& e : entries) {
      if (e.key == key) return e.value;
    }
    return std::string("<missing>");
  };
  EXPECT_EQ(value("poweroffhour"), "22");
  EXPECT_EQ(value("poweroffminute"), "30");
  EXPECT_EQ(value("fsound"), "0");
}

TEST(SettingsForm, KeysInTheirOrder) {
  const auto entries = app::settingsEntries(app::formFromSettings(app::MainSettings()));
  std::vector<std::string> keys;
  for (const auto& e : entries) {
    EXPECT_EQ(e.section, "info");
    keys.push_back(e.key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "username", "fontname", "classname", "fontsize", "fontcolor", "backcolor",
                      "bordercolor", "fhintwindow", "fborder", "fsound", "fschool", "fcountdown",
                      "soundfile", "autorun", "freporttime", "dianmin", "jiaobian", "lessonhint",
                      "fautocolor", "ftransparent", "fkejian", "fautopoweroff", "poweroffhour",
                      "poweroffminute", "trandparentvalue", "schoolname"}));
}

TEST(SettingsForm, ValuesThatAreRefused) {
  struct Case {
    const char* what;
    std::function<void(app::SettingsForm&)> change;
    const char* messagePart;  // empty: accepted
  };
  const Case cases[] = {
      {"defaults", [](app::SettingsForm&) {}, ""},
      {"minute 05", [](app::SettingsForm& f) { f.poweroffminute = "05"; }, ""},
      {"minute typed 7", [](app::SettingsForm& f) { f.poweroffminute = "7"; }, ""},
      {"minute text", [](app::SettingsForm& f) { f.poweroffminute = "半"; }, "分钟"},
      {"minute empty", [](app::SettingsForm& f) { f.poweroffminute = ""; }, "分钟"},
      {"minute 60", [](app::SettingsForm& f) { f.poweroffminute = "60"; }, "0到59"},
      {"minute -5", [](app::SettingsForm& f) { f.poweroffminute = "-5"; }, "0到59"},
      {"user 500", [](app::SettingsForm& f) {
         f.username.clear();
         for (int i = 0; i < 500; ++i) f.username += "林";
       }, "教师姓名太长"},
      {"school 41", [](app::SettingsForm& f) { f.schoolname = std::string(41, 'x'); }, "学校名称太长"},
      {"school 40", [](app::SettingsForm& f) { f.schoolname = std::string(40, 'x'); }, ""},
      {"school line break", [](app::SettingsForm& f) { f.schoolname = "星河\n中学"; }, "换行"},
      {"class empty", [](app::SettingsForm& f) { f.classname = ""; }, "班级名不能为空"},
      {"user blank edge", [](app::SettingsForm& f) { f.username = " 王"; }, "空格"},
      {"font size 4", [](app::SettingsForm& f) { f.fontsize = 4; }, "文字大小"},
      {"transparency 95", [](app::SettingsForm& f) { f.trandparentvalue = 95; }, "透明度"},
  };
  for (const Case& c : cases) {
    app::SettingsForm f = app::formFromSettings(app::MainSettings());
    c.change(f);
    const std::string message = app::checkSettingsForm(f);
    if (std::string(c.messagePart).empty()) {
      EXPECT_EQ(message, "") << c.what;
    } else {
      EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.what << ": " << message;
    }
  }
}

TEST(SettingsForm, MinuteTypedWithLeadingZeroIsStoredAsAnInteger) {
  app::SettingsForm f = app::formFromSettings(app::MainSettings());
  f.poweroffminute = "05";
  std::string stored;
  for (const auto& e : app::settingsEntries(f)) {
    if (e.key == "poweroffminute") stored = e.value;
  }
  EXPECT_EQ(stored, "5");
}

TEST(SettingsForm, ShutdownChoicesInTheirOrder) {
  const auto hours = app::powerOffHourChoices();
  ASSERT_EQ(hours.size(), 24u);
  EXPECT_EQ(hours[0], "20");
  EXPECT_EQ(hours[3], "23");
  EXPECT_EQ(hours[4], "0");
  EXPECT_EQ(hours[23], "19");
  const auto minutes = app::powerOffMinuteChoices();
  ASSERT_EQ(minutes.size(), 12u);
  EXPECT_EQ(minutes[0], "0");
  EXPECT_EQ(minutes[1], "05");
  EXPECT_EQ(minutes[11], "55");
}

TEST(SettingsAutorun, WriteOnlyWhenMissingDeleteOnlyWhenPresent) {
  platform::FakePlatform fake;
  std::vector<std::string> told;
  auto tell = [&](const std::string& m) { told.push_back(m); };
  // Ticked, missing: the firewall warning, then the entry.
  auto c = app::applyAutorun(fake, true, "\"/opt/classbell\"", tell);
  EXPECT_TRUE(c.result.ok);
  EXPECT_EQ(told, std::vector<std::string>{app::kAutorunFirewallMessage});
  EXPECT_EQ(fake.autorun["classbell"], "\"/opt/classbell\"");
  // Ticked, present: nothing said, nothing written.
  told.clear();
  fake.autorun["classbell"] = "\"/elsewhere\"";
  c = app::applyAutorun(fake, true, "\"/opt/classbell\"", tell);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(fake.autorun["classbell"], "\"/elsewhere\"");
  // Unticked, present: deleted, with the success message.
  c = app::applyAutorun(fake, false, "", tell);
  EXPECT_EQ(c.message, app::kAutorunRemovedMessage);
  EXPECT_FALSE(fake.autorun.count("classbell"));
  // Unticked, absent: nothing shown.
  c = app::applyAutorun(fake, false, "", tell);
  EXPECT_TRUE(c.result.ok);
  EXPECT_EQ(c.message, "");
}

}  // namespace
