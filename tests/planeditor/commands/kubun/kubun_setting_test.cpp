// The category window's work on a plan of a 3 × 3 grid (lines at 0, 6000, 12000 both ways, each
// running on beyond the outer crossings) and two storeys: the table copy, the storey drawing
// with its labels, the copy between storeys and the category-ID selection.
#include "planeditor/commands/kubun/kubun_setting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_layers.h"
#include "tests/planeditor/commands/place/place_fakes.h"
#include "tests/planeditor/support/kubun_plan.h"

namespace planeditor::commands::kubun {
namespace {

namespace mg = model::grid;
using platform::cad::ElementNo;
using platform::cad::Point;

class KubunSessionTest : public ::testing::Test {
 protected:
  KubunSessionTest() {
    tests::planeditor::makeKubunPlan(context, 1);
    // Something placed on storey 1 only.
    context.plan.setLayer(context.plan.addPoint({0, 0}), tests::planeditor::kKubunMark1);
  }
  ~KubunSessionTest() override { mg::forgetPlanGrid(context); }

  // The labels of the session's drawing by their point.
  std::map<std::pair<long, long>, std::string> labels(KubunSession& s) {
    std::map<std::pair<long, long>, std::string> out;
    for (const ElementNo no : s.drawing().layerElements(s.drawing().layerInfo(model::kCrossLayer)->number))
      if (const auto l = mg::readKubunLabel(s.drawing(), no)) out[{std::lround(l->x), std::lround(l->y)}] = l->text;
    return out;
  }
  std::size_t entries(const std::vector<mg::KubunLine>& table, int floor) {
    return static_cast<std::size_t>(std::count_if(table.begin(), table.end(), [&](const auto& e) { return e.floorIdx == floor; }));
  }
  const std::vector<mg::KubunLine>& planTable() { return mg::planGrid(context).model.kubun; }

