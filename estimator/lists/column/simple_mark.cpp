/*
 * Carries one column mark between its two fixed-cell sheet rows and a map of box texts, and holds
 * the key, storey, enabling and check rules for those boxes. One field table drives both
 * directions: reading slices the rows by it and keeps a snapshot of the raw cells, and writing
 * lays the fields over that snapshot before copying the result into the rows. A mark therefore has
 * to be read before it is written. The remaining functions work on the texts alone, except the
 * check, which also looks at the written-back rows and may rewrite the section sizes in the mark.
 */
#include "estimator/lists/column/simple_mark.h"

#include <algorithm>

#include "estimator/lists/common/kani_check.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::column {

namespace {

namespace rec = shell::records;
using LD = SimpleLoad;
using WR = SimpleWrite;

// Reading and writing must agree on this length: C2's half of the snapshot starts at index 105. In
// C1 the cells after it, 106-109, hold SEQ.
constexpr int kSnapshotCells = 105;

// Cells count from 1. A cell past the line's end or holding 0 reads as a space, so the result has
// exactly `width` characters even for a short or empty row.
std::u32string rowCells(const std::u32string& line, int first, int width) {
  std::u32string out;
  for (int c = first; c < first + width; ++c) {
    const std::size_t at = std::size_t(c - 1);
    out.push_back(at < line.size() && line[at] != 0 ? line[at] : U' ');
  }
  return out;
}

// A text in `width` cells, cut to its first characters, padded on the right or the left.
std::u32string fitted(std::string_view text, int width, bool right) {
  // Width is counted in code points, not UTF-8 bytes, so a cut cannot split a character. The cut
  // must precede the padding, whose unsigned subtraction would wrap for a longer text.
  std::u32string t = rec::codePoints(text);
  if (int(t.size()) > width) t.resize(std::size_t(width));
  const std::u32string pad(std::size_t(width) - t.size(), U' ');
  return right ? pad + t : t + pad;
}

// Overwrites from cell `first` on and leaves the other cells alone; a line that is too short is
// first filled with blanks up to the text's end.
void putGrowing(std::u32string& line, int first, const std::u32string& text) {
  if (line.size() < std::size_t(first - 1 + int(text.size()))) line.resize(std::size_t(first - 1) + text.size(), U' ');
  for (std::size_t i = 0; i < text.size(); ++i) line[std::size_t(first - 1) + i] = text[i];
}

}  // namespace

const std::vector<SimpleField>& simpleFields() {
  // Cells count from 1 and the ranges do not overlap: 断面短辺 is C1 cells 18-21, 断面長辺 22-25. Cell 17,
  // the shape, is left out because a flag holds it, not a text.
  static const std::vector<SimpleField> fields{
      {"imTxt_Kigou", "記号", 0, 3, 8, LD::RightTrimmed, WR::Left},
      {"imTxt_Kai(0)", "階１", 0, 11, 2, LD::AsStored, WR::Left},
      {"imTxt_Kai(1)", "階２", 0, 13, 2, LD::AsStored, WR::Left},
      {"imTxt_Danmen(0)", "断面短辺", 0, 18, 4, LD::Trimmed, WR::Right},
      {"imTxt_Danmen(1)", "断面長辺", 0, 22, 4, LD::Trimmed, WR::Right},
      {"imTxt_Kei(0)", "主筋１径", 0, 27, 2, LD::AsStored, WR::Right},
      {"imTxt_Honsuu(0)", "主筋１本数", 0, 29, 2, LD::AsStored, WR::Right},
      {"imTxt_Kei(1)", "主筋２径", 0, 32, 2, LD::AsStored, WR::Right},
      {"imTxt_Honsuu(1)", "主筋２本数", 0, 34, 2, LD::AsStored, WR::Right},
      {"imtPType", "柱種別", 1, 15, 1, LD::Trimmed, WR::Left},
      {"imTxt_Shiji", "補強１指示", 0, 44, 1, LD::Trimmed, WR::Left},
      {"imTxt_Kei(5)", "補強１径", 0, 46, 2, LD::AsStored, WR::Right},
      {"imTxt_Nagasa(3)", "補強１長さ", 0, 48, 4, LD::Trimmed, WR::Right},
      {"imTxt_Honsuu(2)", "補強１本数", 0, 52, 2, LD::AsStored, WR::Right},
      {"imTxt_Type(0)", "フープ一般タイプ", 0, 54, 1, LD::Trimmed, WR::Left},
      {"imTxt_Kei(2)", "フープ一般径", 0, 56, 2, LD::AsStored, WR::Right},
      {"imTxt_Pitch(0)", "フープ一般ピッチ", 0, 58, 3, LD::Trimmed, WR::Right},
      {"imTxt_Nagasa(0)", "フープ一般長さ", 0, 61, 5, LD::Trimmed, WR::Right},
      {"imTxt_Type(1)", "フープ仕口タイプ", 0, 67, 1, LD::Trimmed, WR::Left},
      {"imTxt_Kei(3)", "フープ仕口径", 0, 69, 2, LD::AsStored, WR::Right},
      {"imTxt_Pitch(1)", "フープ仕口ピッチ", 0, 71, 3, LD::Trimmed, WR::Right},
      {"imTxt_Nagasa(1)", "フープ仕口長さ", 0, 74, 5, LD::Trimmed, WR::Right},
      {"imTxt_Type(2)", "ダイヤタイプ", 0, 80, 1, LD::Trimmed, WR::Left},
      {"imTxt_Kei(4)", "ダイヤ径", 0, 82, 2, LD::AsStored, WR::Right},
      {"imTxt_Pitch(2)", "ダイヤピッチ", 0, 84, 3, LD::Trimmed, WR::Right},
      {"imTxt_Nagasa(2)", "ダイヤ長さ", 0, 87, 5, LD::Trimmed, WR::Right},
  };
  return fields;
}

