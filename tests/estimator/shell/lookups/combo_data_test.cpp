/*
 * Checks the entry texts that fill the combos and the way back from a text or code to an entry.
 * Tables are filled out of code order, so the expected lists show the sorting as well as the
 * filtering.
 */
#include "estimator/shell/lookups/combo_data.h"

#include <gtest/gtest.h>

#include "tests/estimator/shell/lookups/project_db.h"

namespace estimator::shell::lookups {
namespace {

TEST(FormworkPairs, TextAndCodeLookups) {
  tests::ProjectDb db;
  db.conn().execScript(R"SQL(
CREATE TABLE 物件概要３型枠 (型枠種別 varchar(2), 変更名称 varchar(20), 選択区分 tinyint);
INSERT INTO 物件概要３型枠 VALUES ('2', '化粧', 1), ('1', '普通', 1), ('3', '曲面', 0), ('4', NULL, 1);
)SQL");
  ComboPairs pairs;
  pairs.load(db.conn());
  // Code 3 has flag 0 and drops out; the Null name of code 4 leaves just "4:".
  EXPECT_EQ(pairs.texts(), (std::vector<std::string>{"1:普通", "2:化粧", "4:"}));
  EXPECT_EQ(pairs.Combo_TextGet("2:化粧"), "2");
  EXPECT_EQ(pairs.Combo_TextGet("2"), "");
  EXPECT_EQ(pairs.Combo_TextGet("3:曲面"), "");
  EXPECT_EQ(pairs.Combo_CodeGet("1"), "1:普通");
  // A code without an entry gives one blank here, whereas Combo_TextGet gives an empty string.
  EXPECT_EQ(pairs.Combo_CodeGet("3"), " ");
}

TEST(CodeCombos, EntrySelectedByItsTwoCharacterCode) {
  const std::vector<std::string> entries{" ", "A  外構A", "AB 外構AB", "1  一"};
  struct Case {
    const char* code;
    std::optional<std::size_t> index;
  };
  // Codes are compared whole after trimming: "B" does not match "AB", and an empty code selects
  // the blank entry at 0.
  const Case cases[] = {{"A", 1}, {"A ", 1}, {" AB", 2}, {"1", 3}, {"", 0}, {"B", std::nullopt}, {"外構", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(Combo_CodeIndex(entries, c.code), c.index) << '"' << c.code << '"';
}

TEST(CodeCombos, ExteriorKindsAndCountries) {
  tests::ProjectDb db;
  db.conn().execScript(R"SQL(
CREATE TABLE 物件概要３外構 (外構コード varchar(2), 名称 varchar(20));
INSERT INTO 物件概要３外構 VALUES ('B1', '塀'), ('A', '擁壁');
)SQL");
  EXPECT_EQ(Gaikou_ComboEntries(db.conn(), true), (std::vector<std::string>{" ", "A  擁壁", "B1 塀"}));
  EXPECT_EQ(Gaikou_ComboEntries(db.conn(), false), (std::vector<std::string>{"A  擁壁", "B1 塀"}));
  db.conn().exec("DELETE FROM 物件概要３外構");
  EXPECT_EQ(Gaikou_ComboEntries(db.conn(), true), (std::vector<std::string>{" "}));

  {
    // The block destroys this connection before the same file is attached below.
    auto master = platform::db::Connection::openFile(db.dir() / "Q80_ＲＣ名称マスター.mdf", false);
    master.execScript(R"SQL(
CREATE TABLE 国名称 (国コード varchar(3), 国名称 varchar(40));
INSERT INTO 国名称 VALUES ('US', 'アメリカ'), ('JP', '日本');
)SQL");
  }
  db.conn().attachFile(db.dir() / "Q80_ＲＣ名称マスター.mdf", kNameMasterDb);
  // Country code order, JP before US, although US was inserted first.
  EXPECT_EQ(Kuni_ComboEntries(db.conn()), (std::vector<std::string>{"日本", "アメリカ"}));
}

}  // namespace
}  // namespace estimator::shell::lookups
