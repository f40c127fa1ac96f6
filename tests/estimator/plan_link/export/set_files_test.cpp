/*
 * Checks the tab-separated lines that the export builds for its storey, master, project and
 * section files. The functions return lines, so the tests compare vectors of text and write
 * nothing to disk. Storeys are read from the project in key order and feed both the storey file
 * and, through Kai_Read, the placeholder lines of the section file. The master and project tests
 * empty the tables they use first, so that the result depends on their own rows.
 */
#include "estimator/plan_link/export/set_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::plan_link::plan_export {
namespace {

using shell::lookups::readStoreys;
using shell::lookups::StoreyOrder;

std::vector<shell::lookups::StoreyRow> storeys(tests::ExportProject& p) { return readStoreys(p.conn(), {StoreyOrder::Key, true}); }

std::map<std::string, std::vector<std::string>> masters(tests::ExportProject& p) {
  std::map<std::string, std::vector<std::string>> m;
  // The lines are looked up by file name, so the order of the files does not matter. A name that
  // was not produced reads as an empty vector and fails the comparison.
  for (auto& f : masterFiles(p.conn())) m[f.name] = f.lines;
  return m;
}

TEST(StoreyFile, OneLinePerStoreyTheTopNamesTheRoof) {
  tests::ExportProject p;
  p.threeStoreys();
  // A line holds the vertical storey, the storey at its top and the height. Storey 1 ends at 2,
  // the vertical name of the next row; F is paired with itself, and the roof row gives no line of
  // its own.
  EXPECT_EQ(storeyFile(storeys(p)), (std::vector<std::string>{"F\tF\t1500", "1\t2\t3500", "2\tR\t3500"}));
}

TEST(StoreyFile, PenthouseAndPr) {
  tests::ExportProject p;
  p.storey(1, "F ", "  ", " 1500");
  p.storey(2, " 1", "  ", " 3500");
  p.storey(3, " 2", "  ", " 3500");
  p.storey(4, "P1", "R ", " 2800");
  p.storey(5, "  ", "PR", "     ");
  // Storey 2 now ends at R, because a horizontal name on the next row goes before its vertical
  // name P1.
  EXPECT_EQ(storeyFile(storeys(p)), (std::vector<std::string>{"F\tF\t1500", "1\t2\t3500", "2\tR\t3500", "P1\tPR\t2800"}));
}

TEST(MasterFiles, ChosenRowsBorderAndDivisions) {
  tests::ExportProject p;
  p.conn().exec("DELETE FROM 物件概要３型枠");
  p.conn().exec("DELETE FROM 物件概要３コンクリート");
  p.conn().exec("DELETE FROM 物件概要３躯体区分");
  p.conn().exec("DELETE FROM 計算情報");
  p.conn().exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称, 選択区分) VALUES ('1', '普通', 0), ('2', '打放', 1), ('3', '', NULL)");
  p.conn().exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称, 選択区分) VALUES ('A', 'Fc21', 0), ('B', 'Fc24', 1)");
  p.row("計算情報", {{"高所型枠ボーダー", "0"}});
  auto m = masters(p);
  // Formwork 1 is listed although its choice is 0, while the row with no name and a null choice is
  // left out. Concrete A, also with choice 0, is dropped.
  EXPECT_EQ(m["型枠仕様.csv"], (std::vector<std::string>{"1\t1:普通", "2\t2:打放"}));
  EXPECT_EQ(m["ｺﾝｸﾘｰﾄ強度.csv"], (std::vector<std::string>{"B\tFc24"}));
  // A border of 0 is written as 9999, and with no division rows a single line for division 1 with
  // a blank name stands in.
  EXPECT_EQ(m["ボーダー.csv"], (std::vector<std::string>{"9999"}));
  EXPECT_EQ(m["区分.csv"], (std::vector<std::string>{"1\t "}));

  p.conn().exec("UPDATE 計算情報 SET 高所型枠ボーダー = 4500");
  // The stored name has blanks at its ends and between its characters, and all of them are gone
  // from the line.
  p.conn().exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, ' 本 体 ', 1)");
  m = masters(p);
  EXPECT_EQ(m["ボーダー.csv"], (std::vector<std::string>{"4500"}));
  EXPECT_EQ(m["区分.csv"], (std::vector<std::string>{"2\t本体"}));
}

