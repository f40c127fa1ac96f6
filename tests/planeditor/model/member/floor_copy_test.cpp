// Copying a storey's members to other storeys.
#include "planeditor/model/member/floor_copy.h"

#include <gtest/gtest.h>

#include "member_model.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/other_members.h"
#include "planeditor/model/member/user_area.h"

namespace {

using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

constexpr int kCopyGridLayer = 2;
constexpr int kCopyCrossLayer = 3;
// Base layer of each storey, indexed by storey; a member's figures lie on it or on the next layer.
constexpr int kCopyMarks[] = {20, 22, 24};

start::SectionEntry copyEntry(std::string code, std::string mark, int floor, std::vector<double> sizes, int type = 1) {
  return tests::members::section(std::move(code), std::move(mark), std::move(sizes), type, floor);
}

// Three storeys "1階/2G", "2階/3G", "3階/4G"; one X grid line (y 0) crossed at x 0, 6000 and
// 12000. Columns C1 are 600 square but 500 on the second storey; parapets Z1 exist on the
// first storey only.
struct CopyPlan : tests::members::MemberModel {
  // Built from the members of the base class, which exist before it. Its progress callback, set in
  // the constructor, holds the address of this object, so a CopyPlan must not be copied or moved.
  FloorCopyContext copy{doc, data, property, counters, &index};
  std::vector<std::pair<std::string, int>> progress;
  ElementNo xLine = 0;
  std::vector<ElementNo> points;

  CopyPlan() : MemberModel(kCopyMarks[0]) {
    doc.setLayerInfo(kCopyGridLayer, kGridLineLayer, false, true, true);
    doc.setLayerInfo(kCopyCrossLayer, kCrossPointLayer, false, true, true);
    for (int f = 0; f < 3; ++f) {
      storeyLayers(kCopyMarks[f], std::to_string(f + 2));
    }
    data.floors = {start::FloorInf{"1", "2", kCopyMarks[0], 3000}, start::FloorInf{"2", "3", kCopyMarks[1], 3500},
                   start::FloorInf{"3", "4", kCopyMarks[2], 4000}};
    for (int f = 0; f < 3; ++f) {
      // The smaller column on storey 1 is what makes an aligned column shift when it is copied
      // there.
      const double c = f == 1 ? 500 : 600;
      data.sections[start::kPlrList].push_back(copyEntry("C", "C1", f, {c, 0, c, 0}));
      data.sections[start::kFootingList].push_back(copyEntry("F", "F1", f, {2000, 0, 1500, 0, 800, 0}));
      data.sections[start::kBmList].push_back(copyEntry("G", "G1", f, {300, 600, 0, 0, 0}, 0));
      data.sections[start::kWalList].push_back(copyEntry("W", "W15", f, {150}, 0));
      data.sections[start::kParaList].push_back(copyEntry("Z", "Z2", f, {120}, 0));
    }
    // Added after the loop, so the parapet list is Z2, Z2, Z2, Z1 and Z1 has index 3. It belongs
    // to storey 0 only, which makes a copy to another storey find no section.
    data.sections[start::kParaList].push_back(copyEntry("Z", "Z1", 0, {120}, 0));
    data.sections[start::kSleeveList] = {copyEntry("Y", "Y100", 0, {100, 0}, 0)};
    copy.progress = [this](const std::string& label, int percent) { progress.emplace_back(label, percent); };
    xLine = line({-1000, 0}, {13000, 0}, -2, 1);
    for (int i = 0; i < 3; ++i) line({i * 6000.0, -1000}, {i * 6000.0, 1000}, -1, i + 1);
    for (int i = 0; i < 3; ++i) points.push_back(cross(i * 6000.0, 0, 100 + i));
  }

