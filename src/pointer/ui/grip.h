#pragma once
// The " || " handle on each floating panel of the canvas (option panels, text box, page
// navigator, selection toolbar): dragging it with the left button moves its panel.
#include <QLabel>
#include <QMouseEvent>

#include "session/ui/window_drag.h"

namespace pointer {

class Grip : public QLabel {
 public:
  explicit Grip(QWidget* panel, const QString& caption = " || ")
      : QLabel(caption, panel), drag_(panel) {
    setCursor(Qt::SizeAllCursor);
    adjustSize();
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override { drag_.handle(e); }
  void mouseMoveEvent(QMouseEvent* e) override { drag_.handle(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { drag_.handle(e); }

 private:
  session::WindowDrag drag_;  // moves the panel, not the grip
};

}  // namespace pointer
