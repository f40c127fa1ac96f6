#include "platform/db/connection.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/db/lock_probe.h"
#include "tests/support/office_users.h"
#include "tests/support/temp_dir.h"
#include "tests/support/umask.h"

using namespace platform::db;

namespace {

class ConnectionTest : public ::testing::Test {
 protected:
  tests::TempDir dir;
  Connection db = Connection::openFile(dir / "Q80_test.mdf", false);
};

TEST_F(ConnectionTest, BoundValuesRoundTripUnchanged) {
  db.exec("CREATE TABLE t (v varchar(200) COLLATE jtext)");
  const std::vector<std::string> awkward = {
      "O'Neil", "''", "a\"b\"c", "x; DROP TABLE t; --", "' OR '1'='1", "鉄筋 ＳＤ３４５「定着」", " trailing  ",
      "back\\slash", "' + CHAR(39) + '"};
  for (const auto& s : awkward) db.exec("INSERT INTO t(v) VALUES (?1)", {s});
  Rows rows = db.query("SELECT v FROM t ORDER BY rowid");
  ASSERT_EQ(rows.size(), awkward.size());
  for (std::size_t i = 0; i < awkward.size(); ++i) EXPECT_EQ(rows[i].text("v"), awkward[i]);
  EXPECT_TRUE(db.tableExists("t"));
}

// The bulk-write form binds texts in place: each run writes its own values, and nothing bound
// survives a run, also one the engine refuses.
TEST_F(ConnectionTest, ExecuteWithWritesEachRunsValuesAndLeavesNoBinding) {
  db.exec("CREATE TABLE t (k int PRIMARY KEY, v varchar(40) COLLATE jtext, n int)");
  Statement insert = db.prepare("INSERT INTO t (k, v, n) VALUES (?, ?, ?)");
  std::vector<Value> args;
  for (int k = 1; k <= 3; ++k) {
    args = {val(k), std::string("値") + std::string(std::size_t(k) * 20, 'x'), val(k * 10)};
    insert.executeWith(args);
    args[1] = std::string("overwritten after the run");
  }
  EXPECT_THROW(insert.executeWith({val(2), std::string("duplicate key"), val(0)}), Error);
  Statement bare = db.prepare("INSERT INTO t (k) VALUES (?)");
  bare.executeWith({val(4)});
  Rows rows = db.query("SELECT k, v, n FROM t ORDER BY k");
  ASSERT_EQ(rows.size(), 4u);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(rows[std::size_t(k - 1)].text("v"), std::string("値") + std::string(std::size_t(k) * 20, 'x'));
    EXPECT_EQ(rows[std::size_t(k - 1)].integer("n"), k * 10);
  }
  EXPECT_TRUE(isNull(rows[3]["v"]));
  // A plain run after the refused one binds nothing of it.
  insert.bindAll({val(5), std::string("five"), val(50)});
  insert.execute();
  EXPECT_EQ(db.query("SELECT v FROM t WHERE k = 5")[0].text("v"), "five");
}


// The writers' rows mostly repeat the row before, and the engine may bind again only what
// changed: every row still reads back as it was given, whatever went to Null, changed kind or
// stayed, and a later plain run sees none of those values bound.
TEST_F(ConnectionTest, ExecuteWithRowAfterRowKeepsEveryRowAsGiven) {
  db.exec("CREATE TABLE t (k int PRIMARY KEY, v varchar(40) COLLATE jtext, m money, d float)");
  Statement insert = db.prepare("INSERT INTO t (k, v, m, d) VALUES (?, ?, ?, ?)");
  const std::string longText(30, 'y');
  const std::vector<std::vector<Value>> rows{
      {val(1), std::string("a"), Value(std::int64_t{2}), Value(0.5)},
      {val(2), std::string("a"), Value(std::int64_t{2}), Value(0.5)},   // all the same but the key
      {val(3), Value(), Value(Currency::fromInt(2)), Value(-0.0)},     // to Null; another kind of 2
      {val(4), longText, Value(Currency::fromDouble(2.25)), Value()},
      {val(5), longText, Value(), Value(0.0)},
      {val(6), std::string("a"), Value(std::int64_t{2}), Value(0.5)},
  };
  for (const auto& r : rows) insert.executeWith(r);
  const Rows back = db.query("SELECT k, v, m, d FROM t ORDER BY k");
  ASSERT_EQ(back.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i + 1);
    // Null, or the value as text (money by its exact digits).
    const auto shown = [](const Value& v, bool money) {
      return isNull(v) ? std::string("Null") : money ? std::to_string(asCurrency(v).raw()) : asText(v);
    };
    EXPECT_EQ(shown(back[i]["v"], false), shown(rows[i][1], false));
    EXPECT_EQ(shown(back[i]["m"], true), shown(rows[i][2], true));
    EXPECT_EQ(shown(back[i]["d"], true), shown(rows[i][3], true));
  }
  // A refused row leaves the next ones right.
  EXPECT_THROW(insert.executeWith({val(6), std::string("again"), Value(), Value()}), Error);
  insert.executeWith({val(7), std::string("a"), Value(std::int64_t{2}), Value(0.5)});
  EXPECT_EQ(db.query("SELECT v FROM t WHERE k = 7")[0].text("v"), "a");
  // A plain run binds only what it is given: the rest is Null, not the last row's.
  insert.bind(1, val(8));
  insert.execute();
  const Rows plain = db.query("SELECT v, m, d FROM t WHERE k = 8");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_TRUE(isNull(plain[0]["v"]));
  EXPECT_TRUE(isNull(plain[0]["m"]));
  EXPECT_TRUE(isNull(plain[0]["d"]));
}
// The streamed form reads every field as the snapshot does (money as Currency, fixed-width texts
// padded, names folded), stops when asked, and leaves the statement reset either way.
TEST_F(ConnectionTest, StreamedRowsReadAsTheSnapshotAndStopWhenAsked) {
  db.exec("CREATE TABLE t (k int, m money, c char(4) COLLATE jtext, n nchar(3) COLLATE jtext, v varchar(9) COLLATE jtext, ＳＥＱ int)");
  db.exec("INSERT INTO t VALUES (1, 2.5, 'ab', '鉄', 'x', 7), (2, NULL, NULL, 'あい', '', 8), (3, 3, 'ｱ', '', 'long text!', 9)");
  const std::string select = "SELECT k, m, c, n, v, SEQ FROM t ORDER BY k";
  const Rows snapshot = db.query(select);
  std::vector<std::vector<Value>> streamed;
  std::vector<std::string> columns;
  EXPECT_EQ(db.each(select, {}, [&](const RowView& r) {
    columns = r.columns();
    std::vector<Value> row;
    for (std::size_t i = 0; i < r.size(); ++i) row.push_back(r[i]);
    EXPECT_EQ(r.columnIndex("ＳＥＱ"), 5);
    EXPECT_EQ(r.integer("seq"), asInt(row[5]));
    streamed.push_back(row);
    return true;
  }),
            3u);
  EXPECT_EQ(columns, snapshot.columns());
  ASSERT_EQ(streamed.size(), snapshot.size());
  for (std::size_t i = 0; i < streamed.size(); ++i)
    for (std::size_t j = 0; j < streamed[i].size(); ++j) EXPECT_EQ(streamed[i][j], snapshot[i][j]) << i << " " << j;
  EXPECT_EQ(std::get<Currency>(streamed[0][1]), Currency::parse("2.5"));
  EXPECT_EQ(asText(streamed[0][2]), "ab  ");

  // Stopping after the first row: one row seen, and the table can be written at once (no read
  // left open on it).
  Statement st = db.prepare(select);
  std::size_t calls = 0;
  EXPECT_EQ(st.forEach([&](const RowView&) { return ++calls < 1; }), 1u);
  EXPECT_EQ(calls, 1u);
  db.exec("DROP TABLE t");
  EXPECT_FALSE(db.tableExists("t"));
}

