// The body bars besides the main bars: end bars, corner and free-end vertical bars, CRB,
// width-stop, cap and floor connection bars.
#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/body/list_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall::body {

using result::col;
using result::marume;
using namespace detail;

namespace {

// Used by the cap and floor connection bars, which look an anchorage up by a rule text instead of
// going through standardsLength.
const shell::lookups::TeichakuCache& settings(const WallRun& run) {
  return common::settingsOr(run.anchorage);
}

// The face multiplier of a row: 面数 (1 when blank) for the places, 個所 for the multiple.
std::int64_t faces(const TakeoffRow& t) { return t.faces == "  " ? 1 : t.facesN; }

}  // namespace

// Writes one row of end bars for one edge. A length that is passed in wins; without one the bar is
// a quarter of the clear height, so 2.80 m gives 0.70 m. A set without a diameter or pitch writes
// nothing, which also keeps the division by the pitch valid.
void BodyBars::ZyogeTanbu_Tekkin(WallRun& run, int type, const BarSet& set, Currency length, int faceFactor, bool second) {
  if (set.diameter == 0 || set.pitch == Currency()) return;
  const Element& e = run.element();
  const int d = set.diameter;
  Quantities q;
  q.length = length != Currency() ? marume(length, 2) : marume(e.clearHeight / Currency::fromInt(4), 2);
  const Currency anchorage = run.standardsLength("普通主定着", "耐力主定着", d, set.grade);
  // The bottom bars (type 1, the second row of type 3) hold it on the left, the top ones on the right.
  const bool atBottom = type == 1 || second;
  (atBottom ? q.left : q.right) = anchorage;
  // A bottom bar has exactly one joint whatever its length. A top bar has only the joints its
  // length plus anchorage needs from stock, and the lap length is looked up only when there is a
  // joint.
  q.joints = atBottom ? Currency::fromInt(1) : run.stockJoints(d, q.length + anchorage);
  q.lap = q.joints != Currency() ? run.standardsLength("普通主継手", "耐力主継手", d, set.grade) : Currency();
  Currency span = run.element().length;
  // 本数割付タイプ 1 takes 0.05 m off the wall length before it is divided by the pitch. One closing bar
  // is then added to the spaces unless 本数算出タイプ is 1: 4.00 m at 0.20 without the cut is 20 spaces,
  // so 21 or 20 bars.
  if (asInt(run.standard("本数割付タイプ")) == 1) span -= result::exact("0.05");
  q.bars = up(span, set.pitch) + (asInt(run.standard("本数算出タイプ")) == 1 ? 0 : 1);
  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, 7), set.grade, d);
  close(run, r, q, faceFactor);
  run.results.write(r);
}

