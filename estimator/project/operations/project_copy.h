#pragma once
// Copying a project under a new name in its folder, and renaming it, without the dialog.
//
// Opening the dialog (open) checks that no one uses the project and holds it under processing
// number 101 (copy) or 105 (rename), in one step. The run (run) first checks the new name
// (spaces, a new project's name rule, the same name, a master's name, a database of that name
// attached elsewhere, a register row of it naming another folder (for a rename, any row of it)
// or, for a copy in the same folder, the question whether to overwrite it); a refusal changes
// nothing and keeps the dialog open. Once the new name is held too, both names are checked as
// every command checks the names it touches (settleTouchedNames), and a source no longer this
// folder's registered project is refused. Then, in this order, each step undone when a later one
// fails:
//
//   copy:   new name checked free and held as reference file (one step)
//           --> source write-locked (it stays attached and readable; nobody writes it while it
//               is copied) --> its data file copied under a temporary name (flushed at once
//               when it overwrites, else on a worker thread: the source stays) --> source
//               unlocked --> [overwrite: target detached, its file set aside]
//           --> temporary file renamed to the new name --> new database attached
//           --> register row written (last; the dialog's holds end in the same commit)
//           --> set-aside target files removed
//   rename: new name checked free and held --> source detached --> files renamed (never over
//           an existing file) --> new database attached --> register row renamed (last; the
//           holds end in the same commit)
//
// So a stop half-way never leaves a register row without its database, a database attached
// without its row, or an overwritten target lost before its replacement is in place. An undo
// that itself fails says which project is left how and names the repair that mends it.
// Every step passes a kill point ("project_copy.<step>"); tests may also make a step fail.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/connection_state.h"
#include "estimator/project/db_admin.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "estimator/project/operations/server_projects.h"
#include "estimator/project/session_liveness.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace estimator::project::operations {

// What the operations work with: the program's state (CurrentFolder is the folder worked in),
// the server's catalogue, the project manager's connection to ＲＣ基本情報 and the prompt.
// On a server of the server engine, server opens its catalogue of schemas: the operations then
// work on schemas where they work on files otherwise, with the same questions and messages.
struct OperationServices {
  ConnectionState& state;
  platform::db::Catalogue& catalogue;
  platform::db::Connection& basicInfo;
  shell::UserPrompt& prompt;
  SessionLiveness live = {};
  ServerProjectsOpener server = {};
  // Switches the program's keep-alive timer off (false) and on again (true), for as long as
  // ＲＣ基本情報 is being replaced; none where no such timer runs.
  std::function<void(bool)> keepAliveTicking = {};
  bool onServer() const { return static_cast<bool>(server); }
};

// A test's way of making a named step fail as if its file or database work had failed.
using StepFailure = std::function<bool(std::string_view step)>;

// How a run ended, for the dialog.
enum class CopyEnd {
  Nothing,   // empty new name: nothing happened, the dialog stays
  Refused,   // a check refused (message shown): the dialog stays, focus in the new name
  Stopped,   // a step failed (message shown, earlier steps undone): the dialog closes
  Done,      // copied or renamed: the dialog closes
};

// The processing numbers of the two commands, and of the repair (which also holds a name while
// a placing of it killed half-way is settled).
inline constexpr int kCopyNumber = 101;
inline constexpr const char* kCopyStopText = "複写に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください";
inline constexpr int kRenameNumber = 105;
inline constexpr int kRepairNumber = 108;

// How a placing killed half-way was settled.
enum class PlacingEnd {
  None,       // no placing of the name stood
  Finished,   // its register commit was made: the project it replaced (if any) went
  TakenBack,  // it was not: what was there before is back
  PutBack,    // a move or a removal into the trash killed before its deciding step: the project is
              // back as it was
  Left,       // it could not be settled now (in use, a database or file error): a later run tries
  AtWork,     // another user's run is still at work on it, or another settling of this computer
              // claims its record: left to that one, and the record is in the way of every other
              // run on the name
  LeftAsItIs, // a move's or a removal's record that cannot tell its data file from a later one of
              // the name (an earlier version's): no file touched, the record gone
  Gone,       // a move's record whose data file is in neither folder: the project went on from the
              // target (moved again, removed) once the move was whole; nothing to act on, the
              // record gone
};

