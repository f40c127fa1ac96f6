#pragma once
// What the faces of a list (its overview, its simple-mode screen) do on the list's coding
// sheet, which stays loaded behind them: read its rows, and run the sheet's own edit commands
// on whole marks, so that every change goes through the sheet's rules and undo history.
#include <functional>
#include <string>
#include <vector>

#include "estimator/shell/codingsheet/sheet_screen.h"

class QWidget;

namespace ui {
class Grid;
}  // namespace ui

namespace estimator::lists::common::screens {

// The list commands of the faces' buttons and pop-up menus.
enum class ListCommand { Cut = 1, Copy = 2, InsertCopied = 3, InsertBlank = 4, Delete = 5, Add = 6 };

// Every row of the sheet as its record image (a character a cell, an empty cell a space).
std::vector<std::u32string> sheetRowImages(shell::codingsheet::SheetScreen& sheet);
// The images of rows first..first+count-1.
std::vector<std::u32string> sheetRowImages(shell::codingsheet::SheetScreen& sheet, int first, int count);

// Runs the command on marks firstMark..lastMark (list rows, `rowsPerMark` sheet rows each):
// the busy pointer, the first mark's first row active on the sheet with the marks' rows
// selected, the command, the selection removed. Delete asks nothing here: the face asks first.
void runListCommand(shell::codingsheet::SheetScreen& sheet, ListCommand command, int firstMark, int lastMark,
                    int rowsPerMark);

// The list's pop-up menu "編集" (opened by a right click on the list, which takes the focus) and
// its shortcuts on the list: cut, copy, insert blank (Ctrl+H), insert copied (Ctrl+I), delete
// (Ctrl+D); each runs `run` with its command's number.
void addListPopup(QWidget& owner, ui::Grid& list, std::function<void(int command)> run);

// The delete question of the faces for marks a..b ("3行目から5行目までを削除します。よろしいですか？"),
// No the default; true on Yes.
bool confirmDeleteMarks(int a, int b);

}  // namespace estimator::lists::common::screens
