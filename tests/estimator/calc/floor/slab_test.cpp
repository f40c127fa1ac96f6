// The slab step on a small building: a slab S1 with bars (its floor data built from the list
// index) over two storeys, with a beam area, a continuation line carrying opening bars and a
// sub-area S2; every row of 計算 checked; a rerun and reversed storage dump alike.
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/floor/floor_fixture.h"
#include "tests/support/redraw_log.h"

namespace {

using tests::Fields;
using Lines = std::vector<std::string>;
using tests::n;
using tests::s;

const char* kRows =
    "SELECT 連番, 階コード, 階コード元, 記号, プルーフＳＥＱ, 部材コード, "
    "CASE 部材コード WHEN 1 THEN コンクリート識別 || ':' || コンクリート高さ || '×' || コンクリート巾 || '×' || コンクリート長さ || "
    "'×' || コンクリート個所 || '=' || コンクリート数量 "
    "WHEN 2 THEN 型枠種別 || ':' || 型枠巾 || '×' || 型枠長さ || '=' || 型枠数量 "
    "ELSE 鉄筋名称 || ':' || 材種コード || 鉄筋径 || ' ' || 鉄筋長さ || '+' || 定着長さ || ' ' || 継手箇所 || '×' || 継手長さ || "
    "' T' || 鉄筋合計長さ || ' ×' || 鉄筋本数 || '×' || 鉄筋倍数 || '=' || 鉄筋数量 END FROM 計算 ORDER BY 連番";

void building(tests::FloorProject& p) {
  p.set("床基準", "開補強定着タイプ", n(2));
  p.set("床基準", "開補強定着径倍", n(40));
  Fields bars{{"ＳＷＥ", s("S")}};
  for (const char* side : {"短辺", "長辺"}) {
    const std::string sd(side);
    bars.push_back({sd + "上中央材種１", s("D")});
    bars.push_back({sd + "上中央径１", n(10)});
    bars.push_back({sd + "上中央ピッチ", n(200)});
  }
  p.addIndex(9, "S1", 2, 3, bars);
  p.addIndex(9, "S2", 2, 3);
  p.buildFloorData();
  p.addLine({{"記号", s("S1")}, {"階１", s("1")}, {"階２", s("2")}, {"レベルコード", s("1")}, {"Ｘ方向", s("  5000")},
             {"Ｙ方向", s("  4000")}, {"梁１巾", s("300")}, {"梁１長さ", s(" 5000")}});
  // A line without a mark is no comment: it continues the slab.
  p.addLine({{"Ｘ方向", s("  1000")}, {"Ｙ方向", s("  5000")}, {"開口径", s("13")}, {"開口材種", s("D")}, {"開口X本数", s("2")}});
  p.addLine({{"記号", s("**memo")}, {"Ｘ方向", s("  9000")}, {"Ｙ方向", s("  9000")}});
  p.addLine({{"記号", s("S2")}, {"レベルコード", s("2")}, {"Ｘ方向", s("  2000")}, {"Ｙ方向", s("  2000")}});
}

// One storey's rows: S1's net area 20 + 5 + 1.5 − 4 = 22.5 with its pieces, the beam and the
// sub-area taken out; formwork; its one bar group (S bars both ways: 31 × 4.0 + 21 × 6.0 over
// 24 m² = 10.417, 10.42 × 22.5); the opening bars 1.00 + 2 × 0.52, no lap within 3.5 m; then S2
// by its own floor data.
Lines storeyRows(int first, int storey) {
  const Lines kinds = {"'S1'|'   1'|1|'0:0.15×1×22.5×1=3.38'", "'S1'|'   1'|1|'1:5×4×1×1=20'", "'S1'|'   1'|1|'1:1×5×1×1=5'",
                       "'S1'|'   1'|1|'1:1×1.5×1×1=1.5'", "'S1'|'   1'|1|'1:-1×4×1×1=-4'", "'S1'|'   1'|2|'1:1×22.5=22.5'",
                       "'S1'|'   1'|3|'床資料鉄筋:D10 10.42+0 0×0 T10.42 ×22.5×1=234.45'",
                       "'S1'|'   1'|3|'開口補強筋:D13 1+1.04 0×0 T2.04 ×2×1=4.08'", "'S2'|'   4'|1|'0:0.15×1×4×1=0.6'",
                       "'S2'|'   4'|1|'1:2×2×1×1=4'", "'S2'|'   4'|2|'1:1×4=4'"};
  Lines out;
  for (const auto& k : kinds) out.push_back(std::to_string(first++) + "|" + std::to_string(storey) + "|" + std::to_string(storey) + "|" + k);
  return out;
}

TEST(SlabStep, EveryRowAsWorkedByHand) {
  tests::FloorProject p;
  building(p);
  p.runSlabs();
  // Storeys "1" and "2" (codes 2 and 3) of a horizontal element book one lower.
  Lines expected = storeyRows(1, 1);
  for (const auto& r : storeyRows(12, 2)) expected.push_back(r);
  EXPECT_EQ(p.dump(kRows), expected);
  EXPECT_TRUE(p.prompt.shown.empty());
}

TEST(SlabStep, RerunAndReversedStorageDumpAlike) {
  tests::FloorProject a, b;
  building(a);
  building(b);
  a.runSlabs();
  b.runSlabs(true);
  const char* kData = "SELECT * FROM 床資料計算 ORDER BY 記号";
  const char* kDetails = "SELECT * FROM 床資料鉄筋明細 ORDER BY 記号, 枝番";
  const auto first = a.dump(kRows);
  const auto data = a.dump(kData), details = a.dump(kDetails);
  EXPECT_EQ(first, b.dump(kRows));
  a.conn().exec("DELETE FROM 計算");
  a.buildFloorData();
  a.runSlabs();
  EXPECT_EQ(first, a.dump(kRows));
  EXPECT_EQ(data, a.dump(kData));
  EXPECT_EQ(details, a.dump(kDetails));
}

// An area whose mark has no floor data at a storey: its rows are left out, listed once on the
// error list at level W and named in the one message after the step.
TEST(SlabStep, MissingFloorDataIsListed) {
  tests::FloorProject p;
  p.addIndex(9, "S1", 2, 2);
  p.buildFloorData();
  p.addLine({{"記号", s("S1")}, {"階１", s("1")}, {"階２", s("2")}, {"レベルコード", s("1")}, {"Ｘ方向", s("  5000")},
             {"Ｙ方向", s("  4000")}});
  p.runSlabs();
  // Storey "1" (code 2) of a horizontal element is booked one lower.
  EXPECT_EQ(p.dump("SELECT DISTINCT 階コード元 FROM 計算"), Lines{"1"});
  EXPECT_EQ(p.dump("SELECT エラーNO FROM エラーリスト"), Lines{"'S90900'"});
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_NE(p.prompt.shown[0].text.find("階コード 3の床資料データがありません"), std::string::npos);
}

}  // namespace

