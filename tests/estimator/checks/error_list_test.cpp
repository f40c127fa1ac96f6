// The error definitions and the writer of エラーリスト: the stored SEQ, the sort group, the void
// code, the international remedy, texts with apostrophes, a code without a definition (listed with
// no level, so it does not stop the calculation) and definitions that cannot be read (the run fails).
#include <gtest/gtest.h>

#include "estimator/checks/error_list.h"
#include "tests/estimator/checks/check_fixture.h"
#include "tests/support/server_fixture.h"

namespace estimator::checks {
namespace {

// Up to four characters are stored as passed, blanks included. Longer text loses its outer blanks
// and is then cut to four, so "  123 " becomes "123" and not "  12", and "12345" becomes "1234".
struct SeqCase {
  const char* passed;
  const char* stored;
};

class ErrorSeq : public testing::TestWithParam<SeqCase> {};

TEST_P(ErrorSeq, IsStoredAsTheRuleSays) { EXPECT_EQ(errorSeq(GetParam().passed), GetParam().stored); }

INSTANTIATE_TEST_SUITE_P(Cases, ErrorSeq,
                         testing::Values(SeqCase{"    ", "    "}, SeqCase{" 12", " 12"}, SeqCase{"  123 ", "123"},
                                         SeqCase{"12345", "1234"}, SeqCase{"   7", "   7"}, SeqCase{"", ""}));

// The group is compared as text, because the writer stores it in ソート as text. An empty group
// stands for a category outside the table, such as P1, a blank or a small letter.
struct SortCase {
  const char* category;
  const char* group;
};

class SortGroup : public testing::TestWithParam<SortCase> {};

TEST_P(SortGroup, FollowsTheCategory) { EXPECT_EQ(sortGroup(GetParam().category), GetParam().group); }

// The letter alone does not settle the group: C9 gives 5 here, while the writer tests below get 4
// for C1. One leading blank is passed over, so " A5" and "A5" agree.
INSTANTIATE_TEST_SUITE_P(Cases, SortGroup,
                         testing::Values(SortCase{" A5", "1"}, SortCase{"A5", "1"}, SortCase{"B2", "2"}, SortCase{"C9", "5"},
                                         SortCase{"G5", "7"}, SortCase{"S7", "12"}, SortCase{"WZ", "19"},
                                         SortCase{"R9", "26"}, SortCase{"V1", "27"}, SortCase{"ZA", "28"},
                                         SortCase{"P1", ""}, SortCase{" ", ""}, SortCase{"a5", ""}));

// Both halves must match exactly. The category " V1" keeps S10020 because of its leading blank,
// although sortGroup passes over such a blank, and V1 with another code keeps that code.
TEST(ErrorCode, OnlyAVoidRowRenamesTheRepeatedSlabMark) {
  EXPECT_EQ(effectiveCode("V1", "S10020"), "V10010");
  EXPECT_EQ(effectiveCode("S1", "S10020"), "S10020");
  EXPECT_EQ(effectiveCode(" V1", "S10020"), "S10020");
  EXPECT_EQ(effectiveCode("V1", "S10010"), "S10010");
}

// Two ranges in one text prove that each occurrence is replaced and not just the first; a remedy
// without the range comes back unchanged.
TEST(ErrorCode, InternationalRemedyNamesTheLongerRange) {
  EXPECT_EQ(internationalRemedy("6-51 または 6-51"), "6-57 または 6-57");
  EXPECT_EQ(internationalRemedy("径を入力"), "径を入力");
}

class Writer : public testing::Test {
 protected:
  tests::CheckProject p;
  // Returns the first matching row in the order of writing as ten texts, or an empty vector when
  // none matches. Tests index into it, so the column order matters: 8 is 項目名 and 9 is ソート.
  std::vector<std::string> row(const char* where = "1 = 1") {
    const auto r = p.conn().query(std::string("SELECT 区分, SEQ, エラーNO, チェック, レベル, カラム, メッセージ, 対処, 項目名, ソート "
                                              "FROM エラーリスト WHERE ") + where + " ORDER BY rowid");
    std::vector<std::string> out;
    if (r.empty()) return out;
    for (std::size_t i = 0; i < 10; ++i) out.push_back(platform::db::asText(r[0][i]));
    return out;
  }
};

// チェック is written as one blank and ソート comes from the category B1, since neither is part of the
// definition.
TEST_F(Writer, CopiesTheDefinitionIntoTheRow) {
  ErrorListWriter w(p.conn(), tests::seedDefinitions(), false);
  w.add("B1", "  12", "B20030");
  EXPECT_EQ(row(), (std::vector<std::string>{"B1", "  12", "B20030", " ", "E", "11-13", "ハカマ筋定着長さ１エラー",
                                             "数字、径倍、定着記号のいずれかを入力", "ハカマ筋定着長さ１", "2"}));
  // The row was added with the text "  12", yet the look-up takes the number 12. The category is
  // part of the key, so B2 with the same number and code is not found.
  EXPECT_TRUE(w.written("B1", 12, "B20030"));
  EXPECT_FALSE(w.written("B2", 12, "B20030"));
}

// Both rows pass the same code, and only the category tells them apart. The item name proves that
// the texts too come from V10010 and not from S10020 with a changed code.
TEST_F(Writer, VoidRowTakesTheVoidDefinition) {
  ErrorListWriter w(p.conn(), tests::seedDefinitions(), false);
  w.add("V1", "   3", "S10020");
  w.add("S1", "   4", "S10020");
  const auto rows = p.findings();
  EXPECT_EQ(rows, (tests::Findings{"V1|   3|V10010", "S1|   4|S10020"}));
  EXPECT_EQ(row("区分 = 'V1'")[8], "記号");
  EXPECT_EQ(row("区分 = 'V1'")[9], "27");
}

// The definitions are shared by both writers and stay unchanged; the flag given to the constructor
// decides the remedy as the row is written. Each writer ends with its block before the next one
// starts.
TEST_F(Writer, InternationalRebarShowsTheLongerRangeTwice) {
  ErrorDefinitions defs({{"X00001", "E", "", "径エラー", "6-51 の径、または 6-51 以外", "径"}});
  {
    ErrorListWriter w(p.conn(), defs, true);
    w.add("C1", "   1", "X00001");
  }
  {
    ErrorListWriter w(p.conn(), defs, false);
    w.add("C1", "   2", "X00001");
  }
  EXPECT_EQ(row("SEQ = '   1'")[7], "6-57 の径、または 6-57 以外");
  EXPECT_EQ(row("SEQ = '   2'")[7], "6-51 の径、または 6-51 以外");
}

// Text pasted into an SQL statement would break at these quotes. The category C' belongs to no
// sort group, hence the empty last column.
TEST_F(Writer, ApostrophesAreStoredAsTheyAre) {
  ErrorDefinitions defs({{"X00002", "W", "1-2", "it's", "don't", "a'b"}});
  ErrorListWriter w(p.conn(), defs, false);
  w.add("C'", "'  1", "X00002");
  EXPECT_EQ(row(), (std::vector<std::string>{"C'", "'  1", "X00002", " ", "W", "1-2", "it's", "don't", "a'b", ""}));
}

TEST_F(Writer, CodeWithoutDefinitionIsListedWithoutALevel) {
  // The row is written, so the finding is seen in the list, but with no level it does not hold the
  // calculation back; a field named by the caller is still shown.
  const ErrorDefinitions defs({{"C10010", "E", "1-2", "m", "r", "i"}});
  ErrorListWriter w(p.conn(), defs, true);
  w.add("C1", "   5", "C99999");
  // The fourth argument names the field. The sort groups 4 and 27 are filled in although no
  // definition exists, because they depend on the category alone.
  w.add("V1", "   6", "V20020", "記号");
  EXPECT_EQ(row("SEQ = '   5'"), (std::vector<std::string>{"C1", "   5", "C99999", " ", "", "", "", "", "", "4"}));
  EXPECT_EQ(row("SEQ = '   6'"), (std::vector<std::string>{"V1", "   6", "V20020", " ", "", "", "", "", "記号", "27"}));
  EXPECT_TRUE(p.conn().query("SELECT 1 FROM エラーリスト WHERE レベル IN ('F', 'E')").empty());
}

// Small letters, a trailing blank and a full-width first letter each make a different code, so
// nothing is trimmed or folded before the comparison.
TEST(Definitions, LookUpIsExact) {
  ErrorDefinitions defs({{"A50010", "E", "", "m", "r", "i"}});
  EXPECT_NE(defs.find("A50010"), nullptr);
  EXPECT_EQ(defs.find("a50010"), nullptr);
  EXPECT_EQ(defs.find("A50010 "), nullptr);
  EXPECT_EQ(defs.find("Ａ50010"), nullptr);
}

TEST(Definitions, FirstRowOfACodeWins) {
  ErrorDefinitions defs({{"A1", "E", "", "first", "", ""}, {"A1", "W", "", "second", "", ""}});
  EXPECT_EQ(defs.find("A1")->message, "first");
}

// The small a1 lies between the two A1 rows. Four rows give three definitions; comparing without
// regard to case would leave only two and lose the message of a1.
TEST(Definitions, ARepeatedCodeInTheTableKeepsItsFirstRowWritten) {
  tests::CheckProject p;
  p.conn().exec("CREATE TABLE 定義 (エラーNO text, レベル text, カラム text, メッセージ text, 対処 text, 項目名 text)");
  for (const char* row : {"('B2', 'E', '', 'b', '', '')", "('A1', 'W', '', 'first', '', '')", "('a1', 'E', '', 'small', '', '')",
                          "('A1', 'E', '', 'second', '', '')"})
    p.conn().exec(std::string("INSERT INTO 定義 VALUES ") + row);
  const auto defs = ErrorDefinitions::loadTable(p.conn(), "定義");
  EXPECT_EQ(defs.size(), 3u);
  EXPECT_EQ(defs.find("A1")->message, "first");
  EXPECT_EQ(defs.find("a1")->message, "small");
  EXPECT_EQ(defs.find("B2")->message, "b");
}

// The message of B90500 ends in a blank, which shows that texts are not trimmed on loading.
TEST(Definitions, AreReadFromTheMasterAttachedByName) {
  tests::ServerFixture server;
  auto project = server.project();
  const auto defs = ErrorDefinitions::loadFromMaster(project);
  ASSERT_NE(defs.find("A50010"), nullptr);
  EXPECT_EQ(defs.find("A50010")->level, "E");
  EXPECT_EQ(defs.find("B90500")->message, "勾配基礎短辺エラー ");
  EXPECT_EQ(defs.size(), tests::seedDefinitions().size());
  // Detached again: a second read attaches once more.
  EXPECT_EQ(ErrorDefinitions::loadFromMaster(project).size(), defs.size());
}

// The catalogue entry is detached before the load, so attaching by name has nothing to find. The
// failure arrives as DefinitionLoadError and not as an empty set of definitions.
TEST(Definitions, AMissingMasterIsALoadFailure) {
  tests::ServerFixture server;
  auto project = server.project();
  (void)server.catalogue().detach(std::string(kErrorDefinitionDb));
  EXPECT_THROW(ErrorDefinitions::loadFromMaster(project), DefinitionLoadError);
}

TEST(Definitions, AMissingTableIsALoadFailure) {
  tests::CheckProject p;
  EXPECT_THROW(ErrorDefinitions::loadTable(p.conn(), "エラーＦ"), DefinitionLoadError);
}

}  // namespace
}  // namespace estimator::checks
