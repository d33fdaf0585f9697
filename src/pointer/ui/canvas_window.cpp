/*
 * Turns mouse, touch, pen and wheel input into calls on the canvas model and repaints the picture
 * areas those calls return. Mouse, one-finger and pen strokes all meet in pressAt, moveTo and
 * releaseAt, which end by bringing hint, cursor and panels up to date. Touch goes to palmTouch
 * first, and the finger states run only when it declines the event. Painting and input call
 * hooks_.pen without a check, so it must be set; the hooks that report changes may be empty.
 */
#include "pointer/ui/canvas_window.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QLineF>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>

#include "pointer/erasers.h"
#include "pointer/text_and_marks.h"
#include "pointer/touch_input.h"
#include "pointer/ui/text_box.h"

namespace pointer {
namespace {

// How far an option panel keeps from the stroke's edge: about a finger's breadth.
constexpr int kPanelClearance = 24;

}  // namespace

// The shared set-up for both constructors. The child widgets belong to this window through their
// Qt parent, while the option panels object is held by a unique_ptr.
TForm11::TForm11(const QImage& capture, TileHistory& history, QRect screen, Hooks hooks)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool),
      model_(capture, history),
      hooks_(std::move(hooks)) {
  setObjectName("TForm11");
  setWindowTitle("电子教鞭");
  // Qt does not clear the window before a paint with these two attributes, so paintEvent has to
  // cover every pixel of the region itself, the black surround included.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  setGeometry(screen);
  setCursor(Qt::ArrowCursor);
  // Without tracking, moves with no button held would not arrive, and moveTo could not show the
  // hover state and hint.
  setMouseTracking(true);
  setAttribute(Qt::WA_AcceptTouchEvents);

  label3_ = new QLabel(this);
  label3_->setObjectName("Label3");
  label3_->setStyleSheet("background: #FFFFE1; color: black; border: 1px solid gray; padding: 1px;");
  label3_->hide();

  model_.setOptions(hooks_.options);
  model_.setRandom(hooks_.random);
  // ownRandom_ stands in when the hooks bring no random source, so the panels have one in either
  // case.
  optionPanels_ = std::make_unique<OptionPanels>(
      this, model_.options(), hooks_.random ? *hooks_.random : ownRandom_);
  optionPanels_->place(screen.size());

  // The text box reports its position in window coordinates; the callback takes off the view's
  // corner before the model draws the text. The font is copied so that smoothing can be switched
  // off for this text without touching the one the box shows.
  textBox_ = new TextBox(this, hooks_.prompts, textFont(hooks_.pen ? hooks_.pen().linewidth : 4),
                         [this](const QString& text, const QFont& shown, const QColor& colour, QPoint at) {
                           QFont font = shown;
                           if (hooks_.pen && !hooks_.pen().smoothInk) {
                             font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
                           }
                           const QRect r = model_.commitText(at - model_.view().topLeft(), text, font,
                                                             common::makeColor(colour.red(), colour.green(), colour.blue()));
                           repaintPicture(r);
                           if (hooks_.historyChanged) hooks_.historyChanged();
                         });

  SelectionToolbar::Hooks selectionHooks;
  selectionHooks.prompts = hooks_.prompts;
  selectionHooks.proposedName = hooks_.proposedName;
  selectionHooks.pen = hooks_.pen;
  selectionHooks.repaint = [this](const QRect& r) { repaintPicture(r); };
  selectionHooks.historyChanged = hooks_.historyChanged;
  panel3_ = new SelectionToolbar(this, model_, std::move(selectionHooks));
  panel3_->setComponentSaver(hooks_.saveSelectionAsComponent);

  // Brand label: green text with a sky-blue shadow on cream, anchored top right.
  panel7_ = new QWidget(this);
  panel7_->setObjectName("Panel7");
  panel7_->setAutoFillBackground(true);
  panel7_->setStyleSheet("#Panel7 { background: #FFFBF0; }");
  QFont brand("Microsoft YaHei");
  brand.setPixelSize(16);
  brand.setBold(true);
  // Created before label26_ and therefore stacked beneath it: this is the shadow.
  label25_ = new QLabel(panel7_);
  label25_->setObjectName("Label25");
  label25_->setFont(brand);
  label25_->setStyleSheet("color: #87CEEB;");
  label26_ = new QLabel(panel7_);
  label26_->setObjectName("Label26");
  label26_->setFont(brand);
  label26_->setStyleSheet("color: green; background: transparent;");
  // Run once by hand so the label has its text, size and place before the first tick a second
  // later.
  Timer1Timer();
  connect(&timer1_, &QTimer::timeout, this, &TForm11::Timer1Timer);
  timer1_.start(1000);
}

