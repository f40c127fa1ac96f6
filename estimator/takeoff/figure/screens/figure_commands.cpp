#include "estimator/takeoff/figure/screens/figure_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <map>

#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/screens/figure_screen_parts.h"
#include "ui/grid/clipboard_text.h"
#include "ui/grid/grid.h"
#include "ui/input/refusal.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

namespace {

// The copied lines of each figure sheet, kept while the program runs (the copy state's tag says
// whether they are the last copy).
std::map<std::string, std::vector<std::optional<FigureLine>>>& lineBuffers() {
  static std::map<std::string, std::vector<std::optional<FigureLine>>> b;
  return b;
}

}  // namespace

// --- line commands --------------------------------------------------------------------------------

void FigureScreen::protectLines(bool protect) {
  // A refused line has said why and stands selected alone: the marks go on it (and its rows),
  // and reach the tables once the line is stored; nothing of it is lost, no other line shows.
  if (!loading_) leaveLine();
  // The selected rows of the list are marked; without a selected block none (the active row is
  // no block), unless the sheet takes the active row for its block (W9). A whole column picked
  // (its heading clicked) is no block of lines. The rows of the line shown are marked in the row
  // grid whatever the block holds, even none: its next store writes them so.
  bool column = false;
  for (const ui::Block& b : TSS->selections()) column = column || b.wholeCols();
  const bool block = !column && (sheet_.marksShownRows || !TSS->selections().empty());
  const auto [first, last] = block ? selectedRows(*TSS) : std::pair{0, 0};
  const int markCol = sheet_.listColumnOf("行色属性");
  std::vector<std::pair<int, bool>> marks;
  std::vector<std::pair<int, QString>> before;
  if (first > 0)
    for (int r = first; r <= last; ++r) {
      before.emplace_back(r, TSS->text(r, markCol));
      TSS->setText(r, markCol, protect ? QStringLiteral("255") : QString());
      TSS->setBackColour(ui::Block::rows(r, r), protect ? kProtectedColour : kReleasedColour);
      const int key = listCell(r, "Key1").trimmed().toInt();
      if (key > 0) marks.emplace_back(key, protect);
    }
  const int gridMark = sheet_.columnOf("行色属性");
  if (gridMark > 0)
    for (int r = 1; r <= PSS->rowCount(); ++r) PSS->setText(r, gridMark, protect ? QStringLiteral("255") : QString());
  if (sheet_.marksShownRows || (first > 0 && listRow_ >= first && listRow_ <= last)) shownLineMarked(protect);
  try {
    writeMarks(ctx_.project, sheet_.tables, marks);
  } catch (const std::exception& e) {
    // Nothing was written: the list shows the marks as they are stored.
    for (const auto& [r, text] : before) {
      TSS->setText(r, markCol, text);
      colourListRow(r);
    }
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
  }
}

void FigureScreen::endLineCommand(int row, bool focusList) {
  numberList();
  if (row < 1) row = 1;
  TSS->setActiveCell({row, 2});
  TSS->select(ui::Block::rows(row, row));
  showLine(row);
  if (focusList) TSS->setFocus();
}

void FigureScreen::copyLines() {
  if (!copyLineBuffer()) return;
  // As the other line commands: the first row copied is the line shown, the list has the focus.
  TSS->setFocus();
  endLineCommand(selectedRows(*TSS).first, true);
}

