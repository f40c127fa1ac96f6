/*
 * Checks the lookup tables the import works from: storey names and levels, section type codes, the
 * member index, and the reading of tab-separated result files behind them. The lookup tests build
 * small tables in memory and mostly probe padding and misses, because names arrive with and
 * without blanks and a miss answers with a default instead of an error. The file tests write CP932
 * files to a temporary folder and fix where reading is lenient, as with short or missing files,
 * and where it throws.
 */
#include "estimator/plan_link/import/import_tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/text/cp932.h"
#include "tests/support/temp_dir.h"

namespace estimator::plan_link::import {
namespace {

using shell::lookups::StoreyRow;

// The three values are the storey's vertical name, its plan floor name and its height, in that
// order.
StoreyRow storey(int key, const std::string& v, const std::string& h, const std::string& height = "") {
  StoreyRow r;
  r.key = key;
  r.values[0] = v;
  r.values[1] = h;
  r.values[2] = height;
  return r;
}

// Each field holds its own number counted from one, so a value read back shows which field it came
// from: fields(3, false) is 1, 2, 3 with two tabs.
std::string fields(int n, bool lastTab) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += std::to_string(i) + (i < n || lastTab ? "\t" : "");
  return s;
}

TEST(KaiInfo, EachStoreyNamedByTheFloorAboveIt) {
  const auto info = Kai_InfoSet({storey(1, "F ", "  ", "1500"), storey(2, " 1", "  ", "3500"), storey(3, "  ", "  "),
                                 storey(4, " 2", "  ", "3600"), storey(5, "  ", "R ")});
  // Five rows give three entries: the blank row and the top row, which has a plan name alone, are
  // no storeys themselves.
  ASSERT_EQ(info.size(), 3u);
  // The lowest storey takes its own name, trimmed, and not " 1" from the row above; the two after
  // it do take the name above them.
  EXPECT_EQ(info[0].KaiName, "F");
  EXPECT_EQ(info[0].KaiHigh, "1500");
  EXPECT_EQ(info[1].KaiV, " 1");
  EXPECT_EQ(info[1].KaiName, " 2");  // the blank row in between is passed over
  EXPECT_EQ(info[2].Key, 4);
  EXPECT_EQ(info[2].KaiName, "R ");
}

class Lookups : public testing::Test {
 protected:
  std::vector<KaiNameRec> names = Kai_NameRead({storey(1, "F ", "  "), storey(2, " 1", "  "), storey(3, " 2", "  "), storey(4, "  ", "R ")});
};

TEST_F(Lookups, StoreyBelowALevel) {
  EXPECT_EQ(Kai_SeekPrevV(names, "F"), "F ");  // the first level gives its own storey
  EXPECT_EQ(Kai_SeekPrevV(names, " 2"), " 1");
  EXPECT_EQ(Kai_SeekPrevV(names, "R"), " 2");
  // An unknown or blank level answers with two blanks, the width of a storey name, and not with an
  // empty string.
  EXPECT_EQ(Kai_SeekPrevV(names, "9"), "  ");
  EXPECT_EQ(Kai_SeekPrevV(names, "  "), "  ");
}

TEST_F(Lookups, VerticalStoreyOfAPlanFloor) {
  EXPECT_EQ(Kai_SeekV(names, "F"), "F ");
  // Names are compared without their padding, so "2" finds " 2", and the answer is the padded form
  // held in the table.
  EXPECT_EQ(Kai_SeekV(names, "2"), " 2");
  EXPECT_EQ(Kai_SeekV(names, "R"), "  ");  // the top row has no vertical name
  EXPECT_EQ(Kai_SeekV(names, "7"), "  ");
}

TEST(Lookups2, LevelAboveAStorey) {
  plan_export::FloorLists floors;
  floors.V = {"F ", " 1", " 2", "R "};
  floors.H = {"F ", " 1", " 2", "R "};
  EXPECT_EQ(Kai_SeekNextH(floors, " 1"), " 2");
  // Nothing lies above the top level. A miss is an empty string here, while the two lookups above
  // give two blanks, so callers cannot test them alike.
  EXPECT_EQ(Kai_SeekNextH(floors, "R "), "");
  EXPECT_EQ(Kai_SeekNextH(floors, "1"), "");  // exact names only
}

TEST(Lookups2, TypeCodesDefaultToOne) {
  // The table rows run kind, floor, mark, code, but the calls pass kind, mark, floor. The padding
  // in "G " and "G1 " must not prevent a match.
  const std::vector<KubunRec> t = {{"G ", " 2", "G1 ", "3", ""}, {"FG", "F ", "FG1", "2", ""}, {"C", "1", "C1", "0", ""}};
  EXPECT_EQ(Kubun_TypeCode(t, "G", "G1", "2"), "3");
  EXPECT_EQ(Kubun_TypeCode(t, "FG", "FG1", "F"), "2");
  // The G variant answers "1" for an FG section even though the table holds "2" for it; for plain
  // G both functions agree.
  EXPECT_EQ(Kubun_TypeCodeG(t, "FG", "FG1", "F"), "1");
  EXPECT_EQ(Kubun_TypeCodeG(t, "G", "G1", "2"), "3");
  // A stored code of "0" counts as not set and gives the default, just as a section not in the
  // table does on the next line.
  EXPECT_EQ(Kubun_TypeCode(t, "C", "C1", "1"), "1");
  EXPECT_EQ(Kubun_TypeCode(t, "C", "C2", "1"), "1");
  EXPECT_EQ(Kubun_TypeCode({}, "G", "G1", "2"), "1");
}

TEST(Lookups2, MemberKubunAndFooting) {
  MemberIndex idx;
  // ID 12 is in both the beam and the column list, so the kind has to choose the list: FB looks
  // among the beams and finds " 3", answered trimmed, while C finds 5.
  idx.lists[MemberIndex::G] = {{" 12", "G", "G1", "2", "", " 3", {}}, {"13", "G", "G2", "2", "", "  ", {}}};
  idx.lists[MemberIndex::C] = {{"12", "C", "C1", "1", "", "5", {}}};
  EXPECT_EQ(Get_MemberKubun(idx, "FB", "12"), "3");
  EXPECT_EQ(Get_MemberKubun(idx, "C ", "12 "), "5");
  EXPECT_EQ(Get_MemberKubun(idx, "G", "13"), "  ");
  EXPECT_EQ(Get_MemberKubun(idx, "X", "12"), "  ");
  EXPECT_EQ(Get_MemberKubun(idx, "G", "  "), "  ");

  std::vector<TextRecord> cols(2, TextRecord(101));
  cols[0][0] = " 7";
  // Index 18, the 19th field, is what marks a column as having a footing. Column 8 leaves it blank
  // and column 9 does not exist; both answer false.
  cols[0][18] = "F1";
  cols[1][0] = "8";
  EXPECT_TRUE(Hashira_HasKiso(cols, "7"));
  EXPECT_FALSE(Hashira_HasKiso(cols, "8"));
  EXPECT_FALSE(Hashira_HasKiso(cols, "9"));
}

class ResultFiles : public testing::Test {
 protected:
  tests::TempDir dir;
};

TEST_F(ResultFiles, PaddedOrCutToTheFieldCount) {
  // Five lines give four records: the line of blanks is skipped, a closing tab adds no field, 3
  // fields are padded to 101 and 120 are cut to 101.
  platform::text::writeCp932File(dir / "a.csv", fields(101, true) + "\n   \n" + fields(101, false) + "\n" + fields(3, false) + "\n" +
                                                    fields(120, true) + "\n");
  const auto r = readFields(dir / "a.csv", 101);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], r[1]);
  EXPECT_EQ(r[0][100], "101");
  EXPECT_EQ(r[2].size(), 101u);
  EXPECT_EQ(r[2][2], "3");
  EXPECT_EQ(r[2][3], "");
  EXPECT_EQ(r[3], r[0]);
}

