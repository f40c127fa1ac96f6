/*
 * Checks how a folder of tab-separated start files is read into storeys, section lists and master
 * lists. The fixture writes a complete sample set and makes the plan's layers; a test then
 * replaces one file and calls read() or refusal(). Three outcomes are kept apart: a value is
 * stored, perhaps converted; a line is passed over and reported in dropped; or a malformed file
 * refuses the whole read with a StartFileError. The last tests cover the small field, number,
 * master and layer lookups alone.
 */
#include "planeditor/model/start_files.h"

#include <gtest/gtest.h>

#include "planeditor/model/plan_layers.h"
#include "platform/cad/document.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/temp_dir.h"

namespace planeditor::model {
namespace {

// The earthwork drawing's layers: the storey layers after the four fixed ones.
std::optional<int> soilLayer(const std::string& name) {
  const auto levels = storeyLevelNames();
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i] == name) return static_cast<int>(4 + i);
  return std::nullopt;
}

// Each test has its own temporary folder and plan. The layers are made before a read because
// storeys are stored with the layer numbers found through layers().
class StartFilesTest : public ::testing::Test {
 protected:
  StartFilesTest() {
    makePlanLayers(plan_);
    tests::writePlanDataFixture(dir_.path());
  }
  // The first lookup captures this and reads plan_ when it is called, so the result must not
  // outlive the fixture. The second one serves the earthwork drawing, whose numbers come from
  // soilLayer.
  LayerLookup layers() const {
    return {[this](const std::string& n) -> std::optional<int> {
              const auto info = plan_.layerInfo(n);
              return info ? std::optional<int>(info->number) : std::nullopt;
            },
            soilLayer};
  }
  // The lines become the whole content of the file; the fixture's other files stay as they were.
  void write(const std::string& file, const std::vector<std::string>& lines) {
    tests::writePlanDataLines(dir_.path(), file, lines);
  }
  // A refusal is recorded as a failure, and an empty StartRead is returned so that the test goes
  // on to its own checks instead of throwing on the wrong variant alternative.
  StartRead read() {
    auto result = readStartData(dir_.path(), layers());
    if (auto* e = std::get_if<StartFileError>(&result)) ADD_FAILURE() << e->message;
    return std::holds_alternative<StartRead>(result) ? std::get<StartRead>(result) : StartRead{};
  }
  // The counterpart of read(): here a successful read is the failure, and the empty text returned
  // then makes the caller's search for a file name fail as well.
  std::string refusal() {
    auto result = readStartData(dir_.path(), layers());
    EXPECT_TRUE(std::holds_alternative<StartFileError>(result));
    return std::holds_alternative<StartFileError>(result) ? std::get<StartFileError>(result).message : "";
  }

  platform::cad::Document plan_;
  tests::TempDir dir_;
};

TEST_F(StartFilesTest, TheSampleSetReadsWhole) {
  const StartRead r = read();
  EXPECT_TRUE(r.dropped.empty()) << droppedLinesMessage(r.dropped);
  const auto& d = r.data;
  ASSERT_EQ(d.floors.size(), 4u);
  // Storey index 1 stands between the names 1 and 2. Its layer is found by the second name, hence
  // 2_mark層, and its number is taken from the plan instead of being written out here.
  EXPECT_EQ(d.floors[1], (start::FloorInf{"1", "2", plan_.layerInfo("2_mark層")->number, 3500}));
  EXPECT_EQ(d.soilFloors[1].soilNo, 2);
  EXPECT_EQ(d.soilFloors[1].layerNo, *soilLayer("2"));
  EXPECT_TRUE(d.defaultsComplete);
  EXPECT_EQ(d.sections[start::kFootingList].size(), 3u);
  EXPECT_EQ(d.sections[start::kFootingList][0].sizes, (std::vector<double>{2000, 0, 2000, 0, 800, 0}));
  EXPECT_EQ(d.sections[start::kPlrList][1].type, 2);
  EXPECT_EQ(d.sections[start::kPlrList][1].floorIdx, 1);
  EXPECT_EQ(d.sections[start::kPlrList][5].structureType, 2);
  EXPECT_EQ(d.sections[start::kBmList][0].type, 0);
  EXPECT_EQ(d.sections[start::kSleeveList][0].sizes, (std::vector<double>{100}));
  EXPECT_EQ(d.sections[start::kFitList][0].type, 1);
  EXPECT_EQ(d.masters.lists[start::kBarList].size(), 2u);
  EXPECT_EQ(d.masters.lists[start::kConcList][1].code, "Fc24");
  ASSERT_EQ(d.masters.kubun.size(), 4u);
  EXPECT_EQ(d.masters.kubun[2].text, "G9:土間");
  EXPECT_EQ(d.masters.kubun[3].code, "ＦＳ") << "a code of two-byte characters";
  EXPECT_EQ(d.masters.borderValue, 4000);
}

