/*
 * Takes back from a wall's quantities the bars an opening cuts out and adds the bars, caps and
 * wires placed around it. Kaikou_Tekkin settles the opening's edge counts in ends_, and when the
 * area exceeds the project's threshold writes negative rows for main bars, welds, end bars and
 * width stops; a rectangular opening then gets its frame bars from Hokyo. For shaped openings,
 * shaped runs Kaikou_Tekkin first and then walks the shape's line table. The routines share ends_,
 * lapCount_ and the last bar row kept by BodyBars, so these must be set before the rows that read
 * them, and a weld row must directly follow its bar row.
 */
#include "estimator/calc/wall/body/opening_bars.h"

#include <cmath>

#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/body/list_fields.h"
#include "estimator/calc/wall/shaped_openings.h"
#include "estimator/calc/wall/wall_step.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall::body {

using result::col;
using result::exactProduct;
using result::marume;
using namespace detail;

namespace {

// The square root of 3.14: a circle of radius r is counted as the square of equal area, with side
// r × 1.772. The width field of shape 13 holds the radius, so 0.5 gives a side of about 0.886 and
// an area of 0.785.
constexpr double kSqrt314 = 1.772004514666935;
// One bit per side, in the order Setuzoku_Pattern writes its characters; connectedSides relies on
// that order when it turns character k into bit k.
constexpr int kTop = 1, kBottom = 2, kLeft = 4, kRight = 8;

// "X" counts as connected here, so a side closed by it gets no frame bars, caps or corner wires,
// although freeOrClosed treats the same side as anchoring nothing.
bool connected(const std::string& field) { return !shell::trimSpaces(field).empty(); }
// An opening side that anchors nothing: free, or closed by "X".
bool freeOrClosed(const std::string& field) {
  const std::string s = shell::trimSpaces(field);
  return s.empty() || s == "X";
}

std::int64_t down(double x) { return static_cast<std::int64_t>(shell::Marume(x, 0, shell::kRoundDown)); }
std::int64_t upD(double x) { return static_cast<std::int64_t>(shell::Marume(x, 0, shell::kRoundUp)); }

// Counts over a height or width x at pitch p: 1 both layers staggered, 2 one layer, 3 the larger
// of a pair (with the edge allowance), 4 the other.
std::int64_t countOver(int type, double x, Currency p, int adjust) {
  const double pd = p.toDouble();
  switch (type) {
    case 1: return 2 * upD(x / (2 * pd)) + adjust;
    case 2: return upD(x / pd) + adjust;
    case 3: return upD(x / (2 * pd)) + adjust;
    case 4: return upD(x / (2 * pd));
    default: return 0;
  }
}

// The corner points of each shape, as the sides each lies on.
const std::vector<int>& cornerPoints(int shape) {
  constexpr int TL = kTop | kLeft, TR = kTop | kRight, BL = kBottom | kLeft, BR = kBottom | kRight;
  static const std::vector<int> kPoints[14] = {
      {},
      {TL, TR, BL, kRight, kBottom},
      {TL, BL, BR, kTop, kRight},
      {TR, BL, BR, kTop, kLeft},
      {TL, TR, BR, kBottom, kLeft},
      {TL, TR, BL, BR, kBottom, kBottom},
      {TL, TR, BL, BR, kRight, kRight},
      {TL, TR, BL, BR, kTop, kTop},
      {TL, TR, BL, BR, kLeft, kLeft},
      {TL, TR, kLeft, kRight, kBottom, kBottom},
      {TL, BL, kTop, kBottom, kRight, kRight},
      {BL, BR, kLeft, kRight, kTop, kTop},
      {TR, BR, kTop, kBottom, kLeft, kLeft},
      {TL, TR, BL, BR},
  };
  return kPoints[shape >= 1 && shape <= 13 ? shape : 0];
}

int connectedSides(const std::string& pattern) {
  int bits = 0;
  for (int k = 0; k < 4 && k < static_cast<int>(pattern.size()); ++k)
    if (pattern[static_cast<std::size_t>(k)] == '*') bits |= 1 << k;
  return bits;
}

}  // namespace

// Four characters in the order top, bottom, left, right, "*" for a connected side: connected at
// top and right only gives "*  *", which connectedSides reads back as 1 + 8 = 9.
std::string Setuzoku_Pattern(const TakeoffRow& t) {
  std::string p;
  for (const std::string* f : {&t.top, &t.bottom, &t.left, &t.right}) p += connected(*f) ? '*' : ' ';
  return p;
}

// Counts the points of which no side is connected. A circle connected only at the top loses its
// two upper points and returns 2; an unknown shape has no points and returns 0.
int Kaikou_Kadosu(const std::string& pattern, const std::string& shape) {
  const int n = shapeNumber(shape).value_or(0);
  const int closed = connectedSides(pattern);
  int free = 0;
  for (int sides : cornerPoints(n)) free += (sides & closed) == 0;
  return free;
}

