// The boards and the subject gallery on the real toolbar and canvas, offscreen: the "白板" and
// "黑板" buttons, the page navigator, pages kept across stops of the pointer, components dragged
// from the gallery onto the picture, the custom tab read from 素材, and TForm18.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "../common/temp_dir.h"
#include "../session/session_rig.h"
#include "common/ini_file.h"
#include "common/path_utf8.h"
#include "pointer/custom_gallery.h"
#include "pointer/ui/board_navigator.h"
#include "pointer/ui/canvas_window.h"
#include "pointer/ui/component_dialog.h"
#include "pointer/ui/gallery_window.h"
#include "pointer/ui/pointer_windows.h"
#include "pointer/ui/selection_toolbar.h"
#include "pointer/ui/toolbar_window.h"

using namespace pointer;
namespace fs = std::filesystem;

namespace {

QImage whiteScreen(QRect screen) {
  QImage img(screen.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

fs::path u8(const std::string& s) { return common::pathFromUtf8(s); }

class BoardsWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // lessontimer.ini as the program keeps it: the gallery's stored top is written there.
    rig.state.setSettingsFile(rig.ctx.file(common::files::kMainSettings));
    windows = std::make_unique<PointerWindows>(rig.ctx, rig.state, rig.prompts, whiteScreen);
    windows->open();
    bar = windows->toolbar();
    bar->setStartDelay(0);
  }
  void TearDown() override {
    if (bar->active()) bar->jiaobianend();
    // A closed canvas goes at the next turn of the event loop: before the toolbar and its
    // hooks do, since a later test turns the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A mouse drag on `w` from a to b (local points), through the middle.
  void drag(QWidget* w, QPoint a, QPoint b) {
    QTest::mousePress(w, Qt::LeftButton, {}, a);
    for (QPoint p : {(a + b) / 2, b}) {
      QMouseEvent m(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(w, &m);
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, b);
  }
  void line(int y) {
    bar->button("SpeedButton9")->click();
    drag(bar->canvas(), {100, y}, {300, y});
  }
  QRgb pixel(int x, int y) { return bar->canvas()->model().picture().pixel(x, y) & 0xFFFFFF; }
  QToolButton* nav(const char* name) {
    return bar->pageNavigator()->findChild<QToolButton*>(name);
  }
  QString pageText() { return bar->pageNavigator()->pageLabel()->text(); }
  fs::path material() const { return dir.path() / u8(kMaterialFolder); }

  testing_util::TempDir dir;
  common::Random random;
  testing_util::SessionRig rig{dir.path(), &random};
  testing_util::ScriptedPrompts& dialogs = rig.prompts;
  std::unique_ptr<PointerWindows> windows;
  Tform9* bar = nullptr;
};

}  // namespace

TEST_F(BoardsWindowsTest, TheBoardButtonsAndTheNavigatorKeepPagesApart) {
  EXPECT_EQ(bar->button("Panel2")->text(), QString("白板"));
  EXPECT_EQ(bar->button("Panel2")->toolTip(), QString("电子白板"));
  EXPECT_EQ(bar->button("Panel3")->text(), QString("黑板"));
  EXPECT_EQ(bar->button("Panel3")->toolTip(), QString("电子黑板"));
  EXPECT_EQ(bar->button("SpeedButton22")->text(), QString("各科图库"));
  bar->button("Panel2")->click();  // nothing while the pointer rests
  bar->jiaobianstart();
  ASSERT_TRUE(bar->active());
  EXPECT_TRUE(bar->button("Panel2")->isVisible());
  EXPECT_FALSE(bar->pageNavigator()->isVisible());

  line(200);  // on the screen
  bar->button("Panel2")->click();
  EXPECT_EQ(bar->canvasBoards()->boardtype(), BoardType::Whiteboard);
  EXPECT_TRUE(bar->pageNavigator()->isVisible());
  EXPECT_EQ(pageText(), QString("第1页"));
  EXPECT_NE(pixel(200, 200), 0xFF0000u);
  EXPECT_FALSE(bar->button("SpeedButton23")->isEnabled());
  EXPECT_FALSE(bar->button("SpeedButton79")->isEnabled());

  nav("SpeedButton6")->click();
  EXPECT_EQ(pageText(), QString("第2页"));
  line(300);
  EXPECT_TRUE(bar->button("SpeedButton23")->isEnabled());
  nav("SpeedButton5")->click();
  EXPECT_EQ(pageText(), QString("第1页"));
  EXPECT_NE(pixel(200, 300), 0xFF0000u);
  EXPECT_FALSE(bar->button("SpeedButton23")->isEnabled());
  nav("SpeedButton6")->click();
  EXPECT_EQ(pixel(200, 300), 0xFF0000u);

  // The blackboard straight from the whiteboard, and back to the screen with the close button.
  bar->button("Panel3")->click();
  EXPECT_EQ(bar->canvasBoards()->boardtype(), BoardType::Blackboard);
  EXPECT_EQ(pageText(), QString("第1页"));
  EXPECT_NE(pixel(200, 300), 0xFF0000u);
  nav("SpeedButton4")->click();
  EXPECT_EQ(bar->canvasBoards()->boardtype(), BoardType::Normal);
  EXPECT_FALSE(bar->pageNavigator()->isVisible());
  EXPECT_EQ(pixel(200, 200), 0xFF0000u);
  EXPECT_EQ(pixel(200, 300), 0xFFFFFFu);
}

TEST_F(BoardsWindowsTest, PagesOutliveTheCanvasAndCostOnlyTheirDrawing) {
  bar->jiaobianstart();
  bar->showBoard(Board::White);
  bar->nextPage();
  line(250);
  bar->jiaobianend();  // while page 2 shows
  EXPECT_EQ(bar->session().boards().memoryBytes(), bar->session().boards().drawnBytes());
  EXPECT_GT(bar->session().boards().drawnBytes(), 0u);

  bar->jiaobianstart();
  EXPECT_EQ(bar->canvasBoards()->boardtype(), BoardType::Normal);  // a new capture first
  EXPECT_NE(pixel(200, 250), 0xFF0000u);
  bar->showBoard(Board::White);
  EXPECT_EQ(pageText(), QString("第2页"));
  EXPECT_EQ(pixel(200, 250), 0xFF0000u);
  // Clear all blanks this page only.
  bar->button("SpeedButton5")->click();
  EXPECT_NE(pixel(200, 250), 0xFF0000u);
  bar->jiaobianend();
}

TEST_F(BoardsWindowsTest, TheGalleryOpensOnItsLastTabAndStampsAComponentAtItsSize) {
  bar->jiaobianstart();
  SubjectGallery* g = bar->gallery();
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->isShown());
  bar->button("SpeedButton22")->click();
  EXPECT_TRUE(g->isShown());
  EXPECT_TRUE(g->sizePanel()->isVisible());
  EXPECT_EQ(g->currentTab(), 0);
  // The gallery sits at the right edge, its size panel right below.
  TForm11* canvas = bar->canvas();
  EXPECT_LE(g->gallery()->geometry().right(), canvas->width() - 1);
  EXPECT_EQ(g->sizePanel()->y(), g->gallery()->geometry().bottom() + 2);

  qobject_cast<QToolButton*>(g->tabButton(3))->click();  // 光学
  EXPECT_EQ(bar->session().galleryTab(), 3);
  const auto cells = g->cells(3);
  ASSERT_EQ(cells.size(), 8u);
  EXPECT_EQ(cells[0]->toolTip(), QString("凸透镜"));

  // "很大": twice the picture's own size, dropped at 100 % where the drag image was.
  g->setStampSize(StampSize::VeryLarge);
  QWidget* cell = cells[6];  // 光线: a red ray
  const QImage before = canvas->model().picture().copy();
  const QPoint press(20, 20);
  const QPoint to = cell->mapFrom(canvas, QPoint(200, 300));
  QTest::mousePress(cell, Qt::LeftButton, {}, press);
  QMouseEvent m(QEvent::MouseMove, to, cell->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cell, &m);
  const QRect dragRect = g->dragImage()->geometry();
  EXPECT_TRUE(g->dragImage()->isVisible());
  QTest::mouseRelease(cell, Qt::LeftButton, {}, to);
  EXPECT_FALSE(g->dragImage()->isVisible());
  const QSize own = ComponentPicture::vector(galleryResource("optics/ray"), canvas->height() / 1080.0).ownSize();
  EXPECT_EQ(dragRect.size(), own * 2);
  const QImage& after = canvas->model().picture();
  QRect changed;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (after.pixel(x, y) != before.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_TRUE(dragRect.contains(changed)) << changed.x() << "," << changed.y();
  EXPECT_GT(changed.width(), dragRect.width() * 3 / 4);  // drawn at the drag size
  EXPECT_TRUE(bar->button("SpeedButton23")->isEnabled());
  bar->button("SpeedButton23")->click();
  EXPECT_EQ(canvas->model().picture(), before);

  // Released over its own cell: nothing is stamped.
  const int position = bar->session().history().ncancel();
  QTest::mousePress(cell, Qt::LeftButton, {}, press);
  QTest::mouseRelease(cell, Qt::LeftButton, {}, press + QPoint(3, 3));
  EXPECT_EQ(bar->session().history().ncancel(), position);
  EXPECT_EQ(canvas->model().picture(), before);

  // The tab comes back at the next start; "关闭" hides the gallery and its panel.
  g->sizePanel()->findChild<QToolButton*>("SpeedButton3")->click();
  EXPECT_FALSE(g->isShown());
  EXPECT_FALSE(g->sizePanel()->isVisible());
  bar->jiaobianend();
  bar->jiaobianstart();
  bar->toggleGallery();
  EXPECT_EQ(bar->gallery()->currentTab(), 3);
}

// A press and drag that starts on the gallery, its size panel or the page navigator, away from
// their buttons and cells, belongs to them: nothing is drawn on the picture underneath.
TEST_F(BoardsWindowsTest, ADragStartedOnTheBoardsPanelsDrawsNothing) {
  bar->jiaobianstart();
  bar->showBoard(Board::White);
  bar->toggleGallery();
  SubjectGallery* g = bar->gallery();
  qobject_cast<QToolButton*>(g->tabButton(2))->click();  // 热学: one row of cells, blank below
  bar->button("SpeedButton9")->click();                    // the straight line
  struct Place {
    const char* what;
    QWidget* widget;
    QPoint at;
  };
  QWidget* sheet = g->cells(2).front()->parentWidget();
  QLabel* hint = g->sizePanel()->findChildren<QLabel*>().front();
  const Place places[] = {
      {"the gallery's sheet below its cells", sheet, QPoint(150, 200)},
      {"the gallery's frame", g->gallery(), QPoint(0, g->gallery()->height() - 1)},
      {"the size panel's hint", hint, QPoint(5, hint->height() / 2)},
      {"the navigator's page text", bar->pageNavigator()->pageLabel(), QPoint(5, 5)},
  };
  TForm11* canvas = bar->canvas();
  for (const Place& p : places) {
    ASSERT_TRUE(p.widget->isVisible()) << p.what;
    const QImage before = canvas->model().picture().copy();
    const int position = bar->session().history().ncancel();
    const QPoint far = p.widget->mapFrom(canvas, QPoint(200, 400));
    drag(p.widget, p.at, far);
    EXPECT_TRUE(canvas->model().picture() == before) << p.what;
    EXPECT_EQ(bar->session().history().ncancel(), position) << p.what;
  }
}

TEST_F(BoardsWindowsTest, DraggingTheGalleryByItsTabsStoresItsTop) {
  bar->jiaobianstart();
  bar->toggleGallery();
  SubjectGallery* g = bar->gallery();
  QWidget* tab = g->tabButton(1);
  const int top = g->gallery()->y();
  const QPoint a(10, 10), b(10, 130);
  QTest::mousePress(tab, Qt::LeftButton, {}, a);
  QMouseEvent m(QEvent::MouseMove, b, tab->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tab, &m);
  QTest::mouseRelease(tab, Qt::LeftButton, {}, b);
  EXPECT_EQ(g->gallery()->y(), top + 120);
  EXPECT_EQ(bar->session().galleryTab(), 0);  // a drag by a tab does not choose it
  EXPECT_EQ(rig.state.settings().tukutop, top + 120);
  common::IniFile ini(rig.ctx.file("lessontimer.ini"));
  EXPECT_EQ(ini.readInteger("info", "tukutop", -1), top + 120);
  // Far down: the gallery and its panel stay on the screen.
  const QPoint far(10, 5000);
  QTest::mousePress(tab, Qt::LeftButton, {}, a);
  QMouseEvent m2(QEvent::MouseMove, far, tab->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tab, &m2);
  QTest::mouseRelease(tab, Qt::LeftButton, {}, far);
  EXPECT_LE(g->gallery()->geometry().bottom(), bar->canvas()->height() - 1);

  // By the size panel's hint: the gallery follows right above it; its top is not written.
  const int stored = rig.state.settings().tukutop;
  QLabel* hint = g->sizePanel()->findChildren<QLabel*>().front();
  const QPoint panelAt = g->sizePanel()->pos();
  const QPoint from(5, 5), to = from - QPoint(60, 200);
  QTest::mousePress(hint, Qt::LeftButton, {}, from);
  QMouseEvent up(QEvent::MouseMove, to, hint->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(hint, &up);
  QTest::mouseRelease(hint, Qt::LeftButton, {}, from);  // the hint moved with its panel
  EXPECT_EQ(g->sizePanel()->pos(), panelAt - QPoint(60, 200));
  EXPECT_EQ(g->gallery()->x(), g->sizePanel()->x());
  EXPECT_EQ(g->gallery()->y(), g->sizePanel()->y() - g->gallery()->height() - 2);
  EXPECT_EQ(rig.state.settings().tukutop, stored);
}

TEST_F(BoardsWindowsTest, TheCustomTabShowsTheCategoriesOf素材) {
  // Three categories: 8 pictures, one, and none; a corrupt file is left out.
  for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{{"电学", 8}, {"光学", 1}, {"空", 0}}) {
    const fs::path c = material() / u8(name);
    fs::create_directories(c);
    for (int i = 0; i < count; ++i) {
      QImage img(30, 20, QImage::Format_RGB32);
      img.fill(Qt::blue);  // the corner colour: left out
      img.setPixel(15, 10, qRgb(255, 0, 0));
      for (int y = 5; y < 15; ++y)
        for (int x = 10; x < 20; ++x) img.setPixel(x, y, qRgb(255, 0, 0));
      ASSERT_TRUE(img.save(QString::fromStdString(common::pathToUtf8(c / (std::to_string(i) + ".bmp"))), "BMP"));
    }
  }
  testing_util::writeBytes(material() / u8("电学") / "broken.jpg", "no picture");

  bar->jiaobianstart();
  SubjectGallery* g = bar->gallery();
  bar->toggleGallery();
  qobject_cast<QToolButton*>(g->tabButton(kCustomTabIndex))->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return g->customBuilt(); }, 5000));
  ASSERT_EQ(g->customHeadings().size(), 3u);
  EXPECT_EQ(g->categoryBox()->count(), 3);
  EXPECT_EQ(g->customHeadings()[0]->text(), QString("光学"));  // name order
  const auto cells = g->cells(kCustomTabIndex);
  EXPECT_EQ(cells.size(), 9u);
  EXPECT_TRUE(g->categoryBox()->isVisible());
  EXPECT_TRUE(g->scrollBox()->isVisible());
  EXPECT_TRUE(g->customHeadings()[0]->isVisible());
  EXPECT_TRUE(cells[0]->isVisible());

  // Choosing a category scrolls its heading to the top.
  g->categoryBox()->setCurrentIndex(2);
  emit g->categoryBox()->activated(2);
  EXPECT_EQ(g->scrollBox()->verticalScrollBar()->value(),
            std::min(g->customHeadings()[2]->y(), g->scrollBox()->verticalScrollBar()->maximum()));

  // A custom BMP stamped at its own size with its corner colour left out.
  QWidget* cell = cells[0];
  g->scrollBox()->verticalScrollBar()->setValue(0);
  TForm11* canvas = bar->canvas();
  const QPoint to = cell->mapFrom(canvas, QPoint(300, 300));
  QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(5, 5));
  QMouseEvent m(QEvent::MouseMove, to, cell->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cell, &m);
  const QRect dragRect = g->dragImage()->geometry();
  EXPECT_EQ(dragRect.size(), QSize(30, 20));
  QTest::mouseRelease(cell, Qt::LeftButton, {}, to);
  EXPECT_EQ(pixel(dragRect.x() + 15, dragRect.y() + 10), 0xFF0000u);
  EXPECT_EQ(pixel(dragRect.x() + 2, dragRect.y() + 2), 0xFFFFFFu);

  // "编辑修改自定义元件": a word first, then 素材 opens.
  g->gallery()->findChild<QToolButton*>("Button2")->click();
  EXPECT_EQ(dialogs.lastMessage(), QString("即将打开素材文件夹，请在文件夹中进行相应操作！"));
  EXPECT_EQ(rig.fake.calls.back(), "openPath " + common::pathToUtf8(material()));
}

