#pragma once
// TForm11: the pointer's canvas, a borderless window over the whole screen showing the frozen
// capture that the teacher draws on. It turns mouse, wheel and keys into calls on the canvas
// model and paints what the model says; the toolbar (Tform9) holds the settings.
#include <QPointer>
#include <QLabel>
#include <QTabletEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/random.h"
#include "pointer/canvas_model.h"
#include "pointer/pointer_session.h"
#include "pointer/ui/option_panels.h"
#include "pointer/ui/selection_toolbar.h"

namespace session {
class Prompts;
}

namespace pointer {

class TextBox;

class TForm11 : public QWidget {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<const PenSettings&()> pen;
    std::function<void(QKeyEvent*)> key;      // the toolbar's key handling
    std::function<void()> historyChanged;     // the undo and redo buttons follow
    std::function<void()> viewChanged;        // the actual-size button follows
    std::function<QString()> brandTime;       // "晴川讲台通 " + date and time
    std::function<void(common::Color)> colourPicked;  // the eyedropper chose the pen colour
    ToolOptions* options = nullptr;           // the option panels' values (the toolbar's)
    common::RandomSource* random = nullptr;   // new overtones of the sine curve
    session::Prompts* prompts = nullptr;      // the font dialog, saving a selection
    std::function<QString()> proposedName;    // the name a saved selection is offered
    SelectionComponentSaver saveSelectionAsComponent;  // the gallery's, once it exists
  };
  // A canvas of the pointer session: it draws with the session's pen, tool and option values
  // into its history, and follows the session's changes (the pen and hooks.options are the
  // session's).
  TForm11(const QImage& capture, PointerSession& session, QRect screen, Hooks hooks);
  // A canvas on its own, with the pen and the option values the hooks give.
  TForm11(const QImage& capture, TileHistory& history, QRect screen, Hooks hooks);
  ~TForm11() override;

  CanvasModel& model() { return model_; }
  QLabel* hintLabel() { return label3_; }
  QWidget* brandPanel() { return panel7_; }
  OptionPanels& optionPanels() { return *optionPanels_; }
  TextBox* textBox() { return textBox_; }  // Paneltext
  SelectionToolbar* selectionToolbar() { return panel3_; }  // Panel3
  void setSelectionComponentSaver(SelectionComponentSaver saver);
  // The toolbar chose a tool: a figure in progress is dropped, the tool starts afresh.
  void chooseTool(int code);
  // Shows exactly the option panel of the tool `code` (none for a tool without options).
  void showOptionPanel(int code) { optionPanels_->showFor(code); }
  // Repaints the picture rectangle (picture coordinates) where it shows on screen.
  void repaintPicture(const QRect& pictureRect);
  // Repaints the whole window (after a command on the whole canvas).
  void repaintAll();
  void Timer1Timer();
  // Pixels repainted since the counter was last read (for the repaint figures).
  qint64 takeRepaintedPixels();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Touch (one finger draws, two pan and pinch-zoom, a palm wipes) and pen (pressure, eraser
  // end).
  bool event(QEvent* e) override;
  void tabletEvent(QTabletEvent* e) override;

 private:
  enum class TouchMode { Idle, Pending, Stroke, Pinch, Palm };
  TouchMode touchMode_ = TouchMode::Idle;
  QPointF touchStart_, touchLast_;
  QPointF pinchCentre_;
  double pinchDistance_ = 0;
  int pinchApplied_ = 0;
  std::optional<int> palmId_;  // the palm wiping now (its touch point id)
  QPointF palmLast_;
  // The tool to go back to after a stroke of the pen's eraser end.
  std::optional<int> standInFrom_;
  bool tabletIgnored_ = false;  // an eraser-end stroke with no eraser to take it

  // Where the pen works in this stroke (window coordinates): the option panels keep clear of it.
  QRect working_;
  void keepPanelsClear(QPoint windowPoint, const PenSettings& pen, bool press);
  void pressAt(QPointF windowPoint, const PenSettings& pen);
  void moveTo(QPointF windowPoint, const PenSettings& pen);
  void releaseAt(QPointF windowPoint, const PenSettings& pen);
  void touch(QTouchEvent* e);
  void startPinch(const std::vector<QPointF>& fingers);
  void updatePinch(const std::vector<QPointF>& fingers);
  // A palm among the touch points takes the whole touch: true when this event was the palm's.
  bool palmTouch(QTouchEvent* e);
  void wipeAlong(const QEventPoint& palm, bool fromLast);
  void endPalm();
  PenSettings tabletPen(const QTabletEvent& e) const;

  CanvasModel model_;
  // The session this canvas draws for, if any; a canvas deleted late may outlive it.
  QPointer<PointerSession> session_;
  Hooks hooks_;
  QLabel* label3_ = nullptr;  // hint read-out
  QWidget* panel7_ = nullptr; // brand label
  QLabel* label25_ = nullptr;
  QLabel* label26_ = nullptr;
  QTimer timer1_;
  qint64 repaintedPixels_ = 0;
  common::Random ownRandom_;
  std::unique_ptr<OptionPanels> optionPanels_;
  TextBox* textBox_ = nullptr;
  SelectionToolbar* panel3_ = nullptr;

  QPointF viewPoint(const QPointF& windowPoint) const;
  void showHint();
  void afterToolEvent();
};

}  // namespace pointer