TEST_F(ConnectionTest, SnapshotsJoinedAndViewedAsStreamedRows) {
  db.exec("CREATE TABLE t (k int, m money, c char(3) COLLATE jtext, ＳＥＱ int)");
  db.exec("INSERT INTO t VALUES (1, 2.5, 'ab', 7), (2, NULL, 'ｱ', 8), (3, 3, NULL, 9), (4, 1, 'z', 10)");
  Statement st = db.prepare("SELECT k, m, c, SEQ FROM t WHERE k BETWEEN ?1 AND ?2 ORDER BY k");
  auto part = [&](int from, int to) {
    st.bindAll({std::int64_t{from}, std::int64_t{to}});
    return st.fetchAll();
  };
  const Rows whole = part(1, 4);
  // Appending onto nothing takes the columns; a part without rows adds none.
  Rows joined;
  joined.append(part(1, 1));
  joined.append(part(5, 9));
  joined.append(part(2, 4));
  ASSERT_EQ(joined.size(), whole.size());
  EXPECT_EQ(joined.columns(), whole.columns());
  EXPECT_EQ(joined.declaredTypes(), whole.declaredTypes());
  for (std::size_t i = 0; i < whole.size(); ++i)
    for (std::size_t j = 0; j < whole.columns().size(); ++j) EXPECT_EQ(joined[i][j], whole[i][j]) << i << " " << j;
  // Rows taken from two snapshots in an order of the caller's; a copy holds its own values.
  std::vector<Rows> parts;
  parts.push_back(part(1, 1));
  parts.push_back(part(2, 4));
  Rows picked = Rows::gather(std::move(parts), {{1, 2}, {0, 0}, {1, 0}});
  const Rows copy = picked;
  picked = Rows();
  ASSERT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy.columns(), whole.columns());
  EXPECT_EQ(copy[0].integer("k"), 4);
  EXPECT_EQ(copy[1].integer("k"), 1);
  EXPECT_EQ(copy[2].text("c"), "ｱ  ");
  std::vector<Rows> short_;
  short_.push_back(part(1, 1));
  EXPECT_THROW(Rows::gather(std::move(short_), {{0, 1}}), Error);
  Rows other = db.query("SELECT k FROM t");
  EXPECT_THROW(joined.append(std::move(other)), Error);
  // A view of a snapshot's row reads as a streamed row does.
  db.each("SELECT k, m, c, SEQ FROM t ORDER BY k", {}, [&](const RowView& streamed) {
    const RowView view(whole[static_cast<std::size_t>(streamed.integer("k") - 1)]);
    EXPECT_EQ(view.columns(), streamed.columns());
    EXPECT_EQ(view.columnIndex("ＳＥＱ"), 3);
    for (std::size_t i = 0; i < streamed.size(); ++i) EXPECT_EQ(view[i], streamed[i]);
    EXPECT_EQ(view.text("c"), streamed.text("c"));
    EXPECT_THROW(view["x"], Error);
    EXPECT_THROW(view[4], Error);
    return true;
  });
}

