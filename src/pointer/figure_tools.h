#pragma once
// The one-drag figures of geometry and physics lessons: squares, rectangles and right
// triangles in any orientation, triangles and quadrilaterals on the axes, the solids (cuboid,
// cylinder, cone), coordinate axes with their grid, tables, and the mirror (a hatched line).
//
// A leaf says only what its figure is for a drag from a to b (FigureTool::figure); FigureTool
// draws it by the outline rule: the rubber band with the pen in not-xor, the final edges with
// the mix mode — dashes edge by edge in the dashed style, a 1-pixel pen in the other
// non-solid styles — and then the leaf's finishing marks (centre mark, hidden edges, grid).
#include <memory>
#include <vector>

#include "pointer/basic_tools.h"

namespace pointer {

// A figure as lines: open polylines, whole ellipses and elliptic arcs.
struct Figure {
  struct Arc {
    QRect box;
    int startDegrees;  // counter-clockwise on screen from 3 o'clock
    int spanDegrees;
  };
  std::vector<std::vector<QPoint>> paths;
  std::vector<QRect> ellipses;
  std::vector<Arc> arcs;

  QRect bounds() const;
  void draw(QPainter& p) const;  // with the painter's pen
};

class FigureTool : public TwoPointTool {
 protected:
  // The figure for a drag from a to b with pen width w.
  virtual Figure figure(QPoint a, QPoint b, int w) const = 0;
  // The final figure's lines; by default the outline rule.
  virtual void drawFinal(QPainter& p, const Figure& f, const PenSettings& pen) const;
  // Marks drawn after the final lines.
  virtual void finish(QPainter&, QPoint, QPoint, const PenSettings&) const {}
  // False: a 1-pixel dashed pen draws with its own dashes instead of the outline rule's.
  virtual bool dashesWhenThin() const { return true; }
  // A drag that ends where it started leaves no figure and no history entry.
  bool endsEarly(QPoint a, QPoint b, int) const override { return a == b; }

  void outlineRule(QPainter& p, const Figure& f, const PenSettings& pen) const;

 private:
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const final;
  QRect bounds(QPoint a, QPoint b, int width) const final;
};

// The figure families, each from its catalogue row's form.
std::unique_ptr<Tool> makeTableTool();                    // 91
std::unique_ptr<Tool> makeTiltedTool(ToolForm form);      // 101, 107, 108
std::unique_ptr<Tool> makeFlatFigureTool(ToolForm form);  // 102, 103, 104, 109, 112
std::unique_ptr<Tool> makeAxesTool(ToolForm form);        // 105, 106
std::unique_ptr<Tool> makeSolidTool(ToolForm form);       // 110, 113
std::unique_ptr<Tool> makeCuboidTool();                   // 111
std::unique_ptr<Tool> makeMirrorTool();          // 20

// The hatch strokes of a mirror from a to e with line width lw (`final`: as the release draws
// them, without the last stroke and only when there are more than one).
std::vector<QLine> mirrorHatch(QPoint a, QPoint e, int lw, bool final);

}  // namespace pointer
