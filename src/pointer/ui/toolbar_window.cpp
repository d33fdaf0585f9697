#include "pointer/ui/toolbar_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPainter>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include "pointer/picture_io.h"
#include "pointer/tool.h"
#include "pointer/ui/canvas_window.h"
#include "pointer/ui/toolbar_layout.h"

namespace pointer {
namespace {

using namespace layout;

const QString kIdle = QStringLiteral("启\n动");
const QString kActive = QStringLiteral("关\n闭");
const QString kTabIn = QStringLiteral("★\n<\n★");
const QString kTabOut = QStringLiteral("★\n>\n★");
constexpr int kTabWidth = 14;

QString colourCss(common::Color c) { return toQColor(c).name(); }

}  // namespace

Tform9::Tform9(platform::Platform& platform, common::RandomSource& random,
               PointerDialogs& dialogs, CaptureSource capture, Hooks hooks)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      platform_(platform),
      random_(random),
      dialogs_(dialogs),
      capture_(std::move(capture)),
      hooks_(std::move(hooks)) {
  setObjectName("Tform9");
  setWindowTitle("电子教鞭  ");
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::StrongFocus);
  buildControls();
  buildMenu();
  pen.penmode = MixMode::Copy;
  updateHistoryButtons();
  paintSwatch();
  fitToChildren();

