/*
 * Checks how soil records are turned into bytes, stored on a drawing's group heads and found again
 * by kind and id. filled() supplies a record for a kind; encoding gives a byte area, writing puts
 * that area on the head of the element's group, and the lookups and the pick reader get back to it
 * through group names such as 30#7. Ids for new groups come from the names already drawn. The last
 * tests cover the slab record and adjustment rows, which copies of a record share until one is
 * written.
 */
#include <gtest/gtest.h>

#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/earthwork/soil_record_layout.h"

namespace ew = planeditor::model::earthwork;
using platform::cad::ByteArea;
using platform::cad::Document;

namespace {

// Only rows 0 and 4 have text, with empty cells among them and one cell that is neither a number
// nor ASCII, so the cells must survive as text.
ew::SoilAdjustRows someAdjust() {
  ew::SoilAdjustRows rows{};
  rows[0] = {"1.5", "", "0.2"};
  rows[4] = {"", "2", "深"};
  return rows;
}

// Builds a record holding only what its kind stores. The round trip compares whole records, so a
// value left in another kind's part would be lost in the bytes and make the comparison fail.
ew::SoilSpartInf filled(int kind) {
  ew::SoilSpartInf r;
  r.kind = static_cast<ew::I2>(kind);
  r.id = 12;
  r.zOrder = 2;
  // Copies of members carry a link in place of the member reference and have no root part, so they
  // are finished here.
  if (ew::isSoilCopyKind(kind)) {
    r.linkFlag = 1, r.linkedId = 9, r.linkedKind = 30;
    return r;
  }
  r.memberKind = 1, r.memberId = 77;
  r.foot = {1200, {496, 497, 498, 499}, 0, 0x1234, {50, 60, 100, 30, 450, 2, 0, ""}, "0", 1, 1,
            800, 100, 200, "1200", "900", someAdjust()};
  r.areaFoot = {900, {1, 2, 3, 4}, 1, 99, {40, 50, 60, 70, 0, 0, 1, "W18"}, "-50", 1, 300, 10, 20, someAdjust()};
  r.beam = {-400, {5, 6, 7, 8}, 2, 7, {0, 0, 0, 0, 0, 0, 1, ""}, "10", someAdjust()};
  r.plow = {"S", "S1", -150, 4, 5, {50, 60, 0, 30, 0, 0, 0, ""}, 3, {{1, 4}, {2, 7}, {1, 5}}, "FS", "FS1",
            someAdjust(), 8, -1};
  r.allRoot = {2500, 8, 1, "総掘り東", 1, 1};
  // All the parts were filled above; those the kind doesn't store go back to their defaults.
  if (kind != 30) r.foot = {};
  if (kind != 31) r.areaFoot = {};
  if (kind != 32 && kind != 33) r.beam = {};
  if (kind != 34) r.plow = {};
  if (kind != 36) r.allRoot = {};
  if (kind == 37) r.memberKind = 0, r.memberId = 0;
  return r;
}

}  // namespace

TEST(SoilRecord, EveryKindRoundTripsByteForByte) {
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 30, 31, 32, 33, 34, 36, 37}) {
    SCOPED_TRACE(kind);
    const auto record = filled(kind);
    const auto area = ew::encodeSoilRecord(record);
    ASSERT_TRUE(area);
    const auto back = ew::decodeSoilRecord(*area);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
    // Encoding the decoded record again also catches a difference in the bytes that record
    // equality wouldn't show.
    EXPECT_EQ(ew::encodeSoilRecord(*back)->bytes(), area->bytes());
    // The z-order is the last I2, where the display finds it from the size.
    EXPECT_EQ(area->i2(static_cast<int>(area->size()) - 2), 2);
    // Every shorter area fails instead of reading zeros.
    for (std::size_t n = 0; n < area->size(); ++n) {
      auto bytes = area->bytes();
      bytes.resize(n);
      EXPECT_FALSE(ew::decodeSoilRecord(ByteArea(bytes))) << n;
    }
  }
}

