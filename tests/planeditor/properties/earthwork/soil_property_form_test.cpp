/*
 * Drives the excavation property screens without a window and checks the figures and previews that
 * go with them. A SoilPropertyForm is built for one kind, opened on a single part or an area,
 * given texts as a user would type them, and read back through posted or areaRecord. Opening must
 * come first, because it fixes the values that are shown and, in an area, which fields apply to
 * every part. The quantity functions take lengths in millimetres and give metres, and the preview
 * functions draw into a CAD document whose polygons and texts are read back. The small builders at
 * the top of the sections supply the parts.
 */
#include "planeditor/properties/earthwork/soil_property_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "planeditor/model/earthwork/base_floor_csv.h"
#include "planeditor/model/earthwork/soil_outline.h"
#include "tests/support/test_paths.h"
#include "planeditor/properties/earthwork/soil_preview.h"
#include "planeditor/properties/earthwork/soil_quantities.h"

namespace {

namespace ew = planeditor::model::earthwork;
using namespace planeditor::properties::earthwork;
using F = SoilField;

// Fills only the foot member, which a kind 30 form reads. The layers of 50 and 60 matter to the
// quantity tests: a level of 1500 gives 1500 + 50 + 60 = 1610, the expected 1.61 m.
ew::SoilSpartInf footPart(double gl, ew::SoilMargins margins = {300, 300, 300, 300}) {
  ew::SoilSpartInf p;
  p.kind = 30;
  p.foot.depth = gl;
  p.foot.margins = margins;
  p.foot.thick.concThk = 50;
  p.foot.thick.grvThk = 60;
  return p;
}

// The skimming's floor and footing-slab marks: the combo items of the storey, the mark's item
// (case ignored), a choice writing the mark, and an area edit writing a mark only where all
// parts agreed or the user chose.
TEST(SoilPropertyForm, SkimmingMarksFromTheStoreysEntries) {
  namespace st = planeditor::model::start;
  const auto entry = [](const char* code, const char* mark, int floor, double size) {
    st::SectionEntry e;
    e.kindCode = code, e.mark = mark, e.floorIdx = floor, e.sizes = {size};
    return e;
  };
  // S2 belongs to storey 1 and is dropped, so S3 moves up to item 2 behind the blank item 0. An
  // item's text is the kind code, the mark and the first size, and a size keeps its fraction only
  // if it has one: 150 but 200.5.
  const auto items = soilMarkItems({entry("S", "S1", 0, 150), entry("S", "S2", 1, 180), entry("S", "S3", 0, 200.5)}, 0);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "");
  EXPECT_EQ(items[1].text, "SS1 150");
  EXPECT_EQ(items[2].text, "SS3 200.5");
  const auto plow = [](const char* floorMark, const char* slabMark) {
    ew::SoilSpartInf p;
    p.kind = 34;
    p.plow.floorKind = "S", p.plow.floorSymbol = floorMark;
    p.plow.slabKind = "FS", p.plow.slabSymbol = slabMark;
    return p;
  };
  SoilPropertyForm one(34);
  ASSERT_TRUE(one.openOne(plow("s3", "FS1")));
  EXPECT_EQ(one.markItem(SoilMark::Floor, items), 2);
  EXPECT_EQ(one.markItem(SoilMark::Slab, items), -1) << "not on the storey: no item";
  // The index counts items, not section entries. Item 1 writes the bare mark S1 without the kind
  // code that its text carries, and the blank item 0 clears the kind and the symbol together.
  one.chooseMark(SoilMark::Floor, items, 1);
  EXPECT_EQ(one.posted().plow.floorSymbol, "S1");
  one.chooseMark(SoilMark::Floor, items, 0);
  EXPECT_EQ(one.posted().plow.floorKind, "");
  EXPECT_EQ(one.posted().plow.floorSymbol, "");
  // The blank item alone leaves the mark.
  one.chooseMark(SoilMark::Slab, {SoilMarkItem{}}, 0);
  EXPECT_EQ(one.posted().plow.slabSymbol, "FS1");

  SoilPropertyForm area(34);
  // The floor marks S1 and S3 differ, so no floor item is selected and nothing is written for it.
  // The slab marks FS1 and fs1 differ only in case and count as agreed; the first part's spelling
  // then goes to the second.
  ASSERT_TRUE(area.openArea({plow("S1", "FS1"), plow("S3", "fs1")}));
  EXPECT_EQ(area.markItem(SoilMark::Floor, items), -1);
  EXPECT_FALSE(area.markApplies(SoilMark::Floor));
  EXPECT_TRUE(area.markApplies(SoilMark::Slab));
  EXPECT_EQ(area.areaRecord(1)->plow.floorSymbol, "S3") << "each keeps its own";
  EXPECT_EQ(area.areaRecord(1)->plow.slabSymbol, "FS1");
  // A choice turns the undecided mark into one that applies, so the second part's S3 is now
  // replaced as well.
  area.chooseMark(SoilMark::Floor, items, 1);
  EXPECT_EQ(area.areaRecord(1)->plow.floorSymbol, "S1");
  EXPECT_EQ(area.markItem(SoilMark::Floor, items), 1);
}

