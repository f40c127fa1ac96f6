// Sums of lengths compared with a limit in exact decimals: at each boundary a sum that lands on
// the limit compares equal to it, though its doubles' sum lies just beside it.
#include <gtest/gtest.h>

#include "estimator/earthwork/plan_import/footing_rows.h"
#include "estimator/earthwork/plan_import/member_rows.h"
#include "tests/estimator/earthwork/plan_import/import_run.h"

namespace exact_boundaries_test {

using namespace estimator::earthwork::plan_import;
using platform::db::val;
using tests::earthwork_import::ImportDb;
using tests::earthwork_import::planRecord;
using tests::earthwork_import::tabs;

struct Project : ImportDb {
  Project() {
    quietPlan();
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
  }
  EarthworkImport& start() {
    run = std::make_unique<EarthworkImport>(db, prompt, folder, "P1", importHooks());
    run->readFloors();
    run->readListIndexes();
    run->readOptions();
    run->readSlabsOnGround();
    run->readPlanResults();
    run->readSectionLists();
    return *run;
  }
  std::unique_ptr<EarthworkImport> run;
};

// Fill over a slab on ground: its top L above ground level against the slab's thickness T
// (0.2), blinding C (0.05), gravel G (0.1) and the settings' E (0.1); 0.2 + 0.05 + 0.1 + 0.1 is
// just below 0.45 as doubles.
TEST(EarthworkExactBoundaries, FillOnlyAboveTheBeddingsHeight) {
  struct Case {
    const char* level;  // mm
    std::vector<std::string> formulas;
  };
  const Case cases[] = {
      {"450", {}},
      {"451", {"", "", "5.00*4.00*0.00", ""}},  // above by less than half a centimetre
      {"460", {"", "", "5.00*4.00*0.01", ""}},
      {"440", {}},
  };
  for (const Case& c : cases) {
    Project t;
    t.file("P1.ini", {"[SoilStandInf]", "EFlrRtESizeThk=100"});
    t.file("断面リスト.CSV", {tabs({"S", "S1", "1F", "200", ""})});
    t.file("P1_床.CSV", {planRecord(86, {{0, "7"}, {1, "0"}, {3, "S1"}, {5, "1F"}, {7, "X1"}, {8, "Y1"}, {14, "5000"}, {15, "4000"}})});
    t.file("DK004.CSV", {tabs({"7", "a", c.level, "50", "100", ""})});
    t.db.exec("INSERT INTO 地業部位スラブ (記号, 地業部位) VALUES ('S1', 1)");
    auto& run = t.start();
    run.fill();
    EXPECT_EQ(tests::earthwork_import::formulasOf(run.rows()), c.formulas) << c.level;
    EXPECT_EQ(run.written(Written::M), !c.formulas.empty()) << c.level;
  }
}

// A sloped footing cut by ground level exactly where its straight part ends (0.3 - 0.1 is just
// below 0.2 as doubles) is the straight part alone.
TEST(EarthworkExactBoundaries, GroundLevelAtTheTopOfAFootingsSlope) {
  struct Case {
    double gl;
    std::string formula;
  };
  const Case cases[] = {{0.2, "2.00*2.00*0.20"}, {0.19, "2.00*2.00*0.19"}, {0.21, "2.00*2.00*0.20+"}};
  for (const Case& c : cases) {
    Project t;
    t.db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１, 断面高さ２)"
              " VALUES (1, 1, 'F1', '', 2.0, 2.0, 0.3, 0.1)");
    t.insert("土工事基礎ＣＳＶ", {{"キー", val(1)}, {"データ区分", val(0)}, {"階", val("1 ")}, {"記号", val("F1")},
                                 {"ＧＬ基礎下", val(c.gl)}, {"柱Ｘ寸法", val(0.6)}, {"柱Ｙ寸法", val(0.5)}, {"ラップル計算", val(0)}});
    auto& run = t.start();
    bool heading = false;
    DK_GLConKiso(run, heading);
    ASSERT_EQ(run.rows().size(), 2u) << c.gl;
    EXPECT_EQ(run.rows()[1].formula.substr(0, c.formula.size()), c.formula) << c.gl;
    EXPECT_EQ(run.rows()[1].formula.size() > c.formula.size(), c.formula.back() == '+') << run.rows()[1].formula;
  }
}

