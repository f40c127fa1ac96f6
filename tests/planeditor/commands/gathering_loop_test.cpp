// The gathering loop's own table: each shape of command on it (the plan's editing commands, the
// earthwork part commands, the reference pick) driven through the same clicks and Backspaces,
// the step, the box, the beeps and the ends after each. The commands' own suites cover what their
// hooks gather; this one covers the loop between them.
#include "planeditor/commands/gathering_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace planeditor::commands {
namespace gathering_table {
namespace {

using platform::cad::Point;
using Loop = GatheringLoop;

// How a command shapes the loop.
struct Shape {
  const char* name;
  bool rightPicksAtCorner;  // the reference pick
  bool furtherBox;          // a missed pick in the gathered step starts a further box (plan)
  bool firstPickGathers;    // a single pick at the first step gathers instead of confirming
  bool boxMissRestarts;     // a box that gathers nothing starts again (told) instead of beeping
  bool confirmEnds;         // the right button with things gathered ends the command
  bool quietMisses;         // a pick on nothing is no fault
};

constexpr Shape kPlan{"plan editing", false, true, false, false, false, false};
constexpr Shape kSoil{"earthwork parts", false, false, false, false, false, false};
constexpr Shape kReference{"reference pick", true, false, true, true, true, true};

// Something stands at x 0 to 10; a pick finds it there, a box gathers when it spans x 5.
struct Fake : Loop::Hooks {
  explicit Fake(const Shape& s) : shape(s), loop(*this, step, s.rightPicksAtCorner) {}

  void showBox(Point) override { box = true; }
  void hideBox() override { box = false; }
  bool gatherBox(Point a, Point b) override {
    const bool hit = std::min(a.x, b.x) <= 5 && 5 <= std::max(a.x, b.x);
    if (hit) gathered = true;
    return hit;
  }
  bool togglePick(Point at) override {
    if (at.x < 0 || at.x > 10) return false;
    gathered = true;
    return true;
  }
  bool confirmGathering() override {
    ++confirms;
    step = Loop::kFirstCorner;
    gathered = false;
    return shape.confirmEnds;
  }
  void restart() override {
    box = false;
    gathered = false;
    step = Loop::kFirstCorner;
    ++restarts;
  }
  void beep() override { ++beeps; }
  bool firstPicked(Loop& l) override {
    if (!shape.firstPickGathers) return confirmGathering();
    step = Loop::kGathered;
    return false;
  }
  void boxMissed(Loop& l) override {
    if (!shape.boxMissRestarts) return beep();
    ++told;
    restart();
  }
  void pickMissed(Loop& l, Point at) override {
    if (shape.furtherBox) l.startCorner(at, Loop::kFurtherCorner);
    else if (!shape.quietMisses) beep();
  }
  bool gatheredBack(Loop&) override {
    if (!shape.rightPicksAtCorner) return false;
    restart();
    return true;
  }