TEST_F(BoardsWindowsTest, AnEmptyOrMissing素材LeavesTheCustomTabEmptyUntilItHasCategories) {
  bar->jiaobianstart();
  SubjectGallery* g = bar->gallery();
  bar->toggleGallery();
  QSignalSpy read(g, &SubjectGallery::customGalleryBuilt);
  qobject_cast<QToolButton*>(g->tabButton(kCustomTabIndex))->click();
  ASSERT_TRUE(read.wait(5000));
  EXPECT_FALSE(g->customBuilt());
  EXPECT_EQ(g->categoryBox()->count(), 0);
  // A category made meanwhile shows when the tab is shown again.
  fs::create_directories(material() / u8("新类别"));
  qobject_cast<QToolButton*>(g->tabButton(0))->click();
  qobject_cast<QToolButton*>(g->tabButton(kCustomTabIndex))->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return g->customBuilt(); }, 5000));
  EXPECT_EQ(g->categoryBox()->count(), 1);
}

// --- TForm18 ------------------------------------------------------------------------------------

class ComponentDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_util::application();
    picture = QImage(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
  }
  fs::path material() const { return dir.path() / u8(kMaterialFolder); }
  std::unique_ptr<TForm18> dialog() {
    return std::make_unique<TForm18>(picture, material(), [] { return common::DateTime{2024, 3, 5, 8, 7, 9}; },
                                     prompts);
  }
  testing_util::TempDir dir;
  testing_util::ScriptedPrompts prompts;
  QImage picture;
};

