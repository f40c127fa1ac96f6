#include "estimator/plan_link/import/result_readers.h"

#include <gtest/gtest.h>

#include "tests/estimator/plan_link/import/plan_results.h"

#include "platform/text/cp932.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace estimator::plan_link::import {
namespace {

using tests_fixtures::kResults;

TEST(ResultReaders, LinesBecomeRecordsAsWritten) {
  tests::ScriptedPrompt prompt;
  const auto r = Read_CSV_Kiso(kResults, "R", prompt);
  EXPECT_TRUE(prompt.shown.empty());
  ASSERT_EQ(r.size(), 3u);  // the empty and the spaces-only lines give none
  for (const auto& rec : r) EXPECT_EQ(rec.size(), kKisoFields);
  EXPECT_EQ(r[0], TextRecord(kKisoFields));  // tabs only: every member empty
  EXPECT_EQ(r[1][1], " b ");
  EXPECT_EQ(r[1][2], "\"c,d\"");
  EXPECT_EQ(r[1][21], "22");  // fields past the 22nd dropped
  EXPECT_EQ(r[2][4], "5");    // the last line has no line end
  EXPECT_EQ(r[2][5], "");
}

TEST(ResultReaders, FootingSlabsSkipTheOverlapField) {
  tests::ScriptedPrompt prompt;
  const auto r = Read_CSV_Syoban(kResults, "R", prompt);
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0].size(), kYukaFields);
  EXPECT_EQ(r[0][59], "60");
  EXPECT_EQ(r[0][60], "62");
  EXPECT_EQ(r[0][73], "75");
  for (std::size_t m = 74; m < kYukaFields; ++m) EXPECT_EQ(r[0][m], "") << m + 1;
}

TEST(ResultReaders, EmptyAndMissingFiles) {
  tests::TempDir dir;
  platform::text::writeCp932File(dir.path() / "E_梁.csv", "\r\n\r\n");
  tests::ScriptedPrompt prompt;
  EXPECT_TRUE(Read_CSV_Hari(dir.path(), "E", prompt).empty());
  EXPECT_TRUE(prompt.shown.empty());  // the plan editor's file of a kind with no member
  // another set's beams are not read again
  EXPECT_TRUE(Read_CSV_Hari(kResults, "R", prompt).empty());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "伏図ﾃﾞｰﾀﾌｧｲﾙ [R_梁.CSV] が見つかりません．");
}

TEST(ResultReaders, BadBytesNameTheFile) {
  tests::TempDir dir;
  { std::ofstream(dir.path() / "B_床.csv", std::ios::binary) << "1\t\x81\x7f\n"; }
  tests::ScriptedPrompt prompt;
  try {
    Read_CSV_Yuka(dir.path(), "B", prompt);
    FAIL();
  } catch (const ResultFileError& e) {
    EXPECT_NE(std::string(e.what()).find("B_床.csv"), std::string::npos);
  }
}

}  // namespace
}  // namespace estimator::plan_link::import
