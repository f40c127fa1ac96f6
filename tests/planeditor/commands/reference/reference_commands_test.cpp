/*
 * Starts the reference drawing's commands by number (92 and 111 to 116) and checks what they leave
 * in the drawing, the messages and the panel's guidance. One fixture supplies the dialogs as hooks
 * that read its fields when called, so a test sets the answer, page size or print result first and
 * then starts the command. Points reach a command as refClick for the reference drawing or
 * driver.click for the plan, and a command may accept just one of the two at a given step. The
 * last test calls printPlan directly.
 */
#include "planeditor/commands/reference/reference_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "planeditor/commands/plan_print.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/reference/ref_import.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "tests/planeditor/model/reference/ref_support.h"
#include "tests/planeditor/support/command_driver.h"

namespace planeditor::commands::reference {
namespace {

namespace cad = platform::cad;
namespace mr = model::reference;
using cad::Point;
using ::tests::planeditor::CommandDriver;
using ::tests::planeditor::QuietControl;
using ::tests::planeditor::RecordingControl;
using ::tests::planeditor::RecordingMessages;

// Boxes that also record their icon: "i" information, "-" none, "?" a question.
struct IconMessages : RecordingMessages {
  void inform(const std::string& text) override { RecordingMessages::inform(text), icons.push_back("-" + text); }
  // Calls the base class's inform by name: going through the override above would add a second
  // icon entry, marked "-", for the same text.
  void informNotice(const std::string& text) override {
    RecordingMessages::inform(text), icons.push_back("i" + text);
  }
  // Questions go to icons and not to shown, so the tests that count shown see reports alone. The
  // answer is always OK, so a command goes on past its question.
  bool askOkCancel(const std::string& text) override { return icons.push_back("?" + text), true; }
  bool askOkCancelNotice(const std::string& text) override { return icons.push_back("i?" + text), true; }
  std::vector<std::string> icons;
};

class RefCommands : public ::testing::Test {
 protected:
  RefCommands() {
    plan.open(editor);
    mr::initRefDrawing(editor);
    floor("1");
    hooks.control = &ref;
    hooks.layout = [this] { ++layouts; };
    // Keeps the measured length for the test and hands back whatever answer holds at that moment;
    // asked stays at -1 until the dialog is reached.
    hooks.askLength = [this](double measured) {
      asked = measured;
      return answer;
    };
    hooks.pageSize = [this] { return page; };
    hooks.print = [this](cad::Rect view, double scale) {
      printed.push_back({view, scale});
      return printEnd;
    };
    // The context borrows hooks instead of taking it over, so an askFile that a test assigns after
    // the registration below is still the one the command calls.
    context.reference = ::tests::planeditor::borrowed(hooks);
    registerReferenceCommands(context);
  }
  // Lines added after this call belong to the named storey. The tests switch to "B3" and back to
  // "1" to place a line that the command under test must leave alone.
  void floor(const std::string& name) { mr::testing::showStorey(editor, name); }
  void refClick(double x, double y) { driver.manager.commandEvent(Event::referenceClick(1, x, y)); }
  cad::ElementNo line(Point a, Point b) { return editor.reference.addLine(a, b); }
  // The element must exist, since the lookup is dereferenced unchecked. Index 0 is the line's
  // first point and 1 its second.
  Point end(cad::ElementNo no, int i) const { return editor.reference.element(no)->points[static_cast<std::size_t>(i)]; }