// Each entry lists the frame bars of one shape. A nonzero "always" fixes the number of places
// whatever the connections, as for notch edges inside the wall; otherwise the places depend on
// which of the listed sides are free. The ends letter is "B" for both ends anchored, "L" or "R"
// for one and "N" for none, and frameRow reads it that way.
const std::vector<BarLine>& shapeLines(int shape) {
  using K = BarKind;
  using E = Extent;
  const K V = K::Vertical, C = K::Horizontal;
  // {kind, length, ends, always, sides, perFree}
  static const std::vector<BarLine> kLines[14] = {
      {},
      // 1 to 4: a corner block cut out; the full edge, the notch edge, the partial edge.
      {{V, E::H, 'B', 0, kLeft}, {V, E::B, 'L', 1}, {V, E::HLessB, 'B', 0, kRight},
       {C, E::W, 'B', 0, kTop}, {C, E::A, 'L', 1}, {C, E::WLessA, 'B', 0, kBottom}},
      {{V, E::H, 'B', 0, kLeft}, {V, E::B, 'L', 1}, {V, E::HLessB, 'B', 0, kRight},
       {C, E::W, 'B', 0, kBottom}, {C, E::A, 'L', 1}, {C, E::WLessA, 'B', 0, kTop}},
      {{V, E::H, 'B', 0, kRight}, {V, E::B, 'L', 1}, {V, E::HLessB, 'B', 0, kLeft},
       {C, E::W, 'B', 0, kBottom}, {C, E::A, 'L', 1}, {C, E::WLessA, 'B', 0, kTop}},
      {{V, E::H, 'B', 0, kRight}, {V, E::B, 'L', 1}, {V, E::HLessB, 'B', 0, kLeft},
       {C, E::W, 'B', 0, kTop}, {C, E::A, 'L', 1}, {C, E::WLessA, 'B', 0, kBottom}},
      // 5 to 8: a notch in the middle of the bottom, right, top, left side.
      {{V, E::H, 'B', 0, kLeft | kRight}, {V, E::B, 'R', 2},
       {C, E::W, 'B', 0, kTop}, {C, E::A, 'N', 1}, {C, E::HalfWLessA, 'B', 0, kBottom, 2}},
      {{V, E::H, 'B', 0, kLeft}, {V, E::B, 'N', 1}, {V, E::HalfHLessB, 'B', 0, kRight, 2},
       {C, E::W, 'B', 0, kTop | kBottom}, {C, E::A, 'R', 2}},
      {{V, E::H, 'B', 0, kLeft | kRight}, {V, E::B, 'L', 2},
       {C, E::W, 'B', 0, kBottom}, {C, E::A, 'N', 1}, {C, E::HalfWLessA, 'B', 0, kTop, 2}},
      {{V, E::H, 'B', 0, kRight}, {V, E::B, 'N', 1}, {V, E::HalfHLessB, 'B', 0, kLeft, 2},
       {C, E::W, 'B', 0, kTop | kBottom}, {C, E::A, 'L', 2}},
      // 9 to 12: a main rectangle with an extension reaching the bottom, right, top, left side.
      {{V, E::B, 'R', 2}, {V, E::HLessB, 'B', 0, kLeft | kRight},
       {C, E::W, 'B', 0, kTop}, {C, E::A, 'B', 0, kBottom}, {C, E::HalfWLessA, 'L', 2}},
      {{V, E::H, 'B', 0, kLeft}, {V, E::B, 'B', 0, kRight}, {V, E::HalfHLessB, 'L', 2},
       {C, E::A, 'R', 2}, {C, E::WLessA, 'B', 0, kTop | kBottom}},
      {{V, E::B, 'L', 2}, {V, E::HLessB, 'B', 0, kLeft | kRight},
       {C, E::W, 'B', 0, kBottom}, {C, E::A, 'B', 0, kTop}, {C, E::HalfWLessA, 'L', 2}},
      {{V, E::H, 'B', 0, kRight}, {V, E::B, 'B', 0, kLeft}, {V, E::HalfHLessB, 'L', 2},
       {C, E::A, 'L', 2}, {C, E::WLessA, 'B', 0, kTop | kBottom}},
      // 13, the circle: its diameter both ways.
      {{V, E::TwoW, 'B', 0, kLeft | kRight}, {C, E::TwoW, 'B', 0, kTop | kBottom}},
  };
  return kLines[shape >= 1 && shape <= 13 ? shape : 0];
}

// For the split bottom edge of shape 5, a free bottom gives 1 × 2 = 2 places, one bar line on each
// side of the notch, and a connected bottom gives 0, which makes the caller skip the line.
int linePlaces(const BarLine& line, const std::string& pattern) {
  if (line.always) return line.always;
  const int closed = connectedSides(pattern);
  int free = 0;
  for (int side : {kTop, kBottom, kLeft, kRight})
    if ((line.sides & side) && !(closed & side)) ++free;
  return free * line.perFree;
}

// A negative host index means the opening stands in no wall, so callers must be ready for null.
// The same index selects the wall's element here and its take-off row in hostRow, so the two lists
// have to stay parallel.
const Element* OpeningBars::host(const WallRun& run) const {
  const int h = run.element().host;
  return h < 0 ? nullptr : &run.elements[static_cast<std::size_t>(h)];
}

const TakeoffRow* OpeningBars::hostRow(const WallRun& run) const {
  const int h = run.element().host;
  return h < 0 ? nullptr : &run.group.rows[static_cast<std::size_t>(h)];
}

// Two blanks mean that no multiplier was entered and count as 1; an entered number is used as it
// stands, zero included.
std::int64_t OpeningBars::multiple(const WallRun& run) const {
  const TakeoffRow& t = run.row();
  return t.places == "  " ? 1 : t.placesN;
}

// The width of a rectangle with the opening's height and area, so that vertical bars at a pitch
// can be counted over any shape. Shape 1 of 2.0 by 2.0 with a 0.5 by 1.0 block cut out has an area
// of 3.5 and a counting width of 1.75. Unknown shapes give zero.
Currency OpeningBars::countingWidth(WallRun& run) {
  const Element& e = run.element();
  if (e.kind != Kind::Shaped) return e.width;
  const int shape = shapeNumber(e.shape).value_or(0);
  // The circle leaves before the height test because its size rests on the width alone.
  if (shape == 13) return round2(e.width.toDouble() * kSqrt314);
  if (shape < 1) return Currency();
  if (e.height == Currency()) {
    // The width is the area over the height: none here, and the row says so once.
    const TakeoffRow& t = run.row();
    // Several bar sets of one opening ask for this width, so the set of mark, sequence and storey
    // keeps the note and the skip entry from being repeated.
    if (listed_.insert({run.group.mark, t.seq, run.storey}).second) {
      run.notes.push_back("記号 " + run.group.mark + " の開口 " + t.seq + " は高さが 0 です（幅 0 として鉄筋を計算）");
      run.skip("W9", t.seq, kOpeningNoHeight);
    }
    return Currency();
  }
  Currency area;
  // Shapes 1 to 8 are the full rectangle less the a by b block. In 9 and 11 a block a wide and b
  // high extends the main rectangle up or down; in 10 and 12 it extends sideways, so there a is
  // taken off the width instead.
  if (shape <= 8) area = e.width * e.height - e.a * e.b;
  else if (shape == 9 || shape == 11) area = e.width * (e.height - e.b) + e.a * e.b;
  else area = e.height * (e.width - e.a) + e.a * e.b;
  return round2(area.toDouble() / e.height.toDouble());
}

