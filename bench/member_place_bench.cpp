// Placing columns, footings, beams and floors by the placement routine on a 50 × 50 grid (2,500
// columns, 2,500 footings, 4,900 beams along both directions, 2,401 floors), against the bare container write
// of the result; reading every member record back; and the
// member lookups a command makes per click. A missed limit fails the run.
// Run by hand: bench_member_place [folder].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/container.h"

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

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
  constexpr int n = 50;
  constexpr int mark = 20;
  Document doc;
  doc.setLayerInfo(3, kCrossPointLayer, true, true, true);
  std::vector<ElementNo> points;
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
  start::StartData data;
  data.sections[start::kFootingList] = {entry("F", "F1", {2000, 0, 2000, 0, 800, 0})};
  data.sections[start::kPlrList] = {entry("C", "C1", {600, 0, 600, 0})};
  data.sections[start::kBmList] = {entry("G", "G1", {300, 600, 0, 0, 0})};
  data.sections[start::kFlrList] = {entry("S", "S1", {150, 0})};
  SpProperty property;
  SpIdCounters counters;
  SpGroupIndex index;
  BuildContext ctx{doc, data, property, counters, mark, &index};

  const auto placeStart = Clock::now();
  int placed = 0;
  for (const int kind : {5, 1})
    for (const ElementNo p : points) {
      SpPutInf put;
      ClearMakeSpInf(put);
      put.CrossElm = p;
      if (MakeSpart(ctx, kind, put) == 0) ++placed;
    }
  const double pointMs = msSince(placeStart);
  const auto beamStart = Clock::now();
  int beams = 0;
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
  const double beamMs = msSince(beamStart);
  // A floor in every bay, bounded by its four grid lines.
  const auto floorStart = Clock::now();
  int floors = 0;
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      SpPutInf put;
      ClearMakeSpInf(put);
      put.VtxCount = 4;
      put.VtxElm = {alongX[static_cast<std::size_t>(j)], alongY[static_cast<std::size_t>(i + 1)],
                    alongX[static_cast<std::size_t>(j + 1)], alongY[static_cast<std::size_t>(i)]};
      if (MakeSpart(ctx, kFloor, put) == 0) ++floors;
    }
  const double floorMs = msSince(floorStart);
  placed += beams + floors;
  const double placeMs = pointMs + beamMs + floorMs;

  const auto writeStart = Clock::now();
  platform::cad::saveDrawing(doc, dir / "bench_member_place.dav");
  const double writeMs = msSince(writeStart);

  const auto readStart = Clock::now();
  int read = 0;
  for (const auto& [no, e] : doc.elementMap()) {
    const int kind = e.userArea.i2(0);
    if (kind != 1 && kind != 4 && kind != 5 && kind != 7) continue;
    I4 id = 0;
    if (ReadSpUserArea(doc, property, no, kind, id) == 0) ++read;
  }
  const double readMs = msSince(readStart);

  // What the take-off does: one figure of each member.
  const auto groupStart = Clock::now();
  int groups = 0;
  for (const int kind : {1, 4, 5, 7})
    for (const ElementNo head : index.kindHeads(doc, kind)) {
      const auto figures = doc.groupElements(doc.element(head)->heads);
      I4 id = 0;
      if (!figures.empty() && ReadSpUserArea(doc, property, figures.front(), kind, id) == 0) ++groups;
    }
  const double groupMs = msSince(groupStart);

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

  bool ok = true;
  const auto limit = [&ok](bool met) {
    ok = ok && met;
    return met ? "ok" : "MISSED";
  };
  std::printf("members placed      %d in %.1f ms (%.0f members/s)\n", placed, placeMs, placed / placeMs * 1000);
  std::printf("  of them beams     %d in %.1f ms (%.0f beams/s)\n", beams, beamMs, beams / beamMs * 1000);
  std::printf("  of them floors    %d in %.1f ms (%.0f floors/s)\n", floors, floorMs, floors / floorMs * 1000);
  std::printf("container write     %.1f ms (placing %.1f x, limit 10 x) %s\n", writeMs, placeMs / writeMs,
              limit(placeMs <= 10 * writeMs));
  std::printf("records read back   %d in %.1f ms (%.2f x the write, limit 1 x) %s\n", read, readMs, readMs / writeMs,
              limit(readMs <= writeMs));
  std::printf("one read per member  %d in %.1f ms (%.2f x the write)\n", groups, groupMs, groupMs / writeMs);
  std::printf("SearchSpElmNo       median %.1f us (limit 50 us) %s\n", median(search), limit(median(search) <= 50));
  std::printf("GetBlnPointSpart    median %.1f us (limit 50 us) %s\n", median(atPoint), limit(median(atPoint) <= 50));
  std::filesystem::remove(dir / "bench_member_place.dav");
  return ok ? 0 : 1;
}
