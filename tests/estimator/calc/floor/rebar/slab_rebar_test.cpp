// The slab bar pass on the one-by-one step: one piece followed row by row, and the cases that
// change which rows come and their signs. Every figure is worked by hand in the comments.
#include "estimator/calc/floor/rebar/slab_rebar.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/floor/one_by_one/one_by_one_fixture.h"

namespace {

using tests::OneByOneProject;
using V = std::vector<std::string>;
using Fields = tests::Fields;
using tests::n;
using tests::s;

// Storey 2 ("2"): G1 is an RC beam 0.4 wide. The list S1: a double layer of D10, the 短辺 bars
// @200, the 長辺 bars @250 (top and bottom middle only), no support bars. 床基準: ス上定着 40d,
// ス下定着 25d, laps 40d, joints 1 per 4.0 m (継手箇所２ 1, 継手箇所１ 0). 定尺 0.
class SlabBars : public ::testing::Test {
 protected:
  SlabBars() {
    p.setMeasuring(0, 0, 1);
    auto& c = p.conn();
    c.exec("DELETE FROM 床基準");
    p.insert("床基準", {{"キー", n(1)}, {"継手床長", OneByOneProject::money("4.0")}, {"継手箇所2", OneByOneProject::money("1")},
                       {"継手箇所1", OneByOneProject::money("0")}, {"ス上定着タイプ", n(2)}, {"ス上定着径倍", n(40)},
                       {"ス下定着タイプ", n(2)}, {"ス下定着径倍", n(25)}, {"ス上継手タイプ", n(2)}, {"ス上継手径倍", n(40)},
                       {"ス下継手タイプ", n(2)}, {"ス下継手径倍", n(40)}});
    c.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 9");
    for (int k = 1; k <= 68; ++k)
      p.insert("計算書鉄筋名称", {{"部位コード", n(9)}, {"番号", n(k)}, {"変更名称", "筋" + std::to_string(k)}});
    p.addBeam(7, 2, "G1", "0.4", 1);
    p.addFloorData("S1", 1, 6);
  }
  void list(const Fields& extra = {}) {
    Fields f{{"キー", n(++listKey)},       {"部位コード", n(9)},          {"記号", s("S1")},           {"階１コード", n(1)},
             {"階２コード", n(6)},         {"コンクリート強度", s("A")},  {"厚", OneByOneProject::money("0.15")},
             {"ＳＷＥ", s("W")},           {"片持指示", n(0)},            {"受筋有無", n(0)},          {"集計部位コード", n(9)},
             {"床種別コード", n(1)},       {"短辺上中央材種１", s("1")},  {"短辺上中央径１", n(10)},   {"短辺上中央ピッチ", n(200)},
             {"短辺下中央材種１", s("1")}, {"短辺下中央径１", n(10)},     {"短辺下中央ピッチ", n(200)}, {"長辺上中央材種１", s("1")},
             {"長辺上中央径１", n(10)},    {"長辺上中央ピッチ", n(250)},  {"長辺下中央材種１", s("1")}, {"長辺下中央径１", n(10)},
             {"長辺下中央ピッチ", n(250)}, {"端部範囲", s("    ")},       {"構造土間", n(0)}};
    for (const auto& [k, v] : extra) {
      bool found = false;
      for (auto& [name, value] : f)
        if (name == k) value = v, found = true;
      if (!found) f.emplace_back(k, v);
    }
    p.insert("床一般リスト索引", f);
  }
  // X 6000 / Y 4500 on G1 all round, Ｙ２ coded "1"; a continuation line 2000 × 1000.
  void piece(const std::string& mark, const Fields& extra = {}) {
    Fields f{{"Ｘ１部位", s("G ")}, {"Ｘ１寸法記号", s("G1")}, {"Ｘ２部位", s("G ")}, {"Ｘ２寸法記号", s("G1")},
             {"Ｙ１部位", s("G ")}, {"Ｙ１寸法記号", s("G1")}, {"Ｙ２部位", s("G ")}, {"Ｙ２寸法記号", s("G1")},
             {"Ｙ２定着指示", s("1")}};
    for (const auto& e : extra) f.push_back(e);
    p.addLine(mark, mark.empty() ? "" : "2", "", mark.empty() ? "2000" : "6000", mark.empty() ? "1000" : "4500", f);
  }
  void run(bool reversed = false) {
    anchorage.Teichaku_Load(p.conn());
    names.TekkinMeisyo_Load(p.conn());
    p.run(estimator::calc::floor::rebar::slabRebarFactory(anchorage, names, band), reversed);
  }
  // 名称 item|径|鉄筋長さ|定着長さ|左|右|継手箇所|継手長さ|合計|本数|個所|定尺|数量
  V bars() {
    V out;
    for (const auto& line : p.dump("SELECT 鉄筋名称, 鉄筋径, 鉄筋長さ, 定着長さ, 定着長さ左, 定着長さ右, 継手箇所, 継手長さ, 鉄筋合計長さ, "
                                   "鉄筋本数, 鉄筋個所, 定尺換算長さ, 鉄筋数量 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"))
      out.push_back(line);
    return out;
  }
  std::string name(int item) { return "'" + names.Tekkin_Meisyo(9, item) + "'"; }
  // Rows whose first column is the item number of the name ("筋23" → 23).
  V itemRows(const std::string& sql) {
    V out;
    for (const auto& line : p.dump(sql)) {
      const auto end = line.find('\'', 1);
      out.push_back(line.substr(1, end - 1) + line.substr(end + 1));
    }
    return out;
  }

