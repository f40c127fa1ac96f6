/*
 * Checks the simple-mode boxes of a mark and carries their texts between the screen and the two
 * sheet rows. One table, built on first use, ties each box name to a row, a cell range and an
 * alignment. simpleBoxAt, simpleBoxes and writeSimpleBoxes all run over it, so a box entered there
 * is found, read and written alike. beamSimpleCheck stops at the first question it meets, whose
 * name is the key to its wording in beamCheckTexts.
 */
#include "estimator/lists/beam/beam_simple.h"

#include <cstdlib>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::beam {

namespace {

// The 1-based place of a storey in the list (entry 0 the empty one), 0 for none.
int storeyPlace(const std::vector<std::string>& storeys, const std::string& name) {
  // The list entries are trimmed here but the name is not, so callers pass it trimmed. With a
  // duplicate the first place counts.
  for (std::size_t i = 0; i < storeys.size(); ++i)
    if (shell::trimSpaces(storeys[i]) == name) return int(i) + 1;
  return 0;
}

}  // namespace

// The order of the tests decides which question comes up when several apply. The size boxes are
// rewritten in place, so b may have changed even when a question is returned.
std::optional<BeamCheckQuestion> beamSimpleCheck(BeamSimpleBoxes& b, const std::vector<std::u32string>& lines,
                                                 const std::vector<std::string>& storeys) {
  const std::string part = shell::trimSpaces(b.part), mark = shell::trimSpaces(b.mark), from = shell::trimSpaces(b.storey[0]), to = shell::trimSpaces(b.storey[1]);
  if (!mark.empty() && part != "FG" && part != "FB" && part != "G" && part != "B") return BeamCheckQuestion{"部位", "imTxt_Bui"};
  if (mark.empty() && common::HiddenFieldChk("梁", 5, 12, lines) == 1) return BeamCheckQuestion{"記号", "imTxt_Kigou"};
  if (from.empty() && common::HiddenFieldChk("梁", 13, 14, lines) == 1) return BeamCheckQuestion{"階(1)", "imTxt_Kai(0)"};
  // An empty storey that got past the line above finds the empty entry of the list and so has
  // place 1; 0 means the storey is not in the list.
  const int i = storeyPlace(storeys, from);
  if (i == 0) return BeamCheckQuestion{"階(1)", "imTxt_Kai(0)"};
  if (!to.empty()) {
    const int j = storeyPlace(storeys, to);
    if (j == 0) return BeamCheckQuestion{"階(1)", "imTxt_Kai(1)"};
    // Places are compared, not names, so the list's order decides. The same storey twice is
    // accepted.
    if (j < i) return BeamCheckQuestion{"階(1)", "imTxt_Kai(1)"};
  }
  // Sizes are asked for only when both mark and first storey are given, so an empty mark can pass
  // without them.
  if (!mark.empty() && !from.empty()) {
    for (std::string& s : b.size) {
      try {
        s = common::Int_Text(s);
      } catch (const std::out_of_range&) {
        // Beyond any size: left as typed, the step below names it.
      }
    }
    if (shell::trimSpaces(b.size[0]).empty() || shell::trimSpaces(b.size[0]) == "0") return BeamCheckQuestion{"断面梁巾", "imTxt_Danmen(0)"};
    if (shell::trimSpaces(b.size[1]).empty() || shell::trimSpaces(b.size[1]) == "0") return BeamCheckQuestion{"断面梁成", "imTxt_Danmen(1)"};
  }
  return std::nullopt;
}

