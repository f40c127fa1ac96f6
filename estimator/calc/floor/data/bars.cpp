// The main bars of the S and W arrangements and the formulas of a detail row: its length,
// anchorage, laps and count, each chosen by a small type code.
#include <cmath>

#include "estimator/calc/floor/data/floor_data.h"
#include "estimator/calc/result/quantity.h"

namespace estimator::calc::floor::data {

using result::marume;
using shell::lookups::ProjectConditions;

namespace {

enum End { A, F };

// The ends of a direction's bars by 片持指示: anchored at a supported side, free at the others.
std::optional<std::pair<End, End>> ends(int cantilever, int direction) {
  // The index is the cantilever code. In each pair A stands before F, so a single anchored end is
  // the first one; anchorage type 9 relies on this when it fills left alone.
  static constexpr std::pair<End, End> d1[] = {{A, A}, {A, F}, {A, F}, {A, F}, {F, F}, {A, A}};
  static constexpr std::pair<End, End> d2[] = {{A, A}, {F, F}, {A, F}, {A, A}, {A, F}, {A, F}};
  if (cantilever < 0 || cantilever > 5) return std::nullopt;
  return direction == 1 ? d1[cantilever] : d2[cantilever];
}

// The free edges across the width over which a direction's bars are spread.
int freeEdges(int cantilever, int direction) {
  // Each entry is the number of F ends that the other direction has in the tables of ends: code 1
  // gives direction 2 {F, F}, hence the 2 here for direction 1. The two sets of tables must change
  // together.
  static constexpr int d1[] = {0, 2, 1, 0, 1, 1};
  static constexpr int d2[] = {0, 1, 1, 1, 2, 0};
  if (cantilever < 1 || cantilever > 5) return 0;
  return direction == 1 ? d1[cantilever] : d2[cantilever];
}

Currency ceilWhole(Currency v) { return marume(v, 0, shell::kRoundUp); }

struct Bar {
  std::string grade;
  int d = 0;
};

// Evaluates the type codes of a detail row for the direction now in run.dir. It holds references
// only, so it is cheap to make for each row, but it must not outlive the run, and Houkou_Set must
// have filled run.dir before a formula is called.
class Formulas {
 public:
  explicit Formulas(FloorDataRun& run) : run_(run), dir_(run.dir) {}

  // The prefix picks the settings of the mat slab (element 2) or of the other slabs: 上定着 is looked
  // up as 礎上定着 or as ス上定着.
  std::string stem(const char* role) const { return std::string(run_.list.element == 2 ? "礎" : "ス") + role; }
  Currency group(const char* role, const Bar& b) const { return run_.groupLength(stem(role), b.d, b.grade); }
  Currency extra(bool top, const Bar& b) const {
    const int c = run_.barClass(b.grade);
    // Only classes 0 (the 丸 settings) and 1 (the 異 settings) have an extra length; a grade of
    // another class gets 0 without a lookup.
    if (c != 0 && c != 1) return Currency();
    return group(top ? (c == 1 ? "上余長異" : "上余長丸") : (c == 1 ? "下余長異" : "下余長丸"), b);
  }
  bool flag(const char* column) const {
    const auto* v = ProjectConditions::field(run_.conditions.info, column);
    // A missing column or a Null counts as set; only a stored 0 turns the flag off.
    return !v || platform::db::isNull(*v) || platform::db::asInt(*v) != 0;
  }
  Currency support() const { return dir_.direction == 1 ? run_.row.supportShort : run_.row.supportLong; }
  Currency s2(const Bar& b) const {
    return run_.anchorage ? shell::lookups::TeichakuGroup_Len(*run_.anchorage, 1, "2", 0, Currency(), static_cast<std::uint8_t>(b.d),
                                                               run_.list.strength, b.grade)
                          : Currency();
  }

