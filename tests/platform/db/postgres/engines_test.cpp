#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/catalogue.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/postgres_database.h"
#include "platform/db/postgres/server_catalogue.h"
#include "platform/text/width.h"
#include "tests/support/temp_dir.h"

using namespace platform::db;
using platform::db::postgres::PostgresDatabase;

namespace {

// The server the environment names, or nothing (the server cases then skip).
struct TestServer {
  ServerAddress address;
  Credentials login;
};

std::optional<TestServer> testServer() {
  const char* name = std::getenv("VUDADI_PG_SERVER");
  if (!name || !*name) return std::nullopt;
  TestServer s;
  s.address = parseServerName(name).value();
  const char* role = std::getenv("VUDADI_PG_ROLE");
  s.login.role = role ? role : "";
  if (const char* file = std::getenv("VUDADI_PG_PASSFILE")) std::getline(std::ifstream(file), s.login.password);
  return s;
}

std::string freshSchema() {
  static std::atomic<int> n{0};
  return "Q80_t" + std::to_string(::getpid()) + "_" + std::to_string(++n);
}

// One database of the engine under test, and a second session on it when asked for.
class EngineTest : public ::testing::TestWithParam<EngineKind> {
 protected:
  void SetUp() override {
    if (GetParam() == EngineKind::Sqlite) {
      conn_ = std::make_unique<Connection>(Connection::openFile(dir_ / "Q80_t.mdf", false));
      db_ = std::make_unique<SqliteDatabase>(*conn_);
      return;
    }
    server_ = testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    auto admin = PostgresDatabase::connect(server_->address, server_->login, "public");
    postgres::prepareServer(*admin);
    schema_ = freshSchema();
    postgres::createSchema(*admin, schema_);
    db_ = PostgresDatabase::connect(server_->address, server_->login, schema_);
  }
  void TearDown() override {
    if (schema_.empty()) return;
    db_.reset();
    auto admin = PostgresDatabase::connect(server_->address, server_->login, "public");
    postgres::dropSchema(*admin, schema_);
  }

  // Another session on the same database whose lock waits end after waitMs.
  std::unique_ptr<Database> second(int waitMs) {
    if (GetParam() == EngineKind::Sqlite) {
      conn2_ = std::make_unique<Connection>(Connection::openFile(dir_ / "Q80_t.mdf", true));
      sqlite3_busy_timeout(conn2_->handle(), waitMs);
      return std::make_unique<SqliteDatabase>(*conn2_);
    }
    postgres::Options o;
    o.lockTimeoutMilliseconds = waitMs;
    return PostgresDatabase::connect(server_->address, server_->login, schema_, o);
  }

  // A comparison under the text collation: the column's collation on the embedded engine, the key
  // function compared bytewise on the server engine.
  std::string collated(const std::string& expr) const {
    return GetParam() == EngineKind::Sqlite ? expr + " COLLATE jtext"
                                            : std::string(kTextKeyFunction) + "(" + expr + ") COLLATE \"C\"";
  }

  Database& db() { return *db_; }

 private:
  tests::TempDir dir_;
  std::unique_ptr<Connection> conn_, conn2_;
  std::optional<TestServer> server_;
  std::string schema_;
  std::unique_ptr<Database> db_;
};

std::string engineName(const ::testing::TestParamInfo<EngineKind>& info) {
  return info.param == EngineKind::Sqlite ? "Embedded" : "Server";
}

TEST_P(EngineTest, ValuesReadBackAlike) {
  db().exec("CREATE TABLE t (k int, v varchar(40) COLLATE jtext, m money, d real, c char(4) COLLATE jtext)");
  const std::vector<std::string> awkward = {"O'Neil", "a\"b", "x; DROP TABLE t; --", "鉄筋 ＳＤ３４５", " trailing  ",
                                            "back\\slash", "$1 ?1"};
  for (std::size_t i = 0; i < awkward.size(); ++i)
    db().exec("INSERT INTO t (k, v) VALUES (?1, ?2)", {val(static_cast<std::int64_t>(i)), awkward[i]});
  const Result r = db().query("SELECT v FROM t ORDER BY k");
  ASSERT_EQ(r.size(), awkward.size());
  for (std::size_t i = 0; i < awkward.size(); ++i) EXPECT_EQ(asText(r.rows[i][0]), awkward[i]);

  db().exec("DELETE FROM t");
  const std::vector<Currency> amounts = {Currency::parse("1234567.8901"), Currency::parse("-0.0001"),
                                         Currency::parse("99999999999.9999"), Currency::parse("0.1")};
  for (const auto& m : amounts)
    db().exec("INSERT INTO t (k, m, d, c) VALUES (1, ?1, ?2, ?3)", {m, 0.1, std::string("ab")});
  const Result money = db().query("SELECT m, d, c, k FROM t ORDER BY rowid");
  ASSERT_EQ(money.size(), amounts.size());
  EXPECT_EQ(money.declTypes[0], "money");
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    ASSERT_TRUE(std::holds_alternative<Currency>(money.rows[i][0])) << i;
    EXPECT_EQ(std::get<Currency>(money.rows[i][0]).raw(), amounts[i].raw()) << i;
    EXPECT_EQ(asDouble(money.rows[i][1]), 0.1);
    EXPECT_EQ(asText(money.rows[i][2]), "ab  ");
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(money.rows[i][3]));
  }
  EXPECT_TRUE(isNull(db().query("SELECT v FROM t").rows[0][0]));
}

struct Pair {
  const char* a;
  const char* b;
  int order;  // -1, 0, 1: a sorts before, with, after b
};

