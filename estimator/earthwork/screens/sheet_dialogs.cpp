/*
 * Implements two name dialogs that share one pattern: ok() checks the text, writes through the
 * sheet list functions and closes the dialog only after that. A refused name or a caught database
 * error shows a message and returns, which leaves the dialog open with the text typed. The
 * new-sheet dialog hands its result over in key_, the rename dialog only through accept or reject.
 */
#include "estimator/earthwork/screens/sheet_dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/db/error.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::screens {

using namespace sheets;

using shell::window_helpers::qt;
using shell::window_helpers::s8;

namespace {
void refuse(const QString& text) { ui::messages().show({QString(), text, ui::Icon::Exclamation}); }
void dbError(const std::exception& e) { ui::messages().show({QString(), qt(shell::errorText(e)), ui::Icon::Critical}); }
}  // namespace

Form_A06_New::Form_A06_New(platform::db::Connection& project, QWidget* parent) : QDialog(parent), db_(project) {
  setObjectName(QStringLiteral("Form_A06_New"));
  setWindowTitle(QStringLiteral("新規作成"));
  imText1 = new QLineEdit(this);
  imText1->setObjectName(QStringLiteral("imText1"));
  // The limit counts UTF-16 units, so 40 full-width characters fit just as 40 half-width ones do.
  imText1->setMaxLength(40);
  Command1 = new QPushButton(QStringLiteral("ＯＫ"), this);
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("土工事拾いデータを新規作成します。"), this), 0, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("拾いデータ名"), this), 1, 0);
  g->addWidget(imText1, 1, 1, 1, 2);
  g->addWidget(Command1, 2, 1);
  g->addWidget(Command2, 2, 2);
  // Enter in the name box is ＯＫ, as the name is all there is to type; on a button, that button.
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &Form_A06_New::ok);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

QString Form_A06_New::name() const { return imText1->text(); }

void Form_A06_New::ok() {
  // trimmed() serves the test only: a name of nothing but blanks, full-width ones included, is
  // refused, while blanks around a real name are stored as typed.
  if (imText1->text().trimmed().isEmpty()) {
    refuse(QStringLiteral("拾いデータ名を入力してください"));
    imText1->setFocus();
    return;
  }
  try {
    // When this throws, the assignment does not happen and key_ keeps its value, so the dialog
    // still reports no sheet.
    key_ = allocateSheet(db_, s8(imText1->text()), shell::ui_bridge::messagePrompt());
  } catch (const platform::db::Error& e) {
    dbError(e);
    return;
  }
  // 0 comes back only after allocateSheet has told the user through the prompt that no sheet is
  // free, so no second message is needed here.
  if (key_ == 0) reject();
  else accept();
}

Form_A06_ReName::Form_A06_ReName(platform::db::Connection& project, int key, const QString& oldName, QWidget* parent)
    : QDialog(parent), db_(project), key_(key) {
  setObjectName(QStringLiteral("Form_A06_ReName"));
  setWindowTitle(QStringLiteral("名前の変更"));
  auto* g = new QGridLayout(this);
  const char* labels[] = {"元データ名", "新データ名"};
  for (int i = 0; i < 2; ++i) {
    imText1[i] = new QLineEdit(this);
    imText1[i]->setObjectName(QStringLiteral("imText1_%1").arg(i));
    imText1[i]->setMaxLength(40);
    g->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
    g->addWidget(imText1[i], i, 1, 1, 2);
  }
  imText1[0]->setText(oldName);
  Command1 = new QPushButton(QStringLiteral("ＯＫ"), this);
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  g->addWidget(Command1, 2, 1);
  // The first box takes Enter for itself; without this link Enter there would press the default
  // button, ＯＫ, before a new name is typed.
  g->addWidget(Command2, 2, 2);
  // Enter goes from the old name to the new one, and in the new name is ＯＫ.
  ui::FocusRing::link(imText1[0], imText1[0], imText1[1]);
  ui::FocusRing::serve(imText1[0]);
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &Form_A06_ReName::ok);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Form_A06_ReName::ok() {
  const QString name = imText1[1]->text();
  if (name.trimmed().isEmpty()) {
    refuse(QStringLiteral("新データ名を入力してください"));
    return;
  }
  // The comparison is exact: a name that differs from the old one only in case or in a blank goes
  // through.
  if (name == imText1[0]->text()) {
    refuse(QStringLiteral("元データ名と新データ名が同じです"));
    return;
  }
  try {
    // SheetKey is made inside the try, so a key outside 1 to 20 is shown as an error just like a
    // failed write.
    renameSheet(db_, SheetKey(key_), s8(name));
  } catch (const std::exception& e) {
    dbError(e);
    return;
  }
  accept();
}

}  // namespace estimator::earthwork::screens
