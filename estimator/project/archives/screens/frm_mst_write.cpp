/*
 * Lets the user tick master databases and saves the ticked ones as one archive through
 * MasterArchiveSave. The check boxes are built from savedMasters() and matched back to it by
 * index, so both must keep the same order. save() asks for a path, collects the ticks, then checks
 * the title's outcome, and only then starts op_, whose callbacks show progress on this screen. The
 * folder and name used are kept in folder_ and txtName, for another try and for the caller.
 */
#include "estimator/project/archives/screens/frm_mst_write.h"

#include "estimator/project/archives/screens/copy_progress.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "platform/text/utf8_path.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::archives::screens {

namespace {

// The characters no part name may hold are dropped as they are typed.
void dropNameBreakers(QLineEdit* box) {
  // textEdited fires for the user's edits only, so the setText() below does not call this handler
  // again. Typing or pasting "a/b*c" leaves "abc". Text set by the program does not pass through
  // here.
  QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
    QString kept = text;
    kept.remove(QRegularExpression(QStringLiteral("[\"*./:;<>?\\\\|]")));
    if (kept != text) box->setText(kept);
  });
}

}  // namespace

Frm_Mst_Write::Frm_Mst_Write(MasterArchiveSave& op, const QString& folder, QWidget* parent)
    : QDialog(parent), op_(op), folder_(folder) {
  setObjectName(QStringLiteral("Frm_Mst_Write"));
  setWindowTitle(QStringLiteral("マスター圧縮保存"));
  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  int i = 0;
  for (std::string_view db : savedMasters()) {
    // The first four characters of the database name are left off the caption, so a 12-character
    // name shows its last 8. The length is passed along because a string_view need not end in a
    // null character.
    auto* box = new QCheckBox(QString::fromUtf8(db.substr(4).data(), static_cast<int>(db.size() - 4)), frame);
    chkMaster.push_back(box);
    // Fills the grid downwards, six boxes to a column: box 5 lands in row 5 of column 0, box 6 in
    // row 0 of column 1, box 7 in row 1 of column 1.
    grid->addWidget(box, i % 6, i / 6);
    ++i;
  }
  txtName = new QLineEdit(QString::fromUtf8(kDefaultMasterSaveName.data(), kDefaultMasterSaveName.size()), this);
  txtName->setObjectName(QStringLiteral("txtName"));
  dropNameBreakers(txtName);
  lblStatus = new QLabel(QStringLiteral("書込み中"), this);
  lblStatus->setStyleSheet(QStringLiteral("color: red"));
  lblStatus->hide();
  cmdAllOn = new QPushButton(QStringLiteral("ｵｰﾙ選択"), this);
  cmdAllOff = new QPushButton(QStringLiteral("ｵｰﾙ解除"), this);
  cmdSave = new QPushButton(QStringLiteral("保存"), this);
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("保存ファイル名"), this));
  nameRow->addWidget(txtName, 1);
  nameRow->addWidget(new QLabel(QStringLiteral("(拡張子なし)"), this));
  nameRow->addWidget(lblStatus);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdAllOn);
  buttons->addWidget(cmdAllOff);
  buttons->addStretch(1);
  buttons->addWidget(cmdSave);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(nameRow);
  layout->addLayout(buttons);
  connect(cmdAllOn, &QPushButton::clicked, this, [this] { tickAll(true); });
  connect(cmdAllOff, &QPushButton::clicked, this, [this] { tickAll(false); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Frm_Mst_Write::tickAll(bool on) {
  for (QCheckBox* box : chkMaster) box->setChecked(on);
}

bool Frm_Mst_Write::save() {
  SaveTitle title;
  // A cancelled dialog gives an empty path, which is left to checkMasterTitle() to judge; outcome
  // Nothing returns without a message. A refused title normally asks again, but one with ends set
  // leaves the loop and has its message shown further down, after the ticks are checked.
  for (;;) {
    const QString path = ui::dialogs().saveFile({QStringLiteral("ﾏｽﾀｰ圧縮保存 ﾌｫﾙﾀﾞ選択"), folder(), txtName->text(),
                                                 QStringLiteral(" 圧縮保存形式のﾌｧｲﾙ(*.101)|*.101"), this});
    title = checkMasterTitle(path.toStdString());
    if (title.outcome == SaveTitle::Outcome::Nothing) return false;
    if (title.outcome == SaveTitle::Outcome::Ok || title.ends) break;
    ui::refuse(QString::fromStdString(title.message));
  }
  std::vector<std::string> masters;
  // The full database name is taken from savedMasters() at the box's index, since the caption has
  // lost its first four characters.
  for (std::size_t i = 0; i < chkMaster.size(); ++i)
    if (chkMaster[i]->isChecked()) masters.emplace_back(savedMasters()[i]);
  // Comes before the test of the title, so with no box ticked this message is shown even if the
  // title was bad too.
  if (masters.empty()) {
    ui::refuse(QStringLiteral("最低１項目はチェックしてください。"));
    return false;
  }
  // A name the save cannot take ends it here; the screen stays for another try.
  if (title.outcome != SaveTitle::Outcome::Ok) {
    ui::messages().show({QStringLiteral("確認"), QString::fromStdString(title.message), ui::Icon::Critical});
    return false;
  }
  txtName->setText(QString::fromStdString(title.name));
  const std::filesystem::path target = title.path.parent_path();
  folder_ = QString::fromStdString(platform::text::utf8Text(target));
  // The writing callback runs the event loop while the save is under way, so Cancel is disabled
  // until it is over.
  cmdCancel->setEnabled(false);
  op_.onCopying = copyProgress(this);
  op_.onWriting = [this](bool writing) {
    lblStatus->setVisible(writing);
    // Lets the label be painted in the middle of the save. User input is held back, so a second
    // click on 保存 cannot start another save inside this one.
    if (writing) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  end_ = op_.save(masters, target, title.name);
  QApplication::restoreOverrideCursor();
  op_.onCopying = {};
  op_.onWriting = {};
  lblStatus->hide();
  cmdCancel->setEnabled(true);
  // A failure while copying keeps the screen, its ticks and its name for another try.
  if (end_ == SaveEnd::Failed && op_.failedCopying()) return true;
  accept();
  return true;
}

}  // namespace estimator::project::archives::screens
