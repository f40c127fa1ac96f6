#pragma once
// The wall lists: 壁リスト (sheet codes W1/W2, two lines of 100 cells) and 地下壁リスト (W3/W4,
// two lines of 87 cells), one mark a table row, one family of two-line records told apart by
// their parameters.
//
// 壁リスト, line W1: 記号 3-10, the storey range 11-14, concrete 15, ＳＷＴ 16, the outer face's
// vertical and horizontal bars 17-34, width-stop bars 35-40, opening bars 41-52, top and bottom
// bars of the outer face 53-63, slit bars 64-73, the top anchorage lengths 74-80, vertical cap
// bars 82-90 and their anchorage 91-94, 集計部位 95-96, SEQ 97-100; cell 81 is black. Line W2:
// 厚 3-6, 壁種別 7, PC厚 8-10, formwork 15, 耐力壁指示 16, the inner face's bars 17-34, corner
// bars 41-52, top and bottom bars of the inner face 53-63, slit axial and level bars 64-73, the
// bottom anchorage lengths 74-80, 縦筋梁成 81, horizontal cap bars 82-90, 記号印刷 95; cells 11-14,
// 35-40, 91-94 and 96 are black.
//
// 地下壁リスト, line W3: 記号, the storeys, concrete 15, Ｌ外/Ｈ外/アンカー外 16-18, the outer face's
// vertical and horizontal bars by end and middle zone 19-54, its top and bottom bars 55-75,
// width-stop bars 76-81, 集計部位 82-83, SEQ 84-87. Line W4: 厚 3-6, formwork 15, Ｌ内/Ｈ内/アンカー内,
// the inner face's bars in the same cells, 記号印刷 82; cells 7-14, 76-81 and 83 are black.
//
// The codec is the list codec (estimator/lists/common/list_table.h): a mark with nothing in its
// lines' input cells is dropped (the code letters and SEQ do not count), 記号 is left-aligned,
// the storeys take the storey format (階２ blank when it repeats 階１), the rest is stored as
// its cells read.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::wall {

// What tells the two wall lists apart.
struct WallListKind {
  const char* caption;        // the sheet's caption, the table's name
  const char* sheetCode;      // "L7": the screen's code in menus and the copy state
  const char* seqCode;        // "W1": the record code the SEQ search knows the sheet by
  int cells = 0;              // cells a line
  int markerCell = 0;         // the filler cell a prepared first line gets a blank in
  int undoNumber = 0;
  int lock = 0;               // the screen lock of the list
  int choiceKey = 0;          // the screen-choice key of the overview
  const shell::records::RecordLayout* layout = nullptr;
  const common::ListTable* table = nullptr;
  const std::vector<std::vector<common::HeadingCaption>>* heading = nullptr;
};

inline constexpr int kWallBlankRowsAfterLoad = 98;  // 49 blank marks after the loaded ones
inline constexpr int kWallMinimumRows = 44;

const WallListKind& wallList();          // 壁リスト, W1/W2
const WallListKind& basementWallList();  // 地下壁リスト, W3/W4

const shell::records::RecordLayout& wallRecordLayout();
const shell::records::RecordLayout& basementWallRecordLayout();
const common::ListTable& wallTable();
const common::ListTable& basementWallTable();

// The black cells of a list's line (0-based line).
const std::vector<int>& wallLockedCells(int line);
const std::vector<int>& basementWallLockedCells(int line);

}  // namespace estimator::lists::wall
