// Rows held back inside a transaction and sent together: COPY, a pipeline, or one INSERT of many rows.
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

}  // namespace platform::db::postgres
