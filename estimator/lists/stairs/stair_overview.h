#pragma once
// What the stairs list's overview shows of its sheet: one list row a mark (number, mark,
// storeys, SEQ) and four cards a page, each read from the mark's two row images (a character a
// cell, cells from 1, an empty cell a blank). Nothing is written back.
#include <string>
#include <string_view>
#include <vector>

namespace estimator::lists::stairs {

struct StairListRow {
  int number = 0;    // n: sheet rows 2n - 1 and 2n
  std::string mark;  // 記号 without trailing blanks; "" when blank
  std::string from;  // 階１ right-aligned in two; "" when blank
  std::string to;
  std::string seq;   // trimmed
};

std::vector<StairListRow> stairMarkList(const std::vector<std::u32string>& rows);

struct StairCard {
  int number = 0;
  std::string seq;
  std::string markLabel;     // "K ST1"; "ST1" when 記号印刷 is "1"; "" for a blank mark with data
  bool markMissing = false;  // "未 入 力" in red: the mark holds nothing
  bool lShape = false;       // リスト指示 "L": the L stairs sketch
  std::string floors;        // " 1階", " 1階～3 階"
  std::string tread, riser, thickness, landingThickness;  // "012" -> "12", 0 -> "", trimmed
  std::string flightLayers, landingLayers;                // "ｼﾝｸﾞﾙ", "ﾀﾞﾌﾞﾙ"; "" for an empty mark
  bool flightSingle = false;   // ＳＷ指示 "S": the flight's second bar line hidden
  bool landingSingle = false;  // 踊り場ＳＷ指示 "S": four landing dots halfway, else eight in two rows
};

StairCard stairCard(const std::u32string& first, const std::u32string& second, int number);

// A figure as the cards show it: a numeric text as its whole number ("012" -> "12"), zero as
// nothing, any other text unchanged.
std::string stairFigureText(std::string_view cells);

// The landing's bar dots in a sketch whose landing slab runs from `left` to `right` between the
// lines at `top` and `bottom`: a single layer four dots halfway, else four under the top line and
// four over the bottom one, each under a top dot.
struct LandingDot {
  int x = 0, y = 0;
  bool operator==(const LandingDot&) const = default;
};
inline constexpr int kLandingDotOffset = 60;  // twips
std::vector<LandingDot> landingDots(int left, int right, int top, int bottom, bool single);

inline constexpr int kStairCardsPerPage = 4;
// The first sheet row of the page holding sheet row `row` (8 rows, four marks, a page).
inline int stairPageFirstRow(int row) { return row / 8 * 8 + 1; }

}  // namespace estimator::lists::stairs
