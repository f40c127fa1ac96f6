#include "estimator/shell/lookups/material_positions.h"

#include <functional>
#include <string>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/project_conditions.h"

namespace estimator::shell::lookups {

using platform::db::Connection;

namespace {

// The 1-based position of the first chosen row whose code matches, 0 for none.
int positionOf(Connection& conn, CodeTable table, const std::function<bool(const std::string&)>& matches) {
  int n = 0;
  for (const CodeRow& r : readCodeTable(conn, table, CodeChoice::Selected)) {
    ++n;
    if (matches(r.codeText())) return n;
  }
  return 0;
}

}  // namespace

int Katawaku_Pos(Connection& project, std::string_view kind) {
  return positionOf(project, CodeTable::Formworks, [&](const std::string& v) { return v == kind; });
}

int Con_Pos(Connection& project, std::string_view strength) {
  // The strength as stored (no trimming, no collation).
  int n = 0;
  for (const ConcreteRow& r : readConcretes(project, ConcreteChoice::Selected)) {
    ++n;
    if (r.strength == strength) return n;
  }
  return 0;
}

int Zaisyu_Pos(Connection& project, std::string_view grade) {
  const std::string wanted = trimSpaces(grade);
  return positionOf(project, CodeTable::Bars, [&](const std::string& v) { return trimSpaces(v) == wanted; });
}

}  // namespace estimator::shell::lookups
