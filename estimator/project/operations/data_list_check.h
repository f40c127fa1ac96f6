#pragma once
// The data-list consistency check of one folder (ｵﾌﾟｼｮﾝ "ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ"): register rows of
// the folder whose data file is gone are removed; data files of the folder without a row get
// one (today, no number, remarks or colour), or take over a row of another folder that no longer
// holds its file; a file present in both folders is reported and left. Only the register
// changes: nothing is attached, detached or moved.
//
// On a server of the server engine the folder's data is its catalogue's projects and the
// schemas left without their catalogue row: a row goes when its project is neither catalogued in
// the folder nor left so; a project catalogued in the folder without its row gets one, and so
// does a schema left so that no register row names (listed in the folder checked, the repair
// then catalogues it there), under the name the server keeps (its letters folded, a long name
// cut and hashed). A placing's set-aside project and the server's masters are no projects.
//
// Projects that someone holds in the shared lock table (being created, copied, moved or
// deleted right now) are passed over, so the check never takes a row away from an operation in
// progress; they are named in the closing message, as is every step that failed. So is a name a
// run's record stands at (in the folder checked, or in the folder a row of the name names; on the
// server engine, a project a placing set aside under the name) and another user's run still
// works at: a bulk delete holds only the last two of its projects. A killed run's record there is
// settled first, as the list read settles it (settleNameAt), and the check goes on with what it
// left. What creations of new projects killed half-way placed in the folder is settled before
// anything, as the list read settles it (settleKilledCreations): the names taken back are named
// in the closing message, and a data file still linked to its building name (a creation at work,
// or one that could not be settled now) is passed over as in use.
#include <string>
#include <vector>

#include "estimator/project/operations/project_copy.h"

namespace estimator::project::operations {

struct ListCheckResult {
  std::vector<std::string> added, removed, moved;  // moved: a row taken over from another folder
  std::vector<std::string> inBoth, inUse, failed;
  // The projects creations killed half-way placed in the folder, taken back first.
  std::vector<std::string> takenBack;
  bool changed() const { return !added.empty() || !removed.empty() || !moved.empty(); }
  // Anything out of step was found, mended or not (the closing message says the check ended).
  bool found() const { return changed() || !inBoth.empty() || !inUse.empty() || !failed.empty() || !takenBack.empty(); }
};

// folder: "\" form ending in "\". The closing message is shown.
ListCheckResult DataListCheck(OperationServices services, const std::string& folder);

}  // namespace estimator::project::operations
