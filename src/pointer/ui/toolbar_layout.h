/*
 * Drives how the toolbar Tform9 builds itself: its loops walk these tables, create a widget for an
 * entry and store it in the ToolbarControls slot that the entry's member pointer selects. The
 * order matters, because later steps read slots that earlier ones filled: first the frames of
 * kPanels, then kButtons inside them, then kDropDowns, which joins widgets that must already
 * exist, and kFigureButtons. A nonzero code leads through findTool to the hint and visibility, and
 * on a click to selectTool. The tables are also read after building: a click in a drop-down panel
 * searches kDropDowns, and starting the pointer scans kFigureButtons.
 */
#pragma once
// The toolbar's controls as tables: every button with its place, caption and tool code (0 for
// a command), the drop-down panels and the main-row buttons they hang under, the palette and
// the width list. The toolbar window builds itself from these; every control is named by its
// typed member of ToolbarControls.
#include <utility>

#include "common/color.h"
#include "pointer/ui/toolbar_controls.h"

namespace pointer::layout {

using C = ToolbarControls;

// The code of a button that runs a command rather than selecting a tool.
inline constexpr int kCommand = 0;

// One button of the toolbar: where it sits, what it shows, the tool code it selects (kCommand
// for a command). A button whose code is not in the catalogue stays hidden.
struct ButtonEntry {
  // A pointer to member holds no widget, only which slot to use, so the table can be constexpr.
  // The slot is null until buildToolButtons stores the new button there.
  QToolButton* ToolbarControls::*member;
  // Becomes the object name, by which Tform9::button finds the control, so it must stay unique
  // within the toolbar.
  const char* name;
  // This frame must be created before the button, since the slot is read at once to serve as the
  // button's Qt parent. Any panel named here other than Panel6 therefore needs a row in kPanels.
  QFrame* ToolbarControls::*parent;  // Panel6 or a drop-down panel
  // Pixels relative to the parent frame, not to the toolbar. Panel6 itself starts at x 38, so
  // SpeedButton11 at 56 appears at 94 in the toolbar. A negative x, as for SpeedButton16, is cut
  // off at the frame's edge.
  int x, y, w, h;
  const char* caption;
  // A nonzero code makes the button checkable and connects its click to selectTool; in Panel6 it
  // also joins the exclusive group, so checking one tool releases the previous one. Zero connects
  // nothing here: a new command also needs a row in kCommandButtons, a row in kDropDowns or a
  // connection of its own.
  int code;
  // Null on a command, as on the drop-down arrows, leaves it without a tooltip. For a tool this
  // field is not read.
  const char* hint;  // for commands; tools take the catalogue's hint
};

// The rows also set the size of the drop-down panels: each grows to the furthest right and bottom
// edges among its buttons, hidden ones included. The last row of Panel9 ends at 88 + 22 = 110,
// which makes the panel 24 by 110. Panel6 keeps its fixed 209 by 98, so its rows have to fit
// inside that.
inline constexpr ButtonEntry kButtons[] = {
    // tool row area Panel6
    {JT_TOOLBAR_CONTROL(SpeedButton7), &C::Panel6, 0, 1, 16, 30, "设", 0, "设置与选项"},
    {JT_TOOLBAR_CONTROL(SpeedButton5), &C::Panel6, 0, 35, 16, 30, "清", 0, "清除所有标注"},
    {JT_TOOLBAR_CONTROL(SpeedButton16), &C::Panel6, -2, 71, 18, 26, "擦", 6, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton27), &C::Panel6, 17, 73, 10, 12, "▼", 0, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton8), &C::Panel6, 28, 0, 15, 23, "笔", 1, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton9), &C::Panel6, 28, 24, 15, 23, "╱", 2, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton24), &C::Panel6, 28, 48, 15, 23, "↗", 12, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton23), &C::Panel6, 28, 74, 25, 23, "↶", 0, "撤消上一步操作"},
    {JT_TOOLBAR_CONTROL(SpeedButton80), &C::Panel6, 43, 1, 10, 12, "▼", 0, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton40), &C::Panel6, 43, 25, 10, 12, "▼", 0, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton41), &C::Panel6, 43, 49, 10, 12, "▼", 0, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton11), &C::Panel6, 56, 0, 15, 23, "○", 4, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton19), &C::Panel6, 56, 24, 15, 23, "●", 44, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton59), &C::Panel6, 54, 49, 17, 23, "填", 116, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton79), &C::Panel6, 54, 73, 26, 24, "↷", 0, "重做刚才撤消的操作"},
    {JT_TOOLBAR_CONTROL(SpeedButton30), &C::Panel6, 71, 2, 10, 12, "▼", 0, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton31), &C::Panel6, 71, 25, 10, 12, "▼", 0, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton60), &C::Panel6, 72, 50, 10, 12, "▼", 0, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton10), &C::Panel6, 81, 0, 15, 23, "□", 3, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton20), &C::Panel6, 81, 25, 15, 23, "■", 33, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton12), &C::Panel6, 81, 49, 24, 23, "字", 5, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton26), &C::Panel6, 82, 73, 23, 24, "选", 88, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton33), &C::Panel6, 96, 2, 10, 12, "▼", 0, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton32), &C::Panel6, 96, 25, 10, 12, "▼", 0, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton13), &C::Panel6, 106, 1, 20, 19, "√", 7, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton14), &C::Panel6, 106, 21, 20, 19, "×", 8, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton3), &C::Panel6, 106, 41, 20, 19, "+", 0, "放大"},
    {JT_TOOLBAR_CONTROL(SpeedButton4), &C::Panel6, 106, 61, 20, 19, "−", 0, "缩小"},
    {JT_TOOLBAR_CONTROL(SpeedButton77), &C::Panel6, 106, 81, 20, 17, "100%", 0, "恢复原始大小"},
    {JT_TOOLBAR_CONTROL(Panel2), &C::Panel6, 127, 0, 29, 24, "白板", 0, "电子白板"},
    {JT_TOOLBAR_CONTROL(Panel3), &C::Panel6, 127, 26, 29, 21, "黑板", 0, "电子黑板"},
    {JT_TOOLBAR_CONTROL(SpeedButton17), &C::Panel6, 127, 48, 29, 24, "开", 0, "打开图像文件"},
    {JT_TOOLBAR_CONTROL(SpeedButton15), &C::Panel6, 127, 73, 29, 24, "存", 0, "保存为文件"},
    {JT_TOOLBAR_CONTROL(SpeedButton2), &C::Panel6, 160, 47, 48, 25, "绘图状态", 0, "现在是绘图状态，单击改变为移动状态"},
    {JT_TOOLBAR_CONTROL(SpeedButton22), &C::Panel6, 160, 74, 48, 24, "各科图库", 0, "打开各科图库"},
    // drop-down panels (members top to bottom)
    {JT_TOOLBAR_CONTROL(SpeedButton28), &C::Panel5, 0, 0, 24, 22, "小", 66, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton74), &C::Panel5, 0, 22, 24, 22, "框", 60, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton88), &C::Panel5, 0, 44, 24, 22, "抹", 61, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton36), &C::Panel9, 0, 0, 24, 22, "◯", 40, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton72), &C::Panel9, 0, 22, 24, 22, "⊙", 401, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton73), &C::Panel9, 0, 44, 24, 22, "◎", 402, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton84), &C::Panel9, 0, 66, 24, 22, "⌒", 403, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton87), &C::Panel9, 0, 88, 24, 22, "◔", 405, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton35), &C::Panel8, 0, 0, 24, 22, "⬤", 440, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton38), &C::Panel16, 0, 0, 24, 22, "■", 330, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton62), &C::Panel16, 0, 22, 24, 22, "红", 331, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton63), &C::Panel16, 0, 44, 24, 22, "黄", 332, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton64), &C::Panel16, 0, 66, 24, 22, "蓝", 333, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton37), &C::Panel15, 0, 0, 24, 22, "▢", 30, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton21), &C::Panel15, 0, 22, 24, 22, "▭", 9, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton34), &C::Panel15, 0, 44, 24, 22, "▣", 90, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton89), &C::Panel15, 0, 66, 24, 22, "田", 91, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton39), &C::Panel17, 0, 0, 24, 22, "镜", 20, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton67), &C::Panel17, 0, 22, 24, 22, "∿", 21, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton75), &C::Panel17, 0, 44, 24, 22, "┘", 22, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton85), &C::Panel17, 0, 66, 24, 22, "┅", 23, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton42), &C::Panel18, 0, 0, 24, 22, "↔", 120, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton43), &C::Panel18, 0, 22, 24, 22, "→", 121, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton61), &C::Panel7, 0, 0, 60, 22, "边界填充", 1161, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton76), &C::Panel7, 0, 22, 60, 22, "全页填充", 0, "全页填充"},
    {JT_TOOLBAR_CONTROL(SpeedButton78), &C::Panel7, 0, 44, 60, 22, "吸管", 117, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton81), &C::Panel27, 0, 0, 24, 22, "变", 1001, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton82), &C::Panel27, 0, 22, 24, 22, "荧1", 1002, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton83), &C::Panel27, 0, 44, 24, 22, "荧2", 1003, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton86), &C::Panel27, 0, 66, 24, 22, "虚", 1005, nullptr},
    {JT_TOOLBAR_CONTROL(SpeedButton90), &C::Panel27, 0, 88, 24, 22, "速", 1006, nullptr},
};

