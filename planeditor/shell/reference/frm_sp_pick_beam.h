#pragma once
// The beam conversion's settings screen "ＣＡＤ変換（梁）" (frmSpPickBeam, command 104): the
// combined rules (line colours, line types, line widths, source layers as lists, each with its
// switch), the length range, the width table of the storey's beam widths and widths added by
// hand, and the after-settings (pattern, section, "「未定義」作成不可"). The wall conversion's
// screen "ＣＡＤ変換（壁）" (frmSpPickWall, command 105) is the same with the wall texts.
#include <array>

#include "planeditor/model/reference/pair_pick.h"
#include "planeditor/shell/reference/pick_frame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace ui {
class Grid;
}

namespace planeditor::shell::reference {

class frmSpPickBeam : public PickSettingDialog {
  Q_OBJECT

 public:
  frmSpPickBeam(const model::reference::PairPickForm& form, QWidget* parent);
  // The screen's values into the form (whatever closed it).
  void read(model::reference::PairPickForm& form) const;

  std::array<QCheckBox*, 4> chkUse{};
  std::array<QGroupBox*, 4> frmSettings{};
  QComboBox* cmbSelColor = nullptr;
  QListWidget* lstCol = nullptr;
  QComboBox* cmbSelTyp = nullptr;
  QListWidget* lstTyp = nullptr;
  QComboBox* cmbSelThk = nullptr;
  QListWidget* lstThk = nullptr;
  QComboBox* cmbSelLay = nullptr;
  QListWidget* lstLay = nullptr;
  std::array<QLineEdit*, 2> txtSizeD{};
  ui::Grid* vaSpreadW = nullptr;
  QLineEdit* txtUndef = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdDel = nullptr;
  QCheckBox* chkNoMakeDef = nullptr;
  std::array<QRadioButton*, 3> optChgPt{};
  QComboBox* cmbSpPart = nullptr;

 protected:
  bool checkInput() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showWidths();
  void takeWidths();
  void showRules();
  void patternChosen();
  void noUndefinedChanged();
  model::reference::PairPickForm form_;
  // The number each colour item shows: its place in the list for the colours the screen was
  // given, the colour combo's place for one added here.
  std::vector<int> colourCaptions_;

 protected:
  // A screen of the same layout for another member kind.
  frmSpPickBeam(const QString& objectName, const QString& title, const model::reference::PairPickTexts& texts,
                const model::reference::PairPickForm& form, QWidget* parent);

 private:
  const model::reference::PairPickTexts& texts_;
};

class frmSpPickWall : public frmSpPickBeam {
  Q_OBJECT

 public:
  frmSpPickWall(const model::reference::PairPickForm& form, QWidget* parent);
};

// Shows the screen modally over the parent, reads it back into the form and gives gnModeSet.
int showSpPickBeam(model::reference::PairPickForm& form, QWidget* parent);
int showSpPickWall(model::reference::PairPickForm& form, QWidget* parent);

}  // namespace planeditor::shell::reference
