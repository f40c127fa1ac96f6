/*
 * Builds the take-off records for the thickened faces of one beam span. Fukashi_Hari fills the
 * beam setting, then Beam::convert finds the beam's section, writes concrete and formwork face by
 * face, and only afterwards works out the face pattern and lengths that the bar groups depend on.
 * The concrete step leaves two results for the bars: the length of the last face written and
 * whether a face reaches the minimum thickness. A BuildoutStop thrown on the way ends the span and
 * becomes an error message. Numbers pass through fixed-width text fields, so some values are read
 * back from a record after formatting.
 */
#include "estimator/plan_link/import/thickening_beams.h"

#include <array>
#include <cmath>
#include <vector>

#include "estimator/plan_link/import/take_off_rows.h"
#include "estimator/plan_link/import/thickening_bars.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimSpaces;

namespace {

// The faces of a beam, in the order their fields follow each other from field 80 on.
enum Face : int { kLeft = 0, kRight = 1, kBottom = 2, kTop = 3 };
// Indexed by Face. Both sides share the letter S, so the letter alone does not tell left from
// right.
constexpr std::array<const char*, 4> kFaceLetter = {"S", "S", "D", "U"};

std::string right3(long long n) { return rightIn(std::to_string(n), 3); }

// The pattern of the faces with a thickness; 0 for none or a negative thickness.
int patternOf(const std::array<long long, 4>& t) {
  // One negative thickness turns the whole beam into pattern 0, even when other faces are thick;
  // by pitch that gives no main or web bars, and a stirrup length of 0.
  for (const long long v : t)
    if (v < 0) return 0;
  // Left is 1, right 2, bottom 4 and top 8. Top and right give 8 + 2 = 10, and kByBits[10] is
  // pattern 7, whose entry in patternFaces is {kTop, kRight}. The two tables must be changed
  // together.
  const int bits = (t[kLeft] > 0 ? 1 : 0) | (t[kRight] > 0 ? 2 : 0) | (t[kBottom] > 0 ? 4 : 0) | (t[kTop] > 0 ? 8 : 0);
  static constexpr std::array<int, 16> kByBits = {0, 4, 3, 6, 2, 10, 9, 14, 1, 8, 7, 13, 5, 12, 11, 15};
  return kByBits[static_cast<std::size_t>(bits)];
}

// The faces of each pattern, in the order their longest length is chosen (the first on a tie).
const std::vector<int>& patternFaces(int pattern) {
  // Built once and handed out by reference. The entry number is the pattern from patternOf, which
  // the switches below also use; pattern 0 has no faces, so callers must cope with an empty list.
  static const std::array<std::vector<int>, 16> kFaces = {{{},
                                                           {kTop},
                                                           {kBottom},
                                                           {kRight},
                                                           {kLeft},
                                                           {kBottom, kTop},
                                                           {kLeft, kRight},
                                                           {kTop, kRight},
                                                           {kTop, kLeft},
                                                           {kBottom, kRight},
                                                           {kBottom, kLeft},
                                                           {kTop, kBottom, kRight},
                                                           {kTop, kBottom, kLeft},
                                                           {kTop, kLeft, kRight},
                                                           {kBottom, kLeft, kRight},
                                                           {kTop, kBottom, kLeft, kRight}}};
  return kFaces[static_cast<std::size_t>(pattern)];
}

// A stirrup of the build-out: one piece (a), or two (a and b).
struct Pieces {
  // On a two-piece stirrup a is the top or left piece and b the bottom or right one. That order is
  // not the order of the passes: on pattern 5 the first pass is the bottom and takes b.
  double a = 0, b = 0;
  bool two = false;
};
Pieces one(double a) { return {a, 0, false}; }
Pieces two(double a, double b) { return {a, b, true}; }

// The columns of the setting one bar group reads.
struct GroupColumns {
  // These strings are the lookup keys of the setting's columns, so they must match its column
  // names character for character, full-width letters included.
  const char* name;
  const char* anchorage;
  const char* lap;
};
constexpr GroupColumns kMain{"主筋名称", "主筋定着", "主筋継手長さ"};
constexpr GroupColumns kStirrup{"ＳＴ名称", "ＳＴ定着", "ＳＴ継手長さ"};
constexpr GroupColumns kWeb{"腹筋名称", "腹筋定着", "腹筋継手"};

class Beam {
 public:
  // std_ refers to the shared beam setting and does not copy it, so the setting must be filled
  // before convert() and left alone until it returns.
  Beam(ImportRun& run, const BeamThickening& b) : run_(run), b_(b), std_(run.thickening.kijun.beam), lanes_(run.za) {}

