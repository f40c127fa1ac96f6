#include "estimator/earthwork/plan_import/member_rows.h"

#include <gtest/gtest.h>

#include "estimator/earthwork/plan_import/footing_rows.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"

namespace {

using namespace estimator::earthwork::plan_import;
using platform::db::val;
using tests::earthwork_import::ImportDb;
using tests::earthwork_import::tabs;
using Values = std::vector<std::pair<std::string, platform::db::Value>>;

// A project with storey 1 ("1", "1F"); rows of the work tables from named values.
struct Members : ImportDb {
  Members() { db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')"); }
  void opts(int detailed, int rounding, int byDepth = 0, int byPart = 0) {
    db.exec("DELETE FROM 土工事オプション");
    db.exec("INSERT INTO 土工事オプション (キー, 根切り詳細式, 根切りまるめ, 根切り深さ別, 根切り部位別) VALUES (1, ?1, ?2, ?3, ?4)",
            {val(detailed), val(rounding), val(byDepth), val(byPart)});
  }
  void footingList(const std::string& mark, const std::string& shape, double a1, double b1) {
    db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１) VALUES (1, 1, ?1, ?2, ?3, ?4, 1)",
            {val(mark), val(shape), val(a1), val(b1)});
  }
  // A beam line of the work table: the given values after the defaults.
  void beam(int key, Values v) {
    Values all = {{"キー", val(key)}, {"データ区分", val(0)}, {"部位", val("G ")}, {"記号", val("G1")},
                  {"通り名", val("X1")}, {"左端通り名", val("Y1")}, {"右端通り名", val("Y2")}};
    insert("土工事基礎梁ＣＳＶ", merged(all, v));
  }
  EarthworkImport& start() {
    run = std::make_unique<EarthworkImport>(db, prompt, folder, "P1", importHooks());
    run->readFloors();
    run->readListIndexes();
    run->readOptions();
    return *run;
  }
  std::vector<std::string> formulas() const {
    std::vector<std::string> f;
    for (const auto& r : run->rows()) f.push_back(r.formula);
    return f;
  }
  std::unique_ptr<EarthworkImport> run;
};

// -- foundation-beam excavation ---------------------------------------------------------------

