#pragma once
// One coding-sheet record as the checks see it: its fields by name, each fixed-width text or
// Null. A field is filled when it holds something other than blanks, blank when it holds only
// blanks; a Null field (or a column the table lacks) is neither, so no rule fires on it.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "estimator/checks/validators.h"
#include "platform/db/connection.h"

namespace estimator::checks {

class FieldRow {
 public:
  FieldRow(const platform::db::Rows& rows, const platform::db::Rows::Row& row);

  // The field's text; "" for Null or a missing column.
  const std::string& text(std::string_view name) const;
  bool isNull(std::string_view name) const;
  bool filled(std::string_view name) const;
  bool blank(std::string_view name) const;

 private:
  std::map<std::string, std::optional<std::string>, std::less<>> fields_;
};

}  // namespace estimator::checks
