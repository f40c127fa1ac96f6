/*
 * Turns the geometry and section of the current span into concrete rows in a fixed order: body,
 * joints, haunches, end pieces, haunches over those, then grout. Hari_Concrete works out the
 * sizes; ConcreteWriter applies the beam count and line multiple and writes the row, or drops it
 * when concrete is not measured. The rounded end-piece heights also go into run.endHeights, which
 * Hari_Katawaku reads, so this step must run after the geometry is set and before the formwork.
 */
#include <string>

#include "estimator/calc/beam/beam_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::beam {

using result::col;
using result::marume;

namespace {

Currency Rd(Currency v) { return marume(v, 2); }

bool notBlank(const std::string& s) { return !shell::trimSpaces(s).empty(); }

struct ConcreteRow {
  Currency height, width, length;  // length already rounded
  int pc = 0, pcSub = 0;
  bool endRow = false;  // メモ "X"
};

class ConcreteWriter {
 public:
  explicit ConcreteWriter(BeamRun& run) : run_(run) {}

  void write(const ConcreteRow& c) {
    if (run_.measures.concrete != 1) return;  // nothing measured: the number goes to the next row
    const SpanGeometry& g = run_.currentGeometry();
    const int n = g.beams, m = run_.tori.lineMultiple;
    auto r = run_.resultRow();
    r[col("部材コード")] = std::int64_t{1};
    r[col("コンクリート識別")] = std::int64_t{0};
    r[col("コンクリート強度")] = run_.currentSection().text(HariDanmen::field("コンクリート強度"));
    r[col("コンクリート高さ")] = c.height;
    r[col("コンクリート巾")] = c.width;
    r[col("コンクリート長さ")] = c.length;
    r[col("コンクリート個所")] = std::int64_t{n};
    r[col("コンクリート倍数")] = std::int64_t{m};
    // Rounded once, after the counts: 0.5 x 0.3 x 2.5 for 2 beams and multiple 2 is 0.375 x 4 =
    // 1.50; rounding a single beam first would shift the total.
    r[col("コンクリート数量")] = Rd(c.height * c.width * c.length * n * m);
    r[col("PC区分コード")] = std::int64_t{c.pc};
    r[col("PC区分コードサブ")] = std::int64_t{c.pcSub};
    if (c.endRow) r[col("メモ")] = std::string("X");
    run_.results.write(r);
  }

 private:
  BeamRun& run_;
};

}  // namespace

// For a D end the branches join without a jump. With depth 0.8, J 0.2 and H 0.4, K 0.1 gives -0.1,
// K 0.5 gives -0.5, K 0.8 gives -0.75 and K 1.0 gives -0.8. Types other than D fall through to the
// lower branches, so callers test for D or E first.
Currency endPieceHeight(const std::string& type, Currency h, Currency j, Currency k, Currency depth) {
  if (type == "D") {
    if (k < j) return j - k - h / kTwo;
    if (k < depth + j) {
      if (depth + j < k + h) {
        // H is above zero here, since K < depth + J < K + H, so the division below has a divisor.
        const Currency rest = depth + j - k;
        return -(depth - rest * rest / (kTwo * h));
      }
      return -(k - j + h / kTwo);
    }
    return -depth;
  }
  if (k < j) return j - k;
  if (k < depth + j) return -h;
  return -depth;
}

