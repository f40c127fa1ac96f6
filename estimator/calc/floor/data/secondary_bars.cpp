// The bars after the main bars, in the order their rows are numbered: haunch and haunch
// secondary bars of a mat slab, width-stop bars, cantilever reinforcement, receiver bars, and the
// diagonal and tie bars of a slab haunch.
#include <cmath>

#include "estimator/calc/floor/data/floor_data.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::floor::data {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using result::marume;
using shell::trimSpaces;

namespace {

// Whole millimetres from the list to metres: 150 becomes 0.15.
Currency mm(std::int64_t v) { return Currency::fromInt(v) / Currency::fromInt(1000); }
// A sloped bar's length: the root itself rounded to cm (holding it at four decimals first would
// round a root just below a half up).
Currency root(Currency a, Currency b) {
  return Currency::fromDouble(shell::Marume(std::sqrt((a * a + b * b).toDouble()), 2, shell::kRoundHalfUp));
}
// Used for counts of bars and spacings: 3.2 becomes 4 with up and 3 with down.
Currency up(Currency v) { return marume(v, 0, shell::kRoundUp); }
Currency down(Currency v) { return marume(v, 0, shell::kRoundDown); }

// Each step works out one kind of bar: it reads its columns from the haunch row, the list row or
// 床基準, fills the length, anchorage, laps and count of a DetailRow, and hands it to write. The
// steps share the run's row in hand and its running 枝番, so the order in which they are called
// decides the numbering.
class Special {
 public:
  // The index row must be present, since it is dereferenced here. src_ refers into run.list, so
  // the list row may not be replaced while this object is in use.
  explicit Special(FloorDataRun& run) : run_(run), src_(*run.list.source), mat_(run.list.element == 2) {}

  // A row of given parts; written with its next 枝番.
  void write(int item, const std::string& grade, int d, DetailRow d0) {
    d0.name = run_.barNames ? run_.barNames->Tekkin_Meisyo(9, item) : std::string();
    d0.grade = grade;
    d0.diameter = d;
    // Must come before writeDetail, because it works out the total and the quantity from the parts
    // that the steps filled in.
    run_.completeDetail(d0);
    run_.writeDetail(d0);
  }
  Currency group(const char* stem, int d, const std::string& grade) const { return run_.groupLength(stem, d, grade); }
  std::string standardCode(const char* column) const {
    const std::string t = run_.standardText(column);
    return t.empty() ? std::string(" ") : t;
  }
  // The first factor is widened to 64 bits before multiplying; 3 by 2 panels give 6.
  Currency panels() const { return Currency::fromInt(std::int64_t{run_.row.panelsShort} * run_.row.panelsLong); }
  // A pitch of 0 writes no row; said when the bar has a diameter.
  bool pitchGiven(Currency pitch, const char* field, int d) {
    // Callers divide by the pitch right after this, so they must return when it answers false.
    if (pitch != Currency()) return true;
    if (d != 0) run_.notes.push_back(std::string(field) + "が 0 です（" + run_.where() + "）");
    return false;
  }

  void haunchBars(int side) {
    const auto& h = *run_.haunch;
    const std::string p = side == 0 ? "短辺" : "長辺";
    const int d = static_cast<int>(asInt(h[p + "ハンチ径"]));
    if (d <= 0) return;
    // Sides count from 0 here, while Houkou_Set takes directions 1 and 2.
    Houkou_Set(run_, side + 1);
    const std::string grade = shell::Blank_Sp(h[p + "ハンチ材種"]);
    const Currency pitch = mm(asInt(h[p + "ハンチピッチ"]));
    if (!pitchGiven(pitch, (p + "ハンチピッチ").c_str(), d)) return;
    const Currency base = mm(asInt(h["底辺"])), height = mm(asInt(h["高さ"]));
    // The bars of one side are spread along the other: those of the short side are counted over
    // the long clear span.
    const Currency l = side == 0 ? run_.row.clearLong : run_.row.clearShort;
    DetailRow r;
    r.length = root(base, height);
    r.anchorage = group("礎上定着", d, grade) * std::int64_t{2};
    // Two rows of bars per panel, one at each end of the span. For a span of 6.0, base 0.5 and
    // pitch 0.2, 5.5 / 0.2 = 27.5 goes up to 28, so one panel has 56.
    r.count = up((l - base) / pitch) * std::int64_t{2} * panels();
    write(17 + side, grade, d, r);
  }

