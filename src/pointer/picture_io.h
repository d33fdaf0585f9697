#pragma once
// Opening a picture file onto the canvas and saving the canvas: checked before decoding, so
// a huge, truncated or mislabelled file gives a message instead of a crash or a frozen screen.
#include <QImage>
#include <QString>
#include <functional>

#include "common/io_result.h"

namespace pointer {

// Largest picture the canvas opens (pixels); larger ones are refused before decoding.
inline constexpr qint64 kMaxOpenPixels = 100'000'000;

struct OpenedPicture {
  QImage image;   // null when refused
  QString error;  // the message for the teacher
};

// .bmp, .jpg and .jpeg in any letter case. A picture larger than `fitInto` (when given) is
// decoded straight at its fitted size, so a camera photo never needs its full-size pixels.
OpenedPicture openPictureFile(const QString& path, QSize fitInto = {});

// Narrower and lower than the screen: own size; otherwise the screen's width or height,
// whichever the proportions say, the other side rounded.
QSize fitToScreen(QSize image, QSize screen);

// Writes the picture as the chosen name says (no extension → ".jpg"); `confirmOverwrite` is
// asked before an existing file is replaced. The result says what to tell the teacher.
struct SaveOutcome {
  bool written = false;
  bool cancelled = false;
  QString message;  // "保存成功!  " + name, or the reason nothing was written
  QString path;
};
SaveOutcome savePictureAs(const QImage& picture, const QString& chosen,
                          const std::function<bool(const QString&)>& confirmOverwrite);

}  // namespace pointer
