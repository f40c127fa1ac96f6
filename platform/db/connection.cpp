#include "platform/db/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/text/width.h"

namespace platform::db {

namespace {


ErrorKind kindOf(int rc, const std::string& msg) {
  switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: return ErrorKind::Constraint;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT: return ErrorKind::DbUnavailable;
    case SQLITE_MISUSE: return ErrorKind::Closed;
    default: break;
  }
  if (msg.find("already exists") != std::string::npos) return ErrorKind::AlreadyExists;
  return ErrorKind::Sql;
}

// Whether a file starts with the SQLite header. Read through the engine's own file layer, not a
// stream of ours: POSIX locks belong to the process and the file, so closing any descriptor of the
// file would silently drop every lock another connection of this process holds on it. The
// engine's close keeps the descriptor open while such locks remain.
bool looksLikeDatabase(const std::filesystem::path& file) {
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  if (!vfs) return false;
  std::vector<std::max_align_t> storage((static_cast<std::size_t>(vfs->szOsFile) + sizeof(std::max_align_t) - 1) /
                                        sizeof(std::max_align_t));
  auto* handle = reinterpret_cast<sqlite3_file*>(storage.data());
  handle->pMethods = nullptr;
  int opened = 0;
  const int rc = vfs->xOpen(vfs, file.c_str(), handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &opened);
  char head[16] = {};
  const bool read = rc == SQLITE_OK && handle->pMethods &&
                    handle->pMethods->xRead(handle, head, sizeof head, 0) == SQLITE_OK;
  if (handle->pMethods) handle->pMethods->xClose(handle);
  return read && std::memcmp(head, "SQLite format 3\0", 16) == 0;
}

// How a column's declared type shapes the values read from it. Worked out once per column of a
// statement: a query reads thousands of values of the same few columns.
struct ColumnShape {
  bool money = false;     // MONEY / SMALLMONEY: numbers are Currency
  int width = 0;          // CHAR(n) / NCHAR(n): texts are padded to n
  bool national = false;  // NCHAR counts characters, CHAR counts bytes
};

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

ColumnShape shapeOf(const char* declType) {
  ColumnShape shape;
  if (!declType) return shape;
  const std::string_view t(declType);
  shape.money = startsWithNoCase(t, "MONEY") || startsWithNoCase(t, "SMALLMONEY");
  std::size_t p = 0;
  if (startsWithNoCase(t, "NCHAR(")) {
    p = 6;
    shape.national = true;
  } else if (startsWithNoCase(t, "CHAR(")) {
    p = 5;
  }
  if (p > 0) shape.width = std::atoi(declType + p);
  return shape;
}

// Width of a text in the fixed-width byte form of the original data (half-width 1, else 2).
int byteWidth(const std::string& s) {
  int w = 0;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    if (len == 1) {
      w += 1;
    } else if (len == 3 && c == 0xEF) {
      // U+FF61..U+FF9F, half-width katakana, is one byte wide.
      const unsigned cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      w += (cp >= 0xFF61 && cp <= 0xFF9F) ? 1 : 2;
    } else {
      w += 2;
    }
    i += len;
  }
  return w;
}

int charCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

Value readColumn(sqlite3_stmt* st, int i, const ColumnShape& shape) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return Null{};
    case SQLITE_INTEGER: {
      const std::int64_t v = sqlite3_column_int64(st, i);
      if (shape.money) return Currency::fromInt(v);
      return v;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(st, i);
      if (shape.money) return Currency::fromDouble(d);
      return d;
    }
    default: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      std::string s(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
      if (shape.width > 0) {
        const int have = shape.national ? charCount(s) : byteWidth(s);
        if (have < shape.width) s.append(static_cast<std::size_t>(shape.width - have), ' ');
      }
      return s;
    }
  }
}

Value readColumn(sqlite3_stmt* st, int i) { return readColumn(st, i, shapeOf(sqlite3_column_decltype(st, i))); }

std::string foldedLower(std::string_view name) {
  std::string s = text::fullAsciiToHalf(name);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

bool validAlias(std::string_view alias) {
  return !alias.empty() && alias.find('"') == std::string_view::npos && alias.find('\0') == std::string_view::npos;
}

}  // namespace

// The server engine behind a Connection: the database, and the aliases attachDatabase gave other
// databases (a schema has no second name on the server, so the alias is written as the schema).
struct ServerConnection {
  std::unique_ptr<Database> db;
  std::vector<std::pair<std::string, std::string>> aliases;  // folded alias, schema

