/*
 * Moves the take-off lines between their database table and the text rows of the screen's grid.
 * Reading turns each record into strings and adds blank rows for typing; writing drops the rows
 * without data and rebuilds the table, so the stored keys follow the order of the rows handed in.
 * The padding helpers and the shape lookup serve the screen and change no record.
 */
#include "estimator/earthwork/piles/pile_takeoff.h"

#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"
#include "platform/faults/kill_point.h"
#include "platform/text/sjis.h"

namespace estimator::earthwork::piles {

using platform::db::Value;

bool holdsData(const TakeoffRow& row) {
  for (std::size_t c : {kMark, kCount, kTip, kTop})
    if (!shell::isBlankText(row[c])) return true;
  return false;
}

// The fields are counted as the columns of the coding sheets are, in Shift-JIS bytes: a
// half-width kana takes one, as a letter does.
std::string fitLeft(std::string_view s, std::size_t width) {
  std::string t(s);
  const std::size_t n = platform::text::byteLength(t);
  // A text as wide as the field or wider comes back uncut; the test also keeps the unsigned width
  // - n from wrapping around. "P1" in 8 gets six blanks.
  return n >= width ? t : t + std::string(width - n, ' ');
}

std::string fitRight(std::string_view s, std::size_t width) {
  std::string t(s);
  const std::size_t n = platform::text::byteLength(t);
  return n >= width ? t : std::string(width - n, ' ') + t;
}

std::vector<TakeoffRow> readTakeoffRows(platform::db::Connection& project) {
  std::vector<TakeoffRow> rows;
  for (const auto& r : project.query("SELECT キー, 記号, 本数, ＳＥＱ, 区分Ｐ９, 杭先端, 杭天端, 行色属性 FROM 杭拾い ORDER BY キー")) {
    TakeoffRow row;
    row[kMark] = r.text("記号");
    row[kCount] = r.text("本数");
    row[kSeq] = r.text("ＳＥＱ");
    row[kKey] = platform::db::isNull(r["キー"]) ? "0" : r.text("キー");
    row[kCode] = r.text("区分Ｐ９");
    row[kTip] = r.text("杭先端");
    row[kTop] = r.text("杭天端");
    row[kColour] = platform::db::isNull(r["行色属性"]) ? "0" : r.text("行色属性");
    rows.push_back(std::move(row));
  }
  // Three records give 3 + 19 = 22 rows, an empty table 20.
  rows.resize(rows.empty() ? kTakeoffLeastRows : rows.size() + kTakeoffBlankRows);
  lists::common::numberGridRows(rows);
  return rows;
}

void writeTakeoffRows(platform::db::Connection& project, const std::vector<TakeoffRow>& rows) {
  platform::db::TransactionScope tx(project);
  project.exec("DELETE FROM 杭拾い");
  auto insert = project.prepare(
      "INSERT INTO 杭拾い (キー, 記号, ＳＥＱ, 区分Ｐ９, 杭先端, 杭天端, 本数, 行色属性) VALUES (?1, ?2, ?3, 'P9', ?4, ?5, ?6, ?7)");
  std::int64_t key = 0;
  for (const TakeoffRow& r : rows) {
    // A skipped row uses up no key: data, blank, data are stored as 1 and 2. A row with only a ＳＥＱ
    // or a colour counts as blank and is dropped.
    if (!holdsData(r)) continue;
    insert.executeWith({Value(++key), Value(r[kMark]), Value(r[kSeq]), Value(r[kTip]), Value(r[kTop]), Value(r[kCount]),
                        shell::isBlankText(r[kColour]) ? Value(platform::db::Null{}) : Value(r[kColour])});
    platform::faults::killPoint("pile_takeoff.row");
  }
  platform::faults::killPoint("pile_takeoff.before_commit");
  tx.commit();
}

std::string pileShapeOf(platform::db::Connection& project, std::string_view mark) {
  const std::string m = shell::trimSpaces(mark);
  if (m.empty()) return {};
  // When several list rows carry the mark, the one with the lowest キー decides.
  auto rows = project.query("SELECT 形状コード FROM 杭リスト WHERE 記号 = ?1 ORDER BY キー LIMIT 1", {m});
  return rows.empty() ? std::string() : shell::trimSpaces(platform::db::asText(rows[0][0]));
}

}  // namespace estimator::earthwork::piles