  timer1_.setInterval(10);
  connect(&timer1_, &QTimer::timeout, this, &Tform9::Timer1Timer);
  timer2_.setInterval(120'000);
  connect(&timer2_, &QTimer::timeout, this, [this] { timer1_.start(); });
  timer3_.setSingleShot(true);
  timer3_.setInterval(90'000);
  connect(&timer3_, &QTimer::timeout, this, &Tform9::Timer3Timer);
  timer3_.start();
}

Tform9::~Tform9() {
  // The canvas goes first, while the toolbar it reports to is still whole.
  qApp->removeEventFilter(this);
  canvas_.reset();
  if (hotKeyRegistered_) platform_.unregisterHotKey(HotKeyId);
}

QRect Tform9::screen() const {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

QToolButton* Tform9::button(const QString& name) const {
  const auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

QWidget* Tform9::panel(const QString& name) const {
  const auto it = panels_.find(name);
  return it == panels_.end() ? nullptr : it->second;
}

QAction* Tform9::menuItem(const QString& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void Tform9::buildControls() {
  const QString buttonCss =
      "QToolButton { background: #F0F0F0; border: 1px solid #A0A0A0; font-size: 11px; padding: 0; }"
      "QToolButton:checked { background: #CDE8FF; border: 1px solid #3070C0; }"
      "QToolButton:disabled { color: #A0A0A0; }";
  setStyleSheet(buttonCss);
  auto makeButton = [this](QWidget* parent, const QString& name, const QString& caption,
                           QRect geometry) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setGeometry(geometry);
    b->setFocusPolicy(Qt::NoFocus);
    buttons_[name] = b;
    return b;
  };

  // Left strip.
  shape1_ = new QLabel(this);
  shape1_->setObjectName("Shape1");
  shape1_->setToolTip("显示/隐藏 电子教鞭按钮");
  shape1_->setGeometry(0, 0, kTabWidth, 44);
  shape1_->setStyleSheet("background: red; border-radius: 5px;");
  QToolButton* tab = makeButton(this, "BitBtn1", kTabIn, QRect(0, 0, kTabWidth, 44));
  tab->setStyleSheet("QToolButton { background: #C03030; color: white; border-radius: 4px; font-size: 10px; }");
  QToolButton* start = makeButton(this, "SpeedButton1", kIdle, QRect(16, 0, 22, 44));
  start->setToolTip("启动电子教鞭");
  start->setStyleSheet("QToolButton { background: #FFE0A0; font-weight: bold; }");
  QToolButton* more = makeButton(this, "SpeedButton25", "≡", QRect(14, 46, 22, 24));
  more->setToolTip("隐藏/显示功能按钮");
  more->setCheckable(true);
  more->setChecked(true);
  more->hide();
  connect(more, &QToolButton::clicked, this, [this] {
    panelvisible();
    fmore = !fmore;
    button("SpeedButton25")->setChecked(fmore);
    panel6_->setVisible(fmore);
    if (!fmore) panel("Panel19")->hide();
    button("SpeedButton49")->setEnabled(panel6_->isVisible());
    button("SpeedButton49")->setChecked(panel("Panel19")->isVisible());
    fitToChildren();
    if (x() > screen().right() + 1 - width()) dockAtEdge();
  });
  QToolButton* figures = makeButton(this, "SpeedButton49", "▲", QRect(14, 71, 22, 24));
  figures->setToolTip("打开/关闭高级功能面板");
  figures->setCheckable(true);
  figures->hide();
  for (QWidget* handle : {static_cast<QWidget*>(shape1_), static_cast<QWidget*>(tab),
                          static_cast<QWidget*>(start)}) {
    handle->installEventFilter(this);
  }
  QToolButton* handle18 = makeButton(this, "SpeedButton18", "", QRect(0, 0, 1, 1));
  handle18->setToolTip("拖动此处移动电子教鞭窗口");
  handle18->hide();

  // Tool row area and drop-down panels.
  panel6_ = new QFrame(this);
  panel6_->setObjectName("Panel6");
  panel6_->setGeometry(38, 0, 209, 98);
  panel6_->setStyleSheet("#Panel6 { background: #E8E8E8; border: 1px solid #909090; }");
  panel6_->hide();
  panels_["Panel6"] = panel6_;
  for (const char* name : {"Panel5", "Panel9", "Panel8", "Panel16", "Panel15", "Panel17",
                           "Panel18", "Panel7", "Panel27", "Panel4", "Panel19"}) {
    auto* p = new QFrame(this);
    p->setObjectName(name);
    p->setStyleSheet(QString("#%1 { background: #F4F4F4; border: 1px solid #808080; }").arg(name));
    p->hide();
    panels_[name] = p;
  }

  auto* tools = new QButtonGroup(this);
  tools->setExclusive(true);
  std::map<QString, QSize> panelSizes;
  for (const ButtonEntry& s : kButtons) {
    QWidget* parent = panels_.at(s.parent);
    QToolButton* b = makeButton(parent, s.name, s.caption, QRect(s.x, s.y, s.w, s.h));
    QSize& size = panelSizes[s.parent];
    size = size.expandedTo(QSize(s.x + s.w, s.y + s.h));
    if (s.code != 0) {
      b->setProperty("code", s.code);
      const ToolInfo* info = findTool(s.code);
      b->setToolTip(info ? info->hint : "");
      b->setCheckable(true);
      b->setVisible(info && info->make);
      if (QString(s.parent) == "Panel6") tools->addButton(b);
      const int code = s.code;
      const QString parentName = s.parent;
      connect(b, &QToolButton::clicked, this, [this, code, parentName] {
        selectTool(code);
        // A member of a drop-down panel presses the main-row button it hangs under.
        for (const DropDown& d : kDropDowns) {
          if (parentName == d.panel) {
            if (QToolButton* anchor = button(d.anchor)) {
              anchor->setCheckable(true);
              anchor->setChecked(true);
            }
          }
        }
      });
    } else if (s.hint) {
      b->setToolTip(s.hint);
    }
  }
  for (const auto& [name, size] : panelSizes) {
    if (QString(name) != "Panel6") panels_.at(name)->resize(size);
  }
  // Drop-down members of tools not built yet stay hidden; an arrow whose panel shows nothing
  // is hidden too.
  for (const DropDown& d : kDropDowns) {
    bool any = false;
    for (QObject* child : panels_.at(d.panel)->children()) {
      if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden()) any = true;
    }
    button(d.arrow)->setVisible(any);
    QWidget* p = panels_.at(d.panel);
    QToolButton* anchor = button(d.anchor);
    const bool fills = QString(d.panel) == "Panel7";
    const bool erasers = QString(d.panel) == "Panel5";
    connect(button(d.arrow), &QToolButton::clicked, this, [this, p, anchor, fills, erasers] {
      const int left = anchor->x() + panel6_->x();
      const int top = erasers ? panel6_->y() + panel6_->height()
                      : fills ? anchor->y() + anchor->height() + 6
                              : anchor->y() + 15;
      togglePanel(p, anchor, left, top);
    });
  }
  // Panel19: the figure tools, all for later work.
  QWidget* p19 = panels_.at("Panel19");
  int i = 0;
  for (const auto& [name, code] : kFigureButtons) {
    QToolButton* b = makeButton(p19, name, QString::number(code), QRect((i % 3) * 30, (i / 3) * 24, 30, 24));
    const ToolInfo* info = findTool(code);
    b->setProperty("code", code);
    b->setToolTip(info ? info->hint : "");
    b->setCheckable(true);
    b->setVisible(info && info->make);
    const int c = code;
    connect(b, &QToolButton::clicked, this, [this, c] { selectTool(c); });
    ++i;
  }
  p19->resize(90, 7 * 24);
  connect(figures, &QToolButton::clicked, this, [this] {
    QWidget* fp = panel("Panel19");
    const bool was = fp->isVisible();
    panelvisible();
    fp->move(0, button("SpeedButton16")->y() + button("SpeedButton16")->height());
    fp->setVisible(!was);
    button("SpeedButton49")->setChecked(!was);
    fitToChildren();
    dockAtEdge();
  });

  // Commands.
  connect(button("SpeedButton5"), &QToolButton::clicked, this, &Tform9::clearAll);
  connect(button("SpeedButton23"), &QToolButton::clicked, this, &Tform9::undo);
  connect(button("SpeedButton79"), &QToolButton::clicked, this, &Tform9::redo);
  connect(button("SpeedButton3"), &QToolButton::clicked, this, &Tform9::zoomIn);
  connect(button("SpeedButton4"), &QToolButton::clicked, this, &Tform9::zoomOut);
  connect(button("SpeedButton77"), &QToolButton::clicked, this, &Tform9::actualSize);
  button("SpeedButton77")->setEnabled(false);
  button("SpeedButton77")->setStyleSheet("QToolButton { font-size: 8px; }");
  connect(button("SpeedButton15"), &QToolButton::clicked, this, &Tform9::savePicture);
  connect(button("SpeedButton17"), &QToolButton::clicked, this, &Tform9::openPicture);
  connect(button("SpeedButton76"), &QToolButton::clicked, this, &Tform9::fillWholePage);
  connect(button("SpeedButton2"), &QToolButton::clicked, this, &Tform9::toggleDrawState);
  connect(button("SpeedButton7"), &QToolButton::clicked, this, [this] {
    popupMenu1_->popup(button("SpeedButton7")->mapToGlobal(QPoint(0, button("SpeedButton7")->height())));
  });
  button("SpeedButton22")->hide();  // the subject gallery comes with the boards

  // Swatch, palette, width.
  auto* panel1 = new QFrame(panel6_);
  panel1->setObjectName("Panel1");
  panel1->setGeometry(157, 0, 30, 24);
  image1_ = new QLabel(panel1);
  image1_->setObjectName("Image1");
  image1_->setGeometry(1, 1, 28, 22);
  image1_->setToolTip("单击换颜色，双击选择颜色");
  image1_->installEventFilter(this);
  QToolButton* paletteButton = makeButton(panel6_, "Button1", "▲", QRect(188, 0, 20, 24));
  paletteButton->setToolTip("选择颜色");
  QWidget* palette = panels_.at("Panel4");
  for (int k = 0; k < 21; ++k) {
    const QString name = k < 14 ? QString(kPaletteCells[k].first) : QString("Panel%1").arg(20 + k - 14);
    QToolButton* cell = makeButton(palette, name, "", QRect((k % 7) * 18 + 2, (k / 7) * 18 + 2, 16, 16));
    const common::Color c = k < 14 ? kPaletteCells[k].second : 0x808080;
    cell->setProperty("colour", static_cast<uint>(c));
    cell->setStyleSheet("QToolButton { background: " + colourCss(c) + "; border: 1px solid #505050; }");
    connect(cell, &QToolButton::clicked, this, [this, cell] {
      chooseColor(static_cast<common::Color>(cell->property("colour").toUInt()));
    });
  }
  palette->resize(7 * 18 + 4, 3 * 18 + 4);
  connect(paletteButton, &QToolButton::clicked, this, [this, palette] {
    const bool was = palette->isVisible();
    if (!was) {
      for (int k = 20; k <= 26; ++k) {
        QToolButton* cell = button(QString("Panel%1").arg(k));
        const common::Color c = common::makeColor(random_.below(256), random_.below(256), random_.below(256));
        cell->setProperty("colour", static_cast<uint>(c));
        cell->setStyleSheet("QToolButton { background: " + colourCss(c) + "; border: 1px solid #505050; }");
      }
    }
    togglePanel(palette, nullptr, panel("Panel1")->x() + panel6_->x() - 40,
                button("Button1")->y() + button("Button1")->height());
    if (y() + palette->y() + palette->height() > screen().bottom()) move(x(), screen().height() / 3 * 2);
  });
  panels_["Panel1"] = panel1;

  comboBox1_ = new QComboBox(panel6_);
  comboBox1_->setObjectName("ComboBox1");
  comboBox1_->setEditable(true);
  for (const char* w : kWidths) comboBox1_->addItem(w);
  comboBox1_->setCurrentText("4");
  comboBox1_->setGeometry(160, 26, 40, 20);
  comboBox1_->setInsertPolicy(QComboBox::NoInsert);
  connect(comboBox1_, &QComboBox::textActivated, this, &Tform9::widthTextChanged);
  connect(comboBox1_->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { widthTextChanged(comboBox1_->currentText()); });
  QToolButton* up = makeButton(panel6_, "UpDown1", "▴", QRect(200, 26, 9, 10));
  QToolButton* down = makeButton(panel6_, "UpDown1Down", "▾", QRect(200, 36, 9, 10));
  connect(up, &QToolButton::clicked, this, [this] {
    chooseWidth(std::clamp(pen.linewidth + 1, 1, 250));
  });
  connect(down, &QToolButton::clicked, this, [this] {
    chooseWidth(std::clamp(pen.linewidth - 1, 1, 250));
  });
  button("SpeedButton8")->setChecked(true);
}

// --- start and stop ------------------------------------------------------------------------

void Tform9::jiaobianstart() {
  button("SpeedButton23")->setEnabled(false);
  if (active_ || starting_) return;
  starting_ = true;
  button("SpeedButton25")->setEnabled(true);
  hide();
  // The capture must not contain the toolbar: let the window system take it away first.
  if (startDelayMs_ > 0) QTimer::singleShot(startDelayMs_, this, &Tform9::finishStart);
  else finishStart();
}

void Tform9::finishStart() {
  const QRect scr = screen();
  QImage shot = capture_ ? capture_(scr) : session::captureScreen(scr);
  if (shot.isNull()) {
    shot = QImage(scr.size(), QImage::Format_RGB32);
    shot.fill(Qt::white);
  }
  TForm11::Hooks h;
  h.pen = [this]() -> const PenSettings& { return pen; };
  h.key = [this](QKeyEvent* e) { handleKey(e); };
  h.historyChanged = [this] { updateHistoryButtons(); };
  h.viewChanged = [this] { updateActualSizeButton(); };
  h.brandTime = hooks_.brandTime;
  canvas_ = std::make_unique<TForm11>(shot, history, scr, std::move(h));
  canvas_->model().setTool(drawmode);
  // Full screen, so that the frozen picture covers the task bar as well.
  canvas_->showFullScreen();
  canvas_->model().recordShown();
  starting_ = false;
  active_ = true;
  show();
  raise();
  // The figure panel's button shows once the panel holds a tool that is built.
  bool figures = false;
  for (const auto& [name, code] : kFigureButtons) {
    (void)code;
    figures = figures || !button(name)->isHidden();
  }
  button("SpeedButton49")->setVisible(figures);
  button("SpeedButton25")->show();
  button("SpeedButton1")->setText(kActive);
  panel6_->setVisible(fmore);
  if (!panel6_->isVisible()) panel("Panel19")->hide();
  button("BitBtn1")->resize(kTabWidth, panel6_->isVisible() ? panel6_->height() : 96);
  shape1_->resize(button("BitBtn1")->size());
  setAlpha(220);
  timer3_.stop();
  fitToChildren();
  dockAtEdge();
  clearAll();
  canvas_->activateWindow();
  qApp->installEventFilter(this);
}

void Tform9::jiaobianend() {
  if (!active_) return;
  button("SpeedButton25")->setEnabled(false);
  qApp->removeEventFilter(this);
  // Stopping may run inside one of the canvas's own events: it goes once that has returned.
  TForm11* closing = canvas_.release();
  closing->hide();
  closing->deleteLater();
  history.releasePixels();
  active_ = false;
  button("SpeedButton49")->hide();
  button("SpeedButton25")->hide();
  button("SpeedButton1")->setText(kIdle);
  setAlpha(220);
  panel6_->hide();
  panel("Panel19")->hide();
  panelvisible();
  button("BitBtn1")->resize(kTabWidth, 44);
  shape1_->resize(button("BitBtn1")->size());
  fitToChildren();
  timer1_.start();
  timer3_.start(90'000 + random_.below(30'000));
}

// --- docking and panels --------------------------------------------------------------------

void Tform9::fitToChildren() {
  QRect area;
  for (QObject* child : children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w && !w->isHidden() && !w->isWindow()) area = area.united(w->geometry());
  }
  const int right = x() + width();
  const QSize want(std::max(area.right() + 1, kTabWidth), std::max(area.bottom() + 1, 44));
  if (want != size()) {
    const bool atEdge = right >= screen().right() + 1;
    resize(want);
    if (atEdge && isVisible()) move(screen().right() + 1 - width(), y());
  }
}

void Tform9::dockAtEdge() {
  move(screen().right() + 1 - width(), y());
  setAlpha(220);
  button("BitBtn1")->show();
  button("BitBtn1")->setText(kTabIn);
}

void Tform9::collapseToTab() {
  timer3_.stop();
  timer1_.stop();
  move(screen().right() + 1 - kTabWidth, y());
  setAlpha(80);
}

void Tform9::tabClick() {
  const int edge = screen().right() + 1;
  if (x() > edge - width()) {
    dockAtEdge();
  } else if (active_) {
    setAlpha(220);
    button("BitBtn1")->show();
    if (panel6_->isVisible()) move(edge - 136, y());
    else if (x() == edge - width()) button("SpeedButton25")->click();
    else dockAtEdge();
  } else {
    collapseToTab();
  }
  button("BitBtn1")->setText(kTabIn);
}

void Tform9::Timer1Timer() {
  const int edge = screen().right() + 1;
  if (panel6_->isVisible()) {
    if (x() < edge - 136) {
      move(std::min(x() + 4, edge - 136), y());
    } else {
      timer1_.stop();
      move(edge - 136, y());
      button("BitBtn1")->setText(kTabIn);
    }
    return;
  }
  if (x() < edge - 15) move(x() + 4, y());
  if (std::abs(x() - (edge - 160)) <= 2) {
    timer1_.stop();
    collapseToTab();
  } else if (x() >= edge - 15) {
    timer1_.stop();  // at the edge; the one-shot Timer3 shrinks it to the tab later
  }
}

void Tform9::Timer3Timer() {
  timer3_.stop();
  collapseToTab();
}

void Tform9::panelvisible() {
  for (const char* name : {"Panel4", "Panel5", "Panel7", "Panel8", "Panel9", "Panel15",
                           "Panel16", "Panel17", "Panel18", "Panel19"}) {
    panels_.at(name)->hide();
  }
  if (QToolButton* b = button("SpeedButton49")) b->setChecked(false);
  fitToChildren();
}

void Tform9::togglePanel(QWidget* p, QWidget*, int left, int top) {
  const bool was = p->isVisible();
  panelvisible();
  p->move(left, top);
  p->setVisible(!was);
  p->raise();
  fitToChildren();
}

void Tform9::afterHandleRelease() {
  button("BitBtn1")->resize(kTabWidth, button("SpeedButton25")->isVisible() ? panel6_->height() : 44);
  shape1_->resize(button("BitBtn1")->size());
  button("SpeedButton49")->setEnabled(panel6_->isVisible());
  fitToChildren();
  move(screen().right() + 1 - width(), y());
}

bool Tform9::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image1_) {
    if (event->type() == QEvent::MouseButtonRelease) swatchClick();
    if (event->type() == QEvent::MouseButtonDblClick) {
      if (const auto c = dialogs_.chooseColor(this, toQColor(pen.linecolor))) {
        chooseColor(common::makeColor(c->red(), c->green(), c->blue()));
      }
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress && active_ &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
    // Escape returns to the live desktop whichever of our windows has the keyboard.
    jiaobianend();
    return true;
  }
  const bool handle = watched == shape1_ || watched == button("BitBtn1") ||
                      watched == button("SpeedButton1");
  auto* me = handle ? dynamic_cast<QMouseEvent*>(event) : nullptr;
  if (!me) return false;
  const QPoint p = me->globalPosition().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (me->button() == Qt::LeftButton) {
        dragging_ = true;
        pressPoint_ = lastPoint_ = p;
      }
      return true;
    case QEvent::MouseMove:
      if (dragging_) {
        move(pos() + (p - lastPoint_));
        lastPoint_ = p;
      }
      return true;
    case QEvent::MouseButtonRelease: {
      if (!dragging_) return true;
      dragging_ = false;
      const bool click = std::abs(p.x() - pressPoint_.x()) < 10 && std::abs(p.y() - pressPoint_.y()) < 10;
      if (click) {
        if (watched == button("SpeedButton1")) {
          if (active_) jiaobianend();
          else jiaobianstart();
        } else {
          tabClick();
          return true;
        }
      }
      afterHandleRelease();
      button("BitBtn1")->setText(kTabOut);
      return true;
    }
    default:
      return false;
  }
}

// --- window lifetime ---------------------------------------------------------------------

void Tform9::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!starting_) setAlpha(x() < screen().right() + 1 - kTabWidth ? 220 : 80);
  // The hot key returns with the toolbar every time it is shown.
  if (!hotKeyRegistered_) {
    hotKeyRegistered_ = platform_.registerHotKey(HotKeyId, platform::ModAlt, platform::Key::F8, [this] {
      if (active_) jiaobianend();
      else jiaobianstart();
      raise();
    });
  }
  emit visibilityChanged(true);
}

void Tform9::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (!starting_) emit visibilityChanged(false);
}

void Tform9::closeEvent(QCloseEvent* e) {
  // Closing stops the pointer completely and only hides the toolbar.
  jiaobianend();
  if (hooks_.closed) hooks_.closed(x(), y());
  if (hotKeyRegistered_) {
    platform_.unregisterHotKey(HotKeyId);
    hotKeyRegistered_ = false;
  }
  e->ignore();
  hide();
}

}  // namespace pointer
