/*
 * Tests the records of パラペットリスト in key order and files an error code for each broken rule, then
 * hands over to the take-off pass where the mode asks for it. Constant tables say which field,
 * pattern, code or pair to test, and one ParapetListRecord per record walks them, single fields
 * first and rules between fields second. The prefix of a code decides which of the record's two
 * category columns its error is filed under, so codes and columns have to agree.
 */
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "estimator/checks/check_state.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/field_table.h"
#include "estimator/checks/length_codes.h"
#include "estimator/checks/parapet_checks.h"
#include "estimator/checks/summary_element.h"
#include "estimator/checks/table_walk.h"

namespace estimator::checks {

namespace {

// A run of records without a mark longer than this is reported on every further record.
constexpr int kUnmarkedRun = 99;

using P = FieldPattern;
using G = FieldGate;

bool parapetAnchorage(const CheckContext&, const FieldRow&, const std::string& text) { return lengthCode3Valid(text); }

constexpr FieldRule r1(const char* field, P pattern, const char* code, G gate = G::Bars, const char* accept = nullptr) {
  return {field, 0, pattern, code, "区分Ｒ１", gate, accept};
}
constexpr FieldRule r2(const char* field, P pattern, const char* code, G gate = G::Bars, const char* accept = nullptr,
                       FieldPredicate valid = nullptr) {
  return {field, 0, pattern, code, "区分Ｒ２", gate, accept, valid};
}

// アゴ巾２ and アゴ高２ stand among the R1 rows yet belong to line R2: the builder sets the line, not the
// position in the table. Which dimensions a record must have is left to dimensionsOf.
constexpr FieldRule kParapetListFields[] = {
    r1("階１", P::VerticalStorey, "R10020", G::Always),
    r1("階２", P::VerticalStorey, "R10030", G::Always),
    r1("コンクリート強度", P::Concrete, "R10040", G::Concrete),
    r1("型枠種別", P::Formwork, "R10050", G::Formwork),
    r1("形状コード", P::Chars, "R10060", G::Always, "ABCDE"),
    r1("厚", P::Number, "R10070", G::Always),
    r1("高さ１", P::Number, "R10080", G::Always),
    r1("アゴ巾１", P::Number, "R10090", G::Always),
    r1("アゴ高１", P::Number, "R10100", G::Always),
    r2("アゴ巾２", P::Number, "R20010", G::Always),
    r2("アゴ高２", P::Number, "R20020", G::Always),
    r1("ＳＷＴ", P::Chars, "R10110", G::Bars, "SWT"),
    r1("縦筋外材種１", P::Material, "R10120"),
    r1("縦筋外径１", P::Diameter, "R10130"),
    r1("縦筋外材種２", P::Material, "R10140"),
    r1("縦筋外径２", P::Diameter, "R10150"),
    r1("縦筋外ピッチ", P::Number, "R10160"),
    r1("横筋１材種", P::Material, "R10170"),
    r1("横筋１径", P::Diameter, "R10180"),
    r1("横筋１本数", P::Number, "R10190"),
    r1("上部１材種", P::Material, "R10230"),
    r1("上部１径", P::Diameter, "R10240"),
    r1("上部１本数", P::Number, "R10250"),
    r1("下部１材種", P::Material, "R10260"),
    r1("下部１径", P::Diameter, "R10270"),
    r1("下部１本数", P::Number, "R10280"),
    r1("アゴ縦筋材種１", P::Material, "R10290"),
    r1("アゴ縦筋径１", P::Diameter, "R10300"),
    r1("アゴ縦筋材種２", P::Material, "R10310"),
    r1("アゴ縦筋径２", P::Diameter, "R10320"),
    r1("アゴ縦筋ピッチ", P::Number, "R10330"),
    r1("アゴ縦筋タイプ", P::Chars, "R10340", G::Bars, "123"),
    r1("アゴ縦筋長さ", P::Number, "R10350"),
    r1("アゴ横筋１材種", P::Material, "R10360"),
    r1("アゴ横筋１径", P::Diameter, "R10370"),
    r1("アゴ横筋１本数", P::Number, "R10380"),
    r1("コーナー１材種", P::Material, "R10390"),
    r1("コーナー１径", P::Diameter, "R10400"),
    r1("コーナー１本数", P::Number, "R10410"),
    r2("縦筋指示", P::Chars, "R20030", G::Bars, "123"),
    r2("縦筋内材種１", P::Material, "R20040"),
    r2("縦筋内径１", P::Diameter, "R20050"),
    r2("縦筋内材種２", P::Material, "R20060"),
    r2("縦筋内径２", P::Diameter, "R20070"),
    r2("縦筋内ピッチ", P::Number, "R20080"),
    r2("横筋２材種", P::Material, "R20090"),
    r2("横筋２径", P::Diameter, "R20100"),
    r2("横筋２本数", P::Number, "R20110"),
    r2("上部２材種", P::Material, "R20120"),
    r2("上部２径", P::Diameter, "R20130"),
    r2("上部２本数", P::Number, "R20140"),
    r2("下部２材種", P::Material, "R20150"),
    r2("下部２径", P::Diameter, "R20160"),
    r2("下部２本数", P::Number, "R20170"),
    r2("アゴ横筋２材種", P::Material, "R20180"),
    r2("アゴ横筋２径", P::Diameter, "R20190"),
    r2("アゴ横筋２本数", P::Number, "R20200"),
    r2("コーナー２材種", P::Material, "R20210"),
    r2("コーナー２径", P::Diameter, "R20220"),
    r2("コーナー２本数", P::Number, "R20230"),
    r2("定着縦", P::Custom, "R20240", G::Bars, nullptr, &parapetAnchorage),
    r2("定着アゴ縦", P::Custom, "R20250", G::Bars, nullptr, &parapetAnchorage),
};
constexpr FieldRule kPrintMark = r2("記号印刷", P::Chars, "R20440", G::Always, "1");

// The dimensions a shape needs, each reported with the code of its value check.
struct Dimension {
  const char* field;
  const char* code;
};
constexpr Dimension kThickness{"厚", "R10070"}, kHeight{"高さ１", "R10080"}, kLedgeWidth{"アゴ巾１", "R10090"},
    kLedgeHeight{"アゴ高１", "R10100"}, kLedgeWidth2{"アゴ巾２", "R20010"};

// A blank shape needs the same four dimensions as A and C. A letter outside A to E needs none, so
// it adds no dimension codes. For E with only アゴ巾２ blank the list has five entries and one code,
// R20010, is added.
std::vector<Dimension> dimensionsOf(std::string_view shape) {
  if (shape.empty() || shape == "A" || shape == "C") return {kThickness, kHeight, kLedgeWidth, kLedgeHeight};
  if (shape == "B") return {kThickness, kHeight};
  if (shape == "D") return {kLedgeWidth, kLedgeHeight};
  if (shape == "E") return {kThickness, kHeight, kLedgeWidth, kLedgeHeight, kLedgeWidth2};
  return {};
}

// Pairs of which exactly one filled is a fault: diameter and pitch or count.
struct Pair {
  const char* a;
  const char* b;
  const char* code;
};
// With 横筋１径 filled and 横筋１本数 blank the record gets R10490; both filled or both blank gives
// nothing. The ledge and corner pairs have a list of their own because bars() tests R10540 and
// R10550 in between.
constexpr Pair kUpperPairs[] = {
    {"縦筋外径１", "縦筋外ピッチ", "R10480"}, {"横筋１径", "横筋１本数", "R10490"}, {"上部１径", "上部１本数", "R10510"},
    {"下部１径", "下部１本数", "R10520"},     {"アゴ縦筋径１", "アゴ縦筋ピッチ", "R10530"},
};
constexpr Pair kLedgeCornerPairs[] = {{"アゴ横筋１径", "アゴ横筋１本数", "R10560"}, {"コーナー１径", "コーナー１本数", "R10570"}};
constexpr Pair kLowerPairs[] = {
    {"縦筋内径１", "縦筋内ピッチ", "R20280"},   {"横筋２径", "横筋２本数", "R20290"}, {"上部２径", "上部２本数", "R20300"},
    {"下部２径", "下部２本数", "R20310"},       {"アゴ横筋２径", "アゴ横筋２本数", "R20320"},
    {"コーナー２径", "コーナー２本数", "R20330"},
};
// Second diameters that must differ from the first (both trimmed).
constexpr Pair kSameUpper[] = {{"縦筋外径１", "縦筋外径２", "R10600"}, {"アゴ縦筋径１", "アゴ縦筋径２", "R10610"}};
constexpr Pair kSameLower[] = {
    {"縦筋内径１", "縦筋内径２", "R20350"}, {"横筋１径", "横筋２径", "R20360"},     {"上部１径", "上部２径", "R20370"},
    {"下部１径", "下部２径", "R20380"},     {"アゴ横筋１径", "アゴ横筋２径", "R20390"}, {"コーナー１径", "コーナー２径", "R20400"},
};

// The array size has to equal the number of names: a larger size leaves null pointers at the end,
// which anyFilled would pass on as field names.
constexpr std::array<const char*, 5> kInnerVertical{"縦筋内材種１", "縦筋内径１", "縦筋内材種２", "縦筋内径２", "縦筋内ピッチ"};
// The wall bars a ledge-only shape (D) leaves blank.
constexpr std::array<const char*, 30> kWallBars{
    "ＳＷＴ",     "縦筋外材種１", "縦筋外径１", "縦筋外材種２", "縦筋外径２", "縦筋外ピッチ", "横筋１材種", "横筋１径",
    "横筋１本数", "上部１材種",   "上部１径",   "上部１本数",   "下部１材種", "下部１径",     "下部１本数", "縦筋指示",
    "縦筋内材種１", "縦筋内径１", "縦筋内材種２", "縦筋内径２", "縦筋内ピッチ", "横筋２材種", "横筋２径",   "横筋２本数",
    "上部２材種", "上部２径",     "上部２本数", "下部２材種",   "下部２径",   "下部２本数"};
// The ledge bars a shape without a ledge (B) leaves blank.
constexpr std::array<const char*, 14> kLedgeBars{"アゴ縦筋材種１", "アゴ縦筋径１", "アゴ縦筋材種２", "アゴ縦筋径２", "アゴ縦筋ピッチ",
                                                 "アゴ縦筋タイプ", "アゴ縦筋長さ", "アゴ横筋１材種", "アゴ横筋１径", "アゴ横筋１本数",
                                                 "アゴ横筋２材種", "アゴ横筋２径", "アゴ横筋２本数", "定着アゴ縦"};
constexpr std::array<const char*, 6> kCornerBars{"コーナー１材種", "コーナー１径", "コーナー１本数",
                                                 "コーナー２材種", "コーナー２径", "コーナー２本数"};

// A trimmed whole number, or nothing when the text is not one.
std::optional<long long> wholeOf(std::string_view text) {
  const std::string_view t = trimmed(text);
  // The limit of nine digits keeps the value far inside long long. Signs, decimal points and inner
  // spaces also give nothing, so "12.5" has no value while " 120 " gives 120.
  if (t.empty() || t.size() > 9) return std::nullopt;
  long long v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

using Names = shell::element_names::ElementNames;
// The parapets' own entry in the element names.
constexpr int kParapetElement = 14;

// Checks one record. It keeps references to the context, the row and the names, so it must not
// outlive the callback that builds it.
class ParapetListRecord {
 public:
  ParapetListRecord(CheckContext& ctx, const FieldRow& r, const Names& names) : ctx_(ctx), r_(r), names_(names) {}

  void run() {
    ParapetList_FieldChk();
    ParapetList_RuleChk();
  }
  // R20430 goes to 区分Ｒ２; a code with another prefix, R90400 included, goes to 区分Ｒ１.
  void add(std::string_view code) {
    ctx_.add(r_.text(code.substr(0, 2) == "R2" ? "区分Ｒ２" : "区分Ｒ１"), r_.text("ＳＥＱ"), code);
  }

 private:
  bool filled(std::string_view f) const { return r_.filled(f); }
  bool blank(std::string_view f) const { return r_.blank(f); }
  std::string_view trim(std::string_view f) const { return trimmed(r_.text(f)); }
  // Stops at the first filled field, so a forbidden group costs one error however many of its
  // fields are filled.
  template <typename Fields>
  bool anyFilled(const Fields& fields) const {
    for (const char* f : fields)
      if (filled(f)) return true;
    return false;
  }

  void ParapetList_FieldChk() {
    checkFields(ctx_, r_, kParapetListFields);
    if (filled("集計部位"))
      if (const char* code = summaryElementCode(names_, r_.text("集計部位"), kParapetElement, "R10420", "R10710")) add(code);
    checkFields(ctx_, r_, std::span(&kPrintMark, 1));
  }

  void ParapetList_RuleChk() {
    if (blank("記号") || blank("階１")) add("R10430");
    const std::string_view shape = trim("形状コード");
    for (const Dimension& d : dimensionsOf(shape))
      if (blank(d.field)) add(d.code);
    if (ctx_.state.settings.rebarMeasured == 1) bars(shape);
    const TextSet& order = ctx_.state.settings.verticalOrder;
    // 階２ has to come later in verticalOrder than 階１. Positions 2 and 3 pass; 2 and 2 or 3 and 2
    // add R10700. A blank 階２ means there is no range to test.
    if (filled("階２") && Ary_Index(order, r_.text("階１")) >= Ary_Index(order, r_.text("階２"))) add("R10700");
    const std::string_view instruction = trim("縦筋指示");
    const bool widthOrThickness = instruction == "2" || instruction == "3";
    // B and C accept 1 but not 2 or 3, and D accepts none of the three. So C with 3 adds R20430
    // and C with 1 does not.
    if (((shape == "B" || shape == "C") && widthOrThickness) || (shape == "D" && (widthOrThickness || instruction == "1")))
      add("R20430");
  }

  void pairs(std::span<const Pair> list) {
    for (const Pair& p : list)
      if (filled(p.a) != filled(p.b)) add(p.code);
  }
  // Needs the first field filled, so two blanks do not count as equal. Trimming makes " 9" and "9"
  // the same.
  void same(std::span<const Pair> list) {
    for (const Pair& p : list)
      if (filled(p.a) && trim(p.a) == trim(p.b)) add(p.code);
  }

  // Runs only when settings.rebarMeasured is 1. Errors are added in the order of the statements,
  // which is why the pair lists are split and called between single tests.
  void bars(std::string_view shape) {
    pairs(kUpperPairs);
    // A ledge vertical bar is given by a type or a length, not both: a diameter with neither adds
    // R10540, while type and length together add R10550 even without a diameter.
    if (filled("アゴ縦筋径１") && blank("アゴ縦筋タイプ") && blank("アゴ縦筋長さ")) add("R10540");
    if (filled("アゴ縦筋タイプ") && filled("アゴ縦筋長さ")) add("R10550");
    pairs(kLedgeCornerPairs);
    if (filled("縦筋外径２") && blank("縦筋外径１")) add("R10580");
    if (filled("アゴ縦筋径２") && blank("アゴ縦筋径１")) add("R10590");
    same(kSameUpper);
    if (shape == "D" && anyFilled(kWallBars)) add("R10630");
    if (shape == "B" && anyFilled(kLedgeBars)) add("R10640");
    if (shape == "D" && anyFilled(kCornerBars)) add("R10650");
    // dimensionsOf does not ask shape D for 厚, so this is the place where D needs it.
    if (shape == "D" && filled("アゴ縦筋タイプ") && blank("厚")) add("R10660");
    pairs(kLowerPairs);
    if (filled("縦筋内径２") && blank("縦筋内径１")) add("R20340");
    same(kSameLower);
    const std::string_view swt = trim("ＳＷＴ");
    if ((swt == "S" || swt == "T") && anyFilled(kInnerVertical)) add("R20410");
    const bool ledged = shape.empty() || shape == "A" || shape == "C" || shape == "E";
    const std::string_view instruction = trim("縦筋指示");
    if (ledged && instruction == "1" && blank("アゴ縦筋径１")) add("R10670");
    if (ledged && (instruction == "2" || instruction == "3") && filled("アゴ縦筋径１")) add("R10680");
    // True only when both fields hold whole numbers; otherwise no order is claimed and no code
    // added. アゴ高２ 150 against アゴ高１ 200 adds R20420, equal heights pass.
    const auto less = [&](const char* lower, const char* than) {
      if (!filled(lower) || !filled(than)) return false;
      const auto a = wholeOf(r_.text(lower)), b = wholeOf(r_.text(than));
      return a && b && *a < *b;
    };
    if (less("アゴ高２", "アゴ高１")) add("R20420");
    if (less("高さ１", "アゴ高１")) add("R10690");
  }

  CheckContext& ctx_;
  const FieldRow& r_;
  const Names& names_;
};

}  // namespace

void ParapetList_Check(CheckContext& ctx) {
  const int last = lastKeyOf(ctx, "パラペットリスト");
  const auto names = projectElementNames(ctx.project);
  std::size_t n = 0;
  int unmarked = 0;
  FieldRow::each(ctx.project, "SELECT * FROM パラペットリスト ORDER BY キー", [&](FieldRow& row) {
    ++n;
    // Scales this pass to 20: with last at 50, record 25 gives 50 percent and then 10, and record
    // 50 gives 20. When last is 0 the division is skipped and 101 is passed instead.
    ctx.Progress_Set(last > 0 ? static_cast<int>(static_cast<long long>(n) * 100 / last / 5) : 101, kParapetCheckCaption);
    ParapetListRecord record(ctx, row, names);
    record.run();
    if (ctx.cancelled()) return false;
    // A marked record counts as the first of its run.
    unmarked = row.filled("記号") ? 1 : unmarked + 1;
    // After a marked record, which counts as 1, the 99th unmarked one brings the count to 100 and
    // is the first reported. With no mark since the start it is the 100th.
    if (unmarked > kUnmarkedRun && !row.filled("記号")) record.add("R90400");
    return true;
  });
}

void Parapet_Check(CheckContext& ctx) {
  if (ctx.mode == 3) return;
  ParapetList_Check(ctx);
  if (ctx.cancelled() || !ctx.takeOffs()) return;
  ParapetHiroi_Check(ctx);
}

}  // namespace estimator::checks
