#include "estimator/project/operations/project_repair.h"

#include <cstdio>
#include <stdexcept>

#include "estimator/project/db_admin.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/field_text.h"
#include "platform/faults/kill_point.h"

namespace estimator::project::operations {

using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

RepairEnd repairProject(OperationServices s, const std::string& name, StepFailure failAt) {
  const std::string db = std::string(kDbPrefix) + name;
  SharedLockTable locks(s.basicInfo, s.state.LoginUser, s.prompt, s.live);
  if (!locks.HaitaCommon_Take(kRepairNumber, db, {db})) {
    locks.HaitaCommon_Reset();
    return RepairEnd::Refused;
  }
  struct Reset {
    SharedLockTable& l;
    ~Reset() { l.HaitaCommon_Reset(); }
  } reset{locks};
  if (s.prompt.show({"修復", name + "を修復します。よろしいですか？", PromptIcon::None, PromptButtons::OkCancel}) !=
      PromptAnswer::Ok)
    return RepairEnd::Cancelled;

  auto fails = [&](std::string_view step) {
    platform::faults::killPoint(std::string("project_repair.") + std::string(step));
    return failAt && failAt(step);
  };
  DbAdmin admin(s.state, s.catalogue, s.prompt);
  std::vector<std::string> failed;
  // A placing of the name killed half-way is settled first, as its next run would settle it.
  // What the repair then attaches is the project: no record of that placing may take it back.
  ProjectCopy placing(s, false);
  if (s.onServer()) {
    placing.settlePlacing(name);
    // On a server of the server engine live sessions are never cut: the repair catalogues a
    // schema whose row is missing and compacts it, in one step.
    ServerResult repaired{ServerEnd::Failed, {}};
    try {
      if (!fails("attach")) repaired = s.server()->repair(db, s.state.CurrentFolder);
    } catch (const std::exception& e) {
      repaired.error = e.what();
    }
    if (!repaired.done()) failed.push_back("アタッチ");
  } else {
    try {
      if (fails("sweep")) throw std::runtime_error("sweep");
      admin.Kill_SleepingProcs(db);
    } catch (const std::exception&) {
      failed.push_back("接続の整理");
    }
    placing.settlePlacing(name);
    if (fails("attach") || admin.DB_Attach(db, "0") != 0) {
      failed.push_back("アタッチ");
    } else {
      placing.endPlacing(name);
      if (fails("shrink") || admin.DB_Shrink(db) != 0) failed.push_back("最適化");
    }
  }
  if (failed.empty()) {
    s.prompt.show({"修復終了", "物件修復終了", PromptIcon::Information});
    return RepairEnd::Repaired;
  }
  std::string text = "物件「" + name + "」の修復は次の処理に失敗しました。";
  for (const std::string& f : failed) text += "\n・" + f;
  s.prompt.show({"修復終了", text, PromptIcon::Exclamation});
  return RepairEnd::Failed;
}

bool openDateUpdate(OperationServices s, const std::string& name) {
  const std::string db = std::string(kDbPrefix) + name;
  return SharedLockTable(s.basicInfo, s.state.LoginUser, s.prompt, s.live).HaitaCommon_Take(kDateUpdateNumber, db, {db});
}

std::optional<std::chrono::year_month_day> parseDate(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (std::sscanf(t.c_str(), "%d/%d/%d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{unsigned(m)}, std::chrono::day{unsigned(d)}};
  if (!ymd.ok()) return std::nullopt;
  return ymd;
}

bool writeDateUpdate(OperationServices s, const std::string& name, std::string_view date, std::string_view number) {
  const std::optional<std::chrono::year_month_day> ymd = parseDate(date);
  if (!ymd) {
    s.prompt.show({"", "日付を正確に入力して下さい。", PromptIcon::Exclamation});
    return false;
  }
  if (!DataTbl_Update(s.basicInfo, static_cast<int>(RegisterMode::Update), name, *ymd, number, "", 0, "",
                      s.state.CurrentFolder)) {
    s.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + name + "」のﾃﾞｰﾀ情報を更新できませんでした。", PromptIcon::Critical});
    return false;
  }
  return true;
}

}  // namespace estimator::project::operations
