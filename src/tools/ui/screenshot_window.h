#pragma once
// TjietuForm: the screenshot window. It covers the screen with a frozen picture of it, shows a
// crosshair with the pointer's coordinates, and saves the whole screen (double-click) or a
// dragged rectangle through the save dialog, then closes. Made anew for each screenshot and
// destroyed when it closes.
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "session/ui/screen_capture.h"
#include "tools/snip_selection.h"
#include "session/ui/prompts.h"

namespace tools {

class TjietuForm : public QWidget {
  Q_OBJECT
 public:
  struct Hooks {
    // The bar remembers whether it is shown, then hides itself and its lesson hint window.
    std::function<void()> hideBar;
    // The bar shows itself again when it had been shown.
    std::function<void()> showBarAgain;
    // The save dialog's proposed name (class, subject, time).
    std::function<QString()> proposedName;
  };
  // An empty `capture` takes the real screen.
  TjietuForm(session::Prompts& prompts, session::CaptureSource capture, Hooks hooks);
  ~TjietuForm() override;

  // Hides the bar, lets `delayMs` pass so that it has left the screen (a timer, the program
  // goes on meanwhile), then freezes the screen and covers it.
  void start(int delayMs = 300);

  // The capture, never drawn on: saved pictures come from here.
  const QImage& fullscreen() const { return fullscreen_; }
  const SnipSelection& selection() const { return selection_; }
  QLabel* readout() const { return label1_; }

 signals:
  // The frozen screen has been painted for the first time.
  void firstPainted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void captureNow();
  // Repaints what the marks covered before and cover now; places the readout.
  void marksChanged(const QRegion& before);
  QRegion marksRegion() const;
  void placeReadout(QPoint pointer);
  void save(QRect region);

  session::Prompts& prompts_;
  session::CaptureSource capture_;
  Hooks hooks_;
  QTimer wait_;
  QImage fullscreen_;
  SnipSelection selection_{QSize()};
  QLabel* label1_;
  bool painted_ = false;
  bool closed_ = false;
};

}  // namespace tools
