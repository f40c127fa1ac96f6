/*
 * Holds the rules of the simple parapet screen without any widgets: where each box's text sits in
 * the two sheet rows of a mark, which keys a box takes, which boxes a shape leaves out, which
 * picture belongs to it and what the check asks. Reading and writing go through one shared layout,
 * so a text returns to the cells it came from. The check reports one finding at a time under a
 * key, and the guide table at the end holds the question for that key.
 */
#include "estimator/lists/parapet/simple_parapet.h"

#include <stdexcept>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::parapet {

namespace {

using common::MarkControl;
using common::MarkField;
using common::MarkShown;

using common::indexedControl;

// Each entry gives control, label, sheet row (0 or 1), first cell and width: the mark takes cells
// 3 to 10 of the first row. The second chin's sizes use the same cells as the first chin's, 26 and
// 29, but on the second row, and the instruction likewise sits under the layers at cell 32.
std::vector<MarkField> makeSimpleFields() {
  using S = MarkShown;
  const MarkControl T = MarkControl::Text;
  std::vector<MarkField> f = {
      {"imTxt_Kigou", "記号", 0, 3, 8, T, false, S::RightTrimmed},
      {"imTxt_Kai(0)", "階１", 0, 11, 2, T, false, S::AsIs},
      {"imTxt_Kai(1)", "階２", 0, 13, 2, T, false, S::AsIs},
      {"imTxt_Keijou", "形状コード", 0, 17, 1, T, false, S::AsIs},
      {"imTxt_Danmen(0)", "厚", 0, 18, 4, T, true, S::Trimmed},
      {"imTxt_Danmen(1)", "高さ１", 0, 22, 4, T, true, S::Trimmed},
      {"imTxt_Danmen(2)", "アゴ巾１", 0, 26, 3, T, true, S::Trimmed},
      {"imTxt_Danmen(3)", "アゴ高１", 0, 29, 3, T, true, S::Trimmed},
      {"imTxt_Danmen(4)", "アゴ巾２", 1, 26, 3, T, true, S::Trimmed},
      {"imTxt_Danmen(5)", "アゴ高２", 1, 29, 3, T, true, S::Trimmed},
      {"imTxt_Tatekin", "ＳＷＴ", 0, 32, 1, T, false, S::AsIs},
      {"imTxt_TatekinShiji", "縦筋指示", 1, 32, 1, T, false, S::AsIs},
  };
  const auto kei = [&f](int k, int line, int cell) { f.push_back({indexedControl("imTxt_Kei", k), "", line, cell, 2, T, true, S::AsIs}); };
  const auto count = [&f](int k, int line, int cell, int width) {
    f.push_back({indexedControl("imTxt_Honsuu", k), "", line, cell, width, T, true, S::AsIs});
  };
  // Outer vertical bars on R1, inner on R2; then each bar kind's first set on R1, its second on R2.
  for (int line = 0; line < 2; ++line) {
    // The box index is worked out from the row. Row 0 gives imTxt_Kei(0) and (1) at cells 34 and
    // 37, row 1 gives (2) and (3) at the same cells. The later kinds add the row to a base, so the
    // top bars are imTxt_Kei(6) and (7) with counts (2) and (3).
    kei(2 * line, line, 34), kei(2 * line + 1, line, 37);
    f.push_back({indexedControl("imTxt_Pitch", line), "", line, 39, 3, T, true, S::Trimmed});
    kei(4 + line, line, 43), count(line, line, 45, 2);
    kei(6 + line, line, 48), count(2 + line, line, 50, 1);
    kei(8 + line, line, 52), count(4 + line, line, 54, 1);
  }
  // The corner bars have just one set on this screen, so they stand outside the loop and use the
  // first row alone.
  kei(10, 0, 74), count(6, 0, 76, 1);
  return f;
}

// Compares text, not a number: blank and " 0 " are missing, "00" is not.
bool missing(const std::string& v) {
  const std::string t = shell::trimSpaces(v);
  return t.empty() || t == "0";
}

}  // namespace

// Both statics are built once, on the first call, and live until the program ends, so callers may
// keep the reference. The fields come first because the layout is made from them.
const common::SimpleMarkLayout& simpleParapetLayout() {
  static const std::vector<MarkField> fields = makeSimpleFields();
  static const common::SimpleMarkLayout layout{fields, 83, 80, {78, 78}, {{1, 3, 25}, {1, 61, 68}, {1, 78, 78}}};
  return layout;
}

common::SimpleMark readSimpleParapet(const std::u32string& r1, const std::u32string& r2) {
  return common::readSimpleMark(simpleParapetLayout(), r1, r2);
}

