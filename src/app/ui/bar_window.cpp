#include "app/ui/bar_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "app/main_settings.h"
#include "app/ui/class_timetable_view.h"
#include "app/ui/info_board.h"
#include "app/ui/lesson_hint_window.h"
#include "app/ui/lesson_plan_editor.h"
#include "app/ui/program_upkeep.h"
#include "app/ui/settings_dialog.h"
#include "app/ui/shutdown_countdown.h"
#include "app/ui/timetable_editor.h"
#include "common/data_files.h"
#include "qtcommon/colour.h"
#include "schoolshare/ui/share_sync.h"
#include "session/edge_dock.h"
#include "session/ui/screen_geometry.h"
#include "session/ui/step_aside.h"
#include "session/ui/topmost_guard.h"
#include "timetable/lesson_plan.h"
#include "qtcommon/utf8_text.h"

namespace app {
namespace {

using qtcommon::toQColor;

using qtcommon::qs;

QString greeting(const common::MainSettings& s) { return qs(s.schoolname + s.classname + "班："); }

}  // namespace

TForm1::TForm1(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
               session::Subsystems subsystems)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      ctx_(ctx),
      state_(state),
      prompts_(prompts),
      subsystems_(std::move(subsystems)),
      editors_(ctx, state, prompts, subsystems_, [this] { reloadPlan(); }),
      tracker_(std::make_unique<timetable::PeriodTracker>()) {
  setObjectName("TForm1");
  setWindowTitle("晴川讲台通");
  session::keepAboveOthers(this);
  session::keepFirstPlacesClear(this);
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
  for (const session::Subsystem& sub : subsystems_) {
    if (sub.rollCallDock && !rollCall_) rollCall_ = sub.rollCallDock;
    if (sub.pointerDock && !pointer_) pointer_ = sub.pointerDock;
  }
  menu_ = std::make_unique<BarMenu>(*this, ctx_, prompts_, subsystems_);
  // The check marks follow the state at once (the roll-call panel's own "关闭" clears the mark
  // of "课堂点名"); the subsystems hear of new settings.
  connect(&state_, &session::SessionState::changed, this, [this](session::Change what) {
    menu_->updateCheckMarks();
    if (what != session::Change::Settings) return;
    for (const session::Subsystem& sub : subsystems_) {
      if (sub.settingsChanged) sub.settingsChanged();
    }
  });
  init();
  placeFromSettings();

  tray_.setIcon(QIcon(qs(ctx_.fileUtf8(common::files::kTrayIcon))));
  tray_.setToolTip("晴川讲台通");
  connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason) {
    menu_->menu()->popup(QCursor::pos());
  });
  if (QSystemTrayIcon::isSystemTrayAvailable()) tray_.show();

  hintWindow_ = std::make_unique<TForm6>(font_.family());
  hintWindow_->move(x(), y() + height() + 20);
  hintWindow_->setTexts(qs(tracker_->hint().heading), qs(tracker_->hint().body));

  classTimetable_ = std::make_unique<TForm13>(ctx_, prompts_);

  infoBoard_ = std::make_unique<Tinfoform>(ctx_.clock, font_.family(), greeting(state_.settings()),
                                           text_, [this] { fhint_ = false; });
  // Both step aside while the pointer's canvas is up: the hint opens again at the next hover;
  // a board that was coming down or down on the screen slides down again when the pointer ends.
  TForm6* hint = hintWindow_.get();
  session::stepAsideWhilePointer(hint, state_, {{}, [hint] { hint->foldNow(); }, [] {}});
  Tinfoform* board = infoBoard_.get();
  session::stepAsideWhilePointer(
      board, state_,
      {[board] { return board->isVisible() && (board->slidingDown() || board->y() > -board->height()); },
       {},
       [board] { board->popUp(); }});

  // The autorun value as the settings had it when the program started.
  if (state_.settings().autorun) ensureAutorun(ctx_.platform, prompts_, this);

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
  for (const session::Subsystem& sub : subsystems_) {
    if (sub.started) sub.started();
  }
}

TForm1::~TForm1() {
  // Nothing of the bar hears the state while its parts go.
  disconnect(&state_, nullptr, this, nullptr);
}

// --- loading the settings and the plan ---------------------------------------------------

void TForm1::init() {
  reloadSettings();
  reloadPlan();
}

