#include "estimator/project/operations/data_list_check.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "estimator/data/schema.h"
#include "estimator/project/operations/creation_leftovers.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/shell/field_text.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/files/disk/taken_file.h"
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

// What a run's record at a name the check would register or unregister says, once settled.
enum class Work { None, Settled, InTheWay };

// A name with a run's record (in the folder checked, or in the folder a row of the name names) is
// no name for the check to register or unregister while the record stands: a killed run's record
// is settled first, as the list read settles it (settleNameAt); another user's run still at work
// on it (a bulk delete holds only the last two of its projects) keeps the name, which the check
// passes over. Throws on a database error.
Work settleWorkAt(OperationServices& s, const std::string& name, const std::string& folder) {
  bool settled = false;
  if (!settleNameAt(s, name, folder, &settled).empty()) return Work::InTheWay;
  return settled ? Work::Settled : Work::None;
}

// The row of the name removed where it names folder: one another user's command gave another
// folder since the rows were read (a move finished meanwhile) is that folder's, and stays. Whether
// a row went; throws on a database error.
bool removeRowNaming(OperationServices& s, const std::string& name, const std::string& folder) {
  const FolderSpellings f = folderSpellings(folder);
  s.basicInfo.exec("DELETE FROM DATATBL WHERE 物件名 = ?1 AND (物件フォルダ = ?2 OR 物件フォルダ = ?3)",
                   {Value(name), Value(f.withSep), Value(f.withoutSep)});
  return s.basicInfo.changes() > 0;
}

bool insertRow(OperationServices& s, const std::string& name, const std::string& folder) {
  return DataTbl_Update(s.basicInfo, static_cast<int>(RegisterMode::Insert), name, localToday(), "", "", 0, "", folder);
}

// Where the folder's project data lies, as the check compares it with the register: the folder's
// data files on a server root; on a server of the server engine the projects catalogued in the
// folder and the schemas left without their catalogue row (what the repair catalogues in the
// folder the project is listed in).
class FolderData {
 public:
  FolderData(OperationServices& s, const std::string& folder) : s_(s), folder_(folder) {}

