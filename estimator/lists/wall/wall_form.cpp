/*
 * Describes the detail dialogs of the two wall lists as data: which control shows which cells of a
 * mark's two lines, which cells are written or blanked, the keys and lengths a control takes, the
 * focus order and the defaults for blank controls. wallForm and basementWallForm gather these
 * functions into one record each, so that a dialog can work from the record without knowing its
 * list. Controls are tied together by name and index alone, so the field table, the focus cycle,
 * the default panels and the defaults have to change in step. The tables are built on first use
 * and then shared.
 */
#include "estimator/lists/wall/wall_form.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/common/metre_cells.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::wall {

namespace {

using common::MarkControl;
using common::MarkField;
using common::MarkShown;

using common::indexedControl;

// The control's name without its index: "Combo2(3)" → "Combo2".
std::string group(std::string_view control) {
  // Without a parenthesis find gives npos, and substr then takes the whole name, so "Text4" stays
  // "Text4".
  const auto p = control.find('(');
  return std::string(control.substr(0, p));
}

using common::isDigitChar;
using common::isUpperChar;

// Each entry gives the line (0 or 1), the first cell counted from 1 and the width. Together with
// wallFormBlanks the fields fill the written cells without a gap or an overlap, so moving or
// widening one means moving its neighbours.
std::vector<MarkField> makeFormFields() {
  using K = MarkControl;
  using S = MarkShown;
  std::vector<MarkField> f = {
      {"Text1", "記号", 0, 3, 8, K::Text, false, S::RightTrimmed},
      {"Combo1(0)", "階１", 0, 11, 2, K::Storey, false, S::AsIs},
      {"Combo1(1)", "階２", 0, 13, 2, K::Storey, false, S::AsIs},
      {"Combo6", "コンクリート強度", 0, 15, 1, K::Concrete, false, S::AsIs},
      // The code lists are chosen by their code, as the grades are.
      {"Combo8", "ＳＷＴ", 0, 16, 1, K::Grade, false, S::AsIs},
      {"Text4", "厚", 1, 3, 4, K::Text, true, S::Trimmed},
      {"cmbWallType", "壁種別", 1, 7, 1, K::Grade, false, S::AsIs},
      {"txtHalfPCThick", "PC厚", 1, 8, 3, K::Text, true, S::AsIs},
      {"Combo7", "型枠種別", 1, 15, 1, K::Formwork, false, S::AsIs},
      {"Combo9", "耐力壁指示", 1, 16, 1, K::Grade, false, S::AsIs},
      {"txt_UNagasa1", "縦筋上定着長さ１", 0, 74, 3, K::Text, true, S::Trimmed},
      {"txt_UNagasa2", "縦筋上定着長さ２", 0, 77, 4, K::Text, true, S::Trimmed},
      {"txt_SNagasa1", "縦筋下定着長さ１", 1, 74, 3, K::Text, true, S::Trimmed},
      {"txt_SNagasa2", "縦筋下定着長さ２", 1, 77, 4, K::Text, true, S::Trimmed},
      {"chk_HariSei", "縦筋梁成", 1, 81, 1, K::Check, false, S::AsIs},
      {"txt_teityaku", "キャップ定着長さ", 0, 91, 4, K::Text, true, S::Trimmed},
      // A letter typed alone is written right-aligned; an entry chosen, as its first two characters.
      {"Cmb_BUI", "集計部位", 0, 95, 2, K::Element, true, S::AsIs},
      {"chkSignOnly", "記号印刷", 1, 95, 1, K::Check, false, S::AsIs},
  };
  // A bar takes three cells, one for the material and two for the diameter, under the same index
  // in Combo2 and Combo3. What follows starts at cell + 3: bar 8 at 41 has its diameter in 42-43
  // and its count in 44.
  const auto bar = [&f](int k, const std::string& name, int line, int cell) {
    f.push_back({indexedControl("Combo2", k), name + "材種", line, cell, 1, K::Grade, false, S::AsIs});
    f.push_back({indexedControl("Combo3", k), name + "径", line, cell + 1, 2, K::Diameter, true, S::AsIs});
  };
  // Two bars that share one pitch use the indices k and k + 1 and six cells, so the next pair
  // starts at k + 2 and the pitch at cell + 6. Pair 0 at 17 has its materials in 17 and 20, its
  // diameters in 18-19 and 21-22, and its pitch in 23-25.
  const auto pair = [&f](int k, const std::string& name, int line, int cell) {
    f.push_back({indexedControl("Combo2", k), name + "材種１", line, cell, 1, K::Grade, false, S::AsIs});
    f.push_back({indexedControl("Combo3", k), name + "径１", line, cell + 1, 2, K::Diameter, true, S::AsIs});
    f.push_back({indexedControl("Combo2", k + 1), name + "材種２", line, cell + 3, 1, K::Grade, false, S::AsIs});
    f.push_back({indexedControl("Combo3", k + 1), name + "径２", line, cell + 4, 2, K::Diameter, true, S::AsIs});
  };
  const auto text = [&f](const std::string& control, const std::string& column, int line, int cell, int width) {
    f.push_back({control, column, line, cell, width, K::Text, true, S::Trimmed});
  };
  const auto count = [&f](const std::string& control, const std::string& column, int line, int cell) {
    f.push_back({control, column, line, cell, 1, K::Count, true, S::AsIs});
  };
  // The main bars: vertical and horizontal, outer face on line 0, inner face on line 1.
  pair(0, "縦筋外", 0, 17);
  text("Text2(0)", "縦筋外ピッチ", 0, 23, 3);
  pair(2, "縦筋内", 1, 17);
  text("Text2(1)", "縦筋内ピッチ", 1, 23, 3);
  pair(4, "横筋外", 0, 26);
  text("Text2(2)", "横筋外ピッチ", 0, 32, 3);
  pair(6, "横筋内", 1, 26);
  text("Text2(3)", "横筋内ピッチ", 1, 32, 3);
  // Opening bars, width-stop bars, corner bars.
  bar(8, "開口縦", 0, 41);
  count("Combo4(0)", "開口縦本数", 0, 44);
  bar(9, "開口横", 0, 45);
  count("Combo4(1)", "開口横本数", 0, 48);
  bar(10, "開口斜", 0, 49);
  count("Combo4(2)", "開口斜本数", 0, 52);
  // Indices follow the controls and not the cells: bar 11 stands at cell 35, in front of bar 8 at
  // 41. It has no count, which is why the counts of bars 12 to 14 are Combo4(3) to Combo4(5).
  bar(11, "巾止", 0, 35);
  f.push_back({kWallPitchBox, "巾止ピッチ", 0, 38, 3, K::Text, true, S::AsIs});  // converted by the dialog
  bar(12, "コーナー上", 1, 41);
  count("Combo4(3)", "コーナー上本数", 1, 44);
  bar(13, "コーナー下", 1, 45);
  count("Combo4(4)", "コーナー下本数", 1, 48);
  bar(14, "コーナー縦", 1, 49);
  count("Combo4(5)", "コーナー縦本数", 1, 52);
  // Top and bottom bars of both faces.
  f.push_back({"Combo5(0)", "上下外タイプ", 0, 53, 1, K::Grade, false, S::AsIs});
  // One group runs from 53 to 63: type 53, material 54, diameter 55-56, pitch 57-59, length 60-63.
  // The slit bars start right after it at 64.
  bar(15, "上下外", 0, 54);
  text("Text2(5)", "上下外ピッチ", 0, 57, 3);
  text("Text3(0)", "上下外長さ", 0, 60, 4);
  f.push_back({"Combo5(1)", "上下内タイプ", 1, 53, 1, K::Grade, false, S::AsIs});
  bar(16, "上下内", 1, 54);
  text("Text2(6)", "上下内ピッチ", 1, 57, 3);
  text("Text3(1)", "上下内長さ", 1, 60, 4);
  // Slit bars.
  bar(17, "スリット縦", 0, 64);
  count("Combo10", "スリット縦本数", 0, 67);
  bar(18, "スリット横", 0, 68);
  text("Text2(7)", "スリット横ピッチ", 0, 71, 3);
  bar(19, "スリット水平", 1, 68);
  text("Text2(8)", "スリット水平ピッチ", 1, 71, 3);
  // Shares cells 64-67 with bar 17 but on the other line; the slit bars are the one group whose
  // two lines don't run in index order.
  bar(20, "スリット軸補強横", 1, 64);
  count("Combo11", "スリット軸補強横本数", 1, 67);
  // Cap bars.
  pair(21, "キャップ垂直", 0, 82);
  text("Text2(9)", "キャップ垂直ピッチ", 0, 88, 3);
  pair(23, "キャップ水平", 1, 82);
  text("Text2(10)", "キャップ水平ピッチ", 1, 88, 3);
  return f;
}

// The concrete and formwork defaults both lists show (the storey's concrete of vertical members,
// formwork kind 1); the concrete code the grade defaults are looked up under.
std::string concreteAndFormwork(const common::MarkTexts& texts, const common::List_DefDisp& tables,
                                std::vector<std::pair<std::string, std::string>>& out) {
  // A control missing from the map counts as blank, and a text of spaces does too.
  const auto text = [&texts](const std::string& c) {
    const auto it = texts.find(c);
    return it == texts.end() ? std::string() : shell::trimSpaces(it->second);
  };
  std::string concrete = text("Combo6");
  if (concrete.empty()) {
    // The default depends on the lower storey, so it can change when only Combo1(0) is edited.
    const std::string d = tables.Con_DefMeisyo("W", tables.Kai_Idx(text("Combo1(0)")));
    out.emplace_back("Combo6", d);
    concrete = shell::trimSpaces(d);
  }
  if (text("Combo7").empty()) out.emplace_back("Combo7", tables.Kata_Meisyo("1"));
  // The code is the first character of the typed or default text. With neither, the result is an
  // empty string, since substr(0, 1) of an empty string is valid.
  return concrete.substr(0, 1);
}

}  // namespace