// Takes back the relay joints of the bars the opening interrupts: vertical bars only where a beam
// ("G" or "B") is above, horizontal bars only at sides with "C". Callers pass zeros for the other
// direction, so one call gives back one direction. Twelve vertical bars below a "G" write -12 in
// the top column.
void OpeningBars::relay(WallRun& run, int verticalDiameter, std::int64_t verticalBars, int horizontalDiameter,
                        std::int64_t horizontalBars) {
  using result::kRelayJoint;
  const TakeoffRow& t = run.row();
  const std::int64_t top = (t.top == "G" || t.top == "B") ? -verticalBars : 0;
  const std::int64_t left = t.left == "C" ? -horizontalBars : 0, right = t.right == "C" ? -horizontalBars : 0;
  // Nothing to take back: no row (and no number).
  if (top == 0 && left == 0 && right == 0) return;
  const Element& e = run.element();
  // relayRow counts up the group number, so it may only be called once it is certain that a row
  // will be written.
  result::RelayJointWriter::Row r = body_.relayRow(run);
  r[kRelayJoint.col("縦主筋径")] = std::int64_t{verticalDiameter};
  r[kRelayJoint.col("縦主筋本数")] = verticalBars;
  r[kRelayJoint.col("横主筋径")] = std::int64_t{horizontalDiameter};
  r[kRelayJoint.col("横主筋本数")] = horizontalBars;
  r[kRelayJoint.col("壁巾")] = Currency();
  r[kRelayJoint.col("壁高")] = Currency();
  for (const std::size_t c : {kRelayJoint.col("接続部位上"), kRelayJoint.col("接続部位下"), kRelayJoint.col("接続部位左"),
                              kRelayJoint.col("接続部位右")})
    r[c] = std::string(" ");
  r[kRelayJoint.col("リレージョイント上")] = top;
  r[kRelayJoint.col("リレージョイント左")] = left;
  r[kRelayJoint.col("リレージョイント右")] = right;
  r[kRelayJoint.col("建具記号")] = shell::trimSpaces(t.opening).empty() ? std::string("開口") : t.opening;
  r[kRelayJoint.col("建具寸法Ｗ")] = e.width;
  r[kRelayJoint.col("建具寸法Ｈ")] = e.height;
  r[kRelayJoint.col("建具寸法Ａ")] = e.a;
  r[kRelayJoint.col("建具寸法Ｂ")] = e.b;
  r[kRelayJoint.col("建具接続部位上")] = t.top;
  r[kRelayJoint.col("建具接続部位下")] = t.bottom;
  r[kRelayJoint.col("建具接続部位左")] = t.left;
  r[kRelayJoint.col("建具接続部位右")] = t.right;
  body_.writeRelay(r);
}

// Writes the negative row of the vertical bars crossing the opening. The length is entered
// negative, while anchorage and laps stay positive and are taken away through the deduction flag;
// negating them as well would turn them back into additions.
void OpeningBars::Kaikou_TatekinGen(WallRun& run, const std::string& name, const BarSet& set, int countType, int places) {
  LastBars& last = body_.last();
  if (set.diameter == 0 || set.pitch == Currency()) {
    // Clearing the count makes the weld row that follows this call drop out; otherwise it would
    // repeat the welds of the bar set before.
    last.bars = 0;
    return;
  }
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  const int d = set.diameter;
  const Currency top = body_.topAnchorage(run, d, set.grade), bottom = body_.bottomAnchorage(run, d, set.grade);
  const Currency lap = run.standardsLength("普通主継手", "耐力主継手", d, set.grade);
  BodyBars::Quantities q;
  q.deduction = true;
  const bool circle = e.kind == Kind::Shaped && shapeNumber(e.shape) == 13;
  q.length = circle ? -round2(e.width.toDouble() * kSqrt314) : -e.height;
  // The left column holds the top anchorage and the right column the bottom one. With a single
  // anchoring end, bottomOnly decides which column is filled.
  if (ends_.vertical == 2 || (ends_.vertical == 1 && !ends_.bottomOnly)) q.left = top;
  if (ends_.vertical == 2 || (ends_.vertical == 1 && ends_.bottomOnly)) q.right = bottom;
  // Joints are deducted only where the bars go on below the opening; a free bottom or one closed
  // by "X" leaves both joints and lap at zero.
  if (!freeOrClosed(t.bottom)) q.joints = asCurrency(run.standard("継手箇所１"));
  q.lap = q.joints != Currency() ? lap : Currency();
  // The host wall's bar instruction rewrites the ends.
  const TakeoffRow* h = hostRow(run);
  const std::string instruction = h ? shell::trimSpaces(h->barInstruction) : std::string();
  // Only a single digit from 1 to 6 changes the ends; other entries leave the standard anchorage.
  // At the top, 1, 2 and 4 take a lap plus the depth between storey and clear height, or just the
  // anchorage under a slab, while 3, 5 and 6 take the anchorage. At the bottom, 2 and 3 take
  // nothing, 1 and 5 anchorage plus lap, 4 and 6 the anchorage alone.
  if (instruction.size() == 1 && instruction[0] >= '1' && instruction[0] <= '6') {
    const char k = instruction[0];
    const Element* w = host(run);
    const Currency depth = w ? w->storeyHeight - w->clearHeight : Currency();
    const bool topFree = freeOrClosed(t.top), bottomFree = freeOrClosed(t.bottom);
    // With a lap of 0.8, a storey height of 3.5 and a clear height of 2.9, a beam above gives 0.8
    // + 0.6 = 1.4; a slab gives the plain top anchorage and a free top nothing.
    const Currency t1 = topFree ? Currency() : shell::trimSpaces(t.top) == "S" ? top : lap + depth;
    const Currency t2 = topFree ? Currency() : top;
    q.left = (k == '1' || k == '2' || k == '4') ? t1 : t2;
    if (bottomFree || k == '2' || k == '3') q.right = Currency();
    else q.right = (k == '1' || k == '5') ? bottom + lap : bottom;
    // Where the instruction calls for a lap it already stands in an end column, so a separate
    // joint would deduct it a second time.
    q.joints = q.lap = Currency();
  }
  q.bars = barCount(countType, countingWidth(run), set.pitch, ends_.verticalAdjust);
  result::ResultRow r = body_.barRow(run, name, set.grade, d);
  body_.closeWith(run, r, q, places, multiple(run));
  // The weld row reads its diameter, bars, places and multiplier from here, so this has to be
  // filled before the caller goes on to the welds.
  last = {d, q.bars, places, multiple(run)};
  relay(run, d, q.bars * places * multiple(run), 0, 0);
  run.results.write(r);
}

