/*
 * Computes where the bars of a slab section picture stand, in twips, from the pattern letter, the
 * face and the slab type. A table of fixed positions covers the four combinations of card or
 * dialog with straight or footing slab, and slabBars picks from it the lines, bends and dots its
 * pattern needs. Cantilevers and slab-kind overlays need no positions: they come down to two layer
 * flags and one index. Nothing is kept between calls except the constant table.
 */
#include "estimator/lists/floor/slab_pictures.h"

#include "estimator/shell/field_text.h"

namespace estimator::lists::floor {

namespace {

// Where a picture's bar elements stand.
struct Geometry {
  int segmentY, segmentDotTop, mainDotTop;
  int leftFrom, rightTo;
  TwipLine bendLeft, bendRight;
  int singleY, doubleY;  // the main line of "S", and of the other patterns
  int fullTo;            // "W": the left segment across the picture
  int plainLeftTo, plainRightFrom, plainDots[4];  // "E"
  int bentLeftTo, bentRightFrom, bentDots[4];     // blank
  int dotX0, dotStep, dotCount, dotSize;
};

// On straight slabs the segments lie above the main line (card: 45 against 210); on footing slabs
// they lie below it (690 against 570), as y grows downward.
const Geometry& geometry(PictureFace face, bool footing) {
  static const Geometry cardStraight{45,  45,  150, 0,   2625, {825, 45, 1005, 225}, {1620, 210, 1800, 30},
                                     135, 210, 6425, 960, 1665, {645, 855, 1770, 1980}, 825, 1800,
                                     {615, 780, 1785, 1935}, 769, 214, 6, 60};
  static const Geometry cardFooting{690, 630, 510, 15,  2640, {825, 690, 1005, 510}, {1620, 525, 1800, 705},
                                    570, 510, 6425, 960, 1665, {645, 855, 1770, 1980}, 825, 1800,
                                    {615, 780, 1785, 1935}, 769, 214, 6, 60};
  static const Geometry dialogStraight{60,  60,  315, 15,   4815, {1395, 75, 1710, 390}, {3435, 75, 3120, 390},
                                       210, 390, 4815, 1710, 3120, {1200, 1560, 3210, 3570}, 1395, 3435,
                                       {1035, 1335, 3435, 3735}, 1306, 316, 8, 75};
  static const Geometry dialogFooting{1170, 1095, 840, 30,  4830, {1710, 855, 1395, 1170}, {3120, 855, 3435, 1170},
                                      960,  840,  4815, 1710, 3120, {1200, 1560, 3210, 3570}, 1395, 3435,
                                      {1035, 1335, 3435, 3735}, 1306, 316, 8, 75};
  if (face == PictureFace::Card) return footing ? cardFooting : cardStraight;
  return footing ? dialogFooting : dialogStraight;
}

void evenRow(SlabBars& b, const Geometry& g, int top) {
  // On a card six dots start at 769 and step by 214, so the last has its left edge at 769 + 5*214
  // = 1839.
  for (int i = 0; i < g.dotCount; ++i) b.dots.push_back({g.dotX0 + g.dotStep * i, top});
}

}  // namespace

// A code that is not blank, "S", "W" or "E" passes every branch and returns with only the dot size
// set: no caption, lines or dots.
SlabBars slabBars(PictureFace face, bool footing, std::string_view swe) {
  const Geometry& g = geometry(face, footing);
  const std::string code = shell::trimSpaces(swe);
  SlabBars b;
  b.dotSize = g.dotSize;
  if (code == "S") {
    b.caption = "ﾓﾁｱﾐｼﾝｸﾞﾙ";
    b.mainLineY = g.singleY;
    evenRow(b, g, g.singleY);
  } else if (code == "W") {
    b.caption = "ﾓﾁｱﾐﾀﾞﾌﾞﾙ";
    b.mainLineY = g.doubleY;
    b.leftSegment = TwipLine{g.leftFrom, g.segmentY, g.fullTo, g.segmentY};
    evenRow(b, g, g.mainDotTop);
    evenRow(b, g, g.segmentDotTop);
  } else if (code == "E" || code.empty()) {
    // Blank and "E" share the layout of two outer segments over a full main line. Only blank adds
    // the bends, and its segments stop elsewhere to meet them: on the straight card the left one
    // ends at 825, where the left bend starts.
    const bool bent = code.empty();
    b.caption = bent ? "ﾍﾞﾝﾄﾞ" : "ﾍﾞﾝﾄﾞなし";
    b.mainLineY = g.doubleY;
    b.leftSegment = TwipLine{g.leftFrom, g.segmentY, bent ? g.bentLeftTo : g.plainLeftTo, g.segmentY};
    b.rightSegment = TwipLine{bent ? g.bentRightFrom : g.plainRightFrom, g.segmentY, g.rightTo, g.segmentY};
    if (bent) b.bends = {g.bendLeft, g.bendRight};
    evenRow(b, g, g.mainDotTop);
    // The broken layer cannot use an even row, so its four dots are placed singly, two on each
    // segment.
    for (int x : bent ? g.bentDots : g.plainDots) b.dots.push_back({x, g.segmentDotTop});
  }
  return b;
}

SlabBars slabBarsOfItem(bool footing, int item) {
  static const char* const codes[] = {" ", "S", "W", "E"};
  // Item 4 and any position outside the list, such as -1, become "X", which has no bars.
  return slabBars(PictureFace::Dialog, footing, item >= 0 && item < 4 ? codes[item] : "X");
}

CantileverBars cantileverBars(bool footing, std::string_view swe) {
  const std::string code = shell::trimSpaces(swe);
  if (code == "X") return {"片持無筋", false, false};
  // A single layer is the slab's top bars, the footing slab's bottom ones.
  if (code == "S") return {"片持ｼﾝｸﾞﾙ", !footing, footing};
  // Blank, "W", "E" and unknown letters all count as double here.
  return {"片持ﾀﾞﾌﾞﾙ", true, true};
}

std::optional<int> slabKindOverlay(std::string_view cantilever, std::string_view swe, int slabKind) {
  if (slabKind == -1) return std::nullopt;
  if (slabKind < 1 || slabKind > 6) slabKind = 1;
  if (slabKind == 1) return std::nullopt;
  const std::string code = shell::trimSpaces(swe);
  // Unknown letters fall into group 0 together with blank. Pattern "W" with kind 3 on a cantilever
  // gives 2*6 + 3 - 1 + 30 = 44.
  const int group = code == "S" ? 1 : code == "W" ? 2 : code == "E" ? 3 : code == "X" ? 4 : 0;
  return group * 6 + slabKind - 1 + (shell::trimSpaces(cantilever).empty() ? 0 : 30);
}

}  // namespace estimator::lists::floor
