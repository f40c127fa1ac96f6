// A footing placed with the placement frame's default level, through the earthwork root and
// "DK001.CSV", to the rows the estimator's earthwork import writes: the pit goes down from the
// ground line, so every term of its excavation is positive. And a mark the list has but the
// calculated list index lacks is said once, as a project to calculate again.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "estimator/earthwork/formula/evaluator.h"
#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/footing_rows.h"
#include "planeditor/calc/earthwork/foot_root_calc.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/placement_frame.h"
#include "platform/text/cp932.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"
#include "tests/planeditor/calc/earthwork/soil_text.h"

namespace {

namespace ce = planeditor::calc::earthwork;
namespace ew = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
namespace pi = estimator::earthwork::plan_import;
using tests::soil_calc::FootingPlan;
using tests::soil_text::fields;
using tests::soil_text::lines;

// The plan's footing 1 at the level the footing frame offers for a storey 1000 high, rooted as
// the earthwork drawing roots it; the calculation's DK001.CSV text.
std::string placedFootingFile() {
  planeditor::model::FrameOptions options;
  planeditor::model::PlacementFrame frame(options, [](const std::string&) {});
  const std::string level = frame.setPutFrame(1, 0, 0, 1000, 0).levelValue;
  EXPECT_EQ(level, "-1000");
  FootingPlan p;
  p.footing(1, {0, 0}, "F1");
  for (const auto no : p.plan.groupElements("1#1#F#F1"))
    if (p.plan.element(no)->type == platform::cad::ElementType::Polygon) {
      mm::SpProperty property;
      mm::I4 id = 0;
      EXPECT_EQ(mm::ReadSpUserArea(p.plan, property, no, mm::kFoundation, id), 0);
      property.current<mm::SpFoundationInf>().Point.SL = level;  // as the placer stores the frame's level
      EXPECT_TRUE(mm::WriteSpUserArea(p.plan, property, no, mm::kFoundation, id));
    }
  const auto model = p.prepare({1});
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  EXPECT_TRUE(ce::footRootText(model, text, skipped));
  EXPECT_TRUE(skipped.empty());
  return text;
}

struct Import : tests::earthwork_import::ImportDb {
  Import() {
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
    quietPlan();
    for (const char* f : {"DK002.CSV", "DK003.CSV", "DK006.CSV"}) file(f, {});
  }
  void indexed() {
    db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１) "
            "VALUES (1, 1, 'F1', '', 2.0, 1.5, 0.8)");
  }
};

TEST(PlacedFootingReadBack, TheDefaultLevelDigsDownToTheImportsRows) {
  const std::string text = placedFootingFile();
  const auto ls = lines(text);
  ASSERT_FALSE(ls.empty());
  const auto f = fields(ls[0]);
  ASSERT_GT(f.size(), 9u);
  // GL 300 below SL, the footing's bottom 1000 below SL: 700 below ground.
  EXPECT_EQ(f[9], "700");

  Import t;
  t.indexed();
  platform::text::writeCp932File(t.folder / "DK001.CSV", text + "\r\n");
  pi::EarthworkImport run(t.db, t.prompt, t.folder, "P1", pi::importHooks());
  ASSERT_TRUE(run.run(pi::SheetKey(4)));
  EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
  // The footing's excavation: width × length × (700 + blinding 50 + gravel 60).
  const auto rows = t.sheet(4);
  const auto pit = std::find_if(rows.begin(), rows.end(), [](const pi::SheetRow& r) {
    return r.memo.find("FF1") != std::string::npos && r.formula.ends_with("*0.81");
  });
  ASSERT_NE(pit, rows.end());
  EXPECT_TRUE(std::regex_match(pit->formula, std::regex(R"(\d+\.\d+\*\d+\.\d+\*0\.81)"))) << pit->formula;
  for (const auto& r : rows) EXPECT_EQ(r.formula.find("*-"), std::string::npos) << r.formula;
}

// A negative depth the import still meets (a level stored before the default carried its sign)
// is bracketed so that the sheet's evaluator reads it.
TEST(PlacedFootingReadBack, ANegativeDepthIsWrittenAsTheEvaluatorReadsIt) {
  std::string text = placedFootingFile();
  auto f = fields(lines(text)[0]);
  f[9] = "-1000";
  f[16] = "-890";  // the pit's depth as the old level gave it
  std::string line;
  for (std::size_t i = 0; i < f.size(); ++i) line += (i ? "\t" : "") + f[i];
  Import t;
  t.indexed();
  platform::text::writeCp932File(t.folder / "DK001.CSV", line + "\r\n\r\n");
  pi::EarthworkImport run(t.db, t.prompt, t.folder, "P1", pi::importHooks());
  ASSERT_TRUE(run.run(pi::SheetKey(4)));
  const auto rows = t.sheet(4);
  const auto pit = std::find_if(rows.begin(), rows.end(), [](const pi::SheetRow& r) { return r.memo.find("FF1") != std::string::npos; });
  ASSERT_NE(pit, rows.end());
  EXPECT_TRUE(pit->formula.ends_with("*(-0.89)")) << pit->formula;
  // Every formula of the sheet is one its own 計算 takes.
  for (const auto& r : rows) {
    if (r.formula.empty() || !r.symbol.empty()) continue;
    EXPECT_EQ(estimator::earthwork::formula::Siki_Check(r.formula).code, 0) << r.formula;
  }
}

// F1 is in 基礎リスト for storey 1 but the list index (made by the calculation) lacks it: the
// import says once that the project is to be calculated again, however many items look it up.
TEST(PlacedFootingReadBack, AListedMarkTheIndexLacksAsksOnceForTheCalculation) {
  const std::string text = placedFootingFile();
  Import t;
  tests::createTemplateTable(t.db, "基礎リスト");
  t.db.exec("INSERT INTO 基礎リスト (キー, 記号, 階１, 階２, 形状コード) VALUES (1, 'F1      ', '1 ', '  ', ' ')");
  platform::text::writeCp932File(t.folder / "DK001.CSV", text + "\r\n");
  pi::EarthworkImport run(t.db, t.prompt, t.folder, "P1", pi::importHooks());
  ASSERT_TRUE(run.run(pi::SheetKey(4)));
  ASSERT_EQ(t.prompt.shown.size(), 1u) << t.prompt.shown.back().text;
  EXPECT_EQ(t.prompt.shown[0].text, "基礎リストが計算されていません。物件を再計算してください。 階ｺｰﾄﾞ：1  記号：F1      ");
}

}  // namespace
