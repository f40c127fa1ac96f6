/*
 * Builds one grid for each name table, fills the grids from the master on load and hands them back
 * in one save on closing. The constructor shapes each grid from its NameTableDef and onLoad() puts
 * the rows in. checkEdits() and writeEdits() each read the grids afresh through edits(), so no
 * second copy of the input is kept. tables_ and grids_ run in parallel, index for index. Grid rows
 * and columns count from 1 and the definitions' from 0, with firstColumn() as the column offset
 * between them.
 */
#include "estimator/masters/screens/name_tables_screen.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

using estimator::shell::window_helpers::qt;

namespace {

// Tables 0 to 2 go into the upper row and table 3 onwards into the lower one; it counts only on a
// screen with several tables.
constexpr std::size_t kUpperGrids = 3;

}  // namespace

// Needs at least one table, as the sizing at the end reads tables_[0] when there are not several.
// The definitions are kept by pointer and must outlive the screen.
NameTablesScreen::NameTablesScreen(const QString& form, const QString& caption, std::vector<const NameTableDef*> tables,
                                   standards::screens::MasterConnections masters, QWidget* parent, bool okCancel)
    : ui::EditScreen(form, parent), tables_(std::move(tables)), masters_(std::move(masters)), okCancel_(okCancel) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* title = new QLabel(caption, this);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * (tables_.size() > 1 ? 1.4 : 1.1));
  big.setBold(true);
  title->setFont(big);
  top->addWidget(title);
  top->addStretch(1);
  Com_Close = new QPushButton(QStringLiteral("閉じる"), this);
  Com_Close->setObjectName(tables_.size() > 1 ? QStringLiteral("Com_Close") : QStringLiteral("Command1"));
  Com_Close->setAutoDefault(false);
  Com_Close->setMinimumWidth(96);
  top->addWidget(Com_Close);
  // Both buttons end in requestClose(). Only Com_Close sets ok_, and holdsEdits() reads it, so
  // closing through cancel finds nothing to write.
  if (okCancel_) {
    Com_Close->setText(QStringLiteral("O K"));
    Com_Close->setObjectName(QStringLiteral("Command1(0)"));
    cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("Command1(1)"));
    cancel->setAutoDefault(false);
    top->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  }
  layout->addLayout(top);
  // The names master: the three 35-row grids above, the rest below; one grid alone fills the screen.
  auto* upper = new QHBoxLayout;
  auto* lower = new QHBoxLayout;
  layout->addLayout(upper, 3);
  if (tables_.size() > 1) {
    layout->addLayout(lower, 2);
  } else {
    delete lower;  // a lone grid fills the screen: the lower row is never used
    lower = nullptr;
  }
  for (std::size_t i = 0; i < tables_.size(); ++i) {
    const NameTableDef& def = *tables_[i];
    auto* g = new ui::Grid(this);
    g->setObjectName(QString::fromUtf8(def.grid));
    const int first = firstColumn(int(i));
    g->setRowCount(int(def.codes.size()));
    // The locked columns come before the table's own: with a group label and two table columns, 3
    // - 1 + 2 = 4 columns.
    g->setColumnCount(first - 1 + int(def.columns.size()));
    g->setHeadersVisible(false, true);
    g->setHeaderText(first - 1, QStringLiteral("ｺｰﾄﾞ"));
    ui::CellStyle locked;
    locked.kind = ui::CellKind::Text;
    locked.maxLength = 0;
    locked.locked = true;
    locked.back = QColor(224, 224, 224);
    locked.alignment = Qt::AlignCenter;
    for (int c = 1; c < first; ++c) {
      g->setColumnStyle(c, locked);
      // The code column, the last before the table's own, gets 4 characters; a group label column
      // left of it gets 3.
      g->setColumnWidthChars(c, c + 1 < first ? 3 : 4);
    }
    if (first > 2) g->setHeaderText(1, QStringLiteral(" "));
    for (std::size_t c = 0; c < def.columns.size(); ++c) {
      const NameColumn& col = def.columns[c];
      ui::CellStyle s;
      s.alignment = Qt::AlignLeft | Qt::AlignVCenter;
      double chars = 8;
      switch (col.kind) {
        case NameColumn::Fixed:
          // The copy replaces the whole style, alignment included, so the left alignment has to be
          // set again after it.
          s = locked;
          s.alignment = Qt::AlignLeft | Qt::AlignVCenter;
          chars = 12;
          break;
        case NameColumn::Text:
          s.kind = ui::CellKind::Text;
          s.maxLength = col.maxLength;
          // A limit in bytes is halved for the width below, a full-width character taking two: 20
          // bytes give 10 * 1.6 = 16 characters, 4 bytes give 3.2, raised to 8, and 30 bytes give
          // 24, cut to 18.
          s.lengthInBytes = col.inBytes;
          // Room for the longest name in full width.
          chars = std::clamp((col.inBytes ? col.maxLength / 2.0 : col.maxLength) * 1.6, 8.0, 18.0);
          break;
        case NameColumn::BarClass:
          s.kind = ui::CellKind::Combo;
          s.items = {QStringLiteral("丸鋼"), QStringLiteral("異形")};
          chars = 6;
          break;
        case NameColumn::Tick:
          s.kind = ui::CellKind::Check;
          s.alignment = Qt::AlignCenter;
          chars = 4;
          break;
      }
      // A grid with group labels narrows its names so that every column stays in view.
      if (first > 2) chars = std::min(chars, col.kind == NameColumn::Fixed ? 10.0 : 13.0);
      g->setColumnStyle(int(c) + first, s);
      g->setColumnWidthChars(int(c) + first, chars);
      g->setHeaderText(int(c) + first, QString::fromUtf8(col.caption));
    }
    for (std::size_t r = 0; r < def.codes.size(); ++r) {
      g->setText(int(r) + 1, first - 1, qt(def.codes[r]));
      // rowGroups may be shorter than the codes, or empty; rows past its end get no label.
      if (r < def.rowGroups.size()) g->setText(int(r) + 1, 1, qt(def.rowGroups[r]));
    }
    const int index = int(i);
    g->onKeyPress = [this, index](ui::KeyPress& k) {
      if (k.ch != QChar('\r')) return ui::KeyResult::Pass;
      enter(index, k.modifiers.testFlag(Qt::ShiftModifier));
      return ui::KeyResult::Handled;
    };
    // A name the master could not be exported with is refused as soon as it is typed; it stays in
    // its cell for the user to mend (the message waits until the cell's editor has closed).
    connect(g, &ui::Grid::cellEdited, this, [this, index](int r, int c) {
      // Back to the table's zero-based cell: with firstColumn() at 3, grid cell (5, 4) is row 4,
      // column 1. The subtraction needs a cell right of the code column.
      ui::Grid* grid = grids_[std::size_t(index)];
      const auto refusal = nameCellRefusal(*tables_[std::size_t(index)], std::size_t(r - 1), std::size_t(c - firstColumn(index)),
                                           grid->text(r, c).toStdString(), tables_.size() > 1);
      if (!refusal) return;
      // The message is copied into the call because the refusal is gone by the time it runs. With
      // this as its context, the call is dropped if the screen is destroyed first.
      QTimer::singleShot(0, this, [this, index, r, c, message = *refusal] { refuseName(index, r, c, message); });
    });
    grids_.push_back(g);
    if (tables_.size() > 1) {
      auto* box = new QVBoxLayout;
      box->addWidget(new QLabel(QString::fromUtf8(def.heading), this));
      box->addWidget(g, 1);
      (i < kUpperGrids ? upper : lower)->addLayout(box, 1);
    } else {
      upper->addWidget(g);
    }
  }
  if (tables_.size() > 1) {
    resize(1340, 700);
  } else {
    resize(tables_[0]->codes.size() > 9 ? 360 : 340, tables_[0]->codes.size() > 9 ? 560 : 330);
  }
  connect(Com_Close, &QPushButton::clicked, this, [this] {
    // Set before the request, because holdsEdits() is false on an okCancel screen until it is. A
    // refused close takes it back; otherwise a later cancel would count the input as edits to
    // save.
    ok_ = true;
    if (!requestClose(CloseReason::Code)) ok_ = false;
  });
}

