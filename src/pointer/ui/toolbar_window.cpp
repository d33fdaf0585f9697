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
#include <QWindow>
#include <QWheelEvent>
#include <vector>

#include "pointer/picture_io.h"
#include "pointer/screen_snap.h"
#include "pointer/tool.h"
#include "pointer/ui/canvas_window.h"
#include "pointer/ui/text_box.h"
#include "pointer/ui/toolbar_layout.h"
#include "session/edge_dock.h"
#include "session/ui/screen_geometry.h"
#include "qtcommon/colour.h"

namespace pointer {
namespace {

using namespace layout;

const QString kIdle = QStringLiteral("启\n动");
const QString kActive = QStringLiteral("关\n闭");
const QString kTabIn = QStringLiteral("★\n<\n★");
const QString kTabOut = QStringLiteral("★\n>\n★");
constexpr int kTabWidth = 14;

using qtcommon::colourCss;

}  // namespace

Tform9::Tform9(PointerSession& session, platform::HotKeys& hotKeys,
               common::RandomSource& random, session::Prompts& prompts, CaptureSource capture,
               Hooks hooks)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      session_(session),
      hotKeys_(hotKeys),
      random_(random),
      prompts_(prompts),
      capture_(std::move(capture)),
      hooks_(std::move(hooks)) {
  setObjectName("Tform9");
  setWindowTitle("电子教鞭  ");
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::StrongFocus);
  autoSaver_.setMaxThreadCount(1);
  buildControls();
  buildMenu();
  // The pointer over the start button, the tool row's buttons, the swatch or the width arrows
  // stops the slide to the edge.
  std::vector<QWidget*> stopSlide{ui_.SpeedButton1, ui_.Image1};
  for (QToolButton* b : ui_.Panel6->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) stopSlide.push_back(b);
  for (QWidget* w : stopSlide) {
    w->setProperty("stopsSlide", true);
    w->installEventFilter(this);
  }
  connect(&session_, &PointerSession::changed, this, &Tform9::sessionChanged);
  updateHistoryButtons();
  paintSwatch();
  fitToChildren();
  // The selection toolbar's "库" saves the selection as a component of the custom gallery.
  if (!hooks_.materialFolder.empty()) {
    componentSaver_ = [this](const QImage& picture, QWidget*) { saveAsComponent(picture); };
  }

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
  // A picture being kept is written to the end.
  autoSaver_.waitForDone();
  // The canvas goes first, while the toolbar it reports to is still whole.
  qApp->removeEventFilter(this);
  canvas_.reset();
  if (hotKeyRegistered_) hotKeys_.unregisterHotKey(HotKeyId);
}

QRect Tform9::screen() const {
  // The toolbar docks at the edge of the screen it is on (the primary one until it is shown).
  return isVisible() ? session::screenRectOf(this) : session::primaryScreenRect();
}

QToolButton* Tform9::button(const QString& name) const {
  return findChild<QToolButton*>(name);
}

QWidget* Tform9::panel(const QString& name) const {
  return findChild<QFrame*>(name);
}

QAction* Tform9::menuItem(const QString& name) const {
  return popupMenu1_ ? popupMenu1_->findChild<QAction*>(name) : nullptr;
}

namespace {

const QString kButtonCss =
    "QToolButton { background: #F0F0F0; border: 1px solid #A0A0A0; font-size: 11px; padding: 0; }"
    "QToolButton:checked { background: #CDE8FF; border: 1px solid #3070C0; }"
    "QToolButton:disabled { color: #A0A0A0; }";

QToolButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        QRect geometry) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setGeometry(geometry);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// The buttons that run a command on the whole canvas.
struct CommandButton {
  QToolButton* ToolbarControls::*button;
  void (Tform9::*command)();
};
const CommandButton kCommandButtons[] = {
    {&C::SpeedButton5, &Tform9::clearAll},      {&C::SpeedButton23, &Tform9::undo},
    {&C::SpeedButton79, &Tform9::redo},         {&C::SpeedButton3, &Tform9::zoomIn},
    {&C::SpeedButton4, &Tform9::zoomOut},       {&C::SpeedButton77, &Tform9::actualSize},
    {&C::SpeedButton15, &Tform9::savePicture},  {&C::SpeedButton17, &Tform9::openPicture},
    {&C::SpeedButton76, &Tform9::fillWholePage}, {&C::SpeedButton2, &Tform9::toggleDrawState},
};

}  // namespace

