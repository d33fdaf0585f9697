/*
 * Takes one frozen picture of the primary screen, lets the user pick a part of it and writes that
 * part to a picture file. start() hides the bar and arms a single-shot timer, whose timeout runs
 * captureNow(): it fills the picture, resets the selection to that size and covers the screen. The
 * mouse handlers then drive the selection and repaint only where marks were or are. An outcome
 * that asks for a save queues save(), which runs the dialog and closes the window; closing gives
 * the bar back.
 */
#include "tools/ui/screenshot_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "tools/capture_save.h"

namespace tools {
namespace {

const QString kDialogTitle = QStringLiteral("保存图像文件");
const QString kFilter = QStringLiteral("JPEG Image File (*.jpg);;Bitmaps (*.bmp)");
const QString kOverwrite = QStringLiteral("文件已存在，覆盖替换此文件吗？");

// Line feeds make the label break lines, so carriage returns are turned into them. The text is
// taken by value because replace() edits it in place.
QString shownText(QString text) { return text.replace('\r', '\n'); }

// The four one-pixel edges of a rectangle outline.
QRegion outline(QRect r) {
  // A one-pixel pen draws the right and bottom edges at left + width and top + height, hence the +
  // 1. A 5 x 4 frame at (10, 10) touches columns 10 to 15 and rows 10 to 14.
  QRegion region;
  region += QRect(r.left(), r.top(), r.width() + 1, 1);
  region += QRect(r.left(), r.top() + r.height(), r.width() + 1, 1);
  region += QRect(r.left(), r.top(), 1, r.height() + 1);
  region += QRect(r.left() + r.width(), r.top(), 1, r.height() + 1);
  return region;
}

}  // namespace

TjietuForm::TjietuForm(session::Prompts& prompts, session::CaptureSource capture, Hooks hooks)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      prompts_(prompts),
      capture_(std::move(capture)),
      hooks_(std::move(hooks)) {
  setObjectName("TjietuForm");
  setWindowTitle("截图");
  // close() also frees the window, so it must live on the heap and nobody may use a plain pointer
  // to it afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves arrive only while a button is held and the crosshair would not follow
  // a free pointer.
  setMouseTracking(true);
  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  QFont font("微软雅黑");
  font.setPixelSize(16);
  label1_->setFont(font);
  label1_->setStyleSheet("color: red; background: transparent;");
  // Moves and clicks over the label go through to the form, so the readout never blocks the
  // selection.
  label1_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label1_->hide();
  wait_.setSingleShot(true);
  connect(&wait_, &QTimer::timeout, this, &TjietuForm::captureNow);
}

TjietuForm::~TjietuForm() = default;

void TjietuForm::start(int delayMs) {
  if (hooks_.hideBar) hooks_.hideBar();
  wait_.start(std::max(delayMs, 0));
}

void TjietuForm::captureNow() {
  QScreen* s = QGuiApplication::primaryScreen();
  const QRect screen = s ? s->geometry() : QRect();
  fullscreen_ = capture_ ? capture_(screen) : session::captureScreen(screen);
  // With no picture or no screen the window never appears; close() still runs closeEvent(), which
  // brings the bar back.
  if (fullscreen_.isNull() || screen.isEmpty()) {
    prompts_.message(nullptr, "无法截取屏幕图像，截图没有完成。");
    close();
    return;
  }
  if (fullscreen_.format() != QImage::Format_RGB32) {
    fullscreen_ = fullscreen_.convertToFormat(QImage::Format_RGB32);
  }
  selection_ = SnipSelection(fullscreen_.size());
  // The picture's size sets both the selection and this geometry, because mouse positions are
  // passed on as picture positions without scaling.
  setGeometry(QRect(screen.topLeft(), fullscreen_.size()));
  showFullScreen();
  raise();
  activateWindow();
}

void TjietuForm::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect dirty = event->rect();
  p.drawImage(dirty, fullscreen_, dirty);
  // Grey dashed marks that invert what lies under them, so they show on any picture.
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  QPen pen(QColor(128, 128, 128), 1, Qt::DashLine);
  pen.setCosmetic(true);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  if (const auto c = selection_.crosshair()) {
    p.drawLine(c->x(), 0, c->x(), height() - 1);
    p.drawLine(0, c->y(), width() - 1, c->y());
  }
  if (const QRect f = selection_.frame(); !f.isEmpty()) p.drawRect(f);
  p.end();
  if (!painted_) {
    painted_ = true;
    emit firstPainted();
  }
}

