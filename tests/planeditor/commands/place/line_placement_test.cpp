// Beam, wall, continuous footing and parapet placement driven through the command manager,
// messages answered by script.
#include "planeditor/commands/place/line_member_command.h"
#include "planeditor/commands/place/other_member_commands.h"
#include "planeditor/commands/place/sb_pillar_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <tuple>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/placement_frame.h"
#include "tests/planeditor/commands/place/place_fakes.h"
#include "tests/planeditor/support/command_fakes.h"
#include "tests/planeditor/support/recording_status.h"

namespace planeditor::commands::place {
namespace {

using namespace planeditor::model;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;

using testing::FakeControl;
using testing::Messages;

struct LineFrame : PlaceFrame {
  void setPutFrame(int kind) override { shown = kind; }
  int putType(int) const override { return type; }
  int listIdx(int) const override { return list; }
  std::string levelText() const override { return level; }
  int faceOption() const override { return face; }
  std::array<double, 2> openSizes(int) const override { return sizes; }
  std::array<double, 2> sizes{};
  int shown = -2;
  int type = 2;
  int list = 0;
  int face = 2;
  std::string level = "-50";
};

// The pick list's answers: each waiting step sends the next click (1 next candidate, 2 take the
// highlighted one); none left cancels.
using Host = tests::planeditor::RecordingHost;

// Grid lines y 0 and y 6000 (X direction) crossed by x 0, 6000, 12000 (Y direction); columns
// 600 square wherever asked.
class LinePlacement : public ::testing::Test {
 protected:
  LinePlacement() : manager(host, context.plan) {
    Document& d = context.plan;
    d.setLayerInfo(2, member::kGridLineLayer, false, true, true);
    d.setLayerInfo(3, member::kCrossPointLayer, false, true, true);
    d.setLayerInfo(4, member::kAuxLineLayer, false, true, true);
    d.setLayerInfo(20, "1_mark層", false, true, true);
    d.setLayerInfo(21, "1_element層", false, true, true);
    d.setLayerInfo(22, member::kMemberFillLayer, false, true, true);
    for (int j = 0; j < 2; ++j) yLines.push_back(line(2, {-1000, j * 6000.0}, {13000, j * 6000.0}, -2, j + 1));
    for (int i = 0; i < 3; ++i) xLines.push_back(line(2, {i * 6000.0, -1000}, {i * 6000.0, 7000}, -1, i + 1));
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) {
        d.setLayerInfo(3, member::kCrossPointLayer, true, true, true);
        const ElementNo p = d.addPoint({i * 6000.0, j * 6000.0});
        d.setUserI2(p, 0, 1);
        d.setUserI4(p, 2, 100 + j * 10 + i);
        d.setUserI2(p, 8, 1);
        points.push_back(p);
      }
    context.data.floors = {start::FloorInf{"1", "1", 20, 3000}};
    context.data.sections[start::kPlrList] = {testing::sectionEntry("C", "C1", {600, 0, 600, 0})};
    context.data.sections[start::kBmList] = {testing::sectionEntry("G", "G1", {300, 600, 0, 0, 0}), testing::sectionEntry("B", "B1", {250, 500, 0, 0, 0})};
    context.data.sections[start::kWalList] = {testing::sectionEntry("W", "W15", {150})};
    context.data.sections[start::kContFootingList] = {testing::sectionEntry("N", "N1", {800, 500})};
    context.data.sections[start::kParaList] = {testing::sectionEntry("Z", "Z1", {120})};
    context.data.sections[start::kStepList] = {testing::sectionEntry("K", "K1", {}), testing::sectionEntry("K", "K2", {})};
    context.data.sections[start::kSleeveList] = {testing::sectionEntry("Y", "Y100", {100, 0})};
    context.data.sections[start::kFitList] = {testing::sectionEntry("X", "AW1", {1800, 1200}), testing::sectionEntry("X", "AW2", {900, 900}),
                                       testing::sectionEntry("X", "AW3", {600, 600}), testing::sectionEntry("X", "SD1", {300, 2000})};
    context.data.sections[start::kFitList][3].type = 13;
    registerPlaceCommands(commandContext);
    host.manager = &manager;
  }
  ~LinePlacement() override { model::grid::forgetPlanGrid(context); }

  ElementNo line(int layer, Point a, Point b, short kind, int id) {
    Document& d = context.plan;
    d.setLayerInfo(layer, d.layerInfo(layer)->name, true, true, true);
    const ElementNo no = d.addLine(a, b);
    d.setUserI2(no, 0, kind);
    d.setUserI4(no, 2, id);
    return no;
  }
  void column(int point) {
    member::SpPutInf put;
    member::ClearMakeSpInf(put);
    put.CrossElm = points[static_cast<std::size_t>(point)];
    auto ctx = services.build();
    ASSERT_EQ(member::MakeSpart(ctx, member::kPillar, put), 0);
  }
  void click(double x, double y, short button = 1) { manager.commandEvent(Event::click(button, x, y, "0")); }
  void text(const std::string& t) { manager.commandEvent(Event::notice(t)); }
  std::vector<std::string> groups(int kind) { return context.plan.groupMatch(std::to_string(kind) + "#*"); }
  // The auxiliary lines of the plan (its layer 4).
  std::size_t auxLines() {
    std::size_t n = 0;
    for (const ElementNo no : context.plan.layerElements(4))
      if (context.plan.element(no)->type == platform::cad::ElementType::Line) ++n;
    return n;
  }
  template <class R>
  R record(int kind, member::I4 id) {
    member::SpartInf s;
    EXPECT_TRUE(member::GetSpartInf(context.plan, services.property, 0, id, kind, s));
    member::I4 read = 0;
    EXPECT_EQ(member::ReadSpUserArea(context.plan, services.property, s.ElmNo, kind, read), 0);
    return services.property.current<R>();
  }

