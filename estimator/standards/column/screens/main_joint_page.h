#pragma once
// "柱基準 主筋継手タイプ" (Frm_HK_M2, master Frm_HM_M2): the joint of column main bars per bar
// diameter (重ね, ガス, 機械, 溶接), kept as the rows of 部位径別継手設定 with element code 6, one
// per diameter of the project's list. The page also carries the column's older joint settings
// (lap or gas and mechanical joints, the smallest welded diameter and three diameter ranges),
// which no one edits any longer: they are written back as they were read.
#include <QComboBox>
#include <QTableWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::column::screens {

class ColumnMainJointPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit ColumnMainJointPage(standards::screens::PageHost host, QWidget* parent = nullptr);

  // The per-diameter grid (Spread, or Spread_International with the international sizes): one
  // row 柱, a column per diameter, each cell a combo of the joint kinds.
  QTableWidget* grid() const { return grid_; }
  QComboBox* cell(int column) const;
  const std::vector<int>& diameters() const { return diameters_; }

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override { return std::nullopt; }
  void savePage(StandardsSave& save) override;

 private:
  QTableWidget* grid_ = nullptr;
  std::vector<int> diameters_;
  // The older settings as read, with the values the page showed for Null.
  std::string lapOrWeld_, smallestWelded_;
  std::array<std::int64_t, 4> rangeBounds_{};  // ガス機械径２ to ５
  std::array<std::int64_t, 3> rangeKinds_{};   // ガス機械タイプ１２, ３４, ５６
};

}  // namespace estimator::standards::column::screens
