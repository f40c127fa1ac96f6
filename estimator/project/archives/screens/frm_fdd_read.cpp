/*
 * Builds the chooser that restores one compressed save of masters or plan data, the kind being
 * asked of the operation. The FolderBox calls fill to list the folder's first parts, and read
 * joins the folder with the name in the active row. pickFile takes a first part straight from a
 * file dialog and needs no list. Both ways end in readFile, which runs the restore and closes the
 * dialog only when the operation returns true.
 */
#include "estimator/project/archives/screens/frm_fdd_read.h"

#include "estimator/project/archives/screens/copy_progress.h"
#include "estimator/project/archives/screens/folder_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/project/manager_dialogs/grid_styles.h"
#include "platform/text/utf8_path.h"
#include "ui/grid/grid.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::archives::screens {

namespace {

// Shorter lists are padded with blank rows: 3 saves give 12 rows, 9 of them blank, while 20 saves
// give 20.
constexpr int kListMinimumRows = 12;

QString kindWord(RestoreKind kind) { return kind == RestoreKind::Masters ? QStringLiteral("ﾏｽﾀｰ") : QStringLiteral("伏図"); }
// Without the dot and in capitals, because pickFile compares it with the upper-cased end of the
// path.
QString extension(RestoreKind kind) { return kind == RestoreKind::Masters ? QStringLiteral("101") : QStringLiteral("F01"); }

}  // namespace

// op is kept by reference and must outlive the dialog. The given folder is read before the
// constructor returns, so a wrong one brings up its message before the dialog is shown.
Frm_FDD_Read::Frm_FDD_Read(ArchiveRestore& op, const QString& folder, QWidget* parent) : QDialog(parent), op_(op) {
  setObjectName(QStringLiteral("Frm_FDD_Read"));
  setWindowTitle(op.kind() == RestoreKind::Masters ? QStringLiteral("ﾏｽﾀｰ圧縮ﾌｧｲﾙ読込") : QStringLiteral("伏図ﾃﾞｰﾀ圧縮ﾌｧｲﾙ読込"));
  Label1 = new QLabel(QStringLiteral("読込先ドライブ名"), this);
  txtFolder = new QLineEdit(this);
  txtFolder->setObjectName(QStringLiteral("txtFolder"));
  cmdBrowse = new QPushButton(QStringLiteral("参照"), this);
  Label2 = new QLabel(QStringLiteral("圧縮ﾌｧｲﾙから読込みます。よろしいですか"), this);
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  vaSpread1->setColumnCount(2);
  vaSpread1->setHeaderText(1, QStringLiteral("物件名称"));
  vaSpread1->setHeaderText(2, QStringLiteral("更新日付"));
  vaSpread1->setColumnWidthChars(1, 36);
  vaSpread1->setColumnWidthChars(2, 12);
  cmdRead = new QPushButton(QStringLiteral("読込"), this);
  cmdRead->setObjectName(QStringLiteral("cmdRead"));
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdFolder = new QPushButton(QStringLiteral("読込先ﾌｫﾙﾀﾞの選択"), this);
  cmdFolder->setObjectName(QStringLiteral("cmdFolder"));
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(Label1);
  folderRow->addWidget(txtFolder, 1);
  folderRow->addWidget(cmdBrowse);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdFolder);
  buttons->addStretch(1);
  buttons->addWidget(cmdRead);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(folderRow);
  layout->addWidget(Label2);
  layout->addWidget(vaSpread1, 1);
  layout->addLayout(buttons);
  resize(600, 440);
  // cmdFolder passes as well, since picking a file does without the list: a click on it does not
  // first read a half-typed path.
  folderBox_ =
      new FolderBox(txtFolder, [this](const std::filesystem::path& folder) { fill(folder); }, {cmdBrowse, cmdCancel, cmdFolder});
  connect(cmdBrowse, &QPushButton::clicked, this, &Frm_FDD_Read::browse);
  connect(cmdRead, &QPushButton::clicked, this, &Frm_FDD_Read::read);
  connect(cmdFolder, &QPushButton::clicked, this, &Frm_FDD_Read::pickFile);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  // A double click on a row reads it as "読込" does (a row without a save says so).
  connect(vaSpread1, &ui::Grid::doubleClicked, this, [this](int r, int) {
    // Row numbers below 1 are no list rows. A blank padding row does go through, and read refuses
    // it by its empty name.
    if (r >= 1) read();
  });
  txtFolder->setText(folder);
  FDD_Read_Proc();
}

