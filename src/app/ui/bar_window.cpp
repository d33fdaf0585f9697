#include "app/ui/bar_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/ui/class_timetable_view.h"
#include "app/ui/info_board.h"
#include "app/ui/lesson_plan_editor.h"
#include "app/ui/notice.h"
#include "app/ui/settings_dialog.h"
#include "app/ui/timetable_editor.h"
#include "app/ui/lesson_hint_window.h"
#include "app/ui/shutdown_countdown.h"
#include "app/update_rule.h"
#include "common/removable_disk.h"
#include "platform/autorun.h"

namespace app {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QColor toQColor(common::Color c) {
  return QColor(common::colorRed(c), common::colorGreen(c), common::colorBlue(c));
}


// A message that does not stop the program: the bar keeps ticking behind it.
void showMessage(QWidget* parent, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Information, "晴川讲台通",
                              QString(text).replace('\r', '\n'), QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  box->show();
}

QRect screenRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

}  // namespace

TForm1::TForm1(AppContext& ctx, DockedWindows& docked)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      ctx_(ctx),
      docked_(docked),
      tracker_(std::make_unique<timetable::PeriodTracker>()) {
  setObjectName("TForm1");
  setWindowTitle("晴川讲台通");
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
  // Creation of the bar (the shared state starts empty): init, tray icon, hint window, autorun.
  buildMenu();
  init();

  tray_.setIcon(QIcon(QString::fromStdString(ctx_.fileUtf8("icon1.ico"))));
  tray_.setToolTip("晴川讲台通");
  tray_.setContextMenu(nullptr);
  connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason) {
    menu_->popup(QCursor::pos());
  });
  if (QSystemTrayIcon::isSystemTrayAvailable()) tray_.show();

  hintWindow_ = std::make_unique<TForm6>(font_.family());
  hintWindow_->move(x(), y() + height() + 20);
  hintWindow_->setTexts(qs(tracker_->hint().heading), qs(tracker_->hint().body));

  classTimetable_ = std::make_unique<TForm13>(ctx_);

  infoBoard_ = std::make_unique<Tinfoform>(
      ctx_.clock, font_.family(), qs(s.schoolname + s.classname + "班："), text_,
      [this] { fhint = false; });

  fautorun = s.autorun;
  if (fautorun) checkAutorun();

  timer1_.setInterval(5000);
  connect(&timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
  timer1_.start();
  timer2_.setInterval(1'000'000);
  connect(&timer2_, &QTimer::timeout, this, &TForm1::Timer2Timer);
  timer2_.start();
  starttimer_.setInterval(10'000);
  starttimer_.setSingleShot(true);
  connect(&starttimer_, &QTimer::timeout, this, &TForm1::starttimerTimer);
  starttimer_.start();
}

TForm1::~TForm1() = default;

void TForm1::init() {
  fontop = true;
  tracker_->reset();
  QDir::setCurrent(QString::fromStdString(common::pathToUtf8(ctx_.dataDir)));
  fform7 = false;
  syncRollCallCheck();
  classnow.clear();

  const common::DateTime now = ctx_.clock.now();
  const PlanLoad plan = loadPlanInto(*tracker_, ctx_.dataDir, now, fontop);
  s = plan.settings;

  font_ = QFont(s.fontname.empty() ? font().family() : qs(s.fontname));
  font_.setPointSize(s.fontsize);
  applyAppearance();
  const QRect scr = screenRect();
  // A position saved on a larger screen must not leave the bar out of reach.
  const int left = std::clamp(s.left, scr.left(), std::max(scr.left(), scr.right() - 40));
  const int top = std::clamp(s.top, scr.top(), std::max(scr.top(), scr.bottom() - 20));
  move(left, top);
  if (autoHideAction_) autoHideAction_->setChecked(s.fhide);
  if (onTopAction_) onTopAction_->setChecked(true);
  setStaysOnTop(true);

  fhint = true;

  const common::IniFile mylesson(ctx_.file(timetable::kSubjectsFile));
  const QString line = qs(timetable::initBarText(mylesson, now.weekday, s.classname));
  setToolTip(line);
  setBarText(line);
  if (!plan.result.ok) showMessage(this, qs(plan.result.error));
}

void TForm1::applyAppearance() {
  colors_ = appearanceColors(s.ftransparent, s.fautocolor, s.fontcolor, s.backcolor,
                             s.bordercolor, ctx_.random);
  setWindowOpacity(opacityFromTransparency(s.trandparentvalue) / 255.0);
  relayout();
}

void TForm1::setBarText(const QString& text) {
  text_ = text;
  relayout();
}

int TForm1::shadowOffset() const { return font_.pointSize() / 20 + 1; }

int TForm1::frameWidth() const {
  // The panel's inner border is a tenth of the text's height, plus the bar's own line; the
  // transparent bar has neither.
  if (s.ftransparent) return 0;
  return std::max(1, (QFontMetrics(font_).height() + shadowOffset()) / 10) + 1;
}

void TForm1::relayout() {
  const QFontMetrics fm(font_);
  const int labelW = fm.horizontalAdvance(text_) + shadowOffset() + 2;
  const int labelH = fm.height() + shadowOffset();
  setFixedSize(labelW + 2 * frameWidth(), labelH + 2 * frameWidth());
  update();
}

void TForm1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int offset = shadowOffset();
  const QFontMetrics fm(font_);
  const int border = frameWidth();
  if (s.ftransparent) {
    // Black is the see-through key colour: nothing is painted there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    p.fillRect(rect(), toQColor(colors_.panel));
    if (s.fborder) {
      p.setPen(toQColor(colors_.panel).lighter(150));
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.fillRect(rect().adjusted(border, border, -border, -border), toQColor(colors_.back));
  }
  p.setFont(font_);
  const int baseline = border + fm.ascent();
  if (!s.ftransparent || colors_.shadow != common::kBlack) {
    p.setPen(toQColor(colors_.shadow));
    p.drawText(border, baseline, text_);
  }
  p.setPen(toQColor(colors_.text));
  p.drawText(border + offset, baseline + offset, text_);
  if (!painted_) {
    painted_ = true;
    emit firstPainted();
  }
}

void TForm1::Timer1Timer() {
  timetable::TickInputs in;
  in.fhint = fhint;
  in.fform7 = fform7;
  in.pointerChecked = docked_.pointerChecked();
  in.rollcallDocked = docked_.rollCallDocked();
  in.pointerDocked = docked_.pointerDocked();
  applyTick(tracker_->tick(ctx_.clock.now(), in));
}

void TForm1::applyTick(const timetable::TickResult& r) {
  if (r.slideBoardUp) infoBoard_->startSlideUp();
  if (r.openShutdownCountdown) {
    timer1_.stop();
    TForm16 countdown(ctx_.platform, [this] {
      s.fautopoweroff = false;
      auto bs = tracker_->settings();
      bs.fautopoweroff = false;
      tracker_->setSettings(bs);
    });
    countdown.move(screenRect().center() - countdown.rect().center());
    countdown.exec();
    timer1_.start();
  }
  if (r.lessonstr) lessonstr = qs(*r.lessonstr);
  if (r.hint) hintWindow_->setTexts(qs(r.hint->heading), qs(r.hint->body));
  if (r.barText) setBarText(qs(*r.barText));
  if (r.barVisibility == timetable::BarVisibility::Show) show();
  if (r.barVisibility == timetable::BarVisibility::Hide) hide();
  if (r.classnow) classnow = qs(*r.classnow);
  if (r.boardMessage) infoBoard_->setMessage(qs(*r.boardMessage));
  if (r.openRollCallDocked && docked_.hasRollCall()) {
    form7created = true;
    fform7 = true;
    docked_.openRollCallDocked(r.rollCallOpacity80);
    syncRollCallCheck();
  }
  if (r.openPointerDocked && docked_.hasPointer()) {
    form9created = true;
    docked_.openPointerDocked();
  }
  if (r.boardPopUp) infoBoard_->popUp();
  const std::string bell = ctx_.fileUtf8(r.bellFile);
  for (int i = 0; i < r.bellStarts; ++i) ctx_.platform.playSound(bell, nullptr);
  if (r.lessonStarted) {
    raise();
    update();
  }
  if (r.leaveTopmost) {
    setStaysOnTop(false);
    show();
    raise();
  }
  if (r.closeRollCall) docked_.closeRollCall();
  if (r.clearRollCallFlag) {
    fform7 = false;
    syncRollCallCheck();
  }
  if (r.closePointer) docked_.closePointer();
  if (r.newColourScheme && s.fautocolor) applyRandomScheme();
  if (!r.reportSounds.empty()) playSequence(r.reportSounds);
  if (r.quit) {
    timer1_.stop();
    QMessageBox::critical(this, "晴川讲台通", qs(r.quitMessage).replace('\r', '\n'));
    close();
  }
}

void TForm1::playSequence(std::vector<std::string> files) {
  // One sound after another, each to its end, while the window goes on working.
  if (files.empty()) return;
  const std::string first = ctx_.fileUtf8(files.front());
  files.erase(files.begin());
  ctx_.platform.playSound(first, [this, rest = std::move(files)]() mutable {
    playSequence(std::move(rest));
  });
}

void TForm1::Timer2Timer() {
  if (!tracker_->reshowCheck(ctx_.clock.now())) return;
  show();
  raise();
  colors_.back = common::kBlack;
  update();
}

void TForm1::starttimerTimer() {
  starttimer_.stop();
  if (s.jiaobian == 2 && docked_.hasPointer()) {
    form9created = true;
    docked_.openPointerDocked();
  }
  if (s.dianmin == 2 && docked_.hasRollCall()) {
    form7created = true;
    fform7 = true;
    docked_.openRollCallDocked(false);
    syncRollCallCheck();
  }
}

void TForm1::syncRollCallCheck() {
  if (rollCallAction_) rollCallAction_->setChecked(fform7);
}

void TForm1::toggleRollCall() {
  if (!docked_.hasRollCall()) return;
  if (fform7) {
    docked_.closeRollCall();
    fform7 = false;
    setStaysOnTop(true);
    show();
  } else {
    fform7 = true;
    form7created = true;
    docked_.openRollCallFromMenu(tracker_->newstatus() == 1);
  }
  syncRollCallCheck();
}

void TForm1::rollCallClosed() {
  fform7 = false;
  syncRollCallCheck();
}

void TForm1::applyRandomScheme() {
  const RandomScheme scheme = randomScheme(s.ftransparent, ctx_.random);
  colors_.text = scheme.colors.text;
  colors_.shadow = scheme.colors.shadow;
  s.fontcolor = scheme.fontcolor;
  s.bordercolor = scheme.bordercolor;
  if (!s.ftransparent) {
    colors_.back = scheme.colors.back;
    colors_.panel = scheme.colors.panel;
    colors_.bar = scheme.colors.bar;
    s.backcolor = *scheme.backcolor;
  }
  update();
}

void TForm1::applyFixedScheme(FixedScheme scheme) {
  const FixedColors c = fixedScheme(scheme);
  colors_.text = c.text;
  if (!s.ftransparent) colors_.back = c.back;
  s.fontcolor = colors_.text;
  s.backcolor = colors_.back;
  update();
}

void TForm1::setFontSize(int points) {
  font_.setPointSize(points);
  s.fontsize = points;
  relayout();
}

void TForm1::placeBar(BarPosition position) {
  const QRect scr = screenRect();
  move(barLeftFor(position, scr.width(), width()), 0);
}

void TForm1::setStaysOnTop(bool on) {
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on) return;
  // Changing a window's flags takes it off the screen; a bar that was shown stays shown.
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) show();
}

