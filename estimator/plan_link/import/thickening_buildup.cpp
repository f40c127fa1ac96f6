/*
 * Builds the records for the concrete added on top of a beam under a slab. YukaMashi_Hari runs
 * BuildUp::convert, which first gathers strength, diameters, height, beam width and slab
 * thickness, then writes one record with the concrete, formwork and main bars, and after it one or
 * two reinforcement records. Inputs come from the floor setting, the slab list and the beam and
 * slab sections, with type codes in the setting choosing between them. A BuildoutStop ends the
 * span with an error message, and records already added remain.
 */
#include "estimator/plan_link/import/thickening_buildup.h"

#include <cmath>

#include "estimator/plan_link/import/take_off_rows.h"
#include "estimator/plan_link/import/thickening_bars.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

using shell::Marume;
using shell::trimSpaces;

namespace {

std::string plain(long long n) { return std::to_string(n); }

class BuildUp {
 public:
  BuildUp(ImportRun& run, const PlacedSlabSpan& s) : run_(run), s_(s), std_(run.thickening.kijun.floor) {
    const auto& slabs = run.members.lists[MemberIndex::S];
    // The index counts from 1. With 0 or an index past the list the slab mark stays empty, and the
    // slab list is then asked with an empty mark.
    if (s.slabIndex > 0 && static_cast<std::size_t>(s.slabIndex) <= slabs.size()) slabMark_ = slabs[static_cast<std::size_t>(s.slabIndex - 1)].Mark;
  }

  void convert() {
    prepare();
    mainRecord();
    // Two diameters in the slab list mean alternating bars, which need a record each. With a fixed
    // diameter d1_ and d2_ stay 0, so there is one record.
    const int n = d1_ != 0 && d2_ != 0 ? 2 : 1;
    for (int i = 1; i <= n; ++i) reinforcement(i, n);
  }

 private:
  const std::string& kijun(const char* c) const { return std_.text(c); }
  std::string item(const char* name) const { return run_.thickening.slabListItem ? run_.thickening.slabListItem(slabMark_, name) : " "; }
  BuildoutStop stop(const std::string& what) const {
    return BuildoutStop(what + "(記号 " + trimSpaces(s_.mark) + "、階 " + trimSpaces(s_.storey) + ")");
  }

  void prepare() {
    switch (std_.code("コンクリート強度タイプ")) {
      case 0: strength_ = rightIn(trimSpaces(item("コンクリート強度")), 1); break;
      // The blank goes into the concrete record as it is; anchorage() looks the strength up by
      // storey when it needs one.
      case 1: strength_ = " "; break;
      default: strength_ = rightIn(trimSpaces(kijun("コンクリート強度")), 1);
    }
    if (std_.code("補強筋径タイプ") == 0) {
      d1_ = static_cast<int>(leadingValue(trimSpaces(item("短辺上中央径１"))));
      d2_ = static_cast<int>(leadingValue(trimSpaces(item("短辺上中央径２"))));
      g1_ = item("短辺上中央材種１");
      g2_ = item("短辺上中央材種２");
    }
    const auto countType = shell::parseNumericText(trimSpaces(kijun("補強筋真数タイプ")));
    // Stops before any record is added, so this error leaves nothing of the span behind.
    if (!countType) throw stop("床フカシ基準の補強筋真数タイプ が数値ではありません。");
    countByStandard_ = *countType != 0;
    if (!countByStandard_) listPitch_ = std::nearbyint(leadingValue(trimSpaces(item("短辺上中央ピッチ"))));
    // The mean over the sides that have a slab: adjustments of 50 and 70 on 2 sides give 60.
    H_ = static_cast<long long>(Marume(static_cast<double>(s_.leftAdjust + s_.rightAdjust) / s_.sides, 0, shell::kRoundHalfUp));
    for (const auto& d : run_.beams)
      if (trimSpaces(d.Kind) == trimSpaces(s_.bui) && trimSpaces(d.Mark) == trimSpaces(s_.mark) &&
          trimSpaces(d.Floor) == trimSpaces(s_.storey)) {
        // Kept as text so that empty can mean no width was found, which reinforcement() turns into
        // a stop when it needs the width.
        W_ = trimSpaces(d.Value[0]);
        break;
      }
    // Without this type T_ stays 0, and the reinforcement lengths then cover the build-up height
    // alone.
    if (std_.code("補強筋床厚タイプ") == 1)
      for (const auto& d : run_.slabs)
        if (trimSpaces(d.Kind) == "S" && trimSpaces(d.Mark) == trimSpaces(slabMark_) && trimSpaces(d.Floor) == trimSpaces(s_.storey)) {
          T_ = static_cast<long long>(leadingValue(trimSpaces(d.Value[0])));
          break;
        }
  }

