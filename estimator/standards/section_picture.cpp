/*
 * Works out in twips where the bars, hoop and ties of a section picture go; nothing is painted
 * here. sectionPicture takes the measures of the face from geometry, turns a ring of 32 slots into
 * places, marks the slots that the bar count fills and looks the hoop letter up in that face's
 * rule table. TieDrawer then turns the rules into lines, choosing dots by the marks and places
 * already in the picture, so those must be filled first. The layout and rule tables are constant
 * data built on first use. A circular section takes its own path, which ends once the dots are
 * set.
 */
#include "estimator/standards/section_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "estimator/shell/field_text.h"

namespace estimator::standards {

namespace {

// --- the rectangular layout table ------------------------------------------------------------

struct LayoutRow {
  // The corners are full slot numbers (0, 8, 16, 24), while the four sides hold k from 1 to 7, to
  // which rectangularSlots adds 0, 8, 16 or 24.
  std::vector<int> corners, left, bottom, right, top;  // k positions between the corners
};

// These are copied into the layout table when it is first built, so layoutTable must not run
// before this file's own globals are constructed.
const std::vector<int> k2_6{2, 3, 4, 5, 6}, k1_7{1, 2, 3, 4, 5, 6, 7}, kOuter{1, 2, 3, 5, 6, 7};

// Indexed by bar count, so the order of the rows matters and each row must hold exactly as many
// slots as its index: row 13 has 4 corners + 3 + 2 + 3 + 1. Right runs upwards and top runs right
// to left, so k 3 at the top lies nearer the right corner.
const std::vector<LayoutRow>& layoutTable() {
  static const std::vector<int> all4{0, 8, 16, 24};
  static const std::vector<LayoutRow> table = {
      {},                                                          // 0
      {{0}, {}, {}, {}, {}},                                       // 1
      {{0, 16}, {}, {}, {}, {}},                                   // 2
      {{0, 8, 16}, {}, {}, {}, {}},                                // 3
      {all4, {}, {}, {}, {}},                                      // 4
      {all4, {4}, {}, {}, {}},                                     // 5
      {all4, {4}, {}, {4}, {}},                                    // 6
      {all4, {4}, {4}, {4}, {}},                                   // 7
      {all4, {4}, {4}, {4}, {4}},                                  // 8
      {all4, {3, 5}, {4}, {3, 5}, {}},                             // 9
      {all4, {3, 5}, {4}, {3, 5}, {4}},                            // 10
      {all4, {3, 5}, {3, 5}, {3, 5}, {4}},                         // 11
      {all4, {3, 5}, {3, 5}, {3, 5}, {3, 5}},                      // 12
      {all4, {2, 4, 6}, {3, 5}, {2, 4, 6}, {3}},                   // 13
      {all4, {2, 4, 6}, {3, 5}, {2, 4, 6}, {3, 5}},                // 14
      {all4, {2, 4, 6}, {2, 4, 6}, {2, 4, 6}, {2, 4}},             // 15
      {all4, {2, 4, 6}, {2, 4, 6}, {2, 4, 6}, {2, 4, 6}},          // 16
      {all4, {2, 3, 5, 6}, {2, 4, 6}, {2, 3, 5, 6}, {2, 4}},       // 17
      {all4, {2, 3, 5, 6}, {2, 4, 6}, {2, 3, 5, 6}, {2, 4, 6}},    // 18
      {all4, {2, 3, 5, 6}, {2, 3, 5, 6}, {2, 3, 5, 6}, {2, 3, 5}}, // 19
      {all4, {2, 3, 5, 6}, {2, 3, 5, 6}, {2, 3, 5, 6}, {2, 3, 5, 6}},  // 20
      {all4, k2_6, {2, 3, 5, 6}, k2_6, {2, 3, 5}},                 // 21
      {all4, k2_6, {2, 3, 5, 6}, k2_6, {2, 3, 5, 6}},              // 22
      {all4, k2_6, k2_6, k2_6, {2, 3, 4, 5}},                      // 23
      {all4, k2_6, k2_6, k2_6, k2_6},                              // 24
      {all4, kOuter, k2_6, kOuter, {2, 3, 4, 5}},                  // 25
      {all4, kOuter, k2_6, kOuter, k2_6},                          // 26
      {all4, kOuter, kOuter, kOuter, {1, 2, 3, 5, 6}},             // 27
      {all4, kOuter, kOuter, kOuter, kOuter},                      // 28
      {all4, k1_7, kOuter, k1_7, {1, 2, 3, 5, 6}},                 // 29
      {all4, k1_7, kOuter, k1_7, kOuter},                          // 30
      {all4, k1_7, k1_7, k1_7, {1, 2, 3, 4, 5, 6}},                // 31
  };
  return table;
}

std::vector<int> allSlots() {
  std::vector<int> s(32);
  for (int i = 0; i < 32; ++i) s[std::size_t(i)] = i;
  return s;
}

// --- the faces ---------------------------------------------------------------------------------

struct FaceGeometry {
  // Top left corner of the dot in slot 0, not its centre; the tie edges add the dot's size to it.
  TwipPoint origin;  // slot 0
  double side;       // of the ring of slots
  double dotWidth, dotHeight;
  TwipRect outline, hoop;
  // An X tie takes its ends from the hoop and only its height from the dot, so moving the hoop
  // moves the ends of the ties too.
  double xTieStartInset, xTieEndInset;  // an X tie from hoop.left + start to hoop.right - end
};

FaceGeometry geometry(PictureFace face, int card) {
  switch (face) {
    case PictureFace::Simple: return {{720, 285}, 1920, 135, 135, {615, 120, 2280, 2370}, {720, 270, 2130, 2100}, 0, 15};
    case PictureFace::Dialog:
      return {{3885, 1395}, 1920, 135, 135, {3780, 1215, 2280, 2370}, {3855, 1365, 2130, 2100}, 0, 15};
    case PictureFace::Card: break;
  }
  // Out-of-range cards fall back to the nearest end, 0 to card 1 and 12 to card 10.
  const int c = std::clamp(card, 1, 10);
  // Five cards to a row. The row is an integer division before it becomes a double: card 7 gives
  // col 1 and row 1, so its slot 0 is at 6120 + 1800 = 7920, 1845 + 3480 = 5325.
  const double col = (c - 1) % 5, row = (c - 1) / 5;
  // The hoop outlines of cards 3 and 4 stand a little apart from the others' line.
  const double nudgeX = (c == 3 || c == 4) ? 10 : 0, nudgeY = (c == 3 || c == 4) ? 20 : 0;
  // The nudge goes into the hoop alone; the dots and the outline of cards 3 and 4 stay on the
  // common grid.
  return {{6120 + 1800 * col, 1845 + 3480 * row},
          960,
          75,
          90,
          {5985 + 1800 * col, 1755 + 3480 * row, 1305, 1215},
          {6090 + 1800 * col + nudgeX, 1830 + 3480 * row + nudgeY, 1110, 1065},
          15,
          30};
}

// The slots run counter-clockwise from the top left: 0 to 7 down the left side, 8 to 15 along the
// bottom, 16 to 23 up the right, 24 to 31 back along the top. Each side owns its starting corner,
// so no corner is counted twice. On the simple face the step is 1920 / 8 = 240, and slot 11 (side
// 1, k 3) lies at 720 + 720 = 1440, 285 + 1920 = 2205.
TwipPoint slotPlace(const FaceGeometry& g, int slot) {
  const double step = g.side / 8;
  const int side = slot / 8, k = slot % 8;
  switch (side) {
    case 0: return {g.origin.x, g.origin.y + k * step};
    case 1: return {g.origin.x + k * step, g.origin.y + g.side};
    case 2: return {g.origin.x + g.side, g.origin.y + g.side - k * step};
    default: return {g.origin.x + g.side - k * step, g.origin.y};
  }
}

// --- the tie rules -----------------------------------------------------------------------------

enum class Axis { X, Y };  // X: a horizontal tie through a left dot; Y: vertical through a bottom dot

// One tie through the first shown of its candidate dots; or a key-dot group: the first set whose
// key dot is shown, every tie of the set drawn at its slot whether shown or not. `edge` of a tie
// puts an X tie at its dot's lower edge, a Y tie at its right edge.
struct TieDot {
  int k;
  bool edge = false;
};
// A rule uses either candidates or groups; draw looks at the candidates only when groups is empty.
struct TieRule {
  Axis axis;
  std::vector<int> candidates;  // a single tie
  bool edge = false;
  // a key-dot group: (key dot, its set) in order of preference
  std::vector<std::pair<int, std::vector<TieDot>>> groups;

