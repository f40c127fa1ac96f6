#include "estimator/project/convert/jet/jet_database.h"

#include <mdbtools.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/files/whole_file.h"

namespace estimator::project::convert::jet {

namespace {

namespace fs = std::filesystem;
using platform::db::Value;

constexpr std::size_t kPageJet3 = 2048, kPageJet4 = 4096;
constexpr std::size_t kMaxColumns = 255;   // Jet's own limit of columns per table
constexpr std::size_t kBindSize = 16384;    // the text buffer per column (libmdb's default)

// The header: the signature at offset 4 and the format byte at 0x14 (0: Jet 3, 1 and above:
// Jet 4 and later), which gives the page size; the file must hold whole pages, at least two.
std::size_t checkedPageSize(const fs::path& file, const std::string& shown) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) throw OldFileError(fs::path(shown), {}, "ファイルが見つかりません");
  if (size < 2 * kPageJet3) throw OldFileError(fs::path(shown), {}, "壊れているか、データベースではありません");
  char head[0x20] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(head, sizeof head)) throw OldFileError(fs::path(shown), {}, "ファイルを読めません");
  static const char kSignature[] = "Standard Jet DB";
  if (head[0] != 0 || std::memcmp(head + 4, kSignature, sizeof kSignature - 1) != 0)
    throw OldFileError(fs::path(shown), {}, "壊れているか、データベースではありません");
  const std::size_t page = head[0x14] == 0 ? kPageJet3 : kPageJet4;
  if (size % page != 0 || size < 2 * page) throw OldFileError(fs::path(shown), {}, "ファイルが途中で切れています");
  return page;
}

// libmdb reads the text encoding of a Jet 3 file from the environment when a file is opened.
std::mutex& openMutex() {
  static std::mutex m;
  return m;
}

Value valueOf(int type, const char* text, int length) {
  if (length <= 0) return Value{};
  const std::string s(text, static_cast<std::size_t>(length));
  switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: {
      char* end = nullptr;
      const long long v = std::strtoll(s.c_str(), &end, 10);
      return end && *end == '\0' ? Value(static_cast<std::int64_t>(v)) : Value(s);
    }
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: {
      char* end = nullptr;
      const double v = std::strtod(s.c_str(), &end);
      return end && *end == '\0' ? Value(v) : Value(s);
    }
    default: return Value(s);
  }
}

class JetDatabase : public OldDatabase {
 public:
  JetDatabase(MdbHandle* mdb, fs::path work, std::string shown, std::uintmax_t fileSize)
      : mdb_(mdb), work_(std::move(work)), shown_(std::move(shown)), fileSize_(fileSize) {}
  ~JetDatabase() override {
    mdb_close(mdb_);
    std::error_code ec;
    fs::remove(work_, ec);
  }
  std::string name() const override { return shown_; }

  std::vector<std::string> tables() override {
    std::vector<std::string> out;
    if (!mdb_->catalog) return out;
    for (guint i = 0; i < mdb_->catalog->len; ++i) {
      const auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
      if (e && e->object_type == MDB_TABLE && std::strncmp(e->object_name, "MSys", 4) != 0)
        out.emplace_back(boundedName(e->object_name));
    }
    return out;
  }

  std::vector<std::string> columns(std::string_view table) override {
    std::vector<std::string> out;
    Table t(*this, table);
    if (!t.def) return out;
    for (guint i = 0; i < t.def->columns->len; ++i)
      out.emplace_back(boundedName(static_cast<MdbColumn*>(g_ptr_array_index(t.def->columns, i))->name));
    return out;
  }

