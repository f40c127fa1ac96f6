#include "estimator/earthwork/plan_import/member_rows.h"

#include <gtest/gtest.h>

#include "estimator/earthwork/plan_import/footing_rows.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"
#include "tests/support/test_paths.h"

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

// A member row's fields besides its memo, formula and attribute: no symbol, range, unit, codes
// or values.
void expectPlainRow(const SheetRow& r, const std::string& name) {
  EXPECT_EQ(r.symbol, "") << name;
  EXPECT_EQ(r.from, "") << name;
  EXPECT_EQ(r.to, "") << name;
  EXPECT_EQ(r.unit, "") << name;
  EXPECT_EQ(r.element, 0) << name;
  EXPECT_EQ(r.account, 0) << name;
  EXPECT_FALSE(r.result.has_value()) << name;
  EXPECT_FALSE(r.lineTotal.has_value()) << name;
}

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

// -- footing slabs ----------------------------------------------------------------------------

namespace {

// A project whose plan folder holds the slab records ("DK005.CSV") and the plan's footing-slab
// file, read as the import reads them before its bedding passes.
struct Slabs : Members {
  Slabs() { quietPlan(); }
  // A line of the footing-slab file: 76 fields, id and kind set.
  static std::vector<std::string> line(const std::string& id, const std::string& kind) {
    std::vector<std::string> f(76);
    f[0] = id, f[1] = kind;
    return f;
  }
  // A slab line of 3000 × 2000 mm, mark 1 on X1/Y1, every edge free.
  static std::vector<std::string> slab(const std::string& id) {
    auto f = line(id, "0");
    f[3] = "1", f[7] = "X1", f[8] = "Y1", f[14] = "3000", f[15] = "2000";
    return f;
  }
  static std::vector<std::string> piece(const std::string& id, const std::string& kind, const std::string& a, const std::string& b) {
    auto f = line(id, kind);
    f[kind == "1" ? 57 : 50] = a, f[kind == "1" ? 58 : 51] = b;
    return f;
  }
  void plan(const std::vector<std::vector<std::string>>& lines) {
    std::vector<std::string> text;
    for (const auto& l : lines) text.push_back(tabs(l));
    file("P1_礎版.CSV", text);
  }
  // A slab record: id, blinding and gravel thickness and margin in mm.
  static std::string record(const std::string& id, const std::string& concrete, const std::string& gravel, const std::string& margin) {
    return tabs({id, "FS1", "-500", concrete, gravel, margin, "0", "0", "0", "0", "0", "0", "0", "0"});
  }
  EarthworkImport& ready() {
    auto& r = start();
    r.readStandards();
    r.readFootingSlabs();
    r.countThicknessGroups();
    r.readPlanResults();
    return r;
  }
  std::vector<std::string> attributes() const {
    std::vector<std::string> a;
    for (const auto& r : run->rows()) a.push_back(r.attribute);
    return a;
  }
};

const std::string kSlabMemo = "    X1 Y1" + std::string(7, ' ') + "  FS1";

}  // namespace

TEST(EarthworkFootingSlabRows, SlabAreaByItsFreeEdges) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, std::string>> fields;
    std::string margin, formula;
  };
  // 3000 × 2000 mm, margin 300 mm on each free edge.
  const std::vector<Case> cases = {
      {"edges 1 and 3 free", {{19, "G1"}, {23, "W1"}}, "300", "3.30*2.30"},
      {"anchored and joined edges closed", {{26, "定着"}, {30, "FS2"}}, "300", "3.30*2.30"},
      {"all free", {}, "300", "3.60*2.60"},
      {"flag 13", {{13, "1"}}, "300", "3.00*2.00"},
      {"flag 32 with blanks", {{32, " 1"}}, "300", "3.00*2.00"},
      {"flag 36", {{36, "1"}}, "300", "3.00*2.00"},
      {"edges 3 and 4 free", {{17, "G1"}, {26, "定着"}}, "300", "3.00*2.60"},
      // Whole millimetres first, halves to even: 2500.4 → 2500, 2501.5 → 2502.
      {"whole millimetres", {{14, "2500.4"}, {15, "2501.5"}}, "0", "2.50*2.502"},
      {"margin in whole millimetres", {}, "0.4", "3.00*2.00"},
  };
  for (const Case& c : cases) {
    Slabs t;
    auto s = Slabs::slab("31");
    for (const auto& [i, v] : c.fields) s[i] = v;
    t.plan({s});
    t.file("DK005.CSV", {Slabs::record("31", "0", "0", c.margin)});
    auto& run = t.ready();
    DK_Chigyou_SyobanRows(run);
    ASSERT_EQ(run.rows().size(), 1u) << c.name;
    EXPECT_EQ(run.rows()[0].formula, c.formula) << c.name;
    EXPECT_EQ(run.rows()[0].memo, kSlabMemo) << c.name;
    EXPECT_EQ(run.rows()[0].attribute, "") << c.name;
    expectPlainRow(run.rows()[0], c.name);
  }
}

