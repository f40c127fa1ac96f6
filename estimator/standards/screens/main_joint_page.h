#pragma once
// The main-bar joint pages of the elements (柱, 梁): the joint of main bars per bar diameter
// (重ね, ガス, 機械, 溶接), kept as the rows of 部位径別継手設定, one per element code of the page's
// grid rows and diameter of the project's list. The master edition keys its rows by the chosen
// standard's コード. Each page also carries the element's older joint settings (lap or gas and
// mechanical joints, the smallest welded diameter and three diameter ranges per grid row), which
// no one edits any longer: they are written back as they were read, a Null as the value shown.
#include <QComboBox>
#include <QTableWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::screens {

// A grid of joint kinds: a row per label, a column per diameter headed "D" and the diameter,
// each cell a combo of 重ね, ガス, 機械, 溶接 on ガス (the kind of a diameter without a row); the
// whole row in view within the width of the window, scrolling beyond.
QTableWidget* jointGrid(QWidget* parent, const QStringList& rows);
void setJointColumns(QTableWidget* grid, const std::vector<int>& diameters);

struct MainJointDef {
  struct Row {
    const char* label;   // the grid's row header
    int element;         // 部位コード
    const char* suffix;  // of its range columns (ガス機械径２… + suffix)
  };
  const char* projectForm;
  const char* masterForm;
  const char* caption;
  const char* table;       // 主筋タイプ and ガス圧径
  const char* rangeTable;  // the ranges of every row
  std::vector<Row> rows;
};

class MainJointPage : public StandardsPage {
  Q_OBJECT
 public:
  MainJointPage(const MainJointDef& def, PageHost host, QWidget* parent = nullptr);

  // The per-diameter grid (Spread, or Spread_International with the international sizes): a row
  // per element, a column per diameter, each cell a combo of the joint kinds.
  QTableWidget* grid() const { return grid_; }
  QComboBox* cell(int row, int column) const;
  QComboBox* cell(int column) const { return cell(0, column); }
  const std::vector<int>& diameters() const { return diameters_; }

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override { return std::nullopt; }
  void savePage(StandardsSave& save) override;

 private:
  struct Ranges {
    std::array<std::int64_t, 4> bounds{};  // ガス機械径２ to ５
    std::array<std::int64_t, 3> kinds{};   // ガス機械タイプ１２, ３４, ５６
  };
  const MainJointDef& def_;
  QTableWidget* grid_ = nullptr;
  std::vector<int> diameters_;
  std::string lapOrWeld_, smallestWelded_;
  std::vector<Ranges> ranges_;  // by grid row
};

}  // namespace estimator::standards::screens
