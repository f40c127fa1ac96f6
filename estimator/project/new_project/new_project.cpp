#include "estimator/project/new_project/new_project.h"

#include "estimator/data/builder.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "estimator/project/db_admin.h"
#include "estimator/project/new_project/project_name.h"
#include "estimator/project/new_project/starting_data.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/project/standards_copy/standards_copy.h"

namespace estimator::project::new_project {

namespace fs = std::filesystem;
using shell::Prompt;
using shell::PromptIcon;

namespace {

constexpr int kCreatingProject = 2;
constexpr int kProjectCreated = 3;
const char* const kRepairText = "データベースが不正です。修復して下さい。";

std::string withoutTrailingSeparator(std::string s) {
  while (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}

// The database's file set in a folder (data file, journals, an old log file); a file that
// cannot be removed is left for the repair to find.
void removeDatabaseFiles(const fs::path& folder, const std::string& dbName) {
  try {
    deleteProjectFiles(dbName, folder);
  } catch (const fs::filesystem_error&) {
  }
}

// The template copied to a temporary name beside the target, then renamed into place, so no
// half-copied data file ever carries the project's name.
void copyTemplate(const fs::path& from, const fs::path& to) {
  const fs::path tmp = to.parent_path() / (to.filename().string() + ".copying");
  std::error_code ec;
  fs::remove(tmp, ec);
  try {
    fs::copy_file(from, tmp, fs::copy_options::overwrite_existing);
    fs::rename(tmp, to);
  } catch (...) {
    fs::remove(tmp, ec);
    throw;
  }
}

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
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    // Rolled back: the project holds none of its rows.
    standards_copy::showCopyError(prompt, e);
    return false;
  }
}

NewProjectResult createNewProject(const NewProjectRequest& request, NewProjectEnvironment& env) {
  ConnectionState& state = env.state;
  shell::UserPrompt& prompt = env.prompt;
  const std::string name = projectNameOf(request.typedName);

  // 1 to 5: the input.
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
  if (request.standard < 0) {
    prompt.show({"入力エラー", "計算基準が入力不正です", PromptIcon::Critical});
    return refused(NewProjectFocus::Standard);
  }
  const std::string dbName = std::string(kDbPrefix) + name;
  const std::string fileName = dbName + ".mdf";
  DbAdmin admin(state, env.catalogue, prompt);
  if (!admin.Find_MstFileName(fileName).empty()) {
    prompt.show({"", "ＲＣマスターと同一名はつけられません。別の名前を指定してください。", PromptIcon::Critical});
    return refused(NewProjectFocus::Name);
  }
  if (request.mode == Mode::IfcImport && fs::exists(state.serverPath(state.CadDir + name))) {
    prompt.show({"", "同物件名の伏図データが存在します。別の名前を指定してください。", PromptIcon::Exclamation});
    return refused(NewProjectFocus::Name);
  }

  platform::db::Connection basicInfo = env.catalogue.open(kBasicInfo);
  SharedLockTable locks(basicInfo, state.LoginUser, prompt);
  const fs::path folder = state.serverPath(state.CurrentFolder);

  // 6: a database of that name.
  bool replacing = false;
  std::string attachedFolder;
  if (admin.MDFDirChk(fileName, attachedFolder) == 1) {
    if (attachedFolder != withoutTrailingSeparator(state.CurrentFolder)) {
      prompt.show({"確認", "「" + name + "」は別フォルダ「" + attachedFolder + "」に存在します", PromptIcon::Exclamation});
      return refused();
    }
    const Prompt ask{"ファイル名確認", "「" + name + "」は既に存在します。上書きしますか？", PromptIcon::Exclamation,
                     shell::PromptButtons::YesNo, shell::PromptAnswer::Yes};
    if (prompt.show(ask) != shell::PromptAnswer::Yes) return refused();
    if (!locks.Bukken_InUseCheck(dbName)) return closed();
    if (admin.DB_Detach(dbName, "0") != 0) {
      prompt.show({"確認", kRepairText, PromptIcon::Exclamation});
      return closed();
    }
    removeDatabaseFiles(folder, dbName);
    replacing = true;
  }

  // 7 and 8: nobody else creates a project meanwhile.
  if (!locks.HaitaCommon_Take(kCreatingProject, dbName)) return closed();

  // From here a failure undoes what was made.
  bool copied = false, attached = false, registered = false;
  std::optional<platform::db::Connection> project;
  const auto undo = [&] {
    project.reset();
    if (attached) admin.DB_Detach(dbName, "0");
    if (copied) removeDatabaseFiles(folder, dbName);
    if (registered)
      DataTbl_Update(basicInfo, static_cast<int>(RegisterMode::Delete), name, std::nullopt, "", "", 0, "", state.CurrentFolder);
    locks.HaitaCommon_Reset();
    state.ProjectDbName.clear();
  };

  // 9 and 10: the template becomes the project.
  try {
    fs::create_directories(folder);
    copied = true;
    copyTemplate(data::templateFile(state.ServerRoot), folder / fileName);
  } catch (const std::exception& e) {
    prompt.dbError(e.what());
    undo();
    return closed();
  }
  if (admin.DB_Attach(dbName, "0") != 0) {
    prompt.show({"確認", kRepairText, PromptIcon::Exclamation});
    undo();
    return closed();
  }
  attached = true;

  // 11: the register. A project replaced in place gives up its old row.
  if (replacing)
    DataTbl_Update(basicInfo, static_cast<int>(RegisterMode::Delete), name, std::nullopt, "", "", 0, "", state.CurrentFolder);
  if (!DataTbl_Update(basicInfo, static_cast<int>(RegisterMode::Insert), name, localToday(), request.managementNumber, "", 0,
                      "", state.CurrentFolder)) {
    prompt.show({"", "データベース情報の登録に失敗しました.", PromptIcon::Critical});
    undo();
    return refused();
  }
  registered = true;

  // 12 to 18: the project's contents, under the progress window.
  env.progress.begin("新規ファイル作成中", 100, false);
  env.progress.setCancelFlag(0);
  env.progress.detail("新規ファイル作成中");
  bool filled = false;
  try {
    project.emplace(env.catalogue.open(dbName));
    state.ProjectDbName = dbName;
    data::upgrade(*project, data::templateName());
    filled = fillNewProject(*project, env.catalogue, request.standard, titleSettingsFile(state), env.progress, prompt,
                            env.version);
  } catch (const std::exception& e) {
    prompt.dbError(e.what());
  }
  if (!filled) {
    env.progress.end();
    undo();
    prompt.show({"", "物件「" + name + "」の作成を取り消しました。", PromptIcon::Exclamation});
    return closed();
  }
  locks.HaitaCommon_Set(kProjectCreated, dbName);
  if (env.addRecent) env.addRecent(name);
  env.progress.end();

  NewProjectResult r;
  r.status = NewProjectStatus::Created;
  r.name = name;
  r.dbName = dbName;
  r.project = std::move(project);
  return r;
}

}  // namespace estimator::project::new_project
