/*
 * Holds the rules of the simple mode's stairs mark, free of widgets. One field table ties the
 * boxes to cells of the mark's two sheet rows, and reading and writing both go through it. The
 * other functions choose the allowed keys, the bottom bars a single layer leaves out, the picture
 * group and the findings of the check. Box names link them all, so a renamed or renumbered box has
 * to be changed in each place.
 */
#include "estimator/lists/stairs/simple_stair.h"

#include <stdexcept>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::stairs {

namespace {

using common::MarkControl;
using common::MarkField;
using common::MarkShown;

using common::indexedControl;

// A field gives its row, first cell and width, and neighbours must not overlap: the tread takes
// cells 17 to 19, the riser 20 to 22, the thickness 23 to 25, and the flight's layers cell 26.
std::vector<MarkField> makeSimpleFields() {
  using S = MarkShown;
  const MarkControl T = MarkControl::Text;
  std::vector<MarkField> f = {
      {"imTxt_Kigou", "記号", 0, 3, 8, T, false, S::RightTrimmed},
      {"imTxt_Kai(0)", "階１", 0, 11, 2, T, false, S::AsIs},
      {"imTxt_Kai(1)", "階２", 0, 13, 2, T, false, S::AsIs},
      {"imTxt_Danmen(0)", "踏面", 0, 17, 3, T, true, S::Trimmed},
      {"imTxt_Danmen(1)", "蹴上", 0, 20, 3, T, true, S::Trimmed},
      {"imTxt_Danmen(2)", "厚", 0, 23, 3, T, true, S::Trimmed},
      {"imTxt_Haikin(0)", "ＳＷ指示", 0, 26, 1, T, false, S::AsIs},
      {"imTxt_Danmen(3)", "踊り場厚", 0, 60, 3, T, true, S::Trimmed},
      {"imTxt_Haikin(1)", "踊り場ＳＷ指示", 0, 63, 1, T, false, S::AsIs},
  };
  // Bar boxes are two cells wide, pitch boxes three; the index k only forms the control's name.
  const auto kei = [&f](int k, int line, int cell) { f.push_back({indexedControl("imTxt_Kei", k), "", line, cell, 2, T, true, S::AsIs}); };
  const auto pitch = [&f](int k, int line, int cell) {
    f.push_back({indexedControl("imTxt_Pitch", k), "", line, cell, 3, T, true, S::Trimmed});
  };
  // The flight's bars: the top one on the X1 row, the bottom one in the same cells of X2.
  for (int line = 0; line < 2; ++line) {
    // With line = 1 this adds imTxt_Kei(1) at cell 28 and imTxt_Pitch(1) at cell 30 of the second
    // row.
    kei(line, line, 28), pitch(line, line, 30);          // through
    kei(2 + line, line, 34), pitch(2 + line, line, 36);  // zig-zag
    kei(4 + line, line, 40);                             // step bars and their count
    f.push_back({indexedControl("imTxt_Honsuu", line), "", line, 42, 1, T, false, S::AsIs});
    // The landing's short and long side bars, top on X1, bottom on X2.
    kei(6 + 2 * line, line, 65), kei(7 + 2 * line, line, 68), pitch(4 + line, line, 70);
    // With line = 1 the boxes are imTxt_Kei(12), imTxt_Kei(13) and imTxt_Pitch(7), the numbers
    // stairBoxLeftOut relies on. The first bar ends at cell 75 and the second starts at 77, so
    // cell 76 belongs to no field.
    kei(10 + 2 * line, line, 74), kei(11 + 2 * line, line, 77), pitch(6 + line, line, 79);
  }
  return f;
}

}  // namespace

const common::SimpleMarkLayout& simpleStairLayout() {
  static const std::vector<MarkField> fields = makeSimpleFields();
  // The ranges follow the field table: 3 to 14 spans mark and storeys, 16 to 26 takes in the sizes
  // and the flight's layers, 60 to 63 the landing's thickness and layers. Moving one of those
  // fields means revisiting them.
  static const common::SimpleMarkLayout layout{fields, 87, 84, {83, 83}, {{1, 3, 14}, {1, 16, 26}, {1, 60, 63}, {1, 83, 83}}};
  return layout;
}

