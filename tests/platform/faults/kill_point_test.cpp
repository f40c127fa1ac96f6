/*
 * Checks that a kill point ends the process at the pass it is told to and otherwise just records
 * that it was passed.
 */
#include "platform/faults/kill_point.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/kill_run.h"

namespace {

using platform::faults::killPoint;
using tests::ChildEnd;
using tests::runKilledAt;

TEST(KillPoint, DoesNothingUnlessNamed) {
  // A value inherited from the environment could kill the test process itself.
  unsetenv("VUDADI_KILL_AT");
  killPoint("kill-point-test.a");
  killPoint("kill-point-test.a");
  auto passed = platform::faults::pointsPassed();
  EXPECT_NE(std::find(passed.begin(), passed.end(), "kill-point-test.a"), passed.end());
}

struct KillCase {
  const char* at;
  ChildEnd expected;
};

class KillPointCases : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillPointCases, KillsAtTheNamedPass) {
  auto end = runKilledAt(GetParam().at, [] {
    killPoint("kill-point-test.first");
    killPoint("kill-point-test.second");
    killPoint("kill-point-test.second");
  });
  EXPECT_EQ(end, GetParam().expected);
}

// The number after # picks the pass. The second point is passed twice, so #2 kills, while #3 is
// not reached and the child finishes, as it does for a point that the work does not pass.
INSTANTIATE_TEST_SUITE_P(Points, KillPointCases,
                         ::testing::Values(KillCase{"kill-point-test.first", ChildEnd::Killed},
                                           KillCase{"kill-point-test.second#2", ChildEnd::Killed},
                                           KillCase{"kill-point-test.second#3", ChildEnd::Finished},
                                           KillCase{"kill-point-test.none", ChildEnd::Finished}));

}  // namespace
