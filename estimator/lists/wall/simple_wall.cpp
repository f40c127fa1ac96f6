/*
 * Turns the two sheet rows of a wall mark into named box texts and back, driven by one table that
 * ties each box to its line, cell and width. Reading keeps a padded copy of both rows, and writing
 * lays the boxes over that copy before it goes back to the sheet, so cells without a box survive.
 * The width-stop pitch is converted apart from the table in both directions. The other functions
 * work on the same box names: they filter keys, pick pictures and guidance, and check a mark
 * before it is left.
 */
#include "estimator/lists/wall/simple_wall.h"

#include <stdexcept>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/wall/wall_form.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::wall {

namespace {

using common::MarkControl;
using common::MarkField;
using common::MarkShown;

using common::indexedControl;

std::vector<MarkField> makeSimpleFields() {
  using S = MarkShown;
  const MarkControl T = MarkControl::Text;
  std::vector<MarkField> f = {
      {"imTxt_Kigou", "記号", 0, 3, 8, T, false, S::RightTrimmed},
      {"imTxt_Kai(0)", "階１", 0, 11, 2, T, false, S::AsIs},
      {"imTxt_Kai(1)", "階２", 0, 13, 2, T, false, S::AsIs},
      {"imTxt_Haikin", "ＳＷＴ", 0, 16, 1, T, false, S::AsIs},
      {"imTxt_Atsu", "厚", 1, 3, 4, T, true, S::Trimmed},
      {"imtWLType", "壁種別", 1, 7, 1, T, false, S::Trimmed},
      {"imtPcThick", "PC厚", 1, 8, 3, T, true, S::Trimmed},
      {kSimplePitchBox, "巾止ピッチ", 0, 38, 3, T, true, S::AsIs},  // converted
  };
  const auto kei = [&f](int k, int line, int cell) { f.push_back({indexedControl("imTxt_Kei", k), "", line, cell, 2, T, true, S::AsIs}); };
  const auto pitch = [&f](int k, int line, int cell) {
    f.push_back({indexedControl("imTxt_Pitch", k), "", line, cell, 3, T, true, S::Trimmed});
  };
  const auto count = [&f](int k, int line, int cell) {
    f.push_back({indexedControl("imTxt_Honsuu", k), "", line, cell, 1, T, false, S::AsIs});
  };
  // The main bars: outer vertical and horizontal on the W1 row, inner on the W2 row.
  kei(0, 0, 18), kei(1, 0, 21), pitch(0, 0, 23);
  kei(2, 1, 18), kei(3, 1, 21), pitch(1, 1, 23);
  kei(4, 0, 27), kei(5, 0, 30), pitch(2, 0, 32);
  kei(6, 1, 27), kei(7, 1, 30), pitch(3, 1, 32);
  // The width-stop diameter is number 14 here but number 11 in the detail dialog's fields, where
  // the corner bars are 12 to 14 and not 11 to 13. Box numbers can't be carried from one screen to
  // the other.
  kei(14, 0, 36);
  // Opening bars on W1, corner bars on W2: a diameter and a count each.
  for (int i = 0; i < 3; ++i) kei(8 + i, 0, 42 + 4 * i), count(i, 0, 44 + 4 * i);
  // For i = 2 this gives diameter 13 at cells 50-51 and count 5 at cell 52 of the W2 row.
  for (int i = 0; i < 3; ++i) kei(11 + i, 1, 42 + 4 * i), count(3 + i, 1, 44 + 4 * i);
  return f;
}

using common::isDigitChar;

}  // namespace

const std::vector<MarkField>& simpleWallFields() {
  static const std::vector<MarkField> fields = makeSimpleFields();
  return fields;
}

// A name that is not in the map reads as empty, the same as a blank box.
std::string SimpleWall::text(std::string_view control) const {
  const auto it = texts.find(control);
  return it == texts.end() ? std::string() : it->second;
}

SimpleWall readSimpleWall(const std::u32string& w1, const std::u32string& w2) {
  SimpleWall m;
  m.snapshot = {w1, w2};
  // Both rows are padded to the full 100 cells, so that a short row can be indexed up to its last
  // cell later.
  m.snapshot[0].resize(100, U' ');
  m.snapshot[1].resize(100, U' ');
  m.texts = common::readMarkFields(simpleWallFields(), m.snapshot);
  // Replaces the raw three cells that the table has just read with the text in metres; it has to
  // come after readMarkFields, which assigns the whole map.
  m.texts[kSimplePitchBox] = pitchText(common::markCells(w1, 38, 3));
  m.seq = shell::trimSpaces(common::markCells(w1, 97, 4));
  return m;
}

