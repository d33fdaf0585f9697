// Tform9's settings and commands: the settings menu, colour and width choosers, the keys,
// and the commands that act on the whole canvas (clear, undo, redo, zoom, save, open, fill).
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWheelEvent>

#include "pointer/board_autosave.h"
#include "pointer/board_pages.h"
#include "pointer/picture_io.h"
#include "pointer/tool.h"
#include "pointer/ui/canvas_window.h"
#include "pointer/ui/text_box.h"
#include "pointer/ui/toolbar_window.h"
#include "qtcommon/colour.h"

namespace pointer {
using qtcommon::colourCss;

// Builds the menu once and ties each item to the session or to a command. The items listen to
// triggered, which setChecked does not emit, so the opening ticks set here change nothing in the
// session.
void Tform9::buildMenu() {
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName("PopupMenu1");
  auto add = [this](QMenu* menu, const QString& name, const QString& caption,
                    std::function<void()> act) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, std::move(act));
    return a;
  };
  N7_ = add(popupMenu1_, "N7", "自动隐藏", [this] {
    // A checkable action flips its tick before it emits triggered, so isChecked() is already the
    // new state here and in the other switches below.
    if (N7_->isChecked()) timer2_.start();
    else timer2_.stop();
  });
  N7_->setCheckable(true);  // auto-hide starts off, and its item says so
  QAction* n2 = add(popupMenu1_, "N2", "线型", [] {});
  n2->setVisible(false);
  // An action group is exclusive by default: ticking one style clears the others.
  auto* styles = new QActionGroup(this);
  const std::pair<const char*, std::pair<const char*, LineStyle>> styleItems[] = {
      {"N3", {"实线", LineStyle::Solid}}, {"N4", {"虚线", LineStyle::Dash}},
      {"N5", {"点画线", LineStyle::DashDot}}, {"N8", {"双点画线", LineStyle::DashDotDot}}};
  for (const auto& [name, item] : styleItems) {
    // The lambda outlives the local table, so it takes its own copy of the value instead of a
    // reference into the loop.
    const LineStyle st = item.second;
    QAction* a = add(popupMenu1_, name, item.first, [this, st] { session_.setLineStyle(st); });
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
    QAction* a = add(n11, name, item.first, [this, m] { session_.setMixMode(m); });
    a->setCheckable(true);
    // This tick is a fixed choice, as are those for the line style and the brush; it is not read
    // from the session. If the session's starting values change, these have to change with them.
    a->setChecked(m == MixMode::Copy);
    modes->addAction(a);
  }
  N10_ = add(popupMenu1_, "N10", "角度磁吸", [this] { session_.setAngleSnap(N10_->isChecked()); });
  N10_->setCheckable(true);
  N10_->setChecked(true);
  N17_ = add(popupMenu1_, "N17", "显示提示信息", [this] { session_.setHints(N17_->isChecked()); });
  N17_->setCheckable(true);
  N17_->setChecked(true);
  smoothInk_ = add(popupMenu1_, "SmoothInk", "平滑笔迹", [this] { session_.setSmoothInk(smoothInk_->isChecked()); });
  smoothInk_->setCheckable(true);
  // Unlike the groups, this tick is read from the session's pen.
  smoothInk_->setChecked(session_.pen().smoothInk);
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
    QAction* a = add(n18, name, item.first, [this, b] { session_.setBrush(b); });
    a->setCheckable(true);
    a->setChecked(b == Qt::SolidPattern);
    brushes->addAction(a);
  }
  // The annotated screen kept at every stop, and the folder that holds it.
  N26_ = add(popupMenu1_, "N26", "自动保存板书", [this] {
    autoSave_ = N26_->isChecked();
    if (hooks_.autoSaveSwitched) hooks_.autoSaveSwitched(autoSave_);
  });
  N26_->setCheckable(true);
  // The owner's stored choice is asked once, while the menu is built; without that hook automatic
  // saving starts on. Later switches go back through autoSaveSwitched.
  autoSave_ = hooks_.autoSaveOn ? hooks_.autoSaveOn() : true;
  N26_->setChecked(autoSave_);
  // With no folder given, both items stay hidden, and keepAnnotatedScreen saves nothing whatever
  // autoSave_ says.
  N26_->setVisible(!hooks_.autoSaveFolder.empty());
  QAction* n27 = add(popupMenu1_, "N27", "打开板书文件夹", [this] { openAutoSaveFolder(); });
  n27->setVisible(!hooks_.autoSaveFolder.empty());
  popupMenu1_->addSeparator()->setObjectName("N6");
  add(popupMenu1_, "N9", "帮助", [this] {
    prompts_.message(this,
                     "数字键 1-9：线宽 1-9\n"
                     "r：红色  g：绿色  z：蓝色  x：灰色  b：黑色\n"
                     "p：紫色  s：银色  w：白色  y：黄色\n"
                     "c：自由画  v：画直线\n"
                     "+ / =：放大  -：缩小  方向键：移动画面\n"
                     "Alt+F8：启动/关闭电子教鞭  Esc：关闭电子教鞭",
                     "电子教鞭");
  });
  add(popupMenu1_, "N1", "退出", [this] { close(); });
}

