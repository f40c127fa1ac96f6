// What the beam list's one-mark faces share: the second-layer pitch and its field, the haunch
// from a section at the haunch, the stirrup summary, the reference marks and the pictures'
// numbers.
#include <gtest/gtest.h>

#include "estimator/lists/beam/beam_section.h"

namespace {

using namespace estimator::lists::beam;

// A G1 or G2 row of blanks with text put at cells.
class Row {
 public:
  explicit Row(const char* code) : text_(std::string(code) + std::string(149, ' ')) {}
  // Overwrites cells counted from 1 and returns the row itself, so that calls can be chained. The
  // length stays the same only while the text ends inside the row; a longer text would make the
  // row grow.
  Row& put(int cell, std::string_view t) {
    text_.replace(std::size_t(cell - 1), t.size(), t);
    return *this;
  }
  // The implicit conversion lets rows stand directly in a list of strings, as the reference marks
  // test does.
  operator std::string() const { return text_; }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

TEST(BeamPitch, MetresAndTheField) {
  struct Case {
    const char* metres;
    const char* field;
  };
  // The field holds hundredths of a metre in three characters, right-aligned: 0.5 m gives " 50".
  // Note that 0.05 m gives " 05" with its zero, and that an empty text gives "  0", not blanks.
  for (const Case& c : {Case{"1.25", "125"}, Case{"0.5", " 50"}, Case{"0.05", " 05"}, Case{"0", "  0"},
                        Case{"1.5", "150"}, Case{"9.99", "999"}, Case{".5", " 50"}, Case{"", "  0"}})
    EXPECT_EQ(Remv_P(c.metres), c.field) << c.metres;
  struct Shown {
    const char* field;
    const char* shown;
  };
  for (const Shown& c : {Shown{"150", "1.50"}, Shown{" 50", "0.50"}, Shown{"   ", ""}, Shown{"A1 ", "A1 "}})
    EXPECT_EQ(pitchMetres(c.field), c.shown) << c.field;
  // A stored pitch comes back as it was through the face and its field.
  for (const char* field : {"150", " 50", " 05", "999"}) EXPECT_EQ(secondLayerPitchField(pitchMetres(field)), field);
  // Unlike Remv_P, which turns an empty text into "  0", this leaves an empty pitch blank. A text
  // that is no number is only moved to the right.
  EXPECT_EQ(secondLayerPitchField(""), "   ");
  EXPECT_EQ(secondLayerPitchField("A1"), " A1");
}

TEST(BeamPitch, APitchTheFieldCannotHoldIsRefused) {
  // 12.5 m would be stored as 2.50 m.
  EXPECT_EQ(Remv_P("12.5"), "250");
  // The limit is three digits of hundredths: 9.99 m is 999 and fits, 10 m would be 1000 and does
  // not. Empty texts and texts that are no number raise no error.
  EXPECT_EQ(secondLayerPitchError("12.5"), std::optional<std::string>(kSecondLayerPitchTooLarge));
  EXPECT_EQ(secondLayerPitchError("10"), std::optional<std::string>(kSecondLayerPitchTooLarge));
  EXPECT_EQ(secondLayerPitchError("9.99"), std::nullopt);
  EXPECT_EQ(secondLayerPitchError(""), std::nullopt);
  EXPECT_EQ(secondLayerPitchError("A"), std::nullopt);
}

TEST(BeamFields, KindEntriesAndFitting) {
  // The entries count from 1, and 0 means that the kind is not in the list. Alignment does not
  // matter, as " G" is found too.
  EXPECT_EQ(kindEntry(" G"), 3);
  EXPECT_EQ(kindEntry("FG"), 1);
  EXPECT_EQ(kindEntry("FB"), 2);
  EXPECT_EQ(kindEntry("B "), 4);
  EXPECT_EQ(kindEntry("X "), 0);
  // The last argument is true for left-aligned. Short texts are filled with blanks to the width,
  // and a left-aligned text that is too long loses its end.
  EXPECT_EQ(fitField("25", 4, false), "  25");
  EXPECT_EQ(fitField("G", 2, true), "G ");
  EXPECT_EQ(fitField("", 3, false), "   ");
  EXPECT_EQ(fitField("ABCDE", 3, true), "ABC");
}

// An empty error means that the section is accepted. The last three texts are compared only in
// that case.
struct HaunchCase {
  const char* name;
  const char* beamWidth;
  bool oneSide;
  const char* width;
  const char* depth;
  const char* error;
  const char* writtenWidth;
  const char* haunchWidth;
  const char* haunchDepth;
};

class Haunch : public ::testing::TestWithParam<HaunchCase> {};

TEST_P(Haunch, IsWorkedOutFromTheSectionAtTheHaunch) {
  // The "too deep" case needs the blank beam depth: with 700 the haunch would be 10000 - 700 =
  // 9300, but without it the haunch is the full 10000.
  const HaunchCase& c = GetParam();
  // Without a beam depth the whole depth at the haunch is haunch.
  const HaunchResult r = haunchFromSection({c.beamWidth, c.name == std::string("too deep") ? "" : "700", c.oneSide, c.width, c.depth});
  EXPECT_EQ(r.error, c.error) << c.name;
  if (*c.error) return;
  EXPECT_EQ(r.width, c.writtenWidth) << c.name;
  EXPECT_EQ(r.haunchWidth, c.haunchWidth) << c.name;
  EXPECT_EQ(r.haunchDepth, c.haunchDepth) << c.name;
}

// With haunches on both sides the extra width is halved: (450 - 400) / 2 = 25. An odd extra cannot
// be halved, so 451 is raised to 452 and gives 26. On one side the whole 51 is the haunch. A
// haunch of nothing is written as an empty text, not as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Haunch,
    ::testing::Values(HaunchCase{"both sides, even", "400", false, "450", "800", "", "450", "25", "100"},
                      HaunchCase{"both sides, odd: one wider", "400", false, "451", "800", "", "452", "26", "100"},
                      HaunchCase{"one side", "400", true, "451", "700", "", "451", "51", ""},
                      HaunchCase{"no haunch", "400", false, "400", "700", "", "400", "", ""},
                      HaunchCase{"narrower than the beam", "400", false, "398", "800", "梁巾が不正です。", "", "", ""},
                      HaunchCase{"empty width", "300", false, "", "800", "梁巾が不正です。", "", "", ""},
                      HaunchCase{"too deep", "400", false, "450", "10000", "梁成が不正です。", "", "", ""},
                      HaunchCase{"shallower than the beam", "400", false, "450", "600", "梁成が不正です。", "", "", ""}),
    [](const ::testing::TestParamInfo<HaunchCase>& i) {
      // GoogleTest takes only letters, digits and underscores in a test name, so the spaces,
      // commas and colons of the case names become underscores. The names must still differ after
      // that.
      std::string n;
      for (char ch : std::string(i.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST(BeamSection, TheSizeWithHaunches) {
  // The haunch counts twice when it is on both sides: 400 + 2 x 100 = 600, against 500 for one
  // side.
  EXPECT_EQ(sectionWidthWithHaunch("400", "100", false), "600");
  EXPECT_EQ(sectionWidthWithHaunch("400", "100", true), "500");
  EXPECT_EQ(sectionWidthWithHaunch("", "", false), "");
  // A width that is no number counts as 0, so only the two haunches remain.
  EXPECT_EQ(sectionWidthWithHaunch("A", "100", false), "200");
  EXPECT_EQ(sectionDepthWithHaunch(" 700", "100"), "800");
}

TEST(BeamSection, TheStirrupSummary) {
  Row g1("G1");
  g1.put(76, "A13").put(81, "200");
  EXPECT_EQ(stirrupSummary(g1.str(), 0), "D13-@200");
  EXPECT_EQ(stirrupSummary(g1.str(), 1), "");
  // The centre's stirrup cells lie 14 after the outer end's, so its diameter is at 91. The
  // diameter alone is enough for a summary, and the blank pitch keeps its three cells.
  g1.put(91, "10");
  EXPECT_EQ(stirrupSummary(g1.str(), 1), "D10-@   ");
}

TEST(BeamSection, ReferenceMarksHaveTheirOwnSectionAndAStorey) {
  std::vector<std::string> rows = {
      Row("G1").put(3, "G ").put(5, "G1      ").put(13, " 1"), Row("G2"),                      // offered
      Row("G1").put(3, "G ").put(5, "G2      ").put(13, " 1"), Row("G2").put(5, "G1"),         // refers
      Row("G1").put(3, "B ").put(5, "B1      "), Row("G2"),                                    // no storey
      Row("G1").put(3, "FG").put(5, "FG1     ").put(13, "R "), Row("G2"),                      // offered
  };
  // The key is the kind in two cells, two blanks, the mark in eight, two blanks and the storey in
  // two. Nothing is trimmed, so that the key built below from a G2 row's reference cells equals
  // the offered text exactly.
  EXPECT_EQ(referenceMarks(rows), (std::vector<std::string>{"G   G1         1", "FG  FG1       R "}));
  EXPECT_EQ(referenceKey(Row("G2").put(3, "G ").put(5, "G1      ").put(13, " 1").str()), "G   G1         1");
}

TEST(BeamSection, ABlankEndRepeatsAnotherZone) {
  // First kind: centre top 1st 2 bars; ends blank: both repeat the centre.
  Row g1("G1"), g2("G2");
  // Cell 47 is the centre's first top layer. In the results the first index is the zone (outer
  // end, centre, inner end) and the second the layer, with 0 the first at the top and 3 the first
  // at the bottom.
  g1.put(47, " 2");
  SectionBars s = sectionBars(g1.str(), g2.str());
  EXPECT_EQ(s.layers[0][0], 2);
  EXPECT_EQ(s.layers[1][0], 2);
  EXPECT_EQ(s.layers[2][0], 2);
  // The outer end filled, the inner end blank: the inner end repeats the outer end.
  g1.put(35, " 3").put(45, " 4");
  s = sectionBars(g1.str(), g2.str());
  EXPECT_EQ(s.layers[0][0], 3);
  EXPECT_EQ(s.layers[2][0], 3);
  EXPECT_EQ(s.layers[2][3], 4);
  // The centre does not borrow from the ends: its bottom layer stays 0 although the outer end has
  // 4.
  EXPECT_EQ(s.layers[1][3], 0);
  // The second kind is added where it stands and never repeats; third layers the same.
  g2.put(59, " 1").put(41, " 2");
  g1.put(63, "  ");
  s = sectionBars(g1.str(), g2.str());
  EXPECT_EQ(s.layers[2][0], 3 + 1);
  EXPECT_EQ(s.third[0][1], 2);
  EXPECT_EQ(s.third[1][1], 0);
}

TEST(BeamSection, DotsAndWebBarRows) {
  EXPECT_TRUE(layerDots(100, 1000, 100, 0).empty());
  EXPECT_EQ(layerDots(100, 1000, 100, 1), (std::vector<int>{100}));
  EXPECT_EQ(layerDots(100, 1000, 100, 2), (std::vector<int>{100, 1000}));
  // Twelve dots over 1000 would stand about 90 apart, closer than the 100 asked for. They are set
  // 100 apart instead and those that do not fit are left out, so the last is at 900.
  const auto twelve = layerDots(0, 1000, 100, 12);
  ASSERT_EQ(twelve.size(), 10u);
  EXPECT_EQ(twelve.front(), 0);
  EXPECT_EQ(twelve.back(), 900);
  EXPECT_TRUE(webBarRows(0, 1000, 1, 75).empty());
  // Web bars count in pairs, one row to a pair, and a single bar gives no row. The rows divide the
  // height evenly and are then moved up by the last argument: nine bars make four rows, 1000 / 5 =
  // 200 apart, less 75. Twelve bars still give four rows.
  EXPECT_EQ(webBarRows(0, 1000, 2, 75), (std::vector<int>{500 - 75}));
  EXPECT_EQ(webBarRows(0, 1000, 9, 75), (std::vector<int>{200 - 75, 400 - 75, 600 - 75, 800 - 75}));
  EXPECT_EQ(webBarRows(0, 1000, 12, 55).size(), 4u);
}

TEST(BeamSection, TheStirrupPictureOfAFormAndItsLegs) {
  using Inner = StirrupPicture::Inner;
  struct Case {
    const char* form;
    const char* legs;
    bool outline, closedHoop;
    Inner inner;
    bool centreTie, welds, twoPiece;
    std::array<bool, 6> pieces;
  };
  // The six inner pieces are switched on in patterns: the middle two for three legs, the outer
  // four for four legs and all six for five.
  const std::array<bool, 6> none{}, centre{false, false, true, true, false, false}, sides{true, true, false, false, true, true},
      all{true, true, true, true, true, true};
  // An empty form draws the same as form 1 with two legs. In form 1 the legs choose the inside: 3
  // adds the centre tie, 4 the rectangle and 6 both. Only form 7 uses the six pieces.
  const Case cases[] = {
      {"", "", true, false, Inner::None, false, false, false, none},
      {"1", "2", true, false, Inner::None, false, false, false, none},
      {"1", "3", true, false, Inner::None, true, false, false, none},
      {" 1", "4", true, false, Inner::Rectangle, false, false, false, none},
      {"1", "6", true, false, Inner::Rectangle, true, false, false, none},
      {"2", "4", true, false, Inner::Oval, false, false, false, none},  // spirals ignore the legs
      {"3", "", true, false, Inner::Oval, true, false, false, none},
      {"4", "4", true, true, Inner::None, false, false, false, none},  // the closed hoop alone
      {"5", "3", true, false, Inner::None, true, true, false, none},
      {"6", "4", false, false, Inner::Rectangle, false, false, true, none},
      {"7", "2", false, false, Inner::None, false, false, true, none},
      {"7", "3", false, false, Inner::None, false, false, true, centre},
      {"7", "4", false, false, Inner::None, false, false, true, sides},
      {"7", "5", false, false, Inner::None, false, false, true, all},
      {"8", "4", true, false, Inner::None, false, false, false, none},  // no such form: nothing
  };
  for (const Case& c : cases) {
    const StirrupPicture p = stirrupPicture(c.form, c.legs);
    // The cases run in one loop, so the form and legs are added to a failure's message to tell
    // which one it was.
    SCOPED_TRACE(std::string(c.form) + "/" + c.legs);
    EXPECT_EQ(p.outline, c.outline);
    EXPECT_EQ(p.closedHoop, c.closedHoop);
    EXPECT_EQ(p.inner, c.inner);
    EXPECT_EQ(p.centreTie, c.centreTie);
    EXPECT_EQ(p.welds, c.welds);
    EXPECT_EQ(p.twoPiece, c.twoPiece);
    EXPECT_EQ(p.innerPieces, c.pieces);
  }
}

TEST(BeamSection, BlankEndsDrawTheStirrupOfAnotherZone) {
  // sources gives, for the outer end, centre and inner end, the index of the zone whose stirrup is
  // drawn there; a zone with its own stirrup gives its own index. Texts of blanks count as empty.
  struct Case {
    std::array<std::string, 3> forms, legs;
    std::array<int, 3> sources;
  };
  const Case cases[] = {
      {{"", "7", ""}, {"", "4", ""}, {1, 1, 1}},   // only the centre: all three like it
      {{"5", "7", ""}, {"", "4", ""}, {0, 1, 0}},  // the inner end follows the outer end
      {{"", "7", ""}, {"3", "4", ""}, {0, 1, 0}},  // legs alone make an end its own
      {{"", "7", "1"}, {"", "4", ""}, {1, 1, 2}},
      {{" ", "1", " "}, {" ", "2", " "}, {1, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(stirrupSources(c.forms, c.legs), c.sources);
}

TEST(BeamSection, TheInnerHoopLineNeedsItsMaterialDiameterAndLength) {
  // The row is copied into a variable of its own: put returns a reference to the temporary row,
  // which is gone after this statement.
  const Row full = Row("G2").put(90, "A10").put(98, " 1500");
  EXPECT_FALSE(innerHoopEntered(full.str(), 0));
  EXPECT_TRUE(innerHoopEntered(full.str(), 1));
  EXPECT_FALSE(innerHoopEntered(Row("G2").put(90, "A10").str(), 1));             // no length
  EXPECT_FALSE(innerHoopEntered(Row("G2").put(91, "10").put(98, "1500").str(), 1));  // no material
  // The inner end's cells start at 104, and a single digit at 116 is enough for its length.
  EXPECT_TRUE(innerHoopEntered(Row("G2").put(104, "B 9").put(116, "5").str(), 2));
}

}  // namespace
