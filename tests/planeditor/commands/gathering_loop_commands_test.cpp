// Every command on the gathering loop, one table: the plan's editing commands, the earthwork part
// commands, the reference conversions, the grid's deletions and point displays and the category
// window's label pick, each on a small drawing of its own family, driven through the same clicks:
// the first corner on empty ground, the rubber box from it, Backspace at the corner, the opposite
// corner that gathers, single picks that take out and add, and the right button that ends the
// gathering. The loop's own table (gathering_loop_test.cpp) covers the steps
// over fake hooks; this one covers the commands as they sit on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/edit/area_copy_command.h"
#include "planeditor/commands/edit/gathering_command.h"
#include "planeditor/commands/kubun/kubun_commands.h"
#include "planeditor/commands/kubun/kubun_setting.h"
#include "planeditor/commands/property/property_commands.h"
#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "tests/planeditor/commands/edit/edit_fixture.h"
#include "tests/planeditor/commands/grid/grid_fixture.h"
#include "tests/planeditor/commands/place/place_fakes.h"
#include "tests/planeditor/model/reference/convert_plan.h"
#include "tests/planeditor/model/reference/ref_support.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/kubun_plan.h"
#include "tests/planeditor/support/soil_plan.h"

namespace planeditor::commands {
namespace gathering_commands_table {
namespace {

using platform::cad::Point;

// One family's drawing and window, as the table drives it.
class Bench {
 public:
  virtual ~Bench() = default;
  virtual void start(int number) = 0;
  // A click on the drawing the family's commands take their clicks from.
  virtual void click(Point at, short button) = 0;
  virtual void backspace() { manager().commandKeyPress(8); }
  virtual bool running() { return manager().depth() > 0; }
  virtual void cancelAll() { manager().cancelAll(); }
  // The box the command shows (the control's rubber mode, 0 none) and its fixed corner.
  virtual int rubber() const = 0;
  virtual Point corner() const = 0;
  virtual int beeps() const = 0;
  virtual std::string guide() const = 0;
  // The elements selected on the family's drawing: what the gathering holds.
  virtual std::size_t gathered() const = 0;
  virtual CommandManager& manager() = 0;

  // Empty ground, the opposite corner of a box from it over a thing, and that thing.
  Point empty, boxEnd, thing;
};

// The plan's editing storey (edit_fixture.h): columns at x 0 and 6000 on y 0 and 6000. The
// property and category commands come too: the area edit's target is the columns (option 3)
// and it has no screens, the category's code dialog is never confirmed.
struct EditFixtureBody : edit::testing::EditFixture {
  void TestBody() override {}
};

class PlanBench : public Bench {
 public:
  // thing: the member picked, the column at the origin unless the command takes other kinds.
  explicit PlanBench(Point picked = {0, 0}) {
    empty = {2000, 3000};
    boxEnd = {-1000, -1000};  // the column at the origin wholly inside
    thing = picked;
    hooks_.targetOption = [] { return 3; };
    f_.commandContext.property = ::tests::planeditor::borrowed(hooks_);
    property::registerPropertyCommands(f_.commandContext);
    kubun::registerKubunCommands(f_.commandContext);
  }
  void start(int number) override { f_.manager.commandStart(number); }
  void click(Point at, short button) override { f_.click(at.x, at.y, button); }
  int rubber() const override { return f_.control.rubber; }
  Point corner() const override { return f_.control.fixed; }
  int beeps() const override { return f_.messages.beeps; }
  std::string guide() const override { return f_.host.guide; }
  std::size_t gathered() const override { return f_.context.plan.selectElements().size(); }
  CommandManager& manager() override { return f_.manager; }