  ElementNo line(Point a, Point b, I2 kind, I4 id) { return tagged(doc.addLine(a, b), kCopyGridLayer, kind, id); }
  ElementNo cross(double x, double y, I4 id) { return tagged(doc.addPoint({x, y}), kCopyCrossLayer, 1, id); }
  // Places a member of the ground plan at one intersection. No list index is set, so it takes the
  // section that a cleared placement record points to.
  std::string point(int kind, ElementNo at) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.CrossElm = at;
    EXPECT_EQ(MakeSpart(ctx, kind, put), 0);
    return put.GroupName;
  }
  // Places a member along xLine between two intersections, which must both lie on that line. The
  // index counts through the section list of all storeys.
  std::string lineMember(int kind, int listIdx, ElementNo a, ElementNo b) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.LineElm = xLine;
    put.PointElm = {a, b};
    put.ListIdx = static_cast<I2>(listIdx);
    EXPECT_EQ(MakeSpart(ctx, kind, put), 0);
    return put.GroupName;
  }
  // The host is given by the polygon of the beam's group, so the beam has to be placed first.
  std::string sleeve(const std::string& beam, double x) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.OpenKind = kSleeve;
    put.PosX = x;
    put.HostElm = outline(beam);
    EXPECT_EQ(MakeSpart(ctx, kSleeve, put), 0);
    return put.GroupName;
  }
  ElementNo outline(const std::string& group) const {
    for (const ElementNo no : doc.groupElements(group))
      if (const Element* e = doc.element(no); e && e->type == ElementType::Polygon) return no;
    return 0;
  }
  // Changes the member's stored record in every figure of its group.
  template <class R, class F>
  void edit(const std::string& group, int kind, F&& change) {
    // The id comes from the group's name and is written back with the record, so the member keeps
    // its identity. A failed ASSERT here leaves only this helper, and the calling test runs on.
    int k = 0;
    I4 id = 0;
    ASSERT_TRUE(SplitSpGroupName(doc, group, k, id));
    std::vector<ElementNo> figures;
    for (const ElementNo no : doc.groupElements(group))
      if (const Element* e = doc.element(no); e && e->type != ElementType::Group) figures.push_back(no);
    I4 read = 0;
    ASSERT_EQ(ReadSpUserArea(doc, property, figures.front(), kind, read), 0);
    // The change is made on the property's current record, which the write below stores in each
    // figure. Another read in between would replace it and spread the wrong record over the group.
    change(property.current<R>());
    for (const ElementNo no : figures) ASSERT_TRUE(WriteSpUserArea(doc, property, no, kind, id));
  }
  template <class R>
  R record(const std::string& group, int kind) {
    // Reading makes the record current in the property, so calls for two members must each keep
    // their own result, as the return by value does here.
    for (const ElementNo no : doc.groupElements(group)) {
      I4 id = 0;
      if (ReadSpUserArea(doc, property, no, kind, id) == 0) return property.current<R>();
    }
    ADD_FAILURE() << group;
    return {};
  }
  bool onStorey(const std::string& group, int floor) const {
    const auto figures = doc.groupElements(group);
    // A group that does not exist counts as not being on the storey, so a copy that was never made
    // fails the check and does not pass for lack of figures.
    if (figures.empty()) return false;
    for (const ElementNo no : figures) {
      const Element* e = doc.element(no);
      if (e->type == ElementType::Group) continue;
      if (e->layer != kCopyMarks[floor] && e->layer != kCopyMarks[floor] + 1) return false;
    }
    return true;
  }
};