TEST_F(ConnectionTest, PiecesOfAResultGoOnWhereTheLastStopped) {
  db.exec("CREATE TABLE t (k int, c char(3) COLLATE jtext)");
  db.exec("INSERT INTO t VALUES (1, 'ab'), (2, NULL), (3, 'ｱ'), (4, 'z'), (5, 'y')");
  Statement st = db.prepare("SELECT k, c FROM t WHERE k >= ?1 ORDER BY k");
  st.bindAll({std::int64_t{1}});
  const Rows whole = st.fetchAll();
  st.bindAll({std::int64_t{1}});
  std::vector<std::size_t> sizes;
  Rows joined;
  for (;;) {
    Rows piece;
    const bool more = st.fetchSome(piece, 2);
    sizes.push_back(piece.size());
    EXPECT_EQ(piece.columns(), whole.columns());
    joined.append(std::move(piece));
    if (!more) break;
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 2, 1}));
  ASSERT_EQ(joined.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i)
    for (std::size_t j = 0; j < whole.columns().size(); ++j) EXPECT_EQ(joined[i][j], whole[i][j]) << i << " " << j;
  // reset at the end: the statement runs again from the top
  st.bindAll({std::int64_t{4}});
  Rows again;
  EXPECT_FALSE(st.fetchSome(again, 10));
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].integer("k"), 4);

  // The same pieces through forEachPiece: the last one empty when the rows fill the pieces, the
  // first with the columns when there is no row; stopping early resets.
  struct Case {
    std::int64_t from;
    std::size_t most;
    int stopAfter;
    std::vector<std::size_t> sizes;
    bool finished;
  };
  for (const Case& c : {Case{1, 2, 0, {2, 2, 1}, true}, Case{2, 2, 0, {2, 2, 0}, true}, Case{9, 2, 0, {0}, true},
                        Case{1, 2, 1, {2}, false}, Case{1, 10, 0, {5}, true}}) {
    st.bindAll({std::int64_t{c.from}});
    std::vector<std::size_t> seen;
    const bool finished = st.forEachPiece(c.most, [&](Rows& piece) {
      EXPECT_EQ(piece.columns(), whole.columns());
      seen.push_back(piece.size());
      return c.stopAfter == 0 || static_cast<int>(seen.size()) < c.stopAfter;
    });
    EXPECT_EQ(finished, c.finished) << c.from << " " << c.most;
    EXPECT_EQ(seen, c.sizes) << c.from << " " << c.most;
  }
  Rows afterStop;
  st.bindAll({std::int64_t{5}});
  EXPECT_FALSE(st.fetchSome(afterStop, 10));
  EXPECT_EQ(afterStop.size(), 1u);
}

// Rows copied into a table of the same declared types read back as the result read: money as
// money, a fixed-width text padded, numbers, texts and Null as they were, in the result's order.
TEST_F(ConnectionTest, CopiedRowsReadBackAsTheResult) {
  db.exec("CREATE TABLE t (k int, m money, c char(3) COLLATE jtext, r real, x)");
  db.exec("INSERT INTO t VALUES (3, 1.25, 'ab', 0.5, 'text'), (1, 7, NULL, NULL, 2), (2, NULL, 'ｱ', -1e300, 1.5)");
  db.exec("CREATE TEMP TABLE copy (k int, m money, c char(3), r real, x)");
  Statement from = db.prepare("SELECT k, m, c, r, x FROM t WHERE k >= ?1 ORDER BY k DESC");
  from.bindAll({std::int64_t{1}});
  Statement insert = db.prepare("INSERT INTO copy VALUES (?, ?, ?, ?, ?)");
  EXPECT_EQ(from.copyRows(insert), 3u);
  from.bindAll({std::int64_t{1}});
  const Rows result = from.fetchAll();
  const Rows copied = db.query("SELECT * FROM temp.copy ORDER BY rowid");
  ASSERT_EQ(copied.size(), result.size());
  for (std::size_t i = 0; i < result.size(); ++i)
    for (std::size_t j = 0; j < result.columns().size(); ++j) {
      EXPECT_EQ(copied[i][j].index(), result[i][j].index()) << i << " " << j;
      EXPECT_EQ(copied[i][j], result[i][j]) << i << " " << j;
    }
  EXPECT_EQ(copied[0].text("c"), "ab ");
  EXPECT_TRUE(std::holds_alternative<platform::numeric::Currency>(copied[0]["m"]));
}

TEST_F(ConnectionTest, AReaderSeesTheFileButCannotWriteIt) {
  db.exec("CREATE TABLE t (v varchar(9) COLLATE jtext)");
  db.exec("INSERT INTO t VALUES ('Ａ')");
  Connection reader = Connection::openReader(db.file());
  // The same folding of names and the same collation as the owner's connection.
  EXPECT_EQ(reader.query("SELECT COUNT(*) FROM t WHERE v = 'a'")[0][0], Value{std::int64_t{1}});
  EXPECT_THROW(reader.exec("INSERT INTO t VALUES ('b')"), Error);
  EXPECT_THROW(reader.exec("CREATE TABLE u (x int)"), Error);
  EXPECT_EQ(db.query("SELECT COUNT(*) FROM t")[0][0], Value{std::int64_t{1}});
  EXPECT_THROW(Connection::openReader(dir / "missing.mdf"), Error);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.mdf"));
}

// Names are found through a table of their hashes: every column of a wide result, full-width and
// any case, the first of two that share a name, none for a name that is not there.
TEST_F(ConnectionTest, WideResultsFindEveryColumnByName) {
  std::string select = "SELECT 0 AS k";
  for (int c = 1; c < 400; ++c) select += ", " + std::to_string(c) + " AS 列" + std::to_string(c);
  select += ", 1000 AS ＳＥＱ, 2000 AS seq";
  const Rows rows = db.query(select);
  ASSERT_EQ(rows.columns().size(), 402u);
  for (int c = 1; c < 400; ++c) EXPECT_EQ(rows.columnIndex("列" + std::to_string(c)), c);
  EXPECT_EQ(rows.columnIndex("K"), 0);
  EXPECT_EQ(rows.columnIndex("Ｋ"), 0);
  EXPECT_EQ(rows.columnIndex("SEQ"), 400);
  EXPECT_EQ(asInt(rows[0]["ｓｅｑ"]), 1000);
  EXPECT_EQ(rows.columnIndex("列400"), -1);
  EXPECT_EQ(rows.columnIndex(""), -1);
  const RowView view(rows[0]);
  EXPECT_EQ(view.columnIndex("列399"), 399);
  EXPECT_EQ(view.integer("Seq"), 1000);
  EXPECT_EQ(view.columnIndex("x"), -1);
  const Rows copy = rows;
  EXPECT_EQ(copy.columnIndex("列250"), 250);
}

TEST_F(ConnectionTest, StreamedRowRefusesUnknownColumns) {
  db.exec("CREATE TABLE t (k int)");
  db.exec("INSERT INTO t VALUES (1)");
  db.each("SELECT k FROM t", {}, [](const RowView& r) {
    EXPECT_EQ(r.columnIndex("x"), -1);
    EXPECT_THROW(r["x"], Error);
    EXPECT_THROW(r[1], Error);
    return true;
  });
}

struct CollationCase {
  const char* a;
  const char* b;
  bool equal;
};

