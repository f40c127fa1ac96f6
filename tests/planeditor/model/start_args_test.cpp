/*
 * Checks the steps from a start argument to a plan: splitting and checking the argument, then the
 * window caption, paper area, storey title and print factor. checkStart returns either a StartInfo
 * or a message text. It takes an optional predicate for file existence, so the table runs against
 * a fixed set of names while one further test uses real files. Paper and scale lookups outside
 * their tables give an empty optional or 0, which the caller has to test.
 */
#include "planeditor/model/start_args.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "planeditor/model/paper.h"

namespace planeditor::model {
namespace {

namespace fs = std::filesystem;

// A null sysPath marks a refusal, and then message is the expected text; in the other rows message
// is unused.
struct StartCase {
  const char* argument;
  const char* sysPath;  // nullptr: refused
  const char* dataPath;
  const char* planName;
  const char* message;
};

class CheckStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(CheckStartTest, SplitsTheArgumentAndChecksTheStartFiles) {
  // Folders whose two start files exist, as the names come (backslash or slash forms).
  const std::set<std::string> present{"D:\\CAD\\A\\B01/断面リスト.csv", "D:\\CAD\\A\\B01/階情報.csv",
                                      "/data/A/B02/断面リスト.csv",   "/data/A/B02/階情報.csv",
                                      "D:\\CAD\\A\\B03/断面リスト.csv"};
  // The match is on exact spelling. On a POSIX platform a backslash is an ordinary character and
  // joining paths adds a slash, which gives the mixed names in the set.
  const auto exists = [&](const fs::path& p) { return present.count(p.string()) != 0; };
  const auto result = checkStart(GetParam().argument, exists);
  // The early return keeps the null expectations of a refused row away from the comparisons
  // further down.
  if (!GetParam().sysPath) {
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << GetParam().argument;
    EXPECT_EQ(std::get<std::string>(result), GetParam().message);
    return;
  }
  ASSERT_TRUE(std::holds_alternative<StartInfo>(result)) << std::get<std::string>(result);
  const auto& info = std::get<StartInfo>(result);
  EXPECT_EQ(info.sysPath, GetParam().sysPath);
  EXPECT_EQ(info.dataPath, GetParam().dataPath);
  EXPECT_EQ(info.planName, GetParam().planName);
}

// B03 has one of the two files and is refused like a folder with neither. A third comma field is
// ignored. An argument without a comma gets kBadArguments, while an empty second part counts as
// missing files.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckStartTest,
    ::testing::Values(StartCase{"C:\\sys,D:\\CAD\\A\\B01", "C:\\sys", "D:\\CAD\\A\\B01", "B01", nullptr},
                      StartCase{"C:\\sys,D:\\CAD\\A\\B01\\", nullptr, nullptr, nullptr, kMissingStartFiles},
                      StartCase{"C:\\sys,D:\\CAD\\A\\B01,more", "C:\\sys", "D:\\CAD\\A\\B01", "B01", nullptr},
                      StartCase{"C:\\sys D:\\CAD\\A\\B01", nullptr, nullptr, nullptr, kBadArguments},
                      StartCase{"C:\\sys,D:\\CAD\\A\\B03", nullptr, nullptr, nullptr, kMissingStartFiles},
                      StartCase{"/sys,/data/A/B02", "/sys", "/data/A/B02", "B02", nullptr},
                      StartCase{"/sys,B02", nullptr, nullptr, nullptr, kMissingStartFiles},
                      StartCase{"/sys,", nullptr, nullptr, nullptr, kMissingStartFiles}));

TEST(CheckStart, LooksAtTheRealFolder) {
  // The process id keeps test runs at the same time from sharing a folder.
  const fs::path dir = fs::temp_directory_path() / ("vudadi_start_" + std::to_string(::getpid())) / "B01";
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // checkStart looks for it.
  std::ofstream(dir / kSectionListFile) << "x";
  EXPECT_TRUE(std::holds_alternative<std::string>(checkStart("/sys," + dir.string())));
  std::ofstream(dir / kStoreyFile) << "x";
  const auto result = checkStart("/sys," + dir.string());
  ASSERT_TRUE(std::holds_alternative<StartInfo>(result));
  EXPECT_EQ(std::get<StartInfo>(result).planName, "B01");
  fs::remove_all(dir.parent_path());
}

TEST(WindowCaption, EndsItsLiteralWithAFullWidthSpace) { EXPECT_EQ(windowCaption("B01"), "ZAVシステム　B01"); }

TEST(Paper, SizesScalesAndTheDrawingArea) {
  EXPECT_EQ(*paperSize(3), std::pair(420.0, 297.0));
  EXPECT_EQ(*paperSize(14), std::pair(297.0, 420.0));
  EXPECT_EQ(*paperSize(21), std::pair(182.0, 257.0));
  EXPECT_FALSE(paperSize(22));
  EXPECT_FALSE(paperSize(-1));
  EXPECT_EQ(scaleValue(18), 100);
  EXPECT_EQ(scaleValue(2), 1.0 / 300);
  EXPECT_EQ(scaleValue(23), 0);
  // Paper 3 is 420 by 297 and scale 18 has the value 100, so the area is 420 × 100 = 42000 by 297
  // × 100 = 29700 and the factor is 1 / 100.
  const auto area = drawAreaFor(3, 18);
  ASSERT_TRUE(area);
  EXPECT_DOUBLE_EQ(area->area.x2, 42000);
  EXPECT_DOUBLE_EQ(area->area.y2, 29700);
  EXPECT_DOUBLE_EQ(area->factor, 0.01);
  EXPECT_FALSE(drawAreaFor(3, 23));  // refused, not a division by zero
  EXPECT_FALSE(drawAreaFor(22, 18));  // refused, not an area of zero size
}

struct TitleCase {
  const char* vertical;
  const char* level;
  const char* title;
};

class FloorTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(FloorTitleTest, NamesTheStorey) {
  EXPECT_EQ(floorTitle(GetParam().vertical, GetParam().level), GetParam().title);
}

// A storey name P1 or P2 is written PH1 or PH2, in either half of the title. The pair F and 1
// gives the foundation title alone.
INSTANTIATE_TEST_SUITE_P(Table, FloorTitleTest,
                         ::testing::Values(TitleCase{"P1", "R", "PH1階柱壁 R階床梁伏図"},
                                           TitleCase{"F", "1", "基礎伏図"}, TitleCase{"1", "2", "1階柱壁 2階床梁伏図"},
                                           TitleCase{"P1", "P2", "PH1階柱壁 PH2階床梁伏図"}));

TEST(PrintFactor, IsOneOverTheScale) {
  EXPECT_DOUBLE_EQ(printFactor(50), 1.0 / 50);
  // Zero has no reciprocal; the answer is 0, not infinity.
  EXPECT_EQ(printFactor(0), 0);
}

}  // namespace
}  // namespace planeditor::model
