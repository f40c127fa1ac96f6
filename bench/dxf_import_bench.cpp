// Loading a large outside drawing into a storey's reference layer: a DXF of some 50 MB (400,000
// line pieces that join into 200,000 lines, 300,000 arcs, 20,000 texts and 2,000 inserts of a
// block of five lines) read, copied and joined, against adding the same elements to a document
// directly. The import and the baseline each run in a process of their own (the bench starts
// itself again), by turns, five rounds; their medians are compared. Checks what each step made
// and exits non-zero when the import takes more than 3 times the baseline or more than 20 s, when
// its peak memory passes 6 times the file's size, or when joining 100,000 pieces takes more than
// 12 times joining 10,000 (each size in five processes by turns, the best of five joins in each,
// the medians compared).
// "--write FILE" writes the drawing; "--import FILE" times the import alone of it, for a profiler;
// "--baseline" and "--join N" the others alone; "--rounds K" sets the rounds; "--steps" the old
// read-into-a-document path step by step.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/process_memory.h"
#include "bench/support/run_self.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/reference/ref_import.h"
#include "planeditor/model/reference/ref_join.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "platform/cad/drawings/dxf/dxf_reader.h"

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

constexpr std::size_t kLines = kPieces / 2 + kInserts * kBlockLines;  // after the join
constexpr std::size_t kImported = kLines + kArcs + kTexts;

