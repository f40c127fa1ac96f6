#pragma once
// "参照図調整[長さ変更]" (frmFMoveAdjust): the length measured on the reference drawing and the
// length it is to have. gdLeng holds the measured length on entry; afterwards the new length,
// -1 when cancelled, 0 when the window was closed by its frame.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace planeditor::shell::reference {

class frmFMoveAdjust : public QDialog {
  Q_OBJECT

 public:
  frmFMoveAdjust(double measured, QWidget* parent);

  double gdLeng = 0;
  QLabel* lblNowLeng = nullptr;
  QLineEdit* txtChgLeng = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void confirm();
};

}  // namespace planeditor::shell::reference