  void rows(std::string_view table, const std::function<bool(const OldRow&)>& fn) override {
    Table t(*this, table);
    if (!t.def) throw OldFileError(fs::path(shown_), platform::files::FilePlace::table(std::string(table)), "表がありません");
    const std::size_t n = t.def->columns->len;
    std::vector<std::vector<char>> buffers(n, std::vector<char>(kBindSize + 1, 0));
    std::vector<int> lengths(n, 0), types(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      types[i] = static_cast<MdbColumn*>(g_ptr_array_index(t.def->columns, i))->col_type;
      mdb_bind_column(t.def, static_cast<int>(i) + 1, buffers[i].data(), &lengths[i]);
    }
    mdb_rewind_table(t.def);
    OldRow row;
    std::size_t fetched = 0;
    while (mdb_fetch_row(t.def)) {
      // A row count beyond what the file can hold is a damaged file, not data.
      if (++fetched > fileSize_) throw OldFileError(fs::path(shown_), platform::files::FilePlace::table(std::string(table)), "表が壊れています");
      row.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const int len = lengths[i] < 0 ? 0 : std::min<int>(lengths[i], static_cast<int>(kBindSize));
        row.push_back(valueOf(types[i], buffers[i].data(), len));
      }
      if (!fn(row)) break;
    }
  }

 private:
  // A table definition with its columns read and checked; def is null when there is no such table.
  struct Table {
    Table(JetDatabase& db, std::string_view name) {
      MdbCatalogEntry* entry = nullptr;
      if (db.mdb_->catalog)
        for (guint i = 0; i < db.mdb_->catalog->len && !entry; ++i) {
          auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(db.mdb_->catalog, i));
          if (e && e->object_type == MDB_TABLE && boundedName(e->object_name) == name) entry = e;
        }
      if (!entry) return;
      def = mdb_read_table(entry);
      if (!def) throw OldFileError(fs::path(db.shown_), platform::files::FilePlace::table(std::string(name)), "表を読めません");
      if (!mdb_read_columns(def) || !def->columns || def->columns->len != def->num_cols || def->num_cols == 0 ||
          def->num_cols > kMaxColumns) {
        mdb_free_tabledef(def);
        def = nullptr;
        throw OldFileError(fs::path(db.shown_), platform::files::FilePlace::table(std::string(name)), "表が壊れています");
      }
    }
    ~Table() {
      if (def) mdb_free_tabledef(def);
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    MdbTableDef* def = nullptr;
  };

  static std::string boundedName(const char* name) { return std::string(name, strnlen(name, MDB_MAX_OBJ_NAME)); }

  MdbHandle* mdb_;
  fs::path work_;
  std::string shown_;
  std::uintmax_t fileSize_;
};

}  // namespace

std::unique_ptr<OldDatabase> openJetFile(const fs::path& file, const fs::path& workFile) {
  const std::string shown = file.filename().string();
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw OldFileError(file, {}, "ファイルが見つかりません");
  checkedPageSize(file, shown);
  fs::create_directories(workFile.parent_path(), ec);
  {
    // Under a name of its own first, so a link planted at the work file's name is replaced, not written through.
    platform::files::WholeFileWriter copy(workFile, platform::files::Sync::None);
    if (!platform::files::copyInto(file, copy) || !copy.commit())
      throw OldFileError(file, {}, "作業用の写しを作れません");
  }
  const auto removeWork = [&] {
    std::error_code e;
    fs::remove(workFile, e);
  };
  try {
    // The copy is checked again: it is what libmdb reads.
    checkedPageSize(workFile, shown);
    const auto size = fs::file_size(workFile);
    MdbHandle* mdb = nullptr;
    {
      std::lock_guard<std::mutex> lock(openMutex());
      setenv("MDB_JET3_CHARSET", "CP932", 1);
      mdb = mdb_open(workFile.c_str(), MDB_NOFLAGS);
    }
    if (!mdb) throw OldFileError(file, {}, "壊れているか、データベースではありません");
    mdb_set_bind_size(mdb, kBindSize);
    if (!mdb_read_catalog(mdb, MDB_TABLE) || !mdb->catalog || mdb->catalog->len > size / 16) {
      mdb_close(mdb);
      throw OldFileError(file, {}, "表の一覧を読めません");
    }
    return std::make_unique<JetDatabase>(mdb, workFile, shown, size);
  } catch (...) {
    removeWork();
    throw;
  }
}

}  // namespace estimator::project::convert::jet
