#pragma once
// What every window of the program is given: the data folder, the OS layer, the clock and the
// program's one random generator. Owned by main and outliving every window.
#include <QString>
#include <filesystem>

#include "app/clock.h"
#include "common/path_utf8.h"
#include "common/random.h"
#include "platform/platform.h"

namespace app {

struct AppContext {
  std::filesystem::path dataDir;
  platform::Platform& platform;
  Clock& clock;
  common::RandomSource& random;

  std::filesystem::path file(std::string_view name) const {
    return dataDir / common::pathFromUtf8(name);
  }
  std::string fileUtf8(std::string_view name) const { return common::pathToUtf8(file(name)); }
};

// Opening of the windows that later subsystems add (roll-call panel, pointer toolbar, …).
// The bar asks through this interface; until a window exists its opener is empty and the bar
// neither shows its menu command nor pretends to open it.
struct DockedWindows {
  virtual ~DockedWindows() = default;
  virtual bool hasRollCall() const { return false; }
  virtual bool hasPointer() const { return false; }
  virtual void openRollCallDocked(bool setOpacity80) { (void)setOpacity80; }
  // The menu command "课堂点名" opens the panel fully at the right edge; inLesson enables its
  // draw controls.
  virtual void openRollCallFromMenu(bool inLesson) { (void)inLesson; }
  virtual void openPointerDocked() {}
  // The menu command "电子教鞭" opens the toolbar in full at the right edge.
  virtual void openPointer() {}
  virtual void closeRollCall() {}
  virtual void closePointer() {}
  virtual bool rollCallDocked() const { return false; }
  virtual bool pointerDocked() const { return false; }
  // The menu command "电子教鞭" carries its check mark (the toolbar is open).
  virtual bool pointerChecked() const { return false; }
};

}  // namespace app