TEST(SoilRounding, HalfUpAndFormats) {
  struct Case { double v; int d; double want; };
  // 2.675 and 1.005 have no exact binary form and are stored slightly below the tie, so rounding
  // the raw bits could go down. The result has to follow the written decimal instead. The tie at
  // -1.005 goes away from zero, to -1.01.
  for (const Case& c : {Case{8.7906, 2, 8.79}, Case{2.675, 2, 2.68}, Case{13.356, 2, 13.36}, Case{-1.005, 2, -1.01},
                        Case{0.005, 2, 0.01}, Case{1200.5, 0, 1201}}) {
    EXPECT_DOUBLE_EQ(roundHalfUp(c.v, c.d), c.want) << c.v;
  }
  EXPECT_EQ(formatTwo(13.356), "13.36");
  // The sign has to go once the value rounds to zero; plain printf formatting would give "-0.00".
  EXPECT_EQ(formatTwo(-0.001), "0.00");
  EXPECT_EQ(formatWhole(1500), "1500");
}

TEST(SoilScreenKinds, CaptionsAndKinds) {
  struct Case { int part, screen; const char* caption; };
  // The screen kind and the caption are looked up separately: part 38 opens screen 36 but keeps a
  // caption of its own, while 32 and 33 share a caption and stay separate kinds. Kind 37 has no
  // screen, which is reported as 0 with an empty caption.
  for (const Case& c : {Case{30, 30, "独立基礎プロパティ"}, Case{31, 31, "連続基礎プロパティ"},
                        Case{32, 32, "基礎梁プロパティ"}, Case{33, 33, "基礎梁プロパティ"},
                        Case{34, 34, "すきとりプロパティ"}, Case{36, 36, "総掘プロパティ"},
                        Case{38, 36, "山留線プロパティ"}, Case{3, 3, "礎版プロパティ"}, Case{4, 4, "床プロパティ"},
                        Case{37, 0, ""}}) {
    EXPECT_EQ(soilScreenKind(c.part), c.screen) << c.part;
    EXPECT_EQ(soilScreenCaption(c.part), c.caption) << c.part;
  }
}

TEST(SoilPropertyForm, OpensOnlyItsKind) {
  SoilPropertyForm form(30);
  ew::SoilSpartInf beam;
  beam.kind = 32;
  // A refused part does not spoil the form: the same object opens a fitting part on the next line.
  EXPECT_FALSE(form.openOne(beam));
  EXPECT_TRUE(form.openOne(footPart(1500)));
  EXPECT_EQ(form.countLabel(), "選択数：1");
  EXPECT_EQ(form.shown(F::Depth), "1500");

  SoilPropertyForm all(36);
  ew::SoilSpartInf line;
  line.kind = 36;
  line.allRoot.retainLine = 1;
  EXPECT_TRUE(all.openOne(line)) << "a retaining line opens the overall excavation's screen";
  SoilPropertyForm beams(32);
  beam.kind = 33;
  // After opening, kind() follows the part and not the constructor argument: the form was built
  // for 32 and reports 33. Code that posts a beam must therefore ask the form for its kind.
  ASSERT_TRUE(beams.openOne(beam));
  EXPECT_EQ(beams.kind(), 33) << "a beam root posts its own kind";
}

// Only the display is checked here: the stored -100 is read without failing the open, but the box
// stays blank instead of showing a negative level.
TEST(SoilPropertyForm, NegativeStoredFootingLevelShowsEmpty) {
  SoilPropertyForm form(30);
  ASSERT_TRUE(form.openOne(footPart(-100)));
  EXPECT_EQ(form.shown(F::Depth), "");
}

TEST(SoilPropertyForm, AreaMergeKeepsWhatAllAgreeWithinOneMillimetre) {
  SoilPropertyForm form(30);
  // The levels spread by 0.5, inside the tolerance of 1, so they merge and the first part's 1200
  // is the one shown. Merging is not neutral: the second part's 1200.5 is posted as 1200 even if
  // nobody types anything.
  ASSERT_TRUE(form.openArea({footPart(1200), footPart(1200.5, {450, 300, 300, 300}), footPart(1200)}));
  EXPECT_EQ(form.countLabel(), "選択数：3");
  EXPECT_EQ(form.shown(F::Depth), "1200");
  EXPECT_EQ(form.shown(F::Margin1), "") << "300 and 450 differ";
  EXPECT_EQ(form.shown(F::Margin2), "300");
  // Untouched: the agreed 1200 goes to all, ① stays each part's own.
  EXPECT_DOUBLE_EQ(form.areaRecord(1)->foot.depth, 1200);
  EXPECT_DOUBLE_EQ(form.areaRecord(1)->foot.margins[0], 450);
  EXPECT_DOUBLE_EQ(form.areaRecord(0)->foot.margins[0], 300);
  // Typed: 500 to both.
  form.enter(F::Margin1, "500");
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(form.areaRecord(i)->foot.margins[0], 500);
  EXPECT_FALSE(form.areaRecord(3)) << "out of range";
  EXPECT_FALSE(form.areaRecord(-1));
}

