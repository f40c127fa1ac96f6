/*
 * Exercises the drawing document through its public calls: byte areas, adders, groups, masks,
 * picking, the change log and the undo journal. Each document test builds its own Document and
 * keeps the element numbers its adders return, then compares later queries with them, so no state
 * passes between tests. The undo tests depend on order: setUndoPoint must come before the edits it
 * is to cover, and undo takes back the latest step that holds any. The extent tests check extentOf
 * on a bare Element, then a pick through a document that relies on the same placement.
 */
#include "platform/cad/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace platform::cad {
namespace {

// The three writes lie back to back: 2 bytes at 0, 4 at 2 and 8 at 6, which makes the size 14.
// Reads past the end give zero and do not grow the area; the write at 14 alone takes it to 16.
TEST(ByteArea, ValuesAtOffsetsReadBackAndUnwrittenBytesAreZero) {
  ByteArea a;
  EXPECT_TRUE(a.setI2(0, -12));
  EXPECT_TRUE(a.setI4(2, 123456789));
  EXPECT_TRUE(a.setR8(6, 3.25));
  EXPECT_EQ(a.i2(0), -12);
  EXPECT_EQ(a.i4(2), 123456789);
  EXPECT_EQ(a.r8(6), 3.25);
  EXPECT_EQ(a.size(), 14u);
  EXPECT_EQ(a.i4(100), 0);
  // The 7 is stored low byte first, as 07 00. The four-byte read at 14 takes the two absent bytes
  // as its high half, so it still gives 7.
  EXPECT_TRUE(a.setI2(14, 7));
  EXPECT_EQ(a.i4(14), 7);  // half of it past the end reads as zero bytes
  EXPECT_FALSE(a.setI2(-1, 1));
  // A refused write must not grow the area, so the size checked next is still 16.
  EXPECT_FALSE(a.setI4(ByteArea::kMaxSize, 1));
  EXPECT_EQ(a.size(), 16u);
}

TEST(ByteArea, TextSlotTakesTwiceTheCharactersPlusOneAndHoldsCp932) {
  ByteArea a;
  ASSERT_TRUE(a.setText(4, "梁G1"));  // 3 characters: a slot of 7 bytes, 5 of them text
  EXPECT_EQ(a.size(), 4u + 7u);
  EXPECT_EQ(a.bytes()[4], 0x97);  // 梁 in CP932 is 97 C0
  EXPECT_EQ(a.bytes()[5], 0xC0);
  // The text takes 4 bytes, 4 to 7, because 梁 needs two of them. Byte 8 is the first after it and
  // must be zero for the read to stop there.
  EXPECT_EQ(a.bytes()[8], 0);
  EXPECT_EQ(a.text(4), "梁G1");
  EXPECT_EQ(a.text(50), "");
  // A character without a CP932 form leaves the area as it was.
  const ByteArea before = a;
  EXPECT_FALSE(a.setText(0, "😀"));
  EXPECT_EQ(a, before);
}

// A view keeps what it drew and asks which elements changed since it did: every change is in
// the log under its serial (the header as 0), undo and batches too; a document read whole, or
// assigned another, is asked no further back.
TEST(Document, TheChangesSinceASerialNameTheirElements) {
  Document d;
  const ElementNo a = d.addLine({0, 0}, {10, 0});
  const ElementNo b = d.addText({5, 5}, "C1");
  d.setUndoPoint();
  // The cases run in order on one document and build on each other. The second repeats the points
  // of the first, so nothing is logged. In the batch b is already deleted, so its setText logs
  // nothing and a alone is named. The undo goes back to the one undo point set before the table,
  // which touches the header (0), a, b and the circle b + 1.
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<ElementNo> logged;  // sorted
  } cases[] = {
      {"a move", [&] { d.setPoints(a, {{1, 1}, {9, 1}}); }, {a}},
      {"no change at all", [&] { d.setPoints(a, {{1, 1}, {9, 1}}); }, {}},
      {"a new element", [&] { d.addCircle({3, 3}, 2); }, {b + 1}},
      {"a deletion", [&] { d.remove({b}); }, {b}},
      {"a colour", [&] { d.setPaletteColor(3, 0x123456); }, {0}},
      {"a batch of two", [&] { d.beginBatch(), d.setText(b, "x"), d.setVisible(a, false), d.endBatch(); }, {a}},
      {"an undo", [&] { d.undo(); }, {0, a, b, b + 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = d.editSerial();
    c.change();
    std::vector<ElementNo> got;
    ASSERT_TRUE(d.changesSince(before, got));
    // Sorted and stripped of repeats, because a change may name an element more than once or in
    // another order; what counts is the set.
    std::sort(got.begin(), got.end());
    got.erase(std::unique(got.begin(), got.end()), got.end());
    EXPECT_EQ(got, c.logged);
  }
  std::vector<ElementNo> got;
  EXPECT_TRUE(d.changesSince(0, got)) << "the whole log reaches back to the start";
  EXPECT_FALSE(d.changesSince(d.editSerial() + 1, got)) << "a serial not reached yet";
  const std::uint64_t serial = d.editSerial(), identity = d.identity();
  Document other;
  other.addLine({0, 0}, {1, 1});
  d = other;
  EXPECT_NE(d.identity(), identity) << "an assigned document is another one to its readers";
  EXPECT_NE(d.identity(), other.identity());
  d.replace(d.header(), d.elementMap(), d.nextNumber());
  // The serial was taken before the assignment and the replace, so it belongs to contents that are
  // no longer there.
  EXPECT_FALSE(d.changesSince(serial, got)) << "read whole: nothing to follow";
  EXPECT_TRUE(d.changesSince(d.editSerial(), got));
  // The vector was filled by the call for serial 0 above; that it ends empty shows that results do
  // not pile up across calls.
  EXPECT_TRUE(got.empty());
  // A long run of changes keeps the latest; older serials are read whole.
  const std::uint64_t start = d.editSerial();
  for (int i = 0; i < 70000; ++i) d.addPoint({static_cast<double>(i), 0});
  EXPECT_FALSE(d.changesSince(start, got));
  // Each of the last 100 adds moves the serial by one and logs its own new number, so exactly 100
  // entries follow without any sorting or stripping.
  const std::uint64_t late = d.editSerial() - 100;
  ASSERT_TRUE(d.changesSince(late, got));
  EXPECT_EQ(got.size(), 100u);
}

// If a is 1, b is 2 and the point added after the removal gets 3. Undo empties the document but
// does not turn the counter back, so the next point gets 4. A number kept by a caller can
// therefore not come to mean another element.
TEST(Document, NumbersAreNeverReusedNotEvenAfterUndo) {
  Document d;
  d.setUndoPoint();
  const ElementNo a = d.addLine({0, 0}, {1, 1});
  const ElementNo b = d.addPoint({2, 2});
  EXPECT_EQ(b, a + 1);
  d.remove({b});
  EXPECT_EQ(d.addPoint({3, 3}), b + 1);
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(d.elementCount(), 0u);
  EXPECT_EQ(d.addPoint({3, 3}), b + 2);
}

TEST(Document, AddersTakeCurrentAttributesLayerAndGroup) {
  Document d;
  // Setting the layer also makes it the current one, which is why the line below lands on layer 5
  // without being told so.
  d.setLayerInfo(5, "通り芯層", true, true, true);
  d.attributes().lineColor = 3;
  d.setCurrentGroup("7#12");
  const ElementNo n = d.addLine({0, 0}, {1000, 0});
  const Element* e = d.element(n);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->layer, 5);
  EXPECT_EQ(e->attr.lineColor, 3);
  EXPECT_EQ(e->group, "7#12");
  EXPECT_EQ(d.layerInfo("通り芯層")->number, 5);
  EXPECT_TRUE(d.layerInfo(5)->current);
  EXPECT_FALSE(d.layerInfo("無い層"));
  // The number 0 says that nothing was added: here for a circle of radius 0 and a poly of a single
  // point.
  EXPECT_EQ(d.addCircle({0, 0}, 0), 0);
  EXPECT_EQ(d.addPoly({{0, 0}}, false), 0);
}

TEST(Document, PushAndPopAttributes) {
  Document d;
  d.attributes().lineColor = 2;
  d.pushAttr();
  d.attributes().lineColor = 15;
  EXPECT_TRUE(d.popAttr());
  EXPECT_EQ(d.attributes().lineColor, 2);
  // One push allows one pop; with the stack empty, pop reports false.
  EXPECT_FALSE(d.popAttr());
}

TEST(Document, GroupsHeadsAndPatterns) {
  Document d;
  d.setCurrentGroup("7#1");
  const ElementNo line = d.addLine({0, 0}, {1, 0});
  d.setCurrentGroup("");
  // The current group is cleared before the head is added, and the head is found by groupElement
  // while groupElements lists the members without it.
  const ElementNo head = d.addGroupHead("7#1");
  d.setCurrentGroup("8#2");
  const ElementNo wall = d.addLine({0, 1}, {1, 1});
  d.setCurrentGroup("");
  d.addGroupHead("8#2");
  EXPECT_EQ(d.addGroupHead("7#1"), 0);  // one head per name
  EXPECT_EQ(d.groupElements("7#1"), std::vector<ElementNo>{line});
  EXPECT_EQ(d.groupElement("7#1"), head);
  EXPECT_EQ(d.groupElements("8#*"), std::vector<ElementNo>{wall});
  // groupMatch answers with group names, where groupElements answers with element numbers; both
  // take the * pattern.
  EXPECT_EQ(d.groupMatch("7#*"), std::vector<std::string>{"7#1"});
  EXPECT_EQ(d.groupElement("9#1"), 0);
}

TEST(Document, MaskIsAnAndOfOrs) {
  Document d;
  d.setLayerInfo(1, "A", true, true, true);
  const ElementNo l1 = d.addLine({0, 0}, {1, 0});
  const ElementNo p1 = d.addPoint({0, 0});
  d.setLayerInfo(2, "B", true, true, true);
  const ElementNo l2 = d.addLine({0, 0}, {1, 0});
  d.attributes().lineColor = 15;
  d.addText({0, 0}, "x");
  EXPECT_EQ(d.maskedElements().size(), 4u);
  d.setElementMask(MaskKind::Types, {2, 1});
  EXPECT_EQ(d.maskedElements(), (std::vector<ElementNo>{l1, p1, l2}));
  // The type mask set before still holds. Layer 2 has a line and a text, and l2 alone comes back
  // because the text fails the types: kinds are joined by and, the values within one kind by or.
  d.setElementMask(MaskKind::Layers, {2});
  EXPECT_EQ(d.maskedElements(), (std::vector<ElementNo>{l2}));
  d.clearElementMask();
  // The text was added while the line colour was 15, yet it is not found; the other three were
  // drawn before that colour was set.
  d.setElementMask(MaskKind::Colors, {15});
  EXPECT_TRUE(d.maskedElements().empty());  // texts go by their text colour
  d.clearElementMask();
  EXPECT_EQ(d.maskedElements().size(), 4u);
}

TEST(Document, SelectionTagsAndZOrder) {
  Document d;
  const ElementNo a = d.addPoint({0, 0});
  const ElementNo b = d.addPoint({1, 0});
  const ElementNo c = d.addPoint({2, 0});
  // Selecting the same element twice keeps one entry, and a number with no element is ignored.
  d.addSelect(b);
  d.addSelect(b);
  d.addSelect(999);
  EXPECT_EQ(d.selectElements(), std::vector<ElementNo>{b});
  d.setTag(a, 999);
  d.setTag(c, 999);
  EXPECT_EQ(d.tagElements(999), (std::vector<ElementNo>{a, c}));
  EXPECT_EQ(d.drawOrder(), (std::vector<ElementNo>{a, b, c}));
  // From a, b, c the first call moves a to the end, giving b, c, a; the second moves c to the
  // start, giving c, b, a.
  d.zOrder(a, 1);
  d.zOrder(c, 2);
  EXPECT_EQ(d.drawOrder(), (std::vector<ElementNo>{c, b, a}));
  // Deleting a selected element must drop it from the selection too, or the selection would name a
  // number that no longer exists.
  d.remove({b});
  EXPECT_TRUE(d.selectElements().empty());
}

TEST(Document, TemporaryLooksAreNotChanges) {
  Document d;
  const ElementNo a = d.addPoint({0, 0});
  d.setUndoPoint();
  d.dispElement(a, 15, -1, 3);
  EXPECT_EQ(d.look(a)->color, 15);
  EXPECT_FALSE(d.changedSinceUndoPoint());
  // With -1 in all three places nothing is overridden any more, so the look itself goes away.
  d.dispElement(a, -1, -1, -1);
  EXPECT_FALSE(d.look(a));
}

// --- Undo journal --------------------------------------------------------------------------------

TEST(DocumentUndo, DeletePlusAddCountsAsAChangeThoughTheCountStays) {
  Document d;
  const ElementNo a = d.addPoint({0, 0});
  d.setUndoPoint();
  EXPECT_FALSE(d.changedSinceUndoPoint());
  // One removed and one added leaves the count at 1, so a change test by count would miss this
  // step; undo must bring back a under its old number and place.
  d.remove({a});
  d.addPoint({5, 5});
  EXPECT_EQ(d.elementCount(), 1u);
  EXPECT_TRUE(d.changedSinceUndoPoint());
  ASSERT_TRUE(d.undo());
  ASSERT_NE(d.element(a), nullptr);
  EXPECT_EQ(d.element(a)->points[0], (Point{0, 0}));
  EXPECT_EQ(d.elementCount(), 1u);
}

TEST(DocumentUndo, UndoRevertsTheLastNonEmptyStepAndPassesOverEmptyOnes) {
  Document d;
  d.setUndoPoint();
  const ElementNo a = d.addPoint({0, 0});
  d.setUndoPoint();
  d.setUserI4(a, 0, 42);
  d.setUndoPoint();  // a command that changed nothing
  d.setUndoPoint();
  // The steps are: add a, write 42, nothing, nothing. The first undo passes over the two empty
  // ones and reverts the 42, the second removes a, and the third finds no step left.
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(d.userArea(a).i4(0), 0);
  EXPECT_TRUE(d.exists(a));
  ASSERT_TRUE(d.undo());
  EXPECT_FALSE(d.exists(a));
  EXPECT_FALSE(d.undo());
  EXPECT_FALSE(d.canUndo());
}

TEST(DocumentUndo, HeaderChangesAreUndone) {
  Document d;
  d.setUndoPoint();
  d.setLayerInfo(3, "X", true, false, true);
  d.setPaletteColor(12, 0x123456);
  d.setDocumentText(0, "物件");
  EXPECT_TRUE(d.changedSinceUndoPoint());
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(d.header(), Document().header());
}

// A layer change keeps only that layer's entry and the current layer for its undo: steps of it
// among other header changes each give back the header as it was before them, and one that
// changes nothing is no step.
TEST(DocumentUndo, LayerChangesAmongOtherHeaderChangesAreUndoneStepByStep) {
  Document d;
  d.setLayerInfo(1, "A", true, true, true);
  // Each step must change something. The third sets layer 1 to the values it already has, yet
  // counts because the current layer goes from 2 back to 1.
  const std::vector<std::function<void()>> steps{
      [&] { d.setLayerInfo(2, "B", true, false, true); },
      [&] { d.setPaletteColor(3, 0x112233); },
      [&] { d.setLayerInfo(1, "A", true, true, true); },
      [&] { d.setLayerInfo(2, "B2", false, true, false); },
      [&] { d.setDocumentText(0, "物件"); },
      [&] { d.setLayerInfo(2, "B2", true, true, false); },
  };
  std::vector<DocumentHeader> before;
  for (const auto& step : steps) {
    before.push_back(d.header());
    d.setUndoPoint();
    step();
    EXPECT_TRUE(d.changedSinceUndoPoint());
  }
  d.setUndoPoint();
  d.setLayerInfo(2, "B2", true, true, false);
  EXPECT_FALSE(d.changedSinceUndoPoint());
  // Undo runs newest first, so the saved headers are compared from the last to the first. The
  // decrement inside the test lets the unsigned index reach 0 without wrapping. The empty step
  // opened just above is passed over by the first undo.
  for (std::size_t i = steps.size(); i-- > 0;) {
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(d.header(), before[i]) << "undoing step " << i;
  }
}

TEST(DocumentUndo, NothingIsJournaledBeforeTheFirstUndoPointOrAfterClear) {
  Document d;
  d.addPoint({0, 0});
  EXPECT_FALSE(d.undo());
  d.setUndoPoint();
  d.addPoint({1, 1});
  // Clearing drops the record but not the edits: both points stay, and nothing can be taken back.
  d.clearUndo();
  EXPECT_FALSE(d.changedSinceUndoPoint());
  EXPECT_FALSE(d.undo());
  EXPECT_EQ(d.elementCount(), 2u);
}

TEST(DocumentUndo, BeginCmdMarksAPointTheCommandRollsBackTo) {
  Document d;
  d.setUndoPoint();
  const ElementNo kept = d.addPoint({0, 0});
  d.beginCmd();
  const ElementNo temp = d.addLine({0, 0}, {1, 1});
  d.setVisible(kept, false);
  // Rolling back to the mark undoes the line and the hiding, but not the point added before the
  // mark in the same undo step. That step therefore still counts as changed, and the full undo
  // after it removes the point.
  ASSERT_TRUE(d.undoToMark());
  EXPECT_FALSE(d.exists(temp));
  EXPECT_TRUE(d.element(kept)->visible);
  EXPECT_TRUE(d.exists(kept));
  EXPECT_TRUE(d.changedSinceUndoPoint());
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(d.elementCount(), 0u);
  // The mark does not outlive the undo of its step.
  EXPECT_FALSE(d.undoToMark());
}

TEST(DocumentUndo, BatchGroupsEditsAndACancelledBatchRevertsThem) {
  Document d;
  const ElementNo a = d.addPoint({0, 0});
  const auto rev = d.revision();
  d.beginBatch();
  d.addPoint({1, 1});
  d.setTag(a, 5);
  d.endBatch();
  // Two edits in one batch raise the revision once.
  EXPECT_EQ(d.revision(), rev + 1);
  d.beginBatch();
  d.addPoint({2, 2});
  d.remove({a});
  d.endBatch(false);  // no undo point open: the batch keeps its own record
  // The second batch's point is gone and a is back, which leaves a and the first batch's point.
  // The tag 5 shows that a returns as it was when the cancelled batch began.
  EXPECT_EQ(d.elementCount(), 2u);
  EXPECT_EQ(d.element(a)->tag, 5);
  d.setUndoPoint();
  d.beginBatch();
  d.remove({a});
  d.endBatch(false);
  EXPECT_TRUE(d.exists(a));
}

}  // namespace
}  // namespace platform::cad

