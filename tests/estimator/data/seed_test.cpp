// Seed contents the system relies on: fixed row counts, complete grids in key order, a
// standards row for every standard, no anchorage rule that computes a length of zero, and
// the generated per-country tables.
#include <gtest/gtest.h>

#include "estimator/data/international.h"
#include "estimator/data/schema.h"
#include "estimator/data/seed.h"
#include "tests/estimator/data/data_fixture.h"

namespace {

using platform::db::asDouble;
using platform::db::asText;
using tests::data::count;

struct CountCase {
  const char* master;
  const char* sql;
  std::int64_t rows;
};
const CountCase kCounts[] = {
    {"ＲＣ名称マスター", "SELECT count(*) FROM 部位名称", 15},
    {"ＲＣ名称マスター", "SELECT count(*) FROM 溶接名称", 4},
    {"ＲＣ名称マスター", "SELECT count(*) FROM ワイヤー名称", 6},
    {"ＲＣ名称マスター", "SELECT count(*) FROM 躯体区分名称 WHERE 躯体区分コード BETWEEN 1 AND 99", 99},
    {"ＲＣ名称マスター", "SELECT count(*) FROM 国名称", 5},
    {"ＲＣ名称マスター", "SELECT count(*) FROM 外構名称 WHERE 外構コード BETWEEN 80 AND 99", 20},
    {"ＲＣ名称マスター", "SELECT count(*) FROM 計算基準名称 WHERE コード BETWEEN 0 AND 4", 5},
    {"ＲＣ名称マスター", "SELECT count(*) FROM 鉄筋名称", 35},
    {"ＲＣ名称マスター", "SELECT count(*) FROM コンクリート名称", 35},
    {"ＲＣ名称マスター", "SELECT count(*) FROM 型枠名称", 35},
    {"ＲＣ名称マスター", "SELECT count(*) FROM 計算書鉄筋名称２", 99},
    {"ＲＣ名称マスター", "SELECT count(*) FROM 計算書鉄筋名称 WHERE 部位コード = 14", 9},
    {"ＲＣ名称マスター", "SELECT count(*) FROM 計算書鉄筋名称 WHERE 部位コード = 9 AND 番号 BETWEEN 27 AND 63", 37},
    {"ＲＣ構造マスター", "SELECT count(*) FROM 構造ﾏｽﾀｰ", 9},
    {"ＲＣ用途マスター", "SELECT count(*) FROM 用途ﾏｽﾀｰ", 99},
    {"ＲＣ単位マスター", "SELECT count(*) FROM 単位ﾏｽﾀｰ", 99},
    {"ＲＣ土工事マスター", "SELECT count(*) FROM 地業基準", 5},
    {"ＲＣ基本情報", "SELECT count(*) FROM 拾い入力画面選択2 WHERE キー BETWEEN 1 AND 26", 26},
    {"ＲＣ基本情報", "SELECT count(*) FROM 計算情報", 1},
    {"ＲＣ基本情報", "SELECT count(*) FROM 拾い入力画面選択", 1},
    {"ＲＣ定尺マスター", "SELECT count(*) FROM 定尺", 1},
    {"ＲＣロス率マスター", "SELECT count(*) FROM ロス率 WHERE ロス率 = 4", 525},
    {"ＲＣ単重マスター", "SELECT count(*) FROM 単重", 2625},
    {"ＲＣフックマスター", "SELECT count(*) FROM \"１８０\"", 2625},
    {"ＲＣ定着マスター", "SELECT count(*) FROM 定着", 6125},
    {"ＲＣ基準値マスター", "SELECT count(*) FROM 物件概要５", 525},
    {"ＲＣ基準値マスター", "SELECT count(*) FROM 床フカシ基準", 1},
    {"ＲＣ基準値マスター", "SELECT count(*) FROM 梁フカシ基準 WHERE キー IN (0, 1)", 2},
    {"ＲＣロス率マスター", "SELECT count(*) FROM 国際ロス率 WHERE ロス率 = 4", 910},
    {"ＲＣ単重マスター", "SELECT count(*) FROM 国際単重", 4550},
    {"ＲＣフックマスター", "SELECT count(*) FROM 国際１８０", 4550},
    {"ＲＣ部位別基準マスター", "SELECT count(*) FROM 国際部位径別継手設定", 650},
    {"ＲＣ基準値マスター", "SELECT count(*) FROM 国際物件概要５", 910},
    {"ＲＣエラーファイル", "SELECT count(*) FROM エラーＦ WHERE レベル IN ('F', 'E', 'W')", 3752},
};

class SeedCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SeedCount, HoldsTheRowsTheCodeRelieson) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), GetParam().master);
  EXPECT_EQ(count(db, GetParam().sql), GetParam().rows) << GetParam().sql;
}

