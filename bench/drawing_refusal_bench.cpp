// A drawing refused for its size costs no room. An SXF file of sub-figures nested 7 deep with 10
// placements each (some 4 KB; 10^7 lines if nothing stopped it) and a DXF file of blocks nested
// alike (some 2 KB) are read as the viewer reads them (into a drawing, with detail) and as the
// reference import reads them (to a sink), each read in a process of its own, by turns with its
// baseline: the same file with every figure placed once (the same features read whole, one line
// made). Checks that every nested read is refused "図形が多すぎます" having made nothing and
// that every baseline makes its one line; exits non-zero when a refusal's peak memory passes its
// baseline's by more than 16 MB or when it takes more than 1 s. Run by hand:
// bench_drawing_refusal [--rounds K] (3 by default).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/process_memory.h"
#include "bench/support/run_self.h"
#include "platform/cad/drawings/dxf/dxf_reader.h"
#include "platform/cad/drawings/sxf/sxf_reader.h"

namespace drawings = platform::cad::drawings;

namespace {

constexpr int kDepth = 7, kPlacements = 10;

// Figure k places figure k - 1 `placements` times; the sheet places the deepest once.
std::string sxfFile(int placements) {
  std::string s =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\nENDSEC;\nDATA;\n";
  int n = 0;
  const auto feature = [&](const std::string& f) { s += "/*SXF\n#" + std::to_string(n += 10) + " = " + f + "\nSXF*/\n"; };
  feature("line_feature('1','1','1','1','0','0','10','0')");
  feature("sfig_org_feature(\\'F0\\','1')");
  for (int k = 1; k <= kDepth; ++k) {
    for (int i = 0; i < placements; ++i)
      feature("sfig_locate_feature('1',\\'F" + std::to_string(k - 1) + "\\','" + std::to_string(i) + "','0','0','1','1')");
    feature("sfig_org_feature(\\'F" + std::to_string(k) + "\\','1')");
  }
  feature("sfig_locate_feature('1',\\'F" + std::to_string(kDepth) + "\\','0','0','0','1','1')");
  return s + "ENDSEC;\nEND-ISO-10303-21;\n";
}

std::string dxfFile(int inserts) {
  std::string s = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB0\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDBLK\n";
  for (int k = 1; k <= kDepth; ++k) {
    s += "0\nBLOCK\n2\nB" + std::to_string(k) + "\n";
    for (int i = 0; i < inserts; ++i) s += "0\nINSERT\n2\nB" + std::to_string(k - 1) + "\n10\n" + std::to_string(i) + "\n";
    s += "0\nENDBLK\n";
  }
  return s + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB" + std::to_string(kDepth) + "\n0\nENDSEC\n0\nEOF\n";
}

// The child: one read; prints its peak (MB), its time (s), the elements made and the error.
int readOnce(const std::string& format, const std::string& into, bool nested) {
  const int count = nested ? kPlacements : 1;
  const std::string file = format == "sxf" ? sxfFile(count) : dxfFile(count);
  bench::resetPeak();
  const auto start = std::chrono::steady_clock::now();
  drawings::DrawingRead r;
  std::size_t made = 0;
  if (into == "doc") {
    platform::cad::Document doc;
    drawings::DrawingDetail detail;
    r = format == "sxf" ? drawings::sxf::readSxf(file, doc, {}, &detail) : drawings::dxf::readDxf(file, doc, {}, &detail);
    made = doc.elementCount();
  } else {
    drawings::DrawingDetail detail;
    const drawings::DrawingSink sink = [&](platform::cad::Element&&, const drawings::DrawingSource&) { ++made; };
    r = format == "sxf" ? drawings::sxf::readSxf(file, sink, detail) : drawings::dxf::readDxf(file, sink, detail);
  }
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld %.4f %zu %zu %s\n", bench::residentMb("VmHWM"), took, made, file.size(), r.error.c_str());
  return 0;
}

struct Reading {
  long peakMb = -1;
  double seconds = 0;
  std::size_t made = 0, bytes = 0;
  std::string error;
  bool ran = false;
};

Reading child(const std::string& format, const std::string& into, bool nested) {
  const auto run = bench::runSelf({"--read", format, into, nested ? "nested" : "flat"});
  Reading r;
  char error[256] = {};
  r.ran = run.exitCode == 0 &&
          std::sscanf(run.out.c_str(), "%ld %lf %zu %zu %255[^\n]", &r.peakMb, &r.seconds, &r.made, &r.bytes, error) >= 4;
  r.error = error;
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--read") == 0) return readOnce(argv[2], argv[3], std::strcmp(argv[4], "nested") == 0);
  int rounds = 3;
  if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[2]));
  bool ok = true;
  for (const char* format : {"sxf", "dxf"}) {
    for (const char* into : {"doc", "sink"}) {
      std::vector<double> peak, base, time, baseTime;
      std::size_t bytes = 0;
      for (int k = 0; k < rounds; ++k) {
        const Reading n = child(format, into, true), f = child(format, into, false);
        if (!n.ran || !f.ran) {
          std::printf("%s %s: a read did not end\n", format, into);
          return 1;
        }
        if (n.error != "図形が多すぎます" || n.made != 0) {
          std::printf("%s %s: nested read gave \"%s\" with %zu elements made\n", format, into, n.error.c_str(), n.made);
          ok = false;
        }
        if (!f.error.empty() || f.made != 1) {
          std::printf("%s %s: the baseline gave \"%s\" with %zu elements\n", format, into, f.error.c_str(), f.made);
          ok = false;
        }
        peak.push_back(static_cast<double>(n.peakMb));
        base.push_back(static_cast<double>(f.peakMb));
        time.push_back(n.seconds);
        baseTime.push_back(f.seconds);
        bytes = n.bytes;
      }
      const double p = median(peak), b = median(base), t = median(time), bt = median(baseTime);
      std::printf("%s into %-4s (%zu bytes, %d deep, %d each): refused at peak %.0f MB in %.3f s; baseline %.0f MB in %.3f s\n",
                  format, into, bytes, kDepth, kPlacements, p, t, b, bt);
      if (p - b > 16 || t > 1) ok = false;
    }
  }
  std::printf(ok ? "ok\n" : "FAILED\n");
  return ok ? 0 : 1;
}
