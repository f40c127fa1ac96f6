#pragma once
// LHA archives of database files and plan data sets. Reading (checking, listing, extracting)
// goes through libarchive; writing is our own: level-2 headers, each file packed with -lh5-
// (stored as -lh0- when packing would not make it smaller), folders recursively.
//
// Files are read and packed a piece at a time, so an archive of any size needs little memory.
// Member names are written in CP932, as the archives of other versions hold them (a name with no
// CP932 form is refused before anything is written); a stored name is read as UTF-8 when it is
// valid UTF-8 (archives written before names moved to CP932), else as CP932. Every reader walks
// the headers itself first: names, declared sizes and whether the archive is whole are known
// before a byte is extracted, and extraction refuses a member whose name is absolute or climbs
// out of the destination ("..") before it writes anything.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/bad_file.h"

namespace platform::archive {

// A bad archive names the archive and the member or byte offset where reading stopped.
class LhaError : public files::BadFileError {
 public:
  using files::BadFileError::BadFileError;
};

// One member as its header declares it.
struct LhaEntry {
  std::string name;        // UTF-8, "dir/file" for a member in a folder
  std::string method;      // "-lh5-", "-lh0-", "-lhd-" (a folder) …
  std::uint64_t packedSize = 0;
  std::uint64_t originalSize = 0;
  std::uint64_t dataOffset = 0;  // where the member's data begins in the archive
  bool folder() const { return method == "-lhd-"; }
};

// The headers of an archive in order. complete: the walk reached the archive's end mark with
// every member's data inside the file (false for an archive cut short, e.g. a missing last part).
struct LhaListing {
  std::vector<LhaEntry> entries;
  bool complete = false;
  std::uint64_t end = 0;  // the offset just past the end mark, when complete
};

// Throws LhaError when the file is no LHA archive or a header is damaged (wrong check sum, a
// header level this reader does not know, a name that is neither UTF-8 nor CP932); a file that
// is only cut short comes back incomplete.
LhaListing lhaEntries(const std::filesystem::path& archive);

// A file to archive and the name it is stored under.
struct LhaSource {
  std::filesystem::path file;
  std::string storedName;  // UTF-8; "/" between folder parts
  // When given, called as the member is written for the file open to read (its descriptor,
  // closed once the member is written), which is read in place of the file at `file` (which
  // names it in a failure) and dated by its own time of last write: a file a reader opened itself.
  std::function<int()> open = {};
};

// Writes a new archive (replacing one of that name only once it is whole) of the files, in
// order, each under its stored name. Throws LhaError: a source missing or unreadable, a stored
// name that is empty, absolute, climbs with "..", repeats another or has no CP932 form.
void lhaCreate(const std::filesystem::path& archive, const std::vector<LhaSource>& sources);

// Extracts every member, without its stored folders, into `folder`, which must exist and be
// empty: a member stored as "sub/x.mdf" comes out as "x.mdf", a folder member is passed over.
// Before anything is written: the archive must be whole, no member name may be absolute or climb
// with "..", no two members' bare names may be the same (letter case aside), and
// the declared sizes must fit the free space. A member is written up to its declared size only;
// a member whose data does not match its size or check sum fails the extraction. On any failure
// the folder is emptied again and LhaError names the cause. Each file is written whole (never
// through a link) but not flushed to the disk: the folders it extracts into are work folders,
// read and copied on. Each file's time of last write is its member's stored time (a level-0 or
// -1 header's local clock time read in the local time zone), as the files are dated when saved.
void lhaExtractFlat(const std::filesystem::path& archive, const std::filesystem::path& folder);
// The checks lhaExtractFlat makes before it writes (the archive whole, every member's bare name
// its own), without extracting: throws LhaError naming the cause.
void lhaCheckFlat(const std::filesystem::path& archive);

// The member names in archive order ("dir/file" for members in folders). Throws LhaError when
// the file is no LHA archive or is damaged.
std::vector<std::string> lhaMembers(const std::filesystem::path& archive);
// Whether the archive reads through to its end with every member's check sum right.
bool lhaValid(const std::filesystem::path& archive) noexcept;
// Extracts every member below `destination` (created when missing); a file of the same name
// there is replaced (written whole and not flushed, with its member's time, as by lhaExtractFlat). Throws LhaError
// (nothing written) for an unsafe member name, and for a damaged archive (what was extracted
// before the damage stays).
void lhaExtract(const std::filesystem::path& archive, const std::filesystem::path& destination);
// Writes a new archive (replacing one of that name) holding the file, or the folder with
// everything below it (member names relative to the folder's parent). Throws LhaError.
void lhaCompress(const std::filesystem::path& source, const std::filesystem::path& archive);
// Adds the file (or the folder with everything below it) to the archive, made when missing: the
// members there stay as they are stored, a member of the same name (letter case aside) is
// replaced. The archive is replaced only once it is whole. Throws LhaError.
void lhaAdd(const std::filesystem::path& source, const std::filesystem::path& archive);
// The name of the last member ending in ".mdf" (any letter case); "" when there is none or the
// archive cannot be read.
std::string lhaFindMdf(const std::filesystem::path& archive) noexcept;

// The -lh5- packer a piece at a time: feed() the data in pieces of any size, then finish(); the
// packed bytes go to the sink as they are made. The bytes are the same whatever the pieces.
class Lh5Packer {
 public:
  using Sink = std::function<void(const unsigned char*, std::size_t)>;
  explicit Lh5Packer(Sink sink);
  ~Lh5Packer();
  Lh5Packer(const Lh5Packer&) = delete;
  Lh5Packer& operator=(const Lh5Packer&) = delete;
  void feed(const unsigned char* data, std::size_t size);
  void finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The packed form of data, as -lh5- stores it (exposed for tests and the benchmark).
std::vector<unsigned char> lh5Pack(const std::vector<unsigned char>& data);
// CRC-16 of LHA (polynomial 0xA001, reflected, start 0).
unsigned short lhaCrc16(const unsigned char* data, std::size_t size, unsigned short crc = 0);

}  // namespace platform::archive
