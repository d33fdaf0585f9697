/*
 * Turns press and pointer positions into the integer points, segments and label texts that figures
 * are drawn from. Dashes, arrow heads and snapping rest on one pair of steps: calangle gives a
 * direction in degrees, and along turns a direction in radians plus a length back into a rounded
 * point, so the angle is divided by kDegreesPerRadian in between. The hint functions build their
 * texts from the same distances, angles and square side. No function keeps state between calls.
 */
#include "pointer/geometry.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"

namespace pointer {
namespace {

struct SnapWindow {
  double from, to, target;
};
// The four axis directions catch angles within 2.5 degrees, the other targets within 1.5. The
// horizontal needs a window at each end of the range because calangle wraps there. The windows do
// not overlap, so their order has no effect.
constexpr SnapWindow kSnap[] = {
    {0, 2.5, 0},       {28.5, 31.5, 30},   {43.5, 46.5, 45},   {58.5, 61.5, 60},
    {87.5, 92.5, 90},  {133.5, 136.5, 135}, {177.5, 182.5, 180}, {208.5, 211.5, 210},
    {223.5, 226.5, 225}, {238.5, 241.5, 240}, {267.5, 272.5, 270}, {298.5, 301.5, 300},
    {313.5, 316.5, 315}, {328.5, 331.5, 330}, {357.5, 360, 360}};

QPoint along(QPoint from, double angleRad, double length) {
  return {from.x() + roundi(length * std::cos(angleRad)),
          from.y() + roundi(length * std::sin(angleRad))};
}

Hint centred(QString text, QPoint start, QPoint p, QSize label) {
  Hint h;
  h.text = std::move(text);
  h.visible = std::abs(p.x() - start.x()) > 40 && std::abs(p.y() - start.y()) > 40;
  // Midpoint less half the label: from x 100 to 200 with a label 60 wide, (100 + 200 - 60) / 2
  // puts its left edge at 120.
  h.topLeft = {static_cast<int>(common::divTrunc(start.x() + p.x() - label.width(), 2)),
               static_cast<int>(common::divTrunc(start.y() + p.y() - label.height(), 2))};
  return h;
}

int squareSide(QPoint start, QPoint p) {
  const int dx = std::abs(p.x() - start.x()), dy = std::abs(p.y() - start.y());
  return dx >= dy ? dy : dx;
}
}  // namespace

int roundi(double v) { return common::roundToInt(v); }

double calangle(QPoint p0, QPoint p1) {
  const int x0 = p0.x(), y0 = p0.y(), x1 = p1.x(), y1 = p1.y();
  if (x0 == x1 && y0 == y1) return 0;
  if (x0 == x1) return y1 > y0 ? 90 : 270;
  if (y0 == y1) return x1 > x0 ? 0 : 180;
  // atan only covers -90 to 90, so the left half is turned by 180 and the upper right quarter by
  // 360: the vector (-10, 10) gives -45 + 180 = 135, and (10, -10) gives -45 + 360 = 315. The
  // vertical case has to be handled before this, or the slope would divide by zero.
  double a = std::atan(static_cast<double>(y1 - y0) / (x1 - x0)) * kDegreesPerRadian;
  if (x1 < x0) a += 180;
  else if (y1 < y0) a += 360;
  return a;
}

double distance(QPoint a, QPoint b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

QPoint polar(QPoint from, double degrees, double length) { return along(from, degrees / kDegreesPerRadian, length); }

QPoint snapEnd(QPoint start, QPoint end) {
  const int length = roundi(distance(start, end));
  double a = calangle(start, end);
  // An angle outside the windows stays as measured. From (0, 0) to (100, 3) the angle is about
  // 1.7, so the end becomes (100, 0).
  for (const auto& w : kSnap) {
    if (a > w.from && a < w.to) {
      a = w.target;
      break;
    }
  }
  return along(start, a / kDegreesPerRadian, length);
}

std::optional<QPoint> squareCorner(QPoint start, QPoint p) {
  const int dx = p.x() - start.x(), dy = p.y() - start.y();
  if (dx == 0 || dy == 0) return std::nullopt;
  // The shorter side is kept and the longer one cut to it with its own sign: from (10, 10) to (40,
  // -10) the corner is (30, -10).
  if (std::abs(dx) < std::abs(dy)) return QPoint(p.x(), start.y() + std::abs(dx) * (dy > 0 ? 1 : -1));
  return QPoint(start.x() + std::abs(dy) * (dx > 0 ? 1 : -1), p.y());
}

std::optional<QRect> squareBox(QPoint start, QPoint p) {
  const auto c = squareCorner(start, p);
  if (!c) return std::nullopt;
  return QRect(QPoint(std::min(start.x(), c->x()), std::min(start.y(), c->y())),
               QPoint(std::max(start.x(), c->x()), std::max(start.y(), c->y())));
}

std::vector<QLine> dashSegments(QPoint a, QPoint b, int w) {
  const int c = 3 * w + 2, g = c / 2, period = c + g;
  // Width 4 gives dash 14, gap 7 and period 21; a line of length 100 then holds 4 whole periods.
  const int n = roundi(distance(a, b)) / period;
  if (n < 2) return {QLine(a, b)};
  const double ang = calangle(a, b) / kDegreesPerRadian;
  std::vector<QLine> out;
  for (int i = 0; i < n; ++i) {
    out.emplace_back(along(a, ang, period * i), along(a, ang, period * i + c));
  }
  // The remainder is drawn as one stroke ending exactly on b, so the line reaches its end point
  // whatever the rounding of the dashes.
  out.emplace_back(along(a, ang, period * n), b);
  return out;
}

std::vector<QLine> dashedOutline(const std::vector<QPoint>& corners, int w, bool closed) {
  std::vector<QLine> out;
  const size_t n = corners.size();
  // Comparing i + 1 with n avoids subtracting from an unsigned zero, so an empty list gives no
  // edges. When closed, the modulo joins the last corner to the first.
  for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
    for (const QLine& l : dashSegments(corners[i], corners[(i + 1) % n], w)) out.push_back(l);
  }
  return out;
}

std::optional<std::vector<QLineF>> dashedCircle(QPointF centre, double radius, int w,
                                                int minDashes) {
  const int n = roundi(2 * radius * kPi) / (4 * std::max(1, w) + 2);
  // The test for n < 1 protects the divisions below even when minDashes is zero or negative.
  if (n < minDashes || n < 1) return std::nullopt;
  std::vector<QLineF> out;
  for (int k = 0; k <= n; ++k) {
    // A step is 2π / n, and 1.2π / n is 60 % of it.
    const double t0 = 2 * kPi * k / n, t1 = t0 + 1.2 * kPi / n;
    out.emplace_back(centre + QPointF(radius * std::cos(t0), radius * std::sin(t0)),
                     centre + QPointF(radius * std::cos(t1), radius * std::sin(t1)));
  }
  return out;
}

std::vector<QLine> coarseDashSegments(QPoint a, QPoint b, int w) {
  const int length = roundi(distance(a, b));
  // Must come before the division, which a width of 0 would break.
  if (w < 1) w = 1;
  const int n = length / (6 * w);
  if (n < 1) return {};
  const double ang = calangle(a, b) / kDegreesPerRadian;
  std::vector<QLine> out;
  for (int i = 0; i <= n; ++i) {
    out.emplace_back(along(a, ang, 6.0 * w * i), along(a, ang, 6.0 * w * i + 4.0 * w));
  }
  return out;
}

std::vector<QLine> parallelLines(QPoint a, QPoint b, int width) {
  const double ang = calangle(a, b) / kDegreesPerRadian;
  std::vector<QLine> out;
  for (int j = 1; j <= width; ++j) {
    // Offsets lie across the line, 0.8 apart so that rounding leaves no gaps: width 4 on a
    // horizontal line gives -0.8, 0, 0.8 and 1.6, hence rows -1, 0, 1 and 2.
    const double o = (j - width / 2.0) * 0.8;
    const int ox = -roundi(o * std::sin(ang)), oy = roundi(o * std::cos(ang));
    out.emplace_back(a + QPoint(ox, oy), b + QPoint(ox, oy));
  }
  return out;
}

std::vector<QLine> arrowHead(QPoint tip, double angleDeg, int width, bool backward) {
  const double length = 4.0 * width + 10;
  const double a = angleDeg / kDegreesPerRadian;
  // Both strokes run from the tip back over the shaft, 18 degrees to either side of it. At the end
  // point that means turning round by π; at the press point the direction already leads into the
  // shaft.
  const double base = backward ? a : a + kPi;
  return {QLine(tip, along(tip, base + kPi / 10, length)),
          QLine(tip, along(tip, base - kPi / 10, length))};
}

Hint lineHint(QPoint start, QPoint p, QSize label) {
  Hint h;
  h.visible = true;
  // Subtracting from 360 turns the clockwise screen angle into a counter-clockwise reading: down
  // right at 45 reads 315, and straight right reads 360.
  h.text = QString::number(360 - roundi(calangle(start, p))) + "° " +
           QString::number(roundi(distance(start, p)));
  h.topLeft.setX(start.x() < p.x() ? start.x() - label.width() : start.x() + 5);
  h.topLeft.setY(start.y() < p.y() ? start.y() - label.height() : start.y() + 5);
  return h;
}

Hint boxHint(QPoint start, QPoint p, QSize label) {
  return centred("宽：" + QString::number(std::abs(p.x() - start.x())) + "  高：" +
                     QString::number(std::abs(p.y() - start.y())),
                 start, p, label);
}

Hint squareHint(QPoint start, QPoint p, QSize label, bool noColon) {
  return centred(QString(noColon ? "边长" : "边长：") + QString::number(squareSide(start, p)),
                 start, p, label);
}

Hint radiusHint(QPoint start, QPoint p, QSize label) {
  // Integer halving: a side of 25 reads as radius 12.
  return centred("半径：" + QString::number(squareSide(start, p) / 2), start, p, label);
}

}  // namespace pointer