// Pairs the text collation decides, each compared on both engines.
const Pair kPairs[] = {
    {"abc", "ＡＢＣ ", 0},   {"", " ", 0},        {"ｶﾞｷﾞ", "ガギ", 0}, {"ﾊﾟﾝ", "パン", 0},  {"ｱｲｳ", "アイウ", 0},
    {"x　", "x", 0},        {"￥", "¥", 0},      {"a", "B", -1},       {"Z", "a", 1},       {"[", "a", 1},
    {"ア", "あ", 1},        {"①", "1", 1},       {"　x", "x", -1},     {"ab", "abc", -1},   {"ｳﾞ", "ヴ", 0},
    {"ﾞ", "゛", 0},         {"ｶﾞ", "カ", 1},     {"Ｓｄ", "SD", 0},    {"a b", "ab", -1},   {"~", "～", 0},
};

TEST_P(EngineTest, TextCollationComparesPairsAlike) {
  const std::string sql = "SELECT CASE WHEN " + collated("?1") + " = " + collated("?2") + " THEN 0 WHEN " + collated("?1") +
                          " < " + collated("?2") + " THEN -1 ELSE 1 END";
  for (const auto& p : kPairs) {
    const Result r = db().query(sql, {std::string(p.a), std::string(p.b)});
    EXPECT_EQ(asInt(r.rows[0][0]), p.order) << "'" << p.a << "' against '" << p.b << "'";
  }
}

TEST_P(EngineTest, TextCollationSortsAlike) {
  db().exec("CREATE TABLE s (v varchar(20) COLLATE jtext)");
  for (const char* v : {"b", "ｱ", "A ", "あ", "ア", "a", "B", "①", "1", "ＡＢ"}) db().exec("INSERT INTO s (v) VALUES (?1)", {std::string(v)});
  std::vector<std::string> order;
  for (const auto& row : db().query("SELECT v FROM s ORDER BY " + collated("v") + ", rowid").rows) order.push_back(asText(row[0]));
  EXPECT_EQ(order, (std::vector<std::string>{"1", "A ", "a", "ＡＢ", "b", "B", "①", "あ", "ｱ", "ア"}));
}

// The pairs again, through columns of the text collation in tables made as the schema makes
// them: column against column, against an expression and against a bound value (either side),
// and a UNIQUE column that refuses the second of two texts the collation holds equal.
TEST_P(EngineTest, TextColumnsComparePairsAlike) {
  db().execScript(
      "CREATE TABLE pa (n int, a varchar(20) COLLATE jtext, b varchar(20) COLLATE jtext, PRIMARY KEY (n));"
      "CREATE TABLE u (v varchar(20) COLLATE jtext NOT NULL, PRIMARY KEY (v));");
  for (std::size_t i = 0; i < std::size(kPairs); ++i)
    db().exec("INSERT INTO pa (n, a, b) VALUES (?1, ?2, ?3)",
              {val(static_cast<std::int64_t>(i)), std::string(kPairs[i].a), std::string(kPairs[i].b)});
  const Result r = db().query(
      "SELECT n, CASE WHEN a = b THEN 0 WHEN a < b THEN -1 ELSE 1 END, "
      "CASE WHEN a <> b THEN 1 ELSE 0 END + CASE WHEN a <= b THEN 2 ELSE 0 END + CASE WHEN a >= b THEN 4 ELSE 0 END + "
      "CASE WHEN a > b THEN 8 ELSE 0 END + CASE WHEN a = b || '' THEN 16 ELSE 0 END + CASE WHEN b || '' = a THEN 32 ELSE 0 END "
      "FROM pa ORDER BY n");
  ASSERT_EQ(r.size(), std::size(kPairs));
  for (std::size_t i = 0; i < std::size(kPairs); ++i) {
    const Pair& p = kPairs[i];
    const std::string what = "'" + std::string(p.a) + "' against '" + p.b + "'";
    EXPECT_EQ(asInt(r.rows[i][1]), p.order) << what;
    const int others = (p.order != 0 ? 1 : 0) + (p.order <= 0 ? 2 : 0) + (p.order >= 0 ? 4 : 0) + (p.order > 0 ? 8 : 0) +
                       (p.order == 0 ? 48 : 0);
    EXPECT_EQ(asInt(r.rows[i][2]), others) << what;
    for (const char* sql : {"SELECT count(*) FROM pa WHERE n = ?1 AND a = ?2", "SELECT count(*) FROM pa WHERE n = ?1 AND ?2 = a",
                            "SELECT count(*) FROM pa WHERE n = ?1 AND a IN (?2, 'no such')"})
      EXPECT_EQ(asInt(db().query(sql, {val(static_cast<std::int64_t>(i)), std::string(p.b)}).rows[0][0]), p.order == 0 ? 1 : 0)
          << what << " in " << sql;
    EXPECT_EQ(asInt(db().query("SELECT count(*) FROM pa WHERE n = ?1 AND a < ?2", {val(static_cast<std::int64_t>(i)), std::string(p.b)})
                        .rows[0][0]),
              p.order < 0 ? 1 : 0)
        << what;
    db().exec("DELETE FROM u");
    db().exec("INSERT INTO u (v) VALUES (?1)", {std::string(p.a)});
    try {
      db().exec("INSERT INTO u (v) VALUES (?1)", {std::string(p.b)});
      EXPECT_NE(p.order, 0) << what << ": the second of two equal texts was stored";
    } catch (const Error& e) {
      EXPECT_EQ(p.order, 0) << what << ": " << e.what();
      EXPECT_EQ(e.kind(), ErrorKind::Constraint) << e.what();
    }
  }
}

