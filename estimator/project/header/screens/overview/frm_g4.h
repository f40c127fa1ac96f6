#pragma once
// Frm_G4 ("物件概要４", "定着表"): the anchorage and lap rules of every concrete strength (a block
// of nine rows) and bar material (a column), only those ticked on page 3 in sight. The page
// writes nothing itself: a double-click or F1 on a data cell opens its cell dialog, which writes
// the rule at once and hands back the cell's text.
//
// States: loaded (lock 4 held; missing pairs added) -> a cell dialog open (modal) -> closing:
// hidden, then unloaded, which releases lock 4 and gives the frame "G4", 0.
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "estimator/project/header/overview_page4.h"
#include "estimator/project/header/screens/overview/overview_host.h"
#include "estimator/project/header/screens/overview/overview_page.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

namespace estimator::project::header::screens::overview {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr int kOverview4Lock = 4;
inline constexpr const char* kOverview4Code = "G4";

// The anchorage grid of page 4 and of the combined overview's tab 概要４: labels, colours, widths.
void buildAnchorageGrid(ui::Grid& grid);
// Gaiyou4_Load: the view into the grid in one block, the unticked columns and blocks hidden.
void loadAnchorageGrid(ui::Grid& grid, const header::Overview4View& view);
// The cell dialog of a data cell on `table` (nothing for a label cell); the returned text goes
// into the cell.
void openAnchorageCell(ui::Grid& grid, const header::AnchorageTable& table, int row, int col);
// The copies of an anchorage grid on `table`; a failed write is shown and leaves grid and table.
void copyAnchorageRow(ui::Grid& grid, const header::AnchorageTable& table, QWidget* parent);
void copyAnchorageColumn(ui::Grid& grid, const header::AnchorageTable& table, QWidget* parent);

class Frm_G4 : public ui::Screen, public OverviewPage {
  Q_OBJECT
 public:
  Frm_G4(ScreenContext& context, OverviewHost host, QWidget* parent = nullptr);
  ~Frm_G4() override;

  // A double-click or F1 on a cell.
  void openCell(int row, int col);
  // "行コピー" and "列コピー": a strength block or a material column onto another, the table first
  // (one transaction), then the grid.
  void copyRow();
  void copyColumn();

  // Missing pairs added, then the grid loaded; alone the cursor goes to the first data cell,
  // on the tab the current cell turns green only when the user moves.
  bool fillPage() override;
  // Nothing to store (the dialogs write at once): the current cell gets its data colour back.
  bool storePage() override;
  // The grid is "vaSpread6"; the combined screen's own copy buttons replace the page's.
  void embedInTabs() override;

  QScrollArea* HScroll1 = nullptr;  // the page's sideways scrolling
  QWidget* Frame1 = nullptr;        // the grid's frame
  QLabel* Label1 = nullptr;        // 定着表
  ui::Grid* vaSpread1 = nullptr;
  QPushButton* Command1 = nullptr;  // 行コピー
  QPushButton* Command2 = nullptr;  // 列コピー
  QPushButton* Com_Close = nullptr;

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

 private:
  ScreenContext& ctx_;
  OverviewHost host_;
};

}  // namespace estimator::project::header::screens::overview
