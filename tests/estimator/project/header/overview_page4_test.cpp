// Overview page 4 without its screen: the grid's places, the view read by strength and material
// (never by position), its visibility rules, and the cell dialogs' read, checks, texts and writes
// on the project's table and on the anchorage master's.
#include <gtest/gtest.h>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/anchorage_tables.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/overview_page4.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;

// Two heading rows and two heading columns come before the cells, and each strength takes nine
// rows. The grid row is therefore 2 + (strength - 1) * 9 + block row, and the column is the
// material + 2: strength 35, block row 9 gives 2 + 306 + 9 = 317, the last row.
TEST(AnchorageGrid, PlacesOfCells) {
  struct Case {
    int row, col;
    std::optional<std::array<int, 3>> place;  // strength, block row, material
  };
  for (const Case& c : {Case{1, 3, std::nullopt}, Case{2, 37, std::nullopt}, Case{3, 2, std::nullopt},
                        Case{3, 3, std::array{1, 1, 1}}, Case{6, 3, std::array{1, 4, 1}}, Case{11, 4, std::array{1, 9, 2}},
                        Case{12, 3, std::array{2, 1, 1}}, Case{317, 37, std::array{35, 9, 35}},
                        Case{318, 3, std::nullopt}, Case{3, 38, std::nullopt}}) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    const auto p = h::anchoragePlaceAt(c.row, c.col);
    // Both sides must agree on whether there is a place before either is read; cells outside the
    // grid have nothing more to compare.
    ASSERT_EQ(p.has_value(), c.place.has_value());
    if (!p) continue;
    EXPECT_EQ(p->strength, (*c.place)[0]);
    EXPECT_EQ(p->blockRow, (*c.place)[1]);
    EXPECT_EQ(p->material, (*c.place)[2]);
    // The way back from strength and block row must give the same grid row, so the two functions
    // cannot drift apart.
    EXPECT_EQ(h::anchorageGridRow(p->strength, p->blockRow), c.row);
  }
  // Block rows 1 to 4 are the S rules and have no symbol here; the L rows start at 5.
  EXPECT_EQ(h::anchorageSymbol(4), "");
  EXPECT_EQ(h::anchorageSymbol(5), "L1h");
  EXPECT_EQ(h::anchorageSymbol(8), "La");
  EXPECT_EQ(h::anchorageSymbol(9), "Lb");
}