// Changes the two rows in place. They must be passed in the order used for reading, the mark's
// first row as r1.
void writeSimpleParapet(const common::SimpleMark& mark, std::u32string& r1, std::u32string& r2) {
  common::writeSimpleMark(simpleParapetLayout(), mark, r1, r2);
}

// The switch has no default, so a compiler can warn when a key class is added and not handled
// here. A value outside the listed classes yields nullopt.
std::optional<char32_t> simpleParapetKey(ParapetKey keyClass, char32_t ch) {
  switch (keyClass) {
    case ParapetKey::Mark: return common::faceMarkKey(ch);
    case ParapetKey::Storey: return common::faceBoxKey(ch, common::kFaceStoreys);
    case ParapetKey::Size: return common::faceBoxKey(ch, common::kFaceSizes);
    case ParapetKey::Digits: return common::faceBoxKey(ch, common::kFaceDigits);
    case ParapetKey::Shape: return common::faceBoxKey(ch, U"ABCDE");
    case ParapetKey::Layers: return common::faceBoxKey(ch, U"STW");
    case ParapetKey::Instruction: return common::faceBoxKey(ch, U"123");
  }
  return std::nullopt;
}

// Shape B leaves out all four chin sizes. The other shapes, a blank one included, lose only the
// second chin's width, and E loses nothing. A single layer also drops the inner bars: shape A with
// S leaves out imTxt_Danmen(4), imTxt_Kei(2), imTxt_Kei(3) and imTxt_Pitch(1).
bool parapetBoxLeftOut(std::string_view c, std::string_view shape, std::string_view layers) {
  const std::string s = shell::trimSpaces(shape);
  if (s == "B" && (c == "imTxt_Danmen(2)" || c == "imTxt_Danmen(3)" || c == "imTxt_Danmen(4)" || c == "imTxt_Danmen(5)"))
    return true;
  if (s != "E" && c == "imTxt_Danmen(4)") return true;
  return shell::trimSpaces(layers) == "S" && (c == "imTxt_Kei(2)" || c == "imTxt_Kei(3)" || c == "imTxt_Pitch(1)");
}

// An unknown shape counts as A, layers other than S as W, and an instruction other than 2 or 3 as
// 1. D has no layer letter and B no instruction digit. So A, S, 2 gives "A_S2", D with 3 gives
// "D_3", B with S gives "B_S", and three blanks give "A_W1".
std::string parapetPicture(std::string_view shape, std::string_view layers, std::string_view instruction) {
  std::string s = shell::trimSpaces(shape);
  if (s.size() != 1 || s[0] < 'A' || s[0] > 'E') s = "A";
  std::string name = s + "_";
  if (s != "D") name += shell::trimSpaces(layers) == "S" ? "S" : "W";
  if (s != "B") {
    const std::string i = shell::trimSpaces(instruction);
    name += (i == "2" || i == "3") ? i : "1";
  }
  return name;
}