TEST(EarthworkBeamExcavation, Formulas) {
  // Detailed case 1: span 6, joints 0.5 each side, connection margins 0.3; beam 0.4 + 0.3 + 0.3.
  const Values case1 = {{"梁巾", val(0.4)}, {"根切り余幅上", val(0.3)}, {"根切り余幅下", val(0.3)}, {"スパン長", val(6.0)},
                        {"左基礎取合寸法", val(0.5)}, {"右基礎取合寸法", val(0.5)}, {"右接続根切り余幅", val(0.3)},
                        {"梁成", val(0.9)}, {"捨コンクリート厚", val(0.05)}, {"砂利地業厚", val(0.1)}};
  auto with = [&](const Values& extra) { return Members::merged(case1, extra); };
  const std::string width = "(0.40+0.30+0.30)*";
  struct Case {
    const char* name;
    int detailed, rounding, kind;
    Values values;
    std::string formula;
  };
  const std::vector<Case> cases = {
      {"plain", 0, 0, 0, {{"根切り幅", val(1.2)}, {"根切り長さ", val(5.4)}, {"根切り深さ", val(0.85)}}, "1.20*5.40*0.85"},
      {"plain, negative length", 0, 0, 0, {{"根切り幅", val(1.2)}, {"根切り長さ", val(-0.2)}, {"根切り深さ", val(0.85)}},
       "1.20*0.00*0.85"},
      {"plain, rounded", 0, 1, 0, {{"根切り幅", val(1.236)}, {"根切り長さ", val(5.4)}, {"根切り深さ", val(0.855)}},
       "1.24*5.40*0.86"},
      {"plain piece", 0, 0, 1, {{"根切り幅", val(1.2)}, {"根切り長さ", val(2.0)}, {"根切り深さ", val(0.85)}}, "-1.20*2.00*0.85"},
      {"detailed piece: length as stored", 1, 0, 1, {{"根切り幅", val(1.2)}, {"根切り長さ", val(2.25)}, {"根切り深さ", val(0.85)}},
       "-1.20*2.25*0.85"},
      // 6 - 0.5 - 0.3 - 0.5 - 0.3 = 4.4; GL -0.05 adds to the depth.
      {"case 1", 1, 0, 0, with({{"左接続根切り余幅", val(0.3)}, {"根切り長さ", val(4.4)}, {"ＧＬ梁天端", val(-0.05)}}),
       width + "(6.00-0.50-0.30-0.50-0.30)*(0.90+0.05+0.15)"},
      // M -0.3: 6 - 0.5 + 0.3 - 0.5 - 0.3 = 5.0; GL 0.1 is subtracted.
      {"case 1, negative margin", 1, 0, 0, with({{"左接続根切り余幅", val(-0.3)}, {"根切り長さ", val(5.0)}, {"ＧＬ梁天端", val(0.1)}}),
       width + "(6.00-0.50+0.30-0.50-0.30)*(0.90-0.10+0.15)"},
      // 4.4 against the plan's 4.5: the plan's length.
      {"case 1, check differs", 1, 0, 0, with({{"左接続根切り余幅", val(0.3)}, {"根切り長さ", val(4.5)}}),
       width + "4.50*(0.90-0.00+0.15)"},
      // Side margins 0.2 both, no left joint: +0.00; checked by the offsets: 6 + 0.2 + 0.2 - 0.5 = 5.9.
      {"case 4", 1, 0, 0, with({{"左基礎取合寸法", val(0.0)}, {"根切り余幅左", val(0.2)}, {"根切り余幅右", val(0.2)},
                                {"根切り長さ", val(5.9)}, {"右基礎取合寸法", val(0.0)}, {"右芯ずれ寸法", val(0.5)}}),
       width + "(6.00+0.00-0.50+0.20+0.20)*(0.90-0.00+0.15)"},
      // Bottom thickening 100 mm: 0.9 + 0.1.
      {"thickened", 1, 0, 0, with({{"左接続根切り余幅", val(0.3)}, {"根切り長さ", val(4.4)}, {"増打底厚", val(100)}}),
       width + "(6.00-0.50-0.30-0.50-0.30)*(1.00-0.00+0.15)"},
      {"overall excavation", 1, 0, 0, with({{"左接続根切り余幅", val(0.3)}, {"根切り長さ", val(4.4)}, {"総掘梁下", val(1.3)}}),
       width + "(6.00-0.50-0.30-0.50-0.30)*(1.30+0.15)"},
      // Span shorter than its deductions: 0.5 - 1.6 < 0.
      {"detailed, negative length", 1, 0, 0, with({{"スパン長", val(0.5)}, {"左接続根切り余幅", val(0.3)}, {"根切り長さ", val(-1.1)}}),
       width + "0.00*(0.90-0.00+0.15)"},
  };
  for (const Case& c : cases) {
    Members t;
    t.opts(c.detailed, c.rounding);
    t.beam(1, Members::merged(c.values, {{"データ区分", val(c.kind)}}));
    auto& run = t.start();
    DK_NekiriHari(run, "FG");
    ASSERT_EQ(run.rows().size(), 2u) << c.name;
    EXPECT_EQ(run.rows()[1].formula, c.formula) << c.name;
    EXPECT_EQ(run.rows()[1].memo, c.kind == 0 ? "    X1 Y1-Y2      GG1" : "") << c.name;
    EXPECT_EQ(run.rows()[1].unit, "m3");
  }
}