// A continuous footing's depth and its upper part against the limits of its list section: a
// ground level exactly on h1 - h2 - b1 (1.0 - 0.2 - 0.1, just above 0.7 as doubles; 0.5 - 0.05 -
// 0.15 just above 0.3) is at the limit, and one exactly on h1 - h2 (1.2 - 0.4, just below 0.8)
// writes no upper part.
TEST(EarthworkExactBoundaries, GroundLevelAtTheLimitsOfAContinuousFooting) {
  struct Case {
    const char* shape;
    double h1, h2, b1, gl;
    std::vector<std::string> formulas;
  };
  const Case cases[] = {
      {"H", 1.0, 0.2, 0.1, 0.7, {"0.60*5.00*0.75"}},
      {"H", 1.0, 0.2, 0.1, 0.69, {"0.60*5.00*0.69"}},
      {"H", 1.0, 0.2, 0.1, 0.71, {"0.60*5.00*0.75"}},
      {"J", 0.5, 0.05, 0.15, 0.3, {"0.45*5.00*0.38"}},
      {"G", 1.2, 0.4, 0.1, 0.8, {"0.60*5.00*0.80"}},
      {"G", 1.2, 0.4, 0.1, 0.79, {"0.60*5.00*0.79"}},
      {"G", 1.2, 0.4, 0.1, 0.85, {"0.60*5.00*0.80", "0.15*5.00*0.05"}},
      {"H", 1.2, 0.4, 0.1, 0.8, {"0.60*5.00*0.75"}},
      {"H", 1.2, 0.4, 0.1, 0.81, {"0.60*5.00*0.75", "0.15*5.00*0.01"}},
  };
  for (const Case& c : cases) {
    Project t;
    t.db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１, 断面短辺２, 断面高さ２, 断面高さ３)"
              " VALUES (1, 1, 'FC1', ?1, 0.6, ?2, ?3, 0.15, ?4, 0)",
              {val(c.shape), val(c.b1), val(c.h1), val(c.h2)});
    t.insert("土工事連続基礎ＣＳＶ", {{"キー", val(1)}, {"データ区分", val(0)}, {"階", val("1 ")}, {"記号", val("FC1")},
                                     {"連続基礎巾", val(0.6)}, {"連続基礎長さ", val(5.0)}, {"梁巾", val(0.15)},
                                     {"ＧＬ基礎下", val(c.gl)}, {"総掘基礎下", val(0.0)}});
    auto& run = t.start();
    bool heading = false;
    DK_GLConKiso(run, heading);
    std::vector<std::string> got;
    for (std::size_t i = 1; i < run.rows().size(); ++i) got.push_back(run.rows()[i].formula);
    EXPECT_EQ(got, c.formulas) << c.shape << " " << c.h1 << " " << c.h2 << " " << c.b1 << " GL " << c.gl;
    EXPECT_TRUE(t.prompt.shown.empty()) << c.shape << " GL " << c.gl;
  }
}

// A foundation girder whose underside with its bottom thickening (0.4 + 0.2, just above 0.6 as
// doubles) lies exactly at ground level has no concrete below it.
TEST(EarthworkExactBoundaries, BeamUndersideAtGroundLevel) {
  struct Case {
    double top;  // beam top above ground level
    bool rows;
  };
  for (const Case& c : {Case{0.6, false}, Case{0.59, true}, Case{0.61, false}}) {
    Project t;
    t.insert("土工事基礎梁ＣＳＶ", {{"キー", val(1)}, {"データ区分", val(0)}, {"部位", val("FG")}, {"階", val("1F")}, {"記号", val("G1")},
                                   {"梁成", val(0.4)}, {"梁巾", val(0.3)}, {"増打底厚", val(200)}, {"ＧＬ梁天端", val(c.top)},
                                   {"梁長", val(5.0)}});
    auto& run = t.start();
    bool heading = false;
    DK_GLConHari(run, "FG", heading);
    EXPECT_EQ(run.written(Written::GC), c.rows) << c.top;
  }
}

// A beam side counts for the bedding width only while the beam's bottom lies below that of the
// footing slab beside it: 0 - (600.1 + 100.2) and -500.2 - 200.1 are the same level (mm).
TEST(EarthworkExactBoundaries, BeamSideBesideAFootingSlabAtTheBeamsBottom) {
  struct Case {
    const char* slabLevel;
    int sides;
  };
  for (const Case& c : {Case{"-500.2", 1}, Case{"-500.1", 2}, Case{"-500.3", 1}}) {
    Project t;
    t.file("断面リスト.CSV", {tabs({"FG", "G1", "1F", "", "600.1"}), tabs({"FS", "S1", "1F", "200.1", ""})});
    t.file("P1_梁.CSV", {planRecord(182, {{0, "3"}, {2, "FG"}, {3, "G1"}, {5, "1F"}, {28, "0"}, {29, "0"}, {87, "100.2"},
                                          {151, "31"}, {152, "0"}, {153, "0"}})});
    t.file("P1_礎版.CSV", {planRecord(75, {{0, "31"}, {1, "0"}, {3, "S1"}, {5, "1F"}, {33, c.slabLevel}})});
    auto& run = t.start();
    EXPECT_EQ(run.beamSideCount(3), c.sides) << c.slabLevel;
  }
}

}  // namespace exact_boundaries_test
