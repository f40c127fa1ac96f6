// The program's Connection on both engines: a file of the embedded engine and a schema of the
// server engine answer the same statements alike, the forms the server spells otherwise included.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <functional>
#include <memory>
#include <optional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/postgres_database.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"

using namespace platform::db;

namespace {

class ConnectionEngines : public ::testing::TestWithParam<EngineKind> {
 protected:
  void SetUp() override {
    if (GetParam() == EngineKind::Sqlite) {
      conn_ = std::make_unique<Connection>(Connection::openFile(dir_ / "Q80_t.mdf", false));
    } else {
      server_ = tests::testServer();
      if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
      auto admin = postgres::PostgresDatabase::connect(server_->address, server_->login, "public");
      postgres::prepareServer(*admin);
      schema_ = tests::freshSchema();
      postgres::createSchema(*admin, schema_);
      conn_ = std::make_unique<Connection>(postgres::openServerConnection(server_->address, server_->login, schema_));
    }
    c().execScript(
        "CREATE TABLE t (k int, s varchar(10), d real, m money);"
        "CREATE TABLE w (ＳＥＱ int PRIMARY KEY, ＭＲ名称 text, Note text)");
    for (const auto& [k, s, d] : std::vector<std::tuple<int, const char*, double>>{{1, " 12ab", 1.25}, {2, "abc", -2.5}, {3, "1.5e1x", 2.7}})
      c().exec("INSERT INTO t (k, s, d, m) VALUES (?1, ?2, ?3, ?4)", {val(std::int64_t{k}), std::string(s), d, Currency::fromInt(5)});
  }
  void TearDown() override {
    if (schema_.empty()) return;
    conn_.reset();
    auto admin = postgres::PostgresDatabase::connect(server_->address, server_->login, "public");
    postgres::dropSchema(*admin, schema_);
  }
  Connection& c() { return *conn_; }

  // One field of a one-row query, as text ("null" for Null, numbers in the dump's form).
  std::string one(const std::string& sql) {
    const Rows r = c().query(sql);
    if (r.size() != 1) return "rows " + std::to_string(r.size());
    const Value& v = r[0][0];
    if (isNull(v)) return "null";
    if (const auto* d = std::get_if<double>(&v)) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", *d);
      return std::string("real ") + buf;
    }
    if (const auto* i = std::get_if<std::int64_t>(&v)) return "int " + std::to_string(*i);
    return asText(v);
  }

 private:
  tests::TempDir dir_;
  std::optional<tests::TestServer> server_;
  std::string schema_;
  std::unique_ptr<Connection> conn_;
};

std::string connectionEngineName(const ::testing::TestParamInfo<EngineKind>& info) {
  return info.param == EngineKind::Sqlite ? "Embedded" : "Server";
}

struct Form {
  const char* sql;
  const char* want;
};

// CAST of a text takes its leading number (0 without one); round of a double; typeof; the
// largest and smallest of comparisons; IS NOT of a value; a number as a whole condition; a whole
// number beside a text; the sum of whole numbers; a subquery without a name; NULL sorts first.
const Form kForms[] = {
    {"SELECT CAST(s AS INTEGER) FROM t WHERE k = 1", "int 12"},
    {"SELECT CAST(s AS INTEGER) FROM t WHERE k = 2", "int 0"},
    {"SELECT CAST(s AS REAL) FROM t WHERE k = 3", "real 15"},
    {"SELECT CAST(d AS INTEGER) FROM t WHERE k = 3", "int 2"},
    {"SELECT CAST(d AS INTEGER) FROM t WHERE k = 2", "int -2"},
    {"SELECT CAST(NULL AS INTEGER)", "null"},
    {"SELECT CAST(k AS TEXT) FROM t WHERE k = 3", "3"},
    {"SELECT CAST(CAST(d AS TEXT) AS REAL) FROM t WHERE k = 1", "real 1.25"},
    {"SELECT round(d, 1) FROM t WHERE k = 1", "real 1.3"},
    {"SELECT round(d, 0) FROM t WHERE k = 2", "real -3"},
    {"SELECT round(d * 3, 2) FROM t WHERE k = 3", "real 8.0999999999999996"},
    {"SELECT typeof(k) || typeof(s) || typeof(d) || typeof(NULL) FROM t WHERE k = 1", "integertextrealnull"},
    {"SELECT typeof(m) FROM t WHERE k = 1", "integer"},
    {"SELECT max(k = 2) FROM t", "int 1"},
    {"SELECT min(k = 2) FROM t", "int 0"},
    {"SELECT count(*) FROM t WHERE s IS NOT 'abc'", "int 2"},
    {"SELECT count(*) FROM t WHERE 0", "int 0"},
    {"SELECT count(*) FROM t WHERE 1 AND k > 1", "int 2"},
    {"SELECT count(*) FROM t WHERE k BETWEEN 0 AND 1", "int 1"},
    {"SELECT count(*) FROM t WHERE k = CAST('2' AS TEXT)", "int 1"},
    {"SELECT count(*) FROM t WHERE k <> CAST('2.0' AS TEXT)", "int 2"},
    {"SELECT count(*) FROM t WHERE CAST('x' AS TEXT) = k", "int 0"},
    {"SELECT count(*) FROM t a JOIN t b ON a.k = b.s", "int 0"},
    {"SELECT sum(k) FROM t", "int 6"},
    {"SELECT max(a) FROM (SELECT k AS a FROM t UNION ALL SELECT 7)", "int 7"},
    {"SELECT a FROM (SELECT NULL AS a UNION ALL SELECT 2 UNION ALL SELECT 1) ORDER BY a LIMIT 1", "null"},
    {"SELECT a FROM (SELECT NULL AS a UNION ALL SELECT 2 UNION ALL SELECT 1) ORDER BY a DESC LIMIT 1", "int 2"},
    {"SELECT sum(k * 10000000000000) FROM t", "int 60000000000000"},
};

TEST_P(ConnectionEngines, FormsAnswerAlike) {
  for (const Form& f : kForms) EXPECT_EQ(one(f.sql), f.want) << f.sql;
}

// A copy by SELECT * writes rows of their own: in the order copied, not the source's.
TEST_P(ConnectionEngines, InsertSelectStarGivesNewRowids) {
  c().exec("CREATE TABLE u (k int, s varchar(10), d real, m money)");
  c().exec("INSERT INTO u SELECT * FROM t ORDER BY k DESC");
  c().exec("INSERT INTO u (k) VALUES (9)");
  std::string order;
  for (const auto row : c().query("SELECT k FROM u ORDER BY rowid")) order += row.text("k");
  EXPECT_EQ(order, "3219");
}

