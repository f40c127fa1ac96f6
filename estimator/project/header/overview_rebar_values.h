#pragma once
// The per-diameter values of the rebar materials ticked on page 3: loss rates (物件ロス率, %), unit
// weights (物件単重, kg/m) and 180° hook lengths (物件フック１８０, m), one row per material code and
// diameter. The dialogs show one grid row per ticked material and one column per diameter of the
// project's set, check every cell on closing and write them all in one transaction.
//
// Values are placed by their key (material, diameter), never by their position: a material with
// missing diameters shows those cells empty, to be entered, and the save adds their rows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::header {

enum class RebarValueKind { LossRate, UnitWeight, Hook };

struct RebarValueMember {
  const char* form;       // Frm_G3_S0 / Frm_G3_S1 / Frm_G3_S2
  const char* caption;    // ロス率設定 / 単位重量設定 / フック設定
  const char* table;
  const char* column;
  const char* unit;       // Label1
  const char* heading;    // Label4; "" for none
  int decimals;
  double maximum;
  const char* copyForm;   // the row copy: Frm_Gyo_Copy2 / Frm_Gyo_Copy3
};
const RebarValueMember& rebarValueMember(RebarValueKind kind);

struct RebarValueRow {
  std::string code;                // 材種コード
  std::string name;                // 変更名称
  std::vector<std::string> cells;  // by diameter, as shown ("" for a missing row)
};
struct RebarValueForm {
  std::vector<int> diameters;
  std::vector<RebarValueRow> rows;  // the ticked materials in code order
};

// The cell text of a value ("0.5", "0.995", "0.12"): the member's decimals; a Null value is 0.
std::string rebarValueText(RebarValueKind kind, const platform::db::Value& value);

RebarValueForm readRebarValues(platform::db::Connection& project, RebarValueKind kind, bool international);

// The first cell, row by row and left to right, that the member refuses (not a number, or outside
// the member's range: loss rates 0-99.9, weights 0 or 0.001-99.999, hooks 0 or 0.01-9.99), with
// the member's message naming the material and the diameter heading ("D10").
struct RebarValueRefusal {
  std::string text;  // title "入力エラー", critical icon
  int row = 0;       // index into form.rows
  int column = 0;    // index into form.diameters
};
std::optional<RebarValueRefusal> checkRebarValues(RebarValueKind kind, const RebarValueForm& form);

// Every cell of every row, by key: an UPDATE of the existing row or an INSERT of a missing one. One
// transaction; the checks must have passed.
void saveRebarValues(platform::db::Connection& project, RebarValueKind kind, const RebarValueForm& form);

}  // namespace estimator::project::header
