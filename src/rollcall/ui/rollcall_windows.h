#pragma once
// The roll-call windows as the bar sees them: the roll-call half of app::DockedWindows. It
// creates the panel (TForm7, with its display TForm10) on first use, keeps it for the whole
// run, and tells the panel what the bar knows (class, lesson, colour switch).
#include <memory>

#include "app/app_context.h"
#include "rollcall/ui/prompts.h"
#include "rollcall/ui/rollcall_panel.h"

namespace app {
class TForm1;
}

namespace rollcall {

class RollCallWindows : public app::DockedWindows, public BarLink {
 public:
  RollCallWindows(app::AppContext& ctx, Prompts& prompts);
  ~RollCallWindows() override;

  // The bar is created with this object and attached right after.
  void attach(app::TForm1& bar) { bar_ = &bar; }
  // At program start, class.ini is prepared as the class settings window prepares it when it
  // opens: a first class and the bar's class are added when they are missing.
  void startUp();

  bool hasRollCall() const override { return true; }
  void openRollCallDocked(bool setOpacity80) override;
  void openRollCallFromMenu(bool inLesson) override;
  void closeRollCall() override;
  bool rollCallDocked() const override;
  // The class settings window ("点名设置"), modal over `parent`: the bar's dialog openers
  // (settings dialog, lesson plan editor) lead here.
  void openClassSettings(QWidget* parent);

  std::string classname() const override;
  std::string classnow() const override;
  bool autoColour() const override;
  void rollCallClosed() override;

  TForm7* panel() { return panel_.get(); }

 private:
  TForm7& ensurePanel();

  app::AppContext& ctx_;
  Prompts& prompts_;
  app::TForm1* bar_ = nullptr;
  std::unique_ptr<TForm7> panel_;
};

}  // namespace rollcall
