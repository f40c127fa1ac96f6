// Reading an SXF drawing of 100,000 elements (60,000 lines, 20,000 arcs, 10,000 polylines of four
// points, 5,000 circles and 5,000 texts on five layers) against reading the same elements from a
// DXF file, both as the reference import reads them (with each element's pen, handed to a sink).
// Five rounds by turns from the files; the medians are compared. Checks that both readers gave
// the same number of elements and exits non-zero when the SXF read takes more than 3 times the
// DXF read. Run by hand: bench_sxf_import [folder] [--rounds K] (the files are written in a work
// folder of the bench's own made inside the folder, the temporary folder unless given, and only
// that is removed).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/work_folder.h"
#include "platform/cad/drawings/dxf/dxf_reader.h"
#include "platform/cad/drawings/sxf/sxf_reader.h"
#include "platform/text/cp932.h"

namespace fs = std::filesystem;
namespace drawings = platform::cad::drawings;
using Clock = std::chrono::steady_clock;

namespace {

// Both files and the expected total in main are built from these counts, so changing one keeps the
// comparison consistent, though the mix being timed changes.
constexpr int kLines = 60'000, kArcs = 20'000, kPolys = 10'000, kCircles = 5'000, kTexts = 5'000;
// The order matters: a layer is passed around as its 1-based place in this list, so 3 means 柱 in
// the SXF pen and in the DXF head alike.
const char* const kLayers[] = {"通り芯", "壁", "柱", "建具", "文字"};

// Fixed six decimals, so both files carry the same digits for a coordinate. The largest value
// written is just under 1,000,000, well within the buffer.
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// Elements sit on a grid of 400 to a row, 2500 apart across and 1800 apart between rows: element
// 401 starts at (2500, 1800).
double x0(int i) { return (i % 400) * 2500.0; }
double y0(int i) { return (i / 400) * 1800.0; }

// Each loop appends the same element to both texts in one pass, from the same x and y, so the two
// readers face equal geometry in equal order.
void writeFiles(const fs::path& sfcPath, const fs::path& dxfPath) {
  std::string s =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
      "FILE_NAME('bench.sfc','2026-12-30T00:00:00',(''),(''),'SCADEC_API_Ver3.30$$3.1','bench','');\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
  std::string d = "0\nSECTION\n2\nENTITIES\n";
  int n = 0;
  // Numbers each record in steps of ten (#10, #20, ...) through the captured n, so the calls'
  // order sets the ids.
  auto feature = [&](const std::string& f) {
    s += "/*SXF\n#" + std::to_string(n += 10) + " = " + f + "\nSXF*/\n";
  };
  // Written ahead of the elements and in list order, to match the layer numbers the pens use.
  for (const char* l : kLayers) feature(std::string("layer_feature(\\'") + l + "\\','1')");
  feature("text_font_feature(\\'ＭＳ ゴシック\\')");
  auto pen = [](int layer, int colour, int type, int width) {
    return "'" + std::to_string(layer) + "','" + std::to_string(colour) + "','" + std::to_string(type) + "','" +
           std::to_string(width) + "'";
  };
  // Takes the 1-based layer number but writes the name, as DXF entities name their layer (group 8)
  // and this file has no layer table.
  auto dxfHead = [&](const char* kind, int layer, int aci) {
    d += std::string("0\n") + kind + "\n8\n" + kLayers[layer - 1] + "\n62\n" + std::to_string(aci) + "\n";
  };
  // Lines alternate between the first two layers: i = 0 goes to 通り芯, i = 1 to 壁.
  for (int i = 0; i < kLines; ++i) {
    const double x = x0(i), y = y0(i);
    feature("line_feature(" + pen(1 + i % 2, 2, 1, 3) + ",'" + num(x) + "','" + num(y) + "','" + num(x + 2000.5) + "','" +
            num(y) + "')");
    dxfHead("LINE", 1 + i % 2, 1);
    d += "10\n" + num(x) + "\n20\n" + num(y) + "\n11\n" + num(x + 2000.5) + "\n21\n" + num(y) + "\n";
  }
  for (int i = 0; i < kArcs; ++i) {
    const double x = x0(i) + 500, y = y0(i) + 900;
    feature("arc_feature(" + pen(4, 3, 1, 1) + ",'" + num(x) + "','" + num(y) + "','250.000000','0','0.000000','90.000000')");
    dxfHead("ARC", 4, 3);
    d += "10\n" + num(x) + "\n20\n" + num(y) + "\n40\n250.000000\n50\n0.000000\n51\n90.000000\n";
  }
  for (int i = 0; i < kPolys; ++i) {
    const double x = x0(i) + 100, y = y0(i) + 100;
    // SXF takes all the x values and then all the y values, where the DXF below takes point by
    // point. Both must list the corners in the same order; flag 0 in group 70 leaves the DXF
    // outline open, three sides of a square.
    const std::string xs = "(" + num(x) + "," + num(x + 600) + "," + num(x + 600) + "," + num(x) + ")";
    const std::string ys = "(" + num(y) + "," + num(y) + "," + num(y + 600) + "," + num(y + 600) + ")";
    feature("polyline_feature(" + pen(3, 4, 1, 5) + ",'4','" + xs + "','" + ys + "')");
    dxfHead("LWPOLYLINE", 3, 5);
    d += "90\n4\n70\n0\n10\n" + num(x) + "\n20\n" + num(y) + "\n10\n" + num(x + 600) + "\n20\n" + num(y) + "\n10\n" +
         num(x + 600) + "\n20\n" + num(y + 600) + "\n10\n" + num(x) + "\n20\n" + num(y + 600) + "\n";
  }
  for (int i = 0; i < kCircles; ++i) {
    const double x = x0(i) + 1200, y = y0(i) + 300;
    feature("circle_feature(" + pen(3, 4, 1, 5) + ",'" + num(x) + "','" + num(y) + "','300.000000')");
    dxfHead("CIRCLE", 3, 5);
    d += "10\n" + num(x) + "\n20\n" + num(y) + "\n40\n300.000000\n";
  }
  for (int i = 0; i < kTexts; ++i) {
    const double x = x0(i) + 50, y = y0(i) + 1500;
    const std::string t = "X" + std::to_string(i % 40) + " 通り";
    feature("text_string_feature('5','8','1',\\'" + t + "\\','" + num(x) + "','" + num(y) +
            "','250.000000','1000.000000','0.000000','0.000000','0.000000','1','1')");
    dxfHead("TEXT", 5, 7);
    d += "10\n" + num(x) + "\n20\n" + num(y) + "\n40\n250.000000\n1\n" + t + "\n";
  }
  s += "ENDSEC;\nEND-ISO-10303-21;\n";
  d += "0\nENDSEC\n0\nEOF\n";
  // The texts are built as UTF-8 and converted whole. Each stream is a temporary, closed at the
  // end of its statement, so the files are complete before main measures and reads them.
  std::ofstream(sfcPath, std::ios::binary) << platform::text::utf8ToCp932(s);
  std::ofstream(dxfPath, std::ios::binary) << platform::text::utf8ToCp932(d);
}

// One read as the import reads: each element with its pen to a sink that counts them.
double timedRead(const fs::path& path, std::size_t& elements) {
  const auto t = Clock::now();
  drawings::DrawingDetail detail;
  std::size_t count = 0;
  // An element that arrives without points is not counted, so it shows up as a shortfall in main's
  // check.
  const auto sink = [&](platform::cad::Element&& e, const drawings::DrawingSource&) { count += !e.points.empty(); };
  const drawings::DrawingRead r = path.extension() == ".sfc" ? drawings::sxf::readSxfFile(path, sink, detail) : drawings::dxf::readDxfFile(path, sink, detail);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  // Checked after the clock has stopped. std::exit skips main's destructors; the work folder still
  // goes through its exit handler.
  if (!r.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", path.filename().c_str(), r.error.c_str());
    std::exit(2);
  }
  // Overwritten by every read, so main checks the counts of the last round.
  elements = count;
  return ms;
}

// Sorts its own copy, leaving the caller's rounds in order. The list must not be empty; an even
// count gives the upper middle value, v[2] of four.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  fs::path given = fs::temp_directory_path();
  int rounds = 5;
  for (int i = 1; i < argc; ++i) {
    // At least one round is kept, even for 0 or a word that is not a number, as median needs a
    // value.
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else given = argv[i];
  }
  const bench::WorkFolder dir(given, "bench_sxf");
  const fs::path sfc = dir / "drawing.sfc", dxfFile = dir / "drawing.dxf";
  writeFiles(sfc, dxfFile);
  std::printf("SFC %.1f MB, DXF %.1f MB, %d elements\n", fs::file_size(sfc) / 1e6, fs::file_size(dxfFile) / 1e6,
              kLines + kArcs + kPolys + kCircles + kTexts);
  std::vector<double> sxfMs, dxfMs;
  std::size_t sxfElements = 0, dxfElements = 0;
  // Alternating the readers spreads any slow drift of the machine over both.
  for (int r = 0; r < rounds; ++r) {
    sxfMs.push_back(timedRead(sfc, sxfElements));
    dxfMs.push_back(timedRead(dxfFile, dxfElements));
    std::printf("round %d: SXF %.1f ms, DXF %.1f ms\n", r + 1, sxfMs.back(), dxfMs.back());
  }
  dir.remove();
  const double s = median(sxfMs), d = median(dxfMs);
  std::printf("median: SXF %.1f ms, DXF %.1f ms, ratio %.2f (limit 3)\n", s, d, s / d);
  bool ok = true;
  // A reader that dropped elements would look faster than it is, so the ratio counts only when
  // both totals match.
  const std::size_t want = kLines + kArcs + kPolys + kCircles + kTexts;
  if (sxfElements != want || dxfElements != want) {
    std::printf("FAIL: elements read: SXF %zu, DXF %zu, %zu written\n", sxfElements, dxfElements, want);
    ok = false;
  }
  // Exactly three times still passes: 300 ms against 100 ms is within the limit. Both checks run
  // before the exit code is chosen, so one run can report both failures.
  if (s > 3 * d) {
    std::printf("FAIL: the SXF read takes more than 3 times the DXF read\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
