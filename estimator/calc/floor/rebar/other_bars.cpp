// The bar items of a piece besides its layers and support bars: a mat slab's haunch and
// sub-bars, width-stop bars, cantilever reinforcement, opening bars and the list's haunch bars.
#include <cmath>

#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/floor/rebar/slab_rebar.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::floor::rebar {

using one_by_one::Edge;
using one_by_one::Piece;
using platform::db::asText;
using platform::db::isNull;
using result::exact;
using result::marume;

namespace {

// √(a² + b²), formed in double and converted at once.
Currency hypotenuse(Currency a, Currency b) { return Currency::fromDouble(std::sqrt(a.toDouble() * a.toDouble() + b.toDouble() * b.toDouble())); }

}  // namespace

// The limit belongs to the small side: a diameter equal to smallDiameter still uses the small
// stock length.
Currency SlabRebar::stockJoints(int diameter, Currency length) const {
  const Currency stock = diameter <= run_.stock.smallDiameter ? run_.stock.small : run_.stock.large;
  return stockLengthJoints(length, stock);
}

// The field is typed in millimetres, so "3500" gives 3.5 m. Text without a number counts as 0.
Currency SlabRebar::pieceMetres(const std::string& text, const char* field) const {
  const double mm = common::fieldNumber(shell::trimSpaces(text), field, 0, common::widthLimit(6), [&] { return where(); }).value_or(0);
  return Currency::fromDouble(mm) * exact("0.001");
}

// The cast cuts a fraction off, and text without a number counts as 0, which openingBars reads as
// no bars.
std::int64_t SlabRebar::pieceCount(const std::string& text, const char* field, int width) const {
  return static_cast<std::int64_t>(common::fieldNumber(shell::trimSpaces(text), field, 0, common::widthLimit(width), [&] { return where(); }).value_or(0));
}

// Needs haunch_ to be set. The main bars of both directions are written before the sub-bars of
// either, which fixes the row order. direction(n) is called again in the second loop because both
// writers read dir_.pass, which the first loop leaves at its last value.
void SlabRebar::matHaunchBars() {
  for (int n = 1; n <= 2; ++n)
    if (haunch_->sides[static_cast<std::size_t>(n - 1)].diameter > 0) {
      direction(n);
      SobanHanchi_Write(n == 1 ? 17 : 18, haunch_->sides[static_cast<std::size_t>(n - 1)]);
    }
  for (int n = 1; n <= 2; ++n)
    if (haunch_->sides[static_cast<std::size_t>(n - 1)].subDiameter > 0) {
      direction(n);
      SobanFukukin_Write(n == 1 ? 19 : 20, haunch_->sides[static_cast<std::size_t>(n - 1)]);
    }
}

void SlabRebar::SobanHanchi_Write(int item, const MatHaunchEntry::Side& side) {
  // The count below divides by the pitch, so a zero pitch is reported under its column name and no
  // row is written.
  if (side.pitch == Currency()) {
    zeroPitch(BarGroup{" ", " ", 0, 0, Currency(), side.pitchField});
    return;
  }
  // Across the haunch, spread along the other span.
  const Currency spread = dir_.pass == 1 ? piece_.longSpan : piece_.shortSpan;
  BarRow row;
  row.name = barName(item), row.grade = side.grade, row.diameter = side.diameter;
  row.length = marume(hypotenuse(haunch_->base, haunch_->height), 2);
  row.anchorage = group("礎上定着", side.diameter, side.grade) * std::int64_t{2};
  // One haunch width comes off the spread, and the result is doubled for the two sides: a spread
  // of 6.0 with base 0.5 and pitch 0.2 gives 27.5, rounded up to 28, so 56 bars.
  row.count = up((spread - haunch_->base) / side.pitch) * std::int64_t{2};
  row.pc = std::pair{0, 0};
  writeRow(row);
}