TEST(EarthworkFootingSlabRows, FootingsAndOpeningsInFileOrder) {
  Slabs t;
  t.plan({Slabs::piece("31", "1", " 1200", " 800"), Slabs::slab("31"), Slabs::piece("31", "1", "0", "0"),
          Slabs::piece("31", "9", "1234", "800"), Slabs::piece("31", "5", "100", "100"), Slabs::slab("77"),
          Slabs::piece(" 32", "9", "600", "450.5"), Slabs::slab("32")});
  t.file("DK005.CSV", {Slabs::record("31", "0", "0", "0"), Slabs::record("32 ", "0", "0", "0"), Slabs::record("40", "0", "0", "0")});
  auto& run = t.ready();
  DK_Chigyou_SyobanRows(run);
  // Footings two decimals, openings three; a footing of 0 × 0 and a line of another kind give
  // nothing; slab 77 has no record, slab 40 no lines. 450.5 is 450 whole millimetres.
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"-1.20*0.80", "3.00*2.00", "-1.234*0.80", "-0.60*0.45", "3.00*2.00"}));
  const auto& r = run.rows();
  EXPECT_EQ(r[0].memo, "");
  EXPECT_EQ(r[1].memo, kSlabMemo);
  EXPECT_EQ(r[2].memo, "");
  for (const auto& row : r) expectPlainRow(row, row.formula);
  // Every row counts for the area: the footing row before its slab row starts its range, so
  // the footing's deduction is in it.
  EXPECT_TRUE(run.written(Written::D));
  EXPECT_EQ(run.groupFirst(kFootingSlabs), 1);
  // Each record keeps its slab line's position in the plan file.
  EXPECT_EQ(run.footingSlabs()[0].link, 2);
  EXPECT_EQ(run.footingSlabs()[1].link, 8);
  EXPECT_EQ(run.footingSlabs()[2].link, 0);
  EXPECT_TRUE(t.prompt.shown.empty());
}

// The footings standing in a slab count for the area like its own rows, wherever they stand
// among the slab's lines: the area's range starts at the pass's first row of any kind.
TEST(EarthworkFootingSlabRows, FootingRowsCountForTheAreaLikeTheSlabsOwn) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> formulas;
    int first;
  };
  const std::vector<Case> cases = {
      {"footing only", {Slabs::piece("31", "1", "1200", "800")}, {"-1.20*0.80"}, 1},
      {"footing first", {Slabs::piece("31", "1", "1200", "800"), Slabs::slab("31")}, {"-1.20*0.80", "3.00*2.00"}, 1},
      {"slab first", {Slabs::slab("31"), Slabs::piece("31", "1", "1200", "800")}, {"3.00*2.00", "-1.20*0.80"}, 1},
      {"opening first", {Slabs::piece("31", "9", "500", "500"), Slabs::slab("31")}, {"-0.50*0.50", "3.00*2.00"}, 1},
  };
  for (const Case& c : cases) {
    Slabs t;
    t.plan(c.lines);
    t.file("DK005.CSV", {Slabs::record("31", "0", "0", "0")});
    auto& run = t.ready();
    run.blankRow();  // the range starts past the rows written before the slabs
    DK_Chigyou_SyobanRows(run);
    std::vector<std::string> formulas{""};
    formulas.insert(formulas.end(), c.formulas.begin(), c.formulas.end());
    EXPECT_EQ(t.formulas(), formulas) << c.name;
    EXPECT_TRUE(run.written(Written::D)) << c.name;
    EXPECT_EQ(run.groupFirst(kFootingSlabs), c.first + 1) << c.name;
  }
}

TEST(EarthworkFootingSlabRows, ThicknessKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> records;
    std::vector<std::string> attributes;
    std::size_t keys;
  };
  const std::vector<Case> cases = {
      // One thickness of their own: every row of the slab keyed, the key kept once.
      {"one thickness", {Slabs::record("31", "50", "0", "0"), Slabs::record("32", "50", "0", "0")}, {"D0.05", "D0.05", "D0.05"}, 1},
      {"two thicknesses", {Slabs::record("31", "50", "0", "0"), Slabs::record("32", "80", "0", "0")}, {"D0.05", "D0.05", "D0.08"}, 2},
      // Thickness 0 is the standard (none set): no slab is graded.
      {"standard thickness", {Slabs::record("31", "0", "0", "0"), Slabs::record("32", "0", "0", "0")}, {"", "", ""}, 0},
      // Graded by the other slab, a slab of thickness 0 still has no key.
      {"thickness 0 among graded", {Slabs::record("31", "0", "0", "0"), Slabs::record("32", "50", "0", "0")}, {"", "", "D0.05"}, 1},
  };
  for (const Case& c : cases) {
    Slabs t;
    t.plan({Slabs::slab("31"), Slabs::piece("31", "9", "500", "500"), Slabs::slab("32")});
    t.file("DK005.CSV", c.records);
    auto& run = t.ready();
    DK_Chigyou_SyobanRows(run);
    EXPECT_EQ(t.attributes(), c.attributes) << c.name;
    const std::size_t before = run.rows().size();
    run.thicknessGroupRows(kFootingSlabs);
    std::size_t collected = 0;
    for (std::size_t i = before; i < run.rows().size(); ++i) collected += run.rows()[i].symbol == "->";
    EXPECT_EQ(collected, c.keys) << c.name;
  }
}

