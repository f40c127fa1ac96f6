#pragma once
// Named points in long write sequences (new project, calculation run, folder delete …) where a
// crash test may kill this process outright, to prove that a kill at any point leaves the server
// root whole. A point does nothing unless the environment variable VUDADI_KILL_AT names it:
//   VUDADI_KILL_AT=<point>        kill (SIGKILL) at the first pass through <point>
//   VUDADI_KILL_AT=<point>#<n>    kill at the n-th pass (n >= 1)
// Points are listed by name so that a test can walk through all of them; passes through points
// are also counted when no kill is asked, for tests that want to know which points a run met.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::faults {

void killPoint(std::string_view name);

// Names of the points passed by this process so far, in order, each once.
std::vector<std::string> pointsPassed();

// Forgets every pass, so that "<point>#<n>" counts from here (a forked child starts afresh
// rather than inheriting the passes of its parent).
void forgetPasses();

// For tests: called with the point's name at every pass of every point, before a kill the
// environment asks for (what another user does at that moment); none when empty. One at a time.
void setPointHook(std::function<void(std::string_view point)> hook);

}  // namespace platform::faults
