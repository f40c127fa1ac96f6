// The floor data build: the row's ratios, the end zone of a direction, the bar groups, the
// anchorage groups read as given, and S/W bar rows worked by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/floor/floor_fixture.h"
#include "tests/support/redraw_log.h"

namespace {

using tests::Fields;
using Lines = std::vector<std::string>;
namespace fd = estimator::calc::floor::data;
using platform::numeric::Currency;
using tests::m;
using tests::n;
using tests::s;

const char* kRatios = "SELECT 記号, コンクリート厚, コンクリート面積比, 型枠種別, 梁型枠減分面積比, 床型枠面積比, 床型枠有無 "
                      "FROM 床資料計算 ORDER BY 記号";

struct RowCase {
  const char* name;
  int element;
  Fields fields;
  bool haunch;
  const char* expected;
};

class FloorDataRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(FloorDataRowTest, Ratios) {
  tests::FloorProject p;
  const RowCase& c = GetParam();
  p.addIndex(c.element, "S1", 2, 2, c.fields);
  if (c.haunch)
    p.insert("礎版ハンチリスト索引", {{"部位コード", n(2)}, {"階コード", n(2)}, {"記号", s("S1")}, {"型枠種別", s("2")},
                                   {"底辺", n(500)}, {"高さ", n(500)}});
  p.buildFloorData();
  EXPECT_EQ(p.dump(kRatios), Lines{c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FloorDataRowTest,
    testing::Values(
        RowCase{"TwoThicknesses", 9, {{"厚２", m("0.25")}}, false, "'S1      '|0.15|0.2|'1'|0|1|1"},
        RowCase{"NoSoffit", 9, {{"型枠種別", s("0")}}, false, "'S1      '|0.15|0.15|'0'|0|0|0"},
        RowCase{"CantileverNoSoffit", 9, {{"型枠種別", s("0")}, {"片持指示", n(3)}, {"厚", m("0.2")}}, false,
                "'S1      '|0.2|0.2|'1'|0|0.05|0"},
        RowCase{"MatSlabHaunch", 2, {{"内法寸法短辺", m("5")}, {"内法寸法長辺", m("5")}, {"厚", m("0.3")}}, true,
                "'S1      '|0.3|0.39|'2'|0.4|0.5091|0"},
        RowCase{"MatSlabWithout", 2, {{"厚", m("0.3")}}, false, "'S1      '|0.3|0.3|'0'|0|0|0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A 勾配２ of 0 would divide the slope test by zero: the build stops naming it.
TEST(FloorDataRow, ZeroSlopeDivisorFails) {
  tests::FloorProject p;
  p.insert("基礎基準", {{"キー", n(1)}, {"勾配１", m("3")}, {"勾配２", m("0")}});
  p.addIndex(2, "S1", 2, 2);
  p.insert("礎版ハンチリスト索引", {{"部位コード", n(2)}, {"階コード", n(2)}, {"記号", s("S1")}, {"底辺", n(500)}, {"高さ", n(500)}});
  try {
    p.buildFloorData();
    FAIL();
  } catch (const fd::FloorDataError& e) {
    EXPECT_NE(std::string(e.what()).find("基礎基準の勾配２が 0 です（部位コード 2  記号 S1"), std::string::npos) << e.what();
  }
}

struct ZoneCase {
  const char* name;
  const char* range;
  const char* zone;
  const char* middle1;
};

class EndZoneTest : public testing::TestWithParam<ZoneCase> {};

TEST_P(EndZoneTest, FromTheRangeText) {
  tests::FloorProject p;
  fd::FloorDataRun run(p.conn());
  run.list.clear[0] = Currency::parse("4.5");
  run.list.clear[1] = Currency::parse("6");
  run.list.endRange = GetParam().range;
  fd::Houkou_Set(run, 1);
  EXPECT_EQ(run.dir.endZone.toString(), GetParam().zone);
  EXPECT_EQ(run.dir.middle.toString(), GetParam().middle1);
}

INSTANTIATE_TEST_SUITE_P(Zones, EndZoneTest,
                         testing::Values(ZoneCase{"Blank", "", "1.13", "3.74"}, ZoneCase{"S3", "S3", "1.5", "3"},
                                         ZoneCase{"L4", "L4", "1.5", "3"}, ZoneCase{"Mm", "1200", "1.2", "3.6"},
                                         ZoneCase{"TooWide", "3000", "1.13", "3.74"}, ZoneCase{"Half", "S2", "1.13", "3.74"},
                                         ZoneCase{"S0", "S0", "1.13", "3.74"}, ZoneCase{"Text", "AB", "1.13", "3.74"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndZone, LongDirectionMiddleFromTheShortSpan) {
  tests::FloorProject p;
  fd::FloorDataRun run(p.conn());
  run.list.clear[0] = Currency::parse("4.5");
  run.list.clear[1] = Currency::parse("6");
  fd::Houkou_Set(run, 2);
  EXPECT_EQ(run.dir.middle.toString(), "2.24");
}

TEST(BarGroups, ElevenPairsThenAThirtySixthFails) {
  EXPECT_EQ(fd::groupCharacter(9), "９");
  EXPECT_EQ(fd::groupCharacter(10), "Ａ");
  EXPECT_EQ(fd::groupCharacter(11), "Ｂ");
  EXPECT_EQ(fd::groupCharacter(35), "Ｚ");
  tests::FloorProject p;
  fd::FloorDataRun run(p.conn());
  run.list.mark = "S1      ";
  run.list.storey1 = run.list.storey2 = 2;
  for (int d = 1; d <= 35; ++d) {
    fd::DetailRow r;
    r.grade = "D";
    r.diameter = d;
    run.writeDetail(r);
  }
  fd::DetailRow same;
  same.grade = "D";
  same.diameter = 3;
  run.writeDetail(same);  // adds to its group
  EXPECT_EQ(run.groups.size(), 35u);
  fd::DetailRow extra;
  extra.grade = "E";
  extra.diameter = 3;
  EXPECT_THROW(run.writeDetail(extra), fd::FloorDataError);
}

// 100 diameters read from the group as given, not as a three-character text.
TEST(AnchorageGroup, ReadAsGiven) {
  estimator::shell::lookups::TeichakuCache none;
  EXPECT_EQ(estimator::shell::lookups::TeichakuGroup_Len(none, 2, " ", 100, Currency(), 13, "A", "D").toString(), "1.3");
  EXPECT_EQ(estimator::shell::lookups::TeichakuGroup_Len(none, 3, " ", 0, Currency::parse("0.45"), 13, "A", "D").toString(), "0.45");
  EXPECT_EQ(estimator::shell::lookups::TeichakuGroup_Len(none, 1, "2", 0, Currency(), 13, "A", "D").toString(), "0");
}

// A W slab 4.0 × 6.0, one panel, D10 @ 200 top and D13 @ 200 bottom both ways, 40 d anchorage:
// every row checked by hand.
TEST(SwBars, WorkedByHand) {
  tests::FloorProject p;
  p.set("床基準", "ス上定着タイプ", n(2));
  p.set("床基準", "ス上定着径倍", n(40));
  p.set("床基準", "ス下定着タイプ", n(2));
  p.set("床基準", "ス下定着径倍", n(10));
  Fields f{{"ＳＷＥ", s("W")}};
  for (const char* side : {"短辺", "長辺"}) {
    const std::string sd(side);
    f.push_back({sd + "上中央材種１", s("D")});
    f.push_back({sd + "上中央径１", n(10)});
    f.push_back({sd + "上中央ピッチ", n(200)});
    f.push_back({sd + "下中央材種１", s("D")});
    f.push_back({sd + "下中央径１", n(13)});
    f.push_back({sd + "下中央ピッチ", n(200)});
  }
  p.addIndex(9, "S1", 2, 3, f);
  p.buildFloorData();
  // 4.0 bars: K × C − (C − N) = 4.0, 2 × 0.4 anchorage, 6.0 / 0.2 + 1 = 31 bars; 6.0 bars
  // 4.0 / 0.2 + 1 = 21; one panel, so laps by stock length 3.5: ⌊4.8 / 3.5⌋ = 1 (lap length 0).
  EXPECT_EQ(p.dump("SELECT 枝番, 鉄筋名称, 材種コード || 鉄筋径, 鉄筋長さ, 定着長さ, 継手箇所, 鉄筋合計長さ, 鉄筋本数, 鉄筋合計数量 "
                   "FROM 床資料鉄筋明細 ORDER BY 枝番"),
            (Lines{"1|'短辺上端筋'|'D10'|4|0.8|1|4.8|31|148.8", "2|'短辺下端筋'|'D13'|4|0.26|1|4.26|31|132.06",
                   "3|'長辺上端筋'|'D10'|6|0.8|1|6.8|21|142.8", "4|'長辺下端筋'|'D13'|6|0.26|1|6.26|21|131.46"}));
  // Two groups: D10 148.8 + 142.8 = 291.6 over 24 m² = 12.15; D13 263.52 / 24 = 10.98.
  EXPECT_EQ(p.dump("SELECT 鉄筋１材種コード || 鉄筋１径, 鉄筋１長さ計, 鉄筋１資料面積, 鉄筋２径, 鉄筋２長さ計, 鉄筋２資料面積, 鉄筋３径 "
                   "FROM 床資料計算"),
            Lines{"'D10'|291.6|12.15|13|263.52|10.98|0"});
}

// End/middle bars of the short direction of a 4.0 × 6.0 slab: end zone 1.00, middle strip 4.00.
struct ZoneBarsCase {
  const char* name;
  const char* swe;
  Fields bars;
  Lines rows;  // 鉄筋名称|径|本数
};

class EndMiddleTest : public testing::TestWithParam<ZoneBarsCase> {};

Fields zoneBar(const char* position, int d, int pitch) {
  const std::string p = std::string("短辺") + position;
  return {{p + "材種１", s("D")}, {p + "径１", n(d)}, {p + "ピッチ", n(pitch)}};
}
Fields both(Fields a, const Fields& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_P(EndMiddleTest, Rows) {
  tests::FloorProject p;
  const auto& c = GetParam();
  Fields f = c.bars;
  f.push_back({"ＳＷＥ", s(c.swe)});
  p.addIndex(9, "S1", 2, 2, f);
  p.buildFloorData();
  EXPECT_EQ(p.dump("SELECT 鉄筋名称, 鉄筋径, 鉄筋本数 FROM 床資料鉄筋明細 WHERE 鉄筋名称 LIKE '短辺%' ORDER BY 枝番"), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, EndMiddleTest,
    testing::Values(
        // The pair row closes every direction: the largest bar stepped up (10 → 13), 2 × KX.
        ZoneBarsCase{"Continuous", " ", both(zoneBar("上端部", 10, 200), zoneBar("上中央", 10, 200)),
                     {"'短辺上端筋'|10|19", "'短辺追加筋'|13|2"}},
        ZoneBarsCase{"EndTwice", " ", both(zoneBar("上端部", 10, 100), zoneBar("上中央", 10, 200)),
                     {"'短辺上端筋'|10|19", "'短辺端上ﾄｯﾌﾟ筋'|10|20", "'短辺追加筋'|13|2"}},
        ZoneBarsCase{"Apart", " ", both(zoneBar("上端部", 10, 150), zoneBar("上中央", 10, 200)),
                     {"'短辺端上ﾄｯﾌﾟ筋'|10|27", "'短辺中上ﾄｯﾌﾟ筋'|10|20", "'短辺追加筋'|13|2"}},
        ZoneBarsCase{"Bent", " ", both(zoneBar("上端部", 10, 200), zoneBar("下中央", 10, 200)),
                     {"'短辺ﾍﾞﾝﾄ筋'|10|20", "'短辺追加筋'|13|2"}},
        ZoneBarsCase{"NotBentWithE", "E", both(zoneBar("上端部", 10, 200), zoneBar("下中央", 10, 200)),
                     {"'短辺端上ﾄｯﾌﾟ筋'|10|20", "'短辺中下ﾄｯﾌﾟ筋'|10|20", "'短辺追加筋'|13|2"}},
        // A column-strip bar of the kind is counted in its continuous row: 2 × ⌈1.00 / 0.2⌉ more.
        ZoneBarsCase{"ColumnStripTakenIn", " ", both(both(zoneBar("上端部", 10, 200), zoneBar("上中央", 10, 200)), zoneBar("上柱列", 10, 200)),
                     {"'短辺上端筋'|10|29", "'短辺追加筋'|13|2"}},
        ZoneBarsCase{"ColumnStripLeft", " ", both(both(zoneBar("上端部", 10, 200), zoneBar("上中央", 10, 200)), zoneBar("上柱列", 13, 250)),
                     {"'短辺上端筋'|10|19", "'短辺上端筋'|13|8", "'短辺追加筋'|13|2"}},
        ZoneBarsCase{"NoBars", " ", {}, {"'短辺追加筋'|0|2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bars after the main bars, each by the item of its name.
struct SpecialCase {
  const char* name;
  int element;
  Fields fields;
  Fields standards;  // 床基準
  bool haunch;       // 底辺 300, 高さ 400, short-side haunch bars D13 @ 200
  const char* names;  // 鉄筋名称 LIKE
  Lines rows;         // 枝番|鉄筋名称|径|鉄筋長さ|継手箇所|鉄筋本数
};

class SpecialBarsTest : public testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialBarsTest, Rows) {
  tests::FloorProject p;
  const auto& c = GetParam();
  p.conn().exec("DELETE FROM 物件概要３鉄筋");
  p.insert("物件概要３鉄筋", {{"材種コード", s("D")}, {"鉄筋区分", n(1)}});
  for (const auto& [column, value] : c.standards) p.set("床基準", column, value);
  p.addIndex(c.element, "S1", 2, 2, c.fields);
  if (c.haunch)
    p.insert("礎版ハンチリスト索引", {{"部位コード", n(2)}, {"階コード", n(2)}, {"記号", s("S1")}, {"底辺", n(300)}, {"高さ", n(400)},
                                   {"短辺ハンチ材種", s("D")}, {"短辺ハンチ径", n(13)}, {"短辺ハンチピッチ", n(200)}});
  p.buildFloorData();
  EXPECT_EQ(p.dump(std::string("SELECT 枝番, 鉄筋名称, 鉄筋径, 鉄筋長さ, 継手箇所, 鉄筋本数 FROM 床資料鉄筋明細 WHERE 鉄筋名称 LIKE '") + c.names +
                   "' ORDER BY 枝番"),
            c.rows);
}

// Any letter but S, W, E, blank and X: no main bars, the others still.
Fields withList(Fields f, const char* swe = "-") {
  f.push_back({"ＳＷＥ", s(swe)});
  return f;
}
// 芯 4.00 × 6.3, 内法 3.60 × 6.0, 3 × 2 panels, receiver bars D10 from the list.
Fields receiverSlab(int cantilever) {
  return {{"芯寸法短辺", m("4")}, {"内法寸法短辺", m("3.6")}, {"短辺数", n(3)}, {"長辺数", n(2)}, {"片持指示", n(cantilever)},
          {"受筋有無", n(1)}, {"受筋材種", s("D")}, {"受筋径", n(10)}};
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialBarsTest,
    testing::Values(
        // √(0.3² + 0.4²); ⌈(6.0 − 0.3) / 0.2⌉ × 2.
        SpecialCase{"HaunchBars", 2, withList({}), {}, true, "短辺ﾊﾝﾁ筋", {"1|'短辺ﾊﾝﾁ筋'|13|0.5|0|58"}},
        SpecialCase{"WidthStopW", 9, withList({{"厚", m("0.25")}, {"巾止筋タイプ", s("W")}, {"巾止筋材種", s("D")}, {"巾止筋径", n(10)},
                                               {"巾止筋ピッチ", n(900)}, {"内法寸法短辺", m("3")}, {"内法寸法長辺", m("5")}}),
                    {}, false, "巾止%", {"1|'巾止筋'|10|0.5|0|24"}},
        SpecialCase{"WidthStopStandard", 2, withList({{"内法寸法短辺", m("3")}, {"内法寸法長辺", m("5")}}),
                    {{"巾止タイプ", n(1)}, {"巾止材種", s("D")}, {"巾止径", s("13")}, {"巾止ピッチ", s(" 90")}, {"巾止厚", s("100")}},
                    false, "巾止%", {"1|'巾止筋'|13|0.15|0|24"}},
        // The largest main bar D10 of a deformed grade gives D13; 片持指示 3 takes the long span once.
        SpecialCase{"CantileverStepsUp", 9,
                    withList({{"片持指示", n(3)}, {"短辺上中央材種１", s("D")}, {"短辺上中央径１", n(10)}, {"短辺上中央ピッチ", n(200)}}, "S"),
                    {}, false, "片持%", {"2|'片持補強筋'|13|6|0|1"}},
        SpecialCase{"CantileverSixToTen", 9,
                    withList({{"片持指示", n(3)}, {"短辺上中央材種１", s("D")}, {"短辺上中央径１", n(6)}, {"短辺上中央ピッチ", n(200)}}, "S"),
                    {}, false, "片持%", {"2|'片持補強筋'|10|6|0|1"}},
        // ⌈(4.00 − 2 × 0.50) / 0.20⌉ = 15: one size 16, two sizes 8 and 7; × 2 × 1 panel.
        SpecialCase{"DiagonalOne", 9, withList({{"短辺ハンチ斜め筋材種１", s("D")}, {"短辺ハンチ斜め筋径１", n(10)}, {"短辺ハンチ斜め筋ピッチ", m("0.2")},
                                               {"長辺ハンチ長さ", m("0.5")}, {"短辺ハンチ成", m("0.3")}, {"短辺ハンチ長さ", m("0.4")}}),
                    {}, false, "短辺ﾊﾝﾁ斜筋", {"1|'短辺ﾊﾝﾁ斜筋'|10|0.5|0|32"}},
        SpecialCase{"DiagonalTwo", 9,
                    withList({{"短辺ハンチ斜め筋材種１", s("D")}, {"短辺ハンチ斜め筋径１", n(10)}, {"短辺ハンチ斜め筋材種２", s("D")},
                              {"短辺ハンチ斜め筋径２", n(13)}, {"短辺ハンチ斜め筋ピッチ", m("0.2")}, {"長辺ハンチ長さ", m("0.5")},
                              {"短辺ハンチ形状", s("2")}, {"短辺ハンチ成", m("0.3")}, {"短辺ハンチ長さ", m("0.4")}}),
                    {}, false, "短辺ﾊﾝﾁ斜筋", {"1|'短辺ﾊﾝﾁ斜筋'|13|0.7|0|16", "2|'短辺ﾊﾝﾁ斜筋'|10|0.7|0|14"}},
        // Through the panels: 3 × 4.00 − 0.40, 2 × 2 bars; laps 3 × (1 + ⌊3.6 / 5⌋).
        SpecialCase{"ReceiverThrough", 9, withList(receiverSlab(0)),
                    {{"継手箇所１", m("1")}, {"継手箇所２", m("1")}, {"継手床長", m("5")}}, false, "短辺受筋", {"1|'短辺受筋'|10|11.6|3|4"}},
        SpecialCase{"ReceiverPerPanel", 9, withList(receiverSlab(0)), {{"受筋定着タイプ", n(1)}}, false, "短辺受筋",
                    {"1|'短辺受筋'|10|3.6|1|12"}},
        // The lap by the stock length of the bar's own 19 mm (7 m), not the standard's 10 mm (3.5 m).
        SpecialCase{"ReceiverOwnStock", 9, withList([] { auto f = receiverSlab(0); f.push_back({"受筋径", n(19)}); return f; }()),
                    {{"受筋定着タイプ", n(1)}, {"受筋径", n(10)}}, false, "短辺受筋", {"1|'短辺受筋'|19|3.6|0|12"}},
        // No supported short side: the short-side row's 枝番 stays used.
        SpecialCase{"ReceiverCantilever", 9, withList(receiverSlab(1)), {}, false, "%受筋", {"2|'長辺受筋'|10|12.3|0|3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwBars, ZeroPitchWritesNoRowAndSaysSo) {
  tests::FloorProject p;
  p.addIndex(9, "S1", 2, 2, {{"ＳＷＥ", s("S")}, {"短辺上中央材種１", s("D")}, {"短辺上中央径１", n(10)}});
  p.buildFloorData();
  EXPECT_EQ(p.dump("SELECT count(*) FROM 床資料鉄筋明細 WHERE 鉄筋径 = 10"), Lines{"0"});
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_NE(p.prompt.shown[0].text.find("短辺上中央ピッチが 0 です"), std::string::npos);
}

// The footing slab's width-stop bars of 床基準 with no diameter (blank or 0) or no pitch (blank or
// 0): no bar, so no row, and said with the setting, the mark and the storey; a 巾止タイプ other
// than 1 asks for none, and nothing is said.
struct StandardWidthStopCase {
  const char* name;
  int type;              // 巾止タイプ
  const char* diameter;  // 巾止径
  const char* pitch;     // 巾止ピッチ
  const char* said;      // "" nothing said, a row written
};

TEST(WidthStopBars, AStandardWithoutADiameterOrAPitchWritesNoRowAndSaysSo) {
  const StandardWidthStopCase cases[] = {
      {"Given", 1, "13", " 90", ""},
      {"BlankDiameter", 1, "", " 90", "床基準の巾止径が空白です（"},
      {"BlanksDiameter", 1, "  ", " 90", "床基準の巾止径が空白です（"},
      {"ZeroDiameter", 1, " 0", " 90", "床基準の巾止径が０です（"},
      {"BlankPitch", 1, "13", "   ", "床基準の巾止ピッチが空白です（"},
      {"ZeroPitch", 1, "13", "  0", "床基準の巾止ピッチが０です（"},
      {"OtherTypeZeroDiameter", 0, " 0", "   ", nullptr},
  };
  for (const StandardWidthStopCase& c : cases) {
    SCOPED_TRACE(c.name);
    tests::FloorProject p;
    p.set("床基準", "巾止タイプ", n(c.type));
    for (const auto& [column, text] : {std::pair{"巾止材種", "D"}, {"巾止径", c.diameter}, {"巾止ピッチ", c.pitch}, {"巾止厚", "100"}})
      p.set("床基準", column, s(text));
    p.addIndex(2, "S1", 2, 2, withList({{"内法寸法短辺", m("3")}, {"内法寸法長辺", m("5")}}));
    p.buildFloorData();
    const bool written = c.said && !*c.said;
    EXPECT_EQ(p.dump("SELECT count(*) FROM 床資料鉄筋明細 WHERE 鉄筋名称 LIKE '巾止%'"), Lines{written ? "1" : "0"});
    if (!c.said || written) {
      EXPECT_TRUE(p.prompt.shown.empty()) << p.prompt.shown[0].text;
      continue;
    }
    ASSERT_EQ(p.prompt.shown.size(), 1u);
    EXPECT_NE(p.prompt.shown[0].text.find(c.said), std::string::npos) << p.prompt.shown[0].text;
    EXPECT_NE(p.prompt.shown[0].text.find("記号 S1  階コード 2"), std::string::npos) << p.prompt.shown[0].text;
  }
}

// Every caption is redrawn before the build goes on, and a click on "中止" seen while a row's
// line shows stops the build before that row is worked, keeping the rows done.
TEST(FloorDataRun, CaptionsRedrawnAndCancelSeenAtARow) {
  tests::FloorProject p;
  for (const char* mark : {"S1", "S2", "S3"}) p.addIndex(9, mark, 2, 2);
  tests::RedrawLog sink(/*cancelAt=*/8);  // two tables, the bar, three settings, S1, S2
  p.buildFloorData(sink);
  EXPECT_EQ(sink.log, (Lines{"床一般  床資料鉄筋明細 削除", "~", "床一般  床資料計算 削除", "~", "begin 床資料リスト", "~",
                             "床一般  概要６", "~", "基礎基準", "~", "床一般  床基準", "~", "床一般  階ｺｰﾄﾞ：2 記号：S1      ", "~",
                             "床一般  階ｺｰﾄﾞ：2 記号：S2      ", "~"}));
  EXPECT_EQ(p.dump("SELECT 記号 FROM 床資料計算 ORDER BY 記号"), Lines{"'S1      '"});
}

// A mark is held in 8 bytes of the code page with its trailing blanks: a half-width kana takes
// one, a full-width character two.
TEST(FloorDataRun, MarksAreHeldInEightBytesOfTheCodePage) {
  tests::FloorProject p;
  for (const char* mark : {"ｽﾗﾌﾞ1", "ｽﾗﾌﾞｽﾗﾌﾞ", "床1", "床床床床"}) p.addIndex(9, mark, 2, 2);
  tests::RedrawLog sink;
  p.buildFloorData(sink);
  const Lines marks{"ｽﾗﾌﾞ1   ", "ｽﾗﾌﾞｽﾗﾌﾞ", "床1     ", "床床床床"};
  for (const std::string& m : marks)
    EXPECT_NE(std::find(sink.log.begin(), sink.log.end(), "床一般  階ｺｰﾄﾞ：2 記号：" + m), sink.log.end()) << m;
  Lines stored;
  for (const std::string& m : marks) stored.push_back("'" + m + "'");
  std::sort(stored.begin(), stored.end());
  Lines dumped = p.dump("SELECT 記号 FROM 床資料計算");
  std::sort(dumped.begin(), dumped.end());
  EXPECT_EQ(dumped, stored);
}

// The areas are formed from four-decimal products of the spans; a group's 資料面積 rounds the
// quotient itself, not a four-decimal quotient.
TEST(FloorDataRow, AreasAndGroupAreaRoundedOnce) {
  tests::FloorProject p;
  p.addIndex(9, "S1", 2, 2, {{"芯寸法短辺", m("3.095")}, {"芯寸法長辺", m("5.005")}, {"内法寸法短辺", m("3.333")},
                             {"内法寸法長辺", m("1.515")}});
  p.buildFloorData();
  EXPECT_EQ(p.dump("SELECT 芯面積, 内法面積 FROM 床資料計算"), Lines{"15.491|5.05"});

  struct Case {
    const char* total;
    const char* area;
    const char* expected;
  };
  for (const Case& c : {Case{"50.32", "19.44", "2.588"}, Case{"2.74", "23.522", "0.116"},
                        Case{"123.45", "12.96", "9.525"}, Case{"12.5", "5", "2.5"}}) {
    tests::FloorProject q;
    q.addIndex(9, "S1", 2, 2);
    const auto index = q.conn().query("SELECT * FROM 床一般リスト索引");
    fd::FloorDataRun run(q.conn());
    run.list.source = index[0];
    run.list.mark = "S1      ";
    run.list.storey1 = run.list.storey2 = 2;
    run.row.clearArea = Currency::parse(c.area);
    run.groups = {fd::BarGroup{"D", 10, Currency::parse(c.total)}};
    run.writeFloorData();
    EXPECT_EQ(q.dump("SELECT 鉄筋１資料面積 FROM 床資料計算"), Lines{c.expected}) << c.total << " / " << c.area;
  }
}

// The mat slab's sloped haunch faces per m² take the root unrounded; a haunch bar's length rounds
// the root itself to cm.
TEST(FloorDataRow, HaunchRootsRoundedOnce) {
  struct Case {
    const char* span;
    int base, height;
    const char* ratio;   // 床型枠面積比
    const char* length;  // 短辺ﾊﾝﾁ筋 鉄筋長さ
  };
  for (const Case& c : {Case{"3", 200, 200, "0.352", "0.28"}, Case{"5", 400, 400, "0.4163", "0.57"},
                        Case{"5", 350, 350, "0.3683", "0.49"}, Case{"5", 100, 1000, "0.7879", "1"},
                        Case{"5", 500, 500, "0.5091", "0.71"}}) {
    tests::FloorProject p;
    p.conn().exec("DELETE FROM 物件概要３鉄筋");
    p.insert("物件概要３鉄筋", {{"材種コード", s("D")}, {"鉄筋区分", n(1)}});
    p.addIndex(2, "S1", 2, 2, {{"内法寸法短辺", m(c.span)}, {"内法寸法長辺", m(c.span)}, {"厚", m("0.3")}, {"ＳＷＥ", s("-")}});
    p.insert("礎版ハンチリスト索引", {{"部位コード", n(2)}, {"階コード", n(2)}, {"記号", s("S1")}, {"底辺", n(c.base)},
                                   {"高さ", n(c.height)}, {"短辺ハンチ材種", s("D")}, {"短辺ハンチ径", n(13)},
                                   {"短辺ハンチピッチ", n(200)}});
    p.buildFloorData();
    EXPECT_EQ(p.dump("SELECT 床型枠面積比 FROM 床資料計算"), Lines{c.ratio}) << c.base << "/" << c.height;
    EXPECT_EQ(p.dump("SELECT 鉄筋長さ FROM 床資料鉄筋明細 WHERE 鉄筋名称 = '短辺ﾊﾝﾁ筋'"), Lines{c.length})
        << c.base << "/" << c.height;
  }
}

}  // namespace