// --- settings --------------------------------------------------------------------------------

void Tform9::selectTool(int code) {
  session_.selectTool(code);  // the canvas takes the tool
  panelvisible();
  // The members of drop-down panels and of the figure panel show no pressed state of their own.
  for (QFrame* p : {ui_.Panel5, ui_.Panel7, ui_.Panel8, ui_.Panel9, ui_.Panel15, ui_.Panel16,
                    ui_.Panel17, ui_.Panel18, ui_.Panel19, ui_.Panel27}) {
    for (QToolButton* b : p->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) b->setChecked(false);
  }
}

// Brings the controls in line with the session. The setters below change only the session, so the
// width box, the swatch and the draw-state button get their new look here; a new setting shown on
// the toolbar needs a case here too.
void Tform9::sessionChanged(PointerChange what) {
  switch (what) {
    case PointerChange::Tool:
    case PointerChange::Width:
      // The width box shows the width the tool draws with (the highlighters have their own).
      ui_.ComboBox1->setCurrentText(QString::number(session_.width()));
      break;
    case PointerChange::Colour: paintSwatch(); break;
    case PointerChange::DrawState: showDrawState(); break;
    case PointerChange::Pen: break;
  }
}

void Tform9::setSelectionComponentSaver(SelectionComponentSaver saver) {
  // Kept as well as passed on, because there may be no canvas when the saver is given.
  componentSaver_ = std::move(saver);
  if (canvas_) canvas_->setSelectionComponentSaver(componentSaver_);
}

void Tform9::paintSwatch() {
  // Only the swatch itself takes the colour: its hint keeps the usual tooltip look.
  ui_.Image1->setStyleSheet("#Image1 { background: " + colourCss(session_.pen().linecolor) + "; border: 1px solid black; }");
}

void Tform9::chooseColor(common::Color color) {
  session_.chooseColour(color);
  ui_.Panel4->hide();
  fitToChildren();
}

void Tform9::swatchClick() {
  session_.nextSwatchColour();
  ui_.Panel4->hide();
  fitToChildren();
}

void Tform9::chooseWidth(int width) { session_.setWidth(width); }

void Tform9::widthTextChanged(const QString& text) {
  const auto w = parseWidth(text);
  if (!w) {
    prompts_.message(this, kWidthMessage, "电子教鞭");
    // Refused text is replaced by the width still in force: if the session holds 3, the box shows
    // 3 again.
    ui_.ComboBox1->setCurrentText(QString::number(session_.width()));
    return;
  }
  chooseWidth(*w);
}

void Tform9::toggleDrawState() { session_.toggleDrawState(); }

void Tform9::showDrawState() {
  const bool draw = session_.pen().fdraw;
  QToolButton* b = ui_.SpeedButton2;
  // The caption names the present state; the hint adds what a click changes it to.
  b->setText(draw ? "绘图状态" : "移动状态");
  b->setToolTip(draw ? "现在是绘图状态，单击改变为移动状态" : "现在是移动状态，单击改变为绘图状态");
}

// Tries a key in a fixed order: commands by key code first, then the typed character as a width, a
// colour and last a tool. The first match wins, so a letter that colourKey accepts never reaches
// the tools. Arrows and zoom keys end here even when no canvas is shown.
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
        // At most one of the two is non-zero: Left gives (-10, 0), Down gives (0, 10).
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
  // Keys such as Shift alone carry no text, and an input may carry several characters; neither
  // names a shortcut.
  if (text.size() != 1) return;
  const QChar ch = text.at(0);
  // '3' sets width 3. '0' is outside the range and goes on to the colour and tool lookups.
  if (ch >= '1' && ch <= '9') {
    chooseWidth(ch.digitValue());
  } else if (session_.colourKey(ch)) {
    ui_.Panel4->hide();
    fitToChildren();
  } else if (const ToolInfo* tool = findToolByKey(ch)) {
    // The tool's button in the tool row, as a click on it.
    for (QToolButton* b : ui_.Panel6->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      // isHidden() is about the button itself, while isVisible() would also be false whenever the
      // toolbar around it is hidden. A tool whose button is disabled or hidden cannot be reached
      // by its key either.
      if (b->property("code").toInt() != tool->code || !b->isEnabled() || b->isHidden()) continue;
      b->setChecked(true);
      // click() emits clicked, so the key runs the same handlers as the mouse; setChecked alone
      // would only change the look.
      b->click();
    }
  }
}

void Tform9::keyPressEvent(QKeyEvent* e) { handleKey(e); }

void Tform9::wheelEvent(QWheelEvent* e) {
  if (!canvas_) return;
  // Only the sign counts: a delta of 120 or of 240 zooms one step, and a purely sideways scroll,
  // with y at 0, does nothing.
  if (e->angleDelta().y() > 0) zoomIn();
  else if (e->angleDelta().y() < 0) zoomOut();
}

// --- commands ----------------------------------------------------------------------------

void Tform9::updateHistoryButtons() {
  ui_.SpeedButton23->setEnabled(session_.history().undoEnabled());
  ui_.SpeedButton79->setEnabled(session_.history().redoEnabled());
}

