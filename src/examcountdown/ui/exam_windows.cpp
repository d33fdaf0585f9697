/*
 * Carries out what the bar, the widget and the show ask for: it makes the windows when first
 * needed, opens the dialogs, and composes, sets and takes back the wallpaper. A wallpaper passes
 * through three stages in compose(): its inputs are gathered on the window thread, a worker draws
 * and saves the picture, and a completion back on the window thread sets it. The session_ object
 * decides whether a composition may start, is still wanted at its end, or has to be repeated.
 * wallTimer_ starts the same path at each interval.
 */
#include "examcountdown/ui/exam_windows.h"

#include <QGuiApplication>
#include <QScreen>
#include <climits>
#include <memory>
#include <utility>

#include "common/folder_access.h"
#include "common/path_utf8.h"
#include "examcountdown/board.h"
#include "examcountdown/photos.h"
#include "examcountdown/scene.h"
#include "examcountdown/ui/countdown_settings_dialog.h"
#include "examcountdown/ui/countdown_widget.h"
#include "examcountdown/ui/picture_show.h"
#include "examcountdown/ui/slogan_editor.h"
#include "examcountdown/wallpaper.h"
#include "examcountdown/widget_rules.h"
#include "qtcommon/window_thread.h"
#include "session/ui/step_aside.h"

namespace examcountdown {
namespace {

// The wallpaper's size: the primary screen in device pixels.
QSize wallpaperSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {1920, 1080};
  // geometry() is in device-independent pixels: 1536x864 at a ratio of 1.25 gives 1920x1080.
  return screen->geometry().size() * screen->devicePixelRatio();
}

}  // namespace

ExamCountdownWindows::ExamCountdownWindows(session::Context& ctx, session::Prompts& prompts,
                                           BarLink& bar)
    : ctx_(ctx),
      prompts_(prompts),
      bar_(bar),
      session_(common::systemFolderAccess(), qtcommon::postToWindowThread),
      composer_(this) {
  // DueTimer starts its next run before it calls this, so the stop() inside holds.
  wallTimer_.onTimeout([this] {
    if (!widget_ || session_.renewalPaused() || session_.closedDown()) {
      wallTimer_.stop();
      return;
    }
    compose(true);
  });
}

ExamCountdownWindows::~ExamCountdownWindows() {
  // The completion of a composition uses the widget and the session, so it has to be delivered
  // while they still exist. The show goes before the widget because it was built with a reference
  // to it.
  composer_.waitForIdle();
  show_.reset();
  widget_.reset();
}

Tform101& ExamCountdownWindows::ensureWidget() {
  if (!widget_) {
    widget_ = std::make_unique<Tform101>(ctx_, session_, bar_, *this);
    if (pointerState_) session::stepAsideWhilePointer(widget_.get(), *pointerState_);
  }
  return *widget_;
}

void ExamCountdownWindows::stepAsideWhilePointer(const session::SessionState& state) {
  pointerState_ = &state;
  if (widget_) session::stepAsideWhilePointer(widget_.get(), state);
}

TForm106& ExamCountdownWindows::ensureShow() {
  // The show's constructor takes the widget, so the widget is made first.
  Tform101& w = ensureWidget();
  if (!show_) show_ = std::make_unique<TForm106>(ctx_, session_, prompts_, bar_, *this, w);
  return *show_;
}

void ExamCountdownWindows::startUp() {
  Tform101& w = ensureWidget();
  // Comes before the tests below because these steps read the settings that the tests depend on.
  w.runShowSteps();
  if (session_.settings().fcountdownwindow) w.show();
  ensureShow();
  if (session_.settings().fautowallpaper) {
    makeWallpaper();
  } else {
    giveBackWallpaper();  // left by a run that ended without its closing steps
  }
  // makeWallpaper() arms the timer only when it resumes a paused renewal, so an ordinary start
  // needs this call.
  armWallpaperTimer();
}

void ExamCountdownWindows::startUpWithCountdownOff() { giveBackWallpaper(); }

