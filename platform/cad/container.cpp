#include "platform/cad/container.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "platform/faults/kill_point.h"
#include "platform/files/disk/whole_file.h"
#include "platform/files/new_folder.h"

namespace platform::cad {

namespace fs = std::filesystem;

namespace {

// Signals a file that is not a valid drawing; turned into kInvalidDrawingFile.
struct Invalid {};
// The file exists but cannot be read at all.
struct Unreadable {
  std::string reason;
};

class Db {
 public:
  Db(const std::string& uri, int flags) {
    if (sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error(msg);
    }
    sqlite3_extended_result_codes(db_, 1);
  }
  ~Db() { sqlite3_close(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  sqlite3* get() const { return db_; }
  void exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      const std::string msg = err ? err : sqlite3_errmsg(db_);
      sqlite3_free(err);
      throw std::runtime_error(msg);
    }
  }

 private:
  sqlite3* db_ = nullptr;
};

class Stmt {
 public:
  Stmt(const Db& db, const char* sql) : db_(db.get()) {
    if (sqlite3_prepare_v2(db_, sql, -1, &s_, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
  }
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  Stmt& bind(int i, std::int64_t v) { return check(sqlite3_bind_int64(s_, i, v)); }
  Stmt& bind(int i, double v) { return check(sqlite3_bind_double(s_, i, v)); }
  Stmt& bind(int i, const std::string& v) {
    return check(sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
  }
  Stmt& bindBlob(int i, const void* data, std::size_t n) {
    return check(sqlite3_bind_blob(s_, i, n ? data : "", static_cast<int>(n), SQLITE_TRANSIENT));
  }
  // True while there is a row.
  bool step() {
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(sqlite3_errmsg(db_));
  }
  void run() {
    step();
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  int type(int c) const { return sqlite3_column_type(s_, c); }
  std::int64_t i64(int c) const { return sqlite3_column_int64(s_, c); }
  double r8(int c) const { return sqlite3_column_double(s_, c); }
  std::string text(int c) const {
    const auto* p = sqlite3_column_text(s_, c);
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(s_, c)) : std::string();
  }
  std::vector<std::uint8_t> blob(int c) const {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s_, c));
    return p ? std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(s_, c)) : std::vector<std::uint8_t>();
  }

 private:
  Stmt& check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    return *this;
  }
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

std::string uriOf(const fs::path& path, const char* mode) {
  // Every character outside the unreserved set is percent-encoded, so no file name can add
  // query parameters of its own.
  std::string out = "file:";
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out + "?mode=" + mode;
}

std::uint64_t hashOf(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ULL;
  return h;
}

std::vector<std::uint8_t> packPoints(const std::vector<Point>& points) {
  std::vector<std::uint8_t> out(points.size() * 16);
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::memcpy(out.data() + i * 16, &points[i].x, 8);
    std::memcpy(out.data() + i * 16 + 8, &points[i].y, 8);
  }
  return out;
}

std::vector<Point> unpackPoints(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() % 16 != 0) throw Invalid{};
  std::vector<Point> out(bytes.size() / 16);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::memcpy(&out[i].x, bytes.data() + i * 16, 8);
    std::memcpy(&out[i].y, bytes.data() + i * 16 + 8, 8);
  }
  return out;
}

const char* kSchema = R"(
CREATE TABLE cad_meta (key TEXT PRIMARY KEY, value NOT NULL);
CREATE TABLE cad_areas (id INTEGER PRIMARY KEY, hash INTEGER NOT NULL, bytes BLOB NOT NULL);
CREATE TABLE cad_layers (no INTEGER PRIMARY KEY, name TEXT NOT NULL, visible INTEGER NOT NULL,
                         usable INTEGER NOT NULL);
