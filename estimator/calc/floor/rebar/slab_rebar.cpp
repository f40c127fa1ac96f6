/*
 * Works out the reinforcing bars of a slab or mat piece and writes them as result rows.
 * Read_YukaList must run first: it loads the list row into list_ and a mat's haunch entry into
 * haunch_. Yuka_Tekkin then fills piece_ with spans, supports and bar axis, and direction fills
 * dir_ before each layout. layout or Haikin_E turn the bar groups into bars, Tekkin_Kakikomi works
 * out their lengths, anchorage, joints and count, and writeRow stores the result. The helpers read
 * these shared members without testing them, so the order of calls matters.
 */
#include "estimator/calc/floor/rebar/slab_rebar.h"

#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::floor::rebar {

using one_by_one::Edge;
using one_by_one::fixedWidth;
using one_by_one::Piece;
using one_by_one::PieceEdge;
using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using result::col;
using result::exact;
using result::exactProduct;
using result::marume;

namespace {

// Prefixes of the column names. The index is shared with list_->sides, list_->haunches and the mat
// haunch's sides: 0 is the short side and 1 the long one.
constexpr std::array<const char*, 2> kSides{"短辺", "長辺"};

// A diameter of 0 means that the group lacks that bar, which writeGroup and Haikin_E test for. The
// pitch column's name is kept with the group so that zeroPitch can tell the user which field to
// look at.
BarGroup readGroup(const platform::db::Rows::Row& row, const std::string& prefix) {
  BarGroup g;
  g.grade1 = fixedWidth(asText(row[prefix + "材種１"]), 1);
  g.dia1 = static_cast<int>(asInt(row[prefix + "径１"]));
  g.grade2 = fixedWidth(asText(row[prefix + "材種２"]), 1);
  g.dia2 = static_cast<int>(asInt(row[prefix + "径２"]));
  g.pitchField = prefix + "ピッチ";
  g.pitch = asCurrency(row[g.pitchField]) * exact("0.001");  // the index holds mm
  return g;
}

bool isTop(Family f) { return f == Family::Top || f == Family::TopEnd || f == Family::CantileverTop || f == Family::TopMiddle; }

}  // namespace

SlabRebar::SlabRebar(OneByOneRun& run, const shell::lookups::TeichakuCache& anchorage,
                     const shell::lookups::TekkinMeisyoList& names, const shell::KizamiBand& band)
    : run_(run), anchorage_(anchorage), names_(names), band_(band) {}

// Used in messages, and works before a record is set: the text then ends with the run's own place.
std::string SlabRebar::where() const {
  return run_.where() + (record_ ? "  ＳＥＱ " + shell::trimSpaces(record_->piece().seq) : std::string());
}

// Without a standard every setting reads as zero, so callers can't tell a missing standard from a
// zero setting.
Currency SlabRebar::setting(std::string_view column) const {
  const auto& s = run_.floorStandard;
  return s.empty() ? Currency() : asCurrency(s[0][column]);
}

Currency SlabRebar::group(std::string_view prefix, int diameter, const std::string& grade) const {
  return standardGroup(run_.floorStandard, prefix, diameter, grade, list_->strength);
}

// Strength and standard are arguments, not taken from list_, so that bars of a void slab can use
// it too. The prefix names a family of four columns: "ス上定着" reads its タイプ, 記号, 径倍 and 長さ. An empty
// standard gives a length of zero.
Currency SlabRebar::standardGroup(const platform::db::Rows& standard, std::string_view prefix, int diameter, const std::string& grade,
                                  const std::string& strength) const {
  if (standard.empty()) return Currency();
  const std::string p(prefix);
  const auto row = standard[0];
  return shell::lookups::TeichakuGroup_Len(anchorage_, static_cast<int>(asInt(row[p + "タイプ"])), shell::trimSpaces(asText(row[p + "記号"])),
                                           asInt(row[p + "径倍"]), asCurrency(row[p + "長さ"]),
                                           static_cast<std::uint8_t>(diameter), strength, grade);
}

// A grade without a class counts as class 0, so extraLength treats it like the grades of that
// class.
int SlabRebar::barClass(const std::string& grade) const {
  return run_.conditions.barClass(grade).value_or(0);
}

// Gives how far the support at an edge adds to the net span, for the gross lengths and the Width
// rules of endLength. A blank instruction takes half the support, codes 2 to 4 the whole, and
// other codes nothing.
Currency SlabRebar::supportWidth(const PieceEdge& e, int storey) const {
  const std::string code = shell::trimSpaces(e.instruction);
  Currency factor;
  if (code.empty()) factor = exact("0.5");
  else if (code == "2" || code == "3" || code == "4") factor = Currency::fromInt(1);
  else return Currency();
  Currency width;
  if (shell::isBlankText(e.member)) {
    // With no member named, the size typed at the edge is the width in millimetres: 400 under a
    // blank instruction gives 0.2 m.
    const double mm = common::fieldNumber(shell::trimSpaces(e.size), e.field, 0, common::widthLimit(8), [&] { return run_.where(); }).value_or(0);
    return exactProduct({Currency::fromDouble(mm), exact("0.001"), factor}, 3);
  }
  const std::string letters = shell::trimSpaces(e.member);
  // The width lookup is made for these four beam marks. Another member adds nothing to the span.
  if (letters != "FG" && letters != "FB" && letters != "G" && letters != "B") return Currency();
  std::int64_t kind = 0;
  run_.Get_HariHaba(e, storey, kind, width);
  return exactProduct({width, factor}, 3);
}

