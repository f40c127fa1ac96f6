// The section lists read again and the members refitted to the new sizes.
#include "planeditor/model/plan_files/section_reload.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/section_marks.h"
#include "tests/planeditor/support/plan_data_fixture.h"

namespace planeditor::model::plan_files {
namespace {

namespace fs = std::filesystem;
namespace mg = model::grid;
namespace mm = model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

struct Near {
  std::array<double, 2> got, want;
};
::testing::AssertionResult near(const std::array<double, 2>& got, const std::array<double, 2>& want) {
  // A NaN fails these comparisons and is therefore reported as a failure, not passed over.
  if (std::abs(got[0] - want[0]) < 1e-6 && std::abs(got[1] - want[1]) < 1e-6) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got[0] << ", " << got[1] << ") != (" << want[0] << ", " << want[1]
                                       << ")";
}

// The values are the old size, the new size, the offset from the point, the angle and the
// alignment. On the point the alignment places the new rectangle by its half sizes: 700 x 800 with
// alignment 6 gives (350, 400). Off the point the nearer face is held: at 200 with width 600 it
// lies at 200 - 300 = -100, and with width 800 the centre comes to -100 + 400 = 300. An offset of
// 0.005 still counts as on the point.
TEST(SectionReloadRefit, RectangularMembers) {
  struct Case {
    const char* what;
    RectRefit in;
    std::array<double, 2> offset;
  };
  const Case cases[] = {
      {"on its point, alignment 6, 600 x 600 to 700 x 800", {{600, 600}, {700, 800}, {0, 0}, 0, 6}, {350, 400}},
      {"on its point, alignment 0 stays centred", {{600, 600}, {700, 800}, {0, 0}, 0, 0}, {0, 0}},
      {"on its point, alignment 7", {{600, 600}, {700, 800}, {0, 0}, 0, 7}, {-350, -400}},
      {"on its point, alignment 3", {{600, 600}, {700, 800}, {0.005, 0}, 0, 3}, {0, -400}},
      {"200 right of its line, X 600 to 800: the face nearer the line stays", {{600, 600}, {800, 600}, {200, 0}, 0, 0},
       {300, 0}},
      {"200 left of its line", {{600, 600}, {800, 600}, {-200, 0}, 0, 0}, {-300, 0}},
      {"an offset of 0.05 or less goes to 0", {{600, 600}, {800, 800}, {200, 0.05}, 0, 0}, {300, 0}},
      {"turned 90 degrees: the sizes are taken crosswise", {{600, 400}, {600, 500}, {0, 0}, 90, 1}, {250, 0}},
      {"turned 90 degrees off its point", {{600, 400}, {600, 500}, {300, 0}, 90, 0}, {350, 0}},
      {"a set-back column turned 90 degrees keeps its sizes", {{600, 400}, {600, 500}, {0, 0}, 90, 1, false},
       {300, 0}},
  };
  // At 90 degrees the second size lies along X. Alignment 1 then gives 500 / 2 = 250; off the
  // point the near face is at 300 - 200 = 100 and the centre goes to 100 + 250 = 350. With the
  // last flag false the sizes are not exchanged, so the result is 600 / 2 = 300.
  for (const Case& c : cases) EXPECT_TRUE(near(refitRectangle(c.in), c.offset)) << c.what;

  // Turned by 30 degrees, 300 off its point: the corner nearest the point stays where it was.
  RectRefit r{{600, 600}, {800, 1000}, {300, 0}, 30, 0};
  // For a slanting angle the expected offset isn't written as a number. The checks below rebuild
  // the corners from the geometry and ask whether one of them stayed.
  const auto off = refitRectangle(r);
  const double a = 30 * 3.14159265358979323846 / 180;
  const std::array<double, 2> u{std::cos(a), std::sin(a)}, v{-std::sin(a), std::cos(a)};
  // Gives a corner of a rectangle with centre c: half the sizes along the turned axes u and v,
  // with sx and sy choosing the side.
  auto corner = [&](std::array<double, 2> c, std::array<double, 2> size, double sx, double sy) {
    return std::array<double, 2>{c[0] + sx * size[0] / 2 * u[0] + sy * size[1] / 2 * v[0],
                                 c[1] + sx * size[0] / 2 * u[1] + sy * size[1] / 2 * v[1]};
  };
  // Looks through the four corners of the old rectangle for the one nearest the point at (0, 0).
  // Here it is sx = -1, sy = 1, at about (-109.8, 109.8). Its signs are kept because the same
  // corner has to be found on the new rectangle.
  double best = 1e300;
  std::array<double, 2> kept{}, sign{};
  for (double sx : {-1.0, 1.0})
    for (double sy : {-1.0, 1.0}) {
      const auto k = corner({300, 0}, {600, 600}, sx, sy);
      if (k[0] * k[0] + k[1] * k[1] < best) best = k[0] * k[0] + k[1] * k[1], kept = k, sign = {sx, sy};
    }
  // With the new size and the returned centre, the corner with these signs must fall on the old
  // place. Holding a face in X and Y, as for an unturned rectangle, would move it.
  EXPECT_TRUE(near(corner(off, {800, 1000}, sign[0], sign[1]), kept));
}

// Only the part of the offset along the cross direction is refitted, by half the change of width.
// From 300 to 400 that is 50: added for alignment 1, taken off for alignment 2. Off the axis the
// nearer face is held and the alignment no longer counts: at -150 the face lies at 0, so the axis
// goes to -200 although the alignment is 1. An offset of (300, 0) has no cross part and is treated
// as on the axis.
TEST(SectionReloadRefit, LineMemberEnds) {
  struct Case {
    const char* what;
    double oldWidth, newWidth;
    std::array<double, 2> offset, cross;
    int alignment;
    std::array<double, 2> result;
  };
  const Case cases[] = {
      {"alignment 1 on its point, 300 to 400: the axis moves 50 along the cross direction", 300, 400, {0, 0}, {0, 1}, 1,
       {0, 50}},
      {"alignment 2 moves against it", 300, 400, {0, 0}, {0, 1}, 2, {0, -50}},
      {"alignment 0 stays on its point", 300, 400, {0, 0}, {0, 1}, 0, {0, 0}},
      {"off its point: the face nearer the point stays", 300, 400, {0, 150}, {0, 1}, 0, {0, 200}},
      {"off its point on the other side", 300, 400, {0, -150}, {0, 1}, 1, {0, -200}},
      {"along the member the offset stays", 300, 400, {120, 150}, {0, 1}, 0, {120, 200}},
      {"an end stopping at a column's face is on its axis: centred, it stays", 300, 400, {300, 0}, {0, 1}, 0, {300, 0}},
      {"an end stopping at a column's face, alignment 1", 300, 400, {300, 0}, {0, 1}, 1, {300, 50}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(near(refitLineEnd(c.oldWidth, c.newWidth, c.offset, c.cross, c.alignment), c.result)) << c.what;
  // From the first grid point to the second plus 90 degrees; straight up counts as 0 degrees.
  EXPECT_TRUE(near(crossDirection({0, 0}, {6000, 0}), {0, 1}));
  EXPECT_TRUE(near(crossDirection({0, 0}, {0, 6000}), {1, 0}));
  EXPECT_TRUE(near(crossDirection({0, 6000}, {0, 0}), {1, 0}));
  // A leftward line is at 180 degrees, so its cross direction is at 270, opposite to that of a
  // rightward one. Vertical lines give (1, 0) whichever way they run. Alignments 1 and 2 therefore
  // change sides with the order of the points on horizontal members but not on vertical ones.
  EXPECT_TRUE(near(crossDirection({6000, 0}, {0, 0}), {0, -1}));
}

// A plan with a 2 x 2 grid on storey "1", the sample section lists, and members on it.
class SectionReload : public ::testing::Test {
 protected:
  // The order matters. The layers are made before the storeys, which take their mark layer numbers
  // from them; the storeys are set before the section lists are read, because the entries are tied
  // to storey indexes. The checks are EXPECTs since a constructor can't hold an ASSERT.
  SectionReload() {
    root = fs::temp_directory_path() / ("section_reload_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    tests::writePlanDataFixture(root / "B01");
    context.start = {(root / "sys").string(), (root / "B01").string(), "B01"};
    model::makePlanLayers(context.plan);
    model::start::StartData data;
    data.floors = {{"1", "1", context.plan.layerInfo("1_mark層")->number, 3500},
                   {"2", "2", context.plan.layerInfo("2_mark層")->number, 3500}};
    context.setStartData(data);
    EXPECT_TRUE(reloadSectionLists(context));
    mg::BlineRecord r;
    r.xPos = {0, 6000};
    r.yPos = {0, 6000};
    r.xNames = {"X1", "X2"};
    r.yNames = {"Y1", "Y2"};
    EXPECT_TRUE(mg::planGridOps(context).makeBline(mg::kXLine, r).ok);
  }
  // Both forget calls need the context, so they run in the destructor's body, before the members
  // are destroyed.
  ~SectionReload() override {
    mg::forgetPlanGrid(context);
    forgetPlanSettings(context);
    fs::remove_all(root);
  }

  // Made afresh for a placement, as it carries the storey's mark layer. The group index is passed
  // by pointer, so members placed one after another share it.
  mm::BuildContext build(int floor = 0) {
    mm::BuildContext c{context.plan, context.data, property, counters,
                       context.data.floors[static_cast<std::size_t>(floor)].markLayerNo, &index};
    c.floor = floor;
    return c;
  }
  // Grid points are found by position, to within 1, because their element numbers are handed out
  // while the grid is built. 0 means that none was found.
  ElementNo crossAt(double x, double y) {
    for (const ElementNo no : context.plan.elements())
      if (const auto c = mm::GetCrospInf(context.plan, no); c && std::abs(c->X - x) < 1 && std::abs(c->Y - y) < 1)
        return no;
    return 0;
  }
  // Matches on floorIdx, the storey that the reading assigned, and not on the storey's text. The
  // result is a place in the present list: look it up again after a reload, which may order the
  // entries differently. -1 means no such entry.
  int entry(int list, const std::string& code, const std::string& mark, int floor = 0) {
    const auto& v = context.data.sections[static_cast<std::size_t>(list)];
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i].kindCode == code && v[i].mark == mark && v[i].floorIdx == floor) return static_cast<int>(i);
    return -1;
  }
  // A column C1 on the grid point at (x, y), with its alignment code and offset.
  std::string column(double x, double y, int alignment, double dx = 0) {
    // The put record is cleared first, so that what isn't set below has its starting value.
    // MakeSpart fills in the group name, which is the handle the tests keep.
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.CrossElm = crossAt(x, y);
    put.ListIdx = static_cast<mm::I2>(entry(model::start::kPlrList, "C", "C1"));
    put.Point.SCopy = static_cast<mm::I2>(alignment);
    put.Point.PosX = dx;
    auto c = build();
    EXPECT_EQ(mm::MakeSpart(c, mm::kPillar, put), 0);
    return put.GroupName;
  }
  // Reading makes the record the current one in the shared property. It is returned as a copy, so
  // a later read of another member doesn't change what a test already holds.
  mm::SpPillarInf columnRecord(const std::string& group) {
    mm::I4 id = 0;
    EXPECT_EQ(mm::ReadSpUserArea(context.plan, property, context.plan.groupElement(group), mm::kPillar, id), 0);
    return property.current<mm::SpPillarInf>();
  }
  // Rewrites the section file with the line beginning with from replaced (and those replaced
  // before), then reads it again.
  void resize(const std::string& from, const std::string& to) {
    // The lines come from the unchanged fixture on every call, so earlier replacements have to be
    // made again. In the beam test FG1 would otherwise fall back to its old width when C1 is
    // resized, and would be counted as refitted once more.
    changes.emplace_back(from, to);
    auto lines = tests::planDataFixtureLines("断面リスト.csv");
    for (auto& l : lines)
      for (const auto& [f, t] : changes)
        if (l.rfind(f, 0) == 0) l = t;
    // from is compared as a prefix and ends with a tab in the tests: "C\tC1\t1\t" can't also catch
    // a storey "10" or a mark "C10".
    tests::writePlanDataLines(root / "B01", "断面リスト.csv", lines);
    ASSERT_TRUE(reloadSectionLists(context));
  }

  fs::path root;
  std::vector<std::pair<std::string, std::string>> changes;
  model::EditorContext context;
  mm::SpProperty property;
  mm::SpIdCounters counters;
  mm::SpGroupIndex index;
};

TEST_F(SectionReload, AColumnOnItsPointWithAlignment6TakesItsNewSizes) {
  const std::string group = column(0, 0, 6);
  const std::string other = column(6000, 0, 0, 200);
  resize("C\tC1\t1\t", "C\tC1\t1\t1\t700\t800\t0\t0\t\t1");
  const auto update = updateStorey(context, 0);
  EXPECT_TRUE(update.ok);
  // Both columns stand on C1, so one changed line refits the two.
  EXPECT_EQ(update.refitted, 2);
  const auto r = columnRecord(group);
  EXPECT_DOUBLE_EQ(r.Point.PosX, 350);
  EXPECT_DOUBLE_EQ(r.Point.PosY, 400);
  EXPECT_DOUBLE_EQ(r.Sect.ListSize1, 700);
  EXPECT_DOUBLE_EQ(r.Sect.ListSize2, 800);
  // Drawn anew: the outline from (0, 0) to (700, 800).
  std::vector<const Element*> outlines;
  // The group holds other elements beside its outline, hence the filter. Exactly one polygon must
  // remain: an old outline left behind by the redrawing would make it two.
  for (const ElementNo no : context.plan.groupElements(group))
    if (const Element* e = context.plan.element(no); e->type == ElementType::Polygon) outlines.push_back(e);
  ASSERT_EQ(outlines.size(), 1u);
  double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
  for (const auto& p : outlines[0]->points)
    x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
  EXPECT_NEAR(x1, 0, 1e-6);
  EXPECT_NEAR(y1, 0, 1e-6);
  EXPECT_NEAR(x2, 700, 1e-6);
  EXPECT_NEAR(y2, 800, 1e-6);
  // 200 right of its line, X 600 to 700: the left face (100 left of the line) stays.
  EXPECT_DOUBLE_EQ(columnRecord(other).Point.PosX, 250);

  // The sizes agree now: nothing to do.
  const auto again = updateStorey(context, 0);
  // The refit has to store the new sizes in the record along with the offset. If it didn't, each
  // further update would find a difference again and push the column at 200 further out.
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(again.refitted, 0);
}

TEST_F(SectionReload, ARebuiltFootingStandsAtTheStoreysFootAndItsColumnTakesTheDepth) {
  // Storey 1 holds the footings of "F".
  context.data.floors[0].vertName = "F";
  // Entries are tied to storeys while the lists are read, so the changed name has no effect on
  // them until this reload.
  ASSERT_TRUE(reloadSectionLists(context));
  auto c = build();
  mm::SpPutInf put;
  mm::ClearMakeSpInf(put);
  put.CrossElm = crossAt(0, 0);
  put.ListIdx = static_cast<mm::I2>(entry(model::start::kFootingList, "F", "F1"));
  ASSERT_EQ(mm::MakeSpart(c, mm::kFoundation, put), 0);
  const std::string footing = put.GroupName;
  mm::ClearMakeSpInf(put);
  put.CrossElm = crossAt(0, 0);
  put.ListIdx = static_cast<mm::I2>(entry(model::start::kPlrList, "C", "無"));
  ASSERT_EQ(mm::MakeSpart(c, mm::kPillar, put), 0);
  const std::string pillar = put.GroupName;
  // Only the footing's line changes. The column stands on the default entry at the same grid point
  // and has to take up the depth of the rebuilt footing.
  resize("F\tF1\tF\t", "F\tF1\tF\t1\t2200\t2000\t800\t0\t0\t0");
  const auto update = updateStorey(context, 0);
  EXPECT_TRUE(update.ok);
  mm::I4 id = 0;
  // The footing is looked up anew through its group name, which stays valid across the rebuild.
  ASSERT_EQ(mm::ReadSpUserArea(context.plan, property, context.plan.groupElement(footing), mm::kFoundation, id), 0);
  // The storey is 3500 high, so its foot is at -3500. The column gets the same distance without
  // the sign; both fields hold text.
  EXPECT_EQ(property.current<mm::SpFoundationInf>().Point.SL, "-3500");
  EXPECT_DOUBLE_EQ(property.current<mm::SpFoundationInf>().Sect.ListSize1, 2200);
  EXPECT_EQ(columnRecord(pillar).FndHigh, "3500");
}

TEST_F(SectionReload, ABeamWithAlignment1MovesItsAxisAndTheBeamsAtARefittedColumnAreRebuilt) {
  // The Y line at y = 0 from (0, 0) to (6000, 0).
  ElementNo line = 0;
  // Kind -2 alone would find the line at y = 6000 too, so both ends are compared with 0.
  for (const ElementNo no : context.plan.elements())
    if (const auto bl = mm::GetBlineInf(context.plan, no); bl && bl->LineKind == -2) {
      const Element* e = context.plan.element(no);
      if (std::abs(e->points[0].y) < 1 && std::abs(e->points[1].y) < 1) line = no;
    }
  ASSERT_NE(line, 0);
  mm::SpPutInf put;
  mm::ClearMakeSpInf(put);
  put.LineElm = line;
  put.PointElm = {crossAt(0, 0), crossAt(6000, 0)};
  put.ListIdx = static_cast<mm::I2>(entry(model::start::kBmList, "FG", "FG1"));
  put.Line.SCopy = 1;
  auto c = build();
  ASSERT_EQ(mm::MakeSpart(c, mm::kBeam, put), 0);
  const std::string beam = put.GroupName;
  auto beamRecord = [&] {
    mm::I4 id = 0;
    EXPECT_EQ(mm::ReadSpUserArea(context.plan, property, context.plan.groupElement(beam), mm::kBeam, id), 0);
    return property.current<mm::SpBeamInf>();
  };
  // A copy taken before the resize; the shift is measured against it, so the test needn't know
  // where the ends were placed.
  const auto before = beamRecord();
  ASSERT_EQ(before.Line.SCopy, 1);
  ASSERT_DOUBLE_EQ(before.Sect.ListSize1, 500);
  resize("FG\tFG1\t1\t", "FG\tFG1\t1\t600\t1500\t0\t0\t0\t0\t1");
  auto update = updateStorey(context, 0);
  EXPECT_TRUE(update.ok);
  EXPECT_EQ(update.refitted, 1);
  const auto after = beamRecord();
  EXPECT_DOUBLE_EQ(after.Sect.ListSize1, 600);
  // From 500 to 600 is half of 100, so 50. The line runs to the right, its cross direction is (0,
  // 1), and alignment 1 moves both ends up by that amount.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(after.Line.EndY[i] - before.Line.EndY[i], 50, 1e-6) << i;

  // A column refitted at the beam's end: the beam is rebuilt to meet it again.
  column(0, 0, 0);
  resize("C\tC1\t1\t", "C\tC1\t1\t1\t800\t800\t0\t0\t\t1");
  update = updateStorey(context, 0);
  EXPECT_TRUE(update.ok);
  // The beam's width still agrees with the list, so the column alone counts as refitted. The beam
  // is counted under attached, as a member rebuilt because of its neighbour.
  EXPECT_EQ(update.refitted, 1);
  EXPECT_EQ(update.attached, 1);
}

TEST_F(SectionReload, ABeamEndingHalfWayAlongARefittedWallIsRebuilt) {
  // The grid is made again with a third X line, which gives a crossing at (3000, 0), halfway along
  // the wall from 0 to 6000. The beam starts there, so comparing end points would not show that
  // the two meet.
  mg::BlineRecord r;
  r.xPos = {0, 3000, 6000};
  r.yPos = {0, 6000};
  r.xNames = {"X1", "X2", "X3"};
  r.yNames = {"Y1", "Y2"};
  ASSERT_TRUE(mg::planGridOps(context).makeBline(mg::kXLine, r).ok);
  // The grid line of the kind at the position (X lines by their x, Y lines by their y).
  auto lineAt = [&](int kind, double at) {
    for (const ElementNo no : context.plan.elements())
      if (const auto bl = mm::GetBlineInf(context.plan, no); bl && bl->LineKind == kind) {
        const Element* e = context.plan.element(no);
        // Both ends are compared in the same coordinate: a line of the other direction could have
        // one end at this position, but not both.
        const bool x = kind == -1;
        if (std::abs((x ? e->points[0].x : e->points[0].y) - at) < 1 &&
            std::abs((x ? e->points[1].x : e->points[1].y) - at) < 1)
          return no;
      }
    // Written with its type because the lambda's two returns must have the same one.
    return ElementNo{0};
  };
  auto place = [&](int kind, ElementNo line, ElementNo a, ElementNo b, int list, const char* code, const char* mark) {
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.LineElm = line;
    put.PointElm = {a, b};
    put.ListIdx = static_cast<mm::I2>(entry(list, code, mark));
    auto c = build();
    EXPECT_EQ(mm::MakeSpart(c, kind, put), 0) << code << mark;
    return put.GroupName;
  };
  const ElementNo yLine = lineAt(-2, 0);
  const ElementNo xLine = lineAt(-1, 3000);
  ASSERT_NE(yLine, 0);
  ASSERT_NE(xLine, 0);
  place(mm::kWall, yLine, crossAt(0, 0), crossAt(6000, 0), model::start::kWalList, "W", "W15");
  place(mm::kBeam, xLine, crossAt(3000, 0), crossAt(3000, 6000), model::start::kBmList, "FG", "FG1");
  resize("W\tW15\t1\t", "W\tW15\t1\t200\t\t\t\t\t\t1");
  const auto update = updateStorey(context, 0);
  EXPECT_TRUE(update.ok);
  EXPECT_EQ(update.refitted, 1);
  // The wall is the refitted member and the beam the attached one. A search limited to the wall's
  // ends at 0 and 6000 would give 0 here.
  EXPECT_EQ(update.attached, 1);
}

TEST_F(SectionReload, AMemberOnTheDefaultEntryIsRebuiltThoughItsSizesAgree) {
  mm::SpPutInf put;
  mm::ClearMakeSpInf(put);
  put.CrossElm = crossAt(0, 0);
  put.ListIdx = static_cast<mm::I2>(entry(model::start::kPlrList, "C", "無"));
  auto c = build();
  ASSERT_EQ(mm::MakeSpart(c, mm::kPillar, put), 0);
  // No resize comes before this, so sizes can't be the reason for the rebuild. A column on C1 in
  // the same state counts 0, as the repeated update in the alignment 6 test shows.
  const auto update = updateStorey(context, 0);
  EXPECT_TRUE(update.ok);
  EXPECT_EQ(update.refitted, 1);
}

TEST_F(SectionReload, AStoreyWithoutItsMarkLayerFailsTheUpdateTheOthersStillRun) {
  const std::string group = column(0, 0, 6);
  resize("C\tC1\t1\t", "C\tC1\t1\t1\t700\t800\t0\t0\t\t1");
  // Added after the reload and given a name for which the plan has no layer, so that the third
  // storey is the one that fails.
  context.data.floors.push_back({"3", "QQ", 0, 3500});  // no "QQ_mark層"
  EXPECT_FALSE(updateStorey(context, 2).ok);
  struct Recorder : platform::progress::NullProgress {
    void item(const std::string& t) override { items.push_back(t); }
    void setPercent(int p) override { percents.push_back(p); }
    std::vector<std::string> items;
    std::vector<int> percents;
  } progress;
  // Not the first storey, so the last entry of shown proves the return to the storey that was
  // current: 0, 1, 2 and then 1 again.
  context.curFlr = 1;
  std::vector<int> shown;
  // The result is false because of the third storey, yet the column on the first was refitted, as
  // its 350 shows. False doesn't mean that the plan is unchanged.
  EXPECT_FALSE(updateAllStoreys(context, progress, [&](int f) { shown.push_back(f); }));
  EXPECT_DOUBLE_EQ(columnRecord(group).Point.PosX, 350);
  EXPECT_EQ(progress.items, (std::vector<std::string>{"...1階/1G 更新中...", "...2階/2G 更新中...", "...3階/QQG 更新中..."}));
  // From 10 to 95 the storeys share 85, so each of the three takes 28.33: 38.33, 66.67 and 95,
  // rounded to 38, 67 and 95.
  EXPECT_EQ(progress.percents, (std::vector<int>{2, 10, 38, 67, 95, 100}));
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 1}));
  EXPECT_EQ(context.curFlr, 1);
}