// Names come back as written, capitals and all: the table's, and the statement's own.
TEST_P(ConnectionEngines, NamesKeepTheirCapitals) {
  c().exec("INSERT INTO w (SEQ, MR名称, Note) VALUES (1, 'a', 'b')");
  EXPECT_EQ(c().query("SELECT * FROM w").columns(), (std::vector<std::string>{"SEQ", "MR名称", "Note"}));
  EXPECT_EQ(c().query("SELECT k AS Num, s AS ＳＺ FROM t").columns(), (std::vector<std::string>{"Num", "SZ"}));
  EXPECT_EQ(c().columnNames("w"), (std::vector<std::string>{"SEQ", "MR名称", "Note"}));
  std::string info;
  for (const auto row : c().query("SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid", {std::string("w")}))
    info += row.text("name") + ":" + row.text("pk") + " ";
  EXPECT_EQ(info, "SEQ:1 MR名称:0 Note:0 ");
  // A table asked for by another spelling of its name is the same table; one not there is none.
  EXPECT_EQ(c().columnNames("W"), c().columnNames("w"));
  EXPECT_EQ(c().columnNames("Ｗ"), c().columnNames("w"));
  std::string other;
  for (const auto row : c().query("SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid", {std::string("W")}))
    other += row.text("name") + ":" + row.text("pk") + " ";
  EXPECT_EQ(other, info);
  EXPECT_TRUE(c().tableExists("Ｔ"));
  EXPECT_FALSE(c().tableExists("nowhere"));
  EXPECT_TRUE(c().columnNames("nowhere").empty());
  EXPECT_TRUE(c().query("SELECT name FROM pragma_table_info(?1)", {std::string("nowhere")}).empty());
}

// A statement naming a table the database does not hold fails as that, on either engine, in
// a read, a write and a prepared statement alike; a column not there stays another fault.
TEST_P(ConnectionEngines, AMissingTableIsToldApart) {
  const std::vector<std::function<void()>> statements{
      [&] { c().query("SELECT * FROM 階基準"); },
      [&] { c().exec("UPDATE 階基準 SET 階高 = ?1", {std::string("3500")}); },
      [&] { c().exec("INSERT INTO t (k) SELECT k FROM nowhere"); },
      [&] { c().prepare("DELETE FROM 物件概要６").execute(); },
  };
  for (std::size_t i = 0; i < statements.size(); ++i) {
    try {
      statements[i]();
      ADD_FAILURE() << "statement " << i << " ran";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::NoTable) << "statement " << i << ": " << e.what();
    }
  }
  try {
    c().query("SELECT nothing FROM t");
    ADD_FAILURE() << "ran";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Sql) << e.what();
  }
}

// Statements step, read in pieces, copy and hand rows over alike; a rolled back transaction
// leaves nothing.
TEST_P(ConnectionEngines, StatementsStepAlike) {
  Statement st = c().prepare("SELECT k, s FROM t WHERE k >= ?1 ORDER BY k");
  st.bind(1, val(std::int64_t{2}));
  ASSERT_TRUE(st.step());
  EXPECT_EQ(asInt(st.column(0)), 2);
  EXPECT_EQ(st.columnName(1), "s");
  st.reset();
  Rows some;
  EXPECT_TRUE(st.fetchSome(some, 1));
  EXPECT_FALSE(st.fetchSome(some, 5));
  EXPECT_EQ(some.size(), 2u);
  std::vector<std::string> seen;
  st.bindAll({val(std::int64_t{1})});
  EXPECT_EQ(st.forEach([&](const RowView& r) { seen.push_back(r.text("S")); return seen.size() < 2; }), 2u);
  EXPECT_EQ(seen, (std::vector<std::string>{" 12ab", "abc"}));

  c().exec("CREATE TABLE v (k int, s varchar(10))");
  Statement insert = c().prepare("INSERT INTO v (k, s) VALUES (?1, ?2)");
  st.bindAll({val(std::int64_t{1})});
  EXPECT_EQ(st.copyRows(insert), 3u);
  {
    Transaction tx = c().begin(TxMode::Immediate);
    EXPECT_TRUE(c().inTransaction());
    c().exec("DELETE FROM v");
    EXPECT_EQ(c().changes(), 3);
  }
  EXPECT_FALSE(c().inTransaction());
  EXPECT_EQ(one("SELECT count(*) FROM v"), "int 3");
  EXPECT_TRUE(c().tableExists("V"));
  EXPECT_TRUE(c().columnExists("w", "mr名称"));
  EXPECT_EQ(c().declaredType("t", "m"), "money");
}

