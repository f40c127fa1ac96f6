// The program's one registration of the run's steps brings every area's steps: the list
// indexes, the input checks and the calculation.
#include "estimator/app/program_steps.h"

#include <gtest/gtest.h>

namespace {

using estimator::shell::run::StepId;

TEST(ProgramSteps, EveryAreaRegistersThroughTheOneCall) {
  estimator::shell::run::StepRegistry steps;
  estimator::app::registerProgramSteps(steps);
  for (const StepId id : {StepId::Sakuin_Kiso, StepId::Sakuin_Hashira, StepId::Chk_Main, StepId::KaiKousei_Sakusei,
                          StepId::Kiso_Keisan, StepId::Hashira_Keisan, StepId::Hari_Keisan, StepId::YukaIppon_Keisan})
    EXPECT_TRUE(steps.has(id)) << int(id);
}

}  // namespace
