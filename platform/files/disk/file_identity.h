#pragma once
// What tells one file or folder from another while it keeps its data (a rename or a write in
// place keeps it), for a record that names what it acts on and that another process, perhaps of
// another computer or after a reboot, reads later: "<device>:<inode>", then ":<birth seconds>.<nanoseconds>"
// where the file system keeps a birth time (the seconds signed before 1970; an inode freed by a removal may be given to the next
// file or folder made, which then has the same number but a later birth). The device is written
// but never compared: each computer that mounts a shared folder numbers its device in its own
// way, and may number it otherwise after it mounts it again; the file is looked for where the
// record says, on the file system the record was written for.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::files::disk {

// The identity of what stands at the name, a link itself and never what it names; "" when the
// name does not exist.
std::string fileIdentity(const std::filesystem::path& file);
// The identity of an open file or folder; "" when it cannot be asked.
std::string fileIdentityOf(int fd);
// Whether the two identities tell one file: the inode, and the birth where both tell it (the
// identities of earlier versions' records name device and inode only); false when either is no
// identity.
bool sameFile(std::string_view a, std::string_view b);
// Whether what stands at the name is the one of that identity (sameFile).
bool isFileOf(const std::filesystem::path& file, std::string_view identity);
// The device and inode of an identity ("<device>:<inode>"), for the readers of earlier versions'
// records, which take no more.
std::string_view deviceAndInodeOf(std::string_view identity);
// Whether text is an identity as fileIdentity writes it (or its device and inode alone).
bool isIdentityText(std::string_view text);

}  // namespace platform::files::disk
