/*
 * Translates the toolbar's drawing settings into Qt pens, styles and composition modes, and holds
 * the rules for choosing colours and widths. Colours come from an 18-step cycle that the colour
 * keys also point into. Widths come from one of two fields, chosen by the tool's band in findTool,
 * so showing, editing and drawing all go through usesHighlighterWidth.
 */
#include "pointer/pen_settings.h"

#include "pointer/tool.h"

namespace pointer {
namespace {
constexpr common::Color kCycle[18] = {
    0x0000FF, 0x008000, 0xFF0000, 0x808080, 0xFF00FF, 0x808080, 0x000000, 0x00FF00, 0xC0C0C0,
    0x000080, 0x800000, 0x008080, 0x800080, 0xFFFF00, 0xC0C0C0, 0x808000, 0xFFFFFF, 0x00FFFF};
}  // namespace

Qt::PenStyle toQtStyle(LineStyle s) {
  switch (s) {
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::DashDot: return Qt::DashDotLine;
    case LineStyle::DashDotDot: return Qt::DashDotDotLine;
    case LineStyle::Solid: break;
  }
  return Qt::SolidLine;
}

QPainter::CompositionMode toComposition(MixMode m) {
  switch (m) {
    case MixMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case MixMode::Not: return QPainter::RasterOp_NotDestination;
    case MixMode::Merge: return QPainter::RasterOp_SourceOrDestination;
    case MixMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case MixMode::Copy: break;
  }
  return QPainter::CompositionMode_SourceOver;
}

void useInk(QPainter& p, const PenSettings& pen) {
  const bool smooth = pen.smoothInk && pen.penmode == MixMode::Copy;
  p.setRenderHint(QPainter::Antialiasing, smooth);
  p.setRenderHint(QPainter::TextAntialiasing, smooth);
}

QPen makePen(common::Color color, int width, LineStyle style) {
  QPen pen(toQColor(color));
  pen.setWidth(std::max(1, width));
  // A dash at width 1 stays a dash; at width 2 it becomes solid.
  pen.setStyle(width <= 1 ? toQtStyle(style) : Qt::SolidLine);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// The second modulo handles negative positions: -1 gives 17, and 18 gives 0.
common::Color swatchColor(int ncolor) { return kCycle[((ncolor % 18) + 18) % 18]; }
int nextSwatchIndex(int ncolor) { return ncolor >= 17 || ncolor < 0 ? 0 : ncolor + 1; }

// Each key also carries the colour's place in kCycle, so stepping on continues from there. The
// place cannot be looked up by colour, because two colours occur twice in the cycle.
std::optional<ColourKey> colourForKey(QChar key) {
  switch (key.unicode()) {
    case 'r': return ColourKey{0x0000FF, 0};
    case 'g': return ColourKey{0x008000, 1};
    case 'z': return ColourKey{0xFF0000, 2};
    case 'x': return ColourKey{0x808080, 5};
    case 'b': return ColourKey{0x000000, 6};
    case 'p': return ColourKey{0x800080, 12};
    case 's': return ColourKey{0xC0C0C0, 14};
    case 'w': return ColourKey{0xFFFFFF, 16};
    case 'y': return ColourKey{0x00FFFF, 17};
    default: return std::nullopt;
  }
}

bool usesHighlighterWidth(int code) {
  const ToolInfo* t = findTool(code);
  // An unknown code counts as an ordinary tool and uses linewidth.
  return t && t->band == WidthBand::Highlighter;
}

PenSettings penForTool(const PenSettings& pen, int code) {
  PenSettings out = pen;
  if (usesHighlighterWidth(code)) out.linewidth = pen.highlighterWidth;
  return out;
}

// The reference points into pen, so writing through it changes the setting itself; penForTool
// works on a copy.
int& widthForTool(PenSettings& pen, int code) {
  return usesHighlighterWidth(code) ? pen.highlighterWidth : pen.linewidth;
}

std::optional<int> parseWidth(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  // " 20 " gives 20; an empty text, "4.5", "0" and "501" give nothing.
  if (!ok || v < 1 || v > 500) return std::nullopt;
  return v;
}

}  // namespace pointer
