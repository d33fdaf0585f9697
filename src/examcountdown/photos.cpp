/*
 * Finds the JPEG files of a folder, steps through them, decodes one near its display size and
 * computes where it stands in the window. The file-based decoders read the bytes under
 * kMaxPhotoBytes and then share decodePhotoBytes, which reads the header before it allocates
 * pixels. Other picture formats take a separate path through QImageReader with their own size
 * checks. Failures come back as a null image with a text in error. With JT_WITH_TURBOJPEG set the
 * JPEG work goes through TurboJPEG, otherwise through Qt's reader.
 */
#include "examcountdown/photos.h"

#if JT_WITH_TURBOJPEG
#include <turbojpeg.h>
#endif

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <memory>
#include <system_error>

#include "common/atomic_file.h"
#include "common/numeric.h"
#include "common/path_utf8.h"

namespace examcountdown {
namespace {

using common::roundToInt;

bool isPhotoName(const std::filesystem::path& p) {
  std::string ext = common::pathToUtf8(p.extension());
  // Only A to Z are folded, so the result does not depend on the locale.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".jpg" || ext == ".jpeg";
}

// A truncated file lacks the end-of-image marker; camera files may carry a few bytes after it.
bool hasEndMarker(const QByteArray& bytes) {
  // Searches the last 4096 bytes only: in a file of 10000 bytes from offset 5904, in a shorter
  // file from the start.
  const qsizetype from = std::max<qsizetype>(0, bytes.size() - 4096);
  return bytes.indexOf(QByteArray("\xFF\xD9", 2), from) >= 0;
}

QImage smoothTo(QImage image, QSize size) {
  // A null image passes through unchanged, and so does one that already has the size, which saves
  // a resampling.
  if (image.isNull() || image.size() == size) return image;
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

QSize targetSize(QSize source, QSize display) {
  if (!display.isValid() || display.isEmpty()) return source;
  return display;
}

}  // namespace

// Turns "could not be listed" into an empty list; callers that must tell the two apart use the
// overload with access.
std::vector<std::filesystem::path> listPhotos(const std::filesystem::path& folder) {
  return listPhotos(*common::systemFolderAccess(), folder).value_or(std::vector<std::filesystem::path>{});
}

std::optional<std::vector<std::filesystem::path>> listPhotos(common::FolderAccess& access,
                                                             const std::filesystem::path& folder) {
  auto files = access.files(folder);
  if (!files) return std::nullopt;
  std::erase_if(*files, [](const std::filesystem::path& p) { return !isPhotoName(p); });
  // The sorted order is the order in which PhotoDeck::step walks the photos.
  std::sort(files->begin(), files->end());
  return files;
}

void PhotoDeck::setFiles(std::vector<std::filesystem::path> files) {
  files_ = std::move(files);
  // The index is kept by position, not by file: index 4 with a new list of 3 photos becomes 0. To
  // stay on the same photo, call moveTo afterwards. The index thus stays valid for current
  // whenever the list is not empty.
  if (index_ >= size()) index_ = 0;
}

bool PhotoDeck::moveTo(const std::filesystem::path& file) {
  const auto it = std::find(files_.begin(), files_.end(), file);
  if (it == files_.end()) return false;
  index_ = static_cast<int>(it - files_.begin());
  return true;
}

const std::filesystem::path* PhotoDeck::current() const {
  return files_.empty() ? nullptr : &files_[static_cast<size_t>(index_)];
}

const std::filesystem::path* PhotoDeck::random(common::RandomSource& random) {
  if (files_.empty()) return nullptr;
  index_ = random.below(size());
  return current();
}

const std::filesystem::path* PhotoDeck::step(int direction) {
  if (files_.empty()) return nullptr;
  // Adding size() before the second remainder keeps the index from going negative: with 5 photos,
  // back from 0 gives -1, then 4. A direction of 0 counts as forward.
  index_ = ((index_ + (direction < 0 ? -1 : 1)) % size() + size()) % size();
  return current();
}

QSize jpegSize(const QByteArray& bytes) {
#if JT_WITH_TURBOJPEG
  // The deleter releases the decoder handle on every return path.
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
  if (!tj || bytes.isEmpty()) return {};
  int w = 0, h = 0, sub = 0, space = 0;
  if (tjDecompressHeader3(tj.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                          static_cast<unsigned long>(bytes.size()), &w, &h, &sub, &space) != 0) {
    return {};
  }
  return {w, h};
#else
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, "jpeg");
  return reader.size();
#endif
}

DecodedPhoto decodePhotoBytes(const QByteArray& bytes, QSize displaySize) {
  DecodedPhoto out;
  if (bytes.isEmpty()) {
    out.error = "照片文件是空的";
    return out;
  }
  // Reads the header only, so a bad or oversized photo is refused before any pixel memory is
  // taken.
  out.sourceSize = jpegSize(bytes);
  if (!out.sourceSize.isValid() || out.sourceSize.isEmpty()) {
    out.error = "不是 JPEG 照片";
    return out;
  }
  const QSize target = targetSize(out.sourceSize, displaySize);
#if JT_WITH_TURBOJPEG
  int count = 0;
  const tjscalingfactor* factors = tjGetScalingFactors(&count);
  const QSize source = out.sourceSize;
  // TJSCALED rounds up, as the decoder does, so these sizes match what tjDecompress2 writes.
  auto scaled = [&](int i) {
    return QSize(TJSCALED(source.width(), factors[i]), TJSCALED(source.height(), factors[i]));
  };
  // Among the factors up to 1 whose result stays within the pixel limit: the smallest result
  // that still covers the target, or else the largest one.
  int covering = -1, largest = -1;
  // For example, a 6000×4000 photo shown at 1920×1280 decodes at 3/8 to 2250×1500, since 1/4 gives
  // 1500×1000 and no longer covers the target; smoothing then brings it to 1920×1280.
  for (int i = 0; i < count; ++i) {
    if (factors[i].num > factors[i].denom) continue;
    const QSize size = scaled(i);
    // The product is taken in 64 bits because width times height of a large photo can overflow an
    // int.
    if (qint64(size.width()) * size.height() > kMaxDecodedPixels) continue;
    if (largest < 0 || size.width() > scaled(largest).width()) largest = i;
    if (size.width() >= target.width() && size.height() >= target.height() &&
        (covering < 0 || size.width() < scaled(covering).width())) {
      covering = i;
    }
  }
  if (largest < 0) {
    out.error = QString("照片太大（%1×%2 像素）").arg(source.width()).arg(source.height());
    return out;
  }
  // No factor covers the target when the photo is shown larger than its own size, or when the
  // covering sizes exceed the pixel limit; then the largest allowed size is used.
  const QSize decodedSize = scaled(covering >= 0 ? covering : largest);
  const int w = decodedSize.width(), h = decodedSize.height();
  QImage decoded(w, h, QImage::Format_RGB32);
  if (decoded.isNull()) {
    out.error = "内存不足，无法显示照片";
    return out;
  }
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
  if (!tj) {
    out.error = "无法启动 JPEG 解码";
    return out;
  }
  // The row length comes from the image, so the decoder writes rows where QImage expects them.
  // BGRA is the byte order of Format_RGB32 on a little-endian machine.
  const int rc = tjDecompress2(tj.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                               static_cast<unsigned long>(bytes.size()), decoded.bits(), w,
                               static_cast<int>(decoded.bytesPerLine()), h, TJPF_BGRA, 0);
  if (rc != 0) {
    // A warning (a slightly damaged but complete photo) still gives a picture; a fatal error
    // or a file cut short does not.
    const bool warningOnly = tjGetErrorCode(tj.get()) == TJERR_WARNING;
    // TurboJPEG reports a file cut short as a mere warning too, so the end marker decides whether
    // the picture is complete.
    if (!warningOnly || !hasEndMarker(bytes)) {
      out.error = QString("照片已损坏：") + tjGetErrorStr2(tj.get());
      return out;
    }
  }
  // Shown at the display size; a display size beyond the limit (a photo zoomed far in) keeps
  // the decoded pixels and is stretched when drawn.
  const bool targetAllowed = qint64(target.width()) * target.height() <= kMaxDecodedPixels;
  out.image = smoothTo(std::move(decoded), targetAllowed ? target : QSize(w, h));
#else
  if (qint64(target.width()) * target.height() > kMaxDecodedPixels) {
    out.error = "照片太大";
    return out;
  }
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, "jpeg");
  reader.setScaledSize(target);
  out.image = reader.read().convertToFormat(QImage::Format_RGB32);
  // Converting a null image gives a null image, so this one test catches a failed read as well.
  if (out.image.isNull()) out.error = "照片已损坏：" + reader.errorString();
#endif
  return out;
}

