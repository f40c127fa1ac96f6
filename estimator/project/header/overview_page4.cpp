/*
 * Reads anchorage rules from one table into a flat array of grid texts, and edits or copies them
 * back by key. One set of SQL helpers serves both the project's table and a master's: the
 * AnchorageTable passed in decides the table name and whether a standard joins the key. A cell
 * edit runs readAnchorageCell, checkAnchorageCell, writeAnchorageCell, then anchorageCellText; the
 * writer does not repeat the check, so the order matters. Block rows 1 to 4 are rules of several
 * columns and 5 to 9 single multiples, and nearly every function branches on that split. No state
 * is kept between calls apart from a constant list of column names.
 */
#include "estimator/project/header/overview_page4.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "estimator/project/header/anchorage_tables.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::project::header {

namespace {

using platform::db::Value;
using platform::db::val;

// Full-width digits, because the column names are spelled with them; an ASCII "1" would name a
// different column.
constexpr std::array<std::string_view, 4> kRuleDigits{"１", "２", "３", "４"};

// The rule must be 1 to 4, as it indexes the digits directly. Rule 4 with "長さ" gives "Ｓ４長さ".
std::string ruleColumn(int rule, std::string_view field) {
  return "Ｓ" + std::string(kRuleDigits[std::size_t(rule - 1)]) + std::string(field);
}


std::string wholeText(const Value& v) { return std::to_string(platform::db::asInt(v)); }

// A number the boxes accept: numeric and within the range; a length also 0 or from 0.01.
std::optional<double> number(std::string_view text) { return shell::parseNumericText(text); }
// The range is tested on the number as typed, before wholeOf rounds it: "98.6" passes and is
// stored as 99, while "99.2" is refused although it would round to 99.
bool validMultiple(std::string_view text) {
  const auto v = number(text);
  return v && *v >= 0 && *v <= 99;
}
// Zero is let through on its own, so the gap between 0 and 0.01 stays refused: "0.005" fails, "0"
// and "0.01" pass.
bool validLength(std::string_view text) {
  const auto v = number(text);
  return v && (*v == 0 || (*v >= 0.01 && *v <= 9.99));
}
// Halves round away from zero, so "12.5" becomes 13. Text that is no number becomes 0 without
// complaint, which is why the boxes have to be checked beforehand.
int wholeOf(std::string_view text) { return int(std::lround(number(text).value_or(0))); }
platform::numeric::Currency moneyOf(std::string_view text) {
  return platform::numeric::Currency::fromDouble(number(text).value_or(0));
}

// The parameter numbers are fixed to the order of keyValues; change the two together. The leading
// blank lets the condition follow a table name or a SET list directly.
std::string keyCondition(const AnchorageTable& t) {
  return std::string(" WHERE コンクリート強度 = ?1 AND 材種コード = ?2") + (t.standard ? " AND 計算基準 = ?3" : "");
}
// The key values come first in the list, so a caller that appends more gets ?3 onwards for the
// project and ?4 onwards for a master's standard.
std::vector<Value> keyValues(const AnchorageTable& t, const AnchoragePlace& p) {
  std::vector<Value> v{val(Num_Chr(p.strength)), val(Num_Chr(p.material))};
  if (t.standard) v.push_back(val(*t.standard));
  return v;
}

}  // namespace

// Two label rows precede the first block: strength 1, block row 1 is 9 - 7 + 1 = row 3, and
// strength 35, block row 9 is row 317, the last.
int anchorageGridRow(int strength, int blockRow) { return kAnchorageBlockRows * strength - 7 + blockRow; }

// The inverse of anchorageGridRow. Row 14, column 5: 14 - 3 = 11, so strength 11 / 9 + 1 = 2,
// block row 11 % 9 + 1 = 3, and material 5 - 2 = 3.
std::optional<AnchoragePlace> anchoragePlaceAt(int row, int col) {
  if (row < 3 || row > kAnchorageGridRows || col < 3 || col > kAnchorageGridColumns) return std::nullopt;
  AnchoragePlace p;
  p.strength = (row - 3) / kAnchorageBlockRows + 1;
  p.blockRow = (row - 3) % kAnchorageBlockRows + 1;
  p.material = col - 2;
  return p;
}

// The empty result doubles as the test for a rule row in the read, text and write functions below.
std::string_view anchorageSymbol(int blockRow) {
  static constexpr std::array<std::string_view, 5> kSymbols{"L1h", "L2h", "L3h", "La", "Lb"};
  return blockRow >= 5 && blockRow <= 9 ? kSymbols[std::size_t(blockRow - 5)] : std::string_view();
}

