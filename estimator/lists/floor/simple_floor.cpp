/*
 * Turns the two sheet rows of a floor mark into texts keyed by box name and back again, and works
 * out what those texts mean for the screen. One field table drives both directions, so a box sits
 * in the same cells when read and when written. The read keeps both rows as a snapshot, and the
 * write lays the box texts over a copy of it. The section picture passes through a text key:
 * sectionPictureKey builds it and sectionDrawing takes it apart, so the two must agree on its
 * form. The pattern, key and check functions work from box texts and names alone.
 */
#include "estimator/lists/floor/simple_floor.h"

#include <algorithm>
#include <stdexcept>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/floor/floor_form.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::floor {

namespace {

using common::MarkControl;
using common::MarkField;
using common::MarkShown;
using K = MarkControl;
using S = MarkShown;

MarkField box(std::string control, std::string column, int line, int first, int width, bool right, S shown, K kind = K::Text) {
  return MarkField{std::move(control), std::move(column), line, first, width, kind, right, shown};
}

// Lists the fixed boxes first, then three boxes for each of the six bar groups on both faces.
// Lines count from 0 and cells from 1.
std::vector<MarkField> makeSimpleFields() {
  std::vector<MarkField> f = {
      box("Cmb_Bui", "部位", 0, 3, 1, false, S::AsIs, K::Formwork),
      box("imTxt_Kigou", "記号", 0, 4, 8, false, S::Trimmed),
      box("imTxt_Kai(0)", "階１", 0, 12, 2, false, S::AsIs),
      box("imTxt_Kai(1)", "階２", 0, 14, 2, false, S::AsIs),
      box("imTxt_Haikin", "ＳＷＥ", 0, 17, 1, false, S::Trimmed),
      box("imtSlbType", "床種別", 0, 18, 1, false, S::Trimmed),
      box("imtKakari", "かかり代", 0, 19, 2, true, S::Trimmed),
      box("imtMinusThick", "減厚分", 0, 21, 3, true, S::Trimmed),
      box("imTxt_Atsu", "厚", 1, 4, 4, true, S::Trimmed),
      box("Cmb_Katawaku", "型枠種別", 1, 16, 1, false, S::AsIs, K::Formwork),
      box("imTxt_Katamoti", "片持指示", 1, 17, 1, false, S::AsIs),
      box("CmbWire", "メッシュ材種", 1, 18, 1, false, S::Trimmed, K::Formwork),
      box("imtOmuniaThick", "オムニア厚", 1, 21, 3, true, S::Trimmed),
  };
  const std::vector<std::string> top = barPositions(false), bottom = barPositions(true);
  for (int k = 0; k < 6; ++k)
    for (int face = 0; face < 2; ++face) {
      // The face also serves as the row: top bars lie in the first row and bottom bars in the
      // second, at the same cells. From base c a group takes c+1 to c+2 and c+4 to c+5 for the
      // diameters and c+6 to c+8 for the pitch; no field here covers c+3.
      const int c = barPositionCell(k);
      const std::string& prefix = (face == 0 ? top : bottom)[std::size_t(k)];
      f.push_back(box(keiBox(k, face, 0), prefix + "径１", face, c + 1, 2, true, S::AsIs));
      f.push_back(box(keiBox(k, face, 1), prefix + "径２", face, c + 4, 2, true, S::AsIs));
      f.push_back(box(pitchBox(k, face), prefix + "ピッチ", face, c + 6, 3, true, S::Trimmed));
    }
  return f;
}

std::string trimmed(std::string_view s) { return shell::trimSpaces(s); }

}  // namespace

// Four diameter boxes belong to a group, two to a face: group 2, face 1, bar 0 gives 4*2 + 2*1 +
// 0, so "imTxt_Kei(10)". The pitch box of the same group and face is 2*2 + 1, "imTxt_Pitch(5)".
std::string keiBox(int group, int face, int bar) { return "imTxt_Kei(" + std::to_string(4 * group + 2 * face + bar) + ")"; }
std::string pitchBox(int group, int face) { return "imTxt_Pitch(" + std::to_string(2 * group + face) + ")"; }

const std::vector<MarkField>& simpleFloorFields() {
  // Built on the first call and kept, so the returned reference stays valid for the rest of the
  // run.
  static const std::vector<MarkField> fields = makeSimpleFields();
  return fields;
}

std::string SimpleFloor::text(std::string_view b) const {
  // A box that is not in the map reads as blank, and the lookup adds no entry, unlike the [] used
  // when reading and writing.
  const auto it = boxes.find(b);
  return it == boxes.end() ? std::string() : it->second;
}

