// The earthwork property and delete commands over a made excavation drawing, with fake screens
// that post what the test tells them.
#include <gtest/gtest.h>

#include <functional>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/property/property_commands.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/soil_plan.h"

namespace cw = planeditor::commands::earthwork;
namespace sw = planeditor::model::earthwork;
namespace mm = planeditor::model::member;

namespace soil_property_test {

struct Messages : tests::planeditor::RecordingMessages {
  bool answer = true;
  bool askOkCancelTitled(const std::string& title, const std::string& text) override {
    shown.push_back(title + "?" + text);
    return answer;
  }
};

// A screen that reads the part, lets the test change it and posts it on "OK".
struct FakeScreen : mm::SoilPropertyScreen {
  FakeScreen(tests::planeditor::EarthworkDriver& e, int kind, std::function<bool(sw::SoilSpartInf&)>& edit,
             std::vector<std::string>& opened)
      : e_(e), kind_(kind), edit_(edit), opened_(opened) {}
  bool SetInitialInf(const std::string& group) override {
    const auto els = e_.editor.soil.groupElements(group);
    if (els.empty()) return false;
    part_ = sw::readSoilUserArea(e_.editor.soil, els.front());
    opened_.push_back(group);
    return part_.has_value();
  }
  bool SetInitialAreaInf(const std::vector<std::string>&) override { return false; }
  bool GetEditAreaInf(int) override { return false; }
  void showModal() override {
    if (!edit_ || !edit_(*part_)) return;  // cancelled
    e_.editor.spResults.PutSoilEditResult(static_cast<mm::I2>(part_->kind), mm::SoilEditInf{*part_});
    e_.driver.answer("_InfDlgOkEnd");
    gbRet = true;
  }
  tests::planeditor::EarthworkDriver& e_;
  int kind_;
  std::function<bool(sw::SoilSpartInf&)>& edit_;
  std::vector<std::string>& opened_;
  std::optional<sw::SoilSpartInf> part_;
};

struct Fixture {
  tests::planeditor::EarthworkDriver e;
  Messages messages;
  planeditor::commands::CommandContext context{e.driver.manager, e.editor, e.plan, e.soil, messages};
  std::function<bool(sw::SoilSpartInf&)> edit;
  std::vector<std::string> opened;
  int option = 1;  // 独立基礎
  int quick = 0;

  Fixture() {
    e.editor.data.floors = {{"1F", "1F", 10, 3000}};
    tests::planeditor::soilStandards(planeditor::model::plan_files::planSettings(e.editor).plan.soil);
    tests::planeditor::SoilPlanBuilder plan(e.editor.plan);
    plan.footing(1, {0, 0}, 1);
    plan.footing(2, {6000, 0}, 2);
    plan.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
    cw::setSoilFloorLayer(e.editor.soil, 0);
    cw::EarthworkDialogs d;
    d.askYesNo = [](const std::string&, const std::string&) { return true; };
    d.soilTarget = [this](int) { return option; };
    context.earthwork = std::make_shared<const cw::EarthworkDialogs>(std::move(d));
    planeditor::commands::property::PropertyHooks hooks;
    hooks.quickEdit = [this] { return quick; };
    context.property = std::make_shared<const planeditor::commands::property::PropertyHooks>(hooks);
    for (int kind : {3, 4, 30, 31, 32, 34, 36})
      e.editor.soilScreens.add(kind, [this](int k) { return std::make_unique<FakeScreen>(e, k, edit, opened); });
    cw::registerEarthworkCommands(context);
    e.driver.start(150);
  }
  std::optional<sw::SoilSpartInf> part(const std::string& group) {
    const auto els = e.editor.soil.groupElements(group);
    return els.empty() ? std::nullopt : sw::readSoilUserArea(e.editor.soil, els.front());
  }
};

TEST(SoilPropertyCommand, ConfirmRebuildsCancelKeepsAndTheCommandStays) {
  Fixture f;
  ASSERT_TRUE(f.part("30#1")) << ::testing::PrintToString(f.messages.shown);
  const auto before = f.e.editor.soil.elementMap();
  f.e.driver.start(170);
  ASSERT_TRUE(f.e.driver.running());
  f.edit = [](sw::SoilSpartInf&) { return false; };  // 取消し
  f.e.driver.click(0, 0);
  ASSERT_EQ(f.opened, std::vector<std::string>{"30#1"});
  EXPECT_TRUE(f.e.editor.soil.elementMap() == before) << "a cancel changes nothing";
  EXPECT_TRUE(f.e.driver.running());

  f.edit = [](sw::SoilSpartInf& p) {
    p.foot.margins[0] = 500;
    return true;
  };
  f.e.driver.click(0, 0);
  EXPECT_DOUBLE_EQ(f.part("30#1")->foot.margins[0], 500);
  EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown.front();
  EXPECT_TRUE(f.e.driver.running()) << "stays for the next part";
  f.e.driver.click(100000, 100000);
  EXPECT_EQ(f.messages.beeps, 1) << "nothing there";
  f.e.driver.escape();
  EXPECT_FALSE(f.e.driver.running());
}

TEST(SoilPropertyCommand, QuickEditTakesAnyKindAndEnds) {
  Fixture f;
  f.quick = 1;
  f.option = 5;  // the frame's choice does not matter to a right click
  f.edit = [](sw::SoilSpartInf&) { return false; };
  f.e.driver.start(170);
  f.e.driver.click(0, 0);
  ASSERT_EQ(f.opened.size(), 1u) << f.messages.beeps << ::testing::PrintToString(f.messages.shown);
  EXPECT_EQ(sw::soilKindOfName(f.opened[0]), 30);
  EXPECT_FALSE(f.e.driver.running()) << "the quick edit ends after its one screen";
}

TEST(SoilPropertyCommand, HiddenLayerRefusesTheStart) {
  Fixture f;
  f.e.editor.soil.setLayerFlags("1_soil層", false, false, true);
  f.e.driver.start(170);
  EXPECT_FALSE(f.e.driver.running());
  EXPECT_EQ(f.messages.shown.back(), "プロパティ編集 確認|不正な表示状態で部位調整を行うことは出来ません");
}

TEST(SoilDeleteCommand, AsksDeletesAndClearsTheLink) {
  Fixture f;
  f.option = 1;  // 独立基礎
  ASSERT_TRUE(f.part("30#1"));
  f.e.driver.start(172);
  ASSERT_TRUE(f.e.driver.running());
  // Empty selection first: told, nothing else.
  f.e.driver.rightClick(100000, 100000);
  EXPECT_EQ(f.messages.beeps, 1);
  // No to the question keeps the part.
  f.messages.answer = false;
  f.e.driver.rightClick(0, 0);
  EXPECT_TRUE(f.part("30#1"));
  f.messages.answer = true;
  f.e.driver.rightClick(0, 0);
  EXPECT_EQ(f.messages.shown.back(), "部位削除 確認?選択されている部位を削除します。宜しいですか？");
  EXPECT_FALSE(f.part("30#1"));
  EXPECT_EQ(f.e.editor.soil.groupElement("30#1"), 0);
  const auto copy = sw::getSoilSpartInf(f.e.editor.soil, 0, 1, 1);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->linkedId, 0) << "the footing copy forgets its root";
  EXPECT_TRUE(f.part("30#2")) << "the other root stays";
}

}  // namespace soil_property_test
