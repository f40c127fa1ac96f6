/*
 * Describes the stairs mark dialog as tables and small rules, without touching a widget. A control
 * name with its index, such as "Combo2(5)", ties them together: the index picks the bar group, and
 * so the sheet column, and the same name stands in the Enter cycle and the defaults. Reordering a
 * bar table therefore rebinds boxes to other cells unless the cycle is changed with it. The tables
 * are built once on first use and handed out by reference; key filtering and defaults are worked
 * out on each call.
 */
#include "estimator/lists/stairs/stair_form.h"

#include "estimator/lists/common/mark_defaults.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/stairs/stair_list.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::stairs {

namespace {

using common::MarkControl;
using common::MarkField;
using common::MarkShown;

using common::indexedControl;

using common::isDigitChar;
using common::isUpperChar;

// The bar groups of Combo2/Combo3 by index: the column stem of each and whether it is a first
// ("１") or second ("２") bar of a pair; "" for a group of one bar.
struct BarGroup {
  // The start of the column name, before 材種 or 径.
  const char* stem;
  // Full-width, and put after 材種 or 径, as the record layout spells its columns.
  const char* number;
};
constexpr BarGroup kBars[20] = {
    {"通し筋上", ""}, {"通し筋下", ""}, {"イナズマ１", ""}, {"イナズマ２", ""}, {"段筋上", "１"}, {"段筋上", "２"},
    {"段筋下", "１"}, {"段筋下", "２"}, {"短辺上", "１"},   {"短辺上", "２"},   {"短辺下", "１"}, {"短辺下", "２"},
    {"長辺上", "１"}, {"長辺上", "２"}, {"長辺下", "１"},   {"長辺下", "２"},   {"縦補強１", ""}, {"縦補強２", ""},
    {"斜補強１", ""}, {"斜補強２", ""}};
// By index of Text2. A pair of bars shares one pitch, so there are ten pitches for sixteen bars.
constexpr const char* kPitches[10] = {"通し筋上", "通し筋下", "イナズマ１", "イナズマ２", "段筋上",
                                      "段筋下",   "短辺上",   "短辺下",     "長辺上",     "長辺下"};
// By index of Combo1: the step bars' first, then the vertical and diagonal ones.
constexpr const char* kCounts[6] = {"段筋上", "段筋下", "縦補強１", "縦補強２", "斜補強１", "斜補強２"};

// The column names put together here must equal those of the record layout letter for letter,
// since a control finds its cells by that name.
std::vector<MarkField> makeFormFields() {
  using K = MarkControl;
  using S = MarkShown;
  std::vector<MarkField> out;
  const auto field = [&out](const std::string& control, const std::string& column, K kind, bool right, S shown) {
    out.push_back(common::markFieldOf(stairRecordLayout(), control, column, kind, right, shown));
  };
  field("Text1", "記号", K::Text, false, S::RightTrimmed);
  field("Combo5(0)", "階１", K::Storey, false, S::AsIs);
  field("Combo5(1)", "階２", K::Storey, false, S::AsIs);
  field("Combo6", "コンクリート強度", K::Concrete, false, S::AsIs);
  // The code lists are chosen by their code, as the grades are.
  field("Combo8", "リスト指示", K::Grade, false, S::AsIs);
  const char* sizes[4] = {"踏面", "蹴上", "厚", "踊り場厚"};
  // Text4(3), the landing's thickness, lies in cells 60-62, away from the flight's three sizes in
  // 17-25.
  for (int i = 0; i < 4; ++i) field(indexedControl("Text4", i), sizes[i], K::Text, true, S::Trimmed);
  field("Combo4(0)", "ＳＷ指示", K::Grade, false, S::AsIs);
  field("Combo4(1)", "踊り場ＳＷ指示", K::Grade, false, S::AsIs);
  // Index 5 is {"段筋上", "２"}: Combo2(5) edits 段筋上材種２ and Combo3(5) edits 段筋上径２.
  for (int k = 0; k < 20; ++k) {
    const std::string stem = kBars[k].stem, n = kBars[k].number;
    field(indexedControl("Combo2", k), stem + "材種" + n, K::Grade, false, S::AsIs);
    field(indexedControl("Combo3", k), stem + "径" + n, K::Diameter, true, S::AsIs);
  }
  // Text2(4) edits 段筋上ピッチ, the one pitch of bars 4 and 5.
  for (int j = 0; j < 10; ++j) field(indexedControl("Text2", j), std::string(kPitches[j]) + "ピッチ", K::Text, true, S::Trimmed);
  for (int k = 0; k < 6; ++k) field(indexedControl("Combo1", k), std::string(kCounts[k]) + "本数", K::Count, false, S::AsIs);
  // Converted by the dialog: metres in the box.
  field(kLengthBoxes[0], "縦補強１長さ", K::Text, true, S::AsIs);
  field(kLengthBoxes[1], "縦補強２長さ", K::Text, true, S::AsIs);
  field("Combo7", "型枠種別", K::Formwork, false, S::AsIs);
  // A typed code is right-aligned (" K"); one chosen from the list keeps its entry's cells ("K ").
  field("Cmb_BUI", "集計部位", K::Element, true, S::AsIs);
  field("chkSignOnly", "記号印刷", K::Check, false, S::AsIs);
  return out;
}

}  // namespace

