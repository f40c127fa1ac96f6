#include "estimator/app/batch/batch_export.h"

#include "estimator/output/csv/csv_export.h"
#include "estimator/output/csv/list_dump.h"
#include "estimator/output/meridan/export_run.h"
#include "estimator/project/connection_state.h"
#include "estimator/shell/element_names/element_names.h"

namespace estimator::app::batch {

std::string exportProject(platform::db::Connection& project, platform::db::Catalogue& catalogue, shell::UserPrompt& prompt,
                          const ExportRequest& request) {
  if (request.kind == ExportRequest::Kind::List) {
    bool failed = false;
    for (const auto& t : output::csv::listTables()) {
      const std::string message = output::csv::dumpListTable(project, request.project, t, request.out);
      if (message.empty()) continue;
      prompt.show({"", message, shell::PromptIcon::Critical});
      failed = true;
    }
    return failed ? "failed" : "listed";
  }
  if (request.kind == ExportRequest::Kind::Meridan) {
    output::meridan::ExportOptions options;
    options.version = request.number == 2 ? output::meridan::Version::V2 : output::meridan::Version::V7;
    const auto o = output::meridan::writeMeridanFile(project, options, request.out, prompt);
    if (o.written) return "written";
    prompt.show({"", o.message, shell::PromptIcon::Critical});
    return "failed";
  }
  if (request.kind != ExportRequest::Kind::Csv) {
    prompt.show({"", "this export is not available in this program", shell::PromptIcon::Critical});
    return "failed";
  }
  shell::element_names::ElementNames names;
  try {
    names.Bui_TableLoad(project, [&catalogue] { return catalogue.open(std::string(project::kNameMaster)); });
  } catch (const std::exception& e) {
    prompt.dbError(e.what());
    return "failed";
  }
  const auto o = output::csv::writeCsvReport(project, names, request.number, {}, request.out);
  switch (o.kind) {
    case output::csv::CsvOutcome::Kind::Written:
      return "written";
    case output::csv::CsvOutcome::Kind::Nothing:
      return "nothing-written";
    case output::csv::CsvOutcome::Kind::Failed:
      break;
  }
  prompt.show({"", o.message, shell::PromptIcon::Critical});
  return "failed";
}

}  // namespace estimator::app::batch
