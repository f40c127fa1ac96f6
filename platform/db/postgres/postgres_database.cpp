#include "platform/db/postgres/postgres_database.h"

#include <libpq-fe.h>

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/postgres/table_changes.h"
#include "platform/db/sql_tokens.h"
#include "platform/text/width.h"

namespace platform::db::postgres {

namespace {

// Type numbers of the server's built-in types (fixed by the server, the same on every version).
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kBpchar = 1042, kNumeric = 1700;

// The embedded engine's busy text, so that a caller shows one message for a lock not granted in
// time whatever the engine.
constexpr const char* kLocked = "database is locked";

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

ErrorKind kindOf(const std::string& state) {
  if (state == "40001" || state == "40P01" || state == "55P03") return ErrorKind::Busy;
  if (state.rfind("23", 0) == 0) return ErrorKind::Constraint;
  if (state == "42P07" || state == "42710" || state == "42P06" || state == "42723") return ErrorKind::AlreadyExists;
  if (state.rfind("08", 0) == 0 || state == "57P01") return ErrorKind::Unreachable;
  if (state == "3D000" || state == "3F000") return ErrorKind::DbUnavailable;
  return ErrorKind::Sql;
}

std::string trimmed(const char* s) {
  std::string out = s ? s : "";
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// The text form of a value as the server parses it; nothing for Null.
std::optional<std::string> textOf(const Value& v) {
  if (isNull(v)) return std::nullopt;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return std::string(buf);
  }
  if (const auto* c = std::get_if<Currency>(&v)) return c->toString();
  return std::get<std::string>(v);
}

int numericScale(int typmod) { return typmod >= 4 ? ((typmod - 4) & 0xffff) : -1; }

// A money column is numeric with four decimals: it reads back exact.
bool isMoney(Oid type, int typmod) { return type == kNumeric && numericScale(typmod) == 4; }

// A value the server gave as text (its output form; n bytes at s, a zero after them), as a
// Value of the column's type.
Value valueOfText(const char* s, std::size_t n, Oid type, bool money) {
  switch (type) {
    case kBool: return static_cast<std::int64_t>(s[0] == 't' ? 1 : 0);
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: {
      // The server writes a whole number plainly; from_chars reads it without strtoll's locale.
      std::int64_t whole = 0;
      const auto [at, error] = std::from_chars(s, s + n, whole);
      return error == std::errc() && at == s + n ? whole : static_cast<std::int64_t>(std::strtoll(s, nullptr, 10));
    }
    case kFloat4:
    case kFloat8: return std::strtod(s, nullptr);
    case kNumeric:
      if (money) return Currency::parse(std::string_view(s, n));
      // The sum of whole numbers is numeric on the server and a whole number on the embedded
      // engine: one without decimals that fits reads back as one.
      if (std::memchr(s, '.', n) == nullptr) {
        errno = 0;
        char* end = nullptr;
        const long long whole = std::strtoll(s, &end, 10);
        if (errno == 0 && end != s && *end == '\0') return static_cast<std::int64_t>(whole);
      }
      return std::strtod(s, nullptr);
    default: return std::string(s, n);
  }
}

Value readField(const PGresult* r, int row, int col, Oid type, bool money) {
  if (PQgetisnull(r, row, col)) return Null{};
  return valueOfText(PQgetvalue(r, row, col), static_cast<std::size_t>(PQgetlength(r, row, col)), type, money);
}

// One field of a row of COPY's text form, from first to last, its escapes undone in place (the
// text only shrinks) and ended by a zero: the end of its text, or none for \N (Null).
char* copyFieldInPlace(char* first, char* last) {
  if (last - first == 2 && first[0] == '\\' && first[1] == 'N') return nullptr;
  char* out = static_cast<char*>(std::memchr(first, '\\', static_cast<std::size_t>(last - first)));
  if (!out) {
    *last = '\0';
    return last;
  }
  for (const char* in = out; in < last; ++in) {
    if (*in != '\\' || in + 1 == last) {
      *out++ = *in;
      continue;
    }
    switch (*++in) {
      case 'b': *out++ = '\b'; break;
      case 'f': *out++ = '\f'; break;
      case 'n': *out++ = '\n'; break;
      case 'r': *out++ = '\r'; break;
      case 't': *out++ = '\t'; break;
      case 'v': *out++ = '\v'; break;
      default: *out++ = *in; break;
    }
  }
  *out = '\0';
  return out;
}

// Whether a change of tables names a temporary one (which only its own session sees).
bool namesTemporary(std::string_view sql) {
  for (const SqlToken& t : tokenizeSql(sql)) {
    if (t.kind != SqlTokenKind::Word || (t.text.size() != 4 && t.text.size() != 9)) continue;
    std::string word(t.text);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "temp" || word == "temporary") return true;
  }
  return false;
}

// Whether a statement creates, changes or drops something (its plans must go).
bool changesTables(const std::string& sql) {
  const std::size_t start = sql.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return false;
  std::string first = sql.substr(start, 6);
  for (char& c : first) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return first.rfind("CREATE", 0) == 0 || first.rfind("ALTER", 0) == 0 || first.rfind("DROP", 0) == 0;
}

// What a failed result was: its SQLSTATE and the kind callers tell apart. A connection that
// broke is Unreachable whatever the state.
struct Failure {
  std::string state;
  ErrorKind kind;
};

Failure failureOf(PGconn* conn, const PGresult* r) {
  std::string state = r ? trimmed(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : "08000";
  const ErrorKind kind = PQstatus(conn) == CONNECTION_BAD ? ErrorKind::Unreachable : kindOf(state);
  return {std::move(state), kind};
}

// What a call that lost its connection says: the next call connects again, and what this one
// would have done (a write) is not done again by itself.
constexpr const char* kConnectionLost = "サーバーとの接続が切れました。もう一度操作してください";

// Busy keeps the embedded engine's text; anything else the server's, with its state.
Error errorOf(const Failure& f, PGconn* conn, const PGresult* r, const std::string& schema) {
  if (f.kind == ErrorKind::Busy) return Error(f.kind, std::string(kLocked) + " (" + schema + ")");
  std::string msg = r ? trimmed(PQresultErrorMessage(r)) : trimmed(PQerrorMessage(conn));
  if (PQstatus(conn) == CONNECTION_BAD) {
    // libpq's own text after ours, its first line (it names no password: none is part of it).
    msg = std::string(kConnectionLost) + " (" + schema + "): " + msg.substr(0, msg.find('\n'));
    return Error(ErrorKind::Unreachable, msg);
  }
  return Error(f.kind, msg + " [" + f.state + "] (" + schema + ")");
}

[[noreturn]] void raise(const Failure& f, PGconn* conn, const PGresult* r, const std::string& schema) {
  throw errorOf(f, conn, r, schema);
}

// How many rows a piece of a query read in pieces holds.
constexpr std::size_t kPieceRows = 500;

// Bound values as the server takes them: texts, a null pointer for Null.
struct Params {
  explicit Params(const std::vector<Value>& args) {
    texts.reserve(args.size());
    for (const auto& a : args) texts.push_back(textOf(a));
    pointers.reserve(texts.size());
    for (const auto& t : texts) pointers.push_back(t ? t->c_str() : nullptr);
  }
  int size() const { return static_cast<int>(pointers.size()); }
  std::vector<std::optional<std::string>> texts;
  std::vector<const char*> pointers;
};

std::string declTypeOf(Oid type, int typmod) {
  switch (type) {
    case kNumeric: return isMoney(type, typmod) ? "money" : "numeric";
    case kBpchar: return typmod > 4 ? "char(" + std::to_string(typmod - 4) + ")" : "char";
    case kInt2: return "smallint";
    case kInt4: return "int";
    case kInt8: return "bigint";
    case kFloat4:
    case kFloat8: return "real";
    default: return "";
  }
}

// A database's schema, its name mapped as every name of the SQL text is.
std::string quoted(std::string_view schema) { return "\"" + serverSchemaName(schema) + "\""; }

}  // namespace

std::string sessionName(std::string_view database) {
  return "vudadi " + nameHash(serverSchemaName(database));
}

bool validSchemaName(std::string_view schema) {
  return !schema.empty() && schema.find('"') == std::string_view::npos && schema.find('\0') == std::string_view::npos;
}

std::unique_ptr<PostgresDatabase> PostgresDatabase::connect(const ServerAddress& address, const Credentials& login,
                                                           std::string_view schema, const Options& options) {
  if (address.engine != EngineKind::Postgres) throw Error(ErrorKind::Sql, "not a server of the server engine");
  if (!validSchemaName(schema)) throw Error(ErrorKind::Sql, "invalid database name for the server engine");
  const std::string where = serverName(address);
  const std::string port = std::to_string(address.port);
  const std::string timeout = std::to_string(options.connectTimeoutSeconds);
  // Separate values, and expand_dbname 0: nothing given here is read as connection text.
  // The session names its schema, so a detach sees who still works in it.
  const std::string session = sessionName(schema);
  const char* keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", "application_name",
                        "client_encoding", nullptr};
  const char* values[] = {address.host.c_str(), port.c_str(), address.database.c_str(), login.role.c_str(),
                          login.password.c_str(), timeout.c_str(), session.c_str(), "UTF8", nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 0);
  if (!conn) throw Error(ErrorKind::Unreachable, "サーバーに接続できません (" + where + ")");
  if (PQstatus(conn) != CONNECTION_OK) {
    const std::string msg = trimmed(PQerrorMessage(conn));
    PQfinish(conn);
    // One answer for a wrong role and a wrong password: which of them was wrong is not told.
    if (msg.find("authentication") != std::string::npos || msg.find("role") != std::string::npos ||
        msg.find("password") != std::string::npos)
      throw Error(ErrorKind::DbUnavailable, "サーバーにログインできません。ユーザー名とパスワードを確かめてください (" + where + ")");
    // libpq's text names the host and what failed, never the password (it is not part of it).
    throw Error(ErrorKind::Unreachable, "サーバーに接続できません (" + where + "): " + msg);
  }
  // The server's notices (a cascading drop, say) are not errors and go nowhere.
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  std::unique_ptr<PostgresDatabase> db(new PostgresDatabase(conn, std::string(schema), options, address, login));
  if (db->query("SELECT 1 FROM pg_namespace WHERE nspname = ?1", {serverSchemaName(schema)}).empty())
    throw Error(ErrorKind::DbUnavailable, std::string(schema) + " はアタッチされていません (" + where + ")");
  db->startSession();
  return db;
}