void TForm1::toggleOnTop() {
  fontop = !(windowFlags() & Qt::WindowStaysOnTopHint);
  setStaysOnTop(fontop);
  onTopAction_->setChecked(fontop);
  auto bs = tracker_->settings();
  bs.fontop = fontop;
  tracker_->setSettings(bs);
  show();
  raise();
  update();
}

void TForm1::toggleAutoHide() {
  s.fhide = !s.fhide;
  autoHideAction_->setChecked(s.fhide);
  auto bs = tracker_->settings();
  bs.fhide = s.fhide;
  tracker_->setSettings(bs);
  setVisible(!s.fhide);
  common::IniFile ini(ctx_.file(kMainSettingsFile));
  if (auto r = ini.writeBool(kInfo, "fhide", s.fhide); !r) showMessage(this, qs(r.error));
}

void TForm1::buildMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName("barMenu");
  QMenu* look = menu_->addMenu("外观");
  // Hidden commands that open the editors (the settings dialog reaches them too).
  look->addAction("设置班级及学生...", this, [this] { openClassSettings(); })->setVisible(false);
  look->addAction("设置课程表...", this, [this] { openLessonPlanEditor(); })->setVisible(false);
  look->addAction("设置时间表...", this, [this] { openTimetableEditor(); })->setVisible(false);
  QMenu* sizes = look->addMenu("字体大小");
  fontGroup_ = new QActionGroup(this);
  const char* sizeNames[] = {"很小", "小", "中", "大", "很大"};
  for (size_t i = 0; i < kFontSizes.size(); ++i) {
    QAction* a = sizes->addAction(sizeNames[i]);
    a->setCheckable(true);
    a->setChecked(i == 2);
    fontGroup_->addAction(a);
    const int points = kFontSizes[i];
    connect(a, &QAction::triggered, this, [this, points] { setFontSize(points); });
  }
  sizes->addAction("更多...", this, [this] { openSettings(); });
  QMenu* schemes = look->addMenu("配色方案");
  schemes->addAction("黑白", this, [this] { applyFixedScheme(FixedScheme::BlackWhite); });
  schemes->addAction("白黑", this, [this] { applyFixedScheme(FixedScheme::WhiteBlack); });
  schemes->addAction("红黑", this, [this] { applyFixedScheme(FixedScheme::RedBlack); });
  schemes->addAction("更多方案...", this, [this] { openSettings(); });
  QAction* autoScheme = schemes->addAction("自动", this, [this] { applyRandomScheme(); });
  autoScheme->setCheckable(true);
  autoScheme->setChecked(true);
  schemes->setDefaultAction(autoScheme);
  QMenu* positions = look->addMenu("位置");
  positionGroup_ = new QActionGroup(this);
  const std::pair<const char*, BarPosition> places[] = {{"左上", BarPosition::LeftTop},
                                                        {"中上", BarPosition::CentreTop},
                                                        {"右上", BarPosition::RightTop}};
  for (const auto& [name, pos] : places) {
    QAction* a = positions->addAction(name);
    a->setCheckable(true);
    a->setChecked(pos == BarPosition::CentreTop);
    positionGroup_->addAction(a);
    connect(a, &QAction::triggered, this, [this, pos = pos] { placeBar(pos); });
  }
  menu_->addAction("设置...", this, [this] { openSettings(); });

  // "电子教鞭": toggles the pointer toolbar; its check mark mirrors whether the toolbar is open.
  if (docked_.hasPointer()) {
    QAction* pointerAction = menu_->addAction("电子教鞭");
    pointerAction->setObjectName("N24");
    pointerAction->setCheckable(true);
    connect(pointerAction, &QAction::triggered, this, [this](bool checked) {
      if (checked) {
        form9created = true;
        docked_.openPointer();
      } else {
        docked_.closePointer();
      }
    });
    connect(menu_, &QMenu::aboutToShow, pointerAction,
            [this, pointerAction] { pointerAction->setChecked(docked_.pointerChecked()); });
  }

  if (docked_.hasRollCall()) {
    rollCallAction_ = menu_->addAction("课堂点名", this, [this] { toggleRollCall(); });
    rollCallAction_->setCheckable(true);
  }

  onTopAction_ = menu_->addAction("总在最前", this, [this] { toggleOnTop(); });
  onTopAction_->setCheckable(true);
  onTopAction_->setChecked(true);
  autoHideAction_ = menu_->addAction("自动隐藏", this, [this] { toggleAutoHide(); });
  autoHideAction_->setCheckable(true);
  menu_->addAction("显示桌面", this, [this] { ctx_.platform.toggleDesktop(); });
  menu_->addAction("关闭屏幕", this, [this] { ctx_.platform.monitorOff(); });

  // A hidden chain of region and school menus that ends in the class timetable view.
  QMenu* chain = menu_->addMenu("课程表");
  chain->menuAction()->setVisible(false);
  chain->addMenu("本地区")->addMenu("本校")->addAction("课程表", this, [this] { showClassTimetable(); });

  QMenu* help = menu_->addMenu("帮助\\升级\\版权信息");
  help->addAction("使用帮助...", this, [this] {
    QDialog dialog(this);
    dialog.setWindowTitle("使用帮助");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("点击讲台通的时间条打开菜单；拖动时间条可以移动它。", &dialog));
    auto* button = new QPushButton("使用教程", &dialog);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, &dialog, [this, &dialog] {
      const std::string pdf = ctx_.fileUtf8("讲台通使用说明.pdf");
      if (!QFileInfo::exists(qs(pdf)) || !ctx_.platform.openPath(pdf).ok) {
        QMessageBox::information(&dialog, "使用帮助",
                                 "无法打开 讲台通使用说明.pdf，请检查文件是清洁存在!");
      }
    });
    dialog.exec();
  });
  help->addAction("关于...", this, [this] {
    QMessageBox::about(this, "关于", "晴川讲台通\n教师的讲台助手：课时提醒、课堂点名、电子教鞭。");
  });
  help->addAction("升级", this, [this] { updateFromDisk(); });
  menu_->addAction("退出", this, [this] { close(); });
}

