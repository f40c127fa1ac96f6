// The void-slab bars on the one-by-one step: one piece followed row by row, then an opening of it
// and the cases that change which rows come and their signs. Every figure is worked by hand.
#include "estimator/calc/floor/rebar/slab_rebar.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/floor/one_by_one/one_by_one_fixture.h"

namespace {

using tests::OneByOneProject;
using V = std::vector<std::string>;
using Fields = tests::Fields;
using tests::m;
using tests::n;
using tests::s;

// Storey 2: G1 an RC beam 0.4 wide. The void slab V1: zone codes blank (a quarter of the short
// span each); 短辺上端 Ｄ, Ｅ, Ｆ D10 @200, 本数１ 2, 1, 2; 巾止短辺Ｅ D10 @999 (1000); おさえ長辺下端
// D13 @200; ボイド厚 0.3, 巾止筋長さ 0. ボイド基準: ボ上定着 40d, ボ下定着 25d, laps 40d, extra
// lengths 0.15 (deformed, top), 0.12 (deformed, bottom), 0.10 (round). 床基準: joints 1 per 4.0 m,
// 開補強定着 and 開補強継手 40d. Stock lengths 6 (≤ D16) and 12; deduct openings above 0.5 m².
class VoidBars : public ::testing::Test {
 protected:
  VoidBars() {
    p.setMeasuring(0, 0, 1);
    p.setThresholds("0", "0.5", "0");
    auto& c = p.conn();
    c.exec("DELETE FROM 床基準");
    p.insert("床基準", {{"キー", n(1)}, {"継手床長", m("4.0")}, {"継手箇所2", m("1")}, {"継手箇所1", m("0")},
                       {"開補強定着タイプ", n(2)}, {"開補強定着径倍", n(40)}, {"開補強継手タイプ", n(2)}, {"開補強継手径倍", n(40)}});
    c.exec("DELETE FROM ボイド基準");
    p.insert("ボイド基準", {{"キー", n(1)},           {"ボ上定着タイプ", n(2)},       {"ボ上定着径倍", n(40)},
                           {"ボ下定着タイプ", n(2)},   {"ボ下定着径倍", n(25)},        {"ボ上継手タイプ", n(2)},
                           {"ボ上継手径倍", n(40)},    {"ボ下継手タイプ", n(2)},       {"ボ下継手径倍", n(40)},
                           {"ボ上余長異タイプ", n(3)}, {"ボ上余長異長さ", m("0.15")}, {"ボ下余長異タイプ", n(3)},
                           {"ボ下余長異長さ", m("0.12")}, {"ボ上余長丸タイプ", n(3)}, {"ボ上余長丸長さ", m("0.1")},
                           {"ボ下余長丸タイプ", n(3)}, {"ボ下余長丸長さ", m("0.1")}});
    c.exec("DELETE FROM 物件概要３鉄筋");
    p.insert("物件概要３鉄筋", {{"材種コード", s("1")}, {"鉄筋区分", n(1)}});
    c.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 9");
    for (int k = 1; k <= 68; ++k)
      p.insert("計算書鉄筋名称", {{"部位コード", n(9)}, {"番号", n(k)}, {"変更名称", "筋" + std::to_string(k)}});
    p.addBeam(7, 2, "G1", "0.4", 1);
  }
  void list(const Fields& extra = {}) {
    Fields f{{"短辺上端Ｄ材種１", s("1")}, {"短辺上端Ｄ径１", n(10)}, {"短辺上端Ｄ本数１", n(2)}, {"短辺上端Ｄピッチ", n(200)},
             {"短辺上端Ｅ材種１", s("1")}, {"短辺上端Ｅ径１", n(10)}, {"短辺上端Ｅ本数１", n(1)}, {"短辺上端Ｅピッチ", n(200)},
             {"短辺上端Ｆ材種１", s("1")}, {"短辺上端Ｆ径１", n(10)}, {"短辺上端Ｆ本数１", n(2)}, {"短辺上端Ｆピッチ", n(200)},
             {"巾止短辺Ｅ材種", s("1")},   {"巾止短辺Ｅ径", n(10)},   {"巾止短辺Ｅピッチ", n(999)}, {"巾止筋長さ", m("0")},
             {"おさえ長辺下端材種", s("1")}, {"おさえ長辺下端径", n(13)}, {"おさえ長辺下端ピッチ", n(200)}};
    for (const auto& e : extra) f.push_back(e);
    p.addVoid("V1", 1, 6, f);
  }
  // X 4800 / Y 6000: Ｘ１ blank on G1 (0.2), Ｘ２ "1", Ｙ１ "X", Ｙ２ blank on G1.
  void piece(const Fields& extra = {}) {
    Fields f{{"Ｘ１部位", s("G ")}, {"Ｘ１寸法記号", s("G1")}, {"Ｘ２定着指示", s("1")}, {"Ｙ１定着指示", s("X")},
             {"Ｙ２部位", s("G ")}, {"Ｙ２寸法記号", s("G1")}};
    for (const auto& e : extra) f.push_back(e);
    p.addLine("V1", "2", "", "  4800", "  6000", f);
  }
  // A 1000 × 1000 opening in the middle region, 2 X bars and a diagonal one of D10.
  void opening(const Fields& extra = {}) {
    Fields f{{"符号", s("-")}, {"開口材種", s("1")}, {"開口径", s("10")}, {"開口Ｘ本数", s("2")}, {"開口斜本数", s("1")}};
    for (const auto& e : extra) f.push_back(e);
    p.addLine("", "", "", "  1000", "  1000", f);
  }
  void run(bool reversed = false) {
    anchorage.Teichaku_Load(p.conn());
    names.TekkinMeisyo_Load(p.conn());
    p.run(estimator::calc::floor::rebar::slabRebarFactory(anchorage, names, band), reversed);
  }
  // 名称|径|鉄筋長さ|定着長さ|左|右|継手箇所|継手長さ|合計|本数|個所|倍数|数量
  V bars() {
    return p.dump("SELECT 鉄筋名称, 鉄筋径, 鉄筋長さ, 定着長さ, 定着長さ左, 定着長さ右, 継手箇所, 継手長さ, 鉄筋合計長さ, 鉄筋本数, 鉄筋個所, "
                  "鉄筋倍数, 鉄筋数量 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番");
  }

