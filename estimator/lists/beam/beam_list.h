#pragma once
// The beam section list 梁リスト (sheet code G1/G2): one mark a table row, two lines of 151
// one-character cells on the sheet. Line G1: 部位, 記号, the storey range, concrete, formwork,
// section, beam type, topping, the first kind of main bars (18 counts: outer end, centre, inner
// end, top layers 1-3 then bottom layers 3-1), web bars, the outer hoop's stirrups of the three
// zones, width-stop bars, cut-offs, anchorages, 集計部位, ＳＥＱ (148-151). Line G2: the reference,
// the haunch, the second kind of main bars, web bars, the inner hoop's stirrups, second-layer
// support bars, the bottom cut-off and anchorage, the web lap, 記号印刷 (146).
//
// Line G2 has no field in 29-31, 121-122 and 147-151; they are never stored. Its cells 79-83,
// 93-97 and 107-111 hold the inner hoop's form, count and pitch, which the sheet shows black and
// locked but keeps (the detail screens edit them). The weld cells 89, 103 and 117 of both lines
// are passed over by the cursor.
//
// Saving drops marks with nothing in cells 3-146 of either line, numbers the rest キー 1..m in
// sheet order, writes 部位 upper-cased and left-aligned, 記号 left-aligned, the storeys in the
// storey format (階２ blank when it repeats 階１), every other field as it stands (a full-width
// character as a space), and the colour of the mark (Null for white).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/db/connection.h"

namespace estimator::lists::beam {

inline constexpr int kBeamCells = 151;
inline constexpr int kBeamBlankRowsAfterLoad = 98;
inline constexpr int kBeamMinimumRows = 44;
inline constexpr int kBeamFrozenColumns = 70;
inline constexpr const char* kBeamTable = "梁リスト";

// The record map: both lines, their fields with typing classes, Enter justifying and moves, the
// locked cells of the G2 line.
const shell::records::RecordLayout& beamRecordLayout();

// The table as the list codec sees it.
const common::ListTable& beamTable();

// The black, locked cells of the G2 line.
const std::vector<int>& beamLockedCells();

// The weld cells the cursor passes over (both lines).
bool isWeldCell(int cell);

struct BeamMark : common::ListMark {
  // A value by its column name ("記号", "階１"); "" for a name the record does not hold.
  std::string value(std::string_view column) const;
  void set(std::string_view column, std::string value);
};

// A blank mark: every stored field as wide as its field, blanks.
BeamMark blankBeamMark();

// The heading over the sheet: for each record line a line of group captions and one of field
// captions.
using common::HeadingCaption;
const std::vector<std::vector<HeadingCaption>>& beamHeading();

// --- the codec -------------------------------------------------------------------------------

// The two lines of a mark as the sheet shows it (the G2 line's cell 151 stays empty).
std::vector<std::u32string> beamMarkLines(const common::ListMark& mark);

// The marks of a sheet's row images (two a mark) with each mark's colour: blank marks dropped,
// the rest formatted for the table and numbered 1, 2, 3 ...
std::vector<BeamMark> beamMarksFromRows(const std::vector<std::u32string>& rows,
                                        const std::vector<std::optional<std::int32_t>>& colours);

// --- the table -------------------------------------------------------------------------------

std::vector<BeamMark> readBeamList(platform::db::Connection& project);

// Replaces the table by the marks in one transaction (unless the caller holds one): a failure
// leaves the table as it was.
void writeBeamList(platform::db::Connection& project, const std::vector<BeamMark>& marks);

}  // namespace estimator::lists::beam