  std::string withAliases(std::string_view sql) const {
    if (aliases.empty()) return std::string(sql);
    std::string out;
    for (const SqlToken& t : tokenizeSql(sql)) {
      std::string_view name;
      if (t.kind == SqlTokenKind::QuotedName && t.text.size() >= 2) name = t.text.substr(1, t.text.size() - 2);
      else if (t.kind == SqlTokenKind::Word) name = t.text;
      const std::string key = name.empty() ? std::string() : foldedLower(name);
      const auto it = std::find_if(aliases.begin(), aliases.end(), [&](const auto& a) { return a.first == key; });
      if (it != aliases.end()) out += "\"" + it->second + "\"";
      else out += t.text;
    }
    return out;
  }
};

// A statement of the server engine: its text and bound values; a query runs when it first
// steps after a reset, and its rows are stepped through in pieces (a fetch of them all reads
// them whole).
struct ServerStatement {
  ServerConnection* conn;
  std::string sql;
  bool oneRow = false;  // an insert of one row of values (insertsOneRow)
  std::vector<Value> args;
  bool ran = false;
  std::unique_ptr<RowPieces> pieces;  // the rest of the rows, while more may come
  Rows rows;                          // the piece in hand
  std::size_t next = 0;     // the row the next step gives
  std::size_t current = 0;  // the row the last step gave
};

[[noreturn]] void throwEngineError(sqlite3* db, int rc, const std::string& context) {
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const ErrorKind kind = kindOf(rc, msg);
  if (!context.empty()) msg += " (" + context + ")";
  throw Error(kind, msg, rc);
}

// ---- Rows -------------------------------------------------------------------------------

Rows::Row Rows::operator[](std::size_t i) const {
  if (i >= size()) throw Error(ErrorKind::NoRow, "レコードが見つかりません");
  return Row(this, i);
}

int Rows::columnIndex(std::string_view name) const {
  const std::string key = foldedLower(name);
  for (std::size_t i = 0; i < columnKeys_.size(); ++i)
    if (columnKeys_[i] == key) return static_cast<int>(i);
  return -1;
}

void Rows::adoptColumnsOf(const Rows& other) {
  columns_ = other.columns_;
  columnKeys_ = other.columnKeys_;
  declTypes_ = other.declTypes_;
  rowsPerChunk_ = other.rowsPerChunk_;
}

Rows::Rows(const Rows& other) { *this = other; }

Rows& Rows::operator=(const Rows& other) {
  if (this == &other) return *this;
  Rows copy;
  copy.adoptColumnsOf(other);
  const std::size_t width = other.columns_.size();
  for (const Value* row : other.rowAt_) {
    auto& chunk = copy.chunkForNextRow();
    chunk.insert(chunk.end(), row, row + width);
    copy.endRow();
  }
  *this = std::move(copy);
  return *this;
}

std::vector<Value>& Rows::chunkForNextRow() {
  const std::size_t width = columns_.size();
  if (chunks_.empty() || chunks_.back().size() + width > chunks_.back().capacity()) {
    chunks_.emplace_back();
    chunks_.back().reserve(std::max<std::size_t>(1, rowsPerChunk_ * width));
  }
  return chunks_.back();
}

void Rows::endRow() {
  auto& chunk = chunks_.back();
  rowAt_.push_back(chunk.data() + (chunk.size() - columns_.size()));
}

void Rows::takeStorageOf(Rows& other) {
  for (auto& chunk : other.chunks_) chunks_.push_back(std::move(chunk));
  other = Rows();
}

void Rows::append(Rows&& other) {
  if (other.columns_.empty() && other.rowAt_.empty()) return;
  if (columns_.empty() && rowAt_.empty()) {
    *this = std::move(other);
    other = Rows();
    return;
  }
  if (other.columns_.size() != columns_.size()) throw Error(ErrorKind::Sql, "the rows appended have other columns");
  rowAt_.insert(rowAt_.end(), other.rowAt_.begin(), other.rowAt_.end());
  takeStorageOf(other);
}

Rows Rows::gather(std::vector<Rows>&& parts, const std::vector<std::pair<std::size_t, std::size_t>>& order) {
  Rows rows;
  for (const auto& part : parts)
    if (!part.columns_.empty()) {
      rows.adoptColumnsOf(part);
      break;
    }
  for (const auto& part : parts)
    if (!part.rowAt_.empty() && part.columns_.size() != rows.columns_.size()) throw Error(ErrorKind::Sql, "the rows gathered have other columns");
  rows.rowAt_.reserve(order.size());
  for (const auto& [part, row] : order) {
    if (part >= parts.size() || row >= parts[part].size()) throw Error(ErrorKind::NoRow, "レコードが見つかりません");
    rows.rowAt_.push_back(parts[part].rowAt_[row]);
  }
  for (auto& part : parts) rows.takeStorageOf(part);
  return rows;
}

