// The one table of tool codes: each tool's family and form, its hint and key, its option panel,
// and how a pen and the width bands apply to it. The families build the tools from these rows.
#include <QtGlobal>

#include "pointer/basic_tools.h"
#include "pointer/curve_tools.h"
#include "pointer/erasers.h"
#include "pointer/figure_tools.h"
#include "pointer/fills.h"
#include "pointer/free_pens.h"
#include "pointer/measure_tools.h"
#include "pointer/pixel_pens.h"
#include "pointer/selection.h"
#include "pointer/text_and_marks.h"
#include "pointer/tool.h"

namespace pointer {
namespace {

using F = ToolFamily;
using S = ToolForm;
// These short names keep the rows of the table to one line each. The stylus and the band are the
// last two members of ToolInfo and have defaults, so a row names them only when it differs from a
// pen of set width.
constexpr Stylus kPressure = Stylus::PressureWidth;
constexpr Stylus kEraserEnd = Stylus::EraserEnd;
// Rows are filled by position, so a row that wants this band has to give its stylus value first,
// as 1002 and 1003 do with kPressure, kBand.
constexpr WidthBand kBand = WidthBand::Highlighter;

}  // namespace

// The table is built on the first call and lives until the program ends. It is const and never
// resized, so the row pointers handed out by findTool and findToolByKey stay valid. A panel name
// in a row has to be spelled exactly like the name in optionPanels(), because optionPanelFor joins
// the two by text; several rows may name the same panel, as 116 and 1161 do with Panel116.
const std::vector<ToolInfo>& toolCatalogue() {
  static const std::vector<ToolInfo> table = {
      {1, F::FreePen, S::Plain, "free pen", "自由画", 'c', nullptr, kPressure},
      {2, F::Line, S::Plain, "line", "画直线", 'v', nullptr},
      {3, F::Box, S::Plain, "rectangle", "长方形", 0, nullptr},
      {4, F::Box, S::Ellipse, "ellipse", "圆形", 0, nullptr},
      {5, F::Text, S::Plain, "text", "插入文字", 0, nullptr},
      {6, F::BoxEraser, S::Plain, "box eraser", "大橡皮擦，擦除框选区域", 0, nullptr},
      {7, F::Mark, S::Tick, "tick", "打√（大小随画笔粗线改变）", 0, nullptr},
      {8, F::Mark, S::Cross, "cross", "打×（大小随画笔大小而改变）", 0, nullptr},
      {9, F::Box, S::Rounded, "rounded rectangle", "圆角长方形", 0, nullptr},
      {12, F::Arrow, S::Plain, "arrow", "画带箭头直线", 0, nullptr},
      {20, F::Mirror, S::Plain, "mirror", "平面镜/墙壁", 0, nullptr},
      {21, F::Wave, S::Plain, "wavy line", "波浪线", 0, nullptr},
      {22, F::AxisPolyline, S::Plain, "axis polyline", "水平垂直连续直线", 0, nullptr},
      {23, F::CoarseDash, S::Plain, "coarse dashes", "水平垂直连续直线", 0, nullptr},
      {30, F::Square, S::Plain, "square", "空尺正方形", 0, nullptr},
      {33, F::Box, S::Filled, "filled rectangle", "实心长方形", 0, nullptr},
      {40, F::Square, S::Ellipse, "circle", "空心正圆形", 0, nullptr},
      {44, F::Box, S::FilledEllipse, "filled ellipse", "实心圆形", 0, nullptr},
      {60, F::BoxEraser, S::Background, "background box eraser", "框选擦除原始背景图", 0, nullptr},
      {61, F::Smear, S::Plain, "background smear", " 涂抹擦除原始背景", 0, nullptr},
      {66, F::SmallEraser, S::Plain, "small eraser", "小橡皮擦", 0, nullptr, kEraserEnd},
      {88, F::Selection, S::Plain, "selection", "选择范围（可用于复制，放大，缩小部分图像）", 0, nullptr},
      {90, F::Square, S::Rounded, "rounded square", "圆角空心正方形", 0, nullptr},
      {91, F::Table, S::Plain, "table", "画表格", 0, "Panel8"},
      {101, F::TiltedFigure, S::TiltedSquare, "tilted square", "倾斜的正方形", 0, nullptr},
      {102, F::FlatFigure, S::RightTriangle, "right triangle", "直角三角形", 0, nullptr},
      {103, F::FlatFigure, S::IsoscelesTriangle, "isosceles triangle", "等腰三角形", 0, nullptr},
      {104, F::FlatFigure, S::Trapezoid, "trapezoid", "梯形", 0, "Panel104"},
      {105, F::Axes, S::Quadrant, "quadrant axes", "直角坐标系", 0, "Panel106"},
      {106, F::Axes, S::CrossAxes, "crossing axes", "直角坐标系", 0, "Panel106"},
      {107, F::TiltedFigure, S::TiltedRectangle, "tilted rectangle", "倾斜长方形", 0, "Panel107"},
      {108, F::TiltedFigure, S::TiltedRightTriangle, "tilted right triangle", "倾斜的直角三角形", 0, "Panel108"},
      {109, F::FlatFigure, S::Parallelogram, "parallelogram", "平形四边形", 0, "Panel109"},
      {110, F::Solid, S::Cylinder, "cylinder", "圆柱形", 0, nullptr},
      {111, F::Cuboid, S::Plain, "cuboid", "长方体", 0, nullptr},
      {112, F::FlatFigure, S::Rhombus, "rhombus", "菱形", 0, nullptr},
      {113, F::Solid, S::Cone, "cone", "圆锥体", 0, nullptr},
      {114, F::Perpendicular, S::Plain, "perpendicular", "作垂线", 0, "Panel114"},
      {115, F::Length, S::Plain, "length", "测量长度", 0, "Panel115"},
      {116, F::SeedFill, S::Plain, "fill", "填充颜色", 0, "Panel116"},
      {117, F::Eyedropper, S::Plain, "eyedropper", "吸取鼠标位置的颜色", 0, nullptr},
      {120, F::Arrow, S::DoubleHead, "double arrow", "双箭头线", 0, nullptr},
      {121, F::Arrow, S::MiddleHead, "middle arrow", "中尺箭头直线", 0, nullptr},
      {122, F::Parabola, S::Plain, "parabola", "抛物线", 0, nullptr},
      {123, F::Sine, S::Plain, "sine curve", "正弦函数曲线", 0, "Panel123"},
      {124, F::Spring, S::Plain, "spring", "弹簧", 0, "Panel124"},
      {125, F::Protractor, S::Plain, "protractor", "量角器", 0, "Panel125"},
      {126, F::Polygon, S::Plain, "polygon", "多边形", 0, nullptr},
      {330, F::Square, S::Filled, "filled square", "实心正方形", 0, nullptr},
      {331, F::TransparentBox, S::Red, "transparent red", "透明红", 0, nullptr},
      {332, F::TransparentBox, S::Yellow, "transparent yellow", "透明黄", 0, nullptr},
      {333, F::TransparentBox, S::Blue, "transparent blue", "透明蓝", 0, nullptr},
      {401, F::CentreCircle, S::CentreAtPress, "circle from its centre", "空心正圆形", 0, nullptr},
      {402, F::CentreCircle, S::Plain, "circle about the pointer", "空心正圆形", 0, nullptr},
      {403, F::Arc, S::Plain, "arc", "空心正圆形", 0, nullptr},
      {405, F::Arc, S::Sector, "sector", "空心正圆形", 0, nullptr},
      {440, F::Square, S::FilledEllipse, "filled circle", "画实心正圆形", 0, nullptr},
      {1001, F::ColourChangingLine, S::Plain, "colour-changing line", "变色线", 0, nullptr},
      {1002, F::Highlighter, S::Plain, "highlighter", "荧光刷1", 0, nullptr, kPressure, kBand},
      {1003, F::Highlighter, S::Averaging, "averaging highlighter", "荧光刷2", 0, nullptr, kPressure, kBand},
      {1005, F::HandDashedPen, S::Plain, "hand-dashed pen", "自由画", 0, nullptr, kPressure},
      {1006, F::SpeedPen, S::Plain, "speed pen", "自由画", 0, nullptr, kPressure},
      {1161, F::BorderFill, S::Plain, "border fill", "当前颜色填充，直到遇到当前色的边界", 0, "Panel116"},
      {1220, F::Bezier, S::Plain, "curve", "曲线", 0, nullptr},
  };
  return table;
}

// Scans the rows from the top and returns the first match, so codes have to be unique: a second
// row with the same code could never be reached through here. Codes have gaps (9 is followed by
// 12), so a code is not an index into the table.
const ToolInfo* findTool(int code) {
  for (const ToolInfo& t : toolCatalogue()) {
    if (t.code == code) return &t;
  }
  // Callers have to test for null; both makeTool(int) and optionPanelFor do.
  return nullptr;
}

const ToolInfo* findToolByKey(QChar key) {
  // Rows without a shortcut store 0, so a null key is turned away before it can be compared with
  // them.
  if (key.isNull()) return nullptr;
  for (const ToolInfo& t : toolCatalogue()) {
    // The match is exact, case included: 'c' finds the free pen and 'v' the line, while 'C' finds
    // nothing. The test for 0 skips the rows that have no shortcut.
    if (t.key != 0 && QChar(t.key) == key) return &t;
  }
  return nullptr;
}

// The family picks the factory, and the form goes along only to families that draw more than one
// figure. Code 1003, for example, has family Highlighter and form Averaging, so it becomes
// makeHighlighter(Averaging). The switch has no default, which lets a compiler that checks enum
// switches point out a family added without a case here.
std::unique_ptr<Tool> makeTool(const ToolInfo& row) {
  const ToolForm form = row.form;
  switch (row.family) {
    case F::FreePen: return makeFreePen();
    case F::HandDashedPen: return makeHandDashedPen();
    case F::SpeedPen: return makeSpeedPen();
    case F::ColourChangingLine: return makeColourChangingLine();
    case F::Highlighter: return makeHighlighter(form);
    case F::Line: return makeLineTool();
    case F::Arrow: return makeArrowTool(form);
    case F::CoarseDash: return makeCoarseDashTool();
    case F::Wave: return makeWaveTool();
    case F::AxisPolyline: return makeAxisPolylineTool();
    case F::Mirror: return makeMirrorTool();
    case F::Box: return makeBoxTool(form);
    // Box and Square share form values, so a form means something only together with its family:
    // Ellipse gives the ellipse of code 4 under Box and the circle of code 40 under Square.
    case F::Square: return makeSquareTool(form);
    case F::TransparentBox: return makeTransparentBoxTool(form);
    // Plain is a real choice here and not a missing value: 402 passes Plain for the circle about
    // the pointer, 401 passes CentreAtPress.
    case F::CentreCircle: return makeCentreCircleTool(form);
    case F::Arc: return makeArcTool(form);
    case F::Text: return makeTextTool();
    case F::Mark: return makeMarkTool(form);
    case F::BoxEraser: return makeBoxEraser(form);
    case F::Smear: return makeSmear();
    case F::SmallEraser: return makeSmallEraser();
    case F::Selection: return makeSelectionTool();
    case F::Table: return makeTableTool();
    case F::TiltedFigure: return makeTiltedTool(form);
    case F::FlatFigure: return makeFlatFigureTool(form);
    case F::Axes: return makeAxesTool(form);
    case F::Solid: return makeSolidTool(form);
    case F::Cuboid: return makeCuboidTool();
    case F::Perpendicular: return makePerpendicularTool();
    case F::Length: return makeLengthTool();
    case F::Protractor: return makeProtractorTool();
    case F::SeedFill: return makeSeedFill();
    case F::BorderFill: return makeBorderFill();
    case F::Eyedropper: return makeEyedropper();
    case F::Parabola: return makeParabolaTool();
    case F::Sine: return makeSineTool();
    case F::Spring: return makeSpringTool();
    case F::Polygon: return makePolygonTool();
    case F::Bezier: return makeBezierTool();
  }
  // Reached only when the family holds a value outside the enumerators; without this return the
  // function would run off its end, which is undefined behaviour.
  return nullptr;
}

// The overload for callers that hold a code instead of a row. An unknown code is logged and gives
// an empty pointer, so the result has to be tested before use.
std::unique_ptr<Tool> makeTool(int code) {
  const ToolInfo* t = findTool(code);
  if (!t) {
    qWarning("pointer: no tool has the code %d", code);
    return nullptr;
  }
  // t is not null from here on, and passing the row itself selects the other overload, so this
  // does not call itself.
  return makeTool(*t);
}

}  // namespace pointer
