// The elevation of a grid line: its intersections and slot members, stations, storey frame
// and member figures, checked against values worked out by hand on a three-storey plan.
#include "planeditor/views/elevation/elevation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "tests/planeditor/support/elevation_plan.h"

namespace {

using namespace planeditor;
using namespace planeditor::views::elevation;
namespace mm = planeditor::model::member;
namespace mg = planeditor::model::grid;
using platform::cad::Element;
using platform::cad::ElementType;

// The plan and the engine drawing its elevation.
struct ElevationView : tests::planeditor::ElevationPlan {
  platform::cad::Document drawing;
  std::optional<Elevation> view;
  explicit ElevationView(const std::vector<double>& xs = {0, 6000, 12000}) : ElevationPlan(xs) {
    view.emplace(e, drawing);
    view->initialize();
  }
  bool collect(int floor) {
    e.curFlr = floor;
    bool exist = false;
    return view->SetOnblnSpart(y1, exist) && view->SetBlnStation() && view->LoadCrospSpRec() && exist;
  }
  std::vector<platform::cad::Point> figure(int j, int slot) const {
    const Element* el = drawing.element(view->tCrospSp[static_cast<std::size_t>(j)].lSecElm[static_cast<std::size_t>(slot)]);
    return el ? el->points : std::vector<platform::cad::Point>{};
  }
  // The group's last element of the type; null when it has none.
  const Element* lastOfType(const std::string& group, ElementType type) const {
    const Element* found = nullptr;
    for (const ElementNo no : drawing.groupElements(group))
      if (drawing.element(no)->type == type) found = drawing.element(no);
    return found;
  }
  // A member of the kind on line Y1 between the second and third crossings, or across it at x 6000.
  auto alongOrAcross(int kind, bool across) {
    return across ? line(kind, 1, lineAtX(6000), points[1], crossAt(6000, 5000), 1) : line(kind, 1, y1, points[1], points[2], 1);
  }
};

void expectRect(const std::vector<platform::cad::Point>& pts, double x1, double y1, double x2, double y2) {
  ASSERT_EQ(pts.size(), 5u);
  double lx = 1e18, ly = 1e18, hx = -1e18, hy = -1e18;
  for (const auto p : pts) lx = std::min(lx, p.x), ly = std::min(ly, p.y), hx = std::max(hx, p.x), hy = std::max(hy, p.y);
  EXPECT_NEAR(lx, x1, 1e-6);
  EXPECT_NEAR(ly, y1, 1e-6);
  EXPECT_NEAR(hx, x2, 1e-6);
  EXPECT_NEAR(hy, y2, 1e-6);
}

TEST(Elevation, LineStationsAndCrossingNames) {
  ElevationView p;
  bool exist = true;
  ASSERT_TRUE(p.view->SetOnblnSpart(p.y1, exist));
  EXPECT_FALSE(exist) << "no member: the frame only";
  EXPECT_EQ(p.view->nCrospCnt, 3);
  EXPECT_EQ(p.view->tDispBln.cBlnName, "Y1");
  ASSERT_TRUE(p.view->SetBlnStation());
  EXPECT_EQ(p.view->tDispBln.dCrospPos, (std::vector<double>{0, 6000, 12000}));
  EXPECT_DOUBLE_EQ(p.view->tDispBln.dBlnLength, 12000);
  EXPECT_DOUBLE_EQ(p.view->tDispBln.dBlnAngle, 0);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(p.view->tCrossBln[static_cast<std::size_t>(j)].cBlnName, "X" + std::to_string(j + 1));
  // A grid intersection is no line: nothing collected.
  EXPECT_FALSE(p.view->SetOnblnSpart(p.points[0], exist));
  EXPECT_EQ(p.view->nCrospCnt, 0);
}

TEST(Elevation, StoreyFrameLevelsAndTextSize) {
  struct Case {
    int floor;
    double top, bottom;
  };
  // Storey 0 lies below level 0; storey 2 tops 3000 + 3500.
  for (const Case c : {Case{0, 0, -3000}, Case{2, 6500, 3000}}) {
    SCOPED_TRACE(c.floor);
    ElevationView p;
    p.view->viewArea = {0, 0, 22000, 15000};
    p.e.curFlr = c.floor;
    bool exist = false;
    ASSERT_TRUE(p.view->SetOnblnSpart(p.y1, exist));
    ASSERT_TRUE(p.view->SetBlnStation());
    ASSERT_TRUE(p.view->DrawStoreyFrame());
    std::vector<double> levels;
    for (const ElementNo no : p.drawing.layerElements(kLayBaseline)) levels.push_back(p.drawing.element(no)->points[0].y);
    EXPECT_EQ(levels, (std::vector<double>{c.top, c.bottom}));
    int dims = 0, label = 0;
    for (const ElementNo no : p.drawing.layerElements(kLayBslineTxt)) {
      const Element* t = p.drawing.element(no);
      if (t->type == ElementType::Dimension) ++dims;
      if (t->type == ElementType::Text && t->text == "X2") {
        EXPECT_DOUBLE_EQ(t->attr.textHeight, 100);
      }
      if (t->type == ElementType::Text && t->userArea.i2(0) == 1) {
        ++label;
        EXPECT_EQ(t->userArea.i2(2), c.floor);
        EXPECT_DOUBLE_EQ(t->points[0].x, -1000);
      }
    }
    EXPECT_EQ(dims, 3) << "two spans and the storey height";
    EXPECT_EQ(label, 1);
  }
}

TEST(Elevation, ColumnsFootingsAndBeamsOnTheLine) {
  ElevationView p;
  const auto fnd = p.point(mm::kFoundation, 0, p.points[0], 0);
  p.edit<mm::SpFoundationInf>(fnd, mm::kFoundation, [](auto& r) { r.Point.SL = "-1500"; });
  const auto col0 = p.point(mm::kPillar, 0, p.points[0], 0);  // C0 of 1F
  p.edit<mm::SpPillarInf>(col0, mm::kPillar, [](auto& r) { r.Point.SL = ""; r.Point.FlrHigh = ""; });
  const auto colA = p.point(mm::kPillar, 1, p.points[0], 3);  // C1 of 2F
  const auto colB = p.point(mm::kPillar, 1, p.points[1], 3);
  const auto beam = p.line(mm::kBeam, 1, p.y1, p.points[0], p.points[1], 1);  // G1 of 2F
  p.edit<mm::SpBeamInf>(beam, mm::kBeam, [](auto& r) { r.Line.SL = {"-50", ""}; });
  const auto cross = p.line(mm::kBeam, 1, p.lineAtX(6000), p.points[1], p.crossAt(6000, 5000), 1);

  ASSERT_TRUE(p.collect(0));
  auto& v = *p.view;
  EXPECT_TRUE(v.tCrospSp[0].bSpSet[kSlotFoundation]);
  EXPECT_TRUE(v.tCrospSp[0].bSpSet[kSlotPillar]);
  ASSERT_TRUE(v.DrawFoundation());
  // Base 1500 below the storey top 0; F1 2000 wide, 800 thick.
  expectRect(p.figure(0, kSlotFoundation), -1000, -1500, 1000, -700);
  EXPECT_DOUBLE_EQ(v.tCrospSp[0].dCrospLevel, 2300);
  ASSERT_TRUE(v.DrawPillar());
  // C0: no X width, so its Y width 450; from the footing top up to the storey top.
  expectRect(p.figure(0, kSlotPillar), -225, -700, 225, 0);

  ASSERT_TRUE(p.collect(1));
  EXPECT_EQ(v.tCrospSp[0].cSpGroup[kSlotBeamAlong], beam);
  EXPECT_FALSE(v.tCrospSp[1].bSpSet[kSlotBeamAlong]) << "drawn once, from its first intersection";
  EXPECT_EQ(v.tCrospSp[1].cSpGroup[kSlotBeamCross], cross);
  EXPECT_EQ(v.tCrospSp[1].cSpGroup[kSlotPillar], colB);
  EXPECT_EQ(v.tCrospSp[0].cSpGroup[kSlotPillar], colA);
  ASSERT_TRUE(v.DrawPillar());
  ASSERT_TRUE(v.DrawBeam());
  expectRect(p.figure(0, kSlotPillar), -300, 0, 300, 3000);
  // The beam runs between the column faces at 300 and 5700, its top from 2950 to 3000.
  const auto b = p.figure(0, kSlotBeamAlong);
  ASSERT_EQ(b.size(), 5u);
  EXPECT_NEAR(b[0].x, 300, 1e-6);
  EXPECT_NEAR(b[1].y, 2950, 1e-6);
  EXPECT_NEAR(b[2].x, 5700, 1e-6);
  EXPECT_NEAR(b[2].y, 3000, 1e-6);
  EXPECT_NEAR(b[3].y, 2200, 1e-6);
  // The crossing beam in section: 400 wide about the station 6000, 800 deep under the top.
  expectRect(p.figure(1, kSlotBeamCross), 5800, 2200, 6200, 3000);
  const Element* fill = p.drawing.element(v.tCrospSp[0].lFillElm[kSlotBeamAlong]);
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->layer, kLayPaint);
  EXPECT_EQ(fill->userArea.i2(0), 8);
}

