// Bars (部材コード 3), welds (5) and wires (6) of the wall-type lines. Lengths in metres; a count
// at a pitch rounds up after cutting the digits beyond the first decimal (15.04 gives 15).
#include "estimator/calc/wall_type/wall_type_bars.h"

#include <functional>
#include <optional>
#include <utility>

#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/wall_text.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall_type {

using result::col;
using result::exact;
using result::exactProduct;

namespace {

Currency half(Currency v) { return exactProduct({v, exact("0.5")}, 4); }

int countUp(Currency length, Currency pitch) {
  return static_cast<int>(result::marume(length / pitch, 0, shell::kRoundUp).raw() / 10000);
}

// Joints of a bar of stock lengths, on the exact quotient: rounded up, or cut.
int jointsUp(Currency length, Currency stock) {
  if (stock == Currency()) return 0;
  const std::int64_t a = length.raw(), b = stock.raw();
  return static_cast<int>(a / b + (a % b > 0 ? 1 : 0));
}
int jointsDown(Currency length, Currency stock) { return stock == Currency() ? 0 : static_cast<int>(length.raw() / stock.raw()); }

// The welds of a field: its digit, 0 for anything else.
int digit(const std::string& field) { return field.size() == 1 && field[0] >= '0' && field[0] <= '9' ? field[0] - '0' : 0; }

struct Bar {
  explicit Bar(std::string n, std::string g = " ", int diameter = 0) : name(std::move(n)), grade(std::move(g)), d(diameter) {}
  std::string name, grade;
  int d = 0;
  Currency length, anchor, left, right, lap;
  int joints = 0;
  std::optional<Currency> total;  // a deduction's own total; else length + anchor + joints × lap
  std::optional<int> count;       // nothing: not set
  int places = 1;
};

// The bar-row completion: total, stepped length, quantity; the row written. Returns its quantity.
Currency writeBar(WallTypeRun& run, const Bar& b, bool dropNothing = false) {
  result::ResultRow r = run.resultRow(3);
  const Currency total = b.total ? round2(*b.total) : round2(b.length + b.anchor + exactProduct({b.joints, b.lap}, 4));
  r[col("鉄筋名称")] = b.name;
  r[col("材種コード")] = b.grade;
  r[col("鉄筋径")] = std::int64_t{b.d};
  r[col("鉄筋長さ")] = b.length;
  r[col("定着長さ")] = b.anchor;
  r[col("定着長さ左")] = b.left;
  r[col("定着長さ右")] = b.right;
  r[col("継手箇所")] = std::int64_t{b.joints};
  r[col("継手長さ")] = b.lap;
  r[col("鉄筋合計長さ")] = total;
  std::optional<Currency> measured;
  if (run.stockLengthFlag == 0) {
    measured = total;
  } else if (run.stockLengthFlag == 1) {
    measured = run.stepped(total);
    r[col("定尺換算長さ")] = *measured;
  }
  if (b.count) r[col("鉄筋本数")] = std::int64_t{*b.count};
  r[col("鉄筋個所")] = std::int64_t{b.places};
  r[col("鉄筋倍数")] = std::int64_t{run.lineMultiple};
  Currency quantity;
  if (measured && b.count) quantity = exactProduct({run.lineMultiple, b.places, *b.count, *measured});
  r[col("鉄筋数量")] = quantity;
  if (dropNothing && quantity == Currency()) return quantity;
  run.results.write(r);
  return quantity;
}

// A count at a pitch by layout: 1 staggered, 2 single, 3 the larger and 4 the smaller of two
// alternating diameters (no addend).
std::optional<int> layoutCount(int layout, Currency spread, Currency pitch, int addend) {
  switch (layout) {
    case 1: return 2 * countUp(spread, pitch + pitch) + addend;
    case 2: return countUp(spread, pitch) + addend;
    case 3: return countUp(spread, pitch + pitch) + addend;
    case 4: return countUp(spread, pitch + pitch);
    default: return std::nullopt;
  }
}

Currency mainAnchor(const WallTypeRun& run, int d, const std::string& grade) { return run.wallGroupLength("主定着", d, grade); }
Currency mainLap(const WallTypeRun& run, int d, const std::string& grade) { return run.wallGroupLength("主継手", d, grade); }

Currency spreadLess(const WallTypeRun& run, Currency v) { return run.distribution == 1 ? v - exact("0.05") : v; }

// An anchorage over the line's ends: both halves, the one end's, or none.
void splitOverEnds(const WallTypeRun& run, Bar& b, Currency each) {
  b.anchor = exactProduct({each, run.endCount}, 4);
  if (run.endCount == 2) b.left = b.right = half(b.anchor);
  else if (run.endCount == 1 && run.rightFreeOnly) b.right = b.anchor;
  else if (run.endCount == 1) b.left = b.anchor;
}

void remember(WallTypeRun& run, const Bar& b) { run.last = {b.d, b.count.value_or(0), b.places, run.lineMultiple}; }

using Builder = std::function<void(WallTypeRun&, const std::string&, const std::string&, int, Currency, int, int)>;

void Tatekin_Add(WallTypeRun& run, const std::string& name, const std::string& grade, int d, Currency pitch, int layout, int faces) {
  if (d == 0 || pitch == Currency()) {
    run.last.count = 0;
    return;
  }
  const Entry& h = run.header();
  Bar b{name, grade, d};
  b.length = run.wallH;
  const Currency bottom = !isBlank(h.belowKind) ? mainAnchor(run, d, grade) : round2(wall::millimetres(wall::wholeNumber(h.belowMark)));
  const Currency top = h.aboveFlag == "W" || (h.aboveFlag == "R" && h.aboveKind == "S") ? mainAnchor(run, d, grade) : Currency();
  b.anchor = bottom + top;
  b.left = bottom;
  b.right = top;
  b.joints = jointsUp(b.length + b.anchor, run.stockLength(d));
  if (b.joints != 0) b.lap = mainLap(run, d, grade);
  b.count = layoutCount(layout, spreadLess(run, run.wallSpan), pitch, run.verticalAddend);
  b.places = faces;
  writeBar(run, b);
  remember(run, b);
}

void Yokokin_Add(WallTypeRun& run, const std::string& name, const std::string& grade, int d, Currency pitch, int layout, int faces) {
  if (d == 0 || pitch == Currency()) {
    run.last.count = 0;
    return;
  }
  Bar b{name, grade, d};
  b.length = run.wallSpan;
  splitOverEnds(run, b, mainAnchor(run, d, grade));
  b.joints = jointsDown(b.length + b.anchor, run.stockLength(d));
  if (b.joints != 0) b.lap = mainLap(run, d, grade);
  b.count = layoutCount(layout, spreadLess(run, run.wallH), pitch, run.pitchAddend);
  b.places = faces;
  writeBar(run, b);
  remember(run, b);
}

void TatekinGen_Add(WallTypeRun& run, const std::string& name, const std::string& grade, int d, Currency pitch, int layout, int faces) {
  if (d == 0 || pitch == Currency()) {
    run.last.count = 0;
    return;
  }
  const Entry& e = run.row();
  Bar b{name, grade, d};
  b.length = -e.openingH;
  // Without a wall under the opening the cut bars lose their anchorage and a lap.
  const bool open = e.belowKind == "D ";
  if (open && !isBlank(run.header().belowKind)) b.anchor = b.left = mainAnchor(run, d, grade);
  b.joints = 1;
  if (open) b.lap = mainLap(run, d, grade);
  b.total = b.length - b.anchor - exactProduct({b.joints, b.lap}, 4);
  b.count = layoutCount(layout, e.openingW, pitch, run.pitchAddend);
  b.places = faces * e.placesN;
  writeBar(run, b);
  remember(run, b);
}

void YokokinGen_Add(WallTypeRun& run, const std::string& name, const std::string& grade, int d, Currency pitch, int layout, int faces) {
  if (d == 0 || pitch == Currency()) {
    run.last.count = 0;
    return;
  }
  const Entry& e = run.row();
  Bar b{name, grade, d};
  b.length = -e.openingW;
  b.joints = jointsDown(e.openingW, run.stockLength(d));
  if (b.joints != 0) b.lap = mainLap(run, d, grade);
  b.total = b.length - exactProduct({b.joints, b.lap}, 4);
  b.count = layoutCount(layout, e.openingH, pitch, run.pitchAddend);
  b.places = faces * e.placesN;
  writeBar(run, b);
  remember(run, b);
}

void TateHokyou_Add(WallTypeRun& run, const std::string& name, const std::string& grade, int d, Currency pitch, int layout, int faces) {
  if (d == 0 || pitch == Currency()) return;
  const Entry& e = run.row();
  Bar b{name, grade, d};
  b.length = -e.height;
  if (e.calc == "U") {
    b.anchor = b.right = mainAnchor(run, d, grade);
  } else if (e.calc == "D" && !isBlank(run.header().belowKind)) {
    b.anchor = b.left = mainAnchor(run, d, grade);
  }
  if (e.calc == "D") {
    b.joints = 1;
    b.lap = mainLap(run, d, grade);
  }
  b.total = b.length - b.anchor - exactProduct({b.joints, b.lap}, 4);
  b.count = layoutCount(layout, e.span, pitch, run.pitchAddend);
  b.places = faces * e.placesN;
  writeBar(run, b);
}

void YokoHokyou_Add(WallTypeRun& run, const std::string& name, const std::string& grade, int d, Currency pitch, int layout, int faces) {
  if (d == 0 || pitch == Currency()) return;
  const Entry& e = run.row();
  Bar b{name, grade, d};
  b.length = -e.span;
  if (e.shape == "U") b.anchor = b.left = mainAnchor(run, d, grade);
  b.total = b.length - b.anchor;
  b.count = layoutCount(layout, e.height, pitch, run.pitchAddend);
  b.places = faces * e.placesN;
  writeBar(run, b);
}

void weld(WallTypeRun& run, int welds, bool deduction) {
  if (run.last.count == 0) return;
  result::ResultRow r = run.resultRow(5);
  const int bars = deduction ? -run.last.count : run.last.count;
  r[col("溶接コード")] = std::string("D");
  r[col("溶接径")] = std::int64_t{run.last.d};
  r[col("溶接本数１")] = std::int64_t{bars};
  r[col("溶接本数２")] = std::int64_t{welds};
  r[col("溶接個所")] = std::int64_t{run.last.places};
  r[col("溶接倍数")] = std::int64_t{run.last.multiple};
  r[col("溶接数量")] = exactProduct({run.last.multiple, run.last.places, welds, bars});
  run.results.write(r);
}

void Wire_Add(WallTypeRun& run, const std::string& kind, int count) {
  if (count == 0) return;
  const Entry& e = run.row();
  result::ResultRow r = run.resultRow(6);
  r[col("ワイヤーコード")] = kind;
  r[col("ワイヤー本数１")] = std::int64_t{1};
  r[col("ワイヤー本数２")] = std::int64_t{count};
  r[col("ワイヤー個所")] = std::int64_t{e.placesN};
  r[col("ワイヤー倍数")] = std::int64_t{run.lineMultiple};
  r[col("ワイヤー数量")] = exactProduct({run.lineMultiple, e.placesN, count, 1});
  run.results.write(r);
}

void wires(WallTypeRun& run) {
  const Entry& e = run.row();
  if (!isBlank(e.wire1)) Wire_Add(run, e.wire1, e.wirePlaces1);
  if (!isBlank(e.wire2)) Wire_Add(run, e.wire2, e.wirePlaces2);
}

// One layer: a single diameter, or the larger then the smaller of two (diameter 1 first when equal).
void layer(WallTypeRun& run, const BarGroup& g, Currency pitch, int item, int faces, int single, const Builder& build,
           const std::function<void()>& afterEach) {
  if (g.d2 == 0) {
    build(run, run.barName(item), g.grade1, g.d1, pitch, single, faces);
    afterEach();
    return;
  }
  const bool firstLarger = g.d1 >= g.d2;
  build(run, run.barName(item), firstLarger ? g.grade1 : g.grade2, firstLarger ? g.d1 : g.d2, pitch, 3, faces);
  afterEach();
  build(run, run.barName(item), firstLarger ? g.grade2 : g.grade1, firstLarger ? g.d2 : g.d1, pitch, 4, faces);
  afterEach();
}

// The bars of one direction by ＳＷＴ: items (both faces or single, outer, inner).
void dispatch(WallTypeRun& run, const BarGroup& out, const BarGroup& in, int item, const Builder& build,
              const std::function<void()>& afterEach) {
  const std::string& swt = run.wall.swt;
  if (swt == "W") {
    if (in.empty() || in == out) {
      layer(run, out, out.pitch, item, 2, 2, build, afterEach);
    } else {
      layer(run, out, out.pitch, item + 1, 1, 2, build, afterEach);
      layer(run, in, in.pitch, item + 2, 1, 2, build, afterEach);
    }
  } else if (swt == "S") {
    layer(run, out, out.pitch, item, 1, 2, build, afterEach);
  } else if (swt == "T") {
    layer(run, out, half(out.pitch), item, 1, 1, build, afterEach);
  }
}

std::function<void()> welds(WallTypeRun& run, const std::string& field, bool deduction) {
  return [&run, field, deduction] {
    if (!isBlank(field)) weld(run, digit(field), deduction);
  };
}

void Habadome_Add(WallTypeRun& run, bool deduction) {
  const ListBar& w = run.wall.widthStop;
  if (w.pitch == Currency()) return;
  const Entry& e = run.row();
  Bar b{run.barName(12), w.grade, w.d};
  b.length = deduction ? -round2(run.wall.thickness) : round2(run.wall.thickness);
  b.count = deduction ? countUp(e.openingH, w.pitch) * countUp(e.openingW, w.pitch)
                      : countUp(run.wallH, w.pitch) * countUp(run.wallSpan, w.pitch);
  b.places = deduction ? e.placesN : 1;
  writeBar(run, b, deduction);
}

// Hairpins across a double wall: use 1 an opening's (over its height, doubled), use 2 those a
// horizontal correction takes out (over its height).
void Kanzashi_Add(WallTypeRun& run, const std::string& grade, int d, Currency pitch, int mode, int use) {
  if (d == 0 || pitch == Currency()) return;
  const Entry& e = run.row();
  Bar b{run.barName(17), grade, d};
  b.length = use == 1 ? run.wall.thickness : -run.wall.thickness;
  const Currency a = run.groupLength("かんざし定着", d, grade);
  b.anchor = a + a;
  b.left = b.right = a;
  b.total = use == 1 ? b.length + b.anchor : b.length - b.anchor;
  const Currency over = use == 1 ? e.openingH : e.height;
  std::optional<int> n;
  if (mode == 1) n = countUp(over, pitch) + run.pitchAddend;
  else if (mode == 2) n = countUp(over, pitch + pitch) + run.pitchAddend;
  else if (mode == 3) n = countUp(over, pitch + pitch);
  if (n && use == 1) *n *= 2;
  b.count = n;
  if (use == 1) b.places = e.placesN;
  else b.places = e.shape == "H" ? 2 * e.placesN : e.shape == "U" ? e.placesN : 0;
  writeBar(run, b);
}

void hairpins(WallTypeRun& run, int use) {
  const BarGroup& g = run.wall.horizontalOut;
  if (g.d2 == 0) {
    Kanzashi_Add(run, g.grade1, g.d1, g.pitch, 1, use);
    return;
  }
  const bool firstLarger = g.d1 >= g.d2;
  Kanzashi_Add(run, firstLarger ? g.grade1 : g.grade2, firstLarger ? g.d1 : g.d2, g.pitch, 2, use);
  Kanzashi_Add(run, firstLarger ? g.grade2 : g.grade1, firstLarger ? g.d2 : g.d1, g.pitch, 3, use);
}

// The bottom and top anchorage of a vertical reinforcing bar: by the member under the line and
// whether it continues above.
std::pair<Currency, Currency> verticalEnds(WallTypeRun& run, const char* group, int d, const std::string& grade) {
  const Entry& h = run.header();
  auto lowest = [&] { return run.groupLength("縦補強最下定着", d, grade); };
  Currency bottom;
  if (h.belowKind == "F ") bottom = run.footingDepth(run.storey == 1 ? 1 : run.storey - 1, h.belowMark) + lowest();
  else if (h.belowKind == "FG") bottom = run.beamDepth(3, run.storey == 2 ? 1 : run.storey, h.belowMark) + lowest();
  else if (h.belowKind == "FB") bottom = run.beamDepth(4, run.storey == 2 ? 1 : run.storey, h.belowMark) + lowest();
  else if (h.belowKind == "W ") bottom = run.wallGroupLength(group, d, grade);
  else if (!isBlank(h.belowMark)) bottom = round2(wall::millimetres(wall::wholeNumber(h.belowMark))) + lowest();
  const bool above = h.aboveFlag == "W" || (h.aboveFlag == "R" && h.aboveKind == "S");
  return {bottom, above ? run.wallGroupLength(group, d, grade) : Currency()};
}

// The row's own length, anchorage (all on the left) and laps (at least one).
void asWritten(WallTypeRun& run, Bar& b) {
  const Entry& e = run.row();
  b.length = e.length;
  b.anchor = b.left = run.ruleLength(e.anchorText, b.d, b.grade);
  b.joints = e.lapCount == 0 ? 1 : e.lapCount;
  b.lap = run.ruleLength(e.lapText, b.d, b.grade);
}

std::string givenGrade(WallTypeRun& run, const Entry& e, int d, const std::string& listed) {
  if (!isBlank(e.grade)) return e.grade;
  if (!isBlank(e.diameterText)) return run.gradeOf(d);
  return listed;
}

void Kaikou_Tekkin(WallTypeRun& run) {
  const Entry& e = run.row();
  const std::string& f = e.shape;
  const ListBar& listed = f == "V" ? run.wall.openingV : f == "C" ? run.wall.openingC : run.wall.openingN;
  const char* anchorGroup = f == "V" ? "開定着縦" : f == "C" ? "開定着横" : "開定着斜";
  Bar b{run.barName(f == "V" ? 13 : f == "C" ? 14 : 15)};
  b.d = isBlank(e.diameterText) ? listed.d : e.diameter;
  b.grade = givenGrade(run, e, b.d, listed.grade);
  auto bothHalves = [&](Currency length) {
    b.length = length;
    const Currency a = run.wallGroupLength(anchorGroup, b.d, b.grade);
    b.anchor = a + a;
    b.left = b.right = a;
  };
  const Currency lap = run.wallGroupLength("コナ継手", b.d, b.grade);
  if (e.calc == " ") {
    asWritten(run, b);
  } else if (f == "V" && e.calc == "1") {
    b.length = run.wallH;
    std::tie(b.left, b.right) = verticalEnds(run, anchorGroup, b.d, b.grade);
    b.anchor = b.left + b.right;
    b.joints = jointsUp(b.length + b.anchor, run.stockLength(b.d));
    b.lap = lap;
  } else if ((f == "V" && e.calc == "2") || (f == "C" && e.calc == "2") || (f == "N" && e.calc == "1")) {
    bothHalves(f == "V" ? e.openingH : f == "C" ? e.openingW : Currency());
    b.joints = jointsDown(b.length + b.anchor, run.stockLength(b.d));
    b.lap = lap;
  } else if (f == "C" && e.calc == "1") {
    b.length = run.wallSpan;
    splitOverEnds(run, b, run.wallGroupLength(anchorGroup, b.d, b.grade));
    b.joints = jointsDown(b.length + b.anchor, run.stockLength(b.d));
    b.lap = lap;
  }
  const bool counted = !isBlank(e.countText);
  b.count = counted ? e.count : listed.count;
  b.places = counted ? 1 : e.placesN;
  writeBar(run, b);
}

void CornerTekkin_Add(WallTypeRun& run, int item, const ListBar& given, Currency length, bool vertical) {
  const Entry& e = run.row();
  Bar b{run.barName(item)};
  b.d = isBlank(e.diameterText) ? given.d : e.diameter;
  b.grade = givenGrade(run, e, b.d, given.grade);
  if (e.calc == "1") {
    b.length = length;
    if (vertical) {
      std::tie(b.left, b.right) = verticalEnds(run, "コナ定着", b.d, b.grade);
      b.anchor = b.left + b.right;
      b.joints = jointsUp(b.length + b.anchor, run.stockLength(b.d));
    } else {
      splitOverEnds(run, b, run.wallGroupLength("コナ定着", b.d, b.grade));
      b.joints = jointsDown(b.length + b.anchor, run.stockLength(b.d));
    }
    b.lap = run.wallGroupLength("コナ継手", b.d, b.grade);
  } else if (e.calc == " ") {
    asWritten(run, b);
  }
  b.count = isBlank(e.countText) ? given.count : e.count;
  b.places = e.placesN;
  writeBar(run, b);
}

// The part's own bars of a correction ("VST" vertical, "CHP" horizontal), by count mode: 0 and 1
// one diameter, 2 the larger and 3 the smaller of two.
void HokyouKin_Add(WallTypeRun& run, bool vertical, const std::string& grade, int d, Currency pitch, Currency along, Currency spread,
                   int mode) {
  if (d == 0 || pitch == Currency()) return;
  const Entry& e = run.row();
  Bar b{run.barName(vertical ? 18 : 16), isBlank(e.grade) ? grade : e.grade, d};
  b.length = isBlank(e.lengthText) ? along + along : e.length;
  const Currency t = run.wall.thickness;
  const bool main = run.wall.shearWall == " " || run.wall.shearWall == "T";
  if (!isBlank(e.anchorText)) {
    b.anchor = run.ruleLength(e.anchorText, d, b.grade);
  } else if (e.shape == "S" && vertical) {
    b.anchor = t + t;
  } else if (e.shape == "H" && !vertical) {
    b.anchor = t + t;
  } else if (e.shape == "U") {
    const Currency a = mainAnchor(run, d, b.grade);
    if (vertical && e.calc == " ") b.anchor = t;
    else b.anchor = main ? t + a + a : Currency();  // no main anchorage: none at all
  }
  b.left = b.anchor;
  b.joints = isBlank(e.lapCountText) ? jointsDown(b.length + b.anchor, run.stockLength(d)) : e.lapCount;
  b.lap = isBlank(e.lapText) ? mainLap(run, d, b.grade) : run.ruleLength(e.lapText, d, b.grade);
  const bool counted = !isBlank(e.countText);
  if (mode <= 1) b.count = counted ? e.count : countUp(spread, pitch) + run.pitchAddend;
  else if (mode == 2) b.count = counted ? (e.count + 1) / 2 : countUp(spread, pitch + pitch) + run.pitchAddend;
  else if (mode == 3) b.count = counted ? e.count / 2 : countUp(spread, pitch + pitch);
  b.places = e.placesN;
  writeBar(run, b);
}

void newBars(WallTypeRun& run, bool vertical) {
  const Entry& e = run.row();
  const BarGroup& g = vertical ? run.wall.verticalOut : run.wall.horizontalOut;
  const Currency pitch = isBlank(e.pitchText) ? g.pitch : e.pitch;
  const Currency along = vertical ? e.height : e.span, spread = vertical ? e.span : e.height;
  if (!isBlank(e.diameterText)) {
    HokyouKin_Add(run, vertical, e.diameter > 0 ? run.gradeOf(e.diameter) : std::string(" "), e.diameter, pitch, along, spread, 0);
  } else if (g.d2 != 0) {
    const bool firstLarger = g.d1 >= g.d2;
    HokyouKin_Add(run, vertical, firstLarger ? g.grade1 : g.grade2, firstLarger ? g.d1 : g.d2, pitch, along, spread, 2);
    HokyouKin_Add(run, vertical, firstLarger ? g.grade2 : g.grade1, firstLarger ? g.d2 : g.d1, pitch, along, spread, 3);
  } else {
    HokyouKin_Add(run, vertical, g.grade1, g.d1, pitch, along, spread, 1);
  }
}

}  // namespace