// Sub-bars run along the spread and not across it, so their length is the spread less the haunch
// base at both ends: 6.0 with base 0.5 gives 5.0. Their number comes from the entry, not from a
// pitch, and is doubled for the two sides.
void SlabRebar::SobanFukukin_Write(int item, const MatHaunchEntry::Side& side) {
  const Currency spread = dir_.pass == 1 ? piece_.longSpan : piece_.shortSpan;
  BarRow row;
  row.name = barName(item), row.grade = side.subGrade, row.diameter = side.subDiameter;
  row.length = marume(spread - haunch_->base * std::int64_t{2}, 2);
  row.anchorage = group("開補強定着", side.subDiameter, side.subGrade) * std::int64_t{2};
  // The group's length is that of one end, so halving the doubled anchorage gives it back for the
  // left and right columns.
  row.left = row.right = row.anchorage / Currency::fromInt(2);
  row.joints = stockJoints(side.subDiameter, row.length + row.anchorage);
  row.lap = group("開補強継手", side.subDiameter, side.subGrade);
  row.count = Currency::fromInt(side.subCount * 2);
  row.pc = std::pair{0, 0};
  writeRow(row);
}

// Chooses the source of the width-stop bars. Element 9 takes them from its list or has none, and
// for kind 5 they are written in pass 1 alone so that the two passes don't count them twice.
// Element 2 prefers its list and falls back on the floor standard when that is switched on.
void SlabRebar::widthStopBars() {
  const bool ownBars = list_->widthStopType == "S" || list_->widthStopType == "W";
  if (list_->element == 9) {
    if ((list_->floorKind != 5 || record_->precastPass == 1) && ownBars) Habadome_Write();
    return;
  }
  if (list_->element != 2) return;
  if (ownBars) {
    Habadome_Write();
    return;
  }
  // An empty standard reads as 0 here and so ends the fallback.
  if (setting("巾止タイプ") != Currency::fromInt(1)) return;
  const auto& standard = run_.floorStandard;
  // Both settings are whole numbers: a fraction typed into them is cut off (0.4 cm is no pitch).
  const auto whole = [&](const char* column, int width) {
    const std::string text = standard.empty() ? std::string() : shell::trimSpaces(asText(standard[0][column]));
    return std::trunc(
        common::fieldNumber(text, std::string("床基準の") + column, 0, common::widthLimit(width), [&] { return where(); }).value_or(0));
  };
  // The two settings have different units: the thickness is in millimetres (300 is 0.3 m) and the
  // pitch in centimetres (40 is 0.4 m).
  const Currency thickness = Currency::fromDouble(whole("巾止厚", 3)) * exact("0.001");
  const Currency pitch = Currency::fromDouble(whole("巾止ピッチ", 3)) * exact("0.01");
  // The standard's bars are for slabs at least as thick as its 巾止厚: a thinner one has none.
  if (thickness > list_->thickness) return;
  if (pitch <= Currency()) {
    // Bars asked for without a pitch to spread them by: the piece's width-stop bars are left out,
    // and said so.
    const bool blank = standard.empty() || shell::isBlankText(asText(standard[0]["巾止ピッチ"]));
    run_.notes.push_back(where() + "  床基準の巾止ピッチが" + (blank ? "空白" : "０") + "です（巾止筋を計算しません）");
    run_.skip("S7", record_->piece().seq, kNoStandardWidthStopPitch);
    return;
  }
  Habadome_Kijun_Write(pitch);
}

void SlabRebar::Habadome_Write() {
  if (list_->widthStopPitch == 0) {
    zeroPitch(BarGroup{" ", " ", 0, 0, Currency(), "巾止筋ピッチ"});
    return;
  }
  const Currency pitch = Currency::fromInt(list_->widthStopPitch) * exact("0.001");
  BarRow row;
  row.name = barName(64), row.grade = list_->widthStopGrade, row.diameter = list_->widthStopDiameter;
  // Type "W" counts the thickness twice, so a slab of 0.2 gives a bar length of 0.4.
  row.length = marume(list_->widthStopType == "W" ? list_->thickness * std::int64_t{2} : list_->thickness, 2);
  // The bars stand on a grid, and each direction is rounded up before the product: 4.2 by 6.1 at
  // pitch 0.5 gives 9 times 13, or 117 bars.
  row.count = up(piece_.shortSpan / pitch) * up(piece_.longSpan / pitch);
  writeRow(row);
}