void PostgresDatabase::startSession() {
  execNative("SET search_path TO " + postgres::quoted(schema_) + ", public");
  // No JIT compilation: the program's statements are short, but on tables the server has no
  // statistics of yet (just written) their estimates pass the JIT's thresholds, and compiling a
  // query took 2.4 s where running it took a few milliseconds.
  execNative("SET jit TO off");
  query("SELECT set_config('lock_timeout', ?1, false)", {std::to_string(options_.lockTimeoutMilliseconds) + "ms"});
}

struct PostgresDatabase::Stream {
  PostgresDatabase* db;  // none once the database is gone
  Prepared statement;
  Shape shape;
  bool receiving = true;  // its rows are still on the connection
  Result buffered;        // rows read ahead, the connection being wanted for something else
  std::optional<Error> error;  // the statement's failure, told after the rows before it
  std::string failedState;     // its SQLSTATE
  bool copyOut = false;        // its rows come as COPY's lines, not a result a row
  std::string lines;           // COPY's lines read ahead, each ended by its newline, after buffered
  std::size_t linesAt = 0;     // the first of them not yet made values
};

void PostgresDatabase::reconnectIfDropped() {
  if (PQstatus(conn_) != CONNECTION_BAD) return;
  // The transaction went with the connection: every call but the rollback says so, until then.
  if (txOpen_) throw Error(ErrorKind::Unreachable, std::string(kConnectionLost) + " (" + schema_ + ")");
  PQreset(conn_);
  if (PQstatus(conn_) != CONNECTION_OK)
    throw Error(ErrorKind::Unreachable, "サーバーに接続できません (" + schema_ + "): " + trimmed(PQerrorMessage(conn_)));
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
  // A new session: no plan of the old one is there, and no stream's rows will come.
  prepared_.clear();
  lastPrepared_ = nullptr;
  lineShapes_.clear();
  pendingCopy_.reset();
  if (streaming_) {
    streaming_->receiving = false;
    streaming_->error = Error(ErrorKind::Unreachable, std::string(kConnectionLost) + " (" + schema_ + ")");
    streaming_.reset();
  }
  startSession();
}

PostgresDatabase::~PostgresDatabase() {
  if (streaming_) {
    streaming_->receiving = false;
    streaming_->db = nullptr;
  }
  if (conn_) PQfinish(conn_);
}

// The pieces of a stream, handed out in order; a failure of the statement is thrown after the
// rows that came before it.
class StreamPieces final : public RowPieces {
 public:
  explicit StreamPieces(std::shared_ptr<PostgresDatabase::Stream> s) : s_(std::move(s)) {}
  ~StreamPieces() override {
    // The rows not stepped through are read and dropped, so the connection is free again.
    if (!s_->receiving || !s_->db) return;
    if (s_->copyOut) {
      char* line = nullptr;
      while (PQgetCopyData(s_->db->conn_, &line, 0) > 0) PQfreemem(line);
    }
    while (PGresult* r = PQgetResult(s_->db->conn_)) PQclear(r);
    s_->receiving = false;
    s_->db->streaming_.reset();
  }
  StreamPieces(const StreamPieces&) = delete;
  StreamPieces& operator=(const StreamPieces&) = delete;

  bool next(Result& piece) override {
    piece = Result();
    if (!s_->buffered.rows.empty()) {
      piece = std::move(s_->buffered);
      s_->buffered = Result();
      return true;
    }
    if (s_->linesAt < s_->lines.size()) {
      PostgresDatabase::takeLines(*s_, kPieceRows, piece);
      return true;
    }
    if (s_->receiving && s_->db) s_->db->pull(*s_, kPieceRows, piece);
    if (!piece.rows.empty()) return true;
    if (s_->error) {
      const Error e = *s_->error;
      s_->error.reset();
      throw e;
    }
    piece.columns = s_->shape.columns;
    piece.declTypes = s_->shape.declTypes;
    return false;
  }

 private:
  std::shared_ptr<PostgresDatabase::Stream> s_;
};

void PostgresDatabase::pull(Stream& stream, std::size_t most, Result& out) {
  if (stream.copyOut) return pullLines(stream, most, out, false);
  std::size_t n = 0;
  while (stream.receiving && n < most) {
    ResultPtr r(PQgetResult(conn_), &PQclear);
    if (!r) {
      stream.receiving = false;
      break;
    }
    const ExecStatusType st = PQresultStatus(r.get());
    if (st == PGRES_SINGLE_TUPLE) {
      readRows(r.get(), stream.statement, stream.shape, out);
      ++n;
    } else if (st == PGRES_TUPLES_OK) {
      readRows(r.get(), stream.statement, stream.shape, out);  // the end: no rows, the columns
    } else if (st != PGRES_COMMAND_OK && !stream.error) {
      // Read on to the end of the statement's results; the failure is told after the rows before it.
      const Failure f = failureOf(conn_, r.get());
      stream.failedState = f.state;
      stream.error = errorOf(f, conn_, r.get(), schema_);
    }
  }
  if (!stream.receiving && streaming_.get() == &stream) streaming_.reset();
  if (out.columns.empty() && stream.shape.known) {
    out.columns = stream.shape.columns;
    out.declTypes = stream.shape.declTypes;
  }
}

namespace {

// Whether one of COPY's lines, line to end (its newline left out), holds the plan's fields.
bool fitsShape(const char* line, const char* end, std::size_t fields) {
  return static_cast<std::size_t>(std::count(line, end, '\t')) + 1 == fields;
}

// One of COPY's lines that fits the shape, as a row of out: each field read where it lies, its
// escapes undone in place, so the byte at end (the newline, or libpq's zero) is overwritten.
void appendLine(const PostgresDatabase::Shape& shape, char* line, char* end, Result& out) {
  if (out.rows.size() == out.rows.capacity()) out.rows.reserve(std::max<std::size_t>(64, 2 * out.rows.capacity()));
  auto& row = out.rows.emplace_back();
  row.reserve(shape.shown.size());
  // A line without a backslash (most are) has no escape and no Null: its fields are read as
  // they lie, a few bytes each, without looking through each for one.
  const bool escapes = std::memchr(line, '\\', static_cast<std::size_t>(end - line)) != nullptr;
  std::size_t shown = 0;
  char* field = line;
  for (std::size_t f = 0; f < shape.fields && shown < shape.shown.size(); ++f) {
    char* tab = field;
    while (tab < end && *tab != '\t') ++tab;
    if (static_cast<std::size_t>(shape.shown[shown]) == f) {
      const char* text = escapes ? copyFieldInPlace(field, tab) : (*tab = '\0', tab);
      row.push_back(text ? valueOfText(field, static_cast<std::size_t>(text - field), shape.types[shown], shape.money[shown]) : Value(Null{}));
      ++shown;
    }
    field = tab + 1;
  }
}

}  // namespace

void PostgresDatabase::takeLines(Stream& stream, std::size_t most, Result& out) {
  if (out.columns.empty()) {
    out.columns = stream.shape.columns;
    out.declTypes = stream.shape.declTypes;
  }
  // Every line kept ends in its newline, and fitted the plan when it was read.
  for (std::size_t n = 0; n < most && stream.linesAt < stream.lines.size(); ++n) {
    char* line = stream.lines.data() + stream.linesAt;
    char* end = static_cast<char*>(std::memchr(line, '\n', stream.lines.size() - stream.linesAt));
    stream.linesAt = static_cast<std::size_t>(end - stream.lines.data()) + 1;
    appendLine(stream.shape, line, end, out);
  }
  if (stream.linesAt == stream.lines.size()) {
    std::string().swap(stream.lines);
    stream.linesAt = 0;
  }
}

void PostgresDatabase::pullLines(Stream& stream, std::size_t most, Result& out, bool keepAsText) {
  if (out.columns.empty()) {
    out.columns = stream.shape.columns;
    out.declTypes = stream.shape.declTypes;
  }
  std::size_t n = 0;
  while (stream.receiving && n < most) {
    char* line = nullptr;
    const int length = PQgetCopyData(conn_, &line, 0);
    if (length > 0) {
      // The line is ours, and ended by a zero past its length: each field is read where it lies.
      const std::unique_ptr<char, decltype(&PQfreemem)> held(line, &PQfreemem);
      char* end = line + length;
      if (end[-1] == '\n') --end;
      if (!fitsShape(line, end, stream.shape.fields)) {
        // The table changed under the plan (another session's change): told as the server tells
        // a kept plan that no longer fits, after the rows before it.
        if (!stream.error) {
          stream.failedState = "0A000";
          stream.error = Error(ErrorKind::Sql, "cached plan must not change result type (" + schema_ + ")");
        }
        continue;
      }
      if (keepAsText) {
        stream.lines.append(line, end);
        stream.lines += '\n';
      } else {
        appendLine(stream.shape, line, end, out);
      }
      ++n;
      continue;
    }
    // The end of the lines (or a failure): the statement's answer follows.
    stream.receiving = false;
    while (PGresult* r = PQgetResult(conn_)) {
      const ResultPtr answer(r, &PQclear);
      if (PQresultStatus(r) != PGRES_COMMAND_OK && !stream.error) {
        const Failure f = failureOf(conn_, r);
        stream.failedState = f.state;
        stream.error = errorOf(f, conn_, r, schema_);
      }
    }
  }
  if (!stream.receiving && streaming_.get() == &stream) streaming_.reset();
}

