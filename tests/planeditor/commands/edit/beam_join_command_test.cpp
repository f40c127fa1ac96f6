// Beam join (80) driven through the command manager: columns at x 0, 6000, 12000 and 18000 on
// y 0, the fixture's beam 1 (G1, with its sleeve) from 0 to 6000, beam 2 from 6000 to 12000.
#include "planeditor/commands/edit/beam_join_command.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "tests/planeditor/commands/edit/edit_fixture.h"

namespace planeditor::commands::edit {
namespace {

namespace m = model::member;

class BeamJoinTest : public testing::EditFixture {
 public:
  BeamJoinTest() {
    // B1 for beams of another section, 未 for a beam of none.
    context.data.sections[model::start::kBmList].push_back(testing::sectionEntry("B", "B1", {250, 500, 0, 0, 0}));
    context.data.sections[model::start::kBmList].push_back(testing::sectionEntry("FG", "未", {350, 700, 0, 0, 0}));
    auto& services = place::placementPart(commandContext);
    for (const auto p : {points[4], points[5]}) {
      m::SpPutInf put;
      m::ClearMakeSpInf(put);
      put.CrossElm = p;
      auto c = services.build();
      EXPECT_EQ(m::MakeSpart(c, m::kPillar, put), 0);
    }
    frame.type = 2;
  }
  void beam(double x, int entry) {
    frame.list = entry;
    manager.commandStart(56);
    click(x, 0);
    manager.cancelAll();
  }
  std::vector<std::string> beams() const { return context.plan.groupMatch("7#*"); }
  double width(const std::string& group) {
    const auto line = m::FindBline(context.plan, -2, 1);
    return measuredBeamWidth(context.plan, group, line ? line->ElmNo : 0).value_or(-1);
  }
};

struct JoinCase {
  const char* name;
  int secondEntry;           // the section of beam 2
  std::vector<double> picks;  // x of each pick on y 150
  std::vector<std::string> beams;
  std::array<m::I4, 2> points;  // of the joined beam
  double width;
};
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class JoinCases : public BeamJoinTest, public ::testing::WithParamInterface<JoinCase> {};

const JoinCase kJoinCases[] = {
    {"AtAColumn", 1, {4000, 9000}, {"7#1#G#G1"}, {100, 102}, 300},
    {"RightToLeft", 1, {9000, 4000}, {"7#2#B#B1"}, {100, 102}, 250},
    {"UndefinedAtItsMeasuredWidth", 2, {9000, 4000}, {"7#2#FG#未"}, {100, 102}, 350},
};

TEST_P(JoinCases, Run) {
  const JoinCase& c = GetParam();
  beam(9000, c.secondEntry);
  const auto sections = context.data.sections;
  manager.commandStart(80);
  EXPECT_EQ(host.comName, "梁 部材結合");
  EXPECT_EQ(host.guide, kJoinGuide);
  for (const double x : c.picks) click(x, 150);
  EXPECT_EQ(host.guide, kJoinSecondGuide) << "the joined beam stays picked";
  EXPECT_EQ(beams(), c.beams);
  const auto id = static_cast<m::I4>(std::stoi(c.beams.front().substr(2)));
  const auto r = record<m::SpBeamInf>(m::kBeam, id);
  EXPECT_EQ(r.Line.PointNo, c.points);
  EXPECT_EQ(r.Line.EndSpKind, (std::array<m::I2, 2>{5, 5}));
  EXPECT_EQ(width(c.beams.front()), c.width);
  EXPECT_TRUE(context.plan.groupMatch("15#*").empty()) << "the sleeve went with its beam";
  EXPECT_EQ(context.data.sections, sections) << "the section lists are never written";
  EXPECT_TRUE(messages.shown.empty());
  manager.commandEvent(Event::cancel());
  EXPECT_TRUE(context.plan.selectElements().empty());
  EXPECT_FALSE(context.plan.hasLooks());
  expectNoStrayFigures();
  expectSameAfterReopen();
}

INSTANTIATE_TEST_SUITE_P(Join, JoinCases, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second pick passes over the first beam: a click whose pick box holds both beams takes the
// other one without asking which.
TEST_F(BeamJoinTest, TheSecondPickPassesOverTheFirstBeam) {
  beam(9000, 1);
  control.aperture = 400;  // the box from x 5600 to 6400 reaches both beams' ends
  manager.commandStart(80);
  click(4000, 150);
  const int waits = host.picks.waits;
  click(6000, 150);
  EXPECT_EQ(host.picks.waits, waits) << "no pick list";
  EXPECT_EQ(messages.shown, std::vector<std::string>{}) << host.guide;
  EXPECT_EQ(beams(), (std::vector<std::string>{"7#1#G#G1"}));
  manager.commandEvent(Event::cancel());
}

TEST_F(BeamJoinTest, AThirdBeamBetweenRefusesAndTheCommandEnds) {
  beam(9000, 0);
  beam(15000, 0);
  const auto before = context.plan.elementMap();
  manager.commandStart(80);
  click(4000, 150);
  click(15000, 150);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kJoinCrossed, "梁部材結合に失敗しました"}));
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(context.plan.elementMap(), before);
  EXPECT_FALSE(context.plan.hasLooks());
}

