// The structure-division command (85) driven through the command manager on a storey of three
// 600 × 600 columns at (0, 0), (6000, 0), (12000, 0), each over a 2000 × 2000 footing; the code
// dialog and the questions answered by script.
#include <gtest/gtest.h>

#include "planeditor/commands/kubun/kubun_commands.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/model/member/struct_division.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/placement_frame.h"
#include "tests/planeditor/commands/place/place_fakes.h"
#include "tests/planeditor/model/member/member_model.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands::kubun {
namespace {

using namespace planeditor::model;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
namespace mm = model::member;

struct Frame : place::PlaceFrame {
  void setPutFrame(int kind) override { shown.push_back(kind); }
  int putType(int) const override { return 0; }
  int listIdx(int) const override { return 0; }
  std::string levelText() const override { return {}; }
  int spTypeChoice() const override { return option; }
  std::vector<int> shown;
  int option = 0;
};

struct Messages : place::testing::Messages {
  bool askOkCancel(const std::string& text) override {
    shown.push_back(text);
    return ok;
  }
  bool ok = true;
};

class StructDivision : public ::testing::Test {
 protected:
  StructDivision() : manager(host, context.plan) {
    Document& d = context.plan;
    d.setLayerInfo(2, "通り芯層", false, true, true);
    d.setLayerInfo(3, mm::kCrossPointLayer, false, true, true);
    d.setLayerInfo(20, "1_mark層", true, true, true);
    d.setLayerInfo(21, "1_element層", false, true, true);
    d.setLayerInfo(30, mm::kMemberFillLayer, false, true, true);
    context.data.floors = {start::FloorInf{"1", "1", 20, 3000}};
    context.data.sections[start::kFootingList] = {tests::members::section("F", "F1", {2000, 0, 2000, 0, 800, 0})};
    context.data.sections[start::kPlrList] = {tests::members::section("C", "C1", {600, 0, 600, 0})};
    context.setStartData(context.data);
    commandContext.kubun = tests::planeditor::borrowed(dialogs);
    auto& services = place::testing::placement(commandContext, frame);
    for (int i = 0; i < 3; ++i) {
      const ElementNo p = d.addPoint({i * 6000.0, 0});
      d.setLayer(p, 3);
      d.setUserI2(p, 0, 1);
      d.setUserI4(p, 2, 100 + i);
      for (const int kind : {5, 1}) {
        mm::SpPutInf put;
        mm::ClearMakeSpInf(put);
        put.CrossElm = p;
        auto build = services.build();
        EXPECT_EQ(mm::MakeSpart(build, kind, put), 0);
        (kind == 5 ? columns : footings).push_back(put.GroupName);
      }
    }
    registerKubunCommands(commandContext);
    host.manager = &manager;
    dialogs.askKubunId = [this](const std::string& preset) {
      presets.push_back(preset);
      return answer;
    };
  }
  void click(short button, double x, double y) { manager.commandEvent(Event::click(button, x, y)); }
  std::optional<std::string> division(const std::string& group, int kind) {
    return mm::ReadStructDivision(context.plan, scratch, group, kind);
  }
  void setDivision(const std::string& group, int kind, const std::string& code) {
    ASSERT_TRUE(mm::WriteStructDivision(context.plan, scratch, group, kind, code));
  }
  // The division every record-carrying figure of the group holds, "" when they disagree.
  std::string everyFigure(const std::string& group, int kind) {
    std::optional<std::string> seen;
    for (const ElementNo no : context.plan.groupElements(group)) {
      const Element* e = context.plan.element(no);
      if (!e || e->type == ElementType::Group) continue;
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(context.plan, scratch, no, kind, id) != 0) continue;
      const std::string k = kind == 5 ? scratch.current<mm::SpPillarInf>().Kubun : scratch.current<mm::SpFoundationInf>().Kubun;
      if (seen && *seen != k) return "<differs>";
      seen = k;
    }
    return seen.value_or("<none>");
  }

  tests::planeditor::RecordingHost host;
  EditorContext context;
  place::testing::FakeControl control;
  Messages messages;
  Frame frame;
  CommandManager manager;
  CommandContext commandContext{manager, context, control, control, messages};
  KubunDialogs dialogs;
  KubunIdAnswer answer{true, "G9"};
  std::vector<std::string> presets;
  std::vector<std::string> columns, footings;
  mm::SpProperty scratch;
};

TEST_F(StructDivision, AHiddenMarkLayerRefusesAndEnds) {
  context.plan.setLayerInfo(20, "1_mark層", true, false, true);
  manager.commandStart(85);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"躯体区分設定 確認|不正な表示状態で部位調整を行うことは出来ません"});
  EXPECT_EQ(frame.shown, (std::vector<int>{20, -1}));
  EXPECT_FALSE(context.plan.layerInfo(20)->visible) << "the layer's state is put back as it was";
}

TEST_F(StructDivision, ARightClickSetsTheOneMemberUnderIt) {
  frame.option = 3;  // columns
  manager.commandStart(85);
  EXPECT_EQ(host.comName, "躯体区分設定");
  EXPECT_EQ(host.guide, kDivisionStartGuide);
  click(2, 300, 0);  // on the first column's right face
  EXPECT_EQ(presets, std::vector<std::string>{""});
  EXPECT_EQ(everyFigure(columns[0], 5), "G9");
  EXPECT_EQ(everyFigure(columns[1], 5), "");
  EXPECT_EQ(everyFigure(footings[0], 1), "");
  EXPECT_EQ(host.guide, kDivisionStartGuide) << "ready for the next members";
  EXPECT_EQ(manager.depth(), 1);
}

