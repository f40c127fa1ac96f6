#pragma once
// "部位名称ﾏｽﾀｰﾒﾝﾃﾅﾝｽ" / "部位名設定" (Frm_BuiMeisho_Mst): the fifteen element kinds of the names
// master (master mode) or of the open project (project mode): the element letter, the printed
// name and the print order, rows moved with "↑" and "↓". Every close runs the check (its
// messages keep the screen open) and then rewrites the table in one transaction; a failed write
// is shown and the screen closes, the table as it was. The row numbers stand under "No".
#include <QPushButton>
#include <array>
#include <functional>
#include <optional>

#include "estimator/masters/element_names.h"
#include "ui/frame/edit_screen.h"
#include "ui/grid/grid.h"

namespace estimator::masters::screens {

class ElementNamesScreen : public ui::EditScreen {
  Q_OBJECT
 public:
  enum class Mode { Master, Project };
  // `open` gives the connection the screen works on for its life.
  ElementNamesScreen(Mode mode, std::function<platform::db::Connection()> open, QWidget* parent = nullptr);
  ElementNamesScreen(Mode mode, platform::db::Connection& project, QWidget* parent = nullptr);
  ~ElementNamesScreen() override;

  ui::Grid* vaSpread1 = nullptr;
  std::array<QPushButton*, 2> cmdDspChg{};  // ↑, ↓
  QPushButton* Command1 = nullptr;          // 閉じる
  // "↑" (up) or "↓": the active row changes places with its neighbour.
  void moveRow(bool up);
  ElementNameRows rows() const;

 protected:
  bool onLoad() override;
  bool checkEdits() override;
  void writeEdits() override;
  // Modal with no cancel: a write failing for good must still let the screen go.
  bool keepsTheScreenAfterAFailedWrite() const override { return false; }
  void onUnload() override;

 private:
  void build();
  platform::db::Connection& db();

  Mode mode_;
  std::function<platform::db::Connection()> open_;
  platform::db::Connection* project_ = nullptr;
  std::optional<platform::db::Connection> own_;
};

}  // namespace estimator::masters::screens