  void haunchSecondary(int side) {
    const auto& h = *run_.haunch;
    const std::string p = side == 0 ? "短辺" : "長辺";
    const int d = static_cast<int>(asInt(h[p + "副筋径"]));
    if (d <= 0) return;
    Houkou_Set(run_, side + 1);
    const std::string grade = shell::Blank_Sp(h[p + "副筋材種"]);
    const Currency base = mm(asInt(h["底辺"]));
    const Currency l = side == 0 ? run_.row.clearLong : run_.row.clearShort;
    DetailRow r;
    // These bars run between the haunches, so the haunch base is taken off at both ends: 6.0 with
    // a base of 0.5 leaves 5.00.
    r.length = marume(l - base * std::int64_t{2}, 2);
    r.anchorage = group("開補強定着", d, grade) * std::int64_t{2};
    // The anchorage above already covers both ends, so each end gets half of it.
    r.left = r.right = r.anchorage / Currency::fromInt(2);
    r.joints = run_.stockLaps(d, r.length + r.anchorage);
    r.jointLength = group("開補強継手", d, grade);
    // The list gives the number for one haunch and no pitch is involved: 3 bars in 4 panels make 3
    // * 2 * 4 = 24.
    r.count = Currency::fromInt(asInt(h[p + "副筋本数"]) * 2) * panels();
    write(19 + side, grade, d, r);
  }

  // The list row's own entry comes first: type S or W is counted from its columns and ends the
  // method. Only without one can a mat slab take its bars from 床基準, so a slab never gets both.
  void widthStop() {
    const std::string type = trimSpaces(asText(src_["巾止筋タイプ"]));
    const bool listed = type == "S" || type == "W";
    if (listed) {
      const int d = static_cast<int>(asInt(src_["巾止筋径"]));
      const Currency pitch = mm(asInt(src_["巾止筋ピッチ"]));
      if (!pitchGiven(pitch, "巾止筋ピッチ", d)) return;
      DetailRow r;
      // Type W doubles the bar length, so a thickness of 0.25 gives 0.50 for W and 0.25 for S.
      r.length = marume(asCurrency(src_["厚"]) * std::int64_t{type == "W" ? 2 : 1}, 2);
      // The bars form a grid over each panel. Clear spans of 4.1 and 6.0 at a pitch of 1.0 give 5
      // * 6 = 30 per panel.
      r.count = up(run_.row.clearShort / pitch) * up(run_.row.clearLong / pitch) * panels();
      write(64, shell::Blank_Sp(src_["巾止筋材種"]), d, r);
      return;
    }
    if (!mat_ || run_.standard("巾止タイプ") != 1) return;
    const std::string where = run_.where();
    const double thick = common::fieldNumber(run_.standardText("巾止厚"), "床基準の巾止厚", 0, 999, where).value_or(0);
    const double pitchCm = common::fieldNumber(run_.standardText("巾止ピッチ"), "床基準の巾止ピッチ", 0, 999, where).value_or(0);
    // The standard's bars are for slabs at least as thick as its 巾止厚: a thinner one has none.
    if (Currency::fromDouble(std::trunc(thick)) / Currency::fromInt(1000) > run_.list.thickness) return;
    // The pitch is cut to whole units before the test, so 0.5 counts as 0 and cannot reach the
    // division below.
    if (std::trunc(pitchCm) <= 0) {
      // Bars asked for without a pitch to spread them by: no row, and said so.
      run_.notes.push_back(std::string("床基準の巾止ピッチが") + (shell::isBlankText(run_.standardText("巾止ピッチ")) ? "空白" : "０") + "です（" +
                           where + "）");
      return;
    }
    // Kept optional, unlike the thickness and pitch, so that the note below can tell a blank field
    // from a 0.
    const auto diameter = common::fieldNumber(run_.standardText("巾止径"), "床基準の巾止径", 0, 99, where);
    if (!diameter || static_cast<int>(*diameter) == 0) {
      // No bar to count: no row, and said so.
      run_.notes.push_back(std::string("床基準の巾止径が") + (diameter ? "０" : "空白") + "です（" + where + "）");
      return;
    }
    const int d = static_cast<int>(*diameter);
    // The pitch is in centimetres while the thickness above is in millimetres: a pitch of 60
    // becomes 0.6.
    const Currency pitch = Currency::fromDouble(std::trunc(pitchCm)) / Currency::fromInt(100);
    DetailRow r;
    r.length = marume(asCurrency(src_["厚"]), 2);
    r.count = up(run_.row.clearShort / pitch) * up(run_.row.clearLong / pitch) * panels();
    write(21, standardCode("巾止材種"), d, r);
  }

