/*
 * Builds the rows of the two result tables and inserts them under consecutive numbers. Column
 * names, flag arrays and row values share one column index, and the insert binds by that position.
 * A writer looks up its first number once, when it is constructed, and counts on by itself from
 * there.
 */
#include "estimator/calc/result/result_row.h"

#include <string>

namespace estimator::calc::result {

namespace {

// Whether the table declares a default of 0 for the column, and whether it is a text column.
constexpr std::array<bool, kColumns> kZeroDefault{false, true, true, true, false, false, false, true, true, true, true, false, true, true, true, true, true, true, true, false, true, true, true, true, true, false, true, false, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, false, true, true, true, true, true, true, false, true, true, true, true, true, false, true, true, true, true, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false};
// Entries follow the order of kColumnNames, so a column that is added or moved must be changed
// here and in kZeroDefault too. A list that is too short still compiles and leaves false at the
// end.
constexpr std::array<bool, kColumns> kText{false, false, false, false, true, true, true, false, false, false, false, true, false, false, false, false, false, false, false, true, false, false, false, false, false, true, false, true, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, true, false, false, false, false, false, false, true, false, false, false, false, false, true, false, false, false, false, true, false, false, true, false, false, false, false, false, false, false, false, true, false, false, false, false, false, false, false, false, false, false, false, false, false};

// Placeholders are numbered from 1 while the values are indexed from 0: the value at index 0 binds
// to ?1.
std::string insertStatement(std::string_view table) {
  std::string cols, params;
  for (std::size_t i = 0; i < kColumns; ++i) {
    if (i) {
      cols += ", ";
      params += ", ";
    }
    cols += kColumnNames[i];
    params += "?" + std::to_string(i + 1);
  }
  return "INSERT INTO " + std::string(table) + " (" + cols + ") VALUES (" + params + ")";
}

}  // namespace

// The insert names every column, so the database's own defaults never apply and the zeros have to
// be set here. The other columns stay null until a caller fills them.
ResultRow::ResultRow() {
  for (std::size_t i = 0; i < kColumns; ++i)
    if (kZeroDefault[i]) values_[i] = std::int64_t{0};
}

// Unlike a freshly constructed row, this one has no nulls: texts get one blank and the rest 0. The
// wider blanks must come after the loop, which would otherwise overwrite them.
ResultRow ResultRow::neutral() {
  ResultRow row;
  for (std::size_t i = 0; i < kColumns; ++i) row.values_[i] = kText[i] ? Value(std::string(" ")) : Value(std::int64_t{0});
  row[col("記号")] = std::string(8, ' ');
  row[col("プルーフＳＥＱ")] = std::string(4, ' ');
  row[col("通り名称")] = std::string(6, ' ');
  row[col("鉄筋名称")] = std::string(3, ' ');
  row[col("メモ")] = std::string(8, ' ');
  return row;
}

std::string_view resultTableName(ResultTable table) { return table == ResultTable::Exterior ? "外構計算" : "計算"; }

std::int64_t nextSequence(platform::db::Connection& project, std::string_view table) {
  return nextSequence(project, table, "連番");
}

std::int64_t nextSequence(platform::db::Connection& project, std::string_view table, std::string_view column) {
  const std::string c(column);
  // MAX, not ORDER BY … DESC LIMIT 1: both engines answer it from the key's index, where the
  // server's translation of the ORDER BY (NULLs last) matches no index and reads the whole table.
  const auto rows = project.query("SELECT MAX(" + c + ") FROM " + std::string(table));
  // MAX over an empty table still returns one row, holding null, and numbering then starts at 1.
  // With a highest number of 41 the result is 42; gaps below it are not filled.
  return rows.empty() || platform::db::isNull(rows[0][0]) ? 1 : platform::db::asInt(rows[0][0]) + 1;
}

std::string rowLabel(std::string_view table, const Value& mark, const Value& storey) {
  std::string m = platform::db::asText(mark);
  while (!m.empty() && m.back() == ' ') m.pop_back();
  return std::string(table) + " 記号 " + m + "  階コード " + platform::db::asText(storey);
}

ResultWriter::ResultWriter(platform::db::Connection& project, ResultTable table)
    : insert_(project.prepare(insertStatement(resultTableName(table)))),
      next_(static_cast<std::int32_t>(nextSequence(project, resultTableName(table)))) {
  // The lambda owns its copy of the table name, so it does not depend on the constructor's locals.
  // A row of another length gets the bare name, as the column positions would not apply to it.
  insert_.labelRows([name = std::string(resultTableName(table))](const std::vector<Value>& row) {
    return row.size() == kColumns ? rowLabel(name, row[col("記号")], row[col("階コード")]) : name;
  });
}

// Overwrites the sequence number in the caller's row, so one row object can be written repeatedly.
// The counter moves on only after the insert succeeds; if it throws, the next write uses the same
// number.
std::int32_t ResultWriter::write(ResultRow& row) {
  row[col("連番")] = std::int64_t{next_};
  insert_.executeWith(row.values().data(), kColumns);
  return next_++;
}

}  // namespace estimator::calc::result
