#pragma once
// The files of one project database on disk. A database is one file, "Q80_" + name + ".mdf";
// beside it may lie its journal ("-journal", "-wal", "-shm") and, in data brought over from
// older versions, a log file (".ldf"). Moving, deleting and trashing a project treat all of them
// as one set, so no journal is left behind to be mistaken for another database's.
//
// A move puts the data file last and takes it back first: while a move is under way the data
// file is either where it was or where it goes, never in neither place, and a move that fails
// half-way is undone before the failure is reported.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/disk/whole_file.h"
#include "platform/files/file_identity.h"

namespace platform::files::disk {
class TakenFile;
}

namespace estimator::project {

// The suffixes a database's files may carry besides ".mdf", in the order they are handled.
const std::vector<std::string>& projectFileCompanions();

// Whether a file name belongs to some project's file set: "Q80_" + name + ".mdf" or ".ldf" (any
// case of the extension) or one of the journal suffixes after ".mdf".
bool isProjectFileName(std::string_view fileName);

// The database name of a data file name ("Q80_x.mdf" -> "Q80_x"), or "" when the name is not a
// data file (extension compared without regard to case).
std::string databaseOfDataFile(std::string_view fileName);

// Whether a file itself stands at the name, never a link (to a file or not) nor a folder: what a
// project's data file is in a shared folder, where another user's link at the name is no
// project's (no reader of a folder takes one for a data file).
bool isFileItself(const std::filesystem::path& name);

// The members of a database's set that exist in folder, the data file last.
std::vector<std::filesystem::path> projectFileSet(const std::filesystem::path& folder, std::string_view dbName);

// A file of a project's set found not where a placing takes it from, or something else than it at
// the name the placing gave it: another user renamed it away and put something of theirs (a link,
// a file of their own) in its place before or as it was placed (placeDataFile). Said in the
// user's terms by fileErrorText (file_error_text.h), naming the project.
class DataFileMoved : public std::filesystem::filesystem_error {
 public:
  // keptAside: the name at which the run found something else and took it off that name, which
  // it could not give back because the name was taken again meanwhile ("" where it went back).
  DataFileMoved(const std::filesystem::path& from, const std::filesystem::path& to, std::string keptAside = {});
  // The project whose file it is (its name without "Q80_"): that of the name it was taken from, or
  // for a work file (a copy's ".new") that of the name it was to take; the file's name for any
  // other file.
  const std::string& project() const { return project_; }
  const std::string& keptAside() const { return keptAside_; }

 private:
  std::string project_, keptAside_;
};
// The DataFileMoved of a file taken (platform::files::disk::TakenFile) that was not the one of its
// identity: naming the name where what it took waits, when that could not go back.
DataFileMoved takenOtherThan(const platform::files::disk::TakenFile& taken, const std::filesystem::path& from,
                             const std::filesystem::path& to);

// How a placed file takes its new name: renamed, or linked there with its old name kept as a
// second link to it (where the file system takes links; renamed elsewhere).
enum class PlaceBy { Rename, Link };

// The file at `from`, whose identity (fileIdentity) the run took from the file it wrote or found,
// given the name `to` as a held folder is placed (platform::files::HeldFolder::placeAt), for
// every placing of a project's file in a shared folder: only where nothing, a link included,
// stands at `to` (EEXIST naming `to`); `from` found to be that file itself, no link, just before
// (else DataFileMoved, nothing placed); and `to` found to hold it after (else what the rename
// placed there, which another user swapped in for it, is taken back: a second link unlinked,
// anything else, a link itself never followed, renamed back where it was taken from, never
// replacing (a link that cannot go back unlinked); then DataFileMoved). True when `from` still names the file (PlaceBy::Link where links are taken).
// The fault point "project_files.placing" comes between the check and the rename. Throws
// std::filesystem::filesystem_error.
bool placeDataFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string_view identity,
                   PlaceBy by = PlaceBy::Rename);
