/*
 * Writes a rectangle of a captured image to a picture file and reports the outcome with a message
 * to show. The path and format are settled first, then the overwrite question is asked, and only
 * after that are pixels converted and written, so a refusal costs no conversion.
 */
#include "tools/capture_save.h"

#include "common/path_utf8.h"
#include "common/picture_file.h"

namespace tools {

CaptureSaveOutcome saveCapture(const QImage& capture, QRect region, const QString& chosen,
                               const std::function<bool(const QString&)>& confirmOverwrite) {
  using Result = CaptureSaveOutcome::Result;
  CaptureSaveOutcome out;
  const common::PicturePlan plan =
      common::planPictureSave(common::pathFromUtf8(chosen.toStdString()));
  out.path = QString::fromStdString(common::pathToUtf8(plan.path));
  if (plan.format == common::PictureFormat::Unsupported) {
    out.result = Result::Unsupported;
    out.message = "只能保存为 JPEG（.jpg）或 BMP（.bmp）图片，请换一个文件名：" + out.path;
    return out;
  }
  // With an empty confirmOverwrite an existing file is replaced without a question.
  if (plan.exists && confirmOverwrite && !confirmOverwrite(out.path)) {
    out.result = Result::Declined;
    return out;
  }
  // RGB32 has four bytes per pixel, which the offset below relies on. The pixels point into this
  // image, so it must live until savePicture returns.
  const QImage rgb = capture.format() == QImage::Format_RGB32
                         ? capture
                         : capture.convertToFormat(QImage::Format_RGB32);
  const QRect part = region.intersected(rgb.rect());
  common::PixelsBgrx pixels;
  if (!part.isEmpty()) {
    // The stride is that of the whole image, so each step down lands on the same column of the
    // next row.
    pixels = {rgb.constScanLine(part.top()) + part.left() * 4, part.width(), part.height(),
              static_cast<int>(rgb.bytesPerLine())};
  }
  const common::IoResult written = common::savePicture(pixels, plan);
  if (!written.ok) {
    out.result = Result::Failed;
    out.message = "保存失败：" + QString::fromStdString(written.error) + "\r请换一个位置保存。";
    return out;
  }
  out.result = Result::Written;
  out.message = "保存成功!  " + out.path;
  return out;
}

}  // namespace tools
