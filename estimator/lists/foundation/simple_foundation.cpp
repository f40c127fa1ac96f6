/*
 * Holds the rules of the simple entry screen for one foundation mark, which takes up two lines of
 * the sheet. A field table ties each control to its line and cells; reading turns the two lines
 * into texts by control name, and writing puts the texts back through the same table. The shape,
 * as entry 1 to 10 for the letters A to J or 0 for none, decides which boxes are enabled and which
 * guide picture goes with a control. The check works on the texts and the shape letter, and
 * reports the first finding as a message key and a control.
 */
#include "estimator/lists/foundation/simple_foundation.h"

#include <algorithm>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/foundation/foundation_form.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::foundation {

namespace {

using common::MarkControl;
using common::MarkField;
using common::MarkShown;

using common::indexedControl;

std::vector<MarkField> makeSimpleFields() {
  using K = MarkControl;
  using S = MarkShown;
  std::vector<MarkField> f = {
      {"imTxt_Kigou", "記号", 0, 3, 8, K::Text, false, S::RightTrimmed},
      {"imTxt_Kai", "階１", 0, 11, 2, K::Text, false, S::RightTrimmed},
      {"imTxt_Keijou", "形状コード", 0, 17, 1, K::Text, false, S::Trimmed},
      {"imTxt_Tanbu", "端部ベース", 0, 18, 3, K::Text, true, S::Trimmed},
      {"imTxt_Danmen(0)", "断面短辺１", 0, 32, 5, K::Text, true, S::Trimmed},
      {"imTxt_Danmen(1)", "断面長辺１", 0, 37, 5, K::Text, true, S::Trimmed},
      {"imTxt_Danmen(2)", "断面高さ１", 0, 42, 4, K::Text, true, S::Trimmed},
      {"imTxt_Danmen(3)", "断面短辺２", 1, 32, 5, K::Text, true, S::Trimmed},
      {"imTxt_Danmen(4)", "断面長辺２", 1, 37, 5, K::Text, true, S::Trimmed},
      {"imTxt_Danmen(5)", "断面高さ２", 1, 42, 4, K::Text, true, S::Trimmed},
      {"imTxt_Danmen(6)", "断面高さ３", 0, 46, 4, K::Text, true, S::Trimmed},
      {"SSCheck_Stirrup", "縦筋指示", 1, 3, 1, K::Check, false, S::AsIs},
  };
  const auto box = [&f](std::string control, const char* column, int line, int first, int width) {
    f.push_back({std::move(control), column, line, first, width, K::Text, true, S::Trimmed});
  };
  // The base bars: 径①, 径②, ピッチ, 本数 of four lines.
  struct Base {
    const char* set;
    const char* side;
    int line, cell;
  };
  const Base bases[] = {{"１", "短辺", 0, 51}, {"２", "短辺", 1, 51}, {"１", "長辺", 0, 62}, {"２", "長辺", 1, 62}};
  for (int i = 0; i < 4; ++i) {
    const Base& b = bases[i];
    const std::string c = std::string("ベース") + b.set + b.side;
    box(indexedControl("imTxt_Kei", 2 * i), (c + "径1").c_str(), b.line, b.cell, 2);
    box(indexedControl("imTxt_Kei", 2 * i + 1), (c + "径2").c_str(), b.line, b.cell + 3, 2);
    box(indexedControl("imTxt_Pitch", i), (c + "ピッチ").c_str(), b.line, b.cell + 5, 3);
    box(indexedControl("imTxt_Honsuu", i), (c + "本数").c_str(), b.line, b.cell + 8, 2);
  }
  box("imTxt_Kei(8)", "ハカマ短辺径", 0, 78, 2);
  box("imTxt_Pitch(4)", "ハカマ短辺ピッチ", 0, 80, 3);
  box("imTxt_Honsuu(4)", "ハカマ短辺本数", 0, 83, 2);
  box("imTxt_Kei(9)", "ハカマ長辺径", 1, 78, 2);
  box("imTxt_Pitch(5)", "ハカマ長辺ピッチ", 1, 80, 3);
  box("imTxt_Honsuu(5)", "ハカマ長辺本数", 1, 83, 2);
  // The 他 bars have a length in place of a pitch but still use up counts 6 and 7. From here on
  // pitch and count numbers part: 巾止１ is pitch 6 with count 8. pitchOfCount depends on this
  // numbering.
  box("imTxt_Kei(10)", "他１径", 0, 86, 2);
  box("imTxt_Nagasa(0)", "他１長さ", 0, 88, 4);
  box("imTxt_Honsuu(6)", "他１本数", 0, 92, 2);
  box("imTxt_Kei(11)", "他２径", 1, 86, 2);
  box("imTxt_Nagasa(1)", "他２長さ", 1, 88, 4);
  box("imTxt_Honsuu(7)", "他２本数", 1, 92, 2);
  box("imTxt_Kei(12)", "巾止１径", 0, 95, 2);
  box("imTxt_Pitch(6)", "巾止１ピッチ", 0, 97, 3);
  box("imTxt_Honsuu(8)", "巾止１本数", 0, 100, 2);
  box("imTxt_Kei(13)", "巾止２径", 1, 95, 2);
  box("imTxt_Pitch(7)", "巾止２ピッチ", 1, 97, 3);
  box("imTxt_Honsuu(9)", "巾止２本数", 1, 100, 2);
  return f;
}


// Entry 1 gives "A" and 10 gives "J"; 0 and whatever lies outside the range give "0", the form
// used in the picture names.
std::string letter(int entry) { return entry >= 1 && entry <= 10 ? std::string(1, char('A' + entry - 1)) : "0"; }

}  // namespace

