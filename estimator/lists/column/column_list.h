#pragma once
// The column section list 柱リスト (sheet code C1/C2): one mark a table row, two lines of 109
// one-character cells on the sheet. Line C1: 記号, the storey range, concrete, formwork, shape,
// section, main bars ① ②, bars changing diameter ①, additional bars ①, the body's and the
// joint's outer hoops, diamond hoops, confinement bars, 集計部位, ＳＥＱ (106-109). Line C2: the
// reference mark and storey, the column kind, main bars ③, the second diameter change and
// additional bars, the inner ties under the outer hoops, spiral sub-hoops under the diamond
// hoops, 記号印刷 (104); the C2 cells without a field are black and locked.
//
// The codec is the record map (estimator/shell/records) plus what the table adds: loading shows
// values as stored (Null as blanks, a longer value cut); saving drops records with nothing in
// C1 cells 3-105 and C2 cells 3-104, numbers the rest 1..m in sheet order, writes 記号
// left-aligned, the storeys in the storey format (階２ blank when it repeats 階１), every other
// field as it stands (a full-width character as a space), and the colour of the mark's C2 cell
// 1 (Null for white).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/db/connection.h"

namespace estimator::lists::column {

inline constexpr int kColumnCells = 109;
inline constexpr int kColumnBlankRowsAfterLoad = 98;
inline constexpr int kColumnMinimumRows = 44;
inline constexpr const char* kColumnTable = "柱リスト";

// The record map: both lines, their fields with typing classes and Enter justifying, the locked
// cells of the C2 line.
const shell::records::RecordLayout& columnRecordLayout();

// The table as the list codec sees it.
const common::ListTable& columnTable();

// The C2 cells without a field.
const std::vector<int>& columnLockedCells();

// One mark as stored: its values in the record map's stored-field order, the colour.
struct ColumnMark : common::ListMark {
  // A value by its column name ("記号", "階１"); "" for a name the record does not hold.
  std::string value(std::string_view column) const;
};

// The heading over the sheet: for each record line a line of group captions and a line of
// field captions, each over a run of cells.
using common::HeadingCaption;
const std::vector<std::vector<HeadingCaption>>& columnHeading();

// --- the codec -------------------------------------------------------------------------------

// The two lines of a mark as the sheet shows it (the C2 line ends at cell 105: 106-109 stay
// empty).
std::vector<std::u32string> columnMarkLines(const common::ListMark& mark);

// The marks of a sheet's row images (two a mark), with each mark's colour (the colour number of
// its C2 cell 1; white or nothing gives none): blank marks dropped, the rest formatted for the
// table and numbered 1, 2, 3 ...
std::vector<ColumnMark> columnMarksFromRows(const std::vector<std::u32string>& rows,
                                            const std::vector<std::optional<std::int32_t>>& colours);

// --- the table -------------------------------------------------------------------------------

// Every mark in キー order.
std::vector<ColumnMark> readColumnList(platform::db::Connection& project);

// Replaces the table by the marks in one transaction (unless the caller holds one): a failure
// leaves the table as it was.
void writeColumnList(platform::db::Connection& project, const std::vector<ColumnMark>& marks);

}  // namespace estimator::lists::column
