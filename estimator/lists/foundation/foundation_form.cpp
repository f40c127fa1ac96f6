/*
 * Ties the controls of the foundation dialog to the cells of a mark's two sheet rows through one
 * field table. Reading and writing both run over that table, so a control moved there moves in
 * both directions. The key filter, the length limits, the Enter order and the defaults do not
 * consult it: they name controls by string, and those names and indexes must be kept in step by
 * hand. Texts travel as a map from control name to text, and the defaults treat a missing control
 * as blank.
 */
#include "estimator/lists/foundation/foundation_form.h"

#include <algorithm>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::foundation {

namespace {

using common::MarkControl;
using common::MarkField;
using common::MarkShown;

MarkField field(std::string control, std::string column, int line, int first, int width, MarkControl kind, bool right,
                MarkShown shown) {
  return MarkField{std::move(control), std::move(column), line, first, width, kind, right, shown};
}

using common::indexedControl;

std::vector<MarkField> makeFormFields() {
  using K = MarkControl;
  using S = MarkShown;
  // The numbers of each entry are the line (0 for B1, 1 for B2), the first cell counted from 1,
  // and the width: 記号 at 3 with width 8 takes cells 3-10. The same cells can serve different
  // columns on the two lines, as 18-20 do.
  std::vector<MarkField> f = {
      field("Text1", "記号", 0, 3, 8, K::Text, false, S::RightTrimmed),
      field("Combo5(0)", "階１", 0, 11, 2, K::Storey, false, S::AsIs),
      field("Combo5(1)", "階２", 0, 13, 2, K::Storey, false, S::AsIs),
      field("Combo6", "コンクリート強度", 0, 15, 1, K::Concrete, false, S::AsIs),
      field("Combo7", "型枠種別", 0, 16, 1, K::Formwork, false, S::AsIs),
      field("Combo4", "形状コード", 0, 17, 1, K::Shape, false, S::AsIs),
      field("Text5(0)", "端部ベース", 0, 18, 3, K::Text, true, S::RightTrimmed),
      field("txtCutOff(0)", "端部ベース２", 0, 21, 4, K::Text, true, S::RightTrimmed),
      field("Text5(1)", "端部ハカマ曲げ", 0, 25, 3, K::Text, true, S::RightTrimmed),
      field("txtCutOff(1)", "端部ハカマ曲げ２", 0, 28, 4, K::Text, true, S::RightTrimmed),
      field("chkHakamaChohuku", "ハカマ減指示", 1, 17, 1, K::Check, false, S::AsIs),
      field("Text5(2)", "端部ハカマ定着", 1, 25, 3, K::Text, true, S::RightTrimmed),
      field("txtCutOff(2)", "端部ハカマ定着２", 1, 28, 4, K::Text, true, S::RightTrimmed),
      field("Text5(3)", "外周余長１", 1, 18, 3, K::Text, true, S::RightTrimmed),
      field("txtCutOff(3)", "外周余長２", 1, 21, 4, K::Text, true, S::RightTrimmed),
      field("Text3(0)", "断面短辺１", 0, 32, 5, K::Text, true, S::Trimmed),
      field("Text3(1)", "断面長辺１", 0, 37, 5, K::Text, true, S::Trimmed),
      field("Text3(2)", "断面高さ１", 0, 42, 4, K::Text, true, S::Trimmed),
      field("Text3(3)", "断面短辺２", 1, 32, 5, K::Text, true, S::Trimmed),
      field("Text3(4)", "断面長辺２", 1, 37, 5, K::Text, true, S::Trimmed),
      field("Text3(5)", "断面高さ２", 1, 42, 4, K::Text, true, S::Trimmed),
      field("Text3(6)", "断面高さ３", 0, 46, 4, K::Text, true, S::Trimmed),
      field("Cmb_BUI", "集計部位", 0, 102, 2, K::Element, true, S::AsIs),
      field("Combo8", "縦筋指示", 1, 3, 1, K::Single, false, S::AsIs),
      field("chkSignOnly", "記号印刷", 1, 102, 1, K::Check, false, S::AsIs),
  };
  // The bar positions: material and diameter of each, then the row's pitch or length and count.
  struct Bar {
    const char* material;
    const char* diameter;
    int line, cell;
  };
  // One bar position takes three cells, the grade in b.cell and the diameter in the two after it:
  // bar 0 at cell 50 has its grade in 50 and its diameter in 51-52. Both controls share the index
  // i, which the defaults rely on to pair them.
  const auto bar = [&f](int i, const Bar& b) {
    f.push_back(field(indexedControl("Combo2", i), b.material, b.line, b.cell, 1, K::Grade, false, S::AsIs));
    f.push_back(field(indexedControl("Combo3", i), b.diameter, b.line, b.cell + 1, 2, K::Diameter, true, S::AsIs));
  };
  // The index k counts within the named control array and is separate from the bar index: bar 10
  // goes with Text2(4).
  const auto pitch = [&f](const char* control, int k, const char* column, int line, int cell, int width) {
    f.push_back(field(indexedControl(control, k), column, line, cell, width, K::Text, true, S::Trimmed));
  };
  const auto count = [&f](int k, const char* column, int line, int cell) {
    f.push_back(field(indexedControl("Combo1", k), column, line, cell, 2, K::Count, true, S::AsIs));
  };
  // The bar, pitch and count indexes used from here on are repeated in the rows of
  // foundationFocusCycle, so renumbering one side without the other would send Enter to the wrong
  // control.
  bar(0, {"ベース１短辺材種1", "ベース１短辺径1", 0, 50});
  bar(1, {"ベース１短辺材種2", "ベース１短辺径2", 0, 53});
  pitch("Text2", 0, "ベース１短辺ピッチ", 0, 56, 3);
  count(0, "ベース１短辺本数", 0, 59);
  bar(2, {"ベース２短辺材種1", "ベース２短辺径1", 1, 50});
  bar(3, {"ベース２短辺材種2", "ベース２短辺径2", 1, 53});
  pitch("Text2", 1, "ベース２短辺ピッチ", 1, 56, 3);
  count(1, "ベース２短辺本数", 1, 59);
  bar(4, {"ベース１長辺材種1", "ベース１長辺径1", 0, 61});
  bar(5, {"ベース１長辺材種2", "ベース１長辺径2", 0, 64});
  pitch("Text2", 2, "ベース１長辺ピッチ", 0, 67, 3);
  count(2, "ベース１長辺本数", 0, 70);
  bar(6, {"ベース２長辺材種1", "ベース２長辺径1", 1, 61});
  bar(7, {"ベース２長辺材種2", "ベース２長辺径2", 1, 64});
  pitch("Text2", 3, "ベース２長辺ピッチ", 1, 67, 3);
  count(3, "ベース２長辺本数", 1, 70);
  bar(8, {"ベース１斜筋材種", "ベース１斜筋径", 0, 72});
  count(4, "ベース１斜筋本数", 0, 75);
  bar(9, {"ベース２斜筋材種", "ベース２斜筋径", 1, 72});
  count(5, "ベース２斜筋本数", 1, 75);
  bar(10, {"ハカマ短辺材種", "ハカマ短辺径", 0, 77});
  pitch("Text2", 4, "ハカマ短辺ピッチ", 0, 80, 3);
  count(6, "ハカマ短辺本数", 0, 83);
  bar(11, {"ハカマ長辺材種", "ハカマ長辺径", 1, 77});
  pitch("Text2", 5, "ハカマ長辺ピッチ", 1, 80, 3);
  count(7, "ハカマ長辺本数", 1, 83);
  bar(12, {"他１材種", "他１径", 0, 85});
  pitch("Text4", 0, "他１長さ", 0, 88, 4);
  count(8, "他１本数", 0, 92);
  bar(13, {"他２材種", "他２径", 1, 85});
  pitch("Text4", 1, "他２長さ", 1, 88, 4);
  count(9, "他２本数", 1, 92);
  bar(14, {"巾止１材種", "巾止１径", 0, 94});
  pitch("Text2", 6, "巾止１ピッチ", 0, 97, 3);
  count(10, "巾止１本数", 0, 100);
  bar(15, {"巾止２材種", "巾止２径", 1, 94});
  pitch("Text2", 7, "巾止２ピッチ", 1, 97, 3);
  count(11, "巾止２本数", 1, 100);
  // The corner bar has neither pitch nor count. As position 16 it also lies outside the 0-15 loop
  // of foundationDefaults and gets no default grade.
  bar(16, {"コーナー材種", "コーナー径", 1, 14});
  return f;
}

using common::isDigitChar;
using common::isUpperChar;

// Strips the index so that one rule covers a whole control array: "Combo5(1)" becomes "Combo5",
// while a name without a parenthesis comes back whole.
std::string group(std::string_view control) {
  const std::size_t open = control.find('(');
  return std::string(open == std::string_view::npos ? control : control.substr(0, open));
}

}  // namespace