// The drop-down panels (and the palette and the figure panel), hidden until opened.
struct PanelEntry {
  QFrame* ToolbarControls::*member;
  // Also used as the "#name" selector of the frame's style sheet, so the border applies to the
  // frame and not to the buttons in it.
  const char* name;
};
// The frames are children of the toolbar, not of Panel6, so they can reach beyond the tool row
// area. Tform9::panelvisible closes them from a list of its own, so a panel added here must be
// added there too, or it stays open when another one opens.
inline constexpr PanelEntry kPanels[] = {
    {JT_TOOLBAR_CONTROL(Panel5)},  {JT_TOOLBAR_CONTROL(Panel9)},  {JT_TOOLBAR_CONTROL(Panel8)},
    {JT_TOOLBAR_CONTROL(Panel16)}, {JT_TOOLBAR_CONTROL(Panel15)}, {JT_TOOLBAR_CONTROL(Panel17)},
    {JT_TOOLBAR_CONTROL(Panel18)}, {JT_TOOLBAR_CONTROL(Panel7)},  {JT_TOOLBAR_CONTROL(Panel27)},
    {JT_TOOLBAR_CONTROL(Panel4)},  {JT_TOOLBAR_CONTROL(Panel19)},
};

// The figure panel Panel19: 21 geometry, graph and measuring tools, three columns.
struct FigureButton {
  QToolButton* ToolbarControls::*member;
  const char* name;
  // Looked up with findTool; if no figure button has a known code, SpeedButton49, which opens the
  // panel, stays hidden as well.
  int code;
  const char* caption;
};
// The position in the table is the position on screen: entry i goes to column i % 3 and row i / 3,
// in cells of 30 by 24. SpeedButton65 is entry 15, so it sits at (0, 120). A hidden tool leaves
// its cell empty, and the panel's height is fixed at seven rows, so a 22nd entry would fall
// outside it.
inline constexpr FigureButton kFigureButtons[] = {
    {JT_TOOLBAR_CONTROL(SpeedButton29), 101, "斜方"},
    {JT_TOOLBAR_CONTROL(SpeedButton44), 102, "直角"},
    {JT_TOOLBAR_CONTROL(SpeedButton45), 103, "等腰"},
    {JT_TOOLBAR_CONTROL(SpeedButton46), 104, "梯形"},
    {JT_TOOLBAR_CONTROL(SpeedButton47), 105, "┗"},
    {JT_TOOLBAR_CONTROL(SpeedButton48), 106, "╋"},
    {JT_TOOLBAR_CONTROL(SpeedButton50), 107, "斜长"},
    {JT_TOOLBAR_CONTROL(SpeedButton51), 108, "斜直"},
    {JT_TOOLBAR_CONTROL(SpeedButton52), 109, "▱"},
    {JT_TOOLBAR_CONTROL(SpeedButton53), 110, "圆柱"},
    {JT_TOOLBAR_CONTROL(SpeedButton54), 111, "长方"},
    {JT_TOOLBAR_CONTROL(SpeedButton55), 112, "菱形"},
    {JT_TOOLBAR_CONTROL(SpeedButton56), 113, "圆锥"},
    {JT_TOOLBAR_CONTROL(SpeedButton57), 114, "垂线"},
    {JT_TOOLBAR_CONTROL(SpeedButton58), 115, "测长"},
    {JT_TOOLBAR_CONTROL(SpeedButton65), 122, "抛物"},
    {JT_TOOLBAR_CONTROL(SpeedButton66), 123, "正弦"},
    {JT_TOOLBAR_CONTROL(SpeedButton68), 124, "弹簧"},
    {JT_TOOLBAR_CONTROL(SpeedButton69), 125, "量角"},
    {JT_TOOLBAR_CONTROL(SpeedButton70), 126, "多边"},
    {JT_TOOLBAR_CONTROL(SpeedButton71), 1220, "曲线"},
};

