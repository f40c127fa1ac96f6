#pragma once
// The void-slab editor's model of one mark, without Qt: its boxes read from the mark's row and
// written back, and the bar grid of 18 rows by 21 columns.
//
// The bar grid: rows 1-9 the short side (短辺), 10-18 the long side (長辺); in each side the bands
// 端部A, 中央, 端部B of three rows, top bars (上端), bottom bars (下端) and width-stop bars (巾止筋).
// The columns are three groups (端部A, 中央, 端部B) of seven: grade ①, diameter ①, count ①,
// grade ②, diameter ②, count ②, pitch. A width-stop row uses grade, diameter and pitch only.
// The zone of a cell is 3 × band + group (Ａ-Ｉ). Grades are chosen in the material dialog; a
// diameter cell shows whether its grade is set.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/void_slab/void_slab_list.h"

namespace estimator::lists::void_slab {

inline constexpr int kBarRows = 18;
inline constexpr int kBarColumns = 21;

enum class BarRowKind { Top, Bottom, WidthStop };

// Where a bar-grid cell (row 1-18, column 1-21) lies.
struct BarPlace {
  int direction = 0;  // 0 短辺, 1 長辺
  int band = 0;       // 0 端部A, 1 中央, 2 端部B
  int group = 0;      // the same, across the columns
  int zone = 0;       // 3 × band + group
  BarRowKind row = BarRowKind::Top;
  int kind = 1;       // 1 grade ①, 2 diameter ①, 3 count ①, 4 grade ②, 5 diameter ②, 6 count ②, 7 pitch
};
BarPlace barPlace(int row, int col);

// The record cells a grid cell holds: its first cell and width; width 0 for a column a
// width-stop row does not use. A cell takes at most its width of characters.
struct CellSpan {
  int first = 0;
  int width = 0;
};
CellSpan barCellSpan(int row, int col);
bool gradeCell(int row, int col);
bool diameterCell(int row, int col);

// The grid's texts, [row - 1][col - 1].
using BarGrid = std::array<std::array<std::string, kBarColumns>, kBarRows>;

// The grid of a mark (each field trimmed), and the grid written into the mark's row: every
// field right-aligned in its width, a grade only where its bar has a diameter, count or pitch.
BarGrid barGridOf(const VoidRow& row);
void writeBarGrid(const BarGrid& grid, VoidRow& row);

// A cell holding "0" empties (the grid's zero clearing).
void zeroClear(BarGrid& grid);
// Whether the diameter cell shows its grade as set (the grade cell left of it holds a code).
bool gradeShown(const BarGrid& grid, int row, int col);

// The end copy: Enter leaving the pitch of 端部A (7) or 中央 (14) copies that group into the next
// when all of the next group's cells are blank. True when it copied.
bool endCopy(BarGrid& grid, int row, int col);

// Where Enter (or Shift+Enter) goes from a grid cell: another cell, or out of the grid to
// 端部自動複写 (forwards from the last cell) or to the last end dimension (backwards from the first).
struct BarMove {
  enum class To { Cell, EndCopyBox, LastEndDimension } to = To::Cell;
  int row = 1;
  int col = 2;
};
BarMove barEnter(int row, int col, bool backward);

// The counts of top and bottom bars of a cell's band and group (count ① + count ②, a blank 0),
// and which of a row of five dots show a count.
struct BarCounts {
  int top = 0;
  int bottom = 0;
};
BarCounts zoneCounts(const BarGrid& grid, int row, int col);
std::array<bool, 5> countDots(int count);

// The picture: the slab as 3 × 3 panels, panel (r, c) holding the short-side lines of zone
// 3r + c and the long-side lines of zone 3c + r. A cell lights the lines of its direction and
// zone (top blue, bottom magenta, width-stop light green with the zone's marks).
struct Highlight {
  int direction = 0;
  int zone = 0;
  BarRowKind kind = BarRowKind::Top;
};
std::optional<Highlight> highlightOf(int row, int col);
int zoneLines(int direction, int zone);  // 3 for the end bands; 10 短辺, 5 長辺 for 中央
int zoneMarks(int direction, int zone);  // the width-stop marks of a zone
struct Panel {
  int row = 0;
  int col = 0;
};
Panel zonePanel(int direction, int zone);

// The guidance keys of a cell: the row kind's key and, on the pitch of 端部A or 中央, a second
// key whose text follows.
struct GuideKeys {
  std::string key;
  std::string more;
};
GuideKeys barGuideKeys(int row, int col);

// The material dialog's caption for the grade of a diameter cell, and for void reinforcing
// bar k (0-3).
std::string gradeCaption(int row, int col);
std::string holdDownCaption(int k);

// A block of the grid, rows and columns 1-based and inclusive.
struct BarBlock {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;
};
// The block copied, cut, pasted or cleared: one column more to the left when it starts on a
// diameter, so the grade goes with it.
BarBlock gradeWidened(BarBlock block);
// What a copy of the grid keeps until the next paste, on any mark.
struct BarClip {
  bool valid = false;
  int kind = 0;  // the column kind of the first selected column
  int width = 0;
  int height = 0;
  bool wholeRows = false;
  std::vector<std::vector<std::string>> cells;
};
BarClip copyBarBlock(const BarGrid& grid, BarBlock selection, bool wholeRows);
void clearBarBlock(BarGrid& grid, BarBlock selection);
// Pastes at the selection when its first column is of the copied kind and its whole-rows state
// is the copy's; cells past the grid's edge are left out. False when nothing was pasted.
bool pasteBarBlock(BarGrid& grid, BarBlock selection, bool wholeRows, const BarClip& clip);

// The boxes of the section, the end dimensions, the void reinforcing bars and the tail, as
// their texts (the combos' first characters are their codes).
struct VoidBoxes {
  std::string bui;            // imTxt_Bui, carried
  std::string kigou;          // imTxt_Kigou
  std::string kai[2];         // imTxt_Kai(0), (1)
  std::string atsu, atsu2;    // imTxt_Atsu, imTxt_Atsu2
  std::string katawaku, con;  // Cmb_Katawaku, Cmb_CON: the code
  std::string ends[8];        // imText2(0)-(7): Ｌ１-Ｌ４ 上端, then 下端
  std::string hhZaishu[4], hhKei[4], hhPitch[4];
  std::string haba;           // imTxt_HABA
  bool signOnly = false;      // chkSignOnly
  std::string bui2;           // Cmb_BUI: the code
  std::string seq;            // SSPnl_SEQ
};
VoidBoxes voidBoxesOf(const VoidRow& row);
// The mark's row with the boxes and the grid written into cells 3-609. Each text is cut to its
// field's width and aligned (the mark and the storeys left, numbers right). The cells no box
// shows (片持指示, the support and shoulder bars) keep what the row held.
VoidRow writeVoidMark(const VoidBoxes& boxes, const BarGrid& grid, const VoidRow& row);

// The typing rule of a box (or "SS", the bar grid) by its control name without index: the
// character it takes (letters upper-cased but in 記号), or none.
std::optional<char32_t> voidKey(std::string_view control, char32_t typed);

// The Enter order of the editor's inputs ("imTxt_Kai(1)", "SS" ...), the last followed by the
// first; the face links it on the focus ring.
const std::vector<std::string>& voidEnterOrder();
// In that order, the next input, or with `backward` the previous; "" for a name outside it.
std::string nextVoidInput(std::string_view name, bool backward);
// The guidance key of an input; "" for none.
std::string voidGuideKey(std::string_view name);

// The simple check of a mark: the first finding as the key of its question in "Cﾎﾞｲﾄﾞﾘｽﾄ" and the
// control to go back to; none when the mark passes. `storeys` is the storey list (entry 0 the
// empty text).
struct VoidFinding {
  std::string key;      // "記号", "階(1)", "厚"
  std::string control;  // "imTxt_Kigou", "imTxt_Kai(0)", "imTxt_Kai(1)", "imTxt_Atsu"
};
// The checks in their order: 記号 blank while the row holds other data; 階(1) blank likewise,
// else unlisted; 階(2) unlisted or below 階(1); スラブ厚 blank or 0 when the mark and 階(1) are
// given. `row` is the mark's row as the boxes write it.
std::optional<VoidFinding> voidCheck(const VoidBoxes& boxes, const VoidRow& row, const std::vector<std::string>& storeys);

// The texts this editor reads from the guide file, written where it lacks them.
struct VoidGuideText {
  const char* section;
  const char* key;
  const char* text;
};
const std::vector<VoidGuideText>& voidGuideTexts();

}  // namespace estimator::lists::void_slab
