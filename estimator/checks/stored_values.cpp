#include "estimator/checks/stored_values.h"

#include <cstdio>
#include <set>

#include "estimator/checks/declared_widths.h"
#include "estimator/data/ddl.h"
#include "estimator/shell/run/result_reset.h"
#include "platform/text/width.h"

namespace estimator::checks {

namespace {

bool inScope(const CheckContext& ctx, std::string_view table) {
  if (table == "雑拾い" || table == "雑拾いＡ") return true;
  const bool list = table == "階基準" || table.ends_with("リスト");
  return list ? ctx.mode != 3 : ctx.takeOffs();
}

// The code letters of the sheet's first record line: from the name of its category column
// ("区分Ｗ１" gives "W1"); the void list has none and files its rows under "V1".
std::string lettersOf(std::string_view table, const std::vector<DeclaredField>& fields) {
  for (const DeclaredField& f : fields)
    if (f.column.rfind("区分", 0) == 0) return platform::text::fullAsciiToHalf(std::string_view(f.column).substr(6));
  return table == "ボイドリスト" ? "V1" : "";
}

void checkTable(CheckContext& ctx, std::string_view table) {
  const std::vector<DeclaredField>& declared = declaredFields(table);
  if (declared.empty()) return;
  // A table the project lacks has no columns.
  std::set<std::string> present;
  for (const std::string& c : ctx.project.columnNames(table)) present.insert(data::nameKey(c));
  if (present.empty()) return;
  // An empty table has nothing to report: its two statements, long to prepare, are not made.
  if (ctx.project.query("SELECT 1 FROM " + std::string(table) + " LIMIT 1").empty()) return;
  std::vector<DeclaredField> fields;
  std::string seqColumn;
  for (const DeclaredField& f : declared) {
    if (!present.count(data::nameKey(f.column))) continue;
    fields.push_back(f);
    if (data::nameKey(f.column) == data::nameKey("SEQ")) seqColumn = f.column;
  }
  if (fields.empty() || seqColumn.empty()) return;
  const std::string letters = lettersOf(table, fields);
  const std::string name(table);

  // Records with a field longer than its width: only those are read whole.
  std::string columns, longer;
  for (const DeclaredField& f : fields) {
    columns += ", " + f.column;
    longer += std::string(longer.empty() ? "" : " OR ") + "length(" + f.column + ") > " + std::to_string(f.width);
  }
  ctx.project.each("SELECT " + seqColumn + columns + " FROM " + name + " WHERE " + longer + " ORDER BY キー", {},
                   [&](const platform::db::RowView& row) {
                     const std::string seq = platform::db::asText(row[0]);
                     for (std::size_t i = 0; i < fields.size(); ++i) {
                       const std::string text = platform::db::asText(row[i + 1]);
                       if (characterCount(text) > static_cast<std::size_t>(fields[i].width))
                         ctx.errors.add(letters, seq, kOverlongCode, fields[i].column);
                     }
                     return true;
                   });

  for (const auto row :
       ctx.project.query("SELECT キー FROM " + name + " GROUP BY キー HAVING count(*) > 1 OR キー IS NULL ORDER BY キー")) {
    std::string seq;
    if (!platform::db::isNull(row[0])) {
      char text[24];
      std::snprintf(text, sizeof text, "%4lld", static_cast<long long>(platform::db::asInt(row[0])));
      seq = text;
    }
    ctx.errors.add(letters, seq, kKeyCode, "キー");
  }
}

}  // namespace

void StoredValues_Check(CheckContext& ctx) {
  for (std::string_view table : shell::run::kSeqTables) {
    if (ctx.cancelled()) return;
    if (inScope(ctx, table)) checkTable(ctx, table);
  }
}

}  // namespace estimator::checks
