// The beam spans of the beam take-off: end members sought in the list indexes (columns one
// storey down), the faces kept above a line's first storey, the counts, a missing beam reported.
#include <gtest/gtest.h>

#include "estimator/takeoff/beam_analysis/beam_spans.h"
#include "tests/estimator/takeoff/beam_analysis/beam_takeoff_rows.h"
#include "tests/support/server_fixture.h"

namespace {

namespace ba = estimator::takeoff::beam_analysis;
using platform::numeric::Currency;

class BeamSpans : public ::testing::Test {
 protected:
  BeamSpans() : project(f.project()) {
    for (const char* t : {"梁拾い", "階基準", "柱リスト索引", "梁リスト索引"}) project.exec(std::string("DELETE FROM ") + t);
    for (int s = 1; s <= 4; ++s)
      project.exec("INSERT INTO 階基準 (キー, 階水平, 階垂直) VALUES (?, ?, '  ')", {std::int64_t(s), " " + std::to_string(s)});
  }
  void column(int storey, const char* mark, double shortSide) {
    project.exec("INSERT INTO 柱リスト索引 (部位コード, 階コード, 記号, 断面短辺, 断面長辺) VALUES (6, ?, ?, ?, ?)",
                 {std::int64_t(storey), std::string(mark), Currency::fromDouble(shortSide), Currency::fromDouble(shortSide)});
  }
  void beam(int storey, const char* mark, double width, int kind = 7) {
    project.exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁巾, 主筋１径, 腹筋１径, スター中央径, スター中央ピッチ, スター中央材種) "
                 "VALUES (?, ?, ?, ?, 25, 13, 10, 200, 'A')",
                 {std::int64_t(kind), std::int64_t(storey), std::string(mark), Currency::fromDouble(width)});
  }
  // A take-off row: its columns by name.
  void row(std::vector<std::pair<const char*, std::string>> cells) { tests::insertBeamTakeoffRow(project, ++key, cells); }
  tests::ServerFixture f;
  platform::db::Connection project;
  int key = 0;
};

