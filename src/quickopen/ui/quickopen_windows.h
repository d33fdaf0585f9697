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
#include "quickopen/ui/quickopen_context.h"
#include "session/session_state.h"

class QWidget;

namespace quickopen {

class TForm20;
class TForm201;

class QuickOpenWindows : public QObject {
  Q_OBJECT

 public:
  // `fkejian` tells whether the launcher and the auto-open window are wanted (the bar's field).
  QuickOpenWindows(QuickOpenContext& ctx, std::function<bool()> fkejian);
  ~QuickOpenWindows() override;

  TForm201& launcher() { return *launcher_; }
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
  QuickOpenContext& ctx_;
  std::function<bool()> fkejian_;
  const session::SessionState* pointerState_ = nullptr;
  std::unique_ptr<TForm201> launcher_;
  std::vector<QPointer<TForm20>> autoOpen_;
};

}  // namespace quickopen