// Writes the corner and free-end vertical bars, then a second row of starter bars where the
// instruction asks for one. The anchored argument is the number of ends that anchor, and free is
// the number of free ends that add to the places.
void BodyBars::CornerTate_Tekkin(WallRun& run, int free, int anchored) {
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  const std::string grade = text(run.wall, "コーナー縦材種");
  const int d = whole(run.wall, "コーナー縦径");
  const Currency anchorage = run.standardsLength("普通コナ定着", "耐力コナ定着", d, grade);
  const Currency lap = run.standardsLength("普通コナ継手", "耐力コナ継手", d, grade);
  Quantities q;
  q.length = e.clearHeight;
  // The anchorage of all anchoring ends is totalled first, because the stock joints depend on the
  // whole bar and not only on the clear height.
  const Currency all = anchorage * std::int64_t{anchored};
  splitAnchorage(q, all, anchored, true);
  // Any bottom other than a blank adds one joint to those the stock length needs.
  q.joints = (t.bottom == " " ? Currency() : Currency::fromInt(1)) + run.stockJoints(d, q.length + all);
  const auto& info = run.conditions.info;
  // Without the conditions row or its column the rule is 0, so the take-off's bar instruction is
  // still followed.
  const std::int64_t rule =
      info.empty() || info.columnIndex("壁指示縦補強判断") < 0 ? 0 : asInt(info[0]["壁指示縦補強判断"]);
  const std::string instruction = shell::trimSpaces(t.barInstruction);
  // Only a single digit from 1 to 6 under rule 0 or 1 counts as an instruction. Anything else
  // keeps the length, anchorage and joints worked out above.
  const bool byInstruction = (rule == 0 || rule == 1) && instruction.size() == 1 && instruction[0] >= '1' && instruction[0] <= '6';
  const bool topFree = blankOrWall(t.top), bottomFree = blankOrWall(t.bottom);
  // An instruction replaces the length, both ends and the joints together. The joints are counted
  // again from the new length, so the extra joint for a bottom member no longer applies here.
  if (byInstruction) {
    const char k = instruction[0];
    // Instructions 1, 2 and 4 run the full storey height and lap at the top, except under a top of
    // S, where the bar stops at the clear height and anchors. Instructions 3, 5 and 6 stop at the
    // clear height and anchor. A blank or wall top takes neither lap nor anchorage.
    const bool lapTop = k == '1' || k == '2' || k == '4';
    if (lapTop && t.top == "S") {
      q.length = e.clearHeight;
      q.left = anchorage;
    } else if (lapTop) {
      q.length = e.storeyHeight;
      q.left = topFree ? Currency() : lap;
    } else {
      q.length = e.clearHeight;
      q.left = topFree ? Currency() : anchorage;
    }
    // This choice must match the starter test further down. Under rule 0, instructions 2, 4 and 6
    // anchor in the member below, while 1, 3 and 5 leave that to the starter row; doing both would
    // count the anchorage twice.
    const bool bottomAnchors = k == '4' || k == '6' || (k == '2' && rule == 0);
    q.right = bottomAnchors && !bottomFree ? anchorage : Currency();
    q.joints = run.stockJoints(d, q.length + q.left + q.right);
  }
  // Set after the instruction block, since that block may change the number of joints.
  q.lap = q.joints != Currency() ? lap : Currency();
  q.bars = whole(run.wall, "コーナー縦本数");
  // With 2 corners, 1 free end, 2 faces and a multiple of 3 the places are 2 + 1 * 2 * 3 = 8. A
  // corner count that is blank or not a number is 0.
  const std::int64_t corners = wholeText(t.corners).value_or(0);
  const std::int64_t multiple = t.places == "  " ? 1 : t.placesN;
  // The corners as entered; only the free ends count every face and repetition.
  const std::int64_t places = corners + free * faces(t) * multiple;
  auto write = [&](Quantities& row) {
    result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, 8), grade, d);
    closeWith(run, r, row, places, 1);
    r[col("メモ")] = std::string("縦補強");
    run.results.write(r);
  };
  write(q);
  // Starter bars at a member below, as the vertical main bars' lowest-storey instructions.
  const bool starter = rule == 0   ? instruction == "1" || instruction == "3" || instruction == "5"
                       : rule == 1 ? instruction == "1" || instruction == "5"
                                   : false;
  // A starter bar has no length of its own, only a lap on the left and an anchorage on the right.
  // It repeats the bar count and places of the row above, and last_ is set from this row only.
  if (starter && !bottomFree) {
    Quantities s;
    s.left = lap;
    s.right = anchorage;
    s.bars = q.bars;
    write(s);
    last_ = {d, s.bars, places, 1};
  }
}

// The settings named after the prefix choose where grade and diameter come from: type 0 the wall's
// corner fields, type 1 its outer horizontal bars, type 2 the settings themselves. A source that
// gives no diameter writes no row.
void BodyBars::Crb_Tekkin(WallRun& run, const EdgeCounts& ec, int family, bool bottom) {
  const std::string prefix = family == 1 ? "CRB1" : "CRB2";
  const WallRecord& w = run.wall;
  std::string grade = " ";
  int d = 0;
  switch (asInt(run.standard(prefix + "タイプ"), -1)) {
    case 0:
      grade = text(w, bottom ? "コーナー下材種" : "コーナー上材種");
      d = whole(w, bottom ? "コーナー下径" : "コーナー上径");
      break;
    case 1: {
      // With two outer bars the thicker one gives both diameter and grade; 10 and 13 give 13 in
      // the second grade. Equal diameters keep the first grade.
      const int d1 = whole(w, "横筋外径１"), d2 = whole(w, "横筋外径２");
      grade = d2 > 0 && d1 < d2 ? text(w, "横筋外材種２") : text(w, "横筋外材種１");
      if (d2 >= 1) d = std::max(d1, d2);
      // A small bar alone goes one size up: a plain D6 to 9, a deformed one to 10.
      else if (d1 == 9 || d1 == 10) d = 13;
      else if (d1 == 6) {
        const auto category = run.gradeCategory(text(w, "横筋外材種１"));
        // A grade of unknown or other category leaves the diameter at 0, and the test after the
        // switch then ends the method.
        d = !category ? 0 : *category == 0 ? 9 : *category == 1 ? 10 : 0;
      } else {
        d = d1;
      }
      break;
    }
    case 2:
      grade = fit(run.standard(prefix + "材種コード"), 1);
      d = static_cast<int>(asInt(run.standard(prefix + "径")));
      break;
    default: return;  // 3: none; another type sets no diameter
  }
  if (d == 0) return;
  Quantities q;
  q.length = run.element().length;
  const Currency all = run.standardsLength("普通コナ定着", "耐力コナ定着", d, grade) * std::int64_t{ec.horizontalAnchored};
  // A single anchoring end stands on the left, whichever end it is.
  splitAnchorage(q, all, ec.horizontalAnchored, true);
  q.joints = run.stockJoints(d, q.length + all);
  q.lap = q.joints != Currency() ? run.standardsLength("普通コナ継手", "耐力コナ継手", d, grade) : Currency();
  // Rule 0 takes the count from the wall's corner fields and rule 1 from the settings. A missing
  // rule reads as -1 and sets no count.
  const std::int64_t countRule = asInt(run.standard(prefix + "本数"), -1);
  if (countRule == 0) {
    q.bars = whole(w, bottom ? "コーナー下本数" : "コーナー上本数");
  } else if (countRule == 1) {
    // The ＳＷＴ letter completes the setting's name, so W under CRB1 reads CRB1W. Other letters set
    // no count.
    const std::string swt = text(w, "ＳＷＴ");
    if (swt == "W" || swt == "S" || swt == "T") q.bars = asInt(run.standard(prefix + swt));
  }
  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, 9), grade, d);
  // One row covers every face (places) and every repetition (multiple).
  close(run, r, q, 1);
  r[col("メモ")] = prefix;
  run.results.write(r);
}