  OneByOneProject p;
  estimator::shell::lookups::TeichakuCache anchorage;
  estimator::shell::lookups::TekkinMeisyoList names;
  estimator::shell::KizamiBand band;
  int listKey = 0;
};

TEST_F(SlabBars, OnePieceRowByRow) {
  list();
  piece("S1");
  run();
  // Short span Y 4.5 (Ｙ１ blank: 0.4 / 2 = 0.2, Ｙ２ "1": 0); long X 6.0 (0.2 each end).
  // Short top: 4.50 | 0.2 + 40 × 10 = 0.60 | Int(4.5 / 4.0) = 1 × 40 × 10 = 0.40 | 5.50 | Up(6.0 / 0.2) + 1 = 31 | 170.50.
  // Short bottom: 4.50 | 0.2 + 25 × 10 = 0.45 | 1 × 0.40 | 5.35 | 31 | 165.85.
  // Long top and bottom: 6.00 | 0.2 + 0.2 | Int(6.0 / 4.0) = 1 × 0.40 | 6.80 | Up(4.5 / 0.25) + 1 = 19 | 129.20.
  EXPECT_EQ(bars(), (V{name(1) + "|10|4.5|0.6|0.2|0.4|1|0.4|5.5|31|1|0|170.5", name(3) + "|10|4.5|0.45|0.2|0.25|1|0.4|5.35|31|1|0|165.85",
                       name(2) + "|10|6|0.4|0.2|0.2|1|0.4|6.8|19|1|0|129.2", name(4) + "|10|6|0.4|0.2|0.2|1|0.4|6.8|19|1|0|129.2"}));
  EXPECT_EQ(p.dump("SELECT DISTINCT 部位コード, 階コード, 材種コード, 鉄筋倍数, 鉄筋重量, PC区分コード, PC区分コードサブ, 構造土間フラグ, "
                   "メモ FROM 計算 WHERE 部材コード = 3"),
            V{"9|2|'1'|1|0|0|0|NULL|'        '"});  // a bar row's メモ is eight blanks, as on every other bar row
}

TEST_F(SlabBars, AnOpeningDeductsItsBarsWithoutEnds) {
  p.setThresholds("0", "0.5", "0");
  list();
  piece("S1");
  piece("", {{"符号", s("-")}});
  run();
  // The opening 2.0 × 1.0 (area 2.00 > 0.5) keeps the piece's short axis Y: pass 1 along Y over
  // 1.0, spread over 2.0: Up(10) + 1 = 11 bars of -1.00; pass 2 along X over 2.0, spread over
  // 1.0: Up(4) + 1 = 5 bars of -2.00. No ends, no joints, counts positive.
  const V all = bars();
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(V(all.begin() + 4, all.end()),
            (V{name(1) + "|10|-1|0|0|0|0|0|-1|11|1|0|-11", name(3) + "|10|-1|0|0|0|0|0|-1|11|1|0|-11",
               name(2) + "|10|-2|0|0|0|0|0|-2|5|1|0|-10", name(4) + "|10|-2|0|0|0|0|0|-2|5|1|0|-10"}));
}

TEST_F(SlabBars, ASmallOpeningIsNotDeducted) {
  p.setThresholds("0", "2", "0");
  list();
  piece("S1");
  piece("", {{"符号", s("-")}});
  run();
  EXPECT_EQ(bars().size(), 4u);  // 2.0 × 1.0 = 2.00, not above 2
}

TEST_F(SlabBars, TwoSpecsAlternateLargerFirst) {
  list({{"短辺上中央材種２", s("2")}, {"短辺上中央径２", n(13)}});
  piece("S1");
  run();
  // 31 bars: D13 (second bar size, larger) Up(15.5) = 16, then D10 Cut(15.5) = 15. D13 ends
  // 0.2 + 0.52, lap 0.52: 4.5 + 0.72 + 0.52 = 5.74.
  const V all = bars();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0], name(1) + "|13|4.5|0.72|0.2|0.52|1|0.52|5.74|16|1|0|91.84");
  EXPECT_EQ(all[1], name(1) + "|10|4.5|0.6|0.2|0.4|1|0.4|5.5|15|1|0|82.5");
}

