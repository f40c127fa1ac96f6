// vudadi-batch: the calculation run and the printing of the estimating program over projects of
// a server root, unattended and without any window. See batch_command.h for the command line.
#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "estimator/app/batch/batch_command.h"
#include "estimator/app/batch/print/batch_print.h"
#include "estimator/app/program_steps.h"
#include "estimator/output/reports/register_builders.h"

int main(int argc, char** argv) {
  using namespace estimator::app::batch;
  std::vector<std::string> args(argv + 1, argv + argc);
  estimator::shell::run::StepRegistry steps;
  estimator::app::registerProgramSteps(steps);
  BatchIo io{std::cin, std::cout, std::cerr, takePasswordFromEnvironment()};

  // The report builders the program has, registered as in the program's print screens.
  estimator::output::print::BuilderRegistry builders;
  estimator::output::reports::registerBuilders(builders);
  // Pages are drawn without a display: the application object only when printing.
  std::unique_ptr<QApplication> app;
  PrintProject print = [&](platform::db::Connection& project, platform::db::Catalogue& catalogue, estimator::shell::UserPrompt& prompt,
                           const std::filesystem::path& pdf) {
    if (!app) {
      if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
      static int qtArgc = 1;
      static char name[] = "vudadi-batch";
      static char* qtArgv[] = {name, nullptr};
      app = std::make_unique<QApplication>(qtArgc, qtArgv);
    }
    return print::printProjectToPdf(project, catalogue, prompt, pdf, builders);
  };
  return runBatch(args, io, steps, print);
}