TEST(EarthworkFootingSlabRows, TheGoldenPlanFile) {
  Slabs t;
  std::filesystem::copy_file(std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_calc/礎版.csv", t.folder / "P1_礎版.CSV",
                             std::filesystem::copy_options::overwrite_existing);
  t.file("DK005.CSV", {Slabs::record("31", "0", "0", "100")});
  auto& run = t.ready();
  DK_Chigyou_SyobanRows(run);
  // FS1: 5650 × 3850 with edges 1 and 4 free (edge 2 joined, edge 3 on a member), margin 0.1;
  // its opening 600 × 450.5 and its two footings.
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"5.75*3.95", "-0.60*0.45", "-0.85*0.85", "-1.00*1.00"}));
  EXPECT_EQ(run.rows()[0].memo, "    X1-X2 Y1-Y2   FSFS1");
  EXPECT_TRUE(t.prompt.shown.empty());
}

TEST(EarthworkFootingSlabRows, ASizeThatIsNoNumberDropsItsLineNamed) {
  Slabs t;
  auto bad = Slabs::slab("31");
  bad[14] = "abc";
  t.plan({bad, Slabs::piece("31", "1", "1200", ""), Slabs::piece("31", "9", "500", "500"), Slabs::slab("32")});
  t.file("DK005.CSV", {Slabs::record("31", "0", "0", "0"), Slabs::record("32", "0", "0", "0")});
  auto& run = t.ready();
  DK_Chigyou_SyobanRows(run);
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"-0.50*0.50", "3.00*2.00"}));
  ASSERT_EQ(t.prompt.shown.size(), 1u);
  const std::string& text = t.prompt.shown[0].text;
  EXPECT_NE(text.find("礎版 FS1 (ID 31) 項目14 が数値ではありません：abc"), std::string::npos) << text;
  EXPECT_NE(text.find("礎版 FS1 (ID 31) 項目58 が数値ではありません："), std::string::npos) << text;
}

// Both bedding passes of the run: the gravel pass writes the slabs only when they have gravel
// thicknesses of their own.
TEST(EarthworkFootingSlabRows, BothBeddingPassesOfTheRun) {
  for (const auto& [gravel, expected] :
       {std::pair{"0", std::vector<std::string>{"D0.05"}}, std::pair{"100", std::vector<std::string>{"D0.05", "JD0.10"}}}) {
    Slabs t;
    for (const char* file : {"DK001.CSV", "DK002.CSV", "DK003.CSV", "DK006.CSV"}) t.file(file, {});
    t.plan({Slabs::slab("31")});
    t.file("DK005.CSV", {Slabs::record("31", "50", gravel, "0")});
    EarthworkImport run(t.db, t.prompt, t.folder, "P1", importHooks());
    ASSERT_TRUE(run.run(SheetKey(4)));
    std::vector<std::string> keys;
    bool area = false;
    for (const auto& r : t.sheet(4)) {
      if (r.formula == "3.00*2.00") keys.push_back(r.attribute);
      area = area || r.symbol == "=D";
    }
    EXPECT_EQ(keys, expected) << gravel;
    EXPECT_TRUE(area);
  }
}

// -- foundation beams below ground level ------------------------------------------------------