// The name must match exactly, index included. Other names, the round check box among them, give
// nullptr; a found pointer stays valid because the table is static and const.
const SimpleField* simpleField(std::string_view control) {
  for (const SimpleField& f : simpleFields())
    if (f.control == control) return &f;
  return nullptr;
}

std::string SimpleMark::text(std::string_view control) const {
  const auto it = texts.find(control);
  return it == texts.end() ? std::string() : it->second;
}

SimpleMark readSimpleMark(const std::u32string& c1, const std::u32string& c2) {
  SimpleMark m;
  m.snapshot = rowCells(c1, 1, kSnapshotCells) + rowCells(c2, 1, kSnapshotCells);
  m.seq = shell::trimSpaces(rec::utf8Text(rowCells(c1, 106, 4)));
  // Either case counts as round, but writing back puts a capital "R".
  const std::u32string shape = rowCells(c1, 17, 1);
  m.circular = shape == U"R" || shape == U"r";
  for (const SimpleField& f : simpleFields()) {
    const std::string raw = rec::utf8Text(rowCells(f.line == 0 ? c1 : c2, f.first, f.width));
    // AsStored keeps the padding, so a storey " 3" stays two characters, while a Trimmed size "
    // 600" becomes "600".
    m.texts[std::string(f.control)] = f.load == LD::AsStored ? raw : f.load == LD::Trimmed ? shell::trimSpaces(raw) : shell::trimRight(raw);
  }
  return m;
}

// The snapshot must hold at least 105 cells, as readSimpleMark gives it, because the second substr
// throws when it starts past the end.
void writeSimpleMark(const SimpleMark& m, std::u32string& c1, std::u32string& c2) {
  // The snapshot's cells first, then the shown fields over them.
  std::u32string one = m.snapshot.substr(0, kSnapshotCells), two = m.snapshot.substr(kSnapshotCells, kSnapshotCells);
  one.resize(kSnapshotCells, U' ');
  two.resize(kSnapshotCells, U' ');
  // Alignment is renewed even for a text nobody edited: a size stored as "600 " is read as "600"
  // and goes back as " 600".
  for (const SimpleField& f : simpleFields()) putGrowing(f.line == 0 ? one : two, f.first, fitted(m.text(f.control), f.width, f.write == WR::Right));
  putGrowing(one, 17, m.circular ? U"R" : U" ");
  // The C2 cells without a field are blanks whatever the snapshot holds.
  static constexpr int kNoField[][2] = {{13, 14}, {16, 25}, {31, 35}, {54, 54}, {58, 60}, {66, 67}, {71, 73}, {79, 79}, {92, 103}};
  // Ranges are inclusive. Cell 15, between the first two, is spared because it holds the column
  // kind just written.
  for (const auto& range : kNoField)
    for (int c = range[0]; c <= range[1]; ++c) two[std::size_t(c - 1)] = U' ';
  for (std::u32string* line : {&c1, &c2})
    if (line->size() < 109) line->resize(109, U' ');
  // Starting at 3 keeps the code letters in cells 1-2, and stopping at 105 keeps SEQ. C2 stops one
  // cell earlier, so its cell 105 stays as the row has it.
  for (int c = 3; c <= 105; ++c) c1[std::size_t(c - 1)] = one[std::size_t(c - 1)];
  for (int c = 3; c <= 104; ++c) c2[std::size_t(c - 1)] = two[std::size_t(c - 1)];
}

