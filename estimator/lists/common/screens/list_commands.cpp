#include "estimator/lists/common/screens/list_commands.h"

#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::lists::common::screens {

std::vector<std::u32string> sheetRowImages(shell::codingsheet::SheetScreen& sheet, int first, int count) {
  std::vector<std::u32string> rows;
  for (int r = first; r < first + count && r <= sheet.SS->rowCount(); ++r)
    rows.push_back(sheet.sheet()->layout().rowImage(*sheet.SS, r).toStdU32String());
  return rows;
}

std::vector<std::u32string> sheetRowImages(shell::codingsheet::SheetScreen& sheet) {
  return sheetRowImages(sheet, 1, sheet.SS->rowCount());
}

void runListCommand(shell::codingsheet::SheetScreen& screen, ListCommand command, int a, int b, int rowsPerMark) {
  shell::codingsheet::BusyCursor busy;
  ui::Grid& ss = *screen.SS;
  shell::codingsheet::CodingSheet& sheet = *screen.sheet();
  const int first = rowsPerMark * (a - 1) + 1;
  ss.setActiveCell({first, 3});
  ss.select(ui::Block::rows(first, rowsPerMark * b));
  switch (command) {
    case ListCommand::Cut: sheet.cut(); break;
    case ListCommand::Copy: sheet.copy(); break;
    case ListCommand::InsertCopied: sheet.insertCopiedLines(); break;
    case ListCommand::InsertBlank: sheet.insertBlankLines(); break;
    case ListCommand::Delete: sheet.deleteLines(); break;
    case ListCommand::Add: sheet.addRows(); break;
  }
  ss.clearSelection();
}

bool confirmDeleteMarks(int a, int b) {
  const ui::Message question{QString(), shell::codingsheet::deleteLinesQuestion(a, b), ui::Icon::Question,
                             ui::Buttons::YesNo, ui::Answer::No};
  return ui::messages().show(question) == ui::Answer::Yes;
}

}  // namespace estimator::lists::common::screens
