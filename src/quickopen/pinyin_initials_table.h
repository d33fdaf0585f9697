#pragma once
// The generated table of pinyin initials (pinyin_initials_table.cpp, made by
// scripts/gen-pinyin-initials.sh). Read it through pinyin_search.h.
namespace quickopen::pinyin_table {

struct HanBlock {
  char32_t first, last;
  int offset;  // index of `first` in kInitials
};
struct MoreInitial {
  char32_t character;
  char letter;
};

extern const HanBlock kBlocks[3];
extern const char kInitials[];
extern const MoreInitial kMoreInitials[];
extern const int kMoreInitialsCount;

}  // namespace quickopen::pinyin_table
