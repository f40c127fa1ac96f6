#pragma once
// "計算書鉄筋名称設定": the calculation sheets' bar names of the open project (Form_鉄筋名称B, from the
// project's calculation conditions) or of the names master (Form_鉄筋名称M, from the master's).
// The printed name of each calculated item (set all from the standard or the old names), and up
// to 99 miscellaneous take-off codes with their names. Closing (and "印刷", before it prints)
// writes both tables in one transaction. A failed print's write is shown and keeps the screen
// with its input; a failed close is shown and the screen closes, the tables as they were. Opened,
// and back from the print, the first printed name is the active cell with the focus in its grid.
// The names take their columns' Shift-JIS bytes.
#include <QPushButton>
#include <functional>
#include <optional>

#include "estimator/masters/bar_names.h"
#include "ui/frame/edit_screen.h"
#include "ui/grid/grid.h"

namespace estimator::masters::screens {

class BarNamesScreen : public ui::EditScreen {
  Q_OBJECT
 public:
  // The master copy, on a connection the function opens for the screen's life.
  explicit BarNamesScreen(std::function<platform::db::Connection()> openMaster, QWidget* parent = nullptr);
  // The project's copy.
  explicit BarNamesScreen(platform::db::Connection& project, QWidget* parent = nullptr);
  ~BarNamesScreen() override;

  ui::Grid* SS = nullptr;   // the calculated items
  ui::Grid* SS2 = nullptr;  // the miscellaneous names
  QPushButton* Command2 = nullptr;  // 標準名称をｾｯﾄ
  QPushButton* Command3 = nullptr;  // 旧名称をｾｯﾄ
  QPushButton* Command1 = nullptr;  // 閉じる
  QPushButton* Command4 = nullptr;  // 印刷: shown once a print is given
  // The print of the names (the print settings dialog over `owner`), after both tables are written.
  void setPrint(std::function<void(QWidget* owner)> print);
  // Writes both tables; false after a failure, which was shown.
  bool save() { return checkAndWrite(); }
  void print();
  // "標準名称をｾｯﾄ" (column 2) or "旧名称をｾｯﾄ" (column 4) into every printed name, after asking.
  void setAll(int fromColumn);

 protected:
  bool onLoad() override;
  void writeEdits() override;
  // Modal with no cancel: a write failing for good must still let the screen go.
  bool keepsTheScreenAfterAFailedWrite() const override { return false; }
  void onUnload() override;
  void onActivate() override;

 private:
  void build(bool master);
  platform::db::Connection& db() { return project_ ? *project_ : *own_; }

  std::function<platform::db::Connection()> open_;
  platform::db::Connection* project_ = nullptr;
  std::optional<platform::db::Connection> own_;
  std::function<void(QWidget*)> print_;
};

}  // namespace estimator::masters::screens
