#pragma once
// The pointer's half of the bar's docked windows: creates the toolbar Tform9 on first use and
// keeps it for the life of the program; opens it docked (the tab at the right edge) or in full.
#include <functional>
#include <memory>

#include "app/app_context.h"
#include "pointer/ui/pointer_dialogs.h"
#include "pointer/ui/toolbar_window.h"

namespace pointer {

class PointerWindows {
 public:
  struct Hooks {
    std::function<int()> form9top;                       // the stored top of the toolbar
    std::function<void(int left, int top)> storePosition;  // form9left / form9top
    std::function<QString()> proposedName;
    std::function<QString()> brandTime;
  };
  PointerWindows(platform::Platform& platform, common::RandomSource& random,
                 CaptureSource capture = {}, PointerDialogs* dialogs = nullptr);
  ~PointerWindows();
  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  void openPointerDocked();
  void openPointer();
  void closePointer();
  bool pointerDocked() const;
  bool pointerChecked() const;
  Tform9* toolbar() { return toolbar_.get(); }
  Tform9& ensureToolbar();

 private:
  platform::Platform& platform_;
  common::RandomSource& random_;
  CaptureSource capture_;
  QtPointerDialogs ownDialogs_;
  PointerDialogs& dialogs_;
  Hooks hooks_;
  std::unique_ptr<Tform9> toolbar_;
};

// The bar's view of the pointer: forwards the pointer calls of app::DockedWindows.
class PointerDocked : public virtual app::DockedWindows {
 public:
  explicit PointerDocked(PointerWindows& windows) : windows_(windows) {}
  bool hasPointer() const override { return true; }
  void openPointerDocked() override { windows_.openPointerDocked(); }
  void openPointer() override { windows_.openPointer(); }
  void closePointer() override { windows_.closePointer(); }
  bool pointerDocked() const override { return windows_.pointerDocked(); }
  bool pointerChecked() const override { return windows_.pointerChecked(); }

 private:
  PointerWindows& windows_;
};

}  // namespace pointer