TEST(ProjectFile, ConstructionNumberRightAligned) {
  tests::ExportProject p;
  p.conn().exec("DELETE FROM 物件概要１");
  EXPECT_EQ(projectFile(p.conn(), "plan", "Q80_現場"), (std::vector<std::string>{"Q80_現場\t\t"}));
  p.row("物件概要１", {{"工事ＮＯ年", "2020"}, {"工事ＮＯ月", "4"}, {"工事ＮＯ日", "1"}, {"工事ＮＯ棟", "2"}});
  // The number joins '2020', ' 4', ' 1' and '2': month and day are padded to two characters, the
  // building follows directly.
  EXPECT_EQ(projectFile(p.conn(), "plan", "Q80_現場"), (std::vector<std::string>{"plan\t2020 4 12\tQ80_現場"}));
}

TEST(SectionFile, PlaceholdersOnlyWithoutListRows) {
  tests::ExportProject p;
  p.threeStoreys();
  const auto floors = Kai_Read(storeys(p));
  const auto lines = Write_CSV_Danmen({}, floors);
  // Twelve kinds give one line for each of four storeys, and X and Y give one each: 48 + 2 = 50.
  ASSERT_EQ(lines.size(), 50u);
  std::map<std::string, int> perKind;
  for (const auto& l : lines) {
    const std::string kind = l.substr(0, l.find('\t'));
    ++perKind[kind];
    // Eleven columns (the last one empty, so the line ends with a tab) for the kinds with a type
    // code, ten for the others.
    const bool typed = kind == "C" || kind == "G" || kind == "B" || kind == "FG" || kind == "FB" || kind == "S" || kind == "FS" ||
                       kind == "W";
    EXPECT_EQ(std::count(l.begin(), l.end(), '\t'), typed ? 10 : 9) << l;
    if (typed) {
      EXPECT_EQ(l.back(), '\t') << l;
    }
  }
  EXPECT_EQ(perKind, (std::map<std::string, int>{{"F", 4}, {"N", 4}, {"C", 4}, {"G", 4}, {"B", 4}, {"FG", 4}, {"FB", 4},
                                                 {"S", 4}, {"FS", 4}, {"W", 4}, {"K", 4}, {"Z", 4}, {"X", 1}, {"Y", 1}}));
  EXPECT_EQ(lines[0], "F\t無\tF\t1\t1000\t1000\t1000\t0\t0\t0");
  // G and FB on storey F stand at 12 and 15, so the beam kinds follow one another within a storey
  // instead of each kind running through its storeys.
  EXPECT_EQ(lines[12], "G\t無\tF\t400\t600\t0\t0\t0\t1\t1\t");
  EXPECT_EQ(lines[15], "FB\t無\tF\t400\t600\t0\t0\t0\t2\t1\t");
}

TEST(SectionFile, MarksTrimmedByKind) {
  SectionRecords s;
  Danmen_Rec c;
  c.Kind = "C";
  c.Mark = " C1     ";
  c.Floor = " 1";
  c.Value = {"1", "600", "600", "600", "600", "", ""};
  c.TypeCode = "1";
  s.C.push_back(c);
  Danmen_Rec x;
  x.Kind = "X";
  x.Mark = " AW1  ";
  x.Floor = "0";
  x.Value = {"1800", "900", "0", "0", "", "", ""};
  s.X.push_back(x);
  // With no floors there are no placeholders for the kinds that go by storey, so the two records
  // come out as the first two lines.
  FloorLists none;
  const auto lines = Write_CSV_Danmen(s, none);
  // A column mark keeps its leading blank and loses the trailing ones, while a fitting mark loses
  // both. The fourth and fifth values, both 600, come out as empty columns for a column.
  EXPECT_EQ(lines[0], "C\t C1\t1\t1\t600\t600\t\t\t\t1\t");
  EXPECT_EQ(lines[1], "X\tAW1\t0\t1800\t900\t0\t0\t\t\t");
}

}  // namespace
}  // namespace estimator::plan_link::plan_export