void PostgresDatabase::finishStream() {
  finishCopy();
  if (streaming_) {
    const std::shared_ptr<Stream> stream = std::move(streaming_);
    // The rest of COPY's lines are kept as they came, a few bytes a field, and made values a
    // piece at a time as the caller steps on: a step that writes as it reads (a row out for
    // each group in) holds the rest of its read as text, not as rows of values several times
    // its size.
    if (stream->receiving && stream->copyOut)
      pullLines(*stream, std::numeric_limits<std::size_t>::max(), stream->buffered, true);
    else if (stream->receiving)
      pull(*stream, std::numeric_limits<std::size_t>::max(), stream->buffered);
  }
}

void PostgresDatabase::settle() {
  finishStream();
  if (!held_.empty() && !sending_) sendHeldRows();
}

void PostgresDatabase::settleFor(const Prepared& statement) {
  finishStream();
  if (held_.empty() || sending_) return;
  // A read of other tables (a look-up of a master, the next number of another table) leaves
  // the rows held: the steps that look up as they write then still send them a thousand at a time.
  if (statement.reads && !statement.name.empty()) {
    const auto& names = *statement.reads;
    if (std::none_of(heldStatements_.begin(), heldStatements_.end(), [&](const HeldStatement& h) {
          return h.target.empty() || std::find(names.begin(), names.end(), h.target) != names.end();
        }))
      return;
  }
  sendHeldRows();
}

void PostgresDatabase::insertRow(std::string_view sql, std::vector<Value> args, const std::shared_ptr<const RowLabel>& label) {
  if (!txOpen_ || options_.batching == WriteBatching::RowByRow) return Database::insertRow(sql, args, label);
  const Prepared& statement = prepared(sql);
  if (statement.name.empty()) return Database::insertRow(sql, args, label);
  plan(statement);  // the rows held back may go in a pipeline of the plan
  noteWrites(statement);
  auto held = std::find_if(heldStatements_.begin(), heldStatements_.end(),
                           [&](const HeldStatement& h) { return h.name == statement.name; });
  if (held == heldStatements_.end())
    held = heldStatements_.insert(heldStatements_.end(), {std::string(sql), statement.name, insertTarget(sql)});
  held_.push_back({static_cast<std::size_t>(held - heldStatements_.begin()), std::move(args), label});
  // What the embedded engine would answer: an insert of one row changes one row.
  changes_ = 1;
  if (held_.size() >= options_.batchRows) {
    // The last COPY of a full batch is answered by the next call on the connection: the server
    // parses its rows while the caller makes the next ones.
    deferCopyEnd_ = true;
    struct Undefer {
      bool& defer;
      ~Undefer() { defer = false; }
    } undefer{deferCopyEnd_};
    settle();
  }
}

void PostgresDatabase::sendHeldRows() {
  std::vector<HeldRow> rows = std::move(held_);
  std::vector<HeldStatement> statements = std::move(heldStatements_);
  held_.clear();
  heldStatements_.clear();
  // The rows of each table together, in the order they were written, the tables in the order
  // first written: a step that writes its result rows and side rows by turns (the walls' rows of
  // 計算 and their relay joints) sends one COPY a table, not one a run of a few rows. Each
  // table's rows keep their order, so its 連番 and rowid do.
  std::vector<std::size_t> table(statements.size());
  for (std::size_t i = 0; i < statements.size(); ++i) {
    table[i] = i;
    for (std::size_t k = 0; k < i; ++k)
      if (statements[k].target == statements[i].target && !statements[i].target.empty()) {
        table[i] = table[k];
        break;
      }
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const HeldRow& a, const HeldRow& b) { return table[a.statement] < table[b.statement]; });
  sending_ = true;
  struct Sent {
    bool& sending;
    ~Sent() { sending = false; }
  } sent{sending_};
  if (options_.batching == WriteBatching::MultiRow) {
    // Each run of rows of one statement as one insert, within the server's count of parameters.
    constexpr std::size_t kMostParameters = 65535;
    for (std::size_t from = 0; from < rows.size();) {
      std::size_t to = from + 1;
      const std::size_t width = std::max<std::size_t>(1, rows[from].args.size());
      while (to < rows.size() && rows[to].statement == rows[from].statement && rows[to].args.size() == rows[from].args.size() &&
             (to - from + 1) * width <= kMostParameters)
        ++to;
      multiRowInsert(statements, rows, from, to);
      from = to;
    }
    return;
  }
  if (options_.batching == WriteBatching::Copy) {
    // Each run of rows of one statement as one COPY, in their order but for the one left for the
    // next call (below); a statement COPY cannot stand for goes in a pipeline.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t from = 0; from < rows.size();) {
      std::size_t to = from + 1;
      while (to < rows.size() && rows[to].statement == rows[from].statement) ++to;
      runs.emplace_back(from, to);
      from = to;
    }
    // A full batch's largest run that ends its table's rows goes last, its answer left for the
    // next call: the server takes in the most rows while the step makes the next ones.
    std::size_t last = runs.size();
    if (deferCopyEnd_) {
      for (std::size_t r = 0; r < runs.size(); ++r) {
        const bool endsTable = r + 1 == runs.size() || table[rows[runs[r + 1].first].statement] != table[rows[runs[r].first].statement];
        if (endsTable && (last == runs.size() || runs[r].second - runs[r].first > runs[last].second - runs[last].first)) last = r;
      }
    }
    auto send = [&](std::size_t from, std::size_t to) {
      if (copyRows(statements, rows, from, to)) return;
      std::optional<Error> error;
      const std::size_t failed = pipelineRows(statements, rows, from, to, error);
      if (error) throw rowError(*error, rows[failed].label.get(), rows[failed].args);
    };
    for (std::size_t r = 0; r < runs.size(); ++r)
      if (r != last) send(runs[r].first, runs[r].second);
    if (last == runs.size()) return;
    const auto [from, to] = runs[last];
    if (copyRows(statements, rows, from, to, true)) {
      // The rows are kept until the answer is read, to name a failing one.
      pendingCopy_ = PendingCopy{std::move(rows), from, to};
      return;
    }
    send(from, to);
    return;
  }
  std::optional<Error> error;
  const std::size_t failed = pipelineRows(statements, rows, 0, rows.size(), error);
  if (error) throw rowError(*error, rows[failed].label.get(), rows[failed].args);
}

namespace {

// The target of a COPY that writes what an insert of one row of parameters writes: "t (a, b)" of
// "INSERT INTO t (a, b) VALUES ($1, $2)" (translated), its parameters each once, in order, and
// nothing else among the values; none for another insert.
std::optional<std::string> copyTargetOf(const std::string& sql, std::size_t params) {
  constexpr std::string_view kInsert = "INSERT INTO ";
  if (sql.rfind(kInsert, 0) != 0) return std::nullopt;
  const std::size_t values = sql.rfind(" VALUES (");
  if (values == std::string::npos || sql.back() != ')') return std::nullopt;
  std::string want;
  for (std::size_t i = 1; i <= params; ++i) want += (i > 1 ? ", $" : "$") + std::to_string(i);
  if (sql.compare(values + 9, std::string::npos, want + ")") != 0) return std::nullopt;
  std::string target = sql.substr(kInsert.size(), values - kInsert.size());
  if (target.empty() || target.back() != ')' || target.find('(') == std::string::npos) return std::nullopt;
  return target;
}

// The table of a COPY target "t (a, b)" and its columns as written, split at the commas outside
// quotes; false when it is not of that form.
bool splitTarget(const std::string& target, std::string& table, std::vector<std::string>& columns) {
  bool quoted = false;
  std::size_t open = std::string::npos;
  for (std::size_t i = 0; i < target.size() && open == std::string::npos; ++i) {
    if (target[i] == '"') quoted = !quoted;
    else if (!quoted && target[i] == '(') open = i;
  }
  if (open == std::string::npos || target.back() != ')') return false;
  table = target.substr(0, open);
  while (!table.empty() && table.back() == ' ') table.pop_back();
  std::string column;
  quoted = false;
  for (std::size_t i = open + 1; i + 1 < target.size(); ++i) {
    const char c = target[i];
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      columns.push_back(std::move(column));
      column.clear();
    } else if (c != ' ' || quoted) {
      column += c;
    }
  }
  columns.push_back(std::move(column));
  return !table.empty() && std::none_of(columns.begin(), columns.end(), [](const std::string& c) { return c.empty(); });
}

// The name the server keeps for a column name as a statement writes it: a quoted name as it
// stands, a bare one with its ASCII letters in lower case.
std::string keptName(const std::string& written) {
  std::string name;
  if (written.size() >= 2 && written.front() == '"' && written.back() == '"') {
    for (std::size_t i = 1; i + 1 < written.size(); ++i) {
      name += written[i];
      if (written[i] == '"') ++i;
    }
    return name;
  }
  for (const char c : written) name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return name;
}

// Whether value v is what the server stores in a column when a COPY leaves it out: Null in a
// column without a default, 0 in a number whose default is 0 (a money value of 0 in one with
// decimals).
bool storedWhenLeft(bool nullWhenLeft, bool zeroWhenLeft, bool money, const Value& v) {
  if (nullWhenLeft) return isNull(v);
  if (!zeroWhenLeft) return false;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i == 0;
  if (const auto* m = std::get_if<Currency>(&v)) return money && m->raw() == 0;
  return false;
}