const std::vector<MarkField>& wallFormFields() {
  static const std::vector<MarkField> fields = makeFormFields();
  return fields;
}

// Line, first cell and last cell, both ends included. The cells outside these ranges, such as 1-2
// and the SEQ from 97, are not the dialog's to change.
const std::vector<common::MarkCells>& wallFormWritten() {
  static const std::vector<common::MarkCells> written = {{0, 3, 96}, {1, 3, 95}};
  return written;
}

const std::vector<common::MarkCells>& wallFormBlanks() {
  static const std::vector<common::MarkCells> blanks = {{0, 81, 81}, {1, 11, 14}, {1, 35, 40}, {1, 91, 94}};
  return blanks;
}

// The wall lists store a pitch of 0 as "  0".
std::optional<std::string> pitchCells(std::string_view metres) { return common::metreCells(metres, "  0"); }
std::string pitchText(std::string_view cells) { return common::metreText(cells); }
bool pitchTooLong(std::string_view metres) { return common::metreTooLong(metres); }
std::string pitchBoxText(std::string_view text) { return common::metreBoxText(text); }

// Returns the character to enter, or nothing to refuse it. The groups are tested in order: number
// boxes and the mark are settled first and keep the character as typed, the rest get small letters
// turned into capitals. So s in Combo8 comes back as S, d in txt_UNagasa1 as D, and x in Combo8 is
// refused.
std::optional<char32_t> wallKey(std::string_view control, char32_t ch) {
  const std::string g = group(control);
  const auto controlKey = [ch] { return ch == 8 || ch == 9 || ch == 10 || ch == 27; };
  if (g == "Text2" || g == "Text3" || g == "Text4" || g == "txt_UNagasa2" || g == "txt_SNagasa2") {
    // The point is taken in the width-stop pitch alone, the one box here that holds metres and not
    // whole numbers.
    if (isDigitChar(ch) || controlKey() || (ch == U'.' && control == kWallPitchBox)) return ch;
    return std::nullopt;
  }
  if (g == "txtHalfPCThick" || g == "cmbWallType") {
    if (isDigitChar(ch) || controlKey() || ch == U'.' || (ch == U' ' && g == "txtHalfPCThick")) return ch;
    return std::nullopt;
  }
  if (g == "Text1") {
    if (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f)) return std::nullopt;  // double-byte
    return ch;
  }
  if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
  // Editing keys, Enter and the space pass for each remaining control before its own rule is
  // looked at; the space lets a code such as the T of Combo9 be overtyped with a blank.
  if ((ch >= 8 && ch <= 10) || ch == 13 || ch == 32) return ch;
  bool ok = false;
  if (g == "txt_UNagasa1" || g == "txt_SNagasa1" || g == "txt_teityaku") ok = isDigitChar(ch) || ch == U'D' || ch == U'S';
  else if (g == "Combo1") ok = isDigitChar(ch) || ch == U'B' || ch == U'F' || ch == U'P';
  else if (g == "Combo2" || g == "Combo6" || g == "Combo7") ok = isDigitChar(ch) || isUpperChar(ch);
  else if (g == "Combo3" || g == "Combo4" || g == "Combo10" || g == "Combo11") ok = isDigitChar(ch);
  else if (g == "Combo5") ok = ch >= U'1' && ch <= U'3';
  else if (g == "Combo8") ok = ch == U'S' || ch == U'T' || ch == U'W';
  else if (g == "Combo9") ok = ch == U'T';
  else if (g == "Cmb_BUI") ok = isUpperChar(ch);
  else ok = true;
  return ok ? std::optional<char32_t>(ch) : std::nullopt;
}