  void convert() {
    // The first section that matches kind, mark and floor wins. Without a match section_ stays
    // null and W_ and H_ stay 0, so later code tests section_ before reading the section's fields.
    // The pointer goes into run_.beams, which must not change while this object works.
    for (const auto& d : run_.beams)
      if (trimSpaces(d.Kind) == f(3) && trimSpaces(d.Mark) == f(4) && trimSpaces(d.Floor) == f(6)) {
        section_ = &d;
        W_ = leadingValue(trimSpaces(d.Value[0]));
        H_ = leadingValue(trimSpaces(d.Value[1]));
        break;
      }
    m_ = value("最小フカシ厚");
    // Field 140 overrides the storey written to the records, while the section search above goes
    // by field 6.
    storey_ = f(140).empty() ? f(6) : f(140);
    barStorey_ = zaStoreyText(storey_, true);
    // Runs before t_ is filled, so it reads thicknesses straight from the fields. It sets last_
    // and reaches_, which bars() needs. Because the concrete comes first, a later stop in the bar
    // groups leaves the concrete and formwork records standing.
    faces();
    for (int e = 0; e < 4; ++e) t_[static_cast<std::size_t>(e)] = thickness(e);
    pattern_ = patternOf(t_);
    for (int e = 0; e < 4; ++e) L_[static_cast<std::size_t>(e)] = faceLength(e);
    // Only the top length is made whole; barLength and longest() then work with the rounded value.
    L_[kTop] = std::nearbyint(L_[kTop]);
    // Any entry in field 96 other than 0 suppresses all bar groups of the span; concrete and
    // formwork are already written by then.
    if (const std::string n = f(96); n.empty() || n == "0") bars();
  }

 private:
  // Field numbers count from 1. A number past the end of the record reads as blank, so a short
  // record behaves like one with empty trailing fields.
  const std::string& raw(int k) const {
    static const std::string kNone;
    const auto i = static_cast<std::size_t>(k - 1);
    return i < b_.beam.size() ? b_.beam[i] : kNone;
  }
  std::string f(int k) const { return trimSpaces(raw(k)); }
  const std::string& kijun(const char* column) const { return std_.text(column); }
  double value(const char* column) const { return leadingValue(trimSpaces(kijun(column))); }
  BuildoutStop zeroSetting(const char* column) const {
    return BuildoutStop(std::string("梁フカシ基準の") + column + " が 0 です。(記号 " + f(4) + "、階 " + f(6) + ")");
  }

  // Each face owns four fields from 80 + 4 * e: thickness, extent flag, deduction and own length.
  // The bottom (e = 2) therefore has 88 to 91. A text that is not a number stops the span here.
  long long thickness(int e) const { return wholeOrStop(raw(80 + 4 * e), "梁の増打厚", f(4), f(6)); }
  double t(int e) const { return static_cast<double>(t_[static_cast<std::size_t>(e)]); }
  // A face exactly at the minimum thickness reaches. Thinner faces still get concrete and
  // formwork, but most bar calculations leave them out.
  bool reach(int e) const { return t(e) >= m_; }
  double L(int e) const { return L_[static_cast<std::size_t>(e)]; }

  // Two faces run alike when their extent flag, deduction and length are the same.
  bool alike(int a, int b) const {
    // Compares the texts, not the numbers, so "0" and a blank count as different.
    for (int k = 1; k <= 3; ++k)
      if (f(80 + 4 * a + k) != f(80 + 4 * b + k)) return false;
    return true;
  }

  // The face's length: its own length, else the clear length less its deduction.
  double faceLength(int e) const {
    // An own length wins over the deduction, and a deduction that is not a number is ignored. With
    // a clear length of 6000 and a deduction of 200 the face is 5800 long. The result may be
    // negative; the callers that print it turn that into 0.
    const std::string length = f(83 + 4 * e), deduction = f(82 + 4 * e);
    const double clear = static_cast<double>(b_.clearLength);
    if (!length.empty()) return leadingValue(length);
    if (const auto d = shell::parseNumericText(deduction)) return clear - *d;
    return clear;
  }