std::optional<char32_t> simpleKey(SimpleKey keyClass, char32_t typed) {
  if (typed < 0x20 || typed == 0x7f) return std::nullopt;
  if (keyClass == SimpleKey::Mark) {
    // Half-width katakana (U+FF61 to U+FF9F) pass although they lie above ASCII; a full-width "Ａ"
    // is refused.
    if (typed > 0x7e && !(typed >= 0xff61 && typed <= 0xff9f)) return std::nullopt;  // double-byte
    return typed;
  }
  // Runs after the mark class has returned, so "c1" typed in a mark keeps its case while a
  // storey's "b" becomes "B".
  const char32_t c = typed >= U'a' && typed <= U'z' ? typed - 32 : typed;
  const bool digit = c >= U'0' && c <= U'9';
  bool taken = false;
  switch (keyClass) {
    case SimpleKey::Storey: taken = digit || c == U' ' || c == U'B' || c == U'F' || c == U'P'; break;
    case SimpleKey::HoopType: taken = (c >= U'A' && c <= U'Q') || c == U'X' || c == U'Z'; break;
    case SimpleKey::Instruction: taken = c == U' ' || c == U'H' || c == U'L'; break;
    case SimpleKey::Kind: taken = digit || c == U' '; break;
    case SimpleKey::Digits: taken = digit; break;
    case SimpleKey::Mark: break;
  }
  return taken ? std::optional<char32_t>(c) : std::nullopt;
}

std::string normaliseStorey(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  // "3" gives " 3", "12" stays, and "123" is not cut. The empty test is needed because all_of is
  // true for an empty text.
  if (!t.empty() && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return t.size() >= 2 ? t : " " + t;
  // Starts from the untrimmed text, so "f" becomes "F " but " f" becomes " F" without padding.
  // Bytes outside a-z, including those of multi-byte characters, pass unchanged.
  std::string up(text);
  for (char& ch : up)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 32);
  if (up == "F" || up == "R") up += ' ';
  return up;
}

bool simpleControlEnabled(const SimpleMark& m, std::string_view control) {
  if (control == "imTxt_Danmen(1)") return !m.circular;
  // Length box i follows type box i. "imTxt_Nagasa(3)", the additional bar's length, has no type
  // and falls through to enabled.
  for (int i = 0; i < 3; ++i)
    if (control == "imTxt_Nagasa(" + std::to_string(i) + ")") return m.text("imTxt_Type(" + std::to_string(i) + ")") == "Z";
  if (control == "imTxt_Kei(4)" || control == "imTxt_Pitch(2)") return m.text("imTxt_Type(2)") != "X";
  return true;
}