// Reads the first row of the standard without testing for one. widthStopBars calls it with a
// positive pitch, which an empty standard cannot supply.
void SlabRebar::Habadome_Kijun_Write(Currency pitch) {
  const auto& standard = run_.floorStandard;
  const auto diameter =
      common::fieldNumber(shell::trimSpaces(asText(standard[0]["巾止径"])), "床基準の巾止径", 0, common::widthLimit(2), where());
  // The test is on the whole part, so 0.5 is refused like 0.
  if (!diameter || static_cast<int>(*diameter) == 0) {
    // No bar to count: the piece's width-stop bars are left out, and said so.
    run_.notes.push_back(where() + "  床基準の巾止径が" + (diameter ? "０" : "空白") + "です（巾止筋を計算しません）");
    run_.skip("S7", record_->piece().seq, kNoStandardWidthStopDiameter);
    return;
  }
  BarRow row;
  row.name = barName(21);
  row.grade = one_by_one::fixedWidth(asText(standard[0]["巾止材種"]), 1);
  row.diameter = static_cast<int>(*diameter);
  row.length = marume(list_->thickness, 2);
  row.count = up(piece_.shortSpan / pitch) * up(piece_.longSpan / pitch);
  // The ground-slab flag of the floor data, not of the list.
  row.ground = run_.record.groundSlabFlag;
  // A null flag is replaced by the value that column has in an empty row.
  if (isNull(*row.ground)) row.ground = result::ResultRow()[result::col("構造土間フラグ")];
  writeRow(row);
}

void SlabRebar::KataHokyou_Write() {
  const Piece& p = record_->piece();
  std::string pattern;
  // The pattern keeps the order of the piece's edges. Below, its first two places count bars of
  // length Y and its last two bars of length X.
  for (const auto& e : p.edges) pattern += shell::trimSpaces(e.instruction) == "X" ? 'X' : ' ';
  if (pattern.find('X') == std::string::npos) return;
  // The thickest bar of the list, the first of equals; a size up unless the list names its own.
  std::string grade = " ";
  int diameter = 0;
  for (const DirBars& d : list_->sides)
    for (const BarGroup* g : {&d.topEnd, &d.topMiddle, &d.topColumn, &d.bottomEnd, &d.bottomMiddle, &d.bottomColumn})
      for (const auto& [gr, dia] : {std::pair{g->grade1, g->dia1}, std::pair{g->grade2, g->dia2}})
        if (dia != 0 && dia > diameter) diameter = dia, grade = gr;
  if (list_->cantileverDiameter != 0) grade = list_->cantileverGrade, diameter = list_->cantileverDiameter;
  else diameter = extraPairDiameter(diameter, run_.conditions.barClass(grade));
  const std::int64_t n = list_->swe == "S" ? 1 : 2;
  const Currency x = pieceMetres(p.x, "Ｘ方向"), y = pieceMetres(p.y, "Ｙ方向");
  const bool corner = run_.cantileverCorner == 1;
  // Rows as (length, count); a bar along Ｙ１ or Ｙ２ is X long, along Ｘ１ or Ｘ２ Y long.
  const int freeX = (pattern[0] == 'X') + (pattern[1] == 'X');  // edges along Y
  const int freeY = (pattern[2] == 'X') + (pattern[3] == 'X');  // edges along X
  std::vector<std::pair<Currency, std::int64_t>> rows;
  // At least one edge is free here, so no row gets a zero count. With X 4.0, Y 3.0 and one free
  // edge each way, bars carried round the corner make one row of 7.0, and otherwise there are rows
  // of 4.0 and 3.0.
  if (freeX == 0) rows.push_back({x, n * freeY});
  else if (freeY == 0) rows.push_back({y, n * freeX});
  else if (corner) rows.push_back({x * std::int64_t{freeY} + y * std::int64_t{freeX}, n});
  else rows = {{x, n * freeY}, {y, n * freeX}};
  // Bars carried round four free edges close on themselves and have no ends to anchor.
  const bool bentAllRound = corner && pattern == "XXXX";
  const Currency end = group("片補強定着", diameter, grade);
  for (const auto& [length, count] : rows) {
    BarRow row;
    row.name = barName(22), row.grade = grade, row.diameter = diameter;
    row.left = row.right = bentAllRound ? Currency() : end;
    row.length = length;
    row.anchorage = row.left + row.right;
    row.joints = stockJoints(diameter, row.length + row.anchorage);
    row.lap = row.joints > Currency() ? group("片補強継手", diameter, grade) : Currency();
    row.count = Currency::fromInt(count);
    // Takes the flag column's unset value, which keeps writeRow from filling in the slab's ground
    // flag.
    row.ground = result::ResultRow()[result::col("構造土間フラグ")];
    writeRow(row);
  }
}

