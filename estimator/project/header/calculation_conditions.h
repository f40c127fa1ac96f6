#pragma once
// The calculation conditions 計算情報: one row per project (キー 1) with the switches and
// dimensions the calculation run reads; ＲＣ基本情報 holds a table of the same columns in the same
// order whose first row is the company default a new project starts from.
//
// The calculation-conditions screen keeps every edit in its controls and writes the row when it
// closes, after its checks. ConditionsForm is what those controls hold, so loading, checking
// and saving are plain functions of it:
//   formFromRow (opening)  ->  the user edits  ->  checkConditions (closing)  ->  saveConditions
// A save is one UPDATE of the first row in one transaction.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::header {

// --- defaults ----------------------------------------------------------------------------------

// The value that older data lacking a column, or holding Null in it, is filled with (upgrades
// and imports of older exchange files), by column.
const std::vector<std::pair<std::string, platform::db::Value>>& conditionFillValues();

// The row of a new project: every column copied by position from the first default row of
// ＲＣ基本情報, then キー 1 and 壁計算 1, then the stock-length bands and the edit range
// (鉄筋実長１ ... 編集最大長さ) from the first row of 定尺. Throws std::runtime_error naming the
// table when either source has no row or the two tables differ in their columns.
void writeNewProjectConditions(platform::db::Connection& project, platform::db::Connection& basicInfo,
                               platform::db::Connection& stockLengths);

// The twelve columns the stock-length master gives a new project.
const std::vector<std::string>& stockLengthColumns();

// --- the screen's form ---------------------------------------------------------------------

// The check boxes of the screen, each the flag column it shows (1 ticked, else 0).
const std::vector<std::string>& conditionFlagColumns();

struct ConditionsForm {
  // Option buttons that may show no choice: nothing selected.
  std::optional<int> floorCalc;     // 床計算: 1 資料内拾い, 2 資料外拾い, 3 １本拾い
  std::optional<int> stockLength;   // 定尺計算有無: 0 しない, 1 する
  std::optional<int> reference;     // 参照機能: 0, 1
  std::optional<int> decimals;      // 鉄筋小数区分: 0 小数部２桁, 1 小数部３桁
  std::optional<int> slitAuto;      // スリット厚自動計算フラグ: 0 fixed thickness, 1 階高/100
  // Option arrays: the selected element.
  int totalUnit = 0;          // 鉄筋集計単位: 0 ｔ, 1 ㎏, 2 ｍ
  int wallVertical = 0;       // 壁指示縦補強判断
  int baseBeamHaunch = 0;     // 基礎梁ハンチ長フラグ
  int h22Anchorage = 0;       // Ｈ22梁定着フラグ
  int continuousJoint = 0;    // 連続梁両側継手判断
  int columnMaterial = 0;     // 柱主筋材種判断
  // Band boxes as typed: limits, steps, the edit range.
  std::array<std::string, 5> limits, steps;
  std::string editMin, editMax;
  std::map<std::string, bool, std::less<>> flags;  // by column, conditionFlagColumns()
  // Number boxes; nothing when empty.
  std::optional<int> h22Extra, slitFixed;                 // Ｈ22梁余長, スリット固定厚
  std::optional<int> rackEdge, rackPitch, hairpinEdge, hairpinPitch, highFormwork, topping, boxCount;
  std::string slitTie;      // スリットつなぎ長さ as typed
  std::string boxMaterial;  // the material list's text (" 3 SD345"), "" when none
  std::string boxDiameter;  // the diameter list's text ("13"), "" when none
  // The deck grid cells that reach the table.
  std::optional<int> bearing2, bearing3, bearing4, bearing5;  // かかり代２ ... かかり代５
  std::optional<int> reduction3, reduction4;                  // 減厚分３, 減厚分４
  std::optional<int> omnia5;                                  // オムニア厚５
};

// The first row of 計算情報 by column, the names as the database layer gives them back (full-width
// letters and digits folded: "鉄筋実長1"); nothing when the table is empty.
std::optional<std::map<std::string, platform::db::Value, std::less<>>> readConditionsRow(platform::db::Connection& conn);

// The controls' state for a row, by the screen's loading rules (a Null or unknown code selects
// nothing, or element 0 for the arrays; numbers format as the boxes show them).
ConditionsForm formFromRow(const std::map<std::string, platform::db::Value, std::less<>>& row);

// Where a refused check puts the focus.
enum class ConditionsField {
  Limit, Step, EditMin, EditMax, RackPitch, HairpinPitch, SlitTie, BoxMaterial
};
struct ConditionsRefusal {
  std::string text;
  std::string title;  // "入力エラー"; empty: the program's title
  bool critical = true;  // stop icon; else exclamation
  ConditionsField field;
  int index = 0;  // the band of a limit or step box
};

// The close checks in order; nothing when they pass. Also right-aligns form.slitTie in place,
// as the screen does with its box before judging it.
std::optional<ConditionsRefusal> checkConditions(ConditionsForm& form);

// The slit tie length as stored: right-aligned in four characters (four blanks when empty).
std::string rightAlignSlitTie(std::string_view text);
// Whether a right-aligned slit tie length is valid: blank, "0", a whole number of millimetres
// without a leading zero, "0D" to "99D" or "S1" to "S4".
bool validSlitTie(std::string_view fourCharacters);

// The columns a save writes and their values, by the screen's saving rules (an option without a
// choice leaves its column as it is).
std::vector<std::pair<std::string, platform::db::Value>> assignmentsFromForm(const ConditionsForm& form);

// Writes the assignments into the first row of 計算情報 in one transaction.
void saveConditions(platform::db::Connection& project, const std::vector<std::pair<std::string, platform::db::Value>>& assignments);

}  // namespace estimator::project::header
