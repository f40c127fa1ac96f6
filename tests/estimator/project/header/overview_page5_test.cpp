// Overview page 5 without its screen: the matrix read by strength and diameter (never by
// position), the material colours and the end of a new project's setup.
#include <gtest/gtest.h>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page5.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;

// Checks the logic behind the strength-and-diameter material matrix against real project tables,
// with no screen involved. Overview5 builds a new project, fills its material lists and ticks
// strengths 1 and C; MaterialDialogs adds ticked materials and a full set of matrix rows on top of
// that. The tests change rows by SQL or through the write functions, then read the result back as
// a matrix or as one strength's row in diameter order. The colour tests need no database, and the
// setup tests make their own fixture because they work on the basic information database instead.
struct Colour {
  const char* code;
  h::Rgb rgb;
};
// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const Colour& c, std::ostream* os) { *os << '"' << c.code << '"'; }
class MaterialColour : public ::testing::TestWithParam<Colour> {};
TEST_P(MaterialColour, ComesFromTheCode) { EXPECT_EQ(h::materialColour(GetParam().code), GetParam().rgb); }
// Case matters: "A" is dark red while "a" falls back to the same grey as "L". The cases are named
// by index because test names must be unique and may hold only letters, digits and underscores,
// which an empty code can't supply.
INSTANTIATE_TEST_SUITE_P(Codes, MaterialColour,
                         ::testing::Values(Colour{"1", {255, 0, 0}}, Colour{"5", {0, 0, 255}}, Colour{"A", {192, 0, 0}},
                                           Colour{"J", {255, 255, 0}}, Colour{"K", {0, 0, 0}}, Colour{"L", {192, 192, 192}},
                                           Colour{"", {192, 192, 192}}, Colour{"a", {192, 192, 192}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class Overview5 : public ::testing::Test {
 protected:
  // The order counts: an UPDATE changes only rows that exist, so the lists must be written before
  // the strengths can be ticked.
  Overview5() : project(f.project()) {
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 IN ('1', 'C')");
  }
  // Must stay declared before the connection, which is initialised from it and, destruction being
  // in reverse order, closes before the fixture goes away.
  tests::ServerFixture f;
  platform::db::Connection project;
};

// The first index is the strength, 1 to 9 and then the letters, so "1" is row 0 and "C" is row 11.
// The second is the place in the diameter list, which starts 6, 9, 10, 13, 16.
TEST_F(Overview5, PlacesEveryCodeByStrengthAndDiameter) {
  // A partial set: D13 missing for strength C; a diameter outside the set; a code outside 1-Z.
  project.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('C', 10, '3'), ('C', 16, '4'), ('C', 12, '5'),"
               " ('1', 51, '?'), ('1', 6, '2')");
  // False selects the domestic set, which has no D12, so the '5' stored for it has no column to
  // land in.
  const h::BarMaterialMatrix m = h::readOverview5(project, false);
  ASSERT_EQ(m.diameters.size(), 15u);
  EXPECT_EQ(m.codes[11][2], "3");  // D10
  EXPECT_EQ(m.codes[11][3], "");   // D13: none stored, not D16's
  EXPECT_EQ(m.codes[11][4], "4");  // D16
  // D51 has a row, but its '?' is no material code, so the cell reads as empty.
  EXPECT_EQ(m.codes[0][14], "");
  EXPECT_EQ(m.codes[0][0], "2");
  EXPECT_TRUE(m.strengthUsed[11]);
  EXPECT_FALSE(m.strengthUsed[1]);
  // Names are indexed from zero by code, so code 3 is entry 2; a code outside the range gives an
  // empty name, not an index out of bounds.
  EXPECT_EQ(m.materialName("3"), m.materialNames[2]);
  EXPECT_EQ(m.materialName("?"), "");
}

// The same column means another diameter here: index 4 is D12, where the domestic set has D16, and
// D57 takes the last place, index 25.
TEST_F(Overview5, TheInternationalSetHas26Diameters) {
  project.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('C', 12, '5'), ('C', 57, '6')");
  const h::BarMaterialMatrix m = h::readOverview5(project, true);
  ASSERT_EQ(m.diameters.size(), 26u);
  EXPECT_EQ(m.codes[11][4], "5");
  EXPECT_EQ(m.codes[11][25], "6");
}

struct Setup {
  int before, after;
};
class NewProjectSetup : public ::testing::TestWithParam<Setup> {};
// A 3 is turned into 1; 0, 1 and 4 stay as they were, so calling this for a row in another state
// does no harm to its number.
TEST_P(NewProjectSetup, EndsOnlyForProcessingNumberThree) {
  tests::ServerFixture f;
  auto basic = f.basicInfo();
  basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('admin', 'Q80_甲', 'x', ?)",
             {platform::db::val(GetParam().before)});
  tests::ScriptedPrompt prompt;
  h::endNewProjectSetup(basic, "admin", prompt);
  EXPECT_EQ(basic.query("SELECT 処理番号 FROM 排他共通")[0].integer("処理番号"), GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Numbers, NewProjectSetup, ::testing::Values(Setup{3, 1}, Setup{1, 1}, Setup{4, 4}, Setup{0, 0}));

}  // namespace

namespace {

// The bulk and single material dialogs' rules, without their screens.
class MaterialDialogs : public Overview5 {
 protected:
  // Runs after the Overview5 constructor, so the lists already exist. The 2 strengths by 15
  // diameters give 30 rows, all with material 4, which is not among the ticked 3 and 5: a code
  // written by a test therefore differs from the starting value.
  MaterialDialogs() {
    project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード IN ('3', '5')");
    auto insert = project.prepare("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES (?, ?, '4')");
    for (const char* s : {"C", "1"})
      for (int d : h::projectDiameters(false)) {
        // SQLite takes new bindings only on a statement that has been reset, so each round must
        // end with the reset.
        insert.bindAll({platform::db::val(s), platform::db::val(d)});
        insert.execute();
        insert.reset();
      }
  }
  // Sorting by diameter makes the position in the result the diameter's index. A missing row
  // shortens the result and moves the later ones up; it leaves no gap.
  std::vector<std::string> row(const char* strength) {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT 材種コード FROM 物件概要５ WHERE コンクリート強度 = ?1 ORDER BY 径", {platform::db::val(strength)}))
      out.push_back(platform::db::asText(r[0]));
    return out;
  }
};

TEST_F(MaterialDialogs, TheChoicesAreTheTickedMaterials) {
  const auto choices = h::materialChoices(h::readOverview5(project, false));
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].code, "3");
  EXPECT_EQ(choices[0].text, "3. SD295");
  EXPECT_EQ(choices[1].code, "5");
}

