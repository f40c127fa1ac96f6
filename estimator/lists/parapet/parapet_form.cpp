/*
 * Describes the parapet form as data and rules: which record column each control shows, which keys
 * it takes, the focus order, the choices of its lists and the defaults for what is left blank. The
 * field table is built once from the record layout, and parapetMaxLength reads its widths.
 * parapetDefaults combines the entry lists and the panel names with the grade tables. Everything
 * is joined by control names such as "Cmb_TATE_Z(0)", so a renamed control has to be changed in
 * each table and in parapetKey.
 */
#include "estimator/lists/parapet/parapet_form.h"

#include "estimator/lists/common/mark_defaults.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/parapet/parapet_list.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::parapet {

namespace {

using common::MarkControl;
using common::MarkField;
using common::MarkShown;

using common::indexedControl;

using common::isDigitChar;
using common::isUpperChar;

// The bar groups of two elements each, by control stem and column stem ("横筋" → 横筋１材種 …);
struct BarGroup {
  const char* control;  // "YOKO": Cmb_YOKO_Z, Cmb_YOKO_K, Cmb_YOKO_H
  const char* column;
};
// The chin's vertical bars (ATATE) are not a group here: they have no count box, and their columns
// carry the digit at the end ("アゴ縦筋材種１"), where these have it in the middle ("横筋１材種").
constexpr BarGroup kBarGroups[] = {{"YOKO", "横筋"}, {"UE", "上部"}, {"SITA", "下部"}, {"AYOKO", "アゴ横筋"}, {"KONA", "コーナー"}};

// Builds one entry per control. The two flags say whether the text is right-aligned when stored
// and how the stored cells are trimmed for showing.
std::vector<MarkField> makeFormFields() {
  using K = MarkControl;
  using S = MarkShown;
  std::vector<MarkField> out;
  const auto field = [&out](const std::string& control, const std::string& column, K kind, bool right, S shown) {
    // The column name is passed on to be matched with the record layout, so it must be spelt
    // exactly as there, full-width digits included.
    out.push_back(common::markFieldOf(parapetRecordLayout(), control, column, kind, right, shown));
  };
  field("TXT_KIGO", "記号", K::Text, false, S::RightTrimmed);
  field("Combo1(0)", "階１", K::Storey, false, S::AsIs);
  field("Combo1(1)", "階２", K::Storey, false, S::AsIs);
  field("Combo6", "コンクリート強度", K::Concrete, false, S::AsIs);
  field("Combo7", "型枠種別", K::Formwork, false, S::AsIs);
  // The code lists are chosen by their code, as the grades are.
  field("Cmb_KEIJYO", "形状コード", K::Grade, false, S::AsIs);
  for (const auto& [control, column] : {std::pair{"TXT_ATU", "厚"}, {"TXT_TAKA", "高さ１"}, {"TXT_HABA1", "アゴ巾１"},
                                        {"TXT_TAKA1", "アゴ高１"}, {"TXT_HABA2", "アゴ巾２"}, {"TXT_TAKA2", "アゴ高２"},
                                        {"TXT_TATE_P(0)", "縦筋外ピッチ"}, {"TXT_TATE_P(1)", "縦筋内ピッチ"},
                                        {"TXT_ATATE_P", "アゴ縦筋ピッチ"}, {"TXT_ATATE_N", "アゴ縦筋長さ"}})
    field(control, column, K::Text, true, S::Trimmed);
  field("Cmb_SWT", "ＳＷＴ", K::Grade, false, S::AsIs);
  field("Cmb_SIJI", "縦筋指示", K::Grade, false, S::AsIs);
  field("Cmb_ATATE_T", "アゴ縦筋タイプ", K::Grade, false, S::AsIs);
  // The vertical bars: outer 1, 2, inner 1, 2; the chin's vertical bars 1, 2.
  const char* vertical[4] = {"縦筋外材種１", "縦筋外材種２", "縦筋内材種１", "縦筋内材種２"};
  for (int i = 0; i < 4; ++i) {
    const std::string grade = vertical[i];
    std::string diameter = grade;
    // The diameter's column is named like the grade's, with the one word exchanged: "縦筋外材種２"
    // becomes "縦筋外径２".
    diameter.replace(diameter.find("材種"), std::string("材種").size(), "径");
    field(indexedControl("Cmb_TATE_Z", i), grade, K::Grade, false, S::AsIs);
    field(indexedControl("Cmb_TATE_K", i), diameter, K::Diameter, true, S::AsIs);
  }
  for (int i = 0; i < 2; ++i) {
    const std::string n = i == 0 ? "１" : "２";
    field(indexedControl("Cmb_ATATE_Z", i), "アゴ縦筋材種" + n, K::Grade, false, S::AsIs);
    field(indexedControl("Cmb_ATATE_K", i), "アゴ縦筋径" + n, K::Diameter, true, S::AsIs);
    for (const BarGroup& g : kBarGroups) {
      // The element's digit goes between the stem and the word: for i = 1, "上部" gives "上部２材種",
      // "上部２径" and "上部２本数".
      const std::string c = g.control, col = std::string(g.column) + n;
      field(indexedControl("Cmb_" + c + "_Z", i), col + "材種", K::Grade, false, S::AsIs);
      field(indexedControl("Cmb_" + c + "_K", i), col + "径", K::Diameter, true, S::AsIs);
      // The horizontal bars' count has two cells, right-aligned; the others one.
      field(indexedControl("Cmb_" + c + "_H", i), col + "本数", K::Count, c == "YOKO", S::AsIs);
    }
  }
  // The anchorages as stored ("40D", " 40"), right-aligned on the way back.
  field("TXT_TEI(0)", "定着縦", K::Text, true, S::AsIs);
  field("TXT_TEI(1)", "定着アゴ縦", K::Text, true, S::AsIs);
  // A typed code is right-aligned (" P"); one chosen from the list keeps its entry's cells ("P ").
  field("Cmb_BUI", "集計部位", K::Element, true, S::AsIs);
  field("chkSignOnly", "記号印刷", K::Check, false, S::AsIs);
  return out;
}

}  // namespace