class ProjectCopy {
 public:
  ProjectCopy(OperationServices services, bool rename);

  bool renames() const { return rename_; }
  // Opening (mnu_bc, mnu_bm): false after the refusal when another user has the project.
  bool open(std::string_view sourceName);
  // OK of the dialog (Bukken_CopyRename).
  CopyEnd run(std::string_view sourceName, std::string_view newName);
  // The dialog's unload: the user's lock row back to 0.
  void close();

  // The second half of a copy, shared with the restore from the trash: a complete data file
  // `temp` in CurrentFolder (flushed when it replaces a project or what it came from goes
  // afterwards; otherwise it may still be on its way to the disk) becomes the project `target` there (an attached target of that
  // name, when overwrite, set aside until the new one is attached and registered, then
  // removed). Each failure puts back what was there; attachFailure is the message of a failed
  // attach. written: the identity of the file the caller wrote at temp (what its writer answered),
  // which the placing checks temp and the project's name against (placeDataFile): a file another
  // user swapped in for it is never placed nor removed.
  // newFileCheck: how the attach checks temp's data (Header for a copy made under the source's
  // lock). On a server of the server engine temp is a file of this workstation, imported as the
  // project's schema (an old project of the name renamed aside until the new one is registered,
  // then dropped) and removed.
  CopyEnd placeCopy(const std::filesystem::path& temp, const std::string& written, const std::string& target, bool overwrite,
                    std::string_view attachFailure,
                    platform::db::AttachCheck newFileCheck = platform::db::AttachCheck::Open);

  // What a placing of target killed half-way left in CurrentFolder (its record beside the data
  // file) finished, when its register commit was made, or else taken back: the project it
  // replaced attached again, a new one's files removed. A move's record there (the folder it
  // leaves) is finished in the target once the data file is there, else put back; a removal's
  // (into the trash or for good) is finished once its register row is gone, else put back
  // (PlacingRecord, project_files.h). Each acts only on the data file its record names: a file at
  // the name that is not it came later and is left as it is. True when there was such a record.
  // Callers run it with the name held, before they look at what is there.
  bool recoverPlacing(const std::string& target);
  // The same; settled, when given, gets the record that was settled. The record is claimed first
  // (platform::files::RecordClaim) and read through the claim; one another settling claims is left
  // to it (AtWork), and only the record claimed is removed.
  PlacingEnd settlePlacing(const std::string& target, PlacingRecord* settled = nullptr);
  // The same for a run about to work on the name: the refusal it gives when a record still stands
  // there (placingRefusal), "" when nothing is in its way. A run never writes over such a record
  // nor removes it. settled, when given, is told whether a record of the name was settled.
  std::string settleForRun(const std::string& target, bool* settled = nullptr);
  // The record of a placing of target ended without settling it: a repair has attached what lies
  // under the name, and that is the project now (what was set aside stays, out of the way).
  void endPlacing(const std::string& target);

  StepFailure failAt;
  // The message of a placing stopped by a failed detach or file step (the restores speak of a
  // restore, not of a copy).
  std::string stopText = kCopyStopText;
  std::string stopTitle = "ｴﾗｰﾒｯｾｰｼﾞ";
  // Called inside the transaction that writes a placed copy's register row, after the row is
  // written: a restore sets the values its save carried there, in the same commit.
  std::function<void(platform::db::Connection& basicInfo, const std::string& target)> onRegister;
  // Told true when a copy starts copying the data file and false when that part has ended
  // (either way): the dialog shows its progress box meanwhile.
  std::function<void(bool copying)> onCopying;
  // How long a copy waits for another connection's write to end before it stops.
  std::chrono::milliseconds lockWait{20000};