// The horizontal counterpart of Kaikou_TatekinGen: the length is the counting width and the bars
// are counted over the height. An unknown shape leaves the length at zero.
void OpeningBars::Kaikou_Yoko_Gen(WallRun& run, const std::string& name, const BarSet& set, int countType, int places) {
  LastBars& last = body_.last();
  if (set.diameter == 0 || set.pitch == Currency()) {
    last.bars = 0;
    return;
  }
  const Element& e = run.element();
  const int d = set.diameter;
  BodyBars::Quantities q;
  q.deduction = true;
  const int shape = e.kind == Kind::Shaped ? shapeNumber(e.shape).value_or(0) : 0;
  if (e.kind != Kind::Shaped) q.length = -e.width;
  else if (shape > 0) q.length = -countingWidth(run);
  // A single anchorage stands in the anchoring end's column, as the wall's own bars hold it.
  const Currency anchorage = run.standardsLength("普通主定着", "耐力主定着", d, set.grade) * std::int64_t{ends_.horizontal};
  splitAnchorage(q, anchorage, ends_.horizontal, ends_.leftOnly);
  const auto& info = run.conditions.info;
  // A project table without rows or without this column counts as the setting being off, which is
  // why the column is looked up before it is read.
  const bool noJoints = !info.empty() && info.columnIndex("壁開口横主筋継手") >= 0 && asInt(info[0]["壁開口横主筋継手"]) == 1;
  // The opening gives back one joint per bar only if the wall's own horizontal bars had laps, as
  // lapCount_ reports from the wall result.
  if (lapCount_ != 0 && !noJoints) q.joints = Currency::fromInt(1);
  q.lap = q.joints != Currency() ? run.standardsLength("普通主継手", "耐力主継手", d, set.grade) : Currency();
  // The circle's equal-area side is used unrounded here, which is why the count goes through
  // countOver on doubles rather than barCount.
  const double x = shape == 13 ? e.width.toDouble() * kSqrt314 : e.height.toDouble();
  q.bars = countOver(countType, x, set.pitch, ends_.horizontalAdjust);
  result::ResultRow r = body_.barRow(run, name, set.grade, d);
  body_.closeWith(run, r, q, places, multiple(run));
  last = {d, q.bars, places, multiple(run)};
  relay(run, 0, 0, d, q.bars * places * multiple(run));
  run.results.write(r);
}

// Takes back the end bars at one edge, end 1 being the bottom and 2 the top. It leaves the last
// bar row alone, since no weld row follows it.
void OpeningBars::Jouge_Gen(WallRun& run, int end, const BarSet& set, Currency length, int places) {
  if (set.diameter == 0 || set.pitch == Currency()) return;
  const int d = set.diameter;
  const Element* w = host(run);
  BodyBars::Quantities q;
  q.deduction = true;
  // Without a length in the list the bars reach a quarter of the host wall's clear height: 2.8
  // gives a length of -0.70.
  q.length = -marume(length != Currency() ? length : (w ? w->clearHeight : Currency()) / Currency::fromInt(4), 2);
  const Currency anchorage = run.standardsLength("普通主定着", "耐力主定着", d, set.grade);
  if (end == 1) {
    q.left = anchorage;
    q.joints = Currency::fromInt(1);
  } else {
    q.right = anchorage;
    // The length is already negative, so it is negated back to give the stock lookup the real bar
    // length: 0.70 with an anchorage of 0.50 asks for 1.20.
    if (end == 2) q.joints = run.stockJoints(d, -q.length + anchorage);
  }
  q.lap = q.joints != Currency() ? run.standardsLength("普通主継手", "耐力主継手", d, set.grade) : Currency();
  // One bar more than the spaces, unless the standard's count type 1 asks for rounding up only.
  q.bars = up(countingWidth(run), set.pitch) + (asInt(run.standard("本数算出タイプ")) == 1 ? 0 : 1);
  result::ResultRow r = body_.barRow(run, body_.names_.Tekkin_Meisyo(10, 7), set.grade, d);
  body_.closeWith(run, r, q, places, multiple(run));
  run.results.write(r);
}