void writeSimpleWall(const SimpleWall& m, std::u32string& w1, std::u32string& w2) {
  std::vector<std::u32string> lines = m.snapshot;
  // A mark that was not filled by readSimpleWall has no snapshot, so the rows passed in serve as
  // the base.
  if (lines.size() < 2) lines = {w1, w2};
  common::writeMarkFields(simpleWallFields(), m.texts, lines, 100, {{1, 11, 14}, {1, 35, 40}});
  const std::string pitch = m.text(kSimplePitchBox);
  const std::optional<std::string> cells = pitchCells(pitch);
  // Text that can't be converted to a pitch is laid into the three cells as typed, so that it
  // isn't lost. This runs after writeMarkFields because the table also covers cells 38-40 and
  // would otherwise put the metre text there.
  const std::u32string c = shell::records::codePoints(cells ? *cells : common::fieldCells(pitch, 3, true));
  for (int i = 0; i < 3; ++i) lines[0][std::size_t(37 + i)] = std::size_t(i) < c.size() ? c[std::size_t(i)] : U' ';
  // Only W1 3-96 and W2 3-95 go back: the code letters, SEQ and W2's last cells stay.
  w1.resize(100, U' ');
  w2.resize(100, U' ');
  // The columns count from 1 and the string from 0, so cell 3 is index 2.
  for (int col = 3; col <= 96; ++col) w1[std::size_t(col - 1)] = lines[0][std::size_t(col - 1)];
  for (int col = 3; col <= 95; ++col) w2[std::size_t(col - 1)] = lines[1][std::size_t(col - 1)];
}

// Returns the character to enter, which may differ from the one typed, or nothing to refuse it.
// Typing w in the layers box gives W; typing a digit there gives nothing.
std::optional<char32_t> simpleWallKey(WallKey keyClass, char32_t ch, bool pitchPoint) {
  const bool control = ch == 8 || ch == 9 || ch == 10;
  if (keyClass == WallKey::Mark) {
    // Half-width katakana (U+FF61 to U+FF9F) take one cell and pass; wider characters and Enter
    // don't. The test stands before the upper-casing below, so a mark keeps its small letters.
    if (ch == 13 || (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f))) return std::nullopt;
    return ch;
  }
  if (keyClass == WallKey::Type) {
    if (control || ch == 27 || ch == U' ' || isDigitChar(ch)) return ch;
    return std::nullopt;
  }
  if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
  bool ok = control;
  switch (keyClass) {
    // Storey names are upper-case letters and digits (B1, 1F, R, M1, PH …).
    case WallKey::Storey: ok = ok || ch == U' ' || isDigitChar(ch) || (ch >= U'A' && ch <= U'Z'); break;
    case WallKey::Thickness: ok = ok || ch == 27 || isDigitChar(ch); break;
    case WallKey::Digits: ok = ok || isDigitChar(ch); break;
    // Any one letter: a code other than S, T or W is kept and drawn with no bars.
    case WallKey::Layers: ok = ok || (ch >= U'A' && ch <= U'Z'); break;
    case WallKey::Pitch: ok = ok || ch == 27 || isDigitChar(ch) || (ch == U'.' && pitchPoint); break;
    default: break;
  }
  return ok ? std::optional<char32_t>(ch) : std::nullopt;
}

bool innerBar(std::string_view control) {
  for (const char* c : {"imTxt_Kei(2)", "imTxt_Kei(3)", "imTxt_Pitch(1)", "imTxt_Kei(6)", "imTxt_Kei(7)", "imTxt_Pitch(3)"})
    if (control == c) return true;
  return false;
}

std::string wallDetailPicture(std::string_view control) {
  static const std::pair<int, const char*> pictures[] = {{8, "KK_KaiTate"}, {9, "KK_KaiYoko"},  {10, "KK_KaiNaname"},
                                                         {11, "KK_KonaUe"}, {12, "KK_KonaSita"}, {13, "KK_KonaTate"}};
  // A count box shares the picture of its diameter, whose number is 8 higher: imTxt_Honsuu(3)
  // matches at k = 11 and gives "KK_KonaUe".
  for (auto [k, picture] : pictures)
    if (control == indexedControl("imTxt_Kei", k) || control == indexedControl("imTxt_Honsuu", k - 8)) return picture;
  return "KK_Main";
}

// Blank or unknown codes fall back to double bars and kind 1, so a key always results: "T" with
// "2" gives "swt_t_2", two blanks give "swt_w_1".
std::string wallSectionPicture(std::string_view layers, std::string_view wallKind) {
  const std::string l = shell::trimSpaces(layers), k = shell::trimSpaces(wallKind);
  const char* code = l == "S" ? "s" : l == "T" ? "t" : "w";
  const char* kind = k == "2" ? "2" : k == "3" ? "3" : "1";
  return std::string("swt_") + code + "_" + kind;
}