// The toolbar is built in steps, each from its table in toolbar_layout.h where there is one.
void Tform9::buildControls() {
  setStyleSheet(kButtonCss);
  buildStrip();
  buildToolButtons();
  buildDropDowns();
  buildFigurePanel();
  buildCommands();
  buildBoardButtons();
  buildPalette();
  buildWidthBox();
  ui_.SpeedButton8->setChecked(true);
}

// The left strip: the tab, the start button, the buttons that show the tool row area and the
// figure panel.
void Tform9::buildStrip() {
  ui_.Shape1 = new QLabel(this);
  ui_.Shape1->setObjectName("Shape1");
  ui_.Shape1->setToolTip("显示/隐藏 电子教鞭按钮");
  ui_.Shape1->setGeometry(0, 0, kTabWidth, 44);
  ui_.Shape1->setStyleSheet("background: red; border-radius: 5px;");
  ui_.BitBtn1 = makeButton(this, "BitBtn1", kTabIn, QRect(0, 0, kTabWidth, 44));
  ui_.BitBtn1->setStyleSheet("QToolButton { background: #C03030; color: white; border-radius: 4px; font-size: 10px; }");
  ui_.SpeedButton1 = makeButton(this, "SpeedButton1", kIdle, QRect(16, 0, 22, 44));
  ui_.SpeedButton1->setToolTip("启动电子教鞭");
  ui_.SpeedButton1->setStyleSheet("QToolButton { background: #FFE0A0; font-weight: bold; }");
  ui_.SpeedButton25 = makeButton(this, "SpeedButton25", "≡", QRect(14, 46, 22, 24));
  ui_.SpeedButton25->setToolTip("隐藏/显示功能按钮");
  ui_.SpeedButton25->setCheckable(true);
  ui_.SpeedButton25->setChecked(true);
  ui_.SpeedButton25->hide();
  connect(ui_.SpeedButton25, &QToolButton::clicked, this, [this] {
    panelvisible();
    session_.setMoreShown(!session_.moreShown());
    const bool more = session_.moreShown();
    ui_.SpeedButton25->setChecked(more);
    ui_.Panel6->setVisible(more);
    if (!more) ui_.Panel19->hide();
    showFigurePanelButtonState();
    fitToChildren();
    if (x() > screen().right() + 1 - width()) dockAtEdge();
  });
  ui_.SpeedButton49 = makeButton(this, "SpeedButton49", "▲", QRect(14, 71, 22, 24));
  ui_.SpeedButton49->setToolTip("打开/关闭高级功能面板");
  ui_.SpeedButton49->setCheckable(true);
  ui_.SpeedButton49->hide();
  for (QWidget* handle : std::initializer_list<QWidget*>{ui_.Shape1, ui_.BitBtn1, ui_.SpeedButton1}) {
    handle->installEventFilter(this);
  }
  ui_.SpeedButton18 = makeButton(this, "SpeedButton18", "", QRect(0, 0, 1, 1));
  ui_.SpeedButton18->setToolTip("拖动此处移动电子教鞭窗口");
  ui_.SpeedButton18->hide();
}

// The tool row area, the drop-down panels, and the tool buttons in them (kButtons).
void Tform9::buildToolButtons() {
  ui_.Panel6 = new QFrame(this);
  ui_.Panel6->setObjectName("Panel6");
  ui_.Panel6->setGeometry(38, 0, 209, 98);
  ui_.Panel6->setStyleSheet("#Panel6 { background: #E8E8E8; border: 1px solid #909090; }");
  ui_.Panel6->hide();
  for (const PanelEntry& e : kPanels) {
    auto* p = new QFrame(this);
    p->setObjectName(e.name);
    p->setStyleSheet(QString("#%1 { background: #F4F4F4; border: 1px solid #808080; }").arg(e.name));
    p->hide();
    ui_.*e.member = p;
  }

  auto* tools = new QButtonGroup(this);
  tools->setExclusive(true);
  std::map<QFrame*, QSize> panelSizes;
  for (const ButtonEntry& s : kButtons) {
    QFrame* parent = ui_.*s.parent;
    QToolButton* b = makeButton(parent, s.name, s.caption, QRect(s.x, s.y, s.w, s.h));
    ui_.*s.member = b;
    QSize& size = panelSizes[parent];
    size = size.expandedTo(QSize(s.x + s.w, s.y + s.h));
    if (s.code != kCommand) {
      b->setProperty("code", s.code);
      const ToolInfo* info = findTool(s.code);
      b->setToolTip(info ? info->hint : "");
      b->setCheckable(true);
      b->setVisible(info != nullptr);
      if (parent == ui_.Panel6) tools->addButton(b);
      const int code = s.code;
      connect(b, &QToolButton::clicked, this, [this, code, parent] {
        selectTool(code);
        // A member of a drop-down panel presses the main-row button it hangs under.
        for (const DropDown& d : kDropDowns) {
          if (parent == ui_.*d.panel) {
            QToolButton* anchor = ui_.*d.anchor;
            anchor->setCheckable(true);
            anchor->setChecked(true);
          }
        }
      });
    } else if (s.hint) {
      b->setToolTip(s.hint);
    }
  }
  for (const auto& [p, size] : panelSizes) {
    if (p != ui_.Panel6) p->resize(size);
  }
}

