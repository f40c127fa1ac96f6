#include "estimator/calc/passes/folded_groups.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/calc/passes/totals/material_names.h"

#include "tests/support/temp_dir.h"

namespace {

using estimator::calc::passes::FoldedGroupMerger;
using estimator::calc::passes::GroupedSums;
using estimator::calc::passes::mergeFoldedGroups;
using platform::db::Value;

// The program's grouping gives what the database's grouping by bytes, ordered under the text
// collation and merged, gives: codes that fold alike (case, width, trailing blanks), Null codes and
// numbers, sums with Null values, groups met again after other rows. The merge of the query's rows
// as they are stepped, one group held, gives the same.
TEST(FoldedGroups, TheProgramGroupsAsTheDatabase) {
  tests::TempDir dir;
  auto db = platform::db::Connection::openFile(dir / "groups.db", false);
  db.exec("CREATE TABLE T (k varchar(4) COLLATE jtext, n tinyint, v int)");
  const std::vector<std::vector<Value>> input{
      {std::string("b"), std::int64_t{1}, std::int64_t{5}},  {std::string("A"), std::int64_t{1}, std::int64_t{2}},
      {std::string("a"), std::int64_t{1}, std::int64_t{3}},  {std::string("ａ "), std::int64_t{1}, Value()},
      {Value(), std::int64_t{2}, std::int64_t{7}},           {std::string("a"), std::int64_t{0}, std::int64_t{-4}},
      {std::string("B"), Value(), std::int64_t{1}},          {std::string("b"), std::int64_t{1}, std::int64_t{6}},
      {Value(), std::int64_t{2}, Value()},                   {std::string("a "), std::int64_t{1}, std::int64_t{10}},
      {std::string("c"), std::int64_t{-1}, Value()},         {std::string("A"), std::int64_t{1}, std::int64_t{1}},
  };
  auto insert = db.prepare("INSERT INTO T (k, n, v) VALUES (?1, ?2, ?3)");
  for (const auto& r : input) insert.executeWith(r);

  const char* grouped =
      "SELECT CAST(k AS TEXT), n, SUM(v), MIN(rowid) FROM T GROUP BY CAST(k AS TEXT), n "
      "ORDER BY CAST(k AS TEXT) COLLATE jtext, n, MIN(rowid)";
  const auto byDatabase = mergeFoldedGroups(db.query(grouped), 2, {2});
  GroupedSums groups(2, 1);
  const std::vector<std::size_t> key{0, 1};
  std::int64_t rowid = 0;
  for (const auto& r : input) groups.add(r, key, &r[2], ++rowid);
  const auto byProgram = mergeFoldedGroups(groups.take({{0, true}, {1, false}}, true), 2, {2});
  EXPECT_EQ(byProgram, byDatabase);
  EXPECT_EQ(byDatabase.size(), 6u);

  std::vector<std::vector<Value>> stepped;
  FoldedGroupMerger merger(2, {2});
  db.prepare(grouped).forEach([&](const platform::db::RowView& row) {
    std::vector<Value> values(row.size());
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = row[i];
    if (auto done = merger.add(std::move(values))) stepped.push_back(std::move(*done));
    return true;
  });
  if (auto done = merger.finish()) stepped.push_back(std::move(*done));
  EXPECT_EQ(stepped, byDatabase);
  EXPECT_FALSE(merger.finish());
}

}  // namespace

