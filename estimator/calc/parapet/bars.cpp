// The bar rows of a parapet take-off row: the vertical bars by the section's layers, the
// horizontal, top and bottom bars, the chin's vertical and horizontal bars, the corner bars and
// the row's own bar.
#include <optional>

#include "estimator/calc/parapet/parapet_run.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::parapet {

using result::col;
using result::marume;

namespace {

// One 鉄筋 row under construction. anchor is the sum over both ends and left is the share at the
// left end, so the right share is anchor - left. joints and lap are filled by write() unless the
// bar brings its own.
struct Bar {
  std::string name;
  const char* memo = "";
  std::string material = " ";
  int diameter = 0;
  Currency length, anchor, left;
  Currency joints, lap;
  Currency count;
  int places = 1, multiple = 1;
};

class Bars {
 public:
  // Dereferences section and row at once, so both must be set before a Bars is built, and neither
  // may be switched while all() runs.
  explicit Bars(ParapetRun& run) : run_(run), s_(*run.section), t_(*run.row) {}

  // Shape "D" has a chin and no body, so the body's horizontal, top, bottom and corner bars are
  // left out; shape "B" has no chin, so both chin kinds are.
  void all() {
    vertical();
    const bool chinOnly = s_.shape == "D";
    if (!chinOnly) {
      sets(s_.horizontal1, s_.horizontal2, 4, "横筋", bodyLength(), "PR CB");
      sets(s_.top1, s_.top2, 5, "上部", bodyLength(), "PR U");
      sets(s_.bottom1, s_.bottom2, 6, "下部", bodyLength(), "PR D");
    }
    if (s_.shape != "B") {
      chinVertical();
      sets(s_.chinHorizontal1, s_.chinHorizontal2, 8, "アゴ横", chinOnly ? t_.span : chinLength(run_.standard("アゴ横フラグ")), "PR AC");
    }
    if (!chinOnly && t_.corners != 0) corners();
    extra();
  }

 private:
  // The missing name list is noticed only when a bar with a diameter is reached; the exception
  // then ends the pass, and rows written before it have already gone out.
  std::string barName(int item) const {
    if (!run_.barNames) throw common::StepError("計算書鉄筋名称が読み込まれていません");
    return run_.barNames->Tekkin_Meisyo(kParapetElement, item);
  }
  // A group of 雑基準 (横筋, アゴ縦 …) for anchorage (定着) or lap (継手).
  Currency group(const std::string& g, const char* kind, const Bar& b) const {
    // The column names are put together from group and kind: "横筋" with "定着" reads 横筋定着タイプ, 横筋定着記号,
    // 横筋定着径倍 and 横筋定着長さ. Renaming a group string here therefore silently turns its settings into
    // zeros. The bar's diameter and material must already be set.
    const std::string p = g + kind;
    return shell::lookups::TeichakuGroup_Len(common::settingsOr(run_.anchorage), static_cast<int>(run_.standard(p + "タイプ")),
                                             shell::trimSpaces(run_.standardText(p + "記号")), run_.standard(p + "径倍"),
                                             run_.standardMoney(p + "長さ"), static_cast<std::uint8_t>(b.diameter), s_.strength, b.material);
  }
  // A short rule text of the list or the take-off ("40D", "1S2", "75").
  Currency rule(const std::string& text, const Bar& b) const {
    // The lookup answers in float, so the result is rounded to two decimals before it enters any
    // sum.
    const float f = shell::lookups::Teichaku_Len(common::settingsOr(run_.anchorage), text,
                                                 static_cast<std::uint8_t>(b.diameter), s_.strength, b.material);
    return marume(Currency::fromDouble(static_cast<double>(f)), 2);
  }

  // An end where no parapet is met contributes 0, so with free ends every flag value below gives
  // the plain span.
  Currency halfThicknesses() const { return run_.left.halfThickness + run_.right.halfThickness; }
  // The horizontal bars' length by 横フラグ.
  Currency bodyLength() const {
    // With a span of 5.00 and parapets 0.20 thick at both ends, flag 0 gives 5.20, flag 2 gives
    // 4.80 and any other value 5.00. An absent setting reads 0 and so takes the lengthened case.
    switch (run_.standard("横フラグ")) {
      case 0: return t_.span + halfThicknesses();
      case 2: return t_.span - halfThicknesses();
      default: return t_.span;
    }
  }
  // The chin's length by アゴ横フラグ or アゴ縦フラグ.
  Currency chinLength(std::int64_t flag) const {
    // For a span of 5.00 with 厚 0.20 and アゴ巾１ 0.30 at both ends, flag 3 takes off 0.40 an end and
    // gives 4.20, while flag 4 takes off 0.25 an end and gives 4.50.
    switch (flag) {
      case 0: return t_.span + halfThicknesses();
      case 2: return t_.span - halfThicknesses();
      case 3: return t_.span - run_.left.halfThicknessChin - run_.right.halfThicknessChin;
      case 4: return t_.span - run_.left.halfWidth - run_.right.halfWidth;
      default: return t_.span;
    }
  }

