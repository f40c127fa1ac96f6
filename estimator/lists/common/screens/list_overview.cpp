/*
 * Shows a list's marks as a grid, one row a mark, beside a page the face supplies, while the data
 * itself stays in the coding sheet behind. Commands are run on the sheet by List_Edit, after which
 * ListDisplay reads the grid afresh from it. The chosen mark is held three ways that must agree:
 * the grid's selection, Srow (the mark's first sheet row) and the sheet's active cell. Closing
 * either takes the other screen along, unless the user asked to switch to the sheet.
 */
#include "estimator/lists/common/screens/list_overview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/message_service.h"

namespace estimator::lists::common::screens {

namespace {

// Every overview opens 15270 x 9400 twips.
constexpr QSize kOpenTwips(15270, 9400);

}  // namespace

ListOverview::ListOverview(project::screens::ScreenContext& context, ListSheet& sheet, ListOverviewSpec setup, QWidget* parent)
    : ui::Screen(setup.formName, parent), ctx_(context), sheet_(&sheet), setup_(std::move(setup)) {
  setWindowTitle(setup_.caption);
  auto* body = new QVBoxLayout(scrolledFace(*this, setup_.designTwips));
  auto* buttons = new QHBoxLayout;
  const auto button = [&](const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
    return b;
  };
  cmdCut = button(QStringLiteral("切り取り"));
  cmdCopy = button(QStringLiteral("コピー"));
  cmdPaste = button(QStringLiteral("行挿入(ｺﾋﾟｰ)"));
  cmdInsert = button(QStringLiteral("行挿入(空白)"));
  cmdDelete = button(QStringLiteral("行削除"));
  cmdAddRow = button(QStringLiteral("行追加"));
  buttons->addStretch();
  ComChg = button(QStringLiteral("表入力"));
  Command1 = button(QStringLiteral("閉じる"));
  body->addLayout(buttons);
  panes_ = new QHBoxLayout;
  TSS = new ui::Grid(this);
  TSS->setObjectName(QStringLiteral("TSS"));
  TSS->setColumnCount(int(setup_.listHeads.size()));
  int listWidth = 30;
  for (int c = 1; c <= int(setup_.listHeads.size()); ++c) {
    // Columns count from 1 and the width table from 0; a column the table does not reach gets 40
    // pixels, so five heads with three widths leave columns 4 and 5 at 40.
    const int w = std::size_t(c - 1) < setup_.listWidths.size() ? setup_.listWidths[std::size_t(c - 1)] : 40;
    TSS->setColumnWidthPixels(c, w);
    TSS->setHeaderText(c, setup_.listHeads[c - 1]);
    listWidth += w;
  }
  rows_ = new ui::RowSelection(*TSS);
  // Widths of 40 and 60 hold the list between 130 and 150 pixels; the card page takes the
  // remaining room.
  TSS->setMinimumWidth(listWidth);
  TSS->setMaximumWidth(listWidth + 20);
  panes_->addWidget(TSS);
  body->addLayout(panes_, 1);

  const auto made = shell::window_helpers::addElementMenus(
      {[this](const QString& title, bool) { return addMenu(title); }, [this](const QString& command) { ctx_.command(command); },
       true, shell::window_helpers::GreyedFrameMenus::Detailed, true});
  for (const auto& [command, action] : made)
    if (command == QStringLiteral("Com_L4_H2VOID_Click"))
      action->setVisible(sheet.setup().voidListAlwaysShown || ctx_.voidSlabOption);

  // These numbers are cast to ListCommand in List_Edit, so they must stay in step with that enum
  // and with the pop-up's numbers.
  connect(cmdCut, &QPushButton::clicked, this, [this] { List_Edit(1); });
  connect(cmdCopy, &QPushButton::clicked, this, [this] { List_Edit(2); });
  connect(cmdPaste, &QPushButton::clicked, this, [this] { List_Edit(3); });
  connect(cmdInsert, &QPushButton::clicked, this, [this] { List_Edit(4); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { List_Edit(5); });
  connect(cmdAddRow, &QPushButton::clicked, this, [this] { List_Edit(6); });
  connect(ComChg, &QPushButton::clicked, this, &ListOverview::switchToSheet);
  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(rows_, &ui::RowSelection::rowChosen, this, &ListOverview::chooseMark);
  // Grid rows start at 1, so a double-click reporting row 0 or less opens no dialog.
  connect(TSS, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r > 0 && openDetail) openDetail(r);
  });
  // The list's pop-up menu and shortcuts run the same commands as the buttons.
  addListPopup(*this, *TSS, [this](int op) { List_Edit(op); });
  TSS->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key == Qt::Key_F7) {
      SeqSerch(0);
      return ui::KeyResult::Swallow;
    }
    if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) {
      if (k.modifiers & Qt::ShiftModifier) Command1->setFocus();
      return ui::KeyResult::Swallow;
    }
    return ui::KeyResult::Pass;
  };
  // Typed characters are swallowed: the grid is a view, and text entered here would never reach
  // the sheet.
  TSS->onKeyPress = [](ui::KeyPress&) { return ui::KeyResult::Swallow; };
  // The screen filters its own events, so F7 searches even when the list does not have the focus
  // and the key reaches the screen.
  installEventFilter(this);
  // The sheet going (the frame closing it) takes the overview with it.
  connect(&sheet, &ui::Screen::unloaded, this, [this] {
    // While onUnload is itself closing the sheet, the sheet's signal must not ask this screen to
    // close a second time.
    if (!unloading_) requestClose(CloseReason::Code);
  });
  openFaceAt(*this, kOpenTwips);
}

