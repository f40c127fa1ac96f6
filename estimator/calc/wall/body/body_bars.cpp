/*
 * Works out the bars of a wall piece and writes them as result rows, from the main bars through
 * end, corner and slit bars to caps. A main bar gathers its quantities, opens a row with barRow(),
 * has close() fill in lengths and totals, and then writes it. Diameter, count and factors of the
 * latest main bar stay in last_, from which Yousetu_Add makes the weld row, so a weld call must
 * directly follow its bar call. wallBodyBars() ties this to the element kinds and passes a wall
 * piece's results on to its openings.
 */
#include "estimator/calc/wall/body/body_bars.h"

#include "estimator/calc/wall/body/list_fields.h"
#include "estimator/calc/wall/body/opening_bars.h"
#include "estimator/calc/wall/shaped_openings.h"

#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/wall_text.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall::body {

using platform::db::asText;
using platform::db::isNull;
using result::col;
using result::exactProduct;
using result::marume;
using namespace detail;

// The first setting is either a length in millimetres or the name of an anchorage rule. "300" with
// an extra of 0.05 gives 0.35. Blank counts as 0, while text of zeros only, such as "000", goes to
// the rule lookup.
Currency BodyBars::Tatekin_UeTeichaku(const WallRun& run, int diameter, const std::string& grade) const {
  const std::string s = shell::trimSpaces(text(run.wall, "縦筋上定着長さ１", 3));
  const Currency extra = asCurrency(field(run.wall, "縦筋上定着長さ２"));
  if (s.empty() || (s.find_first_not_of("0123456789") == std::string::npos && s.find_first_not_of('0') != std::string::npos))
    return result::marume(Currency::fromInt(s.empty() ? 0 : std::stoll(s)) / Currency::fromInt(1000) + extra, 2);
  const float rule = shell::lookups::Teichaku_Len2(common::settingsOr(run.anchorage), s, static_cast<std::uint8_t>(diameter),
                                                   run.wall.concrete, grade);
  // Here only the extra is rounded; the rule's length is added as it comes.
  return Currency::fromDouble(rule) + marume(extra, 2);
}

// Reads its setting like the top anchorage, as millimetres or a rule name, and then may add the
// foundation depth.
Currency BodyBars::Tatekin_SitaTeichaku(const WallRun& run, int diameter, const std::string& grade) const {
  const std::string s = shell::trimSpaces(text(run.wall, "縦筋下定着長さ１", 3));
  const Currency extra = asCurrency(field(run.wall, "縦筋下定着長さ２"));
  Currency length;
  if (s.empty() || (s.find_first_not_of("0123456789") == std::string::npos && s.find_first_not_of('0') != std::string::npos)) {
    length = marume(Currency::fromInt(s.empty() ? 0 : std::stoll(s)) / Currency::fromInt(1000) + extra, 2);
  } else {
    length = Currency::fromDouble(shell::lookups::Teichaku_Len2(common::settingsOr(run.anchorage), s,
                                                                 static_cast<std::uint8_t>(diameter), run.wall.concrete, grade)) +
             marume(extra, 2);
  }
  // Added after the rounding, for a listed length and a rule length alike.
  if (whole(run.wall, "縦筋梁成") == 1) length += run.element().foundationDepth;
  return length;
}

// The list wins as soon as either of its two fields is filled, so an extra alone replaces the
// standard length instead of adding to it.
Currency BodyBars::topAnchorage(const WallRun& run, int diameter, const std::string& grade) const {
  if (!shell::trimSpaces(text(run.wall, "縦筋上定着長さ１", 3)).empty() || asCurrency(field(run.wall, "縦筋上定着長さ２")) > Currency())
    return Tatekin_UeTeichaku(run, diameter, grade);
  return run.standardsLength("普通主定着", "耐力主定着", diameter, grade);
}

Currency BodyBars::bottomAnchorage(const WallRun& run, int diameter, const std::string& grade) const {
  if (!shell::trimSpaces(text(run.wall, "縦筋下定着長さ１", 3)).empty() || asCurrency(field(run.wall, "縦筋下定着長さ２")) > Currency())
    return Tatekin_SitaTeichaku(run, diameter, grade);
  Currency length = run.standardsLength("普通主定着", "耐力主定着", diameter, grade);
  // Only the standard length gets the foundation depth here. The list's branch returns above with
  // it already added, so it counts once either way.
  if (whole(run.wall, "縦筋梁成") == 1) length += run.element().foundationDepth;
  return length;
}