// The file at the name removed only where it is the entry of that identity (a link of it is the
// link itself, never what it names), taken off the name
// first and looked at where it was taken to (platform::files::disk::TakenFile): a file another
// user put at a name of the run's own meanwhile stays, and goes back to the name where the take
// found it. Nothing is thrown.
void removeFileOf(const std::filesystem::path& file, std::string_view identity);
// A symbolic link at the name removed, never followed (no placing makes one a project's file);
// anything else there stays. True when one was removed.
bool removeLinkAt(const std::filesystem::path& name);

// How a move treats a file of the name in the target: Replace (the trash, whose entries a later
// removal of the name replaces) or Refuse (a folder of the data tree: another project's file
// there is never replaced, and each file is placed by placeDataFile).
enum class MoveOver { Replace, Refuse };

// A file of a project's set as a run found it before its record, which names the set: its suffix
// after the database name (".ldf", ".mdf" …) and its identity (fileIdentity). The run's later steps
// act on these files alone (deleteListedFiles, moveListedFiles), each taken by its identity, and
// never list the set again.
struct ListedFile {
  std::string suffix;
  std::string identity;
};
// The set of dbName in folder as it stands (projectFileSet), the data file last, each file with
// its identity.
std::vector<ListedFile> listProjectFiles(const std::filesystem::path& folder, std::string_view dbName);
// The suffixes of a listed set, in its order (what a record's set line names).
std::vector<std::string> suffixesOf(const std::vector<ListedFile>& listed);
// The identity of a listed set's data file ("" when it has none).
std::string dataFileOf(const std::vector<ListedFile>& listed);

// Moves the set of dbName from one folder to another, as listed now (listProjectFiles, then
// moveListedFiles). Replace: over files of the same names there,
// and the companions there of an earlier set that this set lacks removed; Refuse: only where
// nothing stands at a name of the set there (its files' names and the companions it lacks,
// looked at again before the data file goes: a name taken is EEXIST naming it, and nothing there
// is removed), each file the one its identity named when the set was listed (a file swapped:
// DataFileMoved).
// Within one file system each file is renamed; across file systems it is copied to a temporary
// name beside its target, flushed, renamed into place and then removed from the source. Throws
// std::filesystem::filesystem_error when a file cannot be moved, after moving back what it had
// moved already. only, when given: the suffixes of the files to move (a move taken back moves
// only what it moved; another file of the set's names stays).
void moveProjectFiles(std::string_view dbName, const std::filesystem::path& from, const std::filesystem::path& to,
                      MoveOver over = MoveOver::Replace, const std::vector<std::string>& only = {});
// The same move of a set a run listed before its record (listed), acting on those files alone,
// each by its identity: Replace takes every file first (platform::files::disk::TakenFile) and
// checks it where it was taken to, so that anything at a name of the set that is not the file
// listed (another user's file or link, put there since) stops the move before anything of the
// set goes (DataFileMoved), each taken file back at its name; across file systems a link of the
// set is carried as the link, never followed. Refuse places each by placeDataFile. A companion
// gone since it was listed is none; a data file gone is DataFileMoved. The set as it stands in
// `to` then (each file's identity there: a copy's across file systems), for a move back.
std::vector<ListedFile> moveListedFiles(std::string_view dbName, const std::filesystem::path& from,
                                        const std::filesystem::path& to, const std::vector<ListedFile>& listed,
                                        MoveOver over = MoveOver::Replace);
// What a moveProjectFiles from `from` to `to` (MoveOver::Refuse) killed before it moved the data
// file had moved, put back: each file of the set in `to` back under its name in `from` (never
// over a file there), and one that `from` still has removed from `to` where it is the move's own
// (copied across file systems before its source went: the source's bytes; or a second link of
// it); another file at
// the name in `to` came later and stays, as does one at a name the moved set lacked (members: the
// suffixes of its files when the move began; none known: every name of the set). Nothing else in
// `from` is touched. Throws std::filesystem::filesystem_error when a file cannot be put back.
void putBackMovedFiles(std::string_view dbName, const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::vector<std::string>& members = {});
// The same move (MoveOver::Replace) finished instead: the rest of the set in `from` moved, the
// data file last, each the file at its name as it goes (a link carried as the link), the data file
// only where it is the one of dataIdentity (the file the record names: another file at its name
// stays, DataFileMoved), and in `to` the companions of an earlier set that the set lacked when its
// move began (`members`, the suffixes of its files then) removed, as the whole move removes them.
// Throws std::filesystem::filesystem_error when a file cannot be moved.
void finishMovingFiles(std::string_view dbName, const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::vector<std::string>& members, std::string_view dataIdentity);

