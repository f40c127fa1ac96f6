/*
 * Reads, checks and rewrites code-and-name tables, all driven by a NameTableDef that lists the
 * table, its codes and its columns. readNameTable turns stored rows into display texts placed by
 * code, and saveNameTables turns them back, with shownText and storedValue as the two directions
 * of the conversion. Cells are matched to codes and columns by position alone, so rows must be
 * saved with the definition they were read with. The save runs checkNameTables over all edits
 * before it opens its transaction, and that check asks nameCellRefusal about each cell.
 */
#include "estimator/masters/name_tables.h"

#include <map>
#include <stdexcept>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/codes.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace estimator::masters {

using platform::db::Value;

namespace {

std::vector<std::string> materialCodes() {
  std::vector<std::string> c;
  for (int n = 1; n <= 35; ++n) c.push_back(shell::lookups::Num_Chr(n));
  return c;
}
// The padding is for display: numbers(1, 99, true) gives "01" to "99", and reading and saving turn
// "01" back into the number 1.
std::vector<std::string> numbers(int first, int last, bool twoDigits = false) {
  std::vector<std::string> c;
  for (int n = first; n <= last; ++n) c.push_back(twoDigits && n < 10 ? "0" + std::to_string(n) : std::to_string(n));
  return c;
}

const NameColumn kStandardName{"標準名称", "標準名称", NameColumn::Fixed};
const NameColumn kChangedName{"変更名称", "変更名称", NameColumn::Text, 16};

// Only a stored 1 shows as "異形". storedValue goes the other way by testing for "丸鋼", so a stored 2
// shows as "丸鋼" and is written back as 0.
std::string shownText(const NameColumn& c, const Value& v) {
  switch (c.kind) {
    case NameColumn::BarClass: return platform::db::asInt(v) == 1 ? "異形" : "丸鋼";
    case NameColumn::Tick: return platform::db::asInt(v) == 1 ? "1" : "0";
    default: return platform::db::asText(v);
  }
}

Value storedValue(const NameTableDef& def, const NameColumn& c, const std::string& text) {
  switch (c.kind) {
    case NameColumn::BarClass: return Value{std::int64_t{text == "丸鋼" ? 0 : 1}};
    // A tick is stored as text, unlike the bar class above, which is stored as an integer.
    case NameColumn::Tick: return Value{std::string(text == "1" ? "1" : "0")};
    default: {
      // Tested before blankAsSpace, so it wins if a definition sets both. Only half-width blanks
      // at the end go; leading ones stay.
      if (def.trimTrailing) {
        std::string t = text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return Value{t};
      }
      // With neither flag set the text is stored exactly as typed, blanks included.
      if (!def.blankAsSpace) return Value{text};
      const std::string trimmed = shell::trimSpaces(text);
      return Value{trimmed.empty() ? std::string(" ") : trimmed};
    }
  }
}

}  // namespace

std::string NameTableDef::storedCode(std::size_t row) const { return codes.at(row); }

