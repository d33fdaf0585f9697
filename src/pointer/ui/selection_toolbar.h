#pragma once
// Panel3: the selection toolbar. It follows the selection on the canvas (below it, or above it
// near the bottom of the screen) and runs the selection's operations on the canvas model:
// zoom in and out, rotate by 90, 180, 270 or the angle typed in its box, mirror, delete, fill
// with the background colour, recolour from its palette Panel5, save as a picture file (the
// picture save rules) and save as a gallery component (through the hook its owner gives).
#include <QColor>
#include <QFrame>
#include <QImage>
#include <functional>

#include "pointer/pen_settings.h"

class QCheckBox;
class QComboBox;
class QToolButton;

namespace session {
class Prompts;
}

namespace pointer {

class CanvasModel;

// Saves the selection's pixels as a component of the subject gallery (the gallery's own
// dialog opens over `parent`). Given by whoever owns the gallery; while none is given the
// toolbar hides the button.
using SelectionComponentSaver = std::function<void(const QImage& picture, QWidget* parent)>;

// The selection toolbar's controls.
struct SelectionControls {
  QToolButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
              *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr,
              *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *SpeedButton15 = nullptr,
              *SpeedButton17 = nullptr, *SpeedButton18 = nullptr, *SpeedButton19 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // the angle, clockwise positive
  QCheckBox* CheckBox1 = nullptr;  // 克隆
  QToolButton* Panel0 = nullptr;   // the recolour swatch
  QToolButton* Button1 = nullptr;  // opens the palette
};

class SelectionToolbar : public QFrame {
 public:
  struct Hooks {
    session::Prompts* prompts = nullptr;
    std::function<QString()> proposedName;         // the save dialog's proposed file name
    std::function<const PenSettings&()> pen;       // the mix mode of the background fill
    std::function<void(const QRect&)> repaint;     // a picture rectangle changed
    std::function<void()> historyChanged;          // the undo and redo buttons follow
  };
  SelectionToolbar(QWidget* canvas, CanvasModel& model, Hooks hooks);

  // After every event of the canvas: shown and placed while a selection rests there, hidden
  // while it is dragged or gone; the angle box shows the knob's angle while it turns.
  void follow();
  void setComponentSaver(SelectionComponentSaver saver);

  // The operations, as their buttons run them.
  void zoomIn();
  void zoomOut();
  void rotate(int degreesCounterClockwise);
  void rotateByAngleBox();  // SpeedButton12: clockwise by the angle in the box
  void mirrorDown();
  void mirrorRight();
  void erase();
  void fillWithBackground();
  void recolour(const QColor& colour);  // Panel0 takes the colour, then the selection does
  void save();
  void saveAsComponent();
  void togglePalette();

  QFrame* Panel5() const { return palette_; }
  // The controls, typed (tests press them).
  const SelectionControls& controls() const { return ui_; }
  QColor swatch() const { return swatch_; }

 private:
  SelectionControls ui_;
  CanvasModel& model_;
  Hooks hooks_;
  SelectionComponentSaver componentSaver_;
  QFrame* palette_ = nullptr;
  QColor swatch_{255, 0, 0};
  QString lastAngle_ = "45";  // the last whole number the angle box held
  QRect placedFor_;           // where the selection showed when the toolbar was last placed

  void after(const QRect& repaint);
  void place();
  void setSwatch(const QColor& c);
  bool acceptAngleText();
};

}  // namespace pointer
