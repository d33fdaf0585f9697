/*
 * Floats beside the resting selection and turns button presses into operations on the model's
 * selection. Each such operation returns the area to repaint, and after() passes it on, reports
 * the changed history and calls follow(), which shows, hides or places the toolbar. The palette is
 * a separate child of the canvas, so it has to be hidden and moved along by hand. Colours chosen
 * there go through recolour(), which also remembers them in the swatch. Hooks may be unset, and
 * the code checks them before use.
 */
#include "pointer/ui/selection_toolbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "pointer/canvas_model.h"
#include "pointer/picture_io.h"
#include "pointer/ui/grip.h"
#include "session/ui/prompts.h"

namespace pointer {
namespace {

// The palette's cells, in order.
const QColor kCells[] = {QColor(255, 0, 0),   QColor(255, 0, 255), QColor(128, 128, 128),
                         QColor(0, 128, 128), QColor(128, 0, 128), QColor(0, 0, 128),
                         QColor(128, 128, 0), QColor(0, 128, 0),   QColor(128, 0, 0),
                         QColor(0, 0, 0),     QColor(0, 255, 0),   QColor(255, 255, 0),
                         QColor(255, 255, 255), QColor(0, 0, 255)};

// Common angles come first, then the tens from 10 to 350, so some values such as 30 and 60 appear
// twice. The blank entries at the end can be picked to turn nothing.
QStringList angleItems() {
  QStringList items = {"30",  "45",  "60",  "75",  "-30", "-45", "-60", "-75", "120",
                       "135", "150", "210", "225", "240", "300", "315", "330"};
  for (int a = 10; a <= 350; a += 10) items << QString::number(a);
  items << "" << "";
  return items;
}

QString swatchCss(const QColor& c) {
  return QString("QToolButton { background: %1; border: 1px solid #505050; }").arg(c.name());
}

// The selection's box in window coordinates, where the view shows it.
QRect onWindow(const CanvasModel& m, const QRect& r) {
  const QRect view = m.view();
  const QSize pic = m.pictureSize();
  // Without a picture there is no scale, and the division below would be by zero.
  if (pic.isEmpty()) return r;
  // For a picture 1000 wide shown in a view 2000 wide that starts at -100, a box at 50 with width
  // 30 lands at -100 + 50 * 2 = 0 with width 60.
  const double sx = double(view.width()) / pic.width(), sy = double(view.height()) / pic.height();
  return QRectF(view.left() + r.left() * sx, view.top() + r.top() * sy, r.width() * sx, r.height() * sy)
      .toRect();
}

}  // namespace

SelectionToolbar::SelectionToolbar(QWidget* canvas, CanvasModel& model, Hooks hooks)
    : QFrame(canvas), model_(model), hooks_(std::move(hooks)) {
  setObjectName("Panel3");
  setAutoFillBackground(true);
  setStyleSheet("#Panel3 { background: #F4F4F4; border: 1px solid #808080; }"
                "QToolButton { font-size: 12px; }");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(1);
  auto* grip = new Grip(this, "||");
  grip->setObjectName("Label41");
  row->addWidget(grip);
  // Creates a button, stores it in the given member and appends it to the row, so the order of the
  // calls is the order on screen.
  auto button = [&](QToolButton*& member, const char* name, const QString& caption, const QString& hint,
                    void (SelectionToolbar::*action)()) {
    member = new QToolButton(this);
    member->setObjectName(name);
    member->setText(caption);
    member->setToolTip(hint);
    member->setFocusPolicy(Qt::NoFocus);
    member->setFixedSize(26, 24);
    // The turning buttons pass no action, since rotate() needs an angle; they are connected
    // separately below.
    if (action) connect(member, &QToolButton::clicked, this, action);
    row->addWidget(member);
  };
  button(ui_.SpeedButton7, "SpeedButton7", "放", "放大选区图像", &SelectionToolbar::zoomIn);
  button(ui_.SpeedButton8, "SpeedButton8", "缩", "缩小选区图像", &SelectionToolbar::zoomOut);
  button(ui_.SpeedButton9, "SpeedButton9", "左", "将选区图像向左旋转90度", nullptr);
  button(ui_.SpeedButton10, "SpeedButton10", "倒", "将选区图像向左旋转180度", nullptr);
  button(ui_.SpeedButton11, "SpeedButton11", "右", "将选区图像向右旋转90度", nullptr);
  // rotate() counts degrees to the left, so a quarter turn to the right is 270.
  connect(ui_.SpeedButton9, &QToolButton::clicked, this, [this] { rotate(90); });
  connect(ui_.SpeedButton10, &QToolButton::clicked, this, [this] { rotate(180); });
  connect(ui_.SpeedButton11, &QToolButton::clicked, this, [this] { rotate(270); });
  button(ui_.SpeedButton12, "SpeedButton12", "转", "将选区图像向左旋转任意度", &SelectionToolbar::rotateByAngleBox);
  ui_.ComboBox1 = new QComboBox(this);
  ui_.ComboBox1->setObjectName("ComboBox1");
  ui_.ComboBox1->setToolTip("旋转的角度，正数为顺时针方向，负数为逆时针方向");
  ui_.ComboBox1->setEditable(true);
  ui_.ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ui_.ComboBox1->addItems(angleItems());
  ui_.ComboBox1->setCurrentText("45");
  ui_.ComboBox1->setFixedWidth(52);
  // A typed angle is checked when the typing ends: anything but a whole number gives way to
  // the last one (an empty box is kept: it turns nothing).
  connect(ui_.ComboBox1->lineEdit(), &QLineEdit::editingFinished, this, [this] { acceptAngleText(); });
  connect(ui_.ComboBox1, &QComboBox::textActivated, this, [this] { acceptAngleText(); });
  row->addWidget(ui_.ComboBox1);
  button(ui_.SpeedButton17, "SpeedButton17", "竖", "垂直翻转", &SelectionToolbar::mirrorDown);
  button(ui_.SpeedButton18, "SpeedButton18", "横", "水平翻转", &SelectionToolbar::mirrorRight);
  button(ui_.SpeedButton13, "SpeedButton13", "删", "删除选区里的内容", &SelectionToolbar::erase);
  button(ui_.SpeedButton14, "SpeedButton14", "填", "填充背景色", &SelectionToolbar::fillWithBackground);
  button(ui_.SpeedButton15, "SpeedButton15", "存", "将选区内容保存为文件", &SelectionToolbar::save);
  button(ui_.SpeedButton19, "SpeedButton19", "库", "将选区内容保存为各科图库中的元件",
         &SelectionToolbar::saveAsComponent);
  ui_.SpeedButton19->hide();  // until the gallery gives its saver
  ui_.CheckBox1 = new QCheckBox("克隆", this);
  ui_.CheckBox1->setObjectName("CheckBox1");
  ui_.CheckBox1->setToolTip("勾选后，拖动可复制图像");
  ui_.CheckBox1->setFocusPolicy(Qt::NoFocus);
  connect(ui_.CheckBox1, &QCheckBox::toggled, this, [this](bool on) { model_.selection().clone = on; });
  row->addWidget(ui_.CheckBox1);
  ui_.Panel0 = new QToolButton(this);
  ui_.Panel0->setObjectName("Panel0");
  ui_.Panel0->setFixedSize(24, 24);
  ui_.Panel0->setFocusPolicy(Qt::NoFocus);
  ui_.Panel0->setToolTip("用此颜色改变选区里画的颜色");
  // Reads swatch_ at the time of the click, so it applies the colour chosen last. The palette
  // cells below capture their own fixed colour instead.
  connect(ui_.Panel0, &QToolButton::clicked, this, [this] { recolour(swatch_); });
  row->addWidget(ui_.Panel0);
  ui_.Button1 = new QToolButton(this);
  ui_.Button1->setObjectName("Button1");
  ui_.Button1->setText("▲");
  ui_.Button1->setToolTip("选择颜色");
  ui_.Button1->setFixedSize(20, 24);
  ui_.Button1->setFocusPolicy(Qt::NoFocus);
  connect(ui_.Button1, &QToolButton::clicked, this, &SelectionToolbar::togglePalette);
  row->addWidget(ui_.Button1);
  setSwatch(swatch_);
  adjustSize();

  // The recolour palette: fourteen cells and "..." for the colour dialog.
  palette_ = new QFrame(canvas);
  // Being the canvas's child, it can lie beside the toolbar without being clipped, but hiding the
  // toolbar does not hide it.
  palette_->setObjectName("Panel5");
  palette_->setAutoFillBackground(true);
  palette_->setStyleSheet("#Panel5 { background: #F4F4F4; border: 1px solid #808080; }");
  auto* grid = new QGridLayout(palette_);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setSpacing(2);
  int i = 0;
  for (const QColor& c : kCells) {
    auto* cell = new QToolButton(palette_);
    // Two digits with a leading zero: Panel01 to Panel14.
    cell->setObjectName(QString("Panel%1").arg(i + 1, 2, 10, QChar('0')));
    cell->setFixedSize(18, 18);
    cell->setFocusPolicy(Qt::NoFocus);
    cell->setStyleSheet(swatchCss(c));
    connect(cell, &QToolButton::clicked, this, [this, c] { recolour(c); });
    // Five to a row: the fourteenth cell (i = 13) sits in the third row, fourth column, and "..."
    // fills the last place.
    grid->addWidget(cell, i / 5, i % 5);
    ++i;
  }
  auto* more = new QToolButton(palette_);
  more->setObjectName("Panel6");
  more->setText("...");
  more->setFixedSize(18, 18);
  more->setFocusPolicy(Qt::NoFocus);
  connect(more, &QToolButton::clicked, this, [this] {
    if (!hooks_.prompts) return;
    // Cancelling the dialog leaves both the selection and the swatch as they were.
    if (const auto c = hooks_.prompts->chooseColor(parentWidget(), swatch_, "选择颜色")) recolour(*c);
  });
  grid->addWidget(more, i / 5, i % 5);
  palette_->adjustSize();
  palette_->hide();
  hide();
}

// An empty saver hides the gallery button again; the frame is refitted either way.
void SelectionToolbar::setComponentSaver(SelectionComponentSaver saver) {
  componentSaver_ = std::move(saver);
  ui_.SpeedButton19->setVisible(static_cast<bool>(componentSaver_));
  adjustSize();
}

void SelectionToolbar::follow() {
  const Selection& s = model_.selection();
  // Runs before the test for a resting selection, so the box shows the knob's angle even while the
  // toolbar is hidden during a drag. lastAngle_ goes along, so refused typing later falls back to
  // this angle.
  if (const auto a = s.knobAngle()) {
    ui_.ComboBox1->setCurrentText(QString::number(*a));
    lastAngle_ = ui_.ComboBox1->currentText();
  }
  // While the selection is being dragged the toolbar would be in the way, so it goes and comes
  // back once the drag is over.
  const bool resting = s.active() && s.dragMode() == Selection::Drag::None;
  if (!resting) {
    hide();
    palette_->hide();
    return;
  }
  const bool wasShown = isVisible();
  show();
  raise();
  // Placed when it appears or when the selection moved on the screen (it moved, or the view
  // zoomed or panned); a toolbar moved by its grip stays.
  const QRect now = onWindow(model_, s.box().rect());
  // Compares the selection's box, not the toolbar's own position, which is why a move by the grip
  // does not trigger a new placement.
  if (!wasShown || placedFor_ != now) {
    placedFor_ = now;
    place();
  }
}

// Centres the toolbar 20 pixels below the selection, or 10 above it when the selection ends within
// 50 pixels of the bottom. On a canvas 1000 high, a selection ending at 900 puts the top at 920;
// one ending at 960 and starting at 700 puts a toolbar 28 high at 662.
void SelectionToolbar::place() {
  QWidget* canvas = parentWidget();
  const QRect b = onWindow(model_, model_.selection().box().rect());
  const QSize screen = canvas ? canvas->size() : QSize(1920, 1080);
  int left = b.left() + (b.width() - width()) / 2;
  int top = b.bottom() + 1 > screen.height() - 50 ? b.top() - height() - 10 : b.bottom() + 1 + 20;
  // The inner max keeps the upper bound from falling below 0 when the toolbar is larger than the
  // canvas; std::clamp requires ordered bounds.
  left = std::clamp(left, 0, std::max(0, screen.width() - width()));
  top = std::clamp(top, 0, std::max(0, screen.height() - height()));
  move(left, top);
  if (palette_->isVisible()) {
    // Hiding first makes togglePalette() open it again, now at the toolbar's new place.
    palette_->hide();
    togglePalette();
  }
}

void SelectionToolbar::togglePalette() {
  if (palette_->isVisible()) {
    palette_->hide();
    return;
  }
  // Right of the toolbar; the toolbar moves left when both would not fit.
  const int screenWidth = parentWidget() ? parentWidget()->width() : 1920;
  // On a canvas 1000 wide, a toolbar of 450 at x 500 and a palette of 104 would end at 1054, so
  // the toolbar moves to 446 and the palette starts at 896.
  if (x() + width() + palette_->width() > screenWidth) move(std::max(0, screenWidth - width() - palette_->width()), y());
  palette_->move(x() + width(), y());
  palette_->show();
  palette_->raise();
}

// The common end of the operations below. follow() comes last because the operation may have
// moved, resized or ended the selection.
void SelectionToolbar::after(const QRect& repaint) {
  if (hooks_.repaint) hooks_.repaint(repaint);
  if (hooks_.historyChanged) hooks_.historyChanged();
  follow();
}

void SelectionToolbar::zoomIn() { after(model_.selectionZoomIn()); }
void SelectionToolbar::zoomOut() { after(model_.selectionZoomOut()); }
void SelectionToolbar::rotate(int degrees) { after(model_.selectionRotate(degrees)); }
void SelectionToolbar::mirrorDown() { after(model_.selectionMirrorDown()); }
void SelectionToolbar::mirrorRight() { after(model_.selectionMirrorRight()); }
void SelectionToolbar::erase() { after(model_.selectionDelete()); }

void SelectionToolbar::fillWithBackground() {
  // The pen is asked at the click, so the fill uses its present mixing mode; without a pen hook it
  // simply copies.
  after(model_.selectionFill(hooks_.pen ? hooks_.pen().penmode : MixMode::Copy));
}

// Blank text and whole numbers are remembered as the last good text. After 45, typing "abc" puts
// 45 back and returns false.
bool SelectionToolbar::acceptAngleText() {
  const QString text = ui_.ComboBox1->currentText();
  if (text.trimmed().isEmpty() || parseAngle(text)) {
    lastAngle_ = text;
    return true;
  }
  ui_.ComboBox1->setCurrentText(lastAngle_);
  return false;
}

void SelectionToolbar::rotateByAngleBox() {
  // The button takes no focus, so clicking it does not end the typing; the text has to be checked
  // here first.
  if (!acceptAngleText()) return;  // letters turn nothing; the box shows the last angle again
  const auto a = parseAngle(ui_.ComboBox1->currentText());
  if (!a) return;  // an empty box turns nothing
  // The box counts clockwise and rotate() to the left, hence the sign; whole turns are dropped. 45
  // becomes -45, 400 becomes -40 and -450 becomes 90.
  rotate(-(*a % 360));
}

void SelectionToolbar::setSwatch(const QColor& c) {
  swatch_ = c;
  ui_.Panel0->setStyleSheet(swatchCss(c));
}

void SelectionToolbar::recolour(const QColor& colour) {
  setSwatch(colour);
  palette_->hide();
  // Passes red, green and blue; an alpha value in the chosen colour is ignored.
  after(model_.selectionRecolour(common::makeColor(colour.red(), colour.green(), colour.blue())));
}

void SelectionToolbar::save() {
  if (!hooks_.prompts) return;
  QWidget* parent = parentWidget();
  const QImage picture = model_.selection().picture();
  if (picture.isNull()) {
    hooks_.prompts->message(parent, "选区里没有图像，没有保存。", "电子教鞭");
    return;
  }
  const QString proposed = hooks_.proposedName ? hooks_.proposedName() : QString();
  const QString chosen = hooks_.prompts->saveFileName(
      parent, "将选区内容保存为文件", "JPEG Image File (*.jpg);;Bitmaps (*.bmp)", proposed, {}, false);
  if (chosen.isEmpty()) return;
  // The callback asks about overwriting through the same prompts. It captures this and parent,
  // which stay valid because the call finishes before save() returns.
  const SaveOutcome out = savePictureAs(picture, chosen, [this, parent](const QString&) {
    return hooks_.prompts->question(parent, "电子教鞭", "文件已存在，覆盖替换此文件吗？");
  });
  // An empty message means there is nothing to tell the teacher.
  if (!out.message.isEmpty()) hooks_.prompts->message(parent, out.message, "电子教鞭");
}

void SelectionToolbar::saveAsComponent() {
  const QImage& content = model_.selection().content();
  if (!componentSaver_ || content.isNull()) return;
  // Hands over a deep copy, so the saver's image does not share pixels with the selection, which
  // may change afterwards.
  componentSaver_(content.copy(), parentWidget());
}

}  // namespace pointer
