// Formwork rows (部材コード 2) of a work row: a footing's side faces, walked round its plan and
// merged into runs of equal formwork kind, and the sloped tops of a standard footing; a beam's
// two sides between its ends and its F and E end faces.
#include <optional>
#include <vector>

#include "estimator/calc/foundation/bar_math.h"
#include "estimator/calc/foundation/foundation_steps.h"
#include "estimator/calc/foundation/section.h"

namespace estimator::calc::foundation {

using namespace math;
using result::col;

namespace {

void Kiso_KataIns(FoundationRun& run, Currency width, Currency length, const std::string& kind) {
  const int times = run.multiple();
  const Currency q = quantity(width.toDouble() * length.toDouble() * times);
  if (q == kZero) return;
  result::ResultRow r = run.resultRow(2);
  r[col("型枠識別")] = std::int64_t{0};
  r[col("型枠種別")] = kind;
  r[col("型枠巾")] = width;
  r[col("型枠長さ")] = length;
  r[col("型枠個所")] = std::int64_t{1};
  r[col("型枠倍数")] = std::int64_t{times};
  r[col("型枠数量")] = q;
  run.results.write(r);
}

// The slope threshold 勾配1 / 勾配2 of the standards, read when a slope is first tested (3/10
// without a standards row). A 勾配2 of 0 stops the step: no slope can be judged against it.
class SlopeThreshold {
 public:
  explicit SlopeThreshold(const FoundationRun& run) : run_(run) {}
  // Whether rise / run is strictly steeper than the threshold (a run of 0 is never tested).
  bool steeper(Currency rise, Currency across) {
    if (!g_) {
      if (!run_.hasStandards()) {
        g_ = Currency::fromInt(3) / Currency::fromInt(10);
      } else {
        const std::int64_t below = run_.standard("勾配2");
        if (below == 0)
          throw FoundationError("基礎基準の勾配２が 0 です（記号 " + run_.row->text(field("記号")) + "  階コード " +
                                std::to_string(run_.row->integer(field("階"))) + "）");
        g_ = Currency::fromInt(run_.standard("勾配1")) / Currency::fromInt(below);
      }
    }
    return rise / across > *g_;
  }