INSTANTIATE_TEST_SUITE_P(Counts, SeedCount, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Standards, EveryTableHasOneRowForEachStandard) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), "ＲＣ部位別基準マスター");
  for (const std::string& t : estimator::data::standardsTables()) {
    if (t == "部位径別継手設定") continue;
    SCOPED_TRACE(t);
    EXPECT_EQ(count(db, "SELECT count(*) FROM \"" + t + "\""), 5);
    EXPECT_EQ(count(db, "SELECT count(DISTINCT 計算基準) FROM \"" + t + "\" WHERE 計算基準 BETWEEN 0 AND 4"), 5);
  }
}

TEST(Standards, EveryStandardHasItsJointSettings) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), "ＲＣ部位別基準マスター");
  for (int s = 0; s < 5; ++s)
    for (int e : {3, 4, 6, 7, 8}) {
      auto rows = db.query("SELECT 径, 継手タイプ FROM 部位径別継手設定 WHERE 計算基準 = ?1 AND 部位コード = ?2 ORDER BY 径",
                           {std::int64_t{s}, std::int64_t{e}});
      ASSERT_EQ(rows.size(), estimator::data::kDomesticDiameters.size()) << s << "/" << e;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const int d = static_cast<int>(platform::db::asInt(rows[i][0]));
        EXPECT_EQ(d, estimator::data::kDomesticDiameters[i]);
        // no lap joints from D35 on
        EXPECT_EQ(platform::db::asInt(rows[i][1]), d <= 16 ? 0 : d <= 32 ? 1 : 2) << d;
      }
    }
}

// Master screens place rows by position: every grid must be complete, so that each
// (standard, material) holds the 15 diameters and each standard the 35 materials.
struct GridCase {
  const char* master;
  const char* table;
  const char* group;  // columns whose every combination must be present
  std::int64_t groups, perGroup;
};
const GridCase kGrids[] = {
    {"ＲＣ単重マスター", "単重", "計算基準, 材種コード", 175, 15},
    {"ＲＣフックマスター", "１８０", "計算基準, 材種コード", 175, 15},
    {"ＲＣロス率マスター", "ロス率", "材種コード", 35, 15},
    {"ＲＣ定着マスター", "定着", "計算基準, コンクリート強度", 175, 35},
    {"ＲＣ基準値マスター", "物件概要５", "コンクリート強度", 35, 15},
    {"ＲＣ単重マスター", "国際単重", "国コード, 材種コード", 175, 26},
    {"ＲＣフックマスター", "国際１８０", "国コード, 材種コード", 175, 26},
    {"ＲＣロス率マスター", "国際ロス率", "材種コード", 35, 26},
    {"ＲＣ基準値マスター", "国際物件概要５", "コンクリート強度", 35, 26},
};

class CompleteGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(CompleteGrid, HasEveryCombination) {
  const auto& c = GetParam();
  auto db = tests::data::openKind(tests::data::sharedRoot(), c.master);
  auto rows = db.query(std::string("SELECT count(*) FROM \"") + c.table + "\" GROUP BY " + c.group);
  EXPECT_EQ(static_cast<std::int64_t>(rows.size()), c.groups);
  for (auto r : rows) EXPECT_EQ(platform::db::asInt(r[0]), c.perGroup);
}

