/*
 * Wraps one database engine, embedded or server, behind handle objects, and keeps query results in
 * memory for look-up by position or name. A Connection owns its engine; the Statements it prepares
 * hand each call on to an engine statement, which fills Rows through chunkForNextRow and endRow or
 * shows one row at a time as a RowView. Names are folded once per result and hashed, so a look-up
 * by name folds only the name asked for. The open-transaction flag sits on the Connection and is
 * shared with its Transaction, so whichever ends first, an open transaction is rolled back once.
 * The scope classes near the end change how an engine commits or plans for as long as they live,
 * and undo it in their destructors.
 */
#include "platform/db/connection.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/engine.h"
#include "platform/db/sqlite/sqlite_engine.h"
#include "platform/text/width.h"

namespace platform::db {

namespace {

// The width fold comes first because a full-width capital becomes an ASCII capital only through
// it: ＳＥＱ turns into SEQ, then seq. The bytes of longer UTF-8 sequences are all 0x80 or above, so
// lowering byte by byte leaves them alone. foldedIndex repeats this fold in place, and the two
// must give the same bytes or stored keys would no longer be found.
std::string foldedLower(std::string_view name) {
  std::string s = text::fullAsciiToHalf(name);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// The hash the look-ups by name compare first (FNV-1a of the folded name).
constexpr std::uint32_t kHashStart = 2166136261u;
// The product wraps modulo 2^32, which the unsigned type makes well defined. Both keyHash and
// foldedIndex go through this step from kHashStart, so a stored key and a name being looked up
// hash alike.
constexpr std::uint32_t hashOn(std::uint32_t h, unsigned char c) { return (h ^ c) * 16777619u; }

std::uint32_t keyHash(std::string_view key) {
  std::uint32_t h = kHashStart;
  for (const char c : key) h = hashOn(h, static_cast<unsigned char>(c));
  return h;
}

// The column of keys whose key is name folded, first first; -1 when none. The name is folded into
// a buffer on the stack: full-width ASCII (EF BC 81 .. EF BD 9E, always whole code points, as EF
// never continues a sequence) is the one change the width fold makes, every other byte passing
// unchanged (malformed ones too), then capitals are lowered. Rows are looked up by name row by
// row in the steps, and making the folded name and comparing it with every column was most of it:
// hashes (of keys, when given) are compared first, found through slots (keySlots) when given.
int foldedIndex(std::string_view name, const std::vector<std::string>& keys, const std::vector<std::uint32_t>* hashes,
                const std::vector<std::uint16_t>* slots) {
  char folded[256];
  std::size_t n = 0;
  std::uint32_t h = kHashStart;
  for (std::size_t i = 0; i < name.size();) {
    // Reached only when the buffer is full and input remains: a folded name of exactly 256 bytes
    // still fits, and the 257th byte leads here. The whole name is then folded on the heap and
    // compared with each key, without hashes, giving the same answer more slowly.
    if (n == sizeof folded) {
      const std::string key = foldedLower(name);
      for (std::size_t k = 0; k < keys.size(); ++k)
        if (keys[k] == key) return static_cast<int>(k);
      return -1;
    }
    auto c = static_cast<unsigned char>(name[i]);
    // The length test keeps a sequence cut off at the end of the name from being read past; its
    // bytes then go through as they are.
    if (c == 0xEF && i + 2 < name.size()) {
      const auto b1 = static_cast<unsigned char>(name[i + 1]), b2 = static_cast<unsigned char>(name[i + 2]);
      if (b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF) {
        // The last byte maps straight to ASCII: Ａ is EF BC A1, and A1 - 60 gives 41, which is A
        // and is lowered to a below. In the BD block ａ is EF BD 81, and 81 - 20 gives 61. Adding 2
        // here and 1 after the branches steps over all three bytes.
        c = static_cast<unsigned char>(b2 - 0x60);
        i += 2;
      } else if (b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E) {
        c = static_cast<unsigned char>(b2 - 0x20);
        i += 2;
      }
    }
    ++i;
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    folded[n++] = static_cast<char>(c);
    h = hashOn(h, c);
  }
  const std::string_view key(folded, n);
  // The table holds positions in keys and is used only with one hash per key. The mask works
  // because keySlots makes the size a power of two.
  if (slots && !slots->empty() && hashes && hashes->size() == keys.size()) {
    const std::size_t mask = slots->size() - 1;
    // Probing starts at the hash's home slot and wraps round, with 8 slots from 7 to 0. It ends
    // because at least half of the slots are empty, and an empty one proves the name absent:
    // inserting the column would have filled it.
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
      const std::uint16_t slot = (*slots)[at];
      if (slot == 0) return -1;
      const std::size_t k = slot - 1u;
      // Equal hashes do not prove equal names, so the text is compared as well; unequal hashes
      // spare that comparison.
      if ((*hashes)[k] == h && std::string_view(keys[k]) == key) return static_cast<int>(k);
    }
  }
  // Taken when there are hashes but no table, as for a result with too many columns for keySlots.
  if (hashes && hashes->size() == keys.size()) {
    for (std::size_t k = 0; k < keys.size(); ++k)
      if ((*hashes)[k] == h && std::string_view(keys[k]) == key) return static_cast<int>(k);
    return -1;
  }
  // Taken by the view of a row being stepped, which carries keys but no hashes; the length test
  // rejects most other names cheaply.
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (keys[k].size() == n && std::string_view(keys[k]) == key) return static_cast<int>(k);
  return -1;
}

// An open-addressed table of the columns by their keys' hashes: a slot holds a column's position
// + 1, 0 when empty, at least twice as many slots as columns. Columns go in in order, so that a
// name two columns share finds the first, as the scan did. None for more columns than a slot holds.
std::vector<std::uint16_t> keySlots(const std::vector<std::uint32_t>& hashes) {
  if (hashes.empty() || hashes.size() >= 0xFFFF) return {};
  // Doubling from 8 keeps the size a power of two: 4 columns get 8 slots, 5 columns get 16.
  std::size_t size = 8;
  while (size < hashes.size() * 2) size *= 2;
  std::vector<std::uint16_t> slots(size, 0);
  for (std::size_t k = 0; k < hashes.size(); ++k) {
    std::size_t at = hashes[k] & (size - 1);
    while (slots[at] != 0) at = (at + 1) & (size - 1);
    slots[at] = static_cast<std::uint16_t>(k + 1);
  }
  return slots;
}

// An alias is used as a quoted name, which a double quote inside it would end early, and a zero
// byte would cut the text short where it is read as a C string. Spaces and other characters are
// allowed.
bool validAlias(std::string_view alias) {
  return !alias.empty() && alias.find('"') == std::string_view::npos && alias.find('\0') == std::string_view::npos;
}

}  // namespace

std::string columnKey(std::string_view name) { return foldedLower(name); }

// Gives a result its columns and everything derived from them. The names, keys, hashes and slots
// run parallel by position, so they are rebuilt together here and copied together in
// adoptColumnsOf; changing one alone would make look-ups by name return the wrong column.
void RowsAccess::setColumns(Rows& rows, std::vector<std::string> columns, std::vector<std::string> declTypes) {
  rows.columns_.clear();
  rows.columnKeys_.clear();
  rows.keyHashes_.clear();
  rows.columns_.reserve(columns.size());
  for (auto& c : columns) {
    rows.columns_.push_back(text::fullAsciiToHalf(c));
    rows.columnKeys_.push_back(foldedLower(rows.columns_.back()));
    rows.keyHashes_.push_back(keyHash(rows.columnKeys_.back()));
  }
  rows.keySlots_ = keySlots(rows.keyHashes_);
  rows.declTypes_ = std::move(declTypes);
  // Keeps one type per column whatever the caller passed: missing types become empty strings and
  // surplus ones are dropped.
  rows.declTypes_.resize(rows.columns_.size());
  // Aims at about 4096 values a chunk: 10 columns give 409 rows. The inner maximum avoids dividing
  // by zero without columns, and the outer one keeps a result of more than 4096 columns at one row
  // a chunk.
  rows.rowsPerChunk_ = std::max<std::size_t>(1, 4096 / std::max<std::size_t>(1, rows.columns_.size()));
}

// ---- Rows -------------------------------------------------------------------------------

Rows::Row Rows::operator[](std::size_t i) const {
  // The Row returned holds the address of these Rows and the position, not the values, so it must
  // not outlive them, and its position is not checked again when a field is read.
  if (i >= size()) throw Error(ErrorKind::NoRow, "レコードが見つかりません");
  return Row(this, i);
}

int Rows::columnIndex(std::string_view name) const { return foldedIndex(name, columnKeys_, &keyHashes_, &keySlots_); }

void Rows::adoptColumnsOf(const Rows& other) {
  columns_ = other.columns_;
  columnKeys_ = other.columnKeys_;
  keyHashes_ = other.keyHashes_;
  keySlots_ = other.keySlots_;
  declTypes_ = other.declTypes_;
  rowsPerChunk_ = other.rowsPerChunk_;
}

Rows::Rows(const Rows& other) { *this = other; }

// A member-by-member copy would leave rowAt_ pointing into the other object's chunks, so the
// values are copied and new addresses recorded. The copy is built aside and moved in at the end,
// so an exception on the way leaves this object as it was.
Rows& Rows::operator=(const Rows& other) {
  if (this == &other) return *this;
  Rows copy;
  copy.adoptColumnsOf(other);
  const std::size_t width = other.columns_.size();
  // Goes by rowAt_ rather than by the chunks, so the copy keeps the order set by append or gather
  // and leaves out stored values that no row refers to.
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
  // A new chunk is begun when a whole row no longer fits, since growing the vector would move its
  // values and break the addresses in rowAt_. With 10 columns and a capacity of 4090, the 410th
  // row starts the next chunk.
  if (chunks_.empty() || chunks_.back().size() + width > chunks_.back().capacity()) {
    if (spare_.empty()) {
      chunks_.emplace_back();
    } else {
      chunks_.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
    // For a spare chunk that is already large enough this does nothing, which is what makes
    // refilling free of allocation.
    chunks_.back().reserve(std::max<std::size_t>(1, rowsPerChunk_ * width));
  }
  return chunks_.back();
}

// Finds the row's start by counting back one row's width from the end of the chunk, so exactly one
// value per column must have been added since chunkForNextRow.
void Rows::endRow() {
  auto& chunk = chunks_.back();
  rowAt_.push_back(chunk.data() + (chunk.size() - columns_.size()));
}

// Clearing a vector keeps its capacity, so the chunks go to spare_ with their room. Rows and
// references to values taken earlier are invalid from here on.
void Rows::clearKeepingStorage() {
  for (auto& chunk : chunks_) {
    chunk.clear();
    spare_.push_back(std::move(chunk));
  }
  chunks_.clear();
  rowAt_.clear();
}

// Moving a vector hands over its buffer without moving its elements, so addresses already copied
// from other.rowAt_ stay valid. Callers must copy those addresses first, as the reset at the end
// drops them.
void Rows::takeStorageOf(Rows& other) {
  for (auto& chunk : other.chunks_) chunks_.push_back(std::move(chunk));
  other = Rows();
}

void Rows::append(Rows&& other) {
  if (other.columns_.empty() && other.rowAt_.empty()) return;
  // With nothing here yet, the other result is taken whole, columns included. An empty result that
  // already has columns does not pass here, so its width must match below.
  if (columns_.empty() && rowAt_.empty()) {
    *this = std::move(other);
    other = Rows();
    return;
  }
  if (other.columns_.size() != columns_.size()) throw Error(ErrorKind::Sql, "the rows appended have other columns");
  rowAt_.insert(rowAt_.end(), other.rowAt_.begin(), other.rowAt_.end());
  takeStorageOf(other);
}

// If parts holds two results, the order (1,0), (0,2) gives the second part's first row, then the
// first part's third. All checks come before any storage is taken, so a bad pair throws with the
// parts intact. A row left out of the order stays in memory, unreachable, as long as the result
// lives.
Rows Rows::gather(std::vector<Rows>&& parts, const std::vector<std::pair<std::size_t, std::size_t>>& order) {
  Rows rows;
  for (const auto& part : parts)
    if (!part.columns_.empty()) {
      rows.adoptColumnsOf(part);
      break;
    }
  // Only parts with rows must match in width; an empty part may have no columns at all.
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
  // An unknown name is an error here; a caller for whom the column is optional asks columnIndex
  // first and tests for -1.
  if (i < 0) throw Error(ErrorKind::Sql, "no such column: " + std::string(name));
  return (*this)[static_cast<std::size_t>(i)];
}

std::size_t Rows::Row::size() const { return rows_->columns_.size(); }

// ---- Statement --------------------------------------------------------------------------

Statement::Statement(std::unique_ptr<EngineStatement> st) : st_(std::move(st)) {}
Statement::Statement(Statement&& o) noexcept = default;
Statement& Statement::operator=(Statement&& o) noexcept = default;
Statement::~Statement() = default;

// A statement that has been moved from has no engine statement, so using it gives a Closed error
// instead of a null dereference.
EngineStatement& Statement::engine() const {
  if (!st_) throw Error(ErrorKind::Closed, "statement is closed");
  return *st_;
}

void Statement::bind(int n, const Value& v) { engine().bind(n, v); }
void Statement::bindAll(std::initializer_list<Value> args) { engine().bindAll(args.begin(), args.size()); }
void Statement::bindAll(const std::vector<Value>& args) { engine().bindAll(args.data(), args.size()); }

void Statement::labelRows(std::function<std::string(const std::vector<Value>&)> label) {
  // The label is held as a shared constant and passed with each execute and executeWith, so it
  // applies to later runs too until replaced.
  label_ = std::make_shared<const std::function<std::string(const std::vector<Value>&)>>(std::move(label));
}

void Statement::execute() { engine().execute(label_); }
void Statement::executeWith(const Value* args, std::size_t count) { engine().executeWith(args, count, label_); }
bool Statement::step() { return engine().step(); }
Value Statement::column(int pos) const { return engine().column(pos); }
int Statement::columnCount() const { return engine().columnCount(); }
std::string Statement::columnName(int pos) const { return engine().columnName(pos); }
void Statement::reset() { engine().reset(); }
// Rows come from this statement but failures are those of the insert, so it is the insert's label
// that goes along.
std::size_t Statement::copyRows(Statement& insert) { return engine().copyRows(insert.engine(), insert.label_); }
std::size_t Statement::forEach(const std::function<bool(const RowView&)>& fn) { return engine().forEach(fn); }
Rows Statement::noRows() { return engine().noRows(); }

Rows Statement::fetchAll() {
  Rows rows;
  fetchInto(rows);
  return rows;
}

void Statement::fetchInto(Rows& rows) { engine().fetchSome(rows, std::numeric_limits<std::size_t>::max()); }
bool Statement::fetchSome(Rows& rows, std::size_t most) { return engine().fetchSome(rows, most); }

// Five rows taken two at a time reach fn as pieces of 2, 2 and 1. Each piece is a fresh object,
// which is why fn may move it away.
bool Statement::forEachPiece(std::size_t most, const std::function<bool(Rows&)>& fn) {
  for (bool more = true; more;) {
    Rows piece;
    more = fetchSome(piece, most);
    if (!fn(piece)) {
      // When no row was left, fetchSome has already reset the statement, so only an early stop
      // needs it.
      if (more) reset();
      return false;
    }
  }
  return true;
}

// ---- RowView ----------------------------------------------------------------------------

Value RowView::operator[](std::size_t pos) const {
  if (pos >= columns_->size()) throw Error(ErrorKind::Sql, "column " + std::to_string(pos) + " out of range");
  // A view has one of two sources: a snapshot's stored row, or the engine statement's current row,
  // read anew at each call.
  if (snapshot_) return (*snapshot_)[index_][pos];
  return st_->viewed(pos);
}

Value RowView::operator[](std::string_view name) const {
  const int i = columnIndex(name);
  if (i < 0) throw Error(ErrorKind::Sql, "no such column: " + std::string(name));
  return (*this)[static_cast<std::size_t>(i)];
}

int RowView::columnIndex(std::string_view name) const { return foldedIndex(name, *keys_, hashes_, slots_); }


// ---- Transaction ------------------------------------------------------------------------

Transaction::Transaction(Transaction&& o) noexcept : conn_(o.conn_) { o.conn_ = nullptr; }
Transaction::~Transaction() {
  // Does nothing after a commit, a rollback or a move. Errors are swallowed because an exception
  // leaving a destructor would end the program.
  if (conn_ && conn_->txOpen_) {
    try {
      rollback();
    } catch (...) {
    }
  }
}
void Transaction::commit() {
  if (!conn_ || !conn_->txOpen_) throw Error(ErrorKind::Closed, "no open transaction");
  // A commit that fails leaves the flag for the rollback that follows (the engine may have rolled
  // back already; its rollback then does nothing).
  conn_->engine().commit();
  conn_->txOpen_ = false;
}
void Transaction::rollback() {
  if (!conn_ || !conn_->txOpen_) return;
  // Cleared before the engine is called, so a rollback that throws is not tried again by the
  // destructor or by close().
  conn_->txOpen_ = false;
  conn_->engine().rollback();
}

// ---- Connection -------------------------------------------------------------------------

Connection::Connection(std::unique_ptr<Engine> engine, std::filesystem::path file)
    : engine_(std::move(engine)), file_(std::move(file)) {}

Connection Connection::openFile(const std::filesystem::path& file, bool mustExist) {
  return Connection(sqlite::openFile(file, mustExist), file);
}

std::optional<Connection> Connection::openFileOf(const std::filesystem::path& file, std::string_view identity) {
  std::unique_ptr<Engine> engine = sqlite::openFileOf(file, identity);
  if (!engine) return std::nullopt;
  return Connection(std::move(engine), file);
}

Connection Connection::openReader(const std::filesystem::path& file, int busyMilliseconds) {
  return Connection(sqlite::openReader(file, busyMilliseconds), file);
}

Connection Connection::over(std::unique_ptr<Engine> engine, std::filesystem::path name) {
  if (!engine) throw Error(ErrorKind::DbUnavailable, "no database for " + name.string());
  return Connection(std::move(engine), std::move(name));
}

// The flag moves with the engine. A Transaction begun earlier still points at the old object,
// finds the flag clear there and no longer acts, so the transaction is then rolled back when the
// new object closes.
Connection::Connection(Connection&& o) noexcept
    : engine_(std::move(o.engine_)), file_(std::move(o.file_)), catalogue_(o.catalogue_), sessionId_(o.sessionId_),
      sessionGuard_(std::move(o.sessionGuard_)), txOpen_(o.txOpen_) {
  o.txOpen_ = false;
}

Connection& Connection::operator=(Connection&& o) noexcept {
  if (this != &o) {
    // Ends what this connection held, including an open transaction, before the other's engine
    // takes its place.
    close();
    engine_ = std::move(o.engine_);
    file_ = std::move(o.file_);
    catalogue_ = o.catalogue_;
    sessionId_ = o.sessionId_;
    sessionGuard_ = std::move(o.sessionGuard_);
    txOpen_ = o.txOpen_;
    o.txOpen_ = false;
  }
  return *this;
}

Connection::~Connection() { close(); }

Engine& Connection::engine() const {
  if (!engine_) throw Error(ErrorKind::Closed, "接続は閉じています");
  return *engine_;
}

sqlite3* Connection::handle() const { return engine_ ? engine_->handle() : nullptr; }
// A closed connection counts as not on the server, so this answers false instead of throwing, as
// handle() gives null.
bool Connection::onServer() const { return engine_ && engine_->kind() == EngineKind::Postgres; }

UnflushedCommits::UnflushedCommits(Connection& db) {
  if (!db.onServer()) return;
  db.engine().setUnflushedCommits(true);
  db_ = &db;
}

UnflushedCommits::~UnflushedCommits() {
  // The connection may have been closed within the scope, and then there is no setting to put
  // back.
  if (db_ && db_->engine_) db_->engine().setUnflushedCommits(false);
}

HeldCommits::HeldCommits(Connection& db, std::chrono::milliseconds longest) {
  if (db.onServer()) return;
  db.engine().holdCommits(longest);
  db_ = &db;
}

HeldCommits::~HeldCommits() {
  if (!db_ || !db_->engine_) return;
  try {
    db_->engine().endHeldCommits(true);
  } catch (...) {
  }
}

void HeldCommits::commit() {
  if (!db_) return;
  Connection* db = db_;
  // Forgotten before the call, so that if the commit throws, the destructor does not try to end
  // the held commits a second time.
  db_ = nullptr;
  db->engine().endHeldCommits(true);
}

HashedGrouping::HashedGrouping(Connection& db) {
  if (!db.onServer()) return;
  // The settings are read before they are changed, so the destructor can restore this session's
  // own values; on and 1000 stand in if the read does not give one row. The false passed to
  // set_config below makes the change last for the session rather than for the current
  // transaction.
  const Rows was = db.query("SELECT current_setting('enable_sort'), current_setting('parallel_setup_cost')");
  sortBefore_ = was.size() == 1 ? asText(was[0][0]) : "on";
  setupBefore_ = was.size() == 1 ? asText(was[0][1]) : "1000";
  // The workers' start is what the setup cost stands for: a few milliseconds against the
  // grouping's hundreds, which the server's guess of a few hundred rows does not show it.
  db.query("SELECT set_config('enable_sort', 'off', false), set_config('parallel_setup_cost', '0', false)");
  db_ = &db;
}

HashedGrouping::~HashedGrouping() {
  if (!db_) return;
  try {
    db_->query("SELECT set_config('enable_sort', ?1, false), set_config('parallel_setup_cost', ?2, false)",
               {sortBefore_, setupBefore_});
  } catch (const std::exception&) {
    // A failed transaction refuses it; its end puts the settings back as they were.
  }
}

// May be called again: a second call finds no engine. The rollback comes while the engine is still
// open, and its errors are dropped because the destructor and the noexcept move assignment both
// come through here. The session guard is released last, once the engine is gone.
void Connection::close() {
  if (engine_) {
    if (txOpen_) {
      try {
        engine_->rollback();
      } catch (...) {
      }
    }
    txOpen_ = false;
    engine_->close();
    engine_.reset();
  }
  sessionGuard_.reset();
}

Statement Connection::prepare(std::string_view sql) { return Statement(engine().prepare(sql)); }

// The statement lives for this one call; to run the same text many times with other values, keep
// one from prepare().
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

void Connection::execScript(std::string_view sql) { engine().execScript(sql); }

Transaction Connection::begin(TxMode mode) {
  if (txOpen_) throw Error(ErrorKind::Sql, "a transaction is already open on this connection");
  engine().begin(mode);
  // Set only once the engine has begun, so a begin that throws leaves the connection free for
  // another try.
  txOpen_ = true;
  return Transaction(this);
}

// Asks the engine rather than txOpen_, which knows only of transactions started through begin().
bool Connection::inTransaction() const { return engine_ && engine_->inTransaction(); }
int Connection::changes() const { return engine().changes(); }
std::int64_t Connection::lastInsertRowId() const { return engine().lastInsertRowId(); }

void Connection::attachFile(const std::filesystem::path& file, std::string_view alias) {
  if (!validAlias(alias)) throw Error(ErrorKind::Sql, "invalid database alias");
  engine().attachFile(file, alias);
}

void Connection::attachDatabase(std::string_view dbName, std::string_view alias) {
  if (!validAlias(alias)) throw Error(ErrorKind::Sql, "invalid database alias");
  engine().attachDatabase(dbName, alias, catalogue_);
}

bool Connection::catalogued(std::string_view dbName) const { return catalogue_ && catalogue_->find(dbName).has_value(); }

void Connection::detachDatabase(std::string_view alias) {
  if (!validAlias(alias)) throw Error(ErrorKind::Sql, "invalid database alias");
  engine().detachDatabase(alias);
}

bool Connection::tableExists(std::string_view table) { return engine().tableExists(table); }
bool Connection::columnExists(std::string_view table, std::string_view column) { return engine().columnExists(table, column); }
std::string Connection::declaredType(std::string_view table, std::string_view column) {
  return engine().declaredType(table, column);
}
std::vector<std::string> Connection::tableNames() { return engine().tableNames(); }
std::vector<std::string> Connection::columnNames(std::string_view table) { return engine().columnNames(table); }
void Connection::addColumns(std::string_view table, const std::vector<std::string>& definitions) {
  addColumns({ColumnAdditions{std::string(table), definitions}});
}
void Connection::addColumns(const std::vector<ColumnAdditions>& tables) {
  std::size_t count = 0;
  for (const ColumnAdditions& t : tables) count += t.definitions.size();
  // The engine answers true when it has added the columns itself. False is taken to mean that it
  // added none, and each definition then runs as an ALTER TABLE of its own, in order; a failure
  // part-way leaves the earlier columns in place unless the caller has a transaction open.
  if (count == 0 || engine().addColumns(tables)) return;
  for (const ColumnAdditions& t : tables)
    for (const std::string& d : t.definitions) exec("ALTER TABLE \"" + t.table + "\" ADD COLUMN " + d);
}

}  // namespace platform::db
