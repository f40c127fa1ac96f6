#pragma once
// The standards copy: a project keeps its own copy of the company's calculation standards, and
// every calculation reads only that copy. The masters hold five standards side by side (0 to 4,
// the position of the standard's name in 計算基準名称 ordered by コード); this copy replaces the
// project's tables by one standard's rows.
//
// Chains, table by table:
//   new project (NewBukken_KijunCopy):  拾い入力画面選択, 物件単重 (bar 20), 物件フック１８０ (30),
//       物件ロス率, 物件概要４ (40), 基礎基準 柱基準 梁基準 梁基準２ 床基準 ボイド基準 (+39),
//       壁基準 階段基準 (+18) 雑基準, 拾い入力画面選択2, 部位径別継手設定 (100);
//   change of standard (Kijun_Change):  物件単重, 物件フック１８０, 物件ロス率, 物件概要４, 基礎基準 柱基準
//       部位径別継手設定 梁基準 梁基準２ 床基準 ボイド基準, 壁基準 階段基準 (100);
//   international project (Kijun_Change_Kokusai): 物件概要４, the element standards without
//       部位径別継手設定, 壁基準 階段基準. Its weights, hooks and loss rates belong to its
//       international settings and stay.
//
// One transaction. The copy of a chain is all or nothing: each entry runs inside one transaction
// on the project connection, and the first failure (a master that cannot be opened, a standard
// without its row, a Null where a number is needed, a column missing on either side) rolls the
// whole chain back, so the project keeps every table as it was, and the user is told why. The
// new-project chain runs inside the new project's own transaction (new_project.h).
//
// The cancel flag of the progress window is read between tables; a set flag ends the chain and
// rolls it back like a failure, but silently.
#include <map>
#include <string>
#include <string_view>

#include "estimator/project/standards_copy/column_lists.h"
#include "estimator/project/standards_copy/conversions.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::project::standards_copy {

// Where the copy reads the masters: one connection per master database ("Q80_" + name), opened
// on first use and kept while the source lives.
class MasterSource {
 public:
  virtual ~MasterSource() = default;
  // Throws platform::db::Error when the master cannot be opened.
  virtual platform::db::Connection& master(std::string_view dbName) = 0;
};

// The masters of a server root, through its catalogue.
class CatalogueMasters : public MasterSource {
 public:
  explicit CatalogueMasters(platform::db::Catalogue& catalogue) : catalogue_(catalogue) {}
  platform::db::Connection& master(std::string_view dbName) override;

 private:
  platform::db::Catalogue& catalogue_;
  std::map<std::string, platform::db::Connection, std::less<>> open_;
};

// The progress bar of the copy, 0 to 100 (values beyond are kept within the scale).
class CopyProgress {
 public:
  explicit CopyProgress(platform::progress::ProgressSink& sink) : sink_(sink) {}
  void set(double value);
  void raise(double by) { set(value_ + by); }
  double value() const { return value_; }
  bool cancelled() const { return sink_.cancelled(); }
  platform::progress::ProgressSink& sink() { return sink_; }

 private:
  platform::progress::ProgressSink& sink_;
  double value_ = 0;
};

// What a copy works on.
struct CopyJob {
  platform::db::Connection& project;
  MasterSource& masters;
  CopyProgress progress;

  CopyJob(platform::db::Connection& p, MasterSource& m, platform::progress::ProgressSink& sink) : project(p), masters(m), progress(sink) {}
};

// --- the steps ------------------------------------------------------------------------------
// Each runs on the caller's transaction, throws CopyError or platform::db::Error on failure,
// and returns false when the cancel flag ended it.

// One one-row standards table of standard n from ＲＣ部位別基準マスター.
void copyOneRowTable(CopyJob& job, const OneRowTable& table, int n);
// 部位径別継手設定 of standard n, in (部位コード, 径) order; a standard without rows is an error.
void copyJointSettings(CopyJob& job, int n);

