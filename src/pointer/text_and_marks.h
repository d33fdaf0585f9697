#pragma once
// The text tool (5) and the marks: tick (7) and cross (8). A press of the text tool asks the
// canvas window for its text box at the press point; the text itself reaches the picture when
// the box is committed (CanvasModel::commitText), as one history step. A mark is stamped at
// the press: a green tick or a red cross in a square whose side follows the pen width and the
// zoom (the same size on the screen at any zoom), centred on the pointer.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <memory>

#include "pointer/tool.h"

namespace pointer {

std::unique_ptr<Tool> makeTextTool();           // 5
std::unique_ptr<Tool> makeMarkTool(ToolForm form);   // 7 tick, 8 cross

// The side of a mark for the pen width at `ratio` picture pixels per view pixel.
int markSide(int linewidth, double ratio);
// The marks as drawn shapes, filling the square `box` (ground left as it is).
void drawTick(QPainter& p, const QRect& box);
void drawCross(QPainter& p, const QRect& box);

// Writes `text` with its top left at `topLeft`, without a background; every line break (CR,
// LF or both) starts a new line below. Returns the rectangle written, within the picture.
QRect writeText(QImage& picture, QPoint topLeft, const QString& text, const QFont& font,
                const QColor& colour);

// The font of the text box when the canvas opens: 2 × the pen width + 8 points, as pixels of a
// 96-dpi screen (the picture has no resolution of its own).
QFont textFont(int linewidth, const QString& family = {});

}  // namespace pointer