  // Laps by the stock lengths, the total, the stepped length and the quantity; then the row.
  void write(Bar& b, const std::string& lapGroup, bool ownLaps = false) {
    // The number of joints follows from length plus anchorage, before any lap is added. The lap
    // rule is looked up only when there is a joint. With ownLaps the caller's joints and lap stand
    // and lapGroup is not used.
    if (!ownLaps) {
      b.joints = run_.stockJoints(b.diameter, b.length + b.anchor);
      b.lap = b.joints != Currency() ? group(lapGroup, "継手", b) : Currency();
    }
    // For example 12.00 long with 0.80 anchorage and one lap of 0.60 totals 13.40.
    const Currency total = marume(b.length + b.anchor + b.joints * b.lap, 2);
    Currency stepped;
    // A total of 0 is never stepped; stepped then stays 0, as it does whenever the stock length
    // flag is not 1.
    if (run_.stockLengthFlag == 1 && total != Currency()) stepped = common::steppedLength(total, run_.band, [&] { return run_.where(); });
    writeRow(b, total, stepped, quantityBase(total, stepped));
  }
  // The length the quantity counts: the total without stock lengths (0), the stepped length with
  // them (1); a setting of any other value converts nothing and counts nothing.
  Currency quantityBase(Currency total, Currency stepped) const {
    if (run_.stockLengthFlag == 0) return total;
    if (run_.stockLengthFlag == 1) return stepped;
    return Currency();
  }
  // Total, stepped and base come in separately so that extra() can hand in negated values for a
  // deduction without changing the bar itself.
  void writeRow(const Bar& b, Currency total, Currency stepped, Currency base) {
    result::ResultRow r = run_.rowFor(3);
    r[col("鉄筋名称")] = b.name;
    r[col("鉄筋タイプ")] = std::int64_t{0};
    r[col("材種コード")] = b.material;
    r[col("鉄筋径")] = std::int64_t{b.diameter};
    r[col("鉄筋長さ")] = b.length;
    r[col("定着長さ")] = b.anchor;
    r[col("定着長さ左")] = b.left;
    r[col("定着長さ右")] = b.anchor - b.left;
    r[col("継手箇所")] = b.joints;
    r[col("継手長さ")] = b.lap;
    r[col("鉄筋合計長さ")] = total;
    r[col("定尺換算長さ")] = stepped;
    r[col("鉄筋本数")] = b.count;
    r[col("鉄筋個所")] = std::int64_t{b.places};
    r[col("鉄筋倍数")] = std::int64_t{b.multiple};
    // The base is multiplied by all three counts: 21 bars at 2 places, 3 times over, with a base
    // of 1.50 give 189.
    r[col("鉄筋数量")] = result::exactProduct({b.multiple, b.places, b.count, base});
    r[col("鉄筋重量")] = std::int64_t{0};
    r[col("メモ")] = std::string(b.memo);
    run_.write(r);
  }

  // Fills what a list set determines. The take-off row's パラ個所 goes into multiple, while places
  // stays 1 unless the caller changes it. The count is left to the caller, because the vertical
  // sets carry none and derive theirs from a pitch.
  Bar bar(int item, const char* memo, const BarSet& set) const {
    Bar b;
    b.name = barName(item);
    b.memo = memo;
    b.material = set.material;
    b.diameter = set.diameter;
    b.multiple = t_.places;
    return b;
  }

  // Two sets of a kind: a row each but for a set of diameter 0, anchored at both ends.
  void sets(const BarSet& one, const BarSet& two, int item, const std::string& g, Currency length, const char* memo) {
    // Both sets run the full length given. The anchorage is looked up per set since it depends on
    // diameter and material, then counted twice, with one share kept as the left one.
    for (const BarSet* set : {&one, &two}) {
      if (set->diameter == 0) continue;
      Bar b = bar(item, memo, *set);
      b.length = marume(length, 2);
      const Currency a = group(g, "定着", b);
      b.anchor = a + a;
      b.left = a;
      b.count = Currency::fromInt(set->count);
      write(b, g);
    }
  }

