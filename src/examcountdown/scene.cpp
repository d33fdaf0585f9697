/*
 * Lays out the countdown screen and paints it. arrangeScene measures the texts and returns
 * rectangles without drawing, paintScene draws the shown parts into those rectangles from back to
 * front, and renderScene does both into a new image. The two steps share the font helpers and the
 * slogan fallback, so a font or text changed in one must change in the other or the text no longer
 * fits its box. Fonts are set in pixels worked out from points at 96 dpi, which keeps the layout
 * independent of the paint device's resolution.
 */
#include "examcountdown/scene.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "common/numeric.h"

namespace examcountdown {
namespace {

using common::roundToInt;

// A carriage return alone separates lines. Empty text gives one empty line, so it still takes up
// one line of height.
QStringList linesOf(const QString& text) { return text.split(QChar('\r')); }

// Measures the text as a single line; text that may hold line breaks goes through textBlockSize.
QSize lineSize(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  return {fm.horizontalAdvance(text), fm.height()};
}

void drawLines(QPainter& p, const QRect& box, const QString& text, const QFont& font,
               const QColor& colour) {
  p.setFont(font);
  p.setPen(colour);
  const QFontMetrics fm(font);
  int y = box.top();
  for (const QString& line : linesOf(text)) {
    // drawText takes the baseline, so the ascent is added to make the line start at the top of its
    // box.
    p.drawText(QPoint(box.left(), y + fm.ascent()), line);
    y += fm.height();
  }
}

void drawBevelPanel(QPainter& p, const QRect& r, const QColor& colour, int bevel) {
  p.fillRect(r, colour);
  const QColor light = colour.lighter(135), dark = colour.darker(150);
  // Two L-shaped polygons, light along the left and top and dark along the right and bottom, meet
  // on the diagonals of the corners and make the panel look raised. The + 1 is needed because
  // QRect's right() and bottom() name the last pixel inside, not the edge.
  QPolygon topLeft{{r.left(), r.bottom() + 1},
                   {r.left(), r.top()},
                   {r.right() + 1, r.top()},
                   {r.right() + 1 - bevel, r.top() + bevel},
                   {r.left() + bevel, r.top() + bevel},
                   {r.left() + bevel, r.bottom() + 1 - bevel}};
  QPolygon bottomRight{{r.right() + 1, r.top()},
                       {r.right() + 1, r.bottom() + 1},
                       {r.left(), r.bottom() + 1},
                       {r.left() + bevel, r.bottom() + 1 - bevel},
                       {r.right() + 1 - bevel, r.bottom() + 1 - bevel},
                       {r.right() + 1 - bevel, r.top() + bevel}};
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  p.drawPolygon(topLeft);
  p.setBrush(dark);
  p.drawPolygon(bottomRight);
  // The painter is left without a brush, so later outlines are not filled. The pen stays off as
  // well; drawLines sets its own.
  p.setBrush(Qt::NoBrush);
}

// The date card's decorative frame: a paper-coloured card with a double border and corner
// ornaments, stretched to the card.
void drawCardFrame(QPainter& p, const QRect& r) {
  // The saved state keeps the antialiasing, pen and brush of the frame from reaching what is
  // painted next.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient paper(r.topLeft(), r.bottomLeft());
  paper.setColorAt(0, QColor(255, 250, 232));
  paper.setColorAt(1, QColor(246, 232, 196));
  p.setBrush(paper);
  p.setPen(QPen(QColor(150, 40, 30), std::max(2, r.width() / 80)));
  // Radius, inset and dots follow the shorter side in whole-number division: a 300×200 card gets
  // radius 16, inset 10 and dots of radius 5. The lower bounds keep them visible on a tiny card.
  const double radius = std::max(4, std::min(r.width(), r.height()) / 12);
  p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), radius, radius);
  const int inset = std::max(4, std::min(r.width(), r.height()) / 20);
  p.setPen(QPen(QColor(200, 150, 60), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(r).adjusted(inset, inset, -inset, -inset), radius / 2, radius / 2);
  const int dot = std::max(3, inset / 2);
  p.setBrush(QColor(150, 40, 30));
  p.setPen(Qt::NoPen);
  for (const QPoint c :
       {QPoint(r.left() + inset, r.top() + inset), QPoint(r.right() - inset, r.top() + inset),
        QPoint(r.left() + inset, r.bottom() - inset),
        QPoint(r.right() - inset, r.bottom() - inset)}) {
    p.drawEllipse(c, dot, dot);
  }
  p.restore();
}

QFont boldAt(const QFont& base, double points) {
  QFont f = atPoints(base, points);
  f.setBold(true);
  return f;
}

// The card's four lines: school 0.5 F, date 0.7 F, weekday 0.85 F, week F points.
std::array<double, 4> cardPoints(int f) {
  // With F = 20 the lines get 10, 14, 17 and 20 points.
  return {double(roundToInt(0.5 * f)), double(roundToInt(0.7 * f)), double(roundToInt(0.85 * f)), double(f)};
}

// Serves both measuring and drawing; line must be 0 to 3, the index into cardPoints.
QFont cardFont(const Scene& s, int line) {
  return boldAt(s.headingFont, cardPoints(s.headingPoints)[static_cast<size_t>(line)]);
}

QFont lessonFont(const Scene& s) { return boldAt(s.headingFont, roundToInt(0.8 * s.headingPoints)); }
QFont smallFont(bool bold) {
  QFont f = atPoints(QFont(), 10);
  f.setBold(bold);
  return f;
}
QFont clockFont(const Scene& s) { return boldAt(s.headingFont, s.headingPoints + 10); }

}  // namespace

