// The bar rows of the stairs: 21 bar positions a take-off row, the flight's (0 to 10) and the
// landing's (11 to 20), each at most one row.
#include <optional>

#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/stairs/stairs_run.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::stairs {

using result::col;
using result::marume;

namespace {

// One bar position on its way to a result row: the slot methods fill it and write turns it into
// columns. left and right are the shares of anchor at each end; lapGroup names the standards group
// write looks the lap up in, so it must be set wherever joints stays true.
struct Bar {
  int item = 0;         // of the bar names of element 11
  const char* memo = "";
  BarSize size;
  Currency length;      // 鉄筋長さ
  Currency anchor, left, right;
  bool joints = true;   // vertical reinforcement takes none
  std::string lapGroup;
  Currency count;
  int multiple = 1;
};

// Works out one take-off row at a time. row stores the row, its net width and its slope in the
// members, and the slot methods read them from there, so none of them may run before row has set
// them.
class Bars {
 public:
  explicit Bars(StairsRun& run) : run_(run), s_(*run.section) {}

  void row(const TakeoffRow& t) {
    t_ = &t;
    width_ = t.netWidth();
    slope_ = t.slopeLength();
    // The step count is cached per take-off row; without the reset this row would be counted with
    // the steps of the one before.
    steps_.reset();
    for (int slot : {0, 1}) through(slot);
    for (int slot : {2, 3}) zigzag(slot);
    for (int slot : {4, 5}) stepBars(slot);
    for (int slot : {6, 7}) vertical(slot);
    for (int slot : {8, 9}) diagonal(slot);
    flightEnd();
    landingPair(true, true);    // 11, 12: top, of short-side length
    landingPair(false, true);   // 13, 14: bottom, of short-side length
    landingPair(true, false);   // 15, 16: top, of long-side length
    landingPair(false, false);  // 17, 18: bottom, of long-side length
    landingEdge(true);          // 19
    landingEdge(false);         // 20
  }

 private:
  // S(g, k): the length of a standards group's anchorage (定着) or lap (継手) for the bar; nothing
  // for a type outside 1 to 3.
  std::optional<Currency> standard(const std::string& group, const char* kind, const BarSize& size) const {
    // The setting names are pieced together: group "二通上" with kind "定着" reads 二通上定着タイプ, 二通上定着記号,
    // 二通上定着径倍 and 二通上定着長さ. A renamed group therefore changes four lookups at once.
    const std::string p = group + kind;
    const std::int64_t type = run_.standard(p + "タイプ");
    if (type < 1 || type > 3) return std::nullopt;
    return shell::lookups::TeichakuGroup_Len(common::settingsOr(run_.anchorage), static_cast<int>(type),
                                             shell::trimSpaces(run_.standardText(p + "記号")), run_.standard(p + "径倍"),
                                             run_.standardMoney(p + "長さ"), static_cast<std::uint8_t>(size.diameter),
                                             s_.strength, size.material);
  }
  // Anchors the bar by the standard at both ends: a standard of 0.40 gives anchor 0.80 and 0.40 on
  // each side. The lap group is set before the early return, so a group without an anchorage type
  // can still supply a lap.
  void bothEnds(Bar& b, const std::string& group) const {
    b.lapGroup = group;
    const auto s = standard(group, "定着", b.size);
    if (!s) return;
    b.anchor = *s + *s;
    b.left = b.right = b.anchor / Currency::fromInt(2);
  }
  // Anchors the left end only and leaves right at 0. Unlike bothEnds it does not set lapGroup; the
  // caller has to.
  void oneEnd(Bar& b, const std::string& group) const {
    const auto s = standard(group, "定着", b.size);
    if (!s) return;
    b.anchor = b.left = *s;
  }