// Width stops stand on a square grid, so the count is the product of the whole spaces each way:
// 2.0 by 1.3 at a pitch of 0.6 gives 3 × 2 = 6. Each is as long as the wall is thick and has no
// anchorage, so the negative length alone makes the row a deduction.
void OpeningBars::Habadome_Gen(WallRun& run) {
  const WallRecord& w = run.wall;
  const Currency p = widthStopPitch(w);
  if (p == Currency()) return;
  const Element& e = run.element();
  const int shape = e.kind == Kind::Shaped ? shapeNumber(e.shape).value_or(0) : 0;
  Currency x, y;
  if (e.kind != Kind::Shaped) x = e.width, y = e.height;
  else if (shape == 13) x = y = countingWidth(run);
  else if (shape > 0) x = countingWidth(run), y = e.height;
  BodyBars::Quantities q;
  q.length = -marume(w.thickness, 2);
  q.bars = down(x.toDouble() / p.toDouble()) * down(y.toDouble() / p.toDouble());
  result::ResultRow r = body_.barRow(run, body_.names_.Tekkin_Meisyo(10, 12), text(w, "巾止材種"), whole(w, "巾止径"));
  body_.closeWith(run, r, q, 1, multiple(run));
  // A row of no quantity is not kept (and takes no 連番).
  if (asCurrency(r[col("鉄筋数量")]) != Currency()) run.results.write(r);
}

// Gives back the welds of the bar row written just before. Ten bars with 2 welds each, 2 places
// and a multiplier of 3 give -120; a last count of zero writes no row.
void OpeningBars::Kaikou_YousetuGen(WallRun& run, int weldsPerBar) {
  const LastBars& last = body_.last();
  if (last.bars == 0) return;
  result::ResultRow r = run.resultRow(5);
  r[col("溶接コード")] = std::string("D");
  r[col("溶接径")] = std::int64_t{last.diameter};
  r[col("溶接本数１")] = -last.bars;
  r[col("溶接本数２")] = std::int64_t{weldsPerBar};
  r[col("溶接個所")] = last.places;
  r[col("溶接倍数")] = last.multiple;
  r[col("溶接数量")] = exactProduct({last.multiple, last.places, std::int64_t{weldsPerBar}, -last.bars});
  run.results.write(r);
}

// Adds cap bars across the wall thickness along one free edge, as positive quantities. Modes 1 and
// 2 count along the height, 3 and 4 along the width; 2 and 4 serve one set of a pair and so use
// twice the pitch. A height of 2.0 at 0.2 gives 10 bars for one diameter and 5 for each of a pair.
void OpeningBars::Cap(WallRun& run, int item, const BarSet& set, int mode) {
  const WallRecord& w = run.wall;
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  const int d = set.diameter;
  BodyBars::Quantities q;
  q.length = marume(w.thickness, 2);
  const std::string rule = shell::trimSpaces(text(w, "キャップ定着長さ", 4));
  q.left = q.right = Currency::fromDouble(shell::lookups::Teichaku_Len2(common::settingsOr(run.anchorage), rule,
                                                                        static_cast<std::uint8_t>(d), w.concrete, set.grade));
  q.joints = run.stockJoints(d, q.length + q.left + q.right);
  q.lap = q.joints != Currency() ? run.standardsLength("普通主継手", "耐力主継手", d, set.grade) : Currency();
  const Currency we = countingWidth(run);
  const bool circle = e.kind == Kind::Shaped && shapeNumber(e.shape) == 13;
  const Currency side = circle ? we : e.height;
  // A zero pitch would divide by zero; skipping the count leaves no bars, and the row is then
  // dropped below.
  if (set.pitch != Currency()) {
    const Currency twice = set.pitch * std::int64_t{2};
    if (mode == 1) q.bars = up(side, set.pitch);
    else if (mode == 2) q.bars = up(side, twice);
    else if (mode == 3) q.bars = up(we, set.pitch);
    else if (mode == 4) q.bars = up(we, twice);
  }
  result::ResultRow r = body_.barRow(run, body_.names_.Tekkin_Meisyo(10, item), set.grade, d);
  body_.closeWith(run, r, q, t.faces == "  " ? 1 : t.facesN, multiple(run));
  if (asCurrency(r[col("鉄筋数量")]) != Currency()) run.results.write(r);
}

namespace {

int item(BarKind kind) { return kind == BarKind::Vertical ? 13 : kind == BarKind::Horizontal ? 14 : 15; }
const char* anchorGroup(BarKind kind, bool shear) {
  if (kind == BarKind::Vertical) return shear ? "耐力開定着縦" : "普通開定着縦";
  if (kind == BarKind::Horizontal) return shear ? "耐力開定着横" : "普通開定着横";
  return shear ? "耐力開定着斜" : "普通開定着斜";
}

}  // namespace

// Writes one row of bars around an opening. The count comes straight from the wall list and is not
// worked out from a pitch, and the length is positive because these bars are added. Letters other
// than "B", "L" and "R" leave both ends without anchorage.
void OpeningBars::frameRow(WallRun& run, BarKind kind, const BarSet& set, int count, Currency length, Currency joints, int places,
                           char ends) {
  const int d = set.diameter;
  const Currency g = run.standardsLength(anchorGroup(kind, false), anchorGroup(kind, true), d, set.grade);
  BodyBars::Quantities q;
  q.length = length;
  if (ends == 'B') q.left = q.right = g;
  else if (ends == 'L' || ends == 'R') q.left = g;  // one anchored end is kept on the left
  q.joints = joints;
  // Diagonal bars get no lap length even if a joint count is passed.
  q.lap = joints != Currency() && kind != BarKind::Diagonal ? run.standardsLength("普通コナ継手", "耐力コナ継手", d, set.grade) : Currency();
  q.bars = count;
  result::ResultRow r = body_.barRow(run, body_.names_.Tekkin_Meisyo(10, item(kind)), set.grade, d);
  body_.closeWith(run, r, q, places, multiple(run));
  run.results.write(r);
}

