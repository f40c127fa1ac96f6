#pragma once
// A reader of a set of files (a plan data set: its copy, its compressed save, an import of it,
// the plan editor's load) in a folder other users write to takes one save of the set whole, and
// the set's own files alone.
//
// What a killed writer left in the set is finished first (file_set.h settleForReading); a set
// whose writer is still at work, or under a damaged record, is not read. The folder is held as it
// stands at its name (no link followed there) and listed without following a link: a link in the
// set is no file of it, whatever it names (another user's file elsewhere, a file of the set, a
// folder, nothing), and refuses the reading, named. Each file is opened through the folder,
// never through a link, and what it is (its identity, size and times of last write and change)
// taken from the open file. Once read, the set is listed again: where any of its files is not
// the one read, a name came or went, or a writer's swap record stands, another save came while
// it was read and the set is read again, a few times at most, then refused as being written.
//
// Why this check holds against the writers of a set: every writer puts a file in place by a
// rename (writeFileSetWhole, the drawing's save, a whole-file write), so a file replaced has
// another identity; a file written in place, renamed away and back, or given a second name has
// another time of change, which no user can set; and writeFileSetWhole writes its record before
// it moves the first file and removes it after the last, so with no record standing after the
// listing and every file as listed at the end, no save was part-way while the set was read.
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/new_folder.h"

namespace platform::files {

// What a reading of a set ended in.
enum class SetRead {
  Whole,    // read as one save, the reader's body ran to its end
  AtWork,   // a writer at work in it (or of another computer), or it kept changing as it was read
  Damaged,  // under a record that is no whole one (fileSetRecordDamaged)
  Link,     // a link in it (SetReadEnd::link names it)
};

struct SetReadEnd {
  SetRead read = SetRead::Whole;
  std::filesystem::path link;  // the link's name in the set
  bool whole() const { return read == SetRead::Whole; }
};

// The words of a link in a set, naming it (its name in the set).
std::string linkInSetText(const std::filesystem::path& link);
// The words a reader refuses a set with: `subject` names the set ("伏図データ「N」は") and
// `cannot` says what the reader cannot do ("圧縮保存できません"): while a writer is at work
// subject + "書き込み中のため" + cannot + "。書き込みが終わってから、もう一度実行してください。",
// under a damaged record subject + cannot + "。" + damagedRecordText(folder), for a link
// subject + cannot + "。" + linkInSetText(link). Nothing for a set read whole.
std::string setRefusalText(const SetReadEnd& end, const std::filesystem::path& folder, std::string_view subject,
                           std::string_view cannot);

// What a file of a set is while it keeps its bytes: identity, kind, size and the times of its last
// write and change (the last of which no user can set).
struct FileStamp {
  std::string identity;
  mode_t kind = 0;
  off_t size = 0;
  timespec written{}, changed{};
  bool operator==(const FileStamp& other) const;
};

// A file of the set open to read; closed when it goes.
class SetFile {
 public:
  explicit SetFile(int fd) : fd_(fd) {}
  ~SetFile();
  SetFile(SetFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  SetFile& operator=(SetFile&&) = delete;
  SetFile(const SetFile&) = delete;
  int fd() const { return fd_; }
  // The descriptor handed on to a reader that closes it itself.
  int release();

 private:
  int fd_;
};

// The set as one reading listed it, handed to the reader's body.
class SetFiles {
 public:
  struct Listed {
    HeldFolder::Entry entry;
    FileStamp stamp;
  };

  // Every entry of the set but the temporary files of whole-file writes at work, in name order:
  // its files and folders (no link: a link refused the reading before the body ran).
  const std::vector<HeldFolder::Entry>& entries() const { return entries_; }
  // The names of its files, in name order.
  std::vector<std::filesystem::path> files() const;
  // The folder as held, for a reader that opens the set's files by their paths itself: it reaches
  // the folder read whatever another user puts at its name meanwhile (HeldFolder::throughHandle).
  // A link such a reader is given at a file's name after the listing is found by the check, and
  // what it read through it is never used.
  // Where nothing stands at the set's name (SetReading::absent), its name.
  std::filesystem::path folder() const { return held_ ? held_->throughHandle() : said_; }
  // A file of the set opened through the folder, never through a link; the file must be the one
  // listed, as it was (else the reading starts again). A name the listing did not find: ENOENT;
  // a failure to open: std::filesystem::filesystem_error naming it.
  SetFile open(const std::filesystem::path& name) const;
  // Whether the set is still as listed: the same entries, each file the one listed as it was, and
  // no swap record. A reader that puts what it read to use before the body ends (an import before
  // its commit) confirms it so; where it is not, the reading starts again from there.
  void confirmUnchanged();

  SetFiles(const HeldFolder* held, std::vector<Listed> listed, const std::filesystem::path& said)
      : held_(held), listed_(std::move(listed)), said_(said) {
    for (const Listed& l : listed_) entries_.push_back(l.entry);
  }
  bool unchanged() const;
  bool confirmed() const { return confirmed_; }

 private:
  const HeldFolder* held_;
  std::vector<Listed> listed_;
  std::vector<HeldFolder::Entry> entries_;
  std::filesystem::path said_;
  bool confirmed_ = false;
};

struct SetReading {
  // What a killed writer of the set left finished first (settleForReading), and a set whose
  // writer is at work refused; false for a folder no writer of ours writes (an older version's
  // set, taken over), which is read as it stands.
  bool settle = true;
  // How many times a set that changed as it was read is read.
  int tries = 3;
  // Where nothing stands at the set's name: the reading fails (std::filesystem::filesystem_error,
  // ENOENT), or the set is read as one without files (for a reader that says each file it misses),
  // while nothing comes there as it is read.
  enum class Absent { Fails, NoFiles } absent = Absent::Fails;
};

// The set in `folder` read by `read` as one save whole, as above. The body is called again from
// its start when another save changed the set as it read it (its earlier results the caller's to
// drop: a body starts each reading afresh). What the body throws goes to the caller, and so do a
// failure to settle or to hold the set (std::filesystem::filesystem_error: no folder there, a
// link at its name). The kill point "set_reading.read" comes just after the listing, and
// "set_reading.check" just before the set is checked after the body.
SetReadEnd readSetWhole(const std::filesystem::path& folder, const std::function<void(SetFiles&)>& read,
                        const SetReading& how = {});

// The first steps of a reading alone, for a reader that asks something of the set's names before
// it reads (a question about files missing): the set settled, held and listed, or why not.
SetReadEnd checkSetForReading(const std::filesystem::path& folder, const SetReading& how = {});

}  // namespace platform::files
