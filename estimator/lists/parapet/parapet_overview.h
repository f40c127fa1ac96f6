#pragma once
// What the parapet list's overview shows of its sheet: one list row a mark (number, mark,
// storeys, SEQ) and ten cards a page, each read from the mark's two row images (a character a
// cell, cells from 1, an empty cell a blank). Nothing is written back.
#include <string>
#include <vector>

namespace estimator::lists::parapet {

struct ParapetListRow {
  int number = 0;    // n: sheet rows 2n - 1 and 2n
  std::string mark;  // 記号 without trailing blanks; "" when blank
  std::string from;  // 階１ right-aligned in two; "" when blank
  std::string to;
  std::string seq;   // trimmed
};

std::vector<ParapetListRow> parapetMarkList(const std::vector<std::u32string>& rows);

// The section a card draws, by the shape (形状コード) and whether a second chin (アゴ高２) is
// given: 0 none (an empty mark), 1 A (and blank, and any unknown letter), 2 B, 3 C, 4 D, 5 E,
// 6-9 A, C, D, E with the second chin (B has none).
int parapetCardType(const std::string& shape, bool secondChin);
// Whether the card's section has an inner vertical bar line at all (not types 0, 4, 8).
inline bool hasInnerLine(int type) { return type != 0 && type != 4 && type != 8; }

struct ParapetCard {
  int number = 0;
  std::string seq;
  std::string markLabel;     // "P P1"; "P1" when 記号印刷 is "1"; "" when the first mark cells are blank
  bool markMissing = false;  // "未 入 力" in red: the mark holds nothing
  std::string floors;        // " 1階", " 1階～3 階" (the storeys' cells as they stand)
  int type = 0;              // the section drawn (parapetCardType)
  bool single = false;       // ＳＷＴ "S": no inner vertical bar line
  std::string thickness, height;  // 厚, 高さ１ right-aligned in four; "" for an empty mark
  std::string verticalOuter;      // "D13,10-@200", "D13   -@200"
};

ParapetCard parapetCard(const std::u32string& first, const std::u32string& second, int number);

inline constexpr int kParapetCardsPerPage = 10;
// The first sheet row of the page holding sheet row `row` (20 rows, ten marks, a page).
inline int parapetPageFirstRow(int row) { return row / 20 * 20 + 1; }

}  // namespace estimator::lists::parapet