const std::vector<MarkField>& foundationFormFields() {
  static const std::vector<MarkField> fields = makeFormFields();
  return fields;
}

const std::vector<common::MarkCells>& foundationFormBlanks() {
  static const std::vector<common::MarkCells> blanks = {{1, 4, 13}, {1, 46, 49}};
  return blanks;
}

common::MarkTexts readFoundationForm(const std::u32string& b1, const std::u32string& b2) {
  return common::readMarkFields(foundationFormFields(), {b1, b2}, kSingleEntry);
}

void writeFoundationForm(const common::MarkTexts& texts, std::u32string& b1, std::u32string& b2) {
  // The two rows are edited as copies in one vector, because the field table addresses them by
  // line number, and are copied back afterwards. The width 107 equals kFoundationCells and must
  // follow it if the record changes.
  std::vector<std::u32string> lines{b1, b2};
  common::writeMarkFields(foundationFormFields(), texts, lines, 107, foundationFormBlanks());
  b1 = lines[0];
  b2 = lines[1];
}

int shapeEntry(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  // Exactly one byte must be left after trimming, so a longer text or a full-width letter gives 0.
  // For example, " g " is trimmed to "g", raised to "G" and returns 7.
  if (t.size() != 1) return 0;
  char c = t[0];
  if (c >= 'a' && c <= 'j') c = char(c - 'a' + 'A');
  return c >= 'A' && c <= 'J' ? c - 'A' + 1 : 0;
}