TEST_F(BeamSpans, AColumnIsSoughtOneStoreyDown) {
  column(2, "1", 0.6);
  column(3, "1", 0.9);
  beam(3, "1", 0.35);
  row({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 3"}});
  row({{"部位", "G "}, {"記号", "1"}, {"左端部指示", "M"}, {"左端部記号寸法", "C1"}, {"スパン長", " 6000"}});
  const ba::BeamSpans spans = ba::readBeamSpans(project);
  ASSERT_EQ(spans.spans.size(), 1u);
  EXPECT_EQ(spans.spans[0].storey, 3);
  EXPECT_EQ(spans.spans[0].length, Currency::fromDouble(5.7));  // 6.0 less half of storey 2's 0.6
  EXPECT_EQ(spans.spans[0].width, Currency::fromDouble(0.35));
  EXPECT_EQ(spans.spans[0].mainBarDiameter, "25");
  EXPECT_FALSE(spans.beamMissing);
}

TEST_F(BeamSpans, AboveTheFirstStoreyTheRightFaceIsKept) {
  column(1, "2", 0.8);
  column(2, "2", 0.6);
  row({{"Ｔ", "T"}, {"部位", "Y1"}, {"階１", " 2"}, {"階２", " 3"}});
  row({{"部位", "G "}, {"記号", "1"}, {"右端部指示", "R"}, {"右端部記号寸法", "C2"}, {"スパン長", " 6000"}});
  const ba::BeamSpans spans = ba::readBeamSpans(project);
  ASSERT_EQ(spans.spans.size(), 2u);
  EXPECT_EQ(spans.spans[0].length, Currency::fromDouble(5.6));  // storey 2: b = 0.8 / 2
  EXPECT_EQ(spans.spans[1].length, Currency::fromDouble(5.8));  // storey 3: b = 0.6 - 0.4 = 0.2
  EXPECT_TRUE(spans.beamMissing);                               // no beam G1 in the index
  EXPECT_EQ(spans.spans[1].width, Currency());
  EXPECT_EQ(ba::beamSpansOfStorey(project, " 3").spans.size(), 1u);
  EXPECT_TRUE(ba::beamSpansOfStorey(project, " 4").spans.empty());
}

TEST_F(BeamSpans, CountsSupportsAndLinesWithoutAHeader) {
  row({{"部位", "G "}, {"記号", "9"}, {"スパン長", " 5000"}});  // before any line header: passed over
  row({{"Ｔ", "T"}, {"部位", "Z1"}, {"階１", " 1"}, {"梁間柱巾記号寸法", "     600"}});
  row({{"部位", "G "}, {"記号", "1"}, {"梁数", " 0"}, {"通り倍数", " 2"}, {"左端部記号寸法", "     300"}, {"スパン長", " 6000"}});
  row({{"部位", "G "}, {"記号", "2"}, {"スパン長", " 4000"}});
  const ba::BeamSpans spans = ba::readBeamSpans(project);
  ASSERT_EQ(spans.spans.size(), 2u);
  EXPECT_EQ(spans.spans[0].count, 2);  // 梁数 0 counts as 1, times the span's 2
  EXPECT_EQ(spans.spans[0].length, Currency::fromDouble(5.4));  // 6.0 - 0.3 - 0.6 / 2
  EXPECT_EQ(spans.spans[1].length, Currency::fromDouble(3.7));  // 4.0 - (0.6 - 0.3) - 0
  EXPECT_EQ(spans.spans[0].line, "Z1          ");
  EXPECT_EQ(spans.spans[1].division, " 1");
}

// Span length, end lengths, beam count and span multiplier are whole numbers: a fraction in the
// text rounds to the even whole number, a comma groups digits, "D" writes an exponent.
TEST_F(BeamSpans, WholeNumberFieldsAreReadAsWholeNumbers) {
  struct Case {
    const char *spanLength, *beams, *multiplier, *leftEnd;
    double length;
    int beamCount, count;
    double leftEnd_;
  };
  const Case cases[] = {
      {"450.5", " 3", "  ", "30.5", 0.45, 3, 3, 0.03},    // halves to the even number
      {"451.5", ".5", " 2", "31.5", 0.452, 0, 2, 0.032},  // 梁数 .5 is 0, which counts as 1
      {"6,000", " 2", ".5", "1D3", 6.0, 2, 2, 1.0},       // 通り倍数 .5 is 0: not applied
      {"1.5D3", "2.", "1.", "  7.", 1.5, 2, 2, 0.007},
  };
  row({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}});
  for (const Case& c : cases)
    row({{"部位", "G "}, {"記号", "1"}, {"スパン長", c.spanLength}, {"梁数", c.beams}, {"通り倍数", c.multiplier},
         {"左端Ｉ", c.leftEnd}});
  const ba::BeamSpans spans = ba::readBeamSpans(project);
  ASSERT_EQ(spans.spans.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].spanLength);
    EXPECT_EQ(spans.spans[i].length, Currency::fromDouble(cases[i].length));
    EXPECT_EQ(spans.spans[i].beams, Currency::fromInt(cases[i].beamCount));
    EXPECT_EQ(spans.spans[i].count, cases[i].count);
    EXPECT_EQ(spans.spans[i].leftEnd, Currency::fromDouble(cases[i].leftEnd_));
  }
}

