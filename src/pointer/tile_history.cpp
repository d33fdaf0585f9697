/*
 * Keeps earlier states of the canvas picture as grids of shared tiles and puts them back on
 * request. A push starts from the current position's tile pointers and replaces only tiles whose
 * pixels differ. Undo, redo and revert all go through restore, which compares tile pointers
 * instead of pixels. The history cannot see drawing that was not pushed, so callers pass that
 * region in.
 */
#include "pointer/tile_history.h"

#include <QPainter>
#include <cstring>
#include <unordered_set>

namespace pointer {
namespace {

// Compares row by row, since scan lines may be padded; the picture must have four bytes per pixel.
bool samePixels(const QImage& picture, const QRect& r, const QImage& tile) {
  const int bytes = r.width() * 4;
  for (int y = 0; y < r.height(); ++y) {
    const uchar* a = picture.constScanLine(r.top() + y) + r.left() * 4;
    if (std::memcmp(a, tile.constScanLine(y), static_cast<size_t>(bytes)) != 0) return false;
  }
  return true;
}

}  // namespace

// Tiles run row by row, and those at the right and bottom edges are cut to the picture: at a
// height of 1080 the last row is 56 pixels high.
QRect TileHistory::tileRect(int index) const {
  const int cx = index % columns_, cy = index / columns_;
  return QRect(cx * kTile, cy * kTile, kTile, kTile).intersected(QRect(QPoint(0, 0), size_));
}

TileHistory::Slot TileHistory::cut(const QImage& picture) const {
  Slot s;
  s.tiles.reserve(static_cast<size_t>(columns_ * rows_));
  for (int i = 0; i < columns_ * rows_; ++i) {
    s.tiles.push_back(std::make_shared<const QImage>(picture.copy(tileRect(i))));
  }
  return s;
}

void TileHistory::reset(const QImage& picture) {
  size_ = picture.size();
  // Rounds up so a partial tile gets its own column: 1000 pixels give 1063 / 64 = 16.
  columns_ = (size_.width() + kTile - 1) / kTile;
  rows_ = (size_.height() + kTile - 1) / kTile;
  for (auto& s : slots_) s.tiles.clear();
  slots_[0] = cut(picture.convertToFormat(QImage::Format_RGB32));
  ncancel_ = 0;
  nundo_ = 0;
  undoEnabled_ = false;
  redoEnabled_ = false;
}

void TileHistory::push(const QImage& picture, const QRegion& changed) {
  if (empty() || picture.size() != size_) {
    reset(picture);
    return;
  }
  const int base = std::clamp(ncancel_, 0, kSlots - 1);
  // Copies pointers, not pixels, so untouched tiles stay shared with the position before.
  Slot next = slots_[base];
  if (next.tiles.empty()) next = slots_[0];
  for (int i = 0; i < columns_ * rows_; ++i) {
    const QRect r = tileRect(i);
    if (!changed.isEmpty() && !changed.intersects(r)) continue;
    const auto at = static_cast<size_t>(i);
    // The region only says where pixels may differ; keeping an equal tile saves memory and lets
    // restore skip it.
    if (samePixels(picture, r, *next.tiles[at])) continue;
    // Back to the opening state (clear all, or a stroke erased): share position 0's tile.
    if (samePixels(picture, r, *slots_[0].tiles[at])) {
      next.tiles[at] = slots_[0].tiles[at];
    } else {
      next.tiles[at] = std::make_shared<const QImage>(picture.copy(r));
    }
  }
  ++ncancel_;
  // Ends any pending redo. Positions after the new one keep their old tiles until overwritten, but
  // redo cannot reach them.
  nundo_ = 0;
  redoEnabled_ = false;
  if (ncancel_ <= kSlots - 1) {
    slots_[static_cast<size_t>(ncancel_)] = std::move(next);
  } else {
    // At position 100 a push moves 2..100 down to 1..99 and stores the new state in 100, so the
    // old position 1 is lost.
    for (int i = 1; i < kSlots - 1; ++i) slots_[static_cast<size_t>(i)] = std::move(slots_[static_cast<size_t>(i + 1)]);
    slots_[kSlots - 1] = std::move(next);
    ncancel_ = kSlots - 1;
  }
}

QRegion TileHistory::restore(QImage& picture, int from, int to, const QRegion& changedSince) const {
  const Slot& a = slots_[static_cast<size_t>(from)];
  const Slot& b = slots_[static_cast<size_t>(to)];
  if (b.tiles.empty() || picture.size() != size_) return {};
  QRegion repainted;
  QPainter p(&picture);
  // Source mode replaces the pixels outright instead of blending the tile over them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (int i = 0; i < columns_ * rows_; ++i) {
    const QRect r = tileRect(i);
    const bool differs = a.tiles.empty() || a.tiles[static_cast<size_t>(i)] != b.tiles[static_cast<size_t>(i)];
    // Even a tile shared by both positions must be redrawn where the picture was drawn on since,
    // or those strokes would stay.
    if (!differs && !changedSince.intersects(r)) continue;
    p.drawImage(r.topLeft(), *b.tiles[static_cast<size_t>(i)]);
    repainted += r;
  }
  return repainted;
}

QRegion TileHistory::revert(QImage& picture, const QRegion& changedSince) const {
  if (ncancel_ < 0 || ncancel_ > kSlots - 1 || changedSince.isEmpty()) return {};
  // With the same position on both sides no tile differs, so only those touching changedSince are
  // redrawn.
  return restore(picture, ncancel_, ncancel_, changedSince);
}

QRegion TileHistory::undo(QImage& picture, const QRegion& changedSince) {
  if (ncancel_ <= 0 || ncancel_ > kSlots - 1) return {};
  --ncancel_;
  const QRegion r = restore(picture, ncancel_ + 1, ncancel_, changedSince);
  ++nundo_;
  redoEnabled_ = true;
  if (ncancel_ < 2) undoEnabled_ = false;
  return r;
}

QRegion TileHistory::redo(QImage& picture, const QRegion& changedSince) {
  // Without an undone step the next position is stale (or empty): nothing to put back.
  const bool pending = nundo_ > 0;
  // Each undo adds one to nundo_ and each redo takes one off: after two undos, the first redo
  // leaves the button on and the second turns it off.
  nundo_ = std::max(0, nundo_ - 1);
  redoEnabled_ = nundo_ > 0;
  if (!pending || ncancel_ >= kSlots - 1) return {};
  if (slots_[static_cast<size_t>(ncancel_ + 1)].tiles.empty()) return {};
  ++ncancel_;
  const QRegion r = restore(picture, ncancel_ - 1, ncancel_, changedSince);
  undoEnabled_ = ncancel_ > 0;
  return r;
}

std::size_t TileHistory::memoryBytes() const {
  std::unordered_set<const QImage*> seen;
  std::size_t bytes = 0;
  for (const auto& s : slots_) {
    for (const auto& t : s.tiles) {
      // Tiles are told apart by address, so one shared by many positions counts once.
      if (seen.insert(t.get()).second) bytes += static_cast<std::size_t>(t->sizeInBytes());
    }
  }
  return bytes;
}

// Clearing position 0 makes empty() true, so the next push turns into a reset.
void TileHistory::releasePixels() {
  // The next canvas starts the history again from its own capture.
  for (auto& s : slots_) s.tiles.clear();
}

}  // namespace pointer
