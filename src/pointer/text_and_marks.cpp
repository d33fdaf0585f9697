/*
 * Stamps tick and cross marks into the picture and writes committed text there line by line. A
 * mark is drawn in full at the press, so its release just hands back the rectangle kept since
 * then. The text tool itself draws nothing and asks for a text box; writeText puts the text in.
 * Both ways report the touched area cut to the picture, so callers can repaint from it directly.
 */
#include "pointer/text_and_marks.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>

namespace pointer {
namespace {

// Nothing happens at the press but the request for the text box; there is nothing to record
// at the release (the commit records the text).
class TextTool : public Tool {
 public:
  QRect press(ToolContext&, QPoint) override { return {}; }
  QRect move(ToolContext&, QPoint) override { return {}; }
  ReleaseResult release(ToolContext&, QPoint) override { return {{}, true, true, std::nullopt}; }
  QRect cancel() override { return {}; }
  void paintPreview(QPainter&, const PenSettings&) const override {}
  bool recordsHistory() const override { return false; }
  bool opensTextBox() const override { return true; }
  Qt::CursorShape cursor() const override { return Qt::IBeamCursor; }
};

// stamped_ carries the mark's rectangle from press to release, and is null whenever no mark is
// waiting to be reported.
class MarkTool : public Tool {
 public:
  explicit MarkTool(bool tick) : tick_(tick) {}
  QRect press(ToolContext& ctx, QPoint p) override {
    // The mark's size follows the width the teacher set and the view's zoom (the ratio counts
    // the display's scaling as well).
    const int v = markSide(roundi(ctx.pen.linewidth / std::max(ctx.scale, 1e-6)), ctx.ratio);
    stamped_ = QRect(p.x() - v / 2, p.y() - v / 2, v, v);
    QPainter painter(&ctx.picture);
    if (tick_) drawTick(painter, stamped_);
    else drawCross(painter, stamped_);
    // A press near the edge may put part of the square outside; if all of it is outside, the
    // result is null and release reports no area.
    stamped_ = stamped_.intersected(ctx.picture.rect());
    return stamped_;
  }
  // The mark is stamped once; moving with the button held draws nothing more.
  QRect move(ToolContext&, QPoint) override { return {}; }
  ReleaseResult release(ToolContext&, QPoint) override {
    if (stamped_.isNull()) return {{}, true, true, std::nullopt};
    const QRect r = stamped_;
    stamped_ = QRect();
    return {r, false, true, std::nullopt};
  }
  // Only forgets the rectangle; the pixels drawn at the press are not put back here.
  QRect cancel() override {
    stamped_ = QRect();
    return {};
  }
  void paintPreview(QPainter&, const PenSettings&) const override {}

 private:
  bool tick_;
  QRect stamped_;
};

// The pen is 13% of the side, at least 2 pixels: a side of 40 gives 5.2, a side of 10 gives 2.
QPen markPen(const QColor& colour, const QRect& box) {
  QPen pen(colour, std::max(2.0, box.width() * 0.13));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Maps fractions of the box to picture coordinates, so the shapes scale with the mark.
QPointF at(const QRect& box, double fx, double fy) {
  return {box.left() + fx * box.width(), box.top() + fy * box.height()};
}

}  // namespace

// Width 3 at ratio 1.5 gives (3 * 10 + 10) * 1.5 = 60; widths below 1 count as 1.
int markSide(int linewidth, double ratio) {
  return std::max(1, roundi((std::max(1, linewidth) * 10 + 10) * ratio));
}

void drawTick(QPainter& p, const QRect& box) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The clip keeps every pixel inside the box, which MarkTool reports as the changed area.
  p.setClipRect(box);
  p.setPen(markPen(QColor(0, 160, 0), box));
  // A brush left set by the caller would fill the open path; the cross needs no such line, as
  // drawLine never fills.
  p.setBrush(Qt::NoBrush);
  QPainterPath tick;
  tick.moveTo(at(box, 0.16, 0.54));
  tick.lineTo(at(box, 0.40, 0.78));
  tick.lineTo(at(box, 0.86, 0.20));
  p.drawPath(tick);
  p.restore();
}

void drawCross(QPainter& p, const QRect& box) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setClipRect(box);
  p.setPen(markPen(QColor(220, 0, 0), box));
  p.drawLine(at(box, 0.2, 0.2), at(box, 0.8, 0.8));
  p.drawLine(at(box, 0.8, 0.2), at(box, 0.2, 0.8));
  p.restore();
}

QRect writeText(QImage& picture, QPoint topLeft, const QString& text, const QFont& font,
                const QColor& colour) {
  if (text.trimmed().isEmpty()) return {};
  // "\r\n" comes first in the pattern so that the pair counts as one break, not two; empty lines
  // are kept and still move y down.
  const QStringList lines = text.split(QRegularExpression("\r\n|\r|\n"));
  const QFontMetrics metrics(font);
  QRect written;
  QPainter p(&picture);
  p.setFont(font);
  p.setPen(colour);
  // Smooth unless the font asks for sharp text (the pen's smooth ink turned off).
  p.setRenderHint(QPainter::TextAntialiasing, !(font.styleStrategy() & QFont::NoAntialias));
  int y = topLeft.y();
  for (const QString& line : lines) {
    if (y >= picture.height()) break;  // the rest lies below the picture
    // Lines wholly above the picture are skipped, but later ones may still reach into it.
    if (!line.isEmpty() && y + metrics.height() > 0) {
      // The extra maxWidth leaves room for glyphs that lean past their advance, so the rectangle
      // may be wider than the ink.
      const QRect box(topLeft.x(), y, metrics.horizontalAdvance(line) + metrics.maxWidth(),
                      metrics.height());
      const QRect visible = box.intersected(picture.rect());
      if (!visible.isEmpty()) {
        // drawText takes the baseline, hence the ascent added to the line's top.
        p.drawText(QPoint(topLeft.x(), y + metrics.ascent()), line);
        written |= visible;
      }
    }
    y += metrics.lineSpacing();
  }
  return written;
}

QFont textFont(int linewidth, const QString& family) {
  QFont f = family.isEmpty() ? QFont() : QFont(family);
  const int points = 2 * std::max(1, linewidth) + 8;
  // Width 3 gives 14 points, and 14 * 96 / 72 = 18.67 becomes 19 pixels.
  f.setPixelSize(roundi(points * 96.0 / 72.0));
  return f;
}

std::unique_ptr<Tool> makeTextTool() { return std::make_unique<TextTool>(); }
std::unique_ptr<Tool> makeMarkTool(ToolForm form) {
  return std::make_unique<MarkTool>(form == ToolForm::Tick);
}

}  // namespace pointer
