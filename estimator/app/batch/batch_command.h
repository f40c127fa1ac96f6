#pragma once
// The batch command: recalculates or prints projects of a server root without any window.
//
//   vudadi-batch calculate --root <server root> --user <login> (<project>... | --all)
//                [--dump <dir>] [--times]
//   vudadi-batch print --root <server root> --user <login> (<project>... | --all) --out <dir>
//   vudadi-batch export --root <server root> --user <login> <project>
//                ((--csv N | --meridan 2|7) --out <file> | --list --out <dir>)
//
// print writes the reports chosen in each project's print settings as one document,
// <dir>/<project>.pdf, with the print lock 38 taken by check-and-take while it prints. Outcomes
// printed (exit 0) and nothing-printed (nothing chosen or nothing had data: 4), and as below.
//
// The server root may be a server entry pg:HOST[:PORT]/DATABASE of the server engine, with the
// role from $VUDADI_PG_ROLE and its password from the file $VUDADI_PG_PASSFILE names, as for
// vudadi-setup (platform/db/postgres/credentials.h).
//
// The password comes from $VUDADI_PASSWORD (read once and removed from the environment) or,
// when that is not set, from one line of standard input; never from the command line. The login is the program's login check; each project is
// opened by the program's open rule and calculated by the program's run, with the run lock
// taken by check-and-take, the start confirmed, check scope 1, every message and warning written
// to standard error and no print offered. A project that is refused or fails is reported and
// the next one is taken. A project with input errors: standard error says how many rows the
// error list holds, and with --dump they are written to <dir>/<project>.errors.tsv.
//
// The login's settings files go to a private folder in the temporary folder, removed at the end;
// those of killed batches are removed by the next one (scratch_folder.h).
//
// Standard output: one line "project<TAB>outcome<TAB>seconds" per project; with --times first
// one line "project<TAB>step<TAB>seconds" per step called. Outcomes: calculated,
// unit-weight-mismatch, calculated-with-skips (calculated, but take-off rows were left out and
// listed in エラーリスト), input-errors, cancelled, failed, not-found, refused.
//
// Exit status: 0 when every project ended calculated (code 1 or 2) without skips; else the
// highest of 2 calculated with skips, 3 input errors, 4 failed, cancelled or not found, 5 refused
// (also a refused login); 64 for wrong usage, which changes nothing.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "estimator/app/batch/batch_export.h"
#include "estimator/shell/run/steps.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"

namespace estimator::app::batch {

inline constexpr int kExitCalculated = 0;
inline constexpr int kExitCalculatedWithSkips = 2;  // calculated, but take-off rows were left out
inline constexpr int kExitInputErrors = 3;
inline constexpr int kExitFailed = 4;
inline constexpr int kExitRefused = 5;
inline constexpr int kExitUsage = 64;

struct CalculateOptions {
  std::string command = "calculate";  // or "print"
  std::filesystem::path root;
  std::string user;
  std::vector<std::string> projects;  // names without the "Q80_" prefix
  bool all = false;
  std::optional<std::filesystem::path> dump;
  bool times = false;
  std::optional<std::filesystem::path> out;  // print: the folder of the documents; export: the file
  std::optional<ExportRequest> exportRequest;  // export: what to write (--csv N, --list, --meridan)
  // archive save: the part size (--part-size, bytes; 0 the screens' own); archive restore: the
  // first part read (--from) and whether its questions are answered Yes (--yes).
  std::uint64_t partSize = 0;
  std::optional<std::filesystem::path> from;
  bool yes = false;
  // exchange import: the mode (--mode), the file (--from), the project's name (--name, even
  // modes) and the masters merged (--masters, odd modes; empty: all).
  int exchangeMode = 0;
  std::string importName;
  std::optional<std::string> exportName;  // export --name (with --old-version)
  std::vector<std::string> masters;
};

// Where --dump puts a project's error list when its input has errors: <project>.errors.tsv, in
// the dump's layout.
inline constexpr const char* kErrorListDumpSuffix = ".errors.tsv";

// The value of the environment variable `name`, read once: it is then blanked and removed from
// the process's environment, so that no child and no later reader finds it. Nothing when unset.
std::optional<std::string> takePasswordFromEnvironment(const char* name = "VUDADI_PASSWORD");

// The command line (without the program name) as options, or nothing with the reason in
// `error`. A project name must be usable as a file name: no path separator, no control
// character, not "." or "..".
std::optional<CalculateOptions> parseCalculate(const std::vector<std::string>& args, std::string& error);

bool validProjectName(std::string_view name);

const char* usageText();

struct BatchIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  std::optional<std::string> envPassword;  // $VUDADI_PASSWORD
};

// The printing of one open project into the document `pdf`, under the print lock: the outcome
// word ("printed", "nothing-printed" or "failed", after saying why on the prompt). The program
// gives it; without one, print is not offered.
using PrintProject = std::function<std::string(platform::db::Connection& project, platform::db::Catalogue& catalogue,
                                               shell::UserPrompt& prompt, const std::filesystem::path& pdf)>;

// The whole command: usage, login, each project, logout. Returns the exit status.
int runBatch(const std::vector<std::string>& args, BatchIo& io, const shell::run::StepRegistry& steps,
             const PrintProject& print = {});

// The exit status of one project's outcome word.
int exitCodeOf(std::string_view outcome);

}  // namespace estimator::app::batch