// Text in COPY's text form: the backslash, tab and line ends escaped.
void appendCopyText(std::string& out, std::string_view text) {
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find_first_of("\\\t\n\r", from);
    out.append(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return;
    switch (text[at]) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      default: out += "\\r"; break;
    }
    from = at + 1;
  }
}

// A field in COPY's text form: \N for Null. Whole numbers, money and texts, most of a result
// row's fields, are written in place.
void appendCopyField(std::string& out, const Value& v) {
  if (isNull(v)) {
    out += "\\N";
  } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, *i).ptr);
  } else if (const auto* s = std::get_if<std::string>(&v)) {
    appendCopyText(out, *s);
  } else if (const auto* m = std::get_if<Currency>(&v)) {
    char digits[Currency::kMostChars];
    out.append(digits, m->toChars(digits));
  } else {
    appendCopyText(out, *textOf(v));
  }
}

// The line of a COPY's data its failure names ("COPY t, line 3, column …"), 1-based; 0 for none.
std::size_t copyLineOf(const PGresult* r) {
  const char* context = r ? PQresultErrorField(r, PG_DIAG_CONTEXT) : nullptr;
  if (!context) return 0;
  const char* at = std::strstr(context, ", line ");
  return at ? static_cast<std::size_t>(std::strtoull(at + 7, nullptr, 10)) : 0;
}

}  // namespace

// The rows of a COPY go in pieces of this size as they are written out, so that the server
// parses a piece while the next is written (sent whole, it parsed none of them meanwhile).
constexpr std::size_t kCopyChunk = 32 * 1024;

bool PostgresDatabase::copyRows(const std::vector<HeldStatement>& statements, const std::vector<HeldRow>& rows,
                                std::size_t from, std::size_t to, bool leaveEnd) {
  const HeldStatement& one = statements[rows[from].statement];
  const std::size_t width = rows[from].args.size();
  for (std::size_t i = from; i < to; ++i)
    if (rows[i].args.size() != width) return false;
  const auto target = copyTargetOf(prepared(one.sql).sql, width);
  if (!target) return false;
  finishCopy();
  // The columns whose every value in these rows is what the server stores without them stay out.
  const CopyTarget& columns = copyTarget(*target);
  std::vector<std::size_t> kept;
  std::string keptTarget;
  if (columns.columns.size() == width) {
    for (std::size_t k = 0; k < width; ++k) {
      const CopyColumn& c = columns.columns[k];
      bool left = c.nullWhenLeft || c.zeroWhenLeft;
      for (std::size_t i = from; left && i < to; ++i) left = storedWhenLeft(c.nullWhenLeft, c.zeroWhenLeft, c.money, rows[i].args[k]);
      if (!left) {
        keptTarget += (kept.empty() ? columns.table + " (" : ", ") + c.name;
        kept.push_back(k);
      }
    }
  }
  if (kept.empty()) {
    kept.resize(width);
    for (std::size_t k = 0; k < width; ++k) kept[k] = k;
    keptTarget = *target;
  } else {
    keptTarget += ')';
  }
  ResultPtr start(PQexec(conn_, ("COPY " + keptTarget + " FROM STDIN").c_str()), &PQclear);
  if (!start || PQresultStatus(start.get()) != PGRES_COPY_IN) raise(failureOf(conn_, start.get()), conn_, start.get(), schema_);
  std::string data;
  bool sent = true;
  for (std::size_t i = from; i < to && sent; ++i) {
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (k > 0) data += '\t';
      appendCopyField(data, rows[i].args[kept[k]]);
    }
    data += '\n';
    if (data.size() >= kCopyChunk || i + 1 == to) {
      sent = PQputCopyData(conn_, data.data(), static_cast<int>(data.size())) == 1;
      data.clear();
    }
  }
  PQputCopyEnd(conn_, sent ? nullptr : "the rows were not sent");
  if (!(leaveEnd && sent)) endCopy(rows, from, to);
  return true;
}

const PostgresDatabase::CopyTarget& PostgresDatabase::copyTarget(const std::string& target) {
  if (const auto it = copyTargets_.find(target); it != copyTargets_.end()) return it->second;
  CopyTarget out;
  std::vector<std::string> written;
  if (splitTarget(target, out.table, written)) {
    // What the catalogue says of the table's columns (the name is one the insert was planned with).
    const char* params[] = {out.table.c_str()};
    ResultPtr r(PQexecParams(conn_,
                             "SELECT a.attname, a.atthasdef, a.attnotnull, a.attidentity <> '' OR a.attgenerated <> '', t.typname, "
                             "pg_get_expr(d.adbin, d.adrelid) FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                             "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                             "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped",
                             1, nullptr, params, nullptr, nullptr, 0),
                &PQclear);
    if (!r || PQresultStatus(r.get()) != PGRES_TUPLES_OK) raise(failureOf(conn_, r.get()), conn_, r.get(), schema_);
    std::unordered_map<std::string, CopyColumn> byName;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
      const std::string_view type = PQgetvalue(r.get(), i, 4);
      const bool hasDefault = std::string_view(PQgetvalue(r.get(), i, 1)) == "t";
      const bool notNull = std::string_view(PQgetvalue(r.get(), i, 2)) == "t";
      const bool made = std::string_view(PQgetvalue(r.get(), i, 3)) == "t";
      CopyColumn c;
      c.nullWhenLeft = !hasDefault && !notNull && !made;
      c.money = type == "numeric";
      c.zeroWhenLeft = hasDefault && !made && !PQgetisnull(r.get(), i, 5) && std::string_view(PQgetvalue(r.get(), i, 5)) == "0" &&
                       (c.money || type == "int2" || type == "int4" || type == "int8");
      byName.emplace(PQgetvalue(r.get(), i, 0), c);
    }
    for (const std::string& w : written) {
      const auto it = byName.find(keptName(w));
      if (it == byName.end()) {
        out.columns.clear();
        break;
      }
      out.columns.push_back(it->second);
      out.columns.back().name = w;
    }
  }
  return copyTargets_.emplace(target, std::move(out)).first->second;
}

void PostgresDatabase::endCopy(const std::vector<HeldRow>& rows, std::size_t from, std::size_t to) {
  ResultPtr end(PQgetResult(conn_), &PQclear);
  while (PGresult* more = PQgetResult(conn_)) PQclear(more);
  if (end && PQresultStatus(end.get()) == PGRES_COMMAND_OK) return;
  // The failing row is the line the server names; without one (a connection gone), the first.
  const std::size_t line = copyLineOf(end.get());
  const std::size_t failed = line >= 1 && from + line - 1 < to ? from + line - 1 : from;
  throw rowError(errorOf(failureOf(conn_, end.get()), conn_, end.get(), schema_), rows[failed].label.get(), rows[failed].args);
}

void PostgresDatabase::finishCopy() {
  if (!pendingCopy_) return;
  const PendingCopy pending = std::move(*pendingCopy_);
  pendingCopy_.reset();
  endCopy(pending.rows, pending.from, pending.to);
}

std::size_t PostgresDatabase::pipelineRows(const std::vector<HeldStatement>& statements, const std::vector<HeldRow>& rows,
                                           std::size_t from, std::size_t to, std::optional<Error>& error) {
  if (PQenterPipelineMode(conn_) != 1) raise(failureOf(conn_, nullptr), conn_, nullptr, schema_);
  std::size_t sent = from;
  for (; sent < to; ++sent) {
    const Params params(rows[sent].args);
    if (!PQsendQueryPrepared(conn_, statements[rows[sent].statement].name.c_str(), params.size(), params.pointers.data(), nullptr,
                             nullptr, 0))
      break;
  }
  // The server runs the statements as they come; their answers are read after the last is sent.
  std::size_t failed = to;
  if (sent == to && PQpipelineSync(conn_) == 1) {
    for (std::size_t i = from; i < to; ++i) {
      ResultPtr r(PQgetResult(conn_), &PQclear);
      if (!r) break;
      const ExecStatusType st = PQresultStatus(r.get());
      // After a failure the server skips the rest (PGRES_PIPELINE_ABORTED) up to the sync.
      if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && failed == to) {
        failed = i;
        if (st != PGRES_PIPELINE_ABORTED) error = errorOf(failureOf(conn_, r.get()), conn_, r.get(), schema_);
      }
      while (PGresult* end = PQgetResult(conn_)) PQclear(end);  // the statement's end
    }
    ResultPtr sync(PQgetResult(conn_), &PQclear);
  }
  if (PQexitPipelineMode(conn_) != 1 || sent != to) {
    // A connection that broke (or a server that stopped answering) fails the rows from the first unsent.
    const Failure f = failureOf(conn_, nullptr);
    if (failed == to) {
      failed = std::min(sent, to - 1);
      error = errorOf(Failure{f.state, PQstatus(conn_) == CONNECTION_BAD ? ErrorKind::Unreachable : f.kind}, conn_, nullptr,
                      schema_);
    }
  }
  if (failed != to && !error) error = Error(ErrorKind::Sql, "the rows were not written (" + schema_ + ")");
  return failed;
}