TEST(SoilPropertyForm, EntryRules) {
  SoilPropertyForm form(30);
  // The two levels differ on purpose. Depth then starts out as a field that does not apply, so the
  // second part's 1800 shows whether a later entry was written or not.
  ASSERT_TRUE(form.openArea({footPart(1500), footPart(1800)}));
  // enter returns the text the box should now show, which can differ from what was typed; a caller
  // has to put that text back into the box.
  EXPECT_EQ(form.enter(F::Conc, ""), "0") << "a cleared thickness becomes 0";
  EXPECT_DOUBLE_EQ(form.areaRecord(1)->foot.thick.concThk, 0);
  form.enter(F::Depth, "");
  EXPECT_DOUBLE_EQ(form.areaRecord(1)->foot.depth, 1800) << "an emptied level box writes nothing";
  form.enter(F::Depth, "2000");
  EXPECT_DOUBLE_EQ(form.areaRecord(0)->foot.depth, 2000);
  // A non-number keeps the value and stops applying: 2000 is no longer written into all.
  form.enter(F::Depth, "2x");
  // areaRecord starts from the part as it was opened and adds only the fields that apply at that
  // moment. The 2000 typed earlier was never stored in the part, so 1800 comes back as soon as
  // Depth stops applying.
  EXPECT_DOUBLE_EQ(form.areaRecord(1)->foot.depth, 1800);
  EXPECT_FALSE(form.applies(F::Depth));
  // This box treats its two unusable inputs differently. A text that is no number is written to
  // all parts as "0", while an empty one withdraws the field, so the order of the two entries
  // matters to the checks below.
  form.enter(F::AllRoot, "abc");
  EXPECT_EQ(form.areaRecord(1)->foot.allRootDiff, "0");
  form.enter(F::AllRoot, "");
  EXPECT_FALSE(form.applies(F::AllRoot)) << "an empty overall-excavation box changes nothing";
}

TEST(SoilPropertyForm, AdjustmentCellsAndColours) {
  SoilPropertyForm form(30);
  auto a = footPart(1500), b = footPart(1500);
  // The first index of a cell picks the adjustment row and the second picks x, y or z, so cell(1,
  // 1) is adjust[1].y. Values are texts, and "0.25" comes back exactly as stored.
  a.foot.adjust[0].x = "1.50";
  b.foot.adjust[0].x = "2.00";
  a.foot.adjust[1].y = b.foot.adjust[1].y = "0.25";
  a.foot.colorIndex = 3;
  b.foot.colorIndex = 7;
  ASSERT_TRUE(form.openArea({a, b}));
  EXPECT_EQ(form.cell(0, 0), "") << "differing cells are emptied";
  EXPECT_EQ(form.cell(1, 1), "0.25");
  // The 0 is for display only. Until setLineColour is called the parts keep their 3 and 7, so the
  // shown colour must not be taken for an agreed one.
  EXPECT_EQ(form.lineColour(), 0) << "differing colours show the first of the table";
  EXPECT_EQ(form.areaRecord(1)->foot.adjust[0].x, "2.00") << "untouched cells stay each part's own";
  EXPECT_EQ(form.areaRecord(1)->foot.colorIndex, 7);
  // An entry must be a number inside the range and name an existing row: -999.99 is accepted,
  // while 1000, "x" and row 5 are refused. A refused entry leaves the cell as it was, which is why
  // -999.99 is still posted after two failed tries on the same cell.
  EXPECT_TRUE(form.enterCell(2, 2, "-999.99"));
  EXPECT_FALSE(form.enterCell(2, 2, "1000"));
  EXPECT_FALSE(form.enterCell(2, 2, "x"));
  EXPECT_FALSE(form.enterCell(5, 0, "1"));
  EXPECT_EQ(form.areaRecord(1)->foot.adjust[2].z, "-999.99");
  form.setLineColour(16);  // a used colour button applies to every part
  EXPECT_EQ(form.areaRecord(0)->foot.colorIndex, 16);
  EXPECT_EQ(form.areaRecord(1)->foot.colorIndex, 16);
}

TEST(SoilColourChoice, DefaultsAndUserColours) {
  struct Case { int kind, index; std::optional<int> want; };
  // The result depends on the kind as well as the stored index: 7 gives choice 0 for kind 30, 1
  // for kind 31 and no choice at all for kind 36. An index of 40 or -1 falls back to 16, while 31
  // is passed through for kind 32.
  for (const Case& c : {Case{30, 7, 0}, Case{31, 7, 1}, Case{34, 2, 4}, Case{30, 40, 16}, Case{30, -1, 16},
                        Case{32, 31, 31}, Case{36, 7, std::nullopt}}) {
    EXPECT_EQ(soilColourChoice(c.kind, c.index), c.want) << c.kind << " " << c.index;
  }
}