  // Takes the size of the first set for the whole group, and draw indexes the chosen set up to
  // that number, so all sets of one group must be equally long.
  int lines() const { return groups.empty() ? 1 : int(groups.front().second.size()); }
};

TieRule tie(Axis a, std::initializer_list<int> candidates) { return {a, candidates, false, {}}; }
TieRule group(Axis a, std::vector<std::pair<int, std::vector<TieDot>>> sets) { return {a, {}, false, std::move(sets)}; }

using Rules = std::vector<TieRule>;
using RuleTable = std::vector<std::pair<char, Rules>>;
constexpr Axis X = Axis::X, Y = Axis::Y;

// The pointer leads into the table passed in, so that table must outlive it; the callers pass
// function statics. Null means the letter has no ties, which also holds for A, H and Z.
const Rules* rulesOf(const RuleTable& table, char letter) {
  for (const auto& [l, r] : table)
    if (l == letter) return &r;
  return nullptr;
}

// Both full-size pictures share the pair groups of B, C and D.
TieRule pairX() { return group(X, {{3, {{3}, {5}}}, {2, {{2}, {6}}}}); }
// The second tie of each set lies at its dot's lower edge, so the pair encloses both dots instead
// of running along the top of each.
TieRule pairXLower() { return group(X, {{3, {{3}, {5, true}}}, {2, {{2}, {6, true}}}}); }
TieRule pairY() { return group(Y, {{3, {{3}, {5, true}}}, {2, {{2}, {6, true}}}}); }

// Three-tie letters use key-dot groups here, so the spacing holds even where a dot is missing.
// With K and 12 bars the left side shows k 3 and 5 only: key 4 fails, key 3 matches, and ties are
// drawn at 1, 3 and 5 though dot 1 is hidden.
const Rules* simpleRules(char letter) {
  static const TieRule xK = group(X, {{4, {{2}, {4}, {6}}}, {3, {{1}, {3}, {5}}}});
  static const TieRule yL = group(Y, {{4, {{2}, {4}, {6}}}, {3, {{1}, {3}, {5}}}});
  static const TieRule yJ = group(Y, {{2, {{2}, {5}}}, {3, {{3}, {6}}}});
  static const TieRule xI = group(X, {{2, {{2}, {5}}}, {3, {{3}, {6}}}});
  static const RuleTable table = {
      {'B', {pairX()}},
      {'C', {pairY()}},
      {'D', {pairY(), pairXLower()}},
      {'E', {tie(X, {4, 3})}},
      {'F', {tie(Y, {4, 3})}},
      {'G', {tie(X, {4, 3}), tie(Y, {4, 3})}},
      {'I', {tie(Y, {4, 3}), xI}},
      {'J', {yJ, tie(X, {4, 3})}},
      {'K', {xK}},
      {'L', {yL}},
      {'M', {tie(Y, {4, 5}), xK}},
      {'N', {yL, tie(X, {4, 3})}},
      {'O', {yJ, xK}},
      {'P', {yL, xI}},
      {'Q', {yL, xK}},
  };
  return rulesOf(table, letter);
}

const Rules* dialogRules(char letter) {
  static const RuleTable table = {
      {'B', {pairX()}},
      {'C', {pairY()}},
      {'D', {pairY(), pairXLower()}},
      {'E', {tie(X, {4, 3})}},
      {'F', {tie(Y, {4, 3})}},
      {'G', {tie(X, {4, 3}), tie(Y, {4, 3})}},
      {'I', {tie(X, {2, 3}), tie(X, {6}), tie(Y, {4, 3})}},
      {'J', {tie(X, {4, 3}), tie(Y, {2, 3}), tie(Y, {5, 6})}},
      {'K', {tie(X, {2, 1}), tie(X, {4, 3}), tie(X, {6, 7})}},
      {'L', {tie(Y, {2, 1}), tie(Y, {4, 3}), tie(Y, {6, 7})}},
      {'M', {tie(Y, {4, 3}), tie(X, {2, 1}), tie(X, {4, 3}), tie(X, {6, 7})}},
      {'N', {tie(Y, {2, 3}), tie(Y, {4, 3}), tie(Y, {6, 7}), tie(X, {4, 3})}},
      {'O', {tie(Y, {2, 3}), tie(Y, {6, 5}), tie(X, {2, 1}), tie(X, {4, 3}), tie(X, {6, 7})}},
      {'P', {tie(Y, {2, 1}), tie(Y, {4, 5}), tie(Y, {6, 7}), tie(X, {2, 3}), tie(X, {6, 5})}},
      {'Q', {tie(Y, {2, 1}), tie(Y, {4, 5}), tie(Y, {6, 7}), tie(X, {2, 3}), tie(X, {4, 5}), tie(X, {6, 7})}},
  };
  return rulesOf(table, letter);
}

// The cards' own table: D draws its X pair first, and several of I to Q pass other dots.
const Rules* cardRules(char letter) {
  // The order of the rules is the order of the lines in the picture. The fallbacks matter as much
  // as the first choices: O with 12 bars draws X ties at 3 and 5 here, because its last rule falls
  // back to 5, where the dialog's falls back to 7 and draws none.
  static const RuleTable table = {
      {'B', {pairX()}},
      {'C', {pairY()}},
      {'D', {pairXLower(), pairY()}},
      {'E', {tie(X, {4, 3})}},
      {'F', {tie(Y, {4, 3})}},
      {'G', {tie(X, {4, 3}), tie(Y, {4, 3})}},
      {'I', {tie(Y, {4, 3}), tie(X, {2, 3}), tie(X, {6, 5})}},
      {'J', {tie(Y, {2, 3}), tie(Y, {6, 5}), tie(X, {4, 3})}},
      {'K', {tie(X, {2, 1}), tie(X, {4, 3}), tie(X, {6, 7})}},
      {'L', {tie(Y, {2, 1}), tie(Y, {4, 3}), tie(Y, {6, 7})}},
      {'M', {tie(Y, {4, 3}), tie(X, {2, 1}), tie(X, {4, 3}), tie(X, {6, 7})}},
      {'N', {tie(Y, {2, 1}), tie(Y, {4, 3}), tie(Y, {6, 5}), tie(X, {4, 3})}},
      {'O', {tie(Y, {2, 1}), tie(Y, {6, 5}), tie(X, {2, 1}), tie(X, {4, 3}), tie(X, {6, 5})}},
      {'P', {tie(Y, {2, 1}), tie(Y, {4, 3}), tie(Y, {6, 5}), tie(X, {3, 2}), tie(X, {6, 5})}},
      {'Q', {tie(Y, {2, 1}), tie(Y, {4, 3}), tie(Y, {6, 5}), tie(X, {2, 1}), tie(X, {4, 3}), tie(X, {6, 5})}},
  };
  return rulesOf(table, letter);
}

// The diamond hoop of the simple screen: like the hoop ties of a letter, moved 60 twips up or
// left; A and B are the diagonals.
const Rules* diamondRules(char letter) {
  // The letters do not match those of the hoop tables: C here has the rules of G there, and F, G
  // and H have those of B, C and D. A and B are absent because sectionPicture handles them before
  // it looks here.
  static const RuleTable table = {
      {'C', {tie(X, {4, 3}), tie(Y, {4, 3})}},
      {'D', {tie(X, {4, 3})}},
      {'E', {tie(Y, {4, 3})}},
      {'F', {pairX()}},
      {'G', {pairY()}},
      {'H', {pairY(), pairXLower()}},
  };
  return rulesOf(table, letter);
}

class TieDrawer {
 public:
  // Keeps references to the picture and the geometry, so both must outlive the drawer. The shift
  // is subtracted from the tie's coordinate, moving X ties up and Y ties left.
  TieDrawer(const SectionPicture& p, const FaceGeometry& g, double shift) : p_(p), g_(g), shift_(shift) {}

