#include "estimator/project/recent_files.h"

namespace estimator::project {

namespace {
std::string key(const char* base, int n) { return base + std::to_string(n); }
}  // namespace

RecentEntry RecentFiles::entry(int n) const {
  return {settings_.get(app_, kRecentSection, key("RecentFullPath", n)),
          settings_.get(app_, kRecentSection, key("RecentFileName", n))};
}

void RecentFiles::write(int n, const RecentEntry& e) {
  settings_.set(app_, kRecentSection, key("RecentFullPath", n), e.fullPath);
  settings_.set(app_, kRecentSection, key("RecentFileName", n), e.fileName);
}

bool RecentFiles::AppSaveRecent(std::string_view shownName, std::string_view fileName) {
  const RecentEntry added{std::string(shownName), std::string(fileName)};
  try {
    std::array<RecentEntry, kRecentCount> now;
    for (int n = 1; n <= kRecentCount; ++n) now[n - 1] = entry(n);
    int shiftUpTo = kRecentCount - 1;  // all four filled: entries 1-3 move down, the 4th goes
    for (int n = 1; n <= kRecentCount; ++n) {
      const RecentEntry& e = now[n - 1];
      if (e.fullPath.empty()) {
        shiftUpTo = n - 1;
        break;
      }
      if (e.fullPath == shownName) return true;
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
    std::string v = settings_.get(app_, kRecentSection, key("RecentFullPath", n));
    if (!v.empty()) out[n - 1] = std::move(v);
  }
  return out;
}

}  // namespace estimator::project