std::optional<SimpleFinding> simpleCheck(SimpleMark& m, const std::vector<std::u32string>& lines,
                                         const std::vector<std::string>& storeys) {
  const auto found = [](const char* key, const char* control) { return SimpleFinding{key, control}; };
  const std::string mark = m.text("imTxt_Kigou"), lowest = m.text("imTxt_Kai(0)"), highest = m.text("imTxt_Kai(1)");
  // A blank mark is not a finding by itself; HiddenFieldChk over the mark's cells 3-10 must also
  // return 1. The next check does the same for the lowest storey, cells 11-12.
  if (shell::isBlankText(mark) && common::HiddenFieldChk("柱", 3, 10, lines) == 1) return found("記号", "imTxt_Kigou");
  if (shell::isBlankText(lowest) && common::HiddenFieldChk("柱", 11, 12, lines) == 1) return found("階(1)", "imTxt_Kai(0)");
  if (!common::storeyListed(storeys, lowest)) return found("階(1)", "imTxt_Kai(0)");
  if (!shell::isBlankText(highest)) {
    // Findings on the highest storey share the lowest's question key; only the box to focus
    // differs.
    if (!common::storeyListed(storeys, highest)) return found("階(1)", "imTxt_Kai(1)");
    // Positions count from entry 1; a storey not found there comes after the last.
    const auto position = [&storeys](std::string_view s) {
      const std::string t = shell::trimSpaces(s);
      for (std::size_t i = 1; i < storeys.size(); ++i)
        if (shell::trimSpaces(storeys[i]) == t) return int(i);
      return int(storeys.size());
    };
    // Relies on the list running from the lowest storey up: with B1, 1, 2 at entries 1-3, lowest 2
    // and highest B1 compare as 1 < 3 and are found. Equal storeys pass.
    if (position(highest) < position(lowest)) return found("階(1)", "imTxt_Kai(1)");
  }
  if (!shell::isBlankText(mark) && !shell::isBlankText(lowest)) {
    // The rewriting comes first because `none` knows only blank and exactly "0". It stays in the
    // mark even when a finding follows, and is skipped while the mark or lowest storey is blank.
    for (const char* box : {"imTxt_Danmen(0)", "imTxt_Danmen(1)"}) m.texts[box] = common::Int_Text(m.text(box));
    const auto none = [](const std::string& s) { return shell::isBlankText(s) || shell::trimSpaces(s) == "0"; };
    if (none(m.text("imTxt_Danmen(0)"))) return found("断面Ｘ方向", "imTxt_Danmen(0)");
    // A round section needs only the first size, its diameter; the second box is disabled then.
    if (!m.circular && none(m.text("imTxt_Danmen(1)"))) return found("断面Ｙ方向", "imTxt_Danmen(1)");
  }
  return std::nullopt;
}

// The "C柱ﾘｽﾄ" keys must equal the ones simpleCheck returns, down to the full-width "Ｘ" and "Ｙ".
// "記号" and "階(1)" occur under both sections, so a key identifies a text only together with its
// section.
const std::vector<GuideText>& columnGuideTexts() {
  static const std::vector<GuideText> texts{
      {"G柱ﾘｽﾄ", "記号", "柱の記号を入力。■英数字8文字以内"},
      {"G柱ﾘｽﾄ", "階(1)", "この記号の柱がある最下階と最上階を入力。■1階だけなら最上階は空白"},
      {"G柱ﾘｽﾄ", "断面寸法", "断面のX方向とY方向の寸法(mm)を入力。■円柱は直径■Yが空白ならXと同じ"},
      {"G柱ﾘｽﾄ", "形状", "円柱のときチェック"},
      {"G柱ﾘｽﾄ", "主筋①", "主筋①の径と本数を入力"},
      {"G柱ﾘｽﾄ", "主筋②", "主筋②の径と本数を入力"},
      {"G柱ﾘｽﾄ", "ﾌｰﾌﾟ筋(一般)", "一般部のフープ筋のタイプ、径、ピッチを入力。■タイプは右の絵から選択■長さはタイプZのとき"},
      {"G柱ﾘｽﾄ", "ﾌｰﾌﾟ筋(仕口)", "仕口部のフープ筋のタイプ、径、ピッチを入力。■タイプは右の絵から選択■長さはタイプZのとき"},
      {"G柱ﾘｽﾄ", "ﾀﾞｲﾔﾌｰﾌﾟ", "ダイヤフープ筋のタイプ、径、ピッチを入力。■タイプXは径とピッチなし"},
      {"G柱ﾘｽﾄ", "補強筋①", "補強筋の指示(H、L)、径、長さ(mm)、本数を入力"},
      {"G柱ﾘｽﾄ", "柱種別", "柱種別を入力。■1：RC ■2：フルPC■3：ハーフPC ■4：SRC ■5：S■無入力時はRC"},
      {"C柱ﾘｽﾄ", "記号", "記号が入力されていません。■このまま続けますか？"},
      {"C柱ﾘｽﾄ", "階(1)", "階の入力が正しくありません。■このまま続けますか？"},
      {"C柱ﾘｽﾄ", "断面Ｘ方向", "断面のX方向の寸法が入力されていません。■このまま続けますか？"},
      {"C柱ﾘｽﾄ", "断面Ｙ方向", "断面のY方向の寸法が入力されていません。■このまま続けますか？"},
  };
  return texts;
}

}  // namespace estimator::lists::column
