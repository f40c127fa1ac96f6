#include "estimator/app/batch/batch_command.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "estimator/app/batch/batch_archive.h"
#include "estimator/app/batch/batch_exchange.h"
#include "estimator/app/batch/result_dump.h"
#include "estimator/output/csv/csv_export.h"
#include "estimator/app/batch/scratch_folder.h"
#include "estimator/data/old_layouts.h"
#include "estimator/project/convert/old_project_export.h"
#include "platform/text/sjis.h"
#include "platform/text/utf8_path.h"
#include "estimator/project/archives/archive_restore.h"
#include "estimator/project/archives/project_archive_save.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/operations/server_projects.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/db_admin.h"
#include "estimator/project/login_check.h"
#include "estimator/project/project_name.h"
#include "estimator/project/project_open.h"
#include "estimator/project/project_register.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/session_liveness.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/project/upgrade/runtime_upgrade.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/run/calculation_run.h"
#include "platform/config/user_settings.h"
#include "platform/db/catalogue.h"
#include "platform/db/dialect.h"
#include "platform/crypto/password.h"
#include "platform/db/postgres/credentials.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/server_address.h"
#include "platform/progress/progress_sink.h"

namespace estimator::app::batch {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRunLock = 36;
constexpr int kPrintLock = 38;
constexpr std::string_view kLocalServer = "(local)";

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string secondsText(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", s);
  return buf;
}

// Messages and questions of the program, written to standard error. The run asks only what the
// batch has already decided (start: yes; the print offer is never made), so every question
// takes its default answer, and a plain confirmation its OK.
class BatchPrompt : public shell::UserPrompt {
 public:
  explicit BatchPrompt(std::ostream& err) : err_(err) {}
  shell::PromptAnswer show(const shell::Prompt& p) override {
    err_ << (context_.empty() ? "" : context_ + ": ") << (p.title.empty() ? "" : "[" + p.title + "] ") << p.text << '\n';
    err_.flush();
    switch (p.buttons) {
      case shell::PromptButtons::Ok: return shell::PromptAnswer::Ok;
      case shell::PromptButtons::OkCancel: return shell::PromptAnswer::Ok;
      default: return p.defaultAnswer;
    }
  }
  // The project the messages are about ("" outside any project).
  void setContext(std::string context) { context_ = std::move(context); }

 private:
  std::ostream& err_;
  std::string context_;
};

class BatchLocks : public shell::run::RunLocks {
 public:
  BatchLocks(platform::db::Connection& project, const std::string& user, shell::UserPrompt& prompt,
             platform::db::Catalogue& catalogue)
      : project_(project), user_(user), prompt_(prompt), catalogue_(catalogue) {}
  bool takeRunLock(std::string& refusal) override {
    project::ScreenLocks locks(project_, user_, prompt_, project::Sessions_Liveness(catalogue_));
    return locks.Haita_TakeAll(kRunLock, refusal);
  }
  void releaseRunLock() override { project::ScreenLocks(project_, user_, prompt_).Haita_Clear(kRunLock); }

 private:
  platform::db::Connection& project_;
  const std::string& user_;
  shell::UserPrompt& prompt_;
  platform::db::Catalogue& catalogue_;
};

// No window: check scope 1 (all checks and the calculation), nothing to enable or grey, no print.
class BatchHost : public shell::run::RunHost {
 public:
  BatchHost(platform::db::Connection& basicInfo, const project::ConnectionState& state)
      : basicInfo_(basicInfo), state_(state) {}
  int chooseCheckScope() override { return 1; }
  void touchRegister() override {
    project::DataTbl_TouchOpen(basicInfo_, state_.ProjectDbName, state_.CurrentFolder, project::localToday());
  }
  void BtnEnabledCTL(const std::string&, int) override {}
  void setBusy(bool) override {}
  void runTimeOpen() override {}
  void runTimeGrey(int) override {}
  void runTimeClose() override {}
  void processEvents() override {}
  void printResults() override {}
  bool canPrint() const override { return false; }