TEST_F(BeamSpans, TheAnalysisTableAndItsTotals) {
  beam(1, "1", 0.3456);
  beam(2, "1", 0.3);
  project.exec("DELETE FROM 梁分析計算");
  project.exec("INSERT INTO 梁分析計算 (キー) VALUES (99)");  // an earlier run's row goes
  row({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}, {"階２", " 2"}, {"通り倍数", " 3"}});
  row({{"部位", "G "}, {"記号", "1"}, {"梁数", " 0"}, {"通り倍数", " 2"}, {"スパン長", " 6005"}});
  row({{"部位", "G "}, {"記号", "1"}, {"スパン長", " 4000"}});
  EXPECT_EQ(ba::writeBeamAnalysis(project).spans.size(), 4u);
  const auto rows = project.query("SELECT キー, 階コード, 階, 部位コード, 梁巾, 梁長, 本数 FROM 梁分析計算 ORDER BY キー");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].integer("キー"), 1);
  EXPECT_EQ(rows[0].integer("部位コード"), 7);
  EXPECT_EQ(rows[0].text("階"), " 1");
  EXPECT_EQ(platform::db::asCurrency(rows[0]["梁巾"]), Currency::fromDouble(0.346));  // 0.3456 to three decimals
  EXPECT_EQ(platform::db::asCurrency(rows[0]["梁長"]), Currency::fromDouble(6.01));   // 6.005 half up
  EXPECT_EQ(rows[0].integer("本数"), 6);  // 梁数 0 as 1, × 2 × 3
  EXPECT_EQ(rows[1].integer("本数"), 3);  // × the header's 3
  EXPECT_EQ(rows[2].integer("階コード"), 2);

  ba::writeBeamAnalysisTotals(project);
  ba::writeBeamAnalysisTotals(project);  // replaced, not added to
  const auto totals = project.query("SELECT キー, 階コード, 階, 梁巾, 梁長計, 本数計 FROM 梁分析集計 ORDER BY キー");
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0].text("階"), " 1");
  EXPECT_EQ(platform::db::asCurrency(totals[0]["梁巾"]), Currency::fromDouble(0.346));
  EXPECT_EQ(platform::db::asCurrency(totals[0]["梁長計"]), Currency::fromDouble(10.01));  // 6.01 + 4.00
  EXPECT_EQ(totals[0].integer("本数計"), 9);
  EXPECT_EQ(platform::db::asCurrency(totals[1]["梁巾"]), Currency::fromDouble(0.3));
}

TEST_F(BeamSpans, TheGroundWorkListTakesFoundationBeamsAndStoreyOneOnRequest) {
  row({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}, {"階２", " 2"}, {"左端Ｉ", " 500"}});
  row({{"部位", "FG"}, {"記号", "1"}, {"端部タイプ左", "D"}, {"スパン長", " 6000"}});  // no 左端Ｉ: the header's
  row({{"部位", "G "}, {"記号", "2"}, {"端部タイプ左", "B"}, {"スパン長", " 6000"}});
  const auto plain = ba::groundWorkSpans(project, false);
  ASSERT_EQ(plain.size(), 2u);  // FG at storeys 1 and 2
  EXPECT_EQ(plain[0].span.leftType, 'D');
  EXPECT_EQ(plain[0].span.rightType, 'A');  // blank reads as A
  EXPECT_EQ(plain[0].span.leftEnd, Currency::fromDouble(0.5));
  EXPECT_EQ(plain[0].lineMultiplier, 1);
  const auto withBeams = ba::groundWorkSpans(project, true);
  ASSERT_EQ(withBeams.size(), 3u);  // and G2 at storey 1 only
  EXPECT_EQ(withBeams[1].span.kind, "G ");
  EXPECT_EQ(withBeams[1].span.storey, 1);
  EXPECT_EQ(withBeams[1].span.leftEnd, Currency());  // a B end keeps its own blank length

  project.exec("UPDATE 梁拾い SET 通り倍数 = '1.5' WHERE キー = 1");
  EXPECT_THROW(ba::groundWorkSpans(project, false), std::runtime_error);
}

}  // namespace

