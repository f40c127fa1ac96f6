// Placing columns, footings, beams and floors by the placement routine on a 50 × 50 grid (2,500
// columns, 2,500 footings, 4,900 beams along both directions, 2,401 floors), against the bare container write
// of the result; reading every member record back; and the
// member lookups a command makes per click. Each figure is the median of its rounds (9 unless
// given; each round places a new drawing and writes and reads it), each ratio the median of the
// rounds' own ratios, so that one step the machine slowed does not decide a ratio. Exits 1 when a limit is missed, 2 when the run fails.
// Run by hand: bench_member_place [folder] [rounds].
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/container.h"
#include "bench/support/limits.h"
#include "bench/support/median.h"

using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

start::SectionEntry entry(const char* code, const char* mark, std::vector<double> sizes) {
  start::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  e.type = 1;
  e.sizes = std::move(sizes);
  return e;
}

struct Round {
  int placed = 0, beams = 0, floors = 0, read = 0, groups = 0;
  std::uintmax_t written = 0;  // the bytes of the written drawing
  double pointMs = 0, beamMs = 0, floorMs = 0, writeMs = 0, readMs = 0, groupMs = 0;
};

constexpr int n = 50;
constexpr int mark = 20;

// A drawing of the grid with every member placed, written, and its records read back, each timed.
struct Placed {
  Document doc;
  std::vector<ElementNo> points;
  start::StartData data;
  SpProperty property;
  SpIdCounters counters;
  SpGroupIndex index;
  Round round;

