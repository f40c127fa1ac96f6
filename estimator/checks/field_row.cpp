#include "estimator/checks/field_row.h"

#include "platform/text/width.h"

namespace estimator::checks {

namespace {

const std::string kEmpty;

// Full-width ASCII (U+FF01 to U+FF5E) is encoded from EF BC or EF BD.
bool hasFullAscii(std::string_view s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) == 0xEF && (static_cast<unsigned char>(s[i + 1]) & 0xFE) == 0xBC) return true;
  return false;
}

// The column index of a query, built once for all its records (the last query's is kept).
std::shared_ptr<const FieldRow::Columns> columnsOf(const std::vector<std::string>& names) {
  thread_local std::vector<std::string> lastNames;
  thread_local std::shared_ptr<const FieldRow::Columns> last;
  if (last && names == lastNames) return last;
  auto columns = std::make_shared<FieldRow::Columns>();
  std::vector<std::string> converted;
  for (const std::string& name : names) converted.push_back(platform::text::fullAsciiToHalf(name));
  for (std::size_t i = 0; i < names.size(); ++i) columns->emplace(converted[i], i);
  // The names as the table spells them too, where they lead to the same column, so that most
  // look-ups need no conversion.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (columns->at(converted[i]) == i) columns->emplace(names[i], i);
  lastNames = names;
  last = std::move(columns);
  return last;
}

}  // namespace

FieldRow::FieldRow(const platform::db::Rows& rows, const platform::db::Rows::Row& row) : columns_(columnsOf(rows.columns())) {
  values_.reserve(rows.columns().size());
  for (std::size_t i = 0; i < rows.columns().size(); ++i) values_.push_back(platform::db::asOptionalText(row[i]));
}

const std::optional<std::string>* FieldRow::find(std::string_view name) const {
  auto it = columns_->find(name);
  if (it == columns_->end() && hasFullAscii(name)) it = columns_->find(platform::text::fullAsciiToHalf(name));
  return it == columns_->end() ? nullptr : &values_[it->second];
}

const std::string& FieldRow::text(std::string_view name) const {
  const auto* v = find(name);
  return v && *v ? **v : kEmpty;
}

bool FieldRow::isNull(std::string_view name) const {
  const auto* v = find(name);
  return !v || !*v;
}

bool FieldRow::filled(std::string_view name) const { return !isNull(name) && !isBlank(text(name)); }
bool FieldRow::blank(std::string_view name) const { return !isNull(name) && isBlank(text(name)); }

}  // namespace estimator::checks
