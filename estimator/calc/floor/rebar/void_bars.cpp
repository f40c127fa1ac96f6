// The bars of a void slab's pieces: the table of the void list over the piece's zones, its runs
// with their lengths, ends, joints and laps, and the main, width-stop, hold-down and opening bar
// rows. An opening deducts the bars of its region (negative lengths, no ends, no joints) and
// writes its opening bars.
#include <algorithm>
#include <vector>

#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/floor/rebar/slab_rebar.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::floor::rebar {

using one_by_one::Edge;
using one_by_one::fixedWidth;
using one_by_one::Piece;
using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using result::marume;

namespace {

constexpr std::array<const char*, 4> kFaces{"短辺上端", "短辺下端", "長辺上端", "長辺下端"};
constexpr std::array<const char*, 9> kLetters{"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ"};
constexpr std::array<const char*, 8> kZoneCodes{"Ｌ１上端", "Ｌ２上端", "Ｌ３上端", "Ｌ４上端",
                                                "Ｌ１下端", "Ｌ２下端", "Ｌ３下端", "Ｌ４下端"};
constexpr std::array<const char*, 4> kHoldDowns{"おさえ短辺上端", "おさえ短辺下端", "おさえ長辺上端", "おさえ長辺下端"};

int small(const platform::db::Value& v) { return static_cast<int>(asInt(v)); }

}  // namespace

void SlabRebar::Read_VoidList(RebarRecord& r) {
  record_ = &r;
  void_.reset();
  if (!r.listRow) return;
  const auto& row = *r.listRow;
  VoidListRecord l;
  l.element = isNull(row["集計部位コード"]) ? asInt(row["部位コード"]) : asInt(row["集計部位コード"]);
  l.strength = fixedWidth(asText(row["コンクリート強度"]), 1);
  l.thickness = asCurrency(row["ボイド厚"]);
  l.widthStopLength = asCurrency(row["巾止筋長さ"]);
  for (std::size_t f = 0; f < 4; ++f)
    for (std::size_t x = 0; x < 9; ++x) {
      const std::string at = std::string(kFaces[f]) + kLetters[x];
      VoidPosition& v = l.positions[9 * f + x];
      v.grade1 = fixedWidth(asText(row[at + "材種１"]), 1);
      v.dia1 = small(row[at + "径１"]);
      v.count1 = asInt(row[at + "本数１"]);
      v.grade2 = fixedWidth(asText(row[at + "材種２"]), 1);
      v.dia2 = small(row[at + "径２"]);
      v.count2 = asInt(row[at + "本数２"]);
      v.pitch = asInt(row[at + "ピッチ"]);
      // The width-stop bars of the letter go with both faces of a direction; 999 means 1000.
      const std::string stop = std::string(f < 2 ? "巾止短辺" : "巾止長辺") + kLetters[x];
      v.stopGrade = fixedWidth(asText(row[stop + "材種"]), 1);
      v.stopDia = small(row[stop + "径"]);
      v.stopPitch = asInt(row[stop + "ピッチ"]);
      if (v.stopPitch == 999) v.stopPitch = 1000;
    }
  for (std::size_t k = 0; k < 8; ++k) l.zoneCodes[k] = fixedWidth(asText(row[kZoneCodes[k]]), 4);
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string h = kHoldDowns[k];
    l.holdDowns[k] = {fixedWidth(asText(row[h + "材種"]), 1), small(row[h + "径"]), asInt(row[h + "ピッチ"])};
  }
  void_ = std::move(l);
}

void SlabRebar::Void_Tekkin(RebarRecord& r) {
  record_ = &r;
  if (!void_) return;
  const Piece& p = r.piece();
  const bool opening = p.sign == "-";
  const Currency x = pieceMetres(p.x, "Ｘ方向"), y = pieceMetres(p.y, "Ｙ方向");
  piece_ = PiecePass{};
  PiecePass& pp = piece_;
  // The axes compare the sizes as the take-off holds them (six characters).
  std::string axis = fixedWidth(p.x, 6) > fixedWidth(p.y, 6) ? "Y" : "X";
  if (!opening) {
    for (std::size_t e = 0; e < 4; ++e) pp.support[e] = supportWidth(p.edges[e], r.storey);
    run_.barDirection = axis;
  } else if (run_.barDirection == "X" || run_.barDirection == "Y") {
    axis = run_.barDirection;  // an opening takes the axes of the piece before it
  }
  pp.shortSpan = axis == "Y" ? y : x;
  pp.longSpan = axis == "Y" ? x : y;
  if (shell::isBlankText(p.x) && shell::isBlankText(p.y)) return;

  if (!opening) {
    voidZones_ = pieceZones(void_->zoneCodes, pp.shortSpan, pp.longSpan);
    VoidBarTable table = voidBarTable(void_->positions, voidZones_);
    const VoidBarGroups groups = summarise(table);
    Void_Syukin_Write(0, groups, Void_Nagasa_Set(groups, false));
    Void_Habadome_Write(table);
    Void_Osae_Write(0);
    return;
  }
  voidZones_ = openingZones(pp.shortSpan, pp.longSpan);
  // A small opening is not deducted; its opening bars are written all the same. An opening whose
  // edges name no region deducts nothing.
  if (marume(pp.shortSpan * pp.longSpan, 2) > run_.rebarOpening) {
    std::array<std::string, 4> codes;
    for (std::size_t e = 0; e < 4; ++e) codes[e] = p.edges[e].instruction;
    VoidBarTable table = openingBarTable(void_->positions, voidZones_, openingPattern(codes));
    const VoidBarGroups groups = summarise(table);
    Void_Syukin_Write(1, groups, Void_Nagasa_Set(groups, true));
    Void_Habadome_Write(table);
    Void_Osae_Write(1);
  }
  openingBars(true);
}