bool FigureScreen::copyLineBuffer() {
  if (!linesSelected()) return false;
  const auto [first, last] = selectedRows(*TSS);
  std::vector<std::optional<FigureLine>> buffer;
  try {
    for (int r = first; r <= last; ++r) {
      const int key = listCell(r, "Key1").trimmed().toInt();
      buffer.push_back(key > 0 ? readLine(ctx_.project, sheet_.tables, key) : std::nullopt);
    }
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  lineBuffers()[sheet_.form] = std::move(buffer);
  auto& state = shell::codingsheet::sheetCopyState();
  // The copy of lines has its own buffer: what the grids last copied (whole rows or a block) stays
  // as it was for their paste.
  state.sheetCode = qt(sheet_.lineCopyTag());
  state.records = last - first + 1;
  return true;
}

void FigureScreen::cutLines() {
  if (copyLineBuffer()) deleteLines(false);
}

void FigureScreen::insertCopiedLines() {
  const auto& state = shell::codingsheet::sheetCopyState();
  if (state.sheetCode != qt(sheet_.lineCopyTag()) || !linesSelected()) return;
  const auto [first, last] = selectedRows(*TSS);
  const std::vector<std::optional<FigureLine>>& buffer = lineBuffers()[sheet_.form];
  const int n = int(buffer.size());
  TSS->insertRows(first, n);
  std::vector<FigureLine> lines;
  std::vector<int> used;
  try {
    used = lineKeys(ctx_.project, sheet_.tables);
  } catch (const std::exception& e) {
    TSS->deleteRows(first, n);
    shell::ui_bridge::dbError(e);
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (!buffer[std::size_t(i)]) continue;
    std::vector<int> taken = used;
    const std::vector<int> listed = listKeys();
    taken.insert(taken.end(), listed.begin(), listed.end());
    const int key = freeKey(taken);
    if (key == 0) {
      // No key is free: what still lacks a key is not inserted.
      ui::refuse(QStringLiteral("これ以上の通りは追加できません。"));
      break;
    }
    FigureLine l = *buffer[std::size_t(i)];
    l.header.key1 = key;
    l.header.key2 = first + i;
    l.header.key = 0;
    const int seq = sheet_.tables.indexOf("ＳＥＱ");
    if (seq >= 0) l.header.values[std::size_t(seq)] = "    ";
    for (FigureRecord& r : l.rows) {
      r.key = 0;
      if (seq >= 0) r.values[std::size_t(seq)] = "    ";
    }
    const std::vector<std::string> cells = listCells(sheet_, l.header);
    for (std::size_t c = 1; c < cells.size(); ++c) TSS->setText(first + i, int(c) + 1, qt(cells[c]));
    colourListRow(first + i);
    lines.push_back(std::move(l));
  }
  try {
    insertLines(ctx_.project, sheet_.tables, lines);
  } catch (const std::exception& e) {
    TSS->deleteRows(first, n);
    shell::ui_bridge::dbError(e);
  }
  endLineCommand(first, false);
}

void FigureScreen::insertBlankLines() {
  if (!linesSelected()) return;
  const auto [first, last] = selectedRows(*TSS);
  TSS->insertRows(first, last - first + 1);
  endLineCommand(first, false);
}

void FigureScreen::deleteLines(bool ask) {
  if (!linesSelected()) return;
  const auto [first, last] = selectedRows(*TSS);
  if (ask) {
    const QString text = first == last ? TSS->text(first, 1) + QStringLiteral("行目を削除します。よろしいですか？")
                                       : TSS->text(first, 1) + QStringLiteral("行目から") + TSS->text(last, 1) +
                                             QStringLiteral("行目までを削除します。よろしいですか？");
    if (ui::messages().show({qt(sheet_.lineListTitle()), text, ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::Yes) {
      endLineCommand(first, true);
      return;
    }
  }
  std::vector<int> keys;
  for (int r = first; r <= last; ++r)
    if (const int k = listCell(r, "Key1").trimmed().toInt(); k > 0) keys.push_back(k);
  try {
    figure::deleteLines(ctx_.project, sheet_.tables, keys);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  const int rows = TSS->rowCount();
  TSS->deleteRows(first, last - first + 1);
  const int n = last - first + 1;
  TSS->setRowCount(std::max(rows - n, sheet_.listMinimum));
  listRow_ = 0;  // the shown line may be gone: nothing to store when the next one shows
  endLineCommand(std::min(first, TSS->rowCount()), ask);
}

void FigureScreen::addListRows() {
  // Twenty rows on every sheet, also where the list keeps more at the least (G9: 21).
  constexpr int kRowsAdded = 20;
  TSS->setRowCount(TSS->rowCount() + kRowsAdded);
  numberList();
}

// --- row commands ---------------------------------------------------------------------------------

ui::Block FigureScreen::pickedBlock() const {
  // No block picked (a move by the keys leaves none): the active cell is the block.
  const auto sel = PSS->selections();
  if (!sel.empty()) return sel.front();
  const ui::Cell at = PSS->activeCell();
  return ui::Block::cell(at.row, at.col);
}

bool FigureScreen::rowsSelectedWhole() const {
  if (sheet_.rowGridWholeRows) return true;
  const auto sel = PSS->selections();
  if (sel.empty()) return PSS->activeCell().col == 1;
  return sel.front().wholeRows() || std::min(sel.front().left, sel.front().right) <= 1;
}

bool FigureScreen::copyRowBlock() {
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return false;
  auto& state = shell::codingsheet::sheetCopyState();
  const bool rows = rowsSelectedWhole();
  state.wholeLines = rows;
  state.records = last - first + 1;
  state.sheetCode = rows ? qt(sheet_.rowCopyTag()) : QString();
  const ui::Block block = rows ? ui::Block{first, 1, last, PSS->columnCount()} : pickedBlock();
  PSS->copyToClipboard(block);
  // What was copied shows picked: rows copied from their numbers show whole.
  PSS->select(rows ? ui::Block::rows(first, last) : block);
  return true;
}

void FigureScreen::endRowCommand(ui::Cell at, int first) {
  numberGrid();
  if (sheet_.rowGridWholeRows && first >= 1) {
    at = {std::min(first, PSS->rowCount()), at.col >= 1 ? at.col : sheet_.enterFirst};
    PSS->setActiveCell(at);
    PSS->select(ui::Block::rows(at.row, at.row));
  } else {
    PSS->keepActivePlace(at);
  }
  showRow(PSS->activeCell().row);
}

void FigureScreen::copyRows() {
  const ui::Cell at = PSS->activeCell();
  const int first = selectedRows(*PSS).first;
  if (!copyRowBlock()) return;
  if (sheet_.rowGridWholeRows) endRowCommand(at, first);
}

void FigureScreen::cutRows() {
  if (!copyRowBlock()) return;
  if (rowsSelectedWhole()) deleteRows(false);
  else clearRows();
}

void FigureScreen::pasteFiltered(int top, int left, const QString& text) {
  const std::vector<QStringList> rows = ui::fromClipboardText(text);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = top + int(i);
    if (r > PSS->rowCount()) break;
    for (qsizetype j = 0; j < rows[i].size(); ++j) {
      const int c = left + int(j);
      if (c > PSS->columnCount()) break;
      if (c == 1) continue;
      PSS->setText(r, c, rows[i][j]);
    }
    // The kind columns first, so that a mark beside them is judged by the pasted kind. A column
    // of no field (a storey default's marker) is the copied row's state, taken as it stands.
    for (int pass = 0; pass < 2; ++pass)
      for (qsizetype j = 0; j < rows[i].size(); ++j) {
        const int c = left + int(j);
        if (c <= 1 || c > PSS->columnCount() || sheet_.column(c).field.empty()) continue;
        if ((pass == 0) == sheet_.column(c).memberKind.empty()) filterCell(r, c);
      }
  }
}

void FigureScreen::pasteRows() {
  const auto& state = shell::codingsheet::sheetCopyState();
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  const bool rows = rowsSelectedWhole();
  if (rows != state.wholeLines) return;
  if (rows && state.sheetCode != qt(sheet_.rowCopyTag())) return;
  // Cells go onto the block picked, from its left column, however it was dragged.
  const ui::Block picked = pickedBlock();
  const int left = rows ? 1 : std::max(2, std::min(picked.left, picked.right));
  pasteFiltered(first, left, QGuiApplication::clipboard()->text());
  numberGrid();
  showRow(PSS->activeCell().row);
}

void FigureScreen::insertBlankRows() {
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  const ui::Cell at = PSS->activeCell();
  const std::vector<ui::Block> picked = PSS->selections();
  PSS->insertRows(first, last - first + 1);
  // The block stays where it was picked: on the blank rows now standing there.
  PSS->clearSelection();
  for (const ui::Block& b : picked) PSS->addSelection(b);
  endRowCommand(at, first);
}

void FigureScreen::insertCopiedRows() {
  const auto& state = shell::codingsheet::sheetCopyState();
  if (state.sheetCode != qt(sheet_.rowCopyTag())) return;
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  const ui::Cell at = PSS->activeCell();
  PSS->insertRows(first, state.records);
  pasteFiltered(first, 1, QGuiApplication::clipboard()->text());
  PSS->select(ui::Block::rows(first, first + state.records - 1));
  endRowCommand(at, first);
}

void FigureScreen::clearRows() {
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  const int lastColumn = sheet_.clearLast > 0 ? sheet_.clearLast : sheet_.dataLast;
  int left = 2, right = lastColumn;
  if (!rowsSelectedWhole()) {
    const ui::Block b = pickedBlock();
    left = std::max(2, std::min(b.left, b.right));
    right = std::max(b.left, b.right);
    if (right == sheet_.columnOf("ＳＥＱ")) right = lastColumn;
  }
  for (int r = first; r <= last; ++r)
    for (int c = left; c <= right; ++c) PSS->setText(r, c, QString());
  showRow(PSS->activeCell().row);
}

void FigureScreen::deleteRows(bool ask) {
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  if (ask) {
    const QString text = first == last ? QString::number(first) + QStringLiteral("行目を削除します。よろしいですか？")
                                       : QString::number(first) + QStringLiteral("行目から") + QString::number(last) +
                                             QStringLiteral("行目までを削除します。よろしいですか？");
    if (ui::messages().show({qt(sheet_.rowTitle()), text, ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::Yes) return;
  }
  if (!rowsSelectedWhole()) return;
  const ui::Cell at = PSS->activeCell();
  const int rows = PSS->rowCount();
  const int n = last - first + 1;
  PSS->deleteRows(first, n);
  PSS->setRowCount(std::max(rows - n, sheet_.gridMinimum));
  endRowCommand(at, first);
}

void FigureScreen::addGridRows() {
  const ui::Cell at = PSS->activeCell();
  const int first = selectedRows(*PSS).first;
  PSS->setRowCount(PSS->rowCount() + sheet_.gridMinimum);
  numberGrid();
  if (sheet_.rowGridWholeRows) endRowCommand(at, first);
}

}  // namespace estimator::takeoff::figure::screens
