/*
 * Lets a rectangle of the canvas picture be picked up, moved, stretched, turned, mirrored and
 * recoloured. make() or a finished drag copies the pixels into content_ and starts background_
 * from the picture as it then is. press() picks a drag mode, drag() takes back its previous step
 * and draws again from the values at the press, and release() sets the selection anew where it
 * ended. A step that may be taken back has background_ or chainBase_ keep its tiles before it
 * draws. A box's right and bottom lie one past its last pixel.
 */
#include "pointer/selection.h"

#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "pointer/figure_drawing.h"
#include "pointer/pixels.h"
#include "pointer/tool.h"

namespace pointer {
namespace {

// Copies `from`'s pixels of `r` into `to` at the same place (clipped to both).
void copyFrom(QImage& to, const QImage& from, const QRect& r) {
  const QRect c = r.intersected(to.rect()).intersected(from.rect());
  if (c.isEmpty()) return;
  QPainter p(&to);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(c.topLeft(), from, c);
}

// Draws `src` with its top left at `at`, leaving out its pixels of the colour `key`.
void drawKeyed(QImage& dst, const QImage& src, QPoint at, QRgb key) {
  // Both pictures are accessed as 32-bit rows. The clip keeps the source index inside src: with
  // `at` at x = −5, column 0 of dst takes s[5]. Alpha is left out of the comparison, and written
  // pixels are made opaque.
  const QRect c = QRect(at, src.size()).intersected(dst.rect());
  if (c.isEmpty()) return;
  key &= kColourBits;
  for (int y = c.top(); y <= c.bottom(); ++y) {
    const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y - at.y()));
    auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
    for (int x = c.left(); x <= c.right(); ++x) {
      const QRgb px = s[x - at.x()];
      if ((px & kColourBits) != key) d[x] = px | 0xFF000000u;
    }
  }
}

// Stretches `src` into the box; a box whose right lies left of its left (or bottom above its
// top) shows it mirrored. Pixels are repeated or dropped, never blended.
void stretchInto(QImage& dst, const QImage& src, const Box& target) {
  const QRect r = target.rect();
  if (r.isEmpty() || src.isNull()) return;
  // The target rectangle has lost the box's direction, so the flip is done on the source first.
  // Left 250 and right 200 give columns 200 to 249, mirrored.
  const QImage shown = src.mirrored(target.right < target.left, target.bottom < target.top);
  QPainter p(&dst);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(r, shown);
}