// One section line read alone (with the defaults the flag check asks for).
struct SectionCase {
  std::vector<std::string> fields;
  int list;                 // -1: dropped
  // The stored order can differ from the file's: column fields 600, 700, 0, 0 become {600, 0, 700,
  // 0}, and the Z fields 150, 600, 1, 2, 3, 4 become {150, 1, 3, 600, 2, 4}.
  std::vector<double> sizes;
  // A class outside the range is converted, not dropped: 7 becomes 1 for the column, while 5 and
  // -1 become 0 for the beam.
  int type;
  int structureType;
  // Columns match a storey's first name and beams its second, so column level 1 and beam level 2
  // both give index 1. A level without a storey gives -1, and sleeves and fittings have -1 too.
  int floorIdx;
};

// StartFilesTest already derives from testing::Test. TestWithParam would bring in a second Test
// base, so the parameter comes through WithParamInterface.
class SectionLineTest : public StartFilesTest, public ::testing::WithParamInterface<SectionCase> {};

std::string joined(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
  return line;
}

TEST_P(SectionLineTest, IsStoredWithItsConversionsOrDropped) {
  const auto& c = GetParam();
  write("断面リスト.csv", {joined(c.fields)});
  const StartRead r = read();
  // Counting over all lists makes sure that a dropped line has not landed in some other list.
  int total = 0;
  for (const auto& list : r.data.sections) total += static_cast<int>(list.size());
  if (c.list < 0) {
    EXPECT_EQ(total, 0);
    ASSERT_FALSE(r.dropped.empty());
    // The line's own report has to come first: a file of one line also lacks defaults, and those
    // are reported in the same vector. For that reason the kept rows do not expect dropped to be
    // empty.
    EXPECT_NE(r.dropped.front().find("断面リスト.csv 1行目"), std::string::npos) << r.dropped.front();
    return;
  }
  ASSERT_EQ(r.data.sections[c.list].size(), 1u);
  const start::SectionEntry& e = r.data.sections[c.list][0];
  EXPECT_EQ(e.sizes, c.sizes);
  EXPECT_EQ(e.type, c.type);
  EXPECT_EQ(e.structureType, c.structureType);
  EXPECT_EQ(e.floorIdx, c.floorIdx);
}