CREATE TABLE cad_palette (idx INTEGER PRIMARY KEY, rgb INTEGER NOT NULL);
CREATE TABLE cad_elements (
  no INTEGER PRIMARY KEY, type INTEGER NOT NULL, layer INTEGER NOT NULL, z INTEGER NOT NULL,
  visible INTEGER NOT NULL, tag INTEGER NOT NULL, grp TEXT NOT NULL, heads TEXT NOT NULL,
  text TEXT NOT NULL, closed INTEGER NOT NULL, radius REAL NOT NULL, start_angle REAL NOT NULL,
  end_angle REAL NOT NULL, line_color INTEGER NOT NULL, line_type INTEGER NOT NULL,
  line_width INTEGER NOT NULL, text_color INTEGER NOT NULL, text_position INTEGER NOT NULL,
  text_height REAL NOT NULL, text_width REAL NOT NULL, text_angle REAL NOT NULL,
  frame_type INTEGER NOT NULL, frame_color INTEGER NOT NULL, frame_fixed INTEGER NOT NULL,
  points BLOB NOT NULL, area INTEGER NOT NULL REFERENCES cad_areas(id), fill_rgb INTEGER NOT NULL);
)";

class AreaWriter {
 public:
  explicit AreaWriter(const Db& db) : insert_(db, "INSERT INTO cad_areas (id, hash, bytes) VALUES (?, ?, ?)") {}
  // The id of the area's row, written once for each distinct content.
  std::int64_t idOf(const ByteArea& area) {
    const std::uint64_t h = hashOf(area.bytes());
    auto& candidates = byHash_[h];
    for (const auto& [id, bytes] : candidates)
      if (*bytes == area.bytes()) return id;
    const std::int64_t id = next_++;
    insert_.bind(1, id).bind(2, static_cast<std::int64_t>(h)).bindBlob(3, area.bytes().data(), area.size()).run();
    candidates.emplace_back(id, &area.bytes());
    return id;
  }

 private:
  Stmt insert_;
  std::unordered_map<std::uint64_t, std::vector<std::pair<std::int64_t, const std::vector<std::uint8_t>*>>> byHash_;
  std::int64_t next_ = 1;
};