  Host host;
  EditorContext context;
  FakeControl control;
  Messages messages;
  LineFrame frame;
  CommandManager manager;
  CommandContext commandContext{manager, context, control, control, messages};
  PlaceServices& services = testing::placement(commandContext, frame);
  std::vector<ElementNo> points, xLines, yLines;
};

TEST_F(LinePlacement, SingleBeamRunsFromColumnToColumnAndBackspaceTakesItBack) {
  for (int i = 0; i < 3; ++i) column(i);
  manager.commandStart(56);
  EXPECT_EQ(host.comName, "梁配置");
  EXPECT_EQ(host.guide, "梁を配置する通り芯を指定してください");
  EXPECT_EQ(frame.shown, 7);
  click(3000, 10);
  ASSERT_EQ(groups(7), std::vector<std::string>{"7#1#G#G1"});
  const auto b = record<member::SpBeamInf>(7, 1);
  EXPECT_NEAR(b.Line.EndX[0], 300, 1e-6);
  EXPECT_NEAR(b.Line.EndX[1], -300, 1e-6);
  EXPECT_EQ(b.Line.SL, (std::array<std::string, 2>{"-50", "-50"}));
  EXPECT_EQ(services.lastPutSpType, 4);
  EXPECT_TRUE(messages.shown.empty());
  // Again on the same span: already there.
  click(3000, -10);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"梁配置 確認|指定位置には既に梁が存在します"});
  // The next span, then two Backspaces take both back; a third does nothing.
  click(9000, 0);
  EXPECT_EQ(groups(7).size(), 2u);
  text(kBackspace);
  EXPECT_EQ(groups(7), std::vector<std::string>{"7#1#G#G1"});
  text(kBackspace);  // the refused attempt made nothing
  text(kBackspace);
  EXPECT_TRUE(groups(7).empty());
  EXPECT_TRUE(context.plan.groupElements("7#1#G#G1").empty());
  text(kBackspace);
  EXPECT_EQ(manager.depth(), 1);
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(frame.shown, -1);
}

TEST_F(LinePlacement, SingleBeamNeedsASupportOnBothSides) {
  column(0);
  manager.commandStart(56);
  click(3000, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"梁配置 確認|指定位置には部位を配置できる個所がありません"});
  EXPECT_TRUE(groups(7).empty());
  // A click on nothing only beeps.
  click(3000, 3000);
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(LinePlacement, AreaXPlacesOnlyAlongXGridLinesInside) {
  for (int i = 0; i < 6; ++i) column(i);
  frame.type = 0;
  manager.commandStart(56);
  EXPECT_EQ(host.guide, "梁配置領域の1点目を指定してください");
  click(-500, -500);
  EXPECT_EQ(control.rubber, 7);
  EXPECT_EQ(host.guide, "梁配置領域の2点目(対角点)を指定してください");
  click(6500, 6500);
  // y 0 and y 6000 between x 0 and 6000: two beams; nothing along the Y lines.
  EXPECT_EQ(groups(7).size(), 2u);
  for (const auto& g : groups(7)) {
    member::SpartInf s;
    ASSERT_TRUE(member::GetSpartInf(context.plan, services.property, context.plan.groupElements(g)[0], 0, 0, s));
    EXPECT_EQ(s.LineKind, -2);
  }
  EXPECT_TRUE(messages.shown.empty());
  // Corners closer than 1: the failure message.
  click(0, 0);
  click(0.5, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"梁配置 不正|梁配置に失敗しました"});
  // Area Y over the same columns.
  frame.type = 1;
  text(model::kPtTypeChange);
  click(-500, -500);
  click(12500, 6500);
  EXPECT_EQ(groups(7).size(), 5u);
}

TEST_F(LinePlacement, TwoMembersMakeOneBeamPerSpan) {
  for (int i = 0; i < 3; ++i) column(i);
  frame.type = 3;
  manager.commandStart(56);
  EXPECT_EQ(host.guide, "梁の始点側となる接続部位を指定してください");
  click(0, 290);  // on the first column's outline
  EXPECT_EQ(host.guide, "梁の終点側となる接続部位を指定してください");
  EXPECT_EQ(control.rubber, 1);
  click(12290, 0);
  EXPECT_EQ(groups(7).size(), 2u);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinePlacement, FaceAlignmentPutsTheBeamFlushWithTheColumnTops) {
  column(0);
  column(1);
  frame.face = 0;  // 柱(上左)
  manager.commandStart(56);
  click(3000, 0);
  const auto b = record<member::SpBeamInf>(7, 1);
  // A 300 beam under 600 columns: 150 up at both ends.
  EXPECT_NEAR(b.Line.EndY[0], 150, 1e-6);
  EXPECT_NEAR(b.Line.EndY[1], 150, 1e-6);
  // On the grid line nothing moves.
  EXPECT_EQ(GetFaceOffsetOnAxis(1, 300, 600, 600, 0, 0, -1), (std::pair<double, double>{150, 0}));
}

TEST_F(LinePlacement, ContinuousFootingChainAndItsRefusals) {
  frame.type = 1;
  manager.commandStart(51);
  EXPECT_EQ(host.comName, "連続基礎配置");
  EXPECT_EQ(host.guide, "連続基礎の始点側となる通り芯交点を指定してください");
  click(0, 0);
  EXPECT_EQ(host.guide, "連続基礎の終点側となる通り芯交点を指定してください");
  click(6000, 0);
  click(12000, 0);
  EXPECT_EQ(groups(2).size(), 2u);
  EXPECT_EQ(services.lastPutSpType, 10);
  // The same point twice: less than 1 apart, the failure message and a restart.
  click(12000, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"連続基礎配置 不正|連続基礎配置に失敗しました"});
  EXPECT_EQ(host.guide, "連続基礎の始点側となる通り芯交点を指定してください");
  // Two points with no line between them.
  click(0, 0);
  click(6000, 6000);
  EXPECT_EQ(messages.shown.back(), "連続基礎配置 確認|指定位置には通り芯が存在しない為、連続基礎を配置できません");
  // Right click ends the chain.
  click(0, 0, 2);
  EXPECT_EQ(host.guide, "連続基礎の始点側となる通り芯交点を指定してください");
  const auto f = record<member::SpAreaFoundationInf>(2, 1);
  EXPECT_EQ(f.Line.SL, (std::array<std::string, 2>{"-50", "-50"}));
}