SimpleFloor readSimpleFloor(const std::u32string& s1, const std::u32string& s2) {
  SimpleFloor m;
  // The snapshot must hold the rows as they came, since writeSimpleFloor takes from it the cells
  // no box covers.
  m.snapshot = {s1, s2};
  m.boxes = common::readMarkFields(simpleFloorFields(), m.snapshot);
  const std::string part = trimmed(m.boxes["Cmb_Bui"]);
  // The box holds the list entry instead of the code from here on; writeSimpleFloor turns it back.
  m.boxes["Cmb_Bui"] = part == "T" ? kFloorFootingEntry : part.empty() ? kFloorSlabEntry : part;
  // This "W" exists only in the box, not in the snapshot. Unless clearPatternOfUnnamedMark removes
  // it first, writing would put it into the row of an unnamed mark.
  if (trimmed(m.boxes["imTxt_Kigou"]).empty() && trimmed(m.boxes["imTxt_Haikin"]).empty()) m.boxes["imTxt_Haikin"] = "W";
  return m;
}

void writeSimpleFloor(const SimpleFloor& mark, std::u32string& s1, std::u32string& s2) {
  std::vector<std::u32string> lines = mark.snapshot;
  // A mark that was never read has an empty snapshot; both rows must exist before the fields are
  // written.
  lines.resize(2);
  // Works on a copy, so the mark's own boxes keep the entries shown on the screen.
  common::MarkTexts texts = mark.boxes;
  // The element's entries write their code; a code the list lacks stays as it was typed.
  const std::string part = texts["Cmb_Bui"];
  texts["Cmb_Bui"] = part == kFloorFootingEntry ? "T" : part == kFloorSlabEntry ? " " : part;
  common::writeMarkFields(simpleFloorFields(), texts, lines, kFloorCells, {{1, 3, 3}, {1, 12, 15}, {1, 93, 95}});
  // Only the mark's input cells go back: the code letters and SEQ are the sheet's.
  for (int c = 3; c <= 132; ++c) s1[std::size_t(c - 1)] = lines[0][std::size_t(c - 1)];
  for (int c = 3; c <= 131; ++c) s2[std::size_t(c - 1)] = lines[1][std::size_t(c - 1)];
}

void clearPatternOfUnnamedMark(SimpleFloor& mark) {
  // Tests only the mark's name: a pattern typed by the user goes as well while the name is blank.
  if (trimmed(mark.text("imTxt_Kigou")).empty()) mark.boxes["imTxt_Haikin"] = "";
}

// Blank becomes "B" and an unknown pattern letter becomes "W" on a straight slab; on a cantilever
// everything but "S" and "X" shares "BWE". A slab with cantilever "2", pattern "W" and kind 3
// gives "K_Slab_BWE_3".
std::string sectionPictureKey(std::string_view part, std::string_view cantilever, std::string_view swe,
                              std::string_view slabKind) {
  const std::string k = trimmed(cantilever), p = trimmed(swe);
  // Only a single character 1 to 5 makes a cantilever; blank or anything else falls through to the
  // straight pictures.
  const bool isCantilever = k.size() == 1 && k[0] >= '1' && k[0] <= '5';
  if (isFootingSlab(part)) {
    if (isCantilever) return p == "S" ? "K_Sban_S" : p == "X" ? "K_Sban_X" : "K_Sban_BWE";
    return "Sban_" + std::string(p.empty() ? "B" : p == "S" || p == "E" || p == "X" ? p : "W");
  }
  const int kind = slabKindOf(trimmed(slabKind));
  // Kinds outside 1 to 6 use the picture of kind 1, so the key names one of six kinds.
  const std::string n = std::to_string(kind >= 1 && kind <= 6 ? kind : 1);
  if (isCantilever) return "K_Slab_" + std::string(p == "S" ? "S" : p == "X" ? "X" : "BWE") + "_" + n;
  return "Slab_" + std::string(p.empty() ? "B" : p == "S" || p == "E" || p == "X" ? p : "W") + "_" + n;
}

