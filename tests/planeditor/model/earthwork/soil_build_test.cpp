#include <gtest/gtest.h>

#include "planeditor/model/earthwork/soil_build.h"
#include "planeditor/model/member/user_area.h"

namespace ew = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
using platform::cad::Document;
using platform::cad::ElementNo;

namespace {

struct Floor {
  Document doc;
  ew::SoilStandSetting stand;
  ew::SoilIdSeries ids;
  ew::SoilFloorContext ctx;

  Floor() {
    stand.soilGlLine = -300;
    stand.rootSizeH = {1.5, 1.5, 5, 5};
    stand.rootSizeAlpha = {0.3, 0.5, 0.6};
    stand.rootSizeExt = {0.3, 0.5, 0.6};
    stand.rootStand[0] = {50, 60, 0, 0, 0, 0};
    doc.setLayerInfo(1, "1F", true, true, true);
    doc.setLayerInfo(40, "1_soil層", false, true, true);
    ctx = {&stand, 3000, "1_soil層", {0x00ff00, 0, 0, 0, 0}, &ids, {}, {}};
  }

  // A footing copy as the member copies put it: the head with its short record, the figure
  // with the plan record; size wide, three quarters of it deep, its corner at the point.
  ElementNo footing(ew::I4 id, const std::string& bottom, double size = 2000, platform::cad::Point at = {0, 0}) {
    const std::string name = "1#" + std::to_string(id) + "#F#F1";
    const ElementNo head = doc.addGroupHead(name);
    doc.setCurrentGroup(name);
    const double x = at.x, y = at.y, d = size * 0.75;
    const ElementNo fig = doc.addPoly({{x, y}, {x + size, y}, {x + size, y + d}, {x, y + d}, {x, y}}, true);
    doc.setCurrentGroup("");
    mm::SpProperty property;
    auto& f = property.current<mm::SpFoundationInf>();
    f.Point.PointNo = 3;
    f.Point.SL = bottom;
    f.Sect = {"F", "F1", 0, 0};
    EXPECT_TRUE(mm::WriteSpUserArea(doc, property, fig, mm::kFoundation, id));
    ew::SoilSpartInf copy;
    copy.kind = 1, copy.id = id;
    EXPECT_TRUE(ew::writeSoilUserArea(doc, head, copy));
    return fig;
  }
};

}  // namespace

TEST(FootRootDefault, DepthAndMarginsFromTheStandards) {
  Floor f;
  struct Case {
    const char* what;
    std::string bottom;
    double rubble;
    int unit;
    double depth, margin, conc;
  };
  const Case cases[] = {
      {"bottom -1500: H 1310", "-1500", 0, 0, 1200, 497, 50},
      {"in centimetres", "-1500", 0, 1, 1200, 500, 50},
      {"rubble: H 1200", "-1500", 800, 0, 1200, 480, 0},
      {"empty bottom: minus the storey height", "", 0, 0, 2700, 1203, 50},  // 2810 × 0.5 ÷ 2 + 500
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.stand.rootCalcUnit = static_cast<std::int16_t>(c.unit);
    const auto r = ew::footRootDefault(f.stand, c.bottom, 3000, c.rubble, 5);
    EXPECT_DOUBLE_EQ(r.depth, c.depth);
    EXPECT_EQ(r.margins, (ew::SoilMargins{c.margin, c.margin, c.margin, c.margin}));
    EXPECT_DOUBLE_EQ(r.thick.concThk, c.conc);
    EXPECT_EQ(r.rupFlag, c.rubble > 0 ? 1 : 0);
    EXPECT_EQ(r.fillColor, 5);
  }
}

