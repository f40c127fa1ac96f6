#include "platform/archive/lha.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>

#include "platform/files/whole_file.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "platform/text/utf8.h"

namespace platform::archive {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPiece = 1U << 20;  // files are read and written a MiB at a time



void put16(std::vector<unsigned char>& v, unsigned x) {
  v.push_back(static_cast<unsigned char>(x & 0xFF));
  v.push_back(static_cast<unsigned char>((x >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& v, unsigned long x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>((x >> (8 * i)) & 0xFF));
}

unsigned long unixTime(const fs::path& file) {
  std::error_code ec;
  const auto t = fs::last_write_time(file, ec);
  if (ec) return 0;
  // Converted exactly, never through "now" read on two clocks: a file on the second (one a
  // restore extracted) is stored with its own second, not the one before.
  const auto secs =
      std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(t)).time_since_epoch().count();
  return secs < 0 ? 0UL : static_cast<unsigned long>(secs);
}

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();)
    if (text::isEscapedByte(text::nextCodePoint(s, i))) return false;
  return true;
}

// A stored name as UTF-8: as it is when it is valid UTF-8, else read as CP932.
std::string decodeName(const std::string& stored, const fs::path& archive, std::uint64_t at) {
  if (validUtf8(stored)) return stored;
  try {
    return text::cp932ToUtf8(stored);
  } catch (const text::TextEncodingError&) {
    throw LhaError(archive, files::FilePlace::offset(at), "圧縮ファイルのファイル名が読めません");
  }
}

// A name climbing out of the destination, absolute or naming a drive; or holding a NUL, where
// the file system would end it and take another name.
bool leavesDestination(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return true;
  if (name.find('\0') != std::string::npos) return true;
  if (name.size() > 1 && name[1] == ':') return true;
  const fs::path p = text::utf8Path(name);
  if (p.is_absolute() || p.has_root_name()) return true;
  for (std::size_t s = 0, e; s <= name.size(); s = e + 1) {
    e = name.find_first_of("/\\", s);
    if (e == std::string::npos) e = name.size();
    if (name.compare(s, e - s, "..") == 0) return true;
  }
  return false;
}

// The header bytes of one member: level 2, the whole path in the name extension, "/" between its
// parts (readers convert the name's characters before they split a folder header at its 0xFF
// separators, which no CP932 text holds either).
std::vector<unsigned char> memberHeader(const char* method, std::uint64_t packed, std::uint64_t original,
                                        unsigned long mtime, unsigned short crc, const std::string& storedPath) {
  std::vector<unsigned char> h;
  put16(h, 0);  // the header's size, set below
  h.insert(h.end(), method, method + 5);
  put32(h, static_cast<unsigned long>(packed));
  put32(h, static_cast<unsigned long>(original));
  put32(h, mtime);
  h.push_back(0x20);
  h.push_back(2);  // header level
  put16(h, crc);
  h.push_back('U');
  // Extended headers: the header's check sum and the path, each preceded by its size; 0 ends them.
  put16(h, 5);
  const std::size_t crcAt = h.size() + 1;
  h.insert(h.end(), {0x00, 0x00, 0x00});
  put16(h, static_cast<unsigned>(storedPath.size() + 3));
  h.push_back(0x01);
  h.insert(h.end(), storedPath.begin(), storedPath.end());
  put16(h, 0);
  // A size whose low byte is 0 would read as the end of the archive.
  if ((h.size() & 0xFF) == 0) h.push_back(0);
  if (h.size() > 0xFFFF) throw LhaError("ファイル名が長すぎます: " + storedPath);
  h[0] = static_cast<unsigned char>(h.size() & 0xFF);
  h[1] = static_cast<unsigned char>(h.size() >> 8);
  const unsigned short headerCrc = lhaCrc16(h.data(), h.size());
  h[crcAt] = static_cast<unsigned char>(headerCrc & 0xFF);
  h[crcAt + 1] = static_cast<unsigned char>(headerCrc >> 8);
  return h;
}

// The stored form of a name: CP932, refused when a character has none.
std::string storedForm(const std::string& name) {
  try {
    return text::utf8ToCp932(name);
  } catch (const text::TextEncodingError&) {
    throw LhaError("ファイル名に圧縮ファイルへ書けない文字があります: " + name);
  }
}