// A one-digit diameter is written with a full-width digit, which takes the room of two half-width
// ones. The second range starts at the entry after the chosen end: index 0 gives 9 in the domestic
// set but 8 in the international one, and the last index gives an empty text.
TEST_F(MaterialDialogs, RangeLabels) {
  const auto domestic = h::projectDiameters(false), international = h::projectDiameters(true);
  EXPECT_EQ(h::rangeEndItem(6), " ６");
  EXPECT_EQ(h::rangeEndItem(51), " 51");
  EXPECT_EQ(h::secondRangeStart(domestic, 0), "９");
  EXPECT_EQ(h::secondRangeStart(domestic, 1), "10");
  EXPECT_EQ(h::secondRangeStart(domestic, 13), "51");
  EXPECT_EQ(h::secondRangeStart(domestic, 14), "");
  EXPECT_EQ(h::secondRangeStart(international, 0), "８");
  EXPECT_EQ(h::secondRangeStart(international, 24), "57");
  EXPECT_EQ(h::secondRangeStart(international, 25), "");
}

TEST_F(MaterialDialogs, TheBulkChecks) {
  const auto d = h::projectDiameters(false);
  struct Case {
    int end;
    const char *first, *second;
    std::optional<h::BulkField> refused;
  };
  // The end is an index into the list, with -1 for no choice. At 7 some diameters remain above the
  // range, so a second material is required; at 14 the first range covers all 15 and the second
  // may stay empty.
  for (const Case& c : {Case{-1, "3", "5", h::BulkField::RangeEnd}, Case{7, "", "5", h::BulkField::FirstMaterial},
                        Case{7, "3", "", h::BulkField::SecondMaterial}, Case{14, "3", "", std::nullopt},
                        Case{7, "3", "5", std::nullopt}}) {
    SCOPED_TRACE(c.end);
    const auto r = h::checkBulk(d, c.end, c.first, c.second);
    // Has to stop the test on a mismatch, since the expected field is dereferenced below whenever
    // a refusal came back.
    ASSERT_EQ(r.has_value(), c.refused.has_value());
    if (r) {
      EXPECT_EQ(r->field, *c.refused);
      EXPECT_EQ(r->text, c.end < 0 ? "径が入力不正です" : "材種が入力不正です");
    }
  }
}

// With end index 7 the first material goes to indexes 0 to 7, eight cells, and the second to 8 to
// 14, seven cells. Strength 1 keeps its 4s because the write is limited to the strength given.
TEST_F(MaterialDialogs, ABulkWriteSetsTheRowByDiameter) {
  const auto d = h::projectDiameters(false);
  const h::BarMaterialTable t{&project, "物件概要５"};
  // D25 is the eighth diameter (index 7).
  h::writeBarMaterials(t, "C", d, h::bulkCodes(d, 7, "3", "5"));
  EXPECT_EQ(row("C"), (std::vector<std::string>{"3", "3", "3", "3", "3", "3", "3", "3", "5", "5", "5", "5", "5", "5", "5"}));
  EXPECT_EQ(row("1"), std::vector<std::string>(15, "4"));
  h::writeBarMaterials(t, "C", d, h::bulkCodes(d, 14, "5", ""));
  EXPECT_EQ(row("C"), std::vector<std::string>(15, "5"));
  // A missing diameter row is not made up.
  project.exec("DELETE FROM 物件概要５ WHERE コンクリート強度 = 'C' AND 径 = 13");
  // The write only updates: with D13 deleted, 15 codes are passed but 14 rows come back.
  h::writeBarMaterials(t, "C", d, h::bulkCodes(d, 14, "3", ""));
  EXPECT_EQ(row("C"), std::vector<std::string>(14, "3"));
}

TEST_F(MaterialDialogs, AFailedBulkWriteLeavesTheWholeRow) {
  const auto d = h::projectDiameters(false);
  // ABORT undoes just the failing statement. Rows updated before D41 return to 4 only if the whole
  // write is one transaction, which is what the check on the full row proves.
  project.exec("CREATE TRIGGER broken BEFORE UPDATE ON 物件概要５ WHEN new.径 = 41 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_THROW(h::writeBarMaterials({&project, "物件概要５"}, "C", d, h::bulkCodes(d, 7, "3", "5")), std::exception);
  EXPECT_EQ(row("C"), std::vector<std::string>(15, "4"));
}

// D19 follows D16 in the domestic list, so it is index 5; the other 14 cells must keep their 4.
TEST_F(MaterialDialogs, ASingleWriteChangesOneCell) {
  h::writeBarMaterial({&project, "物件概要５"}, "C", 19, "5");
  auto expected = std::vector<std::string>(15, "4");
  expected[5] = "5";
  EXPECT_EQ(row("C"), expected);
}

}  // namespace