void TForm1::reloadSettings() {
  const common::IniFile ini(ctx_.file(common::files::kMainSettings));
  common::MainSettings s = common::loadMainSettings(ini);
  const bool reload = settingsLoaded_;
  const std::string oldShare = state_.settings().schoolshare;
  if (settingsLoaded_) {
    // Where the docked windows went in this run is written only at exit: the file still holds
    // the places of the last run.
    s.form7top = state_.settings().form7top;
    s.form9left = state_.settings().form9left;
    s.form9top = state_.settings().form9top;
  }
  settingsLoaded_ = true;
  state_.setSettings(s);
  font_ = QFont(s.fontname.empty() ? font().family() : qs(s.fontname));
  font_.setPointSize(s.fontsize);
  applyAppearance(s);
  fontop_ = true;
  menu_->setAutoHide(s.fhide);
  menu_->setOnTop(true);
  setStaysOnTop(true);
  fhint_ = true;
  updateTrackerSettings();
  if (infoBoard_) infoBoard_->setGreeting(greeting(s));
  if (const common::IoResult r = ini.readResult(); !r) prompts_.notice(this, qs(r.error));
  // Another school share (or none): the timetable may come from elsewhere now.
  if (reload && s.schoolshare != oldShare) reloadTimetable();
}

void TForm1::reloadPlan() {
  tracker_->reset();
  state_.setRollCallOpen(false);
  state_.setClassnow({});

  const common::DateTime now = ctx_.clock.now();
  // Read again while running, a file that fails leaves the times in use: the bar counts on.
  const PlanLoad plan = loadPlanInto(*tracker_, ctx_.dataDir, now, fontop_, planLoaded_);
  planSource_ = plan.source;
  // The timetable chosen for this month is what the bar uses now.
  if (plan.settings.timetable != state_.settings().timetable) {
    common::MainSettings s = state_.settings();
    s.timetable = plan.settings.timetable;
    state_.setSettings(s);
  }
  updateTrackerSettings();

  const common::IniFile mylesson(ctx_.file(common::files::kLessonPlan));
  const QString line =
      qs(timetable::initBarText(mylesson, now.weekday, state_.settings().classname));
  setToolTip(line);
  setBarText(line);
  if (!plan.result.ok) {
    // Each problem once: a school share that stays unreachable is not reported at every reload.
    prompts_.noticeOnce(this, "timetable " + qs(plan.result.error),
                        qs(plan.result.error) + (planLoaded_ ? "\n仍按原来的时间表计时。" : ""));
  }
  planLoaded_ = planLoaded_ || plan.result.ok;
}

void TForm1::reloadTimetable() {
  const TimetableSwap swap =
      swapTimetable(*tracker_, ctx_.dataDir, ctx_.clock.now(), state_.settings().timetable);
  if (!swap.result) return;
  planSource_ = swap.source;
  if (swap.source.timetable != state_.settings().timetable) {
    common::MainSettings s = state_.settings();
    s.timetable = swap.source.timetable;
    state_.setSettings(s);
    updateTrackerSettings();
  }
}

void TForm1::setSchoolShare(schoolshare::ShareSync* sync) {
  if (schoolShare_) disconnect(schoolShare_, nullptr, this, nullptr);
  schoolShare_ = sync;
  if (sync) connect(sync, &schoolshare::ShareSync::copiesChanged, this, &TForm1::reloadTimetable);
}

void TForm1::updateTrackerSettings() {
  timetable::BarSettings bs;
  static_cast<common::MainSettings&>(bs) = state_.settings();
  bs.fontop = fontop_;
  tracker_->setSettings(bs);
}

void TForm1::placeFromSettings() {
  // A position saved on a larger screen, or on a screen that is gone, must not leave the bar
  // out of reach.
  const common::MainSettings& s = state_.settings();
  const QRect scr = session::screenRectAt(QPoint(s.left, s.top));
  const int left = std::clamp(s.left, scr.left(), std::max(scr.left(), scr.right() - 40));
  const int top = std::clamp(s.top, scr.top(), std::max(scr.top(), scr.bottom() - 20));
  move(left, top);
}

QRect TForm1::barScreen() const { return session::screenRectOf(this); }

// --- appearance ---------------------------------------------------------------------------

void TForm1::applyAppearance(const common::MainSettings& s) {
  transparent_ = s.ftransparent;
  border_ = s.fborder;
  colors_ = appearanceColors(s.ftransparent, s.fautocolor, s.fontcolor, s.backcolor,
                             s.bordercolor, ctx_.random);
  setWindowOpacity(opacityFromTransparency(s.trandparentvalue) / 255.0);
  relayout();
}

TForm1::Look TForm1::currentLook() const {
  return {colors_, font_, windowOpacity(), transparent_, border_};
}

void TForm1::showLook(const Look& look) {
  colors_ = look.colors;
  font_ = look.font;
  transparent_ = look.transparent;
  border_ = look.border;
  setWindowOpacity(look.opacity);
  relayout();
}

