#include "estimator/app/batch/batch_exchange.h"

#include <charconv>
#include <filesystem>
#include <ostream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/project/exchange/exchange_export.h"
#include "estimator/project/exchange/exchange_format.h"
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
    "usage: vudadi-batch exchange export --mode 2..9 --db <project file> --out <folder> [--name NAME] [--replace]\n";

}  // namespace

int runExchangeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2 || args[1] != "export") {
    err << kUsage;
    return kExitUsage;
  }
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
  if (name.empty()) name = ex::shortenName(ex::removeExtension(platform::text::utf8Text(dbFile.filename())));
  StreamPrompt prompt(err);
  try {
    platform::db::Connection project = platform::db::Connection::openReader(dbFile);
    if (!ex::projectExportChecks(project, mode, prompt)) return kExitRefused;
    ex::ExportRequest r;
    r.mode = mode;
    r.name = name;
    r.targetFolder = outFolder;
    r.workFolder = fs::temp_directory_path() / "vudadi-exchange";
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
  } catch (const std::exception& e) {
    err << "vudadi-batch: " << e.what() << '\n';
  }
  return kExitFailed;
}

}  // namespace estimator::app::batch