// Loads list_ and haunch_ for the record and makes it the current one. A record without a list row
// leaves list_ empty, which Yuka_Tekkin and Kaikou_Tekkin report as a skip.
void SlabRebar::Read_YukaList(RebarRecord& r) {
  record_ = &r;
  if (!r.listRow) {
    list_.reset();
    return;
  }
  const auto& row = *r.listRow;
  // A record's storeys and passes mostly read the list row read last: it is taken as read then
  // (the row's first value's place names it while the index lives).
  const platform::db::Value* first = row.size() > 0 ? &row[0] : nullptr;
  // The same row read under another swe must be built again, because that code is stored in the
  // list record and decides the layout.
  if (list_ && first && first == listRow_ && list_->swe == r.swe) return;
  // The old list and its key are dropped before reading and set again together at the end, so a
  // read that breaks off halfway can't be taken for a finished one next time.
  list_.reset();
  listRow_ = nullptr;
  SlabListRecord l;
  l.element = asInt(row["部位コード"]);
  // A null summing element falls back on the list's own, so rows have an element to be booked
  // under.
  l.totalElement = isNull(row["集計部位コード"]) ? l.element : asInt(row["集計部位コード"]);
  l.strength = fixedWidth(asText(row["コンクリート強度"]), 1);
  l.swe = r.swe;
  l.thickness = asCurrency(row["厚"]);
  l.thickness2 = asCurrency(row["厚２"]);
  l.bearing = asCurrency(row["かかり代"]);
  l.cantilever = asInt(row["片持指示"]);
  l.floorKind = asInt(row["床種別コード"]);
  l.cantileverTop = fixedWidth(asText(row["片持上端定着長さ"]), 4);
  l.supportWanted = asInt(row["受筋有無"]);
  l.supportGrade = fixedWidth(asText(row["受筋材種"]), 1);
  l.supportDiameter = static_cast<int>(asInt(row["受筋径"]));
  l.widthStopType = fixedWidth(asText(row["巾止筋タイプ"]), 1);
  l.widthStopGrade = fixedWidth(asText(row["巾止筋材種"]), 1);
  l.widthStopDiameter = static_cast<int>(asInt(row["巾止筋径"]));
  l.widthStopPitch = asInt(row["巾止筋ピッチ"]);
  l.cantileverGrade = fixedWidth(asText(row["片持補強筋材種"]), 1);
  l.cantileverDiameter = static_cast<int>(asInt(row["片持補強筋径"]));
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string side = kSides[k];
    auto& h = l.haunches[k];
    h.shape = fixedWidth(asText(row[side + "ハンチ形状"]), 1);
    h.depth = asCurrency(row[side + "ハンチ成"]);
    h.length = asCurrency(row[side + "ハンチ長さ"]);
    h.diagonalPitch = asCurrency(row[side + "ハンチ斜め筋ピッチ"]);
    h.diagonalGrade1 = fixedWidth(asText(row[side + "ハンチ斜め筋材種１"]), 1);
    h.diagonalDia1 = static_cast<int>(asInt(row[side + "ハンチ斜め筋径１"]));
    h.diagonalGrade2 = fixedWidth(asText(row[side + "ハンチ斜め筋材種２"]), 1);
    h.diagonalDia2 = static_cast<int>(asInt(row[side + "ハンチ斜め筋径２"]));
    h.tieGrade1 = fixedWidth(asText(row[side + "ハンチつなぎ筋材種１"]), 1);
    h.tieDia1 = static_cast<int>(asInt(row[side + "ハンチつなぎ筋径１"]));
    h.tieCount1 = asInt(row[side + "ハンチつなぎ筋本数１"]);
    h.tieGrade2 = fixedWidth(asText(row[side + "ハンチつなぎ筋材種２"]), 1);
    h.tieDia2 = static_cast<int>(asInt(row[side + "ハンチつなぎ筋径２"]));
    h.tieCount2 = asInt(row[side + "ハンチつなぎ筋本数２"]);
  }
  l.endRange = fixedWidth(asText(row["端部範囲"]), 4);
  l.groundSlab = asInt(row["構造土間"]) == 1;
  for (std::size_t s = 0; s < 2; ++s) {
    const std::string side = kSides[s];
    DirBars& d = l.sides[s];
    d.topEnd = readGroup(row, side + "上端部");
    d.topMiddle = readGroup(row, side + "上中央");
    d.topColumn = readGroup(row, side + "上柱列");
    d.bottomEnd = readGroup(row, side + "下端部");
    d.bottomMiddle = readGroup(row, side + "下中央");
    d.bottomColumn = readGroup(row, side + "下柱列");
  }
  // A mat slab's haunch entry: the forward match only, the first storey of the list's range
  // that has one for the mark.
  haunch_.reset();
  if (l.element == 2) {
    const std::string mark = fixedWidth(asText(row["記号"]), 8);
    // Both ends of the storey range are tried, and the loop stops at the first entry found. A
    // range whose first code is above its second finds none.
    for (std::int64_t s = asInt(row["階１コード"]); s <= asInt(row["階２コード"]) && !haunch_; ++s) {
      const auto h = run_.haunch(2, static_cast<int>(s), mark);
      if (!h) continue;
      MatHaunchEntry e;
      // The haunch entry holds millimetres, and the rest of the calculation is in metres.
      e.base = asCurrency((*h)["底辺"]) * exact("0.001");
      e.height = asCurrency((*h)["高さ"]) * exact("0.001");
      for (std::size_t k = 0; k < 2; ++k) {
        const std::string side = kSides[k];
        auto& d = e.sides[k];
        d.grade = fixedWidth(asText((*h)[side + "ハンチ材種"]), 1);
        d.diameter = static_cast<int>(asInt((*h)[side + "ハンチ径"]));
        d.pitchField = side + "ハンチピッチ";
        d.pitch = asCurrency((*h)[d.pitchField]) * exact("0.001");
        d.subGrade = fixedWidth(asText((*h)[side + "副筋材種"]), 1);
        d.subDiameter = static_cast<int>(asInt((*h)[side + "副筋径"]));
        d.subCount = asInt((*h)[side + "副筋本数"]);
      }
      haunch_ = std::move(e);
    }
  }
  list_ = std::move(l);
  listRow_ = first;
}

