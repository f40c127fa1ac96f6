#include "estimator/app/batch/batch_exchange.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "estimator/app/batch/batch_command.h"
#include "estimator/data/file_mark.h"
#include "estimator/data/schema.h"
#include "estimator/project/exchange/exchange_export.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/master_merge.h"
#include "estimator/project/exchange/project_import.h"
#include "estimator/project/basic_info_connection.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/new_project/new_project.h"
#include "estimator/project/owned_folder.h"
#include "estimator/project/session_liveness.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/db_objects.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"
#include "platform/text/utf8_path.h"

namespace estimator::app::batch {

namespace fs = std::filesystem;
namespace ex = estimator::project::exchange;

namespace {

// Messages go to the error stream; a question takes its preselected answer.
class StreamPrompt : public shell::UserPrompt {
 public:
  explicit StreamPrompt(std::ostream& err) : err_(err) {}
  shell::PromptAnswer show(const shell::Prompt& p) override {
    err_ << p.text << '\n';
    return p.defaultAnswer;
  }

 private:
  std::ostream& err_;
};

constexpr const char* kUsage =
    "usage: vudadi-batch exchange export --mode 2..9 --db <project file> --out <folder> [--name NAME] [--replace]\n"
    "       vudadi-batch exchange import --root <server root> --user <login> --mode 2..9 --from <file> [--name NAME | --masters a,b,...]\n"
    "       vudadi-batch exchange repack --mode 2..9 --out <folder> --name NAME [--replace]\n";

// The import's end message (an information) on the output; the rest to the batch's prompt.
class EndMessageToOut : public shell::UserPrompt {
 public:
  EndMessageToOut(shell::UserPrompt& inner, std::ostream& out) : inner_(inner), out_(out) {}
  shell::PromptAnswer show(const shell::Prompt& p) override {
    if (p.icon != shell::PromptIcon::Information) return inner_.show(p);
    out_ << p.text << '\n';
    out_.flush();
    return p.defaultAnswer;
  }