namespace {

// A frame-bar type of 壁基準 that a row reads. The ordinary wall's always decides the joints (and an
// ordinary wall's length), the shear wall's only a shear wall's length: a Null one that is read
// stops the step naming it rather than passing for type 0.
int frameType(const WallRun& run, const char* column, bool read) {
  const platform::db::Value& v = run.standard(column);
  if (!platform::db::isNull(v)) return static_cast<int>(platform::db::asInt(v));
  if (read) throw common::StepError(std::string("壁基準の") + column + "が空です（" + run.where() + "）");
  return 0;
}

// The length type in force: the ordinary wall's, the shear wall's ("T"), else none.
std::optional<int> typeInForce(const WallRun& run, int ordinaryType, int shearType) {
  // Any other mark yields no type, which compares unequal to both 0 and 1, so the callers end up
  // with a length of zero.
  if (run.wall.shearWall == " ") return ordinaryType;
  if (run.wall.shearWall == "T") return shearType;
  return std::nullopt;
}

}  // namespace

// Frame bars of a rectangular opening, placed only at its free sides, so the free-side counts in
// ends_ must be set first. Type 0 makes a bar as long as the opening and type 1 as long as the
// wall.
void OpeningBars::Hokyo(WallRun& run, BarKind kind, const BarSet& set, int count, int ordinaryType, int shearType) {
  // Diagonal bars sit at free corners, and a corner is free when both its sides are: one free side
  // of left and right with both top and bottom free gives 1 × 2 = 2 places.
  const int places = kind == BarKind::Vertical     ? ends_.freeSidesLR
                     : kind == BarKind::Horizontal ? ends_.freeSidesTB
                                                   : ends_.freeSidesLR * ends_.freeSidesTB;
  if (count == 0 || places == 0) return;
  const Element& e = run.element();
  const Element* w = host(run);
  const auto type = typeInForce(run, ordinaryType, shearType);
  Currency length;
  if (kind == BarKind::Vertical && type == 0) length = e.height;
  else if (kind == BarKind::Vertical && type == 1) length = w ? w->clearHeight : Currency();
  else if (kind == BarKind::Horizontal && type == 0) length = e.width;
  else if (kind == BarKind::Horizontal && type == 1) length = w ? w->length : Currency();
  Currency joints;
  // A vertical bar through the wall has one fixed joint, while a horizontal one takes as many as
  // the stock length requires for the bar with its anchorage at both ends.
  if (kind == BarKind::Vertical && ordinaryType == 1) joints = Currency::fromInt(1);
  if (kind == BarKind::Horizontal && ordinaryType == 1) {
    const Currency g = run.standardsLength(anchorGroup(kind, false), anchorGroup(kind, true), set.diameter, set.grade);
    joints = run.stockJoints(set.diameter, length + g * std::int64_t{2});
  }
  frameRow(run, kind, set, count, length, joints, places, 'B');
}

// Writes one line of a shaped opening's frame. The caller's length and places stand as given,
// except that a circle's vertical and horizontal bars can have the length replaced by their type.
void OpeningBars::Kaikou_Hokyo_Keijou(WallRun& run, BarKind kind, const BarSet& set, int count, int ordinaryType, int shearType,
                                      Currency length, int places, char ends) {
  if (count == 0 || places == 0) return;
  const Element& e = run.element();
  Currency joints;
  // The circle's frame bars may run through the wall, as a rectangular opening's.
  if (shapeNumber(e.shape) == 13 && kind != BarKind::Diagonal) {
    const Element* w = host(run);
    const auto type = typeInForce(run, ordinaryType, shearType);
    const bool vertical = kind == BarKind::Vertical;
    // Type 0 keeps the diameter passed in, type 1 takes the host wall's clear height or length,
    // and any other type, or no host, gives zero.
    if (type != 0) length = type == 1 && w ? (vertical ? w->clearHeight : w->length) : Currency();
    if (vertical && ordinaryType == 1) joints = Currency::fromInt(1);
    if (!vertical && ordinaryType == 1) {
      const Currency g = run.standardsLength(anchorGroup(kind, false), anchorGroup(kind, true), set.diameter, set.grade);
      // The stock length counts an anchorage only for ends that have one: two for "B", none for
      // "N", one for the remaining letters.
      joints = run.stockJoints(set.diameter, length + g * std::int64_t{ends == 'B' ? 2 : ends == 'N' ? 0 : 1});
    }
  }
  frameRow(run, kind, set, count, length, joints, places, ends);
}

// A blank entry takes the number of corners worked out by the caller; an entered digit replaces
// it, so an entered 0 suppresses the wires even at free corners.
void OpeningBars::wire(WallRun& run, const std::string& code, const std::string& placesText, const char* field,
                       std::int64_t fallback) {
  const std::int64_t n =
      placesText == " " ? fallback : static_cast<std::int64_t>(common::fieldNumber(placesText, field, 0, 9, [&] { return run.where(); }).value_or(0));
  // No wire places: no row (and no number).
  if (n == 0) return;
  const std::int64_t m = multiple(run);
  result::ResultRow r = run.resultRow(6);
  r[col("ワイヤーコード")] = code;
  r[col("ワイヤー本数１")] = std::int64_t{1};
  r[col("ワイヤー本数２")] = n;
  r[col("ワイヤー個所")] = std::int64_t{1};
  r[col("ワイヤー倍数")] = m;
  r[col("ワイヤー数量")] = exactProduct({m, std::int64_t{1}, n, std::int64_t{1}});
  run.results.write(r);
}