const Value& Rows::Row::operator[](std::size_t pos) const {
  if (pos >= rows_->columns_.size())
    throw Error(ErrorKind::Sql, "column " + std::to_string(pos) + " out of range");
  return rows_->rowAt_[index_][pos];
}

const Value& Rows::Row::operator[](std::string_view name) const {
  const int i = rows_->columnIndex(name);
  if (i < 0) throw Error(ErrorKind::Sql, "no such column: " + std::string(name));
  return (*this)[static_cast<std::size_t>(i)];
}

std::size_t Rows::Row::size() const { return rows_->columns_.size(); }

// ---- Statement --------------------------------------------------------------------------

Statement::Statement(Statement&& o) noexcept
    : db_(o.db_), st_(o.st_), file_(std::move(o.file_)), server_(std::move(o.server_)), label_(std::move(o.label_)) {
  o.st_ = nullptr;
}
Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    if (st_) sqlite3_finalize(st_);
    db_ = o.db_;
    st_ = o.st_;
    file_ = std::move(o.file_);
    server_ = std::move(o.server_);
    label_ = std::move(o.label_);
    o.st_ = nullptr;
  }
  return *this;
}

Statement::Statement(std::shared_ptr<ServerStatement> server) : server_(std::move(server)) {}

Rows Statement::rowsOf(Result&& result) {
  Rows rows;
  rows.columns_.reserve(result.columns.size());
  for (auto& c : result.columns) {
    rows.columns_.push_back(text::fullAsciiToHalf(c));
    rows.columnKeys_.push_back(foldedLower(rows.columns_.back()));
  }
  rows.declTypes_ = std::move(result.declTypes);
  rows.declTypes_.resize(rows.columns_.size());
  const std::size_t width = rows.columns_.size();
  rows.rowsPerChunk_ = std::max<std::size_t>(1, 4096 / std::max<std::size_t>(1, width));
  for (auto& row : result.rows) {
    auto& chunk = rows.chunkForNextRow();
    for (auto& v : row) chunk.push_back(std::move(v));
    chunk.resize(chunk.size() + (width - std::min(width, row.size())));
    rows.endRow();
  }
  return rows;
}

ServerStatement& Statement::serverRun(bool whole) {
  ServerStatement& s = *server_;
  if (!s.ran) {
    s.pieces.reset();
    if (whole) {
      // Whole, but read in pieces all the same: the client never holds the server's copy of the
      // whole result beside its own.
      auto pieces = s.conn->db->queryInPieces(s.sql, s.args);
      Rows rows;
      Result piece;
      while (pieces->next(piece)) rows.append(rowsOf(std::move(piece)));
      if (rows.columns_.empty()) rows = rowsOf(std::move(piece));  // no row: the columns
      s.rows = std::move(rows);
    } else {
      auto pieces = s.conn->db->queryInPieces(s.sql, s.args);
      Result first;
      if (pieces->next(first)) s.pieces = std::move(pieces);
      s.rows = rowsOf(std::move(first));
    }
    s.ran = true;
    s.next = s.current = 0;
  }
  return s;
}

bool Statement::serverHasRow(ServerStatement& s) {
  while (s.next >= s.rows.size() && s.pieces) {
    Result piece;
    if (!s.pieces->next(piece)) s.pieces.reset();
    if (piece.rows.empty()) continue;
    s.rows = rowsOf(std::move(piece));
    s.next = s.current = 0;
  }
  return s.next < s.rows.size();
}
Statement::~Statement() {
  if (st_) sqlite3_finalize(st_);
}

void Statement::bind(int n, const Value& v) { bindValue(n, v, SQLITE_TRANSIENT); }

void Statement::bindValue(int n, const Value& v, void (*textLifetime)(void*)) {
  if (server_) {
    if (n < 1) throw Error(ErrorKind::Sql, "parameter " + std::to_string(n) + " out of range");
    if (server_->args.size() < static_cast<std::size_t>(n)) server_->args.resize(static_cast<std::size_t>(n));
    server_->args[static_cast<std::size_t>(n - 1)] = v;
    return;
  }
  if (!st_) throw Error(ErrorKind::Closed, "statement is closed");
  int rc = SQLITE_OK;
  switch (v.index()) {
    case 0: rc = sqlite3_bind_null(st_, n); break;
    case 1: rc = sqlite3_bind_int64(st_, n, std::get<std::int64_t>(v)); break;
    case 2: rc = sqlite3_bind_double(st_, n, std::get<double>(v)); break;
    case 3: {
      // Whole values bind as integers so that they stay exact; others as the nearest double,
      // which reads back exactly after rounding to four decimals.
      const Currency c = std::get<Currency>(v);
      if (c.raw() % Currency::kScale == 0) rc = sqlite3_bind_int64(st_, n, c.raw() / Currency::kScale);
      else rc = sqlite3_bind_double(st_, n, c.toDouble());
      break;
    }
    case 4: {
      const std::string& s = std::get<std::string>(v);
      rc = sqlite3_bind_text(st_, n, s.data(), static_cast<int>(s.size()), textLifetime);
      break;
    }
  }
  if (rc != SQLITE_OK) throwEngineError(db_, rc, file_);
}

