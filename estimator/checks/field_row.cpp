#include "estimator/checks/field_row.h"

#include "platform/text/width.h"

namespace estimator::checks {

namespace {
const std::string kEmpty;
}

FieldRow::FieldRow(const platform::db::Rows& rows, const platform::db::Rows::Row& row) {
  for (std::size_t i = 0; i < rows.columns().size(); ++i)
    fields_.emplace(platform::text::fullAsciiToHalf(rows.columns()[i]), platform::db::asOptionalText(row[i]));
}

const std::string& FieldRow::text(std::string_view name) const {
  const auto it = fields_.find(platform::text::fullAsciiToHalf(name));
  return it == fields_.end() || !it->second ? kEmpty : *it->second;
}

bool FieldRow::isNull(std::string_view name) const {
  const auto it = fields_.find(platform::text::fullAsciiToHalf(name));
  return it == fields_.end() || !it->second;
}

bool FieldRow::filled(std::string_view name) const { return !isNull(name) && !isBlank(text(name)); }
bool FieldRow::blank(std::string_view name) const { return !isNull(name) && isBlank(text(name)); }

}  // namespace estimator::checks
