/*
 * Turns the cells of a sheet row into display text for the list and the card, and holds the entry
 * rules of the dialog. haunchMarkList and haunchCard read the row by literal cell numbers, which
 * must agree with those in haunchFormFields. The dialog functions are joined by control names
 * alone: a control renamed in haunchFormFields must also change in haunchKey, haunchFocusCycle,
 * haunchMaxLength and haunchDefaults. No function here changes a row or a box; haunchDefaults only
 * returns what to fill in.
 */
#include "estimator/lists/foundation/slab_haunch_faces.h"

#include <algorithm>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::foundation {

namespace {

using common::markCells;
using common::MarkControl;
using common::MarkField;
using common::MarkShown;

using common::markCellRange;
// Trims first, then pads on the left, so "5" in width 3 gives two blanks and the 5. Longer text is
// returned whole, never cut.
std::string right(std::string_view s, int width) {
  const std::string t = shell::trimSpaces(s);
  return int(t.size()) >= width ? t : std::string(std::size_t(width) - t.size(), ' ') + t;
}
std::string left(std::string_view s, int width) {
  const std::string t = shell::trimSpaces(s);
  return int(t.size()) >= width ? t : t + std::string(std::size_t(width) - t.size(), ' ');
}
using common::indexedControl;

// Blank only when the diameter and tail cells are all blank; a diameter alone still shows, its
// missing tail as blanks. With "13" in cells 24-25 and "200" in 26-28 the result is "D13-@200".
std::string barText(const std::u32string& row, int diameter, int tail, int tailWidth, const char* dash) {
  if (shell::isBlankText(markCellRange(row, diameter, tail + tailWidth - 1))) return "";
  return "D" + right(markCellRange(row, diameter, diameter + 1), 2) + dash + right(markCellRange(row, tail, tail + tailWidth - 1), tailWidth);
}

}  // namespace

// Blank rows stay in the list, so `number` is the 1-based position in `rows`. Each storey is read
// on its own here, so a second storey shows even without a first.
std::vector<HaunchListRow> haunchMarkList(const std::vector<std::u32string>& rows) {
  std::vector<HaunchListRow> out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::u32string& row = rows[r];
    HaunchListRow l;
    l.number = int(r) + 1;
    if (!shell::isBlankText(markCellRange(row, 3, 6))) l.mark = shell::trimRight(markCellRange(row, 3, 10));
    if (!shell::isBlankText(markCellRange(row, 11, 12))) l.from = right(markCellRange(row, 11, 12), 2);
    if (!shell::isBlankText(markCellRange(row, 13, 14))) l.to = right(markCellRange(row, 13, 14), 2);
    l.seq = shell::trimSpaces(markCellRange(row, 80, 83));
    out.push_back(std::move(l));
  }
  return out;
}

HaunchCard haunchCard(const std::u32string& row, int number) {
  HaunchCard c;
  c.number = number;
  c.seq = shell::trimSpaces(markCellRange(row, 80, 83));
  // Cells 3-44 are all the dialog's input cells, so a lone concrete or grade code already makes
  // the row count as filled in.
  if (shell::isBlankText(markCellRange(row, 3, 44))) {
    c.markLabel = "未 入 力";
    c.markMissing = true;
  } else if (!shell::isBlankText(markCellRange(row, 3, 10))) {
    c.markLabel = shell::trimSpaces("FS " + left(markCellRange(row, 3, 10), 8));
  }
  // Without a first storey `floors` stays empty, even if the second is given.
  const std::string from = markCellRange(row, 11, 12), to = markCellRange(row, 13, 14);
  // The last storey stands as its cells hold it (" 3" keeps its blank).
  if (!shell::isBlankText(from)) c.floors = shell::isBlankText(to) ? right(from, 2) + "階" : right(from, 2) + "階～" + to + "階";
  if (!shell::isBlankText(markCellRange(row, 20, 22))) c.height = right(markCellRange(row, 20, 22), 3);
  if (!shell::isBlankText(markCellRange(row, 17, 19))) c.base = right(markCellRange(row, 17, 19), 3);
  // The long side repeats the short side's cells 11 further on (24 becomes 35). The grade cells
  // 23, 29, 34 and 40 are not shown on the card.
  c.shortBars = barText(row, 24, 26, 3, "-@");
  c.shortSubBars = barText(row, 30, 32, 2, "-");
  c.longBars = barText(row, 35, 37, 3, "-@");
  c.longSubBars = barText(row, 41, 43, 2, "-");
  return c;
}

