#pragma once
// The bar's pop-up menu: the bar's own commands (calls on TForm1) and the subsystems' commands
// in their places, with the subsystems' check marks kept up to date.
#include <QAction>
#include <QMenu>
#include <functional>
#include <utility>
#include <vector>

#include "session/context.h"
#include "session/subsystem.h"
#include "session/ui/prompts.h"

namespace app {

class TForm1;

class BarMenu {
 public:
  // The menu is a child of `bar`; `subsystems` outlives it.
  BarMenu(TForm1& bar, session::Context& ctx, session::Prompts& prompts,
          const session::Subsystems& subsystems);

  QMenu* menu() const { return menu_; }
  // The check marks of "总在最前" and "自动隐藏".
  void setOnTop(bool on) { onTop_->setChecked(on); }
  void setAutoHide(bool on) { autoHide_->setChecked(on); }
  // The subsystems' check marks as things are now (also each time the menu opens).
  void updateCheckMarks();

 private:
  void addLookMenu();
  void addSubsystemCommands(session::MenuPlace place);
  void addHelpMenu();
  void showHelp();

  TForm1& bar_;
  session::Context& ctx_;
  session::Prompts& prompts_;
  const session::Subsystems& subsystems_;
  QMenu* menu_;
  QAction* onTop_ = nullptr;
  QAction* autoHide_ = nullptr;
  std::vector<std::pair<QAction*, std::function<bool()>>> checkMarks_;
};

}  // namespace app