void SlabRebar::openingBars(bool voidSlab) {
  const Piece& p = record_->piece();
  if (const auto c = pieceCount(p.openingX, "開口Ｘ本数", 1); c > 0) Kaikou_Write(pieceMetres(p.x, "Ｘ方向"), c, voidSlab);
  if (const auto c = pieceCount(p.openingY, "開口Ｙ本数", 1); c > 0) Kaikou_Write(pieceMetres(p.y, "Ｙ方向"), c, voidSlab);
  // Diagonal bars pass a length of zero, so their rows consist of the anchorage at both ends.
  if (const auto c = pieceCount(p.openingDiagonal, "開口斜本数", 1); c > 0) Kaikou_Write(Currency(), c, voidSlab);
}

// For a void slab this must work without list_: the strength comes from void_, standardGroup is
// called directly because group reads the list's strength, and the element, division codes and
// ground flag are set on the row because writeRow would otherwise take them from list_.
void SlabRebar::Kaikou_Write(Currency length, std::int64_t count, bool voidSlab) {
  const Piece& p = record_->piece();
  const std::string& strength = voidSlab ? void_->strength : list_->strength;
  BarRow row;
  row.diameter = static_cast<int>(pieceCount(p.openingDiameter, "開口径", 2));
  // The piece's grade, else the project's for the strength and diameter (none for no diameter).
  std::string grade = p.openingGrade;
  // The lookup needs a diameter, so without one the grade stays empty and is stored as one blank.
  if (shell::isBlankText(grade)) grade = row.diameter == 0 ? std::string() : run_.gradeOf(strength, row.diameter);
  row.grade = grade.empty() ? std::string(" ") : grade;
  row.name = barName(26);
  row.length = marume(length, 2);
  row.anchorage = standardGroup(run_.floorStandard, "開補強定着", row.diameter, row.grade, strength) * std::int64_t{2};
  row.left = row.right = row.anchorage / Currency::fromInt(2);
  row.joints = stockJoints(row.diameter, row.length + row.anchorage);
  row.lap = row.joints > Currency() ? standardGroup(run_.floorStandard, "開補強継手", row.diameter, row.grade, strength) : Currency();
  row.count = Currency::fromInt(count);
  // Once per opening, times its places.
  row.places = 1;
  row.multiple = piecePlaces();
  if (voidSlab) {
    row.element = void_->element;
    row.pc = std::pair{0, 0};
    // An engaged but null value: it tells writeRow that the flag is settled, where an unset one
    // would send it to groundFlag.
    row.ground = platform::db::Value();
  }
  writeRow(row);
}

