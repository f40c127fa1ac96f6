// The seeded bar names and standards values, and the mends that bring older masters and
// projects to them: every element code's bar items run from 1 without gaps, every seeded
// standards value passes the checks of the page that edits it, and a mend changes only
// what an older seed wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "estimator/data/builder.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "estimator/data/seed_fixes.h"
#include "platform/text/sjis.h"
#include "tests/estimator/data/data_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::db::asInt;
using platform::db::asText;
using tests::data::count;

constexpr const char* kNames = "ＲＣ名称マスター";
constexpr const char* kStandardsMaster = "ＲＣ部位別基準マスター";

// ---- bar names ---------------------------------------------------------------------------

struct ElementItems {
  int code, items;  // the highest item a calculation of the element asks for
};
// Each pair is 部位コード and the number of its last item: {7, 38} asks for items 1 to 38 of code 7.
const ElementItems kElements[] = {{1, 16}, {6, 15}, {7, 38}, {9, 68}, {10, 25}, {11, 12}, {12, 1}, {14, 9}};

// Runs once per element code. The plain TEST further down shares the suite name but not this
// fixture, and opens its own database.
class BarNameSeed : public ::testing::TestWithParam<ElementItems> {};

TEST_P(BarNameSeed, RunsFromOneWithoutGapsWithPrintableNames) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), kNames);
  const auto rows = db.query("SELECT 番号, 標準名称, 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = ?1 ORDER BY 番号",
                             {std::int64_t{GetParam().code}});
  // The row count and the check of each number work together: with 15 rows numbered i + 1, code 6
  // can have neither a gap nor a duplicate, nor an item past 15.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(GetParam().items));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(asInt(rows[i][0]), static_cast<std::int64_t>(i + 1));
    const std::string name = asText(rows[i][2]);
    EXPECT_FALSE(name.empty()) << i + 1;
    // The limit is in Shift-JIS bytes, two for a kanji and one for a half-width kana. 短辺上端部主筋 has
    // seven kanji and so reaches exactly 14.
    EXPECT_LE(platform::text::byteLength(name), 14u) << name;  // the sheets print 14 bytes
    // In a fresh seed both names are equal. The tests of the mends below build on this: a 変更名称
    // that differs is treated as the company's own and kept.
    EXPECT_EQ(asText(rows[i][1]), name);
  }
}

INSTANTIATE_TEST_SUITE_P(Elements, BarNameSeed, ::testing::ValuesIn(kElements),
                         [](const auto& info) { return "code" + std::to_string(info.param.code); });

struct NamedItem {
  int code, item;
  const char* name;
};
// Names the system itself gives its bar items.
const NamedItem kNamedItems[] = {
    {1, 16, "ｺｰﾅｰ補強筋"},    {6, 4, "ﾌｰﾌﾟ筋"},         {6, 10, "ﾌｰﾌﾟ中子筋"},    {6, 13, "柱脚補強筋P"},
    {6, 14, "柱頭補強筋P"},   {6, 15, "拘束筋"},         {7, 21, "上端主筋P"},     {7, 22, "下端主筋P"},
    {7, 23, "外端上筋ﾄｯﾌﾟP"}, {7, 24, "外端下端ﾄｯﾌﾟP"}, {7, 25, "内端上端ﾄｯﾌﾟP"}, {7, 26, "内端下端ﾄｯﾌﾟP"},
    {7, 27, "中央上端ﾄｯﾌﾟP"}, {7, 28, "中央下端ﾄｯﾌﾟP"}, {9, 27, "補強筋"},        {9, 28, "短辺上端部主筋"},
    {9, 63, "長辺端下ﾄｯﾌﾟ筋"}, {9, 65, "短辺ﾊﾝﾁ斜筋"},   {9, 68, "長辺ﾊﾝﾁﾂﾅｷﾞ筋"}, {10, 25, "床接続補強筋"},
    {14, 1, "縦主筋"},        {14, 9, "縦補強筋"},
};

