#pragma once
// The list index builds: each section list (one row per mark over a storey range, blank fields
// meaning "the standard applies") becomes its index table, one row per mark and storey with
// every default resolved, so the calculations and reports find a mark's section at a storey by
// 部位コード, 階コード and 記号 alone.
//
// Every builder is an IndexLayout: the index table's columns in write order, each with the rule
// that fills it. Rules are evaluated on demand, so a rule that needs another column of the same
// row (a grade needs its diameter, a copied bottom bar its top bar) simply asks for it; the
// order of the table is the order of the INSERT only.
//
// The common build (buildIndex):
//   - the list is read once in キー order, a piece at a time, so that a build holds a piece of it
//     and no more (the rows of the piece in hand are the only ones it can ask for); standards,
//     物件概要５ and 部位名称 once per build;
//   - one row per list row and storey from 階１ to 階２ (階２ blank: 階１ alone); storey codes
//     from the run's storey cache, 0 for a blank or unknown name;
//   - progress: the step caption with the list size as the bar, one step per list row, the
//     item line "階ｺｰﾄﾞ:n 記号:…" at most every 100 ms; the cancel flag is read once per list
//     row, before its rows;
//   - the index is emptied and refilled in one transaction with one prepared INSERT: a cancel
//     or an error rolls it back, so the index keeps its last complete content.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "estimator/shell/lookups/storey_cache.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::lists::index {

using platform::db::Value;

// A list value the build cannot convert (not a number where one is needed, a number outside its
// column); the message names the list, the mark, the field and the value. Nothing is written.
class IndexBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Clock = std::function<std::chrono::steady_clock::time_point()>;

struct BuildTables;

// What a build needs of the calculation run.
struct BuildServices {
  platform::db::Connection& project;
  platform::progress::ProgressSink& progress;
  const shell::lookups::StoreyCache& storeys;
  Clock clock;  // the item line's clock; steady_clock when empty
  // The tables every build reads alike, read by the first build that is given them (the run's
  // ten builds share them, none writing what they hold); none: each build reads its own.
  BuildTables* tables = nullptr;
  // Rows of the list read at a time; 0: as many as make some 32,000 values (the tests take a
  // few, to cross the pieces' ends).
  std::size_t listPiece = 0;
};

class RowContext;
using Rule = std::function<Value(RowContext&)>;

struct ColumnRule {
  std::string_view column;
  Rule rule;
};

// The steel grades of 物件概要５ by concrete code and diameter, read once.
class GradeTable {
 public:
  void load(platform::db::Connection& project);
  // The grade of a concrete code and diameter: " " for diameter 0 or no row (Set_Zaisyu).
  std::string grade(std::string_view concrete, std::int64_t diameter) const;

 private:
  std::map<std::pair<std::string, std::int64_t>, std::string> grades_;
  // The collation keys of the concrete codes met so far (a build meets a handful).
  mutable std::map<std::string, std::string, std::less<>> keys_;
};

// Element letters of 部位名称 to element codes, read once (Bui_CodeByMoji: blanks around
// ignored, 0 when absent).
class ElementLetters {
 public:
  void load(platform::db::Connection& project);
  std::int64_t code(std::string_view letters) const;

 private:
  std::unordered_map<std::string, std::int64_t> codes_;
};

// The grade table and element letters, read once for builds that run one after another.
struct BuildTables {
  GradeTable grades;
  ElementLetters letters;
  bool loaded = false;

  void load(platform::db::Connection& project) {
    if (loaded) return;
    grades.load(project);
    letters.load(project);
    loaded = true;
  }
};

// The first row of a standards table, read once when the build starts.
class StandardRow {
 public:
  void load(platform::db::Connection& project, std::string_view table);
  bool hasRow() const { return rows_ && !rows_->empty(); }
  // The value of a column; throws IndexBuildError when the table has no row.
  const Value& operator[](std::string_view column) const;

