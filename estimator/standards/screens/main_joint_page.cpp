#include "estimator/standards/screens/main_joint_page.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

namespace estimator::standards::screens {

namespace {
constexpr const char* kJointTable = "部位径別継手設定";
constexpr const char* kBounds[4] = {"ガス機械径２", "ガス機械径３", "ガス機械径４", "ガス機械径５"};
// What the page showed for a Null bound.
constexpr std::int64_t kBoundDefaults[4] = {16, 19, 32, 35};
constexpr const char* kKinds[3] = {"ガス機械タイプ１２", "ガス機械タイプ３４", "ガス機械タイプ５６"};
constexpr int kGas = 1;
constexpr int kRowHeight = 30;
}  // namespace

QTableWidget* jointGrid(QWidget* parent, const QStringList& rows) {
  auto* grid = new QTableWidget(static_cast<int>(rows.size()), 0, parent);
  grid->setVerticalHeaderLabels(rows);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setDefaultSectionSize(60);
  // The header, the rows and room for the horizontal scroll bar.
  grid->setFixedHeight(54 + kRowHeight * static_cast<int>(rows.size()));
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return grid;
}

void setJointColumns(QTableWidget* grid, const std::vector<int>& diameters) {
  grid->setColumnCount(static_cast<int>(diameters.size()));
  QStringList heads;
  for (int d : diameters) heads << QStringLiteral("D%1").arg(d);
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int c = 0; c < grid->columnCount(); ++c) {
      auto* combo = new QComboBox(grid);
      combo->addItems({QStringLiteral("重ね"), QStringLiteral("ガス"), QStringLiteral("機械"), QStringLiteral("溶接")});
      combo->setCurrentIndex(kGas);
      grid->setCellWidget(row, c, combo);
    }
  grid->setHorizontalHeaderLabels(heads);
  grid->setMinimumWidth(std::min(60 * static_cast<int>(diameters.size()) + 96, 1180));
}

MainJointPage::MainJointPage(const MainJointDef& def, PageHost host, QWidget* parent)
    : StandardsPage(QString::fromUtf8(host.target.isMaster() ? def.masterForm : def.projectForm), QString::fromUtf8(def.caption),
                    std::move(host), parent),
      def_(def) {
  QStringList rows;
  for (const auto& r : def.rows) rows << QString::fromUtf8(r.label);
  grid_ = jointGrid(this, rows);
  body()->addSpacing(12);
  body()->addWidget(grid_);
}

QComboBox* MainJointPage::cell(int row, int column) const {
  return qobject_cast<QComboBox*>(grid_->cellWidget(row, column));
}

void MainJointPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues main = readStandards(db, target, def_.table, {"主筋タイプ", "ガス圧径"});
  lapOrWeld_ = main.text("主筋タイプ");
  smallestWelded_ = main.text("ガス圧径");
  std::vector<std::string> columns;
  for (const auto& r : def_.rows) {
    for (const char* c : kBounds) columns.push_back(std::string(c) + r.suffix);
    for (const char* c : kKinds) columns.push_back(std::string(c) + r.suffix);
  }
  const StandardsValues v = readStandards(db, target, def_.rangeTable, columns);
  ranges_.clear();
  for (const auto& r : def_.rows) {
    Ranges g;
    for (int i = 0; i < 4; ++i) {
      const std::string c = std::string(kBounds[i]) + r.suffix;
      g.bounds[std::size_t(i)] = v.isNull(c) ? kBoundDefaults[i] : storedWhole(v.text(c));
    }
    for (int i = 0; i < 3; ++i) g.kinds[std::size_t(i)] = storedWhole(v.text(std::string(kKinds[i]) + r.suffix));
    ranges_.push_back(g);
  }

  diameters_ = pageDiameters(db, target);
  grid_->setObjectName(diameters_.size() > 15 ? QStringLiteral("Spread_International") : QStringLiteral("Spread"));
  setJointColumns(grid_, diameters_);
  try {
    // The master holds every standard's rows: only the chosen standard's are the page's.
    const std::string sql = std::string("SELECT 径, 継手タイプ FROM 部位径別継手設定 WHERE 部位コード = ?1") +
                            (target.isMaster() ? " AND 計算基準 = ?2" : "") + " ORDER BY 径, 継手タイプ";
    for (int row = 0; row < grid_->rowCount(); ++row) {
      std::vector<platform::db::Value> keys{platform::db::Value{std::int64_t{def_.rows[std::size_t(row)].element}}};
      if (target.isMaster()) keys.emplace_back(std::int64_t{target.masterCode});
      for (const auto r : db.query(sql, keys)) {
        const auto d = storedChoice(r.text("径"));
        for (std::size_t c = 0; d && c < diameters_.size(); ++c)
          if (diameters_[c] == *d) {
            const auto kind = storedChoice(r.text("継手タイプ"));
            cell(row, static_cast<int>(c))->setCurrentIndex(kind && *kind >= 0 && *kind <= 3 ? *kind : kGas);
          }
      }
    }
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
}

void MainJointPage::savePage(StandardsSave& save) {
  using platform::db::Value;
  save.value(def_.table, "主筋タイプ", Value{std::int64_t{lapOrWeld_ == "1" ? 1 : 2}});
  save.text(def_.table, "ガス圧径", smallestWelded_.empty() ? "19" : smallestWelded_, 2);
  for (std::size_t row = 0; row < def_.rows.size(); ++row) {
    const std::string suffix = def_.rows[row].suffix;
    const Ranges& g = ranges_[row];
    save.value(def_.rangeTable, "ガス機械径１" + suffix, Value{std::int64_t{6}});
    for (int i = 0; i < 4; ++i) save.value(def_.rangeTable, kBounds[i] + suffix, Value{g.bounds[std::size_t(i)]});
    save.value(def_.rangeTable, "ガス機械径６" + suffix, Value{std::int64_t{51}});
    for (int i = 0; i < 3; ++i) save.value(def_.rangeTable, kKinds[i] + suffix, Value{g.kinds[std::size_t(i)]});
  }
  // Each element's rows, one per listed diameter, replace its old ones with the row's update.
  for (std::size_t row = 0; row < def_.rows.size(); ++row) {
    const Value element{std::int64_t{def_.rows[row].element}};
    std::vector<std::vector<Value>> rows;
    for (std::size_t c = 0; c < diameters_.size(); ++c)
      rows.push_back({element, Value{std::int64_t{diameters_[c]}},
                      Value{std::int64_t{cell(static_cast<int>(row), static_cast<int>(c))->currentIndex()}}});
    if (!target().isMaster()) {
      save.replaceRows(kJointTable, "部位コード", element, {"部位コード", "径", "継手タイプ"}, std::move(rows));
      continue;
    }
    const Value code{std::int64_t{target().masterCode}};
    for (auto& r : rows) r.insert(r.begin(), code);
    save.replaceRows(kJointTable, {{"計算基準", code}, {"部位コード", element}}, {"計算基準", "部位コード", "径", "継手タイプ"},
                     std::move(rows));
  }
}

}  // namespace estimator::standards::screens
