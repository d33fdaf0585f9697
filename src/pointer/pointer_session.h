#pragma once
// What the pointer keeps from one activation to the next, apart from any window: the pen and
// the option panels' values, the current tool, the history of the drawing, the board pages and
// the swatch position. The toolbar and the canvas window both work on one session, owned by
// PointerWindows: a command is a call here, and `changed` says what changed, so each window
// repaints what shows it.
#include <QObject>

#include "common/color.h"
#include "pointer/board_pages.h"
#include "pointer/pen_settings.h"
#include "pointer/tile_history.h"
#include "pointer/tool_options.h"

namespace pointer {

class CanvasModel;

enum class PointerChange {
  Tool,    // another tool was chosen
  Colour,  // the pen's colour (a selection recolours with it as the drawn colour)
  Width,   // the width the current tool draws with
  Pen,     // a setting of the pen from the menu: line style, mix mode, fill, snap, hints, ink
  DrawState,  // drawing, or dragging pans the picture
};

class PointerSession : public QObject {
  Q_OBJECT
 public:
  // The free pen draws with the first swatch colour until the teacher chooses.
  static constexpr int kFirstTool = 1;

  PointerSession() = default;

  // --- the pen ----------------------------------------------------------------------------
  const PenSettings& pen() const { return pen_; }
  // The pen as the current tool draws with it (a highlighter has its own width).
  const PenSettings& toolPen();
  // The width the width box shows: the current tool's.
  int width() const;
  void chooseColour(common::Color colour);
  // The swatch: the next colour of the cycle.
  void nextSwatchColour();
  // A colour key (r g z x b p s w y): its colour, and the cycle goes on from it.
  bool colourKey(QChar key);
  void setWidth(int width);
  void setLineStyle(LineStyle style);
  void setMixMode(MixMode mode);
  void setBrush(Qt::BrushStyle brush);
  void setAngleSnap(bool on);
  void setHints(bool on);
  void setSmoothInk(bool on);
  // Drawing state, or dragging pans the picture.
  void toggleDrawState();

  // --- the tool -----------------------------------------------------------------------------
  int tool() const { return tool_; }
  void selectTool(int code);
  // The option panels' values; the panels edit them in place.
  ToolOptions& options() { return options_; }

  // --- the canvas open now (none while the pointer rests) -----------------------------------
  // Its selection: a colour chosen while a selection shows is the one its recolouring then
  // takes as the drawn colour.
  void setCanvas(CanvasModel* canvas) { canvas_ = canvas; }
  CanvasModel* canvas() const { return canvas_; }

  // --- what outlives the canvas ---------------------------------------------------------------
  TileHistory& history() { return history_; }
  // The five blackboard and five whiteboard pages and the current page of each.
  BoardPages& boards() { return boards_; }
  // The gallery tab to open.
  int galleryTab() const { return galleryTab_; }
  void setGalleryTab(int tab) { galleryTab_ = tab; }
  // Whether the tool row area shows (the toolbar's "more" button).
  bool moreShown() const { return moreShown_; }
  void setMoreShown(bool shown) { moreShown_ = shown; }

 signals:
  void changed(pointer::PointerChange what);

 private:
  template <typename T>
  void changePen(T PenSettings::*setting, T value) {
    pen_.*setting = value;
    emit changed(PointerChange::Pen);
  }

  PenSettings pen_;
  PenSettings toolPen_;
  ToolOptions options_;
  int tool_ = kFirstTool;
  int ncolor_ = 1;  // the swatch's next position in the colour cycle
  bool moreShown_ = true;
  int galleryTab_ = 0;
  TileHistory history_;
  BoardPages boards_{boardSurface};
  CanvasModel* canvas_ = nullptr;
};

}  // namespace pointer