TEST(Elevation, WallHeightAndSlitsToggleInOneUndoStep) {
  ElevationView p;
  const auto wall = p.line(mm::kWall, 1, p.y1, p.points[1], p.points[2], 1);  // W15 of 2F
  p.edit<mm::SpWallInf>(wall, mm::kWall, [](auto& r) { r.Line.FlrHigh = "2800"; });
  ASSERT_TRUE(p.collect(1));
  ASSERT_TRUE(p.view->DrawWall());
  expectRect(p.figure(1, kSlotWallAlong), 6000, 0, 12000, 2800);
  EXPECT_EQ(p.view->tCrospSp[1].lSlitElm[0], 0);

  auto slit = [&] {
    mm::I4 id = 0;
    mm::ReadSpUserArea(p.e.plan, p.e.spProperty, p.view->tCrospSp[1].lSpElmNo[kSlotWallAlong], mm::kWall, id);
    return p.e.spProperty.current<mm::SpWallInf>().Slit[0];
  };
  ASSERT_TRUE(ToggleWallSlit(p.e.plan, p.e.spProperty, wall, 0));
  EXPECT_EQ(slit(), 1);
  p.drawing.remove(p.drawing.elements());
  p.view->initialize();
  ASSERT_TRUE(p.collect(1));
  ASSERT_TRUE(p.view->DrawWall());
  const Element* s = p.drawing.element(p.view->tCrospSp[1].lSlitElm[0]);
  ASSERT_TRUE(s) << "the left slit drawn on the wall's start edge";
  EXPECT_DOUBLE_EQ(s->points[0].x, 6000);
  ASSERT_TRUE(ToggleWallSlit(p.e.plan, p.e.spProperty, wall, 0));
  EXPECT_EQ(slit(), 0);
  ASSERT_TRUE(p.e.plan.undo());
  EXPECT_EQ(slit(), 1) << "one toggle is one undo step";
  EXPECT_FALSE(ToggleWallSlit(p.e.plan, p.e.spProperty, "8#99#W#W15", 0));
}

TEST(Elevation, SlitEdgesOfWallOutlines) {
  using P = platform::cad::Point;
  const std::vector<P> plain = {{0, 0}, {0, 3000}, {6000, 3000}, {6000, 0}, {0, 0}};
  // Notched at the start: the leg top at 1000, the wall's top edge pulled to 500.
  const std::vector<P> notched = {{0, 0}, {0, 1000}, {500, 3000}, {6000, 3000}, {6000, 0}, {0, 0}};
  struct Case {
    const std::vector<P>* outline;
    int mode, result;
    P a, b;
  };
  for (const Case c : {Case{&plain, 0, 0, {0, 0}, {0, 3000}}, Case{&plain, 1, 0, {6000, 3000}, {6000, 0}},
                       Case{&plain, 2, 0, {6000, 0}, {0, 0}}, Case{&notched, 0, 1, {0, 0}, {0, 1000}}}) {
    std::array<P, 2> l1{}, l2{};
    EXPECT_EQ(GetSlitLine(c.mode, *c.outline, l1, l2), c.result) << c.mode;
    EXPECT_EQ(l1[0], c.a);
    EXPECT_EQ(l1[1], c.b);
  }
  // A top edge read right to left at 179.5 degrees is as horizontal as one at 180.5: no second
  // line beside the right edge.
  for (const double rise : {-6000 * 0.0087, 6000 * 0.0087}) {
    const std::vector<P> slanted = {{0, 0}, {0, 3000}, {6000, 3000 + rise}, {6000, 0}, {0, 0}};
    std::array<P, 2> l1{}, l2{};
    EXPECT_EQ(GetSlitLine(1, slanted, l1, l2), 0) << rise;
  }
  std::array<P, 2> l1{}, l2{};
  const std::vector<P> flat = {{0, 0}, {6000, 0.5}, {0, 0}};
  EXPECT_EQ(GetSlitLine(0, flat, l1, l2), -1);
}

class FakeStatus : public model::StatusWindow {
 public:
  void open(const std::string&, bool c) override { cancellable = c; }
  void update(int percent, const std::string&, const std::string& message) override {
    percents.push_back(percent);
    messages.push_back(message);
    if (cancelAfter >= 0 && static_cast<int>(percents.size()) > cancelAfter) cancel = true;
  }
  bool cancelled() const override { return cancel; }
  void close() override { closed = true; }
  bool cancellable = false, cancel = false, closed = false;
  int cancelAfter = -1;
  std::vector<int> percents;
  std::vector<std::string> messages;
};

TEST(Elevation, BuildOverTheStoreysWithProgressAndCancel) {
  ElevationView p;
  p.point(mm::kPillar, 0, p.points[0], 1);
  p.point(mm::kPillar, 2, p.points[0], 5);
  FakeStatus status;
  const auto r = p.view->build(p.y1, 0, 2, &status);
  EXPECT_FALSE(r.cancelled);
  EXPECT_EQ(r.storeysDrawn, 3);
  EXPECT_TRUE(status.cancellable);
  EXPECT_TRUE(status.closed);
  EXPECT_EQ(status.percents, (std::vector<int>{0, 17, 33, 50, 67, 83, 100}));
  EXPECT_EQ(status.messages[1], "...1階/1FG 部位情報を収集しています...");
  EXPECT_EQ(status.messages[2], "...1階/1FG 部位描画を行っています...");
  EXPECT_EQ(p.e.curFlr, 2) << "left on the last storey handled";
  int labels = 0;
  for (const ElementNo no : p.drawing.layerElements(kLayBslineTxt))
    if (p.drawing.element(no)->userArea.i2(0) == 1) ++labels;
  EXPECT_EQ(labels, 3);
  int figures = 0;
  for (const ElementNo no : p.drawing.layerElements(kLayPillar))
    if (p.drawing.element(no)->type != ElementType::Group) ++figures;
  EXPECT_EQ(figures, 4) << "two columns: outline and label each";

  // Cancel seen before the second storey's drawing: the first storey stays drawn.
  FakeStatus stop;
  stop.cancelAfter = 3;
  const auto c = p.view->build(p.y1, 0, 2, &stop);
  EXPECT_TRUE(c.cancelled);
  EXPECT_EQ(c.storeysDrawn, 1);
  EXPECT_EQ(p.drawing.layerElements(kLayBaseline).size(), 2u);
}

TEST(Elevation, MembersWithoutSectionEntryAreListedNotDrawn) {
  ElevationView p;
  const auto col = p.point(mm::kPillar, 1, p.points[0], 2);
  p.edit<mm::SpPillarInf>(col, mm::kPillar, [](auto& r) { r.Sect.Symbol = "C9"; });
  p.e.data.sections[model::start::kPlrList].clear();
  const auto r = p.view->build(p.y1, 1, 1, nullptr);
  EXPECT_EQ(r.storeysDrawn, 1);
  EXPECT_TRUE(p.drawing.layerElements(kLayPillar).empty());
  ASSERT_EQ(p.view->notDrawn().size(), 1u);
  EXPECT_NE(p.view->notDrawn()[0].find("2階/2FG"), std::string::npos);
  EXPECT_EQ(p.drawing.layerElements(kLayBaseline).size(), 2u) << "the storey frame is drawn all the same";
}

}  // namespace

