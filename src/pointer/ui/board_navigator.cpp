/*
 * Builds a small bar of grip, page text and three buttons as a child of the canvas, and hands each
 * click to the callback given at construction. It starts hidden, so the owner sets the text,
 * places it and shows it.
 */
#include "pointer/ui/board_navigator.h"

#include <QHBoxLayout>

#include "pointer/ui/grip.h"

namespace pointer {

PageNavigator::PageNavigator(QWidget* canvas, Actions actions) : QFrame(canvas) {
  setObjectName("Panel2");
  setAutoFillBackground(true);
  // A press on the navigator between its buttons never draws on the page underneath.
  setAttribute(Qt::WA_NoMousePropagation);
  setStyleSheet("#Panel2 { background: #F4F4F4; border: 1px solid #808080; }"
                "QToolButton { font-size: 14px; min-width: 40px; min-height: 28px; }");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 6, 2);
  row->setSpacing(4);
  auto* grip = new Grip(this);
  grip->setObjectName("Label40");
  row->addWidget(grip);
  // The callback is moved into the click handler, which lives as long as the button; an empty
  // callback makes the click do nothing.
  auto button = [this, row](const char* name, const QString& caption, const QString& hint,
                            std::function<void()> act) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    // Keeps the keyboard focus where it was when a button is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [act = std::move(act)] {
      if (act) act();
    });
    row->addWidget(b);
    return b;
  };
  button("SpeedButton5", "◀", "上一个", std::move(actions.previous));
  label5_ = new QLabel(this);
  label5_->setObjectName("Label5");
  label5_->setStyleSheet("color: purple; font-size: 16px; font-weight: bold; padding: 0 6px;");
  row->addWidget(label5_);
  button("SpeedButton6", "▶", "下一个", std::move(actions.next));
  button("SpeedButton4", "关闭", "关闭白板或黑板", std::move(actions.close));
  hide();
}

void PageNavigator::setPageText(const QString& text) {
  label5_->setText(text);
  // Resizes from the current top left corner, so a bar already placed is not centred again.
  adjustSize();
}

void PageNavigator::placeAtBottom() {
  // The size must be current before the centre is worked out from it.
  adjustSize();
  const QWidget* canvas = parentWidget();
  move((canvas->width() - width()) / 2, canvas->height() - height());
}

}  // namespace pointer