TEST_F(ComponentDialogTest, OpensWithoutAnyCategoryAndCreatesOne) {
  auto d = dialog();
  EXPECT_EQ(d->windowTitle(), QString("保存为元件"));
  EXPECT_EQ(d->categoryBox()->count(), 0);
  EXPECT_TRUE(d->transparentBox()->isChecked());
  EXPECT_EQ(d->transparentBox()->text(), QString("元件背景透明"));
  // OK with no category says so and stays open.
  d->okButton()->click();
  EXPECT_FALSE(prompts.lastMessage().isEmpty());
  EXPECT_EQ(d->result(), 0);

  prompts.inputs = {QString("..\\上级"), QString("a/b"), QString(""), QString("电学"), QString("电学")};
  d->newCategoryButton()->click();
  EXPECT_TRUE(prompts.lastMessage().contains("不能包含"));
  d->newCategoryButton()->click();
  EXPECT_TRUE(prompts.lastMessage().contains("不能包含"));
  const size_t messages = prompts.messages.size();
  d->newCategoryButton()->click();  // an empty answer does nothing
  EXPECT_EQ(prompts.messages.size(), messages);
  d->newCategoryButton()->click();
  EXPECT_EQ(d->categoryBox()->currentText(), QString("电学"));
  EXPECT_TRUE(fs::is_directory(material() / u8("电学")));
  EXPECT_FALSE(fs::exists(dir.path() / u8("上级")));
  d->newCategoryButton()->click();
  EXPECT_EQ(prompts.lastMessage(), QString("已存在此类别"));

  d->okButton()->click();
  EXPECT_EQ(prompts.lastMessage(), QString("0202435879.bmp 保存成功！"));
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_TRUE(fs::exists(material() / u8("电学") / u8("元件0202435879.bmp")));
}