// The closing quantities of a bar row: total and stepped length, places and multiple by the face
// factor, the quantity as one product rounded once.
void BodyBars::close(WallRun& run, result::ResultRow& r, Quantities& q, int faceFactor) const {
  const TakeoffRow& t = run.row();
  // Two blanks mean the field was not filled: the faces then leave the factor as it is and the
  // places count 1. A factor of 2 with 3 faces gives 6.
  closeWith(run, r, q, t.faces == "  " ? faceFactor : std::int64_t{faceFactor} * t.facesN, t.places == "  " ? 1 : t.placesN);
}

void BodyBars::closeWith(WallRun& run, result::ResultRow& r, Quantities& q, std::int64_t places, std::int64_t multiple) const {
  const Currency anchorage = q.left + q.right;
  // Length 3.00 with 0.40 at each end and one lap of 0.50 gives an extra of 1.30 and a total of
  // 4.30. A deduction row takes the extra off instead, giving 1.70.
  const Currency extra = anchorage + q.joints * q.lap;
  const Currency total = marume(q.deduction ? q.length - extra : q.length + extra, 2);
  Currency stepped;
  if (run.stockLengthFlag == 1) stepped = common::steppedLength(total, band_, [&] { return run.where(); });
  Currency quantity;
  // Flag 0 multiplies by the plain total and flag 1 by the stepped length. For another flag value
  // the quantity stays 0.
  if (run.stockLengthFlag == 0) quantity = exactProduct({multiple, places, q.bars, total});
  else if (run.stockLengthFlag == 1) quantity = exactProduct({multiple, places, q.bars, stepped});
  r[col("鉄筋長さ")] = q.length;
  r[col("定着長さ左")] = q.left;
  r[col("定着長さ右")] = q.right;
  r[col("定着長さ")] = anchorage;
  r[col("継手箇所")] = q.joints;
  r[col("継手長さ")] = q.lap;
  r[col("鉄筋合計長さ")] = total;
  r[col("定尺換算長さ")] = stepped;
  r[col("鉄筋本数")] = q.bars;
  r[col("鉄筋個所")] = places;
  r[col("鉄筋倍数")] = multiple;
  r[col("鉄筋数量")] = quantity;
  r[col("鉄筋重量")] = std::int64_t{0};
}

result::ResultRow BodyBars::barRow(WallRun& run, const std::string& name, const std::string& grade, int diameter) const {
  result::ResultRow r = run.resultRow(3);
  r[col("鉄筋名称")] = name;
  r[col("鉄筋タイプ")] = std::int64_t{0};
  r[col("材種コード")] = grade;
  r[col("鉄筋径")] = std::int64_t{diameter};
  return r;
}

result::RelayJointWriter::Row BodyBars::relayRow(WallRun& run) {
  using result::kRelayJoint;
  // The writer and the starting group number are set up at the first row and then kept. Reading
  // the last number again after rows were written would shift later groups: with 40 stored
  // beforehand, group 3 gets 43 throughout.
  if (!relay_) {
    relay_ = std::make_unique<result::RelayJointWriter>(run.project);
    const auto last = run.project.query("SELECT グループ連番 FROM リレージョイント ORDER BY 連番 DESC LIMIT 1");
    relayGroup_ = last.empty() ? 0 : asInt(last[0][0]);
  }
  const TakeoffRow& t = run.row();
  result::RelayJointWriter::Row r;
  r[kRelayJoint.col("グループ連番")] = relayGroup_ + run.group.number;
  r[kRelayJoint.col("躯体区分コード")] = wholeText(t.structure).value_or(1);
  r[kRelayJoint.col("部位コード")] = std::int64_t{run.record().totalElement};
  r[kRelayJoint.col("階コード")] = std::int64_t{run.totalStoreyCode()};
  r[kRelayJoint.col("記号")] = run.group.mark;
  r[kRelayJoint.col("通り名")] = run.group.line;
  // The column is set only when the ＩＤ reads as a whole number.
  if (const auto id = wholeText(run.group.id)) r[kRelayJoint.col("ＩＤコード")] = *id;
  return r;
}