common::SimpleMark readSimpleStair(const std::u32string& x1, const std::u32string& x2) {
  return common::readSimpleMark(simpleStairLayout(), x1, x2);
}

// Changes both rows in place, through the same layout as the read, so a box goes back to the cells
// it came from.
void writeSimpleStair(const common::SimpleMark& mark, std::u32string& x1, std::u32string& x2) {
  common::writeSimpleMark(simpleStairLayout(), mark, x1, x2);
}

// The class of the box selects the character set. There is no default case, so a compiler that
// checks enum switches can report a StairKey left without one; a value outside the cases yields no
// character.
std::optional<char32_t> simpleStairKey(StairKey keyClass, char32_t ch) {
  switch (keyClass) {
    case StairKey::Mark: return common::faceMarkKey(ch);
    case StairKey::Storey: return common::faceBoxKey(ch, common::kFaceStoreys);
    case StairKey::Size: return common::faceBoxKey(ch, common::kFaceSizes);
    case StairKey::Digits: return common::faceBoxKey(ch, common::kFaceDigits);
    case StairKey::Layers: return common::faceBoxKey(ch, U"SW");
  }
  return std::nullopt;
}

// The flight's letter comes first, then the landing's. Only "S" means single; a blank or anything
// else counts as double, so "S" and "" give "SW". The braces matter: std::string('S', 'W') would
// instead repeat 'W' as many times as the code of 'S'.
std::string stairPattern(std::string_view flight, std::string_view landing) {
  const auto layer = [](std::string_view s) { return shell::trimSpaces(s) == "S" ? 'S' : 'W'; };
  return {layer(flight), layer(landing)};
}

// A pattern shorter than two letters leaves nothing out. For "SW", imTxt_Kei(1) is left out while
// imTxt_Kei(8) stays.
bool stairBoxLeftOut(std::string_view c, std::string_view pattern) {
  if (pattern.size() < 2) return false;
  // A single flight loses only its bottom through bar and pitch; the zig-zag and step bars remain.
  if (pattern[0] == 'S' && (c == "imTxt_Kei(1)" || c == "imTxt_Pitch(1)")) return true;
  if (pattern[1] == 'S')
    for (const char* b : {"imTxt_Kei(8)", "imTxt_Kei(9)", "imTxt_Pitch(5)", "imTxt_Kei(12)", "imTxt_Kei(13)", "imTxt_Pitch(7)"})
      if (c == b) return true;
  return false;
}

// Top and bottom bars share a group, except the step bars, which have one each. Boxes not listed,
// such as mark, storeys and sizes, fall back to "Main".
std::string stairPictureGroup(std::string_view c) {
  struct Group {
    std::vector<std::string> boxes;
    const char* group;
  };
  static const std::vector<Group> groups = {
      {{"imTxt_Kei(0)", "imTxt_Pitch(0)", "imTxt_Kei(1)", "imTxt_Pitch(1)"}, "Toshi"},
      {{"imTxt_Kei(2)", "imTxt_Pitch(2)", "imTxt_Kei(3)", "imTxt_Pitch(3)"}, "Inazuma"},
      {{"imTxt_Kei(4)", "imTxt_Honsuu(0)"}, "DanU"},
      {{"imTxt_Kei(5)", "imTxt_Honsuu(1)"}, "DanS"},
      {{"imTxt_Kei(6)", "imTxt_Kei(7)", "imTxt_Pitch(4)", "imTxt_Kei(8)", "imTxt_Kei(9)", "imTxt_Pitch(5)"}, "Tan"},
      {{"imTxt_Kei(10)", "imTxt_Kei(11)", "imTxt_Pitch(6)", "imTxt_Kei(12)", "imTxt_Kei(13)", "imTxt_Pitch(7)"}, "Tyo"},
  };
  for (const Group& g : groups)
    for (const std::string& b : g.boxes)
      if (c == b) return g.group;
  return "Main";
}