  // Takes k panels of centre span c, clear span n and end zone e. With c 6.0, n 5.5 and k 3, type
  // 1 gives 18.0 - 0.5 = 17.5, the run between the outer support faces. With e 1.5, type 4 gives
  // (5.5 - 3.0) * 3 = 7.5, the middle parts alone. An unknown type gives 0.
  Currency length(int type, const Bar& b) const {
    const std::int64_t k = dir_.panels;
    const Currency c = dir_.centre, n = dir_.clear, e = dir_.endZone;
    switch (type) {
      case 1: return c * k - (c - n);
      case 2: return c * k - (c - n) + run_.list.thickness * k;
      case 3: return (e + extra(true, b)) * (k * 2);
      case 4: return (n - e * std::int64_t{2}) * k;
      case 5: return (e + extra(false, b)) * (k * 2);
      default: return Currency();
    }
  }

  // Returns the total and splits it into left and right. Some branches leave one or both sides
  // unwritten, so the caller must pass them in as zero.
  Currency anchorage(int type, const Bar& b, Currency& left, Currency& right) const {
    const Currency two = Currency::fromInt(2);
    const auto halves = [&](Currency total) {
      left = total / two;
      // Taking the rest instead of halving twice keeps left + right equal to the total even when
      // the division rounds.
      right = total - left;
      return total;
    };
    // A side length left at 0 tells the caller to halve the total itself; otherwise both sides
    // take that length.
    const auto bottom = [&](Currency& sideLength) {
      if (run_.list.element == 2 && flag("Ｈ22礎版下定着フラグ床資料")) {
        sideLength = support() + s2(b);
        return sideLength * std::int64_t{2};
      }
      sideLength = Currency();
      return group("下定着", b) * std::int64_t{2};
    };
    const auto spread = [&](Currency base) {
      // Adds the support widths that lie between the panels. With centre - clear 0.5, 3 panels and
      // a base of 0.6, the total is 0.6 + 1.0 = 1.6, all of it put on the left. With one panel
      // nothing is added and the base is halved, 0.3 to each side.
      const Currency run = (dir_.centre - dir_.clear) * (std::int64_t{dir_.panels} - 1);
      const Currency total = base + run;
      if (run != Currency()) {
        left = total;
        right = Currency();
        return total;
      }
      return halves(total);
    };
    switch (type) {
      case 6: return halves(group("上定着", b) * std::int64_t{2});
      case 7: {
        Currency side;
        const Currency total = bottom(side);
        if (side != Currency()) {
          left = right = side;
          return total;
        }
        return halves(total);
      }
      case 8: {
        const auto e = ends(run_.list.cantilever, dir_.direction);
        if (!e || run_.list.cantilever == 0) return Currency();
        const bool h22 = flag("Ｈ22片持スラブ上定着フラグ床資料");
        const Currency anchored = h22 ? support() + s2(b) : run_.groupLength("片上定着", b.d, b.grade);
        const Currency t = run_.list.thickness;
        if (e->first == A && e->second == A) {
          if (h22) {
            left = right = anchored;
            return anchored * std::int64_t{2};
          }
          return halves(anchored * std::int64_t{2});
        }
        // A free end takes the slab thickness in place of an anchorage: with 0.40 anchored and a
        // thickness of 0.15, {A, F} gives 0.55 and {F, F} gives 0.30.
        left = e->first == A ? anchored : t;
        right = e->second == A ? anchored : t;
        return left + right;
      }
      case 9: {
        const auto e = ends(run_.list.cantilever, dir_.direction);
        if (!e || run_.list.cantilever == 0) return Currency();
        const Currency a = run_.groupLength("片下定着", b.d, b.grade);
        if (e->first == A && e->second == A) return halves(a * std::int64_t{2});
        if (e->first == F && e->second == F) return Currency();
        left = a;
        return a;
      }
      case 10: return spread(group("上定着", b) * std::int64_t{2});
      case 11: return halves(extra(true, b) * std::int64_t{2});
      case 12: {
        Currency side;
        return spread(bottom(side));
      }
      case 13: return halves(extra(false, b) * std::int64_t{2});
      default: return Currency();
    }
  }

