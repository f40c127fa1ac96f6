// Sheet keys name their tables in full-width digits; a key outside 1..20 names nothing.
#include <gtest/gtest.h>

#include "estimator/earthwork/sheets/sheet_key.h"

namespace estimator::earthwork::sheets {
namespace {

TEST(SheetKeyTest, NamesAndRange) {
  EXPECT_EQ(sheetTable(SheetKey(7)), "手拾い０７");
  EXPECT_EQ(accountTable(SheetKey(7)), "手拾い０７科目");
  EXPECT_EQ(sheetTable(SheetKey(1)), "手拾い０１");
  EXPECT_EQ(sheetTable(SheetKey(12)), "手拾い１２");
  EXPECT_EQ(sheetTable(SheetKey(20)), "手拾い２０");
  for (int bad : {0, 21, -1}) EXPECT_THROW(SheetKey{bad}, std::out_of_range) << bad;
}

}  // namespace
}  // namespace estimator::earthwork::sheets