void wallBars(WallTypeRun& run) {
  if (run.measures.rebar != 1) return;
  const Entry& e = run.row();
  const WallRecord& w = run.wall;
  dispatch(run, w.verticalOut, w.verticalIn, 1, Tatekin_Add, welds(run, e.weldVertical, false));
  dispatch(run, w.horizontalOut, w.horizontalIn, 4, Yokokin_Add, welds(run, e.weldHorizontal, false));
  run.widthStopWritten = w.widthStop.d >= 1;
  if (run.widthStopWritten) Habadome_Add(run, false);
}

void openingBars(WallTypeRun& run) {
  if (run.measures.rebar != 1) return;
  const Entry& e = run.row();
  const WallRecord& w = run.wall;
  if (run.rebarThreshold < round2(exactProduct({e.openingH, e.openingW}, 4))) {
    dispatch(run, w.verticalOut, w.verticalIn, 1, TatekinGen_Add, welds(run, e.weldVertical, true));
    dispatch(run, w.horizontalOut, w.horizontalIn, 4, YokokinGen_Add, welds(run, e.weldHorizontal, true));
    if (w.widthStop.d > 0 && run.widthStopWritten) Habadome_Add(run, true);
    if (w.swt == "W") hairpins(run, 1);
  }
  if (e.shape == "V" || e.shape == "C" || e.shape == "N") Kaikou_Tekkin(run);
  wires(run);
}