void TForm1::updateFromDisk() {
  const std::string root = common::findRemovableDiskRoot(ctx_.platform.drives());
  std::optional<std::int64_t> diskTime, ownTime;
  if (!root.empty()) {
    if (auto t = ctx_.platform.fileTimes(root + (root.back() == '/' ? "" : "/") + "classbell.exe")) {
      diskTime = t->modified;
    }
    if (auto t = ctx_.platform.fileTimes(QCoreApplication::applicationFilePath().toStdString())) {
      ownTime = t->modified;
    }
  }
  const std::string updater = ctx_.fileUtf8("update.exe");
  const UpdateDecision d = decideUpdate(root, diskTime, ownTime, QFileInfo::exists(qs(updater)));
  if (d == UpdateDecision::StartUpdater) {
    if (auto r = ctx_.platform.startProgram(updater, {}); !r) {
      QMessageBox::information(this, "升级", qs(r.error));
      return;
    }
    close();
    return;
  }
  QMessageBox::information(this, "升级", qs(updateMessage(d)));
}

void TForm1::checkAutorun() {
  const std::string command =
      "\"" + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdString() + "\"";
  if (!platform::ensureAutorun(ctx_.platform, "classbell", command).result.ok) {
    showMessage(this,
                "无法写入注册表，请检查是否有杀毒软件阻止了，请重新启动本软件。\r杀毒软件提示时，请选择允许！");
  }
}