// Writes a file's data from the current position: packed with -lh5-, or as it is when packing
// would not make it smaller. Returns the method, the size written and the original's size and
// check sum.
struct WrittenData {
  const char* method;
  std::uint64_t packed, original;
  unsigned short crc;
};

WrittenData writeData(std::ostream& out, const fs::path& file, int fd) {
  const std::streamoff start = out.tellp();
  std::vector<char> piece(kPiece);
  auto readPieces = [&](const std::function<void(const unsigned char*, std::size_t)>& take) {
    if (fd >= 0) {
      // The open file, from its start each time.
      for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, piece.data(), piece.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw LhaError("ファイルを読めません: " + text::utf8Text(file));
        if (n == 0) return;
        take(reinterpret_cast<const unsigned char*>(piece.data()), static_cast<std::size_t>(n));
        at += n;
      }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LhaError("ファイルを読めません: " + text::utf8Text(file));
    while (in) {
      in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
      const auto n = static_cast<std::size_t>(in.gcount());
      if (n > 0) take(reinterpret_cast<const unsigned char*>(piece.data()), n);
    }
    if (in.bad()) throw LhaError("ファイルを読めません: " + text::utf8Text(file));
  };
  WrittenData w{"-lh5-", 0, 0, 0};
  {
    Lh5Packer packer([&](const unsigned char* p, std::size_t n) {
      out.write(reinterpret_cast<const char*>(p), static_cast<std::streamsize>(n));
      w.packed += n;
    });
    readPieces([&](const unsigned char* p, std::size_t n) {
      w.crc = lhaCrc16(p, n, w.crc);
      w.original += n;
      if (w.original > 0xFFFFFFFFULL) throw LhaError("ファイルが大きすぎます: " + text::utf8Text(file));
      packer.feed(p, n);
    });
    packer.finish();
  }
  if (w.packed >= w.original) {
    // Stored as it is, over what the packer wrote.
    out.seekp(start);
    std::uint64_t written = 0;
    unsigned short crc = 0;
    readPieces([&](const unsigned char* p, std::size_t n) {
      crc = lhaCrc16(p, n, crc);
      written += n;
      out.write(reinterpret_cast<const char*>(p), static_cast<std::streamsize>(n));
    });
    if (written != w.original || crc != w.crc) throw LhaError("圧縮中にファイルが変わりました: " + text::utf8Text(file));
    w.method = "-lh0-";
    w.packed = w.original;
  }
  if (!out) throw LhaError("圧縮ファイルを書けません");
  return w;
}

// One member: its header, then its data; `file` null for a folder.
void writeMember(std::ostream& out, const std::string& storedPath, const fs::path* file, unsigned long mtime, int fd = -1) {
  const std::string stored = storedForm(storedPath);
  if (!file) {
    const auto h = memberHeader("-lhd-", 0, 0, mtime, 0, stored);
    out.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
    return;
  }
  // The header is written twice: first to hold the place, then with the sizes and check sum.
  const std::streamoff at = out.tellp();
  const auto placeholder = memberHeader("-lh5-", 0, 0, mtime, 0, stored);
  out.write(reinterpret_cast<const char*>(placeholder.data()), static_cast<std::streamsize>(placeholder.size()));
  const WrittenData w = writeData(out, *file, fd);
  const std::streamoff after = static_cast<std::streamoff>(at + static_cast<std::streamoff>(placeholder.size()) +
                                                           static_cast<std::streamoff>(w.packed));
  const auto h = memberHeader(w.method, w.packed, w.original, mtime, w.crc, stored);
  out.seekp(at);
  out.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
  out.seekp(after);
}