  OneByOneProject p;
  estimator::shell::lookups::TeichakuCache anchorage;
  estimator::shell::lookups::TekkinMeisyoList names;
  estimator::shell::KizamiBand band;
};

// Short span X 4.8, long Y 6.0; every zone 4.8 / 4 = 1.2, the middles 2.4 and 3.6. Strip ＤＥＦ
// lies across the long middle 3.6: 3.6 / 0.2 = 18, + 1 = 19 positions: 38, 19, 38 bars.
const V kPieceRows{
    // 19 whole runs: 4.80 | Ｘ１ blank: its support 0.2, Ｘ２ "1": 40 × 10 = 0.40 | on a blank edge
    // Int(5.4 / 4.0) × 1 + 0 = 1 × 0.40 | 5.80 | 19 | 110.20.
    "'筋29'|10|4.8|0.6|0.2|0.4|1|0.4|5.8|19|1|1|110.2",
    // 19 of the first end zone: 1.20 | 0.2 + the top extra 0.15 | Int(1.55 / 6) = 0 | 1.55 | 29.45.
    "'筋41'|10|1.2|0.35|0.2|0.15|0|0.4|1.55|19|1|1|29.45",
    // 19 of the second: 1.20 | 0.15 + 0.40 | 0 | 1.75 | 33.25.
    "'筋41'|10|1.2|0.55|0.15|0.4|0|0.4|1.75|19|1|1|33.25",
    // Width stops at Ｅ: 19 across × (Up(2.4 / 1.0) = 3, + 1 for the middle place) = 76, each
    // the void thickness 0.30 (巾止筋長さ 0): 22.80.
    "'筋21'|10|0.3|0|0|0|0|0|0.3|76|1|1|22.8",
    // Hold-down bars along the long span: 6.00 | 25 × 13 = 0.325 → 0.33 each end | Int(6.66 / 6)
    // = 1 × 40 × 13 = 0.52 | 7.18 | Up(4.8 × 1000 / 200) + 1 = 25 | 179.50.
    "'筋27'|13|6|0.66|0.33|0.33|1|0.52|7.18|25|1|1|179.5"};

TEST_F(VoidBars, OnePieceRowByRow) {
  list();
  piece();
  run();
  EXPECT_EQ(bars(), kPieceRows);
  EXPECT_EQ(p.dump("SELECT DISTINCT 部位コード, 階コード, 材種コード, 鉄筋重量, 定尺換算長さ, PC区分コード, PC区分コードサブ, 構造土間フラグ "
                   "FROM 計算 WHERE 部材コード = 3"),
            V{"9|2|'1'|0|0|0|0|NULL"});
}

TEST_F(VoidBars, AnOpeningDeductsTheBarsOfItsRegion) {
  list();
  piece();
  opening();
  run();
  // The opening keeps the piece's axes (short X 1.0, long Y 1.0) and lies in region 5 (no edge
  // marked): slot 短辺上端Ｅ over the whole spans, 1.0 / 0.2 = 5, + 1 = 6 bars, a middle-only run
  // of the strip whose name an ordinary piece gave (item 29): -1.00, no ends, no joints. Width
  // stops 6 × (1.0 / 1.0 = 1, + 1) = 12 of -0.30. Hold-down -1.00, Up(1.0 × 1000 / 200) + 1 = 6.
  // Opening bars positive: X 1.00 | 2 × 40 × 10 = 0.80 | Int(1.8 / 6) = 0 | 1.80 × 2; the
  // diagonal 0 + 0.80.
  const V all = bars();
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(V(all.begin() + 5, all.end()),
            (V{"'筋29'|10|-1|0|0|0|0|0|-1|6|1|1|-6", "'筋21'|10|-0.3|0|0|0|0|0|-0.3|12|1|1|-3.6",
               "'筋27'|13|-1|0|0|0|0|0|-1|6|1|1|-6", "'筋26'|10|1|0.8|0.4|0.4|0|0|1.8|2|1|1|3.6",
               "'筋26'|10|0|0.8|0.4|0.4|0|0|0.8|1|1|1|0.8"}));
}

TEST_F(VoidBars, ASmallOpeningWritesItsOpeningBarsOnly) {
  p.setThresholds("0", "1", "0");  // 1.00 m² is not above 1
  list();
  piece();
  opening();
  run();
  const V all = bars();
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all[5].rfind("'筋26'", 0), 0u);
}

