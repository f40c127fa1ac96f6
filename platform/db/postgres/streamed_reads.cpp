// Queries read in pieces: a stream's rows as results a row or as COPY's lines.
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

}  // namespace platform::db::postgres
