#pragma once
// The protocol every drawing tool follows, and the catalogue of tool codes. A tool gets the
// picture and the pen settings at each event, draws its final figure into the picture on
// release, and paints its rubber band on top of the view through paintPreview (so the
// preview never touches the picture). Every event returns the picture rectangle it changed
// or needs repainted, so the canvas repaints only that.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/random.h"
#include "pointer/geometry.h"
#include "pointer/pen_settings.h"
#include "pointer/tool_options.h"

namespace pointer {

class HandDash;
class Selection;

struct ToolContext {
  QImage& picture;            // the canvas picture, drawn on in picture coordinates
  const QImage& background;   // the page background (the capture or a blank board)
  const PenSettings& pen;
  QSize hintLabelSize{80, 20};
  HandDash* dash = nullptr;   // the canvas's hand-drawn dash pattern, carried across strokes
  ToolOptions* optionValues = nullptr;  // the option panels' values; a tool may set one
  double ratio = 1.0;         // picture pixels per view pixel (ratiox) at this event
  common::RandomSource* random = nullptr;  // the program's generator (random colours)
  Selection* selection = nullptr;          // the canvas's selection (the selection tool)
  // Picture pixels per window pixel at the actual size (display scaling). The pen's width is
  // already in picture pixels; sizes a tool sets itself (text, read-outs) are multiplied by it.
  double scale = 1.0;

  ToolOptions& options() {
    static ToolOptions defaults;  // a tool driven without a canvas
    return optionValues ? *optionValues : defaults;
  }
};

struct ReleaseResult {
  QRect changed;        // picture rectangle the release drew into
  bool ended = false;   // the release ended early: no history entry, undo button untouched
  bool record = true;   // false: a step of a figure still being built (no history entry yet)
  std::optional<QPoint> cursorTo;  // the tool asks for the mouse pointer there (picture point)
};

class Tool {
 public:
  virtual ~Tool() = default;
  // Button pressed at `p` (picture coordinates). Returns the changed/repaint rectangle.
  virtual QRect press(ToolContext& ctx, QPoint p) = 0;
  // Pointer moved with the button held, in the drawing state. A tool may draw on the picture
  // here (the freehand pens); the returned rectangle must then hold everything it drew.
  virtual QRect move(ToolContext& ctx, QPoint p) = 0;
  // Pointer moved with no button held (tools that preview between clicks).
  virtual QRect hover(ToolContext&, QPoint) { return {}; }
  virtual ReleaseResult release(ToolContext& ctx, QPoint p) = 0;
  // The gesture, or a figure built over several gestures, is abandoned (Escape, tool change,
  // undo, redo): drops the preview. Returns the rectangle to repaint.
  virtual QRect cancel() = 0;
  // All annotations were cleared: a figure in progress starts again or is dropped.
  virtual QRect cleared() { return cancel(); }
  // A figure built over several clicks, whose edges are in the picture as they were clicked,
  // ends where it is (another tool is chosen, or undo): returns the rectangle of its edges,
  // which the canvas records as one step. Tools without such a figure return nothing.
  virtual QRect finish() { return {}; }
  // A figure in progress that outlives a change of tool: the canvas keeps the tool and hands it
  // back, figure and all, when its code is chosen again.
  virtual bool carriesOn() const { return false; }
  // The rubber band, in picture coordinates, painted over the picture by the view.
  virtual void paintPreview(QPainter& painter, const PenSettings& pen) const = 0;
  // The read-out for the hint label while dragging, if any.
  virtual std::optional<Hint> hint() const { return std::nullopt; }
  // Whether a finished action of this tool is recorded in the history.
  virtual bool recordsHistory() const { return true; }
  // The mouse cursor over the canvas while this tool is chosen, in the drawing state.
  virtual Qt::CursorShape cursor() const { return Qt::ArrowCursor; }
  // Whether a press of this tool opens the text box at the press point (the text tool).
  virtual bool opensTextBox() const { return false; }
  // The pen colour the last release picked (the eyedropper), once.
  virtual std::optional<common::Color> takePickedColour() { return std::nullopt; }
};

using ToolFactory = std::function<std::unique_ptr<Tool>()>;

struct ToolInfo {
  int code;
  const char* hint;  // the button's hint as the toolbar shows it
  char key;          // keyboard shortcut or 0
  ToolFactory make;  // empty until the tool is built; its buttons stay hidden
};

// Every tool code of the pointer, in one table.
const std::vector<ToolInfo>& toolCatalogue();
const ToolInfo* findTool(int code);
std::unique_ptr<Tool> makeTool(int code);

}  // namespace pointer
