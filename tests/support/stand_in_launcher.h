#pragma once
// The desktop's document launcher ("xdg-open") for the life of the object, as the program finds
// it on the PATH: a stand-in script first on the PATH that notes each file handed to it, may go
// on running a while (as xdg-open does while it runs the program itself), and ends with the
// status given (0 opened, 3 "no method available", 4 the program failed); or, made with none(),
// no launcher on the PATH at all. The PATH is put back when it goes.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace tests {

class StandInLauncher {
 public:
  // Ends with status, after running for `runs` first.
  explicit StandInLauncher(int status, std::chrono::seconds runs = std::chrono::seconds(0)) {
    const std::filesystem::path script = folder_.path() / "xdg-open";
    {
      std::ofstream out(script);
      out << "#!/bin/sh\n"
          << "printf '%s|%s\\n' \"$#\" \"$1\" >> '" << handedFile().string() << "'\n";
      if (runs.count() > 0) out << "sleep " << runs.count() << "\n";
      out << "printf 'ended\\n' >> '" << endedFile().string() << "'\n"
          << "exit " << status << "\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ::setenv("PATH", (folder_.path().string() + (old_ ? ":" + *old_ : std::string())).c_str(), 1);
  }
  // No launcher anywhere on the PATH.
  struct None {};
  explicit StandInLauncher(None) { ::setenv("PATH", folder_.path().c_str(), 1); }
  ~StandInLauncher() {
    if (old_) ::setenv("PATH", old_->c_str(), 1);
    else ::unsetenv("PATH");
  }
  StandInLauncher(const StandInLauncher&) = delete;
  StandInLauncher& operator=(const StandInLauncher&) = delete;

  // Each file handed to it: the path, when it was the one argument ("" when it got another count).
  std::vector<std::string> handed() const { return lines(handedFile(), true); }
  // Whether it has ended, waiting for that up to `wait`.
  bool ended(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) const {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
      if (!lines(endedFile(), false).empty()) return true;
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

 private:
  std::filesystem::path handedFile() const { return folder_.path() / "handed"; }
  std::filesystem::path endedFile() const { return folder_.path() / "ended"; }
  static std::vector<std::string> lines(const std::filesystem::path& file, bool handed) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      if (!handed) {
        out.push_back(line);
        continue;
      }
      const std::size_t bar = line.find('|');
      out.push_back(line.substr(0, bar) == "1" ? line.substr(bar + 1) : std::string());
    }
    return out;
  }

  std::optional<std::string> old_ = [] {
    const char* p = std::getenv("PATH");
    return p ? std::optional<std::string>(p) : std::nullopt;
  }();
  TempDir folder_;
};

// What a launcher can do with a file handed to it, for a test of what the program says after:
// whether it then says it could not open the file (with the file's path).
struct LauncherCase {
  const char* what;
  std::optional<int> status;  // the launcher's; none: no launcher
  bool said;
};

inline const LauncherCase kLauncherCases[] = {
    {"no launcher", std::nullopt, true},
    {"the launcher finds no program for it", 3, true},
    {"the launcher opened it", 0, false},
};

// The stand-in of a case, for as long as `launcher` holds it.
inline void standIn(std::optional<StandInLauncher>& launcher, const LauncherCase& c) {
  if (c.status) launcher.emplace(*c.status);
  else launcher.emplace(StandInLauncher::None{});
}

}  // namespace tests