  Currency joints(int type, const Bar& b, Currency length, Currency anchorage) const {
    const auto s = run_.stock.choose(b.d);
    // cut below dereferences s and divides by the stock length, so a branch must test noStock
    // before it calls cut. Unlike the run's own stockJoints, a stock length of 0 gives no laps
    // here and does not stop the step.
    const bool noStock = !s || s->stock == Currency();  // no stock length, no laps
    const auto cut = [&](Currency v) { return marume(v / s->stock, 0, shell::kRoundDown); };
    const std::int64_t kx = dir_.otherPanels;
    if (type == 17 || type == 19) {
      if (noStock) return Currency();
      const bool top = type == 17;
      const Currency a = group(top ? "上定着" : "下定着", b), x = extra(top, b), e = dir_.endZone;
      if (dir_.panels == 1) return cut(e + a) * (kx * 2);
      return cut(e + a + x) * (kx * 2) + cut((e + x) * std::int64_t{2} + dir_.centre - dir_.clear) * (kx - 1);
    }
    if (type == 18) return noStock ? Currency() : cut(length + anchorage) * kx;
    if (type != 16) return Currency();
    if (dir_.panels == 1) {
      if (!s || s->stock == Currency()) return Currency();  // no stock length, no laps
      return marume((length + anchorage) / s->stock, 0, shell::kRoundDown);
    }
    // Over several panels the laps come from the standard settings and not from the stock length.
    // With 0.5 for the first, 0.5 per span, a joint span of 4.0 and a clear span of 9.0, a panel
    // has 0.5 * 2 + 0.5 = 1.5 laps, and 3 panels have 4.5.
    const bool mat = run_.list.element == 2;
    const Currency first = run_.standardMoney(mat ? "礎版継手箇所１" : "継手箇所１");
    const Currency second = run_.standardMoney(mat ? "礎版継手箇所２" : "継手箇所２");
    const Currency span = run_.standardMoney(mat ? "礎版継手床長" : "継手床長");
    // A joint span of 0 means no per-length joints.
    const Currency perSpan = span == Currency() ? Currency() : second * marume(dir_.clear / span, 0, shell::kRoundDown);
    return (perSpan + first) * std::int64_t{dir_.panels};
  }

  Currency jointLength(int type, const Bar& b, Currency joints) const {
    if (joints <= Currency()) return Currency();
    if (type == 14) return group("上継手", b);
    if (type == 15) return group("下継手", b);
    return Currency();
  }

  // The count of an S/W position; nothing when its pitch is 0.
  std::optional<Currency> count(int type, int strip, int mark, int face, const Bar& b) const {
    const BarSet& middle = dir_.bars[static_cast<std::size_t>(face - 1)][1];
    const BarSet& column = dir_.bars[static_cast<std::size_t>(face - 1)][2];
    const Currency p = (type == 21 && strip == 2) ? column.pitch : middle.pitch;
    // The test must precede the divisions below. A missing bar (diameter 0) is passed over
    // silently, while a real bar without a pitch leaves a note; in both cases position writes no
    // row.
    if (p == Currency()) {
      if (b.d != 0)
        run_.notes.push_back(std::string(dir_.direction == 1 ? "短辺" : "長辺") + (face == 1 ? "上" : "下") +
                             (strip == 2 && type == 21 ? "柱列" : "中央") + "ピッチが 0 です（" + run_.where() + "）");
      return std::nullopt;
    }
    const Currency nx = dir_.otherClear, e = dir_.endZone;
    Currency single;
    bool doubled = false;
    switch (type) {
      case 20: single = ceilWhole(nx / p) + Currency::fromInt(1); break;
      case 21:
        if (strip == 2) {
          // The column strip keeps the bars on both of its edges, and the middle part leaves them
          // out so that none is counted twice. With a clear width of 6.0, end zones of 1.5 and
          // both pitches 0.2, a strip has 8 + 1 = 9 bars, the two strips 18, and the middle 15 - 1
          // = 14.
          single = ceilWhole(e / p) + Currency::fromInt(1);
          doubled = true;
        } else {
          single = ceilWhole((nx - e * std::int64_t{2}) / p) - Currency::fromInt(1);
        }
        break;
      case 22:
        if (run_.list.cantilever < 1 || run_.list.cantilever > 5) return Currency();
        // A free edge takes away one bar: a width of 4.0 at pitch 0.2 gives 20 + 1 = 21 bars, and
        // 19 with two free edges.
        single = ceilWhole(nx / p) + Currency::fromInt(1 - freeEdges(run_.list.cantilever, dir_.direction));
        break;
      default: return Currency();
    }
    // Of a pair, mark 1 takes the odd bar: 21 bars split into 11 and 10. This comes before the
    // doubling, because each strip is split on its own: 9 becomes 5 and 4, then 10 and 8 over both
    // strips.
    if (mark != 0) single = marume(single / Currency::fromInt(2), 0, mark == 1 ? shell::kRoundUp : shell::kRoundDown);
    if (doubled) single = single * std::int64_t{2};
    return single * std::int64_t{dir_.otherPanels};
  }

