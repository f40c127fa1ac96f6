// Lengths typed in metres and kept in three cells: the units digit and two digits of hundredths.
#include <gtest/gtest.h>

#include "estimator/lists/common/metre_cells.h"

namespace {

using namespace estimator::lists::common;

// `cells` is three characters, the units digit blank below one metre: 0.5 gives " 50".
struct MetreCase {
  const char* name;
  const char* metres;
  const char* cells;  // nullptr: no number
};

class MetreCells : public testing::TestWithParam<MetreCase> {};

TEST_P(MetreCells, UnitsAndHundredths) {
  // The second argument is what a zero length returns, here three blanks.
  const auto cells = metreCells(GetParam().metres, "   ");
  if (!GetParam().cells) {
    EXPECT_FALSE(cells);
    return;
  }
  // Stops here on an empty result, which the next line would otherwise dereference.
  ASSERT_TRUE(cells);
  EXPECT_EQ(*cells, GetParam().cells);
  // What the box shows of the cells again.
  if (*cells != "   ") {
    // Zero is left out because its blank cells read back as empty text.
    EXPECT_EQ(metreText(*cells), metreBoxText(GetParam().metres));
  }
}

// Rounding to hundredths carries into the units digit: 0.999 becomes 1.00, so "100".
INSTANTIATE_TEST_SUITE_P(Lengths, MetreCells,
                         testing::Values(MetreCase{"OneAndAQuarter", "1.25", "125"}, MetreCase{"Half", "0.5", " 50"},
                                         MetreCase{"FiveCentimetres", "0.05", " 05"}, MetreCase{"Two", "2", "200"},
                                         MetreCase{"Zero", "0", "   "}, MetreCase{"RoundsUp", "0.999", "100"},
                                         MetreCase{"Negative", "-1", nullptr}, MetreCase{"Word", "x", nullptr},
                                         MetreCase{"Blank", "", nullptr}),
                         [](const testing::TestParamInfo<MetreCase>& i) { return i.param.name; });

TEST(MetreCells, ZeroAsTheListStoresItAndTheLimit) {
  EXPECT_EQ(*metreCells("0", "  0"), "  0");
  EXPECT_EQ(metreText("   "), "");
  // Cells that form no number come back unchanged, trailing blank included.
  EXPECT_EQ(metreText("1A "), "1A ");
  EXPECT_FALSE(metreTooLong("9.99"));
  EXPECT_FALSE(metreTooLong("9.994"));  // 9.99 once rounded
  // Rounds to 10.00, which needs two units digits where the cells hold one.
  EXPECT_TRUE(metreTooLong("9.996"));
  EXPECT_TRUE(metreTooLong("12.5"));
  // Text that is no number is not too long; metreCells turns it down instead.
  EXPECT_FALSE(metreTooLong("x"));
}

}  // namespace