  // Whether the project of a register row of the folder has its data there: on a server root its
  // data file, a file itself (another user's link or folder at the name is no project's data).
  bool holds(const std::string& name) {
    const std::string db = std::string(kDbPrefix) + name;
    if (!s_.onServer()) return isFileItself(s_.state.serverPath(folder_) / (db + ".mdf"));
    if (const auto entry = s_.catalogue.find(db)) return inFolder(*entry, folder_);
    return server().leftWithoutRow(db);
  }
  // Whether another folder of the register holds it (a project's data lies in one place).
  bool otherHolds(const std::string& name, const std::string& other) {
    const std::string db = std::string(kDbPrefix) + name;
    if (!s_.onServer()) return isFileItself(s_.state.serverPath(other) / (db + ".mdf"));
    const auto entry = s_.catalogue.find(db);
    return entry && inFolder(*entry, other);
  }
  // The names of the projects whose data lies here without a register row among kept, in order
  // (on a server root each data file a file itself).
  std::vector<std::string> unlisted(const std::vector<std::string>& kept) {
    std::vector<std::string> names;
    if (!s_.onServer()) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(s_.state.serverPath(folder_), ec)) {
        const std::string db = databaseOfDataFile(e.path().filename().string());
        if (db.size() <= kDbPrefix.size() || db.compare(0, kDbPrefix.size(), kDbPrefix) != 0) continue;
        if (!isFileItself(e.path())) continue;  // a link or a folder at the name: no data file
        const std::string name = db.substr(kDbPrefix.size());
        if (std::find(kept.begin(), kept.end(), name) == kept.end()) names.push_back(name);
      }
      std::sort(names.begin(), names.end());
      return names;
    }
    // The server keeps its names folded ("q80_…", a long one cut and hashed): a register row of
    // a name the server folds to it is the project's. One catalogued here without a row of this
    // folder; a schema left without its catalogue row that no register row names (one listed
    // elsewhere is that folder's to repair), under the name the server keeps, which folds back to
    // it. Neither a placing's set-aside project, nor the server's masters and empty project, are
    // projects.
    auto keys = [](const std::vector<std::string>& rows) {
      std::set<std::string> out;
      for (const std::string& name : rows) out.insert(platform::db::serverSchemaName(std::string(kDbPrefix) + name));
      return out;
    };
    const std::set<std::string> here = keys(kept);
    std::vector<std::string> everyRow;
    for (const auto& row : s_.basicInfo.query("SELECT 物件名 FROM DATATBL")) everyRow.push_back(platform::db::asText(row[0]));
    const std::set<std::string> anywhere = keys(everyRow);
    const std::string prefix = platform::db::serverSchemaName(kDbPrefix);
    auto projectName = [&](const std::string& db) -> std::optional<std::string> {
      if (db.size() <= prefix.size() || db.compare(0, prefix.size(), prefix) != 0 || !setAsideOwner(db).empty() ||
          serverDatabases().count(db))
        return std::nullopt;
      return db.substr(prefix.size());
    };
    for (const platform::db::CatalogueEntry& e : s_.catalogue.entries())
      if (const auto name = projectName(e.name); name && inFolder(e, folder_) && !here.count(e.name)) names.push_back(*name);
    for (const std::string& db : server().allLeftWithoutRow())
      if (const auto name = projectName(db); name && !anywhere.count(db)) names.push_back(*name);
    std::sort(names.begin(), names.end());
    return names;
  }
  // Whether the data file of the name is a creation's, still linked to its building name.
  bool creations(const std::string& name) {
    if (s_.onServer()) return false;
    const std::string db = std::string(kDbPrefix) + name;
    const fs::path here = s_.state.serverPath(folder_);
    return sameFileLinks(here / (db + ".mdf"), here / creationFileName(db));
  }
  // A folder as the message of a project in two folders names it.
  std::string shown(const std::string& folder) const {
    return s_.onServer() ? s_.state.shownServerPath(folder) : s_.state.serverPath(folder).string();
  }

 private:
  static bool inFolder(const platform::db::CatalogueEntry& e, const std::string& folder) {
    return e.kind == platform::db::FolderKind::Current && sameFolder(e.folder, folder);
  }
  ServerProjects& server() {
    if (!server_) server_ = s_.server();
    return *server_;
  }
  // The masters' and the empty project's names on the server.
  static const std::set<std::string>& serverDatabases() {
    static const std::set<std::string> names = [] {
      std::set<std::string> out{platform::db::serverSchemaName(data::databaseName(data::templateName()))};
      for (const std::string& m : data::masterNames()) out.insert(platform::db::serverSchemaName(data::databaseName(m)));
      return out;
    }();
    return names;
  }
  OperationServices& s_;
  const std::string& folder_;
  std::unique_ptr<ServerProjects> server_;
};

}  // namespace