void Statement::bindAll(std::initializer_list<Value> args) {
  if (server_) {
    reset();
    server_->args.assign(args.begin(), args.end());
    return;
  }
  sqlite3_reset(st_);
  sqlite3_clear_bindings(st_);
  int i = 1;
  for (const Value& v : args) bind(i++, v);
}

void Statement::bindAll(const std::vector<Value>& args) {
  if (server_) {
    reset();
    server_->args = args;
    return;
  }
  sqlite3_reset(st_);
  sqlite3_clear_bindings(st_);
  int i = 1;
  for (const Value& v : args) bind(i++, v);
}

bool Statement::step() {
  if (server_) {
    ServerStatement& s = serverRun();
    if (!serverHasRow(s)) return false;
    s.current = s.next++;
    return true;
  }
  if (!st_) throw Error(ErrorKind::Closed, "statement is closed");
  const int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  sqlite3_reset(st_);
  throwEngineError(db_, rc, file_);
}

void Statement::labelRows(std::function<std::string(const std::vector<Value>&)> label) {
  label_ = std::make_shared<const std::function<std::string(const std::vector<Value>&)>>(std::move(label));
}

void Statement::execute() {
  if (server_) {
    reset();
    if (server_->oneRow) return server_->conn->db->insertRow(server_->sql, server_->args, label_);
    server_->conn->db->exec(server_->sql, server_->args);
    return;
  }
  while (step()) {
  }
  sqlite3_reset(st_);
}

void Statement::executeWith(const Value* args, std::size_t count) {
  if (server_) {
    reset();
    std::vector<Value> values(args, args + count);
    if (server_->oneRow) return server_->conn->db->insertRow(server_->sql, std::move(values), label_);
    server_->conn->db->exec(server_->sql, values);
    return;
  }
  if (!st_) throw Error(ErrorKind::Closed, "statement is closed");
  sqlite3_reset(st_);
  sqlite3_clear_bindings(st_);
  // The texts are bound in place, so no binding may outlive this call, however it ends.
  struct Unbind {
    sqlite3_stmt* st;
    ~Unbind() {
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
    }
  } unbind{st_};
  for (std::size_t i = 0; i < count; ++i) bindValue(static_cast<int>(i + 1), args[i], SQLITE_STATIC);
  if (!label_) {
    while (step()) {
    }
    return;
  }
  try {
    while (step()) {
    }
  } catch (const Error& e) {
    throw rowError(e, label_.get(), std::vector<Value>(args, args + count));
  }
}

Value Statement::column(int pos) const {
  if (server_) return server_->rows[server_->current][static_cast<std::size_t>(pos)];
  return readColumn(st_, pos);
}
int Statement::columnCount() const {
  if (server_) return static_cast<int>(const_cast<Statement*>(this)->serverRun().rows.columns().size());
  return sqlite3_column_count(st_);
}
std::string Statement::columnName(int pos) const {
  if (server_) return const_cast<Statement*>(this)->serverRun().rows.columns().at(static_cast<std::size_t>(pos));
  const char* n = sqlite3_column_name(st_, pos);
  return text::fullAsciiToHalf(n ? n : "");
}

void Statement::reset() {
  if (server_) {
    server_->ran = false;
    server_->pieces.reset();
    server_->rows = Rows();
    server_->next = server_->current = 0;
    return;
  }
  sqlite3_reset(st_);
}

std::size_t Statement::copyRows(Statement& insert) {
  if (server_) {
    ServerStatement& s = serverRun();
    std::size_t copied = 0;
    std::vector<Value> args;
    for (; serverHasRow(s); ++s.next, ++copied) {
      const Rows::Row row = s.rows[s.next];
      args.assign(&row[0], &row[0] + row.size());
      insert.executeWith(args);
    }
    reset();
    return copied;
  }
  if (!st_ || !insert.st_) throw Error(ErrorKind::Closed, "statement is closed");
  struct Reset {
    sqlite3_stmt* st;
    ~Reset() { sqlite3_reset(st); }
  } reset{st_};
  const int nc = columnCount();
  std::size_t copied = 0;
  while (step()) {
    sqlite3_reset(insert.st_);
    for (int i = 0; i < nc; ++i) {
      const int rc = sqlite3_bind_value(insert.st_, i + 1, sqlite3_column_value(st_, i));
      if (rc != SQLITE_OK) throwEngineError(insert.db_, rc, insert.file_);
    }
    insert.execute();
    ++copied;
  }
  sqlite3_clear_bindings(insert.st_);
  return copied;
}