namespace {

// A length that is no number stops the step naming the field, mark and storey.
TEST(SlabStep, TextInALengthFails) {
  tests::FloorProject p;
  p.addIndex(9, "S1", 2, 2);
  p.buildFloorData();
  p.addLine({{"記号", s("S1")}, {"階１", s("1")}, {"レベルコード", s("1")}, {"Ｘ方向", s("  50ab")}, {"Ｙ方向", s("  4000")}});
  try {
    p.runSlabs();
    FAIL();
  } catch (const estimator::calc::common::StepError& e) {
    EXPECT_NE(std::string(e.what()).find("Ｘ方向「  50ab」が数値ではありません"), std::string::npos) << e.what();
  }
}

}  // namespace

namespace {

// A mat slab F1 (0.3 thick, S bars) of pieces 20 + 5 m², 1.5 m² below a beam and a 2 m² footing
// left out, with a 4 m² sub-area: N = 20.5, the bars over N + 2.
TEST(MatSlabStep, EveryRowAsWorkedByHand) {
  tests::FloorProject p;
  Fields bars{{"ＳＷＥ", s("S")}, {"厚", tests::FloorProject::money("0.3")}};
  for (const char* side : {"短辺", "長辺"}) {
    const std::string sd(side);
    bars.push_back({sd + "上中央材種１", s("D")});
    bars.push_back({sd + "上中央径１", n(10)});
    bars.push_back({sd + "上中央ピッチ", n(200)});
  }
  p.addIndex(2, "F1", 2, 2, bars);
  p.buildFloorData();
  p.insert("礎版拾い", {{"キー", n(1)}, {"ＳＥＱ", s("   1")}, {"記号", s("F1")}, {"階", s("1")}, {"レベルコード", s("1")},
                       {"Ｘ方向", s("  5000")}, {"Ｙ方向", s("  4000")}, {"梁下１巾", s("300")}, {"梁下１長さ", s(" 5000")},
                       {"基礎１Ｘ方向", s("1000")}, {"基礎１Ｙ方向", s("2000")}});
  p.insert("礎版拾い", {{"キー", n(2)}, {"ＳＥＱ", s("   2")}, {"Ｘ方向", s("  1000")}, {"Ｙ方向", s("  5000")}});
  p.insert("礎版拾い", {{"キー", n(3)}, {"ＳＥＱ", s("   3")}, {"記号", s("F1")}, {"レベルコード", s("2")}, {"Ｘ方向", s("  2000")},
                       {"Ｙ方向", s("  2000")}, {"梁下１巾", s("900")}, {"梁下１長さ", s(" 9000")}});
  p.runSlabs(false, estimator::calc::floor::slab::kMatSlab);
  EXPECT_EQ(p.dump(std::string(kRows) + ""),
            (Lines{"1|1|1|'F1'|'   1'|1|'0:0.3×1×20.5×1=6.15'", "2|1|1|'F1'|'   1'|1|'1:5×4×1×1=20'", "3|1|1|'F1'|'   1'|1|'1:1×5×1×1=5'",
                   "4|1|1|'F1'|'   1'|1|'1:1×1.5×1×1=1.5'", "5|1|1|'F1'|'   1'|1|'1:-1×2×1×1=-2'", "6|1|1|'F1'|'   1'|1|'1:-1×4×1×1=-4'",
                   "7|1|1|'F1'|'   1'|3|'床資料鉄筋:D10 10.42+0 0×0 T10.42 ×22.5×1=234.45'",
                   "8|1|1|'F1'|'   3'|1|'0:0.3×1×4×1=1.2'", "9|1|1|'F1'|'   3'|1|'1:2×2×1×1=4'",
                   "10|1|1|'F1'|'   3'|3|'床資料鉄筋:D10 10.42+0 0×0 T10.42 ×4×1=41.68'"}));
  EXPECT_EQ(p.dump("SELECT DISTINCT 拾い用紙番号, 集計元部位コード, 定着長さ左 FROM 計算 WHERE 部材コード = 3"), Lines{"5|2|0"});
  // The structural ground-slab flag is a slab's: a mat slab's rows leave it unset.
  EXPECT_EQ(p.dump("SELECT DISTINCT 構造土間フラグ IS NULL FROM 計算"), Lines{"1"});
}

// A mat slab reads its digit groups up to the first without 資料面積, then its letter groups
// the same way; a slab stops at the first empty group.
TEST(MatSlabStep, ReadsTheLetterGroupsAfterAnEmptyDigitGroup) {
  for (const int element : {2, 9}) {
    SCOPED_TRACE(element);
    tests::FloorProject p;
    p.conn().exec("INSERT INTO 床資料計算 (部位コード, 集計部位コード, 記号, 階コード１, 階コード２, コンクリート強度, コンクリート面積比, "
                  "型枠種別, 床型枠面積比, 記号印刷, 鉄筋１材種コード, 鉄筋１径, 鉄筋１資料面積, 鉄筋２材種コード, 鉄筋２径, 鉄筋２資料面積, "
                  "鉄筋Ａ材種コード, 鉄筋Ａ径, 鉄筋Ａ資料面積, 鉄筋Ｂ材種コード, 鉄筋Ｂ径, 鉄筋Ｂ資料面積) VALUES (" +
                  std::to_string(element) + ", " + std::to_string(element) +
                  ", 'F1', 1, 4, 'A', 0.3, '0', 0, ' ', 'D', 10, 1, ' ', 0, 0, 'D', 25, 2, 'D', 29, 3)");
    if (element == 2) {
      p.insert("礎版拾い", {{"キー", n(1)}, {"ＳＥＱ", s("   1")}, {"記号", s("F1")}, {"階", s("1")}, {"レベルコード", s("1")},
                           {"Ｘ方向", s("  5000")}, {"Ｙ方向", s("  4000")}});
      p.runSlabs(false, estimator::calc::floor::slab::kMatSlab);
    } else {
      p.addLine({{"記号", s("F1")}, {"階１", s("1")}, {"レベルコード", s("1")}, {"Ｘ方向", s("  5000")}, {"Ｙ方向", s("  4000")}});
      p.runSlabs();
    }
    EXPECT_EQ(p.dump("SELECT 鉄筋径 || ':' || 鉄筋数量 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"),
              element == 2 ? (Lines{"'10:20'", "'25:40'", "'29:60'"}) : (Lines{"'10:20'"}));
  }
}

// The writers put the sign of a negative area into one factor.
TEST(SlabWriters, NegativeAreas) {
  tests::FloorProject p;
  p.conn().exec("INSERT INTO 床資料計算 (部位コード, 集計部位コード, 記号, 階コード１, 階コード２, コンクリート強度, 型枠種別, 記号印刷) "
                "VALUES (9, 9, 'S1', 1, 4, 'A', '1', ' ')");
  estimator::shell::lookups::StoreyCache storeys;
  storeys.KaiKijun_Load(p.conn());
  estimator::calc::floor::slab::SlabRun run(p.conn(), storeys);
  estimator::calc::floor::slab::Area area;
  area.mark = "S1";
  area.seq = "   1";
  run.area = &area;
  run.storey = 1;
  run.data = run.floorData.find("S1", 1);
  ASSERT_TRUE(run.data);
  run.formwork(platform::numeric::Currency::parse("0.5"), platform::numeric::Currency::parse("-10"));
  estimator::calc::floor::slab::SlabRun::Bar b;
  b.name = "x";
  b.grade = "D";
  b.diameter = 10;
  b.length = platform::numeric::Currency::parse("1.234");
  b.count = platform::numeric::Currency::parse("-10");
  run.bar(b);
  b.diameter = 0;  // no row at all
  run.bar(b);
  EXPECT_EQ(p.dump("SELECT 型枠巾, 型枠長さ, 型枠数量, 鉄筋長さ, 鉄筋合計長さ, 鉄筋本数, 鉄筋数量 FROM 計算 ORDER BY 連番"),
            (Lines{"-0.5|10|-5|0|0|0|0", "0|0|0|1.23|-1.23|10|-12.3"}));
}

}  // namespace