 private:
  FloorDataRun& run_;
  const Direction& dir_;
};

// Codes that select a branch in Formulas: length 1 to 5, anchorage 6 to 13, jointLength 14 and 15,
// joints 16 to 19, count 20 to 22. A code outside a method's own cases yields 0 rather than an
// error. writeBar is handed its count ready-made and does not look at the count code.
struct Types {
  int length, anchorage, joint, jointLength, count;
};

std::string barName(const FloorDataRun& run, int item) {
  return run.barNames ? run.barNames->Tekkin_Meisyo(9, item) : std::string();
}

// One detail row of a bar with its count; keepZero false discards a row that counts no bar
// (after it has used its 枝番 and reached the groups).
void writeBar(FloorDataRun& run, int item, const Bar& b, const Types& t, Currency count, bool keepZero) {
  const Formulas f(run);
  DetailRow d;
  d.name = barName(run, item);
  d.grade = b.grade;
  d.diameter = b.d;
  // The order matters: the joints are worked out from the rounded length and anchorage, and the
  // lap length from the rounded joints. The anchorage call also fills left and right.
  d.length = marume(f.length(t.length, b), 2);
  d.anchorage = marume(f.anchorage(t.anchorage, b, d.left, d.right), 2);
  d.joints = result::marume2(f.joints(t.joint, b, d.length, d.anchorage), 2, shell::kRoundHalfUp);
  d.jointLength = marume(f.jointLength(t.jointLength, b, d.joints), 2);
  d.count = marume(count, 2);
  run.completeDetail(d);
  run.writeDetail(d, keepZero || d.count != Currency());
}

// One S/W position: a pair written larger bar first, or bar 1 alone.
void position(FloorDataRun& run, const Types& t, int face, int zone) {
  const BarSet& s = run.dir.bars[static_cast<std::size_t>(face - 1)][static_cast<std::size_t>(zone)];
  const int item = (face == 1 ? 1 : 3) + (run.dir.direction == 1 ? 0 : 1);
  const int strip = zone == 2 ? 2 : 1;
  const auto write = [&](const Bar& b, int mark) {
    const auto n = Formulas(run).count(t.count, strip, mark, face, b);
    if (n) writeBar(run, item, b, t, *n, true);
  };
  const Bar one{s.grade1, s.d1}, two{s.grade2, s.d2};
  if (s.d2 != 0) {
    // The larger bar gets mark 1 and so the odd bar of the count; with equal diameters bar 1 goes
    // first. For 10 and 13 with 21 bars, 13 is written first with 11, then 10 with 10.
    const bool firstLarger = s.d1 >= s.d2;
    write(firstLarger ? one : two, 1);
    write(firstLarger ? two : one, 2);
  } else {
    write(one, 0);
  }
}

void swArrangement(FloorDataRun& run, bool doubleLayer) {
  const bool cantilever = run.list.cantilever != 0;
  // Bar 1 of the top column strip decides for both faces whether column strips are written. Column
  // strips take precedence in the count type, while the anchorage types still follow the
  // cantilever code.
  const bool column = run.dir.bars[0][2].d1 != 0;
  const int count = column ? 21 : (cantilever ? 22 : 20);
  const Types top{1, cantilever ? 8 : 6, 16, 14, count};
  const Types bottom{1, cantilever ? 9 : 7, 16, 15, count};
  position(run, top, 1, 1);
  if (column) position(run, top, 1, 2);
  if (!doubleLayer) return;
  position(run, bottom, 2, 1);
  if (column) position(run, bottom, 2, 2);
}


// The end/middle arrangement of a direction ("E" and blank): per bar kind, continuous,
// end-only, middle-only and (blank only) bent rows on both faces, the column-strip bars no
// continuous row took in, then the pair row of a stepped-up diameter.
class EndMiddle {
 public:
  explicit EndMiddle(FloorDataRun& run) : run_(run), dir_(run.dir), mat_(run.list.element == 2), main_(mat_ ? 1 : 0) {}