Rows Statement::fetchAll() {
  Rows rows;
  fetchInto(rows);
  return rows;
}

Rows Statement::noRows() {
  if (server_) {
    Rows rows;
    rows.adoptColumnsOf(serverRun().rows);
    reset();
    return rows;
  }
  if (!st_) throw Error(ErrorKind::Closed, "statement is closed");
  Rows rows;
  const int nc = columnCount();
  rows.columns_.reserve(nc);
  for (int i = 0; i < nc; ++i) {
    rows.columns_.push_back(columnName(i));
    rows.columnKeys_.push_back(foldedLower(rows.columns_.back()));
    const char* d = sqlite3_column_decltype(st_, i);
    rows.declTypes_.push_back(d ? d : "");
  }
  rows.rowsPerChunk_ = std::max<std::size_t>(1, 4096 / std::max<std::size_t>(1, static_cast<std::size_t>(nc)));
  return rows;
}

void Statement::fetchInto(Rows& rows) { fetchSome(rows, std::numeric_limits<std::size_t>::max()); }

bool Statement::fetchSome(Rows& rows, std::size_t most) {
  if (server_) {
    const bool whole = most == std::numeric_limits<std::size_t>::max();
    ServerStatement& s = serverRun(whole);
    if (whole && !s.pieces && s.next == 0) {
      // The whole result read at once: its rows are handed over as they lie.
      if (!rows.rowAt_.empty() && rows.columns_.size() != s.rows.columns_.size()) {
        reset();
        throw Error(ErrorKind::Sql, "the statement's columns differ from the rows it adds to");
      }
      rows.append(std::move(s.rows));
      reset();
      return false;
    }
    if (rows.columns_.empty() && rows.rowAt_.empty()) rows.adoptColumnsOf(s.rows);
    else if (rows.columns_.size() != s.rows.columns_.size()) {
      reset();
      throw Error(ErrorKind::Sql, "the statement's columns differ from the rows it adds to");
    }
    const std::size_t width = rows.columns_.size();
    for (std::size_t n = 0; n < most; ++n, ++s.next) {
      if (!serverHasRow(s)) {
        reset();
        return false;
      }
      const Value* from = s.rows.rowAt_[s.next];
      auto& chunk = rows.chunkForNextRow();
      chunk.insert(chunk.end(), std::make_move_iterator(const_cast<Value*>(from)),
                   std::make_move_iterator(const_cast<Value*>(from) + width));
      rows.endRow();
    }
    return true;
  }
  if (!st_) throw Error(ErrorKind::Closed, "statement is closed");
  const int nc = columnCount();
  if (rows.columns_.empty() && rows.rowAt_.empty()) {
    rows = noRows();
  } else if (rows.columns_.size() != static_cast<std::size_t>(nc)) {
    sqlite3_reset(st_);
    throw Error(ErrorKind::Sql, "the statement's columns differ from the rows it adds to");
  }
  std::vector<ColumnShape> shapes;
  shapes.reserve(static_cast<std::size_t>(nc));
  for (int i = 0; i < nc; ++i) shapes.push_back(shapeOf(sqlite3_column_decltype(st_, i)));
  for (std::size_t n = 0; n < most; ++n) {
    if (!step()) {
      sqlite3_reset(st_);
      return false;
    }
    auto& chunk = rows.chunkForNextRow();
    for (int i = 0; i < nc; ++i) chunk.push_back(readColumn(st_, i, shapes[static_cast<std::size_t>(i)]));
    rows.endRow();
  }
  return true;
}

// ---- RowView ----------------------------------------------------------------------------

Value RowView::operator[](std::size_t pos) const {
  if (pos >= columns_->size()) throw Error(ErrorKind::Sql, "column " + std::to_string(pos) + " out of range");
  if (snapshot_) return (*snapshot_)[index_][pos];
  const auto& shapes = *static_cast<const std::vector<ColumnShape>*>(shapes_);
  return readColumn(st_, static_cast<int>(pos), shapes[pos]);
}

Value RowView::operator[](std::string_view name) const {
  const int i = columnIndex(name);
  if (i < 0) throw Error(ErrorKind::Sql, "no such column: " + std::string(name));
  return (*this)[static_cast<std::size_t>(i)];
}

