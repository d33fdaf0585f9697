#pragma once
// The freehand pens: the free pen (1), the hand-dashed pen (1005) and the speed-sensitive pen
// (1006). They draw straight onto the picture at every move (there is no rubber band), so each
// move returns only the piece it drew, and the whole stroke becomes one history step at the
// release.
#include <QLine>
#include <QPoint>
#include <memory>
#include <vector>

#include "pointer/tool.h"

namespace pointer {

// The hand-drawn dash pattern: dashes of 4w and gaps of 2w laid along the pointer's path.
// The platform's own dashes only exist for 1-pixel pens; this one works at any width. The
// progress through the pattern (dashdone, gapdone, ingap) lives as long as the canvas, so a
// new stroke continues where the previous one stopped; the position and the lengths are set
// again at every press.
class HandDash {
 public:
  struct Piece {
    QLine line;
    int done = 0;        // length of its dash drawn before this piece
    bool joins = false;  // it carries on a dash whose previous piece this stroke drew
  };
  static constexpr int kMaxSteps = 1000;

  // At the press: the pattern starts at `press` with lengths for pen width w.
  void setUp(QPoint press, int w);
  // The pointer went from `previous` to `current`: the dash pieces to draw, in order.
  std::vector<Piece> advance(QPoint previous, QPoint current);

  QPoint position() const { return pos_; }  // dashx, dashy
  int dashlen() const { return dashlen_; }
  int gaplen() const { return gaplen_; }
  int dashdone = 0;
  int gapdone = 0;
  bool ingap = false;

 private:
  QPoint pos_;
  int dashlen_ = 4, gaplen_ = 2;
  bool drawnSinceSetUp_ = false;
};

std::unique_ptr<Tool> makeFreePen();          // 1
std::unique_ptr<Tool> makeHandDashedPen();    // 1005
std::unique_ptr<Tool> makeSpeedPen();         // 1006

// The speed-sensitive pen's width for a move of `moveLength` pixels at the toolbar's width:
// long (fast) moves thin the stroke, short (slow) ones thicken it, within 0.2 to 1.5 times
// three quarters of the width.
int speedPenWidth(int linewidth, int moveLength);

}  // namespace pointer
