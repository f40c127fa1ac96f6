// A "DK002.CSV" the earthwork calculation writes, read back by the estimator's reader of that
// file: every line is taken, none is rejected, and the values land in the columns the reader
// names them by.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "estimator/earthwork/plan_import/member_rows.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/calc/earthwork/beam_root_calc.h"
#include "platform/db/value.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"

namespace {

namespace ce = planeditor::calc::earthwork;
namespace ew = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
namespace pi = estimator::earthwork::plan_import;
using platform::db::asDouble;
using tests::soil_calc::FootingPlan;
using tests::soil_calc::sectionEntry;

TEST(BeamFileReadBack, TheEstimatorTakesEveryLineIntoItsColumns) {
  FootingPlan p;
  p.data.sections[planeditor::model::start::kBmList] = {sectionEntry("FG", "FG1", 0, {400, 900})};
  p.footing(1, {0, 0}, "F1");
  p.column(mm::kPillar, 5, {6000, 0}, "C1");
  p.linear(mm::kBeam, 11, "FG", -2, 1, {0, 0}, {6000, 0});
  p.linear(mm::kBeam, 12, "FG", -1, 3, {12000, 0}, {12000, 5000});
  const auto model = p.prepare({}, {{1, 1500, {300, 300, 300, 300}}},
                               {{mm::kBeam, 11, ew::kSoilGirderRoot, -300, {300, 300, 100, 100}},
                                {mm::kBeam, 12, ew::kSoilGirderRoot, -300, {300, 300, 100, 200}}});
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::beamRootText(model, text, skipped));
  ASSERT_TRUE(skipped.empty());

  tests::earthwork_import::ImportDb t;
  t.db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
  auto run = t.makeRun();
  run.readFloors();
  // The file as the calculation writes it: its lines, then the closing CR LF.
  platform::text::writeCp932File(t.folder / "DK002.CSV", text + "\r\n");
  t.prompt.shown.clear();
  EXPECT_EQ(pi::readWorkTable(run, pi::beamLayout()), 3u);
  EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
  const auto rows = t.db.query("SELECT * FROM 土工事基礎梁ＣＳＶ ORDER BY キー");
  ASSERT_EQ(rows.size(), 3u);
  const auto& beam = rows[0];
  EXPECT_EQ(beam.integer("データ区分"), 0);
  EXPECT_EQ(beam.integer("ＩＤコード"), 11);
  EXPECT_EQ(beam.text("部位"), "FG");
  EXPECT_EQ(beam.text("階"), "1F");
  EXPECT_EQ(beam.text("記号"), "FG1     ");
  EXPECT_EQ(beam.text("通り名"), "Y1    ");
  EXPECT_EQ(beam.text("左端通り名"), "X1    ");
  EXPECT_EQ(beam.text("右端通り名"), "X2    ");
  EXPECT_EQ(beam.text("左接続基礎記号"), "FF1       ");
  EXPECT_EQ(beam.text("右接続柱梁記号"), "CC1       ");
  EXPECT_DOUBLE_EQ(asDouble(beam["梁巾"]), 0.4);
  EXPECT_DOUBLE_EQ(asDouble(beam["梁成"]), 0.9);
  EXPECT_DOUBLE_EQ(asDouble(beam["スパン長"]), 6.0);
  EXPECT_DOUBLE_EQ(asDouble(beam["ＧＬ梁天端"]), -0.3);
  EXPECT_DOUBLE_EQ(asDouble(beam["左ＧＬ基礎下"]), 1.5);
  EXPECT_DOUBLE_EQ(asDouble(beam["捨コンクリート厚"]), 0.05);
  EXPECT_DOUBLE_EQ(asDouble(beam["砂利地業厚"]), 0.06);
  EXPECT_DOUBLE_EQ(asDouble(beam["出幅"]), 0.1);
  // 900 + 300 + 50 + 60, and the root's own length, 6000 and its end margins.
  EXPECT_DOUBLE_EQ(asDouble(beam["根切り深さ"]), 1.31);
  EXPECT_DOUBLE_EQ(asDouble(beam["根切り幅"]), 1.0);
  EXPECT_DOUBLE_EQ(asDouble(beam["根切り長さ"]), 6.2);
  EXPECT_DOUBLE_EQ(asDouble(beam["根切り余幅上"]), 0.3);
  EXPECT_DOUBLE_EQ(asDouble(beam["根切り余幅右"]), 0.1);
  // The root reaches 100 past the beam's left end, at the footing that has a root; the column
  // at the right end has none.
  EXPECT_DOUBLE_EQ(asDouble(beam["左接続根切り余幅"]), 0.1);
  EXPECT_DOUBLE_EQ(asDouble(beam["右接続根切り余幅"]), 0);
  const auto& piece = rows[1];
  EXPECT_EQ(piece.integer("データ区分"), 1);
  EXPECT_EQ(piece.integer("ＩＤコード"), 11);
  EXPECT_EQ(piece.text("記号"), "FGFG1   ");
  EXPECT_DOUBLE_EQ(asDouble(piece["根切り幅"]), 1.4);
  EXPECT_DOUBLE_EQ(asDouble(piece["根切り長さ"]), 1.0);
  EXPECT_DOUBLE_EQ(asDouble(piece["根切り深さ"]), 1.31);
  EXPECT_DOUBLE_EQ(asDouble(piece["根切り形状"]), 0);
  EXPECT_EQ(rows[2].integer("ＩＤコード"), 12);
  EXPECT_DOUBLE_EQ(asDouble(rows[2]["根切り長さ"]), 5.3);
}

