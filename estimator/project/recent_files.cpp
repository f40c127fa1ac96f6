#include "estimator/project/recent_files.h"

#include "platform/text/width.h"

namespace estimator::project {

namespace {
std::string key(const char* base, int n) { return base + std::to_string(n); }

// Server names compare trimmed, without regard to case or character width.
std::string serverKey(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return platform::text::collationKey(s);
}
}  // namespace

RecentEntry RecentFiles::entry(int n) const {
  return {settings_.get(app_, kRecentSection, key("RecentFullPath", n)),
          settings_.get(app_, kRecentSection, key("RecentFileName", n)),
          settings_.get(app_, kRecentSection, key("RecentServer", n))};
}

void RecentFiles::write(int n, const RecentEntry& e) {
  settings_.set(app_, kRecentSection, key("RecentFullPath", n), e.fullPath);
  settings_.set(app_, kRecentSection, key("RecentFileName", n), e.fileName);
  settings_.set(app_, kRecentSection, key("RecentServer", n), e.server);
}

bool RecentFiles::ours(const RecentEntry& e) const { return e.server.empty() || serverKey(e.server) == serverKey(server_); }

bool RecentFiles::AppSaveRecent(std::string_view shownName, std::string_view fileName) {
  const RecentEntry added{std::string(shownName), std::string(fileName), server_};
  try {
    std::array<RecentEntry, kRecentCount> now;
    for (int n = 1; n <= kRecentCount; ++n) now[n - 1] = entry(n);
    int shiftUpTo = kRecentCount - 1;  // all four filled: entries 1-3 move down, the 4th goes
    for (int n = 1; n <= kRecentCount; ++n) {
      RecentEntry& e = now[n - 1];
      if (e.fullPath.empty()) {
        shiftUpTo = n - 1;
        break;
      }
      if (e.fullPath == shownName && ours(e)) {
        if (e.server.empty()) {
          e.server = server_;
          write(n, e);
        }
        return true;
      }
    }
    for (int k = shiftUpTo; k >= 1; --k) write(k + 1, now[k - 1]);
    write(1, added);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::array<std::optional<std::string>, kRecentCount> RecentFiles::AppSetRecent() const {
  std::array<std::optional<std::string>, kRecentCount> out;
  for (int n = 1; n <= kRecentCount; ++n) {
    RecentEntry e = entry(n);
    if (!e.fullPath.empty() && ours(e)) out[n - 1] = std::move(e.fullPath);
  }
  return out;
}

}  // namespace estimator::project
