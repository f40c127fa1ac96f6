/*
 * Gathers the project tables that bars need into one BarTables value, and steps bar diameters down
 * a size series. After loadBarTables has run, materialOf and storey answer from memory without the
 * connection. Size_Down uses none of the tables and takes its series from constants.
 */
#include "estimator/shell/lookups/bar_tables.h"

#include <algorithm>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "platform/db/value.h"

namespace estimator::shell::lookups {

namespace db = platform::db;

std::string BarTables::materialOf(std::string_view strength, int diameter) const {
  return materials.code(strength, diameter).value_or("0");
}

// The pointer leads into storeys, so it is valid only while that vector is unchanged and its
// BarTables exists.
const BarTables::Storey* BarTables::storey(std::string_view name) const {
  for (const Storey& s : storeys)
    if (s.name == name) return &s;
  return nullptr;
}

BarTables loadBarTables(db::Connection& project) {
  BarTables t;
  t.anchorage.Teichaku_Load(project);
  // With NullCode::Empty a Null code is kept as "", so materialOf gives "0" for a missing row and
  // "" for a row without a code.
  t.materials = BarMaterials(project, MaterialMatch::Exact, NullCode::Empty);
  const StockLengthRow six = readStockLengths(project);
  if (six.present) {
    t.smallDiameter = six.smallDiameter;
    t.smallStock = six.small.toDouble();
    t.largeStock = six.large.toDouble();
  }
  for (const StoreyRow& s : readStoreys(project))
    t.storeys.push_back({s.horizontalName(), s.key, s.text(StoreyColumn::ConcreteHorizontal), s.text(StoreyColumn::ConcreteVertical)});
  return t;
}

std::string Size_Down(std::string_view diameter, int steps, bool international) {
  // Each series from its smallest step-down target; a diameter below 16 goes to 16.
  static const std::vector<int> standard = {16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
  static const std::vector<int> wide = {16, 18, 19, 20, 22, 25, 28, 29, 30, 32, 35, 36, 38, 40, 41, 43, 50, 51, 57};
  static const std::vector<int> standardSmall = {6, 9, 10, 13};
  static const std::vector<int> wideSmall = {6, 8, 9, 10, 12, 13, 14};
  if (steps != 1 && steps != 2) return "  ";
  const std::string t = trimSpaces(diameter);
  // At most three characters, all digits, so std::stoi can neither throw nor overflow.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 3) return "  ";
  int d = std::stoi(t);
  const std::vector<int>& series = international ? wide : standard;
  const std::vector<int>& small = international ? wideSmall : standardSmall;
  // These sizes are not in the series searched below and would come out as blanks there.
  if (std::find(small.begin(), small.end(), d) != small.end()) return "16";
  if (!international && d == 28) d = 29;  // the standard series has no 28: as 29
  const auto it = std::find(series.begin(), series.end(), d);
  if (it == series.end()) return "  ";
  // Clamped to the first entry: in the standard series 25 is at index 3, so two steps give index
  // 1, "19"; 19 is at index 1, so two steps would give -1 and end at "16".
  const auto pos = std::max<std::ptrdiff_t>(0, (it - series.begin()) - steps);
  return std::to_string(series[std::size_t(pos)]);
}

}  // namespace estimator::shell::lookups
