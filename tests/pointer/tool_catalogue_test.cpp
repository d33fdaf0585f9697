// The catalogue as the canvas uses it: every row builds its tool through its family, and that
// tool does on a small canvas what its family does; a code not in the catalogue builds nothing
// and says so.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "canvas_fixture.h"
#include "pointer/pen_settings.h"
#include "pointer/tool.h"
#include "pointer/touch_input.h"
#include "../common/gui_application.h"

using namespace pointer_test;
using pointer::ToolFamily;

namespace {

// What a family's tool does with a gesture on a white page.
enum class Does {
  Draws,         // ink appears
  Erases,        // ink drawn before comes off
  OpensTextBox,  // a press opens the text box; nothing is drawn
  Selects,       // a drag selects; nothing is drawn
  PicksColour,   // a click takes the colour under the pointer as the pen's
};

Does expected(ToolFamily f) {
  switch (f) {
    case ToolFamily::BoxEraser:
    case ToolFamily::Smear:
    case ToolFamily::SmallEraser: return Does::Erases;
    case ToolFamily::Text: return Does::OpensTextBox;
    case ToolFamily::Selection: return Does::Selects;
    case ToolFamily::Eyedropper: return Does::PicksColour;
    default: return Does::Draws;
  }
}

constexpr int kLine = 2;
constexpr QRgb kBlueInk = 0x0000FF;  // the pen's colour for the ink drawn before a gesture

// A drag across the middle of the page, then two clicks away from it (the tools built click
// by click take them as corners), then another tool, which ends a figure still being built.
void gesture(Canvas& c, int code) {
  c.drag(code, {60, 60}, {300, 220});
  for (QPoint p : {QPoint(320, 60), QPoint(80, 240)}) {
    c.model.press(p, c.pen);
    c.model.release(p, c.pen);
  }
  c.model.setTool(code == kLine ? 1 : kLine);
}

// Thick blue ink across the page where every gesture above passes.
void ink(Canvas& c) {
  pointer::PenSettings pen = c.pen;
  c.pen.linecolor = 0xFF0000;  // blue, red in the low byte
  c.pen.linewidth = 12;
  c.drag(kLine, {20, 140}, {380, 140});
  c.pen = pen;
}

struct Warnings {
  Warnings() { previous = qInstallMessageHandler(&Warnings::record); }
  ~Warnings() { qInstallMessageHandler(previous); }
  static void record(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) seen.push_back(text.toStdString());
  }
  static inline std::vector<std::string> seen;
  QtMessageHandler previous = nullptr;
};

}  // namespace

TEST(ToolCatalogue, EveryCodeBuildsAToolThatDoesWhatItsFamilyDoes) {
  testing_util::guiApplication();  // the text and the read-outs need fonts
  for (const pointer::ToolInfo& t : pointer::toolCatalogue()) {
    SCOPED_TRACE(std::to_string(t.code) + " " + t.name);
    ASSERT_NE(pointer::makeTool(t), nullptr);
    Canvas c(whitePicture(400, 300));
    c.model.setTool(t.code);
    ASSERT_TRUE(c.model.hasTool());
    const QImage white = c.model.picture();
    switch (expected(t.family)) {
      case Does::Draws:
        gesture(c, t.code);
        EXPECT_NE(c.model.picture(), white);
        break;
      case Does::Erases:
        ink(c);
        ASSERT_EQ(c.at(200, 140), kBlueInk);
        c.drag(t.code, {150, 100}, {250, 180});
        EXPECT_EQ(c.at(200, 140), kWhiteRgb);
        EXPECT_EQ(c.at(30, 140), kBlueInk);  // outside the gesture the ink stays
        break;
      case Does::OpensTextBox:
        EXPECT_TRUE(pointer::makeTool(t)->opensTextBox());
        gesture(c, t.code);
        EXPECT_EQ(c.model.picture(), white);
        break;
      case Does::Selects:
        c.drag(t.code, {60, 60}, {300, 220});
        EXPECT_TRUE(c.model.selection().active());
        EXPECT_EQ(c.model.picture(), white);
        break;
      case Does::PicksColour:
        ink(c);
        c.model.setTool(t.code);
        c.model.press({200, 140}, c.pen);
        c.model.release({200, 140}, c.pen);
        EXPECT_EQ(c.model.takePickedColour(), std::optional<common::Color>(0xFF0000));
        break;
    }
  }
}

// The row's other columns as the pen, the width box and the keyboard use them.
TEST(ToolCatalogue, PressureTheHighlightersWidthAndTheKeysFollowTheRows) {
  std::set<int> pressure, band;
  for (const pointer::ToolInfo& t : pointer::toolCatalogue()) {
    if (pointer::widthFollowsPressure(t.code)) pressure.insert(t.code);
    if (pointer::usesHighlighterWidth(t.code)) band.insert(t.code);
  }
  EXPECT_EQ(pressure, (std::set<int>{1, 1002, 1003, 1005, 1006}));
  EXPECT_EQ(band, (std::set<int>{1002, 1003}));
  EXPECT_EQ(pointer::smallEraserCode(), std::optional<int>(pointer::kSmallEraserCode));

  pointer::PenSettings pen;
  pen.linewidth = 4;
  pen.highlighterWidth = 30;
  EXPECT_EQ(pointer::penForTool(pen, 1002).linewidth, 30);
  EXPECT_EQ(pointer::penForTool(pen, 1).linewidth, 4);
  EXPECT_EQ(pointer::penForTool(pen, 999).linewidth, 4);  // no such tool: the pen's own

  ASSERT_NE(pointer::findToolByKey('c'), nullptr);
  EXPECT_EQ(pointer::findToolByKey('c')->code, 1);
  ASSERT_NE(pointer::findToolByKey('v'), nullptr);
  EXPECT_EQ(pointer::findToolByKey('v')->code, 2);
  EXPECT_EQ(pointer::findToolByKey('r'), nullptr);  // a colour key
  EXPECT_EQ(pointer::findToolByKey(QChar()), nullptr);
}

TEST(ToolCatalogue, AnUnknownCodeMakesNoToolAndIsReported) {
  Warnings warnings;
  Warnings::seen.clear();
  EXPECT_EQ(pointer::makeTool(999), nullptr);
  ASSERT_FALSE(Warnings::seen.empty());
  EXPECT_NE(Warnings::seen.front().find("999"), std::string::npos) << Warnings::seen.front();

  // The canvas given such a code has no tool: a drag leaves the page as it was.
  Canvas c;
  const QImage before = c.model.picture();
  c.drag(999, {60, 60}, {300, 220});
  EXPECT_FALSE(c.model.hasTool());
  EXPECT_EQ(c.model.picture(), before);

  // A known code warns of nothing.
  Warnings::seen.clear();
  EXPECT_NE(pointer::makeTool(112), nullptr);
  EXPECT_TRUE(Warnings::seen.empty());
}
