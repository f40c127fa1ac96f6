#pragma once
// One coding-sheet record as the checks see it: its fields by name, each fixed-width text. A
// field is filled when it holds something other than blanks, blank when it holds only blanks. A
// Null text field of an input table (a damaged or hand-edited file: the sheets never store one)
// reads as the blanks its sheet would have stored, so every rule that takes a blank field takes
// it too; a column the table lacks, or a Null of another kind, is neither, so no rule fires on it.
//
// Names compare with full-width ASCII letters taken as half-width ("ＳＥＱ" is "SEQ"). The
// records of one query share one index of its column names.
#include <functional>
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
  // table: the input table the rows are of, for its Null text fields to read as blanks.
  FieldRow(const platform::db::Rows& rows, const platform::db::Rows::Row& row, std::string_view table = {});
  FieldRow(const FieldRow& other);
  FieldRow(FieldRow&& other) noexcept;
  FieldRow& operator=(const FieldRow& other);
  FieldRow& operator=(FieldRow&& other) noexcept;
  ~FieldRow() = default;

  // Hands the records of a query to fn one at a time, read straight off the statement and not
  // kept; fn returns false to stop. A field is read off the statement (one copy of its text) the
  // first time it is asked for, so the columns no rule of a record reads cost nothing; a record
  // copied or moved away reads all its fields first. The records share one index of the query's
  // column names. The table is the one the query reads FROM.
  static void each(platform::db::Connection& db, std::string_view sql, const std::function<bool(FieldRow&)>& fn);
  // The records of a query in groups, so that a large table is never held whole: a group runs
  // from a record that opens() (or the first record) up to the next record that opens(), and is
  // handed to fn followed by that next record when there is one, so that look-ahead to it works
  // by index. fn gets the records and how many of them are the group's own; it returns false to
  // stop.
  using Group = std::vector<FieldRow>;
  static void eachGroup(platform::db::Connection& db, std::string_view sql, bool (*opens)(const FieldRow&),
                        const std::function<bool(const Group&, std::size_t own)>& fn);

  // The field's text; "" for Null or a missing column.
  const std::string& text(std::string_view name) const;
  // The field's text, or null for Null or a missing column: one look-up for a rule that asks
  // whether a field is filled and then tests its text.
  const std::string* textOf(std::string_view name) const;
  bool isNull(std::string_view name) const;
  bool filled(std::string_view name) const;
  bool blank(std::string_view name) const;

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Columns = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;
  struct Index;  // a query's Columns and a memo of the last look-ups

 private:
  FieldRow() = default;
  // Starts the record over on the statement's next row, none of its fields read.
  void viewRow(std::shared_ptr<const Index> index, const platform::db::RowView& view, const int* widths);
  // Reads every field not read yet, after which the record no longer needs the statement.
  void readAll() const;
  const std::optional<std::string>& value(std::size_t column) const {
    if (view_ && !read_[column]) readField(column);
    return values_[column];
  }
  void readField(std::size_t column) const;
  const std::optional<std::string>* find(std::string_view name) const;

  std::shared_ptr<const Index> index_;
  // Of a record of each() on its row: values_ holds the fields read_ marks, the rest are read
  // off view_ when asked for. Without view_ every field is in values_.
  mutable std::vector<std::optional<std::string>> values_;
  mutable std::vector<unsigned char> read_;
  mutable const platform::db::RowView* view_ = nullptr;
  const int* widths_ = nullptr;
};

}  // namespace estimator::checks
