#include "estimator/app/batch/print/batch_print.h"

#include "estimator/output/print/report_codes.h"
#include "estimator/output/print/screens/print_outputs.h"
#include "estimator/project/connection_state.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/guide/guide_settings.h"
#include "platform/progress/progress_sink.h"

namespace estimator::app::batch::print {

namespace {

// Passes every box on and remembers whether one told of a failure: the run ends quietly only
// when there was nothing to print.
class WatchingPrompt : public shell::UserPrompt {
 public:
  explicit WatchingPrompt(shell::UserPrompt& to) : to_(to) {}
  shell::PromptAnswer show(const shell::Prompt& p) override {
    if (p.icon == shell::PromptIcon::Critical || p.icon == shell::PromptIcon::Exclamation) failed = true;
    return to_.show(p);
  }
  bool failed = false;

 private:
  shell::UserPrompt& to_;
};

}  // namespace

std::string printProjectToPdf(platform::db::Connection& project, platform::db::Catalogue& catalogue, shell::UserPrompt& prompt,
                              const std::filesystem::path& pdf, const output::print::BuilderRegistry& builders) {
  shell::element_names::ElementNames names;
  try {
    names.Bui_TableLoad(project, [&catalogue] { return catalogue.open(std::string(project::kNameMaster)); });
  } catch (const std::exception& e) {
    prompt.dbError(e);
    return "failed";
  }
  // No screen: the guide file's zoom and colours do not reach a document.
  shell::guide::GuideSettings guide(std::filesystem::path{});
  platform::progress::NullProgress progress;
  output::print::PrintState state;
  WatchingPrompt watching(prompt);
  output::print::PrintEnv env{project, names, guide, watching, progress, builders,
                              [&catalogue] { return catalogue.open(std::string(project::kNameMaster)); }};
  QString error;
  if (output::print::screens::printBatchToPdf(env, state, QString::fromStdString(pdf.string()), &error)) {
    if (state.leftOut.empty()) return "printed";
    // Less than asked: the document holds the others, and the batch says so.
    std::string names;
    for (int code : state.leftOut) names += "「" + output::print::reportName(code) + "」";
    prompt.show({"印刷", "印刷しなかった帳票があります: " + names, shell::PromptIcon::Exclamation});
    return "printed-in-part";
  }
  if (!error.isEmpty()) prompt.show({"印刷", error.toStdString(), shell::PromptIcon::Critical});
  return error.isEmpty() && !watching.failed ? "nothing-printed" : "failed";
}

}  // namespace estimator::app::batch::print