const std::vector<MarkField>& simpleFoundationFields() {
  static const std::vector<MarkField> fields = makeSimpleFields();
  return fields;
}

// A control without an entry reads as an empty string, so callers can't tell it from an empty box.
std::string SimpleFoundation::text(std::string_view control) const {
  const auto it = texts.find(control);
  return it == texts.end() ? std::string() : it->second;
}

SimpleFoundation readSimpleFoundation(const std::u32string& b1, const std::u32string& b2) {
  SimpleFoundation m;
  // The snapshot keeps both lines as they were read, so that writing can start from cells no
  // control shows. Each is padded to 107 cells, the last cell of SEQ (104 to 107); a longer line
  // keeps its length.
  m.snapshot = {b1, b2};
  for (std::u32string& l : m.snapshot)
    if (l.size() < 107) l.resize(107, U' ');
  m.texts = common::readMarkFields(simpleFoundationFields(), m.snapshot);
  m.seq = shell::trimSpaces(common::markCells(b1, 104, 4));
  return m;
}

void writeSimpleFoundation(const SimpleFoundation& mark, std::u32string& b1, std::u32string& b2) {
  std::vector<std::u32string> lines = mark.snapshot;
  // A mark that was not read from the sheet has no snapshot; the target lines then serve as the
  // base.
  if (lines.size() < 2) lines = {b1, b2};
  common::writeMarkFields(simpleFoundationFields(), mark.texts, lines, 107, foundationFormBlanks());
  // Only the cells the screen writes: the code letters, B2 cell 103 and SEQ stay as they are.
  b1.resize(std::max<std::size_t>(b1.size(), 107), U' ');
  b2.resize(std::max<std::size_t>(b2.size(), 107), U' ');
  // Cells count from 1 and string positions from 0, hence c - 1. Both targets were widened to at
  // least 107 first, so these positions exist. Cells in the copied range that no field covers come
  // from the edited snapshot, not from what b1 and b2 hold now.
  for (int c = 3; c <= 103; ++c) b1[std::size_t(c - 1)] = lines[0][std::size_t(c - 1)];
  for (int c = 3; c <= 102; ++c) b2[std::size_t(c - 1)] = lines[1][std::size_t(c - 1)];
}

