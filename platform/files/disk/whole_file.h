#pragma once
// A file written whole or not at all, for every file the programs write in place of another (the
// files a user hands on, exports, dumps, archives, settings): the bytes go into a temporary file
// beside the target, made exclusively under a name of this write alone and never through a link
// planted there, are flushed to the disk, and only then is the file renamed over the target. A
// failure leaves the target as it was and no temporary file behind; what a killed write left is
// removed by the next write of the target (sweepTemporaries). Every write passes the kill point
// "whole_file.written" (platform/faults) with its bytes on the disk, before the rename.
//
//   WholeFileWriter out(target);        // or writeFileWhole(target, bytes) for bytes at hand
//   out.stream() << ...;                // or out.write(bytes)
//   if (!out.commit()) say(out.errorText());
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::files::disk {

// A name beside target for one write alone, never handed out twice (for a writer that makes its
// file itself, as NewFile does, and renames it over target): "<target>.<process>-<computer>-<n>.tmp~",
// the computer as eight hex digits of its name (computerTag), so that what a killed write left
// is known for its writer's.
std::filesystem::path temporaryName(const std::filesystem::path& target);
// The same form for a work name of another kind, ending in `end` instead (".tmp~" is a
// temporary name's): "<target>.<process>-<computer>-<n><end>", never handed out twice.
std::filesystem::path workNameOf(const std::filesystem::path& target, std::string_view end);
// The target's file name and the process of such a name ending in `end`, and whether its process
// ran on this computer; false for any other name.
bool readWorkName(std::string_view fileName, std::string_view end, std::string& target, long& pid, bool& thisComputer);
// The most bytes temporaryName adds to the target's name: "." + a process number (7 digits, the
// most Linux gives) + "-" + the computer's 8 hex digits + "-" + a serial (10 digits) + ".tmp~".
inline constexpr std::size_t kTemporaryEndMost = 1 + 7 + 1 + 8 + 1 + 10 + 5;
// Whether a file name is such a temporary name (of any computer's writer): no file a user keeps.
bool isTemporaryName(std::string_view fileName);
// The name of the file a temporary name is written for ("a.csv" of "a.csv.<process>-<computer>-<n>.tmp~");
// "" for any other name.
std::string temporaryTarget(std::string_view fileName);
// This computer's mark in such names; computerTag(name) the mark of the computer of that name.
std::string computerTag();
std::string computerTag(std::string_view computerName);
// Whether the process of that number on this computer has ended (a number of 0 or less never has).
bool processEnded(long pid);
// Whether the writer of a temporary name may still be at work: one of this computer whose process
// has not ended, or one of another computer, whose end cannot be told here. False for any other
// name.
bool temporaryWriterAtWork(std::string_view fileName);

// The temporary files earlier writes of target left (a process killed outright cannot remove its
// own) removed: each a file of this user (never a link, nothing followed) whose writer, named in
// it, ran on this computer and has ended. Another running write's file, one of another computer
// and any other name are left alone. How many were removed. WholeFileWriter sweeps its target
// before it writes; a writer of its own temporaryName calls it the same way. The folder is not
// listed at every call: a small one is, a large one again once the calls since its last listing
// come to an eighth of what it held or a second has passed (the target's files that listing
// found are tried at each call between), so that n writes into a folder of m cost about n + m.
int sweepTemporaries(const std::filesystem::path& target);
// The same for every target in folder, for a settling that does not know the targets.
int sweepTemporariesIn(const std::filesystem::path& folder);

// Whether the bytes go to the disk before the rename: Disk for every file that stands for the
// user's data; None for a work file that is only read and copied on (an archive's members
// extracted into a work folder), where the rename alone keeps a half file from its name.
enum class Sync { Disk, None };

// Whether the file may take the place of one of its name: Replace for every write in place of
// another; NewName for a file that must be the first and only one of its name (the record of who
// works under a shared name), whose commit fails with EEXIST when anything stands there.
enum class Placing { Replace, NewName };

// A new file made exclusively at its name: never over a name already taken, nor through a link
// planted there (the open fails: EEXIST, ELOOP), with the group's rights of a folder that shares
// them (shared_rights.h: a server root's folder), whatever the umask. Written through a buffer, as
// bytes or through stream() (whose position may be moved back over what is written); close() puts
// every byte on the disk. The first failure is kept, and the writes after it do nothing.
class NewFile {
 public:
  explicit NewFile(std::filesystem::path path);
  // A file carried over from elsewhere (a move to another file system, where a rename would have
  // kept its rights): made with these rights exactly from the first, neither the umask's nor the
  // folder's group's added (only the folder's group, as made files take it), so its bytes are never
  // open to more users than they were.
  struct Carried {
    std::filesystem::perms rights;
  };
  NewFile(std::filesystem::path path, Carried carried);
  // Closed without the flush to the disk when close() was not called; the file stays.
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Made, and nothing has failed since.
  bool ok() const;
  bool write(std::string_view bytes);
  std::ostream& stream();
  // The file cut (or filled with zeros) to size bytes; the position stays.
  bool resize(std::uint64_t size);
  // The bytes of the open descriptor `in` from offset `from` up to `size` copied on at the
  // position in the kernel, where both file systems allow it; where the copy got to (size when
  // it went whole, less for the caller to write the rest itself). `in` is only read, never closed.
  std::uint64_t copyFrom(int in, std::uint64_t from, std::uint64_t size);
  // The file's permission bits, set through its descriptor (never by a name), with the group's
  // rights the folder it is made in gives what is made there (shared_rights.h).
  bool setMode(std::filesystem::perms mode);
  // The time of the file's last write, set through its descriptor when it is closed (after its
  // last byte, which would set it anew): a file that stands for one written then.
  bool setWrittenAt(std::chrono::system_clock::time_point at);
  // The buffer written, the bytes synced to the disk (unless sync says None), the file closed.
  bool close(Sync sync = Sync::Disk);
  std::error_code error() const;
  const std::filesystem::path& path() const { return path_; }
  // The identity of the file made (file_identity.h), taken from it as it was made: "" when it
  // could not be made. A rename keeps it, so a writer that places the file finds it by it.
  const std::string& identity() const { return identity_; }

 private:
  NewFile(std::filesystem::path path, std::optional<unsigned> carried);
  class Buffer;
  std::filesystem::path path_;
  std::string identity_;
  std::unique_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
  // The mode of the folder it was made in, whose group's rights it takes (shared_rights.h).
  unsigned folderMode_ = 0;
};

class WholeFileWriter {
 public:
  explicit WholeFileWriter(std::filesystem::path target, Sync sync = Sync::Disk, Placing placing = Placing::Replace);
  // Without a commit the temporary file goes and the target stays as it was.
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  bool ok() const;
  bool write(std::string_view bytes);
  std::ostream& stream();
  bool resize(std::uint64_t size);
  std::uint64_t copyFrom(int in, std::uint64_t from, std::uint64_t size);
  bool setMode(std::filesystem::perms mode);
  bool setWrittenAt(std::chrono::system_clock::time_point at);
  // Every byte on the disk (Sync::Disk), then the name: the temporary file renamed over the target. False
  // when anything failed on the way; the temporary file is gone then and the target as it was.
  bool commit();
  std::error_code error() const;
  // The failure in the user's words ("「a.sfc」が大きすぎて書き込めません。", "「図面」が見つかりません。"
  // for a folder that is not there).
  std::string errorText() const;
  // What the failure is of, as errorText names it: the target, or its folder where the temporary
  // file could not be made there.
  const std::filesystem::path& errorAbout() const { return error_ ? about_ : target_; }
  const std::filesystem::path& target() const { return target_; }
  // The identity of the file written (NewFile::identity), which the target holds once it is
  // committed: "" when none could be made.
  std::string identity() const;

 private:
  bool failed(int err, const std::filesystem::path& about);
  // The temporary file given the target's name as placing_ allows.
  bool place(const std::filesystem::path& temp);
  std::filesystem::path target_, about_;
  std::unique_ptr<NewFile> file_;
  std::error_code error_;
  Sync sync_;
  Placing placing_;
  bool committed_ = false;
};

// False when the file could not be written; error, when given, says why in the user's words.
bool writeFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// The bytes written whole as a new file at path, only where nothing stood (Placing::NewName):
// false when it could not be written or the name is taken (code EEXIST); code, when given, gets
// the system's code of the failure.
bool createFileWhole(const std::filesystem::path& path, std::string_view bytes, std::error_code* code = nullptr);

// A copy of the file at from, written whole at to in the same way (a link at to is replaced, not
// written through); error as for writeFileWhole, naming from when it cannot be read.
bool copyFileWhole(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);
// The bytes of the file at from written on into out, for a copy placed by the caller's commit;
// false when from cannot be read (error names it) or out failed (error says why); code, when
// given, gets the system's code of the failure.
bool copyInto(const std::filesystem::path& from, WholeFileWriter& out, std::string* error = nullptr,
              std::error_code* code = nullptr);

// What an open file holds from its start (its position left alone): nothing when it cannot be
// read or holds more than `most` bytes.
std::optional<std::string> readOpenFile(int fd, std::size_t most);
// The same of the file at path, opened without following a link at the name or waiting on what
// is no file; nothing too when it cannot be opened. Where nothing is given, errno says why (the
// open's or the read's code: ELOOP for a link, EISDIR for a folder).
std::optional<std::string> readFileNoFollow(const std::filesystem::path& path, std::size_t most);

}  // namespace platform::files::disk
