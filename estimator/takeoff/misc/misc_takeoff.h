#pragma once
// The miscellaneous take-off (Z9): the tables 雑拾い (code "Z9") and 雑拾いＡ ("ZA", to which the
// plan import appends), one table row a grid row of 38 fields, one field a cell. Not a coding
// sheet: a field's text is stored padded to its width, on the left where the row format aligns
// it right (numbers, the written lengths "40D", "S2", numeric storeys in a data row), on the
// right otherwise. A row whose 部位 is "**" is a comment: its fields are stored as typed.
//
// Saving drops rows with nothing but the code and SEQ, numbers the rest 1..n in grid order,
// writes the table's code whatever column 1 shows and replaces the table in one transaction
// with bound values, so a failure leaves it as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::takeoff::misc {

inline constexpr int kMiscColumns = 38;

enum class MiscTable { Z9, ZA };

struct MiscTableKind {
  const char* table;  // 雑拾い
  const char* code;   // "Z9": written into 区分Ｚ９
};
const MiscTableKind& miscTable(MiscTable which);

// How the row format aligns a grid column of a data row.
enum class MiscGroup {
  Text,    // left, as typed
  Number,  // right; trimmed when numeric or blank, else padded where it stood
  Length,  // as Number, "40D", "S2" and "2S1" counting as numbers
  Storey,  // right and trimmed when numeric, else left as typed
};

struct MiscGridColumn {
  const char* field;  // the table column it shows ("" for the row code and the SEQ's neighbours)
  int width;          // the cell's edit length
  MiscGroup group;
  int keyClass;       // the typing class in a data row (-1: not filtered)
  const char* guide;  // the input guide key of "G雑拾い"
};
// Columns 1..38 at [0..37]; 継手箇所 is shown in two: 31 (whole part, 2) and 32 (tenths, 1).
const std::vector<MiscGridColumn>& miscGridColumns();

// A grid row: the texts of its 38 cells (UTF-8; missing cells are empty) and its colour.
struct MiscRow {
  std::vector<std::string> cells;
  std::optional<std::int32_t> colour;

  const std::string& cell(int column) const;  // 1-based; "" past the end
};

bool isMiscComment(const MiscRow& row);
// Whether the cell's text counts as a number of its column (a blank number or length does).
bool miscNumber(const MiscRow& row, int column);
// Whether the row format shows the cell right-aligned (and so the save pads it on the left):
// every number and length cell of a data row, whatever it holds, and a numeric storey.
bool alignedRight(const MiscRow& row, int column);

// A stored row: キー, the text columns in table order (miscColumnNames()), the colour.
struct MiscRecord {
  int key = 0;
  std::vector<std::string> values;
  std::optional<std::int32_t> colour;

  std::string value(std::string_view column) const;
};
// The stored text columns in the table's insert order (ＳＥＱ, 区分Ｚ９, 部位 ... 真数ピッチ).
const std::vector<std::string>& miscColumnNames();

// The records of a grid's rows: each cell with a double-byte character as a blank in its place,
// padded by its alignment; the storeys of a data row in the storey format (階２ blank when it
// repeats 階１); 鉄筋倍数 two blanks; rows holding nothing but the code and SEQ dropped.
std::vector<MiscRecord> miscRecords(MiscTable which, const std::vector<MiscRow>& rows);

// The grid rows of stored records, as loading shows them: trailing blanks cut (not the SEQ's),
// 真数長さ and 真数ピッチ trimmed on both sides, 継手箇所 split into its two cells.
std::vector<MiscRow> miscRows(const std::vector<MiscRecord>& records);

// Every row in キー order, values as stored (Null as "").
std::vector<MiscRecord> readMisc(platform::db::Connection& project, MiscTable which);
// Replaces the table by the records, each value cut or padded to its width; one transaction
// unless the caller holds one.
void writeMisc(platform::db::Connection& project, MiscTable which, const std::vector<MiscRecord>& records);

}  // namespace estimator::takeoff::misc
