#pragma once
// The bar as the subsystems see it: what a command may ask of it and what the exam countdown
// copies of it. The bar implements BarAccess; main hands the subsystems a BarProxy, made before
// the bar, that forwards to it once it exists.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

namespace session {

// What a command may ask of the bar (the screenshot hides it and brings it back).
class BarControl {
 public:
  virtual ~BarControl() = default;
  virtual bool barVisible() const = 0;
  // Hides the bar and its lesson hint window; until showBar the tracker does not show it.
  virtual void hideBar() = 0;
  // Ends a hideBar: the bar comes back when `visible` (it was shown before).
  virtual void showBar(bool visible) = 0;
};

class BarAccess : public BarControl {
 public:
  // The tracker is in a lesson.
  virtual bool inLesson() const = 0;
  // Today's lessons as the bar lists them (`lessonstr`).
  virtual QString lessonText() const = 0;
  // What the full-screen countdown copies of the bar: its text, font, colour and place.
  struct Copy {
    QString text;
    QFont font;
    QColor colour = Qt::red;
    QPoint pos;
  };
  virtual Copy barCopy() const = 0;
  // The bar in front, when it is shown.
  virtual void raiseBar() = 0;
  // The bar always on top again and in front, when it is shown (a window it gave way to has
  // closed).
  virtual void backOnTop() = 0;
};

class BarProxy final : public BarAccess {
 public:
  void attach(BarAccess* bar) { bar_ = bar; }
  bool barVisible() const override { return bar_ && bar_->barVisible(); }
  void hideBar() override {
    if (bar_) bar_->hideBar();
  }
  void showBar(bool visible) override {
    if (bar_) bar_->showBar(visible);
  }
  bool inLesson() const override { return bar_ && bar_->inLesson(); }
  QString lessonText() const override { return bar_ ? bar_->lessonText() : QString(); }
  Copy barCopy() const override { return bar_ ? bar_->barCopy() : Copy{}; }
  void raiseBar() override {
    if (bar_) bar_->raiseBar();
  }
  void backOnTop() override {
    if (bar_) bar_->backOnTop();
  }

 private:
  BarAccess* bar_ = nullptr;
};

}  // namespace session
