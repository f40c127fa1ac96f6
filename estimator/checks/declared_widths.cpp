/*
 * Finds the declared widths of text fields by reading the varchar(n) types in the template's table
 * definition. Each table is read on first use and kept in a cache for the life of the program,
 * which both look-ups share. Two small helpers take the table name out of a query and count the
 * characters of a text.
 */
#include "estimator/checks/declared_widths.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "estimator/data/ddl.h"
#include "estimator/data/schema.h"

namespace estimator::checks {

namespace {

std::vector<DeclaredField> readFields(std::string_view table) {
  std::vector<DeclaredField> out;
  const auto def = data::tableDefinition(data::templateName(), table);
  if (!def) return out;
  for (const data::ColumnDef& c : def->columns) {
    const std::string& t = c.declType;
    // Other column types are skipped, so they have no width. The offset 8 below is the length of
    // "varchar(", and atoi stops at the bracket: "varchar(12)" gives 12.
    if (t.rfind("varchar(", 0) != 0 || t.back() != ')') continue;
    const int width = std::atoi(t.c_str() + 8);
    if (width > 0) out.push_back({c.name, width});
  }
  return out;
}

}  // namespace

namespace {

// A table's fields, and their widths by the name's key, so that a look-up converts one name.
struct TableFields {
  std::vector<DeclaredField> fields;
  std::unordered_map<std::string, int> widths;
};

const TableFields& tableFields(std::string_view table) {
  static std::mutex guard;
  static std::map<std::string, TableFields, std::less<>> byTable;
  // The lock covers both the search and the filling, so two threads cannot build the same entry.
  std::lock_guard lock(guard);
  const std::string key = data::nameKey(table);
  auto it = byTable.find(key);
  if (it == byTable.end()) {
    // A table without a definition is stored too, with no fields, and is not read again.
    TableFields t{readFields(table), {}};
    for (const DeclaredField& f : t.fields) t.widths.emplace(data::nameKey(f.column), f.width);  // the first of a key, as a scan finds
    it = byTable.emplace(key, std::move(t)).first;
  }
  return it->second;  // entries are never removed: the reference stays good
}

}  // namespace

const std::vector<DeclaredField>& declaredFields(std::string_view table) { return tableFields(table).fields; }

int declaredWidth(std::string_view table, std::string_view column) {
  const TableFields& t = tableFields(table);
  if (t.fields.empty()) return 0;
  const auto it = t.widths.find(data::nameKey(column));
  return it == t.widths.end() ? 0 : it->second;
}

std::string_view queryTable(std::string_view sql) {
  const auto at = sql.find(" FROM ");
  if (at == std::string_view::npos) return {};
  std::string_view rest = sql.substr(at + 6);
  // Without a closing character the name runs to the end of the text. The result points into sql,
  // which must outlive it.
  const auto end = rest.find_first_of(" ;\n");
  return rest.substr(0, end);
}

std::size_t characterCount(std::string_view utf8) {
  std::size_t n = 0;
  // Counts the bytes that do not continue a character: "柱A" has four bytes, two of them
  // continuations, and gives 2.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace estimator::checks