  void corners() {
    Currency length;
    // With height 0.60, thickness 0.15, chin width 0.20 and chin height 0.10, type 1 gives 0.95,
    // type 2 gives 1.05 and any other type 0.60.
    switch (run_.standard("コーナー長さタイプ")) {
      case 1: length = s_.height + s_.thickness + s_.chinWidth1; break;
      case 2: length = s_.height + s_.thickness + s_.chinWidth1 + s_.chinHeight1; break;
      default: length = s_.height;
    }
    for (const BarSet* set : {&s_.corner1, &s_.corner2}) {
      if (set->diameter == 0) continue;
      Bar b = bar(9, "PR CN", *set);
      b.length = marume(length, 2);
      // A corner bar is anchored at one end only; the whole anchorage is booked as left, which
      // makes the right share 0.
      b.anchor = b.left = group("コナ", "定着", b);
      b.count = Currency::fromInt(set->count);
      b.places = t_.corners;
      write(b, "コナ");
    }
  }

  // Whole bars over a length at a pitch (mm), rounded up at one decimal; halved for two sizes.
  static Currency spaces(Currency length, int pitch, bool halved) {
    // The pitch must not be 0 here; both callers return earlier in that case. 5.05 m at 200 mm is
    // 25.25 and becomes 26. Halving comes before the rounding, so 5.00 m gives 12.5 and then 13
    // for each of two sizes.
    Currency q = length / (Currency::fromInt(pitch) / Currency::fromInt(1000));
    if (halved) q = q / Currency::fromInt(2);
    return marume(q, 0, shell::kRoundUp);
  }

  // Two sizes share the pitch, each getting half of the spaces. The larger one, or the first on a
  // tie, goes in as mode 2 and also takes the one closing bar; the other goes in as mode 3 without
  // it. Over 5.00 m at 200 mm, a single size gets 26 bars, while two sizes get 14 and 13.
  void chinVertical() {
    const BarSet& a = s_.chinVertical1;
    const BarSet& b2 = s_.chinVertical2;
    if (b2.diameter != 0) {
      const bool firstLarger = a.diameter >= b2.diameter;
      chinVerticalRow(firstLarger ? a : b2, 2);
      chinVerticalRow(firstLarger ? b2 : a, 3);
    } else {
      chinVerticalRow(a, 1);
    }
  }
  void chinVerticalRow(const BarSet& set, int mode) {
    // The diameter is tested before the pitch so that an unused set with no pitch raises no note.
    if (set.diameter == 0) return;
    if (s_.chinVerticalPitch == 0) return run_.zeroPitch("パラペットリストのアゴ縦筋ピッチ");
    Bar b = bar(7, "PR AV", set);
    const bool given = s_.chinVerticalLength > Currency();
    int anchorages = 0;
    // A length entered in the list wins over the type and takes no anchorage. Otherwise the type
    // chooses both the length and the number of anchorages: with thickness 0.15, chin width 0.20
    // and chin height 0.10, type 3 is 0.65 long and anchored twice.
    if (given) {
      b.length = marume(s_.chinVerticalLength, 2);
    } else if (s_.chinVerticalType == 1) {
      b.length = marume(s_.thickness + s_.chinWidth1 + s_.chinHeight1, 2);
      anchorages = 1;
    } else if (s_.chinVerticalType == 2) {
      b.length = marume(s_.thickness + s_.chinWidth1, 2);
      anchorages = 1;
    } else if (s_.chinVerticalType == 3) {
      b.length = marume(s_.thickness + s_.chinWidth1 + s_.chinWidth1 + s_.chinHeight1, 2);
      anchorages = 2;
    }
    if (anchorages > 0) {
      // The list's own rule text goes before the アゴ縦 group of 雑基準, which serves only when the text
      // is blank.
      const Currency a = shell::trimSpaces(s_.chinVerticalAnchorage).empty() ? group("アゴ縦", "定着", b) : rule(s_.chinVerticalAnchorage, b);
      b.anchor = b.left = a * Currency::fromInt(anchorages);
    }
    const Currency d = s_.shape == "D" ? t_.span : chinLength(run_.standard("アゴ縦フラグ"));
    b.count = spaces(d, s_.chinVerticalPitch, mode != 1) + Currency::fromInt(mode == 3 ? 0 : 1);
    write(b, "アゴ縦");
  }

