#pragma once
// The row a standards page edits and its one-transaction save.
//
// A page of the project edition edits the project's one row (キー 1) through the project
// connection; a page of the master edition edits the row of the chosen master standard
// (計算基準 = its position in the master menu's list) through the master connection it holds for
// its life. Per-diameter joint rows are keyed by the standard's コード instead.
//
// Values are read by column name: trimmed, Null or a single blank read as empty (the
// calculation's StandardsRow reads them the same way). A save collects the page's updates and
// commits them in one transaction: a failure rolls all of it back, so a page never leaves half
// its input written.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::standards {

struct StandardsTarget {
  enum class Edition { Project, Master };
  Edition edition = Edition::Project;
  int masterNumber = 0;  // 計算基準 of the master row
  int masterCode = 0;    // コード of the chosen standard

  static StandardsTarget project() { return {}; }
  static StandardsTarget master(int number, int code) { return {Edition::Master, number, code}; }
  bool isMaster() const { return edition == Edition::Master; }
  // The row's key column and value.
  std::string keyColumn() const { return isMaster() ? "計算基準" : "キー"; }
  std::int64_t keyValue() const { return isMaster() ? masterNumber : 1; }
};

// A read or save that failed: the database's own description.
class StandardsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The named columns of the edited row.
class StandardsValues {
 public:
  // "" for Null, a blank text, or a column not read.
  const std::string& text(std::string_view column) const;
  bool isNull(std::string_view column) const;
  void set(const std::string& column, std::optional<std::string> value) { values_[column] = std::move(value); }

 private:
  std::map<std::string, std::optional<std::string>, std::less<>> values_;
};

// The columns of the target's row of the table; throws StandardsError when there is no row or
// the read fails.
StandardsValues readStandards(platform::db::Connection& db, const StandardsTarget& target, std::string_view table,
                              const std::vector<std::string>& columns);

// A stored text as a page writes it: trimmed, empty as a single blank, cut to the column's width
// in characters.
std::string storedText(std::string_view text, int width);
// A number as a page writes it: the text's value when it is numeric, else 0.
platform::numeric::Currency storedNumber(std::string_view text);
// A whole number as a page writes it: the text's value rounded half to even, 0 when it is not
// numeric.
std::int64_t storedWhole(std::string_view text);
// The exact value of a numeric text, rounded to four decimals; none when it is not numeric.
std::optional<platform::numeric::Currency> exactNumber(std::string_view text);
// The option value a stored text names: its whole number; none when it is empty, not numeric or
// not whole (a page then chooses no option).
std::optional<int> storedChoice(std::string_view text);

// The bar diameters a page's diameter boxes list: the 26 international sizes in a project with
// the international-rebar flag, else (and always in the master edition) the 15 standard sizes.
std::vector<int> pageDiameters(platform::db::Connection& db, const StandardsTarget& target);

// Whether the project sums the parts of an anchorage (計算情報.梁定着計算加算フラグ not 0, as the
// calculation reads it), so that a symbol rule may name no setting.
bool anchoragesSummed(platform::db::Connection& project);

class StandardsSave {
 public:
  StandardsSave(platform::db::Connection& db, StandardsTarget target) : db_(db), target_(target) {}

  void text(const std::string& table, const std::string& column, std::string_view value, int width);
  void number(const std::string& table, const std::string& column, std::string_view value);
  void whole(const std::string& table, const std::string& column, std::string_view value);
  void value(const std::string& table, const std::string& column, platform::db::Value value);
  // Replaces every row of the table the predicate column selects (deleted first) by `rows`, each
  // a list of column values in `columns`' order.
  void replaceRows(const std::string& table, const std::string& whereColumn, platform::db::Value whereValue,
                   std::vector<std::string> columns, std::vector<std::vector<platform::db::Value>> rows);
  // The same for the rows every one of the key columns selects (a master standard's own rows).
  void replaceRows(const std::string& table, std::vector<std::pair<std::string, platform::db::Value>> where,
                   std::vector<std::string> columns, std::vector<std::vector<platform::db::Value>> rows);

  // Writes everything in one transaction; throws StandardsError (rolled back) on failure.
  void commit();

 private:
  struct Replace {
    std::string table;
    std::vector<std::pair<std::string, platform::db::Value>> where;
    std::vector<std::string> columns;
    std::vector<std::vector<platform::db::Value>> rows;
  };
  platform::db::Connection& db_;
  StandardsTarget target_;
  std::map<std::string, std::vector<std::pair<std::string, platform::db::Value>>> updates_;  // by table
  std::vector<Replace> replaces_;
};

// The four columns of an anchorage or joint group (stem + タイプ, 記号, 径倍, 長さ), its values from
// a row read with them, and its save: a Null type written 0, as the standards copy writes it, the
// symbol one character (a blank when empty), multiple and length as numbers (0 when not numeric).
std::vector<std::string> groupColumns(const std::string& stem);
struct TypeGroup;
TypeGroup readGroup(const StandardsValues& values, const std::string& stem);
void saveGroup(StandardsSave& save, const std::string& table, const std::string& stem, const TypeGroup& group);

}  // namespace estimator::standards
