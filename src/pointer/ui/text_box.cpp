/*
 * Runs a small entry row on the canvas: a frameless field, three buttons and a grip that move as
 * one. Each edit passes through fitToText, which sizes the field from the current font, and
 * layoutRow, which lines the rest up behind it and fits the frame around them. The stored font and
 * colour are what commit hands on, so they and the field's look must change together. Commit and
 * cancel both hide the box and return the keyboard to the canvas.
 */
#include "pointer/ui/text_box.h"

#include <QFontDialog>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "pointer/text_and_marks.h"
#include "pointer/ui/grip.h"
#include "session/ui/prompts.h"

namespace pointer {
namespace {
constexpr int kButtonWidth = 22;
// Where the text starts inside the frameless field (its fixed margins).
constexpr QPoint kTextInset(2, 2);
}  // namespace

TextBox::TextBox(QWidget* canvas, session::Prompts* prompts, const QFont& font, Committed committed)
    : QFrame(canvas), prompts_(prompts), committed_(std::move(committed)), textFont_(font) {
  setObjectName("Paneltext");
  setAutoFillBackground(true);
  setStyleSheet("#Paneltext { background: #F4F4F4; border: 1px solid #808080; }");
  edit1_ = new QLineEdit(this);
  edit1_->setObjectName("Edit1");
  edit1_->setFrame(false);
  edit1_->setTextMargins(0, 0, 0, 0);
  auto button = [this](const char* name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    // A click on a button must not take the keyboard from the field.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  ok_ = button("SpeedButton1a", "√", "确定");
  cancel_ = button("SpeedButton1b", "×", "取消");
  font_ = button("SpeedButton1", "A", "字体");
  grip_ = new Grip(this, "||");
  grip_->setObjectName("Label24");
  connect(edit1_, &QLineEdit::returnPressed, this, &TextBox::commit);
  connect(edit1_, &QLineEdit::textChanged, this, [this] { fitToText(5); });
  connect(ok_, &QToolButton::clicked, this, &TextBox::commit);
  connect(cancel_, &QToolButton::clicked, this, &TextBox::cancel);
  connect(font_, &QToolButton::clicked, this, &TextBox::chooseFont);
  hide();
}

void TextBox::openAt(QPoint windowPoint, const QColor& colour) {
  colour_ = colour;
  edit1_->setFont(textFont_);
  edit1_->setStyleSheet(QString("QLineEdit { color: %1; background: white; }").arg(colour.name()));
  const int h = QFontMetrics(textFont_).height() + 5;
  edit1_->setGeometry(0, 0, 100, h);
  move(windowPoint.x(), windowPoint.y() - h / 2);
  {
    // Unblocked, textChanged would run fitToText and size the field for two spaces, losing the
    // opening width of 100.
    const QSignalBlocker quiet(edit1_);
    edit1_->setText("  ");
  }
  layoutRow(25);
  show();
  raise();
  edit1_->setFocus();
  edit1_->end(false);
}

void TextBox::fitToText(int gap) {
  const QFontMetrics m(textFont_);
  // The field grows with the text but never past the canvas's right edge.
  const int room = parentWidget() ? parentWidget()->width() - x() - gap - 4 * (kButtonWidth + 1) - 12 : 4000;
  // The inner max keeps the upper bound at 50 or more, since std::clamp needs its bounds in order:
  // with a room of 20 the field is still 50 wide. Text 80 wide gives 105 where there is room.
  const int w = std::clamp(m.horizontalAdvance(edit1_->text()) + 25, 50, std::max(50, room));
  edit1_->setGeometry(0, 0, w, m.height() + 5);
  layoutRow(gap);
}

void TextBox::layoutRow(int gap) {
  const int h = edit1_->height();
  // QRect's right() is the last pixel inside, hence the + 1. A field 100 wide with a gap of 25
  // puts the buttons at 125, 148 and 171 and the grip at 194; the frame becomes 207 wide.
  int x = edit1_->geometry().right() + 1 + gap;
  for (QWidget* w : {static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_),
                     static_cast<QWidget*>(font_), grip_}) {
    w->setGeometry(x, 0, w == grip_ ? 12 : kButtonWidth, h);
    x += w->width() + 1;
  }
  resize(x, h);
}

void TextBox::commit() {
  if (!isVisible()) return;
  hide();
  if (parentWidget()) parentWidget()->setFocus();
  // Hiding keeps the field's text, so it can still be read here. It goes out untrimmed, with the
  // opening spaces if they are still there.
  if (committed_) committed_(edit1_->text(), textFont_, colour_, pos() + edit1_->pos() + kTextInset);
}

void TextBox::cancel() {
  if (!isVisible()) return;
  hide();
  // The keyboard goes back to the canvas, where Escape ends the pointer again.
  if (parentWidget()) parentWidget()->setFocus();
}

bool TextBox::hasKeyboard() const {
  const QWidget* focus = QApplication::focusWidget();
  return isVisible() && focus && isAncestorOf(focus);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
  // Keys the field itself did not take end here: none reaches the canvas's shortcuts.
  switch (e->key()) {
    case Qt::Key_Escape:
      cancel();
      break;
    case Qt::Key_Up:
      edit1_->home(false);
      break;
    case Qt::Key_Down:
      edit1_->end(false);
      break;
    default:
      break;
  }
  e->accept();
}

void TextBox::setSizeForWidth(int linewidth) {
  // The qualifier reaches the free function, which the member textFont would otherwise hide. A
  // font set in points reports a pixel size of -1, so it never passes for equal to a real pixel
  // size below.
  const int pixels = pointer::textFont(linewidth).pixelSize();
  if (textFont_.pixelSize() == pixels) return;
  textFont_.setPixelSize(pixels);
  edit1_->setFont(textFont_);
  if (isVisible()) fitToText(5);
}

void TextBox::chooseFont() {
  if (!prompts_) return;
  QFontDialog dialog(textFont_, parentWidget());
  dialog.setWindowTitle("字体");
  if (prompts_->exec(dialog) != QDialog::Accepted) return;
  textFont_ = dialog.selectedFont();
  edit1_->setFont(textFont_);
  fitToText(2);
  edit1_->setFocus();
}

}  // namespace pointer