  model::EditorContext context;
};

// 3 × 3 lines: 9 crossings, 12 segments, 4 inner cells, 12 end pieces, 8 outer cells and 4
// corners.
constexpr std::size_t kEntries = 9 + 12 + 4 + 12 + 8 + 4;

TEST_F(KubunSessionTest, OpeningAStoreyWithoutEntriesAddsThemToTheCopyOnly) {
  KubunSession s(context);
  EXPECT_EQ(s.floor(), 1);
  ASSERT_TRUE(s.build());
  EXPECT_EQ(entries(s.table(), 1), kEntries);
  EXPECT_TRUE(planTable().empty()) << "取消 keeps the plan's table as it was";
  const auto shown = labels(s);
  EXPECT_EQ(shown.size(), kEntries);
  for (const auto& [at, text] : shown) EXPECT_EQ(text, "1");
  // The grid lines came with their records.
  const auto gridLayer = s.drawing().layerInfo(model::kGridLayer)->number;
  int lines = 0;
  for (const ElementNo no : s.drawing().layerElements(gridLayer))
    if (s.drawing().element(no)->type == platform::cad::ElementType::Line) {
      ++lines;
      EXPECT_FALSE(s.drawing().userArea(no).empty());
    }
  EXPECT_EQ(lines, 6);
  EXPECT_FALSE(s.drawing().layerInfo(model::kSeparatorLayer)->visible);
  s.commit();
  EXPECT_EQ(entries(planTable(), 1), kEntries);

  const auto rows = s.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "1階/1G");
  EXPECT_EQ(rows[0].height, 3500);
  EXPECT_TRUE(rows[0].placed);
  EXPECT_FALSE(rows[1].placed);
}

TEST(KubunSession, LayersThePlanLacksAreMadeInTheWindow) {
  model::EditorContext bare;
  KubunSession s(bare);
  for (const char* name : {model::kGridLayer, model::kAuxLayer, model::kCrossLayer, model::kSeparatorLayer})
    EXPECT_TRUE(s.drawing().layerInfo(name)) << name;
  EXPECT_NE(s.drawing().layerInfo(model::kGridLayer)->number, s.drawing().layerInfo(model::kCrossLayer)->number);
  mg::forgetPlanGrid(bare);
}

TEST_F(KubunSessionTest, CopyBetweenStoreys) {
  KubunSession s(context);
  ASSERT_TRUE(s.setFloor(0));
  const auto a = mg::findKubun(s.table(), 0, {3000, 3000});
  ASSERT_TRUE(a);
  s.updateKubunString(0, "G9", {"1", mg::kKubunCell, 0, 3000, 3000});
  EXPECT_EQ(s.copyFloors(std::nullopt, {1}), KubunSession::Copy::NoSource);
  EXPECT_EQ(s.copyFloors(0, {}), KubunSession::Copy::NoTarget);
  // From A to A and B: A keeps its entries, B gets a copy of them.
  ASSERT_EQ(s.copyFloors(0, {0, 1}), KubunSession::Copy::Copied);
  EXPECT_EQ(entries(s.table(), 0), kEntries);
  EXPECT_EQ(entries(s.table(), 1), kEntries);
  EXPECT_EQ(mg::kubunString(s.table(), 0, {3000, 3000}), "G9");
  EXPECT_EQ(mg::kubunString(s.table(), 1, {3000, 3000}), "G9");
  EXPECT_EQ((labels(s)[{3000, 3000}]), "G9") << "the window's storey was a target: drawn again";
}

struct Fixture {
  explicit Fixture(KubunSession& s)
      : command(s, control, messages, [this](const std::string& g) { guide = g; },
                [this](const std::string& preset) {
                  presets.push_back(preset);
                  return answer;
                }) {}
  void click(short button, double x, double y) { command.eventAction(Event::click(button, x, y)); }
  place::testing::FakeControl control;
  place::testing::Messages messages;
  std::string guide;
  std::vector<std::string> presets;
  KubunIdAnswer answer{true, "G9"};
  KubunIdSetCommand command;
};

TEST_F(KubunSessionTest, TheSelectionSetsOneCodeForThePickedLabels) {
  KubunSession s(context);
  ASSERT_TRUE(s.build());
  Fixture f(s);
  f.command.execute();
  EXPECT_EQ(f.guide, kKubunIdStartGuide);
  // A rectangle holding no label beeps and waits for its second corner.
  f.click(1, 1000, 1000);
  f.click(1, 2000, 2000);
  EXPECT_EQ(f.messages.beeps, 1);
  EXPECT_EQ(f.guide, "領域2点目(対角点)を指定してください");
  // From (1000, 1000): the crossing (6000, 6000) and the four segments and four cells around it.
  f.click(1, 10000, 10000);
  EXPECT_EQ(s.drawing().selectElements().size(), 9u);
  EXPECT_EQ(f.guide, "選択追加または除外する区分を指定してください(右ボタン:選択終了)");
  // Toggled: the cell (3000, 3000) leaves, the outer cell left of it joins.
  const auto outer = std::find_if(s.table().begin(), s.table().end(), [](const mg::KubunLine& e) {
    return e.axis == mg::kKubunOuterCell && e.posX < 0 && e.posY > 0 && e.posY < 6000;
  });
  ASSERT_NE(outer, s.table().end());
  const Point left{outer->posX, outer->posY};
  f.click(1, 3000, 3000);
  EXPECT_EQ(s.drawing().selectElements().size(), 8u);
  f.click(1, left.x, left.y);
  EXPECT_EQ(s.drawing().selectElements().size(), 9u);
  f.click(2, 0, 0);
  EXPECT_EQ(f.presets, std::vector<std::string>{"1"}) << "every label the same";
  const auto shown = labels(s);
  EXPECT_EQ(shown.at({6000, 6000}), "G9");
  EXPECT_EQ(shown.at({std::lround(left.x), std::lround(left.y)}), "G9");
  EXPECT_EQ(shown.at({3000, 3000}), "1");
  EXPECT_EQ(mg::kubunString(s.table(), 1, {9000, 9000}), "G9");
  EXPECT_EQ(shown.size(), kEntries) << "each label drawn once";
  EXPECT_EQ(f.guide, kKubunIdStartGuide);

  // Labels that differ open the dialog empty; a cancelled dialog changes nothing.
  f.answer = {false, "X"};
  f.click(1, 2000, 2000);
  f.click(1, 7000, 7000);  // (3000, 3000) "1", (6000, 6000) "G9" and more
  f.click(2, 0, 0);
  EXPECT_EQ(f.presets.back(), "");
  EXPECT_EQ(labels(s).at({6000, 6000}), "G9");
  // A right click with nothing picked in the first step only beeps.
  f.click(2, 0, 0);
  EXPECT_EQ(f.messages.beeps, 2);
}

TEST_F(KubunSessionTest, NoLabelLeftPickedAsksToChooseAgain) {
  KubunSession s(context);
  ASSERT_TRUE(s.build());
  Fixture f(s);
  f.command.execute();
  f.click(1, 5500, 5500);
  f.click(1, 6500, 6500);  // the crossing's label alone
  ASSERT_EQ(s.drawing().selectElements().size(), 1u);
  f.click(1, 6000, 6000);  // and out again
  f.click(2, 0, 0);
  EXPECT_EQ(f.messages.prompts, std::vector<std::string>{"区分設定 確認|選択されている区分がありません"});
  EXPECT_TRUE(f.presets.empty());
}

}  // namespace
}  // namespace planeditor::commands::kubun