  // Appends to out without clearing it, and adds the same number of entries for a letter whatever
  // dots are shown. It may write into the ties of the very picture it reads, since it looks only
  // at the marks and places.
  void draw(const Rules& rules, std::vector<std::optional<TwipLine>>& out) const {
    for (const TieRule& r : rules) {
      if (r.groups.empty()) {
        std::optional<TwipLine> line;
        for (int k : r.candidates)
          if (shownDot(r.axis, k)) {
            line = through(r.axis, k, r.edge);
            break;
          }
        // A tie without a shown dot still takes its entry, as an empty one, so the later lines
        // keep their index.
        out.push_back(line);
        continue;
      }
      const std::vector<TieDot>* set = nullptr;
      for (const auto& [key, dots] : r.groups)
        if (shownDot(r.axis, key)) {
          set = &dots;
          break;
        }
      // With no key dot shown, the whole group is filled with empty entries.
      for (int i = 0; i < r.lines(); ++i)
        out.push_back(set ? std::optional<TwipLine>(through(r.axis, (*set)[std::size_t(i)].k, (*set)[std::size_t(i)].edge))
                          : std::nullopt);
    }
  }

 private:
  // Only the left and bottom sides decide the ties; the right and top dots are never consulted. A
  // k from 0 to 7 stays within its side.
  int slotOf(Axis a, int k) const { return a == Axis::X ? k : 8 + k; }
  bool shownDot(Axis a, int k) const { return p_.shown[std::size_t(slotOf(a, k))]; }
  TwipLine through(Axis a, int k, bool edge) const {
    const TwipPoint d = p_.places[std::size_t(slotOf(a, k))];
    const TwipRect& h = g_.hoop;
    if (a == Axis::X) {
      const double y = (edge ? d.y + g_.dotHeight : d.y) - shift_;
      // For the simple face with dot 4 and no shift, the line runs from x 720 to 720 + 2130 - 15 =
      // 2835 at y 285 + 960 = 1245.
      return {{h.left + g_.xTieStartInset, y}, {h.left + h.width - g_.xTieEndInset, y}};
    }
    const double x = (edge ? d.x + g_.dotWidth : d.x) - shift_;
    return {{x, h.top}, {x, h.top + h.height}};
  }

