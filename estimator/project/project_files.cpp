#include "estimator/project/project_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/text/width.h"

namespace estimator::project {

namespace fs = std::filesystem;

namespace {

bool endsWithNoCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() &&
         platform::text::asciiUpper(s.substr(s.size() - tail.size())) == platform::text::asciiUpper(tail);
}

void flushFile(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY);
  if (fd < 0) throw fs::filesystem_error("ファイルを書き出せません", p, std::error_code(errno, std::generic_category()));
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  if (rc != 0) throw fs::filesystem_error("ファイルを書き出せません", p, std::error_code(err, std::generic_category()));
}

// One file from `from` to `to` (a full path), replacing `to`.
void moveOne(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return;
  if (ec != std::errc::cross_device_link) throw fs::filesystem_error("ファイルを移動できません", from, to, ec);
  // Another file system: a whole copy under a temporary name first, so no half-copied file ever
  // carries the database's name.
  const fs::path tmp = to.parent_path() / (to.filename().string() + ".moving");
  try {
    fs::copy_file(from, tmp, fs::copy_options::overwrite_existing);
    flushFile(tmp);
    fs::rename(tmp, to);
  } catch (...) {
    fs::remove(tmp, ec);
    throw;
  }
  fs::remove(from);
}

}  // namespace

const std::vector<std::string>& projectFileCompanions() {
  static const std::vector<std::string> suffixes = {".mdf-journal", ".mdf-wal", ".mdf-shm", ".ldf"};
  return suffixes;
}

bool isProjectFileName(std::string_view name) {
  if (name.size() < 4 || name.substr(0, 4) != "Q80_") return false;
  if (endsWithNoCase(name, ".mdf") || endsWithNoCase(name, ".ldf")) return true;
  for (const std::string& s : projectFileCompanions())
    if (s != ".ldf" && endsWithNoCase(name, s)) return true;
  return false;
}

std::string databaseOfDataFile(std::string_view name) {
  if (name.size() <= 4 || !endsWithNoCase(name, ".mdf")) return "";
  return std::string(name.substr(0, name.size() - 4));
}

std::vector<fs::path> projectFileSet(const fs::path& folder, std::string_view dbName) {
  std::vector<fs::path> out;
  std::error_code ec;
  const std::string base(dbName);
  for (const std::string& s : projectFileCompanions()) {
    const fs::path p = folder / (base + s);
    if (fs::exists(fs::symlink_status(p, ec))) out.push_back(p);
  }
  const fs::path data = folder / (base + ".mdf");
  if (fs::exists(fs::symlink_status(data, ec))) out.push_back(data);
  return out;
}

void moveProjectFiles(std::string_view dbName, const fs::path& from, const fs::path& to) {
  const std::vector<fs::path> set = projectFileSet(from, dbName);
  std::vector<fs::path> moved;
  try {
    for (const fs::path& p : set) {
      moveOne(p, to / p.filename());
      moved.push_back(p);
    }
  } catch (...) {
    // Back to where the set was, data file first.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      try {
        moveOne(to / it->filename(), *it);
      } catch (...) {
      }
    }
    throw;
  }
  // Files of an earlier set of the same name that this set lacks (a journal above all) would
  // belong to the wrong data file now.
  std::error_code ec;
  for (const std::string& s : projectFileCompanions()) {
    const fs::path target = to / (std::string(dbName) + s);
    bool ours = false;
    for (const fs::path& p : set) ours = ours || p.filename() == target.filename();
    if (!ours) fs::remove(target, ec);
  }
}

void deleteProjectFiles(std::string_view dbName, const fs::path& folder) {
  for (const fs::path& p : projectFileSet(folder, dbName)) fs::remove(p);
}

}  // namespace estimator::project
