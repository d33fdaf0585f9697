#pragma once
// The exam countdown's windows as the bar sees them: the widget (Tform101) and the full-screen
// show (TForm106), created on first use and kept for the run; the settings dialog (TForm102)
// and the slogan editor (TForm103), created at each opening; the wallpaper timer and the
// composing of the wallpaper off the window thread. The bar's menu items and its start-up
// timer call the public commands below.
#include <QObject>
#include <QTimer>
#include <memory>

#include "examcountdown/countdown_session.h"
#include "examcountdown/ui/bar_link.h"
#include "examcountdown/ui/due_timer.h"
#include "examcountdown/ui/hub.h"
#include "examcountdown/ui/photo_loader.h"
#include "session/context.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"

namespace examcountdown {

class Tform101;
class TForm106;

class ExamCountdownWindows : public QObject, public Hub {
 public:
  ExamCountdownWindows(session::Context& ctx, session::Prompts& prompts, BarLink& bar);
  ~ExamCountdownWindows() override;

  // --- the bar -----------------------------------------------------------------------------
  // First of the bar's start-up jobs (with the bar's countdown switch on): the widget is shown
  // once (its settings read) and kept visible only when its own setting says so; a first wallpaper.
  void startUp();
  // "中考高考倒计时" → "设置...", and the settings dialog's "倒计时设置" (over `parent`).
  void settingsFromBar(QWidget* parent = nullptr);
  // "更换墙纸" and "更换壁纸": the switch on, both windows set up, a new wallpaper.
  void changeWallpaperFromBar();
  // "恢复桌面壁纸": the teacher's own wallpaper back, with or without the widget; no renewal puts
  // the countdown over it again until the teacher asks for the countdown wallpaper again
  // ("更换墙纸", "更换壁纸", the settings' "确定" with the embedding on).
  void restoreWallpaperFromBar();
  bool renewalPaused() const { return session_.renewalPaused(); }
  // The bar's countdown switch went off (the settings dialog): no renewal, no idle check, the
  // widget and the show closed, and the teacher's own wallpaper back.
  void countdownSwitchedOff();
  // A start with the bar's countdown switch off: a countdown picture left on the desktop (a
  // crash, a kill, a power cut) gives way to the teacher's own wallpaper.
  void startUpWithCountdownOff();
  // The program ends (its closing steps, whatever window is shown): the renewal stops and the
  // teacher's own wallpaper comes back when the desktop shows the countdown. Nothing is
  // composed or set after this.
  void closeDown();
  // "全屏显示倒计时".
  void fullScreenFromBar();
  // "显示倒计时小窗口": returns whether the widget is now visible (the item's check mark).
  bool toggleWidgetFromBar();
  bool widgetVisible() const;
  // A click on the bar closes the show.
  void barClicked();
  // The widget steps aside while the pointer's canvas is up, and comes back after (also a
  // widget made later).
  void stepAsideWhilePointer(const session::SessionState& state);

  Tform101* widget() { return widget_.get(); }
  TForm106* show() { return show_.get(); }
  DueTimer& wallpaperTimer() { return wallTimer_; }
  bool composing() const { return session_.composing(); }
  CountdownSession& session() { return session_; }
  // Tests: waits until the wallpaper being composed has been written and set.
  void waitForWallpaper();
  int wallpapersMade() const { return wallpapersMade_; }

  // --- Hub -----------------------------------------------------------------------------------
  void openSettings(SettingsFrom from) override;
  void openSettingsOver(SettingsFrom from, QWidget* parent);
  void openSloganEditor(QWidget* parent, bool fromDialog) override;
  void makeWallpaper() override;
  void renewWallpaperIfEmbedded() override;
  void restoreWallpaper() override;
  void armWallpaperTimer() override;
  void stopWallpaperTimer() override;
  void showFullScreen() override;
  void idleTimeout() override;
  void showClosed() override;
  void widgetColoursChanged() override;
  void dayChanged() override;

 private:
  Tform101& ensureWidget();
  TForm106& ensureShow();
  void reportWallpaperProblem(const std::string& error);
  // The teacher's own wallpaper back when the desktop shows the countdown picture.
  void giveBackWallpaper();
  // Sets the remembered own wallpaper (or the black picture) now.
  void setOwnWallpaper();
  // With `drawSlogan` the wallpaper gets a random slogan (also shown in the widget); without,
  // it shows the slogan the teacher has just chosen.
  void compose(bool drawSlogan);

  session::Context& ctx_;
  session::Prompts& prompts_;
  BarLink& bar_;
  const session::SessionState* pointerState_ = nullptr;
  CountdownSession session_;
  std::unique_ptr<Tform101> widget_;
  std::unique_ptr<TForm106> show_;
  DueTimer wallTimer_;
  PhotoLoader composer_;
  int wallpapersMade_ = 0;
};

}  // namespace examcountdown
