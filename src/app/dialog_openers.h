#pragma once
// Windows of other subsystems that the bar's dialogs open. Each opener is empty until its
// window exists; a dialog hides the button or menu item of an empty opener. main fills them
// in after creating the bar (bar.openers.classSettings = …).
#include <functional>

class QWidget;

namespace app {

struct DialogOpeners {
  // The class settings window (TForm8), opened modally over `parent`.
  std::function<void(QWidget* parent)> classSettings;
  // The exam countdown's settings, as the bar's "中考高考倒计时" → "设置...".
  std::function<void(QWidget* parent)> countdownSettings;
  // The quick-open settings dialog, modally.
  std::function<void(QWidget* parent)> quickOpenSettings;
  // Shows (true) or hides the quick-open launcher, as the bar's "文件秒开".
  std::function<void(bool show)> showLauncher;
};

}  // namespace app