std::optional<char32_t> simpleFoundationKey(FoundationKey keyClass, char32_t ch) {
  using K = FoundationKey;
  // A mark keeps its case and takes ASCII, except carriage return, and half-width katakana (U+FF61
  // to U+FF9F). It returns before the upper-casing below, which is meant for the other classes.
  if (keyClass == K::Mark) {
    if (ch == 13 || (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f))) return std::nullopt;
    return ch;
  }
  // Letters are raised before the class is tested, and the raised one is returned: 'b' in a storey
  // box comes back as 'B', while 'e' becomes 'E' and is refused there.
  if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
  // Backspace, tab and line feed pass in the remaining classes; carriage return matches none of
  // them and is refused.
  if (ch == 8 || ch == 9 || ch == 10) return ch;
  const bool digit = ch >= U'0' && ch <= U'9';
  bool ok = false;
  switch (keyClass) {
    case K::Storey: ok = digit || ch == U' ' || ch == U'B' || ch == U'F' || ch == U'P'; break;
    case K::Shape: ok = ch == U' ' || (ch >= U'A' && ch <= U'J'); break;
    case K::Size: ok = digit || ch == 27; break;
    case K::Digits: ok = digit; break;
    case K::End: ok = digit || ch == U' ' || ch == U'D' || ch == U'S'; break;
    case K::Mark: break;
  }
  return ok ? std::optional<char32_t>(ch) : std::nullopt;
}

int sizeIndex(std::string_view control) {
  // The prefix has 13 characters, so a one-digit index stands at position 13 and the bracket ends
  // the name at length 15. Names of other controls and digits above 6 give -1.
  if (!control.starts_with("imTxt_Danmen(") || control.size() != 15) return -1;
  const char d = control[13];
  return d >= '0' && d <= '6' ? d - '0' : -1;
}

std::string sizeDimension(int index) {
  // The order is that of the imTxt_Danmen indexes. Index 6 is 高さ③ and an index outside 0 to 6
  // gives an empty string, so the -1 of sizeIndex can be passed straight in.
  static const char* const names[] = {"短辺①", "長辺①", "高さ①", "短辺②", "長辺②", "高さ②", "高さ③"};
  return index >= 0 && index <= 6 ? names[index] : "";
}

bool simpleFoundationEnabled(int entry, std::string_view control) {
  if (entry < 0 || entry > 10) entry = 0;
  const bool bcdf = entry == 2 || entry == 3 || entry == 4 || entry == 6;
  const bool e = entry == 5, g = entry == 7, h = entry == 8, i = entry == 9, j = entry == 10;
  const int size = sizeIndex(control);
  if (size >= 0) {
    // One row per entry, 0 to 10, listing the size boxes the shape uses. Entry 7 (G) has 0, 2, 3
    // and 5, so 長辺① and 長辺② are closed. simpleFoundationCheck reports closed sizes that are filled
    // for a given shape letter, so the two must change together.
    static const std::vector<std::vector<int>> sizes = {{0, 1, 2},       {0, 1, 2},          {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4},
                                                        {0, 1, 2, 3, 4}, {0, 1, 2, 4},       {0, 1, 2, 3, 4}, {0, 2, 3, 5},
                                                        {0, 1, 2, 3, 5}, {0, 2, 3, 5, 6},    {0, 1, 2, 3, 5, 6}};
    const auto& s = sizes[std::size_t(entry)];
    return std::find(s.begin(), s.end(), size) != s.end();
  }
  const auto in = [&control](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (control == n) return true;
    return false;
  };
  // The second base line in the short direction exists for B to F; in the long direction it exists
  // for B, C, D, F, G and H, so E has only the short one.
  if (in({"imTxt_Kei(2)", "imTxt_Kei(3)", "imTxt_Pitch(1)", "imTxt_Honsuu(1)"})) return bcdf || e;
  if (in({"imTxt_Kei(6)", "imTxt_Kei(7)", "imTxt_Pitch(3)", "imTxt_Honsuu(3)"})) return bcdf || g || h;
  if (in({"imTxt_Kei(12)", "imTxt_Kei(13)", "imTxt_Pitch(6)", "imTxt_Pitch(7)"})) return !(i || j);
  if (in({"imTxt_Honsuu(8)", "imTxt_Honsuu(9)"})) return !(g || h || i || j);
  if (control == "SSCheck_Stirrup") return g || h;
  // Controls not named above, such as the mark, the storey and the first base line, are open for
  // every shape.
  return true;
}

