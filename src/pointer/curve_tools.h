#pragma once
// Curves and figures built over several gestures: the parabola (a chord, then a bend), the
// sine curve with up to two overtones, the spring, the polygon built by clicks, the cubic
// Bezier curve built in three drags, and the arc and sector built in two drags.
//
// A figure in progress lives only in the tool (its steps are previews over the picture): a
// step that does not finish the figure ends its release early (no history entry), the
// finishing release draws the whole figure with the mix mode and takes one history entry, and
// an abandoned figure (another tool, undo, redo) leaves nothing behind.
#include <QPoint>
#include <memory>
#include <vector>

#include "pointer/tool.h"

namespace pointer {

std::unique_ptr<Tool> makeParabolaTool();   // 122
std::unique_ptr<Tool> makeSineTool();       // 123
std::unique_ptr<Tool> makeSpringTool();     // 124
std::unique_ptr<Tool> makePolygonTool();    // 126
std::unique_ptr<Tool> makeBezierTool();     // 1220
std::unique_ptr<Tool> makeArcTool(ToolForm form);  // 403 arc, 405 sector outline

// The parabola from a over the control point k to b, as 101 points (t = 0, 0.01, … 1).
std::vector<QPoint> parabolaPoints(QPoint a, QPoint k, QPoint b);
// The control point that puts the parabola's middle (t = 0.5) on `pointer`.
QPoint parabolaControl(QPoint a, QPoint b, QPoint pointer);
// The sine curve over the box from a to b: the joined samples, starting at (a.x, middle).
std::vector<QPoint> sinePoints(QPoint a, QPoint b, const ToolOptions& options);
// The spring's zigzag over the box from a to b with `turns` turns (nothing for turns ≤ 0).
std::vector<QPoint> springPoints(QPoint a, QPoint b, int turns, bool horizontal);

}  // namespace pointer
