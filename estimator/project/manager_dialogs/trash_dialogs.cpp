/*
 * Shows the trash in two dialogs that share one reader, readTrashOrSay, and differ in how they act
 * on it. The restore dialog works on the single active row, passes its name to the restore
 * operation and closes unless the project was in use. The delete dialog works on the ticked rows,
 * turns their names back into the entries it read, deletes those and stays open with a fresh list.
 * In both, Mst_Read_Proc() runs at the end of the constructor, once the grid exists.
 */
#include "estimator/project/manager_dialogs/trash_dialogs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/project/file_error_text.h"
#include "estimator/project/manager_dialogs/grid_styles.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::project::manager_dialogs {

namespace {

using shell::window_helpers::qt;

// Short lists are padded to this: 3 projects show 12 rows, 20 show 20. The blank rows can be
// clicked too, so the code acting on a row has to expect one without a name.
constexpr int kTrashListMinimumRows = 12;

// The trash's projects; a trash that cannot be read lists none and says why in the user's words.
std::vector<operations::TrashEntry> readTrashOrSay(const operations::OperationServices& s, ui::Icon icon) {
  // The caller gets the same empty vector for an unreadable trash as for an empty one; only the
  // message tells them apart.
  try {
    return operations::readTrash(s);
  } catch (const std::exception& e) {
    ui::messages().show({QString(), qt(fileErrorText(e)), icon});
    return {};
  }
}

}  // namespace

// The restore operation is held by reference and must outlive the dialog.
name_master_list::name_master_list(operations::TrashRestore& op, const ConnectionState& state, QWidget* parent)
    : QDialog(parent), op_(op), state_(state) {
  setObjectName(QStringLiteral("name_master_list"));
  setWindowTitle(QStringLiteral("復元物件選択"));
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  vaSpread1->setColumnCount(2);
  vaSpread1->setColumnStyle(1, listTextStyle(Qt::AlignLeft | Qt::AlignVCenter));
  vaSpread1->setColumnStyle(2, listTextStyle(Qt::AlignCenter));
  vaSpread1->setHeaderText(1, QStringLiteral("物件名称"));
  vaSpread1->setHeaderText(2, QStringLiteral("更新日付"));
  vaSpread1->setColumnWidthChars(1, 36);
  vaSpread1->setColumnWidthChars(2, 12);
  cmdSelect = new QPushButton(QStringLiteral("選択"), this);
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdSelect);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(vaSpread1, 1);
  layout->addLayout(buttons);
  resize(520, 400);
  connect(cmdSelect, &QPushButton::clicked, this, &name_master_list::choose);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Rows count from 1, so a double click reporting a lower one is ignored. choose() then works
  // from the active cell, not from r.
  connect(vaSpread1, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r >= 1) choose();
  });
  Mst_Read_Proc();
}

void name_master_list::Mst_Read_Proc() {
  const std::vector<operations::TrashEntry> entries = readTrashOrSay(op_.services(), ui::Icon::Critical);
  vaSpread1->setRowCount(std::max(kTrashListMinimumRows, static_cast<int>(entries.size())));
  // Old text is cleared before the new rows go in; otherwise names from a longer earlier list
  // would stay below them and could be chosen.
  vaSpread1->clearText(ui::Block::rows(1, vaSpread1->rowCount()), true);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    vaSpread1->setText(static_cast<int>(i) + 1, 1, qt(entries[i].name));
    vaSpread1->setText(static_cast<int>(i) + 1, 2, qt(entries[i].date));
  }
  // Makes the first project the active one, so that the select button has a row to work on without
  // a click.
  if (!entries.empty()) vaSpread1->setActiveCell({1, 1});
}

// Takes the name from the grid, not from a kept list; an invalid active cell and a blank row both
// end as an empty name.
void name_master_list::choose() {
  const ui::Cell at = vaSpread1->activeCell();
  const QString name = at.valid() ? vaSpread1->text(at.row, 1).trimmed() : QString();
  // No project on the active row: nothing to restore.
  if (name.isEmpty()) return;
  op_.restore(name.toStdString());
  // Somebody has the project: another may be chosen. Any other end has said what it did.
  if (op_.refusedInUse()) return;
  // Reached after every return from restore() except the in-use one, so an accepted dialog does
  // not by itself tell the caller that a project was restored.
  accept();
}

// list_ creates its grid and its two buttons as children of this dialog before the body runs; the
// body only places them.
dlgTrashDelete::dlgTrashDelete(operations::OperationServices services, QWidget* parent)
    : QDialog(parent), s_(std::move(services)), list_(this, QStringLiteral("物件名"), QStringLiteral("日付"), kTrashListMinimumRows) {
  setObjectName(QStringLiteral("dlgTrashDelete"));
  setWindowTitle(QStringLiteral("削除物件選択"));
  // This pointer, cmdAllSelect and cmdAllChkCalcel are second names for list_'s widgets, whose
  // clicks TickList has already connected.
  vaSpread1 = list_.grid;
  cmdDelete = new QPushButton(QStringLiteral("削除"), this);
  cmdCalcel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdAllSelect = list_.allSelect;
  cmdAllChkCalcel = list_.allClear;
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdAllSelect);
  buttons->addWidget(cmdAllChkCalcel);
  buttons->addStretch(1);
  buttons->addWidget(cmdDelete);
  buttons->addWidget(cmdCalcel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(vaSpread1, 1);
  layout->addLayout(buttons);
  resize(560, 420);
  connect(cmdDelete, &QPushButton::clicked, this, &dlgTrashDelete::cmdDelete_Click);
  connect(cmdCalcel, &QPushButton::clicked, this, &QDialog::reject);
  Mst_Read_Proc();
}

// rows_ and the visible list must come from the same read, since cmdDelete_Click() looks the
// ticked names up in rows_. Refilling also drops all ticks, and a failed read empties both.
void dlgTrashDelete::Mst_Read_Proc() {
  rows_ = readTrashOrSay(s_, ui::Icon::None);
  std::vector<NameDate> rows;
  for (const operations::TrashEntry& e : rows_) rows.push_back({e.name, e.date});
  list_.fill(rows);
}

void dlgTrashDelete::tickAll(bool on) { list_.tickAll(on); }

void dlgTrashDelete::cmdDelete_Click() {
  const std::vector<std::string> names = list_.ticked();
  if (names.empty()) {
    ui::info(QStringLiteral("削除対象ファイルが選択されていません。"));
    return;
  }
  // Cancel is the preset answer, and anything but Ok returns with the ticks as they were.
  if (ui::messages().show({QString(), QStringLiteral("選択された物件データを削除しますか？"), ui::Icon::Question,
                           ui::Buttons::OkCancel, ui::Answer::Cancel}) != ui::Answer::Ok)
    return;
  // The grid holds only name and date, while deleteFromTrash takes whole entries, so each ticked
  // name is looked up in rows_. With A, B and C listed and A and C ticked, the entries of A and C
  // are passed, in list order.
  std::vector<operations::TrashEntry> ticked;
  for (const std::string& name : names)
    for (const operations::TrashEntry& e : rows_)
      if (e.name == name) ticked.push_back(e);
  operations::deleteFromTrash(s_, ticked);
  // The trash is read again instead of removing the ticked rows, so a project still there after
  // the delete shows up again, unticked.
  Mst_Read_Proc();
}

}  // namespace estimator::project::manager_dialogs
