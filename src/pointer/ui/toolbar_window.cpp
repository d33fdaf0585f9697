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

namespace pointer {
namespace {

const QString kIdle = QStringLiteral("启\n动");
const QString kActive = QStringLiteral("关\n闭");
const QString kTabIn = QStringLiteral("★\n<\n★");
const QString kTabOut = QStringLiteral("★\n>\n★");
constexpr int kTabWidth = 14;

// One button of the toolbar: where it sits, what it shows, the tool code it selects (0 for
// a command). Buttons of tools not built yet stay hidden.
struct ButtonSpec {
  const char* name;
  const char* parent;  // "Panel6", a drop-down panel, or "" for the left strip
  int x, y, w, h;
  const char* caption;
  int code;
  const char* hint;  // for commands; tools take the catalogue's hint
};

constexpr ButtonSpec kButtons[] = {
    // tool row area Panel6
    {"SpeedButton7", "Panel6", 0, 1, 16, 30, "设", 0, "设置与选项"},
    {"SpeedButton5", "Panel6", 0, 35, 16, 30, "清", 0, "清除所有标注"},
    {"SpeedButton16", "Panel6", -2, 71, 18, 26, "擦", 6, nullptr},
    {"SpeedButton27", "Panel6", 17, 73, 10, 12, "▼", 0, nullptr},
    {"SpeedButton8", "Panel6", 28, 0, 15, 23, "笔", 1, nullptr},
    {"SpeedButton9", "Panel6", 28, 24, 15, 23, "╱", 2, nullptr},
    {"SpeedButton24", "Panel6", 28, 48, 15, 23, "↗", 12, nullptr},
    {"SpeedButton23", "Panel6", 28, 74, 25, 23, "↶", 0, "撤消上一步操作"},
    {"SpeedButton80", "Panel6", 43, 1, 10, 12, "▼", 0, nullptr},
    {"SpeedButton40", "Panel6", 43, 25, 10, 12, "▼", 0, nullptr},
    {"SpeedButton41", "Panel6", 43, 49, 10, 12, "▼", 0, nullptr},
    {"SpeedButton11", "Panel6", 56, 0, 15, 23, "○", 4, nullptr},
    {"SpeedButton19", "Panel6", 56, 24, 15, 23, "●", 44, nullptr},
    {"SpeedButton59", "Panel6", 54, 49, 17, 23, "填", 116, nullptr},
    {"SpeedButton79", "Panel6", 54, 73, 26, 24, "↷", 0, "重做刚才撤消的操作"},
    {"SpeedButton30", "Panel6", 71, 2, 10, 12, "▼", 0, nullptr},
    {"SpeedButton31", "Panel6", 71, 25, 10, 12, "▼", 0, nullptr},
    {"SpeedButton60", "Panel6", 72, 50, 10, 12, "▼", 0, nullptr},
    {"SpeedButton10", "Panel6", 81, 0, 15, 23, "□", 3, nullptr},
    {"SpeedButton20", "Panel6", 81, 25, 15, 23, "■", 33, nullptr},
    {"SpeedButton12", "Panel6", 81, 49, 24, 23, "字", 5, nullptr},
    {"SpeedButton26", "Panel6", 82, 73, 23, 24, "选", 88, nullptr},
    {"SpeedButton33", "Panel6", 96, 2, 10, 12, "▼", 0, nullptr},
    {"SpeedButton32", "Panel6", 96, 25, 10, 12, "▼", 0, nullptr},
    {"SpeedButton13", "Panel6", 106, 1, 20, 19, "√", 7, nullptr},
    {"SpeedButton14", "Panel6", 106, 21, 20, 19, "×", 8, nullptr},
    {"SpeedButton3", "Panel6", 106, 41, 20, 19, "+", 0, "放大"},
    {"SpeedButton4", "Panel6", 106, 61, 20, 19, "−", 0, "缩小"},
    {"SpeedButton77", "Panel6", 106, 81, 20, 17, "100%", 0, "恢复原始大小"},
    {"SpeedButton17", "Panel6", 127, 48, 29, 24, "开", 0, "打开图像文件"},
    {"SpeedButton15", "Panel6", 127, 73, 29, 24, "存", 0, "保存为文件"},
    {"SpeedButton2", "Panel6", 160, 47, 48, 25, "绘图状态", 0, "现在是绘图状态，单击改变为移动状态"},
    {"SpeedButton22", "Panel6", 160, 74, 48, 24, "各科图库", 0, nullptr},
    // drop-down panels (members top to bottom)
    {"SpeedButton28", "Panel5", 0, 0, 24, 22, "小", 66, nullptr},
    {"SpeedButton74", "Panel5", 0, 22, 24, 22, "框", 60, nullptr},
    {"SpeedButton88", "Panel5", 0, 44, 24, 22, "抹", 61, nullptr},
    {"SpeedButton36", "Panel9", 0, 0, 24, 22, "◯", 40, nullptr},
    {"SpeedButton72", "Panel9", 0, 22, 24, 22, "⊙", 401, nullptr},
    {"SpeedButton73", "Panel9", 0, 44, 24, 22, "◎", 402, nullptr},
    {"SpeedButton84", "Panel9", 0, 66, 24, 22, "⌒", 403, nullptr},
    {"SpeedButton87", "Panel9", 0, 88, 24, 22, "◔", 405, nullptr},
    {"SpeedButton35", "Panel8", 0, 0, 24, 22, "⬤", 440, nullptr},
    {"SpeedButton38", "Panel16", 0, 0, 24, 22, "■", 330, nullptr},
    {"SpeedButton62", "Panel16", 0, 22, 24, 22, "红", 331, nullptr},
    {"SpeedButton63", "Panel16", 0, 44, 24, 22, "黄", 332, nullptr},
    {"SpeedButton64", "Panel16", 0, 66, 24, 22, "蓝", 333, nullptr},
    {"SpeedButton37", "Panel15", 0, 0, 24, 22, "▢", 30, nullptr},
    {"SpeedButton21", "Panel15", 0, 22, 24, 22, "▭", 9, nullptr},
    {"SpeedButton34", "Panel15", 0, 44, 24, 22, "▣", 90, nullptr},
    {"SpeedButton89", "Panel15", 0, 66, 24, 22, "田", 91, nullptr},
    {"SpeedButton39", "Panel17", 0, 0, 24, 22, "镜", 20, nullptr},
    {"SpeedButton67", "Panel17", 0, 22, 24, 22, "∿", 21, nullptr},
    {"SpeedButton75", "Panel17", 0, 44, 24, 22, "┘", 22, nullptr},
    {"SpeedButton85", "Panel17", 0, 66, 24, 22, "┅", 23, nullptr},
    {"SpeedButton42", "Panel18", 0, 0, 24, 22, "↔", 120, nullptr},
    {"SpeedButton43", "Panel18", 0, 22, 24, 22, "→", 121, nullptr},
    {"SpeedButton61", "Panel7", 0, 0, 60, 22, "边界填充", 1161, nullptr},
    {"SpeedButton76", "Panel7", 0, 22, 60, 22, "全页填充", 0, "全页填充"},
    {"SpeedButton78", "Panel7", 0, 44, 60, 22, "吸管", 117, nullptr},
    {"SpeedButton81", "Panel27", 0, 0, 24, 22, "变", 1001, nullptr},
    {"SpeedButton82", "Panel27", 0, 22, 24, 22, "荧1", 1002, nullptr},
    {"SpeedButton83", "Panel27", 0, 44, 24, 22, "荧2", 1003, nullptr},
    {"SpeedButton86", "Panel27", 0, 66, 24, 22, "虚", 1005, nullptr},
    {"SpeedButton90", "Panel27", 0, 88, 24, 22, "速", 1006, nullptr},
};

// The figure panel Panel19: 21 geometry, graph and measuring tools, three columns.
constexpr std::pair<const char*, int> kFigureButtons[] = {
    {"SpeedButton29", 101}, {"SpeedButton44", 102}, {"SpeedButton45", 103},
    {"SpeedButton46", 104}, {"SpeedButton47", 105}, {"SpeedButton48", 106},
    {"SpeedButton50", 107}, {"SpeedButton51", 108}, {"SpeedButton52", 109},
    {"SpeedButton53", 110}, {"SpeedButton54", 111}, {"SpeedButton55", 112},
    {"SpeedButton56", 113}, {"SpeedButton57", 114}, {"SpeedButton58", 115},
    {"SpeedButton65", 122}, {"SpeedButton66", 123}, {"SpeedButton68", 124},
    {"SpeedButton69", 125}, {"SpeedButton70", 126}, {"SpeedButton71", 1220},
};

// Drop-down arrows: the panel they open and the main-row button it hangs under.
struct DropDown {
  const char* arrow;
  const char* panel;
  const char* anchor;
};
constexpr DropDown kDropDowns[] = {
    {"SpeedButton27", "Panel5", "SpeedButton16"}, {"SpeedButton30", "Panel9", "SpeedButton11"},
    {"SpeedButton31", "Panel8", "SpeedButton19"}, {"SpeedButton32", "Panel16", "SpeedButton20"},
    {"SpeedButton33", "Panel15", "SpeedButton10"}, {"SpeedButton40", "Panel17", "SpeedButton9"},
    {"SpeedButton41", "Panel18", "SpeedButton24"}, {"SpeedButton60", "Panel7", "SpeedButton59"},
    {"SpeedButton80", "Panel27", "SpeedButton8"},
};

// The palette's fixed cells.
constexpr std::pair<const char*, common::Color> kPaletteCells[] = {
    {"Panel01", 0x0000FF}, {"Panel02", 0xC0C0C0}, {"Panel03", 0x808080}, {"Panel04", 0x808000},
    {"Panel05", 0x800080}, {"Panel06", 0x800000}, {"Panel07", 0x008080}, {"Panel08", 0x008000},
    {"Panel09", 0x000080}, {"Panel10", 0x000000}, {"Panel11", 0x00FF00}, {"Panel12", 0x00FFFF},
    {"Panel13", 0xFFFFFF}, {"Panel14", 0xFF0000}};

constexpr const char* kWidths[] = {"1",   "2",   "3",   "4",   "6",   "8",   "10",  "14",
                                   "18",  "25",  "30",  "35",  "40",  "45",  "50",  "55",
                                   "60",  "70",  "80",  "90",  "100", "120", "140", "160",
                                   "180", "200", "240", "280", "320", "360", "400"};

QString colourCss(common::Color c) { return toQColor(c).name(); }

}  // namespace

QImage captureScreen(QRect screen) {
  QScreen* s = QGuiApplication::primaryScreen();
  QImage shot;
  if (s) shot = s->grabWindow(0).toImage();
  if (shot.isNull()) {
    QImage blank(screen.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
  }
  shot.setDevicePixelRatio(1.0);
  // With display scaling the grab has device pixels: the canvas works in screen pixels.
  if (shot.size() != screen.size()) {
    shot = shot.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return shot.convertToFormat(QImage::Format_RGB32);
}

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
  connect(&timer3_, &QTimer::timeout, this, [this] { collapseToTab(); });
  timer3_.start();
}

Tform9::~Tform9() {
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
  for (const ButtonSpec& s : kButtons) {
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

void Tform9::buildMenu() {
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName("PopupMenu1");
  auto add = [this](QMenu* menu, const QString& name, const QString& caption,
                    std::function<void()> act) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    actions_[name] = a;
    connect(a, &QAction::triggered, this, std::move(act));
    return a;
  };
  QAction* n7 = add(popupMenu1_, "N7", "自动隐藏", [this] {
    if (actions_["N7"]->isChecked()) timer2_.start();
    else timer2_.stop();
  });
  n7->setCheckable(true);  // auto-hide starts off, and its item says so
  QAction* n2 = add(popupMenu1_, "N2", "线型", [] {});
  n2->setVisible(false);
  auto* styles = new QActionGroup(this);
  const std::pair<const char*, std::pair<const char*, LineStyle>> styleItems[] = {
      {"N3", {"实线", LineStyle::Solid}}, {"N4", {"虚线", LineStyle::Dash}},
      {"N5", {"点画线", LineStyle::DashDot}}, {"N8", {"双点画线", LineStyle::DashDotDot}}};
  for (const auto& [name, item] : styleItems) {
    const LineStyle st = item.second;
    QAction* a = add(popupMenu1_, name, item.first, [this, st] { pen.mylinestyle = st; });
    a->setCheckable(true);
    a->setChecked(st == LineStyle::Solid);
    styles->addAction(a);
  }
  QMenu* n11 = popupMenu1_->addMenu("混色模式");
  n11->setObjectName("N11");
  auto* modes = new QActionGroup(this);
  const std::pair<const char*, std::pair<const char*, MixMode>> modeItems[] = {
      {"N15", {"指定的颜色", MixMode::Copy}}, {"N16", {"异或反色", MixMode::NotXor}},
      {"N12", {"相反色", MixMode::Not}},     {"N13", {"色光混合色", MixMode::Merge}},
      {"N14", {"颜料混合色", MixMode::Xor}}};
  for (const auto& [name, item] : modeItems) {
    const MixMode m = item.second;
    QAction* a = add(n11, name, item.first, [this, m] { pen.penmode = m; });
    a->setCheckable(true);
    a->setChecked(m == MixMode::Copy);
    modes->addAction(a);
  }
  QAction* n10 = add(popupMenu1_, "N10", "角度磁吸", [this] { pen.angleSnap = actions_["N10"]->isChecked(); });
  n10->setCheckable(true);
  n10->setChecked(true);
  QAction* n17 = add(popupMenu1_, "N17", "显示提示信息", [this] { pen.fhint = actions_["N17"]->isChecked(); });
  n17->setCheckable(true);
  n17->setChecked(true);
  QMenu* n18 = popupMenu1_->addMenu("填充模式");
  n18->setObjectName("N18");
  auto* brushes = new QActionGroup(this);
  const std::pair<const char*, std::pair<const char*, Qt::BrushStyle>> brushItems[] = {
      {"N19", {"实心填充", Qt::SolidPattern}}, {"N20", {"水平线", Qt::HorPattern}},
      {"N21", {"垂直线", Qt::VerPattern}},     {"N22", {"左斜线", Qt::FDiagPattern}},
      {"N23", {"右斜线", Qt::BDiagPattern}},   {"N24", {"网格线", Qt::CrossPattern}},
      {"N25", {"交叉线", Qt::DiagCrossPattern}}};
  for (const auto& [name, item] : brushItems) {
    const Qt::BrushStyle b = item.second;
    QAction* a = add(n18, name, item.first, [this, b] { pen.mybrushstyle = b; });
    a->setCheckable(true);
    a->setChecked(b == Qt::SolidPattern);
    brushes->addAction(a);
  }
  popupMenu1_->addSeparator()->setObjectName("N6");
  add(popupMenu1_, "N9", "帮助", [this] {
    dialogs_.message(this,
                     "数字键 1-9：线宽 1-9\n"
                     "r：红色  g：绿色  z：蓝色  x：灰色  b：黑色\n"
                     "p：紫色  s：银色  w：白色  y：黄色\n"
                     "c：自由画  v：画直线\n"
                     "+ / =：放大  -：缩小  方向键：移动画面\n"
                     "Alt+F8：启动/关闭电子教鞭  Esc：关闭电子教鞭");
  });
  add(popupMenu1_, "N1", "退出", [this] { close(); });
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
  QImage shot = capture_ ? capture_(scr) : captureScreen(scr);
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

// --- settings --------------------------------------------------------------------------------

void Tform9::selectTool(int code) {
  drawmode = code;
  panelvisible();
  if (canvas_) canvas_->model().setTool(code);
  for (const auto& [name, b] : buttons_) {
    (void)name;
    if (b->isCheckable() && b->parentWidget() != panel6_ && b->isChecked() &&
        b->objectName() != "SpeedButton25" && b->objectName() != "SpeedButton49") {
      b->setChecked(false);
    }
  }
  if (code == 1002 || code == 1003) chooseWidth(20);
}

void Tform9::paintSwatch() {
  image1_->setStyleSheet("background: " + colourCss(pen.linecolor) + "; border: 1px solid black;");
}

void Tform9::chooseColor(common::Color color) {
  pen.linecolor = color;
  paintSwatch();
  panel("Panel4")->hide();
  fitToChildren();
}

void Tform9::swatchClick() {
  chooseColor(swatchColor(ncolor));
  ncolor = nextSwatchIndex(ncolor);
}

void Tform9::chooseWidth(int width) {
  pen.linewidth = width;
  comboBox1_->setCurrentText(QString::number(width));
}

void Tform9::widthTextChanged(const QString& text) {
  const auto w = parseWidth(text);
  if (!w) {
    dialogs_.message(this, kWidthMessage);
    comboBox1_->setCurrentText(QString::number(pen.linewidth));
    return;
  }
  chooseWidth(*w);
}

void Tform9::toggleDrawState() {
  pen.fdraw = !pen.fdraw;
  QToolButton* b = button("SpeedButton2");
  b->setText(pen.fdraw ? "绘图状态" : "移动状态");
  b->setToolTip(pen.fdraw ? "现在是绘图状态，单击改变为移动状态" : "现在是移动状态，单击改变为绘图状态");
  if (canvas_) canvas_->setCursor(pen.fdraw ? Qt::ArrowCursor : Qt::SizeAllCursor);
}

void Tform9::handleKey(QKeyEvent* e) {
  const QString text = e->text();
  const bool canvasShown = canvas_ && canvas_->isVisible();
  switch (e->key()) {
    case Qt::Key_Escape:
      jiaobianend();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (canvasShown) {
        const int dx = e->key() == Qt::Key_Left ? -10 : e->key() == Qt::Key_Right ? 10 : 0;
        const int dy = e->key() == Qt::Key_Up ? -10 : e->key() == Qt::Key_Down ? 10 : 0;
        canvas_->model().panBy(dx, dy);
        canvas_->repaintAll();
        updateActualSizeButton();
      }
      return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (canvasShown) zoomIn();
      return;
    case Qt::Key_Minus:
      if (canvasShown) zoomOut();
      return;
    default:
      break;
  }
  if (text.size() != 1) return;
  const QChar ch = text.at(0);
  if (ch >= '1' && ch <= '9') {
    chooseWidth(ch.digitValue());
  } else if (const auto key = colourForKey(ch)) {
    chooseColor(key->color);
    ncolor = key->ncolor;
  } else if (ch == 'c' || ch == 'v') {
    QToolButton* b = button(ch == 'c' ? "SpeedButton8" : "SpeedButton9");
    if (b->isEnabled() && !b->isHidden()) {
      b->setChecked(true);
      b->click();
    }
  }
}

void Tform9::keyPressEvent(QKeyEvent* e) { handleKey(e); }

void Tform9::wheelEvent(QWheelEvent* e) {
  if (!canvas_) return;
  if (e->angleDelta().y() > 0) zoomIn();
  else if (e->angleDelta().y() < 0) zoomOut();
}

// --- commands ----------------------------------------------------------------------------

void Tform9::updateHistoryButtons() {
  button("SpeedButton23")->setEnabled(history.undoEnabled());
  button("SpeedButton79")->setEnabled(history.redoEnabled());
}

void Tform9::updateActualSizeButton() {
  if (canvas_) button("SpeedButton77")->setEnabled(canvas_->model().actualSizeEnabled());
}

void Tform9::clearAll() {
  if (!canvas_) return;
  canvas_->model().clearAll();
  canvas_->repaintAll();
  updateHistoryButtons();
}

void Tform9::undo() {
  if (!canvas_) return;
  canvas_->model().undo();
  canvas_->repaintAll();
  updateHistoryButtons();
}

void Tform9::redo() {
  if (!canvas_) return;
  canvas_->model().redo();
  canvas_->repaintAll();
  updateHistoryButtons();
}

void Tform9::zoomIn() {
  if (!canvas_) return;
  canvas_->model().zoomIn();
  canvas_->repaintAll();
  updateActualSizeButton();
}

void Tform9::zoomOut() {
  if (!canvas_) return;
  canvas_->model().zoomOut();
  canvas_->repaintAll();
  updateActualSizeButton();
}

void Tform9::actualSize() {
  if (!canvas_) return;
  canvas_->model().actualSize();
  canvas_->repaintAll();
  updateActualSizeButton();
}

void Tform9::fillWholePage() {
  panelvisible();
  if (!canvas_) return;
  canvas_->model().fillPage(pen.linecolor);
  canvas_->repaintAll();
  updateHistoryButtons();
}

void Tform9::savePicture() {
  if (!canvas_) return;
  const QString proposed = hooks_.proposedName ? hooks_.proposedName() : QString();
  const QString chosen = dialogs_.saveFileName(this, proposed);
  if (chosen.isEmpty()) return;
  lastSaveName_ = chosen;
  const SaveOutcome out = savePictureAs(canvas_->model().renderView(), chosen,
                                        [this](const QString&) {
                                          return dialogs_.askYesNo(this, "文件已存在，覆盖替换此文件吗？");
                                        });
  if (!out.message.isEmpty()) dialogs_.message(this, out.message);
}

void Tform9::openPicture() {
  if (!canvas_) return;
  const QString folder = lastSaveName_.isEmpty() ? QString() : QFileInfo(lastSaveName_).absolutePath();
  const QString name = dialogs_.openFileName(this, folder);
  if (name.isEmpty()) return;
  const OpenedPicture opened = openPictureFile(name, canvas_->model().pictureSize());
  if (opened.image.isNull()) {
    dialogs_.message(this, opened.error);
    return;
  }
  canvas_->model().insertPicture(opened.image);
  canvas_->repaintAll();
  updateHistoryButtons();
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
  if (x() >= edge - 15 || std::abs(x() - (edge - 160)) <= 2 || x() > edge - 160) {
    timer1_.stop();
    collapseToTab();
  }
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
