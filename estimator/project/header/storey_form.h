#pragma once
// The storey table as the storey form screen shows it: one grid row of 19 cells per row of
// 階基準, the lists of its strength and member-kind boxes, the conversions between codes, list
// texts and list positions, and the write of one storey back to the table.
//
// Grid columns: 1 name, 2 height, 3 area, 4/5 vertical/horizontal strength (shown as its list
// text), 6 girder kind, 7 girder mark or depth, 8 beam kind, 9 beam mark or depth, 10 slab mark,
// 11 key, 12-16 the check data (foundation and column counts, girder, beam and wall lengths),
// 17/18 the vertical and horizontal names, 19 SEQ.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/header/storey_table.h"
#include "platform/db/connection.h"

namespace estimator::project::header {

inline constexpr int kStoreyGridColumns = 19;
inline constexpr int kStoreyGridMinRows = 20;

using StoreyGridRow = std::array<std::string, kStoreyGridColumns>;  // cells 1..19 at 0..18

struct ListEntry {
  std::string code;
  std::string text;
};

struct StoreyLists {
  std::vector<ListEntry> strengths;  // the ticked concrete strengths: code, "code:name"
  std::vector<ListEntry> girders;    // "FG", "G ", "  "
  std::vector<ListEntry> beams;      // "FB", "B ", "  "
};

// The ticked strengths of 物件概要３コンクリート in code order and the two kind lists.
StoreyLists readStoreyLists(platform::db::Connection& project);

// Con_Conv: 0 code -> text (the code itself when not listed); 1 text -> code (one blank for a
// blank text, else its first character, when not listed); 2 text -> list position (-1 none);
// 3 position -> text ("" when not a position).
std::string Con_Conv(const StoreyLists& lists, const std::string& value, int mode);
// GBui_Conv / BBui_Conv: 0 code -> text (compared trimmed; "" none); 1 text -> code (" " none);
// 2 code -> position as text ("-1" none); 3 position -> code ("" out of range).
std::string GBui_Conv(const StoreyLists& lists, const std::string& value, int mode);
std::string BBui_Conv(const StoreyLists& lists, const std::string& value, int mode);

// The grid row of a table row.
StoreyGridRow storeyGridRow(const StoreyRow& row, const StoreyLists& lists);
// The grid column of a column of 階基準 (an error row's item): 1 for both names, 12-16 for the
// check data; 0 for another name.
int storeyGridColumnOf(std::string_view column);
// A mark cell as the grid shows it: with a blank kind a non-zero number right-aligned in 8
// characters, else as stored.
std::string markCell(const std::string& kind, const std::string& mark);
// A mark cell after the user changed it: with a blank kind (a depth) a blank value is 8 blanks
// and a number is its value right-aligned in 8 characters, 0 too ("       0", the stored "no
// depth"); with a kind the value left-aligned in 8 characters. The beam's value comes trimmed.
std::string markTyped(const std::string& kind, const std::string& value);

// The storey counts of the rows: basement ("B…"), general (a number), penthouse ("P…").
std::array<int, 3> storeyComposition(const std::vector<StoreyRow>& rows);

// The values Row_Update stores for a grid row (indexes 2..15 of StoreyRow::values).
std::array<std::string, kStoreyFieldCount> storedStoreyValues(const StoreyGridRow& cells, const StoreyLists& lists);
// The roof row as it is stored with the top storey: its horizontal strength, blanks elsewhere.
std::array<std::string, kStoreyFieldCount> storedRoofValues(const StoreyGridRow& roof, const StoreyLists& lists);

// Row_Update: the storey's row and, with the top storey, the roof row, in one transaction.
void updateStoreyRow(platform::db::Connection& project, const StoreyGridRow& cells, const StoreyLists& lists,
                     const std::optional<StoreyGridRow>& roof);

// Why a girder or beam mark (its box or its cell, on both storey screens) refuses a character: a
// double-byte one, or a letter or sign while the kind is " : 寸法" (the mark is a depth).
inline constexpr const char* kMarkSingleByteText = "記号寸法には半角文字を入力して下さい。";
inline constexpr const char* kDepthDigitsText = "部位が「寸法」の時は、記号寸法に梁成を数字で入力して下さい。";

// The refusal of a composition box out of its range (0 basement 0-9, 1 general 0-80, 2 penthouse
// 0-5).
std::string compositionRangeMessage(int box);
// Kousei_Save: the three counts into the first row of 物件概要１ (nothing without a row).
void Kousei_Save(platform::db::Connection& project, const std::array<int, 3>& counts);

// --- the simple-mode storey screen -------------------------------------------------------------
//
// Its grid lists the rows from the roof (line 1) down to the foundation row (the last line), 20
// columns: 1 label, 2 height, 3 area, 4/5 strengths, 6/7 girder kind and mark, 8/9 beam kind and
// mark, 10 "S", 11 slab mark, 12 key, 13-17 the check data, 18/19 the names, 20 SEQ.

inline constexpr int kSimpleStoreyColumns = 20;
using SimpleStoreyLine = std::array<std::string, kSimpleStoreyColumns>;  // cells 1..20 at 0..19

// The grid lines of the table (roof first). A label is the name + "階", and for a storey
// "／ " + the girder level at its top ("4G", "RG" for the highest ordinary storey, "FG", "1G",
// "B1G", "PRG" for the top penthouse, "2PG").
std::vector<SimpleStoreyLine> simpleStoreyLines(const std::vector<StoreyRow>& rows, const StoreyLists& lists);
// The values one line is saved with (line 1 the roof row): empty areas "    1" (the roof: blanks),
// empty strengths the first ticked one (the roof's vertical: a blank), blank marks "       0".
std::array<std::string, kStoreyFieldCount> simpleStoredValues(const SimpleStoreyLine& line, bool roof, const StoreyLists& lists);
// Every line saved by its key, in one transaction.
void saveSimpleStoreys(platform::db::Connection& project, const std::vector<SimpleStoreyLine>& lines, const StoreyLists& lists);

// Enter (backwards: Shift+Enter) from a cell of the simple grid of `lines` lines, in the cursor
// direction up ("↑") or right ("→"): the cell reached, the locked cells of the roof line passed
// over as the screen does.
struct GridCell {
  int line = 0, col = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};
GridCell simpleEnterMove(GridCell from, bool up, bool backwards, int lines);
// The roof line's locked cells: columns 2-4 and 6-11 of line 1.
bool simpleLockedCell(GridCell cell);
// In direction "↑" Enter carries a non-blank value into a blank cell, not on the last line and
// not on line 1 (except columns 5 and 6).
bool simpleCarries(GridCell to, int lines);
// The column the Left or Right arrow leads to: the keyboard counts only the value columns 2, 3,
// 4, 5, 7, 9 and 11; Left from column 2 and Right from column 11 stay.
int simpleArrowColumn(int col, bool right);

// Where the simple screen's grid sits (twips): with fewer than 20 lines it is as high as its
// lines and the heading (271.5 each, 30 more up to 5 lines) and sits low, so that the foundation
// line keeps its place; from 20 lines it fills its designed place from the top.
struct SimpleGridPlace {
  int top = 0;
  int height = 0;
};
inline constexpr int kSimpleGridTop = 360;
inline constexpr int kSimpleGridDesignHeight = 5730;
SimpleGridPlace simpleGridPlace(int lines);

// Right- and left-aligned in n characters (cut to n).
std::string alignRight(const std::string& value, int width);
std::string alignLeft(const std::string& value, int width);

}  // namespace estimator::project::header
