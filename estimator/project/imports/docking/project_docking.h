#pragma once
// Docking: the input of another project merged into the open one, item by item. Standards,
// outline and calculation conditions replace the open project's rows; section lists and
// take-off tables are appended after the open project's last キー with new keys and an empty
// ＳＥＱ; the storey table is replaced, renumbered from 1.
//
// The other project is only read, in one read transaction for the whole run, so rows another
// user writes meanwhile do not mix into it. Columns are matched by name, not by position:
// upgrades append columns at the end, so two current projects can differ in column order. A
// column the other project lacks keeps the open project's default; one the open project lacks
// is not copied.
//
// Each item is one transaction of the open project: a failure rolls the item back and the run
// goes on with the next one. The tables of the outline item and the two bar-name tables of the
// calculation conditions are each one savepoint, so a failure ends that table only. A key that
// would pass 9999 ends the item with the rows before it kept.
//
// The duplicate filter reads the open project's key tuples and compares them here, so it works
// whichever servers and engines the two projects are on. Texts compare with their trailing
// blanks dropped; a Null key column matches nothing.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::imports::docking {

enum class DockRule {
  OneRowReplace,      // the other's first row replaces the table
  TableReplace,       // the other's rows replace the table (read order given)
  RenumberedReplace,  // replaced, keys from 1 in the other's key order
  RenumberedAppend,   // appended after the last key
};

// What one step of an item does; an item is its steps in order.
enum class StepKind {
  OneRow,       // one-row replace; the item ends when the other has no row
  Table,        // table replace; nothing to copy leaves the table and the item goes on
  ColumnJoints, // the joint rows of 部位コード 6
  BeamJoints,   // every other joint row
  Renumbered,   // renumbered append / replace
};

struct DockStep {
  StepKind kind;
  const char* table;
  const char* order = "";       // read order (Table), "" = the table's own
  bool ifTableExists = false;   // only when the other project has the table ボイド基準
  bool ownSavepoint = false;    // a failure ends this table only
};

struct DockingItem {
  int order;            // 1..37, the run's order
  int box;              // the check box number (3..39)
  const char* caption;  // the box's caption
  DockRule rule;
  const char* progressName;  // the progress form's detail line
  std::vector<DockStep> steps;
  std::vector<std::string> keyColumns;  // of the duplicate filter; empty: never filtered
  const char* needsTable = "";          // the item runs only when the other project has it
};

// The 37 items in their order.
const std::vector<DockingItem>& dockingItems();
// Ticking any of these asks before the run (outline, conditions, standards, storeys).
bool overwritesStandards(int box);
// The outline item's sixteen tables and read orders.
struct OutlineTable {
  const char* table;
  const char* order;
};
const std::vector<OutlineTable>& outlineTables();

inline constexpr int kLastDockKey = 9999;
inline constexpr const char* kOverwriteQuestion = "基準・物件概要・計算条件はすべて上書きされますがよろしいですか。";
inline constexpr const char* kScreenNote = "基準・物件概要・計算条件は上書き、リスト・拾いは各項目の最終行から貼り付きます。";

struct DockMessage {
  bool critical = true;  // false: the exclamation of the key limit
  std::string text;
  bool stopsRun = false;  // the run stopped here (the other project's tables could not be told)
};

struct DockingOutcome {
  int ticked = 0;
  int done = 0;                       // items that started copying
  std::vector<DockMessage> messages;  // in the order they arose
  std::vector<std::string> failed;    // tables whose copy was rolled back ("": the whole run)
  std::set<int> written;              // boxes whose item wrote rows into the open project
  bool stopped = false;               // ended early: the items before stay, the rest did not run
};

// progress(name, percent): the item's table and done / ticked in percent, truncated.
using DockProgress = std::function<void(const std::string& name, int percent)>;

// Appends the rows of src to the open project's table, columns matched by name (a column src
// lacks keeps its default). Throws std::runtime_error naming the table.
void copyRowsByName(platform::db::Connection& target, const std::string& table, const platform::db::Rows& src);

class ProjectDocking {
 public:
  ProjectDocking(platform::db::Connection& target, platform::db::Connection& source) : target_(target), source_(source) {}

  // Runs the ticked boxes' items in the items' order. Nothing ticked: nothing happens. Each
  // message goes to onMessage as it arises (the screen shows it then) and into the outcome.
  DockingOutcome run(const std::set<int>& boxes, bool skipDuplicates, const DockProgress& progress = {},
                     const std::function<void(const DockMessage&)>& onMessage = {});

 private:
  struct Run;
  void runItem(const DockingItem& item, Run& run);
  // false: the item ends here.
  bool runStep(const DockingItem& item, const DockStep& step, Run& run, bool& counted);

  platform::db::Connection& target_;
  platform::db::Connection& source_;
};

}  // namespace estimator::project::imports::docking