 private:
  EditFixtureBody f_;
  property::PropertyHooks hooks_;
};

// A screen of the earthwork parts that is cancelled: the area's right button opens it.
struct CancelledSoilScreen : model::member::SoilPropertyScreen {
  bool SetInitialInf(const std::string&) override { return true; }
  bool SetInitialAreaInf(const std::vector<std::string>& groups) override { return !groups.empty(); }
  bool GetEditAreaInf(int) override { return false; }
  void showModal() override {}
};

// The earthwork drawing made (150) from two footings with roots at x 0 and 6000 on y 0.
class SoilBench : public Bench {
 public:
  SoilBench() {
    namespace cw = commands::earthwork;
    empty = {-3000, -3000};
    boxEnd = {4000, 3000};  // the first root wholly inside, the second cut
    thing = {6000, 0};
    e_.editor.data.floors = {{"1F", "1F", 10, 3000}};
    ::tests::planeditor::soilStandards(model::plan_files::planSettings(e_.editor).plan.soil);
    ::tests::planeditor::SoilPlanBuilder plan(e_.editor.plan);
    plan.footing(1, {0, 0}, 1);
    plan.footing(2, {6000, 0}, 2);
    plan.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
    cw::setSoilFloorLayer(e_.editor.soil, 0);
    cw::EarthworkDialogs d;
    d.askYesNo = [](const std::string&, const std::string&) { return true; };
    d.soilTarget = [](int) { return 1; };  // 独立基礎
    e_.context.earthwork = std::make_shared<const cw::EarthworkDialogs>(std::move(d));
    for (const int kind : {30, 31, 32})
      e_.editor.soilScreens.add(kind, [](int) { return std::make_unique<CancelledSoilScreen>(); });
    cw::registerEarthworkCommands(e_.context);
    e_.driver.start(150);
    e_.messages.shown.clear();
  }
  void start(int number) override { e_.driver.start(number); }
  void click(Point at, short button) override { e_.driver.click(at.x, at.y, button); }
  int rubber() const override { return e_.soil.rubber; }
  Point corner() const override { return e_.soil.fixed.empty() ? Point{} : e_.soil.fixed.back(); }
  int beeps() const override { return e_.messages.beeps; }
  std::string guide() const override { return e_.driver.host.guide; }
  // The deletion gathers into the selection, the area property by highlighting.
  std::size_t gathered() const override {
    return e_.editor.soil.selectElements().size() + e_.editor.soil.looks().size();
  }
  CommandManager& manager() override { return e_.driver.manager; }

 private:
  ::tests::planeditor::EarthworkDriver e_;
};

// The reference drawing of storey 1 on the source layer "CEN": three long lines x 0, 6000 and
// 12000, a 1000 square about (3000, 3000) and a pair of lines 300 apart on y 5000, over a plan
// with a grid (the auxiliary lines' conversion wants one). Every conversion's screen is confirmed
// as it opens, taking the layer, the square's size and the pair's length.
class ReferenceBench : public Bench {
 public:
  // thing: the element picked, the middle long line unless the conversion takes other shapes.
  explicit ReferenceBench(Point picked = {6000, 4000}) {
    namespace mr = model::reference;
    empty = {-1000, -1000};
    boxEnd = {13000, 9000};
    thing = picked;
    plan_.open(editor_);
    mr::initRefDrawing(editor_);
    mr::testing::showStorey(editor_, "1");
    model::grid::BlineRecord grid;
    grid.xPos = {0, 6000, 12000};
    grid.yPos = {0, 8000};
    grid.xNames = {"X1", "X2", "X3"};
    grid.yNames = {"Y1", "Y2"};
    EXPECT_TRUE(model::grid::planGridOps(editor_).makeBline(model::grid::kXLine, grid).ok);
    for (const double x : {0.0, 6000.0, 12000.0}) mr::testing::sourceLine(editor_, {x, -500}, {x, 8500}, "CEN");
    const Point square[] = {{2500, 2500}, {3500, 2500}, {3500, 3500}, {2500, 3500}};
    for (int i = 0; i < 4; ++i) mr::testing::sourceLine(editor_, square[i], square[(i + 1) % 4], "CEN");
    for (const double y : {5000.0, 5300.0}) mr::testing::sourceLine(editor_, {1000, y}, {5000, y}, "CEN");
    // The pair's width is a beam's and a wall's.
    editor_.data.sections[model::start::kBmList] = {mr::testing::ConvertPlan::beamEntry("G", "G1", 300, 600)};
    auto wall = mr::testing::ConvertPlan::beamEntry("W", "W30", 300, 0);
    wall.sizes = {300};
    editor_.data.sections[model::start::kWalList] = {wall};
    hooks_.control = &ref_;
    hooks_.pickBaseLine = [](mr::LinePickForm&) { return static_cast<int>(reference::kScreenOk); };
    hooks_.pickFreeLine = hooks_.pickBaseLine;
    hooks_.pickFooting = [](mr::MemberPickForm& form) {
      form.sizes = {"500", "1500", "500", "1500"};
      return static_cast<int>(reference::kScreenOk);
    };
    hooks_.pickPillar = hooks_.pickFooting;
    hooks_.pickBeam = [](mr::PairPickForm& form) {
      form.lengths = {"1000", "20000"};
      return static_cast<int>(reference::kScreenOk);
    };
    hooks_.pickWall = hooks_.pickBeam;
    context_.reference = ::tests::planeditor::borrowed(hooks_);
    reference::registerReferenceCommands(context_);
  }
  ~ReferenceBench() override { model::grid::forgetPlanGrid(editor_); }
  void start(int number) override { driver_.start(number); }
  void click(Point at, short button) override {
    driver_.manager.commandEvent(Event::referenceClick(button, at.x, at.y));
  }
  int rubber() const override { return ref_.rubber; }
  Point corner() const override { return ref_.fixed.empty() ? Point{} : ref_.fixed.back(); }
  int beeps() const override { return messages_.beeps; }
  std::string guide() const override { return driver_.host.referenceGuide; }
  std::size_t gathered() const override { return editor_.reference.selectElements().size(); }
  CommandManager& manager() override { return driver_.manager; }