ListCheckResult DataListCheck(OperationServices s, const std::string& folder) {
  ListCheckResult out;
  // What a run of this computer killed while it held files of the folder at work names of its own
  // left goes back under their names first, so that the check finds the run's files (and record)
  // where the run found them.
  if (!s.onServer()) platform::files::disk::returnTakenFiles(s.state.serverPath(folder));
  // What creations of new projects killed half-way placed in the folder is no project to register:
  // settled first, as the list read settles it.
  {
    const std::string current = s.state.CurrentFolder;
    s.state.CurrentFolder = folder;
    try {
      out.takenBack = settleKilledCreations(s);
    } catch (const std::exception&) {
      // Each left is passed over below, as a creation's.
    }
    s.state.CurrentFolder = current;
  }
  FolderData data(s, folder);
  std::set<std::string> held;
  std::vector<std::string> kept;
  std::vector<std::string> unlisted;
  try {
    held = heldProjects(s);
    for (const RegisterRow& row : DataTbl_ReadFolder(s.basicInfo, folder)) kept.push_back(row.name);
    unlisted = data.unlisted(kept);
  } catch (const std::exception& e) {
    s.prompt.dbError(e.what(), true);
    return out;
  }
  auto isHeld = [&](const std::string& name) { return held.count(platform::text::collationKey(name)) > 0; };

  for (const std::string& name : kept) {
    try {
      if (data.holds(name)) continue;
    } catch (const std::exception&) {
      out.failed.push_back(name);
      continue;
    }
    if (isHeld(name)) {
      out.inUse.push_back(name);
      continue;
    }
    try {
      const Work work = settleWorkAt(s, name, folder);
      if (work == Work::InTheWay) {
        out.inUse.push_back(name);
        continue;
      }
      // What the settling finished or put back may have given the row its data, or another folder.
      if (work == Work::Settled) {
        const std::optional<RegisterRow> row = DataTbl_Find(s.basicInfo, name);
        if (!row || !sameFolder(row->folder, folder) || data.holds(name)) continue;
      }
    } catch (const std::exception&) {
      out.failed.push_back(name);
      continue;
    }
    try {
      if (removeRowNaming(s, name, folder)) out.removed.push_back(name);
    } catch (const std::exception&) {
      out.failed.push_back(name);
    }
  }

  for (const std::string& name : unlisted) {
    // A data file still linked to its building name is a creation's (one at work, or one killed that
    // could not be settled now): the list read settles it, and the check passes it over.
    if (isHeld(name) || data.creations(name)) {
      out.inUse.push_back(name);
      continue;
    }
    // A record of the name here, or in the folder a row of the name names (a move out of it, whose
    // row names that folder until its last step), is settled first.
    Work work = Work::None;
    try {
      work = settleWorkAt(s, name, folder);
      if (work == Work::Settled) {
        // Registered here now, or its data file gone from here: nothing of it left to register.
        const std::optional<RegisterRow> row = DataTbl_Find(s.basicInfo, name);
        if ((row && sameFolder(row->folder, folder)) || !data.holds(name)) continue;
      }
    } catch (const std::exception&) {
      out.failed.push_back(name);
      continue;
    }
    if (work == Work::InTheWay) {
      out.inUse.push_back(name);
      continue;
    }
    if (insertRow(s, name, folder)) {
      out.added.push_back(name);
      continue;
    }
    // Registered already: for another folder, which may still hold the project.
    try {
      const std::optional<RegisterRow> other = DataTbl_Find(s.basicInfo, name);
      if (!other) {
        out.failed.push_back(name);
        continue;
      }
      // Registered here since the rows were read (a rename's settling above gave it its row).
      if (sameFolder(other->folder, folder)) continue;
      // The other folder's project under the name the register spells it, which may differ
      // from this file's in letter case or width.
      if (data.otherHolds(other->name, other->folder)) {
        s.prompt.show({"確認",
                       "'" + std::string(kDbPrefix) + name + ".mdf' が \r'" + data.shown(folder) + "' フォルダと\r'" +
                           data.shown(other->folder) + "' フォルダの\r両方に存在します",
                       PromptIcon::Exclamation});
        out.inBoth.push_back(name);
        continue;
      }
      // One statement pair in one transaction: the row is never lost between them.
      auto tx = s.basicInfo.begin();
      if (!removeRowNaming(s, name, other->folder)) throw std::runtime_error("row moved meanwhile");
      if (!insertRow(s, name, folder)) throw std::runtime_error("insert refused");
      tx.commit();
      out.moved.push_back(name);
    } catch (const std::exception&) {
      out.failed.push_back(name);
    }
  }

  std::string text = out.found() ? "ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸが終了しました" : "不整合ﾃﾞｰﾀはありませんでした";
  std::string problems;
  appendList(problems, "次の物件の複写・読込・復元が途中で終わっていたため、元に戻しました。", out.takenBack);
  appendList(problems, "次の物件は使用中のため確認しませんでした。", out.inUse);
  appendList(problems, "次の物件の登録を直せませんでした。", out.failed);
  if (problems.empty()) s.prompt.show({"確認", text, PromptIcon::Information});
  else s.prompt.show({"確認", text + "\n" + problems, PromptIcon::Exclamation});
  return out;
}

}  // namespace estimator::project::operations