void writeFile(const Document& doc, const fs::path& temp) {
  // The file is made empty beforehand by the caller, under a name of its own; never followed as a link.
  Db db(uriOf(temp, "rw"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
  db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
  db.exec(("PRAGMA application_id=" + std::to_string(kDrawingFileId) + "; PRAGMA user_version=" +
           std::to_string(kDrawingFileVersion) + ";")
              .c_str());
  db.exec("BEGIN");
  db.exec(kSchema);
  const DocumentHeader& h = doc.header();
  AreaWriter areas(db);
  {
    Stmt meta(db, "INSERT INTO cad_meta (key, value) VALUES (?, ?)");
    meta.bind(1, std::string("next_no")).bind(2, static_cast<std::int64_t>(doc.nextNumber())).run();
    meta.bind(1, std::string("current_layer")).bind(2, static_cast<std::int64_t>(h.currentLayer)).run();
    meta.bind(1, std::string("document_area")).bind(2, areas.idOf(h.area)).run();
    const std::pair<const char*, double> reals[] = {{"draw_x1", h.drawArea.area.x1}, {"draw_y1", h.drawArea.area.y1},
                                                    {"draw_x2", h.drawArea.area.x2}, {"draw_y2", h.drawArea.area.y2},
                                                    {"draw_factor", h.drawArea.factor}};
    for (const auto& [key, value] : reals) meta.bind(1, std::string(key)).bind(2, value).run();
  }
  {
    Stmt layer(db, "INSERT INTO cad_layers (no, name, visible, usable) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < kLayerCount; ++i) {
      const Layer& l = h.layers[i];
      layer.bind(1, std::int64_t{i}).bind(2, l.name).bind(3, std::int64_t{l.visible}).bind(4, std::int64_t{l.usable}).run();
    }
    Stmt colour(db, "INSERT INTO cad_palette (idx, rgb) VALUES (?, ?)");
    for (int i = 0; i < kPaletteSize; ++i) colour.bind(1, std::int64_t{i}).bind(2, std::int64_t{h.palette[i]}).run();
  }
  Stmt el(db,
          "INSERT INTO cad_elements (no, type, layer, z, visible, tag, grp, heads, text, closed, radius,"
          " start_angle, end_angle, line_color, line_type, line_width, text_color, text_position,"
          " text_height, text_width, text_angle, frame_type, frame_color, frame_fixed, points, area, fill_rgb)"
          " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  for (const auto& [no, e] : doc.elementMap()) {
    const Attributes& a = e.attr;
    const auto points = packPoints(e.points);
    el.bind(1, std::int64_t{no}).bind(2, std::int64_t{static_cast<int>(e.type)}).bind(3, std::int64_t{e.layer});
    el.bind(4, e.z).bind(5, std::int64_t{e.visible}).bind(6, std::int64_t{e.tag}).bind(7, e.group).bind(8, e.heads);
    el.bind(9, e.text).bind(10, std::int64_t{e.closed}).bind(11, e.radius).bind(12, e.startAngle).bind(13, e.endAngle);
    el.bind(14, std::int64_t{a.lineColor}).bind(15, std::int64_t{a.lineType}).bind(16, std::int64_t{a.lineWidth});
    el.bind(17, std::int64_t{a.textColor}).bind(18, std::int64_t{a.textPosition}).bind(19, a.textHeight);
    el.bind(20, a.textWidth).bind(21, a.textAngle).bind(22, std::int64_t{a.textFrameType});
    el.bind(23, std::int64_t{a.textFrameColor}).bind(24, std::int64_t{a.textFrameFixed});
    el.bindBlob(25, points.data(), points.size()).bind(26, areas.idOf(e.userArea));
    el.bind(27, std::int64_t{e.fillRgb}).run();
  }
  db.exec("COMMIT");
}

// The file's own size matches the size its SQLite header gives: a cut file is refused before
// SQLite reads it. What the file is, taken from the file opened.
struct stat checkWholeFile(const fs::path& path) {
  // A drawing is a file of its set: a link at its name is never followed, nor what is no file
  // waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw Unreadable{errno == ELOOP ? std::string("ファイルではなくリンクです") : std::string(std::strerror(errno))};
  std::array<unsigned char, 100> head{};
  const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
  struct stat st {};
  const bool file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  if (!file || got != 100 || std::memcmp(head.data(), "SQLite format 3", 16) != 0) throw Invalid{};
  std::uint32_t pageSize = (head[16] << 8) | head[17];
  if (pageSize == 1) pageSize = 65536;
  const std::uint32_t pages = (std::uint32_t{head[28]} << 24) | (head[29] << 16) | (head[30] << 8) | head[31];
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || pageSize < 512 || pages == 0 || size != std::uint64_t{pageSize} * pages) throw Invalid{};
  return st;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::int64_t pragma(const Db& db, const char* sql) {
  Stmt s(db, sql);
  if (!s.step()) throw Invalid{};
  return s.i64(0);
}

void readFile(const fs::path& path, DocumentHeader& h, ElementMap& elements, ElementNo& nextNo) {
  const struct stat checked = checkWholeFile(path);
  platform::faults::killPoint("drawing.checked");
  // Not SQLite's own refusal of a link, which refuses every link on the way (a folder held
  // through its handle too): checkWholeFile has refused one at the name.
  Db db(uriOf(path, "ro"), SQLITE_OPEN_READONLY);
  if (pragma(db, "PRAGMA application_id") != kDrawingFileId) throw Invalid{};
  const std::int64_t version = pragma(db, "PRAGMA user_version");
  if (version < kOldestDrawingFileVersion || version > kDrawingFileVersion) throw Invalid{};
  {
    Stmt check(db, "PRAGMA quick_check");
    if (!check.step() || check.text(0) != "ok") throw Invalid{};
  }
  std::map<std::int64_t, ByteArea> areas;
  {
    Stmt s(db, "SELECT id, hash, bytes FROM cad_areas");
    while (s.step()) {
      ByteArea a(s.blob(2));
      if (a.size() > ByteArea::kMaxSize || static_cast<std::int64_t>(hashOf(a.bytes())) != s.i64(1)) throw Invalid{};
      areas.emplace(s.i64(0), std::move(a));
    }
  }
  auto area = [&](std::int64_t id) -> const ByteArea& {
    const auto it = areas.find(id);
    if (it == areas.end()) throw Invalid{};
    return it->second;
  };
  {
    Stmt s(db, "SELECT key, value FROM cad_meta");
    std::map<std::string, std::pair<std::int64_t, double>> meta;
    while (s.step()) meta[s.text(0)] = {s.i64(1), s.r8(1)};
    auto get = [&](const char* key) {
      const auto it = meta.find(key);
      if (it == meta.end()) throw Invalid{};
      return it->second;
    };
    nextNo = static_cast<ElementNo>(get("next_no").first);
    h.currentLayer = static_cast<int>(get("current_layer").first);
    if (h.currentLayer < 0 || h.currentLayer >= kLayerCount || get("next_no").first < 1 ||
        get("next_no").first > INT32_MAX)
      throw Invalid{};
    h.area = area(get("document_area").first);
    h.drawArea = DrawArea{{get("draw_x1").second, get("draw_y1").second, get("draw_x2").second, get("draw_y2").second},
                          get("draw_factor").second};
  }
  {
    Stmt s(db, "SELECT no, name, visible, usable FROM cad_layers");
    int n = 0;
    while (s.step()) {
      const std::int64_t no = s.i64(0);
      if (no < 0 || no >= kLayerCount) throw Invalid{};
      h.layers[no] = Layer{s.text(1), s.i64(2) != 0, s.i64(3) != 0};
      ++n;
    }
    if (n != kLayerCount) throw Invalid{};
    Stmt p(db, "SELECT idx, rgb FROM cad_palette");
    n = 0;
    while (p.step()) {
      const std::int64_t i = p.i64(0), rgb = p.i64(1);
      if (i < 0 || i >= kPaletteSize || rgb < 0 || rgb > 0xFFFFFF) throw Invalid{};
      h.palette[i] = static_cast<std::uint32_t>(rgb);
      ++n;
    }
    if (n != kPaletteSize) throw Invalid{};
  }
  const std::string columns =
      "SELECT no, type, layer, z, visible, tag, grp, heads, text, closed, radius, start_angle, end_angle,"
      " line_color, line_type, line_width, text_color, text_position, text_height, text_width, text_angle,"
      " frame_type, frame_color, frame_fixed, points, area";
  const bool ownColours = version >= 2;
  Stmt s(db, (columns + (ownColours ? ", fill_rgb" : "") + " FROM cad_elements").c_str());
  auto i16 = [&](int c) {
    const std::int64_t v = s.i64(c);
    if (v < INT16_MIN || v > INT16_MAX) throw Invalid{};
    return static_cast<std::int16_t>(v);
  };
  while (s.step()) {
    Element e;
    const std::int64_t no = s.i64(0);
    if (no < 1 || no >= nextNo) throw Invalid{};
    e.no = static_cast<ElementNo>(no);
    if (!isElementType(static_cast<int>(s.i64(1)))) throw Invalid{};
    e.type = static_cast<ElementType>(s.i64(1));
    e.layer = static_cast<int>(s.i64(2));
    if (s.i64(2) < 0 || s.i64(2) >= kLayerCount) throw Invalid{};
    e.z = s.i64(3);
    e.visible = s.i64(4) != 0;
    e.tag = static_cast<std::int32_t>(s.i64(5));
    e.group = s.text(6);
    e.heads = s.text(7);
    e.text = s.text(8);
    e.closed = s.i64(9) != 0;
    e.radius = s.r8(10);
    e.startAngle = s.r8(11);
    e.endAngle = s.r8(12);
    e.attr = Attributes{i16(13), i16(14), i16(15), i16(16), i16(17), s.r8(18), s.r8(19), s.r8(20),
                        i16(21), i16(22), s.i64(23) != 0};
    e.points = unpackPoints(s.blob(24));
    e.userArea = area(s.i64(25));
    if (ownColours) {
      const std::int64_t rgb = s.i64(26);
      if (rgb < -1 || rgb > 0xFFFFFF) throw Invalid{};
      e.fillRgb = static_cast<std::int32_t>(rgb);
    }
    elements.emplace(e.no, std::move(e));
  }
  // What the library read is the file checked, as it was: a link or another file put at the name
  // between the check and the library's opening of it (or as it read) is never taken for the
  // drawing; a file renamed away and back has another time of change.
  struct stat now {};
  if (::lstat(path.c_str(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != checked.st_dev || now.st_ino != checked.st_ino ||
      now.st_size != checked.st_size || !sameTime(now.st_mtim, checked.st_mtim) || !sameTime(now.st_ctim, checked.st_ctim))
    throw Unreadable{"読み込む間にほかの操作で変わりました"};
}

}  // namespace

fs::path backupPathOf(const fs::path& path) { return fs::path(path.string() + ".bak"); }

void saveDrawing(const Document& doc, const fs::path& path) {
  const std::string cannot = "図面ファイルを保存できません: " + path.string() + ": ";
  // The folder held as it stands at its name, never through a link another user of a shared
  // folder puts there: the temporary file is made, the backup taken and the drawing put in its
  // place through the folder's own handle (on a system without /proc too), and only while its
  // name still holds it, so that nothing of a folder a link names is made, removed or replaced.
  // The drawing itself is written by its name, as the file's library opens it (following no link
  // at any name on the way), into the file made here. A rename of the set meanwhile finds the temporary file and leaves the set its name.
  std::optional<platform::files::HeldFolder> held;
  try {
    held.emplace(path.has_parent_path() ? path.parent_path() : fs::path("."), platform::files::HeldFolder::Existing::Held);
  } catch (const fs::filesystem_error& e) {
    throw DrawingFileError(cannot + e.code().message());
  }
  const fs::path name = path.filename();
  // What a killed save of this drawing left goes first: this user's files of this computer's
  // ended saves alone.
  platform::files::disk::sweepTemporaries(held->throughHandle() / name);
  const fs::path temp = platform::files::disk::temporaryName(path);
  const fs::path made = temp.filename();
  bool isMade = false;
  try {
    held->writeFile(made, "");
    isMade = true;
    writeFile(doc, temp);
    held->syncFile(made);
    platform::faults::killPoint("drawing.written");
    if (!held->atItsName()) {
      struct stat st {};
      throw std::system_error(::lstat(path.parent_path().c_str(), &st) == 0 ? ENOTDIR : ENOENT, std::generic_category());
    }
    platform::faults::killPoint("drawing.placing");
    if (held->has(name)) {
      const fs::path bak = backupPathOf(name);
      held->removeFile(bak);
      if (held->linkFile(name, bak) != 0) {
        // A file system without links: a copy, whole under a name of its own before it is the backup.
        const fs::path copy = platform::files::disk::temporaryName(bak).filename();
        try {
          held->copyFileWithin(name, copy);
          held->renameFile(copy, bak);
        } catch (...) {
          held->removeFile(copy);
          throw;
        }
      }
    }
    held->renameFile(made, name);
  } catch (const std::exception& e) {
    if (isMade) held->removeFile(made);
    // Said of the drawing by its name, never by the path it is reached through.
    const auto* file = dynamic_cast<const std::system_error*>(&e);
    throw DrawingFileError(cannot + (file ? file->code().message() : std::string(e.what())));
  }
  // The rename is made durable; a failure here leaves a complete file in place.
  try {
    held->sync();
  } catch (const std::exception&) {
  }
}

void openDrawing(Document& doc, const fs::path& path) {
  DocumentHeader header;
  ElementMap elements;
  ElementNo nextNo = 1;
  std::error_code ec;
  if (fs::is_symlink(path, ec)) throw DrawingFileError("図面ファイルを読めません: " + path.string() + ": ファイルではなくリンクです");
  if (!fs::is_regular_file(path, ec))
    throw DrawingFileError("図面ファイルがありません: " + path.string());
  try {
    readFile(path, header, elements, nextNo);
  } catch (const Invalid&) {
    throw DrawingFileError(kInvalidDrawingFile);
  } catch (const Unreadable& e) {
    throw DrawingFileError("図面ファイルを読めません: " + path.string() + ": " + e.reason);
  } catch (const std::exception&) {
    // SQLite refusing the file (not a database, malformed) is a bad file as well.
    throw DrawingFileError(kInvalidDrawingFile);
  }
  doc.replace(std::move(header), std::move(elements), nextNo);
}

}  // namespace platform::cad