// The drop-down arrows (kDropDowns): each opens its panel under the main-row button.
void Tform9::buildDropDowns() {
  // Drop-down members of tools not built yet stay hidden; an arrow whose panel shows nothing
  // is hidden too.
  for (const DropDown& d : kDropDowns) {
    QFrame* p = ui_.*d.panel;
    QToolButton* anchor = ui_.*d.anchor;
    QToolButton* arrow = ui_.*d.arrow;
    bool any = false;
    for (QObject* child : p->children()) {
      if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden()) any = true;
    }
    arrow->setVisible(any);
    const bool fills = p == ui_.Panel7;
    const bool erasers = p == ui_.Panel5;
    connect(arrow, &QToolButton::clicked, this, [this, p, anchor, fills, erasers] {
      const int left = anchor->x() + ui_.Panel6->x();
      const int top = erasers ? ui_.Panel6->y() + ui_.Panel6->height()
                      : fills ? anchor->y() + anchor->height() + 6
                              : anchor->y() + 15;
      togglePanel(p, anchor, left, top);
    });
  }
}

// Panel19: the figure tools (kFigureButtons), three to a row.
void Tform9::buildFigurePanel() {
  int i = 0;
  for (const FigureButton& f : kFigureButtons) {
    QToolButton* b = makeButton(ui_.Panel19, f.name, f.caption,
                                QRect((i % 3) * 30, (i / 3) * 24, 30, 24));
    ui_.*f.member = b;
    const ToolInfo* info = findTool(f.code);
    b->setProperty("code", f.code);
    b->setToolTip(info ? info->hint : "");
    b->setCheckable(true);
    b->setVisible(info != nullptr);
    const int c = f.code;
    connect(b, &QToolButton::clicked, this, [this, c] { selectTool(c); });
    ++i;
  }
  ui_.Panel19->resize(90, 7 * 24);
  connect(ui_.SpeedButton49, &QToolButton::clicked, this, [this] {
    QWidget* fp = ui_.Panel19;
    const bool was = fp->isVisible();
    panelvisible();
    fp->move(0, ui_.SpeedButton16->y() + ui_.SpeedButton16->height());
    fp->setVisible(!was);
    ui_.SpeedButton49->setChecked(!was);
    fitToChildren();
    dockAtEdge();
  });
}

// The commands on the whole canvas (kCommandButtons) and the settings menu's button.
void Tform9::buildCommands() {
  for (const CommandButton& c : kCommandButtons) {
    connect(ui_.*c.button, &QToolButton::clicked, this, c.command);
  }
  ui_.SpeedButton77->setEnabled(false);
  ui_.SpeedButton77->setStyleSheet("QToolButton { font-size: 8px; }");
  connect(ui_.SpeedButton7, &QToolButton::clicked, this, [this] {
    popupMenu1_->popup(ui_.SpeedButton7->mapToGlobal(QPoint(0, ui_.SpeedButton7->height())));
  });
}