void TForm1::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) dragging_ = true;
  lastPoint_ = pressPoint_ = e->globalPosition().toPoint();
}

void TForm1::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->globalPosition().toPoint();
  if (dragging_) {
    move(pos() + (p - lastPoint_));
    hintWindow_->move(x(), y() + height() + 30);
    lastPoint_ = p;
  }
  if (s.lessonhint) {
    hintWindow_->move(x(), y() + height() + 30);
    hintWindow_->hoverOpen();
  }
}

void TForm1::mouseReleaseEvent(QMouseEvent* e) {
  dragging_ = false;
  const QPoint p = e->globalPosition().toPoint();
  if (isClick(pressPoint_.x(), pressPoint_.y(), p.x(), p.y())) {
    // The lesson panel slides out under the bar, where the menu opens: it would cover the menu.
    hintWindow_->foldNow();
    menu_->popup(mapToGlobal(QPoint(0, height())));
  }
}

void TForm1::mouseDoubleClickEvent(QMouseEvent*) { applyRandomScheme(); }

void TForm1::saveOnClose() {
  ClosingState st;
  st.fontname = font_.family().toStdString();
  st.fontsize = font_.pointSize();
  st.fontcolor = colors_.text;
  st.backcolor = colors_.back;
  st.top = y();
  st.left = x();
  st.fhide = s.fhide;
  st.form7top = s.form7top;
  st.form9left = s.form9left;
  st.form9top = s.form9top;
  st.schoolname = s.schoolname;
  st.classname = s.classname;
  st.autotimetable = s.autotimetable;
  common::IniFile ini(ctx_.file(kMainSettingsFile));
  if (auto r = saveClosingState(ini, st); !r) {
    QMessageBox::warning(nullptr, "晴川讲台通", qs(r.error));
  }
}