DecodedPhoto decodePhoto(const std::filesystem::path& file, QSize displaySize) {
  std::string bytes;
  const common::IoResult r = common::readWholeFile(file, bytes, kMaxPhotoBytes);
  if (!r.ok) {
    DecodedPhoto out;
    out.error = QString::fromStdString(r.error);
    return out;
  }
  return decodePhotoBytes(QByteArray::fromStdString(bytes), displaySize);
}

DecodedPhoto decodePicture(const std::filesystem::path& file, QSize displaySize) {
  return decodePictureFor(file, [displaySize](QSize) { return displaySize; });
}

// sizeFor gets the size from the header and is called before decoding, so a scaling mode can
// choose the target without loading the pixels.
DecodedPhoto decodePictureFor(const std::filesystem::path& file,
                              const std::function<QSize(QSize)>& sizeFor) {
  std::string bytes;
  const common::IoResult r = common::readWholeFile(file, bytes, kMaxPhotoBytes);
  DecodedPhoto out;
  if (!r.ok) {
    out.error = QString::fromStdString(r.error);
    return out;
  }
  const QByteArray data = QByteArray::fromStdString(bytes);
  // The content decides, not the file extension: a JPEG under another name still takes the scaled
  // decoder.
  if (const QSize jpeg = jpegSize(data); jpeg.isValid()) {
    return decodePhotoBytes(data, sizeFor(jpeg));
  }
  QBuffer buffer;
  buffer.setData(data);
  QImageReader reader(&buffer);
  out.sourceSize = reader.size();
  if (!out.sourceSize.isValid() || out.sourceSize.isEmpty()) {
    out.error = "无法读取图片：" + reader.errorString();
    return out;
  }
  const QSize target = targetSize(out.sourceSize, sizeFor(out.sourceSize));
  // The source is limited too, at 160 million pixels, since a reader may have to decode the full
  // picture before scaling. A 12000×12000 picture (144 million) passes, 14000×14000 (196 million)
  // does not.
  if (qint64(target.width()) * target.height() > kMaxDecodedPixels ||
      qint64(out.sourceSize.width()) * out.sourceSize.height() > 4 * kMaxDecodedPixels) {
    out.error = "图片太大";
    return out;
  }
  reader.setScaledSize(target);
  out.image = reader.read().convertToFormat(QImage::Format_RGB32);
  if (out.image.isNull()) out.error = "无法读取图片：" + reader.errorString();
  return out;
}

