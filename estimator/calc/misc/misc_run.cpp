/*
 * Turns take-off rows into the record and lines that the row writers work from, and answers what
 * they ask of the current record and storey. readHeader comes first, because it clears the old
 * record and sets the mark and storey that readLine names in its faults. The caller then adds the
 * lines to the record, which strengthOf needs before it is asked. For each storey the caller sets
 * the storey, rowFor fills the columns shared by the 計算 rows, and write sends the finished row to
 * the plain or the exterior table.
 */
#include "estimator/calc/misc/misc_run.h"

#include <algorithm>
#include <cmath>

#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::misc {

using platform::db::asText;
using result::col;

namespace {

// A take-off number as a whole number (the mm of a length, a count).
std::int64_t whole(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

// Millimetres as metres (exact: three decimals).
Currency metres(std::int64_t millimetres) { return Currency::fromInt(millimetres) / Currency::fromInt(1000); }

// Lets lengthOf pick single characters by position, as a byte of multibyte text could pass for a
// letter. The cast matters because char may be signed, and a high byte would then be negative and
// pass the test.
bool asciiOnly(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool Line::negativeBar() const { return shell::trimSpaces(barSign) == "-"; }

// The pitch must not be 0; readLine tests it first. Length 1000 at pitch 300 is 33 tenths, rounded
// up to 4, so 5 bars; 900 at 300 gives 4. An excess below a tenth is dropped: 1001 at 1000 gives
// 2, not 3.
std::int64_t pitchCount(std::int64_t length, std::int64_t pitch) {
  const std::int64_t tenths = length * 10 / pitch;  // cut to one decimal
  // Integer division cuts towards zero, which for a negative quotient is already rounding up, so
  // only the other branch adds 9.
  const std::int64_t up = tenths >= 0 ? (tenths + 9) / 10 : -((-tenths) / 10);
  return up + 1;
}

// "12" passes; "00", "1A" and empty text do not. readHeader relies on this before it converts the
// text to a number.
bool exteriorLetters(std::string_view t) {
  if (t.empty()) return false;
  bool nonZero = false;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    nonZero = nonZero || c != '0';
  }
  return nonZero;
}

// The base class is built first, so its conditions are ready for the slit thickness and the
// materials. The anchorage and short name tables stay null until the caller sets them.
MiscRun::MiscRun(platform::db::Connection& db, const shell::lookups::StoreyCache& storeyCache,
                 const common::ProjectConditions* given)
    : common::ElementRun(db, given, false),
      storeys(storeyCache),
      slitThickness(common::ProjectConditions::number(conditions.info, "スリット固定厚")),
      exterior(db, result::ResultTable::Exterior),
      slits(db),
      exteriorSlits(db),
      plates(db),
      exteriorPlates(db),
      materials_(conditions.barMaterials) {}

// Empty until a record is started; the SEQ is added only while a line is being handled.
std::string MiscRun::where() const {
  if (record.mark.empty() && storey == 0) return "";
  return common::markAndStorey(record.mark, storey) + (line ? "  SEQ " + line->seq : "");
}

void MiscRun::readHeader(const platform::db::Rows::Row& r, std::string sheet) {
  // Cleared before the record is replaced, since it may point into the old record's lines.
  line = nullptr;
  Record& h = record;
  h = Record{};
  h.sheet = std::move(sheet);
  h.mark = r.text("記号");
  storey = storeys.Kai_No(r.text("階１"));  // where a field's fault lies
  h.seq = r.text("ＳＥＱ");
  h.place = r.text("場所名");
  h.letters = r.text("部位");
  const std::string letters = shell::trimSpaces(h.letters);
  // The local letters stay "SS", while the record takes "S " for the element lookup below and
  // keeps the difference in groundSlab.
  if (letters == "SS") {
    h.letters = "S ";
    h.groundSlab = true;
  }
  h.exterior = exteriorLetters(letters);
  // An exterior record's number is its element code as it stands: "12" gives 12.
  h.element = h.exterior ? std::stoll(letters) : conditions.elementNames.Bui_CodeByMoji(h.letters);
  // By the element found from the trimmed letters: the sheet stores them padded ("G "), the
  // element names do not ("G"), and an exact match would make every one-letter element vertical.
  h.vh = h.exterior ? conditions.elementNames.Bui_VHByMoji(h.letters)
                    : conditions.elementNames.Bui_VHByCode(static_cast<std::int16_t>(h.element));
  // Taken after the mark and storey are set, so that a fault in the fields below names both.
  const std::string at = where();
  h.multiple = whole(common::fieldNumber(r.text("倍数"), "倍数", 0, common::widthLimit(2), at).value_or(0));
  // The id stays unset when the field gives no number, whereas the multiple falls back to 0 and
  // the structure to 1.
  if (const auto id = common::fieldNumber(r.text("ＩＤ"), "ＩＤ", 0, common::widthLimit(5), at)) h.id = whole(*id);
  h.structure = whole(common::fieldNumber(r.text("躯体区分"), "躯体区分", 0, common::widthLimit(2), at).value_or(1));
  h.pc = shell::trimSpaces(r.text("PC区分"));
}

Line MiscRun::readLine(const platform::db::Rows::Row& r) {
  Line l;
  l.seq = r.text("ＳＥＱ");
  // The SEQ is added by hand because the line pointer is still null while rows are read.
  const std::string at = where() + "  SEQ " + l.seq;
  auto number = [&](const char* field, int width) {
    return whole(common::fieldNumber(r.text(field), field, 0, common::widthLimit(width), at).value_or(0));
  };
  l.strength = r.text("コンクリート強度");
  l.concreteSign = r.text("コンクリート符号");
  l.height = metres(number("コンクリートＨ", 4));
  l.width = metres(number("コンクリートＷ", 5));
  l.length = metres(number("コンクリートＬ", 5));
  l.concreteCount = number("コンクリート倍数", 2);
  l.formwork = r.text("型枠種別");
  l.formworkSign = r.text("型枠符号");
  l.formworkWidth = metres(number("型枠Ｗ", 5));
  l.formworkLength = metres(number("型枠Ｌ", 5));
  l.formworkCount = number("型枠倍数", 2);
  l.kind = r.text("部材種別");
  const std::string name = shell::trimRight(r.text("名称"));
  // Without the short name table the name is kept as entered.
  if (!name.empty()) l.barName = shortNames ? shortNames->Tekkin_Meisyo2(name) : name;
  l.spiral = r.text("スパイラル指示");
  l.material = r.text("材種");
  l.diameter1 = static_cast<int>(number("径１", 2));
  l.diameter2 = static_cast<int>(number("径２", 2));
  l.barSign = r.text("鉄筋符号");
  l.barLength = metres(number("鉄筋長さ", 5));
  l.anchorage = r.text("定着長さ");
  l.lap = r.text("継手長さ");
  // Tenths in the last place; a blank inside counts as 0 (" 5" is 0.5, "15 " is 15.0).
  const std::string laps = r.text("継手箇所");
  if (!laps.empty())
    l.laps = Currency::fromInt(whole(common::fieldNumber(shell::Space_Zero(laps), "継手箇所", 0, common::widthLimit(3), at).value_or(0))) /
             Currency::fromInt(10);
  const std::string runLength = shell::trimSpaces(r.text("真数長さ")), pitch = shell::trimSpaces(r.text("真数ピッチ"));
  // Run length and pitch replace the entered count only when both are filled; 6000 at pitch 200
  // gives 31.
  if (!runLength.empty() && !pitch.empty()) {
    const std::int64_t p = number("真数ピッチ", 4);
    // Dividing by this pitch is impossible, so the line is noted and listed. It is still returned,
    // as its concrete and formwork do not depend on the count.
    if (p == 0) {
      l.countless = true;
      notes.push_back(at + "：真数ピッチが 0 です（本数を数える鉄筋・継手・プレートを計算しません）");
      skip(record.sheet, l.seq, kZeroPitchCode);
    } else {
      l.count = pitchCount(number("真数長さ", 6), p);
    }
  } else {
    l.count = number("真数", 3);
  }
  l.places = number("個所", 2);
  return l;
}

std::string MiscRun::defaultMaterial(const std::string& strength, int diameter) const { return materials_.find(strength, diameter); }

std::string MiscRun::materialOf(const Line& l, const std::string& strength, int diameter) const {
  return shell::trimSpaces(l.material).empty() ? defaultMaterial(strength, diameter) : l.material;
}

// The record must already hold a line, because front() on an empty list is undefined.
std::string MiscRun::strengthOf(const Line& l, int kind) const {
  if (!shell::trimSpaces(l.strength).empty()) return l.strength;
  const Line& first = record.lines.front();
  if (!shell::trimSpaces(first.strength).empty()) return first.strength;
  return storeys.Kai_ConCode(storey, kind);
}

Currency MiscRun::lengthOf(std::string_view code, std::string_view field, int d, const std::string& strength,
                           const std::string& material) const {
  // A blank code adds nothing to the bar.
  if (shell::trimSpaces(code).empty()) return Currency();
  const std::string at = where();
  auto part = [&](std::string_view text) {
    return whole(common::fieldNumber(text, field, 0, common::widthLimit(static_cast<int>(text.size())), at).value_or(0));
  };
  auto at2 = [](Currency v) { return result::marume(v, 2); };
  const Currency diameter = Currency::fromInt(d);
  const Currency thousand = Currency::fromInt(1000);
  // Short or non-ASCII codes leave these at zero, so they match no letter form and are read as
  // plain millimetres at the end.
  const char c3 = code.size() >= 3 && asciiOnly(code) ? code[2] : '\0';
  const char c4 = code.size() >= 4 && asciiOnly(code) ? code[3] : '\0';
  // "040D" at diameter 25 is 40 × 25 mm, so 1.00.
  if (c4 == 'D') return at2(diameter * Currency::fromInt(part(code.substr(0, 3))) / thousand);
  if (c3 == 'D') {
    // "40D2": twice 40 diameters; without a digit for the factor the code means nothing.
    if (c4 < '0' || c4 > '9')
      throw common::StepError(std::string(field) + "「" + std::string(code) + "」の倍数が数字ではありません（" + at + "）");
    const std::int64_t k = c4 - '0';
    // The single length is rounded before it is multiplied: "40D2" at diameter 19 is 0.76, then
    // 1.52.
    return at2(diameter * Currency::fromInt(part(code.substr(0, 2))) / thousand) * Currency::fromInt(k);
  }
  // The digits before S are a factor, 0 counting as 1, and the digit after it picks setting 1 to
  // 4: "02S1" is twice the first setting. No table, no matching entry or another digit gives
  // length 0.
  if (c3 == 'S') {
    const shell::lookups::TeichakuEntry* e = anchorage ? anchorage->find(strength, material) : nullptr;
    if (!e) return Currency();
    std::int64_t times = part(code.substr(0, 2));
    if (times == 0) times = 1;
    const std::int64_t k = c4 >= '1' && c4 <= '4' ? c4 - '0' : 0;
    if (k == 0) return Currency();
    const shell::lookups::TeichakuSetting& s = e->settings[static_cast<std::size_t>(k - 1)];
    const Currency c = Currency::fromInt(times);
    // Type 2 is a multiple of the diameter, 3 a fixed length and 4 the longer of the two. For type
    // 4, a multiple of 10 at diameter 19 is 0.19, which beats a length of 0.15, and a factor of 2
    // makes 0.38.
    switch (s.type) {
      case 2: return at2(at2(diameter * s.multiple / thousand) * c);
      case 3: return at2(s.length * c);
      case 4: return at2(std::max(at2(diameter * s.andMultiple / thousand), at2(s.andLength)) * c);
      default: return Currency();
    }
  }
  return at2(Currency::fromInt(part(code)) / thousand);
}

result::ResultRow MiscRun::rowFor(int kind) const {
  result::ResultRow r;
  const Record& h = record;
  r[col("集計元部位コード")] = h.element;
  r[col("部位コード")] = h.element;
  r[col("階コード")] = std::int64_t{storey};
  r[col("垂直水平指示")] = std::int64_t{h.vh};
  r[col("記号")] = h.mark;
  r[col("プルーフＳＥＱ")] = h.seq;
  r[col("通り名称")] = h.place;
  r[col("通り連数")] = std::int64_t{1};
  r[col("通り倍数")] = h.multipleOrOne();
  r[col("部材コード")] = std::int64_t{kind};
  const bool beam = h.element == 3 || h.element == 4 || h.element == 7 || h.element == 8;
  r[col("資料拾い")] = std::int64_t{beam ? 2 : 3};
  r[col("拾い用紙番号")] = std::int64_t{11};
  r[col("ＩＤコード")] = h.id;
  r[col("躯体区分コード")] = h.structure;
  r[col("PC区分コード")] = h.pcCode();
  r[col("PC区分コードサブ")] = h.pcSub();
  if (h.groundSlab) r[col("構造土間フラグ")] = std::int64_t{1};
  return r;
}

void MiscRun::write(result::ResultRow& r) { (record.exterior ? exterior : results).write(r); }

}  // namespace estimator::calc::misc
