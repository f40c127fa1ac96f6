/*
 * Keeps mark records compactly and finds them by element, storey and mark. Adding stores a
 * record's texts in a shared pool and folds consecutive storeys into a run; sorting orders the
 * runs, and the walk expands them into single records again. A look-up builds its table's hash of
 * run positions on first use, so code that adds, sorts or empties runs must also mark the hash
 * stale.
 */
#include "estimator/checks/mark_tables.h"

#include <algorithm>
#include <iterator>
#include <limits>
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

// The element code as its bytes, then the mark.
void lookupKey(std::string& key, int code, std::string_view mark) {
  // The code takes a fixed number of bytes, so code and mark cannot run together: code 1 with mark
  // "0A" and code 10 with mark "A" give different keys.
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
  // Walls and openings share these codes, so 区分 alone parts them. A look-up has no 区分 and asks for
  // openings with code 55 instead.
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
  // Let go of the storage too: cleared tables would keep room for every record through the rest
  // of the run.
  std::vector<Run>().swap(runs_);
  sorted_ = 0;
  std::vector<Body>().swap(bodies_);
  std::string().swap(pool_);
  sizes_.fill(0);
  total_ = 0;
  for (auto& f : runsOf_) std::unordered_map<std::string, Runs>().swap(f);
  indexed_.fill(false);
  lastList_ = nullptr;
}

// The order is that of Text up to Key, and record() lists its fields the same way; change all
// three together, or values land under the wrong name.
std::array<std::string_view, MarkTables::kTexts - 1> MarkTables::textsOf(const MarkRecord& r) {
  return {r.記号,     r.形状コード, r.ハンチ長,   r.ハンチ巾,   r.ハンチ成,   r.単位,         r.区分,
          r.記号印刷, r.梁種別,     r.壁種別,     r.床種別,     r.柱種別,     r.断面短辺２,   r.断面長辺２,
          r.断面高さ２, r.断面高さ１, r.縦筋梁成, r.短辺ハンチ成, r.短辺ハンチ長さ, r.長辺ハンチ成, r.長辺ハンチ長さ};
}

// Element and storey are left out because they belong to the run. The collation key needs no
// comparison, being derived from 記号.
bool MarkTables::sameBody(const Body& b, const MarkRecord& r) const {
  if (b.梁成 != r.梁成 || !(b.ＳＥＱ == r.ＳＥＱ)) return false;
  const auto texts = textsOf(r);
  const std::string_view pool(pool_);
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (pool.substr(b.at[i], b.at[i + 1] - b.at[i]) != texts[i]) return false;
  return true;
}

void MarkTables::add(const MarkRecord& record) {
  MarkTable t;
  if (!markTableOf(record.部位コード, record.区分, t)) return;
  // A list row is written once per storey of its range, one after another: those records share
  // their values, and make one run while their storeys follow each other.
  bool newBody = false;
  // Only the latest body is compared, so equal values that return after a different row are stored
  // again.
  if (bodies_.empty() || !sameBody(bodies_.back(), record)) {
    Body b;
    std::size_t i = 0;
    for (const std::string_view text : textsOf(record)) {
      // Each text ends where the next begins. In an empty pool, an eight-byte 記号 and a one-byte
      // 形状コード give at[0] = 0, at[1] = 8 and at[2] = 9.
      b.at[i++] = static_cast<std::uint32_t>(pool_.size());
      pool_ += text;
    }
    b.at[i++] = static_cast<std::uint32_t>(pool_.size());
    pool_ += platform::text::collationKey(record.記号);
    b.at[i] = static_cast<std::uint32_t>(pool_.size());
    b.梁成 = record.梁成;
    b.ＳＥＱ = record.ＳＥＱ;
    bodies_.push_back(b);
    newBody = true;
  }
  const auto body = static_cast<std::uint32_t>(bodies_.size() - 1);
  const auto table = static_cast<std::uint8_t>(t);
  // A sorted run is never extended: entryOf counts the place added up from the run's first record,
  // which holds only for consecutive adds, and the last sorted run need not be the latest added.
  Run* last = runs_.size() > sorted_ ? &runs_.back() : nullptr;
  // Storeys 3, 4, 5 of one row become the run 3 to 5; a further 4 starts a new run. The test
  // against the maximum keeps last + 1 from overflowing.
  if (!newBody && last && last->body == body && last->部位コード == record.部位コード && last->table == table &&
      last->last < std::numeric_limits<std::int32_t>::max() && record.階コード == last->last + 1) {
    last->last = record.階コード;
  } else {
    runs_.push_back({record.部位コード, record.階コード, record.階コード, body, static_cast<std::uint32_t>(total_), table});
  }
  ++sizes_[table];
  ++total_;
  // A new run is not in the hash yet, and one left out as covered may have grown past its cover,
  // so the next look-up must rebuild it.
  indexed_[table] = false;
  lastList_ = nullptr;
}

