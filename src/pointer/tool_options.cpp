/*
 * Describes the option panels as data and applies edits to a ToolOptions object through those
 * descriptions. Each control is an OptionField that holds a pointer to a ToolOptions member, so
 * the same static table works on whichever options object is passed in. Typed text goes through
 * editOption, which asks parseOption whether to accept it and then stores the number; ticks go
 * through setOptionChecked. Neither of them runs a panel's linked function or a button's action,
 * so the caller has to do that after the new value is stored.
 */
#include "pointer/tool_options.h"

#include <algorithm>
#include <string_view>

#include "pointer/tool.h"

namespace pointer {
namespace {

using T = ToolOptions;

// Ticking or unticking either perpendicular ticks the right-angle mark exactly while one of
// them is drawn.
void perpendicularLinks(T& o, const OptionField& f, common::RandomSource&) {
  // Only a change of one of the two perpendiculars recomputes the mark. Changing the mark itself
  // matches neither test, so it can be unticked by hand while a perpendicular is drawn; the next
  // change of either perpendicular sets it again.
  if (f.flag == &T::perpendicularForward || f.flag == &T::perpendicularBackward) {
    o.perpendicularMark = o.perpendicularForward || o.perpendicularBackward;
  }
}

// New overtones: multiples 2 … 2 + m1 − 1 and 2 … 2 + m2 − 1, strengths 0.01 … 0.30, phases
// 0 … 179 degrees.
void drawOvertones(T& o, common::RandomSource& random, int m1, int m2) {
  // The generator is reseeded once, before the six draws, and not between them.
  random.reseedFromClock();
  o.overtone1Multiple = 2 + random.below(m1);
  o.overtone2Multiple = 2 + random.below(m2);
  // Dividing by 100.0 keeps the fraction, which an integer division would drop. Adding 0.01 keeps
  // the strength above zero: a draw of 0 gives 0.01 and a draw of 29 gives 0.30.
  o.overtone1Strength = random.below(30) / 100.0 + 0.01;
  o.overtone2Strength = random.below(30) / 100.0 + 0.01;
  o.overtone1Phase = random.below(180);
  o.overtone2Phase = random.below(180);
}

void sineLinks(T& o, const OptionField& f, common::RandomSource& random) {
  // The flag is read after the edit was stored, so new values are drawn on ticking only; unticking
  // leaves the overtone values as they are. With 18 and 18 both multiples fall in 2 … 19.
  if (f.flag == &T::overtones && o.overtones) drawOvertones(o, random, 18, 18);
}

// The button's action draws from narrower ranges than ticking does: 2 … 11 for the first multiple
// and 2 … 9 for the second.
void changeOvertones(T& o, common::RandomSource& random) { drawOvertones(o, random, 10, 8); }

// Keeps the order and any duplicates. The base angle list uses this to put 15, 30, 45, 60 and 75
// on top, and they appear again in the run from 5 to 85.
std::vector<QString> join(std::vector<QString> a, const std::vector<QString>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

bool sameNumber(double a, double b) { return std::abs(a - b) < 1e-9; }

}  // namespace

// Kind and member pointer have to agree: parseOption converts by kind, while editOption and
// optionText go by whichever pointer is set. Both bounds are inclusive.
OptionField numberBox(const char* name, const char* caption, int ToolOptions::*value,
                      std::vector<QString> items, int min, int max) {
  OptionField f;
  f.kind = OptionField::Kind::Number;
  f.name = name;
  f.caption = caption;
  f.number = value;
  f.items = std::move(items);
  f.min = min;
  f.max = max;
  return f;
}

OptionField realBox(const char* name, const char* caption, double ToolOptions::*value,
                    std::vector<QString> items, double min, double max) {
  OptionField f;
  f.kind = OptionField::Kind::Real;
  f.name = name;
  f.caption = caption;
  f.real = value;
  f.items = std::move(items);
  f.min = min;
  f.max = max;
  return f;
}

OptionField checkBox(const char* name, const char* caption, bool ToolOptions::*value) {
  OptionField f;
  f.kind = OptionField::Kind::Check;
  f.name = name;
  f.caption = caption;
  f.flag = value;
  return f;
}

// Two radio buttons share one flag with opposite standsFor values, so storing one choice also
// makes the other read as not chosen.
OptionField radioButton(const char* name, const char* caption, bool ToolOptions::*value,
                        bool standsFor) {
  OptionField f;
  f.kind = OptionField::Kind::Radio;
  f.name = name;
  f.caption = caption;
  f.flag = value;
  f.radioValue = standsFor;
  return f;
}

OptionField actionButton(const char* name, const char* caption,
                         void (*action)(ToolOptions&, common::RandomSource&)) {
  OptionField f;
  f.kind = OptionField::Kind::Action;
  f.name = name;
  f.caption = caption;
  f.action = action;
  return f;
}

// The step has to be positive, or the loop would not end. The last value is included only when the
// steps land on it; a first value above the last gives an empty list.
std::vector<QString> listFrom(int first, int last, int step) {
  std::vector<QString> out;
  for (int v = first; v <= last; v += step) out.push_back(QString::number(v));
  return out;
}

const std::vector<OptionPanel>& optionPanels() {
  // The lambda runs once, on the first call, and the table is const afterwards, so pointers to its
  // panels and fields stay valid.
  static const std::vector<OptionPanel> table = [] {
    const auto gaps = listFrom(10, 200, 10);
    const auto parts = join(listFrom(1, 22), join({"25", "30"}, listFrom(40, 100, 10)));
    const std::vector<QString> strengths = {"0.05", "0.1", "0.15", "0.2", "0.25", "0.3",
                                            "0.4",  "0.5", "0.6",  "0.7", "0.8"};
    std::vector<OptionPanel> t;
    t.push_back({"Panel104", "梯形上底下底比：", 
                 {numberBox("ComboBox1041", "", &T::trapezoidTop, listFrom(1, 20), 1, 100),
                  numberBox("ComboBox1042", ":", &T::trapezoidBottom, listFrom(1, 20), 1, 100)}});
    t.push_back(
        {"Panel106", "", 
         {checkBox("CheckBox1061", "水平线   线距", &T::gridHorizontal),
          numberBox("ComboBox1061", "", &T::gridHorizontalGap, gaps, 0, 2000)
              .enabledOnlyWhile(&T::gridHorizontal),
          checkBox("CheckBox1062", "竖直线   丝距", &T::gridVertical).startsRow(),
          numberBox("ComboBox1062", "", &T::gridVerticalGap, gaps, 0, 2000)
              .enabledOnlyWhile(&T::gridVertical)}});
    t.push_back({"Panel107", "宽高比", 
                 {numberBox("ComboBox1071", "", &T::rectangleWidthPart, parts, 1, 100),
                  numberBox("ComboBox1072", ":", &T::rectangleHeightPart, parts, 1, 100)}});
    t.push_back({"Panel108", "方向", 
                 {radioButton("RadioButton1081", "顺时针", &T::clockwise, true),
                  radioButton("RadioButton1082", "逆时针", &T::clockwise, false),
                  numberBox("ComboBox108", "底角", &T::baseAngle,
                            join({"15", "30", "45", "60", "75"}, listFrom(5, 85, 5)), 1, 89)
                      .startsRow()}});
    OptionField shift = numberBox("ComboBox109", "", &T::parallelogramShift,
                                  join(listFrom(10, 200, 10), {"300", "400", "500"}), 10, 500);
    // A reset text has to be in the field's own list and range, because editOption feeds it back
    // through the same check. Typing 55 here is within 10 … 500 but not in the list, so the box
    // becomes 50.
    shift.resetText = "50";
    t.push_back({"Panel109", "平行四边形偏移百分比：",  {shift}});
    OptionField rows = numberBox("ComboBox3", "表格行数", &T::tableRows, listFrom(1, 35), 1, 35);
    rows.resetText = "2";
    OptionField columns =
        numberBox("ComboBox4", "表格列数", &T::tableColumns, listFrom(1, 35), 1, 35);
    columns.resetText = "2";
    t.push_back({"Panel8", "", 
                 {rows, columns, checkBox("CheckBox2", "中心细虚线", &T::tableThinDashes)}});
    OptionField periods = numberBox("ComboBox123", "周期数：", &T::sinePeriods,
                                    join(listFrom(1, 10), join(listFrom(15, 30, 5),
                                                               listFrom(40, 100, 10))),
                                    1, 100);
    // This box has no reset text, so a number missing from its list, such as 12, is still accepted
    // within 1 … 100.
    periods.upDown = true;
    const auto multiples = listFrom(2, 20);
    const auto phases = listFrom(0, 180, 10);
    t.push_back(
        {"Panel123", "", 
         {periods, checkBox("CheckBox1231", "中心虚线", &T::sineCentreLine),
          checkBox("CheckBox123", "泛音", &T::overtones),
          actionButton("SpeedButton16", "变", changeOvertones).shownOnlyWhile(&T::overtones),
          numberBox("ComboBox1231a", "泛音1倍频", &T::overtone1Multiple, multiples, 1, 100)
              .startsRow()
              .shownOnlyWhile(&T::overtones),
          realBox("ComboBox1231b", "强度", &T::overtone1Strength, strengths, 0, 2)
              .shownOnlyWhile(&T::overtones),
          realBox("ComboBox1231c", "相位角", &T::overtone1Phase, phases, -360, 360)
              .shownOnlyWhile(&T::overtones),
          numberBox("ComboBox1232a", "泛音1倍频", &T::overtone2Multiple, multiples, 1, 100)
              .startsRow()
              .shownOnlyWhile(&T::overtones),
          realBox("ComboBox1232b", "强度", &T::overtone2Strength, strengths, 0, 2)
              .shownOnlyWhile(&T::overtones),
          realBox("ComboBox1232c", "相位角", &T::overtone2Phase, phases, -360, 360)
              .shownOnlyWhile(&T::overtones)},
         sineLinks});
    // The two direction buttons are enabled only while the automatic direction is off, hence the
    // explicit false.
    t.push_back(
        {"Panel124", "", 
         {numberBox("ComboBox124", "圈数", &T::springTurns,
                    join(listFrom(1, 20), {"25", "30", "40", "50"}), 0, 200),
          radioButton("RadioButton1241", "水平", &T::springHorizontal, true)
              .startsRow()
              .enabledOnlyWhile(&T::springAutoDirection, false),
          radioButton("RadioButton1242", "竖直", &T::springHorizontal, false)
              .enabledOnlyWhile(&T::springAutoDirection, false),
          checkBox("CheckBox124", "智能判断方向", &T::springAutoDirection)}});
    t.push_back({"Panel125", "", 
                 {checkBox("CheckBox125", "测量完成后在图上标注角度值", &T::protractorWriteAngle),
                  checkBox("CheckBox1252", "画角平分线", &T::protractorBisector).startsRow(),
                  checkBox("CheckBox1253", "圆点标注", &T::protractorDot)}});
    t.push_back({"Panel115", "测量距离", 
                 {checkBox("CheckBox1151", "起点", &T::measureStart),
                  checkBox("CheckBox1152", "中点", &T::measureMiddle),
                  checkBox("CheckBox1153", "终点", &T::measureEnd)}});
    t.push_back({"Panel116", "填充", 
                 {numberBox("ComboBox116", "颜色容差", &T::fillTolerance,
                            {"0", "8", "16", "32", "48", "64", "96", "128"}, 0, 255)}});
    t.push_back({"Panel114", "作垂线选项", 
                 {checkBox("CheckBox114a", "顺向垂线", &T::perpendicularForward),
                  checkBox("CheckBox114b", "逆向垂线", &T::perpendicularBackward),
                  checkBox("CheckBox114c", "垂直符号", &T::perpendicularMark)},
                 perpendicularLinks});
    return t;
  }();
  return table;
}

const OptionPanel* optionPanelFor(int code) {
  const ToolInfo* tool = findTool(code);
  // The panel name is tested for null before the comparison below, which needs a real string.
  if (!tool || !tool->panel) return nullptr;
  for (const OptionPanel& p : optionPanels()) {
    // Wrapping one side in a string_view compares the characters; two char pointers would compare
    // addresses.
    if (std::string_view(p.name) == tool->panel) return &p;
  }
  return nullptr;
}

std::optional<double> parseOption(const OptionField& f, const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  double v = 0;
  // Kinds other than Number and Real leave ok false and are refused below. An integer box refuses
  // "3.5" instead of rounding it.
  if (f.kind == OptionField::Kind::Number) v = t.toInt(&ok);
  else if (f.kind == OptionField::Kind::Real) v = t.toDouble(&ok);
  if (!ok || v < f.min || v > f.max) return std::nullopt;
  // The list is searched by text, not by value, so "050" is refused in a box whose list holds
  // "50".
  if (f.resetText && std::find(f.items.begin(), f.items.end(), t) == f.items.end()) {
    return std::nullopt;
  }
  return v;
}

QString optionText(const ToolOptions& o, const OptionField& f) {
  // The member pointer is read from the field first and then applied to the options: o.*f.number
  // means o.*(f.number).
  if (f.number) return QString::number(o.*f.number);
  if (f.real) return QString::number(o.*f.real);
  return {};
}

QString editOption(ToolOptions& o, const OptionField& f, const QString& text) {
  if (const auto v = parseOption(f, text)) {
    if (f.number) o.*f.number = static_cast<int>(*v);
    if (f.real) o.*f.real = *v;
    // The box keeps what was typed unless it only differs in blanks.
    const QString t = text.trimmed();
    // The trimmed text is returned as typed, not reformatted: " 007 " stores 7 and shows "007".
    return f.real && !sameNumber(t.toDouble(), *v) ? optionText(o, f) : t;
  }
  if (f.resetText) {
    // Goes one level deep, since a reset text that is in the list and in range is accepted at
    // once. One that failed the check would come back here without end.
    editOption(o, f, f.resetText);
    return f.resetText;
  }
  // Nothing was stored on this path, so the box gets the last accepted value back.
  return optionText(o, f);
}

bool optionChecked(const ToolOptions& o, const OptionField& f) {
  if (!f.flag) return false;
  // A radio button is chosen while the flag equals its own value, so the one standing for false
  // reads as checked when the flag is false.
  return f.kind == OptionField::Kind::Radio ? o.*f.flag == f.radioValue : o.*f.flag;
}

void setOptionChecked(ToolOptions& o, const OptionField& f, bool checked) {
  if (!f.flag) return;
  if (f.kind == OptionField::Kind::Radio) {
    if (checked) o.*f.flag = f.radioValue;  // unchoosing a radio button is its sibling's job
  } else {
    o.*f.flag = checked;
  }
}

bool optionEnabled(const ToolOptions& o, const OptionField& f) {
  // A field without a controlling flag is enabled at all times.
  return !f.enabledWhile || o.*f.enabledWhile == f.enabledValue;
}

bool optionShown(const ToolOptions& o, const OptionField& f) {
  return !f.shownWhile || o.*f.shownWhile;
}

}  // namespace pointer
