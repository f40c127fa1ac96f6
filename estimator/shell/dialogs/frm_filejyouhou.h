#pragma once
// Frm_filejyouhou ("ファイル情報"): the open project's calculation state and versions, read when
// the window is made (see file_information.h). While it is shown an open error list stands
// behind it (errorListTopmost(false)) and takes its place again when it closes.
#include <QDialog>
#include <functional>

#include "platform/db/connection.h"

class QLabel;
class QPushButton;

namespace estimator::shell::dialogs {

class Frm_filejyouhou : public QDialog {
  Q_OBJECT
 public:
  // A database error reaches the caller (the window is not made).
  Frm_filejyouhou(platform::db::Connection& project, std::function<void(bool topmost)> errorListTopmost = {},
                  QWidget* parent = nullptr);
  ~Frm_filejyouhou() override;

  QLabel* Label5 = nullptr;  // 計算処理の状態
  QLabel* Label6 = nullptr;  // 計算処理の終了時刻
  QLabel* Label7 = nullptr;  // 新規作成時の製品バージョン
  QLabel* Label8 = nullptr;  // 計算実行時の製品バージョン
  QPushButton* Command1 = nullptr;

 private:
  std::function<void(bool)> errorListTopmost_;
};

}  // namespace estimator::shell::dialogs
