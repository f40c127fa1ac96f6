#pragma once
// The server engine: one schema of a PostgreSQL database, on libpq. One server database holds a
// whole server; each project, master and the template is a schema named after its database name,
// so "Q80_X".table reaches another database as the embedded engine reaches an attached one.
//
// The login's role and password go to libpq as separate values, never inside a connection text,
// and no message of this engine repeats them.
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/server_address.h"

struct pg_conn;
struct pg_result;

namespace platform::db::postgres {

// How rows of an insert of one row (Database::insertRow) go to the server inside a transaction.
enum class WriteBatching {
  RowByRow,  // each row one round trip, at once
  MultiRow,  // rows held back, sent as one INSERT of many rows
  Pipeline,  // rows held back, sent one statement each in libpq's pipeline mode, one round trip in all
  Copy,      // rows held back, each run of one statement sent as one COPY; a statement COPY cannot
             // stand for (values other than its parameters in order) goes in a pipeline
};

struct Options {
  // A server that does not answer fails the open after this long.
  int connectTimeoutSeconds = 10;
  // The measured choice (docs/database-engines.md): rows by COPY.
  WriteBatching batching = WriteBatching::Copy;
  // How many rows are held back at most before they are sent.
  std::size_t batchRows = 1000;
  // How long a statement waits for another session's lock: the embedded engine's busy wait.
  int lockTimeoutMilliseconds = kBusyTimeoutMilliseconds;
  // While the server stores a COPY of rows held back in a calculation run (setUnflushedCommits),
  // a read of tables the transaction has not written goes on a second session of the server
  // (opened beside the run as it starts, closed with it), so that the read need not wait for the
  // COPY.
  bool readSession = true;
};

class PostgresDatabase final : public Database {
 public:
  // Connects to the server database of address and works in schema. Unreachable when the server
  // does not answer; DbUnavailable when the schema is not there; a refused login says only that
  // (never which of role and password was wrong).
  static std::unique_ptr<PostgresDatabase> connect(const ServerAddress& address, const Credentials& login,
                                                   std::string_view schema, const Options& options = {});
  ~PostgresDatabase() override;
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  EngineKind engine() const override { return EngineKind::Postgres; }
  void exec(std::string_view sql, const std::vector<Value>& args = {}) override;
  Result query(std::string_view sql, const std::vector<Value>& args = {}) override;
  // The rows come from the server as they are read (libpq's single-row mode), a piece at a
  // time. Any other call on this database meanwhile first reads the rest of them (the
  // connection carries one result at a time), so what a piece gives never changes.
  std::unique_ptr<RowPieces> queryInPieces(std::string_view sql, const std::vector<Value>& args = {}) override;
  // A change of tables (CREATE, ALTER, DROP of a table or index) in a schema that holds records
  // (an imported database) is added to them in the same transaction as the change (in one of
  // its own outside a transaction), so that export, detach and copy make the schema again.
  void execScript(std::string_view sql) override;
  // Inside a transaction the row is held back (Options::batching) until batchRows rows wait or
  // anything else is asked of the database; a rollback drops the rows held back unsent.
  void insertRow(std::string_view sql, std::vector<Value> args, const std::shared_ptr<const RowLabel>& label) override;
  // The columns a query would give, without running it: its plan described (a statement that
  // changes tables runs, as query runs it).
  Result describe(std::string_view sql, const std::vector<Value>& args);
  void begin(TxMode mode) override;
  // While on, a writing transaction begun commits without waiting for its log to reach the disk
  // (synchronous_commit off for that transaction alone), and reads may go beside a COPY
  // (Options::readSession): both serve a calculation run, and its second session closes with it.
  void setUnflushedCommits(bool on);
  void commit() override;
  void rollback() override;
  bool inTransaction() const override { return txOpen_; }
  int changes() const override { return changes_; }
  bool tableExists(std::string_view table) override;
  std::vector<std::string> tableNames() override;
  std::vector<std::string> columnNames(std::string_view table) override;

  const std::string& schema() const { return schema_; }
  // Another name of a schema for the statements of this session (an attached database's alias,
  // its folded form as key): the translation writes the schema for it (dialect.h).
  void setAlias(const std::string& key, const std::string& schema);
  void dropAlias(const std::string& key);
  // Runs text in PostgreSQL's own dialect, untranslated: the layer's own set-up statements only.
  void execNative(const std::string& sql);
  // Runs a statement of a schema's records (an import or a copy making the schema), which adds
  // nothing to them.
  void execRecorded(std::string_view sql);

