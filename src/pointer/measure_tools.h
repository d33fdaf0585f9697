#pragma once
// The measuring tools: the length measurement (a dragged segment read out and its points
// marked), the perpendicular (perpendiculars erected at the end of a drag along a line) and
// the protractor (the angle between two arms, read in three steps). Their marks are mostly
// drawn in not-xor, so the figure under them stays visible.
#include <memory>

#include "pointer/tool.h"

namespace pointer {

std::unique_ptr<Tool> makeLengthTool();         // 115
std::unique_ptr<Tool> makePerpendicularTool();  // 114
std::unique_ptr<Tool> makeProtractorTool();     // 125

// The protractor's reading for a first arm in direction `angle1` and a second in `angle2`
// (degrees of calangle): the opening between the arms (at most 180) and the bisector's
// direction.
struct AngleReading {
  int degrees;
  double bisector;
};
AngleReading readAngle(double angle1, double angle2);

}  // namespace pointer
