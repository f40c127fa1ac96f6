#pragma once
// frmStatus "処理中・・・・・": the progress window of long passes and of the drawings' loading
// and saving. Its Cancel button is hidden unless a caller allows cancelling.
#include <QDialog>
#include <algorithm>

class QLabel;
class QProgressBar;
class QPushButton;

namespace planeditor::shell {

class frmStatus : public QDialog {
  Q_OBJECT
 public:
  explicit frmStatus(QWidget* owner = nullptr);

  // Shows the percentage and the storey ("<storey>階処理中") or the message, lets pending window
  // events run, and gives the cancel flag back as 0.
  void UpdateStatus(int percent, int& cancelFlag, const QString& storey, const QString& message);
  void setCancellable(bool on);
  // Set when "Cancel" was pressed.
  bool g_bCancel = false;
  QString label() const;
  int percent() const;

 private:
  QLabel* label_;
  QProgressBar* bar_;
  QPushButton* cancel_;
};

}  // namespace planeditor::shell
