/*
 * Lets the user pick a folder of the DATA tree and moves one project there. transferFolders()
 * flattens the tree into paths for the combo, and chooseTarget() turns a picked path into the
 * target shown in Label3. The two labels hold the state: ok() reads source and target back from
 * their text, checks them and the date, asks, and hands all of it to ProjectMove.
 */
#include "estimator/project/manager_dialogs/dlg_transfer.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/project/operations/project_move.h"
#include "estimator/project/operations/project_repair.h"
#include "estimator/project/project_folders.h"
#include "platform/text/width.h"

namespace estimator::project::manager_dialogs {

using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {
const std::string kDataText = "DID8SVRC\\VIZ0\\DATA\\";
}

// Walks the tree depth first without recursion, so a folder's whole subtree comes before its next
// sibling: DATA with children A (holding A1) and B gives DATA, A, A1, B. A node that is not valid
// is skipped together with whatever lies below it.
std::vector<std::string> transferFolders(const FolderTree& tree) {
  std::vector<std::string> out;
  std::vector<int> open{kDataNode};
  while (!open.empty()) {
    const int node = open.front();
    open.erase(open.begin());
    if (!tree.valid(node)) continue;
    out.push_back(tree.path(node));
    const std::vector<int> below = tree.children(node);
    // Children go to the front of the waiting list; appended at the end they would come out level
    // by level.
    open.insert(open.begin(), below.begin(), below.end());
  }
  return out;
}

// Cuts off whatever stands before the first match, so "X:\DID8SVRC\VIZ0\DATA\A" becomes
// "DID8SVRC\VIZ0\DATA\A". The match is case-sensitive and needs the backslash after DATA.
std::string transferTarget(const std::string& key) {
  const std::size_t at = key.find(kDataText);
  return at == std::string::npos ? key : key.substr(at);
}

dlgTransfer::dlgTransfer(operations::OperationServices services, const QString& name,
                         const std::vector<std::string>& folders, QWidget* parent)
    : QDialog(parent), s_(std::move(services)) {
  setObjectName(QStringLiteral("dlgTransfer"));
  setWindowTitle(QStringLiteral("物件ﾌｧｲﾙの移動"));
  txtName = new QLineEdit(name, this);
  txtName->setObjectName(QStringLiteral("txtName"));
  txtName->setReadOnly(true);
  // Read from s_, as services has already been moved from.
  const QString here = QString::fromStdString(s_.state.CurrentFolder);
  Label2 = new QLabel(here, this);
  Label2->setObjectName(QStringLiteral("Label2"));
  ImCombo = new QComboBox(this);
  ImCombo->setObjectName(QStringLiteral("ImCombo"));
  for (const std::string& f : folders) ImCombo->addItem(QString::fromStdString(f), QString::fromStdString(f));
  Label3 = new QLabel(here, this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setToolTip(here);
  imDate1 = new QLineEdit(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")), this);
  imDate1->setObjectName(QStringLiteral("imDate1"));
  // The mask holds the shape, not the calendar: 2024/13/45 can still be typed, so ok() parses the
  // date.
  imDate1->setInputMask(QStringLiteral("9999/99/99;_"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("閉じる"), this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("物件ファイル名"), txtName);
  form->addRow(QStringLiteral("移動元"), Label2);
  form->addRow(QStringLiteral("フォルダ"), ImCombo);
  form->addRow(QStringLiteral("移動場所"), Label3);
  form->addRow(QStringLiteral("更新日付"), imDate1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  setMinimumWidth(460);
  // The list starts on no folder: the target is the source until one is chosen.
  ImCombo->setCurrentIndex(-1);
  // activated fires on a user's choice, not on the setCurrentIndex above.
  connect(ImCombo, &QComboBox::activated, this, &dlgTransfer::chooseTarget);
  connect(cmdOK, &QPushButton::clicked, this, &dlgTransfer::ok);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void dlgTransfer::chooseTarget(int index) {
  if (index < 0) return;
  const QString target = QString::fromStdString(transferTarget(ImCombo->itemData(index).toString().toStdString()));
  Label3->setText(target);
  Label3->setToolTip(target);
}

void dlgTransfer::ok() {
  const std::string from = Label2->text().toStdString();
  const std::string to = Label3->text().toStdString();
  // An untouched list ends here too, since both labels start with the same folder.
  if (platform::text::collationKey(from) == platform::text::collationKey(to)) {
    s_.prompt.show({"", "移動先と移動元が同じです。異なるフォルダを選択してください。", PromptIcon::Critical});
    return;
  }
  const auto date = operations::parseDate(imDate1->text().toStdString());
  if (!date) {
    s_.prompt.show({"", "日付を正確に入力して下さい。", PromptIcon::Exclamation});
    imDate1->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (s_.prompt.show({"", "ファイルの移動を行います。よろしいですか？", PromptIcon::Question, PromptButtons::OkCancel}) !=
      PromptAnswer::Ok)
    return;
  const std::string name = txtName->text().toStdString();
  if (name.empty()) return;
  operations::ProjectMove move(s_);
  move.failAt = failAt;
  // Either result closes the dialog; a failed move gives the caller the same Rejected as the
  // cancel button.
  if (move.moveProject(name, from, to, *date)) accept();
  else reject();
}

}  // namespace estimator::project::manager_dialogs