TEST(EarthworkBeamExcavation, BlocksAttributesAndSubtotals) {
  Members t;
  t.opts(0, 0, 1, 1);
  const Values plain = {{"根切り幅", val(1.0)}, {"根切り長さ", val(2.0)}, {"根切り深さ", val(1.15)}};
  t.beam(1, plain);
  t.beam(2, Members::merged(plain, {{"部位", val("FG")}, {"調整２Ｘ", val(1.0)}, {"調整２Ｙ", val(-0.5)}, {"調整２Ｚ", val(0.2)}}));
  t.beam(3, Members::merged(plain, {{"部位", val("B")}}));
  t.beam(4, Members::merged(plain, {{"部位", val("FB")}}));
  t.beam(5, Members::merged(plain, {{"部位", val("FB")}, {"データ区分", val(9)}}));  // not a beam line
  auto& run = t.start();
  DK_NekiriHari(run, "FG");
  DK_NekiriHari(run, "FB");
  const auto& r = run.rows();
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "1.00*2.00*1.15", "1.00*2.00*1.15", "1.00*(-0.50)*0.20", "", "",
                                                     "1.00*2.00*1.15", "1.00*2.00*1.15", ""}));
  EXPECT_EQ(r[0].memo, "  基礎大梁");
  EXPECT_EQ(r[2].memo, "    X1 Y1-Y2      FGG1");
  EXPECT_EQ(r[1].attribute, "H1.15");
  EXPECT_EQ(r[3].attribute, "H0.20");
  EXPECT_EQ(r[4].memo, std::string(18, ' ') + "（計）");
  EXPECT_EQ(r[4].symbol, "=NB");
  EXPECT_EQ(r[4].unit, "m3");
  EXPECT_EQ(r[4].from, "2");
  EXPECT_EQ(r[4].to, "4");
  EXPECT_EQ(r[4].element, 2);
  EXPECT_EQ(r[5].memo, "  基礎小梁");
  EXPECT_EQ(r[8].symbol, "=NC");
  EXPECT_EQ(r[8].from, "7");
  EXPECT_EQ(r[8].to, "8");
  EXPECT_EQ(r[8].element, 3);
  EXPECT_TRUE(run.written(Written::NB));
  EXPECT_TRUE(run.written(Written::NC));
  EXPECT_EQ(run.excavationFirst(), 2);
  EXPECT_EQ(run.depths(), (std::vector<double>{1.15, 0.2}));
}

TEST(EarthworkBeamExcavation, NoBeamsWriteNothing) {
  Members t;
  t.opts(0, 0, 0, 1);
  t.beam(1, {{"部位", val("B")}});
  auto& run = t.start();
  DK_NekiriHari(run, "FG");
  EXPECT_TRUE(run.rows().empty());
  EXPECT_FALSE(run.written(Written::NB));
}

// -- skimming joints --------------------------------------------------------------------------

TEST(EarthworkSkimmingJoints, InlineAndSplitForms) {
  const std::vector<std::pair<std::string, std::pair<double, double>>> pairs = {
      {"左下", {1.2, 0.8}}, {"右下", {0.6, 0.6}}, {"左上", {0.7, 0.5}}, {"右上", {0.9, 0.3}},
      {"上中", {0.5, 0.4}}, {"右中", {0.2, 0.3}}, {"下中", {0.4, 0.4}}, {"左中", {1.0, 0.25}}};
  struct Case {
    const char* name;
    std::vector<int> present;  // pair numbers 1..8
    std::string formula;
    std::vector<std::string> groups;
  };
  const std::vector<Case> cases = {
      {"none", {}, "(12.50*8.00)*0.30", {}},
      {"pairs 1 and 5", {1, 5}, "(12.50*8.00-1.20*0.80-0.50*0.40)*0.30", {}},
      {"four, inline", {1, 2, 3, 4}, "(12.50*8.00-1.20*0.80-0.60*0.60-0.70*0.50-0.90*0.30)*0.30", {}},
      {"pairs 1-4 and 8", {1, 2, 3, 4, 8}, "12.50*8.00*0.30", {"1.20*0.80+0.60*0.60+0.70*0.50+0.90*0.30", "1.00*0.25"}},
      {"pairs 3-7", {3, 4, 5, 6, 7}, "12.50*8.00*0.30", {"0.70*0.50+0.90*0.30+0.50*0.40+0.20*0.30", "0.40*0.40"}},
  };
  for (const Case& c : cases) {
    Members t;
    Values v = {{"キー", val(1)}};
    for (int p : c.present) {
      const auto& [place, xy] = pairs[static_cast<std::size_t>(p - 1)];
      v.push_back({place + "Ｘ取り合い", val(xy.first)});
      v.push_back({place + "Ｙ取り合い", val(xy.second)});
    }
    // A pair with one side 0 is no joint.
    if (c.present.empty()) v.insert(v.end(), {{"左下Ｘ取り合い", val(1.2)}, {"左下Ｙ取り合い", val(0.0)}});
    t.insert("土工事すきとりＣＳＶ", v);
    auto& run = t.start();
    const auto rows = t.db.query("SELECT * FROM 土工事すきとりＣＳＶ");
    std::string formula;
    EXPECT_EQ(DK_SukitoriCorner(run, rows[0], "12.50", "8.00", "0.30", formula), c.groups) << c.name;
    EXPECT_EQ(formula, c.formula) << c.name;
  }
}