  // Asked of the run at the first need and kept for the other slots of the same take-off row.
  std::int64_t steps() {
    if (!steps_) steps_ = run_.steps(*t_);
    return *steps_;
  }
  // The bars of the flight's length: the slope, the stepped length for "L", none otherwise.
  Currency flightLength() {
    const std::string shape = shell::trimSpaces(s_.shape);
    if (shape.empty()) return slope_;
    if (shape == "L") return steppedLength();
    return Currency();
  }
  // The riser is rounded to 3 places before it is added, the product to 2. With 12 steps, a tread
  // of 0.25 and a riser of 0.18 the bar follows 12 x 0.43 = 5.16.
  Currency steppedLength() {
    return marume(Currency::fromInt(steps()) * (s_.tread + marume(s_.riser, 3)), 2);
  }
  // k = span / pitch rounded up at one decimal.
  std::optional<std::int64_t> spaces(Currency span, Currency pitch, const char* setting) {
    // Tested ahead of the division. The setting's name goes to zeroDivisor so that the pitch at
    // fault can be told, and the counting methods turn the empty result into 0 bars.
    if (pitch == Currency()) {
      run_.zeroDivisor(setting);
      return std::nullopt;
    }
    return static_cast<std::int64_t>(marume(span / pitch, 0, shell::kRoundUp).toDouble());
  }
  // The indicator is a connection code and decides how many of the two outermost bars count. A
  // span of 1.2 at pitch 0.2 has 6 spaces: 7 bars for 0, 6 for 1, 5 for 2, and 0 for any other
  // code.
  Currency byPitch(Currency span, Currency pitch, int indicator, const char* setting) {
    const auto k = spaces(span, pitch, setting);
    if (!k) return Currency();
    switch (indicator) {
      case 0: return Currency::fromInt(*k + 1);
      case 1: return Currency::fromInt(*k);
      // With no spaces the subtraction would give -1 bars, hence the floor at 0.
      case 2: return Currency::fromInt(*k > 0 ? *k - 1 : 0);
      default: return Currency();
    }
  }
  // Both outermost bars count here whatever the connection: 6 spaces give 7 bars.
  Currency plusOne(Currency span, Currency pitch, const char* setting) {
    const auto k = spaces(span, pitch, setting);
    return k ? Currency::fromInt(*k + 1) : Currency();
  }

  // The edge bars' size: the thicker of two (a tie: the first); 6 mm is read 10 or 9 by the
  // material's class, 9 and 10 mm 13.
  BarSize edgeSize(const BarSize& a, const BarSize& b) const {
    // The material comes along with the chosen size. The branches exclude each other, so a 6 that
    // has become 10 or 9 is not raised again to 13, while a given 10 is.
    BarSize c = a.diameter < b.diameter ? b : a;
    if (c.diameter == 6) {
      const auto k = run_.barClass(c.material);
      // A material of neither class leaves diameter 0, which flightEnd takes as no bar.
      c.diameter = k == 1 ? 10 : k == 0 ? 9 : 0;
    } else if (c.diameter == 9 || c.diameter == 10) {
      c.diameter = 13;
    }
    return c;
  }

