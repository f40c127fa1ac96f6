/*
 * Reads five code masters into memory and joins them to the rows of a totals query inside the
 * program. The constructor fills one list per master; addJoinedRows finds the code columns once,
 * copies each row it reads into a buffer and lets join work out the matching master rows. join
 * hands out pointers into those lists, or to one shared Null, and each combination is added to the
 * grouped sums. Text codes match by collation key, the wire code by its numeric value through
 * spellsNumber.
 */
#include "estimator/calc/passes/totals/material_names.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "estimator/shell/lookups/project_conditions.h"
#include "platform/text/width.h"

namespace estimator::calc::passes::totals {

namespace {

using platform::db::isNull;
using platform::db::Value;

// The rows of a master in its stored order: its code and the values the joins name.
template <typename Rows, typename Names>
void readMaster(platform::db::Connection& db, shell::lookups::CodeTable table, Rows& out, const Names& names) {
  for (const shell::lookups::CodeRow& row : shell::lookups::readCodeTable(db, table, shell::lookups::CodeChoice::All,
                                                                          shell::lookups::CodeOrder::Stored))
    out.push_back({row.code, names(row)});
}

bool sameText(const Value& a, const Value& b) {
  // Null equals nothing, not even another Null, as in an SQL join, so a row without a code never
  // picks up a master row without one.
  if (isNull(a) || isNull(b)) return false;
  return platform::text::collationKey(platform::db::asText(a)) == platform::text::collationKey(platform::db::asText(b));
}

// The wire mesh's number beside the row's code: the number its text spells (or the number it is).
bool sameNumber(const Value& number, const Value& code) {
  // A master code not held as an integer matches no row.
  const auto* n = std::get_if<std::int64_t>(&number);
  if (!n) return false;
  if (const auto* s = std::get_if<std::string>(&code)) return spellsNumber(*s, *n);
  if (const auto* i = std::get_if<std::int64_t>(&code)) return *i == *n;
  return false;
}

// Fixed ASCII sets, independent of the locale: a full-width space or digit makes the text no
// number.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Compares decimal digits instead of converting to floating point, so large values stay exact.
// "1.50e1" gives the digits 150, a fraction of 2 and an exponent of 1, so shift is -1; dropping
// one trailing zero leaves 15 with shift 0, which equals 15.
bool spellsNumber(const std::string& text, std::int64_t n) {
  std::string_view t(text);
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  // The digits of the number, how many of them follow the point, and its exponent.
  std::string digits;
  std::size_t i = 0, fraction = 0;
  while (i < t.size() && digit(t[i])) digits += t[i++];
  const bool whole = !digits.empty();
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && digit(t[i])) {
      digits += t[i++];
      ++fraction;
    }
  }
  // "5." and ".5" pass as numbers; a lone point, a lone sign or an empty text does not.
  if (!whole && fraction == 0) return false;
  long long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool down = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) down = t[i++] == '-';
    // An exponent mark needs at least one digit: "1e" and "1e+" are refused, not read as 1.
    if (i == t.size() || !digit(t[i])) return false;
    for (; i < t.size() && digit(t[i]); ++i) {
      exponent = exponent * 10 + (t[i] - '0');
      if (exponent > 1000) return false;  // far beyond any whole number here
    }
    if (down) exponent = -exponent;
  }
  if (i != t.size()) return false;
  const std::size_t first = digits.find_first_not_of('0');
  // Zero matches whatever its sign, fraction or accepted exponent. Past this line digits starts
  // with a non-zero digit, so the loop below cannot empty it.
  if (first == std::string::npos) return n == 0;
  digits.erase(0, first);
  long long shift = exponent - static_cast<long long>(fraction);
  while (shift < 0 && digits.back() == '0') {
    digits.pop_back();
    ++shift;
  }
  // A shift still negative means a real fraction, as in "1.5". Nineteen digits is the longest a
  // 64-bit integer can have, and the limit also bounds the zeros appended next.
  if (shift < 0 || static_cast<long long>(digits.size()) + shift > 19) return false;
  digits.append(static_cast<std::size_t>(shift), '0');
  // Negated as unsigned, because -n would overflow for the smallest 64-bit integer.
  const unsigned long long magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  const std::string want = std::to_string(magnitude);
  return negative == (n < 0) && digits == want;
}

