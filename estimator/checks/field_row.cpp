#include "estimator/checks/field_row.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "estimator/checks/declared_widths.h"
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

// ASCII 21-7E as their full-width forms (U+FF01 to U+FF5E), everything else as it is.
std::string fullWidthLetters(std::string_view s) {
  std::string out;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u > 0x7E) {
      out += c;
      continue;
    }
    const unsigned code = 0xFF01 + (u - 0x21);
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace

constexpr int kMemoBits = 11;  // the memo's slots: 2,048

// The checks ask for their fields by literal, so a name's address finds its column again
// without hashing; a hit is confirmed against the name's text, as an address may be reused.
// The records of a query are checked on one thread, the memo is theirs.
// A slot is one cache line holding the name's bytes, so that a hit is confirmed without
// reading the name's own storage; longer names are looked up by hash every time.
struct FieldRow::Index {
  Columns columns;
  static constexpr std::size_t kMemoName = 48;
  struct alignas(64) Memo {
    const char* address = nullptr;
    std::uint32_t size = 0;
    std::int32_t column = -1;  // -1: no such column
    char name[kMemoName];
    bool holds(std::string_view n) const {
      return address == n.data() && size == n.size() && std::memcmp(name, n.data(), n.size()) == 0;
    }
  };
  mutable std::array<Memo, std::size_t{1} << kMemoBits> memo;
};

namespace {

// The column index of a query, built once for all its records (the last query's is kept).
std::shared_ptr<const FieldRow::Index> columnsOf(const std::vector<std::string>& names) {
  thread_local std::vector<std::string> lastNames;
  thread_local std::shared_ptr<const FieldRow::Index> last;
  if (last && names == lastNames) return last;
  auto index = std::make_shared<FieldRow::Index>();
  FieldRow::Columns* columns = &index->columns;
  std::vector<std::string> converted;
  for (const std::string& name : names) converted.push_back(platform::text::fullAsciiToHalf(name));
  for (std::size_t i = 0; i < names.size(); ++i) columns->emplace(converted[i], i);
  // The names as the table spells them too, where they lead to the same column, and with their
  // ASCII letters full-width (the checks' spelling of "ＳＥＱ", "区分Ｇ９"), so that look-ups
  // need no conversion.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (columns->at(converted[i]) == i) columns->emplace(names[i], i);
  for (std::size_t i = 0; i < names.size(); ++i) columns->emplace(fullWidthLetters(converted[i]), columns->at(converted[i]));
  lastNames = names;
  last = std::move(index);
  return last;
}

// The blanks a Null field of each column reads as: its declared width in the table, 0 for a
// column of no declared width (the Null stays).
// The last query's are kept, as the index of its names is.
const std::vector<int>& nullWidths(std::string_view table, const std::vector<std::string>& names) {
  thread_local std::string lastTable;
  thread_local std::vector<std::string> lastNames;
  thread_local std::vector<int> last;
  if (table == lastTable && names == lastNames && last.size() == names.size()) return last;
  last.assign(names.size(), 0);
  if (!table.empty() && !declaredFields(table).empty())
    for (std::size_t i = 0; i < names.size(); ++i) last[i] = declaredWidth(table, names[i]);
  lastTable = table;
  lastNames = names;
  return last;
}

std::optional<std::string> valueOf(platform::db::Value v, int nullWidth) {
  if (auto* text = std::get_if<std::string>(&v)) return std::move(*text);
  auto out = platform::db::asOptionalText(v);
  if (!out && nullWidth > 0) out = std::string(static_cast<std::size_t>(nullWidth), ' ');
  return out;
}

}  // namespace

FieldRow::FieldRow(const platform::db::Rows& rows, const platform::db::Rows::Row& row, std::string_view table)
    : index_(columnsOf(rows.columns())) {
  const std::vector<int>& widths = nullWidths(table, rows.columns());
  values_.reserve(rows.columns().size());
  for (std::size_t i = 0; i < rows.columns().size(); ++i) values_.push_back(valueOf(row[i], widths[i]));
}

FieldRow::FieldRow(const FieldRow& other) : index_(other.index_) {
  other.readAll();
  values_ = other.values_;
}

FieldRow::FieldRow(FieldRow&& other) noexcept : index_(std::move(other.index_)) {
  other.readAll();
  values_ = std::move(other.values_);
}