// An empty size drops the beam line but counts as 0 in the footing line. The structure field 3x is
// read as 3, though numericValue refuses that text. Level B1F drops a column, whereas level 9
// keeps it with storey -1. Codes are case-sensitive, so c is dropped. The N row stores 300 in the
// third place although that field reads 400.
INSTANTIATE_TEST_SUITE_P(
    Table, SectionLineTest,
    ::testing::Values(
        // the beam default of level 2: width, depth, class 1, structure 1
        SectionCase{{"G", "無", "2", "400", "600", "0", "0", "0", "1", "1"}, start::kBmList, {400, 600, 0, 0, 0}, 1, 1, 1},
        SectionCase{{"C", "C1", "1", "7", "600", "700", "0", "0", "", "3x"}, start::kPlrList, {600, 0, 700, 0}, 1, 3, 1},
        SectionCase{{"G", "G1", "2", "400", "600", "0", "0", "0", "5", "1"}, start::kBmList, {400, 600, 0, 0, 0}, 0, 1, 1},
        SectionCase{{"G", "G1", "2", "400", "600", "0", "0", "0", "-1", "1"}, start::kBmList, {400, 600, 0, 0, 0}, 0, 1, 1},
        SectionCase{{"G", "G1", "2", "400", "", "0", "0", "0", "1", "1"}, -1, {}, 0, 0, 0},
        SectionCase{{"F", "F1", "F", "1", "2000", "2000", "", "0", "0", "0"}, start::kFootingList, {2000, 0, 2000, 0, 0, 0}, 1, 0, 0},
        SectionCase{{"N", "N1", "F", "布", "600", "0", "400", "0", "0", "300"}, start::kContFootingList, {600, 0, 300, 0, 0, 300}, 0, 0, 0},
        SectionCase{{"C", "C1", "B1F", "1", "600", "600", "0", "0"}, -1, {}, 0, 0, 0},
        SectionCase{{"G", "G1", "B1F", "400", "600", "0", "0", "0", "1", "1"}, -1, {}, 0, 0, 0},
        SectionCase{{"A", "A1", "1"}, -1, {}, 0, 0, 0},
        SectionCase{{"c", "C1", "1", "1", "600", "600", "0", "0"}, -1, {}, 0, 0, 0},
        SectionCase{{"C", "C9", "9", "1", "600", "600", "0", "0"}, start::kPlrList, {600, 0, 600, 0}, 1, 0, -1},
        SectionCase{{"Z", "Z1", "3", "立上", "150", "600", "1", "2", "3", "4"}, start::kParaList, {150, 1, 3, 600, 2, 4}, 0, 0, 3},
        SectionCase{{"Y", "SL1", "0", "100"}, start::kSleeveList, {100}, 0, 0, -1},
        SectionCase{{"X", "AW1", "13", "600", "0", "0", "0"}, start::kFitList, {600, 0, 0, 0}, 13, 0, -1}));

TEST_F(StartFilesTest, MissingDefaultsAreListedAndTheMasterListsAreNotRead) {
  // One 無 line on a single storey is enough for C to count as having its default; FS has none and
  // is named in the message. The line itself is still stored.
  write("断面リスト.csv", {"C\t無\t1\t1\t0\t0\t0\t0"});
  const StartRead r = read();
  EXPECT_FALSE(r.data.defaultsComplete);
  EXPECT_EQ(r.data.sections[start::kPlrList].size(), 1u);
  EXPECT_TRUE(r.data.masters.lists[start::kBarList].empty());
  const std::string message = droppedLinesMessage(r.dropped);
  EXPECT_NE(message.find("FS の既定"), std::string::npos) << message;
  EXPECT_EQ(message.find("C の既定"), std::string::npos) << message;
}

TEST_F(StartFilesTest, PassedOverLinesAreListedInOneMessage) {
  // The names 3F and B10 are not accepted as storeys, which costs just their lines. R, on the
  // fourth line, therefore ends up at index 1.
  write("階情報.csv", {"F\t1\t1500", "1\t3F\t3500", "2\tB10\t3500", "3\tR\t3200"});
  const StartRead r = read();
  ASSERT_EQ(r.data.floors.size(), 2u);
  EXPECT_EQ(r.data.floors[1].floorName, "R");  // the storeys after a passed-over one move up
  const std::string message = droppedLinesMessage(r.dropped);
  EXPECT_NE(message.find("階情報.csv 2行目"), std::string::npos) << message;
  EXPECT_NE(message.find("階情報.csv 3行目"), std::string::npos) << message;
  EXPECT_EQ(droppedLinesMessage({}), "");
}

// A malformed file: refused naming file and line, and nothing is read at all.
struct MalformedCase {
  const char* file;
  std::vector<std::string> lines;
  const char* where;
};

class MalformedStartFileTest : public StartFilesTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedStartFileTest, NamesTheFileAndLineAndLoadsNothing) {
  write(GetParam().file, GetParam().lines);
  const std::string message = refusal();
  EXPECT_NE(message.find(GetParam().where), std::string::npos) << message;
}

// Lines are counted from 1, and several rows put a good line first to show it. Text where a number
// belongs refuses the file, and so do an empty line, the class 1.5 and the class 99999. This
// differs from a readable class such as 7, which is merely converted.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedStartFileTest,
    ::testing::Values(MalformedCase{"階情報.csv", {"F\t1\t1500", "1\t2\tabc"}, "階情報.csv 2行目"},
                      MalformedCase{"階情報.csv", {"F\t1\t1500", ""}, "階情報.csv 2行目"},
                      MalformedCase{"断面リスト.csv", {"F\t無\tF\t1\t0\t0\t0\t0\t0\t0", "Y\tSL1\tA\t100"}, "断面リスト.csv 2行目"},
                      MalformedCase{"断面リスト.csv", {"Y\tSL1\t0\tφ100"}, "断面リスト.csv 1行目"},
                      MalformedCase{"断面リスト.csv", {"C\tC1\t1\t99999\t600\t600\t0\t0"}, "断面リスト.csv 1行目"},
                      MalformedCase{"断面リスト.csv", {"X\tAW1\t1.5\t1\t1\t1\t1"}, "断面リスト.csv 1行目"}));