// The order in which focus moves, which is not the order of the cells. Each control of
// makeFormFields stands here once, so a new field needs a place in this list as well.
const std::vector<std::string>& wallFocusCycle() {
  static const std::vector<std::string> cycle = [] {
    std::vector<std::string> c = {"Text1", "Combo1(0)", "Combo1(1)", "Text4"};
    const auto bars = [&c](std::initializer_list<int> ks) {
      for (int k : ks) c.push_back(indexedControl("Combo2", k)), c.push_back(indexedControl("Combo3", k));
    };
    // The main bars two by two with their pitch.
    for (int g = 0; g < 4; ++g) {
      // For g = 1 this adds bars 2 and 3, material before diameter, and then Text2(1).
      bars({2 * g, 2 * g + 1});
      c.push_back(indexedControl("Text2", g));
    }
    for (int k = 8; k <= 10; ++k) bars({k}), c.push_back(indexedControl("Combo4", k - 8));
    for (const char* n : {"Combo6", "Combo7", "cmbWallType", "txtHalfPCThick", "Combo8", "Combo9"}) c.emplace_back(n);
    bars({11});
    c.emplace_back(kWallPitchBox);
    // The offset is 9 and not 8 as above, because bar 11 lies between the two groups and has no
    // count: bar 12 goes with Combo4(3).
    for (int k = 12; k <= 14; ++k) bars({k}), c.push_back(indexedControl("Combo4", k - 9));
    for (const char* n : {"txt_UNagasa1", "txt_UNagasa2", "txt_SNagasa1", "txt_SNagasa2", "chk_HariSei"}) c.emplace_back(n);
    bars({21, 22});
    c.emplace_back("Text2(9)");
    c.emplace_back("txt_teityaku");
    bars({23, 24});
    c.emplace_back("Text2(10)");
    for (int face = 0; face < 2; ++face) {
      c.push_back(indexedControl("Combo5", face));
      bars({15 + face});
      c.push_back(indexedControl("Text2", 5 + face));
      c.push_back(indexedControl("Text3", face));
    }
    bars({18});
    c.emplace_back("Text2(7)");
    bars({19});
    c.emplace_back("Text2(8)");
    bars({17});
    c.emplace_back("Combo10");
    bars({20});
    for (const char* n : {"Combo11", "Cmb_BUI", "chkSignOnly"}) c.emplace_back(n);
    return c;
  }();
  return cycle;
}