INSTANTIATE_TEST_SUITE_P(Grids, CompleteGrid, ::testing::ValuesIn(kGrids),
                         [](const auto& info) { return "grid" + std::to_string(info.index); });

// The seed files themselves list their rows in key order, so that a grid read in file order
// is the grid read in key order.
TEST(SeedFiles, ListLargeGridsInKeyOrder) {
  const std::pair<const char*, const char*> grids[] = {
      {"ＲＣ単重マスター", "単重"}, {"ＲＣフックマスター", "１８０"}, {"ＲＣロス率マスター", "ロス率"},
      {"ＲＣ定着マスター", "定着"}, {"ＲＣ基準値マスター", "物件概要５"}};
  for (const auto& [master, table] : grids) {
    SCOPED_TRACE(table);
    const auto seed = estimator::data::seedOf(master, table);
    ASSERT_TRUE(seed);
    auto key = [&](const auto& row) {
      std::vector<std::string> k;
      for (std::size_t i = 0; i < 3 && i < row.size(); ++i) {
        std::string v = *row[i];
        // diameters compare as numbers
        k.push_back(v.size() < 3 && std::isdigit(static_cast<unsigned char>(v[0])) ? std::string(3 - v.size(), '0') + v : v);
      }
      return k;
    };
    for (std::size_t i = 1; i < seed->rows.size(); ++i) EXPECT_LT(key(seed->rows[i - 1]), key(seed->rows[i])) << i;
  }
}

TEST(SeedFiles, AuthoredTablesAreMarkedAsCompanyDefaults) {
  // Every seed whose values were chosen here, rather than fixed by the system, says so.
  const std::vector<std::pair<std::string, std::string>> fixed = {
      {"ＲＣ名称マスター", "国名称"}, {"ＲＣ名称マスター", "外構名称"}, {"ＲＣ基準値マスター", "床フカシ基準"}};
  for (const std::string& m : estimator::data::masterNames())
    for (const auto& s : estimator::data::seedsOf(m)) {
      const bool isFixed = std::find(fixed.begin(), fixed.end(), std::make_pair(m, s.table)) != fixed.end();
      EXPECT_EQ(s.companyDefaults, !isFixed) << m << "/" << s.table;
    }
}

TEST(Anchorage, NoRuleComputesALengthOfZero) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), "ＲＣ定着マスター");
  for (const char* n : {"１", "２", "３", "４"}) {
    SCOPED_TRACE(n);
    const std::string s = std::string("Ｓ") + n;
    EXPECT_EQ(count(db, "SELECT count(*) FROM 定着 WHERE NOT ((" + s + "タイプ = 2 AND " + s + "径倍 > 0) OR (" + s +
                            "タイプ = 3 AND " + s + "長さ > 0) OR (" + s + "タイプ = 4 AND (" + s + "かつ径倍 > 0 OR " + s +
                            "かつ長さ > 0)))"),
              0);
  }
  for (const char* c : {"L1h径倍", "L2h径倍", "L3h径倍", "La径倍", "Lb径倍"})
    EXPECT_EQ(count(db, std::string("SELECT count(*) FROM 定着 WHERE ifnull(") + c + ", 0) <= 0"), 0) << c;
}

struct AnchorCase {
  int standard;
  const char* strength;  // 3: Fc24
  const char* material;  // 4: SD345
  const char* column;
  int value;
};
const AnchorCase kAnchors[] = {
    {0, "3", "4", "Ｓ１径倍", 40}, {0, "3", "4", "Ｓ２径倍", 35}, {1, "3", "4", "Ｓ２径倍", 40},
    {0, "1", "3", "Ｓ１径倍", 45}, {0, "3", "4", "La径倍", 20},  {0, "3", "4", "Lb径倍", 15},
    {0, "3", "4", "Ｓ３径倍", 20}, {0, "3", "4", "Ｓ４かつ径倍", 10}, {0, "1", "5", "Ｓ１径倍", 50},
};

