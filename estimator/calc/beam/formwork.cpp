/*
 * Writes the formwork rows of one span: the body over the clear length and again over the joints,
 * the end faces of precast pieces, then haunches and end pieces. The body first gets its full
 * sides, less slabs and footing slabs, and later rows correct that at D and E ends with negative
 * widths or lengths, so the parts only make sense as a sum. End-piece heights come from
 * run.endHeights, which Hari_Concrete must have filled for this span. All rows pass through
 * writeForm, which applies the counts and the rounding.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "estimator/calc/beam/beam_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::beam {

using result::col;
using result::marume;

namespace {

bool blankText(const std::string& s) { return shell::trimSpaces(s).empty(); }

struct FormRow {
  // A negative places means "use the beam count", so an explicit 0 stays 0.
  FormRow(std::string k, Currency w, Currency l, int p = 0, int sub = 0, std::int64_t n = -1)
      : kind(std::move(k)), width(w), length(l), pc(p), pcSub(sub), places(n) {}
  std::string kind;  // 型枠種別
  Currency width, length;
  int pc = 0, pcSub = 0;
  std::int64_t places = -1;  // 型枠個所; -1: the span's beam count
  std::optional<Currency> quantityLength;  // the length 型枠数量 is taken over, when not 型枠長さ
};

void writeForm(BeamRun& run, const FormRow& f) {
  // An explicit count must already include the number of beams; the line multiple is applied here
  // in either case.
  const std::int64_t n = f.places >= 0 ? f.places : run.currentGeometry().beams;
  const std::int64_t m = run.tori.lineMultiple;
  auto r = run.resultRow();
  r[col("部材コード")] = std::int64_t{2};
  r[col("型枠識別")] = std::int64_t{0};
  r[col("型枠種別")] = f.kind;
  r[col("型枠巾")] = f.width;
  r[col("型枠長さ")] = f.length;
  r[col("型枠個所")] = n;
  r[col("型枠倍数")] = m;
  // The area is rounded once, on the product of the values as written: rounding the width times
  // the length to four places first could carry a half into the second place.
  r[col("型枠数量")] = result::exactProduct({f.width, f.quantityLength.value_or(f.length), n, m}, 2);
  r[col("PC区分コード")] = std::int64_t{f.pc};
  r[col("PC区分コードサブ")] = std::int64_t{f.pcSub};
  run.results.write(r);
}

}  // namespace

// A table row wins over the number in the mark, even if its thickness is 0. Without a row, " 150"
// gives 0.15, but "150" gives 0 because the leading space is required.
Currency YukaAtsu_Get(const BeamRun& run, int element, const std::string& mark, int low, int high) {
  Currency fallback;
  if (!mark.empty() && mark[0] == ' ' && shell::isNumericText(mark))
    fallback = Currency::fromDouble(shell::parseNumericText(mark).value_or(0)) / Currency::fromInt(1000);
  if (const auto row = YukaAtsu_Find(run.lookups, element, mark, low, high)) return run.lookups.slabThicknesses[*row].thickness;
  return fallback;
}

void Hari_Katawaku(BeamRun& run) {
  const HariDanmen& d = run.currentSection();
  const int k = static_cast<int>(d.integer(HariDanmen::field("梁種別コード")));
  if (k == 5) return;
  const HariSpan& s = run.currentSpan();
  const SpanGeometry& g = run.currentGeometry();

  const Currency B = d.money(HariDanmen::field("梁巾")), D = d.money(HariDanmen::field("梁成"));
  const Currency Hd = d.money(HariDanmen::field("ハンチ成"));
  const std::string& sectionKind = d.text(HariDanmen::field("型枠種別"));
  const Currency spanTopping = s.value(HariSpan::field("トップコン厚"));
  const Currency T = spanTopping > Currency() ? spanTopping : d.money(HariDanmen::field("トップコン厚"));
  const Currency j1 = s.value(HariSpan::field("ジョイント巾１")), j2 = s.value(HariSpan::field("ジョイント巾２"));
  const Currency Jt = j1 + j2;
  const int joints = (j1 > Currency() ? 1 : 0) + (j2 > Currency() ? 1 : 0);
  const std::string kind = s.text(HariSpan::field("部位"));
  const bool foundation = kind == "FG" || kind == "FB";
  // Compared untrimmed: the one-letter codes must carry their trailing space. A span that matches
  // neither list gets body rows of width 0.
  const bool girder = kind == "G " || kind == "B ";
  const std::string& leftType = s.text(HariSpan::field("端部タイプ左"));
  const std::string& rightType = s.text(HariSpan::field("端部タイプ右"));
  // Counted once in the developed width even when both ends are F; that equals half the haunch
  // depth on each of the two sides.
  const Currency freeEnd = leftType == "F" || rightType == "F" ? Hd : Currency();
  const std::string face1 = s.text(HariSpan::field("型枠側面①")), face2 = s.text(HariSpan::field("型枠側面②"));
  const std::string bottom = s.text(HariSpan::field("型枠底"));
  const std::string hpcLeft = s.text(HariSpan::field("ハーフPC用スラブ記号厚左"));
  const std::string hpcRight = s.text(HariSpan::field("ハーフPC用スラブ記号厚右"));
  // Half precast slab marks for storey 1 are looked up at storey 2, the storey to which Hari_Hasei
  // also books that slab.
  const int slabStorey = run.kaiCode <= 1 ? 2 : run.kaiCode;

  // Which faces a slab or footing slab meets, and its thickness there.
  const auto meets = [](const SpanGeometry::Slab& slab, int face) {
    // The sides value is 1 for face 1, 2 for face 2 and 3 for both. A mark of "0" means no slab
    // even when joins are counted.
    const bool side = face == 1 ? slab.sides == 1 || slab.sides == 3 : slab.sides == 2 || slab.sides == 3;
    return side && slab.joins > 0 && shell::trimSpaces(slab.mark) != "0";
  };
  const auto slabOn = [&](const SpanGeometry::Slab& slab, int face) {
    return meets(slab, face) ? (face == 1 ? slab.side1 : slab.side2) : Currency();
  };
  // A slab on both sides comes off twice: 0.15 with 2 joins takes 0.30 from the developed width.
  const Currency ns_ts = g.slab.thickness * g.slab.joins, nf_tf = g.footing.thickness * g.footing.joins;
  const bool hpcGiven = !blankText(hpcLeft) || !blankText(hpcRight);

  const auto bodyRows = [&](Currency length, bool joint) {
    // Joint rows are cast on site, so they lose the precast codes whatever the beam kind.
    const auto pair = [&](int pc, int sub) { return joint ? std::pair{0, 0} : std::pair{pc, sub}; };
    const auto row = [&](const std::string& formKind, Currency w, std::pair<int, int> p) {
      writeForm(run, {formKind, w, length, p.first, p.second});
    };
    const bool standard = blankText(face1) && blankText(face2) && blankText(bottom);
    if (standard) {
      if (k == 2) {
        row(sectionKind, kTwo * D + B + freeEnd, pair(1, 2));
      } else if (k == 3) {
        // With D 0.8, B 0.4, T 0.2 and a 0.15 slab on both sides, the topping row is 0.4 - 0.3 =
        // 0.1 and the precast row 1.6 + 0.4 - 0.4 = 1.6. Marks given for half precast slabs
        // replace the joined slab, each side with its own thickness.
        const Currency topping = hpcGiven ? (T - YukaAtsu_Get(run, 9, hpcLeft, slabStorey, slabStorey)) +
                                                (T - YukaAtsu_Get(run, 9, hpcRight, slabStorey, slabStorey))
                                          : kTwo * T - ns_ts;
        row(sectionKind, topping, pair(0, 1));
        row(sectionKind, kTwo * D + B - kTwo * T + freeEnd, pair(1, 3));
      } else if (foundation) {
        // No bottom is included for a foundation member: D 1.0 with slabs of 0.15 and footing
        // slabs of 0.2 on both sides gives 2.0 - 0.3 - 0.4 = 1.3. The girder width below does add
        // B.
        row(sectionKind, kTwo * D - ns_ts - nf_tf + freeEnd, pair(0, 0));
      } else if (girder) {
        row(sectionKind, kTwo * D - ns_ts + B + freeEnd, pair(0, 0));
      } else {
        row(sectionKind, Currency(), pair(0, 0));
      }
      return;
    }
    for (int face = 1; face <= 2; ++face) {
      const std::string& own = face == 1 ? face1 : face2;
      const std::string formKind = blankText(own) ? sectionKind : shell::trimSpaces(own);
      const std::string& hpc = face == 1 ? hpcLeft : hpcRight;
      if (k == 2) {
        row(formKind, D + freeEnd, pair(1, 2));
      } else if (k == 3) {
        // Once either side has a mark, a side without one keeps the full topping height and the
        // joined slab is ignored.
        const Currency topping = hpcGiven ? (blankText(hpc) ? T : T - YukaAtsu_Get(run, 9, hpc, slabStorey, slabStorey))
                                          : T - slabOn(g.slab, face);
        row(formKind, topping, pair(0, 1));
        row(formKind, D - T, pair(1, 3));
      } else if (foundation) {
        row(formKind, D - slabOn(g.slab, face) - slabOn(g.footing, face) + freeEnd, pair(0, 0));
      } else if (girder) {
        row(formKind, D - slabOn(g.slab, face) + freeEnd, pair(0, 0));
      } else {
        row(formKind, Currency(), pair(0, 0));
      }
    }
    const std::string bottomKind = shell::trimSpaces(bottom);
    // A bottom of "0" suppresses the row. When it is blank, G and B fall back to the section's
    // kind, while other members get no bottom. bottomFormwork further down must follow the same
    // rule, or the end pieces would deduct a bottom that was never written.
    if (bottomKind == "0") return;
    if (!girder) {
      if (!bottomKind.empty()) row(bottomKind, B, pair(0, 0));
    } else {
      row(bottomKind.empty() ? sectionKind : bottomKind, B, k == 2 ? pair(1, 2) : k == 3 ? pair(1, 3) : pair(0, 0));
    }
  };
  // Body and joint lengths are rounded separately, and together they cover the clear span.
  bodyRows(marume(g.clearSpan - Jt, 2), false);
  if (Jt > Currency()) bodyRows(marume(Jt, 2), true);

  // The end faces of a precast member.
  const bool oneSided = !blankText(d.text(HariDanmen::field("水平ハンチ片側")));
  const bool shaped = !blankText(d.text(HariDanmen::field("ハンチ形状")));
  const int n = g.beams;
  if (k == 2 || k == 3) {
    const int pc = 1, sub = k == 2 ? 2 : 3;
    const Currency depth = k == 2 ? D : D - T;
    // Each joint adds two faces: one joint makes two pieces with 4 faces, so 3 beams give 12
    // places. The beam count is multiplied in here because writeForm does not add it to an
    // explicit count.
    writeForm(run, {sectionKind, B, depth, pc, sub, static_cast<std::int64_t>(2 + 2 * joints) * n});
    const auto haunchFace = [&](const std::string& type, Currency h) {
      if (type == "B") writeForm(run, {sectionKind, B, h, pc, sub});
      else if (type == "C") writeForm(run, {sectionKind, oneSided ? h : kTwo * h, depth, pc, sub});
    };
    haunchFace(leftType, g.leftH);
    haunchFace(rightType, g.rightH);
    const std::string l = shell::trimSpaces(leftType), r = shell::trimSpaces(rightType);
    // The free end's extra face is written only when the opposite end is A.
    if (Hd > Currency() && ((l == "F" && r == "A") || (l == "A" && r == "F"))) writeForm(run, {sectionKind, B, Hd, pc, sub});
  }

  // The haunches and end pieces, each step for the left end and then the right.
  struct End {
    const std::string& type;
    Currency H, I, J, K, h;  // h: the end piece's concrete height
  };
  // Valid only after Hari_Concrete has run for this span; the heights are signed, and a negative
  // one is a deduction.
  const BeamRun::EndHeights& heights = run.endHeights[run.span];
  const End ends[2] = {{leftType, g.leftH, g.leftI, g.leftJ, g.leftK, heights.left},
                       {rightType, g.rightH, g.rightI, g.rightJ, g.rightK, heights.right}};
  // A stated bottom alone does not count here, although it does switch bodyRows to face by face.
  // In that case the haunches and end pieces are still written with both sides in one row.
  const bool faces = !(blankText(face1) && blankText(face2));
  const auto faceKind = [&](int face) {
    const std::string& own = face == 1 ? face1 : face2;
    return blankText(own) ? sectionKind : shell::trimSpaces(own);
  };
  const std::pair<int, int> precastPair = k == 2 ? std::pair{1, 2} : k == 3 ? std::pair{1, 3} : std::pair{0, 0};
  const Currency Hw = d.money(HariDanmen::field("ハンチ巾")), Hl = d.money(HariDanmen::field("ハンチ長"));
  const int flag = run.settings.haunchLength;
  // A horizontal box haunch at a D or E end, written as its two side faces (one for a haunch on
  // one side); 型枠数量 over the length as given.
  const auto boxHaunch = [&](Currency w, Currency l) {
    // Serves step 3 with the full depth and step 5 with the signed end-piece height. A depth of
    // 0.8 followed by -0.3 therefore nets 0.5. The area is taken over the unrounded length.
    FormRow f{sectionKind, oneSided ? w : kTwo * w, marume(l, 2)};
    f.quantityLength = l;
    writeForm(run, f);
  };

  // 1. Haunch sides at B, C and F ends.
  for (const End& e : ends) {
    Currency w, l;
    if (e.type == "B") {
      // Both sides together: two triangles of 0.3 make 0.3, two boxes 0.6.
      w = shaped ? kTwo * e.H : e.H;
      l = marume(e.I, 2);
    } else if (e.type == "C" && !foundation) {
      // The same plan width that Hari_Hasei uses for the haunch. Foundation members are excluded
      // by the condition above.
      w = !shaped ? (oneSided ? e.H / kTwo : e.H) : (oneSided ? e.H : kTwo * e.H);
      l = marume(e.I, 2);
    } else if (e.type == "F" && k != 2 && k != 3) {
      w = D;
      l = marume(B, 2);
    } else {
      continue;
    }
    if (!faces) {
      writeForm(run, {sectionKind, w, l, precastPair.first, precastPair.second});
    } else {
      // Each half is rounded to 2 places by itself, so the two rows may not add up exactly to the
      // undivided width.
      for (int face = 1; face <= 2; ++face)
        writeForm(run, {faceKind(face), marume(w / kTwo, 2), l, precastPair.first, precastPair.second});
    }
  }

  // 2. End faces of box haunches.
  if (shaped)
    for (const End& e : ends) {
      if (e.type == "B") {
        const auto p = k == 2 ? std::pair{1, 2} : k == 3 ? std::pair{0, 1} : std::pair{0, 0};
        writeForm(run, {sectionKind, e.H, marume(B, 2), p.first, p.second});
      } else if (e.type == "C") {
        const Currency w = oneSided ? e.H : kTwo * e.H;
        // Split at the topping like the concrete, so that only the part below T carries the
        // precast codes.
        if (k == 3) {
          writeForm(run, {sectionKind, w, marume(T, 2), 0, 1});
          writeForm(run, {sectionKind, w, marume(D - T, 2), 1, 3});
        } else {
          writeForm(run, {sectionKind, w, marume(D, 2), k == 2 ? 1 : 0, k == 2 ? 2 : 0});
        }
      }
    }

  const auto dOrE = [](const End& e) { return e.type == "D" || e.type == "E"; };
  // 3. Horizontal box haunches at D and E ends over the beam's depth.
  if (Hw > Currency() && shaped && (flag == 1 || flag == 2))
    for (const End& e : ends)
      if (dOrE(e)) boxHaunch(Hw, D);

  // 4. End pieces: their sides, the step under them and the bottom they take away.
  const bool bottomFormwork = foundation ? !blankText(bottom) && shell::trimSpaces(bottom) != "0"
                                         : girder && shell::trimSpaces(bottom) != "0";
  for (const End& e : ends) {
    if (!dOrE(e)) continue;
    // The side width for one face (sides 1) or both (sides 2, with the slab and footing counts).
    const auto sideWidth = [&](Currency heights, Currency slabCount, Currency footCount) {
      // The body already lost the slab and footing slab heights over this length, so a deducted
      // end piece has to give them back. For an E end with K at or beyond D + J, D 1.0, slabs 0.15
      // and footing slabs 0.2 on both sides, the width is -2.0 + 0.3 + 0.4 = -1.3, which cancels
      // the body's 1.3 exactly.
      const Currency ts = g.slab.thickness, tf = g.footing.thickness;
      const Currency absH = e.h < Currency() ? -e.h : e.h;
      // Caps what is given back at the height of the end piece itself, for a footing slab thicker
      // than the piece.
      const Currency smaller = tf < absH ? tf : absH;
      if (e.type == "D") {
        if (e.K < e.J) return e.h > Currency() ? heights : heights + footCount * tf;
        if (e.K < D + e.J) {
          // The end piece's slope crosses the top of the beam here, so only half of the slab
          // thickness returns.
          if (D + e.J < e.K + e.H) return heights + slabCount * ts / kTwo + footCount * tf;
          return heights + footCount * smaller;
        }
        return heights + slabCount * ts + footCount * tf;
      }
      if (e.K < e.J) return heights;
      if (e.K < D + e.J) return heights + footCount * smaller;
      return heights + slabCount * ts + footCount * tf;
    };
    if (e.h != Currency()) {
      const Currency length = marume(e.I, 2);
      if (!faces) {
        writeForm(run, {sectionKind,
                        marume(sideWidth(kTwo * e.h, Currency::fromInt(g.slab.joins), Currency::fromInt(g.footing.joins)), 2),
                        length});
      } else {
        // Face by face the counts become 1 or 0, depending on whether the slab meets that face.
        for (int face = 1; face <= 2; ++face)
          writeForm(run, {faceKind(face),
                          sideWidth(e.h, Currency::fromInt(meets(g.slab, face) ? 1 : 0), Currency::fromInt(meets(g.footing, face) ? 1 : 0)),
                          length});
      }
    }
    if (e.K < e.J) {
      // The step is J - K high and as wide as the beam. The area is tested after rounding and with
      // the counts, so a row that would show 0.00 is not written.
      const Currency l = marume(e.J - e.K, 2);
      if (result::exactProduct({B, l, n, run.tori.lineMultiple}, 2) > Currency()) writeForm(run, {sectionKind, B, l});
    }
    // Takes back the bottom that bodyRows wrote over the length I: B 0.4 and I 1.2 give -0.48 per
    // beam. The formwork kind is chosen as it was there, so the deduction lands on the same kind.
    if (bottomFormwork) {
      const std::string bottomKind = shell::trimSpaces(bottom);
      writeForm(run, {bottomKind.empty() ? sectionKind : bottomKind, -B, marume(e.I, 2)});
    }
  }

  // 5. Horizontal box haunches at D and E ends over the end piece's height.
  if (Hw > Currency() && shaped)
    for (const End& e : ends)
      if (dOrE(e) && (flag == 2 || (flag == 1 && (e.I >= Hl || e.h > Currency())))) boxHaunch(Hw, e.h);
}

}  // namespace estimator::calc::beam