namespace {

// Replaces whatever pen and options the caller set with the session's. The pen hook keeps a
// reference to the session, so it must not be called once the session is gone.
TForm11::Hooks sessionHooks(PointerSession& session, TForm11::Hooks hooks) {
  hooks.pen = [&session]() -> const PenSettings& { return session.toolPen(); };
  hooks.options = &session.options();
  return hooks;
}

}  // namespace

// Builds the canvas with the session's history, then registers its model and follows the session's
// changes. The connection has this window as its context, so it ends with the window.
TForm11::TForm11(const QImage& capture, PointerSession& session, QRect screen, Hooks hooks)
    : TForm11(capture, session.history(), screen, sessionHooks(session, std::move(hooks))) {
  session_ = &session;
  session.setCanvas(&model_);
  model_.setTool(session.tool());
  connect(&session, &PointerSession::changed, this, [this, &session](PointerChange what) {
    switch (what) {
      case PointerChange::Tool: chooseTool(session.tool()); break;
      // The text's size follows the width, also in a text box already open.
      case PointerChange::Width: textBox_->setSizeForWidth(session.pen().linewidth); break;
      case PointerChange::DrawState:
        setCursor(session.pen().fdraw ? Qt::ArrowCursor : Qt::SizeAllCursor);
        break;
      // Nothing to do for these two: the pen is read afresh through hooks_.pen at each event.
      case PointerChange::Colour:
      case PointerChange::Pen: break;
    }
  });
}

TForm11::~TForm11() {
  // The QPointer is null if the session went first. The second test leaves the session alone when
  // another canvas has registered in the meantime.
  if (session_ && session_->canvas() == &model_) session_->setCanvas(nullptr);
}

// Sets both labels to the same text one pixel apart, then fits the panel around them and moves it
// back to the right edge, since its width changes with the text.
void TForm11::Timer1Timer() {
  const QString caption = hooks_.brandTime ? hooks_.brandTime() : QString("晴川讲台通 ");
  label25_->setText(caption);
  label26_->setText(caption);
  label25_->adjustSize();
  label26_->adjustSize();
  label25_->move(5, 5);
  label26_->move(4, 4);
  panel7_->resize(label25_->width() + 10, label25_->height() + 10);
  panel7_->move(width() - panel7_->width(), 0);
}

// Takes off the view's corner and nothing more: the result is still in view pixels, with the zoom
// left in.
QPointF TForm11::viewPoint(const QPointF& p) const {
  // Kept between window pixels: with display scaling the picture has pixels there.
  return p - QPointF(model_.view().topLeft());
}

// Takes the area a model call returned; an empty one means nothing changed. update only schedules
// the paint, so several calls within one event can end in a single repaint.
void TForm11::repaintPicture(const QRect& r) {
  if (r.isEmpty()) return;
  update(model_.toWindow(r));
}

void TForm11::repaintAll() {
  update();
  panel3_->follow();
}

void TForm11::setSelectionComponentSaver(SelectionComponentSaver saver) {
  panel3_->setComponentSaver(std::move(saver));
}

// Reading the counter also resets it, so each call gives the pixels since the one before.
qint64 TForm11::takeRepaintedPixels() {
  const qint64 n = repaintedPixels_;
  repaintedPixels_ = 0;
  return n;
}

