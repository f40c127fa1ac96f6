#pragma once
// The limits a bench holds: each figure checked against its limit where it is printed, every
// miss remembered and named once more at the end, and the exit code 1 when one was missed (a run
// that fails or gives a wrong result exits 2, so that 1 means only "over a limit").
//
// VUDADI_BENCH_LIMIT_SCALE multiplies every upper limit and divides every lower one (unset: 1).
// The exit tests run a bench on a tiny size with a scale of 0, where no limit can hold, and with
// a wide one, where every limit holds, and expect 1 and 0.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

class Limits {
 public:
  Limits() {
    if (const char* s = std::getenv("VUDADI_BENCH_LIMIT_SCALE"); s && *s) {
      char* end = nullptr;
      const double v = std::strtod(s, &end);
      // A scale that does not read would hold every limit as it stands, unnoticed.
      if (*end || !(v >= 0) || std::isinf(v)) {
        std::fprintf(stderr, "VUDADI_BENCH_LIMIT_SCALE \"%s\" is not a number of 0 or more\n", s);
        std::exit(2);
      }
      scale_ = v;
    }
  }

  // value at most limit (a time, a ratio, a growth, megabytes); whether it held.
  bool atMost(const std::string& what, double value, double limit) {
    return record(what, value, limit * scale_, !(value <= limit * scale_), "at most");
  }
  // value at least limit (frames a second); whether it held. A scale of 0 asks for the infinite.
  bool atLeast(const std::string& what, double value, double limit) {
    const double wanted = scale_ > 0 ? limit / scale_ : INFINITY;
    return record(what, value, wanted, !(value >= wanted), "at least");
  }

  static const char* verdict(bool held) { return held ? "ok" : "MISSED"; }
  bool held() const { return missed_.empty(); }

  // Names the misses and gives the exit code: 0 when every limit held, 1 otherwise.
  int finish() const {
    char scaled[48] = "";
    if (scale_ != 1) std::snprintf(scaled, sizeof scaled, " (limits scaled by %g)", scale_);
    if (missed_.empty()) {
      std::printf("limits: all %d held%s\n", checked_, scaled);
      return 0;
    }
    std::printf("limits: %zu of %d MISSED%s:\n", missed_.size(), checked_, scaled);
    for (const std::string& m : missed_) std::printf("  %s\n", m.c_str());
    return 1;
  }

 private:
  bool record(const std::string& what, double value, double limit, bool missed, const char* how) {
    ++checked_;
    if (missed) {
      char line[64];
      std::snprintf(line, sizeof line, ": %.4g, %s %.4g", value, how, limit);
      missed_.push_back(what + line);
    }
    return !missed;
  }

  double scale_ = 1;
  int checked_ = 0;
  std::vector<std::string> missed_;
};

}  // namespace bench
