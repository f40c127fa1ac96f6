// A setting of 0 used as a divisor fails the beam step through the program's run
// (zero_divisor_cases.h).
#include <gtest/gtest.h>

#include "tests/estimator/calc/dumps/zero_divisor_cases.h"

namespace {

using tests::zero_divisor::ZeroCase;

class BeamZeroDivisor : public testing::TestWithParam<ZeroCase> {};

TEST_P(BeamZeroDivisor, FailsTheRunNamingSettingMarkAndStorey) {
  tests::ProjectCopy project;
  tests::zero_divisor::fill(project.conn(), GetParam());
  tests::zero_divisor::runAndCheck(project.conn(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Settings, BeamZeroDivisor, testing::ValuesIn(tests::zero_divisor::kZeroCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
