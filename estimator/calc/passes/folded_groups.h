#pragma once
// Grouped sums whose groups hold texts, grouped in two stages. The query groups by the texts'
// bytes (each text key cast to plain text, which both engines group natively) and orders its rows
// by the key with the texts under the text collation, then by each group's first row; this merges
// the neighbours whose keys are equal under the collation. So the server sorts and groups no row
// through its text type's comparison (a function of its own language, a call for every pair
// compared), and both engines give the groups, the sums and the order the text collation's
// grouping gives, each merged group's texts as its first row wrote them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::calc::passes {

// rows: the key in columns [0, keyCount), its texts compared folded and every other value as it
// is; sums: the columns to add (whole numbers or Null). Every other column is the first row's.
std::vector<std::vector<platform::db::Value>> mergeFoldedGroups(const platform::db::Rows& rows, std::size_t keyCount,
                                                                const std::vector<std::size_t>& sums);
// The same for rows the program grouped (GroupedSums), taken.
std::vector<std::vector<platform::db::Value>> mergeFoldedGroups(std::vector<std::vector<platform::db::Value>>&& rows,
                                                                std::size_t keyCount, const std::vector<std::size_t>& sums);

// The same merge for rows taken one at a time as a query steps, holding one group: add() hands
// back the group before once a row starts the next, finish() the last.
class FoldedGroupMerger {
 public:
  FoldedGroupMerger(std::size_t keyCount, std::vector<std::size_t> sums)
      : keyCount_(keyCount), sums_(std::move(sums)), heldFolded_(keyCount), folded_(keyCount) {}
  std::optional<std::vector<platform::db::Value>> add(std::vector<platform::db::Value>&& row);
  std::optional<std::vector<platform::db::Value>> finish();

 private:
  std::size_t keyCount_;
  std::vector<std::size_t> sums_;
  std::optional<std::vector<platform::db::Value>> held_;
  std::vector<std::string> heldFolded_, folded_;  // the held group's key texts folded, the new row's
};

// The first stage grouped in the program, where one read of a table feeds several totals: what
// "SELECT key…, SUM(v)…, MIN(rowid) … GROUP BY key… ORDER BY order…, MIN(rowid)" gives, with
// each text key cast to plain text (grouped by its bytes). The order compares as the embedded
// engine does: Null first, numbers by value, texts under the text collation (or by their bytes),
// so the groups, sums and order are the query's on either engine.
class GroupedSums {
 public:
  struct OrderKey {
    std::size_t column;     // of the key
    bool collated = false;  // a text under the text collation, else compared as it is
  };
  GroupedSums(std::size_t keyCount, std::size_t sumCount) : keyCount_(keyCount), sumCount_(sumCount) {}
  // One row (or one group of an engine's finer grouping): its key (the values at positions
  // `key` of `values`), its values to add (whole numbers or Null, skipped as SUM skips them)
  // and its first row.
  void add(const std::vector<platform::db::Value>& values, const std::vector<std::size_t>& key, const platform::db::Value* sums,
           std::int64_t first);
  bool empty() const { return groups_.empty(); }
  // The groups as rows (key…, sums…, first row), ordered by `order` and then, when byFirst, by
  // their first rows; the groups are taken, none is left. The order must be total (byFirst
  // makes it so).
  std::vector<std::vector<platform::db::Value>> take(const std::vector<OrderKey>& order, bool byFirst);

 private:
  std::size_t keyCount_, sumCount_;
  std::unordered_map<std::string, std::size_t> index_;  // the key's bytes → group
  std::vector<std::vector<platform::db::Value>> groups_;
  std::string encoded_, last_;  // this key's bytes, the last row's
  std::size_t lastGroup_ = 0;
};

// The columns of a list written "a, b, c".
std::vector<std::string> columnList(const std::string& list);

// The GROUP BY and ORDER BY lists of columns, the texts among them (text(column)) cast to plain
// text: ordered under the text collation, or bytewise (COLLATE BINARY) where the texts are to stay
// apart by their bytes.
struct FoldedKeys {
  std::string grouped, ordered;
};
FoldedKeys foldedKeys(const std::vector<std::string>& columns, const std::function<bool(const std::string&)>& text,
                      bool bytewise = false);

}  // namespace estimator::calc::passes
