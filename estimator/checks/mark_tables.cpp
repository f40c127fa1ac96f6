#include "estimator/checks/mark_tables.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "platform/text/width.h"

namespace estimator::checks {

using platform::db::Value;

namespace {

std::string_view rtrim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The table a look-up of an element code searches.
std::optional<MarkTable> seekTableOf(int code) {
  switch (code) {
    case 1: return MarkTable::B;
    case 2: case 9: case 13: return MarkTable::S;
    case 3: case 4: case 7: case 8: return MarkTable::G;
    case 5: case 10: return MarkTable::W;
    case 6: return MarkTable::C;
    case 11: return MarkTable::X;
    case 14: return MarkTable::R;
    case 55: return MarkTable::W5;
    case 99: return MarkTable::G5;
    default: break;
  }
  if (code >= 21 && code <= 35) return MarkTable::Z;
  return std::nullopt;
}

// The field of a record by number, as its table offers it; nothing for a number it does not.
std::optional<Value> fieldOf(const MarkRecord& r, MarkTable t, int field) {
  switch (field) {
    case 1: return Value(std::int64_t{r.部位コード});
    case 2: return Value(std::int64_t{r.階コード});
    case 3: return Value(r.記号);
    case 4: return Value(r.ＳＥＱ);
    case 5: return Value(r.形状コード);
    case 6: return Value(std::int64_t{r.梁成});
    case 7: return Value(r.ハンチ長);
    case 8: return Value(r.ハンチ巾);
    case 9: return Value(r.ハンチ成);
    case 10: return Value(r.単位);
    case 11: return Value(r.区分);
    case 12: return Value(r.記号印刷);
    default: break;
  }
  switch (t) {
    case MarkTable::B:
      if (field == 13) return Value(r.断面短辺２);
      if (field == 14) return Value(r.断面長辺２);
      if (field == 15) return Value(r.断面高さ２);
      if (field == 16) return Value(r.断面高さ１);
      break;
    case MarkTable::G:
      if (field == 13) return Value(r.梁種別);
      break;
    case MarkTable::S:
      if (field == 15) return Value(r.床種別);
      if (field == 16) return Value(r.短辺ハンチ成);
      if (field == 17) return Value(r.短辺ハンチ長さ);
      if (field == 18) return Value(r.長辺ハンチ成);
      if (field == 19) return Value(r.長辺ハンチ長さ);
      break;
    case MarkTable::W:
      if (field == 14) return Value(r.壁種別);
      if (field == 15) return Value(r.縦筋梁成);
      break;
    case MarkTable::C:
      if (field == 16) return Value(r.柱種別);
      break;
    default: break;
  }
  return std::nullopt;
}

// The element code as its bytes, then the mark.
void lookupKey(std::string& key, int code, std::string_view mark) {
  key.assign(reinterpret_cast<const char*>(&code), sizeof code);
  key += mark;
}
std::string lookupKey(int code, std::string_view mark) {
  std::string key;
  lookupKey(key, code, mark);
  return key;
}

}  // namespace

bool markTableOf(int code, std::string_view category, MarkTable& out) {
  if (code == 5 || code == 10) {
    out = category == "W5" ? MarkTable::W5 : MarkTable::W;
    return true;
  }
  if (code == 55) return false;  // only a look-up code
  const auto t = seekTableOf(code);
  if (!t) return false;
  out = *t;
  return true;
}

void MarkTables::reset() {
  // Let go of the storage too: a cleared table kept room for every record (127 MB on the
  // 30-storey bench building) through the rest of the run.
  for (auto& t : tables_) std::vector<MarkRecord>().swap(t);
  for (auto& f : firstOf_) std::unordered_map<std::string, FirstAt>().swap(f);
  indexed_.fill(false);
  lastList_ = nullptr;
}

void MarkTables::add(MarkRecord record) {
  MarkTable t;
  if (!markTableOf(record.部位コード, record.区分, t)) return;
  tables_[static_cast<std::size_t>(t)].push_back(std::move(record));
  indexed_[static_cast<std::size_t>(t)] = false;
  lastList_ = nullptr;
}

void MarkTables::putInIndexOrder() {
  for (std::size_t slot = 0; slot < tables_.size(); ++slot) {
    std::vector<MarkRecord>& records = tables_[slot];
    std::vector<std::tuple<int, int, std::string, std::size_t>> keys;
    keys.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
      keys.emplace_back(records[i].部位コード, records[i].階コード, platform::text::collationKey(records[i].記号), i);
    std::stable_sort(keys.begin(), keys.end());  // the last member, the place added, breaks ties as added
    // Moved along each cycle of the order, so no second table is held.
    std::vector<bool> placed(records.size(), false);
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (placed[i]) continue;
      MarkRecord first = std::move(records[i]);
      std::size_t at = i;
      for (std::size_t from = std::get<3>(keys[at]); from != i; from = std::get<3>(keys[at])) {
        records[at] = std::move(records[from]);
        placed[at] = true;
        at = from;
      }
      records[at] = std::move(first);
      placed[at] = true;
    }
    indexed_[slot] = false;
  }
  lastList_ = nullptr;
}

std::size_t MarkTables::total() const {
  std::size_t n = 0;
  for (const auto& t : tables_) n += t.size();
  return n;
}

bool MarkTables::Mark_Seek(int code, int storey, std::string_view mark, int field, Value* result) const {
  const auto t = seekTableOf(code);
  if (!t) return false;
  const std::string_view wanted = rtrim(mark);
  const auto& records = table(*t);
  // Openings and sleeves match by mark alone: indexed under element and storey 0.
  const bool byMark = *t == MarkTable::W5 || *t == MarkTable::G5;
  const std::size_t slot = static_cast<std::size_t>(*t);
  auto& firstOf = firstOf_[slot];
  if (!indexed_[slot]) {
    firstOf.clear();
    lastList_ = nullptr;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const MarkRecord& r = records[i];
      FirstAt& at = firstOf[lookupKey(byMark ? 0 : r.部位コード, rtrim(r.記号))];
      const int s = byMark ? 0 : r.階コード;
      if (std::none_of(at.begin(), at.end(), [&](const auto& e) { return e.first == s; })) at.emplace_back(s, i);
    }
    indexed_[slot] = true;
  }
  lookupKey(probe_, byMark ? 0 : code, wanted);
  if (!lastList_ || lastSlot_ != slot || lastKey_ != probe_) {
    const auto it = firstOf.find(probe_);
    if (it == firstOf.end()) return false;
    lastList_ = &it->second;
    lastSlot_ = slot;
    lastKey_ = probe_;
  }
  if (byMark) return true;
  const int s = storey;
  const auto e = std::find_if(lastList_->begin(), lastList_->end(), [&](const auto& p) { return p.first == s; });
  if (e == lastList_->end()) return false;
  if (result)
    if (auto v = fieldOf(records[e->second], *t, field)) *result = std::move(*v);
  return true;
}

}  // namespace estimator::checks
