#pragma once
// The pile list of the old layout (杭リスト with 杭名, 杭径１ … instead of 記号, 形状コード …, as
// projects of older versions carry it): its 77-character record as fields by columns, and its
// check M_CHK_P1, which counts the rules a record fails. The count is the only result: the
// check writes no error row (it empties the pile list's rows of エラーリスト). Database errors
// reach the caller.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/checks/piles/pile_counts.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/db/connection.h"

namespace estimator::checks::piles {

inline constexpr int kOldPileRecordWidth = 77;

// One field of the record: its table column, first grid column, width and key class (0 any
// printable, 1 digits, 6 digits and "D"; -1 not typed), and whether Enter right-aligns it.
struct OldPileField {
  const char* column;
  int first, width, keyClass;
  bool rightOnEnter;
};
const std::vector<OldPileField>& oldPileFields();
// The field whose cells hold the grid column; nullptr outside 1..77.
const OldPileField* oldPileFieldAt(int column);

// The record as a coding-sheet line: "P1" in cells 1-2, then the 24 fields; Enter right-aligns
// every field but 杭名.
const shell::records::RecordLayout& oldPileRecordLayout();
// The sheet's images of the stored records (texts as stored, Null blank), in キー order.
std::vector<std::u32string> readOldPileImages(platform::db::Connection& project);
// Replaces the table by the images that hold data, キー 1..m, 区分Ｐ１ "P1", each field as wide as
// its cells; one transaction with bound values, so a failure leaves the table as it was.
void writeOldPileImages(platform::db::Connection& project, const std::vector<std::u32string>& images);

// A record: the 24 fields of the check, in the layout's order of the check's table.
enum OldField : int {
  KuiName, Dia1, Dia2, Dia3, HeadDia, HeadCount, FootDia, FootCount, Lap, HeadBarLength, HeadHoopAnchor, Chipping,
  HoopHeadDia, HoopHeadPitch, HoopFootDia, HoopFootPitch, Spacer, ExtraDia, ExtraPitch, SpacerPitch, Anchor, Places,
  Height1, Height2, kOldFieldCount
};
using OldPileRecord = std::array<std::string, kOldFieldCount>;

// KuiList_Load: from 杭リスト in キー order (texts as stored, Null ""), or from the sheet's cells
// (rows 1..rows, an empty cell one blank).
std::vector<OldPileRecord> KuiList_Load(platform::db::Connection& project);
std::vector<OldPileRecord> KuiList_Load(const GridCells& cells, int rows);
// KuiList_Validate: the number of failed rules of the records; with any record, the rows of
// エラーリスト of 区分 'P1' are deleted first.
long KuiList_Validate(platform::db::Connection& project, const std::vector<OldPileRecord>& records);
// KuiList_Check: source 0 reads the sheet (cells, rows), any other source the table.
long KuiList_Check(platform::db::Connection& project, int source, const GridCells& cells = {}, int rows = 0);

}  // namespace estimator::checks::piles
