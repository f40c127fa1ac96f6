#pragma once
// What the wall lists' overviews show of their sheets: one list row a mark (number, mark,
// storeys, SEQ) and ten cards a page, each read from the mark's two row images (a character a
// cell, cells from 1, an empty cell a blank). One model serves both lists; the basement-wall
// cards always show two bar layers and no wall-kind picture.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/wall/wall_list.h"

namespace estimator::lists::wall {

struct WallListRow {
  int number = 0;    // n: sheet rows 2n - 1 and 2n
  std::string mark;  // 記号 without trailing blanks; "" when blank
  std::string from;  // 階１ as it stands; "" when blank
  std::string to;
  std::string seq;   // trimmed
};

std::vector<WallListRow> wallMarkList(const WallListKind& kind, const std::vector<std::u32string>& rows);

// How the bars of a mark are laid: none (an empty mark, or a code the drawing does not know),
// single, double, staggered.
enum class BarLayers { None, Single, Double, Staggered };

struct WallCard {
  int number = 0;
  std::string seq;
  std::string markLabel;     // "W W12" ("BW W12"); "W12" when 記号印刷 is "1"; "" for a blank mark with data
  bool markMissing = false;  // "未 入 力" in red: the mark holds nothing
  std::string floors;        // " 1階", " 1階～3 階" (the basement list: the storeys as stored)
  BarLayers layers = BarLayers::None;
  std::string layerName;     // "ｼﾝｸﾞﾙ", "ﾀﾞﾌﾞﾙ", "ﾁﾄﾞﾘ"; "" for none
  std::string thickness;     // 厚 trimmed; "" when blank (no thickness picture)
  bool section = false;      // the section drawing: every mark with data, by its arrangement
  // The main-bar texts (the basement list: of the middle zone): vertical outer, vertical inner,
  // horizontal outer, horizontal inner.
  std::string verticalOuter, verticalInner, horizontalOuter, horizontalInner;
  int wallKind = 0;          // 2 full PC, 3 half PC (a picture is drawn); 0 for anything else
};

WallCard wallCard(const WallListKind& kind, const std::u32string& first, const std::u32string& second, int number);

// "D10,13-@200"; "D10   -@200" without the second diameter; "" without the first.
std::string wallBarText(std::string_view d1, std::string_view d2, std::string_view pitch);

// The first sheet row of the page holding sheet row `row` (20 rows, ten marks, a page).
inline int wallPageFirstRow(int row) { return row / 20 * 20 + 1; }

}  // namespace estimator::lists::wall
