/*
 * Asks for a file name and writes the totals of one sheet to it. The constructor fills the path
 * box, choose() may replace its text, and write() reads the box afresh, so typed and picked paths
 * pass the same checks. write() completes the path, confirms an overwrite, writes under a wait
 * cursor and reports the outcome. The dialog closes when the file is written or there is nothing
 * to write; it stays open when the path is refused, the overwrite is declined or the writing
 * fails.
 */
#include "estimator/output/csv/screens/form_dk_bui_csv.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "estimator/output/csv/csv_export.h"
#include "estimator/output/csv/hand_takeoff_csv.h"
#include "estimator/output/csv/screens/export_dialog_parts.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::output::csv::screens {

Form_DkBuiCSV::Form_DkBuiCSV(HandTakeoffCsvContext context, int sheet, QWidget* parent)
    : QDialog(parent), ctx_(std::move(context)), sheet_(sheet) {
  setObjectName(QStringLiteral("Form_DkBuiCSV"));
  setWindowTitle(QStringLiteral("部位別集計ＣＳＶ出力"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  auto* label = new QLabel(QStringLiteral("出力ﾌｧｲﾙ名"), this);
  label->setObjectName(QStringLiteral("Label2"));
  imText2 = new QLineEdit(QString::fromStdString((ctx_.dataFolder / kHandTakeoffCsvName).string()), this);
  imText2->setObjectName(QStringLiteral("imText2"));
  imText2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"*;<>?|]*")), imText2));
  imText2->setMinimumWidth(420);
  Command2 = new QPushButton(QStringLiteral("参照"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  grid->addWidget(label, 0, 0);
  grid->addWidget(imText2, 0, 1);
  grid->addWidget(Command2, 0, 2);
  grid->setColumnStretch(1, 1);
  top->addLayout(grid);
  top->addLayout(okCancelRow(this, Command3, Command4));
  connect(Command2, &QPushButton::clicked, this, [this] { choose(); });
  connect(Command3, &QPushButton::clicked, this, [this] { write(); });
}

// Blocks until the dialog closes: Accepted comes from write(), Rejected from cancel.
int Form_DkBuiCSV::display(HandTakeoffCsvContext context, int sheet, QWidget* parent) {
  Form_DkBuiCSV dialog(std::move(context), sheet, parent);
  return dialog.exec();
}

void Form_DkBuiCSV::choose() {
  const QString picked = ui::dialogs().saveFile({QStringLiteral("CSVﾌｧｲﾙ"), QString::fromStdString(ctx_.dataFolder.string()), QString::fromUtf8(kHandTakeoffCsvName),
                                                 QStringLiteral("出力ﾌｧｲﾙ(*.csv)|*.csv"), this});
  // An empty answer means nothing was picked, and the box keeps its text.
  if (!picked.isEmpty()) imText2->setText(picked);
}

void Form_DkBuiCSV::write() {
  const CompletedPath path = completeCsvPath(imText2->text().toStdString(), ctx_.dataFolder);
  if (!path.path) {
    // The message is the same source either way; only the icon tells an empty box from a path
    // refused for another reason.
    const bool empty = imText2->text().trimmed().isEmpty();
    ui::messages().show({QString(), QString::fromStdString(path.message), empty ? ui::Icon::Exclamation : ui::Icon::Information});
    return;
  }
  std::error_code ec;
  // With ec, exists() answers false instead of throwing when the path cannot be examined, so no
  // question is asked then.
  if (std::filesystem::exists(*path.path, ec) &&
      ui::messages().show({QString(), QStringLiteral("このﾌｧｲﾙは存在します。上書きしますか"), ui::Icon::Question, ui::Buttons::YesNo,
                           ui::Answer::No}) != ui::Answer::Yes)
    return;
  // the old file stays until the new one is complete
  setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const CsvOutcome o = writeHandTakeoffCsv(ctx_.project, sheet_, *path.path);
  // Restored before the outcome is shown, or the message box would keep the wait cursor.
  QApplication::restoreOverrideCursor();
  setEnabled(true);
  switch (o.kind) {
    case CsvOutcome::Kind::Written:
      ui::messages().show({QString(), QStringLiteral("ＣＳＶファイル出力終了")});
      accept();
      break;
    // Another path would not bring data, so the dialog closes here too.
    case CsvOutcome::Kind::Nothing:
      ui::messages().show({QString(), QStringLiteral("出力するデータがありません。"), ui::Icon::Information});
      accept();
      break;
    case CsvOutcome::Kind::Failed:
      // the dialog stays open: another path or a mended sheet can be tried
      ui::messages().show({QStringLiteral("エラーメッセージ"), QString::fromStdString(o.message), ui::Icon::Critical});
      break;
  }
}

}  // namespace estimator::output::csv::screens
