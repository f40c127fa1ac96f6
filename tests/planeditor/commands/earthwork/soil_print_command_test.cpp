// Earthwork printing driven as the window drives it: the print dialog faked, the page painter
// recording what it was asked to paint and what the drawing showed then.
#include <gtest/gtest.h>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/earthwork/soil_print_command.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/recording_status.h"

namespace ew = planeditor::commands::earthwork;
namespace me = planeditor::model::earthwork;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;

namespace {

// What the painter saw at the moment it was called. It has to be captured there, because the
// hidden kinds, the name line and the legend exist in the drawing only while printing runs.
struct Page {
  Rect area;
  double factor = 0;
  int shownFootings = 0, shownBeams = 0, legendBoxes = 0;
  bool title = false;
};

// Wires the command to a fake dialog and a recording painter. The dialog factory and the dialog
// itself keep a pointer or reference to this object, so it must stay where it was built for as
// long as the command can call them.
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

  tests::planeditor::RecordingStatus status;

  Printing() {
    // The recorder is a member of this fixture, so the shared pointer gets a deleter that does
    // nothing; the default one would delete an object that was never allocated on its own.
    e.editor.status = std::shared_ptr<planeditor::model::StatusWindow>(&status, [](auto*) {});
    e.editor.start.planName = "P";
    e.editor.data.floors = {{"1F", "1F", 10, 3000}};
    layer = e.editor.soil.layerInfo(ew::soilLayerName(0))->number;
    ew::EarthworkDialogs d;
    // Whether the floor has depths to list is known only from this argument, so it is kept for the
    // tests to check.
    d.openSoilPrint = [this](bool hasDepths) {
      depths = hasDepths;
      return std::make_unique<Dialog>(*this);
    };
    e.context.earthwork = std::make_shared<const ew::EarthworkDialogs>(std::move(d));
    ew::registerEarthworkCommands(e.context);
    // A view of 29700 × 21000 is exactly 100 times the 297 × 210 paper, so printing the visible
    // area gives a factor of 297 / 29700 = 0.01.
    e.soil.view = {0, 0, 29700, 21000};
  }

  // Builds a minimal root: a group head carrying the record, then a fill and a closed outline.
  // That makes two visible elements besides the head, the number the tests count on. Kind 30
  // stores its depth in the footing part of the record, any other kind in the beam part.
  void root(int kind, me::I4 id, double depth, std::uint32_t rgb) {
    auto& doc = e.editor.soil;
    doc.setLayerInfo(layer, ew::soilLayerName(0), true, true, true);
    const std::string name = me::soilGroupName(kind, id);
    const auto head = doc.addGroupHead(name);
    me::SoilSpartInf r;
    r.kind = static_cast<me::I2>(kind), r.id = id;
    (kind == 30 ? r.foot.depth : r.beam.depth) = depth;
    ASSERT_TRUE(me::writeSoilUserArea(doc, head, r));
    // Elements join whichever group is current, so the name is set before drawing and cleared
    // afterwards. Left set, it would also claim elements added later, and the legend count relies
    // on those having no group.
    doc.setCurrentGroup(name);
    doc.setTag(doc.addFillRgb({{0, 0}, {900, 0}, {900, 900}, {0, 900}}, rgb), me::kSoilFillTag);
    doc.addPoly({{0, 0}, {900, 0}, {900, 900}, {0, 900}, {0, 0}}, false);
    doc.setCurrentGroup("");
  }

  // Counts what would really appear on paper: the group head is skipped because it is not a drawn
  // figure.
  int shown(const std::string& group) const {
    int n = 0;
    for (const auto no : e.editor.soil.groupElements(group))
      if (const auto* m = e.editor.soil.element(no); m->type != ElementType::Group && m->visible) ++n;
    return n;
  }

  void print(const std::optional<Point>& origin) {
    ew::printSoilFloor(e.editor, options, 297, 210, origin, e.soil.view, [&](const Rect& area, double factor, bool) {
      // The counts look at id 1 of kinds 30 and 32, so a test must create its roots with that id
      // to see them here.
      Page p{area, factor, shown("30#1"), shown("32#1")};
      for (const auto& [no, m] : e.editor.soil.elementMap()) {
        // A root's own fill belongs to a group, so an RGB fill without one is taken as a legend
        // box.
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
  // Choosing a scale does not print yet: the command first asks for a base point, and the click
  // below triggers the page.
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
  // The progress window of the print.
  const std::string text = "･･･土工事印刷処理中です･･･しばらくお待ちください";
  EXPECT_EQ(p.status.log, (std::vector<std::string>{"open 土工事印刷", "5 " + text, "30 " + text, "60 " + text,
                                                    "85 " + text, "95 " + text, "close"}));
}

TEST(SoilPrintCommand, UncheckedKindsAreHiddenForThePrintOnlyAndHiddenElementsStayHidden) {
  Printing p;
  p.root(30, 1, 1500, 0xff0000);
  p.root(32, 1, -100, 0x00ff00);
  auto& doc = p.e.editor.soil;
  // A line of the floor hidden before the print.
  doc.setCurrentGroup("30#1");
  // The line sits inside the footing's group, so restoring the kind by simply showing the whole
  // group would wrongly reveal it.
  const auto hidden = doc.addLine({0, 0}, {10, 10});
  doc.setCurrentGroup("");
  doc.setVisible(hidden, false);
  // Taken after the line is hidden, so the comparison at the end covers its visibility as well as
  // any name line or legend left behind.
  const auto before = doc.elementMap();
  p.options.kinds[0] = false;  // 基礎
  p.options.name = false;
  p.e.driver.start(121);
  p.print(std::nullopt);  // the dialog prints the visible area, then tells the command
  p.e.driver.answer(planeditor::commands::kDlgOkEnd);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].shownFootings, 0);
  // The beam root's fill and outline; its kind stays checked, so both remain visible.
  EXPECT_EQ(p.pages[0].shownBeams, 2);
  EXPECT_FALSE(p.pages[0].title) << "without 物件名 no name line and no band";
  EXPECT_DOUBLE_EQ(p.pages[0].factor, 0.01);  // 29 700 × 21 000 on 297 × 210
  EXPECT_EQ(doc.elementMap(), before) << "every kind shown again, the hidden line still hidden, nothing left";
  EXPECT_FALSE(p.e.driver.running());
}

// With no root drawn the dialog is told there are no depths. The command then waits with the
// dialog open until Esc ends it, and the idle guide returns.
TEST(SoilPrintCommand, AFloorWithoutRootsOffersNoLegendAndEscEnds) {
  Printing p;
  p.e.driver.start(121);
  EXPECT_FALSE(p.depths);
  EXPECT_TRUE(p.e.driver.running());
  p.e.driver.escape();
  EXPECT_FALSE(p.e.driver.running());
  EXPECT_EQ(p.e.driver.guide(), "コマンドを選択してください。");
}

}  // namespace
