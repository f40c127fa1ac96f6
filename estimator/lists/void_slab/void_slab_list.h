#pragma once
// The void-slab list ボイドリスト (sheet code V1): one mark a table row and a row of 615
// one-character cells. 部位 3, 記号 4-11, 階１/階２ 12-15, ボイド厚 16-19, 平均厚 20-23, formwork
// 24, concrete 25, 片持指示 26; the bars of four positions (短辺上端, 短辺下端, 長辺上端, 長辺下端)
// in nine zones Ａ-Ｉ of eleven cells 27-422 (grade, diameter, count twice, then the pitch); the
// width-stop bars of both directions in nine zones of six cells 423-530; the end-band lengths
// Ｌ１-Ｌ４ top and bottom 531-562; the void reinforcing bars 563-590; 巾止筋長さ 591-594, the
// support and shoulder bars 595-602, 記号印刷 603, 集計部位 604-605, ＳＥＱ 606-609; 610-615 hold
// nothing.
//
// The codec is the list codec over this record map: a row with nothing in 3-609 is not kept (a
// row with only its SEQ is), 部位 is stored as "V", 記号 left-aligned, the storeys in the storey
// format (階２ blank when it repeats 階１). The table keeps no row colour.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::void_slab {

inline constexpr int kVoidCells = 615;
inline constexpr int kVoidWrittenCells = 609;  // the editor writes a mark's cells 1-609
inline constexpr int kVoidBlankRowsAfterLoad = 98;
inline constexpr int kVoidMinimumRows = 44;
inline constexpr int kVoidRowsPerAdd = 50;
inline constexpr const char* kVoidTable = "ボイドリスト";

// The four bar positions and the two width-stop directions, in record order.
inline constexpr const char* kBarPositions[4] = {"短辺上端", "短辺下端", "長辺上端", "長辺下端"};
inline constexpr const char* kWidthStops[2] = {"巾止短辺", "巾止長辺"};
// The zone letters Ａ-Ｉ (zone 0-8).
std::string zoneLetter(int zone);

// The first record cell of a zone of a bar position (0-3), of a width-stop direction (0-1), of
// the void reinforcing bar k (0-3).
inline constexpr int barZoneCell(int position, int zone) { return 27 + 99 * position + 11 * zone; }
inline constexpr int widthStopZoneCell(int direction, int zone) { return 423 + 54 * direction + 6 * zone; }
inline constexpr int holdDownCell(int k) { return 563 + 7 * k; }

const shell::records::RecordLayout& voidRecordLayout();
const common::ListTable& voidTable();

std::string voidValue(const common::ListMark& mark, std::string_view column);

// A mark as the editor's rows hold it: 615 cells, "V1" in cells 1-2.
using VoidRow = std::u32string;
VoidRow blankVoidRow();
// The texts of cells first..first+width-1 (a missing cell a blank), and the same written.
std::u32string rowCells(const VoidRow& row, int first, int width);
void putRowCells(VoidRow& row, int first, std::u32string_view text);

// The rows of a loaded list: each mark's row, then the 98 blank rows.
std::vector<VoidRow> voidRowsOf(const std::vector<common::ListMark>& marks);
// The marks a save stores (blank rows dropped, キー 1..n in row order).
std::vector<common::ListMark> voidMarksOf(const std::vector<VoidRow>& rows);

// The row commands of the mark list on rows first..last (1-based): 50 blank rows added; as
// many blank rows inserted before `first`; the rows copied; copied rows inserted before
// `first` with their SEQ blank (they are numbered at the next renumbering); rows deleted, never
// leaving fewer than 44.
void addVoidRows(std::vector<VoidRow>& rows);
void insertBlankVoidRows(std::vector<VoidRow>& rows, int first, int last);
std::vector<VoidRow> copyVoidRows(const std::vector<VoidRow>& rows, int first, int last);
void insertCopiedVoidRows(std::vector<VoidRow>& rows, int first, const std::vector<VoidRow>& copied);
void deleteVoidRows(std::vector<VoidRow>& rows, int first, int last);

// The mark list's line of a row: No, 部位 ("S" for a stored mark), 記号 right-trimmed, the two
// storeys as stored (empty when blank), SEQ trimmed.
std::vector<std::string> voidListLine(const VoidRow& row, int number);
// The row (1-based) whose SEQ is the number; 0 for none.
int findVoidSeq(const std::vector<VoidRow>& rows, std::string_view seq);

}  // namespace estimator::lists::void_slab
