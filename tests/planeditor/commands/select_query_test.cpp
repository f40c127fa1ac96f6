/*
 * Drives selectQuery, which highlights a list of candidates, waits for clicks and returns the
 * element taken, or 0 when it is cancelled. The call does not return until the choice is over, so
 * the clicks are scripted beforehand in host.picks: beforeEach runs at each wait, and whenDone
 * cancels the commands once the buttons run out. Besides the result, the tests check that the
 * highlight, the borrowed palette entry 31 and the command stack are back as they were.
 */
#include "planeditor/commands/select_query.h"

#include <gtest/gtest.h>

#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands {
namespace {

using platform::cad::ElementNo;

// Button 1 steps to the next candidate, 2 takes the current one and 5 cancels. chosenIndex is a
// position in the fixture's candidates.
struct PickCase {
  std::vector<short> buttons;
  int chosenIndex;  // -1: none
};

class SelectQueryTest : public ::testing::TestWithParam<PickCase> {
 protected:
  SelectQueryTest() : manager(host, plan) {
    // The manager is built from the host, so the host can be given its way back to the manager
    // only here.
    host.manager = &manager;
    // Nothing more comes once the answers are given: every command is ended.
    host.picks.whenDone = [this] { manager.cancelAll(); };
    // An unusual colour, so that an entry 31 which is not put back after the query shows up in the
    // checks.
    plan.setPaletteColor(31, 0x102030);
    for (int i = 0; i < 3; ++i) candidates.push_back(plan.addLine({0, double(i)}, {10, double(i)}));
  }
  tests::planeditor::RecordingHost host;
  platform::cad::Document plan, reference;
  CommandManager manager;
  std::vector<ElementNo> candidates;
};

TEST_P(SelectQueryTest, ThreeCandidates) {
  host.picks.buttons.assign(GetParam().buttons.begin(), GetParam().buttons.end());
  const ElementNo chosen = selectQuery(manager, plan, reference, PickMode::Elements, candidates);
  // Element number 0 stands for no choice, so a case with index -1 expects 0.
  EXPECT_EQ(chosen, GetParam().chosenIndex < 0 ? 0 : candidates[GetParam().chosenIndex]);
  EXPECT_EQ(plan.paletteColor(31), 0x102030u);
  for (ElementNo no : candidates) EXPECT_FALSE(plan.look(no));
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(manager.inputMode(), kInputPoint);  // stays afterwards
}

// Stepping is cyclic: with three candidates, 1, 1, 1 leads back to the first, which 2 then takes.
// A cancel gives no element even after a step.
INSTANTIATE_TEST_SUITE_P(Table, SelectQueryTest,
                         ::testing::Values(PickCase{{2}, 0}, PickCase{{1, 2}, 1}, PickCase{{1, 1, 2}, 2},
                                           PickCase{{1, 1, 1, 2}, 0}, PickCase{{5}, -1}, PickCase{{1, 5}, -1}));

TEST_F(SelectQueryTest, TheCurrentCandidateIsHighlightedMoreStrongly) {
  std::vector<std::vector<int>> colours;  // per wait: the colour of each candidate
  std::vector<std::string> guides;
  host.picks.beforeEach = [&] {
    std::vector<int> c;
    // An element without a highlight has no look, which is recorded as -1. While the list is open
    // the current candidate has colour 15 and the others 31.
    for (ElementNo no : candidates) c.push_back(plan.look(no) ? plan.look(no)->color : -1);
    colours.push_back(c);
    guides.push_back(host.planGuide);
  };
  host.picks.buttons = {1, 2};
  selectQuery(manager, plan, reference, PickMode::Elements, candidates);
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0], (std::vector<int>{15, 31, 31}));
  EXPECT_EQ(colours[1], (std::vector<int>{31, 15, 31}));
  EXPECT_EQ(guides[0], kPickGuide);
  EXPECT_EQ(plan.paletteColor(31), 0x102030u);
}