// 12 points become 16 pixels. The result is at least 1 because Qt refuses a pixel size of 0 or
// less.
int pointsToPixels(double points) { return std::max(1, roundToInt(points * 96.0 / 72.0)); }

QFont atPoints(QFont font, double points) {
  font.setPixelSize(pointsToPixels(points));
  return font;
}

QSize textBlockSize(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  int width = 0, lines = 0;
  for (const QString& line : linesOf(text)) {
    width = std::max(width, fm.horizontalAdvance(line));
    ++lines;
  }
  return {width, lines * fm.height()};
}

// The order matters: the panel's size sets the block's left edge, the card is centred over the
// panel below the lesson line, and the heading and the panel then follow from the card's bottom.
// Rectangles are computed for hidden parts too.
SceneLayout arrangeScene(const Scene& s) {
  SceneLayout l;
  const int W = s.screen.width(), H = s.screen.height();

  // Lesson line, centred at the top.
  const QSize lessonSize = lineSize(s.lessonText, lessonFont(s));
  l.lesson = QRect((W - lessonSize.width()) / 2, 10, lessonSize.width(), lessonSize.height());

  // The countdown panel's contents decide the block's width.
  const int step = s.fontsize;
  const QSize daySize = lineSize(s.days, s.dayFont);
  const QSize unitSize = lineSize(s.unit, s.headingFont);
  const int pad = 6;
  // The day number, its shadow and the unit are placed relative to the panel's corner first and
  // moved to the screen once the panel's position is known.
  l.days = QRect(pad, pad, daySize.width(), daySize.height());
  l.dayShadow = l.days.translated(3 * step, 2 * step);
  // The unit starts 5 pixels to the right of the shadow's reach and shares its bottom edge with
  // the day number.
  l.unit = QRect(l.days.right() + 1 + 3 * step + 5, l.days.bottom() + 1 - unitSize.height(),
                 unitSize.width(), unitSize.height());
  // Whichever reaches further, unit or shadow, sets the width, so a large shadow offset cannot
  // stick out of the panel.
  const int panelWidth = std::max(l.unit.right(), l.dayShadow.right()) + 1 + pad;
  const int panelHeight = std::max(l.days.bottom(), l.dayShadow.bottom()) + 1 + pad;
  const int blockLeft = W - panelWidth - 80;

  // Date card: four lines, each (size of the line above) / 4 pixels below it.
  QRect lines[4];
  const auto points = cardPoints(s.headingPoints);
  const int margin = pointsToPixels(s.headingPoints) / 2;
  int y = margin / 2, right = 0;
  const QString texts[4] = {s.schoolLine, s.dateLine, s.weekdayLine, s.weekLine};
  for (int i = 0; i < 4; ++i) {
    // Uses the point size, not the pixels, of the line above: with F = 20 the gaps are 2, 3 and 4
    // pixels.
    if (i > 0) y += static_cast<int>(points[static_cast<size_t>(i - 1)]) / 4;
    const QSize size = lineSize(texts[i], cardFont(s, i));
    lines[i] = QRect(margin, y, size.width(), size.height());
    y = lines[i].bottom() + 1;
    right = std::max(right, lines[i].right() + 1);
  }
  // The card is a tenth larger than its contents, which leaves room at the right and the bottom.
  const QSize cardSize(roundToInt(1.1 * right), roundToInt(1.1 * lines[3].bottom()));
  l.card = QRect(QPoint(blockLeft + (panelWidth - cardSize.width()) / 2, l.lesson.bottom() + 11),
                 cardSize);
  // The lines move from card coordinates to the screen here; their old left margin is subtracted
  // because translated shifts by a distance instead of setting a position.
  for (int i = 0; i < 4; ++i) {
    // Centred across the card.
    l.cardLines[i] = lines[i].translated(
        l.card.left() + (cardSize.width() - lines[i].width()) / 2 - lines[i].left(), l.card.top());
  }

  const QSize headingSize = lineSize(s.heading, s.headingFont);
  // Without the card the heading moves up to the card's top, and the countdown panel follows it.
  const int headingTop = s.cardShown ? l.card.bottom() + 1 + 20 : l.card.top();
  l.heading = QRect(blockLeft, headingTop, headingSize.width(), headingSize.height());
  l.panel = QRect(blockLeft, l.heading.bottom() + 1 + 5, panelWidth, panelHeight);
  l.days.translate(l.panel.topLeft());
  l.dayShadow.translate(l.panel.topLeft());
  l.unit.translate(l.panel.topLeft());

  // The small date label at the top right, in the card's place.
  const QSize dateSize = lineSize(s.dateLabel, smallFont(true));
  l.dateLabel = QRect(W - dateSize.width() - 30, 10, dateSize.width(), dateSize.height());

  // Slogan: the largest size (11 … 201 points) at which its widest line fits the width
  // between the margins.
  const int available = W - roundToInt(W * (s.sloganleft + s.sloganright) / 100.0);
  l.sloganAvailable = available;
  const QString slogan = s.slogan.isEmpty() ? QString("星河中学") : s.slogan;
  auto widthAt = [&](int pt) { return textBlockSize(slogan, atPoints(s.sloganFont, pt)).width(); };
  int lo = 11, hi = 201;
  // When even 11 points are too wide, 11 is kept and the slogan runs past the available width.
  if (widthAt(lo) > available) {
    hi = lo;
  } else {
    while (lo < hi) {
      // Rounding up is needed for the search to end: with lo = 11 and hi = 12, rounding down would
      // give 11 again and lo = mid would change nothing. The search relies on the text growing
      // wider with the point size.
      const int mid = (lo + hi + 1) / 2;
      if (widthAt(mid) <= available)
        lo = mid;
      else
        hi = mid - 1;
    }
  }
  l.sloganPoints = lo;
  const QSize text = textBlockSize(slogan, atPoints(s.sloganFont, l.sloganPoints));
  const int inner = l.sloganPoints / 5 + 10;
  const QSize labelSize(available + 20, text.height() + 20);
  // The distance from the bottom is a percentage of the screen height and counts the label alone,
  // without the panel's inner margin and the shadow.
  const int panelTop = H - labelSize.height() - H * s.sloganbottom / 100;
  const int shadowOffset = l.sloganPoints / 12;
  l.sloganPanel = QRect(roundToInt(W * s.sloganleft / 100.0), panelTop,
                        inner * 2 + labelSize.width() + shadowOffset,
                        inner * 2 + labelSize.height() + shadowOffset);
  // Those extras can push the panel below the screen. With sloganbottom at 0 and 60 points they
  // add 2 × 22 + 5 = 49 pixels, and the panel moves up by that much. The label and the shadow are
  // derived from the panel, so this must come before them.
  if (l.sloganPanel.bottom() >= H) l.sloganPanel.moveBottom(H - 1);
  l.sloganLabel = QRect(l.sloganPanel.topLeft() + QPoint(inner, inner), labelSize);
  l.sloganShadow = l.sloganLabel.translated(shadowOffset, shadowOffset);

  const QSize renewalSize = lineSize(s.renewal, smallFont(false));
  const QSize creditSize = lineSize(kCreditLine, smallFont(true));
  l.credit = QRect(W - 30 - creditSize.width(), H - 8 - creditSize.height(), creditSize.width(),
                   creditSize.height());
  // Stacked upwards from the credit line, so the credit must be placed first.
  l.renewal = QRect(W - 30 - renewalSize.width(), l.credit.top() - 2 - renewalSize.height(),
                    renewalSize.width(), renewalSize.height());

  const QSize clockSize = lineSize(s.clock, clockFont(s));
  l.clock = QRect((W - clockSize.width()) / 2, l.lesson.bottom() + 1 + 20, clockSize.width(),
                  clockSize.height());
  const QSize barSize = lineSize(s.barText, s.barFont);
  l.barCopy = QRect(s.barPos, barSize);
  return l;
}