void BodyBars::relayJoint(WallRun& run, int verticalDiameter, std::int64_t verticalBars, int horizontalDiameter,
                          std::int64_t horizontalBars) {
  using result::kRelayJoint;
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  result::RelayJointWriter::Row r = relayRow(run);
  r[kRelayJoint.col("縦主筋径")] = std::int64_t{verticalDiameter};
  r[kRelayJoint.col("縦主筋本数")] = verticalBars;
  r[kRelayJoint.col("横主筋径")] = std::int64_t{horizontalDiameter};
  r[kRelayJoint.col("横主筋本数")] = horizontalBars;
  r[kRelayJoint.col("壁巾")] = e.length;
  r[kRelayJoint.col("壁高")] = e.clearHeight;
  r[kRelayJoint.col("接続部位上")] = t.top;
  r[kRelayJoint.col("接続部位下")] = t.bottom;
  r[kRelayJoint.col("接続部位左")] = t.left;
  r[kRelayJoint.col("接続部位右")] = t.right;
  // Bars count as relay joints at the top only under a G or B, and at the sides only next to a C.
  // There is no such column for the bottom.
  r[kRelayJoint.col("リレージョイント上")] = (t.top == "G" || t.top == "B") ? verticalBars : 0;
  r[kRelayJoint.col("リレージョイント左")] = t.left == "C" ? horizontalBars : 0;
  r[kRelayJoint.col("リレージョイント右")] = t.right == "C" ? horizontalBars : 0;
  // These rows stand for the wall itself, so the fitting's mark, sizes and connections are filled
  // with blanks and zeros.
  r[kRelayJoint.col("建具記号")] = std::string(8, ' ');
  for (const std::size_t c : {kRelayJoint.col("建具寸法Ｗ"), kRelayJoint.col("建具寸法Ｈ"), kRelayJoint.col("建具寸法Ａ"),
                              kRelayJoint.col("建具寸法Ｂ")})
    r[c] = Currency();
  for (const std::size_t c : {kRelayJoint.col("建具接続部位上"), kRelayJoint.col("建具接続部位下"), kRelayJoint.col("建具接続部位左"),
                              kRelayJoint.col("建具接続部位右")})
    r[c] = std::string(" ");
  relay_->write(r);
}

void BodyBars::Tatekin_Add(WallRun& run, const EdgeCounts& ec, int item, const BarSet& set, int countType, int faceFactor) {
  if (set.diameter == 0 || set.pitch == Currency()) {
    // Stops the weld call that follows from using the previous bar's count.
    last_.bars = 0;
    return;
  }
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  const int d = set.diameter;
  const Currency top = topAnchorage(run, d, set.grade), bottom = bottomAnchorage(run, d, set.grade);
  const Currency lap = run.standardsLength("普通主継手", "耐力主継手", d, set.grade);
  Quantities q;
  const auto kind = platform::db::asInt(run.standard("縦主筋計算タイプ"));
  // Type 0 takes the clear height and type 1 the storey height; another type leaves the length 0.
  q.length = kind == 0 ? e.clearHeight : kind == 1 ? e.storeyHeight : Currency();
  // The top anchorage goes in the left column and the bottom one in the right, the reverse of the
  // basement's vertical bars. With one anchored end, bottomOnly says which.
  if (ec.verticalAnchored == 2 || (ec.verticalAnchored == 1 && !ec.bottomOnly)) q.left = top;
  if (ec.verticalAnchored == 2 || (ec.verticalAnchored == 1 && ec.bottomOnly)) q.right = bottom;
  const Currency base = t.bottom == " " ? Currency() : asCurrency(run.standard("継手箇所１"));
  q.joints = base + run.stockJoints(d, q.length + q.left + q.right);
  const std::string instruction = shell::trimSpaces(t.barInstruction);
  const bool topFree = blankOrWall(t.top), bottomFree = blankOrWall(t.bottom), topSlab = t.top == "S";
  // A single digit from 1 to 6 replaces the length, both ends and the joints worked out above;
  // other text leaves them as they are.
  if (instruction.size() == 1 && instruction[0] >= '1' && instruction[0] <= '6') {
    const char k = instruction[0];
    if (k == '1' || k == '2' || k == '4') {
      q.length = topSlab ? e.clearHeight : e.storeyHeight;
      // Under a slab the bar ends with its anchorage; otherwise it runs the full storey and adds a
      // lap at the top. A blank or wall edge gets neither.
      q.left = topFree ? Currency() : topSlab ? top : lap;
    } else {
      q.length = e.clearHeight;
      q.left = topFree ? Currency() : top;
    }
    q.right = (k == '4' || k == '6') && !bottomFree ? bottom : Currency();
    // Counted again from the new lengths, this time without the standard's base count.
    q.joints = run.stockJoints(d, q.length + q.left + q.right);
  }
  q.lap = q.joints != Currency() ? lap : Currency();
  Currency span = e.length;
  // The 0.05 m comes off once, when at least one side is connected.
  if (asInt(run.standard("本数割付タイプ")) == 1 && (t.right != " " || t.left != " ")) span -= result::exact("0.05");
  q.bars = barCount(countType, span, set.pitch, ec.verticalAdjust);

  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, item), set.grade, d);
  close(run, r, q, faceFactor);
  // Read back after close(), which has put the places and multiple in the row. The relay joint and
  // the weld row use these values.
  last_ = {d, q.bars, asInt(r[col("鉄筋個所")]), asInt(r[col("鉄筋倍数")])};
  relayJoint(run, d, last_.multiple * last_.places * last_.bars, 0, 0);
  run.results.write(r);

  // Starter bars out of the member below, for the lowest storey's instructions.
  if ((instruction == "1" || instruction == "5") && !bottomFree) {
    // These bars have no length of their own: the lap and the bottom anchorage make up the total.
    // They match the main bars in number but leave last_ and the relay joints untouched, so they
    // are not welded or counted again.
    Quantities s;
    s.left = lap;
    s.right = bottom;
    s.bars = q.bars;
    result::ResultRow starter = barRow(run, names_.Tekkin_Meisyo(10, item), set.grade, d);
    close(run, starter, s, faceFactor);
    run.results.write(starter);
  }
}