// The swatch and the palette: its fixed cells (kPaletteCells) and the random ones.
void Tform9::buildPalette() {
  ui_.Panel1 = new QFrame(ui_.Panel6);
  ui_.Panel1->setObjectName("Panel1");
  ui_.Panel1->setGeometry(157, 0, 30, 24);
  ui_.Image1 = new QLabel(ui_.Panel1);
  ui_.Image1->setObjectName("Image1");
  ui_.Image1->setGeometry(1, 1, 28, 22);
  ui_.Image1->setToolTip("单击换颜色，双击选择颜色");
  ui_.Image1->installEventFilter(this);
  ui_.Button1 = makeButton(ui_.Panel6, "Button1", "▲", QRect(188, 0, 20, 24));
  ui_.Button1->setToolTip("选择颜色");
  QWidget* palette = ui_.Panel4;
  for (int k = 0; k < 21; ++k) {
    const QString name = k < 14 ? QString(kPaletteCells[k].first) : QString("Panel%1").arg(20 + k - 14);
    QToolButton* cell = makeButton(palette, name, "", QRect((k % 7) * 18 + 2, (k / 7) * 18 + 2, 16, 16));
    ui_.paletteCells[static_cast<size_t>(k)] = cell;
    const common::Color c = k < 14 ? kPaletteCells[k].second : 0x808080;
    cell->setProperty("colour", static_cast<uint>(c));
    cell->setStyleSheet("QToolButton { background: " + colourCss(c) + "; border: 1px solid #505050; }");
    connect(cell, &QToolButton::clicked, this, [this, cell] {
      chooseColor(static_cast<common::Color>(cell->property("colour").toUInt()));
    });
  }
  palette->resize(7 * 18 + 4, 3 * 18 + 4);
  connect(ui_.Button1, &QToolButton::clicked, this, [this, palette] {
    const bool was = palette->isVisible();
    if (!was) {
      for (size_t k = 14; k < ui_.paletteCells.size(); ++k) {
        QToolButton* cell = ui_.paletteCells[k];
        const common::Color c = common::makeColor(random_.below(256), random_.below(256), random_.below(256));
        cell->setProperty("colour", static_cast<uint>(c));
        cell->setStyleSheet("QToolButton { background: " + colourCss(c) + "; border: 1px solid #505050; }");
      }
    }
    togglePanel(palette, nullptr, ui_.Panel1->x() + ui_.Panel6->x() - 40,
                ui_.Button1->y() + ui_.Button1->height());
    if (y() + palette->y() + palette->height() > screen().bottom()) move(x(), screen().y() + screen().height() / 3 * 2);
  });
}

// The width box (kWidths) and its arrows.
void Tform9::buildWidthBox() {
  ui_.ComboBox1 = new QComboBox(ui_.Panel6);
  ui_.ComboBox1->setObjectName("ComboBox1");
  ui_.ComboBox1->setEditable(true);
  for (const char* w : kWidths) ui_.ComboBox1->addItem(w);
  ui_.ComboBox1->setCurrentText("4");
  ui_.ComboBox1->setGeometry(160, 26, 40, 20);
  ui_.ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  connect(ui_.ComboBox1, &QComboBox::textActivated, this, &Tform9::widthTextChanged);
  connect(ui_.ComboBox1->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { widthTextChanged(ui_.ComboBox1->currentText()); });
  ui_.UpDown1 = makeButton(ui_.Panel6, "UpDown1", "▴", QRect(200, 26, 9, 10));
  ui_.UpDown1Down = makeButton(ui_.Panel6, "UpDown1Down", "▾", QRect(200, 36, 9, 10));
  connect(ui_.UpDown1, &QToolButton::clicked, this, [this] {
    chooseWidth(std::clamp(session_.width() + 1, 1, 250));
  });
  connect(ui_.UpDown1Down, &QToolButton::clicked, this, [this] {
    chooseWidth(std::clamp(session_.width() - 1, 1, 250));
  });
}


// --- start and stop ------------------------------------------------------------------------

void Tform9::jiaobianstart() {
  ui_.SpeedButton23->setEnabled(false);
  if (active_ || starting_) return;
  starting_ = true;
  ui_.SpeedButton25->setEnabled(true);
  hide();
  // The capture must not contain the toolbar: let the window system take it away first.
  if (startDelayMs_ > 0) QTimer::singleShot(startDelayMs_, this, &Tform9::finishStart);
  else finishStart();
}

