#pragma once
// How the bar opens and closes the two windows that dock at the right screen edge around
// lessons. The roll-call and pointer windows implement these; the bar knows nothing else of
// them. A program built without one of them passes nullptr, and the bar shows no menu command
// for it.
#include <QRect>
#include <optional>

namespace session {

class RollCallDock {
 public:
  virtual ~RollCallDock() = default;
  // Around a lesson, or at start: only the narrow strip shows at the right edge. At the start
  // of a lesson the panel also becomes nearly transparent (`opacity80`).
  virtual void openDocked(bool opacity80) = 0;
  // The menu command "课堂点名": the whole panel at the right edge; `inLesson` enables its
  // draw controls.
  virtual void openFromMenu(bool inLesson) = 0;
  virtual void close() = 0;
  // Open and pushed to the edge (the bar closes a docked panel at the end of a lesson).
  virtual bool docked() const = 0;
  // Where the panel is on the screen (empty while it is closed).
  virtual QRect frame() const = 0;
  // Moves the docked panel to another top, leaving the stored place as it is.
  virtual void moveDockedTop(int top) = 0;
};

class PointerDock {
 public:
  virtual ~PointerDock() = default;
  // Around a lesson, or at start: the tab at the right edge.
  virtual void openDocked() = 0;
  // The menu command "电子教鞭": the toolbar in full at the right edge.
  virtual void open() = 0;
  virtual void close() = 0;
  virtual bool docked() const = 0;
  // The toolbar is open ("电子教鞭" carries its check mark).
  virtual bool isOpen() const = 0;
  // Where the toolbar is on the screen (empty while it is closed).
  virtual QRect frame() const = 0;
  // Moves the docked toolbar to another top; its stored place stays as it was unless the
  // teacher moves it afterwards.
  virtual void moveDockedTop(int top) = 0;
};

// Where the second of two windows docked at the same edge goes when it would cover the first:
// `gap` pixels below it, or above it when there is no room below; nothing when they do not
// overlap.
std::optional<int> topBesides(const QRect& first, const QRect& second, const QRect& screen,
                              int gap = 8);

}  // namespace session