void BodyBars::Yokokin_Tekkin(WallRun& run, const EdgeCounts& ec, int item, const BarSet& set, int countType, int faceFactor) {
  if (set.diameter == 0 || set.pitch == Currency()) {
    last_.bars = 0;
    return;
  }
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  const int d = set.diameter;
  Quantities q;
  q.length = e.length;
  // One standard length for each anchored end, so with none the anchorage is 0.
  const Currency anchorage = run.standardsLength("普通主定着", "耐力主定着", d, set.grade) * std::int64_t{ec.horizontalAnchored};
  // One end's in the anchoring end's column.
  splitAnchorage(q, anchorage, ec.horizontalAnchored, ec.leftOnly);
  q.joints = run.stockJoints(d, q.length + anchorage);
  // Kept for wall(), which returns it to the openings' calculation. It is the count of the latest
  // horizontal bar that was not skipped.
  lastLapCount_ = static_cast<int>(q.joints.toDouble());
  q.lap = q.joints != Currency() ? run.standardsLength("普通主継手", "耐力主継手", d, set.grade) : Currency();
  Currency height = e.clearHeight;
  // The 0.05 m stays on only when top and bottom are both blank or wall edges.
  if (asInt(run.standard("本数割付タイプ")) == 1 && (!blankOrWall(t.top) || !blankOrWall(t.bottom))) height -= result::exact("0.05");
  q.bars = barCount(countType, height, set.pitch, ec.horizontalAdjust);

  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, item), set.grade, d);
  close(run, r, q, faceFactor);
  last_ = {d, q.bars, asInt(r[col("鉄筋個所")]), asInt(r[col("鉄筋倍数")])};
  relayJoint(run, 0, 0, d, last_.multiple * last_.places * last_.bars);
  run.results.write(r);
}

// Takes everything but the welds per bar from last_: multiple 1, 2 places, 3 welds and 20 bars
// give a quantity of 120.
void BodyBars::Yousetu_Add(WallRun& run, int weldsPerBar) {
  if (last_.bars == 0) return;
  result::ResultRow r = run.resultRow(5);
  r[col("溶接コード")] = std::string("D");
  r[col("溶接径")] = std::int64_t{last_.diameter};
  r[col("溶接本数１")] = last_.bars;
  r[col("溶接本数２")] = std::int64_t{weldsPerBar};
  r[col("溶接個所")] = last_.places;
  r[col("溶接倍数")] = last_.multiple;
  r[col("溶接数量")] = exactProduct({last_.multiple, last_.places, std::int64_t{weldsPerBar}, last_.bars});
  run.results.write(r);
}