int RowView::columnIndex(std::string_view name) const {
  const std::string key = foldedLower(name);
  for (std::size_t i = 0; i < keys_->size(); ++i)
    if ((*keys_)[i] == key) return static_cast<int>(i);
  return -1;
}

std::size_t Statement::forEach(const std::function<bool(const RowView&)>& fn) {
  if (server_) {
    ServerStatement& s = serverRun();
    struct Reset {
      Statement* st;
      ~Reset() { st->reset(); }
    } reset{this};
    std::size_t seen = 0;
    for (; serverHasRow(s); ++s.next) {
      ++seen;
      if (!fn(RowView(s.rows[s.next]))) break;
    }
    return seen;
  }
  if (!st_) throw Error(ErrorKind::Closed, "statement is closed");
  // The statement is reset however the loop ends, so that its read lock is not held on.
  struct Reset {
    sqlite3_stmt* st;
    ~Reset() { sqlite3_reset(st); }
  } reset{st_};
  const int nc = columnCount();
  std::vector<std::string> columns, keys;
  std::vector<ColumnShape> shapes;
  for (int i = 0; i < nc; ++i) {
    columns.push_back(columnName(i));
    keys.push_back(foldedLower(columns.back()));
    shapes.push_back(shapeOf(sqlite3_column_decltype(st_, i)));
  }
  const RowView row(st_, &columns, &keys, &shapes);
  std::size_t seen = 0;
  while (step()) {
    ++seen;
    if (!fn(row)) break;
  }
  return seen;
}

// ---- Transaction ------------------------------------------------------------------------

Transaction::Transaction(Transaction&& o) noexcept : conn_(o.conn_) { o.conn_ = nullptr; }
Transaction::~Transaction() {
  if (conn_ && conn_->txOpen_) {
    try {
      rollback();
    } catch (...) {
    }
  }
}
void Transaction::commit() {
  if (!conn_ || !conn_->txOpen_) throw Error(ErrorKind::Closed, "no open transaction");
  if (conn_->server_) {
    conn_->txOpen_ = false;
    conn_->server_->db->commit();
    return;
  }
  conn_->exec("COMMIT");
  conn_->txOpen_ = false;
}
void Transaction::rollback() {
  if (!conn_ || !conn_->txOpen_) return;
  conn_->txOpen_ = false;
  if (conn_->server_) return conn_->server_->db->rollback();
  // A failed statement may already have rolled the transaction back.
  if (!sqlite3_get_autocommit(conn_->db_)) conn_->exec("ROLLBACK");
}

// ---- Connection -------------------------------------------------------------------------

// The engine keeps a count of the memory it holds behind one lock for the whole process, which
// the layer never reads: with it, connections that sort or group on several threads at once wait
// on that lock for most of their time. It is turned off once, before the engine starts.
void startEngine() {
  static const bool started = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return sqlite3_initialize() == SQLITE_OK;
  }();
  (void)started;
}

// The layer's settings: extended codes, the busy wait, the text collation, and for a connection
// that may write, the journal and sync rules.
Connection Connection::openWith(const std::filesystem::path& file, int flags, bool writes, int busyMilliseconds) {
  startEngine();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw Error(kindOf(rc, msg) == ErrorKind::Sql ? ErrorKind::DbUnavailable : kindOf(rc, msg),
                msg + " (" + file.string() + ")", rc);
  }
  Connection c(db, file);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyMilliseconds);
  sqlite3_create_collation(db, std::string(collation::kTextCollation).c_str(), SQLITE_UTF8, nullptr, collation::jtextCompare);
  try {
    // A file that is not a database fails here, at its first read.
    c.execScript(writes ? "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;" : "PRAGMA schema_version;");
    // A large ORDER BY or GROUP BY (a report over the whole result table) sorts its runs on
    // helper threads and merges them: a quarter less time on 248,000 rows. Small sorts that fit
    // in memory at once never start a thread.
    const unsigned cores = std::thread::hardware_concurrency();
    c.execScript("PRAGMA threads=" + std::to_string(std::clamp(cores > 1 ? cores - 1 : 0u, 0u, 4u)) + ";");
  } catch (const Error& e) {
    throw Error(ErrorKind::DbUnavailable, std::string(e.what()), e.engineCode());
  }
  return c;
}

namespace {

void requireDatabaseFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw Error(ErrorKind::DbUnavailable, "データベースファイルが見つかりません: " + file.string(), SQLITE_CANTOPEN);
  if (!looksLikeDatabase(file))
    throw Error(ErrorKind::DbUnavailable, "データベースファイルではありません: " + file.string(), SQLITE_NOTADB);
}

}  // namespace

