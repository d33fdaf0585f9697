#include "pointer/touch_input.h"

#include <algorithm>
#include <cmath>

#include "pointer/tool.h"

namespace pointer {

int pressureWidth(int setWidth, double pressure) {
  const double p = std::clamp(std::isfinite(pressure) ? pressure : 0.0, 0.0, 1.0);
  // 0 → half, 1/3 → the set width, 1 → double: linear in two pieces.
  const double factor = p <= 1.0 / 3 ? 0.5 + 1.5 * p : 1.0 + 1.5 * (p - 1.0 / 3);
  return std::max(1, static_cast<int>(std::lround(setWidth * factor)));
}

bool widthFollowsPressure(int toolCode) {
  switch (toolCode) {
    case 1:     // 自由画
    case 1005:  // the hand-dashed pen
    case 1006:
    case 1002:  // 荧光刷1
    case 1003:  // 荧光刷2
      return true;
    default:
      return false;
  }
}

std::optional<int> smallEraserCode() {
  const ToolInfo* t = findTool(kSmallEraserCode);
  if (t && t->make) return kSmallEraserCode;
  return std::nullopt;
}

int pinchSteps(double startDistance, double distance) {
  if (!(startDistance > 1) || !(distance > 1)) return 0;
  const double ratio = distance / startDistance;
  // In: each step ×1.2; out: each step ×5/6.
  if (ratio >= 1) return static_cast<int>(std::floor(std::log(ratio) / std::log(1.2) + 1e-9));
  return -static_cast<int>(std::floor(std::log(1 / ratio) / std::log(1.2) + 1e-9));
}

}  // namespace pointer