// Returns the first finding only, so the order of the tests is the order of the questions. The
// mark is not const: its six sizes are rewritten on the way, and the caller keeps the new texts.
std::optional<common::KaniFinding> simpleParapetCheck(common::SimpleMark& m, const std::vector<std::u32string>& lines,
                                                      const std::vector<std::string>& storeys) {
  const std::string mark = m.text("imTxt_Kigou"), low = m.text("imTxt_Kai(0)");
  if (auto found = common::markStoreyCheck("ﾊﾟﾗﾍﾟｯﾄ", mark, low, m.text("imTxt_Kai(1)"), lines, storeys)) return found;
  // Without a mark or lowest storey the sizes are neither rewritten nor tested.
  if (shell::isBlankText(low) || shell::isBlankText(mark)) return std::nullopt;
  for (int i = 0; i < 6; ++i) {
    const std::string box = indexedControl("imTxt_Danmen", i);
    try {
      // The right side is evaluated first, so when Int_Text throws, the stored text is untouched.
      // This has to run before the tests below, which read the rewritten texts.
      m.texts[box] = common::Int_Text(m.text(box));
    } catch (const std::out_of_range&) {
      // Beyond every size: left as typed, and the check reads it as it stands.
    }
  }
  const auto size = [&m](int i) { return m.text(indexedControl("imTxt_Danmen", i)); };
  // With focus false the finding names no box. That is used for sizes which should be blank, and
  // those are the boxes parapetBoxLeftOut leaves out for the shape.
  const auto found = [](const char* key, int box, bool focus) {
    return common::KaniFinding{key, focus ? indexedControl("imTxt_Danmen", box) : std::string()};
  };
  if (missing(size(0))) return found("断面厚", 0, true);
  if (missing(size(1))) return found("断面高さ", 1, true);
  static const char* const chinKeys[] = {"断面ｱｺﾞ巾①", "断面ｱｺﾞ高①", "断面ｱｺﾞ巾②", "断面ｱｺﾞ高②"};
  const std::string shape = shell::trimSpaces(m.text("imTxt_Keijou"));
  // A blank shape is tested like A, matching the picture shown for it. With sizes 100, 50, blank
  // and 0 for the chins, the first three tests pass and the last reports 断面ｱｺﾞ高② at
  // imTxt_Danmen(5).
  if (shape.empty() || shape == "A" || shape == "C" || shape == "D") {
    if (missing(size(2))) return found(chinKeys[0], 2, true);
    if (missing(size(3))) return found(chinKeys[1], 3, true);
    // Tests for blank instead of missing(), so a "0" standing here is reported as an entry.
    if (!shell::isBlankText(size(4))) return found(chinKeys[2], 4, false);
    if (missing(size(5))) return found(chinKeys[3], 5, true);
  } else if (shape == "B") {
    for (int i = 2; i < 6; ++i)
      if (!shell::isBlankText(size(i))) return found(chinKeys[i - 2], i, false);
  } else if (shape == "E") {
    // Sizes 2 to 5 map to chin keys 0 to 3, hence i - 2. A shape letter outside A to E reaches
    // none of the branches and raises no chin question.
    for (int i = 2; i < 6; ++i)
      if (missing(size(i))) return found(chinKeys[i - 2], i, true);
  }
  return std::nullopt;
}

// The keys in the check section must equal the strings simpleParapetCheck returns, half-width kana
// and circled digits included. 記号 and 階(1) occur in both sections, so a key identifies a text only
// together with its section.
const std::vector<common::FaceGuideText>& parapetGuideTexts() {
  static const std::vector<common::FaceGuideText> texts = {
      {kParapetGuideSection, "記号", "パラペットの記号を入力して下さい。■例：P1、PA"},
      {kParapetGuideSection, "階(1)", "パラペットのある最下階と最上階を入力して下さい。■一つの階だけのときは最上階は空白にします。"},
      {kParapetGuideSection, "形状", "断面の形状をＡ～Ｅで入力するか、形状の絵を選んで下さい。"},
      {kParapetGuideSection, "断面寸法", "厚、高さとアゴの巾、高さをmmで入力して下さい。■形状により入力しないアゴがあります。"},
      {kParapetGuideSection, "SWT", "縦筋の配筋を入力して下さい。■S：シングル　W：ダブル　T：千鳥"},
      {kParapetGuideSection, "縦筋指示", "縦筋の長さの取り方を入力して下さい。■1：高　2：高+巾　3：高+巾+厚"},
      {kParapetGuideSection, "縦主筋(外側)", "縦主筋の径（２種まで）とピッチ(mm)を外側、内側の順に入力して下さい。■シングルのときは内側はありません。"},
      {kParapetGuideSection, "横主筋①", "横主筋の径と本数を鉄筋①、鉄筋②の順に入力して下さい。"},
      {kParapetGuideSection, "上横補強筋①", "上部横補強筋の径と本数を①、②の順に入力して下さい。"},
      {kParapetGuideSection, "下横補強筋①", "下部横補強筋の径と本数を①、②の順に入力して下さい。"},
      {kParapetGuideSection, "ｺｰﾅｰ補強①", "コーナー補強筋の径と本数を入力して下さい。"},
      {kParapetCheckSection, "記号", "記号が入力されていません。よろしいですか？"},
      {kParapetCheckSection, "階(1)", "階の入力に誤りがあります。よろしいですか？"},
      {kParapetCheckSection, "断面厚", "厚が入力されていません。よろしいですか？"},
      {kParapetCheckSection, "断面高さ", "高さが入力されていません。よろしいですか？"},
      {kParapetCheckSection, "断面ｱｺﾞ巾①", "アゴ巾①の入力に誤りがあります。よろしいですか？"},
      {kParapetCheckSection, "断面ｱｺﾞ高①", "アゴ高①の入力に誤りがあります。よろしいですか？"},
      {kParapetCheckSection, "断面ｱｺﾞ巾②", "アゴ巾②の入力に誤りがあります。よろしいですか？"},
      {kParapetCheckSection, "断面ｱｺﾞ高②", "アゴ高②の入力に誤りがあります。よろしいですか？"},
  };
  return texts;
}

}  // namespace estimator::lists::parapet