TEST(BarNameSeed, KeepsTheNamesTheSystemGives) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), kNames);
  for (const auto& n : kNamedItems) {
    const auto r = db.query("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = ?1 AND 番号 = ?2",
                            {std::int64_t{n.code}, std::int64_t{n.item}});
    // One row is required before r[0][0] is read; a missing item would otherwise be an access past
    // the end.
    ASSERT_EQ(r.size(), 1u) << n.code << "/" << n.item;
    EXPECT_EQ(asText(r[0][0]), n.name) << n.code << "/" << n.item;
  }
}

// ---- standards values against their pages ------------------------------------------------

enum class Rule {
  Diameter,    // one of the 15 diameters of the pages' lists
  Pitch3,      // a whole number above 0 of at most three digits (mm)
  Hundredths,  // metres × 100 written with three digits: above 0, at most 9.99 m
  Digits2,     // a whole number above 0 of at most two digits
};
struct ValueCase {
  const char* table;
  const char* column;
  Rule rule;
};
// The rule goes with the column, not with the word in its name. "100" in 巾止ピッチ of 壁基準 is 1.00 m by
// Hundredths, while "100" in ダイヤピッチ of 柱基準 is 100 mm by Pitch3.
const ValueCase kValueCases[] = {
    {"柱基準", "ダイヤ径", Rule::Diameter},      {"柱基準", "ダイヤピッチ", Rule::Pitch3},
    {"柱基準", "フープ一般径", Rule::Diameter},  {"柱基準", "フープ一般ピッチ", Rule::Pitch3},
    {"柱基準", "フープ仕口径", Rule::Diameter},  {"柱基準", "フープ仕口ピッチ", Rule::Pitch3},
    {"壁基準", "巾止径", Rule::Diameter},        {"壁基準", "巾止ピッチ", Rule::Hundredths},
    {"梁基準", "巾止般径", Rule::Diameter},      {"梁基準", "巾止般ピッチ", Rule::Pitch3},
    {"梁基準", "巾止地径", Rule::Diameter},      {"梁基準", "巾止地ピッチ", Rule::Pitch3},
    {"梁基準", "二受般ピッチ", Rule::Hundredths}, {"梁基準", "二受地ピッチ", Rule::Hundredths},
    {"梁基準", "ＳＴ般外ピッチ", Rule::Pitch3},  {"梁基準", "ＳＴ地内ピッチ", Rule::Pitch3},
    {"梁基準", "腹般成長さ", Rule::Pitch3},      {"梁基準２", "縦補強２ピッチ", Rule::Pitch3},
    {"床基準", "巾止径", Rule::Diameter},        {"床基準", "巾止ピッチ", Rule::Hundredths},
    {"床基準", "巾止厚", Rule::Pitch3},
    {"柱基準", "スパイラル重量", Rule::Digits2}, {"柱基準", "スパイラル継手", Rule::Digits2},
    {"梁基準", "スパイラル重量", Rule::Digits2}, {"梁基準", "スパイラル継手２", Rule::Digits2},
    {"柱基準", "プレ柱最上係数１", Rule::Digits2}, {"柱基準", "かんざしピッチ", Rule::Pitch3},
};

// Decides on the text as stored, since several rules limit the number of digits written and
// leading zeros count: "020" has three digits and is 0.20 m under Hundredths.
bool passes(Rule rule, const std::string& raw) {
  std::string t = raw;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  // After the outer spaces are gone only digits may remain, so a blank value, a sign, a decimal
  // point or a space in the middle is refused before the conversion.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return false;
  const long v = std::strtol(t.c_str(), nullptr, 10);
  switch (rule) {
    case Rule::Diameter:
      // Diameters are compared as text, not as numbers: "10" is in the list, "010" is not.
      for (int d : {6, 9, 10, 13, 16, 19, 22, 25, 28, 29, 32, 35, 38, 41, 51})
        if (t == std::to_string(d)) return true;
      return false;
    case Rule::Pitch3: return t.size() <= 3 && v > 0;
    // Three digits cannot exceed 999, so the last condition merely spells out the 9.99 m limit.
    case Rule::Hundredths: return t.size() <= 3 && v > 0 && v <= 999;
    case Rule::Digits2: return t.size() <= 2 && v > 0;
  }
  // Reached only by a value outside the enumeration; it gives the function a result on every path.
  return false;
}