const std::vector<NameTableDef>& nameMasterTables() {
  // The column order in each entry is at once the order of the cells in a row, of the SELECT and
  // of the INSERT. The list lives as long as the program, so a NameTableEdit may point into it.
  static const std::vector<NameTableDef> defs = {
      {"vaSpread1", "鉄筋設定", "鉄筋名称", "材種コード", false, materialCodes(),
       {kStandardName, kChangedName, {"鉄筋区分", "区分", NameColumn::BarClass}}},
      {"vaSpread2", "コンクリート設定", "コンクリート名称", "コンクリート強度", false, materialCodes(),
       {kStandardName, kChangedName, {"ＭＲ名称", "ﾒﾘﾀﾞﾝ出力名称", NameColumn::Text, 20}, {"軽量", "軽量", NameColumn::Tick}}},
      {"vaSpread3", "型枠設定", "型枠名称", "型枠種別", false, materialCodes(), {kStandardName, kChangedName}},
      {"vaSpread4", "ワイヤーメッシュ設定", "ワイヤー名称", "ワイヤーコード", true, numbers(1, 6), {kStandardName, kChangedName},
       false, false, {"壁", "壁", "壁", "床", "床", "床"}},
      {"vaSpread5", "溶接設定", "溶接名称", "溶接コード", false, {"A", "B", "C", "D"}, {kStandardName, kChangedName}},
      {"vaSpread6", "計算基準名称", "計算基準名称", "コード", true, numbers(0, 4), {{"名称", "名称", NameColumn::Text, 20}}},
      // These three are held to their columns' bytes (varchar 20, 40 and 8): half-width text
      // may use every byte, a full-width character takes two.
      {"vaSpread8", "国名称", "国名称", "国コード", true, numbers(0, 4), {{"国名称", "名称", NameColumn::Text, 20, true}}},
      {"vaSpread7", "躯体区分名称", "躯体区分名称", "躯体区分コード", true, numbers(1, 99), {{"名称", "名称", NameColumn::Text, 40, true}}},
      {"vaSpread9", "外構名称", "外構名称", "外構コード", true, numbers(80, 99), {{"名称", "名称", NameColumn::Text, 8, true}}},
  };
  return defs;
}

const NameTableDef& structureMasterTable() {
  // The closing true sets blankAsSpace.
  static const NameTableDef d{"vaSpread1", "構造", "構造ﾏｽﾀｰ", "構造ｺｰﾄﾞ", true, numbers(1, 9), {{"構造名称", "名称", NameColumn::Text, 24}}, true};
  return d;
}
const NameTableDef& useMasterTable() {
  // Also sets blankAsSpace; the true inside numbers() asks for the two-digit codes.
  static const NameTableDef d{"vaSpread1", "用途", "用途ﾏｽﾀｰ", "用途ｺｰﾄﾞ", true, numbers(1, 99, true), {{"用途名称", "名称", NameColumn::Text, 24}}, true};
  return d;
}

const NameTableDef& unitMasterTable() {
  // The closing pair leaves blankAsSpace off and sets trimTrailing.
  static const NameTableDef d{"SS", "単位", "単位ﾏｽﾀｰ", "キー", true, numbers(1, 99), {{"単位名称", "単位名称", NameColumn::Text, 4}}, false, true};
  return d;
}

NameRows readNameTable(platform::db::Connection& db, const NameTableDef& def) {
  // Sized from the definition, so a code without a stored row still has all its cells.
  NameRows rows(def.codes.size(), std::vector<std::string>(def.columns.size()));
  std::map<std::string, std::size_t> rowOf;
  // Numeric codes are brought to plain form on both sides: the listed "01" becomes "1", which is
  // what a stored 1 gives below. Without this the padded codes would find no row.
  for (std::size_t i = 0; i < def.codes.size(); ++i)
    rowOf[def.numericCode ? std::to_string(std::stoi(def.codes[i])) : def.codes[i]] = i;
  // Gives the cells of a missing row a value their column kind can show; text cells stay empty.
  for (std::size_t c = 0; c < def.columns.size(); ++c)
    if (def.columns[c].kind == NameColumn::BarClass) for (auto& r : rows) r[c] = "丸鋼";
    else if (def.columns[c].kind == NameColumn::Tick) for (auto& r : rows) r[c] = "0";
  std::string sql = std::string("SELECT ") + def.codeColumn + " AS コード値";
  for (const NameColumn& c : def.columns) sql += std::string(", ") + c.column;
  sql += std::string(" FROM ") + def.table;
  for (const auto r : db.query(sql)) {
    const std::string code = def.numericCode ? std::to_string(r.integer("コード値")) : shell::trimSpaces(r.text("コード値"));
    const auto at = rowOf.find(code);
    if (at == rowOf.end()) continue;
    for (std::size_t c = 0; c < def.columns.size(); ++c) {
      // The code is selected first, at index 0, so column c of the definition is at c + 1. A
      // second row with the same code overwrites the first.
      std::string text = shownText(def.columns[c], r[c + 1]);
      if (def.blankAsSpace) text = shell::trimSpaces(text);
      rows[at->second][c] = text;
    }
  }
  return rows;
}