  mr::testing::RefPlan plan;
  model::EditorContext editor;
  CommandDriver driver{editor.plan};
  RecordingControl ref;
  QuietControl planControl{1}, soil{1};
  IconMessages messages;
  // Members are built in the order they are declared, so the driver, editor, controls and messages
  // that the context refers to have to stay above it.
  CommandContext context{driver.manager, editor, planControl, soil, messages};
  ReferenceHooks hooks;
  int layouts = 0;
  PrintEnd printEnd = PrintEnd::Printed;
  double asked = -1;
  std::optional<double> answer;
  std::optional<std::pair<double, double>> page = std::pair<double, double>{297, 210};
  std::vector<std::pair<cad::Rect, double>> printed;
};

TEST_F(RefCommands, TheLayoutSwitchCyclesThroughItsFourLayouts) {
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    driver.start(92);
    seen.push_back(editor.refLayout);
  }
  // The layout starts at 0 and is raised before it is read, so four starts give 1, 2, 3 and then
  // wrap to 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(layouts, 4);
  EXPECT_FALSE(driver.running());
}

TEST_F(RefCommands, LoadingAsksForTheFileAndReportsTheEnd) {
  // The two lines share the point (500, 0) and lie on one axis, so the load is expected to make a
  // single line from (0, 0) to (1200, 0) of them.
  const auto file = plan.write("a.dxf", mr::testing::dxfEntities(mr::testing::dxfLine(0, 0, 500, 0) +
                                                                  mr::testing::dxfLine(500, 0, 1200, 0)));
  hooks.askFile = [&] { return std::optional<std::filesystem::path>(file); };
  driver.start(113);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], mr::kImportDone);
  const auto lines = editor.reference.layerElements(10);
  ASSERT_EQ(lines.size(), 1u);  // joined
  EXPECT_EQ(end(lines[0], 1), (Point{1200, 0}));
  EXPECT_GE(ref.fits, 1);
  // A cancelled dialog ends quietly.
  hooks.askFile = [] { return std::optional<std::filesystem::path>(); };
  driver.start(113);
  // Still the one message of the first load: the cancelled dialog added neither a success nor a
  // failure.
  EXPECT_EQ(messages.shown.size(), 1u);
  // A damaged file: the failure message with the reason, the drawing kept.
  const auto bad = plan.write("b.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
  hooks.askFile = [&] { return std::optional<std::filesystem::path>(bad); };
  driver.start(113);
  ASSERT_EQ(messages.shown.size(), 2u);
  // rfind with position 0 tests for a prefix, because the reason for the failure follows the fixed
  // text.
  EXPECT_EQ(messages.shown[1].rfind(mr::kImportFailed, 0), 0u);
  EXPECT_EQ(editor.reference.layerElements(10), lines);
}

TEST_F(RefCommands, ScalingByAMeasuredLengthDoublesTheStoreyAboutTheSecondPoint) {
  const auto a = line({0, 0}, {3640, 0});
  floor("B3");
  const auto other = line({0, 0}, {100, 0});
  floor("1");
  // The clicks below measure 3640, so a wanted length of 7280 gives the factor 7280 / 3640 = 2.
  answer = 7280;
  driver.start(114);
  refClick(0, 0);
  EXPECT_EQ(ref.rubber, 1);
  refClick(3640, 0);
  EXPECT_DOUBLE_EQ(asked, 3640);
  EXPECT_FALSE(driver.running());
  // The second point (3640, 0) stays fixed. The first lay 3640 to its left and now lies 2 × 3640 =
  // 7280 to its left, at x = -3640.
  EXPECT_NEAR(end(a, 0).x, -3640, 1e-9);
  EXPECT_NEAR(end(a, 1).x, 3640, 1e-9);
  EXPECT_EQ(end(other, 1), (Point{100, 0}));
  // Backspace after the first point asks for it again; equal points measure nothing.
  driver.start(114);
  refClick(5, 5);
  driver.backspace();
  EXPECT_EQ(driver.host.referenceGuide, "基準とする長さを測る1点目を指定して下さい");
  // After the backspace this is a first point again and the next click is the second. Their
  // distance is 0, from which no factor can be formed, so the command keeps running and says so in
  // its guidance.
  refClick(7, 7);
  refClick(7, 7);
  EXPECT_TRUE(driver.running());
  EXPECT_NE(driver.host.referenceGuide.find("長さを測れません"), std::string::npos);
  driver.escape();
  EXPECT_FALSE(driver.running());
}

TEST_F(RefCommands, TheLengthDialogRefusesLengthsBelowOne) {
  // 1 is the smallest length accepted. A number at the start of the text is enough, so "12abc"
  // gives 12, while text without one gives no value.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"0.5", std::nullopt}, {"1", 1.0}, {"7280", 7280.0}, {"", std::nullopt}, {"12abc", 12.0}, {"abc", std::nullopt}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(adjustLength(text), expected) << text;
}