class AnchorageValue : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorageValue, FollowsThePublicTables) {
  const auto& c = GetParam();
  auto db = tests::data::openKind(tests::data::sharedRoot(), "ＲＣ定着マスター");
  auto r = db.query(std::string("SELECT ") + c.column +
                        " FROM 定着 WHERE 計算基準 = ?1 AND コンクリート強度 = ?2 AND 材種コード = ?3",
                    {std::int64_t{c.standard}, std::string(c.strength), std::string(c.material)});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(platform::db::asInt(r[0][0]), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cells, AnchorageValue, ::testing::ValuesIn(kAnchors),
                         [](const auto& info) { return "cell" + std::to_string(info.index); });

struct WeightCase {
  const char* master;
  const char* sql;
  double value;
};
const WeightCase kValues[] = {
    {"ＲＣ単重マスター", "SELECT 重量 FROM 単重 WHERE 計算基準 = 3 AND 材種コード = '4' AND 径 = 13", 0.995},
    {"ＲＣ単重マスター", "SELECT 重量 FROM 単重 WHERE 計算基準 = 0 AND 材種コード = '1' AND 径 = 13", 1.04},
    {"ＲＣ単重マスター", "SELECT 重量 FROM 単重 WHERE 計算基準 = 0 AND 材種コード = '4' AND 径 = 28", 0.0},
    {"ＲＣフックマスター", "SELECT フック長さ FROM \"１８０\" WHERE 計算基準 = 0 AND 材種コード = '4' AND 径 = 19", 0.23},
    {"ＲＣフックマスター", "SELECT フック長さ FROM \"１８０\" WHERE 計算基準 = 0 AND 材種コード = '5' AND 径 = 19", 0.26},
    {"ＲＣフックマスター", "SELECT フック長さ FROM \"１８０\" WHERE 計算基準 = 0 AND 材種コード = '4' AND 径 = 51", 0.68},
    {"ＲＣ単重マスター", "SELECT 重量 FROM 国際単重 WHERE 国コード = 0 AND 材種コード = 'F' AND 径 = 6", 0.0},
    {"ＲＣ単重マスター", "SELECT 重量 FROM 国際単重 WHERE 国コード = 0 AND 材種コード = 'E' AND 径 = 6", 0.222},
    {"ＲＣ単重マスター", "SELECT 重量 FROM 国際単重 WHERE 国コード = 1 AND 材種コード = '8' AND 径 = 50", 15.42},
    {"ＲＣ単重マスター", "SELECT 重量 FROM 国際単重 WHERE 国コード = 1 AND 材種コード = 'Z' AND 径 = 50", 15.447},
    {"ＲＣ単重マスター", "SELECT 重量 FROM 国際単重 WHERE 国コード = 2 AND 材種コード = '1' AND 径 = 6", 0.249},
    {"ＲＣ単重マスター", "SELECT 重量 FROM 国際単重 WHERE 国コード = 4 AND 材種コード = 'Z' AND 径 = 57", 20.284},
    {"ＲＣフックマスター", "SELECT フック長さ FROM 国際１８０ WHERE 国コード = 1 AND 材種コード = 'M' AND 径 = 8", 0.0},
    {"ＲＣフックマスター", "SELECT フック長さ FROM 国際１８０ WHERE 国コード = 1 AND 材種コード = 'L' AND 径 = 8", 0.08},
    {"ＲＣフックマスター", "SELECT フック長さ FROM 国際１８０ WHERE 国コード = 1 AND 材種コード = 'R' AND 径 = 12", 0.0},
    {"ＲＣフックマスター", "SELECT フック長さ FROM 国際１８０ WHERE 国コード = 1 AND 材種コード = 'G' AND 径 = 22", 0.26},
    {"ＲＣフックマスター", "SELECT フック長さ FROM 国際１８０ WHERE 国コード = 1 AND 材種コード = 'A' AND 径 = 50", 0.59},
    {"ＲＣフックマスター", "SELECT フック長さ FROM 国際１８０ WHERE 国コード = 2 AND 材種コード = 'Z' AND 径 = 57", 0.68},
    {"ＲＣフックマスター", "SELECT sum(フック長さ) FROM 国際１８０ WHERE 国コード IN (3, 4)", 0.0},
};

class SeedValue : public ::testing::TestWithParam<WeightCase> {};

TEST_P(SeedValue, IsStoredAsTabulated) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), GetParam().master);
  auto r = db.query(GetParam().sql);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(asDouble(r[0][0]), GetParam().value, 1e-9) << GetParam().sql;
}