// A column of the text collation sorts, groups, drops duplicates and finds by its index alike on
// both engines; COLLATE BINARY still compares bytes, and text functions take the column.
TEST_P(EngineTest, TextColumnsSortGroupAndFindAlike) {
  db().execScript("CREATE TABLE s (k int, v varchar(20) COLLATE jtext); CREATE INDEX s_v ON s (v);");
  int k = 0;
  for (const char* v : {"b", "ｱ", "A ", "あ", "ア", "a", "B", "①", "1", "ＡＢ"})
    db().exec("INSERT INTO s (k, v) VALUES (?1, ?2)", {val(++k), std::string(v)});
  std::vector<std::string> order;
  for (const auto& row : db().query("SELECT v FROM s ORDER BY v, rowid").rows) order.push_back(asText(row[0]));
  EXPECT_EQ(order, (std::vector<std::string>{"1", "A ", "a", "ＡＢ", "b", "B", "①", "あ", "ｱ", "ア"}));
  std::vector<std::int64_t> groups;
  for (const auto& row : db().query("SELECT count(*) FROM s GROUP BY v ORDER BY v").rows) groups.push_back(asInt(row[0]));
  EXPECT_EQ(groups, (std::vector<std::int64_t>{1, 2, 1, 2, 1, 1, 2}));
  EXPECT_EQ(asInt(db().query("SELECT count(*) FROM (SELECT DISTINCT v FROM s) d").rows[0][0]), 7);
  EXPECT_EQ(asInt(db().query("SELECT count(DISTINCT v) FROM s").rows[0][0]), 7);
  const Result ends = db().query("SELECT min(v), max(v) FROM s");
  EXPECT_EQ(asText(ends.rows[0][0]), "1");
  EXPECT_EQ(platform::text::collationKey(asText(ends.rows[0][1])), platform::text::collationKey("ア"));
  for (const auto& [find, count] : std::vector<std::pair<std::string, int>>{{"ａ", 2}, {"b  ", 2}, {"ｱ", 2}, {"あ", 1}, {"Ａｂ", 1}, {"c", 0}})
    EXPECT_EQ(asInt(db().query("SELECT count(*) FROM s WHERE v = ?1", {find}).rows[0][0]), count) << find;
  EXPECT_EQ(asInt(db().query("SELECT count(*) FROM s WHERE v = ?1 COLLATE BINARY", {std::string("a")}).rows[0][0]), 1);
  EXPECT_EQ(asInt(db().query("SELECT count(*) FROM s WHERE v COLLATE BINARY = 'B'").rows[0][0]), 1);
  EXPECT_EQ(asInt(db().query("SELECT count(*) FROM (SELECT DISTINCT v COLLATE BINARY FROM s) d").rows[0][0]), 10);
  std::vector<std::string> bytes;
  for (const auto& row : db().query("SELECT v FROM s ORDER BY v COLLATE BINARY").rows) bytes.push_back(asText(row[0]));
  std::vector<std::string> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(bytes, sorted);
  const Result f = db().query("SELECT v || '!', length(v), substr(v, 1, 1), ifnull(v, '') FROM s WHERE v LIKE '%ア%' ORDER BY k");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(asText(f.rows[0][0]), "ア!");
  EXPECT_EQ(asInt(f.rows[0][1]), 1);
  EXPECT_EQ(asText(f.rows[0][2]), "ア");
  EXPECT_EQ(asText(f.rows[0][3]), "ア");
  // Stored from another column and from a computed text, then read as text.
  db().exec("UPDATE s SET v = v || 'x' WHERE k = 1");
  db().exec("INSERT INTO s (k, v) SELECT 99, v FROM s WHERE k = 1");
  EXPECT_EQ(asText(db().query("SELECT v FROM s WHERE k = 99").rows.at(0)[0]), "bx");
  EXPECT_EQ(asInt(db().query("SELECT count(*) FROM s WHERE v = 'BX'").rows[0][0]), 2);
}

struct LikeCase {
  const char* where;  // {c} stands for the column
  std::vector<std::int64_t> rows;
};

// LIKE folds ASCII letters and nothing else (full-width letters, kana) on both engines, whether
// the column is of the text collation or plain text; % and _ match alike, an ESCAPE character
// escapes, and without one a backslash is a character like any other.
TEST_P(EngineTest, LikeFoldsAsciiOnlyAlike) {
  db().execScript("CREATE TABLE l (k int, v varchar(20) COLLATE jtext, t text)");
  int k = 0;
  for (const char* v : {"abc", "ABC", "Ａｂｃ", "ａｂｃ", "あいう", "アイウ", "a%c", "a_c", "a\\c", "aBc"}) {
    ++k;
    db().exec("INSERT INTO l (k, v, t) VALUES (?1, ?2, ?3)", {val(k), std::string(v), std::string(v)});
  }
  const LikeCase cases[] = {
      {"{c} LIKE 'a%'", {1, 2, 7, 8, 9, 10}},
      {"{c} LIKE 'AB%'", {1, 2, 10}},
      {"{c} LIKE 'Ａ%'", {3}},
      {"{c} LIKE 'ａ%'", {4}},
      {"{c} LIKE 'あ%'", {5}},
      {"{c} LIKE 'ア%' OR {c} LIKE 'ｱ%'", {6}},
      {"{c} LIKE '_b_'", {1, 2, 10}},
      {"{c} LIKE '___'", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"{c} LIKE 'a\\%c' ESCAPE '\\'", {7}},
      {"{c} LIKE 'A!_C' ESCAPE '!' AND k > 0", {8}},
      {"{c} LIKE 'a\\c'", {9}},
      {"{c} NOT LIKE '%C'", {3, 4, 5, 6}},
      {"{c} LIKE '%' || ?1", {1, 2, 10}},
      {"NOT ({c} LIKE 'A' || ?1) AND {c} NOT LIKE 'あ%' ESCAPE '\\'", {3, 4, 6, 7, 8, 9}},
  };
  for (const char* column : {"v", "t"}) {
    for (const auto& c : cases) {
      std::string where = c.where;
      for (std::size_t at; (at = where.find("{c}")) != std::string::npos;) where.replace(at, 3, column);
      const std::string sql = "SELECT k FROM l WHERE " + where + " ORDER BY k";
      const bool bound = where.find("?1") != std::string::npos;
      std::vector<std::int64_t> got;
      for (const auto& row : db().query(sql, bound ? std::vector<Value>{std::string("BC")} : std::vector<Value>{}).rows)
        got.push_back(asInt(row[0]));
      EXPECT_EQ(got, c.rows) << sql;
    }
  }
}