TEST_F(LinePlacement, ParapetSingleNeedsBoundingParapets) {
  frame.type = 1;
  manager.commandStart(62);
  // Parapets along x 0 and x 12000, then a single one between them on y 0.
  click(0, 0);
  click(0, 6000);
  click(0, 0, 2);
  click(12000, 0);
  click(12000, 6000);
  frame.type = 0;
  text(model::kPtTypeChange);
  EXPECT_EQ(host.guide, "パラペットを配置する通り芯を指定してください");
  click(3000, 0);
  // From parapet to parapet: the crossing at x 6000 carries none and is passed over.
  ASSERT_EQ(groups(9).size(), 3u);
  const auto p = record<member::SpParapetInf>(9, 3);
  EXPECT_EQ(p.Line.PointNo, (std::array<member::I4, 2>{100, 102}));
  EXPECT_EQ(p.Line.SL, (std::array<std::string, 2>{"", ""}));
  click(9000, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"パラペット配置 確認|指定位置には既にパラペットが存在します"});
}

TEST_F(LinePlacement, WallsHaveNoCantileverAndStartOnlyWithTheGridShown) {
  frame.type = 5;
  manager.commandStart(59);
  click(0, 0);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"壁配置 不正|壁配置に失敗しました"});
  context.plan.setLayerFlags(member::kGridLineLayer, false, false, true);
  manager.commandStart(59);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(messages.shown.back(), "壁配置 確認|通り芯非表示の状態で部位配置を行うことは出来ません");
}

TEST_F(LinePlacement, WallBetweenColumnsOnTheGridLineRecordsThem) {
  column(0);
  column(1);
  frame.type = 2;
  manager.commandStart(59);
  click(3000, 0);
  ASSERT_EQ(groups(8).size(), 1u);
  const auto w = record<member::SpWallInf>(8, 1);
  EXPECT_EQ(w.Line.EndSpKind, (std::array<member::I2, 2>{5, 5}));
  EXPECT_EQ(w.Line.EndY, (std::array<double, 2>{0, 0}));
  EXPECT_EQ(w.Line.SL, (std::array<std::string, 2>{"", ""}));
}

TEST_F(LinePlacement, AWallBetweenFootingsTakesNoFacesFromColumnsOfTheSameIds) {
  // Footings 1 and 2 at x 0 and 6000 on y 0; columns 1 and 2 on the other grid line, 100 off
  // their points along Y.
  context.data.sections[start::kFootingList] = {testing::sectionEntry("F", "F1", {2000, 2000, 0, 0, 0, 0})};
  for (int i = 0; i < 2; ++i) {
    member::SpPutInf put;
    member::ClearMakeSpInf(put);
    put.CrossElm = points[static_cast<std::size_t>(i)];
    auto ctx = services.build();
    ASSERT_EQ(member::MakeSpart(ctx, member::kFoundation, put), 0);
  }
  for (int i = 3; i < 5; ++i) {
    member::SpPutInf put;
    member::ClearMakeSpInf(put);
    put.CrossElm = points[static_cast<std::size_t>(i)];
    put.Point.PosY = 100;
    auto ctx = services.build();
    ASSERT_EQ(member::MakeSpart(ctx, member::kPillar, put), 0);
  }
  frame.type = 2;
  frame.face = 3;  // 柱(芯)
  manager.commandStart(59);
  click(3000, 0);
  ASSERT_EQ(groups(8).size(), 1u);
  const auto w = record<member::SpWallInf>(8, 1);
  EXPECT_EQ(w.Line.EndSpKind, (std::array<member::I2, 2>{1, 1}));
  EXPECT_EQ(w.Line.EndY, (std::array<double, 2>{0, 0}));
}

TEST_F(LinePlacement, FreeBeamChainMakesItsOwnPointAndLineAndBackspaceRemovesThem) {
  frame.type = 4;
  manager.commandStart(56);
  click(0, 0);
  EXPECT_TRUE(services.keyOn);
  // Nothing placed yet: Backspace takes nothing back and the chain keeps its start.
  text(kBackspace);
  EXPECT_EQ(host.guide, "梁の終点側となる通り芯交点を指定してください");
  EXPECT_TRUE(services.keyOn);
  const auto before = context.plan.elementCount();
  // Into open space: a free point and an auxiliary line through both ends.
  click(3000, 3000);
  ASSERT_EQ(groups(7).size(), 1u);
  EXPECT_GT(context.plan.elementCount(), before);
  const auto b = record<member::SpBeamInf>(7, 1);
  EXPECT_EQ(b.Line.EndSpKind, (std::array<member::I2, 2>{0, 0}));
  EXPECT_EQ(b.Line.LineKind, 4);
  text(kBackspace);
  EXPECT_TRUE(groups(7).empty());
  EXPECT_FALSE(member::FindBline(context.plan, 4, b.Line.LineNo));
  EXPECT_FALSE(member::GetCrospInf(context.plan, 0, b.Line.PointNo[1]));
}

TEST_F(LinePlacement, StairsGoWhereClickedWithTheSectionChosenThen) {
  manager.commandStart(61);
  EXPECT_EQ(host.comName, "階段配置");
  EXPECT_EQ(host.guide, "階段の配置位置を指定してください");
  click(1000, 1000);
  click(1000, 1000);  // no test for stairs standing there
  frame.list = 1;
  text(model::kLindexChange);
  text(kBackspace);  // ignored
  click(2000, 1000);
  EXPECT_EQ(groups(10), (std::vector<std::string>{"10#1#K#K1", "10#2#K#K1", "10#3#K#K2"}));
  EXPECT_EQ(services.lastPutSpType, 12);
  // No stairs section: the failure message, and the command stays.
  frame.list = 5;
  text(model::kLindexChange);
  click(3000, 1000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"階段配置 不正|階段配置に失敗しました"});
  EXPECT_EQ(manager.depth(), 1);
}

