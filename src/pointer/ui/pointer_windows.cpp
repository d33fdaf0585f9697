#include "pointer/ui/pointer_windows.h"

#include <QGuiApplication>
#include <QScreen>

namespace pointer {
namespace {
QRect screenRect() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}
}  // namespace

PointerWindows::PointerWindows(platform::Platform& platform, common::RandomSource& random,
                               CaptureSource capture, PointerDialogs* dialogs)
    : platform_(platform),
      random_(random),
      capture_(std::move(capture)),
      dialogs_(dialogs ? *dialogs : ownDialogs_) {}

PointerWindows::~PointerWindows() = default;

Tform9& PointerWindows::ensureToolbar() {
  if (!toolbar_) {
    Tform9::Hooks h;
    h.proposedName = [this] { return hooks_.proposedName ? hooks_.proposedName() : QString(); };
    h.brandTime = [this] { return hooks_.brandTime ? hooks_.brandTime() : QString("晴川讲台通 "); };
    h.closed = [this](int left, int top) {
      if (hooks_.storePosition) hooks_.storePosition(left, top);
    };
    toolbar_ = std::make_unique<Tform9>(platform_, random_, dialogs_, capture_, std::move(h));
  }
  return *toolbar_;
}

void PointerWindows::openPointerDocked() {
  Tform9& t = ensureToolbar();
  const QRect scr = screenRect();
  int top = hooks_.form9top ? hooks_.form9top() : 60;
  if (top > scr.height() - 100) {
    top = scr.height() - 100;
    if (hooks_.storePosition) hooks_.storePosition(t.x(), top);
  }
  t.show();
  t.collapseToTab();
  t.move(scr.right() + 1 - 14, top);
}

void PointerWindows::openPointer() {
  Tform9& t = ensureToolbar();
  const QRect scr = screenRect();
  int top = hooks_.form9top ? hooks_.form9top() : 60;
  if (top > scr.height() - 20 || top < 0) top = static_cast<int>(scr.height() * 0.6 + 0.5);
  t.show();
  t.move(scr.right() + 1 - t.width(), top);
  t.dockAtEdge();
  t.raise();
}

void PointerWindows::closePointer() {
  if (toolbar_ && toolbar_->isVisible()) toolbar_->close();
  else if (toolbar_) toolbar_->jiaobianend();
}

bool PointerWindows::pointerDocked() const {
  // Docked: its left edge beyond screen width − (start button + tab) − 10.
  if (!toolbar_ || !toolbar_->isVisible()) return false;
  const int start = toolbar_->controls().SpeedButton1->width();
  const int tab = toolbar_->controls().BitBtn1->width();
  return toolbar_->x() > screenRect().right() + 1 - start - tab - 10;
}

bool PointerWindows::pointerChecked() const { return toolbar_ && toolbar_->isVisible(); }

}  // namespace pointer