// The fields cover cells 3-44 without gap or overlap. In Combo2 and Combo3 the same index means
// the same bar group (0 short haunch, 1 short sub-bar, 2 and 3 the long side), a pairing
// haunchDefaults relies on. Text3 runs against the cell order: index 1 is cells 17-19, index 0
// cells 20-22.
const std::vector<MarkField>& haunchFormFields() {
  using K = MarkControl;
  using S = MarkShown;
  static const std::vector<MarkField> fields = {
      {"Text1", "記号", 0, 3, 8, K::Text, false, S::RightTrimmed},
      {"Combo1(0)", "階１", 0, 11, 2, K::Storey, false, S::AsIs},
      {"Combo1(1)", "階２", 0, 13, 2, K::Storey, false, S::AsIs},
      {"Combo6", "コンクリート強度", 0, 15, 1, K::Concrete, false, S::AsIs},
      {"Combo7", "型枠種別", 0, 16, 1, K::Formwork, false, S::AsIs},
      {"Text3(1)", "底辺", 0, 17, 3, K::Text, true, S::Trimmed},
      {"Text3(0)", "高さ", 0, 20, 3, K::Text, true, S::Trimmed},
      {"Combo2(0)", "短辺ハンチ材種", 0, 23, 1, K::Grade, false, S::AsIs},
      {"Combo3(0)", "短辺ハンチ径", 0, 24, 2, K::Diameter, true, S::AsIs},
      {"Text2(0)", "短辺ハンチピッチ", 0, 26, 3, K::Text, true, S::Trimmed},
      {"Combo2(1)", "短辺副筋材種", 0, 29, 1, K::Grade, false, S::AsIs},
      {"Combo3(1)", "短辺副筋径", 0, 30, 2, K::Diameter, true, S::AsIs},
      {"Combo4(0)", "短辺副筋本数", 0, 32, 2, K::Count, true, S::AsIs},
      {"Combo2(2)", "長辺ハンチ材種", 0, 34, 1, K::Grade, false, S::AsIs},
      {"Combo3(2)", "長辺ハンチ径", 0, 35, 2, K::Diameter, true, S::AsIs},
      {"Text2(1)", "長辺ハンチピッチ", 0, 37, 3, K::Text, true, S::Trimmed},
      {"Combo2(3)", "長辺副筋材種", 0, 40, 1, K::Grade, false, S::AsIs},
      {"Combo3(3)", "長辺副筋径", 0, 41, 2, K::Diameter, true, S::AsIs},
      {"Combo4(1)", "長辺副筋本数", 0, 43, 2, K::Count, true, S::AsIs},
  };
  return fields;
}

std::optional<char32_t> haunchKey(std::string_view control, char32_t ch) {
  // Drops the index, so "Combo2(3)" is judged as "Combo2"; a name without a bracket is kept whole.
  const std::string_view g = control.substr(0, control.find('('));
  if (g == "Text2" || g == "Text3") {
    if ((ch >= U'0' && ch <= U'9') || (ch >= 8 && ch <= 10) || ch == 27) return ch;
    return std::nullopt;
  }
  if (g == "Text1") {
    // Beyond ASCII only the half-width forms U+FF61 to U+FF9F pass.
    if (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f)) return std::nullopt;
    return ch;
  }
  // Comes after the Text1 case, so marks keep their lower-case letters while a storey typed as "b"
  // becomes "B".
  if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
  if ((ch >= 8 && ch <= 10) || ch == 13 || ch == 32 || (ch >= U'0' && ch <= U'9')) return ch;
  if (g == "Combo1") return ch == U'B' || ch == U'F' || ch == U'P' || ch == U'R' ? std::optional<char32_t>(ch) : std::nullopt;
  if (g == "Combo2" || g == "Combo6" || g == "Combo7")
    return ch >= U'A' && ch <= U'Z' ? std::optional<char32_t>(ch) : std::nullopt;
  return std::nullopt;  // diameters and numbers: digits only
}

// Holds each dialog field once, but not in cell order: 高さ comes before 底辺, and concrete and
// formwork come last.
const std::vector<std::string>& haunchFocusCycle() {
  static const std::vector<std::string> cycle = {
      "Text1",     "Combo1(0)", "Combo1(1)", "Text3(0)",  "Text3(1)",  "Combo2(0)", "Combo3(0)",
      "Text2(0)",  "Combo2(1)", "Combo3(1)", "Combo4(0)", "Combo2(2)", "Combo3(2)", "Text2(1)",
      "Combo2(3)", "Combo3(3)", "Combo4(1)", "Combo6",    "Combo7"};
  return cycle;
}

// The lengths equal the cell widths in haunchFormFields; other controls get 0.
int haunchMaxLength(std::string_view control) {
  if (control == "Text1") return 8;
  if (control.starts_with("Text2") || control.starts_with("Text3")) return 3;
  return 0;
}

std::vector<std::pair<std::string, std::string>> haunchDefaults(const common::MarkTexts& texts,
                                                                const common::List_DefDisp& tables) {
  const auto text = [&texts](const std::string& c) {
    const auto it = texts.find(c);
    return it == texts.end() ? std::string() : shell::trimSpaces(it->second);
  };
  std::vector<std::pair<std::string, std::string>> out;
  // Concrete is settled first because the grade look-up below needs it, whether typed or just
  // defaulted.
  std::string concrete = text("Combo6");
  if (concrete.empty()) {
    const std::string d = tables.Con_DefMeisyo("S", tables.Kai_Idx(text("Combo1(0)")));
    out.emplace_back("Combo6", d);
    concrete = d;
  }
  // Only the first character goes into the grade look-up; an empty text stays empty.
  concrete = concrete.substr(0, 1);
  if (text("Combo7").empty()) out.emplace_back("Combo7", tables.Kata_Meisyo("1"));
  for (int i = 0; i < 4; ++i) {
    const std::string diameter = text(indexedControl("Combo3", i));
    // A group without a diameter gets no entry, and a grade already entered is left alone.
    if (diameter.empty() || !text(indexedControl("Combo2", i)).empty()) continue;
    const auto n = shell::parseNumericText(diameter);
    // A diameter that does not parse or lies outside 0-255 yields an empty grade without asking
    // the table.
    out.emplace_back(indexedControl("Combo2", i), n && *n >= 0 && *n <= 255 ? tables.Zai_DefMeisyo(concrete, int(*n)) : "");
  }
  return out;
}

}  // namespace estimator::lists::foundation