// Writes the members through `body` into the archive written whole (a temporary file of its own
// beside it, never through a link); a failure leaves no temporary file and the old archive as
// it was.
void writeArchive(const fs::path& archive, const std::function<void(std::ostream&)>& body) {
  files::WholeFileWriter out(archive);
  if (!out.ok()) throw LhaError("圧縮ファイルを作れません: " + text::utf8Text(archive));
  std::ostream& stream = out.stream();
  body(stream);
  stream.put('\0');
  const std::streamoff end = stream.tellp();
  // A member stored as it is after all may end before what its packing wrote.
  if (!stream || end < 0 || !out.resize(static_cast<std::uint64_t>(end)) || !out.commit())
    throw LhaError("圧縮ファイルを書けません: " + text::utf8Text(archive));
}

// ---- reading the headers ----

std::uint64_t get16(const unsigned char* p) { return static_cast<std::uint64_t>(p[0]) | (static_cast<std::uint64_t>(p[1]) << 8); }
std::uint64_t get32(const unsigned char* p) { return get16(p) | (get16(p + 2) << 16); }

class HeaderWalk {
 public:
  // Whether a stored name is CP932 rather than UTF-8 (known once walked).
  bool cp932Names() const { return cp932Names_; }

  explicit HeaderWalk(const fs::path& archive) : archive_(archive), in_(archive, std::ios::binary) {
    if (!in_) throw LhaError(archive, {}, "圧縮ファイルを開けません");
    std::error_code ec;
    size_ = fs::file_size(archive, ec);
    if (ec) throw LhaError(archive, {}, "圧縮ファイルを開けません");
  }

  LhaListing walk() {
    LhaListing listing;
    std::uint64_t at = 0;
    for (;;) {
      if (at >= size_) return listing;  // cut short: no end mark
      unsigned char first[2] = {0, 0};
      if (!read(at, first, std::min<std::uint64_t>(2, size_ - at))) return listing;
      if (first[0] == 0) {
        listing.complete = true;
        listing.end = at + 1;
        return listing;
      }
      if (size_ - at < 22) return listing;
      std::vector<unsigned char> base(22);
      read(at, base.data(), base.size());
      if (base[2] != '-' || base[6] != '-') throw damaged(at, "圧縮ファイルではないか、壊れています");
      LhaEntry e;
      e.method.assign(reinterpret_cast<const char*>(&base[2]), 5);
      e.originalSize = get32(&base[11]);
      const int level = base[20];
      std::string dir, name;
      std::uint64_t dataAt = 0, dataSize = 0;
      if (level == 0 || level == 1) {
        const std::uint64_t headerSize = static_cast<std::uint64_t>(base[0]) + 2;
        if (headerSize < 24 || size_ - at < headerSize) return listing;
        std::vector<unsigned char> h(static_cast<std::size_t>(headerSize));
        read(at, h.data(), h.size());
        unsigned sum = 0;
        for (std::size_t i = 2; i < h.size(); ++i) sum += h[i];
        if ((sum & 0xFF) != h[1]) throw damaged(at, "圧縮ファイルのヘッダーが壊れています");
        const std::size_t nameLength = h[21];
        if (22 + nameLength + 2 > h.size()) throw damaged(at, "圧縮ファイルのヘッダーが壊れています");
        name.assign(reinterpret_cast<const char*>(&h[22]), nameLength);
        std::uint64_t packed = get32(&h[7]);
        dataAt = at + headerSize;
        if (level == 1) {
          // The extended headers follow the base header and count in the packed size.
          if (22 + nameLength + 5 > h.size()) throw damaged(at, "圧縮ファイルのヘッダーが壊れています");
          std::uint64_t next = get16(&h[22 + nameLength + 3]);
          std::uint64_t extended = 0;
          while (next != 0) {
            if (next < 3 || dataAt + next > size_) return listing;
            std::vector<unsigned char> x(static_cast<std::size_t>(next));
            read(dataAt, x.data(), x.size());
            takeExtension(x.data(), x.size() - 2, dir, name);
            dataAt += next;
            extended += next;
            next = get16(&x[x.size() - 2]);
          }
          if (extended > packed) throw damaged(at, "圧縮ファイルのヘッダーが壊れています");
          packed -= extended;
        }
        dataSize = packed;
      } else if (level == 2) {
        const std::uint64_t headerSize = get16(&base[0]);
        if (headerSize < 26) throw damaged(at, "圧縮ファイルのヘッダーが壊れています");
        if (size_ - at < headerSize) return listing;
        std::vector<unsigned char> h(static_cast<std::size_t>(headerSize));
        read(at, h.data(), h.size());
        std::size_t p = 24;
        std::uint64_t next = get16(&h[p]);
        p += 2;
        bool crcSeen = false;
        unsigned short crc = 0;
        std::size_t crcAt = 0;
        while (next != 0) {
          if (next < 3 || p + next > h.size()) throw damaged(at, "圧縮ファイルのヘッダーが壊れています");
          if (h[p] == 0x00 && next >= 5) {
            crcSeen = true;
            crcAt = p + 1;
            crc = static_cast<unsigned short>(get16(&h[crcAt]));
          }
          takeExtension(&h[p], static_cast<std::size_t>(next - 2), dir, name);
          p += static_cast<std::size_t>(next - 2);
          next = get16(&h[p]);
          p += 2;
        }
        if (crcSeen) {
          h[crcAt] = h[crcAt + 1] = 0;
          if (lhaCrc16(h.data(), h.size()) != crc) throw damaged(at, "圧縮ファイルのヘッダーが壊れています");
        }
        dataAt = at + headerSize;
        dataSize = get32(&base[7]);
      } else {
        throw damaged(at, "圧縮ファイルのヘッダー形式が読めません");
      }
      e.packedSize = dataSize;
      e.dataOffset = dataAt;
      if (!validUtf8(dir + name)) cp932Names_ = true;
      e.name = decodeName(dir + name, archive_, at);
      if (e.folder() && !e.name.empty() && e.name.back() == '/') e.name.pop_back();
      if (dataAt + dataSize > size_) return listing;  // the data runs past the end
      listing.entries.push_back(std::move(e));
      at = dataAt + dataSize;
    }
  }

