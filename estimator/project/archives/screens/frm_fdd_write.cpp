/*
 * Shows the save screen for a project, a plan data set or both, and runs the save through the
 * ProjectArchiveSave it is given. The mode picks the captions, the name boxes, the proposed file
 * name and which saves run. save() settles a title in a loop with the file dialog, then hands the
 * target folder and name to op_, whose callbacks drive the status label while it works. The folder
 * box is both input and result: save() writes the chosen folder back, and folder() returns it to
 * the caller after the screen closes.
 */
#include "estimator/project/archives/screens/frm_fdd_write.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

#include "estimator/project/archives/screens/copy_progress.h"

#include "platform/text/utf8_path.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::archives::screens {

namespace {

// Both leaves the switch by break and takes the return below it, so the function also returns a
// caption for a value outside the enum.
QString captionOf(SaveMode mode) {
  switch (mode) {
    case SaveMode::Project: return QStringLiteral("物件圧縮保存");
    case SaveMode::PlanData: return QStringLiteral("伏図ﾃﾞｰﾀ圧縮保存");
    case SaveMode::Both: break;
  }
  return QStringLiteral("物件・伏図ﾃﾞｰﾀ圧縮保存");
}

QString kindWord(SaveMode mode) {
  switch (mode) {
    case SaveMode::Project: return QStringLiteral("ﾃﾞｰﾀ");
    case SaveMode::PlanData: return QStringLiteral("伏図");
    case SaveMode::Both: break;
  }
  return QStringLiteral("ﾃﾞｰﾀ・伏図");
}

QLabel* nameBox(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setMinimumWidth(320);
  return l;
}

}  // namespace

