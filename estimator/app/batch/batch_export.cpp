#include "estimator/app/batch/batch_export.h"

#include "estimator/output/csv/csv_export.h"
#include "estimator/project/convert/old_project_export.h"
#include "estimator/output/csv/list_dump.h"
#include "estimator/output/excel/excel_output.h"
#include "estimator/output/print/print_settings.h"
#include "estimator/output/meridan/export_run.h"
#include "estimator/project/connection_state.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/config/user_settings.h"
#include "platform/progress/progress_sink.h"
#include "estimator/shell/db_objects.h"

namespace estimator::app::batch {

namespace {

// The reports ticked in the stored print settings, in their fixed order, into the workbook.
std::string exportWorkbook(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                           shell::UserPrompt& prompt, const ExportRequest& request) {
  output::print::PrintState state;
  try {
    // no screen: the guide file's zoom does not matter here
    shell::guide::GuideSettings guide(std::filesystem::path{});
    if (output::print::Prt_Read(project, names, guide, prompt, state) == output::print::ReadOutcome::NoRow)
      return "nothing-written";
    state.batch = 0;
    state.projectFileName = request.project;
    const auto templateFile = output::excel::ensureTemplate(platform::config::defaultDataFolder());
    const auto o = output::excel::writeWorkbook(project, names, state, output::print::Get_Title(project), prompt, templateFile,
                                                output::excel::completeWorkbookPath(request.out.string()));
    if (o.kind == output::excel::ExcelOutcome::Kind::Written) return "written";
    if (o.kind == output::excel::ExcelOutcome::Kind::Nothing) return "nothing-written";
    if (!o.message.empty()) prompt.show({"", o.message, shell::PromptIcon::Critical});
  } catch (const std::exception& e) {
    prompt.show({"", shell::errorText(e), shell::PromptIcon::Critical});
  }
  return "failed";
}

}  // namespace

std::string exportProject(platform::db::Connection& project, platform::db::Catalogue& catalogue, shell::UserPrompt& prompt,
                          const ExportRequest& request) {
  if (request.kind == ExportRequest::Kind::OldVersion) {
    // A file of the name is replaced, as the other exports replace theirs.
    const project::convert::ExportRequest r{project::convert::workNameOf(request.number), request.project, request.out,
                                            request.name.empty() ? project::convert::proposedOutputName(request.project) : request.name,
                                            false};
    platform::progress::NullProgress progress;
    project::convert::ExportEnvironment env{project, request.writeTemplate, prompt, progress};
    project::convert::OldExportLeftOut leftOut;
    if (project::convert::Bukken_ConvOut(r, env, &leftOut) != 0) return "failed";
    // Written all the same: the old layout has no place for them, as the screen's end message says.
    if (!leftOut.empty()) prompt.show({"", leftOut.text(), shell::PromptIcon::Exclamation});
    return "written";
  }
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
    // The batch has no tick for the exterior works: a calculated project that has them writes
    // them, one that has none writes the building alone and says there is nothing more to write
    // (not that it needs a calculation).
    try {
      options.exterior = !project.query("SELECT 1 FROM 外構部材別集計 LIMIT 1").empty();
    } catch (const std::exception&) {
      options.exterior = false;  // a project of a version without the table
    }
    if (!options.exterior) prompt.show({"", "外構部材別集計に出力するデータはありません（外構なし）。", shell::PromptIcon::Information});
    if (request.handSheet) {
      // the dialog offers the sheets of the list that have a name
      bool named = false;
      try {
        for (const auto r : project.query("SELECT 名称 FROM 手拾い一覧 WHERE キー = ?1", {platform::db::Value{static_cast<std::int64_t>(request.handSheet)}}))
          named = named || platform::db::asText(r[0]).find_first_not_of(' ') != std::string::npos;
      } catch (const std::exception& e) {
        prompt.dbError(e);
        return "failed";
      }
      if (!named) {
        prompt.show({"", "手拾いシート " + std::to_string(request.handSheet) + " は手拾い一覧に名称がありません。", shell::PromptIcon::Critical});
        return "failed";
      }
      options.handSheet = request.handSheet;
    }
    const auto o = output::meridan::writeMeridanFile(project, options, request.out, prompt);
    if (o.written) return "written";
    prompt.show({"", o.message, shell::PromptIcon::Critical});
    return "failed";
  }
  shell::element_names::ElementNames names;
  try {
    names.Bui_TableLoad(project, [&catalogue] { return catalogue.open(std::string(project::kNameMaster)); });
  } catch (const std::exception& e) {
    prompt.dbError(e);
    return "failed";
  }
  if (request.kind == ExportRequest::Kind::Excel) return exportWorkbook(project, names, prompt, request);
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