BodyBarResult BodyBars::wall(WallRun& run) {
  const TakeoffRow& t = run.row();
  const EdgeCounts ec = edgeCounts(run);
  const std::string where = run.where();
  auto welds = [&](const std::string& code, const char* name) {
    // A single space means no weld was asked for, which is not the same as a code of 0.
    if (code == " ") return;
    const auto n = common::fieldNumber(code, name, 0, 9, where);
    Yousetu_Add(run, static_cast<int>(n.value_or(0)));
  };
  mainBars(run.wall, "縦筋外", "縦筋内", 1, [&](int item, const BarSet& s, int type, int factor) {
    Tatekin_Add(run, ec, item, s, type, factor);
    welds(t.weldVertical, "溶接縦タイプ");
  });
  mainBars(run.wall, "横筋外", "横筋内", 4, [&](int item, const BarSet& s, int type, int factor) {
    Yokokin_Tekkin(run, ec, item, s, type, factor);
    welds(t.weldHorizontal, "溶接横タイプ");
  });
  const WallRecord& w = run.wall;
  if (whole(w, "上下外タイプ") != 0 || whole(w, "上下内タイプ") != 0) {
    endBarFaces(w, [&](const EndFields& f, int factor) {
      if (f.type == 1 || f.type == 2) ZyogeTanbu_Tekkin(run, f.type, f.set, f.length, factor, false);
      // Type 3 is written twice with the same set, and only the last flag tells the two calls
      // apart.
      if (f.type == 3) {
        ZyogeTanbu_Tekkin(run, f.type, f.set, f.length, factor, false);
        ZyogeTanbu_Tekkin(run, f.type, f.set, f.length, factor, true);
      }
    });
  }
  if (t.right == " " || t.left == " " || wholeText(t.corners).value_or(0) > 0) {
    const EdgeMembers m = EdgeMembers::of(t);
    const int anchored = Chk_SetuzokuUe(run, t.top, m, false, false) + Chk_SetuzokuSita(run, t.bottom, m, false, false);
    // The two comparisons add up to the number of free ends, 0 to 2.
    CornerTate_Tekkin(run, (t.left == " ") + (t.right == " "), anchored);
  }
  if (t.top == "S") Crb_Tekkin(run, ec, 1, false);
  else if (t.top == " ") Crb_Tekkin(run, ec, 2, false);
  if (t.bottom == "S") Crb_Tekkin(run, ec, 1, true);
  else if (t.bottom == " ") Crb_Tekkin(run, ec, 2, true);
  // Slits: vertical and axial bars, then the connecting bars of each side asked for.
  slitLengths_ = {};
  auto count = [&](const std::string& text, const char* name) { return common::fieldNumber(text, name, 0, 99, where).value_or(0); };
  if (count(t.slitCount, "スリット個所") > 0 && whole(w, "スリット縦径") > 0)
    SlitTate_Tekkin(run, ec, text(w, "スリット縦材種"), whole(w, "スリット縦径"));
  if (count(t.slitAxialCount, "スリット軸補強横個所") > 0 && whole(w, "スリット軸補強横径") > 0)
    SlitZikuYoko_Tekkin(run, ec, text(w, "スリット軸補強横材種"), whole(w, "スリット軸補強横径"));
  const auto& info = run.conditions.info;
  auto infoFlag = [&](const char* column) { return !info.empty() && info.columnIndex(column) >= 0 && asInt(info[0][column]) == 1; };
  // The project's flag must be 1 before a given slit length or an automatic mark has any effect. A
  // place of 1 to 9 works without it.
  const bool automatic = infoFlag("スリット自動計算フラグ");
  for (int side = 1; side <= 3; ++side) {
    const std::size_t k = static_cast<std::size_t>(side - 1);
    const std::string& place = t.slitPlace[k];
    const bool asked = (!shell::trimSpaces(t.slitLength[k]).empty() && automatic) || (t.slitAuto[k] == "1" && automatic) ||
                       (place[0] >= '1' && place[0] <= '9');
    // A place of "0" switches the side off even when the automatic calculation asks for it.
    if (!asked || place == "0") continue;
    // Sides 1 and 2 share the スリット横 fields and side 3 has the スリット水平 ones.
    if (side < 3) SlitTunagi_Tekkin(run, text(w, "スリット横材種"), whole(w, "スリット横径"), pitch(w, "スリット横ピッチ"), side);
    else SlitTunagi_Tekkin(run, text(w, "スリット水平材種"), whole(w, "スリット水平径"), pitch(w, "スリット水平ピッチ"), side);
  }
  BodyBarResult out;
  out.widthStop = whole(w, "巾止径") >= 1;
  if (out.widthStop) Habadome_Tekkin(run);
  // Caps along the free edges: the horizontal ones top and bottom, the vertical ones at the ends.
  auto caps = [&](const char* group, int item, int one, int pair) {
    const std::string g = std::string("キャップ") + group;
    const BarSet a{text(w, g + "材種１"), whole(w, g + "径１"), pitch(w, g + "ピッチ")};
    const BarSet b{text(w, g + "材種２"), whole(w, g + "径２"), a.pitch};
    // Both sets together use the pair's counting type and share one pitch. Set 2 without set 1
    // gives no caps.
    if (a.diameter != 0 && b.diameter != 0) {
      Cap_Tekkin(run, item, a, pair);
      Cap_Tekkin(run, item, b, pair);
    } else if (a.diameter != 0) {
      Cap_Tekkin(run, item, a, one);
    }
  };
  // Each free edge gets its own call, so a wall free at top and bottom has the horizontal caps
  // written twice.
  if (t.top == " ") caps("水平", 21, 3, 4);
  if (t.bottom == " ") caps("水平", 21, 3, 4);
  if (t.left == " ") caps("垂直", 22, 1, 2);
  if (t.right == " ") caps("垂直", 22, 1, 2);
  if (t.top == "S" && t.floorTop == "1") YukaSetuzoku_Tekkin(run);
  if (t.bottom == "S" && t.floorBottom == "1") YukaSetuzoku_Tekkin(run);
  // The slits take back the anchorage of the main bars that cross them.
  if (infoFlag("スリット定着減フラグ")) {
    // Sides 1 and 2 shorten the horizontal bars, side 3 the vertical ones. A slit length of 0
    // leaves the anchorage alone.
    if (slitLength(1) > Currency()) SlitTeichakuGen_Yoko(run, ec, 1, slitLength(1));
    if (slitLength(2) > Currency()) SlitTeichakuGen_Yoko(run, ec, 2, slitLength(2));
    if (slitLength(3) > Currency()) SlitTeichakuGen_Tate(run, ec, slitLength(3));
  }
  out.lastLapCount = lastLapCount_;
  out.slitLeft = slitLength(1);
  out.slitRight = slitLength(2);
  out.slitBottom = slitLength(3);
  return out;
}

