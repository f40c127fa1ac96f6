// Two-point envelope (78) driven through the command manager: beam M along y 0 from x 12000 to
// 18000 and beam L along x 12000 from y 0 to 6000 meet in an L at (12000, 0), no column there;
// or M runs from x 6000 and L ends in its middle (a T).
#include "planeditor/commands/edit/envelope_command.h"

#include <gtest/gtest.h>

#include "planeditor/model/member/edit_record.h"
#include "tests/planeditor/commands/edit/edit_fixture.h"

namespace planeditor::commands::edit {
namespace {

namespace m = model::member;

class EnvelopeTest : public testing::EditFixture {
 public:
  // A new beam on the line between the points, its first end given.
  m::I4 beam(m::I2 lineKind, m::I4 line, std::array<m::I4, 2> points, m::I2 endKind = 0, m::I4 endId = 0,
             m::I2 endType = 0) {
    auto& services = place::placementPart(commandContext);
    auto c = services.build();
    m::SpEditInf edit;
    m::ClearSpEditInf(edit);
    edit.BeamEdit.Line.LineKind = lineKind;
    edit.BeamEdit.Line.LineNo = line;
    edit.BeamEdit.Line.PointNo = points;
    edit.BeamEdit.Line.EndSpKind[0] = endKind;
    edit.BeamEdit.Line.EndSpId[0] = endId;
    edit.BeamEdit.EndSpType[0] = endType;
    edit.ListIdx = 0;
    c.keepLineEnds = -1;
    EXPECT_EQ(m::PutSpart(c, m::kBeam, edit, -1, 1), 0);
    return static_cast<m::I4>(std::stoi(edit.NewGroupName.substr(2)));
  }
};

struct EnvelopeCase {
  const char* name;
  int direction;
  m::I2 mKindBefore;  // beam M's first end met before the run (0 nothing, 5 a column)
  m::I2 mTypeBefore;  // its end type (3 a cantilever end)
  std::array<int, 3> mAfter;  // kind, "the other beam" (1) or the id before, flag
  std::array<int, 3> lAfter;
  m::I4 mStart = 102;  // 101: M runs on through the corner, a T, and keeps its record
};
void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }

class EnvelopeCases : public EnvelopeTest, public ::testing::WithParamInterface<EnvelopeCase> {};

const EnvelopeCase kEnvelopeCases[] = {
    {"XFirst", 0, 0, 0, {7, 1, 1}, {7, 1, 0}},
    {"YFirst", 1, 0, 0, {7, 1, 0}, {7, 1, 2}},
    {"CantileverEndMet", 0, 0, 3, {7, 1, 1}, {7, 1, 0}},
    {"AnotherKindKept", 0, 5, 0, {5, 0, 0}, {7, 1, 0}},
    {"TEitherWayX", 0, 0, 0, {}, {7, 1, 0}, 101},
    {"TEitherWayY", 1, 0, 0, {}, {7, 1, 0}, 101},
};

TEST_P(EnvelopeCases, Run) {
  const EnvelopeCase& c = GetParam();
  const m::I4 mId = beam(-2, 1, {c.mStart, 103}, c.mKindBefore, c.mKindBefore ? 99 : 0, c.mTypeBefore);
  const m::I4 lId = beam(-1, 3, {102, 112});
  const auto mBefore = record<m::SpBeamInf>(m::kBeam, mId);
  ASSERT_EQ(mBefore.EndSpType[0], c.mTypeBefore);
  frame.envelope = {4, c.direction};
  manager.commandStart(78);
  EXPECT_EQ(host.comName, "2点部位包絡");
  EXPECT_EQ(host.guide, kEnvelopeGuide);
  EXPECT_EQ(frame.shown, 25);
  click(11000, -1000);
  click(13000, 1000);
  EXPECT_EQ(host.guide, kGatheredGuide);
  click(0, 0, 2);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(host.guide, kEnvelopeGuide);
  const auto m = record<m::SpBeamInf>(m::kBeam, mId);
  const auto l = record<m::SpBeamInf>(m::kBeam, lId);
  const auto expect = [](const m::SpBeamInf& r, std::array<int, 3> want, m::I4 other, m::I4 before) {
    EXPECT_EQ(r.Line.EndSpKind[0], want[0]);
    EXPECT_EQ(r.Line.EndSpId[0], want[1] ? other : before);
    EXPECT_EQ(r.Line.EndMode[0], want[2]);
  };
  if (c.mStart == 102) {
    expect(m, c.mAfter, lId, 99);
    EXPECT_EQ(m.EndSpType[0], 0) << "a met cantilever end is one no more";
    EXPECT_EQ(m.Line.EndSpKind[1], 0) << "the far end meets nothing";
  } else {
    EXPECT_EQ(m.Line, mBefore.Line);
  }
  expect(l, c.lAfter, mId, 0);
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(frame.shown, -1);
  expectNoStrayFigures();
  expectSameAfterReopen();
}

INSTANTIATE_TEST_SUITE_P(Envelope, EnvelopeCases, ::testing::ValuesIn(kEnvelopeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A beam of no section (未) is loaded and met, but cannot be written: the other beam is, and the
// run says it failed.
TEST_F(EnvelopeTest, ABeamOfNoSectionFailsAloud) {
  context.data.sections[model::start::kBmList].push_back(testing::sectionEntry("FG", "未", {350, 700, 0, 0, 0}));
  auto& services = place::placementPart(commandContext);
  auto c = services.build();
  m::SpEditInf edit;
  m::ClearSpEditInf(edit);
  edit.BeamEdit.Line.LineKind = -2;
  edit.BeamEdit.Line.LineNo = 1;
  edit.BeamEdit.Line.PointNo = {102, 103};
  edit.ListIdx = 1;
  ASSERT_EQ(m::PutSpart(c, m::kBeam, edit, 0, 1), 0);
  ASSERT_EQ(edit.NewGroupName.substr(edit.NewGroupName.size() - 6), "FG#未");
  const m::I4 mId = static_cast<m::I4>(std::stoi(edit.NewGroupName.substr(2)));
  const m::I4 lId = beam(-1, 3, {102, 112});
  frame.envelope = {4, 0};
  manager.commandStart(78);
  click(11000, -1000);
  click(13000, 1000);
  click(0, 0, 2);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"部位包絡 不正|部位包絡に失敗しました"});
  const auto l = record<m::SpBeamInf>(m::kBeam, lId);
  EXPECT_EQ(l.Line.EndSpKind[0], m::kBeam);
  EXPECT_EQ(l.Line.EndSpId[0], mId) << "the other beam is written";
  EXPECT_EQ(context.plan.groupMatch(edit.NewGroupName).size(), 1u) << "the beam of no section stays";
  manager.commandEvent(Event::cancel());
}

TEST_F(EnvelopeTest, WallsChosenLeaveTheBeamsAndAnEmptyRectangleBeeps) {
  beam(-2, 1, {102, 103});
  beam(-1, 3, {102, 112});
  const auto before = context.plan.elementMap();
  frame.envelope = {6, 0};
  manager.commandStart(78);
  click(11000, -1000);
  click(13000, 1000);
  EXPECT_EQ(messages.beeps, 1) << "no wall there";
  backspace();
  EXPECT_EQ(host.guide, kEnvelopeGuide);
  EXPECT_EQ(context.plan.elementMap(), before);
}

}  // namespace
}  // namespace planeditor::commands::edit
