#pragma once
// frmDispSpart "部位選択表示": per member family whether its figure, its mark and its ID are
// shown. "確定" stores the switches and applies them to the plan.
#include <QDialog>
#include <array>

#include "planeditor/model/editor_context.h"

class QCheckBox;

namespace planeditor::shell {

class frmDispSpart : public QDialog {
  Q_OBJECT
 public:
  // The boxes in the dialog's order: 基礎, 連続基礎, 礎版, 床, 柱, 梁, 壁, ﾊﾟﾗﾍﾟｯﾄ, 階段.
  static int familyOfBox(int index);

  frmDispSpart(model::EditorContext& context, std::function<void()> applied, QWidget* parent = nullptr);
  QCheckBox* box(int row, int index) const { return boxes_[row][index]; }
  void confirm();
  void clearIds();
  void selectAll();
  void clearFigures();

 private:
  void figureClicked(int index);
  model::EditorContext& context_;
  std::function<void()> applied_;
  std::array<std::array<QCheckBox*, 9>, 3> boxes_{};
};

}  // namespace planeditor::shell