// Expects a key from sectionPictureKey; if fewer than five characters follow the optional "K_",
// substr throws. "K_Slab_BWE_3" splits into cantilever, slab, pattern "BWE" and kind 3, which
// gives overlay 0*6 + 3 - 1 + 30 = 32.
SectionDrawing sectionDrawing(std::string_view key) {
  SectionDrawing d;
  const bool cantilever = key.starts_with("K_");
  // "K_" has to go first, because the footing test and the five-character cut both count from the
  // picture name.
  std::string_view rest = cantilever ? key.substr(2) : key;
  const bool footing = rest.starts_with("Sban_");
  rest = rest.substr(5);  // past "Sban_" / "Slab_"
  const std::size_t us = rest.find('_');
  const std::string pattern(rest.substr(0, us));
  // Footing keys carry no kind, so the missing second underscore means kind 1.
  const int kind = us == std::string_view::npos ? 1 : slabKindOf(rest.substr(us + 1));
  // Blank is the code slabBars draws as bent bars and cantileverBars as a double layer, so it
  // serves for both "B" and "BWE".
  const std::string swe = pattern == "B" || pattern == "BWE" ? " " : pattern;
  if (cantilever) {
    d.picture = footing ? CardPicture::FootingCantilever : CardPicture::Cantilever;
    d.cantilever = cantileverBars(footing, swe);
  } else {
    d.picture = footing ? CardPicture::Footing : CardPicture::Straight;
    d.bars = slabBars(PictureFace::Card, footing, swe);
  }
  // slabKindOverlay only asks whether the cantilever text is blank, so "1" stands for any of the
  // five shapes.
  if (!footing) d.overlay = slabKindOverlay(cantilever ? "1" : "", swe, kind);
  return d;
}

bool barBoxEnabled(std::string_view swe, int group, int face) {
  const std::string p = trimmed(swe);
  // Groups 0 to 2 are the short side and 3 to 5 the long side, so 0 and 3 are the two end groups.
  const bool end = group == 0 || group == 3;
  if (p.empty() || p == "E") return true;
  if (p == "X") return false;
  if (p == "S") return face == 0 && !end;
  return !end;
}

bool barGroupPassedOver(std::string_view swe, int group) {
  const std::string p = trimmed(swe);
  // Only the two patterns whose column strip the order leaves out: any other code keeps it.
  return group == 2 && (p == "S" || p == "W");
}

std::optional<char32_t> simpleFloorKey(std::string_view b, char32_t ch) {
  // Matches a plain name or an indexed one: "imTxt_Kai" accepts "imTxt_Kai(1)". The parenthesis
  // keeps a longer name with the same beginning from matching.
  const auto is = [&b](std::string_view name) { return b == name || b.starts_with(std::string(name) + "("); };
  if (is("imTxt_Kigou")) {
    if (ch == 13) return std::nullopt;
    // Of the characters beyond ASCII only the half-width katakana range is taken.
    if (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f)) return std::nullopt;
    return ch;  // the mark keeps its case
  }
  // 部位 is chosen from its list: Enter moves on, no other key is taken, not even Backspace.
  if (is("Cmb_Bui")) return ch == 13 ? std::optional(ch) : std::nullopt;
  // Comes before the tests below, which list capitals only: a typed "w" reaches the pattern box as
  // "W".
  if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
  // Backspace, Tab and line feed pass in every box not handled above. Enter (13) is not among
  // them, so digit-only boxes refuse it.
  if (ch >= 8 && ch <= 10) return ch;
  const bool digit = ch >= U'0' && ch <= U'9';
  bool ok = false;
  if (is("imTxt_Kai")) ok = digit || ch == U' ' || std::u32string_view(U"BFPR").find(ch) != std::u32string_view::npos;
  else if (is("imTxt_Atsu") || is("imTxt_Pitch") || is("imTxt_Kei")) ok = digit;
  else if (is("imTxt_Katamoti")) ok = ch >= U'1' && ch <= U'5';
  else if (is("Cmb_Katawaku")) ok = digit || (ch >= U'A' && ch <= U'Z') || ch == 13;
  else if (is("imTxt_Haikin")) ok = std::u32string_view(U"ESWX").find(ch) != std::u32string_view::npos;
  else if (is("imtSlbType") || is("imtKakari") || is("imtMinusThick") || is("imtOmuniaThick")) ok = digit || ch == U' ' || ch == 27;
  else if (is("CmbWire")) ok = ch == U'4' || ch == U'5' || ch == U'6' || ch == U' ' || ch == 13;
  else ok = true;
  return ok ? std::optional(ch) : std::nullopt;
}