// Entries 7-10 are the letters G to J. A blank or unknown shape has entry 0 and so falls into the
// first family.
std::string shapeFamily(int entry) { return entry >= 7 && entry <= 10 ? "連続基礎" : "独立基礎"; }

std::optional<char32_t> foundationKey(std::string_view control, char32_t ch) {
  const std::string g = group(control);
  const bool numberBox = g == "Text2" || g == "Text3" || g == "Text4";
  // The number boxes and the mark box return before the upper-casing below. That is what lets a
  // typed "a" stay "a" in Text1.
  if (numberBox) {
    if (isDigitChar(ch) || ch == 8 || ch == 9 || ch == 10 || ch == 27) return ch;
    return std::nullopt;
  }
  if (g == "Text1") {
    // Beyond ASCII, just the half-width range U+FF61 to U+FF9F passes, since each mark cell holds
    // one single-width character.
    if (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f)) return std::nullopt;  // double-byte
    return ch;
  }
  // The case change has to precede the tests, which name capitals only: "d" in Text5 becomes "D"
  // and is taken.
  if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
  if ((ch >= 8 && ch <= 10) || ch == 13 || ch == 32) return ch;
  bool ok = false;
  if (g == "Combo5") ok = isDigitChar(ch) || ch == U'B' || ch == U'F' || ch == U'P';
  else if (g == "Combo1" || g == "Combo3" || g == "txtCutOff") ok = isDigitChar(ch);
  else if (g == "Combo4") ok = ch >= U'A' && ch <= U'J';
  else if (g == "Combo2" || g == "Combo6" || g == "Combo7") ok = isDigitChar(ch) || isUpperChar(ch);
  else if (g == "Text5") ok = isDigitChar(ch) || ch == U'D' || ch == U'S';
  else if (g == "Cmb_BUI") ok = isUpperChar(ch);
  else ok = true;
  return ok ? std::optional<char32_t>(ch) : std::nullopt;
}