  void header(ZaRow& r, int e) {
    // The mark is cut to 5 bytes here to leave room for the kind in front and the face letter
    // behind within 8 places.
    const std::string P = f(3), mark = f(4), Z = trimSpaces(b_.bookedKind), X = kFaceLetter[static_cast<std::size_t>(e)];
    const std::string kind5 = leftIn(shell::Left_B(mark, 5) + X, 8);
    std::string bui, kigou;
    // For kind G, mark G1 and a side face, the symbol is GG1S under zBui or with a booked kind,
    // and G1S otherwise. The kind goes into the symbol in the cases where the bui field does not
    // come from it.
    if (run_.options.zBui) {
      kigou = P + kind5;
      bui = Z.empty() ? "Z " : leftIn(Z, 2);
    } else if (!Z.empty()) {
      kigou = P + kind5;
      bui = leftIn(Z, 2);
    } else {
      kigou = leftIn(shell::Left_B(mark, 7) + X, 8);
      bui = leftIn(P, 2);
    }
    ZA_Heading(r, {bui, X, mark, storey_, "", b_.id, f(147), b_.spanName, run_.options.zBui});
    // Written after ZA_Heading so that this symbol is the one that stands in the record.
    r[kZaKigou] = shell::Left_B(kigou, 8);
    if (run_.options.foundationsOnF && (P == "FG" || P == "FB")) r[kZaKai1] = "F ";
  }

  void faces() {
    bool first = true;
    // Faces are taken left, right, bottom, top. The order matters: only the first thick face
    // carries the heading, and last_ ends up as the length of the last thick face.
    for (int e = 0; e < 4; ++e) {
      const std::string t = f(80 + 4 * e);
      if (t.empty() || t == "0") continue;
      // Tested on the field itself because t_ is not filled yet. One face that reaches is enough
      // to set the flag for the whole beam.
      if (const auto v = shell::parseNumericText(t); v && *v >= m_) reaches_ = true;

      ZaRow& r = lanes_.next(ZaLanes::Concrete);
      if (first) header(r, e);
      first = false;
      const std::string strength = trimSpaces(b_.concrete);
      r[kZaConStrength] = strength.empty() ? " " : shell::Left_B(strength, 1);
      r[kZaConSign] = " ";
      r[kZaConW] = "     ";
      if (section_) {
        const bool side = e == kLeft || e == kRight;
        // A side face is as high as the beam and as wide as its thickness; the top and bottom are
        // as high as their thickness and as wide as the beam.
        r[kZaConH] = side ? Fmt_Num(section_->Value[1], 4) : rightIn(t, 4);
        r[kZaConW] = side ? Fmt_Num(t, 5) : Fmt_Num(section_->Value[0], 5);
      }
      // the bottom-left corner goes with the bottom, the bottom-right with the right side, both
      // top corners with the top
      const auto corner = [&](ZaField field, int width, int other) {
        // A corner is added only when the neighbour has a thickness entry and the same extent,
        // deduction and length; otherwise the two blocks would not run along the same stretch. A
        // 400 wide beam with a 50 thick left side gives a bottom block 450 wide.
        if (isBlankText(raw(80 + 4 * other)) || !alike(other, e)) return;
        r[field] = Fmt_Num(leadingValue(trimSpaces(r[field])) + static_cast<double>(thickness(other)), width);
      };
      if (e == kBottom) corner(kZaConW, 5, kLeft);
      if (e == kRight) corner(kZaConH, 4, kBottom);
      if (e == kTop) {
        corner(kZaConW, 5, kRight);
        corner(kZaConW, 5, kLeft);
      }
      const double length = faceLength(e);
      r[kZaConL] = length < 0 ? "    0" : Fmt_Num(length, 5);
      r[kZaConBaisu] = "  ";
      const std::string concreteL = r[kZaConL];
      // Read back from the formatted field, so the bars work with the length the concrete record
      // shows, negative lengths already turned into 0.
      last_ = static_cast<double>(std::llround(leadingValue(concreteL)));
      formwork(e, t, concreteL);  // r is not used beyond this point: the formwork may add records
    }
  }

  void form(const std::string& kind, const std::string& width, const std::string& concreteL) {
    ZaRow& r = lanes_.next(ZaLanes::Formwork);
    // Each call takes a new record in the formwork lane, so callers pass copies of the width and
    // length, not references into a concrete record.
    r[kZaFormKind] = kind.empty() ? " " : kind;
    r[kZaFormSign] = " ";
    r[kZaFormW] = width;
    r[kZaFormL] = Fmt_Num(leadingValue(concreteL), 5);
    r[kZaFormBaisu] = "  ";
  }

