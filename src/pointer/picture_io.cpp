/*
 * Turns a picture file into a 32-bit image and writes the canvas back to disk. Opening goes from
 * the cheapest test to the dearest (extension, size from the header, decoder, pixels), and the
 * first failure returns a null image with its message. Saving settles the final path and format
 * before it asks about overwriting, so a refused or unsupported save writes nothing.
 */
#include "pointer/picture_io.h"

#include <QFileInfo>
#include <QImageReader>

#include "common/path_utf8.h"
#include "common/picture_file.h"
#include "pointer/geometry.h"

namespace pointer {

OpenedPicture openPictureFile(const QString& path, QSize fitInto) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != "bmp" && suffix != "jpg" && suffix != "jpeg") {
    return {{}, "只能打开 BMP 或 JPEG 图片（.bmp、.jpg、.jpeg）：" + path};
  }
  QImageReader reader(path);
  reader.setAutoDetectImageFormat(true);
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  // The product is taken in 64 bits, since two large sides overflow an int. An unreadable size is
  // not valid, skips this test and is refused by the next one.
  if (size.isValid() && qint64(size.width()) * size.height() > kMaxOpenPixels) {
    return {{}, QString("图片太大（%1×%2 像素），无法打开：").arg(size.width()).arg(size.height()) +
                    path};
  }
  if (!reader.canRead() || !size.isValid()) {
    return {{}, "无法打开图片，文件不是图片或已损坏：" + path};
  }
  // The limit is in megabytes and holds for the whole process; 100,000,000 pixels of 4 bytes need
  // about 381 of them.
  QImageReader::setAllocationLimit(512);
  if (fitInto.isValid()) {
    const QSize fitted = fitToScreen(size, fitInto);
    if (fitted != size) reader.setScaledSize(fitted);
  }
  QImage image = reader.read();
  if (image.isNull()) {
    return {{}, "无法打开图片，文件不是图片或已损坏：" + path + "\n" + reader.errorString()};
  }
  return {image.convertToFormat(QImage::Format_RGB32), {}};
}

QSize fitToScreen(QSize image, QSize screen) {
  if (image.width() <= 0 || image.height() <= 0) return {0, 0};
  if (image.width() < screen.width() && image.height() < screen.height()) return image;
  // 4000×3000 into 1920×1080: 1.33 is below 1.78, so the height fills and the width is 4000 · 1080
  // / 3000 = 1440.
  const double ar = double(image.width()) / image.height();
  const double sr = double(screen.width()) / screen.height();
  if (ar > sr) {
    return {screen.width(), roundi(double(image.height()) * screen.width() / image.width())};
  }
  return {roundi(double(image.width()) * screen.height() / image.height()), screen.height()};
}

SaveOutcome savePictureAs(const QImage& picture, const QString& chosen,
                          const std::function<bool(const QString&)>& confirmOverwrite) {
  SaveOutcome out;
  const common::PicturePlan plan =
      common::planPictureSave(common::pathFromUtf8(chosen.toStdString()));
  out.path = QString::fromStdString(common::pathToUtf8(plan.path));
  if (plan.format == common::PictureFormat::Unsupported) {
    out.message = "只能保存为 JPEG（.jpg）或 BMP（.bmp）图片，没有保存：" + out.path;
    return out;
  }
  if (plan.exists && confirmOverwrite && !confirmOverwrite(out.path)) {
    out.cancelled = true;
    return out;
  }
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  // Borrows the bytes of rgb, so rgb has to live until savePicture() returns.
  const common::PixelsBgrx pixels{rgb.constBits(), rgb.width(), rgb.height(),
                                  static_cast<int>(rgb.bytesPerLine())};
  const common::IoResult r = common::savePicture(pixels, plan);
  if (!r.ok) {
    out.message = "保存失败：" + QString::fromStdString(r.error);
    return out;
  }
  out.written = true;
  out.message = "保存成功!  " + out.path;
  return out;
}

}  // namespace pointer
