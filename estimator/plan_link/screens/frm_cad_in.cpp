#include "estimator/plan_link/screens/frm_cad_in.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/plan_link/data_set_chooser.h"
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
  const ChooserMode m = chooserMode(mode);
  setWindowTitle(QString::fromStdString(m.caption));
  Label1 = new QLabel(QString::fromStdString(m.label), this);
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  vaSpread1->setColumnCount(2);
  vaSpread1->setRowCount(kDesignedRows);
  vaSpread1->setHeaderText(1, QStringLiteral("データ名"));
  vaSpread1->setHeaderText(2, QStringLiteral("日付"));
  vaSpread1->setColumnWidthChars(1, 40);
  vaSpread1->setColumnWidthChars(2, 12);
  ui::CellStyle names = vaSpread1->columnStyle(1);
  names.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  vaSpread1->setColumnStyle(1, names);
  ui::Block all = ui::Block::rows(1, kDesignedRows);
  vaSpread1->setLocked(all, true);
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

  const std::vector<std::string> entries = chooserEntries(root_);
  if (static_cast<int>(entries.size()) > kDesignedRows) vaSpread1->setRowCount(static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i)
    vaSpread1->setText(static_cast<int>(i) + 1, 1, QString::fromStdString(entries[i]));
  vaSpread1->setLocked(ui::Block::rows(1, vaSpread1->rowCount()), true);
  if (const auto at = chooserPreselect(entries, mode, lastDataSet.toStdString(), projectDbName.toStdString())) {
    vaSpread1->setActiveCell({static_cast<int>(*at) + 1, 1});
    vaSpread1->select(ui::Block::rows(static_cast<int>(*at) + 1, static_cast<int>(*at) + 1));
  }

  connect(vaSpread1, &ui::Grid::clicked, this, [this](int r, int c) {
    if (r == 0 && c > 0) headingClick(c);
  });
  connect(cmdDispDate, &QPushButton::clicked, this, &Frm_CAD_In::showDates);
  connect(cmdOk, &QPushButton::clicked, this, &Frm_CAD_In::ok);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int Frm_CAD_In::result(QString& name) const {
  name = chosen_;
  return chosen_.isEmpty() ? 0 : 1;
}

void Frm_CAD_In::headingClick(int column) {
  const int last = vaSpread1->lastRowWithData();
  if (last < 1) return;
  std::vector<QStringList> rows = vaSpread1->blockTexts(ui::Block{1, 1, last, 2});
  descending_ = !descending_;
  const int key = column - 1;
  std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
    return descending_ ? b.value(key) < a.value(key) : a.value(key) < b.value(key);
  });
  vaSpread1->setBlock(1, 1, rows);
}

void Frm_CAD_In::showDates() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (int r = 1; r <= vaSpread1->lastRowWithData(); ++r) {
    const std::string name = vaSpread1->text(r, 1).trimmed().toStdString();
    if (name.empty()) continue;
    vaSpread1->setText(r, 2, QString::fromStdString(dataSetDate(root_, name)));
  }
  QApplication::restoreOverrideCursor();
}

void Frm_CAD_In::ok() {
  const ui::Cell at = vaSpread1->activeCell();
  const QString name = at.valid() ? vaSpread1->text(at.row, 1).trimmed() : QString();
  const std::string refusal = chooserRefusal(root_, mode_, name.toStdString());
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