void Hari_Concrete(BeamRun& run) {
  const HariDanmen& d = run.currentSection();
  const int kind = static_cast<int>(d.integer(HariDanmen::field("梁種別コード")));
  // A steel span leaves before its end heights are set; Hari_Katawaku returns on the same code and
  // does not read them.
  if (kind == 5) return;
  const HariSpan& s = run.currentSpan();
  const SpanGeometry& g = run.currentGeometry();
  ConcreteWriter out(run);

  const Currency W = d.money(HariDanmen::field("梁巾")), D = d.money(HariDanmen::field("梁成"));
  const Currency HS = d.money(HariDanmen::field("ハンチ成")), HL = d.money(HariDanmen::field("ハンチ長"));
  const Currency HW = d.money(HariDanmen::field("ハンチ巾"));
  const bool shaped = notBlank(d.text(HariDanmen::field("ハンチ形状")));
  const bool oneSided = notBlank(d.text(HariDanmen::field("水平ハンチ片側")));
  const Currency spanTopping = s.value(HariSpan::field("トップコン厚"));
  // A span topping of 0 counts as not given. Hari_Katawaku resolves it the same way, and the two
  // must agree.
  const Currency T = spanTopping > Currency() ? spanTopping : d.money(HariDanmen::field("トップコン厚"));
  const Currency Jt = s.value(HariSpan::field("ジョイント巾１")) + s.value(HariSpan::field("ジョイント巾２"));
  const std::string& leftType = s.text(HariSpan::field("端部タイプ左"));
  const std::string& rightType = s.text(HariSpan::field("端部タイプ右"));
  // An F end spreads half the haunch depth over the whole body: 0.8 with a 0.3 haunch gives 0.95.
  // The half is added once even when both ends are F.
  const Currency Dh = leftType == "F" || rightType == "F" ? D + HS / kTwo : D;
  // The width of a horizontal haunch row by the haunch's shape.
  const auto Wc = [&](Currency x) {
    // A triangle counts as half its width. For 0.3: tapered gives 0.15 on one side and 0.3 on
    // both, shaped gives 0.3 and 0.6.
    if (!shaped) return oneSided ? x / kTwo : x;
    return oneSided ? x : x * kTwo;
  };
  const int precastPc = kind == 2 || kind == 3 ? 1 : 0;
  const int precastSub = kind == 2 ? 2 : kind == 3 ? 3 : 0;

  // 1. Body.
  const Currency bodyLength = Rd(g.clearSpan - Jt);
  // A half precast body is split at the topping: T cast on site, the remaining Dh - T precast, so
  // the two heights still add up to Dh.
  if (kind == 3) {
    out.write({T, W, bodyLength, 0, 1});
    out.write({Dh - T, W, bodyLength, 1, 3});
  } else {
    out.write({Dh, W, bodyLength, kind == 2 ? 1 : 0, kind == 2 ? 2 : 0});
  }
  // 2. Joint concrete of a precast beam.
  if ((kind == 2 || kind == 3) && Jt > Currency()) out.write({Dh, W, Rd(Jt), 0, 0});

  // 3. to 6. Vertical (B) and horizontal (C) haunches at the ends.
  const auto haunchEnd = [&](const std::string& type, Currency He, Currency Ie) {
    if (type == "B") {
      out.write({shaped ? He : He / kTwo, W, Rd(Ie), precastPc, precastSub, true});
    } else if (type == "C") {
      if (kind == 3) {
        out.write({T, Wc(He), Rd(Ie), 0, 1, true});
        out.write({D - T, Wc(He), Rd(Ie), 1, 3, true});
      } else {
        out.write({D, Wc(He), Rd(Ie), kind == 2 ? 1 : 0, kind == 2 ? 2 : 0, true});
      }
    }
  };
  haunchEnd(leftType, g.leftH, g.leftI);
  haunchEnd(rightType, g.rightH, g.rightI);

  const bool dOrE[2] = {leftType == "D" || leftType == "E", rightType == "D" || rightType == "E"};
  const Currency endI[2] = {g.leftI, g.rightI};
  const int flag = run.settings.haunchLength;
  // Setting 1 takes the section's haunch length, 2 the end's own I; with another value D and E
  // ends get no haunch rows.
  const bool haunchRows = HW > Currency() && (flag == 1 || flag == 2);

  // 7. Full-depth haunches at D and E ends.
  if (haunchRows)
    for (int e = 0; e < 2; ++e)
      if (dOrE[e]) out.write({D, Wc(HW), Rd(flag == 1 ? HL : endI[e]), 0, 0, true});

  // 8. and 9. End pieces.
  BeamRun::EndHeights& heights = run.endHeights[run.span];
  Currency h[2];
  // The row and the formwork share this one rounded height. It is stored even when concrete is not
  // measured, because only the writer checks that.
  if (dOrE[0]) h[0] = heights.left = Rd(endPieceHeight(leftType, g.leftH, g.leftJ, g.leftK, D));
  if (dOrE[1]) h[1] = heights.right = Rd(endPieceHeight(rightType, g.rightH, g.rightJ, g.rightK, D));
  for (int e = 0; e < 2; ++e)
    if (dOrE[e] && h[e] != Currency()) out.write({h[e], W, Rd(endI[e]), 0, 0, true});

  // 10. Haunches over the end pieces.
  if (haunchRows)
    for (int e = 0; e < 2; ++e) {
      // The row takes the sign of the end piece, so a negative height deducts the haunch as well.
      if (!dOrE[e] || h[e] == Currency()) continue;
      const Currency Lh = flag == 1 ? HL : endI[e];
      const Currency Ie = endI[e];
      Currency width = Wc(HW);
      // The end piece cuts a tapered haunch short, leaving a trapezoid. With HW 0.4, Lh 1.2 and Ie
      // 0.3 the mean width is 0.4 + 0.4 / 1.2 x 0.9 = 0.7, or 0.35 on one side. Under setting 2 Lh
      // equals Ie and this is skipped.
      if (Ie < Lh && !shaped) {
        common::requireDivisor(Lh, "梁リストのハンチ長", run.where());
        // The widening is one quotient held to four decimals, not a rounded slope times a length.
        const Currency widened = HW + Currency::fromDouble(HW.toDouble() / Lh.toDouble() * (Lh - Ie).toDouble());
        width = oneSided ? widened / kTwo : widened;
      }
      out.write({h[e], width, Ie < Lh ? Rd(Ie) : Rd(Lh), 0, 0, true});
    }

  // 11. Grout of a precast span.
  if (kind == 2 || kind == 3) {
    const int element = beamElementCode(s.text(HariSpan::field("部位")));
    const std::string id = shell::trimSpaces(s.text(HariSpan::field("ＩＤ")));
    const auto idValue = shell::parseNumericText(id);
    // Two grouted faces per beam, one if either end is F: 3 beams with multiple 2 give 12 or 6.
    const int faces = (leftType == "F" || rightType == "F" ? 1 : 2) * g.beams * run.tori.lineMultiple;
    run.writeGrout(structureValue(s.text(HariSpan::field("躯体区分"))),
                   element ? platform::db::Value(std::int64_t{element}) : platform::db::Value(), s.text(HariSpan::field("記号")),
                   W * Currency::fromInt(1000), D * Currency::fromInt(1000), Rd(W * D), faces,
                   idValue ? static_cast<std::int64_t>(*idValue) : 0);
  }
}

}  // namespace estimator::calc::beam
