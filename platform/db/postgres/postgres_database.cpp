// The server engine's sessions, statements and transactions; what lives in the other files of
// the class is told in postgres_database_internal.h.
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
#include "platform/db/postgres/postgres_database_internal.h"

namespace platform::db::postgres {

using namespace detail;

namespace detail {

ErrorKind kindOf(const std::string& state) {
  if (state == "40001" || state == "40P01" || state == "55P03") return ErrorKind::Busy;
  if (state.rfind("23", 0) == 0) return ErrorKind::Constraint;
  if (state == "42P07" || state == "42710" || state == "42P06" || state == "42723") return ErrorKind::AlreadyExists;
  if (state.rfind("08", 0) == 0 || state == "57P01") return ErrorKind::Unreachable;
  if (state == "3D000" || state == "3F000") return ErrorKind::DbUnavailable;
  if (state == "42P01") return ErrorKind::NoTable;
  return ErrorKind::Sql;
}

std::string trimmed(const char* s) {
  std::string out = s ? s : "";
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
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

Failure failureOf(PGconn* conn, const PGresult* r) {
  std::string state = r ? trimmed(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : "08000";
  const ErrorKind kind = PQstatus(conn) == CONNECTION_BAD ? ErrorKind::Unreachable : kindOf(state);
  return {std::move(state), kind};
}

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

// A database's schema, its name mapped as every name of the SQL text is.
std::string quoted(std::string_view schema) { return "\"" + serverSchemaName(schema) + "\""; }

}  // namespace detail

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

}  // namespace platform::db::postgres
