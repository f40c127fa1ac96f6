// vudadi-batch: the calculation run of the estimating program over projects of a server root,
// unattended and without any window. See batch_command.h for the command line.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "estimator/app/batch/batch_command.h"
#include "estimator/app/batch/program_steps.h"

int main(int argc, char** argv) {
  using namespace estimator::app::batch;
  std::vector<std::string> args(argv + 1, argv + argc);
  estimator::shell::run::StepRegistry steps;
  registerProgramSteps(steps);
  BatchIo io{std::cin, std::cout, std::cerr, std::nullopt};
  if (const char* pw = std::getenv("VUDADI_PASSWORD")) io.envPassword = std::string(pw);
  return runBatch(args, io, steps);
}