  void formwork(int e, const std::string& t, const std::string& concreteL) {
    const std::string width = Fmt_Num(t, 5);
    if (e == kBottom || e == kTop) {
      // The top and bottom need a form along both edges, with a kind of their own in fields 77 and
      // 78. When the kinds are equal one record of double width covers both: a thickness of 100
      // gives a width of 200.
      const std::string k1 = f(77), k2 = f(78);
      if (k1 == k2) {
        form(k1, Fmt_Num(2 * leadingValue(width), 5), concreteL);
      } else {
        form(k1, width, concreteL);
        form(k2, width, concreteL);
      }
      return;
    }
    // A side face has one form, its kind in field 79. Blank or 999 means none: FG and FB then get
    // no record, G and B get one with a blank kind, and other kinds of beam get no side form in
    // either case.
    const std::string k3 = f(79), P = f(3);
    const bool none = k3.empty() || k3 == "999";
    if ((P == "FG" || P == "FB") && !none) form(k3, width, concreteL);
    else if (P == "G" || P == "B") form(none ? "" : k3, width, concreteL);
  }

  // --- bars ---------------------------------------------------------------------------------

  // For patterns 5 and 6 each pass has a face of its own: the bottom (left) first, then the top
  // (right).
  bool passReaches(int pass) const {
    // Must agree with the pass order in barLength and stirrupLength, or a pass would take its
    // count from one face and its length from the other.
    if (pattern_ == 5) return reach(pass == 0 ? kBottom : kTop);
    if (pattern_ == 6) return reach(pass == 0 ? kLeft : kRight);
    return true;
  }

  // The longest length of the pattern's faces.
  double longest() const {
    const auto& faces = patternFaces(pattern_);
    double best = faces.empty() ? 0 : L(faces.front());
    for (const int e : faces)
      if (L(e) > best) best = L(e);
    return best;
  }

  // The length of the main and web bars, and the length their pass spreads over.
  std::string barLength(int pass, double& spread) const {
    const auto positive = [&](int e) { return L(e) > 0 ? Fmt_Num(L(e), 5) : std::string("    0"); };
    if (pattern_ == 5) {
      spread = L(pass == 0 ? kBottom : kTop);
      if (pass == 0) return positive(kBottom);
      // The top length is already whole, so below 1 means 0 or negative.
      return L(kTop) < 1 ? "    0" : Fmt_Num(L(kTop), 5);
    }
    if (pattern_ == 6) {
      spread = L(pass == 0 ? kLeft : kRight);
      return positive(pass == 0 ? kLeft : kRight);
    }
    if (pattern_ >= 7) {
      spread = longest();
      return Fmt_Num(spread, 5);
    }
    // With a single thick face the last concrete record is that face's own, so its printed length
    // serves here.
    return Fmt_Num(last_, 5);
  }

  long long mainByPitch(int pass) const {
    const double p = value("主筋真数ピッチ");
    const auto n = [&](double x) -> long long {
      // Thrown only when a count is really divided by the pitch, so a pitch of 0 does no harm
      // while no face asks for bars. W 400 at pitch 200 gives 2 spaces and so 3 bars.
      if (p == 0) throw zeroSetting("主筋真数ピッチ");
      return wholeUp(x / p) + 1;
    };
    const auto when = [&](int e, double x) -> long long { return reach(e) ? n(x) : 0; };
    const double W = W_, t0 = t(kLeft), t1 = t(kRight);
    switch (pattern_) {
      case 1:
      case 2: return n(W);
      // A side standing alone counts its bars over its thickness, twice. Beside a top or bottom,
      // as from pattern 7 on, it counts them once.
      case 3: return 2 * n(t1);
      case 4: return 2 * n(t0);
      case 5: return pass == 0 ? when(kBottom, W) : when(kTop, W);
      case 6: return pass == 0 ? (reach(kLeft) ? 2 * n(t0) : 0) : (reach(kRight) ? 2 * n(t1) : 0);
      // The top is widened by the side it meets. With W 400, right side 100 and pitch 200, both
      // reaching, 500 gives 4 bars and 100 gives 2, together 6.
      case 7: return when(kTop, W + t1) + when(kRight, t1);
      case 8: return when(kTop, W + t0) + when(kLeft, t0);
      case 9: return when(kBottom, W + t1) + when(kRight, t1);
      case 10: return when(kBottom, W + t0) + when(kLeft, t0);
      case 11: return when(kBottom, W + t1) + when(kTop, W + t1);
      case 12: return when(kBottom, W + t0) + when(kTop, W + t0);
      case 13: return when(kTop, W + t0 + t1) + when(kLeft, t0) + when(kRight, t1);
      case 14: return when(kBottom, W + t0 + t1) + when(kLeft, t0) + when(kRight, t1);
      case 15: return when(kBottom, W + t0 + t1) + when(kTop, W + t0 + t1);
      default: return 0;
    }
  }