// Returns the first finding only, with the box it concerns, or nothing. It may also rewrite the
// size texts in m, whether or not it finds something.
std::optional<common::KaniFinding> simpleStairCheck(common::SimpleMark& m, const std::vector<std::u32string>& lines,
                                                    const std::vector<std::string>& storeys) {
  const std::string mark = m.text("imTxt_Kigou"), low = m.text("imTxt_Kai(0)");
  if (auto found = common::markStoreyCheck("階段", mark, low, m.text("imTxt_Kai(1)"), lines, storeys)) return found;
  // A mark still without its name or lowest storey is not asked about its sizes.
  if (shell::isBlankText(low) || shell::isBlankText(mark)) return std::nullopt;
  // The second name is the key of the question in stairGuideTexts, so the two must stay spelled
  // alike.
  static const std::pair<const char*, const char*> sizes[] = {
      {"imTxt_Danmen(0)", "断面踏面"}, {"imTxt_Danmen(1)", "断面蹴上"}, {"imTxt_Danmen(2)", "断面厚"}};
  // Converting has its own loop so that all three sizes are done before the next loop can return.
  // In one loop, a missing tread would leave riser and thickness unconverted.
  for (auto [box, key] : sizes) {
    try {
      m.texts[box] = common::Int_Text(m.text(box));
    } catch (const std::out_of_range&) {
      // Beyond every size: left as typed, and the check reads it as it stands.
    }
  }
  // Sizes of "250", "0" and "150" report 断面蹴上 at imTxt_Danmen(1); the thickness is not looked at.
  for (auto [box, key] : sizes) {
    const std::string v = shell::trimSpaces(m.text(box));
    if (v.empty() || v == "0") return common::KaniFinding{key, box};
  }
  return std::nullopt;
}

// A key is unique only within its section: 記号 has a guidance text in one and the check's question
// in the other.
const std::vector<common::FaceGuideText>& stairGuideTexts() {
  static const std::vector<common::FaceGuideText> texts = {
      {kStairGuideSection, "記号", "階段の記号を入力して下さい。■例：ST1、KS2"},
      {kStairGuideSection, "階(1)", "階段のある最下階と最上階を入力して下さい。■一つの階だけのときは最上階は空白にします。"},
      {kStairGuideSection, "断面寸法", "段スラブの踏面、蹴上、厚をmmで入力して下さい。"},
      {kStairGuideSection, "通し筋", "段スラブの配筋を入力して下さい。■S：シングル　W：ダブル（空白はダブル）"},
      {kStairGuideSection, "通し筋上端", "通し筋の径とピッチ(mm)を上端、下端の順に入力して下さい。■シングルのときは下端はありません。"},
      {kStairGuideSection, "ｲﾅｽﾞﾏ筋①", "イナズマ筋の径とピッチ(mm)を鉄筋①、鉄筋②の順に入力して下さい。"},
      {kStairGuideSection, "段筋上端", "段筋の径と一段当たりの本数を上端、下端の順に入力して下さい。"},
      {kStairGuideSection, "踊場ｽﾗﾌﾞ厚", "踊り場スラブの厚をmmで入力して下さい。"},
      {kStairGuideSection, "踊場ｽﾗﾌﾞSW", "踊り場スラブの配筋を入力して下さい。■S：シングル　W：ダブル（空白はダブル）"},
      {kStairGuideSection, "短辺上端", "踊り場の短辺方向上端筋の径（２種まで）とピッチ(mm)を入力して下さい。"},
      {kStairGuideSection, "短辺下端", "踊り場の短辺方向下端筋の径（２種まで）とピッチ(mm)を入力して下さい。"},
      {kStairGuideSection, "長辺上端", "踊り場の長辺方向上端筋の径（２種まで）とピッチ(mm)を入力して下さい。"},
      {kStairGuideSection, "長辺下端", "踊り場の長辺方向下端筋の径（２種まで）とピッチ(mm)を入力して下さい。"},
      {kStairCheckSection, "記号", "記号が入力されていません。よろしいですか？"},
      {kStairCheckSection, "階(1)", "階の入力に誤りがあります。よろしいですか？"},
      {kStairCheckSection, "断面踏面", "踏面が入力されていません。よろしいですか？"},
      {kStairCheckSection, "断面蹴上", "蹴上が入力されていません。よろしいですか？"},
      {kStairCheckSection, "断面厚", "段スラブの厚が入力されていません。よろしいですか？"},
  };
  return texts;
}

}  // namespace estimator::lists::stairs