// Writes the bars of one piece, or the deduction and extra bars of one opening. piece_ is set up
// in full before anything is written because layouts, haunch bars and support bars all read it.
// The order of the calls below is also the order of the result rows.
void SlabRebar::Yuka_Tekkin(RebarRecord& r) {
  record_ = &r;
  const Piece& p = r.piece();
  if (!list_) {
    run_.skip("S7", p.seq, kNoSlabList);
    return;
  }
  // An opening keeps zero support widths, so its gross and net spans are equal.
  const bool opening = p.sign == "-";
  const auto metres = [&](const std::string& text, const char* field) {
    const double mm = common::fieldNumber(shell::trimSpaces(text), field, 0, common::widthLimit(6), [&] { return where(); }).value_or(0);
    return Currency::fromDouble(mm) * exact("0.001");
  };
  const Currency x = metres(p.x, "Ｘ方向"), y = metres(p.y, "Ｙ方向");
  piece_ = PiecePass{};
  PiecePass& pp = piece_;
  std::string axis;
  if (!opening) {
    for (std::size_t e = 0; e < 4; ++e) pp.support[e] = supportWidth(p.edges[e], r.storey);
    // The axis names the direction of the short span, and a square piece counts as "X". With x 6.0
    // and y 4.0 the axis is "Y" and the short span 4.0. It is kept in the run because the openings
    // that follow use it.
    axis = x > y ? "Y" : "X";
    run_.barDirection = axis;
  } else {
    // An opening takes the axes of the piece before it.
    axis = (run_.barDirection == "X" || run_.barDirection == "Y") ? run_.barDirection : (x > y ? "Y" : "X");
  }
  // Mode 2 means that the slab runs on over at least one of the two edges, and jointCount then
  // counts by span instead of by stock length.
  const auto mode = [&](Edge a, Edge b) { return (shell::isBlankText(p.edges[a].instruction) || shell::isBlankText(p.edges[b].instruction)) ? 2 : 1; };
  if (axis == "Y") {
    pp.shortSpan = y, pp.longSpan = x;
    pp.shortGross = y + pp.support[Edge::Y1] + pp.support[Edge::Y2];
    pp.longGross = x + pp.support[Edge::X1] + pp.support[Edge::X2];
    pp.shortEdgeMode = mode(Edge::Y1, Edge::Y2), pp.longEdgeMode = mode(Edge::X1, Edge::X2);
  } else {
    pp.shortSpan = x, pp.longSpan = y;
    pp.shortGross = x + pp.support[Edge::X1] + pp.support[Edge::X2];
    pp.longGross = y + pp.support[Edge::Y1] + pp.support[Edge::Y2];
    pp.shortEdgeMode = mode(Edge::X1, Edge::X2), pp.longEdgeMode = mode(Edge::Y1, Edge::Y2);
  }
  // 短長逆転: any value but "1" counts as blank.
  const bool swapped = p.swap == "1";
  // The swap turns the axis of the pass 1 bars but leaves the short and long spans of piece_ as
  // measured.
  pp.shortBarAxis = swapped ? (axis == "X" ? "Y" : "X") : axis;
  // A piece with neither dimension typed has nothing to spread bars over.
  if (shell::isBlankText(p.x) && shell::isBlankText(p.y)) return;

  const std::string& swe = list_->swe;
  // Kind 5 is worked in two passes, and what belongs to the whole slab is written in pass 1 so
  // that it isn't counted twice.
  const bool precastPart = list_->floorKind != 5 || r.precastPass == 1;
  const bool detailed = swe == "E" || swe == " ";
  // A small opening is not deducted.
  const bool deducted = !opening || marume(pp.shortSpan * pp.longSpan, 2) > run_.rebarOpening;
  // "W" needs no precast test here because layout splits its two faces between the passes itself.
  if (deducted && ((swe == "S" && precastPart) || swe == "W" || (detailed && precastPart))) {
    for (int n = 1; n <= 2; ++n) {
      // Both layouts read dir_, so it must be set for this direction first.
      direction(n);
      if (detailed) Haikin_E(swe);
      else layout(swe);
    }
  }
  const bool castInPlace = list_->floorKind == 1 || list_->floorKind == 7;
  if (!opening) {
    // A mat's haunch entry and the list's own haunch exclude each other: listHaunchBars at the end
    // runs when haunch_ is empty.
    if (haunch_ && castInPlace) matHaunchBars();
    widthStopBars();
    if ((swe == "S" || swe == "W") && precastPart) KataHokyou_Write();
    // For a slab of kind 5 the support bars belong to pass 0, the opposite of the pass used for
    // the other whole-slab bars.
    const bool supportPass = list_->element == 2 || (list_->element == 9 && (list_->floorKind != 5 || r.precastPass == 0));
    if (supportPass && supportBarsWanted()) {
      Ukekin_Write(true);
      Ukekin_Write(false);
    }
  } else if (precastPart) {
    openingBars();
  }
  if (!opening && !haunch_ && castInPlace) listHaunchBars();
}

// Writes just the extra bars round an opening, without deducting anything. piece_ and dir_ are not
// set here, and openingBars must go on working without them.
void SlabRebar::Kaikou_Tekkin(RebarRecord& r) {
  record_ = &r;
  if (!list_) {
    run_.skip("S7", r.piece().seq, kNoSlabList);
    return;
  }
  if (r.piece().sign != "-" || (list_->floorKind == 5 && r.precastPass != 1)) return;
  openingBars();
}

bool SlabRebar::supportBarsWanted() const {
  // Bars asked for without a diameter or grade depend on a setting of the standard, which must be
  // 1, since Ukekin_Write then fills the gap from that standard.
  if (list_->supportWanted == 1 && (list_->supportDiameter == 0 || shell::isBlankText(list_->supportGrade)))
    return setting(list_->element == 9 ? "受筋計算" : "礎版受筋計算") == Currency::fromInt(1);
  return list_->supportWanted == 1;
}

// Writes the bars that carry the layer above, one call for each direction. Grade and diameter each
// fall back on the standard separately, so a row may combine a listed diameter with the standard's
// grade.
void SlabRebar::Ukekin_Write(bool shortBars) {
  const Piece& p = record_->piece();
  const bool slab = list_->element == 9;
  const auto& standard = run_.floorStandard;
  const auto text = [&](const char* column) { return standard.empty() ? std::string(" ") : fixedWidth(asText(standard[0][column]), 1); };
  Bar b;
  b.name = barName(shortBars ? 23 : 24);
  b.grade = shell::isBlankText(list_->supportGrade) ? text(slab ? "受筋材種コード" : "礎版受筋材種コード") : list_->supportGrade;
  const int settingDiameter = static_cast<int>(setting(slab ? "受筋径" : "礎版受筋径").toDouble());
  b.diameter = list_->supportDiameter != 0 ? list_->supportDiameter : settingDiameter;
  // Family and pass are set because the anchorage functions choose their edges and tables by them,
  // not because this bar belongs to a layer.
  b.family = Family::Top;
  b.count.pass = shortBars ? 1 : 2;
  const Currency span = shortBars ? piece_.shortSpan : piece_.longSpan;
  const Currency length = marume(span, 2);
  const Currency anchorType = setting("受筋定着タイプ");
  Currency left, right, anchorage;
  // Type 0 anchors like a top layer bar and type 1 uses the support bars' own edge table. Other
  // types leave the anchorage at zero.
  if (anchorType == Currency()) anchorage = marume(Ryotan_Teichaku(b, left, right), 2);
  else if (anchorType == Currency::fromInt(1)) anchorage = marume(Ukekin_Teichaku(b, left, right), 2);
  // A bar supported at a blank edge runs on into the next bay: joints by the slab length.
  const bool alongX = shortBars == (piece_.shortBarAxis == "X");
  const bool axisKnown = piece_.shortBarAxis == "X" || piece_.shortBarAxis == "Y";
  const std::string a = shell::trimSpaces(p.edges[alongX ? Edge::X1 : Edge::Y1].instruction);
  const std::string c = shell::trimSpaces(p.edges[alongX ? Edge::X2 : Edge::Y2].instruction);
  const auto known = [](const std::string& code) { return code.empty() || code == "1" || code == "2" || code == "3" || code == "4" || code == "X"; };
  // One blank edge is enough, but the other must carry a known code. An unknown code falls back on
  // the stock length count.
  const bool continuous = anchorType == Currency() && axisKnown && ((a.empty() && known(c)) || (c.empty() && known(a)));
  Currency joints;
  if (continuous) {
    joints = slab ? spanJoints(span, setting("継手床長"), setting("継手箇所1"), setting("継手箇所2"))
                  : spanJoints(span, setting("礎版継手床長"), setting("礎版継手箇所1"), setting("礎版継手箇所2"));
  } else {
    // The stock length of the standard's diameter, also where the list gives its own.
    const Currency stock = settingDiameter <= run_.stock.smallDiameter ? run_.stock.small : run_.stock.large;
    joints = stockLengthJoints(length + anchorage, stock);
  }
  const Currency lap = joints > Currency() ? group(slab ? "ス上継手" : "礎上継手", b.diameter, b.grade) : Currency();
  const int count = supportBarCount(list_->cantilever, shortBars);
  // Has to stand before writeRow, which takes the number along with the row.
  if (count == 0) return;  // no row, and no 連番 taken
  BarRow row;
  row.name = b.name, row.grade = b.grade, row.diameter = b.diameter;
  row.length = length, row.anchorage = anchorage, row.left = left, row.right = right;
  row.joints = joints, row.lap = marume(lap, 2);
  row.count = Currency::fromInt(count);
  row.keepEmpty = false;
  auto pc = one_by_one::Set_PCKubun(static_cast<int>(list_->floorKind), record_->precastPass);
  // Replaces the usual division codes for kind 5 with a single layer or the detailed layout.
  if (list_->floorKind == 5 && (list_->swe == "S" || list_->swe == "E")) pc = {1, 3};
  row.pc = pc;
  writeRow(row);
}

