// Slits on the project of body_bars_test.cpp (a 3.00 long wall, girders top and bottom, columns
// both ends, D13 @200 vertical, D10 @200 horizontal): slit connecting bars D10 @300 with slit
// anchorage 30d (0.30), the standard slit thickness from the storey height, the slit rows of
// 壁スリット and the anchorage deductions.
#include <gtest/gtest.h>

#include "tests/estimator/calc/wall/body/bar_project.h"

namespace {

using tests::BarProject;
using tests::Fields;
using tests::n;
using tests::s;

struct SlitProject : BarProject {
  SlitProject() {
    conn().exec("UPDATE 壁基準 SET 普通スリ定着タイプ = 2, 普通スリ定着径倍 = 30");
    conn().exec("UPDATE 計算情報 SET スリット厚自動計算フラグ = 1, スリット定着減フラグ = 1");
  }
  void slitWall(const Fields& extra = {}) {
    Fields f{{"スリット横径", n(10)},   {"スリット横材種", s("A")},   {"スリット横ピッチ", n(300)},
             {"スリット水平径", n(10)}, {"スリット水平材種", s("A")}, {"スリット水平ピッチ", n(300)}};
    for (const auto& x : extra) f.push_back(x);
    wall(f);
  }
  std::vector<std::string> slitRows() {
    return dump("SELECT ＮＯ, 部位コード, 階コード, 垂直水平, 長さ, 個所, 壁厚, スリット厚, PC区分コード FROM 壁スリット ORDER BY ＮＯ");
  }
  std::vector<std::string> memo(const char* m) {
    return dump(std::string("SELECT ") + tests::kBarColumns + " FROM 計算 WHERE メモ = '" + m + "' ORDER BY 連番");
  }
};

TEST(WallSlits, LeftSlitBarsRowAndDeduction) {
  SlitProject p;
  p.slitWall();
  p.line({{"階高", s(" 2700")}, {"スリット個所左", s("1")}, {"スリット左自計", s("1")}});
  p.runBars();
  // Thickness 27 → 30 mm: 0.03 + 2 × 0.30 = 0.63; 2.70 of slit at 0.30: up(9) + 1 = 10; 6.30
  EXPECT_EQ(p.memo("スリ左"), (std::vector<std::string>{"10|0.03|0.3|0.3|0|0|0.63|10|1|1|6.3"}));
  // The horizontal bars anchor 0.40 at each end: the left one goes, over up(2.70 / 0.20 = 13.5)
  // + 1 = 15 bars: −0.40 × 15
  EXPECT_EQ(p.item(4).back(), "'A'|10|0|0.4|0|0|0|-0.4|15|1|1|-6");
  // The slit row: 2.70 of the clear height, wall 180, slit 30
  EXPECT_EQ(p.slitRows(), (std::vector<std::string>{"1|10|4|0|2.7|1|' 180'|30|0"}));
}

TEST(WallSlits, PlacesCountTheSlitLength) {
  SlitProject p;
  p.slitWall();
  p.line({{"階高", s(" 2700")}, {"個所", s(" 2")}, {"スリット個所左", s("1")}});
  p.runBars();
  // 2.70 × 2 = 5.40 at 0.30: up(18) + 1 = 19; 個所 stays 1: 19 × 0.63 = 11.97; no slit row (no
  // length and no automatic length asked for)
  EXPECT_EQ(p.memo("スリ左"), (std::vector<std::string>{"10|0.03|0.3|0.3|0|0|0.63|19|1|1|11.97"}));
  EXPECT_TRUE(p.slitRows().empty());
}

TEST(WallSlits, PairDeductsBySet) {
  SlitProject p;
  p.slitWall({{"横筋外径２", n(13)}, {"横筋外材種２", s("A")}});
  p.line({{"階高", s(" 2700")}, {"スリット個所右", s("1")}});
  p.runBars();
  // Right slit 2.70: D13 first (type 3): up(2.70 / 0.40 = 6.75) + 1 = 8, at −0.52; then D10 (type
  // 4): 7 at −0.40
  const auto rows = p.item(4);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2], "'A'|13|0|0|0.52|0|0|-0.52|8|1|1|-4.16");
  EXPECT_EQ(rows[3], "'A'|10|0|0|0.4|0|0|-0.4|7|1|1|-2.8");
}

struct BottomCase {
  const char* name;
  const char* instruction;
  const char* below;
  std::vector<std::string> deduction;
};

void PrintTo(const BottomCase& c, std::ostream* os) { *os << c.name; }

class BottomSlit : public testing::TestWithParam<BottomCase> {};

TEST_P(BottomSlit, Deduction) {
  SlitProject p;
  p.slitWall();
  p.line({{"スリット個所下", s("1")}, {"縦筋指示", s(GetParam().instruction)}, {"接続下", s(GetParam().below)}});
  p.runBars();
  // The connecting bars along 3.00: up(10) + 1 = 11 × 0.63 (storey 3.00: 30 mm)
  EXPECT_EQ(p.memo("スリ下"), (std::vector<std::string>{"10|0.03|0.3|0.3|0|0|0.63|11|1|1|6.93"}));
  auto rows = p.bars("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 番号 = 1");
  rows.erase(rows.begin());  // the main row
  if (std::string(GetParam().instruction) == "1" && !rows.empty()) rows.erase(rows.begin());  // its starter
  EXPECT_EQ(rows, GetParam().deduction);
}