const std::vector<MarkField>& stairFormFields() {
  static const std::vector<MarkField> fields = makeFormFields();
  return fields;
}

const std::vector<common::MarkCells>& stairFormWritten() {
  // Line, first cell, last cell. The first row stops at 83, so SEQ in 84-87 is not written by the
  // dialog.
  static const std::vector<common::MarkCells> written = {{0, 3, 83}, {1, 3, 82}};
  return written;
}

const std::vector<common::MarkCells>& stairFormBlanks() {
  // The locked cells of the second row, less cell 83, which lies past the written range.
  static const std::vector<common::MarkCells> blanks = {{1, 3, 14}, {1, 16, 26}, {1, 60, 63}};
  return blanks;
}

// The order of the tests matters: the number boxes and the mark return before the upper-casing,
// and the groups below it see capitals only. A 'b' in Combo5 becomes 'B' and passes, an 'x'
// becomes 'X' and is refused. A control of no listed group takes what is typed, upper-cased.
std::optional<char32_t> stairKey(std::string_view control, char32_t ch) {
  const std::string g = common::controlGroup(control);
  const auto controlKey = [ch] { return ch == 8 || ch == 9 || ch == 10 || ch == 13 || ch == 27; };
  // Only the lengths take a point, being typed in metres. A space is refused in all three groups.
  if (g == "Text4" || g == "Text2" || g == "Text3") {
    if (isDigitChar(ch) || controlKey() || (ch == U'.' && g == "Text3")) return ch;
    return std::nullopt;
  }
  if (g == "Text1") {
    // Half-width katakana, U+FF61 to U+FF9F, still pass.
    if (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f)) return std::nullopt;  // double-byte
    return ch;
  }
  const char32_t c = ch >= U'a' && ch <= U'z' ? ch - 32 : ch;
  // Passed here for all groups below, so their tests name only letters and digits.
  if (controlKey() || c == U' ') return c;
  if (g == "Combo5") return isDigitChar(c) || c == U'B' || c == U'F' || c == U'P' ? std::optional(c) : std::nullopt;
  if (g == "Combo2" || g == "Combo6" || g == "Combo7") return isDigitChar(c) || isUpperChar(c) ? std::optional(c) : std::nullopt;
  if (g == "Combo3" || g == "Combo1") return isDigitChar(c) ? std::optional(c) : std::nullopt;
  if (g == "Combo8") return c == U'L' ? std::optional(c) : std::nullopt;
  if (g == "Combo4") return c == U'S' || c == U'W' ? std::optional(c) : std::nullopt;
  if (g == "Cmb_BUI") return isUpperChar(c) ? std::optional(c) : std::nullopt;
  return c;
}

