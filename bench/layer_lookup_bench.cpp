// The drawing's per-layer and per-group lookups on a tall plan: storeys of a 20 × 20 block each
// (1,521 columns, beams and floors a storey) on one grid of 40 × 20 lines, against a plan of one
// such storey. Timed on the top storey of the tall plan and on the lone storey, the same work on
// the same rows: copying the block to the block beside it member by member through the copy's
// write path (every write checked), and placing it (shown, not limited: the storeys lie one over
// the other, so the spatial lookups of a placement meet every storey's figures). FindBline on
// every grid line is timed against the bare walk of the grid layer's lines reading each one's
// record (the same line found either way); the member index asked after an edit is shown per ask.
// Each figure is a median, so that one step the machine slowed does not decide a ratio: of the
// rounds (5 unless given, each building both plans anew) for the placement and the writes, of the
// passes over every grid line for FindBline and the walk (by turns), of the asks for the index
// (the tall plan's and the lone storey's by turns). Exits 1 when a limit is missed, 2 when the
// run fails.
// Run by hand: bench_layer_lookup [storeys] [rounds] (4 storeys, 5 rounds unless given).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/plan_storeys.h"
#include "planeditor/model/member/group_names.h"
#include "bench/support/limits.h"
#include "bench/support/median.h"

namespace m = planeditor::model::member;
using bench::plan::Clock;
using bench::plan::msSince;
using bench::plan::Storeys;
using platform::cad::Document;
using platform::cad::ElementNo;

namespace {

constexpr int kBlock = 20;
constexpr int kLookupRounds = 200;  // FindBline over every grid line, this many times
constexpr int kRefreshRounds = 200;  // an edit, then the member index asked

struct Figures {
  double placeMs = 0, writeMs = 0, refreshMs = 0;
};

// Places every storey below the top untimed, then times the top storey's placement and copy.
Figures placeAndCopy(Storeys& s, int storeys, bool& ok) {
  Figures f;
  for (int k = 0; k + 1 < storeys; ++k) ok = s.placeBlock(k) == 0 && ok;
  const auto placeStart = Clock::now();
  ok = s.placeBlock(storeys - 1) == 0 && ok;
  f.placeMs = msSince(placeStart);
  const auto writeStart = Clock::now();
  ok = s.copyByWrites(storeys - 1) == 0 && ok;
  f.writeMs = msSince(writeStart);
  return f;
}

// An edit of a grid point's tag moves the edit serial, so every ask reads the drawing again: one
// edit and ask on the tall plan, then one on the lone storey, by turns; the median ask of each.
std::pair<double, double> askMs(Storeys& tall, Storeys& lone, bool& ok) {
  m::SpGroupIndex tallIndex, loneIndex;
  std::vector<double> tallAsks, loneAsks;
  const auto ask = [&ok](Storeys& s, m::SpGroupIndex& index, int r, std::vector<double>& times) {
    Document& d = s.context.plan;
    const auto start = Clock::now();
    d.setTag(s.points[0], r + 1);
    ok = !index.heads(d, m::kPillar, 1).empty() && ok;
    times.push_back(msSince(start));
  };
  for (int r = 0; r < kRefreshRounds; ++r) {
    ask(tall, tallIndex, r, tallAsks);
    ask(lone, loneIndex, r, loneAsks);
  }
  return {bench::median(tallAsks), bench::median(loneAsks)};
}

}  // namespace