// The last argument limits the copy to one sort of member: 1 takes the columns, and the footing
// stays behind. New ids run on from the counter, storey by storey: ids 1 and 2 are the originals,
// 3 and 4 go to storey 1, and 5 and 6 to storey 2.
TEST(FloorCopy, TwoColumnsToTwoStoreysMakeFourColumnsAndNothingElse) {
  CopyPlan p;
  p.point(kPillar, p.points[0]);
  p.point(kPillar, p.points[1]);
  p.point(kFoundation, p.points[2]);
  const auto r = CopyFloorSpart(p.copy, 0, {1, 2}, 1);
  ASSERT_TRUE(r.done);
  EXPECT_FALSE(r.stopped);
  EXPECT_EQ(r.made, (std::vector<std::string>{"5#3#C#C1", "5#4#C#C1", "5#5#C#C1", "5#6#C#C1"}));
  EXPECT_TRUE(r.skipped.empty());
  EXPECT_TRUE(p.onStorey("5#3#C#C1", 1));
  EXPECT_TRUE(p.onStorey("5#6#C#C1", 2));
  EXPECT_EQ(p.doc.groupMatch("1#*").size(), 1u) << "columns only";
  EXPECT_EQ(p.counters.counter(kPillar), 6);
  // The whole sequence is compared, so the order counts too: a start at 0, one report for each
  // target storey and an end at 100.
  const std::vector<std::pair<std::string, int>> shown{
      {"", 0}, {"2階/3G へコピーしています…", 45}, {"3階/4G へコピーしています…", 90}, {"", 100}};
  EXPECT_EQ(p.progress, shown);
  EXPECT_EQ(floorCopyLabel(p.data.floors[1]), "2階/3G へコピーしています…");
}

TEST(FloorCopy, ColumnsAlignedToAFaceKeepItOnASmallerSection) {
  CopyPlan p;
  const std::string aligned = p.point(kPillar, p.points[0]);
  const std::string centred = p.point(kPillar, p.points[1]);
  // Only this column is marked as aligned, by SCopy. The 600 wide section becomes 500, so its
  // centre moves by (600 - 500) / 2 = 50 to keep the face in place. The other column stays at 0.
  p.edit<SpPillarInf>(aligned, kPillar, [](SpPillarInf& r) {
    r.Point.SCopy = 2;
    r.Point.FlrHigh = "3000";
    r.SumKai = "1";
  });
  ASSERT_TRUE(CopyFloorSpart(p.copy, 0, {1}, 0).done);
  const auto moved = p.record<SpPillarInf>("5#3#C#C1", kPillar);
  EXPECT_DOUBLE_EQ(moved.Point.PosX, 50) << "600 to 500: half the difference";
  EXPECT_DOUBLE_EQ(moved.Point.PosY, 0);
  // The height and the take-off text were set on the original and must not come along, since they
  // belong to the storey it stood on.
  EXPECT_TRUE(moved.Point.FlrHigh.empty());
  EXPECT_TRUE(moved.SumKai.empty());
  EXPECT_EQ(moved.Sect.ListSize1, 500);
  const auto still = p.record<SpPillarInf>("5#4#C#C1", kPillar);
  EXPECT_DOUBLE_EQ(still.Point.PosX, 0);
  (void)centred;
}

// On each storey the beam is made first and its sleeve after it, because the sleeve's record holds
// the id of its new host. Y100 is listed for storey 0 only, yet the sleeve is copied to both
// others, unlike a parapet, which needs a section on the target storey.
TEST(FloorCopy, ABeamTakesItsSleeveAlongWithIdsFromTheCounter) {
  CopyPlan p;
  const std::string beam = p.lineMember(kBeam, 0, p.points[0], p.points[1]);
  const std::string sleeve = p.sleeve(beam, 2000);
  EXPECT_EQ(sleeve, "15#1#Y#Y100");
  const auto r = CopyFloorSpart(p.copy, 0, {1, 2}, 0);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(r.made, (std::vector<std::string>{"7#2#G#G1", "15#2#Y#Y100", "7#3#G#G1", "15#3#Y#Y100"}));
  EXPECT_EQ(hostedGroups(p.doc, "7#2#G#G1"), std::vector<std::string>{"15#2#Y#Y100"});
  EXPECT_EQ(p.record<SpSleeveInf>("15#2#Y#Y100", kSleeve).HostSpId, 2);
  EXPECT_EQ(p.record<SpSleeveInf>("15#3#Y#Y100", kSleeve).HostSpId, 3);
  EXPECT_TRUE(p.onStorey("15#3#Y#Y100", 2));
  EXPECT_EQ(p.counters.counter(kSleeve), 3) << "the next sleeve placed takes 4";
}