void TForm1::closeEvent(QCloseEvent* e) {
  tray_.hide();
  timer1_.stop();
  saveOnClose();
  e->accept();
  QCoreApplication::quit();
}

// --- the editors and dialogs ------------------------------------------------------------

std::unique_ptr<TForm5> TForm1::makeSettingsDialog(QWidget* parent) {
  return std::make_unique<TForm5>(ctx_, *this, parent);
}

std::unique_ptr<TForm4> TForm1::makeLessonPlanEditor(QWidget* parent) {
  TForm4::Hooks hooks;
  if (openers.classSettings) hooks.classSettings = openers.classSettings;
  hooks.saved = [this] { init(); };
  return std::make_unique<TForm4>(ctx_, std::move(hooks), parent);
}

std::unique_ptr<TForm2> TForm1::makeTimetableEditor(QWidget* parent) {
  TForm2::Hooks hooks;
  hooks.autotimetableChanged = [this](bool on) { s.autotimetable = on; };
  hooks.saved = [this] { init(); };
  return std::make_unique<TForm2>(ctx_, qs(s.timetable), s.autotimetable, std::move(hooks), parent);
}

void TForm1::openSettings() {
  auto dialog = makeSettingsDialog();
  dialog->adjustSize();
  dialog->move(screenRect().center() - dialog->rect().center());
  dialog->exec();
}

