// The ten earthwork files, one table: each written by the earthwork calculation from a small plan
// of its own (the files as the run leaves them), read by the estimator's reader of that file, and
// the reader's first row (or kept line) checked in the columns it names. A field moved on either
// side shows here as a value in the wrong column.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "planeditor/calc/earthwork/soil_groups.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "platform/db/value.h"
#include "platform/text/cp932.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"
#include "tests/planeditor/calc/earthwork/plow_plan.h"
#include "tests/support/test_paths.h"

namespace earthwork_files_read_back {
namespace {

namespace ce = planeditor::calc::earthwork;
namespace ew = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
namespace pi = estimator::earthwork::plan_import;
namespace st = planeditor::model::start;
using platform::cad::Point;
using tests::soil_calc::FootingPlan;
using tests::soil_calc::sectionEntry;

// The file of that name as the calculation writes it over the plan's model.
std::string written(const ce::SoilCalcModel& model, const std::string& file) {
  // Runs every group over the plan, not just the wanted one; the failure flags and bodies are
  // matched to the groups by index.
  const auto out = ce::runSoilGroups(model, {});
  const auto& groups = ce::soilGroups();
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (file == groups[i].file) {
      EXPECT_FALSE(out.failed[i]) << file;
      return out.bodies[i];
    }
  // ADD_FAILURE and not FAIL, since a function that returns a value cannot use the fatal macros.
  // The empty text returned then stops the test at its check for empty text.
  ADD_FAILURE() << "no group writes " << file;
  return {};
}

// The plans, one a file: each gives its file at least one line.
std::string footingRoot() {  // DK001: footing F1 rooted 1500 deep
  // The root's size follows from the footing of 2000 × 1500: 2000 + 300 + 300 gives the width 2.6,
  // 1500 + 300 + 300 the length 2.1, and 1500 + 50 + 60 the depth 1.61.
  FootingPlan p;
  p.footing(1, {0, 0}, "F1");
  return written(p.prepare({}, {{1, 1500, {300, 300, 300, 300}}}), "DK001.CSV");
}

void beamSections(FootingPlan& p) { p.data.sections[st::kBmList] = {sectionEntry("FG", "FG1", 0, {400, 900})}; }

// The footing's root goes deeper than the beam's and overlaps it at the left end, which adds a
// second line to the file. The beam's own root is 400 + 300 + 300 wide, 6000 + 100 + 100 long and
// 300 + 900 + 50 + 60 = 1310 deep.
std::string beamRoot() {  // DK002: beam FG1 on Y1 from a footing to a column, rooted
  FootingPlan p;
  beamSections(p);
  p.footing(1, {0, 0}, "F1");
  p.column(mm::kPillar, 5, {6000, 0}, "C1");
  p.linear(mm::kBeam, 11, "FG", -2, 1, {0, 0}, {6000, 0});
  return written(p.prepare({}, {{1, 1500, {300, 300, 300, 300}}},
                           {{mm::kBeam, 11, ew::kSoilGirderRoot, -300, {300, 300, 100, 100}}}),
                 "DK002.CSV");
}

std::string skimming() {  // DK003: the bay X1–X2 × Y1–Y2 under floor S1
  tests::soil_calc::PlowPlan p;
  return written(p.prepare({}), "DK003.CSV");
}

// The grid lines on the bay's four sides as pairs of line kind (-2 for Y, -1 for X) and number:
// Y1, X2, Y2, X1. The order follows the slab's corners, which start at (0, 0) and go along Y1
// first; change one and the other must change with it.
const std::vector<std::pair<int, int>> kBay{{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}};

// Fills both slab lists, so that the floor plan and the footing slab plan can share it; each draws
// only its own kind.
void slabSections(FootingPlan& p) {
  p.data.sections[st::kFlrList] = {sectionEntry("S", "S1", 0, {150})};
  p.data.sections[st::kBsFlrList] = {sectionEntry("FS", "FS1", 0, {600})};
}

std::string floorOnGround() {  // DK004: floor S1 over the bay
  FootingPlan p;
  slabSections(p);
  p.slab(mm::kFloor, 12, {{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, kBay, 0, 100, "S1");
  return written(p.prepare({}), "DK004.CSV");
}

std::string footingSlab() {  // DK005: footing slab FS1 over the bay, sized by the plan calculation
  FootingPlan p;
  slabSections(p);
  p.baseFloorCsv = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_calc/礎版.csv";
  // The level 150.5 is written as a whole number: the reader must find 150 in field 3 and -150 in
  // field 9.
  p.slab(mm::kBaseFloor, 31, {{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, kBay, 0, 150.5, "FS1");
  return written(p.prepare({}), "DK005.CSV");
}

void continuousSections(FootingPlan& p) {
  p.data.sections[st::kBmList] = {sectionEntry("FB", "FB1", 0, {300, 600})};
  p.data.sections[st::kContFootingList] = {sectionEntry("N", "N1", 0, {600, 0, 800})};
  p.data.sections[st::kContFootingList][0].text = "I";
}

std::string continuousRoot() {  // DK006: continuous footing N1 on Y1 under beam FB1, rooted 1200 deep
  FootingPlan p;
  continuousSections(p);
  p.linear(mm::kBeam, 12, "FB", -2, 1, {0, 0}, {6000, 0});
  p.linear(mm::kAreaFoundation, 3, "N", -2, 1, {0, 0}, {6000, 0}, "N1");
  // Roots of footings go in the second argument, which is empty here, and roots of members along a
  // line in the third. Depth 1200 + 50 + 60 reads back as 1.31, width 600 + 300 + 300 as 1.2.
  return written(p.prepare({}, {}, {{mm::kAreaFoundation, 3, ew::kSoilAreaFootRoot, 1200, {300, 300, 100, 100}}}),
                 "DK006.CSV");
}

std::string footingWithoutRoot() {  // DK007: footing F1 without a root, column C1 on it
  FootingPlan p;
  p.footing(1, {0, 0}, "F1");
  // The column stands on the footing's own point, so its ID 7 and its sizes fill fields 25 to 27
  // of the footing's line.
  p.column(mm::kPillar, 7, {0, 0}, "C1");
  return written(p.prepare({}), "DK007.CSV");
}

std::string continuousWithoutRoot() {  // DK008: continuous footing N1 on Y1 under beam FB1, no root
  FootingPlan p;
  continuousSections(p);
  // Values unlike the 50, 60 and 100 of the plans that set none, and unlike each other: 0.045,
  // 0.055 and 0.065 can only come from this set and show any swap among the three.
  p.stand.rootStand[1] = {45, 55, 65, 0, 0, 0};
  p.linear(mm::kBeam, 12, "FB", -2, 1, {0, 0}, {6000, 0});
  p.linear(mm::kAreaFoundation, 3, "N", -2, 1, {0, 0}, {6000, 0}, "N1");
  return written(p.prepare({}), "DK008.CSV");
}

std::string beamWithoutRoot() {  // DK009: beam FG1 on Y1 without a root
  FootingPlan p;
  beamSections(p);
  p.stand.rootStand[2] = {40, 50, 60, 0, 0, 0};
  p.linear(mm::kBeam, 11, "FG", -2, 1, {0, 0}, {6000, 0});
  return written(p.prepare({}), "DK009.CSV");
}

std::string overallExcavation() {  // DK010: "総掘A", 10 000 × 5 000, 1500 deep
  FootingPlan p;
  // The excavation is drawn through this hook, which has to be set before prepare is called. It
  // holds p by reference, so it must not outlive this function. Being a lambda without a result,
  // it may use ASSERT_EQ, which the function around it could not.
  p.onSoil = [&p] {
    ew::SoilFloorContext ctx;
    ctx.layerName = "1_soil層";
    ctx.ids = &p.ids;
    ew::SoilSpartInf part;
    part.kind = ew::kSoilAllRoot;
    part.id = 1;
    part.allRoot.depth = 1500;
    part.allRoot.name = "総掘A";
    part.allRoot.retainQty = 1;
    // A closed outline, its first point repeated at the end. In metres it gives the area 10 × 5 =
    // 50, the perimeter 30 and, at 1.5 deep, the quantity 75.
    const std::vector<Point> box{{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}, {0, 0}};
    ASSERT_EQ(ew::buildAllRoot(p.soil, ctx, box, part, "", ew::soilGroupName(ew::kSoilAllRoot, 1)), ew::kSoilBuilt);
  };
  return written(p.prepare({}), "DK010.CSV");
}

// A column of the reader's row (field 0) or a field of its kept line (from 1), and what it holds.
struct Want {
  // For a work table this is the key the value is looked up by, so it must match the column
  // exactly; for a kept line it only labels a failure.
  const char* name;  // the work table's column, or what the import takes the kept field for
  int field;
  // Decides the comparison: if set, the value is compared as a number within 1e-9; if not, text
  // must match to the character, padding blanks included ("F1      ").
  std::optional<double> number;
  std::string text;
};
// Write a zero as 0.0: a plain 0 converts equally well to double and to a null const char*, and
// the call would be ambiguous.
Want column(const char* name, double v) { return {name, 0, v, {}}; }
Want column(const char* name, const char* v) { return {name, 0, std::nullopt, v}; }
Want field(const char* name, int n, double v) { return {name, n, v, {}}; }
Want field(const char* name, int n, const char* v) { return {name, n, std::nullopt, v}; }

// One file's round trip. Either table is set and kept may stay empty, or table is nullptr and kept
// must be given, because the test calls it then and calling an empty std::function throws.
struct Row {
  const char* file;
  // Called inside the test's loop and not while the table of rows is built, so a failure in a plan
  // is reported under its file's name.
  std::function<std::string()> write;
  // The work table the reader fills, or nullptr: the reader keeps the lines.
  const char* table;
  std::function<std::size_t(pi::EarthworkImport&)> read;
  std::function<const std::vector<pi::FileLine>&(pi::EarthworkImport&)> kept;
  std::size_t count;  // rows or kept lines
  std::vector<Want> first;
};

// Turns a layout function into a row's read step; the layout is fetched only when that step runs,
// and the step's result is checked against the row's count.
std::function<std::size_t(pi::EarthworkImport&)> workTable(const pi::WorkTableLayout& (*layout)()) {
  return [layout](pi::EarthworkImport& run) { return pi::readWorkTable(run, layout()); };
}

// The reader and its getter are template arguments, so the lambdas capture nothing. The two must
// belong to the same file: the compiler checks only their signatures, which the readers share.
template <void (pi::EarthworkImport::*Read)(), const std::vector<pi::FileLine>& (pi::EarthworkImport::*Kept)() const>
Row keptRow(const char* file, std::function<std::string()> write, std::size_t count, std::vector<Want> first) {
  return {file, std::move(write), nullptr,
          [](pi::EarthworkImport& run) {
            (run.*Read)();
            return (run.*Kept)().size();
          },
          [](pi::EarthworkImport& run) -> const std::vector<pi::FileLine>& { return (run.*Kept)(); }, count,
          std::move(first)};
}

// Sizes drawn in millimetres are mostly expected in metres, so a footing side of 2000 is looked
// for as 2. The rows give only the first row or line of each file; of further ones, such as the
// beam's overlap piece, just the number is checked.
TEST(EarthworkFilesReadBack, EveryFileTheCalculationWritesLandsInTheColumnsItsReaderNames) {
  const std::vector<Row> rows = {
      {"DK001.CSV", footingRoot, "土工事基礎ＣＳＶ", workTable(pi::footingLayout), {}, 1,
       {column("部位", "F "), column("記号", "F1      "), column("Ｘ方向通り名", "X1    "), column("Ｙ方向通り名", "Y1    "),
        column("Ｘ方向基礎断面寸法", 2), column("Ｙ方向基礎断面寸法", 1.5), column("基礎高さ", 0.8), column("ＧＬ基礎下", 1.5),
        column("捨コンクリート厚", 0.05), column("砂利地業厚", 0.06), column("出幅", 0.1), column("根切り余幅左", 0.3),
        column("根切り余幅下", 0.3), column("根切り深さ", 1.61), column("根切り幅", 2.6), column("根切り長さ", 2.1),
        column("ＩＤコード", 1), column("調整１Ｘ", 1.5), column("調整１Ｙ", 2), column("調整１Ｚ", 0.1)}},
      {"DK002.CSV", beamRoot, "土工事基礎梁ＣＳＶ", workTable(pi::beamLayout), {}, 2,  // the beam and its overlap piece
       {column("部位", "FG"), column("階", "1F"), column("記号", "FG1     "), column("通り名", "Y1    "),
        column("左端通り名", "X1    "), column("右端通り名", "X2    "), column("梁巾", 0.4), column("梁成", 0.9),
        column("スパン長", 6), column("ＧＬ梁天端", -0.3), column("左接続基礎記号", "FF1       "),
        column("右接続柱梁記号", "CC1       "), column("捨コンクリート厚", 0.05), column("砂利地業厚", 0.06), column("出幅", 0.1),
        column("根切り深さ", 1.31), column("根切り幅", 1), column("根切り長さ", 6.2), column("ＩＤコード", 11)}},
      {"DK003.CSV", skimming, "土工事すきとりＣＳＶ", workTable(pi::skimmingLayout), {}, 1,
       {column("部位", "S "), column("記号", "S1      "), column("場所Ｘ", "X1-X2 "), column("場所Ｙ", "Y1-Y2 "),
        column("Ｘ左通り名", "X1    "), column("Ｙ下通り名", "Y2    "), column("床厚", 0.15), column("ＧＬ床天端", 0.1),
        column("捨コンクリート厚", 0.05), column("砂利地業厚", 0.06), column("仕上厚", 0.03), column("すきとり長さＸ", 5.978),
        column("すきとり高さ", 0.19), column("ＩＤコード", 1), column("床ＩＤ", 12), column("調整１Ｘ", 1), column("調整１Ｚ", 3)}},
      keptRow<&pi::EarthworkImport::readSlabsOnGround, &pi::EarthworkImport::slabsOnGround>(
          "DK004.CSV", floorOnGround, 1,
          {field("ＩＤ", 1, " 12"), field("記号", 2, "S1"), field("ＧＬ", 3, 0.1), field("捨コンクリート厚", 4, 0.05),
           field("砂利地業厚", 5, 0.06)}),
      {"DK005.CSV", footingSlab, nullptr,
       [](pi::EarthworkImport& run) {
         // This line mixes units: the two thicknesses in fields 4 and 5 are expected in metres,
         // the level, projection and sizes in millimetres.
         run.readFootingSlabs();
         return run.footingSlabs().size();
       },
       [](pi::EarthworkImport& run) -> const std::vector<pi::FileLine>& { return run.footingSlabs(); }, 1,
       {field("ＩＤ", 1, " 31"), field("種別記号", 2, "FSFS1"), field("ＧＬ", 3, 150), field("捨コンクリート厚", 4, 0.05),
        field("砂利地業厚", 5, 0.06), field("出幅", 6, 100), field("Ｘ寸法", 7, 5650), field("Ｙ寸法", 8, 3850),
        field("ＧＬの負", 9, -150)}},
      {"DK006.CSV", continuousRoot, "土工事連続基礎ＣＳＶ", workTable(pi::continuousLayout), {}, 1,
       {column("部位", "F "), column("記号", "N1      "), column("場所Ｘ", "X1-X2       "), column("場所Ｙ", "Y1          "),
        column("連続基礎巾", 0.6), column("連続基礎高さ", 0.8), column("ＧＬ基礎下", 1.2), column("捨コンクリート厚", 0.05),
        column("砂利地業厚", 0.06), column("出幅", 0.1), column("連続基礎長さ", 6), column("根切り余幅１", 0.3),
        column("先端部余幅左", 0.1), column("根切り深さ", 1.31), column("根切り幅", 1.2), column("根切り長さ", 6.2),
        column("ＩＤコード", 3), column("梁ＩＤ", 12), column("梁巾", 0.3)}},
      keptRow<&pi::EarthworkImport::readFootingDeductions, &pi::EarthworkImport::footingDeductions>(
          "DK007.CSV", footingWithoutRoot, 1,
          {field("ＩＤ", 1, "1"), field("捨コンクリート厚", 12, 0.05), field("砂利地業厚", 13, 0.06), field("出幅", 14, 0.1),
           field("柱ＩＤ", 25, "7"), field("柱Ｘ寸法", 26, 0.6), field("柱Ｙ寸法", 27, 0.7)}),
      keptRow<&pi::EarthworkImport::readContinuousDeductions, &pi::EarthworkImport::continuousDeductions>(
          "DK008.CSV", continuousWithoutRoot, 1,
          {field("ＩＤ", 1, "3"), field("捨コンクリート厚", 10, 0.045), field("砂利地業厚", 11, 0.055), field("出幅", 12, 0.065),
           field("梁ＩＤ", 24, "12"), field("梁巾", 25, 0.3)}),
      keptRow<&pi::EarthworkImport::readBeamDeductions, &pi::EarthworkImport::beamDeductions>(
          "DK009.CSV", beamWithoutRoot, 1,
          {field("ＩＤ", 1, "11"), field("捨コンクリート厚", 26, 0.04), field("砂利地業厚", 27, 0.05), field("出幅", 28, 0.06)}),
      {"DK010.CSV", overallExcavation, "土工事総掘ＣＳＶ",
       [](pi::EarthworkImport& run) {
         run.readOverallExcavations();
         // Here the count comes from the table itself. COUNT(*) gives one row even for an empty
         // table, so taking [0][0] holds.
         return static_cast<std::size_t>(platform::db::asInt(run.project().query("SELECT COUNT(*) FROM 土工事総掘ＣＳＶ")[0][0]));
       },
       {}, 1,
       {column("ＩＤコード", 1), column("階", "1F"), column("面積", 50), column("Ｘ寸法", 10), column("Ｙ寸法", 5),
        column("深さ", 1.5), column("根切り数量", 75), column("周長", 30), column("山止", 1), column("名称", "総掘A"),
        column("形状", 0.0)}},
  };
  // A group added to the calculation fails here until it has a row of its own.
  ASSERT_EQ(rows.size(), ce::soilGroups().size()) << "a row for every file";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    const std::string text = r.write();
    // Fatal: an empty file ends the whole test, and the rows after it do not run.
    ASSERT_FALSE(text.empty());
    // A new database and folder for each file, so row counts and the first row are not mixed with
    // those of the file before.
    tests::earthwork_import::ImportDb t;
    // The floor 1F and the settings file are in place before the run is made and reads its floors,
    // and the floors are read before the file under test.
    t.db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
    t.file("P1.ini", {"[SoilStandInf]", "SoilGlLine=300"});
    auto run = t.makeRun();
    run.readFloors();
    platform::text::writeCp932File(t.folder / r.file, text);
    // Drops what setting up may have shown, so that the check below sees only the messages of this
    // file's reader.
    t.prompt.shown.clear();
    EXPECT_EQ(r.read(run), r.count);
    // The message after << is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
    if (r.table) {
      // Ordered by key so that got[0] is the first row stored; for DK002.CSV that is the beam and
      // not its overlap piece.
      const auto got = t.db.query(std::string("SELECT * FROM ") + r.table + " ORDER BY キー");
      ASSERT_FALSE(got.empty());
      for (const Want& w : r.first) {
        if (w.number)
          EXPECT_NEAR(platform::db::asDouble(got[0][w.name]), *w.number, 1e-9) << w.name;
        else
          EXPECT_EQ(platform::db::asText(got[0][w.name]), w.text) << w.name;
      }
      // Rows with a work table end here; their kept function is empty.
      continue;
    }
    // Valid only after r.read above has filled the list, and only while run lives.
    const auto& lines = r.kept(run);
    ASSERT_FALSE(lines.empty());
    for (const Want& w : r.first) {
      // Field numbers go to the reader's own field(), which counts from 1, unlike the indices from
      // 0 that a plain split of the line would give.
      const std::string& v = lines[0].field(static_cast<std::size_t>(w.field));
      if (w.number)
        EXPECT_NEAR(std::stod(v), *w.number, 1e-9) << w.name << " (field " << w.field << " " << v << ")";
      else
        EXPECT_EQ(v, w.text) << w.name << " (field " << w.field << ")";
    }
  }
}

}  // namespace
}  // namespace earthwork_files_read_back