// Writes a file's data out to the disk (fsync); throws std::filesystem::filesystem_error.
void flushFile(const std::filesystem::path& file);
// A copy of from at to, written whole (platform::files::WholeFileWriter: a temporary file of its
// own beside to, never through a link planted at to, on the disk before it takes the name): the
// identity of the copy written, for the placing that follows (placeDataFile). Throws
// std::filesystem::filesystem_error naming from and to, as std::filesystem::copy_file.
// With an identity, from is opened without following a link and must be the file of that
// identity (else DataFileMoved, nothing made). Placing::NewName, for a run's work file (a copy's
// or a restore's "Q80_x.new", creationFileName): the name given only where nothing stands there;
// a file or link another user put there is left as it is, neither replaced nor followed
// (workFileTaken).
std::string copyFileFlushed(const std::filesystem::path& from, const std::filesystem::path& to,
                            const std::string& what = "copy", std::string_view identity = {},
                            platform::files::disk::Placing placing = platform::files::disk::Placing::Replace);
// The stop of a run that found the name of its work file ("Q80_x.new") taken as its whole copy
// was to be given it: the file of project x taken by another operation (DataFileMoved).
DataFileMoved workFileTaken(const std::filesystem::path& workFile);
// A copy of from in a new file at `to`, made only where nothing stood there (never through a link,
// never over a file), on the disk: its identity, for the placing that follows. With `mode`, a
// file made (those rights, and the group's of a folder that shares them); without, the file
// carried (a move to another file system): the rights of from exactly, from its first byte, as a
// rename keeps them, never a set-user, set-group or sticky bit. The kill point "project_files.copied" comes once it is whole. Throws
// std::filesystem::filesystem_error naming from and to, what its operation.
// With an identity, from is opened without following a link and must be the file of that
// identity (else DataFileMoved, nothing made).
std::string copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& what,
                          std::optional<std::filesystem::perms> mode = std::nullopt, std::string_view identity = {});
// The same on a worker thread, for a fresh copy whose source stays where it is: the copy is
// published at once and reaches the disk a moment later, so a power failure in between can cost
// the copy but nothing it was copied from. The file is opened here, so a rename or a delete
// meanwhile does not matter; the flush starts at startLaterFlushes, which the operation calls
// once its own commits are done (a commit made while the disk writes the copy waits for it).
// Throws std::filesystem::filesystem_error when the file cannot be opened.
void flushFileLater(const std::filesystem::path& file);
void startLaterFlushes();
// Starts what is still waiting and waits until every later flush has ended; the number of those
// that failed since the last call. The program's end waits as well.
int waitForLaterFlushes();
// Deletes the set of dbName from folder, the data file last, so that a failure leaves the data
// file in place. With dataIdentity (the file a record names) the data file is taken off its name
// and checked where it was taken to before it goes (platform::files::disk::TakenFile): another
// file or link at its name stays, and is DataFileMoved. Throws std::filesystem::filesystem_error
// on the first file that cannot be deleted.
void deleteProjectFiles(std::string_view dbName, const std::filesystem::path& folder, std::string_view dataIdentity = {});
// Deletes the files of a set a run listed before its record (listed) from folder: every one taken
// first (platform::files::disk::TakenFile) and checked where it was taken to, then each removed
// there, the data file last. Anything at a name of the set that is not the file listed (another
// user's file or link, put there since) stops the delete before anything of the set goes
// (DataFileMoved), each taken file back at its name; a companion gone since is none, a data file
// gone is DataFileMoved. Throws std::filesystem::filesystem_error on the first file that cannot
// be deleted, those not yet removed (the data file among them) back at their names.
void deleteListedFiles(std::string_view dbName, const std::filesystem::path& folder, const std::vector<ListedFile>& listed);