TEST(SoilRecord, FixedOffsets) {
  struct Case {
    int kind;
    const char* field;
    int offset;
  };
  // The wall symbol has a variable length, so the offsets after it hold only for this text: 100 +
  // 2 bytes for the room + 7 for the symbol = 109.
  auto k31 = filled(31);
  k31.areaFoot.thick.wallSymbol = "W18";
  const Case cases[] = {
      {30, "depth", 12}, {30, "fillColor", 54}, {30, "palNumThk", 98}, {30, "allRootDiff", 100},
      {31, "wallSymbol", 100}, {31, "notNeeded", 109}, {36, "name", 24}, {37, "zOrder", 12},
      {7, "linkedId", 8}, {7, "linkedKind", 12}, {3, "zOrder", 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + c.field);
    const auto r = c.kind == 31 ? k31 : filled(c.kind);
    EXPECT_EQ(ew::soilFieldOffset(r, c.field), c.offset);
  }
  const auto area31 = ew::encodeSoilRecord(k31);
  EXPECT_EQ(area31->i2(100), 7);  // the room of a 3-character wall symbol
  EXPECT_EQ(area31->i2(109), 1);
  // Kind 37 ends right after its z-order: 12 + 2 = 14. A copy's link makes it two bytes longer,
  // with the z-order at 14 and a size of 16.
  EXPECT_EQ(ew::encodeSoilRecord(filled(37))->size(), 14u);
  EXPECT_EQ(ew::encodeSoilRecord(filled(5))->size(), 16u);
  auto k34 = filled(34);
  k34.plow.lines.clear();
  // An empty list still takes two bytes, so slabKind follows directly; any lines would push it
  // further on.
  EXPECT_EQ(*ew::soilFieldOffset(k34, "slabKind"), *ew::soilFieldOffset(k34, "lines") + 2);
  // An empty text still takes its byte.
  auto k30 = filled(30);
  k30.foot.allRootDiff.clear();
  // The text starts at 100, so its single byte puts rupFlag at 101. Offsets behind a text must be
  // worked out from the record and can't be constants.
  EXPECT_EQ(ew::soilFieldOffset(k30, "rupFlag"), 101);
}

TEST(SoilRecord, RefusedRecordsAndAreas) {
  auto longName = filled(36);
  // The limit is 40 bytes: 41 are refused whole instead of being cut, and 40 pass below.
  longName.allRoot.name = std::string(41, 'a');
  auto unknown = filled(30);
  unknown.kind = 38;
  for (const auto& r : {longName, unknown}) EXPECT_FALSE(ew::encodeSoilRecord(r));
  longName.allRoot.name = std::string(40, 'a');
  EXPECT_TRUE(ew::encodeSoilRecord(longName));

  ByteArea unknownKind;
  unknownKind.setI2(0, 35);
  // Gives the area ample length, so that the kind is what gets it refused.
  unknownKind.resize(200);
  EXPECT_FALSE(ew::decodeSoilRecord(unknownKind));
  // A text that runs to the end without its NUL.
  auto area = *ew::encodeSoilRecord(filled(36));
  auto bytes = area.bytes();
  // The name of kind 36 starts at offset 24, so the cut keeps all that comes before it and the
  // three letters become an unterminated name.
  bytes.resize(24);
  bytes.insert(bytes.end(), {'a', 'b', 'c'});
  EXPECT_FALSE(ew::decodeSoilRecord(ByteArea(bytes)));
  // A room too small for its wall symbol.
  auto k31 = *ew::encodeSoilRecord(filled(31));
  // Only the room changes, from 7 to 3; the symbol's own bytes stay as they were.
  k31.setI2(100, 3);
  EXPECT_FALSE(ew::decodeSoilRecord(k31));
}