namespace platform::cad {
namespace {

TEST(Groups, MembersAndHeadsFollowEveryChangeAndUndo) {
  Document d;
  d.addGroupHead("7#1");
  d.setCurrentGroup("7#1");
  const ElementNo a = d.addLine({0, 0}, {1, 0});
  const ElementNo b = d.addLine({0, 0}, {0, 1});
  d.setCurrentGroup("");
  const ElementNo loose = d.addPoint({5, 5});
  EXPECT_EQ(d.groupElements("7#1"), (std::vector<ElementNo>{a, b}));
  d.setUndoPoint();
  d.setGroup(loose, "7#1");
  d.setGroup(a, "5#2");
  d.remove({b});
  // One member joined, one moved to another group and one was deleted, so each way of leaving or
  // entering a group is covered by a single step that undo must reverse.
  EXPECT_EQ(d.groupElements("7#1"), (std::vector<ElementNo>{loose}));
  EXPECT_EQ(d.groupElements("5#2"), (std::vector<ElementNo>{a}));
  EXPECT_EQ(d.groupElements("*"), (std::vector<ElementNo>{a, loose}));
  EXPECT_EQ(d.groupElement("5#2"), 0) << "no head";
  EXPECT_TRUE(d.undo());
  EXPECT_EQ(d.groupElements("7#1"), (std::vector<ElementNo>{a, b}));
  EXPECT_TRUE(d.groupElements("5#2").empty());
  EXPECT_NE(d.groupElement("7#1"), 0);
  d.remove({d.groupElement("7#1")});
  EXPECT_EQ(d.groupElement("7#1"), 0);
  Document other;
  // The second document got its elements as a whole map and not through adders, so replace has to
  // work out the group members from the elements themselves.
  other.replace(d.header(), d.elementMap(), d.nextNumber());
  EXPECT_EQ(other.groupElements("7#1"), (std::vector<ElementNo>{a, b}));
}

TEST(Fills, AFillOfItsOwnColourInsideClosingElementsIsUndoneWithItsStep) {
  Document d;
  const ElementNo a = d.addLine({0, 0}, {100, 0});
  const ElementNo b = d.addLine({100, 0}, {100, 100});
  const ElementNo c = d.addLine({100, 100}, {0, 0});
  d.setUndoPoint();
  const ElementNo fill = d.fillElementsRgb({a, b, c}, 0xFF0000, 1);
  ASSERT_NE(fill, 0);
  EXPECT_EQ(d.element(fill)->type, ElementType::Fill);
  EXPECT_EQ(d.element(fill)->fillRgb, 0xFF0000);
  // Three lines have six ends, but the corners they share count once.
  EXPECT_EQ(d.element(fill)->points.size(), 3u);
  EXPECT_EQ(d.fillElementsRgb({a, b}, 0xFF0000, 1), 0) << "two lines do not close";
  EXPECT_EQ(d.addFillRgb({{0, 0}, {1, 0}, {1, 1}}, 0x1000000), 0) << "past white";
  // The palette fill keeps -1 as its own colour, meaning none. The lookup by nextNumber() - 1
  // relies on && running the add first, so that the newest element is the fill.
  EXPECT_EQ(d.addFill({{0, 0}, {1, 0}, {1, 1}}, 3) != 0 && d.element(d.nextNumber() - 1)->fillRgb == -1, true);
  EXPECT_TRUE(d.undo());
  EXPECT_FALSE(d.exists(fill));
}

TEST(MaskedSelect, AtAPointWithinTheToleranceOrWhollyInsideABox) {
  Document d;
  d.setLayerInfo(1, "A", true, true, true);
  const ElementNo line = d.addLine({0, 0}, {1000, 0});
  const ElementNo circle = d.addCircle({5000, 5000}, 1000);
  const ElementNo arc = d.addArc({0, 5000}, 1000, 0, 90);
  const ElementNo text = d.addText({8000, 0}, "ab");
  const ElementNo fill = d.addFill({{10000, 0}, {11000, 0}, {11000, 1000}}, 3);
  struct Pick {
    Point at;
    std::vector<ElementNo> hits;
  };
  // A box of no size picks at a point, with a tolerance of 10: 5 above the line hits, 11 misses.
  // The arc runs from 0 to 90 degrees, so (0, 6000) is its end and (0, 4000) lies off it. At x =
  // 10900 the fill reaches up to y = 900, so (10900, 500) lies inside and 100 from the nearest
  // upright edge: it is hit by its area, not its outline.
  const Pick picks[] = {
      {{500, 5}, {line}},          {{500, 11}, {}},
      {{6000, 5000}, {circle}},    {{5000, 5000}, {}},  // the centre is not on the curve
      {{0, 6000}, {arc}},          {{0, 4000}, {}},     // the other side of the circle
      {{8050, 50}, {text}},        {{10900, 500}, {fill}},
  };
  for (const Pick& p : picks) {
    EXPECT_EQ(d.maskedSelect({p.at.x, p.at.y, p.at.x, p.at.y}, 10, false), static_cast<int>(p.hits.size()))
        << p.at.x << "," << p.at.y;
    // With false as the last argument the selection left by the previous pick is replaced, not
    // added to.
    EXPECT_EQ(d.selectElements(), p.hits) << p.at.x << "," << p.at.y;
  }
  EXPECT_EQ(d.maskedSelect({-10, -10, 1010, 10}, 0, false), 1);
  EXPECT_EQ(d.maskedSelect({-10, -10, 900, 10}, 0, false), 0);  // not wholly inside
  // The mask, hidden elements and hidden layers.
  d.setElementMask(MaskKind::Types, {3});
  EXPECT_EQ(d.maskedSelect({500, 0, 500, 0}, 10, false), 0);
  d.clearElementMask();
  d.setVisible(line, false);
  EXPECT_EQ(d.maskedSelect({500, 0, 500, 0}, 10, false), 0);
  d.setVisible(line, true);
  d.setLayerInfo(1, "A", false, false, true);
  EXPECT_EQ(d.maskedSelect({500, 0, 500, 0}, 10, false), 0);
  // Only the second flag differs from the call before, and it alone makes the layer's elements
  // pickable again.
  d.setLayerInfo(1, "A", false, true, true);
  // Moved, deleted and undone elements are found where they are now.
  d.setUndoPoint();
  d.setPoints(line, {{0, 20000}, {1000, 20000}});
  EXPECT_EQ(d.maskedSelect({500, 0, 500, 0}, 10, false), 0);
  EXPECT_EQ(d.maskedSelect({500, 20000, 500, 20000}, 10, false), 1);
  d.undo();
  EXPECT_EQ(d.maskedSelect({500, 0, 500, 0}, 10, true), 1);
  d.remove({line});
  EXPECT_EQ(d.maskedSelect({500, 0, 500, 0}, 10, false), 0);
}

}  // namespace
}  // namespace platform::cad