void Tform9::finishStart() {
  const QRect scr = screen();
  QImage shot = capture_ ? capture_(scr) : session::captureScreenAtDevicePixels(scr);
  if (shot.isNull()) {
    shot = QImage(scr.size(), QImage::Format_RGB32);
    shot.fill(Qt::white);
  }
  TForm11::Hooks h;
  h.key = [this](QKeyEvent* e) { handleKey(e); };
  h.historyChanged = [this] { updateHistoryButtons(); };
  h.viewChanged = [this] { updateActualSizeButton(); };
  h.brandTime = hooks_.brandTime;
  h.random = &random_;
  h.prompts = &prompts_;
  h.proposedName = hooks_.proposedName;
  h.saveSelectionAsComponent = componentSaver_;
  h.colourPicked = [this](common::Color c) {
    // The eyedropper hands back to the free pen.
    chooseColor(c);
    ui_.SpeedButton8->setChecked(true);
    ui_.SpeedButton8->click();
  };
  canvas_ = std::make_unique<TForm11>(shot, session_, scr, std::move(h));
  // Full screen, so that the frozen picture covers the task bar as well.
  canvas_->showFullScreen();
  canvas_->model().recordShown();
  attachBoards();
  starting_ = false;
  active_ = true;
  if (hooks_.activeChanged) hooks_.activeChanged(true);
  show();
  keepAboveCanvas(true);
  raise();
  // The figure panel's button shows once the panel holds a tool that is built.
  bool figures = false;
  for (const FigureButton& f : kFigureButtons) figures = figures || !(ui_.*f.member)->isHidden();
  ui_.SpeedButton49->setVisible(figures);
  ui_.SpeedButton25->show();
  ui_.SpeedButton1->setText(kActive);
  ui_.Panel6->setVisible(session_.moreShown());
  if (!ui_.Panel6->isVisible()) ui_.Panel19->hide();
  ui_.BitBtn1->resize(kTabWidth, ui_.Panel6->isVisible() ? ui_.Panel6->height() : 96);
  ui_.Shape1->resize(ui_.BitBtn1->size());
  // A release of the start button ran while the start was still waiting for the capture,
  // with the tool row area hidden: the strip follows the area as it is now.
  showFigurePanelButtonState();
  setAlpha(220);
  timer3_.stop();
  fitToChildren();
  dockAtEdge();
  clearAll();
  canvas_->activateWindow();
  qApp->installEventFilter(this);
}

// An X11 window manager lifts the focused full-screen canvas above every window that only asks
// to stay on top, the toolbar included; a window that belongs to the canvas (transient for it)
// stays above it there. Elsewhere the toolbar's own stay-on-top keeps it above the canvas, and
// the canvas never owns it (a Windows owner takes its owned windows with it when it goes).
void Tform9::keepAboveCanvas(bool on) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  QWindow* own = windowHandle();
  if (!own) return;
  QWindow* parent = on && canvas_ ? canvas_->windowHandle() : nullptr;
  if (own->transientParent() == parent) return;
  // The window manager reads whom a window belongs to when it is mapped.
  const bool shown = isVisible();
  remapping_ = true;
  if (shown) hide();
  own->setTransientParent(parent);
  if (shown) show();
  remapping_ = false;
}

void Tform9::jiaobianend() {
  if (!active_) return;
  ui_.SpeedButton25->setEnabled(false);
  qApp->removeEventFilter(this);
  keepAnnotatedScreen();
  detachBoards();
  // Stopping may run inside one of the canvas's own events: it goes once that has returned.
  keepAboveCanvas(false);
  TForm11* closing = canvas_.release();
  closing->hide();
  closing->deleteLater();
  session_.history().releasePixels();
  active_ = false;
  if (hooks_.activeChanged) hooks_.activeChanged(false);
  ui_.SpeedButton49->hide();
  ui_.SpeedButton25->hide();
  ui_.SpeedButton1->setText(kIdle);
  setAlpha(220);
  ui_.Panel6->hide();
  ui_.Panel19->hide();
  panelvisible();
  ui_.BitBtn1->resize(kTabWidth, 44);
  ui_.Shape1->resize(ui_.BitBtn1->size());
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
  ui_.BitBtn1->show();
  ui_.BitBtn1->setText(kTabIn);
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
    ui_.BitBtn1->show();
    if (ui_.Panel6->isVisible()) move(edge - 136, y());
    else if (x() == edge - width()) ui_.SpeedButton25->click();
    else dockAtEdge();
  } else {
    collapseToTab();
  }
  ui_.BitBtn1->setText(kTabIn);
}

