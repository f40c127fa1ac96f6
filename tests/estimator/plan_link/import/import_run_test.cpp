/*
 * Checks the steps that gather an import's working data before and between the element
 * conversions: basement walls spread over storeys, blank bars filled from the standards, floor
 * build-up rows appended to the misc rows, and prepareImport, which fills an ImportRun from the
 * set's files or the project's lists. The tests call these functions directly and inspect the
 * records they return or change. The preparation cases also fix how far one unreadable file
 * reaches: it is told to the user, and the lists that do not depend on it stay filled.
 */
#include "estimator/plan_link/import/import_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "estimator/data/schema.h"
#include "platform/text/cp932.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"

namespace estimator::plan_link::import {
namespace {

// Creates the two standards tables, so it has to run before a test puts rows into them.
void addStandards(tests::ExportProject& p) {
  for (const char* t : {"柱基準", "梁基準"}) p.conn().execScript(data::standardsStatement(t, false));
}

// The three list rows give 2 + 1 + 0 records: B2 to B1 covers two storeys, a blank second storey
// means the first alone, and ZZ matches no storey and is left out without an error.
TEST(BasementWalls, OneRecordPerFloorOfTheRange) {
  tests::ExportProject p;
  p.row("地下壁リスト", {{"キー", "1"}, {"記号", "BW1"}, {"階１", "B2"}, {"階２", "B1"}, {"厚", ""}});
  p.row("地下壁リスト", {{"キー", "2"}, {"記号", "BW2"}, {"階１", " 1"}, {"階２", ""}, {"厚", "250.0"}});
  p.row("地下壁リスト", {{"キー", "3"}, {"記号", "BW3"}, {"階１", "ZZ"}, {"階２", ""}, {"厚", "200"}});
  const auto w = List_Read_ChikaKabe(p.conn());
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].Kind, "BW");
  EXPECT_EQ(w[0].Floor, "B2");
  EXPECT_EQ(w[1].Floor, "B1");
  // A blank thickness becomes "0", and "250.0" below loses its decimals, so later steps get a
  // plain number.
  EXPECT_EQ(w[1].Value[0], "0");
  EXPECT_EQ(w[2].Mark, "BW2");
  EXPECT_EQ(w[2].Value[0], "250");
}

TEST(BarDefaults, BlankBarsFromTheStandards) {
  tests::ExportProject p;
  addStandards(p);
  p.row("柱基準", {{"キー", "1"}, {"フープ一般径", "13"}, {"フープ一般ピッチ", "100"}});
  p.row("梁基準", {{"キー", "1"}, {"ST地中径", "13"}, {"ST地中ピッチ", "150"}, {"腹地径", "10"}, {"ST般中径", "10"},
                   {"ST般中ピッチ", "200"}, {"腹般径", "13"}});
  plan_export::Records columns(1), beams(2);
  // Given values have to win over the standard: this pitch stays 150 although the standard row
  // says 100, while the blank diameter beside it is filled with 13.
  columns[0].Bar[2] = "150";
  // The kind picks the columns of the standard: FG takes the 地中 ones (13, 150, 10) and G the 般中
  // ones (10, 200, 13). G's own 16 stays in place of the 10.
  beams[0].Kind = "FG";
  beams[1].Kind = "G";
  beams[1].Bar[1] = "16";
  List_BarDefault(p.conn(), columns, beams);
  EXPECT_EQ(columns[0].Bar[1], "13");
  EXPECT_EQ(columns[0].Bar[2], "150");  // given on the section
  EXPECT_EQ(beams[0].Bar[1], "13");
  EXPECT_EQ(beams[0].Bar[2], "150");
  EXPECT_EQ(beams[0].Bar[3], "10");
  EXPECT_EQ(beams[1].Bar[1], "16");
  EXPECT_EQ(beams[1].Bar[2], "200");
  EXPECT_EQ(beams[1].Bar[3], "13");
}

TEST(FloorBuildUp, BehindATitleRowWithTheirIds) {
  ImportRun run;
  ZA_YukaFukashi(run);
  // With no build-up rows nothing is appended, not even the title, so an import without them
  // leaves no empty heading.
  EXPECT_EQ(run.za.size(), 0u);
  run.za.addRow();
  run.floorBuildUp.addRow()[kZaId] = "   42";
  run.floorBuildUp.rows()[0][kZaKigou] = "S1      ";
  ZA_YukaFukashi(run);
  // The row already there, the title, then the build-up row. The moved row keeps its ID, but its
  // key becomes 3, its place in the joined list.
  ASSERT_EQ(run.za.size(), 3u);
  EXPECT_EQ(run.za.rows()[1][kZaBasho], zaTitle(4));
  EXPECT_EQ(run.za.rows()[2][kZaKigou], "S1      ");
  EXPECT_EQ(run.za.rows()[2][kZaId], "   42");
  EXPECT_EQ(run.za.rows()[2].key, 3);
}

