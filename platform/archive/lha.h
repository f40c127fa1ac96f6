#pragma once
// LHA archives of database files and plan data sets. Reading (checking, listing, extracting)
// goes through libarchive; writing is our own: level-2 headers, each file packed with -lh5-
// (stored as -lh0- when packing would not make it smaller), folders recursively.
//
// Member names are written in UTF-8. Extraction refuses a member whose name is absolute or
// climbs out of the destination ("..") before it writes anything.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::archive {

class LhaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The member names in archive order ("dir/file" for members in folders). Throws LhaError when
// the file is no LHA archive or is damaged.
std::vector<std::string> lhaMembers(const std::filesystem::path& archive);
// Whether the archive reads through to its end with every member's check sum right.
bool lhaValid(const std::filesystem::path& archive) noexcept;
// Extracts every member below `destination` (created when missing); a file of the same name
// there is replaced. Throws LhaError (nothing written) for an unsafe member name, and for a
// damaged archive (what was extracted before the damage stays).
void lhaExtract(const std::filesystem::path& archive, const std::filesystem::path& destination);
// Writes a new archive (replacing one of that name) holding the file, or the folder with
// everything below it (member names relative to the folder's parent). Throws LhaError.
void lhaCompress(const std::filesystem::path& source, const std::filesystem::path& archive);
// The name of the last member ending in ".mdf" (any letter case); "" when there is none or the
// archive cannot be read.
std::string lhaFindMdf(const std::filesystem::path& archive) noexcept;

// The packed form of data, as -lh5- stores it (exposed for tests and the benchmark).
std::vector<unsigned char> lh5Pack(const std::vector<unsigned char>& data);
// CRC-16 of LHA (polynomial 0xA001, reflected, start 0).
unsigned short lhaCrc16(const unsigned char* data, std::size_t size, unsigned short crc = 0);

}  // namespace platform::archive
