// Earthwork printing driven as the window drives it: the print dialog faked, the page painter
// recording what it was asked to paint and what the drawing showed then.
#include <gtest/gtest.h>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_print_command.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/start/start_data.h"
#include "tests/planeditor/support/command_driver.h"

namespace ew = planeditor::commands::earthwork;
namespace me = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;

namespace {

struct Page {
  Rect area;
  double factor = 0;
  int shownFootings = 0, shownBeams = 0, legendBoxes = 0;
  bool title = false;
};

struct Printing {
  tests::planeditor::EarthworkDriver e;
  ew::SoilPrintOptions options;
  std::vector<Page> pages;
  bool depths = false;
  int layer = 0;

  // The dialog as the command sees it: prints at once with the options set.
  struct Dialog : planeditor::commands::PrintDialog {
    explicit Dialog(Printing& p) : p_(p) {}
    void show() override {}
    void close() override { open_ = false; }
    bool open() const override { return open_; }
    std::pair<double, double> paperSize() const override { return {297, 210}; }
    double scale() const override { return p_.options.scale; }
    void printOut(const std::optional<Point>& origin) override { p_.print(origin); }
    Printing& p_;
    bool open_ = true;
  };

  Printing() {
    e.editor.start.planName = "P";
    e.editor.data.floors = {{"1F", "1F", 10, 3000}};
    layer = e.editor.soil.layerInfo(ew::soilLayerName(0))->number;
    ew::EarthworkDialogs d;
    d.openSoilPrint = [this](bool hasDepths) {
      depths = hasDepths;
      return std::make_unique<Dialog>(*this);
    };
    e.context.earthwork = std::make_shared<const ew::EarthworkDialogs>(std::move(d));
    ew::registerEarthworkCommands(e.context);
    e.soil.view = {0, 0, 29700, 21000};
  }

  void root(int kind, me::I4 id, double depth, std::uint32_t rgb) {
    auto& doc = e.editor.soil;
    doc.setLayerInfo(layer, ew::soilLayerName(0), true, true, true);
    const std::string name = me::soilGroupName(kind, id);
    const auto head = doc.addGroupHead(name);
    me::SoilSpartInf r;
    r.kind = static_cast<me::I2>(kind), r.id = id;
    (kind == 30 ? r.foot.depth : r.beam.depth) = depth;
    ASSERT_TRUE(me::writeSoilUserArea(doc, head, r));
    doc.setCurrentGroup(name);
    doc.setTag(doc.addFillRgb({{0, 0}, {900, 0}, {900, 900}, {0, 900}}, rgb), me::kSoilFillTag);
    doc.addPoly({{0, 0}, {900, 0}, {900, 900}, {0, 900}, {0, 0}}, false);
    doc.setCurrentGroup("");
  }

  int shown(const std::string& group) const {
    int n = 0;
    for (const auto no : e.editor.soil.groupElements(group))
      if (const auto* m = e.editor.soil.element(no); m->type != ElementType::Group && m->visible) ++n;
    return n;
  }