 private:
  PostgresDatabase(pg_conn* conn, std::string schema, const Options& options, ServerAddress address, Credentials login)
      : conn_(conn), schema_(std::move(schema)), options_(options), address_(std::move(address)), login_(std::move(login)) {}
  // A statement translated once and planned once on the server, by its text; name is empty for
  // one sent as text each time (a change of tables).
  struct Prepared {
    std::string sql;
    std::string name;
    bool hideRowid = false;  // a SELECT * whose rowid column the embedded engine would not show
    std::unordered_map<std::string, std::string> spellings;  // its own bare names with capitals
    bool namesAsValues = false;  // pragma_table_info: its name column holds column names
    // A statement that only reads: every name in it (readOnlyNames). It cannot see rows held back
    // for a table it does not name, so they may wait on.
    std::optional<std::vector<std::string>> reads;
    // Any other statement: the tables it writes (writeTargets); nothing when that is not told.
    std::optional<std::vector<std::string>> writes;
    // Planned by the use that needs the plan (plan): most are used once, and run as their text
    // or, a read without parameters, described by a read of none of its rows with its COPY.
    bool planned = true;
    bool ranOnce = false;     // run once unplanned, as its text: the next run plans it
    bool keys = false;        // it sorts by the text key function (a refusal is tried without)
    std::string source;       // as written, and the aliases it was translated under, for that
    SchemaAliases aliases;
  };
  // A name the server gave back in lower case, as the statement or the schema's own statements
  // wrote it.
  std::string spelt(const std::string& name, const Prepared* statement);
  // Reads the spellings of the schema's own statements, once.
  void loadSpellings();
  const Prepared& prepared(std::string_view sql);
  // Plans a statement prepared() left for its first use, if it is not planned yet.
  void plan(const Prepared& statement);
  // Whether this run of a statement goes as its text, unplanned (its first, noted as run).
  static bool runsAsText(const Prepared& statement);
  // The first use of an unplanned read without parameters: a read of none of its rows (its
  // description, kept in lineShapes_) and its COPY in one round trip. The COPY's start, or the
  // refusal (the caller's to clear); none when nothing could be sent.
  pg_result* describeAndCopy(const Prepared& statement);
  void forgetPlans();
  // Runs change, then adds the table changes of sql to their schemas' records, both in one
  // transaction.
  void recordingChanges(std::string_view sql, const std::function<void()>& change);
  // Runs one translated statement and returns its rows (none for a command).
  Result run(const Prepared& statement, const std::vector<Value>& args);
  // The second session a read goes on instead of this one (Options::readSession), or none: only
  // in a calculation run (setUnflushedCommits) while a COPY sent here is being stored, inside a
  // transaction that reads committed rows and has changed no table's make, for a read that names
  // none of the tables the transaction may have written and nothing whose answer is this
  // session's own (its process, its locks, the transaction's time).
  PostgresDatabase* readerFor(std::string_view sql);
  // What the transaction may have written, from a statement about to run here.
  void noteWrites(const Prepared& statement);
 public:
  // A query whose rows are still coming (queryInPieces).
  struct Stream;
  // How its rows become values: the fields shown, their types, which are money.
  struct Shape {
    bool known = false;
    std::vector<int> shown;
    std::vector<unsigned> types;
    std::vector<bool> money;
    std::vector<std::string> columns, declTypes;
    std::size_t fields = 0;  // of the statement's own, the hidden ones too (COPY's lines hold them all)
  };

