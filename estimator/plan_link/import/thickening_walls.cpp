#include "estimator/plan_link/import/thickening_walls.h"

#include <cmath>

#include "estimator/plan_link/import/take_off_rows.h"
#include "estimator/plan_link/import/thickening_bars.h"
#include "estimator/plan_link/import/wall_import.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimSpaces;

namespace {

bool present(const std::string& t) { return !t.empty() && t != "0"; }

class Wall {
 public:
  Wall(ImportRun& run, const WallThickening& w) : run_(run), w_(w), std_(run.thickening.kijun.wall), lanes_(run.za) {}

  void convert() {
    storey_ = zaStoreyText(f(5), true);
    for (const auto& k : run_.kaiInfo)
      if (trimSpaces(k.KaiV) == f(5)) {
        top_ = trimSpaces(k.KaiName);
        break;
      }
    const bool booked = present(f(67));
    if (booked) face(f(67), 69, 70, false, false);
    if (present(f(71))) face(f(71), 73, 74, booked, true);
  }

 private:
  std::string f(int k) const { return trimSpaces(w_.wall[static_cast<std::size_t>(k - 1)]); }
  const std::string& kijun(const char* column) const { return std_.text(column); }
  const std::string& row(wall_rows::W9 c) const { return w_.row[c]; }
  long long whole(std::string_view text, const char* what) const { return wholeOrStop(text, std::string("壁の") + what, f(4), f(5)); }

  // The depth of the beam or slab above at the wall's top floor, 0 without one.
  long long above() const {
    const std::string kind = trimSpaces(row(wall_rows::kUpBui)), mark = trimSpaces(row(wall_rows::kUpSun));
    const plan_export::Records* list = kind == "G" || kind == "B" ? &run_.beams
                                       : kind == "S"                ? &run_.slabs
                                                                    : nullptr;
    if (!list) return 0;
    for (const auto& d : *list)
      if (trimSpaces(d.Kind) == kind && trimSpaces(d.Mark) == mark && trimSpaces(d.Floor) == top_)
        return static_cast<long long>(std::nearbyint(leadingValue(trimSpaces(d.Value[kind == "S" ? 0 : 1]))));
    return 0;
  }

  // The line's pitch, else the standard's; 0 in both stops the wall, and so does a line's pitch
  // that is written otherwise than "0" but reads as 0 ("0.0", "00"): it is no pitch to lay bars at.
  double pitch(const std::string& given, const std::string& kind) const {
    const std::string standard = kind + "真数ピッチ";
    if (shell::isNumericText(given) && given != "0") {
      const double p = leadingValue(given);
      if (p == 0) throw BuildoutStop("壁の" + kind + "ピッチ が 0 です。(記号 " + f(4) + "、階 " + f(5) + ")");
      return p;
    }
    const double p = leadingValue(trimSpaces(kijun(standard.c_str())));
    if (p == 0) throw BuildoutStop("壁フカシ基準の" + standard + " が 0 です。(記号 " + f(4) + "、階 " + f(5) + ")");
    return p;
  }