  std::string mainCount(const std::string& given, int pass) const {
    if (!given.empty()) return rightIn(given, 3);
    switch (std_.code("主筋真数タイプ")) {
      // The limit is exclusive: with a limit of 500 a 400 wide beam takes the small count and a
      // 500 wide beam the large one.
      case 1: return rightIn(trimSpaces(value("主筋真数梁巾") > W_ ? kijun("主筋真数小本数") : kijun("主筋真数大本数")), 3);
      case 2: return right3(mainByPitch(pass));
      default: return passReaches(pass) ? rightIn(trimSpaces(kijun("主筋真数固定本数")), 3) : "  0";
    }
  }

  // The web bars by pitch; check: the count that decides whether the group is made at all.
  long long webByPitch(int pass, bool check) const {
    // Callers must rule out a pitch of 0 first; webCount and skipped both do. Unlike the main bars
    // no extra bar is added, so the result can be 0.
    const double P = value("腹筋真数ピッチ");
    const auto w = [&](double x) { return wholeDown(x / P); };
    const auto when = [&](int e, double x) -> long long { return reach(e) ? w(x) : 0; };
    const double H = H_, t2 = t(kBottom), t3 = t(kTop);
    // The check leaves out the top and bottom shares on patterns 7 to 12. On pattern 8 with H 700,
    // top 100, pitch 100 and both faces reaching, the group is judged on 800 / 100 = 8 bars but
    // written with 8 + 1 = 9.
    const auto faceToo = [&](int e, double x) -> long long { return check ? 0 : when(e, x); };
    switch (pattern_) {
      case 1: return 2 * w(t3);
      case 2: return 2 * w(t2);
      case 3:
      case 4: return w(H);
      case 5:
        // The group is decided once for both passes, so the check adds up the two faces while the
        // count takes the face of its pass.
        if (check) return (reach(kTop) ? 2 * w(t3) : 0) + (reach(kBottom) ? wholeDown(2 * t2 / P) : 0);
        return pass == 0 ? (reach(kBottom) ? 2 * w(t2) : 0) : (reach(kTop) ? 2 * w(t3) : 0);
      case 6:
        if (check) return when(kLeft, H) + when(kRight, H);
        return pass == 0 ? when(kLeft, H) : when(kRight, H);
      case 7: return when(kRight, H + t3) + faceToo(kTop, t3);
      case 8: return when(kLeft, H + t3) + faceToo(kTop, t3);
      case 9: return when(kRight, H + t2) + faceToo(kBottom, t2);
      case 10: return when(kLeft, H + t2) + faceToo(kBottom, t2);
      case 11: return when(kRight, H + t3 + t2) + faceToo(kTop, t3) + faceToo(kBottom, t2);
      case 12: return when(kLeft, H + t3 + t2) + faceToo(kTop, t3) + faceToo(kBottom, t2);
      case 13: return when(kLeft, H + t3) + when(kRight, H + t3);
      case 14: return when(kLeft, H + t2) + when(kRight, H + t2);
      case 15: return when(kLeft, H + t3 + t2) + when(kRight, H + t3 + t2);
      default: return 0;
    }
  }

  std::string webCount(const std::string& given, int pass) const {
    if (!given.empty()) return rightIn(given, 3);
    // A pitch of 0 gives a blank count instead of a stop, unlike the pitch of the main bars.
    if (std_.code("腹筋真数タイプ") == 1) return value("腹筋真数ピッチ") == 0 ? "   " : right3(webByPitch(pass, false));
    return passReaches(pass) ? rightIn(trimSpaces(kijun("腹筋真数固定本数")), 3) : "  0";
  }

