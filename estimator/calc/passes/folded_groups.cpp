/*
 * Merges grouped rows whose text keys fold alike, and groups rows in memory. FoldedGroupMerger
 * holds one row and compares the next with it, so rows with equal keys must arrive next to each
 * other; mergeFoldedGroups runs it over a whole result. GroupedSums instead finds each row's group
 * through an index of encoded keys, accepts rows in any order and sorts them in take. The merger
 * and GroupedSums add values by the same null rule. columnList and foldedKeys prepare the column
 * lists for grouping and ordering.
 */
#include "estimator/calc/passes/folded_groups.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "platform/db/collation/collation.h"
#include "platform/text/width.h"

namespace estimator::calc::passes {

using platform::db::Value;

namespace {

// Texts match by their folded form. Other values must agree in type as well as value, so an
// integer 1 and a real 1.0 are different keys here, unlike in encode.
bool sameKey(const Value& a, const Value& b, const std::string& foldedA, const std::string& foldedB) {
  if (std::holds_alternative<std::string>(a) && std::holds_alternative<std::string>(b)) return foldedA == foldedB;
  return a == b;
}

// Null counts as absent, as in an SQL SUM: null and 5 give 5, and only two nulls give null. Two
// integers stay an exact integer; any other pair is added as doubles.
Value added(const Value& a, const Value& b) {
  if (platform::db::isNull(a)) return b;
  if (platform::db::isNull(b)) return a;
  if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b))
    return std::get<std::int64_t>(a) + std::get<std::int64_t>(b);
  return platform::db::asDouble(a) + platform::db::asDouble(b);
}

// makeRow(r) makes the row of r (a copy, or r itself moved).
template <class RowsT, class MakeRow>
std::vector<std::vector<Value>> mergeRows(RowsT& rows, std::size_t keyCount, const std::vector<std::size_t>& sums, MakeRow makeRow) {
  std::vector<std::vector<Value>> out;
  FoldedGroupMerger merger(keyCount, sums);
  for (auto&& r : rows)
    if (auto done = merger.add(makeRow(r))) out.push_back(std::move(*done));
  // The merger still holds the last group when the rows run out; without this call it would be
  // lost.
  if (auto done = merger.finish()) out.push_back(std::move(*done));
  return out;
}

