#pragma once
// The quick-open windows of one run, for the bar: the launcher (created at once, hidden, kept),
// the settings dialog (created at each opening) and the auto-open windows (one per disk
// arrival or request, each gone when closed).
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "quickopen/ui/opening.h"
#include "session/context.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"

class QWidget;

namespace quickopen {

class TForm20;
class TForm201;

class QuickOpenWindows : public QObject {
  Q_OBJECT

 public:
  // The state's `fkejian` tells whether the launcher and the auto-open window are wanted; the
  // auto-open window's "do not open again" changes it.
  QuickOpenWindows(session::Context& ctx, session::SessionState& state, session::Prompts& prompts);
  ~QuickOpenWindows() override;

  TForm201& launcher() { return *launcher_; }
  LauncherSession& session() { return session_; }
  bool launcherShown() const;
  void showLauncher(bool shown);
  void toggleLauncher() { showLauncher(!launcherShown()); }
  // The launcher steps aside while the pointer's canvas is up, and comes back after; a disk's
  // window asked for meanwhile opens when the pointer ends.
  void stepAsideWhilePointer(const session::SessionState& state);
  // The settings dialog, modally ("课件集合设置" of the bar's settings dialog).
  void openSettings(QWidget* parent);

  // Disk arrival and removal (the OS layer's notice). An arrival opens an auto-open window
  // when `fkejian` is on; a removal closes the windows whose disk has gone. Both once the
  // drives have answered, off the window thread.
  void diskEvent(platform::DiskEvent event);
  // At start: a disk that was in before the program started is offered as if it had just
  // been plugged in.
  void offerDiskPresentAtStart();
  // A new auto-open window for the disk the launcher's lookup found last; nothing without one.
  TForm20* openAutoOpenWindow();
  std::vector<TForm20*> autoOpenWindows() const;

 signals:
  // The launcher was shown or hidden (the bar's check mark on "文件秒开").
  void launcherShownChanged(bool shown);

 private:
  session::Context& ctx_;
  session::SessionState& state_;
  session::Prompts& prompts_;
  LauncherSession session_;
  const session::SessionState* pointerState_ = nullptr;
  std::unique_ptr<TForm201> launcher_;
  std::vector<QPointer<TForm20>> autoOpen_;
};

}  // namespace quickopen