  // The stirrup enclosing the build-out, by the faces that reach.
  Pieces enclosing() const {
    const double W = W_, H = H_, t0 = t(kLeft), t1 = t(kRight), t2 = t(kBottom), t3 = t(kTop);
    // L is the left side's flag here and hides the length method L(e) inside this function.
    const bool L = reach(kLeft), R = reach(kRight), B = reach(kBottom), T = reach(kTop);
    switch (pattern_) {
      // A stirrup spans the beam and runs into the build-out on both edges: W 400 with a top of
      // 100 gives 400 + 2 * 100 = 600.
      case 1: return one(W + 2 * t3);
      case 2: return one(W + 2 * t2);
      case 3: return one(H + 2 * t1);
      case 4: return one(H + 2 * t0);
      case 5: return two(W + 2 * t3, W + 2 * t2);
      case 6: return two(H + 2 * t0, H + 2 * t1);
      case 7:
      case 8:
      case 9:
      case 10: {
        // the top (7, 8) or the bottom (9, 10) and the right (7, 9) or the left side (8, 10)
        const int v = pattern_ <= 8 ? kTop : kBottom, side = pattern_ % 2 == 1 ? kRight : kLeft;
        double l = W + H + 2 * t(v) + 2 * t(side);
        // These two lines overwrite each other in order. With the side too thin only the top or
        // bottom piece is left, with the top or bottom too thin only the side piece; if both are
        // too thin the side piece stands.
        if (!reach(side)) l = W + 2 * t(v);
        if (!reach(v)) l = H + 2 * t(side);
        return one(l);
      }
      case 11:
      case 12: {
        // top, bottom and one side; the top alone counts on pattern 12 only above m
        const bool side = pattern_ == 11 ? R : L;
        const double ts = pattern_ == 11 ? t1 : t0;
        const bool topAlone = pattern_ == 11 ? T : t3 > m_;
        // When the side between them does not reach, top and bottom are no longer joined and need
        // a piece each, which makes bars() run two passes. A side that reaches joins them into one
        // bar, as in the other returns.
        if (T && B && !side) return two(W + 2 * t3, W + 2 * t2);
        if (T && side && !B) return one(W + H + 2 * ts + 2 * t3);
        if (B && side && !T) return one(W + H + 2 * ts + 2 * t2);
        if (topAlone && !B && !side) return one(W + 2 * t3);
        if (B && !T && !side) return one(W + 2 * t2);
        if (side && !T && !B) return one(H + 2 * ts);
        return one(2 * W + H + 2 * ts + 2 * t3 + 2 * t2);
      }
      case 13:
      case 14: {
        // both sides and the top (13) or the bottom (14)
        const bool V = pattern_ == 13 ? T : B;
        const double tv = pattern_ == 13 ? t3 : t2;
        if (V && L && !R) return one(W + H + 2 * t0 + 2 * tv);
        if (V && R && !L) return one(W + H + 2 * t1 + 2 * tv);
        // Left and right without the face that joins them become two pieces, left as a and right
        // as b.
        if (L && R && !V) return two(H + 2 * t0, H + 2 * t1);
        if (V && !L && !R) return one(W + 2 * tv);
        if (L && !V && !R) return one(H + 2 * t0);
        if (R && !V && !L) return one(H + 2 * t1);
        return one(W + 2 * H + 2 * t0 + 2 * t1 + 2 * tv);
      }
      case 15: return one(2 * W + 2 * H + 2 * (t0 + t1 + t2 + t3));
      default: return {};
    }
  }

  Pieces stirrup(const std::string& diameter) const {
    const int type = std_.code("ＳＴ長さタイプ");
    if (type == 0) return enclosing();
    const bool pair = pattern_ == 5 || pattern_ == 6;
    if (type == 1 || type == 2) {
      const double k = type;
      // Types 1 and 2 ignore the section and take one or two times the thickness, whether or not
      // the faces reach. Other patterns get one piece from the sum: type 2 with faces of 100 and
      // 50 gives 300.
      if (pattern_ == 5) return two(k * t(kTop), k * t(kBottom));
      if (pattern_ == 6) return two(k * t(kLeft), k * t(kRight));
      double s = 0;
      for (const int e : patternFaces(pattern_)) s += t(e);
      return one(k * s);
    }
    // a fixed length sets no pieces: patterns 5 and 6 keep both at 0
    if (type == 3 && !pair) return one(static_cast<double>(ST_FixLen(kijun("ＳＴ長さ１"), kijun("ＳＴ長さ２"), diameter)));
    return pair ? two(0, 0) : Pieces{};
  }

