#pragma once
// The column hoop pages: "柱基準 フープ筋基準値" (Frm_HK_M4, master Frm_HM_M4: the hoops of the
// general part and of the beam-column joint), "柱基準　ﾀﾞｲﾔﾌｰﾌﾟ筋基準値" (Frm_HK_M5, master
// Frm_HM_M5: the diamond hoops) and "柱基準 スパイラルフープ筋継手長さ" (Frm_HK_M6, master
// Frm_HM_M6: how spiral hoops are jointed). The column list takes the hoop values for rows that
// leave them blank.
#include <QPushButton>
#include <vector>

#include "estimator/standards/hoop_types.h"
#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/screens/spiral_joint_page.h"
#include "estimator/standards/screens/standards_page.h"
#include "ui/input/combo_box.h"

namespace estimator::standards::column::screens {

// One hoop row: the type (picked, read-only), the diameter (one of the list, or typed) and the
// pitch (mm, up to three digits, 0 shows empty).
struct HoopRow {
  ui::TextBox* type = nullptr;
  ui::ComboBox* diameter = nullptr;
  ui::TextBox* pitch = nullptr;
};

class HoopRowsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  // The columns of each row: type, diameter, pitch.
  struct RowDef {
    const char* type;
    const char* diameter;
    const char* pitch;
    const char* pickerCaption;
  };
  HoopRowsPage(const QString& form, const QString& caption, HoopKind kind, std::vector<RowDef> rows,
               standards::screens::PageHost host, QWidget* parent = nullptr);

  const HoopRow& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
  // The type picker of the row (double-click or F1 on its type).
  void pickType(int index);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
  // Lays a row out; the page places it.
  HoopRow makeRow(int index);

  std::vector<RowDef> defs_;
  std::vector<HoopRow> rows_;

 private:
  HoopKind kind_;
  std::vector<int> diameters_;
};

class ColumnHoopPage : public HoopRowsPage {
  Q_OBJECT
 public:
  explicit ColumnHoopPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  QPushButton* Command2 = nullptr;  // 仕口フープ補強
};

class ColumnDiamondHoopPage : public HoopRowsPage {
  Q_OBJECT
 public:
  explicit ColumnDiamondHoopPage(standards::screens::PageHost host, QWidget* parent = nullptr);
};

class ColumnSpiralJointPage : public standards::screens::SpiralJointPage {
  Q_OBJECT
 public:
  explicit ColumnSpiralJointPage(standards::screens::PageHost host, QWidget* parent = nullptr);
};

}  // namespace estimator::standards::column::screens
