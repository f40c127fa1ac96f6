#pragma once
// The international main-bar joint screens (国際柱基準, 国際梁基準 主筋継手タイプ): an element's
// main-bar joint kinds per international bar diameter for each country of the names master,
// edited in the per-element standards master (国際部位径別継手設定), a grid row per element code.
// One set per listed country, keyed by 国コード: switching the country keeps what was chosen for
// the one shown before; closing writes every listed country's sets in one transaction under the
// busy pointer. The screen is modal with no other way out, so a failed write is told
// ("更新処理に失敗しました。") and the screen closes all the same, the rows as they were. Rows of
// countries the list does not name stay. The screen holds its master connection from its load
// until it goes. Shift+Enter in the grid moves the active cell one column to the left, from a
// row's first column to the last of the row above.
#include <QComboBox>
#include <QTableWidget>
#include <optional>
#include <vector>

#include "estimator/project/header/overview_international.h"
#include "estimator/standards/international_joints.h"
#include "estimator/standards/screens/master_menu.h"
#include "ui/frame/screen.h"

namespace estimator::standards::screens {

struct InternationalJointDef {
  struct Row {
    const char* label;
    int element;  // 部位コード
  };
  const char* form;
  const char* caption;
  std::vector<Row> rows;
};

class InternationalJointPage : public ui::Screen {
  Q_OBJECT
 public:
  InternationalJointPage(const InternationalJointDef& def, MasterConnections masters, QWidget* parent = nullptr);
  ~InternationalJointPage() override;

  QComboBox* cbo_Country = nullptr;
  QTableWidget* spd_Tugite = nullptr;
  QPushButton* cmd_Close = nullptr;
  QComboBox* cell(int row, int column) const;
  QComboBox* cell(int column) const { return cell(0, column); }
  // Whether the page holds its master connection now.
  bool holdsMaster() const { return master_.has_value(); }

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void keepShown();
  void show(int listIndex);

  const InternationalJointDef& def_;
  MasterConnections masters_;
  std::optional<platform::db::Connection> master_;
  std::vector<project::header::Country> countries_;
  ElementCountryJoints sets_;
  int shown_ = -1;  // list position
};

}  // namespace estimator::standards::screens