class CollationTest : public ConnectionTest, public ::testing::WithParamInterface<CollationCase> {};

TEST_P(CollationTest, ComparesAsTheTextCollationSays) {
  const auto& c = GetParam();
  db.exec("CREATE TABLE t (a varchar(40) COLLATE jtext)");
  db.exec("INSERT INTO t VALUES (?1)", {std::string(c.a)});
  const bool found = !db.query("SELECT 1 FROM t WHERE a = ?1", {std::string(c.b)}).empty();
  EXPECT_EQ(found, c.equal) << c.a << " vs " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollationTest,
    ::testing::Values(CollationCase{"abc", "ABC", true},           // case
                      CollationCase{"abc", "ＡＢＣ", true},         // width
                      CollationCase{"ａｂｃ", "ABC ", true},        // width, case, trailing blank
                      CollationCase{"", " ", true},                // '' = ' '
                      CollationCase{"ｶﾞｲﾄﾞ", "ガイド", true},       // half-width kana, marks combined
                      CollationCase{"ｱ", "あ", false},             // katakana is not hiragana
                      CollationCase{"①", "1", false},              // no NFKC
                      CollationCase{" abc", "abc", false},         // leading blanks count
                      CollationCase{"柱リスト", "柱リスト  ", true},
                      CollationCase{"abc", "abd", false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ConnectionTest, UniqueColumnTreatsBothWidthsAsOneValue) {
  db.exec("CREATE TABLE 排他共通 (ユーザー名 varchar(40) COLLATE jtext UNIQUE)");
  db.exec("INSERT INTO 排他共通 VALUES ('abc')");
  try {
    db.exec("INSERT INTO 排他共通 VALUES (?1)", {std::string("ＡＢＣ ")});
    FAIL() << "duplicate accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Constraint);
  }
}

TEST_F(ConnectionTest, BothWidthsOfAnIdentifierNameOneColumn) {
  db.exec("CREATE TABLE 柱拾い (ＳＥＱ varchar(4) COLLATE jtext, 物件概要４ int)");
  db.exec("INSERT INTO 柱拾い (SEQ, 物件概要4) VALUES ('   1', 5)");
  Rows r = db.query("SELECT ＳＥＱ, 物件概要４ FROM 柱拾い WHERE SEQ = '   1'");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.columns()[0], "SEQ");
  EXPECT_EQ(r[0].text("ＳＥＱ"), "   1");
  EXPECT_EQ(r[0].integer("物件概要4"), 5);
  EXPECT_TRUE(db.columnExists("柱拾い", "SEQ"));
  EXPECT_TRUE(db.columnExists("柱拾い", "ｓｅｑ"));
  EXPECT_FALSE(db.columnExists("柱拾い", "SEQ2"));
  EXPECT_FALSE(db.tableExists("梁拾い"));
  // Literals keep their width.
  db.exec("INSERT INTO 柱拾い (SEQ) VALUES ('ＳＥＱ')");
  EXPECT_EQ(db.query("SELECT SEQ FROM 柱拾い WHERE 物件概要4 IS NULL")[0].text("SEQ"), "ＳＥＱ");
}

TEST_F(ConnectionTest, NameFoldingToALeadingDigitStaysAName) {
  EXPECT_EQ(foldIdentifiers("SELECT * FROM １８０ WHERE ａ = '１８０'"), "SELECT * FROM \"180\" WHERE a = '１８０'");
  db.exec("CREATE TABLE １８０ (径 int)");
  db.exec("INSERT INTO \"１８０\" VALUES (13)");
  EXPECT_EQ(db.query("SELECT 径 FROM １８０").size(), 1u);
  EXPECT_TRUE(db.tableExists("１８０"));
}

TEST_F(ConnectionTest, ColumnsByNameInEitherWidthAndCase) {
  const std::string longName(300, 'q');
  Rows r = db.query("SELECT 1 AS \"ＳＥＱ\", 2 AS \"Ab\", 3 AS \"aB\", 4 AS \"ｱｰ\", 5 AS \"Ｚ～｛\", 6 AS \"" + longName + "\"");
  ASSERT_EQ(r.size(), 1u);
  const struct {
    std::string name;
    int column;
  } cases[] = {
      {"SEQ", 0}, {"ｓｅｑ", 0}, {"ＳｅＱ", 0}, {"seq ", -1},
      {"ab", 1}, {"AB", 1}, {"ａＢ", 1},                 // the first of two equal keys
      {"ｱｰ", 3}, {"ア", -1}, {"ｱ", -1},                  // half-width kana are not folded
      {"z~{", 4}, {"Ｚ～｛", 4}, {"ｚ~｛", 4},
      {longName, 5}, {std::string(300, 'Q'), 5}, {std::string(299, 'q') + "ｑ", 5}, {std::string(301, 'q'), -1},
      {"\xEF\xBC", -1}, {"\xEF", -1}, {"", -1}, {"S\xEF\xBC\x41Q", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.columnIndex(c.name), c.column) << c.name;
    int streamed = -2;
    db.prepare("SELECT 1 AS \"ＳＥＱ\", 2 AS \"Ab\", 3 AS \"aB\", 4 AS \"ｱｰ\", 5 AS \"Ｚ～｛\", 6 AS \"" + longName + "\"")
        .forEach([&](const RowView& v) {
          streamed = v.columnIndex(c.name);
          return false;
        });
    EXPECT_EQ(streamed, c.column) << c.name;
  }
}

TEST_F(ConnectionTest, FieldsByNameAndPositionWithDeclaredTypes) {
  db.exec("CREATE TABLE r (連番 int, 数量 money, 記号 char(4) COLLATE jtext, 名 nchar(3) COLLATE jtext, f float)");
  db.exec("INSERT INTO r VALUES (1, ?1, 'C1', 'ア', 0.1)",
          {Currency::parse("12.3456")});
  db.exec("INSERT INTO r VALUES (2, ?1, '柱', NULL, NULL)", {Currency::fromInt(7)});
  Rows r = db.query("SELECT * FROM r ORDER BY 連番");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r.columnIndex("数量"), 1);
  EXPECT_EQ(asCurrency(r[0]["数量"]).raw(), 123456);
  EXPECT_TRUE(std::holds_alternative<Currency>(r[1][1]));
  EXPECT_EQ(asCurrency(r[1][1]), Currency::fromInt(7));
  EXPECT_EQ(r[0].text("記号"), "C1  ");    // char(n) padded to n bytes
  EXPECT_EQ(r[1].text("記号"), "柱  ");    // a double-byte character counts two
  EXPECT_EQ(r[0].text("名"), "ア  ");      // nchar(n) counts characters
  EXPECT_TRUE(isNull(r[1]["名"]));
  EXPECT_DOUBLE_EQ(asDouble(r[0]["f"]), 0.1);
  EXPECT_THROW(r[0]["無い"], Error);
  EXPECT_THROW(r[2], Error);
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted) {
  db.exec("CREATE TABLE t (v int)");
  {
    Transaction tx = db.begin();
    db.exec("INSERT INTO t VALUES (1)");
  }
  EXPECT_TRUE(db.query("SELECT * FROM t").empty());
  {
    Transaction tx = db.begin(TxMode::Immediate);
    db.exec("INSERT INTO t VALUES (2)");
    EXPECT_THROW(db.begin(), Error);  // a save is one transaction, never nested
    tx.commit();
  }
  EXPECT_EQ(db.query("SELECT * FROM t").size(), 1u);
}

