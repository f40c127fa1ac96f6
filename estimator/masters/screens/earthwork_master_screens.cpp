/*
 * Builds two grid dialogs over the standards connection: one with a single-column text grid for
 * each list, one with a fixed grid of whole-number dimensions. onLoad opens the connection and
 * fills the cells, writeEdits reads every cell back and passes the content to the save function,
 * and onUnload drops the connection. The optional `master_` ties these together: holdsEdits
 * answers whether it is set, so a failed load, which resets it, leaves no edits to write. The
 * close buttons write nothing themselves and go through requestClose.
 */
#include "estimator/masters/screens/earthwork_master_screens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "estimator/masters/grid_masters.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

using estimator::shell::window_helpers::qt;

namespace {

// Appends its row at the end of `layout`, so it has to be called after the grids are added. The
// leading stretch pushes the button to the right edge.
QPushButton* closeButton(QWidget* parent, QBoxLayout* layout) {
  auto* b = new QPushButton(QStringLiteral("閉じる"), parent);
  b->setObjectName(QStringLiteral("Command1"));
  // In a dialog an auto-default button can be pressed by Enter, a key the ground-work grid uses to
  // move between cells.
  b->setAutoDefault(false);
  b->setMinimumWidth(96);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(b);
  layout->addLayout(row);
  return b;
}

void showLoadFailure(const std::exception& e) {
  ui::messages().show({ui::kErrorTitle, qt(loadFailureText(e)), ui::Icon::Critical});
}

}  // namespace

ListMastersScreen::ListMastersScreen(const QString& form, const QString& caption, std::vector<const ListMasterDef*> lists, int spare,
                                     int least, standards::screens::MasterConnections masters, QWidget* parent)
    : ui::EditScreen(form, parent), lists_(std::move(lists)), spare_(spare), least_(least), masters_(std::move(masters)) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* grids = new QHBoxLayout;
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    auto* g = new ui::Grid(this);
    g->setObjectName(QStringLiteral("SS(%1)").arg(i));
    g->setColumnCount(1);
    g->setHeadersVisible(true, true);
    // The grid counts columns and rows from 1, `lists_` from 0.
    g->setHeaderText(1, QString::fromUtf8(lists_[i]->caption));
    ui::CellStyle line;
    line.kind = ui::CellKind::Text;
    line.maxLength = lists_[i]->maxLength;
    line.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    g->setColumnStyle(1, line);
    g->setColumnWidthChars(1, lists_[i]->maxLength > 30 ? 44 : 34);
    grids->addWidget(g);
    grids_.push_back(g);
  }
  layout->addLayout(grids, 1);
  Command1 = closeButton(this, layout);
  resize(lists_.size() > 1 ? 900 : 480, 560);
  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

ListMastersScreen::~ListMastersScreen() = default;

bool ListMastersScreen::onLoad() {
  try {
    master_.emplace(masters_.standards());
    for (std::size_t i = 0; i < lists_.size(); ++i) {
      const std::vector<std::string> lines = readListMaster(*master_, *lists_[i]);
      // With least_ 20 and spare_ 10, 15 lines give 20 rows but 16 lines give 26; with least_ 0,
      // 15 lines give 25.
      const int n = int(lines.size());
      // A short list gets the screen's fixed rows; a longer one its lines and the spare rows.
      grids_[i]->setRowCount(least_ > 0 && n <= 15 ? least_ : n + spare_);
      for (int r = 0; r < n; ++r) grids_[i]->setText(r + 1, 1, qt(lines[std::size_t(r)]));
      grids_[i]->setActiveCell({1, 1});
    }
  } catch (const std::exception& e) {
    // After the reset holdsEdits answers false, so grids that may be only partly filled do not
    // count as edits.
    master_.reset();
    showLoadFailure(e);
    setLoadFailed(true);
    return false;
  }
  return true;
}

// `edits` holds pointers into `all`, so `all` gets its full size before the loop; growing it
// inside could move the inner vectors and leave those pointers dangling. Empty rows are passed on
// as empty strings.
void ListMastersScreen::writeEdits() {
  std::vector<std::vector<std::string>> all(lists_.size());
  std::vector<ListMasterEdit> edits;
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    for (int r = 1; r <= grids_[i]->rowCount(); ++r) all[i].push_back(grids_[i]->text(r, 1).toStdString());
    edits.push_back({lists_[i], &all[i]});
  }
  // All lists go into one call, and `master_` must be set, as it is after a successful onLoad.
  saveListMasters(*master_, edits);
}

void ListMastersScreen::onUnload() { master_.reset(); }

