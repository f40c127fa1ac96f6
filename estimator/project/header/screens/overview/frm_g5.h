#pragma once
// Frm_G5 ("物件概要５", "鉄筋径別  基準材種設定"): the standard bar material of every concrete
// strength (rows, only those ticked on page 3 in sight) and bar diameter (columns: the project's
// 15 or 26 diameters), each cell coloured by its material. The page writes nothing itself.
//
// States: loaded (lock 5 held) -> closing: hidden, then unloaded, which releases lock 5, ends a
// new project's first setup (processing number 3 back to 1) and gives the frame "G5", 0.
// The material dialogs (a row's button, a cell's double-click) write 物件概要５ at once; the grid
// changes only after their write succeeded.
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "estimator/project/header/overview_page5.h"
#include "estimator/project/header/screens/overview/overview_host.h"
#include "estimator/project/header/screens/overview/overview_page.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

namespace estimator::project::header::screens::overview {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr int kOverview5Lock = 5;
inline constexpr const char* kOverview5Code = "G5";

// Where page 5's grids sit (twips): the page's own window, or the combined overview's tab
// 概要５ (in the tab's picture, 14600 wide).
enum class Overview5Place { Page, Tab };

// The grids placed and sized by the strengths in sight. More than 20 strengths keep 35 rows and
// a vertical scroll bar, the name grid 255 twips wider for it; the international name grid is
// 255 twips higher for its horizontal scroll bar. On the tab, up to 20 strengths leave 55 - v
// rows, so that the rows in sight and the empty rows after row 35 always make 20; the page keeps
// its 35 rows.
struct Overview5GridGeometry {
  int rows = 0;
  int headerLeft = 0, headerTop = 0, headerWidth = 0, headerHeight = 270;
  int left = 0, top = 0, width = 0, height = 0;  // the name grid
  bool verticalBar = false, horizontalBar = false;
  int formWidth = 0, formHeight = 0;  // the page's window (0 on the tab)
};
inline constexpr int kOverview5TabPictureWidth = 14600;
// The page's picture: the widest name grid (15030 with its scroll bar) and the highest.
inline constexpr int kOverview5PagePictureWidth = 15030, kOverview5PagePictureHeight = 975 + 5715 + 255;
Overview5GridGeometry overview5GridGeometry(Overview5Place place, int visibleStrengths, bool international);

// The grids of a bar-material matrix: the heading line ("ｺﾝｸﾘｰﾄ", "D6" ... from column 2) and the
// locked name grid of 35 strength rows (a button per row in column 1, the name in column 2, a
// cell per diameter from column 3), as page 5 and the standard-values master screens show them.
ui::Grid* makeBarMaterialHeader(QWidget* parent, const QString& name, const std::vector<int>& diameters);
ui::Grid* makeBarMaterialGrid(QWidget* parent, const QString& name, int diameters);
// The heading line after the name grid's first visible column became `newLeft`. Its first
// column ("ｺﾝｸﾘｰﾄ") stands over the grid's button and strength columns, so it shows the grid's
// left column minus one; with the strength column alone at the left no heading could stand over
// it, and the grid goes on to the diameters (coming from the start) or back to the start.
void followBarMaterialGrid(ui::Grid& grid, ui::Grid& headings, int newLeft);

class Frm_G5 : public ui::Screen, public OverviewPage {
  Q_OBJECT
 public:
  Frm_G5(ScreenContext& context, OverviewHost host, QWidget* parent = nullptr);
  ~Frm_G5() override;

  // The matrix shown (the codes are the hidden twin of the visible names).
  const header::BarMaterialMatrix& matrix() const { return matrix_; }
  // The visible grid of the project's set (vaSpread1 or vaSpread1_International) and its header.
  ui::Grid* dataGrid() const;
  ui::Grid* headerGrid() const;

  // Zai_NameSet and Cell_Color of one cell (row: strength slot; col: 3 + diameter index).
  void showCell(int row, int col);
  // The code of a cell; "" for none.
  std::string code(int row, int col) const;

  // The row button: the bulk dialog of the strength (a strength without a name opens nothing),
  // the row green while it is open, its names and colours from the codes afterwards.
  void bulkRow(int row);
  // A double-click on a diameter cell: the single dialog, the cell from its resulting code.
  void singleCell(int row, int col);
  // "行コピー": a strength row onto another, the table first (one transaction), then the grid.
  void copyRow();

  bool fillPage() override;
  // Nothing to store (the dialogs write at once): the current cell gets its material's colour
  // back. A new project's setup ends with the caller (alone: the unload).
  bool storePage() override;
  // The grids take the tab's names ("vaSpread11(0)", "vaSpread7" and their international
  // twins); the combined screen's own row copy replaces the page's.
  void embedInTabs() override;

  QScrollArea* HScroll1 = nullptr;  // the page's sideways scrolling
  QWidget* Picture1 = nullptr;      // the grids' picture
  QLabel* heading = nullptr;
  ui::Grid* vaSpread2 = nullptr;                  // domestic header
  ui::Grid* vaSpread1 = nullptr;                  // domestic data
  ui::Grid* vaSpread2_International = nullptr;    // international header
  ui::Grid* vaSpread1_International = nullptr;    // international data
  QPushButton* Command1 = nullptr;                // 行コピー
  QPushButton* Com_Close = nullptr;               // 閉じる

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

 private:
  ui::Grid* makeData(const QString& name, int diameters);
  ui::Grid* makeHeader(const QString& name, const std::vector<int>& diameters);
  void paint(int row, int col, bool cursor);
  // The cell's style in its material's colour, or the cursor's.
  ui::CellStyle cellStyle(int row, int col, bool cursor) const;
  // The grids placed and sized by the strengths in sight, on the page or the tab.
  void placeGrids(int visibleStrengths);

  ScreenContext& ctx_;
  OverviewHost host_;
  bool international_ = false;
  header::BarMaterialMatrix matrix_;
};

}  // namespace estimator::project::header::screens::overview