// A result larger than a piece steps alike however the connection is used meanwhile: writes and
// other queries between steps, a commit half-way, two statements in turn, a reset half-way, and
// a failure of the statement after some rows (told at its step, the rows before it given).
TEST_P(ConnectionEngines, LargeResultsStepAlikeWhileTheConnectionWorks) {
  constexpr int kRows = 1234;
  c().execScript("CREATE TABLE big (k int, s varchar(10)); CREATE TABLE log (k int);");
  {
    Transaction tx = c().begin(TxMode::Immediate);
    Statement insert = c().prepare("INSERT INTO big (k, s) VALUES (?1, ?2)");
    for (int k = 1; k <= kRows; ++k) insert.executeWith({val(std::int64_t{k}), "s" + std::to_string(k)});
    tx.commit();
  }
  // Steps st to its end from row `from` on, checking every row; the number of rows seen.
  auto stepAll = [](Statement& st, int from, const std::function<void(int)>& between = {}) {
    int k = from;
    while (st.step()) {
      EXPECT_EQ(asInt(st.column(0)), k);
      EXPECT_EQ(asText(st.column(1)), "s" + std::to_string(k));
      if (between) between(k);
      ++k;
    }
    return k - from;
  };
  const std::string query = "SELECT k, s FROM big ORDER BY k";
  {
    Statement st = c().prepare(query);
    EXPECT_EQ(stepAll(st, 1), kRows);
  }
  {
    SCOPED_TRACE("a write and a query between steps");
    Statement st = c().prepare(query);
    EXPECT_EQ(stepAll(st, 1, [&](int k) {
                if (k % 100 == 0) c().exec("INSERT INTO log (k) VALUES (?1)", {val(std::int64_t{k})});
                if (k % 300 == 0) {
                  EXPECT_EQ(one("SELECT count(*) FROM big"), "int " + std::to_string(kRows));
                }
              }),
              kRows);
    EXPECT_EQ(one("SELECT count(*) FROM log"), "int 12");
  }
  {
    SCOPED_TRACE("a commit half-way");
    Transaction tx = c().begin(TxMode::Immediate);
    Statement st = c().prepare(query);
    for (int k = 1; k <= 600; ++k) ASSERT_TRUE(st.step());
    c().exec("DELETE FROM log");
    tx.commit();
    EXPECT_EQ(stepAll(st, 601), kRows - 600);
    EXPECT_EQ(one("SELECT count(*) FROM log"), "int 0");
  }
  {
    SCOPED_TRACE("two statements in turn, one reset half-way");
    Statement a = c().prepare(query), b = c().prepare("SELECT k, s FROM big WHERE k > ?1 ORDER BY k");
    b.bind(1, val(std::int64_t{kRows - 700}));
    int stepped = 0, bNext = kRows - 700 + 1;
    while (a.step()) {
      ++stepped;
      if (stepped <= 700) {
        ASSERT_TRUE(b.step());
        EXPECT_EQ(asInt(b.column(0)), bNext++);
      }
      if (stepped == 650) {
        b.reset();
        bNext = kRows - 700 + 1;
        EXPECT_EQ(one("SELECT max(k) FROM big"), "int " + std::to_string(kRows));
      }
    }
    EXPECT_EQ(stepped, kRows);
    EXPECT_EQ(bNext, kRows - 700 + 51) << "b started again after its reset";
    EXPECT_EQ(stepAll(b, bNext), 700 - 50);
  }
  {
    Statement st = c().prepare(query);
    std::size_t sum = 0;
    EXPECT_EQ(st.forEach([&](const RowView& r) {
      sum += static_cast<std::size_t>(asInt(r[0]));
      return true;
    }),
              static_cast<std::size_t>(kRows));
    EXPECT_EQ(sum, static_cast<std::size_t>(kRows) * (kRows + 1) / 2);
    c().exec("CREATE TABLE copied (k int, s varchar(10))");
    Statement insert = c().prepare("INSERT INTO copied (k, s) VALUES (?1, ?2)");
    Transaction tx = c().begin(TxMode::Immediate);
    EXPECT_EQ(st.copyRows(insert), static_cast<std::size_t>(kRows));
    tx.commit();
    EXPECT_EQ(one("SELECT count(*) FROM copied"), "int " + std::to_string(kRows));
  }
  if (GetParam() == EngineKind::Postgres) {
    // The server fails the division at k = 900 (the embedded engine gives Null there); unsorted,
    // the rows before it come first.
    Statement st = c().prepare("SELECT k, 'x' || CAST(1 / (k - 900) AS TEXT) FROM big");
    int k = 0;
    try {
      while (st.step()) ++k;
      ADD_FAILURE() << "the failure was not told";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("22012"), std::string::npos) << e.what();
    }
    EXPECT_EQ(k, 899);
    st.reset();
    EXPECT_EQ(one("SELECT count(*) FROM big"), "int " + std::to_string(kRows)) << "the connection works on";
    // The same with a write after the first row, which reads the rest off the connection: the
    // rows before the failure still come first, then the failure.
    k = 0;
    try {
      while (st.step())
        if (++k == 1) c().exec("INSERT INTO log (k) VALUES (0)");
      ADD_FAILURE() << "the failure was not told";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("22012"), std::string::npos) << e.what();
    }
    EXPECT_EQ(k, 899);
  }
  {
    SCOPED_TRACE("texts with escapes read on after a write");
    // Every character COPY's text form escapes, and Nulls, in rows past the first piece.
    c().execScript("CREATE TABLE odd (k int, s varchar(40))");
    auto text = [](int k) -> std::optional<std::string> {
      if (k % 7 == 0) return std::nullopt;
      return "a\tb\\\n\n\r\\N\r柱" + std::to_string(k);
    };
    {
      Transaction tx = c().begin(TxMode::Immediate);
      Statement insert = c().prepare("INSERT INTO odd (k, s) VALUES (?1, ?2)");
      for (int k = 1; k <= kRows; ++k) {
        const auto s = text(k);
        insert.executeWith({val(std::int64_t{k}), s ? Value(*s) : Value(Null{})});
      }
      tx.commit();
    }
    Statement st = c().prepare("SELECT k, s FROM odd ORDER BY k");
    int k = 0;
    while (st.step()) {
      ++k;
      if (k == 2) c().exec("INSERT INTO log (k) VALUES (?1)", {val(std::int64_t{k})});
      ASSERT_EQ(asInt(st.column(0)), k);
      const auto s = text(k);
      if (s)
        EXPECT_EQ(asText(st.column(1)), *s) << k;
      else
        EXPECT_TRUE(isNull(st.column(1))) << k;
    }
    EXPECT_EQ(k, kRows);
  }
}

// Rows inserted one at a time inside a transaction (which the server engine sends in batches)
// keep their order and are there for every read between them; a rollback to a savepoint drops the
// ones after it; a failed row is named by its label (the first that failed, however many follow)
// and the transaction leaves nothing.
TEST_P(ConnectionEngines, RowsInsertedInATransactionKeepOrderAndAFailedOneIsNamed) {
  c().execScript("CREATE TABLE r (k int PRIMARY KEY, s varchar(10))");
  auto labelled = [&] {
    Statement insert = c().prepare("INSERT INTO r (k, s) VALUES (?1, ?2)");
    insert.labelRows([](const std::vector<Value>& row) { return "r k " + asText(row[0]) + " s " + asText(row[1]); });
    return insert;
  };
  auto keys = [&] {
    std::string out;
    for (const auto row : c().query("SELECT k FROM r ORDER BY rowid")) out += (out.empty() ? "" : " ") + asText(row[0]);
    return out;
  };
  {
    Transaction tx = c().begin(TxMode::Immediate);
    Statement insert = labelled();
    for (int k : {5, 3, 9}) insert.executeWith({val(std::int64_t{k}), std::string("a")});
    EXPECT_EQ(c().changes(), 1);
    EXPECT_EQ(one("SELECT count(*) FROM r"), "int 3") << "a read sees the rows written before it";
    c().exec("SAVEPOINT inner_rows");
    for (int k : {7, 8}) insert.executeWith({val(std::int64_t{k}), std::string("b")});
    c().exec("ROLLBACK TO inner_rows");
    c().exec("RELEASE inner_rows");
    for (int k = 100; k < 2600; ++k) insert.executeWith({val(std::int64_t{k}), std::string("c")});
    insert.executeWith({val(std::int64_t{1}), std::string("d")});
    tx.commit();
  }
  EXPECT_EQ(keys().substr(0, 16), "5 3 9 100 101 10");
  EXPECT_EQ(one("SELECT count(*) FROM r WHERE k IN (7, 8)"), "int 0");
  EXPECT_EQ(one("SELECT k FROM r ORDER BY rowid DESC LIMIT 1"), "int 1");
  EXPECT_EQ(one("SELECT count(*) FROM r"), "int 2504");

  c().exec("DELETE FROM r");
  // A write that fails on the duplicate of k 4: the row is named, and the transaction leaves nothing.
  auto failsOnTheDuplicate = [&](const std::function<void(Statement&)>& write) {
    try {
      Transaction tx = c().begin(TxMode::Immediate);
      Statement insert = labelled();
      write(insert);
      tx.commit();
      ADD_FAILURE() << "the duplicate key was not told";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Constraint) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("r k 4 s again: ", 0), 0u) << e.what();
    }
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(one("SELECT count(*) FROM r"), "int 0") << "the transaction left nothing";
  };
  failsOnTheDuplicate([&](Statement& insert) {
    for (int k = 1; k <= 10; ++k) insert.executeWith({val(std::int64_t{k}), std::string("x")});
    insert.executeWith({val(std::int64_t{4}), std::string("again")});
    insert.executeWith({val(std::int64_t{5}), std::string("again")});
    for (int k = 11; k <= 20; ++k) insert.executeWith({val(std::int64_t{k}), std::string("x")});
  });
  // The failed row in a full batch, whose answer the server engine reads at the next call (here
  // the read after more rows), or at the commit.
  for (const bool read : {true, false})
    failsOnTheDuplicate([&](Statement& insert) {
      for (int k = 1; k <= 1500; ++k) insert.executeWith({val(std::int64_t{k == 700 ? 4 : k}), std::string(k == 700 ? "again" : "x")});
      if (read) one("SELECT count(*) FROM r");
    });
  c().exec("INSERT INTO r (k, s) VALUES (1, 'after')");
  EXPECT_EQ(one("SELECT s FROM r"), "after") << "the connection works on";
}