TEST_F(ComponentDialogTest, TwoSavesInOneSecondKeepBothAndATypedUnknownCategoryIsRefused) {
  fs::create_directories(material() / u8("光学"));
  for (int i = 0; i < 2; ++i) {
    auto d = dialog();
    ASSERT_EQ(d->categoryBox()->count(), 1);
    d->transparentBox()->setChecked(false);
    d->okButton()->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
  }
  EXPECT_EQ(prompts.messages[0], QString("0202435879.jpg 保存成功!  "));
  EXPECT_EQ(prompts.messages[1], QString("0202435879_2.jpg 保存成功!  "));
  EXPECT_TRUE(fs::exists(material() / u8("光学") / u8("元件0202435879.jpg")));
  EXPECT_TRUE(fs::exists(material() / u8("光学") / u8("元件0202435879_2.jpg")));

  auto d = dialog();
  for (const char* typed : {"没有的类别", "../光学"}) {
    d->categoryBox()->setEditText(QString::fromUtf8(typed));
    d->okButton()->click();
    EXPECT_NE(d->result(), QDialog::Accepted) << typed;
    EXPECT_FALSE(prompts.lastMessage().contains("保存成功")) << typed;
  }
  EXPECT_FALSE(fs::exists(dir.path() / u8("光学")));
}

