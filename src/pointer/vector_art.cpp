/*
 * Reads a picture from a resource and paints it stretched into a rectangle, with JT_WITH_SVG
 * choosing one of two implementations at compile time. In both, load fills the object only after
 * the data has proved usable, so a failed load leaves it null and paint then draws nothing.
 */
#include "pointer/vector_art.h"

#include <QFile>

#if JT_WITH_SVG
#include <QSvgRenderer>
#endif

namespace pointer {

#if JT_WITH_SVG

VectorArt VectorArt::load(const QString& resource) {
  VectorArt art;
  QFile f(resource);
  if (!f.open(QIODevice::ReadOnly)) return art;
  auto text = std::make_shared<const QByteArray>(f.readAll());
  QSvgRenderer renderer(*text);
  if (!renderer.isValid() || renderer.defaultSize().isEmpty()) return art;
  // Copies of the object share these bytes. The renderer above serves only to check them and read
  // the size; paint parses them again on each call.
  art.text_ = std::move(text);
  art.nominal_ = renderer.defaultSize();
  return art;
}

void VectorArt::paint(QPainter& painter, const QRectF& target) const {
  if (!text_) return;
  QSvgRenderer renderer(*text_);
  renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  renderer.render(&painter, target);
  painter.restore();
}

#else

VectorArt VectorArt::load(const QString& resource) {
  VectorArt art;
  QString png = resource;
  if (png.endsWith(QLatin1String(".svg"))) png.replace(png.size() - 4, 4, QStringLiteral(".png"));
  QImage image(png);
  if (image.isNull()) return art;
  // The renderer writes the SVG's own size beside the pixels ("nominal" = "1920x1080").
  const QStringList wh = image.text(QStringLiteral("nominal")).split(QLatin1Char('x'));
  bool okW = false, okH = false;
  const QSize nominal = wh.size() == 2 ? QSize(wh[0].toInt(&okW), wh[1].toInt(&okH)) : QSize();
  // "1920x1080" gives 1920 by 1080. A missing text, a part that is no number or a zero side falls
  // back to the image's pixel size.
  art.nominal_ = okW && okH && !nominal.isEmpty() ? nominal : image.size();
  art.raster_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return art;
}

void VectorArt::paint(QPainter& painter, const QRectF& target) const {
  if (raster_.isNull()) return;
  // Save and restore keep the changed render hint from leaking into the caller's later drawing.
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, raster_);
  painter.restore();
}

#endif

}  // namespace pointer