class StandardsSeed : public ::testing::TestWithParam<ValueCase> {};

TEST_P(StandardsSeed, PassesTheChecksOfItsPage) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), kStandardsMaster);
  // A table or column name cannot be bound as a parameter, so the names are joined into the
  // statement. They come from the constant list above.
  const auto rows = db.query(std::string("SELECT ") + GetParam().column + " FROM " + GetParam().table);
  // One row per standard. Without this check an empty table would pass the loop below.
  ASSERT_EQ(rows.size(), 5u);
  for (const auto row : rows) EXPECT_TRUE(passes(GetParam().rule, asText(row[0]))) << "\"" << asText(row[0]) << "\"";
}

INSTANTIATE_TEST_SUITE_P(Values, StandardsSeed, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return "value" + std::to_string(info.index); });

TEST(StandardsSeed, CornerCorrectionsAreThoseThePageShowsForEmptyValues) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), kStandardsMaster);
  // All three conditions sit in one count, so 5 is reached only if each of the five standards
  // holds 1, 0 and -1 together.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 雑基準 WHERE コーナー補正本数０ = 1 AND コーナー補正本数１ = 0 "
                      "AND コーナー補正本数２ = -1"),
            5);
}

// Tests the checker itself: if passes() accepted everything, the seed tests above would prove
// nothing. The refused values lie just outside the rules, such as "1000" with four digits and "0",
// which is not above 0.
TEST(StandardsSeed, CheckerRefusesWhatThePagesRefuse) {
  EXPECT_FALSE(passes(Rule::Diameter, " "));
  EXPECT_FALSE(passes(Rule::Diameter, "12"));
  EXPECT_FALSE(passes(Rule::Pitch3, "1000"));
  EXPECT_FALSE(passes(Rule::Pitch3, "0"));
  EXPECT_FALSE(passes(Rule::Hundredths, "1000"));
  EXPECT_TRUE(passes(Rule::Hundredths, "020"));
  EXPECT_FALSE(passes(Rule::Digits2, "100"));
}

// ---- the mends ---------------------------------------------------------------------------

TEST(SeedMends, HaveNothingToDoOnFreshDatabases) {
  for (const std::string& kind : tests::data::allKinds()) {
    auto db = tests::data::openKind(tests::data::sharedRoot(), kind);
    // A mend that reports itself unfinished on a fresh database would mean that the seed still
    // writes the value the mend replaces, or that its check is wrong.
    for (const auto& m : estimator::data::seedMends(kind)) EXPECT_TRUE(m.done(db)) << kind << ": " << m.name;
  }
  // The loop above passes without checking anything for a kind that has no mends, so the kinds
  // known to need some are asked for by name.
  EXPECT_FALSE(estimator::data::seedMends(kNames).empty());
  EXPECT_FALSE(estimator::data::seedMends(kStandardsMaster).empty());
  EXPECT_FALSE(estimator::data::seedMends(estimator::data::templateName()).empty());
}

// Each test builds a root of its own, because it writes old values into the masters and the shared
// root has to stay as built for the other tests. The tests start from today's seed and turn
// selected rows back to what an older seed held.
class OldSeeds : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_ / "root";
    estimator::data::buildServerRoot(root_);
  }
  platform::db::Connection open(std::string_view kind) { return tests::data::openKind(root_, kind); }
  // Upgrades, checks that every mend of the kind is done and that a second upgrade changes
  // no row.
  void upgradeTwice(platform::db::Connection& db, std::string_view kind) {
    estimator::data::upgrade(db, kind);
    for (const auto& m : estimator::data::seedMends(kind)) EXPECT_TRUE(m.done(db)) << m.name;
    // The dump after the first upgrade is the reference. A mend that inserts again or rewrites its
    // own result would make the second dump differ.
    const std::string once = tests::data::dump(db);
    estimator::data::upgrade(db, kind);
    EXPECT_EQ(tests::data::dump(db), once);
  }
  tests::TempDir dir_;
  fs::path root_;
};

