#pragma once
// The storey table 階基準 (sheet code Ａ５): one row per storey from the foundation storey "F "
// up, then the roof level. Every column but キー is text of exactly its width (numbers
// right-aligned, names and marks left-aligned, blanks kept); キー is the storey code, 1 for the
// lowest row and one more per row, and SEQ is キー right-aligned in four characters.
//
// The Ａ５ record: a row spread over one coding-sheet line of 83 cells, one character a cell:
// 1-2 the code letters "A5", 3-64 the sixteen value fields without separators, 65-79 blank,
// 80-83 SEQ.
//
// Saving replaces the whole table in one transaction: a failure leaves the rows as they were.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/db/connection.h"

namespace estimator::project::header {

using StoreyField = shell::records::RecordField;

inline constexpr int kStoreyRecordCells = 83;
inline constexpr int kStoreyValueFirst = 3;
inline constexpr int kStoreyValueLast = 64;
inline constexpr int kStoreySeqFirst = 80;
inline constexpr int kStoreyFieldCount = static_cast<int>(shell::lookups::kStoreyColumnCount);
inline constexpr int kMaxStoreyRows = 96;  // F, B9..B1, 1..80, P1..P5, the roof

// The Ａ５ record's field map, the one declaration of it: the sixteen value fields, the spare
// cells 65-79 (typed, not stored) and SEQ; each field's typing class and Enter moves too.
const shell::records::RecordLayout& storeyRecordLayout();

// 階垂直 ... 壁延長 in column order (the record's value fields).
const std::array<StoreyField, kStoreyFieldCount>& storeyFields();
// The field index of a column name (階垂直 0 ... 壁延長 15); -1 for another name.
int storeyFieldIndex(std::string_view column);

// A row as stored (the one typed row of 階基準; values in the order of storeyFields()).
using StoreyRow = shell::lookups::StoreyRow;

// A value padded with blanks (or cut) to a width, in characters.
std::string padTo(std::string_view value, int width);
// SEQ of a key: right-aligned in four characters.
std::string seqText(int key);

// --- the Ａ５ record -------------------------------------------------------------------------

// The record of a row: each value's i-th character at its field's i-th position (a shorter
// value leaves the rest blank), the code letters, SEQ at 80-83.
std::u32string storeyRecord(const StoreyRow& row);

// The row of a record, numbered `key`: each position gives its character when that is a
// single-byte one, else a blank (a double-byte character cannot be stored in these fields).
// Nothing when positions 3-64 are all blank.
std::optional<StoreyRow> storeyRowFromRecord(std::u32string_view record, int key);

// The rows of a sheet in order: blank records skipped, the rest numbered 1, 2, 3 ...
std::vector<StoreyRow> storeyRowsFromRecords(const std::vector<std::u32string>& records);

// --- the table ---------------------------------------------------------------------------------

// Every row in キー order, as stored.
std::vector<StoreyRow> readStoreyTable(platform::db::Connection& project);

// Replaces the table by `rows` (their keys and values; SEQ is written from the key and 区分Ａ５
// is "A5"), each value padded to its width. One transaction unless the caller holds one.
void writeStoreyTable(platform::db::Connection& project, const std::vector<StoreyRow>& rows);

// The values of one storey (階高 ... 壁延長, indexes 2 to 15 of `values`), by its key; names,
// キー and SEQ stay.
void updateStoreyValues(platform::db::Connection& project, int key,
                        const std::array<std::string, kStoreyFieldCount>& values);

// --- storey names to storey codes ------------------------------------------------------------

enum class StoreyAxis { Vertical, Horizontal };

// The storey code (キー) of a name: the first row whose vertical name (for columns and walls) or
// horizontal name (for girders, beams and slabs) is the name; 0 when none is, or for a blank
// name. Trailing blanks do not count ("R" finds "R "), leading ones do (" 1" is storey 1).
int storeyCode(const std::vector<StoreyRow>& rows, std::string_view name, StoreyAxis axis);

}  // namespace estimator::project::header