 private:
  // deferred, when given, is told true where what a run killed half-way left at the new name (a
  // creation's data file, a rename's record into it) leaves the checks to after the settling once
  // the name is held; without it they run on what stands there.
  CopyEnd checkName(const std::string& source, const std::string& target, bool& overwrite, bool* deferred = nullptr);
  // True, after the refusal, when a register row of target is another project's
  // (registeredElsewhere; for a rename, any row of the name).
  bool refusedAsRegistered(const std::string& target);
  // True, after the refusal, when the source is no project of this folder any more (moved or
  // removed since the list was read, finished away by the check of its name, or left by it neither
  // registered nor attached).
  bool refusedAsGone(const std::string& source);
  CopyEnd runCopy(const std::string& source, const std::string& target, bool overwrite);
  CopyEnd runRename(const std::string& source, const std::string& target);
  // The same on a server of the server engine: the schema copied or renamed in one step, the
  // register written after it; a register that cannot be written takes the step back. A project
  // the copy replaces is set aside (renamed) until the copy is registered, then dropped.
  CopyEnd runOnServer(const std::string& source, const std::string& target, bool overwrite);
  CopyEnd placeOnServer(const std::filesystem::path& temp, const std::string& target, bool overwrite,
                        std::string_view attachFailure);
  // A move's and a removal's records (settlePlacing): finished or put back, as they say.
  PlacingEnd settleMove(const std::string& name, const PlacingRecord& record);
  // Whether a placing's record of target stands in CurrentFolder.
  bool recordStands(const std::string& target) const;
  PlacingEnd settleRemoval(const std::string& name, const PlacingRecord& record);
  // A rename's record: finished under the new name once the data file has it, else put back.
  PlacingEnd settleRename(const std::string& name, const PlacingRecord& record);
  // The register row of a new or replaced project in CurrentFolder (the dialog's holds ended in
  // the same commit when releaseWithRegister_).
  bool registerTarget(const std::string& target);
  // Its rows on basicInfo inside the caller's transaction; false when the register refused.
  bool writeRegister(platform::db::Connection& basicInfo, const std::string& target);
  // The register row of source renamed to target (the dialog's holds end in the same commit).
  bool registerRename(const std::string& source, const std::string& target);
  bool fails(std::string_view step);
  bool isMasterName(const std::string& db);
  bool attach(const std::string& db, platform::db::AttachCheck check = platform::db::AttachCheck::Open);
  void undoFailed(const std::string& name, const std::string& what);
  std::filesystem::path folder() const;

  OperationServices s_;
  DbAdmin admin_;
  bool rename_;
  // The dialog's holds end with the register write of a run (set for the copy's own placing,
  // not for the trash restore's), and then close has nothing left to end.
  bool releaseWithRegister_ = false;
  bool released_ = false;
};

// A name a project command touches, in the folder where it lies ("": CurrentFolder).
struct TouchedName {
  std::string name;
  std::string folder = {};
};
// The one check every project command makes before its first step, of every name it touches (its
// source as well as its target, each held by the command): a run on the name killed half-way is
// settled first, as the next list read would settle it (ProjectCopy::settleForRun); another user's
// run still at work there (a bulk delete holds only the last two of its projects) refuses the
// command in the in-use words the bulk delete gives its other rows, and a record that cannot be
// settled now in the words of a record in the way. The first refusal, "" when no name is in the
// way; settled, when given, gets the names whose record was settled (what the command's own checks
// found at them may have changed).
std::string settleTouchedNames(const OperationServices& services, const std::vector<TouchedName>& names,
                               std::vector<std::string>* settled = nullptr);
// The same check for a name a command takes from what a folder holds (a data file, a register row,
// a record) rather than one it holds already: where a run's record stands at the name, in folder or
// in the folder a register row of the name names (a move's row names the folder it leaves until
// its last step), or on the server engine a project a placing set aside at the name (standingAside),
// the name is held under the repair's number while it is settled. The refusal when the name cannot
// be held, another user's run is still at work there or what stands cannot be settled now, ""
// otherwise; settled, when given, is told whether something was settled. Throws on a database
// error.
std::string settleNameAt(const OperationServices& services, const std::string& name, const std::string& folder,
                         bool* settled = nullptr);

// What a run on the project name is told when a placing's record of the name still stands after
// settling (end): another user's run at work there, named as the lock table names it (AtWork), or
// a run that cannot be settled now (Left, or AtWork naming nobody: another settling at work on
// it); "" otherwise.
std::string placingRefusal(const std::string& name, PlacingEnd end, const PlacingRecord& record);

