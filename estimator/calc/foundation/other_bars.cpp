// The other bars 他1 and 他2 (on G and H beams the top bars and the web bars between the ends)
// and the corner bars of footings B–F that have base bars.
#include <algorithm>

#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/foundation/bar_math.h"
#include "estimator/calc/foundation/foundation_steps.h"
#include "estimator/checks/validators.h"

namespace estimator::calc::foundation {

using namespace math;

// For shapes other than G and H the lengths come straight from the work row, with no anchorage or
// joints. For beams they are derived from run.ends, so the end values must be set earlier in the
// same rebar pass.
void Kiso_TaKeisan(FoundationRun& run) {
  const WorkRow& w = *run.row;
  const std::string shape = shell::trimSpaces(w.text(field("形状コード")));
  const bool beam = shape == "G" || shape == "H";
  Bar top, web;
  top.material = w.text(field("他１材種"));
  top.diameter = static_cast<int>(w.integer(field("他１径")));
  top.count = w.money(field("他１本数"));
  web.material = w.text(field("他２材種"));
  web.diameter = static_cast<int>(w.integer(field("他２径")));
  web.count = w.money(field("他２本数"));
  top.item = beam ? 8 : 9;
  web.item = beam ? 10 : 11;
  if (!beam) {
    top.length = w.money(field("他１長さ"));
    web.length = w.money(field("他２長さ"));
  } else {
    // Both bars share the clear length between the ends: 芯寸法 8.0 with end values 0.5 and 0.4 gives
    // 7.1.
    top.length = web.length = w.money(field("芯寸法")) - run.ends.leftD - run.ends.rightD;
    const Currency a1 = standardGroupLength(run, "地中梁上定着", top.material, top.diameter);
    const Currency a2 = standardGroupLength(run, "梁腹筋定着", web.material, web.diameter);
    const Currency h1 = w.money(field("断面高さ１"));
    // The end type decides the anchorage. Only the top bar treats F differently, taking the
    // section height there; other types add nothing. With left D, right F, a1 0.8 and h1 1.2 the
    // top bar gets 0.8 + 1.2 = 2.0, while the web bar gets a2 twice.
    auto end = [&](std::size_t typeField, bool isTop) {
      const std::string t = shell::trimSpaces(w.text(typeField));
      if (t == "D" || t == "E") return isTop ? a1 : a2;
      if (t == "F") return isTop ? h1 : a2;
      return kZero;
    };
    top.left = end(field("左端部タイプ"), true);
    top.right = end(field("右端部タイプ"), true);
    web.left = end(field("左端部タイプ"), false);
    web.right = end(field("右端部タイプ"), false);
    for (Bar* b : {&top, &web}) b->anchorage = b->left + b->right;
    // Joints are counted on the length including anchorage, so both ends must be known by now.
    top.joints = jointCount(run, top.diameter, top.length + top.anchorage);
    web.joints = jointCount(run, web.diameter, web.length + web.anchorage);
    top.jointLength = top.joints > kZero ? standardGroupLength(run, "地中梁上継手", top.material, top.diameter) : kZero;
    web.jointLength = web.joints > kZero ? standardGroupLength(run, "梁腹筋継手", web.material, web.diameter) : kZero;
  }
  Kiso_TekkinIns(run, top);
  Kiso_TekkinIns(run, web);
}

void Kiso_CornerKeisan(FoundationRun& run) {
  const WorkRow& w = *run.row;
  const std::string shape = shell::trimSpaces(w.text(field("形状コード")));
  if (shape != "B" && shape != "C" && shape != "D" && shape != "E" && shape != "F") return;
  static constexpr std::size_t kBaseDiameters[] = {
      field("ベース１短辺径１"), field("ベース１短辺径２"), field("ベース１長辺径１"), field("ベース１長辺径２"),
      field("ベース１斜筋径"),   field("ベース２短辺径１"), field("ベース２短辺径２"), field("ベース２長辺径１"),
      field("ベース２長辺径２"), field("ベース２斜筋径")};
  // Corner bars go only with base bars: one non-zero diameter among these ten fields is enough,
  // and if all are 0 nothing is written.
  if (std::none_of(std::begin(kBaseDiameters), std::end(kBaseDiameters), [&](std::size_t f) { return w.integer(f) != 0; }))
    return;
  const Currency s1 = w.money(field("断面短辺１")), s2 = w.money(field("断面短辺２"));
  const Currency l1 = w.money(field("断面長辺１")), l2 = w.money(field("断面長辺２"));
  Bar bar;
  bar.item = 16;
  bar.material = w.text(field("コーナー材種"));
  bar.diameter = static_cast<int>(w.integer(field("コーナー径")));
  int n = 0;
  if (shape == "B") {
    bar.length = R2d(root(dbl(l2), dbl(s2)));
    n = 1;
  } else if (shape == "C") {
    // Half the difference of the long sides goes in as one leg: l1 3.0, l2 1.0 and s2 2.0 pass 1.0
    // and 2.0 to root.
    bar.length = R2d(root(dbl(l1 - l2) / 2, dbl(s2)));
    n = 2;
  } else if (shape == "D") {
    bar.length = l1;
    n = 2;
  } else if (shape == "E") {
    bar.length = R2d(root(dbl(s1), dbl(l1 - l2)));
    n = 2;
  } else {
    // Here the result of root is halved, not its arguments. With s1 2.0, s2 1.2, l1 3.0 and l2
    // 2.4, root receives 0.8 and 0.6, and half its result is the length of each of the four bars.
    bar.length = R2d(root(dbl(s1 - s2), dbl(l1 - l2)) / 2);
    n = 4;
  }
  // Needed for shape D, whose length is taken from the work row without rounding.
  bar.length = R2(bar.length);
  bar.count = Currency::fromInt(n);

  // Anchorage at each end: millimetres, or a rule (S1–S4, a multiple "nD", a decimal length)
  // plus the second part in millimetres.
  const std::string first = run.standardText("コーナー定着1");
  const std::string firstTrimmed = shell::trimSpaces(first);
  // Fractions of a millimetre are dropped, so "50.9" counts as 50.
  const Currency second = Currency::fromDouble(std::trunc(numberOf(run.standardText("コーナー定着2")).toDouble()));
  const auto firstNumber = shell::parseNumericText(firstTrimmed);
  Currency e;
  // A blank or zero first part also takes this branch and leaves only the second part. A first
  // part of 300 and a second of 50 are added before rounding: 350 / 1000 = 0.35.
  if (firstTrimmed.empty() || (firstNumber && *firstNumber == 0) ||
      checks::Fld_NumChkNonZero(first, static_cast<int>(first.size()))) {
    const Currency whole = Currency::fromDouble(std::trunc(firstNumber.value_or(0)));
    e = R2((whole + second) / kThousand);
  } else {
    // The diameter is clamped because a plain cast to eight bits would wrap, turning 300 into 44.
    const float len = shell::lookups::Teichaku_Len2(common::settingsOr(run.anchorage), first,
                                                     static_cast<std::uint8_t>(std::clamp(bar.diameter, 0, 255)),
                                                     w.text(field("コンクリート強度")), bar.material);
    // Each part is rounded by itself here: 0.444 from the rule and 14 mm give 0.44 + 0.01 = 0.45,
    // where rounding the sum 0.458 would give 0.46.
    e = R2(Currency::fromDouble(static_cast<double>(len))) + R2(second / kThousand);
  }
  // Both ends are alike, so an e of 0.35 makes 0.70 in total. This has to be set before the joints
  // are counted.
  bar.anchorage = e * 2;
  bar.left = bar.right = e;
  bar.joints = jointCount(run, bar.diameter, bar.length + bar.anchorage);
  // Without joints, or without a row in 基礎基準, the joint length is 0 and the group is not looked
  // up.
  bar.jointLength = bar.joints > kZero && run.hasStandards()
                        ? standardGroupLength(run, "ベース継手", bar.material, bar.diameter)
                        : kZero;
  Kiso_TekkinIns(run, bar);
}

}  // namespace estimator::calc::foundation
