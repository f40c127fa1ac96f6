/*
 * Loads three one-row standards tables into a BeamStandards and evaluates the joint-count, slope
 * and anchorage rules held there. StandardsRow runs one query when it is built; its typed readers
 * then all go through value, which turns a missing row, a missing column and a Null into one null
 * pointer that each reader replaces by its default. load builds the three rows first and then
 * copies their columns into fields, composing many column names from prefixes and stems. The rows
 * stay in the result with their lookup caches, so settings can still be read by name after
 * loading.
 */
#include "estimator/calc/beam/beam_standards.h"

#include <stdexcept>

#include "estimator/calc/beam/beam_settings.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/rounding.h"
#include "platform/text/width.h"

namespace estimator::calc::beam {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;

BeamKind beamKindOf(int elementCode) {
  switch (elementCode) {
    case 3: return BeamKind::FoundationGirder;
    case 4: return BeamKind::FoundationBeam;
    case 8: return BeamKind::Beam;
    default: return BeamKind::Girder;
  }
}

// The zero test comes first because beamLength is the divisor below. With places1 1, beamLength
// 4.1, places2 1 and beamLength2 20, a length of 8 m holds one full step and gives 1 + 1 × 1 = 2
// joints; from 20 m on places3 replaces the sum instead of adding to it.
Currency JointRule::count(Currency measured) const {
  if (beamLength == Currency()) return places1;
  if (measured >= beamLength2) return places3;
  // Whole steps of the fixed-point quotient: 12.3 / 4.1 is 3, where doubles may give 2.999….
  return places1 + places2 * result::marume2(measured / beamLength, 0, shell::kRoundDown);
}

bool BeamStandards::steeperThanLimit(Currency h, Currency i) const {
  if (i == Currency() || slope2 == Currency()) return false;
  // The comparison is strict: at the limit 3 : 10, a depth of 0.4 over 1.0 is steeper, while 0.3
  // over 1.0 is not.
  return h.toDouble() / i.toDouble() > slope1.toDouble() / slope2.toDouble();
}

const TeichakuSpec& BeamStandards::anchorage(std::string_view stem) const {
  // The stems are held with half-width digits, so the argument is narrowed before comparing. The
  // position found also indexes anchorages, which load fills in the same order.
  const std::string key = platform::text::fullAsciiToHalf(stem);
  for (std::size_t i = 0; i < kAnchorageStems.size(); ++i)
    if (kAnchorageStems[i] == key) return anchorages[i];
  throw std::logic_error("no anchorage group " + std::string(stem));
}

StandardsRow::StandardsRow(platform::db::Connection& project, std::string_view table)
    : rows_(project.query("SELECT * FROM " + std::string(table) + " ORDER BY キー LIMIT 1")) {}

// The pointer leads into rows_, so it must not outlive this object or a new assignment to it.
const platform::db::Value* StandardsRow::value(std::string_view column) const {
  if (rows_.empty()) return nullptr;
  auto it = index_.find(column);
  // A position of -1 is remembered too, so an absent column is searched for once. This writes to
  // index_ although the method is const.
  if (it == index_.end()) it = index_.emplace(std::string(column), rows_.columnIndex(column)).first;
  if (it->second < 0) return nullptr;
  const auto& v = rows_[0][static_cast<std::size_t>(it->second)];
  return platform::db::isNull(v) ? nullptr : &v;
}

// The default replaces absent values only; a stored 0 is returned as 0.
std::int64_t StandardsRow::integer(std::string_view column, std::int64_t ifNull) const {
  const auto* v = value(column);
  return v ? asInt(*v) : ifNull;
}

Currency StandardsRow::money(std::string_view column) const {
  const auto* v = value(column);
  return v ? asCurrency(*v) : Currency();
}

std::string StandardsRow::text(std::string_view column, const std::string& ifNull) const {
  const auto* v = value(column);
  return v ? asText(*v) : ifNull;
}

// The four columns are read on the first request for a stem and the finished rule is kept in
// groups_. For 大上継手 they are 大上継手タイプ, 大上継手記号, 大上継手径倍 and 大上継手長さ.
TeichakuSpec StandardsRow::group(std::string_view stem) const {
  if (const auto it = groups_.find(stem); it != groups_.end()) return it->second;
  const std::string p(stem);
  TeichakuSpec g;
  g.type = static_cast<int>(integer(p + "タイプ"));
  g.mark = text(p + "記号");
  if (g.mark.empty()) g.mark = " ";
  g.multiple = static_cast<int>(integer(p + "径倍"));
  g.length = money(p + "長さ");
  groups_.emplace(p, g);
  return g;
}

namespace {

// Fills the four fields a PlateSpec shares with TeichakuSpec; its factors are left to the caller.
void readRuleHead(const StandardsRow& r, const std::string& stem, PlateSpec& s) {
  const TeichakuSpec g = r.group(stem);
  s.type = g.type;
  s.mark = g.mark;
  s.multiple = g.multiple;
  s.length = g.length;
}

// The per-kind prefixes of the joint rules and settings, in BeamKind order.
constexpr std::array<const char*, 4> kKindPrefix{"基礎大梁", "基礎小梁", "大梁", "小梁"};

}  // namespace

BeamStandards BeamStandards::load(platform::db::Connection& project, platform::progress::ProgressSink* progress) {
  BeamStandards s;
  showReading(progress, "基礎基準");
  s.foundationRow = StandardsRow(project, "基礎基準");
  showReading(progress, "梁基準");
  s.beamRow = StandardsRow(project, "梁基準");
  showReading(progress, "梁基準２");
  s.beam2Row = StandardsRow(project, "梁基準２");

  // Without a row the 3 : 10 of the declaration stays. With a row both values are replaced, even
  // by 0.
  if (const StandardsRow& f = s.foundationRow; f.present()) {
    // Read without a default of its own: a Null is 0, which makes no haunch steeper.
    s.slope1 = f.money("勾配１");
    s.slope2 = f.money("勾配２");
  }

  const StandardsRow& b = s.beamRow;
  // Reading through the row kept in s also fills its groups_, so a later group call for one of
  // these stems finds the rule ready.
  for (std::size_t i = 0; i < kAnchorageStems.size(); ++i) s.anchorages[i] = b.group(kAnchorageStems[i]);
  s.topStoreyEndType = b.integer("最上定着終タイプ");
  s.continuousOuter1 = b.integer("連続端部外1");
  s.continuousOuter2 = b.integer("連続端部外2");
  s.continuousMiddle1 = b.integer("連続端部中1");
  s.continuousMiddle2 = b.integer("連続端部中2");
  s.continuousInner1 = b.integer("連続端部内1");
  s.continuousInner2 = b.integer("連続端部内2");
  s.singleEnd1 = b.integer("単独端部1");
  s.singleEnd2 = b.integer("単独端部2");
  s.singleCentre1 = b.integer("単独中央1");
  s.singleCentre2 = b.integer("単独中央2");
  s.endBarScope = b.integer("エンド筋適用タイプ");
  s.haunchType = b.integer("ハンチタイプ");
  s.hangerType = b.integer("吊上げタイプ");
  s.spiralJointType = b.integer("スパイラル継手タイプ");
  s.spiralWeight = b.integer("スパイラル重量");
  s.spiralLap = b.integer("スパイラル継手");
  s.spiralLap2 = b.integer("スパイラル継手2");
  s.stirrupSetBack = b.integer("スターラップ割付範囲");
  s.columnWidthG = b.integer("柱巾G");
  s.columnWidthFG = b.integer("柱巾FG");
  s.columnWidthStep = b.integer("柱巾底差");
  s.girderStoreyMultiple = b.integer("大梁階倍タイプ");
  s.topStoreyHorizontal = b.integer("最上階水平定着タイプ");
  s.secondLayerBars = b.integer("二段受本数");

  const StandardsRow& b2 = s.beam2Row;
  // k must follow BeamKind, because jointRule indexes by the enum value. One rule is put together
  // from both tables: for k = 3, 小梁継手箇所1 comes from 梁基準 and 小梁継手箇所3 from 梁基準２.
  for (std::size_t k = 0; k < 4; ++k) {
    // The foundation girders' rule is the unprefixed one.
    const std::string prefix = k == 0 ? "" : kKindPrefix[k];
    JointRule& j = s.jointRules[k];
    j.places1 = b.money(prefix + "継手箇所1");
    j.beamLength = b.money(prefix + "継手梁長");
    j.places2 = b.money(prefix + "継手箇所2");
    j.lengthType = b.integer(prefix + "継手梁長タイプ");
    j.beamLength2 = b2.money(prefix + "継手梁長2");
    j.places3 = b2.money(prefix + "継手箇所3");
  }

  s.webJointMode = b2.money("腹筋継手連続タイプ");
  const char* sets[3] = {"縦補強1", "縦補強2", "横補強"};
  for (std::size_t i = 0; i < 3; ++i) {
    ConnectionBarSet& c = s.connectionBars[i];
    const std::string x = sets[i];
    c.from = b2.money(x + "判断基準S");
    c.to = b2.money(x + "判断基準E");
    // Null becomes "0" here, which keeps it apart from a stored blank, the value that takes the
    // grade of the concrete strength.
    c.grade = b2.text(x + "鉄筋材種", "0");
    c.diameter = b2.integer(x + "鉄筋径");
    c.pitch = b2.integer(x + "ピッチ");
    // The count is read for the first set and the stirrup flag for the other two; the field not
    // read keeps its 0.
    if (i == 0) c.count = b2.integer(x + "本数");
    if (i > 0) c.stirrupFlag = b2.integer(x + "STPフラグ");
    c.anchorage1 = b2.text(x + "定着1", "");
    c.anchorage2 = b2.text(x + "定着2", "");
    c.lap1 = b2.text(x + "継手1", "");
  }
  for (std::size_t k = 0; k < 4; ++k) {
    // Unlike the joint rules, the foundation girders have a prefix here: 基礎大梁ハンチ定着1.
    s.haunchAnchorages[k][0] = b2.text(std::string(kKindPrefix[k]) + "ハンチ定着1", "");
    s.haunchAnchorages[k][1] = b2.text(std::string(kKindPrefix[k]) + "ハンチ定着2", "");
    for (std::size_t side = 0; side < 2; ++side) {
      const std::string stem = std::string("片持") + kKindPrefix[k] + (side ? "下端" : "上端") + "鉄筋長";
      // Each half has its own default: a Null first column beside a stored 4 gives 2 / 4. Side 1
      // is the lower bars, as cantilever expects, so k = 2 with side 1 reads 片持大梁下端鉄筋長1 and 2.
      s.cantilevers[k][side] = {static_cast<int>(b2.integer(stem + "1", 2)), static_cast<int>(b2.integer(stem + "2", 3))};
    }
  }
  for (int topmost = 0; topmost < 2; ++topmost)
    for (int inner = 0; inner < 2; ++inner)
      for (int bottom = 0; bottom < 2; ++bottom) {
        // The three indexes spell the stem and must agree with plate: topmost 1, inner 0, bottom 1
        // gives プレ最上終下, held at [1][0][1].
        const std::string stem = std::string("プレ") + (topmost ? "最上" : "一般") + (inner ? "水" : "終") + (bottom ? "下" : "上");
        PlateSpec& p = s.plates[static_cast<std::size_t>(topmost)][static_cast<std::size_t>(inner)][static_cast<std::size_t>(bottom)];
        readRuleHead(b2, stem, p);
        // Column numbers start at 1, so factors[0] holds 係数1 and factors[9] holds 係数10; the
        // eleventh is a text and is read separately.
        for (std::size_t f = 0; f < 10; ++f) p.factors[f] = b2.integer(stem + "係数" + std::to_string(f + 1));
        p.factor11 = b2.text(stem + "係数11", " ");
      }
  return s;
}

}  // namespace estimator::calc::beam
