// Statements translated and planned once, their aliases, descriptions and spellings.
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

}  // namespace platform::db::postgres
