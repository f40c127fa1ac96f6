#include "platform/archive/lha.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <system_error>

namespace platform::archive {

namespace fs = std::filesystem;

namespace {

std::string utf8(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

fs::path fromUtf8(const std::string& s) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

void put16(std::vector<unsigned char>& v, unsigned x) {
  v.push_back(static_cast<unsigned char>(x & 0xFF));
  v.push_back(static_cast<unsigned char>((x >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& v, unsigned long x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>((x >> (8 * i)) & 0xFF));
}

std::vector<unsigned char> readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LhaError("ファイルを読めません: " + utf8(file));
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw LhaError("ファイルを読めません: " + utf8(file));
  return data;
}

unsigned long unixTime(const fs::path& file) {
  std::error_code ec;
  const auto t = fs::last_write_time(file, ec);
  if (ec) return 0;
  const auto sys = std::chrono::system_clock::now() +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(t - fs::file_time_type::clock::now());
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
  return secs < 0 ? 0UL : static_cast<unsigned long>(secs);
}

// One member: a level-2 header and its data. `dir` ends in "/" or is empty.
void writeMember(std::ofstream& out, const std::string& dir, const std::string& name, const fs::path* file,
                 unsigned long mtime) {
  std::vector<unsigned char> data, packed;
  const char* method = "-lhd-";
  unsigned short crc = 0;
  if (file) {
    data = readAll(*file);
    if (data.size() > 0xFFFFFFFFUL) throw LhaError("ファイルが大きすぎます: " + utf8(*file));
    crc = lhaCrc16(data.data(), data.size());
    packed = lh5Pack(data);
    method = "-lh5-";
    if (packed.size() >= data.size()) {
      packed = data;
      method = "-lh0-";
    }
  }
  std::vector<unsigned char> h;
  put16(h, 0);  // the header's size, set below
  h.insert(h.end(), method, method + 5);
  put32(h, packed.size());
  put32(h, data.size());
  put32(h, mtime);
  h.push_back(0x20);
  h.push_back(2);  // header level
  put16(h, crc);
  h.push_back('U');
  // Extended headers: the header's check sum and the path, each followed by the size of the
  // next; 0 ends them.
  std::vector<std::vector<unsigned char>> ext;
  ext.push_back({0x00, 0x00, 0x00});
  {
    // The whole path in the name, "/" between its parts: readers convert the name's characters
    // before they split a folder header at its 0xFF separators, which no UTF-8 text holds.
    const std::string path = dir + name;
    std::vector<unsigned char> e{0x01};
    e.insert(e.end(), path.begin(), path.end());
    ext.push_back(e);
  }
  std::size_t crcAt = 0;
  for (const auto& e : ext) {
    put16(h, e.size() + 2);
    if (e[0] == 0x00) crcAt = h.size() + 1;
    h.insert(h.end(), e.begin(), e.end());
  }
  put16(h, 0);
  // A size whose low byte is 0 would read as the end of the archive.
  if ((h.size() & 0xFF) == 0) h.push_back(0);
  if (h.size() > 0xFFFF) throw LhaError("ファイル名が長すぎます: " + name);
  h[0] = static_cast<unsigned char>(h.size() & 0xFF);
  h[1] = static_cast<unsigned char>(h.size() >> 8);
  const unsigned short headerCrc = lhaCrc16(h.data(), h.size());
  h[crcAt] = static_cast<unsigned char>(headerCrc & 0xFF);
  h[crcAt + 1] = static_cast<unsigned char>(headerCrc >> 8);
  out.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
  out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
}

// The names are UTF-8 whatever the program's locale: while an archive is read, this thread
// reads characters as UTF-8 (the process locale stays as it is).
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
std::unique_ptr<ReadArchive> openArchive(const fs::path& archive) {
  auto r = std::make_unique<ReadArchive>();
  archive_read_support_format_lha(r->a);
  if (archive_read_open_filename(r->a, utf8(archive).c_str(), 65536) != ARCHIVE_OK)
    throw LhaError(std::string("圧縮ファイルを開けません: ") + archive_error_string(r->a));
  return r;
}

std::string entryName(struct archive_entry* e) {
  if (const char* u = archive_entry_pathname_utf8(e)) return u;
  if (const char* n = archive_entry_pathname(e)) return n;
  return {};
}

// A member name that stays below the destination.
bool safeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.size() > 1 && name[1] == ':') return false;
  const fs::path p = fromUtf8(name);
  if (p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  for (std::size_t s = 0, e; s <= name.size(); s = e + 1) {
    e = name.find_first_of("/\\", s);
    if (e == std::string::npos) e = name.size();
    if (name.compare(s, e - s, "..") == 0) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> lhaMembers(const fs::path& archive) {
  auto r = openArchive(archive);
  std::vector<std::string> names;
  struct archive_entry* e = nullptr;
  int rc;
  while ((rc = archive_read_next_header(r->a, &e)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
    names.push_back(entryName(e));
    archive_read_data_skip(r->a);
  }
  if (rc != ARCHIVE_EOF) throw LhaError(std::string("圧縮ファイルが壊れています: ") + archive_error_string(r->a));
  return names;
}

bool lhaValid(const fs::path& archive) noexcept {
  try {
    auto r = openArchive(archive);
    struct archive_entry* e = nullptr;
    int rc;
    int members = 0;
    while ((rc = archive_read_next_header(r->a, &e)) == ARCHIVE_OK) {
      ++members;
      const void* buf;
      size_t size;
      la_int64_t offset;
      int d;
      while ((d = archive_read_data_block(r->a, &buf, &size, &offset)) == ARCHIVE_OK) {
      }
      if (d != ARCHIVE_EOF) return false;
    }
    return rc == ARCHIVE_EOF && members > 0;
  } catch (...) {
    return false;
  }
}

void lhaExtract(const fs::path& archive, const fs::path& destination) {
  // Every name is checked before anything is written.
  for (const std::string& name : lhaMembers(archive))
    if (!safeName(name)) throw LhaError("圧縮ファイルに不正なファイル名があります: " + name);
  auto r = openArchive(archive);
  std::error_code ec;
  fs::create_directories(destination, ec);
  struct archive_entry* e = nullptr;
  int rc;
  while ((rc = archive_read_next_header(r->a, &e)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
    const std::string name = entryName(e);
    if (!safeName(name)) throw LhaError("圧縮ファイルに不正なファイル名があります: " + name);
    const fs::path target = destination / fromUtf8(name);
    if (archive_entry_filetype(e) == AE_IFDIR) {
      fs::create_directories(target, ec);
      continue;
    }
    fs::create_directories(target.parent_path(), ec);
    const fs::path temp = target.string() + ".extracting";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) throw LhaError("ファイルを書けません: " + utf8(target));
      const void* buf;
      size_t size;
      la_int64_t offset;
      int d;
      while ((d = archive_read_data_block(r->a, &buf, &size, &offset)) == ARCHIVE_OK)
        out.write(static_cast<const char*>(buf), static_cast<std::streamsize>(size));
      out.close();
      if (d != ARCHIVE_EOF || !out) {
        fs::remove(temp, ec);
        throw LhaError(std::string("ファイルの解凍に失敗しました: ") + name);
      }
    }
    // The file is replaced only once it is whole.
    fs::rename(temp, target, ec);
    if (ec) {
      fs::remove(temp, ec);
      throw LhaError("ファイルを書けません: " + utf8(target));
    }
  }
  if (rc != ARCHIVE_EOF) throw LhaError(std::string("圧縮ファイルが壊れています: ") + archive_error_string(r->a));
}

void lhaCompress(const fs::path& source, const fs::path& archive) {
  std::error_code ec;
  if (!fs::exists(source, ec)) throw LhaError("圧縮するファイルがありません: " + utf8(source));
  const fs::path temp = archive.string() + ".packing";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw LhaError("圧縮ファイルを作れません: " + utf8(archive));
    try {
      if (fs::is_directory(source)) {
        const fs::path base = source.parent_path();
        std::vector<fs::path> entries{source};
        for (const auto& e : fs::recursive_directory_iterator(source)) entries.push_back(e.path());
        std::sort(entries.begin() + 1, entries.end());
        for (const fs::path& p : entries) {
          std::string rel = utf8(p.lexically_relative(base));
          std::replace(rel.begin(), rel.end(), '\\', '/');
          if (fs::is_directory(p)) {
            writeMember(out, rel + "/", "", nullptr, unixTime(p));
          } else {
            const std::size_t slash = rel.rfind('/');
            writeMember(out, slash == std::string::npos ? "" : rel.substr(0, slash + 1),
                        slash == std::string::npos ? rel : rel.substr(slash + 1), &p, unixTime(p));
          }
        }
      } else {
        writeMember(out, "", utf8(source.filename()), &source, unixTime(source));
      }
      out.put('\0');
      out.close();
      if (!out) throw LhaError("圧縮ファイルを書けません: " + utf8(archive));
    } catch (...) {
      out.close();
      fs::remove(temp, ec);
      throw;
    }
  }
  fs::rename(temp, archive, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw LhaError("圧縮ファイルを書けません: " + utf8(archive));
  }
}

std::string lhaFindMdf(const fs::path& archive) noexcept {
  try {
    std::string found;
    for (const std::string& name : lhaMembers(archive)) {
      const std::string file = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
      if (file.size() > 4) {
        std::string ext = file.substr(file.size() - 4);
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext == ".mdf") found = file;
      }
    }
    return found;
  } catch (...) {
    return {};
  }
}

}  // namespace platform::archive
