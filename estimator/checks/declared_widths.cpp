#include "estimator/checks/declared_widths.h"

#include <map>
#include <mutex>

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
    if (t.rfind("varchar(", 0) != 0 || t.back() != ')') continue;
    const int width = std::atoi(t.c_str() + 8);
    if (width > 0) out.push_back({c.name, width});
  }
  return out;
}

}  // namespace

const std::vector<DeclaredField>& declaredFields(std::string_view table) {
  static std::mutex guard;
  static std::map<std::string, std::vector<DeclaredField>, std::less<>> byTable;
  std::lock_guard lock(guard);
  const std::string key = data::nameKey(table);
  auto it = byTable.find(key);
  if (it == byTable.end()) it = byTable.emplace(key, readFields(table)).first;
  return it->second;  // entries are never removed: the reference stays good
}

int declaredWidth(std::string_view table, std::string_view column) {
  const std::string key = data::nameKey(column);
  for (const DeclaredField& f : declaredFields(table))
    if (data::nameKey(f.column) == key) return f.width;
  return 0;
}

std::string_view queryTable(std::string_view sql) {
  const auto at = sql.find(" FROM ");
  if (at == std::string_view::npos) return {};
  std::string_view rest = sql.substr(at + 6);
  const auto end = rest.find_first_of(" ;\n");
  return rest.substr(0, end);
}

std::size_t characterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace estimator::checks