TEST_F(OldSeeds, BarNamesAreFilledInAndCompanyNamesStay) {
  auto db = open(kNames);
  // Taken before the rows are deleted, so it is the number of items the upgrade has to restore.
  const auto all = count(db, "SELECT count(*) FROM 計算書鉄筋名称");
  // The older seed: slab items from 21, one item of columns and foundations, nothing for beams.
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード IN (7, 11, 12) OR (部位コード = 1 AND 番号 < 16) "
          "OR (部位コード = 6 AND 番号 < 15) OR (部位コード = 9 AND 番号 NOT BETWEEN 21 AND 68) "
          "OR (部位コード = 9 AND 番号 IN (22, 23, 24, 25, 64)) OR (部位コード = 10 AND 番号 < 21)");
  // Two company edits are laid in: a changed name on an item the older seed had, and below it an
  // item 99 beyond the seeded ones. Neither may be lost when the gaps are filled.
  db.exec("UPDATE 計算書鉄筋名称 SET 変更名称 = '社内名' WHERE 部位コード = 9 AND 番号 = 21");
  db.exec("INSERT INTO 計算書鉄筋名称 VALUES (1, 99, '社内', '社内追加', '')");
  auto mends = estimator::data::seedMends(kNames);
  // Relies on the mend that fills in missing names being first in the list; reordering the mends
  // needs a change here too.
  EXPECT_FALSE(mends[0].done(db));
  upgradeTwice(db, kNames);
  // Every deleted item is back, and the one extra row is the company's item 99.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 計算書鉄筋名称"), all + 1);
  EXPECT_EQ(asText(db.query("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 9 AND 番号 = 21")[0][0]), "社内名");
  EXPECT_EQ(asText(db.query("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 1 AND 番号 = 99")[0][0]), "社内追加");
  EXPECT_EQ(asText(db.query("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 7 AND 番号 = 14")[0][0]), "ｽﾀｰﾗｯﾌﾟ");
}

TEST_F(OldSeeds, SlabPairRowNamesAreRewrittenWhereTheOldNameIsLeft) {
  auto db = open(kNames);
  // Item 15 holds the old name in both columns, so both are rewritten. Item 16 holds it only in
  // 標準名称, so that column changes and the company's 変更名称 stays: the two columns are judged apart.
  db.exec("UPDATE 計算書鉄筋名称 SET 標準名称 = '短辺柱列筋', 変更名称 = '短辺柱列筋' WHERE 部位コード = 9 AND 番号 = 15");
  db.exec("UPDATE 計算書鉄筋名称 SET 標準名称 = '長辺柱列筋', 変更名称 = '社内名' WHERE 部位コード = 9 AND 番号 = 16");
  upgradeTwice(db, kNames);
  const auto names = [&](int item) {
    const auto r = db.query("SELECT 標準名称, 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 9 AND 番号 = ?1", {std::int64_t{item}});
    return asText(r[0][0]) + "/" + asText(r[0][1]);
  };
  EXPECT_EQ(names(15), "短辺追加筋/短辺追加筋");
  EXPECT_EQ(names(16), "長辺追加筋/社内名");
}

