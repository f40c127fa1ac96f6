/*
 * Shows and edits a matrix of bar-material codes, with matrix_ as the state and the grids as its
 * picture. fillPage reads the matrix, shows the domestic or the international grid pair, fills it
 * in blocks and gives placeGrids the number of strengths in sight. Edits then run from a grid
 * signal or a button through a dialog or a table write into matrix_.codes, and showCell redraws
 * the cells from there. dataGrid() follows international_, so that flag has to be set before
 * anything is drawn.
 */
#include "estimator/project/header/screens/overview/frm_g5.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QScrollArea>
#include <QVBoxLayout>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "estimator/project/header/screens/overview/frm_g5_material.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/services/message_service.h"
#include "ui/widgets/twips.h"

namespace estimator::project::header::screens::overview {

namespace {

using ::estimator::shell::window_helpers::qt;

QColor colour(const header::Rgb& c) { return QColor(c.r, c.g, c.b); }

}  // namespace

// With 12 strengths the tab gets 43 rows: 23 hidden slots, 12 in sight and 8 empty ones, which
// fill the 20 places. A negative count is taken as 0 and gives 55.
Overview5GridGeometry overview5GridGeometry(Overview5Place place, int visible, bool international) {
  Overview5GridGeometry g;
  const bool tab = place == Overview5Place::Tab;
  const bool scrolls = visible > 20;
  g.rows = scrolls || !tab ? header::kMaterialSlots : 55 - std::max(0, visible);
  if (tab) {
    g.headerLeft = g.left = 165;
    g.headerTop = 555;
    g.top = 810;
    g.headerWidth = international ? 13070 : 13205;
  } else {
    g.headerLeft = international ? 0 : 20;
    g.headerTop = 720;
    g.top = 975;
    g.headerWidth = international ? 14550 : 14775;
    g.formWidth = international ? 15300 : 15500;
    g.formHeight = 8235;
  }
  // The bar's room is added outside the cells: a domestic page with 21 strengths gets 14775 + 255
  // = 15030, the width of the page's picture.
  g.width = g.headerWidth + (scrolls ? 255 : 0);
  g.height = 5715 + (international ? 255 : 0);
  g.verticalBar = scrolls;
  g.horizontalBar = international;
  return g;
}

// Builds both grid pairs, so a later fill can switch between the sets without making new grids.
Frm_G5::Frm_G5(ScreenContext& context, OverviewHost host, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_G5"), parent), ctx_(context), host_(std::move(host)) {
  setWindowTitle(QStringLiteral("物件概要５"));
  auto* outer = new QVBoxLayout(this);
  // A window narrower than the page scrolls the grids sideways.
  HScroll1 = new QScrollArea(this);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->setWidgetResizable(true);
  HScroll1->setFrameShape(QFrame::NoFrame);
  HScroll1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Picture1 = new QWidget;
  Picture1->setObjectName(QStringLiteral("Picture1"));
  // The grids have their places in the picture (placeGrids); the picture scrolls sideways.
  Picture1->setFixedSize(ui::twipsToPixels(kOverview5PagePictureWidth), ui::twipsToPixels(kOverview5PagePictureHeight));
  heading = new QLabel(QStringLiteral("鉄筋径別  基準材種設定"), Picture1);
  heading->setGeometry(ui::twipsToPixels(20), ui::twipsToPixels(300), ui::twipsToPixels(6000), ui::twipsToPixels(360));
  const auto domestic = header::projectDiameters(false);
  const auto international = header::projectDiameters(true);
  vaSpread2 = makeHeader(QStringLiteral("vaSpread2"), domestic);
  vaSpread1 = makeData(QStringLiteral("vaSpread1"), int(domestic.size()));
  vaSpread2_International = makeHeader(QStringLiteral("vaSpread2_International"), international);
  vaSpread1_International = makeData(QStringLiteral("vaSpread1_International"), int(international.size()));
  for (ui::Grid* g : {vaSpread2, vaSpread1, vaSpread2_International, vaSpread1_International}) g->setParent(Picture1);
  HScroll1->setWidget(Picture1);
  outer->addWidget(HScroll1, 1);

  // The header follows the international grid's sideways scrolling.
  connect(vaSpread1_International, &ui::Grid::topLeftChanged, this, [this](int, int, int newLeft, int) {
    followBarMaterialGrid(*vaSpread1_International, *vaSpread2_International, newLeft);
  });

  Command1 = new QPushButton(QStringLiteral("行コピー"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  connect(Command1, &QPushButton::clicked, this, &Frm_G5::copyRow);
  Com_Close = new QPushButton(QStringLiteral("閉じる"), this);
  Com_Close->setObjectName(QStringLiteral("Com_Close"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addStretch();
  buttons->addWidget(Com_Close);
  outer->addLayout(buttons);
  connect(Com_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  // The window of the project's set, before the frame gives it its child window.
  const Overview5GridGeometry page =
      overview5GridGeometry(Overview5Place::Page, 0, host_.flags && host_.flags->IntlBarFlag);
  // A count of 0 strengths does here, as the window's size depends on the place and the set alone.
  resize(ui::twipsToPixels(page.formWidth), ui::twipsToPixels(page.formHeight));
}

Frm_G5::~Frm_G5() = default;

// Heading column i + 2 carries diameter i, one column left of its data column i + 3, because the
// first heading covers the data grid's button and strength columns (10.25 characters over 3 +
// 7.29).
ui::Grid* makeBarMaterialHeader(QWidget* parent, const QString& name, const std::vector<int>& diameters) {
  auto* g = new ui::Grid(parent);
  g->setObjectName(name);
  g->setRowCount(1);
  g->setColumnCount(int(diameters.size()) + 1);
  g->setHeadersVisible(false, false);
  ui::CellStyle s;
  s.kind = ui::CellKind::Text;
  s.locked = true;
  s.back = QColor(224, 224, 224);
  g->setDefaultStyle(s);
  g->setText(1, 1, QStringLiteral("ｺﾝｸﾘｰﾄ"));
  g->setColumnWidthChars(1, 10.25);
  for (std::size_t i = 0; i < diameters.size(); ++i) {
    g->setText(1, int(i) + 2, QStringLiteral("D%1").arg(diameters[i]));
    // More than 15 diameters mark the international set with its narrower columns.
    // makeBarMaterialGrid has the same limit and widths; changing one alone would push the
    // headings off their columns.
    g->setColumnWidthChars(int(i) + 2, diameters.size() > 15 ? 7 : 7.4);
  }
  g->setRowHeightPixels(17);
  // The header is one row in its 270 twips; it follows the data grid's sideways scrolling.
  g->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setFocusPolicy(Qt::NoFocus);
  return g;
}

// From the start, newLeft 2 finds the headings still at 1: the grid jumps to 4 and the headings to
// 3. On the way back, newLeft 2 finds the headings past 1, and both return to 1. Elsewhere newLeft
// 6 gives heading column 5. A repeated call with 4 sets 3 again, so a signal raised by the jump
// itself does no harm.
void followBarMaterialGrid(ui::Grid& grid, ui::Grid& headings, int newLeft) {
  if (newLeft == 2 && headings.leftColumn() == 1) {
    grid.setLeftColumn(4);
    headings.setLeftColumn(3);
  } else if (newLeft <= 2) {
    grid.setLeftColumn(1);
    headings.setLeftColumn(1);
  } else {
    headings.setLeftColumn(newLeft - 1);
  }
}

ui::Grid* Frm_G5::makeHeader(const QString& name, const std::vector<int>& diameters) { return makeBarMaterialHeader(this, name, diameters); }

// The default style locks the text cells; column 1 gets its button style cell by cell over it.
// With 15 diameters there are 17 columns, the last diameter in column 17.
ui::Grid* makeBarMaterialGrid(QWidget* parent, const QString& name, int diameters) {
  auto* g = new ui::Grid(parent);
  g->setObjectName(name);
  g->setRowCount(header::kMaterialSlots);
  g->setColumnCount(diameters + 2);
  g->setHeadersVisible(false, false);
  ui::CellStyle locked;
  locked.kind = ui::CellKind::Text;
  locked.locked = true;
  g->setDefaultStyle(locked);
  g->setColumnWidthChars(1, 3);
  g->setColumnWidthChars(2, 7.29);
  for (int c = 3; c <= diameters + 2; ++c) g->setColumnWidthChars(c, diameters > 15 ? 7 : 7.4);
  for (int r = 1; r <= header::kMaterialSlots; ++r) {
    ui::CellStyle button;
    button.kind = ui::CellKind::Button;
    button.caption = qt(header::Num_Chr(r));
    g->setStyle(ui::Block::cell(r, 1), button);
  }
  g->setRowHeightPixels(20);
  return g;
}

// The handlers ignore a grid other than dataGrid(), because paint, bulkRow and singleCell work on
// the shown grid and on matrix_, whose diameters belong to that grid's set.
ui::Grid* Frm_G5::makeData(const QString& name, int diameters) {
  ui::Grid* g = makeBarMaterialGrid(this, name, diameters);
  // The cell under the cursor is green; the cell left gets its material's colour again. When
  // the focus leaves the grid the cell stays green.
  connect(g, &ui::Grid::activeCellChanged, this, [this, g](ui::Cell from, ui::Cell to) {
    if (g != dataGrid()) return;
    // The cell left is painted before the cell entered, so a change naming the same cell twice
    // ends green. Columns 1 and 2 hold no material and keep their look.
    if (from.valid() && from.col >= 3) paint(from.row, from.col, false);
    if (to.valid() && to.col >= 3) paint(to.row, to.col, true);
  });
  connect(g, &ui::Grid::buttonClicked, this, [this, g](int r, int) {
    if (g == dataGrid()) bulkRow(r);
  });
  connect(g, &ui::Grid::doubleClicked, this, [this, g](int r, int c) {
    if (g == dataGrid()) singleCell(r, c);
  });
  return g;
}

ui::Grid* Frm_G5::dataGrid() const { return international_ ? vaSpread1_International : vaSpread1; }
ui::Grid* Frm_G5::headerGrid() const { return international_ ? vaSpread2_International : vaSpread2; }

// Column 3 is diameter index 0; with 15 diameters column 17 is the last and 18 gives an empty
// code. A column below 3 wraps d to a huge value, but nothing is indexed before the checks. The
// tab's filler rows after the slots give an empty code too.
std::string Frm_G5::code(int row, int col) const {
  const std::size_t d = std::size_t(col - 3);
  if (row < 1 || row > header::kMaterialSlots || col < 3 || d >= matrix_.diameters.size()) return {};
  return matrix_.codes[std::size_t(row - 1)][d];
}

// Starts from the style the cell has now and replaces its two colours, so its kind and lock
// survive.
ui::CellStyle Frm_G5::cellStyle(int row, int col, bool cursor) const {
  ui::CellStyle s = dataGrid()->style(row, col);
  s.back = cursor ? colour(header::kCursorColour) : colour(header::materialColour(code(row, col)));
  s.fore = QColor(255, 255, 255);
  return s;
}

void Frm_G5::paint(int row, int col, bool cursor) {
  // Both colours in one change of the cell's style.
  dataGrid()->setStyle(ui::Block::cell(row, col), cellStyle(row, col, cursor));
}

// Draws from matrix_, so a new code must be stored there before the call.
void Frm_G5::showCell(int row, int col) {
  dataGrid()->setText(row, col, qt(matrix_.materialName(code(row, col))));
  paint(row, col, false);
}

void Frm_G5::bulkRow(int row) {
  if (row < 1 || row > header::kMaterialSlots) return;
  const std::string name = matrix_.strengthNames[std::size_t(row - 1)];
  if (!matrix_.strengthUsed[std::size_t(row - 1)] || QString::fromStdString(name).trimmed().isEmpty()) return;
  const int last = 2 + int(matrix_.diameters.size());
  for (int c = 3; c <= last; ++c) dataGrid()->setBackColour(ui::Block::cell(row, c), colour(header::kCursorColour));
  const std::string strength = header::Num_Chr(row);
  const std::vector<std::string> codes =
      openBulkMaterialDialog({&ctx_.project, "物件概要５"}, header::materialChoices(matrix_), matrix_.diameters, strength,
                             strengthTitle(strength, name), this);
  // A cancelled dialog returns an empty vector and the loop does nothing. An empty code within a
  // result leaves the cell's former code, and the two limits keep a vector of another length
  // inside the row.
  for (std::size_t i = 0; i < codes.size() && i < matrix_.diameters.size(); ++i)
    if (!codes[i].empty()) matrix_.codes[std::size_t(row - 1)][i] = codes[i];
  // Runs after a cancel as well, since it also takes the green off the row.
  for (int c = 3; c <= last; ++c) showCell(row, c);
}

void Frm_G5::singleCell(int row, int col) {
  const std::size_t d = std::size_t(col - 3);
  if (row < 1 || row > header::kMaterialSlots || col < 3 || d >= matrix_.diameters.size()) return;
  const std::string name = matrix_.strengthNames[std::size_t(row - 1)];
  if (!matrix_.strengthUsed[std::size_t(row - 1)] || QString::fromStdString(name).trimmed().isEmpty()) return;
  const std::string strength = header::Num_Chr(row);
  // After a cancel the dialog returns the cell's former code, so the result is stored without a
  // test.
  matrix_.codes[std::size_t(row - 1)][d] =
      openSingleMaterialDialog({&ctx_.project, "物件概要５"}, header::materialChoices(matrix_), matrix_.diameters[d], strength,
                               code(row, col), strengthTitle(strength, name), this);
  // In its material's colour, also as the current cell, until the cursor moves in again.
  showCell(row, col);
}

// Offers the slots whose rows are not hidden; the tab's filler rows lie beyond the loop. The
// entries carry 1-based rows, hence the minus one where matrix_.codes is indexed.
void Frm_G5::copyRow() {
  std::vector<CopyEntry> entries;
  for (int r = 1; r <= header::kMaterialSlots; ++r)
    if (!ui::isRowHidden(*dataGrid(), r)) entries.push_back({qt(header::Num_Chr(r)), r});
  const auto choice = openCopyDialog(QStringLiteral("Frm_Gyo_Copy5"), QStringLiteral("行コピー"), entries, this);
  if (!choice) return;
  const std::vector<std::string> codes = matrix_.codes[std::size_t(choice->from - 1)];
  try {
    // EmptyCode::Write is passed because matrix_ takes over the source's empty codes too, and the
    // table has to match it.
    header::writeBarMaterials({&ctx_.project, "物件概要５"}, header::Num_Chr(choice->to), matrix_.diameters, codes,
                              header::EmptyCode::Write);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    return;
  }
  matrix_.codes[std::size_t(choice->to - 1)] = codes;
  for (int c = 3; c < 3 + int(matrix_.diameters.size()); ++c) showCell(choice->to, c);
}

bool Frm_G5::onLoad() { return fillPage(); }

// Does not move the grids: placeGrids reads embedded_ at the next fill, so a call after fillPage
// leaves the page's places until then.
void Frm_G5::embedInTabs() {
  embedded_ = true;
  vaSpread1->setObjectName(QStringLiteral("vaSpread11(0)"));
  vaSpread2->setObjectName(QStringLiteral("vaSpread7"));
  vaSpread1_International->setObjectName(QStringLiteral("vaSpread11_International(0)"));
  vaSpread2_International->setObjectName(QStringLiteral("vaSpread7_International"));
  // The combined screen neither scrolls nor follows resizing: the grids take their places in
  // the tab's picture (placeTabGrids).
  HScroll1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The height is the name grid's top, its height, the room of the horizontal bar and a margin of
  // 60, together 6840 twips.
  Picture1->setFixedSize(ui::twipsToPixels(kOverview5TabPictureWidth), ui::twipsToPixels(810 + 5715 + 255 + 60));
  heading->setGeometry(ui::twipsToPixels(165), ui::twipsToPixels(240), ui::twipsToPixels(6000), ui::twipsToPixels(555 - 240));
  Command1->hide();
  Com_Close->hide();
}

// Rows added for the tab come after the slots, where no button or strength is set up, so they show
// as blank lines.
void Frm_G5::placeGrids(int visible) {
  const Overview5GridGeometry geo =
      overview5GridGeometry(embedded_ ? Overview5Place::Tab : Overview5Place::Page, visible, international_);
  ui::Grid* data = dataGrid();
  ui::Grid* head = headerGrid();
  data->setRowCount(geo.rows);
  head->setGeometry(ui::twipsToPixels(geo.headerLeft), ui::twipsToPixels(geo.headerTop), ui::twipsToPixels(geo.headerWidth),
                    ui::twipsToPixels(geo.headerHeight));
  data->setGeometry(ui::twipsToPixels(geo.left), ui::twipsToPixels(geo.top), ui::twipsToPixels(geo.width),
                    ui::twipsToPixels(geo.height));
  // The bars are forced on or off because the computed width and height already count them in.
  data->view()->setVerticalScrollBarPolicy(geo.verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  data->view()->setHorizontalScrollBarPolicy(geo.horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

bool Frm_G5::storePage() {
  const ui::Cell at = dataGrid()->activeCell();
  if (at.valid() && at.col >= 3) paint(at.row, at.col, false);
  return true;
}

// The order matters: international_ decides which grid dataGrid() returns, and the row count is
// back at the slots before the styles are read. When the read fails, the error is shown and false
// returned before the grids are switched or filled.
bool Frm_G5::fillPage() {
  try {
    international_ = host_.flags && host_.flags->IntlBarFlag;
    matrix_ = header::readOverview5(ctx_.project, international_);
    vaSpread2->setVisible(!international_);
    vaSpread1->setVisible(!international_);
    vaSpread2_International->setVisible(international_);
    vaSpread1_International->setVisible(international_);
    ui::Grid* g = dataGrid();
    g->setUpdatesEnabled(false);
    // The empty rows the tab adds after row 35 go before the fill.
    if (g->rowCount() != header::kMaterialSlots) g->setRowCount(header::kMaterialSlots);
    // Every row's strength and materials (showCell's texts and colours) in one block of texts
    // and one of styles: the grid repaints once, not once a cell.
    int visible = 0;
    // The texts start at column 2 and the styles at column 3, so a row has one text more than it
    // has styles, 16 against 15 in the domestic set.
    std::vector<QStringList> texts(header::kMaterialSlots);
    std::vector<std::vector<ui::CellStyle>> styles(header::kMaterialSlots);
    for (int r = 1; r <= header::kMaterialSlots; ++r) {
      const bool used = matrix_.strengthUsed[std::size_t(r - 1)];
      QStringList& line = texts[std::size_t(r - 1)];
      line.push_back(used ? qt(matrix_.strengthNames[std::size_t(r - 1)]) : QString());
      for (int c = 3; c < 3 + int(matrix_.diameters.size()); ++c) {
        line.push_back(qt(matrix_.materialName(code(r, c))));
        styles[std::size_t(r - 1)].push_back(cellStyle(r, c, false));
      }
    }
    g->setBlock(1, 2, texts);
    g->setStyleBlock(1, 3, styles);
    // Ticked rows are set visible explicitly, since an earlier fill may have hidden them.
    for (int r = 1; r <= header::kMaterialSlots; ++r) {
      const bool used = matrix_.strengthUsed[std::size_t(r - 1)];
      ui::setRowHidden(*g, r, !used);
      if (used) ++visible;
    }
    placeGrids(visible);
    g->setUpdatesEnabled(true);
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

bool Frm_G5::queryClose(CloseReason) {
  hostWindow()->hide();
  return true;
}

// The lock goes first, outside the try, so an error while ending the setup finds it already
// released, and the frame still gets its call afterwards. Without openMaster the setup step is
// left out.
void Frm_G5::onUnload() {
  ctx_.locks.Haita_Clear(kOverview5Lock);
  try {
    if (host_.openMaster) {
      platform::db::Connection basic = host_.openMaster(project::kBasicInfo);
      header::endNewProjectSetup(basic, host_.loginUser, shell::ui_bridge::messagePrompt());
    }
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  ctx_.buttons(kOverview5Code, 0);
}

void Frm_G5::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

}  // namespace estimator::project::header::screens::overview
