#pragma once
// Overview page 4: the anchorage and lap rules of 物件概要４ as one grid, "定着表": a block of nine
// rows per concrete strength (the rules Ｓ１ to Ｓ４, then the multiples L1h, L2h, L3h, La, Lb) and a
// column per bar material; only the strengths and materials ticked on page 3 are in sight.
//
// The page never writes a cell itself: a cell dialog reads the one rule of its cell, checks the
// boxes and writes the rule with one UPDATE, and the page shows the text it hands back. Every
// value is placed by its key (strength, material), never by its position in the table.
//
// The same rules per calculation standard live in the anchorage master's 定着; the dialogs serve
// it too, through AnchorageTable.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/header/material_tables.h"
#include "platform/db/connection.h"

namespace estimator::project::header {

// --- the grid -----------------------------------------------------------------------------------

inline constexpr int kAnchorageBlockRows = 9;
inline constexpr int kAnchorageGridRows = 2 + kMaterialSlots * kAnchorageBlockRows;  // 317
inline constexpr int kAnchorageGridColumns = 2 + kMaterialSlots;                    // 37
// Column 2 of the nine rows of a block.
inline constexpr std::array<std::string_view, kAnchorageBlockRows> kAnchorageRowCaptions{
    "重ね継手 S1", "一般定着 S2", "小梁下端 S3", "ｽﾗﾌﾞ下端 S4", "L1h", "L2h", "L3h", "La", "Lb"};

// The grid row of a strength slot (1-35) and a block row (1-9): rows 9i - 6 ... 9i + 2.
int anchorageGridRow(int strength, int blockRow);

// What a data cell of the grid stands for; nothing for the label rows and columns.
struct AnchoragePlace {
  int strength = 0;  // slot 1-35
  int material = 0;  // slot 1-35
  int blockRow = 0;  // 1-9: Ｓ１ ... Ｓ４, L1h ... Lb
};
std::optional<AnchoragePlace> anchoragePlaceAt(int row, int col);

// The L symbol of a block row ("L1h" ... "Lb"); "" for the rule rows 1-4.
std::string_view anchorageSymbol(int blockRow);

// What the grid shows, by key.
struct Overview4View {
  std::array<std::string, kMaterialSlots> materialCodes;   // row 1: the code of a listed material
  std::array<std::string, kMaterialSlots> materialNames;   // row 2: 変更名称 of a ticked material
  std::array<std::string, kMaterialSlots> strengthLabels;  // column 1 of a block's first row
  // texts[((strength - 1) * 9 + blockRow - 1) * 35 + material - 1]; "" for a missing row.
  std::vector<std::string> texts;

  const std::string& text(int strength, int blockRow, int material) const;
  // A material column is in sight when its row-2 text, trimmed, is not empty.
  bool materialVisible(int material) const;
  // A block is in sight when its label, trimmed, is 4 Shift-JIS bytes or longer: a ticked
  // strength with a name.
  bool strengthVisible(int strength) const;
};

// Gaiyou4_Load: the labels and the cell texts. Rows whose key is outside "1"-"Z" are passed over.
Overview4View readOverview4(platform::db::Connection& project);

// The text of an L cell: its multiple and "d"; a bare "d" when the column is Null.
std::string anchorageMultipleText(const platform::db::Value& multiple);

// --- the cell dialogs ---------------------------------------------------------------------------

// Where a dialog reads and writes: the project's 物件概要４, or the master's 定着 of one standard.
struct AnchorageTable {
  platform::db::Connection* db = nullptr;
  std::optional<int> standard;  // 計算基準 of the master's rows; none for the project
  static AnchorageTable project(platform::db::Connection& project) { return {&project, std::nullopt}; }
  static AnchorageTable master(platform::db::Connection& anchorageMaster, int standard) { return {&anchorageMaster, standard}; }
  const char* table() const { return standard ? "定着" : "物件概要４"; }
};

// The cell texts of the grid from the table's rows, placed by (strength, material); rows whose
// key is outside "1"-"Z" are passed over.
void fillAnchorageTexts(Overview4View& view, const AnchorageTable& table);

// The choice of the dialog's options: the rule's type.
enum class AnchorageChoice { Multiple = 2, Length = 3, MultipleAndLength = 4 };

// The boxes of a cell dialog, as typed.
struct AnchorageCellForm {
  AnchorageChoice choice = AnchorageChoice::Multiple;
  std::string multiple;     // Txt_d: 径倍 ("#0")
  std::string length;       // Txt_m: 長さ ("0.00")
  std::string andMultiple;  // Txt_d2 (S4 only): かつ径倍
  std::string andLength;    // Txt_m2 (S4 only): かつ長さ
  bool found = false;       // the table has the row
};

// Data_Read: the rule (block rows 1-4) or the multiple (5-9) of a cell. A row the table lacks
// leaves the boxes as a new dialog has them: empty, and "0" in the hidden length of an L row.
AnchorageCellForm readAnchorageCell(const AnchorageTable& table, const AnchoragePlace& place);

enum class AnchorageBox { Multiple, Length, AndMultiple, AndLength };
struct AnchorageRefusal {
  std::string text;  // "径倍が入力不正です" / "長さが入力不正です", title "入力エラー"
  AnchorageBox box;
};
// The checks of "ＯＫ", whichever option is chosen, in order: 径倍 0-99, 長さ 0 or 0.01-9.99, and
// for Ｓ４ also かつ径倍 and かつ長さ. Every failure, in order; empty when the boxes pass.
std::vector<AnchorageRefusal> checkAnchorageCell(const AnchorageCellForm& form, int blockRow);

// Result_Set: the cell's new text ("40d", "1.50m", "10d | 0.15m").
std::string anchorageCellText(const AnchorageCellForm& form, int blockRow);

// Data_Write: one UPDATE of the cell's row with bound values: an L row its multiple alone; Ｓ１-Ｓ３
// the type, 径倍 and 長さ; Ｓ４ all five values (the values of the other types stay as shown). The
// checks must have passed. Throws std::runtime_error naming the pair when no row matched, so the
// cell keeps its old text.
void writeAnchorageCell(const AnchorageTable& table, const AnchoragePlace& place, const AnchorageCellForm& form);

// --- row and column copies ---------------------------------------------------------------------

// The row copy: for every material given, the rules and L multiples of (from, material) copied onto
// (to, material), Nulls as Nulls. A material without a source row copies nothing; a missing target
// row is not made up. One transaction; returns the rows written.
int copyAnchorageStrength(const AnchorageTable& table, int fromStrength, int toStrength, const std::vector<int>& materials);
// The column copy: the same for (strength, from) onto (strength, to), for every strength given.
int copyAnchorageMaterial(const AnchorageTable& table, int fromMaterial, int toMaterial, const std::vector<int>& strengths);

}  // namespace estimator::project::header