TEST(SoilRecord, WriteGoesToTheHeadAndLeavesTheAreaOnRefusal) {
  Document doc;
  const auto head = doc.addGroupHead("30#4");
  doc.setCurrentGroup("30#4");
  const auto line = doc.addPoly({{0, 0}, {10, 0}, {10, 10}}, true);
  doc.setCurrentGroup("");
  auto r = filled(30);
  r.id = 4;
  // The call is given the line, but the record lands on the head of its group, so any element of a
  // group can be used to write or read it.
  ASSERT_TRUE(ew::writeSoilUserArea(doc, line, r));
  EXPECT_TRUE(doc.userArea(line).empty());
  const auto before = doc.userArea(head);
  auto bad = filled(36);
  bad.allRoot.name = std::string(60, 'x');
  EXPECT_FALSE(ew::writeSoilUserArea(doc, line, bad));
  // Encoding has to succeed before the stored area is touched, or a refused record would destroy
  // the one already there.
  EXPECT_EQ(doc.userArea(head), before);
  auto back = ew::readSoilUserArea(doc, line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->elementNo, line);
  // elementNo is filled in by the read with the element asked for and isn't part of the stored
  // record, so it is cleared before comparing.
  back->elementNo = 0;
  EXPECT_EQ(*back, r);
  // An element number that isn't in the drawing fails both ways.
  EXPECT_FALSE(ew::writeSoilUserArea(doc, 9999, r));
  EXPECT_FALSE(ew::readSoilUserArea(doc, 9999));
}

TEST(SoilLookup, ByKindAndIdWithWholeNames) {
  Document doc;
  auto group = [&](const std::string& name) {
    doc.addGroupHead(name);
    doc.setCurrentGroup(name);
    const auto e = doc.addLine({0, 0}, {1, 1});
    doc.setCurrentGroup("");
    return e;
  };
  // Id 70 is drawn before id 7, so a search by the mere start of the name would stop at the wrong
  // slab.
  group("3#70#FS1#1F");
  const auto slab7 = group("3#7#FS2#1F");
  const auto root7 = group("30#7");
  group("30#70");
  EXPECT_EQ(ew::searchSoilElmNo(doc, 7, 30), doc.groupElements("30#7").front());
  EXPECT_EQ(ew::searchSoilElmNo(doc, 7, 3), doc.groupElements("3#7#FS2#1F").front());
  // 0 means not found, and id 0 itself finds nothing.
  EXPECT_EQ(ew::searchSoilElmNo(doc, 0, 30), 0);
  EXPECT_EQ(ew::searchSoilElmNo(doc, 8, 30), 0);
  (void)slab7, (void)root7;
  auto r = filled(30);
  r.id = 7;
  ASSERT_TRUE(ew::writeSoilUserArea(doc, root7, r));
  const auto got = ew::getSoilSpartInf(doc, 0, 7, 30);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->id, 7);
  EXPECT_FALSE(ew::getSoilSpartInf(doc, 0, 9, 30));
}

TEST(SoilLookup, IdSeriesSeededOnceFromTheDrawing) {
  Document doc;
  // The highest 30 is 9, so 10 comes next. 31#x has no number and leaves its series at 1, and
  // kinds outside the root kinds, such as 3, get 0.
  for (const char* name : {"30#1", "30#4", "30#9", "31#x", "3#50#FS1"}) doc.addGroupHead(name);
  struct Case {
    int kind;
    ew::I4 next;
  };
  for (const Case c : {Case{30, 10}, Case{31, 1}, Case{37, 1}, Case{3, 0}, Case{29, 0}, Case{38, 0}})
    EXPECT_EQ(ew::nextSoilId(doc, c.kind), c.next) << c.kind;
  ew::SoilIdSeries series;
  EXPECT_EQ(series.next(doc, 30), 10);
  doc.remove({doc.groupElement("30#9")});
  // The series remembers that it gave out 10. A new scan would see only 1 and 4 and hand out an id
  // that had been used before.
  EXPECT_EQ(series.next(doc, 30), 11);
  EXPECT_EQ(series.next(doc, 34), 1);
  EXPECT_EQ(series.next(doc, 5), 0);
  EXPECT_EQ(ew::soilGroupName(30, 11), "30#11");
  EXPECT_EQ(ew::soilIdOfName("3#5#FS1"), 5);
  EXPECT_EQ(ew::soilKindOfName("34#2"), 34);
}

