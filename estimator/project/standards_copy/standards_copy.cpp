/*
 * Replaces a project's standards tables with one standard's master rows, and seeds the tables that
 * do not depend on a standard. The steps share a CopyJob, which carries the project connection,
 * the master source and the bar; they throw on failure. The chain functions call one another in
 * table order, and a false from a cancelled one passes up unchanged. Kijun_Change and
 * Kijun_Change_Kokusai open the transaction themselves, while everything else counts on the
 * caller's, because tables are emptied before they are refilled.
 */
#include "estimator/project/standards_copy/standards_copy.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <set>

#include "estimator/data/seed_fixes.h"
#include "estimator/project/connection_state.h"
#include "estimator/shell/db_objects.h"

namespace estimator::project::standards_copy {

using platform::db::Connection;
using platform::db::Rows;
using platform::db::Value;

namespace {

// Table and column names come from the fixed lists of this copy, never from input.
std::string sqlName(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The parameter list of an INSERT: 3 gives "?, ?, ?", 0 gives an empty text.
std::string placeholders(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
  return s;
}

std::string noRowsText(std::string_view master, std::string_view table, int n) {
  return "「" + std::string(master) + "」の「" + std::string(table) + "」に計算基準 " + std::to_string(n) +
         " の行がありません。";
}

// Adds rows to a project table through one prepared statement.
class RowWriter {
 public:
  // The order of the columns given here is the order in which add() must receive its values.
  RowWriter(Connection& project, std::string_view table, const std::vector<std::string>& columns) {
    std::string names;
    for (const std::string& c : columns) names += (names.empty() ? "" : ", ") + sqlName(c);
    sql_ = "INSERT INTO " + sqlName(table) + " (" + names + ") VALUES (" + placeholders(columns.size()) + ")";
    statement_.emplace(project.prepare(sql_));
  }
  void add(const std::vector<Value>& values) {
    statement_->bindAll(values);
    statement_->execute();
  }

 private:
  std::string sql_;
  // Optional because the statement can be prepared only once the constructor's body has built the
  // SQL text.
  std::optional<platform::db::Statement> statement_;
};

// One material table of a standards copy: the master query's rows, at most `cap`, each column by its class.
struct MaterialStep {
  std::string_view masterDb;
  std::string_view projectTable;
  std::string_view masterTable;  // for messages
  std::string query;             // bound: the standard number when `byStandard`
  bool byStandard;
  // Each name serves twice, as a result column of the query and as a column of the project table,
  // so both must have it.
  std::vector<CopyColumn> columns;
  int fractions;                 // the bar rises at every 1/fractions of the rows
};

// Rows are converted while they are written, after the DELETE. A Null number in the tenth row
// therefore throws with nine rows already inserted, and the caller's rollback is what brings the
// old table back.
void runMaterialStep(CopyJob& job, const MaterialStep& step, int n, std::size_t cap, double unitsPerStep) {
  Connection& master = job.masters.master(step.masterDb);
  const Rows rows = step.byStandard ? master.query(step.query, {platform::db::val(n)}) : master.query(step.query);
  // Checked before the DELETE, so a standard without rows is refused while the project table is
  // still full.
  if (rows.empty()) throw CopyError(noRowsText(step.masterDb, step.masterTable, n));
  job.project.exec("DELETE FROM " + sqlName(step.projectTable));
  std::vector<std::string> names;
  for (const CopyColumn& c : step.columns) names.push_back(c.name);
  RowWriter writer(job.project, step.projectTable, names);
  // A cap keeps the first rows in the query's order and drops the rest without a message, so the
  // ORDER BY of the query decides which rows a capped copy holds.
  const std::size_t count = cap ? std::min(cap, rows.size()) : rows.size();
  // 525 rows in fifths give an interval of 105, and the bar rises at rows 0, 105, 210, 315 and
  // 420. With 3 rows the division gives 0, and the lower bound of 1 keeps the modulo below from
  // dividing by zero. A count that does not divide evenly can add a rise: 527 rows also rise at
  // row 525.
  const std::size_t interval = std::max<std::size_t>(1, count / static_cast<std::size_t>(step.fractions));
  for (std::size_t i = 0; i < count; ++i) {
    std::vector<Value> values;
    for (const CopyColumn& c : step.columns) values.push_back(convert(rows[i][c.name], c.conv, step.masterTable, c.name));
    writer.add(values);
    if (unitsPerStep > 0 && i % interval == 0) job.progress.raise(unitsPerStep);
  }
}

// The two key columns pass unchanged, Null included; the value column must hold something, since
// Number throws on Null.
std::vector<CopyColumn> codeAndDiameter(std::string_view value) {
  return {{"材種コード", Conv::AsStored}, {"径", Conv::AsStored}, {std::string(value), Conv::Number}};
}

std::string nowText() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

// Runs a seeding statement; any failure becomes the seeding's own error box.
template <class F>
void seeding(F&& f) {
  // CopyError is caught first because it is a std::exception too: the second handler would replace
  // the title it already carries.
  try {
    f();
  } catch (const CopyError&) {
    throw;
  } catch (const std::exception& e) {
    throw CopyError(e.what(), "ｴﾗｰﾒｯｾｰｼﾞ");
  }
}

}  // namespace

// --- sources and progress ---------------------------------------------------------------------

Connection& CatalogueMasters::master(std::string_view dbName) {
  const auto it = open_.find(dbName);
  if (it != open_.end()) return it->second;
  // Map entries do not move when others are added, so a reference handed out earlier stays valid
  // as more masters are opened. If the open throws, nothing is stored and the next call tries
  // again.
  return open_.emplace(std::string(dbName), catalogue_.open(dbName)).first->second;
}

void CopyProgress::set(double value) {
  // The fraction is kept here and only the shown percent is rounded down, so half steps add up:
  // two raises of 0.5 from 20 show 20, then 21. What goes beyond 100 is dropped, not remembered.
  value_ = std::clamp(value, 0.0, 100.0);
  sink_.setPercent(static_cast<int>(std::floor(value_)));
}

// --- steps ------------------------------------------------------------------------------------

void copyOneRowTable(CopyJob& job, const OneRowTable& table, int n) {
  Connection& master = job.masters.master(kPartStandardMaster);
  const Rows rows = master.query("SELECT DISTINCT * FROM " + sqlName(table.name) + " WHERE 計算基準 = ?", {platform::db::val(n)});
  if (rows.empty()) throw CopyError(noRowsText(kPartStandardMaster, table.name, n));
  const Rows::Row source = rows[0];
  // The project row gets key 1 whatever n is. From here names and values must grow together, since
  // they are paired by position in the INSERT.
  std::vector<std::string> names{"キー"};
  std::vector<Value> values{platform::db::val(1)};
  for (const CopyColumn& c : table.columns) {
    names.push_back(c.name);
    values.push_back(convert(source[c.name], c.conv, table.name, c.name));
  }
  if (table.extra) {
    // A database error passes through with its type, so that showCopyError can still word it for
    // the entry that failed. Any other error of the helper is rewrapped with the table's name in
    // front, as the helper sees only the row.
    try {
      for (shell::lookups::ColumnAssignment& a : table.extra(source)) {
        names.push_back(a.column);
        values.push_back(std::move(a.value));
      }
    } catch (const platform::db::Error&) {
      throw;
    } catch (const std::exception& e) {
      throw CopyError("「" + table.name + "」: " + e.what());
    }
  }
  // By now every value is converted, so a Null number or a failing helper has thrown before the
  // table is emptied.
  job.project.exec("DELETE FROM " + sqlName(table.name));
  RowWriter(job.project, table.name, names).add(values);
  // Raised one unit at a time, so the bar passes through each value: 3 steps from 40 show 41, 42
  // and 43.
  for (int i = 0; i < table.progressSteps; ++i) job.progress.raise(1);
}

void copyJointSettings(CopyJob& job, int n) {
  Connection& master = job.masters.master(kPartStandardMaster);
  const Rows rows = master.query(
      "SELECT 部位コード, 径, 継手タイプ FROM 部位径別継手設定 WHERE 計算基準 = ? ORDER BY 部位コード, 径", {platform::db::val(n)});
  if (rows.empty()) throw CopyError(noRowsText(kPartStandardMaster, kJointTable, n));
  job.project.exec("DELETE FROM 部位径別継手設定");
  // These names must stay in the order of jointColumns(), which sets the order of the values
  // below; a column added there has to be added here and in the SELECT.
  RowWriter writer(job.project, kJointTable, {"部位コード", "径", "継手タイプ"});
  for (const Rows::Row row : rows) {
    std::vector<Value> values;
    for (const CopyColumn& c : jointColumns()) values.push_back(convert(row[c.name], c.conv, kJointTable, c.name));
    writer.add(values);
  }
}

// DISTINCT merges rows alike in all three columns; two different weights for the same code and
// diameter would remain two rows.
void copyUnitWeights(CopyJob& job, int n, std::size_t cap, double unitsPerStep) {
  runMaterialStep(job,
                  {kUnitWeightMaster, "物件単重", "単重",
                   "SELECT DISTINCT 材種コード, 径, 重量 FROM 単重 WHERE 計算基準 = ? ORDER BY 材種コード, 径", true,
                   codeAndDiameter("重量"), 5},
                  n, cap, unitsPerStep);
}

void copyHooks(CopyJob& job, int n, std::size_t cap, double unitsPerStep) {
  runMaterialStep(job,
                  {kHookMaster, "物件フック１８０", "１８０",
                   "SELECT DISTINCT 材種コード, 径, フック長さ FROM \"１８０\" WHERE 計算基準 = ? ORDER BY 材種コード, 径", true,
                   codeAndDiameter("フック長さ"), 5},
                  n, cap, unitsPerStep);
}

// The query has no parameter, so the 0 passed in the place of n is never bound to it.
void copyLossRates(CopyJob& job, std::size_t cap) {
  // One set of loss rates serves every standard.
  runMaterialStep(job,
                  {kLossRateMaster, "物件ロス率", "ロス率",
                   "SELECT DISTINCT 材種コード, 径, ロス率 FROM ロス率 ORDER BY 材種コード, 径", false,
                   codeAndDiameter("ロス率"), 5},
                  0, cap, 0);
}

// The bar rises at tenths here, not fifths, and runChange passes half the units to match: 10 rises
// of 1 equal the 5 rises of 2 of the unit weights.
void copyAnchorageRules(CopyJob& job, int n, std::size_t cap, double unitsPerStep) {
  std::vector<CopyColumn> columns{{"コンクリート強度", Conv::AsStored}, {"材種コード", Conv::AsStored}};
  for (const std::string& c : anchorageRuleColumns()) columns.push_back({c, Conv::Number});
  runMaterialStep(job,
                  {kAnchorageMaster, "物件概要４", "定着",
                   "SELECT DISTINCT * FROM 定着 WHERE 計算基準 = ? ORDER BY コンクリート強度, 材種コード", true,
                   std::move(columns), 10},
                  n, cap, unitsPerStep);
}

void copyScreenChoiceTable(CopyJob& job) {
  const Rows rows = job.masters.master(kBasicInfo).query("SELECT * FROM 拾い入力画面選択 ORDER BY キー");
  // Emptied before the check for rows, unlike the tables of a standard: a company without a row is
  // no error here. The values below are stored unconverted, with the master's own key.
  job.project.exec("DELETE FROM 拾い入力画面選択");
  if (rows.empty()) return;
  std::vector<std::string> names{"キー"};
  for (const std::string& c : screenChoiceColumns()) names.push_back(c);
  std::vector<Value> values;
  for (const std::string& c : names) values.push_back(rows[0][c]);
  RowWriter(job.project, "拾い入力画面選択", names).add(values);
}

bool Kijun_BuiCopy(CopyJob& job, int n, Entry entry) {
  std::vector<const OneRowTable*> before{&foundationStandards(), &columnStandards()};
  // beamStandards2 returns its table by value, so this copy must live as long as the list below
  // that points to it.
  const OneRowTable beam2 = beamStandards2(entry);
  const std::vector<const OneRowTable*> after{&beamStandards(), &beam2, &floorStandards(), &voidSlabStandards()};
  for (const OneRowTable* t : before) {
    // The flag is read before a table is started, never inside one. The false travels up through
    // the callers to the owner of the transaction, which has to undo the tables already copied.
    if (job.progress.cancelled()) return false;
    copyOneRowTable(job, *t, n);
  }
  // A change of standard in a domestic project rewrites the joint settings here; an
  // international project keeps its own, and a new project gets them last.
  if (entry == Entry::Change) {
    if (job.progress.cancelled()) return false;
    copyJointSettings(job, n);
  }
  for (const OneRowTable* t : after) {
    if (job.progress.cancelled()) return false;
    copyOneRowTable(job, *t, n);
  }
  if (job.progress.cancelled()) return false;
  return Kijun_KabeKaidanCopy(job, n, entry);
}

bool Kijun_KabeKaidanCopy(CopyJob& job, int n, Entry entry) {
  std::vector<const OneRowTable*> tables{&wallStandards(), &stairStandards()};
  // The miscellaneous standards are set once, when the project is created.
  if (entry == Entry::NewProject) tables.push_back(&miscStandards());
  for (const OneRowTable* t : tables) {
    if (job.progress.cancelled()) return false;
    copyOneRowTable(job, *t, n);
  }
  if (job.progress.cancelled()) return false;
  // The two kinds of chain part here: a new project goes on to the screen choice and the joint
  // settings, while a change of standard is complete and fills the bar.
  if (entry == Entry::NewProject) return NewBukken_GamenSelectCopy(job, n);
  job.progress.set(100);
  return true;
}

bool NewBukken_GamenSelectCopy(CopyJob& job, int n) {
  if (job.progress.cancelled()) return false;
  // Appended: a new project's table is empty. A company without settings gives the project
  // none, and every screen then opens as table input.
  const Rows rows = job.masters.master(kBasicInfo).query("SELECT キー, フラグ FROM 拾い入力画面選択2 ORDER BY キー");
  RowWriter writer(job.project, "拾い入力画面選択2", {"キー", "フラグ"});
  for (const Rows::Row row : rows) writer.add({row["キー"], row["フラグ"]});
  // The joint settings close the new-project chain, which is why Kijun_BuiCopy skips them for that
  // entry.
  if (!NewBukken_TugiteCopy(job, n)) return false;
  job.progress.set(100);
  return true;
}

bool NewBukken_TugiteCopy(CopyJob& job, int n) {
  if (job.progress.cancelled()) return false;
  // Database errors are caught as well as CopyError, so whatever fails here leaves as a CopyError
  // with this heading, and showCopyError shows its text unaltered.
  try {
    copyJointSettings(job, n);
  } catch (const std::exception& e) {
    throw CopyError(std::string("部位径別継手設定登録エラー\n") + e.what());
  }
  job.progress.set(100);
  return true;
}

// Opens no transaction: after a false or an exception the tables done so far stay changed until
// the caller rolls back.
bool NewBukken_KijunCopy(CopyJob& job, int n) {
  // A new project holds the 15 standard diameters: 35 materials x 15 diameters per table, and
  // 35 x 35 anchorage pairs.
  constexpr std::size_t kMaterialRows = 525;
  constexpr std::size_t kAnchorageRows = 1225;
  if (job.progress.cancelled()) return false;
  copyScreenChoiceTable(job);
  if (job.progress.cancelled()) return false;
  // With 0 units the rows do not move the bar; the fixed marks 20, 30 and 40 do, and the one-row
  // tables raise it from there.
  copyUnitWeights(job, n, kMaterialRows, 0);
  job.progress.set(20);
  if (job.progress.cancelled()) return false;
  copyHooks(job, n, kMaterialRows, 0);
  job.progress.set(30);
  if (job.progress.cancelled()) return false;
  copyLossRates(job, kMaterialRows);
  if (job.progress.cancelled()) return false;
  copyAnchorageRules(job, n, kAnchorageRows, 0);
  job.progress.set(40);
  if (job.progress.cancelled()) return false;
  return Kijun_BuiCopy(job, n, Entry::NewProject);
}

// --- seeding ----------------------------------------------------------------------------------

void copyWholeTable(Connection& project, Connection& master, std::string_view table) {
  const Rows rows = master.query("SELECT * FROM " + sqlName(table));
  project.exec("DELETE FROM " + sqlName(table));
  if (rows.empty()) return;
  // No column list is given, so values land by position, and the number of parameters comes from
  // the master's result. The project table must have the same columns in the same order.
  platform::db::Statement insert =
      project.prepare("INSERT INTO " + sqlName(table) + " VALUES (" + placeholders(rows.columns().size()) + ")");
  for (const Rows::Row row : rows) {
    std::vector<Value> values;
    for (std::size_t i = 0; i < row.size(); ++i) values.push_back(row[i]);
    insert.bindAll(values);
    insert.execute();
  }
}

void NewBukken_DokoujiCopy(Connection& project, MasterSource& masters) {
  seeding([&] {
    // Twenty hand take-off sheets, unused and unnamed; a sheet the project has already stays.
    std::set<std::int64_t> present;
    // Reading the existing keys first makes a repeated run add just the gaps: a project with
    // sheets 1 to 5 gets 6 to 20.
    for (const Rows::Row row : project.query("SELECT キー FROM 手拾い一覧")) present.insert(row.integer("キー"));
    platform::db::Statement add = project.prepare(
        "INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 出力順２, 出力順新, 名称, 更新日, 拾い印刷タイトル) "
        "VALUES (?, 0, 0, 0, 0, '', ?, ?)");
    const std::string now = nowText();
    for (int k = 1; k <= 20; ++k) {
      if (present.count(k)) continue;
      add.bindAll({platform::db::val(k), platform::db::val(now), platform::db::val("(土工事　計算書)")});
      add.execute();
    }
    // Their locks: the sheet list shows a sheet with a lock row only.
    data::addSheetLockRows(project);
  });
  for (const char* t : {"地業基準", "土工事科目"})
    seeding([&] { copyWholeTable(project, masters.master(kEarthworkMaster), t); });
  seeding([&] {
    if (project.query("SELECT キー FROM 土工事オプション WHERE キー = 1").empty())
      project.exec(
          "INSERT INTO 土工事オプション (キー, 根切り詳細式, 根切りまるめ, 根切り深さ別, 根切り部位別, 地業部位別, 止め型枠有無, "
          "ＲＣ礎版取込, 雑拾い基礎検索, ＧＢ選択指示, 建設発生土, 根切りラップル) VALUES (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
  });
  for (const char* t : {"柱フカシ基準", "梁フカシ基準", "床フカシ基準", "壁フカシ基準"})
    seeding([&] { copyWholeTable(project, masters.master(kStandardValuesMaster), t); });
  for (const char* t : {"計算書鉄筋名称", "計算書鉄筋名称２", "計算基準名称"})
    seeding([&] { copyWholeTable(project, masters.master(kNameMaster), t); });
}

void NewBukken_OptionSet(Connection& project) {
  // A row with another MainKey also counts as present and stops the insert.
  if (!project.query("SELECT MainKey FROM オプション LIMIT 1").empty()) return;
  project.exec(
      "INSERT INTO オプション (MainKey, Flg01, Flg02, Flg03, Flg04, Opt01, Opt02, Opt03, Opt04) "
      "VALUES (1, 0, 0, 0, 0, 'X', 'S', 'S', ?)",
      {platform::db::val("伏図取込梁①ＰＲ（0:取込  1:取込まない）")});
}

// --- entries ----------------------------------------------------------------------------------

void showCopyError(shell::UserPrompt& prompt, const std::exception& error, ErrorWords words) {
  // A pointer cast gives null for a foreign error instead of throwing. A CopyError keeps its own
  // text and title in either mode; the words setting matters for other errors alone.
  const auto* copy = dynamic_cast<const CopyError*>(&error);
  const std::string text = copy || words == ErrorWords::Engine ? std::string(error.what()) : shell::errorText(error);
  prompt.show({copy ? copy->title() : std::string("エラーメッセージ"), text, shell::PromptIcon::Critical});
}

namespace {

CopyOutcome runChange(CopyJob& job, int n, shell::UserPrompt& prompt, const ChangeOptions& options, bool international) {
  // The steps sit in a lambda so that each cancel exit returns to one place, where the transaction
  // is still open and is left uncommitted.
  const auto chain = [&]() -> bool {
    if (!options.keepScreenChoice) {
      if (job.progress.cancelled()) return false;
      copyScreenChoiceTable(job);
    }
    if (!international) {
      if (job.progress.cancelled()) return false;
      // A cap of 0 takes all rows of the master, unlike the creation of a project, which limits
      // them.
      copyUnitWeights(job, n, 0, options.unitsPerStep);
      if (job.progress.cancelled()) return false;
      copyHooks(job, n, 0, options.unitsPerStep);
      if (job.progress.cancelled()) return false;
      copyLossRates(job, 0);
    }
    if (job.progress.cancelled()) return false;
    copyAnchorageRules(job, n, 0, options.unitsPerStep / 2);
    if (job.progress.cancelled()) return false;
    return Kijun_BuiCopy(job, n, international ? Entry::ChangeInternational : Entry::Change);
  };
  try {
    // Declared inside the try block, so an exception destroys it before the handler runs and the
    // error box does not hold the transaction open while the user reads it. A begin or commit that
    // throws is reported the same way.
    platform::db::Transaction tx = job.project.begin(platform::db::TxMode::Immediate);
    if (!chain()) return CopyOutcome::Cancelled;  // the transaction rolls back
    tx.commit();
    return CopyOutcome::Done;
  } catch (const std::exception& e) {
    // The transaction has rolled back: every table is as it was.
    showCopyError(prompt, e, ErrorWords::Project);
    return CopyOutcome::Failed;
  }
}

}  // namespace

CopyOutcome Kijun_Change(CopyJob& job, int n, shell::UserPrompt& prompt, const ChangeOptions& options) {
  return runChange(job, n, prompt, options, false);
}

CopyOutcome Kijun_Change_Kokusai(CopyJob& job, int n, shell::UserPrompt& prompt, const ChangeOptions& options) {
  // The flag skips the unit weights, hooks and loss rates in runChange and, through
  // Entry::ChangeInternational, the joint settings in Kijun_BuiCopy.
  return runChange(job, n, prompt, options, true);
}

}  // namespace estimator::project::standards_copy