 private:
  friend class StreamPieces;
  // Appends the rows of r to out (its columns set first when it has none).
  void readRows(const pg_result* r, const Prepared& statement, Shape& shape, Result& out);
  // Reads up to most further rows of the stream into out; the stream ends at its last row or
  // its failure, which it keeps.
  void pull(Stream& stream, std::size_t most, Result& out);
  // The same for a stream of COPY's lines; keepAsText keeps them in the stream's lines instead.
  void pullLines(Stream& stream, std::size_t most, Result& out, bool keepAsText);
  // Makes up to most of the lines a stream kept into rows of out.
  static void takeLines(Stream& stream, std::size_t most, Result& out);
  // The columns of a query that may come as COPY's lines (a SELECT the server describes), once a
  // plan; none for any other.
  const Shape* linesShape(const Prepared& statement);
  // The shape of the rows a statement's description (r) tells.
  Shape shapeOfDescription(const pg_result* r, const Prepared& statement);
  // Whether a statement's rows may come as COPY's lines.
  static bool mayComeAsLines(const Prepared& statement);
  // Plans p (a named statement, not yet planned), behind a savepoint when guarded, and describes
  // it as well when its rows may come as lines; the plan's answer (or the first refusal), the
  // caller's to clear.
  pg_result* prepareDescribed(const Prepared& p, bool guarded);
  // What every session starts with: the schema to work in, the lock wait.
  void startSession();
  // A connection the server dropped (a restart, a network that went away) is connected again
  // before the next call, outside a transaction; inside one every call but the rollback is
  // refused (Unreachable), since the transaction went with it. Nothing is sent again: a write
  // that failed with the connection stays failed, its caller told.
  void reconnectIfDropped();
  // Reads the rest of the stream in progress, if any, and sends the rows held back, so the
  // connection is free.
  void settle();
  // The same before statement runs; the rows held back stay when it only reads and names none of
  // their tables.
  void settleFor(const Prepared& statement);
  // Reads the rest of the stream in progress, if any.
  void finishStream();
  // A row held back, and how the rows held back go.
  struct HeldStatement {
    std::string sql;     // as written (the key of its plan)
    std::string name;    // of its plan
    std::string target;  // the table it writes (insertTarget)
  };
  struct HeldRow {
    std::size_t statement;  // in heldStatements_
    std::vector<Value> args;
    std::shared_ptr<const RowLabel> label;
  };
  void sendHeldRows();
  // The aliases from now on; rows held back whose statement they would translate otherwise are
  // sent first.
  void useAliases(SchemaAliases next);
  // Sends rows[from, to) in a pipeline; the index of the first that failed (and its error), or to.
  std::size_t pipelineRows(const std::vector<HeldStatement>& statements, const std::vector<HeldRow>& rows, std::size_t from,
                           std::size_t to, std::optional<Error>& error);
  void multiRowInsert(const std::vector<HeldStatement>& statements, const std::vector<HeldRow>& rows, std::size_t from,
                      std::size_t to);
  // Sends rows[from, to) of one statement as one COPY; false (nothing sent) when its statement is
  // not an insert COPY can stand for. With leaveEnd the server's answer is left on the connection
  // (the caller keeps the rows as pendingCopy_).
  bool copyRows(const std::vector<HeldStatement>& statements, const std::vector<HeldRow>& rows, std::size_t from,
                std::size_t to, bool leaveEnd = false);
  // Reads the answer of the COPY of rows[from, to); throws its failure, naming the failing row.
  void endCopy(const std::vector<HeldRow>& rows, std::size_t from, std::size_t to);
  // Reads the answer of the COPY left unanswered, if any.
  void finishCopy();
  struct PendingCopy {
    std::vector<HeldRow> rows;
    std::size_t from = 0, to = 0;
  };
  // A COPY's target ("t (a, b)") by its columns, each with what the server stores in it when a
  // COPY leaves it out: a COPY of a batch leaves out the columns whose every value is just that
  // (most of a wide result row's columns are Null or 0 in a whole batch), so the server parses
  // only the rest.
  struct CopyColumn {
    std::string name;           // as the target writes it
    bool nullWhenLeft = false;  // a column without a default: Null
    bool zeroWhenLeft = false;  // a number whose default is 0
    bool money = false;         // a number with decimals, whose 0 a money value of 0 is too
  };
  struct CopyTarget {
    std::string table;
    std::vector<CopyColumn> columns;  // empty when the catalogue did not tell them all
  };
  const CopyTarget& copyTarget(const std::string& target);

  pg_conn* conn_ = nullptr;
  std::string schema_;
  bool txOpen_ = false;
  bool unflushedCommits_ = false;
  int changes_ = 0;
  std::unordered_map<std::string, Prepared> prepared_;
  const Prepared* lastPrepared_ = nullptr;  // the plan prepared() gave last, for lastSql_ under aliasKey_
  std::string lastSql_;
  SchemaAliases aliases_;
  std::string aliasKey_;  // the aliases as one text, part of a plan's key: other names, other plan
  Prepared scratch_;
  long planCount_ = 0;
  std::unordered_map<std::string, std::string> schemaSpellings_;
  bool spellingsLoaded_ = false;
  bool recordsKept_ = false;
  std::shared_ptr<Stream> streaming_;  // the stream whose rows the connection carries
  Options options_;
  std::vector<HeldStatement> heldStatements_;
  std::vector<HeldRow> held_;
  bool sending_ = false;
  bool deferCopyEnd_ = false;                // the held rows go because a batch is full
  std::optional<PendingCopy> pendingCopy_;  // the COPY sent last, its answer not yet read
  std::unordered_map<std::string, CopyTarget> copyTargets_;  // by target; forgotten with the plans
  std::unordered_map<std::string, Shape> lineShapes_;        // by plan; forgotten with the plans
  // The second session for reads (readerFor), opened as this one was.
  ServerAddress address_;
  Credentials login_;
  std::unique_ptr<PostgresDatabase> reader_;
  std::future<std::unique_ptr<PostgresDatabase>> opening_;  // reader_ being opened, from setUnflushedCommits
  bool noReader_ = false;  // it could not be opened, or this session made a table only it sees
  std::unordered_set<std::string> written_;    // the tables the transaction wrote
  bool readsHere_ = false;                     // the transaction's reads all stay here
};

// What every server database needs, made by the setup (and the tests) and safe to run again and
// from several programs at once: in the public schema the text key function, the view of a
// schema's objects, the catalogue table and the records of imported databases. And a schema per
// database. A server whose public.vudadi_setup holds serverSetupHash() was set up by this very
// text and is left as it is, after one read; any other set-up text runs again.
void prepareServer(PostgresDatabase& db);
std::string serverSetupHash();
void createSchema(PostgresDatabase& db, std::string_view schema);
void dropSchema(PostgresDatabase& db, std::string_view schema);

// The name a session gives the server for the database it works in (the server's session list
// shows it): ASCII, since the server shows no other characters there, and one per database.
std::string sessionName(std::string_view database);

// Whether a schema name may be written into SQL text: the system's own database names only.
bool validSchemaName(std::string_view schema);

}  // namespace platform::db::postgres
