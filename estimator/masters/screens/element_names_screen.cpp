/*
 * Shows the element kinds as rows of one grid, and that grid is the working copy: rows() rebuilds
 * the records from its cells, hidden columns included, for both the check and the save. The
 * connection is either borrowed from the caller or opened in onLoad and owned until onUnload, and
 * db() hides the difference. moveRow only rearranges the grid; the table changes when writeEdits
 * runs.
 */
#include "estimator/masters/screens/element_names_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "estimator/masters/grid_masters.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

using estimator::shell::window_helpers::qt;

namespace {

// The grid's columns: the table's order; only the letter, the name and the order are shown.
enum Column { Code = 1, Letter, Standard, Changed, Order, Vertical };

}  // namespace

// Only stores `open`; the connection is made in onLoad, where a failure is caught and shown
// instead of leaving the constructor as an exception.
ElementNamesScreen::ElementNamesScreen(Mode mode, std::function<platform::db::Connection()> open, QWidget* parent)
    : ui::EditScreen(QStringLiteral("Frm_BuiMeisho_Mst"), parent), mode_(mode), open_(std::move(open)) {
  build();
}

// Keeps a pointer to the caller's connection, which must therefore outlive the screen. onUnload
// does not touch it.
ElementNamesScreen::ElementNamesScreen(Mode mode, platform::db::Connection& project, QWidget* parent)
    : ui::EditScreen(QStringLiteral("Frm_BuiMeisho_Mst"), parent), mode_(mode), project_(&project) {
  build();
}

ElementNamesScreen::~ElementNamesScreen() = default;