  void cantilever() {
    const std::string& swe = run_.list.swe;
    if ((swe != "S" && swe != "W") || run_.list.cantilever == 0) return;
    std::string grade = shell::Blank_Sp(src_["片持補強筋材種"]);
    int d = static_cast<int>(asInt(src_["片持補強筋径"]));
    // Without a listed diameter the thickest bar of the list row sets both grade and diameter, the
    // diameter then stepped up. Only a strictly larger bar replaces the one held, so among equals
    // the first wins: short side before long, upper face before lower. The listed grade remains
    // only if no bar has a diameter.
    if (d == 0) {
      int best = 0;
      for (int sd = 0; sd < 2; ++sd)
        for (int f = 0; f < 2; ++f)
          for (int z = 0; z < 3; ++z) {
            const BarSet& b = run_.list.bars[sd][f][z];
            if (b.d1 > best) best = b.d1, grade = b.grade1;
            if (b.d2 > best) best = b.d2, grade = b.grade2;
          }
      d = steppedUpDiameter(run_, grade, best);
    }
    const Currency a = group("片補強定着", d, grade) * std::int64_t{2};
    const Currency j = group("片補強継手", d, grade);
    // Laps are found for each span separately, because the two bars differ in length and one may
    // need more stock-length laps than the other.
    const Currency js = run_.stockLaps(d, run_.row.clearShort + a), jl = run_.stockLaps(d, run_.row.clearLong + a);
    // Indexed by the cantilever code: how many bars of the short and of the long span it needs.
    // Code 1, for example, takes two short and one long; codes outside 1 to 5 take none.
    static constexpr int shortSides[] = {0, 2, 1, 0, 1, 1}, longSides[] = {0, 1, 1, 1, 2, 0};
    const int c = run_.list.cantilever;
    const std::int64_t b = c >= 1 && c <= 5 ? shortSides[c] : 0, l = c >= 1 && c <= 5 ? longSides[c] : 0;
    DetailRow r;
    // All bars are joined into one length, anchorage and laps included; the row's own anchorage
    // and laps stay 0 so they are not added twice. With clear spans 3.0 and 5.0, anchorage 0.8, no
    // laps and code 1 it is 3.8 * 2 + 5.8 = 13.40.
    r.length = marume((run_.row.clearShort + a + j * js) * b + (run_.row.clearLong + a + j * jl) * l, 2);
    r.count = Currency::fromInt(swe == "S" ? 1 : 2);
    write(22, grade, d, r);
  }

