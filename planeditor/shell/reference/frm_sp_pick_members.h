#pragma once
// The settings screens of the member conversions beside the shared selection frame:
// "ＣＡＤ変換（独立基礎）" (frmSpPickFPolygon, command 102) and "ＣＡＤ変換（柱）"
// (frmSpPickPillar, command 103, with the size window of the column figures). Both give the
// conversion pattern, the storey's sections and "「未定義」作成不可".
#include <QWidget>
#include <array>

#include "planeditor/model/reference/member_pick.h"
#include "planeditor/shell/reference/pick_frame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace planeditor::shell::reference {

class MemberPickDialog : public PickSettingDialog {
  Q_OBJECT

 public:
  MemberPickDialog(const QString& objectName, const QString& title, const model::reference::MemberPickForm& form,
                   QWidget* parent);
  // The screen's values into the form (whatever closed it).
  void read(model::reference::MemberPickForm& form) const;

  QGroupBox* fraSize = nullptr;     // columns: "サイズ"
  std::array<QLineEdit*, 2> txtSizeX{};
  std::array<QLineEdit*, 2> txtSizeY{};
  QGroupBox* fraAfter = nullptr;    // "変更後設定"
  QGroupBox* fraPattern = nullptr;  // "変換パターン"
  std::array<QRadioButton*, 3> optChgPt{};
  QComboBox* cmbSpPart = nullptr;
  QCheckBox* chkNoMakeDef = nullptr;

 protected:
  bool checkInput() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void patternChosen();
  void noUndefinedChanged();
  model::reference::MemberPickForm form_;
};

class frmSpPickFPolygon : public MemberPickDialog {
  Q_OBJECT

 public:
  frmSpPickFPolygon(const model::reference::MemberPickForm& form, QWidget* parent);
};

class frmSpPickPillar : public MemberPickDialog {
  Q_OBJECT

 public:
  frmSpPickPillar(const model::reference::MemberPickForm& form, QWidget* parent);
};

// Shows the screen modally over the parent, reads it back into the form and gives gnModeSet.
int showSpPickFPolygon(model::reference::MemberPickForm& form, QWidget* parent);
int showSpPickPillar(model::reference::MemberPickForm& form, QWidget* parent);

}  // namespace planeditor::shell::reference
