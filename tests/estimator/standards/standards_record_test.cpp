// The row a standards page edits: read by name with Null and blanks empty, the project's row or
// a master standard's, texts and numbers as the pages store them, and a save that writes all of
// a page or nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "estimator/shell/lookups/anchorage.h"
#include "estimator/standards/standards_record.h"
#include "estimator/standards/type_group.h"
#include "tests/support/temp_dir.h"

namespace estimator::standards {
namespace {

using platform::numeric::Currency;

// Gives each test a fresh database file with three small tables, so a test may change rows or add
// a trigger without affecting the others.
class Record : public testing::Test {
 protected:
  Record() : db(platform::db::Connection::openFile(dir / "s.db", false)) {
    // The column is created with a half-width 1 in its name while the tests ask for it with a
    // full-width １, so reading and saving must both treat the two forms as the same column.
    db.exec("CREATE TABLE 柱基準 (キー integer, 計算基準 integer, 継手個所1 money, 定着記号 varchar(1), 名前 varchar(4))");
    db.exec("CREATE TABLE 基礎基準 (キー integer, 計算基準 integer, 勾配 money)");
    db.exec("CREATE TABLE 部位径別継手設定 (計算基準 integer, 径 integer, 継手 integer)");
    // The project's row has キー 1 and no 計算基準. A master standard's row has no キー and is found by
    // its 計算基準, here 0 and 2.
    db.exec("INSERT INTO 柱基準 VALUES (1, NULL, 1.5, ' ', ' AB '), (NULL, 0, 2, 'S', NULL), (NULL, 2, 3, '3', 'x')");
    db.exec("INSERT INTO 基礎基準 VALUES (1, NULL, 45), (NULL, 2, 30)");
    db.exec("INSERT INTO 部位径別継手設定 VALUES (2, 13, 1), (2, 16, 1), (0, 13, 2)");
  }
  // Gives the first column of the first row as text, so the query must return at least one row.
  std::string one(const std::string& sql) { return platform::db::asText(db.query(sql)[0][0]); }