  // The receiver bars of one side; a side without supported edges uses its 枝番 and writes nothing.
  void receiver(bool shortSide, Currency centre, Currency clear, int c, int crossing) {
    // Grade and diameter fall back to 床基準 independently, so a row that lists just one of them
    // takes the other from there.
    const std::string listed = trimSpaces(asText(src_["受筋材種"]));
    const std::string grade = !listed.empty() ? asText(src_["受筋材種"]) : standardCode(mat_ ? "礎版受筋材種コード" : "受筋材種コード");
    const int listedD = static_cast<int>(asInt(src_["受筋径"]));
    const int d = listedD != 0 ? listedD : static_cast<int>(run_.standard(mat_ ? "礎版受筋径" : "受筋径"));
    // A 受筋定着タイプ other than 1 counts as 0: one bar through the panels.
    const bool perPanel = run_.standard("受筋定着タイプ") == 1;
    DetailRow r;
    // A bar through all panels covers every centre span less one support width. With centre 5.0,
    // clear 4.6 and 3 panels it is 15.0 - 0.4 = 14.60; panel by panel it is 4.60.
    r.length = perPanel ? marume(clear, 2) : marume(centre * std::int64_t{c} - (centre - clear), 2);
    r.anchorage = group(mat_ ? "礎上定着" : "ス上定着", d, grade) * std::int64_t{2};
    r.left = r.right = r.anchorage / Currency::fromInt(2);
    if (c == 1 || perPanel) {
      // Laps by the stock length of the bar's own diameter.
      r.joints = run_.stockLaps(d, r.length + r.anchorage);
    } else {
      // A through bar takes its laps from 床基準 for each panel: a first share plus a second for each
      // full 継手床長 in the clear span. With shares 0.5 and 1, a length of 6 and a clear span of 7.5,
      // three panels give 1.5 * 3 = 4.5. A 継手床長 of 0 drops the second share and avoids the
      // division.
      const Currency first = run_.standardMoney(mat_ ? "礎版継手箇所１" : "継手箇所１");
      const Currency second = run_.standardMoney(mat_ ? "礎版継手箇所２" : "継手箇所２");
      const Currency span = run_.standardMoney(mat_ ? "礎版継手床長" : "継手床長");
      r.joints = (first + (span == Currency() ? Currency() : second * down(clear / span))) * std::int64_t{c};
    }
    r.jointLength = r.joints > Currency() ? group(mat_ ? "礎上継手" : "ス上継手", d, grade) : Currency();
    // Supported edges that carry bars along the short and the long side, by cantilever code. Code
    // 0 has two each way; code 1 has none along the short side and one along the long.
    static constexpr int su[] = {2, 0, 1, 2, 1, 1}, lu[] = {2, 1, 1, 1, 0, 2};
    const int k = run_.list.cantilever;
    // Each edge line repeats for every panel across. Two edges and 2 crossing panels give 4 bars;
    // when bars stop at each panel, 3 panels along the side raise that to 12.
    std::int64_t n = k >= 0 && k <= 5 ? (shortSide ? su[k] : lu[k]) * std::int64_t{crossing} : 0;
    if (perPanel) n *= c;
    if (n == 0) {
      // The number is used up even without a row, so the 枝番 of the bars that follow does not
      // depend on this side having edges.
      ++run_.branch;
      return;
    }
    r.count = Currency::fromInt(n);
    write(shortSide ? 23 : 24, grade, d, r);
  }

  void receivers() {
    if (run_.list.element != 9 && !mat_) return;
    if (asInt(src_["受筋有無"]) != 1) return;
    // A row that lists both diameter and grade gets its bars even when 床基準 has the calculation
    // switched off; with either one missing the switch decides.
    const bool listed = asInt(src_["受筋径"]) != 0 && !trimSpaces(asText(src_["受筋材種"])).empty();
    if (!listed && run_.standard(mat_ ? "礎版受筋計算" : "受筋計算") != 1) return;
    const FloorDataRow& f = run_.row;
    // The panel counts swap between the two calls: the side's own count comes first, the count
    // across it second.
    receiver(true, f.centreShort, f.clearShort, f.panelsShort, f.panelsLong);
    receiver(false, f.centreLong, f.clearLong, f.panelsLong, f.panelsShort);
  }

