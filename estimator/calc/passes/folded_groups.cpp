#include "estimator/calc/passes/folded_groups.h"

#include <string>

#include "platform/text/width.h"

namespace estimator::calc::passes {

using platform::db::Value;

namespace {

bool sameKey(const Value& a, const Value& b, const std::string& foldedA, const std::string& foldedB) {
  if (std::holds_alternative<std::string>(a) && std::holds_alternative<std::string>(b)) return foldedA == foldedB;
  return a == b;
}

Value added(const Value& a, const Value& b) {
  if (platform::db::isNull(a)) return b;
  if (platform::db::isNull(b)) return a;
  if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b))
    return std::get<std::int64_t>(a) + std::get<std::int64_t>(b);
  return platform::db::asDouble(a) + platform::db::asDouble(b);
}

}  // namespace

std::vector<std::vector<Value>> mergeFoldedGroups(const platform::db::Rows& rows, std::size_t keyCount,
                                                  const std::vector<std::size_t>& sums) {
  std::vector<std::vector<Value>> out;
  std::vector<std::string> lastFolded(keyCount), folded(keyCount);
  for (const auto r : rows) {
    std::vector<Value> row(r.size());
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = r[i];
    for (std::size_t i = 0; i < keyCount; ++i)
      folded[i] = std::holds_alternative<std::string>(row[i]) ? platform::text::collationKey(std::get<std::string>(row[i])) : std::string();
    bool same = !out.empty();
    for (std::size_t i = 0; same && i < keyCount; ++i) same = sameKey(out.back()[i], row[i], lastFolded[i], folded[i]);
    if (!same) {
      out.push_back(std::move(row));
      lastFolded.swap(folded);
      continue;
    }
    for (const std::size_t s : sums) out.back()[s] = added(out.back()[s], row[s]);
  }
  return out;
}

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
