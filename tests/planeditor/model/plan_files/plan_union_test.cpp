/*
 * Exercises adding another saved plan to the open one, from the separate comparisons up to whole
 * runs on real folders. The comparisons of storeys, sections and grid work on plain values and
 * return a message, or nothing when the two plans fit. The tests after them keep plans as folders
 * under one temporary root, where checkUnionPlan gives back either a source or a message, which
 * may be empty. A source is moved into a PlanUnion, whose run takes the storeys to add and reports
 * how many lines, points and members it put in. The last tests leave the other folder in the
 * middle of a file swap and look at what the check reads from it and leaves behind.
 */
#include "planeditor/model/plan_files/plan_union.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/user_area.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/text/cp932.h"
#include "tests/planeditor/support/plan_union_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_walk.h"
#include "tests/support/set_writer_states.h"
#include "tests/support/temp_dir.h"

namespace planeditor::model::plan_files {
namespace {

namespace fs = std::filesystem;
namespace mg = model::grid;
namespace mm = model::member;
using model::start::FloorInf;
using model::start::SectionEntry;
using platform::cad::Point;

// The open plan's storeys from the bottom up, and the base from which the cases below depart. The
// fourth value is the height that the cases vary.
std::vector<start::FloorInf> storeys() { return {{"F", "1", 0, 1500}, {"1", "2", 0, 3500}, {"2", "3", 0, 3500}}; }

// compareUnionFloors takes the other plan's storeys first and the open plan's second, and the
// order matters: the other list may stop early at the top but may not go on past the open one.
// Heights fit while they differ by less than 1, so 1500.9 passes against 1500 and 1501 does not.
// Names have to agree to the letter, which is why "f" fails against "F".
TEST(PlanUnionChecks, StoreysOfTheOtherPlan) {
  struct Case {
    const char* what;
    std::vector<start::FloorInf> other;
    bool fits;
  };
  const std::vector<start::FloorInf> current = storeys();
  const Case cases[] = {
      {"the same", storeys(), true},
      {"one storey fewer at the top", {{"F", "1", 0, 1500}, {"1", "2", 0, 3500}}, true},
      {"one storey more", {{"F", "1", 0, 1500}, {"1", "2", 0, 3500}, {"2", "3", 0, 3500}, {"3", "R", 0, 3200}}, false},
      {"a height 0.9 apart", {{"F", "1", 0, 1500.9}, {"1", "2", 0, 3500}}, true},
      {"a height 1 apart", {{"F", "1", 0, 1501}, {"1", "2", 0, 3500}}, false},
      {"another floor name", {{"F", "1", 0, 1500}, {"1", "2F", 0, 3500}}, false},
      {"names in another case", {{"f", "1", 0, 1500}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto message = compareUnionFloors(c.other, current);
    EXPECT_EQ(!message, c.fits);
    if (message) {
      EXPECT_EQ(*message, kUnionFloors);
    }
  }
}

// A beam entry for storey index 1. The parameters are the values the cases vary, so two calls with
// the same arguments give entries that fit each other.
start::SectionEntry beam(double width, double depth, int structureType = 1) {
  start::SectionEntry e;
  e.kindCode = "G";
  e.mark = "G1";
  e.floorText = "2";
  e.floorIdx = 1;
  e.type = 1;
  e.structureType = structureType;
  e.sizes = {width, depth, 0, 0, 0};
  return e;
}

// An entry of the other plan has to find its equal in the same list of the open plan. Storey
// index, mark and sizes count, sizes with a difference below 1, while the structure type does not:
// 700.5 fits 700, 401 does not fit 400, and type 3 fits type 1. The message names the kind of list
// that failed, so beams and walls give different texts.
TEST(PlanUnionChecks, SectionsOfTheOtherPlan) {
  SectionLists current;
  current[model::start::kBmList] = {beam(400, 700)};
  start::SectionEntry wall;
  wall.kindCode = "W";
  wall.mark = "W15";
  wall.floorIdx = 1;
  wall.sizes = {150};
  current[model::start::kWalList] = {wall};
  struct Case {
    const char* what;
    start::SectionEntry entry;
    int list;
    const char* message;  // nullptr: it fits
  };
  // Just the index is changed here and floorText stays "2", so the refusal of this entry comes
  // from floorIdx and not from the text.
  start::SectionEntry otherFloor = beam(400, 700);
  otherFloor.floorIdx = 2;
  start::SectionEntry lower = beam(400, 700);
  lower.mark = "g1";
  start::SectionEntry thick = wall;
  thick.sizes = {151};
  const char* beams = "梁断面リスト情報が一致しません。伏図加算を中断しました";
  const Case cases[] = {
      {"depth 0.5 apart", beam(400, 700.5), model::start::kBmList, nullptr},
      {"width 1 apart", beam(401, 700), model::start::kBmList, beams},
      {"only the structure type differs", beam(400, 700, 3), model::start::kBmList, nullptr},
      {"another storey", otherFloor, model::start::kBmList, beams},
      {"the mark in another case", lower, model::start::kBmList, beams},
      {"a wall 1 thicker", thick, model::start::kWalList, "壁断面リスト情報が一致しません。伏図加算を中断しました"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SectionLists other;
    // One list gets the single entry and the others stay empty. Empty lists fit, so a message can
    // come from the list under test alone.
    other[static_cast<std::size_t>(c.list)] = {c.entry};
    const auto message = compareUnionSections(other, current);
    if (c.message) {
      ASSERT_TRUE(message);
      EXPECT_EQ(*message, c.message);
    } else {
      EXPECT_FALSE(message) << *message;
    }
  }
  // The open plan may hold more entries than the other.
  EXPECT_FALSE(compareUnionSections(SectionLists{}, current));
}

// The other grid goes through gridHeaderBytes and back through readUnionGrid before it is
// compared, so the cases also cover the reading. Positions fit within less than 1 in either
// direction (0.9 and -0.9 pass, 1 fails) and line names are not compared. A differing number of
// lines has its own message, apart from the two for the X and Y positions.
TEST(PlanUnionChecks, GridOfTheOtherPlan) {
  mg::GridModel current;
  current.x = {{0, "X1"}, {6000, "X2"}};
  current.y = {{0, "Y1"}};
  struct Case {
    const char* what;
    std::vector<mg::BlineEntry> x, y;
    const char* message;
  };
  const Case cases[] = {
      {"the same", {{0, "X1"}, {6000, "X2"}}, {{0, "Y1"}}, nullptr},
      {"0.9 apart, other names", {{0.9, "A"}, {6000, "B"}}, {{-0.9, "Y"}}, nullptr},
      {"an X line 1 apart", {{0, "X1"}, {6001, "X2"}}, {{0, "Y1"}}, kUnionXSpan},
      {"a Y line 1 apart", {{0, "X1"}, {6000, "X2"}}, {{1, "Y1"}}, kUnionYSpan},
      {"one X line more", {{0, "X1"}, {6000, "X2"}, {9000, "X3"}}, {{0, "Y1"}}, kUnionGridCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mg::GridModel written;
    written.x = c.x;
    written.y = c.y;
    const auto bytes = mg::gridHeaderBytes(written);
    ASSERT_TRUE(bytes);
    mg::GridModel other;
    ASSERT_TRUE(readUnionGrid(*bytes, other));
    EXPECT_EQ(other.x, c.x);
    const auto message = compareUnionGrid(other, current);
    if (c.message) {
      ASSERT_TRUE(message);
      EXPECT_EQ(*message, c.message);
    } else {
      EXPECT_FALSE(message);
    }
  }
  // An area that ends inside the lines.
  platform::cad::ByteArea cut;
  cut.setI2(0, 3);
  cut.setR8(2, 100);
  mg::GridModel other;
  EXPECT_FALSE(readUnionGrid(cut, other));
}

class PlanUnionTest : public ::testing::Test {
 protected:
  ::tests::TempDir temp;
  // Initialised from temp, so it has to stay declared after it: members are built in the order of
  // their declaration. Each test gets its own fixture object and with it a fresh folder.
  fs::path root = temp.path();
};

// isOwnDrawing judges by the path, ignoring case, and needs no file of that spelling on the disk,
// so it is expected to be true for the three names on any file system. The message of
// checkUnionPlan can be tested just where the file is found under the spelling.
TEST_F(PlanUnionTest, OwnDrawingRefusedInAnyCase) {
  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  open.save();
  for (const std::string name : {"PlanA.dav", "PLANA.DAV", "plana.Dav"}) {
    SCOPED_TRACE(name);
    const UnionCheck check = checkUnionPlan(open.c, root / "PlanA" / name);
    EXPECT_FALSE(check.source);
    // The file system may tell a name in another case apart: then the file is simply missing.
    if (fs::exists(root / "PlanA" / name)) {
      EXPECT_EQ(check.message, kUnionOwnDrawing);
    }
    EXPECT_TRUE(isOwnDrawing(root / "PlanA" / name, open.c.planFile()));
  }
  // The folder counts as well as the file name: PlanA.dav inside PlanB is a different plan's
  // drawing.
  EXPECT_FALSE(isOwnDrawing(root / "PlanB" / "PlanA.dav", open.c.planFile()));
  EXPECT_EQ(checkUnionPlan(open.c, root / "PlanB" / "PlanB.dav").message, kUnionNoFile);
}

// Each step spoils one thing in PlanB, or points at another drawing, and the fixture's lines are
// put back before the next step. Without that, a storey file still spoiled could answer for the
// section list. The plain check at the start shows that the pair fits before anything is spoiled.
TEST_F(PlanUnionTest, ChecksInTheirOrder) {
  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  ::tests::UnionPlan other(root, "PlanB");
  other.grid();
  other.save();
  const fs::path drawing = other.c.planFile();
  EXPECT_TRUE(checkUnionPlan(open.c, drawing).source);

  // An extra storey.
  auto floorLines = ::tests::planDataFixtureLines("階情報.csv");
  auto more = floorLines;
  more.push_back("4\tPH\t3000");
  ::tests::writePlanDataLines(root / "PlanB", "階情報.csv", more);
  EXPECT_EQ(checkUnionPlan(open.c, drawing).message, kUnionFloors);
  // A storey file that cannot be read whole ends the command without a message.
  more.back() = "4\tPH\t高い";
  ::tests::writePlanDataLines(root / "PlanB", "階情報.csv", more);
  // A null source with an empty message is an outcome of its own, so a caller has to test the
  // source and not take an empty message for success.
  UnionCheck silent = checkUnionPlan(open.c, drawing);
  EXPECT_FALSE(silent.source);
  EXPECT_EQ(silent.message, "");
  // One storey fewer at the top passes.
  auto fewer = floorLines;
  fewer.pop_back();
  ::tests::writePlanDataLines(root / "PlanB", "階情報.csv", fewer);
  EXPECT_TRUE(checkUnionPlan(open.c, drawing).source);
  ::tests::writePlanDataLines(root / "PlanB", "階情報.csv", floorLines);

  // A column section 1 wider.
  auto sections = ::tests::planDataFixtureLines("断面リスト.csv");
  // rfind with position 0 matches at the start of the line only, so this picks the row of C1 on
  // storey 1 and replaces it with one 601 wide. If the fixture no longer had such a row, the list
  // would stay as it was and the expected message would not come.
  auto wider = sections;
  for (auto& l : wider)
    if (l.rfind("C\tC1\t1\t", 0) == 0) l = "C\tC1\t1\t1\t601\t600\t0\t0\t\t1";
  ::tests::writePlanDataLines(root / "PlanB", "断面リスト.csv", wider);
  EXPECT_EQ(checkUnionPlan(open.c, drawing).message, "柱断面リスト情報が一致しません。伏図加算を中断しました");
  // Without its default entries the list is not taken: no message.
  std::vector<std::string> noDefaults;
  for (const auto& l : sections)
    if (l.find("\t無\t") == std::string::npos) noDefaults.push_back(l);
  ::tests::writePlanDataLines(root / "PlanB", "断面リスト.csv", noDefaults);
  silent = checkUnionPlan(open.c, drawing);
  EXPECT_FALSE(silent.source);
  EXPECT_EQ(silent.message, "");
  ::tests::writePlanDataLines(root / "PlanB", "断面リスト.csv", sections);

  // A drawing that is none.
  const fs::path junk = root / "PlanB" / "junk.dav";
  {
    // The stream is a temporary, closed at the end of the statement, so the text is on the disk
    // before the check opens the file.
    std::ofstream(junk) << "not a drawing";
  }
  EXPECT_EQ(checkUnionPlan(open.c, junk).message, kUnionBadDrawing);
  // Another grid.
  ::tests::UnionPlan third(root, "PlanC");
  // The last X line stands at 12001 against 12000 in the open plan, a difference of 1 and so just
  // outside what the grid comparison accepts.
  third.grid({0, 6000, 12001});
  third.save();
  EXPECT_EQ(checkUnionPlan(open.c, third.c.planFile()).message, kUnionXSpan);
  // None of the checks wrote anything into the other data set.
  for (const auto& e : fs::directory_iterator(root / "PlanB"))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// The open plan keeps every element it had; nothing is added.
TEST_F(PlanUnionTest, AUnionIntoACopyOfItselfAddsNothing) {
  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  const auto y1 = open.gridLine(mg::kYLine, 1);
  open.auxLine(mg::kAuxAlongX, {-1000, 2500}, {13000, 2500}, "h1");
  open.auxLine(mg::kAuxTwoPoint, {0, 0}, {6000, 5000});
  open.freePoint({3000, 4000});
  open.column({0, 0});
  open.column({6000, 0});
  open.beam(y1, {0, 0}, {6000, 0});
  open.save();
  // The drawing needs a folder and a name of its own, since under PlanA it would be refused as the
  // open plan's own. The plan data files are written beside it because the check reads storeys and
  // sections from there before the drawings are compared.
  fs::create_directories(root / "Copy");
  ::tests::writePlanDataFixture(root / "Copy");
  fs::copy_file(open.c.planFile(), root / "Copy" / "Copy.dav");
  const std::size_t before = open.c.plan.elementCount();

  UnionCheck check = checkUnionPlan(open.c, root / "Copy" / "Copy.dav");
  ASSERT_TRUE(check.source) << check.message;
  PlanUnion u(open.c, std::move(check.source), [](auto, auto) { return false; });
  const UnionReport report = u.run({3, 2, 1, 0});
  EXPECT_TRUE(report.linesOk);
  EXPECT_EQ(report.lines, 0);
  EXPECT_EQ(report.points, 0);
  EXPECT_EQ(report.members, 0);
  EXPECT_TRUE(report.failedFloors.empty());
  EXPECT_EQ(open.c.plan.elementCount(), before);
  EXPECT_EQ(open.count(mm::kPillar), 2);
  EXPECT_EQ(open.count(mm::kBeam), 1);
}

// The expected counts follow from the drawing built here: the lines h1 and d1 give 2, the free
// point gives 1, and two columns with a beam give 3. The grid lines and crossings are in both
// plans and are not counted.
TEST_F(PlanUnionTest, LinesPointsAndMembersAreAddedOnce) {
  ::tests::UnionPlan other(root, "PlanB");
  other.grid();
  const auto y1 = other.gridLine(mg::kYLine, 1);
  other.auxLine(mg::kAuxAlongX, {-1000, 2500}, {13000, 2500}, "h1");
  other.auxLine(mg::kAuxTwoPoint, {0, 0}, {6000, 5000}, "d1");
  other.freePoint({3000, 4000});
  other.column({0, 0});
  other.column({6000, 0});
  other.beam(y1, {0, 0}, {6000, 0});
  other.save();

  // The other data set as it stands: the union only reads it.
  const auto listing = [&] {
    // Name and full bytes of every file in the folder. The listing is compared again after both
    // runs, so it covers the check and the union together.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(root / "PlanB")) {
      std::ifstream in(e.path(), std::ios::binary);
      files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  };
  const auto untouched = listing();

  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  // A grid crossing where the other plan has nothing: it stays a crossing.
  const auto crossing = open.ops().getCrospInf(open.pointAt({12000, 5000}));
  ASSERT_TRUE(crossing);
  UnionCheck check = checkUnionPlan(open.c, other.c.planFile());
  ASSERT_TRUE(check.source) << check.message;
  PlanUnion u(open.c, std::move(check.source), [](auto, auto) { return false; });
  // Set to a storey other than the one united, so that the check after the run shows curFlr being
  // put back. With 1 here, a run that left its own storey behind would pass unnoticed.
  open.c.curFlr = 2;
  UnionReport report = u.run({1});
  EXPECT_EQ(open.c.curFlr, 2);
  EXPECT_TRUE(report.linesOk);
  EXPECT_EQ(report.lines, 2);
  EXPECT_EQ(report.points, 1);
  EXPECT_EQ(report.members, 3);
  mg::GridOps& ops = open.ops();
  const auto h = ops.getBlineOnSeg({-1000, 2500}, {13000, 2500}, false);
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(ops.getBlineInf(h[0])->name, "h1");
  const auto d = ops.getBlineOnSeg({0, 0}, {6000, 5000}, false);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(ops.getBlineInf(d[0])->name, "d1");
  const auto free = ops.getCrospAtPoint({3000, 4000});
  ASSERT_TRUE(free);
  EXPECT_NE(ops.getCrospInf(free->first)->link, mg::kLinkGrid);
  EXPECT_EQ(open.count(mm::kPillar), 2);
  EXPECT_EQ(open.count(mm::kBeam), 1);
  // The beam lies on the open plan's grid line between its own points.
  mm::SpartInf s;
  ASSERT_TRUE(mm::GetSpartInf(open.c.plan, open.property, 0, 1, mm::kBeam, s));
  EXPECT_EQ(s.LineKind, mg::kYLine);
  EXPECT_EQ(s.LineNo, 1);
  // Point numbers belong to a drawing, so the beam must hold those of the open plan's points at
  // the same places and not the numbers it had in the other plan.
  EXPECT_EQ(s.PointNo[0], ops.getCrospAtPoint({0, 0})->second);
  EXPECT_EQ(s.PointNo[1], ops.getCrospAtPoint({6000, 0})->second);
  const auto after = ops.getCrospInf(open.pointAt({12000, 5000}));
  EXPECT_EQ(after->link, crossing->link);
  EXPECT_EQ(after->pointClass, crossing->pointClass);

  // Again: nothing more.
  const std::size_t before = open.c.plan.elementCount();
  // The same PlanUnion runs a second time, so it has to keep its source after a run, and it has to
  // recognise what the first run put in as already there.
  report = u.run({1});
  EXPECT_EQ(report.lines + report.points + report.members, 0);
  EXPECT_EQ(open.c.plan.elementCount(), before);
  EXPECT_EQ(listing(), untouched);
}

TEST_F(PlanUnionTest, AColumnPlacedAfterTheUnionTakesTheNextFreeId) {
  ::tests::UnionPlan other(root, "PlanB");
  other.grid();
  other.column({6000, 0});
  other.column({12000, 0});
  other.save();
  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  open.column({0, 0});  // id 1: the session's counter now stands at 1
  UnionCheck check = checkUnionPlan(open.c, other.c.planFile());
  ASSERT_TRUE(check.source) << check.message;
  PlanUnion u(open.c, std::move(check.source), [](auto, auto) { return false; });
  open.c.curFlr = 2;
  u.run({1});
  ASSERT_EQ(open.c.plan.groupMatch("5#*").size(), 3u);
  open.column({0, 5000});
  // The second field of the group name is the member's id. The open plan's column has 1 and the
  // union gives out 2 and 3. Were the session's counter left at 1, the new column would take 2 and
  // share an id with one of the union's columns.
  EXPECT_EQ(open.c.plan.groupMatch("5#4#*").size(), 1u) << "ids 2 and 3 went to the union's columns";
  for (const char* id : {"5#1#*", "5#2#*", "5#3#*"}) EXPECT_EQ(open.c.plan.groupMatch(id).size(), 1u) << id;
}

// Both ends of the beam are grid crossings that the open plan has too, but no line there runs
// through (0, 0) and (6000, 5000). Finding the points is therefore not enough: a line member also
// needs a line common to both.
TEST_F(PlanUnionTest, ABeamWhosePointsShareNoLineIsNotAdded) {
  ::tests::UnionPlan other(root, "PlanB");
  other.grid();
  const auto d = other.auxLine(mg::kAuxTwoPoint, {0, 0}, {6000, 5000});
  other.lineMember(mm::kBeam, d, {0, 0}, {6000, 5000});
  other.save();
  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  UnionCheck check = checkUnionPlan(open.c, other.c.planFile());
  ASSERT_TRUE(check.source) << check.message;
  // The members alone, without the other plan's lines first.
  mg::GridOps sourceOps(check.source->drawing, check.source->grid);
  const std::size_t before = open.c.plan.elementCount();
  EXPECT_EQ(unionSpart(1, *check.source, sourceOps, open.c, open.ops()), 0);
  EXPECT_EQ(open.c.plan.elementCount(), before);
  // With the line, the beam finds it.
  PlanUnion u(open.c, std::move(check.source), [](auto, auto) { return false; });
  EXPECT_EQ(u.run({1}).members, 1);
  EXPECT_EQ(open.count(mm::kBeam), 1);
}

// What stands at a place is judged by kind. Of the three members in the other plan, the footing at
// (0, 0) is passed over, while the footing at (6000, 0) and the column at (0, 0) go in, which
// makes 2, although the column shares its point with a footing.
TEST_F(PlanUnionTest, AFootingWhereOneStandsIsPassedOverAColumnThereIsAdded) {
  ::tests::UnionPlan other(root, "PlanB");
  other.grid();
  other.footing({0, 0});
  other.footing({6000, 0});
  other.column({0, 0}, 0);
  other.save();
  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  open.footing({0, 0});
  UnionCheck check = checkUnionPlan(open.c, other.c.planFile());
  ASSERT_TRUE(check.source) << check.message;
  PlanUnion u(open.c, std::move(check.source), [](auto, auto) { return false; });
  EXPECT_EQ(u.run({0}).members, 2);
  EXPECT_EQ(open.count(mm::kFoundation), 2);
  EXPECT_EQ(open.count(mm::kPillar), 1);
}

// A beam already lying between the same points is not added again; the sleeve on it in the
// other plan goes onto the open plan's beam, an opening onto the wall added with it.
TEST_F(PlanUnionTest, HostedMembersFollowTheirHostThroughTheMap) {
  ::tests::UnionPlan other(root, "PlanB");
  other.grid();
  const auto y1 = other.gridLine(mg::kYLine, 1), y2 = other.gridLine(mg::kYLine, 2);
  // Placed first on purpose, so that the beam carrying the sleeve has id 2 here and id 1 in the
  // open plan. A sleeve that kept its host's number would end on the beam added from 6000 to
  // 12000, and the check for host 1 below would fail.
  other.lineMember(mm::kBeam, y1, {6000, 0}, {12000, 0});
  const std::string beam = other.lineMember(mm::kBeam, y1, {0, 0}, {6000, 0});
  other.hosted(mm::kSleeve, beam, {3000, 0});
  const std::string wall = other.lineMember(mm::kWall, y2, {0, 5000}, {6000, 5000});
  other.hosted(mm::kOpenWallSize, wall, {3000, 5000}, 900, 2000);
  other.save();

  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  open.lineMember(mm::kBeam, open.gridLine(mg::kYLine, 1), {0, 0}, {6000, 0});
  UnionCheck check = checkUnionPlan(open.c, other.c.planFile());
  ASSERT_TRUE(check.source) << check.message;
  PlanUnion u(open.c, std::move(check.source), [](auto, auto) { return false; });
  // The 4 are the beam from 6000 to 12000, the sleeve, the wall and the opening. The beam from 0
  // to 6000 is already there and is not counted, yet it still has to be entered as the sleeve's
  // host.
  EXPECT_EQ(u.run({1}).members, 4);
  EXPECT_EQ(open.count(mm::kBeam), 2);
  EXPECT_EQ(open.count(mm::kWall), 1);
  // Finds the member by kind and id and loads its record into open.property. The result is read
  // from there with current, so the type asked for has to suit the kind just read, and the next
  // read replaces it.
  const auto read = [&](int kind, int id) {
    mm::SpartInf s;
    EXPECT_TRUE(mm::GetSpartInf(open.c.plan, open.property, 0, id, kind, s));
    mm::I4 got = 0;
    EXPECT_EQ(mm::ReadSpUserArea(open.c.plan, open.property, s.ElmNo, kind, got), 0);
  };
  read(mm::kSleeve, 1);
  EXPECT_EQ(open.property.current<mm::SpSleeveInf>().HostSpId, 1);
  read(mm::kOpenWallSize, 1);
  const auto opening = open.property.current<mm::SpOpenWallInf>();
  EXPECT_EQ(opening.HostSpId, 1);
  EXPECT_EQ(opening.SpSize, (std::array<double, 2>{900, 2000}));
  EXPECT_NEAR(opening.PosX, 3000, 1e-6);
  // Again: nothing more.
  EXPECT_EQ(u.run({1}).members, 0);
}

TEST_F(PlanUnionTest, AFreePointOnAGridCrossingLeavesTheCrossingAsItIs) {
  ::tests::UnionPlan other(root, "PlanB");
  other.grid({0, 6000, 12000}, {0, 5000});
  other.save();
  // The other plan's point at (6000, 0) made free (a point the user made on its own).
  platform::cad::Document d;
  // The saved drawing is opened as a bare document, changed and written back to the same path, so
  // checkUnionPlan meets the free point in the file itself.
  platform::cad::openDrawing(d, other.c.planFile());
  {
    mg::GridModel m;
    mg::GridOps ops(d, m);
    const auto at = ops.getCrospAtPoint({6000, 0});
    ASSERT_TRUE(at);
    ASSERT_TRUE(mg::setCrospRecord(d, at->second, at->first, mg::kLinkOther, mg::kClassLoose));
  }
  platform::cad::saveDrawing(d, other.c.planFile());

  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  UnionCheck check = checkUnionPlan(open.c, other.c.planFile());
  ASSERT_TRUE(check.source) << check.message;
  PlanUnion u(open.c, std::move(check.source), [](auto, auto) { return false; });
  // No storeys are given, so no members are asked for and the result concerns lines and points.
  // The crossing at (6000, 0) exists in the open plan, hence 0 points, and its link and class must
  // stay those of the grid instead of taking kLinkOther and kClassLoose from the other plan.
  const UnionReport report = u.run({});
  EXPECT_EQ(report.points, 0);
  const auto p = open.ops().getCrospInf(open.pointAt({6000, 0}));
  EXPECT_EQ(p->link, mg::kLinkGrid);
  EXPECT_EQ(p->pointClass, mg::kClassGridCross);
}

TEST_F(PlanUnionTest, AStoreyThatFailsKeepsTheMembersBeforeAndTheNextGoesOn) {
  ::tests::UnionPlan other(root, "PlanB");
  other.grid();
  other.column({0, 0}, 1);
  other.column({6000, 0}, 1);
  other.column({0, 0}, 2);
  // The second column's record of storey 1 is damaged.
  platform::cad::ByteArea damaged;
  // The area gets a kind and an id and none of the data that follows them in a column's record, so
  // the figure can still be told for a column but its record cannot be read whole.
  damaged.setI2(0, mm::kPillar);
  damaged.setI4(2, 2);
  const auto groups = other.c.plan.groupMatch("5#2#*");
  ASSERT_FALSE(groups.empty());
  for (const auto no : other.c.plan.groupElements(groups.front()))
    if (other.c.plan.element(no)->heads.empty()) {
      ASSERT_TRUE(other.c.plan.setUserArea(no, damaged));
    }
  other.save();

  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  UnionCheck check = checkUnionPlan(open.c, other.c.planFile());
  ASSERT_TRUE(check.source) << check.message;
  PlanUnion u(open.c, std::move(check.source), [](auto, auto) { return false; });
  std::vector<int> percents;
  const UnionReport report = u.run({2, 1}, [&](const std::string&, int p) { percents.push_back(p); });
  // Two storeys give three calls at thirds of the way: 0, then 33.3 rounded to 33, then 66.7
  // rounded to 67. There is no call with 100, so whoever shows the progress has to close it when
  // run returns.
  EXPECT_EQ(percents, (std::vector<int>{0, 33, 67}));
  EXPECT_EQ(report.failedFloors, std::vector<int>{1});
  // Storey 2's column and storey 1's column before the damaged one.
  EXPECT_EQ(report.members, 2);
  EXPECT_EQ(open.count(mm::kPillar), 2);
  const auto rows = u.floorRows();
  // Rows run from the top storey down, so with four storeys row i stands for storey 3 - i: row 2
  // is storey 1 and row 1 is storey 2. targetHas is true for both after the run, also for the
  // storey that failed, because its first column was kept.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].text, "3階/RG");
  EXPECT_EQ(rows[2].text, "1階/2G");
  EXPECT_TRUE(rows[2].sourceHas);
  EXPECT_TRUE(rows[2].targetHas);
  EXPECT_TRUE(rows[1].targetHas);
  EXPECT_FALSE(rows[0].sourceHas);
}

// The other plan's data set as an output of the estimator (or that plan's earthwork calculation)
// left it when it was killed while putting its files in place: the union finishes it before it
// reads a file, so its checks read the set's old files or its new ones whole, never a mix, and
// leave none of the swap's own files.
class KilledSwapUnionTest : public PlanUnionTest {
 protected:
  // The other plan with its drawing, and the open one.
  void SetUp() override {
    {
      ::tests::UnionPlan plan(root, "PlanB");
      // The plan lives just inside this block. After it PlanB exists as files alone, which the
      // tests can wipe and write again without an open plan holding on to them.
      plan.grid();
      plan.save();
    }
    open = std::make_unique<::tests::UnionPlan>(root, "PlanA");
    open->grid();
  }
  void TearDown() override { open.reset(); }
  fs::path other() const { return root / "PlanB"; }
  // The next output: a storey less at the top (which the union still takes) and the section list
  // written again.
  bool nextOutput() {
    // Both files go to writeFileSetWhole in one call, so they are swapped as one set and a kill
    // can fall between them. Dropping the top storey makes the new set different from the old one:
    // three storeys instead of four.
    std::vector<std::string> storeys = ::tests::planDataFixtureLines("階情報.csv");
    storeys.pop_back();
    const auto bytes = [this](const char* name, const std::vector<std::string>& lines) {
      return std::pair<std::string, std::string>(name, platform::text::cp932LinesFor(other() / name, lines));
    };
    return platform::files::writeFileSetWhole(
        other(), {bytes("階情報.csv", storeys), bytes("断面リスト.csv", ::tests::planDataFixtureLines("断面リスト.csv"))});
  }
  // Brings the folder back to the exact bytes given. PlanB.swapping lies beside the folder, so
  // remove_all does not reach it, and left there it could carry one killed swap into the next
  // round. Removing a path that does not exist is no error.
  void restore(const ::tests::FolderBytes& set) {
    fs::remove_all(other());
    fs::remove(root / "PlanB.swapping");
    fs::create_directories(other());
    for (const auto& [name, bytes] : set) std::ofstream(other() / name, std::ios::binary) << bytes;
  }

  std::unique_ptr<::tests::UnionPlan> open;
};

TEST_F(KilledSwapUnionTest, ReadsTheOtherSetsOldFilesOrItsNewOnesWhole) {
  const fs::path drawing = other() / "PlanB.dav";
  const ::tests::FolderBytes before = ::tests::folderBytes(other());
  // Clears the points passed so far, so that the list taken after the undisturbed output holds
  // just those of this one swap. The walk then kills the same output at these points.
  platform::faults::forgetPasses();
  ASSERT_TRUE(nextOutput());
  const std::vector<std::string> points = platform::faults::pointsPassed();
  const ::tests::FolderBytes after = ::tests::folderBytes(other());
  // If the two sets were equal, the test inside the loop could not tell an old set from a new one.
  ASSERT_NE(before, after);
  for (::tests::KillWalk walk(points, 8); walk.next();) {
    restore(before);
    // A round in which the output was not killed has no half-done swap to finish, so it is passed
    // over.
    if (!walk.killed([&] { nextOutput(); })) continue;
    const UnionCheck check = checkUnionPlan(open->c, drawing);
    ASSERT_TRUE(check.source) << check.message;
    const ::tests::FolderBytes set = ::tests::folderBytes(other());
    // The comparison takes in names as well as bytes, so a leftover of the swap in the folder
    // fails it just as a mix of old and new files would.
    EXPECT_TRUE(set == before || set == after) << ::tests::namesIn(set);
    // The storeys read are those of the set that stands.
    EXPECT_EQ(check.source->floors.size(), set == after ? 3u : 4u);
  }
}

// A set under a record: read finished where its writer has ended (or an earlier version named
// none); refused while its writer is at work, of another computer or under a record that is no
// whole one (a damaged record, which is named), with a word and the set left to its writer.
TEST_F(KilledSwapUnionTest, ASetAtWorkIsRefusedAndOneWhoseWriterEndedIsReadFinished) {
  const ::tests::FolderBytes whole = ::tests::folderBytes(other());
  for (const ::tests::SetWriterState& writer : ::tests::setWriterStates()) {
    SCOPED_TRACE(writer.what);
    restore(whole);
    std::vector<std::string> storeys = ::tests::planDataFixtureLines("階情報.csv");
    storeys.pop_back();
    ::tests::writePlanDataLines(other(), "階情報.csv.new", storeys);
    // Builds the state by hand instead of killing a writer: a new storey file waiting under .new,
    // and a record whose first line tells of the writer and whose second names the file. The
    // states differ in that first line.
    std::ofstream(other() / platform::files::kFileSetRecord, std::ios::binary) << writer.firstLine << "\n階情報.csv\t1\n";
    const ::tests::FolderBytes left = ::tests::folderBytes(other());
    const UnionCheck check = checkUnionPlan(open->c, other() / "PlanB.dav");
    if (writer.read) {
      ASSERT_TRUE(check.source) << check.message;
      // The old file has four storeys and the waiting one three, so 3 shows that the swap was
      // finished before the storeys were read, not merely that its files were cleared away.
      EXPECT_EQ(check.source->floors.size(), 3u);
      EXPECT_FALSE(fs::exists(other() / platform::files::kFileSetRecord));
      EXPECT_FALSE(fs::exists(other() / "階情報.csv.new"));
    } else {
      EXPECT_FALSE(check.source);
      EXPECT_EQ(check.message, writer.damaged ? "伏図データ「PlanB」は伏図加算できません。" + ::tests::damagedRecordWords(other())
                                              : "伏図データ「PlanB」は書き込み中のため伏図加算できません。書き込みが終わってから、もう一度実行してください。");
      // left was taken after the record and the .new file were written, so equality means that a
      // refused check neither finished the swap nor removed anything.
      EXPECT_EQ(::tests::folderBytes(other()), left);
    }
  }
}

}  // namespace
}  // namespace planeditor::model::plan_files