const BottomCase kBottom[] = {
    // "6" over a slab: the bottom anchorage 0.52 goes, over up(3.00 / 0.20) + 1 = 16 bars
    {"TopAndBottom", "6", "S", {"13|0|0|0.52|0|0|-0.52|16|1|1|-8.32"}},
    // "2" never deducts
    {"Typical", "2", "G", {}},
    // "1": the anchorage and the lap 0.59: −1.11 × 16
    {"LowestStorey", "1", "G", {"13|0|0.52|0.59|0|0|-1.11|16|1|1|-17.76"}},
    // No instruction: the anchorage, and no lap without 継手箇所１
    {"NoInstruction", " ", "G", {"13|0|0.52|0|0|0|-0.52|16|1|1|-8.32"}},
};

INSTANTIATE_TEST_SUITE_P(WallBody, BottomSlit, testing::ValuesIn(kBottom), [](const auto& i) { return std::string(i.param.name); });

TEST(WallSlits, OpeningsShortenTheSlitButACircleNever) {
  SlitProject p;
  p.addOpening("AW1", "   900", "  2000");
  p.addOpening("AW2", "   450", "   450", "13");
  p.slitWall();
  p.line({{"階高", s(" 2700")}, {"スリット左自計", s("1")}});
  p.addRow({{"建具記号", s("AW1")}, {"接続左", s("C")}});
  p.addRow({{"建具記号", s("AW2")}, {"接続左", s("C")}});
  p.runBars();
  // 2.70 less the 2.00 of AW1 at the left; the circle takes nothing
  EXPECT_EQ(p.slitRows(), (std::vector<std::string>{"1|10|4|0|0.7|1|' 180'|30|0"}));
}

TEST(WallSlits, EnteredLengthAndThickness) {
  SlitProject p;
  p.slitWall();
  p.line({{"階高", s(" 3040")}, {"個所", s(" 2")}, {"スリット下長さ", s("  3500")}, {"スリット右自計", s("1")},
          {"スリット厚右", s("25")}});
  p.runBars();
  EXPECT_EQ(p.slitRows(), (std::vector<std::string>{
                              "1|10|4|0|6.08|1|' 180'|25|0",  // 2 × 3.04, the entered 25 mm
                              "2|10|4|1|3.5|1|' 180'|30|0",   // 3500 as it stands; 30.4 → 30 mm
                          }));
}

struct TieCase {
  const char* name;
  const char* setting;
  const char* anchorage;  // each side
};

void PrintTo(const TieCase& c, std::ostream* os) { *os << c.name; }

class SlitTies : public testing::TestWithParam<TieCase> {};

TEST_P(SlitTies, AnchorageByTheTieSetting) {
  SlitProject p;
  p.conn().exec("UPDATE 計算情報 SET スリットつなぎフラグ = 1, スリットつなぎ長さ = ?1", {s(GetParam().setting)});
  p.slitWall();
  p.line({{"スリット個所左", s("1")}});
  p.runBars();
  const auto rows = p.memo("スリ左");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, rows[0].find('|', rows[0].find('|', rows[0].find('|') + 1) + 1)),
            std::string("10|0.03|") + GetParam().anchorage);
}

const TieCase kTies[] = {
    {"Diameters", "40D", "0.4"},    // 40 × 10 mm
    {"Millimetres", "250", "0.25"},  // 250 mm read as 25 cm
    {"Blank", "", "0"},
};

INSTANTIATE_TEST_SUITE_P(WallBody, SlitTies, testing::ValuesIn(kTies), [](const auto& i) { return std::string(i.param.name); });

TEST(WallSlits, ATextThatIsNoNumberIsListedAndTakenAsBlank) {
  SlitProject p;
  p.slitWall();
  p.line({{"階高", s(" 2700")}, {"スリット左自計", s("1")}, {"スリット厚左", s("ab")}, {"スリット下長さ", s("  12x4")}});
  p.runBars();
  // The thickness as the automatic 30 mm; the bottom length measured (3.00 along the wall)
  EXPECT_EQ(p.slitRows(), (std::vector<std::string>{"1|10|4|0|2.7|1|' 180'|30|0", "2|10|4|1|3|1|' 180'|30|0"}));
  ASSERT_EQ(p.skipped.size(), 1u);
  EXPECT_EQ(p.skipped[0].code, "W79940");
  EXPECT_EQ(p.dump("SELECT 区分, エラーNO FROM エラーリスト"), (std::vector<std::string>{"'W9'|'W79940'"}));
}

TEST(WallSlits, SlitRowsWithoutBars) {
  SlitProject p;
  p.setMeasuring(1, 0, 0);
  p.slitWall();
  p.line({{"スリット右自計", s("1")}});
  p.runBars();
  EXPECT_EQ(p.slitRows(), (std::vector<std::string>{"1|10|4|0|3|1|' 180'|30|0"}));
}

TEST(WallSlits, ASlitRowCarriesItsOwnRecordsId) {
  SlitProject p;
  p.setMeasuring(1, 0, 0);
  p.slitWall();
  p.line({{"ＩＤ", s("  100")}, {"スリット右自計", s("1")}});
  // Two more wall pieces of the group: one with its own ID, one with none.
  for (const char* id : {"  200", "     "})
    p.addRow({{"スパン", s("  3600")}, {"柱巾", s(" 600")}, {"ＩＤ", s(id)}, {"スリット右自計", s("1")}});
  p.runBars();
  EXPECT_EQ(p.dump("SELECT ＮＯ, ＩＤコード FROM 壁スリット ORDER BY ＮＯ"), (std::vector<std::string>{"1|100", "2|200", "3|NULL"}));
}

}  // namespace
