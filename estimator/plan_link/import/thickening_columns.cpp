/*
 * Turns one column storey's added thicknesses into rows of run.za: concrete and formwork for the
 * thickened faces, then main bars and hoops. convert() must run faces() first, because that pass
 * leaves behind what the bar steps read: the height hL_, the girth S_, the largest thickness
 * maxT_, the flags F1_ and F2_ and the face pattern. Bars come from the member's own fields where
 * filled and otherwise from the column standard, with the section list as a further source of
 * diameters and hoop pitch. A BuildoutStop on this path ends the column in Conv_ZA_Hashira, which
 * records the message.
 */
#include "estimator/plan_link/import/thickening_columns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "estimator/plan_link/import/take_off_rows.h"
#include "estimator/plan_link/import/thickening_bars.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimSpaces;

namespace {

constexpr double kPi = 3.1416;

std::string right3(long long n) { return rightIn(std::to_string(n), 3); }

// The faces of each pattern, and the patterns by the faces with a thickness.
constexpr std::array<std::array<int, 4>, 16> kPatternFaces = {{
    {}, {1}, {2}, {3}, {4}, {1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}, {1, 2, 3}, {1, 3, 4}, {1, 2, 4}, {2, 3, 4}, {1, 2, 3, 4},
}};

// Packs the faces with a positive thickness into bits (face 1 is 1, face 2 is 2, face 3 is 4, face
// 4 is 8) and looks the pattern up. Faces 4 and 1 give 8 + 1 = 9, and kByBits[9] is 8, the row {4,
// 1} of kPatternFaces. The two tables must change together, and the tests on pattern_ below rely
// on the same numbering.
int patternOf(const std::array<long long, 5>& T) {
  const auto has = [&](int k) { return T[static_cast<std::size_t>(k)] > 0; };
  const int bits = (has(1) ? 1 : 0) | (has(2) ? 2 : 0) | (has(3) ? 4 : 0) | (has(4) ? 8 : 0);
  static const std::array<int, 16> kByBits = {0, 1, 2, 5, 3, 9, 6, 11, 4, 8, 10, 13, 7, 12, 14, 15};
  return kByBits[static_cast<std::size_t>(bits)];
}

// Serves one column and one convert(): the totals build up during faces() and are not reset. It
// keeps references to the run, the column and the column standard, so these must outlive it.
class Column {
 public:
  Column(ImportRun& run, const ColumnThickening& c) : run_(run), c_(c), std_(run.thickening.kijun.column), lanes_(run.za) {}

  void convert() {
    faces();
    // Field 64 blank or "0" lets the bars be made; with other text the column gets concrete and
    // formwork alone.
    if (const std::string bars = f(64); bars.empty() || bars == "0") {
      mainBars();
      hoops();
    }
  }

 private:
  std::string f(int k) const { return trimSpaces(c_.column[static_cast<std::size_t>(k - 1)]); }
  const std::string& kijun(const char* column) const { return std_.text(column); }

  long long whole(const std::string& text, const char* what) const { return wholeOrStop(text, std::string("柱の") + what, f(4), f(6)); }
  // Thickness and width alternate from field 56: face 1 has fields 56 and 57, face 4 has 62 and
  // 63.
  const std::string& T(int k) const { return c_.column[static_cast<std::size_t>(54 + 2 * k - 1)]; }
  const std::string& W(int k) const { return c_.column[static_cast<std::size_t>(55 + 2 * k - 1)]; }
  std::string K(int k) const { return f(51 + k); }
  bool thickened(int k) const { return !isBlankText(T(k)) && trimSpaces(T(k)) != "0"; }

  // The first section row with the column's storey and mark. It can be nullptr, so test before
  // use.
  const plan_export::Danmen_Rec* section() const {
    for (const auto& d : run_.columnSections)
      if (trimSpaces(d.Floor) == f(6) && trimSpaces(d.Mark) == f(4)) return &d;
    return nullptr;
  }