TEST(SoilMarginQuestions, AskedOnlyOnARealChange) {
  SoilPropertyForm form(30);
  ASSERT_TRUE(form.openOne(footPart(1500)));
  // The second argument is the text of the overall-excavation box. The first is compared with the
  // level last accepted, which is 1500 right after opening, so leaving the box with that same text
  // asks nothing.
  EXPECT_FALSE(form.asksOnDepthLeave("1500", "0"));
  EXPECT_FALSE(form.asksOnDepthLeave("1500.5", "0")) << "within 1 of the last accepted";
  EXPECT_FALSE(form.asksOnDepthLeave("", "0"));
  EXPECT_FALSE(form.asksOnDepthLeave("1800", "800")) << "an overall excavation rules the depth";
  EXPECT_TRUE(form.asksOnDepthLeave("1800", "0"));
  form.enter(F::Depth, "1800");
  // Accepting makes the entered 1800 the new level for comparison. Without this step the same
  // question would come up again each time the box is left.
  form.acceptDepth();
  EXPECT_FALSE(form.asksOnDepthLeave("1800", "0"));
  EXPECT_FALSE(form.asksOnAllRootLeave("0"));
  EXPECT_TRUE(form.asksOnAllRootLeave("800"));

  // A disabled margin (−1) is left alone by the question and posted unchanged.
  SoilPropertyForm line(31);
  ew::SoilSpartInf p;
  p.kind = 31;
  // The -1 is a marker and not a length, so it shows as an empty box. Filling all four margins
  // with 500 has to skip index 2, since a 500 there would turn the disabled side into a real one.
  p.areaFoot.margins = {300, 300, -1, 300};
  ASSERT_TRUE(line.openOne(p));
  EXPECT_TRUE(line.marginDisabled(2));
  EXPECT_EQ(line.shown(F::Margin3), "");
  line.fillMargins({500, 500, 500, 500});
  EXPECT_DOUBLE_EQ(line.posted().areaFoot.margins[2], -1);
  EXPECT_DOUBLE_EQ(line.posted().areaFoot.margins[3], 500);
  SoilPropertyForm areaBeam(32);
  ew::SoilSpartInf b;
  b.kind = 32;
  ASSERT_TRUE(areaBeam.openArea({b, b}));
  EXPECT_FALSE(areaBeam.asksOnAllRootLeave("0")) << "an area asks nothing for 0";
}

TEST(SoilQuantities, FootingRoot) {
  auto part = footPart(1500);
  // Pairs the margins already contained in the measured sizes with the margins now wanted. Only
  // their difference is added to the sizes, so an identical pair leaves 2600 × 2100 as it is.
  MarginChange same{part.foot.margins, part.foot.margins};
  auto q = footRootQuantity(2600, 2100, same, 0, part.foot, "");
  EXPECT_DOUBLE_EQ(q.x, 2.60);
  EXPECT_DOUBLE_EQ(q.y, 2.10);
  EXPECT_DOUBLE_EQ(q.depth, 1.61);
  EXPECT_DOUBLE_EQ(q.volume, 8.79);  // 2.60 × 2.10 × 1.61 = 8.7906

  // One margin grows from 300 to 500, so the measured 2600 becomes 2600 + 200 = 2800, shown as
  // 2.80.
  MarginChange moved{part.foot.margins, {500, 300, 300, 300}};
  EXPECT_DOUBLE_EQ(footRootQuantity(2600, 2100, moved, 0, part.foot, "").x, 2.80);
  // The angle need not be exactly 90 for the sides to change places; at 90.5 the 2600 already
  // counts as y.
  const auto turned = footRootQuantity(2600, 2100, same, 90.5, part.foot, "");
  EXPECT_DOUBLE_EQ(turned.x, 2.10);
  EXPECT_DOUBLE_EQ(turned.y, 2.60);
  part.foot.allRootDiff = "800";
  EXPECT_DOUBLE_EQ(footRootQuantity(2600, 2100, same, 0, part.foot, "800").depth, 0.91);  // 800 + 50 + 60
  // The box emptied while the part keeps 800: the GL rules again.
  EXPECT_DOUBLE_EQ(footRootQuantity(2600, 2100, same, 0, part.foot, "").depth, 1.61);
}