namespace {

struct GlBeams : Members {
  GlBeams() { quietPlan(); }
  // The RC beam list entry of G1 (girder "G", element 7, or "FG", element 3).
  void list(int element, Values v = {}) {
    insert("梁リスト索引", merged({{"部位コード", val(element)}, {"階コード", val(1)}, {"記号", val("G1")}, {"梁巾", val(0.4)},
                                   {"梁成", val(0.9)}, {"ハンチ長", val(0.0)}, {"ハンチ巾", val(0.0)}, {"ハンチ成", val(0.0)},
                                   {"ハンチ形状", val(" ")}, {"水平ハンチ片側", val(" ")}},
                                  v));
  }
  void footing(const std::string& mark, double h1, double h2) {
    insert("基礎リスト索引", {{"部位コード", val(1)}, {"階コード", val(1)}, {"記号", val(mark)}, {"形状コード", val("")},
                              {"断面高さ１", val(h1)}, {"断面高さ２", val(h2)}});
  }
  // A beam record of the plan's beam file: 182 fields, id 12, FG G1 on storey 1, span 6000.
  static std::vector<std::string> planBeam(std::vector<std::pair<std::size_t, std::string>> fields = {}) {
    std::vector<std::string> f(182);
    f[0] = "12", f[2] = "FG", f[3] = "G1", f[5] = "1", f[9] = "X1", f[10] = "Y1", f[11] = "Y2", f[14] = "6000";
    for (const auto& [i, v] : fields) f[i] = v;
    return f;
  }
  void planBeams(const std::vector<std::vector<std::string>>& records) {
    std::vector<std::string> text;
    for (const auto& r : records) text.push_back(tabs(r));
    file("P1_梁.CSV", text);
  }
  void leftOut(const std::vector<std::string>& ids) {
    std::vector<std::string> text;
    for (const auto& id : ids) {
      std::vector<std::string> f(40, "0");
      f[0] = id;
      text.push_back(tabs(f));
    }
    file("DK009.CSV", text);
  }
  EarthworkImport& ready() {
    auto& r = start();
    r.readBeamDeductions();
    r.readPlanResults();
    return r;
  }
  // Both routines of a kind, as the section runs them.
  void kind(std::string_view k) {
    bool heading = false;
    DK_GLConHari(*run, k, heading);
    DK_GLConHariPlan(*run, k, heading);
  }
};

// A girder 0.4 × 0.9, 6 m, its top 0.1 above ground level.
const Values kGirder = {{"階", val("1")}, {"梁巾", val(0.4)}, {"梁成", val(0.9)}, {"梁長", val(6.0)}, {"ＧＬ梁天端", val(0.1)}};
// Its left end on a footing F1 (mark after the first character), 0.8 over it, the footing's
// underside 1.5 below ground level: g = 1.5 - 0.9 + 0.1 = 0.7.
const Values kFootingEnd = {{"左接続タイプ", val("E")}, {"左接続基礎記号", val("XF1")}, {"左ＧＬ基礎下", val(1.5)},
                            {"左基礎取合寸法", val(0.8)}};

}  // namespace