// The embedded engine's order of two values: Null, then numbers by value, then texts.
int compareValues(const Value& a, const Value& b, bool collated) {
  const auto rank = [](const Value& v) { return platform::db::isNull(v) ? 0 : std::holds_alternative<std::string>(v) ? 2 : 1; };
  const int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra == 2) {
    const std::string& x = std::get<std::string>(a);
    const std::string& y = std::get<std::string>(b);
    if (collated)
      return platform::db::collation::jtextCompare(nullptr, static_cast<int>(x.size()), x.data(), static_cast<int>(y.size()), y.data());
    return x.compare(y);
  }
  // Integers are compared as such because doubles cannot tell all of them apart: 9007199254740993
  // would equal 9007199254740992.
  if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b)) {
    const std::int64_t x = std::get<std::int64_t>(a), y = std::get<std::int64_t>(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  const double x = platform::db::asDouble(a), y = platform::db::asDouble(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

// A key value's bytes for grouping: numbers equal by value group together, as the engine groups.
void encode(std::string& out, const Value& v) {
  std::int64_t whole = 0;
  if (platform::db::isNull(v)) {
    out += 'n';
    return;
  }
  if (const auto* s = std::get_if<std::string>(&v)) {
    // The length goes before the text so that joined keys stay distinct: "ab", "c" and "a", "bc"
    // would otherwise give the same bytes.
    const auto n = static_cast<std::uint32_t>(s->size());
    out += 's';
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
    out += *s;
    return;
  }
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    whole = *i;
  } else {
    const double d = platform::db::asDouble(v);
    // The range is tested first, since casting a double beyond 64 bits is undefined; written as a
    // negation, the test also sends NaN this way. A real 2.0 goes on to be encoded like the
    // integer 2, while 2.5 keeps its own bytes.
    if (!(d >= -9.2e18 && d <= 9.2e18) || static_cast<double>(static_cast<std::int64_t>(d)) != d) {
      out += 'd';
      out.append(reinterpret_cast<const char*>(&d), sizeof d);
      return;
    }
    whole = static_cast<std::int64_t>(d);
  }
  out += 'i';
  out.append(reinterpret_cast<const char*>(&whole), sizeof whole);
}

}  // namespace

std::vector<std::vector<Value>> mergeFoldedGroups(const platform::db::Rows& rows, std::size_t keyCount,
                                                  const std::vector<std::size_t>& sums) {
  return mergeRows(rows, keyCount, sums, [](const platform::db::Rows::Row& r) {
    std::vector<Value> row(r.size());
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = r[i];
    return row;
  });
}

std::vector<std::vector<Value>> mergeFoldedGroups(std::vector<std::vector<Value>>&& rows, std::size_t keyCount,
                                                  const std::vector<std::size_t>& sums) {
  std::vector<std::vector<Value>> out = mergeRows(rows, keyCount, sums, [](std::vector<Value>& r) { return std::move(r); });
  // The rows were moved out one by one, so only emptied shells are left to drop.
  rows.clear();
  return out;
}

// Returns the finished group when the key changes and nothing otherwise, also for the very first
// row. Columns that are neither key nor sum keep the values of the group's first row.
std::optional<std::vector<Value>> FoldedGroupMerger::add(std::vector<Value>&& row) {
  for (std::size_t i = 0; i < keyCount_; ++i)
    folded_[i] = std::holds_alternative<std::string>(row[i]) ? platform::text::collationKey(std::get<std::string>(row[i])) : std::string();
  // With no row held, the loop does not start and the empty held_ is never read.
  bool same = held_.has_value();
  for (std::size_t i = 0; same && i < keyCount_; ++i) same = sameKey((*held_)[i], row[i], heldFolded_[i], folded_[i]);
  if (same) {
    for (const std::size_t s : sums_) (*held_)[s] = added((*held_)[s], row[s]);
    return std::nullopt;
  }
  std::optional<std::vector<Value>> done = std::move(held_);
  held_ = std::move(row);
  heldFolded_.swap(folded_);
  return done;
}

std::optional<std::vector<Value>> FoldedGroupMerger::finish() {
  std::optional<std::vector<Value>> done = std::move(held_);
  // Moving from an optional leaves it engaged; without the reset, the next add would compare its
  // row with an emptied one.
  held_.reset();
  return done;
}

// A group is laid out as keys, sums, then the lowest first: with two keys and three sums, columns
// 0 and 1, 2 to 4, and 5. The key must name keyCount_ columns, and sums must point to at least
// sumCount_ values.
void GroupedSums::add(const std::vector<Value>& values, const std::vector<std::size_t>& key, const Value* sums, std::int64_t first) {
  encoded_.clear();
  for (const std::size_t k : key) encode(encoded_, values[k]);
  // Rows come much as they were written, one mark's after another: mostly the last row's group.
  if (groups_.empty() || encoded_ != last_) {
    const auto [it, fresh] = index_.try_emplace(encoded_, groups_.size());
    if (fresh) {
      std::vector<Value> group;
      group.reserve(keyCount_ + sumCount_ + 1);
      for (const std::size_t k : key) group.push_back(values[k]);
      // The added sum columns start as null, so the first value added to them is taken over as it
      // is.
      group.resize(keyCount_ + sumCount_ + 1);
      group.back() = first;
      groups_.push_back(std::move(group));
    }
    lastGroup_ = it->second;
    last_.swap(encoded_);
  }
  std::vector<Value>& group = groups_[lastGroup_];
  for (std::size_t s = 0; s < sumCount_; ++s) group[keyCount_ + s] = added(group[keyCount_ + s], sums[s]);
  if (first < std::get<std::int64_t>(group.back())) group.back() = first;
}

// Sorts positions rather than rows and then moves each row out once. The columns in order refer to
// the group layout, sums included. Afterwards the object is empty and can collect again.
std::vector<std::vector<Value>> GroupedSums::take(const std::vector<OrderKey>& order, bool byFirst) {
  index_.clear();
  std::vector<std::size_t> at(groups_.size());
  std::iota(at.begin(), at.end(), std::size_t{0});
  std::sort(at.begin(), at.end(), [&](std::size_t a, std::size_t b) {
    const std::vector<Value>& x = groups_[a];
    const std::vector<Value>& y = groups_[b];
    for (const OrderKey& k : order)
      if (const int c = compareValues(x[k.column], y[k.column], k.collated); c != 0) return c < 0;
    // Breaks ties by the earliest row; without byFirst, groups that compare equal come in no
    // defined order.
    return byFirst && std::get<std::int64_t>(x.back()) < std::get<std::int64_t>(y.back());
  });
  std::vector<std::vector<Value>> out;
  out.reserve(at.size());
  for (const std::size_t i : at) out.push_back(std::move(groups_[i]));
  groups_.clear();
  last_.clear();
  return out;
}

// Splits at a comma followed by a blank and nowhere else: "a, b" gives two names, "a,b" one, and
// an empty list none. An expression that itself contains ", " would be cut apart.
std::vector<std::string> columnList(const std::string& list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(", ", start);
    if (end == std::string::npos) end = list.size();
    out.push_back(list.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// Wraps only the text columns in a cast. With 記号 as text, 階コード and 記号 give "階コード, CAST(記号 AS
// TEXT)" for grouping, and the same with " COLLATE jtext" at the end for ordering. That order puts
// marks that fold alike side by side, as FoldedGroupMerger needs; bytewise asks for plain byte
// order instead.
FoldedKeys foldedKeys(const std::vector<std::string>& columns, const std::function<bool(const std::string&)>& text,
                      bool bytewise) {
  FoldedKeys keys;
  for (const std::string& c : columns) {
    const bool isText = text(c);
    const std::string grouped = isText ? "CAST(" + c + " AS TEXT)" : c;
    keys.grouped += (keys.grouped.empty() ? "" : ", ") + grouped;
    keys.ordered += (keys.ordered.empty() ? "" : ", ") + (isText ? grouped + (bytewise ? " COLLATE BINARY" : " COLLATE jtext") : grouped);
  }
  return keys;
}

}  // namespace estimator::calc::passes