// Follows the bars by group and not by index, so the step bars run 4, 6, 5, 7. A name missing here
// is never reached by Enter.
const std::vector<std::string>& stairFocusCycle() {
  static const std::vector<std::string> cycle = [] {
    std::vector<std::string> c = {"Text1", "Combo5(0)", "Combo5(1)", "Text4(0)", "Text4(1)", "Text4(2)", "Combo4(0)"};
    for (int i = 0; i < 4; ++i)
      for (const char* g : {"Combo2", "Combo3", "Text2"}) c.push_back(indexedControl(g, i));
    // The first step bars, upper and lower, each end in their count; the second ones each end in
    // the pitch their pair shares. The landing's thickness and layers follow.
    for (const char* n : {"Combo2(4)", "Combo3(4)", "Combo1(0)", "Combo2(6)", "Combo3(6)", "Combo1(1)", "Combo2(5)",
                          "Combo3(5)", "Text2(4)", "Combo2(7)", "Combo3(7)", "Text2(5)", "Text4(3)", "Combo4(1)"})
      c.push_back(n);
    // Each pair is the first bar's index and the pitch's: {8, 6} gives bar 8, bar 9, then
    // Text2(6).
    for (const auto& [n, m] : {std::pair{8, 6}, {10, 7}, {12, 8}, {14, 9}}) {
      for (int k : {n, n + 1}) {
        c.push_back(indexedControl("Combo2", k));
        c.push_back(indexedControl("Combo3", k));
      }
      c.push_back(indexedControl("Text2", m));
    }
    // A vertical bar has a length between diameter and count; a diagonal bar has none.
    for (const char* n : {"Combo6", "Combo7", "Combo8", "Combo2(16)", "Combo3(16)", "Text3(0)", "Combo1(2)", "Combo2(17)",
                          "Combo3(17)", "Text3(1)", "Combo1(3)", "Combo2(18)", "Combo3(18)", "Combo1(4)", "Combo2(19)",
                          "Combo3(19)", "Combo1(5)", "Cmb_BUI", "chkSignOnly"})
      c.push_back(n);
    return c;
  }();
  return cycle;
}

// The limits equal the field widths on the sheet, except for a length: "9.99" takes four
// characters for three cells.
int stairMaxLength(std::string_view control) {
  const std::string g = common::controlGroup(control);
  if (g == "Text1") return 8;
  if (g == "Text4" || g == "Text2") return 3;
  if (g == "Text3") return 4;
  return 0;
}

const std::vector<std::string>& stairLayerEntries() {
  // The first character is the code. stairDefaults takes entry 2 by position, so the order must
  // stay.
  static const std::vector<std::string> e = {"", "S ｼﾝｸﾞﾙ", "W ﾀﾞﾌﾞﾙ"};
  return e;
}

const std::vector<std::string>& stairShapeEntries() {
  static const std::vector<std::string> e = {"", "L"};
  return e;
}

const std::vector<std::string>& stairDefaultPanels() {
  // The same controls stairDefaults deals with; a default added there needs its name here.
  static const std::vector<std::string> panels = [] {
    std::vector<std::string> p = {"Combo6", "Combo7", "Combo4(0)", "Combo4(1)", "Cmb_BUI"};
    for (int k = 0; k < 20; ++k) p.push_back(indexedControl("Combo2", k));
    return p;
  }();
  return panels;
}

std::vector<std::pair<std::string, std::string>> stairDefaults(const common::MarkTexts& texts, const common::List_DefDisp& tables) {
  common::ShownDefaults out;
  // Runs first, because the concrete it returns is needed for the bar grades below.
  const std::string concrete = common::concreteAndFormworkDefaults(texts, tables, "K", "Combo6", "Combo5(0)", "Combo7", out);
  for (const char* sw : {"Combo4(0)", "Combo4(1)"})
    if (common::trimmedText(texts, sw).empty()) out.emplace_back(sw, stairLayerEntries()[2]);
  // The diameter box goes along with the grade box, since a grade is suggested only for a bar
  // whose diameter is given.
  for (int k = 0; k < 20; ++k) common::gradeDefault(texts, tables, concrete, indexedControl("Combo2", k), indexedControl("Combo3", k), out);
  if (common::trimmedText(texts, "Cmb_BUI").empty()) out.emplace_back("Cmb_BUI", "K  階　　段");
  return out;
}

}  // namespace estimator::lists::stairs
