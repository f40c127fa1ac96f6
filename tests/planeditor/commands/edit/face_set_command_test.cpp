// Face set (74) on the fixture's beam G1 (300 wide) along y 0 between the 600 columns 1 and 2.
#include "planeditor/commands/edit/face_set_command.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member_display.h"
#include "planeditor/model/member_fills.h"
#include "tests/planeditor/commands/edit/edit_fixture.h"

namespace planeditor::commands::edit {
namespace {

namespace m = model::member;

// One row drives one alignment of the beam. columnsY holds the offsets of columns 1 and 2 in that
// order, and a 0 leaves that column as the fixture built it. A refused row never has its endY
// read, because the whole beam record is compared instead.
struct FaceCase {
  const char* name;
  int option;
  std::array<double, 2> columnsY;  // the columns' offsets across the beam
  double endY;                     // the beam's offsets afterwards (both ends)
  bool refused;                    // said so, beam unchanged
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

// Serves the table run as well as the plain TEST_F cases below. Only the TEST_P body may call
// GetParam, since a plain case has no parameter set.
class FaceSetCases : public testing::EditFixture, public ::testing::WithParamInterface<FaceCase> {
 public:
  // Moves a column across the beam the way an edit would: the id is resolved to an element number,
  // the full record is read through it, PosY alone is changed and the record is written back. A
  // failing ASSERT here leaves only this helper, so the calling test still runs on.
  void offsetColumn(m::I4 id, double y) {
    auto& services = place::placementPart(commandContext);
    auto c = services.build();
    m::SpartInf s;
    ASSERT_TRUE(m::GetSpartInf(context.plan, services.property, 0, id, m::kPillar, s));
    m::SpEditInf edit;
    ASSERT_TRUE(m::ReadSpEdit(c, m::kPillar, s.ElmNo, 0, edit));
    edit.PillarEdit.Point.PosY = y;
    ASSERT_EQ(m::PutSpart(c, m::kPillar, edit, 0, 0), 0);
  }
};

// A 600 column has its faces 300 from its centre and the beam is 150 to each side of its axis, so
// flush upper faces put the axis at 300 - 150 = 150, and at -150 for the lower ones. Columns moved
// by 100 give 100 + 150 = 250. Option 3 follows the column centres to 100, while option 2 stays at
// 0 whatever the columns do. A difference of 2 between the columns is already enough for a
// refusal.
const FaceCase kFaceCases[] = {
    {"UpperFaces", 0, {0, 0}, 150, false},
    {"LowerFaces", 1, {0, 0}, -150, false},
    {"UpperFacesOfOffsetColumns", 0, {100, 100}, 250, false},
    {"ColumnCentres", 3, {100, 100}, 100, false},
    {"GridLine", 2, {100, 100}, 0, false},
    {"ColumnsApart", 0, {0, 2}, 0, true},
};

TEST_P(FaceSetCases, Run) {
  const FaceCase& c = GetParam();
  for (std::size_t i = 0; i < 2; ++i)
    if (c.columnsY[i] != 0) offsetColumn(static_cast<m::I4>(i + 1), c.columnsY[i]);
  // Read after the columns have moved, so the comparison in the refused case covers the command
  // alone.
  const auto before = record<m::SpBeamInf>(m::kBeam, 1);
  frame.frmSetChoiceValue = c.option;
  manager.commandStart(74);
  EXPECT_EQ(host.comName, "面セット");
  EXPECT_EQ(host.guide, kFaceSetGuide);
  EXPECT_EQ(frame.shown, 26);
  click(4000, 150);  // on the beam's outline
  const auto after = record<m::SpBeamInf>(m::kBeam, 1);
  if (c.refused) {
    EXPECT_EQ(messages.shown, std::vector<std::string>{kFaceSetUneven});
    EXPECT_EQ(messages.notices, messages.shown) << "under the information icon";
    EXPECT_EQ(after, before);
  } else {
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(after.Line.EndY, (std::array<double, 2>{c.endY, c.endY}));
  }
  EXPECT_EQ(messages.beeps, 0);
  // Both outcomes leave the command waiting for another pick. The cancel is what ends it and sets
  // frame.shown back to -1.
  EXPECT_EQ(manager.depth(), 1);
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(frame.shown, -1);
  expectNoStrayFigures();
  expectSameAfterReopen();
}

INSTANTIATE_TEST_SUITE_P(FaceSet, FaceSetCases, ::testing::ValuesIn(kFaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The click is the one the table uses with success, so the beep comes from the option and not from
// a missed beam. One beep for each of the three options gives 3, and the offsets stay at 0.
TEST_F(FaceSetCases, TheBeamAboveOptionsPickNoBeam) {
  for (const int option : {4, 5, 6}) {
    frame.frmSetChoiceValue = option;
    manager.commandStart(74);
    click(4000, 150);
  }
  EXPECT_EQ(messages.beeps, 3);
  EXPECT_EQ(record<m::SpBeamInf>(m::kBeam, 1).Line.EndY, (std::array<double, 2>{0, 0}));
}

// The member picked shows selected while the outcome of its alignment is told, a refusal by its
// columns or the beep for a wall with no beam above, and is let go once the command is ready again.
TEST_F(FaceSetCases, ThePickedMemberShowsSelectedWhileItsOutcomeIsTold) {
  struct Case {
    const char* what;
    int option;
    Point click;
    const char* group;
  };
  offsetColumn(2, 2);  // the beam's columns stand 2 apart across it
  for (const Case& c : {Case{"the columns apart: refused", 0, {4000, 150}, "7#1#G#G1"},
                        Case{"no beam above the wall: a beep", 4, {4000, 6075}, "8#1#W#W15"}}) {
    SCOPED_TRACE(c.what);
    std::vector<ElementNo> figures;
    // The expected selection is the group's drawn elements. Its head and its fills are left out
    // because they do not take part in the highlight.
    for (const ElementNo no : context.plan.groupElements(c.group))
      if (const auto type = context.plan.element(no)->type;
          type != platform::cad::ElementType::Fill && type != platform::cad::ElementType::Group)
        figures.push_back(no);
    std::sort(figures.begin(), figures.end());
    // Stays without a value until a message or beep runs the callback, which keeps "never told"
    // apart from "told with nothing selected".
    std::optional<std::vector<ElementNo>> selected;
    messages.whenTold = [&] { selected = context.plan.selectElements(); };
    frame.frmSetChoiceValue = c.option;
    manager.commandStart(74);
    click(c.click.x, c.click.y);
    // The callback holds a reference to this pass's local variable, so it must be gone before the
    // pass ends.
    messages.whenTold = nullptr;
    ASSERT_TRUE(selected) << "told";
    // Both lists are sorted, as the order of selection is not part of what is checked.
    std::sort(selected->begin(), selected->end());
    EXPECT_EQ(*selected, figures);
    EXPECT_TRUE(context.plan.selectElements().empty()) << "let go once ready again";
    manager.commandEvent(Event::cancel());
  }
}

// Rebuilding a beam or a wall draws its sleeves or openings again; their fills come back with the
// member's own.
TEST_F(FaceSetCases, TheHostedMembersKeepTheirFills) {
  struct Hosted {
    const char* host;
    Point click;
    const char* hosted;
    const char* shownKey;
  };
  for (const Hosted& c : {Hosted{"7#1#G#G1", {4000, 150}, "15#1#Y#Y100", "PdispSleeve"},
                          Hosted{"8#1#W#W15", {4000, 6075}, "11#1#開口", "PdispWall_Op"}}) {
    SCOPED_TRACE(c.host);
    for (const char* key : {"PdispBeam", "PdispWall", c.shownKey}) context.dispSet.fillSwitches[key] = true;
    for (const int kind : {m::kBeam, m::kWall, m::kSleeve, m::kOpenWallSize})
      context.spDispSw.flags[static_cast<std::size_t>(model::displayFamily(kind))][0] = -1;
    // Looks the group up afresh on each call, because a rebuilt member need not keep the element
    // numbers it had before.
    const auto filled = [&](const std::string& group) {
      for (const ElementNo no : context.plan.groupElements(group))
        if (context.plan.element(no)->type == platform::cad::ElementType::Fill) return true;
      return false;
    };
    // Host and hosted member must both carry a fill before the command starts. Otherwise the
    // checks at the end would not show that a fill came back.
    ASSERT_TRUE(model::drawSpFill(context, c.host));
    ASSERT_TRUE(model::drawSpFill(context, c.hosted));
    frame.frmSetChoiceValue = 0;
    manager.commandStart(74);
    click(c.click.x, c.click.y);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(filled(c.host));
    EXPECT_TRUE(filled(c.hosted)) << "the hosted member shows its fill again";
    manager.commandEvent(Event::cancel());
  }
}

}  // namespace
}  // namespace planeditor::commands::edit