// The same elements added to a document straight away; each add is checked (a number given).
// The seconds, or -1 when an add failed or the count is not all of them.
double baseline() {
  const auto t0 = std::chrono::steady_clock::now();
  cad::Document d;
  cad::Point a, b;
  bool added = true;
  for (int i = 0; i < kPieces; ++i) {
    piece(i, a, b);
    added &= d.addLine(a, b) != 0;
  }
  for (int i = 0; i < kArcs; ++i) added &= d.addArc(arcCentre(i), 250, 0, 90) != 0;
  for (int i = 0; i < kTexts; ++i) added &= d.addText(textAt(i), "X" + std::to_string(i)) != 0;
  for (int i = 0; i < kInserts; ++i)
    for (int k = 0; k < kBlockLines; ++k) {
      const cad::Point p = insertAt(i);
      added &= d.addLine({p.x, p.y + k * 200.0}, {p.x + 1000, p.y + k * 200.0}) != 0;
    }
  const std::size_t made = d.elementCount();
  const double s = seconds(t0);
  const std::size_t expected = static_cast<std::size_t>(kPieces + kArcs + kTexts + kInserts * kBlockLines);
  if (!added || made != expected) {
    std::printf("baseline: %zu elements made (expected %zu)%s\n", made, expected, added ? "" : ", an add failed");
    return -1;
  }
  return s;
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
  cad::drawings::DrawingDetail detail;
  const auto read = cad::drawings::dxf::readDxfFile(file, scratch, {}, &detail);
  lap("read");
  cad::Document ref;
  ref.setLayerInfo(10, "1", true, true, true);
  cad::ElementMap elements;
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

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The import of the file into a storey's empty reference layer, checked: "import SECONDS s, peak
// MB over MB, JOINED joined"; exit 1 when it failed or made something else.
int importRun(const fs::path& file) {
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
  const double s = seconds(t0);
  const long peak = bench::residentMb("VmHWM");
  std::printf("import %.6f s, peak %ld MB over %ld MB, %zu joined%s\n", s, peak - before, before, out.join.joined,
              reset ? "" : " (peak not reset: whole-process peak)");
  if (out.error || out.join.joined != static_cast<std::size_t>(kPieces / 2) ||
      context.reference.layerElements(10).size() != kImported) {
    std::printf("import: %s, %zu joined, %zu elements (expected %zu)\n", out.error ? out.error->c_str() : "read",
                out.join.joined, context.reference.layerElements(10).size(), kImported);
    return 1;
  }
  return 0;
}

// The best of five joins of n pieces: "join SECONDS"; exit 1 when one did not join them all.
int joinRun(int n) {
  double best = -1;
  for (int k = 0; k < 5; ++k) {
    const double s = joinOf(n);
    if (s < 0) return 1;
    best = best < 0 ? s : std::min(best, s);
  }
  std::printf("join %.6f\n", best);
  return 0;
}

// A child's figure: the number after the prefix in what it printed; -1 when it failed.
double childFigure(const std::vector<std::string>& args, const char* prefix, std::string* text = nullptr) {
  const bench::ChildRun run = bench::runSelf(args);
  if (text) *text = run.out;
  const auto at = run.out.find(prefix);
  if (run.exitCode != 0 || at == std::string::npos) {
    std::printf("%s ended with %d: %s", args.front().c_str(), run.exitCode, run.out.c_str());
    return -1;
  }
  return std::atof(run.out.c_str() + at + std::strlen(prefix));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  // The runs the bench starts as children of its own (and a profiler may run alone).
  if (mode == "--baseline") {
    const double s = baseline();
    if (s < 0) return 1;
    std::printf("baseline %.6f\n", s);
    return 0;
  }
  if (mode == "--import" && argc > 2) return importRun(argv[2]);
  if (mode == "--join" && argc > 2) return joinRun(std::atoi(argv[2]));
  if (mode == "--write" && argc > 2) return writeDxf(argv[2]), 0;

  const fs::path dir = fs::temp_directory_path() / ("dxf_import_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "large.dxf";
  writeDxf(file);
  if (mode == "--steps") {
    const int r = steps(file);
    fs::remove_all(dir);
    return r;
  }
  const int rounds = mode == "--rounds" && argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const double fileMb = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
  bool ok = true;

  // The import and the baseline each in a process of its own, the one and the other first by
  // turns, so neither runs on what the other left behind; the medians are compared.
  std::vector<double> imports, bases;
  long grown = 0;
  for (int r = 0; r < rounds && ok; ++r) {
    for (int side = 0; side < 2 && ok; ++side) {
      if ((side == 0) == (r % 2 == 0)) {
        const double s = childFigure({"--baseline"}, "baseline ");
        if (s < 0) ok = false;
        else bases.push_back(s);
      } else {
        std::string text;
        const double s = childFigure({"--import", file.string()}, "import ", &text);
        const auto at = text.find("peak ");
        if (s < 0 || at == std::string::npos) {
          ok = false;
          continue;
        }
        imports.push_back(s);
        grown = std::max(grown, std::atol(text.c_str() + at + 5));
        std::printf("round %d: %s", r + 1, text.c_str());
      }
    }
  }
  if (!ok) {
    fs::remove_all(dir);
    return 1;
  }
  const double import = median(imports), base = median(bases);
  const double memLimit = 6 * fileMb;
  std::printf("file %.1f MB; medians of %d rounds: baseline %.3f s (%d elements), import %.3f s (%.2f x, limit 3); "
              "peak %ld MB (limit %.0f)\n",
              fileMb, rounds, base, kPieces + kArcs + kTexts + kInserts * kBlockLines, import, import / base, grown,
              memLimit);
  std::printf("  baseline runs:");
  for (double s : bases) std::printf(" %.3f", s);
  std::printf("\n  import runs:");
  for (double s : imports) std::printf(" %.3f", s);
  std::printf("\n");
  if (import > 3 * base || import > 20) {
    std::printf("import too slow\n");
    ok = false;
  }
  if (static_cast<double>(grown) > memLimit) {
    std::printf("import takes too much memory\n");
    ok = false;
  }

  // Each size in processes of its own too, by turns, the best of five joins in each; the
  // medians of five processes a size are compared.
  std::vector<double> smalls, larges;
  for (int k = 0; k < 5 && ok; ++k)
    for (int n : {10'000, 100'000}) {
      const double s = childFigure({"--join", std::to_string(n)}, "join ");
      if (s < 0) ok = false;
      else (n == 10'000 ? smalls : larges).push_back(s);
    }
  if (ok) {
    const double small = median(smalls), large = median(larges);
    std::printf("join: 10,000 pieces %.4f s, 100,000 pieces %.4f s (%.1f x, limit 12); runs:", small, large,
                large / small);
    for (std::size_t k = 0; k < smalls.size(); ++k) std::printf(" %.4f/%.4f", smalls[k], larges[k]);
    std::printf("\n");
    if (large > 12 * std::max(small, 1e-3)) {
      std::printf("join not linear\n");
      ok = false;
    }
  }
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
