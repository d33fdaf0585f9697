#pragma once
// The basic figures: straight lines and arrows, rectangles, squares, ellipses, circles and
// the transparent highlight boxes. All are two-point figures: press fixes one corner (or the
// start), the rubber band follows the pointer, release draws the figure with the mix mode.
#include <memory>

#include "pointer/tool.h"

namespace pointer {

// A figure dragged from the press point to the pointer: the rubber band follows the pointer,
// the release draws the final figure. The option panels' values are taken at every event.
class TwoPointTool : public Tool {
 public:
  QRect press(ToolContext& ctx, QPoint p) override;
  QRect move(ToolContext& ctx, QPoint p) override;
  ReleaseResult release(ToolContext& ctx, QPoint p) override;
  QRect cancel() override;
  void paintPreview(QPainter& painter, const PenSettings& pen) const override;
  std::optional<Hint> hint() const override { return hint_; }

 protected:
  // Draws the figure from a to b. `final`: the figure that stays (after the rubber band).
  virtual void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                          bool final) const = 0;
  // The rectangle the figure may cover, pen included.
  virtual QRect bounds(QPoint a, QPoint b, int width) const;
  virtual std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const;
  // Line-like tools correct the release point by the angle snap.
  virtual bool snaps() const { return false; }
  // A release that draws nothing and takes no history entry.
  virtual bool endsEarly(QPoint, QPoint, int) const { return false; }
  // The preview is drawn over the picture with this mode (not-xor unless stated).
  virtual void setupPreview(QPainter& p, const PenSettings& pen) const;

  const ToolOptions& options() const { return options_; }

  QPoint start_, last_;
  int width_ = 1;  // pen width of the preview on screen
  ToolOptions options_;  // the option panels' values, taken at every event
  bool active_ = false;
  std::optional<Hint> hint_;
};

std::unique_ptr<Tool> makeLineTool();               // 2
std::unique_ptr<Tool> makeArrowTool(ToolForm form);      // 12, 120, 121
std::unique_ptr<Tool> makeCoarseDashTool();         // 23
std::unique_ptr<Tool> makeBoxTool(ToolForm form);        // 3, 9, 33, 4, 44
std::unique_ptr<Tool> makeSquareTool(ToolForm form);     // 30, 90, 330, 40, 440
std::unique_ptr<Tool> makeTransparentBoxTool(ToolForm form);  // 331, 332, 333
std::unique_ptr<Tool> makeWaveTool();               // 21
std::unique_ptr<Tool> makeCentreCircleTool(ToolForm form);  // 401, 402
std::unique_ptr<Tool> makeAxisPolylineTool();       // 22

// The points of the wavy line from a to b for pen width w.
std::vector<QPoint> wavePoints(QPoint a, QPoint b, int w);

}  // namespace pointer