int wallMaxLength(std::string_view control) {
  const std::string g = group(control);
  if (g == "Text1") return 8;
  // Tested by its full name before the groups: the metre text needs four characters though it is
  // stored in three cells. The other lengths equal the widths in the field table.
  if (control == kWallPitchBox) return 4;  // "9.99"
  if (g == "Text2" || g == "txtHalfPCThick" || g == "txt_UNagasa1" || g == "txt_SNagasa1") return 3;
  if (g == "Text3" || g == "Text4" || g == "txt_UNagasa2" || g == "txt_SNagasa2" || g == "txt_teityaku") return 4;
  // Controls without a length of their own, such as the combo and check boxes, give 0.
  return 0;
}

// The first character of an entry is the code kept in the one-cell field, and sketchKind reads it
// too; the rest is for the reader.
const std::vector<std::string>& wallLayerEntries() {
  static const std::vector<std::string> e = {" ", "S ｼﾝｸﾞﾙ", "W ﾀﾞﾌﾞﾙ", "T ﾁﾄﾞﾘ"};
  return e;
}
const std::vector<std::string>& bearingEntries() {
  static const std::vector<std::string> e = {"  普通壁", "T 耐力壁"};
  return e;
}
// The position matters as well as the code: wallDefaults takes entry 1, "1 RC", as the default.
// precastKind reads the leading 2 or 3.
const std::vector<std::string>& wallKindEntries() {
  static const std::vector<std::string> e = {"", "1 RC", "2 フルPC", "3 ハーフPC"};
  return e;
}

// The controls that wallDefaults can return a default for, and no others. The two have to be kept
// alike: diameters, for example, are listed for bars 8 to 14 because only those have a standard
// one.
const std::vector<std::string>& wallDefaultPanels() {
  static const std::vector<std::string> panels = [] {
    std::vector<std::string> p = {"Combo6", "Combo7", "Combo8", "Cmb_BUI", "cmbWallType", kWallPitchBox};
    for (int k = 0; k <= 24; ++k) p.push_back(indexedControl("Combo2", k));
    for (int k = 8; k <= 14; ++k) p.push_back(indexedControl("Combo3", k));
    for (int i = 0; i <= 5; ++i) p.push_back(indexedControl("Combo4", i));
    return p;
  }();
  return panels;
}