FoundationGuidance simpleFoundationGuide(int entry, std::string_view control, bool single) {
  if (entry < 0 || entry > 10) entry = 0;
  // Starts from no picture and the plain section of the shape. A control that has nothing to show
  // for this entry leaves both as they are.
  FoundationGuidance out{"blank", letter(entry)};
  const std::string L = letter(entry);
  const bool gh = entry == 7 || entry == 8, ij = entry == 9 || entry == 10;
  const std::string tail = single ? "_single" : "_hoop";
  const auto in = [&control](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (control == n) return true;
    return false;
  };
  // Only the G and H pictures come in a single and a hoop form. For 端部ベース, entry 7 with single set
  // gives "GH_Renzoku_tatiagari_single", entry 9 gives "IJ_Renzoku_tatiagari" either way.
  const auto bars = [&](const char* gh1, const char* ij1, const char* other) {
    if (gh) return std::string(gh1) + tail;
    if (ij) return std::string(ij1);
    return std::string(other);
  };
  if (const int size = sizeIndex(control); size >= 0) {
    // A size box changes the section, not the picture: entry 2 with imTxt_Danmen(3) gives "B_G_3".
    // A box closed for the shape keeps the plain letter.
    if (simpleFoundationEnabled(entry, control)) out.section = L + "_G_" + std::to_string(size);
  } else if (in({"imTxt_Kei(0)", "imTxt_Kei(1)", "imTxt_Pitch(0)", "imTxt_Honsuu(0)"})) {
    out.picture = L + "_guid_1_tan";
  } else if (in({"imTxt_Kei(2)", "imTxt_Kei(3)", "imTxt_Pitch(1)", "imTxt_Honsuu(1)"})) {
    // The entries here and in the 長辺 branch below are those for which simpleFoundationEnabled
    // opens the same boxes; elsewhere the picture stays "blank".
    if (entry >= 2 && entry <= 6) out.picture = L + "_guid_2_tan";
  } else if (in({"imTxt_Kei(4)", "imTxt_Kei(5)", "imTxt_Pitch(2)", "imTxt_Honsuu(2)"})) {
    out.picture = L + "_guid_1_tyo";
  } else if (in({"imTxt_Kei(6)", "imTxt_Kei(7)", "imTxt_Pitch(3)", "imTxt_Honsuu(3)"})) {
    if ((entry >= 2 && entry <= 4) || entry == 6 || gh) out.picture = L + "_guid_2_tyo";
  } else if (control == "imTxt_Tanbu") {
    out.picture = bars("GH_Renzoku_tatiagari", "IJ_Renzoku_tatiagari", "0ABCDEF_Dokuritsu_tatiagari");
  } else if (in({"imTxt_Kei(8)", "imTxt_Pitch(4)", "imTxt_Honsuu(4)"})) {
    out.picture = bars("GH_Renzoku_hakama_tan", "IJ_Renzoku_hakama_tan", "0ABCDEF_Dokuritsu_hakama");
  } else if (in({"imTxt_Kei(9)", "imTxt_Pitch(5)", "imTxt_Honsuu(5)"})) {
    out.picture = bars("GH_Renzoku_hakama_tyo", "IJ_Renzoku_hakama_tyo", "0ABCDEF_Dokuritsu_hakama");
  } else if (in({"imTxt_Kei(10)", "imTxt_Nagasa(0)", "imTxt_Honsuu(6)"})) {
    out.picture = bars("GH_Renzoku_sonota_1", "IJ_Renzoku_sonota", "0ABCDEF_Dokuritsu_sonota");
  } else if (in({"imTxt_Kei(11)", "imTxt_Nagasa(1)", "imTxt_Honsuu(7)"})) {
    out.picture = bars("GH_Renzoku_sonota_2", "IJ_Renzoku_sonota", "0ABCDEF_Dokuritsu_sonota");
  } else if (in({"imTxt_Kei(12)", "imTxt_Pitch(6)", "imTxt_Honsuu(8)"})) {
    out.picture = ij ? "blank" : bars("GH_Renzoku_haba_1", "", "0ABCDEF_Dokuritsu_haba1");
  } else if (in({"imTxt_Kei(13)", "imTxt_Pitch(7)", "imTxt_Honsuu(9)"})) {
    out.picture = ij ? "blank" : bars("GH_Renzoku_haba_2", "", "0ABCDEF_Dokuritsu_haba2");
  } else if (control == "SSCheck_Stirrup") {
    // As the click shows it: a ticked box the single pictures.
    out.picture = stirrupPicture(single);
  }
  return out;
}

