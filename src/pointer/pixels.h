#pragma once
// Reading and writing single pixels of the canvas picture, always inside it, and the two
// colour notations (the settings' 24-bit value with red in the low byte, and the picture's
// QRgb).
#include <QImage>
#include <QPoint>
#include <algorithm>

#include "common/color.h"

namespace pointer {

// The colour of a pixel without its alpha byte.
inline constexpr QRgb kColourBits = 0xFFFFFF;

// The picture's pixel at p, or at the nearest pixel of the picture when p lies outside.
inline QRgb clampedPixel(const QImage& picture, QPoint p) {
  if (picture.isNull()) return 0;
  return picture.pixel(std::clamp(p.x(), 0, picture.width() - 1),
                       std::clamp(p.y(), 0, picture.height() - 1));
}

// Writes one pixel of a 32-bit picture; a point outside it is left alone.
inline void setPixelInside(QImage& picture, int x, int y, QRgb c) {
  if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return;
  reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = c;
}

inline common::Color fromRgb(QRgb c) { return common::makeColor(qRed(c), qGreen(c), qBlue(c)); }
inline QRgb toRgb(common::Color c) {
  return qRgb(common::colorRed(c), common::colorGreen(c), common::colorBlue(c));
}

}  // namespace pointer