// Built at the first call and kept, so the reference stays valid for later callers.
const std::vector<MarkField>& parapetFormFields() {
  static const std::vector<MarkField> fields = makeFormFields();
  return fields;
}

const std::vector<common::MarkCells>& parapetFormWritten() {
  static const std::vector<common::MarkCells> written = {{0, 3, 78}, {1, 3, 77}};
  return written;
}

const std::vector<common::MarkCells>& parapetFormBlanks() {
  static const std::vector<common::MarkCells> blanks = {{1, 3, 25}, {1, 61, 68}};
  return blanks;
}

// Returns the character to enter, perhaps changed, or nothing to refuse the key. The order of the
// tests matters: the mark is handled before letters are raised to capitals, so it keeps small
// letters, and the general rules by prefix and suffix come before the single boxes.
std::optional<char32_t> parapetKey(std::string_view control, char32_t ch) {
  const std::string g = common::controlGroup(control);
  // Backspace, tab, line feed and return pass in every box, ahead of the character rules.
  if (ch == 8 || ch == 9 || ch == 10 || ch == 13) return ch;
  if (g == "TXT_KIGO") {
    // The range let through is Unicode's half-width katakana block with its punctuation; other
    // characters beyond ASCII are refused.
    if (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f)) return std::nullopt;  // double-byte
    return ch;
  }
  // Small letters are judged and entered as capitals: "d" typed in TXT_TEI(0) arrives as "D",
  // while TXT_ATU refuses it as not a digit.
  const char32_t c = ch >= U'a' && ch <= U'z' ? ch - 32 : ch;
  const auto take = [c](bool ok) { return ok ? std::optional(c) : std::nullopt; };
  if (g == "Combo1") return take(isDigitChar(c) || c == U'B' || c == U'F' || c == U'P' || c == U' ');
  if (g.rfind("TXT_", 0) == 0 && g != "TXT_TEI") return take(isDigitChar(c));
  // A blank is every coded box's "none", typed as a space.
  if (g == "TXT_TEI") return take(isDigitChar(c) || c == U'D' || c == U'S' || c == U' ');
  // The suffix covers the diameter and count boxes of every bar group at once, so a new box named
  // this way falls under the digit rule by itself.
  if (g.size() > 2 && (g.substr(g.size() - 2) == "_K" || g.substr(g.size() - 2) == "_H")) return take(isDigitChar(c) || c == U' ');
  if ((g.size() > 2 && g.substr(g.size() - 2) == "_Z") || g == "Combo6" || g == "Combo7")
    return take(isDigitChar(c) || isUpperChar(c) || c == U' ');
  if (g == "Cmb_KEIJYO") return take((c >= U'A' && c <= U'E') || c == U' ');
  if (g == "Cmb_SWT") return take(c == U'S' || c == U'T' || c == U'W' || c == U' ');
  if (g == "Cmb_SIJI" || g == "Cmb_ATATE_T") return take((c >= U'1' && c <= U'3') || c == U' ');
  if (g == "Cmb_BUI") return take(isUpperChar(c) || c == U' ');
  return c;
}