  void print(const std::optional<Point>& origin) {
    ew::printSoilFloor(e.editor, options, 297, 210, origin, e.soil.view, [&](const Rect& area, double factor, bool) {
      Page p{area, factor, shown("30#1"), shown("32#1")};
      for (const auto& [no, m] : e.editor.soil.elementMap()) {
        if (m.type == ElementType::Fill && m.group.empty() && m.fillRgb >= 0) ++p.legendBoxes;  // not the band
        if (m.type == ElementType::Text && m.text == "物件名:P") p.title = true;
      }
      pages.push_back(p);
      return true;
    });
  }
};

TEST(SoilPrintCommand, AScaleOfFiftyOnA4FramesThePaperTimesFiftyFromTheBasePointAndPrintsAtOneFiftieth) {
  Printing p;
  p.root(30, 1, 1500, 0xff0000);
  p.options.byScale = true;
  p.options.scale = 50;
  p.e.driver.start(121);
  EXPECT_TRUE(p.depths) << "a root gives the legend";
  p.e.driver.answer(planeditor::commands::kDlgScaleEnd);
  EXPECT_EQ(p.e.driver.guide(), "印刷の基準点を入力してください。 Enter : 原点");
  EXPECT_TRUE(p.e.driver.running());
  p.e.driver.click(1000, 2000);
  EXPECT_FALSE(p.e.driver.running());
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_DOUBLE_EQ(p.pages[0].factor, 1.0 / 50);
  EXPECT_DOUBLE_EQ(p.pages[0].area.x1, 1000);
  EXPECT_DOUBLE_EQ(p.pages[0].area.x2 - p.pages[0].area.x1, 297 * 50);  // 14 850
  EXPECT_DOUBLE_EQ(p.pages[0].area.y2 - p.pages[0].area.y1, 210 * 50);  // 10 500
  EXPECT_LT(p.pages[0].area.y1, 2000) << "the page starts under the name line's band";
  EXPECT_TRUE(p.pages[0].title);
  EXPECT_EQ(p.pages[0].legendBoxes, 1);
}

TEST(SoilPrintCommand, UncheckedKindsAreHiddenForThePrintOnlyAndHiddenElementsStayHidden) {
  Printing p;
  p.root(30, 1, 1500, 0xff0000);
  p.root(32, 1, -100, 0x00ff00);
  auto& doc = p.e.editor.soil;
  // A line of the floor hidden before the print.
  doc.setCurrentGroup("30#1");
  const auto hidden = doc.addLine({0, 0}, {10, 10});
  doc.setCurrentGroup("");
  doc.setVisible(hidden, false);
  const auto before = doc.elementMap();
  p.options.kinds[0] = false;  // 基礎
  p.options.name = false;
  p.e.driver.start(121);
  p.print(std::nullopt);  // the dialog prints the visible area, then tells the command
  p.e.driver.answer(planeditor::commands::kDlgOkEnd);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].shownFootings, 0);
  EXPECT_EQ(p.pages[0].shownBeams, 2);
  EXPECT_FALSE(p.pages[0].title) << "without 物件名 no name line and no band";
  EXPECT_DOUBLE_EQ(p.pages[0].factor, 0.01);  // 29 700 × 21 000 on 297 × 210
  EXPECT_EQ(doc.elementMap(), before) << "every kind shown again, the hidden line still hidden, nothing left";
  EXPECT_FALSE(p.e.driver.running());
}

TEST(SoilPrintCommand, AFloorWithoutRootsOffersNoLegendAndEscEnds) {
  Printing p;
  p.e.driver.start(121);
  EXPECT_FALSE(p.depths);
  EXPECT_TRUE(p.e.driver.running());
  p.e.driver.escape();
  EXPECT_FALSE(p.e.driver.running());
  EXPECT_EQ(p.e.driver.guide(), "コマンドを選択してください。");
}

TEST(SoilPrintCommand, ABeamReachesDownByItsSectionAndItsBottomThickeningWhenThatIsOn) {
  struct Case {
    const char* name;
    mm::I2 bottomOn;
    const char* thickness;
    double depth;
  };
  for (const Case c : {Case{"no thickening", 0, "", 700}, Case{"thickness given but off", 0, "50", 700},
                       Case{"on", 1, "50", 750}, Case{"on, padded with blanks", 1, " 100 ", 800},
                       Case{"on, no number", 1, "abc", 700}}) {
    Printing p;
    auto& editor = p.e.editor;
    planeditor::model::start::SectionEntry entry;
    entry.kindCode = "FG", entry.mark = "FG1", entry.floorIdx = 0, entry.sizes = {400, 700};
    editor.data.sections[static_cast<std::size_t>(*mm::spSectionList(mm::kBeam))].push_back(entry);
    // The beam's member copy on the earthwork drawing, as the root was made from.
    editor.soil.addGroupHead("7#1#FG#FG1");
    editor.soil.setCurrentGroup("7#1#FG#FG1");
    const auto fig = editor.soil.addPoly({{0, -200}, {6000, -200}, {6000, 200}, {0, 200}, {0, -200}}, true);
    editor.soil.setCurrentGroup("");
    mm::SpProperty property;
    auto& beam = property.current<mm::SpBeamInf>();
    beam.Sect = {"FG", "FG1", 0, 0};
    beam.Line.PointNo = {1, 2};
    beam.MStrike[2] = c.bottomOn;
    beam.MStrikeThk[2] = c.thickness;
    beam.MStrike[0] = 1, beam.MStrikeThk[0] = "300";  // a side thickening does not deepen it
    ASSERT_TRUE(mm::WriteSpUserArea(editor.soil, property, fig, mm::kBeam, 1)) << c.name;
    me::SoilSpartInf root;
    root.kind = 32, root.id = 1, root.memberKind = mm::kBeam, root.memberId = 1;
    const auto depth = ew::soilBeamDepth(editor, root);
    ASSERT_TRUE(depth.has_value()) << c.name;
    EXPECT_DOUBLE_EQ(*depth, c.depth) << c.name;
    root.memberId = 2;
    EXPECT_FALSE(ew::soilBeamDepth(editor, root).has_value()) << c.name << ": no copy, no depth";
  }
}

}  // namespace