 private:
  platform::db::Connection& basicInfo_;
  const project::ConnectionState& state_;
};

// The registered steps, each wrapped so that its time is recorded.
class TimedSteps {
 public:
  explicit TimedSteps(const shell::run::StepRegistry& steps) {
    std::vector<shell::run::StepId> ids{shell::run::StepId::Chk_Main};
    for (const auto& row : shell::run::calculationSteps())
      for (const auto& call : row.calls) ids.push_back(call.id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (auto id : ids) {
      shell::run::Step* step = steps.find(id);
      if (!step) continue;
      registry_.add(id, [this, id, step](shell::run::StepContext& ctx) {
        std::string name(shell::run::stepName(id));
        if (id == shell::run::StepId::BuikaiBetu_Syukei) name += "(" + std::to_string(ctx.argument) + ")";
        const auto start = Clock::now();
        struct Record {
          TimedSteps& self;
          std::string name;
          Clock::time_point start;
          ~Record() { self.times_.emplace_back(std::move(name), secondsSince(start)); }
        } record{*this, std::move(name), start};
        step->run(ctx);
      });
    }
  }
  const shell::run::StepRegistry& registry() const { return registry_; }
  std::vector<std::pair<std::string, double>> take() { return std::exchange(times_, {}); }

 private:
  shell::run::StepRegistry registry_;
  std::vector<std::pair<std::string, double>> times_;
};

// The session's heartbeat while the batch works, on a thread of its own with its own
// connection, so that a long run never makes the batch's user look crashed to other computers.
using OpenCatalogue = std::function<std::unique_ptr<platform::db::Catalogue>()>;

class Heartbeat {
 public:
  explicit Heartbeat(OpenCatalogue open) {
    thread_ = std::thread([this, open = std::move(open)] {
      std::unique_ptr<platform::db::Catalogue> catalogue;
      std::unique_lock lock(mutex_);
      while (!wake_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_; })) {
        lock.unlock();
        try {
          if (!catalogue) catalogue = open();
          catalogue->heartbeat();
        } catch (const std::exception&) {
          catalogue.reset();  // a server that does not answer now may answer at the next beat
        }
        lock.lock();
      }
    });
  }
  ~Heartbeat() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

// A server of the server engine catalogues each database by its schema's name (folded).
std::string catalogued(const platform::db::Catalogue& catalogue, std::string_view dbName) {
  return catalogue.onServer() ? platform::db::serverSchemaName(dbName) : std::string(dbName);
}

bool isMasterOrTemplate(const platform::db::Catalogue& catalogue, std::string_view dbName) {
  if (dbName == catalogued(catalogue, project::kEmptyProjectDb)) return true;
  return std::any_of(project::kMasterDatabases.begin(), project::kMasterDatabases.end(),
                     [&](std::string_view m) { return dbName == catalogued(catalogue, m); });
}

// Every project catalogued on the server, by name. The server engine catalogues a project by
// its folded schema name ("q80_ocr棟"): the name is the register's ("OCR棟"), as the project
// manager shows it, and the folded one only for a project the register lacks.
std::vector<std::string> allProjects(project::BasicInfoConnection& basic) {
  platform::db::Catalogue& catalogue = basic.catalogue();
  std::map<std::string, std::string> registered;
  if (catalogue.onServer())
    for (const auto& r : basic.conn().query("SELECT 物件名 FROM DATATBL WHERE 物件名 IS NOT NULL")) {
      const std::string name = shell::trimSpaces(r.text("物件名"));
      if (!name.empty()) registered.emplace(catalogued(catalogue, std::string(project::kDbPrefix) + name), name);
    }
  std::vector<std::string> names;
  const std::string prefix = catalogued(catalogue, project::kDbPrefix);
  for (const auto& e : catalogue.entries()) {
    if (e.kind != platform::db::FolderKind::Current) continue;
    if (!e.name.starts_with(prefix) || isMasterOrTemplate(catalogue, e.name)) continue;
    const auto r = registered.find(e.name);
    names.push_back(r != registered.end() ? r->second : e.name.substr(prefix.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string outcomeOf(const shell::run::RunOutcome& o) {
  using Status = shell::run::RunOutcome::Status;
  using shell::run::RunCode;
  if (o.status == Status::Refused) return "refused";
  if (o.status != Status::Ended || !o.code) return "failed";
  switch (*o.code) {
    case RunCode::Calculated: return o.skippedRows > 0 ? "calculated-with-skips" : "calculated";
    case RunCode::UnitWeightMismatch: return o.skippedRows > 0 ? "calculated-with-skips" : "unit-weight-mismatch";
    case RunCode::InputErrors: return "input-errors";
    case RunCode::Cancelled: return o.failedStage.empty() ? "cancelled" : "failed";
    case RunCode::CheckOnly: return "failed";
  }
  return "failed";
}

struct Session {
  project::ConnectionState& state;
  project::BasicInfoConnection& basic;
  BatchPrompt& prompt;
  TimedSteps& steps;
  shell::run::RunState runState;
  const CalculateOptions& options;
  BatchIo& io;
  const PrintProject& print;
  project::operations::ServerProjectsOpener serverProjects = {};  // on a server entry
};

// work's outcome while the print lock is held; "refused" when another user holds it.
std::string underPrintLock(Session& s, platform::db::Connection& conn, const std::function<std::string()>& work) {
  project::ScreenLocks locks(conn, s.state.LoginUser, s.prompt, project::Sessions_Liveness(s.basic.catalogue()));
  std::string refusal;
  if (!locks.Haita_TakeAll(kPrintLock, refusal)) {
    if (!refusal.empty()) s.prompt.show({"", refusal});
    return "refused";
  }
  struct Release {
    project::ScreenLocks& locks;
    ~Release() { locks.Haita_Clear(kPrintLock); }
  } release{locks};
  return work();
}

// The chosen reports into <out>/<project>.pdf, while the print lock is held.
std::string printOne(Session& s, platform::db::Connection& conn, const std::string& name) {
  return underPrintLock(s, conn, [&] { return s.print(conn, s.basic.catalogue(), s.prompt, *s.options.out / (name + ".pdf")); });
}

// The export into its file, while the print lock is held: it reads what the reports read.
std::string exportOne(Session& s, platform::db::Connection& conn, const std::string& name) {
  ExportRequest request = *s.options.exportRequest;
  request.project = name;
  if (request.kind == ExportRequest::Kind::OldVersion) {
    // The older version's template: the root's file, or the server's template as a file here.
    if (s.basic.catalogue().onServer()) {
      request.writeTemplate = [open = s.serverProjects](int version, const std::filesystem::path& file) {
        const auto r = open()->exportDatabase(data::old_layout::templateDatabase(version), file);
        if (!r.done()) throw std::runtime_error(data::old_layout::templateDatabase(version) + ": " + r.error);
      };
    } else {
      request.writeTemplate = [root = s.basic.catalogue().root().path()](int version, const std::filesystem::path& file) {
        project::convert::copyRootTemplate(root, version, file);
      };
    }
  }
  return underPrintLock(s, conn, [&] { return exportProject(conn, s.basic.catalogue(), s.prompt, request); });
}

// Says how many rows the error list holds, and with --dump writes them beside the dumps as
// <project>.errors.tsv, so that a batch user sees why the project was not calculated.
void reportInputErrors(Session& s, platform::db::Connection& conn, const std::string& name) {
  const platform::db::Rows count =
      conn.query("SELECT COUNT(*), COALESCE(SUM(CASE WHEN レベル IN ('F', 'E') THEN 1 ELSE 0 END), 0) FROM エラーリスト");
  const std::int64_t rows = count.empty() ? 0 : platform::db::asInt(count[0][0]);
  const std::int64_t errors = count.empty() ? 0 : platform::db::asInt(count[0][1]);
  std::string text = "エラーリストに " + std::to_string(rows) + " 件あります（うち入力エラー（レベル F・E） " +
                     std::to_string(errors) + " 件）";
  if (s.options.dump) {
    const std::filesystem::path file = *s.options.dump / (name + kErrorListDumpSuffix);
    try {
      writeTablesDumpFile(conn, {kErrorListTable}, file);
      text += ": " + file.string();
    } catch (const std::exception& e) {
      text += "; " + std::string(e.what());
    }
  }
  s.prompt.show({"", text});
}

// A copy or restore of the project's folder killed half-way is settled before the project is
// opened by name, as the project list settles its folder before it offers the project: the
// folder it is registered in, else the one it is attached from, else (a placing of a name the
// root did not hold, killed before its file was attached) the folder the opening looks in.
void settleBeforeOpening(project::ConnectionState& state, project::BasicInfoConnection& basic, shell::UserPrompt& prompt,
                         const project::operations::ServerProjectsOpener& server, const std::string& name) {
  platform::db::Catalogue& catalogue = basic.catalogue();
  std::string folder;
  try {
    if (const std::optional<project::RegisterRow> row = project::DataTbl_Find(basic.conn(), name)) folder = row->folder;
  } catch (const std::exception&) {
    // The open that follows says what the register's database error is.
  }
  if (folder.empty()) {
    project::DbAdmin admin(state, catalogue, prompt);
    if (admin.MDFDirChk(std::string(project::kDbPrefix) + name + ".mdf", folder) == 1) folder += "\\";
    else folder = state.CurrentFolder;
  }
  const std::string before = state.CurrentFolder;
  state.CurrentFolder = folder;
  project::operations::OperationServices services{state, catalogue, basic.conn(), prompt, project::Sessions_Liveness(catalogue)};
  if (catalogue.onServer()) services.server = server;
  project::operations::settleKilledPlacings(services);
  state.CurrentFolder = before;
}

std::string takeProject(Session& s, const std::string& name) {
  if (!validProjectName(name)) {
    s.prompt.show({"", "project name not usable: " + name});
    return "not-found";
  }
  platform::db::Catalogue& catalogue = s.basic.catalogue();
  settleBeforeOpening(s.state, s.basic, s.prompt, s.serverProjects, name);
  std::string folder;
  {
    project::DbAdmin admin(s.state, catalogue, s.prompt);
    const project::Attachment a = project::projectAttachment(admin, s.state, name, s.state.CurrentFolder, folder);
    if (a != project::Attachment::Attached) {
      project::showNotAttached(s.prompt, a, name);
      return "not-found";
    }
  }
  // The register row is stamped with the folder the project lies in.
  s.state.CurrentFolder = folder + "\\";
  s.state.ProjectDbName = std::string(project::kDbPrefix) + name;
  const std::string& user = s.state.LoginUser;
  project::SharedLockTable shared(s.basic.conn(), user, s.prompt, project::Sessions_Liveness(catalogue));
  if (!project::HaitaCommon_OpenCheck(s.basic.conn(), user, s.state.ProjectDbName, s.prompt,
                                      project::Sessions_Liveness(catalogue))) {
    shared.HaitaCommon_Reset();
    return "refused";
  }
  struct ResetShared {
    project::SharedLockTable& t;
    ~ResetShared() { t.HaitaCommon_Reset(); }
  } resetShared{shared};

  std::unique_ptr<platform::db::Connection> conn;
  try {
    conn = std::make_unique<platform::db::Connection>(catalogue.open(s.state.ProjectDbName));
    project::upgrade::Bukken_Upgrade(*conn);
  } catch (const std::exception& e) {
    project::showOpenError(s.prompt, e);
    return "failed";
  }
  if (s.options.command == "print") return printOne(s, *conn, name);
  if (s.options.command == "export") return exportOne(s, *conn, name);

  BatchLocks locks(*conn, user, s.prompt, catalogue);
  BatchHost host(s.basic.conn(), s.state);
  platform::progress::NullProgress progress;
  shell::run::RunServices services{*conn, locks, host, s.prompt, progress};
  shell::run::RunSettings settings;
  settings.switchMode = true;  // scope 1 from the host instead of the start question
  const shell::run::RunOutcome outcome = shell::run::Keisan_Run(services, s.steps.registry(), s.runState, settings);
  if (!outcome.failedStage.empty()) s.prompt.show({"", outcome.failedStage + ": " + outcome.failure});
  std::string word = outcomeOf(outcome);
  if (word == "input-errors") reportInputErrors(s, *conn, name);
  if (s.options.dump && (word == "calculated" || word == "unit-weight-mismatch" || word == "calculated-with-skips")) {
    try {
      writeResultDumpFile(*conn, *s.options.dump / (name + ".tsv"));
    } catch (const std::exception& e) {
      s.prompt.show({"", e.what()});
      word = "failed";
    }
  }
  return word;
}

}  // namespace

bool validProjectName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  return true;
}

const char* usageText() {
  return "usage: vudadi-batch calculate --root <server root> --user <login> (<project>... | --all)\n"
         "                    [--dump <dir>] [--times]\n"
         "       vudadi-batch print --root <server root> --user <login> (<project>... | --all) --out <dir>\n"
         "       vudadi-batch export --root <server root> --user <login> <project> (--csv N | --excel | --meridan 2|7 [--hand-sheet N]) --out <file>\n"
         "       vudadi-batch export --root <server root> --user <login> <project> --list --out <dir>\n"
         "       vudadi-batch export --root <server root> --user <login> <project> --old-version 30|35|40 --out <dir> [--name NAME]\n"
         "       vudadi-batch archive (list | test) <archive>\n"
         "       vudadi-batch exchange export --mode 2..9 --db <project file> --out <folder> [--name NAME] [--replace]\n"
         "       vudadi-batch exchange import --root <server root> --user <login> --mode 2|4|6|8 --from <file> [--name NAME]\n"
         "       vudadi-batch exchange import --root <server root> --user <login> --mode 3|5|7|9 --from <file> [--masters a,b,...]\n"
         "       vudadi-batch exchange repack --mode 2..9 --out <folder> --name NAME [--replace]\n"
         "       vudadi-batch archive save --root <server root> --user <login> <project>... --out <dir> [--part-size N]\n"
         "       vudadi-batch archive restore --root <server root> --user <login> --from <first part> [--yes]\n"
         "The password is read from $VUDADI_PASSWORD, or else from one line of standard input.\n"
         "A server root may be a server entry pg:HOST[:PORT]/DATABASE: its role is $VUDADI_PG_ROLE,\n"
         "its password the first line of the file $VUDADI_PG_PASSFILE (readable by its owner only).\n";
}

std::optional<std::string> takePasswordFromEnvironment(const char* name) {
  return platform::crypto::takeFromEnvironment(name);
}

namespace {

// Why --root names neither a server root nor a server entry; "" when it does.
std::string rootRefusal(const std::string& root) {
  if (root.starts_with(platform::db::kPostgresPrefix))
    return platform::db::parseServerName(root) ? "" : "not a server entry pg:HOST[:PORT]/DATABASE: " + root;
  std::error_code ec;
  return std::filesystem::is_directory(root, ec) ? "" : "the server root is not a folder: " + root;
}

}  // namespace

std::optional<CalculateOptions> parseCalculate(const std::vector<std::string>& args, std::string& error) {
  if (args.empty() || (args[0] != "calculate" && args[0] != "print" && args[0] != "export" && args[0] != "archive-save" &&
                        args[0] != "archive-restore" && args[0] != "exchange-import")) {
    error = args.empty() ? "no command given" : "unknown command: " + args[0];
    return std::nullopt;
  }
  CalculateOptions o;
  o.command = args[0];
  const bool exporting = o.command == "export";
  const bool saving = o.command == "archive-save", restoring = o.command == "archive-restore";
  const bool importing = o.command == "exchange-import";
  // export writes a file, as print writes documents and a save its parts: none calculates
  const bool print = o.command == "print" || exporting || saving || restoring || importing;
  bool haveRoot = false, haveUser = false;
  int handSheet = 0;  // --hand-sheet, put on the export request when the options are read
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* option) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = std::string(option) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--root") {
      auto v = value("--root");
      if (!v) return std::nullopt;
      o.root = *v;
      haveRoot = true;
    } else if (a == "--user") {
      auto v = value("--user");
      if (!v) return std::nullopt;
      o.user = *v;
      haveUser = true;
    } else if (a == "--out" && print) {
      auto v = value("--out");
      if (!v) return std::nullopt;
      o.out = std::filesystem::path(*v);
    } else if (a == "--csv" && exporting) {
      auto v = value("--csv");
      if (!v) return std::nullopt;
      int n = -1;
      if (v->size() <= 2 && !v->empty() && std::all_of(v->begin(), v->end(), [](unsigned char c) { return std::isdigit(c); }))
        n = std::stoi(*v);
      if (n < 0 || n >= output::csv::kCsvReportCount || o.exportRequest) {
        error = o.exportRequest ? "give one export" : "--csv takes a report number from 0 to 27";
        return std::nullopt;
      }
      o.exportRequest = ExportRequest{ExportRequest::Kind::Csv, n, {}, {}};
    } else if (a == "--meridan" && exporting) {
      auto v = value("--meridan");
      if (!v) return std::nullopt;
      if ((*v != "2" && *v != "7") || o.exportRequest) {
        error = o.exportRequest ? "give one export" : "--meridan takes the version 2 or 7";
        return std::nullopt;
      }
      o.exportRequest = ExportRequest{ExportRequest::Kind::Meridan, *v == "2" ? 2 : 7, {}, {}};
    } else if (a == "--hand-sheet" && exporting) {
      auto v = value("--hand-sheet");
      if (!v) return std::nullopt;
      int n = 0;
      if (v->size() <= 2 && !v->empty() && std::all_of(v->begin(), v->end(), [](unsigned char c) { return std::isdigit(c); }))
        n = std::stoi(*v);
      if (n < 1 || n > 20 || handSheet) {
        error = handSheet ? "give one --hand-sheet" : "--hand-sheet takes a sheet number from 1 to 20";
        return std::nullopt;
      }
      handSheet = n;
    } else if (a == "--excel" && exporting) {
      if (o.exportRequest) {
        error = "give one export";
        return std::nullopt;
      }
      o.exportRequest = ExportRequest{ExportRequest::Kind::Excel, 0, {}, {}};
    } else if (a == "--old-version" && exporting) {
      auto v = value("--old-version");
      if (!v) return std::nullopt;
      if ((*v != "30" && *v != "35" && *v != "40") || o.exportRequest) {
        error = o.exportRequest ? "give one export" : "--old-version takes the version 30, 35 or 40";
        return std::nullopt;
      }
      o.exportRequest = ExportRequest{ExportRequest::Kind::OldVersion, std::stoi(*v), {}, {}};
    } else if (a == "--name" && exporting) {
      auto v = value("--name");
      if (!v) return std::nullopt;
      if (o.exportName) {
        error = "give one --name";
        return std::nullopt;
      }
      // "x.mdf" names the file Q30_x.mdf, as the exchange export drops a typed extension.
      o.exportName = project::convert::typedOutputName(*v);
    } else if (a == "--list" && exporting) {
      if (o.exportRequest) {
        error = "give one export";
        return std::nullopt;
      }
      o.exportRequest = ExportRequest{ExportRequest::Kind::List, 0, {}, {}};
    } else if (a == "--dump" && !print) {
      auto v = value("--dump");
      if (!v) return std::nullopt;
      o.dump = std::filesystem::path(*v);
    } else if (a == "--part-size" && saving) {
      auto v = value("--part-size");
      if (!v) return std::nullopt;
      if (v->empty() || v->size() > 12 || !std::all_of(v->begin(), v->end(), [](unsigned char c) { return std::isdigit(c); }) ||
          std::stoull(*v) == 0) {
        error = "--part-size takes a number of bytes above 0";
        return std::nullopt;
      }
      o.partSize = std::stoull(*v);
    } else if (a == "--mode" && importing) {
      auto v = value("--mode");
      if (!v) return std::nullopt;
      if (v->size() != 1 || *v < "2" || *v > "9") {
        error = "--mode takes 2 to 9";
        return std::nullopt;
      }
      o.exchangeMode = (*v)[0] - '0';
    } else if (a == "--name" && importing) {
      auto v = value("--name");
      if (!v) return std::nullopt;
      o.importName = *v;
    } else if (a == "--masters" && importing) {
      auto v = value("--masters");
      if (!v) return std::nullopt;
      for (std::size_t at = 0; at <= v->size();) {
        const std::size_t comma = std::min(v->find(',', at), v->size());
        if (comma > at) o.masters.push_back(v->substr(at, comma - at));
        at = comma + 1;
      }
      if (o.masters.empty()) {
        error = "--masters takes master names separated by commas";
        return std::nullopt;
      }
    } else if (a == "--from" && (restoring || importing)) {
      auto v = value("--from");
      if (!v) return std::nullopt;
      o.from = std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(v->data()), v->size()));
    } else if (a == "--yes" && restoring) {
      o.yes = true;
    } else if (a == "--all") {
      o.all = true;
    } else if (a == "--times" && !print) {
      o.times = true;
    } else if (a.starts_with("--password")) {
      error = "the password is never taken from the command line: use $VUDADI_PASSWORD or standard input";
      return std::nullopt;
    } else if (a.starts_with("-")) {
      error = "unknown option: " + a;
      return std::nullopt;
    } else {
      if (!validProjectName(a)) {
        error = "not a project name: " + a;
        return std::nullopt;
      }
      o.projects.push_back(a);
    }
  }
  if (!haveRoot || o.root.empty()) error = "--root is missing";
  else if (!haveUser || o.user.empty()) error = "--user is missing";
  else if (restoring && (o.all || !o.projects.empty())) error = "archive restore takes --from, not projects";
  else if (importing && (o.all || !o.projects.empty())) error = "exchange import takes --from, not projects";
  else if (importing && !o.exchangeMode) error = "--mode is missing";
  else if (importing && o.exchangeMode % 2 && !o.importName.empty()) error = "--name goes with a project mode (2, 4, 6, 8)";
  else if (importing && o.exchangeMode % 2 == 0 && !o.masters.empty()) error = "--masters goes with a master mode (3, 5, 7, 9)";
  else if ((restoring || importing) && !o.from) error = "--from is missing";
  else if (std::error_code ec; (restoring || importing) && !std::filesystem::is_regular_file(*o.from, ec))
    error = (restoring ? "the first part does not exist: " : "the exchange file does not exist: ") + o.from->string();
  else if (!restoring && !importing && o.all == !o.projects.empty()) error = o.all ? "give projects or --all, not both" : "no project given";
  else if (std::string why = rootRefusal(o.root.string()); !why.empty()) error = why;
  else if (std::error_code ec; o.dump && !std::filesystem::is_directory(*o.dump, ec))
    error = "the dump folder does not exist: " + o.dump->string();
  else if (print && !restoring && !importing && !o.out) error = "--out is missing";
  else if (exporting && !o.exportRequest) error = "no export given (--csv N, --list, --excel, --meridan 2|7 or --old-version 30|35|40)";
  else if (exporting && (o.all || o.projects.size() != 1)) error = "export takes one project";
  else if (handSheet && o.exportRequest->kind != ExportRequest::Kind::Meridan) error = "--hand-sheet goes with --meridan";
  else if (exporting && o.exportName && o.exportRequest->kind != ExportRequest::Kind::OldVersion) error = "--name goes with --old-version";
  else if (exporting && o.exportName &&
           (!project::convert::safeDatabaseName(*o.exportName) || project::holdsControl(*o.exportName) ||
            o.exportName->find_first_not_of(' ') == std::string::npos))
    error = "not a file name: " + *o.exportName;
  else if (exporting && o.exportName && platform::text::byteLength(*o.exportName) > std::size_t(project::convert::kOutputNameBytes))
    error = "--name takes at most 40 bytes (Shift-JIS), as the screen takes a name: " + *o.exportName;
  else if (std::error_code ec; exporting && o.exportRequest->kind == ExportRequest::Kind::List && !std::filesystem::is_directory(*o.out, ec))
    error = "the output folder does not exist: " + o.out->string();
  else if (std::error_code ec; exporting && o.exportRequest->kind != ExportRequest::Kind::OldVersion &&
                               !std::filesystem::is_directory(o.out->parent_path().empty() ? "." : o.out->parent_path(), ec))
    error = "the output file's folder does not exist: " + o.out->string();
  else if (std::error_code ec; !exporting && o.out && !std::filesystem::is_directory(*o.out, ec))
    error = "the output folder does not exist: " + o.out->string();
  if (!error.empty()) return std::nullopt;
  if (handSheet) o.exportRequest->handSheet = handSheet;
  if (o.exportName) o.exportRequest->name = *o.exportName;
  return o;
}