const std::vector<std::string>& foundationFocusCycle() {
  static const std::vector<std::string> cycle = [] {
    std::vector<std::string> c = {"Text1", "Combo5(0)", "Combo5(1)"};
    for (int i = 0; i <= 6; ++i) c.push_back(indexedControl("Text3", i));
    // The bar rows: material 1, diameter 1, material 2, diameter 2, pitch or length, count.
    struct Row {
      std::vector<int> bars;
      const char* pitch;
      int pitchIndex;
      int count;
    };
    // Each row lists its bars, the pitch or length box with its index, and the count index. The
    // first expands to Combo2(0), Combo3(0), Combo2(1), Combo3(1), Text2(0), Combo1(0). A null
    // pitch or a count of -1 leaves that stop out, as for the diagonal bars and the corner bar.
    const std::vector<Row> rows = {{{0, 1}, "Text2", 0, 0},  {{2, 3}, "Text2", 1, 1},  {{4, 5}, "Text2", 2, 2},
                                   {{6, 7}, "Text2", 3, 3},  {{8}, nullptr, 0, 4},     {{9}, nullptr, 0, 5},
                                   {{10}, "Text2", 4, 6},    {{11}, "Text2", 5, 7},    {{12}, "Text4", 0, 8},
                                   {{13}, "Text4", 1, 9},    {{14}, "Text2", 6, 10},   {{15}, "Text2", 7, 11},
                                   {{16}, nullptr, 0, -1}};
    for (const Row& r : rows) {
      for (int b : r.bars) {
        c.push_back(indexedControl("Combo2", b));
        c.push_back(indexedControl("Combo3", b));
      }
      if (r.pitch) c.push_back(indexedControl(r.pitch, r.pitchIndex));
      if (r.count >= 0) c.push_back(indexedControl("Combo1", r.count));
    }
    for (const char* n : {"Combo6", "Combo7", "Combo4", "Text5(0)", "txtCutOff(0)", "Text5(1)", "txtCutOff(1)",
                          "chkHakamaChohuku", "Text5(2)", "txtCutOff(2)", "Text5(3)", "txtCutOff(3)", "Cmb_BUI",
                          "chkSignOnly"})
      c.emplace_back(n);
    return c;
  }();
  return cycle;
}

// These limits repeat the cell widths of the field table; a longer limit would admit text that
// does not fit its cells. Controls that are not among these text boxes give 0.
int foundationMaxLength(std::string_view control) {
  const std::string g = group(control);
  if (g == "Text1") return 8;
  if (g == "Text2") return 3;
  if (g == "Text4" || g == "txtCutOff") return 4;
  if (g == "Text5") return 3;
  if (g == "Text3") {
    // What remains after the group name is the index with its parentheses. Indexes 0, 1, 3 and 4
    // are the section sides with five cells; 2, 5 and 6 are the heights with four.
    const std::string_view i = control.substr(g.size());
    return i == "(0)" || i == "(1)" || i == "(3)" || i == "(4)" ? 5 : 4;
  }
  return 0;
}

std::vector<std::pair<std::string, std::string>> foundationDefaults(const common::MarkTexts& texts,
                                                                    const common::List_DefDisp& tables) {
  const auto text = [&texts](const std::string& c) {
    const auto it = texts.find(c);
    return it == texts.end() ? std::string() : shell::trimSpaces(it->second);
  };
  std::vector<std::pair<std::string, std::string>> out;
  // Concrete is settled before the bars because their default grades depend on it. When the field
  // is blank, the default of the first storey, Combo5(0), is both shown and used for the grades.
  std::string concrete = text("Combo6");
  if (concrete.empty()) {
    const std::string d = tables.Con_DefMeisyo("F", tables.Kai_Idx(text("Combo5(0)")));
    out.emplace_back("Combo6", d);
    concrete = d;
  }
  // Just the leading character goes into the grade lookup; an empty text stays empty here.
  concrete = concrete.substr(0, 1);
  if (text("Combo7").empty()) out.emplace_back("Combo7", tables.Kata_Meisyo("1"));
  for (int i = 0; i <= 15; ++i) {
    const std::string diameter = text(indexedControl("Combo3", i));
    if (diameter.empty() || !text(indexedControl("Combo2", i)).empty()) continue;
    // A diameter that is not a number or lies outside 0-255 still yields an entry, but with empty
    // text: "300" shows a blank panel and skips the lookup.
    const auto n = shell::parseNumericText(diameter);
    out.emplace_back(indexedControl("Combo2", i), n && *n >= 0 && *n <= 255 ? tables.Zai_DefMeisyo(concrete, int(*n)) : "");
  }
  if (text("Cmb_BUI").empty()) out.emplace_back("Cmb_BUI", "F  基　　礎");
  return out;
}

}  // namespace estimator::lists::foundation