void MarkTables::putInIndexOrder() {
  // The runs by element, collation key and place added: at any storey the runs there then stand
  // in the index's order.
  std::sort(runs_.begin(), runs_.end(), [&](const Run& a, const Run& b) {
    if (a.部位コード != b.部位コード) return a.部位コード < b.部位コード;
    const int c = text(a.body, Text::Key).compare(text(b.body, Text::Key));
    if (c != 0) return c < 0;
    // No two runs share this value, so the result is fixed although std::sort is not stable.
    return a.added < b.added;
  });
  sorted_ = runs_.size();
  // The hashes hold positions in runs_, which the sort has changed.
  indexed_.fill(false);
  lastList_ = nullptr;
}

// Goes element by element, then storey by storey. Runs 1 to 3 and 2 to 2 of one element yield the
// first run at 1, both at 2 and the first again at 3. When fn returns false the walk ends at once.
template <class Fn>
bool MarkTables::walk(Fn&& fn) const {
  std::vector<const Run*> at;  // the runs of an element at one storey, in index order
  for (std::size_t g = 0; g < sorted_;) {
    std::size_t end = g;
    std::int32_t low = runs_[g].first, high = runs_[g].last;
    for (; end < sorted_ && runs_[end].部位コード == runs_[g].部位コード; ++end) {
      low = std::min(low, runs_[end].first);
      high = std::max(high, runs_[end].last);
    }
    // The counter is wider than the storeys, so it can pass the largest 32-bit value and end the
    // loop.
    for (std::int64_t s = low; s <= high; ++s) {
      at.clear();
      for (std::size_t r = g; r < end; ++r)
        if (runs_[r].first <= s && s <= runs_[r].last) at.push_back(&runs_[r]);
      // Runs of one collation key are next to each other.
      bool repeated = false;
      // The flag is worked out once at the start of a group: keys K1, K1, K2 give groupEnd 2 and
      // true for the first two, then groupEnd 3 and false.
      for (std::size_t i = 0, groupEnd = 0; i < at.size(); ++i) {
        if (i == groupEnd) {
          const std::string_view key = text(at[i]->body, Text::Key);
          for (groupEnd = i + 1; groupEnd < at.size() && text(at[groupEnd]->body, Text::Key) == key;) ++groupEnd;
          repeated = groupEnd - i >= 2;
        }
        if (!fn(*at[i], static_cast<int>(s), repeated)) return false;
      }
    }
    g = end;
  }
  // Runs added since the sort are not grouped, so they are handed on as not repeated.
  for (std::size_t r = sorted_; r < runs_.size(); ++r)
    for (std::int64_t s = runs_[r].first; s <= runs_[r].last; ++s)
      if (!fn(runs_[r], static_cast<int>(s), false)) return false;
  return true;
}

bool MarkTables::each(const std::function<bool(const MarkEntry&, bool repeated)>& fn) const {
  return walk([&](const Run& r, int storey, bool repeated) { return fn(entryOf(r, storey), repeated); });
}

// i must be below size(t). Each call walks from the start, so each() is the cheaper way through a
// whole table.
MarkRecord MarkTables::record(MarkTable t, std::size_t i) const {
  MarkEntry e;
  std::size_t n = 0;
  walk([&](const Run& r, int storey, bool) {
    if (r.table != static_cast<std::uint8_t>(t) || n++ != i) return true;
    e = entryOf(r, storey);
    return false;
  });
  MarkRecord r;
  r.部位コード = e.部位コード;
  r.階コード = e.階コード;
  r.ＳＥＱ = bodies_[e.body].ＳＥＱ;
  r.梁成 = bodies_[e.body].梁成;
  std::string* const fields[] = {&r.記号,     &r.形状コード, &r.ハンチ長,   &r.ハンチ巾,   &r.ハンチ成,
                                 &r.単位,     &r.区分,       &r.記号印刷,   &r.梁種別,     &r.壁種別,
                                 &r.床種別,   &r.柱種別,     &r.断面短辺２, &r.断面長辺２, &r.断面高さ２,
                                 &r.断面高さ１, &r.縦筋梁成, &r.短辺ハンチ成, &r.短辺ハンチ長さ, &r.長辺ハンチ成,
                                 &r.長辺ハンチ長さ};
  for (std::size_t k = 0; k < std::size(fields); ++k) *fields[k] = std::string(text(e.body, static_cast<Text>(k)));
  return r;
}

std::size_t MarkTables::heldBytes() const {
  return runs_.capacity() * sizeof(Run) + bodies_.capacity() * sizeof(Body) +
         (pool_.capacity() - std::string().capacity());  // the room beyond the string's own
}