namespace {

// The members a line's elevation starts from: a beam placed on the line is listed once among
// the line's own, even though both its ends stand on the line too; a beam ending at one of the
// line's intersections is listed as meeting it; a beam crossing the line between its ends, and
// a column off the line, are not listed. Footings and columns count by the point they stand on.
TEST(ElevationCases, TheLinesMembersByWhatTheirRecordsName) {
  ElevationView p;
  const ElementNo x2 = p.lineAtX(6000);
  const ElementNo top = p.crossAt(6000, 5000);
  const auto along = p.line(mm::kBeam, 1, x2, p.points[1], top, 1);
  const auto meeting = p.line(mm::kBeam, 1, p.lineAtY(5000), p.crossAt(0, 5000), top, 1);
  const auto crossing = p.line(mm::kBeam, 1, p.y1, p.points[0], p.points[2], 1);
  const auto footing = p.point(mm::kFoundation, 1, p.points[1], 0);
  const auto offLine = p.point(mm::kPillar, 1, p.points[0], 3);
  p.e.curFlr = 1;
  bool exist = false;
  ASSERT_TRUE(p.view->SetOnblnSpart(x2, exist));
  EXPECT_TRUE(exist);
  const auto groups = [&](const std::vector<ElementNo>& list) {
    std::vector<std::string> out;
    for (const ElementNo no : list) out.push_back(p.e.plan.element(no)->group);
    return out;
  };
  const auto& l = p.view->tLineSpList;
  EXPECT_EQ(groups(l.lBmNo[0]), std::vector<std::string>{along});
  EXPECT_EQ(groups(l.lBmNo[1]), std::vector<std::string>{meeting}) << crossing << " crosses between its ends";
  EXPECT_EQ(groups(l.lFtgNo), std::vector<std::string>{footing});
  EXPECT_TRUE(l.lPlrNo.empty()) << offLine << " stands on X1";
}

TEST(ElevationCases, ContinuousFootingsAlongAndAcross) {
  ElevationView p;
  const auto along = p.line(mm::kAreaFoundation, 1, p.y1, p.points[0], p.points[2], 1);
  const auto across = p.line(mm::kAreaFoundation, 1, p.lineAtX(0), p.points[0], p.crossAt(0, 5000), 1);
  for (const auto& g : {along, across})
    p.edit<mm::SpAreaFoundationInf>(g, mm::kAreaFoundation, [](auto& r) { r.Line.SL = {"", ""}; });
  ASSERT_TRUE(p.collect(1));
  auto& v = *p.view;
  // Slot 1 where the footing ends, at the last intersection again; not where it passes.
  EXPECT_EQ(v.tCrospSp[0].cSpGroup[kSlotAreaFndAlong], along);
  EXPECT_FALSE(v.tCrospSp[1].bSpSet[kSlotAreaFndAlong]);
  EXPECT_FALSE(v.tCrospSp[1].bSpSet[kSlotAreaFndCross]);
  EXPECT_EQ(v.tCrospSp[2].cSpGroup[kSlotAreaFndAlong], along);
  EXPECT_EQ(v.tCrospSp[0].cSpGroup[kSlotAreaFndCross], across);
  ASSERT_TRUE(v.DrawAreaFoundation());
  // N1 "G": 800 wide, 500 stem, 600 high, 200 base slab, on the storey's bottom line 0.
  expectRect(p.figure(0, kSlotAreaFndAlong), 0, 0, 12000, 600);
  EXPECT_EQ(p.figure(1, kSlotAreaFndCross).size(), 0u);
  EXPECT_EQ(p.figure(0, kSlotAreaFndCross),
            (std::vector<platform::cad::Point>{{-400, 0}, {-400, 400}, {-250, 400}, {-250, 600}, {250, 600}, {250, 400},
                                               {400, 400}, {400, 0}, {-400, 0}}));
  EXPECT_DOUBLE_EQ(v.tCrospSp[0].dCrospLevel, 600);
}

// Where footings end at a point and another crosses through it, the one through the point is
// the crossing footing shown, after the ending ones were sorted along and across.
TEST(ElevationCases, AFootingThroughThePointTakesTheCrossingSlot) {
  ElevationView p;
  // a diagonal through X2/Y1, crossing X3, Y2 and X1 on its way
  mg::BlineRecord r;
  r.endX = {12000, 0};
  r.endY = {-6000, 6000};
  ASSERT_TRUE(mg::planGridOps(p.e).makeBline(mg::kAuxTwoPoint, r).ok);
  ElementNo diagonal = 0;
  for (const ElementNo no : p.e.plan.layerElements(2)) diagonal = no;
  const auto along = p.line(mm::kAreaFoundation, 1, p.y1, p.points[1], p.points[2], 1);
  const auto ending = p.line(mm::kAreaFoundation, 1, p.lineAtX(6000), p.points[1], p.crossAt(6000, 5000), 1);
  const auto through = p.line(mm::kAreaFoundation, 1, diagonal, p.crossAt(12000, -6000), p.crossAt(1000, 5000), 1);
  p.e.curFlr = 1;
  bool exist = false;
  ASSERT_TRUE(p.view->SetOnblnSpart(p.y1, exist));
  const auto& at = p.view->tCrospSp[1];
  EXPECT_EQ(at.cSpGroup[kSlotAreaFndAlong], along);
  EXPECT_EQ(at.cSpGroup[kSlotAreaFndCross], through) << ending << " only ends there";
}

TEST(ElevationCases, FloorSlabsOfTheSpans) {
  struct Case {
    const char* name;
    std::function<void(mm::SpFloorInf&)> change;
    double top0, top1;
  };
  const Case cases[] = {
      {"flat, no level", [](mm::SpFloorInf&) {}, 3000, 3000},
      {"flat at -50", [](mm::SpFloorInf& f) { f.SL = "-50"; }, 2950, 2950},
      // On a line of constant y with slope direction 0: level at the mean of its two ends.
      {"sloped",
       [](mm::SpFloorInf& f) {
         f.FlrTyp = 1;
         f.SlopeFrm = 0;
         f.SlopeSL = {"-100", "-300", ""};
       },
       2800, 2800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ElevationView p;
    const ElementNo x1 = p.lineAtX(0), x2 = p.lineAtX(6000), x3 = p.lineAtX(12000), y2 = p.lineAtY(5000);
    const auto small = p.slab(mm::kFloor, 1, {p.y1, x2, y2, x1}, 1);
    const auto large = p.slab(mm::kFloor, 1, {p.y1, x3, y2, x1}, 1);
    p.edit<mm::SpFloorInf>(small, mm::kFloor, c.change);
    ASSERT_TRUE(p.collect(1));
    auto& v = *p.view;
    EXPECT_EQ(v.tCrospSp[0].cSpGroup[kSlotFloor], small) << "the smaller of the two over the span";
    EXPECT_EQ(v.tCrospSp[1].cSpGroup[kSlotFloor], large);
    EXPECT_FALSE(v.tCrospSp[2].bSpSet[kSlotFloor]) << "no span from the last intersection";
    ASSERT_TRUE(v.DrawFloor());
    const auto f = p.figure(0, kSlotFloor);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_NEAR(f[0].x, 0, 1e-6);
    EXPECT_NEAR(f[0].y, c.top0, 1e-6);
    EXPECT_NEAR(f[1].y, c.top0 - 150, 1e-6);
    EXPECT_NEAR(f[3].x, 6000, 1e-6);
    EXPECT_NEAR(f[3].y, c.top1, 1e-6);
    // "軸組床対象外": no slab in any slot.
    p.e.jikuDisp = 1;
    p.collect(1);
    for (const auto& cs : v.tCrospSp) EXPECT_FALSE(cs.bSpSet[kSlotFloor] || cs.bSpSet[kSlotBaseFloor]);
  }
}

TEST(ElevationCases, FootingTurnsAndColumnHeights) {
  struct Case {
    double angle;
    double halfWidth;
  };
  // 89.5 counts as a quarter turn (Y widths, 1500), 45 does not (X widths, 2000).
  for (const Case c : {Case{89.5, 750}, Case{270, 750}, Case{45, 1000}}) {
    SCOPED_TRACE(c.angle);
    ElevationView p;
    const auto f = p.point(mm::kFoundation, 0, p.points[0], 0);
    p.edit<mm::SpFoundationInf>(f, mm::kFoundation, [&](auto& r) {
      r.Point.SL = "";
      r.Point.Angle = c.angle;
    });
    const auto col = p.point(mm::kPillar, 0, p.points[0], 1);
    p.edit<mm::SpPillarInf>(col, mm::kPillar, [](auto& r) { r.Point.SL = "0", r.Point.FlrHigh = "0"; });
    ASSERT_TRUE(p.collect(0));
    ASSERT_TRUE(p.view->DrawFoundation());
    // An empty level: the base on the storey's bottom line -3000.
    expectRect(p.figure(0, kSlotFoundation), -c.halfWidth, -3000, c.halfWidth, -2200);
    EXPECT_DOUBLE_EQ(p.view->tCrospSp[0].dCrospLevel, 800);
    ASSERT_TRUE(p.view->DrawPillar());
    // Levels 0 and 0 on a 3000 storey over a footing 800 high: 3000 - 800 + 3000 = 5200.
    expectRect(p.figure(0, kSlotPillar), -300, -2200, 300, 3000);
  }
}

// A level text of blanks only reads as an empty one: footing and continuous footing stand on the
// storey's bottom line.
TEST(ElevationCases, ABlankFootingLevelReadsAsAnEmptyOne) {
  for (const char* level : {"", " ", "   ", "\t"}) {
    SCOPED_TRACE(std::string("\"") + level + "\"");
    ElevationView p;
    const auto f = p.point(mm::kFoundation, 0, p.points[0], 0);
    p.edit<mm::SpFoundationInf>(f, mm::kFoundation, [&](auto& r) { r.Point.SL = level; });
    const auto n = p.line(mm::kAreaFoundation, 0, p.y1, p.points[1], p.points[2], 1);
    p.edit<mm::SpAreaFoundationInf>(n, mm::kAreaFoundation, [&](auto& r) { r.Line.SL = {level, ""}; });
    ASSERT_TRUE(p.collect(0));
    ASSERT_TRUE(p.view->DrawFoundation());
    ASSERT_TRUE(p.view->DrawAreaFoundation());
    EXPECT_TRUE(p.view->notDrawn().empty());
    const auto lowest = [](const std::vector<platform::cad::Point>& pts) {
      double y = 1e18;
      for (const auto q : pts) y = std::min(y, q.y);
      return y;
    };
    ASSERT_FALSE(p.figure(0, kSlotFoundation).empty());
    EXPECT_DOUBLE_EQ(lowest(p.figure(0, kSlotFoundation)), -3000);
    ASSERT_FALSE(p.figure(1, kSlotAreaFndAlong).empty());
    EXPECT_DOUBLE_EQ(lowest(p.figure(1, kSlotAreaFndAlong)), -3000);
  }
}

// A footing or continuous footing whose level text is not a number is left out and named.
TEST(ElevationCases, AFootingLevelThatIsNoNumberLeavesItOut) {
  ElevationView p;
  const auto f = p.point(mm::kFoundation, 0, p.points[0], 0);
  p.edit<mm::SpFoundationInf>(f, mm::kFoundation, [](auto& r) { r.Point.SL = "abc"; });
  const auto n = p.line(mm::kAreaFoundation, 0, p.y1, p.points[1], p.points[2], 1);
  p.edit<mm::SpAreaFoundationInf>(n, mm::kAreaFoundation, [](auto& r) { r.Line.SL = {"-1500x", ""}; });
  ASSERT_TRUE(p.collect(0));
  ASSERT_TRUE(p.view->DrawFoundation());
  ASSERT_TRUE(p.view->DrawAreaFoundation());
  EXPECT_TRUE(p.figure(0, kSlotFoundation).empty());
  EXPECT_TRUE(p.figure(1, kSlotAreaFndAlong).empty());
  ASSERT_EQ(p.view->notDrawn().size(), 2u);
  EXPECT_NE(p.view->notDrawn()[0].find(f), std::string::npos);
  EXPECT_NE(p.view->notDrawn()[1].find(n), std::string::npos);
}

TEST(ElevationCases, OffsetsAlongTheLine) {
  struct Case {
    double posX, centre;
  };
  // Within 1 of the intersection's station the offset is 0 exactly.
  for (const Case c : {Case{0.6, 0}, Case{30, 30}, Case{-40, -40}}) {
    SCOPED_TRACE(c.posX);
    ElevationView p;
    const auto col = p.point(mm::kPillar, 1, p.points[1], 3);
    p.edit<mm::SpPillarInf>(col, mm::kPillar, [&](auto& r) { r.Point.PosX = c.posX; });
    ASSERT_TRUE(p.collect(1));
    std::array<double, 2> off{};
    ASSERT_TRUE(p.view->GetSpOffsetOnBline(1, kSlotPillar, off));
    EXPECT_DOUBLE_EQ(off[0], c.centre);
    EXPECT_TRUE(p.view->GetSpOffsetOnBline(1, 14, off)) << "a slot without members";
    EXPECT_EQ(off, (std::array<double, 2>{0, 0}));
  }
  ElevationView p;
  p.line(mm::kBeam, 1, p.lineAtX(6000), p.points[1], p.crossAt(6000, 5000), 1);
  ASSERT_TRUE(p.collect(1));
  auto& r = p.view->tCrospSp[1].tSpRec.tBeamInf;
  std::array<double, 2> off{};
  EXPECT_TRUE(p.view->GetSpOffsetOnBline(1, kSlotBeamCross, off));
  r.Line.LineKind = 5;
  EXPECT_FALSE(p.view->GetSpOffsetOnBline(1, kSlotBeamCross, off)) << "a curved crossing member";
}

// A member on the line from X1 to X2 whose start is set 1500 before X1 (a cantilever) starts at
// station -1500, whatever its kind: its end before the line's first intersection lies before it,
// as a column's centre there does.
TEST(ElevationCases, AnEndBeforeTheFirstIntersectionLiesBeforeIt) {
  struct Case {
    int kind, slot;
  };
  for (const Case c : {Case{mm::kBeam, kSlotBeamAlong}, Case{mm::kWall, kSlotWallAlong},
                       Case{mm::kParapet, kSlotParapetAlong}, Case{mm::kAreaFoundation, kSlotAreaFndAlong}}) {
    SCOPED_TRACE(c.kind);
    ElevationView p;
    auto ctx = p.ctx(1);
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.LineElm = p.y1;
    put.PointElm = {p.points[0], p.points[1]};
    put.ListIdx = 1;
    put.Line.EndX[0] = -1500;
    ASSERT_EQ(mm::MakeSpart(ctx, c.kind, put), 0);
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(p.view->tCrospSp[0].bSpSet[static_cast<std::size_t>(c.slot)]);
    std::array<double, 2> off{};
    ASSERT_TRUE(p.view->GetSpOffsetOnBline(0, c.slot, off));
    EXPECT_DOUBLE_EQ(off[0], -1500);
    EXPECT_DOUBLE_EQ(off[1], 6000);
  }
  ElevationView p;
  const auto col = p.point(mm::kPillar, 1, p.points[0], 3);
  p.edit<mm::SpPillarInf>(col, mm::kPillar, [](auto& r) { r.Point.PosX = -700; });
  ASSERT_TRUE(p.collect(1));
  std::array<double, 2> off{};
  ASSERT_TRUE(p.view->GetSpOffsetOnBline(0, kSlotPillar, off));
  EXPECT_DOUBLE_EQ(off[0], -700);
}

// On an auxiliary arc over Y1 (centre 6000, -8000, radius 10000, from X3/Y1 to X1/Y1) a member
// along X2 crosses the arc at (6000, 2000), the arc's middle intersection: it stands there, at
// offset 0, not where its line would meet the arc's circle on the far side.
TEST(ElevationCases, AMemberCrossingAnArcLineStandsWhereItCrossesIt) {
  for (const int kind : {mm::kBeam, mm::kWall, mm::kParapet, mm::kAreaFoundation}) {
    SCOPED_TRACE(kind);
    ElevationView p;
    auto& ops = mg::planGridOps(p.e);
    mg::BlineRecord r;
    r.endPoints = {static_cast<int>(mm::GetCrospInf(p.e.plan, p.points[2])->PointNo),
                   static_cast<int>(mm::GetCrospInf(p.e.plan, p.points[0])->PointNo)};
    r.centreX = 6000;
    r.centreY = -8000;
    int lineKind = mg::kAuxArc;
    ElementNo arc = 0;
    ASSERT_EQ(ops.makeHline(lineKind, r, arc), 0);
    p.line(kind, 1, p.lineAtX(6000), p.points[1], p.crossAt(6000, 5000), 1);
    p.e.curFlr = 1;
    auto& v = *p.view;
    bool exist = false;
    ASSERT_TRUE(v.SetOnblnSpart(arc, exist) && v.SetBlnStation() && v.LoadCrospSpRec());
    ASSERT_EQ(v.nCrospCnt, 3);
    const auto middle = mm::GetCrospInf(p.e.plan, v.tDispBln.lCrospNo[1]);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->X, 6000, 1e-6);
    EXPECT_NEAR(middle->Y, 2000, 1e-6);
    const int slot = kind == mm::kBeam ? kSlotBeamCross : kind == mm::kWall ? kSlotWallCross
                     : kind == mm::kParapet ? kSlotParapetCross : kSlotAreaFndCross;
    ASSERT_TRUE(v.tCrospSp[1].bSpSet[static_cast<std::size_t>(slot)]);
    std::array<double, 2> off{-1, -1};
    ASSERT_TRUE(v.GetSpOffsetOnBline(1, slot, off));
    EXPECT_DOUBLE_EQ(off[0], 0);
  }
}

TEST(ElevationCases, BeamBandsAndSleeves) {
  struct Case {
    mm::I2 fromEnd;
    std::string length;
    double x1, x2;
  };
  for (const Case& c : {Case{0, "1000", 500, 1500}, Case{1, "1000", 4500, 5500}, Case{0, "", 500, 6000}}) {
    SCOPED_TRACE(c.fromEnd);
    ElevationView p;
    const auto beam = p.line(mm::kBeam, 1, p.y1, p.points[0], p.points[1], 1);
    p.edit<mm::SpBeamInf>(beam, mm::kBeam, [&](auto& r) {
      r.Line.SL = {"", ""};
      r.MStrike[2] = 1;
      r.MStrikeThk[2] = "100";
      r.MStrikeSide[2] = c.fromEnd;
      r.MStrikeVal1[2] = "500";
      r.MStrikeVal2[2] = c.length;
    });
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(p.view->DrawBeam());
    const Element* band = p.drawing.element(p.view->tCrospSp[0].lExtSecElm[kSlotBeamAlong][0]);
    ASSERT_TRUE(band);
    expectRect(band->points, c.x1, 2100, c.x2, 2200);
  }
  ElevationView p;
  const auto beam = p.line(mm::kBeam, 1, p.y1, p.points[0], p.points[1], 1);
  p.sleeve(1, beam, 3000, 0, 1);
  p.edit<mm::SpBeamInf>(beam, mm::kBeam, [](auto& r) { r.Line.SL = {"-100", "-300"}; });
  ASSERT_TRUE(p.collect(1));
  ASSERT_TRUE(p.view->DrawBeam());
  ASSERT_EQ(p.view->tCrospSp[0].cSleeveGrp.size(), 1u);
  const Element* circle = p.lastOfType(p.view->tCrospSp[0].cSleeveGrp[0], ElementType::Circle);
  ASSERT_TRUE(circle);
  // 3000 - 800 / 2 + (-100 - 300) / 2.
  EXPECT_DOUBLE_EQ(circle->points[0].y, 2400);
  EXPECT_DOUBLE_EQ(circle->points[0].x, 3000);
  EXPECT_DOUBLE_EQ(circle->radius, 50);
}

// A thickened member's label is drawn in colour 13, one table: walls on the line and across it,
// and a beam across it, with a side thickened or none.
TEST(ElevationCases, ThickenedMembersShowTheirLabelsInTheMarkColour) {
  struct Case {
    int kind;
    bool across;
    bool thickened;
  };
  for (const Case c : {Case{mm::kWall, false, true}, Case{mm::kWall, true, true}, Case{mm::kWall, false, false},
                       Case{mm::kBeam, true, true}, Case{mm::kBeam, true, false}}) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.across ? " across" : " along") + (c.thickened ? " thickened" : ""));
    ElevationView p;
    const auto member = p.alongOrAcross(c.kind, c.across);
    if (c.kind == mm::kWall)
      p.edit<mm::SpWallInf>(member, mm::kWall, [&](auto& r) {
        r.Reinf.MStrike[0] = c.thickened ? 1 : 0;
        r.Reinf.MStrikeThk[0] = "50";
      });
    else
      p.edit<mm::SpBeamInf>(member, mm::kBeam, [&](auto& r) {
        r.MStrike[1] = c.thickened ? 1 : 0;
        r.MStrikeThk[1] = "50";
      });
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(c.kind == mm::kWall ? p.view->DrawWall() : p.view->DrawBeam());
    const int slot = c.kind == mm::kWall ? (c.across ? kSlotWallCross : kSlotWallAlong)
                                         : (c.across ? kSlotBeamCross : kSlotBeamAlong);
    const Element* label = p.drawing.element(p.view->tCrospSp[1].lTextElm[static_cast<std::size_t>(slot)]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->attr.textColor, c.thickened ? 13 : (c.kind == mm::kWall ? 6 : 5));
  }
}

