// The one table of tool codes: hint, key and, once the tool is built, its factory.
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

const std::vector<ToolInfo>& toolCatalogue() {
  static const std::vector<ToolInfo> table = {
      {1, "自由画", 'c', [] { return makeFreePen(); }},
      {2, "画直线", 'v', [] { return makeLineTool(); }},
      {3, "长方形", 0, [] { return makeBoxTool(3); }},
      {4, "圆形", 0, [] { return makeBoxTool(4); }},
      {5, "插入文字", 0, [] { return makeTextTool(); }},
      {6, "大橡皮擦，擦除框选区域", 0, [] { return makeBoxEraser(6); }},
      {7, "打√（大小随画笔粗线改变）", 0, [] { return makeMarkTool(7); }},
      {8, "打×（大小随画笔大小而改变）", 0, [] { return makeMarkTool(8); }},
      {9, "圆角长方形", 0, [] { return makeBoxTool(9); }},
      {12, "画带箭头直线", 0, [] { return makeArrowTool(12); }},
      {20, "平面镜/墙壁", 0, [] { return makeMirrorTool(); }},
      {21, "波浪线", 0, [] { return makeWaveTool(); }},
      {22, "水平垂直连续直线", 0, [] { return makeAxisPolylineTool(); }},
      {23, "水平垂直连续直线", 0, [] { return makeCoarseDashTool(); }},
      {30, "空尺正方形", 0, [] { return makeSquareTool(30); }},
      {33, "实心长方形", 0, [] { return makeBoxTool(33); }},
      {40, "空心正圆形", 0, [] { return makeSquareTool(40); }},
      {44, "实心圆形", 0, [] { return makeBoxTool(44); }},
      {60, "框选擦除原始背景图", 0, [] { return makeBoxEraser(60); }},
      {61, " 涂抹擦除原始背景", 0, [] { return makeSmear(); }},
      {66, "小橡皮擦", 0, [] { return makeSmallEraser(); }},
      {88, "选择范围（可用于复制，放大，缩小部分图像）", 0, [] { return makeSelectionTool(); }},
      {90, "圆角空心正方形", 0, [] { return makeSquareTool(90); }},
      {91, "画表格", 0, [] { return makeFigureTool(91); }},
      {101, "倾斜的正方形", 0, [] { return makeFigureTool(101); }},
      {102, "直角三角形", 0, [] { return makeFigureTool(102); }},
      {103, "等腰三角形", 0, [] { return makeFigureTool(103); }},
      {104, "梯形", 0, [] { return makeFigureTool(104); }},
      {105, "直角坐标系", 0, [] { return makeFigureTool(105); }},
      {106, "直角坐标系", 0, [] { return makeFigureTool(106); }},
      {107, "倾斜长方形", 0, [] { return makeFigureTool(107); }},
      {108, "倾斜的直角三角形", 0, [] { return makeFigureTool(108); }},
      {109, "平形四边形", 0, [] { return makeFigureTool(109); }},
      {110, "圆柱形", 0, [] { return makeFigureTool(110); }},
      {111, "长方体", 0, [] { return makeFigureTool(111); }},
      {112, "菱形", 0, [] { return makeFigureTool(112); }},
      {113, "圆锥体", 0, [] { return makeFigureTool(113); }},
      {114, "作垂线", 0, [] { return makePerpendicularTool(); }},
      {115, "测量长度", 0, [] { return makeLengthTool(); }},
      {116, "填充颜色", 0, [] { return makeSeedFill(); }},
      {117, "吸取鼠标位置的颜色", 0, [] { return makeEyedropper(); }},
      {120, "双箭头线", 0, [] { return makeArrowTool(120); }},
      {121, "中尺箭头直线", 0, [] { return makeArrowTool(121); }},
      {122, "抛物线", 0, [] { return makeParabolaTool(); }},
      {123, "正弦函数曲线", 0, [] { return makeSineTool(); }},
      {124, "弹簧", 0, [] { return makeSpringTool(); }},
      {125, "量角器", 0, [] { return makeProtractorTool(); }},
      {126, "多边形", 0, [] { return makePolygonTool(); }},
      {330, "实心正方形", 0, [] { return makeSquareTool(330); }},
      {331, "透明红", 0, [] { return makeTransparentBoxTool(331); }},
      {332, "透明黄", 0, [] { return makeTransparentBoxTool(332); }},
      {333, "透明蓝", 0, [] { return makeTransparentBoxTool(333); }},
      {401, "空心正圆形", 0, [] { return makeCentreCircleTool(401); }},
      {402, "空心正圆形", 0, [] { return makeCentreCircleTool(402); }},
      {403, "空心正圆形", 0, [] { return makeArcTool(403); }},
      {405, "空心正圆形", 0, [] { return makeArcTool(405); }},
      {440, "画实心正圆形", 0, [] { return makeSquareTool(440); }},
      {1001, "变色线", 0, [] { return makeColourChangingLine(); }},
      {1002, "荧光刷1", 0, [] { return makeHighlighter(1002); }},
      {1003, "荧光刷2", 0, [] { return makeHighlighter(1003); }},
      {1005, "自由画", 0, [] { return makeHandDashedPen(); }},
      {1006, "自由画", 0, [] { return makeSpeedPen(); }},
      {1161, "当前颜色填充，直到遇到当前色的边界", 0, [] { return makeBorderFill(); }},
      {1220, "曲线", 0, [] { return makeBezierTool(); }},
  };
  return table;
}

const ToolInfo* findTool(int code) {
  for (const ToolInfo& t : toolCatalogue()) {
    if (t.code == code) return &t;
  }
  return nullptr;
}

std::unique_ptr<Tool> makeTool(int code) {
  const ToolInfo* t = findTool(code);
  return t && t->make ? t->make() : nullptr;
}

}  // namespace pointer
