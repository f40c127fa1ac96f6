#pragma once
// Who works under a name other users of a shared folder see (a work folder beside a plan data
// set, a folder's files being swapped as one set): the process and the computer, one a line
// ("<process>\n<computer>\n"), so that a settling on that computer later tells a writer that was
// killed from one still at work. The record is made whole and only where nothing stood, so two
// writers never both hold one name.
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

}  // namespace platform::files