// The grid is a child widget and is destroyed after this body has run, so handlers that capture
// this screen are taken off first.
ListOverview::~ListOverview() {
  TSS->onKeyDown = nullptr;
  TSS->onKeyPress = nullptr;
}

void ListOverview::setCardPage(QWidget* page) {
  panes_->addWidget(page, 1);
  openFaceAt(*this, kOpenTwips);
}

bool ListOverview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7) {
    SeqSerch(0);
    return true;
  }
  return ui::Screen::eventFilter(watched, event);
}

bool ListOverview::onLoad() {
  if (!sheet_) return false;
  // Opens on the mark holding the sheet's cursor; a cursor row below 1 counts as row 1.
  Srow = sheet_->markRow(std::max(1, sheet_->SS->activeCell().row));
  ListDisplay();
  Itiran();
  return true;
}

void ListOverview::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

void ListOverview::onUnload() {
  // "閉じる" ends the work on the list: the sheet closes too (and saves); "表入力" shows it.
  unloading_ = true;
  if (!sheet_) return;
  if (toSheet_) {
    sheet_->display();
    // The table starts its undo history afresh: the overview's edits are not undone there.
    sheet_->sheet()->display();
    sheet_->fillFrameWhenAsked();
    return;
  }
  sheet_->requestClose(CloseReason::Code);
}

void ListOverview::switchToSheet() {
  if (setup_.choiceKey > 0) {
    try {
      // A failure to store the choice is reported, but the switch to the sheet goes on.
      shell::menus::Gamen_FlagSet(ctx_.project, setup_.choiceKey, "0");
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
    }
  }
  toSheet_ = true;
  // onUnload reads toSheet_, so it is set before the close. A refused close clears it, or a later
  // "閉じる" would leave the sheet open.
  if (!requestClose(CloseReason::Code)) toSheet_ = false;
}

void ListOverview::ListDisplay() {
  if (!sheet_) return;
  const std::vector<QStringList> rows = listRows(sheetRowImages(*sheet_));
  // Refilling moves the list's cursor; that is no mark chosen.
  filling_ = true;
  {
    ui::Grid::RedrawOff off(*TSS);
    TSS->setRowCount(0);
    TSS->setRowCount(int(rows.size()));
    TSS->setBlock(1, 1, rows);
  }
  // Lowered after RedrawOff has ended, so a row signalled while redrawing resumes is still ignored
  // by chooseMark.
  filling_ = false;
}

void ListOverview::RowPositionSet() {
  if (!sheet_) return;
  const int perMark = sheet_->sheet()->layout().rowsPerRecord();
  const int active = std::max(1, sheet_->SS->activeCell().row);
  // With two sheet rows a mark, active rows 5 and 6 both give mark 3.
  const int n = (active - 1) / perMark + 1;
  rows_->selectRows(n, n);
}

void ListOverview::chooseMark(int n) {
  if (!sheet_ || n < 1 || filling_) return;
  const int perMark = sheet_->sheet()->layout().rowsPerRecord();
  // The reverse of RowPositionSet: mark 3 at two rows a mark starts at row 5. Srow is set before
  // Itiran is called.
  Srow = perMark * (n - 1) + 1;
  Itiran();
  // A mark beyond the sheet's last row leaves the sheet's cursor where it was.
  if (Srow <= sheet_->SS->rowCount()) sheet_->SS->setActiveCell({Srow, 3});
}

void ListOverview::List_Edit(int op) {
  if (!sheet_) return;
  int a = 0, b = 0;
  if (!rows_->selectedRows(a, b)) return;
  // Deleting asks first; a refusal changes nothing and returns the focus to the list.
  if (op == 5 && !confirmDeleteMarks(a, b)) {
    TSS->setFocus();
    return;
  }
  runListCommand(*sheet_, ListCommand(op), a, b, sheet_->sheet()->layout().rowsPerRecord());
  ListDisplay();
  // Refilling emptied the grid, so the first row of the old selection is chosen again.
  rows_->selectRows(a, a);
  TSS->setFocus();
}

// Mode 0 asks for the number, and an empty answer ends the search; another mode reuses the stored
// search text. The last column is compared as text, and the first match is selected and opened.
// Without a match the selection stays.
void ListOverview::SeqSerch(int mode) {
  QString text;
  if (mode == 0) {
    text = shell::codingsheet::askSeqNumber(this);
    if (text.isEmpty()) return;
  } else {
    text = shell::codingsheet::SeqSearchText();
  }
  const int seqColumn = TSS->columnCount();
  for (int r = 1; r <= TSS->rowCount(); ++r)
    if (TSS->text(r, seqColumn) == text) {
      rows_->selectRows(r, r);
      if (openDetail) openDetail(r);
      return;
    }
  TSS->setFocus();
}

bool ListOverview::seekSeq(const project::screens::SeqSeek& seek) {
  if (!sheet_ || !sheet_->seekSeq(seek)) return false;
  // Read before RowPositionSet and openDetail, because choosing a mark can move the sheet's cursor
  // to column 3.
  const ListSheet::MarkCell at = sheet_->markCell();
  Srow = sheet_->markRow(std::max(1, sheet_->SS->activeCell().row));
  RowPositionSet();
  Itiran();
  int a = 0, b = 0;
  // The mark has been found by now, so having no dialog to open still counts as success.
  if (!openDetail || !rows_->selectedRows(a, b)) return true;
  openDetail(a);
  const std::string column = shell::trimSpaces(seek.item);
  // findChildren also returns hidden dialogs, which are passed over.
  for (MarkDialog* d : window()->findChildren<MarkDialog*>())
    if (d->isVisible()) d->goToField(column, at.line, at.cell);
  return true;
}

}  // namespace estimator::lists::common::screens