  void diagonal(int side) {
    const std::string p = side == 0 ? "短辺" : "長辺", o = side == 0 ? "長辺" : "短辺";
    const int d1 = static_cast<int>(asInt(src_[p + "ハンチ斜め筋径１"])), d2 = static_cast<int>(asInt(src_[p + "ハンチ斜め筋径２"]));
    if (d1 <= 0) return;
    const std::string g1 = shell::Blank_Sp(src_[p + "ハンチ斜め筋材種１"]), g2 = shell::Blank_Sp(src_[p + "ハンチ斜め筋材種２"]);
    const Currency pitch = asCurrency(src_[p + "ハンチ斜め筋ピッチ"]);
    if (!pitchGiven(pitch, (p + "ハンチ斜め筋ピッチ").c_str(), d1)) return;
    const Currency c = side == 0 ? run_.row.clearShort : run_.row.clearLong;
    // The haunches of the other side take up both ends of the stretch over which these bars are
    // spread, so their length is taken off twice below.
    const Currency x = asCurrency(src_[o + "ハンチ長さ"]);
    const Currency depth = asCurrency(src_[p + "ハンチ成"]), length = asCurrency(src_[p + "ハンチ長さ"]);
    const bool box = trimSpaces(asText(src_[p + "ハンチ形状"])) == "2";
    const std::string cross = trimSpaces(run_.standardText("スハンチクロス筋定着"));
    const auto bar = [&](const std::string& grade, int d, int mark) {
      DetailRow r;
      // Shape "2" follows the two legs, other shapes the slope. Depth 0.3 and length 0.9 give 1.20
      // for the box and 0.95 for the slope.
      r.length = box ? marume(depth + length, 2) : root(depth, length);
      // The left anchorage needs a rule text in 床基準; with a blank or "0" it stays 0 and only the
      // right end is anchored.
      if (!(cross.empty() || cross == "0") && run_.anchorage)
        r.left = Currency::fromDouble(shell::Marume(
            shell::lookups::Teichaku_Len2(*run_.anchorage, run_.standardText("スハンチクロス筋定着"), static_cast<std::uint8_t>(d),
                                          run_.list.strength, grade),
            2, shell::kRoundHalfUp));
      r.right = group("ス下定着", d, grade);
      r.anchorage = r.left + r.right;
      const Currency n = up((c - x * std::int64_t{2}) / pitch);
      // A single bar kind gets one more than the spaces; two alternating kinds share the spaces,
      // the first rounded up and the second down. With 15 spaces that is 16 alone, or 8 and 7.
      const Currency per = mark == 0 ? n + Currency::fromInt(1)
                           : mark == 1 ? up(n / Currency::fromInt(2))
                                       : down(n / Currency::fromInt(2));
      // Doubled for the haunches at both ends of a panel, then multiplied by the panels of the
      // crossing direction.
      r.count = per * std::int64_t{2} * std::int64_t{side == 0 ? run_.row.panelsLong : run_.row.panelsShort};
      if (r.count == Currency() || r.length == Currency()) return;  // no row, no 枝番
      write(65 + side, grade, d, r);
    };
    if (d2 != 0) {
      // The larger diameter is written first and gets the rounded-up share; with equal diameters
      // the first listed bar does.
      const bool firstLarger = d1 >= d2;
      bar(firstLarger ? g1 : g2, firstLarger ? d1 : d2, 1);
      bar(firstLarger ? g2 : g1, firstLarger ? d2 : d1, 2);
    } else {
      bar(g1, d1, 0);
    }
  }

  void ties(int side) {
    const std::string p = side == 0 ? "短辺" : "長辺";
    // The first diameter decides for the side: when it is 0, a second one is not looked at.
    if (asInt(src_[p + "ハンチつなぎ筋径１"]) <= 0) return;
    const Currency c = side == 0 ? run_.row.clearShort : run_.row.clearLong;
    for (const char* k : {"１", "２"}) {
      const int d = static_cast<int>(asInt(src_[p + "ハンチつなぎ筋径" + k]));
      if (std::string(k) == "２" && d == 0) break;
      const std::string grade = shell::Blank_Sp(src_[p + "ハンチつなぎ筋材種" + k]);
      DetailRow r;
      r.length = marume(c, 2);
      r.left = r.right = group("ス下定着", d, grade);
      r.anchorage = r.left + r.right;
      // Laps are counted on the length with both anchorages, since that is the bar as it has to be
      // supplied.
      r.joints = run_.stockLaps(d, r.length + r.anchorage);
      r.jointLength = group("ス上継手", d, grade);
      r.count = Currency::fromInt(asInt(src_[p + "ハンチつなぎ筋本数" + k]) * 2) * panels();
      if (r.count == Currency() || r.length == Currency()) continue;  // no row, no 枝番
      write(67 + side, grade, d, r);
    }
  }

 private:
  FloorDataRun& run_;
  const platform::db::Rows::Row& src_;
  // Selects the mat-slab columns of 床基準 for receiver bars and allows width-stop bars from 床基準.
  bool mat_;
};

}  // namespace

// Needs the index row in run.list.source. The order of calls fixes the 枝番 of the rows, so moving a
// step renumbers the bars after it.
void specialBars(FloorDataRun& run) {
  Special s(run);
  if (run.haunch) {
    s.haunchBars(0);
    s.haunchBars(1);
    s.haunchSecondary(0);
    s.haunchSecondary(1);
  }
  // Only this step is restricted here by element; the receiver step makes its own test, and the
  // cantilever, diagonal and tie steps go by the list row's columns alone.
  if (run.list.element == 9 || run.list.element == 2) s.widthStop();
  s.cantilever();
  s.receivers();
  s.diagonal(0);
  s.diagonal(1);
  s.ties(0);
  s.ties(1);
}

}  // namespace estimator::calc::floor::data