  std::string stirrupLength(const Pieces& s, int pass, double& spread) const {
    switch (pattern_) {
      case 0: return "    0";
      case 5:
        spread = L(pass == 0 ? kBottom : kTop);
        // The first pass is the bottom and takes b, the second the top and takes a. A face that
        // does not reach gets length 0, which bars() uses to set its count to 0 as well.
        return Fmt_Num(pass == 0 ? (reach(kBottom) ? s.b : 0) : (reach(kTop) ? s.a : 0), 5);
      case 6:
        spread = L(pass == 0 ? kLeft : kRight);
        return Fmt_Num(pass == 0 ? (reach(kLeft) ? s.a : 0) : (reach(kRight) ? s.b : 0), 5);
      case 11:
      case 12:
      case 13:
      case 14:
        // Only a stirrup split by enclosing() has two passes here, and now a goes first. The
        // spread follows the piece, so each is counted over the length of its own face.
        if (s.two) {
          const bool vertical = pattern_ <= 12;
          spread = pass == 0 ? L(vertical ? kTop : kLeft) : L(vertical ? kBottom : kRight);
          return Fmt_Num(pass == 0 ? s.a : s.b, 5);
        }
        break;
      default: break;
    }
    if (pattern_ >= 7) spread = longest();
    return Fmt_Num(s.a, 5);
  }

  std::string stirrupCount(const std::string& given, double spread) const {
    if (!given.empty()) {
      // For stirrups the field given is a pitch, not a count as in the other groups. It divides
      // last_ on every pattern: 6000 at 200 gives 30 spaces and 31 stirrups.
      const long long p = wholeOrStop(given, "梁のスタラップピッチ", f(4), f(6));
      if (p == 0) throw BuildoutStop("梁のスタラップピッチ が 0 です。(記号 " + f(4) + "、階 " + f(6) + ")");
      return right3(wholeUp(last_ / static_cast<double>(p)) + 1);
    }
    double q = 0;
    if (std_.code("ＳＴ真数タイプ") == 1) q = value("ＳＴ真数ピッチ");
    else if (section_) q = leadingValue(trimSpaces(section_->Bar[2]));
    // Without a pitch from the setting or the section the count stays blank, and the division
    // below is never reached with 0.
    if (q == 0) return "   ";
    // Patterns up to 4 leave spread at 0, so they must be counted over last_.
    return Fmt_Num(static_cast<double>(wholeUp((pattern_ <= 4 ? last_ : spread) / q) + 1), 3);
  }

  std::string diameter(int g, const std::string& given) const {
    // The beam's own diameter comes before the setting. The section's bar entries used as a
    // fallback are 0 for main bars, 1 for stirrups and 3 for web bars; entry 2 is the stirrup
    // pitch. Without a section they are blank.
    if (!given.empty()) return rightIn(given, 2);
    const auto sec = [&](std::size_t i) { return section_ ? trimSpaces(section_->Bar[i]) : std::string(); };
    if (g <= 2) {
      switch (std_.code("主筋径タイプ")) {
        case 1: return rightIn(Kei_Down(sec(0), 1), 2);
        case 2: return rightIn(Kei_Down(sec(0), 2), 2);
        case 3: return rightIn(trimSpaces(kijun("主筋固定径")), 2);
        default: return rightIn(sec(0), 2);
      }
    }
    if (g == 3) return rightIn(std_.code("ＳＴ径タイプ") == 1 ? trimSpaces(kijun("ＳＴ固定径")) : sec(1), 2);
    return rightIn(std_.code("腹筋径タイプ") == 1 ? trimSpaces(kijun("腹筋固定径")) : sec(3), 2);
  }

  bool skipped(int g, const std::string& given, const std::string& count) const {
    // Comes first because web bars counted by pitch need a reaching face even when their diameter
    // is given. The test for a pitch of 0 protects the division in webByPitch.
    if (g == 4 && count.empty() && std_.code("腹筋真数タイプ") == 1 && value("腹筋真数ピッチ") != 0)
      return !reaches_ || webByPitch(0, true) < 1;
    // An own diameter keeps the group although no face reaches the minimum; a group taken wholly
    // from the setting is dropped.
    if (given.empty() && !reaches_) return true;
    if (!count.empty()) return false;
    if (g <= 2) return std_.code("主筋真数タイプ") == 0 && value("主筋真数固定本数") == 0;
    if (g == 4) return std_.code("腹筋真数タイプ") == 0 && value("腹筋真数固定本数") == 0;
    return false;
  }

