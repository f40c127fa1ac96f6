#pragma once
// The layouts of the older versions 3.0, 3.5 and 4.0 and their empty project templates
// ("Q30_ＲＣ空ＤＢ", "Q35_ＲＣ空ＤＢ", "Q40_ＲＣ空ＤＢ" in the root's DB folder), which the export to
// those versions fills and their import reads back (estimator/project/convert).
//
// A template holds the 52 tables of the main list (雑基準 in 4.0 only) and, for 3.5 and 4.0,
// the 52 further tables. Each old table is one of two kinds:
//   listed   the old version's own column list, in its order: the section lists and take-off
//            sheets, 計算情報, 梁フカシ基準 and the names of 物件概要３ (the columns the export
//            writes). Each column takes today's column of its name (width folded) with today's
//            type, except the cut ones: "first n bytes" declares n, "first n characters" 2n
//            (a width is Shift-JIS bytes, as the old versions' columns count it).
//   today's  every other table: today's columns without those the upgrade adds to an older
//            project (which are thus the later releases' own).
// A column may carry the letter rule (a bar or formwork code A to K is "0" in the old version),
// and one place of 梁リスト has no column today: the two blank cells of the G2 line, written as
// the coding sheet writes them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/data/ddl.h"
#include "platform/db/connection.h"

namespace estimator::data::old_layout {

// The versions: 30, 35 and 40.
const std::vector<int>& versions();
// "Q30_", "Q35_" or "Q40_".
std::string prefix(int version);
// The empty template's database name: "Q30_ＲＣ空ＤＢ" ….
std::string templateDatabase(int version);
// Its file in a root's DB folder.
std::filesystem::path templateFile(const std::filesystem::path& root, int version);

// The main list of the version, in copying order: 52 names, index 48 (雑基準) empty except for 40.
std::vector<std::string> mainTables(int version);
// The further list of 3.5 and 4.0, in copying order: 52 names.
std::vector<std::string> furtherTables();

struct OldColumn {
  std::string name;       // as the old table names it
  std::string from;       // today's column it takes; "" for a place today's table has no column for
  bool letterRule = false;
  int cutCharacters = 0;  // first n characters (the column declares 2n bytes)
  int cutBytes = 0;       // first n Shift-JIS bytes, never half a character
  std::string blank;      // the text of a place without a column today
  ColumnDef def;          // the old column (its declared type and width)
};

struct OldTable {
  std::string name;
  bool listed = false;  // the old version's own column list
  std::vector<OldColumn> columns;
  std::vector<std::string> primaryKey;
};

// The width of a text column (varchar(n) or char(n): n Shift-JIS bytes); 0 for any other type.
int textWidth(const ColumnDef& def);

// Every table of the version's template, main list then further list.
const std::vector<OldTable>& tables(int version);
// One table of the version; nullptr when its template has none.
const OldTable* table(int version, std::string_view name);

std::string createStatement(const OldTable& table);

// Makes the version's tables in an empty database (inside the caller's transaction).
void populateTemplate(platform::db::Connection& db, int version);
// Whether a database holds exactly the version's tables, with their columns in order and their
// declared types.
bool matchesTemplate(platform::db::Connection& db, int version);

}  // namespace estimator::data::old_layout
