/*
 * Finds a text box or grid cell left half-typed, asks the user about it and carries out the
 * answer. findUnfinishedEntry() packs the place, the value and the callbacks into an
 * UnfinishedEntry; confirmUnfinishedEntry() runs finish on Yes and back on No, where they are set.
 * The callbacks hold bare pointers to the controls, so an entry must be used while its window
 * lives.
 */
#include "ui/frame/unfinished_entry.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPointer>

#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace ui {

std::optional<UnfinishedEntry> findUnfinishedEntry(QWidget* window) {
  if (!window) return std::nullopt;
  for (TextBox* box : window->findChildren<TextBox*>()) {
    if (!box->refusalPending() || !box->isVisible() || !box->isEnabled()) continue;
    return UnfinishedEntry{box->accessibleName(), box->text(), [box] { box->clearRefusal(); }, [box] { box->setFocus(); }};
  }
  for (Grid* grid : window->findChildren<Grid*>()) {
    const Cell at = grid->refusedCell();
    if (!at.valid() || !grid->isVisible()) continue;
    return UnfinishedEntry{grid->headerText(at.col).trimmed(), grid->text(at.row, at.col), {}, [grid] { grid->setFocus(); }};
  }
  return std::nullopt;
}

bool confirmUnfinishedEntry(const UnfinishedEntry& entry) {
  // A value of blanks is shown as 空欄, and 1 in 階高 as 階高：「1」.
  const QString value = entry.value.trimmed().isEmpty() ? QStringLiteral("空欄") : QStringLiteral("「%1」").arg(entry.value);
  const QString place = entry.where.isEmpty() ? value : entry.where + QStringLiteral("：") + value;
  const Answer a = ask(QStringLiteral("入力途中の値があります（%1）。\nこのまま保存しますか？\n「いいえ」で入力に戻ります。").arg(place),
                       Buttons::YesNo, Answer::No);
  if (a == Answer::Yes) {
    if (entry.finish) entry.finish();
    return true;
  }
  if (entry.back) entry.back();
  return false;
}

bool commitAndConfirmEntries(QWidget* window) {
  if (!window) return true;
  // Committed before the search, which reads the grid's cells and not an open editor.
  for (Grid* grid : window->findChildren<Grid*>()) grid->commitEditor();
  const std::optional<UnfinishedEntry> entry = findUnfinishedEntry(window);
  return !entry || confirmUnfinishedEntry(*entry);
}

QWidget* leaveFocusedControl(QWidget* window) {
  if (!window) return nullptr;
  // Leaving can run code that deletes the control; the QPointer is then null, and so is the
  // result.
  QPointer<QWidget> focused = window->focusWidget();
  if (!focused || focused == window) return nullptr;
  const bool active = focused->hasFocus();
  focused->clearFocus();
  // In a window that is not the active one the control kept the window's focus without being
  // left: it is told now, as the focus going would tell it.
  if (!active && focused) {
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(focused, &out);
  }
  return focused;
}

}  // namespace ui