// The material tables of a standard (unit weights, hooks and the like). cap: at most that many rows per table (0: all). unitsPerStep: how far
// the bar rises at each fifth (tenth for the anchorage rules) of a table's rows; 0 none.
void copyUnitWeights(CopyJob& job, int n, std::size_t cap, double unitsPerStep);
void copyHooks(CopyJob& job, int n, std::size_t cap, double unitsPerStep);
void copyLossRates(CopyJob& job, std::size_t cap);
void copyAnchorageRules(CopyJob& job, int n, std::size_t cap, double unitsPerStep);
// 拾い入力画面選択 from the company's first row; no company row leaves the project table empty.
void copyScreenChoiceTable(CopyJob& job);

// The element standards of one entry (Kijun_BuiCopy, Kijun_BuiCopy_Kokusai,
// NewBukken_BuiKijunCopy), then the wall and stair (and for a new project miscellaneous)
// standards and, for a new project, the screen choice and the joint settings.
bool Kijun_BuiCopy(CopyJob& job, int n, Entry entry);
// 壁基準 and 階段基準 (Kijun_KabeKaidanCopy), 雑基準 too for a new project
// (NewBukken_KabeKaidanZatuCopy).
bool Kijun_KabeKaidanCopy(CopyJob& job, int n, Entry entry);
// 拾い入力画面選択2 appended from the company's table (the new project's is empty), then the
// joint settings (NewBukken_TugiteCopy, whose failure reads "部位径別継手設定登録エラー").
bool NewBukken_GamenSelectCopy(CopyJob& job, int n);
bool NewBukken_TugiteCopy(CopyJob& job, int n);

// The new project's whole standards chain (bar from 10 to 100), on the caller's transaction.
bool NewBukken_KijunCopy(CopyJob& job, int n);

// The seeding of a new or converted project that does not depend on the standard: 20 hand
// take-off sheets, the earthwork options and codes, the build-out standards and the
// calculation-sheet bar names and the standards' names, copied whole from the masters.
// On the caller's transaction; failures throw CopyError with the title "ｴﾗｰﾒｯｾｰｼﾞ".
void NewBukken_DokoujiCopy(platform::db::Connection& project, MasterSource& masters);
// The plan-import option row (MainKey 1) when オプション has no row; a row present stays.
void NewBukken_OptionSet(platform::db::Connection& project);

// Copies every row of a master table into the project table of the same name, column by
// position (the two tables are made from one schema file). The project table is emptied first.
void copyWholeTable(platform::db::Connection& project, platform::db::Connection& master, std::string_view table);

// --- the entries of a change of standard, each one transaction ------------------------------

enum class CopyOutcome { Done, Failed, Cancelled };

struct ChangeOptions {
  // How far the bar rises at each fifth of the rows of a material table: 2 (mode 0), 1 (mode 1)
  // or 0.5 (mode 2).
  double unitsPerStep = 2;
  // false rebuilds 拾い入力画面選択 from the company's row too.
  bool keepScreenChoice = true;
};

// Replaces the project's standards by standard n. Failed: the project is as it was and the
// error has been shown (critical icon, "エラーメッセージ"); Cancelled: as it was, nothing shown.
CopyOutcome Kijun_Change(CopyJob& job, int n, shell::UserPrompt& prompt, const ChangeOptions& options = {});
CopyOutcome Kijun_Change_Kokusai(CopyJob& job, int n, shell::UserPrompt& prompt, const ChangeOptions& options = {});

// How a database's error of the copy is told: in its own words (a new project's creation, which
// names the master table it lacks), or as every screen of a project tells one, a missing table
// with the repair hint (a change of standard).
enum class ErrorWords { Engine, Project };
// The user's message of an error of the copy: its own text and title.
void showCopyError(shell::UserPrompt& prompt, const std::exception& error, ErrorWords words = ErrorWords::Engine);

}  // namespace estimator::project::standards_copy