int exitCodeOf(std::string_view outcome) {
  if (outcome == "calculated" || outcome == "unit-weight-mismatch" || outcome == "printed" || outcome == "written" ||
      outcome == "listed" || outcome == "saved" || outcome == "restored")
    return kExitCalculated;
  if (outcome == "calculated-with-skips" || outcome == "printed-in-part") return kExitCalculatedWithSkips;
  if (outcome == "input-errors") return kExitInputErrors;
  if (outcome == "refused") return kExitRefused;
  return kExitFailed;
}

namespace {

// The batch prompt answering every question Yes (archive restore --yes).
class YesPrompt : public shell::UserPrompt {
 public:
  explicit YesPrompt(shell::UserPrompt& inner) : inner_(inner) {}
  shell::PromptAnswer show(const shell::Prompt& p) override {
    const shell::PromptAnswer a = inner_.show(p);
    return p.buttons == shell::PromptButtons::YesNo ? shell::PromptAnswer::Yes : a;
  }

 private:
  shell::UserPrompt& inner_;
};

// archive save and archive restore after the login: one line per project saved or per save
// read, "<name>\t<outcome>\t<seconds>".
int runArchiveWork(project::ConnectionState& state, project::BasicInfoConnection& basic, BatchPrompt& batchPrompt,
                   const CalculateOptions& options, BatchIo& io, const project::operations::ServerProjectsOpener& server) {
  YesPrompt yes(batchPrompt);
  shell::UserPrompt& prompt = options.yes ? static_cast<shell::UserPrompt&>(yes) : batchPrompt;
  project::operations::OperationServices services{state, basic.catalogue(), basic.conn(), prompt,
                                                  project::Sessions_Liveness(basic.catalogue())};
  if (basic.catalogue().onServer()) services.server = server;
  int worst = kExitCalculated;
  auto report = [&](const std::string& name, const std::string& outcome, Clock::time_point start) {
    io.out << name << '\t' << outcome << '\t' << secondsText(secondsSince(start)) << '\n';
    io.out.flush();
    worst = std::max(worst, exitCodeOf(outcome));
  };
  if (options.command == "archive-save") {
    for (const std::string& name : options.projects) {
      batchPrompt.setContext(name);
      const auto start = Clock::now();
      settleBeforeOpening(state, basic, batchPrompt, server, name);
      project::archives::ProjectArchiveSave op(services);
      if (options.partSize) op.partSize = options.partSize;
      std::string outcome = "refused";
      if (op.open(name)) {
        const auto end = op.saveProject(name, *options.out, name);
        outcome = end == project::archives::SaveEnd::Saved ? "saved" : "failed";
        op.close();
      }
      report(name, outcome, start);
    }
    return worst;
  }
  const std::string file = platform::text::utf8Text(options.from->filename());
  batchPrompt.setContext(file);
  const auto start = Clock::now();
  bool restored = false;
  if (file.size() > 4 && file.substr(file.size() - 4) == ".001") {
    project::archives::ProjectArchiveRestore op(services);
    const auto summary = op.restore(options.from->parent_path(), {file});
    op.close();
    restored = !summary.restored.empty() && summary.failed.empty();
  } else {
    const std::string tail = file.size() > 4 ? file.substr(file.size() - 4) : "";
    project::archives::ArchiveRestore op(services, tail == ".101" ? project::archives::RestoreKind::Masters
                                                                  : project::archives::RestoreKind::PlanData);
    if (op.open()) {
      op.read(*options.from);
      restored = !op.summary().restored.empty() && op.summary().failed.empty();
    }
    op.close();
  }
  report(file, restored ? "restored" : "failed", start);
  return worst;
}

}  // namespace