void PostgresDatabase::multiRowInsert(const std::vector<HeldStatement>& statements, const std::vector<HeldRow>& rows,
                                      std::size_t from, std::size_t to) {
  const std::size_t n = to - from;
  const int width = static_cast<int>(rows[from].args.size());
  std::vector<Value> all;
  all.reserve(n * static_cast<std::size_t>(width));
  for (std::size_t i = from; i < to; ++i) all.insert(all.end(), rows[i].args.begin(), rows[i].args.end());
  const HeldStatement& one = statements[rows[from].statement];
  const Prepared& many = prepared(n == 1 ? one.sql : insertOfRows(one.sql, n, width));
  execNative("SAVEPOINT vudadi_rows");
  try {
    run(many, all);
  } catch (const Error& e) {
    // Which row failed: the rows again one by one, from where they began.
    execNative("ROLLBACK TO SAVEPOINT vudadi_rows");
    std::optional<Error> error;
    const std::size_t failed = pipelineRows(statements, rows, from, to, error);
    if (error) throw rowError(*error, rows[failed].label.get(), rows[failed].args);
    throw;
  }
  execNative("RELEASE SAVEPOINT vudadi_rows");
}

std::unique_ptr<RowPieces> PostgresDatabase::queryInPieces(std::string_view sql, const std::vector<Value>& args) {
  if (PostgresDatabase* reader = readerFor(sql)) {
    try {
      return reader->queryInPieces(sql, args);
    } catch (const Error&) {
      // Read here after all (query, below).
    }
  }
  const Prepared& statement = prepared(sql);
  if (statement.name.empty()) return wholeResultPieces(run(statement, args));  // a change of tables
  settleFor(statement);
  // What the rows' names need is read before the rows occupy the connection.
  loadSpellings();
  // A read used for the first time is described in the round trip of its COPY, unplanned.
  ResultPtr first(nullptr, &PQclear);
  if (args.empty() && !statement.planned && mayComeAsLines(statement) && !lineShapes_.count(statement.name)) {
    first.reset(describeAndCopy(statement));
    if (!lineShapes_.count(statement.name)) raise(failureOf(conn_, first.get()), conn_, first.get(), schema_);
  }
  auto stream = std::make_shared<Stream>();
  stream->db = this;
  stream->statement = statement;
  if (const Shape* lines = args.empty() ? linesShape(statement) : nullptr) {
    // A query without parameters comes as COPY's lines: the server's answer a row otherwise
    // copies every column's description into it, most of the client's time on a wide table.
    stream->shape = *lines;
    stream->copyOut = true;
    ResultPtr start = first ? std::move(first) : ResultPtr(PQexec(conn_, ("COPY (" + statement.sql + ") TO STDOUT").c_str()), &PQclear);
    if (!start || PQresultStatus(start.get()) != PGRES_COPY_OUT) {
      // Refused before any row: as a statement of its own is refused.
      stream->copyOut = false;
      const Failure f = failureOf(conn_, start.get());
      while (PGresult* r = PQgetResult(conn_)) PQclear(r);
      if (f.kind == ErrorKind::Busy && f.state != "55P03" && !txOpen_) return wholeResultPieces(run(statement, args));
      raise(f, conn_, start.get(), schema_);
    }
  } else {
    const bool asText = runsAsText(statement);
    if (!asText) plan(statement);
    const Params params(args);
    const char* text = statement.sql.c_str();
    if (!(asText ? PQsendQueryParams(conn_, text, params.size(), nullptr, params.pointers.data(), nullptr, nullptr, 0)
                 : PQsendQueryPrepared(conn_, statement.name.c_str(), params.size(), params.pointers.data(), nullptr, nullptr, 0)))
      raise(failureOf(conn_, nullptr), conn_, nullptr, schema_);
    PQsetSingleRowMode(conn_);
  }
  streaming_ = stream;
  auto pieces = std::make_unique<StreamPieces>(stream);
  // The first piece now: a failure of the statement itself is handled as run handles it.
  pull(*stream, kPieceRows, stream->buffered);
  if (stream->error && stream->buffered.rows.empty()) {
    const Failure f{stream->failedState, stream->error->kind()};
    // A statement on its own that lost a race runs again, as run does; so does one whose plan
    // another session's change of its table spoilt, planned anew.
    // (The statement itself, not the stream's copy: running may plan it.)
    if (f.kind == ErrorKind::Busy && f.state != "55P03" && !txOpen_) return wholeResultPieces(run(statement, args));
    if (f.state == "0A000") {
      Prepared once = stream->statement;
      once.name.clear();
      forgetPlans();
      if (!txOpen_) return wholeResultPieces(run(once, args));
    }
    throw *stream->error;
  }
  return pieces;
}

// COPY takes a SELECT between brackets: one statement, without the semicolon that may close it
// or a comment that could take the closing bracket with it.
bool PostgresDatabase::mayComeAsLines(const Prepared& statement) {
  const std::string& sql = statement.sql;
  const std::size_t last = sql.find_last_not_of(" \t\r\n");
  return !statement.namesAsValues && sql.rfind("SELECT ", 0) == 0 && last != std::string::npos && sql[last] != ';' &&
         sql.find("--") == std::string::npos && sql.find("/*") == std::string::npos;
}

PostgresDatabase::Shape PostgresDatabase::shapeOfDescription(const PGresult* r, const Prepared& statement) {
  // A statement the server cannot describe keeps its answer a row. A description, or a read of
  // none of its rows.
  Shape shape;
  if (r && (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK) && PQnfields(r) > 0) {
    Result none;
    readRows(r, statement, shape, none);
    shape.fields = static_cast<std::size_t>(PQnfields(r));
  } else {
    shape.known = false;
  }
  return shape;
}

const PostgresDatabase::Shape* PostgresDatabase::linesShape(const Prepared& statement) {
  if (!mayComeAsLines(statement)) return nullptr;
  if (const auto it = lineShapes_.find(statement.name); it != lineShapes_.end()) return it->second.known ? &it->second : nullptr;
  plan(statement);  // which describes it too
  if (const auto it = lineShapes_.find(statement.name); it != lineShapes_.end()) return it->second.known ? &it->second : nullptr;
  // The columns once from the plan, a round trip (most were described as they were planned).
  ResultPtr r(PQdescribePrepared(conn_, statement.name.c_str()), &PQclear);
  const Shape& kept = lineShapes_.emplace(statement.name, shapeOfDescription(r.get(), statement)).first->second;
  return kept.known ? &kept : nullptr;
}

PGresult* PostgresDatabase::prepareDescribed(const Prepared& p, bool guarded) {
  // A read that may come as lines is planned and described in one round trip, not two: most of
  // a run's reads are asked once, and each round trip is the network's on an office server.
  // Behind the savepoint, the savepoint, the plan and the release go in the same one; a refusal
  // skips the rest.
  const bool describe = mayComeAsLines(p);
  if (!describe || PQenterPipelineMode(conn_) != 1) {
    if (guarded)
      return PQexec(conn_, ("SAVEPOINT vudadi_prepare; PREPARE " + p.name + " AS " + p.sql + "; RELEASE SAVEPOINT vudadi_prepare").c_str());
    return PQprepare(conn_, p.name.c_str(), p.sql.c_str(), 0, nullptr);
  }
  auto sendPlain = [&](const char* sql) { return PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1; };
  const bool sent = (!guarded || sendPlain("SAVEPOINT vudadi_prepare")) && PQsendPrepare(conn_, p.name.c_str(), p.sql.c_str(), 0, nullptr) == 1 &&
                    (!guarded || sendPlain("RELEASE SAVEPOINT vudadi_prepare")) && PQsendDescribePrepared(conn_, p.name.c_str()) == 1 &&
                    PQpipelineSync(conn_) == 1;
  // Each answer and its end, then the sync's; after a refusal the rest are skipped (aborted).
  const std::size_t asked = guarded ? 4 : 2;
  std::vector<ResultPtr> answers;
  while (sent && answers.size() < asked) {
    ResultPtr r(PQgetResult(conn_), &PQclear);
    if (!r) break;
    while (PGresult* end = PQgetResult(conn_)) PQclear(end);
    answers.push_back(std::move(r));
  }
  if (answers.size() == asked) ResultPtr sync(PQgetResult(conn_), &PQclear);
  // The pipeline ends once what was sent is answered (a sync sent for a send that failed); a
  // connection that broke leaves it as it is, and the next call connects again.
  if (PQexitPipelineMode(conn_) != 1 && PQstatus(conn_) == CONNECTION_OK) {
    if (!sent) PQpipelineSync(conn_);
    for (int pass = 0; pass < 2 * static_cast<int>(asked) + 2 && PQexitPipelineMode(conn_) != 1; ++pass)
      while (PGresult* r = PQgetResult(conn_)) PQclear(r);
  }
  if (answers.size() != asked) return nullptr;
  // The first refusal is the answer; else the plan's, its description kept.
  for (ResultPtr& r : answers)
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) return r.release();
  const std::size_t plan = guarded ? 1 : 0;
  lineShapes_.insert_or_assign(p.name, shapeOfDescription(answers.back().get(), p));
  return answers[plan].release();
}

void PostgresDatabase::setAlias(const std::string& key, const std::string& schema) {
  SchemaAliases next = aliases_;
  std::erase_if(next, [&](const auto& a) { return a.first == key; });
  next.emplace_back(key, schema);
  useAliases(std::move(next));
}

void PostgresDatabase::dropAlias(const std::string& key) {
  SchemaAliases next = aliases_;
  std::erase_if(next, [&](const auto& a) { return a.first == key; });
  useAliases(std::move(next));
}

void PostgresDatabase::useAliases(SchemaAliases next) {
  // Rows held back go where their statements named when they were written: a statement is
  // translated again as it is sent, so one the change would send elsewhere is sent first.
  if (std::any_of(heldStatements_.begin(), heldStatements_.end(), [&](const HeldStatement& h) {
        return toPostgres(h.sql, true, &aliases_) != toPostgres(h.sql, true, &next);
      }))
    settle();
  aliases_ = std::move(next);
  aliasKey_.clear();
  for (const auto& [alias, target] : aliases_) aliasKey_ += '\x1f' + alias + '\x1e' + target;
  lastPrepared_ = nullptr;
}

