// Member identity: group names, ids, the main figure, the summary, the section entry and the
// offset shift between storeys.
#include "planeditor/model/member/group_names.h"

#include <gtest/gtest.h>

#include "filled_records.h"
#include "planeditor/model/member/user_area.h"

namespace {

using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using tests::members::filledRecord;

// The floor is a storey index; -1 marks an entry that belongs to no single storey.
start::SectionEntry groupEntry(std::string code, std::string mark, int floor, std::vector<double> sizes = {}) {
  start::SectionEntry e;
  e.kindCode = std::move(code);
  e.mark = std::move(mark);
  e.floorIdx = floor;
  e.sizes = std::move(sizes);
  return e;
}

// The tests address these entries by position, so their order matters. The footing list has a 無
// entry on both floors, at 1 and 3, the continuous footings one on floor 1 only, and the beams
// none; the fallback cases depend on that.
start::StartData sections() {
  start::StartData d;
  d.sections[start::kFootingList] = {groupEntry("F", "F1", 0), groupEntry("F", "無", 0), groupEntry("F", "F1", 1), groupEntry("F", "無", 1)};
  d.sections[start::kContFootingList] = {groupEntry("N", "N1", 0), groupEntry("N", "無", 1)};
  // Width along x is size 0 and depth along y is size 2, so C1 is 600 x 600 on floor 0 and 500 x
  // 700 on floor 1.
  d.sections[start::kPlrList] = {groupEntry("C", "C1", 0, {600, 0, 600, 0}), groupEntry("C", "C1", 1, {500, 0, 700, 0}),
                          groupEntry("C", "無", 0)};
  d.sections[start::kBmList] = {groupEntry("G", "G1", 0, {400, 800}), groupEntry("G", "G1", 1, {300, 700})};
  d.sections[start::kWalList] = {groupEntry("W", "W18", 0, {180}), groupEntry("W", "W18", 1, {150})};
  d.sections[start::kFitList] = {groupEntry("X", "AW1", -1, {1800, 2000})};
  d.sections[start::kSleeveList] = {groupEntry("Y", "S1", -1, {150})};
  return d;
}

TEST(MemberGroupNames, NamesByKind) {
  const start::StartData d = sections();
  struct Case {
    int kind;
    I4 id;
    int listIdx;
    bool ok;
    const char* name;
  };
  // A name is kind#id#code#mark, with code and mark taken from the list entry. Kinds 11, 13 and 14
  // use no entry, so positions 99 and -3 do no harm there. Position 2 fails for kind 7 because the
  // beam list has two entries, and kinds 0 and 16 have no name.
  const Case cases[] = {
      {1, 3, 0, true, "1#3#F#F1"},   {5, 12, 1, true, "5#12#C#C1"}, {6, 2, 2, true, "6#2#C#無"},
      {12, 4, 0, true, "12#4#X#AW1"}, {15, 9, 0, true, "15#9#Y#S1"}, {11, 7, 99, true, "11#7#開口"},
      {13, 5, -3, true, "13#5#"},     {14, 6, 0, true, "14#6#"},     {7, 1, 2, false, ""},
      {1, 1, -1, false, ""},         {0, 1, 0, false, ""},          {16, 1, 0, false, ""},
  };
  for (const auto& c : cases) {
    // Starts non-empty so that the failing cases show the name being cleared, not just left alone.
    std::string name = "old";
    EXPECT_EQ(MakeSpGroupName(d, c.kind, c.id, c.listIdx, name), c.ok) << c.kind;
    EXPECT_EQ(name, c.name) << c.kind;
  }
}

// Draws one closed triangle per name, so that each group holds a figure. The current group is
// reset after each one, otherwise the next head would be nested in it.
Document withGroups(std::initializer_list<const char*> names) {
  Document doc;
  for (const char* n : names) {
    doc.addGroupHead(n);
    doc.setCurrentGroup(n);
    doc.addPoly({{0, 0}, {10, 0}, {10, 10}}, true);
    doc.setCurrentGroup("");
  }
  return doc;
}

TEST(MemberGroupNames, SplitReadsKindIdAndNestedGroups) {
  Document doc = withGroups({"7#12#G#G1"});
  // Heads added while a group is current become its children. A child whose name starts with the
  // parent's is returned in sub, a different one in other.
  doc.setCurrentGroup("7#12#G#G1");
  doc.addGroupHead("7#12#G#G1_haunch");
  doc.addGroupHead("label");
  doc.setCurrentGroup("");
  int kind = 0;
  I4 id = 0;
  std::vector<std::string> sub, other;
  ASSERT_TRUE(SplitSpGroupName(doc, "7#12#G#G1", kind, id, &sub, &other));
  EXPECT_EQ(kind, 7);
  EXPECT_EQ(id, 12);
  EXPECT_EQ(sub, std::vector<std::string>{"7#12#G#G1_haunch"});
  EXPECT_EQ(other, std::vector<std::string>{"label"});

  // In turn: no id, an empty id, a letter as kind, an empty kind, a letter as id, no separator
  // after the id, and an id too large for 32 bits.
  for (const char* bad : {"1#", "1##F#F1", "x#3#F#F1", "#3#F#F1", "1#a#F", "1#3", "12#99999999999#"}) {
    kind = 0;
    EXPECT_FALSE(SplitSpGroupName(doc, bad, kind, id)) << bad;
  }
  // The part after the second separator may be empty, but the separator must be there. The group
  // need not exist in the drawing for its name to be split.
  EXPECT_TRUE(SplitSpGroupName(doc, "13#3#", kind, id));
  EXPECT_EQ(kind, 13);
  EXPECT_EQ(id, 3);
}

TEST(MemberGroupNames, NewIdsComeFromTheDrawingOnceThenFromTheCounter) {
  Document doc = withGroups({"5#7#C#C1", "5#12#C#C1", "7#40#G#G1", "15#3#Y#S1"});
  // The highest id of the kind plus one: 7 and 12 give 13, and the gap between them is not filled.
  // A kind without members starts at 1.
  EXPECT_EQ(GetNewSpId(doc, 5), 13);
  EXPECT_EQ(GetNewSpId(doc, 6), 1);
  EXPECT_EQ(GetNewSpId(doc, 1), 1) << "15#3# does not begin with 1#";
  EXPECT_EQ(GetNewSpId(doc, 0), 0);

  SpIdCounters counters;
  const I4 first = counters.next(doc, 5);
  EXPECT_EQ(first, 13);
  // Once 13 is committed the counter goes on to 14. A new scan of the other drawing would have
  // given 901.
  counters.commit(5, first);
  // The drawing is not asked again: a group added behind the counter's back is not seen.
  Document other = withGroups({"5#900#C#C1"});
  EXPECT_EQ(counters.next(other, 5), 14);

  EXPECT_EQ(GetNewSpId(withGroups({"1#3#F#F1", "1#x#F#F1"}), 1), 0) << "a letter id blocks the kind";
  // The sign is ignored: -9 counts as 9, and the next id is 10.
  EXPECT_EQ(GetNewSpId(withGroups({"1#-9#F#F1"}), 1), 10);
  EXPECT_EQ(GetNewSpId(withGroups({"1#2147483647#F#F1"}), 1), 0) << "no 32-bit id is left";
}

TEST(MemberGroupNames, SearchFindsTheMainFigureByKindAndId) {
  Document doc;
  // Kinds 13 and 1 share id 3, and the opening comes first, so a search that compared only the
  // start of the name would return the wrong group.
  doc.addGroupHead("13#3#");
  doc.setCurrentGroup("13#3#");
  const ElementNo opening = doc.addPoly({{0, 0}, {1, 0}, {1, 1}}, true);
  doc.setCurrentGroup("");
  doc.addGroupHead("1#3#F#F1");
  doc.setCurrentGroup("1#3#F#F1");
  // Drawn before the outline, so taking the first figure would give the marker.
  doc.addCircle({0, 0}, 50);
  const ElementNo outline = doc.addPoly({{0, 0}, {1, 0}, {1, 1}}, true);
  doc.setCurrentGroup("");
  doc.addGroupHead("5#3#C#C1");
  doc.setCurrentGroup("5#3#C#C1");
  const ElementNo marker = doc.addCircle({0, 0}, 50);
  doc.addPoly({{0, 0}, {1, 0}, {1, 1}}, true);
  doc.setCurrentGroup("");
  doc.addGroupHead("1#13#F#F1");  // an empty group is passed over
  doc.addGroupHead("7#5#G#G1");
  doc.setCurrentGroup("7#5#G#G1");
  doc.addText({0, 0}, "G1");
  doc.setCurrentGroup("");

  SpGroupIndex index;
  // The same questions are asked by scanning the drawing and through the index; both must agree.
  for (SpGroupIndex* ix : {static_cast<SpGroupIndex*>(nullptr), &index}) {
    // The search writes its result even on failure, so -1 must not survive. A true return with
    // number 0 means that the group exists but has no figure fit to stand for it, as with the beam
    // holding just a text.
    ElementNo no = -1;
    EXPECT_TRUE(SearchSpElmNo(doc, 3, 1, no, ix));
    EXPECT_EQ(no, outline) << "a footing stands for its outline, not its marker";
    EXPECT_TRUE(SearchSpElmNo(doc, 3, 13, no, ix));
    EXPECT_EQ(no, opening);
    EXPECT_TRUE(SearchSpElmNo(doc, 3, 5, no, ix));
    EXPECT_EQ(no, marker) << "a column's circle qualifies";
    EXPECT_FALSE(SearchSpElmNo(doc, 13, 1, no, ix));
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(SearchSpElmNo(doc, 5, 7, no, ix));
    EXPECT_EQ(no, 0) << "no figure of a beam's types";
    EXPECT_FALSE(SearchSpElmNo(doc, 0, 1, no, ix));
  }
  // The index follows the drawing.
  doc.addGroupHead("1#13#x");
  // The head was there, empty, when the index was first used. Its new outline must be found now,
  // and the empty group 1#13#x of the same kind and id passed over.
  doc.setCurrentGroup("1#13#F#F1");
  const ElementNo late = doc.addPoly({{0, 0}, {1, 0}, {1, 1}}, true);
  doc.setCurrentGroup("");
  ElementNo no = 0;
  EXPECT_TRUE(SearchSpElmNo(doc, 13, 1, no, &index));
  EXPECT_EQ(no, late);
}

// A member drawn by hand: head, a marker circle and an outline carrying the record.
template <class R>
ElementNo placeRecord(Document& doc, SpProperty& property, int kind, I4 id, const R& r, const std::string& name) {
  doc.addGroupHead(name);
  doc.setCurrentGroup(name);
  const ElementNo a = doc.addCircle({0, 0}, 50);
  const ElementNo b = doc.addPoly({{0, 0}, {1, 0}, {1, 1}}, true);
  doc.setCurrentGroup("");
  // WriteSpUserArea takes the record from the property store, so it is set first. This replaces
  // the current record, and callers that check for its restoration set their own afterwards.
  property.current<R>() = r;
  EXPECT_TRUE(WriteSpUserArea(doc, property, a, kind, id));
  EXPECT_TRUE(WriteSpUserArea(doc, property, b, kind, id));
  return b;
}

TEST(MemberGroupNames, SummaryOfAMember) {
  Document doc;
  SpProperty property;
  SpBeamInf beam = filledRecord<SpBeamInf>();
  beam.Line.LineKind = -2;
  beam.Line.LineNo = 4;
  beam.Line.PointNo = {11, 12};
  beam.Line.EndX = {300, -300};
  beam.Line.EndSpKind = {5, 5};
  beam.Sect.KindCode = "G";
  beam.Sect.Symbol = "G1";
  const ElementNo b = placeRecord(doc, property, 7, 21, beam, "7#21#G#G1");

  // Filled differently from the beam, so that a summary leaving the beam's record in the store
  // would be noticed.
  const SpBeamInf scratch = filledRecord<SpBeamInf>(5);
  property.current<SpBeamInf>() = scratch;
  SpartInf s;
  // Element 0 means look the member up by id and kind; further down the element is given and id
  // and kind are 0.
  ASSERT_TRUE(GetSpartInf(doc, property, 0, 21, 7, s));
  EXPECT_EQ(s.ElmNo, b);
  EXPECT_EQ(s.SpKind, 7);
  EXPECT_EQ(s.SpId, 21);
  EXPECT_EQ(s.KindCode, "G");
  EXPECT_EQ(s.LineKind, -2);
  EXPECT_EQ(s.LineNo, 4);
  EXPECT_EQ(s.PointNo, (std::array<I4, 2>{11, 12}));
  EXPECT_EQ(s.PosX, (std::array<double, 2>{300, -300}));
  EXPECT_EQ(s.EndSpKind, (std::array<I2, 2>{5, 5}));
  EXPECT_EQ(property.current<SpBeamInf>(), scratch) << "the current record is put back";

  // A beam without its line is incomplete.
  beam.Line.LineNo = 0;
  const ElementNo lost = placeRecord(doc, property, 7, 22, beam, "7#22#G#G1");
  property.current<SpBeamInf>() = scratch;
  // Made dirty on purpose: a failed summary must come back fully reset, with no old kind left in
  // it, and the current record is restored on that path too.
  s.SpKind = 9;
  EXPECT_FALSE(GetSpartInf(doc, property, lost, 0, 0, s));
  EXPECT_EQ(s, SpartInf{});
  EXPECT_EQ(property.current<SpBeamInf>(), scratch);

  // A footing gives its point, offsets and turn.
  SpFoundationInf f = filledRecord<SpFoundationInf>();
  f.Point.PosX = 100;
  f.Point.Angle = 30;
  const ElementNo fe = placeRecord(doc, property, 1, 2, f, "1#2#F#F1");
  ASSERT_TRUE(GetSpartInf(doc, property, fe, 0, 0, s));
  // A point member uses the first slot of the position pair and leaves the line number at 0.
  EXPECT_EQ(s.PosX[0], 100);
  EXPECT_EQ(s.Angle, 30);
  EXPECT_EQ(s.LineNo, 0);

  // A slab opening has no section key and is complete without one.
  SpOpenFlrInf o = filledRecord<SpOpenFlrInf>();
  const ElementNo oe = placeRecord(doc, property, 14, 3, o, "14#3#");
  ASSERT_TRUE(GetSpartInf(doc, property, oe, 0, 0, s));
  EXPECT_EQ(s.SpKind, 14);
  EXPECT_TRUE(s.KindCode.empty());

  // With neither an element nor an id there is nothing to look up, and id 99 belongs to no beam.
  EXPECT_FALSE(GetSpartInf(doc, property, 0, 0, 7, s));
  EXPECT_FALSE(GetSpartInf(doc, property, 0, 99, 7, s));
}

TEST(MemberGroupNames, SectionEntryOfAMember) {
  const start::StartData d = sections();
  struct Case {
    int kind, floor;
    const char* code;
    const char* symbol;
    bool ok;
    int idx;
  };
  const Case cases[] = {
      {1, 1, "F", "F1", true, 2},   {1, 0, "f", "Ｆ１", true, 0},  // case and width do not matter
      {1, 0, "F", "F9", true, 3},   // no match: the last 無 of the list, whatever its storey
      {2, 0, "N", "N9", false, -1}, // continuous footings take only their storey's 無
      {2, 1, "N", "N9", true, 1},   {5, 1, "C", "C1", true, 1},  {6, 0, "C", "C1", true, 0},
      {12, 5, "X", "AW1", true, 0}, {15, 3, "Y", "S1", true, 0}, {7, 0, "G", "G9", false, -1},
      {7, 0, "G", "未", true, -999}, {11, 0, "", "", false, -1},   {13, 0, "", "", false, -1},
      {0, 0, "F", "F1", false, -1},
  };
  for (const auto& c : cases) {
    // Neither a valid answer here nor the failure value, so each case shows that the position was
    // written, with -1 on failure.
    int idx = 7;
    EXPECT_EQ(SpListSearch(d, c.kind, c.floor, c.code, c.symbol, idx), c.ok) << c.kind << " " << c.symbol;
    EXPECT_EQ(idx, c.idx) << c.kind << " " << c.symbol;
  }
}

TEST(MemberGroupNames, ShiftKeepsTheAlignedFaceInPlace) {
  const start::StartData d = sections();
  struct Case {
    int kind, face;
    double x, y;
  };
  // Columns 600 × 600 on storey 0, 500 × 700 on storey 1; beams 400 → 300; walls 180 → 150.
  const Case cases[] = {{5, 0, 0, 0},     {5, 1, -50, 0},   {5, 2, 50, 0},   {5, 3, 0, -50},
                        {5, 4, 0, 50},    {5, 5, -50, -50}, {5, 6, -50, 50}, {5, 7, 50, -50},
                        {5, 8, 50, 50},   {6, 6, -50, 50},  {7, 0, 0, 9},    {7, 1, -50, 9},
                        {7, 2, 50, 9},    {8, 5, 15, 9},    {1, 3, 9, 9}};
  // From 600 x 600 to 500 x 700 the half differences are 50 in x and -50 in y. Face 1 keeps the
  // low x face: it was at -300, and -50 - 250 is -300 again. Face 3 keeps the high y face: 300 =
  // -50 + 350. Beams shift by (400 - 300) / 2 = 50 and walls by (180 - 150) / 2 = 15.
  for (const auto& c : cases) {
    // A 9 that survives means the value was not written: beams and walls set x alone, and a
    // footing leaves both as they were while still reporting success.
    double x = 9, y = 9;
    const char* code = c.kind == 7 ? "G" : c.kind == 8 ? "W" : c.kind == 1 ? "F" : "C";
    const char* symbol = c.kind == 7 ? "G1" : c.kind == 8 ? "W18" : c.kind == 1 ? "F1" : "C1";
    ASSERT_TRUE(GetSectionShift(d, c.kind, 0, code, symbol, 1, c.face, x, y)) << c.kind;
    EXPECT_EQ(x, c.x) << c.kind << " face " << c.face;
    EXPECT_EQ(y, c.y) << c.kind << " face " << c.face;
  }
  double x = 9, y = 9;
  // 未 has no sizes to compare, so the call succeeds and leaves the offsets unchanged.
  EXPECT_TRUE(GetSectionShift(d, 5, 0, "C", "未", 1, 3, x, y));
  EXPECT_EQ(x, 9);
  // Floor 5 has no G1, and without a target section there is no shift to give.
  EXPECT_FALSE(GetSectionShift(d, 7, 0, "G", "G1", 5, 1, x, y));
}

}  // namespace