// The arguments are 1-based and must be in range, and fillAnchorageTexts must have sized the array
// first. Strength 2, block row 1, material 3 is index (9 + 0) * 35 + 2 = 317.
const std::string& Overview4View::text(int strength, int blockRow, int material) const {
  return texts[std::size_t(((strength - 1) * kAnchorageBlockRows + blockRow - 1) * kMaterialSlots + material - 1)];
}

bool Overview4View::materialVisible(int material) const {
  return !shell::trimSpaces(materialNames[std::size_t(material - 1)]).empty();
}

// A label is built as " 1 : " plus the name. With a blank name it trims to "1 :", 3 bytes, and
// stays hidden; a single-byte name already makes 5.
bool Overview4View::strengthVisible(int strength) const {
  return shell::Len_B(shell::trimSpaces(strengthLabels[std::size_t(strength - 1)])) >= 4;
}

std::string anchorageMultipleText(const Value& multiple) {
  return platform::db::isNull(multiple) ? std::string("d") : wholeText(multiple) + "d";
}

void fillAnchorageTexts(Overview4View& v, const AnchorageTable& table) {
  // Every text is emptied first, so a refill leaves nothing behind for a pair whose row is gone.
  v.texts.assign(std::size_t(kMaterialSlots * kAnchorageBlockRows * kMaterialSlots), std::string());
  std::string select = "SELECT コンクリート強度, 材種コード";
  for (int rule = 1; rule <= 4; ++rule)
    for (std::string_view f : {"タイプ", "径倍", "長さ", "かつ径倍", "かつ長さ"}) select += ", " + ruleColumn(rule, f);
  select += ", L1h径倍, L2h径倍, L3h径倍, La径倍, Lb径倍 FROM " + std::string(table.table());
  std::vector<Value> args;
  if (table.standard) {
    select += " WHERE 計算基準 = ?1";
    args.push_back(Value{std::int64_t{*table.standard}});
  }
  for (const auto r : table.db->query(select, args)) {
    const int s = Chr_Num(shell::trimSpaces(platform::db::asText(r[0])));
    const int m = Chr_Num(shell::trimSpaces(platform::db::asText(r[1])));
    // Chr_Num gives 0 for an unknown code, so this test must come before the slots are used as
    // indexes.
    if (s < 1 || s > kMaterialSlots || m < 1 || m > kMaterialSlots) continue;
    const auto at = [&](int blockRow) -> std::string& {
      return v.texts[std::size_t(((s - 1) * kAnchorageBlockRows + blockRow - 1) * kMaterialSlots + m - 1)];
    };
    for (int rule = 1; rule <= 4; ++rule) {
      // Columns 0 and 1 are the key and each rule takes five: rule 1 starts at 2, rule 4 at 17 and
      // ends at 21. The order has to match the SELECT above.
      const std::size_t base = 2 + std::size_t(rule - 1) * 5;
      AnchorageRule ar;
      ar.kind = int(platform::db::asInt(r[base]));
      ar.multiple = int(platform::db::asInt(r[base + 1]));
      ar.length = platform::db::asCurrency(r[base + 2]);
      ar.andMultiple = int(platform::db::asInt(r[base + 3]));
      ar.andLength = platform::db::asCurrency(r[base + 4]);
      // Any type but 3 and 4 shows its multiple.
      if (ar.kind != 3 && ar.kind != 4) ar.kind = 2;
      at(rule) = anchorageRuleText(ar);
    }
    // The five L multiples follow the rules, at columns 22 to 26, and fill block rows 5 to 9.
    for (int l = 0; l < 5; ++l) at(5 + l) = anchorageMultipleText(r[22 + std::size_t(l)]);
  }
}

Overview4View readOverview4(platform::db::Connection& project) {
  Overview4View v;
  for (const auto r : project.query("SELECT 材種コード, 変更名称, 選択区分 FROM 物件概要３鉄筋 ORDER BY 材種コード")) {
    const int n = Chr_Num(platform::db::asText(r[0]));
    if (n < 1 || n > kMaterialSlots) continue;
    v.materialCodes[std::size_t(n - 1)] = Num_Chr(n);
    // An unticked material keeps its code but gets an empty name, and that is what hides its
    // column.
    v.materialNames[std::size_t(n - 1)] = platform::db::asInt(r[2]) == 1 ? platform::db::asText(r[1]) : std::string();
  }
  for (const auto r : project.query("SELECT コンクリート強度, 変更名称, 選択区分 FROM 物件概要３コンクリート ORDER BY コンクリート強度")) {
    const int n = Chr_Num(platform::db::asText(r[0]));
    if (n < 1 || n > kMaterialSlots || platform::db::asInt(r[2]) != 1) continue;
    v.strengthLabels[std::size_t(n - 1)] = " " + Num_Chr(n) + " : " + platform::db::asText(r[1]);
  }
  // Texts are filled for unticked pairs too; only the labels decide what is in sight.
  fillAnchorageTexts(v, AnchorageTable::project(project));
  return v;
}

