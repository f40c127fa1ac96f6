// Slits: their bars, the anchorage they take from the main bars, and the 壁スリット rows.
#include <cmath>

#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/body/list_fields.h"
#include "estimator/calc/wall/shaped_openings.h"
#include "estimator/calc/wall/wall_rows.h"
#include "estimator/calc/wall/wall_step.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall::body {

using result::col;
using result::marume;
using namespace detail;

namespace {

// An empty conditions table or an absent column reads as 0, so every flag tested through here is
// off by default.
std::int64_t infoInt(const WallRun& run, const char* column) {
  const auto& info = run.conditions.info;
  return info.empty() || info.columnIndex(column) < 0 ? 0 : asInt(info[0][column]);
}

std::string infoText(const WallRun& run, const char* column) {
  const auto& info = run.conditions.info;
  if (info.empty() || info.columnIndex(column) < 0 || platform::db::isNull(info[0][column])) return "";
  return platform::db::asText(info[0][column]);
}

// Turns a side number into an array index: 1 left, 2 right, 3 bottom. The side must lie in that
// range, since 0 would wrap to a huge index.
std::size_t at(int side) { return static_cast<std::size_t>(side - 1); }

// A count of the take-off: blank 1, else its number.
std::int64_t orOne(const std::string& text, int n) { return text == "  " ? 1 : n; }

// A take-off number field (mm or a count) within its width, or nothing when blank; a text that
// is not a number stops the step naming the field.
std::optional<std::int64_t> number(const std::string& text, const char* field, int width, const std::string& where) {
  // Blank stays distinct from 0 so that each caller can choose its own default.
  const auto v = common::fieldNumber(text, field, 0, common::widthLimit(width), where);
  if (!v) return std::nullopt;
  return static_cast<std::int64_t>(std::nearbyint(*v));
}

// A slit thickness or length (mm): nothing when blank; one that is not a whole number is listed
// (W79940) and taken as blank, the automatic value.
std::optional<std::int64_t> slitNumber(WallRun& run, const std::string& text, const char* field) {
  const std::string v = shell::trimSpaces(text);
  if (v.empty()) return std::nullopt;
  // Only digits pass, so a sign or a decimal point makes the text "not a number": 25 is read, 25.5
  // is listed.
  if (v.find_first_not_of("0123456789") == std::string::npos) return std::stoll(v);
  // The note is added only when skip really lengthened the list, which keeps the notes in step
  // with the listed entries.
  const std::size_t listed = run.skipped.size();
  run.skip("W9", run.row().seq, kSlitNotNumber);
  if (run.skipped.size() != listed)
    run.notes.push_back("記号 " + run.group.mark + " の" + field + "「" + text + "」は数値ではありません（空白とします）");
  return std::nullopt;
}

const char* const kThicknessField[3] = {"スリット厚左", "スリット厚右", "スリット厚下"};
const char* const kLengthField[3] = {"スリット左長さ", "スリット右長さ", "スリット下長さ"};

// A decimal text without trailing zeros ("25", "25.5").
std::string decimalText(Currency v) {
  // Zeros are stripped only behind a decimal point, so 100 stays 100 while 25.50 becomes 25.5.
  std::string s = v.toString();
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

// Gives the slit thickness in mm from the first source that applies: the take-off entry, then the
// fixed thickness when the automatic flag is 0, then the storey height. The tiny addition before
// the floor keeps a product such as 31.999999999999 from dropping to 31.
int BodyBars::slitThickness(WallRun& run, int side) {
  const std::string& entered = run.row().slitThickness[at(side)];
  if (const auto t = slitNumber(run, entered, kThicknessField[at(side)])) return static_cast<int>(*t);
  if (infoInt(run, "スリット厚自動計算フラグ") == 0) return static_cast<int>(infoInt(run, "スリット固定厚"));
  // The storey height in decimetres, raised to a multiple of 5: 3.20 m gives 35.
  const std::int64_t h = static_cast<std::int64_t>(std::floor(run.element().storeyHeight.toDouble() * 10 + 1e-9));
  // A height already on a multiple of 5 is kept, so 3.50 m gives 35; 32 becomes 32 + 5 - 2 = 35.
  return static_cast<int>(h % 5 == 0 ? h : h + 5 - h % 5);
}

// Writes the vertical bars beside a slit. They run the clear height, and the anchorage is taken
// for as many ends as EdgeCounts says are anchored vertically.
void BodyBars::SlitTate_Tekkin(WallRun& run, const EdgeCounts& ec, const std::string& grade, int d) {
  if (d == 0) return;
  const TakeoffRow& t = run.row();
  Quantities q;
  q.length = run.element().clearHeight;
  const Currency all = run.standardsLength("普通スリ定着", "耐力スリ定着", d, grade) * std::int64_t{ec.verticalAnchored};
  splitAnchorage(q, all, ec.verticalAnchored, true);
  // As with the corner bars, a bottom that is not blank adds one joint to those from the stock
  // length.
  q.joints = (t.bottom == " " ? Currency() : Currency::fromInt(1)) + run.stockJoints(d, q.length + all);
  q.lap = q.joints != Currency() ? run.standardsLength("普通スリ継手", "耐力スリ継手", d, grade) : Currency();
  q.bars = whole(run.wall, "スリット縦本数");
  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, 19), grade, d);
  // A blank slit count means 0 places here, not 1 as orOne would give, so slit bars are counted
  // only where the take-off states them.
  closeWith(run, r, q, number(t.slitCount, "スリット個所", 2, run.where()).value_or(0), 1);
  r[col("メモ")] = std::string("スリ軸");
  run.results.write(r);
}

