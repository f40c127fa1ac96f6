#pragma once
// One coding-sheet record as the checks see it: its fields by name, each fixed-width text or
// Null. A field is filled when it holds something other than blanks, blank when it holds only
// blanks; a Null field (or a column the table lacks) is neither, so no rule fires on it.
//
// Names compare with full-width ASCII letters taken as half-width ("ＳＥＱ" is "SEQ"). The
// records of one query share one index of its column names.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Columns = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;

 private:
  const std::optional<std::string>* find(std::string_view name) const;

  std::shared_ptr<const Columns> columns_;
  std::vector<std::optional<std::string>> values_;
};

}  // namespace estimator::checks