// Returns pairs of control and text to show, for blank controls only; a value already entered is
// neither changed nor repeated. The concrete comes first because the materials are looked up under
// it, and the standard diameters come before the materials, which need a diameter.
std::vector<std::pair<std::string, std::string>> wallDefaults(const common::MarkTexts& texts, const common::List_DefDisp& tables,
                                                              const common::WallStandardDefaults& s) {
  const auto text = [&texts](const std::string& c) {
    const auto it = texts.find(c);
    return it == texts.end() ? std::string() : shell::trimSpaces(it->second);
  };
  std::vector<std::pair<std::string, std::string>> out;
  const std::string concrete = concreteAndFormwork(texts, tables, out);
  if (text("Combo8").empty()) out.emplace_back("Combo8", "W ﾀﾞﾌﾞﾙ");
  // The standards' diameters and counts of the opening, corner and width-stop bars.
  const std::pair<int, int> standard[] = {{8, s.openingVerticalDiameter},  {9, s.openingHorizontalDiameter},
                                          {10, s.openingDiagonalDiameter}, {11, s.tieDiameter},
                                          {12, s.cornerEdgeDiameter},      {13, s.cornerEdgeDiameter},
                                          {14, s.cornerVerticalDiameter}};
  // Indexed by bar number, 0 to 24. Only the blank ones among 8 to 14 are filled, and the material
  // loop below reads them back.
  std::string shownDiameter[25];
  for (auto [k, d] : standard)
    if (text(indexedControl("Combo3", k)).empty()) {
      shownDiameter[k] = std::to_string(d);  // a standard of 0 shows "0": it is what applies
      out.emplace_back(indexedControl("Combo3", k), shownDiameter[k]);
    }
  // In the order of Combo4(0) to Combo4(5); the upper and lower corner bars share one standard
  // count, as they share one diameter.
  const int counts[] = {s.openingVerticalCount, s.openingHorizontalCount, s.openingDiagonalCount,
                        s.cornerEdgeCount,      s.cornerEdgeCount,        s.cornerVerticalCount};
  for (int i = 0; i <= 5; ++i)
    if (text(indexedControl("Combo4", i)).empty()) out.emplace_back(indexedControl("Combo4", i), std::to_string(counts[i]));
  // The standard pitch is a number in the form of the three cells, so it goes through the same
  // conversion as cells read from the sheet.
  if (text(kWallPitchBox).empty()) out.emplace_back(kWallPitchBox, pitchText(std::to_string(s.tiePitch)));
  // A material is suggested only where a diameter is known, the entered one before the standard
  // one. If Combo3(0) is blank, Combo2(0) gets nothing, as main bars have no standard. If
  // Combo3(12) is blank and the standard is 13, the material is looked up for 13.
  for (int k = 0; k <= 24; ++k) {
    if (!text(indexedControl("Combo2", k)).empty()) continue;
    std::string diameter = text(indexedControl("Combo3", k));
    if (diameter.empty()) diameter = shell::trimSpaces(shownDiameter[k]);  // the standard's, for 8-14
    if (diameter.empty()) continue;
    const auto n = shell::parseNumericText(diameter);
    // The range is tested before the cast to int. A diameter that is no number, or lies outside 0
    // to 255 such as 300, still gives an entry, with an empty text.
    out.emplace_back(indexedControl("Combo2", k), n && *n >= 0 && *n <= 255 ? tables.Zai_DefMeisyo(concrete, int(*n)) : "");
  }
  if (text("Cmb_BUI").empty()) out.emplace_back("Cmb_BUI", "W     壁   ");
  if (text("cmbWallType").empty()) out.emplace_back("cmbWallType", wallKindEntries()[1]);
  return out;
}

// --- the basement-wall list ------------------------------------------------------------------