TEST(SoilQuantities, ContinuousFootingRoot) {
  ew::SoilAreaFootRootInf r;
  r.depth = 1000;
  r.margins = {300, 300, 0, 0};
  r.thick.concThk = 50;
  const auto q = areaFootRootQuantity(1200, 10600, MarginChange{r.margins, r.margins}, r, "");
  EXPECT_DOUBLE_EQ(q.x, 1.20);
  EXPECT_DOUBLE_EQ(q.y, 10.60);
  EXPECT_DOUBLE_EQ(q.depth, 1.05);
  // Unlike the footing's volume, this one is returned unrounded: 1.20 × 10.60 × 1.05 = 13.356. Two
  // decimals appear only when it is formatted, hence the NEAR check here and the text check after
  // it.
  EXPECT_NEAR(q.volume, 13.356, 1e-9);
  EXPECT_EQ(formatTwo(q.volume), "13.36");
  r.allRootDiff = "800";
  // The typed 800 replaces the level of 1000, but the layer below is still added: 800 + 50 = 850.
  EXPECT_DOUBLE_EQ(areaFootRootQuantity(1200, 10600, MarginChange{r.margins, r.margins}, r, "800").depth, 0.85);
  EXPECT_DOUBLE_EQ(areaFootRootQuantity(1200, 10600, MarginChange{r.margins, r.margins}, r, "").depth, 1.05);

  // (0,0)–(5000,0), W 600, ① 300 ② 400 ③ 200 ④ 100.
  ew::LinearOutline o;
  ASSERT_TRUE(ew::linearRootOutline({{0, -300}, {5000, -300}, {5000, 300}, {0, 300}, {0, -300}}, {0, 0}, {5000, 0},
                                    {300, 400, 200, 100}, o));
  const auto poly = o.polygon();
  // Looks for a corner anywhere in the ring, so the test does not depend on where the outline
  // starts or which way round it runs.
  auto has = [&](double x, double y) {
    for (const auto& p : poly)
      if (std::abs(p.x - x) < 1e-6 && std::abs(p.y - y) < 1e-6) return true;
    return false;
  };
  // The member's sides lie at y = 300 and y = -300. Margin ① moves the upper one to 600 and ② the
  // lower one to -700, ③ pulls the start back to x = -200 and ④ pushes the end out to 5100.
  for (auto [x, y] : {std::pair{-200.0, 600.0}, {5100.0, 600.0}, {5100.0, -700.0}, {-200.0, -700.0}})
    EXPECT_TRUE(has(x, y)) << x << ", " << y;
}

TEST(SoilQuantities, BeamRoot) {
  ew::SoilBeamRootInf r;
  r.depth = 200;  // GL-梁天端
  r.thick.concThk = 50;
  r.thick.grvThk = 100;
  const MarginChange m{r.margins, r.margins};
  EXPECT_DOUBLE_EQ(beamRootQuantity(1000, 1000, m, 800, 0, r, "").depth, 0.75);   // 800 + 50 + 100 − 200
  EXPECT_DOUBLE_EQ(beamRootQuantity(1000, 1000, m, 800, 50, r, "").depth, 0.80);  // thickening in force
  // The layers of 50 and 100 are left out of this depth: 800 - 200 + 50 = 650, against 800 for the
  // excavation itself.
  EXPECT_DOUBLE_EQ(beamMarginDepth(800, 200, 50), 650);                           // the question's depth
  r.allRootDiff = "1500";
  // With an overall excavation in force the beam's height of 800 and its level of 200 drop out,
  // leaving 1500 + 50 + 100 = 1650.
  EXPECT_DOUBLE_EQ(beamRootQuantity(1000, 1000, m, 800, 0, r, "1500").depth, 1.65);
  // The box emptied while the part keeps 1500: the beam rules again; "0" holds none either.
  EXPECT_DOUBLE_EQ(beamRootQuantity(1000, 1000, m, 800, 0, r, "").depth, 0.75);
  EXPECT_DOUBLE_EQ(beamRootQuantity(1000, 1000, m, 800, 0, r, "0").depth, 0.75);
}