TEST(EarthworkSkimmingJoints, RoundingAndTheSkimmingRows) {
  for (const auto& [detailed, text] : {std::pair{0, "(2.00*2.00-1.24*0.50)*0.30"}, std::pair{1, "(2.00*2.00-1.236*0.50)*0.30"}}) {
    Members t;
    t.opts(detailed, 1);
    t.insert("土工事すきとりＣＳＶ", {{"キー", val(1)}, {"左下Ｘ取り合い", val(1.236)}, {"左下Ｙ取り合い", val(0.5)}});
    auto& run = t.start();
    std::string formula;
    EXPECT_TRUE(DK_SukitoriCorner(run, t.db.query("SELECT * FROM 土工事すきとりＣＳＶ")[0], "2.00", "2.00", "0.30", formula).empty());
    EXPECT_EQ(formula, text);
  }
  // Through the skimming block: the row, then a deduction row per group.
  Members t;
  Values v = {{"キー", val(1)}, {"記号", val("1")}, {"根切り形状", val(2)}, {"すきとり長さＸ", val(12.5)},
              {"すきとり長さＹ", val(8.0)}, {"床厚", val(0.3)}};
  for (const char* p : {"左下", "右下", "左上", "右上", "左中"}) {
    v.push_back({std::string(p) + "Ｘ取り合い", val(0.5)});
    v.push_back({std::string(p) + "Ｙ取り合い", val(0.4)});
  }
  t.insert("土工事すきとりＣＳＶ", v);
  auto& run = t.start();
  run.skimmingRows(false);
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "12.50*8.00*0.30", "-(0.50*0.40+0.50*0.40+0.50*0.40+0.50*0.40)*0.30",
                                                     "-(0.50*0.40)*0.30"}));
  EXPECT_EQ(run.rows()[2].memo, "");
  EXPECT_EQ(run.rows()[2].unit, "m3");
}

// -- rubble concrete --------------------------------------------------------------------------

struct Rubble : Members {
  void footing(int key, Values v) {
    insert("土工事基礎ＣＳＶ", merged({{"キー", val(key)}, {"データ区分", val(0)}, {"ラップル計算", val(1)}, {"階", val("1 ")},
                                      {"記号", val("F1")}, {"Ｘ方向通り名", val("X1")}, {"Ｙ方向通り名", val("Y1")},
                                      {"ラップル高さ", val(0.3)}},
                                     v));
  }
  EarthworkImport& ready() {
    auto& r = start();
    r.readFootingDeductions();
    r.readContinuousDeductions();
    r.readPlanResults();
    return r;
  }
};