// Later parts cover earlier ones. The layout must come from arrangeScene for the same scene, since
// the fonts and texts are worked out again here.
void paintScene(QPainter& p, const Scene& s, const SceneLayout& l) {
  p.fillRect(QRect(QPoint(0, 0), s.screen), s.background);
  if (s.photoShown && !s.photo.isNull()) {
    // A photo that already has its display size is copied pixel for pixel; only a differing size
    // pays for smooth scaling.
    if (s.photo.size() == s.photoRect.size()) {
      p.drawImage(s.photoRect.topLeft(), s.photo);
    } else {
      p.save();
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(s.photoRect, s.photo);
      p.restore();
    }
  }
  p.setRenderHint(QPainter::TextAntialiasing);

  if (s.lessonShown) {
    // The grey copy, 2 pixels to the right, goes first so that it lies under the text as a shadow.
    drawLines(p, l.lesson.translated(2, 0), s.lessonText, lessonFont(s), Qt::darkGray);
    drawLines(p, l.lesson, s.lessonText, lessonFont(s), s.lessonColor);
  }
  if (s.cardShown) {
    drawCardFrame(p, l.card);
    const QColor colours[4] = {QColor(90, 60, 20), QColor(150, 40, 30), QColor(150, 40, 30),
                               QColor(200, 20, 20)};
    const QString texts[4] = {s.schoolLine, s.dateLine, s.weekdayLine, s.weekLine};
    for (int i = 0; i < 4; ++i) drawLines(p, l.cardLines[i], texts[i], cardFont(s, i), colours[i]);
  }
  if (s.dateLabelShown) drawLines(p, l.dateLabel, s.dateLabel, smallFont(true), Qt::white);

  if (s.countdownShown) {
    drawLines(p, l.heading, s.heading, s.headingFont, s.headingColor);
    p.fillRect(l.panel, QColor(135, 206, 235));
    p.setPen(QPen(QColor(40, 80, 140), 2));
    // The 2-pixel pen is centred on the outline, so moving in by 1 pixel keeps the border inside
    // the panel.
    p.drawRect(l.panel.adjusted(1, 1, -1, -1));
    drawLines(p, l.dayShadow, s.days, s.dayFont, s.dayShadowColor);
    drawLines(p, l.days, s.days, s.dayFont, s.dayColor);
    drawLines(p, l.unit, s.unit, s.headingFont, s.unitColor);
  }

  if (s.sloganShown) {
    const QString slogan = s.slogan.isEmpty() ? QString("星河中学") : s.slogan;
    const QFont font = atPoints(s.sloganFont, l.sloganPoints);
    drawBevelPanel(p, l.sloganPanel, s.sloganPanelColor, 6);
    // The shadow text gets its own filled background; the slogan itself is then drawn over both
    // without one.
    p.fillRect(l.sloganShadow, s.sloganBackground);
    drawLines(p, l.sloganShadow, slogan, font, Qt::darkGray);
    drawLines(p, l.sloganLabel, slogan, font, s.sloganColor);
  }

  // These two lines have no switch and are painted in every scene.
  drawLines(p, l.renewal, s.renewal, smallFont(false), Qt::white);
  drawLines(p, l.credit, kCreditLine, smallFont(true), Qt::white);

  if (s.clockShown) drawLines(p, l.clock, s.clock, clockFont(s), Qt::red);
  if (s.barCopyShown) drawLines(p, l.barCopy, s.barText, s.barFont, s.barColor);
}

QImage renderScene(const Scene& s) {
  QImage image(s.screen, QImage::Format_RGB32);
  // An empty screen size or a lack of memory gives a null image, which cannot be painted on; the
  // caller receives it as it is.
  if (image.isNull()) return image;
  QPainter p(&image);
  paintScene(p, s, arrangeScene(s));
  return image;
}

}  // namespace examcountdown
