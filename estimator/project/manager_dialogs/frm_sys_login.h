#pragma once
// Frm_SysLogin ("システムログイン情報"): who is logged in to the server and what each does. Its
// close button resets the user's own row of the shared lock table; the close box does not.
#include <QDialog>
#include <functional>

#include "platform/db/connection.h"

class QLabel;
class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::project::manager_dialogs {

class Frm_SysLogin : public QDialog {
  Q_OBJECT
 public:
  Frm_SysLogin(platform::db::Connection& basicInfo, const QString& serverName, std::function<void()> resetOwnRow,
               QWidget* parent = nullptr);

  ui::Grid* LogDtaSpr = nullptr;
  QLabel* LblServer = nullptr;
  QPushButton* CmdClose = nullptr;
};

}  // namespace estimator::project::manager_dialogs