void TForm1::setBarText(const QString& text) {
  text_ = text;
  // What screen readers read out (and what end-to-end checks read).
  setAccessibleName(text);
  relayout();
}

int TForm1::shadowOffset() const { return font_.pointSize() / 20 + 1; }

int TForm1::frameWidth() const {
  // The panel's inner border is a tenth of the text's height, plus the bar's own line; the
  // transparent bar has neither.
  if (transparent_) return 0;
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
  if (transparent_) {
    // Black is the see-through key colour: nothing is painted there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    p.fillRect(rect(), toQColor(colors_.panel));
    if (border_) {
      p.setPen(toQColor(colors_.panel).lighter(150));
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.fillRect(rect().adjusted(border, border, -border, -border), toQColor(colors_.back));
  }
  p.setFont(font_);
  const int baseline = border + fm.ascent();
  if (!transparent_ || colors_.shadow != common::kBlack) {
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

// --- the tracker --------------------------------------------------------------------------

void TForm1::Timer1Timer() {
  timetable::TickInputs in;
  in.fhint = fhint_;
  in.fform7 = state_.rollCallOpen();
  in.pointerChecked = pointer_ && pointer_->isOpen();
  in.rollcallDocked = rollCall_ && rollCall_->docked();
  in.pointerDocked = pointer_ && pointer_->docked();
  applyTick(tracker_->tick(ctx_.clock.now(), in));
}

void TForm1::applyTick(const timetable::TickResult& r) {
  if (r.slideBoardUp) infoBoard_->startSlideUp();
  if (r.openShutdownCountdown) openShutdownCountdown();
  if (r.lessonstr) lessonstr_ = qs(*r.lessonstr);
  if (r.hint) hintWindow_->setTexts(qs(r.hint->heading), qs(r.hint->body));
  if (r.barText) setBarText(qs(*r.barText));
  if (r.barVisibility == timetable::BarVisibility::Show && !hiddenByCommand_) show();
  if (r.barVisibility == timetable::BarVisibility::Hide) hide();
  if (r.classnow) state_.setClassnow(*r.classnow);
  if (r.boardMessage) infoBoard_->setMessage(qs(*r.boardMessage));
  if (r.openRollCallDocked && rollCall_) {
    state_.setRollCallOpen(true);
    rollCall_->openDocked(r.rollCallOpacity80);
  }
  if (r.openPointerDocked && pointer_) pointer_->openDocked();
  if (r.openRollCallDocked || r.openPointerDocked) separateDockedWindows();
  if (r.boardPopUp) {
    if (hiddenByCommand_) boardDue_ = true;
    else infoBoard_->popUp();
  }
  const std::string bell = ctx_.fileUtf8(r.bellFile);
  for (int i = 0; i < r.bellStarts; ++i) ctx_.platform.playSound(bell, nullptr);
  if (r.lessonStarted) {
    raiseIfShown();
    update();
  }
  if (r.leaveTopmost) {
    setStaysOnTop(false);
    raiseIfShown();
  }
  if (r.closeRollCall && rollCall_) rollCall_->close();
  if (r.clearRollCallFlag) state_.setRollCallOpen(false);
  if (r.closePointer && pointer_) pointer_->close();
  if (r.newColourScheme && state_.settings().fautocolor) applyRandomScheme();
  if (!r.reportSounds.empty()) playSequence(r.reportSounds);
  if (r.quit) {
    timer1_.stop();
    prompts_.message(this, qs(r.quitMessage), {}, session::Prompts::Icon::Critical);
    close();
  }
}

void TForm1::openShutdownCountdown() {
  // The tick stops while the countdown runs and starts again whatever ends it; the countdown
  // is an ordinary window, so the bar's timer handler returns at once.
  if (shutdown_ && shutdown_->isVisible()) return;
  timer1_.stop();
  shutdown_ = std::make_unique<TForm16>(
      [this](std::function<void(common::IoResult)> done) {
        ctx_.platform.shutdownNow(std::move(done));
      },
      prompts_);
  connect(shutdown_.get(), &TForm16::ended, this, [this](bool cancelled) {
    if (cancelled) {
      // Not again in this run of the settings: the next reload brings the stored value back.
      common::MainSettings s = state_.settings();
      s.fautopoweroff = false;
      state_.setSettings(s);
      updateTrackerSettings();
    }
    timer1_.start();
  });
  shutdown_->adjustSize();
  shutdown_->move(barScreen().center() - shutdown_->rect().center());
  shutdown_->show();
  shutdown_->raise();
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
  for (const session::Subsystem& sub : subsystems_) {
    if (sub.startUp) sub.startUp();
  }
  const common::MainSettings& s = state_.settings();
  if (s.jiaobian == 2 && pointer_) pointer_->openDocked();
  if (s.dianmin == 2 && rollCall_) {
    state_.setRollCallOpen(true);
    rollCall_->openDocked(false);
  }
  separateDockedWindows();
}

void TForm1::separateDockedWindows() {
  // With the default places both windows dock at the same spot; the toolbar goes below the
  // panel (or above it) so that neither covers the other.
  if (!rollCall_ || !pointer_ || !rollCall_->docked() || !pointer_->docked()) return;
  const QRect panel = rollCall_->frame();
  const QRect toolbar = pointer_->frame();
  if (const auto top = session::topBesides(panel, toolbar, session::screenRectAt(panel.center()))) {
    pointer_->moveDockedTop(*top);
  }
}

void TForm1::raiseIfShown() {
  if (isVisible()) raise();
}

void TForm1::hideBar() {
  hiddenByCommand_ = true;
  hide();
  hintWindow_->foldNow();
  hintWindow_->hide();
}

void TForm1::showBar(bool visible) {
  hiddenByCommand_ = false;
  if (visible) {
    show();
    hintWindow_->show();
    raise();
  }
  if (boardDue_) {
    boardDue_ = false;
    infoBoard_->popUp();
  }
}

bool TForm1::inLesson() const { return tracker_->newstatus() == timetable::Status::Lesson; }

session::BarAccess::Copy TForm1::barCopy() const {
  const common::Color c = colors_.text;
  return {text_, font_, QColor(common::colorRed(c), common::colorGreen(c), common::colorBlue(c)),
          pos()};
}

void TForm1::backOnTop() {
  setStaysOnTop(true);
  raiseIfShown();
}

// --- menu commands ------------------------------------------------------------------------

void TForm1::applyRandomScheme() {
  common::MainSettings s = state_.settings();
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
  state_.setSettings(s);
  update();
}

void TForm1::applyFixedScheme(FixedScheme scheme) {
  const FixedColors c = fixedScheme(scheme);
  colors_.text = c.text;
  if (!transparent_) colors_.back = c.back;
  common::MainSettings s = state_.settings();
  s.fontcolor = colors_.text;
  s.backcolor = colors_.back;
  state_.setSettings(s);
  update();
}

void TForm1::setFontSize(int points) {
  font_.setPointSize(points);
  common::MainSettings s = state_.settings();
  s.fontsize = points;
  state_.setSettings(s);
  relayout();
}

void TForm1::placeBar(BarPosition position) {
  const QRect scr = barScreen();
  move(scr.x() + barLeftFor(position, scr.width(), width()), scr.y());
}

void TForm1::setStaysOnTop(bool on) {
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on) return;
  // Changing a window's flags takes it off the screen; a bar that was shown stays shown.
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) show();
}

void TForm1::toggleOnTop() {
  fontop_ = !(windowFlags() & Qt::WindowStaysOnTopHint);
  setStaysOnTop(fontop_);
  menu_->setOnTop(fontop_);
  updateTrackerSettings();
  raiseIfShown();
  update();
}

void TForm1::toggleAutoHide() {
  common::MainSettings s = state_.settings();
  s.fhide = !s.fhide;
  constexpr std::string_view keys[] = {"fhide"};
  const common::IoResult saved = state_.change(s, keys);
  menu_->setAutoHide(s.fhide);
  updateTrackerSettings();
  setVisible(!s.fhide);
  if (!saved) prompts_.notice(this, qs(saved.error));
}

void TForm1::updateFromDisk() {
  app::updateFromDisk(ctx_, prompts_, this, [this] { close(); });
}

// --- mouse ----------------------------------------------------------------------------------

void TForm1::mousePressEvent(QMouseEvent* e) { drag_.handle(e); }

void TForm1::mouseMoveEvent(QMouseEvent* e) {
  const bool dragging = drag_.dragging();
  drag_.handle(e);
  // The lesson hint window follows the bar, 30 pixels below it, and opens under the pointer.
  if (dragging || state_.settings().lessonhint) hintWindow_->move(x(), y() + height() + 30);
  // Not over the pointer's drawing: the hint opens at the first hover after it.
  if (state_.settings().lessonhint && !state_.pointerActive()) hintWindow_->hoverOpen();
}

void TForm1::mouseReleaseEvent(QMouseEvent* e) {
  drag_.handle(e);
  if (session::isClick(drag_.pressPoint(), drag_.releasePoint(), kClickSlop)) {
    for (const session::Subsystem& sub : subsystems_) {
      if (sub.barClicked) sub.barClicked();
    }
    // The lesson panel slides out under the bar, where the menu opens: it would cover the menu.
    hintWindow_->foldNow();
    menu_->menu()->popup(mapToGlobal(QPoint(0, height())));
  }
}

void TForm1::mouseDoubleClickEvent(QMouseEvent*) { applyRandomScheme(); }

// --- closing --------------------------------------------------------------------------------

void TForm1::saveOnClose() {
  // What the bar shows now: its font and colours, its place; and the places of the docked
  // windows and the other fields of this run.
  common::MainSettings s = state_.settings();
  s.fontname = font_.family().toStdString();
  s.fontsize = font_.pointSize();
  s.fontcolor = colors_.text;
  s.backcolor = colors_.back;
  s.top = y();
  s.left = x();
  if (const common::IoResult r = state_.change(s, common::kClosingKeys); !r) {
    prompts_.message(nullptr, qs(r.error), {}, session::Prompts::Icon::Warning);
  }
}

void TForm1::closeEvent(QCloseEvent* e) {
  tray_.hide();
  timer1_.stop();
  for (const session::Subsystem& sub : subsystems_) {
    if (sub.closing) sub.closing();
  }
  saveOnClose();
  e->accept();
  // The other windows are closed too (each saves what it keeps); should one of them refuse,
  // the program still ends rather than run on without its bar.
  QCoreApplication::quit();
  QCoreApplication::exit(0);
}

// --- the editors and dialogs ------------------------------------------------------------

std::unique_ptr<TForm5> TForm1::makeSettingsDialog(QWidget* parent) {
  return std::make_unique<TForm5>(ctx_, state_, prompts_, *this, parent);
}

std::unique_ptr<TForm4> TForm1::makeLessonPlanEditor(QWidget* parent) {
  return editors_.lessonPlanEditor(parent);
}

std::unique_ptr<TForm2> TForm1::makeTimetableEditor(QWidget* parent) {
  return editors_.timetableEditor(parent);
}

void TForm1::openSettings() {
  auto dialog = makeSettingsDialog();
  dialog->adjustSize();
  dialog->move(barScreen().center() - dialog->rect().center());
  prompts_.exec(*dialog);
}

void TForm1::openLessonPlanEditor(QWidget* parent) {
  auto editor = makeLessonPlanEditor(parent);
  prompts_.exec(*editor);
}

void TForm1::openTimetableEditor(QWidget* parent) {
  auto editor = makeTimetableEditor(parent);
  prompts_.exec(*editor);
}

void TForm1::openClassSettings(QWidget* parent) {
  editors_.openClassSettings(parent ? parent : this);
}

void TForm1::showClassTimetable() {
  prompts_.notice(
      this, "哈哈哈！这个功能没什么用！只是显示本班课程表而已，又不能修改，你真有耐心呀，终于点进来了！！！");
  classTimetable_->show();
  classTimetable_->raise();
}

// --- previews of the settings dialog ------------------------------------------------------

void TForm1::beginPreview() { beforePreview_ = currentLook(); }

void TForm1::endPreview(bool keep) {
  if (!keep && beforePreview_) showLook(*beforePreview_);
  beforePreview_.reset();
}

void TForm1::previewFontFace(const QString& family) {
  font_.setFamily(family);
  relayout();
}

void TForm1::previewFontSize(int points) {
  font_.setPointSize(points);
  relayout();
}

void TForm1::previewTextColor(common::Color c) {
  colors_.text = c;
  update();
}

void TForm1::previewBackColor(common::Color c) {
  colors_.back = c;
  update();
}

void TForm1::previewBorderColor(common::Color c) {
  colors_.panel = c;
  update();
}

void TForm1::previewOpacity(int percent) {
  setWindowOpacity(opacityFromTransparency(percent) / 255.0);
}

void TForm1::previewTransparent(bool on, common::Color back, common::Color border) {
  transparent_ = on;
  if (on) {
    colors_.back = colors_.panel = colors_.bar = common::kBlack;
  } else {
    colors_.panel = border;
    colors_.back = back;
  }
  relayout();
}

void TForm1::previewBorder(bool on) {
  border_ = on;
  update();
}

void TForm1::previewAutoColor(bool on) {
  // The colours that the setting gives, without reading anything again.
  common::MainSettings s = state_.settings();
  s.fautocolor = on;
  s.ftransparent = transparent_;
  colors_ = appearanceColors(s.ftransparent, s.fautocolor, s.fontcolor, s.backcolor,
                             s.bordercolor, ctx_.random);
  update();
}

}  // namespace app
