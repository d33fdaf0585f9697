#pragma once
// The fills and the eyedropper. The seed fill (116) paints the 4-connected region of the colour
// under the release point with the pen colour; the border fill (1161) paints everything around
// the release point up to pixels of the pen colour; the eyedropper (117) reads the colour under
// the pointer and makes it the pen colour. Both fills work with a stack of their own (never
// recursion), so any region size is safe.
#include <QImage>
#include <memory>

#include "pointer/tool.h"

namespace pointer {

// One fill may take this many steps; what it painted before then stays.
inline constexpr int kSeedFillSteps = 100'000;

// Depth first from `seed`: each step paints its pixel and then, for the neighbours left, right,
// up and down in turn, paints a neighbour that still has the region's colour and continues
// from it before looking at the next one. Steps beyond `maxSteps` paint nothing of their own
// (their callers still paint the neighbours they found). Nothing happens when the seed already
// has `fill` or lies outside. Returns the rectangle painted.
QRect seedFill(QImage& picture, QPoint seed, QRgb fill, int maxSteps = kSeedFillSteps);

// Paints with `border` the 4-connected area around `seed` whose pixels are not `border`, row
// span by row span. Nothing happens when the seed has the border colour or lies outside.
QRect borderFill(QImage& picture, QPoint seed, QRgb border);

std::unique_ptr<Tool> makeSeedFill();     // 116
std::unique_ptr<Tool> makeBorderFill();   // 1161
std::unique_ptr<Tool> makeEyedropper();   // 117

}  // namespace pointer
