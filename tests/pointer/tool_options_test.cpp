#include <gtest/gtest.h>

#include <set>

#include "pointer/tool.h"
#include "pointer/tool_options.h"
#include "../common/scripted_random.h"

using namespace pointer;

namespace {

const OptionField& field(const char* name) {
  for (const OptionPanel& p : optionPanels())
    for (const OptionField& f : p.fields)
      if (QString(f.name) == name) return f;
  throw std::runtime_error(name);
}

// Always answers n − 1, so the largest value of every draw shows.
struct TopRandom : testing_util::ScriptedRandom {
  TopRandom() : ScriptedRandom(kTop) {}
};

}  // namespace

TEST(OptionPanels, EditsAreValidatedAndARefusedTextShowsTheLastValidValue) {
  struct Case {
    const char* box;
    const char* typed;
    const char* shown;  // what the box shows afterwards
    double value;       // what the tools read afterwards
  } cases[] = {
      {"ComboBox108", "45", "45", 45},
      {"ComboBox108", "90", "60", 60},      // base angles are 1–89: tan(90°) has no value
      {"ComboBox108", "0", "60", 60},
      {"ComboBox108", "89", "89", 89},
      {"ComboBox108", "abc", "60", 60},     // letters keep the last valid value
      {"ComboBox108", " 30 ", "30", 30},
      {"ComboBox1061", "0", "0", 0},        // spacing 0: no grid lines
      {"ComboBox1061", "-10", "40", 40},
      {"ComboBox1061", "2001", "40", 40},
      {"ComboBox1061", "4x", "40", 40},
      {"ComboBox1041", "0", "1", 1},        // a ratio part of 0 leaves no figure
      {"ComboBox1072", "100", "100", 100},
      {"ComboBox1072", "101", "1", 1},
      {"ComboBox109", "300", "300", 300},
      {"ComboBox109", "55", "50", 50},      // not in its list: back to 50
      {"ComboBox109", "", "50", 50},
      {"ComboBox3", "36", "2", 2},          // rows 1–35 from the list, else 2
      {"ComboBox4", "35", "35", 35},
      {"ComboBox123", "0", "3", 3},
      {"ComboBox123", "100", "100", 100},
      {"ComboBox1231b", "0.35", "0.35", 0.35},
      {"ComboBox1231b", "0,3", "0.2", 0.2},
      {"ComboBox1232c", "-90", "-90", -90},
      {"ComboBox124", "0", "0", 0},         // no turns: the spring draws nothing
      {"ComboBox124", "-3", "10", 10},
  };
  for (const Case& c : cases) {
    ToolOptions o;
    const OptionField& f = field(c.box);
    EXPECT_EQ(editOption(o, f, c.typed), QString(c.shown)) << c.box << " " << c.typed;
    const double v = f.number ? o.*f.number : o.*f.real;
    EXPECT_DOUBLE_EQ(v, c.value) << c.box << " " << c.typed;
  }
}

TEST(OptionPanels, ARefusedEditKeepsTheLastAcceptedValueNotTheDefault) {
  ToolOptions o;
  const OptionField& angle = field("ComboBox108");
  editOption(o, angle, "75");
  EXPECT_EQ(editOption(o, angle, "90"), QString("75"));
  EXPECT_EQ(o.baseAngle, 75);
}

TEST(OptionPanels, EachToolShowsAtMostOnePanelAndEveryPanelBelongsToATool) {
  std::set<QString> names;
  for (const OptionPanel& p : optionPanels()) EXPECT_TRUE(names.insert(p.name).second) << p.name;
  std::set<QString> named;
  for (const ToolInfo& t : toolCatalogue()) {
    if (!t.panel) {
      EXPECT_EQ(optionPanelFor(t.code), nullptr) << t.code;
      continue;
    }
    ASSERT_NE(optionPanelFor(t.code), nullptr) << t.code << " names " << t.panel;
    EXPECT_STREQ(optionPanelFor(t.code)->name, t.panel) << t.code;
    named.insert(t.panel);
  }
  EXPECT_EQ(named, names);
  EXPECT_STREQ(optionPanelFor(105)->name, "Panel106");
  EXPECT_STREQ(optionPanelFor(106)->name, "Panel106");
  EXPECT_STREQ(optionPanelFor(91)->name, "Panel8");
  EXPECT_EQ(optionPanelFor(2), nullptr);
}

TEST(OptionPanels, LinkedControls) {
  TopRandom random;
  ToolOptions o;
  const OptionPanel& perpendicular = *optionPanelFor(114);
  const OptionField& forward = field("CheckBox114a");
  const OptionField& backward = field("CheckBox114b");
  setOptionChecked(o, forward, false);
  perpendicular.linked(o, forward, random);
  EXPECT_TRUE(o.perpendicularMark);  // the other perpendicular is still drawn
  setOptionChecked(o, backward, false);
  perpendicular.linked(o, backward, random);
  EXPECT_FALSE(o.perpendicularMark);
  setOptionChecked(o, forward, true);
  perpendicular.linked(o, forward, random);
  EXPECT_TRUE(o.perpendicularMark);

  // Ticking 泛音 draws new overtones; unticking keeps them; 变 draws smaller multiples.
  const OptionPanel& sine = *optionPanelFor(123);
  const OptionField& overtones = field("CheckBox123");
  EXPECT_FALSE(optionShown(o, field("ComboBox1231a")));
  setOptionChecked(o, overtones, true);
  sine.linked(o, overtones, random);
  EXPECT_TRUE(optionShown(o, field("ComboBox1231a")));
  EXPECT_EQ(random.reseeds, 1);
  EXPECT_EQ(o.overtone1Multiple, 19);
  EXPECT_EQ(o.overtone2Multiple, 19);
  EXPECT_DOUBLE_EQ(o.overtone1Strength, 0.30);
  EXPECT_DOUBLE_EQ(o.overtone2Phase, 179);
  setOptionChecked(o, overtones, false);
  sine.linked(o, overtones, random);
  EXPECT_EQ(o.overtone1Multiple, 19);
  field("SpeedButton16").action(o, random);
  EXPECT_EQ(o.overtone1Multiple, 11);
  EXPECT_EQ(o.overtone2Multiple, 9);

  // The spring's direction buttons work only while the drag does not decide.
  EXPECT_FALSE(optionEnabled(o, field("RadioButton1241")));
  setOptionChecked(o, field("CheckBox124"), false);
  EXPECT_TRUE(optionEnabled(o, field("RadioButton1242")));
  setOptionChecked(o, field("RadioButton1242"), true);
  EXPECT_FALSE(o.springHorizontal);
  EXPECT_TRUE(optionChecked(o, field("RadioButton1242")));
  EXPECT_FALSE(optionChecked(o, field("RadioButton1241")));
  // A grid spacing box works only while its lines are on.
  setOptionChecked(o, field("CheckBox1061"), false);
  EXPECT_FALSE(optionEnabled(o, field("ComboBox1061")));
  EXPECT_TRUE(optionEnabled(o, field("ComboBox1062")));
}