struct Function {
  const char* name;
  const char* sql;
  const char* result;
};

// The forms the dialect rewrites give the same answer on both engines.
TEST_P(EngineTest, RewrittenFormsAnswerAlike) {
  const Function cases[] = {
      {"ifnull", "SELECT ifnull(NULL, 'x')", "x"},
      {"ifnullBound", "SELECT ifnull(?1, 'y')", "y"},
      {"glob", "SELECT CASE WHEN '12a' GLOB '[0-9]*' AND '12' NOT GLOB '*[^0-9]*' THEN 'yes' ELSE 'no' END", "yes"},
      {"globMiss", "SELECT CASE WHEN 'a12' GLOB '[0-9]*' THEN 'yes' ELSE 'no' END", "no"},
      {"printf", "SELECT printf('%4d', 7)", "   7"},
      {"printfNegative", "SELECT printf('%4d', -12)", " -12"},
      {"cast", "SELECT CAST('12' AS INTEGER) + 1", "13"},
      {"real", "SELECT CAST('2.5' AS REAL) * 2", "5"},
      {"substr", "SELECT substr('abcdef', 2, 3) || '!'", "bcd!"},
  };
  for (const auto& c : cases) {
    const bool bound = std::string_view(c.sql).find("?1") != std::string_view::npos;
    const Result r = db().query(c.sql, bound ? std::vector<Value>{Null{}} : std::vector<Value>{});
    ASSERT_EQ(r.size(), 1u) << c.name;
    const Value& v = r.rows[0][0];
    const std::string got = std::holds_alternative<double>(v) ? std::to_string(static_cast<long long>(asDouble(v))) : asText(v);
    EXPECT_EQ(got, c.result) << c.name;
  }
}

TEST_P(EngineTest, InsertOrIgnoreKeepsTheFirstRow) {
  db().exec("CREATE TABLE d (n int, v varchar(10), PRIMARY KEY (n))");
  db().exec("INSERT OR IGNORE INTO d (n, v) VALUES (?1, ?2)", {val(1), std::string("first")});
  EXPECT_EQ(db().changes(), 1);
  db().exec("INSERT OR IGNORE INTO d (n, v) VALUES (?1, ?2)", {val(1), std::string("second")});
  EXPECT_EQ(db().changes(), 0);
  const Result r = db().query("SELECT v FROM d");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(asText(r.rows[0][0]), "first");
  EXPECT_THROW(db().exec("INSERT INTO d (n, v) VALUES (1, 'x')"), Error);
  try {
    db().exec("INSERT INTO d (n, v) VALUES (1, 'x')");
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Constraint);
  }
}

TEST_P(EngineTest, RollbackLeavesNothingAndCommitNeverClaimsLostRows) {
  db().exec("CREATE TABLE t (n int, PRIMARY KEY (n))");
  db().begin(TxMode::Immediate);
  db().exec("INSERT INTO t (n) VALUES (1)");
  db().rollback();
  EXPECT_TRUE(db().query("SELECT n FROM t").empty());

  // A statement fails inside the transaction and the caller commits anyway: a commit that
  // reports success must have stored the earlier row.
  db().begin(TxMode::Immediate);
  db().exec("INSERT INTO t (n) VALUES (2)");
  EXPECT_THROW(db().exec("INSERT INTO t (n) VALUES (2)"), Error);
  bool committed = false;
  try {
    db().commit();
    committed = true;
  } catch (const Error&) {
    db().rollback();
  }
  EXPECT_EQ(db().query("SELECT n FROM t WHERE n = 2").size(), committed ? 1u : 0u);
  EXPECT_FALSE(db().inTransaction());
}