// The side that is not fitted is centred and may start at a negative offset. A 4000×3000 photo on
// 1920×1080 gives (240, 0, 1440, 1080) by height and (0, -180, 1920, 1440) by width.
QRect photoRect(ScaleMode mode, QSize photo, QSize window) {
  const int pw = photo.width(), ph = photo.height(), ww = window.width(), wh = window.height();
  if (pw <= 0 || ph <= 0) return {};
  auto byWidth = [&] {
    const int h = roundToInt(double(ph) * ww / pw);
    return QRect(0, (wh - h) / 2, ww, h);
  };
  auto byHeight = [&] {
    const int w = roundToInt(double(pw) * wh / ph);
    return QRect((ww - w) / 2, 0, w, wh);
  };
  switch (mode) {
    case ScaleMode::Fit:
      // Fits the side that needs the stronger shrinking: in the same example 3000/1080 is greater
      // than 4000/1920, so the height decides and nothing is cut off.
      return double(ph) / wh < double(pw) / ww ? byWidth() : byHeight();
    case ScaleMode::Actual:
      return QRect((ww - pw) / 2, (wh - ph) / 2, pw, ph);
    case ScaleMode::FitHeight:
      return byHeight();
    case ScaleMode::FitWidth:
      return byWidth();
  }
  return {};
}

}  // namespace examcountdown
