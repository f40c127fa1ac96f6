#pragma once
// frmStatus "処理中・・・・・": the progress window of long passes and of the drawings' loading
// and saving. Its Cancel button is hidden unless a caller allows cancelling.
#include <QDialog>
#include <QPointer>
#include <memory>

#include "planeditor/model/status_window.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace planeditor::shell::dialogs {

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
  QPushButton* cancelButton() const { return cancel_; }

 private:
  QLabel* label_;
  QProgressBar* bar_;
  QPushButton* cancel_;
};

// The editor's progress window made of frmStatus: each open() loads a new frmStatus over the
// owner (the main window) and shows it without blocking; close() unloads it. While it is up, the
// other windows take no input, since a pass lets window events run between its steps and a
// second command must not start in the middle of it.
class FrmStatusWindow : public model::StatusWindow {
 public:
  explicit FrmStatusWindow(QWidget* owner) : owner_(owner) {}
  ~FrmStatusWindow() override;
  void open(const std::string& caption, bool cancellable) override;
  void update(int percent, const std::string& storey, const std::string& message) override;
  void setCancellable(bool on) override;
  bool cancelled() const override;
  void close() override;
  // The window while it is open; null otherwise.
  frmStatus* form() const { return form_; }

 private:
  QPointer<QWidget> owner_;
  QPointer<frmStatus> form_;
};

// The progress window for the editor context, owned by the main window.
std::shared_ptr<model::StatusWindow> frmStatusWindow(QWidget* owner);

}  // namespace planeditor::shell::dialogs
