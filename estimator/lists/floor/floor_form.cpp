/*
 * Turns the two sheet rows of a slab mark into the texts of its dialog's boxes and back, and holds
 * the rules for typing in those boxes and filling them. One field table drives reading, writing
 * and the text length limits, so a cell moved there moves for all three. The other functions know
 * a box only by its control name, with control arrays written as "Combo2(5)", and work on texts
 * passed to them. The tables are built on first use and then shared; nothing else is kept between
 * calls. The defaults come back as a list of boxes and texts, which the caller has to apply.
 */
#include "estimator/lists/floor/floor_form.h"

#include <algorithm>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::floor {

namespace {

using common::MarkControl;
using common::MarkField;
using common::MarkShown;
using K = MarkControl;
using S = MarkShown;

// The combos of the dialog's own lists take a stored code like the project's code combos: the
// entry of the code, else the code as typed.
constexpr K kCodeControl = K::Formwork;

using common::indexedControl;

// A line of 0 is S1 and 1 is S2; first counts cells from 1. Text1, at cell 4 with width 8, thus
// takes cells 4 to 11 and the first storey follows at 12.
MarkField fld(std::string control, std::string column, int line, int first, int width, K kind, bool right = false,
              S shown = S::AsIs) {
  return MarkField{std::move(control), std::move(column), line, first, width, kind, right, shown};
}

std::vector<MarkField> makeFormFields() {
  std::vector<MarkField> f = {
      fld("Combo4", "部位", 0, 3, 1, kCodeControl),
      fld("Text1", "記号", 0, 4, 8, K::Text, false, S::RightTrimmed),
      fld("Combo1(0)", "階１", 0, 12, 2, K::Storey),
      fld("Combo1(1)", "階２", 0, 14, 2, K::Storey),
      fld("Combo6", "コンクリート強度", 0, 16, 1, K::Concrete),
      fld("Combo8", "ＳＷＥ", 0, 17, 1, kCodeControl),
      fld("cmbSlbType", "床種別", 0, 18, 1, kCodeControl),
      fld("txtKakari", "かかり代", 0, 19, 2, K::Text, true),
      fld("txtMinusThick", "減厚分", 0, 21, 3, K::Text, true),
      fld("Text4", "厚", 1, 4, 4, K::Text, true, S::Trimmed),
      fld("Text5", "厚２", 1, 8, 4, K::Text, true, S::Trimmed),
      fld("Combo7", "型枠種別", 1, 16, 1, K::Formwork),
      fld("Combo9", "片持指示", 1, 17, 1, kCodeControl),
      fld("CmbWire", "メッシュ材種", 1, 18, 1, kCodeControl),
      fld("txtOmuniaThick", "オムニア厚", 1, 21, 3, K::Text, true),
  };
  // The twelve bar positions: the top bars on S1, the bottom bars on S2.
  const std::vector<std::string> top = barPositions(false), bottom = barPositions(true);
  // Even g is a top position and odd g the bottom one beside it, g / 2 being the position along
  // the row. For g = 5 that is the third bottom position on S2, with Combo2(10), Combo3(10),
  // Combo2(11), Combo3(11) and Text2(5) over nine cells from c. Grades and diameters so use the
  // indexes 0 to 23.
  for (int g = 0; g < 12; ++g) {
    const int line = g % 2, c = barPositionCell(g / 2);
    const std::string prefix = (line == 0 ? top : bottom)[std::size_t(g / 2)];
    f.push_back(fld(indexedControl("Combo2", 2 * g), prefix + "材種１", line, c, 1, K::Grade));
    f.push_back(fld(indexedControl("Combo3", 2 * g), prefix + "径１", line, c + 1, 2, K::Diameter, true));
    f.push_back(fld(indexedControl("Combo2", 2 * g + 1), prefix + "材種２", line, c + 3, 1, K::Grade));
    f.push_back(fld(indexedControl("Combo3", 2 * g + 1), prefix + "径２", line, c + 4, 2, K::Diameter, true));
    f.push_back(fld(indexedControl("Text2", g), prefix + "ピッチ", line, c + 6, 3, K::Text, true, S::Trimmed));
  }
  // The indexes 24 and 25 of Combo2 and Combo3 follow on from the bar positions, and the haunches
  // start at 26. Elements of a braced list are const, so m is a copy that can be moved into the
  // table.
  for (MarkField m : {fld("Text3(0)", "芯寸法短辺", 0, 78, 5, K::Text, true, S::Trimmed),
                      fld("Text3(1)", "芯寸法長辺", 0, 83, 5, K::Text, true, S::Trimmed),
                      fld("Text3(2)", "内法寸法短辺", 1, 78, 5, K::Text, true, S::Trimmed),
                      fld("Text3(3)", "内法寸法長辺", 1, 83, 5, K::Text, true, S::Trimmed),
                      fld("Combo5(0)", "短辺数", 0, 88, 1, kCodeControl), fld("Combo5(1)", "長辺数", 1, 88, 1, kCodeControl),
                      fld("cmbUke", "受筋有無", 0, 89, 1, kCodeControl), fld("Combo2(24)", "受筋材種", 0, 90, 1, K::Grade),
                      fld("Combo3(24)", "受筋径", 0, 91, 2, K::Diameter, true),
                      fld("cmbHabadomeSW", "巾止筋タイプ", 0, 93, 1, kCodeControl),
                      fld("cmbHabadomeZai", "巾止筋材種", 0, 94, 1, K::Grade),
                      fld("cmbHabadomeKei", "巾止筋径", 0, 95, 2, K::Diameter, true),
                      fld("txtHabadomeP", "巾止筋ピッチ", 0, 97, 4, K::Text, true),
                      fld("Combo2(25)", "片持補強筋材種", 1, 90, 1, K::Grade),
                      fld("Combo3(25)", "片持補強筋径", 1, 91, 2, K::Diameter, true),
                      fld("cmbTeidyaku", "片持梁巾指示", 1, 96, 1, kCodeControl),
                      fld("txtHarihabaL", "片持上端定着長さ", 1, 97, 4, K::Text, true),
                      fld("txt_Tanbuhani", "端部範囲", 0, 127, 4, K::Text, true),
                      fld("Cmb_BUI", "集計部位", 0, 131, 2, K::Element, true),
                      fld("chk_Kozodoma", "構造土間", 1, 127, 1, K::Check), fld("chkSignOnly", "記号印刷", 1, 131, 1, K::Check)})
    f.push_back(std::move(m));
  // The haunches: the short side's on S1, the long side's on S2.
  for (int side = 0; side < 2; ++side) {
    const std::string p = side == 0 ? "短辺ハンチ" : "長辺ハンチ";
    const std::string s = side == 0 ? "S" : "L";
    // Each side takes four grade and diameter pairs: 26 to 29 for the short side, 30 to 33 for the
    // long. makeCycle repeats this formula and floorDefaults loops over the same range, so the
    // three must change together.
    const int g = 26 + 4 * side;
    f.push_back(fld(indexedControl("Combo10", side), p + "形状", side, 101, 1, kCodeControl));
    f.push_back(fld("txt_" + s + "HanchiS", p + "成", side, 102, 3, K::Text, true));
    f.push_back(fld("txt_" + s + "HanchiN", p + "長さ", side, 105, 3, K::Text, true));
    f.push_back(fld(indexedControl("Combo2", g), p + "斜め筋材種１", side, 108, 1, K::Grade));
    f.push_back(fld(indexedControl("Combo3", g), p + "斜め筋径１", side, 109, 2, K::Diameter, true));
    f.push_back(fld(indexedControl("Combo2", g + 1), p + "斜め筋材種２", side, 111, 1, K::Grade));
    f.push_back(fld(indexedControl("Combo3", g + 1), p + "斜め筋径２", side, 112, 2, K::Diameter, true));
    f.push_back(fld("txt_" + s + "NPicchi", p + "斜め筋ピッチ", side, 114, 3, K::Text, true));
    f.push_back(fld(indexedControl("Combo2", g + 2), p + "つなぎ筋材種１", side, 117, 1, K::Grade));
    f.push_back(fld(indexedControl("Combo3", g + 2), p + "つなぎ筋径１", side, 118, 2, K::Diameter, true));
    f.push_back(fld(indexedControl("Combo11", 2 * side), p + "つなぎ筋本数１", side, 120, 2, K::Count, true));
    f.push_back(fld(indexedControl("Combo2", g + 3), p + "つなぎ筋材種２", side, 122, 1, K::Grade));
    f.push_back(fld(indexedControl("Combo3", g + 3), p + "つなぎ筋径２", side, 123, 2, K::Diameter, true));
    f.push_back(fld(indexedControl("Combo11", 2 * side + 1), p + "つなぎ筋本数２", side, 125, 2, K::Count, true));
  }
  return f;
}

using common::isDigitChar;
using common::isUpperChar;
bool oneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// The name of a control array without its index, so that "Combo2(24)" gives "Combo2" and one rule
// serves the whole array; a name without a bracket comes back whole.
std::string group(std::string_view control) {
  const std::size_t open = control.find('(');
  return std::string(open == std::string_view::npos ? control : control.substr(0, open));
}

// A box missing from the texts reads the same as an empty one.
std::string textOf(const common::MarkTexts& texts, std::string_view control) {
  const auto it = texts.find(control);
  return it == texts.end() ? std::string() : it->second;
}

// The order differs from the field table's, which follows the cells: here the four Text3
// dimensions come before the thicknesses and the bars.
std::vector<std::string> makeCycle() {
  std::vector<std::string> c = {"Combo4", "Text1", "Combo1(0)", "Combo1(1)", "Text3(0)", "Text3(1)", "Text3(2)",
                                "Text3(3)", "Combo5(0)", "Combo5(1)", "Text4", "Text5"};
  // Top and bottom alternate position by position, five boxes at a time; g = 1 gives Combo2(2),
  // Combo3(2), Combo2(3), Combo3(3) and Text2(1).
  for (int g = 0; g < 12; ++g) {
    c.push_back(indexedControl("Combo2", 2 * g));
    c.push_back(indexedControl("Combo3", 2 * g));
    c.push_back(indexedControl("Combo2", 2 * g + 1));
    c.push_back(indexedControl("Combo3", 2 * g + 1));
    c.push_back(indexedControl("Text2", g));
  }
  for (int side = 0; side < 2; ++side) {
    const std::string s = side == 0 ? "S" : "L";
    const int g = 26 + 4 * side;
    for (const std::string& n :
         {indexedControl("Combo10", side), "txt_" + s + "HanchiS", "txt_" + s + "HanchiN", indexedControl("Combo2", g), indexedControl("Combo3", g),
          indexedControl("Combo2", g + 1), indexedControl("Combo3", g + 1), "txt_" + s + "NPicchi", indexedControl("Combo2", g + 2), indexedControl("Combo3", g + 2),
          indexedControl("Combo11", 2 * side), indexedControl("Combo2", g + 3), indexedControl("Combo3", g + 3), indexedControl("Combo11", 2 * side + 1)})
      c.push_back(n);
  }
  for (const char* n : {"Combo6", "Combo7", "cmbSlbType", "txtOmuniaThick", "txtKakari", "txtMinusThick", "txt_Tanbuhani",
                        "chk_Kozodoma", "Combo8", "Combo9", "CmbWire", "Combo2(25)", "Combo3(25)", "txtHarihabaL", "cmbUke",
                        "Combo2(24)", "Combo3(24)", "cmbHabadomeSW", "cmbHabadomeZai", "cmbHabadomeKei", "txtHabadomeP",
                        "Cmb_BUI", "chkSignOnly"})
    c.push_back(n);
  return c;
}

}  // namespace

