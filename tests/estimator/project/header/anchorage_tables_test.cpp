// Anchorage rule lengths and texts, and the filling of the missing strength and material pairs.
#include <gtest/gtest.h>

#include "estimator/project/header/anchorage_tables.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;
using platform::numeric::Currency;

// d is the bar diameter in millimetres and the result is in metres: 40 diameters at d 16 are 40 ×
// 16 / 1000 = 0.64.
struct RuleCase {
  h::AnchorageRule rule;
  int d;
  double metres;
  const char* text;
};
class Rule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(Rule, LengthAndText) {
  EXPECT_NEAR(h::anchorageRuleLength(GetParam().rule, GetParam().d), GetParam().metres, 1e-12);
  EXPECT_EQ(h::anchorageRuleText(GetParam().rule), GetParam().text);
}
// A kind 4 rule takes the larger of its two parts. At d 10 its 40 diameters give 0.40, so the
// fixed 0.50 holds; at d 16 they give 0.64 and win. Kinds 1 and 5 give length 0 and an empty text
// even though multiples and a length are filled in.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Rule,
    ::testing::Values(RuleCase{{2, 40, {}, 0, {}}, 16, 0.64, "40d"},
                      RuleCase{{3, 0, Currency::fromDouble(0.5), 0, {}}, 16, 0.5, "0.50m"},
                      RuleCase{{4, 0, {}, 40, Currency::fromDouble(0.5)}, 10, 0.5, "40d | 0.50m"},
                      RuleCase{{4, 0, {}, 40, Currency::fromDouble(0.5)}, 16, 0.64, "40d | 0.50m"},
                      // "0.00" rounds half up: 0.125 shows 0.13, 0.345 (its double below) 0.35
                      RuleCase{{3, 0, Currency::parse("0.125"), 0, {}}, 16, 0.125, "0.13m"},
                      RuleCase{{4, 0, {}, 10, Currency::parse("0.345")}, 16, 0.345, "10d | 0.35m"},
                      RuleCase{{1, 40, Currency::fromDouble(1), 40, {}}, 16, 0, ""},
                      RuleCase{{5, 40, Currency::fromDouble(1), 40, {}}, 16, 0, ""}));

TEST(AnchoragePairs, AnEmptyTableGetsEveryPairOfKindTwoWithZerosAndNullMultiples) {
  tests::ServerFixture f;
  auto p = f.project();
  EXPECT_EQ(h::fillMissingAnchoragePairs(p), 1225);
  EXPECT_EQ(p.query("SELECT * FROM 物件概要４").size(), 1225u);
  // The count with this filter must equal the whole table, so no row may differ. The multiples
  // need IS NULL, because a comparison with = never matches a null.
  EXPECT_EQ(p.query("SELECT * FROM 物件概要４ WHERE Ｓ１タイプ = 2 AND Ｓ４タイプ = 2 AND Ｓ２長さ = 0 AND Ｓ４かつ長さ = 0 "
                    "AND L1h径倍 IS NULL AND Lb径倍 IS NULL").size(),
            1225u);
  // The return value counts the rows added, so a second run over a full table gives 0 and the fill
  // can be repeated.
  EXPECT_EQ(h::fillMissingAnchoragePairs(p), 0);
}

TEST(AnchoragePairs, PresentPairsKeepTheirRules) {
  tests::ServerFixture f;
  auto p = f.project();
  // One pair is taken before the fill, which leaves 1225 - 1 = 1224 to add.
  p.exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード, Ｓ１タイプ, Ｓ１長さ) VALUES ('3', 'A', 3, 0.75)");
  EXPECT_EQ(h::fillMissingAnchoragePairs(p), 1224);
  const auto r = p.query("SELECT Ｓ１タイプ, Ｓ１長さ FROM 物件概要４ WHERE コンクリート強度 = '3' AND 材種コード = 'A'");
  // Exactly one row for the pair shows that the fill did not add a second one beside it.
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].integer("Ｓ１タイプ"), 3);
}

}  // namespace
