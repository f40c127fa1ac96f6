// The beam's 拾い情報 and 情報2 values: the anchor plates' own choice and the area merge and apply.
#include "planeditor/properties/beam_settings.h"

#include <gtest/gtest.h>

#include "planeditor/properties/beam_form.h"
#include "tests/planeditor/properties/line_plan.h"

namespace planeditor::properties {
namespace {

using namespace tests::properties;

// Checks how list positions become stored codes, which slot each cut-off cell edits, and how
// settings are merged and applied over an area. mergeBeamSettings folds the second beam into the
// first and marks what differs: −1 for a choice, 2 for a mixed flag, an empty text for a string.
// applyBeamSettings writes the result over a beam and skips those marks, so the beam keeps its own
// value there. Its last argument is true for a lone beam, whose emptied text is then written as
// well.
TEST(BeamSettings, AnAnchorPlateStoresItsOwnChoice) {
  EXPECT_EQ(anchorPlateOf(0), 0);
  EXPECT_EQ(anchorPlateOf(1), 1) << "１：あり, whatever the formwork list";
  EXPECT_EQ(anchorPlateOf(-1), -1);
  EXPECT_EQ(connFormworkOf(0), -1) << "the empty item or 自動";
  EXPECT_EQ(connFormworkOf(3), 2);
}

// The lengths and their 余長 run in different orders; each cell must reach its own slot.
TEST(BeamSettings, EachCutOffCellHasItsOwnText) {
  struct Cell {
    int row, col;
    // The address is compared, not the text, since all the slots start out as equal strings.
    const std::string* slot;
  };
  SpBeamInf b;
  // CutOff runs row by row, so row 1 column 4 is slot 1, but ConKubunSub runs column by column, so
  // row 1 column 5 is slot 2.
  const Cell cells[] = {{1, 2, &b.CutOff[0]},      {1, 4, &b.CutOff[1]},      {2, 2, &b.CutOff[2]},
                        {2, 4, &b.CutOff[3]},      {1, 3, &b.ConKubunSub[0]}, {2, 3, &b.ConKubunSub[1]},
                        {1, 5, &b.ConKubunSub[2]}, {2, 5, &b.ConKubunSub[3]}};
  for (const Cell& c : cells) EXPECT_EQ(cutOffText(b, c.row, c.col), c.slot) << c.row << "," << c.col;
  // These cells lie just outside the editable rows 1 to 2 and columns 2 to 5, and they have no
  // slot.
  for (const auto& [row, col] : {std::pair{0, 2}, {3, 2}, {1, 1}, {1, 6}})
    EXPECT_EQ(cutOffText(b, row, col), nullptr) << row << "," << col;
}

TEST(BeamSettings, TheAreaKeepsWhatTheBeamsShare) {
  SpBeamInf a, b;
  a.ConFlr = 1, b.ConFlr = 1;
  a.Anc = 2, b.Anc = 3;
  a.TPlate = {1, 0, -1, 1}, b.TPlate = {1, 1, -1, 1};
  a.TPlateTop = 1, b.TPlateTop = 0;
  a.ConFinfVal = "s15", b.ConFinfVal = "S15";
  a.Pbm = {"300", "x"}, b.Pbm = {"300", "X"};
  a.PModel = {999, 1, 2}, b.PModel = {999, 1, 1};
  // The third text is empty in both beams, and after the merge it looks the same as one that
  // differs; that is why own keeps its "9" below.
  a.ConKubunSub = {"100", "50", "", "1"}, b.ConKubunSub = {"100", "60", "", "1"};
  mergeBeamSettings(a, b);
  EXPECT_EQ(a.ConFlr, 1);
  EXPECT_EQ(a.Anc, -1);
  EXPECT_EQ(a.TPlate, (std::array<I2, 4>{1, -1, -1, 1}));
  EXPECT_EQ(a.TPlateTop, 2) << "mixed flag";
  EXPECT_EQ(a.ConFinfVal, "s15") << "case and width aside";
  EXPECT_EQ(a.Pbm, (std::array<std::string, 2>{"300", ""})) << "compared exactly";
  EXPECT_EQ(a.PModel, (std::array<I2, 3>{999, 1, -1}));
  EXPECT_EQ(a.ConKubunSub, (std::array<std::string, 4>{"100", "", "", "1"})) << "the cut-offs' 余長";

  SpBeamInf own;
  own.Anc = 4, own.TPlate = {0, 0, 0, 0}, own.TPlateTop = 1, own.Pbm = {"1", "2"}, own.PModel = {0, 0, 0};
  own.ConKubunSub = {"7", "8", "9", "10"};
  applyBeamSettings(own, a, false);
  EXPECT_EQ(own.Anc, 4);
  EXPECT_EQ(own.TPlate, (std::array<I2, 4>{1, 0, 0, 1}));
  EXPECT_EQ(own.TPlateTop, 1) << "2 keeps each beam's own";
  EXPECT_EQ(own.Pbm, (std::array<std::string, 2>{"300", "2"}));
  EXPECT_EQ(own.PModel, (std::array<I2, 3>{999, 1, 0}));
  EXPECT_EQ(own.ConKubunSub, (std::array<std::string, 4>{"100", "8", "9", "1"}));
}

TEST(BeamSettings, AStoredMinus999BottomFormworkIsReadAsNoFormwork) {
  LineForms p;
  const std::string g = p.beam(p.xLine, 1, 2);
  // Only the third slot holds -999; opening the form turns it into 999 and leaves the other two as
  // stored.
  p.rewrite<SpBeamInf>(g, kBeam, [](SpBeamInf& r) { r.PModel = {1, 2, -999}; });
  BeamForm f = p.open<BeamForm>(g);
  EXPECT_EQ(f.beam().PModel, (std::array<I2, 3>{1, 2, 999}));
}

}  // namespace
}  // namespace planeditor::properties

namespace planeditor::properties {
namespace {

TEST(BeamSettings, AThickeningIsAddedToEveryBeamNeverRemoved) {
  SpBeamInf a, b;
  a.MStrike = {1, 1, 0, 0}, a.MStrikeThk = {"50", "60", "", ""};
  b.MStrike = {1, 0, 0, 0}, b.MStrikeThk = {"50", "", "", ""};
  a.Conc = "21", b.Conc = "24";
  mergeBeamSettings(a, b);
  EXPECT_EQ(a.MStrike, (std::array<I2, 4>{1, 0, 0, 0}));
  EXPECT_EQ(a.MStrikeThk[1], "") << "present on some beams only";
  EXPECT_EQ(a.Conc, "");
  setThickness(a, 1, "80");
  // Emptying face 0 in the area values does not reach the beam: own still has its flag there after
  // the apply, while face 1 gains the new 80.
  setThickness(a, 0, "");
  SpBeamInf own;
  own.MStrike = {1, 0, 0, 0}, own.MStrikeThk = {"50", "", "", ""}, own.Conc = "24";
  applyBeamSettings(own, a, false);
  EXPECT_EQ(own.MStrike, (std::array<I2, 4>{1, 1, 0, 0})) << "the area takes none away";
  EXPECT_EQ(own.MStrikeThk[1], "80");
  EXPECT_EQ(own.Conc, "24");
  applyBeamSettings(own, a, true);
  EXPECT_EQ(own.Conc, "") << "a lone beam takes the emptied code";
}

}  // namespace
}  // namespace planeditor::properties
