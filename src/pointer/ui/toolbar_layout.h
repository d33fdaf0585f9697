#pragma once
// The toolbar's controls as tables: every button with its place, caption and tool code (0 for
// a command), the drop-down panels and the main-row buttons they hang under, the palette and
// the width list. The toolbar window builds itself from these.
#include <utility>

#include "common/color.h"

namespace pointer::layout {

// One button of the toolbar: where it sits, what it shows, the tool code it selects (0 for
// a command). Buttons of tools not built yet stay hidden.
struct ButtonEntry {
  const char* name;
  const char* parent;  // "Panel6", a drop-down panel, or "" for the left strip
  int x, y, w, h;
  const char* caption;
  int code;
  const char* hint;  // for commands; tools take the catalogue's hint
};

inline constexpr ButtonEntry kButtons[] = {
    // tool row area Panel6
    {"SpeedButton7", "Panel6", 0, 1, 16, 30, "设", 0, "设置与选项"},
    {"SpeedButton5", "Panel6", 0, 35, 16, 30, "清", 0, "清除所有标注"},
    {"SpeedButton16", "Panel6", -2, 71, 18, 26, "擦", 6, nullptr},
    {"SpeedButton27", "Panel6", 17, 73, 10, 12, "▼", 0, nullptr},
    {"SpeedButton8", "Panel6", 28, 0, 15, 23, "笔", 1, nullptr},
    {"SpeedButton9", "Panel6", 28, 24, 15, 23, "╱", 2, nullptr},
    {"SpeedButton24", "Panel6", 28, 48, 15, 23, "↗", 12, nullptr},
    {"SpeedButton23", "Panel6", 28, 74, 25, 23, "↶", 0, "撤消上一步操作"},
    {"SpeedButton80", "Panel6", 43, 1, 10, 12, "▼", 0, nullptr},
    {"SpeedButton40", "Panel6", 43, 25, 10, 12, "▼", 0, nullptr},
    {"SpeedButton41", "Panel6", 43, 49, 10, 12, "▼", 0, nullptr},
    {"SpeedButton11", "Panel6", 56, 0, 15, 23, "○", 4, nullptr},
    {"SpeedButton19", "Panel6", 56, 24, 15, 23, "●", 44, nullptr},
    {"SpeedButton59", "Panel6", 54, 49, 17, 23, "填", 116, nullptr},
    {"SpeedButton79", "Panel6", 54, 73, 26, 24, "↷", 0, "重做刚才撤消的操作"},
    {"SpeedButton30", "Panel6", 71, 2, 10, 12, "▼", 0, nullptr},
    {"SpeedButton31", "Panel6", 71, 25, 10, 12, "▼", 0, nullptr},
    {"SpeedButton60", "Panel6", 72, 50, 10, 12, "▼", 0, nullptr},
    {"SpeedButton10", "Panel6", 81, 0, 15, 23, "□", 3, nullptr},
    {"SpeedButton20", "Panel6", 81, 25, 15, 23, "■", 33, nullptr},
    {"SpeedButton12", "Panel6", 81, 49, 24, 23, "字", 5, nullptr},
    {"SpeedButton26", "Panel6", 82, 73, 23, 24, "选", 88, nullptr},
    {"SpeedButton33", "Panel6", 96, 2, 10, 12, "▼", 0, nullptr},
    {"SpeedButton32", "Panel6", 96, 25, 10, 12, "▼", 0, nullptr},
    {"SpeedButton13", "Panel6", 106, 1, 20, 19, "√", 7, nullptr},
    {"SpeedButton14", "Panel6", 106, 21, 20, 19, "×", 8, nullptr},
    {"SpeedButton3", "Panel6", 106, 41, 20, 19, "+", 0, "放大"},
    {"SpeedButton4", "Panel6", 106, 61, 20, 19, "−", 0, "缩小"},
    {"SpeedButton77", "Panel6", 106, 81, 20, 17, "100%", 0, "恢复原始大小"},
    {"SpeedButton17", "Panel6", 127, 48, 29, 24, "开", 0, "打开图像文件"},
    {"SpeedButton15", "Panel6", 127, 73, 29, 24, "存", 0, "保存为文件"},
    {"SpeedButton2", "Panel6", 160, 47, 48, 25, "绘图状态", 0, "现在是绘图状态，单击改变为移动状态"},
    {"SpeedButton22", "Panel6", 160, 74, 48, 24, "各科图库", 0, nullptr},
    // drop-down panels (members top to bottom)
    {"SpeedButton28", "Panel5", 0, 0, 24, 22, "小", 66, nullptr},
    {"SpeedButton74", "Panel5", 0, 22, 24, 22, "框", 60, nullptr},
    {"SpeedButton88", "Panel5", 0, 44, 24, 22, "抹", 61, nullptr},
    {"SpeedButton36", "Panel9", 0, 0, 24, 22, "◯", 40, nullptr},
    {"SpeedButton72", "Panel9", 0, 22, 24, 22, "⊙", 401, nullptr},
    {"SpeedButton73", "Panel9", 0, 44, 24, 22, "◎", 402, nullptr},
    {"SpeedButton84", "Panel9", 0, 66, 24, 22, "⌒", 403, nullptr},
    {"SpeedButton87", "Panel9", 0, 88, 24, 22, "◔", 405, nullptr},
    {"SpeedButton35", "Panel8", 0, 0, 24, 22, "⬤", 440, nullptr},
    {"SpeedButton38", "Panel16", 0, 0, 24, 22, "■", 330, nullptr},
    {"SpeedButton62", "Panel16", 0, 22, 24, 22, "红", 331, nullptr},
    {"SpeedButton63", "Panel16", 0, 44, 24, 22, "黄", 332, nullptr},
    {"SpeedButton64", "Panel16", 0, 66, 24, 22, "蓝", 333, nullptr},
    {"SpeedButton37", "Panel15", 0, 0, 24, 22, "▢", 30, nullptr},
    {"SpeedButton21", "Panel15", 0, 22, 24, 22, "▭", 9, nullptr},
    {"SpeedButton34", "Panel15", 0, 44, 24, 22, "▣", 90, nullptr},
    {"SpeedButton89", "Panel15", 0, 66, 24, 22, "田", 91, nullptr},
    {"SpeedButton39", "Panel17", 0, 0, 24, 22, "镜", 20, nullptr},
    {"SpeedButton67", "Panel17", 0, 22, 24, 22, "∿", 21, nullptr},
    {"SpeedButton75", "Panel17", 0, 44, 24, 22, "┘", 22, nullptr},
    {"SpeedButton85", "Panel17", 0, 66, 24, 22, "┅", 23, nullptr},
    {"SpeedButton42", "Panel18", 0, 0, 24, 22, "↔", 120, nullptr},
    {"SpeedButton43", "Panel18", 0, 22, 24, 22, "→", 121, nullptr},
    {"SpeedButton61", "Panel7", 0, 0, 60, 22, "边界填充", 1161, nullptr},
    {"SpeedButton76", "Panel7", 0, 22, 60, 22, "全页填充", 0, "全页填充"},
    {"SpeedButton78", "Panel7", 0, 44, 60, 22, "吸管", 117, nullptr},
    {"SpeedButton81", "Panel27", 0, 0, 24, 22, "变", 1001, nullptr},
    {"SpeedButton82", "Panel27", 0, 22, 24, 22, "荧1", 1002, nullptr},
    {"SpeedButton83", "Panel27", 0, 44, 24, 22, "荧2", 1003, nullptr},
    {"SpeedButton86", "Panel27", 0, 66, 24, 22, "虚", 1005, nullptr},
    {"SpeedButton90", "Panel27", 0, 88, 24, 22, "速", 1006, nullptr},
};

// The figure panel Panel19: 21 geometry, graph and measuring tools, three columns.
inline constexpr std::pair<const char*, int> kFigureButtons[] = {
    {"SpeedButton29", 101}, {"SpeedButton44", 102}, {"SpeedButton45", 103},
    {"SpeedButton46", 104}, {"SpeedButton47", 105}, {"SpeedButton48", 106},
    {"SpeedButton50", 107}, {"SpeedButton51", 108}, {"SpeedButton52", 109},
    {"SpeedButton53", 110}, {"SpeedButton54", 111}, {"SpeedButton55", 112},
    {"SpeedButton56", 113}, {"SpeedButton57", 114}, {"SpeedButton58", 115},
    {"SpeedButton65", 122}, {"SpeedButton66", 123}, {"SpeedButton68", 124},
    {"SpeedButton69", 125}, {"SpeedButton70", 126}, {"SpeedButton71", 1220},
};

// Drop-down arrows: the panel they open and the main-row button it hangs under.
struct DropDown {
  const char* arrow;
  const char* panel;
  const char* anchor;
};
inline constexpr DropDown kDropDowns[] = {
    {"SpeedButton27", "Panel5", "SpeedButton16"}, {"SpeedButton30", "Panel9", "SpeedButton11"},
    {"SpeedButton31", "Panel8", "SpeedButton19"}, {"SpeedButton32", "Panel16", "SpeedButton20"},
    {"SpeedButton33", "Panel15", "SpeedButton10"}, {"SpeedButton40", "Panel17", "SpeedButton9"},
    {"SpeedButton41", "Panel18", "SpeedButton24"}, {"SpeedButton60", "Panel7", "SpeedButton59"},
    {"SpeedButton80", "Panel27", "SpeedButton8"},
};

// The palette's fixed cells.
inline constexpr std::pair<const char*, common::Color> kPaletteCells[] = {
    {"Panel01", 0x0000FF}, {"Panel02", 0xC0C0C0}, {"Panel03", 0x808080}, {"Panel04", 0x808000},
    {"Panel05", 0x800080}, {"Panel06", 0x800000}, {"Panel07", 0x008080}, {"Panel08", 0x008000},
    {"Panel09", 0x000080}, {"Panel10", 0x000000}, {"Panel11", 0x00FF00}, {"Panel12", 0x00FFFF},
    {"Panel13", 0xFFFFFF}, {"Panel14", 0xFF0000}};

inline constexpr const char* kWidths[] = {"1",   "2",   "3",   "4",   "6",   "8",   "10",  "14",
                                   "18",  "25",  "30",  "35",  "40",  "45",  "50",  "55",
                                   "60",  "70",  "80",  "90",  "100", "120", "140", "160",
                                   "180", "200", "240", "280", "320", "360", "400"};

}  // namespace pointer::layout
