#pragma once
// What the canvas window shows and does, without the window: the picture and the page
// background, the view (zoom and pan) with the mapping from view to picture coordinates, the
// current tool's gestures, clear all, undo and redo through the toolbar's history, and putting
// an opened picture onto the canvas.
#include <QFont>
#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>

#include "pointer/free_pens.h"
#include "pointer/pen_settings.h"
#include "pointer/selection.h"
#include "pointer/tile_history.h"
#include "pointer/tool.h"

namespace pointer {

class CanvasModel {
 public:
  // `capture` is the frozen screen; `history` lives in the toolbar and outlives the canvas.
  // With display scaling the capture holds the screen's device pixels and its device pixel
  // ratio says how many make one window pixel: the picture, the history and the boards keep
  // those pixels, the view stays in window pixels and maps onto them.
  CanvasModel(const QImage& capture, TileHistory& history);
  ~CanvasModel();

  // The picture's pixels (device pixels; the images' own device pixel ratio is 1).
  const QImage& picture() const { return picture_; }
  const QImage& capture() const { return capture_; }
  QSize pictureSize() const { return picture_.size(); }
  // Picture pixels per window pixel at the actual size (the display's scaling, 1 without).
  double scale() const { return scale_; }
  // The picture's size in window pixels (the screen's).
  QSize screenSize() const { return screenSize_; }
  // A width the teacher set (window pixels) as the picture's pixels: at least 1.
  int deviceWidth(int width) const;

  // --- the view (Image1): its rectangle in window coordinates --------------------------
  static constexpr int kMaxZoom = 20;  // the view is at most 20 times the picture's size
  QRect view() const { return view_; }
  bool actualSizeEnabled() const { return actualSizeEnabled_; }
  // A point relative to the view's top left → picture point (round(X · w1/w2), …). A point
  // between window pixels (display scaling) reaches the picture pixel under it.
  QPoint toPicture(QPoint viewPoint) const { return toPictureAt(QPointF(viewPoint)); }
  QPoint toPictureAt(QPointF viewPoint) const;
  // Picture rectangle → window rectangle of the view that shows it.
  QRect toWindow(const QRect& pictureRect) const;
  void zoomIn();
  void zoomOut();
  void actualSize();
  void panBy(int dx, int dy);  // arrow keys: 10 view pixels

  // --- history --------------------------------------------------------------------------
  // When the canvas is shown: position 0 := the picture (the counters start again).
  void recordShown();
  void clearAll();
  QRegion undo();
  QRegion redo();
  bool fundo = true;

  // --- tools ----------------------------------------------------------------------------
  // Chooses a tool; choosing any tool, the current one included, starts the tool afresh. A
  // figure in progress is finished where its edges are (the polygon: one history step), kept
  // for when its tool comes back (the horizontal-vertical polyline), or dropped. Returns the
  // picture rectangle to repaint.
  QRect setTool(int code);
  // The option panels' values the tools read (the toolbar keeps them from one activation to
  // the next); by default the canvas's own.
  void setOptions(ToolOptions* options) { options_ = options ? options : &ownOptions_; }
  // The program's random generator for the tools that draw random colours; by default the
  // canvas's own.
  void setRandom(common::RandomSource* random) { random_ = random ? random : &ownRandom_; }
  ToolOptions& options() { return *options_; }
  // The tool's cursor, or what a press on the selection under the pointer would do.
  Qt::CursorShape cursor() const;
  int toolCode() const { return toolCode_; }
  bool hasTool() const { return tool_ != nullptr; }
  // Mouse events of the view, in view coordinates (relative to the view's top left). Each
  // returns the picture rectangle to repaint.
  QRect press(QPoint viewPoint, const PenSettings& pen) { return pressAt(QPointF(viewPoint), pen); }
  QRect move(QPoint viewPoint, const PenSettings& pen) { return moveTo(QPointF(viewPoint), pen); }
  QRect release(QPoint viewPoint, const PenSettings& pen) {
    return releaseAt(QPointF(viewPoint), pen);
  }
  // The same at points between window pixels, as the window gets them with display scaling.
  QRect pressAt(QPointF viewPoint, const PenSettings& pen);
  QRect moveTo(QPointF viewPoint, const PenSettings& pen);
  QRect releaseAt(QPointF viewPoint, const PenSettings& pen);
  QRect cancelGesture();
  // The gesture in progress is dropped and leaves nothing: what it drew comes back from the
  // history, when nothing else was drawn since the last recorded step (otherwise its pixels
  // stay, as after cancelGesture). Returns the picture rectangle to repaint.
  QRect takeBackGesture();
  // A palm wiping the board: the page background comes back in `pictureRect` (clipped to the
  // picture), whatever the tool, which stays as it was; a selection is dropped first. All the
  // wiping until endWipe is one history step. Returns the picture rectangle to repaint.
  QRect wipe(const QRect& pictureRect);
  // The palm is lifted: one history step when it wiped anything. Returns whether it did.
  bool endWipe();
  // The pointer moved with no button held.
  QRect hover(QPoint viewPoint, const PenSettings& pen) { return hoverAt(QPointF(viewPoint), pen); }
  QRect hoverAt(QPointF viewPoint, const PenSettings& pen);
  // Where the last release asked the mouse pointer to go (picture point), once.
  std::optional<QPoint> takeCursorRequest();
  // The pen colour the last release picked (the eyedropper), once.
  std::optional<common::Color> takePickedColour();
  // Where the last press asked for the text box (view point, as the press gave it), once.
  std::optional<QPoint> takeTextRequest();
  bool mouseDown() const { return mousedown_; }
  void paintPreview(QPainter& painter, const PenSettings& pen) const;
  std::optional<Hint> hint(const PenSettings& pen) const;
  // The hint label's size in window pixels; the tools place it in picture pixels.
  void setHintLabelSize(QSize s);
  QSize hintLabelSize() const { return hintLabelWindow_; }
  // Where a hint's place (picture pixels) lies on the window, the view's pan and zoom aside.
  QPoint hintToWindow(QPoint picturePoint) const;