TEST_F(LinePlacement, AFifthSleeveOnOneBeamIsRefused) {
  column(0);
  column(1);
  manager.commandStart(56);
  click(3000, 0);
  manager.commandEvent(Event::cancel());
  // No sleeve entry chosen: the size message at every click.
  frame.list = -1;
  manager.commandStart(63);
  EXPECT_EQ(host.guide, kSleeveSizeFirst);
  click(1000, 140);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"スリーブ配置 確認|" + std::string(kSleeveSizeFirst)});
  frame.list = 0;
  text(model::kLindexChange);
  for (int i = 0; i < 5; ++i) click(1000 + i * 800, 140);  // on the beam's outline
  EXPECT_EQ(context.plan.groupMatch("15#*").size(), 4u);
  EXPECT_EQ(messages.shown.back(), "指定の梁への配置は出来ません\r\n(一つの梁に対して配置可能なスリーブは4つまでです)");
  // Between beams: nothing there.
  click(3000, 3000);
  EXPECT_EQ(messages.shown.back(), "スリーブ配置 不正|指定位置にはスリーブを配置できません");
  EXPECT_EQ(services.lastPutSpType, 13);
}

TEST_F(LinePlacement, SleevesWaitForABeam) {
  manager.commandStart(63);
  EXPECT_EQ(manager.depth(), 0);  // no beam on the storey: ended without a word
  EXPECT_TRUE(messages.shown.empty());
}

class OpeningPlacement : public LinePlacement {
 protected:
  OpeningPlacement() {
    column(0);
    column(1);
    frame.type = 2;
    manager.commandStart(59);
    click(3000, 0);
    manager.commandEvent(Event::cancel());
    services.askWallPosition = [this](int initial) -> std::optional<int> {
      asked.push_back(initial);
      if (answers.empty()) return std::nullopt;
      const int a = answers.front();
      answers.pop_front();
      return a;
    };
  }
  std::vector<int> asked;
  std::deque<int> answers;
};

TEST_F(OpeningPlacement, ByFittingAtTheChosenPositionWhichStaysForTheNext) {
  frame.type = 0;  // 建具
  frame.list = 0;
  manager.commandStart(60);
  EXPECT_EQ(host.comName, "開口部配置");
  EXPECT_EQ(host.guide, "開口部の配置位置を指定してください");
  answers = {7};
  click(2000, 75);  // on the wall's outline
  answers = {7};
  click(4000, 75);
  EXPECT_EQ(asked, (std::vector<int>{4, 7}));
  ASSERT_EQ(context.plan.groupMatch("12#*").size(), 2u);
  const auto r = record<member::SpOpenWallInf>(12, 1);
  EXPECT_EQ(r.WopPosi, 8);
  EXPECT_EQ(r.Sect.Symbol, "AW1");
  EXPECT_EQ(services.lastPutSpType, 7);
  // Cancelling the position places nothing and says nothing.
  click(3000, 75);
  EXPECT_EQ(context.plan.groupMatch("12#*").size(), 2u);
  EXPECT_TRUE(messages.shown.empty());
  // Beside every wall.
  answers = {0};
  click(3000, 3000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"開口部配置 不正|指定位置には開口部を配置できません"});
}

// The storey's walls and beams are collected under the progress window.
TEST_F(OpeningPlacement, TheHostsAreCollectedUnderTheProgressWindow) {
  frame.type = 2;
  manager.commandStart(56);
  click(3000, 0);
  manager.commandEvent(Event::cancel());
  ASSERT_EQ(groups(7).size(), 1u);
  auto status = std::make_shared<tests::planeditor::RecordingStatus>();
  context.status = status;
  for (const int command : {60, 63}) {
    SCOPED_TRACE(command);
    status->log.clear();
    frame.type = 0;
    manager.commandStart(command);
    EXPECT_EQ(manager.depth(), 1);
    EXPECT_EQ(status->log,
              (std::vector<std::string>{"open ･･･必要情報確認中です･･･しばらくお待ちください", "100 ", "close"}));
    manager.commandEvent(Event::cancel());
  }
}

TEST_F(OpeningPlacement, BySizeWaitsForItsSizes) {
  frame.type = 1;  // 寸法
  manager.commandStart(60);
  EXPECT_EQ(host.guide, kOpeningSizeFirst);
  click(2000, 75);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"開口部配置 確認|" + std::string(kOpeningSizeFirst)});
  frame.sizes = {900, 2000};
  text(model::kSpSizeChgOk);
  EXPECT_EQ(host.guide, "開口部の配置位置を指定してください");
  answers = {4};
  click(2000, 75);
  ASSERT_EQ(context.plan.groupMatch("11#*"), std::vector<std::string>{"11#1#開口"});
  const auto r = record<member::SpOpenWallInf>(11, 1);
  EXPECT_EQ(r.SpSize, (std::array<double, 2>{900, 2000}));
  EXPECT_EQ(r.HostSpId, 1);
}

TEST_F(OpeningPlacement, DrivenClicksCarryTheirDataAndTakeNoPosition) {
  frame.type = 0;
  manager.commandStart(60);
  auto* cmd = dynamic_cast<OpenWallCommand*>(manager.top().get());
  ASSERT_NE(cmd, nullptr);
  cmd->putType = 1;
  cmd->drivenListIdx = -1;
  manager.commandEvent(Event::click(1, 2000, 75, "900,2000,0"));
  EXPECT_EQ(cmd->newGroup, "11#1#開口");
  EXPECT_TRUE(asked.empty());
  auto r = record<member::SpOpenWallInf>(11, 1);
  EXPECT_EQ(r.SpSize, (std::array<double, 2>{900, 2000}));
  EXPECT_EQ(r.WopPosi, 5);
  // By fitting 3 (type 13: twice as wide), naming the wall by its id.
  cmd->drivenListIdx = 3;
  frame.type = 1;
  manager.commandEvent(Event::click(1, 4000, 500, "0,0,1"));
  EXPECT_EQ(cmd->newGroup, "12#1#X#SD1");
  r = record<member::SpOpenWallInf>(12, 1);
  EXPECT_EQ(r.SpSize[0], 600);
  // Text that is no number: sizes 0, the opening cannot be built.
  cmd->drivenListIdx = -1;
  manager.commandEvent(Event::click(1, 2000, 75, "abc,2000,0"));
  EXPECT_EQ(context.plan.groupMatch("11#*").size(), 1u);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back(), "開口部配置 不正|開口部配置に失敗しました");
}