TEST_F(OldSeeds, WallSlitAxialBarNameIsRewrittenWhereTheOldNameIsLeft) {
  auto db = open(kNames);
  db.exec("UPDATE 計算書鉄筋名称 SET 標準名称 = 'ｽﾘｯﾄ横筋', 変更名称 = '社内名' WHERE 部位コード = 10 AND 番号 = 20");
  // Item 11 is given the same old text as item 20. The mend has to go by the item number as well
  // as by the text, or it would rename a bar that is rightly called this.
  db.exec("UPDATE 計算書鉄筋名称 SET 標準名称 = 'ｽﾘｯﾄ横筋', 変更名称 = 'ｽﾘｯﾄ横筋' WHERE 部位コード = 10 AND 番号 = 11");
  upgradeTwice(db, kNames);
  const auto names = [&](int item) {
    const auto r = db.query("SELECT 標準名称, 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 番号 = ?1", {std::int64_t{item}});
    return asText(r[0][0]) + "/" + asText(r[0][1]);
  };
  EXPECT_EQ(names(20), "ｽﾘｯﾄ軸補強筋/社内名");
  EXPECT_EQ(names(11), "ｽﾘｯﾄ横筋/ｽﾘｯﾄ横筋");  // another item keeps whatever it holds
}

TEST_F(OldSeeds, ParapetTopAndBottomNamesAreRewrittenWhereTheOldNameIsLeft) {
  auto db = open(kNames);
  // Items 5 and 6 start from one and the same old name but get different new ones, 上部筋 and 下部筋, so
  // the new name depends on the item number.
  db.exec("UPDATE 計算書鉄筋名称 SET 標準名称 = '横補強筋', 変更名称 = '横補強筋' WHERE 部位コード = 14 AND 番号 = 5");
  db.exec("UPDATE 計算書鉄筋名称 SET 標準名称 = '横補強筋', 変更名称 = '社内名' WHERE 部位コード = 14 AND 番号 = 6");
  upgradeTwice(db, kNames);
  const auto names = [&](int item) {
    const auto r = db.query("SELECT 標準名称, 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 14 AND 番号 = ?1", {std::int64_t{item}});
    return asText(r[0][0]) + "/" + asText(r[0][1]);
  };
  EXPECT_EQ(names(5), "上部筋/上部筋");
  EXPECT_EQ(names(6), "下部筋/社内名");
  EXPECT_EQ(names(9), "縦補強筋/縦補強筋");  // the name the system gives the corner bars
  EXPECT_EQ(names(4), "横主筋/横主筋");  // a name no older seed got wrong stays
}

TEST_F(OldSeeds, AProjectGetsItsMissingItemsButAnEmptyTableStaysEmpty) {
  const std::string kind(estimator::data::templateName());
  auto db = open(kind);
  upgradeTwice(db, kind);
  // The template's table is empty and has to stay so: a new project copies this table whole from
  // its master, and rows filled in here would already be standing there.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 計算書鉄筋名称"), 0);
  // A single row is enough for the table to count as in use. The next upgrade adds items 1 to 14
  // of code 6 and leaves this item 15 with its site name, which gives the 15 rows expected below.
  db.exec("INSERT INTO 計算書鉄筋名称 VALUES (6, 15, '拘束筋', '現場名', 'RB')");
  upgradeTwice(db, kind);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 計算書鉄筋名称 WHERE 部位コード = 6"), 15);
  EXPECT_EQ(asText(db.query("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 6 AND 番号 = 15")[0][0]), "現場名");
  EXPECT_EQ(asText(db.query("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 6 AND 番号 = 1")[0][0]), "主筋");
}

