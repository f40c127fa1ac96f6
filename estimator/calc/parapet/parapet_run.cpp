/*
 * Turns the stored parapet list into sections in memory and gives the concrete, formwork and bar
 * passes their shared state. The sections are built once with the run; afterwards the line,
 * storey, section and take-off row are set on it from outside. findEnds() then looks up the
 * parapets met at both ends in the same list, and the passes read those offsets for their lengths.
 * rowFor() needs the section to be set and builds the common part of a result row from the current
 * state, leaving the measures to the pass.
 */
#include "estimator/calc/parapet/parapet_run.h"

#include <algorithm>
#include "estimator/calc/common/takeoff_rows.h"

#include "estimator/shell/field_text.h"
#include "platform/text/width.h"

namespace estimator::calc::parapet {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using result::col;

namespace {


// A pitch or type (16 bits as the index holds them).
int count(const platform::db::Rows::Row& r, const std::string& column) { return static_cast<int>(asInt(r[column])); }

// Without a count column the count is 0, so that comparing an outer with an inner vertical set
// depends on material and diameter alone.
BarSet barSet(const platform::db::Rows::Row& r, std::size_t n, const std::string& material, const std::string& diameter,
              const std::string& number = "") {
  return {asText(r[material], " "), common::indexByte(r, n, "パラペットリスト索引", diameter),
          number.empty() ? 0 : common::indexByte(r, n, "パラペットリスト索引", number)};
}
// The prefix forms the three column names, as in 横筋１材種, 横筋１径 and 横筋１本数.
BarSet numbered(const platform::db::Rows::Row& r, std::size_t n, const std::string& p) {
  return barSet(r, n, p + "材種", p + "径", p + "本数");
}

Section sectionOf(const platform::db::Rows::Row& r, std::size_t n) {
  Section s;
  s.layers = asText(r["ＳＷＴ"], " ");
  // Text that is not a number reads as 0, a form for which the bar pass has no length.
  s.verticalShape = static_cast<int>(shell::parseNumericText(shell::trimSpaces(asText(r["縦筋指示"]))).value_or(0));
  s.outer1 = barSet(r, n, "縦筋外材種１", "縦筋外径１");
  s.outer2 = barSet(r, n, "縦筋外材種２", "縦筋外径２");
  s.inner1 = barSet(r, n, "縦筋内材種１", "縦筋内径１");
  s.inner2 = barSet(r, n, "縦筋内材種２", "縦筋内径２");
  s.outerPitch = count(r, "縦筋外ピッチ");
  s.innerPitch = count(r, "縦筋内ピッチ");
  s.horizontal1 = numbered(r, n, "横筋１");
  s.horizontal2 = numbered(r, n, "横筋２");
  s.top1 = numbered(r, n, "上部１");
  s.top2 = numbered(r, n, "上部２");
  s.bottom1 = numbered(r, n, "下部１");
  s.bottom2 = numbered(r, n, "下部２");
  s.chinHorizontal1 = numbered(r, n, "アゴ横筋１");
  s.chinHorizontal2 = numbered(r, n, "アゴ横筋２");
  s.corner1 = numbered(r, n, "コーナー１");
  s.corner2 = numbered(r, n, "コーナー２");
  s.chinVertical1 = barSet(r, n, "アゴ縦筋材種１", "アゴ縦筋径１");
  s.chinVertical2 = barSet(r, n, "アゴ縦筋材種２", "アゴ縦筋径２");
  s.chinVerticalPitch = count(r, "アゴ縦筋ピッチ");
  s.chinVerticalType = count(r, "アゴ縦筋タイプ");
  s.chinVerticalLength = asCurrency(r["アゴ縦筋長さ"]);
  s.verticalAnchorage = asText(r["定着縦"]);
  s.chinVerticalAnchorage = asText(r["定着アゴ縦"]);
  s.strength = asText(r["コンクリート強度"], " ");
  s.formwork = asText(r["型枠種別"], " ");
  s.shape = asText(r["形状コード"], " ");
  s.thickness = asCurrency(r["厚"]);
  s.height = asCurrency(r["高さ１"]);
  s.chinWidth1 = asCurrency(r["アゴ巾１"]);
  s.chinHeight1 = asCurrency(r["アゴ高１"]);
  s.chinWidth2 = asCurrency(r["アゴ巾２"]);
  s.chinHeight2 = asCurrency(r["アゴ高２"]);
  s.element = asInt(r["部位コード"]);
  s.aggregate = asInt(r["集計部位コード"]);
  const std::string print = asText(r["記号印刷"]);
  s.markPrint = print.empty() ? "0" : print;
  return s;
}

// A text cut or padded with blanks to a number of characters.
std::string fixedWidth(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t chars = 0;
  // The lead byte of each UTF-8 character tells its size, so a kanji of three bytes counts as one
  // and is never cut in half. "P1" at width 8 gets six blanks.
  for (std::size_t i = 0; i < text.size() && chars < width; ++chars) {
    std::size_t n = 1;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    out += text.substr(i, n);
    i += n;
  }
  return out + std::string(width - chars, ' ');
}

// With 厚 0.20 and アゴ巾１ 0.30 the offsets are 0.25, 0.10 and 0.40.
End endOf(const Section& s) {
  const Currency two = Currency::fromInt(2);
  return {(s.thickness + s.chinWidth1) / two, s.thickness / two, s.thickness / two + s.chinWidth1};
}

}  // namespace

ParapetIndex::ParapetIndex(platform::db::Connection& project) : index_(project) {
  // Sections are stored in the row order of index_, because find() uses the index's position
  // directly as the subscript.
  sections_.reserve(index_.size());
  for (std::size_t i = 0; i < index_.size(); ++i) sections_.push_back(sectionOf(index_.rows()[i], i));
}

// The pointer leads into sections_, which does not change after construction, so it stays valid as
// long as this index lives. Null means the list has no such row.
const Section* ParapetIndex::find(int element, int storey, const std::string& mark) const {
  const auto p = index_.position(element, storey, mark);
  return p ? &sections_[*p] : nullptr;
}

ParapetRun::ParapetRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeyCache,
                       const common::ProjectConditions* given)
    : common::ElementRun(project, given, false),
      storeys(storeyCache),
      index(project),
      standards(project.query("SELECT * FROM 雑基準 ORDER BY キー LIMIT 1")),
      materials_(conditions.barMaterials, shell::lookups::MaterialMatch::Collated) {}