TEST_F(ConnectionTest, EngineErrorsCarryTheEngineDescription) {
  db.exec("CREATE TABLE t (v int)");
  try {
    db.exec("CREATE TABLE t (v int)");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::AlreadyExists);
    EXPECT_NE(std::string(e.what()).find("already exists"), std::string::npos);
  }
  try {
    db.query("SELECT nothing FROM t");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Sql);
    EXPECT_NE(std::string(e.what()).find("nothing"), std::string::npos);
  }
}

// A text prepared again gives a statement as new: nothing the one before bound or stepped carries
// over, and the schema is the one that stands now, however it moved since.
TEST_F(ConnectionTest, StatementsPreparedAgainReadAsNewOnes) {
  db.exec("CREATE TABLE t (k int PRIMARY KEY, v varchar(20) COLLATE jtext)");
  const std::string insert = "INSERT INTO t (k, v) VALUES (?1, ?2)";
  {
    Statement first = db.prepare(insert);
    first.executeWith({val(1), std::string("one")});  // leaves its own values bound
  }
  {
    Statement again = db.prepare(insert);
    again.bind(1, val(2));
    again.execute();  // ?2 bound by nobody: Null
  }
  EXPECT_TRUE(isNull(db.query("SELECT v FROM t WHERE k = 2")[0]["v"]));
  {
    // Let go part-way through its rows: the next one starts from the first row, and holds no
    // read of the file that a writer would wait for.
    Statement reading = db.prepare("SELECT k FROM t ORDER BY k");
    ASSERT_TRUE(reading.step());
  }
  Statement twice = db.prepare("SELECT k FROM t ORDER BY k");
  Statement other = db.prepare("SELECT k FROM t ORDER BY k");  // two of one text at once
  ASSERT_TRUE(twice.step());
  ASSERT_TRUE(other.step());
  ASSERT_TRUE(other.step());
  EXPECT_EQ(asInt(twice.column(0)), 1);
  EXPECT_EQ(asInt(other.column(0)), 2);
  twice.reset();
  other.reset();
  Connection writer = Connection::openFile(dir / "Q80_test.mdf", true);
  writer.exec("INSERT INTO t (k, v) VALUES (3, 'three')");

  // The schema changed by this connection: the columns of the new definition.
  const std::string all = "SELECT * FROM t ORDER BY k";
  EXPECT_EQ(db.query(all).columns().size(), 2u);
  db.exec("ALTER TABLE t ADD COLUMN n int DEFAULT 7");
  const Rows rows = db.query(all);
  ASSERT_EQ(rows.columns().size(), 3u);
  EXPECT_EQ(rows[2].text("v"), "three");
  EXPECT_EQ(rows[2].integer("n"), 7);
  // By another: the table made again there is the one read.
  const std::string texts = "SELECT v FROM t ORDER BY k";
  EXPECT_EQ(db.query(texts).size(), 3u);
  writer.exec("DROP TABLE t");
  writer.exec("CREATE TABLE t (v varchar(20) COLLATE jtext, k int)");
  writer.exec("INSERT INTO t (v, k) VALUES ('new', 1)");
  const Rows made = db.query(texts);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].text("v"), "new");
  // A table dropped: its statements fail at the prepare, as a new one would.
  db.exec("DROP TABLE t");
  EXPECT_THROW(db.prepare(all), Error);

  // A statement that outlives its connection is let go without harm.
  Statement late = writer.prepare("SELECT 1");
  writer.close();
}

TEST(OpenFile, RefusesAFileThatIsNotADatabaseAndLeavesItAlone) {
  tests::TempDir dir;
  const auto file = dir / "Q80_bad.mdf";
  { std::ofstream(file) << "this is a text file, not a database\n"; }
  const auto before = std::filesystem::file_size(file);
  try {
    Connection::openFile(file, true);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::DbUnavailable);
    EXPECT_NE(std::string(e.what()).find("Q80_bad.mdf"), std::string::npos);
  }
  EXPECT_EQ(std::filesystem::file_size(file), before);
  EXPECT_THROW(Connection::openFile(dir / "missing.mdf", true), Error);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.mdf"));
}

