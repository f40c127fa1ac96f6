/*
 * Gathers what is needed to pick a second project and reserve it together with the open one.
 * Servers come from the user settings, folders from the disk tree or else from the register rows,
 * and projects from those rows narrowed to one folder. The chosen project is opened by
 * openOtherProject and judged by checkOtherProject, which returns an empty text when it fits.
 * DockingMarks::take enters both projects in the shared lock tables, and release clears the
 * entries.
 */
#include "estimator/project/imports/docking/docking_picker.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "estimator/project/connection_state.h"
#include "estimator/project/project_folders.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "platform/text/width.h"

namespace estimator::project::imports::docking {

namespace db = platform::db;

namespace {

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// "yyyy/mm/dd" of a register date ("2024/1/5", "2024-01-05 10:00" …); the text as it is when it
// holds no three numbers.
std::string dayText(const std::string& t) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : t) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      cur += c;
    } else {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
      // A third number ended by a separator stops the scan, so the time in "2024-01-05 10:00" is
      // not read.
      if (parts.size() == 3) break;
    }
  }
  // A number that runs to the end of the text has no separator after it and is added here, as the
  // 5 of "2024/1/5".
  if (!cur.empty() && parts.size() < 3) parts.push_back(cur);
  if (parts.size() < 3 || parts[0].size() != 4) return t;
  auto two = [](std::string s) { return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s.substr(s.size() - 2); };
  return parts[0] + "/" + two(parts[1]) + "/" + two(parts[2]);
}

}  // namespace

ServerChoice dockingServers(const platform::config::UserSettings& settings, const std::string& loginServer) {
  ServerChoice c;
  std::string select;
  for (const auto& e : settings.entries(kSettingsApp, "ServerGroup")) {
    const std::string name = shell::trimSpaces(e.value);
    if (upper(e.key) == "SELECTSERVER") select = name;
    if (name.empty() || std::find(c.servers.begin(), c.servers.end(), name) != c.servers.end()) continue;
    c.servers.push_back(name);
  }
  if (!loginServer.empty() && std::find(c.servers.begin(), c.servers.end(), loginServer) == c.servers.end())
    c.servers.push_back(loginServer);
  // A non-empty choice is always in the list: the selected name was added in the loop, the login
  // server just above.
  c.chosen = select.empty() ? loginServer : select;
  return c;
}

std::vector<DockFolder> dockingFolders(const std::filesystem::path& dataFolder, const std::string& dataDir,
                                       const std::vector<RegisterRow>& registerRows) {
  // DATA itself stays first with depth 0, outside the sort; folders just below it have depth 2.
  std::vector<DockFolder> out{{dataDir, "DATA", 0}};
  auto depthOf = [&](const std::string& folder) {
    // Components from DATA through the folder: a folder just below DATA is 2.
    int n = 1;
    for (std::size_t i = dataDir.size(); i < folder.size(); ++i)
      if (folder[i] == '\\') ++n;
    return n;
  };
  auto shownOf = [](const std::string& folder) {
    std::string f = folder;
    // The closing "\" has to go first, or the last component would be empty.
    if (!f.empty() && f.back() == '\\') f.pop_back();
    const auto at = f.rfind('\\');
    return at == std::string::npos ? f : f.substr(at + 1);
  };
  std::vector<std::string> found;
  if (!dataFolder.empty()) {
    const FolderTree tree = FolderTree::read(dataFolder);
    // A path of 256 bytes or more in Shift-JIS (two bytes a full-width character) is left out.
    const std::int32_t rootBytes = shell::Len_B(dataFolder.string());
    for (int i = kDataNode + 1; i <= tree.count(); ++i) {
      const std::string p = tree.path(i, 0);
      // The real root stands in for dataDir in the length, so just the part of p after dataDir is
      // added. The min keeps substr from throwing when p is the shorter one.
      if (rootBytes + shell::Len_B(std::string_view(p).substr(std::min(p.size(), dataDir.size()))) >= 256) continue;
      found.push_back(p);
    }
  } else {
    std::set<std::string> seen;
    const std::string key = platform::text::collationKey(dataDir);
    for (const RegisterRow& r : registerRows) {
      // A folder an earlier version wrote without its last "\" is the same folder.
      const std::string folder = AddPathSep(r.folder);
      // The size test leaves out DATA itself and ensures a full-length prefix to compare, which is
      // done by collation key, not byte by byte.
      if (r.folder.empty() || folder.size() <= dataDir.size() || platform::text::collationKey(folder.substr(0, dataDir.size())) != key)
        continue;
      // Each folder and the folders above it up to DATA.
      for (std::size_t at = folder.find('\\', dataDir.size()); at != std::string::npos; at = folder.find('\\', at + 1))
        seen.insert(folder.substr(0, at + 1));
    }
    found.assign(seen.begin(), seen.end());
  }
  // A folder's path is a prefix of the paths inside it, so sorting puts a parent before its
  // subfolders.
  std::sort(found.begin(), found.end());
  for (const std::string& f : found) out.push_back({f, shownOf(f), depthOf(f)});
  return out;
}