TEST(EarthworkRubbleConcrete, Sources) {
  struct Case {
    const char* name;
    Values footing;
    std::string formula;
  };
  const std::vector<Case> cases = {
      {"plain", {{"Ｘ方向基礎断面寸法", val(1.5)}, {"Ｙ方向基礎断面寸法", val(2.0)}}, "1.50*2.00*0.30"},
      {"negative Y", {{"Ｘ方向基礎断面寸法", val(1.5)}, {"Ｙ方向基礎断面寸法", val(-0.5)}}, "1.50*(-0.50)*0.30"},
      // 1.2 + 2 × 0.125 = 1.45; the override is taken as it is.
      {"overhang", {{"Ｘ方向基礎断面寸法", val(1.2)}, {"Ｙ方向基礎断面寸法", val(2.0)}, {"ラップル出幅", val(0.125)}}, "1.45*2.25*0.30"},
      {"overrides", {{"Ｘ方向基礎断面寸法", val(1.2)}, {"Ｙ方向基礎断面寸法", val(2.0)}, {"ラップルＸ", val(0.125)}, {"ラップルＹ", val(0.0)}},
       "0.125*2.00*0.30"},
      // Shape D: the long side of the list, 1.8.
      {"shape D", {{"記号", val("FD")}, {"Ｘ方向基礎断面寸法", val(1.2)}, {"Ｙ方向基礎断面寸法", val(2.0)}}, "1.80*2.00*0.30"},
  };
  for (const Case& c : cases) {
    Rubble t;
    t.quietPlan();
    t.footingList("FD", "D", 1.0, 1.8);
    t.footing(1, c.footing);
    auto& run = t.ready();
    DK_RupConcrete(run);
    ASSERT_EQ(run.rows().size(), 4u) << c.name;
    EXPECT_EQ(run.rows()[2].formula, c.formula) << c.name;
  }
}

TEST(EarthworkRubbleConcrete, OneBlockForAllSources) {
  Rubble t;
  t.quietPlan();
  t.file("P1.ini", {"[SoilStandInf]", "SoilGlLine=100", "[SoilRup]", "RupDEHABA=150"});
  t.file("ラップル.CSV", {tabs({"F", "F7", "0"}), tabs({"F", "F7", "1500"}), tabs({"N", "FC7", "800"})});
  t.footingList("F7", "", 1.6, 2.0);
  t.footingList("FC7", "G", 0.6, 0);
  t.footingList("F8", "", 1.0, 1.0);  // no rubble height
  std::vector<std::string> kiso(22), kiso8(22), ren(30);
  kiso[0] = "12", kiso[3] = "F7", kiso[4] = "1", kiso[6] = "X2", kiso[7] = "Y2";
  kiso8 = kiso, kiso8[0] = "13", kiso8[3] = "F8";
  ren[0] = "7", ren[3] = "FC7", ren[4] = "1", ren[7] = "X3", ren[8] = "Y3", ren[9] = "6000";
  t.file("P1_基礎.CSV", {tabs(kiso), tabs(kiso8)});
  t.file("P1_連続基礎.CSV", {tabs(ren)});
  std::vector<std::string> d7(28, "0"), d7b(28, "0"), d7x(28, "0"), d8(26, "0");
  d7[0] = "12", d7b[0] = "13", d7x[0] = "99", d8[0] = "7";
  t.file("DK007.CSV", {tabs(d7), tabs(d7b), tabs(d7x)});
  t.file("DK008.CSV", {tabs(d8)});
  t.footing(1, {{"Ｘ方向基礎断面寸法", val(1.5)}, {"Ｙ方向基礎断面寸法", val(2.0)}});
  t.footing(2, {{"Ｘ方向基礎断面寸法", val(1.5)}, {"Ｙ方向基礎断面寸法", val(2.0)}, {"ラップル計算", val(0)}});
  t.footing(3, {{"Ｘ方向基礎断面寸法", val(1.5)}, {"Ｙ方向基礎断面寸法", val(2.0)}, {"データ区分", val(1)}});
  t.insert("土工事連続基礎ＣＳＶ", {{"キー", val(1)}, {"データ区分", val(0)}, {"ラップル計算", val(1)}, {"記号", val("FC1")},
                                   {"場所Ｘ", val("通り１２３")}, {"場所Ｙ", val("Y1")}, {"連続基礎巾", val(0.6)},
                                   {"連続基礎長さ", val(10.0)}, {"ラップル出幅", val(0.1)}, {"ラップル高さ", val(0.5)}});
  auto& run = t.ready();
  DK_RupConcrete(run);
  // Work-table footing; DK007 F7: 1.6 + 0.3, 2.0 + 0.3, 1.5 m; continuous 0.6 + 0.2, 10 + 0.2;
  // DK008 FC7: 0.6 + 0.3, 6.0 + 0.3, 0.8 m.
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "", "1.50*2.00*0.30", "1.90*2.30*1.50", "0.80*10.20*0.50",
                                                     "0.90*6.30*0.80", ""}));
  const auto& r = run.rows();
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[1].memo, "ラップルコンクリート");
  EXPECT_EQ(r[2].memo, "    X1 Y1" + std::string(7, ' ') + "  FF1");
  EXPECT_EQ(r[3].memo, "    X2 Y2" + std::string(7, ' ') + "  FF7");
  EXPECT_EQ(r[4].memo, "    通り１ Y1" + std::string(6, ' ') + "  FFC1");
  EXPECT_EQ(r[2].unit, "m3");
  EXPECT_EQ(r[6].memo, std::string(18, ' ') + "（計）");
  EXPECT_EQ(r[6].symbol, "=RP");
  EXPECT_EQ(r[6].unit, "m3");
  EXPECT_EQ(r[6].from, "3");
  EXPECT_EQ(r[6].to, "6");
  EXPECT_EQ(r[6].element, 1);
  EXPECT_EQ(r[6].account, 30);
  EXPECT_TRUE(run.written(Written::RP));
}