// The width-stop bars form a grid with one pitch in both directions, without closing bars: 3.00 m
// by 4.00 m at 1.00 m gives 3 * 4 = 12. Each bar is as long as the wall is thick.
void BodyBars::Habadome_Tekkin(WallRun& run) {
  const WallRecord& w = run.wall;
  const Currency p = widthStopPitch(w);
  if (p == Currency()) return;
  const Element& e = run.element();
  Quantities q;
  q.length = marume(w.thickness, 2);
  q.bars = up(e.clearHeight, p) * up(e.length, p);
  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, 12), text(w, "巾止材種"), whole(w, "巾止径"));
  close(run, r, q, 1);
  run.results.write(r);
}

// The bar crosses the wall thickness and has the same anchorage at both ends. Kinds 1 and 2 are
// counted along the clear height and kinds 3 and 4 along the wall length; 2 and 4 use twice the
// pitch, so 0.20 counts as 0.40. No closing bar is added.
void BodyBars::Cap_Tekkin(WallRun& run, int item, const BarSet& set, int capKind) {
  const WallRecord& w = run.wall;
  const Element& e = run.element();
  const int d = set.diameter;
  Quantities q;
  q.length = marume(w.thickness, 2);
  const std::string rule = shell::trimSpaces(text(w, "キャップ定着長さ", 4));
  q.left = q.right = Currency::fromDouble(
      shell::lookups::Teichaku_Len2(settings(run), rule, static_cast<std::uint8_t>(d), w.concrete, set.grade));
  q.joints = run.stockJoints(d, q.length + q.left + q.right);
  q.lap = q.joints != Currency() ? run.standardsLength("普通主継手", "耐力主継手", d, set.grade) : Currency();
  if (set.pitch != Currency()) {
    const Currency twice = set.pitch * std::int64_t{2};
    if (capKind == 1) q.bars = up(e.clearHeight, set.pitch);
    else if (capKind == 2) q.bars = up(e.clearHeight, twice);
    else if (capKind == 3) q.bars = up(e.length, set.pitch);
    else if (capKind == 4) q.bars = up(e.length, twice);
  }
  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, item), set.grade, d);
  close(run, r, q, 1);
  // A row of no quantity is not kept (and takes no 連番).
  if (asCurrency(r[col("鉄筋数量")]) != Currency()) run.results.write(r);
}

// The length is the sum of a multiple of the diameter and a fixed addition, both from the
// settings: 40 is looked up as 40D, and an addition of 150 mm adds 0.15 m.
void BodyBars::YukaSetuzoku_Tekkin(WallRun& run) {
  const WallRecord& w = run.wall;
  const std::string grade = fit(run.standard("床補強材種コード"), 1);
  const int d = static_cast<int>(asInt(run.standard("床補強径")));
  Quantities q;
  const std::string times = shell::trimSpaces(platform::db::isNull(run.standard("床補強長さ1")) ? std::string()
                                                                                            : platform::db::asText(run.standard("床補強長さ1")));
  q.length = Currency::fromDouble(shell::lookups::Teichaku_Len(settings(run), times + "D", static_cast<std::uint8_t>(d), w.concrete, grade));
  // 床補強長さ2 is millimetres; Null adds nothing.
  q.length += marume(asCurrency(run.standard("床補強長さ2")) / Currency::fromInt(1000), 2);
  q.joints = run.stockJoints(d, q.length);
  q.lap = q.joints != Currency() ? run.standardsLength("普通主継手", "耐力主継手", d, grade) : Currency();
  const Currency p = millimetres(asInt(run.standard("床補強ピッチ")));
  // A pitch of zero or less sets no count, which also avoids dividing by zero. Otherwise one
  // closing bar is added to the spaces.
  if (p > Currency()) q.bars = up(run.element().length, p) + 1;
  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, 25), grade, d);
  close(run, r, q, 1);
  if (asCurrency(r[col("鉄筋数量")]) != Currency()) run.results.write(r);
}

}  // namespace estimator::calc::wall::body
