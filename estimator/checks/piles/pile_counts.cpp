/*
 * Reads pile take-off rows, from the table or from a screen grid, into the same four texts and
 * counts the rules they break against the project's pile names. Both readers feed Kui_HiroiChk, so
 * one set of rules serves either source. The grid gives texts padded to their cells and the table
 * gives whatever is stored, so names lose their trailing blanks on both sides before they are
 * compared.
 */
#include "estimator/checks/piles/pile_counts.h"

#include "estimator/checks/validators.h"
#include "estimator/shell/field_text.h"

namespace estimator::checks::piles {

namespace {

using platform::db::Value;

std::string text(const Value& v) { return platform::db::isNull(v) ? std::string() : platform::db::asText(v); }

std::string withoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A field that is a well-formed non-zero whole number of its own width. The width counts
// characters: a field is half-width text.
bool nonZeroNumber(const std::string& field) {
  return checks::Fld_NumChkNonZero(field, static_cast<int>(field.size()));
}

}  // namespace

std::vector<PileRow> Kui_HiroiRead(platform::db::Connection& project) {
  std::vector<PileRow> rows;
  for (const auto& r : project.query("SELECT 杭名, ＧＬ下, 基礎深さ, 本数 FROM 杭拾い ORDER BY キー"))
    rows.push_back({text(r[0]), text(r[1]), text(r[2]), text(r[3])});
  return rows;
}

std::vector<PileRow> Kui_HiroiRead(const GridCells& cells, int count) {
  std::vector<PileRow> rows;
  // An unset function would throw when called, so it reads as no rows instead.
  if (!cells) return rows;
  // Keeps each character in its column: the cells "1", empty, "2", empty give "1 2 ". Dropping the
  // empty cells would turn them into "12", another number.
  auto joined = [&](int row, int first, int last) {
    std::string s;
    for (int c = first; c <= last; ++c) {
      const std::string cell = cells(row, c);
      s += cell.empty() ? std::string(" ") : cell;
    }
    return s;
  };
  for (int r = 1; r <= count; ++r) rows.push_back({joined(r, 3, 6), joined(r, 7, 10), joined(r, 11, 14), joined(r, 15, 17)});
  return rows;
}

std::vector<std::string> Kui_ListRead(platform::db::Connection& project) {
  const char* column = project.columnExists("杭リスト", "杭名") ? "杭名" : "記号";
  std::vector<std::string> names;
  for (const auto& r : project.query(std::string("SELECT ") + column + " FROM 杭リスト ORDER BY キー"))
    names.push_back(withoutTrailingBlanks(text(r[0])));
  return names;
}

int Kui_NamePos(const std::vector<std::string>& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i) + 1;
  return 0;
}

long Kui_HiroiChk(platform::db::Connection& project, const std::vector<PileRow>& rows) {
  // Leaves before the DELETE, so a call without rows keeps the findings already stored.
  if (rows.empty()) return 0;
  const std::vector<std::string> names = Kui_ListRead(project);
  project.exec("DELETE FROM エラーリスト WHERE 区分 = 'P9'");
  long errors = 0;
  for (const PileRow& r : rows) {
    if (shell::isBlankText(r.name + r.belowGround + r.foundationDepth + r.count)) continue;
    // A depth of a lone 0 is a depth, not a malformed number.
    auto badDepth = [](const std::string& d) { return d != "    0" && !shell::isBlankText(d) && !nonZeroNumber(d); };
    if (badDepth(r.belowGround)) ++errors;
    if (badDepth(r.foundationDepth)) ++errors;
    // Unlike a depth, a count has no exception for zero.
    if (!shell::isBlankText(r.count) && !nonZeroNumber(r.count)) ++errors;
    const bool nameBlank = shell::isBlankText(r.name);
    // Adds one finding however many fields are missing. A row holding just a well-formed count
    // gives two in all: one here and one for its blank name below.
    if ((nameBlank && !shell::isBlankText(r.belowGround + r.foundationDepth + r.count)) ||
        (!nameBlank && (shell::isBlankText(r.belowGround) || shell::isBlankText(r.foundationDepth) || shell::isBlankText(r.count))))
      ++errors;
    // A blank name is never a pile of the list, even where the list has an empty row.
    if (nameBlank || Kui_NamePos(names, withoutTrailingBlanks(r.name)) == 0) ++errors;
  }
  return errors;
}

long Kui_ErrCount(platform::db::Connection& project, int source, const GridCells& cells, int gridRows) {
  const std::vector<PileRow> rows = source != 0 ? Kui_HiroiRead(project) : Kui_HiroiRead(cells, gridRows);
  return Kui_HiroiChk(project, rows);
}

}  // namespace estimator::checks::piles