 private:
  std::string table_;
  std::optional<platform::db::Rows> rows_;
  mutable std::map<std::string, Value, std::less<>> values_;  // the columns asked for so far
};

struct IndexLayout {
  std::string_view list;     // source list table
  std::string_view index;    // index table
  std::string_view caption;  // progress step caption "… 処理"
  int storeyKind = 0;        // concrete default: 0 vertical, 1 horizontal code of the storey
  std::vector<std::string_view> standards;  // standards tables whose first row the rules read
  std::vector<ColumnRule> columns;          // in write order
};

// Positions looked up by name, remembered by where the name's characters are: rules name their
// columns and fields with literals, so after the first row a look-up is a pointer compare and a
// short memcmp instead of hashing the name. A name at a reused address is checked, not trusted.
class NamePositions {
 public:
  template <class Resolve>
  int find(std::string_view name, Resolve&& resolve) {
    auto it = byAddress_.find(name.data());
    if (it != byAddress_.end() && it->second.name == name) return it->second.pos;
    const int pos = resolve(name);
    byAddress_.insert_or_assign(name.data(), Entry{std::string(name), pos});
    return pos;
  }

 private:
  struct Entry {
    std::string name;
    int pos;
  };
  std::unordered_map<const char*, Entry> byAddress_;
};

// What the rules of one build share.
struct BuildEnv {
  BuildEnv(const IndexLayout& s, const shell::lookups::StoreyCache& st) : layout(s), storeys(st) {}

  const IndexLayout& layout;
  const shell::lookups::StoreyCache& storeys;
  GradeTable grades;
  ElementLetters letters;
  std::map<std::string, StandardRow, std::less<>> standards;
  std::unordered_map<std::string_view, int> columnPos;  // index column → position
  // List field → position, as met (names may come from texts built per row, so the keys are owned).
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> fieldPos;
  mutable std::vector<int> slotPos;  // list position by field slot, -1 until first met
  NamePositions columnByAddress;          // index column look-ups of the rules
  mutable NamePositions fieldByAddress;   // list field look-ups of the rules

  const StandardRow& standard(std::string_view table) const;
};

// Where an index row stands: its storey (the first of its range for the lists indexed per run
// of storeys), the last storey of its range, a concrete fixed by the build, and its running
// number (the floor lists' キー).
struct RowPlace {
  int storey = 0;
  int lastStorey = 0;
  std::optional<std::string> concrete;
  std::int64_t number = 0;
};

// One index row being filled from one list row at one storey.
class RowContext {
 public:
  RowContext(BuildEnv& env, const platform::db::Rows& list, std::size_t listRow, RowPlace place);
  // The row of the same list row at the next storey of its range (place differs from before's in
  // its storeys alone): the columns and facts before worked out without asking for the storeys
  // are taken as they are, the others are worked out again.
  RowContext(const RowContext& before, RowPlace place);

  // A field of the list row; a field the list lacks fails the build, naming the list.
  const Value& field(std::string_view name) const;
  // The same by the field's slot (fieldSlot), without a look-up by name.
  const Value& field(int slot) const;
  // The value of another index column of this row, computed on first use.
  const Value& get(std::string_view column);
  std::string text(std::string_view column) { return platform::db::asText(get(column)); }
  std::int64_t integer(std::string_view column) { return platform::db::asInt(get(column)); }

  int storey() const {
    storeyAsked();
    return place_.storey;
  }
  const RowPlace& place() const {
    storeyAsked();
    return place_;
  }
  // The concrete fixed by the build for this place, if any.
  const std::optional<std::string>& fixedConcrete() const { return place_.concrete; }
  // The row's concrete code (column コンクリート強度).
  std::string concrete() { return text("コンクリート強度"); }
  // The list's mark as stored (for messages).
  std::string mark() const;
  BuildEnv& env() { return env_; }

  // All columns in write order.
  std::vector<Value> values();
  // The same, kept for a row after it (the constructor from before).
  const std::vector<Value>& allValues();

