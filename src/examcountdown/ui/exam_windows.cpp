#include "examcountdown/ui/exam_windows.h"

#include <QGuiApplication>
#include <QScreen>
#include <climits>
#include <memory>
#include <utility>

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
#include "session/ui/step_aside.h"

namespace examcountdown {
namespace {

// The wallpaper's size: the primary screen in device pixels.
QSize wallpaperSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {1920, 1080};
  return screen->geometry().size() * screen->devicePixelRatio();
}

}  // namespace

ExamCountdownWindows::ExamCountdownWindows(Context ctx) : ctx_(std::move(ctx)), composer_(this) {
  wallTimer_.onTimeout([this] {
    if (!widget_ || paused_ || closedDown_) {
      wallTimer_.stop();
      return;
    }
    compose(true);
  });
}

ExamCountdownWindows::~ExamCountdownWindows() {
  composer_.waitForIdle();
  show_.reset();
  widget_.reset();
}

Tform101& ExamCountdownWindows::ensureWidget() {
  if (!widget_) {
    widget_ = std::make_unique<Tform101>(ctx_, *this);
    if (pointerState_) session::stepAsideWhilePointer(widget_.get(), *pointerState_);
  }
  return *widget_;
}

void ExamCountdownWindows::stepAsideWhilePointer(const session::SessionState& state) {
  pointerState_ = &state;
  if (widget_) session::stepAsideWhilePointer(widget_.get(), state);
}

TForm106& ExamCountdownWindows::ensureShow() {
  Tform101& w = ensureWidget();
  if (!show_) show_ = std::make_unique<TForm106>(ctx_, *this, w);
  return *show_;
}

void ExamCountdownWindows::startUp() {
  Tform101& w = ensureWidget();
  w.runShowSteps();
  if (w.s.fcountdownwindow) w.show();
  ensureShow();
  if (w.s.fautowallpaper) {
    makeWallpaper();
  } else {
    giveBackWallpaper();  // left by a run that ended without its closing steps
  }
  armWallpaperTimer();
}

void ExamCountdownWindows::startUpWithCountdownOff() { giveBackWallpaper(); }

void ExamCountdownWindows::countdownSwitchedOff() {
  dropPendingWallpaper();
  wallTimer_.stop();
  if (widget_) widget_->stopIdleCheck();
  widgetHiddenByIdle_ = false;
  if (show_ && show_->isVisible()) show_->hide();
  // Closing the widget keeps its place (and gives the wallpaper back when it is embedded).
  if (widget_ && widget_->isVisible()) widget_->close();
  giveBackWallpaper();
}

void ExamCountdownWindows::closeDown() {
  if (closedDown_) return;
  closedDown_ = true;
  dropPendingWallpaper();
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
  ctx_.bar.setCountdownSwitch(true);
  Tform101& w = ensureWidget();
  TForm106& s = ensureShow();
  w.runShowSteps();
  if (s.isVisible()) s.runShowSteps();
  makeWallpaper();
}

void ExamCountdownWindows::restoreWallpaperFromBar() {
  if (closedDown_) return;
  paused_ = true;
  wallTimer_.stop();
  dropPendingWallpaper();
  setOwnWallpaper();
}

void ExamCountdownWindows::fullScreenFromBar() {
  ctx_.bar.setCountdownSwitch(true);
  Tform101& w = ensureWidget();
  if (!w.shownOnce()) w.runShowSteps();
  showFullScreen();
}

bool ExamCountdownWindows::toggleWidgetFromBar() {
  ctx_.bar.setCountdownSwitch(true);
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
  openSettingsOver(from, from == SettingsFrom::Show && show_ ? show_.get() : nullptr);
}

void ExamCountdownWindows::openSettingsOver(SettingsFrom from, QWidget* over) {
  Tform101& w = ensureWidget();
  const bool wasVisible = w.isVisible();
  TForm102 dialog(ctx_, *this, w, over);
  ctx_.prompts.exec(dialog);
  if (from == SettingsFrom::WidgetButton) {
    w.setVisible(wasVisible);
  } else {
    w.setVisible(w.s.fcountdownwindow);
  }
  if (from == SettingsFrom::Show) ctx_.bar.raiseBar();
}

void ExamCountdownWindows::openSloganEditor(QWidget* parent, bool fromDialog) {
  TForm103 editor(ctx_, parent);
  ctx_.prompts.exec(editor);
  if (fromDialog) ctx_.bar.raiseBar();
}

void ExamCountdownWindows::makeWallpaper() {
  if (closedDown_) return;
  // The teacher asks for the countdown wallpaper: renewing goes on, if "恢复桌面壁纸" stopped it.
  if (std::exchange(paused_, false)) armWallpaperTimer();
  compose(true);
}

void ExamCountdownWindows::dropPendingWallpaper() {
  ++wallpaperGeneration_;
  composeAgain_ = false;
  againDraws_ = false;
}

