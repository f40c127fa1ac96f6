#include "estimator/project/new_project/new_project.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>

#include "estimator/data/builder.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/db_admin.h"
#include "estimator/project/file_error_text.h"
#include "estimator/project/project_name.h"
#include "estimator/project/new_project/starting_data.h"
#include "estimator/project/operations/creation_leftovers.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/owned_folder.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/project/standards_copy/standards_copy.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/plan_sets/set_name_room.h"
#include "platform/db/error.h"
#include "platform/faults/kill_point.h"
#include "platform/files/new_folder.h"

namespace estimator::project::new_project {

namespace fs = std::filesystem;
using shell::Prompt;
using shell::PromptIcon;

namespace {

using operations::kCreatingProject;
using operations::removeCreationLeftovers;
constexpr int kProjectCreated = 3;
const char* const kRegisterFailedText = "データベース情報の登録に失敗しました.";

using platform::faults::killPoint;

NewProjectResult refused(NewProjectFocus focus = NewProjectFocus::Dialog) {
  NewProjectResult r;
  r.status = NewProjectStatus::Refused;
  r.focus = focus;
  return r;
}
NewProjectResult closed() {
  NewProjectResult r;
  r.status = NewProjectStatus::Closed;
  return r;
}

// A creation that stops with a message: the first line says what failed, the second why.
struct Stop {
  NewProjectResult result;
  shell::Prompt prompt;
};
[[noreturn]] void stop(NewProjectResult result, std::string title, std::string text, PromptIcon icon) {
  throw Stop{std::move(result), {std::move(title), std::move(text), icon}};
}
// A register row of the name this creation does not replace (no project of the name attached here,
// or a row naming another folder): another project's, never taken over. The folder it names and
// the check that frees it when nothing of the project is there.
[[noreturn]] void stop(const RegisterRow& row) {
  stop(refused(NewProjectFocus::Name), "",
       std::string(kRegisterFailedText) + "\n" + operations::registeredInText(row.name, row.folder) +
           std::string(shell::kListCheckHint),
       PromptIcon::Critical);
}

// The template copied to the building name, made only where nothing stood there (never through a
// link); the copy is the project's, so only the owner and the group may read and write it. An
// error names the project's data file; a file another user put at the building name since the
// leftovers were removed stops it as one whose data file was taken. The identity of the copy,
// which its placing checks.
std::string copyTemplate(const fs::path& templateFile, const fs::path& building, const fs::path& dataFile) {
  try {
    return copyToNewFile(templateFile, building, "copy",
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
  } catch (const fs::filesystem_error& e) {
    if (e.code() == std::errc::file_exists) throw DataFileMoved(building, dataFile);
    throw fs::filesystem_error("copy", dataFile, e.code());
  }
}

// Takes the project being replaced out of the catalogue: "" when done, else why not, as said.
std::string detachForReplacing(platform::db::Catalogue& catalogue, const std::string& dbName) {
  const std::string file = std::string(shell::kInvalidDatabase) + "\n「" + dbName + ".mdf」";
  try {
    catalogue.removeStaleSessions(dbName);
    switch (catalogue.detach(dbName)) {
      case platform::db::DetachResult::Detached:
      case platform::db::DetachResult::NotAttached: return "";
      case platform::db::DetachResult::InUse: return file + "は他のユーザーが開いているため切り離せません。";
      case platform::db::DetachResult::HotJournal: return file + "に書きかけのジャーナルが残っています。";
    }
  } catch (const platform::db::Error& e) {
    // A file this user may not open, in its own words naming it: no repair gives the right.
    if (e.kind() == platform::db::ErrorKind::NoRight) return e.what();
  } catch (const std::exception&) {
  }
  return file + "を切り離せませんでした。";
}

std::string templateText(const std::string& templateShown, const std::string& cause) {
  return "新規物件の元になるデータベース「" + templateShown + "」が使えません。\n" + cause +
         "\nサーバーの設定（vudadi-setup）を実行してください。";
}
std::string templateText(const fs::path& templateFile, const std::string& cause) {
  return templateText(templateFile.filename().string(), cause);
}

// Whether the building name still holds the file the creation made there, itself and no link.
bool holdsBuilding(const fs::path& file, const std::string& identity) { return isFileItself(file) && isFileOf(file, identity); }

// The template's copy in file (the file of that identity) brought up to date and filled in one
// transaction; a failure stops the creation with its message. Another user's file put at the name
// in place of the copy is never opened: the creation stops as one whose data file was taken
// (DataFileMoved, said by fileErrorText), not as the template's fault.
void buildProjectFile(const fs::path& file, const std::string& identity, const fs::path& dataFile,
                      const std::string& templateShown, const NewProjectRequest& request, NewProjectEnvironment& env,
                      const std::string& projectName) {
  std::optional<platform::db::Connection> project;
  try {
    project = platform::db::Connection::openFileOf(file, identity);
    if (!project) throw DataFileMoved(file, dataFile);
    data::upgrade(*project, data::templateName());
  } catch (const DataFileMoved&) {
    throw;
  } catch (const std::exception&) {
    if (!holdsBuilding(file, identity)) throw DataFileMoved(file, dataFile);
    stop(closed(), "エラーメッセージ", templateText(templateShown, "データベースとして開けないか、構造を最新にできません。"),
         PromptIcon::Critical);
  }
  killPoint("new_project.before_fill");
  // The engine writes nothing to a file renamed away from its name: one taken meanwhile is said so.
  if (!holdsBuilding(file, identity)) throw DataFileMoved(file, dataFile);
  const bool filled = request.fill ? request.fill(*project)
                                   : fillNewProject(*project, env.catalogue, request.standard,
                                                    titleSettingsFile(env.state), env.progress, env.prompt, env.version);
  if (!filled && !holdsBuilding(file, identity)) throw DataFileMoved(file, dataFile);
  if (!filled)
    stop(closed(), "", "物件「" + projectName + "」の作成を取り消しました。", PromptIcon::Exclamation);
}

// The end of every creation: the project opened, processing number 3, the recent list.
NewProjectResult openCreated(NewProjectEnvironment& env, SharedLockTable& locks, const std::string& dbName,
                             const std::string& projectName) {
  NewProjectResult r;
  try {
    r.project.emplace(env.catalogue.open(dbName));
  } catch (const std::exception& e) {
    // Complete and registered: the project list opens it once the cause is mended.
    env.progress.end();
    locks.HaitaCommon_Reset();
    env.prompt.dbError(fileErrorText(e));
    return closed();
  }
  env.state.ProjectDbName = dbName;
  killPoint("new_project.before_processing_3");
  locks.HaitaCommon_Set(kProjectCreated, dbName);
  if (env.addRecent) env.addRecent(projectName);
  env.progress.end();

  r.status = NewProjectStatus::Created;
  r.name = projectName;
  r.dbName = dbName;
  return r;
}

// A made project that is not to be opened: processing number 2 given up, the project complete.
NewProjectResult made(const NewProjectRequest& request, NewProjectEnvironment& env, SharedLockTable& locks,
                      const std::string& dbName, const std::string& projectName) {
  if (request.openWhenMade) return openCreated(env, locks, dbName, projectName);
  env.progress.end();
  locks.HaitaCommon_Reset();
  NewProjectResult r;
  r.status = NewProjectStatus::Created;
  r.name = projectName;
  r.dbName = dbName;
  return r;
}

// A folder of this workstation only this user may enter, for the file a project is made in. It
// records its maker, so that the next creation removes the folders of creations that were killed.
constexpr const char* kScratchPrefix = "new.";
constexpr const char* kScratchOwnerFile = "creation.pid";
void makeScratchFolder(const ConnectionState& state, std::optional<OwnedFolder>& scratch) {
  const fs::path base = state.localPath(state.Temp4Dir);
  fs::create_directories(base);
  errno = 0;
  try {
    scratch.emplace(base, kScratchPrefix, kScratchOwnerFile);
  } catch (const std::runtime_error&) {
    throw fs::filesystem_error("mkdtemp", base, std::error_code(errno ? errno : EIO, std::generic_category()));
  }
}

// The creation on a server of the server engine (see the top of new_project.h), processing
// number 2 held.
NewProjectResult createOnServer(const NewProjectRequest& request, NewProjectEnvironment& env, const std::string& name,
                                platform::db::Connection& basicInfo, SharedLockTable& locks) {
  ConnectionState& state = env.state;
  shell::UserPrompt& prompt = env.prompt;
  const std::string dbName = std::string(kDbPrefix) + name;
  std::string projectName = name;
  std::unique_ptr<operations::ServerProjects> server;
  std::optional<OwnedFolder> scratch;
  bool progressShown = false;
  // The workstation's file: the schema comes in whole with its register row or not at all.
  const auto undo = [&] { scratch.reset(); };
  try {
    if (request.mode == Mode::IfcImport)
      stop(closed(), "", "ＩＦＣ取込物件作成は、このサーバー（" + state.ServerName + "）では行えません。", PromptIcon::Exclamation);
    server = env.server();
    bool replacing = false;
    const auto row = DataTbl_Find(basicInfo, name);
    if (const auto entry = env.catalogue.find(dbName)) {
      if (entry->kind == platform::db::FolderKind::Master)
        stop(refused(NewProjectFocus::Name), "", "ＲＣマスターと同一名はつけられません。別の名前を指定してください。",
             PromptIcon::Critical);
      if (row) projectName = row->name;
      if (!operations::sameFolder(entry->folder, state.CurrentFolder))
        stop(refused(), "確認",
             "「" + projectName + "」は別フォルダ「" + withoutPathSep(entry->folder) + "」に存在します",
             PromptIcon::Exclamation);
      if (row && !operations::sameFolder(row->folder, state.CurrentFolder)) stop(*row);
      const Prompt ask{"ファイル名確認", "「" + projectName + "」は既に存在します。上書きしますか？", PromptIcon::Exclamation,
                       shell::PromptButtons::YesNo, shell::PromptAnswer::Yes};
      if (prompt.show(ask) != shell::PromptAnswer::Yes) {
        locks.HaitaCommon_Reset();
        return refused();
      }
      replacing = true;
    } else if (row) {
      stop(*row);
    } else if (operations::nameLeftWithoutRow(env.server, dbName)) {
      // What stands on the server for a data file left in a server root's folder: refused as that
      // file is, before anything is built.
      stop(refused(NewProjectFocus::Name), "確認", operations::leftOverSchemaText(name, dbName), PromptIcon::Exclamation);
    }

    env.progress.begin("新規ファイル作成中", 100, false);
    env.progress.setCancelFlag(0);
    env.progress.detail("新規ファイル作成中");
    if (!request.copyingStep.empty()) {
      env.progress.detail(request.copyingStep);
      env.progress.setPercent(request.copyingPercent);
    }
    progressShown = true;
    makeScratchFolder(state, scratch);
    const fs::path file = scratch->path() / (dbName + ".mdf");
    const std::string templateDb = data::databaseName(data::templateName());
    if (const operations::ServerResult got = server->exportDatabase(templateDb, file); !got.done())
      stop(closed(), "エラーメッセージ", templateText(templateDb, got.error), PromptIcon::Critical);
    buildProjectFile(file, fileIdentity(file), file, templateDb, request, env, projectName);

    if (replacing) {
      killPoint("new_project.before_detach_old");
      if (const operations::ServerResult gone = server->remove(dbName); !gone.done())
        stop(closed(), "確認",
             std::string(shell::kInvalidDatabase) + "\n「" + dbName + ".mdf」" +
                 (gone.end == operations::ServerEnd::InUse ? "は他のユーザーが開いているため切り離せません。"
                                                           : "を切り離せませんでした。\n" + gone.error),
             PromptIcon::Exclamation);
      killPoint("new_project.before_unregister_old");
      if (!DataTbl_Update(basicInfo, static_cast<int>(RegisterMode::Delete), projectName, std::nullopt, "", "", 0, "",
                          state.CurrentFolder))
        stop(closed(), "", std::string(kRegisterFailedText) + "\n物件一覧を書き換えられませんでした。", PromptIcon::Critical);
    }
    killPoint("new_project.before_attach");
    // The schema, its catalogue row and its register row in one commit: no kill leaves the
    // project catalogued without its row.
    bool registerFailed = false;
    const operations::ServerResult added =
        server->addProject(dbName, state.CurrentFolder, file, [&](platform::db::Connection& basic) {
          registerFailed = true;
          killPoint("new_project.before_register");
          if (!DataTbl_Update(basic, static_cast<int>(RegisterMode::Insert), projectName, localToday(),
                              request.managementNumber, "", 0, "", state.CurrentFolder))
            throw std::runtime_error("register");
          registerFailed = false;
        });
    if (!added.done() && registerFailed)
      stop(refused(), "", std::string(kRegisterFailedText) + "\n物件一覧に書き込めませんでした。", PromptIcon::Critical);
    if (!added.done())
      stop(closed(), "確認",
           std::string(shell::kInvalidDatabase) + "\n「" + dbName + "」をサーバーのデータベースとして登録できませんでした。" +
               (added.error.empty() ? "" : "\n" + added.error),
           PromptIcon::Exclamation);
    undo();            // the workstation's file only
  } catch (Stop& s) {
    if (progressShown) env.progress.end();
    undo();
    locks.HaitaCommon_Reset();
    prompt.show(s.prompt);
    return std::move(s.result);
  } catch (const std::exception& e) {
    if (progressShown) env.progress.end();
    undo();
    locks.HaitaCommon_Reset();
    prompt.dbError("物件「" + projectName + "」を作成できませんでした。\n" + fileErrorText(e));
    return closed();
  }
  return made(request, env, locks, dbName, projectName);
}

// The name checked as every project command checks the names it touches, held by the caller: what
// a run on it killed half-way left settled, another user's run still at work on it in the way (the
// refusal; "" when none is).
std::string touchedNameRefusal(NewProjectEnvironment& env, platform::db::Connection& basicInfo, std::string_view name) {
  operations::OperationServices s{env.state, env.catalogue, basicInfo, env.prompt, env.live, env.server};
  return operations::settleTouchedNames(s, {{std::string(name)}});
}

}  // namespace

fs::path titleSettingsFile(const ConnectionState& state) { return state.localPath(state.SystemDir + "ZOVEZIZAZ.ini"); }

bool fillNewProject(platform::db::Connection& project, platform::db::Catalogue& catalogue, int standard,
                    const fs::path& titleSettings, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                    const header::ProgramVersion& version) {
  standards_copy::CatalogueMasters masters(catalogue);
  standards_copy::CopyJob job(project, masters, progress);
  try {
    platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
    Frm_New_Gaiyou_Update(project, masters, standard, Gaiyou_IniRead(titleSettings), version);
    job.progress.set(10);
    if (!standards_copy::NewBukken_KijunCopy(job, standard)) return false;
    standards_copy::NewBukken_DokoujiCopy(project, masters);
    standards_copy::NewBukken_OptionSet(project);
    project.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
    platform::faults::killPoint("new_project.before_commit");
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    // Rolled back: the project holds none of its rows.
    standards_copy::showCopyError(prompt, e);
    return false;
  }
}

bool removeKilledCreations(NewProjectEnvironment& env, std::string_view name) {
  if (env.server) return true;
  const std::string typedDb = std::string(kDbPrefix) + std::string(name);
  platform::db::Connection basicInfo = env.catalogue.open(kBasicInfo);
  SharedLockTable locks(basicInfo, env.state.LoginUser, env.prompt, env.live);
  if (!locks.HaitaCommon_Take(kCreatingProject, typedDb, {typedDb})) return false;
  if (const std::string refusal = touchedNameRefusal(env, basicInfo, name); !refusal.empty()) {
    locks.HaitaCommon_Reset();
    env.prompt.refuse(refusal);
    return false;
  }
  try {
    DbAdmin admin(env.state, env.catalogue, env.prompt);
    removeCreationLeftovers(env.state.serverPath(env.state.CurrentFolder), env.state.CurrentFolder, env.catalogue,
                            basicInfo, admin, {env.state.LoginUser, typedDb, env.live});
  } catch (const std::exception&) {
    // Left for the creation, which sweeps them again.
  }
  locks.HaitaCommon_Reset();
  return true;
}

NewProjectResult createNewProject(const NewProjectRequest& request, NewProjectEnvironment& env) {
  ConnectionState& state = env.state;
  shell::UserPrompt& prompt = env.prompt;
  const std::string name = projectNameOf(request.typedName);

  // The input.
  if (name.empty()) {
    prompt.show({"", "物件名称を入力してください。", PromptIcon::Exclamation});
    return refused(NewProjectFocus::Name);
  }
  if (holdsBlank(name)) {
    prompt.show({"", "ﾌｧｲﾙ名にｽﾍﾟｰｽが含まれています。", PromptIcon::Critical});
    return refused(NewProjectFocus::Name);
  }
  if (removeRefusedNameCharacters(name) != name) {
    // The name box removes these as they come; a name that reaches here with one would name a
    // file outside its folder or one the catalogue cannot hold.
    prompt.show({"", "物件名称に使えない文字が含まれています。", PromptIcon::Critical});
    return refused(NewProjectFocus::Name);
  }
  // A server of the server engine keeps no files: its names are held to a file system's usual limit.
  const bool onServer = static_cast<bool>(env.server);
  const fs::path folder = onServer ? fs::path() : state.serverPath(state.CurrentFolder);
  if (const NameProblem problem = nameProblem(name, onServer ? 255 : fileNameLimit(folder)); problem != NameProblem::None) {
    prompt.show({"", nameProblemText(problem), PromptIcon::Critical});
    return refused(NewProjectFocus::Name);
  }
  if (request.standard < 0 && !request.fill) {
    prompt.show({"入力エラー", "計算基準が入力不正です", PromptIcon::Critical});
    return refused(NewProjectFocus::Standard);
  }

  // Processing number 2 before anything is looked up: while it is held nobody else creates a
  // project, so what the checks below find stays true until this creation ends. Nobody may be
  // using a project of the name either.
  const std::string typedDb = std::string(kDbPrefix) + name;
  platform::db::Connection basicInfo = env.catalogue.open(kBasicInfo);
  SharedLockTable locks(basicInfo, state.LoginUser, prompt, env.live);
  if (!locks.HaitaCommon_Take(kCreatingProject, typedDb, {typedDb})) return closed();
  killPoint("new_project.after_lock");
  if (const std::string refusal = touchedNameRefusal(env, basicInfo, name); !refusal.empty()) {
    locks.HaitaCommon_Reset();
    prompt.refuse(refusal);
    return refused(NewProjectFocus::Name);
  }
  if (onServer) return createOnServer(request, env, name, basicInfo, locks);

  DbAdmin admin(state, env.catalogue, prompt);
  std::string dbName = typedDb, projectName = name;
  fs::path ownBuilding;  // the name the project is built under
  std::string building;  // the identity of the file made there
  bool buildingOurs = false, placed = false, attached = false, progressShown = false;
  // Takes back what this run made, and nothing else.
  const auto undo = [&] {
    std::error_code ec;
    if (attached) admin.DB_Detach(dbName, "0");
    try {
      // Only where the name still holds the file built: one another user put there stays.
      if (placed && isFileOf(folder / (dbName + ".mdf"), building)) deleteProjectFiles(dbName, folder, building);
    } catch (const fs::filesystem_error&) {
      // Still linked to the building file: the next creation takes it back.
    }
    if (buildingOurs) {
      // Only the file it made, and its journal only beside it: another user's put at the name
      // meanwhile stays, with theirs.
      const bool ours = holdsBuilding(ownBuilding, building);
      removeFileOf(ownBuilding, building);
      if (ours) fs::remove(ownBuilding.string() + "-journal", ec);
    }
  };
  try {
    if (!admin.Find_MstFileName(typedDb + ".mdf").empty())
      stop(refused(NewProjectFocus::Name), "", "ＲＣマスターと同一名はつけられません。別の名前を指定してください。",
           PromptIcon::Critical);
    if (request.mode == Mode::IfcImport && fs::exists(state.serverPath(state.CadDir + name)))
      stop(refused(NewProjectFocus::Name), "", "同物件名の伏図データが存在します。別の名前を指定してください。",
           PromptIcon::Exclamation);
    // The converted data becomes a plan data set of the project's name.
    if (request.mode == Mode::IfcImport)
      if (const std::string most = shell::plan_sets::setNameTooLong(state.serverPath(state.CadDir), name); !most.empty())
        stop(refused(NewProjectFocus::Name), "", "物件名称が長すぎて伏図データ名にできません。" + most + "以内で入力してください。",
             PromptIcon::Critical);

    platform::files::makeFolders(folder);
    removeCreationLeftovers(folder, state.CurrentFolder, env.catalogue, basicInfo, admin, {state.LoginUser, typedDb, env.live});

    // A database of that name: attached, it may be replaced (the name as stored, which may
    // differ from the typed one in letter case or width); not attached, its files or its
    // register row are not this creation's and stay, and the user is told how to repair them.
    bool replacing = false;
    if (const auto entry = env.catalogue.find(typedDb)) {
      dbName = entry->name;
      projectName = dbName.substr(kDbPrefix.size());
      const std::string attachedFolder = withoutPathSep(entry->folder);
      if (attachedFolder != withoutPathSep(state.CurrentFolder))
        stop(refused(), "確認", "「" + projectName + "」は別フォルダ「" + attachedFolder + "」に存在します",
             PromptIcon::Exclamation);
      // The project replaced gives up its row: one naming another folder is that folder's.
      if (const auto row = operations::registeredElsewhere(basicInfo, name, state.CurrentFolder))
        stop(*row);
      const Prompt ask{"ファイル名確認", "「" + projectName + "」は既に存在します。上書きしますか？", PromptIcon::Exclamation,
                       shell::PromptButtons::YesNo, shell::PromptAnswer::Yes};
      if (prompt.show(ask) != shell::PromptAnswer::Yes) {
        locks.HaitaCommon_Reset();
        return refused();
      }
      replacing = true;
    } else {
      // A row naming another folder says whose the name is before what lies here does (the log
      // file alone that a move killed half-way left here is that folder's project's).
      const auto row = DataTbl_Find(basicInfo, name);
      if (row && !operations::sameFolder(row->folder, state.CurrentFolder)) stop(*row);
      const std::vector<fs::path> files = foldedProjectFileSet(folder, typedDb);
      if (!files.empty())
        stop(refused(NewProjectFocus::Name), "確認", operations::leftOverFileText(name, files),
             PromptIcon::Exclamation);
      if (row) stop(*row);
    }
    const fs::path dataFile = folder / (dbName + ".mdf");
    ownBuilding = folder / creationFileName(dbName);

    // The whole project is made under the building name: the template's copy, its structure
    // brought up to date, then one transaction with the starting rows, the standards, the
    // seeds, the option row and the lock row. A kill meanwhile leaves only the building file,
    // which the next creation removes.
    env.progress.begin("新規ファイル作成中", 100, false);
    env.progress.setCancelFlag(0);
    env.progress.detail("新規ファイル作成中");
    if (!request.copyingStep.empty()) {
      env.progress.detail(request.copyingStep);
      env.progress.setPercent(request.copyingPercent);
    }
    progressShown = true;
    const fs::path templateFile = data::templateFile(state.ServerRoot);
    std::error_code ec;
    if (!fs::is_regular_file(templateFile, ec))
      stop(closed(), "エラーメッセージ", templateText(templateFile, "ファイルが見つかりません。"), PromptIcon::Critical);
    killPoint("new_project.before_copy");
    building = copyTemplate(templateFile, ownBuilding, dataFile);
    buildingOurs = true;
    killPoint("new_project.after_copy");
    buildProjectFile(ownBuilding, building, dataFile, templateFile.filename().string(), request, env, projectName);

    // The project replaced gives up its attachment, its register row and its files, in the
    // order that keeps its data file to the last.
    if (replacing) {
      killPoint("new_project.before_detach_old");
      if (const std::string cause = detachForReplacing(env.catalogue, dbName); !cause.empty())
        stop(closed(), "確認", cause, PromptIcon::Exclamation);
      killPoint("new_project.before_unregister_old");
      if (!DataTbl_Update(basicInfo, static_cast<int>(RegisterMode::Delete), projectName, std::nullopt, "", "", 0, "",
                          state.CurrentFolder)) {
        admin.DB_Attach(dbName, "0");
        stop(closed(), "", std::string(kRegisterFailedText) + "\n物件一覧を書き換えられませんでした。", PromptIcon::Critical);
      }
      killPoint("new_project.before_removing_old");
      try {
        deleteProjectFiles(dbName, folder);
      } catch (const fs::filesystem_error& e) {
        stop(closed(), "エラーメッセージ",
             "物件「" + projectName + "」を上書きできませんでした。\n" + fileErrorText(e) + std::string(shell::kRepairHint), PromptIcon::Critical);
      }
    }

    // The complete file takes the project's name without ever replacing a file; it stays
    // linked to its building name until it is registered, so that a kill before that leaves
    // the next creation a sign that this data file is a creation's and not a project's.
    killPoint("new_project.before_placing");
    try {
      // Only the file built, where nothing stands: another user's file or link swapped in for it
      // is never placed, and one the link placed is taken back.
      placeDataFile(ownBuilding, dataFile, building, PlaceBy::Link);
    } catch (const DataFileMoved&) {
      throw;
    } catch (const fs::filesystem_error& e) {
      if (e.code() == std::errc::file_exists)
        stop(refused(NewProjectFocus::Name), "確認", operations::leftOverFileText(projectName, {dataFile}),
             PromptIcon::Exclamation);
      throw;
    }
    placed = true;
    killPoint("new_project.before_attach");
    try {
      env.catalogue.attach(dbName, platform::db::FolderKind::Current, state.CurrentFolder);
    } catch (const std::exception&) {
      stop(closed(), "確認",
           std::string(shell::kInvalidDatabase) + "\n「" + dataFile.filename().string() + "」をサーバーのデータベースとして登録できませんでした。",
           PromptIcon::Exclamation);
    }
    attached = true;
    killPoint("new_project.before_register");
    if (!DataTbl_Update(basicInfo, static_cast<int>(RegisterMode::Insert), projectName, localToday(),
                        request.managementNumber, "", 0, "", state.CurrentFolder))
      stop(refused(), "", std::string(kRegisterFailedText) + "\n物件一覧に書き込めませんでした。", PromptIcon::Critical);
    placed = attached = false;  // the project is complete: nothing of it is taken back now
    killPoint("new_project.before_unlinking_building");
    ec.clear();
    removeFileOf(ownBuilding, building);  // else the next creation removes it
    buildingOurs = false;
  } catch (Stop& s) {
    if (progressShown) env.progress.end();
    undo();
    locks.HaitaCommon_Reset();
    prompt.show(s.prompt);
    return std::move(s.result);
  } catch (const std::exception& e) {
    if (progressShown) env.progress.end();
    undo();
    locks.HaitaCommon_Reset();
    // Another user took the file being built or placed: said in those words alone.
    if (dynamic_cast<const DataFileMoved*>(&e)) prompt.show({"エラーメッセージ", fileErrorText(e), PromptIcon::Critical});
    else prompt.dbError("物件「" + projectName + "」を作成できませんでした。\n" + fileErrorText(e));
    return closed();
  }

  return made(request, env, locks, dbName, projectName);
}

}  // namespace estimator::project::new_project