// For a rectangle, free sides left and right times free sides top and bottom is the number of free
// corners; both free each way give 4.
void OpeningBars::Wire_Add(WallRun& run, const std::string& code, const std::string& placesText, const char* field) {
  wire(run, code, placesText, field, std::int64_t{ends_.freeSidesLR} * ends_.freeSidesTB);
}

// Shaped openings can have more points than a rectangle's four corners, so the fallback is counted
// from the shape's own point table.
void OpeningBars::Wire_Add_Keijou(WallRun& run, const std::string& code, const std::string& placesText, const char* field) {
  wire(run, code, placesText, field, Kaikou_Kadosu(Setuzoku_Pattern(run.row()), run.element().shape));
}

// Runs for rectangular and shaped openings alike. The deductions depend on the area and the caps
// on a project setting, each independent of the other; the frame bars and wires in between are for
// rectangular openings only.
void OpeningBars::Kaikou_Tekkin(WallRun& run, const BodyBarResult& wallResult) {
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  const WallRecord& w = run.wall;
  const std::string where = run.where();
  // Has to be taken over before the horizontal bars are handled, because their joint deduction
  // reads it.
  lapCount_ = wallResult.lastLapCount;
  const int shape = e.kind == Kind::Shaped ? shapeNumber(e.shape).value_or(0) : 0;
  Currency area;
  if (shape >= 1 && shape <= 8) area = e.width * e.height - e.a * e.b;
  else if (shape == 9 || shape == 11) area = e.width * e.height + e.a * e.b - e.width * e.b;
  else if (shape == 10 || shape == 12) area = e.width * e.height + e.a * e.b - e.height * e.a;
  // The circle's area is radius squared times 3.14, so a radius of 0.5 gives 0.785. Plain
  // openings, and shapes without a valid number, use width times height.
  area = shape == 13 ? exactProduct({e.width, e.width, result::exact("3.14")}) : shape == 0 ? exactProduct({e.width, e.height}) : round2(area);
  const auto* threshold = shell::lookups::ProjectConditions::field(run.conditions.stock, "減分鉄筋");
  const bool roundUpOnly = asInt(run.standard("本数算出タイプ")) == 1;
  auto welds = [&](const std::string& code, const char* name) {
    if (code == " ") return;
    Kaikou_YousetuGen(run, static_cast<int>(common::fieldNumber(code, name, 0, 9, where).value_or(0)));
  };
  // Nothing is deducted without a threshold, and an area exactly equal to it is not deducted
  // either.
  if (threshold && !platform::db::isNull(*threshold) && area > asCurrency(*threshold)) {
    const TakeoffRow* h = hostRow(run);
    const EdgeMembers m = h ? EdgeMembers::of(*h) : EdgeMembers{};
    // Clears what the previous opening left. The free-side counts are cleared too, so they may
    // only be filled after this block.
    ends_ = {};
    // The flags are the reverse of the wall's own: at an opening "W" counts as a connection, while
    // "X" closes the side without anchorage. The members come from the host wall's row, or are
    // blank without a host.
    const bool top = Chk_SetuzokuUe(run, t.top, m, false, true), bottom = Chk_SetuzokuSita(run, t.bottom, m, false, true);
    if (top) ends_.vertical = bottom ? 2 : 1;
    else if (bottom) ends_.vertical = 1, ends_.bottomOnly = true;
    // Only "X" takes a bar off here, not a blank side. With the normal count type, no "X" gives 1,
    // one gives 0 and two give -1.
    ends_.verticalAdjust = 1 - (t.left == "X") - (t.right == "X") - roundUpOnly;
    const bool left = Chk_SetuzokuHidari(run, t.left, m, true), right = Chk_SetuzokuMigi(run, t.right, m, true);
    if (left) ends_.horizontal = right ? 2 : 1, ends_.leftOnly = !right;
    else if (right) ends_.horizontal = 1;
    ends_.horizontalAdjust = 1 - (t.top == "X") - (t.bottom == "X") - roundUpOnly;
    mainBars(w, "縦筋外", "縦筋内", 1, [&](int item, const BarSet& s, int type, int places) {
      Kaikou_TatekinGen(run, body_.names_.Tekkin_Meisyo(10, item), s, type, places);
      // Called inside the loop so that each set of a pair gets its own weld row while its bars are
      // still the last row.
      welds(t.weldVertical, "溶接縦タイプ");
    });
    mainBars(w, "横筋外", "横筋内", 4, [&](int item, const BarSet& s, int type, int places) {
      Kaikou_Yoko_Gen(run, body_.names_.Tekkin_Meisyo(10, item), s, type, places);
      welds(t.weldHorizontal, "溶接横タイプ");
    });
    auto edgeRows = [&](const EndFields& f, int places) {
      const bool toBottom = connected(t.bottom), toTop = connected(t.top);
      // Type 3 stands for both edges and writes the top before the bottom; an edge with no
      // connection has no end bars to give back.
      if (f.type == 1 && toBottom) Jouge_Gen(run, 1, f.set, f.length, places);
      if (f.type == 2 && toTop) Jouge_Gen(run, 2, f.set, f.length, places);
      if (f.type == 3 && toTop) Jouge_Gen(run, 2, f.set, f.length, places);
      if (f.type == 3 && toBottom) Jouge_Gen(run, 1, f.set, f.length, places);
    };
    endBarFaces(w, edgeRows);
    // Width stops are taken back only if the wall result says that the wall itself received them.
    if (whole(w, "巾止径") > 0 && wallResult.widthStop) Habadome_Gen(run);
  }
  if (e.kind == Kind::Opening) {
    ends_.freeSidesLR = !connected(t.left) + !connected(t.right);
    ends_.freeSidesTB = !connected(t.top) + !connected(t.bottom);
    auto set = [&](const char* g) { return BarSet{text(w, std::string("開口") + g + "材種"), whole(w, std::string("開口") + g + "径"), {}}; };
    auto count = [&](const char* g) { return whole(w, std::string("開口") + g + "本数"); };
    const bool shearWall = run.wall.shearWall == "T";
    // The shear wall's type is required only when this is a shear wall, so an ordinary wall is not
    // stopped by an empty one.
    auto type = [&](const char* c, bool shear) { return frameType(run, c, !shear || shearWall); };
    if (whole(w, "開口縦径") > 0) Hokyo(run, BarKind::Vertical, set("縦"), count("縦"), type("普通開口縦タイプ", false), type("耐力開口縦タイプ", true));
    if (whole(w, "開口横径") > 0) Hokyo(run, BarKind::Horizontal, set("横"), count("横"), type("普通開口横タイプ", false), type("耐力開口横タイプ", true));
    if (whole(w, "開口斜径") > 0) Hokyo(run, BarKind::Diagonal, set("斜"), count("斜"), 0, 0);
    if (t.wire1Kind != " ") Wire_Add(run, t.wire1Kind, t.wire1Places, "ワイヤ１個所");
    if (t.wire2Kind != " ") Wire_Add(run, t.wire2Kind, t.wire2Places, "ワイヤ２個所");
  }
  const auto& info = run.conditions.info;
  if (!info.empty() && info.columnIndex("開口キャップ筋フラグ") >= 0 && asInt(info[0]["開口キャップ筋フラグ"]) == 1) {
    auto caps = [&](const char* group, int item, int one, int pair) {
      const std::string g = std::string("キャップ") + group;
      const BarSet a{text(w, g + "材種１"), whole(w, g + "径１"), pitch(w, g + "ピッチ")};
      const BarSet b{text(w, g + "材種２"), whole(w, g + "径２"), a.pitch};
      // A group without a first diameter writes nothing, even if a second one is entered.
      if (a.diameter == 0) return;
      if (b.diameter == 0) return Cap(run, item, a, one);
      // The larger diameter goes first and equal diameters keep their order; both sets share the
      // first set's pitch and are counted at twice that pitch.
      Cap(run, item, b.diameter > a.diameter ? b : a, pair);
      Cap(run, item, b.diameter > a.diameter ? a : b, pair);
    };
    if (!connected(t.top)) caps("水平", 23, 3, 4);
    if (!connected(t.bottom)) caps("水平", 23, 3, 4);
    if (!connected(t.left)) caps("垂直", 24, 1, 2);
    if (!connected(t.right)) caps("垂直", 24, 1, 2);
  }
}

