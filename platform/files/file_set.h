#pragma once
// Files written into a folder as one set, all new or all as they were: the plan editor's
// earthwork results, the files a plan data output hands the plan editor. The old files that go
// with the set (listed as removed) go with it in the same way.
//
// The set's record (kFileSetRecord) is written whole first, saying "writing" and naming each file
// that takes part; every new file is then written whole as "<name>.new"; the record then says
// "forward", and the old files move to "<name>.old" while the new ones take their names; the old
// ones and the record go last. A failed swap rewrites the record to "back" and puts every old
// file back. A run killed part-way is settled by the next write into the folder, or by a settling
// of the folder (settleFileSet): the old set while the record says "writing" or "back", the new
// one once it says "forward". The record's first line names its writer (owner_record.h), so
// that a settling between commands takes over only a set whose writer has ended.
//
// Before the record, a notice of the swap is written whole beside the folder, in its parent
// ("<folder>.swapping", the writer's owner record), and it goes after the record: a settling of
// the parent (the plan data root, which holds a folder a set) finds the sets a killed writer left
// from the parent's own names, without looking into every folder (settleNoticedSet). A notice
// that cannot be written leaves the write as it is: the set is still settled by its next writer
// and by its readers (settleForReading).
//
// Record: "<way>\t<process>\t<computer>", then a line a file, its name, a tab and 0 (a new file
// where none was), 1 (a new file over an old one) or 2 (an old file going with the set). Records
// of earlier versions ("<way>" alone, files 0 and 1) are read the same way, their writer unknown.
// A name is written as it is (tabs, backslashes and any other byte of a file name included),
// unless a name of the set holds a line feed: then the first line ends in "\tescaped" and every
// name has its backslashes doubled and its line feeds written as a backslash and "n". A line
// feed in a name of an earlier version's record (written as it is) is read where its lines read
// one way: a line that does not end in a tab and a part goes on in the next.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::files {

inline constexpr const char* kFileSetRecord = "FILESET.SWP";
inline constexpr std::string_view kSwapNoticeEnd = ".swapping";
// What a new file of the set is written under until it takes its name ("<name>.new").
inline constexpr std::string_view kNewFileEnd = ".new";

// "<folder>.swapping" in the folder's parent; empty for a folder without a name of its own.
std::filesystem::path swapNoticeOf(const std::filesystem::path& folder);

using RenameFile = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)>;

struct FileSetWrite {
  // Old files of the folder that go with the new set (a name also written is simply replaced).
  std::vector<std::string> removed;
  // For tests: how the swap renames a file.
  RenameFile rename;
  // Why the write failed, in the user's words (the file of the set by its own name, or the folder,
  // and the cause), when given; and the system's code of it.
  std::string* error = nullptr;
  std::error_code* code = nullptr;
  // Set when the write stopped because another writer of the folder took its set over meanwhile
  // (the next writer settles a record it finds as a killed run's and writes its own set): the
  // folder is that writer's then, and this one touched nothing more of it (takenOverText).
  bool* takenOver = nullptr;
};

// Writes every (name, bytes) into the folder as one set, as above. False (the set as this write
// found it, or as the writer that took it over leaves it) on failure: the folder missing, a folder at the name of a file of the set, a record of another
// writer's that is no whole one, a file that cannot be written or moved, another writer that took
// the set over meanwhile (FileSetWrite::takenOver).
bool writeFileSetWhole(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& files,
                       const FileSetWrite& how = {});

// The words of a write whose set another writer took over, naming the folder.
std::string takenOverText(const std::filesystem::path& folder);

// Whose set a settling finishes: any record (the next writer of the folder), or only one whose
// writer ran on this computer and has ended, or is not named (a settling between commands, which
// must not take over a set another program is still writing).
enum class SetWriters { Any, Ended };

// Finishes the set a killed writeFileSetWhole left in the folder, as its record says, and removes
// what the killed whole-file writes of the folder left and the notice beside it where the
// notice's writer has ended; true when there was one to finish. A
// record that is not a whole one (or not a plain file) is left alone. Throws
// std::filesystem::filesystem_error when a file cannot be moved.
bool settleFileSet(const std::filesystem::path& folder, SetWriters writers = SetWriters::Any);

// For a settling of the parent, on a notice beside the folder: the set finished as
// settleFileSet(folder, SetWriters::Ended) finishes it, what killed whole-file writes left in the
// folder removed, and the notice removed once no record stands in the folder and the notice's
// writer ran on this computer and has ended (or it is no owner record); a notice of a writer at
// work, or of another computer, stays. True when a set was finished or a notice removed. Throws
// std::filesystem::filesystem_error when a file cannot be moved.
bool settleNoticedSet(const std::filesystem::path& folder);

// For a reader of the folder's files (an import, a copy of the set): what a killed writer left
// finished first, as a settling between commands finishes it (SetWriters::Ended), with what the
// killed whole-file writes of the folder left; then whether the files are one whole set to read.
// False while a record still stands: its writer still at work, or of another computer (whose end
// cannot be told here), or a record that is not a whole one of ours (fileSetRecordDamaged); the
// reader refuses then and changes nothing. Throws std::filesystem::filesystem_error when a file
// cannot be moved.
bool settleForReading(const std::filesystem::path& folder);

// Whether the folder's record is damaged: something stands at its name that is no whole record
// of a writer (cut short, garbled, not a plain file, unreadable, or longer than any record: every
// read of a record stops at one bound, 64 MiB). No writer, reader or settling takes such a set,
// nor removes the record: the set stays refused until the record is taken away. A writer whose own
// record is made so while it writes stops there, touching nothing more, in the same words.
bool fileSetRecordDamaged(const std::filesystem::path& folder);
// The words that refuse a set for its damaged record, naming the record's path and saying that
// taking it away frees the set.
std::string damagedRecordText(const std::filesystem::path& folder);

}  // namespace platform::files