// A write refused for want of a right, the file's or its folder's (where the engine's journal is
// made), as another user meets it: said in the user's words, naming what refuses it, whichever of
// the two; a connection opened to read keeps the engine's words where the file is writable. Asked
// in a child of another user, which needs the test to run as root.
TEST(OpenFile, AWriteRefusedForWantOfARightIsSaidInTheUsersWords) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user needs the test to run as root";
  struct Case {
    const char* name;
    mode_t folder, file;
    bool reader;
    ErrorKind kind;
    std::string said;
  };
  const Case cases[] = {
      {"a file the user may only read", 0777, 0644, false, ErrorKind::NoRight, "「Q80_x.mdf」を操作する権限がありません。"},
      {"a folder that refuses the journal", 0755, 0666, false, ErrorKind::NoRight, "「f」を操作する権限がありません。"},
      {"a connection opened to read", 0777, 0666, true, ErrorKind::Sql, "attempt to write a readonly database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tests::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::filesystem::path folder = dir / "f", file = folder / "Q80_x.mdf";
    std::filesystem::create_directory(folder);
    Connection::openFile(file, false).exec("CREATE TABLE t (v int)");
    ASSERT_EQ(::chmod(file.c_str(), c.file), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
    std::array<int, 2> pipe{};
    ASSERT_EQ(::pipe(pipe.data()), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      std::string seen = "nothing refused";
      if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
        try {
          Connection db = c.reader ? Connection::openReader(file) : Connection::openFile(file, true);
          db.exec("INSERT INTO t VALUES (1)");
        } catch (const Error& e) {
          seen = std::to_string(static_cast<int>(e.kind())) + "\n" + e.what();
        }
      }
      (void)!::write(pipe[1], seen.data(), seen.size());
      ::_exit(0);
    }
    ::close(pipe[1]);
    std::string seen;
    char piece[512];
    for (ssize_t n; (n = ::read(pipe[0], piece, sizeof piece)) > 0;) seen.append(piece, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::size_t line = seen.find('\n');
    ASSERT_NE(line, std::string::npos) << seen;
    EXPECT_EQ(seen.substr(0, line), std::to_string(static_cast<int>(c.kind))) << seen;
    if (c.kind == ErrorKind::NoRight) EXPECT_EQ(seen.substr(line + 1), c.said);
    else EXPECT_NE(seen.find(c.said), std::string::npos) << seen;
  }
}

// A write of the database at `file` killed half-way by the user, with its journal on the disk:
// what a writer killed mid-transaction leaves.
void killMidTransaction(const tests::OfficeUser& user, const std::filesystem::path& file) {
  EXPECT_EQ(tests::runAs(
                user,
                [&] {
                  Connection db = Connection::openFile(file, true);
                  db.exec("PRAGMA cache_size=1");
                  Transaction tx = db.begin(TxMode::Immediate);
                  db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                          "INSERT INTO t SELECT i FROM n");
                  ASSERT_TRUE(std::filesystem::exists(file.string() + "-journal"));
                  ::raise(SIGKILL);
                },
                077),
            tests::AsUserEnd::Killed);
}

