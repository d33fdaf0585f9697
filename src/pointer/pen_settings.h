#pragma once
// The drawing settings the toolbar carries and every tool reads, and the rules of choosing
// them: the swatch cycle, the colour keys, the width box.
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QString>
#include <optional>

#include "common/color.h"
#include "qtcommon/colour.h"

namespace pointer {

enum class LineStyle { Solid, Dash, DashDot, DashDotDot };
// The binary raster operations of the drawing interface.
enum class MixMode { Copy, NotXor, Not, Merge, Xor };

struct PenSettings {
  common::Color linecolor = 255;  // red, red in the low byte
  int linewidth = 4;
  // The highlighters' own width (their band is four times it): choosing a highlighter shows it
  // in the width box, and the other tools keep `linewidth`.
  int highlighterWidth = 20;
  LineStyle mylinestyle = LineStyle::Solid;
  MixMode penmode = MixMode::Copy;
  Qt::BrushStyle mybrushstyle = Qt::SolidPattern;
  bool angleSnap = true;  // N10 "角度磁吸"
  bool fhint = true;      // N17 "显示提示信息"
  bool fdraw = true;      // drawing state (false: dragging pans the picture)
  bool smoothInk = true;  // "平滑笔迹": strokes, figures and text drawn anti-aliased
};

using qtcommon::toQColor;
Qt::PenStyle toQtStyle(LineStyle s);
QPainter::CompositionMode toComposition(MixMode m);

// Readies a painter on the picture for the pen's ink: anti-aliased when the teacher wants
// smooth ink and the mix mode paints the pen's own colour (an inverting mode must touch each
// pixel once, so it stays sharp). Fills, erasers and the selection never call this.
void useInk(QPainter& p, const PenSettings& pen);

// A pen as the tools draw with: styles other than solid only show at width 1.
QPen makePen(common::Color color, int width, LineStyle style);

// The swatch colour cycle: the colour at `ncolor`; the next position wraps from 17 to 0.
common::Color swatchColor(int ncolor);
int nextSwatchIndex(int ncolor);

struct ColourKey {
  common::Color color;
  int ncolor;
};
// r g z x b p s w y (lower case only).
std::optional<ColourKey> colourForKey(QChar key);

// The tools of the highlighters' width band (1002, 1003) draw with their own width.
bool usesHighlighterWidth(int code);
// The pen tool `code` draws with: a highlighter's `linewidth` is `highlighterWidth`.
PenSettings penForTool(const PenSettings& pen, int code);
// The width the width box shows and edits while `code` is the tool.
int& widthForTool(PenSettings& pen, int code);

// The width box: an integer from 1 to 500, else nothing (the caller shows kWidthMessage).
std::optional<int> parseWidth(const QString& text);
inline constexpr const char* kWidthMessage = "数据必须是自然数，1-500，请重新输入！";

}  // namespace pointer