TEST_F(VoidBars, AnOpeningNamingNoRegionDeductsNothing) {
  list();
  piece();
  opening({{"Ｘ１定着指示", s("1")}, {"Ｘ２定着指示", s("1")}});  // opposite edges
  run();
  // The piece's 5, the hold-down deduction (it takes no slot) and the 2 opening bar rows.
  const V all = bars();
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[5], "'筋27'|13|-1|0|0|0|0|0|-1|6|1|1|-6");
}

TEST_F(VoidBars, AnOpeningWithoutAnOrdinaryPieceBeforeItHasNoName) {
  list();
  piece();
  run();  // a run before, whose names the next one does not inherit
  p.clearResults();
  p.conn().exec("DELETE FROM 床１本拾い");
  p.addLine("V1", "2", "", "  1000", "  1000", {{"符号", s("-")}});
  run();
  // Its main row keeps the three blanks of a new row; its own axes (equal texts: X short).
  EXPECT_EQ(bars().front(), "'   '|10|-1|0|0|0|0|0|-1|6|1|1|-6");
}

TEST_F(VoidBars, ASecondSizeBesideAGradeWithoutDiameterHasItsRun) {
  // Ａ: a grade without a diameter, and D13 beside it, 1 each as entered (no pitch). The grade
  // alone is no bar and writes nothing; the D13 lies in the first end zone all the same.
  list({{"短辺上端Ａ材種１", s("1")}, {"短辺上端Ａ径１", n(0)}, {"短辺上端Ａ本数１", n(1)}, {"短辺上端Ａ材種２", s("1")},
        {"短辺上端Ａ径２", n(13)}, {"短辺上端Ａ本数２", n(1)}, {"短辺上端Ａピッチ", n(0)}});
  piece();
  run();
  const V all = bars();
  ASSERT_EQ(all.size(), kPieceRows.size() + 1);
  // 1.20 | Ｘ１ blank: its support 0.2, the inner end the top extra 0.15 | Int(1.55 / 6) = 0 |
  // 40 × 13 = 0.52 | 1.55 × 1.
  EXPECT_EQ(all.front(), "'筋40'|13|1.2|0.35|0.2|0.15|0|0.52|1.55|1|1|1|1.55");
  EXPECT_EQ(V(all.begin() + 1, all.end()), kPieceRows);
}