const std::vector<MarkField>& floorFormFields() {
  static const std::vector<MarkField> fields = makeFormFields();
  return fields;
}

// Each range is a row, its first and its last cell, all on S2 where no box lies. Cells 12 to 15,
// for example, are the gap between Text5 (8 to 11) and Combo7 (16).
const std::vector<common::MarkCells>& floorFormBlanks() {
  static const std::vector<common::MarkCells> blanks = {{1, 3, 3},    {1, 12, 15},   {1, 19, 20}, {1, 89, 89},
                                                        {1, 93, 95}, {1, 128, 130}, {1, 132, 132}};
  return blanks;
}

// An entry leads with its code, and other code relies on that: slabKindOf reads the leading digit
// and isFootingSlab looks for "T ". floorDefaults also spells out some of these entries, so a
// wording changed here has to change there too. A box without a list of its own here gets an empty
// one.
std::vector<std::string> floorFormEntries(std::string_view control) {
  if (control == "Combo4") return {"  ｽﾗﾌﾞ", "T 礎版"};
  if (control == "Combo8") return {"  ﾍﾞﾝﾄﾞ", "S ｼﾝｸﾞﾙ", "W ﾀﾞﾌﾞﾙ", "E ﾍﾞﾝﾄﾞなし", "X 無筋 "};
  if (control == "cmbSlbType") return {"", "1 RC", "2 F-ﾃﾞｯｷ", "3 ﾄﾗｽﾃﾞｯｷ", "4 合成ﾃﾞｯｷ", "5 ｵﾑﾆｱ板", "6 ﾌﾙPC", "7 置ｽﾗﾌﾞ"};
  if (control == "Combo9") return {"", "1", "2", "3", "4", "5"};
  if (group(control) == "Combo5") return {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  if (control == "cmbUke") return {"      ", "1 あり", "0 なし"};
  if (control == "cmbHabadomeSW") return {"", "S ｼﾝｸﾞﾙ", "W ﾀﾞﾌﾞﾙ"};
  if (control == "cmbTeidyaku") return {"", "1 梁巾加算"};
  if (group(control) == "Combo10") return {"", "1：斜", "2：箱"};
  return {};
}

common::MarkTexts readFloorForm(const std::u32string& s1, const std::u32string& s2) {
  return common::readMarkFields(floorFormFields(), {s1, s2});
}

// The texts are taken by value, so dropping the second thickness affects only what is stored and
// the caller's boxes keep it. With Combo9 blank, a Text5 of "200" goes into the row as blanks.
void writeFloorForm(common::MarkTexts texts, std::u32string& s1, std::u32string& s2) {
  if (!secondThicknessApplies(textOf(texts, "Combo4"), textOf(texts, "Combo9"))) texts["Text5"] = "";
  std::vector<std::u32string> lines{s1, s2};
  common::writeMarkFields(floorFormFields(), texts, lines, kFloorCells, floorFormBlanks());
  s1 = lines[0];
  s2 = lines[1];
}

// Only the first character counts: "5 ｵﾑﾆｱ板" gives 5, while an empty text or one with a leading
// space gives -1. Callers with padded text trim it first, as floorDefaults does.
int slabKindOf(std::string_view text) { return !text.empty() && isDigitChar(char32_t(text[0])) ? text[0] - '0' : -1; }

// Kinds outside 2 to 5, including the -1 for no kind, take the struct's default flags.
DeckFields deckFields(int kind) {
  switch (kind) {
    case 2: return {true, false, false};
    case 3: case 4: return {true, true, false};
    case 5: return {true, false, true};
    default: return {};
  }
}

// Accepts the bare code, with or without padding, and the full entry "T 礎版"; a text such as "TX"
// does not count.
bool isFootingSlab(std::string_view part) { return shell::trimSpaces(part) == "T" || part.starts_with("T "); }

// A cantilever code of spaces alone counts as none.
bool secondThicknessApplies(std::string_view part, std::string_view cantilever) {
  return !shell::trimSpaces(cantilever).empty() && !isFootingSlab(part);
}

// Gives the character to enter, possibly changed, or nullopt to refuse the key. The order of the
// tests matters: the mark name and the number boxes return before letters are raised to capitals,
// and the general editing keys are let through before the sets of the single boxes.
std::optional<char32_t> floorKey(std::string_view control, char32_t ch) {
  const std::string g = group(control);
  if (g == "Text1") {
    // Half-width katakana (U+FF61 to U+FF9F) lie above 0x7f but are single-byte in Shift_JIS, so
    // they are let through.
    if (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f)) return std::nullopt;  // double-byte
    return ch;
  }
  // The number boxes take digits (and the keys that edit) only.
  if (g == "Text2" || g == "Text3" || g == "Text4" || g == "Text5") {
    // 8 to 10 are backspace, tab and line feed, and 27 is escape.
    if (isDigitChar(ch) || (ch >= 8 && ch <= 10) || ch == 27) return ch;
    return std::nullopt;
  }
  // Later tests need to name capitals only: a "d" typed in txtHarihabaL arrives as "D" and is
  // accepted.
  if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
  // 受筋有無 is chosen from its list; only the keys that edit and move reach it.
  if (g == "cmbUke") return (ch >= 8 && ch <= 10) || ch == 13 ? std::optional(ch) : std::nullopt;
  // Enter and space pass here for all the boxes below, so the sets that follow list only the
  // characters of the codes.
  if ((ch >= 8 && ch <= 10) || ch == 13 || ch == 32) return ch;
  if (g == "txtKakari" || g == "txtMinusThick" || g == "txtOmuniaThick" || g == "txtHabadomeP")
    return isDigitChar(ch) ? std::optional(ch) : std::nullopt;
  if (g == "txtHarihabaL") return isDigitChar(ch) || ch == U'D' || ch == U'S' ? std::optional(ch) : std::nullopt;
  bool ok = false;
  // The haunch boxes are caught by their prefixes txt_S and txt_L, which txt_Tanbuhani does not
  // share; a group that no branch names accepts what was typed.
  if (g == "Combo4") ok = ch == U'T';
  else if (g == "Combo1") ok = isDigitChar(ch) || oneOf(ch, U"BFPR");
  else if (g == "Combo2" || g == "Combo6" || g == "Combo7") ok = isDigitChar(ch) || isUpperChar(ch);
  else if (g == "Combo3" || g == "cmbHabadomeKei" || g == "Combo11") ok = isDigitChar(ch);
  else if (g == "Combo8") ok = oneOf(ch, U"ESWX");
  else if (g == "Combo9") ok = ch >= U'1' && ch <= U'5';
  else if (g == "Combo5" || g == "cmbSlbType" || g == "cmbTeidyaku") ok = ch >= U'1' && ch <= U'9';
  else if (g == "cmbHabadomeSW") ok = isUpperChar(ch);
  else if (g == "cmbHabadomeZai") ok = (ch >= U'1' && ch <= U'9') || isUpperChar(ch);
  else if (g == "CmbWire") ok = oneOf(ch, U"456");
  else if (g == "Combo10") ok = ch == U'1' || ch == U'2';
  else if (g.starts_with("txt_S") || g.starts_with("txt_L")) ok = isDigitChar(ch);
  else if (g == "txt_Tanbuhani") ok = isDigitChar(ch) || oneOf(ch, U"/LS");
  else ok = true;  // 集計部位, 構造土間
  return ok ? std::optional(ch) : std::nullopt;
}