  // Declared before db because the constructor builds the file's path from it. Members are
  // destroyed in reverse order, so the connection goes before the directory.
  tests::TempDir dir;
  platform::db::Connection db;
};

TEST_F(Record, ReadsTheProjectRowOrAMasterStandardsRowTrimmedWithNullAndBlankEmpty) {
  const auto p = readStandards(db, StandardsTarget::project(), "柱基準", {"継手個所１", "定着記号", "名前"});
  EXPECT_EQ(p.text("継手個所１"), "1.5");
  EXPECT_EQ(p.text("定着記号"), "");
  // A stored blank and a Null both read as an empty text; isNull is what tells them apart.
  EXPECT_FALSE(p.isNull("定着記号"));
  EXPECT_EQ(p.text("名前"), "AB");
  const auto m = readStandards(db, StandardsTarget::master(2, 2), "柱基準", {"継手個所１", "名前"});
  EXPECT_EQ(m.text("継手個所１"), "3");
  const auto first = readStandards(db, StandardsTarget::master(0, 0), "柱基準", {"名前"});
  EXPECT_TRUE(first.isNull("名前"));
  EXPECT_EQ(first.text("名前"), "");
  // No row has 計算基準 4. A missing row is an error and not an empty record, and so is an unknown
  // column on the next line.
  EXPECT_THROW(readStandards(db, StandardsTarget::master(4, 4), "柱基準", {"名前"}), StandardsError);
  EXPECT_THROW(readStandards(db, StandardsTarget::project(), "柱基準", {"ない列"}), StandardsError);
}

// The width counts characters, not bytes: ガス圧 cut to 2 keeps ガス. Trimming comes before cutting, so
// " 19" with width 2 is stored as 19 and not as a blank and a 1. An empty result is stored as one
// blank whatever the width.
struct TextCase {
  const char* typed;
  int width;
  const char* stored;
};

class StoredText : public testing::TestWithParam<TextCase> {};

TEST_P(StoredText, IsTrimmedBlankWhenEmptyAndCutToTheWidth) {
  EXPECT_EQ(storedText(GetParam().typed, GetParam().width), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredText,
                         testing::Values(TextCase{"A ", 1, "A"}, TextCase{"", 2, " "}, TextCase{"   ", 3, " "},
                                         TextCase{"40D", 2, "40"}, TextCase{"ガス圧", 2, "ガス"}, TextCase{" 19", 2, "19"}));

TEST(StoredNumber, ExactDecimalsAndZeroForText) {
  EXPECT_EQ(storedNumber("9.9"), Currency::parse("9.9"));
  EXPECT_EQ(storedNumber("99.9"), Currency::parse("99.9"));
  EXPECT_EQ(storedNumber("9.99"), Currency::parse("9.99"));
  EXPECT_EQ(storedNumber("abc"), Currency{});
  EXPECT_EQ(storedNumber(""), Currency{});
  // exactNumber reports a text that is no number as having no value, whereas storedNumber turns
  // such a text into zero.
  EXPECT_FALSE(exactNumber("1.2.3"));
  EXPECT_EQ(exactNumber(" 2 "), Currency::fromInt(2));
}

TEST(StoredWhole, RoundsHalvesToEvenAndTextToZero) {
  // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Anything beyond the half
  // rounds up as usual: 2.51 gives 3.
  EXPECT_EQ(storedWhole("2.5"), 2);
  EXPECT_EQ(storedWhole("3.5"), 4);
  EXPECT_EQ(storedWhole("2.51"), 3);
  EXPECT_EQ(storedWhole("-2.5"), -2);
  EXPECT_EQ(storedWhole("x"), 0);
}

TEST(StoredChoice, OnlyAWholeNumberNamesAnOption) {
  EXPECT_EQ(storedChoice("2"), 2);
  EXPECT_EQ(storedChoice("2.0"), 2);
  // A fraction is not rounded to a nearby option as storedWhole would do, and an empty text names
  // no option instead of option 0.
  EXPECT_FALSE(storedChoice("1.5"));
  EXPECT_FALSE(storedChoice(""));
}

TEST_F(Record, ASaveWritesEveryTableOfTheRowAndTheJointRowsTogether) {
  StandardsSave save(db, StandardsTarget::master(2, 2));
  save.number("柱基準", "継手個所１", "2.5");
  save.text("柱基準", "名前", "  ", 4);
  save.number("基礎基準", "勾配", "x");
  // Replaces the rows whose 計算基準 is 2, the diameters 13 and 16, with the single row given.
  save.replaceRows("部位径別継手設定", "計算基準", std::int64_t{2}, {"計算基準", "径", "継手"},
                   {{std::int64_t{2}, std::int64_t{19}, std::int64_t{3}}});
  save.commit();
  EXPECT_EQ(one("SELECT 継手個所1 FROM 柱基準 WHERE 計算基準 = 2"), "2.5");
  EXPECT_EQ(one("SELECT 名前 FROM 柱基準 WHERE 計算基準 = 2"), " ");
  EXPECT_EQ(one("SELECT 勾配 FROM 基礎基準 WHERE 計算基準 = 2"), "0");
  // Joining all the rows into one text also catches leftovers: an old row that survived would add
  // its own 13:1 or 16:1.
  EXPECT_EQ(one("SELECT group_concat(径 || ':' || 継手) FROM 部位径別継手設定 WHERE 計算基準 = 2"), "19:3");
  // The other standards and the project's row are untouched.
  EXPECT_EQ(one("SELECT 継手個所1 FROM 柱基準 WHERE キー = 1"), "1.5");
  EXPECT_EQ(one("SELECT count(*) FROM 部位径別継手設定 WHERE 計算基準 = 0"), "1");
}

TEST_F(Record, AFailingStatementLeavesEveryTableAsItWas) {
  // RAISE(ABORT) undoes just the statement that fired the trigger, so the changes made before it
  // in the same save have to be rolled back by the save itself.
  db.exec("CREATE TRIGGER refuse BEFORE INSERT ON 部位径別継手設定 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  StandardsSave save(db, StandardsTarget::project());
  save.number("柱基準", "継手個所１", "7");
  // Called outside the try block: the refusal is expected from commit(), not while the save is
  // being put together.
  save.replaceRows("部位径別継手設定", "計算基準", std::int64_t{2}, {"計算基準", "径", "継手"},
                   {{std::int64_t{2}, std::int64_t{19}, std::int64_t{3}}});
  try {
    save.commit();
    FAIL() << "the save went through";
  } catch (const StandardsError& e) {
    // The database's own message must reach the caller inside the error.
    EXPECT_NE(std::string(e.what()).find("disk full"), std::string::npos);
  }
  EXPECT_EQ(one("SELECT 継手個所1 FROM 柱基準 WHERE キー = 1"), "1.5");
  EXPECT_EQ(one("SELECT count(*) FROM 部位径別継手設定 WHERE 計算基準 = 2"), "2");
}

TEST_F(Record, ASaveWithoutItsRowFails) {
  // There is no row for standard 3. An UPDATE that matches no row succeeds in SQL, so the save has
  // to notice this itself.
  StandardsSave save(db, StandardsTarget::master(3, 3));
  save.number("柱基準", "継手個所１", "1");
  EXPECT_THROW(save.commit(), StandardsError);
}

}  // namespace
}  // namespace estimator::standards

namespace estimator::standards {
namespace {

// The first text of the group selects the form and the others hold the values: 1 shows the second
// after an S, 2 the third with a d, 3 the fourth with two decimals and an m.
struct GroupCase {
  const char* name;
  TypeGroup group;
  const char* display;
};
// Lets the test framework print a case by its name when it reports a failure.
std::ostream& operator<<(std::ostream& os, const GroupCase& c) { return os << c.name; }
class Display : public testing::TestWithParam<GroupCase> {};
TEST_P(Display, OfEachType) { EXPECT_EQ(displayText(GetParam().group), GetParam().display); }
// The value of another form does not stand in for a missing one: type 1 without a symbol shows
// nothing although a multiple of 40 is filled in. A blank type shows nothing either.
INSTANTIATE_TEST_SUITE_P(Cases, Display,
                         testing::Values(GroupCase{"symbol", {"1", "2", "", ""}, "S2"},
                                         GroupCase{"symbol_empty", {"1", "", "40", ""}, ""},
                                         GroupCase{"multiple", {"2", "", "40", ""}, "40d"},
                                         GroupCase{"length", {"3", "", "", "1.5"}, "1.50m"},
                                         GroupCase{"other", {"", "2", "40", "1"}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnchorageCase {
  const char* text;
  bool valid;
};
class AnchorageText : public testing::TestWithParam<AnchorageCase> {};
TEST_P(AnchorageText, SymbolMultipleOrMillimetres) {
  EXPECT_EQ(anchorageTextValid(GetParam().text, false), GetParam().valid) << GetParam().text;
}
// The pairs mark the limits: S4 passes and S5 does not, 9999 passes and 10000 does not. A lone 0
// is accepted, but not a leading zero as in 05 or a multiple of zero.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorageText,
                         testing::Values(AnchorageCase{"S4", true}, AnchorageCase{"40D", true}, AnchorageCase{"0", true},
                                         AnchorageCase{"9999", true}, AnchorageCase{"999D", true},
                                         AnchorageCase{"S5", false}, AnchorageCase{"05", false},
                                         AnchorageCase{"0D", false}, AnchorageCase{"D", false},
                                         AnchorageCase{"4D0D", false}, AnchorageCase{"10000", false},
                                         AnchorageCase{"", false}));

TEST(AnchorageText, EmptyPassesWhereAllowed) { EXPECT_TRUE(anchorageTextValid("", true)); }

}  // namespace
}  // namespace estimator::standards

namespace estimator::standards {
namespace {

// The d-multiples of up to two digits that the checks accept read in the calculation's rule
// reader as the user meant them (a plain number reads there in centimetres and a symbol needs a
// count, so those forms are read by the column step's own reader instead).
TEST(AnchorageText, MultiplesReadAsDiametersInTheRuleReader) {
  // The cache is left empty because a multiple is worked out from the diameter alone.
  const shell::lookups::TeichakuCache none;
  for (const char* text : {"40D", "4D", "99D"}) {
    ASSERT_TRUE(anchorageTextValid(text, false)) << text;
    const double n = std::stod(std::string(text).substr(0, std::string(text).size() - 1));
    // The length is rounded to whole centimetres and given in metres. For diameter 13, 40D is 52
    // cm or 0.52, 4D is 5.2 cm and becomes 0.05, and 99D is 128.7 cm and becomes 1.29.
    EXPECT_FLOAT_EQ(shell::lookups::Teichaku_Len(none, text, 13, "", ""), static_cast<float>(std::round(13 * n / 10) / 100))
        << text;
  }
}

}  // namespace
}  // namespace estimator::standards