TEST_P(EngineTest, SecondWriterWaitsItsTimeThenFailsBusy) {
  db().exec("CREATE TABLE t (n int)");
  auto other = second(200);
  db().begin(TxMode::Immediate);
  db().exec("INSERT INTO t (n) VALUES (1)");
  try {
    other->begin(TxMode::Immediate);
    FAIL() << "the second writer took the lock";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Busy);
    EXPECT_NE(std::string(e.what()).find("database is locked"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(other->inTransaction());
  db().commit();
  // Once the first commits, the second writer's turn comes and it sees the row.
  inTransaction(*other, TxMode::Immediate, [&] { other->exec("INSERT INTO t (n) SELECT count(*) + 1 FROM t"); });
  EXPECT_EQ(db().query("SELECT n FROM t ORDER BY n").size(), 2u);
}

TEST_P(EngineTest, BusyTransactionRunsAgainAndStopsAfterItsAttempts) {
  db().exec("CREATE TABLE t (n int)");
  int runs = 0;
  inTransaction(db(), TxMode::Immediate, [&] {
    db().exec("INSERT INTO t (n) VALUES (?1)", {val(++runs)});
    if (runs == 1) throw Error(ErrorKind::Busy, "database is locked");
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(db().query("SELECT n FROM t").size(), 1u);

  runs = 0;
  EXPECT_THROW(inTransaction(db(), TxMode::Immediate,
                             [&] {
                               ++runs;
                               db().exec("INSERT INTO t (n) VALUES (9)");
                               throw Error(ErrorKind::Busy, "database is locked");
                             }),
               Error);
  EXPECT_EQ(runs, kTransactionAttempts);
  EXPECT_TRUE(db().query("SELECT n FROM t WHERE n = 9").empty());
  EXPECT_FALSE(db().inTransaction());
}

// SELECT * gives the declared columns only (the server's rowid column stays hidden, as the
// embedded one is), and a statement run again after its table changed sees the table as it is.
TEST_P(EngineTest, StarSelectsTheDeclaredColumnsAsTheyAreNow) {
  db().exec("CREATE TABLE t (a int)");
  db().exec("INSERT INTO t (a) VALUES (1)");
  EXPECT_EQ(db().query("SELECT * FROM t").columns, (std::vector<std::string>{"a"}));
  EXPECT_EQ(db().query("SELECT x.* FROM t x ORDER BY rowid").columns, (std::vector<std::string>{"a"}));
  EXPECT_EQ(db().query("SELECT count(*), rowid FROM t GROUP BY rowid").columns.size(), 2u);
  db().exec("ALTER TABLE t ADD COLUMN b int");
  EXPECT_EQ(db().query("SELECT * FROM t").columns.size(), 2u);
  // The embedded engine names a statement's columns before it notices another session's change
  // (see the report); the server's kept plans are what needs showing here.
  if (GetParam() == EngineKind::Sqlite) return;
  auto other = second(kBusyTimeoutMilliseconds);
  other->exec("ALTER TABLE t ADD COLUMN c int");
  const Result r = db().query("SELECT * FROM t");
  EXPECT_EQ(r.columns.size(), 3u);
  EXPECT_EQ(asInt(r.rows.at(0)[0]), 1);
  // The same for rows read as they come, whose columns were known from the run before.
  auto streamed = [&] {
    Result all, piece;
    for (auto pieces = db().queryInPieces("SELECT * FROM t ORDER BY a", {}); pieces->next(piece);)
      all.rows.insert(all.rows.end(), piece.rows.begin(), piece.rows.end());
    all.columns = piece.columns;
    return all;
  };
  EXPECT_EQ(streamed().columns.size(), 3u);
  other->exec("ALTER TABLE t ADD COLUMN d int");
  other->exec("INSERT INTO t (a, d) VALUES (2, 9)");
  const Result after = streamed();
  EXPECT_EQ(after.columns.size(), 4u);
  ASSERT_EQ(after.rows.size(), 2u);
  EXPECT_EQ(asInt(after.rows[1][3]), 9);
}

TEST_P(EngineTest, NamesAreTheDeclaredOnes) {
  db().execScript("CREATE TABLE 部位 (キー int, ＳＥＱ varchar(4) COLLATE jtext, 長さ money); CREATE TABLE b (x int);");
  EXPECT_EQ(db().tableNames(), (std::vector<std::string>{"部位", "b"}));
  // ASCII letters of a bare name keep their case on the embedded engine and become lower case on
  // the server engine; the layer compares names without case on both.
  auto cols = db().columnNames("部位");
  for (auto& c : cols)
    for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_EQ(cols, (std::vector<std::string>{"キー", "seq", "長さ"}));
  EXPECT_TRUE(db().tableExists("部位"));
  EXPECT_TRUE(db().tableExists("B"));
  EXPECT_FALSE(db().tableExists("c"));
  db().exec("INSERT INTO 部位 (キー, ＳＥＱ) VALUES (1, 'a')");
  EXPECT_EQ(asText(db().query("SELECT ＳＥＱ FROM 部位").at(0, "SEQ")), "a");
  EXPECT_FALSE(db().query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", {std::string("部位")}).empty());
}

// The screen lock's check-and-take is one conditional UPDATE. Three processes take and release it
// over and over; while holding it each adds one to a counter by a separate read and write, which
// loses counts as soon as two hold it at once.
TEST_P(EngineTest, ThreeProcessesTakeTheLockOneAtATime) {
  db().execScript(
      "CREATE TABLE 物件排他 (キー int, 柱リスト varchar(20) COLLATE jtext); INSERT INTO 物件排他 (キー) VALUES (1);"
      "CREATE TABLE counter (n int); INSERT INTO counter (n) VALUES (0); CREATE TABLE takes (who varchar(10));");
  constexpr int kRounds = 40;
  std::vector<pid_t> children;
  for (const char* who : {"one", "two", "three"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        auto mine = second(kBusyTimeoutMilliseconds);
        const std::string me = who;
        for (int i = 0; i < kRounds; ++i) {
          mine->exec("UPDATE 物件排他 SET 柱リスト = ?1 WHERE キー = 1 AND (柱リスト IS NULL OR 柱リスト = '' OR 柱リスト = ?1)", {me});
          if (mine->changes() != 1) continue;
          const std::int64_t n = asInt(mine->query("SELECT n FROM counter").rows[0][0]);
          mine->exec("UPDATE counter SET n = ?1", {val(n + 1)});
          mine->exec("INSERT INTO takes (who) VALUES (?1)", {me});
          mine->exec("UPDATE 物件排他 SET 柱リスト = NULL WHERE キー = 1 AND 柱リスト = ?1", {me});
        }
      } catch (...) {
        code = 1;
      }
      // Nothing of the parent's is closed from here: its connection is the parent's.
      ::_exit(code);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::int64_t takes = asInt(db().query("SELECT count(*) FROM takes").rows[0][0]);
  EXPECT_GT(takes, 0);
  EXPECT_EQ(asInt(db().query("SELECT n FROM counter").rows[0][0]), takes);
  EXPECT_TRUE(isNull(db().query("SELECT 柱リスト FROM 物件排他").rows[0][0]));
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres), engineName);

// The login, the server's reach and its names, on the server engine only.
class ServerOnlyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
  }
  std::optional<TestServer> server_;
};

// The key function against the collation's own fold, over every character of the basic plane
// (half-width kana followed by each voiced mark included), a piece at a time.
TEST_F(ServerOnlyTest, KeyFunctionFoldsEveryCharacterAsTheCollation) {
  auto db = PostgresDatabase::connect(server_->address, server_->login, "public");
  postgres::prepareServer(*db);
  auto utf8 = [](char32_t c) {
    std::string s;
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
  };
  // Texts of ASCII alone take a shorter path of the function.
  std::string ascii;
  for (char c = 0x20; c < 0x7F; ++c) ascii += std::string(1, c) + "x";
  std::vector<std::string> pieces = {"", "   ", "a  ", ascii, ascii + "  ", "\tz \t"};
  pieces.emplace_back();
  for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    pieces.back() += utf8(c) + "x";
    if (c >= 0xFF61 && c <= 0xFF9F)
      for (char32_t m : {U'\uFF9E', U'\uFF9F', U'\u3099', U'\u309A'}) pieces.back() += utf8(c) + utf8(m) + "x";
    if (pieces.back().size() > 6000) pieces.emplace_back();
  }
  for (const auto& p : pieces) {
    const Result r = db->query("SELECT " + std::string(kTextKeyFunction) + "(?1)", {p});
    ASSERT_EQ(asText(r.rows[0][0]), platform::text::collationKey(p)) << p.substr(0, 12);
  }
}

// The sort key of a text ORDER BY item runs inside the query, never as a call of a function of
// its own (the server inlines a function only when it is declared no less volatile than its body,
// and a call a row took five times the sort); and the sessions plan without JIT compilation, which
// spent seconds compiling statements that run for milliseconds.
TEST_F(ServerOnlyTest, SortKeysAreInlinedAndStatementsAreNotCompiled) {
  auto admin = PostgresDatabase::connect(server_->address, server_->login, "public");
  postgres::prepareServer(*admin);
  const std::string schema = freshSchema();
  postgres::createSchema(*admin, schema);
  {
    auto db = PostgresDatabase::connect(server_->address, server_->login, schema);
    EXPECT_EQ(asText(db->query("SELECT current_setting('jit')").rows.at(0)[0]), "off");
    db->exec("CREATE TABLE t (k varchar(8) COLLATE jtext, n int)");
    for (const char* collation : {"", " COLLATE BINARY"}) {
      std::string plan;
      for (const auto& row : db->query(std::string("EXPLAIN (VERBOSE) SELECT k FROM t ORDER BY k") + collation + ", n DESC").rows)
        plan += asText(row[0]) + "\n";
      EXPECT_EQ(plan.find("vudadi_order("), std::string::npos) << plan;
      EXPECT_NE(plan.find("convert_to("), std::string::npos) << plan;
    }
  }
  postgres::dropSchema(*admin, schema);
}

TEST_F(ServerOnlyTest, RefusedLoginTellsNeitherWhichNorTheSecret) {
  const std::string secret = "not-the-password-71";
  std::string wrongPassword, wrongRole;
  try {
    PostgresDatabase::connect(server_->address, {server_->login.role, secret}, "public");
    FAIL() << "a wrong password was let in";
  } catch (const Error& e) {
    wrongPassword = e.what();
  }
  try {
    PostgresDatabase::connect(server_->address, {"nobody_here", secret}, "public");
    FAIL() << "an unknown role was let in";
  } catch (const Error& e) {
    wrongRole = e.what();
  }
  EXPECT_EQ(wrongPassword, wrongRole);
  for (const auto& m : {wrongPassword, wrongRole}) {
    EXPECT_EQ(m.find(secret), std::string::npos) << m;
    EXPECT_EQ(m.find(server_->login.role), std::string::npos) << m;
    EXPECT_EQ(m.find("nobody_here"), std::string::npos) << m;
  }
}

TEST_F(ServerOnlyTest, ServerThatIsNotThereFailsUnreachable) {
  ServerAddress gone = server_->address;
  gone.host += "-gone";
  try {
    PostgresDatabase::connect(gone, server_->login, "public");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Unreachable);
    EXPECT_EQ(std::string(e.what()).find(server_->login.password), std::string::npos);
  }
}

// Databases named after long project names: each its own schema, reached by its full name.
// A server this version has set up is left as it is after one read: the set-up takes no turn,
// so another program holding the turn does not hold it up. Another version's set-up (another
// text) makes it run again and leave this version's mark.
TEST_F(ServerOnlyTest, SetUpRunsOncePerVersion) {
  auto admin = PostgresDatabase::connect(server_->address, server_->login, "public");
  postgres::prepareServer(*admin);
  const auto mark = [&] { return asText(admin->query("SELECT hash FROM public.vudadi_setup WHERE id = 1").rows.at(0)[0]); };
  EXPECT_EQ(mark(), postgres::serverSetupHash());
  postgres::Options impatient;
  impatient.lockTimeoutMilliseconds = 200;
  auto other = PostgresDatabase::connect(server_->address, server_->login, "public", impatient);
  {
    auto holder = PostgresDatabase::connect(server_->address, server_->login, "public");
    holder->begin(TxMode::Deferred);
    holder->execNative("SELECT pg_advisory_xact_lock(hashtext('vudadi server set-up'))");
    EXPECT_NO_THROW(postgres::prepareServer(*other));
    holder->rollback();
  }
  // Other programs may come meanwhile and take their turns: this one waits for its own.
  admin->exec("UPDATE public.vudadi_setup SET hash = 'an older set-up' WHERE id = 1");
  postgres::prepareServer(*admin);
  EXPECT_EQ(mark(), postgres::serverSetupHash());
}

TEST_F(ServerOnlyTest, LongDatabaseNamesStayApart) {
  auto admin = PostgresDatabase::connect(server_->address, server_->login, "public");
  const std::string base = freshSchema() + "鉄筋コンクリート造事務所ビル新築工事第一期工区";
  for (const char* last : {"A", "B"}) {
    postgres::createSchema(*admin, base + last);
    auto db = PostgresDatabase::connect(server_->address, server_->login, base + last);
    db->exec("CREATE TABLE t (v varchar(4))");
    db->exec("INSERT INTO t (v) VALUES (?1)", {std::string(last)});
  }
  const Result r = admin->query("SELECT a.v || b.v FROM \"" + base + "A\".t a, \"" + base + "B\".t b");
  EXPECT_EQ(asText(r.rows.at(0)[0]), "AB");
  for (const char* last : {"A", "B"}) postgres::dropSchema(*admin, base + last);
}

// The server ends a session in the middle of a save: the save fails as Unreachable, nothing of it
// is stored, and the session says it holds no transaction.
TEST_F(ServerOnlyTest, ConnectionLostInASaveStoresNothingAndSaysSo) {
  auto admin = PostgresDatabase::connect(server_->address, server_->login, "public");
  postgres::prepareServer(*admin);
  const std::string schema = freshSchema();
  postgres::createSchema(*admin, schema);
  {
    auto db = PostgresDatabase::connect(server_->address, server_->login, schema);
    db->exec("CREATE TABLE t (n int)");
    db->begin(TxMode::Immediate);
    db->exec("INSERT INTO t (n) VALUES (1)");
    admin->query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = ?1",
                 {postgres::sessionName(schema)});
    try {
      db->exec("INSERT INTO t (n) VALUES (2)");
      db->commit();
      FAIL() << "a save on a lost connection reported success";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Unreachable) << e.what();
    }
    db->rollback();
    EXPECT_FALSE(db->inTransaction());
  }
  auto again = PostgresDatabase::connect(server_->address, server_->login, schema);
  EXPECT_TRUE(again->query("SELECT n FROM t").empty());
  again.reset();
  postgres::dropSchema(*admin, schema);
}

