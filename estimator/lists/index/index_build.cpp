/*
 * Turns the rows of a list table into the rows of its index table, driven by a layout that holds
 * one rule per index column. IndexBuild reads the list in pieces and run wraps the work in one
 * transaction: it empties the index, lets the given body write the rows, and commits only a
 * completed build. For each row a RowContext works out columns on demand, so a rule may ask for
 * other columns in any order as long as they form no circle. Results that do not depend on the
 * storey are carried to the next storey of the same list row. The rule factories, value
 * conversions and lookup tables serve the layouts of the individual lists.
 */
#include "estimator/lists/index/index_build.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/bar_materials.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/rounding.h"
#include "platform/text/width.h"

namespace estimator::lists::index {

using platform::db::asInt;
using platform::db::asText;
using platform::db::Connection;
using platform::db::isNull;
using platform::db::Null;
using platform::db::Rows;

namespace {

// How many list values a build holds at once: a piece of 基礎リスト's 87 columns is some 370 rows,
// of ボイドリスト's 346 some 90, of a narrow list 1,024.
constexpr std::size_t kPieceValues = 32768;
// These bounds limit the rows in a piece: 10 columns would allow 3,276 rows and get 1,024, while
// 1,000 columns would allow 32 and get 64.
constexpr std::size_t kPieceMost = 1024;
constexpr std::size_t kPieceLeast = 64;

}  // namespace

// ---- tables read once -----------------------------------------------------------------------

void GradeTable::load(Connection& project) {
  // Clearing first lets the table be loaded again without keeping grades of an earlier load.
  grades_.clear();
  // Keyed as the collation compares, a Null code as " " (MaterialMatch::Collated); the keys of
  // the codes asked are cached below, so the table keeps its own map.
  for (const shell::lookups::BarMaterialRow& row : shell::lookups::readBarMaterialRows(project))
    grades_.emplace(std::make_pair(platform::text::collationKey(row.strength), row.diameter), row.code.value_or(" "));
}

// Diameter 0 means no bar and gives a space without a lookup. The same space is the answer for an
// unknown pair, so callers that need a fallback must test for blank text.
std::string GradeTable::grade(std::string_view concrete, std::int64_t diameter) const {
  if (diameter == 0) return " ";
  auto key = keys_.find(concrete);
  // The collation key is made once for each spelling of the concrete, since the same few strengths
  // are asked for again and again.
  if (key == keys_.end()) key = keys_.emplace(std::string(concrete), platform::text::collationKey(concrete)).first;
  const auto it = grades_.find(std::make_pair(key->second, diameter));
  return it == grades_.end() ? " " : it->second;
}

void ElementLetters::load(Connection& project) {
  codes_.clear();
  // Letters are trimmed here and again when looked up, so padding on either side does not matter.
  // The mask keeps the low byte of the code, which puts it in 0 to 255.
  for (const auto row : project.query("SELECT 部位コード, 部位文字 FROM 部位名称 ORDER BY 部位コード"))
    codes_.emplace(shell::trimSpaces(asText(row[1])), asInt(row[0]) & 0xFF);
}

// Unknown letters give 0, which callers store as it is.
std::int64_t ElementLetters::code(std::string_view letters) const {
  const auto it = codes_.find(shell::trimSpaces(letters));
  return it == codes_.end() ? 0 : it->second;
}

void StandardRow::load(Connection& project, std::string_view table) {
  table_ = std::string(table);
  // Only the row with the lowest キー counts. An empty table is no error yet.
  rows_ = project.query("SELECT * FROM " + table_ + " ORDER BY キー LIMIT 1");
}

const Value& StandardRow::operator[](std::string_view column) const {
  // The error is raised on reading, so a build whose rows never need the standard gets through
  // with an empty table.
  if (!rows_ || rows_->empty()) throw IndexBuildError(table_ + " に行がありません。");
  auto it = values_.find(column);
  // Each column is fetched from the row by name once and then answered from the map.
  if (it == values_.end()) it = values_.emplace(std::string(column), (*rows_)[0][column]).first;
  return it->second;
}

const StandardRow& BuildEnv::standard(std::string_view table) const {
  const auto it = standards.find(table);
  // This is a logic error, not a build error for the user: the layout failed to name a table that
  // one of its rules reads.
  if (it == standards.end()) throw std::logic_error("standard not loaded: " + std::string(table));
  return it->second;
}

// ---- value kinds ----------------------------------------------------------------------------

bool isBlank(const Value& v) { return isNull(v) || shell::trimSpaces(asText(v)).empty(); }

// A blank, Null or text that is no number reads as 0 (the text is read once, in place).
double numberOf(const Value& v) {
  if (platform::db::isNull(v)) return 0.0;
  if (const auto* text = std::get_if<std::string>(&v)) return shell::parseNumericText(*text).value_or(0.0);
  return shell::parseNumericText(asText(v)).value_or(0.0);
}

// Under the default rounding mode a half goes to the even neighbour: 12.5 gives 12 and 13.5 gives
// 14. Metre and centimetre values go through scaled, which rounds halves up.
std::int64_t wholeOf(const Value& v) { return static_cast<std::int64_t>(std::nearbyint(numberOf(v))); }

// The division comes before the rounding: 1234.6 with divisor 1000 and three decimals becomes
// 1.235. Blank or non-numeric text ends up as 0.
Value scaled(const Value& v, double divisor, int decimals) {
  return platform::numeric::Currency::fromDouble(
      shell::Marume(numberOf(v) / divisor, decimals, shell::kRoundHalfUp));
}

// Unlike wholeOf, this stops the build on text that is no number or is out of range, where wholeOf
// would read the text as 0.
std::int64_t strictWhole(RowContext& r, std::string_view fieldName, const Value& v, std::int64_t lo, std::int64_t hi) {
  const std::string t = shell::trimSpaces(asText(v));
  const auto n = shell::parseNumericText(t);
  // refuse throws, so the value is read below only when there is one.
  if (!n) r.refuse(fieldName, v, "は数値ではありません。");
  // Rounding comes before the range check: with an upper bound of 255, 255.4 passes as 255 and
  // 255.5 is refused as 256.
  const double whole = std::nearbyint(*n);
  if (whole < static_cast<double>(lo) || whole > static_cast<double>(hi))
    r.refuse(fieldName, v, "は " + std::to_string(lo) + " から " + std::to_string(hi) + " の範囲にありません。");
  return static_cast<std::int64_t>(whole);
}

// The width is counted in characters, not bytes. Longer text is returned whole, so the result can
// exceed n: "7" with n 3 becomes two spaces and 7, while "1234" stays.
std::string rightAligned(std::string_view text, std::size_t n) {
  const std::size_t count = shell::lookups::charCount(text);
  if (count >= n) return std::string(text);
  return std::string(n - count, ' ') + std::string(text);
}

// Marks are cut to eight characters, so longer marks that differ only after the eighth look alike
// in the index.
std::string indexMark(const Value& mark) { return shell::lookups::leftChars(asText(mark), 8); }

std::string markKey(std::string_view mark) { return platform::text::collationKey(mark); }

Rule constant(Value v) {
  return [v](RowContext&) { return v; };
}

// The field name is turned into a slot number when the rule is made. Running the rule for each row
// then needs no search by name.
Rule number(std::string_view field) {
  return [f = fieldSlot(field)](RowContext& r) -> Value { return wholeOf(r.field(f)); };
}

Rule metres(std::string_view field, int decimals) {
  return [f = fieldSlot(field), decimals](RowContext& r) { return scaled(r.field(f), 1000.0, decimals); };
}

Rule centimetres(std::string_view field) {
  return [f = fieldSlot(field)](RowContext& r) { return scaled(r.field(f), 100.0, 2); };
}

Rule flag(std::string_view field) {
  return [f = fieldSlot(field)](RowContext& r) -> Value { return shell::Blank_Sp(r.field(f)); };
}

Rule blankSpace(std::string_view field) {
  return [f = fieldSlot(field)](RowContext& r) -> Value {
    const Value& v = r.field(f);
    return isBlank(v) ? std::string(" ") : asText(v);
  };
}

// The default is held as a view, so it must outlive the rule; the layouts pass literals.
Rule optionOr(std::string_view field, std::string_view def) {
  return [f = fieldSlot(field), def](RowContext& r) -> Value {
    const Value& v = r.field(f);
    return isBlank(v) ? std::string(def) : asText(v);
  };
}

// The value goes through unconverted, Null included.
Rule asStored(std::string_view field) {
  return [f = fieldSlot(field)](RowContext& r) -> Value { return r.field(f); };
}

// The order of the tests matters: a kept Null first, then a typed grade, then the case without a
// bar, and the grade table last. The diameter is the index column's value, so one taken from a
// standard or copied from another bar counts too.
Rule grade(std::string_view field, std::string_view diameterColumn, bool zeroGivesNull, bool nullStaysNull) {
  return [=, f = fieldSlot(field)](RowContext& r) -> Value {
    const Value& v = r.field(f);
    if (nullStaysNull && isNull(v)) return Null{};
    if (!isBlank(v)) return asText(v);
    const std::int64_t d = r.integer(diameterColumn);
    if (d == 0) return zeroGivesNull ? Value(Null{}) : Value(std::string(" "));
    return r.env().grades.grade(r.concrete(), d);
  };
}

// This differs from grade only in the value given when there is no bar. A typed grade is kept even
// if the diameter is 0.
Rule gradeOr(std::string_view field, std::string_view diameterColumn, Value fallback) {
  return [=, f = fieldSlot(field)](RowContext& r) -> Value {
    const Value& v = r.field(f);
    if (!isBlank(v)) return asText(v);
    const std::int64_t d = r.integer(diameterColumn);
    if (d == 0) return fallback;
    return r.env().grades.grade(r.concrete(), d);
  };
}

Rule totalling(std::int64_t own) {
  return [own](RowContext& r) -> Value {
    const std::string letters = shell::Trim_Null(r.field("集計部位"));
    // The element's own code stands in only for blank letters. Letters that are not found give 0.
    return letters.empty() ? own : r.env().letters.code(letters);
  };
}

// The column is worked out when asked for. Two columns that copy each other end in the error
// thrown by at.
Rule copyOf(std::string_view column) {
  return [column](RowContext& r) { return r.get(column); };
}

Rule storeyCode() {
  return [](RowContext& r) -> Value { return std::int64_t{r.storey()}; };
}

Rule indexMarkOf() {
  return [](RowContext& r) -> Value { return indexMark(r.field("記号")); };
}

Rule concreteCode() {
  return [](RowContext& r) -> Value {
    // A concrete fixed by the row's place comes before the list's own, as floors need for a run of
    // storeys. The storey is asked only when neither is there.
    if (r.fixedConcrete()) return *r.fixedConcrete();
    const Value& v = r.field("コンクリート強度");
    if (!shell::Trim_Null(v).empty()) return asText(v);
    return storeyConcrete(r.env(), r.storey());
  };
}

std::string storeyConcrete(const BuildEnv& env, int storey) {
  // Storey code 0 names no storey: its concrete is left blank.
  if (storey < 1) return " ";
  return env.storeys.Kai_ConCode(storey, env.layout.storeyKind);
}

Rule standardText(std::string_view table, std::string_view field) {
  return [table, field](RowContext& r) -> Value {
    const Value& v = r.field(field);
    if (!isBlank(v)) return asText(v);
    return asText(r.env().standard(table)[field]);
  };
}

// The standard's column has the same name as the list field, and both values are rounded the same
// way.
Rule standardWhole(std::string_view table, std::string_view field) {
  return [table, field](RowContext& r) -> Value {
    const Value& v = r.field(field);
    return wholeOf(isBlank(v) ? r.env().standard(table)[field] : v);
  };
}

// Only blankness of the field decides, so a typed 0 counts as given. The rule not chosen does not
// run, and the columns it would ask for are not touched.
Rule givenOr(std::string_view field, Rule given, Rule otherwise) {
  return [=, f = fieldSlot(field)](RowContext& r) { return isBlank(r.field(f)) ? otherwise(r) : given(r); };
}

std::string_view keepName(std::string name) {
  // A deque never moves what it holds.
  static std::deque<std::string> kept;
  // Each call adds an entry, even for a name already kept, and nothing is released. It is meant
  // for names made while a layout is built, not for use on each row.
  kept.push_back(std::move(name));
  return kept.back();
}

std::vector<ColumnRule> commonColumns(std::int64_t elementCode) {
  // The order is relied on elsewhere: the column list's copy rule writes slots 1 to 3, and the
  // haunch layout replaces the rule in slot 4.
  return {{"部位コード", constant(elementCode)},
          {"階コード", storeyCode()},
          {"記号", indexMarkOf()},
          {"コンクリート強度", concreteCode()},
          {"型枠種別", optionOr("型枠種別", "1")}};
}

// ---- one row --------------------------------------------------------------------------------

RowContext::RowContext(BuildEnv& env, const Rows& list, std::size_t listRow, RowPlace place)
    : env_(env), list_(list), listRow_(listRow), place_(std::move(place)),
      values_(env.layout.columns.size()), state_(env.layout.columns.size(), 0) {}

// This makes the context for another storey of the same list row. It is only valid for the same
// list and row, because the settled values are taken over without a check.
RowContext::RowContext(const RowContext& before, RowPlace place)
    : env_(before.env_), list_(before.list_), listRow_(before.listRow_), place_(std::move(place)),
      values_(before.values_.size()), state_(before.state_.size(), 0), facts_(before.facts_),
      factOfStorey_(before.factOfStorey_) {
  // State 2 marks a value that did not depend on the storey. Values in state 3 stay behind as not
  // yet worked out, so their rules run again for the new place.
  for (std::size_t i = 0; i < state_.size(); ++i)
    if (before.state_[i] == 2) {
      values_[i] = before.values_[i];
      state_[i] = 2;
    }
  // Facts that came from the storey are set back to -1, or the new row would answer with the
  // previous storey's.
  for (std::size_t i = 0; i < facts_.size(); ++i)
    if (factOfStorey_[i]) facts_[i] = -1;
}

namespace {

int fieldPosition(const BuildEnv& env, const Rows& list, std::string_view name) {
  // The position is searched once per build and then reused for each piece, which holds because
  // the pieces come from one query with one set of columns.
  auto it = env.fieldPos.find(name);
  if (it == env.fieldPos.end()) {
    const int pos = list.columnIndex(name);
    if (pos < 0) throw IndexBuildError(std::string(env.layout.list) + " に列 " + std::string(name) + " がありません。");
    it = env.fieldPos.emplace(std::string(name), pos).first;
  }
  return it->second;
}

const Value& fieldOf(const BuildEnv& env, const Rows& list, std::size_t listRow, std::string_view name) {
  const int pos = env.fieldByAddress.find(name, [&](std::string_view n) { return fieldPosition(env, list, n); });
  return list[listRow][static_cast<std::size_t>(pos)];
}

}  // namespace

const Value& RowContext::field(std::string_view name) const { return fieldOf(env_, list_, listRow_, name); }

namespace {

// A slot number is the name's index in names, and ids leads from the name back to that number. The
// two must grow together.
struct FieldSlots {
  std::deque<std::string> names;
  std::unordered_map<std::string, int> ids;
};

FieldSlots& fieldSlots() {
  static FieldSlots slots;
  return slots;
}

}  // namespace

int fieldSlot(std::string_view name) {
  FieldSlots& f = fieldSlots();
  // The next free number is offered, and emplace keeps the old one if the name is known. Equal
  // names in different layouts therefore share a slot.
  const auto [it, added] = f.ids.emplace(std::string(name), static_cast<int>(f.names.size()));
  if (added) f.names.emplace_back(name);
  return it->second;
}

const Value& RowContext::field(int slot) const {
  auto& pos = env_.slotPos;
  const auto i = static_cast<std::size_t>(slot);
  // Slots are shared by the whole program but positions belong to one build, so the table grows on
  // demand and -1 means not yet found.
  if (i >= pos.size()) pos.resize(i + 1, -1);
  if (pos[i] < 0) {
    const std::string& name = fieldSlots().names.at(i);
    pos[i] = fieldPosition(env_, list_, name);
  }
  return list_[listRow_][static_cast<std::size_t>(pos[i])];
}

const Value& RowContext::get(std::string_view column) {
  const int pos = env_.columnByAddress.find(column, [this](std::string_view name) {
    const auto it = env_.columnPos.find(name);
    // An unknown index column is a mistake in a layout's rules, hence the logic error.
    if (it == env_.columnPos.end()) throw std::logic_error("no index column " + std::string(name));
    return it->second;
  });
  return at(static_cast<std::size_t>(pos));
}

// States: 0 not worked out, 1 in progress, 2 finished and independent of the storey, 3 finished
// and dependent on it.
const Value& RowContext::at(std::size_t i) {
  if (state_[i] == 2) return values_[i];
  if (state_[i] == 3) {
    // The stored value came from the storey, but its rule does not run again to say so. The
    // dependence is reported here, so that the column now asking is not taken for one that the
    // next storey may reuse.
    storeyAsked();
    return values_[i];
  }
  // Meeting a column still in progress means its own rule asked for it, directly or through
  // others. Without this test the recursion would not end.
  if (state_[i] == 1)
    throw std::logic_error("index column depends on itself: " + std::string(env_.layout.columns[i].column));
  state_[i] = 1;
  open_.push_back(0);
  // The rule may call back into at for other columns. values_ keeps its size throughout, so
  // references handed out earlier stay valid meanwhile.
  values_[i] = env_.layout.columns[i].rule(*this);
  state_[i] = open_.back() ? 3 : 2;
  open_.pop_back();
  return values_[i];
}

std::string RowContext::mark() const { return asText(field("記号")); }

// The values are moved out, so the context must not be used afterwards. allValues leaves them in
// place for a context that serves as the base of the next storey.
std::vector<Value> RowContext::values() {
  for (std::size_t i = 0; i < values_.size(); ++i) at(i);
  return std::move(values_);
}

const std::vector<Value>& RowContext::allValues() {
  for (std::size_t i = 0; i < values_.size(); ++i) at(i);
  return values_;
}

void RowContext::refuse(std::string_view fieldName, const Value& value, std::string_view why) const {
  throw IndexBuildError(std::string(env_.layout.list) + " の記号「" + mark() + "」の " + std::string(fieldName) + " 「" +
                        asText(value) + "」" + std::string(why));
}

// ---- the build --------------------------------------------------------------------------------

IndexBuild::IndexBuild(BuildServices& services, const IndexLayout& layout)
    : s_(services), env_(layout, services.storeys) {
  // The positions follow the layout's order, which is also the order of the insert's parameters.
  for (std::size_t i = 0; i < layout.columns.size(); ++i)
    env_.columnPos.emplace(layout.columns[i].column, static_cast<int>(i));
  // The list is counted for the bar, then read a piece at a time as the build goes (a wide list
  // held whole was tens of MB at a large building).
  const std::string list(layout.list);
  size_ = static_cast<std::size_t>(asInt(s_.project.query("SELECT count(*) FROM " + list)[0][0]));
  listRead_ = s_.project.prepare("SELECT * FROM " + list + " ORDER BY キー");
  // Tables shared between builds are copied into this build's environment, otherwise the build
  // reads its own.
  if (s_.tables) {
    s_.tables->load(s_.project);
    env_.grades = s_.tables->grades;
    env_.letters = s_.tables->letters;
  } else {
    env_.grades.load(s_.project);
    env_.letters.load(s_.project);
  }
  for (auto table : layout.standards) env_.standards[std::string(table)].load(s_.project, table);
}

const Rows& IndexBuild::piece(std::size_t listRow, std::size_t& at) const {
  // The first comparison keeps the unsigned subtraction from wrapping. With a piece starting at
  // 376, row 380 is found at offset 4.
  if (listRow < pieceStart_ || listRow - pieceStart_ >= piece_.size())
    throw std::logic_error("list row " + std::to_string(listRow) + " of " + std::string(env_.layout.list) + " is not in hand");
  at = listRow - pieceStart_;
  return piece_;
}

bool IndexBuild::eachListRow(const std::function<bool(std::size_t)>& fn) {
  if (!shape_) shape_ = listRead_->noRows();
  const std::size_t width = std::max<std::size_t>(shape_->columns().size(), 1);
  // A piece size set in the services overrides the computed one. For 87 columns the computed size
  // is 32768 / 87 = 376 rows.
  const std::size_t most = s_.listPiece > 0 ? s_.listPiece : std::clamp(kPieceValues / width, kPieceLeast, kPieceMost);
  std::size_t next = 0;
  const bool whole = listRead_->forEachPiece(most, [&](Rows& piece) {
    // The piece is kept in the member before the callback runs, because listField, storeyRange and
    // makeRow look rows up there. References into the former piece end here.
    piece_ = std::move(piece);
    pieceStart_ = next;
    // next counts over all pieces, so callbacks see row numbers of the whole list. On false it
    // stops at once and no further piece is read.
    for (std::size_t k = 0; k < piece_.size(); ++k, ++next)
      if (!fn(next)) return false;
    return true;
  });
  // Row access after the pass then fails with the "not in hand" error instead of returning rows of
  // the last piece.
  piece_ = Rows();
  pieceStart_ = 0;
  return whole;
}

bool IndexBuild::listHas(std::string_view name) {
  if (!shape_) shape_ = listRead_->noRows();
  return shape_->columnIndex(name) >= 0;
}

std::string IndexBuild::listName(std::string_view name) {
  if (!shape_) shape_ = listRead_->noRows();
  // The name is returned as the list's columns hold it, which may be spelled differently from the
  // one asked for.
  return shape_->columns().at(static_cast<std::size_t>(fieldPosition(env_, *shape_, name)));
}

const Value& IndexBuild::listField(std::size_t listRow, std::string_view name) const {
  std::size_t at = 0;
  const Rows& rows = piece(listRow, at);
  return fieldOf(env_, rows, at, name);
}

std::pair<int, int> IndexBuild::storeyRange(std::size_t listRow) const {
  const int first = env_.storeys.Kai_No(asText(listField(listRow, "階１")));
  const Value& second = listField(listRow, "階２");
  // A blank 階２ means the single storey 階１. The pair is returned in the order given, so a caller
  // that needs the lower storey first must sort it, as expandFloors does.
  const int last = isBlank(second) ? first : env_.storeys.Kai_No(asText(second));
  return {first, last};
}

// Call this once per list row taken: it moves the bar by one and returns false when the user has
// cancelled.
bool IndexBuild::nextListRow() {
  s_.progress.step();
  return !s_.progress.cancelled();
}

// The text is made only for the lines shown: at most one each 100 ms.
bool IndexBuild::itemDue() {
  const auto now = s_.clock ? s_.clock() : std::chrono::steady_clock::now();
  // The first item is always shown. One that comes 40 ms after the last shown item is dropped and
  // does not restart the interval.
  if (anyItem_ && now - lastItem_ < std::chrono::milliseconds(100)) return false;
  anyItem_ = true;
  lastItem_ = now;
  return true;
}

void IndexBuild::showItem(int storey, std::size_t listRow) {
  if (itemDue()) s_.progress.item("階ｺｰﾄﾞ:" + std::to_string(storey) + " 記号:" + asText(listField(listRow, "記号")));
}

void IndexBuild::showMarkItem(int storey, const Value& mark) {
  if (itemDue()) s_.progress.item("階ｺｰﾄﾞ:" + std::to_string(storey) + " 記号:" + asText(mark));
}

void IndexBuild::showItemText(const std::string& text) {
  if (itemDue()) s_.progress.item(text);
}

std::vector<Value> IndexBuild::makeRow(std::size_t listRow, int storey) {
  // No concrete is fixed and the number is 0, so the concrete rule falls back to the list or the
  // storey.
  return makeRow(listRow, RowPlace{storey, storey, std::nullopt, 0});
}

std::vector<Value> IndexBuild::makeRow(std::size_t listRow, const RowPlace& place) {
  std::size_t at = 0;
  const Rows& rows = piece(listRow, at);
  // The context starts empty, so all columns are worked out here. expandAll avoids that cost for
  // further storeys of a row.
  RowContext r(env_, rows, at, place);
  return r.values();
}

// The insert exists only while run executes its body, and the values must stand in the order of
// the layout's columns.
void IndexBuild::write(const std::vector<Value>& row) {
  // The bulk-write form: a list row's storeys repeat most of their values, which the embedded
  // engine then binds only once.
  insert_->executeWith(row);
}

BuildResult IndexBuild::run(const std::function<BuildResult(IndexBuild&)>& body) {
  const IndexLayout& layout = env_.layout;
  const int size = static_cast<int>(size_);
  if (size > 0) s_.progress.begin(std::string(layout.caption), size, true);

  auto tx = s_.project.begin();
  // A read left off (a cancel, a failure) is let go before the transaction ends.
  struct LetGo {
    // Declared after the transaction, this is destroyed before it when an exception leaves the
    // function.
    std::optional<platform::db::Statement>& read;
    ~LetGo() {
      if (read) read->reset();
    }
  } letGo{listRead_};
  // The old rows go inside the transaction, so the rollback after a cancel brings the former index
  // back.
  s_.project.exec("DELETE FROM " + std::string(layout.index));
  std::string names, params;
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    // Two columns A and B give "A, B" and "?1, ?2"; the numbering starts at 1.
    names += (i ? ", " : "") + std::string(layout.columns[i].column);
    params += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  insert_ = s_.project.prepare("INSERT INTO " + std::string(layout.index) + " (" + names + ") VALUES (" + params + ")");
  const BuildResult result = body(*this);
  // The insert statement is released before the transaction is committed or rolled back.
  insert_.reset();
  if (size > 0) s_.progress.setValue(size);
  if (result == BuildResult::Built)
    tx.commit();
  else
    tx.rollback();
  return result;
}

BuildResult IndexBuild::expandAll(const std::function<bool(std::size_t)>& take,
                                  const std::function<void(std::size_t, int, const std::vector<Value>&)>& onRow) {
  const bool whole = eachListRow([&](std::size_t i) {
    // A row that is passed over does not move the progress bar, because the step comes later. An
    // empty take accepts each row.
    if (take && !take(i)) return true;
    const auto [first, last] = storeyRange(i);
    if (!nextListRow()) return false;
    // A list row's storeys differ in a few columns: the row before at hand, each storey works out
    // only what depends on the storey.
    std::unique_ptr<RowContext> before;
    // Both ends count: storeys 2 to 4 write three rows. The first works out all columns, the other
    // two only those that depend on the storey. The base starts empty for each list row, so
    // nothing passes from one mark to the next.
    for (int s = first; s <= last; ++s) {
      showItem(s, i);
      const RowPlace place{s, s, std::nullopt, 0};
      std::unique_ptr<RowContext> row;
      if (before) {
        row = std::make_unique<RowContext>(*before, place);
      } else {
        std::size_t at = 0;
        const Rows& rows = piece(i, at);
        row = std::make_unique<RowContext>(env_, rows, at, place);
      }
      // allValues and not values: the row becomes the base for the next storey and must keep what
      // it worked out.
      const std::vector<Value>& values = row->allValues();
      write(values);
      // The callback sees a row only after it has been written.
      if (onRow) onRow(i, s, values);
      before = std::move(row);
    }
    return true;
  });
  return whole ? BuildResult::Built : BuildResult::Cancelled;
}

// This is the plain case: all list rows, one index row per storey and no callback. Lists with
// references or runs of storeys pass their own body to run.
BuildResult buildIndex(BuildServices& services, const IndexLayout& layout) {
  IndexBuild build(services, layout);
  return build.run([](IndexBuild& b) { return b.expandAll(); });
}

}  // namespace estimator::lists::index