AnchorageCellForm readAnchorageCell(const AnchorageTable& t, const AnchoragePlace& p) {
  AnchorageCellForm f;
  const std::string_view symbol = anchorageSymbol(p.blockRow);
  std::string select;
  if (!symbol.empty()) {
    f.length = "0";
    select = "SELECT " + std::string(symbol) + "径倍 AS d";
  } else {
    select = "SELECT " + ruleColumn(p.blockRow, "タイプ") + " AS t, " + ruleColumn(p.blockRow, "径倍") + " AS d, " +
             ruleColumn(p.blockRow, "長さ") + " AS m, " + ruleColumn(p.blockRow, "かつ径倍") + " AS d2, " +
             ruleColumn(p.blockRow, "かつ長さ") + " AS m2";
  }
  const auto rows = t.db->query(select + " FROM " + t.table() + keyCondition(t), keyValues(t, p));
  if (rows.empty()) return f;
  const auto r = rows[0];
  f.found = true;
  if (!symbol.empty()) {
    f.choice = AnchorageChoice::Multiple;
    // A Null multiple gives an empty box rather than "0", matching the bare "d" in the grid.
    f.multiple = platform::db::isNull(r["d"]) ? std::string() : wholeText(r["d"]);
    // An L row has no length column, yet checkAnchorageCell tests the length for every row, so the
    // box needs a valid value.
    f.length = "0.00";
    return f;
  }
  const auto type = platform::db::asInt(r["t"]);
  // Type 4 counts only in block row 4. Any other type is taken as Multiple, so saving that cell
  // again stores type 2.
  f.choice = type == 3 ? AnchorageChoice::Length
           : type == 4 && p.blockRow == 4 ? AnchorageChoice::MultipleAndLength
                                          : AnchorageChoice::Multiple;
  f.multiple = wholeText(r["d"]);
  f.length = metresText(platform::db::asCurrency(r["m"]));
  if (p.blockRow == 4) {
    f.andMultiple = wholeText(r["d2"]);
    f.andLength = metresText(platform::db::asCurrency(r["m2"]));
  }
  return f;
}

// Boxes of options not chosen are tested as well, because writeAnchorageCell stores them all for a
// rule row.
std::vector<AnchorageRefusal> checkAnchorageCell(const AnchorageCellForm& f, int blockRow) {
  std::vector<AnchorageRefusal> out;
  if (!validMultiple(f.multiple)) out.push_back({"径倍が入力不正です", AnchorageBox::Multiple});
  if (!validLength(f.length)) out.push_back({"長さが入力不正です", AnchorageBox::Length});
  if (blockRow == 4) {
    if (!validMultiple(f.andMultiple)) out.push_back({"径倍が入力不正です", AnchorageBox::AndMultiple});
    if (!validLength(f.andLength)) out.push_back({"長さが入力不正です", AnchorageBox::AndLength});
  }
  return out;
}

// Uses the same rounding as the writer, so the grid shows what was stored: "39.6" gives "40d". An
// L row ignores the choice.
std::string anchorageCellText(const AnchorageCellForm& f, int blockRow) {
  const bool rule = anchorageSymbol(blockRow).empty();
  if (rule && blockRow == 4 && f.choice == AnchorageChoice::MultipleAndLength)
    return std::to_string(wholeOf(f.andMultiple)) + "d | " + metresText(moneyOf(f.andLength)) + "m";
  if (rule && f.choice == AnchorageChoice::Length) return metresText(moneyOf(f.length)) + "m";
  return std::to_string(wholeOf(f.multiple)) + "d";
}