  // A yes-or-no fact about the list row that several rules ask (slot 0 to 7), computed once.
  bool fact(int slot, const std::function<bool(RowContext&)>& compute) {
    const auto i = static_cast<std::size_t>(slot);
    auto& f = facts_.at(i);
    if (f < 0) {
      open_.push_back(0);
      f = compute(*this) ? 1 : 0;
      factOfStorey_[i] = open_.back();
      open_.pop_back();
    }
    if (factOfStorey_[i]) storeyAsked();
    return f == 1;
  }

  // Fails the build for a value that cannot be converted.
  [[noreturn]] void refuse(std::string_view fieldName, const Value& value, std::string_view why) const;

 private:
  BuildEnv& env_;
  const platform::db::Rows& list_;
  std::size_t listRow_;
  RowPlace place_;
  const Value& at(std::size_t i);
  // Every column and fact being worked out asked, or took a value that asked, for the storeys.
  void storeyAsked() const {
    for (char& o : open_) o = 1;
  }

  std::vector<Value> values_;
  std::vector<char> state_;  // 0 not yet, 1 computing, 2 done, 3 done from the storeys
  std::array<signed char, 8> facts_{-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<char, 8> factOfStorey_{};
  mutable std::vector<char> open_;  // the columns and facts being worked out: whether each asked
};

// The slot of a list field name: rules made at start-up take their fields by slot, so a row
// reads them by position.
int fieldSlot(std::string_view name);

// ---- value kinds ----------------------------------------------------------------------------

// Null, empty or only spaces.
bool isBlank(const Value& v);
// The trimmed text as a number, 0 when blank or not numeric.
double numberOf(const Value& v);
// numberOf as a whole number (halves to even).
std::int64_t wholeOf(const Value& v);
// numberOf divided by `divisor`, rounded half up to `decimals`, as money.
Value scaled(const Value& v, double divisor, int decimals);
// A text converted without a numeric test: its whole number, or the build fails (not a number,
// or outside lo..hi).
std::int64_t strictWhole(RowContext& r, std::string_view fieldName, const Value& v, std::int64_t lo, std::int64_t hi);
// The text right-aligned in n characters (spaces on the left); a longer text stays whole.
std::string rightAligned(std::string_view text, std::size_t n);
// The mark as the index stores it: its first 8 characters.
std::string indexMark(const Value& mark);
// The key a mark is looked up by: trailing blanks ignored, leading kept, as the text collation
// compares.
std::string markKey(std::string_view mark);

// Rule factories: the kinds the column tables are written in.
Rule constant(Value v);
Rule number(std::string_view field);          // whole number
Rule metres(std::string_view field, int decimals = 3);  // mm → m
Rule centimetres(std::string_view field);     // cm → m, two decimals
Rule flag(std::string_view field);            // " " when Null or empty, else as stored
Rule blankSpace(std::string_view field);      // " " when blank, else as stored
Rule optionOr(std::string_view field, std::string_view def);  // as stored, default when blank
Rule asStored(std::string_view field);        // unchanged, Null included
// Grade of a bar: the list text when not blank, else the 物件概要５ grade of the row's concrete
// and the diameter column. zeroGivesNull: diameter 0 leaves the column Null instead of " ".
// nullStaysNull: a Null list field leaves the column Null.
Rule grade(std::string_view field, std::string_view diameterColumn, bool zeroGivesNull = false,
           bool nullStaysNull = false);
// The same with any value for a blank grade without a diameter ("0", "", Null ...).
Rule gradeOr(std::string_view field, std::string_view diameterColumn, Value fallback);
// 集計部位コード: the code of the 集計部位 letters when not blank, else `own`.
Rule totalling(std::int64_t own);
Rule copyOf(std::string_view column);         // another column of the row
// The common columns: 階コード, 記号 (first 8 characters), コンクリート強度 (the list's code, else
// the storey's code of the layout's kind; " " at storey code 0) and 型枠種別 ("1" when blank).
Rule storeyCode();
Rule indexMarkOf();
Rule concreteCode();
// The storey's concrete code of the layout's kind; " " at storey code 0.
std::string storeyConcrete(const BuildEnv& env, int storey);
// The list value when not blank, else the same column of the standards table: as text, or as
// a whole number (a Null standard gives "" or 0).
Rule standardText(std::string_view table, std::string_view field);
Rule standardWhole(std::string_view table, std::string_view field);
// The rule `given` when the field is not blank, else `otherwise`.
Rule givenOr(std::string_view field, Rule given, Rule otherwise);
// A column name composed at start-up (group + position + item), kept for the life of the
// program so the column tables can name it.
std::string_view keepName(std::string name);
// The five common columns with the element code.
std::vector<ColumnRule> commonColumns(std::int64_t elementCode);

// ---- the build --------------------------------------------------------------------------------

enum class BuildResult { Built, Cancelled };

class IndexBuild {
 public:
  IndexBuild(BuildServices& services, const IndexLayout& layout);

