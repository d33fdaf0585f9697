#pragma once
// The background photos: the *.jpg files of the picture folder, decoded straight at the size
// they are shown at (libjpeg-turbo's scaled decoding: a 24-megapixel photo never needs its
// full-size pixels), and placed on the screen by the show's scaling modes.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "common/folder_access.h"
#include "common/random.h"

namespace examcountdown {

// The *.jpg and *.jpeg files (any letter case) of `folder`, by name. A missing folder, a
// removed disk or an unreadable one gives an empty list.
std::vector<std::filesystem::path> listPhotos(const std::filesystem::path& folder);
// The same through `access`; nothing when the folder cannot be listed.
std::optional<std::vector<std::filesystem::path>> listPhotos(common::FolderAccess& access,
                                                             const std::filesystem::path& folder);

// The photo list of the show and the wallpaper, and the index of the current photo.
class PhotoDeck {
 public:
  using Files = std::vector<std::filesystem::path>;
  void setFiles(std::vector<std::filesystem::path> files);
  const std::vector<std::filesystem::path>& files() const { return files_; }
  bool empty() const { return files_.empty(); }
  int size() const { return static_cast<int>(files_.size()); }
  int index() const { return index_; }
  const std::filesystem::path* current() const;
  // Each does nothing on an empty list and returns the photo now current.
  const std::filesystem::path* random(common::RandomSource& random);
  const std::filesystem::path* step(int direction);  // +1 after the last the first; −1 back
  // Makes `file` the current photo when the list holds it; false (nothing changed) when not.
  bool moveTo(const std::filesystem::path& file);

 private:
  std::vector<std::filesystem::path> files_;
  int index_ = 0;
};

// Largest picture the show decodes, in pixels after scaling.
inline constexpr qint64 kMaxDecodedPixels = 40'000'000;
// Largest photo file read.
inline constexpr std::uintmax_t kMaxPhotoBytes = 200u * 1024u * 1024u;

struct DecodedPhoto {
  QImage image;      // Format_RGB32, at the requested display size; null on failure
  QSize sourceSize;  // the photo's own size as its header says
  QString error;     // why it could not be shown
};

// Decodes a JPEG for display at `displaySize` (its size on the screen, in the photo's
// proportions; an empty size means the photo's own size). The header is checked first: a
// picture whose decoding would exceed kMaxDecodedPixels even at the smallest scale is refused,
// as are empty, truncated and non-JPEG files. The decoder scales by the smallest factor that
// still covers the display size, then the result is smoothed to the display size exactly.
DecodedPhoto decodePhoto(const std::filesystem::path& file, QSize displaySize);
// The same from bytes already read.
DecodedPhoto decodePhotoBytes(const QByteArray& bytes, QSize displaySize);
// Any picture the desktop may hold (the teacher's own wallpaper may be a PNG or a BMP):
// JPEG through the scaled decoder, others through Qt's readers after checking their size.
DecodedPhoto decodePicture(const std::filesystem::path& file, QSize displaySize);
// The same where the shown size depends on the picture's own size (a scaling mode).
DecodedPhoto decodePictureFor(const std::filesystem::path& file,
                              const std::function<QSize(QSize)>& sizeFor);
// The size of a JPEG as its header says; invalid when it is not a JPEG.
QSize jpegSize(const QByteArray& bytes);

// The show's scaling modes (`autosize`): 1 fit, 0 actual size, 2 fit height, 3 fit width.
enum class ScaleMode { Actual = 0, Fit = 1, FitHeight = 2, FitWidth = 3 };
// Where a photo of `photo` size stands on a `window` of the given size in that mode.
QRect photoRect(ScaleMode mode, QSize photo, QSize window);

}  // namespace examcountdown
