// Every calculation project's dump, byte for byte as at the last change meant to change results
// (tests/fixtures/calc_dumps/<case>.tsv). A change that is not meant to change a number keeps
// this test green. VUDADI_WRITE_CALC_DUMPS=1 writes the files anew instead of comparing, for a
// change that is meant to: its diff then shows every number it moved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/estimator/calc/dumps/calc_dump_cases.h"
#include "tests/estimator/calc/dumps/calc_dump_run.h"

namespace {

using namespace tests::calc_dumps;

class CalcDumps : public testing::TestWithParam<DumpCase> {};

TEST_P(CalcDumps, SameAsTheGoldenFile) {
  tests::ProjectCopy project;
  GetParam().fill(project.conn());
  const tests::CalcDump d = tests::runAndDump(project.conn());
  EXPECT_TRUE(d.outcome == "1" || d.outcome == "2") << d.outcome;  // calculated (2: with unit-weight mismatches)
  std::ostringstream more;
  for (const char* table : GetParam().more) estimator::app::batch::writeTableDump(project.conn(), table, more);
  const std::string text = "outcome\t" + d.outcome + "\n\n" + d.dump + more.str();
  const auto file = goldenFile(GetParam().name);
  if (const char* w = std::getenv("VUDADI_WRITE_CALC_DUMPS"); w && std::string(w) == "1") {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return;
  }
  const std::string want = slurp(file);
  ASSERT_FALSE(want.empty()) << "no golden dump " << file;
  EXPECT_TRUE(want == text) << firstDifference(want, text);
}

INSTANTIATE_TEST_SUITE_P(Projects, CalcDumps, testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