NameTablesScreen::~NameTablesScreen() = default;

int NameTablesScreen::firstColumn(int index) const { return tables_[std::size_t(index)]->rowGroups.empty() ? 2 : 3; }

// The first Text column, so Fixed columns before it are passed over: one Fixed column in a table
// without group labels gives column 3.
int NameTablesScreen::nameColumn(int index) const {
  const NameTableDef& def = *tables_[std::size_t(index)];
  for (std::size_t c = 0; c < def.columns.size(); ++c)
    if (def.columns[c].kind == NameColumn::Text) return int(c) + firstColumn(index);
  return firstColumn(index);
}

// The grids form a ring in the screen's order; the rebar grid also stops in its class column.
void NameTablesScreen::enter(int index, bool back) {
  ui::Grid* g = grids_[std::size_t(index)];
  const ui::Cell at = g->activeCell();
  const int name = nameColumn(index), last = g->rowCount(), n = int(grids_.size());
  // A class column is recognised only as the table's last one, which is why columnCount() serves
  // as its position.
  const bool classColumn = tables_[std::size_t(index)]->columns.back().kind == NameColumn::BarClass;
  const int classCol = g->columnCount();
  const auto into = [&](int to, bool fromEnd) {
    ui::Grid* next = grids_[std::size_t(to)];
    const bool nextClass = tables_[std::size_t(to)]->columns.back().kind == NameColumn::BarClass;
    // Coming in backwards lands on the last row, and in its class column if there is one, so that
    // Shift+Enter retraces the way Enter came.
    next->setActiveCell({fromEnd ? next->rowCount() : 1, fromEnd && nextClass ? next->columnCount() : nameColumn(to)});
    next->setFocus();
  };
  // With a class column the path is (1, name), (1, class), (2, name) and so on. The last row leads
  // to the next grid; a lone grid leads back to its own top, since (0 + 1) % 1 is 0.
  if (!back) {
    if (classColumn && at.col == name) g->moveTo({at.row, classCol});
    else if (at.row >= last) into((index + 1) % n, false);
    else g->moveTo({at.row + 1, name});
  } else {
    // Adding n - 1 instead of subtracting 1 keeps the index from going negative: with nine grids,
    // 0 leads back to (0 + 8) % 9 = 8.
    if (classColumn && at.col != name) g->moveTo({at.row, name});
    else if (at.row <= 1) into((index + n - 1) % n, true);
    else g->moveTo({at.row - 1, classColumn ? classCol : at.col});
  }
}

