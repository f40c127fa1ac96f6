#include "estimator/app/batch/result_dump.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/db/value.h"
#include "platform/files/whole_file.h"

namespace estimator::app::batch {

namespace {

std::string quoteName(std::string_view name) {
  std::string q = "\"";
  for (char c : name) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

std::string fieldText(const platform::db::Value& v) {
  if (platform::db::isNull(v)) return "";
  if (const auto* s = std::get_if<std::string>(&v)) return escaped(*s);
  if (const auto* c = std::get_if<platform::numeric::Currency>(&v)) {
    const std::int64_t raw = c->raw();
    const std::uint64_t mag = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", raw < 0 ? "-" : "", static_cast<unsigned long long>(mag / 10000),
                  static_cast<unsigned long long>(mag % 10000));
    return buf;
  }
  if (const auto* d = std::get_if<double>(&v)) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return buf;
  }
  return std::to_string(std::get<std::int64_t>(v));
}

bool tableExists(platform::db::Connection& project, std::string_view table) {
  return !project.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", {platform::db::Value(std::string(table))})
              .empty();
}

// The key columns of the table, then every column, so that rows with equal keys (or a table
// without a key) still come in one order. A key of NOT NULL columns alone is the whole order:
// no two rows share it, and the columns after it would only cost the server a sort key a column
// a row (the text type's key computed for each, 2.6 s of the dump of 計算 at 1/16).
std::string orderOf(platform::db::Connection& project, std::string_view table) {
  std::vector<std::pair<std::int64_t, std::string>> keys;
  std::vector<std::string> all;
  bool keyNotNull = true;
  for (const auto row : project.query("SELECT name, pk, \"notnull\" FROM pragma_table_info(?1) ORDER BY cid",
                                      {platform::db::Value(std::string(table))})) {
    const std::string name = platform::db::asText(row[0]);
    all.push_back(name);
    if (const std::int64_t pk = platform::db::asInt(row[1]); pk > 0) {
      keys.emplace_back(pk, name);
      if (platform::db::asInt(row[2]) == 0) keyNotNull = false;
    }
  }
  std::sort(keys.begin(), keys.end());
  std::string order;
  // NULLS LAST, which no NULL of such a key can change, is the order of the key's index on both
  // engines, so the rows come by the index unsorted (the server sorts NULLs first only when told).
  if (!keys.empty() && keyNotNull) {
    for (const auto& [pk, name] : keys) order += (order.empty() ? "" : ", ") + quoteName(name) + " NULLS LAST";
    return order;
  }
  for (const auto& [pk, name] : keys) order += (order.empty() ? "" : ", ") + quoteName(name);
  for (const auto& name : all) order += (order.empty() ? "" : ", ") + quoteName(name);
  return order;
}

}  // namespace

const std::vector<std::string_view>& dumpTables() {
  static const std::vector<std::string_view> tables = {
      "計算",           "小口型枠",         "派生",               "単重アンマッチ",       "定尺集計",
      "部位階別集計",   "外構部位階別集計", "部位別集計",         "外構部位別集計",       "階別集計",
      "外構階別集計",   "部材別集計",       "外構部材別集計",     "部位階別集計定尺",     "部位別集計定尺",
      "階別集計定尺",   "部材別集計定尺",   "定着プレート部位階別集計", "外構定着プレート部位階別集計",
      "鉄筋架台集計",   "かんざし筋集計",   "躯体材料別集計",     "総合構造比率集計",     "部位階記号別チェック"};
  return tables;
}

void writeTableDump(platform::db::Connection& project, std::string_view table, std::ostream& out) {
  if (!tableExists(project, table)) return;
  // Stepped row by row and written as it comes, none kept: the dump of a large building holds
  // one row, not the table (the engine's sort spills to its temporary files).
  platform::db::Statement rows = project.prepare("SELECT * FROM " + quoteName(table) + " ORDER BY " + orderOf(project, table));
  out << '[' << table << "]\n";
  const auto columns = rows.noRows().columns();
  for (std::size_t i = 0; i < columns.size(); ++i) out << (i ? "\t" : "") << columns[i];
  out << '\n';
  std::string line;
  rows.forEach([&](const platform::db::RowView& row) {
    line.clear();
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i) line += '\t';
      line += fieldText(row[i]);
    }
    line += '\n';
    out << line;
    return true;
  });
  out << '\n';
}

void writeResultDump(platform::db::Connection& project, std::ostream& out) {
  for (std::string_view table : dumpTables()) writeTableDump(project, table, out);
}

void writeResultDumpFile(platform::db::Connection& project, const std::filesystem::path& file) {
  writeTablesDumpFile(project, dumpTables(), file);
}

void writeTablesDumpFile(platform::db::Connection& project, const std::vector<std::string_view>& tables,
                         const std::filesystem::path& file) {
  // Written whole: a dump stopped half-way leaves the one before as it was.
  platform::files::WholeFileWriter out(file);
  if (!out.ok()) throw std::runtime_error("cannot create the dump file " + file.string() + ": " + out.errorText());
  for (std::string_view table : tables) writeTableDump(project, table, out.stream());
  if (!out.commit()) throw std::runtime_error("cannot write the dump file " + file.string() + ": " + out.errorText());
}

}  // namespace estimator::app::batch