  // The order is fixed: rows needs the kinds that collect gathers, and leftovers needs the taken_
  // marks that rows sets through columnPart.
  void write() {
    collect();
    for (const Kind& k : kinds_) rows(k);
    leftovers();
    pairRow();
  }

 private:
  // One grade and diameter with its pitch at the end and middle of both faces, 0 where it does not
  // occur. Keeping both faces together lets rows find bars that can run bent from one face to the
  // other.
  struct Kind {
    Bar bar;
    Currency mainEnd, mainMiddle, secondEnd, secondMiddle;
  };
  struct Pitches {
    Currency mainCont, mainEnd, mainMiddle, secondCont, secondEnd, secondMiddle, bent;
  };

  // Face and zone count from 0 here (zones: end, middle, column strip), whereas position and
  // Formulas::count take the face from 1.
  const BarSet& barsAt(int face, int zone) const { return dir_.bars[static_cast<std::size_t>(face)][static_cast<std::size_t>(zone)]; }
  static bool same(const Bar& a, const std::string& grade, int d) { return a.grade == grade && a.d == d; }

  void collect() {
    for (int face : {0, 1})
      for (int zone : {0, 1}) {
        const BarSet& p = barsAt(face, zone);
        const bool mainFace = face == main_;
        const auto add = [&](const std::string& grade, int d, Currency pitch) {
          if (d == 0) return;
          Kind* k = nullptr;
          for (Kind& x : kinds_)
            if (same(x.bar, grade, d)) k = &x;
          if (!k) {
            kinds_.push_back({{grade, d}, {}, {}, {}, {}});
            k = &kinds_.back();
          }
          Currency& slot = mainFace ? (zone == 0 ? k->mainEnd : k->mainMiddle) : (zone == 0 ? k->secondEnd : k->secondMiddle);
          slot = pitch;
        };
        // Bars of a pair alternate at the stored pitch, so each kind lies at twice that: a pair at
        // 0.1 is two kinds at 0.2. For a single bar, add drops the second call because its
        // diameter is 0.
        add(p.grade1, p.d1, p.d2 != 0 ? p.pitch * std::int64_t{2} : p.pitch);
        add(p.grade2, p.d2, p.pitch * std::int64_t{2});
      }
  }

  static void classify(Currency e, Currency m, Currency& cont, Currency& endOnly, Currency& middleOnly) {
    const Currency zero;
    // Splits the end pitch e and middle pitch m into a continuous part and what is added locally.
    // 0.2 and 0.2 run through; 0.1 and 0.2 give a continuous row at 0.2 plus end bars at 0.2,
    // which together make 0.1 at the ends; 0.15 and 0.2 share no row and stay separate.
    if (e == zero && m == zero) return;
    if (e == zero) middleOnly = m;
    else if (m == zero) endOnly = e;
    else if (e == m) cont = e;
    else if (m == e * std::int64_t{2}) cont = endOnly = m;
    else if (e == m * std::int64_t{2}) cont = middleOnly = e;
    else {
      endOnly = e;
      middleOnly = m;
    }
  }

  bool stripBar(int face, const Bar& b) const {
    const BarSet& c = barsAt(face, 2);
    return (c.d1 != 0 && same(b, c.grade1, c.d1)) || (c.d2 != 0 && same(b, c.grade2, c.d2));
  }

  Currency up(Currency x) const { return marume(x, 0, shell::kRoundUp); }
  // The pitch must not be 0; the callers here test it first.
  Currency across(Currency pitch) const { return up(dir_.middle / pitch) * std::int64_t{dir_.otherPanels}; }

