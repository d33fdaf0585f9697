#pragma once
// Drawing helpers the figure tools share: the pen of a figure, thick strokes in non-solid
// styles, the centre mark and the small dots that mark points.
#include <QPainter>
#include <QRect>
#include <algorithm>

#include "pointer/geometry.h"
#include "pointer/pen_settings.h"

namespace pointer {

// A stroke is drawn once with the pen when it is solid or one pixel wide.
inline bool solidStroke(const PenSettings& pen) {
  return pen.mylinestyle == LineStyle::Solid || pen.linewidth <= 1;
}

inline void usePen(QPainter& p, const PenSettings& pen, int width, LineStyle style) {
  p.setPen(makePen(pen.linecolor, width, style));
}

// A dot of ±r pixels about c, filled with the pen colour, drawn with the painter's pen.
inline void dot(QPainter& p, common::Color color, QPoint c, double r) {
  p.setBrush(toQColor(color));
  p.drawEllipse(QPointF(c) + QPointF(0.5, 0.5), r + 0.5, r + 0.5);
  p.setBrush(Qt::NoBrush);
}

// A filled disc of ±r pixels about c without an outline, so that an inverting mix mode
// paints each pixel once.
inline void disc(QPainter& p, common::Color color, QPoint c, double r) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(toQColor(color));
  p.drawEllipse(QPointF(c) + QPointF(0.5, 0.5), r + 0.5, r + 0.5);
  p.restore();
}

// A centre dot of pen width 2 marks the middle of rectangles, ellipses and squares.
inline void centreMark(QPainter& p, const PenSettings& pen, QPoint c) {
  usePen(p, pen, 2, LineStyle::Solid);
  dot(p, pen.linecolor, c, 1);
}

// The box with corners a and b, both included (QRect::normalized is off by one for an
// inverted rectangle).
inline QRect box(QPoint a, QPoint b) {
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Thick outlines in a non-solid style are drawn as nested thin outlines.
template <typename Draw>
void nested(QPainter& p, const PenSettings& pen, QRect r, Draw draw) {
  usePen(p, pen, 1, pen.mylinestyle);
  const int h = pen.linewidth / 2;
  for (int s = -h; s <= h; ++s) draw(r.adjusted(s, s, -s, -s));
}

// A straight stroke: once with the pen, or as thin parallel lines for a thick non-solid one.
inline void strokeLine(QPainter& p, const PenSettings& pen, QPoint a, QPoint b) {
  if (solidStroke(pen)) {
    usePen(p, pen, pen.linewidth, pen.mylinestyle);
    p.drawLine(a, b);
    return;
  }
  usePen(p, pen, 1, pen.mylinestyle);
  for (const QLine& l : parallelLines(a, b, pen.linewidth)) p.drawLine(l);
}

}  // namespace pointer