TEST(PutFootRoot, MakesLinksAndRefusesASecondRoot) {
  Floor f;
  const ElementNo fig = f.footing(5, "-1500");
  std::string name;
  ASSERT_EQ(ew::putFootRoot(f.doc, f.ctx, fig, name), ew::kSoilBuilt);
  EXPECT_EQ(name, "30#1");
  const auto root = ew::getSoilSpartInf(f.doc, 0, 1, 30);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->memberKind, 1);
  EXPECT_EQ(root->memberId, 5);
  EXPECT_EQ(root->foot.margins[0], 497);
  const auto copy = ew::readSoilUserArea(f.doc, fig);
  EXPECT_EQ(copy->linkFlag, 1);
  EXPECT_EQ(copy->linkedId, 1);
  EXPECT_EQ(copy->linkedKind, 30);
  for (const ElementNo no : f.doc.groupElements("30#1")) EXPECT_EQ(f.doc.element(no)->layer, 40);
  EXPECT_EQ(f.doc.currentLayer(), 1);

  std::array<double, 4> sizes{};
  ASSERT_TRUE(ew::makeRootArea(f.doc, 30, 0, 1, {}, sizes));
  EXPECT_DOUBLE_EQ(sizes[0], 2000 + 2 * 497);
  EXPECT_DOUBLE_EQ(sizes[1], 1500 + 2 * 497);
  EXPECT_FALSE(ew::makeRootArea(f.doc, 34, 0, 1, {}, sizes));

  // A second root for the same footing: refused, no id used.
  const auto count = f.doc.elementCount();
  EXPECT_EQ(ew::putFootRoot(f.doc, f.ctx, fig, name), ew::kSoilExists);
  EXPECT_EQ(f.doc.elementCount(), count);
  // The root deleted without clearing the link: the stale link is cleared and a new root made
  // under the next id.
  f.doc.remove(f.doc.groupElements("30#1"));
  f.doc.remove({f.doc.groupElement("30#1")});
  ASSERT_EQ(ew::putFootRoot(f.doc, f.ctx, fig, name), ew::kSoilBuilt);
  EXPECT_EQ(name, "30#2");
}

TEST(PutFootRoot, AFailedBuildLeavesTheDrawingAsItWas) {
  struct Case {
    const char* what;
    std::string layer;
    double size;
    int result;
  };
  const Case cases[] = {
      {"no earthwork layer", "9_soil層", 2000, ew::kSoilBuildFailed},
      {"no area of its own", "1_soil層", 80, ew::kSoilNoArea},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Floor f;
    f.stand.rootSizeExt = {0, 0, 0};
    f.stand.rootSizeAlpha = {0, 0, 0};
    const ElementNo fig = f.footing(5, "-1500", c.size);
    f.ctx.layerName = c.layer;
    const auto before = f.doc.elementMap();
    std::string name = "x";
    EXPECT_EQ(ew::putFootRoot(f.doc, f.ctx, fig, name), c.result);
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(f.doc.elementMap(), before);
    EXPECT_EQ(f.doc.currentLayer(), 1);
    // The id was used: the next root counts on.
    EXPECT_EQ(f.ids.next(f.doc, 30), 2);
  }
}

// A footing root wholly inside the roots there are digs nothing of its own: it is refused
// (kSoilNoArea) and nothing of it stays drawn; one reaching out of them is made.
TEST(PutFootRoot, ARootWhollyInsideOtherRootsIsRefused) {
  struct Case {
    const char* what;
    platform::cad::Point at;  // the small footing's corner; the big footing's root spans −497 to 6497
    int result;
  };
  const Case cases[] = {
      {"inside", {2000, 1000}, ew::kSoilNoArea},
      {"on the same spot", {0, 0}, ew::kSoilNoArea},
      {"reaching out", {5500, 1000}, ew::kSoilBuilt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Floor f;
    std::string name;
    ASSERT_EQ(ew::putFootRoot(f.doc, f.ctx, f.footing(5, "-1500", 6000), name), ew::kSoilBuilt);
    const ElementNo small = f.footing(6, "-1500", std::string(c.what) == "on the same spot" ? 6000 : 1000, c.at);
    const auto before = f.doc.elementMap();
    EXPECT_EQ(ew::putFootRoot(f.doc, f.ctx, small, name), c.result);
    if (c.result == ew::kSoilBuilt) {
      EXPECT_EQ(name, "30#2");
      continue;
    }
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(f.doc.elementMap(), before);
    EXPECT_EQ(f.doc.groupElement("30#2"), 0);
    EXPECT_EQ(ew::readSoilUserArea(f.doc, small)->linkFlag, 0);
  }
}