void Tform9::Timer1Timer() {
  const int edge = screen().right() + 1;
  if (ui_.Panel6->isVisible()) {
    if (x() < edge - 136) {
      move(std::min(x() + 4, edge - 136), y());
    } else {
      timer1_.stop();
      move(edge - 136, y());
      ui_.BitBtn1->setText(kTabIn);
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
  for (QFrame* p : {ui_.Panel4, ui_.Panel5, ui_.Panel7, ui_.Panel8, ui_.Panel9, ui_.Panel15,
                    ui_.Panel16, ui_.Panel17, ui_.Panel18, ui_.Panel19, ui_.Panel27}) {
    p->hide();
  }
  ui_.SpeedButton49->setChecked(false);
  if (canvas_) canvas_->showOptionPanel(session_.tool());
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
  ui_.BitBtn1->resize(kTabWidth, ui_.SpeedButton25->isVisible() ? ui_.Panel6->height() : 44);
  ui_.Shape1->resize(ui_.BitBtn1->size());
  showFigurePanelButtonState();
  fitToChildren();
  move(screen().right() + 1 - width(), y());
}

void Tform9::showFigurePanelButtonState() {
  // The figure panel hangs below the tool row area: its button works exactly while the area
  // is shown, and shows itself down while the panel is open.
  ui_.SpeedButton49->setEnabled(ui_.Panel6->isVisible());
  ui_.SpeedButton49->setChecked(ui_.Panel19->isVisible());
}

bool Tform9::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter && watched->property("stopsSlide").toBool()) timer1_.stop();
  if (watched == ui_.Image1) {
    if (event->type() == QEvent::MouseButtonRelease) swatchClick();
    if (event->type() == QEvent::MouseButtonDblClick) {
      if (const auto c = prompts_.chooseColor(this, toQColor(session_.pen().linecolor), "选择颜色")) {
        chooseColor(common::makeColor(c->red(), c->green(), c->blue()));
      }
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress && active_ &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && isPointerWindow(watched) &&
      !(canvas_ && canvas_->textBox()->hasKeyboard()) &&
      !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
    // Escape returns to the live desktop from the toolbar or the canvas; in the program's other
    // windows (the roll-call display) it stays theirs, and in an open text box it drops the text.
    jiaobianend();
    return true;
  }
  const bool handle = watched == ui_.Shape1 || watched == ui_.BitBtn1 ||
                      watched == ui_.SpeedButton1;
  auto* me = handle ? dynamic_cast<QMouseEvent*>(event) : nullptr;
  if (!me) return false;
  switch (drag_.handle(event)) {
    case session::WindowDrag::Step::Released: {
      if (session::isClick(drag_.pressPoint(), drag_.releasePoint(), kHandleClickTolerance)) {
        if (watched == ui_.SpeedButton1) {
          if (active_) jiaobianend();
          else jiaobianstart();
        } else {
          tabClick();
          return true;
        }
      }
      afterHandleRelease();
      ui_.BitBtn1->setText(kTabOut);
      return true;
    }
    case session::WindowDrag::Step::NotMouse:
      return false;
    case session::WindowDrag::Step::Pressed:
      dragFrom_ = pos();
      return true;
    case session::WindowDrag::Step::Moved:
      // Near a side of the screen the toolbar snaps to it; further away it follows the pointer.
      if (drag_.dragging()) {
        const QPoint to = dragFrom_ + (me->globalPosition().toPoint() - drag_.pressPoint());
        move(snapToScreenEdges(QRect(to, size()), screen()));
      }
      return true;
    default:
      return true;
  }
}

bool Tform9::isPointerWindow(QObject* object) const {
  auto* w = qobject_cast<QWidget*>(object);
  if (!w) {
    auto* window = qobject_cast<QWindow*>(object);
    return window && (window == windowHandle() || (canvas_ && window == canvas_->windowHandle()));
  }
  QWidget* top = w->window();
  return top == this || (canvas_ && top == canvas_.get());
}

// --- window lifetime ---------------------------------------------------------------------

void Tform9::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!starting_) setAlpha(x() < screen().right() + 1 - kTabWidth ? 220 : 80);
  // The hot key returns with the toolbar every time it is shown.
  if (!hotKeyRegistered_) {
    hotKeyRegistered_ = hotKeys_.registerHotKey(HotKeyId, platform::ModAlt, platform::Key::F8, [this] {
      if (active_) jiaobianend();
      else jiaobianstart();
      raise();
    });
  }
  if (!remapping_) emit visibilityChanged(true);
}

void Tform9::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (!starting_ && !remapping_) emit visibilityChanged(false);
}

void Tform9::closeEvent(QCloseEvent* e) {
  // Closing stops the pointer completely and hides the toolbar (the window itself stays for
  // the next start). The close is accepted: a refused one would stop the program from quitting.
  jiaobianend();
  if (hooks_.closed) hooks_.closed(x(), y());
  if (hotKeyRegistered_) {
    hotKeys_.unregisterHotKey(HotKeyId);
    hotKeyRegistered_ = false;
  }
  e->accept();
}

}  // namespace pointer