namespace platform::cad {
namespace {

// A text's extent is where it is drawn: placed by its alignment, turned by its angle.
TEST(TextExtent, FollowsAlignmentAndTurn) {
  Element t;
  t.type = ElementType::Text;
  t.points = {{100, 100}};
  t.text = "AB";  // 2 bytes: width 2 x 10 / 2
  t.attr.textHeight = 10;
  t.attr.textWidth = 10;
  // The box is 10 by 10. Position 1 moves it left by half its width, 4 also down by half its
  // height, and 8 by the whole of both. A turn of 90 degrees about the anchor sends x 0 to 10 into
  // y 0 to 10 and y 0 to 10 into x -10 to 0, hence 90, 100, 100, 110.
  const struct {
    int position;
    double angle;
    Rect extent;
  } cases[] = {{0, 0, {100, 100, 110, 110}}, {1, 0, {95, 100, 105, 110}}, {4, 0, {95, 95, 105, 105}},
               {8, 0, {90, 90, 100, 100}},   {0, 90, {90, 100, 100, 110}}, {0, 180, {90, 90, 100, 100}}};
  for (const auto& c : cases) {
    t.attr.textPosition = static_cast<std::int16_t>(c.position);
    t.attr.textAngle = c.angle;
    const auto r = extentOf(t);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->x1, c.extent.x1, 1e-9) << c.position << " " << c.angle;
    EXPECT_NEAR(r->y1, c.extent.y1, 1e-9) << c.position << " " << c.angle;
    EXPECT_NEAR(r->x2, c.extent.x2, 1e-9) << c.position << " " << c.angle;
    EXPECT_NEAR(r->y2, c.extent.y2, 1e-9) << c.position << " " << c.angle;
  }
}

TEST(TextExtent, ACentredTextIsPickedWhereItIsDrawn) {
  Document d;
  d.attributes().textHeight = 100;
  d.attributes().textWidth = 100;
  d.attributes().textPosition = 4;
  const ElementNo t = d.addText({1000, 1000}, "ABCD");  // 200 wide, 100 high about (1000, 1000)
  EXPECT_EQ(d.maskedSelect({920, 960, 920, 960}, 1, false), 1);
  EXPECT_EQ(d.selectElements(), std::vector<ElementNo>{t});
  // Centred, the text covers 900 to 1100 by 950 to 1050. A box starting at the anchor would cover
  // 1000 to 1200 by 1000 to 1100 and wrongly take this point.
  EXPECT_EQ(d.maskedSelect({1150, 1080, 1150, 1080}, 1, false), 0) << "where an unaligned box would be";
}

}  // namespace
}  // namespace platform::cad