// While the server stores a full batch's COPY, a read of a table the transaction has not written
// goes on a second session and sees what is committed; a table the transaction wrote (by a
// statement, by rows held back, by a script whose writes are not told) is read on the
// transaction's own session and shows its changes; a rollback leaves none of them. Only in a
// calculation run (commits that do not wait), whose end closes the second session; a session
// that made a temporary table reads every table on its own.
TEST_F(ServerOnlyTest, ReadsBesideAStoredCopySeeWhatTheirTransactionWrote) {
  auto admin = PostgresDatabase::connect(server_->address, server_->login, "public");
  postgres::prepareServer(*admin);
  const std::string schema = freshSchema();
  postgres::createSchema(*admin, schema);
  auto sessions = [&] {
    return asInt(admin->query("SELECT count(*) FROM pg_stat_activity WHERE application_name = ?1",
                              {postgres::sessionName(schema)})
                     .rows[0][0]);
  };
  // A session closed leaves the server's list a moment later: the count once it is down to n,
  // or after ten seconds.
  auto sessionsDownTo = [&](std::int64_t n) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::int64_t now = sessions();
    while (now > n && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      now = sessions();
    }
    return now;
  };
  {
    auto db = PostgresDatabase::connect(server_->address, server_->login, schema);
    db->execScript("CREATE TABLE big (k int); CREATE TABLE t (k int, s varchar(10)); CREATE TABLE u (k int);"
                   "INSERT INTO t VALUES (1, 'old'); INSERT INTO u VALUES (1);");
    auto oneText = [&](const char* sql) { return asText(db->query(sql).rows.at(0).at(0)); };
    auto fullBatch = [&](int from) {
      for (int k = from; k < from + 1000; ++k) db->insertRow("INSERT INTO big (k) VALUES (?1)", {Value(std::int64_t{k})}, nullptr);
    };
    db->begin(TxMode::Immediate);
    fullBatch(5000);
    EXPECT_EQ(oneText("SELECT count(*) FROM u"), "1");
    EXPECT_EQ(sessions(), 1) << "outside a calculation run every read stays on the one session";
    db->rollback();
    db->setUnflushedCommits(true);  // as a calculation run does
    db->begin(TxMode::Immediate);
    db->exec("UPDATE t SET s = 'new' WHERE k = 1");
    fullBatch(0);
    EXPECT_EQ(oneText("SELECT count(*) FROM u"), "1");
    EXPECT_EQ(sessions(), 2) << "a read of another table goes beside the COPY";
    EXPECT_EQ(oneText("SELECT s FROM t"), "new");
    EXPECT_EQ(oneText("SELECT count(*) FROM big"), "1000");
    fullBatch(2000);
    EXPECT_EQ(oneText("SELECT count(*) FROM big"), "2000") << "the rows held back and the COPY's are read";
    db->execScript("UPDATE u SET k = 2");
    fullBatch(1000);
    EXPECT_EQ(oneText("SELECT k FROM u"), "2") << "after a script, every read stays on the transaction's session";
    db->rollback();
    EXPECT_EQ(oneText("SELECT s FROM t"), "old");
    EXPECT_EQ(oneText("SELECT count(*) FROM big"), "0");
    EXPECT_EQ(oneText("SELECT k FROM u"), "1");
    db->setUnflushedCommits(false);
    EXPECT_EQ(sessionsDownTo(1), 1) << "the second session closes with the run";
    db->setUnflushedCommits(true);
    db->setUnflushedCommits(false);
    EXPECT_EQ(sessionsDownTo(1), 1) << "a run over before its second session was used closes it";
    db->setUnflushedCommits(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sessions() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sessions(), 2) << "the second session opens with the run, before a read wants it";
    db->begin(TxMode::Immediate);
    fullBatch(0);
    EXPECT_EQ(oneText("SELECT count(*) FROM u"), "1");
    EXPECT_EQ(sessions(), 2);
    db->rollback();
  }
  EXPECT_EQ(sessionsDownTo(0), 0) << "and with the first, a run left open";
  {
    // A temporary table is its session's own, and may hide a table of the schema of its name.
    auto db = PostgresDatabase::connect(server_->address, server_->login, schema);
    db->execScript("CREATE TEMP TABLE u (k int); INSERT INTO u VALUES (5);");
    db->setUnflushedCommits(true);
    db->begin(TxMode::Immediate);
    for (int k = 0; k < 1000; ++k) db->insertRow("INSERT INTO big (k) VALUES (?1)", {Value(std::int64_t{k})}, nullptr);
    EXPECT_EQ(asText(db->query("SELECT k FROM u").rows.at(0).at(0)), "5");
    db->rollback();
  }
  postgres::dropSchema(*admin, schema);
}

