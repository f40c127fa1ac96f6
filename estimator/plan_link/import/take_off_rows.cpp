/*
 * Formats result fields as fixed-width texts and appends finished rows to a take-off table. The
 * padding helpers measure in CP932 bytes through Len_B, not in characters or UTF-8 bytes. The
 * field formatters cut where a limit applies and then pad, and appendFixedRows cuts every cell
 * once more to its column width before binding it.
 */
#include "estimator/plan_link/import/take_off_rows.h"

#include <cstdio>

#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::plan_link::import {

std::string rightIn(const std::string& s, int n) {
  const int len = shell::Len_B(s);
  return len >= n ? s : std::string(static_cast<std::size_t>(n - len), ' ') + s;
}

std::string leftIn(const std::string& s, int n) {
  const int len = shell::Len_B(s);
  return len >= n ? s : s + std::string(static_cast<std::size_t>(n - len), ' ');
}

std::string storeyText(const std::string& field) {
  const std::string t = shell::trimSpaces(field);
  if (t.empty()) return "  ";
  // "R" becomes "R " and "3" becomes " 3".
  return t == "F" || t == "R" || t == "PR" ? leftIn(t, 2) : rightIn(t, 2);
}

std::string sumStoreyText(const std::string& field, const std::string& storey) {
  // The cut comes before the comparisons, so only the first two bytes are checked against "0" and
  // the storey.
  const std::string t = shell::Left_B(shell::trimSpaces(field), 2);
  if (t.empty() || t == "0" || t == shell::trimSpaces(storey)) return "  ";
  return t == "F" || t == "R" ? leftIn(t, 2) : rightIn(t, 2);
}

std::string idText(const std::string& field) {
  const std::string t = shell::trimSpaces(field);
  return t.empty() ? std::string(5, ' ') : rightIn(shell::Left_B(t, 5), 5);
}

std::string kutaiText(const std::string& field, bool oneIsBlank) {
  const std::string t = shell::trimSpaces(field);
  return t.empty() || (oneIsBlank && t == "1") ? std::string(2, ' ') : rightIn(shell::Left_B(t, 2), 2);
}

std::string firstChars(std::string_view s, std::size_t n) {
  const std::string t = shell::trimSpaces(s);
  std::size_t i = 0;
  // Continuation bytes are passed over without counting, and the lead byte of character n + 1 ends
  // the loop. With n = 2, "大梁A" stops at byte 6 and gives "大梁"; a shorter text is returned whole.
  for (std::size_t count = 0; i < t.size(); ++i)
    if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80 && count++ == n) break;  // a UTF-8 lead byte
  return t.substr(0, i);
}

std::string plainNumber(double v) {
  char buf[48];
  // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as 0.3. The %g format
  // switches to an exponent from 1e15 upwards and below 0.0001.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

int appendFixedRows(platform::db::Connection& conn, const std::string& table, const std::vector<FixedColumn>& columns,
                    const std::vector<std::vector<std::string>>& rows) {
  std::string names = "キー", marks = "?";
  for (const auto& c : columns) {
    names += std::string(", ") + c.name;
    marks += ", ?";
  }
  const std::string insert = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";

  platform::db::TransactionScope tx(conn);
  const auto top = conn.query("SELECT max(キー) FROM " + table);
  // max over an empty table gives Null, so numbering then starts at 1; with a largest key of 40
  // the next row gets 41.
  std::int64_t key = top.empty() || platform::db::isNull(top[0][0]) ? 0 : platform::db::asInt(top[0][0]);
  auto statement = conn.prepare(insert);  // parsed once: a set can hold tens of thousands of rows
  std::vector<platform::db::Value> values;
  for (const auto& row : rows) {
    values.clear();
    values.emplace_back(++key);
    // The column list sets how many values are bound: missing cells of a short row become empty
    // texts and surplus cells are ignored.
    for (std::size_t i = 0; i < columns.size(); ++i)
      values.emplace_back(shell::Left_B(i < row.size() ? row[i] : std::string(), columns[i].width));
    statement.executeWith(values);
  }
  tx.commit();
  return static_cast<int>(rows.size());
}

}  // namespace estimator::plan_link::import
