/*
 * Turns the rows of the stairs list index into typed sections and holds the state the passes of
 * one stairs run share: the current group, storey, section and take-off row. The sections are
 * built once, at construction, in the order of the index rows, so a position found in the index
 * also picks the section. A pass starts a result row with rowFor(), fills its own columns and
 * hands the row to write(), which adds the list's codes. Both read the current group and storey,
 * so these must be set first.
 */
#include "estimator/calc/stairs/stairs_run.h"

#include <cmath>

#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "platform/text/width.h"

namespace estimator::calc::stairs {

namespace readers = lists::index::readers;
using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using result::col;

namespace {

int byteValue(const platform::db::Rows::Row& r, std::size_t rowNumber, const std::string& column) {
  return common::indexByte(r, rowNumber, "階段リスト索引", column);
}

// Gives one space for a value that reads as empty text, including a stored empty string.
std::string blankAsSpace(const platform::db::Value& v) {
  const std::string t = asText(v);
  return t.empty() ? " " : t;
}

// Column names are put together from a prefix, a field and a suffix: size("段筋上", "１") reads 段筋上材種１
// and 段筋上径１. The row number n serves the check of the byte values.
Section sectionOf(const platform::db::Rows::Row& r, std::size_t n) {
  auto size = [&](const std::string& p, const char* suffix = "") {
    return BarSize{asText(r[p + "材種" + suffix], " "), byteValue(r, n, p + "径" + suffix)};
  };
  // A pitch is stored in whole millimetres and kept in metres: 150 becomes 0.15.
  auto metres = [&](const std::string& column) { return Currency::fromInt(asInt(r[column])) / Currency::fromInt(1000); };
  auto pitchBar = [&](const std::string& p) { return PitchBar{size(p), metres(p + "ピッチ")}; };
  auto stepBar = [&](const std::string& p) {
    return StepBar{size(p, "１"), size(p, "２"), byteValue(r, n, p + "本数"), metres(p + "ピッチ")};
  };
  auto extra = [&](const std::string& p, bool withLength) {
    return ExtraBar{size(p), withLength ? asCurrency(r[p + "長さ"]) : Currency(), byteValue(r, n, p + "本数")};
  };
  auto landing = [&](const std::string& p) {
    // This pitch stays in millimetres, unlike those that go through metres().
    return LandingBar{size(p, "１"), size(p, "２"), static_cast<int>(asInt(r[p + "ピッチ"]))};
  };
  Section s;
  s.layers = asText(r["ＳＷ指示"], " ");
  s.landingLayers = asText(r["踊り場ＳＷ指示"], " ");
  s.shape = asText(r["リスト指示"], " ");
  s.strength = asText(r["コンクリート強度"], " ");
  s.formwork = asText(r["型枠種別"], " ");
  s.thickness = asCurrency(r["厚"]);
  s.tread = asCurrency(r["踏面"]);
  s.landingThickness = asCurrency(r["踊り場厚"]);
  s.riser = asCurrency(r["蹴上"]);
  s.throughTop = pitchBar("通し筋上");
  s.throughBottom = pitchBar("通し筋下");
  s.zigzag1 = pitchBar("イナズマ１");
  s.zigzag2 = pitchBar("イナズマ２");
  s.stepTop = stepBar("段筋上");
  s.stepBottom = stepBar("段筋下");
  s.vertical1 = extra("縦補強１", true);
  s.vertical2 = extra("縦補強２", true);
  s.diagonal1 = extra("斜補強１", false);
  s.diagonal2 = extra("斜補強２", false);
  s.shortTop = landing("短辺上");
  s.shortBottom = landing("短辺下");
  s.longTop = landing("長辺上");
  s.longBottom = landing("長辺下");
  s.markPrint = blankAsSpace(r["記号印刷"]);
  // A stored 0 (or none) aggregates under the row's own element.
  s.aggregate = asInt(r["集計部位コード"]) == 0 ? asInt(r["部位コード"]) : asInt(r["集計部位コード"]);
  return s;
}

}  // namespace

StairsIndex::StairsIndex(platform::db::Connection& project)
    : index_(project, readers::ReadOptions().matching(readers::MarkMatch::Trimmed)) {
  sections_.reserve(index_.size());
  for (std::size_t i = 0; i < index_.size(); ++i) sections_.push_back(sectionOf(index_.rows()[i], i));
}

// The pointer leads into sections_, which does not change after construction, so it holds as long
// as the index does. Null means there is no list row.
const Section* StairsIndex::find(int element, int storey, const std::string& mark) const {
  const auto p = index_.position(element, storey, mark);
  return p ? &sections_[*p] : nullptr;
}

Currency metresOf(double millimetres) { return result::marume(Currency::fromDouble(millimetres / 1000), 2); }

// The height is in millimetres and the riser in metres. A height of 3000 at 0.18 gives 16.67,
// which rounds to 17 steps.
std::int64_t stepCount(double height, Currency riser) {
  if (riser == Currency()) return 0;
  return static_cast<std::int64_t>(shell::Marume(height / 1000 / riser.toDouble(), 0, shell::kRoundHalfUp));
}

Currency TakeoffRow::netWidth() const { return result::marume(Currency::fromDouble((width - left - right) / 1000), 2); }

// Both legs are in millimetres and only the result is rounded: length 3000 and height 4000 give
// 5.00.
Currency TakeoffRow::slopeLength() const {
  return Currency::fromDouble(shell::Marume(std::sqrt(length * length + height * height) / 1000, 2, shell::kRoundHalfUp));
}

// The list index and the standards row are read here, once for the run. The storey cache is held
// by reference and must outlive the run.
StairsRun::StairsRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeyCache,
                     const common::ProjectConditions* given)
    : common::ElementRun(project, given, false),
      storeys(storeyCache),
      index(project),
      standards(project.query("SELECT * FROM 階段基準 ORDER BY キー LIMIT 1")) {}

