#pragma once
// What the beam list's one-mark faces (the detail screen, the simple-mode screen, the overview
// cards) share, without Qt: the second-layer support pitch between metres and its field, the
// haunch worked out from a section at the haunch, the stirrup summary, the reference marks, and
// the section pictures as numbers (which dots of which layer show where, the web-bar rows).
//
// Sheet rows are UTF-8 texts of one character a cell, a mark's G1 row and G2 row; cells count
// from 1.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::lists::beam {

// --- fields ------------------------------------------------------------------------------------

// The cells first..last of a row image (a missing cell as a blank).
std::string cellsOf(std::string_view row, int first, int last);

// A value fitted into a field of `width` characters: right-aligned with blanks in front, or
// left-aligned (`left`); an empty value gives blanks; a longer one keeps its first characters.
std::string fitField(std::string_view value, int width, bool left);

// The member kinds of 部位 as the one-mark faces offer them: "  ", "FG", "FB", "G ", "B ".
// The entry a stored kind selects (its trimmed value "FG", "FB", "G" or "B"), 0 for any other.
int kindEntry(std::string_view stored);

// 二段受ピッチ: the field ("150") shown in metres ("1.50"); a blank field as ""; a field that is
// no number as it stands.
std::string pitchMetres(std::string_view field);
// A pitch in metres as the three-character field: units digit (a blank for 0) and two
// hundredths (1.25 -> "125", 0.5 -> " 50", 0.05 -> " 05", 0 -> "  0"). A text that is no number
// counts as 0.
std::string Remv_P(std::string_view metres);
// The refusal of a pitch the field cannot hold (above 9.99 m), or nothing. Every path that writes
// the mark asks first, so that no larger pitch is ever stored as a wrong one.
inline constexpr const char* kSecondLayerPitchTooLarge = "二段受筋ピッチは９．９９ｍ以下で入力";
std::optional<std::string> secondLayerPitchError(std::string_view metres);
// The field a typed pitch gives: a number through Remv_P, any other text its first three
// characters, right-aligned.
std::string secondLayerPitchField(std::string_view typed);

// The stirrup summary of zone k (0 outer end, 1 centre, 2 inner end) from the G1 row: "D13-@200"
// (diameter and pitch as they stand), "" when both are blank.
std::string stirrupSummary(std::string_view g1, int zone);

// --- the haunch from a section at the haunch ---------------------------------------------------

struct HaunchInput {
  std::string beamWidth;   // B0, 梁巾
  std::string beamDepth;   // D0, 梁成
  bool oneSide = false;    // 水平ハンチ片側 "1"
  std::string width;       // B at the haunch
  std::string depth;       // D at the haunch
};
struct HaunchResult {
  std::string error;       // "梁巾が不正です。" / "梁成が不正です。"; nothing else set then
  std::string width;       // B as written back (made even with B0 for a haunch on both sides)
  std::string depth;       // D
  std::string haunchWidth;  // ハンチ巾 w
  std::string haunchDepth;  // ハンチ成 h
};
// Each value 0 is written as an empty text.
HaunchResult haunchFromSection(const HaunchInput& in);

// The section with its haunches: 梁巾 + 2 × ハンチ巾 (+ 1 × on one side) and 梁成 + ハンチ成,
// "" when below 1.
std::string sectionWidthWithHaunch(std::string_view width, std::string_view haunchWidth, bool oneSide);
std::string sectionDepthWithHaunch(std::string_view depth, std::string_view haunchDepth);

// --- reference marks ---------------------------------------------------------------------------

// The marks another mark may take its section from, as the reference list shows them
// ("G   G1        1 ": 部位, 2 blanks, 記号, 2 blanks, 階１): marks with a kind, a mark and a
// storey of their own and no reference themselves. `rows` are the sheet's row images.
std::vector<std::string> referenceMarks(const std::vector<std::string>& rows);
// The entry of a mark's own reference, from its G2 row.
std::string referenceKey(std::string_view g2);

// --- section pictures --------------------------------------------------------------------------

// The bar counts of the three zones' layers as the pictures show them: main layers L (0 top 1st,
// 1 top 2nd, 2 bottom 2nd, 3 bottom 1st) and third layers T (0 top, 1 bottom), both kinds of
// main bars added. A blank end of the first kind repeats another zone: the outer end the centre,
// the inner end the outer end, or the centre when both ends are blank.
struct SectionBars {
  std::array<std::array<int, 4>, 3> layers{};
  std::array<std::array<int, 2>, 3> third{};
};
SectionBars sectionBars(std::string_view g1, std::string_view g2);

// The left edges of the dots of a layer of `count` bars (at most ten) spread over an outline:
// one dot at its left edge, more from the left side to the right side.
std::vector<int> layerDots(int outlineLeft, int outlineWidth, int dotWidth, int count);

// The tops of the web-bar rows of `count` web bars (both faces): count / 2 rows, at most four,
// dividing the depth evenly, `lift` twips above each division point.
std::vector<int> webBarRows(int outlineTop, int outlineHeight, int count, int lift);

// --- the stirrups of the simple face's pictures ---------------------------------------------------

// What a zone's picture draws of its stirrup, from the form ("1"-"7") and the number of legs:
// up to two legs nothing inside, three a centre tie, four an inner tie, more both. Spiral forms
// (2, 3) draw the inner element as an oval (3 with the centre tie), form 4 is the closed hoop
// (the outline dark red), form 5 has weld marks, forms 6 and 7 are two-piece stirrups drawn as
// their pieces instead of the outline, 7 with its inner ties in two pieces too.
struct StirrupPicture {
  enum class Inner { None, Rectangle, Oval };
  bool outline = true;
  bool closedHoop = false;
  Inner inner = Inner::None;
  bool centreTie = false;
  bool welds = false;
  bool twoPiece = false;
  // The two-piece inner ties, upper and lower half each: 0, 1 left; 2, 3 centre; 4, 5 right.
  std::array<bool, 6> innerPieces{};
  bool operator==(const StirrupPicture&) const = default;
};
StirrupPicture stirrupPicture(std::string_view form, std::string_view legs);

// The zone whose form and legs each picture draws: a zone with neither drawn like the centre,
// the inner end like the outer end when that has its own.
std::array<int, 3> stirrupSources(const std::array<std::string, 3>& forms, const std::array<std::string, 3>& legs);

// Whether zone k's inner hoop is entered: its material, diameter and length on the G2 row all
// given. The pictures then show the inner hoop's line.
bool innerHoopEntered(std::string_view g2, int zone);

}  // namespace estimator::lists::beam