TEST(SoilQuantities, SkimmingOverallAndSlab) {
  ew::SoilPlowInf p;
  p.thick.eSizeThk = 30;
  p.thick.concThk = 50;
  p.thick.grvThk = 100;
  p.depth = 100;
  const auto s = plowQuantity(12340, 6790, 150, p);
  EXPECT_DOUBLE_EQ(s.thickness, 0.23);  // 30 + 50 + 100 + 150 − 100
  EXPECT_DOUBLE_EQ(s.x, 12.34);
  EXPECT_DOUBLE_EQ(s.y, 6.79);
  EXPECT_DOUBLE_EQ(s.area, 83.79);    // 83.7886
  EXPECT_DOUBLE_EQ(s.volume, 19.27);  // 83.79 × 0.23 = 19.2717

  // The area comes in as square millimetres. 100.004 m² is rounded to 100.00 first and only then
  // multiplied by 2.5, so the volume agrees with the figures a reader sees on the screen.
  const auto a = allRootQuantity(100004000, 2500);
  EXPECT_DOUBLE_EQ(a.area, 100.00);
  EXPECT_DOUBLE_EQ(a.volume, 250.00) << "from the shown area, not 250.01";

  // The shared volumes of FS1's main line in the plan calculation's file.
  const auto csv = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_calc/礎版.csv";
  ew::BaseFloorSizes sizes;
  ASSERT_TRUE(ew::readBaseFloorCsv(csv, 31, "FS1", sizes));
  // The two values taken from the file are volumes shared with other members; they are summed and
  // subtracted from the excavated block, so 12.0 × 0.5 = 6.0 loses 1.47725 and leaves 4.52275.
  const auto v = slabVoidQuantity(3000, 4000, sizes.values[2], sizes.values[3], 500);
  EXPECT_DOUBLE_EQ(v.area, 12.0);
  EXPECT_EQ(formatTwo(v.shared), "1.48");      // 0.86125 + 0.616
  EXPECT_EQ(formatTwo(v.voidVolume), "4.52");  // 12.0 × 0.5 − 1.47725
  ew::BaseFloorSizes none;
  // The read succeeds here too, although the shared volume comes out as 0. A true result therefore
  // does not by itself mean that volumes were found.
  ASSERT_TRUE(ew::readBaseFloorCsv(csv.parent_path() / "none_礎版.csv", 31, "FS1", none));
  EXPECT_DOUBLE_EQ(slabVoidQuantity(3000, 4000, none.values[2], none.values[3], 0).shared, 0);
}

}  // namespace

namespace {

ew::SoilSpartInf slabPart(int kind, const std::string& symbol, double gl, double over = 100) {
  ew::SoilSpartInf p;
  p.kind = static_cast<ew::I2>(kind);
  p.id = 1;
  // The slab record is written through without being created here, so a default-built part has to
  // own one already. Kind 3 keeps its level in BGL and other kinds in GL, and a form for the wrong
  // kind would look at the wrong one.
  p.slab->Sect.KindCode = kind == 3 ? "FS" : "S";
  p.slab->Sect.Symbol = symbol;
  (kind == 3 ? p.slab->BGL : p.slab->GL) = gl;
  p.slab->Soil.Over = over;
  p.slab->Soil.ConThick = 50;
  p.slab->Soil.GrvThick = 60;
  p.slab->Height = 500;
  return p;
}

TEST(SoilSlabForm, FootingSlabAndFloorBoxesWriteTheSlabRecord) {
  SoilPropertyForm slab(3);
  ASSERT_TRUE(slab.openOne(slabPart(3, "1", 800)));
  // The mark is the kind code followed by the symbol, "FS" and "1", so the symbol is stored
  // without its prefix.
  EXPECT_EQ(slab.slabMark(), "FS1");
  EXPECT_EQ(slab.shown(F::Depth), "800");
  EXPECT_EQ(slab.shown(F::Height), "500");
  EXPECT_EQ(slab.shown(F::Over), "100");
  // Cleared, the footing slab's GL keeps its value and stops applying; the others become "0".
  EXPECT_EQ(slab.enter(F::Depth, ""), "");
  EXPECT_FALSE(slab.applies(F::Depth));
  EXPECT_DOUBLE_EQ(slab.edited().slab->BGL, 800);
  EXPECT_EQ(slab.enter(F::Height, ""), "0");
  EXPECT_DOUBLE_EQ(slab.edited().slab->Height, 0);
  slab.enter(F::Conc, "70");
  EXPECT_DOUBLE_EQ(slab.posted().slab->Soil.ConThick, 70);

  SoilPropertyForm floor(4);
  EXPECT_FALSE(floor.openOne(slabPart(3, "1", 800))) << "a footing slab is not a floor";
  ASSERT_TRUE(floor.openOne(slabPart(4, "1", 150)));
  EXPECT_EQ(floor.shown(F::Depth), "150");
  // The floor's GL box never stays empty: cleared it writes 0.
  EXPECT_EQ(floor.enter(F::Depth, ""), "0");
  EXPECT_TRUE(floor.applies(F::Depth));
  EXPECT_DOUBLE_EQ(floor.posted().slab->GL, 0);
  // The part does hold a projection of 100, set by slabPart. The box is empty because of the
  // form's kind and not for want of a value.
  EXPECT_TRUE(floor.shown(F::Over).empty()) << "the floor has no projection box";
}

TEST(SoilSlabForm, AreaEditWritesAgreedAndTypedValuesOnly) {
  SoilPropertyForm form(3);
  ASSERT_TRUE(form.openArea({slabPart(3, "1", 800, 100), slabPart(3, "2", 800.5, 150)}));
  // The dashes are a display text for FS1 against FS2. They must never reach a record, which the
  // symbol check below confirms.
  EXPECT_EQ(form.slabMark(), "-----") << "marks differ";
  EXPECT_EQ(form.shown(F::Depth), "800") << "within 1 mm";
  EXPECT_TRUE(form.shown(F::Over).empty());
  auto second = form.areaRecord(1);
  ASSERT_TRUE(second);
  EXPECT_DOUBLE_EQ(second->slab->BGL, 800) << "the agreed value goes to all";
  EXPECT_DOUBLE_EQ(second->slab->Soil.Over, 150) << "a differing value stays each part's own";
  EXPECT_EQ(second->slab->Sect.Symbol, "2") << "no mark is written";
  form.enter(F::Depth, "900");
  form.enter(F::Over, "120");
  for (int i = 0; i < 2; ++i) {
    const auto r = form.areaRecord(i);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->slab->BGL, 900);
    EXPECT_DOUBLE_EQ(r->slab->Soil.Over, 120);
  }
  // Prints at least one decimal and at most two: 12 gains a zero, 1.47725 is rounded to 1.48 and
  // 4.52 stays as it is.
  EXPECT_EQ(formatOneTwo(12), "12.0");
  EXPECT_EQ(formatOneTwo(1.47725), "1.48");
  EXPECT_EQ(formatOneTwo(4.52), "4.52");
}

}  // namespace