  const SectionPicture& p_;
  const FaceGeometry& g_;
  double shift_;
};

}  // namespace

int SectionPicture::shownCount() const { return int(std::count(shown.begin(), shown.end(), true)); }

// Gives the filled slots in ascending order, which is the order round the ring. Seven bars give 0,
// 4, 8, 12, 16, 20, 24. Zero or less gives none and 32 or more gives all, which keeps the table
// index within 1 to 31.
std::vector<int> rectangularSlots(int count) {
  if (count <= 0) return {};
  if (count >= 32) return allSlots();
  const LayoutRow& row = layoutTable()[std::size_t(count)];
  std::vector<int> slots = row.corners;
  for (int k : row.left) slots.push_back(k);
  for (int k : row.bottom) slots.push_back(8 + k);
  for (int k : row.right) slots.push_back(16 + k);
  for (int k : row.top) slots.push_back(24 + k);
  std::sort(slots.begin(), slots.end());
  return slots;
}

// Differs from rectangularSlots in three cases: a negative count fills every slot instead of none,
// 5 bars take slot 20 in place of 24, and 11 bars put the top one in slot 27 instead of 28.
std::vector<int> cardSlots(int count) {
  if (count < 0) return allSlots();
  if (count == 5) return {0, 4, 8, 16, 20};
  if (count == 11) return {0, 3, 5, 8, 11, 13, 16, 19, 21, 24, 27};
  return rectangularSlots(count);
}

// Reads only the first two bytes of each text as its bar count, so "12" followed by anything
// counts as 12. A head that does not parse adds nothing, and the sum is not capped here.
int mainBarCount(std::string_view first, std::string_view second, std::string_view third) {
  int total = 0;
  for (std::string_view t : {first, second, third}) {
    const std::string head(t.substr(0, std::min<std::size_t>(2, t.size())));
    if (const auto n = shell::parseNumericText(head)) total += int(*n);
  }
  return total;
}

SectionPicture sectionPicture(PictureFace face, int count, bool circular, std::string_view hoopType,
                              std::string_view diamondType, int card) {
  const FaceGeometry g = geometry(face, card);
  SectionPicture p;
  p.circular = circular;
  p.outline = g.outline;
  p.hoop = g.hoop;
  // The cards' hoop is the rectangle of its box; their ties are measured from its sides.
  p.hoopSquare = face != PictureFace::Card;
  p.dotWidth = g.dotWidth;
  p.dotHeight = g.dotHeight;
  // All 32 places are set, shown or not, because group ties are also drawn through hidden dots.
  for (int s = 0; s < 32; ++s) p.places[std::size_t(s)] = slotPlace(g, s);
  if (circular) {
    // At most 31 bars, evenly round the hoop outline's circle, the first at the top and the
    // rest counter-clockwise; each dot centred on its point of the circle.
    const int n = std::min(count, 31);
    // Here the places are again top left corners. A count of zero or less skips the loop, so there
    // is no division by zero and no dot is shown.
    const double h = g.dotHeight, w = g.dotWidth;
    const double x0 = std::round(g.hoop.left + (g.hoop.width - h) / 2), y0 = std::round(g.hoop.top + (g.hoop.height - h) / 2);
    const double r = g.hoop.height / 2;
    for (int j = 0; j < n; ++j) {
      const double a = std::numbers::pi / 2 + j * 2 * std::numbers::pi / n;
      // Half a dot is moved inwards from the circle, at the top and at the bottom alike. The first
      // dot of the simple face gets 1253 - 1050 + 67.5 = 270.5, just inside the hoop's top at 270.
      const double top = y0 - r * std::sin(a) + (std::sin(a) >= 0 ? h / 2 : -h / 2);
      const double left = x0 + r * std::cos(a) + (std::cos(a) >= 0 ? -w / 2 : w / 2);
      // Overwrites the first n places only; the others keep their square positions but stay
      // hidden.
      p.places[std::size_t(j)] = {left, top};
      p.shown[std::size_t(j)] = true;
    }
    // Returns before the hoop and diamond types are read, so neither has any effect on a circular
    // section.
    return p;
  }
  for (int s : face == PictureFace::Card ? cardSlots(count) : rectangularSlots(count)) p.shown[std::size_t(s)] = true;

  // The hoop: shown for the hoop letters, dark red for a spiral, hidden for anything else.
  const char letter = hoopType.size() == 1 ? hoopType[0] : 0;
  const Rules* rules = nullptr;
  if (letter != 0) {
    if (face == PictureFace::Simple) rules = simpleRules(letter);
    else if (face == PictureFace::Dialog) rules = dialogRules(letter);
    else rules = cardRules(letter);
  }
  // A, Z and H must be named because they have no entry in the rule tables; other letters show the
  // hoop only when the face's table knows them. A type longer than one byte leaves letter at 0 and
  // shows none.
  p.hoopShown = letter == 'A' || letter == 'Z' || letter == 'H' || rules != nullptr;
  p.spiral = letter == 'H';
  if (rules) TieDrawer(p, g, 0).draw(*rules, p.ties);

  if (face == PictureFace::Simple && diamondType.size() == 1) {
    const char d = diamondType[0];
    const TwipRect& h = g.hoop;
    const double w = g.dotWidth;
    // The diagonals start one dot width in from the hoop's sides; on the simple face this one runs
    // from 855, 270 to 2715, 2355.
    const TwipLine first{{h.left + w, h.top}, {h.left + h.width - w, h.top + h.height - 15}};
    const TwipLine second{{h.left + w - 15, h.top + h.height - 15}, {h.left + h.width - w - 15, h.top}};
    // B keeps an empty first entry so that its diagonal stays at index 1, as in A.
    if (d == 'A') p.diamond = {first, second};
    else if (d == 'B') p.diamond = {std::nullopt, second};
    else if (const Rules* dr = diamondRules(d)) TieDrawer(p, g, 60).draw(*dr, p.diamond);
  }
  return p;
}

}  // namespace estimator::standards
