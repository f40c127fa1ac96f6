// Reading and saving a sheet: rows 1.. without gaps, texts fitted to their stored widths, and a
// save that either replaces the whole sheet or changes nothing.
#include <gtest/gtest.h>

#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "tests/estimator/earthwork/sheet_fixture.h"

namespace estimator::earthwork::sheets {
namespace {

class SheetStoreTest : public ::testing::Test, public tests::SheetDb {
 protected:
  // The SheetDb base is built first, so the tables exist when this sheet is allocated.
  SheetKey key{allocateSheet(db, "土工事", prompt)};
  static SheetRow memo(const std::string& m) {
    SheetRow r;
    r.memo = m;
    return r;
  }
};

TEST_F(SheetStoreTest, RowsAreSavedWithoutGapsAndReadBack) {
  SheetRow full;
  full.memo = "基礎";
  full.formula = "2*3";
  full.from = "";
  full.symbol = "=GA";
  full.attribute = "K";
  full.result = 6;
  full.lineTotal = 6;
  full.unit = "m3";
  full.element = 2;
  full.account = 20;
  full.bottomRule = true;
  SheetRow ranged;
  ranged.from = "1";
  ranged.to = "3";
  // Seven rows go in and five come back: the blank fourth row keeps its place because a filled one
  // follows, and the two blank rows at the end are dropped.
  std::vector<SheetRow> rows{full, memo("2"), ranged, SheetRow{}, memo("5"), SheetRow{}, SheetRow{}};
  writeSheet(db, key, rows);
  const auto back = readSheet(db, key);
  ASSERT_EQ(back.size(), 5u);
  EXPECT_EQ(back[0].memo, "基礎");
  EXPECT_EQ(back[0].symbol, "=GA");
  EXPECT_EQ(back[0].result, 6.0);
  EXPECT_EQ(back[0].element, 2);
  EXPECT_EQ(back[0].account, 20);
  EXPECT_TRUE(back[0].bottomRule);
  EXPECT_EQ(back[2].from, "1");
  EXPECT_EQ(back[2].to, "3");
  // A total that was never set comes back unset, not as 0.
  EXPECT_FALSE(back[2].lineTotal);
  EXPECT_TRUE(back[3].empty());
  EXPECT_EQ(back[4].memo, "5");
  EXPECT_EQ(db.query("SELECT 下罫線指示 FROM " + sheetTable(key) + " WHERE キー = 2")[0].integer("下罫線指示"), 0);
}

// A text longer than its stored width refuses the save, naming the row and the field, and the
// stored sheet stays as it was; one that fits exactly is kept whole. The generators' rows are
// cut to the widths instead (fitMemo, fitFormula).
TEST_F(SheetStoreTest, ATextLongerThanItsWidthRefusesTheSave) {
  writeSheet(db, key, {memo("old 1"), memo("old 2")});
  struct Case {
    const char* what;
    // A pointer to member lets one loop put the text of each case into a different field.
    std::string SheetRow::*text;
    std::string fits, tooLong;
    SheetText field;
    const char* message;
  } cases[] = {
      {"memo in bytes", &SheetRow::memo, std::string(30, 'a') + "基礎", std::string(30, 'a') + "基礎大梁",
       SheetText::Memo, "2行目の「メモ」が長すぎます（34バイトまで）。"},
      {"memo of full-width characters", &SheetRow::memo, "基礎基礎基礎基礎基礎基礎基礎基礎基",
       "基礎基礎基礎基礎基礎基礎基礎基礎基礎", SheetText::Memo, "2行目の「メモ」が長すぎます（34バイトまで）。"},
      {"formula", &SheetRow::formula, std::string(70, '1'), std::string(71, '1'), SheetText::Formula,
       "2行目の「計算式」が長すぎます（70文字まで）。"},
      {"symbol", &SheetRow::symbol, "=AB", "=ABC", SheetText::Symbol, "2行目の「記号」が長すぎます（3文字まで）。"},
      {"attribute", &SheetRow::attribute, "属性属性属性属性", "属性属性属性属性属", SheetText::Attribute,
       "2行目の「属性」が長すぎます（8文字まで）。"},
      {"unit", &SheetRow::unit, "ｍ３本枚", "ｍ３本枚個", SheetText::Unit, "2行目の「単位」が長すぎます（4文字まで）。"},
  };
  for (const Case& c : cases) {
    SheetRow r = memo("new");
    r.*c.text = c.tooLong;
    try {
      // The long text stands in the second row, behind a valid one, so the reported row must be 2
      // and the valid first row must not be saved either.
      writeSheet(db, key, {memo("new"), r});
      ADD_FAILURE() << c.what << ": saved";
    } catch (const SheetTextTooLong& e) {
      EXPECT_EQ(e.row, 2) << c.what;
      EXPECT_EQ(e.field, c.field) << c.what;
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
    auto back = readSheet(db, key);
    ASSERT_EQ(back.size(), 2u) << c.what;
    EXPECT_EQ(back[1].memo, "old 2") << c.what;
    r.*c.text = c.fits;
    // The same row with the fitting text is accepted, which pins the limit from both sides. Memo
    // counts bytes, two for a full-width character: 30 + 2 × 2 = 34 fits, and so do 17 full-width
    // characters, while 18 make 36. The attribute counts characters, so eight full-width ones fit.
    writeSheet(db, key, {memo("old 1"), r});
    back = readSheet(db, key);
    EXPECT_EQ(back[1].*c.text, c.fits) << c.what << ": kept whole";
    // Puts the old rows back, since the next case again expects "old 2" after its refusal.
    writeSheet(db, key, {memo("old 1"), memo("old 2")});
  }
  // 33 + 2 = 35 bytes is one too many, and the last character is dropped whole instead of being
  // cut in half, which leaves 33 bytes.
  EXPECT_EQ(fitMemo(std::string(33, 'a') + "基"), std::string(33, 'a'));
  EXPECT_EQ(fitFormula(std::string(75, '1')), std::string(70, '1'));
}

TEST_F(SheetStoreTest, AFailingRowLeavesTheSheetAsItWas) {
  writeSheet(db, key, {memo("old 1"), memo("old 2")});
  // The trigger makes the database itself refuse the second row. Its text is short enough to pass
  // the width check, so the failure comes while rows are being written and the rollback is what
  // gets tested.
  db.exec("CREATE TRIGGER refuse BEFORE INSERT ON " + sheetTable(key) +
          " WHEN NEW.メモ = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // A fixed old date that no save would write, so a changed time stamp shows even when the test
  // runs within one second.
  db.exec("UPDATE 手拾い一覧 SET 更新日 = '2000/01/01 00:00:00' WHERE キー = ?1", {platform::db::val(key.value())});
  EXPECT_THROW(writeSheet(db, key, {memo("new"), memo("bad")}), platform::db::Error);
  const auto back = readSheet(db, key);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].memo, "old 1");
  // The list row's date belongs to the same all-or-nothing save as the sheet's rows.
  EXPECT_EQ(db.query("SELECT 更新日 FROM 手拾い一覧 WHERE キー = ?1", {platform::db::val(key.value())})[0].text("更新日"),
            "2000/01/01 00:00:00");
}

TEST_F(SheetStoreTest, AnEmptySheetSavesNoRows) {
  // A hundred blank rows are all trailing blanks, so none is stored.
  writeSheet(db, key, std::vector<SheetRow>(100));
  EXPECT_TRUE(readSheet(db, key).empty());
}

}  // namespace
}  // namespace estimator::earthwork::sheets
