#pragma once
// The protocol every drawing tool follows, and the catalogue of tool codes. A tool gets the
// picture and the pen settings at each event, draws its final figure into the picture on
// release, and paints its rubber band on top of the view through paintPreview (so the
// preview never touches the picture). Every event returns the picture rectangle it changed
// or needs repainted, so the canvas repaints only that.
#include <QChar>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <cstdint>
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
  ToolOptions& optionValues;  // the canvas's option panel values; a tool may set one
  double ratio = 1.0;         // picture pixels per view pixel (ratiox) at this event
  common::RandomSource* random = nullptr;  // the program's generator (random colours)
  Selection* selection = nullptr;          // the canvas's selection (the selection tool)
  // Picture pixels per window pixel at the actual size (display scaling). The pen's width is
  // already in picture pixels; sizes a tool sets itself (text, read-outs) are multiplied by it.
  double scale = 1.0;

  ToolOptions& options() { return optionValues; }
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

// The families of tools. Each family builds its tools from their catalogue rows; the row's
// form says which of the family's figures it draws.
enum class ToolFamily : std::uint8_t {
  FreePen, HandDashedPen, SpeedPen, ColourChangingLine, Highlighter,
  Line, Arrow, CoarseDash, Wave, AxisPolyline, Mirror,
  Box, Square, TransparentBox, CentreCircle, Arc,
  Text, Mark, BoxEraser, Smear, SmallEraser, Selection,
  Table, TiltedFigure, FlatFigure, Axes, Solid, Cuboid,
  Perpendicular, Length, Protractor,
  SeedFill, BorderFill, Eyedropper,
  Parabola, Sine, Spring, Polygon, Bezier,
};

enum class ToolForm : std::uint8_t {
  Plain,
  // arrows: a head at each end, or one head halfway along
  DoubleHead, MiddleHead,
  // boxes and squares: the outline kind (Plain: a rectangle or a square)
  Ellipse, Rounded, Filled, FilledEllipse,
  // transparent boxes: the colour seen through
  Red, Yellow, Blue,
  // circles: centred on the press (Plain: on the pointer); arcs: the sector's outline
  CentreAtPress, Sector,
  // marks
  Tick, Cross,
  // erasers: the original background comes back, annotations and all
  Background,
  // highlighters: the ink averaged with what lies under it
  Averaging,
  // figures
  TiltedSquare, TiltedRectangle, TiltedRightTriangle,
  RightTriangle, IsoscelesTriangle, Trapezoid, Parallelogram, Rhombus,
  Quadrant, CrossAxes, Cylinder, Cone,
};

// What a pen (stylus) does with the tool: draws at the set width, draws with a width that
// follows its pressure, or the tool is the one its eraser end erases with.
enum class Stylus : std::uint8_t { SetWidth, PressureWidth, EraserEnd };
// Which width the tool draws with: the pen's, or the highlighters' own band (a highlighter
// keeps its width when the pen's changes, and the other way round).
enum class WidthBand : std::uint8_t { Pen, Highlighter };

struct ToolInfo {
  int code;
  ToolFamily family;
  ToolForm form;
  const char* name;   // what the tool is, for reports
  const char* hint;   // the button's hint as the toolbar shows it
  char key;           // keyboard shortcut or 0
  const char* panel;  // the object name of its option panel, or nullptr
  Stylus stylus = Stylus::SetWidth;
  WidthBand band = WidthBand::Pen;
};

// Every tool code of the pointer, in one table.
const std::vector<ToolInfo>& toolCatalogue();
const ToolInfo* findTool(int code);
// The tool whose keyboard shortcut is `key`, if any.
const ToolInfo* findToolByKey(QChar key);
// The tool of a catalogue row, built by its family.
std::unique_ptr<Tool> makeTool(const ToolInfo& row);
// The tool of `code`; a code not in the catalogue makes no tool and is reported as a warning.
std::unique_ptr<Tool> makeTool(int code);

}  // namespace pointer