// A member whose figure the drawing refuses (here a paint colour out of range, as a damaged
// settings file gives it) is listed as not drawn, and the step goes on: parapets, beams and
// walls, on the line and across it.
TEST(ElevationCases, RefusedFiguresAreListedNotDrawn) {
  struct Case {
    int kind;
    bool across;
    const char* paint;
  };
  for (const Case c : {Case{mm::kAreaFoundation, false, "PColAreaFoundation"},
                       Case{mm::kAreaFoundation, true, "PColAreaFoundation"},
                       Case{mm::kParapet, false, "PColParapet"}, Case{mm::kParapet, true, "PColParapet"},
                       Case{mm::kBeam, false, "PColBeam"}, Case{mm::kBeam, true, "PColBeam"},
                       Case{mm::kWall, false, "PColWall"}, Case{mm::kWall, true, "PColWall"}}) {
    SCOPED_TRACE(std::string(c.paint) + (c.across ? " across" : " along"));
    ElevationView p;
    const auto member = p.alongOrAcross(c.kind, c.across);
    p.e.dispSet.fillColors[c.paint] = 0x1000000;
    ASSERT_TRUE(p.collect(1));
    auto& v = *p.view;
    ASSERT_TRUE(c.kind == mm::kAreaFoundation ? v.DrawAreaFoundation()
                : c.kind == mm::kParapet      ? v.DrawParapet()
                : c.kind == mm::kBeam         ? v.DrawBeam()
                                              : v.DrawWall());
    EXPECT_EQ(v.notDrawn().size(), 1u);
    if (!v.notDrawn().empty()) {
      EXPECT_NE(v.notDrawn()[0].find(member + ": 図形を作成できません"), std::string::npos) << v.notDrawn()[0];
    }
  }
}