 private:
  LhaError damaged(std::uint64_t at, std::string reason) const {
    return LhaError(archive_, files::FilePlace::offset(at), std::move(reason));
  }

  // The name (type 1) and folder (type 2, parts separated by 0xFF) extensions; others are skipped.
  static void takeExtension(const unsigned char* x, std::size_t size, std::string& dir, std::string& name) {
    if (size < 1) return;
    if (x[0] == 0x01) {
      name.assign(reinterpret_cast<const char*>(x + 1), size - 1);
    } else if (x[0] == 0x02) {
      dir.assign(reinterpret_cast<const char*>(x + 1), size - 1);
      std::replace(dir.begin(), dir.end(), '\xFF', '/');
      if (!dir.empty() && dir.back() != '/') dir += '/';
    }
  }

  bool read(std::uint64_t at, unsigned char* to, std::uint64_t n) {
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(at));
    in_.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n));
    return static_cast<std::uint64_t>(in_.gcount()) == n;
  }

  fs::path archive_;
  std::ifstream in_;
  std::uint64_t size_ = 0;
  bool cp932Names_ = false;
};

// libarchive's character handling follows the thread's locale; while an archive is read this
// thread reads characters as UTF-8 (the process locale stays as it is). The names it makes are
// not used: every name comes from the header walk.
class Utf8Characters {
 public:
  Utf8Characters() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {
    if (utf8_) previous_ = uselocale(utf8_);
  }
  ~Utf8Characters() {
    if (!utf8_) return;
    uselocale(previous_);
    freelocale(utf8_);
  }
  Utf8Characters(const Utf8Characters&) = delete;
  Utf8Characters& operator=(const Utf8Characters&) = delete;

 private:
  locale_t utf8_;
  locale_t previous_ = static_cast<locale_t>(nullptr);
};

struct ReadArchive {
  Utf8Characters characters;
  struct archive* a = archive_read_new();
  ~ReadArchive() { archive_read_free(a); }
};

// Opens an archive for reading; throws LhaError when it is none.
// libarchive stops at a name it cannot convert: names in CP932 are named as such.
std::unique_ptr<ReadArchive> openArchive(const fs::path& archive, bool cp932Names) {
  auto r = std::make_unique<ReadArchive>();
  archive_read_support_format_lha(r->a);
  if (cp932Names && archive_read_set_options(r->a, "lha:hdrcharset=CP932") != ARCHIVE_OK)
    throw LhaError(archive, {}, "圧縮ファイルのファイル名が読めません");
  if (archive_read_open_filename(r->a, text::utf8Text(archive).c_str(), 65536) != ARCHIVE_OK)
    throw LhaError(archive, {}, std::string("圧縮ファイルを開けません: ") + archive_error_string(r->a));
  return r;
}

