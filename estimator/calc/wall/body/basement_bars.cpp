// The bars of a basement wall: per face, vertical and horizontal bars by end and centre zone,
// top and bottom bars and width-stop bars; always the shear-wall anchorage and laps.
#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/body/list_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall::body {

using result::col;
using result::marume;
using namespace detail;

namespace {

// A zone's length: the whole over the list's divisor digit, 0 for none.
Currency zoneEnd(Currency whole, const std::string& divisor) {
  // Text that gives no whole number counts as 0 and so means no end zone, as does a negative
  // divisor.
  const auto n = wholeText(divisor).value_or(0);
  return n <= 0 ? Currency() : marume(whole / Currency::fromInt(n), 2);
}

struct Zones {
  Currency whole, end, centre;
};

// The centre is what two end zones leave: 6.00 with divisor "4" gives ends of 1.50 and a centre of
// 3.00. Without a divisor the centre is the whole length.
Zones zones(Currency whole, const std::string& divisor) {
  const Currency end = zoneEnd(whole, divisor);
  return {whole, end, marume(whole - end * std::int64_t{2}, 2)};
}

// Kinds 1 to 3 cover the whole length, 4, 6 and 7 both end zones, 5, 8 and 9 the centre; 2 and 3,
// 6 and 7, 8 and 9 are pairs that alternate at twice the pitch. With neither standard set to 1,
// 6.00 at 0.25 gives 25 bars as kind 1. Split into ends of 1.50 and a centre of 3.00 it gives 14
// as kind 4 and 11 as kind 5, again 25.
std::int64_t zoneBars(const WallRun& run, int kind, Currency length, Currency p) {
  // The end zone kinds are left out of the 0.05 m deduction; the whole length and the centre take
  // it.
  if (asInt(run.standard("本数割付タイプ")) == 1 && kind != 4 && kind != 6 && kind != 7) length -= result::exact("0.05");
  const int plus = asInt(run.standard("本数算出タイプ")) == 1 ? 0 : 1;
  const Currency twice = p * std::int64_t{2};
  switch (kind) {
    case 1: return up(length, p) + plus;
    case 2: return up(length, twice) + plus;
    case 3: return up(length, twice);
    case 4: return 2 * (up(length, p) + plus);
    case 5: return up(length, p) - 1;
    case 6: return 2 * (up(length, twice) + plus);
    case 7: return 2 * up(length, twice);
    case 8: return up(length, twice);
    case 9: return up(length, twice) - 1;
    default: return 0;
  }
}

}  // namespace