// Fills the surround, draws the picture in the view's rectangle, then lays the preview of the
// unfinished figure on top. The clip keeps it all within the region asked for.
void TForm11::paintEvent(QPaintEvent* e) {
  for (const QRect& r : e->region()) repaintedPixels_ += qint64(r.width()) * r.height();
  QPainter p(this);
  p.setClipRegion(e->region());
  const QRect view = model_.view();
  const QRegion outside = QRegion(rect()) - QRegion(view);
  for (const QRect& r : outside.intersected(e->region())) p.fillRect(r, Qt::black);
  const QImage& picture = model_.picture();
  if (view.size() == model_.screenSize()) {
    // At the actual size each picture pixel is one pixel of the display, whatever its scaling:
    // only the part to repaint is copied.
    const double s = model_.scale();
    for (const QRect& r : e->region().intersected(view)) {
      // Moves the window rectangle into the picture: with the view at (-100, 0), window x 0 reads
      // from picture x 100.
      const QRect source = r.translated(-view.topLeft());
      if (s == 1.0) {
        p.drawImage(r.topLeft(), picture, source);
      } else {
        // With display scaling a window rectangle may not fall on whole picture pixels, so the
        // full picture is drawn into the view and clipped to this piece.
        p.save();
        p.setClipRect(r);
        p.drawImage(QRectF(view), picture);
        p.restore();
      }
    }
  } else {
    p.drawImage(QRectF(view), picture);
  }
  // The rubber band, in picture coordinates, over the picture as shown.
  p.translate(view.topLeft());
  // Maps picture pixels to view pixels: a picture 1920 wide in a view 1280 wide is scaled by 2/3.
  p.scale(double(view.width()) / picture.width(), double(view.height()) / picture.height());
  model_.paintPreview(p, hooks_.pen());
}

// Places the hint label. The model needs the label's size to place it, but the size depends on the
// text, so the hint is asked for again when the size has changed.
void TForm11::showHint() {
  auto h = model_.hint(hooks_.pen());
  if (!h) {
    label3_->hide();
    return;
  }
  label3_->setText(h->text);
  label3_->adjustSize();
  if (label3_->size() != model_.hintLabelSize()) {
    // Places that depend on the label's size are worked out again with the new size.
    model_.setHintLabelSize(label3_->size());
    if (auto again = model_.hint(hooks_.pen())) h = again;
  }
  const QSize s = label3_->size();
  const QPoint at = model_.hintToWindow(h->topLeft);
  // align says which part of the label sits on the point: 0 puts its left edge there, 0.5 its
  // middle, 1 its right edge. With align 1 and a label 80 wide, it starts 80 to the left.
  const int left = h->screenCentred ? (width() - s.width()) / 2
                                    : at.x() - qRound(h->align.x() * s.width());
  label3_->move(left, at.y() - qRound(h->align.y() * s.height()));
  label3_->show();
  label3_->raise();
}

// Changes the model's tool without telling the session, which lets tabletEvent borrow the eraser
// for one stroke.
void TForm11::chooseTool(int code) {
  repaintPicture(model_.setTool(code));
  afterToolEvent();
}

void TForm11::afterToolEvent() {
  // A tool may set an option (the spring's direction) and changes the cursor by stage.
  optionPanels_->refresh();
  // With fdraw off the cursor stays as pressAt or the session's change handler set it.
  if (hooks_.pen().fdraw) setCursor(model_.cursor());
  showHint();
  panel3_->follow();
}

// Grows one rectangle over the whole stroke, started anew by a press, so a panel does not slide
// back over ink drawn earlier in the same stroke. A line width of 10 gives a margin of 5 + 24 = 29
// on each side.
void TForm11::keepPanelsClear(QPoint windowPoint, const PenSettings& pen, bool press) {
  const QRect at(windowPoint, QSize(1, 1));
  working_ = press ? at : working_.united(at);
  // The stroke's width and a finger's breadth around it.
  const int margin = std::max(pen.linewidth, 1) / 2 + kPanelClearance;
  optionPanels_->keepClearOf(working_.adjusted(-margin, -margin, margin, margin), rect());
}

// Starts a stroke or click. The tool's panel is shown before it is moved clear, and the text
// request is collected after the model's press, which is what may raise it.
void TForm11::pressAt(QPointF windowPoint, const PenSettings& pen) {
  setCursor(pen.fdraw ? Qt::ArrowCursor : Qt::SizeAllCursor);
  optionPanels_->showFor(model_.toolCode());
  keepPanelsClear(windowPoint.toPoint(), pen, true);
  textBox_->hide();  // a text not committed is dropped
  repaintPicture(model_.pressAt(viewPoint(windowPoint), pen));
  if (const auto at = model_.takeTextRequest()) {
    // Adds the view's corner that the commit callback takes off again.
    textBox_->openAt(*at + model_.view().topLeft(), toQColor(pen.linecolor));
  }
  afterToolEvent();
}

