/*
 * Switches the canvas between the annotated screen and the board pages, holding each hidden
 * picture as its differing tiles. A switch runs in a fixed order: CanvasBoards ends the gesture,
 * stores the showing picture through StoredPage::store, and only then has the next one composed
 * straight into the model's picture. Storing and composing must use the same blank, since tiles
 * equal to it are not kept. The type and the current page number decide where a picture is stored,
 * so they change only after the storing.
 */
#include "pointer/board_pages.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "pointer/canvas_model.h"

namespace pointer {
namespace {

// Compares row by row, as a tile is usually narrower than the scan line. Both pictures must have 4
// bytes per pixel and contain `r`; a full tile compares 256 bytes per row.
bool sameTile(const QImage& a, const QImage& b, const QRect& r) {
  const auto bytes = static_cast<size_t>(r.width()) * 4;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    if (std::memcmp(a.constScanLine(y) + r.left() * 4, b.constScanLine(y) + r.left() * 4, bytes) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

// --- StoredPage ------------------------------------------------------------------------------

void StoredPage::store(const QImage& picture, const QImage& blank) {
  tiles_.clear();
  size_ = picture.size();
  if (picture.isNull()) return;
  const QImage p = picture.convertToFormat(QImage::Format_RGB32);
  // A blank of another size leaves `b` null, and then every tile is kept.
  const QImage b = blank.size() == picture.size() ? blank.convertToFormat(QImage::Format_RGB32) : QImage();
  for (int y = 0; y < p.height(); y += kTile) {
    for (int x = 0; x < p.width(); x += kTile) {
      // Tiles at the right and bottom edges are cut to the picture: at width 1366 the last column
      // starts at 1344 and is 22 wide.
      const QRect r = QRect(x, y, kTile, kTile).intersected(p.rect());
      if (!b.isNull() && sameTile(p, b, r)) continue;
      tiles_.push_back({r.topLeft(), p.copy(r)});
    }
  }
}

QImage StoredPage::compose(const QImage& blank) const {
  QImage out;
  composeInto(blank, out);
  return out;
}

void StoredPage::composeInto(const QImage& blank, QImage& into) const {
  const QImage b = blank.convertToFormat(QImage::Format_RGB32);
  // Writing in place is right only while no other QImage shares these pixels; otherwise scanLine
  // would first make a full copy.
  const bool reuse = into.isDetached() && into.size() == b.size() &&
                     into.format() == QImage::Format_RGB32;
  if (reuse) {
    const auto bytes = static_cast<size_t>(b.width()) * 4;
    for (int y = 0; y < b.height(); ++y) std::memcpy(into.scanLine(y), b.constScanLine(y), bytes);
  } else if (tiles_.empty()) {
    into = b;  // shares the blank picture's pixels until something is drawn
    return;
  } else {
    into = b.copy();
  }
  if (tiles_.empty()) return;
  QPainter painter(&into);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const Tile& t : tiles_) painter.drawImage(t.at, t.pixels);
}

void StoredPage::clear() {
  tiles_.clear();
  size_ = QSize();
}

std::size_t StoredPage::memoryBytes() const {
  std::size_t n = 0;
  for (const Tile& t : tiles_) n += static_cast<std::size_t>(t.pixels.sizeInBytes());
  return n;
}

// --- BoardPages ------------------------------------------------------------------------------

BoardPages::BoardPages(SurfaceSource surfaces) : surfaces_(std::move(surfaces)) {}

void BoardPages::setCurrent(Board b, int page) {
  current_[index(b)] = std::clamp(page, 1, kPages);
}

const QImage& BoardPages::surface(Board b, QSize size) {
  QImage& cached = surfaceCache_[index(b)];
  // One picture is kept per board, so asking for another size replaces it, and a reference
  // returned earlier then shows the new one.
  if (cached.size() != size) {
    cached = surfaces_ ? surfaces_(b, size) : QImage();
    if (cached.size() != size) {
      // Without a picture of the board: a plain board of the right colour.
      cached = QImage(size, QImage::Format_RGB32);
      cached.fill(b == Board::Black ? QColor(0x1E, 0x3A, 0x2C) : QColor(Qt::white));
    }
    cached = cached.convertToFormat(QImage::Format_RGB32);
  }
  return cached;
}

QImage BoardPages::page(Board b, int n, QSize size) {
  QImage out;
  composePage(b, n, size, out);
  return out;
}

// A page kept at another size takes its old blank straight from the source when there is one, so
// the cached blank is not replaced. The stretch ignores proportions; the next storePage keeps the
// page at the new size.
void BoardPages::composePage(Board b, int n, QSize size, QImage& into) {
  const StoredPage& p = pages_[index(b)][static_cast<std::size_t>(std::clamp(n, 1, kPages) - 1)];
  if (p.empty() || p.size() == size) {
    p.composeInto(surface(b, size), into);
    return;
  }
  // Kept on a screen of another size: put together at that size, then stretched.
  const QImage old = p.compose(surfaces_ ? surfaces_(b, p.size()) : surface(b, p.size()));
  QImage out(size, QImage::Format_RGB32);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(out.rect(), old);
  painter.end();
  into = out;
}

void BoardPages::storePage(Board b, int n, const QImage& picture) {
  StoredPage& p = pages_[index(b)][static_cast<std::size_t>(std::clamp(n, 1, kPages) - 1)];
  p.store(picture, surface(b, picture.size()));
}

void BoardPages::releaseSurfaces() {
  // A null picture matches no real screen size, so the next surface() call draws the blank again.
  for (QImage& s : surfaceCache_) s = QImage();
}

std::size_t BoardPages::drawnBytes() const {
  std::size_t n = 0;
  for (const auto& board : pages_) {
    for (const StoredPage& p : board) n += p.memoryBytes();
  }
  return n;
}

std::size_t BoardPages::memoryBytes() const {
  std::size_t n = drawnBytes();
  for (const QImage& s : surfaceCache_) n += static_cast<std::size_t>(s.sizeInBytes());
  return n;
}

// --- CanvasBoards ----------------------------------------------------------------------------

CanvasBoards::CanvasBoards(CanvasModel& model, BoardPages& pages) : model_(model), pages_(pages) {}

QString CanvasBoards::pageText() const {
  if (!boardShown()) return {};
  return QStringLiteral("第%1页").arg(pages_.current(shownBoard()));
}

// Relies on type_ and the current page still describing the picture on the canvas, so call it
// before either changes.
void CanvasBoards::keepShowing() {
  if (type_ == BoardType::Normal) {
    fullscreen2_.store(model_.picture(), model_.capture());
  } else {
    const Board b = shownBoard();
    pages_.storePage(b, pages_.current(b), model_.picture());
  }
}

void CanvasBoards::showPageOf(Board b) {
  const QSize size = model_.pictureSize();
  const QImage& blank = pages_.surface(b, size);
  model_.showPage([&](QImage& picture) { pages_.composePage(b, pages_.current(b), size, picture); },
                  blank);
  type_ = b == Board::Black ? BoardType::Blackboard : BoardType::Whiteboard;
}

bool CanvasBoards::showBoard(Board b) {
  const BoardType wanted = b == Board::Black ? BoardType::Blackboard : BoardType::Whiteboard;
  if (type_ == wanted) return false;
  // showPage cancels the gesture as well, but only after the old picture has been stored.
  model_.cancelGesture();
  keepShowing();
  showPageOf(b);
  return true;
}

bool CanvasBoards::stepPage(int delta) {
  if (!boardShown()) return false;
  model_.cancelGesture();
  keepShowing();
  const Board b = shownBoard();
  const int n = BoardPages::kPages;
  // Pages wrap round: from 5 a step of 1 gives (4 + 1 + 5) % 5 + 1 = 1, and from 1 a step of -1
  // gives (0 - 1 + 5) % 5 + 1 = 5. Adding n keeps the left side of % from going negative.
  pages_.setCurrent(b, (pages_.current(b) - 1 + delta + n) % n + 1);
  showPageOf(b);
  return true;
}

bool CanvasBoards::nextPage() { return stepPage(1); }
bool CanvasBoards::previousPage() { return stepPage(-1); }

bool CanvasBoards::closeBoard() {
  if (!boardShown()) return false;
  model_.cancelGesture();
  keepShowing();
  const QImage capture = model_.capture();
  // The capture is both the blank under the kept tiles and the new background, so clearing
  // afterwards returns to the bare screen.
  model_.showPage([&](QImage& picture) { fullscreen2_.composeInto(capture, picture); }, capture);
  fullscreen2_.clear();
  type_ = BoardType::Normal;
  return true;
}

// The type stays as it is, so annotatedScreen still answers from the kept screen afterwards.
void CanvasBoards::storeShowing() {
  if (!boardShown()) return;
  model_.cancelGesture();
  keepShowing();
}

QImage CanvasBoards::annotatedScreen() const {
  // No kept tiles means the screen matched the capture when the board was opened.
  if (boardShown()) return fullscreen2_.empty() ? QImage() : fullscreen2_.compose(model_.capture());
  const QImage& picture = model_.picture();
  const QImage& capture = model_.capture();
  // The byte comparison needs equal sizes and formats; if they differ, the picture counts as drawn
  // on.
  if (picture.size() == capture.size() && picture.format() == capture.format()) {
    const auto row = static_cast<size_t>(picture.width()) * 4;
    bool same = true;
    for (int y = 0; same && y < picture.height(); ++y) {
      same = std::memcmp(picture.constScanLine(y), capture.constScanLine(y), row) == 0;
    }
    if (same) return {};
  }
  // Unlike the picture composed above, this one includes the zoom and shift in force.
  return model_.renderView();
}

}  // namespace pointer