namespace {

// Follows the same rules as makeFormFields, for lines of 87 cells. Several names mean something
// else here: Combo4 holds the L and H figures, Combo5 and Combo8 the anchorage, and Combo10 the
// type of the top and bottom bars.
std::vector<MarkField> makeBasementFields() {
  using K = MarkControl;
  using S = MarkShown;
  std::vector<MarkField> f = {
      {"Text1", "記号", 0, 3, 8, K::Text, false, S::RightTrimmed},
      {"Combo1(0)", "階１", 0, 11, 2, K::Storey, false, S::AsIs},
      {"Combo1(1)", "階２", 0, 13, 2, K::Storey, false, S::AsIs},
      {"Combo6", "コンクリート強度", 0, 15, 1, K::Concrete, false, S::AsIs},
      {"Text4", "厚", 1, 3, 4, K::Text, true, S::Trimmed},
      {"Combo7", "型枠種別", 1, 15, 1, K::Formwork, false, S::AsIs},
      {"Combo4(0)", "Ｌ外", 0, 16, 1, K::Count, false, S::AsIs},
      {"Combo4(1)", "Ｌ内", 1, 16, 1, K::Count, false, S::AsIs},
      {"Combo4(2)", "Ｈ外", 0, 17, 1, K::Count, false, S::AsIs},
      {"Combo4(3)", "Ｈ内", 1, 17, 1, K::Count, false, S::AsIs},
      {"Combo5", "アンカー外", 0, 18, 1, K::Grade, false, S::AsIs},
      {"Combo8", "アンカー内", 1, 18, 1, K::Grade, false, S::AsIs},
      // A letter typed alone is written right-aligned; an entry chosen, as its first two characters.
      {"Cmb_BUI", "集計部位", 0, 82, 2, K::Element, true, S::AsIs},
      {"chkSignOnly", "記号印刷", 1, 82, 1, K::Check, false, S::AsIs},
  };
  const auto bar = [&f](int k, const std::string& name, int line, int cell) {
    f.push_back({indexedControl("Combo2", k), name + "材種", line, cell, 1, K::Grade, false, S::AsIs});
    f.push_back({indexedControl("Combo3", k), name + "径", line, cell + 1, 2, K::Diameter, true, S::AsIs});
  };
  const auto text = [&f](const std::string& control, const std::string& column, int line, int cell, int width) {
    f.push_back({control, column, line, cell, width, K::Text, true, S::Trimmed});
  };
  // The main bars: vertical, then horizontal; end zone, then middle; outer face, then inner.
  int k = 0, g = 0;
  for (const char* dir : {"縦筋", "横筋"})
    for (const auto& [zone, cell] : {std::pair{"端部", 0}, {"中央", 9}})
      for (const auto& [face, line] : {std::pair{"外", 0}, {"内", 1}}) {
        const std::string name = std::string(dir) + face + zone;
        // The literal is wrapped in a std::string so that the text is compared and not the
        // pointer.
        const int at0 = (std::string(dir) == "縦筋" ? 19 : 37) + cell;
        f.push_back({indexedControl("Combo2", k), name + "材種１", line, at0, 1, K::Grade, false, S::AsIs});
        f.push_back({indexedControl("Combo3", k), name + "径１", line, at0 + 1, 2, K::Diameter, true, S::AsIs});
        f.push_back({indexedControl("Combo2", k + 1), name + "材種２", line, at0 + 3, 1, K::Grade, false, S::AsIs});
        f.push_back({indexedControl("Combo3", k + 1), name + "径２", line, at0 + 4, 2, K::Diameter, true, S::AsIs});
        text(indexedControl("Text2", g), name + "ピッチ", line, at0 + 6, 3);
        k += 2;
        ++g;
      }
  bar(16, "巾止", 0, 76);
  f.push_back({kBasementPitchBox, "巾止ピッチ", 0, 79, 3, K::Text, true, S::AsIs});  // converted by the dialog
  // The top and bottom bars: type, then end zone and middle zone, each bar, pitch and length.
  for (const auto& [face, line] : {std::pair{"外", 0}, {"内", 1}}) {
    f.push_back({indexedControl("Combo10", line), std::string("上下") + face + "タイプ", line, 55, 1, K::Grade, false, S::AsIs});
    // z moves the index by two for the middle zone: outer and inner end are bars 17 and 18, outer
    // and inner middle 19 and 20. For inner middle, line = 1 and z = 2 give bar 20 at cell 66,
    // pitch Text2(12) at 69 and length Text3(3) at 72.
    for (const auto& [zone, cell, z] : {std::tuple{"端部", 56, 0}, {"中央", 66, 2}}) {
      const std::string name = std::string("上下") + face + zone;
      bar(17 + line + z, name, line, cell);
      text(indexedControl("Text2", 9 + line + z), name + "ピッチ", line, cell + 3, 3);
      text(indexedControl("Text3", line + z), name + "長さ", line, cell + 6, 4);
    }
  }
  return f;
}

}  // namespace

