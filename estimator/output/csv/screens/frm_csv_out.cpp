/*
 * Lets the user pick one report, its options and a path, and writes that report as CSV. The
 * widgets themselves hold the choice: chosen() and options() read them when write() needs them.
 * write() checks both names, completes the path, asks before overwriting, then calls
 * writeCsvReport and shows the outcome without closing the dialog. The output folder passes from
 * one use to the next through PATH in the settings file, which the constructor reads and done()
 * writes.
 */
#include "estimator/output/csv/screens/frm_csv_out.h"

#include "estimator/output/csv/screens/export_dialog_parts.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::output::csv::screens {

namespace {

constexpr const char* kSection = "RCCSVOUT";
constexpr const char* kDefaultFile = "RCDATA.CSV";

using shell::window_helpers::qt;
using shell::window_helpers::s8;

}  // namespace

Frm_CSV_OUT::Frm_CSV_OUT(CsvDialogContext context, QWidget* parent) : QDialog(parent), ctx_(std::move(context)) {
  setObjectName(QStringLiteral("Frm_CSV_OUT"));
  setWindowTitle(QStringLiteral("ＣＳＶ出力"));
  auto* top = new QVBoxLayout(this);

  const ExportFileRows files = exportFileRows(this, QStringLiteral("出力ﾌｧｲﾙ名"), ctx_.projectFileName, true);
  imText1 = files.project;
  imText2 = files.output;
  Command2 = files.browse;
  top->addLayout(files.grid);

  auto* reports = new QGroupBox(QStringLiteral("ＣＳＶの選択"), this);
  reports->setObjectName(QStringLiteral("Frame1"));
  auto* grid = new QGridLayout(reports);
  // The buttons fill columns of seven from the top: report 9 lands in row 9 % 7 = 2 of column 9 /
  // 7 = 1.
  constexpr int kRows = 7;
  for (int i = 0; i < kCsvReportCount; ++i) {
    auto* b = new QRadioButton(qt(csvReportName(i)), reports);
    b->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    // a report without a writer yet is shown, not offered
    b->setEnabled(csvReportAvailable(i));
    grid->addWidget(b, i % kRows, i / kRows);
    Option1[static_cast<std::size_t>(i)] = b;
  }
  // Radio buttons under one parent exclude each other, so after this check one of them is on and
  // chosen() has an answer before the first click.
  Option1[0]->setChecked(true);
  top->addWidget(reports);

  auto* opts = new QGroupBox(QStringLiteral("オプション"), this);
  opts->setObjectName(QStringLiteral("Frame9"));
  auto* og = new QGridLayout(opts);
  const std::array<const char*, 7> captions{"計算書 鉄筋計算式印刷", "計算書 歩掛印刷",     "階記号別 同一記号集計",
                                            "計算書 ＩＤ印刷",       "階別部位別 RCPC混在", "計算書 躯体区分別印刷",
                                            "躯体区分合計印刷"};
  for (std::size_t i = 0; i < captions.size(); ++i) {
    Check3[i] = new QCheckBox(QString::fromUtf8(captions[i]), opts);
    Check3[i]->setObjectName(QStringLiteral("Check3(%1)").arg(i));
  }
  Check4 = new QCheckBox(QStringLiteral("t"), opts);
  Check4->setObjectName(QStringLiteral("Check4"));
  // Check4 stands in brackets beside Check3[1]; the two share one grid cell through a row of their
  // own.
  auto* rate = new QHBoxLayout;
  rate->addWidget(Check3[1]);
  rate->addWidget(new QLabel(QStringLiteral("("), opts));
  rate->addWidget(Check4);
  rate->addWidget(new QLabel(QStringLiteral(")"), opts));
  rate->addStretch();
  og->addWidget(Check3[0], 0, 0);
  og->addLayout(rate, 0, 1);
  og->addWidget(Check3[2], 1, 0);
  og->addWidget(Check3[3], 1, 1);
  og->addWidget(Check3[4], 2, 0);
  og->addWidget(Check3[5], 2, 1);
  og->addWidget(Check3[6], 3, 0);
  top->addWidget(opts);

  top->addLayout(okCancelRow(this, Command3, Command4));

  connect(Command2, &QPushButton::clicked, this, [this] { choose(); });
  connect(Command3, &QPushButton::clicked, this, [this] { write(); });

  // the folder of the last file, else the data folder
  std::string folder;
  // An unreadable settings file, a missing key and an empty value all leave folder empty, which
  // selects the data folder below.
  try {
    folder = platform::config::IniFile(ctx_.iniFile).find(kSection, "PATH").value_or("");
  } catch (const std::exception&) {
  }
  // The stored folder ends in its separator, because done() keeps what folderPart() returns; the
  // file name can be appended directly. The data folder is a path and gets its separator from the
  // / operator.
  imText2->setText(folder.empty() ? qt((ctx_.dataFolder / kDefaultFile).string()) : qt(folder + kDefaultFile));
}