// Without a press in progress this is a hover, which updates preview, cursor and hint but leaves
// the option panels where they are.
void TForm11::moveTo(QPointF windowPoint, const PenSettings& pen) {
  if (!model_.mouseDown()) {
    repaintPicture(model_.hoverAt(viewPoint(windowPoint), pen));
    if (pen.fdraw) setCursor(model_.cursor());
    showHint();
    return;
  }
  keepPanelsClear(windowPoint.toPoint(), pen, false);
  const QRect before = model_.view();
  const QRect r = model_.moveTo(viewPoint(windowPoint), pen);
  // When the move shifted or resized the view, all pixels in the window are out of date, not just
  // the returned rectangle.
  if (model_.view() != before) {
    update();
    if (hooks_.viewChanged) hooks_.viewChanged();
  } else {
    repaintPicture(r);
  }
  afterToolEvent();
}

void TForm11::releaseAt(QPointF windowPoint, const PenSettings& pen) {
  label3_->hide();
  // Read before the model's release, which ends the gesture. A release with no press before it
  // then reports no change of history.
  const bool wasDown = model_.mouseDown();
  repaintPicture(model_.releaseAt(viewPoint(windowPoint), pen));
  if (const auto to = model_.takeCursorRequest()) {
    // The polyline puts the pointer on its new corner.
    QCursor::setPos(mapToGlobal(model_.toWindow(QRect(*to, QSize(1, 1))).center()));
  }
  if (wasDown && hooks_.historyChanged) hooks_.historyChanged();
  if (const auto c = model_.takePickedColour(); c && hooks_.colourPicked) hooks_.colourPicked(*c);
  afterToolEvent();
}

void TForm11::mousePressEvent(QMouseEvent* e) { pressAt(e->position(), hooks_.pen()); }

void TForm11::mouseMoveEvent(QMouseEvent* e) { moveTo(e->position(), hooks_.pen()); }

void TForm11::mouseReleaseEvent(QMouseEvent* e) { releaseAt(e->position(), hooks_.pen()); }

// --- touch ----------------------------------------------------------------------------------

bool TForm11::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      // Taken here, so the platform makes no mouse events of them.
      touch(static_cast<QTouchEvent*>(e));
      e->accept();
      return true;
    default:
      return QWidget::event(e);
  }
}

// Runs the finger states. Idle becomes Pending on the first finger; from there enough movement
// leads to Stroke and a second finger to Pinch. Every TouchEnd returns to Idle. A cancel drops the
// stroke in progress and closes a palm's wipe, and makes no click of a finger that was still
// pending.
void TForm11::touch(QTouchEvent* e) {
  if (e->type() == QEvent::TouchCancel) {
    if (touchMode_ == TouchMode::Stroke) repaintPicture(model_.cancelGesture());
    endPalm();
    touchMode_ = TouchMode::Idle;
    return;
  }
  if (palmTouch(e)) return;
  // A finger being lifted is still listed in this event, so the fingers that remain down are
  // gathered separately.
  std::vector<QPointF> held;
  for (const QEventPoint& p : e->points()) {
    if (p.state() != QEventPoint::State::Released) held.push_back(p.position());
  }
  if (e->points().isEmpty()) return;
  // May be a point that is just being released, which gives the stroke its last position at
  // TouchEnd.
  const QPointF primary = e->points().first().position();
  const bool ended = e->type() == QEvent::TouchEnd;
  const PenSettings& pen = hooks_.pen();

  switch (touchMode_) {
    case TouchMode::Idle:
      if (held.size() >= 2) {
        startPinch(held);
      } else {
        touchMode_ = TouchMode::Pending;
        touchStart_ = primary;
        if (ended) {  // pressed and lifted in one event: a click
          pressAt(primary, pen);
          releaseAt(primary, pen);
        }
      }
      break;
    case TouchMode::Pending:
      if (held.size() >= 2) {
        startPinch(held);
      } else if (ended) {  // lifted without moving: a click where it touched
        pressAt(touchStart_, pen);
        releaseAt(touchStart_, pen);
      } else if (QLineF(touchStart_, primary).length() >= kTouchSlop) {
        // The press goes where the finger first touched, so the slop is not missing from the line:
        // from (100, 100) to (104, 105) is 6.4 pixels, and the stroke begins at (100, 100).
        touchMode_ = TouchMode::Stroke;
        pressAt(touchStart_, pen);
        moveTo(primary, pen);
      }
      break;
    case TouchMode::Stroke:
      if (held.size() >= 2) {
        // A second finger after the stroke began: the stroke ends where the first finger is.
        releaseAt(touchLast_, pen);
        startPinch(held);
      } else {
        moveTo(primary, pen);
        if (ended) releaseAt(primary, pen);
      }
      break;
    case TouchMode::Pinch:
      // Until every finger is lifted the touch stays a pinch: lifting one never draws.
      if (held.size() >= 2) updatePinch(held);
      break;
    case TouchMode::Palm:  // the palm's own handling took the touch
      break;
  }
  // Stored after the switch, so that a second finger ends the stroke at the position of the event
  // before.
  touchLast_ = primary;
  if (ended) touchMode_ = TouchMode::Idle;
}

