#include "estimator/standards/column/screens/main_joint_page.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

namespace estimator::standards::column::screens {

namespace {
constexpr const char* kJointTable = "部位径別継手設定";
constexpr std::int64_t kColumnElement = 6;
constexpr const char* kBounds[4] = {"ガス機械径２", "ガス機械径３", "ガス機械径４", "ガス機械径５"};
constexpr std::int64_t kBoundDefaults[4] = {16, 19, 32, 35};
constexpr const char* kKinds[3] = {"ガス機械タイプ１２", "ガス機械タイプ３４", "ガス機械タイプ５６"};
}  // namespace

ColumnMainJointPage::ColumnMainJointPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HM_M2") : QStringLiteral("Frm_HK_M2"),
                    QStringLiteral("柱基準 主筋継手タイプ"), std::move(host), parent) {
  grid_ = new QTableWidget(1, 0, this);
  grid_->setVerticalHeaderLabels({QStringLiteral("柱")});
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setDefaultSectionSize(60);
  grid_->setFixedHeight(84);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body()->addSpacing(12);
  body()->addWidget(grid_);
}

QComboBox* ColumnMainJointPage::cell(int column) const {
  return qobject_cast<QComboBox*>(grid_->cellWidget(0, column));
}

void ColumnMainJointPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns{"主筋タイプ", "ガス圧径"};
  columns.insert(columns.end(), std::begin(kBounds), std::end(kBounds));
  columns.insert(columns.end(), std::begin(kKinds), std::end(kKinds));
  const StandardsValues v = readStandards(db, target, "柱基準", columns);
  lapOrWeld_ = v.text("主筋タイプ");
  smallestWelded_ = v.text("ガス圧径");
  for (int i = 0; i < 4; ++i) rangeBounds_[std::size_t(i)] = v.isNull(kBounds[i]) ? kBoundDefaults[i] : storedWhole(v.text(kBounds[i]));
  for (int i = 0; i < 3; ++i) rangeKinds_[std::size_t(i)] = storedWhole(v.text(kKinds[i]));

  diameters_ = pageDiameters(db, target);
  grid_->setObjectName(diameters_.size() > 15 ? QStringLiteral("Spread_International") : QStringLiteral("Spread"));
  grid_->setColumnCount(static_cast<int>(diameters_.size()));
  QStringList heads;
  for (std::size_t c = 0; c < diameters_.size(); ++c) {
    heads << QStringLiteral("D%1").arg(diameters_[c]);
    auto* combo = new QComboBox(grid_);
    combo->addItems({QStringLiteral("重ね"), QStringLiteral("ガス"), QStringLiteral("機械"), QStringLiteral("溶接")});
    combo->setCurrentIndex(1);  // a diameter without a row is welded
    grid_->setCellWidget(0, static_cast<int>(c), combo);
  }
  grid_->setHorizontalHeaderLabels(heads);
  // The whole row in view, within the width of the window.
  grid_->setMinimumWidth(std::min(60 * static_cast<int>(diameters_.size()) + 48, 1180));
  try {
    // The master holds every standard's rows: only the chosen standard's are the page's.
    const std::string sql = std::string("SELECT 径, 継手タイプ FROM 部位径別継手設定 WHERE 部位コード = ?1") +
                            (target.isMaster() ? " AND 計算基準 = ?2" : "") + " ORDER BY 径, 継手タイプ";
    std::vector<platform::db::Value> keys{platform::db::Value{kColumnElement}};
    if (target.isMaster()) keys.emplace_back(std::int64_t{target.masterCode});
    for (const auto r : db.query(sql, keys)) {
      const auto d = storedChoice(r.text("径"));
      for (std::size_t c = 0; d && c < diameters_.size(); ++c)
        if (diameters_[c] == *d) {
          const auto kind = storedChoice(r.text("継手タイプ"));
          cell(static_cast<int>(c))->setCurrentIndex(kind && *kind >= 0 && *kind <= 3 ? *kind : 1);
        }
    }
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
}

void ColumnMainJointPage::savePage(StandardsSave& save) {
  using platform::db::Value;
  save.value("柱基準", "主筋タイプ", Value{std::int64_t{lapOrWeld_ == "1" ? 1 : 2}});
  save.text("柱基準", "ガス圧径", smallestWelded_.empty() ? "19" : smallestWelded_, 2);
  save.value("柱基準", "ガス機械径１", Value{std::int64_t{6}});
  for (int i = 0; i < 4; ++i) save.value("柱基準", kBounds[i], Value{rangeBounds_[std::size_t(i)]});
  save.value("柱基準", "ガス機械径６", Value{std::int64_t{51}});
  for (int i = 0; i < 3; ++i) save.value("柱基準", kKinds[i], Value{rangeKinds_[std::size_t(i)]});
  // The column's rows, one per listed diameter, replace the old ones with the row's update.
  std::vector<std::vector<Value>> rows;
  for (std::size_t c = 0; c < diameters_.size(); ++c)
    rows.push_back({Value{kColumnElement}, Value{std::int64_t{diameters_[c]}},
                    Value{std::int64_t{cell(static_cast<int>(c))->currentIndex()}}});
  if (!target().isMaster()) {
    save.replaceRows(kJointTable, "部位コード", Value{kColumnElement}, {"部位コード", "径", "継手タイプ"}, std::move(rows));
    return;
  }
  const Value code{std::int64_t{target().masterCode}};
  for (auto& r : rows) r.insert(r.begin(), code);
  save.replaceRows(kJointTable, {{"計算基準", code}, {"部位コード", Value{kColumnElement}}},
                   {"計算基準", "部位コード", "径", "継手タイプ"}, std::move(rows));
}

}  // namespace estimator::standards::column::screens