void Tform9::updateActualSizeButton() {
  if (canvas_) ui_.SpeedButton77->setEnabled(canvas_->model().actualSizeEnabled());
}

// The commands from here on share one order: change the model, repaint everything, then refresh
// the buttons that depend on the change. Commands that alter the picture refresh undo and redo;
// those that alter the view refresh the actual-size button. Without a canvas they leave all of it
// alone.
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
  // Comes before the canvas check, so the panels are dealt with even when there is nothing to
  // fill.
  panelvisible();
  if (!canvas_) return;
  // The fill takes the pen's line colour, not the background colour.
  canvas_->model().fillPage(session_.pen().linecolor);
  canvas_->repaintAll();
  updateHistoryButtons();
}

void Tform9::savePicture() {
  if (!canvas_) return;
  const QString proposed = hooks_.proposedName ? hooks_.proposedName() : QString();
  // The overwrite question is asked by the save rules themselves, for every format; a name
  // without an extension gets ".jpg".
  const QString chosen = prompts_.saveFileName(this, "保存为文件",
                                               "JPEG Image File (*.jpg);;Bitmaps (*.bmp)", proposed,
                                               {}, false);
  if (chosen.isEmpty()) return;
  // Remembered before the save is tried, so even a failed or declined save sets the folder where
  // openPicture starts.
  lastSaveName_ = chosen;
  const SaveOutcome out = savePictureAs(canvas_->model().renderView(), chosen,
                                        [this](const QString&) {
                                          return prompts_.question(this, "电子教鞭", "文件已存在，覆盖替换此文件吗？");
                                        });
  // An empty message means there is nothing to report.
  if (!out.message.isEmpty()) prompts_.message(this, out.message, "电子教鞭");
}

// --- the annotated screen kept at the stop ----------------------------------------------------

void Tform9::keepAnnotatedScreen() {
  // Has to run before detachBoards, which drops canvasBoards_; after that the call returns without
  // saving.
  if (!autoSave_ || hooks_.autoSaveFolder.empty() || !canvasBoards_) return;
  QImage shot = canvasBoards_->annotatedScreen();
  if (shot.isNull()) return;
  // The hook is asked here, on the window thread; the worker gets the finished name.
  const QString name = hooks_.proposedName ? hooks_.proposedName() : QString();
  // The toolbar waits for the worker before it goes, so the worker may post to it; the
  // outcome comes back on the window thread, a failure as a notice that does not wait.
  autoSaver_.start([this, shot = std::move(shot), folder = hooks_.autoSaveFolder, name] {
    // The worker uses only its own copies of the picture, folder and name. It needs the toolbar
    // just as the target of the posted call, so members are written on the window thread alone.
    const AutoSaveOutcome out = autoSaveBoard(shot, folder, name);
    QMetaObject::invokeMethod(
        this,
        [this, out] {
          // Set only on success, so a failed save leaves the path of the last good one.
          if (out.result) lastAutoSave_ = out.path;
          else prompts_.notice(this, autoSaveFailureText(out), "电子教鞭");
        },
        Qt::QueuedConnection);
  });
}

// Waiting for the worker is not enough: its outcome is then still a queued call on this object.
// Sending the posted MetaCall events delivers it at once, so lastAutoSave_ or the failure notice
// is in place on return. Call it on the window thread, where those events belong.
void Tform9::waitForAutoSave() {
  autoSaver_.waitForDone();
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void Tform9::openAutoSaveFolder() {
  std::error_code ec;
  // Creates the folder if nothing has been saved yet; an existing one is left as it is. The error
  // code only keeps this from throwing, and the user is told about the opening alone.
  std::filesystem::create_directories(hooks_.autoSaveFolder, ec);
  const common::IoResult r = hooks_.openFolder ? hooks_.openFolder(hooks_.autoSaveFolder)
                                               : common::IoResult::failure("无法打开板书文件夹。");
  if (!r) prompts_.notice(this, QString::fromStdString(r.error), "电子教鞭");
}

void Tform9::openPicture() {
  if (!canvas_) return;
  // The dialog starts beside the last chosen save name: after "pictures/a.jpg" it opens in the
  // full path of "pictures". Before the first save the folder is empty.
  const QString folder = lastSaveName_.isEmpty() ? QString() : QFileInfo(lastSaveName_).absolutePath();
  const QString name = prompts_.openFileName(
      this, "打开图像文件",
      "图片 (*.bmp *.jpg *.jpeg *.BMP *.JPG *.JPEG);;Bitmaps (*.bmp);;"
      "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)",
      folder);
  if (name.isEmpty()) return;
  const OpenedPicture opened = openPictureFile(name, canvas_->model().pictureSize());
  // A null image marks the failure, and the reason comes with it. Returning here leaves the
  // picture and the undo state untouched.
  if (opened.image.isNull()) {
    prompts_.message(this, opened.error, "电子教鞭");
    return;
  }
  canvas_->model().insertPicture(opened.image);
  canvas_->repaintAll();
  updateHistoryButtons();
}

}  // namespace pointer