std::string pitchOfCount(std::string_view count) {
  // Counts 0 to 5 share their number with the pitch, 8 and 9 go with pitches 6 and 7. Counts 6 and
  // 7 stand beside a length, so they give an empty string.
  static const std::pair<const char*, const char*> pairs[] = {
      {"imTxt_Honsuu(0)", "imTxt_Pitch(0)"}, {"imTxt_Honsuu(1)", "imTxt_Pitch(1)"}, {"imTxt_Honsuu(2)", "imTxt_Pitch(2)"},
      {"imTxt_Honsuu(3)", "imTxt_Pitch(3)"}, {"imTxt_Honsuu(4)", "imTxt_Pitch(4)"}, {"imTxt_Honsuu(5)", "imTxt_Pitch(5)"},
      {"imTxt_Honsuu(8)", "imTxt_Pitch(6)"}, {"imTxt_Honsuu(9)", "imTxt_Pitch(7)"}};
  for (const auto& [c, p] : pairs)
    if (count == c) return p;
  return "";
}

std::optional<FoundationFinding> simpleFoundationCheck(SimpleFoundation& m, const std::vector<std::u32string>& lines,
                                                       const std::vector<std::string>& storeys) {
  const auto found = [](const char* key, const char* control) { return FoundationFinding{key, control}; };
  const std::string mark = m.text("imTxt_Kigou"), storey = m.text("imTxt_Kai");
  // Cells 3 to 10 and, below, 11 to 12 are the mark's and the storey's own cells in the field
  // table; a blank box is reported here only if HiddenFieldChk returns 1 for them.
  if (shell::isBlankText(mark) && common::HiddenFieldChk("基礎", 3, 10, lines) == 1) return found("記号", "imTxt_Kigou");
  if (shell::isBlankText(storey) && common::HiddenFieldChk("基礎", 11, 12, lines) == 1) return found("階(1)", "imTxt_Kai");
  if (!common::storeyListed(storeys, storey)) return found("階(1)", "imTxt_Kai");
  // With the mark or the storey still blank the sizes are not looked at, so an empty result does
  // not mean that the row is complete.
  if (shell::isBlankText(mark) || shell::isBlankText(storey)) return std::nullopt;
  // Sizes 0 to 5 are stored back into m as Int_Text returns them, so the check changes the
  // caller's mark. This comes before the tests below, which read m. Size 6 stays as typed.
  for (int i = 0; i <= 5; ++i) {
    const std::string box = indexedControl("imTxt_Danmen", i);
    try {
      m.texts[box] = common::Int_Text(m.text(box));
    } catch (const std::out_of_range&) {
      // Beyond every size: left as typed, and the check reads it as it stands.
    }
  }
  const auto t = [&m](int i) { return shell::trimSpaces(m.text(indexedControl("imTxt_Danmen", i))); };
  // A "0" counts as missing where a size is needed and as filled where it must be empty: with
  // shape A, a "0" in 短辺② is reported.
  const auto missing = [&](int i) { return t(i).empty() || t(i) == "0"; };
  const auto filled = [&](int i) { return !t(i).empty(); };
  if (missing(0)) return found("断面短辺①", "imTxt_Danmen(0)");
  const std::string shape = shell::trimSpaces(m.text("imTxt_Keijou"));
  struct Rule {
    bool holds;
    const char* key;
    const char* control;
  };
  // The order of the rules is the order of reporting, since the first that holds wins. An empty
  // control marks a size the shape does not use, whose box simpleFoundationEnabled keeps closed.
  const auto first = [](std::initializer_list<Rule> rules) -> std::optional<FoundationFinding> {
    for (const Rule& r : rules)
      if (r.holds) return FoundationFinding{r.key, r.control};
    return std::nullopt;
  };
  const auto heights = [&]() {
    return first({{t(2) == "0" || (t(2).empty() && filled(5)), "断面高さ①", "imTxt_Danmen(2)"},
                  {t(5) == "0" || (t(5).empty() && filled(2)), "断面高さ②", "imTxt_Danmen(5)"},
                  {t(6) == "0" || (t(6).empty() && t(2).empty() && t(5).empty()), "断面高さ③", "imTxt_Danmen(6)"}});
  };
  // Without a shape letter only the first three sizes are required, and other filled sizes are not
  // reported.
  if (shape.empty())
    return first({{missing(1), "断面長辺①", "imTxt_Danmen(1)"}, {missing(2), "断面高さ①", "imTxt_Danmen(2)"}});
  if (shape == "A")
    return first({{missing(1), "断面長辺①", "imTxt_Danmen(1)"}, {missing(2), "断面高さ①", "imTxt_Danmen(2)"},
                  {filled(3), "断面短辺②", ""}, {filled(4), "断面長辺②", ""}, {filled(5), "断面高さ②", ""}});
  if (shape == "B" || shape == "C" || shape == "D" || shape == "F")
    return first({{missing(1), "断面長辺①", "imTxt_Danmen(1)"}, {missing(2), "断面高さ①", "imTxt_Danmen(2)"},
                  {missing(3), "断面短辺②", "imTxt_Danmen(3)"}, {missing(4), "断面長辺②", "imTxt_Danmen(4)"},
                  {filled(5), "断面高さ②", ""}});
  if (shape == "E")
    return first({{missing(1), "断面長辺①", "imTxt_Danmen(1)"}, {missing(2), "断面高さ①", "imTxt_Danmen(2)"},
                  {filled(3), "断面短辺②", ""}, {missing(4), "断面長辺②", "imTxt_Danmen(4)"}, {filled(5), "断面高さ②", ""}});
  if (shape == "G")
    return first({{filled(1), "断面長辺①", ""}, {missing(2), "断面高さ①", "imTxt_Danmen(2)"},
                  {missing(3), "断面短辺②", "imTxt_Danmen(3)"}, {filled(4), "断面長辺②", ""},
                  {missing(5), "断面高さ②", "imTxt_Danmen(5)"}});
  if (shape == "H")
    return first({{missing(1), "断面長辺①", "imTxt_Danmen(1)"}, {missing(2), "断面高さ①", "imTxt_Danmen(2)"},
                  {missing(3), "断面短辺②", "imTxt_Danmen(3)"}, {filled(4), "断面長辺②", ""},
                  {missing(5), "断面高さ②", "imTxt_Danmen(5)"}});
  if (shape == "I") {
    // Sizes the shape does not use are reported before the heights are weighed against each other.
    if (auto f = first({{filled(1), "断面長辺①", ""}, {filled(4), "断面長辺②", ""}})) return f;
    return heights();
  }
  if (shape == "J") {
    if (auto f = first({{missing(1), "断面長辺①", "imTxt_Danmen(1)"}, {filled(4), "断面長辺②", ""}})) return f;
    return heights();
  }
  return std::nullopt;
}