Currency SlabRebar::voidEdgeEnd(int strip, bool second, int diameter, const std::string& grade) const {
  // The short strips end at Ｘ１ and Ｘ２, the long at Ｙ１ and Ｙ２, whichever span is the short one.
  const std::size_t edge = longStrip(strip) ? (second ? Edge::Y2 : Edge::Y1) : (second ? Edge::X2 : Edge::X1);
  const std::string code = shell::trimSpaces(record_->piece().edges[edge].instruction);
  const bool top = !bottomStrip(strip);
  if (code == "1" || code == "2" || code == "3" || code == "4")
    return standardGroup(run_.voidStandard, top ? "ボ上定着" : "ボ下定着", diameter, grade, void_->strength);
  if (code == "X") return void_->thickness;
  return piece_.support[edge];
}

SlabRebar::VoidRunTable SlabRebar::Void_Nagasa_Set(const VoidBarGroups& groups, bool opening) const {
  VoidRunTable out{};
  const Piece& p = record_->piece();
  for (int g = 0; g < 12; ++g) {
    const bool top = !bottomStrip(g);
    const std::size_t first = longStrip(g) ? Edge::Y1 : Edge::X1, second = longStrip(g) ? Edge::Y2 : Edge::X2;
    const bool blankEdge = shell::isBlankText(p.edges[first].instruction) || shell::isBlankText(p.edges[second].instruction);
    for (int k = 0; k < 6; ++k) {
      const VoidRun& run = groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)];
      if (!run.anyFilled()) continue;
      const RunKind kind = static_cast<RunKind>(k + 1);
      VoidRunBars& b = out[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)];
      b.length = runLength(g, kind, piece_.shortSpan, piece_.longSpan, voidZones_);
      if (opening) continue;  // an opening's bars have no ends and no joints
      for (std::size_t s = 0; s < 2; ++s) {
        if (s == 0 ? !run.filled() : !run.secondFilled()) continue;
        const std::string& grade = s == 0 ? run.mainGrade : run.secondGrade;
        const int dia = s == 0 ? run.mainDia : run.secondDia;
        // An inner end takes the extra length of the bar's class (a grade not listed: round).
        const Currency inner = standardGroup(run_.voidStandard,
                                             std::string(top ? "ボ上" : "ボ下") + (barClass(grade) == 1 ? "余長異" : "余長丸"), dia,
                                             grade, void_->strength);
        b.end1[s] = startsAtEdge(kind) ? voidEdgeEnd(g, false, dia, grade) : inner;
        b.end2[s] = endsAtEdge(kind) ? voidEdgeEnd(g, true, dia, grade) : inner;
        const Currency total = b.length + b.end1[s] + b.end2[s];
        // A whole run supported at a blank edge runs on into the next bay: joints by the slab length.
        b.joints[s] = kind == RunKind::Whole && blankEdge
                          ? voidSpanJoints(total)
                          : voidStockJoints(dia, total);
        b.lap[s] = standardGroup(run_.voidStandard, top ? "ボ上継手" : "ボ下継手", dia, grade, void_->strength);
      }
    }
  }
  return out;
}

Currency SlabRebar::voidStockJoints(int diameter, Currency length) const {
  const bool small = diameter <= run_.stock.smallDiameter;
  const Currency stock = small ? run_.stock.small : run_.stock.large;
  common::requireDivisor(stock, std::string("物件概要６の") + (small ? "鉄筋小" : "鉄筋大") + "（定尺長さ）",
                         "径 " + std::to_string(diameter) + "  " + where());
  return stockLengthJoints(length, stock);
}