Connection Connection::openFile(const std::filesystem::path& file, bool mustExist) {
  if (mustExist) requireDatabaseFile(file);
  return openWith(file, SQLITE_OPEN_READWRITE | (mustExist ? 0 : SQLITE_OPEN_CREATE), true, kBusyTimeoutMilliseconds);
}

Connection Connection::openReader(const std::filesystem::path& file, int busyMilliseconds) {
  requireDatabaseFile(file);
  return openWith(file, SQLITE_OPEN_READONLY, false, busyMilliseconds);
}

Connection::Connection(Connection&& o) noexcept
    : db_(o.db_), file_(std::move(o.file_)), catalogue_(o.catalogue_), sessionId_(o.sessionId_),
      sessionGuard_(std::move(o.sessionGuard_)), txOpen_(o.txOpen_), server_(std::move(o.server_)) {
  o.db_ = nullptr;
  o.txOpen_ = false;
}

Connection& Connection::operator=(Connection&& o) noexcept {
  if (this != &o) {
    close();
    db_ = o.db_;
    file_ = std::move(o.file_);
    catalogue_ = o.catalogue_;
    sessionId_ = o.sessionId_;
    sessionGuard_ = std::move(o.sessionGuard_);
    txOpen_ = o.txOpen_;
    server_ = std::move(o.server_);
    o.db_ = nullptr;
    o.txOpen_ = false;
  }
  return *this;
}

Connection::~Connection() { close(); }

Connection::Connection(std::shared_ptr<ServerConnection> server, std::filesystem::path name)
    : file_(std::move(name)), server_(std::move(server)) {}

Connection Connection::onServer(std::unique_ptr<Database> db, std::string name) {
  if (!db) throw Error(ErrorKind::DbUnavailable, "no database for " + name);
  auto server = std::make_shared<ServerConnection>();
  server->db = std::move(db);
  return Connection(std::move(server), std::filesystem::path(std::move(name)));
}

