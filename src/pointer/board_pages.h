#pragma once
// The blackboard and the whiteboard: five pages each that keep their drawings while the program
// runs, and the switching of the canvas between the frozen screen and a board page.
//
// A page is kept as the tiles where it differs from its blank board, so an unused page costs
// nothing and a page with one stroke costs the few tiles the stroke crosses; the blank board
// itself is drawn again from its picture whenever it is needed.
#include <QImage>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace pointer {

class CanvasModel;

enum class Board { Black, White };

// One picture kept as its difference from a blank picture of the same size.
class StoredPage {
 public:
  static constexpr int kTile = 64;

  // Keeps the tiles where `picture` differs from `blank` (both of one size).
  void store(const QImage& picture, const QImage& blank);
  // The kept picture: `blank` with the kept tiles on it. `blank` must have the size the page
  // was stored at (see size()); a page never stored is `blank` itself.
  QImage compose(const QImage& blank) const;
  // The same, written into `into`; a picture of the right size that nothing shares is written
  // over in place, so that switching pages allocates no new screen-sized picture.
  void composeInto(const QImage& blank, QImage& into) const;
  void clear();
  bool empty() const { return tiles_.empty(); }
  QSize size() const { return size_; }  // invalid while nothing was stored
  std::size_t memoryBytes() const;

 private:
  struct Tile {
    QPoint at;
    QImage pixels;
  };
  QSize size_;
  std::vector<Tile> tiles_;
};

// The blank board of a kind at a size (the board's picture stretched to the whole screen).
using SurfaceSource = std::function<QImage(Board, QSize)>;
// The program's own board pictures, drawn at `size`.
QImage boardSurface(Board b, QSize size);

// The ten pages, kept by the toolbar for the whole run: `blackboard`, `whiteboard`,
// `nblackboard` and `nwhiteboard`.
class BoardPages {
 public:
  static constexpr int kPages = 5;

  explicit BoardPages(SurfaceSource surfaces);

  // The page a board shows, 1..5 (both start at 1).
  int current(Board b) const { return current_[index(b)]; }
  void setCurrent(Board b, int page);

  // The blank board at `size`; drawn once and kept until releaseSurfaces().
  const QImage& surface(Board b, QSize size);
  // Page `n` (1..5) of a board as a picture of `size`. A page kept at another screen size is
  // put together at its own size and stretched to the new one.
  QImage page(Board b, int n, QSize size);
  // The same, written into `into` (see StoredPage::composeInto).
  void composePage(Board b, int n, QSize size, QImage& into);
  void storePage(Board b, int n, const QImage& picture);

  // The pointer stopped: the blank boards go; only what was drawn stays.
  void releaseSurfaces();
  // Pixel memory held: the drawn tiles of all pages and the blank boards being kept.
  std::size_t memoryBytes() const;
  std::size_t drawnBytes() const;

 private:
  static std::size_t index(Board b) { return b == Board::Black ? 0 : 1; }
  SurfaceSource surfaces_;
  std::array<std::array<StoredPage, kPages>, 2> pages_;
  std::array<int, 2> current_{1, 1};
  std::array<QImage, 2> surfaceCache_;
};

// What the canvas shows (`boardtype`).
enum class BoardType { Normal, Blackboard, Whiteboard };

// The board commands on one canvas, for one activation of the pointer. The annotated screen
// (`fullscreen2`) is kept, while a board shows, as its difference from the capture.
class CanvasBoards {
 public:
  CanvasBoards(CanvasModel& model, BoardPages& pages);

  BoardType boardtype() const { return type_; }
  bool boardShown() const { return type_ != BoardType::Normal; }
  Board shownBoard() const { return type_ == BoardType::Blackboard ? Board::Black : Board::White; }
  // "第" + page + "页" for the board showing.
  QString pageText() const;

  // Each command first drops a gesture or a figure in progress, then keeps the picture that
  // was showing (screen or page), shows the new one and starts the history again from it.
  // Returns false when nothing changed (the board already shows; no board for a page step).
  bool showBoard(Board b);
  bool nextPage();
  bool previousPage();
  bool closeBoard();
  // The pointer stops: the page showing is kept in its board.
  void storeShowing();
  // The screen with what was drawn on it, as the canvas shows it when the screen is showing;
  // a null picture when nothing drawn on the screen is left on it.
  QImage annotatedScreen() const;

 private:
  CanvasModel& model_;
  BoardPages& pages_;
  BoardType type_ = BoardType::Normal;
  StoredPage fullscreen2_;

  void keepShowing();
  void showPageOf(Board b);
  bool stepPage(int delta);
};

}  // namespace pointer