TEST_F(SlabBars, SwappedBarsRunAlongTheLongSpan) {
  list();
  piece("S1", {{"短長逆転", s("1")}});
  run();
  // Pass 1 (短辺 bars) now along X: 6.00 | 0.4 | 6.80, spread over 4.5 @0.2: Up(22.5) + 1 = 24,
  // named items 2 and 4; pass 2 along Y @0.25 over 6.0: Up(24) + 1 = 25, items 1 and 3.
  EXPECT_EQ(bars(), (V{name(2) + "|10|6|0.4|0.2|0.2|1|0.4|6.8|24|1|0|163.2", name(4) + "|10|6|0.4|0.2|0.2|1|0.4|6.8|24|1|0|163.2",
                       name(1) + "|10|4.5|0.6|0.2|0.4|1|0.4|5.5|25|1|0|137.5", name(3) + "|10|4.5|0.45|0.2|0.25|1|0.4|5.35|25|1|0|133.75"}));
}

TEST_F(SlabBars, HalfPrecastSplitsTheLayers) {
  p.conn().exec("UPDATE 床資料計算 SET 床種別コード = 5, オムニア厚 = 0.06");
  list({{"床種別コード", n(5)}, {"かかり代", OneByOneProject::money("0.05")}});
  piece("S1");
  run();
  // Topping pass (PC 0/1): the top layer as on RC. Plank pass (1/3): the bottom layer, whose ends
  // at blank and "1" edges are the plank's bearing: 4.5 + 0.05 × 2 + 0.40 = 5.00, 6.0 + 0.10 +
  // 0.40 = 6.50.
  EXPECT_EQ(p.dump("SELECT 鉄筋径, 鉄筋合計長さ, PC区分コード, PC区分コードサブ FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"),
            (V{"10|5.5|0|1", "10|6.8|0|1", "10|5|1|3", "10|6.5|1|3"}));
}

TEST_F(SlabBars, SteppedLengths) {
  p.conn().exec("UPDATE 計算情報 SET 定尺計算有無 = 1");
  band.limit[0] = platform::numeric::Currency::parse("20");
  band.step[0] = platform::numeric::Currency::parse("0.5");
  list();
  piece("S1");
  run();
  // 5.50 stays, 5.35 → 5.50, 6.80 → 7.00: 31 × 5.5, 31 × 5.5, 19 × 7.
  EXPECT_EQ(p.dump("SELECT 定尺換算長さ, 鉄筋数量 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"),
            (V{"5.5|170.5", "5.5|170.5", "7|133", "7|133"}));
}

TEST_F(SlabBars, AStockFlagOtherThanOneCountsAsNone) {
  p.conn().exec("UPDATE 計算情報 SET 定尺計算有無 = 2");
  list();
  piece("S1");
  run();
  EXPECT_EQ(p.dump("SELECT 定尺換算長さ, 鉄筋数量 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"),
            (V{"0|170.5", "0|165.85", "0|129.2", "0|129.2"}));
}

TEST_F(SlabBars, AZeroPitchLeavesTheGroupOutAndSaysSo) {
  list({{"長辺下中央ピッチ", n(0)}});
  piece("S1");
  run();
  EXPECT_EQ(bars().size(), 3u);  // the long bottom bars are not written
  EXPECT_EQ(p.dump("SELECT 区分, エラーNO, レベル, SEQ FROM エラーリスト"), V{"'S7'|'S79930'|'W'|'   1'"});
  // The 連番 of the rows run on without a gap.
  EXPECT_EQ(p.dump("SELECT count(*), max(連番) - min(連番) + 1 FROM 計算"), V{"3|3"});
}

TEST_F(SlabBars, NoListRowWritesNoBarsAndSaysSo) {
  piece("S1");
  run();
  EXPECT_TRUE(bars().empty());
  EXPECT_EQ(p.dump("SELECT 区分, エラーNO, レベル, SEQ FROM エラーリスト"), V{"'S7'|'S79920'|'W'|'   1'"});
}

TEST_F(SlabBars, SingleLayerTopOnly) {
  list({{"ＳＷＥ", s("S")}});
  piece("S1");
  run();
  EXPECT_EQ(p.dump("SELECT 鉄筋名称, 鉄筋合計長さ FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"), (V{name(1) + "|5.5", name(2) + "|6.8"}));
}

TEST_F(SlabBars, AnySwapButOneCountsAsBlank) {
  list();
  piece("S1", {{"短長逆転", s("0")}});
  run();
  EXPECT_EQ(bars()[0], name(1) + "|10|4.5|0.6|0.2|0.4|1|0.4|5.5|31|1|0|170.5");
}

TEST_F(SlabBars, AHundredDiametersAreNotOneMetre) {
  // 100d of D13 is 1.30 (a text of three characters would read 1.00 m).
  p.conn().exec("UPDATE 床基準 SET ス上定着径倍 = 100");
  list({{"短辺上中央径１", n(13)}});
  piece("S1");
  run();
  EXPECT_EQ(p.dump("SELECT 定着長さ右 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番 LIMIT 1"), V{"1.3"});
}

TEST_F(SlabBars, ADroppedRowTakesNoNumber) {
  // 片持指示 1: no SU row; the rows after it number on without a gap.
  list({{"片持指示", n(1)}, {"受筋有無", n(1)}, {"受筋材種", s("1")}, {"受筋径", n(10)}});
  piece("S1");
  piece("S1");
  run();
  EXPECT_EQ(p.dump("SELECT count(*) = max(連番) - min(連番) + 1, count(*) FROM 計算"), V{"1|10"});
}