// The subject is moved into subject_ in the initializer list, so the body must read subject_; the
// parameter no longer holds the names. Label2 and lblName2 are created in mode Both only and stay
// null in the other modes.
Frm_FDD_Write::Frm_FDD_Write(ProjectArchiveSave& op, SaveMode mode, SaveSubject subject, const QString& folder,
                             QWidget* parent)
    : QDialog(parent), op_(op), mode_(mode), subject_(std::move(subject)) {
  setObjectName(QStringLiteral("Frm_FDD_Write"));
  setWindowTitle(captionOf(mode));
  Label1 = new QLabel(mode == SaveMode::PlanData ? QStringLiteral("伏図データ名") : QStringLiteral("物件ファイル名"), this);
  lblName1 = nameBox(mode == SaveMode::PlanData ? subject_.dataSet : subject_.project, this);
  Label3 = new QLabel(QStringLiteral("保存先"), this);
  txtFolder = new QLineEdit(folder, this);
  txtFolder->setObjectName(QStringLiteral("txtFolder"));
  txtFolder->setMinimumWidth(360);
  cmdBrowse = new QPushButton(QStringLiteral("参照"), this);
  Label4 = new QLabel(QStringLiteral("圧縮保存します。よろしいですか"), this);
  cmdSave = new QPushButton(QStringLiteral("保存"), this);
  cmdSave->setObjectName(QStringLiteral("cmdSave"));
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  lblStatus = new QLabel(QStringLiteral("書込み中"), this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->hide();

  auto* lines = new QGridLayout;
  lines->addWidget(Label1, 0, 0);
  lines->addWidget(lblName1, 0, 1, 1, 2);
  // The next free grid row: 保存先 goes to row 1, or to row 2 when mode Both has put the plan data
  // name in row 1.
  int row = 1;
  if (mode == SaveMode::Both) {
    Label2 = new QLabel(QStringLiteral("伏図データ名"), this);
    lblName2 = nameBox(subject_.dataSet, this);
    lines->addWidget(Label2, row, 0);
    lines->addWidget(lblName2, row, 1, 1, 2);
    ++row;
  }
  lines->addWidget(Label3, row, 0);
  lines->addWidget(txtFolder, row, 1);
  lines->addWidget(cmdBrowse, row, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblStatus);
  buttons->addStretch(1);
  buttons->addWidget(cmdSave);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lines);
  layout->addWidget(Label4);
  layout->addLayout(buttons);
  connect(cmdBrowse, &QPushButton::clicked, this, &Frm_FDD_Write::browse);
  // A lambda, because clicked passes a bool and save() returns one that nobody needs here; the
  // outcome stays readable through end().
  connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString Frm_FDD_Write::folder() const { return txtFolder->text().trimmed(); }

void Frm_FDD_Write::browse() {
  const QString chosen = ui::dialogs().chooseFolder(QStringLiteral("ﾌｫﾙﾀﾞを選択してください"), folder(), this);
  if (!chosen.isEmpty()) txtFolder->setText(chosen);
}

bool Frm_FDD_Write::save() {
  const std::string extension = saveExtension(mode_);
  const QString e = QString::fromStdString(extension);
  // Mode Both proposes the plan data set's name, not the project's. The title finally chosen names
  // both saves.
  const QString proposal = mode_ == SaveMode::Project ? subject_.project : subject_.dataSet;
  // The dialog starts in 保存先; one not there would start it in the program's working folder.
  std::error_code ec;
  // The overload with an error_code returns false for a path that cannot be examined instead of
  // throwing, so such a folder is refused with the same message as a missing one. An empty box
  // skips the test.
  if (!folder().isEmpty() && !std::filesystem::is_directory(platform::text::utf8Path(folder().toStdString()), ec)) {
    ui::refuse(QStringLiteral("保存先のフォルダ「%1」がありません。").arg(folder()));
    return false;
  }
  SaveTitle title;
  // Leaves in one of three ways: a cancelled dialog or outcome Nothing returns false with the
  // screen still open, Ok goes on to the save, and any other outcome shows its message and opens
  // the dialog again with the same proposal.
  for (;;) {
    const QString path = ui::dialogs().saveFile({kindWord(mode_) + QStringLiteral("圧縮保存 ﾌｫﾙﾀﾞ選択"), folder(), proposal,
                                                 QStringLiteral(" 圧縮保存形式のﾌｧｲﾙ(*.") + e + QStringLiteral(")|*.") + e,
                                                 this});
    if (path.isEmpty()) return false;
    title = checkSaveTitle(mode_, path.toStdString());
    if (title.outcome == SaveTitle::Outcome::Nothing) return false;
    if (title.outcome == SaveTitle::Outcome::Ok) break;
    ui::refuse(QString::fromStdString(title.message));
  }
  // A bare title goes into 保存先, never into the program's working folder.
  if (title.path.is_relative() && !folder().isEmpty())
    title.path = platform::text::utf8Path(folder().toStdString()) / title.path;
  const std::filesystem::path target = title.path.parent_path();
  // Written back before the save starts, so folder() gives the folder really used, even if the
  // save then fails.
  txtFolder->setText(QString::fromStdString(platform::text::utf8Text(target)));
  cmdCancel->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // While the database is copied a running message says so; while the parts are written the
  // status says 書込み中.
  op_.onCopying = copyProgress(this);
  // The label is repainted directly because the save runs inside this click: a normal paint event
  // would wait until control is back in the event loop, when the writing is already over.
  op_.onWriting = [this](bool on) {
    lblStatus->setVisible(on);
    if (on) lblStatus->repaint();
  };
  // In mode Both the project goes first. If it ends as Failed, the plan data is not tried and end_
  // keeps Failed; otherwise end_ takes the result of the plan data save.
  if (mode_ != SaveMode::PlanData) end_ = op_.saveProject(subject_.project.toStdString(), target, title.name);
  if (mode_ == SaveMode::PlanData || (mode_ == SaveMode::Both && end_ != SaveEnd::Failed))
    end_ = op_.savePlanData(subject_.dataSet.toStdString(), subject_.dataSetFolder, target, title.name);
  // op_ is a reference and can outlive this dialog, while the callbacks were built on this. They
  // are emptied so that a later use of op_ does not reach a destroyed screen.
  op_.onCopying = {};
  op_.onWriting = {};
  lblStatus->hide();
  QApplication::restoreOverrideCursor();
  cmdCancel->setEnabled(true);
  // The screen closes with Accepted after any run, a failed one included; callers that need the
  // result must ask end().
  accept();
  return true;
}

}  // namespace estimator::project::archives::screens