// Stops at the first finding, in the order name, lowest storey, highest storey, thickness. The
// thickness box may be rewritten on the way, which is why the mark is not const.
std::optional<SimpleFloorFinding> simpleFloorCheck(SimpleFloor& mark, const std::vector<std::u32string>& lines,
                                                   const std::vector<std::string>& storeys) {
  const std::string sign = trimmed(mark.text("imTxt_Kigou")), from = trimmed(mark.text("imTxt_Kai(0)")),
                    to = trimmed(mark.text("imTxt_Kai(1)"));
  if (sign.empty() && common::HiddenFieldChk("床", 4, 11, lines) == 1) return SimpleFloorFinding{"記号", "imTxt_Kigou"};
  if (from.empty() && common::HiddenFieldChk("床", 12, 13, lines) == 1) return SimpleFloorFinding{"階(1)", "imTxt_Kai(0)"};
  if (!common::storeyListed(storeys, from)) return SimpleFloorFinding{"階(1)", "imTxt_Kai(0)"};
  if (!to.empty()) {
    // Both storey boxes share one question key; only the box to focus tells them apart.
    if (!common::storeyListed(storeys, to)) return SimpleFloorFinding{"階(1)", "imTxt_Kai(1)"};
    // Storeys are compared by their place in the list, not by name, so the list must run from
    // lowest to highest. Entry 0 is skipped. With "2" at place 2 and "3" at place 3, a range from
    // "3" to "2" is a finding, while equal storeys pass.
    const auto position = [&storeys](const std::string& name) {
      for (std::size_t i = 1; i < storeys.size(); ++i)
        if (trimmed(storeys[i]) == name) return i;
      return storeys.size();
    };
    if (position(to) < position(from)) return SimpleFloorFinding{"階(1)", "imTxt_Kai(1)"};
  }
  // Thickness is only demanded once the mark has both a name and a lowest storey.
  if (!sign.empty() && !from.empty()) {
    std::string& thick = mark.boxes["imTxt_Atsu"];
    try {
      thick = common::Int_Text(thick);
    } catch (const std::out_of_range&) {
      // Too large for a whole number: checked as typed.
    }
    const std::string t = trimmed(thick);
    if (t.empty() || t == "0") return SimpleFloorFinding{"厚", "imTxt_Atsu"};
  }
  return std::nullopt;
}

// The keys under "C床ﾘｽﾄ" are the ones simpleFloorCheck returns, so a new finding there needs its
// question here too.
const std::vector<FloorGuideText>& floorGuideTexts() {
  static const std::vector<FloorGuideText> texts = {
      {"G床ﾘｽﾄ", "部位", "スラブか礎版かを選びます。"},
      {"G床ﾘｽﾄ", "記号", "床の記号を入力します（8文字まで）。"},
      {"G床ﾘｽﾄ", "階(1)", "この記号の床がある最下階と最上階を入力します。■1階だけのときは最上階を空けます。"},
      {"G床ﾘｽﾄ", "厚", "床の厚さを mm で入力します。"},
      {"G床ﾘｽﾄ", "片持指示", "片持ち床のとき、その形（1～5）を入力するか下のボタンで選びます。"},
      {"G床ﾘｽﾄ", "型枠種別", "型枠の種別を選びます。空白は型枠種別 1 です。"},
      {"G床ﾘｽﾄ", "SWE", "配筋を入力します。■空白:ベンド S:シングル W:ダブル E:ベンドなし X:無筋"},
      {"G床ﾘｽﾄ", "短辺方向上端端部", "短辺方向 上端 端部の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "短辺方向下端端部", "短辺方向 下端 端部の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "短辺方向上端中央", "短辺方向 上端 中央の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "短辺方向下端中央", "短辺方向 下端 中央の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "短辺方向上端柱列", "短辺方向 上端 柱列の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "短辺方向下端柱列", "短辺方向 下端 柱列の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "長辺方向上端端部", "長辺方向 上端 端部の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "長辺方向下端端部", "長辺方向 下端 端部の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "長辺方向上端中央", "長辺方向 上端 中央の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "長辺方向下端中央", "長辺方向 下端 中央の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "長辺方向上端柱列", "長辺方向 上端 柱列の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "長辺方向下端柱列", "長辺方向 下端 柱列の鉄筋の径とピッチです。"},
      {"G床ﾘｽﾄ", "床種別", "床の種別（1～7）を入力するかボタンで選びます。"},
      {"G床ﾘｽﾄ", "かかり代", "デッキ・ハーフPC板のかかり代を mm で入力します。■空白は計算条件の値です。"},
      {"G床ﾘｽﾄ", "減厚分", "デッキの減厚分を mm で入力します。■空白は計算条件の値です。"},
      {"G床ﾘｽﾄ", "オムニア厚", "ハーフPC板の厚さを mm で入力します。■空白は計算条件の値です。"},
      {"G床ﾘｽﾄ", "メッシュ材種", "溶接金網を使うとき、その種類を選びます。"},
      {"C床ﾘｽﾄ", "記号", "記号が入力されていません。■このまま進みますか？"},
      {"C床ﾘｽﾄ", "階(1)", "階の入力が正しくありません。■このまま進みますか？"},
      {"C床ﾘｽﾄ", "厚", "厚さが入力されていません。■このまま進みますか？"},
  };
  return texts;
}

}  // namespace estimator::lists::floor