TEST_F(ResultFiles, BadBytesAndLongLinesNameTheFile) {
  { std::ofstream(dir / "b.csv", std::ios::binary) << "1\t\x81\x7f\t3\n"; }
  EXPECT_THROW(readFields(dir / "b.csv", 3), ResultFileError);
  // One byte over the limit, so the length check is what fails here, not the characters.
  platform::text::writeCp932File(dir / "c.csv", std::string(kMaxResultLineBytes + 1, 'x') + "\n");
  try {
    readFields(dir / "c.csv", 3);
    FAIL();
  } catch (const ResultFileError& e) {
    EXPECT_NE(std::string(e.what()).find("c.csv"), std::string::npos);
  }
}

TEST_F(ResultFiles, IndexStopsAtTheFirstMissingFile) {
  platform::text::writeCp932File(dir / "P_連続基礎.csv", fields(31, true) + "\n");
  platform::text::writeCp932File(dir / "P_柱.csv", fields(101, true) + "\n");
  // The column file is there, but the isolated footing file that comes first is not, so reading
  // ends before it reaches the columns.
  EXPECT_TRUE(Read_CSV_Index(dir.path(), "P").lists[MemberIndex::C].empty());

  platform::text::writeCp932File(dir / "P_基礎.csv", fields(19, true) + "\n");
  const auto idx = Read_CSV_Index(dir.path(), "P");
  ASSERT_EQ(idx.lists[MemberIndex::C].size(), 1u);
  // The fields are numbered, so these values show the positions read: floor from field 6 and type
  // from field 84 of a column, and field 30 of a continuous footing.
  EXPECT_EQ(idx.lists[MemberIndex::C][0].Floor, "6");
  EXPECT_EQ(idx.lists[MemberIndex::C][0].Kubun, "84");
  EXPECT_EQ(idx.lists[MemberIndex::F2][0].more, std::vector<std::string>{"30"});
  EXPECT_TRUE(idx.lists[MemberIndex::G].empty());  // no beam file: it and those after it stay empty
}

TEST_F(ResultFiles, SectionListTypeCodes) {
  platform::text::writeCp932File(dir / "断面リスト.CSV", "C\tC1\t1\t\t\t\t\t\t\t2\nS\tS1\t2\t\t\tK\t\t\t\t\nF\tF1\tF\t\t\t\t\t\t\t4\n");
  const auto t = Read_DanmenKubun(dir / "断面リスト.CSV");
  // The C and S lines are kept and the F line is left out although it carries a code. The S line
  // has no code, but its sixth field, K, is kept as SumBui.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(Kubun_TypeCode(t, "C", "C1", "1"), "2");
  EXPECT_EQ(t[1].SumBui, "K");
  // A missing section list is an empty table, not an error, and the type code lookups then fall
  // back to "1".
  EXPECT_TRUE(Read_DanmenKubun(dir / "none.csv").empty());
}

}  // namespace
}  // namespace estimator::plan_link::import
