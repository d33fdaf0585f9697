#pragma once
// Every control of the toolbar Tform9 as a typed member, filled once when the toolbar builds
// itself. The layout tables name their controls through these members, so a control that is
// renamed or missing fails to compile instead of at run time; each control's object name is
// its member's name.
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

namespace pointer {

struct ToolbarControls {
  // Left strip.
  QLabel* Shape1 = nullptr;             // red rounded tab behind BitBtn1
  QToolButton* BitBtn1 = nullptr;       // the collapsed tab
  QToolButton* SpeedButton1 = nullptr;  // start / stop
  QToolButton* SpeedButton25 = nullptr; // tool row area on / off
  QToolButton* SpeedButton49 = nullptr; // figure panel on / off
  QToolButton* SpeedButton18 = nullptr; // move handle (hidden)

  // Tool row area and its drop-down panels.
  QFrame* Panel6 = nullptr;
  QFrame* Panel4 = nullptr;   // colour palette
  QFrame* Panel5 = nullptr;   // erasers
  QFrame* Panel7 = nullptr;   // fills and eyedropper
  QFrame* Panel8 = nullptr;   // filled circle
  QFrame* Panel9 = nullptr;   // circles and arcs
  QFrame* Panel15 = nullptr;  // squares, rounded rectangle, table
  QFrame* Panel16 = nullptr;  // filled squares, transparent boxes
  QFrame* Panel17 = nullptr;  // mirror, wave, polylines
  QFrame* Panel18 = nullptr;  // double and middle arrows
  QFrame* Panel19 = nullptr;  // figure panel
  QFrame* Panel27 = nullptr;  // pens and highlighters
  QFrame* Panel1 = nullptr;   // holds the swatch

  // Panel6, by column.
  QToolButton *SpeedButton7 = nullptr, *SpeedButton5 = nullptr, *SpeedButton16 = nullptr,
              *SpeedButton27 = nullptr;
  QToolButton *SpeedButton8 = nullptr, *SpeedButton9 = nullptr, *SpeedButton24 = nullptr,
              *SpeedButton23 = nullptr, *SpeedButton80 = nullptr, *SpeedButton40 = nullptr,
              *SpeedButton41 = nullptr;
  QToolButton *SpeedButton11 = nullptr, *SpeedButton19 = nullptr, *SpeedButton59 = nullptr,
              *SpeedButton79 = nullptr, *SpeedButton30 = nullptr, *SpeedButton31 = nullptr,
              *SpeedButton60 = nullptr;
  QToolButton *SpeedButton10 = nullptr, *SpeedButton20 = nullptr, *SpeedButton12 = nullptr,
              *SpeedButton26 = nullptr, *SpeedButton33 = nullptr, *SpeedButton32 = nullptr;
  QToolButton *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *SpeedButton3 = nullptr,
              *SpeedButton4 = nullptr, *SpeedButton77 = nullptr;
  QToolButton *SpeedButton17 = nullptr, *SpeedButton15 = nullptr;
  QToolButton *Panel2 = nullptr, *Panel3 = nullptr;  // whiteboard, blackboard
  QToolButton *SpeedButton2 = nullptr, *SpeedButton22 = nullptr;
  QToolButton *Button1 = nullptr, *UpDown1 = nullptr, *UpDown1Down = nullptr;
  QLabel* Image1 = nullptr;  // swatch
  QComboBox* ComboBox1 = nullptr;  // width box

  // Members of the drop-down panels.
  QToolButton *SpeedButton28 = nullptr, *SpeedButton74 = nullptr, *SpeedButton88 = nullptr;
  QToolButton *SpeedButton36 = nullptr, *SpeedButton72 = nullptr, *SpeedButton73 = nullptr,
              *SpeedButton84 = nullptr, *SpeedButton87 = nullptr;
  QToolButton* SpeedButton35 = nullptr;
  QToolButton *SpeedButton38 = nullptr, *SpeedButton62 = nullptr, *SpeedButton63 = nullptr,
              *SpeedButton64 = nullptr;
  QToolButton *SpeedButton37 = nullptr, *SpeedButton21 = nullptr, *SpeedButton34 = nullptr,
              *SpeedButton89 = nullptr;
  QToolButton *SpeedButton39 = nullptr, *SpeedButton67 = nullptr, *SpeedButton75 = nullptr,
              *SpeedButton85 = nullptr;
  QToolButton *SpeedButton42 = nullptr, *SpeedButton43 = nullptr;
  QToolButton *SpeedButton61 = nullptr, *SpeedButton76 = nullptr, *SpeedButton78 = nullptr;
  QToolButton *SpeedButton81 = nullptr, *SpeedButton82 = nullptr, *SpeedButton83 = nullptr,
              *SpeedButton86 = nullptr, *SpeedButton90 = nullptr;

  // The figure panel Panel19.
  QToolButton *SpeedButton29 = nullptr, *SpeedButton44 = nullptr, *SpeedButton45 = nullptr,
              *SpeedButton46 = nullptr, *SpeedButton47 = nullptr, *SpeedButton48 = nullptr,
              *SpeedButton50 = nullptr, *SpeedButton51 = nullptr, *SpeedButton52 = nullptr,
              *SpeedButton53 = nullptr, *SpeedButton54 = nullptr, *SpeedButton55 = nullptr,
              *SpeedButton56 = nullptr, *SpeedButton57 = nullptr, *SpeedButton58 = nullptr,
              *SpeedButton65 = nullptr, *SpeedButton66 = nullptr, *SpeedButton68 = nullptr,
              *SpeedButton69 = nullptr, *SpeedButton70 = nullptr, *SpeedButton71 = nullptr;

  // The palette's cells: Panel01 … Panel14 (fixed colours), then Panel20 … Panel26 (random).
  std::array<QToolButton*, 21> paletteCells{};
};

// A member of ToolbarControls together with its object name (the member's own name).
#define JT_TOOLBAR_CONTROL(member) &::pointer::ToolbarControls::member, #member

}  // namespace pointer
