/*
 * Extends the bulk check list with a filter row and a save location, and saves the ticked projects
 * in one run. filter() turns the boxes into bounds for the inherited list; the list supplies the
 * rows and the ticks, and ok() passes the ticked names and the folder to ProjectArchiveSave.
 * Nothing is saved until a folder and at least one tick are there. A run that ends as Stopped
 * leaves the screen open for another try.
 */
#include "estimator/project/archives/screens/frm_select_write.h"

#include "estimator/project/archives/screens/copy_progress.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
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

constexpr int kBulkListMinimumRows = 30;

QLineEdit* dateBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  // In a Qt mask 0 is a digit that may be missing, so the box can be left empty or half filled;
  // dateOfBox() tells these cases apart.
  box->setInputMask(QStringLiteral("0000/00/00;_"));
  box->setMaximumWidth(110);
  return box;
}

}  // namespace

// An untouched box still gives the mask's separators, "//", so these are stripped before the test
// for empty. "2024/02/" and "2024/02/30" are both no date and give nullopt, while "2024/02/29"
// comes back unchanged. Callers must keep nullopt (bad input) apart from the empty string (no
// bound).
std::optional<std::string> dateOfBox(const QString& text) {
  QString digits = text;
  digits.remove(QLatin1Char('_')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
  if (digits.isEmpty()) return std::string();
  const QDate d = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
  if (!d.isValid()) return std::nullopt;
  return d.toString(QStringLiteral("yyyy/MM/dd")).toStdString();
}

Frm_SelectWrite::Frm_SelectWrite(ProjectArchiveSave& op, platform::db::Connection& basicInfo, std::string folder,
                                 const QString& folderText, SessionLiveness live, QWidget* parent)
    : CheckList(QStringLiteral("Frm_SelectWrite"), QStringLiteral("一括圧縮保存"), basicInfo, std::move(folder), folderText,
                OwnSort{kBulkListMinimumRows}, std::move(live), parent),
      op_(op) {
  txtNumber = new QLineEdit(this);
  txtNumber->setObjectName(QStringLiteral("txtNumber"));
  txtDateFrom = dateBox(this);
  txtDateTo = dateBox(this);
  cmdFilter = new QPushButton(QStringLiteral("絞り込み"), this);
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(new QLabel(QStringLiteral("管理番号"), this));
  filterRow->addWidget(txtNumber, 1);
  filterRow->addWidget(new QLabel(QStringLiteral("更新日付"), this));
  filterRow->addWidget(txtDateFrom);
  filterRow->addWidget(new QLabel(QStringLiteral("～"), this));
  filterRow->addWidget(txtDateTo);
  filterRow->addWidget(cmdFilter);
  // The insert positions depend on each other: the 3 and 4 used further down already count this
  // row, and chkSide at 4 comes directly after the save row at 3. Changing the order of the
  // inserts moves the rows.
  body()->insertLayout(1, filterRow);

  txtFolder = new QLineEdit(this);
  txtFolder->setObjectName(QStringLiteral("txtFolder"));
  cmdBrowse = new QPushButton(QStringLiteral("参照"), this);
  chkSide = new QCheckBox(QStringLiteral("物件管理番号・背景色・備考を保存"), this);
  auto* saveRow = new QHBoxLayout;
  saveRow->addWidget(new QLabel(QStringLiteral("保存場所"), this));
  saveRow->addWidget(txtFolder, 1);
  saveRow->addWidget(cmdBrowse);
  body()->insertLayout(3, saveRow);
  body()->insertWidget(4, chkSide);

  connect(cmdFilter, &QPushButton::clicked, this, [this] { filter(); });
  for (QLineEdit* box : {txtNumber, txtDateFrom, txtDateTo}) connect(box, &QLineEdit::returnPressed, this, [this] { filter(); });
  connect(cmdBrowse, &QPushButton::clicked, this, &Frm_SelectWrite::browse);
  connect(cmdOK, &QPushButton::clicked, this, &Frm_SelectWrite::ok);
  // A double click right of column 1 flips the tick, held as "1" or "0" in column 1. The row must
  // belong to a project: with 5 projects, rows 1 to 5 react and row 6 does not.
  connect(vaSpread1, &ui::Grid::doubleClicked, this, [this](int r, int c) {
    if (c > 1 && r >= 1 && r <= static_cast<int>(rows().size()))
      vaSpread1->setText(r, 1, vaSpread1->text(r, 1) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
  });
}

bool Frm_SelectWrite::filter() {
  const std::optional<std::string> from = dateOfBox(txtDateFrom->text()), to = dateOfBox(txtDateTo->text());
  if (!from || !to) return false;
  // Plain string comparison is enough because both dates are zero-padded with the year first:
  // "2024/09/30" sorts before "2024/10/01". Equal dates pass and select one day, and an empty side
  // leaves the range open.
  if (!from->empty() && !to->empty() && *to < *from) {
    ui::messages().show({QStringLiteral("入力エラー"), QStringLiteral("日付の前後関係が不正です。もう一度日付を確認してください。"),
                         ui::Icon::Exclamation});
    txtDateFrom->setFocus();
    return false;
  }
  setFilter({txtNumber->text().trimmed().toStdString(), *from, *to});
  sayWhenEmpty();
  return true;
}

void Frm_SelectWrite::showEvent(QShowEvent* event) {
  CheckList::showEvent(event);
  // The list as the screen opens: said over the screen, once.
  if (shown_) return;
  // Set before the message is shown, because the message box may run its own event loop and
  // another show event would otherwise repeat it.
  shown_ = true;
  sayWhenEmpty();
}

void Frm_SelectWrite::sayWhenEmpty() {
  if (rows().empty()) ui::messages().show({QStringLiteral("確認"), QStringLiteral("物件がありません"), ui::Icon::Information});
}

// A save dialog used to pick a folder: the file name in it is only a proposal and is cut off
// again.
void Frm_SelectWrite::browse() {
  const QString chosen = ui::dialogs().saveFile({QStringLiteral("物件一括圧縮保存 ﾌｫﾙﾀﾞ選択"), txtFolder->text(),
                                                 QStringLiteral("物件一括圧縮保存"),
                                                 QStringLiteral(" 圧縮保存形式のﾌｧｲﾙ(*.001)|*.001"), this});
  if (chosen.isEmpty()) return;
  // Takes the later of the two separators, so either style of path works: "D:/save/x.001" gives
  // "D:/save/". The separator stays on, which keeps a drive root such as "D:/" a root. With no
  // separator the result is -1 and the box is left alone.
  const int slash = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
  if (slash >= 0) txtFolder->setText(chosen.left(slash + 1));
}

void Frm_SelectWrite::ok() {
  const QString folder = txtFolder->text().trimmed();
  if (folder.isEmpty()) {
    ui::refuse(QStringLiteral("保存場所が選択されていません。[参照]ボタンから保存場所を選択して下さい。"));
    return;
  }
  const std::vector<std::string> names = ticked();
  if (names.empty()) {
    ui::refuse(QStringLiteral("圧縮保存する工事名称をチェックして下さい。"));
    return;
  }
  // The options are set on op_ before the run; sideFiles is set again at each try, so a tick
  // changed after a stopped run counts.
  op_.sideFiles = chkSide->isChecked();
  op_.bulk = true;
  op_.onCopying = copyProgress(this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const SaveEnd end = op_.saveProjects(names, platform::text::utf8Path(folder.toStdString()));
  QApplication::restoreOverrideCursor();
  // Emptied before the early return as well, since op_ lives on in the caller after this screen is
  // gone.
  op_.onCopying = {};
  // Refused before the question, or no at it: the screen stays.
  if (end == SaveEnd::Stopped) return;
  accept();
}

}  // namespace estimator::project::archives::screens
