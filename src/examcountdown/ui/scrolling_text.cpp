/*
 * Draws one line of text that tick() moves across the widget. layoutText() cuts the text into
 * prepared pieces with running offsets, so a move changes only left_ and painting draws just the
 * pieces in view. A new text or font rebuilds the pieces; moving and recolouring do not.
 */
#include "examcountdown/ui/scrolling_text.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

#include "examcountdown/widget_rules.h"

namespace examcountdown {
namespace {
constexpr int kPieceChars = 48;
}

ScrollingText::ScrollingText(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScrollingText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  layoutText();
  update();
}

void ScrollingText::setTextFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  layoutText();
  update();
}

void ScrollingText::setColours(const QColor& text, const QColor& background) {
  if (text == textColour_ && background == background_) return;
  textColour_ = text;
  background_ = background;
  update();
}

void ScrollingText::setTransparentBackground(bool on) {
  transparent_ = on;
  // With this attribute Qt leaves the background to paintEvent(), so it must be off when none is
  // filled.
  setAttribute(Qt::WA_OpaquePaintEvent, !on);
  update();
}

int ScrollingText::lineHeight() const { return QFontMetrics(font_).height(); }

void ScrollingText::layoutText() {
  pieces_.clear();
  const QFontMetrics fm(font_);
  int x = 0;
  // A text of 100 plain characters gives pieces of 48, 48 and 4, each placed where the one before
  // ends.
  for (qsizetype i = 0; i < text_.size();) {
    qsizetype n = std::min<qsizetype>(kPieceChars, text_.size() - i);
    // Never split a surrogate pair.
    if (i + n < text_.size() && text_[i + n - 1].isHighSurrogate()) ++n;
    const QString part = text_.mid(i, n);
    Piece p;
    p.x = x;
    p.width = fm.horizontalAdvance(part);
    p.text = QStaticText(part);
    p.text.setTextFormat(Qt::PlainText);
    p.text.prepare(QTransform(), font_);
    x += p.width;
    pieces_.push_back(std::move(p));
    i += n;
  }
  textWidth_ = x;
}

void ScrollingText::setTextLeft(int left) {
  if (left == left_) return;
  const int dx = left - left_;
  left_ = left;
  // A small move shifts the pixels already drawn and repaints only the column it uncovers.
  if (!transparent_ && isVisible() && std::abs(dx) < width() / 2) {
    // A transparent widget cannot do this, since the shifted pixels would carry the parent's
    // background along.
    scroll(dx, 0);
  } else {
    update();
  }
}

void ScrollingText::startAtRightOrCentre() { setTextLeft(chosenSloganLeft(textWidth_, width())); }

void ScrollingText::startAtHalf() { setTextLeft(width() / 2); }

ScrollingText::Tick ScrollingText::tick(int step) {
  const ScrollTick t = scrollTick(left_, textWidth_, width(), step);
  setTextLeft(t.left);
  return {t.wrapped, t.fits};
}

void ScrollingText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!transparent_) p.fillRect(rect(), background_);
  p.setFont(font_);
  p.setPen(textColour_);
  const int top = (height() - lineHeight()) / 2;
  for (const Piece& piece : pieces_) {
    const int x = left_ + piece.x;
    if (x + piece.width < 0) continue;
    // The pieces run from left to right, so the first one beyond the right edge ends the drawing.
    if (x > width()) break;
    p.drawStaticText(QPoint(x, top), piece.text);
  }
}

void ScrollingText::resizeEvent(QResizeEvent*) { update(); }

void ScrollingText::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

}  // namespace examcountdown