  // The anchorage in mm of a ruleText ("40D", "2S2", mm) plus add.
  double anchorage(const std::string& ruleText, double add, int d, const std::string& grade) {
    // "40D" with diameter 13 gives 40 * 13 = 520, plus add. A text that fits none of the forms
    // counts as 0, leaving add alone.
    const std::size_t n = ruleText.size();
    if (n >= 1 && ruleText.back() == 'D') return leadingValue(shell::Left_B(rightIn(ruleText, 4), 3)) * d + add;
    if (n >= 2 && ruleText[n - 2] == 'S' && ruleText.back() >= '1' && ruleText.back() <= '4') {
      if (trimSpaces(strength_).empty()) {
        int key = 0;
        // Fills the member, so the strength found here also serves later calls for this span. This
        // is why the method is not const.
        run_.thickening.tables.Kai_SeekH(s_.storey, key, strength_);
      }
      const std::string g = shell::isBlankText(grade) ? run_.thickening.tables.Zaisyu_Seek(strength_, d) : trimSpaces(grade);
      return static_cast<double>(Teityaku_S(run_.thickening.tables, ruleText, d, strength_, g)) * 1000 + add;
    }
    if (const auto v = shell::parseNumericText(ruleText)) return *v + add;
    return add;
  }

  void mainRecord() {
    ZaRow& r = run_.floorBuildUp.addRow();
    r[kZaBui] = run_.options.zBui ? "Z " : s_.bui;
    r[kZaKigou] = leftIn(shell::trimRight(shell::Left_B(s_.mark, 7)) + "U", 8);
    r[kZaKai1] = s_.storey;
    r[kZaBasho] = s_.spanName;
    r[kZaId] = s_.id;
    r[kZaKutai] = s_.kutai;
    const std::string len = plain(s_.clearLength);
    // Without a height there is no concrete or formwork, but the main bars below are still written
    // to the same record.
    if (H_ > 0) {
      // Must stay ahead of the anchorage() call below, which may replace a blank strength with the
      // one looked up.
      r[kZaConStrength] = strength_;
      r[kZaConH] = rightIn(plain(H_), 4);
      r[kZaConW] = W_.empty() ? std::string(5, ' ') : rightIn(W_, 5);
      r[kZaConL] = rightIn(len, 5);
      r[kZaFormW] = rightIn(plain(H_), 5);
      r[kZaFormL] = rightIn(len, 5);
      r[kZaFormBaisu] = " 2";
    }
    r[kZaBarName] = leftIn(trimSpaces(kijun("主筋鉄筋名称")), 3);
    r[kZaDia1] = rightIn(trimSpaces(kijun("主筋固定径")), 2);
    r[kZaBarLen] = rightIn(len, 5);
    const std::string ruleText = trimSpaces(kijun("主筋定着長さ"));
    const double add = leadingValue(trimSpaces(kijun("主筋定着長さ２")));
    const int d = static_cast<int>(leadingValue(trimSpaces(r[kZaDia1])));
    const double A = anchorage(ruleText, add, d, "");
    const double B = Marume(static_cast<double>(s_.clearLength) / 1000, 2, shell::kRoundHalfUp) + Marume(A / 1000, 2, shell::kRoundHalfUp);
    // With an addition the record needs the computed length in mm; without one the rule itself,
    // such as 40D, is written.
    r[kZaAnchor] = add != 0 ? rightIn(plain(std::llround(A)), 4) : rightIn(ruleText, 4);
    const ThickeningTables& t = run_.thickening.tables;
    const double S = d <= t.smallDiameter ? t.smallStock : t.largeStock;
    // A diameter without a stock length is collected in the run's set, and the test below then
    // skips the lap and the division by 0.
    if (S <= 0) run_.thickening.noStockDiameters.insert(d);
    if (B > S && S > 0) {
      r[kZaLap] = rightIn(trimSpaces(kijun("主筋継手長さ")), 4);
      // Joints are written times ten: a bar of 14 m from 6 m stock has 2 whole stock lengths in it
      // and gives 20.
      r[kZaJoints] = rightIn(plain(10 * wholeDown(B / S)), 3);
    }
    r[kZaCount] = rightIn(trimSpaces(kijun(s_.sides == 2 ? "主筋真数中間部本数" : "主筋真数端部本数")), 2);
  }

