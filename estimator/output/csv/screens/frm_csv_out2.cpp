/*
 * Dumps the ticked tables of a project into a folder, one file for each. listTables() drives both
 * ends: tickFrame() builds the boxes from it, and write() walks it again to see which are ticked.
 * Numbers below 100 belong to Check1 and those from 100 to Check2. write() checks the project name
 * and the folder, opens a connection for this run and passes each ticked table to dumpListTable,
 * where a non-empty answer is an error text to show.
 */
#include "estimator/output/csv/screens/frm_csv_out2.h"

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
#include "estimator/shell/db_objects.h"

namespace estimator::output::csv::screens {

namespace {

using shell::window_helpers::qt;

// A frame of tick boxes with its 全選択 / 全解除 buttons.
template <std::size_t N>
QGroupBox* tickFrame(QWidget* parent, const QString& name, const QString& title, const QString& boxName, int firstNumber,
                     std::array<QCheckBox*, N>& boxes, int rows) {
  auto* frame = new QGroupBox(title, parent);
  frame->setObjectName(name);
  auto* layout = new QVBoxLayout(frame);
  auto* grid = new QGridLayout;
  std::size_t i = 0;
  for (const ListTable& t : listTables()) {
    // The array size sets the range: with firstNumber 100 and 19 boxes, the frame takes the
    // numbers 100 to 118.
    if (t.number < firstNumber || t.number >= firstNumber + static_cast<int>(N)) continue;
    auto* b = new QCheckBox(QString::fromUtf8(t.caption), frame);
    b->setObjectName(QStringLiteral("%1(%2)").arg(boxName).arg(i));
    // Filled column by column: with 10 rows, box 12 goes to row 2 of column 1.
    grid->addWidget(b, static_cast<int>(i) % rows, static_cast<int>(i) / rows);
    // The index is counted here, while write() computes it from the table number. Both meet the
    // same box only if listTables() holds each range in ascending order without gaps.
    boxes[i++] = b;
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  for (const bool on : {true, false}) {
    auto* button = new QPushButton(on ? QStringLiteral("全選択") : QStringLiteral("全解除"), frame);
    // boxes is held by reference, so it must be there for as long as the buttons can be clicked;
    // the callers pass member arrays of the dialog that owns the frame. The flag is copied, as the
    // loop variable ends with each pass.
    QObject::connect(button, &QPushButton::clicked, frame, [&boxes, on] {
      for (QCheckBox* b : boxes) b->setChecked(on);
    });
    buttons->addWidget(button);
  }
  buttons->addStretch();
  layout->addLayout(buttons);
  return frame;
}

}  // namespace

Frm_CSV_OUT2::Frm_CSV_OUT2(ListDialogContext context, QWidget* parent) : QDialog(parent), ctx_(std::move(context)) {
  setObjectName(QStringLiteral("Frm_CSV_OUT2"));
  setWindowTitle(QStringLiteral("リストＣＳＶ出力"));
  auto* top = new QVBoxLayout(this);
  // false leaves out the file name validator, as this box holds a folder.
  const ExportFileRows files = exportFileRows(this, QStringLiteral("出力先ﾌｫﾙﾀﾞ"), ctx_.projectFileName, false);
  imText1 = files.project;
  imText2 = files.output;
  imText2->setText(qt(ctx_.dataFolder.string()));
  QPushButton* browse = files.browse;
  top->addLayout(files.grid);
  auto* frames = new QHBoxLayout;
  frames->addWidget(tickFrame(this, QStringLiteral("Frame1"), QStringLiteral("ＣＳＶの選択"), QStringLiteral("Check1"), 0, Check1, 7));
  frames->addWidget(tickFrame(this, QStringLiteral("Frame2"), QStringLiteral("計算後"), QStringLiteral("Check2"), 100, Check2, 10));
  top->addLayout(frames);
  top->addLayout(okCancelRow(this, Command3, Command4));
  connect(browse, &QPushButton::clicked, this, [this] { choose(); });
  connect(Command3, &QPushButton::clicked, this, [this] { write(); });
}

void Frm_CSV_OUT2::choose() {
  const QString folder = ui::dialogs().chooseFolder(QStringLiteral("ﾌｫﾙﾀﾞを選択してください"), imText2->text(), this);
  if (!folder.isEmpty()) imText2->setText(folder);
}

void Frm_CSV_OUT2::write() {
  if (imText1->text().trimmed().isEmpty()) {
    ui::messages().show({QString(), QStringLiteral("ファイル名を入力してください。"), ui::Icon::Exclamation});
    return;
  }
  if (imText2->text().trimmed().isEmpty()) {
    ui::messages().show({QString(), QStringLiteral("出力先フォルダを選択してください。"), ui::Icon::Exclamation});
    return;
  }
  const std::filesystem::path folder = imText2->text().trimmed().toStdString();
  std::error_code ec;
  // A folder that is missing or cannot be examined is refused; it is not created.
  if (!std::filesystem::is_directory(folder, ec)) {
    ui::messages().show({QString(), QStringLiteral("出力先フォルダを選択してください。"), ui::Icon::Exclamation});
    return;
  }
  // Declared outside the try so that it can be used after it; the connection is released on every
  // return.
  std::unique_ptr<platform::db::Connection> conn;
  try {
    conn = std::make_unique<platform::db::Connection>(ctx_.openProject());
  } catch (const std::exception& e) {
    ui::messages().show({QString(), QString::fromStdString(shell::errorText(e)), ui::Icon::Exclamation});
    return;
  }
  // Number 5 reads Check1[5] and number 103 reads Check2[3], so numbers must stay within 0 to 13
  // and 100 to 118.
  const auto ticked = [this](const ListTable& t) {
    return t.number < 100 ? Check1[static_cast<std::size_t>(t.number)]->isChecked()
                          : Check2[static_cast<std::size_t>(t.number - 100)]->isChecked();
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const ListTable& t : listTables()) {
    if (!ticked(t)) continue;
    const std::string message = dumpListTable(*conn, ctx_.projectFileName, t, folder);
    if (!message.empty()) {
      // Override cursors stack. Lifting this one for the message and setting it again keeps
      // exactly one for the restore after the loop.
      QApplication::restoreOverrideCursor();
      ui::messages().show({QString(), qt(message), ui::Icon::Exclamation});
      QApplication::setOverrideCursor(Qt::WaitCursor);
    }
  }
  QApplication::restoreOverrideCursor();
  // Marks the end of the run, also when a table failed or none was ticked.
  ui::messages().show({QString(), QStringLiteral("CSV出力終了")});
}

}  // namespace estimator::output::csv::screens
