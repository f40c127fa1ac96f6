// Saves and loads a login server list of many entries (the settings file of one user) and prints
// the times, to show that both grow linearly with the number of servers.
// Usage: bench_server_list [entries]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/project/login_check.h"

using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 40000;
  const auto folder = std::filesystem::temp_directory_path() / ("bench_server_list_" + std::to_string(::getpid()));
  platform::config::UserSettings settings(folder);
  std::vector<std::string> items;
  for (long i = 0; i < entries; ++i) items.push_back("SERVER" + std::to_string(i));

  const auto t0 = Clock::now();
  estimator::project::Srv_ListSave(settings, items, items.front());
  const auto t1 = Clock::now();
  const estimator::project::ServerList list = estimator::project::Srv_ListLoad(settings, "OTHER");
  const auto t2 = Clock::now();

  const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::printf("%ld entries: save %.1f ms, load %.1f ms (%zu listed)\n", entries, ms(t1 - t0), ms(t2 - t1),
              list.items.size());
  std::filesystem::remove_all(folder);
  return list.items.size() == static_cast<std::size_t>(entries) + 1 ? 0 : 1;
}