TEST_F(VoidBars, AZeroLengthTheJointsAreCountedByFailsTheStep) {
  // Each setting where a run or a hold-down bar divides by it: the whole runs at the blank Ｘ１
  // by 継手床長, the D10 main bars by 鉄筋小, the D13 hold-downs by 鉄筋大 once 径小 is 10.
  const struct {
    const char* update;
    const char* setting;
  } cases[]{{"UPDATE 床基準 SET 継手床長 = 0", "床基準の継手床長"},
            {"UPDATE 物件概要６ SET 鉄筋小 = 0", "物件概要６の鉄筋小"},
            {"UPDATE 物件概要６ SET 径小 = 10, 鉄筋大 = 0", "物件概要６の鉄筋大"}};
  list();
  piece();
  for (const auto& c : cases) {
    p.conn().exec("UPDATE 床基準 SET 継手床長 = 4.0");
    p.conn().exec("UPDATE 物件概要６ SET 径小 = 16, 鉄筋小 = 6, 鉄筋大 = 12");
    p.conn().exec(c.update);
    p.clearResults();
    try {
      run();
      ADD_FAILURE() << c.update;
    } catch (const estimator::calc::common::StepError& e) {
      for (const char* part : {c.setting, "が 0 です", "V1", "階コード 2"})
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

TEST_F(VoidBars, AFreeEdgeTakesTheVoidThickness) {
  list();
  piece({{"Ｘ１定着指示", s("X")}});
  run();
  // Whole runs: 0.30 at Ｘ１ and no blank edge, so joints by the stock length: Int(5.5 / 6) = 0.
  EXPECT_EQ(bars().front(), "'筋29'|10|4.8|0.7|0.3|0.4|0|0.4|5.5|19|1|1|104.5");
}

TEST_F(VoidBars, TheSizesCompareAsTexts) {
  list();
  // "4800  " flush left is above "  6000": X counts as the long span, so the strip lies across
  // the long middle 4.8 − 2 × 1.5 = 1.8 (zones 6.0 / 4 = 1.5): 9 + 1 = 10 positions.
  p.addLine("V1", "2", "", "4800  ", "  6000", {{"Ｘ２定着指示", s("1")}, {"Ｙ１定着指示", s("X")}});
  run();
  const std::string whole = bars().front();
  EXPECT_EQ(whole.rfind("'筋29'|10|6|", 0), 0u);
  EXPECT_NE(whole.find("|10|1|1|"), std::string::npos);  // 10 whole runs
}

TEST_F(VoidBars, AHundredDiametersAreNotOneMetre) {
  p.conn().exec("UPDATE ボイド基準 SET ボ下定着径倍 = 100");
  list();
  piece();
  run();
  // The hold-down D13 at each end: 100 × 13 = 1.30 (a text "100" would read 1.00 m).
  EXPECT_EQ(p.dump("SELECT 定着長さ左, 定着長さ右 FROM 計算 WHERE 鉄筋名称 = '筋27'"), V{"1.3|1.3"});
}

TEST_F(VoidBars, AHoldDownFaceWithoutPitchWritesNoRow) {
  list({{"おさえ長辺下端ピッチ", n(0)}});
  piece();
  run();
  EXPECT_EQ(bars().size(), 4u);
}

TEST_F(VoidBars, WidthStopsOfBothLayersAreCountedOnce) {
  // The bottom Ｅ with bars too: its width stops (the same letter) are dropped.
  list({{"短辺下端Ｅ材種１", s("1")}, {"短辺下端Ｅ径１", n(10)}, {"短辺下端Ｅ本数１", n(1)}, {"短辺下端Ｅピッチ", n(200)}});
  piece();
  run();
  EXPECT_EQ(p.dump("SELECT 鉄筋本数 FROM 計算 WHERE 鉄筋名称 = '筋21'"), V{"76"});
}

TEST_F(VoidBars, SteppedLengthsKeepTheOpeningsSign) {
  p.conn().exec("UPDATE 計算情報 SET 定尺計算有無 = 1");
  band.limit[0] = platform::numeric::Currency::parse("20");
  band.step[0] = platform::numeric::Currency::parse("0.5");
  list();
  piece();
  opening();
  run();
  // 5.80 → 6.00 × 19 = 114; 1.55 → 2.00 × 19 = 38; the opening's main row -1.00 stays × 6 = -6;
  // its width stops -0.30 → -0.50 × 12 = -6.
  const V all = p.dump("SELECT 定尺換算長さ, 鉄筋数量 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番");
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(all[0], "6|114");
  EXPECT_EQ(all[1], "2|38");
  EXPECT_EQ(all[5], "-1|-6");
  EXPECT_EQ(all[6], "-0.5|-6");
}

TEST_F(VoidBars, AnOpeningDiameterThatIsNoNumberFailsTheStep) {
  list();
  piece();
  opening({{"開口径", s("ab")}});
  try {
    run();
    FAIL();
  } catch (const estimator::calc::common::StepError& e) {
    // The field, the mark, the storey and the line.
    for (const char* part : {"開口径", "V1", "階コード 2", "ＳＥＱ 2"}) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
  }
}

TEST_F(VoidBars, RerunAndReversedStorageDumpAlike) {
  list();
  piece();
  opening();
  run();
  const V first = p.resultsButSeq();
  ASSERT_EQ(first.size(), 10u);
  p.clearResults();
  run();
  EXPECT_EQ(p.resultsButSeq(), first);
  // The same lines stored in the other order.
  p.clearResults();
  p.conn().exec("DELETE FROM 床１本拾い");
  piece();
  opening();
  run(true);
  EXPECT_EQ(p.resultsButSeq(), first);
}

}  // namespace