// Rows of several tables written by turns, with look-ups of another table between them (as a
// step writes its result rows, its side rows and reads its masters), keep each table's order,
// two statements of one table included; a read of a table written sees its rows, however the
// read spells it; a failed row is still named, at the latest by the commit, and leaves nothing.
TEST_P(ConnectionEngines, RowsOfTablesWrittenByTurnsKeepEachTablesOrder) {
  c().execScript(
      "CREATE TABLE r1 (k int PRIMARY KEY, s varchar(10));"
      "CREATE TABLE r2 (k int);"
      "CREATE TABLE m (k int, v int)");
  for (int k = 0; k < 10; ++k) c().exec("INSERT INTO m (k, v) VALUES (?1, ?2)", {val(std::int64_t{k}), val(std::int64_t{k * k})});
  auto order = [&](const std::string& table) {
    std::string out;
    for (const auto row : c().query("SELECT k FROM " + table + " ORDER BY rowid")) out += (out.empty() ? "" : " ") + asText(row[0]);
    return out;
  };
  auto write = [&](int from, int to, const std::optional<int>& duplicate) {
    Transaction tx = c().begin(TxMode::Immediate);
    Statement plain = c().prepare("INSERT INTO r1 (k, s) VALUES (?1, ?2)");
    plain.labelRows([](const std::vector<Value>& row) { return "r1 k " + asText(row[0]); });
    Statement own = c().prepare("INSERT INTO r1 (k, s) VALUES (?1, 'own')");
    Statement two = c().prepare("INSERT INTO r2 (k) VALUES (?1)");
    Statement look = c().prepare("SELECT v FROM m WHERE k = ?1");
    for (int k = from; k < to; ++k) {
      look.bindAll({val(std::int64_t{k % 10})});
      ASSERT_TRUE(look.step());
      const std::int64_t v = asInt(look.column(0));
      look.reset();
      (k % 3 == 0 ? own : plain).executeWith(k % 3 == 0 ? std::vector<Value>{val(std::int64_t{k})}
                                                      : std::vector<Value>{val(std::int64_t{k}), std::string("x")});
      two.executeWith({val(v * 1000 + k)});
      if (duplicate && k == *duplicate) plain.executeWith({val(std::int64_t{from}), std::string("again")});
    }
    EXPECT_EQ(one("SELECT count(*) FROM \"r1\""), "int " + std::to_string(to - from)) << "a read sees the rows written";
    tx.commit();
  };
  write(0, 1200, std::nullopt);
  std::string want1, want2;
  for (int k = 0; k < 1200; ++k) {
    want1 += (k ? " " : "") + std::to_string(k);
    want2 += (k ? " " : "") + std::to_string((k % 10) * (k % 10) * 1000 + k);
  }
  EXPECT_EQ(order("r1"), want1);
  EXPECT_EQ(order("r2"), want2);
  EXPECT_EQ(one("SELECT count(*) FROM r1 WHERE s = 'own'"), "int 400");

  try {
    write(2000, 2020, 2010);
    ADD_FAILURE() << "the duplicate key was not told";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Constraint) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("r1 k 2000: ", 0), 0u) << e.what();
  }
  EXPECT_FALSE(c().inTransaction());
  EXPECT_EQ(one("SELECT count(*) FROM r1 WHERE k >= 2000"), "int 0") << "the transaction left nothing";
  EXPECT_EQ(one("SELECT count(*) FROM r2"), "int 1200");
}

// Values a batch of rows carries come back as written, whatever form the engine sends them in: the
// characters a bulk copy's text must escape, Null, exact money of either sign and any places, whole
// numbers to their ends, and doubles; an insert with a value of its own between them keeps its place.
TEST_P(ConnectionEngines, BatchedRowsComeBackAsWritten) {
  c().execScript("CREATE TABLE b (k int, s varchar(20), m money, d real, n bigint)");
  const std::vector<Value> texts{std::string("a\tb"), std::string("line\nnext"), std::string("cr\rlf"), std::string("back\\slash"),
                                 std::string("\\N"), std::string("\\."), Null{}, std::string(""), std::string("漢字 ｶﾅ"),
                                 std::string("\t\\\n\r\\x\t")};
  const char* amounts[] = {"12.3456", "-0.0001", "0", "1.05", "-99999999999.9999", "99999999999.9999", "100", "0.5", "-3.25", "7.0001"};
  const std::int64_t wholes[] = {0, -1, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 42, -42, 1000000, 7, -7, 9};
  {
    Transaction tx = c().begin(TxMode::Immediate);
    Statement insert = c().prepare("INSERT INTO b (k, s, m, d, n) VALUES (?1, ?2, ?3, ?4, ?5)");
    Statement own = c().prepare("INSERT INTO b (k, s, m, d, n) VALUES (?1, 'own', 0, 0, 0)");
    for (std::size_t i = 0; i < texts.size(); ++i) {
      insert.executeWith({val(static_cast<std::int64_t>(i)), texts[i], Currency::parse(amounts[i]), 0.1 * static_cast<double>(i), val(wholes[i])});
      if (i == 4) own.executeWith({val(std::int64_t{100})});
    }
    tx.commit();
  }
  const Rows r = c().query("SELECT k, s, m, d, n FROM b ORDER BY rowid");
  ASSERT_EQ(r.size(), texts.size() + 1);
  for (std::size_t i = 0, row = 0; i < texts.size(); ++i, ++row) {
    if (i == 5) {
      EXPECT_EQ(asText(r[row][1]), "own");
      ++row;
    }
    EXPECT_EQ(asInt(r[row][0]), static_cast<std::int64_t>(i));
    EXPECT_EQ(isNull(r[row][1]), isNull(texts[i])) << i;
    if (!isNull(texts[i])) {
      EXPECT_EQ(asText(r[row][1]), asText(texts[i])) << i;
    }
    EXPECT_EQ(std::get<Currency>(r[row][2]).raw(), Currency::parse(amounts[i]).raw()) << i;
    EXPECT_DOUBLE_EQ(std::get<double>(r[row][3]), 0.1 * static_cast<double>(i));
    EXPECT_EQ(asInt(r[row][4]), wholes[i]) << i;
  }
}