MaterialCodes::MaterialCodes(const std::vector<std::string>& columns, const std::string& prefix) {
  // The order must follow the fields of Codes, since of() fills them by position from at_.
  const char* names[] = {"コンクリート強度", "型枠種別", "材種コード", "機械式材種コード", "溶接継手材種コード", "溶接コード", "ワイヤーコード"};
  for (std::size_t k = 0; k < 7; ++k) {
    const auto it = std::find(columns.begin(), columns.end(), prefix + names[k]);
    if (it == columns.end()) throw std::logic_error(std::string("the totals' row has no column ") + names[k]);
    at_[k] = static_cast<std::size_t>(it - columns.begin());
  }
}

MaterialNames::MaterialNames(platform::db::Connection& db) {
  using shell::lookups::CodeRow;
  using shell::lookups::CodeTable;
  const auto name = [](const CodeRow& r) { return std::vector<Value>{r.name}; };
  readMaster(db, CodeTable::Concretes, concrete_, name);
  readMaster(db, CodeTable::Formworks, formwork_, name);
  // Bars carry two names, the class at 0 and the name at 1; join reads them by these positions.
  readMaster(db, CodeTable::Bars, bar_, [](const CodeRow& r) { return std::vector<Value>{r.barClass, r.name}; });
  readMaster(db, CodeTable::Weldings, welding_, name);
  readMaster(db, CodeTable::Wires, wire_, name);
}

// Calls each for the cross product of the matches: two matching bar rows and one of everything
// else give two calls, and the row's quantity then counts under both names.
void MaterialNames::join(const Codes& codes, const std::function<void(const Joined&)>& each) const {
  static const Value none;
  // The rows of a master that match (none: one of Nulls).
  const auto matching = [](const std::vector<Row>& rows, const auto& matches) {
    std::vector<const Row*> out;
    for (const Row& r : rows)
      if (matches(r.code)) out.push_back(&r);
    // The null pointer stands for the Null row; with an empty list the nested loops would drop the
    // row altogether.
    if (out.empty()) out.push_back(nullptr);
    return out;
  };
  const auto concrete = matching(concrete_, [&](const Value& c) { return sameText(c, codes.strength); });
  const auto formwork = matching(formwork_, [&](const Value& c) { return sameText(c, codes.formwork); });
  // A master row that matches several of the three codes is listed once, but codes matching
  // different master rows give one joined row for each.
  const auto bar = matching(bar_, [&](const Value& c) {
    return sameText(c, codes.material) || sameText(c, codes.mechanicalMaterial) || sameText(c, codes.weldedJointMaterial);
  });
  const auto welding = matching(welding_, [&](const Value& c) { return sameText(c, codes.welding); });
  const auto wire = matching(wire_, [&](const Value& c) { return sameNumber(c, codes.wire); });
  const auto name = [&](const Row* r, std::size_t i) { return r ? &r->names[i] : &none; };
  for (const Row* c : concrete)
    for (const Row* k : formwork)
      for (const Row* r : bar)
        for (const Row* w : welding)
          for (const Row* m : wire)
            each({name(c, 0), name(k, 0), name(r, 0), name(r, 1), name(w, 0), name(m, 0)});
}

void MaterialNames::addJoinedRows(platform::db::Statement& read, const std::vector<std::string>& rowColumns,
                                  const std::vector<Name>& names, GroupedSums& sums, const std::vector<std::size_t>& key) const {
  const MaterialCodes at(rowColumns, "T.");
  const std::size_t rowCount = rowColumns.size(), keyCount = rowCount + names.size();
  // Laid out as row columns, names, quantity, rowid: with 21 columns and 6 names the names stand
  // at 21 to 26, the quantity at 27 and the rowid at 28.
  std::vector<Value> values(keyCount + 2);
  read.forEach([&](const platform::db::RowView& row) {
    for (std::size_t i = 0; i < rowCount; ++i) values[i] = row[i];
    values[keyCount] = row[rowCount];
    values[keyCount + 1] = row[rowCount + 1];
    const std::int64_t first = platform::db::asInt(values[keyCount + 1]);
    // The codes are references into values, so the callback may overwrite only the slots behind
    // the row's own columns.
    join(at.of(values), [&](const Joined& j) {
      for (std::size_t n = 0; n < names.size(); ++n) {
        const Value* v = nullptr;
        switch (names[n]) {
          case Name::Concrete: v = j.concrete; break;
          case Name::Formwork: v = j.formwork; break;
          case Name::BarClass: v = j.barClass; break;
          case Name::Bar: v = j.bar; break;
          case Name::Welding: v = j.welding; break;
          case Name::Wire: v = j.wire; break;
        }
        values[rowCount + n] = *v;
      }
      sums.add(values, key, &values[keyCount], first);
    });
    return true;
  });
}

}  // namespace estimator::calc::passes::totals
