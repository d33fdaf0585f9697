#include "pointer/canvas_model.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "pointer/picture_io.h"
#include "pointer/text_and_marks.h"

namespace pointer {

namespace {

// The capture's pixels as the canvas keeps them: 32-bit, and with a device pixel ratio of 1 so
// that painting on them works in their own pixels.
QImage ownPixels(const QImage& capture) {
  QImage c = capture.convertToFormat(QImage::Format_RGB32);
  c.setDevicePixelRatio(1.0);
  return c;
}

double captureScale(const QImage& capture) {
  const double r = capture.devicePixelRatio();
  return r > 0 ? r : 1.0;
}

}  // namespace

CanvasModel::CanvasModel(const QImage& capture, TileHistory& history)
    : capture_(ownPixels(capture)),
      background_(capture_),
      picture_(capture_.copy()),
      scale_(captureScale(capture)),
      screenSize_(std::max(1, roundi(capture_.width() / scale_)),
                  std::max(1, roundi(capture_.height() / scale_))),
      history_(history),
      view_(QPoint(0, 0), screenSize_) {
  if (capture_.isNull()) screenSize_ = QSize();
  view_ = QRect(QPoint(0, 0), screenSize_);
  setHintLabelSize(hintLabelWindow_);
  selection_.setScale(scale_);
}

CanvasModel::~CanvasModel() = default;

int CanvasModel::deviceWidth(int width) const {
  // Half a pixel rounds up: at 150 % a 3-pixel pen is 5 device pixels, never thinner.
  return std::max(1, static_cast<int>(std::lround(std::max(1, width) * scale_)));
}

void CanvasModel::setHintLabelSize(QSize s) {
  hintLabelWindow_ = s;
  hintLabelSize_ = QSize(roundi(s.width() * scale_), roundi(s.height() * scale_));
}

QPoint CanvasModel::hintToWindow(QPoint p) const {
  return {roundi(p.x() / scale_), roundi(p.y() / scale_)};
}

QPoint CanvasModel::toPictureAt(QPointF v) const {
  const double rx = view_.width() > 0 ? double(picture_.width()) / view_.width() : 1.0;
  const double ry = view_.height() > 0 ? double(picture_.height()) / view_.height() : 1.0;
  return {roundi(v.x() * rx), roundi(v.y() * ry)};
}

QRect CanvasModel::toWindow(const QRect& r) const {
  if (picture_.width() == 0 || picture_.height() == 0) return {};
  const double sx = double(view_.width()) / picture_.width();
  const double sy = double(view_.height()) / picture_.height();
  return QRectF(view_.left() + r.left() * sx, view_.top() + r.top() * sy, r.width() * sx,
                r.height() * sy)
      .toAlignedRect()
      .adjusted(-2, -2, 2, 2);
}

void CanvasModel::zoomIn() {
  dropSelection();
  const int w = view_.width(), h = view_.height();
  // Each step grows the view by a fifth, up to kMaxZoom times the picture: beyond that a few
  // dozen more steps would take the view's size out of int range.
  const int nw = std::min(roundi(w * 1.2), kMaxZoom * screenSize_.width());
  const int nh = std::min(roundi(h * 1.2), kMaxZoom * screenSize_.height());
  view_ = QRect(view_.left() - (nw - w) / 2, view_.top() - (nh - h) / 2, std::max(nw, w),
                std::max(nh, h));
  actualSizeEnabled_ = true;
}

void CanvasModel::zoomOut() {
  const int w = view_.width(), h = view_.height();
  const int a = roundi(w * 0.16666), b = roundi(h * 0.16666);
  view_ = QRect(view_.left() + a / 2, view_.top() + b / 2, w - a, h - b);
  actualSizeEnabled_ = true;
}

void CanvasModel::actualSize() {
  view_ = QRect(QPoint(0, 0), screenSize_);
  actualSizeEnabled_ = false;
}

void CanvasModel::panBy(int dx, int dy) {
  view_.translate(dx, dy);
  if (view_.topLeft() != QPoint(0, 0)) actualSizeEnabled_ = true;
}

void CanvasModel::markDirty(const QRect& r) {
  if (r.isEmpty()) return;
  // Whole history tiles: a long freehand stroke adds one small rectangle per move, and the
  // region stays a handful of tile rows instead of thousands of slivers.
  constexpr int t = TileHistory::kTile;
  const QRect c = r.intersected(picture_.rect());
  if (c.isEmpty()) return;
  const int left = c.left() / t * t, top = c.top() / t * t;
  const int right = (c.right() / t + 1) * t - 1, bottom = (c.bottom() / t + 1) * t - 1;
  dirty_ += QRect(QPoint(left, top), QPoint(right, bottom)).intersected(picture_.rect());
}

void CanvasModel::push() {
  // An empty dirty region would compare every tile; nothing drawn gives the same tiles anyway.
  history_.push(picture_, dirty_.isEmpty() ? QRegion(0, 0, 1, 1) : dirty_);
  dirty_ = QRegion();
}

void CanvasModel::recordShown() {
  history_.reset(picture_);
  dirty_ = QRegion();
}

void CanvasModel::clearAll() {
  mousedown_ = false;
  if (tool_) tool_->cleared();
  if (parked_) parked_->cleared();
  dropSelection();
  const bool keep = actualSizeEnabled_;  // the actual-size button keeps its state
  actualSize();
  actualSizeEnabled_ = keep;
  QPainter p(&picture_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, background_);
  p.end();
  markDirty(picture_.rect());
  if (fundo) push();
}

QRegion CanvasModel::undo() {
  // A figure in progress becomes a step of its own first: undo takes back just that figure,
  // and redo brings it back.
  finishFigure();
  cancelGesture();
  dropSelection();
  const QRegion r = history_.undo(picture_, dirty_);
  if (!r.isEmpty() || history_.nundo() > 0) dirty_ = QRegion();
  return r;
}

QRegion CanvasModel::redo() {
  cancelGesture();
  dropSelection();
  const QRegion r = history_.redo(picture_, dirty_);
  if (!r.isEmpty()) dirty_ = QRegion();
  return r;
}

QRect CanvasModel::setTool(int code) {
  finishFigure();
  QRect r;
  if (tool_ && tool_->carriesOn() && code != toolCode_) {
    // The figure waits, as drawn so far, until its tool is chosen again.
    mousedown_ = false;
    r = selection_.cancelDrag();
    gesture_ = Gesture::Tool;
    parked_ = std::move(tool_);
    parkedCode_ = toolCode_;
  } else {
    r = cancelGesture();
  }
  toolCode_ = code;
  if (parked_ && parkedCode_ == code) {
    tool_ = std::move(parked_);
    parkedCode_ = 0;
  } else {
    tool_ = makeTool(code);
  }
  return r;
}

void CanvasModel::finishFigure() {
  const QRect r = tool_ ? tool_->finish() : QRect();
  if (r.isEmpty()) return;
  markDirty(r);
  history_.setUndoEnabled(true);
  if (fundo) push();
}

QRect CanvasModel::cancelGesture() {
  mousedown_ = false;
  QRect r = selection_.cancelDrag();
  gesture_ = Gesture::Tool;
  return r | (tool_ ? tool_->cancel() : QRect());
}

QRect CanvasModel::takeBackGesture() {
  const bool down = mousedown_;
  QRect r = cancelGesture();
  if (!down || !cleanAtPress_ || !fundo || dirty_.isEmpty()) return r;
  r |= history_.revert(picture_, dirty_).boundingRect();
  dirty_ = QRegion();
  return r;
}

QRect CanvasModel::wipe(const QRect& pictureRect) {
  QRect r;
  if (!wiping_) {
    r = dropSelection();
    wiping_ = true;
    wiped_ = false;
  }
  const QRect c = pictureRect.intersected(picture_.rect()).intersected(background_.rect());
  if (c.isEmpty()) return r;
  QPainter p(&picture_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(c.topLeft(), background_, c);
  p.end();
  markDirty(c);
  wiped_ = true;
  return r | c;
}

bool CanvasModel::endWipe() {
  const bool took = wiping_ && wiped_;
  wiping_ = wiped_ = false;
  if (!took) return false;
  history_.setUndoEnabled(true);
  if (fundo) push();
  return true;
}

QRect CanvasModel::pressAt(QPointF v, const PenSettings& pen) {
  const QPoint p = toPictureAt(v);
  start_ = p;
  panPress_ = p;
  mousedown_ = true;
  cleanAtPress_ = dirty_.isEmpty();
  gesture_ = Gesture::Tool;
  if (!pen.fdraw || !tool_) return {};
  if (selection_.active()) {
    // A press while a selection exists is the selection's first, whatever the tool.
    const QRect frame = selection_.frameBounds();
    SelectionPictures pics = pictures();
    switch (selection_.press(pics, p)) {
      case Selection::Press::Dropped:
        gesture_ = Gesture::Nobody;
        return frame;
      case Selection::Press::Taken:
        gesture_ = Gesture::Selection;
        return frame;
      case Selection::Press::Elsewhere:
        break;
    }
  }
  ToolContext ctx = context(pen);
  const QRect r = tool_->press(ctx, p);
  markDirty(r);
  if (tool_->opensTextBox()) textRequest_ = v.toPoint();
  return r;
}

QRect CanvasModel::moveTo(QPointF v, const PenSettings& pen) {
  // A press in the top row or left column, or a move onto the corner, does nothing.
  if (start_.x() == 0 || start_.y() == 0 || v.toPoint() == QPoint(0, 0) || !mousedown_) return {};
  const QPoint p = toPictureAt(v);
  if (!pen.fdraw) {
    view_.translate(p.x() - panPress_.x(), p.y() - panPress_.y());
    if (view_.topLeft() != QPoint(0, 0)) actualSizeEnabled_ = true;
    return picture_.rect();
  }
  if (gesture_ == Gesture::Nobody) return {};
  if (gesture_ == Gesture::Selection) {
    SelectionPictures pics = pictures();
    const QRect r = selection_.drag(pics, p);
    markDirty(r);
    return r;
  }
  if (!tool_) return {};
  ToolContext ctx = context(pen);
  // The freehand pens draw at every move: what they drew belongs to the stroke's history step.
  const QRect r = tool_->move(ctx, p);
  markDirty(r);
  return r;
}

QRect CanvasModel::releaseAt(QPointF v, const PenSettings& pen) {
  if (start_.x() == 0 || start_.y() == 0 || v.toPoint() == QPoint(0, 0) || !mousedown_) {
    // Such a release does nothing: a figure built over several gestures goes on.
    mousedown_ = false;
    return {};
  }
  mousedown_ = false;
  const QPoint p = toPictureAt(v);
  if (!pen.fdraw || !tool_) return {};
  if (gesture_ == Gesture::Nobody) return {};
  if (gesture_ == Gesture::Selection) {
    // The end of a move, stretch or turn of the selection: one history step when it changed
    // the picture.
    gesture_ = Gesture::Tool;
    SelectionPictures pics = pictures();
    const Selection::Released r = selection_.release(pics, pen.linecolor);
    markDirty(r.repaint);
    if (r.changedPicture) {
      history_.setUndoEnabled(true);
      push();
    }
    return r.repaint;
  }
  // Any other release drops the selection; the selection tool may make a new one.
  const QRect frame = dropSelection();
  ToolContext ctx = context(pen);
  const ReleaseResult r = tool_->release(ctx, p);
  cursorRequest_ = r.cursorTo;
  pickedColour_ = tool_->takePickedColour();
  if (r.ended) return r.changed | frame;
  markDirty(r.changed);
  history_.setUndoEnabled(true);
  if (fundo && r.record && tool_->recordsHistory()) push();
  return r.changed | frame;
}

QRect CanvasModel::hoverAt(QPointF v, const PenSettings& pen) {
  if (mousedown_ || !tool_ || !pen.fdraw) return {};
  // Hovering over the selection only changes the cursor; it never touches the history.
  hoverPoint_ = toPictureAt(v);
  ToolContext ctx = context(pen);
  return tool_->hover(ctx, hoverPoint_);
}

Qt::CursorShape CanvasModel::cursor() const {
  if (selection_.active() && !mousedown_) {
    const Qt::CursorShape c = selection_.cursorAt(hoverPoint_);
    if (c != Qt::ArrowCursor) return c;
  }
  return tool_ ? tool_->cursor() : Qt::ArrowCursor;
}

QRect CanvasModel::dropSelection() {
  if (!selection_.active()) return {};
  const QRect r = selection_.frameBounds();
  selection_.drop();
  return r;
}

QRect CanvasModel::finishSelectionOperation(const QRect& frameBefore, const QRect& changed) {
  markDirty(changed);
  if (!changed.isEmpty()) {
    history_.setUndoEnabled(true);
    push();
  }
  return frameBefore | changed | selection_.frameBounds();
}

template <typename Operation>
QRect CanvasModel::onSelection(Operation operation) {
  const QRect f = selection_.frameBounds();
  SelectionPictures pics = pictures();
  return finishSelectionOperation(f, operation(pics));
}

QRect CanvasModel::selectionZoomIn() {
  return onSelection([this](SelectionPictures& p) { return selection_.zoomIn(p); });
}

QRect CanvasModel::selectionZoomOut() {
  return onSelection([this](SelectionPictures& p) { return selection_.zoomOut(p); });
}

QRect CanvasModel::selectionRotate(int degrees) {
  return onSelection([&](SelectionPictures& p) { return selection_.rotate(p, degrees); });
}

QRect CanvasModel::selectionMirrorRight() {
  return onSelection([this](SelectionPictures& p) { return selection_.mirrorRight(p); });
}

QRect CanvasModel::selectionMirrorDown() {
  return onSelection([this](SelectionPictures& p) { return selection_.mirrorDown(p); });
}

QRect CanvasModel::selectionDelete() {
  return onSelection([this](SelectionPictures& p) { return selection_.erase(p); });
}

QRect CanvasModel::selectionFill(MixMode mode) {
  return onSelection([&](SelectionPictures& p) { return selection_.fillWithBackground(p, mode); });
}

QRect CanvasModel::selectionRecolour(common::Color colour) {
  return onSelection([&](SelectionPictures& p) { return selection_.recolour(p, colour); });
}

std::optional<QPoint> CanvasModel::takeCursorRequest() {
  auto r = cursorRequest_;
  cursorRequest_.reset();
  return r;
}

std::optional<common::Color> CanvasModel::takePickedColour() {
  auto c = pickedColour_;
  pickedColour_.reset();
  return c;
}

std::optional<QPoint> CanvasModel::takeTextRequest() {
  auto p = textRequest_;
  textRequest_.reset();
  return p;
}

QRect CanvasModel::commitText(QPoint viewPoint, const QString& text, const QFont& font,
                              common::Color colour) {
  dropSelection();
  QFont atScale = font;
  if (scale_ != 1.0) {
    if (font.pixelSize() > 0) atScale.setPixelSize(std::max(1, roundi(font.pixelSize() * scale_)));
    else atScale.setPointSizeF(font.pointSizeF() * scale_);
  }
  const QRect r = writeText(picture_, toPicture(viewPoint), text, atScale, toQColor(colour));
  if (r.isEmpty()) return r;
  markDirty(r);
  history_.setUndoEnabled(true);
  push();
  return r;
}

void CanvasModel::paintPreview(QPainter& painter, const PenSettings& pen) const {
  if (tool_) {
    PenSettings atScale = pen;
    atScale.linewidth = deviceWidth(pen.linewidth);
    tool_->paintPreview(painter, atScale);
  }
  selection_.paintFrame(painter);
}

std::optional<Hint> CanvasModel::hint(const PenSettings& pen) const {
  if (gesture_ == Gesture::Selection && mousedown_) {
    auto h = selection_.hint();
    return h && pen.fhint ? h : std::nullopt;
  }
  if (!tool_) return std::nullopt;
  auto h = tool_->hint();
  if (!h || !h->visible) return std::nullopt;
  if (!mousedown_ && !h->betweenGestures) return std::nullopt;
  if (!pen.fhint && !h->evenWithHintsOff) return std::nullopt;
  return h;
}

QRect CanvasModel::insertPicture(const QImage& image) {
  dropSelection();
  // The picture keeps the size it has on a screen without scaling, in window pixels.
  const QSize size = fitToScreen(image.size() * scale_, picture_.size());
  const QRect target(QPoint((picture_.width() - size.width()) / 2,
                            (picture_.height() - size.height()) / 2),
                     size);
  QPainter p(&picture_);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(target, image);
  p.end();
  markDirty(target);
  history_.setUndoEnabled(true);
  push();
  return target;
}

QRect CanvasModel::fillPage(common::Color color) {
  dropSelection();
  const QRect area =
      QRect(QPoint(0, 0), view_.size() * scale_).intersected(picture_.rect());
  QPainter p(&picture_);
  p.fillRect(area, toQColor(color));
  p.end();
  markDirty(area);
  history_.setUndoEnabled(true);
  push();
  return area;
}

void CanvasModel::showPage(const QImage& picture, const QImage& background) {
  showPage([&](QImage& p) { p = picture.convertToFormat(QImage::Format_RGB32); }, background);
}

void CanvasModel::showPage(const std::function<void(QImage&)>& draw, const QImage& background) {
  cancelGesture();
  draw(picture_);
  if (picture_.format() != QImage::Format_RGB32) picture_ = picture_.convertToFormat(QImage::Format_RGB32);
  background_ = background.convertToFormat(QImage::Format_RGB32);
  // As when the canvas is shown and cleared: the page is position 0 and position 1, so that
  // the undo button's rule (off below position 2) lets every stroke on the page be undone.
  recordShown();
  push();
}

QRect CanvasModel::drawStamp(const QRect& area, const std::function<void(QPainter&)>& paint) {
  const QRect target = area.intersected(picture_.rect());
  if (target.isEmpty()) return {};  // dropped wholly off the picture: nothing to record
  QPainter p(&picture_);
  p.setClipRect(target);
  paint(p);
  p.end();
  markDirty(target);
  history_.setUndoEnabled(true);
  if (fundo) push();
  return target;
}

QImage CanvasModel::renderView() const {
  if (view_ == QRect(QPoint(0, 0), screenSize_)) return picture_.copy();
  QImage out(picture_.size(), QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter p(&out);
  p.scale(scale_, scale_);
  p.drawImage(QRectF(view_), picture_);
  return out;
}

}  // namespace pointer