namespace {

// The columns are fixed fields of the code page's bytes: a half-width kana takes one, a
// full-width character two, and one that the field's last byte would halve is left out.
struct NameCase {
  const char *kind, *mark;    // the line header's 部位 (2) and 記号 (10), also the span's 記号
  const char *line, *fitted;  // the line as 部位 + 記号 (12), the span's mark (10)
};

TEST_F(BeamSpans, LineNamesAndMarksAreFixedFieldsOfTheCodePagesBytes) {
  const NameCase cases[] = {
      {"ｲ1", "ﾄｵﾘﾐﾁ", "ｲ1ﾄｵﾘﾐﾁ     ", "ﾄｵﾘﾐﾁ     "},
      {"ｲ", "ｱｲｳｴｵｶｷｸｹｺ", "ｲ ｱｲｳｴｵｶｷｸｹｺ", "ｱｲｳｴｵｶｷｸｹｺ"},
      {"X", "ｱｲｳｴｵｶｷｸｹｺｻ", "X ｱｲｳｴｵｶｷｸｹｺ", "ｱｲｳｴｵｶｷｸｹｺ"},
      {"通", "通り通り通り", "通通り通り通", "通り通り通"},
      {"ｲ通", "ｱ通り通り通り", "ｲ ｱ通り通り ", "ｱ通り通り "},
      {"XY", "A梁B", "XYA梁B      ", "A梁B      "},
  };
  for (const NameCase& c : cases) {
    row({{"Ｔ", "T"}, {"部位", c.kind}, {"記号", c.mark}, {"階１", " 1"}});
    row({{"部位", "G "}, {"記号", c.mark}, {"スパン長", " 6000"}});
  }
  const ba::BeamSpans spans = ba::readBeamSpans(project);
  ASSERT_EQ(spans.spans.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string(cases[i].kind) + cases[i].mark);
    EXPECT_EQ(spans.spans[i].line, cases[i].line);
    EXPECT_EQ(spans.spans[i].mark, cases[i].fitted);
  }
}

// A span's beam and its end members are found by marks of half-width kana: the column by the
// 2nd to 8th bytes of "C…", the beams by those of "G…" and the 3rd to 8th of "FG…".
TEST_F(BeamSpans, KanaMarksOfSpansAndEndMembersAreFound) {
  column(1, "ｱｲｳｴｵｶｷ", 0.6);
  beam(1, "ﾊﾘﾊﾘ1", 0.4);
  beam(1, "ﾊﾘ", 0.5);
  beam(1, "ｷｿﾊﾘ", 0.8, 3);
  row({{"Ｔ", "T"}, {"部位", "ｲ1"}, {"階１", " 1"}});
  // The column mark runs past the field: its 9th byte is cut.
  row({{"部位", "G "}, {"記号", "ﾊﾘﾊﾘ1"}, {"左端部指示", "M"}, {"左端部記号寸法", "Cｱｲｳｴｵｶｷｸ"}, {"右端部指示", "M"},
       {"右端部記号寸法", "Gﾊﾘ"}, {"スパン長", " 6000"}});
  row({{"部位", "G "}, {"記号", "ﾊﾘﾊﾘ1"}, {"右端部指示", "M"}, {"右端部記号寸法", "FGｷｿﾊﾘ"}, {"スパン長", " 6000"}});
  const ba::BeamSpans spans = ba::readBeamSpans(project);
  ASSERT_EQ(spans.spans.size(), 2u);
  EXPECT_FALSE(spans.beamMissing);
  EXPECT_EQ(spans.spans[0].width, Currency::fromDouble(0.4));
  EXPECT_EQ(spans.spans[0].length, Currency::fromDouble(5.45));  // 6.0 - 0.6 / 2 - 0.5 / 2
  EXPECT_EQ(spans.spans[1].length, Currency::fromDouble(5.35));  // 6.0 - (0.5 - 0.25) - 0.8 / 2
  const auto ground = ba::groundWorkSpans(project, true);
  ASSERT_EQ(ground.size(), 2u);
  EXPECT_EQ(ground[0].span.line, "ｲ1          ");
}

}  // namespace