struct Walked {
  LhaListing listing;
  bool cp932Names = false;
};

Walked wholeListing(const fs::path& archive) {
  HeaderWalk walk(archive);
  Walked w{walk.walk(), false};
  w.cp932Names = walk.cp932Names();
  if (!w.listing.complete) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(archive, ec);
    throw LhaError(archive, ec ? files::FilePlace{} : files::FilePlace::offset(size), "圧縮ファイルが途中で切れています");
  }
  return w;
}

// Decodes the members in order into the files `target` names (empty: skipped), each checked
// against its declared size; libarchive checks every member's check sum.
void decodeMembers(const fs::path& archive, const Walked& walked,
                   const std::function<fs::path(std::size_t)>& target) {
  const LhaListing& listing = walked.listing;
  auto r = openArchive(archive, walked.cp932Names);
  struct archive_entry* e = nullptr;
  std::size_t index = 0;
  int rc;
  // A warning here is about a name libarchive could not convert; the names come from the walk.
  while ((rc = archive_read_next_header(r->a, &e)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
    if (index >= listing.entries.size()) throw LhaError(archive, {}, "圧縮ファイルが壊れています");
    const LhaEntry& entry = listing.entries[index];
    const fs::path to = target(index++);
    if (to.empty()) {
      archive_read_data_skip(r->a);
      continue;
    }
    // The file is replaced only once it is whole; a work file, not flushed to the disk. It keeps
    // the member's stored time (libarchive reads each header level's own form: a level-0 or -1
    // header's local clock time in the local time zone), so that it is dated as it was saved.
    files::WholeFileWriter out(to, files::Sync::None);
    if (!out.ok()) throw LhaError("ファイルを書けません: " + text::utf8Text(to));
    if (archive_entry_mtime_is_set(e))
      out.setWrittenAt(std::chrono::system_clock::from_time_t(archive_entry_mtime(e)) +
                       std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::nanoseconds(archive_entry_mtime_nsec(e))));
    std::uint64_t written = 0;
    const void* buf;
    size_t size;
    la_int64_t offset;
    int d;
    while ((d = archive_read_data_block(r->a, &buf, &size, &offset)) == ARCHIVE_OK) {
      if (written + size > entry.originalSize) break;  // more than declared: damaged
      out.write(std::string_view(static_cast<const char*>(buf), size));
      written += size;
    }
    if (d != ARCHIVE_EOF || written != entry.originalSize)
      throw LhaError(archive, files::FilePlace::member(entry.name), "ファイルの解凍に失敗しました");
    if (!out.commit()) throw LhaError("ファイルを書けません: " + text::utf8Text(to));
  }
  if (rc != ARCHIVE_EOF || index != listing.entries.size())
    throw LhaError(archive, {}, std::string("圧縮ファイルが壊れています: ") + archive_error_string(r->a));
}