// Looks for a palm in any state, so a pending touch or a pinch can become one too. Returning true
// keeps the event from the finger states.
bool TForm11::palmTouch(QTouchEvent* e) {
  // A window without a screen falls back to the default resolution for the size test.
  const double dpi = screen() ? screen()->physicalDotsPerInch() : kFallbackDpi;
  const auto findPalm = [&]() -> const QEventPoint* {
    for (const QEventPoint& p : e->points()) {
      if (isPalm(p.ellipseDiameters(), dpi)) return &p;
    }
    return nullptr;
  };
  if (touchMode_ != TouchMode::Palm) {
    const QEventPoint* palm = findPalm();
    if (!palm) return false;
    // A finger that has begun to draw and turns out to be a palm leaves no stroke.
    if (touchMode_ == TouchMode::Stroke) {
      repaintPicture(model_.takeBackGesture());
      label3_->hide();
    }
    touchMode_ = TouchMode::Palm;
    palmId_ = palm->id();
    // There is no earlier palm position yet, so this wipes one rectangle and does not sweep from a
    // stale palmLast_.
    wipeAlong(*palm, false);
  } else if (palmId_) {
    if (const QEventPoint* palm = e->pointById(*palmId_)) wipeAlong(*palm, true);
    else endPalm();
  } else if (const QEventPoint* palm = findPalm()) {
    // Another palm after the first was lifted, while fingers stayed down.
    palmId_ = palm->id();
    wipeAlong(*palm, false);
  }
  // Comes after the wipe, so the position where the palm lifted is wiped as well. The mode stays
  // Palm with no id, which is what makes the remaining fingers do nothing.
  if (palmId_) {
    const QEventPoint* p = e->pointById(*palmId_);
    if (p && p->state() == QEventPoint::State::Released) endPalm();
  }
  // Until every finger is lifted the touch stays the palm's: the other fingers do nothing.
  if (e->type() == QEvent::TouchEnd) {
    endPalm();
    touchMode_ = TouchMode::Idle;
  }
  return true;
}

// Wipes under the palm, either at its place or along the way from palmLast_, and repaints the
// union of the changed areas once.
void TForm11::wipeAlong(const QEventPoint& palm, bool fromLast) {
  const QRect view = model_.view();
  const QSize picture = model_.pictureSize();
  // The small eraser's square, as it shows at the view's zoom.
  const double zoom = picture.width() > 0 ? double(view.width()) / picture.width() : 1.0;
  const double minSide = smallEraserSide(model_.deviceWidth(hooks_.pen().linewidth)) * zoom;
  const QPointF to = palm.position();
  const QRectF here = palmRect(to, palm.ellipseDiameters(), palm.rotation(), minSide);
  const std::vector<QRectF> rects =
      fromLast ? palmSweep(palmLast_, to, here.size()) : std::vector<QRectF>{here};
  QRect changed;
  for (const QRectF& r : rects) {
    // Rounds outwards to whole pixels, so the edges of the contact are not left unwiped.
    const QRect w = r.toAlignedRect();
    const QPoint a = model_.toPictureAt(viewPoint(QPointF(w.topLeft())));
    // bottomRight is the last pixel inside, so the corner just past it is converted and one is
    // taken off afterwards: for x from 10 to 19, it is 20 that is converted.
    const QPoint b = model_.toPictureAt(viewPoint(QPointF(w.bottomRight() + QPoint(1, 1))));
    changed |= model_.wipe(QRect(a, b - QPoint(1, 1)));
  }
  palmLast_ = to;
  repaintPicture(changed);
}