TEST(EarthworkRubbleConcrete, OnlyLeftOutFootingsOrNothing) {
  {
    Rubble t;
    t.quietPlan();
    auto& run = t.ready();
    DK_RupConcrete(run);
    EXPECT_TRUE(run.rows().empty());
    EXPECT_FALSE(run.written(Written::RP));
  }
  Rubble t;
  t.quietPlan();
  t.file("ラップル.CSV", {tabs({"F", "F7", "1500"})});
  t.footingList("F7", "", 1.6, 2.0);
  std::vector<std::string> kiso(22), d7(28, "0");
  kiso[0] = "12", kiso[3] = "F7", kiso[4] = "1", kiso[6] = "X2", kiso[7] = "Y2";
  d7[0] = "12";
  t.file("P1_基礎.CSV", {tabs(kiso)});
  t.file("DK007.CSV", {tabs(d7)});
  auto& run = t.ready();
  DK_RupConcrete(run);
  // No overhang setting: the list sizes as they are.
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "", "1.60*2.00*1.50", ""}));
  EXPECT_EQ(run.rows()[3].from, "3");
  EXPECT_EQ(run.rows()[3].to, "3");
}

// The import reaches the three routines through its hooks (the work tables filled by hand, so
// the readers are left out).
TEST(EarthworkMemberRows, TheRunWritesThemInTheirBlocks) {
  Rubble t;
  t.quietPlan();
  for (const char* file : {"DK001.CSV", "DK002.CSV", "DK003.CSV", "DK006.CSV"}) t.file(file, {});
  t.beam(1, {{"根切り幅", val(1.2)}, {"根切り長さ", val(5.4)}, {"根切り深さ", val(0.85)}});
  t.footing(1, {{"Ｘ方向基礎断面寸法", val(1.5)}, {"Ｙ方向基礎断面寸法", val(2.0)}});
  t.insert("土工事すきとりＣＳＶ", {{"キー", val(1)}, {"記号", val("1")}, {"根切り形状", val(2)}, {"すきとり長さＸ", val(12.5)},
                                   {"すきとり長さＹ", val(8.0)}, {"床厚", val(0.3)}, {"上中Ｘ取り合い", val(0.5)},
                                   {"上中Ｙ取り合い", val(0.4)}});
  Hooks hooks = importHooks();
  hooks.readFootings = hooks.readFoundationBeams = hooks.readSkimmings = hooks.readContinuous = nullptr;
  EarthworkImport run(t.db, t.prompt, t.folder, "P1", std::move(hooks));
  ASSERT_TRUE(run.run(SheetKey(4)));
  const auto rows = t.sheet(4);
  auto has = [&](const std::string& formula) {
    for (const auto& r : rows)
      if (r.formula == formula) return true;
    return false;
  };
  EXPECT_TRUE(has("1.20*5.40*0.85"));
  EXPECT_TRUE(has("(12.50*8.00-0.50*0.40)*0.30"));
  EXPECT_TRUE(has("1.50*2.00*0.30"));
  bool rp = false;
  for (const auto& r : rows) rp = rp || r.symbol == "=RP";
  EXPECT_TRUE(rp);
}

}  // namespace