  // One vertical bar row by its count rule (code 1 to 25).
  void verticalRow(char side, int code, int item, const BarSet& set, int pitch) {
    // side selects the length and code the count, independently of each other; item selects the
    // name. An unused set returns before the pitch is looked at, so it is not reported.
    if (set.diameter == 0) return;
    // Codes 13 to 15 are the ones called with the inner pitch, so the note names that column for
    // them and the outer one for the rest.
    if (pitch == 0) return run_.zeroPitch(code >= 13 && code <= 15 ? "パラペットリストの縦筋内ピッチ" : "パラペットリストの縦筋外ピッチ");
    Bar b = bar(item, "PR VB", set);
    // For a height of 0.60, thickness 0.15, chin width 0.20 and chin height 0.10 this gives 0.60,
    // 0.95 and 1.05 for 縦筋指示 1, 2 and 3.
    auto byShape = [&] {
      switch (s_.verticalShape) {
        case 1: return marume(s_.height, 2);
        case 2: return marume(s_.height + s_.thickness + s_.chinWidth1, 2);
        case 3: return marume(s_.height + s_.thickness + s_.chinWidth1 + s_.chinHeight1, 2);
        default: return Currency();
      }
    };
    if (s_.shape == "B" || s_.shape == "C") {
      b.length = marume(s_.height, 2);
    } else if (s_.shape == "A" || s_.shape == "E") {
      // In a single layer the bar follows 縦筋指示. With "W" or "T" only the outer bar does so, and
      // the inner one stops at the body height.
      if (s_.layers == "S") b.length = side == 'O' || side == 'I' ? byShape() : Currency();
      else if (s_.layers == "W" || s_.layers == "T") b.length = side == 'O' ? byShape() : side == 'I' ? marume(s_.height, 2) : Currency();
    }
    b.anchor = b.left = shell::trimSpaces(s_.verticalAnchorage).empty() ? group("縦筋", "定着", b) : rule(s_.verticalAnchorage, b);
    // The third setting serves two corners and any higher number.
    const std::int64_t corner = run_.standard(t_.corners == 0 ? "コーナー補正本数0" : t_.corners == 1 ? "コーナー補正本数1" : "コーナー補正本数2");
    Currency w = t_.span;
    // The run over which the bars are spread is lengthened or shortened by the parapets at the
    // ends, independently of 横フラグ.
    if (run_.standard("縦フラグ") == 0) w = t_.span + halfThicknesses();
    if (run_.standard("縦フラグ") == 2) w = t_.span - halfThicknesses();
    const Currency whole = spaces(w, pitch, false), half = spaces(w, pitch, true), u = Currency::fromInt(corner);
    // u goes to one row of a group so that the corner correction is not counted twice. At 5.00 m,
    // 200 mm and a correction of 1, whole is 25 and half 13: code 1 gives 26, code 2 gives 14,
    // code 3 gives 13, and code 19, two layers in one row, gives 51.
    switch (code) {
      case 1: case 4: case 7: case 10: case 13: case 16: case 20: case 22: case 24: b.count = whole + u; break;
      case 2: case 5: case 8: case 11: case 14: case 17: b.count = half + u; break;
      case 3: case 6: case 9: case 12: case 15: case 18: b.count = half; break;
      case 19: b.count = whole + whole + u; break;
      case 21: case 23: case 25: b.count = whole; break;
      default: break;
    }
    // Codes 1 to 3 let one row stand for both faces of a "W" parapet, hence two places.
    b.places = code <= 3 ? 2 : 1;
    write(b, "縦筋");
  }

  // Of the two sets of a face, the one of the larger diameter (the second on a tie), then the other.
  static std::pair<const BarSet*, const BarSet*> largerFirst(const BarSet& one, const BarSet& two) {
    return one.diameter > two.diameter ? std::pair{&one, &two} : std::pair{&two, &one};
  }

