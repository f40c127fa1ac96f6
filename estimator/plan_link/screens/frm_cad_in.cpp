/*
 * Lets the user pick one plan data set by name. The constructor fills the grid from the root's
 * entries and preselects one; heading clicks and the date button change only what the grid shows.
 * ok() checks the name in the active row and keeps it in chosen_, which result() hands to the
 * caller once the dialog has closed.
 */
#include "estimator/plan_link/screens/frm_cad_in.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/plan_link/screens/set_grid.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::plan_link::screens {

namespace {
constexpr int kDesignedRows = 16;
}

Frm_CAD_In::Frm_CAD_In(std::filesystem::path root, int mode, const QString& lastDataSet, const QString& projectDbName,
                       QWidget* parent)
    : QDialog(parent), root_(std::move(root)), mode_(mode) {
  setObjectName(QStringLiteral("Frm_CAD_In"));
  const shell::plan_sets::ChooserMode m = shell::plan_sets::chooserMode(mode);
  setWindowTitle(QString::fromStdString(m.caption));
  Label1 = new QLabel(QString::fromStdString(m.label), this);
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  cmdDispDate = new QPushButton(QStringLiteral("日付表示"), this);
  cmdOk = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdDispDate);
  buttons->addStretch(1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(vaSpread1, 1);
  layout->addLayout(buttons);
  resize(560, 420);

  const std::vector<std::string> entries = shell::plan_sets::chooserEntries(root_);
  setUpSetGrid(vaSpread1, kDesignedRows, entries);
  // Entries count from 0 while row 0 of the grid is the heading, so entry 0 is row 1.
  if (const auto at = shell::plan_sets::chooserPreselect(entries, mode, lastDataSet.toStdString(), projectDbName.toStdString())) {
    vaSpread1->setActiveCell({static_cast<int>(*at) + 1, 1});
    vaSpread1->select(ui::Block::rows(static_cast<int>(*at) + 1, static_cast<int>(*at) + 1));
  }

  // Row 0 is the heading; column 0 is left out, as sorting needs a data column.
  connect(vaSpread1, &ui::Grid::clicked, this, [this](int r, int c) {
    if (r == 0 && c > 0) headingClick(c);
  });
  connect(cmdDispDate, &QPushButton::clicked, this, &Frm_CAD_In::showDates);
  connect(cmdOk, &QPushButton::clicked, this, &Frm_CAD_In::ok);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// chosen_ is filled only by an accepted ok(), so cancelling gives 0 and an empty name.
int Frm_CAD_In::result(QString& name) const {
  name = chosen_;
  return chosen_.isEmpty() ? 0 : 1;
}

// The flag turns before the sort and is shared by the columns: the first click sorts descending,
// the next ascending, even on another column. An empty list leaves it alone.
void Frm_CAD_In::headingClick(int column) {
  if (vaSpread1->lastRowWithData() < 1) return;
  descending_ = !descending_;
  sortSetGrid(vaSpread1, column, descending_);
}

void Frm_CAD_In::showDates() { showSetDates(vaSpread1, root_); }

// Without a valid active cell the name is empty and still goes through chooserRefusal, which words
// the message. A refusal keeps the dialog open with chosen_ untouched.
void Frm_CAD_In::ok() {
  const ui::Cell at = vaSpread1->activeCell();
  const QString name = at.valid() ? vaSpread1->text(at.row, 1).trimmed() : QString();
  const std::string refusal = shell::plan_sets::chooserRefusal(root_, mode_, name.toStdString());
  if (!refusal.empty()) {
    if (name.isEmpty()) {
      ui::refuseUntitled(QString::fromStdString(refusal));
      vaSpread1->setFocus();
    } else {
      ui::messages().show({QString(), QString::fromStdString(refusal), ui::Icon::None, ui::Buttons::Ok});
    }
    return;
  }
  chosen_ = name;
  accept();
}

}  // namespace estimator::plan_link::screens