const std::vector<MarkField>& basementFormFields() {
  static const std::vector<MarkField> fields = makeBasementFields();
  return fields;
}

const std::vector<common::MarkCells>& basementFormWritten() {
  static const std::vector<common::MarkCells> written = {{0, 3, 83}, {1, 3, 82}};
  return written;
}

const std::vector<common::MarkCells>& basementFormBlanks() {
  static const std::vector<common::MarkCells> blanks = {{1, 7, 14}, {1, 76, 81}};
  return blanks;
}

// Only the mark box can share wallKey, because the same names follow other rules here: Combo8
// takes 1 to 3 and not S, T or W.
std::optional<char32_t> basementKey(std::string_view control, char32_t ch) {
  const std::string g = group(control);
  if (g == "Text2" || g == "Text3" || g == "Text4") {
    if (isDigitChar(ch) || ch == 8 || ch == 9 || ch == 10 || ch == 27 || (ch == U'.' && control == kBasementPitchBox)) return ch;
    return std::nullopt;
  }
  if (g == "Text1") return wallKey(control, ch);
  if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
  if ((ch >= 8 && ch <= 10) || ch == 13 || ch == 32) return ch;
  bool ok = false;
  if (g == "Combo1") ok = isDigitChar(ch) || ch == U'B' || ch == U'F' || ch == U'P';
  else if (g == "Combo2" || g == "Combo6" || g == "Combo7") ok = isDigitChar(ch) || isUpperChar(ch);
  else if (g == "Combo3" || g == "Combo4") ok = isDigitChar(ch);
  else if (g == "Combo5" || g == "Combo8" || g == "Combo10") ok = ch >= U'1' && ch <= U'3';
  else if (g == "Cmb_BUI") ok = isUpperChar(ch);
  else ok = true;
  return ok ? std::optional<char32_t>(ch) : std::nullopt;
}

const std::vector<std::string>& basementFocusCycle() {
  static const std::vector<std::string> cycle = [] {
    std::vector<std::string> c = {"Text1", "Combo1(0)", "Combo1(1)", "Text4"};
    // Eight groups of two bars and a pitch, numbered as makeBasementFields counts them: g = 7
    // gives bars 14 and 15 and Text2(7).
    for (int g = 0; g < 8; ++g) {
      for (int k : {2 * g, 2 * g + 1}) c.push_back(indexedControl("Combo2", k)), c.push_back(indexedControl("Combo3", k));
      c.push_back(indexedControl("Text2", g));
    }
    for (const char* n : {"Combo6", "Combo7", "Combo4(0)", "Combo4(1)", "Combo4(2)", "Combo4(3)", "Combo5", "Combo8", "Combo2(16)",
                          "Combo3(16)", kBasementPitchBox, "Combo10(0)", "Combo10(1)"})
      c.emplace_back(n);
    // Goes by bar number, so both end zones come before the middle ones. Bar 17 goes with Text2(9)
    // and Text3(0), bar 20 with Text2(12) and Text3(3).
    for (int k = 17; k <= 20; ++k) {
      c.push_back(indexedControl("Combo2", k));
      c.push_back(indexedControl("Combo3", k));
      c.push_back(indexedControl("Text2", k - 8));
      c.push_back(indexedControl("Text3", k - 17));
    }
    c.emplace_back("Cmb_BUI");
    c.emplace_back("chkSignOnly");
    return c;
  }();
  return cycle;
}

int basementMaxLength(std::string_view control) {
  const std::string g = group(control);
  if (g == "Text1") return 8;
  if (control == kBasementPitchBox) return 4;  // "9.99"
  if (g == "Text2") return 3;
  if (g == "Text3" || g == "Text4") return 4;
  return 0;
}

// The place in the list equals the code, with a blank for 0: 1 sets the beam depth at the bottom,
// 2 at the top and 3 at both.
const std::vector<std::string>& anchorageEntries() {
  static const std::vector<std::string> e = {"  上:定着 下:定着", "1 上:定着 下:梁成", "2 上:梁成 下:定着", "3 上:梁成 下:梁成"};
  return e;
}

// A blank type has a text of its own, なし; an unknown code gives an empty string, so the two can be
// told apart.
std::string endBarTypeText(std::string_view type) {
  const std::string t = shell::trimSpaces(type);
  if (t.empty()) return "なし";
  if (t == "1") return "下側のみ";
  if (t == "2") return "上側のみ";
  if (t == "3") return "上下共";
  return {};
}