TEST(FloorCopy, AParapetWithoutASectionThereIsLeftOutAlone) {
  CopyPlan p;
  // Index 3 is Z1, after the three Z2 entries. It is placed first, so the copy meets the failing
  // parapet before the good one.
  const std::string z1 = p.lineMember(kParapet, 3, p.points[0], p.points[1]);
  const std::string z2 = p.lineMember(kParapet, 0, p.points[1], p.points[2]);
  ASSERT_EQ(z1, "9#1#Z#Z1");
  const auto r = CopyFloorSpart(p.copy, 0, {1}, 0);
  ASSERT_TRUE(r.done);
  // The new parapet has id 3, right after the two originals, so the one left out used up no
  // number.
  EXPECT_EQ(r.made, std::vector<std::string>{"9#3#Z#Z2"}) << "the parapet after it is copied";
  // An entry names the kind, the group it was to be copied from and the target storey.
  EXPECT_EQ(r.skipped, (std::vector<FloorCopySkip>{{kParapet, z1, 1}}));
  (void)z2;
}

TEST(FloorCopy, WallsTakeTheTargetStoreyHeightUnlessTheirLengthIsFixed) {
  CopyPlan p;
  const std::string free = p.lineMember(kWall, 0, p.points[0], p.points[1]);
  const std::string fixed = p.lineMember(kWall, 0, p.points[1], p.points[2]);
  // Both walls get the same height of 2800, which is not that of a storey, so the results tell
  // replaced from kept. The first takes the 3500 of storey 1, and CopyFixedLen holds the second at
  // 2800.
  p.edit<SpWallInf>(free, kWall, [](SpWallInf& r) { r.Line.FlrHigh = "2800"; });
  p.edit<SpWallInf>(fixed, kWall, [](SpWallInf& r) {
    r.Line.FlrHigh = "2800";
    r.CopyFixedLen = 1;
  });
  ASSERT_TRUE(CopyFloorSpart(p.copy, 0, {1}, 0).done);
  EXPECT_EQ(p.record<SpWallInf>("8#3#W#W15", kWall).Line.FlrHigh, "3500");
  EXPECT_EQ(p.record<SpWallInf>("8#4#W#W15", kWall).Line.FlrHigh, "2800");
}

TEST(FloorCopy, AWallWithoutItsEndIntersectionStopsAndTakesTheCopyBack) {
  CopyPlan p;
  p.point(kPillar, p.points[0]);
  const std::string wall = p.lineMember(kWall, 0, p.points[1], p.points[2]);
  // The intersection is removed after the wall was placed, so the wall itself stands but its copy
  // cannot find its end again.
  ASSERT_EQ(p.doc.remove({p.points[2]}), 1);
  const auto before = p.doc.elementCount();
  // A copy of the counters from before the run. Taking the copy back has to restore these as well
  // as the elements, or the next member placed would skip numbers.
  const SpIdCounters counters = p.counters;
  const auto r = CopyFloorSpart(p.copy, 0, {1, 2}, 0);
  EXPECT_FALSE(r.done);
  EXPECT_TRUE(r.stopped);
  EXPECT_TRUE(r.made.empty());
  EXPECT_EQ(p.doc.elementCount(), before) << "the column copied before it is gone again";
  EXPECT_EQ(p.doc.groupMatch("5#*").size(), 1u);
  // All member kinds are compared, not only the column, whose counter had already moved on when
  // the wall stopped the copy.
  for (int kind = 1; kind <= 15; ++kind) EXPECT_EQ(p.counters.counter(kind), counters.counter(kind)) << kind;
  // The closing report also comes when the copy stops, so a progress display is not left standing
  // halfway.
  EXPECT_EQ(p.progress.back(), (std::pair<std::string, int>{"", 100}));
  (void)wall;
}

}  // namespace
