/*
 * Copies the ticked items of one project database into another. run opens one write transaction on
 * the target and walks dockingItems() in sequence; runItem wraps each item in a savepoint and
 * hands its steps to runStep, which streams the source rows through readSource and inserts them
 * with columns matched by name. The Run object carries the outcome and callbacks through these
 * calls. A DockFailure costs its item or table, a RunStop ends the walk but keeps the finished
 * items, and an exception that reaches the outer transaction undoes the whole run.
 */
#include "estimator/project/imports/docking/project_docking.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <stdexcept>

#include "platform/db/sql_tokens.h"
#include "platform/db/transaction_scope.h"
#include "platform/faults/kill_point.h"
#include "platform/text/width.h"

namespace estimator::project::imports::docking {

namespace db = platform::db;

namespace {

// Key columns of the duplicate filter. All of them must match for a row to be left out, so where
// 部位 belongs to the key, the same 記号 and storeys under another 部位 are still copied.
const std::vector<std::string> kMarkStoreys = {"記号", "階１", "階２"};
const std::vector<std::string> kPartMarkStoreys = {"部位", "記号", "階１", "階２"};
const std::vector<std::string> kMark = {"記号"};

DockStep oneRow(const char* t) { return {StepKind::OneRow, t}; }
DockStep renumbered(const char* t) { return {StepKind::Renumbered, t}; }

// The take-off tables pass no keys, so their rows are appended even when skipDuplicates is set.
DockingItem append(int order, int box, const char* caption, const char* table, std::vector<std::string> keys = {}) {
  return {order, box, caption, DockRule::RenumberedAppend, table, {renumbered(table)}, std::move(keys)};
}

DockingItem standard(int order, int box, const char* caption, const char* table) {
  return {order, box, caption, DockRule::OneRowReplace, table, {oneRow(table)}, {}};
}

}  // namespace

// The second text goes into ORDER BY unchanged, so it may hold only column names of that table;
// empty means rowid order.
const std::vector<OutlineTable>& outlineTables() {
  static const std::vector<OutlineTable> tables = {
      {"物件概要１", ""},
      {"物件概要２", ""},
      {"物件概要３鉄筋", "材種コード"},
      {"物件ロス率", "材種コード"},
      {"物件フック１８０", "材種コード"},
      {"物件単重", "材種コード"},
      {"物件概要３コンクリート", "コンクリート強度"},
      {"物件概要３型枠", "型枠種別"},
      {"物件概要３ワイヤー", ""},
      {"物件概要３溶接", ""},
      {"物件概要３躯体区分", "躯体区分コード"},
      {"物件概要３外構", "外構コード"},
      {"部位名称", ""},
      {"物件概要４", "コンクリート強度, 材種コード"},
      {"物件概要５", "コンクリート強度, 径"},
      {"物件概要６", ""},
  };
  return tables;
}

// run and dockingSummary walk this vector as it is built here and do not sort by the order field,
// so an item has to be inserted at the place where it is to run.
const std::vector<DockingItem>& dockingItems() {
  static const std::vector<DockingItem> items = [] {
    std::vector<DockingItem> v;
    v.push_back(standard(1, 7, "基礎基準", "基礎基準"));
    // 部位径別継手設定 is shared with the beam item below: this item replaces its rows of 部位コード 6, the
    // beam item the others. The one-row step stands first, so without a 柱基準 row in the other
    // project the joint rows are left alone too.
    v.push_back({2, 8, "柱基準", DockRule::OneRowReplace, "柱基準",
                 {oneRow("柱基準"), {StepKind::ColumnJoints, "部位径別継手設定"}}, {}});
    v.push_back({3, 9, "梁基準", DockRule::OneRowReplace, "梁基準",
                 {oneRow("梁基準"), oneRow("梁基準２"), {StepKind::BeamJoints, "部位径別継手設定"}}, {}});
    // The last flag is ifTableExists: an other project without ボイド基準 skips that step, where
    // readSource would otherwise fail and roll back 床基準 as well.
    v.push_back({4, 10, "床基準", DockRule::OneRowReplace, "床基準",
                 {oneRow("床基準"), {StepKind::OneRow, "ボイド基準", "", true}}, {}});
    v.push_back(standard(5, 11, "壁基準", "壁基準"));
    v.push_back(standard(6, 12, "階段基準", "階段基準"));
    v.push_back(standard(7, 5, "雑基準", "雑基準"));
    DockingItem outline{8, 3, "物件概要", DockRule::TableReplace, "物件概要", {}, {}};
    // Each table gets its own savepoint, so a failure in 物件単重, for example, leaves the other
    // outline tables replaced.
    for (const OutlineTable& t : outlineTables()) outline.steps.push_back({StepKind::Table, t.table, t.order, false, true});
    v.push_back(outline);
    v.push_back({9, 4, "計算条件", DockRule::OneRowReplace, "計算情報",
                 {oneRow("計算情報"), {StepKind::Table, "計算書鉄筋名称", "部位コード, 番号", false, true},
                  {StepKind::Table, "計算書鉄筋名称２", "コード", false, true}},
                 {}});
    v.push_back({10, 6, "階基準", DockRule::RenumberedReplace, "階基準", {renumbered("階基準")}, {}});
    v.push_back(append(11, 13, "基礎リスト", "基礎リスト", kMarkStoreys));
    v.push_back(append(12, 14, "柱リスト", "柱リスト", kMarkStoreys));
    v.push_back(append(13, 15, "梁リスト", "梁リスト", kPartMarkStoreys));
    v.push_back(append(14, 16, "床(一般)リスト", "床一般リスト", kPartMarkStoreys));
    // Without ボイド基準 in the other project the item is passed over with no message and no progress
    // step.
    DockingItem voids = append(15, 38, "ボイドリスト", "ボイドリスト", kPartMarkStoreys);
    voids.needsTable = "ボイド基準";
    v.push_back(voids);
    v.push_back(append(16, 17, "床(汎用)リスト", "床汎用リスト", kPartMarkStoreys));
    v.push_back(append(17, 18, "礎版ﾊﾝﾁリスト", "礎版ハンチリスト", kMarkStoreys));
    v.push_back(append(18, 19, "壁リスト", "壁リスト", kMarkStoreys));
    v.push_back(append(19, 20, "地下壁リスト", "地下壁リスト", kMarkStoreys));
    v.push_back(append(20, 21, "建具開口リスト", "建具開口リスト", kMark));
    v.push_back(append(21, 22, "階段リスト", "階段リスト", kMarkStoreys));
    v.push_back(append(22, 23, "雑資料リスト", "雑資料リスト", kPartMarkStoreys));
    v.push_back(append(23, 35, "ﾊﾟﾗﾍﾟｯﾄﾘｽﾄ", "パラペットリスト", kMarkStoreys));
    v.push_back(append(24, 39, "ｽﾘｰﾌﾞﾘｽﾄ", "スリーブリスト", kMark));
    v.push_back(append(25, 24, "基礎拾い", "基礎拾い"));
    v.push_back(append(26, 25, "柱拾い", "柱拾い"));
    v.push_back(append(27, 26, "梁拾い", "梁拾い"));
    v.push_back(append(28, 27, "床1本拾い", "床１本拾い"));
    v.push_back(append(29, 28, "礎版資料拾い", "礎版拾い"));
    v.push_back(append(30, 29, "ｽﾗﾌﾞ資料拾い", "スラブ拾い"));
    v.push_back(append(31, 30, "壁拾い", "壁拾い"));
    v.push_back(append(32, 31, "壁式拾い", "壁式拾い"));
    v.push_back(append(33, 32, "階段拾い", "階段拾い"));
    v.push_back(append(34, 33, "雑資料拾い", "雑資料拾い"));
    v.push_back(append(35, 34, "雑拾い", "雑拾い"));
    v.push_back(append(36, 36, "ﾊﾟﾗﾍﾟｯﾄ拾い", "パラペット拾い"));
    v.push_back(append(37, 37, "雑拾い２", "雑拾いＡ"));
    return v;
  }();
  return items;
}

// Boxes 3 to 12 are exactly the items whose rule replaces rows; the appended ones begin at 13. An
// item added with a replacing rule needs this test extended if its box lies outside the range.
bool overwritesStandards(int box) { return box >= 3 && box <= 12; }

namespace {

// A failure of one table: the message's head, the table and the engine's description.
struct DockFailure : std::runtime_error {
  // The table is kept apart from the text because runItem puts it into outcome.failed, where the
  // summary compares it with the step tables. As this is also a std::exception, its handlers have
  // to stand before the general ones.
  DockFailure(const char* head, const std::string& table, const std::string& what)
      : std::runtime_error(std::string(head) + "(" + table + ")\n" + what), table(table) {}
  std::string table;
};

// Heads of the failure texts: the first for reading the other project, the second for looking up,
// emptying or preparing a table of the open one, the third for inserting a row.
constexpr const char* kSourceError = "参照ＤＢオープンエラー";
constexpr const char* kTargetError = "現在ＤＢオープンエラー";
constexpr const char* kRecordError = "レコードエラー";

// Form in which column names of the two projects are compared. A name that cannot be folded is
// used as it stands, so it still matches the same spelling.
std::string nameKey(const std::string& name) {
  std::string k;
  try {
    k = db::foldIdentifiers(name);
  } catch (const std::exception&) {
    k = name;
  }
  // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
  // of Japanese text can have as plain char.
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return k;
}

// A key column's value as the project's text "=" sees it (the collation of every text column:
// letter case, character width and trailing blanks do not count); nothing for a Null, which
// equals nothing.
std::optional<std::string> keyText(const db::Value& v) {
  if (db::isNull(v)) return std::nullopt;
  return platform::text::collationKey(db::asText(v));
}

// The columns of the open project's table with the other's column each takes (-1: none).
struct ColumnMap {
  std::vector<std::string> names;  // the open project's spelling
  std::vector<int> source;
  int key = -1;  // index into names of キー
  int seq = -1;  // of ＳＥＱ
};

// The other project could not tell whether it has a table the run needs: the run stops there.
// Not a std::exception, so that no item's own failure handling takes it.
struct RunStop {
  std::string text;
};

}  // namespace

struct ProjectDocking::Run {
  bool skipDuplicates = false;
  DockProgress progress;
  std::function<void(const DockMessage&)> onMessage;
  DockingOutcome outcome;