TEST(SoilLookup, ThePickReaderTellsKindIdAndRetainingLines) {
  Document doc;
  const auto reader = ew::soilPartReader();
  // The two groups differ in retainLine alone, which the reader must pass on as secondVariant.
  for (const ew::I2 flag : {0, 1}) {
    const std::string name = "36#" + std::to_string(flag + 1);
    doc.addGroupHead(name);
    doc.setCurrentGroup(name);
    const auto e = doc.addLine({0, 0}, {5, 5});
    doc.setCurrentGroup("");
    auto r = filled(36);
    r.id = flag + 1;
    r.allRoot.retainLine = flag;
    ASSERT_TRUE(ew::writeSoilUserArea(doc, e, r));
    const auto got = reader(doc, e);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->kind, 36);
    EXPECT_EQ(got->id, flag + 1);
    EXPECT_EQ(got->secondVariant, flag == 1);
  }
  // A line outside any group is no soil part.
  EXPECT_FALSE(reader(doc, doc.addLine({0, 0}, {1, 1})));
}

TEST(SoilRecord, TheSlabRecordIsSharedByCopiesUntilOneIsWritten) {
  ew::SoilSpartInf a;
  // Reading goes through a const reference because access through the non-const record is the
  // writing kind, which makes a slab record.
  const ew::SoilSpartInf& readOnly = a;
  EXPECT_EQ(readOnly.slab->Sect.Symbol, "");
  EXPECT_FALSE(a.slab.held()) << "a read makes no record";
  a.slab->Sect.Symbol = "FS1";
  ew::SoilSpartInf b = a;
  b.slab->BGL = 950;
  EXPECT_DOUBLE_EQ(a.slab->BGL, 0) << "the copy's write leaves the original";
  EXPECT_EQ(b.slab->Sect.Symbol, "FS1");
  EXPECT_FALSE(a == b);
  b.slab->BGL = 0;
  // Equality looks at the contents, so two separate slab records with the same values are equal.
  EXPECT_TRUE(a == b);
  // A record written back as built equals none at all.
  ew::SoilSpartInf c;
  *c.slab = planeditor::model::member::SpFloorInf{};
  EXPECT_TRUE(c == ew::SoilSpartInf{});
}

TEST(SoilRecord, AdjustmentRowsAreHeldOnlyOnceACellIsFilled) {
  // Read back, every root kind's rows are held only where a cell holds a text.
  for (const bool withRows : {false, true}) {
    for (int kind : {30, 31, 32, 34}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << (withRows ? " with rows" : " without"));
      ew::SoilSpartInf record = filled(kind);
      // Clears the rows of all four parts, whichever one the kind filled.
      if (!withRows) record.foot.adjust = record.areaFoot.adjust = record.beam.adjust = record.plow.adjust = {};
      const auto back = ew::decodeSoilRecord(*ew::encodeSoilRecord(record));
      ASSERT_TRUE(back);
      EXPECT_EQ(*back, record);
      const ew::SoilAdjustRows& rows = kind == 30 ? back->foot.adjust
                                       : kind == 31 ? back->areaFoot.adjust
                                       : kind == 32 ? back->beam.adjust
                                                    : back->plow.adjust;
      // Decoding leaves rows unheld when every cell is empty, so records without adjustments don't
      // carry empty rows.
      EXPECT_EQ(rows.held(), withRows);
      EXPECT_FALSE(back->foot.adjust.held() && kind != 30) << "another kind's rows stay unheld";
      if (withRows) {
        EXPECT_EQ(rows[4].z, "深");
      }
    }
  }
  // Copies share the rows until one of them writes a cell.
  ew::SoilSpartInf a;
  a.foot.adjust[1].y = "0.25";
  ew::SoilSpartInf b = a;
  b.foot.adjust[1].y = "0.50";
  EXPECT_EQ(a.foot.adjust[1].y, "0.25");
  b.foot.adjust[1].y = "0.25";
  // The write gave b rows of its own; with the same text again they compare equal though they are
  // no longer shared.
  EXPECT_TRUE(a == b);
  // Rows written back empty equal none at all.
  ew::SoilSpartInf c;
  c.beam.adjust[0].x.clear();
  // Even clearing an empty cell counts as a write and makes the rows held, so held() can't tell
  // whether there is any text.
  EXPECT_TRUE(c.beam.adjust.held());
  EXPECT_TRUE(c == ew::SoilSpartInf{});
}
