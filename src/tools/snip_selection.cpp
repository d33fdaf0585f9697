/*
 * Turns pointer input into the rectangle a screenshot saves, and works out where the readouts
 * beside the pointer and inside the rectangle go. press() fixes one corner, drag() moves the
 * other, and release() either hands back a region or takes the gesture for a click and returns to
 * the crosshair. Once a save is returned, finished_ makes further input do nothing.
 */
#include "tools/snip_selection.h"

#include <algorithm>
#include <cstdlib>

namespace tools {

QString crosshairReadout(QPoint p) {
  return QStringLiteral("     (%1,%2)      \r双击截全屏，按下鼠标并移动截选定区域！ ")
      .arg(p.x())
      .arg(p.y());
}

QString sizeReadout(QSize size) {
  return QStringLiteral("长：%1 宽：%2  \r").arg(size.width()).arg(size.height());
}

QPoint crosshairReadoutPos(QPoint pointer, QSize label, QSize screen) {
  // At x 1900 on a screen 1920 wide, a label 300 wide starts at 1900 - 5 - 300 = 1595 and so stays
  // on the screen.
  const int left = pointer.x() < screen.width() / 2 ? pointer.x() + 5
                                                    : pointer.x() - 5 - label.width();
  const int top = pointer.y() < screen.height() / 2 ? pointer.y() + 5
                                                    : pointer.y() - 5 - label.height();
  return {left, top};
}

ReadoutPlace sizeReadoutPlace(QRect rect, QSize label) {
  return {{rect.left() + (rect.width() - label.width()) / 2,
           rect.top() + (rect.height() - label.height()) / 2},
          label.width() < rect.width() && label.height() < rect.height()};
}

bool isSnipClick(QPoint press, QPoint release) {
  // Either direction is enough: 300 across and 4 down is still a click, so a saved region measures
  // at least 5 by 5.
  return std::abs(release.x() - press.x()) < 5 || std::abs(release.y() - press.y()) < 5;
}

QPoint SnipSelection::onScreen(QPoint p) const {
  // The upper bound is the width itself, not the last pixel, so a drag from 0 to the right edge
  // spans the full width.
  return {std::clamp(p.x(), 0, screen_.width()), std::clamp(p.y(), 0, screen_.height())};
}

void SnipSelection::hover(QPoint p) {
  if (finished_ || down_) return;
  crosshair_ = onScreen(p);
}

void SnipSelection::press(QPoint p) {
  if (finished_) return;
  down_ = true;
  press_ = corner_ = onScreen(p);
}

void SnipSelection::drag(QPoint p) {
  if (finished_ || !down_) return;
  crosshair_.reset();
  corner_ = onScreen(p);
}

QRect SnipSelection::frame() const {
  if (!down_ || corner_ == press_) return {};
  return QRect(QPoint(std::min(press_.x(), corner_.x()), std::min(press_.y(), corner_.y())),
               QSize(std::abs(corner_.x() - press_.x()), std::abs(corner_.y() - press_.y())));
}

SnipSelection::Outcome SnipSelection::release(QPoint p) {
  if (finished_ || !down_) return Outcome::None;
  corner_ = onScreen(p);
  // Taken before down_ is cleared, because frame() is empty once no button is held.
  const QRect dragged = frame();
  down_ = false;
  if (isSnipClick(press_, corner_)) {
    crosshair_ = corner_;
    return Outcome::None;
  }
  region_ = dragged;
  finished_ = true;
  return Outcome::SaveRegion;
}

SnipSelection::Outcome SnipSelection::doubleClick() {
  if (finished_) return Outcome::None;
  // Also in the middle of a drag: the rectangle is given up for the whole screen.
  down_ = false;
  crosshair_.reset();
  region_ = QRect(QPoint(0, 0), screen_);
  finished_ = true;
  return Outcome::SaveWholeScreen;
}

}  // namespace tools