  // Completes the bar with joints, lap and total length and writes its row. The order matters: the
  // joints decide whether a lap is looked up at all, and both go into the total.
  void write(Bar& b) {
    Currency lap, joints;
    if (b.joints) {
      // Joints are counted on the length with anchorage but without laps; the laps are added
      // afterwards. Length 7.20, anchorage 0.80 and one joint with a lap of 0.50 make a total of
      // 8.50.
      joints = run_.stockJoints(b.size.diameter, b.length + b.anchor);
      if (joints > Currency()) lap = standard(b.lapGroup, "継手", b.size).value_or(Currency());
    }
    const Currency total = marume(b.length + b.anchor + lap * joints, 2);
    Currency stepped;
    // A total of 0 is not passed to steppedLength; the converted length then stays 0.
    if (run_.stockLengthFlag == 1 && total != Currency()) stepped = common::steppedLength(total, run_.band, [&] { return run_.where(); });
    // With the flag at 1 the quantity is built on the converted length, otherwise on the total. A
    // base of 9.00 with 7 bars and multiple 2 gives 9.00 x 7 x 1 x 2 = 126.
    const Currency base = run_.stockLengthFlag == 1 ? stepped : total;
    // The names are dereferenced just below, so a run without them stops here before a row is
    // made.
    if (!run_.barNames) throw common::StepError("計算書鉄筋名称が読み込まれていません");
    result::ResultRow r = run_.rowFor(3);
    r[col("鉄筋名称")] = run_.barNames->Tekkin_Meisyo(kStairsElement, b.item);
    r[col("鉄筋タイプ")] = std::int64_t{0};
    r[col("材種コード")] = b.size.material;
    r[col("鉄筋径")] = std::int64_t{b.size.diameter};
    r[col("鉄筋長さ")] = b.length;
    r[col("定着長さ")] = b.anchor;
    r[col("定着長さ左")] = b.left;
    r[col("定着長さ右")] = b.right;
    r[col("継手長さ")] = lap;
    r[col("継手箇所")] = joints;
    r[col("鉄筋合計長さ")] = total;
    r[col("鉄筋本数")] = b.count;
    r[col("鉄筋個所")] = std::int64_t{1};
    r[col("鉄筋倍数")] = std::int64_t{b.multiple};
    r[col("鉄筋数量")] = result::exactProduct({base, b.count, 1, b.multiple});
    r[col("鉄筋重量")] = std::int64_t{0};
    r[col("定尺換算長さ")] = stepped;
    r[col("メモ")] = std::string(b.memo);
    run_.write(r);
  }

  Bar flightBar(int item, const char* memo, const BarSize& size) const {
    Bar b;
    b.item = item;
    b.memo = memo;
    b.size = size;
    b.multiple = t_->flightMultiple();
    return b;
  }
  bool hasFlight() const { return whole(t_->length) >= 1; }
  int connection() const { return t_->connection; }

  // The bottom layer exists only for layers "W". Connection 0 reads the 二通 standards, the other
  // codes 片通, yet the bar is anchored at both ends in either case.
  void through(int slot) {
    const bool top = slot == 0;
    const PitchBar& p = top ? s_.throughTop : s_.throughBottom;
    if (!hasFlight() || (!top && s_.layers != "W") || p.size.diameter == 0) return;
    Bar b = flightBar(top ? 1 : 2, "MAIN", p.size);
    b.length = flightLength();
    bothEnds(b, std::string(connection() == 0 ? "二通" : "片通") + (top ? "上" : "下"));
    // For connections 1 and 2 the count leaves out one or two edge bars, which flightEnd writes on
    // their own. In a single layer with 6 spaces and connection 2 that is 5 here and 2 there.
    b.count = byPitch(width_, p.pitch, connection(), top ? "通し筋上ピッチ" : "通し筋下ピッチ");
    write(b);
  }

  void zigzag(int slot) {
    const PitchBar& p = slot == 2 ? s_.zigzag1 : s_.zigzag2;
    if (!hasFlight() || p.size.diameter == 0) return;
    Bar b = flightBar(3, "INA", p.size);
    b.length = steppedLength();
    const bool cantilever = connection() != 0;
    b.lapGroup = cantilever ? "片イナ" : "二イナ";
    // Any setting other than 1 means two anchorages. A single one is booked wholly on the left,
    // two are split evenly.
    const int anchorages = run_.standard(cantilever ? "片イナ定着数" : "二イナ定着数") == 1 ? 1 : 2;
    if (const auto s = standard(b.lapGroup, "定着", b.size)) {
      b.anchor = *s * Currency::fromInt(anchorages);
      if (anchorages == 1) {
        b.left = b.anchor;
      } else {
        b.left = b.right = b.anchor / Currency::fromInt(2);
      }
    }
    b.count = plusOne(width_, p.pitch, slot == 2 ? "イナズマ１ピッチ" : "イナズマ２ピッチ");
    write(b);
  }