TEST_F(LinePlacement, SetBackColumnByPointsAndByDistance) {
  column(4);
  frame.type = 1;  // 点指定
  manager.commandStart(55);
  EXPECT_EQ(host.comName, "SB柱配置");
  EXPECT_EQ(host.guide, kSBFootGuide);
  // A column's intersection cannot take the foot.
  click(6000, 6000);
  EXPECT_EQ(messages.shown.back(),
            "SB柱配置 確認|指定位置には既に柱(又はSB柱柱脚部)が存在します。SB柱の柱脚部として指定することは出来ません");
  click(0, 0);
  EXPECT_EQ(host.guide, "SB柱(柱頭部)を配置する交点2を指定してください");
  EXPECT_EQ(control.rubber, 1);
  click(0, 0);
  EXPECT_EQ(messages.shown.back(), "SB柱配置 確認|柱脚部と同一点です。柱頭部位置として指定する事は出来ません");
  click(0, 6000);
  ASSERT_EQ(groups(6), std::vector<std::string>{"6#1#C#C1"});
  EXPECT_EQ(services.lastPutSpType, 3);
  // By distance: the head 600 right of (6000, 0), where no intersection lies: a new point.
  frame.type = 0;
  text(model::kPtTypeChange);
  std::vector<std::array<double, 2>> shown;
  services.askSBHead = [&](std::array<double, 2> last) -> std::optional<std::array<double, 2>> {
    shown.push_back(last);
    return std::array<double, 2>{600, 0};
  };
  services.askSBOffsets = [](int) -> std::optional<SBOffsets> { return SBOffsets{{0, 0}, {0, 0}, 1500}; };
  click(6000, 0);
  ASSERT_EQ(groups(6).size(), 2u);
  EXPECT_EQ(shown, (std::vector<std::array<double, 2>>{{0, 0}}));
  // Cancelled offsets: nothing built, nothing said.
  services.askSBOffsets = [](int) -> std::optional<SBOffsets> { return std::nullopt; };
  const auto said = messages.shown.size();
  click(12000, 0);
  EXPECT_EQ(groups(6).size(), 2u);
  EXPECT_EQ(messages.shown.size(), said);
}

}  // namespace
}  // namespace planeditor::commands::place

namespace planeditor::commands::place {
namespace {

// The head questions of the placement by distance stand under the command's title; two
// intersections where the distances land are offered to choose from.
TEST_F(LinePlacement, SetBackHeadQuestionsAreTitledAndCloseIntersectionsOffered) {
  Document& d = context.plan;
  const ElementNo near = d.addPoint({6030, 0});
  d.setUserI2(near, 0, 1);
  d.setUserI4(near, 2, 190);
  d.setUserI2(near, 8, 1);
  frame.type = 0;
  manager.commandStart(55);
  services.askSBOffsets = [](int) -> std::optional<SBOffsets> { return SBOffsets{{0, 0}, {0, 0}, 1500}; };
  const struct {
    Point foot;
    std::array<double, 2> distance;
    const char* question;
    int choices;  // pick-list waits
  } cases[] = {
      {{0, 0}, {600, 0}, "指定位置に柱頭部を配置(新規交点を作成)しても宜しいですか？", 0},
      {{0, 6000}, {6000, 0}, "指定した位置には既存交点が存在します。この交点に柱頭部を配置して宜しいですか？", 0},
      {{12000, 6000}, {-5985, -6000}, "指定した位置には既存交点が存在します。この交点に柱頭部を配置して宜しいですか？", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    services.askSBHead = [&](std::array<double, 2>) -> std::optional<std::array<double, 2>> { return c.distance; };
    messages.asked.clear();
    host.picks.waits = 0;
    host.picks.buttons = {1, 2};  // the second candidate
    const auto before = groups(6).size();
    click(c.foot.x, c.foot.y);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0], std::string("SB柱配置 確認|") + c.question);
    EXPECT_EQ(host.picks.waits, c.choices);
    EXPECT_EQ(groups(6).size(), before + 1);
  }
}

// Point by point, a head click that meets no intersection fails the column and starts again at
// the foot.
TEST_F(LinePlacement, ASetBackHeadClickOnNoIntersectionFails) {
  frame.type = 1;
  manager.commandStart(55);
  click(0, 0);
  EXPECT_EQ(host.guide, "SB柱(柱頭部)を配置する交点2を指定してください");
  click(3000, 3000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"SB柱配置 不正|SB柱配置に失敗しました"});
  EXPECT_EQ(host.guide, kSBFootGuide);
  EXPECT_EQ(control.rubber, 0);
  EXPECT_TRUE(groups(6).empty());
}