const PostgresDatabase::Prepared& PostgresDatabase::prepared(std::string_view sql) {
  reconnectIfDropped();
  // A step writes its rows with one insert after another: the plan asked for last is found
  // again without building and hashing its key (the whole text of a wide insert) a row.
  if (lastPrepared_ && sql == lastSql_) return *lastPrepared_;
  std::string key(sql);
  key += aliasKey_;
  if (const auto it = prepared_.find(key); it != prepared_.end()) {
    lastSql_.assign(sql);
    lastPrepared_ = &it->second;
    return it->second;
  }
  Prepared p;
  p.sql = toPostgres(sql, true, &aliases_);
  p.hideRowid = selectsStar(sql);
  p.namesAsValues = p.sql.find("public.vudadi_table_info") != std::string::npos;
  collectSpellings(sql, p.spellings);
  // A statement that changes tables is sent as text and forgets every plan: a plan kept for
  // SELECT * would no longer match its table.
  if (changesTables(p.sql)) {
    if (namesTemporary(p.sql)) noReader_ = true;
    forgetPlans();
    for (const auto& [lower, spelling] : p.spellings) schemaSpellings_.emplace(lower, spelling);
    scratch_ = std::move(p);
    return scratch_;
  }
  // Names are never used twice on a session, even when forgetting them failed.
  p.name = "vudadi_" + std::to_string(++planCount_);
  p.reads = readOnlyNames(sql);
  if (!p.reads) p.writes = writeTargets(sql);
  p.keys = p.sql.find("public.vudadi_order(") != std::string::npos;
  p.source.assign(sql);
  p.aliases = aliases_;
  // Planned by the use that needs the plan: most statements of a run are used once, and go as
  // their text (run, queryInPieces) or, a read without parameters, described in the round trip
  // of its COPY.
  p.planned = false;
  const auto it = prepared_.emplace(key, std::move(p)).first;
  lastSql_.assign(sql);
  lastPrepared_ = &it->second;
  return it->second;
}

bool PostgresDatabase::runsAsText(const Prepared& statement) {
  // Its first run, unplanned, goes as its text: parsed once, in one round trip. A statement with
  // sort keys the server may refuse is planned, where the refusal is tried without them.
  if (statement.planned || statement.ranOnce || statement.keys || statement.name.empty()) return false;
  const_cast<Prepared&>(statement).ranOnce = true;  // this session's own, as plan's
  return true;
}

void PostgresDatabase::plan(const Prepared& statement) {
  if (statement.planned || statement.name.empty()) return;
  // Every plan is this session's own, kept in prepared_: planning completes it.
  Prepared& p = const_cast<Prepared&>(statement);
  // Planning reads no rows: those held back may wait.
  finishStream();
  // Sort keys the server does not take in a statement (an ORDER BY of an output name the
  // translation could not tell, say) leave it as written: inside a transaction behind a
  // savepoint, so that the refusal spoils nothing.
  const bool guarded = p.keys && txOpen_;
  auto plain = [&](const char* sql) { ResultPtr(PQexec(conn_, sql), &PQclear); };
  auto made = [](const ResultPtr& r) { return r && PQresultStatus(r.get()) == PGRES_COMMAND_OK; };
  ResultPtr r(prepareDescribed(p, guarded), &PQclear);
  const bool released = guarded && made(r);
  if (p.keys && !made(r) && PQstatus(conn_) == CONNECTION_OK) {
    if (guarded) plain("ROLLBACK TO SAVEPOINT vudadi_prepare");
    p.sql = toPostgres(p.source, false, &p.aliases);
    p.keys = false;
    r = ResultPtr(PQprepare(conn_, p.name.c_str(), p.sql.c_str(), 0, nullptr), &PQclear);
  }
  if (guarded && !released && made(r)) plain("RELEASE SAVEPOINT vudadi_prepare");
  if (!made(r)) raise(failureOf(conn_, r.get()), conn_, r.get(), schema_);
  p.planned = true;
}

PGresult* PostgresDatabase::describeAndCopy(const Prepared& statement) {
  Prepared& p = const_cast<Prepared&>(statement);  // this session's own, as plan's
  bool release = false;  // a savepoint a refusal was rolled back to stays until the read is made
  for (;;) {
    // Behind the savepoint (sort keys the server may refuse, in a transaction) as plan does.
    const bool guarded = p.keys && txOpen_;
    std::string sql = guarded ? "SAVEPOINT vudadi_prepare; " : "";
    sql += "SELECT * FROM (" + p.sql + ") AS vudadi_shape LIMIT 0; ";
    if (guarded || release) sql += "RELEASE SAVEPOINT vudadi_prepare; ";
    sql += "COPY (" + p.sql + ") TO STDOUT";
    if (PQsendQuery(conn_, sql.c_str()) != 1) return nullptr;
    // Each statement's answer in turn, up to the COPY's start; after a refusal the rest are not
    // run, and the answers end.
    ResultPtr shape(nullptr, &PQclear), refusal(nullptr, &PQclear);
    while (PGresult* r = PQgetResult(conn_)) {
      const ExecStatusType st = PQresultStatus(r);
      if (st == PGRES_COPY_OUT) {
        if (lineShapes_.insert_or_assign(p.name, shapeOfDescription(shape.get(), p)).first->second.known) return r;
        // Lines nothing can be read by (a read of no columns) go: it is asked as a statement.
        PQclear(r);
        char* line = nullptr;
        while (PQgetCopyData(conn_, &line, 0) > 0) PQfreemem(line);
        while (PGresult* end = PQgetResult(conn_)) PQclear(end);
        return nullptr;
      }
      if (st == PGRES_TUPLES_OK && !shape) shape.reset(r);
      else if (st != PGRES_COMMAND_OK && !refusal) refusal.reset(r);
      else PQclear(r);
    }
    if (shape) {
      // Described, but its COPY refused before any row: the shape is kept, the refusal told.
      lineShapes_.insert_or_assign(p.name, shapeOfDescription(shape.get(), p));
      return refusal.release();
    }
    if (!p.keys || PQstatus(conn_) != CONNECTION_OK) return refusal.release();
    if (guarded) ResultPtr(PQexec(conn_, "ROLLBACK TO SAVEPOINT vudadi_prepare"), &PQclear);
    release = guarded;
    p.sql = toPostgres(p.source, false, &p.aliases);
    p.keys = false;
  }
}

void PostgresDatabase::forgetPlans() {
  copyTargets_.clear();
  if (prepared_.empty()) return;
  settle();
  prepared_.clear();
  lastPrepared_ = nullptr;
  lineShapes_.clear();
  ResultPtr r(PQexec(conn_, "DEALLOCATE ALL"), &PQclear);
}

void PostgresDatabase::readRows(const PGresult* r, const Prepared& statement, Shape& shape, Result& out) {
  if (!shape.known) {
    shape.known = true;
    for (int c = 0; c < PQnfields(r); ++c) {
      if (statement.hideRowid && std::string_view(PQfname(r, c)) == "rowid") continue;
      shape.shown.push_back(c);
      shape.columns.push_back(spelt(PQfname(r, c), &statement));
      shape.types.push_back(PQftype(r, c));
      shape.money.push_back(isMoney(shape.types.back(), PQfmod(r, c)));
      shape.declTypes.push_back(declTypeOf(shape.types.back(), PQfmod(r, c)));
    }
  }
  if (out.columns.empty()) {
    out.columns = shape.columns;
    out.declTypes = shape.declTypes;
  }
  const int nr = PQntuples(r);
  const std::size_t first = out.rows.size();
  // Streamed rows come one result a row: room grows by doubling, or each row would move all
  // the rows read before it.
  if (const std::size_t need = first + static_cast<std::size_t>(nr); need > out.rows.capacity())
    out.rows.reserve(std::max(need, 2 * out.rows.capacity()));
  for (int i = 0; i < nr; ++i) {
    auto& row = out.rows.emplace_back();
    row.reserve(shape.shown.size());
    for (std::size_t k = 0; k < shape.shown.size(); ++k)
      row.push_back(readField(r, i, shape.shown[k], shape.types[k], shape.money[k]));
  }
  // Asked first: the look-up folds every column's name, and rows streamed come a piece at a time.
  if (!statement.namesAsValues) return;
  if (const int name = out.columnIndex("name"); name >= 0)
    for (std::size_t i = first; i < out.rows.size(); ++i)
      if (auto* s = std::get_if<std::string>(&out.rows[i][static_cast<std::size_t>(name)])) *s = spelt(*s, nullptr);
}

Result PostgresDatabase::run(const Prepared& statement, const std::vector<Value>& args) {
  reconnectIfDropped();
  noteWrites(statement);
  settleFor(statement);
  const bool asText = runsAsText(statement);
  if (!asText) plan(statement);
  const std::string& sql = statement.sql;
  const Params params(args);
  // A statement on its own is its own transaction: one that lost a deadlock or a serialization
  // race is run again, as the embedded engine waits its turn. A lock not granted in time is not.
  for (int attempt = 1;; ++attempt) {
    ResultPtr r(statement.name.empty() || asText
                    ? PQexecParams(conn_, sql.c_str(), params.size(), nullptr, params.pointers.data(), nullptr, nullptr, 0)
                    : PQexecPrepared(conn_, statement.name.c_str(), params.size(), params.pointers.data(), nullptr,
                                     nullptr, 0),
                &PQclear);
    const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK) {
      const char* n = PQcmdTuples(r.get());
      changes_ = n && *n ? std::atoi(n) : 0;
      return {};
    }
    if (st == PGRES_TUPLES_OK) {
      Result out;
      Shape shape;
      readRows(r.get(), statement, shape, out);
      return out;
    }
    const Failure f = failureOf(conn_, r.get());
    if (f.kind == ErrorKind::Busy && f.state != "55P03" && !txOpen_ && attempt < kTransactionAttempts) continue;
    // Another session changed a table under a kept plan: plan it anew, once; inside a
    // transaction the next attempt does.
    if (f.state == "0A000" && !statement.name.empty()) {
      Prepared once = statement;
      once.name.clear();
      once.reads.reset();
      forgetPlans();
      if (!txOpen_) return run(once, args);
    }
    raise(f, conn_, r.get(), schema_);
  }
}