// The counterpart of Ryotan_Teichaku for support bars: it pairs the edges in the same way but
// reads the ends from supportEdgeTable, and has no special case for openings, middle bars or free
// ends. With an unknown axis both ends are zero.
Currency SlabRebar::Ukekin_Teichaku(const Bar& b, Currency& left, Currency& right) const {
  Currency l, r;
  if ((b.count.pass == 1 || b.count.pass == 2) && (piece_.shortBarAxis == "X" || piece_.shortBarAxis == "Y")) {
    const bool alongX = (b.count.pass == 1) == (piece_.shortBarAxis == "X");
    l = endLength(b, alongX ? Edge::X1 : Edge::Y1, supportEdgeTable());
    r = endLength(b, alongX ? Edge::X2 : Edge::Y2, supportEdgeTable());
  }
  left = l, right = r;
  return l + r;
}

// Sets dir_ for list side n, and must run again whenever the side or the piece changes. Without a
// swap side 1 runs along the short span. With a swap it runs along the long one, while the bars
// are still those of side n.
void SlabRebar::direction(int n) {
  const bool swapped = record_->piece().swap == "1";
  const PiecePass& pp = piece_;
  dir_.bars = list_->sides[static_cast<std::size_t>(n - 1)];
  const bool alongShort = (n == 1) != swapped;
  dir_.name = barName(alongShort ? 1 : 2);
  dir_.length = alongShort ? pp.shortGross : pp.longGross;
  dir_.span = alongShort ? pp.shortSpan : pp.longSpan;
  // The bars are spread over the span at right angles to their length, so cross is the other of
  // the two spans.
  dir_.cross = alongShort ? pp.longSpan : pp.shortSpan;
  dir_.pass = n;
  dir_.endWidth = endWidth(list_->endRange, pp.shortSpan, pp.longSpan);
  dir_.edgeMode = n == 1 ? pp.shortEdgeMode : pp.longEdgeMode;
  // What the two end zones leave of the spread: 6.0 with end zones of 1.5 gives 3.0.
  dir_.middleWidth = marume(dir_.cross - dir_.endWidth * std::int64_t{2}, 2);
}

// Writes the plain layouts: one face for "S", two for "W". The count itself is left to layerCount,
// which Tekkin_Kakikomi calls with the figures collected in base.count.
void SlabRebar::layout(const std::string& swe) {
  const bool cantilever = list_->cantilever != 0;
  const bool columns = dir_.bars.topColumn.dia1 != 0;
  const bool twoLayers = swe == "W";
  Bar base;
  // Column strips outrank the cantilever here, but a cantilever's families and its code are still
  // passed on below.
  base.count.kind = columns ? CountKind::ColumnStrips : (cantilever ? CountKind::Cantilever : CountKind::Plain);
  base.count.width = dir_.cross;
  base.count.endWidth = dir_.endWidth;
  base.count.pass = dir_.pass;
  base.count.cantilever = list_->cantilever;
  const bool swapped = record_->piece().swap == "1";
  for (int face = 1; face <= (twoLayers ? 2 : 1); ++face) {
    // A half-precast slab's double layer: the top in the topping pass, the bottom in the plank's.
    if (twoLayers && list_->floorKind == 5 && record_->precastPass != face - 1) continue;
    const bool top = face == 1;
    Bar b = base;
    b.family = top ? (cantilever ? Family::CantileverTop : Family::Top) : (cantilever ? Family::CantileverBottom : Family::Bottom);
    b.lap = top ? LapFace::Top : LapFace::Bottom;
    // Item numbers go top before bottom: pass 1 uses 1 and 3, pass 2 uses 2 and 4. A swapped piece
    // takes the numbers of the other pass, so that the name follows the direction in which the bar
    // really runs.
    const int item = (dir_.pass == 1) ? (top ? 1 : 3) : (top ? 2 : 4);
    const int swappedItem = (dir_.pass == 1) ? (top ? 2 : 4) : (top ? 1 : 3);
    if (!twoLayers && (cantilever || columns)) b.name = dir_.name;
    else if (twoLayers && cantilever && columns) b.name = barName(item);
    else b.name = barName(swapped ? swappedItem : item);
    const BarGroup& middle = top ? dir_.bars.topMiddle : dir_.bars.bottomMiddle;
    const BarGroup& column = top ? dir_.bars.topColumn : dir_.bars.bottomColumn;
    // Both pitches go in before either group is written: writeGroup picks its own by the group
    // number, and the count data carries the pair.
    b.count.middlePitch = middle.pitch;
    b.count.columnPitch = column.pitch;
    writeGroup(middle, 1, b);
    if (columns) writeGroup(column, 2, b);
  }
}

// Writes one group as a single bar or as two alternating bars. The pair number goes to layerCount
// with the thicker bar as 1 and the other as 2, and equal diameters keep the list's order.
void SlabRebar::writeGroup(const BarGroup& g, int groupNo, const Bar& base) {
  if (g.dia1 == 0 && g.dia2 == 0) return;  // no bar in the group
  const Currency pitch = groupNo == 1 ? base.count.middlePitch : base.count.columnPitch;
  // Tested after the empty group, so a blank pitch without bars raises no note.
  if (pitch == Currency()) {
    zeroPitch(g);
    return;
  }
  Bar b = base;
  b.count.group = groupNo;
  if (g.dia2 == 0) {
    b.grade = g.grade1, b.diameter = g.dia1, b.count.pair = 0;
    Tekkin_Kakikomi(b);
    return;
  }
  const bool firstLarger = g.dia1 >= g.dia2;
  b.grade = firstLarger ? g.grade1 : g.grade2, b.diameter = firstLarger ? g.dia1 : g.dia2, b.count.pair = 1;
  Tekkin_Kakikomi(b);
  b.grade = firstLarger ? g.grade2 : g.grade1, b.diameter = firstLarger ? g.dia2 : g.dia1, b.count.pair = 2;
  Tekkin_Kakikomi(b);
}