  // Runs for the first thickened face alone. It also sets jointStorey_, which the bar items pass
  // on, so it has to come before mainBars() and hoops().
  void header(ZaRow& r) {
    ZA_Heading(r, {"C ", "C", f(4), f(6), c_.summaryStorey, c_.id, f(84), c_.lineText, run_.options.zBui});
    jointStorey_ = zaStoreyText(f(6), true);
    if (run_.options.foundationsOnF && trimSpaces(r[kZaKai1]) != "F" && Hashira_HasKiso(run_.columns, c_.id)) r[kZaKai1] = "F ";
  }

  void faces() {
    const bool round = f(10) == "2";
    // The first minimum gates the standard's main bars and the faces counted by pitch, the second
    // the standard's hoops and the faces that enter most hoop lengths. One face reaching a minimum
    // sets its flag for the whole column.
    min1_ = std::nearbyint(leadingValue(trimSpaces(kijun("最小フカシ厚"))));
    min2_ = std::nearbyint(leadingValue(trimSpaces(kijun("最小フカシ厚２"))));
    bool first = true;
    for (int k = 1; k <= 4; ++k) {
      if (!thickened(k)) continue;
      const double t = leadingValue(trimSpaces(T(k)));
      F1_ = F1_ || t >= leadingValue(trimSpaces(kijun("最小フカシ厚")));
      F2_ = F2_ || t >= leadingValue(trimSpaces(kijun("最小フカシ厚２")));

      ZaRow& r = lanes_.next(ZaLanes::Concrete);
      if (first) header(r);
      first = false;
      const std::string strength = trimSpaces(c_.concrete);
      r[kZaConStrength] = strength.empty() ? " " : shell::Left_B(strength, 1);
      r[kZaConSign] = " ";
      r[kZaConH] = rightIn(trimSpaces(T(k)), 4);
      maxT_ = std::max(maxT_, whole(T(k), "増打厚"));
      if (round) {
        if (const auto* s = section()) D_ = leadingValue(s->Value[1]);
        // The girth at mid-thickness, so that width times thickness is the exact ring area. With
        // D_ 600 and t 50 it is 650 * 3.1416 = 2042.04.
        r[kZaConW] = Fmt_Num((D_ + t) * kPi, 5);
      } else if (isBlankText(W(k))) {
        r[kZaConW] = "     ";
      } else {
        long long w = whole(W(k), "増打巾");
        // Gives each corner to one face: a face takes the corner it shares with the face before
        // it, and face 4 also the one with face 1. With widths 600 and thicknesses 50 all round,
        // faces 1 to 4 get 600, 650, 650 and 700, so the four corners are counted once.
        if (k > 1 && !isBlankText(T(k - 1))) w += whole(T(k - 1), "増打厚");
        if (k == 4 && !isBlankText(T(1))) w += whole(T(1), "増打厚");
        r[kZaConW] = Fmt_Num(static_cast<double>(w), 5);
      }
      if (trimSpaces(c_.height).size() > 5) {
        r[kZaConL] = "     ";
      } else {
        const std::string h = f(12).empty() ? f(13) : f(12);
        r[kZaConL] = Fmt_Num(leadingValue(Fmt_Num(h, 5)) - leadingValue(c_.footingHeight), 5);
      }
      // Read back from the row, so formwork, bar lengths and hoop counts use the height the
      // concrete row shows. A blank length becomes 0.
      hL_ = isBlankText(r[kZaConL]) ? 0 : static_cast<long long>(std::nearbyint(leadingValue(r[kZaConL])));
      r[kZaConBaisu] = "  ";
      formwork(k, round, t);
    }
    // Fills all four slots, skipped faces included, because the bar rules index t_ and w_ by face
    // number. Slot 0 is unused.
    for (int k = 1; k <= 4; ++k) {
      t_[static_cast<std::size_t>(k)] = whole(T(k), "増打厚");
      w_[static_cast<std::size_t>(k)] = whole(W(k), "増打巾");
    }
    pattern_ = patternOf(t_);
  }

