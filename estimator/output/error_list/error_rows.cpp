/*
 * Reads the error list or the pile error list, counts its rows per category and writes ticks back.
 * loadErrorList sorts in SQL and then derives each category's first grid row from the counts,
 * which scrollRowOf uses later. The sort groups must therefore follow the order of categories(),
 * or those positions point at the wrong rows.
 */
#include "estimator/output/error_list/error_rows.h"

#include <algorithm>

namespace estimator::output::error_list {

namespace {

std::string trimmed(std::string s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A table name cannot be bound as a parameter, so it is joined into the SQL from these two
// literals.
std::string nameOf(ErrorTable table) { return table == ErrorTable::Piles ? "杭エラーリスト" : "エラーリスト"; }

}  // namespace

bool hasErrorRows(platform::db::Connection& project, ErrorTable table) {
  return !project.query("SELECT 1 FROM " + nameOf(table) + " LIMIT 1").empty();
}

ErrorListView loadErrorList(platform::db::Connection& project, bool errorsOnly, ErrorTable table) {
  // ソート is stored as text: "10" must follow "9"; a row of no group (その他) comes last.
  std::string sql = "SELECT 区分, SEQ, エラーNO, チェック, レベル, カラム, 項目名, 対処 FROM " + nameOf(table);
  // Without ifnull a row with a NULL level would drop out too, since NULL <> 'W' is not true in
  // SQL.
  if (errorsOnly) sql += " WHERE ifnull(レベル, '') <> 'W'";
  sql += " ORDER BY CASE WHEN CAST(ソート AS INTEGER) BETWEEN 1 AND 28 THEN CAST(ソート AS INTEGER) ELSE 99 END, SEQ, エラーNO";
  ErrorListView v;
  for (const auto& r : project.query(sql)) {
    ErrorRow row;
    row.code = r.text("区分");
    row.seq = r.text("SEQ");
    row.errorNo = r.text("エラーNO");
    const std::string tick = trimmed(r.text("チェック"));
    // Any text but blank or "0" counts as ticked.
    row.ticked = !tick.empty() && tick != "0";
    row.level = r.text("レベル");
    row.column = r.text("カラム");
    row.item = r.text("項目名");
    row.remedy = r.text("対処");
    row.category = categoryOf(row.code);
    ++v.rowCount[std::size_t(row.category)];
    if (!row.ticked) ++v.unticked[std::size_t(row.category)];
    v.rows.push_back(std::move(row));
  }
  // Grid rows count from 1. Counts of 2, 0 and 3 give first rows 1, 3 and 3: an empty category
  // points to where the next begins.
  int next = 1;
  for (const Category& c : categories()) {
    v.firstRow[std::size_t(c.index)] = next;
    next += v.rowCount[std::size_t(c.index)];
  }
  return v;
}

// A NULL key in the table matches an empty text in the row. Rows sharing the three keys are
// updated together; false means that none matched. The row passed in keeps its old tick.
bool storeTick(platform::db::Connection& project, const ErrorRow& row, bool ticked, ErrorTable table) {
  project.exec("UPDATE " + nameOf(table) + " SET チェック = ? WHERE ifnull(区分, '') = ? AND ifnull(SEQ, '') = ? AND ifnull(エラーNO, '') = ?",
               {std::string(ticked ? "1" : "0"), row.code, row.seq, row.errorNo});
  return project.changes() > 0;
}

// Pads to four characters: 7 gives three blanks and "7", 0 gives four blanks, and 12345 is left
// whole.
std::string countLabel(int count) {
  if (count == 0) return "    ";
  std::string s = std::to_string(count);
  return s.size() >= 4 ? s : std::string(4 - s.size(), ' ') + s;
}

int scrollRowOf(const ErrorListView& view, int category, int gridRows) {
  if (category < 0 || category >= kCategoryCount) return 1;
  // An empty last category starts one past the end: with 10 rows its 11 is cut to 10. An empty
  // grid gives 1.
  return std::max(1, std::min(view.firstRow[std::size_t(category)], gridRows));
}

}  // namespace estimator::output::error_list
