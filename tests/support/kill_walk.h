#pragma once
// Walks the kill points of a write: the write is killed at every pass of every point it passes,
// one kill a round, each round starting from the state the write starts from, so a test can look
// at what each kill left. The rounds are the test's own loop, so its checks (and their ASSERTs)
// stand in the test as they would in a loop of its own:
//
//   for (tests::KillWalk walk(points, 8); walk.next();) {
//     Place p;                                            // the state the write starts from
//     if (!walk.killed([&] { write(p); })) continue;      // ran whole past the point: the next one
//     ... what the kill left ...
//   }
//
// points: the points one whole write passes, in order (platform::faults::pointsPassed()). Each
// round is traced with its point, "<name>#<pass>". Once every point is walked the walk expects at
// least leastKills kills; a child that is neither killed nor runs whole fails the test and ends
// the walk.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/kill_run.h"

namespace tests {

class KillWalk {
 public:
  KillWalk(std::vector<std::string> points, int leastKills, std::source_location where = std::source_location::current())
      : points_(std::move(points)), leastKills_(leastKills), where_(where) {}
  KillWalk(const KillWalk&) = delete;
  KillWalk& operator=(const KillWalk&) = delete;

  // Moves to the next round: the next pass of this point, or the first of the next point once
  // the write ran whole past this one. False when the walk is over.
  bool next() {
    trace_.reset();
    if (over_) return false;
    if (pass_ > 0 && !ran_) {
      ADD_FAILURE_AT(where_.file_name(), where_.line()) << "a round of the kill walk at " << at_ << " ran no write";
      return stop();
    }
    if (pointDone_) {
      ++point_;
      pass_ = 0;
      pointDone_ = false;
    }
    if (point_ >= points_.size()) {
      if (kills_ < leastKills_)
        ADD_FAILURE_AT(where_.file_name(), where_.line())
            << "the walk made " << kills_ << " kills, at least " << leastKills_ << " expected";
      return stop();
    }
    ++pass_;
    ran_ = false;
    at_ = points_[point_] + "#" + std::to_string(pass_);
    trace_.emplace(where_.file_name(), static_cast<int>(where_.line()), at_);
    return true;
  }

  // Runs the write in a child killed at this round's point. True when it was killed there; false
  // when it ran whole past the point (the walk moves on to the next point) or failed (the test
  // fails and the walk ends).
  bool killed(const std::function<void()>& write) {
    ran_ = true;
    const ChildEnd end = runKilledAt(at_, write);
    if (end == ChildEnd::Finished) {
      pointDone_ = true;
      return false;
    }
    if (end != ChildEnd::Killed) {
      [&] { ASSERT_EQ(end, ChildEnd::Killed); }();
      stop();
      return false;
    }
    ++kills_;
    return true;
  }

  int kills() const { return kills_; }
  // This round's point, "<name>#<pass>".
  const std::string& at() const { return at_; }

 private:
  bool stop() {
    over_ = true;
    return false;
  }

  std::vector<std::string> points_;
  int leastKills_;
  std::source_location where_;
  std::size_t point_ = 0;
  int pass_ = 0;
  bool pointDone_ = false, ran_ = false, over_ = false;
  int kills_ = 0;
  std::string at_;
  std::optional<::testing::ScopedTrace> trace_;
};

}  // namespace tests
