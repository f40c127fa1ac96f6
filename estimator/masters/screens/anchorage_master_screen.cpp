/*
 * Shows the anchorage master one calculation standard at a time and opens dialogs that change it.
 * onLoad opens the master connection, reads the standards and fills the grid; from then on the
 * index of the standard chosen in Combo1 decides what is shown, edited and copied. The screen
 * holds that connection in master_ until onUnload, and the handlers do nothing without it.
 * Frm_Kijyun_Copy4 copies a whole standard over another through the same connection, after which
 * the grid is read again.
 */
#include "estimator/masters/screens/anchorage_master_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/masters/anchorage_master.h"
#include "estimator/masters/grid_masters.h"
#include "estimator/project/header/screens/overview/frm_copy_master.h"
#include "estimator/project/header/screens/overview/frm_g4.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

namespace ov = project::header::screens::overview;

namespace {
using estimator::shell::window_helpers::qt;
const QString kInputError = QStringLiteral("入力エラー");
}  // namespace

// Builds the controls and connects them; no database is opened until onLoad.
AnchorageMasterScreen::AnchorageMasterScreen(standards::screens::MasterConnections masters, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_TY_MS"), parent), masters_(std::move(masters)) {
  setWindowTitle(QStringLiteral("定着マスタメンテ"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("ＲＣ定着マスターメンテナンス"), this);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  title->setFont(big);
  top->addWidget(title);
  top->addSpacing(24);
  top->addWidget(new QLabel(QStringLiteral("計算基準"), this));
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setMinimumWidth(220);
  top->addWidget(Combo1);
  top->addStretch(1);
  Command1 = new QPushButton(QStringLiteral("行コピー"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("列コピー"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command3 = new QPushButton(QStringLiteral("基準コピー"), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Com_Close = new QPushButton(QStringLiteral("閉じる"), this);
  Com_Close->setObjectName(QStringLiteral("Com_Close"));
  for (QPushButton* b : {Command1, Command2, Command3, Com_Close}) {
    // An auto-default button in a dialog can be pressed by Enter; this keeps that from happening
    // to these four.
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
    top->addWidget(b);
  }
  layout->addLayout(top);
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  ov::buildAnchorageGrid(*vaSpread1);
  layout->addWidget(vaSpread1, 1);
  resize(1180, 680);
  // A double click and F1 lead to the same openCell, the key acting on the active cell.
  connect(vaSpread1, &ui::Grid::doubleClicked, this, [this](int r, int c) { openCell(r, c); });
  vaSpread1->onKeyDown = [this](const ui::KeyDown& k) {
    // Every other key is passed on, so the grid's own handling stays in force.
    if (k.key != Qt::Key_F1) return ui::KeyResult::Pass;
    const ui::Cell at = vaSpread1->activeCell();
    openCell(at.row, at.col);
    return ui::KeyResult::Handled;
  };
  // A standard chosen starts on its first value cell.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
    // The signal also carries -1 when nothing is chosen, which fill turns away.
    fill(i);
    vaSpread1->setActiveCell({3, 3});
  });
  connect(Command1, &QPushButton::clicked, this, [this] {
    // master_ is empty after a failed load, and the row and column copies need it open.
    if (master_) ov::copyMasterAnchorageRow(*vaSpread1, *master_, standard(), this);
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    if (master_) ov::copyMasterAnchorageColumn(*vaSpread1, *master_, standard(), this);
  });
  connect(Command3, &QPushButton::clicked, this, &AnchorageMasterScreen::copyStandard);
  connect(Com_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

AnchorageMasterScreen::~AnchorageMasterScreen() = default;

// What cannot be completed or filled is said and the screen still opens: it writes nothing of its
// own, and the dialogs write each change as it is confirmed. Without its master or a standard
// there is nothing to show.
bool AnchorageMasterScreen::onLoad() {
  // Ends a load that cannot go on. Dropping master_ first turns the buttons and cell handlers into
  // no-ops, whatever stage the load had reached.
  const auto failed = [this](const std::string& text) {
    master_.reset();
    ui::messages().show({ui::kErrorTitleHalf, qt(text), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  };
  try {
    master_.emplace(masters_.standards());
    // Needed only for the list of standards, so it is local and gone when this block ends; fill
    // opens its own. master_ stays open for the screen.
    platform::db::Connection names = masters_.names();
    standards_ = standards::readMasterStandards(names);
  } catch (const std::exception& e) {
    return failed(e.what());
  }
  if (standards_.empty()) return failed("計算基準名称のデータがありません");
  try {
    // In a try of its own because a failure here is only reported and the load goes on, while one
    // in the block above ends it. It comes before the first fill so that the grid is read from the
    // completed master.
    completeAnchorageMaster(*master_);
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitleHalf, qt(e.what()), ui::Icon::Critical});
  }
  {
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged, which
    // would run fill before the list is complete. The blocker ends with this block, and the one
    // fill wanted is made by hand below.
    const QSignalBlocker quiet(Combo1);
    // Added in list order and without gaps, so the combo index can serve as the standard's number.
    // Entries past kAnchorageStandards are left out.
    for (std::size_t i = 0; i < standards_.size() && i < std::size_t(kAnchorageStandards); ++i) Combo1->addItem(qt(standards_[i].name));
    Combo1->setCurrentIndex(0);
  }
  fill(0);
  vaSpread1->setActiveCell({3, 3});
  vaSpread1->setTopRow(1);
  vaSpread1->setFocus();
  return true;
}

// The standard's values, every strength and material shown.
bool AnchorageMasterScreen::fill(int standard) {
  // standard counts from 0; -1 is the combo box with nothing chosen.
  if (!master_ || standard < 0) return false;
  bool filled = true;
  try {
    platform::db::Connection names = masters_.names();
    // The read is complete before the grid is touched, so if it fails the values shown before stay
    // in place under the message.
    ov::loadAnchorageGrid(*vaSpread1, readAnchorageMaster(*master_, names, standard));
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitleHalf, qt(e.what()), ui::Icon::Critical});
    filled = false;
  }
  // The master shows every material and every strength, named or not.
  for (int c = 3; c <= vaSpread1->columnCount(); ++c) vaSpread1->setColumnHidden(c, false);
  for (int r = 3; r <= vaSpread1->rowCount(); ++r) ui::setRowHidden(*vaSpread1, r, false);
  return filled;
}

void AnchorageMasterScreen::openCell(int row, int col) {
  if (!master_) return;
  // The standard is taken at the moment of opening, so the edit goes to the one now chosen. Row
  // and column are handed on as they come, without a check for heading cells.
  ov::openAnchorageCell(*vaSpread1, project::header::AnchorageTable::master(*master_, standard()), row, col);
}

void AnchorageMasterScreen::copyStandard() {
  if (!master_) return;
  // The dialog keeps a reference to the connection in master_, so it must not outlive this call;
  // being local and modal, it does not.
  Frm_Kijyun_Copy4 dialog(*master_, standards_, standard(), this);
  // The dialog runs inside the service under its object name, and its result is whether a copy was
  // made, not how it was closed.
  ui::dialogs().run<bool>(QStringLiteral("Frm_Kijyun_Copy4"), [&] {
    dialog.exec();
    return dialog.copied();
  });
  // Done whatever the dialog returned, so the grid shows what the master now holds.
  fill(standard());
}

// Closes the master connection; handlers that still fire after this find master_ empty and return.
void AnchorageMasterScreen::onUnload() { master_.reset(); }

// from is the index of the standard shown on the screen. The connection is borrowed, not owned.
Frm_Kijyun_Copy4::Frm_Kijyun_Copy4(platform::db::Connection& master, const std::vector<standards::MasterStandard>& standards,
                                   int from, QWidget* parent)
    : QDialog(parent), master_(master) {
  setObjectName(QStringLiteral("Frm_Kijyun_Copy4"));
  setWindowTitle(QStringLiteral("基準コピー"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("コピー元"), this), 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("コピー先"), this), 0, 2);
  layout->addWidget(new QLabel(QStringLiteral("コード"), this), 1, 0);
  source = new QComboBox(this);
  source->setObjectName(QStringLiteral("Cmb_C_No(0)"));
  destination = new QComboBox(this);
  destination->setObjectName(QStringLiteral("Cmb_C_No(1)"));
  // Same order and same limit as Combo1, so an index here means the same standard as on the
  // screen, and run can pass it on as the standard's number.
  for (std::size_t i = 0; i < standards.size() && i < std::size_t(kAnchorageStandards); ++i) {
    source->addItem(QString::fromStdString(standards[i].name));
    destination->addItem(QString::fromStdString(standards[i].name));
  }
  // The source is always the standard on the screen; it is shown but cannot be changed.
  source->setCurrentIndex(from);
  source->setEnabled(false);
  // Filling the list selected its first entry. Clearing that makes the user choose a destination,
  // and run refuses while none is chosen.
  destination->setCurrentIndex(-1);
  layout->addWidget(source, 1, 1);
  layout->addWidget(destination, 1, 2);
  Check1 = new QCheckBox(QStringLiteral("Ｓ1～Ｓ4をコピーする"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check2 = new QCheckBox(QStringLiteral("L1h～Lbをコピーする"), this);
  Check2->setObjectName(QStringLiteral("Check2"));
  layout->addWidget(Check1, 2, 1, 1, 2);
  layout->addWidget(Check2, 3, 1, 1, 2);
  Command1 = new QPushButton(QStringLiteral("実行"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("中止"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  layout->addLayout(buttons, 4, 0, 1, 3);
  connect(Command1, &QPushButton::clicked, this, &Frm_Kijyun_Copy4::run);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Makes all its checks, then asks, then writes. It does not close the dialog, so after a copy the
// user can choose another destination and run it again.
bool Frm_Kijyun_Copy4::run() {
  const auto refuse = [this](const QString& text) {
    ui::messages().show({kInputError, text, ui::Icon::Critical});
    return false;
  };
  if (source->currentIndex() < 0) return refuse(QStringLiteral("コピー元のコードを入力してください"));
  if (destination->currentIndex() < 0) return refuse(QStringLiteral("コピー先のコードを入力してください"));
  // The boxes choose two separate groups of values, and both start unticked, so at least one must
  // be ticked.
  if (!Check1->isChecked() && !Check2->isChecked()) return refuse(QStringLiteral("コピーするデータがありません"));
  if (source->currentIndex() == destination->currentIndex()) return refuse(QStringLiteral("コピー元とコピー先のコードが同じです"));
  // Asked last, when the input is known to be complete. Any answer but Yes leaves the master
  // unchanged.
  if (ui::messages().show({QStringLiteral("コピー確認"), QStringLiteral("基準コピーを実行します。元に戻すことは出来ませんがよろしいですか？"),
                           ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::Yes)
    return false;
  try {
    // A failure is shown and the dialog stays open with its choices, ready for another try.
    copyAnchorageStandard(master_, source->currentIndex(), destination->currentIndex(), Check1->isChecked(), Check2->isChecked());
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitleHalf, QString::fromStdString(e.what()), ui::Icon::Critical});
    return false;
  }
  // Never set back, so copied() stays true once one copy has succeeded, even if a later one is
  // refused or fails.
  copied_ = true;
  ui::messages().show({QString(), QStringLiteral("コピー終了"), ui::Icon::Information});
  return true;
}

}  // namespace estimator::masters::screens
