/*
 * Collects what an export had to leave behind and words it for the user. ValueThatDoesNotGo
 * decides whether a single value counts as lost, and OldExportLeftOut gathers the losses by table
 * and column and turns them into the end message. The two do not call each other: the exporting
 * code asks the first and reports to the second.
 */
#include "estimator/project/convert/old_export_left_out.h"

#include <algorithm>

#include "estimator/data/ddl.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"

namespace estimator::project::convert {

namespace {

using platform::db::Currency;
using platform::db::Value;

std::string withoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Nothing to lose: Null, a text of half-width or full-width blanks, a number 0.
bool holdsNothing(const Value& v) {
  if (platform::db::isNull(v)) return true;
  if (const auto* s = std::get_if<std::string>(&v)) {
    std::string_view t = *s;
    while (!t.empty()) {
      // The full-width blank U+3000 takes three bytes in UTF-8, hence the prefix of 3. An empty
      // text never enters the loop and also counts as nothing.
      if (t.front() == ' ') t.remove_prefix(1);
      else if (t.starts_with("\u3000")) t.remove_prefix(3);
      else return false;
    }
    return true;
  }
  if (const auto* c = std::get_if<Currency>(&v)) return c->raw() == 0;
  return platform::db::asDouble(v) == 0;
}

bool numeric(const Value& v) { return !platform::db::isNull(v) && !std::holds_alternative<std::string>(v); }

// Two numbers are compared by value, so an integer 4 equals a real 4.0. Any other pair is compared
// as text without trailing blanks, so "AB  " equals "AB".
bool sameValue(const Value& a, const Value& b) {
  if (numeric(a) && numeric(b)) return platform::db::asDouble(a) == platform::db::asDouble(b);
  return withoutTrailingBlanks(platform::db::asText(a)) == withoutTrailingBlanks(platform::db::asText(b));
}

}  // namespace

// Finds the entry or appends a new one, which keeps the places in order of first report. The
// reference points into the vector and holds only until the next entry is added.
LeftOutPlace& OldExportLeftOut::place(const std::string& table, const std::string& column) {
  for (LeftOutPlace& p : places_)
    if (p.table == table && p.column == column) return p;
  places_.push_back({table, column, 0, {}});
  return places_.back();
}

void OldExportLeftOut::add(const std::string& table, const std::string& column, const std::string& key) {
  LeftOutPlace& p = place(table, column);
  ++p.rows;
  if (p.firstKeys.size() < kKeysShown && !key.empty()) p.firstKeys.push_back(key);
}

void OldExportLeftOut::addRows(const std::string& table, std::size_t rows, const std::vector<std::string>& keys) {
  if (rows == 0) return;
  LeftOutPlace& p = place(table, "");
  p.rows += rows;
  // The limit covers the keys already stored by earlier calls: with two present, one more is taken
  // and the rest are only counted.
  for (std::size_t i = 0; i < keys.size() && p.firstKeys.size() < kKeysShown; ++i) p.firstKeys.push_back(keys[i]);
}

std::string OldExportLeftOut::text() const {
  if (places_.empty()) return "";
  std::string s = "旧バージョンの形式にないため出力しなかった値があります:";
  for (std::size_t i = 0; i < places_.size() && i < kPlacesShown; ++i) {
    const LeftOutPlace& p = places_[i];
    s += "\n「" + p.table + "」" + (p.column.empty() ? std::string() : "の「" + p.column + "」") + " " +
         std::to_string(p.rows) + " 行";
    if (!p.firstKeys.empty()) {
      std::string keys;
      for (const std::string& k : p.firstKeys) keys += (keys.empty() ? "" : "、") + k;
      // The dots show that more rows exist than keys are named: 60 rows with 3 keys get them, 3
      // rows with 3 keys do not.
      s += "（" + keys + (p.rows > p.firstKeys.size() ? " …" : "") + "）";
    }
  }
  // With 23 places, 20 get a line of their own and this line counts the other 3.
  if (places_.size() > kPlacesShown) s += "\nほか " + std::to_string(places_.size() - kPlacesShown) + " 箇所";
  return s;
}

bool ValueThatDoesNotGo::operator()(const std::string& table, const std::string& column, const Value& v) {
  if (holdsNothing(v)) return false;
  const std::string id = data::nameKey(table) + "\t" + data::nameKey(column);
  auto it = comesBack_.find(id);
  if (it == comesBack_.end()) {
    // The value an older project's rows get when the upgrade adds the column: the import of the
    // file gives it again.
    if (!added_) {
      added_.emplace();
      // emplace does not replace an existing entry, so if several steps add the same column the
      // first one counts.
      for (const data::Step& step : data::upgradeSteps(data::templateName()))
        for (const data::AddColumn& a : data::addedColumns(step))
          added_->emplace(data::nameKey(a.table) + "\t" + data::nameKey(a.column), a);
    }
    std::optional<Value> back;
    if (const auto a = added_->find(id); a != added_->end()) {
      try {
        // A derived fill takes precedence over a fixed one. It is worked out from the project
        // once, and the result then serves for every row of the column.
        if (a->second.derivedFill) back = a->second.derivedFill(project_);
        else if (a->second.fill) back = *a->second.fill;
      } catch (const std::exception&) {
        back.reset();  // nothing it can tell: the value counts
      }
    }
    // An empty result is stored too, so a column the upgrade does not fill is not looked up again
    // for each row.
    it = comesBack_.emplace(id, std::move(back)).first;
  }
  return !(it->second && sameValue(*it->second, v));
}

}  // namespace estimator::project::convert
