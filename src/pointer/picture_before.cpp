/*
 * Remembers how a picture looked at one moment by copying only the tiles about to change. After
 * start, keep must be called for an area before it is painted; a null tile means that part is
 * unchanged and can be read from the picture itself. pixel, restore and copy combine the two
 * sources, and clear drops the tiles.
 */
#include "pointer/picture_before.h"

#include <QPainter>
#include <algorithm>

namespace pointer {

void PictureBefore::start(QSize pictureSize) {
  size_ = pictureSize;
  // Rounds up, so a partly filled last column or row gets its own tile.
  columns_ = (size_.width() + kTile - 1) / kTile;
  rows_ = (size_.height() + kTile - 1) / kTile;
  tiles_.assign(static_cast<std::size_t>(std::max(0, columns_ * rows_)), QImage());
}

void PictureBefore::clear() {
  size_ = QSize();
  columns_ = rows_ = 0;
  tiles_.clear();
}

void PictureBefore::keep(const QImage& picture, const QRect& r) {
  if (!started() || picture.size() != size_) return;
  const QRect c = r.intersected(QRect(QPoint(0, 0), size_));
  if (c.isEmpty()) return;
  for (int ty = c.top() / kTile; ty <= c.bottom() / kTile; ++ty) {
    for (int tx = c.left() / kTile; tx <= c.right() / kTile; ++tx) {
      QImage& t = tiles_[static_cast<std::size_t>(ty * columns_ + tx)];
      // Only the first call copies a tile. A later one would overwrite the old look with pixels
      // already painted on.
      if (t.isNull()) t = picture.copy(QRect(tx * kTile, ty * kTile, kTile, kTile).intersected(picture.rect()));
    }
  }
}

const QImage* PictureBefore::kept(int x, int y) const {
  if (!started()) return nullptr;
  // Does no range check: x and y must lie inside the picture. The pointer is good until start or
  // clear replaces the tiles.
  const QImage& t = tiles_[static_cast<std::size_t>((y / kTile) * columns_ + x / kTile)];
  return t.isNull() ? nullptr : &t;
}

QRgb PictureBefore::pixel(const QImage& picture, int x, int y) const {
  if (const QImage* t = kept(x, y)) return t->pixel(x % kTile, y % kTile);
  return picture.pixel(x, y);
}

void PictureBefore::restore(QImage& picture, const QRect& r) const {
  if (!started() || picture.size() != size_) return;
  const QRect c = r.intersected(picture.rect());
  if (c.isEmpty()) return;
  QPainter p(&picture);
  // Source mode replaces pixels, alpha included, instead of blending the old over the new.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (int ty = c.top() / kTile; ty <= c.bottom() / kTile; ++ty) {
    for (int tx = c.left() / kTile; tx <= c.right() / kTile; ++tx) {
      const QImage& t = tiles_[static_cast<std::size_t>(ty * columns_ + tx)];
      if (t.isNull()) continue;  // unchanged since the moment kept
      const QRect tile(tx * kTile, ty * kTile, t.width(), t.height());
      const QRect part = tile.intersected(c);
      // The tile covers more than was asked for, so only its overlap with c is drawn, with the
      // source shifted into the tile's own coordinates.
      p.drawImage(part.topLeft(), t, part.translated(-tile.topLeft()));
    }
  }
}

QImage PictureBefore::copy(const QImage& picture, const QRect& r) const {
  const QRect c = r.intersected(picture.rect());
  if (c.isEmpty()) return {};
  // Starts from the present pixels, which are already right wherever no tile was kept.
  QImage out = picture.copy(c);
  if (!started() || picture.size() != size_) return out;
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (int ty = c.top() / kTile; ty <= c.bottom() / kTile; ++ty) {
    for (int tx = c.left() / kTile; tx <= c.right() / kTile; ++tx) {
      const QImage& t = tiles_[static_cast<std::size_t>(ty * columns_ + tx)];
      if (t.isNull()) continue;
      const QRect tile(tx * kTile, ty * kTile, t.width(), t.height());
      const QRect part = tile.intersected(c);
      // The target is relative to c, because out begins at c's top left.
      p.drawImage(part.topLeft() - c.topLeft(), t, part.translated(-tile.topLeft()));
    }
  }
  return out;
}

std::size_t PictureBefore::keptBytes() const {
  std::size_t n = 0;
  // Null tiles add 0 bytes.
  for (const QImage& t : tiles_) n += static_cast<std::size_t>(t.sizeInBytes());
  return n;
}

}  // namespace pointer
