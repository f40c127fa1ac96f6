#pragma once
// What the general floor list's overview shows of the sheet: one list row a mark (number,
// 部位, mark, storeys, SEQ) and nine cards a page, each read from the mark's two row images (a
// character a cell, cells from 1, an empty cell a blank).
#include <optional>
#include <string>
#include <vector>

#include "estimator/lists/floor/slab_pictures.h"

namespace estimator::lists::floor {

struct FloorListRow {
  int number = 0;    // n: sheet rows 2n - 1 and 2n
  std::string part;  // 部位 trimmed
  std::string mark;  // 記号 without trailing blanks; "" when blank
  std::string from;  // 階１ as its two cells; "" when blank
  std::string to;
  std::string seq;   // trimmed
};

std::vector<FloorListRow> floorMarkList(const std::vector<std::u32string>& rows);

enum class CardPicture { Straight, Footing, Cantilever, FootingCantilever };

struct FloorCard {
  int number = 0;
  std::string seq;
  std::string markLabel;     // "S S12", "FS S12", "D S12"; the mark alone with 記号印刷 "1"; "未 入 力"
  bool markMissing = false;  // the label in red
  std::string floors;        // "3 階", "1 階～5 階"
  CardPicture picture = CardPicture::Straight;
  bool empty = false;        // no picture at all
  SlabBars bars;             // straight and footing pictures
  CantileverBars cantilever; // cantilever pictures
  std::string caption;       // the 配筋 line
  std::string thickness;     // 厚 as its four cells; "" when blank
  std::string thickness2;    // 厚２, for a cantilever only
  std::optional<int> overlay;

  bool isCantilever() const { return picture == CardPicture::Cantilever || picture == CardPicture::FootingCantilever; }
};

FloorCard floorCard(const std::u32string& s1, const std::u32string& s2, int number);

inline constexpr int kFloorCardsPerPage = 9;
// The first sheet row of the page holding sheet row `row` (18 rows, nine marks, a page).
inline int floorPageFirstRow(int row) { return row / 18 * 18 + 1; }
// The card (1-9) of the mark whose first line is sheet row `row`.
inline int floorCardSlot(int row) { return (row / 2) % kFloorCardsPerPage + 1; }

}  // namespace estimator::lists::floor