TEST(ElevationCases, WallOpeningsByPosition) {
  struct Case {
    int position;
    double bottom, top;
  };
  // 8: on the floor base; 2 with no beam above: against the wall's top 3000.
  for (const Case c : {Case{8, 0, 2000}, Case{2, 1000, 3000}, Case{5, 500, 2500}}) {
    SCOPED_TRACE(c.position);
    ElevationView p;
    const auto wall = p.line(mm::kWall, 1, p.y1, p.points[1], p.points[2], 1);
    p.opening(1, wall, 9000, 0, 900, 2000, c.position);
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(p.view->DrawWall());
    ASSERT_EQ(p.view->tCrospSp[1].cOpenGrp.size(), 1u);
    const Element* outline = p.lastOfType(p.view->tCrospSp[1].cOpenGrp[0], ElementType::Polygon);
    ASSERT_TRUE(outline);
    const auto ext = platform::cad::extentOf(*outline);
    EXPECT_DOUBLE_EQ(ext->x1, 8550);
    EXPECT_DOUBLE_EQ(ext->x2, 9450);
    EXPECT_DOUBLE_EQ(ext->y1, c.bottom);
    EXPECT_DOUBLE_EQ(ext->y2, c.top);
  }
}

// A round fitting (shape 13) of size 300 is a circle of radius 300, as the plan draws it 600 across
// and the 3D view builds it 600 high: standing on the floor base at a bottom position, hanging
// from the wall's top at a top position, as the other shapes do.
TEST(ElevationCases, RoundFittingsStandOnTheirReferenceLevel) {
  struct Case {
    int position;
    double centre;
  };
  for (const Case c : {Case{8, 300}, Case{2, 2700}}) {
    SCOPED_TRACE(c.position);
    ElevationView p;
    const auto wall = p.line(mm::kWall, 1, p.y1, p.points[1], p.points[2], 1);
    p.fitting(1, wall, 9000, 0, {300, 300, 0, 0}, 13, c.position);
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(p.view->DrawWall());
    ASSERT_EQ(p.view->tCrospSp[1].cOpenGrp.size(), 1u);
    const Element* circle = p.lastOfType(p.view->tCrospSp[1].cOpenGrp[0], ElementType::Circle);
    ASSERT_TRUE(circle);
    EXPECT_DOUBLE_EQ(circle->points[0].x, 9000);
    EXPECT_DOUBLE_EQ(circle->points[0].y, c.centre);
    EXPECT_DOUBLE_EQ(circle->radius, 300);
  }
}

// The display switches hold six sleeves of a beam and 51 openings of a wall: those past them
// are listed as not drawn, not left out in silence.
TEST(ElevationCases, SleevesAndOpeningsPastTheSwitchesAreListed) {
  {
    ElevationView p;
    const auto beam = p.line(mm::kBeam, 1, p.y1, p.points[0], p.points[1], 1);
    std::vector<std::string> sleeves;
    for (int k = 0; k < 7; ++k) sleeves.push_back(p.sleeve(1, beam, 500.0 + 600 * k, 0, 1));
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(p.view->DrawBeam());
    EXPECT_EQ(p.view->tCrospSp[0].cSleeveGrp.size(), 6u);
    ASSERT_EQ(p.view->notDrawn().size(), 1u);
    const auto& line = p.view->notDrawn()[0];
    const bool named = std::any_of(sleeves.begin(), sleeves.end(), [&](const std::string& g) {
      return line.find(g + ": ") != std::string::npos;
    });
    EXPECT_TRUE(named) << line;
  }
  {
    ElevationView p;
    const auto wall = p.line(mm::kWall, 1, p.y1, p.points[1], p.points[2], 1);
    for (int k = 0; k < 52; ++k) p.opening(1, wall, 6050.0 + 110 * k, 0, 100, 100, 5);
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(p.view->DrawWall());
    EXPECT_EQ(p.view->tCrospSp[1].cOpenGrp.size(), 51u);
    EXPECT_EQ(p.view->notDrawn().size(), 1u);
  }
}

