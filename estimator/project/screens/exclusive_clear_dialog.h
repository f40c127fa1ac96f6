#pragma once
// The lock-clearing dialog dlg_ExclusiveClear ("排他情報ｸﾘｱ"): deletes the shared lock table's
// row of one login, or every row of the server ("全ての排他情報"), on the server whose connection
// state is current. The requesting login's rights decide what may be cleared (LockClearing).
// The dialog keeps one connection to the server's ＲＣ基本情報 from its load to its unload.
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <memory>
#include <string>

#include "estimator/project/basic_info_connection.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/lock_clearing.h"

namespace estimator::project::screens {

class dlg_ExclusiveClear : public QDialog {
  Q_OBJECT
 public:
  // On the catalogue the opener gives (a server root's or the server engine's, as the connection
  // state opens it). requester: the login whose rights decide (on the login screen, the login
  // whose password was checked).
  dlg_ExclusiveClear(const CatalogueOpener& openCatalogue, std::string requester, QWidget* parent = nullptr);
  ~dlg_ExclusiveClear() override;

  // Selects the login (entry 0 when it is not listed) and shows the dialog modally; true when
  // something was cleared. The flag has no effect.
  bool Display(int flag, const QString& loginName);
  // Selects the login as Display does, without showing the dialog.
  void selectLogin(const QString& loginName);

  QComboBox* cmbLogin = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* Command1 = nullptr;

  // OK: the checks, the question, the clearing; the dialog closes after a clearing or a failure.
  void ok();
  bool cleared() const { return cleared_; }

 private:
  std::unique_ptr<BasicInfoConnection> basic_;
  std::unique_ptr<LockClearing> clearing_;
  bool cleared_ = false;
};

}  // namespace estimator::project::screens
