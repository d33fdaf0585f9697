#pragma once
// The erasers, which give back the page background (the capture, or the blank board): the box
// eraser (6) restores a dragged box, the box blanking (60) restores it and then fills it with
// the colour found just inside its press corner, the smear (61) paints discs of the colour
// under the press along the path, and the small eraser (66) restores a small square at every
// move. Each whole gesture is one history step.
#include <memory>

#include "pointer/tool.h"

namespace pointer {

std::unique_ptr<Tool> makeBoxEraser(ToolForm form);  // 6, 60
std::unique_ptr<Tool> makeSmear();              // 61
std::unique_ptr<Tool> makeSmallEraser();        // 66

// The side of the small eraser's square for the pen width `width`.
inline int smallEraserSide(int width) { return 4 * (width < 1 ? 1 : width) + 4; }

}  // namespace pointer
