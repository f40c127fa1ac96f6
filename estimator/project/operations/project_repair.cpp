#include "estimator/project/operations/project_repair.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "estimator/project/db_admin.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/field_text.h"
#include "platform/faults/kill_point.h"

namespace estimator::project::operations {

namespace fs = std::filesystem;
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
  // What the settling did to the project, when it moved it out of the folder: said at the end.
  std::string settledText;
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
    PlacingRecord settled;
    const PlacingEnd end = placing.settlePlacing(name, &settled);
    // Another user's run still at work on the name is left to it.
    if (end == PlacingEnd::AtWork) {
      s.prompt.refuse(placingRefusal(name, end, settled));
      return RepairEnd::Refused;
    }
    // The list the project was chosen from may be older than what the settling finished: a move
    // finished puts the project in its target, where it is repaired; a removal finished leaves
    // nothing here to attach.
    const bool finished = end == PlacingEnd::Finished;
    if (finished && (settled.kind == "trash" || settled.kind == "delete")) {
      settledText = "物件「" + name + "」の" + (settled.kind == "trash" ? "退避" : "削除") + "を終えました。";
    } else {
      const bool moved = finished && settled.kind == "move";
      struct Folder {
        ConnectionState& state;
        std::string saved;
        ~Folder() { state.CurrentFolder = saved; }
      } folderBack{s.state, s.state.CurrentFolder};
      if (moved) {
        s.state.CurrentFolder = settled.folder;
        settledText = "物件「" + name + "」の「" + withoutPathSep(settled.folder) + "」への移動を終えました。";
      }
      // A rename finished: the project is repaired under its new name.
      const bool renamed = finished && settled.kind == "rename";
      const std::string repaired = renamed ? settled.newName : name;
      const std::string repairedDb = std::string(kDbPrefix) + repaired;
      if (renamed) {
        settledText = renameFinishedText(name, repaired);
        // Held in place of the name it was chosen by, as that one was: another user at work on the
        // new name since the settling is left to it.
        CollectingPrompt quiet;
        if (!SharedLockTable(s.basicInfo, s.state.LoginUser, quiet, s.live)
                 .HaitaCommon_Take(kRepairNumber, repairedDb, {repairedDb})) {
          s.prompt.refuse((quiet.texts.empty() ? recordInTheWayText(repaired) : quiet.first()) + "\n" + settledText);
          return RepairEnd::Refused;
        }
      }
      // Another user's link or folder at the data file's name is no project's data file: never
      // attached nor compacted, and said as what stands there for the user to take away.
      const std::filesystem::path dataFile = s.state.serverPath(s.state.CurrentFolder) / (repairedDb + ".mdf");
      std::error_code ec;
      if (fs::exists(fs::symlink_status(dataFile, ec)) && !isFileItself(dataFile)) {
        s.prompt.refuse(leftOverFileText(repaired, {dataFile}) + (settledText.empty() ? "" : "\n" + settledText));
        return RepairEnd::Refused;
      }
      if (fails("attach") || admin.DB_Attach(repairedDb, "0") != 0) {
        failed.push_back("アタッチ");
      } else {
        // A record of a placing in the folder the project was chosen from ends: what is attached is
        // the project. The target holds no record of the move, and the name a rename left none.
        if (!moved && !renamed) placing.endPlacing(name);
        if (fails("shrink") || admin.DB_Shrink(repairedDb) != 0) failed.push_back("最適化");
      }
    }
  }
  const std::string settledLine = settledText.empty() ? "" : "\n" + settledText;
  if (failed.empty()) {
    s.prompt.show({"修復終了", "物件修復終了" + settledLine, PromptIcon::Information});
    return RepairEnd::Repaired;
  }
  std::string text = "物件「" + name + "」の修復は次の処理に失敗しました。";
  for (const std::string& f : failed) text += "\n・" + f;
  s.prompt.show({"修復終了", text + settledLine, PromptIcon::Exclamation});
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
  // The name is checked as every command checks the names it touches (a run on it killed half-way
  // settled, another user's at work on it in the way), and the row written is this folder's
  // project's: one naming another folder (the project moved since the list was read) or none
  // (removed since) is not written.
  if (const std::string refusal = settleTouchedNames(s, {{name}}); !refusal.empty()) {
    s.prompt.refuse(refusal);
    return false;
  }
  std::optional<RegisterRow> row;
  try {
    row = DataTbl_Find(s.basicInfo, name);
  } catch (const std::exception& e) {
    s.prompt.dbError(e.what(), true);
    return false;
  }
  if (!row) {
    s.prompt.refuse("物件「" + name + "」はこのフォルダにありません。");
    return false;
  }
  if (!sameFolder(row->folder, s.state.CurrentFolder)) {
    s.prompt.refuse(registeredInText(row->name, row->folder));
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