  void stepBars(int slot) {
    const bool top = slot == 4;
    const StepBar& p = top ? s_.stepTop : s_.stepBottom;
    if (!hasFlight() || (p.first.diameter == 0 && p.second.diameter == 0)) return;
    // The first size wins when both are given. It is counted per step, 2 bars on 12 steps making
    // 24; the second size is spread by its pitch along the slope.
    const bool byCount = p.first.diameter != 0;
    Bar b = flightBar(top ? 4 : 5, "DANKIN", byCount ? p.first : p.second);
    b.length = width_;
    const std::string side = top ? "上" : "下";
    if (connection() == 0) {
      bothEnds(b, "二段" + side);
    } else if (connection() == 1) {
      oneEnd(b, "片段" + side);
    }
    // Set after the anchorage because oneEnd leaves the group empty and connection 2 calls neither
    // helper, while write may still need a lap.
    b.lapGroup = (connection() == 0 ? "二段" : "片段") + side;
    b.count = byCount ? Currency::fromInt(p.count * steps()) : plusOne(slope_, p.pitch, top ? "段筋上ピッチ" : "段筋下ピッチ");
    write(b);
  }

  // Counted twice on a flight fixed at both edges, once on a cantilever, not at all with "2".
  int sides() const { return connection() == 0 ? 2 : connection() == 1 ? 1 : 0; }

  // These bars take their length straight from the section, without anchorage or joints, so no lap
  // group is needed. 2 bars a step on 12 steps with connection 0 give 2 x 12 x 2 = 48; without a
  // counted side the row is written with count 0 and the steps are not asked for.
  void vertical(int slot) {
    const ExtraBar& p = slot == 6 ? s_.vertical1 : s_.vertical2;
    if ((whole(t_->length) <= 0 && connection() == 2) || p.size.diameter == 0) return;
    Bar b = flightBar(6, "DN_TATE", p.size);
    b.length = p.length;
    b.joints = false;
    b.count = sides() == 0 ? Currency() : Currency::fromInt(p.count * steps() * sides());
    write(b);
  }

  void diagonal(int slot) {
    const ExtraBar& p = slot == 8 ? s_.diagonal1 : s_.diagonal2;
    if ((whole(t_->length) <= 0 && connection() == 2) || p.size.diameter == 0 || slope_ == Currency()) return;
    Bar b = flightBar(7, "DN_NANA", p.size);
    b.length = flightLength();
    bothEnds(b, "段斜補強");
    // Counted per side of the flight and not per step, unlike the vertical bars.
    b.count = Currency::fromInt(p.count * sides());
    write(b);
  }

  // Both layers or one, one edge or two.
  static Currency edgeCount(const std::string& layers, int edges) {
    // Two edges give 2 bars for "S" and 4 for "W"; any other layer code or edge number gives 0.
    if (edges != 1 && edges != 2) return Currency();
    if (layers == "S") return Currency::fromInt(edges);
    if (layers == "W") return Currency::fromInt(edges * 2);
    return Currency();
  }

  // Edge bars along the flight, for connections other than 0. The connection code itself serves as
  // the number of edges in edgeCount.
  void flightEnd() {
    if (connection() == 0 || t_->length <= 0 || slope_ == Currency()) return;
    Bar b = flightBar(8, "DN_TANBU", edgeSize(s_.throughTop.size, s_.throughBottom.size));
    if (b.size.diameter == 0) return;
    b.length = flightLength();
    bothEnds(b, "段端補強");
    b.count = edgeCount(s_.layers, connection());
    write(b);
  }

  Bar landingBar(int item, const char* memo, const BarSize& size, double millimetres) const {
    Bar b;
    b.item = item;
    b.memo = memo;
    b.size = size;
    // Whole millimetres become metres here, 1500 giving 1.5.
    b.length = Currency::fromInt(whole(millimetres)) / Currency::fromInt(1000);
    b.multiple = t_->landingMultiple();
    return b;
  }

