#pragma once
// The canvas picture as it was at one moment (the start of a highlighter stroke, the moment a
// selection was set), kept lazily: before anything draws into a part of the picture it calls
// keep() for that part, which copies the tiles there that are not kept yet. A tile never kept
// is still unchanged in the picture itself, so the old picture costs only the tiles touched
// since that moment, never a full frame.
#include <QImage>
#include <QRect>
#include <cstddef>
#include <vector>

namespace pointer {

class PictureBefore {
 public:
  static constexpr int kTile = 64;

  // From now on the picture as it is now is the one kept (previously kept tiles are dropped).
  void start(QSize pictureSize);
  // Nothing is kept any more (and nothing can be read) until the next start().
  void clear();
  bool started() const { return columns_ > 0; }

  // Call before drawing into `r` of `picture`: keeps the tiles of `r` not yet kept.
  void keep(const QImage& picture, const QRect& r);
  // The old picture's pixel at (x, y), which must lie inside the picture.
  QRgb pixel(const QImage& picture, int x, int y) const;
  // Writes the old picture's pixels of `r` (clipped to the picture) back into `picture`.
  void restore(QImage& picture, const QRect& r) const;
  // The old picture's pixels of `r` (clipped to the picture) as an image of the clipped size.
  QImage copy(const QImage& picture, const QRect& r) const;

  // Bytes of the tiles kept.
  std::size_t keptBytes() const;

 private:
  QSize size_;
  int columns_ = 0, rows_ = 0;
  std::vector<QImage> tiles_;  // null: not kept (the picture still holds it)

  const QImage* kept(int x, int y) const;
};

}  // namespace pointer