GroundWorkScreen::GroundWorkScreen(standards::screens::MasterConnections masters, QWidget* parent)
    : ui::EditScreen(QStringLiteral("Form_地業マスターメンテ"), parent), masters_(std::move(masters)) {
  setWindowTitle(QStringLiteral("RC地業ﾏｽﾀｰﾒﾝﾃ"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("地業条件設定"), this);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(new QLabel(QStringLiteral("単位 ： ㎜"), frame), 0, Qt::AlignRight);
  SS = new ui::Grid(frame);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setRowCount(kGroundWorkRows);
  // Column 1 the row titles (locked), then the three dimensions.
  SS->setColumnCount(4);
  SS->setHeadersVisible(false, true);
  SS->setHeaderText(1, QString());
  SS->setHeaderText(2, QStringLiteral("捨ｺﾝ厚"));
  SS->setHeaderText(3, QStringLiteral("砂利地業厚"));
  SS->setHeaderText(4, QStringLiteral("出幅"));
  ui::CellStyle title;
  title.kind = ui::CellKind::Text;
  title.maxLength = 0;
  title.locked = true;
  title.back = QColor(224, 224, 224);
  title.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  SS->setColumnStyle(1, title);
  SS->setColumnWidthChars(1, 10);
  ui::CellStyle number;
  number.kind = ui::CellKind::Number;
  number.minimum = 0;
  number.maximum = 99999;
  number.alignment = Qt::AlignRight | Qt::AlignVCenter;
  for (int c = 2; c <= 4; ++c) {
    SS->setColumnStyle(c, number);
    SS->setColumnWidthChars(c, 11);
  }
  for (int r = 0; r < kGroundWorkRows; ++r) SS->setText(r + 1, 1, QString::fromUtf8(kGroundWorkItems[std::size_t(r)]));
  inner->addWidget(SS, 1);
  layout->addWidget(frame, 1);
  Command1 = closeButton(this, layout);
  resize(460, 300);
  // Enter arrives here as a carriage return; Pass leaves every other character to the grid's own
  // editing.
  SS->onKeyPress = [this](ui::KeyPress& k) {
    if (k.ch != QChar('\r')) return ui::KeyResult::Pass;
    enter(k.modifiers.testFlag(Qt::ShiftModifier));
    return ui::KeyResult::Handled;
  };
  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

GroundWorkScreen::~GroundWorkScreen() = default;

// Numbers the value cells from 0, row by row, and steps by one modulo their count. With five rows
// there are 15 cells: forward from {1, 4} is index 2, next 3, so {2, 2}; back from {1, 2} is index
// 0, next 14, so {5, 4}.
void GroundWorkScreen::enter(bool back) {
  const ui::Cell at = SS->activeCell();
  const int cells = kGroundWorkRows * 3;
  // The max calls count a cursor in the title column as standing on column 2 of its row, which
  // keeps the index from going negative.
  const int index = (std::max(at.row, 1) - 1) * 3 + std::max(at.col, 2) - 2;
  // Going back adds cells - 1 instead of subtracting 1, because -1 % cells is -1 in C++ and would
  // give a cell outside the grid.
  const int next = (index + (back ? cells - 1 : 1)) % cells;
  SS->moveTo({next / 3 + 1, next % 3 + 2});
}

bool GroundWorkScreen::onLoad() {
  try {
    master_.emplace(masters_.standards());
    const GroundWork g = readGroundWork(*master_);
    for (int r = 0; r < kGroundWorkRows; ++r)
      for (int c = 0; c < 3; ++c) SS->setText(r + 1, c + 2, QString::number(g[std::size_t(r)][std::size_t(c)]));
  } catch (const std::exception& e) {
    master_.reset();
    showLoadFailure(e);
    setLoadFailed(true);
    return false;
  }
  // Column 1 holds the locked titles, so editing starts in column 2.
  SS->setActiveCell({1, 2});
  return true;
}

void GroundWorkScreen::writeEdits() {
  GroundWork g{};
  for (int r = 0; r < kGroundWorkRows; ++r)
    for (int c = 0; c < 3; ++c) {
      bool ok = false;
      // toInt clears `ok` for empty text and for text that is not a whole number within int range.
      const int v = SS->text(r + 1, c + 2).trimmed().toInt(&ok);
      g[std::size_t(r)][std::size_t(c)] = ok ? v : 0;  // a cleared cell is 0
    }
  saveGroundWork(*master_, g);
}

void GroundWorkScreen::onUnload() { master_.reset(); }

}  // namespace estimator::masters::screens