FieldRow& FieldRow::operator=(const FieldRow& other) {
  if (this != &other) *this = FieldRow(other);
  return *this;
}

FieldRow& FieldRow::operator=(FieldRow&& other) noexcept {
  if (this == &other) return *this;
  other.readAll();
  index_ = std::move(other.index_);
  values_ = std::move(other.values_);
  read_.clear();
  view_ = nullptr;
  widths_ = nullptr;
  return *this;
}

void FieldRow::viewRow(std::shared_ptr<const Index> index, const platform::db::RowView& view, const int* widths) {
  if (index_ != index) index_ = std::move(index);
  // The texts of the row before stay where they are (unmarked) until their fields are read again.
  values_.resize(view.size());
  read_.assign(view.size(), 0);
  view_ = &view;
  widths_ = widths;
}

void FieldRow::readField(std::size_t column) const {
  values_[column] = valueOf((*view_)[column], widths_[column]);
  read_[column] = 1;
}

void FieldRow::readAll() const {
  if (!view_) return;
  for (std::size_t i = 0; i < values_.size(); ++i)
    if (!read_[i]) readField(i);
  view_ = nullptr;
  read_.clear();
}

void FieldRow::each(platform::db::Connection& db, std::string_view sql, const std::function<bool(FieldRow&)>& fn) {
  std::shared_ptr<const Index> columns;
  std::vector<int> widths;
  // One record for every row: its storage is reused unless fn moved it away.
  FieldRow record;
  db.each(sql, {}, [&](const platform::db::RowView& row) {
    if (!columns) {
      columns = columnsOf(row.columns());
      widths = nullWidths(queryTable(sql), row.columns());
    }
    record.viewRow(columns, row, widths.data());
    const bool more = fn(record);
    record.view_ = nullptr;
    return more;
  });
}

void FieldRow::eachGroup(platform::db::Connection& db, std::string_view sql, bool (*opens)(const FieldRow&),
                         const std::function<bool(const Group&, std::size_t own)>& fn) {
  Group group;
  bool stopped = false;
  each(db, sql, [&](FieldRow& row) {
    const bool next = !group.empty() && opens(row);
    group.push_back(std::move(row));
    if (!next) return true;
    if (!fn(group, group.size() - 1)) {
      stopped = true;
      return false;
    }
    group.erase(group.begin(), group.end() - 1);
    return true;
  });
  if (!stopped && !group.empty()) fn(group, group.size());
}

const std::optional<std::string>* FieldRow::find(std::string_view name) const {
  // Names lie next to each other at any byte (literals) or 16 bytes apart (built names): the
  // address is spread over the slots by a multiplicative hash, not by its low bits.
  const std::uint64_t spread = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name.data())) ^ name.size()) * 0x9E3779B97F4A7C15ull;
  auto& memo = index_->memo[static_cast<std::size_t>(spread >> (64 - kMemoBits))];
  if (!memo.holds(name)) {
    const Columns& columns = index_->columns;
    auto it = columns.find(name);
    if (it == columns.end() && hasFullAscii(name)) it = columns.find(platform::text::fullAsciiToHalf(name));
    const std::int32_t column = it == columns.end() ? -1 : static_cast<std::int32_t>(it->second);
    if (name.size() > Index::kMemoName) return column < 0 ? nullptr : &value(static_cast<std::size_t>(column));
    memo.address = name.data();
    memo.size = static_cast<std::uint32_t>(name.size());
    memo.column = column;
    std::memcpy(memo.name, name.data(), name.size());
  }
  return memo.column < 0 ? nullptr : &value(static_cast<std::size_t>(memo.column));
}

const std::string* FieldRow::textOf(std::string_view name) const {
  const auto* v = find(name);
  return v && *v ? &**v : nullptr;
}

const std::string& FieldRow::text(std::string_view name) const {
  const auto* v = find(name);
  return v && *v ? **v : kEmpty;
}

bool FieldRow::isNull(std::string_view name) const {
  const auto* v = find(name);
  return !v || !*v;
}

bool FieldRow::filled(std::string_view name) const {
  const auto* v = find(name);
  return v && *v && !isBlank(**v);
}
bool FieldRow::blank(std::string_view name) const {
  const auto* v = find(name);
  return v && *v && isBlank(**v);
}

}  // namespace estimator::checks