  void reinforcement(int i, int n) {
    ZaRow& r = run_.floorBuildUp.addRow();
    r[kZaBarName] = leftIn(trimSpaces(kijun("補強筋鉄筋名称")), 3);
    if (std_.code("補強筋径タイプ") != 0) {
      r[kZaDia1] = rightIn(trimSpaces(kijun("補強筋固定径")), 2);
    } else if (d1_ != d2_) {
      const bool firstLarger = d1_ > d2_;
      // The larger diameter goes first: with 10 and 13 the first record takes 13 and the second
      // 10. If one of the two is 0, the single record takes the other.
      const bool takeFirst = (i == 1) == firstLarger;
      r[kZaDia1] = rightIn(plain(takeFirst ? d1_ : d2_), 2);
      r[kZaGrade] = rightIn(trimSpaces(takeFirst ? g1_ : g2_), 1);
    }
    const int d = static_cast<int>(leadingValue(trimSpaces(r[kZaDia1])));
    long long length = 0, e = 1;
    // A beam with a slab on one side only can have its own rule, which overrides the reinforcement
    // type below.
    if (std_.code("補強筋外周タイプ") == 1 && s_.sides == 1) {
      length = H_ + T_;
    } else {
      switch (std_.code("補強筋タイプ")) {
        case 0:
          if (W_.empty()) throw stop("梁の断面が見つからず、打継補強筋の長さが決まりません。");
          // A bar across the beam and down both sides: W 400, height 60 and slab 150 give 400 + 2
          // * 210 = 820. Here the width is essential, hence the stop when it is missing.
          length = std::llround(leadingValue(W_)) + 2 * (H_ + T_);
          break;
        case 1: length = H_ + T_; break;
        case 2:
          length = H_ + T_;
          // Two separate bars at each position, so the count is doubled instead of the length.
          e = 2;
          break;
        case 3:
          length = std::llround(leadingValue(trimSpaces(kijun("補強筋長さ"))) * d + leadingValue(trimSpaces(kijun("補強筋長さ２"))));
          break;
        default: break;
      }
    }
    // A length of 0 is written as 1.
    r[kZaBarLen] = rightIn(plain(length == 0 ? 1 : length), 5);
    const double add = leadingValue(trimSpaces(kijun("補強筋定着長さ２")));
    if (add == 0) r[kZaAnchor] = rightIn(trimSpaces(kijun("補強筋定着長さ")), 4);
    else r[kZaAnchor] = plain(std::llround(anchorage(trimSpaces(kijun("補強筋定着長さ")), add, d, r[kZaGrade])));
    const double p = countByStandard_ ? leadingValue(trimSpaces(kijun("補強筋真数固定ピッチ"))) : listPitch_;
    // Leaves the count blank and avoids dividing by a pitch of 0.
    if (p <= 0) return;
    const long long c = wholeUp(static_cast<double>(s_.clearLength) / p);
    long long count = e * (c + 1);
    // The bars are shared between the two diameters, the odd one going to the first and larger:
    // 6000 at 200 gives 31 bars, split into 16 and 15. With e at 2 that becomes 32 and 30.
    if (n == 2) count = e * (i == 1 ? wholeUp(static_cast<double>(c + 1) / 2) : wholeDown(static_cast<double>(c + 1) / 2));
    r[kZaCount] = rightIn(plain(count), 2);
  }

  ImportRun& run_;
  const PlacedSlabSpan& s_;
  const FukashiGroup& std_;
  std::string slabMark_, strength_, W_, g1_, g2_;
  int d1_ = 0, d2_ = 0;
  bool countByStandard_ = false;
  double listPitch_ = 0;
  long long H_ = 0, T_ = 0;
};

}  // namespace

// Reads the floor setting as it stands, so the caller must have it filled. Only BuildoutStop is
// caught here; other exceptions pass on to the caller.
void YukaMashi_Hari(ImportRun& run, PlacedSlabSpan& span) {
  try {
    BuildUp(run, span).convert();
  } catch (const BuildoutStop& e) {
    run.thickening.errors.push_back(e.what());
  }
}

}  // namespace estimator::plan_link::import
