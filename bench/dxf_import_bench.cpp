// Loading a large outside drawing into a storey's reference layer: a DXF of some 50 MB (400,000
// line pieces that join into 200,000 lines, 300,000 arcs, 20,000 texts and 2,000 inserts of a
// block of five lines) read, copied and joined, against adding the same elements to a document
// directly. Checks what each step made and exits non-zero when the import takes more than 3 times
// the baseline or more than 20 s, when its peak memory passes 6 times the file's size, or when
// joining 100,000 pieces takes more than 12 times joining 10,000 (the best of three runs each).
// "--import FILE" times the import alone of a file written by an earlier run, for a profiler.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/process_memory.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/reference/ref_import.h"
#include "planeditor/model/reference/ref_join.h"
#include "planeditor/model/reference/reference_drawing.h"

namespace fs = std::filesystem;
namespace cad = platform::cad;
namespace mr = planeditor::model::reference;

namespace {

constexpr int kPieces = 400'000, kArcs = 300'000, kTexts = 20'000, kInserts = 2'000, kBlockLines = 5;

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Piece i: half of a 1200-long line in a row of 500 (the pair joins, rows 1000 apart).
void piece(int i, cad::Point& a, cad::Point& b) {
  const int line = i / 2, half = i % 2;
  const double x = (line % 500) * 3000.0 + half * 600.0, y = (line / 500) * 1000.0;
  a = {x, y};
  b = {x + 600, y};
}
cad::Point arcCentre(int i) { return {(i % 500) * 3000.0 + 1500, (i / 500) * 1000.0 + 500}; }
cad::Point textAt(int i) { return {(i % 500) * 3000.0 + 100, (i / 500) * 1000.0 + 300}; }
cad::Point insertAt(int i) { return {(i % 100) * 5000.0, -10000.0 - (i / 100) * 5000.0}; }

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

void writeDxf(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n";
  for (int k = 0; k < kBlockLines; ++k)
    out << "0\nLINE\n8\nBLK\n10\n0\n20\n" << number(k * 200.0) << "\n11\n1000\n21\n" << number(k * 200.0) << "\n";
  out << "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  cad::Point a, b;
  for (int i = 0; i < kPieces; ++i) {
    piece(i, a, b);
    out << "0\nLINE\n8\nWALL\n62\n7\n10\n" << number(a.x) << "\n20\n" << number(a.y) << "\n30\n0.0\n11\n"
        << number(b.x) << "\n21\n" << number(b.y) << "\n31\n0.0\n";
  }
  for (int i = 0; i < kArcs; ++i) {
    const cad::Point c = arcCentre(i);
    out << "0\nARC\n8\nDOOR\n62\n3\n10\n" << number(c.x) << "\n20\n" << number(c.y) << "\n30\n0.0\n40\n250.0\n50\n0.0\n51\n90.0\n";
  }
  for (int i = 0; i < kTexts; ++i) {
    const cad::Point p = textAt(i);
    out << "0\nTEXT\n8\nNOTE\n10\n" << number(p.x) << "\n20\n" << number(p.y) << "\n40\n100\n1\nX" << i << "\n";
  }
  for (int i = 0; i < kInserts; ++i) {
    const cad::Point p = insertAt(i);
    out << "0\nINSERT\n8\nFIX\n2\nB\n10\n" << number(p.x) << "\n20\n" << number(p.y) << "\n";
  }
  out << "0\nENDSEC\n0\nEOF\n";
}

// The same elements added to a document straight away.
double baseline(std::size_t& made) {
  const auto t0 = std::chrono::steady_clock::now();
  cad::Document d;
  cad::Point a, b;
  for (int i = 0; i < kPieces; ++i) {
    piece(i, a, b);
    d.addLine(a, b);
  }
  for (int i = 0; i < kArcs; ++i) d.addArc(arcCentre(i), 250, 0, 90);
  for (int i = 0; i < kTexts; ++i) d.addText(textAt(i), "X" + std::to_string(i));
  for (int i = 0; i < kInserts; ++i)
    for (int k = 0; k < kBlockLines; ++k) {
      const cad::Point p = insertAt(i);
      d.addLine({p.x, p.y + k * 200.0}, {p.x + 1000, p.y + k * 200.0});
    }
  made = d.elementCount();
  return seconds(t0);
}

// Joining n pieces (n / 2 lines in two halves) on one layer; the seconds, or -1 when the pieces
// did not all join.
double joinOf(int n) {
  cad::Document d;
  d.setLayerInfo(10, "1", true, true, true);
  cad::Point a, b;
  for (int i = 0; i < n; ++i) {
    piece(i, a, b);
    d.addLine(a, b);
  }
  const auto t0 = std::chrono::steady_clock::now();
  const auto counts = mr::joinRefLines(d, 10);
  const double s = seconds(t0);
  if (counts.joined != static_cast<std::size_t>(n / 2) || d.layerElements(10).size() != static_cast<std::size_t>(n / 2)) {
    std::printf("join of %d pieces: %zu joined, %zu lines left\n", n, counts.joined, d.layerElements(10).size());
    return -1;
  }
  return s;
}

}  // namespace

