#pragma once
// "ＣＡＤ変換（壁）" (frmSpPickWall, command 105): the rule lists of the elements to convert
// (line colours, line types, line widths, source layers, each with its switch), the wall length
// range, the table of wall thicknesses (tick, mark, thickness; rows added by hand are "未" and can
// be deleted), and the settings of the walls made (pattern, section, "「未定義」作成不可").
#include <array>

#include "planeditor/model/reference/line_member_pick.h"
#include "planeditor/shell/reference/pick_frame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace planeditor::shell::reference {

class LineMemberPickDialog : public PickSettingDialog {
  Q_OBJECT

 public:
  LineMemberPickDialog(const QString& objectName, const QString& title, const model::reference::LineMemberKind& kind,
                       const model::reference::LineMemberPickForm& form, QWidget* parent);
  // The screen's values into the form (whatever closed it).
  void read(model::reference::LineMemberPickForm& form) const;

  QGroupBox* fraTarget = nullptr;     // "変更対象部材"
  QGroupBox* fraCondition = nullptr;  // "選択条件(複合)"
  std::array<QCheckBox*, 4> chkUse{};
  std::array<QWidget*, 4> frmSettings{};
  QComboBox* cmbSelColor = nullptr;
  QComboBox* cmbSelTyp = nullptr;
  QComboBox* cmbSelThk = nullptr;
  QComboBox* cmbSelLay = nullptr;
  QListWidget* lstCol = nullptr;
  QListWidget* lstTyp = nullptr;
  QListWidget* lstThk = nullptr;
  QListWidget* lstLay = nullptr;
  std::array<QPushButton*, 4> cmdAddRule{};  // cmdAddCol, cmdAddTyp, cmdAddThk, cmdAddLay
  std::array<QPushButton*, 4> cmdDelRule{};
  std::array<QLineEdit*, 2> txtSizeD{};
  ui::Grid* vaSpreadW = nullptr;
  QLineEdit* txtUndef = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdDel = nullptr;
  QGroupBox* fraAfter = nullptr;    // "変更後設定"
  QGroupBox* fraPattern = nullptr;  // "変換パターン"
  std::array<QRadioButton*, 3> optChgPt{};
  QComboBox* cmbSpPart = nullptr;
  QCheckBox* chkNoMakeDef = nullptr;

 protected:
  bool checkInput() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showRows();
  void readRows(model::reference::LineMemberPickForm& form) const;
  void showLists();
  void useChanged();
  void patternChosen();
  void noUndefinedChanged();
  void say(const std::string& text, bool warning);
  const model::reference::LineMemberKind& kind_;
  model::reference::LineMemberPickForm form_;
};

class frmSpPickWall : public LineMemberPickDialog {
  Q_OBJECT

 public:
  frmSpPickWall(const model::reference::LineMemberPickForm& form, QWidget* parent);
};

// Shows the screen modally over the parent, reads it back into the form and gives gnModeSet.
int showSpPickWall(model::reference::LineMemberPickForm& form, QWidget* parent);

}  // namespace planeditor::shell::reference
