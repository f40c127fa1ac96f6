#pragma once
// Small pieces the converters share: the parameter list of a bound insert, the progress step at
// the first table of a group, and the naming of the table whose step failed.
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
