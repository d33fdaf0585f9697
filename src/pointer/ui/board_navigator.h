#pragma once
// The page navigator on the canvas (Panel2): the page text, previous page, next page and close
// the board, with a grip to move it. It shows while a board is on the canvas.
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <functional>

namespace pointer {

class PageNavigator : public QFrame {
 public:
  struct Actions {
    std::function<void()> previous, next, close;
  };
  PageNavigator(QWidget* canvas, Actions actions);

  void setPageText(const QString& text);
  // Centred at the bottom edge of the canvas.
  void placeAtBottom();
  QLabel* pageLabel() const { return label5_; }

 private:
  QLabel* label5_ = nullptr;
};

}  // namespace pointer
