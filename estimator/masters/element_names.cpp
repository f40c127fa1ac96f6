/*
 * Holds the fifteen element names and their print order in an array of fixed length. Reading lays
 * the stored rows over the built-in ones, checking reports refusals by row, and saving replaces
 * the whole table. The print order stays text while it is edited and goes through the same parser
 * when checked and when saved.
 */
#include "estimator/masters/element_names.h"

#include <set>

#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::masters {

using platform::db::Value;

namespace {

// None for a blank or for anything but ASCII digits. More than four characters are turned away
// before stoi, which therefore cannot overflow.
std::optional<int> wholeNumber(const std::string& text) {
  const std::string t = shell::trimSpaces(text);
  if (t.empty() || t.size() > 4) return std::nullopt;
  for (char c : t)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(t);
}

}  // namespace

ElementNameRows builtInElementNames() {
  static const char* const standard[] = {"基礎", "礎版", "基礎大梁", "基礎小梁", "地下壁", "柱",   "大梁",    "小梁",
                                         "スラブ", "壁", "階段", "雑Ａ", "土間",   "ﾊﾟﾗﾍﾟｯﾄ", "雑Ｂ"};
  static const char* const changed[] = {"基　　礎", "礎　　版", "基礎大梁", "基礎小梁", "地 下 壁", "　 柱",    "大　　梁", "小　　梁",
                                        "ス ラ ブ", "　 壁",    "階　　段", "　雑Ａ",   "土　　間", "ﾊﾟﾗﾍﾟｯﾄ ", "　雑Ｂ"};
  static const int vertical[] = {0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0};
  ElementNameRows rows;
  // The three arrays run in parallel and the position gives both code and print order: index 5 is
  // 柱 with code 6 and order 6.
  for (int i = 0; i < kElementRows; ++i)
    rows[std::size_t(i)] = {i + 1, "", standard[i], changed[i], std::to_string(i + 1), vertical[i]};
  return rows;
}

ElementNameRows readElementNames(platform::db::Connection& db) {
  // Stored rows replace the defaults by position in SEQ order, not by code. With 12 stored rows,
  // the last three entries stay built-in.
  ElementNameRows rows = builtInElementNames();
  std::size_t k = 0;
  for (const auto r : db.query("SELECT 部位コード, 部位文字, 標準名称, 変更名称, SEQ, 垂直水平指示 FROM 部位名称 ORDER BY SEQ")) {
    if (k >= rows.size()) break;
    rows[k++] = {int(r.integer("部位コード")), r.text("部位文字"), r.text("標準名称"), r.text("変更名称"),
                 platform::db::isNull(r["SEQ"]) ? std::string() : std::to_string(r.integer("SEQ")), int(r.integer("垂直水平指示"))};
  }
  return rows;
}

std::vector<ElementRefusal> checkElementNames(const ElementNameRows& rows) {
  std::vector<ElementRefusal> out;
  std::set<int> seen;
  for (int i = 0; i < kElementRows; ++i) {
    const ElementNameRow& row = rows[std::size_t(i)];
    const auto order = wholeNumber(row.order);
    // An order that is no number or out of range ends the check at once, with the refusals of
    // earlier rows kept. A duplicate or a long name is collected and the check goes on, so one row
    // can give two refusals.
    if (!order) {
      out.push_back({"印刷順に数値を入力してください。", i});
      return out;
    }
    if (*order < 1 || *order > kElementRows) {
      out.push_back({"印刷順には1～15までの数値を入力してください。", i});
      return out;
    }
    // With 15 rows, values from 1 to 15 and no repeats, an accepted list uses each place exactly
    // once.
    if (!seen.insert(*order).second) out.push_back({"印刷順の値は重複出来ません。", i});
    // The column holds 8 bytes: four full-width characters.
    const std::string name = shell::trimSpaces(row.changed).empty() ? row.standard : row.changed;
    if (shell::Len_B(name) > 8) out.push_back({"部位名称は半角8文字以内で入力してください。", i});
  }
  return out;
}

void saveElementNames(platform::db::Connection& db, const ElementNameRows& rows) {
  auto tx = db.begin(platform::db::TxMode::Immediate);
  db.exec("DELETE FROM 部位名称");
  auto insert = db.prepare("INSERT INTO 部位名称 (部位コード, 部位文字, 標準名称, 変更名称, SEQ, 垂直水平指示) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  for (const ElementNameRow& r : rows) {
    // The same fallback as in checkElementNames, so the name whose length was checked is the one
    // stored.
    const std::string name = shell::trimSpaces(r.changed).empty() ? r.standard : r.changed;
    // An order that does not parse is stored as Null, which readElementNames gives back as an
    // empty text.
    const auto order = wholeNumber(r.order);
    insert.executeWith(std::vector<Value>{Value{std::int64_t{r.code}}, Value{r.letter}, Value{r.standard}, Value{name},
                                          order ? Value{std::int64_t{*order}} : Value{}, Value{std::int64_t{r.vertical}}});
  }
  tx.commit();
}

}  // namespace estimator::masters