// While a join is refused both beams show picked, the first in the pick look and the second in it
// and selected too; the command's end shows them as they were.
TEST_F(BeamJoinTest, BothBeamsShowPickedWhileTheJoinIsRefused) {
  beam(9000, 0);
  beam(15000, 0);
  const auto groups = beams();
  ASSERT_EQ(groups.size(), 3u);
  const auto figures = [&](const std::string& group) {
    std::vector<ElementNo> out;
    for (const ElementNo no : context.plan.groupElements(group))
      if (const auto type = context.plan.element(no)->type;
          type != platform::cad::ElementType::Fill && type != platform::cad::ElementType::Group)
        out.push_back(no);
    std::sort(out.begin(), out.end());
    return out;
  };
  std::optional<std::vector<ElementNo>> selected;
  std::vector<ElementNo> unpicked;
  messages.whenTold = [&] {
    if (selected) return;  // the refusal, not the failure after it
    selected = context.plan.selectElements();
    std::sort(selected->begin(), selected->end());
    for (const std::string& g : {groups[0], groups[2]})
      for (const ElementNo no : figures(g))
        if (context.plan.look(no) != platform::cad::Look{2, -1, 15}) unpicked.push_back(no);
  };
  manager.commandStart(80);
  click(4000, 150);
  click(15000, 150);
  messages.whenTold = nullptr;
  ASSERT_TRUE(selected) << "told";
  EXPECT_EQ(*selected, figures(groups[2])) << "the second beam selected";
  EXPECT_TRUE(unpicked.empty()) << unpicked.size() << " figures without the pick look";
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kJoinCrossed, "梁部材結合に失敗しました"}));
  EXPECT_FALSE(context.plan.hasLooks());
  EXPECT_TRUE(context.plan.selectElements().empty());
}

TEST_F(BeamJoinTest, AFailedWriteKeepsBothBeams) {
  beam(9000, 1);
  const auto before = context.plan.elementMap();
  manager.commandStart(80);
  click(9000, 150);  // beam 2, of the second entry
  context.data.sections[model::start::kBmList].resize(1);  // its entry gone before the write
  click(4000, 150);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"梁の作成に失敗しました", "梁部材結合に失敗しました"}));
  EXPECT_EQ(context.plan.elementMap(), before);
  EXPECT_EQ(beams(), (std::vector<std::string>{"7#1#G#G1", "7#2#B#B1"}));
  expectSameAfterReopen();
}

TEST_F(BeamJoinTest, ARightClickLetsTheFirstBeamGoAndOtherLinesDoNotPair) {
  manager.commandStart(80);
  click(3000, 3000, 2);  // nothing picked: nothing to let go
  click(4000, 150);
  click(-150, 3000);  // a column's face: no beam on another line to pair with either
  EXPECT_EQ(host.guide, kJoinSecondGuide);
  click(4000, 150);  // the same beam again: not paired
  EXPECT_EQ(beams().size(), 1u);
  click(0, 0, 2);
  EXPECT_EQ(host.guide, kJoinGuide);
  EXPECT_FALSE(context.plan.hasLooks());
}

}  // namespace
}  // namespace planeditor::commands::edit