std::string ParapetRun::defaultMaterial(const std::string& strength, int diameter) const {
  return materials_.find(strength, diameter);
}

// Blank until a line or storey has been taken up.
std::string ParapetRun::where() const {
  if (line.mark.empty() && storey == 0) return "";
  return common::markAndStorey(line.mark, storey);
}

// A missing row or column is not an error but reads 0, so for flags it has the same effect as an
// entered 0.
std::int64_t ParapetRun::standard(std::string_view column) const {
  if (standards.empty() || standards.columnIndex(column) < 0) return 0;
  return asInt(standards[0][column]);
}
Currency ParapetRun::standardMoney(std::string_view column) const {
  if (standards.empty() || standards.columnIndex(column) < 0) return Currency();
  return asCurrency(standards[0][column]);
}
std::string ParapetRun::standardText(std::string_view column) const {
  if (standards.empty() || standards.columnIndex(column) < 0) return "";
  return asText(standards[0][column]);
}

void ParapetRun::zeroPitch(std::string_view setting) {
  const std::string note = "記号 " + line.mark + "  階コード " + std::to_string(storey) + "  SEQ " + (row ? row->seq : "") + "：" +
                           std::string(setting) + "が 0 です（計算しません）";
  // Two sizes at the same zero pitch report the same text, which is kept once; the skip itself is
  // passed on each time.
  if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
  if (row) skip("R9", row->seq, kZeroPitchCode);
}

void ParapetRun::findEnds() {
  // Cleared first, so that offsets of the previous row cannot carry over when nothing is met or
  // the setting returns early.
  left = right = End{};
  if (standard("交差部計算") == 1) return;  // quantities of the span as entered
  const bool blankIsOwn = standard("接続記号フラグ") == 0;
  auto end = [&](const std::string& field) {
    // Compared as stored, seven blanks and a zero, before any trimming; a "0" held in another form
    // is looked up as a mark.
    if (field == "       0") return End{};  // no parapet met
    // A blank field means a parapet of the line's own mark when 接続記号フラグ is 0. Otherwise an empty
    // mark is looked up, and a mark not in the list leaves the end at 0.
    const std::string mark = shell::trimSpaces(field).empty() ? (blankIsOwn ? shell::trimRight(line.mark) : "") : shell::trimRight(field);
    const Section* met = index.find(kParapetElement, storey, mark);
    return met ? endOf(*met) : End{};
  };
  left = end(row->leftMark);
  right = end(row->rightMark);
}

result::ResultRow ParapetRun::rowFor(int kind) const {
  // Built once and copied for each row. The loop clears a range by column position, so it depends
  // on the order of the columns between コンクリート識別 and ワイヤー数量.
  static const result::ResultRow cleared = [] {
    result::ResultRow r;
    const result::ResultRow neutral = result::ResultRow::neutral();
    for (std::size_t c = col("コンクリート識別"); c <= col("ワイヤー数量"); ++c) r[c] = neutral[c];
    r[col("鉄筋名称")] = std::string(14, ' ');
    r[col("メモ")] = std::string(8, ' ');
    r[col("定着長さ左")] = std::int64_t{0};
    r[col("定着長さ右")] = std::int64_t{0};
    return r;
  }();
  result::ResultRow r = cleared;
  r[col("部位コード")] = section->aggregate;
  r[col("集計元部位コード")] = section->element;
  // 集計階 moves the quantities to another storey when given; 階コード元 keeps the one they were
  // calculated for.
  r[col("階コード")] = std::int64_t{line.aggregateStorey > 0 ? line.aggregateStorey : storey};
  r[col("階コード元")] = std::int64_t{storey};
  r[col("垂直水平指示")] = std::int64_t{conditions.elementNames.Bui_VHByCode(static_cast<std::int16_t>(section->aggregate))};
  // The text keys are padded to fixed character widths, and longer text is cut.
  r[col("記号")] = fixedWidth(line.mark, 8);
  r[col("プルーフＳＥＱ")] = fixedWidth(line.seq, 4);
  r[col("通り名称")] = fixedWidth(line.name, 12);
  r[col("通り連数")] = std::int64_t{1};
  r[col("通り倍数")] = line.count;
  r[col("記号印刷")] = section->markPrint;
  r[col("部材コード")] = std::int64_t{kind};
  if (section->aggregate == 10) r[col("資料拾い")] = std::int64_t{30};
  if (section->aggregate == 12) r[col("資料拾い")] = std::int64_t{32};
  r[col("拾い用紙番号")] = std::int64_t{14};
  r[col("ＩＤコード")] = line.id;
  r[col("躯体区分コード")] = line.structure;
  r[col("PC区分コード")] = std::int64_t{0};
  r[col("PC区分コードサブ")] = std::int64_t{0};
  return r;
}

}  // namespace estimator::calc::parapet
