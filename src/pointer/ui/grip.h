#pragma once
// The " || " handle on each floating panel of the canvas (option panels, text box, page
// navigator, selection toolbar): dragging it with the left button moves its panel.
#include <QLabel>
#include <QMouseEvent>

namespace pointer {

class Grip : public QLabel {
 public:
  explicit Grip(QWidget* panel, const QString& caption = " || ") : QLabel(caption, panel) {
    setCursor(Qt::SizeAllCursor);
    adjustSize();
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) {
      dragging_ = true;
      press_ = e->position().toPoint();
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (dragging_ && parentWidget()) {
      parentWidget()->move(parentWidget()->pos() + (e->position().toPoint() - press_));
    }
  }
  void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

 private:
  bool dragging_ = false;
  QPoint press_;  // in the grip's own coordinates
};

}  // namespace pointer