// Starts each test with an empty anchorage table, so a test has just the rows it fills or inserts
// itself. Strengths 1 and C and materials 3, 4 and A are ticked by SQL, without page 3's form.
class Overview4 : public ::testing::Test {
 protected:
  Overview4() : project(f.project()) {
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("DELETE FROM 物件概要４");
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 IN ('1', 'C')");
    project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード IN ('3', '4', 'A')");
  }
  // The column name is joined into the SQL because a name cannot be bound as a parameter. Null
  // reads as "NULL" and a missing row as "<no row>", so neither passes for an empty value. The
  // default key C and 4 is the row that at(12, ..., 4) means.
  std::string value(const std::string& column, const char* strength = "C", const char* material = "4") {
    const auto r = project.query("SELECT ifnull(" + column + ", 'NULL') AS v FROM 物件概要４ WHERE コンクリート強度 = ?1 AND 材種コード = ?2",
                                 {platform::db::val(strength), platform::db::val(material)});
    return r.empty() ? "<no row>" : platform::db::asText(r[0]["v"]);
  }
  // Takes the block row before the material, as text() does, whereas the struct holds the material
  // first. Swapping the two in the braces would still compile, since all three are numbers.
  h::AnchoragePlace at(int strength, int blockRow, int material) { return {strength, material, blockRow}; }

  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(Overview4, AnEmptyTableIsFilledAndShowsNoughtMultiples) {
  // One row for each pair of 35 strengths and 35 materials is 1225. The second call finds no pair
  // missing and adds nothing.
  EXPECT_EQ(h::fillMissingAnchoragePairs(project), 1225);
  EXPECT_EQ(h::fillMissingAnchoragePairs(project), 0);
  const h::Overview4View v = h::readOverview4(project);
  // A filled row holds 0 as the multiple of the S rules, so the number shows before the "d".
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(v.text(12, k, 4), "0d");
  for (int k = 5; k <= 9; ++k) EXPECT_EQ(v.text(12, k, 4), "d");  // L columns Null
  EXPECT_EQ(v.text(35, 1, 35), "0d");
}

// Being in sight takes both a tick and a name that is not blank. Strength 2 and material 5 get the
// tick without the name, material 1 and strength 3 have no tick, and all four stay hidden.
TEST_F(Overview4, LabelsAndWhatIsInSight) {
  project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1, 変更名称 = '' WHERE コンクリート強度 = '2'");
  project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1, 変更名称 = '  ' WHERE 材種コード = '5'");
  const h::Overview4View v = h::readOverview4(project);
  EXPECT_EQ(v.materialCodes[3], "4");
  EXPECT_EQ(v.materialCodes[0], "1");  // listed, not ticked: the code without the name
  EXPECT_EQ(v.materialNames[0], "");
  EXPECT_FALSE(v.materialVisible(1));
  EXPECT_TRUE(v.materialVisible(4));
  EXPECT_FALSE(v.materialVisible(10));  // ticked, but the company has not named slot A
  EXPECT_FALSE(v.materialVisible(5));  // ticked with a blank name
  // Index 11 is slot 12, code C. Only the code and the colon are compared, since the name after
  // them comes from the name master.
  EXPECT_EQ(v.strengthLabels[11].substr(0, 5), " C : ");
  EXPECT_TRUE(v.strengthVisible(12));
  EXPECT_TRUE(v.strengthVisible(1));
  EXPECT_EQ(v.strengthLabels[1], " 2 : ");  // ticked without a name: "2 :", 3 bytes
  EXPECT_FALSE(v.strengthVisible(2));
  EXPECT_FALSE(v.strengthVisible(3));
}

TEST_F(Overview4, CellTextsArePlacedByKey) {
  // Type 2 shows the multiple, 3 the length and 4 the pair of values that apply together. The last
  // two rows have a key that names no slot, and their "1d" must not turn up in any of the cells
  // below.
  project.exec(
      "INSERT INTO 物件概要４ (コンクリート強度, 材種コード, Ｓ１タイプ, Ｓ１径倍, Ｓ１長さ, Ｓ２タイプ, Ｓ２長さ, Ｓ３タイプ, Ｓ３径倍,"
      " Ｓ４タイプ, Ｓ４かつ径倍, Ｓ４かつ長さ, La径倍) VALUES"
      " ('C', '4', 2, 40, 1.5, 3, 1.5, 7, 35, 4, 10, 0.15, 25),"
      " ('#', '4', 2, 1, 0, 2, 0, 2, 0, 2, 0, 0, 0), ('C', '', 2, 1, 0, 2, 0, 2, 0, 2, 0, 0, 0)");
  const h::Overview4View v = h::readOverview4(project);
  EXPECT_EQ(v.text(12, 1, 4), "40d");
  EXPECT_EQ(v.text(12, 2, 4), "1.50m");
  EXPECT_EQ(v.text(12, 3, 4), "35d");  // an unknown type shows its multiple
  EXPECT_EQ(v.text(12, 4, 4), "10d | 0.15m");
  EXPECT_EQ(v.text(12, 8, 4), "25d");
  // The Lb column was not inserted and is Null, which shows a bare "d"; a pair with no row at all
  // shows nothing.
  EXPECT_EQ(v.text(12, 9, 4), "d");
  EXPECT_EQ(v.text(12, 1, 3), "");  // no row
}

// A multiple may be 0 to 99 and a length 0 to 9.99 with at most two decimals, so "0.005" is
// refused though it lies within the range. Empty boxes are refused, but the second pair counts in
// block row 4 alone: the other rows leave it empty without complaint. When both are wrong, the
// multiple is reported first.
TEST_F(Overview4, TheBoxesChecks) {
  struct Case {
    const char *d, *m, *d2, *m2;
    int blockRow;
    std::vector<std::string> refusals;
  };
  const std::string badD = "径倍が入力不正です", badM = "長さが入力不正です";
  for (const Case& c : {Case{"0", "0", "", "", 1, {}}, Case{"99", "9.99", "", "", 2, {}}, Case{"100", "0.01", "", "", 3, {badD}},
                        Case{"", "0", "", "", 1, {badD}}, Case{"5", "10", "", "", 1, {badM}}, Case{"5", "", "", "", 1, {badM}},
                        Case{"5", "0.005", "", "", 1, {badM}}, Case{"100", "10", "", "", 1, {badD, badM}},
                        Case{"40", "0.00", "", "", 8, {}}, Case{"40", "0", "10", "0.15", 4, {}},
                        Case{"40", "12", "10", "0.15", 4, {badM}}, Case{"40", "0", "10", "", 4, {badM}},
                        Case{"40", "0", "100", "0.15", 4, {badD}}, Case{"1.2.3", "0", "0", "0", 4, {badD}}}) {
    SCOPED_TRACE(std::string(c.d) + "/" + c.m + "/" + c.d2 + "/" + c.m2);
    h::AnchorageCellForm f;
    f.multiple = c.d;
    f.length = c.m;
    f.andMultiple = c.d2;
    f.andLength = c.m2;
    std::vector<std::string> texts;
    for (const auto& r : h::checkAnchorageCell(f, c.blockRow)) texts.push_back(r.text);
    EXPECT_EQ(texts, c.refusals);
  }
  // The message is the same for both length boxes, so only the box in the refusal tells which one
  // is meant. A single refusal also shows that 0 is accepted in the other three.
  h::AnchorageCellForm s4;
  s4.multiple = "0";
  s4.length = "0";
  s4.andMultiple = "0";
  s4.andLength = "";
  ASSERT_EQ(h::checkAnchorageCell(s4, 4).size(), 1u);
  EXPECT_EQ(h::checkAnchorageCell(s4, 4)[0].box, h::AnchorageBox::AndLength);
}

// The write stores the multiple and the length whatever the choice, and the type alone decides
// which is shown. Going to length and back therefore loses neither 40 nor 1.5.
TEST_F(Overview4, ARuleSwitchedToALengthKeepsItsMultipleAndBack) {
  h::fillMissingAnchoragePairs(project);
  const auto t = h::AnchorageTable::project(project);
  h::AnchorageCellForm f = h::readAnchorageCell(t, at(12, 2, 4));
  EXPECT_TRUE(f.found);
  EXPECT_EQ(f.choice, h::AnchorageChoice::Multiple);
  EXPECT_EQ(f.length, "0.00");
  f.choice = h::AnchorageChoice::Length;
  f.multiple = "40";
  f.length = "1.5";
  h::writeAnchorageCell(t, at(12, 2, 4), f);
  EXPECT_EQ(h::anchorageCellText(f, 2), "1.50m");
  EXPECT_EQ(value("Ｓ２タイプ"), "3");
  EXPECT_EQ(value("Ｓ２径倍"), "40");
  // Reading the cell again shows what was really stored: the typed "1.5" comes back as "1.50".
  f = h::readAnchorageCell(t, at(12, 2, 4));
  EXPECT_EQ(f.choice, h::AnchorageChoice::Length);
  EXPECT_EQ(f.length, "1.50");
  f.choice = h::AnchorageChoice::Multiple;
  h::writeAnchorageCell(t, at(12, 2, 4), f);
  EXPECT_EQ(h::anchorageCellText(f, 2), "40d");
  EXPECT_EQ(value("Ｓ２タイプ"), "2");
  // The length is still there although the rule is a multiple again.
  EXPECT_EQ(platform::db::asCurrency(project.query("SELECT Ｓ２長さ FROM 物件概要４ WHERE コンクリート強度 = 'C' AND 材種コード = '4'")[0][0]).toDouble(), 1.5);
  // Only the cell's own row changed.
  EXPECT_EQ(value("Ｓ２タイプ", "C", "3"), "2");
  // The same material under another strength keeps its 0, so the write is bound to both parts of
  // the key.
  EXPECT_EQ(value("Ｓ２径倍", "1", "4"), "0");
}

// A stored length with more decimals shows rounded half up at the second, in the grid and in
// the dialog, so that "ＯＫ" unchanged stores what the box's "0.00" shows.
TEST_F(Overview4, AStoredLengthWithMoreDecimalsShowsRoundedHalfUp) {
  h::fillMissingAnchoragePairs(project);
  // 0.125 lies exactly halfway. Cutting it off or rounding to the even digit would give 0.12, so
  // only rounding half up passes. It is set by SQL because the dialog's check refuses a third
  // decimal.
  project.exec("UPDATE 物件概要４ SET Ｓ２タイプ = 3, Ｓ２長さ = 0.125 WHERE コンクリート強度 = 'C' AND 材種コード = '4'");
  const auto t = h::AnchorageTable::project(project);
  const h::AnchorageCellForm f = h::readAnchorageCell(t, at(12, 2, 4));
  EXPECT_EQ(f.length, "0.13");
  EXPECT_EQ(h::anchorageCellText(f, 2), "0.13m");
}

// Block row 4 has two pairs of columns: the usual multiple and length, and a second pair for the
// rule that takes both. Choosing that rule stores type 4 and shows 10 and 0.15, while the 30 and
// 0.5 stay for a later change back.
TEST_F(Overview4, TheS4RuleTakesBothAndKeepsTheOtherValues) {
  h::fillMissingAnchoragePairs(project);
  project.exec("UPDATE 物件概要４ SET Ｓ４径倍 = 30, Ｓ４長さ = 0.5 WHERE コンクリート強度 = 'C' AND 材種コード = '4'");
  const auto t = h::AnchorageTable::project(project);
  h::AnchorageCellForm f = h::readAnchorageCell(t, at(12, 4, 4));
  EXPECT_EQ(f.multiple, "30");
  EXPECT_EQ(f.length, "0.50");
  f.choice = h::AnchorageChoice::MultipleAndLength;
  f.andMultiple = "10";
  f.andLength = "0.15";
  h::writeAnchorageCell(t, at(12, 4, 4), f);
  EXPECT_EQ(h::anchorageCellText(f, 4), "10d | 0.15m");
  EXPECT_EQ(value("Ｓ４タイプ"), "4");
  EXPECT_EQ(value("Ｓ４かつ径倍"), "10");
  EXPECT_EQ(value("Ｓ４径倍"), "30");
  // The grid reads the stored row and must show the same text as the dialog's form.
  EXPECT_EQ(h::readOverview4(project).text(12, 4, 4), "10d | 0.15m");
}

TEST_F(Overview4, AnLRowWritesItsOwnColumnOnly) {
  h::fillMissingAnchoragePairs(project);
  const auto t = h::AnchorageTable::project(project);
  h::AnchorageCellForm f = h::readAnchorageCell(t, at(12, 8, 4));
  EXPECT_EQ(f.multiple, "");  // Null
  EXPECT_EQ(f.length, "0.00");
  // The length reads as "0.00" and passes, so the one refusal is for the empty multiple.
  EXPECT_TRUE(h::checkAnchorageCell(f, 8).size() == 1);
  f.multiple = "25";
  f.choice = h::AnchorageChoice::Length;  // ignored: an L row holds a multiple alone
  h::writeAnchorageCell(t, at(12, 8, 4), f);
  EXPECT_EQ(h::anchorageCellText(f, 8), "25d");
  EXPECT_EQ(value("La径倍"), "25");
  // The neighbouring L column stays Null, and the S1 type stays 2, where a choice of length that
  // was not ignored could have left a 3.
  EXPECT_EQ(value("Lb径倍"), "NULL");
  EXPECT_EQ(value("Ｓ１タイプ"), "2");
}

// The fixture emptied the table and nothing fills it here, so there is no row to update. The
// values are good ones, which leaves the missing row as the reason for the exception; the write
// must not add the row by itself.
TEST_F(Overview4, AWriteThatMatchesNoRowFailsAndChangesNothing) {
  const auto t = h::AnchorageTable::project(project);
  h::AnchorageCellForm f = h::readAnchorageCell(t, at(12, 1, 4));
  EXPECT_FALSE(f.found);
  f.multiple = "40";
  f.length = "0";
  EXPECT_THROW(h::writeAnchorageCell(t, at(12, 1, 4), f), std::runtime_error);
  EXPECT_EQ(project.query("SELECT count(*) FROM 物件概要４")[0].integer("count(*)"), 0);
}

// A master row is keyed by the calculation standard besides strength and material. Two rows that
// differ only in the standard start with the same 40, so a write that ignored it would change
// both.
TEST_F(Overview4, TheMasterModeWritesTheStandardsRowOfTheMaster) {
  auto master = f.catalogue().open(estimator::project::kAnchorageMaster);
  master.exec("DELETE FROM 定着 WHERE コンクリート強度 = 'C' AND 材種コード = '4'");
  for (int standard : {0, 1})
    master.exec("INSERT INTO 定着 (計算基準, コンクリート強度, 材種コード, Ｓ１タイプ, Ｓ１径倍, Ｓ１長さ) VALUES (?1, 'C', '4', 2, 40, 0)",
                {platform::db::val(standard)});
  // Gives the project a row under the same strength and material, with 0, so that a write to the
  // wrong database would show at the end.
  h::fillMissingAnchoragePairs(project);
  const auto t = h::AnchorageTable::master(master, 1);
  h::AnchorageCellForm f = h::readAnchorageCell(t, at(12, 1, 4));
  EXPECT_EQ(f.multiple, "40");
  f.multiple = "45";
  h::writeAnchorageCell(t, at(12, 1, 4), f);
  // Reads one standard's row straight from the master, past the table object under test.
  const auto v = [&](int standard) {
    return platform::db::asText(master.query("SELECT Ｓ１径倍 FROM 定着 WHERE 計算基準 = ?1 AND コンクリート強度 = 'C' AND 材種コード = '4'",
                                             {platform::db::val(standard)})[0][0]);
  };
  EXPECT_EQ(v(1), "45");
  EXPECT_EQ(v(0), "40");
  EXPECT_EQ(value("Ｓ１径倍"), "0");  // the project's table untouched
}

}  // namespace
