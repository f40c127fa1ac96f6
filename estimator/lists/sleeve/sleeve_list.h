#pragma once
// The sleeve list スリーブリスト (list code G5): one sleeve mark a table row and a row of the
// sleeve screen's list grid (47 text cells: the row number, 記号, ＳＥＱ, キー, 区分Ｇ５, the shape,
// the hole diameter, the anchorage and lap lengths, the oblique, vertical, horizontal, upper and
// lower vertical bars, four other bars, 行色属性 and 集計外構), and the input boxes that show the
// row being edited.
//
// Loading shows values as stored (Null as empty text). Saving keeps the rows that hold data,
// numbers them キー 1..m in grid order, writes 区分Ｇ５ "G5", the anchorage and lap lengths
// right-aligned in four, the bar diameters and 集計外構 right-aligned in two, every other text
// trimmed, and 行色属性 as loaded (Null stays Null); the table is replaced in one transaction with
// bound values, so a failure leaves it as it was.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::lists::sleeve {

inline constexpr int kSleeveColumns = 47;
inline constexpr int kSleeveBlankRows = 49;
inline constexpr int kSleeveEmptyRows = 50;
inline constexpr const char* kSleeveTable = "スリーブリスト";

// How a cell is written into the table and from its input box.
enum class SleeveForm {
  RowNumber,  // column 1: written by the screen, never stored
  Key,        // キー: shown, renumbered on saving
  Code,       // 区分Ｇ５: shown, always stored "G5"
  Mark,       // 記号: left-aligned in 8 from its box, trimmed in the table
  Seq,        // ＳＥＱ: display only, trimmed in the table
  Shape,      // 形状コード: one character
  Size,       // 直径, the bar lengths: right-aligned in 4 from the box, trimmed in the table
  Anchorage,  // 斜筋定着長さ, 横筋定着長さ, 継手長さ: right-aligned in 4 in both
  Material,   // 材種: the first character of the combo, trimmed in the table
  Diameter,   // 径: right-aligned in 2 in both
  Count1,     // the one-digit counts of the oblique ... lower bars
  Count2,     // the other bars' counts: right-aligned in 2 from the box, trimmed in the table
  Pitch,      // the pitches: right-aligned in 3 from the box, trimmed in the table
  Colour,     // 行色属性: never edited
  Exterior,   // 集計外構: the first two characters of the combo, right-aligned in 2 in the table
};

struct SleeveColumn {
  int gridColumn = 0;
  const char* header = "";
  const char* column = "";  // the table column ("" for the row number)
  int width = 0;
  SleeveForm form = SleeveForm::Size;
};

// The grid's 47 columns in order.
const std::vector<SleeveColumn>& sleeveColumns();
// A column by its table name; nullptr for none.
const SleeveColumn* sleeveColumn(std::string_view tableColumn);

// A grid row: cell texts 1..47 (index 0 is column 1).
using SleeveRow = std::array<std::string, kSleeveColumns>;

// A row holds data when any of columns 2, 6-45 and 47 is not blank.
bool holdsData(const SleeveRow& row);

// One table row: its values by column, in sleeveColumns() order for the stored columns, and the
// colour.
struct SleeveMark {
  int key = 0;
  std::vector<std::pair<std::string, std::string>> values;  // {column, value}, colour excluded
  std::optional<std::int64_t> colour;
  std::string value(std::string_view column) const;
};

// --- the codec -------------------------------------------------------------------------------

// The grid rows of the stored marks: one a mark, then 49 empty ones (50 for an empty table);
// every row numbered in column 1.
std::vector<SleeveRow> sleeveGridRows(const std::vector<SleeveMark>& marks);

// The marks the grid's rows that hold data give, numbered 1..m in grid order.
std::vector<SleeveMark> sleeveMarksFromGrid(const std::vector<SleeveRow>& rows);

// The cell a box's text gives (SSP_PRN): a blank box as spaces of the field's width, else the
// text formatted by its column.
std::string cellFromBox(const SleeveColumn& column, std::string_view boxText);
// The text a box shows for its cell (Get_Ssp): trimmed, a bar diameter as it stands; "" for a
// blank cell.
std::string boxFromCell(const SleeveColumn& column, std::string_view cell);
// The entry of a material combo for a code: the first list entry beginning with the code ("A:SD295"
// for "A"), else the bare code.
std::string materialEntry(const std::vector<std::string>& entries, std::string_view code);

// --- the list's row commands (on the grid's rows, 1-based row numbers) --------------------------

// Column 1 numbered 1..n.
void numberRows(std::vector<SleeveRow>& rows);
// "行追加": 50 empty rows appended.
void addSleeveRows(std::vector<SleeveRow>& rows);
// "行挿入(空白)": b - a + 1 empty rows before row a.
void insertBlankSleeveRows(std::vector<SleeveRow>& rows, int a, int b);
// "コピー": rows a..b with an empty ＳＥＱ (a copied mark gets its number from the next run).
std::vector<SleeveRow> copySleeveRows(const std::vector<SleeveRow>& rows, int a, int b);
// "行挿入(ｺﾋﾟｰ)": the copied rows before row a.
void insertCopiedSleeveRows(std::vector<SleeveRow>& rows, int a, const std::vector<SleeveRow>& copied);
// "行削除": rows a..b removed, at least 50 rows kept.
void deleteSleeveRows(std::vector<SleeveRow>& rows, int a, int b);
// The first row whose ＳＥＱ, trimmed, equals the trimmed text; 0 for none or an empty text.
int findSleeveSeq(const std::vector<SleeveRow>& rows, std::string_view seq);

// --- the table -------------------------------------------------------------------------------

std::vector<SleeveMark> readSleeveList(platform::db::Connection& project);
// Replaces the table by the marks in one transaction (unless the caller holds one).
void writeSleeveList(platform::db::Connection& project, const std::vector<SleeveMark>& marks);

// The material list of the screen: "code:name" of the project's selected bar materials in code
// order.
std::vector<std::string> sleeveMaterials(platform::db::Connection& project);

}  // namespace estimator::lists::sleeve
