/*
 * Works out the reinforcing bars of one beam span at one storey and writes them as result rows.
 * The constructor reads the settings and the weight, hook and sleeve tables into memory, so it
 * must finish before span() is called. span() then reads the run's current span, section and
 * geometry, picks the bar families that apply and calls one operation for each. writeBar() turns a
 * filled BarRow into a stored row, adding total length, stock length, quantity and precast codes.
 * Problems gather in notes_ and in the recording prompt, and notes() merges the two.
 */
#include "estimator/calc/beam/rebar/rebar_pass.h"

#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/lookups/lookup_error.h"
#include "platform/text/width.h"

namespace estimator::calc::beam::rebar {

using result::col;
using result::marume;

RebarPass::RebarPass(BeamRun& r, const shell::lookups::TeichakuCache& anchorage,
                     const shell::lookups::TekkinMeisyoList& names, const shell::KizamiBand& band)
    : run(r),
      beamStandards(r.standards.beamRow),
      beamStandards2(r.standards.beam2Row),
      info(r.project, "計算情報"),
      names_(names),
      band_(band),
      exterior_(r.project, result::ResultTable::Exterior),
      plate_(r.project),
      pcColumn_(r.project.prepare("INSERT INTO ＰＣ柱内定着筋明細 (連番, 躯体区分コード, 柱階コード, 柱記号, 材種コード, 鉄筋径, 鉄筋長さ, "
                                  "鉄筋本数, 鉄筋数量ｍ, 梁記号, 梁通り名, 梁ＩＤコード) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                                  "?10, ?11, ?12)")),
      nextPcColumn_(result::nextSequence(r.project, "ＰＣ柱内定着筋明細")),
      sleeves_(r.project.query("SELECT * FROM スリーブリスト ORDER BY キー")),
      gradesByStrength_(r.conditions.barMaterials, shell::lookups::MaterialMatch::FirstCharacter) {
  // tables keeps plain pointers: to the caller's anchorage cache, to the run's lookups and to this
  // object's own prompt. The cache and the run must therefore outlive the pass, and a copied pass
  // would still record into the prompt of the original.
  tables.settings = &anchorage;
  tables.lightweight = &run.lookups.lightweight;
  tables.additive = static_cast<int>(info.integer("梁定着計算加算フラグ"));
  tables.h22Flag = static_cast<int>(info.integer("Ｈ22梁定着フラグ"));
  tables.h22Tail = static_cast<int>(info.integer("Ｈ22梁余長"));
  tables.prompt = &prompt;
  stockMode_ = static_cast<int>(info.integer("定尺計算有無"));
  bothSidesJoint_ = static_cast<int>(info.integer("連続梁両側継手判断"));
  plateGrade_ = static_cast<int>(info.integer("梁プレート材種置換"));
  cutOffExtraPlus_ = static_cast<int>(info.integer("カットオフ余長プラス"));
  // The plain joint rule of foundation girders, kept as loaded.
  TsugiteKisokuFG = r.standards.jointRule(BeamKind::FoundationGirder);
  TsugiteKisoku = TsugiteKisokuFG;
  // Unit weights by material and diameter: the first row of each pair (an empty weight is 0).
  for (const auto w : r.project.query("SELECT 材種コード, 径, 重量 FROM 物件単重 ORDER BY 材種コード, 径"))
    unitWeights_.emplace(std::pair<std::string, int>{platform::db::asText(w[0]), static_cast<int>(platform::db::asInt(w[1]))},
                         platform::db::asCurrency(w[2]));
  // emplace keeps the entry already there, so a repeated grade and diameter leaves the first row
  // read in force, as with the unit weights.
  for (const auto h : r.project.query("SELECT 材種コード, 径, フック長さ FROM 物件フック１８０ ORDER BY 材種コード, 径"))
    hooks_.emplace(std::pair<std::string, int>{platform::db::asText(h[0]), static_cast<int>(platform::db::asInt(h[1]))},
                   platform::db::asCurrency(h[2]));
  // The first row of each sleeve mark, marks compared as the list's texts compare (without case,
  // width or trailing blanks).
  const int markColumn = sleeves_.columnIndex("記号");
  // A negative column index means the list has no mark column; the loop then does not run and the
  // index stays empty. The index holds row positions in sleeves_, so those rows must keep their
  // order, and a search must build its key with collationKey too.
  for (std::size_t i = 0; i < sleeves_.size() && markColumn >= 0; ++i)
    sleeveIndex_.emplace(platform::text::collationKey(platform::db::asText(sleeves_[i][static_cast<std::size_t>(markColumn)])), i);
}

// Works on a copy of noted_, so calling it changes nothing and can be repeated. Texts from the
// prompt come after all of the pass's own notes, and a text found in both appears once.
std::vector<std::string> RebarPass::notes() const {
  std::vector<std::string> out = notes_;
  std::set<std::string> seen(noted_);
  for (const auto& t : prompt.texts)
    if (seen.insert(t).second) out.push_back(t);
  return out;
}

void RebarPass::note(const std::string& text) {
  if (noted_.insert(text).second) notes_.push_back(text);
}

// A null result means no row for the pair, which differs from a pointer to a weight of 0; callers
// must test it before reading.
const Currency* RebarPass::unitWeight(const std::string& grade, int diameter) const {
  const auto it = unitWeights_.find({grade, diameter});
  return it == unitWeights_.end() ? nullptr : &it->second;
}

std::string RebarPass::endType(bool left) const {
  return spanRecord().text(left ? HariSpan::field("端部タイプ左") : HariSpan::field("端部タイプ右"));
}

std::string RebarPass::barName(int item) const {
  // A project whose name table lacks the item prints an empty name rather than stopping.
  try {
    return names_.Tekkin_Meisyo(7, item);
  } catch (const shell::lookups::LookupError&) {
    return std::string();
  }
}

Currency RebarPass::groupLength(const TeichakuSpec& g, int d, const std::string& grade, bool typeOnly) const {
  return fromSingle(TeichakuKijun_Len(tables, g, d, grade, strength(), typeOnly));
}

// Quantity is the rounded total length times bars, beams and line multiple. With length 6.00,
// anchorage 0.80 and one joint of 0.50 the total is 7.30; 4 bars in 3 beams at multiple 2 make 24
// pieces, so 175.20 in stock mode 0. Mode 1 multiplies the stepped length instead, and any other
// mode leaves the quantity at 0.
bool RebarPass::writeBar(const BarRow& bar, std::optional<int> exteriorElement, std::int64_t* placesOut,
                         std::int64_t* timesOut, bool skipEmpty) {
  result::ResultRow r = run.resultRow();
  r[col("部材コード")] = std::int64_t{3};
  r[col("鉄筋名称")] = barName(bar.item);
  r[col("鉄筋タイプ")] = std::int64_t{bar.type};
  r[col("材種コード")] = bar.grade;
  r[col("鉄筋径")] = std::int64_t{bar.diameter};
  r[col("鉄筋長さ")] = bar.length;
  const Currency anchor = bar.anchorBySides ? bar.anchorLeft + bar.anchorRight : bar.anchor;
  r[col("定着長さ")] = anchor;
  r[col("定着長さ左")] = bar.anchorLeft;
  r[col("定着長さ右")] = bar.anchorRight;
  r[col("継手箇所")] = bar.joints;
  // Without joints the length is cleared, unless the bar asks to keep it for display; the total is
  // unaffected, because it is multiplied by a joint count of 0.
  const Currency jointLength = bar.joints > Currency() || bar.keepJointLength ? bar.jointLength : Currency();
  r[col("継手長さ")] = jointLength;
  const Currency total = marume(bar.length + anchor + bar.joints * jointLength, 2);
  r[col("鉄筋合計長さ")] = total;
  Currency stepped;
  if (stockMode_ == 1) stepped = common::steppedLength(total, band_, run.where());
  r[col("定尺換算長さ")] = stepped;
  const std::int64_t places = geometry().beams, times = run.tori.lineMultiple;
  r[col("鉄筋本数")] = bar.bars;
  r[col("鉄筋個所")] = places;
  r[col("鉄筋倍数")] = times;
  Currency quantity;
  if (stockMode_ == 0) quantity = marume(total * (times * places * bar.bars), 2);
  else if (stockMode_ == 1) quantity = marume(stepped * (times * places * bar.bars), 2);
  // This return comes before placesOut and timesOut are filled, so a caller that passes skipEmpty
  // must check the result before using them.
  if (skipEmpty && quantity == Currency()) return false;
  r[col("鉄筋数量")] = quantity;
  r[col("鉄筋重量")] = std::int64_t{0};
  if (!bar.memo.empty()) r[col("メモ")] = bar.memo;
  int pc = 0, sub = 0;
  if (beamType() == 2) pc = 1, sub = 2;
  else if (beamType() == 3) pc = 1, sub = 3;
  // A code set on the bar overrides the one derived from the beam type, and the sub code is then
  // taken from the bar as well.
  if (bar.pcCode >= 0) pc = bar.pcCode, sub = bar.pcSub;
  r[col("PC区分コード")] = std::int64_t{pc};
  r[col("PC区分コードサブ")] = std::int64_t{sub};
  if (placesOut) *placesOut = places;
  if (timesOut) *timesOut = times;
  if (exteriorElement) {
    r[col("部位コード")] = std::int64_t{*exteriorElement};
    r[col("拾い用紙番号")] = std::int64_t{3};
    r[col("記号")] = bar.exteriorMark;
    r[col("プルーフＳＥＱ")] = bar.exteriorSeq;
    exterior_.write(r);
  } else {
    run.results.write(r);
  }
  return true;
}

void RebarPass::span() {
  if (beamType() == 5) return;  // steel: no bars
  TsugiteKisoku_Set();
  const HariDanmen& d = section();
  // Main bars: group 1 then group 2, positions 1, 2, 5, 6, 3, 4.
  static constexpr std::array<int, 6> kOrder{1, 2, 5, 6, 3, 4};
  for (int group = 1; group <= 2; ++group) {
    const std::string grade = d.text(group == 1 ? HariDanmen::field("主筋１材種") : HariDanmen::field("主筋２材種"));
    const int diameter = static_cast<int>(d.integer(group == 1 ? HariDanmen::field("主筋１径") : HariDanmen::field("主筋２径")));
    // A group without a diameter is skipped whole, even if the layout holds counts for it.
    if (diameter <= 0) continue;
    for (int position : kOrder) {
      // Layout index of the position in kMainBarNames: 上１ 上２ 上３ 下１ 下２ 下３ per group.
      static constexpr std::array<int, 7> kSlot{0, 0, 1, 4, 3, 2, 5};
      // Each group takes six consecutive slots. Position 5 of group 2 gives 6 + 2 = 8, the third
      // upper layer of the second group.
      const std::size_t slot = static_cast<std::size_t>((group - 1) * 6 + kSlot[static_cast<std::size_t>(position)]);
      std::array<int, 5> counts{};
      bool any = false;
      for (std::size_t p = 0; p < 5; ++p) {
        counts[p] = run.layout[run.span][p].mainBars[slot];
        any = any || counts[p] > 0;
      }
      // All five counts are handed over, zeros included, so gaps along the span stay visible to
      // the run search.
      if (any) Shukin_Runs(grade, diameter, position, counts);
    }
  }
  // Web bars.
  for (int group = 1; group <= 2; ++group) {
    const std::string grade = d.text(group == 1 ? HariDanmen::field("腹筋１材種") : HariDanmen::field("腹筋２材種"));
    const int diameter = static_cast<int>(d.integer(group == 1 ? HariDanmen::field("腹筋１径") : HariDanmen::field("腹筋２径")));
    const int count = static_cast<int>(d.integer(group == 1 ? HariDanmen::field("腹筋１本数") : HariDanmen::field("腹筋２本数")));
    if (diameter <= 0 || count <= 0) continue;
    // The blank in "G " and "B " is part of the code. A kind outside these four gets no web bars.
    const int beamClass = (kind() == "G " || kind() == "B ") ? 1 : (kind() == "FG" || kind() == "FB") ? 2 : 0;
    if (beamClass == 0) continue;
    webBars(Fukkin_Case(beamClass, grade, diameter), grade, diameter, count, beamClass);
  }
  stirrups();
  // Foundation-junction bars at D ends, and E ends without H.
  const SpanGeometry& g = geometry();
  for (const bool left : {true, false}) {
    const std::string t = endType(left);
    const Currency H = left ? g.leftH : g.rightH, I = left ? g.leftI : g.rightI, J = left ? g.leftJ : g.rightJ,
                   K = left ? g.leftK : g.rightK;
    // A D end qualifies whatever its H, an E end only when H is exactly 0.
    if (!(t == "D" || (t == "E" && H == Currency()))) continue;
    const Currency x = J - K;
    // The lower bound is excluded and the upper included, so ranges that share a bound never both
    // match: with 0.3 to 0.6, x = 0.3 fails and x = 0.6 passes.
    const auto within = [&](const char* from, const char* to) {
      return beamStandards2.money(from) < x && x <= beamStandards2.money(to);
    };
    const int side = left ? 1 : 3;
    if (within("縦補強１判断基準S", "縦補強１判断基準E")) KisoToriai_Tekkin(1, side, H, I, J, K);
    if (within("縦補強２判断基準S", "縦補強２判断基準E")) {
      // The set's own pitch decides whether I holds a bar, also where the stirrups' pitch counts them.
      const Currency pitch = beamStandards2.money("縦補強２ピッチ") / Currency::fromInt(1000);
      // Must stay ahead of the division below, which needs a usable pitch.
      common::requireDivisor(pitch, "梁基準２の縦補強２ピッチ", run.where());
      // A pitch of 200 becomes 0.2; I = 0.15 gives 0.75, rounded down to 0, so no set, while I =
      // 0.5 gives 2 and the set is calculated.
      if (result::marume2(I / pitch, 0, shell::kRoundDown) > Currency()) KisoToriai_Tekkin(2, side, H, I, J, K);
    }
    if (within("横補強判断基準S", "横補強判断基準E")) KisoToriai_Tekkin(3, side, H, I, J, K);
  }
  // Width-stop bars by haunch pattern.
  if (d.money(HariDanmen::field("巾止ピッチ")) > Currency() && d.integer(HariDanmen::field("巾止本数")) != 0) {
    const std::string l = endType(true), r = endType(false);
    // Classes the ends for the table below: 0 for C, 1 for D or E, 2 for the rest.
    const auto cls = [](const std::string& t) { return t == "C" ? 0 : (t == "D" || t == "E") ? 1 : 2; };
    std::vector<std::string> codes;
    if (run.settings.haunchLength != 0 && d.money(HariDanmen::field("ハンチ巾")) > Currency()) {
      static const std::array<std::array<std::vector<std::string>, 3>, 3> kCodes{{
          {{{"1L", "1C", "1R"}, {"5L", "5C", "5R"}, {"2L", "2C"}}},
          {{{"6L", "6C", "6R"}, {"7L", "7C", "7R"}, {"8L", "8C"}}},
          {{{"3C", "3R"}, {"9C", "9R"}, {"4 "}}},
      }};
      // The row is the left end and the column the right: D on the left with C on the right gives
      // 6L, 6C, 6R. Outside this branch D and E ends count as plain ends.
      codes = kCodes[static_cast<std::size_t>(cls(l))][static_cast<std::size_t>(cls(r))];
    } else if (l == "C" && r == "C") codes = {"1L", "1C", "1R"};
    else if (l == "C") codes = {"2L", "2C"};
    else if (r == "C") codes = {"3C", "3R"};
    else codes = {"4 "};
    for (const auto& c : codes) Habadome_Keisan(c);
  }
  for (int layer = 1; layer <= 4; ++layer) NidanUke_Tekkin(layer);
  if (endType(true) == "B") Haunch_Tekkin(1);
  if (endType(false) == "B") Haunch_Tekkin(3);
  const bool box = d.text(HariDanmen::field("ハンチ形状")) == "1";
  if (endType(true) == "C" && box) HakoHaunch_Tekkin(1);
  if (endType(false) == "C" && box) HakoHaunch_Tekkin(3);
  if (d.money(HariDanmen::field("ハンチ巾")) > Currency()) {
    for (const bool left : {true, false}) {
      const std::string t = endType(left);
      if (!((t == "D" || t == "E") && box)) continue;
      // Case 5 carries no side, so a span with two qualifying ends calls it twice. Setting 2
      // passes the side instead, and setting 0 adds nothing here.
      if (run.settings.haunchLength == 1) HakoHaunch_Tekkin(5);
      else if (run.settings.haunchLength == 2) HakoHaunch_Tekkin(left ? 1 : 3);
    }
  }
  // Sleeves, marks 1 to 4.
  const std::array<std::size_t, 4> sleeveFields{HariSpan::field("スリーブ記号１"), HariSpan::field("スリーブ記号２"),
                                                HariSpan::field("スリーブ記号３"), HariSpan::field("スリーブ記号４")};
  for (std::size_t f : sleeveFields) {
    const std::string& mark = spanRecord().text(f);
    // Blank marks are passed over, but a filled one is handed on untrimmed.
    if (!shell::trimSpaces(mark).empty()) Sleeve_Keisan(mark);
  }
}

}  // namespace estimator::calc::beam::rebar
