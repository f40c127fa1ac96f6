#include "estimator/project/operations/creation_leftovers.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "estimator/project/operations/run_messages.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/taken_file.h"
#include "platform/text/width.h"

namespace estimator::project::operations {

namespace fs = std::filesystem;
using platform::faults::killPoint;

namespace {

// The database whose data file is a second link to this building file: a project its creation
// placed. "" for any other file.
std::string placedBy(const fs::path& folder, const fs::path& leftover) {
  const std::string db = databaseOfCreationFile(leftover.filename().string());
  return !db.empty() && sameFileLinks(leftover, folder / (db + ".mdf")) ? db : std::string();
}

// The database a building file or its journal is built for; "" for the older versions' copies,
// which nothing makes any more.
std::string buildingDatabase(std::string name) {
  constexpr std::string_view kJournal = "-journal";
  if (name.ends_with(kJournal)) name.resize(name.size() - kJournal.size());
  return databaseOfCreationFile(name);
}

enum class Placed { Kept, TakenBack, InUse };

// A placed project taken back unless the creation registered it here: detached, its files
// removed, the data file last.
Placed settlePlaced(const fs::path& folder, const std::string& db, const std::string& currentFolder,
                    platform::db::Catalogue& catalogue, platform::db::Connection& basicInfo, DbAdmin& admin) {
  const std::string name = db.substr(kDbPrefix.size());
  const auto entry = catalogue.find(db);
  const bool attachedHere = entry && sameFolder(entry->folder, currentFolder) && entry->name == db;
  const auto row = DataTbl_Find(basicInfo, name);
  const bool registeredHere = row && row->name == name && sameFolder(row->folder, currentFolder);
  if (attachedHere && registeredHere) return Placed::Kept;
  // Registered here but never attached: the creation attaches before it registers, so the row is a
  // data-list check's (an earlier version's, which registered what it found) that the list offers
  // since. The project is whole (built whole before it was placed): attached under its row, it is
  // kept, never removed from under the row.
  if (registeredHere && !entry) return admin.DB_Attach(db, "0") == 0 ? Placed::Kept : Placed::InUse;
  if (attachedHere && admin.DB_Detach(db, "0") != 0) return Placed::InUse;
  killPoint("new_project.before_removing_leftover_project");
  deleteProjectFiles(db, folder);
  return Placed::TakenBack;
}

// A building file that a creation placed as db's data file settled, the creation's hold or the
// name's taken by the caller: the project taken back or kept (settlePlaced), then the building
// name and its journal removed. Nothing when no such file stands there any more (the creation
// ended meanwhile) or the project is in use.
std::optional<Placed> settleCreation(OperationServices& s, DbAdmin& admin, const fs::path& folder, const fs::path& building,
                                     const std::string& db) {
  // Looked at again under the hold: a creation that ended meanwhile removed its building name.
  if (placedBy(folder, building) != db) return std::nullopt;
  const Placed end = settlePlaced(folder, db, s.state.CurrentFolder, s.catalogue, s.basicInfo, admin);
  if (end == Placed::InUse) return std::nullopt;
  killPoint("new_project.before_removing_leftover");
  std::error_code ec;
  fs::remove(building);
  fs::remove(building.string() + "-journal", ec);
  return end;
}

}  // namespace

void removeCreationLeftovers(const fs::path& folder, const std::string& currentFolder, platform::db::Catalogue& catalogue,
                             platform::db::Connection& basicInfo, DbAdmin& admin, const SweepingCreation& creation) {
  // What a run of this computer killed while it held a file at a work name of its own left (a
  // creation's building file as it was unlinked) goes back to its name first.
  platform::files::disk::returnTakenFiles(folder);
  std::vector<fs::path> leftovers;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (isCreationLeftover(it->path().filename().string())) leftovers.push_back(it->path());
  std::sort(leftovers.begin(), leftovers.end());  // a building file before its journal
  CollectingPrompt quiet;
  SharedLockTable locks(basicInfo, creation.user, quiet, creation.live);
  const std::string ownKey = platform::text::collationKey(creation.db);
  for (const fs::path& leftover : leftovers) {
    // Named in a lock row (or the rows unreadable): another writer's at work, or left for the
    // next sweep.
    if (const std::string db = buildingDatabase(leftover.filename().string());
        !db.empty() && platform::text::collationKey(db) != ownKey && !locks.Bukken_InUseCheck(db))
      continue;
    if (const std::string db = placedBy(folder, leftover);
        !db.empty() && settlePlaced(folder, db, currentFolder, catalogue, basicInfo, admin) == Placed::InUse)
      continue;  // in use: left as it is
    killPoint("new_project.before_removing_leftover");
    fs::remove(leftover);
  }
}

void removeWorkLeftover(const fs::path& folder, const std::string& dbName) {
  const fs::path work = folder / creationFileName(dbName);
  if (!placedBy(folder, work).empty()) return;
  std::error_code ec;
  for (const fs::path& p : {work, fs::path(work.string() + "-journal")}) fs::remove(p, ec);
}

std::vector<std::string> settleKilledCreations(OperationServices s) {
  std::vector<std::string> takenBack;
  if (s.onServer()) return takenBack;
  const fs::path folder = s.state.serverPath(s.state.CurrentFolder);
  std::vector<std::pair<fs::path, std::string>> placed;
  std::vector<fs::path> unplaced;
  std::vector<std::string> databases;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string db = placedBy(folder, it->path());
    if (db.empty()) {
      if (isCreationLeftover(it->path().filename().string())) unplaced.push_back(it->path());
      continue;
    }
    placed.emplace_back(it->path(), db);
    databases.push_back(db);
  }
  if (placed.empty() && unplaced.empty()) return takenBack;
  std::sort(placed.begin(), placed.end());
  std::sort(unplaced.begin(), unplaced.end());
  CollectingPrompt quiet;
  SharedLockTable locks(s.basicInfo, s.state.LoginUser, quiet, s.live);
  try {
    // Held as a creation holds it, and only while the user's own row holds nothing and nobody
    // uses the projects: a creation still at work is not touched.
    auto tx = s.basicInfo.begin(platform::db::TxMode::Immediate);
    if (locks.ownNumber().value_or(0) != 0) return takenBack;
    if (!locks.takeInStep(kCreatingProject, "", "", databases).empty()) return takenBack;
    tx.commit();
  } catch (const std::exception&) {
    return takenBack;  // the list is read all the same; a later reading tries again
  }
  DbAdmin admin(s.state, s.catalogue, quiet);
  for (const auto& [building, db] : placed) {
    try {
      if (settleCreation(s, admin, folder, building, db) == Placed::TakenBack) takenBack.push_back(db.substr(kDbPrefix.size()));
    } catch (const std::exception&) {
      // Left for the next creation or reading of the list.
    }
  }
  // A building file never placed (and the journal of what was being written into it) is no
  // project: it goes as the next creation would remove it, unless a lock row names its project
  // (a copy or a restore at work builds under the same name).
  for (const fs::path& leftover : unplaced) {
    try {
      if (!isCreationLeftover(leftover.filename().string()) || !placedBy(folder, leftover).empty()) continue;
      if (const std::string db = buildingDatabase(leftover.filename().string()); !db.empty() && !locks.Bukken_InUseCheck(db))
        continue;
      killPoint("new_project.before_removing_leftover");
      fs::remove(leftover);
    } catch (const std::exception&) {
      // Left for the next creation or reading of the list.
    }
  }
  locks.HaitaCommon_Reset();
  return takenBack;
}

bool settleKilledCreationOf(OperationServices s, const std::string& name) {
  if (s.onServer()) return false;
  const fs::path folder = s.state.serverPath(s.state.CurrentFolder);
  const std::string db = std::string(kDbPrefix) + name;
  const fs::path building = folder / creationFileName(db);
  if (placedBy(folder, building) != db) return false;
  CollectingPrompt quiet;
  DbAdmin admin(s.state, s.catalogue, quiet);
  try {
    return settleCreation(s, admin, folder, building, db).has_value();
  } catch (const std::exception&) {
    return false;  // left for the list's reading
  }
}

}  // namespace estimator::project::operations