  // The callback comes first because the push moves the message away.
  void say(DockMessage m) {
    if (onMessage) onMessage(m);
    outcome.messages.push_back(std::move(m));
  }

  // Called at most once an item, so with three ticked the percentages are 33, 66 and 100. Items
  // that find nothing to copy are not counted, and the last value can then stay below 100.
  void count(const std::string& name) {
    ++outcome.done;
    if (progress) progress(name, outcome.ticked ? outcome.done * 100 / outcome.ticked : 0);
  }
};

namespace {

// Hands the other project's rows of the table to fn as they are read, in the order given (the
// table's own when none); fn returns false to stop. The rows are never held all at once.
void readSource(db::Connection& source, const std::string& table, const std::string& order,
                const std::function<bool(const db::RowView&)>& fn) {
  try {
    if (!source.tableExists(table)) throw std::runtime_error("テーブル " + table + " がありません");
    source.each("SELECT * FROM " + table + " ORDER BY " + (order.empty() ? std::string("rowid") : order), {}, fn);
  } catch (const DockFailure&) {
    // fn runs inside each(), so its failures about the open project's table come through here too;
    // without this rethrow they would be reported as errors of the other project.
    throw;
  } catch (const std::exception& e) {
    throw DockFailure(kSourceError, table, e.what());
  }
}

// Goes through the open project's columns and looks each one up in the other's. With own columns
// キー, 記号, 備考 and the other's 記号, キー, names becomes キー, 記号 and source 1, 0; 備考 is left out of the
// INSERT.
ColumnMap mapColumns(db::Connection& target, const std::string& table, const std::vector<std::string>& srcColumns) {
  ColumnMap m;
  std::vector<std::string> own;
  try {
    own = target.columnNames(table);
    if (own.empty()) throw std::runtime_error("テーブル " + table + " がありません");
  } catch (const DockFailure&) {
    throw;
  } catch (const std::exception& e) {
    throw DockFailure(kTargetError, table, e.what());
  }
  std::map<std::string, int> byName;
  // emplace keeps the first of two columns whose names fold to the same key.
  for (std::size_t i = 0; i < srcColumns.size(); ++i) byName.emplace(nameKey(srcColumns[i]), static_cast<int>(i));
  for (const std::string& c : own) {
    const std::string k = nameKey(c);
    const auto it = byName.find(k);
    // The size before push_back is the index this column is about to get, so key and seq count
    // within names and not within the whole table.
    if (k == "キー") m.key = static_cast<int>(m.names.size());
    if (k == "seq") m.seq = static_cast<int>(m.names.size());
    // A column only the open project has keeps its default, unless it is one the copy sets.
    if (it == byName.end() && k != "キー" && k != "seq") continue;
    m.names.push_back(c);
    m.source.push_back(it == byName.end() ? -1 : it->second);
  }
  return m;
}

// Parameter ?1 belongs to names[0], ?2 to names[1] and so on; insertRow fills its values in the
// same order.
db::Statement prepareInsert(db::Connection& target, const std::string& table, const ColumnMap& m) {
  std::string cols, params;
  for (std::size_t i = 0; i < m.names.size(); ++i) {
    if (i) {
      cols += ", ";
      params += ", ";
    }
    cols += m.names[i];
    params += "?" + std::to_string(i + 1);
  }
  try {
    return target.prepare("INSERT INTO " + table + " (" + cols + ") VALUES (" + params + ")");
  } catch (const std::exception& e) {
    throw DockFailure(kTargetError, table, e.what());
  }
}

// where is appended directly after the table name, so it has to begin with a blank; when empty,
// the DELETE takes every row.
void emptyTable(db::Connection& target, const std::string& table, const char* where = "") {
  try {
    target.exec("DELETE FROM " + table + where);
  } catch (const std::exception& e) {
    throw DockFailure(kTargetError, table, e.what());
  }
}

// A template because it takes both the streamed rows of readSource and the rows of a db::Rows. The
// caller's values buffer is reused from row to row, and as each slot is assigned again, nothing
// carries over from the row before.
template <class Row>
void insertRow(db::Statement& insert, const std::string& table, const ColumnMap& m, const Row& row,
               std::vector<db::Value>& values, std::optional<int> key = std::nullopt) {
  values.resize(m.names.size());
  for (std::size_t i = 0; i < m.names.size(); ++i)
    values[i] = m.source[i] >= 0 ? row[static_cast<std::size_t>(m.source[i])] : db::Value(db::Null{});
  // Only the renumbered step passes a key. It replaces the キー taken from the other project and
  // blanks ＳＥＱ; without it both are copied like other columns.
  if (key) {
    if (m.key >= 0) values[static_cast<std::size_t>(m.key)] = db::val(*key);
    if (m.seq >= 0) values[static_cast<std::size_t>(m.seq)] = db::val(std::string());
  }
  try {
    insert.executeWith(values);
  } catch (const std::exception& e) {
    throw DockFailure(kRecordError, table, e.what());
  }
}

}  // namespace

// An empty src returns before the table is looked up, so a missing table raises no error then. No
// transaction is opened here: after a throw, the rows already inserted are undone only if the
// caller holds one.
void copyRowsByName(db::Connection& target, const std::string& table, const db::Rows& src) {
  if (src.empty()) return;
  const ColumnMap m = mapColumns(target, table, src.columns());
  db::Statement insert = prepareInsert(target, table, m);
  std::vector<db::Value> values;
  for (const auto row : src) insertRow(insert, table, m, row, values);
}

DockingOutcome ProjectDocking::run(const std::set<int>& boxes, bool skipDuplicates, const DockProgress& progress,
                                   const std::function<void(const DockMessage&)>& onMessage) {
  Run run;
  run.skipDuplicates = skipDuplicates;
  run.progress = progress;
  run.onMessage = onMessage;
  // Counted before the first item runs, since it is the divisor of the progress percentage. Box
  // numbers that belong to no item do not count, and if none is left the run returns before
  // touching either database.
  for (const DockingItem& item : dockingItems())
    if (boxes.count(item.box)) ++run.outcome.ticked;
  if (run.outcome.ticked == 0) return run.outcome;
  // One read transaction: what another user writes into the other project meanwhile stays out.
  std::optional<db::Transaction> reading;
  try {
    reading.emplace(source_.begin(db::TxMode::Deferred));
  } catch (const std::exception&) {
    // A source that cannot hold a transaction is read statement by statement.
  }
  // The whole run is one transaction of the open project, each item a savepoint in it: a run
  // stopped half-way (a kill, a crash) leaves the project as it was, never part of the rows
  // that docking again would add a second time.
  try {
    // Immediate asks for the write lock at the start, so a target that cannot be written is
    // reported before any item has run.
    db::TransactionScope whole(target_, db::TxMode::Immediate);
    try {
      for (const DockingItem& item : dockingItems())
        if (boxes.count(item.box)) {
          runItem(item, run);
          platform::faults::killPoint("docking.item");
        }
    } catch (const RunStop& stop) {
      // The items before stay; the one it stopped in was rolled back with its savepoint.
      run.outcome.stopped = true;
      run.say({true, stop.text, true});
    }
    // Reached after a RunStop as well, so the commit below keeps the items finished before the
    // stop.
    platform::faults::killPoint("docking.items");
    whole.commit();
  } catch (const std::exception& e) {
    run.say({true, std::string(kRecordError) + "\n" + e.what()});
    // The empty name makes the summary show every ticked item as failed, including those whose own
    // savepoint had succeeded.
    run.outcome.failed.push_back("");
  }
  if (reading) {
    try {
      // Nothing was written in the read transaction, so it is only ended here, and an error in
      // doing so does not change the outcome.
      reading->rollback();
    } catch (const std::exception&) {
    }
  }
  return run.outcome;
}

void ProjectDocking::runItem(const DockingItem& item, Run& run) {
  // Tested before the savepoint and before counting, so an item passed over leaves no trace in the
  // outcome. A failed test is not taken as "no table": it stops the run.
  if (*item.needsTable) {
    bool has = false;
    try {
      has = source_.tableExists(item.needsTable);
    } catch (const std::exception& e) {
      throw RunStop{e.what()};
    }
    if (!has) return;
  }
  bool counted = false;
  if (item.rule == DockRule::TableReplace) {
    // The outline is counted at once and not at its first copied row, because its tables can each
    // be empty or fail by themselves. With counted already true, runStep does not count it again.
    counted = true;
    run.count(item.progressName);
  }
  std::string failedTable;
  try {
    db::TransactionScope tx(target_, db::TxMode::Immediate, db::Nesting::Savepoint);
    for (const DockStep& step : item.steps) {
      if (!step.ownSavepoint) {
        // Breaking off is no failure: the commit after the loop keeps what the steps have written
        // so far, such as the rows appended before the key limit.
        if (!runStep(item, step, run, counted)) break;
        continue;
      }
      try {
        // A savepoint inside the item's savepoint: leaving it without commit takes back this table
        // alone, and the loop goes on with the next step. Only a DockFailure is held here; other
        // exceptions reach the handlers below and roll back the whole item.
        db::TransactionScope sp(target_, db::TxMode::Immediate, db::Nesting::Savepoint);
        runStep(item, step, run, counted);
        sp.commit();
      } catch (const DockFailure& f) {
        run.say({true, f.what()});
        run.outcome.failed.push_back(f.table);
      }
    }
    tx.commit();
  } catch (const DockFailure& f) {
    run.say({true, f.what()});
    run.outcome.failed.push_back(f.table);
  } catch (const std::exception& e) {
    run.say({true, std::string(kRecordError) + "(" + item.progressName + ")\n" + e.what()});
    // No table is known for such an error, so the item's progressName stands in; failedItem
    // compares with that too.
    run.outcome.failed.push_back(item.progressName);
  }
}

// Runs one step inside the savepoint that runItem opened. Failures leave as DockFailure and must
// not be swallowed here, or the savepoint would be committed with part of the rows.
bool ProjectDocking::runStep(const DockingItem& item, const DockStep& step, Run& run, bool& counted) {
  const std::string table = step.table;
  auto countOnce = [&] {
    if (counted) return;
    counted = true;
    run.count(item.progressName);
  };
  if (step.ifTableExists) {
    bool has = false;
    try {
      has = source_.tableExists(table);
    } catch (const std::exception& e) {
      throw RunStop{e.what()};
    }
    if (!has) return true;
  }
  std::vector<db::Value> values;
  // Empty until the first row to copy arrives, so it also serves as the test whether the table has
  // been opened.
  std::optional<ColumnMap> m;
  std::optional<db::Statement> insert;
  // What the first row to copy does before it goes in: the table emptied (where the rule
  // replaces), its columns matched, the progress step counted.
  auto open = [&](const db::RowView& row, const char* where, bool empty) {
    run.outcome.written.insert(item.box);
    // The emptying waits for a first row, so a table without rows in the other project leaves the
    // open project's as it is. It also has to precede the inserts, which it would otherwise
    // delete.
    if (empty) emptyTable(target_, table, where);
    m = mapColumns(target_, table, row.columns());
    insert.emplace(prepareInsert(target_, table, *m));
  };
  switch (step.kind) {
    case StepKind::OneRow:
    case StepKind::Table: {
      const bool one = step.kind == StepKind::OneRow;
      readSource(source_, table, step.order, [&](const db::RowView& row) {
        if (!m) {
          open(row, "", true);
          countOnce();
        }
        insertRow(*insert, table, *m, row, values);
        // For a one-row step this stops the reading after the first row, so further rows of the
        // other project are ignored.
        return !one;
      });
      // The one-row replace ends the item when the other has no row.
      return m.has_value() || !one;
    }
    case StepKind::ColumnJoints:
    case StepKind::BeamJoints: {
      const bool column = step.kind == StepKind::ColumnJoints;
      int part = -1;
      readSource(source_, table, "", [&](const db::RowView& row) {
        if (!m) {
          // The first row opens the table whatever its 部位コード: if the other project has joint rows
          // but none of 6, the column step still deletes the open project's rows of 6 and inserts
          // none. The progress step was already counted by the one-row step before.
          open(row, column ? " WHERE 部位コード = 6" : " WHERE 部位コード <> 6", true);
          part = std::max(0, row.columnIndex("部位コード"));
        }
        const db::Value code = row[static_cast<std::size_t>(part)];
        const bool six = !db::isNull(code) && db::asDouble(code) == 6.0;
        // Code 6 is taken by the column step and passed over by the beam step; code 3 the other
        // way round. A Null is not 6 and so goes with the beam rows.
        if (six == column) insertRow(*insert, table, *m, row, values);
        return true;
      });
      return true;
    }
    case StepKind::Renumbered: {
      // The open project's key tuples, for the duplicate filter.
      const bool filter = run.skipDuplicates && !item.keyColumns.empty();
      // Filled once before copying and not extended afterwards, so two equal rows of the other
      // project are both appended if the open project had neither.
      std::set<std::vector<std::string>> own;
      if (filter) {
        try {
          std::string cols;
          for (const std::string& k : item.keyColumns) cols += (cols.empty() ? "" : ", ") + k;
          for (const auto& r : target_.query("SELECT " + cols + " FROM " + table)) {
            std::vector<std::string> tuple;
            bool complete = true;
            for (std::size_t c = 0; c < item.keyColumns.size(); ++c) {
              const auto t = keyText(r[c]);
              // A tuple with a Null is kept out of the set, just as an incoming row with one skips
              // the lookup below and is copied.
              if (!t) complete = false;
              tuple.push_back(t.value_or(""));
            }
            if (complete) own.insert(std::move(tuple));
          }
        } catch (const std::exception& e) {
          throw DockFailure(kTargetError, table, e.what());
        }
      }
      std::vector<int> at;
      std::int64_t last = 0;
      bool ended = false;
      // rowid settles the order of rows with equal or Null キー, so the new keys follow a fixed
      // sequence.
      readSource(source_, table, "キー, rowid", [&](const db::RowView& row) {
        if (filter) {
          // The column positions are looked up at the first row and then reused.
          if (at.empty())
            for (const std::string& k : item.keyColumns) {
              const int i = row.columnIndex(k);
              if (i < 0) throw DockFailure(kSourceError, table, "列 " + k + " がありません");
              at.push_back(i);
            }
          std::vector<std::string> tuple;
          bool complete = true;
          for (int i : at) {
            const auto t = keyText(row[static_cast<std::size_t>(i)]);
            if (!t) complete = false;
            tuple.push_back(t.value_or(""));
          }
          // Left before the table is opened: if every row is a duplicate, the item is neither
          // counted nor entered in written.
          if (complete && own.count(tuple)) return true;
        }
        if (!m) {
          open(row, "", item.rule == DockRule::RenumberedReplace);
          try {
            // Has to follow open: after a replace the table is empty and the maximum 0, so keys
            // start at 1. For an append with 120 as highest key, the first new row gets 121.
            last = db::asInt(target_.query("SELECT COALESCE(MAX(キー), 0) FROM " + table)[0][0], 0);
          } catch (const std::exception& e) {
            throw DockFailure(kTargetError, table, e.what());
          }
          countOnce();
        }
        const std::int64_t key = ++last;
        // With 9998 as last key, one more row goes in as 9999; the next would be 10000, so the
        // message is raised and reading stops. The message is not critical and the table is not
        // entered as failed.
        if (key > kLastDockKey) {
          run.say({false, table + "のＳＥＱが９９９９を超えたため、処理をスキップします。"});
          ended = true;
          return false;
        }
        insertRow(*insert, table, *m, row, values, static_cast<int>(key));
        return true;
      });
      // false makes runItem leave its loop and commit, which keeps the rows up to the limit.
      return !ended;
    }
  }
  return true;
}

}  // namespace estimator::project::imports::docking
