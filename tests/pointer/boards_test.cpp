// The blackboard and whiteboard pages on a canvas: pages kept apart, the screen kept while a
// board shows, clear all on one page, the history starting again at every switch, a figure in
// progress dropped by a switch, and what the pages cost in memory.
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "../common/qt_application.h"
#include "canvas_fixture.h"
#include "pointer/board_pages.h"

using namespace pointer_test;
using pointer::Board;
using pointer::BoardPages;
using pointer::BoardType;
using pointer::CanvasBoards;

namespace {

constexpr QRgb kBlackboardRgb = 0x1E3A2C;
constexpr QRgb kWhiteboardRgb = 0xF5F5F0;  // not the capture's white

QImage plainBoard(Board b, QSize size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(b == Board::Black ? kBlackboardRgb : kWhiteboardRgb));
  return img;
}

struct Boards : Canvas {
  explicit Boards(QImage capture = whitePicture()) : Canvas(std::move(capture)) {}
  BoardPages pages{plainBoard};
  CanvasBoards boards{model, pages};

  // A short red line at height y (picture coordinates).
  void line(int y) { drag(2, {50, y}, {250, y}); }
  bool hasLine(int y) const { return at(150, y) == kRedRgb; }
  QRgb ground() const { return at(350, 250); }  // a place no line crosses
};

}  // namespace

TEST(BoardPages, EachPageKeepsItsOwnDrawing) {
  Boards c;
  ASSERT_TRUE(c.boards.showBoard(Board::White));
  EXPECT_EQ(c.boards.pageText(), QString("第1页"));
  EXPECT_EQ(c.ground(), kWhiteboardRgb);
  c.line(100);
  ASSERT_TRUE(c.boards.nextPage());
  EXPECT_EQ(c.boards.pageText(), QString("第2页"));
  EXPECT_FALSE(c.hasLine(100));
  EXPECT_EQ(c.ground(), kWhiteboardRgb);
  c.line(200);
  c.boards.previousPage();
  EXPECT_TRUE(c.hasLine(100));
  EXPECT_FALSE(c.hasLine(200));
  c.boards.nextPage();
  EXPECT_FALSE(c.hasLine(100));
  EXPECT_TRUE(c.hasLine(200));
}

TEST(BoardPages, PagesGoRoundFromFiveToOneAndBack) {
  Boards c;
  c.boards.showBoard(Board::Black);
  for (int page = 2; page <= 5; ++page) c.boards.nextPage();
  EXPECT_EQ(c.boards.pageText(), QString("第5页"));
  c.boards.nextPage();
  EXPECT_EQ(c.boards.pageText(), QString("第1页"));
  c.boards.previousPage();
  EXPECT_EQ(c.boards.pageText(), QString("第5页"));
  EXPECT_EQ(c.pages.current(Board::Black), 5);
  EXPECT_EQ(c.pages.current(Board::White), 1);
}

TEST(BoardPages, TheAnnotatedScreenComesBackWhenTheBoardCloses) {
  Boards c;
  c.line(100);
  c.boards.showBoard(Board::Black);
  EXPECT_EQ(c.boards.boardtype(), BoardType::Blackboard);
  EXPECT_FALSE(c.hasLine(100));
  c.line(200);
  ASSERT_TRUE(c.boards.closeBoard());
  EXPECT_EQ(c.boards.boardtype(), BoardType::Normal);
  EXPECT_TRUE(c.hasLine(100));
  EXPECT_FALSE(c.hasLine(200));
  EXPECT_EQ(c.ground(), kWhiteRgb);
  // The page background is the capture again: clear all gives the bare screen.
  c.model.clearAll();
  EXPECT_EQ(c.model.picture(), c.model.capture());
  // The blackboard kept its page.
  c.boards.showBoard(Board::Black);
  EXPECT_TRUE(c.hasLine(200));
}

TEST(BoardPages, SwitchingStraightToTheOtherBoardKeepsThePage) {
  Boards c;
  c.boards.showBoard(Board::White);
  c.line(100);
  c.boards.showBoard(Board::Black);
  EXPECT_EQ(c.ground(), kBlackboardRgb);
  EXPECT_FALSE(c.hasLine(100));
  c.line(200);
  c.boards.showBoard(Board::White);
  EXPECT_TRUE(c.hasLine(100));
  EXPECT_FALSE(c.hasLine(200));
  // Showing the board that already shows changes nothing and keeps the history.
  c.line(150);
  const int position = c.history.ncancel();
  EXPECT_FALSE(c.boards.showBoard(Board::White));
  EXPECT_EQ(c.history.ncancel(), position);
  EXPECT_TRUE(c.hasLine(150));
}