  BuildEnv& env() { return env_; }
  platform::db::Connection& project() { return s_.project; }
  // The number of list rows.
  std::size_t listSize() const { return size_; }
  // Goes through the list in キー order, a piece at a time, handing fn each row's number (from 0);
  // fn may ask for the fields of that row only (listField, makeRow ...). False when fn stopped
  // it by returning false.
  bool eachListRow(const std::function<bool(std::size_t)>& fn);
  // Whether the list has a field of that name.
  bool listHas(std::string_view name);
  // The list's own spelling of a field's name (a field the list lacks fails the build as a row's
  // asking for it would).
  std::string listName(std::string_view name);

  // A field of the list row in hand (positions looked up once per build); a field the list lacks
  // fails the build, naming the list.
  const Value& listField(std::size_t listRow, std::string_view name) const;
  // The storey codes of a list row: first and last (last < first: no rows).
  std::pair<int, int> storeyRange(std::size_t listRow) const;
  // One step of the bar for a list row; false when the user has cancelled.
  bool nextListRow();
  // The item line for a storey of a list row (at most every 100 ms), or of a mark kept from one.
  void showItem(int storey, std::size_t listRow);
  void showMarkItem(int storey, const Value& mark);
  void showItemText(const std::string& text);
  // The row of one list row at one storey (or place), by the layout's rules.
  std::vector<Value> makeRow(std::size_t listRow, int storey);
  std::vector<Value> makeRow(std::size_t listRow, const RowPlace& place);
  void write(const std::vector<Value>& row);

  // Runs the build: empties the index, calls body inside the transaction, commits when body
  // returns Built, rolls back otherwise or on an exception.
  BuildResult run(const std::function<BuildResult(IndexBuild&)>& body);

  // The plain body: every list row, storey by storey. take (given the row in hand) says which
  // rows are expanded; onRow sees each row written.
  BuildResult expandAll(const std::function<bool(std::size_t)>& take = {},
                        const std::function<void(std::size_t, int, const std::vector<Value>&)>& onRow = {});

 private:
  // Whether an item line is shown now (the text is made only then).
  bool itemDue();

  // The list row in hand: its piece and its place there.
  const platform::db::Rows& piece(std::size_t listRow, std::size_t& at) const;

  BuildServices& s_;
  BuildEnv env_;
  std::size_t size_ = 0;
  std::optional<platform::db::Statement> listRead_;
  std::optional<platform::db::Rows> shape_;  // the list's columns, no row
  platform::db::Rows piece_;                 // the piece in hand
  std::size_t pieceStart_ = 0;               // its first row's number
  std::optional<platform::db::Statement> insert_;
  std::chrono::steady_clock::time_point lastItem_{};
  bool anyItem_ = false;
};

// The common build of a list without passes of its own.
BuildResult buildIndex(BuildServices& services, const IndexLayout& layout);

}  // namespace estimator::lists::index
