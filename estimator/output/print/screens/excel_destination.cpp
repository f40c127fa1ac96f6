#include "estimator/output/print/screens/excel_destination.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "estimator/output/excel/excel_output.h"
#include "estimator/output/excel/report_template.h"
#include "estimator/output/print/choice_rules.h"
#include "estimator/output/print/print_settings.h"
#include "estimator/shell/help/help_open.h"
#include "ui/services/dialog_service.h"
#include "estimator/shell/db_objects.h"

namespace estimator::output::print::screens {

namespace fs = std::filesystem;

bool runExcelDestination(ExcelDestination& d, PrintState& state) {
  try {
    if (Prt_Read(d.project, d.names, d.guide, d.prompt, state) == ReadOutcome::NoRow) return false;
    // A workbook has no sheet for the other reports, whatever the stored row says.
    for (int code = 0; code < kReportCount; ++code)
      if (!isExcelReport(code)) state.settings.flags[static_cast<std::size_t>(code)] = false;
    const auto& flags = state.settings.flags;
    if (std::none_of(flags.begin(), flags.end(), [](bool b) { return b; })) return false;
    // The project's own name, without the database prefix.
    const std::string name = d.projectDbName.rfind("Q80_", 0) == 0 ? d.projectDbName.substr(4) : d.projectDbName;
    const fs::path folder =
        d.proposedFolder.empty() ? fs::path(ui::defaultStartFolder().toStdU16String()) : d.proposedFolder;
    const fs::path proposed = folder / fs::path(reinterpret_cast<const char8_t*>((name + ".xlsx").c_str()));
    const QString chosen = d.chooseFile ? d.chooseFile(QString::fromStdString(proposed.string())) : QString();
    if (chosen.isNull()) return false;  // cancelled
    if (chosen.isEmpty()) {
      d.prompt.show({"", "ファイル名を入力してください", shell::PromptIcon::None});
      return false;
    }
    const std::string typed = chosen.toStdString();
    const fs::path out = excel::completeWorkbookPath(typed);
    // The dialog asked about replacing the name as typed; a name completed after it closed is
    // another file, asked about here.
    if (out != fs::path(reinterpret_cast<const char8_t*>(typed.c_str())) && fs::exists(out) &&
        d.prompt.show({"印刷", out.string() + " は既に存在します。\n上書きしますか？", shell::PromptIcon::Exclamation,
                       shell::PromptButtons::YesNo, shell::PromptAnswer::No}) != shell::PromptAnswer::Yes)
      return false;
    fs::path templateFile;
    try {
      templateFile = excel::ensureTemplate(d.dataFolder);
    } catch (const std::exception& e) {
      d.prompt.show({"", "テンプレートファイルのコピーに失敗しました", shell::PromptIcon::None});
      d.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", shell::errorText(e), shell::PromptIcon::Critical});
      return false;
    }
    std::function<bool(const std::string&)> step = d.step;
    std::function<bool()> goingOn;
    bool begun = false;
    if (!step && d.progress) {
      d.progress->setCancelFlag(0);
      d.progress->begin(" ", static_cast<int>(std::count(flags.begin(), flags.end(), true)), true);
      begun = true;
      step = [&d, first = true](const std::string& caption) mutable {
        if (!first) d.progress->step();
        first = false;
        if (!caption.empty()) d.progress->item(caption);
        return d.progress->cancelFlag() == 0;
      };
      // within a long report: the window kept alive and its "中止" seen at the next line
      goingOn = [&d] {
        QCoreApplication::processEvents();
        return d.progress->cancelFlag() == 0;
      };
    }
    const auto o = excel::writeWorkbook(d.project, d.names, state, Get_Title(d.project), d.prompt, templateFile, out, step, goingOn);
    if (begun) d.progress->end();
    switch (o.kind) {
      case excel::ExcelOutcome::Kind::Written:
        // Where the workbook went is said; it is opened only when the user asks, and one the
        // desktop cannot open (no program for a workbook) is said with its path, as the manual is.
        if (d.prompt.show({"印刷", "Excelファイルを書き出しました。\n" + out.string() + "\n\nこのファイルを開きますか？",
                           shell::PromptIcon::Information, shell::PromptButtons::YesNo, shell::PromptAnswer::No}) ==
            shell::PromptAnswer::Yes) {
          const std::u8string name = out.filename().u8string();
          shell::help::openOrSayWhere(out, d.open, d.prompt, "印刷",
                                      "Excelファイル「" + std::string(name.begin(), name.end()) +
                                          "」を開けませんでした。表計算のプログラムで次のファイルを開いてください。");
        }
        return true;
      case excel::ExcelOutcome::Kind::Nothing:
        if (!o.message.empty()) d.prompt.show({"", o.message, shell::PromptIcon::None});
        return false;
      case excel::ExcelOutcome::Kind::Cancelled:
        return false;
      case excel::ExcelOutcome::Kind::Failed:
        d.prompt.show({"印刷", o.message, shell::PromptIcon::Critical});
        return false;
    }
  } catch (const std::exception& e) {
    d.prompt.show({"印刷", shell::errorText(e), shell::PromptIcon::Critical});
  }
  return false;
}

QString chooseWorkbookFile(const QString& proposed) {
  const QFileInfo at(proposed);
  return ui::dialogs().saveFile(
      {QString(), at.absolutePath(), at.fileName(), QStringLiteral("EXCELファイル (*.XLSX)|*.XLSX"), nullptr});
}

}  // namespace estimator::output::print::screens
