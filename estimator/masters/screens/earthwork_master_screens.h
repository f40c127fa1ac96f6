#pragma once
// The earthwork masters behind ﾒﾝﾃﾅﾝｽ → 土工事: the list masters "土工事追加明細ﾏｽﾀｰﾒﾝﾃ" (Form_M05)
// and "土工事名称ﾏｽﾀｰﾒﾝﾃ" (Form_土工事名称マスターメンテ, materials and grades side by side),
// and "RC地業ﾏｽﾀｰﾒﾝﾃ" (Form_地業マスターメンテ, the ground-work dimensions of the five foundation
// rows). Closing writes the master in one transaction and cannot be refused: a failure is shown
// and the screen closes, the master as it was.
#include <QPushButton>
#include <optional>
#include <vector>

#include "estimator/masters/earthwork_masters.h"
#include "estimator/standards/screens/master_menu.h"
#include "ui/frame/edit_screen.h"
#include "ui/grid/grid.h"

namespace estimator::masters::screens {

class ListMastersScreen : public ui::EditScreen {
  Q_OBJECT
 public:
  // `spare`: the empty rows after the lines; `least` (0: none): the rows of a list of 15 lines or fewer.
  ListMastersScreen(const QString& form, const QString& caption, std::vector<const ListMasterDef*> lists, int spare, int least,
                    standards::screens::MasterConnections masters, QWidget* parent = nullptr);
  ~ListMastersScreen() override;

  ui::Grid* grid(int index) const { return grids_.at(std::size_t(index)); }
  QPushButton* Command1 = nullptr;  // 閉じる

 protected:
  bool onLoad() override;
  bool holdsEdits() const override { return bool(master_); }
  void writeEdits() override;
  bool keepsTheScreenAfterAFailedWrite() const override { return false; }
  void onUnload() override;

 private:
  std::vector<const ListMasterDef*> lists_;
  std::vector<ui::Grid*> grids_;
  int spare_, least_;
  standards::screens::MasterConnections masters_;
  std::optional<platform::db::Connection> master_;
};

class GroundWorkScreen : public ui::EditScreen {
  Q_OBJECT
 public:
  explicit GroundWorkScreen(standards::screens::MasterConnections masters, QWidget* parent = nullptr);
  ~GroundWorkScreen() override;

  ui::Grid* SS = nullptr;
  QPushButton* Command1 = nullptr;  // 閉じる
  // Enter (Shift+Enter back) along the cells, row by row, round the grid.
  void enter(bool back);

 protected:
  bool onLoad() override;
  bool holdsEdits() const override { return bool(master_); }
  void writeEdits() override;
  bool keepsTheScreenAfterAFailedWrite() const override { return false; }
  void onUnload() override;

 private:
  standards::screens::MasterConnections masters_;
  std::optional<platform::db::Connection> master_;
};

}  // namespace estimator::masters::screens
