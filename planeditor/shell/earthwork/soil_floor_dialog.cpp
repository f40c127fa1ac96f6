/*
 * Lets the user pick a floor from a list and switches to it through the owner's hooks. Showing or
 * activating the dialog rebuilds the list, a click records the floor in chosen_, and the button or
 * a double click acts on it. Nothing here closes the dialog after a switch or a cancel; that is
 * left to the hooks.
 */
#include "planeditor/shell/earthwork/soil_floor_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace planeditor::shell::earthwork {

frmSoilChgCurFlr::frmSoilChgCurFlr(int currentFloor, Hooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      hooks_(std::move(hooks)),
      current_(currentFloor),
      chosen_(currentFloor) {
  setObjectName(QStringLiteral("frmSoilChgCurFlr"));
  setWindowTitle(QStringLiteral("土工事階切替"));
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstFloor"));
  list_->setMinimumSize(180, 12 * 20);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  cmdChange_ = new QPushButton(QStringLiteral("階切替"), this);
  cmdChange_->setObjectName(QStringLiteral("cmdOK"));
  cmdChange_->setDefault(true);
  cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(cmdChange_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { clickRow(row); });
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { doubleClickRow(list_->row(item)); });
  connect(cmdChange_, &QPushButton::clicked, this, [this] { switchFloor(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cancel(); });
}

void frmSoilChgCurFlr::buildList() {
  const auto rows = hooks_.rows ? hooks_.rows() : std::vector<std::pair<int, QString>>{};
  // Clearing and refilling move the current row; with the signals blocked, clickRow does not run
  // and chosen_ survives the rebuild.
  const QSignalBlocker quiet(list_);
  list_->clear();
  floors_.clear();
  for (const auto& [floor, text] : rows) {
    floors_.push_back(floor);
    list_->addItem(text);
    if (floor == chosen_ && floor >= 0) list_->setCurrentRow(list_->count() - 1);
  }
}

// Rows that stand for no floor (-1), and the row -1 of an empty selection, leave the earlier
// choice in place.
void frmSoilChgCurFlr::clickRow(int row) {
  if (row >= 0 && row < static_cast<int>(floors_.size()) && floors_[static_cast<std::size_t>(row)] >= 0)
    chosen_ = floors_[static_cast<std::size_t>(row)];
}

void frmSoilChgCurFlr::doubleClickRow(int row) {
  clickRow(row);
  switchFloor();
}

void frmSoilChgCurFlr::switchFloor() {
  if (chosen_ == current_) return cancel();
  // The result is kept for GetChgFlrInf, since done is called whether or not the floor was shown.
  // A missing switch hook counts as not shown.
  changed_ = hooks_.switchFloor && hooks_.switchFloor(chosen_);
  if (hooks_.done) hooks_.done();
}

void frmSoilChgCurFlr::cancel() {
  if (hooks_.cancelled) hooks_.cancelled();
}

void frmSoilChgCurFlr::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) buildList();
  QDialog::changeEvent(event);
}

void frmSoilChgCurFlr::showEvent(QShowEvent* event) {
  buildList();
  QDialog::showEvent(event);
}

}  // namespace planeditor::shell::earthwork
