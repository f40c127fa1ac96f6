#include "estimator/project/header/screens/frm_g7.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "estimator/project/header/storey_table.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/header/screens/seq_search.h"
#include "estimator/project/header/screens/storey_sheet.h"
#include "estimator/shell/codingsheet/cell_helpers.h"
#include "estimator/shell/menus/screen_choice.h"
#include "ui/services/message_service.h"

namespace estimator::project::screens_storey {

namespace {

constexpr int kStoreyLock = 7;
constexpr int kSeqCell = 80;
constexpr int kLastMarkedCell = 79;
constexpr int kMinimumLines = 26;
const QColor kMarked(200, 255, 255);

class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

bool blankCells(const ui::Grid& g, int row, int first, int last) {
  for (int c = first; c <= last; ++c)
    if (!g.text(row, c).trimmed().isEmpty()) return false;
  return true;
}

struct MenuEntry {
  const char* caption;
  const char* command;
};

}  // namespace

Frm_G7::Frm_G7(FrameContext& context, QWidget* parent) : ui::Screen(QStringLiteral("Frm_G7"), parent), ctx_(context) {
  setWindowTitle(QStringLiteral("階基準"));
  auto* layout = new QVBoxLayout(this);
  auto* header = new QLabel(
      QStringLiteral("区分 | 階ｺｰﾄﾞ(垂直 水平) | 階高 | 面積 | ｺﾝｸﾘｰﾄ強度(垂直 水平) | 基礎台数 | 柱台数 | "
                     "基礎大梁・大梁(部位 記号寸法 梁成 延長) | 基礎小梁・小梁(部位 記号寸法 梁成 延長) | スラブ記号 | 壁延長 | ＳＥＱ"),
      this);
  layout->addWidget(header);
  SS = new ui::Grid(this);
  SS->setObjectName(QStringLiteral("SS"));
  layout->addWidget(SS, 1);
  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton(QStringLiteral("閉じる"), this);
  Command2 = new QPushButton(QStringLiteral("行追加"), this);
  Command3 = new QPushButton(QStringLiteral("絵入力"), this);
  Command4 = new QPushButton(QStringLiteral("上書"), this);
  for (QPushButton* b : {Command1, Command2, Command3, Command4}) {
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  layout->addLayout(buttons);

  sheet = new estimator::shell::codingsheet::CodingSheet(*SS, storeySheetLayout(), this);
  for (int c = 1; c <= 83; ++c) SS->setHeaderText(c, QString::number(c));
  // The sheet's own key rules run after the storey table's exceptions.
  sheetKeyDown_ = SS->onKeyDown;
  sheetKeyPress_ = SS->onKeyPress;
  SS->onKeyDown = [this](const ui::KeyDown& k) { return keyDown(k); };
  SS->onKeyPress = [this](ui::KeyPress& k) { return keyPress(k); };
  connect(SS, &ui::Grid::activeCellChanged, this, [this] { resetKeyboardBlock(); });
  connect(SS, &ui::Grid::rightClicked, this, [this](int, int, QPoint pos) {
    updateLineCommands();
    Mnu_Edit->popup(pos);
  });

  // Menus: the frame's commands of the same entries, each opening its screen with that
  // screen's own lock and checks.
  const auto addEntries = [this](QMenu* menu, std::initializer_list<MenuEntry> entries) {
    for (const MenuEntry& e : entries) {
      const QString command = QString::fromUtf8(e.command);
      QAction* a = menu->addAction(QString::fromUtf8(e.caption));
      connect(a, &QAction::triggered, this, [this, command] { ctx_.command(command); });
      if (command == QStringLiteral("Com_L4_H2VOID_Click")) mnuVoidList = a;
    }
  };
  addEntries(addMenu(QStringLiteral("概要(&G)")), {{"階基準", "Com_G7_Click"}});
  Mnu_Edit = addMenu(QStringLiteral("編集(&E)"));
  const auto edit = [this](const QString& caption, QKeySequence key, void (Frm_G7::*slot)()) {
    QAction* a = Mnu_Edit->addAction(caption);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    addScreenAction(a);
    return a;
  };
  mnuCut = edit(QStringLiteral("切り取り(&T)"), {}, &Frm_G7::cut);
  mnuCopy = edit(QStringLiteral("ｺﾋﾟｰ(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), &Frm_G7::copy);
  mnuPaste = edit(QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V), &Frm_G7::paste);
  mnuInsertBlank = edit(QStringLiteral("行挿入（空白）(&H)"), QKeySequence(Qt::CTRL | Qt::Key_H), &Frm_G7::insertBlankLines);
  mnuInsertCopy = edit(QStringLiteral("行挿入(ｺﾋﾟｰ）(&I)"), QKeySequence(Qt::CTRL | Qt::Key_I), &Frm_G7::insertCopiedLines);
  mnuClear = edit(QStringLiteral("ｸﾘｱ(&K)"), QKeySequence(Qt::CTRL | Qt::Key_K), &Frm_G7::clear);
  mnuDelete = edit(QStringLiteral("行削除(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D), &Frm_G7::deleteLines);
  connect(Mnu_Edit, &QMenu::aboutToShow, this, &Frm_G7::updateLineCommands);
  addEntries(addMenu(QStringLiteral("基準(&S)")),
             {{"基礎", "Com_K1_Click"}, {"柱", "Com_K2_Click"}, {"梁", "Com_K3_Click"}, {"床", "Com_K4_Click"},
              {"壁", "Com_K5_Click"}, {"階段", "Com_K6_Click"}, {"雑", "Com_K7_Click"}});
  addEntries(addMenu(QStringLiteral("ﾘｽﾄ(&L)")),
             {{"B1 基礎", "Com_L1_Click"}, {"C1 柱", "Com_L2_Click"}, {"G1 梁", "Com_L3_Click"},
              {"S1 床（一般）", "Com_L4_Click"}, {"V1 ボイド", "Com_L4_H2VOID_Click"}, {"S3 床（汎用）", "Com_L5_Click"},
              {"S4 礎版ﾊﾝﾁ", "Com_L6_Click"}, {"W1 壁", "Com_L7_Click"}, {"W3 地下壁", "Com_L8_Click"},
              {"W5 建具開口", "Com_L9_Click"}, {"X1 階段", "Com_L10_Click"}, {"Z1 雑資料", "Com_L11_Click"},
              {"R1 ﾊﾟﾗﾍﾟｯﾄ", "Com_L14_Click"}, {"G5 ｽﾘｰﾌﾞ", "Com_L15_Click"}});
  addEntries(addMenu(QStringLiteral("拾い(&H)")),
             {{"B9 基礎", "Com_H1_Click"}, {"C9 柱", "Com_H2_Click"}, {"G9 梁", "Com_H3_Click"},
              {"S7 床１本", "Com_H6_Click"}, {"S8 礎版資料", "Com_H4_Click"}, {"S9 ｽﾗﾌﾞ資料", "Com_H5_Click"},
              {"W9 壁", "Com_H7_Click"}, {"WZ 壁式", "Com_H11_Click"}, {"X9 階段", "Com_H8_Click"},
              {"Z8 雑資料", "Com_H9_Click"}, {"Z9 雑", "Com_H10_Click"}, {"R9 ﾊﾟﾗﾍﾟｯﾄ", "Com_H14_Click"}});
  addEntries(addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)")),
             {{"エラーリスト表示(&E)...", "mnu_Errorlist"}, {"単重ｱﾝﾏｯﾁ表示(&T)...", "mnu_Tanjyu_Prn"},
              {"編集者確認(&H)...", "mnu_UsrView"}, {"ﾌｧｲﾙ情報(&A)...", "mnu_filejyouhou"}});

  connect(Command1, &QPushButton::clicked, this, [this] {
    FrameContext& ctx = ctx_;
    if (requestClose(CloseReason::Code) && ctx.isSimpleMode()) ctx.command(QStringLiteral("Com_G7_Click"));
  });
  connect(Command2, &QPushButton::clicked, sheet, &estimator::shell::codingsheet::CodingSheet::addRows);
  connect(Command3, &QPushButton::clicked, this, &Frm_G7::switchToForm);
  connect(Command4, &QPushButton::clicked, this, [this] {
    BusyCursor busy;
    setEnabled(false);
    Data_Output();
    setEnabled(true);
  });
  // Without a form screen in the program the table stays the storey screen.
  Command3->setEnabled(static_cast<bool>(ctx_.openStoreyForm));
  resize(1018, 627);
}

Frm_G7::~Frm_G7() = default;

bool Frm_G7::onLoad() {
  BusyCursor busy;
  switching_ = false;
  if (mnuVoidList) mnuVoidList->setVisible(ctx_.voidSlabOption);
  if (!Data_Input()) return false;
  SS->setActiveCell({1, 3});
  return true;
}

bool Frm_G7::Data_Input() {
  std::vector<header::StoreyRow> rows;
  try {
    rows = header::readStoreyTable(ctx_.project);
  } catch (const std::exception& e) {
    ui::dbError(e);
    return false;
  }
  std::vector<QString> images;
  for (const header::StoreyRow& r : rows) images.push_back(QString::fromStdU32String(header::storeyRecord(r)));
  sheet->load(images);
  // A loaded table gets twice its lines before the 99 blank ones.
  if (!rows.empty()) {
    ui::Grid::RedrawOff off(*SS);
    const int first = SS->rowCount() + 1;
    SS->setRowCount(SS->rowCount() + int(rows.size()));
    prepareLines(first, SS->rowCount());
  }
  sheet->display();
  return true;
}

bool Frm_G7::Data_Output() {
  std::vector<std::u32string> records;
  for (const QString& image : sheet->rowImages()) records.push_back(image.toStdU32String());
  try {
    header::writeStoreyTable(ctx_.project, header::storeyRowsFromRecords(records));
    return true;
  } catch (const std::exception& e) {
    // Rolled back: the stored storeys are as they were, and the sheet still holds what was typed.
    ui::dbError(e);
    return false;
  }
}

bool Frm_G7::queryClose(CloseReason) {
  if (!canSave()) return true;
  hostWindow()->hide();
  bool saved = false;
  {
    BusyCursor busy;
    saved = Data_Output();
  }
  if (!saved) {
    display();
    return false;
  }
  return true;
}

void Frm_G7::onUnload() {
  if (switching_) return;
  ctx_.locks.Haita_Clear(kStoreyLock);
  ctx_.buttons(kStoreySheetCode, 0);
}

void Frm_G7::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

void Frm_G7::switchToForm() {
  if (!ctx_.openStoreyForm) return;
  FrameContext& ctx = ctx_;
  switching_ = true;
  if (!requestClose(CloseReason::Code)) {
    switching_ = false;
    return;
  }
  // The lock stays with the user across the switch.
  ctx.locks.Haita_Set(kStoreyLock);
  try {
    shell::menus::Gamen_FlagSet(ctx.project, shell::menus::kChoiceStoreyTable, "1");
  } catch (const std::exception& e) {
    ui::dbError(e);
  }
  ctx.openStoreyForm();
}

void Frm_G7::prepareLines(int first, int last) { sheet->layout().prepareRows(*SS, first, last); }

// --- keys ---------------------------------------------------------------------------------------

ui::KeyResult Frm_G7::keyDown(const ui::KeyDown& k) {
  if (k.key == Qt::Key_F7) {
    seqSearch();
    return ui::KeyResult::Swallow;
  }
  if (k.key == Qt::Key_F5) {
    toggleMarking();
    return ui::KeyResult::Swallow;
  }
  const bool shiftOnly = k.modifiers == Qt::ShiftModifier;
  const bool arrow = k.key == Qt::Key_Left || k.key == Qt::Key_Right || k.key == Qt::Key_Up || k.key == Qt::Key_Down;
  if (shiftOnly && arrow) {
    // Shift+Up straight after a Shift+Enter that went up a line is a plain move.
    if (!(k.key == Qt::Key_Up && sheet->movedBack()) && shiftArrow(k.key)) return ui::KeyResult::Swallow;
  }
  if (k.key == Qt::Key_Home || k.key == Qt::Key_End || k.key == Qt::Key_Left || k.key == Qt::Key_Right) resetKeyboardBlock();
  return sheetKeyDown_ ? sheetKeyDown_(k) : ui::KeyResult::Pass;
}

ui::KeyResult Frm_G7::keyPress(ui::KeyPress& k) {
  resetKeyboardBlock();
  const ui::Cell cur = SS->activeCell();
  if (k.ch != QLatin1Char('\r') || !cur.valid()) return sheetKeyPress_ ? sheetKeyPress_(k) : ui::KeyResult::Pass;
  const bool shift = k.modifiers.testFlag(Qt::ShiftModifier);
  const bool lastLine = cur.row >= SS->rowCount();
  using estimator::shell::codingsheet::Cell_RightSet;
  if (cur.col <= 2) {
    SS->moveTo({shift || lastLine ? cur.row : cur.row + 1, 3});
    return ui::KeyResult::Handled;
  }
  if (shift && cur.row == 1 && cur.col <= 4) {
    const QString head = SS->text(1, 3);
    if (!head.isEmpty() && head[0] >= QLatin1Char('1') && head[0] <= QLatin1Char('9')) Cell_RightSet(*SS, 3, 2);
    SS->moveTo({1, 61});
    return ui::KeyResult::Handled;
  }
  // A girder or beam mark field holds a depth (right-justified) when its kind is blank.
  if (cur.col >= 27 && cur.col <= 34 && blankCells(*SS, cur.row, 25, 26)) Cell_RightSet(*SS, 27, 8);
  if (cur.col >= 41 && cur.col <= 48 && blankCells(*SS, cur.row, 39, 40)) Cell_RightSet(*SS, 41, 8);
  if (!shift && lastLine && cur.col >= 61) {
    if (cur.col <= 64) Cell_RightSet(*SS, 61, 4);
    SS->moveTo({cur.row, 3});
    return ui::KeyResult::Handled;
  }
  return sheetKeyPress_ ? sheetKeyPress_(k) : ui::KeyResult::Pass;
}

bool Frm_G7::shiftArrow(int key) {
  const int rows = SS->rowCount(), cols = SS->columnCount();
  if (!anchor_.valid()) {
    anchor_ = SS->activeCell();
    if (!anchor_.valid()) return false;
    const std::vector<ui::Block> blocks = SS->selections();
    if (blocks.empty()) {
      block_ = ui::Block::cell(anchor_.row, anchor_.col);
    } else {
      block_ = {rows, cols, 1, 1};
      for (ui::Block b : blocks) {
        if (b.top == -1) b.top = 1, b.bottom = rows;
        if (b.left == -1) b.left = 1, b.right = cols;
        block_ = {std::min(block_.top, b.top), std::min(block_.left, b.left), std::max(block_.bottom, b.bottom),
                  std::max(block_.right, b.right)};
      }
    }
  }
  const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
  const int step = key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1;
  if (vertical) {
    int& edge = block_.top == block_.bottom || anchor_.row == block_.top ? block_.bottom : block_.top;
    edge = std::clamp(edge + step, 1, rows);
    if (block_.top > block_.bottom) std::swap(block_.top, block_.bottom);
  } else {
    int& edge = block_.left == block_.right || anchor_.col == block_.left ? block_.right : block_.left;
    edge = std::clamp(edge + step, 1, cols);
    if (block_.left > block_.right) std::swap(block_.left, block_.right);
  }
  const ui::Cell keep = anchor_;
  const ui::Block keepBlock = block_;
  SS->select(block_);
  anchor_ = keep;  // selecting does not end the keyboard selection
  block_ = keepBlock;
  return true;
}

// --- edit commands --------------------------------------------------------------------------

bool Frm_G7::selectedLines(int& first, int& last) const {
  const std::vector<ui::Block> blocks = SS->selections();
  if (blocks.empty()) return false;
  const ui::Block b = blocks.back();
  if (b.wholeCols()) {
    first = 1;
    last = SS->rowCount();
    return true;
  }
  if (!b.wholeRows()) return false;
  first = b.top;
  last = b.bottom;
  return true;
}

bool Frm_G7::activeLineWholeSelected() const { return SS->rowFullySelected(SS->activeCell().row); }

void Frm_G7::updateLineCommands() {
  int first = 0, last = 0;
  const bool lines = selectedLines(first, last);
  for (QAction* a : {mnuInsertBlank, mnuInsertCopy, mnuDelete}) a->setEnabled(lines);
}

void Frm_G7::copy() {
  int first = 0, last = 0;
  SheetCopyState& state = sheetCopyState();
  if (selectedLines(first, last)) {
    SS->copyToClipboard(ui::Block::rows(first, last));
  } else {
    const std::vector<ui::Block> blocks = SS->selections();
    const ui::Cell c = SS->activeCell();
    SS->copyToClipboard(blocks.empty() ? ui::Block::cell(c.row, c.col) : blocks.back());
  }
  state.wholeLines = activeLineWholeSelected();
  state.lines = state.wholeLines ? last - first + 1 : 0;
  state.sheetCode = state.wholeLines ? QString::fromUtf8(kStoreySheetCode) : QString();
}

void Frm_G7::paste() {
  const SheetCopyState& state = sheetCopyState();
  const bool whole = activeLineWholeSelected();
  if (whole != state.wholeLines) return;
  ui::Grid::RedrawOff off(*SS);
  if (whole) {
    if (state.sheetCode != QString::fromUtf8(kStoreySheetCode)) return;
    int first = 0, last = 0;
    selectedLines(first, last);
    SS->paste(ui::Block::rows(first, std::min(SS->rowCount(), first + state.lines - 1)));
  } else {
    const std::vector<ui::Block> blocks = SS->selections();
    const ui::Cell c = SS->activeCell();
    SS->paste(blocks.empty() ? ui::Block::cell(c.row, c.col) : blocks.back());
  }
  sheet->storeUndoStep();
}

void Frm_G7::insertBlankLines() {
  int first = 0, last = 0;
  if (!selectedLines(first, last)) return;
  const int n = last - first + 1;
  ui::Grid::RedrawOff off(*SS);
  SS->insertRows(first, n);
  prepareLines(first, first + n - 1);
  sheet->storeUndoStep();
}

void Frm_G7::insertCopiedLines() {
  const SheetCopyState& state = sheetCopyState();
  if (!state.wholeLines || state.sheetCode != QString::fromUtf8(kStoreySheetCode) || state.lines <= 0) return;
  const int at = std::max(1, SS->activeCell().row);
  ui::Grid::RedrawOff off(*SS);
  SS->insertRows(at, state.lines);
  prepareLines(at, at + state.lines - 1);
  SS->setActiveCell({at, 3});
  SS->select(ui::Block::rows(at, at + state.lines - 1));
  if (activeLineWholeSelected() == state.wholeLines) SS->paste(ui::Block::rows(at, at + state.lines - 1));
  sheet->storeUndoStep();
}

void Frm_G7::clear() {
  const std::vector<ui::Block> blocks = SS->selections();
  const ui::Cell c = SS->activeCell();
  ui::Block b = blocks.empty() ? ui::Block::cell(c.row, c.col) : blocks.back();
  // The code letters and the sequence number stay.
  if (b.top == -1) b.top = 1, b.bottom = SS->rowCount();
  if (b.left == -1 || b.left <= 2) b.left = 3;
  if (b.right == -1 || b.right >= kSeqCell) b.right = kLastMarkedCell;
  if (b.left > b.right) return;
  SS->clearText(b);
  sheet->storeUndoStep();
}

void Frm_G7::deleteLines() {
  int first = 0, last = 0;
  if (!selectedLines(first, last)) return;
  const int n = last - first + 1;
  ui::Grid::RedrawOff off(*SS);
  SS->deleteRows(first, n);
  if (SS->rowCount() < kMinimumLines + 1) {
    SS->setRowCount(kMinimumLines);
    prepareLines(std::max(1, kMinimumLines + 1 - n), kMinimumLines);
  }
  sheet->storeUndoStep();
}

void Frm_G7::cut() {
  int first = 0, last = 0;
  const bool lines = selectedLines(first, last);
  copy();
  if (lines) deleteLines();
  else clear();
}

void Frm_G7::toggleMarking() {
  int first = 0, last = 0;
  if (!selectedLines(first, last)) {
    const std::vector<ui::Block> blocks = SS->selections();
    const ui::Cell c = SS->activeCell();
    const ui::Block b = blocks.empty() ? ui::Block::cell(c.row, c.col) : blocks.back();
    first = b.top;
    last = b.bottom;
  }
  ui::Grid::RedrawOff off(*SS);
  for (int r = std::max(1, first); r <= std::min(last, SS->rowCount()); ++r)
    for (int col = 1; col <= kLastMarkedCell; ++col) {
      const QColor now = SS->backColour(r, col);
      if (now == kMarked) SS->setBackColour(ui::Block::cell(r, col), Qt::white);
      else if (now == QColor(Qt::white)) SS->setBackColour(ui::Block::cell(r, col), kMarked);
    }
}

void Frm_G7::seqSearch() {
  const QString text = askSeqNumber(this);
  Seq_Find(*SS, text, kSeqCell);
}

}  // namespace estimator::project::screens_storey