// The controls are those of parapetFormFields, in the order the focus moves instead of the
// table's. A control added there needs its place here too.
const std::vector<std::string>& parapetFocusCycle() {
  static const std::vector<std::string> cycle = [] {
    std::vector<std::string> c = {"TXT_KIGO", "Combo1(0)", "Combo1(1)", "TXT_ATU", "TXT_TAKA", "TXT_HABA1", "TXT_TAKA1",
                                  "TXT_HABA2", "TXT_TAKA2"};
    for (int face = 0; face < 2; ++face) {
      // Each face has two bars and then its pitch: face 0 takes indexes 0 and 1 and TXT_TATE_P(0),
      // face 1 takes 2 and 3 and TXT_TATE_P(1).
      for (int i = 2 * face; i < 2 * face + 2; ++i) {
        c.push_back(indexedControl("Cmb_TATE_Z", i));
        c.push_back(indexedControl("Cmb_TATE_K", i));
      }
      c.push_back(indexedControl("TXT_TATE_P", face));
    }
    // Appends grade, diameter and count of the first element, then the same three of the second.
    const auto groupOf = [&c](const char* g) {
      for (int i = 0; i < 2; ++i)
        for (const char* part : {"_Z", "_K", "_H"}) c.push_back(indexedControl(std::string("Cmb_") + g + part, i));
    };
    for (const char* g : {"YOKO", "UE", "SITA"}) groupOf(g);
    for (const char* n : {"Cmb_ATATE_Z(0)", "Cmb_ATATE_K(0)", "Cmb_ATATE_Z(1)", "Cmb_ATATE_K(1)", "TXT_ATATE_P", "Cmb_ATATE_T",
                          "TXT_ATATE_N"})
      c.push_back(n);
    for (const char* g : {"AYOKO", "KONA"}) groupOf(g);
    for (const char* n : {"Combo6", "Combo7", "Cmb_KEIJYO", "Cmb_SWT", "Cmb_SIJI", "TXT_TEI(0)", "TXT_TEI(1)", "Cmb_BUI", "chkSignOnly"})
      c.push_back(n);
    return c;
  }();
  return cycle;
}

// Gives the column's width for a text box. Lists, check boxes and unknown names give 0. The name
// must be complete with its index: "TXT_TEI(0)" is found, "TXT_TEI" is not.
int parapetMaxLength(std::string_view control) {
  for (const MarkField& f : parapetFormFields())
    if (f.control == control && f.kind == MarkControl::Text) return f.width;
  return 0;
}

const std::vector<std::string>& parapetShapeEntries() {
  static const std::vector<std::string> e = {" ", "A", "B", "C", "D", "E"};
  return e;
}

// The code is the first character and the rest is its reading. parapetDefaults picks an entry by
// position, so the order must be kept.
const std::vector<std::string>& parapetLayerEntries() {
  static const std::vector<std::string> e = {" ", "S ｼﾝｸﾞﾙ", "W ﾀﾞﾌﾞﾙ", "T ﾁﾄﾞﾘ"};
  return e;
}

// Here too the position counts: parapetDefaults takes entry 1 or 2, which are also the codes they
// begin with.
const std::vector<std::string>& verticalBarEntries() {
  static const std::vector<std::string> e = {" ", "1 高", "2 高+巾", "3 高+巾+厚"};
  return e;
}