 private:
  model::reference::testing::RefPlan plan_;
  model::EditorContext editor_;
  ::tests::planeditor::CommandDriver driver_{editor_.plan};
  ::tests::planeditor::RecordingControl ref_;
  ::tests::planeditor::QuietControl planControl_{1}, soil_{1};
  ::tests::planeditor::Answering<::tests::planeditor::RecordingMessages> messages_;
  CommandContext context_{driver_.manager, editor_, planControl_, soil_, messages_};
  reference::ReferenceHooks hooks_;
};

// The grid commands' plan (grid_fixture.h): grid lines X1, X2 at x 0 and 6000 and Y1, Y2 at y 0
// and 5000 with their four crossings. 41 deletes an auxiliary line of constant y 2500, 38 a free
// point at (3000, 2500), 46 hides the crossings, 45 shows the crossing at the origin, hidden
// before it starts. The deletions' question is answered OK.
struct GridFixtureBody : grid::fixture::GridCommandsTest {
  void TestBody() override {}
  using GridCommandsTest::auxAlongX;
  using GridCommandsTest::context;
  using GridCommandsTest::control;
  using GridCommandsTest::host;
  using GridCommandsTest::makeGrid;
  using GridCommandsTest::manager;
  using GridCommandsTest::messages;
  using GridCommandsTest::ops;
};

class GridBench : public Bench {
 public:
  enum class Things { AuxLine, FreePoint, Crossings, HiddenCrossing };
  explicit GridBench(Things things) {
    f_.makeGrid({0, 6000}, {0, 5000});
    switch (things) {
      case Things::AuxLine:
        f_.auxAlongX(2500);
        empty = {-2000, 2000};
        boxEnd = {8000, 3000};
        thing = {3000, 2500};
        break;
      case Things::FreePoint: {
        int link = 1, cls = -1;
        ElementNo free = 0;
        EXPECT_EQ(f_.ops().makeCrosp({3000, 2500}, link, cls, free), 0);
        empty = {2000, 2000};
        boxEnd = {4000, 3000};
        thing = {3000, 2500};
        break;
      }
      case Things::HiddenCrossing: {
        const auto origin = f_.ops().getCrospAtPoint({0, 0});
        EXPECT_TRUE(origin);
        if (origin) f_.context.plan.setVisible(origin->first, false);
        [[fallthrough]];
      }
      case Things::Crossings:
        empty = {-100, -100};
        boxEnd = {100, 100};
        thing = {0, 0};
        break;
    }
  }
  void start(int number) override { f_.manager.commandStart(number); }
  void click(Point at, short button) override { f_.manager.commandEvent(Event::click(button, at.x, at.y, "0")); }
  int rubber() const override { return f_.control.rubber; }
  Point corner() const override { return f_.control.fixed.empty() ? Point{} : f_.control.fixed.back(); }
  int beeps() const override { return f_.messages.beeps; }
  std::string guide() const override { return f_.host.guide; }
  std::size_t gathered() const override { return f_.context.plan.selectElements().size(); }
  CommandManager& manager() override { return f_.manager; }