  // The column strip of a face counted into a continuous row of its kind.
  Currency columnPart(int face, const Bar& b) {
    const BarSet& c = barsAt(face, 2);
    // Returning before the marks are set leaves a strip bar without a pitch to leftovers, which
    // reports it.
    if (c.pitch <= Currency() || !stripBar(face, b)) return Currency();
    const Currency pc = c.d1 >= 1 && c.d2 >= 1 ? c.pitch * std::int64_t{2} : c.pitch;
    if (c.d1 != 0 && same(b, c.grade1, c.d1)) taken_[static_cast<std::size_t>(face)][0] = true;
    if (c.d2 != 0 && same(b, c.grade2, c.d2)) taken_[static_cast<std::size_t>(face)][1] = true;
    // Both strips of each panel count: an end zone of 1.5 with a pair at 0.2 gives pc 0.4, 4 bars
    // a strip, and 4 * 6 = 24 for 3 panels.
    return up(dir_.endZone / pc) * (std::int64_t{dir_.otherPanels} * 2);
  }

  void rows(const Kind& k) {
    Pitches p;
    classify(k.mainEnd, k.mainMiddle, p.mainCont, p.mainEnd, p.mainMiddle);
    classify(k.secondEnd, k.secondMiddle, p.secondCont, p.secondEnd, p.secondMiddle);
    // Main-face end bars and second-face middle bars of one kind can be the same bars, bent
    // between the faces. If both are at 0.2, all are bent. If the ends are at 0.1 and the middle
    // at 0.2, the bent ones at 0.2 cover the middle and half of the ends, and straight end bars at
    // 0.2 remain. Pitches in another ratio give no bent bars.
    const Currency x = p.mainEnd, y = p.secondMiddle;
    if (x != Currency() && y != Currency()) {
      if (x == y) {
        p.bent = x;
        p.mainEnd = p.secondMiddle = Currency();
      } else if (y == x * std::int64_t{2}) {
        p.bent = y;
        p.mainEnd = y;
        p.secondMiddle = Currency();
      } else if (x == y * std::int64_t{2}) {
        p.bent = x;
        p.mainEnd = Currency();
        p.secondMiddle = x;
      }
    }
    const bool e = run_.list.swe == "E", blank = run_.list.swe == " ";
    const int d = dir_.direction - 1;
    const int second = 1 - main_;
    // Arrangement E has no bent row, so the bent bars are counted twice as straight ones: with the
    // main-face end row and again with the second-face middle row.
    const auto extraBent = [&]() { return e && p.bent > Currency() ? across(p.bent) : Currency(); };
    const Bar& b = k.bar;
    if (p.mainCont > Currency() || stripBar(main_, b)) {
      Currency n = columnPart(main_, b);
      // The main face counts one bar less than the spaces and the second face below one more: a
      // middle width of 3.0 at 0.2 has 15 spaces, hence 14 and 16 bars a panel.
      if (p.mainCont > Currency()) n += (up(dir_.middle / p.mainCont) - Currency::fromInt(1)) * std::int64_t{dir_.otherPanels};
      writeBar(run_, (mat_ ? 3 : 1) + d, b, {1, mat_ ? 7 : 6, 16, mat_ ? 15 : 14, 23}, n, false);
    }
    if (blank && p.bent > Currency()) writeBar(run_, 5 + d, b, {2, mat_ ? 7 : 6, 16, mat_ ? 15 : 14, 24}, across(p.bent), false);
    if (p.mainEnd > Currency() || (e && p.bent > Currency())) {
      const Currency n = (p.mainEnd > Currency() ? across(p.mainEnd) : Currency()) + extraBent();
      writeBar(run_, (mat_ ? 11 : 7) + d, b, {mat_ ? 5 : 3, mat_ ? 12 : 10, mat_ ? 19 : 17, mat_ ? 15 : 14, 31}, n, false);
    }
    if (p.mainMiddle > Currency())
      writeBar(run_, (mat_ ? 13 : 9) + d, b, {4, mat_ ? 13 : 11, 18, mat_ ? 15 : 14, 26}, across(p.mainMiddle), false);
    if (p.secondCont > Currency() || stripBar(second, b)) {
      Currency n = columnPart(second, b);
      if (p.secondCont > Currency()) n += (up(dir_.middle / p.secondCont) + Currency::fromInt(1)) * std::int64_t{dir_.otherPanels};
      writeBar(run_, (mat_ ? 1 : 3) + d, b, {1, mat_ ? 6 : 7, 16, mat_ ? 14 : 15, 27}, n, false);
    }
    if (p.secondEnd > Currency())
      writeBar(run_, (mat_ ? 7 : 11) + d, b, {mat_ ? 3 : 5, mat_ ? 10 : 12, mat_ ? 17 : 19, mat_ ? 14 : 15, 28}, across(p.secondEnd), false);
    if (p.secondMiddle > Currency() || (e && p.bent > Currency())) {
      const Currency n = (p.secondMiddle > Currency() ? across(p.secondMiddle) : Currency()) + extraBent();
      writeBar(run_, (mat_ ? 9 : 13) + d, b, {4, mat_ ? 11 : 13, 18, mat_ ? 14 : 15, 32}, n, false);
    }
  }