TEST(EarthworkBelowGlBeams, WorkTableBeams) {
  struct Case {
    const char* name;
    Values beam;
    std::pair<double, double> footing;  // heights 1 and 2 of F1
    int haunchFlag;
    Values list;  // none: the beam is not in the RC beam list
    std::vector<std::string> formulas;
  };
  auto with = [](std::initializer_list<Values> parts) {
    Values all = kGirder;
    for (const auto& p : parts) all = Members::merged(all, p);
    return all;
  };
  const Values noTop = {{"ＧＬ梁天端", val(0.0)}};
  const std::string body = "0.90*0.40*6.00";
  const std::string top = "-0.10*0.40*6.00";
  const std::vector<Case> cases = {
      // Flat footing f 1.0: h = 1.0 - 0.7 = 0.3 reaches over the underside.
      {"flat end", with({kFootingEnd}), {1.0, 0}, 0, {}, {body + "-0.30*0.40*0.80", top}},
      {"flat end over the whole depth", with({kFootingEnd}), {2.0, 0}, 0, {}, {body + "-0.90*0.40*0.80", top}},
      {"flat end below the beam", with({kFootingEnd}), {0.5, 0}, 0, {}, {body + "+0.20*0.40*0.80", top}},
      {"footing not in the list", with({kFootingEnd, {{"左接続基礎記号", val("XF9")}}}), {1.0, 0}, 0, {}, {body + "+0.70*0.40*0.80", top}},
      // Sloped: f = 1.0 - 0.4 = 0.6, h = 0.4; g - f - h/2 = -0.1.
      {"sloped, just above", with({kFootingEnd}), {1.0, 0.4}, 0, {}, {body + "-0.10*0.40*0.80", top}},
      // f 0.8, h 0.2, g 0.9: g - f - h/2 = 0, no term.
      {"sloped, exactly half", with({kFootingEnd, {{"左ＧＬ基礎下", val(1.7)}}}), {1.0, 0.2}, 0, {}, {body, top}},
      {"sloped over the whole depth", with({kFootingEnd}), {2.0, 0.2}, 0, {}, {body + "-0.90*0.40*0.80", top}},
      // g 0: f 0.5, h 0.8, D 0.9 inside the slope: 0.9 - 0.4² / 1.6 = 0.8.
      {"sloped, underside in the slope", with({kFootingEnd, noTop, {{"左ＧＬ基礎下", val(0.9)}}}), {1.3, 0.8}, 0, {},
       {"0.90*0.40*6.00-0.80*0.40*0.80"}},
      // g 0: f 0.5, h 0.3, the slope above the underside: 0.5 + 0.15.
      {"sloped, slope above", with({kFootingEnd, noTop, {{"左ＧＬ基礎下", val(0.9)}}}), {0.8, 0.3}, 0, {},
       {"0.90*0.40*6.00-0.65*0.40*0.80"}},
      // A number type with a footing mark and a joint length is a footing end.
      {"number type on a footing", with({kFootingEnd, {{"左接続タイプ", val("1")}}}), {1.0, 0}, 0, {}, {body + "-0.30*0.40*0.80", top}},
      {"number type without a joint", with({kFootingEnd, {{"左接続タイプ", val("3")}, {"左基礎取合寸法", val(0.0)}}}), {1.0, 0}, 0, {},
       {body, top}},
      // Beam end: half the haunch depth, a quarter of the length for a haunch length 0.
      {"beam end", with({{{"右接続タイプ", val("B")}}}), {0, 0}, 0, {{"ハンチ成", val(0.2)}}, {body + "+0.10*0.40*1.50", top}},
      {"beam end, number 1", with({{{"右接続タイプ", val("1")}}}), {0, 0}, 0, {{"ハンチ成", val(0.2)}, {"ハンチ長", val(1.2)}},
       {body + "+0.10*0.40*1.20", top}},
      {"beam end not in the list", with({{{"右接続タイプ", val("B")}}}), {0, 0}, 0, {}, {body, top}},
      // Column end without a plan record: the list's width, a quarter of the length; its part
      // above ground level taken off too.
      {"column end", with({{{"右接続タイプ", val("C")}}}), {0, 0}, 0, {{"ハンチ巾", val(0.25)}}, {body + "+0.90*0.25*1.50", top, "-0.10*0.25*1.50"}},
      {"column end, one side", with({{{"右接続タイプ", val("2")}}}), {0, 0}, 0, {{"ハンチ巾", val(0.3)}, {"水平ハンチ片側", val("1")}},
       {body + "+0.90*0.15*1.50", top, "-0.10*0.15*1.50"}},
      // Free end: the depth grows by half the haunch depth.
      {"free end", with({{{"右接続タイプ", val("F")}}}), {0, 0}, 0, {{"ハンチ成", val(0.2)}}, {"1.00*0.40*6.00", top}},
      {"unknown type", with({{{"右接続タイプ", val("X")}}}), {0, 0}, 0, {{"ハンチ成", val(0.2)}}, {body, top}},
      // List haunch at the footing end: hl 0.6 within j 0.8.
      {"list haunch, flag 1", with({kFootingEnd}), {1.0, 0}, 1, {{"ハンチ巾", val(0.2)}, {"ハンチ長", val(0.6)}},
       {body + "-0.30*0.40*0.80", "0.90*0.20*0.60-0.30*0.20*0.60", top, "-0.10*0.20*0.60"}},
      // hl 1.0 beyond j: the width at the footing end, 0.2 + 0.2 × 0.2 / 1.0.
      {"list haunch beyond the joint", with({kFootingEnd}), {1.0, 0}, 1, {{"ハンチ巾", val(0.2)}, {"ハンチ長", val(1.0)}},
       {body + "-0.30*0.40*0.80", "0.90*0.20*1.00-0.30*0.24*0.80", top, "-0.10*0.20*1.00"}},
      {"list haunch beyond the joint, shape 1", with({kFootingEnd}), {1.0, 0}, 1,
       {{"ハンチ巾", val(0.2)}, {"ハンチ長", val(1.0)}, {"ハンチ形状", val("1")}, {"水平ハンチ片側", val("1")}},
       {body + "-0.30*0.40*0.80", "0.90*0.20*1.00-0.30*0.20*0.80", top, "-0.10*0.20*1.00"}},
      {"list haunch, flag 2", with({kFootingEnd}), {1.0, 0}, 2, {{"ハンチ巾", val(0.1)}, {"ハンチ形状", val("1")}},
       {body + "-0.30*0.40*0.80", "0.90*0.20*0.80-0.30*0.20*0.80", top, "-0.10*0.20*0.80"}},
      {"list haunch, flag 0", with({kFootingEnd}), {1.0, 0}, 0, {{"ハンチ巾", val(0.2)}, {"ハンチ長", val(0.6)}},
       {body + "-0.30*0.40*0.80", top}},
      // Bottom thickening 0.1, 0.5 m off the end: 6.0 - 0.5.
      {"bottom thickening", with({noTop, {{"増打底厚", val(100)}, {"増打底はなれ", val(500)}, {"増打底長さ", val(2000)}}}), {0, 0}, 0, {},
       {body, "0.10*0.40*5.50"}},
      {"bottom thickening, its length", with({noTop, {{"増打底厚", val(100)}, {"増打底長さ", val(2000)}}}), {0, 0}, 0, {}, {body, "0.10*0.40*2.00"}},
      // Top 1.0 above ground level: only 0.9 + 0.2 - 1.0 of the thickening is below it.
      {"thickening reaching below", with({{{"ＧＬ梁天端", val(1.0)}, {"増打底厚", val(200)}}}), {0, 0}, 0, {},
       {body, "0.10*0.40*6.00", "-1.00*0.40*6.00"}},
      {"top below ground level", with({{{"ＧＬ梁天端", val(-0.2)}}}), {0, 0}, 0, {}, {body, "0.20*0.40*6.00"}},
      // Side thickenings 0.1 and 0.15 from ground level down: 0.9 - 0.1.
      {"side thickenings", with({{{"増打左厚", val(100)}, {"増打右厚", val(150)}, {"増打右長さ", val(2000)}}}), {0, 0}, 0, {},
       {body, "0.80*0.10*6.00", "0.80*0.15*2.00", top}},
      {"length rounded", with({noTop, {{"梁長", val(5.996)}}}), {0, 0}, 0, {}, {"0.90*0.40*6.00"}},
  };
  for (const Case& c : cases) {
    GlBeams t;
    t.footing("F1", c.footing.first, c.footing.second);
    if (!c.list.empty()) t.list(7, c.list);
    t.db.exec("INSERT INTO 計算情報 (キー, 基礎梁ハンチ長フラグ) VALUES (1, ?1)", {val(c.haunchFlag)});
    t.beam(1, c.beam);
    auto& run = t.ready();
    t.kind("FG");
    std::vector<std::string> expected = {""};
    expected.insert(expected.end(), c.formulas.begin(), c.formulas.end());
    EXPECT_EQ(t.formulas(), expected) << c.name;
    ASSERT_GE(run.rows().size(), 2u) << c.name;
    EXPECT_EQ(run.rows()[0].memo, "  基礎大梁") << c.name;
    EXPECT_EQ(run.rows()[1].memo, "    X1 Y1-Y2      G G1") << c.name;
    for (std::size_t i = 2; i < run.rows().size(); ++i) EXPECT_EQ(run.rows()[i].memo, "") << c.name;
    for (std::size_t i = 1; i < run.rows().size(); ++i) {
      EXPECT_EQ(run.rows()[i].attribute, "") << c.name;
      expectPlainRow(run.rows()[i], c.name);
    }
  }
}