// The horizontal counterpart of SlitTate_Tekkin: it runs the wall length, uses the horizontally
// anchored ends and has its own place count. Its joints come from the stock length alone.
void BodyBars::SlitZikuYoko_Tekkin(WallRun& run, const EdgeCounts& ec, const std::string& grade, int d) {
  if (d == 0) return;
  const TakeoffRow& t = run.row();
  Quantities q;
  q.length = run.element().length;
  const Currency all = run.standardsLength("普通スリ定着", "耐力スリ定着", d, grade) * std::int64_t{ec.horizontalAnchored};
  splitAnchorage(q, all, ec.horizontalAnchored, true);
  q.joints = run.stockJoints(d, q.length + all);
  q.lap = q.joints != Currency() ? run.standardsLength("普通スリ継手", "耐力スリ継手", d, grade) : Currency();
  q.bars = whole(run.wall, "スリット軸補強横本数");
  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, 20), grade, d);
  closeWith(run, r, q, number(t.slitAxialCount, "スリット軸補強横個所", 2, run.where()).value_or(0), 1);
  r[col("メモ")] = std::string("スリ軸");
  run.results.write(r);
}

// Writes the tie bars that cross a slit on one side and records that slit's length in
// slitLengths_. The bar itself is as long as the slit is thick, so 30 mm gives 0.03 m, with equal
// anchorage at both ends. A blank grade, no diameter or no pitch ends the method before
// slitLengths_ is touched.
void BodyBars::SlitTunagi_Tekkin(WallRun& run, const std::string& grade, int d, Currency pitch, int side) {
  if (shell::trimSpaces(grade).empty() || d == 0 || pitch == Currency()) return;
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  Quantities q;
  q.length = marume(Currency::fromInt(slitThickness(run, side)) / Currency::fromInt(1000), 2);
  Currency anchorage;
  // With the flag at 1 the anchorage follows the conditions' own tie length; otherwise it is the
  // standard slit anchorage.
  if (infoInt(run, "スリットつなぎフラグ") == 1) {
    const std::string raw = infoText(run, "スリットつなぎ長さ"), text = shell::trimSpaces(raw);
    std::string rule = "000";
    // The lookup takes a rule text, so the setting is first brought into its form. A value ending
    // in D passes as it stands, one starting with S gets a 1 in front, and a blank keeps 000.
    if (!raw.empty() && raw.back() == 'D') rule = text;
    else if (!text.empty() && text[0] == 'S') rule = "1" + text;
    else if (!text.empty()) {
      // A plain number is in millimetres and is passed on as a tenth of it: 150 becomes 15 and 255
      // becomes 25.5.
      const auto mm = common::fieldNumber(text, "計算情報のスリットつなぎ長さ", 0, 9999, run.where());
      rule = decimalText(marume(Currency::fromDouble(mm.value_or(0) / 10), 2));
    }
    anchorage = Currency::fromDouble(
        shell::lookups::Teichaku_Len(common::settingsOr(run.anchorage), rule, static_cast<std::uint8_t>(d), run.wall.concrete, grade));
  } else {
    anchorage = run.standardsLength("普通スリ定着", "耐力スリ定着", d, grade);
  }
  q.left = q.right = anchorage;
  Currency slit;
  // An entered length is taken as the whole slit, without multiplying or deducting. The automatic
  // one is multiplied by places and faces before the openings come off: 2.80 m with 2 places and 1
  // face is 5.60 m less the openings.
  if (const auto mm = slitNumber(run, t.slitLength[at(side)], kLengthField[at(side)])) {
    slit = millimetres(*mm);
  } else {
    const Currency along = side == 3 ? e.length : e.clearHeight;
    slit = along * orOne(t.places, t.placesN) * orOne(t.faces, t.facesN) - KabeSlit_Genzan(run, side);
  }
  // Stored before the test for an empty slit, so the recorded length is current even when no tie
  // row is written.
  slitLengths_[at(side)] = slit;
  // A slit the openings take up wholly has no bars (and takes no number).
  if (slit <= Currency()) return;
  q.bars = up(slit, pitch) + 1;
  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, side == 3 ? 10 : 11), grade, d);
  // The places and the multiple are both 1 because the automatic length already contains the
  // repetitions.
  closeWith(run, r, q, 1, 1);
  static const char* const kMemo[3] = {"スリ左", "スリ右", "スリ下"};
  r[col("メモ")] = std::string(kMemo[at(side)]);
  run.results.write(r);
}