// Drop-down arrows: the panel they open and the main-row button it hangs under.
struct DropDown {
  QToolButton* ToolbarControls::*arrow;
  QFrame* ToolbarControls::*panel;
  // Gives the panel its left edge and is checked when a tool in the panel is chosen. Checking it
  // in code emits no click, so the panel's tool stays selected instead of the anchor's own.
  QToolButton* ToolbarControls::*anchor;
};
// A panel normally opens 15 pixels below its anchor's top: Panel9 under SpeedButton11 lands at
// (94, 15). Panel5 opens below the whole of Panel6, at 98, and Panel7 six pixels below its anchor,
// at 49 + 23 + 6 = 78. A panel should appear once, since a click inside it checks the anchor of
// every matching row.
inline constexpr DropDown kDropDowns[] = {
    {&C::SpeedButton27, &C::Panel5, &C::SpeedButton16},
    {&C::SpeedButton30, &C::Panel9, &C::SpeedButton11},
    {&C::SpeedButton31, &C::Panel8, &C::SpeedButton19},
    {&C::SpeedButton32, &C::Panel16, &C::SpeedButton20},
    {&C::SpeedButton33, &C::Panel15, &C::SpeedButton10},
    {&C::SpeedButton40, &C::Panel17, &C::SpeedButton9},
    {&C::SpeedButton41, &C::Panel18, &C::SpeedButton24},
    {&C::SpeedButton60, &C::Panel7, &C::SpeedButton59},
    {&C::SpeedButton80, &C::Panel27, &C::SpeedButton8},
};

// The palette's fixed cells.
inline constexpr std::pair<const char*, common::Color> kPaletteCells[] = {
    {"Panel01", 0x0000FF}, {"Panel02", 0xC0C0C0}, {"Panel03", 0x808080}, {"Panel04", 0x808000},
    {"Panel05", 0x800080}, {"Panel06", 0x800000}, {"Panel07", 0x008080}, {"Panel08", 0x008000},
    {"Panel09", 0x000080}, {"Panel10", 0x000000}, {"Panel11", 0x00FF00}, {"Panel12", 0x00FFFF},
    {"Panel13", 0xFFFFFF}, {"Panel14", 0xFF0000}};

// Kept as text because a picked entry and a typed one both reach widthTextChanged as strings. The
// list only offers choices: the arrows step by one, so from the initial 4 they reach 5, which is
// not listed, and typed values are not added to it.
inline constexpr const char* kWidths[] = {"1",   "2",   "3",   "4",   "6",   "8",   "10",  "14",
                                   "18",  "25",  "30",  "35",  "40",  "45",  "50",  "55",
                                   "60",  "70",  "80",  "90",  "100", "120", "140", "160",
                                   "180", "200", "240", "280", "320", "360", "400"};

}  // namespace pointer::layout
