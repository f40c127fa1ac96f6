#pragma once
// A work file of a run's own, written and read back by it alone (a document's pages held on the
// disk until they are all made), in a folder other users may write to: no name of it is ever
// there for a link or another file to take. Where the folder's file system makes files without
// a name, it is one; elsewhere it is made exclusively, never through a link, readable by its
// owner alone, under a temporary name of this process (temporaryName, so that the next such
// file in the folder removes what a process killed at that moment left) and the name is removed
// at once. Its bytes go with the object: a run that ends, fails or is killed leaves no file.
//
//   ScratchFile spool;                      // in the system's temporary folder
//   const std::uint64_t at = spool.size();
//   spool.append(bytes);
//   std::string back;
//   if (!spool.read(at, bytes.size(), back)) say(spool.errorText());
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::files::disk {

class ScratchFile {
 public:
  enum class Naming {
    Unnamed,  // a file without a name where the file system makes one, else a removed name
    Removed,  // always the removed name (the way of the file systems that make no unnamed file)
  };
  // The file in folder; the system's temporary folder (TMPDIR) when folder is empty. ok() is
  // false when it could not be made.
  explicit ScratchFile(std::filesystem::path folder = {}, Naming naming = Naming::Unnamed);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Made, and nothing has failed since. The first failure is kept; the calls after it do nothing.
  bool ok() const { return fd_ >= 0 && err_ == 0; }
  // The bytes put at the end (gathered, and written a piece at a time).
  bool append(std::string_view bytes);
  // The bytes appended so far.
  std::uint64_t size() const { return written_ + pending_.size(); }
  // size bytes from offset into out (which they replace); false when they are not all there or
  // could not be read.
  bool read(std::uint64_t offset, std::size_t size, std::string& out);
  // Emptied for use again (the disk's room given back).
  bool clear();
  std::error_code error() const { return {err_, std::generic_category()}; }
  // The failure in the user's words, naming the folder ("「tmp」を書き込む空き容量がありません。").
  std::string errorText() const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  bool fail(int err);
  bool drain();
  std::filesystem::path folder_;
  int fd_ = -1;
  int err_ = 0;
  std::uint64_t written_ = 0;
  std::string pending_;
};

}  // namespace platform::files::disk
