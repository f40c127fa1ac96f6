#pragma once
// The project's conditions every element step reads, read once per run (the run keeps them in
// its caches): the first rows of 物件概要２ (what is measured), 計算情報 (the calculation's
// switches), 物件概要６ (stock lengths and thresholds) and オプション, the element names of
// 部位名称 and the bar materials of 物件概要３鉄筋. Each element's settings take their fields from
// these rows by their own rules (a Null counts as 0 for one, closes a gate for another), so the
// rows are kept as read rather than turned into one struct of numbers.
//
// The typed readers below are the one reading of the overview tables' rows for every engine
// reader (calculation, checks, lists, take-off, earthwork, exports): the concretes of
// 物件概要３コンクリート, the code tables of 物件概要３ (readCodeTable), the bar materials of
// 物件概要５ (bar_materials.h), the stock lengths of 物件概要６ and the international flag of
// 物件概要１. The run reads them once into the fields of the same names; a reader outside the
// run calls the reader itself. How a reader keys the rows, which it takes and what it makes of a
// Null stays its own, named where the rows are read or turned into a lookup (`MaterialMatch`,
// `NullCode`, `ConcreteChoice`, `CodeChoice`).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/lookups/bar_materials.h"
#include "estimator/shell/rounding.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::shell::lookups {

// One row of 物件概要３コンクリート as stored (a Null, or a column the table lacks, reads "" or 0).
struct ConcreteRow {
  std::string strength;      // コンクリート強度
  std::string standardName;  // 標準名称
  std::string changedName;   // 変更名称
  bool selected = false;     // 選択区分 1 (a Null is not chosen)
  int lightweight = 0;       // 軽量 (a Null reads 0)
};
// Every row in コンクリート強度 order (the collation's), or only the chosen ones.
enum class ConcreteChoice { All, Selected };
std::vector<ConcreteRow> readConcretes(platform::db::Connection& project, ConcreteChoice choice = ConcreteChoice::All);
std::vector<ConcreteRow> selectedConcretes(const std::vector<ConcreteRow>& rows);

// The code tables of 物件概要３, each keyed by its code column, read as stored; readConcretes
// gives the concretes as typed texts and flags.
enum class CodeTable {
  Concretes,  // 物件概要３コンクリート: コンクリート強度, 変更名称, 標準名称, 選択区分
  Bars,       // 物件概要３鉄筋: 材種コード, 変更名称, 標準名称, 鉄筋区分, 選択区分
  Formworks,  // 物件概要３型枠: 型枠種別, 変更名称, 標準名称, 選択区分
  Weldings,   // 物件概要３溶接: 溶接コード, 変更名称, 標準名称, 選択区分
  Wires,      // 物件概要３ワイヤー: ワイヤーコード, 変更名称, 標準名称, 選択区分
  Divisions,  // 物件概要３躯体区分: 躯体区分コード, 躯体区分名称, 選択区分
  Exteriors,  // 物件概要３外構: 外構コード, 名称 (nothing is selected or not)
};
// Which rows a reader takes by 選択区分. The callers differ on a value other than 0, 1 or Null
// (a text, a fraction), so each rule is named where it is used.
enum class CodeChoice {
  All,          // every row
  Selected,     // 選択区分 = 1 as the database compares it (a Null, a text or 1.5 is not chosen)
  Marked,       // 選択区分 is neither Null nor the empty text (0 counts too): the plan link's set files
  WholeNumber1  // 選択区分 read as a whole number is 1 (1.5 and the text "1x" too; a Null is not)
};
// Stored order is the table's own (no ORDER BY), what the totals' joins and maps were fed.
enum class CodeOrder { Code, Stored };
// One row as stored: its values kept as the database gives them (the names are text columns),
// Null where the table has no such column.
struct CodeRow {
  platform::db::Value code;
  platform::db::Value name;          // 変更名称 (躯体区分名称, 名称 of the exterior works)
  platform::db::Value standardName;  // 標準名称
  platform::db::Value barClass;      // 鉄筋区分 of 物件概要３鉄筋
  platform::db::Value selected;      // 選択区分
  std::string codeText() const { return platform::db::asText(code); }
  std::string nameText() const { return platform::db::asText(name); }
};
std::vector<CodeRow> readCodeTable(platform::db::Connection& project, CodeTable table, CodeChoice choice = CodeChoice::All,
                                   CodeOrder order = CodeOrder::Code);

// The stock lengths of 物件概要６, its first row by キー (a Null reads 0).
struct StockLengthRow {
  bool present = false;  // the table has a row
  int smallDiameter = 0;                       // 径小
  int largeDiameter = 0;                       // 径大
  platform::numeric::Currency small, large;    // 鉄筋小, 鉄筋大 (m)
  static StockLengthRow of(const platform::db::Rows& stock);
};
StockLengthRow readStockLengths(platform::db::Connection& project);

// 物件概要１.国際鉄筋フラグ of the first row by キー is 1 (a Null, no row or a project from before
// the column: the standard series).
bool readInternationalBars(platform::db::Connection& project);

struct ProjectConditions {
  platform::db::Rows measures;   // 物件概要２, its first row by キー (none: the table is empty)
  platform::db::Rows info;       // 計算情報
  platform::db::Rows stock;      // 物件概要６
  platform::db::Rows options;    // オプション, by MainKey
  std::vector<CodeRow> materials;  // 物件概要３鉄筋 in 材種コード order (readCodeTable)
  shell::element_names::ElementNames elementNames;
  std::vector<BarMaterialRow> barMaterials;  // 物件概要５ (readBarMaterialRows)
  std::vector<ConcreteRow> concretes;         // 物件概要３コンクリート, every row (readConcretes)
  StockLengthRow stockLengths;                // 物件概要６'s stock lengths, of `stock`
  bool internationalBars = false;             // 物件概要１ (readInternationalBars)
  bool loaded = false;

  // Reads every table above; a read error reaches the caller.
  static ProjectConditions read(platform::db::Connection& project);
  void load(platform::db::Connection& project) { *this = read(project); }
  void free() { *this = ProjectConditions{}; }

  // The field of the first row; nullptr when the table has no row or no such column (a project
  // from before the column was added).
  static const platform::db::Value* field(const platform::db::Rows& rows, std::string_view column);
  // The field as a number or money; 0 where field() gives nothing (a Null reads 0 too).
  static std::int64_t number(const platform::db::Rows& rows, std::string_view column);
  static platform::numeric::Currency money(const platform::db::Rows& rows, std::string_view column);

  // The bar-length bands of 計算情報 (its first row): 鉄筋実長１..５ and 鉄筋きざみ１..５, 0 where
  // money() gives nothing.
  static KizamiBand band(const platform::db::Rows& info);

  // 鉄筋区分 of a bar material (0 plain round, 1 deformed; a Null reads 0): the first row of
  // materials whose 材種コード is the grade byte for byte; nothing when none is.
  std::optional<int> barClass(std::string_view grade) const;
};

}  // namespace estimator::shell::lookups