// The field of a record by number, as its table offers it; nothing for a number it does not.
std::optional<Value> MarkTables::fieldOf(const MarkEntry& e, MarkTable t, int field) const {
  const auto textValue = [&](Text x) { return Value(std::string(text(e.body, x))); };
  switch (field) {
    case 1: return Value(std::int64_t{e.部位コード});
    case 2: return Value(std::int64_t{e.階コード});
    case 3: return textValue(Text::記号);
    case 4: return Value(bodies_[e.body].ＳＥＱ);
    case 5: return textValue(Text::形状コード);
    case 6: return Value(std::int64_t{bodies_[e.body].梁成});
    case 7: return textValue(Text::ハンチ長);
    case 8: return textValue(Text::ハンチ巾);
    case 9: return textValue(Text::ハンチ成);
    case 10: return textValue(Text::単位);
    case 11: return textValue(Text::区分);
    case 12: return textValue(Text::記号印刷);
    default: break;
  }
  // From 13 on, a number's meaning depends on the table: 16 is 断面高さ１ in B, 短辺ハンチ成 in S and 柱種別 in
  // C.
  switch (t) {
    case MarkTable::B:
      if (field == 13) return textValue(Text::断面短辺２);
      if (field == 14) return textValue(Text::断面長辺２);
      if (field == 15) return textValue(Text::断面高さ２);
      if (field == 16) return textValue(Text::断面高さ１);
      break;
    case MarkTable::G:
      if (field == 13) return textValue(Text::梁種別);
      break;
    case MarkTable::S:
      if (field == 15) return textValue(Text::床種別);
      if (field == 16) return textValue(Text::短辺ハンチ成);
      if (field == 17) return textValue(Text::短辺ハンチ長さ);
      if (field == 18) return textValue(Text::長辺ハンチ成);
      if (field == 19) return textValue(Text::長辺ハンチ長さ);
      break;
    case MarkTable::W:
      if (field == 14) return textValue(Text::壁種別);
      if (field == 15) return textValue(Text::縦筋梁成);
      break;
    case MarkTable::C:
      if (field == 16) return textValue(Text::柱種別);
      break;
    default: break;
  }
  return std::nullopt;
}

// Although const, it fills the mutable hash and the last-list cache, so calls on one object must
// not run at the same time.
bool MarkTables::Mark_Seek(int code, int storey, std::string_view mark, int field, Value* result) const {
  const auto t = seekTableOf(code);
  if (!t) return false;
  const std::string_view wanted = rtrim(mark);
  const std::size_t slot = static_cast<std::size_t>(*t);
  // Openings and sleeves match by mark alone: indexed under element 0.
  const bool byMark = *t == MarkTable::W5 || *t == MarkTable::G5;
  auto& runsOf = runsOf_[slot];
  if (!indexed_[slot]) {
    runsOf.clear();
    lastList_ = nullptr;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
      const Run& run = runs_[r];
      if (run.table != slot) continue;
      Runs& list = runsOf[lookupKey(byMark ? 0 : run.部位コード, rtrim(text(run.body, Text::記号)))];
      // A run whose storeys the runs before it cover holds no first record: left out, so that
      // the rows of one mark over and over keep the list short.
      const auto covered = [&](std::int64_t s) {
        return std::any_of(list.begin(), list.end(), [&](std::uint32_t i) { return runs_[i].first <= s && s <= runs_[i].last; });
      };
      bool needed = list.empty();
      // With a run 1 to 3 listed, a run 2 to 3 is left out, while 2 to 5 is kept for storeys 4 and
      // 5. Where the mark alone decides, one run is enough.
      for (std::int64_t s = run.first; !byMark && !needed && s <= run.last; ++s) needed = !covered(s);
      if (needed) list.push_back(static_cast<std::uint32_t>(r));
    }
    indexed_[slot] = true;
  }
  lookupKey(probe_, byMark ? 0 : code, wanted);
  // The kept list stays in place until its hash is cleared, and both places that clear one also
  // drop the pointer.
  if (!lastList_ || lastSlot_ != slot || lastKey_ != probe_) {
    const auto it = runsOf.find(probe_);
    if (it == runsOf.end()) return false;
    lastList_ = &it->second;
    lastSlot_ = slot;
    lastKey_ = probe_;
  }
  if (byMark) return true;
  // The first run at the storey holds the table's first record of the mark there.
  const auto r = std::find_if(lastList_->begin(), lastList_->end(), [&](std::uint32_t i) {
    return runs_[i].first <= storey && storey <= runs_[i].last;
  });
  if (r == lastList_->end()) return false;
  // A field the table does not offer leaves *result as it was, and the mark still counts as found.
  if (result)
    if (auto v = fieldOf(entryOf(runs_[*r], storey), *t, field)) *result = std::move(*v);
  return true;
}

}  // namespace estimator::checks
