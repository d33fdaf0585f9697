#pragma once
// The fills and the eyedropper. The seed fill (116) paints the 4-connected region of the colour
// under the release point with the pen colour; the border fill (1161) paints everything around
// the release point up to pixels of the pen colour; the eyedropper (117) reads the colour under
// the pointer and makes it the pen colour. Both fills take colours within a tolerance as one
// (the teacher sets it in the fills' option panel).
#include <QImage>
#include <cstdlib>
#include <memory>

#include "pointer/tool.h"

namespace pointer {

// How far a colour may stray from the clicked one and still belong to its area: the largest
// difference in any of red, green and blue (0 … 255). The default takes in the sheen of the
// whiteboard, the chalk dust of the blackboard, gentle slide gradients and the light half of
// anti-aliased edges, and stops at drawn lines.
inline constexpr int kDefaultFillTolerance = ToolOptions{}.fillTolerance;

// Whether `a` lies within `tolerance` of `b` (alpha ignored).
inline bool withinTolerance(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Paints with `fill` the 4-connected area around `seed` whose pixels lie within `tolerance` of
// the seed's colour. A click on a small dot (a figure's centre mark: at most 7 × 7 pixels of
// its own colour, on a plain area) fills the area around the dot, the dot and its soft edge
// included. Nothing happens when the seed
// already has `fill` (exactly) or lies outside. The fill goes row span by row span: its memory
// grows with the area's outline, never with its pixels, so a whole 4K screen is safe. Returns
// the rectangle painted.
QRect seedFill(QImage& picture, QPoint seed, QRgb fill, int tolerance = kDefaultFillTolerance);

// Paints with `border` the 4-connected area around `seed` whose pixels are not within
// `tolerance` of `border`. A click on a small dot of the border colour fills around it.
// Nothing happens when the seed has the border colour or lies outside.
QRect borderFill(QImage& picture, QPoint seed, QRgb border, int tolerance = kDefaultFillTolerance);

std::unique_ptr<Tool> makeSeedFill();     // 116
std::unique_ptr<Tool> makeBorderFill();   // 1161
std::unique_ptr<Tool> makeEyedropper();   // 117

}  // namespace pointer
