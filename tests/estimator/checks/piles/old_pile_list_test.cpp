// The old-layout pile list check: a project brought from an older version, its 杭リスト with
// the old columns; each rule counted, the sheet read by columns.
#include <gtest/gtest.h>

#include <map>

#include "estimator/checks/piles/old_pile_list.h"
#include "tests/support/temp_dir.h"

namespace estimator::checks::piles {
namespace {

class OldPileListTest : public ::testing::Test {
 protected:
  OldPileListTest() {
    std::string cols = "キー int, ＳＥＱ varchar(4)";
    for (const OldPileField& f : oldPileFields()) cols += std::string(", \"") + f.column + "\" varchar(" + std::to_string(f.width) + ")";
    db.exec("CREATE TABLE 杭リスト (" + cols + ")");
    db.exec("CREATE TABLE エラーリスト (区分 varchar(2), エラーNO varchar(6))");
  }
  // A record that passes every rule, with the fields given changed.
  OldPileRecord record(const std::map<int, std::string>& set = {}) {
    OldPileRecord r;
    r[KuiName] = "P1  ";
    r[Dia1] = "1200";
    r[HeadDia] = "25";
    r[HeadCount] = "12";
    r[FootDia] = "25";
    r[FootCount] = "12";
    r[Lap] = "40D";
    for (const auto& [f, v] : set) r[std::size_t(f)] = v;
    return r;
  }
  tests::TempDir dir;
  platform::db::Connection db = platform::db::Connection::openFile(dir / "p.mdf", false);
};

TEST_F(OldPileListTest, Rules) {
  const struct {
    const char* name;
    std::map<int, std::string> set;
    long faults;
  } cases[] = {
      {"clean", {}, 0},
      {"only the name", {{Dia1, ""}, {HeadDia, ""}, {HeadCount, ""}, {FootDia, ""}, {FootCount, ""}, {Lap, ""}}, 1},
      {"no name, one diameter", {{KuiName, "    "}, {HeadDia, ""}, {HeadCount, ""}, {FootDia, ""}, {FootCount, ""}, {Lap, ""}}, 1},
      {"diameter 6 right-aligned", {{HeadDia, " 6"}, {FootDia, " 6"}}, 0},
      {"diameter 6 left-aligned", {{HeadDia, "6 "}, {FootDia, "6 "}}, 2},
      {"diameter 12", {{HeadDia, "12"}, {FootDia, "12"}}, 2},
      {"lap blank 40", {{Lap, " 40"}}, 0},
      {"lap 4D0", {{Lap, "4D0"}}, 1},
      {"lap 0D", {{Lap, " 0D"}}, 1},
      {"lap 000", {{Lap, "000"}}, 1},
      {"head count below foot count", {{HeadCount, "10"}, {HeadBarLength, " 3000"}}, 1},
      {"counts differ without head length", {{HeadCount, "14"}}, 1},
      {"base without its height", {{Dia3, "1500"}}, 1},
      {"head hoop without pitch", {{HoopHeadDia, "13"}, {HeadHoopAnchor, " 2000"}}, 1},
      {"spacer without pitch", {{Spacer, " 4"}}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(KuiList_Validate(db, {record(c.set)}), c.faults) << c.name;
  EXPECT_EQ(KuiList_Validate(db, {record(), record()}), 2);
  EXPECT_EQ(KuiList_Validate(db, {record(), record(), record()}), 3);
  EXPECT_EQ(KuiList_Validate(db, {OldPileRecord{}}), 0);  // a blank record is passed over
}

TEST_F(OldPileListTest, TableAndSheetSources) {
  db.exec("INSERT INTO エラーリスト VALUES ('P1', 'X'), ('C1', 'Y')");
  db.exec("INSERT INTO 杭リスト (キー, 杭名, 杭径１, 主筋頭径, 主筋頭本数, 主筋脚径, 主筋脚本数) VALUES (1, 'P1  ', '1200', '25', '12', '25', '12')");
  db.exec("INSERT INTO 杭リスト (キー, 杭名) VALUES (2, 'P1  ')");
  // Row 2 lacks its required fields (1), and both share a name (1 each).
  EXPECT_EQ(KuiList_Check(db, 1), 3);
  EXPECT_EQ(db.query("SELECT * FROM エラーリスト").size(), 1u);
  // The sheet: cells by columns, an empty cell a blank.
  std::string line(kOldPileRecordWidth, ' ');
  for (const auto& [at, text] : std::map<int, std::string>{{1, "P1"}, {3, "P1"}, {7, "1200"}, {27, "25"}, {29, "12"}, {31, "25"}, {33, " 9"}})
    line.replace(std::size_t(at - 1), text.size(), text);
  const GridCells cells = [&](int, int c) { return line[std::size_t(c - 1)] == ' ' ? std::string() : line.substr(std::size_t(c - 1), 1); };
  // The counts differ without a head length: one rule.
  EXPECT_EQ(KuiList_Check(db, 0, cells, 1), 1);
}

}  // namespace
}  // namespace estimator::checks::piles