// Writes a minus row for the main-bar anchorage that is lost where a slit cuts one bar set.
// Horizontal bars lose the end on the slit's side; vertical bars lose what their bar instruction
// puts at the bottom.
void BodyBars::slitDeduction(WallRun& run, bool vertical, const EdgeCounts& ec, int item, const BarSet& set, int countType,
                             int faceFactor, int side, Currency slit) {
  // With no bars in the set, the count in last_ is cleared so that it does not keep the value of
  // an earlier set.
  if (set.diameter == 0 || set.pitch == Currency()) {
    last_.bars = 0;
    return;
  }
  const TakeoffRow& t = run.row();
  const int d = set.diameter;
  Quantities q;
  if (!vertical) {
    const Currency all = run.standardsLength("普通主定着", "耐力主定着", d, set.grade) * std::int64_t{ec.horizontalAnchored};
    // The split must use the same end counts and leftOnly as the main bars, because the tests
    // below read which end carries the anchorage. An end without any has nothing to deduct.
    splitAnchorage(q, all, ec.horizontalAnchored, ec.leftOnly);
    // A slit takes only its own end's anchorage.
    if (side == 1 && q.left == Currency()) return;
    if (side == 2 && q.right == Currency()) return;
    (side == 1 ? q.right : q.left) = Currency();
  } else {
    // Any one of the three 縦筋 fields makes the wall's own bottom anchorage apply; only when none
    // is set does the standard length count.
    const bool listed = whole(run.wall, "縦筋梁成") == 1 || asCurrency(field(run.wall, "縦筋下定着長さ２")) > Currency() ||
                        !shell::trimSpaces(text(run.wall, "縦筋下定着長さ１", 3)).empty();
    const Currency bottom = listed ? Tatekin_SitaTeichaku(run, d, set.grade) : run.standardsLength("普通主定着", "耐力主定着", d, set.grade);
    const Currency lap = run.standardsLength("普通主継手", "耐力主継手", d, set.grade);
    const std::string k = shell::trimSpaces(t.barInstruction), below = shell::trimSpaces(t.bottom);
    // A blank or a wall below counts as free: no anchorage was given there, so none is taken off.
    const bool free = below.empty() || below == "W";
    // Instructions 4 and 6 anchor the bar itself at the bottom, so only the anchorage comes off.
    // Instructions 1 and 5 use a starter bar, so its lap comes off as well.
    if (k == "4" || k == "6") {
      if (free) return;
      q.right = bottom;
    } else if (k == "1" || k == "5") {
      if (free) return;
      q.left = bottom;
      q.right = lap;
    } else if (k.empty() || k == "0") {
      // Without an instruction, a wall below still costs the lap, but only if 継手箇所１ is not 0. When
      // neither part remains no row is written.
      if (below.empty()) return;
      q.left = below == "W" ? Currency() : bottom;
      q.right = asCurrency(run.standard("継手箇所１")) == Currency() ? Currency() : lap;
      if (q.left == Currency() && q.right == Currency()) return;
    } else if (k == "2" || k == "3") {
      // Instructions 2 and 3 have no deduction at the bottom.
      return;
    }
  }
  // Minus the anchorage, counted along the slit.
  q.deduction = true;
  const Currency twice = set.pitch * std::int64_t{2};
  // The count type sets how many bars meet the slit. For 2.40 m at a pitch of 0.20, type 1 gives 2
  // * 6 + 1 = 13, type 2 gives 12 + 1 = 13, type 3 gives 6 + 1 = 7 and type 4 gives 6.
  switch (countType) {
    case 1: q.bars = 2 * up(slit, twice) + 1; break;
    case 2: q.bars = up(slit, set.pitch) + 1; break;
    case 3: q.bars = up(slit, twice) + 1; break;
    case 4: q.bars = up(slit, twice); break;
    default: break;
  }
  result::ResultRow r = barRow(run, names_.Tekkin_Meisyo(10, item), set.grade, d);
  closeWith(run, r, q, faceFactor, 1);
  last_ = {d, q.bars, faceFactor, 1};
  run.results.write(r);
}