void KaikouHokyou_Keisan(WallTypeRun& run) {
  if (run.measures.rebar != 1) return;
  const Entry& e = run.row();
  if (e.shape == "V" || e.shape == "C" || e.shape == "N") Kaikou_Tekkin(run);
  wires(run);
}

void Corner_Keisan(WallTypeRun& run) {
  if (run.measures.rebar != 1) return;
  const Entry& e = run.row();
  if (e.shape == "V") CornerTekkin_Add(run, 8, run.wall.cornerV, run.wallH, true);
  else if (e.shape == "C") CornerTekkin_Add(run, 9, run.wall.cornerTop, run.wallSpan, false);
}

void TateHokyou_Keisan(WallTypeRun& run) {
  if (run.measures.rebar != 1) return;
  dispatch(run, run.wall.verticalOut, run.wall.verticalIn, 1, TateHokyou_Add, [] {});
  newBars(run, true);
}

void YokoHokyou_Keisan(WallTypeRun& run) {
  if (run.measures.rebar != 1) return;
  dispatch(run, run.wall.horizontalOut, run.wall.horizontalIn, 4, YokoHokyou_Add, [] {});
  if (run.wall.swt == "W") hairpins(run, 2);
  newBars(run, false);
}

}  // namespace estimator::calc::wall_type