TEST_F(StructDivision, DivisionsProposedClearedAndKept) {
  const struct {
    const char* name;
    std::array<std::string, 2> before;  // of the first two columns
    KubunIdAnswer answer;
    bool clearOk;
    std::string preset;
    std::array<std::string, 2> after;
  } cases[] = {
      {"same", {"g9", "G9"}, {true, "1"}, true, "g9", {"1", "1"}},
      {"first empty passed over", {"", "G9"}, {true, "1"}, true, "G9", {"1", "1"}},
      {"differ", {"1", "G9"}, {true, "2"}, true, "", {"2", "2"}},
      {"cleared", {"1", "G9"}, {true, ""}, true, "", {"", ""}},
      {"not cleared", {"1", "G9"}, {true, ""}, false, "", {"1", "G9"}},
      {"cancelled", {"1", "G9"}, {false, "2"}, true, "", {"1", "G9"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    for (int i = 0; i < 2; ++i) setDivision(columns[static_cast<std::size_t>(i)], 5, k.before[static_cast<std::size_t>(i)]);
    answer = k.answer;
    messages.ok = k.clearOk;
    presets.clear();
    frame.option = 3;
    manager.commandStart(85);
    click(1, -1000, -1000);
    click(1, 7000, 1000);  // both columns wholly or partly inside, the third not
    ASSERT_EQ(host.guide, "選択追加または除外する部位を指定してください(右ボタン:選択終了)");
    click(2, 0, 0);
    EXPECT_EQ(presets, std::vector<std::string>{k.preset});
    EXPECT_EQ(division(columns[0], 5), k.after[0]);
    EXPECT_EQ(division(columns[1], 5), k.after[1]);
    EXPECT_EQ(division(columns[2], 5), "") << "outside the rectangle";
    manager.commandEvent(Event::cancel());
  }
}

TEST_F(StructDivision, TheTargetKindNarrowsTheRectangle) {
  const struct {
    int option;
    std::vector<int> kinds;  // of the members picked, in order
  } cases[] = {{3, {5, 5}}, {1, {1, 1}}};
  for (const auto& k : cases) {
    frame.option = k.option;
    manager.commandStart(85);
    click(1, -1100, -1100);
    click(1, 7100, 1100);
    auto* command = dynamic_cast<StructDivisionCommand*>(manager.top().get());
    ASSERT_NE(command, nullptr);
    std::vector<int> kinds;
    for (const auto& m : command->picked().members()) kinds.push_back(m.nKind);
    EXPECT_EQ(kinds, k.kinds) << k.option;
    click(2, 0, 0);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(everyFigure(columns[i], 5), k.option == 3 ? "G9" : "") << k.option;
      EXPECT_EQ(everyFigure(footings[i], 1), k.option == 1 ? "G9" : "") << k.option;
    }
    manager.commandEvent(Event::cancel());
    setDivision(columns[0], 5, ""), setDivision(columns[1], 5, "");
    setDivision(footings[0], 1, ""), setDivision(footings[1], 1, "");
  }
}

TEST_F(StructDivision, EmptyRectangleBeepsAndToggles) {
  frame.option = 3;
  manager.commandStart(85);
  click(1, 2000, 2000);
  click(1, 3000, 3000);
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_EQ(host.guide, "部位の躯体区分設定領域2点目(対角点)を指定してください") << "waits for another corner";
  click(1, 7000, -1000);  // the rectangle from (2000, 2000): the second column
  auto* command = dynamic_cast<StructDivisionCommand*>(manager.top().get());
  ASSERT_EQ(command->picked().count(), 1);
  click(1, 300, 0);  // the first column joins
  EXPECT_EQ(command->picked().count(), 2);
  click(1, 6300, 0);  // the second leaves
  ASSERT_EQ(command->picked().count(), 1);
  EXPECT_EQ(command->picked().members()[0].cGroup, columns[0]);
  click(2, 0, 0);
  EXPECT_EQ(division(columns[0], 5), "G9");
  EXPECT_EQ(division(columns[1], 5), "");
}

TEST_F(StructDivision, NothingLeftPickedAsksToChooseAgain) {
  frame.option = 3;
  manager.commandStart(85);
  click(1, 2000, 2000);
  click(1, 7000, -1000);  // the second column
  click(1, 6300, 0);      // and out again
  click(2, 0, 0);
  EXPECT_EQ(messages.prompts,
            std::vector<std::string>{"躯体区分設定 確認|選択されている部位がありません。選択しなおしてください"});
  EXPECT_TRUE(presets.empty()) << "no code asked";
}

TEST_F(StructDivision, AMemberThatCannotBeWrittenStopsTheRest) {
  frame.option = 3;
  manager.commandStart(85);
  click(1, -1000, -1000);
  click(1, 13000, 1000);
  auto* command = dynamic_cast<StructDivisionCommand*>(manager.top().get());
  ASSERT_EQ(command->picked().count(), 3);
  const std::string broken = command->picked().members()[1].cGroup;
  // Its record damaged: a text of the section key without its end.
  for (const ElementNo no : context.plan.groupElements(broken))
    if (const Element* e = context.plan.element(no); e && e->type == ElementType::Text)
      context.plan.setUserArea(no, platform::cad::ByteArea(std::vector<std::uint8_t>{5, 0, 1, 0, 0, 0}));
  click(2, 0, 0);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back(), "躯体区分設定 不正|躯体区分設定に失敗しました");
  int written = 0;
  for (const auto& g : columns) written += division(g, 5) == std::optional<std::string>("G9");
  EXPECT_EQ(written, 1) << "the member before it keeps the code, the one after is not reached";
}

}  // namespace
}  // namespace planeditor::commands::kubun
