/*
 * Connects the toolbar with the session: the toolbar reaches settings, clock and folders through
 * hooks, and its place on the right edge is read from and written to the session state.
 * ensureToolbar() builds it on first use, and both ways of opening go through there. Closing
 * reports the toolbar's place back through the closed hook, which also undoes a temporary shift
 * made by moveDockedTop().
 */
#include "pointer/ui/pointer_windows.h"

#include <QLocale>

#include "common/data_files.h"
#include "common/main_settings.h"
#include "common/path_utf8.h"
#include "common/picture_file.h"
#include "pointer/board_autosave.h"
#include "pointer/custom_gallery.h"
#include "session/edge_dock.h"
#include "session/ui/screen_geometry.h"

namespace pointer {
namespace {

// Opened docked, the toolbar's top is the stored one but no lower than 100 pixels above the
// bottom; opened from the menu, a top off the screen becomes 60 % of the screen's height.
constexpr int kDockedBottomReserve = 100;
constexpr int kMenuBottomMargin = 20;
constexpr double kMenuTopFraction = 0.6;
// Only the tab shows when docked.
constexpr int kTabStrip = 14;
// Docked: its left edge beyond the edge − (start button + tab) − 10.
constexpr int kDockedSlack = 10;

}  // namespace

PointerWindows::PointerWindows(session::Context& ctx, session::SessionState& state,
                               session::Prompts& prompts, CaptureSource capture)
    : ctx_(ctx), state_(state), capture_(std::move(capture)), prompts_(prompts) {}

PointerWindows::~PointerWindows() = default;

// The hooks capture this object, which owns the toolbar and so outlives it. The lambdas read
// settings and time when called, while the two folders are fixed here once.
Tform9& PointerWindows::ensureToolbar() {
  if (!toolbar_) {
    Tform9::Hooks h;
    h.proposedName = [this] {
      return QString::fromStdString(common::proposedPictureName(
          state_.settings().classname, state_.classnow(), ctx_.clock.now()));
    };
    h.brandTime = [this] {
      const QDateTime t = ctx_.clock.nowQt();
      return "晴川讲台通 " + QLocale().toString(t.date(), QLocale::ShortFormat) + " " +
             QLocale().toString(t.time(), QLocale::LongFormat);
    };
    h.materialFolder = ctx_.file(kMaterialFolder);
    h.now = [this] { return ctx_.clock.now(); };
    h.openFolder = [this](const std::filesystem::path& folder) {
      return ctx_.platform.openPath(common::pathToUtf8(folder));
    };
    h.galleryTop = [this] { return state_.settings().tukutop; };
    h.galleryMoved = [this](int top) {
      // Written at once, as the gallery's place survives the run.
      common::MainSettings s = state_.settings();
      s.tukutop = top;
      // The whole settings go along as a copy; the key names the one entry that was altered in it.
      const std::string_view key[] = {"tukutop"};
      (void)state_.change(s, key);
    };
    h.activeChanged = [this](bool active) { state_.setPointerActive(active); };
    h.autoSaveFolder = ctx_.file(kAutoSaveFolder);
    h.autoSaveOn = [this] { return state_.settings().fautosave; };
    h.autoSaveSwitched = [this](bool on) {
      common::MainSettings s = state_.settings();
      s.fautosave = on;
      const std::string_view key[] = {"fautosave"};
      (void)state_.change(s, key);
    };
    h.closed = [this](int left, int top) {
      // With a stored top of 300 and a shift to 500, closing at 500 stores 300 again. If the
      // teacher dragged the toolbar to 420 meanwhile, 420 is stored. The reset keeps an old shift
      // from affecting a later closing.
      if (storedTop_ && top == shiftedTop_) top = *storedTop_;
      storedTop_.reset();
      state_.setForm9Place(left, top);
    };
    toolbar_ = std::make_unique<Tform9>(pointerSession_, ctx_.platform, ctx_.random, prompts_,
                                        capture_, std::move(h));
  }
  return *toolbar_;
}

void PointerWindows::openDocked() {
  Tform9& t = ensureToolbar();
  const session::RightEdge edge(session::primaryScreenRect());
  const int stored = state_.settings().form9top;
  const int top = edge.topAbove(stored, kDockedBottomReserve);
  // A top that had to be adjusted is written back, so the next opening starts from the adjusted
  // value.
  if (top != stored) state_.setForm9Place(t.x(), top);
  t.show();
  t.collapseToTab();
  // Moved after collapsing, so that the place worked out for the tab strip is the last one set.
  t.move(edge.flush(kTabStrip), top);
}

void PointerWindows::open() {
  Tform9& t = ensureToolbar();
  const session::RightEdge edge(session::primaryScreenRect());
  const int top = edge.topOnScreen(state_.settings().form9top, kMenuBottomMargin, kMenuTopFraction);
  t.show();
  t.move(edge.flush(t.width()), top);
  t.dockAtEdge();
  t.raise();
}

// A hidden toolbar gets no close event worth waiting for, so the drawing is ended directly; if
// none was created there is nothing to end.
void PointerWindows::close() {
  if (toolbar_ && toolbar_->isVisible()) toolbar_->close();
  else if (toolbar_) toolbar_->jiaobianend();
}

bool PointerWindows::docked() const {
  if (!toolbar_ || !toolbar_->isVisible()) return false;
  // The widths are taken from the live buttons. With a start button of 40 and a tab of 14 pixels,
  // the distance passed on is 40 + 14 + 10 = 64.
  const int start = toolbar_->controls().SpeedButton1->width();
  const int tab = toolbar_->controls().BitBtn1->width();
  const session::RightEdge edge(session::screenRectOf(toolbar_.get()));
  return edge.docked(toolbar_->x(), start + tab + kDockedSlack);
}

bool PointerWindows::isOpen() const { return toolbar_ && toolbar_->isVisible(); }

QRect PointerWindows::frame() const {
  return isOpen() ? toolbar_->frameGeometry() : QRect();
}

void PointerWindows::moveDockedTop(int top) {
  if (!isOpen()) return;
  // Reads the setting, not the window's position, so a second shift in a row still remembers the
  // original top.
  storedTop_ = state_.settings().form9top;
  shiftedTop_ = top;
  toolbar_->move(toolbar_->x(), top);
}

}  // namespace pointer