// On the server engine a project a placing replaces is set aside under a name of its own until
// its replacement is in place: "<db>_replaced", numbered on ("<db>_replaced2") past a name a
// project already has. A catalogued name of that form is a set-aside one only while no project
// is registered under it.
std::string freeAsideName(const OperationServices& services, const std::string& db);
// The database a set-aside name stands for ("Q80_甲" of "Q80_甲_replaced2"); empty: no such name.
std::string setAsideOwner(std::string_view name);
// The set-aside project of db standing in the catalogue, if any.
std::optional<std::string> standingAside(const OperationServices& services, const std::string& db);

// The names of the placings killed half-way that stand in CurrentFolder (records beside the data
// files, a move's or a removal's into the trash among them; on the server engine the projects set
// aside). Throws when the folder or the catalogue cannot be read.
std::vector<std::string> standingPlacings(OperationServices services);
// Each of them settled as the next run on its name would settle it, held meanwhile under the
// repair's number, when no live user holds the name and the user's own row holds nothing (the
// project list is read between commands too); then the projects new-project creations killed
// half-way placed there (settleKilledCreations, creation_leftovers.h). The temporary files of
// killed whole-file writes in the folder go first (platform::files::disk::sweepTemporariesIn),
// and the plan data root is settled with them (shell::plan_sets::settlePlanDataRoot: the copies,
// restores and outputs of plan data sets killed half-way).
// The names of the placings taken back, for the message (a move or a removal put back is none);
// leftAsItIs, when given, gets the names of the moves and removals whose files were left as they
// are (PlacingEnd::LeftAsItIs) and still stand in the folder; setsLeft what the plan data root's
// settling says of the works it left as they are (a rename's set in its work name); said what is to
// be said of the runs it finished (a rename, whose project the list offers under its new name).
std::vector<std::string> settleStandingPlacings(OperationServices services,
                                                std::vector<std::string>* leftAsItIs = nullptr,
                                                std::vector<std::string>* setsLeft = nullptr,
                                                std::vector<std::string>* said = nullptr);
// What comes before a project of CurrentFolder is offered or opened (the project list, the
// batch): its standing placings settled, and the names taken back and those left as they are said
// in one message, with what the plan data root's settling left as it is.
std::vector<std::string> settleKilledPlacings(OperationServices services);

// A name no project has is still kept by what a project of it left of itself without its
// catalogue and register rows: on a server of the server engine its schema (nameLeftWithoutRow),
// on a server root a file of its set in CurrentFolder, the name's letter case and width folded (a
// journal alone too: it would be played into a new file of the name; an old log file alone does
// not count). The refusal of a restore to the name, leftOverSchemaText or leftOverFileText
// (run_messages.h); "" when nothing is left. Asked of a name the catalogue does not hold, before
// anything is copied; throws when the server cannot be asked.
std::string leftOverRefusal(const OperationServices& services, const std::string& name);
// The register row of name when it names another folder than `folder`, the one a command would
// register the project in (the folders compared as sameFolder compares them, so a row an earlier
// version spelt without its last backslash or in another width names the same folder). That row
// is another folder's project, or the row of one a move killed half-way is still taking out of
// it (the row names the folder the move leaves until its last step, and that folder's list
// settles it): no command takes it over, and each refuses the name before any step
// (registeredInText, run_messages.h). Throws on a database error.
std::optional<RegisterRow> registeredElsewhere(platform::db::Connection& basicInfo, const std::string& name,
                                               const std::string& folder);

// The files of db's set in folder that keep its name so (letter case and width folded, an old
// log file alone left out), in name order; none when the name is free there.
std::vector<std::filesystem::path> nameKeepingFiles(const std::filesystem::path& folder, const std::string& db);

// "ﾌｧｲﾙ名にｽﾍﾟｰｽが含まれています。" and the other refusals of a new project name that need no
// server: a space of either width, then the rule and messages of a new project's name (a
// character no file name carries, a control character, over 80 bytes, too long for a file of a
// folder whose names hold fileNameMax bytes, the template's name), then the same name as the
// source (letter case and width folded). "" when the name passes.
std::string newNameRefusal(std::string_view source, std::string_view target, std::size_t fileNameMax = 255);

}  // namespace estimator::project::operations
