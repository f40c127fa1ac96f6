#include "estimator/standards/screens/international_joint_page.h"

#include "estimator/standards/screens/main_joint_page.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/project/header/material_tables.h"
#include "estimator/standards/standards_record.h"
#include "ui/services/message_service.h"

namespace estimator::standards::screens {

InternationalJointPage::InternationalJointPage(const InternationalJointDef& def, MasterConnections masters, QWidget* parent)
    : ui::Screen(QString::fromUtf8(def.form), parent), def_(def), masters_(std::move(masters)) {
  setWindowTitle(QString::fromUtf8(def.caption));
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
  QStringList rows;
  for (const auto& r : def.rows) rows << QString::fromUtf8(r.label);
  spd_Tugite = jointGrid(this, rows);
  spd_Tugite->setObjectName(QStringLiteral("spd_Tugite"));
  const auto& diameters = project::header::kInternationalDiameters;
  setJointColumns(spd_Tugite, std::vector<int>(diameters.begin(), diameters.end()));
  for (int row = 0; row < spd_Tugite->rowCount(); ++row)
    for (int c = 0; c < spd_Tugite->columnCount(); ++c) cell(row, c)->installEventFilter(this);
  layout->addSpacing(12);
  layout->addWidget(spd_Tugite);
  layout->addStretch(1);
  connect(cmd_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(cbo_Country, &QComboBox::currentIndexChanged, this, [this](int i) {
    keepShown();
    show(i);
  });
}

InternationalJointPage::~InternationalJointPage() = default;

QComboBox* InternationalJointPage::cell(int row, int column) const {
  return qobject_cast<QComboBox*>(spd_Tugite->cellWidget(row, column));
}

bool InternationalJointPage::onLoad() {
  try {
    master_.emplace(masters_.standards());
    {
      platform::db::Connection names = masters_.names();
      countries_ = project::header::readCountries(names);
    }
    std::vector<int> codes, elements;
    for (const auto& c : countries_) codes.push_back(c.code);
    for (const auto& r : def_.rows) elements.push_back(r.element);
    sets_ = readCountryJoints(*master_, elements, codes);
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

void InternationalJointPage::keepShown() {
  if (shown_ < 0 || shown_ >= static_cast<int>(countries_.size())) return;
  const int country = countries_[static_cast<std::size_t>(shown_)].code;
  for (int row = 0; row < spd_Tugite->rowCount(); ++row) {
    auto& kinds = sets_[def_.rows[static_cast<std::size_t>(row)].element][country];
    for (int c = 0; c < spd_Tugite->columnCount(); ++c) kinds[static_cast<std::size_t>(c)] = cell(row, c)->currentIndex();
  }
}

void InternationalJointPage::show(int listIndex) {
  shown_ = listIndex;
  spd_Tugite->setEnabled(listIndex >= 0);
  if (listIndex < 0 || listIndex >= static_cast<int>(countries_.size())) return;
  const int country = countries_[static_cast<std::size_t>(listIndex)].code;
  for (int row = 0; row < spd_Tugite->rowCount(); ++row) {
    const auto& kinds = sets_[def_.rows[static_cast<std::size_t>(row)].element][country];
    for (int c = 0; c < spd_Tugite->columnCount(); ++c) cell(row, c)->setCurrentIndex(kinds[static_cast<std::size_t>(c)]);
  }
}

bool InternationalJointPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return ui::Screen::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const bool shift = ((QGuiApplication::queryKeyboardModifiers() | key->modifiers()) & Qt::ShiftModifier) != 0;
  if (!enter || !shift) return ui::Screen::eventFilter(watched, event);
  for (int row = 0; row < spd_Tugite->rowCount(); ++row)
    for (int c = 0; c < spd_Tugite->columnCount(); ++c) {
      if (cell(row, c) != watched) continue;
      int toRow = row, toColumn = c - 1;
      if (toColumn < 0) {
        toRow = row - 1;
        toColumn = spd_Tugite->columnCount() - 1;
      }
      if (toRow < 0) return true;
      spd_Tugite->setCurrentCell(toRow, toColumn);
      cell(toRow, toColumn)->setFocus();
      return true;
    }
  return ui::Screen::eventFilter(watched, event);
}

bool InternationalJointPage::queryClose(CloseReason) {
  if (!canSave() || !master_) return true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  keepShown();
  try {
    saveCountryJoints(*master_, sets_);
  } catch (const std::exception&) {
    ui::messages().show({ui::kErrorTitle, QStringLiteral("更新処理に失敗しました。"), ui::Icon::Critical});
  }
  QGuiApplication::restoreOverrideCursor();
  return true;
}

void InternationalJointPage::onUnload() { master_.reset(); }

}  // namespace estimator::standards::screens