TEST_F(StartFilesTest, BytesThatAreNotCp932AreRefusedWithTheirFile) {
  // The byte 0x81 opens a two-byte character in CP932, and the tab after it cannot be a second
  // byte. Binary mode writes the bytes and line ends exactly as given.
  std::ofstream(dir_.path() / "階情報.csv", std::ios::binary) << "F\t1\t1500\r\n\x81\t2\t3500\r\n";
  const std::string message = refusal();
  EXPECT_NE(message.find("階情報.csv"), std::string::npos) << message;
}

TEST(TabField, FieldsAreTheTextsBetweenTabs) {
  // An index past the last field gives the same empty text as an empty field, so a caller cannot
  // tell the two apart. Spaces inside a field are kept.
  EXPECT_EQ(tabField("a\t\tc", 0), "a");
  EXPECT_EQ(tabField("a\t\tc", 1), "");
  EXPECT_EQ(tabField("a\t\tc", 2), "c");
  EXPECT_EQ(tabField("a\t\tc", 3), "");
  EXPECT_EQ(tabField(" a \t", 0), " a ");
}

TEST(NumericValue, ReadsDecimalNumbersOnly) {
  // Spaces around the number are allowed, but the rest must be used up entirely, so 3x fails. inf
  // is refused although common C and C++ parsers accept it, and one sign is the limit.
  EXPECT_EQ(numericValue(" 12.5 "), 12.5);
  EXPECT_EQ(numericValue("-3"), -3);
  EXPECT_EQ(numericValue("+3"), 3);
  EXPECT_EQ(numericValue(""), std::nullopt);
  EXPECT_EQ(numericValue("3x"), std::nullopt);
  EXPECT_EQ(numericValue("inf"), std::nullopt);
  EXPECT_EQ(numericValue("++3"), std::nullopt);
}

TEST(MasterLookups, LastCodeWinsAndOutOfRangeIsEmpty) {
  start::MasterLists m;
  m.lists[start::kBarList] = {{"SD295", "a"}, {"SD345", "b"}, {"SD295", "c"}};
  // SD295 stands at 0 and 2, and the later one is returned. Case matters here, unlike in the combo
  // text lookup.
  EXPECT_EQ(listIdx(m, start::kBarList, "SD295"), 2);
  EXPECT_EQ(listIdx(m, start::kBarList, "sd295"), -1);
  EXPECT_EQ(listIdx(m, 4, "SD295"), -1);
  // The name returned is the entry's code, not its text b. Index 3 equals the size and is already
  // outside.
  EXPECT_EQ(listName(m, start::kBarList, 1), "SD345");
  EXPECT_EQ(listName(m, start::kBarList, -1), "");
  EXPECT_EQ(listName(m, start::kBarList, 3), "");
}

TEST(FlrIdxByLayer, TheFloorNameAndAnUnderscoreBeginTheLayerName) {
  const std::vector<start::FloorInf> floors{{"1", "1", 24, 1000}, {"9", "10", 42, 2000}};
  // The second name of a storey is compared, so 10 finds the entry whose first name is 9. The
  // level is 1000, the height of the entry before it, not its own 2000.
  EXPECT_EQ(flrIdxByLayer(floors, "10_mark層").index, 1);
  EXPECT_EQ(flrIdxByLayer(floors, "10_mark層").level, 1000);
  // The underscore decides: without it, the name 1 would also begin 10_mark層.
  EXPECT_EQ(flrIdxByLayer(floors, "1_element層").index, 0);
  const auto none = flrIdxByLayer(floors, "R_mark層");
  // Index 0 is also a valid hit, so the index alone does not show that nothing was found.
  EXPECT_EQ(none.index, 0);
  EXPECT_EQ(none.level, 3000);
}

}  // namespace
}  // namespace planeditor::model