std::string StairsRun::where() const {
  // Only a blank mark together with storey 0 means no position, which is the state Kaidan_Keisan
  // restores at its end.
  if (group.mark.empty() && storey == 0) return "";
  return common::markAndStorey(group.mark, storey);
}

// The note holds mark, storey, ＳＥＱ and setting, so a repeat for the same row and setting is
// dropped from the notes, while skip() is still called each time. Without a current row only the
// note is made.
void StairsRun::zeroDivisor(std::string_view setting) {
  const std::string note = "記号 " + group.mark + "  階コード " + std::to_string(storey) + "  SEQ " + (row ? row->seq : "") + "：" +
                           std::string(setting) + "が 0 です（本数 0 で計算）";
  bool seen = false;
  for (const std::string& n : notes) seen = seen || n == note;
  if (!seen) notes.push_back(note);
  if (row) skip("X9", row->seq, kZeroDivisorCode);
}

std::int64_t StairsRun::steps(const TakeoffRow& t) {
  // The report names the run's current row, not t, so row has to point at t when this is called.
  if (section->riser == Currency()) zeroDivisor("階段リストの蹴上");
  return stepCount(t.height, section->riser);
}

const platform::db::Value& StairsRun::standardValue(std::string_view column) const {
  // The shared null lets the function return a reference that stays valid when there is no row or
  // column.
  static const platform::db::Value null;
  const int i = standards.empty() ? -1 : standards.columnIndex(column);
  if (i < 0) return null;
  return standards[0][static_cast<std::size_t>(i)];
}
std::int64_t StairsRun::standard(std::string_view column) const { return asInt(standardValue(column)); }
Currency StairsRun::standardMoney(std::string_view column) const { return asCurrency(standardValue(column)); }
std::string StairsRun::standardText(std::string_view column) const { return asText(standardValue(column)); }

std::optional<std::int64_t> StairsRun::barClass(std::string_view material) const {
  const auto n = shell::parseNumericText(shell::trimSpaces(material));
  // Codes count from 1, so "1" reads the first material. Blank, fractional or out-of-range text
  // such as "36" gives nothing, which differs from the 0 of a valid code beyond the table.
  if (!n || *n < 1 || *n > 35 || *n != std::floor(*n)) return std::nullopt;
  const auto& m = conditions.materials;
  const auto k = static_cast<std::size_t>(*n);
  if (k > m.size()) return std::int64_t{0};  // an entry without a row stays 0
  return asInt(m[k - 1].barClass);
}

result::ResultRow StairsRun::rowFor(int kind) const {
  // Built on the first call and copied for each row. The loop picks columns by position, so the
  // order of the table's columns matters here.
  static const result::ResultRow cleared = [] {
    result::ResultRow r;
    const result::ResultRow neutral = result::ResultRow::neutral();
    // The stairs rows fill these columns; the mechanical and welded-joint columns, 構造土間フラグ and
    // 階コード元 keep the table's defaults.
    for (std::size_t c = 0; c < result::kColumns; ++c)
      if (c < col("機械式鉄筋タイプ") || (c > col("溶接継手数量") && c < col("構造土間フラグ"))) r[c] = neutral[c];
    for (std::size_t c : {col("記号"), col("プルーフＳＥＱ"), col("通り名称"), col("鉄筋名称"), col("メモ")})
      r[c] = std::string(" ");
    return r;
  }();
  result::ResultRow r = cleared;
  r[col("拾い用紙番号")] = std::int64_t{9};
  r[col("集計元部位コード")] = std::int64_t{kStairsElement};
  r[col("階コード")] = std::int64_t{storey};
  r[col("記号")] = group.mark;
  r[col("プルーフＳＥＱ")] = group.seq;
  r[col("通り名称")] = group.place;
  r[col("通り連数")] = std::int64_t{1};
  r[col("通り倍数")] = group.count;
  r[col("部材コード")] = std::int64_t{kind};
  // Without a current take-off row the ＩＤ stays Null and the structure code is 1.
  r[col("ＩＤコード")] = row ? row->id : platform::db::Value{};
  r[col("躯体区分コード")] = row ? row->structure : std::int64_t{1};
  r[col("PC区分コード")] = std::int64_t{0};
  r[col("PC区分コードサブ")] = std::int64_t{0};
  return r;
}

void StairsRun::write(result::ResultRow& r) {
  // The section is looked up by storey and mark, not taken from the section member. Without a list
  // row the aggregate code is 0 and the printed mark a space.
  const Section* s = index.find(kStairsElement, storey, group.mark);
  const std::int64_t aggregate = s ? s->aggregate : 0;
  r[col("部位コード")] = aggregate;
  r[col("記号印刷")] = s ? s->markPrint : std::string(" ");
  r[col("垂直水平指示")] = std::int64_t{conditions.elementNames.Bui_VHByCode(static_cast<std::int16_t>(aggregate))};
  results.write(r);
}

}  // namespace estimator::calc::stairs