  void form(const std::string& kind, const std::string& width, const char* times) {
    ZaRow& r = lanes_.next(ZaLanes::Formwork);
    r[kZaFormKind] = kind.empty() ? " " : kind;
    r[kZaFormSign] = " ";
    r[kZaFormW] = width;
    r[kZaFormL] = Fmt_Num(static_cast<double>(hL_), 5);
    r[kZaFormBaisu] = times;
  }

  void formwork(int k, bool round, double t) {
    if (round) {
      // A round column has no side edges, so its form row carries the growth in girth, 2 * t * pi,
      // while S_ takes the full outer girth as hoop length.
      form(K(1), Fmt_Num(leadingValue(Fmt_Num(T(k), 5)) * 2 * kPi, 5), "  ");
      S_ = static_cast<long long>(shell::Marume((D_ + 2 * t) * kPi, 0, shell::kRoundHalfUp));
      return;
    }
    // The forms here close the two side edges of the build-out, so their width is the thickness
    // and their kinds come from the neighbouring faces. Equal kinds share one row with a
    // multiplier of 2.
    const bool across = k == 1 || k == 3;
    const std::string a = across ? K(2) : K(1), b = across ? K(4) : K(3);
    const std::string width = Fmt_Num(T(k), 5);
    if (a != b) {
      form(a, width, "  ");
      form(b, width, "  ");
    } else {
      form(a, width, " 2");
    }
    // Width plus both returns, the hoop length of a single thickened face: 600 wide and 100 thick
    // adds 800.
    if (!isBlankText(W(k))) S_ += whole(W(k), "増打巾");
    if (!isBlankText(T(k))) S_ += 2 * whole(T(k), "増打厚");
  }

  // The bars over the placement width of the pattern at pitch p.
  long long countByPitch(double p) const {
    const auto counts = [&](int k) { return t_[static_cast<std::size_t>(k)] >= min1_; };
    const auto wt = [&](int k) { return w_[static_cast<std::size_t>(k)] + t_[static_cast<std::size_t>(k)]; };
    // Opposite faces do not touch, so each is its own run with its own closing bar: widths of 600
    // at pitch 200 give 4 + 4 = 8. A face under the minimum adds none.
    if (pattern_ == 9 || pattern_ == 10) {
      const int a = pattern_ == 9 ? 1 : 2, b = a + 2;
      long long n = 0;
      for (const int k : {a, b})
        if (const long long g = counts(k) ? w_[static_cast<std::size_t>(k)] : 0; g != 0) n += wholeUp(static_cast<double>(g) / p) + 1;
      return n;
    }
    long long width = 0;
    if (pattern_ >= 1 && pattern_ <= 4) {
      width = w_[static_cast<std::size_t>(pattern_)];
    } else {
      // Touching faces form one run with a single closing bar. Two faces of width 600 and
      // thickness 100 make 1400, at pitch 200 that is 7 + 1 = 8.
      for (const int k : kPatternFaces[static_cast<std::size_t>(pattern_)])
        if (k != 0 && counts(k)) width += wt(k);
    }
    return wholeUp(static_cast<double>(width) / p) + 1;
  }

  std::string barCount(double pitch) const {
    if (pattern_ == 0) return "0";
    return right3(countByPitch(pitch));
  }

  std::string barLength() const { return hL_ == 0 ? std::string(5, ' ') : Fmt_Num(static_cast<double>(hL_), 5); }
  // Taken from defaultBeam because kijun.beam may hold the setting of whichever beam converted
  // last.
  int jointFlag() const { return run_.thickening.defaultBeam.code("主筋継手フラグ"); }