 private:
  using ElementNo = platform::cad::ElementNo;
  GridFixtureBody f_;
};

// The category window's label pick on the category plan (kubun_plan.h): a 3 × 3 grid at 0, 6000
// and 12000 with a label on every crossing, segment and cell; the code dialog confirms "G9". The
// window drives the pick without a manager: it ends only on a cancel.
class KubunBench : public Bench {
 public:
  KubunBench() {
    empty = {1000, 1000};
    boxEnd = {10000, 10000};  // the crossing (6000, 6000) and the labels around it
    thing = {3000, 3000};     // the cell's label
    ::tests::planeditor::makeKubunPlan(editor_, 1);
    session_ = std::make_unique<kubun::KubunSession>(editor_);
    EXPECT_TRUE(session_->build());
    command_ = std::make_unique<kubun::KubunIdSetCommand>(
        *session_, control_, messages_, [this](const std::string& g) { guide_ = g; },
        [](const std::string&) { return kubun::KubunIdAnswer{true, "G9"}; });
  }
  ~KubunBench() override {
    command_.reset();
    session_.reset();
    model::grid::forgetPlanGrid(editor_);
  }
  void start(int) override { ended_ = command_->execute(); }
  void click(Point at, short button) override { ended_ = command_->eventAction(Event::click(button, at.x, at.y)); }
  void backspace() override { ended_ = command_->eventAction(Event::notice(kBackspace)); }
  bool running() override { return !ended_; }
  void cancelAll() override { ended_ = command_->eventAction(Event::cancel()); }
  int rubber() const override { return control_.rubber; }
  Point corner() const override { return control_.fixed; }
  int beeps() const override { return messages_.beeps; }
  std::string guide() const override { return guide_; }
  std::size_t gathered() const override { return session_->drawing().selectElements().size(); }
  CommandManager& manager() override { throw std::logic_error("the label pick runs without a manager"); }

