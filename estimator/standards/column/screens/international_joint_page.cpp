#include "estimator/standards/column/screens/international_joint_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/project/header/material_tables.h"
#include "estimator/standards/standards_record.h"
#include "ui/services/message_service.h"

namespace estimator::standards::column::screens {

namespace {
constexpr int kIntlColumnElement = 6;
}  // namespace

ColumnInternationalJointPage::ColumnInternationalJointPage(standards::screens::MasterConnections masters, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_HM_M2_IN"), parent), masters_(std::move(masters)) {
  setWindowTitle(QStringLiteral("国際柱基準 主筋継手タイプ"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  cmd_Close = new QPushButton(QStringLiteral("閉じる"), this);
  cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
  cmd_Close->setAutoDefault(false);
  cmd_Close->setFixedWidth(96);
  top->addWidget(cmd_Close);
  top->addSpacing(24);
  auto* label = new QLabel(QStringLiteral("国名"), this);
  label->setObjectName(QStringLiteral("lbl_Country"));
  cbo_Country = new QComboBox(this);
  cbo_Country->setObjectName(QStringLiteral("cbo_Country"));
  cbo_Country->setMinimumWidth(200);
  top->addWidget(label);
  top->addWidget(cbo_Country);
  top->addStretch(1);
  layout->addLayout(top);
  const auto& diameters = project::header::kInternationalDiameters;
  spd_Tugite = new QTableWidget(1, static_cast<int>(diameters.size()), this);
  spd_Tugite->setObjectName(QStringLiteral("spd_Tugite"));
  spd_Tugite->setVerticalHeaderLabels({QStringLiteral("柱")});
  spd_Tugite->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  spd_Tugite->horizontalHeader()->setDefaultSectionSize(60);
  spd_Tugite->setFixedHeight(84);
  spd_Tugite->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QStringList heads;
  for (std::size_t c = 0; c < diameters.size(); ++c) {
    heads << QStringLiteral("D%1").arg(diameters[c]);
    auto* combo = new QComboBox(spd_Tugite);
    combo->addItems({QStringLiteral("重ね"), QStringLiteral("ガス"), QStringLiteral("機械"), QStringLiteral("溶接")});
    spd_Tugite->setCellWidget(0, static_cast<int>(c), combo);
  }
  spd_Tugite->setHorizontalHeaderLabels(heads);
  // The row scrolls within the width of a small screen.
  spd_Tugite->setMinimumWidth(std::min(60 * static_cast<int>(diameters.size()) + 48, 1180));
  layout->addSpacing(12);
  layout->addWidget(spd_Tugite);
  layout->addStretch(1);
  connect(cmd_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(cbo_Country, &QComboBox::currentIndexChanged, this, [this](int i) {
    keepShown();
    show(i);
  });
}

ColumnInternationalJointPage::~ColumnInternationalJointPage() = default;

QComboBox* ColumnInternationalJointPage::cell(int column) const {
  return qobject_cast<QComboBox*>(spd_Tugite->cellWidget(0, column));
}

bool ColumnInternationalJointPage::onLoad() {
  try {
    master_.emplace(masters_.standards());
    {
      platform::db::Connection names = masters_.names();
      countries_ = project::header::readCountries(names);
    }
    std::vector<int> codes;
    for (const auto& c : countries_) codes.push_back(c.code);
    sets_ = readCountryJoints(*master_, kIntlColumnElement, codes);
  } catch (const std::exception& e) {
    master_.reset();
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
  const QSignalBlocker quiet(cbo_Country);
  for (const auto& c : countries_) cbo_Country->addItem(QString::fromStdString(c.name));
  cbo_Country->setCurrentIndex(countries_.empty() ? -1 : 0);
  show(cbo_Country->currentIndex());
  return true;
}

void ColumnInternationalJointPage::keepShown() {
  if (shown_ < 0 || shown_ >= static_cast<int>(countries_.size())) return;
  auto& kinds = sets_[countries_[static_cast<std::size_t>(shown_)].code];
  for (int c = 0; c < spd_Tugite->columnCount(); ++c) kinds[static_cast<std::size_t>(c)] = cell(c)->currentIndex();
}

void ColumnInternationalJointPage::show(int listIndex) {
  shown_ = listIndex;
  spd_Tugite->setEnabled(listIndex >= 0);
  if (listIndex < 0 || listIndex >= static_cast<int>(countries_.size())) return;
  const auto& kinds = sets_[countries_[static_cast<std::size_t>(listIndex)].code];
  for (int c = 0; c < spd_Tugite->columnCount(); ++c) cell(c)->setCurrentIndex(kinds[static_cast<std::size_t>(c)]);
}

bool ColumnInternationalJointPage::queryClose(CloseReason) {
  if (!canSave() || !master_) return true;
  keepShown();
  try {
    saveCountryJoints(*master_, kIntlColumnElement, sets_);
    return true;
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
    return false;
  }
}

void ColumnInternationalJointPage::onUnload() { master_.reset(); }

}  // namespace estimator::standards::column::screens