// Beam and wall chains take the arrow keys' distance input and move the Shift snap to each new
// start, and their end switches the snap off; the continuous footing and parapet chains leave
// the arrow keys to scrolling the view.
TEST_F(LinePlacement, OnlyBeamAndWallChainsTakeKeyInputAndTheirSnapFollowsEachStart) {
  const struct {
    int command;
    int type;
    int kind;
    bool keys;
  } cases[] = {{56, 4, 7, true}, {59, 4, 8, true}, {51, 1, 2, false}, {62, 1, 9, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    frame.type = c.type;
    manager.commandStart(c.command);
    click(0, 0);
    EXPECT_EQ(services.keyOn, c.keys);
    if (c.keys) control.snapping = true;  // Shift held down from here on
    control.angleBase = {-1, -1};
    click(6000, 0);
    EXPECT_EQ(groups(c.kind).size(), 1u);
    EXPECT_EQ(services.keyOn, c.keys);
    if (c.keys) {
      EXPECT_EQ(control.angleBase.x, 6000);
      EXPECT_EQ(control.angleBase.y, 0);
      EXPECT_EQ(control.angleStep, 45);
    }
    manager.commandEvent(Event::cancel());
    EXPECT_EQ(manager.depth(), 0);
    EXPECT_FALSE(services.keyOn);
    EXPECT_FALSE(control.snapping);
  }
}

TEST_F(LinePlacement, AFreeChainJoinsItsCornersAndBackspaceUndoesTheJoin) {
  frame.type = 4;
  manager.commandStart(56);
  click(0, 0);
  click(6000, 0);
  const auto alone = record<member::SpBeamInf>(7, 1);
  EXPECT_EQ(alone.Line.EndSpKind[1], 0);
  // Chain A-B-C turns at B: the first beam runs on to the second one's far face.
  click(6000, 6000);
  ASSERT_EQ(groups(7).size(), 2u);
  const auto a = record<member::SpBeamInf>(7, 1), b = record<member::SpBeamInf>(7, 2);
  EXPECT_EQ(a.Line.EndSpKind[1], 7);
  EXPECT_EQ(a.Line.EndSpId[1], 2);
  EXPECT_NEAR(a.Line.EndX[1], 150, 1e-6);
  EXPECT_EQ(b.Line.EndSpKind[0], 7);
  EXPECT_EQ(b.Line.EndSpId[0], 1);
  // Back to B a beam lies there already; that attempt is an entry of its own for Backspace.
  click(6000, 0);
  text(kBackspace);
  text(kBackspace);
  ASSERT_EQ(groups(7).size(), 1u);
  const auto back = record<member::SpBeamInf>(7, 1);
  EXPECT_EQ(back.Line.EndSpKind[1], 0);
  EXPECT_EQ(back.Line.EndSpId[1], 0);
  EXPECT_NEAR(back.Line.EndX[1], alone.Line.EndX[1], 1e-6);
}

// A chain back along a nearly level line of an earlier chain finds that line, whichever side of
// the horizontal it slopes to: the member there is refused and no second line is made.
struct ChainBack {
  int command;
  int kind;
  const char* refusal;
  double y;
};
void PrintTo(const ChainBack& c, std::ostream* os) { *os << "command " << c.command << " to y " << c.y; }

class ChainBackAlongANearlyLevelLine : public LinePlacement, public ::testing::WithParamInterface<ChainBack> {};

TEST_P(ChainBackAlongANearlyLevelLine, FindsItAndMakesNoSecondLineNorMember) {
  const ChainBack& c = GetParam();
  frame.type = 4;
  manager.commandStart(c.command);
  click(12000, 0);
  click(3000, c.y);
  ASSERT_EQ(groups(c.kind).size(), 1u);
  ASSERT_EQ(auxLines(), 1u);
  click(3000, c.y, 2);  // the chain ends
  click(3000, c.y);
  click(12000, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{c.refusal});
  EXPECT_EQ(host.picks.waits, 0);
  EXPECT_EQ(groups(c.kind).size(), 1u);
  EXPECT_EQ(auxLines(), 1u);
  // Both attempts taken back: nothing of them is left.
  text(kBackspace);
  text(kBackspace);
  EXPECT_TRUE(groups(c.kind).empty());
  EXPECT_EQ(auxLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BeamsAndWalls, ChainBackAlongANearlyLevelLine,
                         ::testing::Values(ChainBack{56, 7, "梁配置 確認|指定位置には既に梁が存在します", 63},
                                           ChainBack{56, 7, "梁配置 確認|指定位置には既に梁が存在します", -63},
                                           ChainBack{59, 8, "壁配置 確認|指定位置には既に壁が存在します", 63},
                                           ChainBack{59, 8, "壁配置 確認|指定位置には既に壁が存在します", -63}));

// A chain from a point of a line sloping 1.5 degrees, at 0.8 degrees the same side of the
// horizontal, runs along that line (within 1 degree): refused, whichever side it slopes to.
struct ChainBeside {
  int command, kind;
  const char* failure;
  double side;  // 1 up to the right, -1 down
};
void PrintTo(const ChainBeside& c, std::ostream* os) { *os << "command " << c.command << " side " << c.side; }

class ChainBesideASlopingLine : public LinePlacement, public ::testing::WithParamInterface<ChainBeside> {};

TEST_P(ChainBesideASlopingLine, IsRefusedAsADuplicateLine) {
  const ChainBeside& c = GetParam();
  frame.type = 4;
  manager.commandStart(c.command);
  click(6000, 0);
  click(3000, 3000);  // a free point off every grid line
  click(3000, 3000, 2);
  click(3000, 3000);
  click(9000, 3000 + c.side * 157);  // 1.5 degrees
  click(9000, 3000 + c.side * 157, 2);
  ASSERT_EQ(groups(c.kind).size(), 2u);
  ASSERT_EQ(auxLines(), 2u);
  click(3000, 3000);
  click(9000, 3000 + c.side * 84);  // 0.8 degrees
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kDuplicateLine, c.failure}));
  EXPECT_EQ(groups(c.kind).size(), 2u);
  EXPECT_EQ(auxLines(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BeamsAndWalls, ChainBesideASlopingLine,
                         ::testing::Values(ChainBeside{56, 7, "梁配置 不正|梁配置に失敗しました", 1},
                                           ChainBeside{56, 7, "梁配置 不正|梁配置に失敗しました", -1},
                                           ChainBeside{59, 8, "壁配置 不正|壁配置に失敗しました", 1},
                                           ChainBeside{59, 8, "壁配置 不正|壁配置に失敗しました", -1}));

TEST_F(LinePlacement, AFreeChainGoingStraightOnIsNotJoined) {
  frame.type = 4;
  manager.commandStart(56);
  click(0, 0);
  click(6000, 0);
  click(12000, 0);
  ASSERT_EQ(groups(7).size(), 2u);
  EXPECT_EQ(record<member::SpBeamInf>(7, 1).Line.EndSpKind[1], 0);
  EXPECT_EQ(record<member::SpBeamInf>(7, 2).Line.EndSpKind[0], 0);
}

}  // namespace
}  // namespace planeditor::commands::place