TEST_F(SlabBars, AStepOfZeroFailsTheStep) {
  p.conn().exec("UPDATE 計算情報 SET 定尺計算有無 = 1");
  band.limit[0] = platform::numeric::Currency::parse("20");  // its step left 0
  list();
  piece("S1");
  try {
    run();
    FAIL();
  } catch (const estimator::calc::common::StepError& e) {
    EXPECT_NE(std::string(e.what()).find("鉄筋きざみ"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("記号 S1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(p.dump("SELECT count(*) FROM 計算"), V{"0"});  // the step's rows undone
}

TEST_F(SlabBars, AnOpeningCountThatIsNoNumberFailsTheStep) {
  list();
  piece("S1");
  piece("", {{"符号", s("-")}, {"開口X本数", s("a")}});
  try {
    run();
    FAIL();
  } catch (const estimator::calc::common::StepError& e) {
    EXPECT_NE(std::string(e.what()).find("開口Ｘ本数"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("階コード 2"), std::string::npos) << e.what();
  }
}

TEST_F(SlabBars, RerunAndReversedStorageDumpAlike) {
  list();
  piece("S1");
  piece("", {{"符号", s("-")}});
  run();
  const V first = p.resultsButSeq();
  ASSERT_EQ(first.size(), 8u);
  p.clearResults();
  run();
  EXPECT_EQ(p.resultsButSeq(), first);
  // The same lines stored in the other order.
  p.clearResults();
  p.conn().exec("DELETE FROM 床１本拾い");
  piece("S1");
  piece("", {{"符号", s("-")}});
  run(true);
  EXPECT_EQ(p.resultsButSeq(), first);
}

// Support bars on the piece: SU along Y over 4.5, LU along X over 6.0.
struct SupportCase {
  const char* name;
  Fields list;
  const char* settings;  // an UPDATE of 床基準, or ""
  V rows;                // item|径|定着|継手|合計|本数|数量
};

void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.name; }

class Support : public SlabBars, public testing::WithParamInterface<SupportCase> {};

TEST_P(Support, Rows) {
  Fields f{{"受筋有無", n(1)}, {"受筋材種", s("1")}, {"受筋径", n(10)}};
  for (const auto& b : GetParam().list) f.push_back(b);
  list(f);
  if (*GetParam().settings) p.conn().exec(std::string("UPDATE 床基準 SET ") + GetParam().settings);
  piece("S1");
  run();
  EXPECT_EQ(itemRows("SELECT substr(鉄筋名称, 2), 鉄筋径, 定着長さ, 継手箇所, 鉄筋合計長さ, 鉄筋本数, 鉄筋数量 FROM 計算 "
                                 "WHERE 鉄筋名称 IN ('筋23', '筋24') ORDER BY 連番"), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    SlabBars, Support,
    testing::Values(
        // Ends as top bars (0.2 + 0.40, 0.2 + 0.2); blank at one end: joints by the slab length,
        // Int(4.5 / 4.0) = 1 and Int(6.0 / 4.0) = 1, lap 0.40. Two each: 2 × 5.50, 2 × 6.80.
        SupportCase{"Continuous", {}, "", {"23|10|0.6|1|5.5|2|11", "24|10|0.4|1|6.8|2|13.6"}},
        // Their own anchorage: 0.40 at blank and "1" edges; joints by stock lengths, none here.
        SupportCase{"Anchored", {}, "受筋定着タイプ = 1", {"23|10|0.8|0|5.3|2|10.6", "24|10|0.8|0|6.8|2|13.6"}},
        // 片持指示 1: no short row, one long bar.
        SupportCase{"Cantilever1", {{"片持指示", n(1)}}, "", {"24|10|0.4|1|6.8|1|6.8"}},
        SupportCase{"Cantilever7", {{"片持指示", n(7)}}, "", {}},
        // No diameter in the list: the standard's switch decides (off here), then its diameter.
        SupportCase{"SwitchOff", {{"受筋径", n(0)}}, "", {}},
        SupportCase{"FromSettings", {{"受筋径", n(0)}}, "受筋計算 = 1, 受筋径 = 13", {"23|13|0.72|1|5.74|2|11.48", "24|13|0.4|1|6.92|2|13.84"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The other bar items on the piece (an opening 2000 × 1000 after it where a case gives one):
// item|径|長さ|定着|継手箇所|継手長さ|合計|本数|個所|倍数|数量.
struct ItemCase {
  const char* name;
  std::vector<int> items;
  Fields list;
  Fields piece;
  Fields opening;  // none: no opening line
  const char* settings;
  V rows;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class Items : public SlabBars, public testing::WithParamInterface<ItemCase> {};

TEST_P(Items, Rows) {
  const auto& c = GetParam();
  list(c.list);
  if (*c.settings) p.conn().exec(std::string("UPDATE ") + c.settings);
  piece("S1", c.piece);
  if (!c.opening.empty()) piece("", c.opening);
  run();
  std::string in;
  for (int item : c.items) in += (in.empty() ? "'筋" : ", '筋") + std::to_string(item) + "'";
  EXPECT_EQ(itemRows("SELECT substr(鉄筋名称, 2), 鉄筋径, 鉄筋長さ, 定着長さ, 継手箇所, 継手長さ, 鉄筋合計長さ, 鉄筋本数, 鉄筋個所, "
                                 "鉄筋倍数, 鉄筋数量 FROM 計算 WHERE 鉄筋名称 IN (" + in + ") ORDER BY 連番"), c.rows);
}

const Fields kOpeningBars{{"符号", s("-")}, {"個所", s(" 3")}, {"開口材種", s("1")}, {"開口径", s("13")}, {"開口X本数", s("2")},
                          {"開口斜本数", s("4")}};

INSTANTIATE_TEST_SUITE_P(
    SlabBars, Items,
    testing::Values(
        // Two layers of 0.15, @400: Up(11.25) × Up(15) = 12 × 15 = 180 bars of 0.30.
        ItemCase{"WidthStopW", {64}, {{"巾止筋タイプ", s("W")}, {"巾止筋材種", s("1")}, {"巾止筋径", n(10)}, {"巾止筋ピッチ", n(400)}}, {}, {}, "",
                 {"64|10|0.3|0|0|0|0.3|180|1|1|54"}},
        ItemCase{"WidthStopS", {64}, {{"巾止筋タイプ", s("S")}, {"巾止筋材種", s("1")}, {"巾止筋径", n(10)}, {"巾止筋ピッチ", n(400)}}, {}, {}, "",
                 {"64|10|0.15|0|0|0|0.15|180|1|1|27"}},
        // Ｘ２ free: bars along it, Y = 4.5 long, two layers; the thickest D10 a size up.
        ItemCase{"CantileverEdge", {22}, {}, {{"Ｘ２定着指示", s("X")}}, {}, "", {"22|13|4.5|0|0|0|4.5|2|1|1|9"}},
        // Ｘ１ and Ｙ２ free, ends 40d of D13 = 0.52 each: per edge 6.0 and 4.5, or bent round the
        // corner in one bar of 10.5.
        ItemCase{"CantileverTwo", {22}, {}, {{"Ｘ１定着指示", s("X")}, {"Ｙ２定着指示", s("X")}}, {}, "床基準 SET 片補強定着タイプ = 2, 片補強定着径倍 = 40",
                 {"22|13|6|1.04|0|0|7.04|2|1|1|14.08", "22|13|4.5|1.04|0|0|5.54|2|1|1|11.08"}},
        // A D6 of a grade 物件概要３鉄筋 does not hold has no class to size up by: it stays D6.
        ItemCase{"CantileverSixOfAnUnknownGrade", {22},
                 {{"短辺上中央材種１", s("Z")}, {"短辺上中央径１", n(6)}, {"短辺下中央材種１", s("Z")}, {"短辺下中央径１", n(6)},
                  {"長辺上中央材種１", s("Z")}, {"長辺上中央径１", n(6)}, {"長辺下中央材種１", s("Z")}, {"長辺下中央径１", n(6)}},
                 {{"Ｘ２定着指示", s("X")}}, {}, "", {"22|6|4.5|0|0|0|4.5|2|1|1|9"}},
        ItemCase{"CantileverCorner", {22}, {}, {{"Ｘ１定着指示", s("X")}, {"Ｙ２定着指示", s("X")}}, {}, "計算情報 SET 片持コーナー定着フラグ = 1",
                 {"22|13|10.5|0|0|0|10.5|2|1|1|21"}},
        // The opening's bars: 2 of 2.00 + 2 × 0.52, 4 diagonal of 1.04, once per opening × 3.
        ItemCase{"Opening", {26}, {}, {}, kOpeningBars, "床基準 SET 開補強定着タイプ = 2, 開補強定着径倍 = 40",
                 {"26|13|2|1.04|0|0|3.04|2|1|3|18.24", "26|13|0|1.04|0|0|1.04|4|1|3|12.48"}},
        // Diagonal haunch bars of shape 2: 0.15 + 0.30; ends 0 (no cross-bar setting) + 25d;
        // Up(4.5 / 0.2) = 23, 2 × 24 bars.
        ItemCase{"HaunchDiagonal", {65}, {{"短辺ハンチ形状", s("2")}, {"短辺ハンチ成", OneByOneProject::money("0.15")},
                                        {"短辺ハンチ長さ", OneByOneProject::money("0.3")}, {"短辺ハンチ斜め筋材種１", s("1")},
                                        {"短辺ハンチ斜め筋径１", n(10)}, {"短辺ハンチ斜め筋ピッチ", OneByOneProject::money("0.2")}},
                 {}, {}, "", {"65|10|0.45|0.25|0|0|0.7|48|1|1|33.6"}},
        // Two sizes: 23 split 12 / 11, doubled; any other shape √(0.15² + 0.30²) = 0.34.
        ItemCase{"HaunchTwoSizes", {65}, {{"短辺ハンチ形状", s("1")}, {"短辺ハンチ成", OneByOneProject::money("0.15")},
                                        {"短辺ハンチ長さ", OneByOneProject::money("0.3")}, {"短辺ハンチ斜め筋材種１", s("1")},
                                        {"短辺ハンチ斜め筋径１", n(10)}, {"短辺ハンチ斜め筋材種２", s("1")}, {"短辺ハンチ斜め筋径２", n(13)},
                                        {"短辺ハンチ斜め筋ピッチ", OneByOneProject::money("0.2")}},
                 {}, {}, "", {"65|13|0.34|0.33|0|0|0.67|24|1|1|16.08", "65|10|0.34|0.25|0|0|0.59|22|1|1|12.98"}},
        // Tie bars: the span, 25d at both ends, 2 × 2 bars.
        ItemCase{"HaunchTies", {67}, {{"短辺ハンチつなぎ筋材種１", s("1")}, {"短辺ハンチつなぎ筋径１", n(10)}, {"短辺ハンチつなぎ筋本数１", n(2)}}, {}, {}, "",
                 {"67|10|4.5|0.5|0|0.4|5|4|1|1|20"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlabBars, AMatSlabsHaunchAndSubBars) {
  p.addFloorData("M1", 1, 6, {{"部位コード", n(2)}, {"集計部位コード", n(2)}});
  Fields none{{"部位コード", n(2)}, {"記号", s("M1")}, {"集計部位コード", n(2)}};
  for (const char* side : {"短辺", "長辺"})
    for (const char* pos : {"上中央", "下中央"}) none.emplace_back(std::string(side) + pos + "径１", n(0));
  list(none);
  p.insert("礎版ハンチリスト索引", {{"部位コード", n(2)}, {"階コード", n(2)}, {"記号", s("M1")}, {"底辺", n(300)}, {"高さ", n(400)},
                                 {"短辺ハンチ材種", s("1")}, {"短辺ハンチ径", n(13)}, {"短辺ハンチピッチ", n(200)},
                                 {"短辺副筋材種", s("1")}, {"短辺副筋径", n(10)}, {"短辺副筋本数", n(3)}});
  p.conn().exec("UPDATE 床基準 SET 礎上定着タイプ = 2, 礎上定着径倍 = 40");
  piece("M1", {{"部位", s("T")}});
  run();
  // Pass 1 bars run along Y and spread along X (6.0). Haunch bars √(0.3² + 0.4²) = 0.50 with
  // 2 × 40 × 13 = 1.04, 2 × Up((6.0 - 0.3) / 0.2) = 2 × 29 = 58 bars; sub-bars 6.0 - 2 × 0.3 =
  // 5.40, 2 × 3 bars. Booked under the mat slab, no precast division.
  EXPECT_EQ(p.dump("SELECT 部位コード, substr(鉄筋名称, 2), 鉄筋径, 鉄筋長さ, 定着長さ, 鉄筋合計長さ, 鉄筋本数, 鉄筋数量, PC区分コード FROM 計算 "
                   "WHERE 部材コード = 3 ORDER BY 連番"),
            (V{"2|'17'|13|0.5|1.04|1.54|58|89.32|0", "2|'19'|10|5.4|0|5.4|6|32.4|0"}));
}

// A mat slab without width-stop bars of its own takes those of 床基準 (巾止タイプ 1, 巾止厚 100 mm
// within its 0.15, @20 cm): Up(4.5 / 0.2) × Up(6.0 / 0.2) = 23 × 30 = 690 bars of 0.15. A
// diameter that is blank or 0 is no bar, and a pitch that is blank or 0 spreads none: the piece's
// row is left out, listed (S79940 and S79950, whose definitions name 巾止径 and 巾止ピッチ) and said
// with the setting; one that is no number stops the step. A 巾止タイプ other than 1, or a 巾止厚 above
// the slab's thickness, asks for no bars of the standard: nothing is left out and nothing said.
struct StandardWidthStopCase {
  const char* name;
  const char* diameter;  // 床基準.巾止径
  V rows;                // item|径|長さ|合計|本数|数量
  V errors;              // 区分|エラーNO|レベル|SEQ
  const char* said;      // in the step's message, or the step's fault; "" nothing said
  bool stops;
  const char* pitch = " 20";  // 床基準.巾止ピッチ
  int type = 1;               // 床基準.巾止タイプ
  const char* thick = "100";  // 床基準.巾止厚
};

void PrintTo(const StandardWidthStopCase& c, std::ostream* os) { *os << c.name; }

class StandardWidthStop : public SlabBars, public testing::WithParamInterface<StandardWidthStopCase> {};

TEST_P(StandardWidthStop, Rows) {
  const auto& c = GetParam();
  p.addFloorData("M1", 1, 6, {{"部位コード", n(2)}, {"集計部位コード", n(2)}});
  Fields none{{"部位コード", n(2)}, {"記号", s("M1")}, {"集計部位コード", n(2)}};
  for (const char* side : {"短辺", "長辺"})
    for (const char* pos : {"上中央", "下中央"}) none.emplace_back(std::string(side) + pos + "径１", n(0));
  list(none);
  p.conn().exec("UPDATE 床基準 SET 巾止タイプ = ?1, 巾止材種 = '1', 巾止厚 = ?2, 巾止ピッチ = ?3, 巾止径 = ?4",
                {platform::db::val(c.type), platform::db::val(c.thick), platform::db::val(c.pitch), platform::db::val(c.diameter)});
  piece("M1", {{"部位", s("T")}});
  std::string fault;
  try {
    run();
  } catch (const estimator::calc::common::StepError& e) {
    fault = e.what();
  }
  EXPECT_EQ(!fault.empty(), c.stops) << fault;
  EXPECT_EQ(itemRows("SELECT substr(鉄筋名称, 2), 鉄筋径, 鉄筋長さ, 鉄筋合計長さ, 鉄筋本数, 鉄筋数量 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"),
            c.rows);
  EXPECT_EQ(p.dump("SELECT 区分, エラーNO, レベル, SEQ FROM エラーリスト"), c.errors);
  std::string said = fault;
  for (const auto& shown : p.prompt.shown) said += shown.text;
  if (*c.said) {
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("記号 M1"), std::string::npos) << said;
    EXPECT_NE(said.find("階コード 2"), std::string::npos) << said;
  } else {
    EXPECT_EQ(said, "");
  }
}

const V kDiameterLeftOut{"'S7'|'S79940'|'W'|'   1'"};
const V kPitchLeftOut{"'S7'|'S79950'|'W'|'   1'"};

INSTANTIATE_TEST_SUITE_P(
    SlabBars, StandardWidthStop,
    testing::Values(StandardWidthStopCase{"Given", "13", {"21|13|0.15|0.15|690|103.5"}, {}, "", false},
                    StandardWidthStopCase{"Padded", " 13", {"21|13|0.15|0.15|690|103.5"}, {}, "", false},
                    StandardWidthStopCase{"Blank", "", {}, kDiameterLeftOut, "床基準の巾止径が空白です", false},
                    StandardWidthStopCase{"Blanks", "  ", {}, kDiameterLeftOut, "床基準の巾止径が空白です", false},
                    StandardWidthStopCase{"Zero", "0", {}, kDiameterLeftOut, "床基準の巾止径が０です", false},
                    StandardWidthStopCase{"PaddedZero", " 0", {}, kDiameterLeftOut, "床基準の巾止径が０です", false},
                    StandardWidthStopCase{"NoNumber", "ab", {}, {}, "床基準の巾止径「ab」が数値ではありません", true},
                    StandardWidthStopCase{"BlankPitch", "13", {}, kPitchLeftOut, "床基準の巾止ピッチが空白です", false, "   "},
                    StandardWidthStopCase{"EmptyPitch", "13", {}, kPitchLeftOut, "床基準の巾止ピッチが空白です", false, ""},
                    StandardWidthStopCase{"ZeroPitch", "13", {}, kPitchLeftOut, "床基準の巾止ピッチが０です", false, "  0"},
                    StandardWidthStopCase{"NoNumberPitch", "13", {}, {}, "床基準の巾止ピッチ「2x」が数値ではありません", true, " 2x"},
                    // 巾止ピッチ and 巾止厚 are whole numbers: a fraction is cut off, so 0.4 is a pitch of 0,
                    // 7.5 one of 7 cm (Up(4.5 / 0.07) × Up(6.0 / 0.07) = 65 × 86 = 5590 bars, not 60 × 80 at
                    // 7.5), and 150.5 mm no thicker than the slab's 0.15.
                    StandardWidthStopCase{"FractionPitch", "13", {}, kPitchLeftOut, "床基準の巾止ピッチが０です", false, "0.4"},
                    StandardWidthStopCase{"FractionOfAPitch", "13", {"21|13|0.15|0.15|5590|838.5"}, {}, "", false, "7.5"},
                    StandardWidthStopCase{"FractionOfAThickness", "13", {"21|13|0.15|0.15|690|103.5"}, {}, "", false, " 20", 1, "150.5"},
                    StandardWidthStopCase{"OtherTypeBlankPitch", "13", {}, {}, "", false, "   ", 0},
                    StandardWidthStopCase{"OtherTypeZeroDiameter", "0", {}, {}, "", false, " 20", 2},
                    StandardWidthStopCase{"ThickerBlankPitch", "13", {}, {}, "", false, "   ", 1, "200"},
                    StandardWidthStopCase{"ThickerZeroDiameter", "0", {}, {}, "", false, " 20", 1, "200"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlabBars, AListOfOpeningBarsOnlyWritesThoseOfOpenings) {
  list({{"ＳＷＥ", s("X")}});
  p.conn().exec("UPDATE 床基準 SET 開補強定着タイプ = 2, 開補強定着径倍 = 40");
  piece("S1");
  piece("", kOpeningBars);
  run();
  EXPECT_EQ(p.dump("SELECT substr(鉄筋名称, 2), 鉄筋合計長さ, 鉄筋本数, 鉄筋数量 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"),
            (V{"'26'|3.04|2|18.24", "'26'|1.04|4|12.48"}));
}

// The detailed layout on the same piece, 短辺 bars only (the 長辺 groups empty): pass 1 along Y
// over 4.5, E = 1.13, Wm = 6.0 - 2.26 = 3.74. 物件概要６ is empty (no stock lengths: the zone bars
// get no joints) and no extra lengths are set. A D13 through bar: 4.5 + 0.2 + 0.52, lap 0.52 = 5.74.
struct DetailedCase {
  const char* name;
  const char* swe;
  Fields bars;
  V rows;  // item|径|合計|本数
};

void PrintTo(const DetailedCase& c, std::ostream* os) { *os << c.name; }

class Detailed : public SlabBars, public testing::WithParamInterface<DetailedCase> {};

TEST_P(Detailed, Rows) {
  Fields f{{"ＳＷＥ", s(GetParam().swe)}};
  for (const char* side : {"短辺", "長辺"})
    for (const char* pos : {"上中央", "下中央"}) f.emplace_back(std::string(side) + pos + "径１", n(0));
  for (const auto& b : GetParam().bars) f.push_back(b);
  list(f);
  piece("S1");
  run();
  EXPECT_EQ(itemRows("SELECT substr(鉄筋名称, 2), 鉄筋径, 鉄筋合計長さ, 鉄筋本数 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"), GetParam().rows);
}

const Fields kEndAndBottomMiddle{{"短辺上端部材種１", s("1")}, {"短辺上端部径１", n(10)}, {"短辺上端部ピッチ", n(200)},
                                 {"短辺下中央材種１", s("1")}, {"短辺下中央径１", n(10)}, {"短辺下中央ピッチ", n(200)}};
Fields top13(std::int64_t end, std::int64_t middle, Fields more = {}) {
  Fields f{{"短辺上端部材種１", s("1")}, {"短辺上端部径１", n(13)}, {"短辺上端部ピッチ", n(end)},
           {"短辺上中央材種１", s("1")}, {"短辺上中央径１", n(13)}, {"短辺上中央ピッチ", n(middle)}};
  for (const auto& m : more) f.push_back(m);
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    SlabBars, Detailed,
    testing::Values(
        // Bent bars: 4.5 + 0.15 | 0.60 | 0.40 = 5.65, Up(3.74 / 0.2) = 19. The extra pair D10 → D13.
        DetailedCase{"Bent", " ", kEndAndBottomMiddle, {"5|10|5.65|19", "15|13|5.74|2"}},
        // "E": the bent bars straight: end zones 2 × 1.13 + 0.60 = 2.86, middle 4.5 - 2.26 = 2.24.
        DetailedCase{"Straight", "E", kEndAndBottomMiddle, {"7|10|2.86|19", "13|10|2.24|19", "15|13|5.74|2"}},
        // One pitch: through bars only, Up(18.7) - 1 = 18.
        DetailedCase{"OnePitch", " ", top13(200, 200), {"1|13|5.74|18", "15|13|5.74|2"}},
        // Ends at half the pitch: through @0.2 and end-zone bars @0.2 (2.26 + 0.72 = 2.98).
        DetailedCase{"DenseEnds", " ", top13(100, 200), {"1|13|5.74|18", "7|13|2.98|19", "15|13|5.74|2"}},
        // Middle at half the pitch: through @0.2 and middle-zone bars @0.2 (2.24, no ends).
        DetailedCase{"DenseMiddle", " ", top13(200, 100), {"1|13|5.74|18", "9|13|2.24|19", "15|13|5.74|2"}},
        // Pitches that do not fit: end-zone bars @0.15 (Up(24.93) = 25) and middle-zone bars @0.2.
        DetailedCase{"Apart", " ", top13(150, 200), {"7|13|2.98|25", "9|13|2.24|19", "15|13|5.74|2"}},
        // Column strips of the through bar size @0.15 on the through row: 2 × Up(7.53) + 18 = 34.
        DetailedCase{"Columns", " ", top13(200, 200, {{"短辺上柱列材種１", s("1")}, {"短辺上柱列径１", n(13)}, {"短辺上柱列ピッチ", n(150)}}),
                     {"1|13|5.74|34", "15|13|5.74|2"}},
        // A column-strip D16 no through row takes: its own row, 2 × 8 = 16 bars of 4.5 + 0.84 +
        // 0.64 = 5.98; the extra pair takes D16.
        DetailedCase{"OwnColumns", " ", top13(200, 200, {{"短辺上柱列材種１", s("1")}, {"短辺上柱列径１", n(16)}, {"短辺上柱列ピッチ", n(150)}}),
                     {"1|13|5.74|18", "1|16|5.98|16", "15|16|5.98|2"}},
        // The largest bar a D6 of a grade 物件概要３鉄筋 does not hold: no class, the pair stays D6
        // (4.5 + 0.2 + 0.24, lap 0.24 = 5.18).
        DetailedCase{"SixOfAnUnknownGrade", " ", {{"短辺上端部材種１", s("Z")}, {"短辺上端部径１", n(6)}, {"短辺上端部ピッチ", n(200)},
                      {"短辺上中央材種１", s("Z")}, {"短辺上中央径１", n(6)}, {"短辺上中央ピッチ", n(200)}},
                     {"1|6|5.18|18", "15|6|5.18|2"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
