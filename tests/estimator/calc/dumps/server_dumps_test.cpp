// The golden dumps' projects made on the embedded engine, imported onto the server engine (as an
// attach does), calculated there by the program's run and dumped: byte for byte the embedded
// engine's golden file. Runs when VUDADI_PG_SERVER names a server (label server_engine).
#include <gtest/gtest.h>

#include "tests/estimator/calc/dumps/calc_dump_cases.h"
#include "tests/estimator/calc/dumps/calc_dump_run.h"
#include "tests/estimator/calc/dumps/zero_divisor_cases.h"
#include "tests/support/server_schema.h"

namespace {

using namespace tests::calc_dumps;
using namespace platform::db;

// The cases of a table, each against the test server (skipped without one).
template <class Case>
class OnServer : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    server_ = tests::testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
  }
  std::optional<tests::TestServer> server_;
};

using ServerDumps = OnServer<DumpCase>;

TEST_P(ServerDumps, SameAsTheEmbeddedGoldenFile) {
  tests::ProjectCopy project;
  GetParam().fill(project.conn());
  const tests::ImportedSchema schema(*this->server_, project.conn().file(), "Q80_d");
  Connection onServer = schema.open();
  const tests::CalcDump d = tests::runAndDump(onServer);
  std::ostringstream more;
  for (const char* table : GetParam().more) estimator::app::batch::writeTableDump(onServer, table, more);
  const std::string text = "outcome\t" + d.outcome + "\n\n" + d.dump + more.str();
  const std::string want = slurp(goldenFile(GetParam().name));
  ASSERT_FALSE(want.empty()) << "no golden dump " << goldenFile(GetParam().name);
  EXPECT_TRUE(want == text) << firstDifference(want, text);
}

INSTANTIATE_TEST_SUITE_P(Projects, ServerDumps, testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// A setting of 0 used as a divisor fails the run on the server as on the embedded engine.
using ServerZeroDivisor = OnServer<tests::zero_divisor::ZeroCase>;

TEST_P(ServerZeroDivisor, FailsTheRunNamingSettingMarkAndStorey) {
  tests::ProjectCopy project;
  tests::zero_divisor::fill(project.conn(), GetParam());
  const tests::ImportedSchema schema(*this->server_, project.conn().file(), "Q80_z");
  Connection onServer = schema.open();
  tests::zero_divisor::runAndCheck(onServer, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Settings, ServerZeroDivisor, testing::ValuesIn(tests::zero_divisor::kZeroCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
