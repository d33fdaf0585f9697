#pragma once
// The compiled-in vector pictures (":/pointer/art/…"): the board surfaces and the gallery.
// Where the build has Qt's SVG module they are drawn from their text at any size. The Windows
// build has no SVG module (none can be built from the sources it uses), so there each picture
// is compiled in as a PNG rendered from the same file at build time, at several times its
// nominal size, and drawn smoothly scaled; the resource keeps its ".svg" name in the code.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

namespace pointer {

class VectorArt {
 public:
  VectorArt() = default;
  // The picture at `resource` (":/pointer/art/name.svg"); null when there is none.
  static VectorArt load(const QString& resource);

  bool isNull() const { return nominal_.isEmpty(); }
  // The size the picture was drawn for (the SVG's width and height).
  QSize nominalSize() const { return nominal_; }
  // Paints the picture stretched into `target`, antialiased.
  void paint(QPainter& painter, const QRectF& target) const;

 private:
  std::shared_ptr<const QByteArray> text_;  // the SVG's text (builds with the SVG module)
  QImage raster_;                           // the rendered picture (builds without it)
  QSize nominal_;
};

}  // namespace pointer