void ExamCountdownWindows::countdownSwitchedOff() {
  session_.dropPending();
  wallTimer_.stop();
  if (widget_) widget_->stopIdleCheck();
  // Cleared so that a later showClosed() does not bring back a widget that an idle show had
  // hidden.
  session_.setWidgetHiddenByIdle(false);
  if (show_ && show_->isVisible()) show_->hide();
  // Closing the widget keeps its place (and gives the wallpaper back when it is embedded).
  if (widget_ && widget_->isVisible()) widget_->close();
  giveBackWallpaper();
}

void ExamCountdownWindows::closeDown() {
  // Marks the end before the wallpaper is given back, so makeWallpaper() and both restore commands
  // return early from here on. giveBackWallpaper() has no such check and still works below.
  if (!session_.closeDown()) return;
  wallTimer_.stop();
  if (widget_) widget_->stopIdleCheck();
  giveBackWallpaper();
}

void ExamCountdownWindows::settingsFromBar(QWidget* parent) {
  Tform101& w = ensureWidget();
  if (!w.isVisible()) w.show();
  openSettingsOver(SettingsFrom::Bar, parent);
}

void ExamCountdownWindows::changeWallpaperFromBar() {
  // The switch goes on first: armWallpaperTimer() asks for it when it decides whether renewal is
  // wanted.
  bar_.setCountdownSwitch(true);
  Tform101& w = ensureWidget();
  TForm106& s = ensureShow();
  w.runShowSteps();
  if (s.isVisible()) s.runShowSteps();
  makeWallpaper();
}

void ExamCountdownWindows::restoreWallpaperFromBar() {
  if (session_.closedDown()) return;
  // Paused as well as stopped: the timer's callback checks the pause too, and makeWallpaper()
  // lifts it.
  session_.pauseRenewal();
  wallTimer_.stop();
  setOwnWallpaper();
}

void ExamCountdownWindows::fullScreenFromBar() {
  bar_.setCountdownSwitch(true);
  Tform101& w = ensureWidget();
  if (!w.shownOnce()) w.runShowSteps();
  showFullScreen();
}

bool ExamCountdownWindows::toggleWidgetFromBar() {
  bar_.setCountdownSwitch(true);
  Tform101& w = ensureWidget();
  ensureShow();
  w.setVisible(!w.isVisible());
  return w.isVisible();
}

bool ExamCountdownWindows::widgetVisible() const { return widget_ && widget_->isVisible(); }

void ExamCountdownWindows::barClicked() {
  if (show_ && show_->isVisible()) show_->closeShow();
}

void ExamCountdownWindows::openSettings(SettingsFrom from) {
  // Opened from the show, the dialog gets the show as its parent; from elsewhere it gets none.
  openSettingsOver(from, from == SettingsFrom::Show && show_ ? show_.get() : nullptr);
}

void ExamCountdownWindows::openSettingsOver(SettingsFrom from, QWidget* over) {
  Tform101& w = ensureWidget();
  const bool wasVisible = w.isVisible();
  TForm102 dialog(ctx_, session_, prompts_, *this, w, over);
  prompts_.exec(dialog);
  // The widget's button leaves the widget as it was before the dialog. The other ways in follow
  // the setting as it stands after the dialog: with fcountdownwindow off, a widget that was
  // visible is hidden.
  if (from == SettingsFrom::WidgetButton) {
    w.setVisible(wasVisible);
  } else {
    w.setVisible(session_.settings().fcountdownwindow);
  }
  if (from == SettingsFrom::Show) bar_.raiseBar();
}

void ExamCountdownWindows::openSloganEditor(QWidget* parent, bool fromDialog) {
  TForm103 editor(ctx_, prompts_, parent);
  prompts_.exec(editor);
  if (fromDialog) bar_.raiseBar();
}

void ExamCountdownWindows::makeWallpaper() {
  if (session_.closedDown()) return;
  // The teacher asks for the countdown wallpaper: renewing goes on, if "恢复桌面壁纸" stopped it.
  if (session_.resumeRenewal()) armWallpaperTimer();
  compose(true);
}

