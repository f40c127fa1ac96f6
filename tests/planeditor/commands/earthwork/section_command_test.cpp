// "断面図表示" (152) driven as the window drives it: the pick of a line, the section following the
// pointer and turned by the right button, its placing as part 37#<id>, Esc and the failures.
#include <gtest/gtest.h>

#include "planeditor/commands/earthwork/earthwork_dialogs.h"
#include "planeditor/commands/earthwork/section_command.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/grid/grid_store.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/section_plan.h"

namespace {

namespace mew = planeditor::model::earthwork;
using platform::cad::ElementNo;
using platform::cad::Point;

// Records the angle of every drag.
struct DragControl : tests::planeditor::RecordingControl {
  // Each call appends its angle, so the list holds the whole history of a drag, while the elements
  // are replaced and show only the latest call.
  void setDragTurned(const std::vector<ElementNo>& elements, Point, double angle) override {
    angles.push_back(angle);
    dragged = elements;
  }
  // The angles stay, so a test that compares a second run has to clear them itself.
  void resetDrag() override { dragged.clear(); }
  std::vector<double> angles;
  std::vector<ElementNo> dragged;
};

// Members are constructed in declaration order: the driver binds to the editor's earthwork drawing
// and the context to the members above it, so those must stay declared first.
struct Section {
  planeditor::model::EditorContext editor;
  tests::planeditor::CommandDriver driver{editor.soil};
  DragControl soil;
  tests::planeditor::QuietControl plan{1};
  tests::planeditor::RecordingMessages messages;
  planeditor::commands::CommandContext context{driver.manager, editor, plan, soil, messages};
  std::optional<tests::planeditor::SectionPlan> storey;