// The server name picks the engine: a folder root opens its catalogued file, "pg:" the schema
// the server catalogue holds, and a malformed "pg:" name is no folder.
TEST_F(ServerOnlyTest, ServerNameChoosesTheEngine) {
  tests::TempDir dir;
  const ServerRoot root(dir / "root");
  std::filesystem::create_directories(root.native("DID8SVRC\\VIZ0\\DATA\\"));
  const auto file = root.native("DID8SVRC\\VIZ0\\DATA\\") / "Q80_選択.mdf";
  {
    Connection c = Connection::openFile(file, false);
    c.exec("CREATE TABLE t (v varchar(4))");
    c.exec("INSERT INTO t (v) VALUES ('f')");
  }
  {
    Catalogue cat(root, "tester");
    cat.attach("Q80_選択", FolderKind::Current, "DID8SVRC\\VIZ0\\DATA\\");
  }
  const std::string onServer = freshSchema() + "選択";
  postgres::ServerCatalogue(server_->address, server_->login)
      .attach(onServer, FolderKind::Current, "DID8SVRC\\VIZ0\\DATA\\", file);

  auto local = postgres::openDatabase("(local)", {"tester", ""}, "Q80_選択", dir / "root");
  EXPECT_EQ(local->engine(), EngineKind::Sqlite);
  EXPECT_EQ(asText(local->query("SELECT v FROM t").rows.at(0)[0]), "f");
  auto remote = postgres::openDatabase(serverName(server_->address), server_->login, onServer, dir / "root");
  EXPECT_EQ(remote->engine(), EngineKind::Postgres);
  EXPECT_EQ(asText(remote->query("SELECT v FROM t").rows.at(0)[0]), "f");
  remote.reset();
  EXPECT_EQ(postgres::ServerCatalogue(server_->address, server_->login).detach(onServer, dir / "back.mdf"),
            DetachResult::Detached);
  EXPECT_THROW(postgres::openDatabase("pg:nowhere", server_->login, onServer, dir / "root"), Error);
}