  void bars() {
    // Each group has four fields from 97 + 4 * g: grade, diameter, count and anchorage. Groups 0
    // to 2 are main bars, 3 the stirrups (fields 109 to 112) and 4 the web bars. Groups 1 and 2
    // are extra main bars and exist only with a diameter of their own.
    for (int g = 0; g < 5; ++g) {
      const std::string given = f(98 + 4 * g), count = f(99 + 4 * g), anchorage = f(100 + 4 * g);
      if (given.empty() && (g == 1 || g == 2)) continue;
      if (skipped(g, given, count)) continue;
      const GroupColumns& cols = g <= 2 ? kMain : g == 3 ? kStirrup : kWeb;
      const std::string d = diameter(g, given);
      const Pieces pieces = g == 3 ? stirrup(d) : Pieces{};
      const bool pair = pattern_ == 5 || pattern_ == 6;
      // Patterns 5 and 6 have two separate faces, so all their groups run twice. Patterns 11 to 14
      // do so only for a stirrup in two pieces.
      const int passes = pair || (g == 3 && pieces.two && pattern_ >= 11 && pattern_ <= 14) ? 2 : 1;
      for (int pass = 0; pass < passes; ++pass) {
        BarItem b;
        b.name = kijun(cols.name);
        b.grade = f(97 + 4 * g);
        b.diameter = d;
        double spread = 0;
        // Must come before the count, because stirrupLength sets the spread that stirrupCount
        // divides.
        b.length = g == 3 ? stirrupLength(pieces, pass, spread) : barLength(pass, spread);
        b.anchorage = rightIn(anchorage.empty() ? trimSpaces(kijun(cols.anchorage)) : anchorage, 4);
        b.count = g == 3 ? stirrupCount(count, spread) : g == 4 ? webCount(count, pass) : mainCount(count, pass);
        // The count comes from the pitch alone, so it has to be cleared for a face that has no
        // stirrup.
        if (g == 3 && pair && trimSpaces(b.length) == "0") b.count = "  0";
        b.rule = kijun(cols.anchorage);
        b.defaultLap = kijun(cols.lap);
        addBarItem(run_.thickening, lanes_, b, barStorey_, "G", std_.code("主筋継手フラグ"));
      }
    }
  }

  ImportRun& run_;
  const BeamThickening& b_;
  const FukashiGroup& std_;
  ZaLanes lanes_;
  const plan_export::Danmen_Rec* section_ = nullptr;
  double W_ = 0, H_ = 0, m_ = 0, last_ = 0;
  std::string storey_, barStorey_;
  bool reaches_ = false;
  std::array<long long, 4> t_{};
  std::array<double, 4> L_{};
  int pattern_ = 0;
};

}  // namespace

std::string Kei_Down(std::string_view diameter, int steps) { return shell::lookups::Size_Down(diameter, steps, false); }

long long ST_FixLen(std::string_view perDiameter, std::string_view addition, std::string_view diameter) {
  long long length = 0;
  const auto k = shell::parseNumericText(trimSpaces(perDiameter)), d = shell::parseNumericText(trimSpaces(diameter));
  // Rounding to two places in metres gives steps of 10 mm: 32 × 13 = 416 becomes 420. The addition
  // comes afterwards and is not rounded to 10, so an addition of 55 gives 475.
  if (k && d) length = std::llround(1000 * shell::Marume(*k * *d / 1000, 2, shell::kRoundHalfUp));
  if (const auto a = shell::parseNumericText(trimSpaces(addition))) length += static_cast<long long>(std::nearbyint(*a));
  return length;
}

void Fukashi_Hari(ImportRun& run, const BeamThickening& beam) {
  // Done before Beam is built, since Beam reads the setting through a reference. With no callback
  // set, the setting stays as it is.
  if (run.thickening.beamSetting) run.thickening.beamSetting(beam.ruleKey, run.thickening.kijun);
  try {
    Beam(run, beam).convert();
  } catch (const BuildoutStop& e) {
    run.thickening.errors.push_back(e.what());
  }
}

}  // namespace estimator::plan_link::import