// Matches what basementDefaults can return. Combo3(16) is the one diameter in it, as only the
// width-stop bar has a standard here.
const std::vector<std::string>& basementDefaultPanels() {
  static const std::vector<std::string> panels = [] {
    std::vector<std::string> p = {"Combo6", "Combo7", "Cmb_BUI", kBasementPitchBox, "Combo3(16)"};
    for (int k = 0; k <= 20; ++k) p.push_back(indexedControl("Combo2", k));
    for (int i = 0; i <= 3; ++i) p.push_back(indexedControl("Combo4", i));
    return p;
  }();
  return panels;
}

// Works as wallDefaults does: blank controls only, and the concrete ahead of the materials that
// depend on it.
std::vector<std::pair<std::string, std::string>> basementDefaults(const common::MarkTexts& texts, const common::List_DefDisp& tables,
                                                                  const common::WallStandardDefaults& s) {
  const auto text = [&texts](const std::string& c) {
    const auto it = texts.find(c);
    return it == texts.end() ? std::string() : shell::trimSpaces(it->second);
  };
  std::vector<std::pair<std::string, std::string>> out;
  const std::string concrete = concreteAndFormwork(texts, tables, out);
  for (int i = 0; i <= 3; ++i)
    if (text(indexedControl("Combo4", i)).empty()) out.emplace_back(indexedControl("Combo4", i), "4");
  std::string tieDiameter;
  if (text("Combo3(16)").empty()) {
    tieDiameter = std::to_string(s.tieDiameter);  // a standard of 0 shows "0": it is what applies
    out.emplace_back("Combo3(16)", tieDiameter);
  }
  if (text(kBasementPitchBox).empty()) out.emplace_back(kBasementPitchBox, pitchText(std::to_string(s.tiePitch)));
  for (int k = 0; k <= 20; ++k) {
    if (!text(indexedControl("Combo2", k)).empty()) continue;
    std::string diameter = text(indexedControl("Combo3", k));
    // Lets the width-stop material follow the standard diameter when none is entered: with a
    // standard of 10, Combo3(16) shows 10 and Combo2(16) the material for 10. Other bars without a
    // diameter are passed over.
    if (diameter.empty() && k == 16) diameter = tieDiameter;
    if (diameter.empty()) continue;
    const auto n = shell::parseNumericText(diameter);
    out.emplace_back(indexedControl("Combo2", k), n && *n >= 0 && *n <= 255 ? tables.Zai_DefMeisyo(concrete, int(*n)) : "");
  }
  if (text("Cmb_BUI").empty()) out.emplace_back("Cmb_BUI", "BW 地 下 壁 ");
  return out;
}

// The values are matched to the members by position. wallFormWritten and wallFormBlanks have the
// same signature, as have wallDefaultPanels and wallFocusCycle, so a swap would compile and go
// unnoticed. The 38 is the first cell of the pitch box and has to agree with the field table.
const WallForm& wallForm() {
  static const WallForm f{"Frm_L7_Sub", "壁リストサブ", 100, 97, kWallPitchBox, 38, &wallFormFields, &wallFormWritten,
                          &wallFormBlanks, &wallDefaultPanels, &wallKey, &wallFocusCycle, &wallMaxLength, &wallDefaults};
  return f;
}

// As above for the shorter lines, with the pitch at cell 79 as in makeBasementFields.
const WallForm& basementWallForm() {
  static const WallForm f{"Frm_L8_Sub", "地下壁リストサブ", 87, 84, kBasementPitchBox, 79, &basementFormFields, &basementFormWritten,
                          &basementFormBlanks, &basementDefaultPanels, &basementKey, &basementFocusCycle, &basementMaxLength,
                          &basementDefaults};
  return f;
}

// Looks at the first letter, so a bare "S" and the full entry "S ｼﾝｸﾞﾙ" both give 1. A blank or
// any other code counts as double, which agrees with the default of wallDefaults.
int sketchKind(std::string_view swt) {
  const std::string t = shell::trimSpaces(swt);
  if (t.starts_with("S")) return 1;
  if (t.starts_with("T")) return 3;
  return 2;
}

// Gives the numbers the section painter takes: 2 for full and 3 for half PC. "1 RC", a blank and
// anything else give 0, for which no band is drawn.
int precastKind(std::string_view wallKind) {
  const std::string t = shell::trimSpaces(wallKind);
  if (t.starts_with("2")) return 2;
  if (t.starts_with("3")) return 3;
  return 0;
}

}  // namespace estimator::lists::wall