  const Shape& shape;
  int step = Loop::kFirstCorner;
  Loop loop;
  bool box = false, gathered = false;
  int beeps = 0, confirms = 0, restarts = 0, told = 0;
};

// One move: a click (button, x) or a Backspace (button 0); then what is expected.
struct Move {
  short button;
  double x;
  int step;
  bool box;
  bool ends = false;
};

struct Case {
  const char* name;
  const Shape* shape;
  std::vector<Move> moves;
  int beeps, confirms, restarts, told;
};

TEST(GatheringLoop, EveryShapeOfCommandRunsTheSameSteps) {
  constexpr short kBack = 0;
  const Case cases[] = {
      // A box, a pick taken out, the right button.
      {"plan: box, pick, right",
       &kPlan,
       {{1, -5, Loop::kOppositeCorner, true}, {1, 20, Loop::kGathered, false}, {1, 5, Loop::kGathered, false},
        {2, 0, Loop::kFirstCorner, false}},
       0, 1, 0, 0},
      {"soil: box, pick, right",
       &kSoil,
       {{1, -5, Loop::kOppositeCorner, true}, {2, 20, Loop::kGathered, false}, {1, 5, Loop::kGathered, false},
        {2, 0, Loop::kFirstCorner, false}},
       0, 1, 0, 0},
      {"reference: box, pick, right ends",
       &kReference,
       {{1, -5, Loop::kOppositeCorner, true}, {1, 20, Loop::kGathered, false}, {1, 5, Loop::kGathered, false},
        {2, 0, Loop::kFirstCorner, false, true}},
       0, 1, 0, 0},
      // A missed pick when gathered: a further box, beep, or nothing.
      {"plan: a further box and Backspace at its corner",
       &kPlan,
       {{1, -5, Loop::kOppositeCorner, true}, {1, 20, Loop::kGathered, false}, {1, 50, Loop::kFurtherCorner, true},
        {kBack, 0, Loop::kGathered, false}, {1, 50, Loop::kFurtherCorner, true}, {1, 60, Loop::kGathered, false},
        {1, 50, Loop::kFurtherCorner, true}, {2, 60, Loop::kFurtherCorner, true}, {1, -5, Loop::kGathered, false}},
       2, 0, 0, 0},
      {"soil: a missed pick beeps",
       &kSoil,
       {{1, -5, Loop::kOppositeCorner, true}, {1, 20, Loop::kGathered, false}, {1, 50, Loop::kGathered, false}},
       1, 0, 0, 0},
      {"reference: a missed pick is quiet",
       &kReference,
       {{1, -5, Loop::kOppositeCorner, true}, {1, 20, Loop::kGathered, false}, {1, 50, Loop::kGathered, false}},
       0, 0, 0, 0},
      // A box that gathers nothing.
      {"soil: an empty box beeps and stays",
       &kSoil,
       {{1, 20, Loop::kOppositeCorner, true}, {1, 30, Loop::kOppositeCorner, true}, {kBack, 0, Loop::kFirstCorner, false}},
       1, 0, 1, 0},
      {"reference: an empty box is told and starts again",
       &kReference,
       {{1, 20, Loop::kOppositeCorner, true}, {1, 30, Loop::kFirstCorner, false}},
       0, 0, 1, 1},
      // A single pick at the first step.
      {"soil: a single pick ends the gathering at once",
       &kSoil,
       {{2, 5, Loop::kFirstCorner, false}, {2, 50, Loop::kFirstCorner, false}},
       1, 1, 0, 0},
      {"reference: a single pick gathers, the right button picks at the corner",
       &kReference,
       {{2, 50, Loop::kFirstCorner, false}, {2, 5, Loop::kGathered, false}, {kBack, 0, Loop::kFirstCorner, false},
        {1, 20, Loop::kOppositeCorner, true}, {2, 5, Loop::kGathered, false}},
       0, 0, 1, 0},
      // Backspace: at the first step nothing to go back to, at the corner a restart.
      {"plan: Backspace at the first step and at the corner",
       &kPlan,
       {{kBack, 0, Loop::kFirstCorner, false}, {1, -5, Loop::kOppositeCorner, true}, {kBack, 0, Loop::kFirstCorner, false},
        {1, -5, Loop::kOppositeCorner, true}, {1, 20, Loop::kGathered, false}, {kBack, 0, Loop::kGathered, false}},
       0, 0, 1, 0},
      // Buttons other than the two: a beep when gathered; any closes a box.
      {"soil: another button when gathered beeps",
       &kSoil,
       {{1, -5, Loop::kOppositeCorner, true}, {3, 20, Loop::kGathered, false}, {3, 5, Loop::kGathered, false}},
       1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Fake f(*c.shape);
    int n = 0;
    for (const Move& e : c.moves) {
      ++n;
      const bool ends = e.button == kBack ? (f.loop.back(), false) : f.loop.click(e.button, {e.x, 0});
      EXPECT_EQ(f.step, e.step) << c.name << ", move " << n;
      EXPECT_EQ(f.loop.step(), e.step) << c.name << ", move " << n;
      EXPECT_EQ(f.box, e.box) << c.name << ", move " << n;
      EXPECT_EQ(ends, e.ends) << c.name << ", move " << n;
    }
    EXPECT_EQ(f.beeps, c.beeps) << c.name;
    EXPECT_EQ(f.confirms, c.confirms) << c.name;
    EXPECT_EQ(f.restarts, c.restarts) << c.name;
    EXPECT_EQ(f.told, c.told) << c.name;
  }
}

// The first corner is the loop's: the box of the second click reaches back to it.
TEST(GatheringLoop, TheBoxRunsFromTheFirstCorner) {
  Fake f(kPlan);
  f.loop.click(1, {4, 7});
  EXPECT_EQ(f.loop.first().x, 4);
  EXPECT_EQ(f.loop.first().y, 7);
}

}  // namespace
}  // namespace gathering_table
}  // namespace planeditor::commands
