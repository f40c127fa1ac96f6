/*
 * Builds the restore chooser for project saves. A folder typed or browsed to goes through the
 * FolderBox, which calls fill to list that folder's saves as rows to tick. read hands the folder
 * and the ticked names to the restore operation, keeps the summary for the caller and closes the
 * dialog. List and box must name the same folder before a restore, so a press that finds the box
 * changed only lists.
 */
#include "estimator/project/archives/screens/dlg_lzh_read.h"

#include "estimator/project/archives/screens/copy_progress.h"
#include "estimator/project/archives/screens/folder_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text/utf8_path.h"
#include "ui/grid/grid.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::archives::screens {

namespace {

constexpr int kSaveListMinimumRows = 12;

}  // namespace

// op is kept by reference and must outlive the dialog.
dlgLzhRead::dlgLzhRead(ProjectArchiveRestore& op, QWidget* parent)
    : QDialog(parent),
      op_(op),
      list_(this, QStringLiteral("物件名称"), QStringLiteral("更新日付"), kSaveListMinimumRows) {
  setObjectName(QStringLiteral("dlgLzhRead"));
  setWindowTitle(QStringLiteral("圧縮読込"));
  Label1 = new QLabel(QStringLiteral("読込先ドライブ名"), this);
  txtFolder = new QLineEdit(this);
  txtFolder->setObjectName(QStringLiteral("txtFolder"));
  cmdBrowse = new QPushButton(QStringLiteral("参照"), this);
  Label2 = new QLabel(QStringLiteral("選択したファイルを読込ます。よろしいですか？"), this);
  vaSpread1 = list_.grid;
  cmdAllSelect = list_.allSelect;
  cmdAllClear = list_.allClear;
  cmdRead = new QPushButton(QStringLiteral("読込"), this);
  cmdRead->setObjectName(QStringLiteral("cmdRead"));
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(Label1);
  folderRow->addWidget(txtFolder, 1);
  folderRow->addWidget(cmdBrowse);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdAllSelect);
  buttons->addWidget(cmdAllClear);
  buttons->addStretch(1);
  buttons->addWidget(cmdRead);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(folderRow);
  layout->addWidget(Label2);
  layout->addWidget(vaSpread1, 1);
  layout->addLayout(buttons);
  resize(600, 440);
  // The FolderBox is a child of txtFolder and looks up the box's window as it is built, so
  // txtFolder needs the dialog as parent by now. cmdRead is left out of the passing buttons: a
  // click on it straight after typing a new path lists the folder and restores nothing.
  folderBox_ = new FolderBox(txtFolder, [this](const std::filesystem::path& folder) { fill(folder); }, {cmdBrowse, cmdCancel});
  connect(cmdBrowse, &QPushButton::clicked, this, &dlgLzhRead::browse);
  connect(cmdRead, &QPushButton::clicked, this, &dlgLzhRead::read);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  Lzh_Read_Proc();  // the box empty, the list too
}

void dlgLzhRead::browse() {
  const QString start = txtFolder->text().trimmed().isEmpty() ? startFolder : txtFolder->text();
  // A cancelled browser leaves the box as it was: what was typed there stays.
  const QString chosen = ui::dialogs().chooseFolder(QStringLiteral("ﾌｫﾙﾀﾞを選択してください"), start, this);
  if (!chosen.isEmpty()) txtFolder->setText(chosen);
  folderBox_->readIfChanged();
}

void dlgLzhRead::Lzh_Read_Proc() { folderBox_->read(); }

void dlgLzhRead::fill(const std::filesystem::path& folder) {
  std::vector<manager_dialogs::NameDate> rows;
  // What listSaves throws goes up to FolderBox::read, which calls fill again with an empty path
  // and shows the cause.
  if (!folder.empty())
    for (const SaveEntry& e : listSaves(folder)) rows.push_back({e.name, e.date});
  list_.fill(rows);
  if (!rows.empty()) vaSpread1->setActiveCell({1, 1});
}

void dlgLzhRead::read() {
  // The ticked rows are of the folder the box names: one typed and not yet read is listed first.
  if (folderBox_->readIfChanged()) return;
  const QString folder = txtFolder->text().trimmed();
  if (folder.isEmpty()) {
    ui::refuse(QStringLiteral("読込先を選択してください。"));
    return;
  }
  // A folder that could not be read also counts as read, but its list was emptied, so the press
  // ends here.
  const std::vector<std::string> ticked = list_.ticked();
  if (ticked.empty()) {
    // Nothing is read; the chooser stays for a tick.
    ui::refuse(QStringLiteral("読込むファイルが選択されていません。"));
    return;
  }
  // The note keeps this dialog as the progress window's parent, so it is taken off op_ before the
  // dialog closes.
  op_.onCopying = copyProgress(this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  summary_ = op_.restore(platform::text::utf8Path(folder.toStdString()), ticked);
  QApplication::restoreOverrideCursor();
  op_.onCopying = {};
  accept();
}

}  // namespace estimator::project::archives::screens