void PostgresDatabase::loadSpellings() {
  if (spellingsLoaded_) return;
  spellingsLoaded_ = true;
  const std::string db = serverSchemaName(schema_);
  const char* params[] = {db.c_str()};
  settle();
  ResultPtr r(PQexecParams(conn_, "SELECT statement FROM public.vudadi_statements WHERE db = $1", 1, nullptr, params,
                           nullptr, nullptr, 0),
              &PQclear);
  if (r && PQresultStatus(r.get()) == PGRES_TUPLES_OK)
    for (int i = 0; i < PQntuples(r.get()); ++i) collectSpellings(PQgetvalue(r.get(), i, 0), schemaSpellings_);
}

std::string PostgresDatabase::spelt(const std::string& name, const Prepared* statement) {
  if (std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return name;
  if (statement)
    if (const auto it = statement->spellings.find(name); it != statement->spellings.end()) return it->second;
  loadSpellings();
  const auto it = schemaSpellings_.find(name);
  return it == schemaSpellings_.end() ? name : it->second;
}

void PostgresDatabase::exec(std::string_view sql, const std::vector<Value>& args) {
  // A rollback to a savepoint drops the rows held back: each savepoint sent them all first.
  if (const std::size_t at = sql.find_first_not_of(" \t\r\n"); at != std::string_view::npos && sql.size() - at >= 8) {
    std::string first(sql.substr(at, 8));
    for (char& c : first) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (first == "ROLLBACK") {
      held_.clear();
      heldStatements_.clear();
    }
  }
  const Prepared& statement = prepared(sql);
  if (!statement.name.empty()) {
    run(statement, args);
    return;
  }
  recordingChanges(sql, [&] { run(statement, args); });
}

void PostgresDatabase::recordingChanges(std::string_view sql, const std::function<void()>& change) {
  const std::vector<TableChange> changes = tableChanges(sql);
  if (changes.empty()) return change();
  if (!recordsKept_)
    recordsKept_ = asInt(query("SELECT to_regclass('public.vudadi_marks') IS NOT NULL AND "
                               "to_regclass('public.vudadi_statements') IS NOT NULL")
                             .rows[0][0]) != 0;
  if (!recordsKept_) return change();
  const bool own = !txOpen_;
  if (own) begin(TxMode::Immediate);
  try {
    change();
    const int changed = changes_;
    for (const TableChange& c : changes) {
      std::string_view written = c.database.empty() ? std::string_view(schema_) : std::string_view(c.database);
      // An alias names its schema (the translation wrote the schema for it).
      const std::string key = foldIdentifiers(written);
      std::string lower = key;
      for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
      if (const auto a = std::find_if(aliases_.begin(), aliases_.end(), [&](const auto& x) { return x.first == lower; });
          !c.database.empty() && a != aliases_.end())
        written = a->second;
      const std::string db = serverSchemaName(written);
      // Only a database imported (its marks recorded) keeps records; the schema's writer lock
      // keeps their order one.
      query("SELECT pg_advisory_xact_lock(hashtext(?1))", {db});
      exec("INSERT INTO public.vudadi_statements (db, seq, kind, name, statement) SELECT ?1, "
           "coalesce((SELECT max(seq) FROM public.vudadi_statements WHERE db = ?1), 0) + 1, ?2, ?3, ?4 "
           "WHERE EXISTS (SELECT 1 FROM public.vudadi_marks WHERE db = ?1)",
           {db, c.kind, c.name, c.statement});
    }
    changes_ = changed;
    if (own) commit();
  } catch (...) {
    if (own) rollback();
    throw;
  }
}

Result PostgresDatabase::query(std::string_view sql, const std::vector<Value>& args) {
  if (PostgresDatabase* reader = readerFor(sql)) {
    try {
      return reader->query(sql, args);
    } catch (const Error&) {
      // Read here after all: a read changes nothing, and a fault of its own fails here too.
    }
  }
  return run(prepared(sql), args);
}

namespace {

// Names whose answer is the session's or the transaction's own, not the tables': a read that
// names one stays on its session.
bool sessionBound(const std::string& name) {
  static const std::unordered_set<std::string> names = {
      "pg_backend_pid", "lastval", "currval", "now", "current_timestamp", "current_time", "current_date",
      "localtime", "localtimestamp", "transaction_timestamp", "txid_current", "txid_current_if_assigned",
      "pg_current_xact_id", "pg_current_xact_id_if_assigned", "set_config", "current_setting", "pg_sleep",
      "pg_notify", "pg_my_temp_schema", "pg_temp", "temp", "temporary", "pg_current_snapshot", "txid_current_snapshot"};
  return names.count(name) != 0 || name.rfind("pg_advisory", 0) == 0 || name.rfind("pg_try_advisory", 0) == 0;
}

}  // namespace

void PostgresDatabase::noteWrites(const Prepared& statement) {
  if (!txOpen_ || readsHere_) return;
  // A change of tables (sent as text) takes locks a second session would wait for.
  if (statement.name.empty()) {
    readsHere_ = true;
    return;
  }
  if (statement.reads) return;
  if (!statement.writes) {
    readsHere_ = true;  // what it writes is not told
    return;
  }
  written_.insert(statement.writes->begin(), statement.writes->end());
}

void PostgresDatabase::setUnflushedCommits(bool on) {
  unflushedCommits_ = on;
  if (on && options_.readSession && !reader_ && !noReader_ && !opening_.valid()) {
    // The second session is opened beside the run's first steps, not at the read that first
    // wants it (a connection takes some milliseconds of the server's).
    Options options = options_;
    options.readSession = false;
    try {
      opening_ = std::async(std::launch::async, [address = address_, login = login_, schema = schema_, options] {
        return connect(address, login, schema, options);
      });
    } catch (const std::system_error&) {
      // No thread to open it on: the read that wants it opens it.
    }
  }
  if (on) return;
  // The run is over: its second session goes, unless a read on it is still being stepped.
  if (opening_.valid()) {
    try {
      opening_.get();
    } catch (const std::exception&) {
      // A session that could not be opened is not wanted now either.
    }
  }
  if (reader_ && !reader_->streaming_) reader_.reset();
}

PostgresDatabase* PostgresDatabase::readerFor(std::string_view sql) {
  if (!pendingCopy_ || !txOpen_ || !unflushedCommits_ || readsHere_ || noReader_ || !options_.readSession) return nullptr;
  // The names of a statement planned here already, else of its text: planning it here would wait
  // for the COPY.
  const std::optional<std::vector<std::string>>* reads = nullptr;
  std::optional<std::vector<std::string>> names;
  if (lastPrepared_ && sql == lastSql_) {
    reads = &lastPrepared_->reads;
  } else if (const auto it = prepared_.find(std::string(sql) + aliasKey_); it != prepared_.end()) {
    reads = &it->second.reads;
  } else {
    names = readOnlyNames(sql);
    reads = &names;
  }
  if (!*reads) return nullptr;
  for (const std::string& name : **reads)
    if (written_.count(name) || sessionBound(name)) return nullptr;
  if (!reader_) {
    Options options = options_;
    options.readSession = false;
    try {
      reader_ = opening_.valid() ? opening_.get() : connect(address_, login_, schema_, options);
    } catch (const Error&) {
      // A server that takes no more sessions (or none now): every read here.
      noReader_ = true;
      return nullptr;
    }
  }
  if (reader_->aliasKey_ != aliasKey_) reader_->useAliases(aliases_);
  return reader_.get();
}

Result PostgresDatabase::describe(std::string_view sql, const std::vector<Value>& args) {
  const Prepared& statement = prepared(sql);
  if (statement.name.empty()) return run(statement, args);
  // The columns told already, when the read was planned or first read: no round trip.
  auto told = [&]() -> std::optional<Result> {
    const auto it = lineShapes_.find(statement.name);
    if (it == lineShapes_.end() || !it->second.known) return std::nullopt;
    Result out;
    out.columns = it->second.columns;
    out.declTypes = it->second.declTypes;
    return out;
  };
  if (auto out = told()) return std::move(*out);
  finishStream();
  plan(statement);
  if (auto out = told()) return std::move(*out);
  ResultPtr r(PQdescribePrepared(conn_, statement.name.c_str()), &PQclear);
  if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) return run(statement, args);
  Result out;
  Shape shape;
  readRows(r.get(), statement, shape, out);
  return out;
}

void PostgresDatabase::execNative(const std::string& sql) {
  reconnectIfDropped();
  // The layer's own statements and scripts may change anything: the transaction's reads stay here.
  if (txOpen_) readsHere_ = true;
  settle();
  if (changesTables(sql)) {
    if (namesTemporary(sql)) noReader_ = true;
    forgetPlans();
  }
  ResultPtr r(PQexec(conn_, sql.c_str()), &PQclear);
  const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
  if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return;
  raise(failureOf(conn_, r.get()), conn_, r.get(), schema_);
}