// The record a run on a project's files keeps beside its data file ("Q80_x.mdf.placing") from
// before its first change until its own work is whole, so that the next run on the name, the
// repair and the project list's reading finish or take back what a run killed half-way left
// (operations/project_copy.h, settlePlacing). Written whole, never through a link planted at its
// name and never over a record standing there (another run's, live or killed): the kind, its
// value, the kind's further lines, "end", then "file <the identity of the data file it acts on>"
// (fileIdentity), where the readers of earlier versions, which stop at the end, do not see it.
//   new | replace   a copy's or restore's placing: the replaced project's register row as it was
//                   (its text), "file <device and inode of the placed file>"; a replace's after the
//                   file line, "aside <the identity of the replaced project's data file, which it
//                   sets aside>"
//   move            a move to another folder, the record in the folder it leaves: the target
//                   folder (hex), "date <register date, YYYY/MM/DD; empty: the day it settles>";
//                   the data file moved; after the file line, "set <the suffixes of its files
//                   then, data file last>"
//   trash           a removal into the trash: "attached" when the project was attached from the
//                   folder, else "detached"; "set <the suffixes of its files then, data file last>";
//                   "user <the login name of who removes it, hex>"; the data file removed
//   delete          a removal for good: the same lines as trash
//   rename          a rename in its folder, the record at the name it leaves: the new name (hex); the
//                   data file renamed; after the file line, "set <the suffixes of its files then>"
// The user line and the file line after the end are missing from the records of earlier versions:
// a move's or a removal's record of theirs cannot tell its data file from a later one of the name.
// A record is written whole, so one that ends before its "end" or holds a line garbled was damaged
// since (or, a copy's, cut short by an earlier version that wrote it in place).
struct PlacingRecord {
  std::string kind = {};
  bool complete = false;     // false: cut short, or garbled (a trash's or delete's member that is no file
                             // of a set)
  // Whether it tells what its settling decides by, each line whole: the kind and, for new and
  // replace the row, for move the folder (one of the root) and the date, for trash and delete
  // attached or detached, for rename the new name (one a rename gives: no folder in it). One that
  // does not (empty, another user's bytes) is no record to act on.
  bool told = false;
  std::string row = {};      // new, replace
  // The identity (fileIdentity) of the data file the run acts on: the file a copy places, the one a
  // move or a removal takes away ("" in records of earlier versions, in one whose line is garbled
  // into no identity, or no data file was there).
  std::string placed = {};
  std::string folder = {};   // move
  std::string date = {};     // move
  bool attached = false;     // trash, delete
  std::vector<std::string> members = {};  // trash, delete, move: ".ldf", ".mdf" … (none in a move's record of
                                          // an earlier version)
  std::string user = {};     // trash, delete ("" in records of earlier versions)
  // replace: the identity of the replaced project's data file, the one the run sets aside and then
  // removes or puts back ("" in records of earlier versions, or garbled into no identity).
  std::string aside = {};
  std::string newName = {};  // rename
};
// The most any reader takes of a placing's record. The longest a writer writes is a few kilobytes
// (a replaced project's register row in hexadecimal, its fields held to their columns' lengths; a
// folder's name; a login name): a file at the name that holds more is no whole record, and is
// read as one that tells nothing.
inline constexpr std::size_t kPlacingRecordMost = std::size_t{1} << 20;
std::string placingRecordName(std::string_view dbName);
// Throws std::filesystem::filesystem_error, EEXIST when a record stands at the name; the record is
// on the disk when it returns, or, not flushed, under its name for the caller to flush (flushFile,
// then its folder once: a batch of records pays for one commit of the file system's journal, not
// two for each). The identity of the record written, for removeOwnRecord.
std::string writePlacingRecord(const std::filesystem::path& file, const PlacingRecord& record, bool flushed = true);
// Nothing when no record stands at the name; read within kPlacingRecordMost, never through a link.
std::optional<PlacingRecord> readPlacingRecord(const std::filesystem::path& file);
// The same of a record's bytes (a settling reads them through its claim, RecordClaim).
PlacingRecord parsePlacingRecord(std::string_view text);
// The record a run wrote (identity: what writePlacingRecord answered) removed once the run's work
// is whole; a record of another run at the name (its own written after a settling removed this
// one) is left. Nothing when identity is empty.
void removeOwnRecord(const std::filesystem::path& file, const std::string& identity);
// The refusal of a run on a project whose name another run's record still holds (a run at work,
// or one killed that the project list's reading settles).
std::string recordInTheWayText(std::string_view name);