void ExamCountdownWindows::compose(bool drawSlogan) {
  // A refused start leaves everything untouched; a composition that has to be repeated is started
  // by the completion at the end of this method.
  if (!session_.startComposing(drawSlogan)) return;
  Tform101& w = ensureWidget();
  if (!w.shownOnce()) w.runShowSteps();
  if (drawSlogan) w.loadCurrentCategory();
  SloganDeck& slogans = session_.slogans();
  // With an empty deck the widget keeps the text it has.
  if (drawSlogan && !slogans.empty()) {
    ctx_.random.reseedFromClock();
    slogans.random(ctx_.random);
    w.setSloganText(QString::fromStdString(*slogans.current()));
  }
  session_.setCutting(true);
  const CountdownSettings& s = session_.settings();
  // The widget, the settings and the random source are used here on the window thread; the worker
  // gets a finished copy of the scene.
  Scene scene = buildScene(s, w.boardInputs(wallpaperSize()), w.colours(), ctx_.random);

  // The photo is chosen, read and decoded with the picture on the worker: the folder may lie
  // on a slow or removed disk.
  std::filesystem::path own;
  // The teacher's own picture replaces the folder's photos as the single candidate, if the option
  // is on and a path is stored.
  if (s.nochangeoldwallpaper && !s.oldwallpaper.empty()) {
    own = common::pathFromUtf8(s.oldwallpaper);
  }
  const std::filesystem::path folder = common::pathFromUtf8(s.picdir);
  // The folder's last good list when there is one (the folder is listed anew for next time);
  // else the worker lists it.
  std::vector<std::filesystem::path> known = session_.photoFolders().known(folder);
  session_.photoFolders().refresh(folder, [](const PhotoFolders::Files&, bool) {});
  ctx_.random.reseedFromClock();
  // Drawn before the number of photos is known, since the worker may still have to list them; it
  // is reduced to an index there.
  const int draw = ctx_.random.below(INT_MAX);
  const std::filesystem::path dataDir = ctx_.dataDir;
  // The worker writes this and the completion reads it. The completion is posted after the work
  // has returned, so no lock is needed.
  auto result = std::make_shared<common::IoResult>();
  composer_.run(
      [scene, own, folder, known = std::move(known), draw, dataDir, result]() mutable {
        if (scene.photoShown) {
          std::vector<std::filesystem::path> candidates;
          if (!own.empty()) {
            candidates.push_back(own);
          } else if (!known.empty()) {
            candidates = std::move(known);
          } else {
            candidates = listPhotos(folder);
          }
          const QSize screen = scene.screen;
          const size_t n = candidates.size();
          // A photo that cannot be decoded is skipped for the next one; a few at most.
          for (size_t k = 0; k < std::min<size_t>(n, 5); ++k) {
            const auto& file = candidates[(static_cast<size_t>(draw) + k) % n];
            // The shown size depends on the photo's own size, which is known once the file is
            // opened, so the decoder gets a function instead of a fixed size.
            DecodedPhoto d = decodePictureFor(file, [screen](QSize source) {
              return photoRect(ScaleMode::Fit, source, screen).size();
            });
            if (d.image.isNull()) continue;
            // Worked out from the source size, the same input the decoder's callback had, and not
            // from the reduced image.
            scene.photoRect = photoRect(ScaleMode::Fit, d.sourceSize, screen);
            scene.photo = std::move(d.image);
            break;
          }
        }
        const QImage picture = renderScene(scene);
        *result = saveComposedWallpaper(picture, dataDir);
      },
      [this, result, generation = session_.generation()] {
        // Only a picture that was written in full becomes the wallpaper, and only while it is
        // still wanted (not after the teacher's own came back or the program began to end).
        const CountdownSession::Composed done = session_.finishComposing(generation);
        if (done.wanted && result->ok) {
          // The own wallpaper has to be remembered before the composed one covers it. If that
          // fails, the desktop stays as it is and the error is reported.
          common::IoResult applied = rememberOwnWallpaper(ctx_.platform, ctx_.dataDir);
          if (applied.ok) applied = applyComposedWallpaper(ctx_.platform, ctx_.dataDir);
          if (applied.ok) {
            ++wallpapersMade_;
          } else {
            reportWallpaperProblem(applied.error);
          }
        } else if (done.wanted) {
          reportWallpaperProblem(result->error);
        }
        // Last, because compose() asks startComposing() again and this composition must have ended
        // by then.
        if (done.again) compose(done.againDraws);
      });
}