// An opening against the wall's top under a beam with a bottom thickening: the band lowers the
// opening's top by its 100 only where it reaches over the opening. G1 on Y1 from X1 to X2 (its
// underside at 2200), the band from 500 to 1500 along it, or along all of it when neither its
// offset nor its length is given; a 900 wide opening, or a round fitting of size 300 (a circle
// 600 across), at the station given.
TEST(ElevationCases, OpeningsUnderABeamBand) {
  struct Case {
    const char* name;
    bool whole;
    double station;
    double top;
    bool round = false;
  };
  const Case cases[] = {{"band elsewhere", false, 4000, 2200},
                        {"under the band", false, 1000, 2100},
                        {"under its end", false, 1900, 2100},
                        {"beside its end", false, 1950, 2200},
                        {"band along the whole beam", true, 4000, 2100},
                        {"round, under its end", false, 1750, 2100, true},
                        {"round, beside its end", false, 1850, 2200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElevationView p;
    const auto beam = p.line(mm::kBeam, 1, p.y1, p.points[0], p.points[1], 1);
    p.edit<mm::SpBeamInf>(beam, mm::kBeam, [&](auto& r) {
      r.Line.SL = {"", ""};
      r.MStrike[2] = 1;
      r.MStrikeThk[2] = "100";
      r.MStrikeVal1[2] = c.whole ? "" : "500";
      r.MStrikeVal2[2] = c.whole ? "" : "1000";
    });
    const auto wall = p.line(mm::kWall, 1, p.y1, p.points[0], p.points[1], 1);
    if (c.round)
      p.fitting(1, wall, c.station, 0, {300, 300, 0, 0}, 13, 2);
    else
      p.opening(1, wall, c.station, 0, 900, 2000, 2);
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(p.view->DrawBeam());
    ASSERT_TRUE(p.view->DrawWall());
    ASSERT_EQ(p.view->tCrospSp[0].cOpenGrp.size(), 1u);
    const Element* outline = p.lastOfType(p.view->tCrospSp[0].cOpenGrp[0], c.round ? ElementType::Circle : ElementType::Polygon);
    ASSERT_TRUE(outline);
    EXPECT_NEAR(platform::cad::extentOf(*outline)->y2, c.top, 1e-6);
  }
}

// Against the top under a beam, an opening's top is at the beam's underside whatever stands
// upright in it: a fitting turned on its side (shape 6) is A high, a round one (shape 13) a
// circle of radius A, as they are without a beam.
TEST(ElevationCases, AnOpeningUnderABeamReachesItsUndersideAsItStands) {
  struct Case {
    int shape;
    std::vector<double> sizes;
    double top;
  };
  for (const Case& c : {Case{6, {600, 1200, 200, 300}, 2200}, Case{13, {300, 500, 0, 0}, 2200},
                        Case{0, {600, 1200, 0, 0}, 2200}}) {
    SCOPED_TRACE(c.shape);
    ElevationView p;
    p.line(mm::kBeam, 1, p.y1, p.points[0], p.points[1], 1);  // G1, 800 deep under the top 3000
    const auto wall = p.line(mm::kWall, 1, p.y1, p.points[0], p.points[1], 1);
    p.fitting(1, wall, 3000, 0, c.sizes, c.shape, 2);
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(p.view->DrawBeam());
    ASSERT_TRUE(p.view->DrawWall());
    ASSERT_EQ(p.view->tCrospSp[0].cOpenGrp.size(), 1u);
    const Element* figure = p.lastOfType(p.view->tCrospSp[0].cOpenGrp[0], c.shape == 13 ? ElementType::Circle : ElementType::Polygon);
    ASSERT_TRUE(figure);
    EXPECT_NEAR(platform::cad::extentOf(*figure)->y2, c.top, 1e-6);
  }
}

TEST(ElevationCases, BeamNotchedAtSetBackColumnsAtBothEnds) {
  ElevationView p;
  p.e.curFlr = 1;
  bool exist = false;
  ASSERT_TRUE(p.view->SetOnblnSpart(p.y1, exist));
  ASSERT_TRUE(p.view->SetBlnStation());
  auto& v = *p.view;
  const auto id0 = mm::GetCrospInf(p.e.plan, p.points[0])->PointNo;
  const auto id1 = mm::GetCrospInf(p.e.plan, p.points[1])->PointNo;
  auto& beam = v.tCrospSp[0].tSpRec.tBeamInf.Line;
  beam.EndSpKind = {6, 6};
  beam.PointNo = {id0, id1};
  // Leaning columns with legs 2500 high: at X1 leaning right, at X2 leaning left.
  auto sb = [&](int j, std::vector<platform::cad::Point> outline, mm::I4 top) {
    auto& c = v.tCrospSp[static_cast<std::size_t>(j)];
    c.bSpSet[kSlotSBAlong] = true;
    c.lSecElm[kSlotSBAlong] = p.drawing.addPoly(outline, true);
    c.tSpRec.tSBPillarInf.Point[1].PointNo = top;
    c.tSpRec.tSBPillarInf.PlegHigh = "2500";
  };
  sb(0, {{-300, 0}, {-300, 2500}, {200, 3000}, {800, 3000}, {300, 2500}, {300, 0}, {-300, 0}}, id0);
  sb(1, {{5700, 0}, {5700, 2500}, {5200, 3000}, {5800, 3000}, {6300, 2500}, {6300, 0}, {5700, 0}}, id1);
  std::vector<platform::cad::Point> P = {{0, 2200}, {0, 3000}, {6000, 3000}, {6000, 2200}, {0, 2200}};
  ASSERT_TRUE(v.NotchAtSBPillar(0, false, P));
  EXPECT_EQ(P, (std::vector<platform::cad::Point>{
                   {300, 2200}, {300, 2500}, {0, 3000}, {6000, 3000}, {5700, 2500}, {5700, 2200}, {300, 2200}}));
  std::vector<platform::cad::Point> six(6);
  EXPECT_FALSE(v.NotchAtSBPillar(0, false, six)) << "only a plain outline is notched";
}

// A beam notched at a set-back column keeps the band of its bottom thickening, measured from the
// beam's ends as on a plain beam: 100 deep, from 500 to 1500 along G1 on Y1 from X1 to X2.
TEST(ElevationCases, NotchedBeamKeepsItsBand) {
  ElevationView p;
  const auto beam = p.line(mm::kBeam, 1, p.y1, p.points[0], p.points[1], 1);
  p.edit<mm::SpBeamInf>(beam, mm::kBeam, [](auto& r) {
    r.Line.SL = {"", ""};
    r.MStrike[2] = 1;
    r.MStrikeThk[2] = "100";
    r.MStrikeVal1[2] = "500";
    r.MStrikeVal2[2] = "1000";
  });
  ASSERT_TRUE(p.collect(1));
  auto& v = *p.view;
  const auto id0 = mm::GetCrospInf(p.e.plan, p.points[0])->PointNo;
  auto& line = v.tCrospSp[0].tSpRec.tBeamInf.Line;
  line.EndSpKind = {6, 0};
  line.PointNo[0] = id0;
  // A column at X1 with a leg 2500 high leaning right under the beam's start.
  auto& c = v.tCrospSp[0];
  c.bSpSet[kSlotSBAlong] = true;
  c.lSecElm[kSlotSBAlong] =
      p.drawing.addPoly({{-300, 0}, {-300, 2500}, {200, 3000}, {800, 3000}, {300, 2500}, {300, 0}, {-300, 0}}, true);
  c.tSpRec.tSBPillarInf.Point[1].PointNo = id0;
  c.tSpRec.tSBPillarInf.PlegHigh = "2500";
  ASSERT_TRUE(v.DrawBeam());
  EXPECT_EQ(p.figure(0, kSlotBeamAlong).size(), 6u) << "notched at the start";
  const Element* band = p.drawing.element(c.lExtSecElm[kSlotBeamAlong][0]);
  ASSERT_TRUE(band);
  expectRect(band->points, 500, 2100, 1500, 2200);
}

}  // namespace

