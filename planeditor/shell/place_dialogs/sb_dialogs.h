#pragma once
// The set-back column dialogs: "セットバック柱 柱頭部位置指定" (frmSpSetSBpoint), the head's X and
// Y distances from the foot; and "SB柱 情報設定" (frmSpSetSBoffset), the distances from the grid
// lines to the faces of foot and head, and the rise H.
#include <QDialog>
#include <array>
#include <functional>

#include "planeditor/commands/place/sb_offsets.h"

class QLineEdit;
class QPushButton;

namespace planeditor::shell::place_dialogs {

class frmSpSetSBpoint : public QDialog {
  Q_OBJECT
 public:
  explicit frmSpSetSBpoint(QWidget* parent = nullptr, std::function<void()> notify = {});
  void setDistances(std::array<double, 2> d);
  std::array<double, 2> distances() const;
  bool confirmed = false;
  std::array<QLineEdit*, 2> txtOffval{};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void check();
  std::function<void()> notify_;
};

class frmSpSetSBoffset : public QDialog {
  Q_OBJECT
 public:
  explicit frmSpSetSBoffset(QWidget* parent = nullptr, std::function<void()> notify = {});
  // The column entry: its half sizes go into the boxes; false for none.
  bool setInitialInf(const model::start::SectionEntry* entry);
  const commands::place::SBOffsets& offsets() const { return boxes_.offsets(); }
  bool confirmed = false;
  std::array<QLineEdit*, 4> txtOffsetX{};  // foot left, right; head left, right
  std::array<QLineEdit*, 4> txtOffsetY{};  // foot lower, upper; head lower, upper
  QLineEdit* txtHvalue = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  // Leaving a box applies the rule of the pair (also called by tests, as focus-out).
  void leave(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showBoxes(bool xBox);
  commands::place::SBOffsetBoxes boxes_;
  std::function<void()> notify_;
};

}  // namespace planeditor::shell::place_dialogs
