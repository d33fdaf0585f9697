// The pointer session without a window: the pen and the tool as the toolbar's commands change
// them, the drawing and the boards kept from one canvas to the next, and the selection taking
// the colour chosen while it shows.
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>

#include <utility>
#include <vector>

#include "../common/qt_application.h"
#include "canvas_fixture.h"
#include "pointer/board_pages.h"
#include "pointer/canvas_model.h"
#include "pointer/pointer_session.h"

using namespace pointer_test;
using pointer::Board;
using pointer::PointerChange;
using pointer::PointerSession;

namespace {

constexpr int kLineCode = 2;
constexpr int kHighlighter = 1002;
constexpr int kSelection = 88;
constexpr common::Color kGreen = 0x008000;
constexpr QRgb kGreenRgb = 0x008000;

// The changes the session announced, in order.
struct Changes {
  explicit Changes(PointerSession& s) {
    QObject::connect(&s, &PointerSession::changed, [this](PointerChange c) { seen.push_back(c); });
  }
  std::vector<PointerChange> take() { return std::exchange(seen, {}); }
  std::vector<PointerChange> seen;
};

// A canvas the pointer opens over a white screen for the session, as the canvas window does.
struct SessionCanvas {
  explicit SessionCanvas(PointerSession& s, QImage screen = whitePicture())
      : session(s), model(screen, s.history()), boards(model, s.boards()) {
    model.recordShown();
    session.setCanvas(&model);
    model.setTool(session.tool());
  }
  ~SessionCanvas() {
    boards.storeShowing();  // the pointer stops
    session.setCanvas(nullptr);
    session.history().releasePixels();
  }
  void line(int y) {
    model.setTool(kLineCode);
    const pointer::PenSettings& pen = session.toolPen();
    model.press({50, y}, pen);
    model.move({150, y}, pen);
    model.release({250, y}, pen);
  }
  QRgb at(int x, int y) const { return model.picture().pixel(x, y) & 0xFFFFFF; }

  PointerSession& session;
  pointer::CanvasModel model;
  pointer::CanvasBoards boards;
};

}  // namespace

TEST(PointerSession, PenAndToolCommandsSayWhatChanged) {
  PointerSession s;
  Changes changes(s);
  EXPECT_EQ(s.tool(), PointerSession::kFirstTool);

  s.setWidth(9);
  EXPECT_EQ(s.pen().linewidth, 9);
  EXPECT_EQ(changes.take(), std::vector{PointerChange::Width});

  // A highlighter shows and sets its own width; the pen's stays for the other tools.
  s.selectTool(kHighlighter);
  EXPECT_EQ(changes.take(), std::vector{PointerChange::Tool});
  EXPECT_EQ(s.width(), s.pen().highlighterWidth);
  s.setWidth(30);
  EXPECT_EQ(s.pen().highlighterWidth, 30);
  EXPECT_EQ(s.pen().linewidth, 9);
  EXPECT_EQ(s.toolPen().linewidth, 30);  // what the highlighter draws with
  s.selectTool(kLineCode);
  EXPECT_EQ(s.width(), 9);
  EXPECT_EQ(s.toolPen().linewidth, 9);
  changes.take();

  // The swatch runs through the cycle; a colour key jumps into it and the cycle goes on from
  // there.
  s.nextSwatchColour();
  EXPECT_EQ(s.pen().linecolor, pointer::swatchColor(1));
  s.nextSwatchColour();
  EXPECT_EQ(s.pen().linecolor, pointer::swatchColor(2));
  EXPECT_TRUE(s.colourKey('b'));
  EXPECT_EQ(s.pen().linecolor, common::Color{0x000000});
  s.nextSwatchColour();
  EXPECT_EQ(s.pen().linecolor, pointer::swatchColor(6));
  EXPECT_FALSE(s.colourKey('q'));
  EXPECT_EQ(s.pen().linecolor, pointer::swatchColor(6));
  EXPECT_EQ(changes.take(), std::vector(4, PointerChange::Colour));

  s.setLineStyle(pointer::LineStyle::Dash);
  s.setSmoothInk(false);
  EXPECT_EQ(changes.take(), std::vector(2, PointerChange::Pen));
  EXPECT_EQ(s.toolPen().mylinestyle, pointer::LineStyle::Dash);
  EXPECT_FALSE(s.toolPen().smoothInk);
  s.toggleDrawState();
  EXPECT_FALSE(s.pen().fdraw);
  EXPECT_EQ(changes.take(), std::vector{PointerChange::DrawState});
}

// The pointer stops and starts again: the board page drawn before is there, and undo on the
// new canvas takes back only what was drawn since the page showed.
TEST(PointerSession, TheBoardsOutliveTheCanvasAndUndoStopsAtTheSwitch) {
  testing_util::application();
  PointerSession s;
  {
    SessionCanvas first(s);
    ASSERT_TRUE(first.boards.showBoard(Board::White));
    s.chooseColour(kGreen);
    first.line(100);
    ASSERT_EQ(first.at(150, 100), kGreenRgb);
  }
  SessionCanvas second(s);
  ASSERT_TRUE(second.boards.showBoard(Board::White));
  EXPECT_EQ(second.at(150, 100), kGreenRgb);  // the page as left
  EXPECT_FALSE(s.history().undoEnabled());
  second.line(200);
  EXPECT_EQ(second.at(150, 200), kGreenRgb);
  second.model.undo();
  EXPECT_NE(second.at(150, 200), kGreenRgb);
  EXPECT_EQ(second.at(150, 100), kGreenRgb);  // the switch is where undo stops
  EXPECT_FALSE(s.history().undoEnabled());
}

// On a ground that is not plain, recolouring a selection changes only the drawn colour: the
// colour chosen while the selection shows.
TEST(PointerSession, AColourChosenWhileASelectionShowsIsTheOneItRecolours) {
  testing_util::application();
  QImage screen(400, 300, QImage::Format_RGB32);
  {
    QPainter p(&screen);
    QLinearGradient g(0, 0, 400, 300);
    g.setColorAt(0, QColor(200, 200, 255));
    g.setColorAt(1, QColor(255, 230, 200));
    p.fillRect(screen.rect(), g);
  }
  PointerSession s;
  SessionCanvas c(s, screen);
  c.line(140);  // red
  s.chooseColour(0xFF0000);  // blue, red in the low byte
  c.line(160);
  c.model.setTool(kSelection);
  const pointer::PenSettings& pen = s.toolPen();
  c.model.press({40, 120}, pen);
  c.model.move({150, 150}, pen);
  c.model.release({260, 180}, pen);
  ASSERT_TRUE(c.model.selection().active());

  s.chooseColour(0x0000FF);  // red again, chosen while the selection shows
  c.model.selectionRecolour(0x00FF00);
  EXPECT_EQ(c.at(150, 140), 0x00FF00u);  // the red line took the new colour
  EXPECT_EQ(c.at(150, 160), 0x0000FFu);  // the blue one stayed
}
