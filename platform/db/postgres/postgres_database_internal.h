#pragma once
// The private parts PostgresDatabase's files share; only those files include this header.
//
// The class is one, its definitions in six files along its seams:
//   postgres_database.cpp  connecting, sessions, exec and query, transactions, the catalogue's
//                          tables and columns, and what a failed result becomes (the Error thrown)
//   copy_text_codec.cpp    the text forms of values: bound parameters, the server's output text,
//                          COPY's lines read in place and COPY's fields written
//   streamed_reads.cpp     queries read in pieces (queryInPieces): results a row or COPY's lines
//   held_writes.cpp        rows held back inside a transaction (insertRow), sent by COPY, in a
//                          pipeline or as one INSERT of many rows
//   statement_plans.cpp    statements translated and planned once, schema aliases, descriptions,
//                          the shapes of rows and the spellings of names
//   server_setup.cpp       what a server needs of this version (prepareServer) and the schemas
#include <libpq-fe.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/postgres/postgres_database.h"

namespace platform::db::postgres {

namespace detail {

// Type numbers of the server's built-in types (fixed by the server, the same on every version).
inline constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
                     kBpchar = 1042, kNumeric = 1700;

// The embedded engine's busy text, so that a caller shows one message for a lock not granted in
// time whatever the engine.
inline constexpr const char* kLocked = "database is locked";

// What a call that lost its connection says: the next call connects again, and what this one
// would have done (a write) is not done again by itself.
inline constexpr const char* kConnectionLost = "サーバーとの接続が切れました。もう一度操作してください";

// How many rows a piece of a query read in pieces holds.
inline constexpr std::size_t kPieceRows = 500;

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

// --- postgres_database.cpp

ErrorKind kindOf(const std::string& state);
// s without the line ends and spaces that close it; empty for none.
std::string trimmed(const char* s);
bool namesTemporary(std::string_view sql);
bool changesTables(const std::string& sql);

// What a failed result was: its SQLSTATE and the kind callers tell apart. A connection that
// broke is Unreachable whatever the state.
struct Failure {
  std::string state;
  ErrorKind kind;
};

Failure failureOf(PGconn* conn, const PGresult* r);
Error errorOf(const Failure& f, PGconn* conn, const PGresult* r, const std::string& schema);
[[noreturn]] void raise(const Failure& f, PGconn* conn, const PGresult* r, const std::string& schema);
// A database's schema, its name mapped as every name of the SQL text is.
std::string quoted(std::string_view schema);

// --- copy_text_codec.cpp

std::optional<std::string> textOf(const Value& v);
int numericScale(int typmod);
bool isMoney(Oid type, int typmod);
Value valueOfText(const char* s, std::size_t n, Oid type, bool money);
Value readField(const PGresult* r, int row, int col, Oid type, bool money);
char* copyFieldInPlace(char* first, char* last);
std::string declTypeOf(Oid type, int typmod);
bool fitsShape(const char* line, const char* end, std::size_t fields);
void appendLine(const PostgresDatabase::Shape& shape, char* line, char* end, Result& out);
void appendCopyText(std::string& out, std::string_view text);
void appendCopyField(std::string& out, const Value& v);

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

}  // namespace detail

// --- streamed_reads.cpp, and the session that finishes a stream before its next statement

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

}  // namespace platform::db::postgres
