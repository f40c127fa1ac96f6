/*
 * Keeps three copies of one table in step: the matrix of codes read from the master, a hidden grid
 * with those codes and a visible grid with their names and colours. onLoad fills the matrix, and
 * showCell carries a matrix entry into both grids. Codes returned by the two dialogs enter the
 * matrix first and then pass through showCell; the row copy runs the other way, from the hidden
 * grid back into the matrix. Edits go through master_, open from onLoad to onUnload, and the
 * editing handlers do nothing while it is empty.
 */
#include "estimator/masters/screens/bar_material_master_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "estimator/masters/bar_material_master.h"
#include "estimator/masters/grid_masters.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/screens/overview/frm_copy_master.h"
#include "estimator/project/header/screens/overview/frm_g5.h"
#include "estimator/project/header/screens/overview/frm_g5_material.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

namespace ov = project::header::screens::overview;
namespace ph = project::header;

namespace {
QColor rgb(const ph::Rgb& c) { return QColor(c.r, c.g, c.b); }
}  // namespace

BarMaterialMasterScreen::BarMaterialMasterScreen(bool international, standards::screens::MasterConnections masters, QWidget* parent)
    : ui::Screen(international ? QStringLiteral("Frm_KZ_MS_IN") : QStringLiteral("Frm_KZ_MS"), parent),
      international_(international),
      masters_(std::move(masters)) {
  setWindowTitle(international ? QStringLiteral("ＲＣ国際鉄筋径別基準材種設定マスターメンテナンス")
                               : QStringLiteral("ＲＣ鉄筋径別基準材種設定マスターメンテナンス"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("鉄筋径別 基準材種設定 マスターメンテナンス"), this);
  title->setObjectName(QStringLiteral("lbl_Title"));
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  title->setFont(big);
  top->addWidget(title);
  top->addStretch(1);
  Command1 = new QPushButton(QStringLiteral("行コピー"), this);
  Command1->setObjectName(international ? QStringLiteral("Cmd_CopyRow") : QStringLiteral("Command1"));
  Com_Close = new QPushButton(QStringLiteral("閉じる"), this);
  Com_Close->setObjectName(international ? QStringLiteral("cmd_Close") : QStringLiteral("Com_Close"));
  for (QPushButton* b : {Command1, Com_Close}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
    top->addWidget(b);
  }
  layout->addLayout(top);
  // The headings and both grids are sized from this list, while the cell code goes by
  // matrix_.diameters, read in onLoad. Both lists need the same diameters in the same order, or
  // names would stand under the wrong heading.
  const std::vector<int> diameters = ph::projectDiameters(international);
  vaSpread2 = ov::makeBarMaterialHeader(this, QStringLiteral("vaSpread2"), diameters);
  // One row of headings: the line is as high as the row.
  vaSpread2->view()->setMinimumHeight(18);
  vaSpread2->setFixedHeight(22);
  vaSpread1 = ov::makeBarMaterialGrid(this, QStringLiteral("vaSpread1(0)"), int(diameters.size()));
  codes = ov::makeBarMaterialGrid(this, QStringLiteral("vaSpread1(1)"), int(diameters.size()));
  codes->hide();
  layout->addWidget(vaSpread2);
  layout->addWidget(vaSpread1, 1);
  resize(international ? 1180 : 850, 680);
  // The heading line follows the grid's sideways scrolling as page 5's does.
  connect(vaSpread1, &ui::Grid::topLeftChanged, this,
          [this](int, int, int newLeft, int) { ov::followBarMaterialGrid(*vaSpread1, *vaSpread2, newLeft); });
  // The cell left returns to its material's colour before the cell entered takes the cursor
  // colour, so the cursor colour wins if both are the same cell. Columns 1 and 2 hold no codes and
  // are passed over.
  connect(vaSpread1, &ui::Grid::activeCellChanged, this, [this](ui::Cell from, ui::Cell to) {
    if (from.valid() && from.col >= 3) showCell(from.row, from.col);
    if (to.valid() && to.col >= 3) showCell(to.row, to.col, true);
  });
  connect(vaSpread1, &ui::Grid::buttonClicked, this, [this](int r, int) { bulkRow(r); });
  connect(vaSpread1, &ui::Grid::doubleClicked, this, [this](int r, int c) { singleCell(r, c); });
  connect(Command1, &QPushButton::clicked, this, &BarMaterialMasterScreen::copyRow);
  connect(Com_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

BarMaterialMasterScreen::~BarMaterialMasterScreen() = default;

// Dereferences master_ without a test, so a caller checks it first, as bulkRow and singleCell do.
ph::BarMaterialTable BarMaterialMasterScreen::table() { return {&*master_, barMaterialTable(international_)}; }

bool BarMaterialMasterScreen::onLoad() {
  try {
    master_.emplace(masters_.standards());
    // The names connection serves this read alone and ends with the block; master_ stays for the
    // later edits.
    platform::db::Connection names = masters_.names();
    matrix_ = readBarMaterialMaster(*master_, names, international_);
  } catch (const std::exception& e) {
    master_.reset();
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(loadFailureText(e)), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
  for (int r = 1; r <= ph::kMaterialSlots; ++r) {
    vaSpread1->setText(r, 2, QString::fromStdString(matrix_.strengthNames[std::size_t(r - 1)]));
    for (int c = 3; c < 3 + int(matrix_.diameters.size()); ++c) showCell(r, c);
  }
  return true;
}

void BarMaterialMasterScreen::showCell(int row, int col, bool cursor) {
  // Two columns precede the diameters: row 2, column 5 is codes[1][2]. A column below 3 wraps to a
  // huge index here, but the next line returns before it is used.
  const std::size_t d = std::size_t(col - 3);
  if (row < 1 || row > ph::kMaterialSlots || col < 3 || d >= matrix_.diameters.size()) return;
  const std::string& code = matrix_.codes[std::size_t(row - 1)][d];
  codes->setText(row, col, QString::fromStdString(code));
  vaSpread1->setText(row, col, QString::fromStdString(matrix_.materialName(code)));
  vaSpread1->setBackColour(ui::Block::cell(row, col), rgb(cursor ? ph::kCursorColour : ph::materialColour(code)));
  vaSpread1->setForeColour(ui::Block::cell(row, col), QColor(255, 255, 255));
}

void BarMaterialMasterScreen::bulkRow(int row) {
  if (!master_ || row < 1 || row > ph::kMaterialSlots) return;
  // With 10 diameters the codes stand in columns 3 to 12.
  const int last = 2 + int(matrix_.diameters.size());
  // Marks the row the dialog works on; the last loop takes the mark off again, also when nothing
  // was written.
  for (int c = 3; c <= last; ++c) vaSpread1->setBackColour(ui::Block::cell(row, c), rgb(ph::kCursorColour));
  const std::string strength = ph::Num_Chr(row);
  const std::vector<std::string> written =
      ov::openBulkMaterialDialog(table(), ph::materialChoices(matrix_), matrix_.diameters, strength,
                                 ov::strengthTitle(strength, matrix_.strengthNames[std::size_t(row - 1)]), this);
  // The result runs parallel to the diameters, and an empty entry leaves that diameter's code as
  // it was. The double bound covers an empty or shorter result.
  for (std::size_t i = 0; i < written.size() && i < matrix_.diameters.size(); ++i)
    if (!written[i].empty()) matrix_.codes[std::size_t(row - 1)][i] = written[i];
  for (int c = 3; c <= last; ++c) showCell(row, c);
}

void BarMaterialMasterScreen::singleCell(int row, int col) {
  const std::size_t d = std::size_t(col - 3);
  if (!master_ || row < 1 || row > ph::kMaterialSlots || col < 3 || d >= matrix_.diameters.size()) return;
  const std::string strength = ph::Num_Chr(row);
  // The returned code is stored without a test, so a dialog that changes nothing has to hand back
  // the code it was given.
  matrix_.codes[std::size_t(row - 1)][d] =
      ov::openSingleMaterialDialog(table(), ph::materialChoices(matrix_), matrix_.diameters[d], strength,
                                   matrix_.codes[std::size_t(row - 1)][d],
                                   ov::strengthTitle(strength, matrix_.strengthNames[std::size_t(row - 1)]), this);
  // In its material's colour, also as the active cell, until the cursor moves in again.
  showCell(row, col);
}

void BarMaterialMasterScreen::copyRow() {
  if (!master_) return;
  if (!ov::copyMasterBarMaterialRow({vaSpread1, codes, vaSpread2}, *master_, international_, this, Command1)) return;
  // The copy wrote the codes grid; the matrix follows it.
  for (int r = 1; r <= ph::kMaterialSlots; ++r)
    for (std::size_t d = 0; d < matrix_.diameters.size(); ++d) {
      const std::string code = codes->text(r, int(d) + 3).trimmed().toStdString();
      // Cells whose code did not change are not repainted and keep their present colour.
      if (code != matrix_.codes[std::size_t(r - 1)][d]) {
        matrix_.codes[std::size_t(r - 1)][d] = code;
        showCell(r, int(d) + 3);
      }
    }
}

// A bulk, single or row-copy call after this returns at its master_ test.
void BarMaterialMasterScreen::onUnload() { master_.reset(); }

}  // namespace estimator::masters::screens