// A batch stores every value as written where a bulk copy leaves out the columns whose values are
// all what the table would store without them: Null stays Null in a column whose default is 0,
// 0 stays 0 under a default of another number, a Null in a column that takes none is still refused
// and named; a table made anew under the same name is read afresh.
TEST_P(ConnectionEngines, BatchedRowsOfDefaultValuesStoreWhatWasWritten) {
  const char* table =
      "CREATE TABLE z (k int NOT NULL, a tinyint DEFAULT 0, m money DEFAULT 0, n smallint, s varchar(4) DEFAULT 0, "
      "t varchar(4), r int NOT NULL, q int DEFAULT 0)";
  c().execScript(table);
  // Row k: the first 1,000 hold the defaults (and Null where there is none), the next 1,000 the
  // defaults but for a Null in a, the rest values of their own by turns.
  auto row = [](int k) -> std::vector<Value> {
    const Value kv = val(std::int64_t{k});
    if (k < 1000) return {kv, val(std::int64_t{0}), Currency(), Null{}, std::string("0"), Null{}, val(std::int64_t{0}), val(std::int64_t{0})};
    if (k < 2000)
      return {kv, k == 1500 ? Value(Null{}) : val(std::int64_t{0}), val(std::int64_t{0}), Null{}, std::string(""), std::string(""),
              val(std::int64_t{1}), Null{}};
    return {kv, val(std::int64_t{k % 3}), Currency::parse(k % 2 ? "0.0001" : "0"), k % 5 ? Value(Null{}) : val(std::int64_t{7}),
            std::string(k % 2 ? "x" : "0"), Null{}, val(std::int64_t{2}), val(std::int64_t{k % 2})};
  };
  auto write = [&](int rows) {
    Transaction tx = c().begin(TxMode::Immediate);
    Statement insert = c().prepare("INSERT INTO z (k, a, m, n, s, t, r, q) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.labelRows([](const std::vector<Value>& v) { return "z k " + asText(v[0]); });
    for (int k = 0; k < rows; ++k) insert.executeWith(row(k));
    tx.commit();
  };
  auto text = [](const Value& v) { return isNull(v) ? std::string("null") : asText(v); };
  auto check = [&] {
    const Rows r = c().query("SELECT k, a, m, n, s, t, r, q FROM z ORDER BY k");
    ASSERT_EQ(r.size(), 2600u);
    for (int k = 0; k < 2600; ++k) {
      const std::vector<Value> want = row(k);
      for (std::size_t col = 0; col < want.size(); ++col) {
        std::string w = text(want[col]);
        if (const auto* m = std::get_if<Currency>(&want[col])) w = m->toString();
        std::string got = text(r[static_cast<std::size_t>(k)][col]);
        if (const auto* m = std::get_if<Currency>(&r[static_cast<std::size_t>(k)][col])) got = m->toString();
        ASSERT_EQ(got, w) << "row " << k << " column " << col;
      }
    }
  };
  write(2600);
  check();

  // The same name made anew, with other defaults: the values written are still stored.
  c().execScript("DROP TABLE z");
  c().execScript(std::string(table).replace(std::string(table).find("DEFAULT 0"), 9, "DEFAULT 5"));
  write(2600);
  check();

  c().exec("DELETE FROM z");
  try {
    Transaction tx = c().begin(TxMode::Immediate);
    Statement insert = c().prepare("INSERT INTO z (k, a, m, n, s, t, r, q) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.labelRows([](const std::vector<Value>& v) { return "z k " + asText(v[0]); });
    for (int k = 0; k < 1200; ++k) {
      std::vector<Value> v = row(k);
      v[6] = Null{};
      insert.executeWith(v);
    }
    tx.commit();
    ADD_FAILURE() << "a Null in a column that takes none was stored";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Constraint) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("z k 0: ", 0), 0u) << e.what();
  }
  EXPECT_EQ(one("SELECT count(*) FROM z"), "int 0") << "the transaction left nothing";
}

// Full batches of an insert a bulk copy cannot stand for (a value of its own among the
// parameters), alone and after a table that one can, are all written, in order.
TEST_P(ConnectionEngines, FullBatchesOfAnInsertWithAValueOfItsOwnAreAllWritten) {
  c().execScript("CREATE TABLE o (k int, s varchar(10)); CREATE TABLE p (k int)");
  {
    Transaction tx = c().begin(TxMode::Immediate);
    Statement own = c().prepare("INSERT INTO o (k, s) VALUES (?1, 'own')");
    Statement plain = c().prepare("INSERT INTO p (k) VALUES (?1)");
    for (int k = 0; k < 2500; ++k) {
      if (k >= 1200) plain.executeWith({val(std::int64_t{k})});
      own.executeWith({val(std::int64_t{k})});
    }
    tx.commit();
  }
  EXPECT_EQ(one("SELECT count(*) FROM o"), "int 2500");
  EXPECT_EQ(one("SELECT count(*) FROM p"), "int 1300");
  // The keys in the order stored, as runs of consecutive keys.
  std::string runs;
  std::int64_t first = -1, last = -1;
  auto close = [&] {
    if (first >= 0) runs += (runs.empty() ? "" : " ") + std::to_string(first) + "-" + std::to_string(last);
  };
  for (const auto row : c().query("SELECT k FROM o ORDER BY rowid")) {
    const std::int64_t k = asInt(row[0]);
    if (k != last + 1 || first < 0) {
      close();
      first = k;
    }
    last = k;
  }
  close();
  EXPECT_EQ(runs, "0-2499");
}

