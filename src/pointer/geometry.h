#pragma once
// The shared geometry of the pointer's figures: directions in screen orientation, angle snap,
// the square constraint, dashed lines as segments, and the read-outs of the hint label.
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace pointer {

int roundi(double v);  // nearest integer, ties to even

inline constexpr double kPi = 3.14159265358979323846;

// Direction of the vector p0 → p1 in degrees, y downwards (clockwise on screen), in [0, 360).
double calangle(QPoint p0, QPoint p1);
double distance(QPoint a, QPoint b);
constexpr double kDegreesPerRadian = 57.295779513082320877;

// `from` moved by `length` in the direction `degrees` (screen orientation), each coordinate
// of the offset rounded.
QPoint polar(QPoint from, double degrees, double length);

// The release point corrected by the snap windows (0, 30, 45, 60, 90, 135, 180, 210, 225,
// 240, 270, 300, 315, 330, 360 degrees): same rounded length, snapped direction.
QPoint snapEnd(QPoint start, QPoint end);

// The square on the pointer's side of `start` whose side is the smaller of |dx| and |dy|;
// nothing when the point shares the start's row or column.
std::optional<QRect> squareBox(QPoint start, QPoint p);  // corners start and the far corner
// Far corner of that square (the box is start → corner).
std::optional<QPoint> squareCorner(QPoint start, QPoint p);

// Segments of a dashed line for pen width w: dash 3w+2, gap half of it; fewer than two
// periods give the plain line.
std::vector<QLine> dashSegments(QPoint a, QPoint b, int w);

// The edges from corner to corner (and back to the first when `closed`), each cut into dashes
// as dashSegments cuts one line.
std::vector<QLine> dashedOutline(const std::vector<QPoint>& corners, int w, bool closed);

// A dashed circle as chords for pen width w: as many dashes of 4w + 2 as the circumference
// holds, each covering 60 % of its angular step. Nothing when fewer than `minDashes` fit: the
// caller then draws the circle with the pen's own thin dashes.
std::optional<std::vector<QLineF>> dashedCircle(QPointF centre, double radius, int w,
                                                int minDashes);

// Segments of the coarse dashed line: dash 4w, gap 2w; empty when shorter than one period.
std::vector<QLine> coarseDashSegments(QPoint a, QPoint b, int w);

// Offsets of the thin lines that stand for one thick line in a non-solid style.
std::vector<QLine> parallelLines(QPoint a, QPoint b, int width);

// Arrow head strokes at `tip` for direction `angleDeg` (press → end); `backward` gives the
// head at the press point of a double arrow.
std::vector<QLine> arrowHead(QPoint tip, double angleDeg, int width, bool backward);

struct Hint {
  QString text;
  // Where the label goes, in picture coordinates: its top left, less `align` times the
  // label's size (align (0.5, 0.5) centres the label on the point).
  QPoint topLeft;
  QPointF align{0, 0};
  bool screenCentred = false;     // the label is centred horizontally on the screen instead
  bool visible = false;
  bool betweenGestures = false;   // also shown while no button is held
  bool evenWithHintsOff = false;  // shown whatever the hint switch says
};

// "360° 100" read-outs of the line tools; `labelSize` places the label beside the press point.
Hint lineHint(QPoint start, QPoint p, QSize labelSize);
Hint boxHint(QPoint start, QPoint p, QSize labelSize);                   // 宽：… 高：…
Hint squareHint(QPoint start, QPoint p, QSize labelSize, bool noColon);  // 边长：…
Hint radiusHint(QPoint start, QPoint p, QSize labelSize);                // 半径：…

}  // namespace pointer