// The source turned counter-clockwise on the screen by `degrees` (0 … 359) onto white, in a
// picture just large enough for its four turned corners.
QImage turned(const QImage& src, int degrees) {
  if (degrees == 0) return src.copy();
  // Right angles go through an exact transform, with no pixel repeated or lost. Qt turns clockwise
  // for positive angles on a y-down picture, hence the minus sign.
  if (degrees % 90 == 0) {
    return src.transformed(QTransform().rotate(-degrees)).convertToFormat(QImage::Format_RGB32);
  }
  const double t = degrees / kDegreesPerRadian;
  const double c = std::cos(t), s = std::sin(t);
  const int w = src.width(), h = src.height();
  // The zeros stand for the fourth corner, (0, 0), which does not move. A 100×50 source at 30° has
  // its other corners at (87, −50), (25, 43) and (112, −7), so the result is 112×93.
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const QPoint corner : {QPoint(w, 0), QPoint(0, h), QPoint(w, h)}) {
    const int x = roundi(corner.x() * c + corner.y() * s);
    const int y = roundi(-corner.x() * s + corner.y() * c);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  QImage out(std::max(1, maxX - minX), std::max(1, maxY - minY), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.translate(out.width() / 2.0, out.height() / 2.0);
  p.rotate(-degrees);
  p.drawImage(QPointF(-w / 2.0, -h / 2.0), src);
  return out;
}

// A point turned clockwise on the screen by `degrees` about `centre`, keeping its distance.
QPoint turnedAbout(QPoint p, QPoint centre, double degrees) {
  const double r = distance(centre, p);
  const double a = calangle(centre, p) + degrees;
  return polar(centre, a, r);
}

// Bounding rectangle of the points. Each is taken as one pixel, since an empty rectangle would add
// nothing to the union; no points give a null rectangle.
QRect outlineBounds(const std::vector<QPoint>& points) {
  QRect r;
  for (QPoint p : points) r |= QRect(p, QSize(1, 1));
  return r;
}


// The selection tool: a thin grey dashed band from the press to the pointer; the release makes
// the selection. It changes nothing on the picture, so it takes no history step.
class SelectionTool : public Tool {
 public:
  QRect press(ToolContext& ctx, QPoint p) override {
    if (ctx.selection && ctx.selection->active()) return {};  // the selection handles presses
    active_ = true;
    start_ = last_ = p;
    return {};
  }
  QRect move(ToolContext&, QPoint p) override {
    if (!active_) return {};
    const QRect old = band(last_);
    last_ = p;
    return old.united(band(p));
  }
  ReleaseResult release(ToolContext& ctx, QPoint p) override {
    if (!active_) return {{}, true, true, std::nullopt};
    active_ = false;
    QRect repaint = band(last_);
    if (ctx.selection && ctx.selection->make(ctx.picture, start_, p, ctx.pen.linecolor)) {
      repaint |= ctx.selection->frameBounds();
    }
    return {repaint, true, true, std::nullopt};
  }
  QRect cancel() override {
    const bool was = active_;
    active_ = false;
    return was ? band(last_) : QRect();
  }
  void paintPreview(QPainter& p, const PenSettings&) const override {
    if (!active_ || last_ == start_) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Combines the grey with what is below, so the band shows on light and dark alike: over 255 it
    // gives 128, over 0 it gives 127.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(makePen(0x808080, 1, LineStyle::Dash));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box(start_, last_));
    p.restore();
  }
  bool recordsHistory() const override { return false; }

 private:
  bool active_ = false;
  QPoint start_, last_;
  QRect band(QPoint p) const { return box(start_, p).adjusted(-2, -2, 2, 2); }
};

}  // namespace

