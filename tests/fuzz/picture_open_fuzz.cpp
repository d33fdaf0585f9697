// Opening a picture file on the pointer's canvas, for any bytes under a .bmp or .jpg name
// (JT_FUZZ_PICTURE_SUFFIX): a picture or a message, never a crash, and never more pixels than
// the canvas takes.
#include <QImageReader>

#include "fuzz_support.h"
#include "pointer/picture_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  scratch.reset();
  const auto path = scratch.write(std::string("picture.") + JT_FUZZ_PICTURE_SUFFIX,
                                  {reinterpret_cast<const char*>(data), size});
  const QString name = QString::fromStdString(path.string());
  // A few bytes can claim a picture of tens of millions of pixels, which the canvas opens (up
  // to kMaxOpenPixels) and converts; under the sanitizers that takes seconds per input and
  // would stall the search. Those sizes are tested in picture_io_test; here they are skipped.
  if (const QSize claimed = QImageReader(name).size();
      claimed.isValid() && qint64(claimed.width()) * claimed.height() > 4'000'000) {
    return 0;
  }
  for (const QSize fit : {QSize(), QSize(1920, 1080)}) {
    const pointer::OpenedPicture opened = pointer::openPictureFile(name, fit);
    FUZZ_CHECK(opened.image.isNull() != opened.error.isEmpty());
    if (opened.image.isNull()) continue;
    FUZZ_CHECK(opened.image.format() == QImage::Format_RGB32);
    FUZZ_CHECK(qint64(opened.image.width()) * opened.image.height() <= pointer::kMaxOpenPixels);
    if (fit.isValid()) {
      FUZZ_CHECK(opened.image.width() <= fit.width() && opened.image.height() <= fit.height());
    }
  }
  return 0;
}
