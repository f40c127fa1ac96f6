#pragma once
// The wall take-off (W9, 壁拾い) as a figure sheet: its work tables 壁拾い1 and 壁拾い2, the columns
// of its row grid, its header fields, its code lists and the storey defaults of a take-off row.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/takeoff/figure/figure_sheet.h"

namespace estimator::takeoff::wall_figure {

const figure::FigureSheet& wallSheet();

// Code lists of the item panel, in list order.
const std::vector<figure::Choice>& topBottomConnections();  // 接続上 / 接続下
const std::vector<figure::Choice>& sideConnections();       // 接続左 / 接続右
const std::vector<figure::Choice>& upperMembers();          // 直上階部位
const std::vector<figure::Choice>& lowerMembers();          // 直下階部位 (two-letter codes)
const std::vector<figure::Choice>& verticalBars();          // 縦筋指示

// Grid columns (1 is the row number).
inline constexpr int kTopColumn = 2;       // 接続上; 接続下, 接続左, 接続右 follow
inline constexpr int kHeightColumn = 12;   // 階高
inline constexpr int kUpperKind = 13;      // 直上階部位, then 直上階記号寸法
inline constexpr int kLowerKind = 17;      // 直下階部位, then 直下階記号寸法
inline constexpr int kSeqColumn = 31;
// Hidden, never stored: empty when the row's height, its member above or its member below was
// given (typed or chosen); else "=" and the default shown (its cells joined). A value
// equal to the default shown is saved blank, so the calculation takes the storey's own.
inline constexpr int kGivenHeight = 61;
inline constexpr int kGivenUpper = 62;
inline constexpr int kGivenLower = 63;

// One row of the storey table as the defaults read it.
struct StoreyRow {
  std::string name;  // 階垂直
  std::string height;
  std::string girderPart, girderMark;  // 大梁部位 / 大梁記号寸法
  std::string beamPart, beamMark;      // 小梁部位 / 小梁記号寸法
  std::string slab;                    // スラブ記号
};

// The storey default of a take-off row's field for a line of storey `storey`; the storey row is
// the first but the last whose trimmed name matches, the lower values come from the row before
// it (its own for the first). Empty when no row matches, or for a connection code without one.
enum class Default { UpperPart, UpperMark, Height, LowerPart, LowerMark };
std::string storeyDefault(const std::vector<StoreyRow>& storeys, std::string_view storey, Default what,
                          std::string_view connection);

// The storey table of a project, in table order.
std::vector<StoreyRow> readStoreys(platform::db::Connection& project);

// The three groups a storey default fills: the given flag's column and the grid columns it covers.
enum class Given { Height, Upper, Lower };
int givenColumn(Given g);

// Grid cells of a row as loaded: a group is given when its stored value is not blank.
void markGiven(std::vector<std::string>& cells);
// Fills the groups not given of a row holding data with the storey defaults of a line of storey
// `storey` (by the row's top and bottom connections); rows without data are left alone.
void fillDefaults(std::vector<std::string>& cells, const std::vector<StoreyRow>& storeys, std::string_view storey);
// After an edit of a group: given once its value differs from the default it showed.
void noteEdit(std::vector<std::string>& cells, Given g);
bool isGiven(const std::vector<std::string>& cells, Given g);
// 階基準情報を使用: the group takes its storey default again (and is saved blank).
void useStoreyDefault(std::vector<std::string>& cells, Given g, const std::vector<StoreyRow>& storeys,
                      std::string_view storey);
// The column of a group a grid column belongs to; nullopt for other columns.
std::optional<Given> groupOf(int column);
// The grid cell a group's default puts into a column (a member kind shown as its choice's text).
std::string defaultCell(int column, const std::vector<std::string>& cells, const std::vector<StoreyRow>& storeys,
                        std::string_view storey);

// --- the opening grids --------------------------------------------------------------------------
// Openings are rows of 壁拾い2 shown in two grids of their own: by fitting mark (建具記号) and by
// size (符号 "-", width in スパン and height in 階高). Both have the columns below (1 the row
// number, 18 the hidden protection mark); an opening keeps these fields only (a fitting opening
// no size, one by size no fitting mark), the other fields of its row are stored blank.
enum class Opening { Fitting = 0, Size = 1 };
inline constexpr int kOpeningColumns = 18;
inline constexpr int kOpeningSeq = 17;
const std::vector<figure::GridColumn>& openingColumns();  // 1 .. 18
// The columns an opening grid hides: 開口巾 and 開口高 by fitting mark, 建具記号 by size.
bool openingHides(Opening kind, int column);
const std::vector<figure::Choice>& openingTopBottom();  // 接続上 / 接続下: G B S, blank 親壁, X
const std::vector<figure::Choice>& openingSides();      // 接続左 / 接続右: C W, blank 親壁, X
// The wire kinds of a project (物件概要３ワイヤー chosen, below code 4), a blank item first;
// nothing while the table is empty.
std::vector<figure::Choice> readWires(platform::db::Connection& project);

// The grid an opening row (row-grid cells) is shown in; nullopt: a take-off row.
std::optional<Opening> openingOf(const std::vector<std::string>& rowCells);
// A row's cells in an opening grid (`wires` the code list of the wire kinds), what the grid hides
// left out; and back, the row's other fields blank.
std::vector<std::string> toOpening(const std::vector<std::string>& rowCells, const std::vector<figure::Choice>& wires);
std::vector<std::string> fromOpening(const std::vector<std::string>& opening, Opening kind);
// A code shown in an opening cell (3-6, 10, 12: the text's first character) and the text of one.
std::string openingText(int column, std::string_view code, const std::vector<figure::Choice>& wires);
// Data of an opening row: any of 2-15, the code columns by their first character.
bool openingHoldsData(const std::vector<std::string>& opening);
// Whether the row is stored: it holds data, or its ID.
bool openingStored(const std::vector<std::string>& opening, Opening kind);
// The nine marks of the opening picture (0 1 2 / 3 4 5 / 6 7 8) for the connection codes top,
// bottom, left and right: the sides that do not go on into the parent wall.
std::array<bool, 9> openingMarks(const std::array<char, 4>& codes);
// Enter through an opening grid's columns (Shift back); nullopt where it stays. `rows` the
// grid's row count.
struct OpeningCell {
  int row = 0, col = 0;
};
std::optional<OpeningCell> openingEnter(Opening kind, OpeningCell at, bool shift, int rows);

}  // namespace estimator::takeoff::wall_figure
