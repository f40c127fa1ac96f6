#pragma once
// The section records of the plan data export: every section list turned into one record per
// kind, mark and floor. The section-list file is written from them, and the plan import reads
// the column and beam records again, so those two readers can be called alone.
//
// A row that fails its list's check, a floor the project lacks and a mark already recorded on a
// floor (the first row wins) give no record and no message; the one message is the clash of a
// basement wall with a wall of the same mark and floor.
#include <array>
#include <string>
#include <vector>

#include "estimator/plan_link/export/floor_tables.h"
#include "estimator/plan_link/link_text.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::plan_link::plan_export {

struct Danmen_Rec {
  std::string Kind;   // F, N, C, FG, FB, G, B, S, FS, W, K, Z, X, Y
  std::string Mark;   // as stored
  std::string Floor;  // a name of the project's floor list; X the fitting shape, Y "0"
  std::array<std::string, 7> Value;
  std::array<std::string, 6> Bar;  // columns and beams only; not written to the file
  std::string TypeCode;
};
using Records = std::vector<Danmen_Rec>;

struct SectionRecords {
  Records F, N, C, G, S, FS, W, X, K, Z, Y;
};

// The floor range of a list row as positions in the project's floor list (0, 0: none).
struct FloorSpan {
  int first = 0, last = 0;
};
// Kai_Check and Kai_Range: nothing when the row is skipped for its floors.
bool Kai_Check(std::string_view floor1, std::string_view floor2, int orientation, int& from, int& to);
FloorSpan Kai_Range(const FloorLists& floors, int orientation, int from, int to);

// The leading number of a text written back without trailing zeros ("600", "0" for none).
std::string numberText(std::string_view s);
using plan_link::leadingValue;

std::string Kiso_Shape(std::string_view shapeCode, bool twoTiers);

Records List_Read_Kiso(platform::db::Connection& conn, const FloorLists& floors);
Records List_Read_Renzoku(platform::db::Connection& conn, const FloorLists& floors);
Records List_Read_Hashira(platform::db::Connection& conn, const FloorLists& floors);
Records List_Read_Hari(platform::db::Connection& conn, const FloorLists& floors);
Records List_Read_Yuka(platform::db::Connection& conn, const FloorLists& floors);
Records List_Read_Soban(platform::db::Connection& conn, const FloorLists& floors);
Records List_Read_Kabe(platform::db::Connection& conn, const FloorLists& floors, shell::UserPrompt& prompt);
Records List_Read_Tategu(platform::db::Connection& conn);
Records List_Read_Kaidan(platform::db::Connection& conn, const FloorLists& floors);
Records List_Read_Parapet(platform::db::Connection& conn, const FloorLists& floors);
Records List_Read_Sleeve(platform::db::Connection& conn);

// Every reader in the export's order.
SectionRecords List_Read_All(platform::db::Connection& conn, const FloorLists& floors, shell::UserPrompt& prompt);

inline constexpr const char* kWallClashText = "壁リスト と 地下壁リスト の記号が重複しています．";

}  // namespace estimator::plan_link::plan_export
