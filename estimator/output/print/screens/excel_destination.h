#pragma once
// The print settings' output "Excel": the stored settings read, the save dialog (default
// "<project name>.xlsx" in the folder the program's file dialogs start in: the one last chosen in
// any of them, else the user's home folder; a typed .xls made .xlsx), the workbook written from
// the template; a message says where it was written and asks whether to open it in the desktop's
// spreadsheet (No unless chosen; one the desktop cannot open is said, with its path). A cancel, a
// refusal or a failure leaves any old file of that name as it was.
#include <QString>
#include <filesystem>
#include <functional>

#include "estimator/output/print/print_state.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/guide/guide_settings.h"
#include "estimator/shell/help/help_open.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::output::print::screens {

struct ExcelDestination {
  platform::db::Connection& project;
  const shell::element_names::ElementNames& names;
  const shell::guide::GuideSettings& guide;
  shell::UserPrompt& prompt;
  std::filesystem::path dataFolder;   // the template
  std::string projectDbName;          // "Q80_" + the project's name: the proposed file's name
  // The save dialog: the chosen path, "" when cancelled.
  std::function<QString(const QString& proposed)> chooseFile;
  // Opens the written workbook (when the user says Yes to the question); false when the desktop
  // could not.
  shell::help::DocumentOpener open;
  // Told each report's caption, and "" after the last report; false cancels.
  std::function<bool(const std::string&)> step;
  // Without step: the progress form, a step a ticked report, its "中止" cancelling after the
  // report it is on.
  platform::progress::ProgressSink* progress = nullptr;
  // Where the file is proposed; empty: where the program's file dialogs start (ui::defaultStartFolder).
  std::filesystem::path proposedFolder{};
};

// The run; true when a workbook was written.
bool runExcelDestination(ExcelDestination& d, PrintState& state);

// The save dialog (the program's dialog service, so the folder chosen is where the next dialog
// starts). The program opens the workbook with the desktop's launcher (ui::openWithDesktop).
QString chooseWorkbookFile(const QString& proposed);

}  // namespace estimator::output::print::screens