TEST_F(RefCommands, MovingPutsTheBasePointOnThePlanPointAndReportsBoth) {
  const auto a = line({1000, 2000}, {3000, 2000});
  floor("B3");
  const auto other = line({1000, 2000}, {3000, 2000});
  floor("1");
  driver.start(115);
  driver.click(0, 0);  // on the plan first: told to pick in the reference drawing
  EXPECT_EQ(messages.shown.back(), "参照図面移動 不正|参照図面から移動基準の点を指定して下さい");
  refClick(1000, 2000);
  // A second click in the reference drawing does not replace the base point: the move below is
  // still measured from (1000, 2000), not from (5, 5).
  refClick(5, 5);
  EXPECT_EQ(messages.shown.back(), "参照図面移動 不正|RC図面から移動先の点を指定して下さい");
  driver.click(0, 0);
  EXPECT_FALSE(driver.running());
  // The shift is target minus base, (0 - 1000, 0 - 2000), so the far end (3000, 2000) arrives at
  // (2000, 0). The equal line on storey B3 keeps its place.
  EXPECT_EQ(end(a, 0), (Point{0, 0}));
  EXPECT_EQ(end(a, 1), (Point{2000, 0}));
  EXPECT_EQ(end(other, 0), (Point{1000, 2000}));
  EXPECT_EQ(messages.shown.back(), "参照図の移動が完了しました。\n[X] 1000 → 0\n[Y] 2000 → 0");
}

TEST_F(RefCommands, PrintingTakesTheLargestScaleThePageHolds) {
  ref.view = {0, 0, 2000, 1000};  // twice as wide as high: the width decides on a landscape page
  driver.start(116);
  ASSERT_EQ(printed.size(), 1u);
  // The width allows 297 / 2000 = 0.1485 and the height 210 / 1000 = 0.21; the smaller one is
  // taken so that both sides fit.
  EXPECT_DOUBLE_EQ(printed[0].second, 297.0 / 2000);
  // For a tall view the height decides: 210 / 2000 = 0.105 against 297 / 1000 = 0.297. The page is
  // not turned, which would have allowed 0.1485.
  EXPECT_EQ(printScale({0, 0, 1000, 2000}, 297, 210), 210.0 / 2000);
  // A view without width prints nothing and says so.
  ref.view = {0, 0, 0, 1000};
  driver.start(116);
  // The count is still that of the first print, so the print hook was not called for the empty
  // view.
  EXPECT_EQ(printed.size(), 1u);
  EXPECT_EQ(messages.shown.back(), "印刷 不正|印刷に失敗しました");
}

// Only a refused print is told: one the user gave up (no PDF file chosen) ends quietly.
TEST_F(RefCommands, APrintGivenUpEndsQuietlyAndARefusedOneIsTold) {
  ref.view = {0, 0, 2000, 1000};
  const std::pair<PrintEnd, bool> ends[] = {{PrintEnd::Printed, false}, {PrintEnd::GivenUp, false}, {PrintEnd::Failed, true}};
  for (const auto& [end, told] : ends) {
    SCOPED_TRACE(static_cast<int>(end));
    // The three ends share one message list, so it is emptied to count the texts of this end
    // alone.
    messages.shown.clear();
    printEnd = end;
    driver.start(116);
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(std::count(messages.shown.begin(), messages.shown.end(), "印刷 不正|印刷に失敗しました"), told ? 1 : 0);
  }
}

// The end of a load, the report of a move and the print's question are notices: the information
// icon; the load's own question keeps the question mark.
TEST_F(RefCommands, NoticesAndThePrintQuestionShowTheInformationIcon) {
  const auto file = plan.write("a.dxf", mr::testing::dxfEntities(mr::testing::dxfLine(0, 0, 500, 0)));
  hooks.askFile = [&] { return std::optional<std::filesystem::path>(file); };
  // Pairs a command with the input it waits for. Loading and printing need none, since the hooks
  // and boxes answer them while they start.
  const std::pair<int, std::function<void()>> runs[] = {
      {113, [] {}},
      {115, [&] { refClick(1000, 2000), driver.click(0, 0); }},
      {116, [] {}},
  };
  for (const auto& [number, drive] : runs) {
    driver.start(number);
    drive();
    EXPECT_FALSE(driver.running()) << number;
  }
  EXPECT_EQ(messages.icons, (std::vector<std::string>{"?外部ファイルを読込みます。宜しいですか？",
                                                      "i" + std::string(mr::kImportDone),
                                                      "i参照図の移動が完了しました。\n[X] 1000 → 0\n[Y] 2000 → 0",
                                                      "i?参照図面の印刷を行います。宜しいですか？"}));
}