TEST_F(OldSeeds, StandardsValuesAreMendedOnlyWhereTheOldSeedValueIsLeft) {
  auto db = open(kStandardsMaster);
  // Every standard holds the old seed values; standard 2 was edited by the company.
  db.exec("UPDATE 柱基準 SET ダイヤ径 = ' ', ダイヤピッチ = ' '");
  // These old values break the rules of their pages: '1000' has four digits where three are
  // allowed, and the weight 100 has three where two are allowed.
  db.exec("UPDATE 壁基準 SET 巾止ピッチ = '1000'");
  db.exec("UPDATE 梁基準 SET 巾止般ピッチ = '1000', 巾止地ピッチ = '1000'");
  db.exec("UPDATE 雑基準 SET コーナー補正本数０ = 0, コーナー補正本数１ = 0, コーナー補正本数２ = 0");
  db.exec("UPDATE 柱基準 SET スパイラル重量 = 100");
  db.exec("UPDATE 梁基準 SET スパイラル重量 = 100");
  // Standard 2 keeps the blank ダイヤピッチ beside its edited diameter. The mend goes column by column
  // here: 13 stays and the pitch still becomes 100.
  db.exec("UPDATE 柱基準 SET ダイヤ径 = '13' WHERE 計算基準 = 2");
  db.exec("UPDATE 壁基準 SET 巾止ピッチ = '050' WHERE 計算基準 = 2");
  db.exec("UPDATE 梁基準 SET 巾止地ピッチ = '500' WHERE 計算基準 = 2");
  // The three corner corrections are judged as a set, unlike the diameter and pitch. Standard 2
  // now holds 1, 0, 0, which is no longer the old 0, 0, 0, so its last value stays 0 and does not
  // become -1.
  db.exec("UPDATE 雑基準 SET コーナー補正本数０ = 1 WHERE 計算基準 = 2");
  db.exec("UPDATE 梁基準 SET スパイラル重量 = 80 WHERE 計算基準 = 2");
  // Every mend must see work before the upgrade; one added to this master without an old value
  // laid in above fails here.
  for (const auto& m : estimator::data::seedMends(kStandardsMaster)) EXPECT_FALSE(m.done(db)) << m.name;
  upgradeTwice(db, kStandardsMaster);
  struct Expect {
    const char* sql;
    std::int64_t rows;
  };
  // The counts split the five standards into those mended and the edited one: 4 and 1 where
  // standard 2 was changed, 5 where it held the old value like the rest.
  const Expect expected[] = {
      {"SELECT count(*) FROM 柱基準 WHERE ダイヤ径 = '10' AND ダイヤピッチ = '100'", 4},
      {"SELECT count(*) FROM 柱基準 WHERE 計算基準 = 2 AND ダイヤ径 = '13' AND ダイヤピッチ = '100'", 1},
      {"SELECT count(*) FROM 壁基準 WHERE 巾止ピッチ = '100'", 4},
      {"SELECT count(*) FROM 壁基準 WHERE 計算基準 = 2 AND 巾止ピッチ = '050'", 1},
      {"SELECT count(*) FROM 梁基準 WHERE 巾止般ピッチ = '900'", 5},
      {"SELECT count(*) FROM 梁基準 WHERE 巾止地ピッチ = '900'", 4},
      {"SELECT count(*) FROM 梁基準 WHERE 計算基準 = 2 AND 巾止地ピッチ = '500'", 1},
      {"SELECT count(*) FROM 雑基準 WHERE コーナー補正本数０ = 1 AND コーナー補正本数１ = 0 AND コーナー補正本数２ = -1", 4},
      {"SELECT count(*) FROM 柱基準 WHERE スパイラル重量 = 50", 5},
      {"SELECT count(*) FROM 梁基準 WHERE スパイラル重量 = 50", 4},
      {"SELECT count(*) FROM 梁基準 WHERE 計算基準 = 2 AND スパイラル重量 = 80", 1},
      {"SELECT count(*) FROM 雑基準 WHERE 計算基準 = 2 AND コーナー補正本数０ = 1 AND コーナー補正本数２ = 0", 1},
  };
  for (const auto& e : expected) EXPECT_EQ(count(db, e.sql), e.rows) << e.sql;
}

TEST_F(OldSeeds, AProjectsStandardsRowIsMendedLikeTheMasters) {
  const std::string kind(estimator::data::templateName());
  auto db = open(kind);
  // A project's row is keyed by キー and not by 計算基準, so the mend must find it by the old value
  // alone. '1000' becomes '100', as in the master.
  db.exec("INSERT INTO 壁基準 (キー, 巾止ピッチ) VALUES (1, '1000')");
  upgradeTwice(db, kind);
  EXPECT_EQ(asText(db.query("SELECT 巾止ピッチ FROM 壁基準")[0][0]), "100");
}

}  // namespace