TEST_F(BoardsWindowsTest, TheSelectionsLibraryButtonSavesItAsAComponentThroughTForm18) {
  fs::create_directories(material() / u8("化学"));
  bar->jiaobianstart();
  dialogs.onExec = [](QDialog& d) {
    auto* f = dynamic_cast<TForm18*>(&d);
    ASSERT_NE(f, nullptr);
    f->okButton()->click();
  };
  bar->selectTool(88);
  drag(bar->canvas(), {300, 300}, {340, 330});
  SelectionToolbar* panel3 = bar->canvas()->selectionToolbar();
  ASSERT_TRUE(panel3->isVisible());
  ASSERT_TRUE(panel3->controls().SpeedButton19->isVisible());
  panel3->controls().SpeedButton19->click();
  EXPECT_EQ(dialogs.execs, 1);
  // Named by the program's clock (15 December 2026, 8:20 and a few seconds).
  std::vector<std::string> saved;
  for (const auto& e : fs::directory_iterator(material() / u8("化学"))) saved.push_back(common::pathToUtf8(e.path().filename()));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].rfind("元件020261215820", 0), 0u) << saved[0];
  EXPECT_TRUE(saved[0].ends_with(".bmp"));
  EXPECT_EQ(QImage(QString::fromStdString(common::pathToUtf8(material() / u8("化学") / u8(saved[0])))).size(),
            QSize(40, 30));
}