// Diagonal bars of both sides come first, then the ties, which fixes the row order. The length of
// the other side's haunch goes along with the diagonals because it shortens the stretch they are
// spread over.
void SlabRebar::listHaunchBars() {
  const auto& shortSide = list_->haunches[0];
  const auto& longSide = list_->haunches[1];
  const auto diagonals = [&](int item, Currency span, const SlabListRecord::Haunch& h, Currency other) {
    if (h.diagonalDia1 <= 0) return;
    if (h.diagonalDia2 == 0) {
      HanchiNaname_Write(item, span, h, h.diagonalGrade1, h.diagonalDia1, other, 0);
      return;
    }
    // With two sizes the thicker is written first as split 1, which gets the odd bar. Equal
    // diameters keep the list's order.
    const bool secondThicker = h.diagonalDia1 < h.diagonalDia2;
    HanchiNaname_Write(item, span, h, secondThicker ? h.diagonalGrade2 : h.diagonalGrade1, secondThicker ? h.diagonalDia2 : h.diagonalDia1,
                       other, 1);
    HanchiNaname_Write(item, span, h, secondThicker ? h.diagonalGrade1 : h.diagonalGrade2, secondThicker ? h.diagonalDia1 : h.diagonalDia2,
                       other, 2);
  };
  diagonals(65, piece_.shortSpan, shortSide, longSide.length);
  diagonals(66, piece_.longSpan, longSide, shortSide.length);
  const auto ties = [&](int item, Currency span, const SlabListRecord::Haunch& h) {
    if (h.tieDia1 <= 0) return;
    HanchiTsunagi_Write(item, span, h.tieGrade1, h.tieDia1, h.tieCount1);
    if (h.tieDia2 != 0) HanchiTsunagi_Write(item, span, h.tieGrade2, h.tieDia2, h.tieCount2);
  };
  ties(67, piece_.shortSpan, shortSide);
  ties(68, piece_.longSpan, longSide);
}

void SlabRebar::HanchiNaname_Write(int item, Currency span, const SlabListRecord::Haunch& h, const std::string& grade, int diameter,
                                   Currency otherLength, int split) {
  // The item number decides which side's pitch the note names, so an item other than 65 is
  // reported as the long side.
  if (h.diagonalPitch == Currency()) {
    zeroPitch(BarGroup{" ", " ", 0, 0, Currency(), std::string(item == 65 ? "短辺" : "長辺") + "ハンチ斜め筋ピッチ"});
    return;
  }
  BarRow row;
  row.name = barName(item), row.grade = grade, row.diameter = diameter;
  // Shape "2" follows both legs and the other shapes take the slope: depth 0.3 and length 0.4 give
  // 0.7 or 0.5.
  row.length = marume(h.shape == "2" ? h.depth + h.length : hypotenuse(h.depth, h.length), 2);
  const auto& standard = run_.floorStandard;
  const std::string cross = standard.empty() ? std::string() : shell::trimSpaces(asText(standard[0]["スハンチクロス筋定着"]));
  // A setting of "0" switches off the crossing anchorage, and left then stays zero.
  if (cross != "0")
    row.left = marume(Currency::fromDouble(shell::lookups::Teichaku_Len2(anchorage_, cross, static_cast<std::uint8_t>(diameter),
                                                                         list_->strength, grade)),
                      2);
  row.right = group("ス下定着", diameter, grade);
  row.anchorage = marume(row.left + row.right, 2);
  const Currency n = up((span - otherLength * std::int64_t{2}) / h.diagonalPitch);
  const Currency two = Currency::fromInt(2);
  // Doubled for the two ends of the span. With n = 7, a single size gets (7 + 1) times 2, or 16
  // bars. Two alternating sizes share the 7 as 4 and 3, which gives 8 and 6.
  row.count = split == 0 ? (n + Currency::fromInt(1)) * std::int64_t{2}
              : split == 1 ? up(n / two) * std::int64_t{2}
                           : cut(n / two) * std::int64_t{2};
  row.pc = std::pair{0, 0};
  // Lets writeRow drop the row when its quantity comes to zero.
  row.keepEmpty = false;
  writeRow(row);
}

// Ties run the length of the span. The list's number is for one haunch and is doubled for the
// pair, and a count of zero leaves no row because keepEmpty is off.
void SlabRebar::HanchiTsunagi_Write(int item, Currency span, const std::string& grade, int diameter, std::int64_t count) {
  BarRow row;
  row.name = barName(item), row.grade = grade, row.diameter = diameter;
  row.length = marume(span, 2);
  row.left = row.right = group("ス下定着", diameter, grade);
  row.anchorage = row.left + row.right;
  row.joints = stockJoints(diameter, row.length + row.anchorage);
  row.lap = group("ス上継手", diameter, grade);
  row.count = Currency::fromInt(count * 2);
  row.pc = std::pair{0, 0};
  row.keepEmpty = false;
  writeRow(row);
}

}  // namespace estimator::calc::floor::rebar
