// The drawing's per-layer and per-group lookups on a tall plan: storeys of a 20 × 20 block each
// (1,521 columns, beams and floors a storey) on one grid of 40 × 20 lines, against a plan of one
// such storey. Timed on the top storey of the tall plan and on the lone storey, the same work on
// the same rows: copying the block to the block beside it member by member through the copy's
// write path (every write checked), and placing it (shown, not limited: the storeys lie one over
// the other, so the spatial lookups of a placement meet every storey's figures). FindBline on
// every grid line is timed against the bare walk of the grid layer's lines reading each one's
// record (the same line found either way); the member index asked after an edit is shown per ask.
// A missed limit fails the run.
// Run by hand: bench_layer_lookup [storeys] (4 unless given).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/plan_storeys.h"
#include "planeditor/model/member/group_names.h"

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

// An edit of a grid point's tag moves the edit serial, so every ask reads the drawing again.
double refreshMs(Storeys& s, bool& ok) {
  Document& d = s.context.plan;
  m::SpGroupIndex index;
  const auto start = Clock::now();
  for (int r = 0; r < kRefreshRounds; ++r) {
    d.setTag(s.points[0], r + 1);
    ok = !index.heads(d, m::kPillar, 1).empty() && ok;
  }
  return msSince(start) / kRefreshRounds;
}

}  // namespace

int main(int argc, char** argv) {
  const int storeys = argc > 1 ? std::atoi(argv[1]) : 4;
  if (storeys < 2 || storeys > 20) {
    std::printf("storeys from 2 to 20\n");
    return 2;
  }
  bool ok = true;
  const auto check = [&ok](bool met, const char* what) {
    if (!met) std::printf("FAILED: %s\n", what);
    ok = ok && met;
  };

  Storeys tall(kBlock, storeys);
  bool placed = true;
  const Figures top = placeAndCopy(tall, storeys, placed);
  check(placed, "every member of the tall plan placed and copied");
  Storeys lone(kBlock, 1);
  placed = true;
  const Figures one = placeAndCopy(lone, 1, placed);
  check(placed, "every member of the lone storey placed and copied");
  const std::size_t storeyMembers = lone.members() / 2;
  check(tall.members() == (storeys + 1) * storeyMembers, "the tall plan holds every storey and the copy");

  // FindBline on every grid line against the bare walk of the grid layer.
  const Document& d = tall.context.plan;
  std::vector<std::pair<m::I2, m::I4>> lines;
  for (int j = 0; j < kBlock; ++j) lines.emplace_back(-2, j + 1);
  for (int i = 0; i < 2 * kBlock; ++i) lines.emplace_back(-1, i + 1);
  std::vector<ElementNo> gridLayer;
  for (const auto& [no, e] : d.elementMap())
    if (e.layer == 2) gridLayer.push_back(no);
  std::vector<ElementNo> found, walked;
  const auto findStart = Clock::now();
  for (int r = 0; r < kLookupRounds; ++r)
    for (const auto& [kind, no] : lines) {
      const auto b = m::FindBline(d, kind, no);
      found.push_back(b ? b->ElmNo : 0);
    }
  const double findMs = msSince(findStart);
  const auto walkStart = Clock::now();
  for (int r = 0; r < kLookupRounds; ++r)
    for (const auto& [kind, no] : lines) {
      ElementNo hit = 0;
      for (const ElementNo e : gridLayer)
        if (const auto b = m::GetBlineInf(d, e); b && b->LineKind == kind && b->LineNo == no) {
          hit = e;
          break;
        }
      walked.push_back(hit);
    }
  const double walkMs = msSince(walkStart);
  check(found == walked, "FindBline finds the lines the walk finds");
  check(std::find(found.begin(), found.end(), ElementNo{0}) == found.end(), "every grid line found");

  bool asked = true;
  const double tallRefresh = refreshMs(tall, asked), loneRefresh = refreshMs(lone, asked);
  check(asked, "the member index answers after every edit");

  const double calls = static_cast<double>(kLookupRounds * lines.size());
  std::printf("plan                 %d storeys of %zu members and the copy: %zu elements (lone storey %zu)\n",
              storeys, storeyMembers, d.elementCount(), lone.context.plan.elementCount());
  std::printf("placing, top storey  %.1f ms (lone storey %.1f ms, %.2f x, not limited): columns, beams, floors "
              "by MakeSpart\n",
              top.placeMs, one.placeMs, top.placeMs / one.placeMs);
  std::printf("copy writes, top     %.1f ms, %.3f ms a member (lone storey %.1f ms, %.2f x): record read, PutSpart, "
              "connections, fills\n",
              top.writeMs, top.writeMs / static_cast<double>(storeyMembers), one.writeMs, top.writeMs / one.writeMs);
  std::printf("FindBline            %.2f us a call (bare walk of the grid layer %.2f us, %.2f x)\n",
              findMs * 1000 / calls, walkMs * 1000 / calls, findMs / walkMs);
  std::printf("member index         %.3f ms an ask after an edit (lone storey %.3f ms): the heads of one "
              "kind#id# prefix\n",
              tallRefresh, loneRefresh);
  const auto limit = [&ok](const char* what, double ratio, double max) {
    const bool met = ratio <= max;
    std::printf("%-20s %.2f x (limit %.1f x) %s\n", what, ratio, max, met ? "ok" : "MISSED");
    ok = ok && met;
  };
  limit("writes top / lone", top.writeMs / one.writeMs, 2);
  limit("FindBline / walk", findMs / walkMs, 2);
  limit("index ask top / lone", tallRefresh / loneRefresh, 2);
  return ok ? 0 : 1;
}
