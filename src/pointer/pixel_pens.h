#pragma once
// Pens that set single pixels along the pointer's path: the colour-changing line (1001), whose
// colour drifts at random pixel by pixel, and the two highlighters (1002 multiplies the pen
// colour into the picture, 1003 averages with it and feathers the band's edges). A highlighter
// blends with the picture as it was before the stroke, so passing twice over a spot in one
// stroke does not darken it; the old picture is kept only for the tiles the stroke touches.
// Every write is clipped to the picture.
#include <memory>

#include "pointer/tool.h"

namespace pointer {

std::unique_ptr<Tool> makeColourChangingLine();  // 1001
std::unique_ptr<Tool> makeHighlighter(ToolForm form);  // 1002, 1003

}  // namespace pointer