  explicit Placed(const std::filesystem::path& dir) {
    doc.setLayerInfo(3, kCrossPointLayer, true, true, true);
    for (int i = 0; i < n * n; ++i) {
      const ElementNo p = doc.addPoint({(i % n) * 6000.0, (i / n) * 6000.0});
      doc.setUserI2(p, 0, 1);
      doc.setUserI4(p, 2, i + 1);
      points.push_back(p);
    }
    // The grid lines: y constant (kind -2) and x constant (kind -1).
    std::vector<ElementNo> alongX, alongY;
    doc.setLayerInfo(2, kGridLineLayer, true, true, true);
    for (int j = 0; j < n; ++j) {
      const ElementNo x = doc.addLine({-1000, j * 6000.0}, {(n - 1) * 6000.0 + 1000, j * 6000.0});
      doc.setUserI2(x, 0, -2);
      doc.setUserI4(x, 2, j + 1);
      alongX.push_back(x);
      const ElementNo y = doc.addLine({j * 6000.0, -1000}, {j * 6000.0, (n - 1) * 6000.0 + 1000});
      doc.setUserI2(y, 0, -1);
      doc.setUserI4(y, 2, j + 1);
      alongY.push_back(y);
    }
    doc.setLayerInfo(mark, "1_mark層", true, true, true);
    doc.setLayerInfo(mark + 1, "1_element層", false, true, true);
    data.sections[start::kFootingList] = {entry("F", "F1", {2000, 0, 2000, 0, 800, 0})};
    data.sections[start::kPlrList] = {entry("C", "C1", {600, 0, 600, 0})};
    data.sections[start::kBmList] = {entry("G", "G1", {300, 600, 0, 0, 0})};
    data.sections[start::kFlrList] = {entry("S", "S1", {150, 0})};
    BuildContext ctx{doc, data, property, counters, mark, &index};

    const auto placeStart = Clock::now();
    int& placed = round.placed;
    for (const int kind : {5, 1})
      for (const ElementNo p : points) {
        SpPutInf put;
        ClearMakeSpInf(put);
        put.CrossElm = p;
        if (MakeSpart(ctx, kind, put) == 0) ++placed;
      }
    round.pointMs = msSince(placeStart);
    const auto beamStart = Clock::now();
    int& beams = round.beams;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i + 1 < n; ++i)
        for (const bool x : {true, false}) {
          SpPutInf put;
          ClearMakeSpInf(put);
          put.LineElm = x ? alongX[static_cast<std::size_t>(j)] : alongY[static_cast<std::size_t>(j)];
          const int a = x ? j * n + i : i * n + j, b = x ? a + 1 : a + n;
          put.PointElm = {points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(b)]};
          if (MakeSpart(ctx, kBeam, put) == 0) ++beams;
        }
    round.beamMs = msSince(beamStart);
    // A floor in every bay, bounded by its four grid lines.
    const auto floorStart = Clock::now();
    int& floors = round.floors;
    for (int j = 0; j + 1 < n; ++j)
      for (int i = 0; i + 1 < n; ++i) {
        SpPutInf put;
        ClearMakeSpInf(put);
        put.VtxCount = 4;
        put.VtxElm = {alongX[static_cast<std::size_t>(j)], alongY[static_cast<std::size_t>(i + 1)],
                      alongX[static_cast<std::size_t>(j + 1)], alongY[static_cast<std::size_t>(i)]};
        if (MakeSpart(ctx, kFloor, put) == 0) ++floors;
      }
    round.floorMs = msSince(floorStart);
    placed += beams + floors;

    const auto writeStart = Clock::now();
    platform::cad::saveDrawing(doc, dir / "bench_member_place.dav");
    round.writeMs = msSince(writeStart);
    std::error_code error;
    round.written = std::filesystem::file_size(dir / "bench_member_place.dav", error);
    if (error) round.written = 0;
    std::filesystem::remove(dir / "bench_member_place.dav");

    const auto readStart = Clock::now();
    int& read = round.read;
    for (const auto& [no, e] : doc.elementMap()) {
      const int kind = e.userArea.i2(0);
      if (kind != 1 && kind != 4 && kind != 5 && kind != 7) continue;
      I4 id = 0;
      if (ReadSpUserArea(doc, property, no, kind, id) == 0) ++read;
    }
    round.readMs = msSince(readStart);

    // What the take-off does: one figure of each member.
    const auto groupStart = Clock::now();
    int& groups = round.groups;
    for (const int kind : {1, 4, 5, 7})
      for (const ElementNo head : index.kindHeads(doc, kind)) {
        const auto figures = doc.groupElements(doc.element(head)->heads);
        I4 id = 0;
        if (!figures.empty() && ReadSpUserArea(doc, property, figures.front(), kind, id) == 0) ++groups;
      }
    round.groupMs = msSince(groupStart);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  std::vector<Round> done;
  std::unique_ptr<Placed> last;
  for (int r = 0; r < rounds; ++r) {
    last.reset();
    last = std::make_unique<Placed>(dir);
    done.push_back(last->round);
    const Round& first = done.front();
    const Round& now = done.back();
    // Every member placed and read once by its figure, the drawing written, each round alike.
    constexpr int kMembers = 2 * n * n + 2 * n * (n - 1) + (n - 1) * (n - 1);
    if (now.placed != kMembers || now.groups != kMembers || now.written == 0 || now.read != first.read ||
        now.written != first.written) {
      std::printf("FAILED: round %d placed %d and read %d members (of %d), %d records, wrote %ju bytes; the first round %d records, "
                  "%ju bytes\n",
                  r + 1, now.placed, now.groups, kMembers, now.read, now.written, first.read, first.written);
      return 2;
    }
  }
  const auto med = [&done](double Round::*figure) {
    std::vector<double> v;
    for (const Round& r : done) v.push_back(r.*figure);
    return bench::median(v);
  };
  const double beamMs = med(&Round::beamMs), floorMs = med(&Round::floorMs);
  std::vector<double> totals;
  for (const Round& r : done) totals.push_back(r.pointMs + r.beamMs + r.floorMs);
  const double placeMs = bench::median(totals), writeMs = med(&Round::writeMs), readMs = med(&Round::readMs),
               groupMs = med(&Round::groupMs);
  // The ratios are each round's own (its steps ran one after the other, on the machine as it was
  // then), their median taken.
  std::vector<double> placeRatios, readRatios;
  for (const Round& r : done) {
    placeRatios.push_back((r.pointMs + r.beamMs + r.floorMs) / r.writeMs);
    readRatios.push_back(r.readMs / r.writeMs);
  }
  const double placeRatio = bench::median(placeRatios), readRatio = bench::median(readRatios);
  const int placed = done.front().placed, beams = done.front().beams,
            floors = done.front().floors, read = done.front().read, groups = done.front().groups;
  Document& doc = last->doc;
  SpProperty& property = last->property;
  SpGroupIndex& index = last->index;
  const std::vector<ElementNo>& points = last->points;

  std::vector<double> search, atPoint;
  for (int i = 0; i < 1000; ++i) {
    const auto t = Clock::now();
    ElementNo found = 0;
    SearchSpElmNo(doc, (i * 37) % (n * n) + 1, 5, found, &index);
    search.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
    const auto u = Clock::now();
    ConnectSpartList list;
    GetBlnPointSpart(doc, property, points[static_cast<std::size_t>((i * 53) % (n * n))], {mark}, list, true);
    atPoint.push_back(std::chrono::duration<double, std::micro>(Clock::now() - u).count());
  }

  bench::Limits limits;
  const auto limit = [&limits](const char* what, double value, double max) {
    return bench::Limits::verdict(limits.atMost(what, value, max));
  };
  std::printf("medians of %d rounds\n", rounds);
  std::printf("members placed      %d in %.1f ms (%.0f members/s)\n", placed, placeMs, placed / placeMs * 1000);
  std::printf("  of them beams     %d in %.1f ms (%.0f beams/s)\n", beams, beamMs, beams / beamMs * 1000);
  std::printf("  of them floors    %d in %.1f ms (%.0f floors/s)\n", floors, floorMs, floors / floorMs * 1000);
  std::printf("container write     %.1f ms (placing %.1f x, limit 10 x) %s\n", writeMs, placeRatio,
              limit("placing / write", placeRatio, 10));
  std::printf("records read back   %d in %.1f ms (%.2f x the write, limit 1 x) %s\n", read, readMs, readRatio,
              limit("read back / write", readRatio, 1));
  std::printf("one read per member  %d in %.1f ms (%.2f x the write)\n", groups, groupMs, groupMs / writeMs);
  std::printf("SearchSpElmNo       median %.1f us (limit 50 us) %s\n", bench::median(search), limit("SearchSpElmNo us", bench::median(search), 50));
  std::printf("GetBlnPointSpart    median %.1f us (limit 50 us) %s\n", bench::median(atPoint), limit("GetBlnPointSpart us", bench::median(atPoint), 50));
  return limits.finish();
}