INSTANTIATE_TEST_SUITE_P(Values, SeedValue, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return "value" + std::to_string(info.index); });

TEST(International, JointKindsAndMaterialsFollowTheDiameterBands) {
  auto standards = tests::data::openKind(tests::data::sharedRoot(), "ＲＣ部位別基準マスター");
  EXPECT_EQ(count(standards, "SELECT count(*) FROM 国際部位径別継手設定 WHERE 継手タイプ = 0"), 225);
  EXPECT_EQ(count(standards, "SELECT count(*) FROM 国際部位径別継手設定 WHERE 継手タイプ = 1"), 200);
  EXPECT_EQ(count(standards, "SELECT count(*) FROM 国際部位径別継手設定 WHERE 継手タイプ = 2"), 225);
  auto values = tests::data::openKind(tests::data::sharedRoot(), "ＲＣ基準値マスター");
  for (auto [d, m] : {std::pair{18, "3"}, {19, "4"}, {28, "4"}, {29, "5"}})
    EXPECT_EQ(count(values, "SELECT count(*) FROM 国際物件概要５ WHERE 径 = " + std::to_string(d) + " AND 材種コード = '" + m + "'"),
              35);
  // country 4 repeats country 3 in every row
  auto w = tests::data::openKind(tests::data::sharedRoot(), "ＲＣ単重マスター");
  EXPECT_EQ(count(w, "SELECT count(*) FROM 国際単重 a JOIN 国際単重 b ON a.材種コード = b.材種コード AND a.径 = b.径 "
                     "WHERE a.国コード = 3 AND b.国コード = 4 AND a.重量 = b.重量"),
            910);
}

TEST(NameTables, ElementNamesAndBarNamesAreThoseTheSystemPrints) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), "ＲＣ名称マスター");
  auto e = db.query("SELECT 部位文字, 標準名称, 垂直水平指示 FROM 部位名称 ORDER BY 部位コード");
  ASSERT_EQ(e.size(), 15u);
  EXPECT_EQ(asText(e[2][0]), "FG");
  EXPECT_EQ(asText(e[13][1]), "ﾊﾟﾗﾍﾟｯﾄ");
  EXPECT_EQ(platform::db::asInt(e[12][2]), 1);
  EXPECT_EQ(asText(db.query("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 9 AND 番号 = 67")[0][0]), "短辺ﾊﾝﾁﾂﾅｷﾞ筋");
  EXPECT_EQ(asText(db.query("SELECT 国名称 FROM 国名称 WHERE 国コード = 0")[0][0]), "ＱＡＴＡＲ");
  EXPECT_EQ(asText(db.query("SELECT 名称 FROM 外構名称 WHERE 外構コード = 99")[0][0]), "外構20");
}

TEST(SeedParser, ReadsNullsEscapesAndTrailingBlanks) {
  const auto s = estimator::data::parseSeed("# defaults: test\n#more\na\tb\tc\n\\N\tx\\ty \t\n", "t.tsv", "t");
  EXPECT_TRUE(s.companyDefaults);
  ASSERT_EQ(s.rows.size(), 1u);
  EXPECT_FALSE(s.rows[0][0]);
  EXPECT_EQ(*s.rows[0][1], "x\ty ");
  EXPECT_EQ(*s.rows[0][2], "");
  EXPECT_THROW(estimator::data::parseSeed("a\tb\n1\n", "bad.tsv", "t"), std::runtime_error);
}

}  // namespace