  Section() {
    editor.sysMode = 1;
    storey.emplace(editor);
    storey->footing(1, {6000, 0});
    planeditor::commands::earthwork::EarthworkDialogs d;
    // A new series for each fixture lets every test expect its ids without regard to the sections
    // other tests placed.
    d.ids = std::make_shared<mew::SoilIdSeries>();
    context.earthwork = std::make_shared<const planeditor::commands::earthwork::EarthworkDialogs>(std::move(d));
    planeditor::commands::earthwork::registerSectionCommand(context);
  }
  // Runs before the members are destroyed, so the editor is still alive when its grid is
  // forgotten.
  ~Section() { planeditor::model::grid::forgetPlanGrid(editor); }
  // Called once the members are placed.
  void ready() {
    storey->copy();
    storey->footRoot(1, 800, {300, 500, 0, 0});
    // A fatal assertion returns only from this function; the calling test carries on after a
    // failure here.
    ASSERT_TRUE(storey->ok);
  }
  std::size_t sectionElements(const std::string& group) const { return editor.soil.groupElements(group).size(); }
};

TEST(SectionCommand, PlacesTheSectionAsAPartAndAsksForTheNextLine) {
  Section s;
  s.ready();
  s.driver.start(152);
  EXPECT_EQ(s.driver.guide(), "断面図を表示する通り芯を指定してください");
  s.driver.click(3000, 0);  // Y1
  ASSERT_FALSE(s.soil.dragged.empty());
  EXPECT_EQ(s.driver.guide(), "断面図の配置位置を指定してください(右ボタン:90度回転)");
  ASSERT_EQ(s.soil.angles, std::vector<double>{0});
  s.driver.click(1000, 40000);
  EXPECT_TRUE(s.messages.shown.empty());
  const auto elements = s.editor.soil.groupElements("37#1");
  ASSERT_GT(elements.size(), 1u);
  // The part's record is read from the group's first element.
  const auto part = mew::readSoilUserArea(s.editor.soil, elements.front());
  ASSERT_TRUE(part);
  EXPECT_EQ(part->kind, mew::kSoilSection);
  EXPECT_EQ(part->id, 1);
  // The section's SL lies on the clicked level; its pit under it by GL and the 910 below.
  bool sl = false, pit = false;
  for (const ElementNo no : elements) {
    const auto* e = s.editor.soil.element(no);
    if (e->type == platform::cad::ElementType::Line && e->attr.lineType != 0 && std::fabs(e->points[0].y - 40000) < 1e-6)
      sl = true;
    // Worked from the click at (1000, 40000): the pit is the four-cornered polygon whose first
    // corner has x = 1000 + 4700 = 5700 and whose second corner has y = 40000 - 1210 = 38790. The
    // 1210 is the 910 plus 300 for GL.
    if (e->type == platform::cad::ElementType::Polygon && e->points.size() == 4 &&
        std::fabs(e->points[0].x - (1000 + 4700)) < 1e-6 && std::fabs(e->points[1].y - (40000 - 1210)) < 1e-6)
      pit = true;
  }
  EXPECT_TRUE(sl);
  EXPECT_TRUE(pit);
  EXPECT_TRUE(s.driver.running());
  EXPECT_EQ(s.driver.guide(), "断面図を表示する通り芯を指定してください");
  // The next section gets the next id.
  s.driver.click(3000, 0);
  s.driver.click(1000, 60000);
  EXPECT_GT(s.sectionElements("37#2"), 1u);
  s.driver.escape();
  EXPECT_FALSE(s.driver.running());
  // Esc while a line is awaited ends the command but keeps the sections already placed.
  EXPECT_GT(s.sectionElements("37#1"), 1u);
}

TEST(SectionCommand, TheRightButtonTurnsByNinetyDegrees) {
  Section s;
  s.ready();
  s.driver.start(152);
  s.driver.click(3000, 0);
  // The pick itself records 0, then five turns follow. The fourth gives 360, not 0, and the fifth
  // goes on from there to 90.
  for (int i = 0; i < 5; ++i) s.driver.rightClick(0, 0);
  EXPECT_EQ(s.soil.angles, (std::vector<double>{0, 90, 180, 270, 360, 90}));
  // An X line starts turned.
  s.driver.escape();
  s.soil.angles.clear();
  s.driver.start(152);
  s.driver.click(6000, 2500);
  EXPECT_EQ(s.soil.angles, std::vector<double>{90});
  s.driver.escape();
}

TEST(SectionCommand, EscWhileDraggingLeavesNothing) {
  Section s;
  s.ready();
  const auto before = s.editor.soil.elementCount();
  s.driver.start(152);
  s.driver.click(3000, 0);
  // The section's elements are in the drawing already during the drag, so Esc has to remove them,
  // not just drop the drag.
  ASSERT_GT(s.editor.soil.elementCount(), before);
  s.driver.escape();
  EXPECT_FALSE(s.driver.running());
  EXPECT_EQ(s.editor.soil.elementCount(), before);
  EXPECT_EQ(s.sectionElements("37#1"), 0u);
}

TEST(SectionCommand, TheFirstSectionFollowsTheDrawingsHighestId) {
  Section s;
  s.ready();
  auto& soil = s.editor.soil;
  soil.setLayerFlags("1_soil層", true, true, true);
  // The id series is new and has given out nothing, so the 5 expected below can only come from the
  // heads 1 to 4 in the drawing.
  for (int id = 1; id <= 4; ++id) soil.addGroupHead(mew::soilGroupName(mew::kSoilSection, id));
  s.driver.start(152);
  s.driver.click(3000, 0);
  s.driver.click(0, 40000);
  EXPECT_GT(s.sectionElements("37#5"), 1u);
  s.driver.escape();
}

TEST(SectionCommand, ALineWithoutMembersOrAMissAndHiddenGrid) {
  Section s;
  s.ready();
  s.driver.start(152);
  s.driver.click(3000, 5000);  // Y2 has no member
  EXPECT_EQ(s.messages.shown, std::vector<std::string>{"断面図表示 確認|指定芯上には断面図表示できる部位が存在しません"});
  EXPECT_EQ(s.messages.beeps, 1);
  EXPECT_TRUE(s.soil.dragged.empty());
  s.driver.click(3000, 2500);  // nothing there
  // The count runs on from the first refused click: one beep there and one for this miss, and
  // neither ends the command.
  EXPECT_EQ(s.messages.beeps, 2);
  EXPECT_TRUE(s.driver.running());
  s.driver.escape();
  s.messages.shown.clear();
  s.editor.soil.setLayerFlags("通り芯交点層", false, false, true);
  s.driver.start(152);
  EXPECT_EQ(s.messages.shown, std::vector<std::string>{"断面図表示 確認|通り芯非表示の状態で断面図表示を行うことは出来ません"});
  // The hidden layer is checked at the start, so the command ends before any line can be picked.
  EXPECT_FALSE(s.driver.running());
}

// A section whose record cannot be written is taken away again, not left without its record.
TEST(SectionCommand, AFailedRecordLeavesNoSection) {
  Section s;
  s.ready();
  const auto before = s.editor.soil.elementCount();
  s.driver.start(152);
  s.driver.click(3000, 0);
  auto& soil = s.editor.soil;
  // The group element 37#1 exists from the pick on. Taking it out in mid-drag makes the placing
  // click fail.
  ASSERT_TRUE(soil.remove({soil.groupElement("37#1")}) == 1);
  s.driver.click(0, 40000);
  EXPECT_EQ(s.messages.shown, std::vector<std::string>{"断面図表示 不正|断面図表示に失敗しました"});
  // The count was taken before the pick, so equality means the remaining elements of the section
  // went too.
  EXPECT_EQ(soil.elementCount(), before);
  EXPECT_TRUE(s.driver.running());
  s.driver.escape();
}

}  // namespace