// Full batches of two tables written by turns, nine rows of one to one of the other: a duplicate
// key in either is named by its row's label, and the transaction leaves nothing.
TEST_P(ConnectionEngines, AFailedRowOfAFullBatchIsNamedInEitherTable) {
  c().execScript("CREATE TABLE big (k int PRIMARY KEY); CREATE TABLE small (k int PRIMARY KEY)");
  for (const char* failing : {"small", "big"}) {
    try {
      Transaction tx = c().begin(TxMode::Immediate);
      Statement big = c().prepare("INSERT INTO big (k) VALUES (?1)");
      Statement small = c().prepare("INSERT INTO small (k) VALUES (?1)");
      big.labelRows([](const std::vector<Value>& row) { return "big k " + asText(row[0]); });
      small.labelRows([](const std::vector<Value>& row) { return "small k " + asText(row[0]); });
      for (int k = 0; k < 3000; ++k) {
        Statement& s = k % 10 == 9 ? small : big;
        // Row 2,509 (small's) or 2,508 (big's) repeats the first key of its table.
        const bool again = (std::string(failing) == "small" && k == 2509) || (std::string(failing) == "big" && k == 2508);
        s.executeWith({val(std::int64_t{again ? (k % 10 == 9 ? 9 : 0) : k})});
      }
      tx.commit();
      ADD_FAILURE() << "the duplicate key in " << failing << " was not told";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Constraint) << e.what();
      const std::string want = std::string(failing) + (std::string(failing) == "small" ? " k 9: " : " k 0: ");
      EXPECT_EQ(std::string(e.what()).rfind(want, 0), 0u) << e.what();
    }
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(one("SELECT count(*) FROM big"), "int 0") << failing;
    EXPECT_EQ(one("SELECT count(*) FROM small"), "int 0") << failing;
  }
}

// Rows of two tables written in a random order by three inserts (one with a value of its own),
// with reads, savepoints rolled back to or released, commits and rollbacks between them, across
// many batches: what is stored is what a list of the rows written and kept says, in order.
TEST_P(ConnectionEngines, RandomWritesAcrossBatchesStoreWhatWasKept) {
  c().execScript("CREATE TABLE o (k int, s varchar(10)); CREATE TABLE p (k int)");
  const std::vector<std::string> texts{"a", "", "tab\there", "back\\", "漢字", "\\N", "x y"};
  // Each seed with its own share of the calls between the rows (in ten-thousandths): often, then so
  // seldom that whole batches fill between them.
  for (const auto& [seed, between] : std::vector<std::pair<unsigned, int>>{{1, 1500}, {2, 40}, {3, 5}, {4, 0}, {5, 0}}) {
    c().exec("DELETE FROM o");
    c().exec("DELETE FROM p");
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // What each table holds: committed, then written in the open transaction.
    std::vector<std::string> keptO, keptP, o, p;
    bool savepoint = false;
    std::size_t markO = 0, markP = 0;  // the rows written when the savepoint was made
    int next = 0;
    auto tx = std::make_optional(c().begin(TxMode::Immediate));
    Statement plain = c().prepare("INSERT INTO o (k, s) VALUES (?1, ?2)");
    Statement own = c().prepare("INSERT INTO o (k, s) VALUES (?1, 'own')");
    Statement other = c().prepare("INSERT INTO p (k) VALUES (?1)");
    for (int op = 0; op < 10000; ++op) {
      const int draw = pick(10000);
      // Rows of the three inserts by turns; the rest of the draw, 85 and up, the calls between.
      const int what = draw >= between ? draw % 85 : 85 + draw % 15;
      if (what < 25) {
        const std::string& s = texts[static_cast<std::size_t>(pick(static_cast<int>(texts.size())))];
        plain.executeWith({val(std::int64_t{next}), s});
        o.push_back(std::to_string(next++) + " " + s);
      } else if (what < 55) {
        own.executeWith({val(std::int64_t{next})});
        o.push_back(std::to_string(next++) + " own");
      } else if (what < 85) {
        other.executeWith({val(std::int64_t{next})});
        p.push_back(std::to_string(next++));
      } else if (what < 90) {
        ASSERT_EQ(one("SELECT count(*) FROM o"), "int " + std::to_string(keptO.size() + o.size())) << "seed " << seed << " op " << op;
      } else if (what < 93 && !savepoint) {
        c().exec("SAVEPOINT sp");
        savepoint = true;
        markO = o.size();
        markP = p.size();
      } else if (what < 95 && savepoint) {
        c().exec("ROLLBACK TO sp");
        c().exec("RELEASE sp");
        o.resize(markO);
        p.resize(markP);
        savepoint = false;
      } else if (what < 97 && savepoint) {
        c().exec("RELEASE sp");
        savepoint = false;
      } else if (what < 99) {
        tx->commit();
        keptO.insert(keptO.end(), o.begin(), o.end());
        keptP.insert(keptP.end(), p.begin(), p.end());
        o.clear();
        p.clear();
        savepoint = false;
        tx.reset();
        tx.emplace(c().begin(TxMode::Immediate));
      } else {
        tx->rollback();
        o.clear();
        p.clear();
        savepoint = false;
        tx.reset();
        tx.emplace(c().begin(TxMode::Immediate));
      }
    }
    tx->commit();
    keptO.insert(keptO.end(), o.begin(), o.end());
    keptP.insert(keptP.end(), p.begin(), p.end());
    // The first row that differs, or the counts.
    auto compare = [&](const std::string& sql, const std::vector<std::string>& want) {
      std::vector<std::string> got;
      for (const auto row : c().query(sql)) got.push_back(row.size() == 2 ? asText(row[0]) + " " + asText(row[1]) : asText(row[0]));
      for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "seed " << seed << " row " << i << " of " << sql;
      ASSERT_EQ(got.size(), want.size()) << "seed " << seed << ": " << sql;
    };
    compare("SELECT k, s FROM o ORDER BY rowid", keptO);
    compare("SELECT k FROM p ORDER BY rowid", keptP);
  }
}

// A query the server refuses with its sort keys (an ORDER BY of an output name given without AS)
// is planned again as written, inside a transaction too, where the refusal spoils nothing: the
// rows written before and after it are committed.
TEST_P(ConnectionEngines, AQueryPlannedAgainInATransactionSpoilsNothing) {
  Transaction tx = c().begin(TxMode::Immediate);
  c().exec("INSERT INTO t (k, s, d, m) VALUES (4, 'Zed', 0, 0)");
  std::string order;
  for (const auto row : c().query("SELECT s named FROM t ORDER BY named")) order += asText(row[0]) + " ";
  EXPECT_EQ(order, " 12ab 1.5e1x Zed abc ");
  EXPECT_EQ(one("SELECT count(*) FROM t"), "int 4");
  c().exec("INSERT INTO t (k, s, d, m) VALUES (5, 'last', 0, 0)");
  tx.commit();
  EXPECT_EQ(one("SELECT count(*) FROM t"), "int 5");
}