void ElementNamesScreen::build() {
  setWindowTitle(mode_ == Mode::Master ? QStringLiteral("部位名称ﾏｽﾀｰﾒﾝﾃﾅﾝｽ") : QStringLiteral("部位名設定"));
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  vaSpread1->setRowCount(kElementRows);
  vaSpread1->setColumnCount(Vertical);
  vaSpread1->setHeadersVisible(true, true);
  vaSpread1->setCornerText(QStringLiteral("No"));
  vaSpread1->setHeaderText(Letter, QStringLiteral("コード"));
  vaSpread1->setHeaderText(Changed, QStringLiteral("部位名称"));
  vaSpread1->setHeaderText(Order, QStringLiteral("印刷順"));
  ui::CellStyle locked;
  locked.kind = ui::CellKind::Text;
  locked.maxLength = 0;
  locked.locked = true;
  locked.back = QColor(224, 224, 224);
  ui::CellStyle name;
  name.kind = ui::CellKind::Text;
  name.maxLength = 8;
  name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  ui::CellStyle order;
  order.kind = ui::CellKind::Number;
  order.minimum = 0;
  order.maximum = 99;
  // Every column is locked first and the two editable ones are then given their own styles; in the
  // reverse order this loop would lock them again.
  for (int c = Code; c <= Vertical; ++c) vaSpread1->setColumnStyle(c, locked);
  vaSpread1->setColumnStyle(Changed, name);
  vaSpread1->setColumnStyle(Order, order);
  // These columns are hidden but still filled, since rows() reads them back and the save needs
  // their values.
  for (int c : {Code, Standard, Vertical}) vaSpread1->setColumnHidden(c, true);
  vaSpread1->setColumnWidthChars(Letter, 6);
  vaSpread1->setColumnWidthChars(Changed, 14);
  vaSpread1->setColumnWidthChars(Order, 6);
  body->addWidget(vaSpread1, 1);
  auto* side = new QVBoxLayout;
  cmdDspChg[0] = new QPushButton(QStringLiteral("↑"), this);
  cmdDspChg[0]->setObjectName(QStringLiteral("cmdDspChg(0)"));
  cmdDspChg[1] = new QPushButton(QStringLiteral("↓"), this);
  cmdDspChg[1]->setObjectName(QStringLiteral("cmdDspChg(1)"));
  side->addStretch(1);
  side->addWidget(cmdDspChg[0]);
  side->addWidget(cmdDspChg[1]);
  side->addStretch(1);
  body->addLayout(side);
  layout->addLayout(body, 1);
  layout->addWidget(new QLabel(QStringLiteral("水平部位：FS FG FB G B S D"), this));
  layout->addWidget(new QLabel(QStringLiteral("垂直部位：F BW C W K P Z ZZ"), this));
  Command1 = new QPushButton(QStringLiteral("閉じる"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setAutoDefault(false);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(Command1);
  layout->addLayout(bottom);
  resize(380, 470);
  connect(cmdDspChg[0], &QPushButton::clicked, this, [this] { moveRow(true); });
  connect(cmdDspChg[1], &QPushButton::clicked, this, [this] { moveRow(false); });
  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

// Without a borrowed connection this dereferences `own_`, so it may be called only between a
// successful open in onLoad and onUnload.
platform::db::Connection& ElementNamesScreen::db() { return project_ ? *project_ : *own_; }

bool ElementNamesScreen::onLoad() {
  try {
    if (!project_) own_.emplace(open_());
    const ElementNameRows rows = readElementNames(db());
    // The strings of each row must stand in the order of the Column enum, because setBlock lays
    // them out from column 1 and rows() reads them by those numbers.
    std::vector<QStringList> block;
    for (const ElementNameRow& r : rows)
      block.push_back({QString::number(r.code), qt(r.letter), qt(r.standard), qt(r.changed), qt(r.order), QString::number(r.vertical)});
    vaSpread1->setBlock(1, 1, block);
  } catch (const std::exception& e) {
    // For a borrowed connection `own_` is already empty and this does nothing.
    own_.reset();
    ui::messages().show({ui::kErrorTitle, qt(e.what()), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
  vaSpread1->setActiveCell({1, Changed});
  return true;
}

// Returns the records in their present grid order, so a moved row comes out at its new place: grid
// row 1 is element 0. toInt yields 0 where a code or vertical cell holds no number.
ElementNameRows ElementNamesScreen::rows() const {
  ElementNameRows out;
  for (int r = 1; r <= kElementRows; ++r) {
    ElementNameRow& row = out[std::size_t(r - 1)];
    row.code = vaSpread1->text(r, Code).toInt();
    row.letter = vaSpread1->text(r, Letter).toStdString();
    row.standard = vaSpread1->text(r, Standard).toStdString();
    row.changed = vaSpread1->text(r, Changed).toStdString();
    row.order = vaSpread1->text(r, Order).toStdString();
    row.vertical = vaSpread1->text(r, Vertical).toInt();
  }
  return out;
}

// Swaps the texts of all columns, so the hidden values and the print order travel with their name.
// From row 3, "↑" gives to = 2 and the two rows trade places; from row 1 it gives 0 and nothing
// happens, as does "↓" on the last row.
void ElementNamesScreen::moveRow(bool up) {
  const int r = vaSpread1->activeCell().row;
  const int to = up ? r - 1 : r + 1;
  if (r < 1 || to < 1 || to > kElementRows) return;
  // Both rows are read before either is written, otherwise the first setBlock would overwrite the
  // text still to be moved.
  const auto a = vaSpread1->blockTexts(ui::Block{r, 1, r, Vertical});
  const auto b = vaSpread1->blockTexts(ui::Block{to, 1, to, Vertical});
  vaSpread1->setBlock(to, 1, a);
  vaSpread1->setBlock(r, 1, b);
  // The cursor follows the moved row, so pressing the button again carries the same row further.
  vaSpread1->setActiveCell({to, vaSpread1->activeCell().col});
}

// Shows every refusal in turn, then puts the cursor on the print order of the first one. Refusal
// rows count from 0, hence the + 1.
bool ElementNamesScreen::checkEdits() {
  const auto refusals = checkElementNames(rows());
  for (const ElementRefusal& r : refusals) ui::messages().show({QStringLiteral("入力エラー"), qt(r.text), ui::Icon::Critical});
  if (!refusals.empty()) {
    vaSpread1->setActiveCell({refusals.front().row + 1, Order});
    return false;
  }
  return true;
}

void ElementNamesScreen::writeEdits() { saveElementNames(db(), rows()); }

void ElementNamesScreen::onUnload() { own_.reset(); }

}  // namespace estimator::masters::screens