// Each step is shown at once: the drawing the candidates are on is redrawn after every highlight,
// not left to the pointer's next move.
TEST_F(SelectQueryTest, EveryStepRedrawsTheCandidatesDrawing) {
  struct Case {
    PickMode mode;
    std::vector<short> buttons;
    std::vector<std::size_t> redrawsAtWait;  // redraws seen at each wait for a click
    bool onReference;
  };
  const ElementNo r0 = reference.addLine({0, 0}, {1, 0}), r1 = reference.addLine({0, 1}, {1, 1});
  for (const Case& c : {Case{PickMode::Elements, {1, 1, 2}, {1, 2, 3}, false},
                        Case{PickMode::ReferenceElements, {1, 2}, {1, 2}, true}}) {
    // Both cases use the same host, so the redraws of the first must not count towards the second.
    host.drawingRedraws.clear();
    std::vector<std::size_t> seen;
    host.picks.beforeEach = [&] { seen.push_back(host.drawingRedraws.size()); };
    host.picks.buttons.assign(c.buttons.begin(), c.buttons.end());
    // The two branches differ in kind, so the result is a temporary copy; binding it to a const
    // reference keeps it alive until the end of the loop body.
    const auto& list = c.onReference ? std::vector<ElementNo>{r0, r1} : candidates;
    selectQuery(manager, plan, reference, c.mode, list);
    EXPECT_EQ(seen, c.redrawsAtWait) << static_cast<int>(c.mode);
    // The total equals the count at the last wait, so taking the candidate adds no redraw, and all
    // of them went to the candidates' own drawing.
    EXPECT_EQ(host.drawingRedraws, std::vector<bool>(c.redrawsAtWait.back(), c.onReference));
  }
}

TEST_F(SelectQueryTest, GroupsAreMatchedWithoutRegardToCase) {
  // Elements added from here on belong to this group. One name has a small letter and the other a
  // capital, so both spellings pass through the matching.
  plan.setCurrentGroup("7#a");
  const ElementNo a = plan.addLine({0, 0}, {1, 0});
  plan.setCurrentGroup("8#B");
  const ElementNo b = plan.addLine({0, 1}, {1, 1});
  plan.setCurrentGroup("");
  host.picks.buttons = {1, 2};
  EXPECT_EQ(selectQuery(manager, plan, reference, PickMode::Groups, {a, b}), b);
  EXPECT_EQ(selectQuery(manager, plan, reference, PickMode::Groups, {}), 0);
  EXPECT_EQ(manager.depth(), 0);
}

TEST_F(SelectQueryTest, WithoutCandidatesOnlyACancelEndsTheList) {
  host.picks.buttons = {2, 1};  // both ignored; then nothing more comes and everything is cancelled
  EXPECT_EQ(selectQuery(manager, plan, reference, PickMode::Elements, {}), 0);
  // With an empty list the query falls back on the drawing's selection, so button 2, ignored a
  // moment ago, now has an element to take.
  plan.addSelect(candidates[2]);
  host.picks.buttons = {2};
  EXPECT_EQ(selectQuery(manager, plan, reference, PickMode::Elements, {}), candidates[2]);
}

TEST_F(SelectQueryTest, ReferenceCandidatesUseTheReferenceDrawingAndBoxes) {
  const ElementNo r = reference.addPoint({0, 0});
  host.picks.reference = true;
  host.picks.buttons = {2};
  reference.setPaletteColor(31, 0x405060);
  std::vector<std::uint32_t> whileOpen;  // the plan's entry 31, the reference drawing's entry 31
  // The palette has to be read while the query waits, because entry 31 is put back before the call
  // returns.
  host.picks.beforeEach = [&] { whileOpen = {plan.paletteColor(31), reference.paletteColor(31)}; };
  EXPECT_EQ(selectQuery(manager, plan, reference, PickMode::ReferenceElements, {r}), r);
  EXPECT_EQ(host.referenceGuide, kPickGuide);
  // The reference candidates have their own colour entries; the borrowed entry is the plan's.
  EXPECT_EQ(whileOpen, (std::vector<std::uint32_t>{0x00FF00u, 0x405060u}));
  EXPECT_EQ(reference.paletteColor(31), 0x405060u);
  EXPECT_EQ(plan.paletteColor(31), 0x102030u);
}

TEST_F(SelectQueryTest, TheHighlightIsNotAChangeOfThePlan) {
  // Sets the mark the last check compares with; the highlight and the borrowed palette entry both
  // touch the plan after it.
  plan.setUndoPoint();
  host.picks.buttons = {1, 2};
  selectQuery(manager, plan, reference, PickMode::Elements, candidates);
  EXPECT_FALSE(plan.changedSinceUndoPoint());
}

}  // namespace
}  // namespace planeditor::commands