namespace {

// One slab S1 (floor data on storeys 1 to 4 by hand) and a line's variations.
struct LineCase {
  const char* name;
  Fields line;
  const char* groups;  // 鉄筋１…５資料面積 of the floor data
  Lines rows;          // 階コード|階コード元|部材コード
};

class SlabLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(SlabLineTest, Rows) {
  tests::FloorProject p;
  const auto& c = GetParam();
  p.conn().exec(std::string("INSERT INTO 床資料計算 (部位コード, 集計部位コード, 記号, 階コード１, 階コード２, コンクリート強度, コンクリート面積比, "
                            "型枠種別, 床型枠面積比, 記号印刷, 鉄筋１材種コード, 鉄筋１径, 鉄筋１資料面積, 鉄筋２材種コード, 鉄筋２径, 鉄筋２資料面積, "
                            "鉄筋３材種コード, 鉄筋３径, 鉄筋３資料面積, 鉄筋４材種コード, 鉄筋４径, 鉄筋４資料面積, 鉄筋５材種コード, 鉄筋５径, "
                            "鉄筋５資料面積) VALUES (9, 9, 'S1', 1, 4, 'A', 0.15, '1', 0, ' ', ") +
                c.groups + ")");
  Fields f{{"記号", s("S1")}, {"レベルコード", s("1")}, {"Ｘ方向", s("  5000")}, {"Ｙ方向", s("  4000")}};
  f.insert(f.end(), c.line.begin(), c.line.end());
  p.addLine(f);
  p.runSlabs();
  EXPECT_EQ(p.dump("SELECT 階コード, 階コード元, 部材コード FROM 計算 WHERE コンクリート識別 = 0 ORDER BY 連番"), c.rows);
}

const char* kOneGroup = "'D', 10, 1, ' ', 0, 0, ' ', 0, 0, ' ', 0, 0, ' ', 0, 0";

INSTANTIATE_TEST_SUITE_P(
    Lines, SlabLineTest,
    testing::Values(
        LineCase{"TwoStoreys", {{"階１", s("1")}, {"階２", s("2")}}, kOneGroup, {"1|1|1", "1|1|3", "2|2|1", "2|2|3"}},
        LineCase{"BackwardsRange", {{"階１", s("2")}, {"階２", s("1")}}, kOneGroup, {}},
        // 集計階 "3" (code 4) of a horizontal element books on 3; 階コード元 stays.
        LineCase{"TotalStorey", {{"階１", s("1")}, {"集計階", s("3")}}, kOneGroup, {"3|1|1", "3|1|3"}},
        // The groups are read up to the first without 資料面積: 1 to 3, not 5.
        LineCase{"GroupsToTheFirstEmpty", {{"階１", s("1")}}, "'D', 10, 1, 'D', 13, 2, 'D', 16, 3, ' ', 0, 0, 'D', 19, 5",
                 {"1|1|1", "1|1|3", "1|1|3", "1|1|3"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An opening bar's anchorage by a setting the project lacks: the bar is written without it, the
// line listed at level W and named after the step.
TEST(SlabStep, MissingAnchorageSettingIsListed) {
  tests::FloorProject p;
  p.set("床基準", "開補強定着タイプ", n(1));
  p.set("床基準", "開補強定着記号", s("1"));
  p.addIndex(9, "S1", 2, 2);
  p.buildFloorData();
  p.addLine({{"記号", s("S1")}, {"階１", s("1")}, {"レベルコード", s("1")}, {"Ｘ方向", s("  1000")}, {"Ｙ方向", s("  1000")},
             {"開口径", s("13")}, {"開口材種", s("D")}, {"開口X本数", s("2")}});
  p.runSlabs();
  EXPECT_EQ(p.dump("SELECT 鉄筋長さ, 定着長さ, 鉄筋数量 FROM 計算 WHERE 鉄筋名称 = '開口補強筋'"), Lines{"1|0|2"});
  EXPECT_EQ(p.dump("SELECT 区分, SEQ, エラーNO FROM エラーリスト"), Lines{"'S9'|'   1'|'S90910'"});
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_NE(p.prompt.shown[0].text.find("コン強度＆材種検索エラーA D"), std::string::npos);
}

// An opening line with a diameter but no bars in any direction looks up no setting, so a missing
// one is neither said nor listed.
TEST(SlabStep, AnOpeningWithoutBarsLooksUpNoSetting) {
  tests::FloorProject p;
  p.set("床基準", "開補強定着タイプ", n(1));
  p.set("床基準", "開補強定着記号", s("1"));
  p.addIndex(9, "S1", 2, 2);
  p.buildFloorData();
  p.addLine({{"記号", s("S1")}, {"階１", s("1")}, {"レベルコード", s("1")}, {"Ｘ方向", s("  1000")}, {"Ｙ方向", s("  1000")},
             {"開口径", s("13")}, {"開口材種", s("D")}});
  p.runSlabs();
  EXPECT_EQ(p.dump("SELECT count(*) FROM 計算 WHERE 鉄筋名称 = '開口補強筋'"), Lines{"0"});
  EXPECT_EQ(p.dump("SELECT 区分, SEQ, エラーNO FROM エラーリスト"), Lines{});
  EXPECT_TRUE(p.prompt.shown.empty());
}

// Each area's line is redrawn before its floor data is looked up, so a click on "中止" while a
// slab is written stops the step before the next slab. A slab's bar counts the lines read and
// takes each slab's ＳＥＱ (refusing one beyond that count); a mat slab's runs to the last
// line's ＳＥＱ and takes each area's. Either ends full.
TEST(SlabProgress, EveryAreaIsShownAndRedrawn) {
  namespace slab = estimator::calc::floor::slab;
  struct Case {
    const char* name;
    const slab::SlabKind& kind;
    const char* place;  // the label of the place on the line
    std::vector<int> bars;
  };
  for (const Case& c : {Case{"slab", slab::kSlab, " 場所名:", {0, 2, 2, 2, 100}},
                        Case{"mat slab", slab::kMatSlab, " 通り名:", {0, 2, 3, 4, 100}}}) {
    for (const bool click : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (click ? ", 中止 at the sub-area" : ""));
      tests::FloorProject p;
      for (const char* mark : {"S1", "S2"}) p.addIndex(c.kind.element, mark, 2, 2);
      p.buildFloorData();
      const char* storey = c.kind.mat ? "階" : "階１";
      const auto line = [&](int key, const char* mark, const char* level, const char* place) {
        p.insert(c.kind.table, {{"キー", n(key)}, {"ＳＥＱ", s("   " + std::to_string(key))}, {"記号", s(mark)}, {storey, s("1")},
                                {"レベルコード", s(level)}, {"場所名", s(place)}, {"Ｘ方向", s("1000")}, {"Ｙ方向", s("1000")}});
      };
      line(1, "**memo", "1", "");
      line(2, "S1", "1", "X1");
      line(3, "S2", "2", "Y1");
      line(4, "S1", "1", "X2");
      const std::string x1 = std::string("階ｺｰﾄﾞ:2 記号:S1") + c.place + "X1", y1 = std::string("階ｺｰﾄﾞ:2 記号:S2") + c.place + "Y1",
                        x2 = std::string("階ｺｰﾄﾞ:2 記号:S1") + c.place + "X2";
      tests::RedrawLog sink(click ? y1 : "");
      p.runSlabs(false, c.kind, &sink);
      const std::string begin = std::string("begin ") + c.kind.caption;
      if (click) {
        EXPECT_EQ(sink.log, (Lines{begin, "~", x1, "~", y1, "~", "~"}));
        EXPECT_EQ(p.dump("SELECT DISTINCT プルーフＳＥＱ FROM 計算 ORDER BY 1"), (Lines{"'   2'", "'   3'"}));
      } else {
        EXPECT_EQ(sink.log, (Lines{begin, "~", x1, "~", y1, "~", x2, "~", "~"}));
        EXPECT_EQ(sink.bars, c.bars);
        EXPECT_EQ(p.dump("SELECT DISTINCT プルーフＳＥＱ FROM 計算 ORDER BY 1"), (Lines{"'   2'", "'   3'", "'   4'"}));
      }
    }
  }
}

// A sheet without lines writes nothing and ends with a full bar; a mat-slab sheet sets up no
// bar of its own, so the window keeps the step before's caption.
TEST(SlabProgress, AnEmptySheetEndsWithAFullBar) {
  namespace slab = estimator::calc::floor::slab;
  for (const slab::SlabKind* kind : {&slab::kSlab, &slab::kMatSlab}) {
    SCOPED_TRACE(kind->caption);
    tests::FloorProject p;
    tests::RedrawLog sink;
    p.runSlabs(false, *kind, &sink);
    EXPECT_EQ(sink.log, kind->mat ? Lines{"~"} : (Lines{"begin スラブ計算", "~", "~"}));
    EXPECT_EQ(sink.bars.back(), sink.max());
    EXPECT_EQ(p.dump("SELECT count(*) FROM 計算"), Lines{"0"});
  }
}

}  // namespace