int main(int argc, char** argv) {
  const int storeys = argc > 1 ? std::atoi(argv[1]) : 4;
  if (storeys < 2 || storeys > 20) {
    std::printf("storeys from 2 to 20\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  bool ok = true;
  const auto check = [&ok](bool met, const char* what) {
    if (!met) std::printf("FAILED: %s\n", what);
    ok = ok && met;
  };

  // Both plans built, placed and copied anew each round, the tall one first.
  std::unique_ptr<Storeys> tallPlan, lonePlan;
  std::vector<double> topPlace, onePlace, topWrites, oneWrites;
  for (int r = 0; r < rounds; ++r) {
    tallPlan.reset();
    lonePlan.reset();
    tallPlan = std::make_unique<Storeys>(kBlock, storeys);
    bool placed = true;
    const Figures top = placeAndCopy(*tallPlan, storeys, placed);
    check(placed, "every member of the tall plan placed and copied");
    lonePlan = std::make_unique<Storeys>(kBlock, 1);
    placed = true;
    const Figures one = placeAndCopy(*lonePlan, 1, placed);
    check(placed, "every member of the lone storey placed and copied");
    topPlace.push_back(top.placeMs);
    onePlace.push_back(one.placeMs);
    topWrites.push_back(top.writeMs);
    oneWrites.push_back(one.writeMs);
  }
  Storeys& tall = *tallPlan;
  Storeys& lone = *lonePlan;
  const std::size_t storeyMembers = lone.members() / 2;
  check(tall.members() == (storeys + 1) * storeyMembers, "the tall plan holds every storey and the copy");

  // FindBline on every grid line against the bare walk of the grid layer, a pass of each by turns.
  const Document& d = tall.context.plan;
  std::vector<std::pair<m::I2, m::I4>> lines;
  for (int j = 0; j < kBlock; ++j) lines.emplace_back(-2, j + 1);
  for (int i = 0; i < 2 * kBlock; ++i) lines.emplace_back(-1, i + 1);
  std::vector<ElementNo> gridLayer;
  for (const auto& [no, e] : d.elementMap())
    if (e.layer == 2) gridLayer.push_back(no);
  std::vector<ElementNo> found, walked;
  std::vector<double> findPasses, walkPasses;
  for (int r = 0; r < kLookupRounds; ++r) {
    const auto findStart = Clock::now();
    for (const auto& [kind, no] : lines) {
      const auto b = m::FindBline(d, kind, no);
      found.push_back(b ? b->ElmNo : 0);
    }
    findPasses.push_back(msSince(findStart));
    const auto walkStart = Clock::now();
    for (const auto& [kind, no] : lines) {
      ElementNo hit = 0;
      for (const ElementNo e : gridLayer)
        if (const auto b = m::GetBlineInf(d, e); b && b->LineKind == kind && b->LineNo == no) {
          hit = e;
          break;
        }
      walked.push_back(hit);
    }
    walkPasses.push_back(msSince(walkStart));
  }
  check(found == walked, "FindBline finds the lines the walk finds");
  check(std::find(found.begin(), found.end(), ElementNo{0}) == found.end(), "every grid line found");

  bool asked = true;
  const auto [tallAsk, loneAsk] = askMs(tall, lone, asked);
  check(asked, "the member index answers after every edit");
  if (!ok) return 2;

  const double topPlaceMs = bench::median(topPlace), onePlaceMs = bench::median(onePlace), topWriteMs = bench::median(topWrites),
               oneWriteMs = bench::median(oneWrites), findMs = bench::median(findPasses), walkMs = bench::median(walkPasses);
  const double calls = static_cast<double>(lines.size());
  std::printf("medians of %d rounds, %d passes over the grid lines, %d asks\n", rounds, kLookupRounds, kRefreshRounds);
  std::printf("plan                 %d storeys of %zu members and the copy: %zu elements (lone storey %zu)\n",
              storeys, storeyMembers, d.elementCount(), lone.context.plan.elementCount());
  std::printf("placing, top storey  %.1f ms (lone storey %.1f ms, %.2f x, not limited): columns, beams, floors "
              "by MakeSpart\n",
              topPlaceMs, onePlaceMs, topPlaceMs / onePlaceMs);
  std::printf("copy writes, top     %.1f ms, %.3f ms a member (lone storey %.1f ms, %.2f x): record read, PutSpart, "
              "connections, fills\n",
              topWriteMs, topWriteMs / static_cast<double>(storeyMembers), oneWriteMs, topWriteMs / oneWriteMs);
  std::printf("FindBline            %.2f us a call (bare walk of the grid layer %.2f us, %.2f x)\n",
              findMs * 1000 / calls, walkMs * 1000 / calls, findMs / walkMs);
  std::printf("member index         %.2f us an ask after an edit (lone storey %.2f us): the heads of one "
              "kind#id# prefix\n",
              tallAsk * 1000, loneAsk * 1000);
  bench::Limits limits;
  const auto limit = [&limits](const char* what, double ratio, double max) {
    const bool met = limits.atMost(what, ratio, max);
    std::printf("%-20s %.2f x (limit %.1f x) %s\n", what, ratio, max, bench::Limits::verdict(met));
  };
  limit("writes top / lone", topWriteMs / oneWriteMs, 2);
  limit("FindBline / walk", findMs / walkMs, 2);
  limit("index ask top / lone", tallAsk / loneAsk, 2);
  return limits.finish();
}
