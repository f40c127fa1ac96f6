#pragma once
// The editor viewer Frm_UsrView ("編集者確認"): for the open project, who holds which screen
// lock and who has the error list open. Read only; the project window shows it modally.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <string>

#include "platform/db/connection.h"
#include "ui/grid/grid.h"

namespace estimator::project::screens {

class Frm_UsrView : public QDialog {
  Q_OBJECT
 public:
  // project: the open project's connection; projectDbName: "Q80_" + its name. errorListTopmost,
  // when given, is told to let the viewer stand in front of the error list (false) while the
  // viewer is shown and to take its place again (true) when it closes.
  Frm_UsrView(platform::db::Connection& project, const std::string& projectDbName,
             std::function<void(bool topmost)> errorListTopmost = {}, QWidget* parent = nullptr);
  ~Frm_UsrView() override;

  QLabel* LblBkn = nullptr;
  ui::Grid* EdDataSpr = nullptr;
  QPushButton* Cmdclose = nullptr;

 private:
  std::function<void(bool)> errorListTopmost_;
};

}  // namespace estimator::project::screens