const std::vector<std::pair<std::string, std::string>>& beamCheckTexts() {
  // The first texts have to match the names used in beamSimpleCheck character for character. Both
  // storey boxes share one entry.
  static const std::vector<std::pair<std::string, std::string>> texts = {
      {"部位", "部位はFG・FB・G・Bのいずれかを入力してください。■このまま続けますか？"},
      {"記号", "記号が入力されていません。■このまま続けますか？"},
      {"階(1)", "階の入力が正しくありません（未入力・階基準にない階・階の順序）。■このまま続けますか？"},
      {"断面梁巾", "梁巾が入力されていません。■このまま続けますか？"},
      {"断面梁成", "梁成が入力されていません。■このまま続けますか？"},
  };
  return texts;
}

}  // namespace estimator::lists::beam

#include "estimator/lists/beam/beam_section.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::beam {

namespace {

// How simpleBoxes shows the cells: as they stand, without blanks on either side, or without the
// blanks at the end only.
enum class Shown { Stored, Trimmed, Trailing };
// line is 0 for the G1 row and 1 for G2, and writeSimpleBoxes uses it as an index; first counts
// cells from 1. shown applies when reading, left when writing.
struct SimpleField {
  std::string box;
  int line;
  int first;
  int width;
  Shown shown;
  bool left;
};

using common::indexedControl;

const std::vector<SimpleField>& simpleFields() {
  static const std::vector<SimpleField> fields = [] {
    std::vector<SimpleField> f = {
        {"imTxt_Bui", 0, 3, 2, Shown::Trimmed, true},          {"imTxt_Kigou", 0, 5, 8, Shown::Trailing, true},
        {"imTxt_Kai(0)", 0, 13, 2, Shown::Stored, true},       {"imTxt_Kai(1)", 0, 15, 2, Shown::Stored, true},
        {"imTxt_Danmen(0)", 0, 19, 4, Shown::Trimmed, false},  {"imTxt_Danmen(1)", 0, 23, 4, Shown::Trimmed, false},
        {"imtBType", 0, 27, 1, Shown::Trimmed, false},         {"imtTopcon", 0, 28, 4, Shown::Trimmed, false},
        {"imTxt_Kei(0)", 0, 33, 2, Shown::Stored, false},
    };
    // The box numbers do not follow the cells, as the third-layer boxes lie between the main ones.
    // Zone 1 starts at cell 47: imTxt_Honsuu(4) and (5) at 47 and 49, imTxt_Honsuu3(2) and (3) at
    // 51 and 53, then imTxt_Honsuu(6) and (7) at 55 and 57.
    for (int k = 0; k < 3; ++k) {
      const int c = 35 + 12 * k;
      f.push_back({indexedControl("imTxt_Honsuu", 4 * k), 0, c, 2, Shown::Stored, false});
      f.push_back({indexedControl("imTxt_Honsuu", 4 * k + 1), 0, c + 2, 2, Shown::Stored, false});
      f.push_back({indexedControl("imTxt_Honsuu3", 2 * k), 0, c + 4, 2, Shown::Stored, false});
      f.push_back({indexedControl("imTxt_Honsuu3", 2 * k + 1), 0, c + 6, 2, Shown::Stored, false});
      f.push_back({indexedControl("imTxt_Honsuu", 4 * k + 2), 0, c + 8, 2, Shown::Stored, false});
      f.push_back({indexedControl("imTxt_Honsuu", 4 * k + 3), 0, c + 10, 2, Shown::Stored, false});
    }
    f.push_back({"imTxt_Kei(4)", 0, 72, 2, Shown::Stored, false});
    f.push_back({"imTxt_Honsuu(15)", 0, 74, 2, Shown::Stored, false});
    for (int k = 0; k < 3; ++k) {
      // The first cell of each stirrup block and the six after its pitch have no box, so
      // simpleBoxAt answers "" for them and writing leaves them as they are on the G1 row.
      const int b = 76 + 14 * k;
      f.push_back({indexedControl("imTxt_Kei", 1 + k), 0, b + 1, 2, Shown::Trimmed, false});
      f.push_back({indexedControl("imTxt_Keishiki", k), 0, b + 3, 1, Shown::Trimmed, false});
      f.push_back({indexedControl("imTxt_Honsuu", 12 + k), 0, b + 4, 1, Shown::Trimmed, false});
      f.push_back({indexedControl("imTxt_Pitch", k), 0, b + 5, 3, Shown::Trimmed, false});
    }
    f.push_back({"imTxt_Kei(5)", 0, 119, 2, Shown::Stored, false});
    f.push_back({"imTxt_Honsuu(16)", 0, 121, 2, Shown::Stored, false});
    f.push_back({"imTxt_Pitch(3)", 0, 123, 3, Shown::Trimmed, false});
    for (int i = 0; i < 3; ++i) f.push_back({indexedControl("imTxt_Hanti", i), 1, 15 + 4 * i, 4, Shown::Trimmed, false});
    return f;
  }();
  return fields;
}

// Cuts by code points, so a character of several bytes is never split.
std::string firstOf(std::string_view text, int n) {
  std::u32string cps = shell::records::codePoints(text);
  if (cps.size() > std::size_t(n)) cps.resize(std::size_t(n));
  return shell::records::utf8Text(cps);
}

}  // namespace