void TForm1::openLessonPlanEditor(QWidget* parent) { makeLessonPlanEditor(parent)->exec(); }

void TForm1::openTimetableEditor(QWidget* parent) { makeTimetableEditor(parent)->exec(); }

void TForm1::openClassSettings(QWidget* parent) {
  if (openers.classSettings) openers.classSettings(parent ? parent : this);
}

void TForm1::showClassTimetable() {
  showNotice(this,
             "哈哈哈！这个功能没什么用！只是显示本班课程表而已，又不能修改，你真有耐心呀，终于点进来了！！！");
  classTimetable_->show();
  classTimetable_->raise();
}

void TForm1::previewFontFace(const QString& family) {
  font_.setFamily(family);
  relayout();
}

void TForm1::previewFontSize(int points) { setFontSize(points); }

void TForm1::previewTextColor(common::Color c) {
  colors_.text = c;
  s.fontcolor = c;
  update();
}

void TForm1::previewBackColor(common::Color c) {
  colors_.back = c;
  s.backcolor = c;
  update();
}

void TForm1::previewBorderColor(common::Color c) {
  colors_.panel = c;
  s.bordercolor = c;
  update();
}

void TForm1::previewOpacity(int percent) {
  setWindowOpacity(opacityFromTransparency(percent) / 255.0);
}

void TForm1::previewTransparent(bool on) {
  s.ftransparent = on;
  if (on) {
    colors_.back = colors_.panel = colors_.bar = common::kBlack;
  } else {
    colors_.panel = s.bordercolor;
    colors_.back = s.backcolor;
  }
  relayout();
}

void TForm1::previewBorder(bool on) {
  s.fborder = on;
  update();
}

}  // namespace app