int Frm_CSV_OUT::chosen() const {
  for (int i = 0; i < kCsvReportCount; ++i)
    if (Option1[static_cast<std::size_t>(i)]->isChecked()) return i;
  // Reached only when no button is checked; report 0 stands in.
  return 0;
}

CsvOptions Frm_CSV_OUT::options() const {
  const auto on = [](const QCheckBox* b) { return b->isChecked() ? 1 : 0; };
  // The values fill CsvOptions by position, and that order is not the order of the boxes: Check4
  // comes third, between Check3[1] and Check3[2]. A swap would still compile, as each value is a
  // plain 1 or 0.
  return {on(Check3[0]), on(Check3[1]), on(Check4), on(Check3[2]), on(Check3[3]), on(Check3[4]), on(Check3[5]), on(Check3[6])};
}

void Frm_CSV_OUT::choose() {
  const std::string current = s8(imText2->text());
  std::string folder = folderPart(current);
  std::error_code ec;
  // A bare file name has no folder part, and a typed folder may not exist; the file dialog then
  // starts in the data folder.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) folder = ctx_.dataFolder.string();
  const QString picked = ui::dialogs().saveFile(
      {QStringLiteral("CSVﾌｧｲﾙ"), qt(folder), imText2->text(), QStringLiteral("出力ﾌｧｲﾙ(*.csv)|*.csv"), this});
  if (!picked.isEmpty()) imText2->setText(picked);
}

void Frm_CSV_OUT::write() {
  // Tested before the path is completed, so that an empty box gets this message and not the one
  // from completeCsvPath.
  if (imText1->text().trimmed().isEmpty() || imText2->text().trimmed().isEmpty()) {
    ui::messages().show({QString(), QStringLiteral("ファイル名を入力してください。"), ui::Icon::Exclamation});
    return;
  }
  const CompletedPath path = completeCsvPath(s8(imText2->text()), ctx_.dataFolder);
  if (!path.path) {
    ui::messages().show({QString(), qt(path.message), ui::Icon::Information});
    return;
  }
  std::error_code ec;
  if (std::filesystem::exists(*path.path, ec) &&
      ui::messages().show({QString(), QStringLiteral("このﾌｧｲﾙは存在します。上書きしますか"), ui::Icon::Question,
                           ui::Buttons::YesNo, ui::Answer::No}) != ui::Answer::Yes)
    return;
  // the old file stays until the new one is complete
  const int index = chosen();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const CsvOutcome o = writeCsvReport(ctx_.project, ctx_.names, index, options(), *path.path);
  // Must come before the messages below, which would otherwise appear under the wait cursor.
  QApplication::restoreOverrideCursor();
  switch (o.kind) {
    case CsvOutcome::Kind::Written:
      ui::messages().show({QString(), QStringLiteral("ＣＳＶファイル出力終了")});
      break;
    case CsvOutcome::Kind::Nothing:
      ui::messages().show({QString(), QStringLiteral("出力するデータがありません。"), ui::Icon::Information});
      break;
    case CsvOutcome::Kind::Failed:
      // A failure with request set is shown without an icon, any other as critical.
      ui::messages().show({QString(), qt(o.message), o.request ? ui::Icon::None : ui::Icon::Critical});
      break;
  }
}

// Accepting and rejecting both end here, so the folder is kept after a cancel as well. It is taken
// from the box as it stands, whether or not a file was written; a bare name has no folder and
// leaves the setting alone.
void Frm_CSV_OUT::done(int result) {
  const std::string folder = folderPart(s8(imText2->text()));
  if (!folder.empty()) {
    try {
      platform::config::IniFile(ctx_.iniFile).write(kSection, "PATH", folder);
    } catch (const std::exception&) {
      // a settings file that cannot be written keeps the folder it had
    }
  }
  // Hides the dialog and ends exec(), so it must run even when the settings could not be written.
  QDialog::done(result);
}

}  // namespace estimator::output::csv::screens