// The reader takes an end's connection type as one character and refuses a line with more: a
// beam whose stored type is not one character is named and left out, the rest read back whole.
TEST(BeamFileReadBack, AnEndTypeOfAnotherWidthLeavesTheBeamOutNamed) {
  struct Case {
    std::array<mm::I2, 2> types;
    const char* left;   // read back; nullptr: the beam is left out
    const char* right;
    const char* reason;
  } cases[] = {
      {{0, 3}, "0", "3", ""},
      {{2, 9}, "2", "9", ""},
      {{-1, 0}, nullptr, nullptr, "FG1 左接続タイプ -1 不正"},
      {{0, 10}, nullptr, nullptr, "FG1 右接続タイプ 10 不正"},
  };
  for (const Case& c : cases) {
    FootingPlan p;
    p.data.sections[planeditor::model::start::kBmList] = {sectionEntry("FG", "FG1", 0, {400, 900})};
    p.footing(1, {0, 0}, "F1");
    p.column(mm::kPillar, 5, {6000, 0}, "C1");
    p.linear(mm::kBeam, 11, "FG", -2, 1, {0, 0}, {6000, 0});
    p.linear(mm::kBeam, 12, "FG", -1, 3, {12000, 0}, {12000, 5000});
    auto model = p.prepare({}, {{1, 1500, {300, 300, 300, 300}}},
                           {{mm::kBeam, 11, ew::kSoilGirderRoot, -300, {300, 300, 100, 100}},
                            {mm::kBeam, 12, ew::kSoilGirderRoot, -300, {300, 300, 100, 200}}});
    auto& beams = model.floors[0].beams;
    const auto beam = std::find_if(beams.begin(), beams.end(), [](const ce::SoilMemberEntry& b) { return b.id == 11; });
    ASSERT_NE(beam, beams.end());
    beam->beam->EndSpType = c.types;
    std::string text;
    std::vector<ce::SoilSkip> skipped;
    ASSERT_TRUE(ce::beamRootText(model, text, skipped));
    if (c.left) {
      EXPECT_TRUE(skipped.empty()) << c.types[0];
    } else {
      EXPECT_EQ(skipped, (std::vector<ce::SoilSkip>{{mm::kBeam, 11, "1F", c.reason}})) << c.types[0];
    }

    tests::earthwork_import::ImportDb t;
    t.db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
    auto run = t.makeRun();
    run.readFloors();
    platform::text::writeCp932File(t.folder / "DK002.CSV", text + "\r\n");
    t.prompt.shown.clear();
    // The beam, its overlap piece and the other beam; the other beam alone when it is left out.
    EXPECT_EQ(pi::readWorkTable(run, pi::beamLayout()), c.left ? 3u : 1u) << c.types[0];
    EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
    const auto rows = t.db.query("SELECT * FROM 土工事基礎梁ＣＳＶ WHERE データ区分 = 0 ORDER BY キー");
    ASSERT_EQ(rows.size(), c.left ? 2u : 1u);
    EXPECT_EQ(rows[rows.size() - 1].integer("ＩＤコード"), 12);
    if (c.left) {
      EXPECT_EQ(rows[0].integer("ＩＤコード"), 11);
      EXPECT_EQ(rows[0].text("左接続タイプ"), c.left);
      EXPECT_EQ(rows[0].text("右接続タイプ"), c.right);
    }
  }
}

