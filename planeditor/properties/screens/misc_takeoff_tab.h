#pragma once
// The "雑入力" tab (frmZatu) of the screens of kinds 1 to 10: the total target, mark, place,
// structure and PC divisions, the concrete and formwork grid and the bar grid. F8 in the bar
// grid's count column opens the count calculator; a "." typed into its joint places moves on.
#include <QWidget>

#include "planeditor/properties/misc_takeoff.h"
#include "planeditor/properties/screens/box_tables.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace ui {
class Grid;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

class MiscTakeoffTab : public QWidget, private BoxTables {
  Q_OBJECT
 public:
  explicit MiscTakeoffTab(int kind, QWidget* parent = nullptr);

  // Shows the entry; in area mode greyed and closed to input.
  void showEntry(const SpZatuInf& z, bool areaMode);
  // Every control into the entry.
  void store(SpZatuInf& z) const;
  // "ALLｸﾘｱ" after the question; true when cleared.
  bool clearAll();

  QGroupBox* frmZatu = nullptr;
  QComboBox* cmbCalSp = nullptr;
  ui::TextBox* txtMark = nullptr;
  ui::TextBox* txtBasyo = nullptr;
  ui::TextBox* txtKutai = nullptr;
  ui::TextBox* txtPC = nullptr;
  ui::Grid* vaConFrm = nullptr;
  ui::Grid* vaTekkin = nullptr;
  QPushButton* cmdAlClear = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace planeditor::properties::screens
