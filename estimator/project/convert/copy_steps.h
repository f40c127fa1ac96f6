#pragma once
// Small pieces the converters share: the parameter list of a bound insert, the progress step at
// the first table of a group (and the groups of the main list of versions 3.0 to 4.0, which the
// import and the export show alike), and the naming of the table whose step failed.
#include <string>

#include "estimator/project/convert/old_project_import.h"

namespace estimator::project::convert::steps {

inline std::string placeholders(std::size_t n) {
  std::string s;
  for (std::size_t i = 1; i <= n; ++i) s += (i > 1 ? ", ?" : "?") + std::to_string(i);
  return s;
}

struct GroupStart {
  std::size_t index;
  const char* caption;
  int percent;
};

inline constexpr GroupStart kOldVersionGroups[] = {{0, "概要", 10},  {14, "基準", 10}, {21, "基礎", 20}, {23, "柱", 30},
                                                   {25, "梁", 40},   {27, "床", 50},   {33, "壁", 60},   {38, "階段", 70},
                                                   {40, "雑", 80},   {43, "その他", 90}};

// Runs one table's work; a failure names the table.
template <typename F>
void forTable(const std::string& table, F&& work) {
  try {
    work();
  } catch (const ConvertError&) {
    throw;
  } catch (const std::exception& e) {
    throw ConvertError::ofTable(table, e);
  }
}

}  // namespace estimator::project::convert::steps
