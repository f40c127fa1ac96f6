// The footing-slab haunch list's record map and codec.
#include <gtest/gtest.h>

#include "estimator/lists/foundation/slab_haunch_list.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::foundation;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

std::u32string row(std::initializer_list<std::pair<int, const char*>> at) {
  std::u32string r = U"S4" + std::u32string(81, U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

TEST(HaunchRecord, EveryColumnOfTheTableButTheFixedOnes) {
  const auto fields = rec::storedFields(haunchRecordLayout());
  EXPECT_EQ(fields.size(), 20u);
  tests::ProjectCopy db;
  const auto rows = db.conn().query("SELECT * FROM 礎版ハンチリスト");
  for (const rec::StoredField& s : fields) EXPECT_GE(rows.columnIndex(s.field->column), 0) << s.field->column;
}

TEST(HaunchSave, KeptRowsStoreysAndNumbering) {
  const std::vector<std::u32string> rows{
      row({{43, " 4"}}),                   // the long side's sub-bar count alone: dropped
      row({{11, " 1"}}),                   // a storey alone is kept
      row({{3, "FS A1"}, {11, "1 "}, {13, " 1"}}),
      row({{80, "0003"}}),                 // SEQ alone: dropped
  };
  const auto marks = common::listMarksFromRows(haunchTable(), rows, {});
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].key, 1);
  EXPECT_EQ(haunchValue(marks[0], "階１"), " 1");
  EXPECT_EQ(haunchValue(marks[1], "記号"), "FS A1   ");
  EXPECT_EQ(haunchValue(marks[1], "階１"), " 1");
  EXPECT_EQ(haunchValue(marks[1], "階２"), "  ");  // "1 " and " 1" are one storey
}

TEST(HaunchTable, SavesAndLoadsInOneTransaction) {
  tests::ProjectCopy db;
  const auto marks = common::listMarksFromRows(haunchTable(), {row({{3, "H1"}, {17, "300"}, {20, "150"}})}, {255});
  common::writeListTable(db.conn(), haunchTable(), marks);
  const auto r = db.conn().query("SELECT 区分Ｓ４, 底辺, 行色属性 FROM 礎版ハンチリスト");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text("区分Ｓ４"), "S4");
  EXPECT_EQ(r[0].text("底辺"), "300");
  EXPECT_EQ(r[0].integer("行色属性"), 255);
  EXPECT_EQ(common::readListTable(db.conn(), haunchTable())[0].values, marks[0].values);
}

}  // namespace