Box Box::normalised() const {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Puts reversed edges in order first, so the result has no negative size. {10, 20, 15, 22} covers
// columns 10 to 14 and rows 20 and 21; equal edges give an empty rectangle.
QRect Box::rect() const {
  const Box n = normalised();
  return QRect(n.left, n.top, n.width(), n.height());
}

// Text that is empty, not a whole number or too large for an int gives no angle. Negative values
// and those above 359 pass as they are; rotate() reduces them.
std::optional<int> parseAngle(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const int v = t.toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// --- making and dropping ------------------------------------------------------------------------

void Selection::setFromPicture(const QImage& picture) {
  // Makes the picture as it stands the new starting point, with the selection's own pixels still
  // in it. All three boxes become the part inside the picture. That part must not be empty, as
  // copy() of a null rectangle takes the whole picture; make() and release() test for this first.
  const QRect r = box_.rect().intersected(picture.rect());
  box_ = box0_ = origin_ = Box::of(r);
  content_ = picture.copy(r);
  background_.start(picture.size());
}

bool Selection::make(const QImage& picture, QPoint a, QPoint b, common::Color linecolor) {
  // Too short means short in both directions, so a long flat drag passes and is caught by the
  // empty test below. This return leaves an earlier selection as it was; the later one drops it,
  // because box_ has been overwritten by then.
  if (std::abs(b.x() - a.x()) <= px(kMinDrag) && std::abs(b.y() - a.y()) <= px(kMinDrag)) return false;
  box_ = Box{a.x(), a.y(), b.x(), b.y()}.normalised();
  // A box with no pixels inside the picture (a drag along a row, or outside) selects nothing.
  if (box_.rect().intersected(picture.rect()).isEmpty()) {
    drop();
    return false;
  }
  endChain();
  setFromPicture(picture);
  curcolor2 = linecolor;
  active_ = true;
  mode_ = Drag::None;
  return true;
}

// Forgets the selection without touching the picture: whatever has been drawn stays.
void Selection::drop() {
  active_ = false;
  mode_ = Drag::None;
  box_ = box0_ = origin_ = Box{};
  content_ = QImage();
  background_.clear();
  outline_.clear();
  endChain();
}

// Ends a run of turns. Edits other than a turn call it, because the next rotate() would otherwise
// draw from the old source and put old pixels back.
void Selection::endChain() {
  chain_ = false;
  chainSource_ = QImage();
  chainBase_.clear();
  chainAngle_ = 0;
}

// --- gestures -----------------------------------------------------------------------------------

bool Selection::onKnob(QPoint p) const {
  const int cx = (box_.left + box_.right) / 2;
  return p.y() > box_.top - px(50) && p.y() < box_.top - px(30) && p.x() > cx - px(10) &&
         p.x() < cx + px(10);
}

Selection::Drag Selection::classify(QPoint p) const {
  const int l = box_.left, t = box_.top, r = box_.right, b = box_.bottom;
  const int x = p.x(), y = p.y();
  // Corners are tested before sides, so a point near two edges takes the corner. In a box no wider
  // than twice kNear no point lies between the columns, which leaves Top, Bottom and Move out of
  // reach.
  if (strictlyNear(x, l) && strictlyNear(y, t)) return Drag::TopLeft;
  if (strictlyNear(x, r) && strictlyNear(y, t)) return Drag::TopRight;
  if (strictlyNear(x, r) && strictlyNear(y, b)) return Drag::BottomRight;
  if (strictlyNear(x, l) && strictlyNear(y, b)) return Drag::BottomLeft;
  const int near = px(kNear);
  const bool betweenRows = y > t + near && y < b - near;
  const bool betweenColumns = x > l + near && x < r - near;
  if (strictlyNear(x, l) && betweenRows) return Drag::Left;
  if (strictlyNear(x, r) && betweenRows) return Drag::Right;
  if (betweenColumns && strictlyNear(y, t)) return Drag::Top;
  if (betweenColumns && strictlyNear(y, b)) return Drag::Bottom;
  if (betweenColumns && betweenRows) return Drag::Move;
  return Drag::None;
}

Selection::Press Selection::press(SelectionPictures& pics, QPoint p) {
  if (!active_) return Press::Elsewhere;
  moved_ = false;
  firstMove_ = true;
  press_ = p;
  const bool outside = p.x() <= box_.left - px(kNear) || p.x() >= box_.right + px(kNear) ||
                       p.y() <= box_.top - px(kNear) || p.y() >= box_.bottom + px(kNear);
  if (outside) {
    // The knob stands above the frame, so it counts as outside and has to be tested before the
    // drop. The chain is not ended here: turns by the knob add to earlier ones.
    if (onKnob(p)) {
      mode_ = Drag::Turn;
      box0_ = box_;
      turnCentre_ = box_.centre();
      a0_ = calangle(turnCentre_, p);
      knob_ = 0;
      outline_ = {QPoint(box_.left, box_.top), QPoint(box_.right, box_.top),
                  QPoint(box_.right, box_.bottom), QPoint(box_.left, box_.bottom)};
      return Press::Taken;
    }
    drop();
    return Press::Dropped;
  }
  box0_ = box_;
  mode_ = classify(p);
  if (mode_ == Drag::None) return Press::Elsewhere;
  endChain();
  // A move takes the pixels where the selection is now.
  if (mode_ == Drag::Move) setFromPicture(pics.picture);
  return Press::Taken;
}

QRect Selection::drag(SelectionPictures& pics, QPoint p) {
  QImage& picture = pics.picture;
  const int dx = p.x() - press_.x(), dy = p.y() - press_.y();
  QRect changed;
  switch (mode_) {
    case Drag::None:
      return {};
    case Drag::Turn: {
      QRect old = outlineBounds(outline_);
      // The corners are turned from box0_ by the whole angle since the press, so rounding does not
      // add up over a long drag.
      const double delta = calangle(turnCentre_, p) - a0_;
      knob_ = roundi(delta);
      outline_.clear();
      for (const QPoint c : {QPoint(box0_.left, box0_.top), QPoint(box0_.right, box0_.top),
                             QPoint(box0_.right, box0_.bottom), QPoint(box0_.left, box0_.bottom)}) {
        outline_.push_back(turnedAbout(c, turnCentre_, delta));
      }
      old |= outlineBounds(outline_);
      return old.adjusted(-3, -3, 3, 3);  // only the outline moved; the picture is unchanged
    }
    case Drag::Move: {
      const QRect old = box_.rect();
      // The order matters. Putting back the last step can bring the original pixels back at
      // origin_, so the page covers that place again on each step unless cloning; only then is the
      // ground colour read. The copy is drawn last, after the tiles under its new place are kept.
      background_.restore(picture, old);
      changed = old;
      if (!clone) {
        background_.keep(picture, origin_.rect());
        copyFrom(picture, pics.page, origin_.rect());
        if (firstMove_) changed |= origin_.rect();
      }
      const Box target = box0_.translated(dx, dy);
      // The colour just inside the place it leaves counts as background: it stays transparent.
      const QRgb key = clampedPixel(picture, old.topLeft() + QPoint(3, 3));
      background_.keep(picture, target.rect());
      drawKeyed(picture, content_, target.rect().topLeft(), key);
      box_ = target;
      changed |= target.rect();
      break;
    }
    default: {  // a handle
      const QRect old = box_.rect();
      background_.restore(picture, old);
      // Starts from box0_ and the untouched content_ at each step, so stretching back and forth
      // does not add up losses. An edge may cross its opposite: left 100 and right 200 with dx =
      // 150 become 250 and 200, which stretchInto() shows mirrored.
      Box t = box0_;
      switch (mode_) {
        case Drag::TopLeft: t.left += dx; t.top += dy; break;
        case Drag::TopRight: t.right += dx; t.top += dy; break;
        case Drag::BottomRight: t.right += dx; t.bottom += dy; break;
        case Drag::BottomLeft: t.left += dx; t.bottom += dy; break;
        case Drag::Left: t.left += dx; break;
        case Drag::Right: t.right += dx; break;
        case Drag::Top: t.top += dy; break;
        case Drag::Bottom: t.bottom += dy; break;
        default: break;
      }
      background_.keep(picture, t.rect());
      stretchInto(picture, content_, t);
      box_ = t;
      changed = old | t.rect();
      break;
    }
  }
  // A turn has returned before this, so moved_ speaks only for moves and stretches; release()
  // judges a turn by knob_.
  moved_ = true;
  firstMove_ = false;
  return changed.intersected(picture.rect());
}

Selection::Released Selection::release(SelectionPictures& pics, common::Color linecolor) {
  if (mode_ == Drag::None) return {};
  if (mode_ == Drag::Turn) {
    // Taken while mode_ is still Turn, because frameBounds() follows the turned outline only then.
    QRect repaint = frameBounds();
    mode_ = Drag::None;
    outline_.clear();
    // The knob turns the content clockwise by the angle it showed.
    const QRect changed = knob_ != 0 ? rotate(pics, -knob_) : QRect();
    return {repaint | frameBounds() | changed, !changed.isEmpty()};
  }
  const bool moved = moved_;
  if (mode_ == Drag::Move && clone) box_ = origin_;  // the next drag stamps another copy
  mode_ = Drag::None;
  const QRect before = frameBounds();
  if (box_.rect().intersected(pics.picture.rect()).isEmpty()) {
    drop();  // stretched to nothing, or dragged off the picture
    return {before, moved};
  }
  // The selection is set again where it is, within the picture.
  setFromPicture(pics.picture);
  curcolor2 = linecolor;
  return {before | frameBounds(), moved};
}

QRect Selection::cancelDrag() {
  if (mode_ == Drag::None) return {};
  // Read before drop() empties box_. The picture keeps what the drag has drawn so far; only the
  // selection goes.
  const QRect r = frameBounds() | box_.rect();
  drop();
  return r;
}

Qt::CursorShape Selection::cursorAt(QPoint p) const {
  if (!active_ || mode_ != Drag::None) return Qt::ArrowCursor;
  // The same limits as in press(), so the cursor tells what a press would do; a change to one
  // needs the same change in the other.
  const bool outside = p.x() <= box_.left - px(kNear) || p.x() >= box_.right + px(kNear) ||
                       p.y() <= box_.top - px(kNear) || p.y() >= box_.bottom + px(kNear);
  if (outside) return onKnob(p) ? Qt::PointingHandCursor : Qt::ArrowCursor;
  switch (classify(p)) {
    case Drag::TopLeft:
    case Drag::BottomRight: return Qt::SizeFDiagCursor;
    case Drag::TopRight:
    case Drag::BottomLeft: return Qt::SizeBDiagCursor;
    case Drag::Left:
    case Drag::Right: return Qt::SizeHorCursor;
    case Drag::Top:
    case Drag::Bottom: return Qt::SizeVerCursor;
    case Drag::Move: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

std::optional<Hint> Selection::hint() const {
  if (mode_ == Drag::None || mode_ == Drag::Move || mode_ == Drag::Turn || !moved_) return std::nullopt;
  Hint h;
  h.text = QString("宽：%1 高:%2").arg(std::abs(box_.width())).arg(std::abs(box_.height()));
  h.topLeft = box_.rect().center();
  h.align = {0.5, 0.5};
  h.visible = true;
  return h;
}

std::optional<int> Selection::knobAngle() const {
  if (mode_ != Drag::Turn) return std::nullopt;
  return knob_;
}

void Selection::paintFrame(QPainter& p) const {
  if (!active_) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  // While a move or stretch is under way neither branch applies and no frame is painted.
  if (mode_ == Drag::Turn) {
    QPen pen(QColor(128, 128, 128), px(2));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline_.data(), static_cast<int>(outline_.size()));
  } else if (mode_ == Drag::None) {
    // One region, so that where the outline crosses a handle nothing is inverted twice.
    const int x1 = box_.left, y1 = box_.top, x2 = box_.right, y2 = box_.bottom;
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // Sizes in window pixels, as picture pixels (u: one window pixel).
    const int u = px(1), m3 = px(3), m6 = px(6);
    QRegion frame;
    frame += QRect(x1 - m3, y1 - m3, x2 - x1 + 2 * m3, u);
    frame += QRect(x1 - m3, y2 + m3 - u, x2 - x1 + 2 * m3, u);
    frame += QRect(x1 - m3, y1 - m3, u, y2 - y1 + 2 * m3);
    frame += QRect(x2 + m3 - u, y1 - m3, u, y2 - y1 + 2 * m3);
    for (const QRect& h : {QRect(x1 - m6, y1 - m6, m6, m6), QRect(x1 - m6, y2, m6, m6),
                           QRect(x2, y1 - m6, m6, m6), QRect(x2, y2, m6, m6),
                           QRect(cx - m3, y1 - m6, m6, m6), QRect(x1 - m6, cy - m3, m6, m6),
                           QRect(cx - m3, y2, m6, m6), QRect(x2, cy - m3, m6, m6)}) {
      frame += h;
    }
    frame += QRect(cx, y1 - px(43), u, px(40));                        // the knob's stem
    frame += QRegion(QRect(cx - px(5), y1 - px(46), px(8), px(8)), QRegion::Ellipse);  // and its head
    for (const QRect& r : frame) p.fillRect(r, Qt::black);
  }
  p.restore();
}

QRect Selection::frameBounds() const {
  if (!active_) return {};
  if (mode_ == Drag::Turn && !outline_.empty()) {
    return outlineBounds(outline_).adjusted(-px(3), -px(3), px(3), px(3));
  }
  const QRect b = box_.rect();
  return QRect(QPoint(b.left() - px(7), b.top() - px(47)), QPoint(b.right() + px(8), b.bottom() + px(8)));
}

// --- operations -----------------------------------------------------------------------------------

QRect Selection::zoomIn(SelectionPictures& pics) {
  if (!active_ || box_.empty()) return {};
  endChain();
  QImage& picture = pics.picture;
  const QRect src = box_.rect().intersected(picture.rect());
  if (src.isEmpty()) return {};
  const Box b = Box::of(src);
  // The halves are whole numbers: a width of 100 or 101 gives 50 · 0.2 = 10, so it grows to 120 or
  // 121. Below a width of 6 the growth rounds to 0.
  const int a = roundi((b.width() / 2) * 0.2), c = roundi((b.height() / 2) * 0.2);
  // Each step grows by a fifth, but never past the picture: at its size the zoom stops.
  const int w = std::min(b.width() + 2 * a, picture.width());
  const int h = std::min(b.height() + 2 * c, picture.height());
  if (w == b.width() && h == b.height()) return {};
  // Near an edge the grown box slides inwards: 80 wide at 920 in a picture of 1000 becomes 96
  // wide, and its left is 904 instead of 912.
  const int left = std::clamp(b.left - (w - b.width()) / 2, 0, picture.width() - w);
  const int top = std::clamp(b.top - (h - b.height()) / 2, 0, picture.height() - h);
  const Box target{left, top, left + w, top + h};
  const QImage pixels = picture.copy(src);
  background_.keep(picture, target.rect());
  stretchInto(picture, pixels, target);
  box_ = target;
  // The next stretch works from these grown pixels, unlike zoomOut(), which leaves content_ at its
  // earlier size.
  content_ = picture.copy(target.rect());
  return src | target.rect();
}

QRect Selection::zoomOut(SelectionPictures& pics) {
  if (!active_ || box_.empty()) return {};
  endChain();
  QImage& picture = pics.picture;
  const QRect old = box_.rect().intersected(picture.rect());
  // Shows the kept picture again before the smaller drawing goes on top; the new box lies within
  // the old one, so returning `old` covers both. Shrinking takes a fifth of the present size: 100
  // grows to 120 but comes back to 96.
  background_.restore(picture, old);
  const Box b = box_.normalised();
  const int a = roundi((b.width() / 2) * 0.2), c = roundi((b.height() / 2) * 0.2);
  const Box target{b.left + a, b.top + c, b.right - a, b.bottom - c};
  background_.keep(picture, target.rect());
  stretchInto(picture, content_, target);
  box_ = target;
  return old;
}

QRect Selection::rotate(SelectionPictures& pics, int degrees) {
  if (!active_ || box_.empty()) return {};
  QImage& picture = pics.picture;
  const QRect old = box_.rect().intersected(picture.rect());
  // The first turn takes the source and lets chainBase_ start from the picture without it. Later
  // turns draw that same source at the total angle, so pixels are resampled at most once however
  // many turns there are, and the centre stays put.
  if (!chain_) {
    if (old.isEmpty()) return {};
    chainSource_ = picture.copy(old);
    chainCentre_ = Box::of(old).centre();
    chainAngle_ = 0;
    copyFrom(picture, pics.page, old);  // the selection leaves its place
    chainBase_.start(picture.size());
    chain_ = true;
  } else {
    chainBase_.restore(picture, old);  // the previous turn goes
  }
  // The % operator keeps the sign of its left side, so 360 is added before the second one: 30 − 90
  // gives −60, then 300.
  chainAngle_ = ((chainAngle_ + degrees) % 360 + 360) % 360;
  const QImage result = turned(chainSource_, chainAngle_);
  const int left = chainCentre_.x() - result.width() / 2, top = chainCentre_.y() - result.height() / 2;
  const Box target{left, top, left + result.width(), top + result.height()};
  chainBase_.keep(picture, target.rect());
  // White is left out because turned() fills the corners with it; white inside the selection lets
  // the ground through as well.
  drawKeyed(picture, result, target.rect().topLeft(), qRgb(255, 255, 255));
  content_ = result;
  box_ = box0_ = target;
  // The turned picture is the new starting point for drags; chainBase_ still remembers the one
  // without the selection.
  background_.start(picture.size());
  return (old | target.rect()).intersected(picture.rect());
}

QRect Selection::mirror(SelectionPictures& pics, bool across) {
  if (!active_ || box_.empty()) return {};
  endChain();
  QImage& picture = pics.picture;
  const QRect src = box_.rect().intersected(picture.rect());
  if (src.isEmpty()) return {};
  const Box b = Box::of(src);
  // Reflects about the right or bottom edge: a box from 100 to 160 goes to 160 to 220, and in a
  // picture 200 wide it moves back to 140 to 200, over part of the source.
  Box t = across ? Box{b.right, b.top, 2 * b.right - b.left, b.bottom}
                 : Box{b.left, b.bottom, b.right, 2 * b.bottom - b.top};
  // A mirror image that would pass the picture's edge moves back inside.
  t = t.translated(std::min(0, picture.width() - t.right), std::min(0, picture.height() - t.bottom));
  // The source is covered before the mirror image is drawn, or the page would wipe out the part
  // where the two overlap.
  if (!clone) {
    background_.keep(picture, src);
    copyFrom(picture, pics.page, src);
  }
  background_.keep(picture, t.rect());
  stretchInto(picture, content_.mirrored(across, !across), t);
  box_ = t;
  content_ = picture.copy(t.rect().intersected(picture.rect()));
  return src | t.rect();
}

QRect Selection::mirrorRight(SelectionPictures& pics) { return mirror(pics, true); }
QRect Selection::mirrorDown(SelectionPictures& pics) { return mirror(pics, false); }

QRect Selection::erase(SelectionPictures& pics) {
  if (!active_) return {};
  const QRect r = box_.rect().intersected(pics.picture.rect());
  copyFrom(pics.picture, pics.page, r);
  drop();
  return r;
}

QRect Selection::fillWithBackground(SelectionPictures& pics, MixMode mode) {
  if (!active_ || box_.empty()) return {};
  endChain();
  QImage& picture = pics.picture;
  const QRect r = box_.rect().intersected(picture.rect());
  if (r.isEmpty()) return {};
  // Samples the colour two pixels in from the top left, held within the picture, before anything
  // is filled.
  const QRgb c = clampedPixel(picture, QPoint(box_.left + 2, box_.top + 2));
  background_.keep(picture, r);
  QPainter p(&picture);
  p.setCompositionMode(toComposition(mode));
  p.fillRect(r, QColor::fromRgb(c));
  return r;
}

QRect Selection::recolour(SelectionPictures& pics, common::Color k) {
  if (!active_) return {};
  endChain();
  QImage& picture = pics.picture;
  // The right and bottom edges count too.
  const QRect r = QRect(QPoint(box_.left, box_.top), QPoint(box_.right, box_.bottom)).intersected(picture.rect());
  if (r.isEmpty()) return {};
  // Colours are compared without alpha. The pixel three in from the top left counts as a plain
  // ground if the whole top row or the whole left column matches it.
  const QRgb a = clampedPixel(picture, QPoint(box_.left + 3, box_.top + 3)) & kColourBits;
  auto colour = [&](int x, int y) { return picture.pixel(x, y) & kColourBits; };
  bool topUniform = true, leftUniform = true;
  for (int x = r.left(); x <= r.right() && topUniform; ++x) topUniform = colour(x, r.top()) == a;
  for (int y = r.top(); y <= r.bottom() && leftUniform; ++y) leftUniform = colour(r.left(), y) == a;
  background_.keep(picture, r);
  const QRgb ink = toRgb(k) | 0xFF000000u;
  int changed = 0;
  auto paintWhere = [&](auto matches) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = r.left(); x <= r.right(); ++x) {
        if (matches(x, y, line[x] & kColourBits)) {
          line[x] = ink;
          ++changed;
        }
      }
    }
  };
  if (topUniform || leftUniform) {
    // On a plain ground: everything drawn on it takes the colour.
    paintWhere([&](int, int, QRgb px) { return px != a; });
  } else {
    // On a mixed ground only the remembered drawn colour is replaced. curcolor2 then becomes the
    // new colour, so that a further recolour can find the pixels just painted.
    const QRgb drawn = toRgb(curcolor2) & kColourBits;
    paintWhere([&](int, int, QRgb px) { return px == drawn; });
    curcolor2 = k;
  }
  // Last resort when the rule chosen above matched no pixel: compare with the capture. Pixels
  // beyond the capture's edge are left alone.
  if (changed == 0 && pics.showsScreen) {
    // Everything drawn over the screen takes the colour.
    const QImage& cap = pics.capture;
    paintWhere([&](int x, int y, QRgb px) {
      return cap.rect().contains(x, y) && px != (cap.pixel(x, y) & kColourBits);
    });
  }
  return changed ? r : QRect();
}

QImage Selection::picture() const {
  if (!active_ || box_.empty() || content_.isNull()) return {};
  const QRect r = box_.rect();
  return content_.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

std::unique_ptr<Tool> makeSelectionTool() { return std::make_unique<SelectionTool>(); }

}  // namespace pointer
