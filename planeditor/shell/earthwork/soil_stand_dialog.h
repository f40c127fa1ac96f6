#pragma once
// "土工事基準" (frmSoilSetCurDef for the project copy, frmSoilSetSysDef for the master copy): the
// GL line, the three depth bands of the root margins with their allowance and coefficient, the
// unit of the margin formula, the groundwork of the six part kinds, and the rubble concrete
// values and table. A box that does not read as a number leaves its field as it was (the rubble
// boxes take the text's leading number). 確定 hands the working copy to the store hook; a message
// back (a failed save) is shown and the screen stays open.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "planeditor/model/plan_files/plan_settings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace planeditor::shell::earthwork {

class frmSoilSetDef : public QDialog {
  Q_OBJECT
 public:
  using Store = std::function<std::optional<std::string>(const model::plan_files::SoilStandSetting&)>;
  frmSoilSetDef(bool master, const model::plan_files::SoilStandSetting& shown, Store store, QWidget* parent = nullptr);

  const model::plan_files::SoilStandSetting& working() const { return working_; }
  void confirm();

  QLineEdit* txtGlLine = nullptr;
  std::array<QLineEdit*, 4> txtDepth{};
  std::array<QLineEdit*, 3> txtExt{};
  std::array<QLineEdit*, 3> txtAlpha{};
  std::array<QRadioButton*, 2> optUnit{};
  QTableWidget* grdGround = nullptr;  // rows: the six values; columns: the six part kinds
  QLineEdit* txtRupDehaba = nullptr;
  QLineEdit* txtRupYohaba = nullptr;
  QCheckBox* chkRupHenkei = nullptr;
  QTableWidget* grdRubble = nullptr;  // 基礎記号, 高さ㎜
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void groundEdited(int row, int column);
  void rubbleEdited(int row, int column);

  bool master_;
  bool filling_ = false;
  model::plan_files::SoilStandSetting working_;
  Store store_;
};

}  // namespace planeditor::shell::earthwork