 private:
  model::EditorContext editor_;
  std::unique_ptr<kubun::KubunSession> session_;
  place::testing::FakeControl control_;
  place::testing::Messages messages_;
  std::string guide_;
  std::unique_ptr<kubun::KubunIdSetCommand> command_;
  bool ended_ = false;
};

// What the right button does once things are gathered.
enum class AfterRight {
  Ends,         // the command ends
  FirstCorner,  // the gathering is done with and the command waits for a first corner again
  GoesOn,       // the command goes on to a step of its own after the gathering
};

struct Row {
  const char* name;  // the plan's and the earthwork drawing's commands share the gathered guide
  int command;
  std::function<std::unique_ptr<Bench>()> bench;
  const char* gatheredGuide;
  // The guide after Backspace at the corner; nullptr: the guide the command started with.
  const char* firstGuide;
  AfterRight afterRight;
  // Backspace at the corner takes the box off; false: it does nothing, the box stays (no fault).
  bool backAtCorner = true;
};

template <class B>
std::function<std::unique_ptr<Bench>()> benchOf() {
  return [] { return std::make_unique<B>(); };
}
std::function<std::unique_ptr<Bench>()> gridBench(GridBench::Things things) {
  return [things] { return std::make_unique<GridBench>(things); };
}

TEST(GatheringLoopCommands, EveryCommandOnTheLoopBoxesPicksStepsBackAndEnds) {
  const Row rows[] = {
      {"部位削除", 76, benchOf<PlanBench>(), kGatheredGuide, nullptr, AfterRight::FirstCorner},
      {"部位回転", 73, benchOf<PlanBench>(), kGatheredGuide, nullptr, AfterRight::FirstCorner},
      {"包絡", 78, [] { return std::make_unique<PlanBench>(Point{3000, 0}); },  // the beam on y 0
       kGatheredGuide, nullptr, AfterRight::FirstCorner},
      {"領域複写", 86, benchOf<PlanBench>(), edit::kAreaCopyGatherGuide, nullptr, AfterRight::GoesOn},
      {"プロパティ編集[領域]", 71, benchOf<PlanBench>(), kGatheredGuide, nullptr, AfterRight::FirstCorner},
      {"躯体区分設定", 85, benchOf<PlanBench>(), kGatheredGuide, nullptr, AfterRight::FirstCorner},
      {"土工事 領域プロパティ", 171, benchOf<SoilBench>(), kGatheredGuide, nullptr, AfterRight::FirstCorner},
      {"土工事 部位削除", 172, benchOf<SoilBench>(), kGatheredGuide, nullptr, AfterRight::FirstCorner},
      {"通り芯拾い", 100, benchOf<ReferenceBench>(), reference::kPickGuideEdit, reference::kPickGuideFirst, AfterRight::Ends},
      {"補助線拾い", 101, benchOf<ReferenceBench>(), reference::kPickGuideEdit, reference::kPickGuideFirst, AfterRight::Ends},
      {"基礎拾い", 102, benchOf<ReferenceBench>(), reference::kPickGuideEdit, reference::kPickGuideFirst, AfterRight::Ends},
      {"柱拾い", 103, [] { return std::make_unique<ReferenceBench>(Point{3000, 2500}); },  // the square
       reference::kPickGuideEdit, reference::kPickGuideFirst, AfterRight::Ends},
      {"梁拾い", 104, [] { return std::make_unique<ReferenceBench>(Point{3000, 5000}); },  // the pair
       reference::kPickGuideEdit, reference::kPickGuideFirst, AfterRight::Ends},
      {"壁拾い", 105, [] { return std::make_unique<ReferenceBench>(Point{3000, 5000}); },
       reference::kPickGuideEdit, reference::kPickGuideFirst, AfterRight::Ends},
      {"補助線削除", 41, gridBench(GridBench::Things::AuxLine),
       "選択追加または除外する補助線を指定してください(右ボタン:選択終了)", nullptr, AfterRight::FirstCorner},
      {"交点削除", 38, gridBench(GridBench::Things::FreePoint),
       "選択追加または除外する交点を指定してください(右ボタン:選択終了)", nullptr, AfterRight::FirstCorner},
      // The points' display takes no Backspace.
      {"交点表示", 45, gridBench(GridBench::Things::HiddenCrossing),
       "選択追加または除外する交点を指定してください(右ボタン:選択終了)", nullptr, AfterRight::FirstCorner, false},
      {"交点非表示", 46, gridBench(GridBench::Things::Crossings),
       "選択追加または除外する交点を指定してください(右ボタン:選択終了)", nullptr, AfterRight::FirstCorner, false},
      {"区分設定", 0, benchOf<KubunBench>(), "選択追加または除外する区分を指定してください(右ボタン:選択終了)", nullptr,
       AfterRight::FirstCorner},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto b = r.bench();
    b->start(r.command);
    ASSERT_TRUE(b->running());
    const std::string start = b->guide();
    const int beeps = b->beeps();

    // The first corner on empty ground: the rubber box from it, the corner's own guide.
    b->click(b->empty, 1);
    EXPECT_EQ(b->rubber(), 7);
    EXPECT_EQ(b->corner(), b->empty);
    const std::string cornerGuide = b->guide();
    EXPECT_NE(cornerGuide, start);
    // Backspace at the corner: the box off and the first step's guide, no fault; or, where the
    // command takes no Backspace, the box as it was.
    b->backspace();
    EXPECT_TRUE(b->running());
    EXPECT_EQ(b->beeps(), beeps);
    EXPECT_EQ(b->gathered(), 0u);
    if (r.backAtCorner) {
      EXPECT_EQ(b->rubber(), 0);
      EXPECT_EQ(b->guide(), r.firstGuide ? std::string(r.firstGuide) : start);
      // The box again.
      b->click(b->empty, 1);
    }
    EXPECT_EQ(b->rubber(), 7);
    EXPECT_EQ(b->corner(), b->empty);
    EXPECT_EQ(b->guide(), cornerGuide);

    // The box closed at the opposite corner over a thing: gathered, the box off.
    b->click(b->boxEnd, 1);
    EXPECT_EQ(b->rubber(), 0);
    EXPECT_EQ(b->guide(), r.gatheredGuide);
    const std::size_t boxed = b->gathered();
    EXPECT_GT(boxed, 0u);

    // A single pick on a thing adds it or takes it out; a second pick undoes the first.
    b->click(b->thing, 1);
    const std::size_t picked = b->gathered();
    EXPECT_NE(picked, boxed);
    b->click(b->thing, 1);
    EXPECT_EQ(b->gathered(), boxed);
    EXPECT_EQ(b->guide(), r.gatheredGuide);
    EXPECT_EQ(b->beeps(), beeps) << "nothing so far is a fault";

    // The right button ends the gathering.
    b->click(b->thing, 2);
    EXPECT_EQ(b->rubber(), 0);
    switch (r.afterRight) {
      case AfterRight::Ends: EXPECT_FALSE(b->running()); break;
      case AfterRight::FirstCorner:
        EXPECT_TRUE(b->running());
        EXPECT_NE(b->guide(), r.gatheredGuide);
        b->click(b->empty, 1);
        EXPECT_EQ(b->rubber(), 7) << "a first corner again";
        break;
      case AfterRight::GoesOn:
        EXPECT_TRUE(b->running());
        EXPECT_NE(b->guide(), r.gatheredGuide);
        EXPECT_NE(b->guide(), start);
        break;
    }
    b->cancelAll();
    EXPECT_FALSE(b->running());
  }
}

}  // namespace
}  // namespace gathering_commands_table
}  // namespace planeditor::commands