TEST_F(RefCommands, ZoomingOverARunningCommandGivesItsGuidanceBack) {
  driver.start(114);
  refClick(0, 0);
  // A copy, because the zoom writes its own guidance into the same field.
  const std::string guide = driver.host.referenceGuide;
  driver.start(112);
  EXPECT_EQ(driver.manager.depth(), 2);
  EXPECT_EQ(driver.host.referenceGuide, "拡大したい場所を囲んでください。");
  // Both clicks go to the zoom on top of the stack. The length command below does not take them as
  // its points and is still waiting when the zoom ends.
  refClick(100, 100);
  refClick(500, 300);
  EXPECT_EQ(ref.view, (cad::Rect{100, 100, 500, 300}));
  EXPECT_EQ(driver.manager.depth(), 1);
  EXPECT_EQ(driver.host.referenceGuide, guide);
  // This one starts and finishes within the call, so the depth is back at the waiting command
  // alone.
  driver.start(111);
  EXPECT_EQ(driver.manager.depth(), 1);
  driver.escape();
}

TEST_F(RefCommands, EachCommandLeavesTheReferencePanelIdleAtItsEnd) {
  const auto file = plan.write("a.dxf", mr::testing::dxfEntities(mr::testing::dxfLine(0, 0, 500, 0)));
  hooks.askFile = [&] { return std::optional<std::filesystem::path>(file); };
  answer = 200;
  line({0, 0}, {100, 0});
  // The runs share one drawing and follow one another, so a later run works on what the earlier
  // ones loaded, scaled or moved. Commands that can wait for a point are also ended by Esc, since
  // that way out must clear the panel too.
  const std::pair<int, std::function<void()>> runs[] = {
      {92, [] {}},
      {111, [] {}},
      {112, [&] { refClick(0, 0), refClick(100, 100); }},
      {112, [&] { driver.escape(); }},
      {113, [] {}},  // loaded: the panel said "参照図面を読込んでいます.." last
      {114, [&] { refClick(0, 0), refClick(100, 0); }},
      {114, [&] { refClick(0, 0), driver.escape(); }},
      {115, [&] { refClick(0, 0), driver.click(10, 10); }},
      {115, [&] { driver.escape(); }},
      {116, [] {}},
  };
  for (const auto& [number, drive] : runs) {
    driver.start(number);
    drive();
    EXPECT_FALSE(driver.running()) << number;
    EXPECT_EQ(driver.host.referenceGuide, kIdleGuide) << number;
    EXPECT_EQ(driver.host.referenceName, "") << number;
  }
}

TEST_F(RefCommands, ThePlanPrintCopiesTheStoreysReferenceDrawingInEntry31ForThePageOnly) {
  line({0, 0}, {1000, 0});
  editor.reference.addCircle({500, 500}, 100);
  editor.reference.addPoint({9, 9});  // not printed
  floor("B3");
  line({0, 0}, {0, 1000});  // another storey's
  floor("1");
  // Differs from the grey used while printing, so the check at the end can tell a restored entry
  // from one left behind.
  editor.plan.setPaletteColor(31, 0x000000);
  const auto before = editor.plan.elementMap();
  const int layer = editor.plan.layerInfo(std::string(model::kReferenceLayer))->number;
  PrintOptions options;
  options.reference = true;
  std::size_t copies = 0;
  std::uint32_t grey = 0;
  // The copies and the grey exist just while the callback runs, so both are read inside it.
  // Afterwards the element map must equal the one taken before.
  const bool printed = printPlan(editor, options, 400, 280, std::nullopt, {0, 0, 4000, 2800},
                                 [&](const cad::Rect&, double, bool) {
                                   for (auto no : editor.plan.layerElements(layer)) {
                                     EXPECT_EQ(editor.plan.element(no)->attr.lineColor, 31);
                                     ++copies;
                                   }
                                   grey = editor.plan.paletteColor(31);
                                   return true;
                                 });
  EXPECT_TRUE(printed);
  // The line and the circle of storey 1; the point and the line of storey B3 are left out.
  EXPECT_EQ(copies, 2u);
  EXPECT_EQ(grey, 0xC8C8C8u);
  EXPECT_EQ(editor.plan.elementMap(), before);
  EXPECT_EQ(editor.plan.paletteColor(31), 0x000000u);
  // Without the box nothing is copied.
  options.reference = false;
  copies = 0;
  printPlan(editor, options, 400, 280, std::nullopt, {0, 0, 4000, 2800}, [&](const cad::Rect&, double, bool) {
    copies = editor.plan.layerElements(layer).size();
    return true;
  });
  EXPECT_EQ(copies, 0u);
}

}  // namespace
}  // namespace planeditor::commands::reference
