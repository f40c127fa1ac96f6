#pragma once
// Who works under a name other users of a shared folder see (a work folder beside a plan data
// set, a folder's files being swapped as one set): the process and the computer, one a line
// ("<process>\n<computer>\n"), so that a settling on that computer later tells a writer that was
// killed from one still at work. The record is made whole and only where nothing stood, so two
// writers never both hold one name.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::files {

struct Owner {
  long pid = 0;
  std::string computer;
};

// This process on this computer (the computer's name as the host gives it).
Owner thisOwner();
std::string ownerText(const Owner& owner);
// The owner a record's text names; nothing for any other text.
std::optional<Owner> parseOwner(std::string_view text);
// The record at path, read without following a link in its place; nothing when there is none or
// it is no whole record.
std::optional<Owner> readOwnerRecord(const std::filesystem::path& record);
// Whether the owner's work is left for others to settle: its process ran on this computer and
// has ended. Another computer's owner is never taken for ended.
bool ownerEnded(const Owner& owner);

// Makes the record of this process at path, whole, where nothing stood; false when it could not
// (code EEXIST: another record or anything else holds the name).
bool makeOwnerRecord(const std::filesystem::path& record, std::error_code& code);

// A settling's claim on a record of a killed work it is about to settle (a work's owner record, the
// record of a swap): the record opened without following a link and locked, so that two settlings
// of one computer at once (two users of a terminal server, two programs of one user, two threads)
// never both act on one record: the second finds it claimed and leaves it, or waits for it. The
// lock goes with the claimer's process, so a claimer killed half-way leaves the record to the next
// settling, which settles the rest. Where the shared folder's mount takes no lock from this process
// (a mount without locks; one that locks only files its user may write, the record another
// user's), the claim is held without the lock, as a settling was before claims.
class RecordClaim {
 public:
  enum class Wait { No, Yes };
  explicit RecordClaim(const std::filesystem::path& record, Wait wait = Wait::No);
  ~RecordClaim();
  RecordClaim(const RecordClaim&) = delete;
  RecordClaim& operator=(const RecordClaim&) = delete;

  // Whether this claim holds the record that stands at its name: false when another settling
  // claims it, or when the name holds nothing, no plain file, or another file than the one claimed
  // (the record settled and removed meanwhile, or made anew).
  bool held() const { return held_; }
  // The record's bytes (at most `most`), read through the claim; nothing when it cannot be read
  // or holds more.
  std::optional<std::string> text(std::size_t most) const;
  // The record removed, where its name still holds the one claimed.
  void remove();

 private:
  std::filesystem::path record_;
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace platform::files
