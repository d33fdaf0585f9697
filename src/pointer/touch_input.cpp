/*
 * Turns raw touch and pen readings into numbers the canvas can act on: a stroke width, a count of
 * zoom steps, a palm or finger verdict, and the rectangles a palm wipes. The functions keep no
 * state, so the caller holds the gesture and passes its start values again each time. For a palm,
 * isPalm decides first, palmRect gives the box at one position, and palmSweep repeats a box of
 * that size along the move.
 */
#include "pointer/touch_input.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QLineF>

#include "pointer/tool.h"

namespace pointer {

int pressureWidth(int setWidth, double pressure) {
  // std::clamp would let NaN through, so a non-finite pressure becomes 0 first and gives half the
  // width.
  const double p = std::clamp(std::isfinite(pressure) ? pressure : 0.0, 0.0, 1.0);
  // 0 → half, 1/3 → the set width, 1 → double: linear in two pieces.
  const double factor = p <= 1.0 / 3 ? 0.5 + 1.5 * p : 1.0 + 1.5 * (p - 1.0 / 3);
  // A set width of 4 gives 2 at no pressure, 4 at a third and 8 at full; the result never drops
  // below 1.
  return std::max(1, static_cast<int>(std::lround(setWidth * factor)));
}

bool widthFollowsPressure(int toolCode) {
  const ToolInfo* t = findTool(toolCode);
  return t && t->stylus == Stylus::PressureWidth;
}

std::optional<int> smallEraserCode() {
  for (const ToolInfo& t : toolCatalogue()) {
    if (t.stylus == Stylus::EraserEnd) return t.code;
  }
  return std::nullopt;
}

int pinchSteps(double startDistance, double distance) {
  // Written as negated comparisons so that NaN is refused along with distances of a pixel or less.
  if (!(startDistance > 1) || !(distance > 1)) return 0;
  // The 1e-9 keeps an exact step from being lost to rounding: 100 to 120 counts as 1. Growing from
  // 100 to 150 gives 2.22, so 2 whole steps.
  const double ratio = distance / startDistance;
  // In: each step ×1.2; out: each step ×5/6.
  if (ratio >= 1) return static_cast<int>(std::floor(std::log(ratio) / std::log(1.2) + 1e-9));
  // Working on the inverse ratio rounds towards zero here too: 150 to 100 gives -2, not -3.
  return -static_cast<int>(std::floor(std::log(1 / ratio) / std::log(1.2) + 1e-9));
}

double millimetresToPixels(double millimetres, double dpi) {
  if (!std::isfinite(dpi) || dpi < 20 || dpi > 2000) dpi = kFallbackDpi;
  return millimetres / 25.4 * dpi;
}

bool isPalm(QSizeF diameters, double dpi) {
  const double larger = std::max(diameters.width(), diameters.height());
  if (!std::isfinite(larger)) return false;
  return larger >= millimetresToPixels(kPalmMillimetres, dpi);
}

QRectF palmRect(QPointF centre, QSizeF diameters, double rotationDegrees, double minSide) {
  // An unusable or missing size counts as 0, which leaves minSide to set the box.
  const auto sane = [](double v) {
    return std::isfinite(v) && v > 0 ? std::min(v, kLargestContact) : 0.0;
  };
  const double a = sane(diameters.width()) / 2, b = sane(diameters.height()) / 2;
  const double degrees = std::isfinite(rotationDegrees) ? rotationDegrees : 0.0;
  const double t = degrees * std::numbers::pi / 180;
  // Half the width and height of the box about an ellipse of half-axes a, b turned by t.
  const double c = std::cos(t), s = std::sin(t);
  const double halfW = std::max(std::hypot(a * c, b * s), sane(minSide) / 2);
  const double halfH = std::max(std::hypot(a * s, b * c), sane(minSide) / 2);
  return {centre.x() - halfW, centre.y() - halfH, 2 * halfW, 2 * halfH};
}

std::vector<QRectF> palmSweep(QPointF from, QPointF to, QSizeF size) {
  const auto at = [&](QPointF c) {
    return QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
  };
  const double length = QLineF(from, to).length();
  const double step = std::min(size.width(), size.height()) / 2;
  // A step under one pixel, or a length that is not finite, gives just the end rectangle.
  if (!std::isfinite(length) || !(step >= 1)) return {at(to)};
  constexpr int kMostSteps = 512;
  // A move of 100 with a 40 × 60 box has step 20 and gives 5 rectangles. No movement still gives
  // one, at the end point.
  const int n = std::clamp(static_cast<int>(std::ceil(length / step)), 1, kMostSteps);
  std::vector<QRectF> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) out.push_back(at(from + (to - from) * (double(i) / n)));
  return out;
}

}  // namespace pointer