namespace {

using estimator::calc::passes::totals::MaterialCodes;
using estimator::calc::passes::totals::MaterialNames;
using estimator::calc::passes::totals::spellsNumber;

// A whole number beside a text compares as the number the text spells, as the database compares
// a whole number column with a text column: blanks around it, a sign, decimals and an exponent;
// nothing else.
TEST(MaterialNames, ATextSpellsANumberAsTheDatabaseCompares) {
  tests::TempDir dir;
  auto db = platform::db::Connection::openFile(dir / "numbers.db", false);
  db.exec("CREATE TABLE W (n tinyint, t varchar(8))");
  const std::vector<std::pair<std::string, std::int64_t>> cases{
      {"1", 1},    {" 1 ", 1},  {"+1", 1},  {"1.0", 1}, {"1.", 1},  {".1e1", 1}, {"10e-1", 1}, {"1E0", 1},  {"\t3\n", 3},
      {"-0", 0},   {"-1", -1},  {"0.5", 0}, {"2", 1},   {"", 0},    {".", 0},    {"x", 0},     {"1x", 1},   {"１", 1},
      {"1e", 1},   {"0", 0},    {"00", 0},  {"1 1", 1}, {"+", 0},   {"1.5", 1},  {"150e-2", 1}, {"100e-2", 1}};
  for (const auto& [text, n] : cases) {
    db.exec("DELETE FROM W");
    db.exec("INSERT INTO W (n, t) VALUES (?1, ?2)", {Value(n), Value(text)});
    const bool byDatabase = platform::db::asInt(db.query("SELECT n = t FROM W")[0][0]) == 1;
    EXPECT_EQ(spellsNumber(text, n), byDatabase) << "'" << text << "' beside " << n;
  }
}

// The names joined in the program are the rows the joins of the masters give: codes that fold
// alike, Null codes, a bar row for any of the three bar materials (two rows where two match),
// wire meshes by the number a text spells, Nulls where nothing matches.
TEST(MaterialNames, TheProgramJoinsAsTheDatabase) {
  tests::TempDir dir;
  auto db = platform::db::Connection::openFile(dir / "names.db", false);
  db.execScript(
      "CREATE TABLE 物件概要３コンクリート (コンクリート強度 varchar(1) COLLATE jtext NOT NULL, 変更名称 varchar(32) COLLATE jtext, "
      "PRIMARY KEY (コンクリート強度));"
      "CREATE TABLE 物件概要３型枠 (型枠種別 varchar(1) COLLATE jtext NOT NULL, 変更名称 varchar(32) COLLATE jtext, PRIMARY KEY (型枠種別));"
      "CREATE TABLE 物件概要３鉄筋 (材種コード varchar(1) COLLATE jtext NOT NULL, 変更名称 varchar(32) COLLATE jtext, 鉄筋区分 tinyint, "
      "PRIMARY KEY (材種コード));"
      "CREATE TABLE 物件概要３溶接 (溶接コード varchar(1) COLLATE jtext NOT NULL, 変更名称 varchar(32) COLLATE jtext, PRIMARY KEY (溶接コード));"
      "CREATE TABLE 物件概要３ワイヤー (ワイヤーコード tinyint NOT NULL, 変更名称 varchar(32) COLLATE jtext, PRIMARY KEY (ワイヤーコード));"
      "CREATE TABLE T (コンクリート強度 varchar(1) COLLATE jtext, 型枠種別 varchar(1) COLLATE jtext, 材種コード varchar(1) COLLATE jtext, "
      "機械式材種コード varchar(1) COLLATE jtext, 溶接継手材種コード varchar(1) COLLATE jtext, 溶接コード varchar(1) COLLATE jtext, "
      "ワイヤーコード varchar(2) COLLATE jtext);"
      "INSERT INTO 物件概要３コンクリート VALUES ('a', 'Fc21'), ('3', NULL);"
      "INSERT INTO 物件概要３型枠 VALUES ('1', '普通'), ('B', '打放');"
      "INSERT INTO 物件概要３鉄筋 VALUES ('A', 'SD295', 0), ('C', 'SD345', 1), ('ｄ', 'SD390', 1);"
      "INSERT INTO 物件概要３溶接 VALUES ('1', 'フレア');"
      "INSERT INTO 物件概要３ワイヤー VALUES (1, 'φ6'), (2, 'φ8');");
  const std::vector<std::vector<Value>> rows{
      {std::string("A"), std::string("1"), std::string("a"), Value(), Value(), std::string("1"), std::string("1")},
      {std::string("ａ"), std::string("b"), std::string("A"), std::string("c"), Value(), Value(), std::string(" 2")},
      {std::string("3"), Value(), std::string("C"), std::string("C"), std::string("D"), std::string("2"), std::string("x")},
      {Value(), std::string("x"), std::string("z"), Value(), Value(), std::string(""), Value()},
      {std::string("a "), std::string("B"), Value(), Value(), Value(), std::string("1"), std::string("3")},
  };
  auto insert = db.prepare(
      "INSERT INTO T (コンクリート強度, 型枠種別, 材種コード, 機械式材種コード, 溶接継手材種コード, 溶接コード, ワイヤーコード) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  for (const auto& r : rows) insert.executeWith(r);

  // Each row's joined names as text, sorted: what the joins give, and what the program gives.
  const auto line = [](const std::vector<Value>& v) {
    std::string out;
    for (const Value& x : v) out += (platform::db::isNull(x) ? std::string("null") : platform::db::asText(x)) + "|";
    return out;
  };
  std::vector<std::string> byDatabase, byProgram;
  for (const auto row : db.query(
           "SELECT T.rowid, CAST(C.変更名称 AS TEXT), CAST(K.変更名称 AS TEXT), R.鉄筋区分, CAST(R.変更名称 AS TEXT), "
           "CAST(W.変更名称 AS TEXT), CAST(M.変更名称 AS TEXT) FROM T"
           " LEFT JOIN 物件概要３コンクリート C ON C.コンクリート強度 = T.コンクリート強度"
           " LEFT JOIN 物件概要３型枠 K ON K.型枠種別 = T.型枠種別"
           " LEFT JOIN 物件概要３鉄筋 R ON (R.材種コード = T.材種コード OR R.材種コード = T.機械式材種コード OR R.材種コード = T.溶接継手材種コード)"
           " LEFT JOIN 物件概要３溶接 W ON W.溶接コード = T.溶接コード"
           " LEFT JOIN 物件概要３ワイヤー M ON M.ワイヤーコード = T.ワイヤーコード")) {
    std::vector<Value> v(row.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = row[i];
    byDatabase.push_back(line(v));
  }
  const MaterialNames names(db);
  const std::vector<std::string> columns{"T.コンクリート強度", "T.型枠種別", "T.材種コード", "T.機械式材種コード",
                                         "T.溶接継手材種コード", "T.溶接コード", "T.ワイヤーコード"};
  const MaterialCodes at(columns, "T.");
  std::int64_t rowid = 0;
  for (const auto row : db.query("SELECT コンクリート強度, 型枠種別, 材種コード, 機械式材種コード, 溶接継手材種コード, 溶接コード, "
                                 "ワイヤーコード FROM T ORDER BY rowid")) {
    std::vector<Value> codes(row.size());
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = row[i];
    ++rowid;
    names.join(at.of(codes), [&](const MaterialNames::Joined& j) {
      byProgram.push_back(line({Value(rowid), *j.concrete, *j.formwork, *j.barClass, *j.bar, *j.welding, *j.wire}));
    });
  }
  std::sort(byDatabase.begin(), byDatabase.end());
  std::sort(byProgram.begin(), byProgram.end());
  EXPECT_EQ(byProgram, byDatabase);
  EXPECT_EQ(byDatabase.size(), 7u) << "two bar rows for the second and third rows";
}

}  // namespace
