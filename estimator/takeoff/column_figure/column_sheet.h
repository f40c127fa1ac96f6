#pragma once
// The column take-off (C9, 柱拾い) as a figure sheet. A line is a header record of its own (Ｔ
// "T": the line's name over 記号 and 通り名２, its storeys, column count and type) followed by one
// record per storey. A range row (階２ given) stands for every storey from its 階１ to its 階２:
// the split gives one row per storey, so the sheet is refused before the hand-over while a
// range row cannot be expanded.
#include <optional>
#include <string>
#include <vector>

#include "estimator/takeoff/figure/figure_sheet.h"
#include "estimator/takeoff/figure/storey_defaults.h"
#include "platform/db/connection.h"

namespace estimator::takeoff::column_figure {

const figure::FigureSheet& columnSheet();

// The column type of 間柱 and its text in the line list ("途中階", "間柱"; a standard column and
// any other code show nothing).
std::string typeText(std::string_view code);
std::string typeCode(std::string_view text);

// The storey names a range row is expanded over: 階垂直 of 階基準 in キー order, but its last.
std::vector<std::string> rangeStoreys(platform::db::Connection& project);

// The storeys a range row from `low` to `high` stands for, or why it cannot be expanded.
struct RangeExpansion {
  std::vector<std::string> storeys;
  std::string problem;  // empty: expanded
};
RangeExpansion expandRange(const std::vector<std::string>& storeys, std::string_view low, std::string_view high);

// The message of the first range row of 柱拾い that cannot be expanded; nullopt: none.
std::optional<std::string> rangeRowRefusal(platform::db::Connection& project);

// A row of the column list 柱リスト for one mark: its storeys and its 形状コード.
struct ListShape {
  std::string low, high, shape;
};
// The column list's rows of a mark (the mark as the list holds it, left-aligned in 8), in キー
// order.
std::vector<ListShape> listShapes(platform::db::Connection& project, std::string_view mark);
// Whether the column is round (形状コード "R") at `storey`, by the first of its list rows that
// stands for the storey: a row of one storey (階２ blank) at its 階１; a range row at each storey
// of `storeys` from its 階１ up (from the highest when 階１ is not among them) up to its 階２. A
// storey not among `storeys` (rangeStoreys) is never round.
bool roundAt(const std::vector<std::string>& storeys, const std::vector<ListShape>& rows, std::string_view storey);

// The line name as the header stores it: 記号 its first 8 bytes of the code page, 通り名２ the
// next 4, each padded with blanks (a half-width kana takes one byte, a full-width character two
// and is left out where a cut would halve it).
std::pair<std::string, std::string> cutLineName(std::string_view name);

// Grid columns of the row grid (1 the row number).
inline constexpr int kMark = 2, kStorey = 3, kHeight = 4, kFooting = 5, kBeamKind = 6, kBeamDepth = 7, kSlab = 8,
                     kSeq = 9, kFormFirst = 10, kPlateHead = 14, kPlateFoot = 15, kTotals = 16, kColour = 21;

// A storey row's 階高, 梁成 (部位 and 記号寸法 together) and 床記号 are its own or the storey
// table's: hidden marker columns 22-24 (figure/storey_defaults.h); what shows the storey's is
// stored blank.
enum class Own { Height, Beam, Slab };
const figure::DefaultGroup& ownGroup(Own g);
// A storey of 階基準 (its last row left out) with the values a storey row takes from it.
struct StoreyValues {
  std::string name, height, beamKind, beamDepth, slab;
};
std::vector<StoreyValues> readStoreyValues(platform::db::Connection& project);
// The group's values of a storey: the first storey whose trimmed name matches; blank when none.
std::vector<std::string> storeyValues(const std::vector<StoreyValues>& storeys, std::string_view storey, Own g);
// A row as loaded: a group whose stored value is blank shows its storey's values.
void loadOwnValues(std::vector<std::string>& cells, const std::vector<StoreyValues>& storeys);
// The groups of a row that show the storey's take its storey's values again (another storey,
// 階基準 read again); a row without a storey is left.
void refreshStoreyValues(std::vector<std::string>& cells, const std::vector<StoreyValues>& storeys);

}  // namespace estimator::takeoff::column_figure