void ExamCountdownWindows::compose(bool drawSlogan) {
  if (closedDown_) return;
  Tform101& w = ensureWidget();
  if (composing_) {
    composeAgain_ = true;
    againDraws_ = againDraws_ || drawSlogan;
    return;
  }
  if (!w.shownOnce()) w.runShowSteps();
  if (drawSlogan) w.loadCurrentCategory();
  if (drawSlogan && !w.slogans.empty()) {
    ctx_.random.reseedFromClock();
    w.slogans.random(ctx_.random);
    w.setSloganText(QString::fromStdString(*w.slogans.current()));
  }
  w.fcutting = true;

  BoardInputs in;
  in.screen = wallpaperSize();
  in.now = ctx_.now();
  in.datenum = w.datenum;
  in.heading = w.headingText();
  in.headingBase = w.headingFont();
  in.sloganBase = w.sloganFont();
  in.slogan = w.sloganText();
  in.schoolname = ctx_.bar.schoolName();
  in.classname = ctx_.bar.className();
  in.lessonstr = ctx_.bar.lessonText();
  in.barCountdownSwitch = ctx_.bar.countdownSwitch();
  in.forWallpaper = true;
  Scene scene = buildScene(w.s, in, w.colours(), ctx_.random);

  // The photo is chosen, read and decoded with the picture on the worker: the folder may lie
  // on a slow or removed disk.
  std::filesystem::path own;
  if (w.s.nochangeoldwallpaper && !w.s.oldwallpaper.empty()) {
    own = common::pathFromUtf8(w.s.oldwallpaper);
  }
  const std::filesystem::path folder = common::pathFromUtf8(w.s.picdir);
  // The folder's last good list when there is one (the folder is listed anew for next time);
  // else the worker lists it.
  std::vector<std::filesystem::path> known = w.photoFolders.known(folder);
  w.photoFolders.refresh(folder, [](const PhotoFolders::Files&, bool) {});
  ctx_.random.reseedFromClock();
  const int draw = ctx_.random.below(INT_MAX);
  const std::filesystem::path dataDir = ctx_.dataDir;
  auto result = std::make_shared<common::IoResult>();
  composing_ = true;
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
            DecodedPhoto d = decodePictureFor(file, [screen](QSize source) {
              return photoRect(ScaleMode::Fit, source, screen).size();
            });
            if (d.image.isNull()) continue;
            scene.photoRect = photoRect(ScaleMode::Fit, d.sourceSize, screen);
            scene.photo = std::move(d.image);
            break;
          }
        }
        const QImage picture = renderScene(scene);
        *result = saveComposedWallpaper(picture, dataDir);
      },
      [this, result, generation = wallpaperGeneration_] {
        composing_ = false;
        if (widget_) widget_->fcutting = false;
        // Only a picture that was written in full becomes the wallpaper, and only while it is
        // still wanted (not after the teacher's own came back or the program began to end).
        const bool wanted = generation == wallpaperGeneration_;
        if (wanted && result->ok) {
          common::IoResult applied = rememberOwnWallpaper(ctx_.platform, ctx_.dataDir);
          if (applied.ok) applied = applyComposedWallpaper(ctx_.platform, ctx_.dataDir);
          if (applied.ok) {
            ++wallpapersMade_;
          } else {
            reportWallpaperProblem(applied.error);
          }
        } else if (wanted) {
          reportWallpaperProblem(result->error);
        }
        if (composeAgain_) {
          composeAgain_ = false;
          const bool draw = againDraws_;
          againDraws_ = false;
          compose(draw);
        }
      });
}

void ExamCountdownWindows::waitForWallpaper() {
  while (composing_) composer_.waitForIdle();
}

void ExamCountdownWindows::reportWallpaperProblem(const std::string& error) {
  if (problemReported_) return;
  problemReported_ = true;
  // A notice, not a modal box: it may come from a timer while nobody is at the screen.
  ctx_.prompts.noticeOnce(nullptr, "wallpaper", "无法设置桌面壁纸：" + QString::fromStdString(error) +
                                                    "\r倒计时的其它功能照常使用。");
}

void ExamCountdownWindows::renewWallpaperIfEmbedded() {
  // The slogan just chosen by hand is the one the wallpaper shows.
  if (widget_ && widget_->s.fautowallpaper && ctx_.bar.countdownSwitch() && !paused_ &&
      !closedDown_) {
    compose(false);
  }
}

void ExamCountdownWindows::restoreWallpaper() {
  if (closedDown_) return;  // the closing steps gave it back already
  dropPendingWallpaper();
  setOwnWallpaper();
}

void ExamCountdownWindows::setOwnWallpaper() {
  const common::IoResult r = examcountdown::restoreWallpaper(ctx_.platform, ctx_.dataDir,
                                                             rememberedWallpaper(ctx_.dataDir));
  if (!r.ok) reportWallpaperProblem(r.error);
}

void ExamCountdownWindows::giveBackWallpaper() {
  if (showsComposedWallpaper(ctx_.platform, ctx_.dataDir)) setOwnWallpaper();
}

void ExamCountdownWindows::armWallpaperTimer() {
  if (widget_ && widget_->s.fautowallpaper && ctx_.bar.countdownSwitch() && !paused_ &&
      !closedDown_) {
    wallTimer_.start(minutesToMs(widget_->s.changeinterval));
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
  ctx_.bar.raiseBar();
}

void ExamCountdownWindows::idleTimeout() {
  if (widget_ && widget_->isVisible()) {
    widgetHiddenByIdle_ = true;
    widget_->hide();
  }
  showFullScreen();
}

void ExamCountdownWindows::showClosed() {
  armWallpaperTimer();
  if (!widget_) return;
  widget_->startIdleCheckIfWanted();
  if (widgetHiddenByIdle_) {
    widgetHiddenByIdle_ = false;
    widget_->show();
  }
}

void ExamCountdownWindows::widgetColoursChanged() {
  if (show_ && show_->isVisible()) show_->followColours();
}

void ExamCountdownWindows::dayChanged() {
  renewWallpaperIfEmbedded();
  if (show_ && show_->isVisible()) show_->arrange(false);
}

}  // namespace examcountdown