const std::vector<std::string>& chinVerticalTypeEntries() {
  static const std::vector<std::string> e = {" ", "1 厚+巾+高", "2 厚+巾", "3 厚+巾+高+巾"};
  return e;
}

// Turns a shape code into a picture index by its first character: blank and "A" give 0, "C" gives
// 2, and anything outside A to E, small letters included, gives -1.
int shapePicture(std::string_view shape) {
  const std::string s = shell::trimSpaces(shape).substr(0, 1);
  if (s.empty() || s == "A") return 0;
  if (s >= "B" && s <= "E") return s[0] - 'A';
  return -1;
}

// The controls that have a default panel. The first seven names have no "_Z(" in them and get
// their defaults one by one in parapetDefaults; the grade boxes after them are served by its loop.
const std::vector<std::string>& parapetDefaultPanels() {
  static const std::vector<std::string> panels = [] {
    std::vector<std::string> p = {"Combo6", "Combo7", "Cmb_SWT", "Cmb_SIJI", "Cmb_BUI", "TXT_TEI(0)", "TXT_TEI(1)"};
    for (int i = 0; i < 4; ++i) p.push_back(indexedControl("Cmb_TATE_Z", i));
    for (const char* g : {"YOKO", "UE", "SITA", "ATATE", "AYOKO", "KONA"})
      for (int i = 0; i < 2; ++i) p.push_back(indexedControl(std::string("Cmb_") + g + "_Z", i));
    return p;
  }();
  return panels;
}

// Proposes values as pairs of control and text. The boxes tested here get one only when their
// trimmed text is empty, so what the user entered stays.
std::vector<std::pair<std::string, std::string>> parapetDefaults(const common::MarkTexts& texts, const common::List_DefDisp& tables,
                                                                 const common::MiscStandardDefaults& standards) {
  common::ShownDefaults out;
  const auto text = [&texts](std::string_view c) { return common::trimmedText(texts, c); };
  // This comes first because the grade defaults at the end need the concrete strength it returns.
  const std::string concrete = common::concreteAndFormworkDefaults(texts, tables, "K", "Combo6", "Combo1(0)", "Combo7", out);
  if (text("Cmb_SWT").empty()) out.emplace_back("Cmb_SWT", parapetLayerEntries()[2]);
  if (text("Cmb_SIJI").empty()) {
    // A shape with its chin at the wall's height takes 高+巾 unless the chin has vertical bars.
    const std::string shape = text("Cmb_KEIJYO").substr(0, 1);
    // Shape "A" without a first chin diameter gets entry 2, "2 高+巾"; once that diameter is filled,
    // or with shape "B", it is entry 1, "1 高". A blank shape counts as "A".
    const bool withWidth = (shape.empty() || shape == "A" || shape == "E") && text("Cmb_ATATE_K(0)").empty();
    out.emplace_back("Cmb_SIJI", verticalBarEntries()[withWidth ? 2 : 1]);
  }
  if (text("Cmb_BUI").empty()) out.emplace_back("Cmb_BUI", "P  ﾊﾟﾗﾍﾟｯﾄ  ");
  if (text("TXT_TEI(0)").empty()) out.emplace_back("TXT_TEI(0)", common::anchorageText(standards.vertical));
  if (text("TXT_TEI(1)").empty()) out.emplace_back("TXT_TEI(1)", common::anchorageText(standards.chinVertical));
  // Every grade panel stands beside its grade list, whose diameter list is the "_K" twin.
  for (const std::string& panel : parapetDefaultPanels()) {
    // The diameter's name comes from exchanging the two characters found: "Cmb_YOKO_Z(1)" is cut
    // at 8 and becomes "Cmb_YOKO_K(1)". Panels without "_Z(" were dealt with above.
    const auto z = panel.find("_Z(");
    if (z == std::string::npos) continue;
    common::gradeDefault(texts, tables, concrete, panel, panel.substr(0, z) + "_K" + panel.substr(z + 2), out);
  }
  return out;
}

}  // namespace estimator::lists::parapet