  // Chooses rows by layers, by one or two sizes and by whether outer and inner bars have the same
  // form. Item 1 is used where the faces need no separate names, 2 for outer and 3 for inner rows.
  // Layers other than "W", "S" and "T" give no row.
  void vertical() {
    const BarSet &o1 = s_.outer1, &o2 = s_.outer2, &i1 = s_.inner1, &i2 = s_.inner2;
    const int p = s_.outerPitch;
    const auto [ol, oo] = largerFirst(o1, o2);
    const bool one = o2.diameter == 0;
    const bool shape1 = s_.verticalShape == 1;
    if (s_.layers == "W") {
      // Inner columns left wholly blank mean the same bars as outside. The test relies on barSet()
      // giving a blank material the same " " that a default BarSet has.
      const bool innerEmpty = i1 == BarSet{} && i2 == BarSet{} && s_.innerPitch == 0;
      const bool innerAsOuter = innerEmpty || (i1 == o1 && i2 == o2 && s_.innerPitch == p);
      // Equal bars can share a doubled row only for 縦筋指示 1, where both faces have the same length;
      // otherwise each face gets its own rows.
      if (innerAsOuter && shape1) {
        if (one) verticalRow('O', 1, 1, o1, p);
        else verticalRow('O', 2, 1, *ol, p), verticalRow('O', 3, 1, *oo, p);
      } else if (innerAsOuter) {
        if (one) verticalRow('O', 4, 2, o1, p), verticalRow('I', 7, 3, o1, p);
        else verticalRow('O', 5, 2, *ol, p), verticalRow('O', 6, 2, *oo, p), verticalRow('I', 8, 3, *ol, p), verticalRow('I', 9, 3, *oo, p);
      } else {
        if (one) verticalRow('O', 10, 2, o1, p);
        else verticalRow('O', 11, 2, *ol, p), verticalRow('O', 12, 2, *oo, p);
        const auto [il, io] = largerFirst(i1, i2);
        if (i2.diameter == 0) verticalRow('I', 13, 3, i1, s_.innerPitch);
        else verticalRow('I', 14, 3, *il, s_.innerPitch), verticalRow('I', 15, 3, *io, s_.innerPitch);
      }
    } else if (s_.layers == "S") {
      // A single layer reads the outer sets only; inner entries have no effect.
      if (one) verticalRow('O', 16, 1, o1, p);
      else verticalRow('O', 17, 1, *ol, p), verticalRow('O', 18, 1, *oo, p);
    } else if (s_.layers == "T") {
      // "T" draws both layers from the outer sets at the outer pitch. With two sizes each layer
      // has one size at the full count, so nothing is halved: the larger takes the corner
      // correction, the smaller goes without.
      if (shape1 && one) verticalRow('O', 19, 1, o1, p);
      else if (shape1) verticalRow('O', 20, 1, *ol, p), verticalRow('O', 21, 1, *oo, p);
      else if (one) verticalRow('O', 22, 2, o1, p), verticalRow('I', 23, 3, o1, p);
      else verticalRow('O', 24, 2, *ol, p), verticalRow('I', 25, 3, *oo, p);
    }
  }

  // The take-off row's own bar; a "-" bar is a deduction, its lengths and quantity negative.
  void extra() {
    const TakeoffRow::Extra& e = t_.extra;
    if (e.diameter == 0) return;
    Bar b;
    const std::string name = shell::trimRight(e.name);
    b.name = name.empty() || !run_.shortNames ? name : run_.shortNames->Tekkin_Meisyo2(name);
    b.memo = "PR Z";
    // A blank material is looked up by the storey's concrete code rather than the section's
    // strength. Material and diameter have to be set before the rule() calls below, which read
    // both.
    b.material = shell::trimSpaces(e.material).empty() ? run_.defaultMaterial(run_.storeys.Kai_ConCode(run_.storey, 0), e.diameter) : e.material;
    b.diameter = e.diameter;
    b.length = e.deduct ? Currency() - e.length : e.length;
    if (!shell::trimSpaces(e.anchorage).empty()) b.anchor = b.left = rule(e.anchorage, b);
    b.joints = e.joints;
    if (!shell::trimSpaces(e.lap).empty()) b.lap = rule(e.lap, b);
    b.count = Currency::fromInt(e.count);
    b.places = e.places;
    // The own bar has its own 個所 in places, so the take-off row's パラ個所 does not multiply it.
    b.multiple = 1;
    if (!e.deduct) {
      write(b, "", true);
      return;
    }
    // A deduction is worked out as a positive length, so that it is stepped like an added bar, and
    // negated only on writing: 2.00 with 0.50 anchorage and no joints is stepped from 2.50 and
    // written with a total of -2.50.
    const Currency magnitude = marume(e.length + b.anchor + b.joints * b.lap, 2);
    Currency stepped;
    if (run_.stockLengthFlag == 1 && magnitude != Currency()) stepped = common::steppedLength(magnitude, run_.band, [&] { return run_.where(); });
    writeRow(b, Currency() - magnitude, Currency() - stepped, Currency() - quantityBase(magnitude, stepped));
  }

  ParapetRun& run_;
  const Section& s_;
  const TakeoffRow& t_;
};

}  // namespace

// A fresh object per call picks up the section and row the run points at now.
void Para_Tekkin(ParapetRun& run) { Bars(run).all(); }

}  // namespace estimator::calc::parapet