void ExamCountdownWindows::waitForWallpaper() {
  while (session_.composing()) composer_.waitForIdle();
}

void ExamCountdownWindows::reportWallpaperProblem(const std::string& error) {
  // A renewal that fails at each interval would otherwise raise the same problem again and again.
  if (!session_.firstProblem()) return;
  // A notice, not a modal box: it may come from a timer while nobody is at the screen.
  prompts_.noticeOnce(
      nullptr, "wallpaper",
      "无法设置桌面壁纸：" + QString::fromStdString(error) + "\r倒计时的其它功能照常使用。");
}

void ExamCountdownWindows::renewWallpaperIfEmbedded() {
  // The slogan just chosen by hand is the one the wallpaper shows.
  if (widget_ && session_.renewalWanted(bar_.countdownSwitch())) compose(false);
}

void ExamCountdownWindows::restoreWallpaper() {
  if (session_.closedDown()) return;  // the closing steps gave it back already
  // A picture still being composed would otherwise cover the own wallpaper when it is finished.
  // Unlike restoreWallpaperFromBar(), this does not pause renewal.
  session_.dropPending();
  setOwnWallpaper();
}

void ExamCountdownWindows::setOwnWallpaper() {
  // The qualified name is needed: inside the class, plain restoreWallpaper would find the member
  // function.
  const common::IoResult r = examcountdown::restoreWallpaper(ctx_.platform, ctx_.dataDir,
                                                             rememberedWallpaper(ctx_.dataDir));
  if (!r.ok) reportWallpaperProblem(r.error);
}

void ExamCountdownWindows::giveBackWallpaper() {
  // A wallpaper that the teacher has set by other means since then is left alone.
  if (showsComposedWallpaper(ctx_.platform, ctx_.dataDir)) setOwnWallpaper();
}

void ExamCountdownWindows::armWallpaperTimer() {
  if (widget_ && session_.renewalWanted(bar_.countdownSwitch())) {
    // Arming a running timer does not postpone it: 7 minutes after the last run, a change from 10
    // to 15 minutes leaves 8 to go. This may therefore be called after each settings change or
    // closed show.
    wallTimer_.start(minutesToMs(session_.settings().changeinterval));
  } else {
    wallTimer_.stop();
  }
}

void ExamCountdownWindows::stopWallpaperTimer() { wallTimer_.stop(); }

void ExamCountdownWindows::showFullScreen() {
  TForm106& s = ensureShow();
  if (!s.isVisible()) s.show();
  s.raise();
  s.activateWindow();
  // Comes after the show is raised, so that the bar ends up in front of it.
  bar_.raiseBar();
}

void ExamCountdownWindows::idleTimeout() {
  if (widget_ && widget_->isVisible()) {
    // Noted only for a widget that was visible, so closing the show does not open one the teacher
    // had closed.
    session_.setWidgetHiddenByIdle(true);
    widget_->hide();
  }
  showFullScreen();
}

void ExamCountdownWindows::showClosed() {
  armWallpaperTimer();
  if (!widget_) return;
  widget_->startIdleCheckIfWanted();
  // Undoes the hiding done by idleTimeout(); a show opened by hand leaves the widget's visibility
  // alone.
  if (session_.takeWidgetHiddenByIdle()) widget_->show();
}

void ExamCountdownWindows::widgetColoursChanged() {
  if (show_ && show_->isVisible()) show_->followColours();
}

void ExamCountdownWindows::dayChanged() {
  // Composes with the current slogan, so a new day redraws the wallpaper without changing the
  // text.
  renewWallpaperIfEmbedded();
  if (show_ && show_->isVisible()) show_->arrange(false);
}

}  // namespace examcountdown