void NameTablesScreen::refuseName(int index, int row, int col, const std::string& message) {
  ui::messages().show({QStringLiteral("入力エラー"), qt(message), ui::Icon::Critical});
  ui::Grid* g = grids_[std::size_t(index)];
  g->setActiveCell({row, col});
  g->setFocus();
}

bool NameTablesScreen::onLoad() {
  try {
    master_.emplace(masters_.standards());
    for (std::size_t i = 0; i < tables_.size(); ++i) {
      const NameRows rows = readNameTable(*master_, *tables_[i]);
      std::vector<QStringList> block;
      for (const auto& r : rows) {
        QStringList row;
        for (const auto& cell : r) row << qt(cell);
        block.push_back(row);
      }
      // The block starts at the table's first own column, so the codes and labels set by the
      // constructor stay as they are.
      grids_[i]->setBlock(1, firstColumn(int(i)), block);
      grids_[i]->setActiveCell({1, nameColumn(int(i))});
    }
  } catch (const std::exception& e) {
    // Without the connection holdsEdits() is false, so grids that were only partly filled cannot
    // count as edits.
    master_.reset();
    ui::messages().show({ui::kErrorTitle, qt(e.what()), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
  return true;
}

std::vector<NameTableEdit> NameTablesScreen::edits(std::vector<NameRows>& all) const {
  // Sized once before any address is taken: each edit points at its element of `all`, and growing
  // the vector later could move them. The caller must keep `all` alive for as long as it uses the
  // edits.
  all.assign(tables_.size(), {});
  std::vector<NameTableEdit> edits;
  for (std::size_t i = 0; i < tables_.size(); ++i) {
    const NameTableDef& def = *tables_[i];
    for (int r = 1; r <= grids_[i]->rowCount(); ++r) {
      std::vector<std::string> row;
      // Every column of every row goes in, the locked Fixed ones too, so the positions match the
      // definition's columns.
      for (std::size_t c = 0; c < def.columns.size(); ++c) row.push_back(grids_[i]->text(r, int(c) + firstColumn(int(i))).toStdString());
      all[i].push_back(std::move(row));
    }
    edits.push_back({&def, &all[i]});
  }
  return edits;
}

bool NameTablesScreen::checkEdits() {
  std::vector<NameRows> all;
  if (const auto refused = checkNameTables(edits(all))) {
    // The refusal counts row and column from 0: row 4, column 0 of a table without group labels is
    // grid cell (5, 2).
    refuseName(int(refused->table), int(refused->row) + 1, int(refused->column) + firstColumn(int(refused->table)), refused->message);
    return false;
  }
  return true;
}

void NameTablesScreen::writeEdits() {
  std::vector<NameRows> all;
  // An exception is left to pass out of here; writeFailureTitle() and writeFailureText() word it.
  saveNameTables(*master_, edits(all));
}

namespace {

// The structure divisions, countries and exterior names are named when their rewrite fails;
// the other tables show the database's words.
const char* namedTable(const std::exception& e) {
  // Returns the literal and not the exception's own text, so the pointer stays valid after the
  // exception is gone. Null means any other error or table, and both callers test for it.
  if (const auto* w = dynamic_cast<const NameTableWriteError*>(&e))
    for (const char* own : {"躯体区分名称", "国名称", "外構名称"})
      if (w->table() == own) return own;
  return nullptr;
}

}  // namespace

QString NameTablesScreen::writeFailureTitle(const std::exception& e) const {
  // The structure and use masters title every failure in full width, as their loading does.
  const bool ownMaster = tables_.size() == 1 && (tables_[0] == &structureMasterTable() || tables_[0] == &useMasterTable());
  return namedTable(e) || ownMaster ? ui::kErrorTitle : ui::kErrorTitleHalf;
}

QString NameTablesScreen::writeFailureText(const std::exception& e) const {
  if (const char* own = namedTable(e)) return QString::fromUtf8(own) + QStringLiteral("登録エラー");
  return QString::fromStdString(e.what());
}

void NameTablesScreen::onUnload() { master_.reset(); }

}  // namespace estimator::masters::screens