int runBatch(const std::vector<std::string>& args, BatchIo& io, const shell::run::StepRegistry& steps, const PrintProject& print) {
  if (args.size() >= 2 && ((args[0] == "archive" && (args[1] == "save" || args[1] == "restore")) ||
                           (args[0] == "exchange" && args[1] == "import"))) {
    std::vector<std::string> rest(args.begin() + 1, args.end());
    rest[0] = args[0] + "-" + rest[0];
    return runBatch(rest, io, steps, print);
  }
  if (!args.empty() && args[0] == "archive") return runArchiveCommand(args, io.out, io.err);
  if (!args.empty() && args[0] == "exchange") return runExchangeCommand(args, io.out, io.err);
  std::string error;
  auto options = parseCalculate(args, error);
  if (options && options->exportRequest) options->exportRequest->out = *options->out;
  if (options && options->command == "print" && !print) {
    error = "printing is not available in this program";
    options.reset();
  }
  if (!options) {
    io.err << "vudadi-batch: " << error << '\n' << usageText();
    return kExitUsage;
  }
  std::string password;
  if (io.envPassword) {
    password = *io.envPassword;
  } else {
    std::getline(io.in, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
  }

  BatchPrompt prompt(io.err);
  try {
    ScratchFolder scratch;
    // A server entry takes the server engine with the role and password of the setup; a folder is
    // the server root, logged in as "(local)".
    const std::string rootText = options->root.string();
    const bool onServer = rootText.starts_with(platform::db::kPostgresPrefix);
    OpenCatalogue openCatalogue;
    project::operations::ServerProjectsOpener serverProjects;  // the archive commands' way to the schemas
    if (onServer) {
      const platform::db::ServerAddress address = *platform::db::parseServerName(rootText);
      std::optional<platform::db::Credentials> login;
      try {
        login = platform::db::postgres::credentialsFromEnvironment();
      } catch (const std::exception& e) {
        io.err << "vudadi-batch: " << e.what() << '\n';
        return kExitRefused;
      }
      openCatalogue = [address, login = *login, user = options->user] {
        return platform::db::postgres::openServerCatalogue(address, login, user);
      };
      serverProjects = project::operations::serverProjectsOpener(address, *login);
    } else {
      openCatalogue = [root = options->root] {
        return std::make_unique<platform::db::Catalogue>(platform::db::ServerRoot(root));
      };
    }
    project::ServerDirectory servers{onServer ? std::filesystem::path() : options->root, {}, project::thisComputerName()};
    project::ConnectionState state(servers, scratch.path() / "local");
    platform::config::UserSettings settings(scratch.path() / "settings");
    project::LoginCheck login(state, settings, prompt, scratch.path());
    login.setCanAskAgain(false);
    if (onServer)
      login.setServerCatalogues([&openCatalogue](const platform::db::ServerAddress&, const std::string& user) {
        auto catalogue = openCatalogue();
        catalogue->setUser(user);
        return catalogue;
      });
    const project::LoginStep step = login.ok(onServer ? std::string_view(rootText) : kLocalServer, {}, options->user, password);
    std::fill(password.begin(), password.end(), '\0');
    if (!step.passed) {
      io.err << "vudadi-batch: login refused for " << options->user << '\n';
      return kExitRefused;
    }
    std::unique_ptr<project::BasicInfoConnection> basic = login.takeSession();
    Heartbeat heartbeat(openCatalogue);
    const std::string loginFolder = state.CurrentFolder;
    // However the batch ends from here, the user is logged out again.
    struct Logout {
      project::BasicInfoConnection& basic;
      const std::string& user;
      const std::string& folder;
      BatchPrompt& prompt;
      ~Logout() {
        prompt.setContext("");
        project::SharedLockTable(basic.conn(), user, prompt).Logout_User(folder);
      }
    } logout{*basic, state.LoginUser, loginFolder, prompt};
    if (options->command.starts_with("archive-")) return runArchiveWork(state, *basic, prompt, *options, io, serverProjects);
    if (options->command == "exchange-import") {
      prompt.setContext(platform::text::utf8Text(options->from->filename()));
      return runExchangeImport(state, *basic, prompt, *options, io.out, serverProjects);
    }
    TimedSteps timed(steps);
    Session s{state, *basic, prompt, timed, {}, *options, io, print};
    s.serverProjects = serverProjects;

    std::vector<std::string> projects = options->projects;
    if (options->all) {
      try {
        projects = allProjects(*basic);
      } catch (const std::exception& e) {
        prompt.show({"", std::string("cannot list the projects: ") + e.what()});
        projects.clear();
      }
    }
    int worst = kExitCalculated;
    for (const auto& name : projects) {
      prompt.setContext(name);
      const auto start = Clock::now();
      std::string outcome;
      try {
        outcome = takeProject(s, name);
      } catch (const std::exception& e) {
        prompt.show({"", shell::errorText(e)});
        outcome = "failed";
      }
      const double seconds = secondsSince(start);
      for (const auto& [stepName, t] : timed.take())
        if (options->times) io.out << name << '\t' << stepName << '\t' << secondsText(t) << '\n';
      io.out << name << '\t' << outcome << '\t' << secondsText(seconds) << '\n';
      io.out.flush();
      worst = std::max(worst, exitCodeOf(outcome));
      state.CurrentFolder = loginFolder;
    }
    return worst;
  } catch (const std::exception& e) {
    std::fill(password.begin(), password.end(), '\0');
    io.err << "vudadi-batch: " << e.what() << '\n';
    return kExitFailed;
  }
}

}  // namespace estimator::app::batch
