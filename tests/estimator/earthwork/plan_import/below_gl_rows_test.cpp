// The below-ground-level rows of footing slabs (GE), slabs on ground (GF) and walls on
// foundation beams (GG), written by a whole import and read back from its sheet.
#include <gtest/gtest.h>

#include "estimator/earthwork/plan_import/member_rows.h"
#include "tests/estimator/earthwork/plan_import/import_run.h"

namespace below_gl_rows_test {

using namespace estimator::earthwork::plan_import;
using platform::db::val;
using tests::earthwork_import::block;
using tests::earthwork_import::formulasOf;
using tests::earthwork_import::kSubtotal;
using tests::earthwork_import::memosOf;
using tests::earthwork_import::planRecord;
using tests::earthwork_import::tabs;
using Strings = std::vector<std::string>;

const std::string kTotal = std::string(17, ' ') + "（合計）";

// A second storey ("2"/"2F"), nothing in the work tables.
struct Plan : tests::earthwork_import::ImportedPlan {
  Plan() { db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (2, '2', '2F')"); }
  // The below-GL block of the imported sheet: sub-headings, member rows and subtotals.
  std::vector<SheetRow> belowGl() {
    rows = tests::earthwork_import::importedSheet(*this);
    return block(rows, "ＧＬ下コンクリート", kTotal);
  }
  std::string total() const { return formulaAt(kTotal); }
};

// A line of the plan's footing-slab file (75 fields): id, kind, mark 1 on storey 1F, X1/Y1.
std::string slabLine(const std::string& id, const std::string& kind, std::vector<std::pair<std::size_t, std::string>> sizes) {
  sizes.insert(sizes.end(), {{0, id}, {1, kind}, {3, "1"}, {5, "1F"}, {7, " X1"}, {8, "Y1 "}});
  return planRecord(75, sizes);
}

// A line of "DK005.CSV".
std::string slabPart(const std::string& id) { return tabs({id, "FS1", "-500", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}); }

TEST(EarthworkBelowGlRows, FootingSlabs) {
  Plan t;
  // An opening met before its slab's main line takes thickness 0; a footing of no size writes
  // nothing; an opening always writes its row.
  t.file("P1_礎版.CSV", {slabLine("5", "9", {{50, "500"}, {51, "400"}}), slabLine("5", "0", {{14, "3000"}, {15, "2000.5"}}),
                         slabLine("5", "1", {{57, "1000"}, {58, "1200"}}), slabLine("5", "1", {{57, "0"}, {58, "0"}}),
                         slabLine("5", "9", {{50, "0"}, {51, "0"}}), slabLine("5", "3", {{14, "100"}, {15, "100"}}),
                         slabLine("6", "0", {{14, "1000"}, {15, "1000"}})});
  t.file("DK005.CSV", {slabPart("5"), slabPart(" 6")});
  t.db.exec("INSERT INTO 床資料計算 (部位コード, 階コード１, 階コード２, 記号, コンクリート面積比) VALUES (2, 1, 1, '1', 0.3)");
  const auto rows = t.belowGl();
  EXPECT_EQ(formulasOf(rows), (Strings{"", "-0.50*0.40*0.00", "3.00*2.00*0.30", "-1.00*1.20*0.30", "-0.00*0.00*0.30",
                                       "1.00*1.00*0.30", ""}));
  const std::string memo = "    X1 Y1" + std::string(7, ' ') + "  FS1";
  EXPECT_EQ(memosOf(rows), (Strings{"  礎版", "", memo, "", "", memo, kSubtotal}));
  EXPECT_EQ(rows.back().symbol, "=GE");
  EXPECT_EQ(rows.back().unit, "m3");
  EXPECT_EQ(std::stoi(rows.back().to) - std::stoi(rows.back().from), 4);
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    EXPECT_EQ(rows[i].unit, "") << i;
    EXPECT_EQ(rows[i].symbol, "") << i;
  }
  EXPECT_EQ(t.total(), "GE");
  EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
}

TEST(EarthworkBelowGlRows, AFootingOfNoSizeStillHeadsTheGroup) {
  Plan t;
  t.file("P1_礎版.CSV", {slabLine("5", "1", {{57, "0"}, {58, "0"}})});
  t.file("DK005.CSV", {slabPart("5")});
  const auto rows = t.belowGl();
  EXPECT_EQ(memosOf(rows), (Strings{"  礎版"}));
  EXPECT_EQ(t.total(), "");
}

TEST(EarthworkBelowGlRows, AFootingSlabSizeThatIsNoNumberStopsTheImport) {
  Plan t;
  t.file("P1_礎版.CSV", {slabLine("5", "0", {{14, "3000"}, {15, "abc"}})});
  t.file("DK005.CSV", {slabPart("5")});
  EXPECT_TRUE(t.belowGl().empty());
  EXPECT_TRUE(t.prompt.showedText("ＧＬ下コンクリート"));
  EXPECT_TRUE(t.prompt.showedText("礎版 FS1 階：1F 項目16 が数値ではありません：abc"));
}

// A floor record of the plan's floor file: id, 0, mark, storey 1F, grid X1/Y1, sizes.
std::string floorLine(const std::string& id, const std::string& mark, const std::string& x, const std::string& y) {
  return planRecord(86, {{0, id}, {1, "0"}, {3, mark}, {5, "1F"}, {7, "X1"}, {8, "Y1"}, {14, x}, {15, y}});
}

TEST(EarthworkBelowGlRows, SlabsOnGroundAtEachSideOfGroundLevel) {
  struct Case {
    const char* name;
    std::string level, mark, x;  // slab top above ground level (mm), mark, X size
    std::string formula;         // "": no row
  };
  // Slab S1 is 150 thick.
  const std::vector<Case> cases = {
      {"top 0.1 above", "100", "S1", "5000", "5.00*4.00*0.05"},
      {"top 0.2 below", "-200", "S1", "5000", "5.00*4.00*0.35"},
      {"bottom exactly at ground level", "150", "S1", "5000", ""},
      {"wholly above", "200", "S1", "5000", ""},
      {"no X size", "-200", "S1", " ", ""},
      {"whole millimetres", "0", "S1", "2000.5", "2.00*4.00*0.15"},
      // No list row: thickness 0, a row only below ground level.
      {"no list row, below", "-300", "S7", "5000", "5.00*4.00*0.30"},
      {"no list row, at", "0", "S7", "5000", ""},
  };
  for (const Case& c : cases) {
    Plan t;
    t.file("断面リスト.CSV", {tabs({"S", "S1", "1F", "150", ""})});
    t.file("P1_床.CSV", {floorLine("7", c.mark, c.x, "4000")});
    t.file("DK004.CSV", {tabs({"7", "a", c.level, "50", "100", ""})});
    t.db.exec("INSERT INTO 地業部位スラブ (記号, 地業部位) VALUES ('S1', 1), ('S7', 1)");
    const auto rows = t.belowGl();
    if (c.formula.empty()) {
      EXPECT_TRUE(rows.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(rows.size(), 3u) << c.name;
    EXPECT_EQ(rows[0].memo, "  土間") << c.name;
    EXPECT_EQ(rows[1].formula, c.formula) << c.name;
    EXPECT_EQ(rows[1].memo, "    X1 Y1         S" + c.mark) << c.name;
    EXPECT_EQ(rows[2].symbol, "=GF") << c.name;
    EXPECT_EQ(t.total(), "GF") << c.name;
  }
}

TEST(EarthworkBelowGlRows, SlabsOnGroundTakenOnlyWhenTheyAreOnGround) {
  Plan t;
  t.file("断面リスト.CSV", {tabs({"S", "S1", "1F", "150", ""})});
  auto opening = floorLine("7", "S1", "1000", "1000");
  opening.replace(opening.find("\t0\t"), 3, "\t9\t");
  t.file("P1_床.CSV", {floorLine("7", "S2", "5000", "4000"), opening, floorLine("7", "", "3000", "3000"),
                       floorLine("8", "S1", "5000", "4000")});
  t.file("DK004.CSV", {tabs({"7", "a", "-200", "0", "0", ""})});
  t.db.exec("INSERT INTO 地業部位スラブ (記号, 地業部位) VALUES ('S1', 1), ('S2', 0), ('', 1)");
  const auto rows = t.belowGl();
  // S2 is no slab on ground, the opening and slab 8 have no DK004 line: only the slab without
  // a mark, with an empty memo and the depth down from ground level.
  EXPECT_EQ(formulasOf(rows), (Strings{"", "3.00*3.00*0.20", ""}));
  EXPECT_EQ(rows[1].memo, "");
}

struct Walls : Plan {
  // A beam line of the work table under storey 1F on X1 from Y1 to Y2, 6 m long.
  void beam(int key, Values v) {
    insert("土工事基礎梁ＣＳＶ", merged({{"キー", val(key)}, {"データ区分", val(0)}, {"部位", val("FG")}, {"階", val("1F")},
                                        {"記号", val("G1")}, {"通り名", val("X1")}, {"左端通り名", val("Y1")},
                                        {"右端通り名", val("Y2")}, {"梁長", val(6.0)}, {"増打上厚", val(0)}},
                                       v));
  }
};

TEST(EarthworkBelowGlRows, WallsOnFoundationBeams) {
  Walls t;
  t.db.exec("INSERT INTO 壁リスト索引 (部位コード, 階コード, 記号, 厚) VALUES (10, 2, '1', 0.2), (10, 1, '3', 0.18)");
  t.db.exec("INSERT INTO 地下壁リスト索引 (部位コード, 階コード, 記号, 厚) VALUES (5, 1, '1', 0.35)");
  t.beam(1, {{"壁記号", val("W1")}, {"ＧＬ梁天端", val(-0.5)}, {"増打上厚", val(100)}});
  // Basement wall 1 on storey code 1: looked up on code 2, then found on code 1.
  t.beam(2, {{"壁記号", val("BW1")}, {"ＧＬ梁天端", val(-1.0)}});
  // A mark without the letter: the first 8 characters, left-trimmed at the last try.
  t.beam(3, {{"壁記号", val(" 3")}, {"ＧＬ梁天端", val(-0.25)}, {"梁長", val(4.125)}});
  // Not in the list: told, thickness 0, the row still written.
  t.beam(4, {{"壁記号", val("W9")}, {"ＧＬ梁天端", val(-0.5)}});
  // The top with its thickening exactly at ground level, or above: no wall row.
  t.beam(5, {{"壁記号", val("W1")}, {"ＧＬ梁天端", val(-0.3)}, {"増打上厚", val(300)}});
  t.beam(6, {{"壁記号", val("W1")}, {"ＧＬ梁天端", val(0.1)}});
  // No wall (blanks as the reader pads it, or Null), or a piece line: no row.
  t.beam(7, {{"壁記号", val("          ")}, {"ＧＬ梁天端", val(-0.5)}});
  t.beam(8, {{"ＧＬ梁天端", val(-0.5)}});
  t.beam(9, {{"壁記号", val("W1")}, {"ＧＬ梁天端", val(-0.5)}, {"データ区分", val(1)}});
  const auto rows = block(t.belowGl(), "  壁", kSubtotal);
  EXPECT_EQ(formulasOf(rows), (Strings{"0.40*0.20*6.00", "1.00*0.35*6.00", "0.25*0.18*4.13", "0.50*0.00*6.00"}));
  const std::string grid = "    X1 Y1 Y2" + std::string(4, ' ') + "  ";
  EXPECT_EQ(memosOf(rows), (Strings{grid + "W1", grid + "BW1", grid + " 3", grid + "W9"}));
  EXPECT_TRUE(t.prompt.showedText("壁リストがありません。 階ｺｰﾄﾞ：1F 記号：W9"));
  EXPECT_EQ(t.prompt.shown.size(), 1u);
  EXPECT_EQ(t.prompt.shown.back().icon, estimator::shell::PromptIcon::Exclamation);
  // The beams below ground level give their own rows too (GC).
  EXPECT_EQ(t.total(), "GC+GG");
}

TEST(EarthworkBelowGlRows, WallMarksLookedUpByKindAndStorey) {
  Walls t;
  t.db.exec("INSERT INTO 壁リスト索引 (部位コード, 階コード, 記号, 厚) VALUES (10, 2, 'W1', 0.15), (10, 2, '1', 0.2)");
  const auto walls = DK_ReadKabeIdx(t.db);
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_EQ(DK_FindKabe(walls, 10, 2, "1")->thickness, 0.2);
  EXPECT_EQ(DK_FindKabe(walls, 10, 2, "W1")->thickness, 0.15);
  EXPECT_EQ(DK_FindKabe(walls, 5, 2, "1"), nullptr);
  EXPECT_EQ(DK_FindKabe(walls, 10, 1, "1"), nullptr);
}

TEST(EarthworkBelowGlRows, NoMemberGivesTheHeadingAndAnEmptyTotal) {
  Plan t;
  EXPECT_TRUE(t.belowGl().empty());
  EXPECT_EQ(t.total(), "");
  // The heading and its blank row before it are there.
  bool heading = false;
  for (std::size_t i = 1; i < t.rows.size(); ++i)
    heading = heading || (t.rows[i].memo == "ＧＬ下コンクリート" && t.rows[i - 1].memo.empty() && t.rows[i - 1].formula.empty());
  EXPECT_TRUE(heading);
}

}  // namespace below_gl_rows_test