namespace {

TEST(SoilFootRootPreview, FootingAndExcavationOutlinesTurnedAsPlaced) {
  SoilFootingShape footing;
  footing.entry.type = 1;
  footing.entry.sizes = {2000, 0, 1500, 0};  // A, D, B, E
  platform::cad::Document sheet;
  ASSERT_TRUE(drawFootRootPreview(sheet, footing, {500, 500, 400, 300}));
  std::vector<std::vector<platform::cad::Point>> polys;
  std::vector<std::string> texts;
  for (const auto no : sheet.elements()) {
    const auto* e = sheet.element(no);
    if (e->type == platform::cad::ElementType::Polygon) polys.push_back(e->points);
    if (e->type == platform::cad::ElementType::Text) texts.push_back(e->text);
  }
  ASSERT_EQ(polys.size(), 2u);
  // −(1000 + 500) to 1000 + 500 across, −(750 + 300) to 750 + 400 up.
  const std::vector<platform::cad::Point> root{{-1500, -1050}, {-1500, 1150}, {1500, 1150}, {1500, -1050}, {-1500, -1050}};
  // The footing is drawn first and the excavation second, so index 1 is the outer ring, closed by
  // repeating its first corner. Exact comparison works because an unturned outline has whole
  // coordinates.
  EXPECT_EQ(polys[1], root);
  EXPECT_EQ(texts, (std::vector<std::string>{"①", "③", "②", "④"}));

  // Turned 90°: the excavation's corner (1500, 1150) lands at (−1150, 1500).
  footing.angle = 90;
  // The same sheet is drawn on again. A quarter turn anticlockwise maps (x, y) to (-y, x), and the
  // search allows 1e-6 because a rotation need not give whole numbers.
  ASSERT_TRUE(drawFootRootPreview(sheet, footing, {500, 500, 400, 300}));
  bool found = false;
  for (const auto no : sheet.elements())
    if (const auto* e = sheet.element(no); e->type == platform::cad::ElementType::Polygon && e->points.size() == 5)
      for (const auto& p : e->points) found = found || (std::fabs(p.x + 1150) < 1e-6 && std::fabs(p.y - 1500) < 1e-6);
  EXPECT_TRUE(found);

  // A shape without an outline draws nothing.
  footing.entry.type = 4;
  EXPECT_FALSE(drawFootRootPreview(sheet, footing, {500, 500, 400, 300}));
  // The sheet held the turned drawing before this call, so a count of 0 means it is emptied even
  // when the function returns false.
  EXPECT_EQ(sheet.elementCount(), 0u);
}

}  // namespace

namespace {

TEST(SoilBeamRootPreview, TheExcavationStandsOutByTheMarginsWhicheverWayTheBeamRuns) {
  // For the beam drawn from left to right: half the width of 600 plus margin ① gives y = 600, and
  // with ② it gives -700. Margins ③ and ④ extend the ends to -200 and 5100, and the fifth point
  // closes the ring.
  const std::vector<platform::cad::Point> want{{-200, 600}, {5100, 600}, {5100, -700}, {-200, -700}, {-200, 600}};
  struct Case {
    platform::cad::Point start, end;
  };
  for (const Case& c : {Case{{0, 0}, {5000, 0}}, Case{{5000, 0}, {0, 0}}}) {
    platform::cad::Document sheet;
    ASSERT_TRUE(drawBeamRootPreview(sheet, {c.start, c.end, 600}, {300, 400, 200, 100}));
    std::vector<std::vector<platform::cad::Point>> polys;
    int texts = 0;
    for (const auto no : sheet.elements()) {
      const auto* e = sheet.element(no);
      if (e->type == platform::cad::ElementType::Polygon) polys.push_back(e->points);
      texts += e->type == platform::cad::ElementType::Text;
    }
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(texts, 4);
    if (c.start.x == 0) {
      ASSERT_EQ(polys[1].size(), want.size());
      for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(polys[1][i].x, want[i].x, 1e-6) << i;
        EXPECT_NEAR(polys[1][i].y, want[i].y, 1e-6) << i;
      }
    } else {
      // Drawn the other way, ① and ② keep their sides; ③ and ④ go with the ends.
      double ymax = -1e9, ymin = 1e9;
      for (const auto& p : polys[1]) ymax = std::max(ymax, p.y), ymin = std::min(ymin, p.y);
      // Only the total height is compared for the reversed beam: 600 + 300 + 400 = 1300, which
      // holds whichever side each margin falls on.
      EXPECT_NEAR(ymax - ymin, 1300, 1e-6);
    }
  }
  platform::cad::Document sheet;
  // A length of 0.5 already counts as none, so the limit is not exactly zero.
  EXPECT_FALSE(drawBeamRootPreview(sheet, {{0, 0}, {0.5, 0}, 600}, {300, 400, 200, 100})) << "no length";
}

}  // namespace

