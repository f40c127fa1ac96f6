#pragma once
// The code-and-name master screens: "ＲＣ名称マスターメンテナンス" (Frm_Mei_MS, the nine name
// tables of the names master, a grid each), "構造ﾏｽﾀｰﾒﾝﾃﾅﾝｽ" (Frm_Kozo_Mst) and "用途ﾏｽﾀｰﾒﾝﾃﾅﾝｽ"
// (Frm_Yoto_Mst). A grid a table: the code locked, then its columns; Enter runs down the name
// column and on into the next grid (Shift+Enter back). Closing writes every table in one
// transaction (with "O K" and "ｷｬﾝｾﾙ", as 単位ﾏｽﾀｰﾒﾝﾃ (Form_M04) has them, only "O K" does); a failure is
// shown and closes the screen, the tables as they were (with "ｷｬﾝｾﾙ" it keeps the screen open with its input).
// A failed load shows the error's own words and opens nothing. The wire meshes' grid labels its rows
// 壁 and 床 left of their codes.
// A name with a character that has no Shift-JIS form is refused where it is typed and again
// before the save, which then writes nothing and keeps the screen open.
#include <QPushButton>
#include <optional>
#include <vector>

#include "estimator/masters/name_tables.h"
#include "estimator/standards/screens/master_menu.h"
#include "ui/frame/edit_screen.h"
#include "ui/grid/grid.h"

namespace estimator::masters::screens {

class NameTablesScreen : public ui::EditScreen {
  Q_OBJECT
 public:
  NameTablesScreen(const QString& form, const QString& caption, std::vector<const NameTableDef*> tables,
                   standards::screens::MasterConnections masters, QWidget* parent = nullptr, bool okCancel = false);
  ~NameTablesScreen() override;

  ui::Grid* grid(int index) const { return grids_.at(std::size_t(index)); }
  int gridCount() const { return int(grids_.size()); }
  QPushButton* Com_Close = nullptr;  // 閉じる, or "O K" on a screen that saves only on it
  QPushButton* cancel = nullptr;     // "ｷｬﾝｾﾙ": closes without saving (okCancel only)
  // Enter (or Shift+Enter) in a grid at its active cell.
  void enter(int index, bool back);

 protected:
  bool onLoad() override;
  bool holdsEdits() const override { return master_ && !(okCancel_ && !ok_); }
  bool checkEdits() override;
  void writeEdits() override;
  QString writeFailureTitle(const std::exception& e) const override;
  QString writeFailureText(const std::exception& e) const override;
  // Modal with no cancel, a failed save is shown and the screen closes, the master as it was;
  // with "ｷｬﾝｾﾙ" the user keeps his input and may close without saving.
  bool keepsTheScreenAfterAFailedWrite() const override { return okCancel_; }
  void onUnload() override;

 private:
  // The first of a grid's table columns: after the code (and a row group label where the table has one).
  int firstColumn(int index) const;
  int nameColumn(int index) const;
  // A name without a Shift-JIS form: the message, and the cell made active for the user to mend.
  void refuseName(int index, int row, int col, const std::string& message);
  // The grids' rows into `all`, one edit of each table over them.
  std::vector<NameTableEdit> edits(std::vector<NameRows>& all) const;

  std::vector<const NameTableDef*> tables_;
  std::vector<ui::Grid*> grids_;
  standards::screens::MasterConnections masters_;
  std::optional<platform::db::Connection> master_;
  bool okCancel_ = false;
  bool ok_ = false;
};

}  // namespace estimator::masters::screens
