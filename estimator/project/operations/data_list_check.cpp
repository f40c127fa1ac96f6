#include "estimator/project/operations/data_list_check.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/shell/field_text.h"
#include "platform/db/error.h"
#include "platform/text/width.h"

namespace estimator::project::operations {

namespace fs = std::filesystem;
using platform::db::Value;
using shell::PromptIcon;

namespace {

// The projects named in any row of the shared lock table, in the register's comparison.
std::set<std::string> heldProjects(OperationServices& s) {
  std::set<std::string> held;
  for (auto r : s.basicInfo.query("SELECT ユーザー名, 物件ファイル名, 参照ファイル名 FROM 排他共通")) {
    const std::string user = shell::trimSpaces(platform::db::asText(r[0]));
    if (s.live && !s.live(user)) continue;  // his program has ended: it holds nothing
    for (int c : {1, 2}) {
      const std::string db = platform::db::asText(r[c]);
      if (db.size() > kDbPrefix.size()) held.insert(platform::text::collationKey(db.substr(kDbPrefix.size())));
    }
  }
  return held;
}

bool insertRow(OperationServices& s, const std::string& name, const std::string& folder) {
  return DataTbl_Update(s.basicInfo, static_cast<int>(RegisterMode::Insert), name, localToday(), "", "", 0, "", folder);
}

}  // namespace

ListCheckResult DataListCheck(OperationServices s, const std::string& folder) {
  ListCheckResult out;
  const fs::path here = s.state.serverPath(folder);
  std::set<std::string> held;
  std::vector<std::string> kept;
  try {
    held = heldProjects(s);
    for (const RegisterRow& row : DataTbl_ReadFolder(s.basicInfo, folder)) kept.push_back(row.name);
  } catch (const platform::db::Error& e) {
    s.prompt.dbError(e.what(), true);
    return out;
  }
  auto isHeld = [&](const std::string& name) { return held.count(platform::text::collationKey(name)) > 0; };

  std::error_code ec;
  for (const std::string& name : kept) {
    if (fs::exists(here / (std::string(kDbPrefix) + name + ".mdf"), ec)) continue;
    if (isHeld(name)) {
      out.inUse.push_back(name);
      continue;
    }
    if (DataTbl_Update(s.basicInfo, static_cast<int>(RegisterMode::Delete), name, std::nullopt, "", "", 0, "", folder))
      out.removed.push_back(name);
    else
      out.failed.push_back(name);
  }

  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(here, ec)) {
    const std::string db = databaseOfDataFile(e.path().filename().string());
    if (db.size() <= kDbPrefix.size() || db.compare(0, kDbPrefix.size(), kDbPrefix) != 0) continue;
    const std::string name = db.substr(kDbPrefix.size());
    if (std::find(kept.begin(), kept.end(), name) == kept.end()) files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  for (const std::string& name : files) {
    if (isHeld(name)) {
      out.inUse.push_back(name);
      continue;
    }
    if (insertRow(s, name, folder)) {
      out.added.push_back(name);
      continue;
    }
    // Registered already: for another folder, which may still hold the file.
    try {
      const std::optional<RegisterRow> other = DataTbl_Find(s.basicInfo, name);
      if (!other) {
        out.failed.push_back(name);
        continue;
      }
      const fs::path otherFile = s.state.serverPath(other->folder) / (std::string(kDbPrefix) + name + ".mdf");
      if (fs::exists(otherFile, ec)) {
        s.prompt.show({"確認",
                       "'" + std::string(kDbPrefix) + name + ".mdf' が \r'" + here.string() + "' フォルダと\r'" +
                           s.state.serverPath(other->folder).string() + "' フォルダの\r両方に存在します",
                       PromptIcon::Exclamation});
        out.inBoth.push_back(name);
        continue;
      }
      // One statement pair in one transaction: the row is never lost between them.
      auto tx = s.basicInfo.begin();
      s.basicInfo.exec("DELETE FROM DATATBL WHERE 物件名 = ?1", {Value(name)});
      if (!insertRow(s, name, folder)) throw std::runtime_error("insert refused");
      tx.commit();
      out.moved.push_back(name);
    } catch (const std::exception&) {
      out.failed.push_back(name);
    }
  }

  std::string text = out.found() ? "ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸが終了しました" : "不整合ﾃﾞｰﾀはありませんでした";
  std::string problems;
  appendList(problems, "次の物件は使用中のため確認しませんでした。", out.inUse);
  appendList(problems, "次の物件の登録を直せませんでした。", out.failed);
  if (problems.empty()) s.prompt.show({"確認", text, PromptIcon::Information});
  else s.prompt.show({"確認", text + "\n" + problems, PromptIcon::Exclamation});
  return out;
}

}  // namespace estimator::project::operations
