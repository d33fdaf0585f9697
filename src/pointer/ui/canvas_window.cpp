#include "pointer/ui/canvas_window.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "pointer/text_and_marks.h"
#include "pointer/ui/text_box.h"

namespace pointer {

TForm11::TForm11(const QImage& capture, TileHistory& history, QRect screen, Hooks hooks)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool),
      model_(capture, history),
      hooks_(std::move(hooks)) {
  setObjectName("TForm11");
  setWindowTitle("电子教鞭");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  setGeometry(screen);
  setCursor(Qt::ArrowCursor);
  setMouseTracking(true);

  label3_ = new QLabel(this);
  label3_->setObjectName("Label3");
  label3_->setStyleSheet("background: #FFFFE1; color: black; border: 1px solid gray; padding: 1px;");
  label3_->hide();

  model_.setOptions(hooks_.options);
  model_.setRandom(hooks_.random);
  optionPanels_ = std::make_unique<OptionPanels>(
      this, model_.options(), hooks_.random ? *hooks_.random : ownRandom_);
  optionPanels_->place(screen.size());

  textBox_ = new TextBox(this, hooks_.prompts, textFont(hooks_.pen ? hooks_.pen().linewidth : 4),
                         [this](const QString& text, const QFont& font, const QColor& colour, QPoint at) {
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
  label25_ = new QLabel(panel7_);
  label25_->setObjectName("Label25");
  label25_->setFont(brand);
  label25_->setStyleSheet("color: #87CEEB;");
  label26_ = new QLabel(panel7_);
  label26_->setObjectName("Label26");
  label26_->setFont(brand);
  label26_->setStyleSheet("color: green; background: transparent;");
  Timer1Timer();
  connect(&timer1_, &QTimer::timeout, this, &TForm11::Timer1Timer);
  timer1_.start(1000);
}

TForm11::~TForm11() = default;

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

QPoint TForm11::viewPoint(const QPointF& p) const {
  return p.toPoint() - model_.view().topLeft();
}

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

qint64 TForm11::takeRepaintedPixels() {
  const qint64 n = repaintedPixels_;
  repaintedPixels_ = 0;
  return n;
}

void TForm11::paintEvent(QPaintEvent* e) {
  for (const QRect& r : e->region()) repaintedPixels_ += qint64(r.width()) * r.height();
  QPainter p(this);
  p.setClipRegion(e->region());
  const QRect view = model_.view();
  const QRegion outside = QRegion(rect()) - QRegion(view);
  for (const QRect& r : outside.intersected(e->region())) p.fillRect(r, Qt::black);
  const QImage& picture = model_.picture();
  if (view.size() == picture.size()) {
    for (const QRect& r : e->region().intersected(view)) {
      p.drawImage(r.topLeft(), picture, r.translated(-view.topLeft()));
    }
  } else {
    p.drawImage(view, picture);
  }
  // The rubber band, in picture coordinates, over the picture as shown.
  p.translate(view.topLeft());
  p.scale(double(view.width()) / picture.width(), double(view.height()) / picture.height());
  model_.paintPreview(p, hooks_.pen());
}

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
  const int left = h->screenCentred ? (width() - s.width()) / 2
                                    : h->topLeft.x() - qRound(h->align.x() * s.width());
  label3_->move(left, h->topLeft.y() - qRound(h->align.y() * s.height()));
  label3_->show();
  label3_->raise();
}

void TForm11::chooseTool(int code) {
  repaintPicture(model_.setTool(code));
  afterToolEvent();
}

void TForm11::afterToolEvent() {
  // A tool may set an option (the spring's direction) and changes the cursor by stage.
  optionPanels_->refresh();
  if (hooks_.pen().fdraw) setCursor(model_.cursor());
  showHint();
  panel3_->follow();
}

void TForm11::mousePressEvent(QMouseEvent* e) {
  const PenSettings& pen = hooks_.pen();
  setCursor(pen.fdraw ? Qt::ArrowCursor : Qt::SizeAllCursor);
  optionPanels_->showFor(model_.toolCode());
  textBox_->hide();  // a text not committed is dropped
  repaintPicture(model_.press(viewPoint(e->position()), pen));
  if (const auto at = model_.takeTextRequest()) {
    textBox_->openAt(*at + model_.view().topLeft(), toQColor(pen.linecolor));
  }
  afterToolEvent();
}

void TForm11::mouseMoveEvent(QMouseEvent* e) {
  if (!model_.mouseDown()) {
    repaintPicture(model_.hover(viewPoint(e->position()), hooks_.pen()));
    if (hooks_.pen().fdraw) setCursor(model_.cursor());
    showHint();
    return;
  }
  const PenSettings& pen = hooks_.pen();
  const QRect before = model_.view();
  const QRect r = model_.move(viewPoint(e->position()), pen);
  if (model_.view() != before) {
    update();
    if (hooks_.viewChanged) hooks_.viewChanged();
  } else {
    repaintPicture(r);
  }
  afterToolEvent();
}

void TForm11::mouseReleaseEvent(QMouseEvent* e) {
  label3_->hide();
  const bool wasDown = model_.mouseDown();
  repaintPicture(model_.release(viewPoint(e->position()), hooks_.pen()));
  if (const auto to = model_.takeCursorRequest()) {
    // The polyline puts the pointer on its new corner.
    QCursor::setPos(mapToGlobal(model_.toWindow(QRect(*to, QSize(1, 1))).center()));
  }
  if (wasDown && hooks_.historyChanged) hooks_.historyChanged();
  if (const auto c = model_.takePickedColour(); c && hooks_.colourPicked) hooks_.colourPicked(*c);
  afterToolEvent();
}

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