// Reads nothing but pitchField from the group, so callers without a real group pass a blank one
// that carries just the name.
void SlabRebar::zeroPitch(const BarGroup& g) {
  // The count would divide by it: the line's bars of the group are left out, and said so.
  run_.notes.push_back(where() + "  " + g.pitchField + " が 0 です（鉄筋を計算しません）");
  run_.skip("S7", record_->piece().seq, kZeroPitch);
}

namespace {

// The rows of one bar size of the detailed layout, in their order, with the codes on a slab and on
// a mat slab (whose main layer is the bottom): bar item of pass 1 (pass 2 the next), length,
// anchorage family, joints, lap face.
enum DetailedRow { MainThrough, Bent, MainEnd, MainMiddle, OtherThrough, OtherEnd, OtherMiddle };
struct RowCodes {
  int item;
  LengthKind length;
  Family family;
  JointKind joint;
  LapFace lap;
};
using LK = LengthKind;
using JK = JointKind;
// Indexed by DetailedRow and then by 0 for a slab or 1 for a mat, so the lines must stay in the
// order of the enum. The item is raised by one in pass 2: the end row of a mat has item 11, and 12
// in pass 2.
constexpr std::array<std::array<RowCodes, 2>, 7> kDetailedRows{{
    {{{1, LK::Through, Family::Top, JK::Through, LapFace::Top}, {3, LK::Through, Family::Bottom, JK::Through, LapFace::Bottom}}},
    {{{5, LK::Bent, Family::Top, JK::Through, LapFace::Top}, {5, LK::Bent, Family::Bottom, JK::Through, LapFace::Bottom}}},
    {{{7, LK::TopEnd, Family::TopEnd, JK::TopEnd, LapFace::Top},
      {11, LK::BottomEnd, Family::BottomEnd, JK::BottomEnd, LapFace::Bottom}}},
    {{{9, LK::Middle, Family::TopMiddle, JK::Middle, LapFace::Top},
      {13, LK::Middle, Family::BottomMiddle, JK::Middle, LapFace::Bottom}}},
    {{{3, LK::Through, Family::Bottom, JK::Through, LapFace::Bottom}, {1, LK::Through, Family::Top, JK::Through, LapFace::Top}}},
    {{{11, LK::BottomEnd, Family::BottomEnd, JK::BottomEnd, LapFace::Bottom},
      {7, LK::TopEnd, Family::TopEnd, JK::TopEnd, LapFace::Top}}},
    {{{13, LK::Middle, Family::BottomMiddle, JK::Middle, LapFace::Bottom},
      {9, LK::Middle, Family::TopMiddle, JK::Middle, LapFace::Top}}},
}};

// One distinct bar and its pitch in the four zones it may stand in. A zero pitch means that the
// bar is absent from that zone.
struct BarSize {
  std::string grade;
  int diameter = 0;
  Currency mainEnd, mainMiddle, otherEnd, otherMiddle;
};

// The same diameter in another grade is another bar and gets rows of its own.
bool sameBarSize(const BarSize& s, const std::string& grade, int diameter) { return s.diameter == diameter && s.grade == grade; }

}  // namespace