std::vector<RegisterRow> readRegister(db::Connection& basicInfo) {
  std::vector<RegisterRow> out;
  for (auto row : basicInfo.query("SELECT * FROM DATATBL")) out.push_back(registerRowAt(row));
  return out;
}

std::vector<DockProject> dockingProjects(const std::vector<RegisterRow>& registerRows, std::string_view folder) {
  std::vector<DockProject> out;
  for (const RegisterRow& r : registerRows) {
    if (r.folder.empty() || !sameFolder(r.folder, folder)) continue;
    out.push_back({shell::trimSpaces(r.name), dayText(r.date)});
  }
  // Newest first, then by name. Comparing dates as text works because dayText has brought them to
  // fixed-width year, month and day; a date it could not read is compared as it stands.
  std::sort(out.begin(), out.end(), [](const DockProject& a, const DockProject& b) {
    return a.date != b.date ? a.date > b.date : a.name < b.name;
  });
  return out;
}

std::string checkOtherProject(db::Connection& other, bool openUsesIntlRebar) {
  auto hasColumn = [&](const char* table, const char* column) {
    if (!other.tableExists(table)) return false;
    const std::string key = platform::text::collationKey(column);
    for (const std::string& c : other.columnNames(table))
      if (platform::text::collationKey(c) == key) return true;
    return false;
  };
  // Both columns must be found before the query below, which names the flag column and would fail
  // without it.
  if (!hasColumn("計算情報", "L2以外柱巾加算対象") || !hasColumn("物件概要１", "国際鉄筋フラグ")) return kNotCurrentText;
  const db::Rows r = other.query("SELECT 国際鉄筋フラグ FROM 物件概要１ ORDER BY rowid LIMIT 1");
  // 0 or 1 the rebar; 2 marks a project not brought up to date; any other value matches
  // neither rebar of the open project.
  const std::int64_t flag = r.empty() ? 0 : db::asInt(r[0][0], 0);
  if (flag == 2) return kNotCurrentText;
  if (flag == (openUsesIntlRebar ? 1 : 0)) return {};
  // A flag of 3, say, equals neither 0 nor 1 and ends here with kOtherIntlText whichever rebar the
  // open project uses.
  return flag != 0 ? kOtherIntlText : kOtherNotIntlText;
}

db::Connection openOtherProject(db::Catalogue& catalogue, const std::string& dbName) {
  if (catalogue.onServer()) return catalogue.open(dbName);
  const auto entry = catalogue.find(dbName);
  if (!entry) return catalogue.open(dbName);  // its own "not catalogued" error
  return db::Connection::openReader(catalogue.fileOf(*entry));
}

bool DockingMarks::take(const std::string& openDb, const std::string& otherDb) {
  SharedLockTable login(login_, user_, prompt_);
  if (other_) {
    SharedLockTable other(*other_, user_, prompt_);
    if (!other.HaitaCommon_Take(kDockingProcessing, otherDb, {otherDb})) return false;
    if (!login.HaitaCommon_TakeShori(kDockingProcessing, openDb, {otherDb})) {
      // The first mark is taken back, so that a refusal on the login server does not leave the
      // other project reserved.
      other.HaitaCommon_Reset();
      return false;
    }
    return true;
  }
  // One server, one row: the other project checked free and named in the same step, then the
  // open project beside it.
  if (!login.HaitaCommon_Take(kDockingProcessing, otherDb, {otherDb})) return false;
  if (!login.HaitaCommon_SetShori(kDockingProcessing, openDb)) {
    // Undoes the first step on the same table, with the same call release makes.
    login.HaitaCommon_SetShori(1, "");
    return false;
  }
  return true;
}

void DockingMarks::release() {
  SharedLockTable(login_, user_, prompt_).HaitaCommon_SetShori(1, "");
  // Needed just when take used a second table; with one server the call above has dealt with the
  // single row.
  if (other_) SharedLockTable(*other_, user_, prompt_).HaitaCommon_Reset();
}

}  // namespace estimator::project::imports::docking
