#pragma once
// The selection: a region of the canvas picture that tool 88 drags out and that can then be
// moved (or cloned), stretched by its eight handles, turned by its knob, zoomed, rotated,
// mirrored, deleted, filled, recoloured and saved. It keeps
//  - its box (where it is now), the box at the current press, and its origin (where its pixels
//    were last taken from);
//  - its content (the selected pixels);
//  - its background: the picture as it was when the selection was last set, which a drag puts
//    back under the place the content leaves. Kept tile by tile as the picture is drawn on
//    (PictureBefore), never as a full frame.
// Its frame, handles and knob are painted over the view (never into the picture). Every pixel
// it reads or writes lies inside the picture; its box never grows past the picture.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "common/color.h"
#include "pointer/geometry.h"
#include "pointer/pen_settings.h"
#include "pointer/picture_before.h"

namespace pointer {

class Tool;

// A rectangle as the selection keeps it: right and bottom lie just past its last pixel. While
// a handle is dragged past the opposite side, right may lie left of left (the content then
// shows mirrored).
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return width() == 0 || height() == 0; }
  Box normalised() const;
  QRect rect() const;  // normalised, as a QRect of the pixels it holds
  QPoint centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  Box translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  static Box of(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
  bool operator==(const Box&) const = default;
};

// What the selection works on.
struct SelectionPictures {
  QImage& picture;        // the canvas picture
  const QImage& page;     // the page background (what erasing restores)
  const QImage& capture;  // the screen as captured
  bool showsScreen;       // the picture is the annotated screen (not a board page)
};

// The angle box's text as a whole number of degrees; nothing for an empty box or text that is
// not a whole number.
std::optional<int> parseAngle(const QString& text);

class Selection {
 public:
  // In window pixels; with display scaling each is that many picture pixels times the scale.
  static constexpr int kMinDrag = 30;  // a drag of this many pixels or fewer selects nothing
  static constexpr int kNear = 8;      // how close to a handle a press must be

  enum class Drag {
    None = -1,
    Move = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomRight = 3,
    BottomLeft = 4,
    Left = 5,
    Right = 6,
    Top = 7,
    Bottom = 8,
    Turn = 9,
  };
  enum class Press {
    Dropped,    // outside: the selection is gone and the press ends there
    Taken,      // on the selection: its drag takes the gesture
    Elsewhere,  // on the frame between handles: the current tool takes the press
  };

  bool active() const { return active_; }
  // Picture pixels per window pixel (display scaling): the frame, its handles and knob and how
  // near a press must come to them keep their size on the screen.
  void setScale(double scale) { scale_ = scale > 0 ? scale : 1.0; }
  Box box() const { return box_; }
  Box origin() const { return origin_; }
  const QImage& content() const { return content_; }
  Drag dragMode() const { return mode_; }
  bool clone = false;              // dragging stamps copies instead of moving
  common::Color curcolor2 = 255;   // the colour recolouring takes as the drawn one

  // The selection tool released after dragging from a to b: a box more than kMinDrag pixels
  // wide or high (within the picture) becomes the selection. Returns whether it did.
  bool make(const QImage& picture, QPoint a, QPoint b, common::Color linecolor);
  void drop();

  // --- gestures --------------------------------------------------------------------------
  Press press(SelectionPictures& pics, QPoint p);
  // The pointer moved with the button held. Returns the picture rectangle changed.
  QRect drag(SelectionPictures& pics, QPoint p);
  struct Released {
    QRect repaint;
    bool changedPicture = false;  // the gesture changed the picture (one history step)
  };
  Released release(SelectionPictures& pics, common::Color linecolor);
  // A drag abandoned (undo, redo, another tool): the selection is dropped where it is.
  QRect cancelDrag();

  // The cursor over `p` while no button is held.
  Qt::CursorShape cursorAt(QPoint p) const;
  // "宽：… 高:…" while a handle is dragged.
  std::optional<Hint> hint() const;
  // round(δ) of the knob being turned, for the angle box.
  std::optional<int> knobAngle() const;
  // The frame with its handles and knob (inverting what lies under it), or the turned
  // outline while the knob is dragged.
  void paintFrame(QPainter& p) const;
  QRect frameBounds() const;

  // --- the selection toolbar's operations; each returns the picture rectangle changed ------
  QRect zoomIn(SelectionPictures& pics);
  QRect zoomOut(SelectionPictures& pics);
  // Turns the content counter-clockwise on the screen by `degrees` about the box's centre;
  // white becomes transparent. Turns in a row are worked from the pixels of the first, so
  // 360 turns of 1° give the selection back as it was.
  QRect rotate(SelectionPictures& pics, int degrees);
  QRect mirrorRight(SelectionPictures& pics);
  QRect mirrorDown(SelectionPictures& pics);
  QRect erase(SelectionPictures& pics);  // delete: the box gets the page background; dropped
  QRect fillWithBackground(SelectionPictures& pics, MixMode mode);
  QRect recolour(SelectionPictures& pics, common::Color k);
  // The content stretched to the box's size (what "save as picture" writes); null if empty.
  QImage picture() const;

 private:
  double scale_ = 1.0;
  int px(int windowPixels) const { return roundi(windowPixels * scale_); }
  bool strictlyNear(int v, int target) const { return std::abs(v - target) < px(kNear); }
  bool active_ = false;
  Box box_, box0_, origin_;  // selectedrect, selectedrect0, selectedrect000
  QImage content_;           // selectedbitmap0
  PictureBefore background_; // selectedbitmap
  Drag mode_ = Drag::None;
  QPoint press_;
  bool moved_ = false;
  bool firstMove_ = false;
  // Turning by the knob.
  QPoint turnCentre_;
  double a0_ = 0;
  int knob_ = 0;
  std::vector<QPoint> outline_;
  // Rotations in a row: the pixels and centre of the first, the total angle, and the picture
  // as it was after the first one took the selection away.
  bool chain_ = false;
  QImage chainSource_;
  QPoint chainCentre_;
  int chainAngle_ = 0;
  PictureBefore chainBase_;

  Drag classify(QPoint p) const;
  bool onKnob(QPoint p) const;
  void endChain();
  void setFromPicture(const QImage& picture);
  QRect mirror(SelectionPictures& pics, bool across);
};

std::unique_ptr<Tool> makeSelectionTool();  // 88

}  // namespace pointer