// A read refused as it is planned (and, on the server, described in the same round trip) fails
// alone: the reads after it, and the same read once its table is there, answer as before.
TEST_P(ConnectionEngines, AReadRefusedAsItIsPlannedLeavesTheConnectionAsItWas) {
  EXPECT_THROW(c().query("SELECT k FROM later ORDER BY k"), Error);
  EXPECT_THROW(c().query("SELECT nothing FROM t ORDER BY s"), Error);
  EXPECT_EQ(one("SELECT count(*) FROM t"), "int 3");
  c().exec("CREATE TABLE later (k INTEGER, s TEXT)");
  c().exec("INSERT INTO later (k, s) VALUES (2, 'b'), (1, 'a')");
  std::string order;
  for (const auto row : c().query("SELECT k FROM later ORDER BY k")) order += asText(row[0]) + " ";
  EXPECT_EQ(order, "1 2 ");
}

// A read is described by its first use (on the server, in the round trip of its rows): its
// columns asked alone afterwards, the same read again and one whose sort keys are refused outside
// a transaction all answer as a read planned first does. On the server a read of no columns
// leaves the connection free, and a read whose rows fail after it was described (after a row, or
// before any) fails alone, again when asked again.
TEST_P(ConnectionEngines, AReadDescribedByItsFirstUseAnswersEveryLaterOne) {
  const std::string read = "SELECT k, s, m FROM t ORDER BY k";
  auto rowsOf = [&](const Rows& r) {
    std::string all;
    for (const auto row : r) all += asText(row[0]) + "|" + asText(row[1]) + "|" + asText(row[2]) + " ";
    return all;
  };
  const Rows first = c().query(read);
  EXPECT_EQ(rowsOf(first), "1| 12ab|5 2|abc|5 3|1.5e1x|5 ");
  Statement st = c().prepare(read);
  EXPECT_EQ(st.noRows().columns(), first.columns());
  EXPECT_EQ(rowsOf(c().query(read)), rowsOf(first));
  std::string order;
  for (const auto row : c().query("SELECT s named FROM t ORDER BY named")) order += asText(row[0]) + " ";
  EXPECT_EQ(order, " 12ab 1.5e1x abc ");
  if (!c().onServer()) return;
  // A read of no columns (the server's own syntax) has no lines to read by: asked as a statement,
  // the connection free after it.
  EXPECT_NO_THROW(c().query("SELECT FROM t"));
  EXPECT_EQ(one("SELECT count(*) FROM t"), "int 3");
  // After a row, and before any (the sort divides every row first).
  for (const std::string failing : {"SELECT 1 / (k - 2) FROM t ORDER BY k", "SELECT k FROM t ORDER BY 1 / (k - 2)"}) {
    EXPECT_THROW(c().query(failing), Error) << failing;
    EXPECT_EQ(one("SELECT count(*) FROM t"), "int 3");
    EXPECT_THROW(c().query(failing), Error) << failing;
    EXPECT_EQ(rowsOf(c().query(read)), rowsOf(first));
  }
}

// A statement's first run goes (on the server) as its text and the next ones by its plan: each
// answers alike, a refused one is refused every time, and a write run first as text is held back
// in a transaction afterwards as any other.
TEST_P(ConnectionEngines, AStatementRunFirstAsItsTextAnswersAsItsPlanDoes) {
  const std::string bump = "UPDATE t SET k = k + 10 WHERE s = ?1";
  const std::string find = "SELECT k FROM t WHERE s = ?1";
  c().exec(bump, {std::string("abc")});
  EXPECT_EQ(asInt(c().query(find, {std::string("abc")})[0][0]), 12);
  c().exec(bump, {std::string(" 12ab")});
  EXPECT_EQ(asInt(c().query(find, {std::string(" 12ab")})[0][0]), 11);
  EXPECT_EQ(c().query(find, {std::string("none")}).size(), 0u);
  const std::string refused = "INSERT INTO t (k, nowhere) VALUES (?1, ?2)";
  for (int pass = 0; pass < 2; ++pass) EXPECT_THROW(c().exec(refused, {val(std::int64_t{9}), std::string("x")}), Error);
  const std::string add = "INSERT INTO t (k, s, d, m) VALUES (?1, ?2, 0, 0)";
  c().exec(add, {val(std::int64_t{4}), std::string("four")});
  {
    Transaction tx = c().begin(TxMode::Immediate);
    Statement insert = c().prepare(add);
    for (std::int64_t k = 5; k <= 7; ++k) {
      insert.bindAll({val(k), std::string("more")});
      insert.execute();
    }
    c().exec(bump, {std::string("more")});
    tx.commit();
  }
  EXPECT_EQ(one("SELECT count(*) FROM t"), "int 7");
  EXPECT_EQ(one("SELECT sum(k) FROM t WHERE s = 'more'"), "int 48");
}

// A grouping hashed (and shared among the server's workers) lasts while its guard lives, and the
// settings are as before after it, also when its transaction was rolled back; the groups are the
// same either way.
TEST_P(ConnectionEngines, HashedGroupingLastsWhileItsGuardLives) {
  const auto settings = [&] {
    return c().onServer() ? one("SELECT current_setting('enable_sort') || ' ' || current_setting('parallel_setup_cost')")
                          : std::string("embedded");
  };
  const std::string before = settings();
  const std::string grouped = "SELECT k % 2, count(*) FROM t GROUP BY k % 2 ORDER BY k % 2";
  const Rows plain = c().query(grouped);
  {
    HashedGrouping hashed(c());
    EXPECT_EQ(settings(), c().onServer() ? "off 0" : "embedded");
    const Rows r = c().query(grouped);
    ASSERT_EQ(r.size(), plain.size());
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(asInt(r[i][1]), asInt(plain[i][1]));
  }
  EXPECT_EQ(settings(), before);
  {
    Transaction tx = c().begin(TxMode::Immediate);
    HashedGrouping hashed(c());
    EXPECT_THROW(c().exec("INSERT INTO nowhere VALUES (1)"), Error);
  }
  EXPECT_EQ(settings(), before);
}

// The writing transactions begun while the guard lives commit without waiting for the server's
// disk, and store what they wrote; a read's transaction, the statements outside a transaction and
// every transaction after the guard (one that failed under it too) wait as the server is set.
TEST_P(ConnectionEngines, UnflushedCommitsLastWhileTheirGuardLives) {
  const auto waits = [&] { return c().onServer() ? one("SELECT current_setting('synchronous_commit')") : std::string("on"); };
  const std::string before = waits();
  {
    UnflushedCommits steps(c());
    EXPECT_EQ(waits(), before) << "outside a transaction";
    {
      Transaction tx = c().begin(TxMode::Immediate);
      EXPECT_EQ(waits(), c().onServer() ? "off" : "on");
      c().exec("INSERT INTO t (k) VALUES (40)");
      tx.commit();
    }
    {
      Transaction tx = c().begin(TxMode::Deferred);
      EXPECT_EQ(waits(), before) << "a read";
    }
    {
      Transaction tx = c().begin(TxMode::Immediate);
      EXPECT_THROW(c().exec("INSERT INTO nowhere VALUES (1)"), Error);
    }
    EXPECT_EQ(waits(), before);
  }
  Transaction tx = c().begin(TxMode::Immediate);
  EXPECT_EQ(waits(), before);
  c().exec("INSERT INTO t (k) VALUES (41)");
  tx.commit();
  EXPECT_EQ(one("SELECT count(*) FROM t WHERE k IN (40, 41)"), "int 2");
}

