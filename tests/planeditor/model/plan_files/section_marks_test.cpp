/*
 * Checks how a new section mark gets from the add dialog into the data set's files, and how the
 * rubble table follows the footing sections. Dialog text is checked and turned into sizes and a
 * code, sectionLine builds a tab-separated line from such values, and addSectionEntry puts that
 * line into the section list and the added marks. The file tests work on real files in a temporary
 * folder and compare lines or raw CP932 bytes. Two tests break the double write, by a blocked file
 * name and by killing the process, to hold the two files together.
 */
#include "planeditor/model/plan_files/section_marks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/plan_files/rubble.h"
#include "platform/text/cp932.h"
#include "tests/support/kill_run.h"

namespace planeditor::model::plan_files {
namespace {

namespace fs = std::filesystem;

// Gives a test its own folder, named by process id and test name, so that runs side by side don't
// meet. The folder is removed before it is created as well as at the end, since a run that was
// killed never reaches the destructor.
class PlanFilesTest : public ::testing::Test {
 protected:
  PlanFilesTest() {
    root = fs::temp_directory_path() / ("plan_files_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~PlanFilesTest() override { fs::remove_all(root); }
  // The ASSERT inside leaves just this helper, not the test that called it; a failed write is
  // reported and the test goes on.
  void writeLines(const char* name, const std::vector<std::string>& lines) {
    ASSERT_TRUE(writeCp932LinesWhole(root / fs::u8path(name), lines));
  }
  std::vector<std::string> lines(const char* name) { return platform::text::readCp932Lines(root / fs::u8path(name)); }
  // A file that can't be read gives "?", so a comparison or a search for a mark fails normally
  // instead of opening an empty optional. The killed-addition test relies on this while the added
  // marks don't exist yet.
  std::string bytes(const char* name) { return readBytes(root / fs::u8path(name)).value_or("?"); }
  fs::path root;
};

// Sets just the two names of a storey. They differ in the tests ("1" and "2") so that a line shows
// which of them was written into it.
model::start::FloorInf storey(const char* vert, const char* floor) {
  model::start::FloorInf f;
  f.vertName = vert;
  f.floorName = floor;
  return f;
}

// The list starts as F, C, empty, C, G, C. Without the empty line the first two C lines form one
// run at indexes 1 and 2, so the new line goes to index 3, G moves to 4 and C2, a second run of C,
// stays behind it at 5.
TEST_F(PlanFilesTest, AnAddedColumnGoesAfterTheFirstRunOfItsCode) {
  writeLines(kSectionListFile, {"F\t無\t1\t1\t0\t0\t0\t0\t0\t0", "C\t無\t1\t1\t0\t0\t0\t0\t0\t0", "", "C\tC1\t1\t1\t500\t500\t0\t0\t0\t0",
                                "G\t無\t2\t0\t0\t0\t0\t0\t1", "C\tC2\t2\t1\t500\t500\t0\t0\t0\t0"});
  const auto line = sectionLine(6, "C", "C9", {600, 700, 0}, storey("1", "2"));
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, "C\tC9\t1\t1\t600\t700\t0\t0\t0\t0");
  ASSERT_EQ(addSectionEntry(root, "C", *line), AddResult::Added);
  const auto now = lines(kSectionListFile);
  ASSERT_EQ(now.size(), 6u);  // the empty line went
  EXPECT_EQ(now[3], *line);
  EXPECT_EQ(now[4].substr(0, 1), "G");
  // The file didn't exist before, so it holds this one line with its CR LF and nothing else. Bytes
  // are compared because reading by lines would hide a wrong encoding or line end.
  EXPECT_EQ(bytes(kAddedListFile), platform::text::utf8ToCp932(*line) + "\r\n");
  // A second addition appends.
  ASSERT_EQ(addSectionEntry(root, "C", *line), AddResult::Added);
  // The very same line went in twice: addSectionEntry refuses no duplicate. That question belongs
  // to markExists, which has to be asked beforehand.
  EXPECT_EQ(lines(kAddedListFile).size(), 2u);
}

TEST_F(PlanFilesTest, LinesOfEachKindAndTheirPlaces) {
  struct Case {
    int kind;
    const char* code;
    std::array<double, 3> sizes;
    // Empty where no line can be made: kind 7 takes FG and B here, but not GX.
    std::optional<std::string> line;
  } cases[] = {
      {7, "FG", {400, 800, 0}, "FG\tM\t2\t400\t800\t0\t0\t0\t0"},
      {7, "B", {250, 12.5, 0}, "B\tM\t2\t250\t12.5\t0\t0\t0\t3"},
      {7, "GX", {400, 800, 0}, std::nullopt},
      {1, "F", {1500, 2000, 800}, "F\tM\t1\t1\t1500\t2000\t800\t0\t0\t0"},
      {8, "W", {150, 0, 0}, "W\tM\t1\t150"},
      {4, "S", {180, 0, 0}, "S\tM\t2\t180\t180"},
      {3, "FS", {300, 0, 0}, "FS\tM\t2\t300\t300"},
      {12, "X", {900, 2100, 0}, "X\tM\t0\t900\t2100\t0\t0"},
  };
  // With the storey named "1" and "2", the FG, B, S and FS lines carry "2", the floorName, while F
  // and W carry "1", the vertName; X carries 0. S and FS write their one thickness twice (180
  // gives 180 and 180). Whole sizes are written without decimals and 12.5 keeps its fraction.
  for (const Case& c : cases) EXPECT_EQ(sectionLine(c.kind, c.code, "M", c.sizes, storey("1", "2")), c.line) << c.code;
  // The code's lines at the end of the file, or none at all: the line goes last.
  writeLines(kSectionListFile, {"F\t無\t1", "W\t無\t1"});
  ASSERT_EQ(addSectionEntry(root, "W", "W\tW1\t1\t150"), AddResult::Added);
  ASSERT_EQ(addSectionEntry(root, "S", "S\tS1\t2\t180\t180"), AddResult::Added);
  EXPECT_EQ(lines(kSectionListFile), (std::vector<std::string>{"F\t無\t1", "W\t無\t1", "W\tW1\t1\t150", "S\tS1\t2\t180\t180"}));
  EXPECT_EQ(lines(kAddedListFile).size(), 2u);
}

// Each case starts from an emptied folder, so the blocked case can't profit from files the written
// one left.
TEST_F(PlanFilesTest, TheSectionListAndTheAddedMarksChangeTogetherOrNotAtAll) {
  // The estimating program takes the added marks from "追加リスト.csv" and lists them with the
  // section list: a mark in one file and not in the other would be shown here and lost there.
  const std::vector<std::string> sections{"C\t無\t1\t1\t0\t0\t0\t0\t0\t0", "G\t無\t2\t0\t0\t0\t0\t0\t1"};
  const std::string line = "C\tC9\t1\t1\t600\t700\t0\t0\t0\t0";
  // Present before the addition so that the success case proves appending: a rewritten file would
  // have lost W8.
  const std::string earlier = "W\tW8\t1\t150\r\n";  // a mark added before, on the added marks
  struct Case {
    const char* what;
    bool addedListBlocked;  // a folder stands at the added-marks file's name
    AddResult result;
  } cases[] = {{"written", false, AddResult::Added}, {"added marks not writable", true, AddResult::WriteFailed}};
  for (const Case& c : cases) {
    fs::remove_all(root);
    fs::create_directories(root);
    writeLines(kSectionListFile, sections);
    // A file can't take the name of an existing folder, so the write of the added marks fails
    // without any change of access rights, which a privileged user would bypass.
    if (c.addedListBlocked) fs::create_directories(root / fs::u8path(kAddedListFile));
    else ASSERT_TRUE(writeBytesWhole(root / fs::u8path(kAddedListFile), earlier));
    const std::string before = bytes(kSectionListFile);
    EXPECT_EQ(addSectionEntry(root, "C", line), c.result) << c.what;
    if (c.result == AddResult::Added) {
      EXPECT_EQ(lines(kSectionListFile).size(), 3u) << c.what;
      EXPECT_EQ(bytes(kAddedListFile), earlier + platform::text::utf8ToCp932(line) + "\r\n") << c.what;
    } else {
      // Compared byte for byte: a failed addition may not even rewrite the section list with the
      // same lines, for instance without its empty ones.
      EXPECT_EQ(bytes(kSectionListFile), before) << c.what;
      if (c.addedListBlocked) EXPECT_TRUE(fs::is_directory(root / fs::u8path(kAddedListFile))) << c.what;
      else EXPECT_EQ(bytes(kAddedListFile), earlier) << c.what;
    }
    // Nothing of the writes is left beside the two files.
    std::vector<std::string> left;
    // The iterator gives the entries in no fixed order, hence the sort; the expected names stand
    // in sorted order too. A temporary file left by a write would show up as a third name.
    for (const auto& e : fs::directory_iterator(root)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{kSectionListFile, kAddedListFile})) << c.what;
  }
}

// The cases prove the order of the writes. Killed at the first write, neither file has the mark;
// killed at the second, the added marks have it and the section list doesn't. So the added marks
// are written first, and turning the order round would allow the state that must not occur.
TEST_F(PlanFilesTest, AKilledAdditionNeverLeavesAMarkInTheSectionListAlone) {
  // Killed at each file's write (its bytes on the disk, its name not yet taken): the section list
  // holds the new mark only where the added marks hold it too.
  const std::string line = "C\tC9\t1\t1\t600\t700\t0\t0\t0\t0";
  const std::string mark = platform::text::utf8ToCp932(line);
  struct Case {
    const char* point;
    tests::ChildEnd end;
    bool added, listed;  // the mark on the added marks, in the section list
  } cases[] = {{"whole_file.written#1", tests::ChildEnd::Killed, false, false},
               {"whole_file.written#2", tests::ChildEnd::Killed, true, false},
               {"no.such.point", tests::ChildEnd::Finished, true, true}};
  for (const Case& c : cases) {
    fs::remove_all(root);
    fs::create_directories(root);
    writeLines(kSectionListFile, {"C\t無\t1\t1\t0\t0\t0\t0\t0\t0"});
    EXPECT_EQ(tests::runKilledAt(c.point, [&] {
                // An addition that returns anything but Added throws, so it isn't taken for one
                // that ran through. The third case names a point that is not reached and shows
                // that the same call does finish when nothing stops it.
                if (addSectionEntry(root, "C", line) != AddResult::Added) throw std::runtime_error("not added");
              }),
              c.end)
        << c.point;
    EXPECT_EQ(bytes(kAddedListFile).find(mark) != std::string::npos, c.added) << c.point;
    EXPECT_EQ(bytes(kSectionListFile).find(mark) != std::string::npos, c.listed) << c.point;
  }
}

// The section list has to be looked for before the added marks are touched; otherwise this call
// would leave C1 in the added marks alone.
TEST_F(PlanFilesTest, WithoutASectionListNothingIsWritten) {
  EXPECT_EQ(addSectionEntry(root, "C", "C\tC1"), AddResult::NoSectionFile);
  EXPECT_FALSE(fs::exists(root / fs::u8path(kAddedListFile)));
}

// The fields are code, mark and three sizes, and the message belongs to the first one that fails.
// Codes and marks are trimmed, so " FG " passes and " " counts as empty. A size is read from its
// leading number and must be above 0: "12abc" passes as 12, while "abc", "0" and "-1" are refused.
// Boxes a dialog doesn't use may stay empty, as the code does for a foundation.
TEST(AddDialogChecks, TheFirstFailingCheckSpeaks) {
  struct Case {
    AddDialog d;
    AddInput in;
    std::optional<std::string> message;
  } cases[] = {
      {AddDialog::Beam, {"GG", "G1", "300", "600", ""}, "部位(FG FB G B)を入力してください。"},
      {AddDialog::Beam, {" FG ", " ", "300", "600", ""}, "記号を入力してください。"},
      {AddDialog::Beam, {"FG", "FG1", "abc", "600", ""}, "梁巾を入力してください。"},
      {AddDialog::Beam, {"FG", "FG1", "12abc", "600", ""}, std::nullopt},
      {AddDialog::Foundation, {"", "F1", "1000", "0", "500"}, "長辺を入力してください。"},
      {AddDialog::Foundation, {"", "F1", "1000", "1000", ""}, "高さを入力してください。"},
      {AddDialog::Pillar, {"", "C1", "600", "-1", ""}, "Ｙ寸法を入力してください。"},
      {AddDialog::Wall, {"", "W1", "", "", ""}, "厚を入力してください。"},
      {AddDialog::WOpen, {"", "AW1", "900", "", ""}, "Ｈ寸法を入力してください。"},
  };
  for (const Case& c : cases) EXPECT_EQ(checkAddInput(c.d, c.in), c.message) << c.in.mark;
  // The sizes have to be read by the same rule as in the check. What checkAddInput let through as
  // "12abc" arrives here as 12, and " FB " arrives as the trimmed code.
  EXPECT_EQ(addSizes(AddDialog::Beam, {"FG", "FG1", "12abc", "600", ""})[0], 12);
  EXPECT_EQ(addKindCode(AddDialog::Beam, {" FB ", "", "", "", ""}), "FB");
}

// The last argument of markExists is the storey's index, so C1 with the floorText "1" counts at
// index 0 and not at index 1. Marks are compared without regard to width and case: "ｃ１" finds C1.
// The default entry 無 is passed over even though it is in the list.
TEST(AddDialogChecks, AMarkOfTheStoreyIsADuplicateButItsDefaultEntryIsNot) {
  model::start::StartData data;
  data.floors = {storey("1", "2"), storey("2", "3")};
  model::start::SectionEntry c1;
  c1.kindCode = "C";
  c1.mark = "C1";
  c1.floorText = "1";
  model::start::SectionEntry none = c1;
  none.mark = "無";
  data.sections[model::start::kPlrList] = {c1, none};
  EXPECT_TRUE(markExists(data, AddDialog::Pillar, "C", "C1", 0));
  EXPECT_TRUE(markExists(data, AddDialog::Pillar, "C", "ｃ１", 0));
  EXPECT_FALSE(markExists(data, AddDialog::Pillar, "C", "C1", 1));
  EXPECT_FALSE(markExists(data, AddDialog::Pillar, "C", "無", 0));
}

// The sections decide which rows exist and the old file gives their values. F1 stands on two
// storeys but gets one row, and takes 300 from the full-width "Ｆ１"; F9 has no section and goes; 無
// gets no row. Both halves of the settings receive the same rows, and the file is written anew
// with an empty line at its end.
TEST_F(PlanFilesTest, TheRubbleTableFollowsTheSectionsAndKeepsTheirValues) {
  model::start::StartData data;
  const auto entry = [](const char* code, const char* mark, const char* floor) {
    model::start::SectionEntry e;
    e.kindCode = code;
    e.mark = mark;
    e.floorText = floor;
    return e;
  };
  data.sections[model::start::kFootingList] = {entry("F", "F1", "1"), entry("F", "F1", "2"), entry("F", "無", "1")};
  data.sections[model::start::kContFootingList] = {entry("N", "N1", "1")};
  writeLines(kRubbleFile, {"F\tＦ１\t300", "F\tF9\t200", "N\tN1\t0"});
  SettingsPair settings;
  ASSERT_TRUE(makeRupTable(root, data, settings));
  EXPECT_EQ(settings.plan.soil.rubbleRows, (std::vector<RubbleRow>{{"F", "F1", 300}, {"N", "N1", 0}}));
  EXPECT_EQ(settings.master.soil.rubbleRows, settings.plan.soil.rubbleRows);
  EXPECT_EQ(bytes(kRubbleFile), "F\tF1\t300\r\nN\tN1\t0\r\n\r\n");
  settings.plan.soil.rubbleRows = {{"F", "F2", 0}, {"F", "F2", 250}};
  // The first matching row, with 0, doesn't settle the value; the later 250 is returned. A mark
  // without a row, as N1 in the next check, gives 0.
  EXPECT_EQ(getRupValue(settings.plan, "F", "F2"), 250);
  EXPECT_EQ(getRupValue(settings.plan, "N", "N1"), 0);
  // No footing sections at all: the file holds one empty line.
  ASSERT_TRUE(makeRupTable(root, model::start::StartData{}, settings));
  EXPECT_EQ(bytes(kRubbleFile), "\r\n");
  // A short line is refused; the rows before it stay.
  writeLines(kRubbleFile, {"F\tF1\t300", "F\tF2"});
  std::vector<RubbleRow> rows;
  // On false the output is not emptied, so a caller must look at the result before it uses the
  // rows.
  EXPECT_FALSE(readRubbleFile(root, rows));
  EXPECT_EQ(rows.size(), 1u);
}

}  // namespace
}  // namespace planeditor::model::plan_files
