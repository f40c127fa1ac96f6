// The drawn section: which slots a bar count shows, where the ties of a hoop letter run on each
// face, the diamond ties of the simple screen.
#include <gtest/gtest.h>

#include <set>

#include "estimator/standards/section_picture.h"

namespace {

using namespace estimator::standards;

// Collects the indexes of the set flags among the 32 slots. The set holds no positions, so two
// faces that draw at different origins can be compared by their slots alone.
std::set<int> shownSlots(const SectionPicture& p) {
  std::set<int> s;
  for (int i = 0; i < 32; ++i)
    if (p.shown[std::size_t(i)]) s.insert(i);
  return s;
}

// The drawn ties as (axis, position): 'X' and the y of a horizontal tie, 'Y' and the x of a
// vertical one.
std::vector<std::pair<char, double>> drawn(const std::vector<std::optional<TwipLine>>& ties) {
  // Flattens the tie list while keeping its order. An empty entry is skipped, so a case states
  // just the ties that are drawn, but it must list them in the order the picture holds them.
  // Whether a tie is horizontal is decided by equal y at both ends; a diagonal would come out as
  // 'Y' with its starting x, which is why the diagonals below are checked by their end points
  // instead.
  std::vector<std::pair<char, double>> out;
  for (const auto& t : ties)
    if (t) out.emplace_back(t->from.y == t->to.y ? 'X' : 'Y', t->from.y == t->to.y ? t->from.y : t->from.x);
  return out;
}

// Simple screen: left dot k at y 285 + 240 k; bottom dot k at x 720 + 240 k; dots 135 wide.
double leftY(int k) { return 285 + 240.0 * k; }
// Index k runs from the left corner, so bottom dot 3 is at 720 + 720 = 1440 and the right corner,
// dot 8, at 720 + 1920 = 2640.
double bottomX(int k) { return 720 + 240.0 * k; }

// The loop runs past 32 to check the cap as well as the exact counts: 31 shows 31 dots, 33 and 40
// both show 32, and 0 shows none.
TEST(SectionSlots, EveryCountShowsThatManyDotsUpTo32) {
  for (int n = 0; n <= 40; ++n) {
    const SectionPicture p = sectionPicture(PictureFace::Simple, n, false, "A");
    EXPECT_EQ(p.shownCount(), std::min(n, 32)) << n;
    EXPECT_EQ(int(cardSlots(n).size()), std::min(n, 32)) << n;
  }
  // 297 is the sum of three bar fields of 99, the largest count the last test of this file gets
  // from mainBarCount.
  EXPECT_EQ(rectangularSlots(297).size(), 32u);
  // A negative count fills all 32 slots, unlike 0, which leaves them empty.
  EXPECT_EQ(cardSlots(-1).size(), 32u);
  EXPECT_EQ(rectangularSlots(1), std::vector<int>{0});
  EXPECT_EQ(rectangularSlots(2), (std::vector<int>{0, 16}));
  EXPECT_EQ(rectangularSlots(3), (std::vector<int>{0, 8, 16}));
  EXPECT_EQ(rectangularSlots(5), (std::vector<int>{0, 4, 8, 16, 24}));
  // Slots run counter-clockwise from the top left corner: 0 to 8 down the left side, 8 to 16 along
  // the bottom, 16 to 24 up the right side, 24 to 31 back along the top. With 13 bars the left and
  // right sides get three dots between their corners, the bottom gets 11 and 13, and the top gets
  // 27 alone.
  EXPECT_EQ(rectangularSlots(13), (std::vector<int>{0, 2, 4, 6, 8, 11, 13, 16, 18, 20, 22, 24, 27}));
}

TEST(SectionSlots, OddCountsFrom13AreTheNextEvenLessOneTopDot) {
  for (int n = 13; n <= 31; n += 2) {
    // Both lists must be in ascending order, because std::set_difference and std::includes below
    // work on sorted ranges. The last odd count is 31, so n + 1 stays within the 32 slots.
    const std::vector<int> odd = rectangularSlots(n), even = rectangularSlots(n + 1);
    std::vector<int> missing;
    std::set_difference(even.begin(), even.end(), odd.begin(), odd.end(), std::back_inserter(missing));
    ASSERT_EQ(missing.size(), 1u) << n;
    // 25 to 31 are the top slots between the corners 24 and 0, so the dot that is left out is not
    // a corner.
    EXPECT_GE(missing[0], 25) << n;  // a top-side slot
    EXPECT_TRUE(std::includes(even.begin(), even.end(), odd.begin(), odd.end())) << n;
  }
}

TEST(SectionSlots, TheTopBarOf13LeansRightOf11s) {
  const SectionPicture p13 = sectionPicture(PictureFace::Simple, 13, false, "A");
  EXPECT_TRUE(p13.shown[27]);
  // Slot 27 is three steps left of the right corner: 2640 - 3 * 240 = 1920. Slot 28, which 11 bars
  // use, is four steps away at 1680, the middle of the side.
  EXPECT_EQ(p13.places[27].x, 1920);
  const SectionPicture p11 = sectionPicture(PictureFace::Simple, 11, false, "A");
  EXPECT_TRUE(p11.shown[28]);
  EXPECT_EQ(p11.places[28].x, 1680);
  EXPECT_EQ(p11.places[16].x, 2640);
  EXPECT_EQ(p11.places[16].y, 2205);
  // The dialog shows the same slots, shifted by the difference of the origins.
  const SectionPicture d = sectionPicture(PictureFace::Dialog, 11, false, "A");
  EXPECT_EQ(shownSlots(d), shownSlots(p11));
  // The same shifts as dL and dT below: 3885 - 720 = 3165 across and 1395 - 285 = 1110 down.
  EXPECT_EQ(d.places[28].x - p11.places[28].x, 3165);
  EXPECT_EQ(d.places[28].y - p11.places[28].y, 1110);
}

TEST(CardSlots, FiveAndElevenHaveTheirOwnLayoutsAndCardsStandApart) {
  // For 5 bars the card puts the last dot at 20, the middle of the right side, where
  // rectangularSlots uses the corner 24.
  EXPECT_EQ(cardSlots(5), (std::vector<int>{0, 4, 8, 16, 20}));
  EXPECT_EQ(cardSlots(11), (std::vector<int>{0, 3, 5, 8, 11, 13, 16, 19, 21, 24, 27}));
  for (int n : {1, 2, 3, 4, 23, 25, 29}) EXPECT_EQ(cardSlots(n), rectangularSlots(n)) << n;
  // The last argument picks the card, and the empty one before it is the diamond letter. Card 1
  // has a pitch of 120, half that of the simple screen, so top slot 27 is at 6120 + 5 * 120 =
  // 6720.
  const SectionPicture c1 = sectionPicture(PictureFace::Card, 11, false, "A", {}, 1);
  EXPECT_EQ(c1.places[27].x, 6720);
  EXPECT_EQ(c1.places[27].y, 1845);
  EXPECT_EQ(c1.places[16].x, 7080);
  EXPECT_EQ(c1.places[8].y, 2805);
  const SectionPicture c7 = sectionPicture(PictureFace::Card, 16, false, "A", {}, 7);
  EXPECT_EQ(c7.places[0].x, 7920);
  EXPECT_EQ(c7.places[0].y, 5325);
  // Card 7 keeps the 120 pitch from its own origin: 7920 + 8 * 120 = 8880 across and 5325 + 8 *
  // 120 = 6285 down.
  EXPECT_EQ(c7.places[16].x, 8880);
  EXPECT_EQ(c7.places[16].y, 6285);
  EXPECT_EQ(c7.dotWidth, 75);
  EXPECT_EQ(c7.dotHeight, 90);
}

// One face, bar count and hoop letter with the ties expected of them, in drawing order. The name
// becomes part of the test's name, so it must be unique within its suite and made of letters,
// digits and underscores.
struct TieCase {
  const char* name;
  PictureFace face;
  int count;
  const char* letter;
  std::vector<std::pair<char, double>> ties;
};

class HoopTies : public ::testing::TestWithParam<TieCase> {};

TEST_P(HoopTies, FollowTheFacesOwnRules) {
  const TieCase& c = GetParam();
  // No card number is passed, and the card cases expect the coordinates of card 1.
  const SectionPicture p = sectionPicture(c.face, c.count, false, c.letter);
  EXPECT_TRUE(p.hoopShown);
  EXPECT_EQ(drawn(p.ties), c.ties) << c.name;
}

const double dL = 3885 - 720, dT = 1395 - 285;  // the dialog's shift from the simple screen

// Lines are named by the dot they pass through. For D with 13 bars the vertical ties go with
// bottom dots 3 and 5, slots 11 and 13, and the second is moved by the dot width of 135 to the far
// edge: 720 + 1200 + 135 = 2055. N expects the same vertical tie twice, so duplicates must be
// kept. G with four bars and Z have no drawn tie, yet the hoop itself must still be shown.
INSTANTIATE_TEST_SUITE_P(
    FullSize, HoopTies,
    ::testing::Values(
        TieCase{"E_simple_5", PictureFace::Simple, 5, "E", {{'X', leftY(4)}}},
        TieCase{"E_simple_9", PictureFace::Simple, 9, "E", {{'X', leftY(3)}}},
        TieCase{"E_simple_13", PictureFace::Simple, 13, "E", {{'X', leftY(4)}}},
        TieCase{"E_simple_17", PictureFace::Simple, 17, "E", {{'X', leftY(3)}}},
        TieCase{"E_dialog_9", PictureFace::Dialog, 9, "E", {{'X', leftY(3) + dT}}},
        TieCase{"B_simple_13", PictureFace::Simple, 13, "B", {{'X', leftY(2)}, {'X', leftY(6)}}},
        TieCase{"B_dialog_13", PictureFace::Dialog, 13, "B", {{'X', leftY(2) + dT}, {'X', leftY(6) + dT}}},
        TieCase{"D_simple_13", PictureFace::Simple, 13, "D",
                {{'Y', bottomX(3)}, {'Y', bottomX(5) + 135}, {'X', leftY(2)}, {'X', leftY(6) + 135}}},
        TieCase{"D_dialog_13", PictureFace::Dialog, 13, "D",
                {{'Y', bottomX(3) + dL}, {'Y', bottomX(5) + 135 + dL}, {'X', leftY(2) + dT}, {'X', leftY(6) + 135 + dT}}},
        // The simple screen draws whole sets through slots without a shown dot ...
        TieCase{"Q_simple_12", PictureFace::Simple, 12, "Q",
                {{'Y', bottomX(1)}, {'Y', bottomX(3)}, {'Y', bottomX(5)}, {'X', leftY(1)}, {'X', leftY(3)}, {'X', leftY(5)}}},
        // ... the dialog only through shown ones.
        TieCase{"Q_dialog_12", PictureFace::Dialog, 12, "Q", {{'Y', bottomX(5) + dL}, {'X', leftY(3) + dT}, {'X', leftY(5) + dT}}},
        TieCase{"I_simple_13", PictureFace::Simple, 13, "I", {{'Y', bottomX(3)}, {'X', leftY(2)}, {'X', leftY(5)}}},
        TieCase{"I_dialog_9", PictureFace::Dialog, 9, "I", {{'X', leftY(3) + dT}, {'Y', bottomX(4) + dL}}},
        TieCase{"I_dialog_11", PictureFace::Dialog, 11, "I", {{'X', leftY(3) + dT}, {'Y', bottomX(3) + dL}}},
        TieCase{"N_dialog_11", PictureFace::Dialog, 11, "N",
                {{'Y', bottomX(3) + dL}, {'Y', bottomX(3) + dL}, {'X', leftY(3) + dT}}},
        TieCase{"N_dialog_13", PictureFace::Dialog, 13, "N",
                {{'Y', bottomX(3) + dL}, {'Y', bottomX(3) + dL}, {'X', leftY(4) + dT}}},
        TieCase{"G_simple_4_corners_only", PictureFace::Simple, 4, "G", {}},
        TieCase{"Z_simple", PictureFace::Simple, 16, "Z", {}}),
    [](const ::testing::TestParamInfo<TieCase>& i) { return std::string(i.param.name); });

// Card 1: left dot k at y 1845 + 120 k, bottom dot k at x 6120 + 120 k.
double cardLeftY(int k) { return 1845 + 120.0 * k; }
// Bottom dot 5 is at 6120 + 600 = 6720.
double cardBottomX(int k) { return 6120 + 120.0 * k; }

// Order matters here too: D lists its horizontal ties first on a card and its vertical ones first
// on the full-size faces. Its far edges use the card's own dot, 90 high and 75 wide, so the second
// horizontal tie is at 1845 + 720 + 90 = 2655 and the second vertical one at 6120 + 600 + 75 =
// 6795.
INSTANTIATE_TEST_SUITE_P(
    Cards, HoopTies,
    ::testing::Values(
        TieCase{"K_9", PictureFace::Card, 9, "K", {{'X', cardLeftY(3)}}},
        TieCase{"K_12", PictureFace::Card, 12, "K", {{'X', cardLeftY(3)}}},
        TieCase{"O_11", PictureFace::Card, 11, "O", {{'Y', cardBottomX(5)}, {'X', cardLeftY(3)}, {'X', cardLeftY(5)}}},
        TieCase{"O_14", PictureFace::Card, 14, "O",
                {{'Y', cardBottomX(5)}, {'X', cardLeftY(2)}, {'X', cardLeftY(4)}, {'X', cardLeftY(6)}}},
        TieCase{"P_17", PictureFace::Card, 17, "P",
                {{'Y', cardBottomX(2)}, {'Y', cardBottomX(4)}, {'Y', cardBottomX(6)}, {'X', cardLeftY(3)}, {'X', cardLeftY(6)}}},
        TieCase{"J_11", PictureFace::Card, 11, "J", {{'Y', cardBottomX(3)}, {'Y', cardBottomX(5)}, {'X', cardLeftY(3)}}},
        TieCase{"J_15", PictureFace::Card, 15, "J", {{'Y', cardBottomX(2)}, {'Y', cardBottomX(6)}, {'X', cardLeftY(4)}}},
        TieCase{"D_13", PictureFace::Card, 13, "D",
                {{'X', cardLeftY(2)}, {'X', cardLeftY(6) + 90}, {'Y', cardBottomX(3)}, {'Y', cardBottomX(5) + 75}}},
        TieCase{"E_9", PictureFace::Card, 9, "E", {{'X', cardLeftY(3)}}}),
    [](const ::testing::TestParamInfo<TieCase>& i) { return std::string(i.param.name); });

TEST(CardTies, Q32UsesTheExtraLinesAndXTiesStayInsideTheHoop) {
  const SectionPicture p = sectionPicture(PictureFace::Card, 32, false, "Q", {}, 1);
  // An assertion that stops the test, since entries 0 and 4 are read by index further down.
  ASSERT_EQ(p.ties.size(), 6u);
  for (const auto& t : p.ties) EXPECT_TRUE(t);
  EXPECT_EQ(drawn(p.ties), (std::vector<std::pair<char, double>>{{'Y', cardBottomX(2)}, {'Y', cardBottomX(4)},
                                                                  {'Y', cardBottomX(6)}, {'X', cardLeftY(2)},
                                                                  {'X', cardLeftY(4)}, {'X', cardLeftY(6)}}));
  // E0 and E1, the fifth and sixth lines, carry the last two X ties.
  EXPECT_EQ(p.ties[4]->from.x, 6090 + 15);
  // The horizontal tie runs from 6105 to 7170, while the vertical ones run from 1830 to 2895.
  EXPECT_EQ(p.ties[4]->to.x, 6090 + 1110 - 30);
  EXPECT_EQ(p.ties[0]->from.y, 1830);
  EXPECT_EQ(p.ties[0]->to.y, 1830 + 1065);
  // Cards 3 and 4 have their hoop outline nudged.
  EXPECT_EQ(sectionPicture(PictureFace::Card, 8, false, "A", {}, 3).hoop.left, 9700);
  EXPECT_EQ(sectionPicture(PictureFace::Card, 8, false, "A", {}, 4).hoop.top, 1850);
}

TEST(HoopLetters, SpiralOtherAndUnknown) {
  const SectionPicture h = sectionPicture(PictureFace::Simple, 16, false, "H");
  EXPECT_TRUE(h.hoopShown);
  EXPECT_TRUE(h.spiral);
  EXPECT_TRUE(h.ties.empty());
  const SectionPicture z = sectionPicture(PictureFace::Dialog, 16, false, "Z");
  EXPECT_TRUE(z.hoopShown);
  EXPECT_FALSE(z.spiral);
  // The letter must match exactly: a lower case b, a doubled B, a blank and an empty text each
  // give neither hoop nor ties.
  for (const char* t : {"", " ", "b", "R", "BB"}) {
    const SectionPicture p = sectionPicture(PictureFace::Card, 16, false, t);
    EXPECT_FALSE(p.hoopShown) << t;
    EXPECT_TRUE(p.ties.empty()) << t;
  }
  // A simple-screen X tie runs from the hoop's left to 15 short of its right.
  const SectionPicture e = sectionPicture(PictureFace::Simple, 9, false, "E");
  // Checked first because the optional is dereferenced in the next lines.
  ASSERT_TRUE(e.ties[0]);
  EXPECT_EQ(e.ties[0]->from.x, 720);
  EXPECT_EQ(e.ties[0]->to.x, 2835);
  // The height of left dot 3: 285 + 3 * 240 = 1005.
  EXPECT_EQ(e.ties[0]->from.y, 1005);
}

TEST(CircularSections, ShowTheirDotsRoundACircleWithoutHoop) {
  // The hoop letter D and the diamond letter A are given on purpose: a circular section has to
  // ignore both.
  const SectionPicture p = sectionPicture(PictureFace::Simple, 12, true, "D", "A");
  EXPECT_TRUE(p.circular);
  EXPECT_EQ(p.shownCount(), 12);
  EXPECT_FALSE(p.hoopShown);
  EXPECT_TRUE(p.ties.empty());
  EXPECT_TRUE(p.diamond.empty());
  // The first at the top, the next to its left (counter-clockwise).
  EXPECT_LT(p.places[0].y, p.places[3].y);
  // With 12 dots, index 3 is a quarter turn from the top and therefore lower, as y grows
  // downwards.
  EXPECT_LT(p.places[1].x, p.places[0].x);
  EXPECT_EQ(sectionPicture(PictureFace::Simple, 0, true, "A").shownCount(), 0);
  // A circle stops at 31 dots, one fewer than the 32 slots of a rectangle.
  EXPECT_EQ(sectionPicture(PictureFace::Simple, 40, true, "A").shownCount(), 31);
}

TEST(DiamondTies, LieSixtyTwipsAboveOrLeftOfTheHoopsAndTheDiagonalsNeedNoDots) {
  const SectionPicture f = sectionPicture(PictureFace::Simple, 9, false, "B", "F");
  // Left dots 3 and 5 are at 1005 and 1485, so the diamond ties lie at 945 and 1425. The hoop's
  // own ties stay on the dots.
  EXPECT_EQ(drawn(f.diamond), (std::vector<std::pair<char, double>>{{'X', leftY(3) - 60}, {'X', leftY(5) - 60}}));
  EXPECT_EQ(drawn(f.ties), (std::vector<std::pair<char, double>>{{'X', leftY(3)}, {'X', leftY(5)}}));
  EXPECT_TRUE(drawn(sectionPicture(PictureFace::Simple, 9, false, "B", "X").diamond).empty());
  const SectionPicture a = sectionPicture(PictureFace::Simple, 0, false, "A", "A");
  ASSERT_EQ(a.diamond.size(), 2u);
  // With a count of 0 no dot is shown, so these ties cannot depend on one.
  EXPECT_EQ(a.diamond[0]->from.x, 855);
  EXPECT_EQ(a.diamond[0]->to.y, 2355);
  EXPECT_EQ(a.diamond[1]->from.x, 840);
  EXPECT_EQ(a.diamond[1]->to.x, 2700);
  const SectionPicture b = sectionPicture(PictureFace::Simple, 0, false, "A", "B");
  ASSERT_EQ(b.diamond.size(), 2u);
  // A missing diagonal leaves an empty entry in its place, so the second one keeps index 1.
  EXPECT_FALSE(b.diamond[0]);
  EXPECT_TRUE(b.diamond[1]);
  // The dialog and the cards draw no diamond.
  EXPECT_TRUE(sectionPicture(PictureFace::Dialog, 9, false, "B", "F").diamond.empty());
}

TEST(MainBarCounts, TakeTheFirstTwoCharactersWhereTheyAreANumber) {
  // Blank padding is accepted and a text that is no number adds 0: 8 + 4 + 0 = 12, and below 12 +
  // 0 + 8 = 20.
  EXPECT_EQ(mainBarCount(" 8", " 4", "  "), 12);
  EXPECT_EQ(mainBarCount("12", "x ", " 8"), 20);
  EXPECT_EQ(mainBarCount("  ", "  "), 0);
  EXPECT_EQ(mainBarCount("99", "99", "99"), 297);
}

}  // namespace