  void face(const std::string& t, int deductionField, int widthField, bool continuation, bool second) {
    ZaRow& r = lanes_.next(ZaLanes::Concrete);
    if (continuation) {
      r[kZaSeq] = "    ";
      r[kZaKubun] = "ZA";
      r[kZaBui] = "  ";
      r[kZaKigou] = std::string(8, ' ');
      r[kZaKai1] = "  ";
      r[kZaBasho] = std::string(12, ' ');
    } else {
      ZA_Heading(r, {"W ", "W", f(4), f(5), w_.summaryStorey, w_.id, f(94), w_.place, run_.options.zBui});
    }
    const std::string strength = trimSpaces(w_.concrete);
    r[kZaConStrength] = strength.empty() ? " " : strength.substr(0, 1);
    r[kZaConSign] = " ";
    r[kZaConH] = rightIn(t, 4);
    if (!f(widthField).empty()) {
      r[kZaConW] = Fmt_Num(f(widthField), 5);
    } else if (!f(deductionField).empty()) {
      const double v = leadingValue(Fmt_Num(f(13), 5)) - leadingValue(f(deductionField));
      r[kZaConW] = v < 0 ? "    0" : Fmt_Num(v, 5);
    } else {
      r[kZaConW] = f(13).empty() ? std::string(5, ' ') : Fmt_Num(f(13), 5);
    }
    if (!shell::isNumericText(trimSpaces(row(wall_rows::kKaidaka))))
      throw BuildoutStop("壁の階高 が数値ではありません。(記号 " + f(4) + "、階 " + f(5) + ")");
    r[kZaConL] = Fmt_Num(leadingValue(trimSpaces(row(wall_rows::kKaidaka))) - static_cast<double>(above()), 5);
    r[kZaConBaisu] = "  ";
    // The bars are laid over the concrete item's own sizes: a blank one (no width in the line,
    // a height that does not fit) is not a number to lay them over.
    const auto size = [&](const std::string& text, const char* what) {
      if (trimSpaces(text).empty()) throw BuildoutStop(std::string("壁の") + what + " が数値ではありません。(記号 " + f(4) + "、階 " + f(5) + ")");
      return whole(text, what);
    };
    const long long W = size(r[kZaConW], "増打巾"), L = size(r[kZaConL], "増打高さ");

    ZaRow& form = lanes_.next(ZaLanes::Formwork);
    form[kZaFormKind] = " ";
    form[kZaFormSign] = " ";
    form[kZaFormW] = std::string(5, ' ');
    form[kZaFormL] = std::string(5, ' ');
    form[kZaFormBaisu] = "  ";

    // A face without a diameter of its own takes the standard's bars from its least thickness.
    const double thickness = leadingValue(t), least = leadingValue(trimSpaces(kijun("最小フカシ厚")));
    const bool verticalOn = !present(f(75));
    if (verticalOn && !(f(77).empty() && least > thickness)) bars(76, "縦筋", L, static_cast<double>(W));
    // with the vertical bars off face 1 takes no bars at all, face 2 still its horizontal ones
    if ((verticalOn || second) && !present(f(80)) && !(f(82).empty() && least > thickness))
      bars(81, "横筋", W, static_cast<double>(L));
  }

  // The bars of fields g (grade), g + 1 diameter, g + 2 pitch, g + 3 anchorage, laid over `over`.
  void bars(int g, const std::string& kind, long long length, double over) {
    BarItem b;
    b.name = kijun((kind + "鉄筋名称").c_str());
    b.grade = f(g);
    b.diameter = rightIn(f(g + 1).empty() ? trimSpaces(kijun((kind + "固定径").c_str())) : f(g + 1), 2);
    b.length = Fmt_Num(static_cast<double>(length), 5);
    b.anchorage = f(g + 3).empty() ? kijun((kind + "定着").c_str()) : rightIn(f(g + 3), 4);
    const double p = pitch(f(g + 2), kind);
    b.count = rightIn(std::to_string(static_cast<long long>(shell::Marume(over / p, 0, shell::kRoundUp)) + 1), 3);
    b.rule = kijun((kind + "定着").c_str());
    b.defaultLap = kijun((kind + "継手長さ").c_str());
    addBarItem(run_.thickening, lanes_, b, storey_, "W", run_.thickening.defaultBeam.code("主筋継手フラグ"));
  }

  ImportRun& run_;
  const WallThickening& w_;
  const FukashiGroup& std_;
  ZaLanes lanes_;
  std::string storey_, top_;
};

}  // namespace

void Conv_ZA_Kabe(ImportRun& run, const WallThickening& wall) {
  try {
    Wall(run, wall).convert();
  } catch (const BuildoutStop& e) {
    run.thickening.errors.push_back(e.what());
  }
}

}  // namespace estimator::plan_link::import