TEST_F(ServerOnlyTest, MissingSchemaIsNotAttached) {
  try {
    PostgresDatabase::connect(server_->address, server_->login, "Q80_never_made");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::DbUnavailable);
  }
}

// Attach and detach on a server: the file imported with its row in the catalogue, refused from
// another folder, kept while a session works in it, exported whole when detached.
TEST_F(ServerOnlyTest, CatalogueAttachesAndDetachesWhole) {
  tests::TempDir dir;
  const auto file = dir / "Q80_物件.mdf";
  {
    Connection c = Connection::openFile(file, false);
    c.execScript("CREATE TABLE 梁 (キー int, 記号 varchar(8) COLLATE jtext, 長さ money); PRAGMA user_version = 10007;");
    c.exec("INSERT INTO 梁 (キー, 記号, 長さ) VALUES (1, 'G1', 1.2345), (2, 'ｶﾞ', 0)");
  }
  postgres::ServerCatalogue cat(server_->address, server_->login);
  const std::string name = freshSchema() + "物件";
  EXPECT_EQ(cat.attach(name, FolderKind::Current, "DID8SVRC\\VIZ0\\DATA\\", file), AttachResult::Attached);
  EXPECT_EQ(cat.attach(name, FolderKind::Current, "DID8SVRC\\VIZ0\\DATA\\", file), AttachResult::AlreadyAttached);
  EXPECT_THROW(cat.attach(name, FolderKind::Current, "DID8SVRC\\VIZ0\\TRASH\\", file), Error);
  ASSERT_TRUE(cat.find(name));
  EXPECT_EQ(cat.find(name)->folder, "DID8SVRC\\VIZ0\\DATA\\");

  const auto back = dir / "back.mdf";
  {
    auto session = cat.open(name);
    EXPECT_EQ(asText(session->query("SELECT 記号 FROM 梁 ORDER BY キー").rows[1][0]), "ｶﾞ");
    EXPECT_EQ(cat.detach(name, back, 300), DetachResult::InUse);
    EXPECT_FALSE(std::filesystem::exists(back));
    EXPECT_TRUE(cat.find(name));
  }
  EXPECT_EQ(cat.detach(name, back), DetachResult::Detached);
  EXPECT_FALSE(cat.find(name));
  EXPECT_THROW(cat.open(name), Error);
  EXPECT_EQ(cat.detach(name, back), DetachResult::NotAttached);
  Connection after = Connection::openFile(back, true);
  EXPECT_EQ(asInt(after.query("PRAGMA user_version")[0][0]), 10007);
  const Rows rows = after.query("SELECT 記号, 長さ FROM 梁 ORDER BY rowid");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(asCurrency(rows[0][1]).raw(), 12345);
}

}  // namespace