std::string lowerAscii(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

LhaListing lhaEntries(const fs::path& archive) { return HeaderWalk(archive).walk(); }

std::vector<std::string> lhaMembers(const fs::path& archive) {
  std::vector<std::string> names;
  for (const LhaEntry& e : wholeListing(archive).listing.entries) names.push_back(e.name);
  return names;
}

bool lhaValid(const fs::path& archive) noexcept {
  try {
    const Walked walked = wholeListing(archive);
    const LhaListing& listing = walked.listing;
    if (listing.entries.empty()) return false;
    auto r = openArchive(archive, walked.cp932Names);
    struct archive_entry* e = nullptr;
    int rc;
    std::size_t members = 0;
    // A warning here is about a name libarchive could not convert; the names come from the walk.
    while ((rc = archive_read_next_header(r->a, &e)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
      if (members >= listing.entries.size()) return false;
      const std::uint64_t declared = listing.entries[members++].originalSize;
      std::uint64_t decoded = 0;
      const void* buf;
      size_t size;
      la_int64_t offset;
      int d;
      while ((d = archive_read_data_block(r->a, &buf, &size, &offset)) == ARCHIVE_OK) decoded += size;
      if (d != ARCHIVE_EOF || decoded != declared) return false;
    }
    return rc == ARCHIVE_EOF && members == listing.entries.size();
  } catch (...) {
    return false;
  }
}

void lhaExtract(const fs::path& archive, const fs::path& destination) {
  // Every name is checked before anything is written.
  const Walked walked = wholeListing(archive);
  const LhaListing& listing = walked.listing;
  for (const LhaEntry& e : listing.entries)
    if (leavesDestination(e.name))
      throw LhaError(archive, files::FilePlace::member(e.name), "圧縮ファイルに不正なファイル名があります");
  std::error_code ec;
  fs::create_directories(destination, ec);
  decodeMembers(archive, walked, [&](std::size_t i) {
    const LhaEntry& e = listing.entries[i];
    const fs::path target = destination / text::utf8Path(e.name);
    std::error_code dirEc;
    if (e.folder()) {
      fs::create_directories(target, dirEc);
      return fs::path();
    }
    fs::create_directories(target.parent_path(), dirEc);
    return target;
  });
}

namespace {

// A member's name without its stored folders ("TEMP2\\x.CSV" -> "x.CSV").
std::string bareName(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// What a flat extraction refuses before it writes anything; the bytes the members declare.
// Folders are not made: a member stored in one comes out under its bare name, and a folder
// member is passed over.
std::uint64_t checkFlatMembers(const fs::path& archive, const LhaListing& listing) {
  std::set<std::string> seen;
  std::uint64_t declared = 0;
  for (const LhaEntry& e : listing.entries) {
    if (leavesDestination(e.name))
      throw LhaError(archive, files::FilePlace::member(e.name), "圧縮ファイルに不正なファイル名があります");
    if (e.folder()) continue;
    const std::string bare = bareName(e.name);
    if (bare.empty() || bare == ".")
      throw LhaError(archive, files::FilePlace::member(e.name), "圧縮ファイルに不正なファイル名があります");
    if (!seen.insert(lowerAscii(bare)).second)
      throw LhaError(archive, files::FilePlace::member(e.name), "圧縮ファイルに同じ名前のファイルがあります");
    declared += e.originalSize;
  }
  return declared;
}

}  // namespace

void lhaCheckFlat(const fs::path& archive) { checkFlatMembers(archive, wholeListing(archive).listing); }

void lhaExtractFlat(const fs::path& archive, const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec) || !fs::is_empty(folder, ec))
    throw LhaError("解凍先のフォルダーが空ではありません: " + text::utf8Text(folder));
  const Walked walked = wholeListing(archive);
  const LhaListing& listing = walked.listing;
  const std::uint64_t declared = checkFlatMembers(archive, listing);
  const fs::space_info space = fs::space(folder, ec);
  if (ec || declared > space.available) throw LhaError("解凍先の空き容量が足りません");
  try {
    decodeMembers(archive, walked, [&](std::size_t i) {
      const LhaEntry& e = listing.entries[i];
      return e.folder() ? fs::path() : folder / text::utf8Path(bareName(e.name));
    });
  } catch (...) {
    for (const auto& f : fs::directory_iterator(folder, ec)) fs::remove_all(f.path(), ec);
    throw;
  }
}

void lhaCreate(const fs::path& archive, const std::vector<LhaSource>& sources) {
  std::set<std::string> seen;
  for (const LhaSource& s : sources) {
    if (leavesDestination(s.storedName) || s.storedName.back() == '/')
      throw LhaError("圧縮ファイルに書けないファイル名です: " + s.storedName);
    if (!seen.insert(lowerAscii(s.storedName)).second)
      throw LhaError("同じ名前のファイルが二つあります: " + s.storedName);
    storedForm(s.storedName);
    std::error_code ec;
    if (!s.open && !fs::is_regular_file(s.file, ec)) throw LhaError("圧縮するファイルがありません: " + text::utf8Text(s.file));
  }
  writeArchive(archive, [&](std::ostream& out) {
    for (const LhaSource& s : sources) {
      if (!s.open) {
        writeMember(out, s.storedName, &s.file, unixTime(s.file));
        continue;
      }
      struct Open {
        int fd;
        ~Open() {
          if (fd >= 0) ::close(fd);
        }
      } in{s.open()};
      struct stat st {};
      if (in.fd < 0 || ::fstat(in.fd, &st) != 0) throw LhaError("ファイルを読めません: " + text::utf8Text(s.file));
      writeMember(out, s.storedName, &s.file, st.st_mtime < 0 ? 0UL : static_cast<unsigned long>(st.st_mtime), in.fd);
    }
  });
}

namespace {

// The members lhaCompress and lhaAdd write for a source: the file, or the folder with
// everything below it (names relative to the folder's parent; folders end in "/").
std::vector<std::pair<std::string, fs::path>> membersOf(const fs::path& source) {
  std::error_code ec;
  if (!fs::exists(source, ec)) throw LhaError("圧縮するファイルがありません: " + text::utf8Text(source));
  std::vector<std::pair<std::string, fs::path>> out;
  if (!fs::is_directory(source)) {
    out.emplace_back(text::utf8Text(source.filename()), source);
    return out;
  }
  const fs::path base = source.parent_path();
  std::vector<fs::path> entries{source};
  for (const auto& e : fs::recursive_directory_iterator(source)) entries.push_back(e.path());
  std::sort(entries.begin() + 1, entries.end());
  for (const fs::path& p : entries) {
    std::string rel = text::utf8Text(p.lexically_relative(base));
    std::replace(rel.begin(), rel.end(), '\\', '/');
    out.emplace_back(fs::is_directory(p) ? rel + "/" : rel, p);
  }
  return out;
}

void writeMembers(std::ostream& out, const std::vector<std::pair<std::string, fs::path>>& members) {
  for (const auto& [name, p] : members) writeMember(out, name, name.back() == '/' ? nullptr : &p, unixTime(p));
}

}  // namespace

void lhaCompress(const fs::path& source, const fs::path& archive) {
  const auto members = membersOf(source);
  writeArchive(archive, [&](std::ostream& out) { writeMembers(out, members); });
}

void lhaAdd(const fs::path& source, const fs::path& archive) {
  std::error_code ec;
  if (!fs::exists(archive, ec)) return lhaCompress(source, archive);
  const auto members = membersOf(source);
  std::set<std::string> added;
  for (const auto& m : members) added.insert(lowerAscii(m.first));
  const Walked walked = wholeListing(archive);
  writeArchive(archive, [&](std::ostream& out) {
    // The members there already, each as its bytes stand, but for those the source replaces.
    std::ifstream in(archive, std::ios::binary);
    std::uint64_t start = 0;
    std::vector<char> piece(std::size_t{1} << 20);
    for (const LhaEntry& e : walked.listing.entries) {
      const std::uint64_t end = e.dataOffset + e.packedSize;
      std::string name = e.name;
      if (e.folder() && !name.empty() && name.back() != '/') name += '/';
      if (!added.count(lowerAscii(name))) {
        in.seekg(static_cast<std::streamoff>(start));
        for (std::uint64_t left = end - start; left > 0;) {
          const auto n = static_cast<std::streamsize>(std::min<std::uint64_t>(left, piece.size()));
          if (!in.read(piece.data(), n)) throw LhaError(archive, {}, "圧縮ファイルを読めません");
          out.write(piece.data(), n);
          left -= static_cast<std::uint64_t>(n);
        }
      }
      start = end;
    }
    writeMembers(out, members);
  });
}

std::string lhaFindMdf(const fs::path& archive) noexcept {
  try {
    std::string found;
    for (const std::string& name : lhaMembers(archive)) {
      const std::size_t slash = name.find_last_of('/');
      const std::string file = name.substr(slash == std::string::npos ? 0 : slash + 1);
      if (file.size() > 4 && lowerAscii(file.substr(file.size() - 4)) == ".mdf") found = file;
    }
    return found;
  } catch (...) {
    return {};
  }
}

}  // namespace platform::archive
