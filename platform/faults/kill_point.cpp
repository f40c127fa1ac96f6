/*
 * Counts passes through named points, calls the test hook, then kills the process if the
 * environment names this point and pass. The counts and the first-seen order share one mutex,
 * which killPoint releases before the hook runs.
 */
#include "platform/faults/kill_point.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace platform::faults {
namespace {

std::mutex& guard() {
  static std::mutex m;
  return m;
}
std::map<std::string, int, std::less<>>& passes() {
  static std::map<std::string, int, std::less<>> p;
  return p;
}
std::vector<std::string>& order() {
  static std::vector<std::string> o;
  return o;
}
std::function<void(std::string_view)>& hook() {
  static std::function<void(std::string_view)> h;
  return h;
}

}  // namespace

void killPoint(std::string_view name) {
  int pass;
  {
    std::lock_guard lock(guard());
    auto it = passes().find(name);
    if (it == passes().end()) {
      it = passes().emplace(std::string(name), 0).first;
      order().emplace_back(name);
    }
    pass = ++it->second;
  }
  if (hook()) hook()(name);
  // Read every time: a crash test sets the variable in a forked child after start-up.
  const char* at = std::getenv("VUDADI_KILL_AT");
  if (at == nullptr || *at == '\0') return;
  std::string_view wanted(at);
  int wantedPass = 1;
  if (auto hash = wanted.find('#'); hash != std::string_view::npos) {
    wantedPass = std::atoi(std::string(wanted.substr(hash + 1)).c_str());
    wanted = wanted.substr(0, hash);
  }
  // With "save#2" the first pass through "save" goes on and the second is killed. SIGKILL cannot
  // be caught, so no destructor or exit handler runs.
  if (wanted == name && pass == wantedPass) std::raise(SIGKILL);
}

void forgetPasses() {
  std::lock_guard lock(guard());
  // Cleared together: order() gains a name only when passes() lacks it, so an order left behind
  // would list names twice.
  passes().clear();
  order().clear();
}

void setPointHook(std::function<void(std::string_view)> h) { hook() = std::move(h); }

std::vector<std::string> pointsPassed() {
  std::lock_guard lock(guard());
  return order();
}

}  // namespace platform::faults