// May be called repeatedly: without a palm id it does nothing, so one wipe is closed and reported
// once. endWipe stands first in the condition because it has to run even when no hook is set.
void TForm11::endPalm() {
  if (!palmId_) return;
  palmId_.reset();
  if (model_.endWipe() && hooks_.historyChanged) hooks_.historyChanged();
}

// Needs at least two fingers, which the callers check. The distance is kept as the reference for
// the entire pinch, and pinchApplied_ counts the steps made since.
void TForm11::startPinch(const std::vector<QPointF>& fingers) {
  touchMode_ = TouchMode::Pinch;
  pinchCentre_ = (fingers[0] + fingers[1]) / 2;
  pinchDistance_ = QLineF(fingers[0], fingers[1]).length();
  pinchApplied_ = 0;
}

// Pans by the movement of the centre, then brings the zoom to the step the finger distance calls
// for.
void TForm11::updatePinch(const std::vector<QPointF>& fingers) {
  const QPointF centre = (fingers[0] + fingers[1]) / 2;
  const QPoint pan = (centre - pinchCentre_).toPoint();
  bool changed = false;
  if (!pan.isNull()) {
    model_.panBy(pan.x(), pan.y());
    // Advances by the whole pixels panned, not to the new centre, so fractions add up: drifts of
    // 0.3 and 0.3 pan by nothing, then by 1.
    pinchCentre_ += QPointF(pan);
    changed = true;
  }
  // Counted from the start of the pinch and compared with the steps already made. From 100 apart,
  // 150 zooms in twice, and closing to 125 zooms out once.
  const int steps = pinchSteps(pinchDistance_, QLineF(fingers[0], fingers[1]).length());
  for (; pinchApplied_ < steps; ++pinchApplied_, changed = true) model_.zoomIn();
  for (; pinchApplied_ > steps; --pinchApplied_, changed = true) model_.zoomOut();
  if (!changed) return;
  update();
  if (hooks_.viewChanged) hooks_.viewChanged();
}

// --- pen --------------------------------------------------------------------------------------

PenSettings TForm11::tabletPen(const QTabletEvent& e) const {
  PenSettings pen = hooks_.pen();
  if (widthFollowsPressure(model_.toolCode())) {
    pen.linewidth = pressureWidth(pen.linewidth, e.pressure());
  }
  return pen;
}

void TForm11::tabletEvent(QTabletEvent* e) {
  // Taken here, so the platform makes no mouse events of it.
  e->accept();
  switch (e->type()) {
    case QEvent::TabletPress: {
      tabletIgnored_ = false;
      if (e->pointerType() == QPointingDevice::PointerType::Eraser) {
        const std::optional<int> eraser = smallEraserCode();
        if (!eraser) {
          tabletIgnored_ = true;  // no eraser tool: the eraser end leaves the picture alone
          return;
        }
        // Noted before chooseTool, which replaces the code it reads.
        standInFrom_ = model_.toolCode();
        chooseTool(*eraser);
      }
      pressAt(e->position(), tabletPen(*e));
      break;
    }
    case QEvent::TabletMove:
      if (!tabletIgnored_) moveTo(e->position(), tabletPen(*e));
      break;
    case QEvent::TabletRelease:
      if (!tabletIgnored_) releaseAt(e->position(), tabletPen(*e));
      tabletIgnored_ = false;
      // Goes back after releaseAt: chooseTool drops a figure in progress, so the order matters for
      // the eraser's stroke.
      if (standInFrom_) {
        chooseTool(*standInFrom_);
        standInFrom_.reset();
      }
      break;
    default:
      break;
  }
}

// Each event is one zoom step, however large its delta; a purely sideways turn has y 0 and leaves
// the zoom alone.
void TForm11::wheelEvent(QWheelEvent* e) {
  if (e->angleDelta().y() > 0) model_.zoomIn();
  else if (e->angleDelta().y() < 0) model_.zoomOut();
  update();
  if (hooks_.viewChanged) hooks_.viewChanged();
}

void TForm11::keyPressEvent(QKeyEvent* e) {
  if (hooks_.key) hooks_.key(e);
}

}  // namespace pointer