namespace {

// A footing slab whose level text is empty or no number stands at level 0, as every other level
// text reads, instead of ending the storey's drawing.
// An empty level reads 0; one that is not a number leaves the slab out, named, and the rest of
// the storey is drawn.
TEST(ElevationCases, FootingSlabLevels) {
  struct Case {
    std::string level;
    double top;
    bool drawn = true;
  };
  for (const Case& c : {Case{"", 0}, Case{"abc", 0, false}, Case{"-200", -200}}) {
    SCOPED_TRACE(c.level);
    ElevationView p;
    const ElementNo x1 = p.lineAtX(0), x2 = p.lineAtX(6000), y2 = p.lineAtY(5000);
    const auto slab = p.slab(mm::kBaseFloor, 0, {p.y1, x2, y2, x1}, 0);
    p.edit<mm::SpFloorInf>(slab, mm::kBaseFloor, [&](auto& r) { r.SL = c.level; });
    const auto col = p.point(mm::kPillar, 0, p.points[2], 1);
    ASSERT_TRUE(p.collect(0));
    EXPECT_EQ(p.view->tCrospSp[0].cSpGroup[kSlotBaseFloor], slab);
    ASSERT_TRUE(p.view->MakeCrossSection());
    // The storey top of 1F is 0; FS1 is 500 thick.
    if (c.drawn) {
      expectRect(p.figure(0, kSlotBaseFloor), 0, c.top - 500, 6000, c.top);
      EXPECT_TRUE(p.view->notDrawn().empty());
    } else {
      EXPECT_TRUE(p.figure(0, kSlotBaseFloor).empty());
      ASSERT_EQ(p.view->notDrawn().size(), 1u);
      EXPECT_NE(p.view->notDrawn()[0].find(slab), std::string::npos);
      EXPECT_NE(p.view->notDrawn()[0].find("abc"), std::string::npos);
    }
    EXPECT_EQ(p.view->tCrospSp[2].cSpGroup[kSlotPillar], col);
    EXPECT_NE(p.view->tCrospSp[2].lSecElm[kSlotPillar], 0) << "the rest of the storey is drawn";
  }
}

// Footing slabs are looked for along the whole line, from its first intersection to its last, so
// a slab over a bay away from the line's middle stands in the span it covers. Y1 crosses X1 to X4
// at x 0, 6000, 12000, 18000; each case places 1F footing slabs over the bays named by their
// first intersection and expects each in the slot of that span, and nothing in the others. The
// storey is found the same while another one is on screen (its layers hidden, as the build of
// several storeys meets it).
TEST(ElevationCases, FootingSlabsAlongTheWholeLine) {
  struct Case {
    const char* name;
    std::vector<int> bays;
    bool shown;
  };
  const Case cases[] = {{"first bay", {0}, true},  {"last bay", {2}, true},    {"both ends", {0, 2}, true},
                        {"middle", {1}, true},     {"not shown", {0, 2}, false}, {"middle, not shown", {1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElevationView p({0, 6000, 12000, 18000});
    const ElementNo y2 = p.lineAtY(5000);
    std::map<int, std::string> slabs;
    for (const int bay : c.bays)
      slabs[bay] = p.slab(mm::kBaseFloor, 0, {p.y1, p.lineAtX(6000.0 * (bay + 1)), y2, p.lineAtX(6000.0 * bay)}, 0);
    if (!c.shown)
      for (const int layer : {10, 11}) {
        const auto info = p.e.plan.layerInfo(layer);
        ASSERT_TRUE(info);
        p.e.plan.setLayerInfo(layer, info->name, false, false, true);
      }
    p.e.curFlr = 0;
    bool exist = false;
    ASSERT_TRUE(p.view->SetOnblnSpart(p.y1, exist));
    EXPECT_TRUE(exist);
    ASSERT_EQ(p.view->nCrospCnt, 4);
    for (int j = 0; j < 4; ++j) {
      const auto& cs = p.view->tCrospSp[static_cast<std::size_t>(j)];
      const auto found = slabs.find(j);
      EXPECT_EQ(cs.bSpSet[kSlotBaseFloor], found != slabs.end()) << j;
      EXPECT_EQ(cs.cSpGroup[kSlotBaseFloor], found != slabs.end() ? found->second : std::string()) << j;
    }
    EXPECT_EQ(p.view->tLineSpList.lBslNo.size(), c.bays.size());
  }
}

// A wall's height follows the floor slabs met along the whole wall, not only the one over its
// middle. A 2F wall on Y1 from X1 to X4 (x 0 to 18000, middle 9000); each case places slabs of
// the level mode over the bays named by their first intersection, with their levels.
TEST(ElevationCases, WallHeightFromTheSlabsAlongIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> slabs;
    double height;
  };
  const Case cases[] = {{"none", {}, 3000},
                        {"first bay only", {{0, "-150"}}, 2850},
                        {"last bay only", {{2, "-100"}}, 2900},
                        {"the lowest of those met", {{0, "-150"}, {1, "-50"}}, 2850},
                        {"a level at the storey's foot adds nothing", {{1, "-3000"}}, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElevationView p({0, 6000, 12000, 18000});
    const ElementNo y2 = p.lineAtY(5000);
    for (const auto& [bay, level] : c.slabs) {
      const auto slab = p.slab(mm::kFloor, 1, {p.y1, p.lineAtX(6000.0 * (bay + 1)), y2, p.lineAtX(6000.0 * bay)}, 1);
      p.edit<mm::SpFloorInf>(slab, mm::kFloor, [&](auto& r) {
        r.SlabType = 1;
        r.SL = level;
      });
    }
    p.line(mm::kWall, 1, p.y1, p.points[0], p.points[3], 1);
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(p.view->DrawWall());
    expectRect(p.figure(0, kSlotWallAlong), 0, 0, 18000, c.height);
  }
}

// A wall without a height of its own reaches the underside of the beam its end verticals meet; a
// meeting point less than 1 from a vertical's top end counts as none. The 2F beam G1 (800 deep)
// over the wall on Y1 from X2 to X3, raised by its level so that its underside lies just under
// the storey top 3000.
TEST(ElevationCases, WallHeightUnderTheBeamAbove) {
  struct Case {
    const char* level;
    double height;
  };
  for (const Case c : {Case{"0", 2200}, Case{"798.5", 2998.5}, Case{"799", 2999}, Case{"799.5", 0}}) {
    SCOPED_TRACE(c.level);
    ElevationView p;
    const auto beam = p.line(mm::kBeam, 1, p.y1, p.points[1], p.points[2], 1);
    p.edit<mm::SpBeamInf>(beam, mm::kBeam, [&](auto& r) { r.Line.SL = {c.level, c.level}; });
    p.line(mm::kWall, 1, p.y1, p.points[1], p.points[2], 1);
    ASSERT_TRUE(p.collect(1));
    ASSERT_TRUE(p.view->DrawBeam());
    ASSERT_TRUE(p.view->DrawWall());
    expectRect(p.figure(1, kSlotWallAlong), 6000, 0, 12000, c.height);
  }
}

// A 2F line with a column, a beam with a sleeve, a wall with an opening and its left slit, a
// floor: the storey drawn by the build and stacked by the display refresh.
struct StackedStorey : ElevationView {
  std::string column, beam, wall, floor;
  StackedStorey() {
    column = point(mm::kPillar, 1, points[0], 3);
    beam = line(mm::kBeam, 1, y1, points[0], points[1], 1);
    sleeve(1, beam, 3000, 0, 1);
    wall = line(mm::kWall, 1, y1, points[1], points[2], 1);
    opening(1, wall, 9000, 0, 900, 2000, 8);
    edit<mm::SpWallInf>(wall, mm::kWall, [](auto& r) { r.Slit[0] = 1; });
    floor = slab(mm::kFloor, 1, {lineAtY(5000), lineAtX(6000), y1, lineAtX(0)}, 1);
  }
  // Back to front position of every element of the drawing.
  std::map<ElementNo, std::size_t> depth() const {
    std::map<ElementNo, std::size_t> at;
    const auto order = drawing.drawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) at[order[i]] = i;
    return at;
  }
};

TEST(ElevationDisplay, TheStoreyIsStackedSlotBySlotWithTheFillsBehind) {
  StackedStorey p;
  const auto r = p.view->build(p.y1, 1, 1, nullptr);
  ASSERT_EQ(r.storeysDrawn, 1);
  ASSERT_TRUE(p.view->notDrawn().empty()) << p.view->notDrawn().front();
  auto& v = *p.view;
  const auto stacked = v.stackingOrder();
  ASSERT_FALSE(stacked.empty());
  const auto at = p.depth();
  // Each element went to the back in turn: the list lies in the drawing back to front reversed,
  // behind everything it does not hold (the storey frame, dimensions and names).
  for (std::size_t i = 0; i + 1 < stacked.size(); ++i)
    EXPECT_GT(at.at(stacked[i]), at.at(stacked[i + 1])) << i;
  for (const ElementNo no : p.drawing.layerElements(kLayBaseline)) EXPECT_GT(at.at(no), at.at(stacked.front()));
  // Slot by slot: within a slot its fills behind its lines, and the whole slot behind the
  // slots before it.
  auto slotOf = [&](ElementNo no) {
    for (const auto& c : v.tCrospSp)
      for (int s = 0; s < kSlotCount; ++s) {
        const auto su = static_cast<std::size_t>(s);
        if (no == c.lSecElm[su] || no == c.lTextElm[su] || no == c.lFillElm[su]) return s;
        for (const ElementNo x : c.lExtSecElm[su]) if (x && x == no) return s;
        for (const ElementNo x : c.lExtFillElm[su]) if (x && x == no) return s;
      }
    return -1;
  };
  int lastSlot = -1;
  bool fillsBegun = false;
  for (const ElementNo no : stacked) {
    const int s = slotOf(no);
    if (s < 0) continue;  // nested groups and slit lines: checked below
    ASSERT_GE(s, lastSlot);
    if (s > lastSlot) fillsBegun = false;
    lastSlot = s;
    const bool isFill = p.drawing.element(no)->type == ElementType::Fill;
    EXPECT_TRUE(isFill || !fillsBegun) << "a line of slot " << s << " after its fills";
    fillsBegun = fillsBegun || isFill;
  }
  const auto& c0 = v.tCrospSp[0];
  const auto& c1 = v.tCrospSp[1];
  // The column (slot 3) before the beam (slot 8) before the wall (slot 10): in front of them.
  EXPECT_GT(at.at(c0.lSecElm[kSlotPillar]), at.at(c0.lSecElm[kSlotBeamAlong]));
  EXPECT_GT(at.at(c0.lSecElm[kSlotBeamAlong]), at.at(c1.lSecElm[kSlotWallAlong]));
  EXPECT_GT(at.at(c0.lFillElm[kSlotPillar]), at.at(c1.lFillElm[kSlotWallAlong]));
  EXPECT_GT(at.at(c0.lSecElm[kSlotPillar]), at.at(c0.lFillElm[kSlotPillar]));
  // The opening's and the sleeve's lines in front of their host's outline, the label and the
  // slit behind it in that order.
  ASSERT_EQ(c1.cOpenGrp.size(), 1u);
  ASSERT_EQ(c0.cSleeveGrp.size(), 1u);
  ASSERT_NE(c1.lSlitElm[0], 0);
  for (const auto* g : {&c1.cOpenGrp[0], &c0.cSleeveGrp[0]}) {
    const ElementNo host = g == &c1.cOpenGrp[0] ? c1.lSecElm[kSlotWallAlong] : c0.lSecElm[kSlotBeamAlong];
    int lines = 0, fills = 0;
    for (const ElementNo no : p.drawing.groupElements(*g)) {
      const Element* e = p.drawing.element(no);
      if (e->type == ElementType::Group) continue;
      if (e->type == ElementType::Fill) {
        EXPECT_LT(at.at(no), at.at(host));
        ++fills;
      } else {
        EXPECT_GT(at.at(no), at.at(host));
        ++lines;
      }
    }
    EXPECT_GT(lines, 0) << *g;
    EXPECT_GT(fills, 0) << *g;
  }
  EXPECT_GT(at.at(c1.lSecElm[kSlotWallAlong]), at.at(c1.lTextElm[kSlotWallAlong]));
  EXPECT_GT(at.at(c1.lTextElm[kSlotWallAlong]), at.at(c1.lSlitElm[0]));

  // A kind box refreshes the display of the same tables: the order stays as it is.
  const auto before = p.drawing.drawOrder();
  v.bSpDisp[4] = false;
  v.RefreshDisplay();
  EXPECT_EQ(p.drawing.drawOrder(), before);
  EXPECT_FALSE(p.drawing.layerInfo(kLayPillar)->visible);
  EXPECT_FALSE(p.drawing.element(c0.lFillElm[kSlotPillar])->visible);
  EXPECT_TRUE(p.drawing.layerInfo(kLayBaseline)->visible);
}

TEST(ElevationDisplay, ThePlainRefreshShowsTheSlotFillsWithoutStacking) {
  StackedStorey p;
  p.view->build(p.y1, 1, 1, nullptr);
  auto& v = *p.view;
  const auto before = p.drawing.drawOrder();
  const auto& c0 = v.tCrospSp[0];
  const auto& c1 = v.tCrospSp[1];
  struct Case {
    int box;
    bool paint;
    int slot, j;
    bool fillShown;
    int layer;
  };
  // Columns off: their fill and both column layers; beams off: the beam layer and the sleeves';
  // floors off: the floor layer; fills off: the paint layer, every fill left as it was.
  for (const Case c : {Case{4, true, kSlotPillar, 0, false, kLayPillar}, Case{4, true, kSlotPillar, 0, false, kLaySBPillar},
                       Case{5, true, kSlotBeamAlong, 0, false, kLaySleeve}, Case{6, true, kSlotWallAlong, 1, false, kLayWallOpen},
                       Case{3, true, kSlotPillar, 0, true, kLayFloor}, Case{-1, false, kSlotPillar, 0, true, kLayPaint}}) {
    SCOPED_TRACE(c.box);
    v.bSpDisp.fill(true);
    for (auto& t : v.tCrospSp)
      for (const ElementNo no : t.lFillElm)
        if (no) p.drawing.setVisible(no, true);
    if (c.box >= 0) v.bSpDisp[static_cast<std::size_t>(c.box)] = false;
    v.paint = c.paint;
    v.RefreshDisplaySimple();
    const auto& t = c.j == 0 ? c0 : c1;
    EXPECT_EQ(p.drawing.element(t.lFillElm[static_cast<std::size_t>(c.slot)])->visible, c.fillShown);
    EXPECT_FALSE(p.drawing.layerInfo(c.layer)->visible);
    EXPECT_TRUE(p.drawing.layerInfo(kLayBaseline)->visible);
  }
  EXPECT_EQ(p.drawing.drawOrder(), before);
}

TEST(ElevationDisplay, BeamLevelAtAnIntersection) {
  struct Case {
    std::string sl0, sl1;
    double level;
  };
  // G1 800 deep: less the mean of both end levels; one level missing: the depth.
  for (const Case& c : {Case{"-100", "-300", 1000}, Case{"50", "150", 700}, Case{"-50", "", 800}, Case{"", "", 800}}) {
    SCOPED_TRACE(c.sl0 + "/" + c.sl1);
    ElevationView p;
    const auto beam = p.line(mm::kBeam, 1, p.y1, p.points[0], p.points[1], 1);
    p.edit<mm::SpBeamInf>(beam, mm::kBeam, [&](auto& r) { r.Line.SL = {c.sl0, c.sl1}; });
    ASSERT_TRUE(p.collect(1));
    double level = -1;
    ASSERT_TRUE(p.view->GetBeamLevelAtCrosp(0, level));
    EXPECT_DOUBLE_EQ(level, c.level);
    ASSERT_TRUE(p.view->GetBeamLevelAtCrosp(1, level)) << "the beam ends at X2 too";
    EXPECT_DOUBLE_EQ(level, c.level);
    ASSERT_TRUE(p.view->GetBeamLevelAtCrosp(2, level));
    EXPECT_DOUBLE_EQ(level, 0) << "no beam at X3";
    EXPECT_FALSE(p.view->GetBeamLevelAtCrosp(3, level)) << "no such intersection";
  }
  // A beam across the line ending at X2, with none along it there.
  ElevationView p;
  const auto cross = p.line(mm::kBeam, 1, p.lineAtX(6000), p.crossAt(6000, 5000), p.points[1], 1);
  p.e.curFlr = 1;
  bool exist = false;
  ASSERT_TRUE(p.view->SetOnblnSpart(p.y1, exist));
  double level = -1;
  ASSERT_TRUE(p.view->GetBeamLevelAtCrosp(1, level));
  EXPECT_DOUBLE_EQ(level, 800);
  // A mark the storey's section list does not hold: the level cannot be read.
  p.edit<mm::SpBeamInf>(cross, mm::kBeam, [](auto& r) { r.Sect.Symbol = "G9"; });
  EXPECT_FALSE(p.view->GetBeamLevelAtCrosp(1, level));
}

}  // namespace