void Connection::close() {
  if (server_) {
    if (txOpen_) server_->db->rollback();
    txOpen_ = false;
    server_.reset();
  }
  if (db_) {
    if (txOpen_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    txOpen_ = false;
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  sessionGuard_.reset();
}

Statement Connection::prepare(std::string_view sql) {
  if (server_) {
    auto st = std::make_shared<ServerStatement>();
    st->conn = server_.get();
    st->sql = server_->withAliases(sql);
    st->oneRow = insertsOneRow(st->sql);
    return Statement(std::move(st));
  }
  if (!db_) throw Error(ErrorKind::Closed, "接続は閉じています");
  const std::string folded = foldIdentifiers(sql);
  sqlite3_stmt* st = nullptr;
  const int rc = sqlite3_prepare_v3(db_, folded.data(), static_cast<int>(folded.size()), SQLITE_PREPARE_PERSISTENT,
                                    &st, nullptr);
  if (rc != SQLITE_OK) throwEngineError(db_, rc, file_.filename().string());
  if (!st) throw Error(ErrorKind::Sql, "empty statement");
  return Statement(db_, st, file_.filename().string());
}

void Connection::exec(std::string_view sql, std::initializer_list<Value> args) {
  Statement st = prepare(sql);
  st.bindAll(args);
  st.execute();
}

void Connection::exec(std::string_view sql, const std::vector<Value>& args) {
  Statement st = prepare(sql);
  st.bindAll(args);
  st.execute();
}

Rows Connection::query(std::string_view sql, std::initializer_list<Value> args) {
  Statement st = prepare(sql);
  st.bindAll(args);
  return st.fetchAll();
}

Rows Connection::query(std::string_view sql, const std::vector<Value>& args) {
  Statement st = prepare(sql);
  st.bindAll(args);
  return st.fetchAll();
}

std::size_t Connection::each(std::string_view sql, const std::vector<Value>& args, const std::function<bool(const RowView&)>& fn) {
  Statement st = prepare(sql);
  st.bindAll(args);
  return st.forEach(fn);
}

void Connection::execScript(std::string_view sql) {
  if (server_) return server_->db->execScript(server_->withAliases(sql));
  if (!db_) throw Error(ErrorKind::Closed, "接続は閉じています");
  const std::string folded = foldIdentifiers(sql);
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, folded.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    throw Error(kindOf(rc, msg), msg + " (" + file_.filename().string() + ")", rc);
  }
}

Transaction Connection::begin(TxMode mode) {
  if (txOpen_) throw Error(ErrorKind::Sql, "a transaction is already open on this connection");
  if (server_) {
    server_->db->begin(mode);
    txOpen_ = true;
    return Transaction(this);
  }
  exec(mode == TxMode::Immediate ? "BEGIN IMMEDIATE" : mode == TxMode::Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN");
  txOpen_ = true;
  return Transaction(this);
}

bool Connection::inTransaction() const {
  if (server_) return server_->db->inTransaction();
  return db_ && !sqlite3_get_autocommit(db_);
}
int Connection::changes() const {
  if (server_) return server_->db->changes();
  return sqlite3_changes(db_);
}
std::int64_t Connection::lastInsertRowId() const {
  if (server_) throw Error(ErrorKind::Sql, "lastInsertRowId is not offered on the server engine");
  return sqlite3_last_insert_rowid(db_);
}

void Connection::attachFile(const std::filesystem::path& file, std::string_view alias) {
  if (!validAlias(alias)) throw Error(ErrorKind::Sql, "invalid database alias");
  if (server_) throw Error(ErrorKind::DbUnavailable, "a file cannot be attached on the server engine: " + file.string());
  if (!looksLikeDatabase(file))
    throw Error(ErrorKind::DbUnavailable, "データベースファイルではありません: " + file.string(), SQLITE_NOTADB);
  exec("ATTACH DATABASE ?1 AS \"" + std::string(alias) + "\"", {file.string()});
}

void Connection::attachDatabase(std::string_view dbName, std::string_view alias) {
  if (server_) {
    // Every database of the server is a schema beside this one: only another name needs writing.
    if (!validAlias(alias)) throw Error(ErrorKind::Sql, "invalid database alias");
    const std::string schema = serverSchemaName(dbName);
    if (server_->db->query("SELECT 1 FROM pg_namespace WHERE nspname = ?1", {schema}).empty())
      throw Error(ErrorKind::DbUnavailable, std::string(dbName) + " はアタッチされていません");
    const std::string key = foldedLower(alias);
    std::erase_if(server_->aliases, [&](const auto& a) { return a.first == key; });
    if (key != foldedLower(dbName)) server_->aliases.emplace_back(key, schema);
    return;
  }
  if (!catalogue_) throw Error(ErrorKind::DbUnavailable, "no catalogue for " + std::string(dbName));
  const auto entry = catalogue_->find(dbName);
  if (!entry) throw Error(ErrorKind::DbUnavailable, std::string(dbName) + " はアタッチされていません");
  attachFile(catalogue_->fileOf(*entry), alias);
}

void Connection::detachDatabase(std::string_view alias) {
  if (!validAlias(alias)) throw Error(ErrorKind::Sql, "invalid database alias");
  if (server_) {
    const std::string key = foldedLower(alias);
    std::erase_if(server_->aliases, [&](const auto& a) { return a.first == key; });
    return;
  }
  exec("DETACH DATABASE \"" + std::string(alias) + "\"");
}

bool Connection::tableExists(std::string_view table) {
  if (server_) return server_->db->tableExists(table);
  return !query("SELECT 1 FROM sqlite_schema WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE",
                {text::fullAsciiToHalf(table)})
              .empty();
}

bool Connection::columnExists(std::string_view table, std::string_view column) {
  if (server_) {
    const std::string key = foldedLower(column);
    for (const auto& c : server_->db->columnNames(table))
      if (foldedLower(c) == key) return true;
    return false;
  }
  return !query("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE",
                {text::fullAsciiToHalf(table), text::fullAsciiToHalf(column)})
              .empty();
}

std::string Connection::declaredType(std::string_view table, std::string_view column) {
  if (server_) {
    // The type the table was made with, as the embedded engine keeps it (the file's statement).
    const Result r = server_->db->query("SELECT * FROM \"" + text::fullAsciiToHalf(table) + "\" WHERE 0 = 1");
    const int i = r.columnIndex(column);
    return i < 0 ? std::string() : r.declTypes[static_cast<std::size_t>(i)];
  }
  Rows r = query("SELECT type FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE",
                 {text::fullAsciiToHalf(table), text::fullAsciiToHalf(column)});
  return r.empty() ? std::string() : asText(r[0][0]);
}

std::vector<std::string> Connection::tableNames() {
  if (server_) return server_->db->tableNames();
  std::vector<std::string> out;
  for (auto row : query("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                        "ORDER BY rowid"))
    out.push_back(asText(row[0]));
  return out;
}

std::vector<std::string> Connection::columnNames(std::string_view table) {
  if (server_) return server_->db->columnNames(table);
  std::vector<std::string> out;
  for (auto row : query("SELECT name FROM pragma_table_info(?1) ORDER BY cid", {text::fullAsciiToHalf(table)}))
    out.push_back(asText(row[0]));
  return out;
}

}  // namespace platform::db