  // The count of the standard's main bars by its count type.
  std::string standardMainCount(bool fixedAsValue) const {
    // Count type 1 divides by the pitch, and a pitch of 0 leaves the count blank instead of
    // dividing. Other types use the fixed count, as a number or as the stored text.
    if (std_.code("主筋真数タイプ") == 1) {
      const double p = leadingValue(trimSpaces(kijun("主筋真数ピッチ")));
      return p == 0 ? "   " : barCount(p);
    }
    const std::string& fixed = kijun("主筋真数固定本数");
    return fixedAsValue ? right3(static_cast<long long>(leadingValue(trimSpaces(fixed)))) : rightIn(trimSpaces(fixed), 3);
  }

  void mainBar(const std::string& grade, const std::string& diameter, const std::string& anchorage, const std::string& count) {
    BarItem b;
    b.name = kijun("主筋鉄筋名称");
    b.grade = grade;
    b.diameter = diameter;
    b.length = barLength();
    b.anchorage = anchorage;
    b.count = count;
    b.rule = kijun("主筋定着");
    b.defaultLap = kijun("主筋継手長さ");
    addBarItem(run_.thickening, lanes_, b, jointStorey_, "C", jointFlag());
  }

  void mainBars() {
    bool any = false;
    for (const int g : {65, 70}) {
      if (f(g + 1).empty()) continue;
      any = true;
      std::string count;
      // A typed count wins over a typed pitch, and the standard fills in when neither can be used.
      if (!f(g + 2).empty()) count = rightIn(f(g + 2), 3);
      else if (const auto p = shell::parseNumericText(f(g + 3))) count = *p == 0 ? "   " : barCount(*p);
      else count = standardMainCount(false);
      mainBar(f(g), rightIn(f(g + 1), 2), f(g + 4).empty() ? kijun("主筋定着") : rightIn(f(g + 4), 4), count);
    }
    // One bar group of the member's own is enough to shut out the standard's main bar.
    if (any || !F1_) return;
    std::string d;
    switch (std_.code("主筋径タイプ")) {
      case 1: d = rightIn(trimSpaces(kijun("主筋固定径")), 2); break;
      case 2:
        // The threshold itself still counts as small: at 100, a largest thickness of 100 takes
        // 主筋径増打小 and 120 takes 主筋径増打大.
        if (isBlankText(kijun("主筋径増打厚"))) d = "  ";
        else d = rightIn(trimSpaces(leadingValue(trimSpaces(kijun("主筋径増打厚"))) >= static_cast<double>(maxT_) ? kijun("主筋径増打小")
                                                                                                                 : kijun("主筋径増打大")),
                         2);
        break;
      default: {
        const auto* s = section();
        d = s ? rightIn(trimSpaces(s->Bar[0]), 2) : "  ";
      }
    }
    mainBar("", d, kijun("主筋定着"), standardMainCount(true));
  }

  // Hoop lengths by pattern: one item, or two for opposite faces.
  std::vector<long long> hoopLengths() const {
    const auto eligible = [&](int k) { return t_[static_cast<std::size_t>(k)] >= min2_; };
    const auto loop = [&](int k, int widthOf) {
      return eligible(k) ? w_[static_cast<std::size_t>(widthOf)] + 2 * t_[static_cast<std::size_t>(k)] : 0;
    };
    // Patterns up to 4 cover a single face and the round column, whose length faces() already put
    // in S_.
    if (pattern_ <= 4) return {S_};
    if (pattern_ <= 8) {
      long long l = 0;
      for (const int k : kPatternFaces[static_cast<std::size_t>(pattern_)])
        if (k != 0) l += loop(k, k);
      return {l};
    }
    // Always two items, even if one face is under the minimum; that one has length 0 and hoops()
    // sets its count to 0.
    if (pattern_ == 9) return {loop(1, 1), loop(3, 3)};
    if (pattern_ == 10) return {loop(2, 2), loop(4, 4)};
    if (pattern_ == 15) {
      long long l = 0;
      for (int k = 1; k <= 4; ++k) l += w_[static_cast<std::size_t>(k)] + 2 * t_[static_cast<std::size_t>(k)];
      return {l};
    }
    // three faces: the opposite pair, the middle face, and which width stands for the other
    struct Three {
      int a, b, middle, replaced, by;
    };
    // Rows stand in the order of patterns 11 to 14, as the index below is pattern_ - 11.
    static const std::array<Three, 4> kThree = {{{1, 3, 2, 3, 1}, {1, 3, 4, 3, 1}, {2, 4, 1, 4, 2}, {2, 4, 3, 4, 2}}};
    const Three& p = kThree[static_cast<std::size_t>(pattern_ - 11)];
    // With the middle face too thin, nothing joins the opposite pair, so they get separate hoops.
    // Otherwise one length covers the eligible faces, the replaced face using the opposite width
    // with its own thickness.
    if (eligible(p.a) && eligible(p.b) && !eligible(p.middle)) return {loop(p.a, p.a), loop(p.b, p.b)};
    long long l = 0;
    for (const int k : kPatternFaces[static_cast<std::size_t>(pattern_)])
      if (k != 0) l += loop(k, k == p.replaced ? p.by : k);
    return {l};
  }