TEST(BoardPages, PageCommandsOutsideABoardDoNothing) {
  Boards c;
  c.line(100);
  EXPECT_FALSE(c.boards.nextPage());
  EXPECT_FALSE(c.boards.previousPage());
  EXPECT_FALSE(c.boards.closeBoard());
  EXPECT_TRUE(c.hasLine(100));
  EXPECT_TRUE(c.history.undoEnabled());
}

TEST(BoardPages, ClearAllBlanksOnlyThePageShowing) {
  Boards c;
  c.line(100);  // on the screen
  c.boards.showBoard(Board::White);
  c.line(100);
  c.boards.nextPage();
  c.line(200);
  c.model.clearAll();
  EXPECT_FALSE(c.hasLine(200));
  EXPECT_EQ(c.model.picture(), plainBoard(Board::White, c.model.pictureSize()));
  c.boards.previousPage();
  EXPECT_TRUE(c.hasLine(100));
  c.boards.closeBoard();
  EXPECT_TRUE(c.hasLine(100));
}

// Every switch starts the history again: nothing to undo or redo, and the first stroke on the
// new page undoes back to that page as it was shown.
TEST(BoardPages, EverySwitchStartsTheHistoryAgain) {
  struct Case {
    const char* name;
    std::function<void(Boards&)> before;
    std::function<bool(Boards&)> sw;
  };
  const Case cases[] = {
      {"show a board", [](Boards&) {}, [](Boards& c) { return c.boards.showBoard(Board::White); }},
      {"next page", [](Boards& c) { c.boards.showBoard(Board::White); },
       [](Boards& c) { return c.boards.nextPage(); }},
      {"previous page", [](Boards& c) { c.boards.showBoard(Board::Black); },
       [](Boards& c) { return c.boards.previousPage(); }},
      {"the other board", [](Boards& c) { c.boards.showBoard(Board::Black); },
       [](Boards& c) { return c.boards.showBoard(Board::White); }},
      {"close the board", [](Boards& c) { c.boards.showBoard(Board::White); },
       [](Boards& c) { return c.boards.closeBoard(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Boards c;
    k.before(c);
    c.line(100);
    c.line(120);
    c.line(140);
    c.model.undo();  // something to redo as well
    ASSERT_TRUE(c.history.undoEnabled());
    ASSERT_TRUE(c.history.redoEnabled());
    ASSERT_TRUE(k.sw(c));
    EXPECT_EQ(c.history.ncancel(), 1);  // the page as shown, as after the canvas opens
    EXPECT_EQ(c.history.nundo(), 0);
    EXPECT_FALSE(c.history.undoEnabled());
    EXPECT_FALSE(c.history.redoEnabled());
    const QImage shown = c.model.picture().copy();
    // Two strokes on the new page: both can be undone, back to the page as shown.
    c.line(200);
    c.line(220);
    EXPECT_TRUE(c.history.undoEnabled());
    c.model.undo();
    EXPECT_TRUE(c.history.undoEnabled());
    c.model.undo();
    EXPECT_EQ(c.model.picture(), shown);
    EXPECT_FALSE(c.history.undoEnabled());
  }
}

TEST(BoardPages, ASwitchEndsAPolygonInProgressOnItsOwnPage) {
  Boards c;
  c.boards.showBoard(Board::White);
  c.model.setTool(126);  // polygon: each click draws its edge
  for (QPoint p : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 250)}) {
    c.model.press(p, c.pen);
    c.model.release(p, c.pen);
  }
  c.boards.nextPage();
  // Clicks on the new page start a new polygon; closing it near the old first vertex draws
  // only the new one.
  for (QPoint p : {QPoint(50, 200), QPoint(150, 200), QPoint(52, 202)}) {
    c.model.press(p, c.pen);
    c.model.release(p, c.pen);
  }
  EXPECT_EQ(c.at(100, 200), kRedRgb);
  EXPECT_EQ(c.at(200, 100), kWhiteboardRgb);
  EXPECT_EQ(c.at(300, 175), kWhiteboardRgb);
  // The first polygon's edges stay on the first page, with no edge to the second polygon.
  c.boards.previousPage();
  EXPECT_EQ(c.at(200, 100), kRedRgb);
  EXPECT_EQ(c.at(300, 175), kRedRgb);
  EXPECT_EQ(c.at(100, 200), kWhiteboardRgb);
}

TEST(BoardPages, UnusedPagesCostNothingAndAStrokeCostsOnlyItsTiles) {
  Boards c(whitePicture(1920, 1080));
  const std::size_t frame = 1920u * 1080u * 4u;
  c.boards.showBoard(Board::White);
  for (int i = 0; i < 5; ++i) c.boards.nextPage();
  c.boards.showBoard(Board::Black);
  for (int i = 0; i < 5; ++i) c.boards.nextPage();
  c.boards.closeBoard();
  EXPECT_EQ(c.pages.drawnBytes(), 0u);

  c.boards.showBoard(Board::White);
  for (int i = 0; i < 5; ++i) {
    c.line(100 + i * 20);
    c.boards.nextPage();
  }
  c.boards.showBoard(Board::Black);
  for (int i = 0; i < 5; ++i) {
    c.line(100 + i * 20);
    c.boards.nextPage();
  }
  c.boards.storeShowing();
  // Ten short lines: each page keeps only the tiles its line crosses (at most two rows of
  // four), a small part of one frame for all ten pages together.
  const std::size_t tile = 64u * 64u * 4u;
  EXPECT_GT(c.pages.drawnBytes(), 0u);
  EXPECT_LE(c.pages.drawnBytes(), 10u * 8u * tile);
  EXPECT_LT(c.pages.drawnBytes(), frame / 10);
  // With the pointer stopped only the drawn tiles stay; the pages come back as they were.
  c.pages.releaseSurfaces();
  EXPECT_EQ(c.pages.memoryBytes(), c.pages.drawnBytes());
  const QImage page3 = c.pages.page(Board::Black, 3, {1920, 1080});
  EXPECT_EQ(page3.pixel(150, 140) & 0xFFFFFF, kRedRgb);
  EXPECT_EQ(page3.pixel(150, 100) & 0xFFFFFF, kBlackboardRgb);
}

TEST(BoardPages, APageKeptOnAnotherScreenSizeIsStretchedToTheNewOne) {
  BoardPages pages(plainBoard);
  QImage small = plainBoard(Board::White, {200, 100});
  {
    QPainter p(&small);
    p.fillRect(QRect(0, 0, 100, 100), Qt::red);  // the left half drawn over
  }
  pages.storePage(Board::White, 2, small);
  const QImage big = pages.page(Board::White, 2, {400, 200});
  ASSERT_EQ(big.size(), QSize(400, 200));
  EXPECT_EQ(big.pixel(50, 100) & 0xFFFFFF, kRedRgb);
  EXPECT_EQ(big.pixel(350, 100) & 0xFFFFFF, kWhiteboardRgb);
}

TEST(BoardPages, TheStoppedPointerKeepsThePageShowing) {
  Boards c;
  c.boards.showBoard(Board::Black);
  c.boards.nextPage();
  c.line(100);
  c.boards.storeShowing();
  // The next activation: a new canvas on a new capture starts on the screen.
  Canvas next;
  CanvasBoards again(next.model, c.pages);
  EXPECT_EQ(again.boardtype(), BoardType::Normal);
  again.showBoard(Board::Black);
  EXPECT_EQ(again.pageText(), QString("第2页"));
  EXPECT_EQ(next.at(150, 100), kRedRgb);
}

TEST(BoardSurfaces, TheProgramsOwnBoardsAreDrawnAtAnySize) {
  testing_util::application();
  for (const Board b : {Board::Black, Board::White}) {
    for (const QSize size : {QSize(1280, 720), QSize(3840, 2160)}) {
      const QImage s = pointer::boardSurface(b, size);
      ASSERT_EQ(s.size(), size);
      const QColor centre = s.pixelColor(size.width() / 2, size.height() / 2);
      if (b == Board::Black) {
        EXPECT_LT(centre.lightness(), 90);  // a dark board
        EXPECT_GT(centre.green(), centre.red());
      } else {
        EXPECT_GT(centre.lightness(), 235);
      }
      // The frame at the edge differs from the writing surface: the picture was drawn, not
      // just filled.
      EXPECT_NE(s.pixel(1, size.height() / 2), s.pixel(size.width() / 2, size.height() / 2));
    }
  }
}