// Must cover the same pixels paintEvent() draws for the marks; a pixel left out here would keep a
// stale mark after a move.
QRegion TjietuForm::marksRegion() const {
  QRegion region;
  if (const auto c = selection_.crosshair()) {
    region += QRect(c->x(), 0, 1, height());
    region += QRect(0, c->y(), width(), 1);
  }
  if (const QRect f = selection_.frame(); !f.isEmpty()) region += outline(f);
  return region;
}

void TjietuForm::marksChanged(const QRegion& before) { update(before + marksRegion()); }

// During a drag the readout shows the frame's size and `pointer` is not used; otherwise it shows
// the pointer's coordinates. The label is resized to its new text first, since its place depends
// on its size.
void TjietuForm::placeReadout(QPoint pointer) {
  if (selection_.dragging()) {
    const QRect f = selection_.frame();
    label1_->setText(shownText(sizeReadout(f.size())));
    label1_->adjustSize();
    const ReadoutPlace place = sizeReadoutPlace(f, label1_->size());
    label1_->move(place.pos);
    label1_->setVisible(place.visible);
    return;
  }
  label1_->setText(shownText(crosshairReadout(pointer)));
  label1_->adjustSize();
  label1_->move(crosshairReadoutPos(pointer, label1_->size(), size()));
  label1_->show();
}

void TjietuForm::mouseMoveEvent(QMouseEvent* event) {
  if (selection_.finished() || fullscreen_.isNull()) return;
  // Taken before the selection changes, because afterwards the old marks can no longer be worked
  // out.
  const QRegion before = marksRegion();
  const QPoint p = event->position().toPoint();
  if (selection_.dragging()) selection_.drag(p);
  else selection_.hover(p);
  marksChanged(before);
  placeReadout(selection_.crosshair().value_or(p));
}

void TjietuForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || selection_.finished() || fullscreen_.isNull()) return;
  const QRegion before = marksRegion();
  selection_.press(event->position().toPoint());
  marksChanged(before);
}

void TjietuForm::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !selection_.dragging()) return;
  const QRegion before = marksRegion();
  const SnipSelection::Outcome outcome = selection_.release(event->position().toPoint());
  marksChanged(before);
  if (outcome == SnipSelection::Outcome::SaveRegion) {
    // The dialog opens once this event is over, with the mouse released.
    QMetaObject::invokeMethod(this, [this] { save(selection_.region()); }, Qt::QueuedConnection);
  } else if (const auto c = selection_.crosshair()) {
    placeReadout(*c);
  }
}

// Qt sends this in place of the second press, so the first press and release have already gone
// through the selection.
void TjietuForm::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || fullscreen_.isNull()) return;
  const QRegion before = marksRegion();
  if (selection_.doubleClick() != SnipSelection::Outcome::SaveWholeScreen) return;
  marksChanged(before);
  QMetaObject::invokeMethod(this, [this] { save(selection_.region()); }, Qt::QueuedConnection);
}

// Repeats the dialog until the picture is handled or the user cancels, which gives an empty name.
// After an unusable name or a failed write, the path just tried becomes the next proposal.
void TjietuForm::save(QRect region) {
  const QString proposed = hooks_.proposedName ? hooks_.proposedName() : QString();
  hide();
  QString chosen = prompts_.saveFileName(nullptr, kDialogTitle, kFilter, proposed, {}, false);
  while (!chosen.isEmpty()) {
    const CaptureSaveOutcome out = saveCapture(fullscreen_, region, chosen, [this](const QString&) {
      return prompts_.question(nullptr, QString(), kOverwrite, false);
    });
    if (!out.message.isEmpty()) prompts_.message(nullptr, out.message);
    // A name it cannot use or a place it cannot write: the picture is kept, ask again.
    if (out.result != CaptureSaveOutcome::Result::Unsupported &&
        out.result != CaptureSaveOutcome::Result::Failed) {
      break;
    }
    chosen = prompts_.saveFileName(nullptr, kDialogTitle, kFilter, out.path, {}, false);
  }
  close();
}

void TjietuForm::closeEvent(QCloseEvent* event) {
  // A close during the delay must not be followed by a capture.
  wait_.stop();
  // A repeated close event must not show the bar a second time.
  if (!closed_) {
    closed_ = true;
    if (hooks_.showBarAgain) hooks_.showBarAgain();
  }
  event->accept();
}

}  // namespace tools