  void leftovers() {
    const int d = dir_.direction - 1;
    for (int face : {0, 1}) {
      const BarSet& c = barsAt(face, 2);
      for (int k : {0, 1}) {
        const Bar b = k == 0 ? Bar{c.grade1, c.d1} : Bar{c.grade2, c.d2};
        // What remains are strip bars whose kind occurs in no end or middle zone, and those
        // columnPart turned away for their pitch.
        if (b.d <= 0 || taken_[static_cast<std::size_t>(face)][static_cast<std::size_t>(k)]) continue;
        const Currency pitch = (k == 0 ? c.d2 : c.d1) != 0 ? c.pitch * std::int64_t{2} : c.pitch;
        if (pitch == Currency()) {
          run_.notes.push_back(std::string(dir_.direction == 1 ? "短辺" : "長辺") + (face == 0 ? "上" : "下") + "柱列ピッチが 0 です（" +
                               run_.where() + "）");
          continue;
        }
        const Currency n = up(dir_.endZone / pitch) * (std::int64_t{dir_.otherPanels} * 2);
        writeBar(run_, (face == 0 ? 1 : 3) + d, b, {1, face == 0 ? 6 : 7, 16, face == 0 ? 14 : 15, face == 0 ? 33 : 34}, n, false);
      }
    }
  }

  void pairRow() {
    Bar best{" ", 0};
    bool any = false;
    for (int face : {0, 1})
      for (int zone : {0, 1, 2}) {
        const BarSet& p = barsAt(face, zone);
        // The strict comparison keeps the first bar found among equal diameters, which settles the
        // grade: top face before bottom, then end, middle and column strip, then bar 1 before bar
        // 2.
        for (const Bar& b : {Bar{p.grade1, p.d1}, Bar{p.grade2, p.d2}})
          if (!any || b.d > best.d) {
            best = b;
            any = true;
          }
      }
    // The grade stays that of the largest bar; only the diameter is raised, so 10 is written as
    // 13.
    best.d = steppedUpDiameter(run_, best.grade, best.d);
    writeBar(run_, 15 + dir_.direction - 1, best, {1, mat_ ? 7 : 6, 16, mat_ ? 15 : 14, 30},
             Currency::fromInt(2 * dir_.otherPanels), false);
  }

  FloorDataRun& run_;
  const Direction& dir_;
  bool mat_;
  int main_;  // the main face: 0 top (slab), 1 bottom (mat slab)
  std::vector<Kind> kinds_;
  std::array<std::array<bool, 2>, 2> taken_{};
};

}  // namespace

// Raises by one step only: 6 becomes 10 or 9 by the grade's class and not 13, and a 6 of another
// class stays 6. Diameters other than 6, 9 and 10 come back unchanged.
int steppedUpDiameter(const FloorDataRun& run, const std::string& grade, int diameter) {
  if (diameter == 6) {
    const auto c = run.storedClass(grade);
    return c == 1 ? 10 : c == 0 ? 9 : 6;
  }
  return diameter == 9 || diameter == 10 ? 13 : diameter;
}

void Tekkin_Keisan(FloorDataRun& run) {
  const std::string& swe = run.list.swe;
  for (int direction : {1, 2}) {
    // Houkou_Set must run first, since both arrangements read run.dir. EndMiddle is made anew for
    // each direction so that its kinds and taken marks start empty.
    Houkou_Set(run, direction);
    if (swe == "S" || swe == "W") swArrangement(run, swe == "W");
    else if (swe == "E" || swe == " ") EndMiddle(run).write();
  }
  // Runs once after both directions, even when the arrangement code matched none of the branches
  // above and no main bar was written.
  specialBars(run);
}

}  // namespace estimator::calc::floor::data