  // --- the selection (tool 88 makes it; any tool's press tests it first) -------------------
  const Selection& selection() const { return selection_; }
  Selection& selection() { return selection_; }
  // The operations of the selection toolbar. Each one that changes the picture is one history
  // step; each returns the picture rectangle to repaint (frame included).
  QRect selectionZoomIn();
  QRect selectionZoomOut();
  QRect selectionRotate(int degreesCounterClockwise);
  QRect selectionMirrorRight();
  QRect selectionMirrorDown();
  QRect selectionDelete();
  QRect selectionFill(MixMode mode);
  QRect selectionRecolour(common::Color colour);
  // The selection is dropped (its frame goes); returns the rectangle to repaint.
  QRect dropSelection();

  // --- whole-picture commands -------------------------------------------------------------
  // The text box's text written with its top left at the view point; one history step when
  // anything shows. The font's size is in window pixels; the text is written at the
  // picture's scale.
  QRect commitText(QPoint viewPoint, const QString& text, const QFont& font, common::Color colour);
  // Another page takes the canvas (a board page, or the screen again): the picture and the page
  // background are replaced, a figure in progress is dropped and the history starts again from
  // the new picture, as when the canvas is shown: nothing to undo or redo, and every stroke on
  // the new page can be undone back to it. The view keeps its zoom and pan.
  void showPage(const QImage& picture, const QImage& background);
  // The same, with the new page written by `draw` into the canvas picture (whose pixels it may
  // reuse).
  void showPage(const std::function<void(QImage& picture)>& draw, const QImage& background);
  // Draws on the picture through `paint` (picture coordinates, clipped to the picture) as one
  // action over `area`: the undo button is enabled and, when fundo, a history step is taken.
  // An area wholly off the picture draws and records nothing.
  QRect drawStamp(const QRect& area, const std::function<void(QPainter&)>& paint);
  // An opened picture, fitted to the screen and centred; recorded in the history.
  QRect insertPicture(const QImage& image);
  // Fills the displayed part of the picture (0,0 to the view's size) with one colour; one
  // history step.
  QRect fillPage(common::Color color);
  // What the window shows: the view of the picture at its zoom and pan on a screen-sized
  // background, without the window's panels.
  QImage renderView() const;

 private:
  QImage capture_;     // Fullscreen: the untouched capture
  QImage background_;  // Image2: the page background
  QImage picture_;     // Image1's picture
  double scale_ = 1.0;  // picture pixels per window pixel
  QSize screenSize_;    // the picture's size in window pixels
  TileHistory& history_;
  QRect view_;
  bool actualSizeEnabled_ = false;
  std::unique_ptr<Tool> tool_;
  int toolCode_ = 0;
  // A tool whose figure carries on across tool changes, while another tool is chosen.
  std::unique_ptr<Tool> parked_;
  int parkedCode_ = 0;
  // Records the figure the tool ends where it is (Tool::finish), if any.
  void finishFigure();
  bool mousedown_ = false;
  bool cleanAtPress_ = false;  // nothing was drawn unrecorded when the gesture began
  bool wiping_ = false, wiped_ = false;
  QPoint start_;          // press point (startx, starty)
  QPoint panPress_;       // press point for panning, mapped with the press's ratios
  QSize hintLabelSize_{80, 20};     // in picture pixels
  QSize hintLabelWindow_{80, 20};   // as the window shows it
  PenSettings devicePen_;  // the pen at the picture's scale, for the event being handled
  QRegion dirty_;  // drawn on since the current history position was recorded (whole tiles)
  std::optional<QPoint> cursorRequest_;
  std::optional<common::Color> pickedColour_;
  std::optional<QPoint> textRequest_;
  Selection selection_;
  // Who the current gesture belongs to: the tool, a drag of the selection, or nobody (a press
  // that only dropped the selection).
  enum class Gesture { Tool, Selection, Nobody };
  Gesture gesture_ = Gesture::Tool;
  QPoint hoverPoint_{-1000, -1000};  // where the pointer last moved with no button held
  HandDash dash_;  // the dashed pens continue their pattern from stroke to stroke
  ToolOptions ownOptions_;
  ToolOptions* options_ = &ownOptions_;
  common::Random ownRandom_;
  common::RandomSource* random_ = &ownRandom_;

  // The pen as the tools draw with it on the picture: its width in picture pixels.
  const PenSettings& atScale(const PenSettings& pen) {
    devicePen_ = pen;
    devicePen_.linewidth = deviceWidth(pen.linewidth);
    return devicePen_;
  }
  ToolContext context(const PenSettings& pen) {
    const double ratio = view_.width() > 0 ? double(picture_.width()) / view_.width() : 1.0;
    return {picture_, background_, atScale(pen), hintLabelSize_, &dash_, *options_,
            ratio, random_, &selection_, scale_};
  }
  SelectionPictures pictures() {
    // The page background is the capture itself while the canvas shows the screen (a board
    // page gives it a picture of its own).
    return {picture_, background_, capture_, background_.cacheKey() == capture_.cacheKey()};
  }
  // What a selection operation changed becomes one history step.
  QRect finishSelectionOperation(const QRect& frameBefore, const QRect& changed);
  // Runs an operation on the selection's pictures; what it changed becomes one history step.
  template <typename Operation>
  QRect onSelection(Operation operation);
  void push();
  void markDirty(const QRect& r);
};

}  // namespace pointer