void BodyBars::basementRow(WallRun& run, Basement kind, int item, const BarSet& set, int zone, Currency zoneLength,
                           int anchorSetting, Currency length) {
  const bool main = kind == Basement::Vertical || kind == Basement::Horizontal;
  if (set.diameter == 0 || set.pitch == Currency()) {
    // A weld row may be asked for right after a main bar, and a count of 0 makes Yousetu_Add write
    // none. Top and bottom bars leave last_ alone.
    if (main) last_.bars = 0;
    return;
  }
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  const WallRecord& w = run.basement;
  const int d = set.diameter;
  const Currency a = run.groupLength("耐力主定着", d, set.grade, w.concrete);
  Quantities q;
  switch (kind) {
    case Basement::Vertical: {
      q.length = e.clearHeight;
      // The bottom end on the left, the top end on the right.
      static const int kEnds[4][2] = {{0, 0}, {1, 0}, {0, 2}, {1, 2}};  // 0 a, 1 the depth below, 2 the depth above
      // Setting 1 puts the depth below on the left and the anchorage on the right. A setting
      // outside 0 to 3 leaves both ends at 0.
      if (anchorSetting >= 0 && anchorSetting <= 3) {
        auto end = [&](int k) { return k == 0 ? a : k == 1 ? e.below : e.above; };
        q.left = end(kEnds[anchorSetting][0]);
        q.right = end(kEnds[anchorSetting][1]);
      }
      // The standard's joint count is added only when a member is connected at the bottom.
      const Currency base = t.bottom == " " ? Currency() : asCurrency(run.standard("継手箇所１"));
      q.joints = base + run.stockJoints(d, q.length + q.left + q.right);
      break;
    }
    case Basement::Horizontal:
      q.length = e.length;
      q.left = q.right = a;
      q.joints = run.stockJoints(d, q.length + q.left + q.right);
      break;
    case Basement::Bottom:
      q.length = length;
      // Follows the left column of the vertical bars' table: 0 and 2 take the anchorage, 1 and 3
      // the depth below. The joint count is fixed at 1, whatever the length.
      q.left = anchorSetting == 0 || anchorSetting == 2 ? a : anchorSetting == 1 || anchorSetting == 3 ? e.below : Currency();
      q.joints = Currency::fromInt(1);
      break;
    case Basement::Top:
      q.length = length;
      // Follows the right column of that table: 0 and 1 take the anchorage, 2 and 3 the depth
      // above.
      q.right = anchorSetting == 0 || anchorSetting == 1 ? a : anchorSetting == 2 || anchorSetting == 3 ? e.above : Currency();
      q.joints = run.stockJoints(d, q.length + q.right);
      break;
  }
  q.lap = q.joints != Currency() ? run.groupLength("耐力主継手", d, set.grade, w.concrete) : Currency();
  q.bars = zoneBars(run, zone, zoneLength, set.pitch);
  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, main ? item : 7), set.grade, d);
  // Must run before last_ is filled, since it writes the places and multiple that are read back
  // from the row.
  close(run, r, q, 1);
  if (main) {
    last_ = {d, q.bars, asInt(r[col("鉄筋個所")]), asInt(r[col("鉄筋倍数")])};
    const std::int64_t total = last_.multiple * last_.places * last_.bars;
    // The total goes to the vertical or the horizontal side of the relay-joint row, and the other
    // side gets 0.
    if (kind == Basement::Vertical) relayJoint(run, d, total, 0, 0);
    else relayJoint(run, 0, 0, d, total);
  }
  run.results.write(r);
}