const std::vector<std::string>& floorFocusCycle() {
  static const std::vector<std::string> cycle = makeCycle();
  return cycle;
}

// The limit is the field's width in cells: Text1 gives 8. A box of another kind gives 0 even
// though its field has a width, as does an unknown name.
int floorMaxLength(std::string_view control) {
  for (const MarkField& f : floorFormFields())
    if (f.control == control && f.kind == MarkControl::Text) return f.width;
  return 0;
}

// Only blank boxes are given a text, and `texts` itself stays unchanged. Since it still shows
// those boxes as blank, a default that later steps depend on is carried in a local: the concrete
// for the bar grades, the slab kind for the deck boxes.
std::vector<std::pair<std::string, std::string>> floorDefaults(const common::MarkTexts& texts,
                                                               const common::List_DefDisp& tables,
                                                               const common::FloorDeckDefaults& deck,
                                                               const std::vector<std::string>& grades) {
  const auto text = [&texts](std::string_view c) { return shell::trimSpaces(textOf(texts, c)); };
  std::vector<std::pair<std::string, std::string>> out;
  const std::string part = textOf(texts, "Combo4");
  // Wider than isFootingSlab: any part that starts with T once trimmed counts here.
  const bool footing = !part.empty() && shell::trimSpaces(part).starts_with("T");
  std::string concrete = text("Combo6");
  if (concrete.empty()) {
    // The concrete default depends on the storey in the first storey box.
    const std::string d = tables.Con_DefMeisyo("S", tables.Kai_Idx(text("Combo1(0)")));
    out.emplace_back("Combo6", d);
    concrete = shell::trimSpaces(d);
  }
  // The grade lookups take the concrete's code alone, the first character of its entry; a blank
  // concrete stays an empty code.
  concrete = concrete.substr(0, 1);
  if (text("Combo7").empty()) out.emplace_back("Combo7", footing ? "0 底型枠なし" : tables.Kata_Meisyo("1"));
  if (text("Combo8").empty()) out.emplace_back("Combo8", "  ﾍﾞﾝﾄﾞ");
  // A grade is proposed only where a diameter stands without one, so unused bar positions stay
  // blank.
  const auto grade = [&](int i) {
    const std::string material = "Combo2(" + std::to_string(i) + ")", diameter = text("Combo3(" + std::to_string(i) + ")");
    if (diameter.empty() || !text(material).empty()) return;
    int d = 0;
    // A character that is not a digit, or too many digits, pushes d to 1000 or above, where it
    // stays past the 255 limit. "13" gives 1 and then 13; "D13" gives 1000 at the D and keeps it.
    // Such a diameter still adds an entry, with an empty grade.
    for (char ch : diameter) d = isDigitChar(char32_t(ch)) && d < 1000 ? d * 10 + (ch - '0') : 1000;
    out.emplace_back(material, d <= 255 ? tables.Zai_DefMeisyo(concrete, d) : "");
  };
  for (int i = 0; i <= 25; ++i) grade(i);
  // A blank slab kind acts as kind 1.
  int kind = slabKindOf(text("cmbSlbType"));
  if (text("cmbSlbType").empty()) {
    out.emplace_back("cmbSlbType", "1 RC");
    kind = 1;
  }
  // The kind indexes the deck tables below, so this range also bounds the index. Kind 7 and other
  // codes get neither deck nor 巾止筋 defaults.
  if (kind >= 1 && kind <= 6) {
    const DeckFields open = deckFields(kind);
    // A thickness or bearing is filled only if the slab kind opens its box, so a closed box gets
    // no value.
    if (open.bearing && text("txtKakari").empty()) out.emplace_back("txtKakari", deck.bearing[kind]);
    if (open.reduction && text("txtMinusThick").empty()) out.emplace_back("txtMinusThick", deck.reduction[kind]);
    if (open.plank && text("txtOmuniaThick").empty()) out.emplace_back("txtOmuniaThick", deck.plank[kind]);
    if (text("cmbHabadomeSW").empty()) out.emplace_back("cmbHabadomeSW", "W ﾀﾞﾌﾞﾙ");
    if (text("cmbHabadomeZai").empty()) {
      // Kind 1 takes the second entry of the grade list whatever the diameter; the other kinds
      // look the grade up from the diameter.
      if (kind == 1) {
        if (grades.size() > 1) out.emplace_back("cmbHabadomeZai", grades[1]);
      } else {
        // A blank diameter leaves d at 0, which is within the limit, so the table is still asked.
        int d = 0;
        for (char ch : text("cmbHabadomeKei")) d = isDigitChar(char32_t(ch)) && d < 1000 ? d * 10 + (ch - '0') : 1000;
        const std::string standard = d <= 255 ? tables.Zai_DefMeisyo(concrete, d) : "";
        if (!standard.empty() && isDigitChar(char32_t(standard[0]))) {
          // The lookup's text is matched to the grade list by its leading digit, so the box
          // receives the list's own entry: a standard starting with "3" takes the first entry that
          // starts with "3". Without a match, or with a standard that starts with a letter, no
          // default is added.
          const auto it = std::find_if(grades.begin(), grades.end(),
                                       [&](const std::string& e) { return !e.empty() && e[0] == standard[0]; });
          if (it != grades.end()) out.emplace_back("cmbHabadomeZai", *it);
        }
      }
    }
  }
  // The haunch grades follow the same rule as the other bars, but their entries come after those
  // of the slab kind.
  for (int i = 26; i <= 33; ++i) grade(i);
  if (text("Cmb_BUI").empty()) out.emplace_back("Cmb_BUI", footing ? "FS 礎　　版" : "S  スラブ　");
  return out;
}

}  // namespace estimator::lists::floor