const std::vector<FoundationGuideText>& foundationGuideTexts() {
  // Rows are a group, a key and a text. The first group explains what to enter; the second holds
  // the questions for the check, and its keys are spelled as simpleFoundationCheck returns them, ①
  // and brackets included. A new finding key there needs a row here.
  static const std::vector<FoundationGuideText> texts{
      {"G基礎ﾘｽﾄ", "記号", "基礎の記号を入力。■英数字8文字以内"},
      {"G基礎ﾘｽﾄ", "階(1)", "この記号の基礎がある階を入力。"},
      {"G基礎ﾘｽﾄ", "形状", "基礎の形状を右の形状ボタンから選択。■A～F：独立基礎■G～J：連続基礎"},
      {"G基礎ﾘｽﾄ", "断面短辺①", "断面寸法(mm)を入力。■形状の図で使う寸法だけ入力できます"},
      {"G基礎ﾘｽﾄ", "ﾍﾞｰｽ筋①短辺", "ベース筋①の短辺方向の径とピッチ(または本数)を入力。■径②は2種類の径を交互に配筋するとき"},
      {"G基礎ﾘｽﾄ", "ﾍﾞｰｽ筋②短辺", "ベース筋②の短辺方向の径とピッチ(または本数)を入力。"},
      {"G基礎ﾘｽﾄ", "ﾍﾞｰｽ筋①長辺", "ベース筋①の長辺方向の径とピッチ(または本数)を入力。■径②は2種類の径を交互に配筋するとき"},
      {"G基礎ﾘｽﾄ", "ﾍﾞｰｽ筋②長辺", "ベース筋②の長辺方向の径とピッチ(または本数)を入力。"},
      {"G基礎ﾘｽﾄ", "端部長さ", "ベース筋の立上り長さを入力。■径の倍数は数字とD(例 20D)■長さはmm"},
      {"G基礎ﾘｽﾄ", "ﾊｶﾏ筋短辺", "ハカマ筋の短辺方向の径とピッチ(または本数)を入力。"},
      {"G基礎ﾘｽﾄ", "ﾊｶﾏ筋長辺", "ハカマ筋の長辺方向の径とピッチ(または本数)を入力。"},
      {"G基礎ﾘｽﾄ", "他の鉄筋①", "その他の鉄筋①の径、長さ(cm)、本数を入力。"},
      {"G基礎ﾘｽﾄ", "他の鉄筋②", "その他の鉄筋②の径、長さ(cm)、本数を入力。"},
      {"G基礎ﾘｽﾄ", "巾止筋①", "巾止筋①の径とピッチ(または本数)を入力。"},
      {"G基礎ﾘｽﾄ", "巾止筋②", "巾止筋②の径とピッチ(または本数)を入力。"},
      {"G基礎ﾘｽﾄ", "縦筋指示", "スターラップ・縦筋がシングルのときチェック。■チェックなしはフープ"},
      {"C基礎ﾘｽﾄ", "記号", "記号が入力されていません.■■このままこの作業を実行しますか？"},
      {"C基礎ﾘｽﾄ", "階(1)", "階の入力が正しくありません.■■このままこの作業を実行しますか？"},
      {"C基礎ﾘｽﾄ", "断面短辺①", "短辺①の数値が適切でありません.■■このままこの作業を実行しますか？"},
      {"C基礎ﾘｽﾄ", "断面長辺①", "長辺①の数値が適切でありません.■■このままこの作業を実行しますか？"},
      {"C基礎ﾘｽﾄ", "断面高さ①", "高さ①の数値が適切でありません.■■このままこの作業を実行しますか？"},
      {"C基礎ﾘｽﾄ", "断面短辺②", "短辺②の数値が適切でありません.■■このままこの作業を実行しますか？"},
      {"C基礎ﾘｽﾄ", "断面長辺②", "長辺②の数値が適切でありません.■■このままこの作業を実行しますか？"},
      {"C基礎ﾘｽﾄ", "断面高さ②", "高さ②の数値が適切でありません.■■このままこの作業を実行しますか？"},
      {"C基礎ﾘｽﾄ", "断面高さ③", "高さ③の数値が適切でありません.■■このままこの作業を実行しますか？"},
  };
  return texts;
}

}  // namespace estimator::lists::foundation