void writeAnchorageCell(const AnchorageTable& t, const AnchoragePlace& p, const AnchorageCellForm& f) {
  const std::string_view symbol = anchorageSymbol(p.blockRow);
  std::string set;
  std::vector<Value> values = keyValues(t, p);
  // The value is appended before its number is taken, so the list's size is the parameter number:
  // the first column set is ?3 for the project, ?4 for a master.
  const auto assign = [&](const std::string& column, Value v) {
    values.push_back(std::move(v));
    set += (set.empty() ? "" : ", ") + column + " = ?" + std::to_string(values.size());
  };
  if (!symbol.empty()) {
    assign(std::string(symbol) + "径倍", val(wholeOf(f.multiple)));
  } else {
    const bool s4 = p.blockRow == 4;
    const int type = f.choice == AnchorageChoice::Length                     ? 3
                   : s4 && f.choice == AnchorageChoice::MultipleAndLength ? 4
                                                                          : 2;
    assign(ruleColumn(p.blockRow, "タイプ"), val(type));
    assign(ruleColumn(p.blockRow, "径倍"), val(wholeOf(f.multiple)));
    assign(ruleColumn(p.blockRow, "長さ"), val(moneyOf(f.length)));
    if (s4) {
      assign(ruleColumn(p.blockRow, "かつ径倍"), val(wholeOf(f.andMultiple)));
      assign(ruleColumn(p.blockRow, "かつ長さ"), val(moneyOf(f.andLength)));
    }
  }
  t.db->exec("UPDATE " + std::string(t.table()) + " SET " + set + keyCondition(t), values);
  // Must directly follow the UPDATE, since it asks for the row count of the last statement.
  if (t.db->changes() == 0)
    throw std::runtime_error("「" + std::string(t.table()) + "」にコンクリート強度「" + Num_Chr(p.strength) + "」、材種コード「" +
                             Num_Chr(p.material) + "」の行がありません。");
}

namespace {

// The 25 columns a copy carries: the five of each rule, then the L multiples.
const std::vector<std::string>& copiedColumns() {
  // Built once, on first use. copyPair reads and writes by position in this list, so both sides
  // stay in step whatever its order.
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> c;
    for (int rule = 1; rule <= 4; ++rule)
      for (std::string_view f : {"タイプ", "径倍", "長さ", "かつ径倍", "かつ長さ"}) c.push_back(ruleColumn(rule, f));
    for (const char* l : {"L1h径倍", "L2h径倍", "L3h径倍", "La径倍", "Lb径倍"}) c.push_back(l);
    return c;
  }();
  return columns;
}

// Copies the row of one pair onto another; false when the source row is missing.
bool copyPair(const AnchorageTable& t, const AnchoragePlace& from, const AnchoragePlace& to) {
  std::string select = "SELECT ";
  // "SELECT " is 7 characters long, so the first column gets no comma.
  for (const std::string& c : copiedColumns()) select += (select.size() > 7 ? ", " : "") + c;
  const auto rows = t.db->query(select + " FROM " + t.table() + keyCondition(t), keyValues(t, from));
  if (rows.empty()) return false;
  std::vector<Value> values = keyValues(t, to);
  std::string set;
  for (std::size_t i = 0; i < copiedColumns().size(); ++i) {
    values.push_back(rows[0][i]);
    set += (set.empty() ? "" : ", ") + copiedColumns()[i] + " = ?" + std::to_string(values.size());
  }
  t.db->exec("UPDATE " + std::string(t.table()) + " SET " + set + keyCondition(t), values);
  // A missing target row also gives false, so the callers count only pairs really written.
  return t.db->changes() > 0;
}

}  // namespace

int copyAnchorageStrength(const AnchorageTable& t, int fromStrength, int toStrength, const std::vector<int>& materials) {
  platform::db::TransactionScope tx(*t.db, platform::db::TxMode::Immediate);
  int written = 0;
  // The block row 1 is a filler: the key uses strength and material only, and the whole row is
  // copied. A material listed twice is copied and counted twice.
  for (int m : materials) written += copyPair(t, {fromStrength, m, 1}, {toStrength, m, 1}) ? 1 : 0;
  tx.commit();
  return written;
}

int copyAnchorageMaterial(const AnchorageTable& t, int fromMaterial, int toMaterial, const std::vector<int>& strengths) {
  platform::db::TransactionScope tx(*t.db, platform::db::TxMode::Immediate);
  int written = 0;
  // Here the strength varies and the material pair stays fixed, the reverse of
  // copyAnchorageStrength.
  for (int s : strengths) written += copyPair(t, {s, fromMaterial, 1}, {s, toMaterial, 1}) ? 1 : 0;
  tx.commit();
  return written;
}

}  // namespace estimator::project::header
