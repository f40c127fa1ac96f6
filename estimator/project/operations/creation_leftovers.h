#pragma once
// What a new project's creation (the new-project dialog, an exchange import) killed before its
// end leaves in its folder, and how it is taken back. The project is built under "Q80_x.new";
// when whole it takes its name as a second link of that file ("Q80_x.mdf"), is attached and
// then registered, and the building name goes last. A kill between leaves the data file linked
// to its building name: placed but not attached, or attached but not registered. Such a project
// is the creation's, not a user's: it is taken back (detached, its files removed) unless the
// creation got as far as the register, when the project is whole and only the building name goes.
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/project/db_admin.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/session_liveness.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace estimator::project::operations {

// Processing number 2, held by a creation from before it looks up the name to its end: while it
// is held nobody else creates a project.
inline constexpr int kCreatingProject = 2;

// The creation a sweep runs for: the user whose lock row holds processing number 2 and the
// database name held there, and whether the other users still work (an empty liveness: every
// row counts).
struct SweepingCreation {
  std::string user;
  std::string db;
  SessionLiveness live = {};
};

// Every file such creations left in folder (building files, their journals, the ".mdf.copying"
// of earlier versions) removed, each placed project among them taken back or kept as above, once
// what a killed run of this computer held at a work name of its own is back at its name
// (platform/files/disk/taken_file.h: a building file killed as it was unlinked). For
// the creation itself, under processing number 2. A copy, a rename or a restore builds under the
// same name while a lock row names its project (number 2 does not keep them out): the building
// file of a name that another row names is theirs, at work, and left alone; one of the
// creation's own name is the creation's. Throws std::filesystem::filesystem_error.
void removeCreationLeftovers(const std::filesystem::path& folder, const std::string& currentFolder,
                             platform::db::Catalogue& catalogue, platform::db::Connection& basicInfo, DbAdmin& admin,
                             const SweepingCreation& creation);

// What stands at the work name of a copy or a restore of dbName ("Q80_x.new", and its journal)
// removed just before the run writes its copy there, the name held by the run's lock row: no live
// run's, but an ended one's or an earlier version's (a link unlinked, never followed). A building
// file a creation placed (a second link of the data file) is left for the project list's reading
// to settle. What another user puts there later is never replaced: the copy takes the name only
// where nothing stands.
void removeWorkLeftover(const std::filesystem::path& folder, const std::string& dbName);

// Before a project of CurrentFolder is offered or opened (the project list, the batch, the list
// read again after a repair): the projects such creations placed there settled as above, held
// meanwhile under processing number 2 when no live creation runs and the user's own row holds
// nothing. A building file that was never placed, and its journal, is removed under the same hold
// as a creation removes it: it is no project, and one whose project a lock row names (a copy or
// a restore at work builds under the same name) is left alone. The names taken back (projects
// that were placed), for the message. Nothing on the server engine, whose creation attaches and
// registers in one commit.
std::vector<std::string> settleKilledCreations(OperationServices services);
// The same for the one name a command holds (settleTouchedNames): the project a creation of it
// killed half-way placed in CurrentFolder settled as above, under the command's hold of the name
// (which keeps a creation of it out, live or not). True when one was settled.
bool settleKilledCreationOf(OperationServices services, const std::string& name);

}  // namespace estimator::project::operations