// The name a new project's database is built under until it is complete: "Q80_x.new" beside
// the data file "Q80_x.mdf" (as long, so a name that fits as a data file with its journal fits
// here too). While a creation finishes, this name is a second link to the data file.
std::string creationFileName(std::string_view dbName);
// Whether a file name is left over by a creation that did not finish: "Q80_" + name + ".new",
// its journal, or the ".mdf.copying" copy of earlier versions. Such files belong to no project.
bool isCreationLeftover(std::string_view fileName);
// The database name such a file is left for ("Q80_x.new", "Q80_x.new-journal", "Q80_x.mdf.copying"
// -> "Q80_x"), or "" for any other file.
std::string databaseOfCreationLeftover(std::string_view fileName);
// The database name of a creation file name ("Q80_x.new" -> "Q80_x"), or "".
std::string databaseOfCreationFile(std::string_view fileName);
// The database name of a file a run took off a name of that project's (its data file, a
// companion, the project a copy sets aside, a copy's or a creation's work file) to a work name of
// its own ("Q80_x.mdf.<process>-<computer>-<n>.taken~", platform/files/disk/taken_file.h) and may
// have left there, killed (a run of this computer still at work: none); "" for any other name.
std::string databaseOfTakenFile(std::string_view fileName);

// The members of the file sets in folder whose database name equals dbName under the register's
// comparison (letter case and width folded), exact spelling included.
std::vector<std::filesystem::path> foldedProjectFileSet(const std::filesystem::path& folder, std::string_view dbName);

// Gives the file `from` the name `to` without ever replacing a file that has that name. With
// keepSource the source stays as a second link to the same file (where the file system allows
// links; elsewhere it is renamed and the answer is false). True when `from` still exists. Throws
// std::filesystem::filesystem_error, EEXIST when `to` exists. A project's file in a shared folder
// is placed by placeDataFile, which checks the names before and after this. With the identity of
// the file at `from`, where the file system cannot refuse a replacing rename, the file is first
// taken off `from` (platform::files::disk::TakenFile) and renamed from there, so that the removal
// of its old name never removes a file another user put at it meanwhile (DataFileMoved when
// another file stands there: it stays).
bool placeWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, bool keepSource,
                           std::string_view identity = {});

// True when both names exist and are links to one file.
bool sameFileLinks(const std::filesystem::path& a, const std::filesystem::path& b);
// `name` removed where it is a second link of the file at `kept` (a rename killed between a file's
// new name and the removal of its old one): taken off the name first
// (platform::files::disk::TakenFile) and removed where it was taken to only while it still is one,
// so that what another user put at the name meanwhile goes back there. True when it was removed.
// Nothing is thrown.
bool removeSecondLink(const std::filesystem::path& name, const std::filesystem::path& kept);
// What tells one file from another while it keeps its data (a rename or a write in place keeps
// it), as the records name their data file: its inode and its birth time, the device left out
// (platform/files/file_identity.h).
using platform::files::fileIdentity;
using platform::files::isFileOf;

// "yyyy/mm/dd  H:mm:ss" of a file's last write, as the overwrite questions show it; "" when it
// cannot be read.
std::string fileWrittenAt(const std::filesystem::path& file);

}  // namespace estimator::project
