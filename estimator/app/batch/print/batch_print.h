#pragma once
// The printing of vudadi-batch print: the reports chosen in the print settings of an open project,
// as one batch document written to a PDF file, with no window. The builders are the program's.
#include <filesystem>
#include <string>

#include "estimator/output/print/print_run.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"

namespace estimator::app::batch::print {

// "printed", "nothing-printed" (nothing chosen, or no chosen report had data) or "failed" (why
// on the prompt). The element names come from the project (made from the name master when the
// project lacks them); the document is written beside and renamed, so a failed print leaves none.
std::string printProjectToPdf(platform::db::Connection& project, platform::db::Catalogue& catalogue, shell::UserPrompt& prompt,
                              const std::filesystem::path& pdf, const output::print::BuilderRegistry& builders);

}  // namespace estimator::app::batch::print
