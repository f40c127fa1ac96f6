#include "estimator/project/upgrade/runtime_upgrade.h"

#include <algorithm>
#include <optional>

#include "estimator/data/file_mark.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "estimator/project/shared_lock_table.h"

namespace estimator::project::upgrade {

namespace {

// The run tells nobody when it cannot take its turn (it is tried again at the next load), but a
// shared lock table that cannot be read or written is said: the critical boxes go through.
class RefusalsUnsaid : public shell::UserPrompt {
 public:
  explicit RefusalsUnsaid(shell::UserPrompt& errors) : errors_(errors) {}
  shell::PromptAnswer show(const shell::Prompt& p) override {
    return p.icon == shell::PromptIcon::Critical ? errors_.show(p) : p.defaultAnswer;
  }

 private:
  shell::UserPrompt& errors_;
};

constexpr int kMasterRestore = 215;
constexpr int kConditionDefaults = 400;

}  // namespace

MasterUpgradeReport Mst_Upgrade(platform::db::Catalogue& catalogue, platform::db::Connection& basicInfo,
                                const std::string& loginUser, shell::UserPrompt& errors) {
  MasterUpgradeReport report;
  // Masters that need nothing are not worth a turn: the lock is left alone, so nobody starting
  // a restore, a master screen or the defaults at this moment is refused.
  report.current = std::all_of(project::kMasterDatabases.begin(), project::kMasterDatabases.end(),
                               [&](std::string_view master) {
                                 try {
                                   const std::string name(master);
                                   platform::db::Connection db = catalogue.open(name);
                                   return data::isCurrent(db, name.substr(project::kDbPrefix.size()));
                                 } catch (const std::exception&) {
                                   return false;  // said under the lock, where the run names it
                                 }
                               });
  if (report.current) return report;
  RefusalsUnsaid silent(errors);
  project::SharedLockTable locks(basicInfo, loginUser, silent, project::Sessions_Liveness(catalogue));
  std::string held;
  if (!locks.HaitaCommon_Check(kConditionDefaults, held)) return report;
  if (!locks.HaitaCommon_Take(kMasterRestore, "")) return report;
  report.ran = true;
  // Every master is checked before any is upgraded: a file that is not the master its name
  // says leaves every master untouched. A master that cannot be opened is passed over.
  std::vector<std::optional<platform::db::Connection>> open;
  bool refused = false;
  std::optional<std::size_t> standardValues;
  for (std::string_view master : project::kMasterDatabases) {
    const std::string name(master);
    open.emplace_back();
    try {
      platform::db::Connection db = catalogue.open(name);
      data::requireKind(db, name.substr(project::kDbPrefix.size()));
      open.back() = std::move(db);
    } catch (const data::WrongDatabase& e) {
      report.failed.push_back(name + ": " + e.what());
      refused = true;
    } catch (const std::exception& e) {
      report.failed.push_back(name + ": " + e.what());
    }
  }
  for (std::size_t i = 0; i < open.size() && !refused; ++i) {
    if (!open[i]) continue;
    const std::string name(project::kMasterDatabases[i]);
    try {
      for (const data::StepResult& r : data::upgrade(*open[i], name.substr(project::kDbPrefix.size()))) {
        if (!r.ran) continue;
        report.stepsRun.push_back(name + ": " + r.description);
        if (name == project::kStandardValuesMaster && r.description == "create 床フカシ基準") standardValues = i;
      }
    } catch (const std::exception& e) {
      report.failed.push_back(name + ": " + e.what());
    }
  }
  // The floor build-out standard and the haunch-length flag of the default conditions came
  // together: where the standard had to be made, a flag left Null is given its default 1.
  if (standardValues) {
    try {
      if (basicInfo.tableExists("計算情報") && basicInfo.columnExists("計算情報", "基礎梁ハンチ長フラグ"))
        basicInfo.exec("UPDATE 計算情報 SET 基礎梁ハンチ長フラグ = 1 WHERE 基礎梁ハンチ長フラグ IS NULL");
    } catch (const std::exception& e) {
      report.failed.push_back(std::string(project::kBasicInfo) + ": " + e.what());
    }
  }
  locks.HaitaCommon_Reset();
  return report;
}

std::vector<std::string> Bukken_Upgrade(platform::db::Connection& project) {
  std::vector<std::string> ran;
  for (const data::StepResult& r : data::upgrade(project, data::templateName()))
    if (r.ran) ran.push_back(r.description);
  return ran;
}

}  // namespace estimator::project::upgrade