// For a slit at the left or right, so side is 1 or 2. Each bar set mainBars hands over is deducted
// with its own item, count type and face factor.
void BodyBars::SlitTeichakuGen_Yoko(WallRun& run, const EdgeCounts& ec, int side, Currency slit) {
  mainBars(run.wall, "横筋外", "横筋内", 4, [&](int item, const BarSet& s, int type, int factor) {
    slitDeduction(run, false, ec, item, s, type, factor, side, slit);
  });
}

// A bottom slit cuts the vertical bars, hence the fixed side 3.
void BodyBars::SlitTeichakuGen_Tate(WallRun& run, const EdgeCounts& ec, Currency slit) {
  mainBars(run.wall, "縦筋外", "縦筋内", 1, [&](int item, const BarSet& s, int type, int factor) {
    slitDeduction(run, true, ec, item, s, type, factor, 3, slit);
  });
}

// Sums the lengths that openings and minus rows take out of the slit on one side, for the
// automatic slit lengths. It reads forward from the current row, which is expected to be the wall
// itself.
Currency BodyBars::KabeSlit_Genzan(const WallRun& run, int side) const {
  const bool xCounts = infoInt(run, "壁スリット開口Ｘ") == 1;
  Currency sum;
  int walls = 0;
  for (std::size_t i = run.index; i < run.group.rows.size(); ++i) {
    // The current wall makes the counter 1, and the next wall row makes it 2 and ends the loop.
    const TakeoffRow& t = run.group.rows[i];
    // The wall and the openings and minus rows after it, up to the next wall.
    if (blank(t.opening) && t.sign != "-" && ++walls == 2) break;
    // A row counts only if its edge on this side is filled in. An X there counts only when
    // 壁スリット開口Ｘ is 1.
    const std::string c = shell::trimSpaces(side == 1 ? t.left : side == 2 ? t.right : t.bottom);
    if (c.empty() || (!xCounts && c == "X")) continue;
    const std::int64_t places = t.placesN;
    if (!blank(t.opening)) {
      const WallRun::Opening* o = nullptr;
      for (const auto& candidate : run.openings)
        if (candidate.mark == t.opening) {
          o = &candidate;
          break;
        }
      // An opening whose mark is not in the run's list has no size and adds nothing.
      if (!o) continue;
      // A blank shape is treated as 0. One that cannot be read becomes -1, which is in none of the
      // lists below and so adds 0.
      const int shape = blank(o->shape) ? 0 : shapeNumber(o->shape).value_or(-1);
      // By the shape, the part of the opening's side that lies on the slit.
      auto pick = [&](std::initializer_list<int> whole, std::initializer_list<int> less, std::initializer_list<int> part,
                      Currency size, Currency cut) {
        for (int k : whole)
          if (k == shape) return size;
        for (int k : less)
          if (k == shape) return size - cut;
        for (int k : part)
          if (k == shape) return cut;
        return Currency();
      };
      Currency d;
      // The bottom uses o->w and o->a, the sides o->h and o->b. At the bottom with 1.80 and 0.40,
      // shape 0 takes 1.80, shape 1 takes 1.80 - 0.40 = 1.40 and shape 9 takes 0.40. A new shape
      // number must be entered in all three side lists.
      if (side == 3) d = pick({0, 2, 3, 6, 7, 8, 11}, {1, 4, 5, 10, 12}, {9}, o->w, o->a);
      else if (side == 1) d = pick({0, 1, 2, 5, 6, 7, 10}, {3, 4, 8, 9, 11}, {12}, o->h, o->b);
      else d = pick({0, 3, 4, 5, 7, 8, 12}, {1, 2, 6, 9, 11}, {10}, o->h, o->b);
      // A place count of 0, as for a blank field, counts the opening once instead of dropping it.
      sum += places != 0 ? d * places : d;
    } else if (t.sign == "-") {
      // A minus row takes its span from a bottom slit and its height from a side slit.
      const Currency d = side == 3 ? t.span : t.heightM;
      sum += places != 0 ? d * places : d;
    }
  }
  return marume(sum, 2);
}