// A beam root made as the new excavation drawing makes it, cut back at the footing root at its
// first grid point and free at its second, through the calculation's file into the estimator's
// excavation rows: the end margin cut back (then below 0, written 0) is the left one, the free
// end's the right one, whichever way the beam runs, and the detailed length is the root's own.
TEST(BeamFileReadBack, ABeamCutBackAtOneEndKeepsItsLengthInTheEstimator) {
  struct Case {
    const char* what;
    platform::cad::Point from, to;
    int lineKind, lineNo;
  };
  const Case cases[] = {
      {"along X", {0, 0}, {6000, 0}, -2, 1},
      {"along Y", {12000, 0}, {12000, 5000}, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FootingPlan p;
    p.data.sections[planeditor::model::start::kBmList] = {sectionEntry("FG", "FG1", 0, {400, 900})};
    p.footing(1, c.from, "F1");
    p.linear(mm::kBeam, 11, "FG", c.lineKind, c.lineNo, c.from, c.to);
    // The beam's root registered after the footing's, as the new excavation drawing makes them:
    // the footing root cuts it back at its first end.
    p.onSoil = [&p] {
      ew::SoilFloorContext ctx{&p.stand, 3000, "1_soil層", {}, &p.ids, {}, {}};
      std::string group;
      EXPECT_EQ(ew::putLinearRoot(p.soil, ctx, ew::kSoilGirderRoot, ew::searchSoilElmNo(p.soil, 11, mm::kBeam), nullptr,
                                  group),
                ew::kSoilBuilt);
    };
    const auto model = p.prepare({1});
    const auto root = ew::getSoilSpartInf(p.soil, 0, 1, ew::kSoilGirderRoot);
    ASSERT_TRUE(root);
    const ew::SoilMargins& m = root->beam.margins;
    double width = 0, length = 0;
    ASSERT_TRUE(ew::soilLinearRootSize(p.soil, "32#1", width, length));
    std::string text;
    std::vector<ce::SoilSkip> skipped;
    ASSERT_TRUE(ce::beamRootText(model, text, skipped));
    ASSERT_TRUE(skipped.empty());

    tests::earthwork_import::ImportDb t;
    t.db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
    t.db.exec("INSERT INTO 土工事オプション (キー, 根切り詳細式, 根切りまるめ, 根切り深さ別, 根切り部位別) VALUES (1, 1, 0, 0, 0)");
    auto run = t.makeRun();
    run.readFloors();
    run.readListIndexes();
    run.readOptions();
    platform::text::writeCp932File(t.folder / "DK002.CSV", text + "\r\n");
    ASSERT_GE(pi::readWorkTable(run, pi::beamLayout()), 1u);
    const auto rows = t.db.query("SELECT * FROM 土工事基礎梁ＣＳＶ WHERE データ区分 = 0");
    ASSERT_EQ(rows.size(), 1u);
    // The start end lies in the footing root: its margin went below 0 and is written 0; the
    // other end keeps the default margin.
    EXPECT_LT(std::min(m[2], m[3]), 0);
    EXPECT_DOUBLE_EQ(asDouble(rows[0]["根切り余幅左"]), 0);
    EXPECT_DOUBLE_EQ(asDouble(rows[0]["根切り余幅右"]), std::max(m[2], m[3]) / 1000);
    EXPECT_DOUBLE_EQ(asDouble(rows[0]["根切り長さ"]), length / 1000);
    pi::DK_NekiriHari(run, "FG");
    ASSERT_EQ(run.rows().size(), 2u);
    // The length the formula spells out is the root's, not the plan's total put in its place.
    const std::string& formula = run.rows()[1].formula;
    const auto open = formula.find(")*(");
    ASSERT_NE(open, std::string::npos) << formula;
    const std::string lengthTerm = formula.substr(open + 2, formula.find(")*", open + 3) - open - 1);
    EXPECT_EQ(lengthTerm.front(), '(') << formula;
    double spelt = 0;
    {
      // The terms of "(a±b±…)".
      std::size_t i = 1;
      char sign = '+';
      while (i < lengthTerm.size() - 1) {
        std::size_t j = i;
        while (j < lengthTerm.size() - 1 && lengthTerm[j] != '+' && lengthTerm[j] != '-') ++j;
        const double v = std::stod(lengthTerm.substr(i, j - i));
        spelt += sign == '-' ? -v : v;
        if (j < lengthTerm.size() - 1) sign = lengthTerm[j];
        i = j + 1;
      }
    }
    EXPECT_NEAR(spelt, length / 1000, 0.005) << formula;
  }
}

// Every field the reader takes lies inside the lines the calculation writes: 76 fields on a
// beam's line, 16 on a piece's.
TEST(BeamFileReadBack, TheReadersFieldsLieWithinTheWrittenLines) {
  const pi::WorkTableLayout& l = pi::beamLayout();
  EXPECT_EQ(l.memberFields, 76u);
  EXPECT_EQ(l.pieceFields, 16u);
  for (const pi::ColumnRule& c : l.columns) {
    EXPECT_LT(c.member.field, 76) << c.column;
    EXPECT_LT(c.piece.field, 16) << c.column;
  }
}

}  // namespace