// Writes the detailed layout. It collects the distinct bars of the end and middle groups, notes
// each one's pitch by zone, and splits these pitches into through, bent, end and middle bars.
// Column-strip bars join the through row of the same size where there is one. Rows follow the
// order in which the sizes first appear.
void SlabRebar::Haikin_E(const std::string& swe) {
  const bool slab = list_->element == 9, mat = list_->element == 2;
  const DirBars& d = dir_.bars;
  const Currency zero, wm = dir_.middleWidth, e = dir_.endWidth;
  const bool straight = swe == "E";  // bent bars written as end-zone and middle-zone bars
  std::vector<BarSize> sizes;
  const auto find = [&](const std::string& grade, int diameter) -> BarSize* {
    for (BarSize& s : sizes)
      if (sameBarSize(s, grade, diameter)) return &s;
    return nullptr;
  };
  for (const BarGroup* g : {&d.topEnd, &d.topMiddle, &d.bottomEnd, &d.bottomMiddle})
    for (const auto& [grade, dia] : {std::pair{g->grade1, g->dia1}, std::pair{g->grade2, g->dia2}})
      if (dia != 0 && !find(grade, dia)) sizes.push_back({grade, dia, {}, {}, {}, {}});
  // Two alternating bar sizes each stand at twice the group's pitch.
  if (slab || mat) {
    // Main is the top layer on a slab and the bottom layer on a mat, so the rest of the method can
    // speak of main and other and leave the faces to kDetailedRows.
    const std::pair<const BarGroup*, Currency BarSize::*> roles[] = {{slab ? &d.topEnd : &d.bottomEnd, &BarSize::mainEnd},
                                                                  {slab ? &d.topMiddle : &d.bottomMiddle, &BarSize::mainMiddle},
                                                                  {slab ? &d.bottomEnd : &d.topEnd, &BarSize::otherEnd},
                                                                  {slab ? &d.bottomMiddle : &d.topMiddle, &BarSize::otherMiddle}};
    for (const auto& [g, pitch] : roles) {
      if (g->dia1 == 0) continue;
      // A group of two sizes at 0.2 m has a bar of each size every 0.4 m.
      const Currency twice = g->pitch * std::int64_t{2};
      if (BarSize* s = find(g->grade1, g->dia1)) s->*pitch = g->dia2 != 0 ? twice : g->pitch;
      if (g->dia2 != 0)
        if (BarSize* s = find(g->grade2, g->dia2)) s->*pitch = twice;
    }
  }
  // Column-strip bar sizes counted on a through row: 上柱列 bar size 1, 2, 下柱列 bar size 1, 2.
  std::array<bool, 4> counted{};
  const BarGroup& mainColumn = mat ? d.bottomColumn : d.topColumn;
  const BarGroup& otherColumn = mat ? d.topColumn : d.bottomColumn;
  const std::size_t mainFlags = mat ? 2 : 0, otherFlags = mat ? 0 : 2;
  // Gives the column-strip bars of this size over both end zones, and marks them in counted so
  // that the loop further down doesn't write them again. An end zone of 1.5 with two sizes at 0.2
  // is divided by 0.4, giving 3.75, rounded up to 4, so 8 bars.
  const auto columnCount = [&](const BarGroup& g, std::size_t flags, const BarSize& s) {
    if (g.pitch <= zero) return zero;
    const bool first = sameBarSize(s, g.grade1, g.dia1), second = sameBarSize(s, g.grade2, g.dia2);
    if (!first && !second) return zero;
    const Currency q = (g.dia1 < 1 || g.dia2 < 1) ? g.pitch : g.pitch * std::int64_t{2};
    if (first) counted[flags] = true;
    if (second) counted[flags + 1] = true;
    return up(e / q) * std::int64_t{2};
  };
  // Divides by the pitch without a test, so callers check that it is above zero first.
  const auto over = [&](Currency pitch) { return up(wm / pitch); };
  const std::size_t kind = mat ? 1 : 0;
  const auto write = [&](const RowCodes& c, const std::string& grade, int diameter, Currency count) {
    Bar b;
    b.name = barName(c.item + (dir_.pass == 2 ? 1 : 0));
    b.grade = grade, b.diameter = diameter;
    b.length = c.length, b.family = c.family, b.joint = c.joint, b.lap = c.lap;
    b.count.pass = dir_.pass;
    b.given = count;
    Tekkin_Kakikomi(b);
  };
  for (const BarSize& s : sizes) {
    // The order matters: bars common to end and middle are split off as through bars first, and
    // what is left of the main end and the other middle is then examined for bent bars. The
    // remainders are put back so that no pitch is counted twice.
    ZonePitches main = splitPitches(s.mainEnd, s.mainMiddle);
    ZonePitches other = splitPitches(s.otherEnd, s.otherMiddle);
    const BentPitches bent = bentPitches(main.end, other.middle);
    main.end = bent.end, other.middle = bent.middle;
    // Under "E" a bent bar is replaced by straight ones, so its number is added both to the main
    // end row and to the other middle row.
    const Currency bentAsStraight = (straight && bent.bent > zero) ? over(bent.bent) : zero;
    const auto row = [&](DetailedRow r, Currency count) { write(kDetailedRows[r][kind], s.grade, s.diameter, count); };
    const bool inTopColumn = sameBarSize(s, d.topColumn.grade1, d.topColumn.dia1) || sameBarSize(s, d.topColumn.grade2, d.topColumn.dia2);
    const bool inBottomColumn =
        sameBarSize(s, d.bottomColumn.grade1, d.bottomColumn.dia1) || sameBarSize(s, d.bottomColumn.grade2, d.bottomColumn.dia2);
    // Through bars are one fewer than the spaces on the main face and one more on the other: over
    // 3.0 m at pitch 0.2 there are 15, which gives 14 and 16 before any column-strip bars.
    if (main.through > zero || inTopColumn)
      row(MainThrough, columnCount(mainColumn, mainFlags, s) + (main.through > zero ? over(main.through) - Currency::fromInt(1) : zero));
    if (!straight && bent.bent > zero && (slab || mat)) row(Bent, over(bent.bent));
    if (main.end > zero || bentAsStraight > zero) row(MainEnd, (main.end > zero ? over(main.end) : zero) + bentAsStraight);
    if (main.middle > zero) row(MainMiddle, over(main.middle));
    if (other.through > zero || inBottomColumn)
      row(OtherThrough,
          columnCount(otherColumn, otherFlags, s) + (other.through > zero ? over(other.through) + Currency::fromInt(1) : zero));
    if (other.end > zero) row(OtherEnd, over(other.end));
    if (other.middle > zero || bentAsStraight > zero) row(OtherMiddle, (other.middle > zero ? over(other.middle) : zero) + bentAsStraight);
  }
  // Column-strip bar sizes no through row took, on rows of their own.
  for (std::size_t k = 0; k < 4; ++k) {
    const bool topGroup = k < 2, second = k % 2 == 1;
    const BarGroup& g = topGroup ? d.topColumn : d.bottomColumn;
    const int dia = second ? g.dia2 : g.dia1;
    // Sizes already added to a through row are passed over, so they appear once.
    if (counted[k] || dia <= 0) continue;
    // The count divides by the pitch, so the size is reported and left out.
    if (g.pitch == zero) {
      zeroPitch(g);
      continue;
    }
    // The group is shared when its other diameter is filled in, and each size then stands at twice
    // the pitch.
    const Currency pitch = (second ? g.dia1 : g.dia2) != 0 ? g.pitch * std::int64_t{2} : g.pitch;
    const RowCodes codes = topGroup ? RowCodes{1, LK::Through, Family::Top, JK::Through, LapFace::Top}
                                    : RowCodes{3, LK::Through, Family::Bottom, JK::Through, LapFace::Bottom};
    write(codes, second ? g.grade2 : g.grade1, dia, up(e / pitch) * std::int64_t{2});
  }
  // Two bars over the net span, a size above the largest of the list.
  if (record_->piece().sign == "-" || !(slab || mat)) return;
  const BarGroup* all[] = {&d.topEnd, &d.topMiddle, &d.topColumn, &d.bottomEnd, &d.bottomMiddle, &d.bottomColumn};
  std::string grade;
  int largest = 0;
  // The strict comparison keeps the first of equal diameters, and its grade goes with it.
  for (const BarGroup* g : all)
    for (const auto& [gr, dia] : {std::pair{g->grade1, g->dia1}, std::pair{g->grade2, g->dia2}})
      if (dia > largest) largest = dia, grade = gr;
  if (largest == 0) return;
  const RowCodes extra = slab ? RowCodes{15, LK::Through, Family::Top, JK::Through, LapFace::Top}
                              : RowCodes{15, LK::Through, Family::Bottom, JK::Through, LapFace::Bottom};
  write(extra, grade, extraPairDiameter(largest, run_.conditions.barClass(grade)), Currency::fromInt(2));
}

// The extra length past the end zone. Class 1 reads the 異 columns and class 0 the 丸 columns.
// Another class, or an element that is neither slab nor mat, has none.
Currency SlabRebar::extraLength(bool top, int diameter, const std::string& grade) const {
  const int cls = barClass(grade);
  if (cls != 0 && cls != 1) return Currency();
  const char* kind = cls == 1 ? "余長異" : "余長丸";
  if (list_->element == 9) return group(std::string(top ? "ス上" : "ス下") + kind, diameter, grade);
  if (list_->element == 2) return group(std::string(top ? "礎上" : "礎下") + kind, diameter, grade);
  return Currency();
}

// Length without anchorage or laps. End bars are one row for both ends, so an end zone of 1.0 with
// an extra of 0.2 gives 2.4. Middle bars take the span less the two end zones, and their extra
// length is counted as anchorage by Ryotan_Teichaku.
Currency SlabRebar::barLength(const Bar& b) const {
  switch (b.length) {
    case LengthKind::Through: return dir_.span;
    case LengthKind::Bent: return dir_.span + list_->thickness;
    case LengthKind::TopEnd: return (dir_.endWidth + extraLength(true, b.diameter, b.grade)) * std::int64_t{2};
    case LengthKind::Middle: return dir_.span - dir_.endWidth * std::int64_t{2};
    case LengthKind::BottomEnd: return (dir_.endWidth + extraLength(false, b.diameter, b.grade)) * std::int64_t{2};
  }
  return Currency();
}

