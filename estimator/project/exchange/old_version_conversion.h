#pragma once
// What the import makes of the older versions' layouts: the 雑拾い rows of the 37-column layout
// spread over the current one while they are read, and, after a 7.0 file is loaded, the columns
// 7.0 did not have filled, the new settings given their defaults and the joint settings by
// diameter made from the range form. Everything runs on the import's open project inside its
// transaction; a statement that fails throws, naming the table and column.
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::exchange {

// One row of 雑拾い or 雑拾いＡ (fields as the file holds them, quotes kept) in a section whose
// column line gave fileColumns columns. A section of the old layout (fewer than 39, 37 as the
// old versions wrote it) gains the two columns 躯体区分 and PC区分 on its first row, every row
// gets their two fields, and a comment row (field 4 "**") is spread over the new fields. A section
// of the current layout, as this system's own exports write it, is left as it stands.
inline constexpr std::size_t kMiscColumns = 39;
void convertMiscRow(std::size_t fileColumns, std::vector<std::string>& columns, std::vector<int>& codes,
                    std::vector<std::string>& fields);

// The columns 7.0 did not have, filled with blanks of their width after a 7.0 project is loaded.
struct BlankFill {
  std::string table;
  std::vector<std::pair<std::string, int>> columns;
};
const std::vector<BlankFill>& blankFillsFrom70();

// The columns of a table that 7.0 did not have and a 7.0 import gives their values (empty when
// the import names none): a 7.0 export leaves out exactly these.
std::vector<std::string> columnsAddedAfter70(std::string_view table);

// The columns of a table that the 6.0 (mode 2) or 6.5 (mode 4) layout lacks and a 6.x import
// gives their values (empty when it lacks none): a 6.x export leaves out exactly these, as many
// as the older layout lacks. A name this schema keeps no column of leaves nothing out.
std::vector<std::string> columnsAddedAfter65(std::string_view table, int mode);

// The conversion after a 6.0 (mode 2) or 6.5 (mode 4) project is loaded: the 4-character marks
// made 8 again (a mark left-justified, a dimension right-justified, as its companion column
// says), the columns 6.x lacked given blanks or their defaults, the new bar names added.
void convertFrom65(platform::db::Connection& project, int mode);

// The conversion after a 7.0 project is loaded.
void convertFrom70(platform::db::Connection& project);

// The joint type of each standard bar diameter (部位径別継手設定) from the range form of 柱基準
// (element 6) and of 梁基準２ with the suffix (elements 3 FG, 4 FB, 7 G, 8 B). keyColumn is キー
// in a project, 計算基準 in the standards master (withStandard: its value goes into 計算基準).
void jointsFromColumnRanges(platform::db::Connection& db, const std::string& keyColumn, bool withStandard);
void jointsFromBeamRanges(platform::db::Connection& db, const std::string& keyColumn, bool withStandard, int element,
                          const std::string& suffix);
// The common joint columns of 梁基準 and 梁基準２ copied into the per-kind ones.
void copyBeamJoints(platform::db::Connection& db);

// The whole diameters of a range that are standard bar diameters (a lower bound above the upper
// gives the lower bound alone).
std::vector<int> standardDiametersIn(int from, int to);

// An anchorage text from an old (type, mark, diameter ratio, length) group.
std::string anchorageText(std::int64_t type, const std::string& mark, std::int64_t ratio, double length);

}  // namespace estimator::project::exchange