// Another database reached by an alias on the server: every statement of the session writes the
// schema for it (a query, a write, a change of tables, a statement planned before the alias was
// given), until it is detached; a database that is not there is refused.
TEST(ServerConnection, AnAliasReachesItsSchemaUntilDetached) {
  const auto server = tests::testServer();
  if (!server) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
  auto admin = postgres::PostgresDatabase::connect(server->address, server->login, "public");
  postgres::prepareServer(*admin);
  const std::string here = tests::freshSchema(), other = tests::freshSchema();
  postgres::createSchema(*admin, here);
  postgres::createSchema(*admin, other);
  {
    Connection o = postgres::openServerConnection(server->address, server->login, other);
    o.execScript("CREATE TABLE t (k int)");
    o.exec("INSERT INTO t (k) VALUES (7)");
  }
  Connection c = postgres::openServerConnection(server->address, server->login, here);
  c.execScript("CREATE TABLE t (k int)");
  const std::string count = "SELECT count(*) FROM src.t";
  EXPECT_THROW(c.query(count), Error) << "no alias yet";
  c.attachDatabase(other, "src");
  EXPECT_EQ(asInt(c.query(count)[0][0]), 1);
  EXPECT_EQ(asInt(c.query("SELECT k FROM \"SRC\".t")[0][0]), 7);
  c.exec("INSERT INTO src.t (k) SELECT k + 1 FROM t UNION ALL SELECT 8");
  c.execScript("CREATE TABLE src.u (n int)");
  EXPECT_EQ(asInt(c.query("SELECT count(*) FROM src.t")[0][0]), 2);
  EXPECT_TRUE(c.query("SELECT 1 FROM pg_tables WHERE schemaname = ?1 AND tablename = 'u'", {serverSchemaName(other)}).size() == 1)
      << "the table made through the alias is in its schema";
  c.detachDatabase("src");
  EXPECT_THROW(c.query(count), Error) << "detached";
  EXPECT_EQ(asInt(c.query("SELECT count(*) FROM t")[0][0]), 0);
  EXPECT_THROW(c.attachDatabase("Q80_nowhere_" + here, "src"), Error);
  c.close();
  postgres::dropSchema(*admin, here);
  postgres::dropSchema(*admin, other);
}

// Rows written through an alias inside a transaction go to the schema the alias named when they
// were written, though it names another or none before they are sent.
TEST(ServerConnection, RowsWrittenThroughAnAliasGoWhereItNamedThen) {
  const auto server = tests::testServer();
  if (!server) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
  auto admin = postgres::PostgresDatabase::connect(server->address, server->login, "public");
  postgres::prepareServer(*admin);
  const std::string here = tests::freshSchema(), first = tests::freshSchema(), second = tests::freshSchema();
  for (const std::string& schema : {here, first, second}) {
    postgres::createSchema(*admin, schema);
    Connection o = postgres::openServerConnection(server->address, server->login, schema);
    o.execScript("CREATE TABLE t (k int)");
  }
  auto keys = [&](const std::string& schema) {
    Connection o = postgres::openServerConnection(server->address, server->login, schema);
    std::string out;
    for (const auto& row : o.query("SELECT k FROM t ORDER BY rowid")) out += asText(row[0]) + " ";
    return out;
  };
  {
    Connection c = postgres::openServerConnection(server->address, server->login, here);
    Transaction tx = c.begin(TxMode::Immediate);
    c.attachDatabase(first, "src");
    Statement insert = c.prepare("INSERT INTO src.t (k) VALUES (?1)");
    for (int k : {1, 2, 3}) insert.executeWith({val(std::int64_t{k})});
    c.attachDatabase(second, "src");
    Statement again = c.prepare("INSERT INTO src.t (k) VALUES (?1)");
    for (int k : {4, 5}) again.executeWith({val(std::int64_t{k})});
    c.detachDatabase("src");
    tx.commit();
  }
  EXPECT_EQ(keys(first), "1 2 3 ");
  EXPECT_EQ(keys(second), "4 5 ");
  EXPECT_EQ(keys(here), "");
  for (const std::string& schema : {here, first, second}) postgres::dropSchema(*admin, schema);
}

// A connection the server dropped says so, and the next call works on a new one; a write whose
// transaction went with the connection is told as failed and not sent again.
TEST(ServerConnection, ADroppedConnectionIsToldAndTheNextCallConnectsAgain) {
  const auto server = tests::testServer();
  if (!server) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
  auto admin = postgres::PostgresDatabase::connect(server->address, server->login, "public");
  postgres::prepareServer(*admin);
  const std::string schema = tests::freshSchema();
  postgres::createSchema(*admin, schema);
  Connection c = postgres::openServerConnection(server->address, server->login, schema);
  c.execScript("CREATE TABLE r (k int)");
  auto drop = [&] {
    const auto pid = asInt(c.query("SELECT pg_backend_pid()")[0][0]);
    admin->query("SELECT pg_terminate_backend(?1)", {pid});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  };
  auto lost = [&](const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Unreachable) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("サーバーとの接続が切れました", 0), 0u) << e.what();
    EXPECT_EQ(std::string(e.what()).find(server->login.password), std::string::npos);
  };
  drop();
  try {
    c.query("SELECT count(*) FROM r");
    ADD_FAILURE() << "the dropped connection was not told";
  } catch (const Error& e) {
    lost(e);
  }
  EXPECT_EQ(asInt(c.query("SELECT count(*) FROM r")[0][0]), 0) << "connected again";
  try {
    Transaction tx = c.begin(TxMode::Immediate);
    c.exec("INSERT INTO r (k) VALUES (1)");
    drop();
    c.exec("INSERT INTO r (k) VALUES (2)");
    tx.commit();
    ADD_FAILURE() << "the lost transaction was not told";
  } catch (const Error& e) {
    lost(e);
  }
  EXPECT_FALSE(c.inTransaction());
  EXPECT_EQ(asInt(c.query("SELECT count(*) FROM r")[0][0]), 0) << "nothing of the lost transaction, nothing sent again";
  c.exec("INSERT INTO r (k) VALUES (3)");
  EXPECT_EQ(asInt(c.query("SELECT sum(k) FROM r")[0][0]), 3);
  c.close();
  postgres::dropSchema(*admin, schema);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionEngines, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres), connectionEngineName);

}  // namespace
