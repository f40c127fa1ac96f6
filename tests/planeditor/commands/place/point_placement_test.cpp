// Footing and column placement driven through the command manager, messages answered by script.
#include "planeditor/commands/place/placement_command.h"

#include <gtest/gtest.h>

#include "planeditor/model/member/user_area.h"
#include "planeditor/model/placement_frame.h"
#include "tests/planeditor/commands/place/place_fakes.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands::place {
namespace {

using namespace planeditor::model;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;

using testing::FakeControl;
using testing::Messages;

struct PointFrame : PlaceFrame {
  void setPutFrame(int kind) override { shown = kind; }
  int putType(int) const override { return type; }
  int listIdx(int) const override { return list; }
  std::string levelText() const override { return level; }
  int shown = -2;
  int type = 0;
  int list = 0;
  std::string level = "-1500";
};

// A pick list is answered by script: 2 takes the highlighted candidate; with nothing left, Esc.
using Host = tests::planeditor::RecordingHost;

start::SectionEntry pointEntry(std::string code, std::string mark, std::vector<double> sizes) {
  start::SectionEntry e;
  e.kindCode = std::move(code);
  e.mark = std::move(mark);
  e.type = 1;
  e.sizes = std::move(sizes);
  return e;
}

class PointPlacement : public ::testing::Test {
 protected:
  PointPlacement() : manager(host, context.plan) {
    Document& d = context.plan;
    d.setLayerInfo(2, "通り芯層", false, true, true);
    d.setLayerInfo(3, member::kCrossPointLayer, true, true, true);
    for (int i = 0; i < 3; ++i) {
      const ElementNo p = d.addPoint({i * 6000.0, 0});
      d.setUserI2(p, 0, 1);
      d.setUserI4(p, 2, 100 + i);
      points.push_back(p);
    }
    // Two points 40 apart: both inside the pick aperture of a click between them.
    for (double x : {20000.0, 20040.0}) {
      const ElementNo p = d.addPoint({x, 0});
      d.setUserI2(p, 0, 1);
      d.setUserI4(p, 2, static_cast<int>(x));
      points.push_back(p);
    }
    d.setLayerInfo(20, "1_mark層", true, true, true);
    d.setLayerInfo(21, "1_element層", false, true, true);
    context.data.floors = {start::FloorInf{"1", "1", 20, 3000}};
    context.data.sections[start::kFootingList] = {pointEntry("F", "F1", {2000, 0, 2000, 0, 800, 0})};
    context.data.sections[start::kPlrList] = {pointEntry("C", "C1", {600, 0, 600, 0}), pointEntry("C", "C2", {800, 0, 800, 0})};
    registerPlaceCommands(commandContext);
    host.manager = &manager;
  }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }
  void text(const std::string& t) { manager.commandEvent(Event::notice(t)); }
  std::vector<std::string> groups(int kind) {
    std::vector<std::string> out;
    for (const auto& g : context.plan.groupMatch(std::to_string(kind) + "#*")) out.push_back(g);
    return out;
  }

  Host host;
  EditorContext context;
  FakeControl control;
  Messages messages;
  PointFrame frame;
  CommandManager manager;
  CommandContext commandContext{manager, context, control, control, messages};
  PlaceServices& services = testing::placement(commandContext, frame);
  std::vector<ElementNo> points;
};

TEST_F(PointPlacement, OneColumnPerClickAndARefusalWhereOneStands) {
  manager.commandStart(54);
  EXPECT_EQ(host.comName, "柱配置");
  EXPECT_EQ(host.guide, "柱を配置する交点を指定してください");
  EXPECT_EQ(frame.shown, 5);
  click(10, -10);
  EXPECT_EQ(groups(5), std::vector<std::string>{"5#1#C#C1"});
  EXPECT_EQ(services.lastPutSpType, 3);
  // The point is no longer free: the information message, no failure message.
  click(0, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"柱配置 確認|指定位置には部位を配置できる通り芯交点がありません"});
  // Another section chosen between two clicks.
  frame.list = 1;
  text(model::kLindexChange);
  click(6000, 0);
  EXPECT_EQ(groups(5), (std::vector<std::string>{"5#1#C#C1", "5#2#C#C2"}));
  EXPECT_EQ(manager.depth(), 1);
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(frame.shown, -1);
}