  std::string hoopCount(bool member) const {
    // Spaces over the height plus one: 3000 at pitch 100 gives 31. A pitch of 0 leaves the count
    // blank.
    const auto byPitch = [&](double p) { return p == 0 ? std::string("   ") : right3(wholeUp(static_cast<double>(hL_) / p) + 1); };
    if (member)
      if (const auto p = shell::parseNumericText(f(77))) return byPitch(*p);
    if (std_.code("ＨＰ真数タイプ") == 1) return byPitch(leadingValue(trimSpaces(kijun("ＨＰ真数ピッチ"))));
    const auto* s = section();
    return s ? byPitch(leadingValue(trimSpaces(s->Bar[2]))) : "   ";
  }

  void hoops() {
    const bool member = !f(76).empty();
    // A diameter in field 76 makes hoops whatever the thickness; without it a face must reach the
    // second minimum.
    if (!member && !F2_) return;
    std::string d;
    if (member) d = rightIn(f(76), 2);
    else if (std_.code("ＨＰ径タイプ") == 1) d = rightIn(trimSpaces(kijun("ＨＰ固定径")), 2);
    else if (const auto* s = section()) d = rightIn(trimSpaces(s->Bar[1]), 2);
    else d = "  ";
    const std::vector<long long> lengths = hoopLengths();
    for (const long long l : lengths) {
      BarItem b;
      b.name = kijun("ＨＰ名称");
      b.grade = member ? f(75) : "";
      b.diameter = d;
      b.length = Fmt_Num(static_cast<double>(l), 5);
      b.anchorage = member && !f(78).empty() ? rightIn(f(78), 4) : kijun("ＨＰ定着");
      b.count = hoopCount(member);
      if (trimSpaces(b.length) == "0" && (member || lengths.size() == 2)) b.count = "  0";
      b.rule = kijun("ＨＰ定着");
      b.defaultLap = kijun("ＨＰ継手長さ");
      addBarItem(run_.thickening, lanes_, b, jointStorey_, "C", jointFlag());
    }
  }

  ImportRun& run_;
  const ColumnThickening& c_;
  const FukashiGroup& std_;
  ZaLanes lanes_;
  std::string jointStorey_;
  double min1_ = 0, min2_ = 0, D_ = 0;
  bool F1_ = false, F2_ = false;
  long long maxT_ = 0, hL_ = 0, S_ = 0;
  std::array<long long, 5> t_{}, w_{};
  int pattern_ = 0;
};

}  // namespace

// Catches BuildoutStop alone; other exceptions pass on to the caller.
void Conv_ZA_Hashira(ImportRun& run, const ColumnThickening& column) {
  try {
    Column(run, column).convert();
  } catch (const BuildoutStop& e) {
    run.thickening.errors.push_back(e.what());
  }
}

}  // namespace estimator::plan_link::import