WallBodyBars wallBodyBars(const shell::lookups::TekkinMeisyoList& names, const shell::KizamiBand& band) {
  struct Bars {
    // openings is built from body, so body has to be declared before it.
    Bars(const shell::lookups::TekkinMeisyoList& n, const shell::KizamiBand& b) : body(n, b), openings(body) {}
    BodyBars body;
    OpeningBars openings;
    // What the last wall piece left, and which it was (group, storey, pass, element).
    BodyBarResult wall;
    std::tuple<std::string, int, int, int> wallAt{"", -1, -1, -1};
  };
  // Shared ownership keeps the bars alive for as long as the returned callable exists, and copies
  // of it work on the same state.
  auto bars = std::make_shared<Bars>(names, band);
  return [bars](WallRun& run) -> BodyBarResult {
    BodyBarResult out;
    const Element& e = run.element();
    // A row whose 地下壁指示 is neither blank nor "B" goes to no bar routine.
    const bool barred = run.measures.rebar == 1 && (run.row().basement == " " || run.row().basement == "B");
    // Group, storey, pass and element together name the piece. The element index alone would also
    // match a wall of another storey or pass.
    const std::tuple<std::string, int, int, int> here{run.group.seq, run.storey, run.pass, static_cast<int>(run.index)};
    if (barred && e.kind == Kind::Wall) {
      out = bars->wall = bars->body.wall(run);
      bars->wallAt = here;
    }
    if (barred && e.kind == Kind::Basement) bars->body.basement(run);
    if (barred && (e.kind == Kind::Opening || e.kind == Kind::Shaped)) {
      // An opening reads its own host wall's, never another's.
      const std::tuple<std::string, int, int, int> host{run.group.seq, run.storey, run.pass, e.host};
      // Only the latest wall piece is remembered, so an opening has to come after its host and
      // before the next wall. Otherwise it works with an empty result.
      const BodyBarResult wall = e.host >= 0 && bars->wallAt == host ? bars->wall : BodyBarResult{};
      if (e.kind == Kind::Opening) bars->openings.Kaikou_Tekkin(run, wall);
      else if (const auto shape = shapeNumber(e.shape)) bars->openings.shaped(run, wall, *shape);
    }
    // Runs for every element, whatever its kind and even when no bars are calculated.
    bars->body.KabeSlit_Add(run);
    // Filled only for a wall piece; the other kinds return an empty result.
    return out;
  };
}

}  // namespace estimator::calc::wall::body