TEST(PrepareImport, SectionsOfTheFileOrWithThickeningOfTheLists) {
  tests::ExportProject p;
  p.threeStoreys();
  const auto set = p.dir().path() / "P";
  std::filesystem::create_directories(set);
  // One line of each kind, C, G and S, so the checks show every line reaching the list of its own
  // kind.
  platform::text::writeCp932File(set / "断面リスト.csv", "C\tC1\t1\t600\t600\t\t\t\t\t1\nG\tG1\t2\t400\t700\t\t\t\t\t1\nS\tS1\t2\t150\t\n");
  p.row("柱リスト", {{"キー", "1"}, {"記号", "C9"}, {"階１", " 1"}, {"断面短辺", "800"}});
  addStandards(p);
  p.row("柱基準", {{"キー", "1"}, {"フープ一般径", "13"}});
  tests::ScriptedPrompt prompt;
  auto run = prepareImport(p.conn(), set, "P", prompt);
  ASSERT_EQ(run.columnSections.size(), 1u);
  EXPECT_EQ(run.columnSections[0].Mark, "C1");
  ASSERT_EQ(run.slabs.size(), 1u);
  EXPECT_EQ(run.slabs[0].Value[0], "150");
  EXPECT_EQ(run.beams.size(), 1u);

  // The last argument switches the source from the set's file to the project's lists: C9 replaces
  // C1, its blank hoop diameter is filled with 13 from the standard, and the beams are empty
  // because no beam list row was added.
  run = prepareImport(p.conn(), set, "P", prompt, true);
  ASSERT_EQ(run.columnSections.size(), 1u);
  EXPECT_EQ(run.columnSections[0].Mark, "C9");
  EXPECT_EQ(run.columnSections[0].Bar[1], "13");
  EXPECT_TRUE(run.beams.empty());
}

// The member index is read from the result files alone: a section list that cannot be read
// leaves only its own tables empty, and a result file that cannot be read ends the index there,
// as a missing one does, keeping the lists read before it.
TEST(PrepareImport, IndexApartFromSectionList) {
  // A record of n fields, the id followed by the numbers 2 to n, so it has the width each result
  // file is read with.
  const auto line = [](const char* id, int n) {
    std::string s = id;
    for (int i = 2; i <= n; ++i) s += "\t" + std::to_string(i);
    return s + "\n";
  };
  struct Case {
    const char* what;
    bool badSections;
    bool badColumns;
    // The expected sizes of the two footing lists and the column list, in the order the index
    // reads their files.
    std::size_t f1, f2, c;
    const char* told;
  };
  for (const Case& k : {Case{"section list unreadable", true, false, 1, 1, 1, "断面リスト.csv"},
                        Case{"column file unreadable", false, true, 1, 1, 0, "P_柱.csv"}}) {
    tests::ExportProject p;
    p.threeStoreys();
    const auto set = p.dir().path() / "P";
    std::filesystem::create_directories(set);
    if (k.badSections) {
      std::ofstream(set / "断面リスト.csv", std::ios::binary) << "C\tC1\t\x81\x7f\n";
    } else {
      // The tenth field holds a type code, which gives kubun an entry; without it the table would
      // be empty in the good case too and the check would tell nothing.
      platform::text::writeCp932File(set / "断面リスト.csv", "C\tC1\t1\t600\t600\t\t\t\t\t3\n");
    }
    platform::text::writeCp932File(set / "P_基礎.csv", line("7", 19));
    platform::text::writeCp932File(set / "P_連続基礎.csv", line("8", 31));
    // The columns are read after both footing files, so a failure here must leave f1 and f2 at one
    // record each and only c at zero.
    if (k.badColumns) {
      std::ofstream(set / "P_柱.csv", std::ios::binary) << "9\t\x81\x7f\n";
    } else {
      platform::text::writeCp932File(set / "P_柱.csv", line("9", 101));
    }
    tests::ScriptedPrompt prompt;
    const auto run = prepareImport(p.conn(), set, "P", prompt);
    EXPECT_EQ(run.members.lists[MemberIndex::F1].size(), k.f1) << k.what;
    EXPECT_EQ(run.members.lists[MemberIndex::F2].size(), k.f2) << k.what;
    EXPECT_EQ(run.members.lists[MemberIndex::C].size(), k.c) << k.what;
    EXPECT_EQ(run.kubun.empty(), k.badSections) << k.what;
    EXPECT_TRUE(prompt.showedText(k.told)) << k.what;
  }
}

}  // namespace
}  // namespace estimator::plan_link::import