Currency SlabRebar::jointCount(const Bar& b, Currency length, Currency anchorage) const {
  const auto choice = run_.stock.choose(b.diameter);
  const Currency stock = choice ? choice->stock : Currency();
  switch (b.joint) {
    case JointKind::Through:
      // With both edges closed the bar is a single piece, so its full length with anchorage is
      // measured against the stock length.
      if (dir_.edgeMode == 1) return stockLengthJoints(length + anchorage, stock);
      if (list_->element == 9) return spanJoints(dir_.span, setting("継手床長"), setting("継手箇所1"), setting("継手箇所2"));
      if (list_->element == 2)
        return spanJoints(dir_.span, setting("礎版継手床長"), setting("礎版継手箇所1"), setting("礎版継手箇所2"));
      return Currency();
    case JointKind::TopEnd:
    case JointKind::BottomEnd: {
      // The division below needs a stock length. Without one for the diameter there are no joints.
      if (stock == Currency()) return Currency();
      const bool top = b.joint == JointKind::TopEnd;
      const std::string prefix = std::string(list_->element == 9 ? (top ? "ス上" : "ス下") : (top ? "礎上" : "礎下")) + "定着";
      Currency reach = dir_.endWidth + ((list_->element == 9 || list_->element == 2) ? group(prefix, b.diameter, b.grade) : Currency());
      if (dir_.edgeMode != 1) reach += extraLength(top, b.diameter, b.grade);
      // Worked out for one end and doubled: a reach of 7.5 with a stock length of 6.0 has one
      // joint, so 2 for the pair.
      return cut(reach / stock) * std::int64_t{2};
    }
    case JointKind::Middle: return stockLengthJoints(length + anchorage, stock);
  }
  return Currency();
}

// Goes by the bar's lap face and not by its family, so support bars and layer bars can be given a
// face of their own. No joints means no lap length in the row.
Currency SlabRebar::lapLength(const Bar& b, Currency joints) const {
  if (joints <= Currency()) return Currency();
  const bool top = b.lap == LapFace::Top;
  if (list_->element == 9) return group(top ? "ス上継手" : "ス下継手", b.diameter, b.grade);
  if (list_->element == 2) return group(top ? "礎上継手" : "礎下継手", b.diameter, b.grade);
  return Currency();
}

// Gives the anchorage at one edge: the edge's code picks a rule from the slab or mat column of the
// table, and the rule picks the length. A code the table doesn't know gives zero.
Currency SlabRebar::endLength(const Bar& b, int edge, const EdgeTable& table) const {
  const Piece& p = record_->piece();
  const PieceEdge& e = p.edges[static_cast<std::size_t>(edge)];
  const int code = edgeCodeIndex(e.instruction);
  if (code < 0) return Currency();
  const bool slab = list_->element == 9;
  const EndRule rule = slab ? table.slab[static_cast<std::size_t>(code)] : table.mat[static_cast<std::size_t>(code)];
  const bool top = isTop(b.family);
  const int face = top ? 0 : 1;
  std::string prefix;
  if (b.family == Family::CantileverTop) prefix = "片上定着";
  else if (b.family == Family::CantileverBottom) prefix = "片下定着";
  else prefix = std::string(slab ? (top ? "ス上" : "ス下") : (top ? "礎上" : "礎下")) + "定着";
  // The edge member (slabs only); a beam not found gives kind 0, never the other edge's.
  std::int64_t kind = 0;
  Currency memberWidth;
  if (slab) run_.Get_HariHaba(e, record_->storey, kind, memberWidth);
  // The support width worked out by supportWidth for this edge, which already holds the half or
  // full share.
  const Currency w = piece_.support[static_cast<std::size_t>(edge)];
  const auto standard = [&](const char* j) {
    return shell::lookups::TeichakuGroup_Len(anchorage_, 1, j, 0, Currency(), static_cast<std::uint8_t>(b.diameter), list_->strength,
                                             b.grade);
  };
  // A blank code or code "1" on a full precast slab at a steel beam: the beam's width, half of
  // it where another slab shares the beam.
  const auto steel = [&]() -> std::optional<Currency> {
    // Returns nothing where the rule for steel beams doesn't apply, and the caller goes on to its
    // usual length. A beam 0.3 wide shared with another slab gives 0.15.
    if (list_->floorKind != 6 || kind != 5) return std::nullopt;
    return shell::trimSpaces(e.adjacent) == "1" ? marume(memberWidth / Currency::fromInt(2), 3) : memberWidth;
  };
  Currency len;
  switch (rule) {
    case EndRule::Zero: break;
    case EndRule::Group: len = group(prefix, b.diameter, b.grade); break;
    case EndRule::WidthS2: len = w + standard("2"); break;
    case EndRule::WidthS4: len = w + standard("4"); break;
    case EndRule::Thickness: len = list_->thickness; break;
    case EndRule::Thickness2: len = list_->thickness2; break;
    // The second thickness is optional, and zero means that the slab has one thickness.
    case EndRule::ThicknessX: len = list_->thickness2 == Currency() ? list_->thickness : list_->thickness2; break;
    case EndRule::Width: len = w; break;
    case EndRule::Tanbu:
      // On kind 5 the top bar is anchored by the standard, but the bottom bar lies in the plank
      // and reaches just as far as its bearing.
      if (list_->floorKind == 5) len = face == 0 ? group(prefix, b.diameter, b.grade) : list_->bearing;
      else if (const auto s = steel()) len = *s;
      else len = group(prefix, b.diameter, b.grade);
      break;
    case EndRule::Shiji:
      if (list_->floorKind == 5) len = face == 0 ? w : list_->bearing;
      else if (const auto s = steel()) len = *s;
      else len = w;
      break;
  }
  // The list's own anchorage of cantilever top bars replaces that of code "1".
  if (b.family == Family::CantileverTop && code == 0 && !shell::isBlankText(list_->cantileverTop))
    len = cantileverLength(list_->cantileverTop, b.diameter, anchorage_, list_->strength, b.grade);
  return len;
}

