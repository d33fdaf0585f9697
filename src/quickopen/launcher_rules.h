#pragma once
// The launcher's rules without a window: where a dragged launcher snaps to, how it is kept on
// the screen, when a press and release count as a click, and how a chosen file is opened.
#include <string>
#include <string_view>
#include <vector>

namespace quickopen {

struct Placement {
  int left = 0, top = 0;
  bool operator==(const Placement&) const = default;
};
struct Extent {
  int width = 0, height = 0;
};

// After a drag with edge snapping on: within 30 pixels of the left or top edge goes to it,
// within 30 pixels of the right edge to it, and within 70 pixels of the bottom to 40 pixels
// above it (the taskbar's place).
Placement snapToEdges(Placement p, Extent launcher, Extent screen);
// Every five seconds: a launcher pushed beyond the right edge or the bottom (less 30 pixels)
// comes back.
Placement keepOnScreen(Placement p, Extent launcher, Extent screen);
// A release less than 20 pixels from the press on both axes is a click.
bool isClick(int pressX, int pressY, int releaseX, int releaseY);

// A presentation: what starts the slide show when it is in front (".ppt", ".pptx", ".dps",
// any letter case).
bool isPresentation(std::string_view path);

// How a courseware file is opened. When the current subject is one of subjectlist.txt and the
// file is a ".ppt" or ".pptx" (exactly), it is given to `pptopensoft`; everything else, and a
// presentation program that does not start, goes to the program associated with the file.
// The file is always passed as one argument under its own name, blanks and all: the teacher's
// file is never renamed.
struct FileOpening {
  std::string program;  // empty: the associated program
};
FileOpening planFileOpening(std::string_view path, bool subjectListed,
                            std::string_view pptopensoft);

}  // namespace quickopen