 private:
  const FoundationRun& run_;
  std::optional<Currency> g_;
};

void footingFaces(FoundationRun& run, const Section& s, SlopeThreshold& slope) {
  const WorkRow& w = *run.row;
  if (s.shape.empty() && s.h2 < kZero) return;
  const Currency h = s.shape.empty() && s.h2 > kZero ? R2(s.h1 - s.h2) : s.h1;
  std::vector<Currency> faces;
  const Currency halfL = (s.l1 - s.l2) / kTwo;
  if (s.shape.empty()) {
    faces = {s.s1, s.l1, s.s1, s.l1};
  } else if (s.shape == "A") {
    faces = {s.s1, hyp(s.s1, s.l1), s.l1};
  } else if (s.shape == "B") {
    faces = {s.l1 - s.l2, hyp(s.s2, s.l2), s.s1 - s.s2, s.l1, s.s1};
  } else if (s.shape == "C") {
    const Currency side = hyp(halfL, s.s2);
    faces = {s.l2, side, s.s1 - s.s2, s.l1, s.s1 - s.s2, side};
  } else if (s.shape == "D") {
    const Currency step = s.l1 - s.l2;
    faces = {s.l2, step, s.l2, step, s.l2, step};
  } else if (s.shape == "E") {
    const Currency side = hyp(s.s1 / kTwo, halfL);
    faces = {s.l2, side, side, s.l2, side, side};
  } else if (s.shape == "F") {
    const Currency side = hyp((s.s1 - s.s2) / kTwo, halfL);
    faces = {s.l2, side, s.s2, side, s.l2, side, s.s2, side};
  }
  static constexpr std::size_t kTypes[] = {field("型枠種別１"), field("型枠種別２"), field("型枠種別３"), field("型枠種別４"),
                                           field("型枠種別５"), field("型枠種別６"), field("型枠種別７"), field("型枠種別８")};
  // Runs of faces of the same kind, as stored; the last face does not join the first.
  std::string kind;
  Currency sum;
  for (std::size_t k = 0; k < faces.size(); ++k) {
    const std::string t = w.text(kTypes[k]);
    if (k > 0 && t != kind) {
      Kiso_KataIns(run, h, R2(sum), kind);
      sum = kZero;
    }
    if (k == 0 || t != kind) kind = t;
    sum += faces[k];
  }
  if (!faces.empty()) Kiso_KataIns(run, h, R2(sum), kind);

  if (!s.shape.empty() || s.h2 <= kZero) return;
  // The sloped top: faces 1 and 3 rise over the long side's overhang, 2 and 4 over the short's.
  const std::string t1 = w.text(kTypes[0]), t2 = w.text(kTypes[1]), t3 = w.text(kTypes[2]), t4 = w.text(kTypes[3]);
  auto pair = [&](Currency overhang, const std::string& a, const std::string& b, Currency lower, Currency upper) {
    if (overhang == kZero || !slope.steeper(s.h2, overhang)) return;
    const Currency k = R2d(root(dbl(s.h2), dbl(overhang)));
    if (shell::trimSpaces(a) == shell::trimSpaces(b)) {
      Kiso_KataIns(run, k, R2(lower + upper), a);
    } else {
      Kiso_KataIns(run, k, R2((lower + upper) / kTwo), a);
      Kiso_KataIns(run, k, R2((lower + upper) / kTwo), b);
    }
  };
  pair(halfL, t1, t3, s.s1, s.s2);
  pair((s.s1 - s.s2) / kTwo, t2, t4, s.l1, s.l2);
}

void beamFaces(FoundationRun& run, const Section& s, SlopeThreshold& slope) {
  const WorkRow& w = *run.row;
  const Currency core = w.money(field("芯寸法"));
  const Currency la = w.money(field("左端部Ａ")), lb = w.money(field("左端部Ｂ")), lc = w.money(field("左端部Ｃ"));
  const Currency ra = w.money(field("右端部Ａ")), rb = w.money(field("右端部Ｂ")), rc = w.money(field("右端部Ｃ"));
  const Currency da = R2(core - la - ra), db = R2(core - lb - rb), dc = R2(core - lc - rc);
  const Currency hI = s.beamFooting(), hJ = s.beamFootingJ();
  const Currency halfS = (s.s1 - s.s2) / kTwo;
  // The haunch of H and J, judged against the slope threshold only where a haunch is drawn.
  std::optional<Currency> haunch;
  if (s.shape == "H" || s.shape == "J") {
    if (halfS != kZero && slope.steeper(s.l1, halfS)) haunch = hyp(s.l1, halfS);
  }
  const std::string t1 = w.text(field("型枠種別１")), t2 = w.text(field("型枠種別２"));
  const std::string kind = w.text(field("型枠種別"));
  const bool same = shell::trimSpaces(t1) == shell::trimSpaces(t2);

  // Sides: one doubled set of rows when both sides are of one kind, else each side's own.
  auto sides = [&](int times, const std::string& t) {
    const Currency n = Currency::fromInt(times);
    if (s.shape == "G") {
      Kiso_KataIns(run, R2((s.h1 - s.h2) * n), da, t);
      Kiso_KataIns(run, R2(s.h2 * n), db, t);
    } else if (s.shape == "H") {
      Kiso_KataIns(run, R2((s.h1 - s.h2 - s.l1) * n), da, t);
      if (haunch) Kiso_KataIns(run, R2(*haunch * n), dc, t);
      Kiso_KataIns(run, R2(s.h2 * n), db, t);
    } else if (s.shape == "I") {
      Kiso_KataIns(run, R2(hI * n), da, t);
    } else if (s.shape == "J") {
      Kiso_KataIns(run, R2(hJ * n), da, t);
      if (haunch) Kiso_KataIns(run, R2(*haunch * n), dc, t);
    }
  };
  if (same) {
    sides(2, t1);
  } else {
    sides(1, t1);
    sides(1, t2);
  }

  // F ends: the end face of the run-on, of the member's own kind.
  auto fEnd = [&](std::size_t sizeField) {
    const Currency a = metresOf(w.text(sizeField));
    auto slopePart = [&]() {
      const Currency length = R2((s.s1 + s.s2) / kTwo);
      if (a == kZero)
        Kiso_KataIns(run, s.l1, length, kind);
      else if (a > kZero && s.l1 / a > result::exact("0.3"))
        Kiso_KataIns(run, R2d(root(dbl(a), dbl(s.l1))), length, kind);
    };
    if (s.shape == "G") {
      Kiso_KataIns(run, s.h1 - s.h2, R2(s.s1), kind);
      Kiso_KataIns(run, s.h2, R2(s.s2), kind);
    } else if (s.shape == "H") {
      Kiso_KataIns(run, s.h1 - s.h2 - s.l1, R2(s.s1), kind);
      slopePart();
      Kiso_KataIns(run, s.h2, R2(s.s2), kind);
    } else if (s.shape == "I") {
      Kiso_KataIns(run, hI, R2(s.s1), kind);
    } else if (s.shape == "J") {
      Kiso_KataIns(run, hJ, R2(s.s1), kind);
      slopePart();
    }
  };
  // E ends: the faces beyond the corner column, of the first side's kind.
  auto eEnd = [&](Currency ae, Currency be) {
    if (s.shape == "G") {
      Kiso_KataIns(run, s.h1 - s.h2, R2(ae * 2), t1);
      Kiso_KataIns(run, s.h2, R2(be * 2), t1);
    } else if (s.shape == "H") {
      Kiso_KataIns(run, s.h1 - s.h2 - s.l1, R2(ae * 2), t1);
      if (haunch) Kiso_KataIns(run, R2(*haunch), R2(ae + be), t1);
      Kiso_KataIns(run, s.h2, R2(be * 2), t1);
    } else if (s.shape == "I") {
      Kiso_KataIns(run, hI, R2(ae * 2), t1);
    } else if (s.shape == "J") {
      Kiso_KataIns(run, hJ, R2(ae * 2), t1);
      if (haunch) Kiso_KataIns(run, R2(*haunch * 2), R2(ae + be), t1);
    }
  };
  const std::string left = shell::trimSpaces(w.text(field("左端部タイプ")));
  const std::string right = shell::trimSpaces(w.text(field("右端部タイプ")));
  if (left == "F") fEnd(field("左端部記号寸法"));
  if (right == "F") fEnd(field("右端部記号寸法"));
  if (left == "E") eEnd(la, lb);
  if (right == "E") eEnd(ra, rb);
}

}  // namespace

void Kiso_KataKeisan(FoundationRun& run) {
  const Section s = section(*run.row);
  SlopeThreshold slope(run);
  if (s.shape.empty() || s.shape == "A" || s.shape == "B" || s.shape == "C" || s.shape == "D" || s.shape == "E" ||
      s.shape == "F")
    footingFaces(run, s, slope);
  else if (s.shape == "G" || s.shape == "H" || s.shape == "I" || s.shape == "J")
    beamFaces(run, s, slope);
}

}  // namespace estimator::calc::foundation