// Returns the anchorage of both ends together and puts each end's share in left and right. The
// early returns for other elements or classes leave these two as the caller set them, so callers
// start them at zero.
Currency SlabRebar::Ryotan_Teichaku(const Bar& b, Currency& left, Currency& right) const {
  const Piece& p = record_->piece();
  // An opening deducts the bar's net length, so it has no anchorage.
  if (p.sign == "-") {
    left = right = Currency();
    return Currency();
  }
  // Middle bars end inside the slab, not at an edge, so they get the extra length at both ends.
  if (b.family == Family::TopMiddle || b.family == Family::BottomMiddle) {
    const int cls = barClass(b.grade);
    if ((list_->element != 9 && list_->element != 2) || (cls != 0 && cls != 1)) return Currency();
    const Currency x = extraLength(b.family == Family::TopMiddle, b.diameter, b.grade);
    left = right = x;
    return x * std::int64_t{2};
  }
  if (list_->element != 9 && list_->element != 2) return Currency();
  int first = -1, second = -1;
  const bool alongX = (b.count.pass == 1) == (piece_.shortBarAxis == "X");
  // Without a known pass and axis no edges are chosen, and both ends stay zero.
  if ((b.count.pass == 1 || b.count.pass == 2) && (piece_.shortBarAxis == "X" || piece_.shortBarAxis == "Y")) {
    first = alongX ? Edge::X1 : Edge::Y1;
    second = alongX ? Edge::X2 : Edge::Y2;
  }
  Currency l, r;
  if (first >= 0) {
    l = endLength(b, first, edgeTable(b.family));
    r = endLength(b, second, edgeTable(b.family));
    // A cantilever free at both ends takes the mean thickness at each.
    const bool meanFamily = (b.family == Family::CantileverTop && list_->element == 9) ||
                            (b.family == Family::CantileverBottom && list_->element == 2);
    if (meanFamily && shell::trimSpaces(p.edges[static_cast<std::size_t>(first)].instruction) == "X" &&
        shell::trimSpaces(p.edges[static_cast<std::size_t>(second)].instruction) == "X") {
      // Thicknesses of 0.20 and 0.15 give 0.175 at each end. Without a second thickness the first
      // is used.
      l = r = list_->thickness2 == Currency() ? list_->thickness : (list_->thickness + list_->thickness2) / Currency::fromInt(2);
    }
  }
  left = l, right = r;
  return l + r;
}

// Completes a layer bar and passes it to writeRow. The steps build on each other: anchorage is
// added to the length to find the joints, and the joints decide whether there is a lap. Openings
// take no joints and are written as negative lengths.
void SlabRebar::Tekkin_Kakikomi(const Bar& b) {
  const bool opening = record_->piece().sign == "-";
  BarRow row;
  row.name = b.name, row.grade = b.grade, row.diameter = b.diameter;
  row.length = marume(barLength(b), 2);
  row.anchorage = marume(Ryotan_Teichaku(b, row.left, row.right), 2);
  row.joints = opening ? Currency() : result::marume2(jointCount(b, row.length, row.anchorage), 2, shell::kRoundHalfUp);
  row.lap = marume(lapLength(b, row.joints), 2);
  // The detailed layout supplies its own count. The plain layouts leave it unset, and layerCount
  // works it out.
  row.count = marume(b.given ? *b.given : layerCount(b.count), 2);
  // A detailed-layout row of no bars is not stored (and takes no 連番).
  if (b.given && row.count == Currency()) return;
  row.negative = opening;
  writeRow(row);
}

// The common end of the bar writers. Fields of the BarRow that are left unset are filled from the
// list and the record, so a caller without a list must set element, pc and ground itself.
void SlabRebar::writeRow(const BarRow& b) {
  Currency length = b.length;
  // One lap is added for each joint: 6.0 with anchorage 0.8 and one lap of 0.5 gives 7.3.
  Currency total = marume(b.length + b.anchorage + b.joints * b.lap, 2);
  // The sign goes on length and total alone. Anchorage and laps keep theirs in the row.
  if (b.negative) length = -length, total = -total;
  // 定尺計算有無 other than 1 counts as 0.
  const bool stepped = run_.stockLengthFlag == 1;
  const Currency stock = stepped ? common::steppedLength(total, band_, [&] { return where(); }) : Currency();
  const std::int64_t places = b.places ? *b.places : piecePlaces();
  // With stock lengths switched on the quantity is formed from the stepped length, otherwise from
  // the total: 7.3 at 10 bars, one place and multiple 1 gives 73.
  const Currency quantity = exactProduct({b.multiple, places, b.count, stepped ? stock : total}, 2);
  // Has to come before resultRow, which is what takes the number.
  if (!b.keepEmpty && quantity == Currency()) return;  // no row, and no 連番 taken
  result::ResultRow row = run_.resultRow(b.element ? *b.element : list_->totalElement, 3);
  row[col("鉄筋名称")] = b.name;
  row[col("メモ")] = std::string(8, ' ');  // as every bar row of the result table (the step's own rows keep one blank)
  row[col("材種コード")] = b.grade;
  row[col("鉄筋径")] = std::int64_t{b.diameter};
  row[col("鉄筋長さ")] = length;
  row[col("定着長さ")] = b.anchorage;
  row[col("定着長さ左")] = b.left;
  row[col("定着長さ右")] = b.right;
  row[col("継手箇所")] = b.joints;
  row[col("継手長さ")] = b.lap;
  row[col("鉄筋合計長さ")] = total;
  row[col("鉄筋本数")] = b.count;
  row[col("定尺換算長さ")] = stock;
  row[col("鉄筋個所")] = places;
  row[col("鉄筋倍数")] = b.multiple;
  row[col("鉄筋数量")] = quantity;
  row[col("鉄筋重量")] = Currency();
  const auto pc = b.pc ? *b.pc : one_by_one::Set_PCKubun(static_cast<int>(list_->floorKind), record_->precastPass);
  row[col("PC区分コード")] = std::int64_t{pc.first};
  row[col("PC区分コードサブ")] = std::int64_t{pc.second};
  row[col("構造土間フラグ")] = b.ground ? *b.ground : groundFlag();
  run_.results.write(row);
}

// A blank count means one place, not none. It is tested first because the parsed number is used
// below without a fallback.
std::int64_t SlabRebar::piecePlaces() const {
  const std::string& c = record_->piece().count;
  if (shell::isBlankText(c)) return 1;
  return static_cast<std::int64_t>(*common::fieldNumber(shell::trimSpaces(c), "個所", 0, common::widthLimit(2), [&] { return where(); }));
}

// Either the list or the floor record can mark the slab as a ground slab. Otherwise the column
// keeps the unset value of an empty row and not a 0.
platform::db::Value SlabRebar::groundFlag() const {
  const bool ground = list_->groundSlab || shell::trimSpaces(run_.record.groundSlab) == "1";
  return ground ? platform::db::Value(std::int64_t{1}) : result::ResultRow()[col("構造土間フラグ")];
}

// The returned function holds references to the three arguments, so these must live as long as it
// may be called. Each call makes a new SlabRebar, so list_, piece_ and the other members are not
// shared between runs.
one_by_one::RebarFactory slabRebarFactory(const shell::lookups::TeichakuCache& anchorage,
                                          const shell::lookups::TekkinMeisyoList& names, const shell::KizamiBand& band) {
  return [&anchorage, &names, &band](OneByOneRun& run) { return std::make_unique<SlabRebar>(run, anchorage, names, band); };
}

}  // namespace estimator::calc::floor::rebar