// The steps one by one (with "--steps"), for a look at where the import spends its time.
int steps(const fs::path& file) {
  auto t = std::chrono::steady_clock::now();
  auto lap = [&](const char* what) {
    std::printf("%s %.2f s, resident %ld MB, peak %ld MB\n", what, seconds(t), bench::residentMb("VmRSS"),
                bench::residentMb("VmHWM"));
    t = std::chrono::steady_clock::now();
  };
  cad::Document scratch;
  cad::dxf::DxfDetail detail;
  const auto read = cad::dxf::readDxfFile(file, scratch, {}, &detail);
  lap("read");
  cad::Document ref;
  ref.setLayerInfo(10, "1", true, true, true);
  std::map<cad::ElementNo, cad::Element> elements;
  cad::ElementNo next = 1;
  const auto copied = mr::convertRefElements(scratch, detail, ref, 10, [&](cad::Element&& e) {
    e.no = next;
    elements.emplace_hint(elements.end(), next++, std::move(e));
    return true;
  });
  lap("copy");
  scratch.replace(cad::Document().header(), {}, 1);
  lap("scratch freed");
  ref.replace(ref.header(), std::move(elements), next);
  lap("replace");
  ref.maskedSelect({0, 0, 0, 0}, 1e-6, false);
  lap("index");
  const auto joined = mr::joinRefLines(ref, 10);
  lap("join");
  std::printf("%zu read, %zu copied, %zu joined\n", read.elements, copied.copied, joined.joined);
  return 0;
}

int main(int argc, char** argv) {
  const fs::path dir = fs::temp_directory_path() / ("dxf_import_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "large.dxf";
  // "--import FILE": the import alone of a file written before (a profiler sees only it).
  if (argc > 2 && std::string(argv[1]) == "--import" && fs::exists(argv[2]))
    file = argv[2];
  else
    writeDxf(file);
  if (argc > 1 && std::string(argv[1]) == "--steps") {
    const int r = steps(file);
    fs::remove_all(dir);
    return r;
  }
  const double fileMb = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
  bool ok = true;

  planeditor::model::EditorContext context;
  planeditor::model::makePlanLayers(context.plan);
  planeditor::model::start::StartData data;
  data.floors.push_back({"1", "1", context.plan.layerInfo(planeditor::model::markLayerName("1"))->number, 3000});
  context.setStartData(data);
  mr::initRefDrawing(context);
  mr::setRefCurFlr(context, context.currentFloor()->markLayerNo);
  const long before = bench::residentMb("VmRSS");
  const bool reset = bench::resetPeak();
  const auto t0 = std::chrono::steady_clock::now();
  const auto out = mr::importOutsideDrawing(context, file);
  const double import = seconds(t0);
  const long peak = bench::residentMb("VmHWM");
  if (argc > 1 && std::string(argv[1]) == "--import") {  // the import alone, for a profiler
    std::printf("import %.2f s, %zu joined\n", import, out.join.joined);
    fs::remove_all(dir);
    return out.error ? 1 : 0;
  }
  // The baseline after the import, so its document is not in the import's peak.
  std::size_t direct = 0;
  const double base = baseline(direct);
  const std::size_t lines = static_cast<std::size_t>(kPieces / 2 + kInserts * kBlockLines);
  const std::size_t expected = lines + kArcs + kTexts;
  if (out.error || out.join.joined != static_cast<std::size_t>(kPieces / 2) ||
      context.reference.layerElements(10).size() != expected) {
    std::printf("import: %s, %zu joined, %zu elements (expected %zu)\n", out.error ? out.error->c_str() : "read",
                out.join.joined, context.reference.layerElements(10).size(), expected);
    ok = false;
  }
  const double memLimit = 6 * fileMb;
  const double grown = static_cast<double>(peak - before);
  std::printf("file %.1f MB; baseline %.2f s (%zu elements); import %.2f s (%.2f x); peak %.0f MB over %ld MB (limit %.0f)%s\n",
              fileMb, base, direct, import, import / base, grown, before, memLimit,
              reset ? "" : " (peak not reset: whole-process peak)");
  if (import > 3 * base || import > 20) {
    std::printf("import too slow\n");
    ok = false;
  }
  if (grown > memLimit) {
    std::printf("import takes too much memory\n");
    ok = false;
  }

  // The best of three runs of each size, so a run slowed by the machine or a first touch of
  // memory does not decide the ratio.
  auto bestJoin = [](int n) {
    double best = -1;
    for (int k = 0; k < 3; ++k) {
      const double s = joinOf(n);
      if (s < 0) return -1.0;
      best = best < 0 ? s : std::min(best, s);
    }
    return best;
  };
  const double small = bestJoin(10'000), large = bestJoin(100'000);
  std::printf("join: 10,000 pieces %.3f s, 100,000 pieces %.3f s (%.1f x, limit 12)\n", small, large,
              small > 0 ? large / small : 0.0);
  if (small < 0 || large < 0 || large > 12 * std::max(small, 1e-3)) {
    std::printf("join not linear\n");
    ok = false;
  }
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