void PostgresDatabase::execScript(std::string_view sql) {
  collectSpellings(sql, schemaSpellings_);
  const std::string translated = toPostgres(sql, true, &aliases_);
  recordingChanges(sql, [&] { execNative(translated); });
}

void PostgresDatabase::execRecorded(std::string_view sql) {
  collectSpellings(sql, schemaSpellings_);
  execNative(toPostgres(sql));
}

void PostgresDatabase::begin(TxMode mode) {
  if (txOpen_) throw Error(ErrorKind::Sql, "a transaction is already open on this connection");
  if (mode == TxMode::Deferred) {
    // One snapshot for every read of the transaction, as the embedded engine's read lock gives.
    execNative("BEGIN ISOLATION LEVEL REPEATABLE READ");
    txOpen_ = true;
    readsHere_ = true;  // a second session would not share the snapshot
    return;
  }
  // The writer's lock of the schema, as the embedded engine's write lock of the file: every
  // statement after it sees what the previous holder committed. The transaction and its lock go
  // in one round trip, on a connection made again first if the server had dropped it.
  reconnectIfDropped();
  txOpen_ = true;
  try {
    execNative(std::string("BEGIN ISOLATION LEVEL READ COMMITTED; ") +
               (unflushedCommits_ ? "SET LOCAL synchronous_commit TO off; " : "") +
               "SELECT pg_advisory_xact_lock(hashtext(current_schema()))");
  } catch (...) {
    rollback();
    throw;
  }
  // Each statement of it sees what others committed before it, as a second session does.
  readsHere_ = false;
  written_.clear();
}

void PostgresDatabase::commit() {
  if (!txOpen_) throw Error(ErrorKind::Closed, "no open transaction");
  try {
    settle();
  } catch (...) {
    rollback();
    throw;
  }
  ResultPtr r(PQexec(conn_, "COMMIT"), &PQclear);
  const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
  if (st != PGRES_COMMAND_OK) {
    const Failure f = failureOf(conn_, r.get());
    rollback();
    raise(f, conn_, r.get(), schema_);
  }
  txOpen_ = false;
  // The server answers COMMIT of a transaction an earlier error spoilt with ROLLBACK: nothing
  // was stored, and the caller must hear so.
  if (std::string_view(PQcmdStatus(r.get())) == "ROLLBACK")
    throw Error(ErrorKind::Sql, "the transaction was rolled back after an earlier error (" + schema_ + ")");
}

void PostgresDatabase::rollback() {
  held_.clear();
  heldStatements_.clear();
  // The answer of a COPY left unanswered is read and its failure, if any, forgotten: the
  // transaction goes anyway.
  try {
    finishCopy();
  } catch (const Error&) {
  }
  if (!txOpen_) return;
  txOpen_ = false;
  settle();
  ResultPtr r(PQexec(conn_, "ROLLBACK"), &PQclear);
}

namespace {

// A table is looked for by its name as asked and in small letters, as the program's tables are
// made, through the catalogue's index; only a name found neither way is compared with every
// relation's name folded, a scan of the catalogue that grows with every project on the server.
constexpr const char* kNameAsMade = "c.relname IN (CAST(?1 AS name), CAST(lower(?1) AS name))";
constexpr const char* kNameFolded = "lower(c.relname) = lower(?1)";

}  // namespace

bool PostgresDatabase::tableExists(std::string_view table) {
  const std::string name = text::fullAsciiToHalf(table);
  const std::string where = "SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                            "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'p') AND ";
  return !query(where + kNameAsMade, {name}).empty() || !query(where + kNameFolded, {name}).empty();
}

std::vector<std::string> PostgresDatabase::tableNames() {
  std::vector<std::string> out;
  for (const auto& row : query("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE n.nspname = current_schema() AND c.relkind = 'r' ORDER BY c.oid")
                             .rows)
    out.push_back(asText(row[0]));
  return out;
}

// The layer's own rowid column is left out: the columns are those the schema file declares. The
// table is found as tableExists finds it.
std::vector<std::string> PostgresDatabase::columnNames(std::string_view table) {
  const std::string name = text::fullAsciiToHalf(table);
  const auto columns = [&](const std::string& match) {
    std::vector<std::string> out;
    for (const auto& row : query("SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                 "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND " +
                                     match + " AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'rowid' ORDER BY a.attnum",
                                 {name})
                               .rows)
      out.push_back(spelt(asText(row[0]), nullptr));
    return out;
  };
  std::vector<std::string> out = columns(kNameAsMade);
  return out.empty() ? columns(kNameFolded) : out;
}

namespace {

// What a server needs of this version of the program, in its order.
std::vector<std::string> setupStatements() {
  return {
      textKeyFunctionSql("public"),
      textTypeSql(),
      compatibilityFunctionsSql(),
      "CREATE OR REPLACE VIEW public.vudadi_objects AS SELECT CASE c.relkind WHEN 'i' THEN 'index' WHEN 'v' THEN 'view' "
      "ELSE 'table' END AS type, c.relname AS name FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'p', 'i')",
      // The catalogue, and what each attached database was made with (transfer.h).
      "CREATE TABLE IF NOT EXISTS public.vudadi_databases (name text PRIMARY KEY, folder text NOT NULL, "
      "kind int NOT NULL, host text NOT NULL DEFAULT '')",
      // The project folders the server keeps, a folder kept while no project lies in it.
      "CREATE TABLE IF NOT EXISTS public.vudadi_folders (folder text PRIMARY KEY)",
      // The sessions opened through the catalogue, as a server root's catalogue keeps them, so that
      // the locks tell a crashed program's rows from a live user's the same way on both engines.
      "CREATE TABLE IF NOT EXISTS public.vudadi_sessions (id bigint PRIMARY KEY, db text NOT NULL, "
      "\"user\" text NOT NULL DEFAULT '', host text NOT NULL, pid bigint NOT NULL, heartbeat bigint NOT NULL, "
      "started text NOT NULL DEFAULT '')",
      "CREATE INDEX IF NOT EXISTS vudadi_sessions_db ON public.vudadi_sessions (db)",
      "CREATE TABLE IF NOT EXISTS public.vudadi_statements (db text NOT NULL, seq int NOT NULL, kind text NOT NULL, "
      "name text NOT NULL, statement text NOT NULL, PRIMARY KEY (db, seq))",
      "CREATE TABLE IF NOT EXISTS public.vudadi_marks (db text PRIMARY KEY, application_id bigint NOT NULL, "
      "user_version bigint NOT NULL)",
      // The server's trash (ServerCatalogue::trash).
      "CREATE TABLE IF NOT EXISTS public.vudadi_trash (id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, "
      "name text NOT NULL UNIQUE, display text NOT NULL, trashed timestamptz NOT NULL DEFAULT now())",
      // Which set-up the server had last (setupHash).
      "CREATE TABLE IF NOT EXISTS public.vudadi_setup (id int PRIMARY KEY CHECK (id = 1), hash text NOT NULL)",
  };
}

// The set-up's text as 64 bits of FNV-1a and its length: another version of the program, whose
// set-up differs in any statement, has another.
std::string setupHash(const std::vector<std::string>& statements) {
  std::uint64_t h = 14695981039346656037ull;
  std::size_t length = 0;
  for (const auto& statement : statements) {
    for (unsigned char c : statement) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;  // where one statement ends
    length += statement.size() + 1;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::string(hex) + "-" + std::to_string(length);
}

constexpr std::string_view kSetupHashQuery = "SELECT hash FROM public.vudadi_setup WHERE id = 1";

bool setUpBy(PostgresDatabase& db, const std::string& hash) {
  const Result r = db.query(kSetupHashQuery);
  return !r.empty() && asText(r.rows[0][0]) == hash;
}

}  // namespace

void prepareServer(PostgresDatabase& db) {
  const std::vector<std::string> statements = setupStatements();
  const std::string hash = setupHash(statements);
  // A server this version has set up already needs nothing: one read, no lock. A server that
  // has never been set up has no table to read, as one set up by an older version.
  if (!db.inTransaction()) {
    try {
      if (setUpBy(db, hash)) return;
    } catch (const Error& e) {
      if (e.kind() != ErrorKind::Sql) throw;
    }
  }
  // Several programs may prepare one server at once: the server refuses concurrent replacements
  // of one function, so they take turns, and the one whose turn comes after another's set-up
  // finds it done. Each statement after the turn is taken must see what the previous program
  // made (read committed, not one snapshot from before the wait), or the second would make the
  // text type again.
  inTransaction(db, TxMode::Immediate, [&] {
    db.execNative("SELECT pg_advisory_xact_lock(hashtext('vudadi server set-up'))");
    if (!db.query("SELECT 1 WHERE to_regclass('public.vudadi_setup') IS NOT NULL").empty() && setUpBy(db, hash)) return;
    for (const auto& statement : statements) db.execNative(statement);
    db.exec("INSERT INTO public.vudadi_setup (id, hash) VALUES (1, ?1) ON CONFLICT (id) DO UPDATE SET hash = excluded.hash",
            {hash});
  });
}

std::string serverSetupHash() { return setupHash(setupStatements()); }

void createSchema(PostgresDatabase& db, std::string_view schema) {
  if (!validSchemaName(schema)) throw Error(ErrorKind::Sql, "invalid database name for the server engine");
  db.execNative("CREATE SCHEMA " + quoted(schema));
}

void dropSchema(PostgresDatabase& db, std::string_view schema) {
  if (!validSchemaName(schema)) throw Error(ErrorKind::Sql, "invalid database name for the server engine");
  db.execNative("DROP SCHEMA IF EXISTS " + quoted(schema) + " CASCADE");
}

}  // namespace platform::db::postgres