  // own is the side the bars run along, span the side they are spread over. The anchorage
  // therefore follows the connection of the bars' own direction and the count that of the other;
  // swapping the two would still compile.
  void landingPair(bool top, bool shortLength) {
    const LandingBar& p = shortLength ? (top ? s_.shortTop : s_.shortBottom) : (top ? s_.longTop : s_.longBottom);
    const double own = shortLength ? t_->shortSide : t_->longSide;
    const double span = shortLength ? t_->longSide : t_->shortSide;
    const int anchorBy = shortLength ? t_->shortConnection : t_->longConnection;
    const int countBy = shortLength ? t_->longConnection : t_->shortConnection;
    if (top ? whole(own) == 0 : (whole(own) < 1 || s_.landingLayers != "W")) return;
    const int item = shortLength ? (top ? 9 : 11) : (top ? 10 : 12);
    const std::string group = top ? "踊通上" : "踊通下";
    const bool secondLarger = p.first.diameter < p.second.diameter;
    const char* pitchName = shortLength ? (top ? "短辺上ピッチ" : "短辺下ピッチ") : (top ? "長辺上ピッチ" : "長辺下ピッチ");
    for (int k = 0; k < 2; ++k) {
      if ((k == 0 ? p.first.diameter : p.second.diameter) == 0) continue;
      // With both sizes given the thicker one comes first: 10 and 13 are written as 13, then 10.
      // Equal sizes keep their order. Since the first position gets the odd bar, it goes to the
      // thicker size.
      const BarSize& size = (k == 0) == secondLarger ? p.second : p.first;
      Bar b = landingBar(item, "O_MAIN", size, own);
      b.lapGroup = group;
      if (anchorBy == 0) {
        bothEnds(b, group);
      } else if (anchorBy == 1 && top) {
        // A top bar is anchored by the standard on the left and by the landing's thickness on the
        // right. Without a standard neither share is set.
        if (const auto s = standard(group, "定着", b.size)) {
          b.left = *s;
          b.right = s_.landingThickness;
          b.anchor = b.left + b.right;
        }
      } else if (anchorBy == 1) {
        oneEnd(b, group);
      } else if (anchorBy == 2 && top) {
        // For connection 2 a top bar gets the landing's thickness at both ends; a bottom bar
        // matches no branch and has no anchorage.
        b.anchor = s_.landingThickness + s_.landingThickness;
        b.left = b.right = s_.landingThickness;
      }
      // Span and pitch are whole numbers here, 2000 by 200 giving 10 spaces. With indicator 0 that
      // is 11 bars, split into 6 and 5 when there are two sizes.
      b.count = byPitch(Currency::fromInt(whole(span)), Currency::fromInt(p.pitch), countBy, pitchName);
      // Two sizes alternate: the first position takes the odd bar.
      if (p.second.diameter != 0)
        b.count = marume(b.count / Currency::fromInt(2), 0, k == 0 ? shell::kRoundUp : shell::kRoundDown);
      write(b);
    }
  }

  void landingEdge(bool shortLength) {
    const LandingBar& p = shortLength ? s_.shortTop : s_.longTop;
    const double own = shortLength ? t_->shortSide : t_->longSide;
    // The same crossing connection landingPair counts by, so the edge bars its count leaves out
    // are the ones written here.
    const int indicator = shortLength ? t_->longConnection : t_->shortConnection;
    if (indicator == 0 || whole(own) <= 0) return;
    // Name 8 is shared with the flight's edge bars; the memo tells the three apart.
    Bar b = landingBar(8, shortLength ? "OD_SHORT" : "OD_LONG", edgeSize(p.first, p.second), own);
    bothEnds(b, "踊端補強");
    b.count = edgeCount(s_.landingLayers, indicator);
    write(b);
  }

  StairsRun& run_;
  const Section& s_;
  const TakeoffRow* t_ = nullptr;
  Currency width_, slope_;
  std::optional<std::int64_t> steps_;
};

}  // namespace

// Needs run.section set, as Bars binds a reference to it. run.row follows the loop because the
// run's own methods take no row when they build and write a result row, and it is cleared so that
// it does not outlive the loop.
void Kaidan_Tekkin(StairsRun& run) {
  Bars bars(run);
  for (const TakeoffRow& t : run.group.rows) {
    run.row = &t;
    bars.row(t);
  }
  run.row = nullptr;
}

}  // namespace estimator::calc::stairs
