// The area copy (86) of a storey block: 20 × 20 grid intersections with a column on each, beams on
// every span in both directions and a floor in every bay (1,521 members), copied through the
// command manager from the block's corner to the empty block beside it on a grid of 40 × 20
// lines, so the storey ends with 3,042 members. The baseline makes the same 1,521 copies member
// by member through the copy's own write path (the source record read, its intersections, lines
// and ends set to the known targets, PutSpart as a new member, the connections of line members
// remade, the fills drawn), checking every write. Both are run anew each round (5 unless given),
// by turns, and their medians compared, so that one copy the machine slowed does not decide.
// Exits 1 above the limit, 2 when a copy or a write fails.
// Run by hand: bench_member_edit [rounds].
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/plan_storeys.h"
#include "planeditor/commands/edit/copy_command.h"
#include "bench/support/limits.h"
#include "bench/support/median.h"

namespace m = planeditor::model::member;
using bench::plan::Clock;
using bench::plan::kSpan;
using bench::plan::msSince;

namespace {

constexpr int kBlock = 20;  // intersections along each side of the copied block

struct Storey : bench::plan::Storeys {
  Storey() : Storeys(kBlock, 1) {}
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  bool ok = true;
  const auto check = [&ok](bool met, const char* what) {
    if (!met) std::printf("FAILED: %s\n", what);
    ok = ok && met;
  };
  const double left = -500, right = (kBlock - 1) * kSpan + 500;

  std::vector<double> gathers, copies, writes;
  std::size_t block = 0, columns = 0, beams = 0, floors = 0;
  for (int round = 0; round < rounds && ok; ++round) {
    Storey copied;
    check(copied.placeBlock() == 0, "the block placed");
    block = copied.members();
    copied.manager.commandStart(86);
    const auto gatherStart = Clock::now();
    copied.click(left, left);
    copied.click(right, right);
    copied.manager.commandEvent(bench::plan::cmd::Event::notice(bench::plan::cmd::kEnter));
    gathers.push_back(msSince(gatherStart));
    copied.click(0, 0);
    const auto copyStart = Clock::now();
    copied.click(kBlock * kSpan, 0);
    copies.push_back(msSince(copyStart));
    copied.manager.cancelAll();
    check(copied.members() == 2 * block, "every member copied by the area copy");
    check(copied.messages.shown.empty(), "no message from the area copy");

    Storey baseline;
    check(baseline.placeBlock() == 0, "the baseline's block placed");
    const auto writeStart = Clock::now();
    const int failed = baseline.copyByWrites();
    writes.push_back(msSince(writeStart));
    check(failed == 0, "every baseline write");
    check(baseline.members() == 2 * block, "every member copied by the baseline");
    check(baseline.members(m::kBeam) == copied.members(m::kBeam), "as many beams either way");
    columns = copied.members(m::kPillar) / 2;
    beams = copied.members(m::kBeam) / 2;
    floors = copied.members(m::kFloor) / 2;
  }
  if (!ok) return 2;

  const double gatherMs = bench::median(gathers), copyMs = bench::median(copies), writeMs = bench::median(writes);
  const double ratio = copyMs / writeMs;
  std::printf("medians of %d rounds\n", rounds);
  std::printf("block                %zu members (%zu columns, %zu beams, %zu floors)\n", block, columns, beams, floors);
  std::printf("area copy, gathering %.1f ms (rectangle, wholly inside, and Enter)\n", gatherMs);
  std::printf("area copy, the copy  %.1f ms (%.0f members/s): from the target click: point table, targets, "
              "per-member place checks, writes, connections, fills\n",
              copyMs, static_cast<double>(block) / copyMs * 1000);
  std::printf("baseline             %.1f ms (%.0f members/s): the same writes member by member with known "
              "targets, connections, fills\n",
              writeMs, static_cast<double>(block) / writeMs * 1000);
  bench::Limits limits;
  const bool met = limits.atMost("copy / baseline", ratio, 3);
  std::printf("copy / baseline      %.2f x (limit 3 x) %s\n", ratio, bench::Limits::verdict(met));
  return limits.finish();
}