namespace planeditor::commands::place {
namespace {

class ParallelPlacement : public LinePlacement {
 protected:
  void beamOn(ElementNo line, int a, int b) {
    member::SpPutInf put;
    member::ClearMakeSpInf(put);
    put.LineElm = line;
    put.PointElm = {points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(b)]};
    auto ctx = services.build();
    ASSERT_EQ(member::MakeSpart(ctx, member::kBeam, put), 0);
  }
};

TEST_F(ParallelPlacement, ABeamBetweenTwoParallelBeamsAtTheDistanceGiven) {
  beamOn(xLines[0], 0, 3);  // x 0, id 1
  beamOn(xLines[1], 1, 4);  // x 6000, id 2
  beamOn(yLines[0], 0, 1);  // y 0, id 3
  int asked = 0;
  services.askParallelDistance = [&]() -> std::optional<double> {
    ++asked;
    return 2500.0;
  };
  frame.type = 6;
  manager.commandStart(56);
  EXPECT_EQ(host.guide, "梁の始点側となる接続部位を指定してください");
  click(0, 3000);
  EXPECT_EQ(host.guide, "梁の終点側となる接続部位を指定してください");
  // A member at an angle to the first: a beep, and the command still waits.
  click(3000, 0);
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_EQ(asked, 0);
  click(6000, 3000);
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(groups(7).size(), 4u);
  const auto r = record<member::SpBeamInf>(7, 4);
  EXPECT_EQ(r.Line.EndSpKind, (std::array<member::I2, 2>{7, 7}));
  EXPECT_EQ(r.Line.EndSpId, (std::array<member::I4, 2>{1, 2}));
  const auto a = member::GetCrospInf(context.plan, 0, r.Line.PointNo[0]);
  const auto b = member::GetCrospInf(context.plan, 0, r.Line.PointNo[1]);
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(a->X, 0, 1e-6);
  EXPECT_NEAR(a->Y, 2500, 1e-6);
  EXPECT_NEAR(b->X, 6000, 1e-6);
  EXPECT_NEAR(b->Y, 2500, 1e-6);
  EXPECT_NEAR(r.Line.EndX[0], 150, 1e-6);
  EXPECT_NEAR(r.Line.EndX[1], -150, 1e-6);
  EXPECT_EQ(host.guide, "梁の始点側となる接続部位を指定してください");
}

// Two nearly level members within 1 degree of each other are parallel whichever side of the
// horizontal each slopes to (a member is stored from left to right or from bottom to top).
class NearlyLevelParallel : public ParallelPlacement, public ::testing::WithParamInterface<double> {};

TEST_P(NearlyLevelParallel, MembersSlopingEitherWayAreParallel) {
  const double rise = GetParam();
  frame.type = 4;
  manager.commandStart(56);
  click(0, 0);
  click(9000, 60);  // 0.38 degrees up
  click(9000, 60, 2);
  click(12000, 6000);
  click(3000, 6000 + rise);
  ASSERT_EQ(groups(7).size(), 2u);
  services.askParallelDistance = []() -> std::optional<double> { return 5000.0; };
  frame.type = 6;
  text(model::kPtTypeChange);
  click(4500, 30);
  click(7500, 6000 + rise / 2);
  EXPECT_EQ(messages.beeps, 0);
  ASSERT_EQ(groups(7).size(), 3u);
  EXPECT_EQ(record<member::SpBeamInf>(7, 3).Line.EndSpId, (std::array<member::I4, 2>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(UpAndDown, NearlyLevelParallel, ::testing::Values(90.0, -90.0));

TEST_F(ParallelPlacement, AWallTakesTheMemberAtItsFarEnd) {
  for (const auto& [line, a, b] : {std::tuple{xLines[0], 0, 3}, std::tuple{xLines[1], 1, 4}}) {
    member::SpPutInf put;
    member::ClearMakeSpInf(put);
    put.LineElm = line;
    put.PointElm = {points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(b)]};
    auto ctx = services.build();
    ASSERT_EQ(member::MakeSpart(ctx, member::kWall, put), 0);
  }
  // The far end's member is picked at the foot, here at its label.
  services.askParallelDistance = []() -> std::optional<double> { return 3000.0; };
  frame.type = 6;
  manager.commandStart(59);
  click(0, 3000);
  EXPECT_EQ(host.guide, "壁の終点側となる接続部位を指定してください");
  click(6000, 3000);
  EXPECT_EQ(messages.beeps, 0);
  ASSERT_EQ(groups(8).size(), 3u);
  const auto r = record<member::SpWallInf>(8, 3);
  EXPECT_EQ(r.Line.EndSpKind, (std::array<member::I2, 2>{8, 8}));
  EXPECT_EQ(r.Line.EndSpId, (std::array<member::I4, 2>{1, 2}));
  EXPECT_NEAR(r.Line.EndX[0], 75, 1e-6);
  EXPECT_NEAR(r.Line.EndX[1], -75, 1e-6);
}

TEST_F(ParallelPlacement, ACancelledDistanceMakesNothing) {
  beamOn(xLines[0], 0, 3);
  beamOn(xLines[1], 1, 4);
  frame.type = 6;
  manager.commandStart(56);
  click(0, 3000);
  click(6000, 3000);
  EXPECT_EQ(groups(7).size(), 2u);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(host.guide, "梁の始点側となる接続部位を指定してください");
}

}  // namespace
}  // namespace planeditor::commands::place

namespace planeditor::commands::place {
namespace {

// The line-member picks go through the shared picker: several candidates open the pick list.
TEST_F(LinePlacement, AGridLineUnderAnAuxiliaryLineIsOfferedFirstAndCancellingIsAMiss) {
  column(0);
  column(1);
  line(4, {-1000, 0}, {13000, 0}, 3, 1);  // an auxiliary line over the grid line y 0
  manager.commandStart(56);
  click(3000, 0);
  EXPECT_EQ(host.picks.waits, 1);
  EXPECT_TRUE(groups(7).empty());
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_TRUE(messages.shown.empty());
  // Taking the first candidate: the grid line.
  host.picks.buttons = {2};
  click(3000, 0);
  ASSERT_EQ(groups(7).size(), 1u);
  EXPECT_EQ(record<member::SpBeamInf>(7, 1).Line.LineKind, -2);
  text(kBackspace);
  // Stepping once: the auxiliary line.
  host.picks.buttons = {1, 2};
  click(3000, 0);
  ASSERT_EQ(groups(7).size(), 1u);
  EXPECT_EQ(record<member::SpBeamInf>(7, 2).Line.LineKind, 3);
}

TEST_F(LinePlacement, BeamsAlsoFindAuxiliaryLinesHiddenOnTheStoreyWallsDoNot) {
  column(0);
  column(1);
  const ElementNo aux = line(4, {-1000, 0}, {13000, 0}, 3, 1);
  // The storey's entry in the grid model, which keeps the lines hidden on it.
  auto& floors = model::grid::planGrid(context).model.floors;
  floors.resize(1);
  floors[0].floorKey = static_cast<std::int16_t>(model::grid::currentFloor(context).key);
  auto& grid = model::grid::planGridOps(context);
  ASSERT_TRUE(grid.setHlineState(model::grid::currentFloor(context), true, {aux}));
  ASSERT_FALSE(context.plan.element(aux)->visible);
  // A wall sees only the grid line.
  frame.type = 2;
  manager.commandStart(59);
  click(3000, 0);
  EXPECT_EQ(host.picks.waits, 0);
  ASSERT_EQ(groups(8).size(), 1u);
  manager.commandEvent(Event::cancel());
  // A beam is offered both; the beam made on the hidden line shows it on the storey again.
  manager.commandStart(56);
  host.picks.buttons = {1, 2};
  click(3000, 0);
  EXPECT_EQ(host.picks.waits, 2);
  ASSERT_EQ(groups(7).size(), 1u);
  EXPECT_EQ(record<member::SpBeamInf>(7, 1).Line.LineKind, 3);
  EXPECT_TRUE(context.plan.element(aux)->visible);
  std::vector<bool> states;
  ASSERT_TRUE(grid.setHlineDisp(model::grid::currentFloor(context), {aux}, false, states, true));
  EXPECT_EQ(states, std::vector<bool>{false});
}

TEST_F(LinePlacement, ALineMemberShowsItsAuxiliaryLineOnTheStoreyAgain) {
  // An auxiliary line hidden on the storey but on screen (as while the hidden lines are shown
  // for a pick): a member made on it leaves it shown there, so it stays after the next reset.
  for (const int kind : {member::kAreaFoundation, member::kBeam, member::kWall, member::kParapet}) {
    SCOPED_TRACE(kind);
    const double y = 2000 + 100.0 * kind;
    const ElementNo aux = line(4, {-1000, y}, {13000, y}, 3, kind);
    auto& floors = model::grid::planGrid(context).model.floors;
    floors.resize(1);
    floors[0].floorKey = static_cast<std::int16_t>(model::grid::currentFloor(context).key);
    auto& grid = model::grid::planGridOps(context);
    const auto storey = model::grid::currentFloor(context);
    ASSERT_TRUE(grid.setHlineState(storey, true, {aux}));
    context.plan.setVisible(aux, true);
    std::array<ElementNo, 2> ends{};
    for (int i = 0; i < 2; ++i) {
      Document& d = context.plan;
      d.setLayerInfo(3, member::kCrossPointLayer, true, true, true);
      ends[static_cast<std::size_t>(i)] = d.addPoint({i * 6000.0, y});
      d.setUserI2(ends[static_cast<std::size_t>(i)], 0, 1);
      d.setUserI4(ends[static_cast<std::size_t>(i)], 2, 500 + kind * 10 + i);
      d.setUserI2(ends[static_cast<std::size_t>(i)], 8, 1);
    }
    member::SpPutInf put;
    member::ClearMakeSpInf(put);
    put.LineElm = aux;
    put.PointElm = ends;
    auto ctx = services.build();
    ASSERT_EQ(member::MakeSpart(ctx, kind, put), 0);
    ASSERT_TRUE(grid.resetHlineAttr(storey));
    EXPECT_TRUE(context.plan.element(aux)->visible);
    std::vector<bool> states;
    ASSERT_TRUE(grid.setHlineDisp(storey, {aux}, false, states, true));
    EXPECT_EQ(states, std::vector<bool>{false});
  }
}

TEST_F(LinePlacement, AHiddenAuxiliaryLineOfAStoreyTheGridKeepsNoEntryForIsHiddenAgain) {
  column(0);
  column(1);
  const ElementNo aux = line(4, {-1000, 0}, {13000, 0}, 3, 1);
  context.plan.setVisible(aux, false);
  manager.commandStart(56);
  click(3000, 0);  // both offered, the list cancelled
  EXPECT_EQ(host.picks.waits, 1);
  EXPECT_FALSE(context.plan.element(aux)->visible);
}

TEST_F(LinePlacement, AMemberPickTakesTheMembersGroupAndItsAttachPoint) {
  for (int i = 0; i < 3; ++i) column(i);
  // A beam from x 0 to 6000 on y 0.
  manager.commandStart(56);
  click(3000, 0);
  ASSERT_EQ(groups(7).size(), 1u);
  frame.type = 3;
  text(model::kPtTypeChange);
  // Picked on its outline nearer x 6000, it attaches at that intersection, and the whole beam
  // is highlighted, its fill aside.
  click(4500, 150);
  EXPECT_EQ(host.guide, "梁の終点側となる接続部位を指定してください");
  EXPECT_EQ(control.fixed.x, 6000);
  EXPECT_EQ(control.fixed.y, 0);
  std::vector<ElementNo> beam;
  for (const ElementNo no : context.plan.groupElements("7#1#G#G1"))
    if (context.plan.element(no)->type != platform::cad::ElementType::Fill) beam.push_back(no);
  auto selected = context.plan.selectElements();
  std::sort(selected.begin(), selected.end());
  std::sort(beam.begin(), beam.end());
  EXPECT_EQ(selected, beam);
  // Then the column at x 12000: a beam from the first beam's end to it.
  click(12290, 0);
  ASSERT_EQ(groups(7).size(), 2u);
  const auto b = record<member::SpBeamInf>(7, 2);
  EXPECT_EQ(b.Line.PointNo, (std::array<member::I4, 2>{101, 102}));
  EXPECT_EQ(b.Line.EndSpKind, (std::array<member::I2, 2>{7, 5}));
  // Walls take no beam as an end member: a pick on the beam finds nothing and beeps.
  manager.commandEvent(Event::cancel());
  manager.commandStart(59);
  const int beeps = messages.beeps;
  click(4500, 150);
  EXPECT_EQ(messages.beeps, beeps + 1);
  EXPECT_EQ(host.guide, "壁の始点側となる接続部位を指定してください");
}

}  // namespace
}  // namespace planeditor::commands::place