std::string wallGuideKey(std::string_view c) {
  if (c == "imTxt_Kigou") return "記号";
  if (c == "imTxt_Kai(0)" || c == "imTxt_Kai(1)") return "階(1)";
  if (c == "imTxt_Atsu") return "厚";
  if (c == "imTxt_Haikin") return "SWT";
  if (c == "imtWLType") return "壁種別";
  if (c == "imtPcThick") return "PC厚";
  struct Group {
    std::vector<std::string> boxes;
    const char* key;
  };
  static const std::vector<Group> groups = {
      {{"imTxt_Kei(0)", "imTxt_Kei(1)", "imTxt_Pitch(0)"}, "縦主筋外側"},
      {{"imTxt_Kei(2)", "imTxt_Kei(3)", "imTxt_Pitch(1)"}, "縦主筋内側"},
      {{"imTxt_Kei(4)", "imTxt_Kei(5)", "imTxt_Pitch(2)"}, "横主筋外側"},
      {{"imTxt_Kei(6)", "imTxt_Kei(7)", "imTxt_Pitch(3)"}, "横主筋内側"},
      {{"imTxt_Kei(8)", "imTxt_Kei(9)", "imTxt_Kei(10)", "imTxt_Honsuu(0)", "imTxt_Honsuu(1)", "imTxt_Honsuu(2)"}, "開口補強筋"},
      {{"imTxt_Kei(11)", "imTxt_Kei(12)", "imTxt_Kei(13)", "imTxt_Honsuu(3)", "imTxt_Honsuu(4)", "imTxt_Honsuu(5)"}, "ｺｰﾅｰ補強筋"},
      {{"imTxt_Kei(14)", kSimplePitchBox}, "巾止筋"},
  };
  // Compared as whole names, so "imTxt_Kei(1)" can't match "imTxt_Kei(10)".
  for (const Group& g : groups)
    for (const std::string& b : g.boxes)
      if (c == b) return g.key;
  return {};
}

// The order decides which question comes up, since only the first finding is returned: mark and
// storeys first, thickness last. The mark is changed on the way, as its thickness text is replaced
// by the converted one.
std::optional<WallFinding> simpleWallCheck(SimpleWall& m, const std::vector<std::u32string>& lines,
                                           const std::vector<std::string>& storeys) {
  const auto found = [](const char* key, const char* control) { return WallFinding{key, control}; };
  const std::string mark = m.text("imTxt_Kigou"), low = m.text("imTxt_Kai(0)");
  if (auto f = common::markStoreyCheck("壁", mark, low, m.text("imTxt_Kai(1)"), lines, storeys)) return WallFinding{f->key, f->control};
  // With no mark or no lower storey the thickness is not asked about.
  if (shell::isBlankText(low) || shell::isBlankText(mark)) return std::nullopt;
  try {
    m.texts["imTxt_Atsu"] = common::Int_Text(m.text("imTxt_Atsu"));
  } catch (const std::out_of_range&) {
    // Beyond every thickness: left as typed, and the check reads it as it stands.
  }
  // Zero is recognised by its text, which is why the conversion above has to come first.
  const std::string thickness = shell::trimSpaces(m.text("imTxt_Atsu"));
  if (thickness.empty() || thickness == "0") return found("厚", "imTxt_Atsu");
  return std::nullopt;
}

// The guidance keys are those wallGuideKey returns, spelt alike down to the half-width ｺｰﾅｰ, and
// the check keys are those of the findings. 記号, 階(1) and 厚 occur in both sections with different
// texts, so a lookup needs section and key together.
const std::vector<WallGuideText>& wallGuideTexts() {
  static const std::vector<WallGuideText> texts = {
      {kWallGuideSection, "記号", "壁の記号を入力して下さい。■例：W18、EW15"},
      {kWallGuideSection, "階(1)", "壁のある最下階と最上階を入力して下さい。■一つの階だけのときは最上階は空白にします。"},
      {kWallGuideSection, "厚", "壁厚をmmで入力して下さい。"},
      {kWallGuideSection, "SWT", "配筋を入力して下さい。■S：シングル　W：ダブル　T：千鳥"},
      {kWallGuideSection, "縦主筋外側", "外側の縦主筋の径（２種まで）とピッチ(mm)を入力して下さい。"},
      {kWallGuideSection, "縦主筋内側", "内側の縦主筋の径（２種まで）とピッチ(mm)を入力して下さい。"},
      {kWallGuideSection, "横主筋外側", "外側の横主筋の径（２種まで）とピッチ(mm)を入力して下さい。"},
      {kWallGuideSection, "横主筋内側", "内側の横主筋の径（２種まで）とピッチ(mm)を入力して下さい。"},
      {kWallGuideSection, "開口補強筋", "開口補強筋（縦・横・斜）の径と本数を入力して下さい。"},
      {kWallGuideSection, "ｺｰﾅｰ補強筋", "コーナー補強筋（上・下・縦）の径と本数を入力して下さい。"},
      {kWallGuideSection, "巾止筋", "巾止筋の径とピッチ(ｍ)を入力して下さい。■ピッチは9.99ｍまでです。"},
      {kWallGuideSection, "壁種別", "壁種別を入力して下さい。■1：RC　2：フルPC　3：ハーフPC"},
      {kWallGuideSection, "PC厚", "ハーフPCのPC厚をmmで入力して下さい。"},
      {kWallCheckSection, "記号", "記号が入力されていません。よろしいですか？"},
      {kWallCheckSection, "階(1)", "階の入力に誤りがあります。よろしいですか？"},
      {kWallCheckSection, "厚", "厚が入力されていません。よろしいですか？"},
  };
  return texts;
}

}  // namespace estimator::lists::wall