// Trimmed just as FolderBox trims before comparing, so the path built in read is that of the
// folder listed.
QString Frm_FDD_Read::folder() const { return txtFolder->text().trimmed(); }

void Frm_FDD_Read::browse() {
  const QString chosen = ui::dialogs().chooseFolder(QStringLiteral("ﾌｫﾙﾀﾞを選択してください"), folder(), this);
  if (!chosen.isEmpty()) txtFolder->setText(chosen);
  // Setting the text reads nothing by itself. After a cancel this still lists a path that was
  // typed but not yet read.
  folderBox_->readIfChanged();
}

void Frm_FDD_Read::FDD_Read_Proc() { folderBox_->read(); }

void Frm_FDD_Read::fill(const std::filesystem::path& folder) {
  // Listed before the grid is touched; an exception goes up to FolderBox::read, which empties the
  // list and shows the cause.
  const std::vector<SaveEntry> rows = folder.empty() ? std::vector<SaveEntry>{} : listFirstParts(folder, op_.kind());
  filled_ = static_cast<int>(rows.size());
  vaSpread1->setRowCount(std::max(kListMinimumRows, filled_));
  const ui::Block all = ui::Block::rows(1, vaSpread1->rowCount());
  // Old names must go, as read judges a row by its text alone: after 20 saves, a folder with 3
  // would otherwise keep old names in rows 4 to 12.
  vaSpread1->clearText(all, true);
  vaSpread1->setStyle(all, manager_dialogs::listTextStyle(Qt::AlignLeft | Qt::AlignVCenter));
  vaSpread1->setLocked(all, true);
  for (int i = 0; i < filled_; ++i) {
    // The grid counts rows from 1 and the vector from 0, so rows[0] lands in row 1. read uses this
    // text as the file name, so it must stay exactly as listed.
    vaSpread1->setText(i + 1, 1, QString::fromStdString(rows[i].name));
    vaSpread1->setText(i + 1, 2, QString::fromStdString(rows[i].date));
  }
  vaSpread1->setActiveCell({1, 1});
}

void Frm_FDD_Read::read() {
  // The active row is of the folder the box names: one typed and not yet read is listed first.
  if (folderBox_->readIfChanged()) return;
  const int row = vaSpread1->activeCell().row;
  if (row < 1 || row > vaSpread1->rowCount()) {
    ui::refuse(QStringLiteral("ファイルを選択して下さい."));
    return;
  }
  const QString name = vaSpread1->text(row, 1);
  if (name.isEmpty()) {
    ui::refuse(QStringLiteral("ファイルが見つかりませんでした"));
    return;
  }
  readFile(platform::text::utf8Path(folder().toStdString()) / platform::text::utf8Path(name.toStdString()));
}

void Frm_FDD_Read::pickFile() {
  const QString ext = extension(op_.kind());
  // A refused choice opens the dialog again; only a cancel or an accepted file ends the loop.
  for (;;) {
    const QString path = ui::dialogs().openFile({kindWord(op_.kind()) + QStringLiteral("圧縮ﾌｧｲﾙ読込 ﾌｧｲﾙ選択"), folder(), {},
                                                QStringLiteral(" 圧縮保存形式のﾌｧｲﾙ(*.") + ext + QStringLiteral(")|*.") + ext, this});
    if (path.isEmpty()) return;
    if (!QFileInfo::exists(path)) {
      ui::refuse(QStringLiteral("選択されたファイルは存在しません。フォルダを確認して下さい。"));
      continue;
    }
    // The dot and three characters make the 4 compared here, in any case: "x.f01" passes for plan
    // data, "x.F02" is refused.
    if (path.right(4).toUpper() != QStringLiteral(".") + ext) {
      ui::refuse(QStringLiteral("拡張子が<.") + ext + QStringLiteral(">のファイルを選択してください。"));
      continue;
    }
    readFile(platform::text::utf8Path(path.toStdString()));
    return;
  }
}

void Frm_FDD_Read::readFile(const std::filesystem::path& firstPart) {
  op_.onCopying = copyProgress(this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ran = op_.read(firstPart);
  QApplication::restoreOverrideCursor();
  op_.onCopying = {};
  // On false the dialog stays open with its list, so another save can be chosen.
  if (ran) accept();
}

}  // namespace estimator::project::archives::screens