TEST_F(SectionReload, AFileWithoutADefaultEntryLeavesTheOldLists) {
  const auto before = context.data.sections;
  auto lines = tests::planDataFixtureLines("断面リスト.csv");
  std::erase_if(lines, [](const std::string& l) { return l.rfind("W\t無", 0) == 0; });
  // A new mark in the file that is refused. If the reading replaced the lists one by one, C7 would
  // be among the columns before the lacking wall default stopped it; comparing all the lists rules
  // that out.
  lines.push_back("C\tC7\t1\t1\t900\t900\t0\t0\t\t1");
  tests::writePlanDataLines(root / "B01", "断面リスト.csv", lines);
  EXPECT_FALSE(reloadSectionLists(context));
  EXPECT_EQ(context.data.sections, before);
  // A file that is absent is treated like an incomplete one: false, and the lists in memory stay.
  fs::remove(root / "B01" / fs::u8path("断面リスト.csv"));
  EXPECT_FALSE(reloadSectionLists(context));
  EXPECT_EQ(context.data.sections, before);
}

TEST_F(SectionReload, AnAddedMarkIsListedAlsoWhereADefaultEntryIsMissing) {
  // A data set without the wall default opens with the lines it has; a mark added to it is
  // listed at once, with the entries that were there, and the defaults stay reported missing.
  auto lines = tests::planDataFixtureLines("断面リスト.csv");
  std::erase_if(lines, [](const std::string& l) { return l.rfind("W\t無", 0) == 0; });
  tests::writePlanDataLines(root / "B01", "断面リスト.csv", lines);
  // addSectionMark gets no storey, so the storey of the new mark comes from the context; entry
  // then looks at index 0.
  context.curFlr = 0;
  struct Case {
    AddDialog dialog;
    AddInput input;
    int list;
    const char* code;
  };
  const Case cases[] = {
      {AddDialog::Pillar, {"", "C9", "600", "700", ""}, model::start::kPlrList, "C"},
      {AddDialog::Wall, {"", "W9", "180", "", ""}, model::start::kWalList, "W"},
  };
  // The second case goes on from the state the first one left. It adds to the wall list, the very
  // one without its default. A plain reloadSectionLists would refuse this file, so the addition
  // has to take the lists in spite of defaultsComplete being false.
  for (const Case& c : cases) {
    ASSERT_EQ(addSectionMark(context, c.dialog, c.input), AddResult::Added) << c.code;
    EXPECT_GE(entry(c.list, c.code, c.input.mark), 0) << c.input.mark;
    EXPECT_GE(entry(model::start::kPlrList, "C", "C1"), 0) << c.input.mark;
    EXPECT_FALSE(context.data.defaultsComplete) << c.input.mark;
  }
}

TEST_F(SectionReload, TheStoreysInMemoryNameTheEntries) {
  // The storey file now has a storey fewer at the bottom; the lists still name the storeys of the
  // plan that is open.
  auto floors = tests::planDataFixtureLines("階情報.csv");
  // The in-memory storeys remain the two from the constructor. If the reload took its storeys from
  // this file, the indexes would shift by one against the open plan and entries would end up on
  // the wrong storey.
  floors.erase(floors.begin());
  tests::writePlanDataLines(root / "B01", "階情報.csv", floors);
  ASSERT_TRUE(reloadSectionLists(context));
  // Both indexes must still find C1, since floorIdx counts in context.data.floors.
  EXPECT_GE(entry(model::start::kPlrList, "C", "C1", 0), 0);
  EXPECT_GE(entry(model::start::kPlrList, "C", "C1", 1), 0);
}

}  // namespace
}  // namespace planeditor::model::plan_files