TEST(EarthworkBelowGlBeams, ColumnEndFromThePlanRecord) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, std::string>> fields;
    std::string term;
  };
  // Clear span 6000 - 300 - 300 = 5.4 m.
  const std::vector<Case> cases = {
      {"quarter", {{50, "300"}, {51, "0"}}, "+0.90*0.30*1.35"},
      {"sixth", {{50, "300"}, {51, "1"}}, "+0.90*0.30*0.90"},
      {"explicit", {{50, "300"}, {51, "2"}, {52, "800"}}, "+0.90*0.30*0.80"},
      {"explicit not a number", {{50, "300"}, {51, "2"}, {52, "abc"}}, "+0.90*0.30*1.50"},
      {"blank width", {{51, "0"}}, "+0.90*0.25*1.35"},
  };
  for (const Case& c : cases) {
    GlBeams t;
    t.list(7, {{"ハンチ巾", val(0.25)}});
    auto rec = GlBeams::planBeam({{15, "300"}, {16, "300"}});
    for (const auto& [i, v] : c.fields) rec[i] = v;
    t.planBeams({rec});
    t.beam(1, Members::merged(kGirder, {{"ＧＬ梁天端", val(0.0)}, {"右接続タイプ", val("C")}, {"ＩＤコード", val(12)}}));
    t.ready();
    t.kind("FG");
    EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "0.90*0.40*6.00" + c.term})) << c.name;
  }
}

TEST(EarthworkBelowGlBeams, KindsGroundLevelAndSubtotalRange) {
  GlBeams t;
  t.beam(1, Members::merged(kGirder, {{"ＧＬ梁天端", val(0.9)}}));  // underside at ground level
  t.beam(2, Members::merged(kGirder, {{"部位", val("FG")}, {"ＧＬ梁天端", val(0.0)}, {"増打左厚", val(100)}}));
  t.beam(3, Members::merged(kGirder, {{"部位", val("B ")}, {"ＧＬ梁天端", val(0.0)}}));
  t.beam(4, Members::merged(kGirder, {{"データ区分", val(1)}, {"ＧＬ梁天端", val(0.0)}}));
  auto& run = t.ready();
  run.belowGlRow(0, {});  // a footing row before, so the range is the beams' own
  t.kind("FG");
  const auto& r = run.rows();
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "", "0.90*0.40*6.00", "0.90*0.10*6.00"}));
  EXPECT_EQ(r[2].memo, "    X1 Y1-Y2      FGG1");
  EXPECT_TRUE(run.written(Written::GC));
  EXPECT_FALSE(run.written(Written::GD));
  t.kind("FB");
  EXPECT_EQ(r[4].memo, "  基礎小梁");
  EXPECT_EQ(r[5].memo, "    X1 Y1-Y2      B G1");
  EXPECT_TRUE(run.written(Written::GD));
  // Through the section: GC over rows 3 and 4, GD over row 7.
  GlBeams s;
  s.beam(1, Members::merged(kGirder, {{"部位", val("FG")}, {"ＧＬ梁天端", val(0.0)}, {"増打左厚", val(100)}}));
  s.beam(2, Members::merged(kGirder, {{"部位", val("B ")}, {"ＧＬ梁天端", val(0.0)}}));
  auto& sr = s.ready();
  sr.belowGlConcrete();
  std::vector<std::tuple<std::string, std::string, std::string>> totals;
  for (const auto& row : sr.rows())
    if (!row.symbol.empty()) totals.emplace_back(row.symbol, row.from, row.to);
  EXPECT_EQ(totals, (std::vector<std::tuple<std::string, std::string, std::string>>{
                        {"=GC", "4", "5"}, {"=GD", "8", "8"}, {"=GZ", "", ""}}));
  EXPECT_EQ(sr.rows().back().formula, "GC+GD");
}

