#pragma once
// The option panels of the canvas: the values the tools read (ToolOptions), and one description
// per panel saying which tools show it and what each control edits, with the rule that
// validates a typed value. The canvas window builds its panels from these descriptions
// (pointer/ui/option_panels.h); nothing here knows a widget.
//
// How to add a panel for a tool:
//  1. add the values to ToolOptions (with their defaults) — the tool reads them from
//     ToolContext::options;
//  2. add an OptionPanel to the table in tool_options.cpp: its object name, heading, and one
//     OptionField per control, built with the helpers below (numberBox, realBox, checkBox,
//     radioButton, actionButton); the catalogue rows of the tools that show it name it;
//  3. links between controls (ticking one ticks another, new random values) go into the
//     panel's `linked` function, which runs after any of its controls changed.
// The window then places the panel, shows it while one of its tools is chosen, validates every
// edit and writes the accepted values into ToolOptions.
//
// Validation rule of a box: the typed text is trimmed and converted (integer or real); a text
// that is not a number, or a number outside the field's range, is refused. A refused edit
// leaves the stored value as it was and the box shows that last valid value again — or, for a
// field with `resetText`, any text not in its list is replaced by that text and its value. An
// edit never shows a message. Values change only through accepted edits, so a tool never reads
// a value its panel refused.
#include <QString>
#include <optional>
#include <vector>

#include "common/random.h"

namespace pointer {

struct ToolOptions {
  // Panel104, trapezoid 104: top side : bottom side.
  int trapezoidTop = 1, trapezoidBottom = 2;
  // Panel106, axes 105 and 106: grid lines and their spacing (0: no lines).
  bool gridHorizontal = true, gridVertical = true;
  int gridHorizontalGap = 40, gridVerticalGap = 40;
  // Panel107, tilted rectangle 107: width : height.
  int rectangleWidthPart = 2, rectangleHeightPart = 1;
  // Panel108, tilted right triangle 108: turning direction and base angle (1–89 degrees).
  bool clockwise = true;
  int baseAngle = 60;
  // Panel109, parallelogram 109: shift of the top side in percent of the width.
  int parallelogramShift = 50;
  // Panel8, table 91.
  int tableRows = 2, tableColumns = 2;
  bool tableThinDashes = false;
  // Panel123, sine curve 123: periods, centre line, two overtones.
  int sinePeriods = 3;
  bool sineCentreLine = true;
  bool overtones = false;
  int overtone1Multiple = 2, overtone2Multiple = 7;
  double overtone1Strength = 0.2, overtone2Strength = 0.1;
  double overtone1Phase = 30, overtone2Phase = 60;
  // Panel124, spring 124: turns, direction, and whether the drag decides the direction.
  int springTurns = 10;
  bool springHorizontal = true;
  bool springAutoDirection = true;
  // Panel125, protractor 125: write the angle, draw the bisector, mark the end point.
  bool protractorWriteAngle = false, protractorBisector = false, protractorDot = true;
  // Panel115, length measurement 115: which points are marked.
  bool measureStart = true, measureMiddle = true, measureEnd = true;
  // Panel114, perpendicular 114: the two perpendiculars and the right-angle mark.
  bool perpendicularForward = true, perpendicularBackward = true, perpendicularMark = true;
  // Panel116, seed fill 116 and border fill 1161: how far (0 … 255 in each of red, green and
  // blue) a colour may stray from the clicked one (the border colour) and still count as it.
  int fillTolerance = 48;
};

struct OptionField {
  enum class Kind {
    Number,  // an editable box with a list, holding an integer
    Real,    // the same, holding a real
    Check,   // a check box for a flag
    Radio,   // one radio button of a flag: chosen while the flag equals `radioValue`
    Action,  // a push button that runs `action`
  };
  Kind kind = Kind::Number;
  const char* name = "";     // the control's object name
  const char* caption = "";  // text before a box; the text of a check box, radio or button
  int ToolOptions::*number = nullptr;
  double ToolOptions::*real = nullptr;
  bool ToolOptions::*flag = nullptr;
  bool radioValue = true;
  std::vector<QString> items;        // the box's list
  double min = 0, max = 0;           // accepted range of a box
  const char* resetText = nullptr;   // set: a text not in `items` becomes this text
  bool upDown = false;               // the box has up and down arrows (steps of 1)
  void (*action)(ToolOptions&, common::RandomSource&) = nullptr;
  // The control is enabled (shown) only while this flag has the given value.
  bool ToolOptions::*enabledWhile = nullptr;
  bool enabledValue = true;
  bool ToolOptions::*shownWhile = nullptr;
  bool newRow = false;  // the control starts a new row of the panel

  OptionField& startsRow() {
    newRow = true;
    return *this;
  }
  OptionField& enabledOnlyWhile(bool ToolOptions::*f, bool value = true) {
    enabledWhile = f;
    enabledValue = value;
    return *this;
  }
  OptionField& shownOnlyWhile(bool ToolOptions::*f) {
    shownWhile = f;
    return *this;
  }
};

OptionField numberBox(const char* name, const char* caption, int ToolOptions::*value,
                      std::vector<QString> items, int min, int max);
OptionField realBox(const char* name, const char* caption, double ToolOptions::*value,
                    std::vector<QString> items, double min, double max);
OptionField checkBox(const char* name, const char* caption, bool ToolOptions::*value);
OptionField radioButton(const char* name, const char* caption, bool ToolOptions::*value,
                        bool standsFor);
OptionField actionButton(const char* name, const char* caption,
                         void (*action)(ToolOptions&, common::RandomSource&));
// "first", "first + step", … up to "last".
std::vector<QString> listFrom(int first, int last, int step = 1);

struct OptionPanel {
  const char* name;     // the panel's object name
  const char* caption;  // heading before the first control, or ""
  std::vector<OptionField> fields;
  // Runs after `changed` (any control of this panel) took a new value.
  void (*linked)(ToolOptions&, const OptionField& changed, common::RandomSource&) = nullptr;
};

// Every option panel of the canvas, in one table.
const std::vector<OptionPanel>& optionPanels();
// The panel shown while `code` is the tool (the one its catalogue row names), or nothing.
const OptionPanel* optionPanelFor(int code);

// The value `text` stands for in a box, or nothing when the box refuses it.
std::optional<double> parseOption(const OptionField& field, const QString& text);
// An edit of a box: stores the value when the box accepts `text`; returns the text the box
// shows afterwards (`text` itself, the last valid value, or the reset text).
QString editOption(ToolOptions& options, const OptionField& field, const QString& text);
// The text a box shows for the value it holds.
QString optionText(const ToolOptions& options, const OptionField& field);
// Check boxes and radio buttons.
bool optionChecked(const ToolOptions& options, const OptionField& field);
void setOptionChecked(ToolOptions& options, const OptionField& field, bool checked);
// Whether the control is enabled / shown for the current values.
bool optionEnabled(const ToolOptions& options, const OptionField& field);
bool optionShown(const ToolOptions& options, const OptionField& field);

}  // namespace pointer