// ---- print order of the kinds of quantity -----------------------------------------------

namespace {

// Writes each row as code|order|comparison, sorted by 部材コード集計順, so one comparison of lists checks
// values, sequence and number of rows. NULL is spelled out to keep it apart from an empty text.
std::vector<std::string> printKinds(platform::db::Connection& db) {
  std::vector<std::string> out;
  for (const auto row : db.query("SELECT 部材コード, 部材コード集計順, 部材コード比較順 FROM 印刷用部材コード ORDER BY 部材コード集計順"))
    out.push_back(asText(row[0]) + "|" + asText(row[1]) + "|" + (platform::db::isNull(row[2]) ? "NULL" : asText(row[2])));
  return out;
}

// The order runs from 1 to 8 without following the codes: "7|5|4" is code 7 in fifth place. Codes
// 4, 7 and 9 share the comparison value 4, and codes 5 and 6 have none.
const std::vector<std::string> kPrintKinds{"1|1|1", "2|2|2", "3|3|3", "4|4|4", "7|5|4", "9|6|4", "5|7|NULL", "6|8|NULL"};


TEST(PrintKinds, TheTemplateHoldsThePrintOrderOfEveryKind) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), estimator::data::templateName());
  EXPECT_EQ(printKinds(db), kPrintKinds);
}

TEST_F(OldSeeds, AProjectWithoutPrintOrderGetsItAndKeepsRowsItHas) {
  const std::string kind(estimator::data::templateName());
  auto db = open(kind);
  db.exec("DELETE FROM 印刷用部材コード");
  upgradeTwice(db, kind);
  EXPECT_EQ(printKinds(db), kPrintKinds);
  // Leaves code 3 alone in the table and gives it an order that the seed never uses, so an
  // overwritten row would show.
  db.exec("DELETE FROM 印刷用部材コード WHERE 部材コード <> 3");
  db.exec("UPDATE 印刷用部材コード SET 部材コード集計順 = 9");
  // Called directly on a partly filled table: the seven missing codes are added, which makes 8
  // rows, and code 3 keeps its 9.
  estimator::data::seedPrintKinds(db);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 印刷用部材コード"), 8);
  // The query selects the order itself, so count() hands back that stored number here and not a
  // number of rows.
  EXPECT_EQ(count(db, "SELECT 部材コード集計順 FROM 印刷用部材コード WHERE 部材コード = 3"), 9);
}

TEST_F(OldSeeds, WallDiameterCodesBecomeWarningsWhereTheOldLevelIsLeft) {
  const std::string kind = "ＲＣエラーファイル";
  auto db = open(kind);
  // Reads the first row without checking for one, so it may be called only while the code is in
  // the table.
  const auto level = [&](const char* code) {
    return asText(db.query("SELECT レベル FROM エラーＦ WHERE エラーNO = ?1", {std::string(code)})[0][0]);
  };
  // An older master: W10400 at E; the company set W10420 to F, which stays.
  db.exec("UPDATE エラーＦ SET レベル = 'E' WHERE エラーNO = 'W10400'");
  db.exec("UPDATE エラーＦ SET レベル = 'F' WHERE エラーNO = 'W10420'");
  auto mends = estimator::data::seedMends(kind);
  ASSERT_EQ(mends.size(), 1u);
  // W10400 at E is enough to leave the mend open. After the upgrade it is W, while the F of W10420
  // is not the old level and is kept.
  EXPECT_FALSE(mends[0].done(db));
  upgradeTwice(db, kind);
  EXPECT_EQ(level("W10400"), "W");
  EXPECT_EQ(level("W10420"), "F");
  // A master without the row has nothing to mend.
  db.exec("DELETE FROM エラーＦ WHERE エラーNO = 'W10400'");
  // A missing row counts as done: this mend changes a level that is there and does not bring back
  // a code that was removed.
  EXPECT_TRUE(mends[0].done(db));
}

}  // namespace
