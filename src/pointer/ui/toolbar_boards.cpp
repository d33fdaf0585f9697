// Tform9's boards and gallery: the whiteboard and blackboard buttons, the page navigator and
// the subject gallery on the canvas, stamping a component and saving one.
#include <QDateTime>
#include <QPainter>
#include <system_error>

#include "pointer/gallery.h"
#include "pointer/ui/board_navigator.h"
#include "pointer/ui/canvas_window.h"
#include "pointer/ui/component_dialog.h"
#include "pointer/ui/gallery_window.h"
#include "pointer/ui/toolbar_window.h"
#include "qtcommon/date_time.h"

namespace pointer {
namespace {

// A built-in picture keeps its place on the screen at any resolution.
constexpr double kNominalScreenHeight = 1080.0;

}  // namespace

void Tform9::buildBoardButtons() {
  connect(ui_.Panel2, &QToolButton::clicked, this, [this] { showBoard(Board::White); });
  connect(ui_.Panel3, &QToolButton::clicked, this, [this] { showBoard(Board::Black); });
  ui_.Panel2->setStyleSheet("QToolButton { background: #FFFFFF; color: black; font-weight: bold; }");
  ui_.Panel3->setStyleSheet("QToolButton { background: #1E3A2C; color: white; font-weight: bold; }");
  connect(ui_.SpeedButton22, &QToolButton::clicked, this, &Tform9::toggleGallery);
}

// Needs a live canvas, which it uses unchecked. The page store, navigator and gallery are set up
// together here and let go together in detachBoards, so afterBoardSwitch can use the navigator
// once canvasBoards_ is known to exist.
void Tform9::attachBoards() {
  TForm11* canvas = canvas_.get();
  canvasBoards_ = std::make_unique<CanvasBoards>(canvas->model(), session_.boards());
  navigator_ = new PageNavigator(canvas, {[this] { previousPage(); }, [this] { nextPage(); },
                                          [this] { closeBoard(); }});
  navigator_->setPageText(QStringLiteral("第1页"));
  navigator_->placeAtBottom();

  SubjectGallery::Settings settings;
  settings.materialFolder = hooks_.materialFolder;
  // The scale follows the canvas height: 1080 gives 1.0, 2160 gives 2.0.
  settings.pictureScale = canvas->height() / kNominalScreenHeight;
  settings.top = hooks_.galleryTop ? hooks_.galleryTop() : 0;
  settings.tab = session_.galleryTab();
  SubjectGallery::Hooks h;
  h.dropped = [this](const ComponentPicture& picture, const QRect& drag) {
    if (!canvas_) return;
    CanvasModel& m = canvas_->model();
    // The drag is turned into a picture rectangle once, and the stamp and the repaint share it, so
    // exactly the stamped area is redrawn.
    const QRect target = stampTarget(drag, m.view(), m.pictureSize());
    m.drawStamp(target, [&](QPainter& p) { picture.paint(p, target); });
    canvas_->repaintPicture(target);
    updateHistoryButtons();
  };
  h.moved = [this](int top) {
    if (hooks_.galleryMoved) hooks_.galleryMoved(top);
  };
  h.tabChanged = [this](int tab) { session_.setGalleryTab(tab); };
  // Asked at call time, so the answer follows the toolbar when it moves.
  h.avoid = [this] { return frameGeometry(); };
  h.editCustom = [this] {
    QWidget* parent = canvas_ ? static_cast<QWidget*>(canvas_.get()) : this;
    prompts_.message(parent, "即将打开素材文件夹，请在文件夹中进行相应操作！", "各科图库");
    std::error_code ec;
    // The error_code overload keeps a failed creation from throwing. Its result is not looked at:
    // what the user hears about is the outcome of opening the folder, or the fixed failure text
    // when no hook is given.
    std::filesystem::create_directories(hooks_.materialFolder, ec);
    const common::IoResult r = hooks_.openFolder ? hooks_.openFolder(hooks_.materialFolder)
                                                 : common::IoResult::failure("无法打开素材文件夹。");
    if (!r) prompts_.message(parent, QString::fromStdString(r.error), "各科图库", session::Prompts::Icon::Warning);
  };
  h.message = [this](const QString& text) {
    prompts_.message(canvas_ ? static_cast<QWidget*>(canvas_.get()) : this, text, "各科图库");
  };
  gallery_ = new SubjectGallery(canvas, std::move(settings), std::move(h));
}

void Tform9::detachBoards() {
  // The showing page has to be stored before reset destroys the object that stores it.
  if (canvasBoards_) canvasBoards_->storeShowing();
  canvasBoards_.reset();
  navigator_ = nullptr;
  gallery_ = nullptr;
  // Only the drawn tiles of the pages stay while the pointer rests.
  session_.boards().releaseSurfaces();
}

// Brings the window in line with the page now showing. The navigator is raised first and the
// toolbar after the repaint, so the toolbar ends up in front.
void Tform9::afterBoardSwitch() {
  navigator_->setVisible(canvasBoards_->boardShown());
  if (canvasBoards_->boardShown()) {
    navigator_->setPageText(canvasBoards_->pageText());
    navigator_->raise();
  }
  canvas_->repaintAll();
  raise();
  updateHistoryButtons();
}

void Tform9::showBoard(Board b) {
  if (!canvas_ || !canvasBoards_) return;
  // A false result means no refresh is needed; the toolbar still comes to the front.
  if (canvasBoards_->showBoard(b)) afterBoardSwitch();
  else raise();
}

void Tform9::nextPage() {
  if (canvasBoards_ && canvasBoards_->nextPage()) afterBoardSwitch();
}

void Tform9::previousPage() {
  if (canvasBoards_ && canvasBoards_->previousPage()) afterBoardSwitch();
}

void Tform9::closeBoard() {
  // The navigator is not hidden here: afterBoardSwitch asks boardShown and hides it when no board
  // is left.
  if (canvasBoards_ && canvasBoards_->closeBoard()) afterBoardSwitch();
}

void Tform9::toggleGallery() {
  if (!canvas_ || !gallery_) return;
  // The tab comes from the session, where the tabChanged hook put it, so the choice outlasts the
  // gallery object.
  gallery_->toggle(session_.galleryTab());
}

void Tform9::saveAsComponent(const QImage& picture) {
  // A clock rather than a time: the owner's if it gave one, else the system's.
  const auto now =
      hooks_.now ? hooks_.now : [] { return qtcommon::toDateTime(QDateTime::currentDateTime()); };
  QWidget* parent = canvas_ ? static_cast<QWidget*>(canvas_.get()) : this;
  // The qualifier picks the free function; unqualified, the name would find this member.
  pointer::saveAsComponent(parent, picture, hooks_.materialFolder, now, prompts_);
}

}  // namespace pointer