std::optional<std::string> nameCellRefusal(const NameTableDef& def, std::size_t row, std::size_t column,
                                           const std::string& text, bool withHeading) {
  // Fixed, bar class and tick cells pass unexamined. Length is not tested here either; maxLength
  // plays no part in this check.
  if (column >= def.columns.size() || def.columns[column].kind != NameColumn::Text) return std::nullopt;
  const auto gap = platform::text::firstWithoutCp932Form(text);
  if (!gap) return std::nullopt;
  // A stray byte has no character to show; its code names it.
  std::string shown;
  if (!platform::text::isEscapedByte(gap->codePoint)) {
    shown = "「";
    platform::text::appendUtf8(shown, gap->codePoint);
    shown += "」";
  }
  // A row past the listed codes is named by its position counted from 1.
  const std::string code = row < def.codes.size() ? def.codes[row] : std::to_string(row + 1);
  return (withHeading ? std::string(def.heading) + " " : std::string()) + def.columns[column].caption + "（ｺｰﾄﾞ " + code +
         "）に Shift-JIS で表せない文字" + shown + "(" + platform::text::codePointName(gap->codePoint) +
         ") があります。別の文字で入力してください。";
}

std::optional<NameRefusal> checkNameTables(const std::vector<NameTableEdit>& edits) {
  for (std::size_t t = 0; t < edits.size(); ++t) {
    const NameTableDef& def = *edits[t].def;
    const NameRows& rows = *edits[t].rows;
    // Stops at the last code because saveNameTables writes no rows beyond it.
    for (std::size_t r = 0; r < rows.size() && r < def.codes.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        if (auto m = nameCellRefusal(def, r, c, rows[r][c], edits.size() > 1)) return NameRefusal{t, r, c, std::move(*m)};
  }
  return std::nullopt;
}

void saveNameTables(platform::db::Connection& db, const std::vector<NameTableEdit>& edits) {
  // Comes before the transaction and the first DELETE, so a refused name in the last table also
  // keeps the first one untouched.
  if (const auto refused = checkNameTables(edits)) throw std::invalid_argument(refused->message);
  auto tx = db.begin(platform::db::TxMode::Immediate);
  for (const NameTableEdit& e : edits) {
    const NameTableDef& def = *e.def;
    // Adds the table's name to whatever fails. The exception leaves the function before the
    // commit, so tables already rewritten in this loop are undone as well.
    try {
    db.exec(std::string("DELETE FROM ") + def.table);
    // For two name columns this gives the marks "?1, ?2, ?3", the code always being ?1.
    std::string columns = def.codeColumn, marks = "?1";
    for (std::size_t c = 0; c < def.columns.size(); ++c) {
      columns += std::string(", ") + def.columns[c].column;
      marks += ", ?" + std::to_string(c + 2);
    }
    auto insert = db.prepare(std::string("INSERT INTO ") + def.table + " (" + columns + ") VALUES (" + marks + ")");
    for (std::size_t r = 0; r < def.codes.size(); ++r) {
      std::vector<Value> values;
      values.push_back(def.numericCode ? Value{std::int64_t{std::stoi(def.codes[r])}} : Value{def.codes[r]});
      // Rows or cells missing from the edit count as empty text, which storedValue turns into 1
      // for a bar class and "0" for a tick.
      for (std::size_t c = 0; c < def.columns.size(); ++c)
        values.push_back(storedValue(def, def.columns[c], r < e.rows->size() && c < (*e.rows)[r].size() ? (*e.rows)[r][c] : std::string()));
      insert.executeWith(values);
    }
    } catch (const std::exception& x) {
      throw NameTableWriteError(def.table, x.what());
    }
  }
  // One commit for all tables. It stands outside the try, so a failure here arrives as its own
  // exception and not as a NameTableWriteError.
  tx.commit();
}

}  // namespace estimator::masters