namespace {

// The end margins of a root along a member take a sign: a text that is not a number empties the
// box and keeps the stored margin (a sign alone is a number being typed); the sides keep the
// margin rule. The wall mark is stored as typed, also empty.
TEST(SoilPropertyForm, EndMarginsAndTheWallMarkAsTyped) {
  struct Case {
    SoilField field;
    const char* typed;
    const char* shown;
    double kept;
  };
  // The text shown and the margin kept are separate results. "1-2" empties the end box Margin4 but
  // stays visible in the side box Margin1, and in both cases the stored 300 survives; only "-150"
  // changes it.
  const Case cases[] = {{F::Margin4, "1-2", "", 300},  {F::Margin4, "abc", "", 300}, {F::Margin4, "-", "-", 300},
                        {F::Margin4, "-150", "-150", -150}, {F::Margin3, "x", "", 300}, {F::Margin1, "1-2", "1-2", 300}};
  for (const int kind : {31, 32}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(kind) + " " + c.typed);
      ew::SoilSpartInf p;
      p.kind = static_cast<ew::I2>(kind);
      auto& margins = kind == 31 ? p.areaFoot.margins : p.beam.margins;
      margins = {300, 300, 300, 300};
      (kind == 31 ? p.areaFoot.thick : p.beam.thick).wallSymbol = "W1";
      SoilPropertyForm form(kind);
      ASSERT_TRUE(form.openOne(p));
      EXPECT_EQ(form.enter(c.field, c.typed), c.shown);
      // Turns the field into a margin index by subtraction, Margin4 giving 3. This relies on the
      // four margin fields being consecutive in SoilField, in this order.
      EXPECT_DOUBLE_EQ(form.margin(static_cast<int>(c.field) - static_cast<int>(F::Margin1)), c.kept);
      EXPECT_EQ(form.enter(F::WallMark, ""), "");
      EXPECT_EQ((kind == 31 ? form.posted().areaFoot.thick : form.posted().beam.thick).wallSymbol, "")
          << "an emptied wall mark is stored";
      EXPECT_TRUE(form.applies(F::WallMark));
    }
  }
  // In an area edit an emptied wall mark goes to every part.
  ew::SoilSpartInf a, b;
  a.kind = b.kind = 31;
  a.areaFoot.thick.wallSymbol = "W1";
  b.areaFoot.thick.wallSymbol = "W2";
  SoilPropertyForm area(31);
  ASSERT_TRUE(area.openArea({a, b}));
  EXPECT_EQ(area.areaRecord(1)->areaFoot.thick.wallSymbol, "W2") << "untouched: each its own";
  area.enter(F::WallMark, "");
  EXPECT_EQ(area.areaRecord(1)->areaFoot.thick.wallSymbol, "");
}

// A footing root's rubble height, projection and margin show as plain numbers, its X and Y as
// whole numbers.
TEST(SoilPropertyForm, RubbleFiguresShowAsStoredOrWhole) {
  auto p = footPart(1500);
  p.foot.rupHeight = 150.5;
  p.foot.rupDehaba = 100;
  p.foot.rupYohaba = 0.25;
  // X and Y are stored as texts while the three figures above are numbers. A numeric text is
  // rounded for display, 1500.4 to 1500, but the 0.25 above keeps its decimals.
  p.foot.rupX = "1500.4";
  p.foot.rupY = "abc";
  SoilPropertyForm form(30);
  ASSERT_TRUE(form.openOne(p));
  EXPECT_EQ(form.shown(F::RupHeight), "150.5");
  EXPECT_EQ(form.shown(F::RupDehaba), "100");
  EXPECT_EQ(form.shown(F::RupYohaba), "0.25");
  EXPECT_EQ(form.shown(F::RupX), "1500");
  EXPECT_EQ(form.shown(F::RupY), "abc") << "a text that is no number shows as it is";
}

}  // namespace