TEST(EarthworkBelowGlBeams, BeamsLeftOutOfTheEarthwork) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, std::string>> fields;
    Values list;
    int haunchFlag;
    std::vector<std::string> formulas;
  };
  // Span 7200 - 200 - 250 = 6.75 m; tops 100 and 300 mm above the levels' reference, ground
  // level 0.15 above it: T = 0.2 - 0.15 = 0.05.
  const std::vector<std::pair<std::size_t, std::string>> base = {{14, "7200"}, {15, "200"}, {16, "250"}, {28, "100"}, {29, "300"}};
  auto with = [&](std::vector<std::pair<std::size_t, std::string>> more) {
    auto all = base;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::string body = "0.90*0.40*6.75", top = "-0.05*0.40*6.75";
  const std::vector<Case> cases = {
      {"plain", base, {}, 0, {body, top}},
      // Number type 1 with h 300, j 800, g 700 on the left end; f = h + g: flat, the footing's
      // part over the underside, 0.3.
      {"number type, flat", with({{30, "1"}, {32, "300"}, {33, "800"}, {34, "700"}, {35, "1000"}}), {}, 0,
       {body + "-0.30*0.40*0.80", top}},
      // f 1.1 differs: sloped, f - g + h/2 = 1.1 - 0.7 + 0.15.
      {"number type, sloped", with({{30, "1"}, {32, "300"}, {33, "800"}, {34, "700"}, {35, "1100"}}), {}, 0, {body + "-0.55*0.40*0.80", top}},
      // No type, but footing values: a footing end (number 0), h 0 and field 154: flat.
      {"empty type with footing values", with({{33, "800"}, {34, "1500"}, {35, "1000"}, {154, "1"}}), {}, 0, {body + "+0.50*0.40*0.80", top}},
      // Letter types take the values as they stand.
      {"letter E", with({{30, "E"}, {32, "0.3"}, {33, "0.8"}, {34, "0.7"}, {35, "1.0"}}), {}, 0, {body + "-0.30*0.40*0.80", top}},
      {"letter E, sloped by field 135", with({{30, "E"}, {32, "0.3"}, {33, "0.8"}, {34, "0.7"}, {35, "1.1"}, {135, "2"}}), {}, 0,
       {body + "-0.55*0.40*0.80", top}},
      // A term with a zero text is left out.
      {"zero joint length", with({{30, "E"}, {32, "0.3"}, {33, "0"}, {34, "0.7"}, {35, "1.0"}}), {}, 0, {body, top}},
      {"beam end", with({{31, "B"}}), {{"ハンチ成", val(0.2)}, {"ハンチ長", val(1.0)}}, 0, {body + "+0.10*0.40*1.00", top}},
      // Column end: its own record, 300 wide, quarter of 6.75 m clear span.
      {"column end", with({{31, "2"}, {50, "300"}, {51, "0"}}), {}, 0, {body + "+0.90*0.30*1.69", top, "-0.05*0.30*1.69"}},
      {"free end", with({{30, "F"}}), {{"ハンチ成", val(0.2)}}, 0, {"1.00*0.40*6.75", top}},
      // A list haunch with length 0 is not written.
      {"list haunch of length 0", with({{30, "E"}, {32, "0.3"}, {33, "0.8"}, {34, "0.7"}, {35, "1.0"}}), {{"ハンチ巾", val(0.2)}}, 1,
       {body + "-0.30*0.40*0.80", top}},
      {"list haunch", with({{30, "E"}, {32, "0.3"}, {33, "0.8"}, {34, "0.7"}, {35, "1.0"}}), {{"ハンチ巾", val(0.2)}, {"ハンチ長", val(0.6)}}, 1,
       {body + "-0.30*0.40*0.80", "0.90*0.20*0.60-0.30*0.20*0.60", top, "-0.05*0.20*0.60"}},
      // Bottom thickening 100 mm 500 mm off the end of the rounded length: 6.75 - 0.5.
      {"thickenings", with({{87, "100"}, {89, "500"}, {79, "100"}, {82, "2000"}}), {}, 0,
       {body, "0.10*0.40*6.25", "0.95*0.10*2.00", top}},
  };
  for (const Case& c : cases) {
    GlBeams t;
    t.file("P1.ini", {"[SoilStandInf]", "SoilGlLine=150"});
    t.list(3, c.list);
    t.db.exec("INSERT INTO 計算情報 (キー, 基礎梁ハンチ長フラグ) VALUES (1, ?1)", {val(c.haunchFlag)});
    t.planBeams({GlBeams::planBeam(c.fields)});
    t.leftOut({"12"});
    auto& run = t.ready();
    t.kind("FG");
    t.kind("FB");
    std::vector<std::string> expected = {""};
    expected.insert(expected.end(), c.formulas.begin(), c.formulas.end());
    EXPECT_EQ(t.formulas(), expected) << c.name;
    ASSERT_GE(run.rows().size(), 2u) << c.name;
    EXPECT_EQ(run.rows()[1].memo, "    X1 Y1-Y2      FGG1") << c.name;
    for (std::size_t i = 1; i < run.rows().size(); ++i) expectPlainRow(run.rows()[i], c.name);
    EXPECT_TRUE(t.prompt.shown.empty()) << c.name;
  }
}