TEST_F(PointPlacement, FootingUnderAnOffsetColumnTakesItsOffsetsAndTheLevel) {
  // A column 150 off its point.
  member::SpPutInf put;
  member::ClearMakeSpInf(put);
  put.CrossElm = points[1];
  put.Point.PosX = 150;
  auto ctx = services.build();
  ASSERT_EQ(member::MakeSpart(ctx, 5, put), 0);

  manager.commandStart(50);
  click(6000, 0);
  const auto footings = groups(1);
  ASSERT_EQ(footings.size(), 1u);
  member::SpartInf s;
  ASSERT_TRUE(member::GetSpartInf(context.plan, services.property, 0, 1, 1, s));
  EXPECT_EQ(s.PosX[0], 150);
  member::I4 id = 0;
  ASSERT_EQ(member::ReadSpUserArea(context.plan, services.property, s.ElmNo, 1, id), 0);
  EXPECT_EQ(services.property.current<member::SpFoundationInf>().Point.SL, "-1500");
}

TEST_F(PointPlacement, AreaPlacementSkipsTakenPointsAndBackspaceDropsTheFirstPoint) {
  frame.type = 1;
  manager.commandStart(54);
  EXPECT_EQ(host.guide, "柱配置領域の1点目を指定してください");
  click(-100, -100);
  EXPECT_EQ(control.rubber, 7);
  EXPECT_EQ(host.guide, "柱配置領域の2点目(対角点)を指定してください");
  text(kBackspace);
  EXPECT_EQ(host.guide, "柱配置領域の1点目を指定してください");
  EXPECT_EQ(control.rubber, 0);

  click(-100, -100);
  click(-99.5, -100);  // closer than 1: a beep, still waiting
  EXPECT_EQ(messages.beeps, 1);
  click(6100, 100);
  EXPECT_EQ(groups(5).size(), 2u);
  // Again over the same and one more point: only the new one gets a column.
  click(-100, -100);
  click(12100, 100);
  EXPECT_EQ(groups(5).size(), 3u);
  EXPECT_TRUE(messages.shown.empty());
  click(-100, -100);
  click(12100, 100);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"柱配置 確認|指定位置には部位を配置できる通り芯交点がありません"});
}

TEST_F(PointPlacement, AreaPlacementTakesGridIntersectionsOnly) {
  // Points a row above the others, each carrying its crossing flag (byte 6) and line relation
  // (byte 8) as the grid writes them.
  struct Case {
    int link, relation;
    bool placed;
  };
  const Case cases[] = {
      {0, 1, true},    // an X and a Y grid line cross there
      {1, 1, true},    // on both grid lines, whatever the flag says
      {0, 0, true},    // marked a crossing of grid lines
      {1, 2, false},   // an auxiliary line crossing an X grid line
      {1, 3, false},   // an auxiliary line crossing a Y grid line
      {1, 4, false},   // auxiliary lines only
      {-1, 0, false},  // a free point off every line
  };
  Document& d = context.plan;
  std::vector<ElementNo> row;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ElementNo p = d.addPoint({i * 3000.0, 50000});
    d.setLayer(p, 3);
    d.setUserI2(p, 0, 1);
    d.setUserI4(p, 2, 500 + static_cast<int>(i));
    d.setUserI2(p, 6, static_cast<std::int16_t>(cases[i].link));
    d.setUserI2(p, 8, static_cast<std::int16_t>(cases[i].relation));
    row.push_back(p);
  }
  frame.type = 1;
  manager.commandStart(54);
  click(-100, 49900);
  click(std::size(cases) * 3000.0, 50100);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    member::ConnectSpartList here;
    ASSERT_TRUE(member::GetBlnPointSpart(d, services.property, row[i], {20}, here, false));
    EXPECT_EQ(here.PlrCnt, cases[i].placed ? 1 : 0) << "link " << cases[i].link << ", relation " << cases[i].relation;
  }
  EXPECT_TRUE(messages.shown.empty());
  // A click of its own still puts a column on an auxiliary line's point.
  frame.type = 0;
  text(model::kPtTypeChange);
  click(9000, 50000);
  member::ConnectSpartList here;
  ASSERT_TRUE(member::GetBlnPointSpart(d, services.property, row[3], {20}, here, false));
  EXPECT_EQ(here.PlrCnt, 1);
}

TEST_F(PointPlacement, HiddenGridRefusesTheStart) {
  context.plan.setLayerFlags(member::kCrossPointLayer, false, false, true);
  manager.commandStart(50);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"基礎配置 確認|通り芯非表示の状態で部位配置を行うことは出来ません"});
  EXPECT_EQ(frame.shown, -1);
}

TEST_F(PointPlacement, TwoPointsInTheApertureAskAndCancellingFails) {
  manager.commandStart(50);
  click(20020, 0);  // the pick list asks; Esc chooses none
  EXPECT_EQ(manager.depth(), 1);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"基礎配置 不正|基礎配置に失敗しました"});
  EXPECT_TRUE(groups(1).empty());
  host.picks.buttons = {2};  // this time the highlighted one is taken
  click(20020, 0);
  EXPECT_EQ(groups(1).size(), 1u);
  EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace planeditor::commands::place