std::string simpleBoxAt(int line, int cell) {
  for (const SimpleField& f : simpleFields())
    if (f.line == line && cell >= f.first && cell < f.first + f.width) return f.box;
  return {};
}

SimpleBoxes simpleBoxes(std::string_view g1, std::string_view g2) {
  SimpleBoxes b;
  for (const SimpleField& f : simpleFields()) {
    // The padded text from cellsOf gives every box an entry, even when the row is too short to
    // reach its cells.
    std::string t = cellsOf(f.line == 0 ? g1 : g2, f.first, f.first + f.width - 1);
    if (f.shown == Shown::Trimmed) t = shell::trimSpaces(t);
    if (f.shown == Shown::Trailing)
      while (!t.empty() && t.back() == ' ') t.pop_back();
    b[f.box] = t;
  }
  return b;
}

std::pair<std::string, std::string> writeSimpleBoxes(const SimpleBoxes& boxes, std::string_view s1, std::string_view s2) {
  std::u32string r[2] = {shell::records::codePoints(s1), shell::records::codePoints(s2)};
  // Short rows are filled up to 151 cells so that the writes by index below stay inside; longer
  // rows keep their length.
  for (std::u32string& row : r) row.resize(std::max<std::size_t>(row.size(), 151), U' ');
  for (const SimpleField& f : simpleFields()) {
    const auto it = boxes.find(f.box);
    // A box missing from the map is written as blanks and does not keep its old cells, so callers
    // have to pass the full set, as simpleBoxes returns it.
    const std::string text = firstOf(it == boxes.end() ? std::string() : it->second, f.width);
    const std::u32string put = shell::records::codePoints(fitField(text, f.width, f.left));
    for (std::size_t i = 0; i < put.size(); ++i) r[f.line][std::size_t(f.first - 1) + i] = put[i];
  }
  // These G2 cells are emptied on every write, whatever the boxes hold. Other cells outside the
  // table keep their contents.
  for (int c : {29, 30, 31, 121, 122}) r[1][std::size_t(c - 1)] = U' ';
  return {shell::records::utf8Text(r[0]), shell::records::utf8Text(r[1])};
}

std::string simpleStorey(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  char* end = nullptr;
  // A number keeps the characters typed ("01" is not " 1"), right-aligned.
  if (!t.empty()) std::strtol(t.c_str(), &end, 10);
  // strtol serves only as a test that the whole text is a number; its value is not used. "1"
  // becomes " 1", and of "123" the first two characters stay.
  if (!t.empty() && end == t.c_str() + t.size()) return fitField(t, 2, false);
  if (t == "F" || t == "f") return "F ";
  if (t == "R" || t == "r") return "R ";
  // Anything else, blanks included, goes back untrimmed, as typed.
  return std::string(text);
}

}  // namespace estimator::lists::beam