 private:
  shell::UserPrompt& inner_;
  std::ostream& out_;
};

// The run's own work folder in the temporary folder ("vudadi-exchange-XXXXXX", the user's alone,
// never a folder or link somebody made there), gone with the run; those a killed run left go
// before it is made (owned_folder.h).
constexpr const char* kWorkPrefix = "vudadi-exchange-";
constexpr const char* kWorkOwner = "vudadi-exchange.pid";

bool makeWorkFolder(std::optional<project::OwnedFolder>& work, std::ostream& err) {
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  try {
    if (ec) throw std::runtime_error(ec.message());
    work.emplace(temp, kWorkPrefix, kWorkOwner);
  } catch (const std::exception& e) {
    err << "vudadi-batch: 作業フォルダを作成できません: " << platform::text::utf8Text(temp) << ": " << e.what() << '\n';
  }
  return work.has_value();
}

// The master merge's processing number: no other merge nor a conflicting work runs meanwhile.
constexpr int kMasterImportNumber = 215;

}  // namespace

int runExchangeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2 || (args[1] != "export" && args[1] != "repack")) {
    err << kUsage;
    return kExitUsage;
  }
  const bool repack = args[1] == "repack";
  int mode = 0;
  std::string db, folder, name;
  bool replace = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool more = i + 1 < args.size();
    if (a == "--mode" && more) {
      const std::string& v = args[++i];
      const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), mode);
      if (ec != std::errc() || p != v.data() + v.size()) mode = 0;
    } else if (a == "--db" && more) {
      db = args[++i];
    } else if (a == "--out" && more) {
      folder = args[++i];
    } else if (a == "--name" && more) {
      name = args[++i];
    } else if (a == "--replace") {
      replace = true;
    } else {
      err << "vudadi-batch: unknown option: " << a << '\n' << kUsage;
      return kExitUsage;
    }
  }
  if (repack) {
    if (!ex::validMode(mode) || folder.empty() || name.empty() || !db.empty()) {
      err << kUsage;
      return kExitUsage;
    }
    StreamPrompt prompt(err);
    std::optional<project::OwnedFolder> work;
    if (!makeWorkFolder(work, err)) return kExitFailed;
    ex::ExportRequest r;
    r.mode = mode;
    r.name = name;
    r.targetFolder = platform::text::utf8Path(folder);
    r.workFolder = work->path();
    r.askOverwrite = false;
    const fs::path target = r.targetFolder / platform::text::utf8Path(name + (mode == 8 ? ".Q80" : ".Q8M"));
    std::error_code ec;
    if (!replace && fs::exists(target, ec)) {
      err << "vudadi-batch: the exchange file exists (give --replace): " << platform::text::utf8Text(target) << '\n';
      return kExitRefused;
    }
    switch (ex::repackText(r, prompt)) {
      case ex::ExportEnd::Written: out << platform::text::utf8Text(target) << '\n'; return 0;
      case ex::ExportEnd::Refused:
      case ex::ExportEnd::Stopped: return kExitRefused;
      case ex::ExportEnd::Failed: return kExitFailed;
    }
    return kExitFailed;
  }
  if (!ex::validMode(mode) || mode % 2 != 0 || db.empty() || folder.empty()) {
    err << (ex::validMode(mode) && mode % 2 ? "vudadi-batch: the batch exports projects (even modes)\n" : "") << kUsage;
    return kExitUsage;
  }
  const fs::path dbFile = platform::text::utf8Path(db), outFolder = platform::text::utf8Path(folder);
  std::error_code ec;
  if (!fs::is_directory(outFolder, ec)) {
    err << "vudadi-batch: the output folder does not exist: " << folder << '\n';
    return kExitUsage;
  }
  // A name is taken as the screen takes it: "abc.Q80" is exported as abc.
  name = name.empty() ? ex::shortenName(ex::removeExtension(platform::text::utf8Text(dbFile.filename()))) : ex::typedNameWithoutExtension(name);
  StreamPrompt prompt(err);
  bool opened = false;  // the file opened as a database of the engine: what fails from here is the project's
  try {
    platform::db::Connection project = platform::db::Connection::openReader(dbFile);
    opened = true;
    // Only a project goes out as a project's exchange file: a master or another program's
    // database is refused as a file that is no database is, naming what it is (a project lacking
    // a table it should hold still goes, as it stands).
    estimator::data::requireKind(project, estimator::data::templateName(), true);
    if (!ex::projectExportChecks(project, mode, prompt)) return kExitRefused;
    std::optional<project::OwnedFolder> work;
    if (!makeWorkFolder(work, err)) return kExitFailed;
    ex::ExportRequest r;
    r.mode = mode;
    r.name = name;
    r.targetFolder = outFolder;
    r.workFolder = work->path();
    r.askOverwrite = false;
    if (!replace && fs::exists(ex::exchangePath(r), ec)) {
      err << "vudadi-batch: the exchange file exists (give --replace): " << platform::text::utf8Text(ex::exchangePath(r)) << '\n';
      return kExitRefused;
    }
    platform::progress::NullProgress progress;
    switch (ex::exportExchange(r, {{&project, ""}}, prompt, progress)) {
      case ex::ExportEnd::Written: out << platform::text::utf8Text(ex::exchangePath(r)) << '\n'; return 0;
      case ex::ExportEnd::Refused:
      case ex::ExportEnd::Stopped: return kExitRefused;
      case ex::ExportEnd::Failed: return kExitFailed;
    }
  } catch (const estimator::data::WrongDatabase& e) {
    err << "vudadi-batch: " << e.what() << '\n';
  } catch (const std::exception& e) {
    // A file that is not there or is no database is told in its own words; a project whose
    // tables the engine cannot read is one to repair, as calculate and every export say of it.
    err << "vudadi-batch: " << (opened ? shell::errorText(e) : std::string(e.what())) << '\n';
  }
  return kExitFailed;
}

int runExchangeImport(project::ConnectionState& state, project::BasicInfoConnection& basic, shell::UserPrompt& batchPrompt,
                      const CalculateOptions& options, std::ostream& out, const project::operations::ServerProjectsOpener& server) {
  EndMessageToOut prompt(batchPrompt, out);
  const int mode = options.exchangeMode;
  const fs::path work = state.localPath(state.Temp2Dir);
  platform::progress::NullProgress progress;
  if (ex::modeInfo(mode).project) {
    project::new_project::NewProjectEnvironment env{state, basic.catalogue(), prompt, progress};
    env.live = project::Sessions_Liveness(basic.catalogue());
    if (basic.catalogue().onServer()) env.server = server;
    return ex::importProject({mode, *options.from, work, options.importName}, env) == 0 ? 0 : kExitFailed;
  }
  std::vector<std::string> masters = options.masters.empty() ? ex::exportedMasters() : options.masters;
  for (const std::string& m : masters)
    if (std::find(ex::exportedMasters().begin(), ex::exportedMasters().end(), m) == ex::exportedMasters().end()) {
      prompt.show({"", "not a master of the exchange files: " + m, shell::PromptIcon::Critical});
      return kExitUsage;
    }
  project::SharedLockTable locks(basic.conn(), state.LoginUser, prompt, project::Sessions_Liveness(basic.catalogue()));
  if (!locks.HaitaCommon_Take(kMasterImportNumber, "")) return kExitRefused;
  struct Release {
    project::SharedLockTable& locks;
    ~Release() { locks.HaitaCommon_Reset(); }
  } release{locks};
  const int done = ex::importMasters({mode, *options.from, work, masters},
                                     [&](const std::string& db) { return basic.catalogue().open(db); }, prompt, progress);
  return done == 0 ? 0 : kExitFailed;
}

}  // namespace estimator::app::batch