// Writes up to three rows for the current wall, one for each side with a length or an automatic
// mark.
void BodyBars::KabeSlit_Add(WallRun& run) {
  using result::kWallSlit;
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  // The writer numbers the rows by ＮＯ after the highest already there.
  if (!slits_) slits_ = std::make_unique<result::WallSlitWriter>(run.project);
  const std::int64_t k = orOne(t.places, t.placesN), f = orOne(t.faces, t.facesN);
  const bool base = t.basement == "B";
  for (int side = 1; side <= 3; ++side) {
    const std::string& lengthText = t.slitLength[at(side)];
    bool automatic = t.slitAuto[at(side)] == "1";
    if (shell::trimSpaces(lengthText).empty() && !automatic) continue;
    Currency length;
    // The automatic mark wins over an entered length, which is then not even read and so cannot be
    // listed as wrong.
    const auto entered = automatic ? std::nullopt : slitNumber(run, lengthText, kLengthField[at(side)]);
    // A length that is not a number is measured as the automatic one.
    if (!automatic && !entered) automatic = true;
    if (!automatic) {
      length = marume(millimetres(*entered), 2);
    } else if (side == 3) {
      // The length per face is rounded before it is multiplied: (6.00 - 0.50) / 2 faces is 2.75,
      // and with 3 places 2.75 * 6 = 16.50 before the openings come off.
      length = marume((t.span - t.column) / Currency::fromInt(f), 2) * (f * k) - KabeSlit_Genzan(run, 3);
    } else {
      // The sides use the storey height less the part above, not divided by the faces: 3.20 - 0.60
      // = 2.60 for each face and place.
      length = marume(e.storeyHeight - e.above, 2) * (f * k) - KabeSlit_Genzan(run, side);
    }
    // The thickness is text of at least four characters, right-aligned, so 180 mm is written with
    // one leading blank. It stays four blanks when the mark has no thickness.
    std::string thickness = "    ";
    if (const auto th = run.markThickness(run.group.mark, base)) {
      const std::string mm = decimalText(*th * std::int64_t{1000});
      thickness = std::string(mm.size() < 4 ? 4 - mm.size() : 0, ' ') + mm;
    }
    result::WallSlitWriter::Row r;
    r[kWallSlit.col("部位コード")] = std::int64_t{base ? 5 : 10};
    r[kWallSlit.col("階コード")] = std::int64_t{run.totalStoreyCode()};
    r[kWallSlit.col("記号")] = run.group.mark;
    r[kWallSlit.col("通り名")] = run.group.line;
    r[kWallSlit.col("垂直水平")] = std::int64_t{side == 3 ? 1 : 0};
    r[kWallSlit.col("長さ")] = length;
    // Always 1, because the automatic length already includes faces and places.
    r[kWallSlit.col("個所")] = std::int64_t{1};
    r[kWallSlit.col("壁厚")] = thickness;
    r[kWallSlit.col("記号印刷")] = run.record().markPrint;
    r[kWallSlit.col("スリット厚")] = std::int64_t{slitThickness(run, side)};
    // The ID is set only when the take-off holds a number, while the structure code falls back to
    // 1.
    if (const auto id = wholeText(t.id)) r[kWallSlit.col("ＩＤコード")] = *id;
    r[kWallSlit.col("躯体区分コード")] = wholeText(t.structure).value_or(1);
    r[kWallSlit.col("PC区分コード")] = std::int64_t{run.passValues.pc};
    r[kWallSlit.col("PC区分コードサブ")] = std::int64_t{run.passValues.pcSub};
    slits_->write(r);
  }
}

}  // namespace estimator::calc::wall::body