namespace {

// The gallery opens where the toolbar does not cover it: both live at the right edge; a toolbar
// over the gallery's place sends it to the toolbar's left at its stored top, a toolbar
// elsewhere leaves it at its place.
TEST_F(BoardsWindowsTest, TheGalleryOpensClearOfTheToolbar) {
  struct Case {
    const char* what;
    bool toolbarAtTheEdge;
  };
  const Case cases[] = {{"toolbar at the right edge, over the gallery", true},
                        {"toolbar moved to the left", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar->jiaobianstart();
    SubjectGallery* g = bar->gallery();
    TForm11* canvas = bar->canvas();
    const QPoint place = g->gallery()->pos();  // where the canvas put it: right edge, tukutop
    QRect galleryArea(g->gallery()->mapToGlobal(QPoint(0, 0)),
                      QSize(g->gallery()->width(), g->sizePanel()->geometry().bottom() + 1 - place.y()));
    if (c.toolbarAtTheEdge) {
      bar->move(canvas->mapToGlobal(QPoint(canvas->width() - bar->width(), place.y() + 20)));
      ASSERT_TRUE(bar->frameGeometry().intersects(galleryArea));
    } else {
      bar->move(canvas->mapToGlobal(QPoint(20, place.y() + 20)));
      ASSERT_FALSE(bar->frameGeometry().intersects(galleryArea));
    }
    bar->button("SpeedButton22")->click();
    ASSERT_TRUE(g->isShown());
    galleryArea = QRect(g->gallery()->mapToGlobal(QPoint(0, 0)),
                        QSize(g->gallery()->width(),
                              g->sizePanel()->geometry().bottom() + 1 - g->gallery()->y()));
    EXPECT_FALSE(bar->frameGeometry().intersects(galleryArea));
    EXPECT_EQ(g->gallery()->y(), place.y());  // the stored top stays
    if (c.toolbarAtTheEdge) {
      EXPECT_EQ(galleryArea.right(), bar->frameGeometry().left() - 11);
    } else {
      EXPECT_EQ(g->gallery()->pos(), place);
    }
    EXPECT_EQ(g->sizePanel()->x(), g->gallery()->x());
    bar->jiaobianend();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
