#pragma once
// The undo history of the canvas picture: 101 positions (0 the state when the canvas opened,
// 1..100 the last hundred recorded actions), with the toolbar's rules for the undo and redo
// buttons. Each position is a grid of tiles; consecutive positions share the tiles an action
// did not touch, so memory grows with the area drawn, not with the screen size or the depth:
// a hundred steps of a lesson cost about what the strokes cover.
#include <QImage>
#include <QRegion>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace pointer {

class TileHistory {
 public:
  static constexpr int kSlots = 101;  // positions 0..100
  static constexpr int kTile = 64;

  // Position 0 := the picture; position 0 only; both buttons disabled.
  void reset(const QImage& picture);
  // A new position after the current one holding the picture; `changed` is where the picture
  // may differ from the current position (an empty region compares every tile). Past 100 the
  // oldest action (position 1) is dropped; position 0 never moves. Leaves the undo button alone.
  void push(const QImage& picture, const QRegion& changed);
  // Puts the previous position back into `picture`; `changedSince` is where the picture was
  // drawn on since the current position was recorded. Returns the repainted region.
  QRegion undo(QImage& picture, const QRegion& changedSince);
  QRegion redo(QImage& picture, const QRegion& changedSince);
  // Puts the current position back into `picture` where it was drawn on since (`changedSince`),
  // taking back what was not recorded. Returns the repainted region.
  QRegion revert(QImage& picture, const QRegion& changedSince) const;

  int ncancel() const { return ncancel_; }
  int nundo() const { return nundo_; }
  bool undoEnabled() const { return undoEnabled_; }
  bool redoEnabled() const { return redoEnabled_; }
  void setUndoEnabled(bool on) { undoEnabled_ = on; }
  // Bytes of pixel memory held by all positions (each shared tile counted once).
  std::size_t memoryBytes() const;
  // Frees the pixels of every position (the canvas closed); the counters stay.
  void releasePixels();
  bool empty() const { return slots_[0].tiles.empty(); }

 private:
  using Tile = std::shared_ptr<const QImage>;
  struct Slot {
    std::vector<Tile> tiles;
  };
  int columns_ = 0, rows_ = 0;
  QSize size_;
  std::array<Slot, kSlots> slots_;
  int ncancel_ = 0;
  int nundo_ = 0;
  bool undoEnabled_ = false;
  bool redoEnabled_ = false;

  QRect tileRect(int index) const;
  Slot cut(const QImage& picture) const;
  QRegion restore(QImage& picture, int from, int to, const QRegion& changedSince) const;
};

}  // namespace pointer
