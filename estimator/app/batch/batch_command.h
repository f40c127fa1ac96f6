#pragma once
// The batch command: recalculates projects of a server root without any window.
//
//   vudadi-batch calculate --root <server root> --user <login> (<project>... | --all)
//                [--dump <dir>] [--times]
//
// The password comes from $VUDADI_PASSWORD or, when that is not set, from one line of standard
// input; never from the command line. The login is the program's login check; each project is
// opened by the program's open rule and calculated by the program's run, with the run lock
// taken by check-and-take, the start confirmed, check scope 1, every message and warning written
// to standard error and no print offered. A project that is refused or fails is reported and
// the next one is taken.
//
// Standard output: one line "project<TAB>outcome<TAB>seconds" per project; with --times first
// one line "project<TAB>step<TAB>seconds" per step called. Outcomes: calculated,
// unit-weight-mismatch, input-errors, cancelled, failed, not-found, refused.
//
// Exit status: 0 when every project ended calculated (code 1 or 2); else the highest of
// 3 input errors, 4 failed, cancelled or not found, 5 refused (also a refused login); 64 for
// wrong usage, which changes nothing.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "estimator/shell/run/steps.h"

namespace estimator::app::batch {

inline constexpr int kExitCalculated = 0;
inline constexpr int kExitInputErrors = 3;
inline constexpr int kExitFailed = 4;
inline constexpr int kExitRefused = 5;
inline constexpr int kExitUsage = 64;

struct CalculateOptions {
  std::filesystem::path root;
  std::string user;
  std::vector<std::string> projects;  // names without the "Q80_" prefix
  bool all = false;
  std::optional<std::filesystem::path> dump;
  bool times = false;
};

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

// The whole command: usage, login, each project, logout. Returns the exit status.
int runBatch(const std::vector<std::string>& args, BatchIo& io, const shell::run::StepRegistry& steps);

// The exit status of one project's outcome word.
int exitCodeOf(std::string_view outcome);

}  // namespace estimator::app::batch