TEST(EarthworkBelowGlBeams, LeftOutBeamsMissingOrOfOtherKinds) {
  GlBeams t;
  t.list(3);
  t.planBeams({GlBeams::planBeam({{0, "12"}, {2, "G"}}), GlBeams::planBeam({{0, "13"}, {3, "G9"}}), GlBeams::planBeam({{0, "14"}})});
  t.leftOut({"12", "13", " 14 ", "99"});
  auto& run = t.ready();
  t.kind("FG");
  t.kind("FB");
  // Kind "G": nothing, no message; G9 has no list entry and 99 no record: told in each pass.
  // Ground level 0.1 above the reference: the top 0.1 below it.
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "0.90*0.40*6.00", "0.10*0.40*6.00"}));
  std::vector<std::string> texts;
  for (const auto& m : t.prompt.shown) texts.push_back(m.text);
  const std::string noList = "梁リストがありません。 階ｺｰﾄﾞ：1 記号：G9";
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], noList);
  EXPECT_NE(texts[1].find("ＲＣ梁データが見つかりません"), std::string::npos) << texts[1];
  EXPECT_EQ(texts[2], noList);
  EXPECT_TRUE(run.written(Written::GC));
}

// The section reaches both routines through the hooks.
TEST(EarthworkBelowGlBeams, TheRunWritesThem) {
  GlBeams t;
  for (const char* file : {"DK001.CSV", "DK002.CSV", "DK003.CSV", "DK006.CSV"}) t.file(file, {});
  t.list(3);
  t.planBeams({GlBeams::planBeam()});
  t.leftOut({"12"});
  t.beam(1, Members::merged(kGirder, {{"部位", val("FB")}}));
  Hooks hooks = importHooks();
  hooks.readFootings = hooks.readFoundationBeams = hooks.readSkimmings = hooks.readContinuous = nullptr;
  EarthworkImport run(t.db, t.prompt, t.folder, "P1", std::move(hooks));
  ASSERT_TRUE(run.run(SheetKey(4)));
  std::vector<std::string> formulas;
  bool inSection = false;
  for (const auto& r : t.sheet(4)) {
    if (r.memo == "ＧＬ下コンクリート") inSection = true;
    if (inSection && !r.formula.empty()) formulas.push_back(r.formula);
    if (r.symbol == "=GZ") break;
  }
  // GL 0.1 above the reference: the plan beam's top is 0.1 below ground level.
  EXPECT_EQ(formulas, (std::vector<std::string>{"0.90*0.40*6.00", "0.10*0.40*6.00", "0.90*0.40*6.00", "-0.10*0.40*6.00", "GC+GD"}));
}

// Without the plan's beam or footing-slab file the run goes on without their rows; the file's
// own message says what is missing. It comes from the plan calculation, not from the earthwork
// drawing, so the run does not close asking for the drawing to be saved.
TEST(EarthworkMemberRows, MissingBeamOrSlabFileGivesOnlyItsOwnMessage) {
  for (const char* missing : {"P1_梁.CSV", "P1_礎版.CSV"}) {
    Slabs t;
    for (const char* file : {"DK001.CSV", "DK002.CSV", "DK003.CSV", "DK006.CSV"}) t.file(file, {});
    std::filesystem::remove(t.folder / missing);
    EarthworkImport run(t.db, t.prompt, t.folder, "P1", importHooks());
    ASSERT_TRUE(run.run(SheetKey(4))) << missing;
    std::vector<std::string> texts;
    for (const auto& m : t.prompt.shown) texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"伏図ﾃﾞｰﾀﾌｧｲﾙ [" + std::string(missing) + "] が見つかりません．"})) << missing;
    EXPECT_FALSE(run.saveNotice()) << missing;
  }
}