void BodyBars::basement(WallRun& run) {
  const WallRecord& w = run.basement;
  if (!w.found) return;
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  const std::string where = run.where();
  auto set = [&](const std::string& group, const char* n) {
    return BarSet{text(w, group + "材種" + n), whole(w, group + "径" + n), pitch(w, group + "ピッチ")};
  };
  // The end and centre groups of one face and direction, by the zone rule.
  auto zoned = [&](Basement kind, const std::string& prefix, int item, const Zones& z, int anchor, const std::string& weld,
                   const char* weldName) {
    // Set 1 of the centre decides: without it nothing is written, not even end bars. Without end
    // set 1 the centre bars cover the whole length. A second set turns a single row into an
    // alternating pair.
    const BarSet d1 = set(prefix + "端部", "１"), d2 = set(prefix + "端部", "２");
    const BarSet c1 = set(prefix + "中央", "１"), c2 = set(prefix + "中央", "２");
    auto row = [&](const BarSet& s, int zone, Currency length) {
      basementRow(run, kind, item, s, zone, length, anchor);
      // Follows its bar row directly, because the weld row takes diameter and counts from last_.
      if (weld != " ") Yousetu_Add(run, static_cast<int>(common::fieldNumber(weld, weldName, 0, 9, where).value_or(0)));
    };
    // Of a pair the larger diameter first (the first set on a tie).
    auto pair = [&](const BarSet& one, const BarSet& two, int first, int second, Currency length) {
      // The first of a pair may get one bar more than the second, so diameters 13 and 16 give that
      // place to 16.
      const bool swap = one.diameter < two.diameter;
      row(swap ? two : one, first, length);
      row(swap ? one : two, second, length);
    };
    if (c1.diameter <= 0) return;
    if (d1.diameter == 0) {
      if (c2.diameter == 0) row(c1, 1, z.whole);
      else pair(c1, c2, 2, 3, z.whole);
      return;
    }
    if (d2.diameter == 0) row(d1, 4, z.end);
    else pair(d1, d2, 6, 7, z.end);
    if (c2.diameter == 0) row(c1, 5, z.centre);
    else pair(c1, c2, 8, 9, z.centre);
  };
  // Vertical bars are spread along the wall's length and use the Ｌ divisors; horizontal bars are
  // spread up its height and use the Ｈ ones.
  const Zones alongOuter = zones(e.length, text(w, "Ｌ外")), alongInner = zones(e.length, text(w, "Ｌ内"));
  const Zones upOuter = zones(e.clearHeight, text(w, "Ｈ外")), upInner = zones(e.clearHeight, text(w, "Ｈ内"));
  const int anchorOuter = whole(w, "アンカー外"), anchorInner = whole(w, "アンカー内");
  zoned(Basement::Vertical, "縦筋外", 2, alongOuter, anchorOuter, t.weldVertical, "溶接縦タイプ");
  zoned(Basement::Vertical, "縦筋内", 3, alongInner, anchorInner, t.weldVertical, "溶接縦タイプ");
  zoned(Basement::Horizontal, "横筋外", 5, upOuter, 0, t.weldHorizontal, "溶接横タイプ");
  zoned(Basement::Horizontal, "横筋内", 6, upInner, 0, t.weldHorizontal, "溶接横タイプ");
  // Top and bottom bars: a type 3 face writes its top bars before its bottom ones.
  auto topAndBottom = [&](const char* face, const Zones& along, const Zones& up, int anchor) {
    const std::string g = std::string("上下") + face;
    const int type = whole(w, g + "タイプ");
    const BarSet end{text(w, g + "端部材種"), whole(w, g + "端部径"), pitch(w, g + "端部ピッチ")};
    const BarSet centre{text(w, g + "中央材種"), whole(w, g + "中央径"), pitch(w, g + "中央ピッチ")};
    const Currency endLength = asCurrency(field(w, g + "端部長さ")), centreLength = asCurrency(field(w, g + "中央長さ"));
    auto rows = [&](Basement kind) {
      // A listed length of 0 falls back to the end zone of the clear height.
      auto length = [&](Currency listed) { return listed != Currency() ? listed : up.end; };
      // Centre bars alone take the whole length; with end bars too, the ends and the centre get a
      // row each. End bars without centre bars give no row.
      if (end.diameter == 0 && centre.diameter > 0) {
        basementRow(run, kind, 7, centre, 1, along.whole, anchor, length(centreLength));
      } else if (end.diameter > 0 && centre.diameter > 0) {
        basementRow(run, kind, 7, end, 4, along.end, anchor, length(endLength));
        basementRow(run, kind, 7, centre, 5, along.centre, anchor, length(centreLength));
      }
    };
    if (type == 1) rows(Basement::Bottom);
    else if (type == 2) rows(Basement::Top);
    else if (type == 3) rows(Basement::Top), rows(Basement::Bottom);
  };
  topAndBottom("外", alongOuter, upOuter, anchorOuter);
  topAndBottom("内", alongInner, upInner, anchorInner);
  if (whole(w, "巾止径") > 0) {
    // The width-stop pitch is kept in hundredths of a metre.
    const Currency p = Currency::fromInt(whole(w, "巾止ピッチ")) / Currency::fromInt(100);
    if (p != Currency()) {
      Quantities q;
      q.length = w.thickness;
      q.bars = up(e.length, p) * up(e.clearHeight, p);
      result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, 12), text(w, "巾止材種"), whole(w, "巾止径"));
      close(run, r, q, 1);
      run.results.write(r);
    }
  }
}

}  // namespace estimator::calc::wall::body
