#pragma once
// The settings files' colour values (red in the low byte) as Qt colours and back.
#include <QColor>

#include "common/color.h"

namespace qtcommon {

inline QColor toQColor(common::Color c) {
  return QColor(common::colorRed(c), common::colorGreen(c), common::colorBlue(c));
}
// As a style sheet writes it ("#rrggbb").
inline QString colourCss(common::Color c) { return toQColor(c).name(); }
inline common::Color fromQColor(const QColor& c) {
  return common::makeColor(c.red(), c.green(), c.blue());
}

}  // namespace qtcommon