// The deductions and caps come first through Kaikou_Tekkin, then one row for each line of the
// shape that has bars and places, then the diagonal bars and the wires.
void OpeningBars::shaped(WallRun& run, const BodyBarResult& wallResult, int shape) {
  Kaikou_Tekkin(run, wallResult);
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  const WallRecord& w = run.wall;
  const std::string pattern = Setuzoku_Pattern(t);
  // Only the circle's frame bars read their types (the others are as long as the caller says).
  const bool circle = shapeNumber(e.shape) == 13, shearWall = run.wall.shearWall == "T";
  // Only a circle insists on a filled type; for the other shapes an empty one passes as 0, since
  // their lengths come from the table.
  auto type = [&](const char* c, bool shear) { return frameType(run, c, circle && (!shear || shearWall)); };
  const Currency two = Currency::fromInt(2);
  auto extent = [&](Extent x) {
    switch (x) {
      case Extent::H: return e.height;
      case Extent::B: return e.b;
      case Extent::HLessB: return e.height - e.b;
      case Extent::HalfHLessB: return (e.height - e.b) / two;
      case Extent::W: return e.width;
      case Extent::A: return e.a;
      case Extent::WLessA: return e.width - e.a;
      case Extent::HalfWLessA: return (e.width - e.a) / two;
      case Extent::TwoW: return e.width * std::int64_t{2};
    }
    return Currency();
  };
  for (const BarLine& line : shapeLines(shape)) {
    const bool vertical = line.kind == BarKind::Vertical;
    const char* g = vertical ? "縦" : "横";
    if (whole(w, std::string("開口") + g + "径") == 0) continue;
    const int places = linePlaces(line, pattern);
    // Skipping here also keeps the types from being read, so an empty type stops the step only
    // when a circle really has a bar to place.
    if (places == 0) continue;
    const BarSet set{text(w, std::string("開口") + g + "材種"), whole(w, std::string("開口") + g + "径"), {}};
    Kaikou_Hokyo_Keijou(run, line.kind, set, whole(w, std::string("開口") + g + "本数"),
                        type(vertical ? "普通開口縦タイプ" : "普通開口横タイプ", false), type(vertical ? "耐力開口縦タイプ" : "耐力開口横タイプ", true),
                        extent(line.length), places, line.ends);
  }
  if (whole(w, "開口斜径") != 0) {
    const BarSet set{text(w, "開口斜材種"), whole(w, "開口斜径"), {}};
    // The circle's diagonal bars are as long as its diameter; the others' are their anchorage.
    const Currency length = shape == 13 ? e.width * std::int64_t{2} : Currency();
    // Diagonal bars stand at the free points of the shape, the same count that the wires fall back
    // on.
    Kaikou_Hokyo_Keijou(run, BarKind::Diagonal, set, whole(w, "開口斜本数"), 0, 0, length, Kaikou_Kadosu(pattern, e.shape), 'B');
  }
  if (t.wire1Kind != " ") Wire_Add_Keijou(run, t.wire1Kind, t.wire1Places, "ワイヤ１個所");
  if (t.wire2Kind != " ") Wire_Add_Keijou(run, t.wire2Kind, t.wire2Places, "ワイヤ２個所");
}

}  // namespace estimator::calc::wall::body
