/*
 * Carries the faces' reading and editing over to the coding sheet's own grid. runListCommand turns
 * marks into sheet rows, puts the active cell and the selection on them before it calls the
 * sheet's command, and clears the selection after it. The pop-up menu hands its callback a command
 * number, and the delete question gives back an answer, so the caller joins asking and running.
 */
#include "estimator/lists/common/screens/list_commands.h"

#include <QAction>
#include <QMenu>

#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::lists::common::screens {

std::vector<std::u32string> sheetRowImages(shell::codingsheet::SheetScreen& sheet, int first, int count) {
  std::vector<std::u32string> rows;
  // The range ends at the sheet's last row, so fewer than `count` images can come back: rows 9 and
  // 10 of a nine-row sheet give one.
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
  // Marks count from 1: with two rows a mark, marks 3 to 4 are sheet rows 5 to 8.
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

void addListPopup(QWidget& owner, ui::Grid& list, std::function<void(int command)> run) {
  auto* popup = new QMenu(QStringLiteral("編集"), &owner);
  const std::pair<const char*, int> entries[] = {{"切り取り(&T)", 1}, {"コピー(&C)", 2}, {"行挿入(空白)(&H)", 4},
                                                 {"行挿入(ｺﾋﾟｰ)(&I)", 3}, {"行削除(&D)", 5}};
  const QKeySequence keys[] = {{}, QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_H),
                               QKeySequence(Qt::CTRL | Qt::Key_I), QKeySequence(Qt::CTRL | Qt::Key_D)};
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    QAction* a = popup->addAction(QString::fromUtf8(entries[i].first));
    a->setShortcut(keys[i]);
    // Such a shortcut works while the focus is in a widget holding the action or in its children,
    // hence the addAction on the list below.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    const int op = entries[i].second;
    QObject::connect(a, &QAction::triggered, &owner, [run, op] { run(op); });
    if (!keys[i].isEmpty()) list.addAction(a);
  }
  QObject::connect(&list, &ui::Grid::rightClicked, &owner, [&list, popup](int, int, QPoint pos) {
    list.setFocus();
    popup->popup(pos);
  });
}

}  // namespace estimator::lists::common::screens