Currency SlabRebar::voidSpanJoints(Currency length) const {
  common::requireDivisor(setting("継手床長"), "床基準の継手床長", where());
  return spanJoints(length, setting("継手床長"), setting("継手箇所1"), setting("継手箇所2"));
}

SlabRebar::BarRow SlabRebar::voidRow(const std::string& name, const std::string& grade, int diameter) const {
  BarRow row;
  row.name = name, row.grade = grade, row.diameter = diameter;
  row.element = void_->element;
  row.pc = std::pair{0, 0};
  row.ground = platform::db::Value();
  row.negative = record_->piece().sign == "-";
  return row;
}

void SlabRebar::Void_Syukin_Write(int pass, const VoidBarGroups& groups, const VoidRunTable& runs) {
  for (int g = 0; g < 12; ++g)
    for (int k = 0; k < 6; ++k) {
      const VoidRun& run = groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)];
      const VoidRunBars& b = runs[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)];
      for (std::size_t s = 0; s < 2; ++s) {
        const std::string& grade = s == 0 ? run.mainGrade : run.secondGrade;
        const int dia = s == 0 ? run.mainDia : run.secondDia;
        if (shell::isBlankText(grade) || dia == 0) continue;
        auto& names = voidNames_[s][static_cast<std::size_t>(g)];
        std::string name = "   ";
        if (pass == 0) {
          name = barName(voidBarItem(g, static_cast<RunKind>(k + 1)));
          names[static_cast<std::size_t>(k)] = name;
        } else {
          // An opening's row takes the first name an ordinary piece's row of the strip took.
          for (const std::string& n : names)
            if (!shell::isBlankText(n)) {
              name = n;
              break;
            }
        }
        BarRow row = voidRow(name, grade, dia);
        row.length = marume(b.length, 2);
        if (pass == 0) {
          row.left = b.end1[s], row.right = b.end2[s];
          row.anchorage = row.left + row.right;
          row.joints = marume(b.joints[s], 2);
          row.lap = marume(b.lap[s], 2);
        }
        row.count = marume(s == 0 ? run.mainCount : run.secondCount, 2);
        writeRow(row);
      }
    }
}

void SlabRebar::Void_Habadome_Write(VoidBarTable& table) {
  // Width-stop bars at one letter of both layers of a direction are counted once, with the top.
  for (std::size_t p = 0; p < 9; ++p)
    for (const std::size_t top : {p, p + 18}) {
      VoidSlot& bottom = table[top + 9];
      if (table[top].stopCount > Currency() && bottom.stopCount > Currency())
        bottom.stopGrade.clear(), bottom.stopDia = 0, bottom.stopCount = Currency();
    }
  struct Entry {
    std::string grade;
    int dia;
    Currency count;
  };
  std::vector<Entry> entries;
  for (const VoidSlot& s : table) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.grade == s.stopGrade && e.dia == s.stopDia; });
    if (it != entries.end()) it->count += s.stopCount;
    else if (!shell::isBlankText(s.stopGrade)) entries.push_back({s.stopGrade, s.stopDia, s.stopCount});
  }
  const Currency length = void_->widthStopLength != Currency() ? void_->widthStopLength : void_->thickness;
  for (const Entry& e : entries) {
    BarRow row = voidRow(barName(21), e.grade, e.dia);
    row.length = marume(length, 2);
    row.count = marume(e.count, 2);
    writeRow(row);  // a count of 0 is stored too
  }
}

void SlabRebar::Void_Osae_Write(int pass) {
  for (std::size_t f = 0; f < 4; ++f) {
    const VoidListRecord::HoldDown& h = void_->holdDowns[f];
    if (shell::isBlankText(h.grade) || h.diameter == 0 || h.pitch == 0) continue;
    const bool shortBars = f < 2, top = f % 2 == 0;
    BarRow row = voidRow(barName(27), h.grade, h.diameter);
    row.length = marume(shortBars ? piece_.shortSpan : piece_.longSpan, 2);
    if (pass == 0) {
      row.left = row.right = marume(standardGroup(run_.voidStandard, top ? "ボ上定着" : "ボ下定着", h.diameter, h.grade, void_->strength), 2);
      row.anchorage = row.left + row.right;
      row.lap = marume(standardGroup(run_.voidStandard, top ? "ボ上継手" : "ボ下継手", h.diameter, h.grade, void_->strength), 2);
      row.joints = voidStockJoints(h.diameter, row.length + row.anchorage);
    }
    // Spread over the other span at the pitch, one more.
    const Currency spread = shortBars ? piece_.longSpan : piece_.shortSpan;
    row.count = up(spread * Currency::fromInt(1000) / Currency::fromInt(h.pitch)) + Currency::fromInt(1);
    writeRow(row);
  }
}

}  // namespace estimator::calc::floor::rebar