// A database file this user may not open for want of a right (its own, a folder's on the way, or
// that of a journal another user's killed write left beside it) is said in the user's words,
// naming the database, as a refused write is: never as a file that is missing, damaged or no
// database. Opened to write, to read, and attached.
TEST(OpenFile, ADatabaseTheUserMayNotOpenIsSaidInTheUsersWords) {
  SKIP_WITHOUT_OFFICE_USERS();
  enum class How { Write, Read, Attach };
  struct Case {
    const char* name;
    mode_t folder, file;
    gid_t group;
    How how;
    bool journal;  // a journal another's killed write left, for that user alone
  };
  const Case cases[] = {
      {"a file of another user for that user alone", 0777, 0600, 0, How::Write, false},
      {"the same opened to read", 0777, 0600, 0, How::Read, false},
      {"the same attached", 0777, 0600, 0, How::Attach, false},
      {"a file of a group the user is not of", 0777, 0660, tests::kNoOfficeGroup, How::Write, false},
      {"a folder the user may not enter", 0770, 0666, tests::kNoOfficeGroup, How::Write, false},
      {"a journal of another user's killed write", 0777, 0666, 0, How::Write, true},
      {"the same opened to read", 0777, 0666, 0, How::Read, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tests::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::filesystem::path folder = dir / "f", file = folder / "Q80_x.mdf", other = dir / "Q80_y.mdf";
    std::filesystem::create_directory(folder);
    Connection::openFile(file, false).exec("CREATE TABLE t (v int)");
    Connection::openFile(other, false).exec("CREATE TABLE u (v int)");
    ASSERT_EQ(::chmod(other.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    if (c.journal) {
      ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
      killMidTransaction(tests::kUserB, file);
      ASSERT_EQ(::chown((file.string() + "-journal").c_str(), 0, 0), 0);
      ASSERT_EQ(::chmod((file.string() + "-journal").c_str(), 0600), 0);
    }
    ASSERT_EQ(::chown(file.c_str(), 0, c.group), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.file), 0);
    ASSERT_EQ(::chown(folder.c_str(), 0, c.group), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
    EXPECT_EQ(tests::runAs(tests::kUserA,
                           [&] {
                             try {
                               if (c.how == How::Attach) {
                                 Connection::openFile(other, true).attachFile(file, "x");
                               } else {
                                 Connection db = c.how == How::Read ? Connection::openReader(file) : Connection::openFile(file, true);
                                 db.query("SELECT count(*) FROM t");
                               }
                               ADD_FAILURE() << "opened";
                             } catch (const Error& e) {
                               EXPECT_EQ(e.kind(), ErrorKind::NoRight) << e.what();
                               EXPECT_EQ(std::string(e.what()), "「Q80_x.mdf」を操作する権限がありません。");
                             }
                           }),
              tests::AsUserEnd::Done);
  }
}

// A folder at a database's name is no database, also where it is another user's that this user
// may not look into: it is said as the file not found, as a folder the user may read is, never as
// a right missing, whether it is opened to write, to read, attached or locked.
TEST(OpenFile, AFolderAtTheDatabasesNameIsNoDatabaseAlsoWhereTheUserMayNotReadIt) {
  SKIP_WITHOUT_OFFICE_USERS();
  const std::pair<const char*, std::function<void(const std::filesystem::path&, const std::filesystem::path&)>> ways[] = {
      {"opened to write", [](const auto& file, const auto&) { Connection::openFile(file, true); }},
      {"opened to read", [](const auto& file, const auto&) { Connection::openReader(file); }},
      {"attached", [](const auto& file, const auto& other) { Connection::openFile(other, true).attachFile(file, "x"); }},
      {"locked", [](const auto& file, const auto&) { FileLock::take(file, FileLockMode::Write, std::chrono::milliseconds(0)); }},
  };
  for (const mode_t folderMode : {mode_t{0700}, mode_t{0755}}) {
    for (const auto& [way, open] : ways) {
      SCOPED_TRACE(std::string(way) + (folderMode == 0700 ? ", a folder for its owner alone" : ", a folder all may read"));
      tests::TempDir dir;
      ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
      const std::filesystem::path file = dir / "Q80_x.mdf", other = dir / "Q80_y.mdf";
      Connection::openFile(other, false).exec("CREATE TABLE u (v int)");
      ASSERT_EQ(::chmod(other.c_str(), 0666), 0);
      std::filesystem::create_directory(file);
      ASSERT_EQ(::chown(file.c_str(), tests::kUserB.uid, tests::kUserB.group), 0);
      ASSERT_EQ(::chmod(file.c_str(), folderMode), 0);
      EXPECT_EQ(tests::runAs(tests::kUserA,
                             [&] {
                               try {
                                 open(file, other);
                                 ADD_FAILURE() << "opened";
                               } catch (const Error& e) {
                                 EXPECT_NE(e.kind(), ErrorKind::NoRight) << e.what();
                                 EXPECT_NE(std::string(e.what()).find("データベースファイル"), std::string::npos) << e.what();
                               }
                             }),
                tests::AsUserEnd::Done);
    }
  }
}

// What a write killed half-way leaves, the journal the engine made beside the database, is made as
// its database is, whatever the writer's own group and umask: of its group, with its rights. So
// another user of the office opens the database (the journal played back) as if the write had
// never begun; a database for its owner alone leaves a journal nobody else may read either, not
// the folder's group's.
TEST(OpenFile, AJournalAKilledWriteLeavesIsItsDatabasesWhateverTheWritersOwnGroup) {
  SKIP_WITHOUT_OFFICE_USERS();
  struct Case {
    const char* name;
    mode_t database;
    bool othersOpen;
  };
  for (const Case& c : {Case{"a database of the office", 0660, true}, Case{"one for its owner alone", 0600, false}}) {
    SCOPED_TRACE(c.name);
    tests::TempDir dir;
    const std::filesystem::path folder = dir / "DATA", file = folder / "Q80_甲.mdf", journal = file.string() + "-journal";
    std::filesystem::create_directory(folder);
    {
      Connection db = Connection::openFile(file, false);
      db.exec("CREATE TABLE t (v int)");
      db.exec("INSERT INTO t VALUES (1)");
    }
    tests::giveToTheOffice(dir.path(), false);
    ASSERT_EQ(::chown(file.c_str(), tests::kUserB.uid, tests::kOfficeGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.database), 0);
    killMidTransaction(tests::kUserB, file);
    struct stat st {};
    ASSERT_EQ(::stat(journal.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, tests::kOfficeGroup);
    EXPECT_EQ(st.st_mode & 07777, c.database);
    if (!c.othersOpen) continue;
    EXPECT_EQ(tests::runAs(tests::kUserA, [&] { EXPECT_EQ(platform::db::asInt(Connection::openFile(file, true).query("SELECT count(*) FROM t")[0][0]), 1); }),
              tests::AsUserEnd::Done);
    EXPECT_FALSE(std::filesystem::exists(journal));
  }
}

// The engine's own opening of files, as the system's file layer makes it.
using OpenCall = int (*)(const char*, int, int);
OpenCall systemOpen = nullptr;
// An opening that makes a journal, then the process killed: nothing of it written yet.
int openThenKilledAtAJournal(const char* name, int flags, int mode) {
  const int fd = systemOpen(name, flags, mode);
  const std::string_view n(name);
  if (fd >= 0 && (flags & O_CREAT) != 0 && n.size() > 8 && n.substr(n.size() - 8) == "-journal") ::raise(SIGKILL);
  return fd;
}

// A write killed the moment the engine has made its journal, before anything is written into it,
// leaves that journal as one made whole would be: of its database's group, whatever the writer's
// own, so that another user of the office goes on writing the database.
TEST(OpenFile, AJournalAWriteKilledAsItWasMadeLeavesIsItsDatabasesToo) {
  SKIP_WITHOUT_OFFICE_USERS();
  tests::TempDir dir;
  const std::filesystem::path folder = dir / "DATA", file = folder / "Q80_甲.mdf", journal = file.string() + "-journal";
  std::filesystem::create_directory(folder);
  {
    Connection db = Connection::openFile(file, false);
    db.exec("CREATE TABLE t (v int)");
  }
  tests::giveToTheOffice(dir.path(), false);
  EXPECT_EQ(tests::runAs(
                tests::kUserB,
                [&] {
                  sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
                  ASSERT_NE(vfs, nullptr);
                  systemOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
                  ASSERT_EQ(vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openThenKilledAtAJournal)), SQLITE_OK);
                  Connection::openFile(file, true).exec("INSERT INTO t VALUES (1)");
                },
                077),
            tests::AsUserEnd::Killed);
  struct stat st {};
  ASSERT_EQ(::stat(journal.c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, tests::kOfficeGroup);
  EXPECT_EQ(tests::runAs(tests::kUserA,
                         [&] {
                           Connection db = Connection::openFile(file, true);
                           db.exec("INSERT INTO t VALUES (2)");
                           EXPECT_EQ(platform::db::asInt(db.query("SELECT count(*) FROM t")[0][0]), 1);
                         }),
            tests::AsUserEnd::Done);
}

// A database the engine makes has the engine's own mode (0644, whatever the umask allows beyond
// it), less what the umask takes, and in a folder its group may write the group's read and write
// too: a folder of the user's own, or one as /tmp, gets no more than the engine gave it.
TEST(OpenFile, ANewDatabaseHasTheEnginesModeWithTheGroupsRightsOfAFolderItsGroupMayWrite) {
  struct Case {
    mode_t folder, umask, made;
  };
  for (const Case& c : {Case{0755, 000, 0644}, Case{0755, 002, 0644}, Case{0755, 022, 0644}, Case{0700, 077, 0600},
                        Case{01777, 000, 0644}, Case{0770, 022, 0664}, Case{0770, 077, 0660}, Case{02775, 002, 0664}}) {
    SCOPED_TRACE(std::to_string(c.folder) + " " + std::to_string(c.umask));
    tests::TempDir dir;
    const std::filesystem::path folder = dir / "f", file = folder / "Q80_x.mdf";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
    {
      const tests::Umask umask(c.umask);
      Connection::openFile(file, false).exec("CREATE TABLE t (v int)");
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.made);
  }
}

TEST(OpenFile, AttachesAnotherFileUnderAChosenName) {
  tests::TempDir dir;
  {
    Connection m = Connection::openFile(dir / "Q80_ＲＣ名称マスター.mdf", false);
    m.exec("CREATE TABLE 国名称 (国コード int, 国名 varchar(40) COLLATE jtext)");
    m.exec("INSERT INTO 国名称 VALUES (1, '日本')");
  }
  Connection p = Connection::openFile(dir / "Q80_p.mdf", false);
  p.attachFile(dir / "Q80_ＲＣ名称マスター.mdf", "Q80_ＲＣ名称マスター");
  EXPECT_EQ(p.query("SELECT 国名 FROM \"Q80_ＲＣ名称マスター\".国名称")[0].text("国名"), "日本");
  EXPECT_THROW(p.attachFile(dir / "Q80_p.mdf", "x\" ; --"), Error);
}

}  // namespace

// Columns added together leave the file as the ALTER statements one at a time do: the same stored
// definitions, the same rows (the defaults read in the rows already there), a sound file that
// another connection reads as well; columns that make ALTER look at the rows, or a call outside
// a transaction, go through the statements themselves, faults and all.
TEST(AddColumns, LeaveTheFileAsOneAlterAColumnDoes) {
  tests::TempDir dir;
  const std::vector<ColumnAdditions> additions = {
      {"リスト", {"\"幅１\" varchar(4) COLLATE jtext", "\"n\" int DEFAULT 3", "\"k\" varchar(2) COLLATE jtext DEFAULT '  '"}},
      {"t2", {"\"m\" money"}},
      {"checked", {"\"c\" int DEFAULT 1 CHECK (c > 0)", "\"d\" int"}}};
  auto make = [&](const std::filesystem::path& file) {
    Connection db = Connection::openFile(file, false);
    db.exec("CREATE TABLE \"リスト\" (キー int PRIMARY KEY, 記号 varchar(10) COLLATE jtext)");
    db.exec("CREATE INDEX リスト記号 ON \"リスト\" (記号)");
    db.exec("CREATE TABLE t2 (a int)");
    db.exec("CREATE TABLE checked (a int CHECK (a >= 0))");
    for (int i = 1; i <= 3; ++i) {
      db.exec("INSERT INTO \"リスト\" (キー, 記号) VALUES (?1, ?2)", {Value(std::int64_t{i}), Value("M" + std::to_string(i))});
      db.exec("INSERT INTO t2 (a) VALUES (?1)", {Value(std::int64_t{i})});
      db.exec("INSERT INTO checked (a) VALUES (?1)", {Value(std::int64_t{i})});
    }
    return db;
  };
  Connection one = make(dir / "one.mdf");
  for (const auto& t : additions)
    for (const auto& d : t.definitions) one.exec("ALTER TABLE \"" + t.table + "\" ADD COLUMN " + d);
  Connection together = make(dir / "together.mdf");
  {
    Transaction tx = together.begin(TxMode::Immediate);
    const auto version = asInt(together.query("PRAGMA schema_version")[0][0]);
    together.addColumns({additions[0], additions[1]});
    EXPECT_EQ(asInt(together.query("PRAGMA schema_version")[0][0]), version + 1) << "one change for both tables";
    together.addColumns({additions[2]});
    together.exec("UPDATE \"リスト\" SET \"幅１\" = coalesce(\"幅１\", ?1)", {Value(std::string("    "))});
    tx.commit();
  }
  one.exec("UPDATE \"リスト\" SET \"幅１\" = ?1 WHERE \"幅１\" IS NULL", {Value(std::string("    "))});
  const std::string schema = "SELECT type, name, sql FROM sqlite_master ORDER BY name";
  const std::vector<std::string> reads = {schema, "SELECT * FROM \"リスト\" ORDER BY キー", "SELECT * FROM t2", "SELECT * FROM checked",
                                          "PRAGMA integrity_check"};
  Connection again = Connection::openFile(dir / "together.mdf", true);
  for (const std::string& sql : reads) {
    const Rows a = one.query(sql), b = together.query(sql), c = again.query(sql);
    ASSERT_EQ(a.size(), b.size()) << sql;
    ASSERT_EQ(a.size(), c.size()) << sql;
    for (std::size_t r = 0; r < a.size(); ++r)
      for (std::size_t f = 0; f < a[r].size(); ++f) {
        EXPECT_EQ(a[r][f], b[r][f]) << sql << " row " << r;
        EXPECT_EQ(a[r][f], c[r][f]) << sql << " row " << r;
      }
  }
  EXPECT_EQ(asText(together.query("SELECT k FROM \"リスト\" WHERE キー = 1")[0][0]), "  ");

  // Faults are the statements' own, and leave the table as it was.
  Transaction tx = together.begin(TxMode::Immediate);
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"\"x\" int", "\"a\" int"},
                                              std::vector<std::string>{"\"y\" int", "\"z\" int NOT NULL"}})
    EXPECT_THROW(together.addColumns("t2", bad), Error);
  EXPECT_THROW(together.addColumns("nowhere", {"\"p\" int", "\"q\" int"}), Error);
  tx.rollback();
  EXPECT_EQ(together.columnNames("t2"), (std::vector<std::string>{"a", "m"}));
  // Outside a transaction: one statement a column.
  together.addColumns("t2", {"\"u\" int", "\"v\" int"});
  EXPECT_EQ(together.columnNames("t2"), (std::vector<std::string>{"a", "m", "u", "v"}));
}
