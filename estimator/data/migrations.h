#pragma once
// Upgrade steps of the masters and of the empty project template, as declarative steps with
// done-tests. One ordered list per database kind (a master's name, or the template's); a new
// step joins the end of its kind's list. The file's mark (file_mark.h) records the schema
// level, the number of steps of the list that have run on it.
//
// A step is due when its done-test fails; a Refresh without a done-test is due once, when the
// recorded level is below its place in the list. Only due steps run, each in a transaction of
// its own that also records the level reached, so a database that is up to date is not
// written at all (not even its level), and a run stopped half-way keeps the steps it made.
// The level is never lowered. Before any step, the file must be the database of its kind
// (requireKind): another file is refused untouched.
//
//   AddColumn    the column missing from the table → added with the definition the schema
//                file gives it (so an upgraded table equals a fresh one), then its Null cells
//                filled; done when the column exists.
//   CreateTable  the table missing → created from the schema file, then filled (a generator
//                or the table's seed rows); done when the table exists.
//   Retype       the column's declared type differs from the schema file's → the table is
//                rebuilt from the schema file and its rows copied by name (a column the
//                schema does not know is kept, with its type, at the end); done when equal.
//   AddColumns   AddColumn for several columns of one table, in one step.
//   Refresh      idempotent upserts; with a done-test they run whenever it fails (missing seed
//                rows come back), without one they run once per database.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"

namespace estimator::data {

using Fill = std::function<platform::db::Value(platform::db::Connection&)>;

struct AddColumn {
  std::string table, column, declType;  // declType: what the schema file must declare
  std::optional<platform::db::Value> fill;
  Fill derivedFill;                    // a fill computed from other rows, when given
};
struct CreateTable {
  std::string table;
  std::function<void(platform::db::Connection&)> filler;  // empty: the table's seed rows, if any
};
struct Retype {
  std::string table, column, declType;
};
struct Refresh {
  std::string name;
  std::function<void(platform::db::Connection&)> run;
  std::function<bool(platform::db::Connection&)> done = {};  // empty: due once, by the level
};
// Several columns of one table added in one step (one transaction): the later layouts add
// dozens of fields to a table at once; done when every one of them exists.
struct AddColumns {
  std::string table;
  std::vector<AddColumn> columns;
};
using Step = std::variant<AddColumn, CreateTable, Retype, Refresh, AddColumns>;

// The column additions a step makes (none for a step of another kind).
std::vector<AddColumn> addedColumns(const Step& step);

struct StepResult {
  std::string description;
  bool ran;
};

// The steps of a database kind (a master's name or templateName()).
std::vector<Step> upgradeSteps(std::string_view kind);

// Whether a step's done-test holds (a Refresh without one never is done).
bool isDone(platform::db::Connection& db, std::string_view kind, const Step& step);

// The steps due on a database now (read only; the file is checked first, as upgrade does).
std::vector<std::string> dueSteps(platform::db::Connection& db, std::string_view kind);

// Whether a database needs nothing of upgrade: it is of the kind, marked at the list's level, and
// no step is due (read only; WrongDatabase when it is not of the kind).
bool isCurrent(platform::db::Connection& db, std::string_view kind);

// Checks the file (requireKind), then runs the due steps, each in its transaction, and records
// the level and the marks. Returns one result per step of the list, then "mark …" when the
// marks were written to a file that had none or a lower level with no step to run.
std::vector<StepResult> upgrade(platform::db::Connection& db, std::string_view kind);

// Runs the given steps as upgrade() does (for fixtures that need a list of their own).
std::vector<StepResult> runSteps(platform::db::Connection& db, std::string_view kind, const std::vector<Step>& steps);

// The schema level of a kind: the number of its steps.
int schemaLevel(std::string_view kind);

// The fills of the kind's added columns of one table, written into its Null cells: what an
// older table's rows get when the upgrade adds those columns, for rows copied into a table that
// has them already (an old version's project imported into the template). Returns the columns
// filled.
std::vector<std::string> fillAddedColumns(platform::db::Connection& db, std::string_view kind, std::string_view table);

std::string describe(const Step& step);

// The anchorage text of one bar position of a standards table: "S" + symbol (type 1), the
// multiple + "D" (type 2), the length in mm (type 3), "S1" for any other type.
std::optional<std::string> anchorText(const platform::db::Value& type, const platform::db::Value& symbol,
                                      const platform::db::Value& multiple, const platform::db::Value& length);

}  // namespace estimator::data
